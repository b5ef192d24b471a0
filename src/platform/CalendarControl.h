// The calendar control: a custom-painted view of an event store with day,
// work-week, week, month and full-week views.
//
// The store (`CalendarEventStore`) holds events addressed by id; the control
// lays out the events of the days it shows, answers hit tests, lets the user
// select days or an event, drag an event to another day or time, resize it in
// the timeline views and edit its subject in place. Every user action that a
// window may want to refuse is announced first (`keyPressed`,
// `beforeEditOperation`), and every change is reported afterwards
// (`eventChanged`, `selectionChanged`).
//
// The layout is computed apart from the painting, so that the model (what is
// where) can be tested without looking at pixels.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>

class QLineEdit;
class QPainter;
class QPrinter;

namespace qv {

struct CalendarEvent {
    int id = 0;
    QDateTime start;
    QDateTime end;
    QString subject;
    QString body;
    int label = 0;                              // 0 none, 1..10 a colour each
    QHash<QString, QVariant> customProperties;
    QList<int> customIcons;                     // ids of icons registered with the control

    // The days the event covers: from its start day to its end day; an end at
    // midnight does not cover the day it opens, an end before the start
    // covers the start day only.
    QDate firstDay() const { return start.date(); }
    QDate lastDay() const;
    bool coversDay(const QDate& day) const { return day >= firstDay() && day <= lastDay(); }
};

// The events of a calendar, addressed by id.
class CalendarEventStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new event with that id; it is not in the store until added.
    CalendarEvent createEvent(int id) const;
    // Adds an event; false (and nothing added) when the id is already stored.
    bool addEvent(const CalendarEvent& event);
    std::optional<CalendarEvent> getEvent(int id) const;
    // Replaces the stored event of the same id; false when there is none.
    bool changeEvent(const CalendarEvent& event);
    // Removes the event; false when there is none.
    bool deleteEvent(int id);
    void removeAllEvents();

    int count() const { return int(events_.size()); }
    // Every event, in the order in which they were added.
    QList<CalendarEvent> events() const { return events_; }
    // The events that cover a day, by start time.
    QList<CalendarEvent> eventsOn(const QDate& day) const;

signals:
    void changed();

private:
    int indexOf(int id) const;
    QList<CalendarEvent> events_;
};

// What lies at a point of the control.
struct CalendarHit {
    enum Kind { Nothing = 0, Place = 1, Event = 2 };
    Kind kind = Nothing;
    QDate date;         // the day at the point (Place and Event)
    QTime time;         // timeline views: the start of the half hour at the point
    int eventId = 0;    // Event
    bool topEdge = false;      // timeline views: the point is on the event's top edge
    bool bottomEdge = false;   // ... or on its bottom edge
};

class CalendarControl : public QWidget {
    Q_OBJECT
public:
    enum ViewType { DayView = 0, WorkWeekView = 1, WeekView = 2, MonthView = 3, FullWeekView = 4 };
    enum SelectionKind { SelectionDays = 1, SelectionEvent = 2 };
    // Edit operations announced by `beforeEditOperation`.
    enum EditOperation {
        EditDragCopy = 1,
        EditDragMove = 2,
        EditResizeBegin = 3,
        EditResizeEnd = 4,
        EditSubjectByF2 = 5,
        EditSubjectByMouseClick = 6,
        EditSubjectByTyping = 7,
        EditDeleteEvent = 8,
    };
    // The two looks of the control.
    enum Theme { ThemeClassic = 0, ThemeBlue = 3 };

    explicit CalendarControl(QWidget* parent = nullptr);
    ~CalendarControl() override;

    CalendarEventStore* store() const { return store_; }

    // The most characters a subject edited in place holds (0: no limit but
    // a line edit's own), what the stored subject's column takes: typing
    // stops there and a longer paste is refused whole.
    int subjectMaxLength() const { return subjectMaxLength_; }
    void setSubjectMaxLength(int characters) { subjectMaxLength_ = std::max(0, characters); }

    // --- views ---------------------------------------------------------------
    int viewType() const { return viewType_; }
    // Switches the view; numbers outside 0..4 are ignored.
    void setViewType(int view);
    int visualTheme() const { return theme_; }
    void setVisualTheme(int theme);
    // 1 = Sunday .. 7 = Saturday; other values are ignored.
    int firstDayOfWeek() const { return firstDayOfWeek_; }
    void setFirstDayOfWeek(int day);
    QTime workDayStart() const { return workStart_; }
    QTime workDayEnd() const { return workEnd_; }
    void setWorkDayStart(const QTime& t);
    void setWorkDayEnd(const QTime& t);
    // The hours the timeline views show.
    QTime scaleMinTime() const { return scaleMin_; }
    QTime scaleMaxTime() const { return scaleMax_; }
    void setScaleRange(const QTime& min, const QTime& max);
    // Day headers of the month view: an ordinary day, the first day of a
    // month, 1 January, and today.
    void setMonthHeaderFormats(const QString& day, const QString& firstOfMonth, const QString& firstOfYear,
                               const QString& today);
    QStringList monthHeaderFormats() const { return monthFormats_; }
    // Day headers of the week view.
    void setWeekHeaderFormat(const QString& format);
    QString weekHeaderFormat() const { return weekFormat_; }
    // The text a day's header shows in the active view.
    QString dayHeaderText(const QDate& day) const;

    // Pictures shown inside events that list the icon's id.
    void registerIcon(int id, const QPixmap& picture);
    bool hasIcon(int id) const { return icons_.contains(id); }

    // Shows a day in the active view; with `select` the day becomes the
    // selection (reported as a change of the selected days).
    void showDay(const QDate& day, bool select = true);
    // Shows a day in the month view.
    void showDayInMonthView(const QDate& day, bool select = true);
    QDate shownDay() const { return anchor_; }
    // The days the active view shows, first and last.
    QDate firstVisibleDay() const;
    QDate lastVisibleDay() const;
    QList<QDate> visibleDays() const;

    // --- selection -------------------------------------------------------------
    bool hasDaySelection() const { return selBegin_.isValid(); }
    QDate selectionBegin() const { return selBegin_ <= selEnd_ ? selBegin_ : selEnd_; }
    QDate selectionEnd() const { return selBegin_ <= selEnd_ ? selEnd_ : selBegin_; }
    int selectedEventId() const { return selectedEvent_; }
    // Selects a run of days (no event); reported as a change of the selected days.
    void selectDays(const QDate& first, const QDate& last);

    // --- model of the active view -------------------------------------------------
    CalendarHit hitTest(const QPoint& pos) const;
    // Where an event is drawn (its first piece), or an empty rectangle.
    QRect eventRect(int id) const;
    // The box of a day in the active view, or an empty rectangle.
    QRect dayRect(const QDate& day) const;
    // How many of a day's events do not fit in its box (month and week views).
    // A click on the "+n" drawn for them shows that day in the day view.
    int hiddenEventCount(const QDate& day) const;
    // Where that "+n" is drawn (and clicked), or an empty rectangle.
    QRect hiddenCountRect(const QDate& day) const;
    // The time scale's labels of a timeline view (day, work week, full
    // week), each with where it is drawn; none in the month and week views.
    QVector<QPair<QRect, QString>> timeScaleLabels() const;
    // Redraws after options or events changed.
    void redraw();

    // --- printing ----------------------------------------------------------------
    QString printTitle() const { return printTitle_; }
    void setPrintTitle(const QString& title) { printTitle_ = title; }
    // The printer set-up; true when the person confirmed it and the printer
    // takes jobs (see PrinterTakesJobs).
    bool printPageSetup();
    // Opens the print preview, whose Print prints the calendar through the
    // print door (see PrintThroughDoor). Left, top,
    // width and height are twips; `centred` is kept for the callers' sake and
    // places nothing.
    void printPreview(bool centred, int left, int top, int width, int height);
    // Draws the title and the active view onto a page.
    void paintPage(QPainter* painter, const QRect& page) const;
    QPrinter* printer();

signals:
    void doubleClicked(const QPoint& pos);
    void mousePressed(Qt::MouseButton button, const QPoint& pos);
    // A key pressed in the control; setting the key to 0 swallows it.
    void keyPressed(int* key);
    // Asked before an edit starts; setting `cancel` refuses it.
    void beforeEditOperation(int operation, int eventId, bool* cancel);
    // An event was moved, resized or renamed by the user (already in the store).
    void eventChanged(const qv::CalendarEvent& event);
    void selectionChanged(int kind);
    // The days shown changed (another day, view or first day of the week).
    void visibleRangeChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // The computed layout of a view in an area (public for the painter helpers).
    struct DayBox {
        QDate date;
        QRect rect;      // the whole box (timeline: the day's column of slots)
        QRect header;    // the day's header
        bool otherMonth = false;
    };
    struct ItemBox {
        int id = 0;
        QDate day;
        QRect rect;
    };
    struct Layout {
        bool timeline = false;
        QRect area;
        QVector<DayBox> days;
        QVector<ItemBox> items;
        QVector<QPair<QRect, QString>> captions;   // weekday names, time scale labels
        QRect slotArea;                             // timeline: the area of the time slots
        int slotCount = 0;
        double slotHeight = 0;
        QTime scaleStart;                           // timeline: the time of the first slot
        QHash<QDate, int> hidden;                  // events that did not fit, by day
        QHash<QDate, QRect> markers;               // where each such day's "+n" is drawn
    };

private:
    Layout computeLayout(const QRect& area, const QFontMetrics& fm) const;
    void layoutTimeline(Layout& l, const QFontMetrics& fm) const;
    void layoutBoxes(Layout& l, const QFontMetrics& fm) const;
    void placeItemsInBox(Layout& l, const DayBox& box, const QFontMetrics& fm) const;
    const Layout& layout() const;
    void invalidate();
    void paintLayout(QPainter& p, const Layout& l, const QFontMetrics& fm) const;
    QList<CalendarEvent> eventsOnForView(const QDate& day) const;
    bool askEdit(int operation, int eventId);
    void setAnchor(const QDate& day);
    void startInPlaceEdit(int eventId, const QString& initialText);
    void finishInPlaceEdit(bool commit);
    void updateDrag(const QPoint& pos);
    QDate weekStartOf(const QDate& day) const;

    CalendarEventStore* store_;
    int viewType_ = MonthView;
    int theme_ = ThemeBlue;
    int firstDayOfWeek_ = 1;
    QTime workStart_{8, 0};
    QTime workEnd_{17, 0};
    QTime scaleMin_{0, 0};
    QTime scaleMax_{23, 59, 59};
    QStringList monthFormats_;
    QString weekFormat_;
    QHash<int, QPixmap> icons_;
    QDate anchor_;
    QDate selBegin_;
    QDate selEnd_;
    int selectedEvent_ = 0;
    QString printTitle_;

    mutable std::optional<Layout> layout_;

    // A press on an event that may become a drag or an in-place edit.
    struct Drag {
        int id = 0;
        int operation = 0;     // the edit operation the drag would make
        bool started = false;  // the operation was allowed and the event follows the mouse
        QPoint pressPos;
        CalendarEvent original;
        int grabMinutes = 0;   // timeline: minutes between the event's start and the press
        bool wasSelected = false;
    };
    std::optional<Drag> drag_;
    std::optional<CalendarEvent> preview_;   // the dragged event as it would land
    QLineEdit* editor_ = nullptr;
    int subjectMaxLength_ = 0;
    int editingId_ = 0;
    bool countPressed_ = false;   // the last press was on a day's "+n"
};

// The colour of a label number (0 and unknown numbers: no label).
QColor CalendarLabelColor(int label);

} // namespace qv
