/*
 * Drives the user settings window through its own controls and checks what reaches the user
 * database, the ini file and the program-wide current-user variables. Most tests open it for a new
 * or a stored user, edit boxes, click Save or close it, and then query the tables. Message boxes
 * are answered by the responder, so an answer is queued before the action that raises the
 * question. The enabled state of Save doubles as the mark for unsaved changes, which is why tests
 * switch it off to leave quietly. Events are processed after a close before the window pointer is
 * checked.
 */
#include "ProfileFixture.h"
#include "support/Keys.h"

#include "core/Ini.h"
#include "core/Password.h"
#include "core/Program.h"
#include "support/TypedNumbers.h"
#include "support/TypedText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTabWidget>

using namespace qv;
using qv::test::ProfileTest;
using qv::test::RecordingUserInfo;

namespace {

using UserInfoTest = ProfileTest;

// Follows one creation from the opening defaults to the stored row: one click on Save has to fill
// four tables, set the current-user variables and close the window.
TEST_F(UserInfoTest, ANewUserIsCreatedWithItsDefaultsAndBecomesCurrent)
{
    // The window is destroyed after a successful creation. QPointer turns null at that moment,
    // which is how the test can check it without touching a dead object.
    QPointer<RecordingUserInfo> f = openNew();
    EXPECT_EQ(f->windowTitle(), " User Settings");
    EXPECT_EQ(f->NutritionTab->currentIndex(), 0);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // The flag starts out as cancelled and only a successful save clears it, so every other way
    // out of a new user counts as a cancel.
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(f->cboCategory->currentText(), "Strength Training");
    EXPECT_EQ(f->cboLanguage->itemText(0), "English");
    EXPECT_EQ(f->cboLanguage->itemText(1), "Arabic");   // the languages follow, in the table's order
    EXPECT_EQ(f->cboCondition->currentIndex(), -1);

    // The outer blanks must be trimmed before storing, and the apostrophe checks that a quote in a
    // name survives the SQL. The query further down doubles it because there it stands inside a
    // literal.
    f->txtName->setText("  O'Neil  ");
    f->txtAge->setText("1980");
    f->txtWeight->setText("180.5");
    // Feet and inches end up in one column as inches: 5 * 12 + 11 = 71.
    f->txtHeight->setText("5");
    f->txtinches->setText("11");
    f->cboGender->setCurrentIndex(1);
    SelectListItem(f->cboCondition, "Good");
    // Box 2 is the cardio preference. It is the only one cleared, so ShowCardio must become false
    // while the other three stay true.
    f->chkPref[2]->setChecked(false);
    f->txtEmail->setText("  oneil@example.com ");
    f->cmdSave->click();
    // Lets the closed window be destroyed before the null check below.
    processEvents();

    EXPECT_TRUE(responder().messages().isEmpty()) << responder().lastMessage().toStdString();
    EXPECT_TRUE(f.isNull()) << "a new user saved closes the window";
    EXPECT_FALSE(DialogCancelled);
    const qint64 id = value("SELECT User_ID FROM User_Info WHERE Name = 'O''Neil'").toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(CurrentUserId, QString::number(id));
    EXPECT_EQ(CurrentUserName, "O'Neil");
    EXPECT_EQ(CurrentUserSex, "F");
    EXPECT_EQ(WeightUnit, "lbs");
    EXPECT_EQ(WorkoutCategory, "Strength Training");
    EXPECT_FALSE(ShowCardio);
    EXPECT_TRUE(ShowNutrition && ShowWorkouts && ShowWellness);

    QSqlQuery q = Exec(UserDb(), "SELECT * FROM User_Info WHERE User_ID = ?", {id});
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    EXPECT_EQ(r.value("sex").toString(), "F");
    EXPECT_EQ(r.value("height").toDouble(), 71);
    EXPECT_EQ(r.value("currentweight").toDouble(), 180.5);
    EXPECT_EQ(r.value("age").toDouble(), 1980);
    EXPECT_EQ(r.value("personal_measurements").toString(), "lbs");
    // No control was set for the workout unit; it follows the measurement system of the new user.
    EXPECT_EQ(r.value("WorkoutIn").toString(), "lbs");
    EXPECT_EQ(r.value("FitnessLevel").toString(), "Good");
    EXPECT_EQ(r.value("Region").toString(), "North America");
    EXPECT_EQ(r.value("language").toString(), "English");
    EXPECT_EQ(r.value("StartDate").toString(), "2026-01-15");
    EXPECT_EQ(r.value("category").toString(), "Strength Training");
    EXPECT_EQ(r.value("showcardio").toInt(), 0);
    EXPECT_EQ(r.value("shownutrition").toInt(), 1);
    EXPECT_EQ(r.value("email").toString(), "oneil@example.com");
    // From here to the rest column come training settings that were never entered in this window;
    // a new user gets them as starting values.
    EXPECT_EQ(r.value("UseIntensity").toInt(), 0);
    EXPECT_EQ(r.value("AutoGoals").toInt(), 1);
    EXPECT_EQ(r.value("minweight").toDouble(), 5);
    EXPECT_EQ(r.value("remind").toInt(), 0);
    EXPECT_EQ(r.value("rest").toDouble(), 0);
    // Numbers are stored as numbers, never as the typed text.
    EXPECT_EQ(value("SELECT typeof(age) || typeof(currentweight) || typeof(height) FROM User_Info").toString(),
              "realrealreal");

    // The other tabs were saved for the new id in the same save.
    EXPECT_EQ(value("SELECT COUNT(*) FROM user_intensity WHERE User_ID = ?", {id}).toInt(), 10);
    EXPECT_EQ(value("SELECT COUNT(*) FROM user_hrm WHERE User_ID = ?", {id}).toInt(), 1);
    // Each template row is copied, headings included, so the two counts must agree even though
    // nothing was answered.
    EXPECT_EQ(value("SELECT COUNT(*) FROM user_assessments WHERE User_ID = ?", {id}).toInt(),
              Scalar(ProgramDb(), "SELECT COUNT(*) FROM assessment_detail").toInt());
}

// Each case breaks a single rule and expects its message alone, an open window, Save still enabled
// and an empty User_Info.
TEST_F(UserInfoTest, TheChecksRefuseInOrderAndWriteNothing)
{
    struct Case {
        const char* name;
        const char* year;
        const char* weight;
        bool noGender;
        bool noShow;
        const char* message;
    };
    // The boundary cases matter: a name of blanks counts as empty, and a weight of 4.5 is refused
    // like a missing one because the least accepted is 5. The last case uses 12 so that only the
    // preferences are at fault.
    const Case cases[] = {
        {"Ann", "1980", "150", true, false, "Please select male or female to continue"},
        {"   ", "1980", "150", false, false, "Please enter your name to continue."},
        {"Ann", "", "150", false, false, "Please enter your age to continue."},
        {"Ann", "1980", "4.5", false, false, "Please enter your weight to continue."},
        {"Ann", "1980", "12", false, true, "You must select at least item to show in your Preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        responder().clearMessages();
        QPointer<RecordingUserInfo> f = openNew();
        f->txtName->setText(c.name);
        f->txtAge->setText(c.year);
        f->txtWeight->setText(c.weight);
        // A new window starts with a gender chosen, as the other cases get past this check without
        // setting one, so the choice has to be removed here.
        if (c.noGender) f->cboGender->setCurrentIndex(-1);
        if (c.noShow)
            for (QCheckBox* box : f->chkPref) box->setChecked(false);
        responder().answerNext(vbOK);
        f->cmdSave->click();
        // Exactly one message: the checks stop at the first failure instead of listing them all.
        ASSERT_EQ(responder().messages().size(), 1);
        EXPECT_EQ(responder().lastMessage(), c.message);
        EXPECT_EQ(responder().messages().back().title, "Message");
        EXPECT_EQ(responder().messages().back().style, vbInformation);
        EXPECT_FALSE(f.isNull());
        EXPECT_TRUE(f->cmdSave->isEnabled());
        EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 0);
        // A disabled Save means there is nothing to lose, so the close asks no question and the
        // next case begins with a fresh window.
        f->cmdSave->setEnabled(false);   // leave without the question
        f->close();
        processEvents();
    }

    // A weight of 5 and a year of birth of 1 are accepted.
    QPointer<RecordingUserInfo> f = openNew();
    // Gender and preferences are left at their defaults, which are enough for a valid user.
    f->txtName->setText("Ann");
    f->txtAge->setText("1");
    f->txtWeight->setText("5");
    f->cmdSave->click();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 1);
}

// The name comparison ignores letter case but must leave out the user being edited, otherwise
// nobody could save their own row again.
TEST_F(UserInfoTest, ANameHeldByAnotherUserIsRefusedOnCreateAndOnRename)
{
    const qint64 oneil = AddUser("O'Neil");
    const qint64 bea = AddUser("Bea");

    RecordingUserInfo* f = openNew();
    // Differs from the stored "O'Neil" only in case, and still has to be refused.
    fillRequired(f, "o'neil");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "This user already exists.");
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 2);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // A refused creation must not make anyone the current user.
    EXPECT_TRUE(CurrentUserId.isEmpty());
    f->cmdSave->setEnabled(false);
    f->close();
    processEvents();

    responder().clearMessages();
    f = openExisting(bea);
    // Renaming goes through the same check, now with Bea's own id exempt; O'Neil's row still
    // blocks the name.
    fillRequired(f, "O'NEIL");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "This user already exists.");
    EXPECT_EQ(value("SELECT Name FROM User_Info WHERE User_ID = ?", {bea}).toString(), "Bea");

    // A user may change the letter case of their own name.
    responder().clearMessages();
    // The same window is used again after the refusal, so a refused save must leave it fit for
    // another try.
    f->txtName->setText("BEA");
    f->cmdSave->click();
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_EQ(value("SELECT Name FROM User_Info WHERE User_ID = ?", {bea}).toString(), "BEA");
    EXPECT_EQ(CurrentUserId, QString::number(bea));
    EXPECT_EQ(value("SELECT Name FROM User_Info WHERE User_ID = ?", {oneil}).toString(), "O'Neil");

    // Letter case is compared in every script, however the letters are composed.
    AddUser(QString::fromUtf8("Élise"));
    // The text is a plain e followed by the combining acute accent U+0301, while the stored name
    // may hold the single letter É. Comparing code points alone would see two different names, so
    // both sides need the same composed form as well as the same case.
    f->txtName->setText(QString::fromUtf8("e\u0301LISE"));
    responder().clearMessages();
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_EQ(responder().lastMessage(), "This user already exists.");
    EXPECT_EQ(value("SELECT Name FROM User_Info WHERE User_ID = ?", {bea}).toString(), "BEA");
    EXPECT_EQ(f->txtName->maxLength(), 50) << "the box takes no longer name than its column holds";
    // The refused name is still in the box and differs from the stored "BEA", so closing now
    // raises the question about unsaved changes.
    leaveUnsaved(f, unsavedChanges());
}

// An emoji pasted at the name's cap is left out whole: the stored name is
// valid UTF-8, never half a character.
TEST_F(UserInfoTest, ANameCutAtItsCapKeepsWholeCharacters)
{
    RecordingUserInfo* f = openNew();
    fillRequired(f, QString());
    // 49 letters leave one place under the cap of 50, but the emoji takes two UTF-16 units in a
    // QString. Cutting at 50 would keep half of the surrogate pair.
    const QString h49(49, 'h');
    f->txtName->insert(h49 + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(f->txtName->text(), h49);
    f->cmdSave->click();
    // Comparing the hex bytes shows any remnant of a broken character: the result must be 68
    // repeated 49 times and nothing after it.
    EXPECT_EQ(value("SELECT hex(Name) FROM User_Info WHERE Name LIKE 'h%'").toString(),
              QString(h49.toLatin1().toHex().toUpper()));
}

TEST_F(UserInfoTest, AFitnessLevelTheListLacksIsKept)
{
    // "Beginner" is not among the list's entries, so the box opens with no selection. Saving
    // another field must not take that empty selection for a new value and wipe the stored level.
    const qint64 id = AddUser("Sam", {{"sex", "M"}, {"age", 1970}, {"currentweight", 200}, {"FitnessLevel", "Beginner"}});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(f->cboCondition->currentIndex(), -1);
    f->txtDoctor->setText("Dr Who");
    f->cmdSave->click();
    EXPECT_EQ(value("SELECT FitnessLevel FROM User_Info WHERE User_ID = ?", {id}).toString(), "Beginner");
    EXPECT_EQ(value("SELECT Doctor FROM User_Info WHERE User_ID = ?", {id}).toString(), "Dr Who");
}

// The column holds inches for "lbs" users and centimetres for "kg" users, so both writing and
// reading depend on the measurement system.
TEST_F(UserInfoTest, HeightsAreStoredInTheirUnitAndLoadBack)
{
    struct Case {
        int measurement;
        const char* height;
        const char* inches;
        double stored;
    };
    // Index 0 is feet and inches: 5 and 11 give 71, and 6 with blank inches gives 6 * 12 + 0 = 72.
    // Index 1 stores 180 as typed.
    const Case cases[] = {{0, "5", "11", 71}, {0, "6", "", 72}, {1, "180", "", 180}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RecordingUserInfo* f = openNew();
        // The counter gives every round its own name, since a repeated one would be refused as
        // taken.
        fillRequired(f, QString("User %1").arg(++n));
        f->cboMeasurement->setCurrentIndex(c.measurement);
        f->txtHeight->setText(c.height);
        f->txtinches->setText(c.inches);
        f->cmdSave->click();
        processEvents();
        // A created user becomes the current one, so CurrentUserId leads to the row just written.
        EXPECT_EQ(value("SELECT height FROM User_Info WHERE User_ID = ?", {CurrentUserId.toLongLong()}).toDouble(),
                  c.stored);
    }

    // Loading reverses the sum: 71 is 5 times 12 with 11 left over.
    const qint64 imperial = AddUser("Imperial", {{"personal_measurements", "lbs"}, {"height", 71}});
    RecordingUserInfo* f = openExisting(imperial);
    EXPECT_EQ(f->txtHeight->text(), "5");
    EXPECT_EQ(f->txtinches->text(), "11");
    EXPECT_FALSE(f->txtinches->isHidden());
    // Nothing was edited, so this closes without a question and no answer is queued.
    f->close();
    processEvents();

    const qint64 metric = AddUser("Metric", {{"personal_measurements", "kg"}, {"height", 180}});
    f = openExisting(metric);
    EXPECT_EQ(f->txtHeight->text(), "180");
    EXPECT_TRUE(f->txtinches->isHidden());
    EXPECT_EQ(f->lblHeightUnit->text(), "cm");
    EXPECT_EQ(f->lblWeightUnit->text(), "kg");
    f->close();
    processEvents();

    // A stored height of 0 means none was given, and both boxes stay blank instead of showing 0.
    const qint64 none = AddUser("None", {{"personal_measurements", "lbs"}, {"height", 0}});
    f = openExisting(none);
    EXPECT_EQ(f->txtHeight->text(), "");
    EXPECT_EQ(f->txtinches->text(), "");
}

// On a comma-decimal desktop the weight and height typed with a comma are
// stored whole; a box that holds no number is refused by name and no user is
// written.
TEST_F(UserInfoTest, NumbersTypedWithACommaAreStoredWhole)
{
    // The first pass only runs this test again under the German locale and returns; the body below
    // is executed in that second run.
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    RecordingUserInfo* f = openNew();
    fillRequired(f, "Ann");
    // With the metric system the height is a single figure, so the comma is tested without the
    // inches box playing a part.
    f->cboMeasurement->setCurrentIndex(1);
    test::TypeInto(f->txtWeight, "80,5");
    // Covers a unit after the number, a value above the limit of 1000000, exponent notation, a
    // second comma and a fraction where a whole year is needed. The message must name the box at
    // fault.
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;
    } refused[] = {
        {f->txtHeight, "12kg", "Please enter a number for Height."},
        {f->txtHeight, "2000000", "Height cannot be above 1000000."},
        {f->txtHeight, "1e3", "Please enter a number for Height."},
        {f->txtInt[0], "1,5,0", "Please enter a number for Burn rate of effort level 1."},
        {f->txtAge, "1980,5", "Please enter a whole number for Year of Birth."},
    };
    for (const auto& c : refused) {
        // Restoring the earlier text keeps one bad box per round; otherwise the previous fault
        // could be reported again in place of the new one.
        const QString before = c.box->text();
        test::PasteInto(c.box, c.text);
        responder().answerNext(vbOK);
        f->cmdSave->click();
        EXPECT_EQ(responder().lastMessage(), c.message);
        EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 0) << c.text;
        c.box->setText(before);
    }
    // A line break picked up by copying must not spoil the number: "180,5" is stored as 180.5,
    // neither cut to 180 nor read as 1805.
    test::PasteInto(f->txtHeight, "180,5\n");
    f->cmdSave->click();
    processEvents();
    EXPECT_EQ(value("SELECT currentweight FROM User_Info").toDouble(), 80.5);
    EXPECT_EQ(value("SELECT height FROM User_Info").toDouble(), 180.5);
}

// Only the unit labels and the inches boxes follow the choice. The typed 180 stays 180, now
// meaning kilograms, and the 5 feet become 5 centimetres unless the user retypes them.
TEST_F(UserInfoTest, SwitchingTheMeasurementSystemConvertsNothing)
{
    RecordingUserInfo* f = openNew();
    f->txtWeight->setText("180");
    f->txtHeight->setText("5");
    f->cboMeasurement->setCurrentIndex(1);
    EXPECT_EQ(f->txtWeight->text(), "180");
    EXPECT_EQ(f->txtHeight->text(), "5");
    EXPECT_TRUE(f->txtinches->isHidden());
    EXPECT_TRUE(f->lblInches->isHidden());
    EXPECT_EQ(f->lblWeightUnit->text(), "kg");
    leaveUnsaved(f, cancelNewUser());
}

TEST_F(UserInfoTest, EditingAUserKeepsTheTrainingSettingsAndStartDate)
{
    // The training values are chosen to differ from those a new user gets: UseIntensity 1 instead
    // of 0, AutoGoals 0 instead of 1, minweight 2.5 instead of 5, rest 90 instead of 0. Resetting
    // any of them on save would be noticed.
    const qint64 id = AddUser("Sam", {{"sex", "M"},
                                      {"age", 1970},
                                      {"currentweight", 200},
                                      {"personal_measurements", "lbs"},
                                      {"WorkoutIn", "lbs"},
                                      {"height", 70},
                                      {"FitnessLevel", "Very Good"},
                                      {"Region", "Europe"},
                                      {"language", "English"},
                                      {"category", "Strength Training"},
                                      {"StartDate", "2020-03-01"},
                                      {"UseIntensity", 1},
                                      {"AutoGoals", 0},
                                      {"minweight", 2.5},
                                      {"rest", 90},
                                      {"Password", HashPassword("secret")},
                                      {"Phone", "555"}});
    Exec(UserDb(), "INSERT INTO user_hrm (User_ID, RESTING_HR, MAXIMUM_HR) VALUES (?, 60, 190)", {id});
    Exec(UserDb(), "INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, 1, 1.5, 'Easy')", {id});
    Exec(UserDb(), "INSERT INTO user_assessments (User_ID, WORDER, Question, Answer) VALUES (?, 1, 'Do you run?', 'Yes')",
         {id});

    RecordingUserInfo* f = openExisting(id);
    // Filling the boxes from the row must not count as editing, so Save has to be off once loading
    // is done.
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "nothing changed yet";
    EXPECT_EQ(f->txtName->text(), "Sam");
    EXPECT_EQ(f->txtAge->text(), "1970");
    EXPECT_EQ(f->txtWeight->text(), "200");
    EXPECT_EQ(f->cboRegion->currentText(), "Europe");
    EXPECT_EQ(f->cboCondition->currentText(), "Very Good");
    // The row holds "Very Good" only as FitnessLevel, yet both lists show it.
    EXPECT_EQ(f->cboActivity->currentText(), "Very Good");
    EXPECT_EQ(f->txtPhone->text(), "555");

    f->txtName->setText("Samuel");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_TRUE(responder().messages().isEmpty()) << responder().lastMessage().toStdString();
    // After a save the window stays open and Save goes off again, so a close straight afterwards
    // has nothing to ask about.
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->isVisible()) << "an existing user's window stays open";
    EXPECT_EQ(CurrentUserId, QString::number(id));
    EXPECT_EQ(CurrentUserName, "Samuel");
    // What is kept for the later password check is the stored hash, not the password itself.
    EXPECT_TRUE(IsPasswordHash(PasswordToCheck));

    QSqlQuery q = Exec(UserDb(), "SELECT * FROM User_Info WHERE User_ID = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("Name").toString(), "Samuel");
    EXPECT_EQ(q.value("UseIntensity").toInt(), 1);
    EXPECT_EQ(q.value("AutoGoals").toInt(), 0);
    EXPECT_EQ(q.value("minweight").toDouble(), 2.5);
    EXPECT_EQ(q.value("StartDate").toString(), "2020-03-01");
    EXPECT_EQ(q.value("rest").toDouble(), 90);
    // The hash in the row must still match the old password after a save that never mentioned it.
    EXPECT_TRUE(VerifyPassword("secret", q.value("Password").toString()));
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 1);
}

// A user's figures of three decimals saved with only the phone changed keep
// them on every desktop: a German desktop shows "180,125" cm and stores it as
// it was, never 180125.
TEST_F(UserInfoTest, FiguresSavedUnchangedKeepEveryDecimal)
{
    // The outer run repeats this test once for each listed locale and does nothing else; the
    // checks below run in those repeats.
    if (!test::InLocaleChild()) {
        for (const char* locale : test::TypedNumberLocales) EXPECT_TRUE(test::RunTestInLocale(locale)) << locale;
        return;
    }
    // The fractions are all .125, an eighth, which a double holds exactly. The equality checks
    // below can therefore be strict, and any difference comes from the trip through the text
    // boxes.
    const qint64 id = AddUser("Sam", {{"sex", "M"}, {"age", 1970}, {"currentweight", 82.125}, {"personal_measurements", "kg"},
                                      {"height", 180.125}, {"FitnessLevel", "Good"}});
    Exec(UserDb(), "INSERT INTO user_hrm (User_ID, RESTING_HR, MAXIMUM_HR) VALUES (?, 60, 190)", {id});
    Exec(UserDb(), "INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, 1, 1.125, 'Easy')", {id});
    RecordingUserInfo* f = openExisting(id);
    // The expected text is built with the separator of the running locale, so the same line holds
    // for a comma and for a point.
    EXPECT_EQ(f->txtHeight->text(), "180" + QLocale::system().decimalPoint() + "125");
    // Editing an unrelated field is what enables Save; the save then reads every number back from
    // its box, where a misread separator would do harm.
    f->txtPhone->setText("555");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_TRUE(responder().messages().isEmpty()) << responder().lastMessage().toStdString();
    EXPECT_EQ(value("SELECT height FROM User_Info WHERE User_ID = ?", {id}).toDouble(), 180.125);
    EXPECT_EQ(value("SELECT currentweight FROM User_Info WHERE User_ID = ?", {id}).toDouble(), 82.125);
    EXPECT_EQ(value("SELECT Value FROM user_intensity WHERE User_ID = ? AND intensity = 1", {id}).toDouble(), 1.125);
}

TEST_F(UserInfoTest, EveryStoredFieldMarksAChange)
{
    const qint64 id = AddUser("Sam", {{"sex", "M"}, {"age", 1970}, {"currentweight", 200}, {"personal_measurements", "lbs"},
                                      {"category", "Strength Training"}});
    // Added before the window opens so that the category list has a second entry to change to.
    Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES ('Powerlifting')");
    RecordingUserInfo* f = openExisting(id);
    // Each edit is kept as a function and runs later, one at a time, so its effect on Save can be
    // seen alone.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"gender", [&] { f->cboGender->setCurrentIndex(1); }},
        {"measurement", [&] { f->cboMeasurement->setCurrentIndex(1); }},
        {"inches", [&] { f->txtinches->setText("3"); }},
        {"category", [&] { SelectListItem(f->cboCategory, "Powerlifting"); }},
        {"address", [&] { f->txtAddress->setPlainText("1 Main St"); }},
        {"doctor", [&] { f->txtDoctor->setText("Dr Who"); }},
        {"region", [&] { f->cboRegion->setCurrentIndex(3); }},
        {"show box", [&] { f->chkPref[0]->click(); }},
        {"burn rate", [&] { f->txtInt[2]->setText("0.05"); }},
        {"burn rate description", [&] { f->txtIntensity[4]->setText("Brisk walk"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Switching Save off first ties the result to this one edit; otherwise it would stay on
        // from the round before.
        f->cmdSave->setEnabled(false);
        change();
        EXPECT_TRUE(f->cmdSave->isEnabled());
    }
    f->cmdSave->setEnabled(false);
    f->cboEnergy->setCurrentIndex(1);   // never stored
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

// Picking a category has two separate effects: the program-wide variable changes at the pick, the
// user's row only at a save.
TEST_F(UserInfoTest, AWorkoutTypePickedIsInUseAtOnceButStoredOnlyBySave)
{
    Exec(ProgramDb(), "INSERT INTO workout_categories (category) VALUES ('Circuit')");
    const qint64 id = AddUser("Sam", {{"category", "Strength Training"}});
    RecordingUserInfo* f = openExisting(id);
    ASSERT_EQ(f->cboCategory->currentText(), "Strength Training");
    // The entry is found regardless of case, and the variable takes the spelling of the list,
    // "Circuit".
    SelectListItem(f->cboCategory, "circuit");
    EXPECT_EQ(WorkoutCategory, "Circuit");
    responder().answerNext(vbYes);   // leave without saving
    f->close();
    processEvents();
    EXPECT_EQ(responder().lastMessage(), "Your changes haven't been saved, Exit this Window?");
    // Leaving without saving does not turn the variable back, so until something sets it again it
    // differs from the user's row.
    EXPECT_EQ(WorkoutCategory, "Circuit");
    EXPECT_EQ(value("SELECT category FROM User_Info WHERE User_ID = ?", {id}).toString(), "Strength Training");
}

TEST_F(UserInfoTest, PickingALanguageWritesTheSettingsAtOnce)
{
    RecordingUserInfo* f = openNew();
    // With the window merely open, the ini file names English but has no index yet, as English
    // does not match a column name.
    EXPECT_EQ(ReadIni("Program", "Language"), "English");
    EXPECT_EQ(LanguageColumn, 0) << "the English column is named otherwise";
    EXPECT_EQ(ReadIni("Program", "LanguageIndex"), "");

    SelectListItem(f->cboLanguage, "German");
    EXPECT_EQ(LanguageName, "German");
    EXPECT_EQ(ReadIni("Program", "Language"), "German");
    // Name and column position must move together, both in memory and in the ini file: German is
    // column 7.
    EXPECT_EQ(LanguageColumn, 7);
    EXPECT_EQ(ReadIni("Program", "LanguageIndex"), "7");

    // A language that is no column: the index stays as it was written.
    f->cboLanguage->addItem("Klingon");
    // An unknown language sets the column in memory to 0 and writes its name, but the index in the
    // file keeps the 7 from German. The two can thus disagree afterwards.
    SelectListItem(f->cboLanguage, "Klingon");
    EXPECT_EQ(LanguageColumn, 0);
    EXPECT_EQ(ReadIni("Program", "Language"), "Klingon");
    EXPECT_EQ(ReadIni("Program", "LanguageIndex"), "7");
    leaveUnsaved(f, cancelNewUser());
}

TEST_F(UserInfoTest, OpeningAUserSelectsTheirLanguage)
{
    // Opening a stored user switches the program language just as a pick in the list does: French
    // is column 6.
    const qint64 id = AddUser("Jean", {{"language", "French"}});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(f->cboLanguage->currentText(), "French");
    EXPECT_EQ(LanguageName, "French");
    EXPECT_EQ(LanguageColumn, 6);
    // The language was selected by loading, not by the person, so it must not be taken for an
    // unsaved change.
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

// Walks one after another through the ways to close: new user refused, confirmed with and without
// other users, stored user without and with changes.
TEST_F(UserInfoTest, ClosingAskAsTheModeRequires)
{
    // A new user not saved: "Cancel New User?"; No keeps the window.
    QPointer<RecordingUserInfo> f = openNew();
    responder().answerNext(vbNo);
    f->close();
    processEvents();
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(responder().messages().back().prompt, "Cancel New User?");
    EXPECT_EQ(responder().messages().back().title, "Action");
    EXPECT_EQ(responder().messages().back().style, vbYesNo | vbQuestion);

    // Yes with no user at all ends the program.
    responder().answerNext(vbYes);
    // User_Info is empty here, so there is nobody to go on with and the confirmed cancel also ends
    // the program.
    f->close();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(DialogCancelled);
    EXPECT_TRUE(ProgramEnding());
    // The flag outlives the window. Left set, it would make the later check that the program is
    // not ending fail.
    ResetProgramEnding();

    // Yes while another user exists closes only the window.
    AddUser("Kim");
    // With Kim stored there is a user to fall back on, so the same answer now closes just the
    // window.
    f = openNew();
    responder().answerNext(vbYes);
    f->close();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(DialogCancelled);
    EXPECT_FALSE(ProgramEnding());

    // An existing user without changes closes without a question.
    responder().clearMessages();
    const qint64 id = AddUser("Lee");
    f = openExisting(id);
    f->close();
    processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(responder().messages().isEmpty());

    // With changes: the question; No keeps the window.
    f = openExisting(id);
    // One edited field is enough to bring up the question, which differs from the one for a new
    // user.
    f->txtPhone->setText("123");
    responder().answerNext(vbNo);
    f->close();
    processEvents();
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(responder().lastMessage(), "Your changes haven't been saved, Exit this Window?");
    leaveUnsaved(f, unsavedChanges());
}

// All parts of a save form one unit: when one fails, the user row, burn rates and answers must be
// gone again and the window must stay usable.
TEST_F(UserInfoTest, AFailedSaveLeavesNothingBehind)
{
    Exec(UserDb(), "DROP TABLE user_hrm");   // the last step of the save fails
    QPointer<RecordingUserInfo> f = openNew();
    fillRequired(f, "Ann");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    processEvents();
    ASSERT_FALSE(f.isNull());
    // The whole list is compared, so there must be one message and no second one from another
    // step.
    EXPECT_EQ(responder().messageTexts(),
              QStringList{"The user settings could not be saved: the database could not carry out the request."});
    EXPECT_EQ(responder().messages().back().style, vbCritical);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM user_intensity"), 0);
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM user_assessments"), 0);
    // The current user may be set only once everything is stored, and the dialog still counts as
    // cancelled after a failure.
    EXPECT_TRUE(CurrentUserId.isEmpty());
    EXPECT_TRUE(DialogCancelled);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    leaveUnsaved(f, cancelNewUser());
}

} // namespace

namespace {

// Plays the caller's part: it sets NewUser, shows the window modally and afterwards learns the
// outcome from DialogCancelled and the current-user variables.
TEST_F(UserInfoTest, ShownModalAsTheMainWindowDoesForAddUser)
{
    AddUser("Kim");
    CurrentUserId.clear();
    CurrentUserName.clear();
    NewUser = true;
    // Starting from false makes the cancelled run below meaningful, because true can then only
    // have been set by the window.
    DialogCancelled = false;
    // ShowModal does not return until the window is closed, so the steps to take inside it are
    // registered beforehand.
    responder().onModal("frmUserInfo", [](QDialog* d) {
        // The cast relies on the handler being registered under this window's name.
        auto* f = static_cast<frmUserInfo*>(d);
        f->txtName->setText("Lee");
        f->txtAge->setText("1990");
        f->txtWeight->setText("60");
        f->cmdSave->click();
    });
    DefaultInstance<frmUserInfo>()->ShowModal();
    processEvents();
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmUserInfo"}));
    EXPECT_FALSE(DialogCancelled);
    EXPECT_EQ(CurrentUserName, "Lee");
    // The id is compared as text because CurrentUserId is a string.
    EXPECT_EQ(CurrentUserId, value("SELECT User_ID FROM User_Info WHERE Name = 'Lee'").toString());
    EXPECT_TRUE(NewUser) << "the window never changes NewUser";
    EXPECT_FALSE(IsLoaded<frmUserInfo>());

    // Cancelled: the answer Yes to "Cancel New User?" leaves DialogCancelled true.
    CurrentUserId.clear();
    CurrentUserName.clear();
    DialogCancelled = false;
    responder().closeModal("frmUserInfo");
    // Queued before ShowModal, as the question comes up while that call is still running.
    responder().answerNext(vbYes);
    DefaultInstance<frmUserInfo>()->ShowModal();
    processEvents();
    EXPECT_EQ(responder().lastMessage(), "Cancel New User?");
    EXPECT_TRUE(DialogCancelled);
    // Kim and Lee are both stored, so cancelling does not end the program, and the count below
    // shows that no third row was written.
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM User_Info"), 2);
}

// The window opens with the focus in the Name box, where a person types first.
TEST_F(UserInfoTest, OpensWithTheFocusInTheName)
{
    // Alice is the only user in this test, so the final query needs no condition to find her row.
    QPointer<RecordingUserInfo> f =
        openExisting(AddUser("Alice", {{"sex", "F"}, {"age", 1990}, {"currentweight", 60}, {"personal_measurements", "kg"},
                                       {"height", 165}, {"FitnessLevel", "Good"}}));
    // Qt reports a focus widget only for the active window, so the window is activated and the
    // events processed before asking.
    QApplication::setActiveWindow(f);
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);
    // Enter in a box saves, as it did while Save held the focus.
    f->txtName->selectAll();
    // The old name is selected, so typing replaces it. The keys are sent to the window rather than
    // to the box, so they also depend on the focus being right.
    qv::test::TypeKeys(f, "Alicia");
    qv::test::PressKey(f->txtName, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(Scalar(UserDb(), "SELECT Name FROM User_Info").toString(), "Alicia");
}

} // namespace
