// The calendar window: the main window's first child window, showing every
// logged item of the current user as an event of its calendar control, with
// the date picker at its right and the day panel below.
#pragma once

#include "calendar/frmMainCalendarPanel.h"
#include "platform/CalendarControl.h"
#include "platform/OncePerTurn.h"
#include "platform/forms/Form.h"

#include <QSet>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace qv {

class CalendarDatePicker;

class frmMainCalendar : public Form, public frmMainCalendarPanel {
    Q_OBJECT
public:
    explicit frmMainCalendar(QWidget* parent = nullptr);

    // The calendar window when it is loaded and not closing, else nullptr.
    static frmMainCalendar* loadedInstance();

    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return true; }

    // Reloads the events of the current user's rows of the month of
    // CurrentDate and the months beside it, of every year. A non-empty
    // `activityid` loads only the row with that key.
    //
    // The rows of those months become events as the control shows them: the
    // months of the shown days at once, another year's when the control goes
    // there (ShowShownMonths). The work follows what is shown, not the years
    // of history.
    void ShowDay(const QString& activityid);

    // The day panel's tabs, by index.
    enum SummaryTab { TabCalories = 0, TabWorkouts, TabCardio, TabNutrition, TabWellness, TabGraphs, TabGoals };

    // Controls (named as designed).
    QLabel* lblCaption = nullptr;
    QPushButton* cmdAddUser = nullptr;     // opens the note dialog
    QPushButton* PushButton1 = nullptr;    // opens the quick-pick launcher
    CalendarControl* Cal = nullptr;
    CalendarDatePicker* wndDatePicker = nullptr;
    QTabWidget* tabsummary = nullptr;
    QLabel* Picture4 = nullptr;            // banner of the "Calorie Totals" tab, on wide windows only
    QTimer* Timer5 = nullptr;              // turned on by the user switch; its tick does nothing
    QPushButton* cmdSetupGoals = nullptr;  // Goals tab: opens the personal goals

    bool Initialising = false;   // the selection handler ignores changes while set
    bool PanelLoading = false;   // the wellness tab's handlers store nothing while set
    bool panelLoading() const override { return PanelLoading; }
    void setPanelLoading(bool loading) override { PanelLoading = loading; }

    // Handlers of the calendar's events (public so that the main window and
    // tests can drive them as the control does).
    void OpenItemOrLauncher(const QPoint& pos);
    void PrepareCalendarMenu(Qt::MouseButton button, const QPoint& pos);
    void SwallowDeleteKey(int* key);
    void RefuseSubjectEdit(int operation, int eventId, bool* cancel);
    void RewriteMovedItem(const CalendarEvent& event);
    void ApplySelectedDay(int kind);

    // The events follow committed changes of calendar rows (the writer's
    // notifier): each is rebuilt from the stored row of the current user, as
    // the loader builds it. Nothing happens while the window is not loaded.
    void ShowAddedRow(int key);
    void ShowChangedRow(int key);
    void ForgetRemovedRow(int key);

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    // The day panel shows what is stored each time the window comes to the front.
    void Activated() override;

private:
    // Makes events of the rows of the shown days' months that ShowDay's
    // months take in and that are not events yet.
    void ShowShownMonths();
    // Refills the day panel after a change of the user's data landed,
    // wherever it was saved; not while the person edits one of the panel's
    // own boxes, whose handlers store what it shows.
    void ShowStoredDayData();
    // The day panel refilled once on the next turn of the event loop,
    // however many rows were announced meanwhile (a plan laid onto the
    // calendar announces hundreds after one commit).
    void RefreshSummarySoon();
    OncePerTurn summaryRefill_{this, [this] {
        if (isLoaded() && !isUnloaded()) RefreshSummaryTab();
    }};
    void setupcal();
    void OpenCalendarItem(const CalendarEvent& event);
    void Form_Resize();

    QList<int> monthsShown_;         // ShowDay's month numbers; empty: no lazy loading
    QSet<int> monthsLoaded_;         // year * 12 + month - 1 of the months made events
};

} // namespace qv
