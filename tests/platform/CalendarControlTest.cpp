/*
 * Drives a calendar widget through its public calls and through synthetic mouse and key events,
 * then checks what comes back: stored events, rectangles, hit tests, signals, drawn texts and
 * pixels. The usual path is to choose a view, show a day, fill the event store, ask for the
 * rectangle of an event or a day, and send input at a point worked out from it. Those rectangles
 * depend on view, shown day, size, font and stored events, so they are asked for again after a
 * change. Signals are caught by lambdas that write into the test's own locals, which the checks
 * then read.
 */
#include "platform/CalendarControl.h"
#include "platform/CalendarDatePicker.h"
#include "platform/Clock.h"
#include "support/Contrast.h"
#include "support/DrawnTexts.h"
#include "support/Mouse.h"
#include "support/PlatformTest.h"
#include "support/WebWait.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QPrintPreviewDialog>

using namespace qv;
using qv::test::PlatformTest;

namespace {

using qv::test::Click;
using qv::test::SendMouse;

// Plays a whole drag in one call; the points are in the widget's own coordinates. Tests that must
// leave the widget or press Escape on the way send the single events themselves.
void Drag(QWidget* w, const QPoint& from, const QPoint& to)
{
    SendMouse(w, QEvent::MouseButtonPress, from);
    // A first move close to the press, then the jump to the target, so the widget sees the pointer
    // set off before it arrives.
    SendMouse(w, QEvent::MouseMove, from + QPoint(0, 6));
    SendMouse(w, QEvent::MouseMove, to);
    // Let go exactly where the last move ended, so the drop place and the last place dragged over
    // are the same.
    SendMouse(w, QEvent::MouseButtonRelease, to);
}

// Sends a key press alone, with no release and no modifiers. Typed letters need the text as well
// as the key code; arrows, Escape or Delete leave it empty.
void Key(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers at once, so the event can live on the stack and its handlers have run
    // when Key returns.
    QApplication::sendEvent(w, &e);
}

// Puts both times on the same day. An event that runs past midnight needs its end replaced
// afterwards, and an end before the start is passed on as it is, which the summer time test relies
// on.
CalendarEvent Event(int id, const QDate& day, QTime start, QTime end, const QString& subject, int label = 0)
{
    CalendarEvent e;
    e.id = id;
    e.start = QDateTime(day, start);
    e.end = QDateTime(day, end);
    e.subject = subject;
    e.body = QStringLiteral("Body");
    e.label = label;
    return e;
}

// Gives each test its own control and store, so ids, views and connections of one test cannot
// reach the next.
class CalendarControlTest : public PlatformTest {
protected:
    void SetUp() override
    {
        // The base is set up before the control is made and torn down after it is gone, so the
        // control never outlives what the base prepares.
        PlatformTest::SetUp();
        cal = std::make_unique<CalendarControl>();
        // A fixed starting size, because day boxes, hour heights and the number of events that fit
        // all follow from it.
        cal->resize(700, 500);
    }
    void TearDown() override
    {
        // Destroyed here by hand: left to the member's own destructor, the control would live
        // until after the base's TearDown.
        cal.reset();
        PlatformTest::TearDown();
    }
    // Asks for the rectangle at each call, so it follows an event that has moved. It means
    // something only while the event has a rectangle in the current view.
    QPoint centreOf(int id) const { return cal->eventRect(id).center(); }

    std::unique_ptr<CalendarControl> cal;
    // A Thursday in mid-month: a day or a week either way, 8 to 22 January, is still in the same
    // month.
    const QDate jan15{2026, 1, 15};
};

} // namespace

// Walks one id through its whole life in the store. The bool results carry the rules: adding
// refuses an id already there, changing and deleting refuse an id that is not.
TEST_F(CalendarControlTest, StoreAddsFetchesChangesAndDeletesById)
{
    CalendarEventStore* store = cal->store();
    CalendarEvent e = store->createEvent(7);
    EXPECT_EQ(e.id, 7);
    EXPECT_FALSE(store->getEvent(7)) << "a created event is not stored until added";
    e.start = QDateTime(jan15, QTime(9, 0));
    e.end = QDateTime(jan15, QTime(9, 30));
    e.subject = "Run";
    EXPECT_TRUE(store->addEvent(e));
    EXPECT_FALSE(store->addEvent(e)) << "an id is stored once";
    EXPECT_EQ(store->count(), 1);

    // This alters the test's own event; the stored one is compared only after changeEvent, by
    // reading it back.
    e.subject = "Long run";
    EXPECT_TRUE(store->changeEvent(e));
    EXPECT_EQ(store->getEvent(7)->subject, "Long run");
    // Id 8 was created but never added, so a change must be refused rather than turned into an
    // insertion.
    EXPECT_FALSE(store->changeEvent(store->createEvent(8)));
    EXPECT_FALSE(store->deleteEvent(8));
    EXPECT_TRUE(store->deleteEvent(7));
    EXPECT_EQ(store->count(), 0);

    // Added as a, b, c, d but expected as c, b, a, so neither the order of adding nor the ids can
    // give the right list by chance.
    store->addEvent(Event(1, jan15, QTime(9, 0), QTime(9, 30), "a"));
    store->addEvent(Event(2, jan15, QTime(8, 0), QTime(8, 30), "b"));
    CalendarEvent overnight = Event(3, jan15.addDays(-1), QTime(22, 0), QTime(23, 0), "c");
    // The end moves to 01:00 on the 15th. The event starts on the 14th and still belongs to the
    // 15th, where its earlier start puts it first.
    overnight.end = QDateTime(jan15, QTime(1, 0));
    store->addEvent(overnight);
    CalendarEvent toMidnight = Event(4, jan15.addDays(-1), QTime(20, 0), QTime(0, 0), "d");
    // The midnight first passed is that of the 14th, before the start; this one is the instant the
    // 15th begins, so the event only touches that day.
    toMidnight.end = QDateTime(jan15, QTime(0, 0));
    store->addEvent(toMidnight);
    QStringList subjects;
    for (const CalendarEvent& ev : store->eventsOn(jan15)) subjects << ev.subject;
    EXPECT_EQ(subjects, QStringList({"c", "b", "a"})) << "by start; an end at midnight does not cover the day";
    store->removeAllEvents();
    EXPECT_EQ(store->count(), 0);
}

// One control goes through all the rows, so what a row sets is still in force in the next; each
// row therefore sets both the view and the first day of the week.
TEST_F(CalendarControlTest, ViewsShowTheDaysAroundTheShownDay)
{
    struct Case {
        int view;
        int firstDay;
        QDate first;
        QDate last;
    };
    // Weekdays count from 1 for Sunday to 7 for Saturday. Both month rows span six whole weeks: 28
    // December plus 41 days is 7 February, although 31 January already closes the fifth week. The
    // work week runs from Monday the 12th to Friday the 16th even when weeks start on Sunday.
    const Case cases[] = {
        {CalendarControl::MonthView, 1, {2025, 12, 28}, {2026, 2, 7}},    // weeks from Sunday
        {CalendarControl::MonthView, 2, {2025, 12, 29}, {2026, 2, 8}},    // weeks from Monday
        {CalendarControl::WeekView, 1, {2026, 1, 11}, {2026, 1, 17}},
        {CalendarControl::FullWeekView, 7, {2026, 1, 10}, {2026, 1, 16}}, // weeks from Saturday
        {CalendarControl::WorkWeekView, 1, {2026, 1, 12}, {2026, 1, 16}},
        {CalendarControl::DayView, 1, {2026, 1, 15}, {2026, 1, 15}},
    };
    for (const Case& c : cases) {
        cal->setViewType(c.view);
        cal->setFirstDayOfWeek(c.firstDay);
        cal->showDay(jan15);
        EXPECT_EQ(cal->viewType(), c.view);
        EXPECT_EQ(cal->firstVisibleDay(), c.first) << "view " << c.view;
        EXPECT_EQ(cal->lastVisibleDay(), c.last) << "view " << c.view;
    }
    // Neither 9 nor 0 is accepted, so the values of the table's last row, the day view and 1, must
    // still stand. A new last row would change what is expected here.
    cal->setViewType(9);
    cal->setFirstDayOfWeek(0);
    EXPECT_EQ(cal->viewType(), CalendarControl::DayView) << "unknown view numbers are ignored";
    EXPECT_EQ(cal->firstDayOfWeek(), 1);
}

// The month view picks one of four formats for each day. 1 January takes the third one and not the
// second, which 1 February gets.
TEST_F(CalendarControlTest, MonthViewHeadersUseTheirFormats)
{
    cal->setMonthHeaderFormats("d", "MMM d", "MMMM d", "'today' d");
    cal->showDay(jan15);
    // Month names are expected in the default locale's language, so the test does not depend on
    // English; the expectations without a month name are written out.
    const QLocale locale;
    EXPECT_EQ(cal->dayHeaderText({2026, 1, 14}), "14");
    EXPECT_EQ(cal->dayHeaderText({2026, 2, 1}), locale.toString(QDate(2026, 2, 1), "MMM d"));
    EXPECT_EQ(cal->dayHeaderText({2026, 1, 1}), locale.toString(QDate(2026, 1, 1), "MMMM d"));
    EXPECT_EQ(cal->dayHeaderText(jan15), "today 15");
    // The week view has a format of its own, so the four month formats no longer count once the
    // view changes.
    cal->setViewType(CalendarControl::WeekView);
    cal->setWeekHeaderFormat("ddd, dd MMMM");
    EXPECT_EQ(cal->dayHeaderText(jan15), locale.toString(jan15, "ddd, dd MMMM"));
}

TEST_F(CalendarControlTest, HitTestFindsEventsPlacesAndNothing)
{
    cal->showDay(jan15);
    // Belongs to December but lies in the first row of January's month view, which starts on 28
    // December.
    const QDate dec30(2025, 12, 30);
    cal->store()->addEvent(Event(5, jan15, QTime(7, 0), QTime(8, 0), "Swim", 2));
    cal->store()->addEvent(Event(6, dec30, QTime(9, 0), QTime(9, 30), "Weigh in", 5));

    // Checks the round trip for both events: the centre of the rectangle the control gives for an
    // id must lead back to that id and its day.
    for (auto [id, day] : {std::pair{5, jan15}, std::pair{6, dec30}}) {
        ASSERT_FALSE(cal->eventRect(id).isEmpty()) << "adjacent-month days show their events too";
        const CalendarHit hit = cal->hitTest(centreOf(id));
        EXPECT_EQ(hit.kind, CalendarHit::Event);
        EXPECT_EQ(hit.eventId, id);
        EXPECT_EQ(hit.date, day);
    }
    const QRect box = cal->dayRect(QDate(2026, 1, 20));
    // Close to the bottom of an empty day's box, well under its date, so the hit is the day itself
    // and not an event.
    const CalendarHit place = cal->hitTest(QPoint(box.center().x(), box.bottom() - 3));
    EXPECT_EQ(place.kind, CalendarHit::Place);
    EXPECT_EQ(place.date, QDate(2026, 1, 20));
    EXPECT_EQ(cal->hitTest(QPoint(5, 3)).kind, CalendarHit::Nothing) << "the weekday names are no place";

    // A day with more events than its box holds counts the rest.
    for (int i = 0; i < 12; ++i) cal->store()->addEvent(Event(100 + i, QDate(2026, 1, 21), QTime(10, 0), QTime(11, 0), "x"));
    // Twelve events are more than a box holds at this size. The count is kept per day: the 15th,
    // with its single event, hides none.
    EXPECT_GT(cal->hiddenEventCount(QDate(2026, 1, 21)), 0);
    EXPECT_EQ(cal->hiddenEventCount(jan15), 0);
}

// Fills one day until the first event no longer fits, whatever the font, then checks that the
// lines still shown leave the bottom line of the box free.
TEST_F(CalendarControlTest, TheOverflowMarkerHasALineOfItsOwn)
{
    cal->showDay(jan15);
    const QDate day(2026, 1, 21);
    int count = 0;
    // The limit of 40 ends the loop should nothing ever be hidden; the assertion on count below
    // then reports it.
    while (cal->hiddenEventCount(day) == 0 && count < 40)
        cal->store()->addEvent(Event(200 + count++, day, QTime(10, 0), QTime(11, 0), "x"));
    // At least one event fitted before the overflow, so the loop below has something to measure.
    ASSERT_GT(count, 1);
    ASSERT_LT(count, 40);
    const QRect box = cal->dayRect(day);
    const int line = QFontMetrics(cal->font()).height();
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        const QRect r = cal->eventRect(200 + i);
        // An empty rectangle is how the control says that an event is not shown.
        if (r.isEmpty()) continue;
        ++shown;
        EXPECT_LE(r.bottom(), box.bottom() - line) << "event " << i << " runs into the marker's line";
    }
    // Every event is either shown or counted, so none gets lost between the two and none is taken
    // twice.
    EXPECT_EQ(shown + cal->hiddenEventCount(day), count);
}

// Lowers the window pixel by pixel until the day has a single line for events, then checks that
// the first event and the count of the others share it.
TEST_F(CalendarControlTest, ADayWithRoomForOneLineShowsItsFirstEventBesideTheCountOfTheRest)
{
    cal->showDay(jan15);
    const QDate day(2026, 1, 21);
    // The starts are 10:00, 11:00 and 12:00, so 300 is the first event of the day.
    for (int i = 0; i < 3; ++i) cal->store()->addEvent(Event(300 + i, day, QTime(10 + i, 0), QTime(11 + i, 0), "Run"));
    const QFontMetrics fm(cal->font());
    // The calendar made lower until a day's box holds one line of events
    // under its date and no more.
    cal->show();   // a shown calendar lays itself out again as its size changes
    // Takes the date line and 5 pixels off the box and divides the rest by one event line of font
    // height plus 5. With a font 15 high, a box of 74 gives 54 / 20 = 2 lines and a box of 59
    // gives 39 / 20 = 1.
    const auto lines = [&] { return (cal->dayRect(day).height() - fm.height() - 5) / (fm.height() + 5); };
    ASSERT_GE(lines(), 2) << "the box at its first size holds more than one line";
    while (lines() > 1 && cal->height() > 100) cal->resize(cal->width(), cal->height() - 1);
    // The loop also stops at a height of 100, so reaching a single line has to be checked.
    ASSERT_EQ(lines(), 1);
    // Read only after the last resize, as the box has shrunk with the control.
    const QRect small = cal->dayRect(day);

    const QRect first = cal->eventRect(300);
    ASSERT_FALSE(first.isEmpty()) << "the first event is shown, not the count alone";
    EXPECT_EQ(cal->hiddenEventCount(day), 2);
    EXPECT_TRUE(small.contains(first));
    // The width of the "+2" text must fit between the event's right edge and that of the box.
    EXPECT_LE(first.right() + fm.horizontalAdvance(QStringLiteral("+2")), small.right())
        << "the count of the rest has its room on the event's line";
    EXPECT_TRUE(cal->eventRect(301).isEmpty());
    EXPECT_TRUE(cal->eventRect(302).isEmpty());
}

TEST_F(CalendarControlTest, ADayWithNoLineUnderItsDateShowsTheCountBesideTheDateNotOverIt)
{
    cal->showDay(jan15);
    const QDate day(2026, 1, 21);
    for (int i = 0; i < 3; ++i) cal->store()->addEvent(Event(400 + i, day, QTime(10 + i, 0), QTime(11 + i, 0), "Run"));
    const QFontMetrics fm(cal->font());
    // The calendar made lower until a day's box holds its date and no line
    // of events under it (a large desktop font on a small screen).
    cal->show();
    while (cal->dayRect(day).height() > fm.height() + 6 && cal->height() > 40) cal->resize(cal->width(), cal->height() - 1);
    const QRect box = cal->dayRect(day);
    // The loop above also gives up at a height of 40, so it is checked that the box really is this
    // low.
    ASSERT_LE(box.height(), fm.height() + 6);
    EXPECT_EQ(cal->hiddenEventCount(day), 3);
    // With no line for events, all three are hidden and the mark has to share the line of the
    // date.
    const QRect count = cal->hiddenCountRect(day);
    const int dateWidth = fm.horizontalAdvance(QStringLiteral("21"));
    // The place of the date, worked out here: right-aligned with a margin of 4. With the box's
    // right edge at 200 and a text 14 wide it starts at 182 and is 18 wide, the margin included.
    const QRect date(box.right() - 4 - dateWidth, box.top(), dateWidth + 4, fm.height() + 2);
    EXPECT_TRUE(box.contains(count)) << "the count stays in its day's box";
    EXPECT_FALSE(count.intersects(date)) << "the count is drawn beside the date, not over it";
    EXPECT_GE(count.width(), fm.horizontalAdvance(QStringLiteral("+3"))) << "the count has the room it is drawn in";
}

// The "+n" of a day that cannot show all its events is clicked where it is
// drawn: the day is shown in the day view with every event of it, on its own
// line (a box of many lines) or beside the first event (a box of one line).
TEST_F(CalendarControlTest, ClickingTheCountOfTheEventsADayCannotShowShowsThatDay)
{
    const QDate day(2026, 1, 21);
    cal->show();
    // Used as a switch, not as a size: above 0 the box is filled until it overflows, 0 lowers the
    // control until one line is left. Both passes start at 700 by 500.
    for (const int height : {500, 0}) {
        // Set again in each pass, because the click at the end of the first pass leaves the
        // control in the day view.
        cal->setViewType(CalendarControl::MonthView);
        cal->resize(700, 500);
        cal->showDay(jan15);
        // Frees the ids from 400 on, which both passes use.
        cal->store()->removeAllEvents();
        int count = 0;
        const auto subject = [](int i) { return QString("Item %1").arg(i); };
        if (height > 0) {
            // The remainder by 12 keeps the hours between 6 and 17: event 13 starts at 07:00. The
            // comma puts the increment after the call, so id, times and subject come from the same
            // count.
            while (cal->hiddenEventCount(day) == 0 && count < 40)
                cal->store()->addEvent(Event(400 + count, day, QTime(6 + count % 12, 0), QTime(6 + count % 12, 30),
                                             subject(count))), ++count;
        } else {
            for (; count < 2; ++count)
                cal->store()->addEvent(Event(400 + count, day, QTime(6 + count, 0), QTime(7 + count, 0), subject(count)));
            // Lower until the day's box holds one line beside its date.
            while ((cal->hiddenEventCount(day) == 0 || !cal->eventRect(400).isValid()
                    || cal->eventRect(400).bottom() + 10 < cal->dayRect(day).bottom())
                   && cal->height() > 100)
                cal->resize(700, cal->height() - 1);
            // The loop shrinks while nothing is hidden, while the first event has no rectangle, or
            // while it ends more than 10 pixels above the box's bottom. It can also end at the
            // lowest height, hence this check.
            ASSERT_TRUE(cal->eventRect(400).isValid()) << "the first event is shown beside the count";
        }
        ASSERT_GT(cal->hiddenEventCount(day), 0);
        const QString mark = QString("+%1").arg(cal->hiddenEventCount(day));
        QRectF at;
        // The mark is looked up among the texts really drawn, so the click lands where a user sees
        // it and not where the control claims it to be.
        for (const qv::test::DrawnText& t : qv::test::DrawnTexts(cal.get()))
            if (t.text == mark) at = t.rect;
        ASSERT_TRUE(at.isValid()) << mark.toStdString() << " is drawn";
        ASSERT_TRUE(cal->dayRect(day).contains(at.center().toPoint()));

        QList<int> selections;
        int doubleClicks = 0;
        const auto c1 = QObject::connect(cal.get(), &CalendarControl::selectionChanged, cal.get(), [&](int k) { selections << k; });
        const auto c2 = QObject::connect(cal.get(), &CalendarControl::doubleClicked, cal.get(), [&] { ++doubleClicks; });
        // Selects another day first, so the click brings a real change of selection; the list is
        // then cleared so that this step is not counted.
        cal->selectDays(jan15, jan15);
        selections.clear();
        SendMouse(cal.get(), QEvent::MouseButtonPress, at.center().toPoint());
        SendMouse(cal.get(), QEvent::MouseButtonRelease, at.center().toPoint());
        // Press, release, double click, release is the order in which Qt reports a double click.
        // The first press has already changed the view, so the second half arrives at the same
        // point of the day view.
        SendMouse(cal.get(), QEvent::MouseButtonDblClick, at.center().toPoint());   // a double click out of habit
        SendMouse(cal.get(), QEvent::MouseButtonRelease, at.center().toPoint());
        // The lambdas hold references to locals of this pass, while the control lives on into the
        // next one.
        QObject::disconnect(c1);
        QObject::disconnect(c2);

        EXPECT_EQ(cal->viewType(), int(CalendarControl::DayView));
        EXPECT_EQ(cal->selectionBegin(), day);
        EXPECT_EQ(cal->selectionEnd(), day);
        // Exactly one report for the whole click sequence, and of the kind for days.
        EXPECT_EQ(selections, QList<int>{CalendarControl::SelectionDays});
        EXPECT_EQ(doubleClicks, 0) << "the double click opens nothing over the day it showed";
        const QStringList drawn = qv::test::DrawnStrings(cal.get());
        // In the day view nothing may be left out: each event lies whole inside the control and
        // its subject is among the drawn texts, alone or as part of a longer one.
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(cal->rect().contains(cal->eventRect(400 + i))) << i;
            EXPECT_TRUE(drawn.join('|').contains(subject(i))) << subject(i).toStdString() << " is drawn";
        }
    }
}

TEST_F(CalendarControlTest, TheTimeScaleLabelsNeverLieOverOneAnother)
{
    cal->setViewType(CalendarControl::DayView);
    // Eighteen hours, from which the heights tried below are counted in lines of text.
    cal->setScaleRange(QTime(5, 0), QTime(23, 0));
    cal->showDay(jan15);
    cal->show();
    const int line = QFontMetrics(cal->font()).height();
    // From a day view whose hours are taller than a label's line down to one
    // whose hours are a third of it (a large desktop font in a low window).
    for (const int height : {18 * 3 * line, 18 * line, 12 * line, 6 * line}) {
        // Shared by 18 hours, these heights leave each hour at most 3, 1, 2/3 and 1/3 of a line.
        cal->resize(cal->width(), height);
        const auto labels = cal->timeScaleLabels();
        // Without two labels the loop below would compare nothing and pass.
        ASSERT_GE(labels.size(), 2) << "at " << height << " px the scale shows more than one time";
        // Each label is compared with the one before it, which is enough while they come in order
        // down the scale.
        for (qsizetype i = 1; i < labels.size(); ++i)
            EXPECT_FALSE(labels[i].first.intersects(labels[i - 1].first))
                << labels[i - 1].second.toStdString() << " and " << labels[i].second.toStdString() << " overlap at "
                << height << " px";
    }
    cal->resize(cal->width(), 18 * 3 * line);
    EXPECT_GE(cal->timeScaleLabels().size(), 18) << "with the room, every hour is labelled";
}

TEST_F(CalendarControlTest, TimelinePlacesEventsByTimeWithinTheScale)
{
    cal->setViewType(CalendarControl::DayView);
    cal->setScaleRange(QTime(5, 0), QTime(23, 0));
    cal->showDay(jan15);
    // Lift and Run share the half hour from 10:30 to 11:00, which forces them side by side; Early
    // lies two hours before the scale's set start.
    cal->store()->addEvent(Event(1, jan15, QTime(10, 0), QTime(11, 0), "Lift"));
    cal->store()->addEvent(Event(2, jan15, QTime(10, 30), QTime(12, 0), "Run"));
    cal->store()->addEvent(Event(3, jan15, QTime(3, 0), QTime(3, 30), "Early"));
    // Read only after all three are stored, since Early stretches the scale and Run takes part of
    // Lift's width.
    const QRect lift = cal->eventRect(1), run = cal->eventRect(2), early = cal->eventRect(3);
    EXPECT_LT(lift.top(), run.top());
    // Ninety minutes against sixty: the height follows the length.
    EXPECT_GT(run.height(), lift.height());
    EXPECT_FALSE(lift.intersects(run)) << "overlapping events stand side by side";
    EXPECT_LT(early.top(), lift.top());
    EXPECT_GE(early.height(), QFontMetrics(cal->font()).height()) << "a 30-minute item is a line of text high";
    // The scale reaches back to an earlier item's hour: it is drawn at its own time.
    const CalendarHit atEarly = cal->hitTest(QPoint(early.center().x(), early.top() + 2));
    // Just inside its top the early item reads 03:00, not the 05:00 the scale was set to start
    // with.
    EXPECT_EQ(atEarly.time, QTime(3, 0));
    // Times come back in half-hour slots, so the lowest one before 23:00 reads 22:30.
    EXPECT_EQ(cal->hitTest(QPoint(early.center().x(), cal->rect().bottom() - 2)).time, QTime(22, 30));

    // Run still covers 11:00 to 12:00 in the other column, so the point has to stay under Lift to
    // meet free space.
    const CalendarHit slot = cal->hitTest(QPoint(lift.center().x(), lift.bottom() + 30));
    EXPECT_EQ(slot.kind, CalendarHit::Place);
    EXPECT_EQ(slot.date, jan15);
    EXPECT_TRUE(slot.time.isValid());
    EXPECT_GE(slot.time, QTime(11, 0));
    // One pixel inside the bottom the hit also reports the edge, which is where the resizing test
    // takes hold of an item.
    EXPECT_TRUE(cal->hitTest(QPoint(lift.center().x(), lift.bottom() - 1)).bottomEdge);
}

// The scale's end moves later for an item after it, as its start does for
// one before it: a note at 11 PM is drawn at 11 PM, whole inside the view,
// also in a view so low that an hour is drawn shorter than a line of text.
TEST_F(CalendarControlTest, TheTimelineReachesALateItemAndShowsItWhole)
{
    cal->setViewType(CalendarControl::DayView);
    // The scale is set to end at 23:00, exactly where the late note begins, so without a longer
    // scale it would have no room at all.
    cal->setScaleRange(QTime(0, 0), QTime(23, 0));
    cal->showDay(jan15);
    cal->store()->addEvent(Event(1, jan15, QTime(0, 0), QTime(0, 30), "Midnight"));
    cal->store()->addEvent(Event(2, jan15, QTime(23, 0), QTime(23, 30), "Late note"));
    const int line = QFontMetrics(cal->font()).height();
    // Twenty lines of height for the 24 hours of the day leave each hour at most 5/6 of a line.
    for (const int height : {500, 20 * line}) {
        SCOPED_TRACE(height);
        cal->resize(700, height);
        // The control is not shown in this test, so it is redrawn by hand after the new size,
        // before rectangles are read.
        cal->redraw();
        const QRect late = cal->eventRect(2);
        ASSERT_TRUE(late.isValid());
        // Where the hours are drawn shorter than a line, the item is moved up
        // to keep its line inside the view.
        if (height == 500) EXPECT_EQ(cal->hitTest(QPoint(late.center().x(), late.top() + 1)).time, QTime(23, 0));
        else EXPECT_LE(cal->hitTest(QPoint(late.center().x(), late.top() + 1)).time, QTime(23, 0));
        EXPECT_TRUE(cal->rect().contains(late)) << "the item is whole inside the view";
        EXPECT_GE(late.height(), line);
        // Moving the late note up must not push it into the one at midnight.
        EXPECT_LT(cal->eventRect(1).bottom(), late.top());
    }
    cal->resize(700, 500);
    cal->redraw();
    EXPECT_GE(cal->eventRect(2).height(), line) << "where the view has room, a line of text high";
}

// Two short notes at the end of the day, drawn as the calendar window's day
// view is at 1600x900 and at 1366x768 with a 1.25 font: each keeps a whole
// line of its text inside its item, the last moved up inside the view.
TEST_F(CalendarControlTest, ALateShortItemKeepsAWholeLineMovedUpWhereTheDayEnds)
{
    cal->setViewType(CalendarControl::DayView);
    // Both notes lie hours after the set end of 18:00, so the scale has to stretch to the end of
    // the day for them.
    cal->setScaleRange(QTime(8, 0), QTime(18, 0));
    cal->showDay(jan15);
    cal->store()->addEvent(Event(1, jan15, QTime(23, 0), QTime(23, 30), "Note - stop"));
    // Fourteen minutes long and ending at 23:59, so it needs a line of text at the very bottom and
    // still stays on its own day.
    cal->store()->addEvent(Event(2, jan15, QTime(23, 45), QTime(23, 59), "Note - pills"));
    const QFont plain = cal->font();
    for (const double scale : {1.0, 1.25}) {
        QFont font = plain;
        // Scaled from the font kept at the start and not from the current one, so the factors do
        // not multiply from pass to pass.
        font.setPointSizeF(plain.pointSizeF() * scale);
        cal->setFont(font);
        const int line = QFontMetrics(font).height();
        // The first height grows with the font, 560 and then 700; the second is counted in lines,
        // low enough to press the hours together.
        for (const int height : {int(560 * scale), 16 * line}) {
            SCOPED_TRACE(QStringLiteral("scale %1, height %2").arg(scale).arg(height).toStdString());
            cal->resize(int(640 * scale), height);
            cal->redraw();
            const QList<qv::test::DrawnText> texts = qv::test::DrawnTexts(cal.get());
            for (const int id : {1, 2}) {
                const QRect item = cal->eventRect(id);
                ASSERT_TRUE(cal->rect().contains(item)) << id;
                // A line of text and two pixels more, so the letters do not touch the item's
                // edges.
                EXPECT_GE(item.height(), line + 2) << id;
                const QString subject = id == 1 ? "Note - stop" : "Note - pills";
                // Compared as a whole, so a subject cut short would not be found.
                const auto drawn = std::find_if(texts.begin(), texts.end(),
                                                [&](const qv::test::DrawnText& t) { return t.text == subject; });
                ASSERT_NE(drawn, texts.end()) << id;
                EXPECT_GE(drawn->rect.top(), item.top()) << id;
                // A QRect's bottom is its last row of pixels, that of a QRectF lies one further
                // down; the 1 evens this out.
                EXPECT_LE(drawn->rect.bottom(), item.bottom() + 1) << id << " the letters are whole";
                for (const int other : {1, 2})
                    if (other != id) EXPECT_FALSE(item.intersects(cal->eventRect(other))) << id;
            }
            // Moving up to make room must not turn the two notes' order round.
            EXPECT_LE(cal->eventRect(1).top(), cal->eventRect(2).top());
        }
    }
}

// A day of short items whose times do not overlap: each is drawn a line
// high, taller than its time, and still all stand in one column, full width.
TEST_F(CalendarControlTest, ItemsWhoseTimesDoNotOverlapShareOneFullColumn)
{
    cal->setViewType(CalendarControl::DayView);
    cal->setScaleRange(QTime(7, 0), QTime(19, 0));
    cal->showDay(jan15);
    // Twelve hours in 900 pixels give at most 75 an hour. Ten minutes of breakfast are then about
    // 12 pixels, less than a line, while the 25 minutes until the next item starts are about 31
    // and leave room for one.
    cal->resize(700, 900);
    cal->store()->addEvent(Event(1, jan15, QTime(7, 30), QTime(7, 40), "Breakfast"));
    // Starts and ends at the same minute, so its height comes wholly from the rule of at least one
    // line.
    cal->store()->addEvent(Event(2, jan15, QTime(7, 55), QTime(7, 55), "WeighIn"));
    cal->store()->addEvent(Event(3, jan15, QTime(8, 20), QTime(8, 40), "Lunch"));
    // Later, two whose times overlap: they share the width between them alone.
    cal->store()->addEvent(Event(4, jan15, QTime(17, 0), QTime(18, 0), "Run"));
    cal->store()->addEvent(Event(5, jan15, QTime(17, 30), QTime(18, 30), "Walk"));
    const QRect breakfast = cal->eventRect(1), weighIn = cal->eventRect(2);
    const int line = QFontMetrics(cal->font()).height();
    ASSERT_GE(breakfast.height(), line);
    ASSERT_GE(weighIn.height(), line);
    EXPECT_EQ(weighIn.left(), breakfast.left());
    EXPECT_EQ(weighIn.width(), breakfast.width());
    // Three quarters lies between a full column and a half one, so margins do not matter. The same
    // measure is used for Run and Walk below, the other way round.
    EXPECT_GT(breakfast.width(), cal->dayRect(jan15).width() * 3 / 4) << "not split into half-width columns";
    EXPECT_EQ(cal->eventRect(3).width(), breakfast.width());
    EXPECT_FALSE(breakfast.intersects(weighIn));
    EXPECT_FALSE(weighIn.intersects(cal->eventRect(3)));
    const QRect run = cal->eventRect(4), walk = cal->eventRect(5);
    EXPECT_FALSE(run.intersects(walk));
    EXPECT_LT(run.width(), breakfast.width() * 3 / 4);
    EXPECT_EQ(run.width(), walk.width());
}

TEST_F(CalendarControlTest, ArrowKeysMoveTheSelectedDay)
{
    struct Case { int view; int key; QDate to; };
    // In the month view Left and Right move a day and Up and Down a week, 15 to 22 or 8. In the
    // day view Down moves a single day.
    const Case cases[] = {
        {CalendarControl::MonthView, Qt::Key_Right, {2026, 1, 16}}, {CalendarControl::MonthView, Qt::Key_Left, {2026, 1, 14}},
        {CalendarControl::MonthView, Qt::Key_Down, {2026, 1, 22}},  {CalendarControl::MonthView, Qt::Key_Up, {2026, 1, 8}},
        {CalendarControl::DayView, Qt::Key_Down, {2026, 1, 16}},    {CalendarControl::DayView, Qt::Key_Left, {2026, 1, 14}},
    };
    for (const Case& c : cases) {
        cal->setViewType(c.view);
        cal->showDay(jan15);
        int days = 0;
        // Other kinds of selection report are left out, so the count shows that one key press
        // gives one change of days.
        const auto counter = QObject::connect(cal.get(), &CalendarControl::selectionChanged, [&](int kind) {
            if (kind == CalendarControl::SelectionDays) ++days;
        });
        Key(cal.get(), c.key);
        // The lambda refers to this pass's counter, which ends with the pass, while the control
        // goes on to the next row.
        QObject::disconnect(counter);
        EXPECT_EQ(cal->selectionBegin(), c.to) << c.view << " " << c.key;
        EXPECT_EQ(cal->shownDay(), c.to);
        EXPECT_EQ(days, 1);
    }
    // Across the month's end, the month view follows.
    cal->setViewType(CalendarControl::MonthView);
    cal->showDay(QDate(2026, 1, 31));
    Key(cal.get(), Qt::Key_Right);
    // Tells the months apart without naming the first day shown: January's view starts on 28
    // December and gives 7 January, while one starting on 1 February gives the 11th.
    EXPECT_EQ(cal->firstVisibleDay().addDays(10).month(), 2);
}

TEST_F(CalendarControlTest, PressesSelectDaysOrAnEventAndAreReported)
{
    cal->showDay(jan15);
    cal->store()->addEvent(Event(5, jan15, QTime(7, 0), QTime(8, 0), "Swim"));
    QList<int> selection;
    QList<Qt::MouseButton> presses;
    QObject::connect(cal.get(), &CalendarControl::selectionChanged, [&](int kind) { selection << kind; });
    QObject::connect(cal.get(), &CalendarControl::mousePressed, [&](Qt::MouseButton b, const QPoint&) { presses << b; });

    // A right click selects the event too, and the signal names the button used.
    Click(cal.get(), centreOf(5), Qt::RightButton);
    EXPECT_EQ(cal->selectedEventId(), 5);
    EXPECT_EQ(selection, QList<int>({CalendarControl::SelectionEvent}));
    EXPECT_EQ(presses, QList<Qt::MouseButton>({Qt::RightButton}));

    selection.clear();
    const QRect box = cal->dayRect(QDate(2026, 1, 20));
    Click(cal.get(), QPoint(box.center().x(), box.bottom() - 3));
    // Selecting a day lets go of the event; id 0 stands for none.
    EXPECT_EQ(cal->selectedEventId(), 0);
    EXPECT_EQ(cal->selectionBegin(), QDate(2026, 1, 20));
    EXPECT_EQ(selection, QList<int>({CalendarControl::SelectionDays}));

    const QRect later = cal->dayRect(QDate(2026, 1, 22));
    // Shift keeps the 20th as the fixed end and stretches the selection to the day clicked.
    Click(cal.get(), QPoint(later.center().x(), later.bottom() - 3), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(cal->selectionBegin(), QDate(2026, 1, 20));
    EXPECT_EQ(cal->selectionEnd(), QDate(2026, 1, 22));

    QList<QPoint> doubles;
    QObject::connect(cal.get(), &CalendarControl::doubleClicked, [&](const QPoint& p) { doubles << p; });
    SendMouse(cal.get(), QEvent::MouseButtonDblClick, centreOf(5));
    ASSERT_EQ(doubles.size(), 1);
    // The signal hands out a point in the control's own coordinates, so hitTest can turn it back
    // into the event.
    EXPECT_EQ(cal->hitTest(doubles.first()).eventId, 5);
}

TEST_F(CalendarControlTest, DraggingMovesAnEventAfterAskingAndCanBeRefused)
{
    cal->showDay(jan15);
    cal->store()->addEvent(Event(5, jan15, QTime(7, 0), QTime(8, 0), "Swim"));
    QList<int> asked;
    bool refuse = true;
    // The control asks through a pointer before it changes anything. The handler runs within the
    // signal call, so its answer is there when the control goes on.
    QObject::connect(cal.get(), &CalendarControl::beforeEditOperation, [&](int op, int, bool* cancel) {
        asked << op;
        *cancel = refuse;
    });
    QList<CalendarEvent> changed;
    QObject::connect(cal.get(), &CalendarControl::eventChanged, [&](const CalendarEvent& e) { changed << e; });
    const QRect target = cal->dayRect(QDate(2026, 1, 21));
    const QPoint drop(target.center().x(), target.bottom() - 3);

    Drag(cal.get(), centreOf(5), drop);
    // Asked once for the whole drag, not for each move.
    EXPECT_EQ(asked, QList<int>({CalendarControl::EditDragMove}));
    EXPECT_EQ(changed.count(), 0);
    // A refused move leaves the stored event as it was, besides sending no signal.
    EXPECT_EQ(cal->store()->getEvent(5)->start.date(), jan15);

    refuse = false;
    // The same path again; the event is still on the 15th, so only the answer differs.
    Drag(cal.get(), centreOf(5), drop);
    ASSERT_EQ(changed.count(), 1);
    const CalendarEvent moved = changed.first();
    // The month view gives a day but no time: the date goes on by six days and 07:00 to 08:00 is
    // kept.
    EXPECT_EQ(moved.start, QDateTime(QDate(2026, 1, 21), QTime(7, 0)));
    EXPECT_EQ(moved.end, QDateTime(QDate(2026, 1, 21), QTime(8, 0)));
    EXPECT_EQ(cal->store()->getEvent(5)->start, moved.start);
    EXPECT_EQ(cal->selectionBegin(), QDate(2026, 1, 21));
}

TEST_F(CalendarControlTest, ADragLetGoOverNoDayOrEndedByEscapeMovesNothing)
{
    // One stored event serves all the views; each pass puts it back to its first times.
    cal->store()->addEvent(Event(5, jan15, QTime(7, 0), QTime(8, 0), "Swim"));
    QList<CalendarEvent> changed;
    QObject::connect(cal.get(), &CalendarControl::eventChanged, [&](const CalendarEvent& e) { changed << e; });
    for (const int view : {CalendarControl::DayView, CalendarControl::WorkWeekView, CalendarControl::WeekView,
                           CalendarControl::MonthView, CalendarControl::FullWeekView}) {
        // Each view from the same start, so that a fault names its view.
        cal->store()->changeEvent(Event(5, jan15, QTime(7, 0), QTime(8, 0), "Swim"));
        changed.clear();
        cal->setViewType(view);
        cal->showDay(jan15);
        ASSERT_TRUE(cal->eventRect(5).isValid()) << "view " << view;
        // Over the next day (a later hour of the same day where the view
        // shows one day only), then let go beside and below the control: in
        // a timeline a point below it is still in a day's column.
        const QRect nextDay = cal->dayRect(jan15.addDays(1));
        // The day view has no box for the 16th, so a point three item heights down is taken
        // instead, about three hours later for an item of one hour.
        const QPoint next = nextDay.isValid() ? nextDay.center() : centreOf(5) + QPoint(0, cal->eventRect(5).height() * 3);
        ASSERT_TRUE(cal->rect().contains(next)) << "view " << view;
        // One point beside the control at a height where there are days, one below it in line with
        // a day's column.
        for (const QPoint outside : {QPoint(cal->width() + 40, next.y()), QPoint(next.x(), cal->height() + 40)}) {
            SendMouse(cal.get(), QEvent::MouseButtonPress, centreOf(5));
            // The drag first passes over a day that could take the item, so there is a target
            // which letting go outside must not fall back on.
            SendMouse(cal.get(), QEvent::MouseMove, next);
            SendMouse(cal.get(), QEvent::MouseMove, outside);
            SendMouse(cal.get(), QEvent::MouseButtonRelease, outside);
        }
        // Escape on the next day, then let go there.
        SendMouse(cal.get(), QEvent::MouseButtonPress, centreOf(5));
        SendMouse(cal.get(), QEvent::MouseMove, next);
        Key(cal.get(), Qt::Key_Escape);
        // Moves that still arrive after Escape must not start the drag again.
        SendMouse(cal.get(), QEvent::MouseMove, next + QPoint(2, 2));
        SendMouse(cal.get(), QEvent::MouseButtonRelease, next);
        EXPECT_TRUE(changed.isEmpty()) << "view " << view;
        EXPECT_EQ(cal->store()->getEvent(5)->start, QDateTime(jan15, QTime(7, 0))) << "view " << view;
    }
}

TEST_F(CalendarControlTest, ResizingInTheTimelineChangesTheEnd)
{
    cal->setViewType(CalendarControl::DayView);
    cal->setScaleRange(QTime(5, 0), QTime(23, 0));
    cal->showDay(jan15);
    cal->store()->addEvent(Event(1, jan15, QTime(10, 0), QTime(11, 0), "Lift"));
    QList<int> asked;
    QObject::connect(cal.get(), &CalendarControl::beforeEditOperation, [&](int op, int, bool*) { asked << op; });
    const QRect r = cal->eventRect(1);
    // An item is drawn a little lower than its time, so two pixels are added back to get the
    // height of an hour.
    const double hour = r.height() + 2;   // the event is one hour high
    // Takes hold one pixel inside the bottom edge and goes an hour down, so 11:00 becomes 12:00
    // while the start stays.
    Drag(cal.get(), QPoint(r.center().x(), r.bottom() - 1), QPoint(r.center().x(), int(r.bottom() + hour)));
    EXPECT_EQ(asked, QList<int>({CalendarControl::EditResizeEnd}));
    const CalendarEvent e = *cal->store()->getEvent(1);
    EXPECT_EQ(e.start, QDateTime(jan15, QTime(10, 0)));
    EXPECT_EQ(e.end, QDateTime(jan15, QTime(12, 0)));
}

// Under Europe/Berlin, on the days summer time begins (2027-03-28) and ends
// (2027-10-31), a moved or resized item keeps its times of day and its
// length as the wall clock reads them; so does an item whose end its dialog
// took before its start.
TEST_F(CalendarControlTest, AnItemMovedKeepsItsWallClockTimesOnSummerTimeChangeDays)
{
    // The time zone is set for a separate process that runs this same test. The parent only checks
    // its result and returns, so everything below runs in the child alone.
    if (!qv::test::InTestChild()) {
        EXPECT_TRUE(qv::test::RunTestInChild({{QStringLiteral("TZ"), QStringLiteral("Europe/Berlin")}}));
        return;
    }
    // In Berlin the clock jumps from 02:00 to 03:00 on this day. That 02:30 is not a valid time
    // shows the zone is really in force.
    ASSERT_FALSE(QDateTime(QDate(2027, 3, 28), QTime(2, 30)).isValid()) << "the child's clock is not Berlin's";
    const QDate spring(2027, 3, 28), autumn(2027, 10, 31), plain(2027, 3, 30);
    // Compares what the clock reads and not the time elapsed, which differs across a change of the
    // clock.
    const auto wall = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString(); };

    struct Case {
        QDate day;
        QTime start, end;
    };
    // On the spring day 02:30 does not exist. On the autumn day 01:30 to 03:30 is two hours by the
    // clock but three in elapsed time. The last row ends before it starts.
    const Case boxes[] = {{spring, QTime(2, 30), QTime(3, 30)}, {autumn, QTime(1, 30), QTime(3, 30)},
                          {plain, QTime(10, 0), QTime(9, 0)}};
    cal->setViewType(CalendarControl::MonthView);
    int id = 10;
    for (const Case& c : boxes) {
        SCOPED_TRACE(wall(QDateTime(c.day, c.start)));
        cal->store()->addEvent(Event(++id, c.day, c.start, c.end, "Note"));
        cal->showDay(c.day);
        const QRect next = cal->dayRect(c.day.addDays(1));
        Drag(cal.get(), centreOf(id), QPoint(next.center().x(), next.bottom() - 3));
        const CalendarEvent moved = *cal->store()->getEvent(id);
        // Expected from the next day and the row's own times: the spring item must read 02:30 to
        // 03:30 on 29 March, where both times exist.
        EXPECT_EQ(wall(moved.start), wall(QDateTime(c.day.addDays(1), c.start)));
        EXPECT_EQ(wall(moved.end), wall(QDateTime(c.day.addDays(1), c.end)));
    }

    // In the day view the same path moves and resizes an item alike on the
    // change day and on a plain day.
    cal->setViewType(CalendarControl::DayView);
    cal->setScaleRange(QTime(0, 0), QTime(23, 0));
    QStringList landed;
    for (const QDate& day : {spring, plain}) {
        cal->store()->addEvent(Event(++id, day, QTime(10, 0), QTime(11, 0), "Lift"));
        cal->showDay(day);
        const QRect r = cal->eventRect(id);
        ASSERT_TRUE(r.isValid());
        const int hour = r.height() + 2;   // the item is one hour high
        Drag(cal.get(), r.center(), r.center() + QPoint(0, 2 * hour));
        // Asked for again, since the first drag has moved the bottom edge that the second one
        // takes hold of.
        const QRect after = cal->eventRect(id);
        Drag(cal.get(), QPoint(after.center().x(), after.bottom() - 1), QPoint(after.center().x(), after.bottom() + hour));
        const CalendarEvent e = *cal->store()->getEvent(id);
        // The date and the blank after it are 11 characters; cutting them leaves only the times,
        // so the two days can be compared.
        landed << QString::fromStdString(wall(e.start)).mid(11) + "-" + QString::fromStdString(wall(e.end)).mid(11);
    }
    ASSERT_EQ(landed.size(), 2);
    EXPECT_EQ(landed[0], landed[1]);   // 12:30-14:30: moved two slots of an hour, then an hour longer
    EXPECT_EQ(landed[0], "12:30-14:30");
}

// Past midnight the calendar and the date picker repaint by themselves, so
// their mark of today moves to the new day.
TEST_F(CalendarControlTest, TheMarkOfTodayMovesAtMidnight)
{
    // Counts paint events from outside and returns false, so the widget still gets them and paints
    // as usual.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    // Set before the two widgets are made, 200 milliseconds short of midnight.
    Clock::setFixed(QDateTime(jan15, QTime(23, 59, 59, 800)));
    CalendarControl calendar;
    CalendarDatePicker picker;
    for (QWidget* w : {static_cast<QWidget*>(&calendar), static_cast<QWidget*>(&picker)}) {
        w->resize(500, 400);
        w->show();
    }
    calendar.showDay(jan15);
    PaintCount calendarPaints, pickerPaints;
    calendar.installEventFilter(&calendarPaints);
    picker.installEventFilter(&pickerPaints);
    // Shown and painted, then nothing more until midnight.
    ASSERT_TRUE(qv::test::WaitFor([&] { return calendarPaints.paints > 0 && pickerPaints.paints > 0; }, 5000));
    // Handles repaints still waiting from the first showing, so they are not taken for the ones at
    // midnight.
    QCoreApplication::processEvents();
    calendarPaints.paints = pickerPaints.paints = 0;
    // Only the clock changes here and neither widget is called, so a paint seen after this comes
    // from the widget itself.
    Clock::setFixed(QDateTime(jan15.addDays(1), QTime(0, 0, 0, 100)));
    EXPECT_TRUE(qv::test::WaitFor([&] { return calendarPaints.paints > 0 && pickerPaints.paints > 0; }, 1500))
        << calendarPaints.paints << " " << pickerPaints.paints;
    // The fixed time is set through a static call, not on the widgets, so it has to be given back
    // for later tests.
    Clock::clearFixed();
}

TEST_F(CalendarControlTest, KeysAreOfferedToTheHandlerFirst)
{
    cal->showDay(jan15);
    cal->store()->addEvent(Event(5, jan15, QTime(7, 0), QTime(8, 0), "Swim"));
    // Selects the event; Delete, F2 and typing below all act on the selected one.
    Click(cal.get(), centreOf(5));
    bool swallow = true;
    QList<int> asked;
    bool refuse = true;
    // The handler gets the key by pointer and sets it to 0 to keep it from the control.
    QObject::connect(cal.get(), &CalendarControl::keyPressed, [&](int* key) {
        if (swallow && *key == Qt::Key_Delete) *key = 0;
    });
    QObject::connect(cal.get(), &CalendarControl::beforeEditOperation, [&](int op, int, bool* cancel) {
        asked << op;
        *cancel = refuse;
    });

    Key(cal.get(), Qt::Key_Delete);
    EXPECT_TRUE(cal->store()->getEvent(5)) << "a swallowed Delete removes nothing";
    // A swallowed key stops before the question: the control does not even ask whether it may
    // delete.
    EXPECT_TRUE(asked.isEmpty());

    Key(cal.get(), Qt::Key_F2);
    Key(cal.get(), Qt::Key_A, "a");
    // F2 and typing both lead to the subject's editor but ask with different codes, so a handler
    // can tell them apart.
    EXPECT_EQ(asked, QList<int>({CalendarControl::EditSubjectByF2, CalendarControl::EditSubjectByTyping}));
    EXPECT_FALSE(cal->findChild<QLineEdit*>()) << "a refused edit opens no editor";

    // Allowed, typing starts an editor over the event; Return keeps the text.
    refuse = false;
    int changed = 0;
    QObject::connect(cal.get(), &CalendarControl::eventChanged, [&](const CalendarEvent&) { ++changed; });
    Key(cal.get(), Qt::Key_B, "B");
    auto* editor = cal->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The typed letter starts a new text in place of "Swim", so the first key press is not lost.
    EXPECT_EQ(editor->text(), "B");
    editor->setText("Bike");
    // Sent to the editor, which holds the text, and not to the calendar.
    Key(editor, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(cal->store()->getEvent(5)->subject, "Bike");
    EXPECT_EQ(changed, 1);

    swallow = false;
    Key(cal.get(), Qt::Key_Delete);
    EXPECT_EQ(asked.last(), int(CalendarControl::EditDeleteEvent));
    EXPECT_FALSE(cal->store()->getEvent(5)) << "an unswallowed Delete removes the selected event";
}

TEST_F(CalendarControlTest, ScreenshotShowsEventsInTheirLabelColours)
{
    QPixmap done(16, 16);
    done.fill(QColor(0, 150, 0));
    // The mark for completed items is a plain green square under id -1. Its colour is searched for
    // below.
    cal->registerIcon(-1, done);
    cal->showDay(jan15);
    // Every item has a label of its own, two share the 15th and one lies in December, so a colour
    // from the wrong item or a skipped neighbouring month shows up.
    const struct {
        int id;
        QDate day;
        int label;
        bool complete;
    } items[] = {{1, {2026, 1, 5}, 1, false}, {2, {2026, 1, 6}, 3, true}, {3, {2026, 1, 15}, 6, false},
                 {4, {2026, 1, 15}, 10, false}, {5, {2025, 12, 30}, 8, false}, {6, {2026, 1, 28}, 5, false}};
    for (const auto& it : items) {
        CalendarEvent e = Event(it.id, it.day, QTime(9, 0), QTime(9, 30), QStringLiteral("Item %1").arg(it.id), it.label);
        if (it.complete) e.customIcons << -1;
        cal->store()->addEvent(e);
    }
    QImage shot(cal->size(), QImage::Format_RGB32);
    cal->render(&shot);

    for (const auto& it : items) {
        const QRect r = cal->eventRect(it.id);
        ASSERT_FALSE(r.isEmpty());
        // Sampled near the left edge at half height, to meet the item's fill and not its letters.
        const QColor seen = shot.pixelColor(r.left() + 2, r.center().y());
        EXPECT_EQ(seen, CalendarLabelColor(it.label)) << "item " << it.id;
    }
    // The done mark sits at the right end of the completed item only.
    auto hasMark = [&](int id) {
        const QRect r = cal->eventRect(id);
        for (int x = r.right() - 20; x < r.right(); ++x)
            if (shot.pixelColor(x, r.center().y()) == QColor(0, 150, 0)) return true;
        return false;
    };
    EXPECT_TRUE(hasMark(2));
    EXPECT_FALSE(hasMark(1));
    // The two themes look different.
    const QPoint header = cal->dayRect(QDate(2026, 1, 20)).topLeft() + QPoint(3, 3);
    const QColor blue = shot.pixelColor(header);
    cal->setVisualTheme(CalendarControl::ThemeClassic);
    QImage classic(cal->size(), QImage::Format_RGB32);
    cal->render(&classic);
    EXPECT_NE(classic.pixelColor(header), blue);
}

// The month view's day numbers read on their headers in both themes, those
// of the months beside the shown one as well (quieter, still 4.5:1).
TEST_F(CalendarControlTest, EveryDayNumberOfTheMonthViewReadsOnItsHeader)
{
    cal->setViewType(CalendarControl::MonthView);
    cal->showDay(jan15);
    for (const int theme : {int(CalendarControl::ThemeBlue), int(CalendarControl::ThemeClassic)}) {
        cal->setVisualTheme(theme);
        QImage shot(cal->size(), QImage::Format_RGB32);
        cal->render(&shot);
        int others = 0;
        for (const qv::test::DrawnText& t : qv::test::DrawnTexts(cal.get())) {
            bool number = false;
            const int day = t.text.trimmed().toInt(&number);
            // Weekday names and other texts are passed over; only whole numbers that can be a day
            // remain.
            if (!number || day < 1 || day > 31) continue;
            const QRect at = t.rect.toAlignedRect();
            const QColor ground = qv::test::GroundBeside(shot, at, shot.rect());
            ASSERT_TRUE(ground.isValid());
            // A number alone does not tell its month, so its row helps: above the row of the 15th,
            // numbers over 20 are December's, as 28 is and 4 is not; below the row of the 26th,
            // numbers under 15 are February's.
            const bool other = (at.top() < cal->dayRect(jan15).top() && day > 20)
                            || (at.top() > cal->dayRect(QDate(2026, 1, 26)).bottom() && day < 15);
            others += other ? 1 : 0;
            EXPECT_GE(qv::test::MeasuredContrast(t.ink, ground), 4.5)
                << "theme " << theme << ", day " << day << (other ? " of another month" : "") << ": "
                << t.ink.name().toStdString() << " on " << ground.name().toStdString();
        }
        // Were no number recognised as a neighbouring month's, the loop would pass without testing
        // the quieter ones.
        EXPECT_GT(others, 0) << "the view shows days of the months beside";
    }
}

// The calendar shows that it has the focus: the selected day is framed while
// it has it.
TEST_F(CalendarControlTest, TheMonthViewShowsItHasTheFocus)
{
    cal->setViewType(CalendarControl::MonthView);
    cal->showDay(jan15);
    cal->show();
    // Qt gives a widget the keyboard focus only while its window is the active one.
    QApplication::setActiveWindow(cal.get());
    cal->clearFocus();
    processEvents();
    ASSERT_FALSE(cal->hasFocus());
    const QRect day = cal->dayRect(jan15);
    // The picture without focus serves twice: the focused one must differ from it, and the last
    // one must be equal to it again.
    const QImage without = cal->grab(day).toImage();
    cal->setFocus();
    processEvents();
    ASSERT_TRUE(cal->hasFocus());
    EXPECT_NE(cal->grab(day).toImage(), without) << "the selected day is framed";
    cal->clearFocus();
    processEvents();
    EXPECT_EQ(cal->grab(day).toImage(), without);
}

// An item of the month view whose text ends in "…" shows it whole on hover;
// one that is shown whole has no hover text.
TEST_F(CalendarControlTest, AnItemCutInTheMonthViewShowsItsWholeTextOnHover)
{
    cal->setViewType(CalendarControl::MonthView);
    cal->showDay(jan15);
    const QString whole = QStringLiteral("Intervals on the track with the running club, then a long easy walk home");
    cal->store()->addEvent(Event(1, jan15, QTime(9, 0), QTime(9, 30), whole));
    cal->store()->addEvent(Event(2, QDate(2026, 1, 20), QTime(9, 0), QTime(9, 30), QStringLiteral("Run")));
    cal->show();
    processEvents();
    const auto hover = [&](int id) {
        const QPoint at = cal->eventRect(id).center();
        // A tool tip request carries the point twice, in the widget and on the screen, so both are
        // given.
        QHelpEvent help(QEvent::ToolTip, at, cal->mapToGlobal(at));
        QApplication::sendEvent(cal.get(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ASSERT_FALSE(cal->eventRect(1).isEmpty());
    // The short item comes first: the application has one tool tip at a time, and one left from
    // the long item would be read here as this item's.
    EXPECT_EQ(hover(2), QString()) << "a text shown whole has no hover text";
    const QString shown = hover(1);
    // Only the end is compared, so the hover text may put something before the subject.
    EXPECT_TRUE(shown.endsWith(whole)) << shown.toStdString();
}

TEST_F(CalendarControlTest, DatePickerShowsPickedDaysWeeksAndMonthsInTheCalendar)
{
    CalendarDatePicker picker;
    picker.resize(180, 500);
    // Attached before the calendar shows its day, so the picker has to follow the change.
    picker.attachToCalendar(cal.get());
    cal->showDay(jan15);
    EXPECT_TRUE(picker.isSelected(jan15)) << "the picker follows the calendar";
    int calSelection = 0;
    QObject::connect(cal.get(), &CalendarControl::selectionChanged, [&](int) { ++calSelection; });

    Click(&picker, picker.dayRect(QDate(2026, 1, 20)).center());
    EXPECT_EQ(cal->selectionBegin(), QDate(2026, 1, 20));
    EXPECT_EQ(cal->viewType(), CalendarControl::DayView) << "a day chosen shows the day view";
    // One click changes both the view and the selection, yet is reported once.
    EXPECT_EQ(calSelection, 1);

    // The week number picks the whole week from Sunday the 18th to Saturday the 24th and brings
    // the week view.
    Click(&picker, picker.weekNumberRect(QDate(2026, 1, 20)).center());
    EXPECT_EQ(cal->viewType(), CalendarControl::WeekView);
    EXPECT_EQ(cal->selectionBegin(), QDate(2026, 1, 18));
    EXPECT_EQ(cal->selectionEnd(), QDate(2026, 1, 24));

    // The title of the first month shown picks all of January and brings the month view.
    Click(&picker, picker.titleRect(0).center());
    EXPECT_EQ(cal->viewType(), CalendarControl::MonthView);
    EXPECT_EQ(cal->selectionBegin(), QDate(2026, 1, 1));
    EXPECT_EQ(cal->selectionEnd(), QDate(2026, 1, 31));

    // Separate days and runs, as the multi-date chooser needs them.
    picker.attachToCalendar(nullptr);
    picker.selectDay(QDate(2026, 1, 5));
    Click(&picker, picker.dayRect(QDate(2026, 1, 7)).center(), Qt::LeftButton, Qt::ControlModifier);
    picker.addDay(QDate(2026, 1, 8));
    picker.addDay(QDate(2026, 1, 12));
    using Range = QPair<QDate, QDate>;
    // The 5th was selected, the 7th taken in by Ctrl+click, the 8th and 12th added. Neighbouring
    // days join into one range, so 7 and 8 are a pair while 5 and 12 stay alone.
    EXPECT_EQ(picker.selectedRanges(), QList<Range>({{QDate(2026, 1, 5), QDate(2026, 1, 5)},
                                                     {QDate(2026, 1, 7), QDate(2026, 1, 8)},
                                                     {QDate(2026, 1, 12), QDate(2026, 1, 12)}}));
    Click(&picker, picker.dayRect(QDate(2026, 1, 7)).center(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(picker.isSelected(QDate(2026, 1, 7))) << "Ctrl+click takes a picked day out";

    const QDate shown = picker.firstMonth();
    Click(&picker, picker.nextRect().center());
    EXPECT_EQ(picker.firstMonth(), shown.addMonths(1));
}

TEST_F(CalendarControlTest, PrintingGoesThroughSetUpAndPreviewWithTheTitle)
{
    // Decides beforehand how the print dialog is answered; the result of the page set-up must
    // follow that answer both times.
    responder().acceptPrint(false);
    EXPECT_FALSE(cal->printPageSetup());
    responder().acceptPrint(true);
    EXPECT_TRUE(cal->printPageSetup());

    cal->setPrintTitle("Calendar for Ann");
    cal->showDay(jan15);
    cal->store()->addEvent(Event(1, jan15, QTime(9, 0), QTime(9, 30), "Run", 2));
    bool painted = false;
    // Set before the preview is opened, because the modal dialog holds up printPreview until this
    // handler has closed it.
    responder().onModal("QPrintPreviewDialog", [&](QDialog* d) {
        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The inner block ends the painter before the page's pixels are read.
            QPainter p(&page);
            cal->paintPage(&p, page.rect());
        }
        // Dark title text across the top, the event's colour in the view below.
        int dark = 0, label = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (y < 40 && c.lightness() < 80) ++dark;
                if (c == CalendarLabelColor(2)) ++label;
            }
        // More than 20 pixels of each kind are asked for, so a few stray ones do not count as a
        // title or an event.
        painted = dark > 20 && label > 20;
        d->close();
    });
    cal->printPreview(true, 0, 0, 15000, 12000);
    EXPECT_TRUE(responder().modalWindowsShown().contains("QPrintPreviewDialog"));
    EXPECT_TRUE(painted);
}

// A subject of several lines (a note's text) in an item of one line is drawn
// as one line inside the item, in every view, never as lines cut by its edges.
TEST_F(CalendarControlTest, ASubjectOfSeveralLinesInAnItemOfOneLineIsDrawnOnOneLine)
{
    cal->setScaleRange(QTime(5, 0), QTime(23, 0));
    cal->showDay(jan15);
    // Has no length, so it is drawn at its least height, and holds both kinds of line break, "\n"
    // and "\r\n".
    cal->store()->addEvent(Event(1, jan15, QTime(6, 0), QTime(6, 0), "Note - x\ny\r\nz"));
    for (const auto view : {CalendarControl::DayView, CalendarControl::MonthView}) {
        SCOPED_TRACE(view == CalendarControl::DayView ? "day" : "month");
        cal->setViewType(view);
        const QRect item = cal->eventRect(1);
        ASSERT_FALSE(item.isEmpty());
        // The rule is about items with room for one line; a taller one would not test it.
        ASSERT_LT(item.height(), 2 * QFontMetrics(cal->font()).height());
        QStringList inItem;
        for (const qv::test::DrawnText& t : qv::test::DrawnTexts(cal.get())) {
            // Only texts that touch the item are looked at; the rectangle is rounded outwards so
            // that a part of a pixel counts.
            if (!item.intersects(t.rect.toAlignedRect())) continue;
            inItem << t.text;
            EXPECT_GE(t.rect.top(), item.top() - 1) << qPrintable(t.text);
            EXPECT_LE(t.rect.bottom(), item.bottom() + 1) << qPrintable(t.text);
        }
        ASSERT_EQ(inItem.size(), 1) << qPrintable(inItem.join(QLatin1Char('|')));
        // Each break becomes a single blank, "\r\n" as well, which gives "Note - x y z". The other
        // form has the start time in front and may be cut short.
        EXPECT_TRUE(inItem[0].contains(QStringLiteral("Note - x y z")) || inItem[0].startsWith(QStringLiteral("06:00 Note")))
            << qPrintable(inItem[0]);
        EXPECT_FALSE(inItem[0].contains(QLatin1Char('\n')));
    }
}
