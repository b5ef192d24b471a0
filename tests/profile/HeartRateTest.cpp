/*
 * Checks the heart rate fields of the settings window: the default zones, the two calculators, the
 * captions and the user_hrm row that Save writes. cmdCalculate works out the maximum from age and
 * gender; Command1 turns resting rate, maximum and activity level into zones and a target range.
 * The expected figures take 2026 as the current year, so 1980 gives age 46. A changed year of
 * birth rewrites the maximum with 220 minus the age, so a test that wants its own maximum must set
 * it after the year.
 */
#include "ProfileFixture.h"

#include <QLabel>
#include <QSqlRecord>

using namespace qv;
using qv::test::ProfileTest;
using qv::test::RecordingUserInfo;

namespace {

class HeartRateTest : public ProfileTest {
protected:
    // txtZ1 holds ten boxes in pairs: index 2k is the lower and 2k + 1 the upper limit of zone k +
    // 1.
    static QStringList zones(frmUserInfo* f)
    {
        QStringList out;
        for (QLineEdit* box : f->txtZ1) out << box->text();
        return out;
    }
    static QStringList captions(frmUserInfo* f)
    {
        QStringList out;
        for (QLabel* l : f->lblZone) out << l->text();
        return out;
    }
};

TEST_F(HeartRateTest, ANewUserStartsWithTheDefaultZones)
{
    RecordingUserInfo* f = openNew();
    EXPECT_EQ(zones(f), QStringList({"115", "140", "141", "160", "161", "170", "171", "180", "181", "190"}));
    EXPECT_EQ(f->txtRHR->text(), "");
    EXPECT_EQ(f->txtTrainingHR[0]->text(), "");
    EXPECT_EQ(f->cboActivity->currentIndex(), -1);
    EXPECT_EQ(f->cboHRM->count(), 0);

    fillRequired(f, "Ann");
    // The year that fillRequired sets fills in a maximum of 174, so the box is cleared here to see
    // an empty one read back as 0.
    f->txtMHR->clear();
    f->cmdSave->click();
    const qint64 id = CurrentUserId.toLongLong();
    QSqlQuery q = Exec(UserDb(), "SELECT * FROM user_hrm WHERE User_ID = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("hr_model").toString(), "Other");
    for (const char* c : {"RESTING_HR", "MAXIMUM_HR", "trainingLower", "trainingUpper"})
        EXPECT_EQ(q.value(c).toDouble(), 0) << c;
    EXPECT_EQ(q.value("Z1Lower").toDouble(), 115);
    EXPECT_EQ(q.value("Z5Upper").toDouble(), 190);
}

TEST_F(HeartRateTest, TheZoneColumnsStandAtTheirPositionsAndReadBackByName)
{
    const QStringList names = {"Z1Lower", "Z1Upper", "Z2Lower", "Z2Upper", "Z3Lower",
                               "Z3Upper", "Z4Lower", "Z4Upper", "Z5Lower", "Z5Upper"};
    const QSqlRecord record = UserDb().record("user_hrm");
    // The ten zone columns stand at positions 5 to 14, counted from 0, in the order of the boxes.
    // A column put in before them would shift them and fail here.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(record.fieldName(5 + i), names[i]);

    const qint64 id = AddUser("Zed", {{"age", 1980}, {"sex", "M"}, {"currentweight", 150}});
    RecordingUserInfo* f = openExisting(id);
    for (int i = 0; i < 10; ++i) f->txtZ1[i]->setText(QString::number(100 + i));
    // Spaces are dropped and the comma is read as a decimal sign, so the text becomes 72.
    f->txtRHR->setText(" 72,0 ");
    f->txtMHR->setText("185");
    f->cmdSave->click();
    EXPECT_EQ(f->txtRHR->text(), "72") << "the box shows the number stored";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(value(QString("SELECT %1 FROM user_hrm WHERE User_ID = ?").arg(names[i]), {id}).toDouble(), 100 + i);
    EXPECT_EQ(value("SELECT RESTING_HR FROM user_hrm WHERE User_ID = ?", {id}).toDouble(), 72);
    f->close();
    processEvents();

    f = openExisting(id);
    EXPECT_EQ(zones(f), QStringList({"100", "101", "102", "103", "104", "105", "106", "107", "108", "109"}));
    EXPECT_EQ(f->txtMHR->text(), "185");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(count(UserDb(), "SELECT COUNT(*) FROM user_hrm WHERE User_ID = ?", {id}), 1);
}

TEST_F(HeartRateTest, TheCalculatorGivesTheReserveZonesAndTargetRange)
{
    const qint64 id = AddUser("Zed", {{"age", 1980}, {"sex", "M"}, {"currentweight", 150}, {"FitnessLevel", "Good"}});
    RecordingUserInfo* f = openExisting(id);
    ASSERT_EQ(f->cboActivity->currentText(), "Good");
    f->txtRHR->setText("60");
    f->txtMHR->setText("190");
    f->Command1->click();
    EXPECT_TRUE(responder().messages().isEmpty());
    // The reserve is 190 - 60 = 130, and a limit is 60 plus its share of that, rounded: 60 + 0.52
    // x 130 = 127.6 gives 128, and 60 + 0.88 x 130 = 174.4 gives 174. The upper limit of a zone is
    // also the lower limit of the next.
    EXPECT_EQ(zones(f), QStringList({"112", "128", "128", "143", "143", "159", "159", "174", "174", "190"}));
    EXPECT_EQ(captions(f), QStringList({"(40-52%)", "(52-64%)", "(64-76%)", "(76-88%)", "(88-100%)"}));
    // "Good" trains at 60 to 70% of the reserve: 60 + 78 = 138 and 60 + 91 = 151.
    EXPECT_EQ(f->txtTrainingHR[0]->text(), "138");
    EXPECT_EQ(f->txtTrainingHR[1]->text(), "151");
    EXPECT_EQ(f->lblTrainingHR[0]->text(), "Lower - 60%");
    EXPECT_EQ(f->lblTrainingHR[1]->text(), "Upper - 70%");
    EXPECT_TRUE(f->cmdSave->isEnabled());

    f->cboActivity->setCurrentIndex(1);   // "Fair": 60 + 0.65 x 130 = 144.5, a half to the even 144
    f->Command1->click();
    EXPECT_EQ(f->txtTrainingHR[1]->text(), "144");
    f->cmdSave->click();
    EXPECT_EQ(value("SELECT trainingUpper FROM user_hrm WHERE User_ID = ?", {id}).toDouble(), 144);
    // The lower figure for "Fair" is 50%: 60 + 65 = 125.
    EXPECT_EQ(value("SELECT trainingLower FROM user_hrm WHERE User_ID = ?", {id}).toDouble(), 125);
}

TEST_F(HeartRateTest, TheMaximumFollowsTheYearOfBirth)
{
    RecordingUserInfo* f = openNew();
    f->txtAge->setText("198");
    EXPECT_EQ(f->txtMHR->text(), "0") << "an incomplete year gives an age far above 220";
    f->txtAge->setText("1980");
    EXPECT_EQ(f->txtMHR->text(), "174");

    SelectListItem(f->cboCondition, "Fair");
    EXPECT_EQ(f->cboActivity->currentText(), "Fair");
    f->txtRHR->setText("60");
    f->cmdCalculate->click();
    EXPECT_EQ(f->txtMHR->text(), "177");   // 214 - 0.8 x 46
    f->cboGender->setCurrentIndex(1);
    // The gender chooses the formula: this one gives 209 - 32.2 = 176.8, the one before gave 214 -
    // 36.8 = 177.2, and both round to 177.
    f->cmdCalculate->click();
    EXPECT_EQ(f->txtMHR->text(), "177");   // 209 - 0.7 x 46
    EXPECT_TRUE(responder().messages().isEmpty());
    leaveUnsaved(f, cancelNewUser());
}

TEST_F(HeartRateTest, TheCalculatorsSayWhatIsMissing)
{
    RecordingUserInfo* f = openNew();
    const QString A = "Please select an activity level before calculating HRM levels.";
    const QString B = "Please enter your year of birth.";
    const QString C = "In order to set up Heart Rate Zones, your resting heart rate must be supplied.";
    const QString D = "Please enter or calculate your maximum Heart Rate before calculating Zones.";

    struct Case {
        int activity;
        const char* year;
        const char* rest;
        const char* maximum;   // nullptr: left as the year made it
        QPushButton* frmUserInfo::*button;
        QString message;
        int icon;
    };
    // A row breaks one condition while the others are met, so the message shows which check
    // refused. An age of 4 or 91 counts as no usable year, and a resting rate of 0.4 as no rate;
    // activity -1 means nothing is selected.
    const Case cases[] = {
        {-1, "1980", "60", nullptr, &frmUserInfo::cmdCalculate, A, vbInformation},
        {-1, "1980", "60", "190", &frmUserInfo::Command1, A, vbInformation},
        {2, "2022", "60", nullptr, &frmUserInfo::cmdCalculate, B, vbInformation},   // age 4
        {2, "1935", "60", nullptr, &frmUserInfo::cmdCalculate, B, vbInformation},   // age 91
        {2, "1980", "", nullptr, &frmUserInfo::cmdCalculate, C, vbExclamation},
        {2, "1980", "0.4", nullptr, &frmUserInfo::cmdCalculate, C, vbExclamation},
        {2, "1980", "60", "abc", &frmUserInfo::Command1, D, vbInformation},
        {2, "1980", "60", "0", &frmUserInfo::Command1, D, vbInformation},
        {2, "1980", "", "190", &frmUserInfo::Command1, C, vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.year + " [" + c.rest + "]");
        responder().clearMessages();
        f->cboActivity->setCurrentIndex(c.activity);
        f->txtAge->setText(c.year);
        f->txtRHR->setText(c.rest);
        // Comes after the year, whose change rewrites the maximum and would undo this value.
        if (c.maximum) f->txtMHR->setText(c.maximum);
        const QString before = f->txtMHR->text();
        // The answer must be waiting before the click, because the message is answered while the
        // click is still running.
        responder().answerNext(vbOK);
        (f->*c.button)->click();
        ASSERT_EQ(responder().messages().size(), 1);
        EXPECT_EQ(responder().lastMessage(), c.message);
        EXPECT_EQ(responder().messages().back().style, c.icon);
        EXPECT_EQ(f->txtMHR->text(), before);
    }

    // Ages 5 and 90 are accepted.
    for (const char* year : {"2021", "1936"}) {
        // The activity of the last case, index 2, is still selected, so the calculation can go
        // through. 2026 - 2021 = 5 and 2026 - 1936 = 90 are the limits themselves.
        responder().clearMessages();
        f->txtAge->setText(year);
        f->txtRHR->setText("60");
        f->cmdCalculate->click();
        EXPECT_TRUE(responder().messages().isEmpty()) << year;
    }
    leaveUnsaved(f, cancelNewUser());
}

TEST_F(HeartRateTest, BoxesKeepTheirRangeAndCaptionsTheirOtherFigure)
{
    RecordingUserInfo* f = openNew();
    f->txtMHR->setText("300");
    EXPECT_EQ(f->txtMHR->text(), "250");
    f->txtRHR->setText("-5");
    EXPECT_EQ(f->txtRHR->text(), "0");
    f->txtMHR->setText("abc");
    EXPECT_EQ(f->txtMHR->text(), "abc");

    f->txtRHR->setText("60");
    f->txtMHR->setText("190");
    f->txtZ1[0]->setText("50");   // below the resting rate
    // The share is (50 - 60) / 130, which is below 0 and shown as 0; the upper figure 52 stays as
    // it was.
    EXPECT_EQ(f->lblZone[0]->text(), "(0-52%)");
    f->txtZ1[1]->setText("320");   // above the maximum: no upper limit
    // (320 - 60) / 130 = 2, hence 200%.
    EXPECT_EQ(f->lblZone[0]->text(), "(0-200%)");
    f->txtZ1[1]->setText("");
    EXPECT_EQ(f->lblZone[0]->text(), "(0-200%)") << "an empty box leaves its caption";

    // The reserve is now 0, so there is nothing to divide by: the captions stay as they are, and
    // the calculator gives 60 for the ten limits, as 60 + share x 0 = 60.
    f->txtMHR->setText("60");   // maximum equal to resting
    f->txtZ1[2]->setText("100");
    EXPECT_EQ(f->lblZone[1]->text(), "(52-64%)");
    SelectListItem(f->cboCondition, "Good");
    f->Command1->click();
    EXPECT_EQ(zones(f), QStringList(10, "60"));
    EXPECT_EQ(f->lblZone[1]->text(), "(52-64%)");
    EXPECT_EQ(f->lblTrainingHR[0]->text(), "Lower - 60%");
    leaveUnsaved(f, cancelNewUser());
}

TEST_F(HeartRateTest, AUserWithoutStoredRowGetsTheMaximumFromTheYear)
{
    const qint64 id = AddUser("Zed", {{"age", 1980}, {"sex", "M"}, {"currentweight", 150}});
    RecordingUserInfo* f = openExisting(id);
    EXPECT_EQ(f->txtMHR->text(), "174");
    // The default zones of a new user are not filled in for a stored one; the boxes stay blank,
    // and a blank limit reads back as 0 after Save.
    EXPECT_EQ(f->txtZ1[0]->text(), "");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // Save is off after loading, and this edit of an unrelated box turns it on. The save then also
    // writes the maximum that was worked out from the year.
    f->txtPhone->setText("1");
    f->cmdSave->click();
    EXPECT_EQ(value("SELECT MAXIMUM_HR FROM user_hrm WHERE User_ID = ?", {id}).toDouble(), 174);
    EXPECT_EQ(value("SELECT Z3Lower FROM user_hrm WHERE User_ID = ?", {id}).toDouble(), 0);
    EXPECT_EQ(value("SELECT hr_model FROM user_hrm WHERE User_ID = ?", {id}).toString(), "Other");
}

} // namespace
