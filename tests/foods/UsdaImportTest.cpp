// The USDA import: the engine over the test release cut from SR24
// (scripts/make-usda-extract.sh), the readers, the window, and the shipped
// library that a new program database gets.
#include "FoodsFixture.h"

#include "core/Numbers.h"
#include "core/SchemaFollowUp.h"
#include "foods/FoodLibrary.h"
#include "foods/FoodRows.h"
#include "foods/NutrientRelease.h"
#include "foods/UsdaImport.h"
#include "foods/frmImportUSDA.h"
#include "platform/Interaction.h"
#include "support/PlatformTest.h"

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace qv;
using qv::test::FoodsTest;

namespace {

// Each test works on the program database of the fixture, read through ProgramDb(), and on a
// private copy of the release, so a test may damage that copy or seed the library freely.
class UsdaImportTest : public FoodsTest {
protected:
    // The test release copied into the test's folder under `name`.
    QString release(const QString& name = "SR24.sqlite")
    {
        // The old copy goes first because QFile::copy refuses to overwrite. Tests that loop over
        // bad records call this with the same name on each round and get an undamaged release
        // back.
        const QString path = folder() + "/" + name;
        QFile::remove(path);
        // An EXPECT, since the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(QFile::copy(qv::test::TestDataDir() + "/usda/SR24.sqlite", path));
        // QFile::copy carries the permissions of the source over. Without this a copy of a
        // read-only file could not be altered by change().
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    qint64 foodNumbered(const QString& name)
    {
        return Scalar(ProgramDb(), "SELECT food_id FROM foods WHERE Name = ?", {name}).toLongLong();
    }
    // The column is quoted because nutrient names hold blanks and hyphens, as "Vitamin C" and
    // "Gamma-Tocopherol" do. A NULL also comes out as 0 here, so an expected 0 does not tell the
    // two apart.
    double value(const QString& name, const QString& column)
    {
        return food(foodNumbered(name), "\"" + column + "\"").toDouble();
    }
    // Runs statements on the copy of the release at `path`.
    void change(const QString& path, const QStringList& statements)
    {
        {
            // The inner block ends the life of the handle before removeDatabase runs. Qt wants no
            // QSqlDatabase object left on a connection that is removed, and the same name is added
            // again at the next call.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "changed_release");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            for (const QString& sql : statements) Exec(db, sql);
            db.close();
        }
        QSqlDatabase::removeDatabase("changed_release");
    }
    // The inner join finds nothing for a food whose group_id has no row in food_groups, so a
    // dangling category shows as a text that differs from the expected one.
    QString categoryOf(const QString& name)
    {
        return Scalar(ProgramDb(), "SELECT g.\"group\" FROM foods f JOIN food_groups g USING (group_id) WHERE f.Name = ?",
                      {name})
            .toString();
    }
    // Every value of the shipped release's foods is its value per 100 g times
    // the grams over 100, rounded to two places on the decimals (the release
    // has at most three places): worked out here in whole thousandths.
    void expectDecimalRounding()
    {
        // Reads the release into hashes first, then walks the imported foods and compares every
        // nutrient column with a result worked out in integers. With 3.15 per 100 g and 244 g:
        // 3150 * 244000 = 768600000 units, which is 768 hundredths and a rest of 600000, so 769
        // hundredths or 7.69.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "shipped_release");
        db.setDatabaseName(ShippedFoodRelease());
        ASSERT_TRUE(db.open());
        QHash<QString, QString> numberOf;   // Long_Desc -> NDB_No, for names held by one food
        QSet<QString> repeated;
        QHash<QString, double> perHundred;   // NDB_No|Nutr_No -> value; Nutr_No "kcal" for Energ_Kcal
        {
            // The query lives in its own block so that its statement is finished before the
            // connection is closed below.
            QSqlQuery q = Exec(db, "SELECT NDB_No, Long_Desc FROM food_des");
            // The library is searched by name here, and a name that two release foods share cannot
            // say which NDB_No a row came from. Such names are collected and skipped in the
            // comparison.
            while (q.next())
                if (numberOf.contains(q.value(1).toString()))
                    repeated << q.value(1).toString();
                else
                    numberOf.insert(q.value(1).toString(), q.value(0).toString());
            q = Exec(db, "SELECT NDB_No, Nutr_No, Nutr_Val FROM nut_data");
            while (q.next()) perHundred.insert(q.value(0).toString() + "|" + q.value(1).toString(), q.value(2).toDouble());
            q = Exec(db, "SELECT NDB_No, Energ_Kcal FROM abbrev");
            while (q.next()) perHundred.insert(q.value(0).toString() + "|kcal", q.value(1).toDouble());
        }
        db.close();
        // The handle belongs to the whole function, so it is emptied by assignment instead of by a
        // block; removeDatabase would otherwise find the connection still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("shipped_release");

        // Turns a decimal of up to three places into a whole number and checks that assumption on
        // the way: 4.395 gives 4395, while 0.12345 would give 123.45 and fail. The tolerance takes
        // up the tiny error of the binary double.
        const auto thousandths = [](double v) {
            const qint64 k = std::llround(v * 1000);
            EXPECT_LT(std::abs(v * 1000 - double(k)), 1e-6) << v;
            return k;
        };
        // Maps a library column to its Nutr_No. Calories come from abbrev and not from nut_data,
        // so they get the made-up number "kcal" under which the values were put into the hash
        // above.
        QHash<QString, QString> columns = UsdaNutrientNumbers();
        columns.insert("Calories", "kcal");
        int checked = 0, binaryWouldDiffer = 0, wrong = 0;
        QSqlQuery q = Exec(ProgramDb(), "SELECT * FROM foods WHERE group_id IN "
                                        "(SELECT group_id FROM food_groups WHERE type = 'USDA')");
        const QSqlRecord record = q.record();
        while (q.next()) {
            const QString name = q.value("Name").toString();
            // Names that are not found in the release are passed over too, as a name cut to its
            // column would be. The lower bound on the number of checks keeps this from hiding too
            // much.
            if (repeated.contains(name) || !numberOf.contains(name)) continue;
            const double grams = q.value("grams").toDouble();
            for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
                // A nutrient the release does not give for this food yields 0 from the hash, so
                // the library is expected to hold 0, or NULL, which reads as 0.
                const double v = perHundred.value(numberOf.value(name) + "|" + it.value());
                // Whole 1e-8 units; two places are 1e6 of them.
                const qint64 units = thousandths(v) * thousandths(grams);
                qint64 hundredths = units / 1000000;
                const qint64 rest = units % 1000000;
                // Half to even on whole numbers: 4.395 at 100 g is 439500000 units, 439 hundredths
                // and a rest of exactly 500000. As 439 is odd it becomes 440, while 850 with the
                // same rest stays 850.
                if (rest > 500000 || (rest == 500000 && hundredths % 2 != 0)) ++hundredths;
                const double expected = double(hundredths) / 100;
                const double stored = q.value(record.indexOf(it.key())).toDouble();
                // The comparison is exact on purpose, since both sides should be the double
                // nearest to the same two-place decimal. The counter goes up for each mismatch,
                // but the first five are printed, so a general error does not flood the output.
                if (stored != expected && ++wrong <= 5)
                    ADD_FAILURE() << name.toStdString() << " " << it.key().toStdString() << ": " << stored << " not "
                                  << expected;
                // Counts the values for which the plain route over doubles gives another result.
                // If there were none, this check could not tell decimal rounding from binary
                // rounding.
                if (RoundHalfEven(v * grams / 100, 2) != expected) ++binaryWouldDiffer;
                ++checked;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Guards against a pass with next to nothing compared, for instance when the names no
        // longer match.
        EXPECT_GT(checked, 500000);
        EXPECT_GT(binaryWouldDiffer, 0) << "the release holds halves that binary rounding gets wrong";
    }
    // Counts by the type column and not by the "USDA - " prefix, so a category stored in another
    // letter case is counted as well.
    int usdaCategories() { return count(ProgramDb(), "SELECT COUNT(*) FROM food_groups WHERE type = 'USDA'"); }
    QStringList libraryRows()
    {
        // One text per food, in food_id order, for comparing the library before and after. The
        // field loop starts at 1 and leaves the first column out, which lets the rows of two
        // separate imports be equal.
        QStringList rows;
        QSqlQuery q = Exec(ProgramDb(), "SELECT * FROM foods ORDER BY food_id");
        while (q.next()) {
            QStringList fields;
            for (int i = 1; i < q.record().count(); ++i) fields << q.value(i).toString();
            rows << fields.join('|');
        }
        return rows;
    }
};

const QString Milk = "Milk, whole, 3.25% milkfat, with added vitamin D";

TEST_F(UsdaImportTest, FillsTheLibraryFromTheRelease)
{
    QStringList lines;
    // The first callback receives the progress lines; the second is left empty, as in the other
    // calls here that pass callbacks, so the import has to work without it.
    const UsdaImportResult r = ImportUsdaFile(release(), {[&](const QString& l) { lines << l; }, {}});
    EXPECT_EQ(r.foods, 7);   // 01077, 04582, 05006, 99001-99004; no '0300' food, none without GmWt_1
    EXPECT_EQ(foods("Name LIKE 'Babyfood%'"), 0);
    EXPECT_EQ(foods("Name = 'Milk, producer, fluid, 3.7% milkfat'"), 0);   // 01171: no GmWt_1

    const qint64 milk = foodNumbered(Milk);
    ASSERT_GT(milk, 0);
    EXPECT_EQ(food(milk, "amount").toDouble(), 1);
    EXPECT_EQ(food(milk, "Measure").toString(), "cup(s)");   // the release's "cup" as the units table names it
    EXPECT_EQ(food(milk, "grams").toDouble(), 244);
    // 3.15 * 244 / 100 = 7.686, stored as 7.69. The calories below need no rounding: 61 * 2.44 =
    // 148.84.
    EXPECT_DOUBLE_EQ(value(Milk, "Protein"), 7.69);     // 3.15 per 100 g
    EXPECT_DOUBLE_EQ(value(Milk, "Calories"), 148.84);  // 61 kcal per 100 g
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT g.\"group\" FROM foods f JOIN food_groups g USING (group_id) WHERE food_id = ?",
                     {milk}).toString(),
              "USDA - Dairy and Egg Products");

    // Every nutrient column is scaled, the last two too.
    EXPECT_DOUBLE_EQ(value("Oil, canola", "Gamma-Tocopherol"), 3.83);
    EXPECT_DOUBLE_EQ(value("Oil, canola", "Delta-Tocopherol"), 0.14);
    // The text is stored as it stands, 30 characters that stop inside an open bracket. It matches
    // no unit word, so no unit name takes its place.
    EXPECT_EQ(food(foodNumbered("Chicken, broilers or fryers, meat and skin, raw"), "Measure").toString(),
              "unit (yield from 1 lb ready-to");

    // Made-up rows: no blank, no number, 300 characters, no vitamin C, apostrophe.
    for (const QString name : {"MADE-UP measure without a blank", "MADE-UP measure not starting with a number"}) {
        // A measure whose amount cannot be read does not drop the food: it falls back to 1
        // Serving, and the progress list says so.
        EXPECT_EQ(food(foodNumbered(name), "amount").toDouble(), 1) << name.toStdString();
        EXPECT_EQ(food(foodNumbered(name), "Measure").toString(), "Serving") << name.toStdString();
    }
    EXPECT_TRUE(lines.contains("  Measure \"about 1 cup\" has no amount: 1 Serving"));
    const QString longName = Scalar(ProgramDb(), "SELECT Name FROM foods WHERE Name LIKE 'MADE-UP abab%'").toString();
    // The 300 characters are cut to 254. The progress line is then 14 longer, the length of
    // "Adding Food : ".
    EXPECT_EQ(longName.size(), 254);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.size() == 254 + 14; }))
        << "the progress line shows the name as stored";
    EXPECT_EQ(value("MADE-UP no vitamin C", "Vitamin C"), 0);
    EXPECT_DOUBLE_EQ(value("MADE-UP no vitamin C", "Protein"), 0.12);   // 0.125: the half to the even 2
    // An apostrophe would end a quoted SQL text early, so finding this category shows that the
    // name went in and is looked up whole.
    EXPECT_EQ(groupId("USDA - MADE-UP Grandma's Foods") > 0, true);
    EXPECT_EQ(lines.first(), "Adding Food : " + Milk);
}

TEST_F(UsdaImportTest, ReimportingReplacesTheUsdaFoodsAndKeepsTheOthers)
{
    const QString path = release();
    ImportUsdaFile(path);
    const QStringList first = libraryRows();
    const int categories = usdaCategories();
    EXPECT_EQ(categories, 4);

    // These five rows mark the border of what an import replaces. Groups 1 and 145 stay, group 0
    // stays when the food carries the last argument 7 and goes without it, and group 130 goes
    // although it is not among the categories counted by type.
    const qint64 favourite = addFood(1, "Kept favourite");
    const qint64 supplement = addFood(145, "Kept supplement");
    const qint64 recipeLine = addFood(0, "Kept recipe line", 1, "cup", {}, 7);
    const qint64 stray = addFood(0, "Stray food");
    const qint64 old = addFood(130, "Old USDA food");
    ImportUsdaFile(path);

    EXPECT_EQ(usdaCategories(), categories);
    for (qint64 kept : {favourite, supplement, recipeLine}) EXPECT_EQ(foods("food_id = ?", {kept}), 1) << kept;
    for (qint64 gone : {stray, old}) EXPECT_EQ(foods("food_id = ?", {gone}), 0) << gone;
    EXPECT_EQ(foods("group_id IN (SELECT group_id FROM food_groups WHERE type = 'USDA')"), 7);
    // The kept foods are taken out so that what remains is the second import alone, which must
    // equal the first row for row and in the same order.
    Exec(ProgramDb(), "DELETE FROM foods WHERE food_id IN (?, ?, ?)", {favourite, supplement, recipeLine});
    QStringList second = libraryRows();
    EXPECT_EQ(second, first);
}

TEST_F(UsdaImportTest, AFailureChangesNothingAndNamesFileFoodAndField)
{
    const QString path = release();
    const qint64 old = addFood(130, "Old USDA food");
    const QStringList before = libraryRows();

    // The trigger makes the database itself refuse a row in the middle of the import. Milk comes
    // before canola oil, so foods have already been written by then and the old ones are due for
    // removal; an unchanged library shows that all of it was rolled back.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON foods WHEN NEW.Name = 'Oil, canola' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    try {
        ImportUsdaFile(path);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().startsWith("SR24.sqlite: the food 04582 (Oil, canola)")) << f.description().toStdString();
    }
    // The trigger has to go before the second half, or the refusal at 04582 could come ahead of
    // the bad weight of 05006.
    Exec(ProgramDb(), "DROP TRIGGER refuse");
    EXPECT_EQ(libraryRows(), before);
    // The categories belong to the same undo as the foods: none may be left behind by the failed
    // import.
    EXPECT_EQ(usdaCategories(), 0);

    // A value that is no number is named with its food and field.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bad_release");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        // SQLite keeps a text that does not look like a number as text even in a numeric column,
        // so the reader meets "ten" itself.
        Exec(db, "UPDATE abbrev SET GmWt_1 = 'ten' WHERE NDB_No = '05006'");
        db.close();
    }
    QSqlDatabase::removeDatabase("bad_release");
    try {
        ImportUsdaFile(path);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), "SR24.sqlite: the food 05006, field GmWt_1: \"ten\" is not a number.");
    }
    EXPECT_EQ(libraryRows(), before);
    EXPECT_EQ(foods("food_id = ?", {old}), 1);
}

// Values no food can hold are bad records: named with the food and the field,
// and nothing is stored.
TEST_F(UsdaImportTest, AbsurdValuesAreRefusedWithTheFoodNamed)
{
    addFood(130, "Old USDA food");
    const QStringList before = libraryRows();
    const struct {
        const char* change;
        const char* named;
    } cases[] = {
        {"UPDATE nut_data SET Nutr_Val = 'inf' WHERE NDB_No = '01077' AND Nutr_No = '203'", "the food 01077, field Nutr_Val: \"inf\""},
        {"UPDATE nut_data SET Nutr_Val = 'NaN' WHERE NDB_No = '01077' AND Nutr_No = '203'", "the food 01077, field Nutr_Val: \"NaN\""},
        {"UPDATE nut_data SET Nutr_Val = 'nan' WHERE NDB_No = '04582' AND Nutr_No = '204'", "the food 04582, field Nutr_Val: \"nan\""},
        {"UPDATE nut_data SET Nutr_Val = -2 WHERE NDB_No = '04582' AND Nutr_No = '204'", "the food 04582, field Nutr_Val: -2 is outside"},
        {"UPDATE abbrev SET Energ_Kcal = 'inf' WHERE NDB_No = '05006'", "the food 05006, field Energ_Kcal: \"inf\""},
        {"UPDATE abbrev SET Energ_Kcal = 1e300 WHERE NDB_No = '05006'", "the food 05006, field Energ_Kcal: 1e+300 is outside"},
        {"UPDATE abbrev SET GmWt_1 = 1e300 WHERE NDB_No = '05006'", "the food 05006, field GmWt_1: 1e+300 is outside"},
        {"UPDATE abbrev SET GmWt_1 = -14 WHERE NDB_No = '04582'", "the food 04582, field GmWt_1: -14 is outside"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that exactly one value is bad and the message can be
        // pinned to it.
        const QString path = release();
        change(path, {c.change});
        try {
            ImportUsdaFile(path);
            ADD_FAILURE() << c.change;
        } catch (const Failure& f) {
            EXPECT_TRUE(f.description().startsWith(QString("SR24.sqlite: ") + c.named)) << f.description().toStdString();
        }
        EXPECT_EQ(libraryRows(), before) << c.change;
    }
}

// A name of 10 MB is cut to its column before the progress list shows it; a
// long food-group name is found again at the next import after the same cut.
TEST_F(UsdaImportTest, HugeTextsAreCutToTheirColumns)
{
    const QString path = release();
    // In SQLite's printf the precision of %c is a repeat count, so these statements build the
    // 10000000 and the 300 characters inside the database.
    change(path, {"UPDATE food_des SET Long_Desc = printf('%.*c', 10000000, 'x') WHERE NDB_No = '04582'",
                  "UPDATE fd_group SET FdGrp_Desc = printf('%.*c', 300, 'g') WHERE FdGrp_CD = '0400'"});
    qsizetype longest = 0;
    ImportUsdaFile(path, {[&](const QString& l) { longest = std::max(longest, l.size()); }, {}});
    // The longest line is the 14 characters of "Adding Food : " plus a name of 254. Had the name
    // been cut only when stored, the callback would have seen the 10 MB.
    EXPECT_EQ(longest, 14 + 254);
    EXPECT_EQ(foods("Name = ?", {QString(254, 'x')}), 1);
    // The prefix "USDA - " has 7 characters, which leaves 248 of the 300 letters in a column of
    // 255.
    const QString category = "USDA - " + QString(255 - 7, 'g');
    EXPECT_EQ(categoryOf(QString(254, 'x')), category);
    const int categories = usdaCategories();
    // The second import must look the category up by its cut name. Searching with the full 300
    // letters would miss the stored row and add a category each time.
    ImportUsdaFile(path);
    EXPECT_EQ(usdaCategories(), categories);
}

// A group is its category by the whole name: "Egg Products" is not "Dairy and
// Egg Products", whichever letter case the stored name has.
TEST_F(UsdaImportTest, AFoodGroupMatchesItsCategoryByTheWholeName)
{
    // Two rows lie in wait: one that ends in the name the test gives the dairy group, to catch a
    // match on part of a name, and one that differs from the release in letter case alone.
    Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES ('USDA - Dairy and Egg Products', 'USDA'), "
                      "('usda - FATS AND OILS', 'USDA')");
    const QString path = release();
    change(path, {"UPDATE fd_group SET FdGrp_Desc = 'Egg Products' WHERE FdGrp_CD = '0100'"});
    ImportUsdaFile(path);
    EXPECT_EQ(categoryOf(Milk), "USDA - Egg Products");
    // The answer has the spelling of the seeded row, so that row was reused and no second category
    // was made beside it.
    EXPECT_EQ(categoryOf("Oil, canola"), "usda - FATS AND OILS");
}

// Halves are rounded on the decimal value the release gives, not on its
// nearest binary double.
TEST_F(UsdaImportTest, HalvesRoundToTheEvenNeighbourOfTheDecimalValue)
{
    const QString path = release();
    const QString chicken = "Chicken, broilers or fryers, meat and skin, raw";
    // A weight of 100 g makes the factor 1, so the stored value is the release's value rounded.
    // 4.395 lies between 4.39 and 4.40 and goes to the even 4.40; 8.505 goes to the even 8.50.
    // Neither is exact in binary, so rounding the double would see no true half.
    change(path, {"UPDATE abbrev SET GmWt_1 = 100 WHERE NDB_No = '05006'",
                  "UPDATE nut_data SET Nutr_Val = 4.395 WHERE NDB_No = '05006' AND Nutr_No = '203'",
                  "UPDATE nut_data SET Nutr_Val = 8.505 WHERE NDB_No = '05006' AND Nutr_No = '204'"});
    ImportUsdaFile(path);
    EXPECT_EQ(value(chicken, "Protein"), 4.4);
    EXPECT_EQ(value(chicken, "Fat"), 8.5);
}

TEST_F(UsdaImportTest, AReleaseLackingATableOrColumnIsNamed)
{
    // The whole message is compared, so a missing table and a missing column must be told apart
    // and named. The library is checked after each, since the old foods must not be removed for a
    // release that cannot be read.
    const struct {
        const char* change;
        const char* named;
    } cases[] = {{"DROP TABLE nut_data", "the table nut_data is missing."},
                 {"ALTER TABLE abbrev DROP COLUMN GmWt_Desc1", "the table abbrev has no column GmWt_Desc1."}};
    const QStringList before = libraryRows();
    for (const auto& c : cases) {
        const QString path = release();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bad_release");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            Exec(db, c.change);
            db.close();
        }
        QSqlDatabase::removeDatabase("bad_release");
        try {
            ImportUsdaFile(path);
            ADD_FAILURE() << c.change;
        } catch (const Failure& f) {
            EXPECT_EQ(f.description(), QString("SR24.sqlite: ") + c.named);
        }
        EXPECT_EQ(libraryRows(), before);
    }
}

TEST_F(UsdaImportTest, FilesAreReadByTheirContent)
{
    // An SQLite release named as an Access file is read as SQLite.
    EXPECT_EQ(ImportUsdaFile(release("sr24.mdb")).foods, 7);

    // What libmdb makes of files that are no Jet database: the empty file opens
    // and fails at its catalog, junk and a missing file do not open.
    const QString empty = folder() + "/SR26.MDB", junk = folder() + "/SR27.MDB";
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, leaving it at zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    {
        // The block closes the file, and so flushes its 8192 bytes, before a reader opens it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    for (const QString& path : {empty, junk, folder() + "/SR28.MDB"}) {
        try {
            OpenNutrientRelease(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const Failure& f) {
            EXPECT_FALSE(f.description().isEmpty());
        }
        try {
            ImportUsdaFile(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const Failure& f) {
            // For a file that cannot be opened the message starts with the full path, unlike the
            // bare file name that leads the messages about single foods and missing tables.
            EXPECT_TRUE(f.description().startsWith(path + ": ")) << f.description().toStdString();
        }
    }
}

TEST_F(UsdaImportTest, ReleaseNamesAndNumbers)
{
    // The name must begin with SR in any letter case and end in .mdb or .sqlite. Folders in front
    // do not matter, a leading zero is dropped, and a name without digits counts as 0.
    const struct {
        const char* name;
        bool accepted;
        int number;
    } cases[] = {{"sr28.mdb", true, 28}, {"/x/Sr28.Mdb", true, 28}, {"SR07.MDB", true, 7}, {"SR7.MDB", true, 7},
                 {"SR.MDB", true, 0},    {"sr24.sqlite", true, 24},  {"FOODS.MDB", false, 0}, {"MYSR28.MDB", false, 0},
                 {"SR28.ACCDB", false, 28}, {"sr24.db", false, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsReleaseFileName(c.name), c.accepted) << c.name;
        // The number is compared for accepted names alone; the figures given with the refused ones
        // are not tested.
        if (c.accepted) {
            EXPECT_EQ(ReleaseNumber(c.name), c.number) << c.name;
        }
    }
}

class frmImportUSDATest : public UsdaImportTest {
protected:
    // Loads the window without showing it. A test that depends on visibility has to call show()
    // itself.
    frmImportUSDA* open()
    {
        frmImportUSDA* f = DefaultInstance<frmImportUSDA>();
        f->ensureLoaded();
        return f;
    }
};

TEST_F(frmImportUSDATest, RefusalsAndNoesChangeNothing)
{
    frmImportUSDA* f = open();
    EXPECT_EQ(f->windowTitle(), "Import USDA Foods Database");
    const QStringList before = libraryRows();

    // No answer is queued for the cancelled dialog or for the path of blanks: both must end the
    // click without a message box.
    responder().chooseFile("");   // cancelled
    f->command1_Click();
    responder().chooseFile("   ");
    f->command1_Click();
    for (const char* name : {"FOODS.MDB", "MYSR28.MDB", "SR28.ACCDB"}) {
        responder().chooseFile(folder() + "/" + name);
        responder().answerNext(vbOK);
        f->command1_Click();
        EXPECT_EQ(responder().lastMessage(), "Please select a USDA Datbase (SR*.MDB)");
    }
    // An older release: No ends it; Yes leads to the confirmation.
    responder().chooseFile(release("SR25.sqlite"));
    responder().answerNext(vbNo);
    f->command1_Click();
    EXPECT_EQ(responder().lastMessage(), "This USDA database is older than the current USDA database, proceed?");
    // Without digits the release number is 0, which counts as older, so two questions follow. The
    // answers are used in the order queued: Yes to the age question, No to the confirmation.
    responder().chooseFile(release("SR.sqlite"));
    responder().answerNext(vbYes);
    responder().answerNext(vbNo);
    f->command1_Click();
    EXPECT_EQ(responder().lastMessage(), "SR0 Located.  This import can take up to an hour to complete, proceed?");
    // A current release skips the question; a missing file ends without a word.
    responder().chooseFile(release("sr28.sqlite"));
    responder().answerNext(vbNo);
    f->command1_Click();
    EXPECT_EQ(responder().lastMessage(), "SR28 Located.  This import can take up to an hour to complete, proceed?");
    // The earlier messages are cleared so that the empty list below speaks for the missing file
    // alone.
    responder().clearMessages();
    responder().chooseFile(folder() + "/sr29.mdb");
    f->command1_Click();
    EXPECT_TRUE(responder().messages().isEmpty());

    EXPECT_EQ(libraryRows(), before);
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_TRUE(f->command1->isEnabled());
}

TEST_F(frmImportUSDATest, ImportsThenCloses)
{
    // A QPointer turns null when the window is deleted, which may happen once the import closes
    // it; a plain pointer would then dangle in the last check.
    QPointer<frmImportUSDA> f = open();
    responder().chooseFile(release("sr26.sqlite"));
    // Two answers are needed: Yes to the confirmation and OK to the closing message. Release 26
    // raises no age question.
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->command1_Click();
    EXPECT_EQ(responder().lastMessage(), "USDA Food Import Complete.");
    EXPECT_EQ(foods("group_id IN (SELECT group_id FROM food_groups WHERE type = 'USDA')"), 7);
    // Lets events posted by the close run before the window is looked at.
    processEvents();
    EXPECT_TRUE(!f || f->isUnloaded());
}

TEST_F(frmImportUSDATest, ABadReleaseIsNamedAndTheWindowStays)
{
    frmImportUSDA* f = open();
    // The name passes the checks on name and age, so the failure comes from the empty content,
    // after the confirmation has been answered.
    const QString path = folder() + "/SR26.MDB";
    QFile(path).open(QIODevice::WriteOnly);
    responder().chooseFile(path);
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->command1_Click();
    EXPECT_TRUE(responder().lastMessage().contains(path)) << responder().lastMessage().toStdString();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_TRUE(f->command1->isEnabled());
}

// While the import runs (it yields to the event loop), the window refuses to
// close and its button to start a second import.
TEST_F(frmImportUSDATest, TheWindowStaysWhileTheImportRuns)
{
    QPointer<frmImportUSDA> f = open();
    f->show();
    const QString path = folder() + "/sr26.sqlite";
    // The shipped release is used because it is far bigger than the seven-food extract, and the
    // name sr26 gets it past the window's checks.
    ASSERT_TRUE(QFile::copy(ShippedFoodRelease(), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bool tried = false, stayed = false;
    // A timer of 0 fires when the event loop next runs, which has to be inside the import that
    // command1_Click starts below. Fired before it, importing() would be false and the test would
    // fail.
    QTimer::singleShot(0, f, [&] {
        tried = true;
        f->close();
        f->command1_Click();   // no file dialog: the responder fails on one
        stayed = f && !f->isUnloaded() && f->isVisible() && f->importing();
    });
    responder().chooseFile(path);
    responder().answerNext(vbYes);
    responder().answerNext(vbOK);
    f->command1_Click();
    EXPECT_TRUE(tried) << "the import never yielded";
    EXPECT_TRUE(stayed);
    EXPECT_EQ(responder().lastMessage(), "USDA Food Import Complete.");
    EXPECT_EQ(foods("group_id IN (SELECT group_id FROM food_groups WHERE type = 'USDA')"), 7807);
}

TEST_F(frmImportUSDATest, TheProgressListKeepsFortyLines)
{
    frmImportUSDA* f = open();
    for (int i = 1; i <= 41; ++i) f->AddProgressLine(QString::number(i));
    ASSERT_EQ(f->List1->count(), 40);
    QStringList expected;
    // The newest line stands on top, and with the 41st it is "20" from the middle that gives way,
    // not the oldest: 41 to 21 are 21 lines and 19 to 1 are 19, together 40.
    for (int i = 41; i >= 21; --i) expected << QString::number(i);
    for (int i = 19; i >= 1; --i) expected << QString::number(i);
    EXPECT_EQ(texts(f->List1), expected);
}

TEST_F(UsdaImportTest, TheReleasesMeasureWordsAreUnitNames)
{
    // Short words map to the unit names in either letter case of "tbsp". A measure with more text,
    // such as "cup, chopped", is compared as a whole and so passes through unchanged.
    const struct { const char* word; const char* unit; } words[] = {
        {"cup", "cup(s)"}, {"oz", "ounce(s)"}, {"tbsp", "tablespoon(s)"}, {"Tbsp", "tablespoon(s)"},
        {"tablespoon", "tablespoon(s)"}, {"tsp", "teaspoon(s)"}, {"lb", "pound(s)"}, {"fl oz", "fluid ounce(s)"},
        {"cup, chopped", "cup, chopped"}, {"slice", "slice"}, {"serving", "serving"},
    };
    for (const auto& w : words) EXPECT_EQ(UnitNameOfMeasure(w.word), w.unit) << w.word;
}

// A library imported by an earlier build is given the unit names when the
// file is opened; the person's own foods keep what they typed.
TEST_F(UsdaImportTest, FoodsImportedEarlierGetTheUnitNames)
{
    const QList<SchemaStep> steps = SchemaSteps(DbKind::Program);
    const auto step = std::find_if(steps.begin(), steps.end(), [](const SchemaStep& s) { return s.name == "usda_measures"; });
    ASSERT_NE(step, steps.end());
    const QString file = folder() + "/older.db";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        // Applies just the steps that come before usda_measures, which leaves the file as a
        // program would that did not know this step yet.
        UpgradeSchema(db, DbKind::Program, steps.mid(0, step - steps.begin()));
        const qint64 usda = Exec(db, "INSERT INTO food_groups (\"group\", \"type\") VALUES ('USDA - Dairy', 'USDA')")
                                .lastInsertId()
                                .toLongLong();
        // The first pair spells out its type so that the type of the braced list can be deduced.
        // The rows cover the imported category, group 130, which is converted too, and group 1,
        // whose "cup" must stay.
        for (const auto& [group, measure] : {std::pair<qint64, const char*>{usda, "cup"}, {usda, "oz"}, {usda, "fl oz"},
                                             {usda, "cup, diced"}, {130, "tbsp"}, {1, "cup"}})
            Exec(db, "INSERT INTO foods (group_id, Name, amount, Measure) VALUES (?, 'x', 1, ?)", {group, measure});
        // The full list is given to a database that already has the first steps, as happens on
        // opening an older file; the measures step then works on the foods just inserted.
        UpgradeSchema(db, DbKind::Program, steps);
        EXPECT_EQ(column(db, "SELECT Measure FROM foods ORDER BY food_id"),
                  (QVariantList{"cup(s)", "ounce(s)", "fluid ounce(s)", "cup, diced", "tablespoon(s)", "cup"}));
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
}

// A new program database gets the shipped release once; a later start adds
// nothing, so a category the person deleted stays deleted.
TEST_F(UsdaImportTest, ANewProgramDatabaseGetsTheShippedFoodsOnce)
{
    // The databases must be closed before their file is removed. The -wal and -shm files are
    // SQLite's companions of the old database and must not meet the new one; their removal is not
    // asserted, as they may not exist.
    CloseDatabases();
    ASSERT_TRUE(QFile::remove(folder() + "/qv7.mdb"));
    for (const char* rest : {"-wal", "-shm"}) QFile::remove(folder() + "/qv7.mdb" + rest);
    // Registration comes before opening, because it is the opening of a database that does not
    // exist yet that fills the library.
    RegisterShippedFoodLibrary();
    ASSERT_NO_THROW(OpenDatabases());
    EXPECT_EQ(foods("group_id IN (SELECT group_id FROM food_groups WHERE type = 'USDA')"), 7807);
    // Their measures are the units table's where it holds one.
    EXPECT_EQ(foods("Measure IN ('cup', 'oz', 'tbsp', 'tsp', 'lb', 'fl oz', 'tablespoon')"), 0);
    EXPECT_EQ(foods("Measure IN ('cup(s)', 'ounce(s)', 'tablespoon(s)', 'teaspoon(s)', 'pound(s)', "
                    "'fluid ounce(s)')"), 3152);
    EXPECT_EQ(usdaCategories(), 24);
    expectDecimalRounding();
    const qint64 drinks = groupId("USDA - Beverages");
    ASSERT_GT(drinks, 0);
    ASSERT_EQ(DeleteCategory(drinks), FoodChange::Done);
    // The count is taken after the deletion. If the second opening brought the release in again,
    // both this number and the deleted category would change.
    const int left = foods();

    CloseDatabases();
    ASSERT_NO_THROW(OpenDatabases());
    EXPECT_EQ(foods(), left);
    EXPECT_EQ(groupId("USDA - Beverages"), 0);
}

} // namespace
