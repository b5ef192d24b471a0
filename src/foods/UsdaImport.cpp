/*
 * Replaces the USDA foods in the program database with those of a release file. ImportUsdaFile
 * opens the file, and ImportUsdaRelease runs an Importer, which lays out the nutrient columns,
 * reads four release tables into memory and only then deletes the old foods and inserts the new
 * ones in one transaction. The order of reading matters: groups select the descriptions,
 * descriptions select the foods, and the sorted foods fix where each nutrient value goes. Amounts
 * stay per 100 g in memory and are scaled to the household measure on writing.
 */
#include "foods/UsdaImport.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"
#include "core/Shared.h"
#include "foods/NutrientRelease.h"
#include "platform/Failure.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

// The release's nutrient number of each `foods` nutrient column it fills;
// every other nutrient column gets 0. Calories come from Energ_Kcal.
const QHash<QString, QString>& UsdaNutrientNumbers()
{
    // A key must be spelled exactly like its column, letter case included. A column that finds no
    // key here is not reported; it simply keeps 0.
    static const QHash<QString, QString> numbers = {
        {"Protein", "203"}, {"Carbs", "205"}, {"Fat", "204"}, {"Fat-Saturated", "606"},
        {"Fat-Mononsaturated", "645"}, {"Fat-Polyunsaturated", "646"}, {"Fat-Transfat", "605"},
        {"Fiber", "291"}, {"Sugar", "269"}, {"Sodium", "307"}, {"Cholesterol", "601"},
        {"Calcium", "301"}, {"Potassium", "306"}, {"Iron", "303"}, {"Zinc", "309"},
        {"Copper", "312"}, {"Phosphorus", "305"}, {"Magnesium", "304"}, {"Manganese", "315"},
        {"Starch", "209"}, {"Caffeine", "262"}, {"Folate", "417"}, {"Fluoride", "313"},
        {"Vitamin A", "318"}, {"Vitamin C", "401"}, {"Vitamin D", "324"}, {"Vitamin E", "323"},
        {"Vitamin K", "430"}, {"Vitamin B6", "415"}, {"Vitamin B12", "418"}, {"Niacin B3", "406"},
        {"Thiamin B1", "404"}, {"Riboflavin B2", "405"}, {"Selenium", "317"}, {"PA B5", "410"},
        {"Water", "255"}, {"Alcohol", "221"}, {"Sucrose", "210"}, {"Glucose", "211"},
        {"Fructose", "212"}, {"Lactose", "213"}, {"Maltose", "214"}, {"Galactose", "287"},
        {"Threonine", "502"}, {"Valine", "510"}, {"Isoleucine", "503"}, {"Leucine", "504"},
        {"Methionine", "506"}, {"Alanine", "513"}, {"Proline", "517"}, {"Glycine", "516"},
        {"Phenylalanine", "508"}, {"Tryptophan", "501"}, {"Lysine", "505"}, {"Arginine", "511"},
        {"Histidine", "512"}, {"Aspartic Acid", "514"}, {"Glutamic Acid", "515"}, {"Cystine", "507"},
        {"Tyrosine", "509"}, {"Serine", "518"}, {"Retinol", "319"}, {"Beta Carotene", "321"},
        {"Alpha Carotene", "322"}, {"Beta Cryptoxanthin", "334"}, {"Lycopene", "337"},
        {"Lutein", "338"}, {"Choline", "421"}, {"Folic Acid", "431"}, {"Betaine", "454"},
        {"Hydroxyproline", "521"}, {"Phytosterols", "636"}, {"Stigmasterol", "638"},
        {"Campesterol", "639"}, {"Beta-Tocopherol", "341"}, {"Gamma-Tocopherol", "342"},
        {"Delta-Tocopherol", "343"},
    };
    return numbers;
}

namespace {

// The sizes of the columns the release's texts go into, and the largest
// values a food can hold: a household measure of 50 kg, 1000 kcal per 100 g
// (fat has 9 kcal a gram) and a nutrient amount of a million units per 100 g.
constexpr int NameLength = 254;
constexpr int CategoryLength = 255;
// SaveLibraryFood in FoodRows.cpp cuts the same column to the same length.
constexpr int MeasureLength = 30;
constexpr double MaxGrams = 50000;
constexpr double MaxKcal = 1000;
constexpr double MaxNutrient = 1e6;

// A number of the release as the decimal it was written as: the shortest
// digits that give the same double.
struct Decimal {
    // A double's shortest form has at most 17 significant digits, so the product of two has at
    // most 34, which fits here but not in 64 bits.
    __int128 digits = 0;
    int places = 0;   // digits / 10^places
};

// For 12.5 this gives digits 125 and places 1; for 150 it gives digits 150 and places 0.
Decimal ToDecimal(double value)
{
    Decimal d;
    if (value == 0) return d;
    // The 'f' format never writes an exponent, which the digit loop below would read as part of
    // the number.
    const QByteArray text = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
    for (const char c : text)
        if (c >= '0' && c <= '9') d.digits = d.digits * 10 + (c - '0');
    const qsizetype point = text.indexOf('.');
    d.places = point < 0 ? 0 : int(text.size() - point - 1);
    if (value < 0) d.digits = -d.digits;
    return d;
}

// perHundred x grams / 100, worked out on the decimals the release holds and
// rounded to two places, a half going to the even neighbour: 4.395 gives 4.4
// and 8.505 gives 8.5, where the binary product would round either way.
double ScaledToMeasure(double perHundred, double grams)
{
    // Traced for 2.93 per 100 g and 150 g: 293 x 150 is 43950 with 4 places, so unit is 100,
    // hundredths 439 and rest 50. That is exactly half and 439 is odd, so it becomes 440, which is
    // 4.4. With 5.67 the quotient is 850, already even, and the result is 8.5.
    const Decimal a = ToDecimal(perHundred);
    const Decimal b = ToDecimal(grams);
    const __int128 product = a.digits * b.digits;
    const int places = a.places + b.places + 2;   // the division by 100
    __int128 hundredths = 0;
    if (places <= 2) {
        hundredths = product;
        for (int i = places; i < 2; ++i) hundredths *= 10;
    } else if (places - 2 <= 36) {
        __int128 unit = 1;
        for (int i = 2; i < places; ++i) unit *= 10;
        hundredths = product / unit;
        const __int128 rest = product % unit;
        const __int128 twice = rest < 0 ? -2 * rest : 2 * rest;
        // The division cuts towards zero, so rounding away from it means one step down for a
        // negative product.
        if (twice > unit || (twice == unit && hundredths % 2 != 0)) hundredths += product < 0 ? -1 : 1;
    }
    return double(hundredths) / 100;
}

// Undoes the quoting of an SQL identifier, so that a column name can be looked up: "Vitamin A" in
// quotes loses them, and a doubled quote inside becomes a single one. The length check keeps a
// lone quote mark from counting as both ends.
QString Unquoted(const QString& quoted)
{
    QString s = quoted;
    if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')) && s.size() >= 2) s = s.mid(1, s.size() - 2);
    return s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// The values are kept as read; write() checks the energy and the weight when it reaches the food.
struct ReleaseFood {
    QString number;    // NDB_No
    QVariant kcal;     // Energ_Kcal
    QVariant grams;    // GmWt_1
    QVariant measure;  // GmWt_Desc1
};

// Meant for a single run: the members fill up step by step and are never cleared. The release is
// held by reference and must outlive the object.
class Importer {
public:
    Importer(NutrientRelease& release, const QString& fileName, const UsdaImportHooks& hooks)
        : release_(release), file_(QFileInfo(fileName).fileName()), hooks_(hooks)
    {
    }

    UsdaImportResult run()
    {
        // The clock has to run before the first pause(), which measures the time since the last
        // yield.
        timer_.start();
        layColumnsOut();
        readRelease();
        return write();
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        // The leading file name is what ImportUsdaRelease looks for to avoid adding it a second
        // time.
        throw Failure(Failure::DatabaseError, QStringLiteral("%1: %2").arg(file_, why));
    }
    [[noreturn]] void failField(const QString& food, const QString& field, const QString& why) const
    {
        fail(QStringLiteral("the food %1, field %2: %3").arg(food, field, why));
    }

    void pause()
    {
        // Can be called as often as is convenient, since the hook runs only after 30 ms. The clock
        // restarts after the hook, so the time spent inside it does not count.
        if (hooks_.yield && timer_.elapsed() >= 30) {
            hooks_.yield();
            timer_.restart();
        }
    }

    // A number of the release: null stays null; text must be wholly a finite
    // number, and the value one a food can hold, from 0 to `largest`.
    QVariant number(const QVariant& v, const QString& food, const QString& field, double largest) const
    {
        if (v.isNull()) return QVariant();
        bool ok = false;
        const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        const QString shown = CutText(v.toString(), 40);
        if (!ok || !std::isfinite(d)) {
            if (v.typeId() == QMetaType::QString)
                failField(food, field, QStringLiteral("\"%1\" is not a number.").arg(shown));
            failField(food, field, QStringLiteral("the value is not a number."));
        }
        if (d < 0 || d > largest)
            failField(food, field, QStringLiteral("%1 is outside 0 to %2.").arg(shown, QString::number(largest, 'f', 0)));
        return d;
    }

    void layColumnsOut()
    {
        // The position in this list is used throughout: as the column index in values_ and as the
        // order of the nutrients in the insert. The names come quoted for SQL and are unquoted
        // only for the lookups.
        columns_ = NutrientColumns(NutrientTable::Foods);
        if (columns_.isEmpty()) fail(QStringLiteral("the food library has no nutrient columns."));
        for (qsizetype i = 0; i < columns_.size(); ++i) {
            const QString name = Unquoted(columns_[i]);
            // Calories have no nutrient number in the table above; the position is kept so that
            // write() can put Energ_Kcal there.
            if (name.compare(QLatin1String("Calories"), Qt::CaseInsensitive) == 0) calories_ = int(i);
            const auto it = UsdaNutrientNumbers().constFind(name);
            if (it != UsdaNutrientNumbers().constEnd()) columnOf_.insert(*it, int(i));
        }
        // Without this check write() would index a food's row with -1.
        if (calories_ < 0) fail(QStringLiteral("the food library has no column Calories."));
    }

    void readRelease()
    {
        QHash<QString, QString> groups;
        release_.read(QStringLiteral("fd_group"), {QStringLiteral("FdGrp_CD"), QStringLiteral("FdGrp_Desc")},
                      [&](const QVariantList& r) {
                          // The name is built and cut as it will be stored, so that categoryOf can
                          // compare it whole with the names in the database.
                          groups.insert(r[0].toString().trimmed(),
                                        CutText(QStringLiteral("USDA - ") + r[1].toString(), CategoryLength));
                      });
        pause();
        release_.read(QStringLiteral("food_des"),
                      {QStringLiteral("NDB_No"), QStringLiteral("FdGrp_CD"), QStringLiteral("Long_Desc")},
                      [&](const QVariantList& r) {
                          const QString group = r[1].toString().trimmed();
                          // Foods with this group code are not imported.
                          if (group == QLatin1String("0300")) return;
                          const auto g = groups.constFind(group);
                          // A food whose group is not listed in fd_group has no category name and
                          // is left out.
                          if (g == groups.constEnd()) return;
                          descriptions_.insert(r[0].toString().trimmed(), {CutText(r[2].toString(), NameLength), *g});
                      });
        pause();
        release_.read(QStringLiteral("abbrev"),
                      {QStringLiteral("NDB_No"), QStringLiteral("Energ_Kcal"), QStringLiteral("GmWt_1"),
                       QStringLiteral("GmWt_Desc1")},
                      [&](const QVariantList& r) {
                          const QString no = r[0].toString().trimmed();
                          // Without a weight there is nothing to scale the amounts to, so the food
                          // is left out, as is one whose description was not kept.
                          if (r[2].isNull() || !descriptions_.contains(no)) return;
                          foods_.push_back({no, r[1], r[2], r[3]});
                      });
        std::sort(foods_.begin(), foods_.end(),
                  [](const ReleaseFood& a, const ReleaseFood& b) { return a.number < b.number; });
        pause();
        // The position of a food is its row in values_, so this must follow the sort, and foods_
        // must keep its order from here on.
        for (qsizetype i = 0; i < qsizetype(foods_.size()); ++i) indexOf_.insert(foods_[size_t(i)].number, int(i));
        // One flat table, food by food: column c of food i is at i x width + c. With 70 columns,
        // column 5 of food 2 is at 145. What the release does not give stays 0.
        values_.assign(foods_.size() * size_t(columns_.size()), 0.0);
        const int width = int(columns_.size());
        qint64 rows = 0;
        release_.read(QStringLiteral("nut_data"),
                      {QStringLiteral("NDB_No"), QStringLiteral("Nutr_No"), QStringLiteral("Nutr_Val")},
                      [&](const QVariantList& r) {
                          // Looks at the clock once in 16384 rows only, as this table has a row
                          // for each nutrient of each food.
                          if ((++rows & 0x3fff) == 0) pause();
                          const auto col = columnOf_.constFind(r[1].toString().trimmed());
                          // Rows of nutrients or foods that are not kept are dropped before the
                          // value is checked, so a bad number there does not stop the import.
                          if (col == columnOf_.constEnd()) return;
                          const QString no = r[0].toString().trimmed();
                          const auto food = indexOf_.constFind(no);
                          if (food == indexOf_.constEnd()) return;
                          const QVariant v = number(r[2], no, QStringLiteral("Nutr_Val"), MaxNutrient);
                          // If the release repeats a food and nutrient, the later row wins.
                          values_[size_t(*food) * size_t(width) + size_t(*col)] = v.isNull() ? 0.0 : v.toDouble();
                      });
    }

    // The category of a food group, by its whole name ("USDA - " and the
    // group's description, as stored).
    qint64 categoryOf(const QString& name, UsdaImportResult& result)
    {
        // The names are compared one by one only the first time a group is met; its other foods
        // take the id from the cache.
        const auto cached = categoryCache_.constFind(name);
        if (cached != categoryCache_.constEnd()) return *cached;
        qint64 id = 0;
        // The list starts in group_id order, so of several equal names the lowest id is taken.
        for (const auto& [groupId, stored] : usdaCategories_)
            if (SameName(stored, name)) {
                id = groupId;
                break;
            }
        // 0 stands for no match. The new category joins the list, so that a later group whose name
        // SameName finds equal uses it too.
        if (id == 0) {
            id = Exec(ProgramDb(), QStringLiteral("INSERT INTO food_groups (\"group\", \"type\") VALUES (?, 'USDA')"),
                      {name})
                     .lastInsertId()
                     .toLongLong();
            usdaCategories_.push_back({id, name});
            ++result.categoriesAdded;
        }
        categoryCache_.insert(name, id);
        return id;
    }

    UsdaImportResult write()
    {
        UsdaImportResult result;
        const QSqlDatabase db = ProgramDb();
        // The deletes count only together with all the inserts: a failure at any food leaves
        // before commit().
        Transaction change(db);
        // Recipe lines keep no category: they are spared by their recipe_id.
        Exec(db, QStringLiteral("DELETE FROM foods WHERE group_id = 0 AND recipe_id IS NULL"));
        // Removes the foods in groups 122 to 144, whatever their type, and those in any 'USDA'
        // category. The categories themselves stay and are used again below, so they keep their
        // ids.
        Exec(db, QStringLiteral("DELETE FROM foods WHERE (group_id > 121 AND group_id < 145) OR group_id IN "
                                "(SELECT group_id FROM food_groups WHERE \"type\" = 'USDA')"));
        {
            QSqlQuery q = Exec(db, QStringLiteral("SELECT group_id, \"group\" FROM food_groups WHERE \"type\" = 'USDA' "
                                                  "ORDER BY group_id"));
            while (q.next()) usdaCategories_.push_back({q.value(0).toLongLong(), q.value(1).toString()});
        }

        // The values appended for each food below must follow this order: these five, then the
        // nutrients as in columns_.
        QStringList names = {QStringLiteral("group_id"), QStringLiteral("Name"), QStringLiteral("grams"),
                             QStringLiteral("amount"), QStringLiteral("Measure")};
        names += columns_;
        const QString sql = QStringLiteral("INSERT INTO foods (%1) VALUES (%2)")
                                .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        Statement insert(db, sql);

        const int width = int(columns_.size());
        for (size_t i = 0; i < foods_.size(); ++i) {
            const ReleaseFood& food = foods_[i];
            // The entry is sure to exist, because readRelease keeps only foods with a description.
            const auto& [description, group] = descriptions_.value(food.number);
            if (hooks_.progress) hooks_.progress(QStringLiteral("Adding Food : ") + description);
            pause();

            // Cannot be null here, as foods without a weight were dropped on reading; 0 is allowed
            // and makes all the food's amounts 0.
            const double grams = number(food.grams, food.number, QStringLiteral("GmWt_1"), MaxGrams).toDouble();
            // Used when the measure's text does not begin with a number and a blank.
            QVariant amount = 1.0;
            QString measure = QStringLiteral("Serving");
            const QString desc = food.measure.toString();
            const qsizetype blank = desc.indexOf(QLatin1Char(' '));
            // "2 tbsp" gives amount 2 and "tablespoon(s)". "1 cup, diced" gives amount 1 and keeps
            // "cup, diced", since only the whole rest is looked up. A text without a blank stays 1
            // Serving without a message.
            if (blank >= 0) {
                bool ok = false;
                const double units = desc.left(blank).toDouble(&ok);
                if (ok && std::isfinite(units)) {
                    amount = units;
                    measure = CutText(UnitNameOfMeasure(desc.mid(blank + 1)), MeasureLength);
                } else if (hooks_.progress) {
                    hooks_.progress(QStringLiteral("  Measure \"%1\" has no amount: 1 Serving").arg(CutText(desc, NameLength)));
                }
            }

            // Copies the food's stretch of values_, so that the calories can be put in without
            // changing the table.
            std::vector<double> row(values_.begin() + qsizetype(i) * width, values_.begin() + qsizetype(i + 1) * width);
            const QVariant kcal = number(food.kcal, food.number, QStringLiteral("Energ_Kcal"), MaxKcal);
            // Has to come before the scaling, as the energy is per 100 g too: 52 kcal and a weight
            // of 182 g give 94.64.
            row[size_t(calories_)] = kcal.isNull() ? 0.0 : kcal.toDouble();

            // categoryOf may insert a category at this point, so one is added only when a food
            // needs it.
            QVariantList values{categoryOf(group, result), description, grams, amount, measure};
            // From per 100 g to the household measure.
            for (double v : row) values.append(ScaledToMeasure(v, grams));
            try {
                insert.run(values);
            } catch (const Failure& f) {
                // The detail goes to the log only; the message names the food and gives the
                // failure's description.
                qWarning("%s", qPrintable(f.detail()));
                fail(QStringLiteral("the food %1 (%2) could not be added: %3")
                         .arg(food.number, CutText(description, 60), f.description()));
            }
            ++result.foods;
        }
        change.commit();
        return result;
    }

    // Not owned; ImportUsdaFile keeps the release alive until the run has ended.
    NutrientRelease& release_;
    QString file_;
    UsdaImportHooks hooks_;
    QElapsedTimer timer_;

    QStringList columns_;
    // -1 until layColumnsOut finds the column.
    int calories_ = -1;
    QHash<QString, int> columnOf_;   // nutr_no -> nutrient column index

    QHash<QString, std::pair<QString, QString>> descriptions_;   // NDB_No -> (name, category), cut to their columns
    std::vector<ReleaseFood> foods_;
    QHash<QString, int> indexOf_;
    std::vector<double> values_;   // per food, per nutrient column (per 100 g)

    // The 'USDA' categories found in the database, followed by those this run adds.
    std::vector<std::pair<qint64, QString>> usdaCategories_;
    QHash<QString, qint64> categoryCache_;
};

} // namespace

QString UnitNameOfMeasure(const QString& measure)
{
    // The release's words for the measures the units table holds.
    static const QHash<QString, QString> names = {
        {"cup", "cup(s)"},           {"cups", "cup(s)"},          {"oz", "ounce(s)"},
        {"ounce", "ounce(s)"},       {"ounces", "ounce(s)"},      {"lb", "pound(s)"},
        {"lbs", "pound(s)"},         {"pound", "pound(s)"},       {"pounds", "pound(s)"},
        {"tbsp", "tablespoon(s)"},   {"tablespoon", "tablespoon(s)"}, {"tablespoons", "tablespoon(s)"},
        {"tsp", "teaspoon(s)"},      {"teaspoon", "teaspoon(s)"}, {"teaspoons", "teaspoon(s)"},
        {"fl oz", "fluid ounce(s)"}, {"g", "gram(s)"},            {"kg", "kilogram(s)"},
        {"ml", "milliliter(s)"},     {"pint", "pint(s)"},         {"quart", "quart(s)"},
    };
    // The lookup ignores letter case and outer blanks but needs the whole text. As the caller
    // splits at the first blank only, "8 fl oz" arrives as "fl oz" and is found. An unknown
    // measure comes back exactly as given.
    return names.value(measure.trimmed().toLower(), measure);
}

bool IsReleaseFileName(const QString& path)
{
    // Only the file's name is judged, in capitals so that letter case does not matter; the folder
    // and the content play no part.
    const QString name = QFileInfo(path.trimmed()).fileName().toUpper();
    return name.startsWith(QLatin1String("SR"))
           && (name.endsWith(QLatin1String("MDB")) || name.endsWith(QLatin1String(".SQLITE")));
}

int ReleaseNumber(const QString& path)
{
    // Takes the two characters after the first two: "sr24.sqlite" gives 24, and "sr9.mdb" gives 9
    // because the point ends the number. Without a digit there the result is 0.
    const QString part = QFileInfo(path.trimmed()).fileName().mid(2, 2).trimmed();
    int n = 0;
    for (const QChar c : part) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

UsdaImportResult ImportUsdaRelease(NutrientRelease& release, const QString& fileName, const UsdaImportHooks& hooks)
{
    try {
        return Importer(release, fileName, hooks).run();
    } catch (const Failure& f) {
        // Failures raised by fail() already begin with the file's name and pass unchanged. Those
        // from reading the tables or from the database get it here, keeping their number and
        // detail.
        if (f.description().startsWith(QFileInfo(fileName).fileName() + QLatin1Char(':'))) throw;
        throw Failure(f.number(), QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), f.description()),
                      f.detail());
    }
}

UsdaImportResult ImportUsdaFile(const QString& path, const UsdaImportHooks& hooks)
{
    std::unique_ptr<NutrientRelease> release;
    try {
        release = OpenNutrientRelease(path);
    } catch (const Failure& f) {
        // A failure to open names the full path, so that the user sees where the file was looked
        // for; later failures carry the file name only.
        throw Failure(f.number(), QStringLiteral("%1: %2").arg(path, f.description()), f.detail());
    }
    return ImportUsdaRelease(*release, path, hooks);
}

} // namespace qv
