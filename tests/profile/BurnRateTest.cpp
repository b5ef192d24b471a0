/*
 * Checks how the settings window shows, changes and stores a user's ten burn rates and their
 * descriptions. The tests set the form's widgets directly, click Save or the restore button, then
 * compare the boxes with the rows of user_intensity. Box index i holds level i + 1, and index 0 of
 * the measurement list means pounds, index 1 kilograms. Save sets CurrentUserId for a new user, so
 * that user's rows can be looked up after it, not before.
 */
#include "ProfileFixture.h"

#include <QLabel>

using namespace qv;
using qv::test::ProfileTest;
using qv::test::RecordingUserInfo;

namespace {

class BurnRateTest : public ProfileTest {
protected:
    static QStringList rates(frmUserInfo* f)
    {
        QStringList out;
        for (QLineEdit* box : f->txtInt) out << box->text();
        return out;
    }
    // The column name is quoted inside the SQL because Desc is an SQL keyword; the id is bound.
    // Sorting by intensity makes list index i stand for level i + 1.
    QVariantList stored(qint64 id, const char* name)
    {
        return column(UserDb(), QString("SELECT \"%1\" FROM user_intensity WHERE User_ID = ? ORDER BY intensity").arg(name),
                      {id});
    }
};

const QStringList Imperial = {"1.2", "1.7", "2.2", "2.7", "3.2", "3.7", "4.2", "4.7", "5.2", "5.7"};
// Each metric rate is the pound rate at the same index times 2.2: 1.2 x 2.2 = 2.64 and 5.7 x 2.2 =
// 12.54.
const QStringList Metric = {"2.64", "3.74", "4.84", "5.94", "7.04", "8.14", "9.24", "10.34", "11.44", "12.54"};

TEST_F(BurnRateTest, ANewUserStartsOnTheDefaultsAndStoresThemOnlyWithTheUser)
{
    RecordingUserInfo* f = openNew();
    EXPECT_EQ(rates(f), Imperial);
    EXPECT_EQ(f->txtIntensity[0]->text(), "No effort required");
    EXPECT_EQ(f->txtIntensity[9]->text(), "Severe effort required");

    f->cboMeasurement->setCurrentIndex(1);
    f->cmdRestore->click();
    EXPECT_EQ(rates(f), Metric);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM user_intensity"), 0) << "no id yet: nothing stored";

    fillRequired(f, "Ann");
    f->cmdSave->click();
    const qint64 id = CurrentUserId.toLongLong();
    const QVariantList values = stored(id, "Value");
    ASSERT_EQ(values.size(), 10);
    EXPECT_DOUBLE_EQ(values[2].toDouble(), 4.84);
    EXPECT_EQ(column(UserDb(), "SELECT intensity FROM user_intensity WHERE User_ID = ? ORDER BY intensity", {id}),
              QVariantList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(stored(id, "Desc").value(6).toString(), "Becoming difficult to sustain");
}

// A user being created sees the default rates of the measurement system
// chosen (a metric user's calories multiply them by kilograms) and Save
// stores exactly what the tab shows; a rate the person typed is never
// replaced by a default.
TEST_F(BurnRateTest, ANewUserSeesTheRatesOfTheSystemChosenAndSaveStoresWhatIsShown)
{
    // Reads CurrentUserId at the time of the call, so after a Save it shows the user just created.
    // QString::number writes up to six significant digits, which turns the stored double 12.54
    // back into the text of the box.
    const auto storedTexts = [&] {
        QStringList values;
        for (const QVariant& v : stored(CurrentUserId.toLongLong(), "Value")) values << QString::number(v.toDouble());
        return values;
    };
    RecordingUserInfo* f = openNew();
    ASSERT_EQ(rates(f), Imperial);
    f->cboMeasurement->setCurrentIndex(1);
    EXPECT_EQ(rates(f), Metric);
    fillRequired(f, "Alex");
    f->cmdSave->click();
    EXPECT_EQ(storedTexts(), Metric);
    EXPECT_EQ(WeightUnit, "kg");

    Unload<RecordingUserInfo>();
    processEvents();
    f = openNew();
    f->txtInt[4]->setText("3.5");
    // setText does not emit textEdited, so the signal that real typing gives is sent by hand.
    emit f->txtInt[4]->textEdited("3.5");
    f->cboMeasurement->setCurrentIndex(1);
    // Level 5 would go from 3.2 to 7.04 but keeps the typed 3.5; the other nine follow the system.
    QStringList shown = Metric;
    shown[4] = "3.5";
    EXPECT_EQ(rates(f), shown);
    f->cboMeasurement->setCurrentIndex(0);
    f->cboMeasurement->setCurrentIndex(1);
    EXPECT_EQ(rates(f), shown) << "switching back and forth keeps the typed rate";
    fillRequired(f, "Bo");
    f->cmdSave->click();
    EXPECT_EQ(storedTexts(), shown);

    // Back on the pound system before the save: the pound defaults are stored.
    Unload<RecordingUserInfo>();
    processEvents();
    f = openNew();
    f->cboMeasurement->setCurrentIndex(1);
    f->cboMeasurement->setCurrentIndex(0);
    fillRequired(f, "Cy");
    f->cmdSave->click();
    EXPECT_EQ(storedTexts(), Imperial);
}

TEST_F(BurnRateTest, LoadDefaultsStoresAtOnceForAUserWithAnId)
{
    const qint64 id = AddUser("Kim", {{"personal_measurements", "kg"}, {"age", 1990}, {"currentweight", 70}});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(rates(f), QStringList(10, "")) << "a stored user gets no defaults at load";
    EXPECT_EQ(f->txtIntensity[3]->text(), "Some effort required");
    f->txtIntensity[3]->setText("mine");
    // The user is stored with "kg", so the metric rates come in, and the person's own "mine" gives
    // way to the default text.
    f->cmdRestore->click();
    EXPECT_EQ(rates(f), Metric);
    EXPECT_EQ(f->txtIntensity[3]->text(), "Some effort required");

    // Yes leaves without Save, so the ten rows found afterwards come from the click on the restore
    // button.
    responder().answerNext(vbYes);   // close without saving
    f->close();
    processEvents();
    const QVariantList values = stored(id, "Value");
    ASSERT_EQ(values.size(), 10);
    EXPECT_DOUBLE_EQ(values[9].toDouble(), 12.54);
}

TEST_F(BurnRateTest, TheTabNamesTheUnitOfTheMeasurementSystemShown)
{
    // Matches the unit written with one slash or two. Sorting makes the result independent of the
    // order of the child widgets; a capital Q sorts before a small c, so the long text comes
    // first.
    const auto unitTexts = [](frmUserInfo* f) {
        QStringList out;
        for (const QLabel* label : f->findChildren<QLabel*>())
            if (label->text().contains("cals/hr") || label->text().contains("cals//hr")) out << label->text();
        out.sort();
        return out;
    };
    const QStringList kg = {"Quorvane calculates calories burned using intensity, weight and the calories per hour per "
                            "kilogram (cals//hr/kg) factor.  Adjust the burn rates to suit your fitness level.",
                            "cals/hr/kg burn rate"};
    const QStringList lb = {"Quorvane calculates calories burned using intensity, weight and the calories per hour per "
                            "pound (cals//hr/lb) factor.  Adjust the burn rates to suit your fitness level.",
                            "cals/hr/lb burn rate"};
    const qint64 id = AddUser("Kim", {{"personal_measurements", "kg"}, {"age", 1990}, {"currentweight", 70}});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(unitTexts(f), kg);
    f->cboMeasurement->setCurrentIndex(0);
    EXPECT_EQ(unitTexts(f), lb);
    responder().allowUnplanned();
}

TEST_F(BurnRateTest, RatesAndDescriptionsAreStoredAsTheRulesSay)
{
    const qint64 id = AddUser("Kim", {{"age", 1990}, {"currentweight", 150}});
    // Levels 1 to 3 get the rates 1.5, 3 and 4.5, level 2 with an empty description. Levels 4 to
    // 10 have no row, so loading a missing level is covered too.
    for (int level : {1, 2, 3})
        Exec(UserDb(), "INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, ?, ?, ?)",
             {id, level, level * 1.5, level == 2 ? QVariant("") : QVariant(QString("Level %1").arg(level))});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(rates(f).mid(0, 4), QStringList({"1.5", "3", "4.5", ""}));
    EXPECT_EQ(f->txtIntensity[0]->text(), "Level 1");
    EXPECT_EQ(f->txtIntensity[1]->text(), "Minimal effort required") << "an empty description shows the default";
    EXPECT_EQ(f->txtIntensity[3]->text(), "Some effort required");

    f->txtInt[0]->setText("-1");
    EXPECT_EQ(f->txtInt[0]->text(), "0");
    f->txtInt[1]->setText("");
    EXPECT_TRUE(f->cmdSave->isEnabled());
    f->txtIntensity[2]->setText("  Hard  ");
    f->txtIntensity[4]->clear();
    f->cmdSave->click();

    const QVariantList values = stored(id, "Value");
    // Save writes ten rows although three existed. Blank rate boxes, whether emptied (level 2) or
    // never filled (level 4), read back as 0.
    ASSERT_EQ(values.size(), 10);
    EXPECT_EQ(values[0].toDouble(), 0);
    EXPECT_EQ(values[1].toDouble(), 0);
    EXPECT_EQ(values[2].toDouble(), 4.5);
    EXPECT_EQ(values[3].toDouble(), 0);
    const QVariantList descs = stored(id, "Desc");
    EXPECT_EQ(descs[2].toString(), "Hard");
    EXPECT_EQ(descs[4].toString(), "");
    f->close();
    processEvents();

    // The description was stored empty; the default text is put in when the window loads, so the
    // box shows it although the row does not hold it.
    f = openExisting(id);
    EXPECT_EQ(f->txtIntensity[4]->text(), "Focused effort required");
}

} // namespace
