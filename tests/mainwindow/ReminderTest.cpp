/*
 * Drives the medication reminder one tick at a time against a fixed clock, so no test waits for
 * real minutes. A test stores rows in daily_meds, sets the clock, calls RemindMedicationsTick()
 * and then reads the pop-up's text and the recorded sounds. What a tick shows depends on state
 * that lasts between ticks: the minute last looked at, the user it was for and the minutes that
 * already rang. ResetMedicationReminder() and ResetRunTimeState() restart that state with
 * different results, so the order of user, clock, reset and tick matters.
 */
#include "core/Database.h"
#include "core/globals.h"
#include "mainwindow/Reminder.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "support/Fixture.h"
#include "support/PlatformTest.h"
#include "support/ScaledFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimeZone>
#include <QTimer>
#include <QMouseEvent>

using namespace qv;
using qv::test::QvTest;
using qv::test::ScaledDesktopFont;

namespace {

// Tests that tick without calling at() rely on the base fixture's clock standing at 09:30 on
// 2026-01-15, the date addLine() stores by default.
class ReminderTest : public QvTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the user is added to the database it prepares. The
        // reminder's count restarts last, when user 7 is already current.
        QvTest::SetUp();
        SetCurrentUser(AddUser("Kim", {{"User_ID", 7}}));
        ResetMedicationReminder();
    }
    void TearDown() override
    {
        // A pop-up left open by a failed or finished test is closed here, and its pending events
        // run before the base fixture is torn down.
        if (auto* popup = ReminderPopup()) popup->close();
        processEvents();
        QvTest::TearDown();
    }

    // Stores one line that is not done, with the time as raw text in whatever form the test gives.
    // The amount is a QVariant so that a test can also store a null. WORDER is 1 in every row, so
    // it cannot decide the order in which lines are shown.
    void addLine(const QString& time, const QString& med, const QVariant& amount, const QString& measure,
                 const QVariant& user = 7, const QString& date = "2026-01-15")
    {
        Exec(UserDb(),
             "INSERT INTO daily_meds (user_id, \"Date\", MedList, Done, \"time\", med, amount, amount2, Measure, WORDER) "
             "VALUES (?, ?, '', 0, ?, ?, ?, 0, ?, 1)",
             {user, date, time, med, amount, measure});
    }
    // The clock stands 12 seconds into the minute, so a line comes due only if the comparison
    // ignores the seconds.
    static void at(int hour, int minute) { Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(hour, minute, 12))); }
    // Gives an empty string when there is no pop-up or it is hidden, so an expected text also
    // proves that the pop-up is on screen.
    static QString shownText()
    {
        auto* popup = ReminderPopup();
        return popup && popup->isVisible() ? popup->lblMessage->text() : QString();
    }
    // Sends a left click straight to the widget, whatever window lies over it. Both events are
    // delivered at once and no event loop runs between them, so a widget whose deletion is only
    // scheduled still exists for the release.
    static void click(QWidget* w)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // On release the left button is the cause but is no longer held, hence NoButton as the
        // button state.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
};

TEST_F(ReminderTest, LinesOfThePresentMinuteShowInOnePopupWithTheSound)
{
    addLine("09:30 AM", "Aspirin", 2, "tablet(s)");
    addLine("09:31 AM", "Later", 1, "mg");
    addLine("09:30 AM", "Aspirin", 1, "mg", 8);                 // another user
    addLine("09:30 AM", "Aspirin", 1, "mg", 7, "2026-01-14");   // another day
    addLine("09:30 AM", "Pulse", 72.5, "bpm");
    addLine("09:30 PM", "Evening", 1, "mg");

    RemindMedicationsTick();
    // Each line adds its name, "Amount of", the amount, the measure and a trailing space. 2 is
    // shown without decimals and 72.5 keeps its own.
    EXPECT_EQ(shownText(), "Reminder for : Aspirin Amount of 2 tablet(s) Pulse Amount of 72.5 bpm ");
    // Two lines are due, but the sound is played once for the pop-up, not once per line.
    EXPECT_EQ(sounds().playedNames(), QStringList({"reminder.mp3"}));
    EXPECT_EQ(ReminderPopup()->lblTitle->text(), "Quorvane Reminder");
    // The design's 170 x 130 pixels, of its 8 pt font, scale with the font.
    EXPECT_EQ(ReminderPopup()->size(), QSize(TwipsToPixelsX(170 * 15), TwipsToPixelsY(130 * 15)));
    EXPECT_FALSE(ReminderPopup()->cmdClose->pixmap().isNull());
    EXPECT_FALSE(ReminderPopup()->picCaption->pixmap().isNull());
    EXPECT_EQ(ReminderPopup()->lblMessage->textFormat(), Qt::PlainText) << "names are shown as typed";
    EXPECT_TRUE(responder().messages().isEmpty());
}

TEST_F(ReminderTest, ThePopupShowsItsTitleAndALongMessageWholeAtAnyFont)
{
    const double scales[] = {1.0, 1.25, 1.5};
    for (int i = 0; i < 3; ++i) {
        // Every round has a minute of its own, 09:30, 09:31 and 09:32, because a minute that was
        // looked at would show nothing the second time.
        const QString minute = QStringLiteral("09:3%1 AM").arg(i);
        addLine(minute, "Ibuprofen", 200, "mg");
        addLine(minute, "Vitamin D", 1, "tablet(s)");
        addLine(minute, "Omega-3 fish oil", 2, "capsule(s)");
        // The font must be in place before the tick creates the pop-up, and lasts until the end of
        // the round.
        ScaledDesktopFont larger(scales[i]);
        at(9, 30 + i);
        RemindMedicationsTick();
        frmReminderPopup* popup = ReminderPopup();
        ASSERT_NE(popup, nullptr);
        const QRect title = popup->lblTitle->geometry();
        EXPECT_GE(title.width(), popup->lblTitle->sizeHint().width()) << scales[i] << ": the title is not cut";
        EXPECT_FALSE(title.intersects(popup->cmdClose->geometry())) << scales[i] << ": the close button is beside it";
        EXPECT_FALSE(title.intersects(popup->picCaption->geometry())) << scales[i];
        EXPECT_TRUE(popup->rect().contains(title)) << scales[i];
        EXPECT_TRUE(popup->rect().contains(popup->cmdClose->geometry())) << scales[i];
        const QRect message = popup->lblMessage->geometry();
        // The height a wrapped text needs depends on the width the label got, so it is asked for
        // at that width.
        EXPECT_GE(message.height(), popup->lblMessage->heightForWidth(message.width())) << scales[i];
        EXPECT_TRUE(popup->rect().contains(message)) << scales[i] << ": the message is not cut by the pop-up's edge";
        // Without closing it, the next round would reuse this pop-up instead of building one under
        // the next font.
        popup->close();
        processEvents();
    }
}

TEST_F(ReminderTest, ResetClosesThePopupAndForgetsTheMinutesLookedAt)
{
    addLine("09:30 AM", "Aspirin", 1, "mg");
    RemindMedicationsTick();
    ASSERT_NE(ReminderPopup(), nullptr);
    RemindMedicationsTick();
    EXPECT_EQ(sounds().played().size(), 1) << "a minute is looked at once";

    // No ResetMedicationReminder() follows here, and the same minute rings again.
    // ALineRingsOnceForItsDay does call it after the reset, and there the minute stays silent.
    ResetRunTimeState();
    EXPECT_EQ(ReminderPopup(), nullptr);
    // The tick needs a current user, since without one it looks at nothing.
    SetCurrentUser(7);
    RemindMedicationsTick();
    EXPECT_EQ(sounds().played().size(), 2) << "after a reset the present minute is looked at afresh";
}

TEST_F(ReminderTest, StoredTimesAreReadAsHourAndMinute)
{
    // A stored text, the clock's hour and minute at the tick, and whether the line must ring then.
    // "12:15 AM" is due at 0:15 and "12:15 PM" at 12:15, while "13:30 PM" mixes both notations and
    // does not ring even at 13:30.
    struct Case { const char* stored; int hour; int minute; bool fires; };
    const Case cases[] = {
        {"09:30 AM", 9, 30, true},  {"9:30 AM", 9, 30, true},   {"9:30am", 9, 30, true},  {"09:30 a.m.", 9, 30, true},
        {"09:30", 9, 30, true},     {"9:30:00 AM", 9, 30, true}, {"21:30", 21, 30, true}, {"09:30 PM", 21, 30, true},
        {"12:15 AM", 0, 15, true},  {"12:15 PM", 12, 15, true},  {"00:15", 0, 15, true},
        {"09:30 PM", 9, 30, false}, {"21:30", 9, 30, false},     {"9:31 AM", 9, 30, false},
        {"13:30 PM", 13, 30, false}, {"", 9, 30, false},          {"half past nine", 9, 30, false},
    };
    int user = 100;
    for (const Case& c : cases) {
        // A minute rings once per user: each case is a user of its own.
        CurrentUserId = QString::number(++user);
        // Lines of earlier cases stay in the table, but they belong to other users and cannot ring
        // here.
        addLine(c.stored, "Med", 1, "mg", user);
        at(c.hour, c.minute);
        ResetMedicationReminder();
        // Clearing the record makes the count below belong to this case alone.
        sounds().clear();
        RemindMedicationsTick();
        EXPECT_EQ(sounds().played().size(), c.fires ? 1 : 0) << c.stored << " at " << c.hour << ":" << c.minute;
    }
}

TEST_F(ReminderTest, FiresUnderA24HourLocale)
{
    // The first run only starts this same test again under the German locale and takes over its
    // result. The steps below run in that second run, where a stored "AM" must still be
    // understood.
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    addLine("09:30 AM", "Aspirin", 2, "tablet(s)");
    RemindMedicationsTick();
    EXPECT_EQ(shownText(), "Reminder for : Aspirin Amount of 2 tablet(s) ");
    EXPECT_EQ(sounds().playedNames(), QStringList({"reminder.mp3"}));
}

// A reminder line rings once for its day: under Europe/Berlin the autumn
// change repeats 02:00-03:00, and a line of 02:30 rang in summer time does
// not ring again in winter time; nor does a minute that rang ring again
// after a quick restart, while the next minute's line still rings.
TEST_F(ReminderTest, ALineRingsOnceForItsDay)
{
    // As with the locale, the first run only repeats the test in a child whose time zone is set,
    // and the rest runs there.
    if (!qv::test::InTestChild()) {
        EXPECT_TRUE(qv::test::RunTestInChild({{QStringLiteral("TZ"), QStringLiteral("Europe/Berlin")}}));
        return;
    }
    // Built from UTC because the local time 02:30 occurs twice on this day. 00:30 UTC is 02:30 in
    // summer time (UTC+2), and 01:30 UTC is 02:30 again in winter time (UTC+1).
    const QDateTime summer230 = QDateTime(QDate(2027, 10, 31), QTime(0, 30, 12), QTimeZone::utc()).toLocalTime();
    ASSERT_EQ(summer230.time().hour(), 2) << "the child's clock is not Berlin's";
    addLine("02:30 AM", "Night", 1, "mg", 7, "2027-10-31");
    addLine("02:32 AM", "Later", 1, "mg", 7, "2027-10-31");
    Clock::setFixed(summer230);
    ResetMedicationReminder();
    RemindMedicationsTick();
    EXPECT_EQ(shownText(), "Reminder for : Night Amount of 1 mg ");
    // The timer ticks every minute on through the repeated hour.
    for (int minute = 1; minute <= 61; ++minute) {
        Clock::setFixed(summer230.addSecs(60 * minute));
        RemindMedicationsTick();
    }
    ASSERT_EQ(summer230.addSecs(3600).time().hour(), 2);   // 02:30 again, in winter time
    EXPECT_EQ(sounds().played().size(), 2) << "02:30 and 02:32 in summer time only";

    // A quick restart in the minute that rang: it rings no more; the next does.
    sounds().clear();
    // A day without a clock change, so what follows tests the restart alone.
    Clock::setFixed(QDateTime(QDate(2027, 11, 2), QTime(2, 30, 5)));
    addLine("02:30 AM", "Night", 1, "mg", 7, "2027-11-02");
    addLine("02:31 AM", "Next", 1, "mg", 7, "2027-11-02");
    ResetMedicationReminder();
    RemindMedicationsTick();
    ASSERT_EQ(sounds().played().size(), 1);
    ResetRunTimeState();   // the program ends; the next run starts afresh
    SetCurrentUser(7);
    Clock::setFixed(QDateTime(QDate(2027, 11, 2), QTime(2, 30, 40)));
    // Restarting the count at 02:30:40 must not make 02:30 due again, although the run-time state
    // was emptied just before.
    ResetMedicationReminder();
    RemindMedicationsTick();
    EXPECT_EQ(sounds().played().size(), 1) << "the restart rang 02:30 again";
    Clock::setFixed(QDateTime(QDate(2027, 11, 2), QTime(2, 31, 40)));
    RemindMedicationsTick();
    EXPECT_EQ(shownText(), "Reminder for : Next Amount of 1 mg ");
    EXPECT_EQ(sounds().played().size(), 2);
}

TEST_F(ReminderTest, WithoutAUserTheTickTouchesNoTable)
{
    CurrentUserId.clear();
    // Dropping the table turns any read of it into a visible failure, so an empty message list
    // shows that the tick stopped before its query.
    Exec(UserDb(), "DROP TABLE daily_meds");   // a query would now fail with a message
    RemindMedicationsTick();
    EXPECT_TRUE(responder().messages().isEmpty());
    EXPECT_TRUE(sounds().played().isEmpty());
    EXPECT_EQ(ReminderPopup(), nullptr);
}

TEST_F(ReminderTest, AMissedMinuteIsLookedAtByTheNextTickAndNoMinuteTwice)
{
    addLine("09:31 AM", "First", 1, "mg");
    addLine("09:32 AM", "Second", 2, "mg");
    addLine("09:33 AM", "Third", 3, "mg");
    RemindMedicationsTick();   // 09:30
    EXPECT_TRUE(sounds().played().isEmpty());

    at(9, 33);   // the tick of 09:31 and 09:32 never came
    // The last minute looked at is 09:30, so this tick covers 09:31, 09:32 and 09:33 together,
    // with one pop-up and one sound, and the lines appear in the order of their times.
    RemindMedicationsTick();
    EXPECT_EQ(shownText(), "Reminder for : First Amount of 1 mg Second Amount of 2 mg Third Amount of 3 mg ");
    EXPECT_EQ(sounds().played().size(), 1);

    RemindMedicationsTick();   // again in the same minute
    EXPECT_EQ(sounds().played().size(), 1);
}

TEST_F(ReminderTest, ALongPauseLooksAtThePresentMinuteOnly)
{
    addLine("09:40 AM", "Skipped", 1, "mg");
    addLine("10:00 AM", "Now", 1, "mg");
    at(10, 0);
    // Nothing ticked since the count started at 09:30, thirty minutes ago, so the line of 09:40 is
    // passed over. A gap of three minutes is still caught up in the test above; the limit between
    // the two is not pinned down here.
    RemindMedicationsTick();
    EXPECT_EQ(shownText(), "Reminder for : Now Amount of 1 mg ");
}

TEST_F(ReminderTest, AnotherUsersTicksStartFromTheirPresentMinute)
{
    addLine("09:31 AM", "Seven", 1, "mg");
    addLine("09:31 AM", "Eight", 1, "mg", 8);
    addLine("09:32 AM", "Eight later", 1, "mg", 8);
    RemindMedicationsTick();   // 09:30 for user 7
    // The user changes without a call to ResetMedicationReminder(), so the tick itself has to
    // notice it. Otherwise it would go on from user 7's 09:30 and also show user 8's line of
    // 09:31.
    CurrentUserId = "8";
    at(9, 32);
    RemindMedicationsTick();
    EXPECT_EQ(shownText(), "Reminder for : Eight later Amount of 1 mg ");
}

TEST_F(ReminderTest, ADueMinuteRingsOncePerUserWhenTheCountRestarts)
{
    addLine("09:30 AM", "Aspirin", 1, "mg");
    addLine("09:30 AM", "Eight", 1, "mg", 8);
    const auto moment = [](int minute, int second) {
        Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(9, minute, second)));
    };
    // Changes the user and restarts the count together. Restarting must not forget which minutes
    // already rang for a user.
    const auto switchTo = [](const char* user) {
        CurrentUserId = user;
        ResetMedicationReminder();
    };
    moment(30, 20);
    RemindMedicationsTick();
    EXPECT_EQ(sounds().played().size(), 1);

    moment(30, 25);
    switchTo("8");
    moment(30, 30);
    RemindMedicationsTick();   // user 8's line rings for user 8
    EXPECT_EQ(sounds().played().size(), 2);

    moment(30, 35);
    switchTo("7");   // back to the first user in the same minute
    moment(30, 38);
    RemindMedicationsTick();
    moment(30, 40);
    switchTo("7");   // a cancelled Add User selects the same user again
    moment(31, 40);
    // The count restarted at 09:30:40 and no tick came until now, in the next minute. User 7's
    // line of 09:30 rang at 09:30:20, so the total stays at two: one for each user.
    RemindMedicationsTick();
    EXPECT_EQ(sounds().played().size(), 2);
}

TEST_F(ReminderTest, ANewReminderReplacesThePopupsTextAndAClickOnItClosesIt)
{
    addLine("09:30 AM", "Aspirin", 1, "mg");
    addLine("09:31 AM", "Vitamin D", QVariant(), "IU");
    RemindMedicationsTick();
    frmReminderPopup* popup = ReminderPopup();
    ASSERT_NE(popup, nullptr);
    at(9, 31);
    RemindMedicationsTick();
    // The open pop-up is reused: it is the same object with a new text, not a second window.
    EXPECT_EQ(ReminderPopup(), popup);
    // A null amount becomes an empty text, which leaves two spaces before the measure.
    EXPECT_EQ(shownText(), "Reminder for : Vitamin D Amount of  IU ");

    click(popup->lblTitle);
    click(popup->picCaption);
    EXPECT_TRUE(popup->isVisible());
    click(popup->lblMessage);
    processEvents();
    EXPECT_EQ(ReminderPopup(), nullptr);

    at(9, 32);
    addLine("09:32 AM", "Pulse", 60, "bpm");
    RemindMedicationsTick();
    // The pop-up is asked for afresh, because the earlier pointer belongs to the one that was
    // closed.
    ASSERT_NE(ReminderPopup(), nullptr);
    click(ReminderPopup()->cmdClose);
    processEvents();
    EXPECT_EQ(ReminderPopup(), nullptr);
}

TEST_F(ReminderTest, ThePopupClosesItselfAfterFortySeconds)
{
    addLine("09:30 AM", "Aspirin", 1, "mg");
    RemindMedicationsTick();
    // The pop-up's timer is reached as its child object, so it has to stay parented to the pop-up.
    auto* timer = ReminderPopup()->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 40000);
    // Starting it again replaces the 40,000 ms interval with 1 ms but keeps its connections, so
    // the real closing code runs. The interval must therefore be checked before this line.
    timer->start(1);   // let the time run out
    QElapsedTimer waited;
    waited.start();
    while (ReminderPopup() && waited.elapsed() < 5000) processEvents();
    // The wait gives up after five seconds, so a pop-up that never closes fails here instead of
    // hanging the run.
    EXPECT_EQ(ReminderPopup(), nullptr);
}

} // namespace
