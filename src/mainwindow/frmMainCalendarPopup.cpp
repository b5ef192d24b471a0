// The main window's handlers of the calendar pop-up menu: copy, paste and
// delete of logged items, the calendar's style and first day of the week,
// the add items, the marked day, and the File menu's calendar export. Every
// statement they run is in CalendarPopupRows.
#include "mainwindow/frmMain.h"

#include "calendar/frmAppointment.h"
#include "calendar/frmMainCalendar.h"
#include "core/CalendarItemRouter.h"
#include "core/CardioHooks.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "mainwindow/CalendarPopup.h"
#include "mainwindow/CalendarPopupRows.h"
#include "platform/CalendarControl.h"
#include "strength/library/WorkoutTypeRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv {

namespace {

// A key held as text: nothing unless it is a whole number above 0 (a double
// click on a weigh-in leaves its subject there).
std::optional<int> KeyOf(const QString& text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    if (!ok || key < 1) return std::nullopt;
    return key;
}

const QString MessageTitle = QStringLiteral("Message");

} // namespace

void frmMain::connectCalendarPopup()
{
    CalendarPopup* m = mnupopup;
    connect(m->itmCopy, &QAction::triggered, this, [this] { copyCalendarItem(); });
    connect(m->itmPaste, &QAction::triggered, this, [this] { pasteCalendarItem(); });
    connect(m->itmDelete, &QAction::triggered, this, [this] { deleteCalendarItem(); });
    connect(m->itmcalendarcolor, &QAction::triggered, this, [this] { switchCalendarStyle(); });
    for (int i = 0; i < 7; ++i) connect(m->itmDay[i], &QAction::triggered, this, [this, i] { setFirstDayOfWeek(i); });
    connect(m->itmAddWorkut, &QAction::triggered, this, [this] { addWorkout(); });
    // The other add items open a new entry on CurrentDate in their window,
    // as the calendar's double click opens an entry; a window not in this
    // build is skipped.
    const std::pair<QAction*, CalendarTarget> adds[] = {{m->itmAddNutrition, CalendarTarget::Nutrition},
                                                        {m->itmAddWellness, CalendarTarget::Wellness},
                                                        {m->itmAddJournal, CalendarTarget::Journal}};
    for (const auto& [item, target] : adds) {
        const CalendarTarget t = target;
        connect(item, &QAction::triggered, this, [t] {
            SelectedCalendarKey.clear();
            DialogText.clear();
            OpenCalendarTarget(t);
        });
    }
    // Add Exercise starts a new cardio entry: the cardio window shows without
    // opening the entry last open there.
    connect(m->itmAddExercise, &QAction::triggered, this, [] {
        SelectedCalendarKey.clear();
        DialogText.clear();
        CurrentCardioKey.clear();
        ShowCardioWindow();
    });
    connect(m->itmAddNote, &QAction::triggered, this, [] { ShowNoteDialog(); });
    connect(m->itmMarkDay, &QAction::triggered, this, [this] { markDay(); });
    // Unmark Day removes nothing: a marked day has no visible effect.
}

void frmMain::copyCalendarItem()
{
    const std::optional<int> key = KeyOf(SelectedCalendarKey);
    const std::optional<int> user = KeyOf(CurrentUserId);
    if (!key || !user) return;
    CalendarClipboardState& clipboard = CalendarClipboard();
    clipboard.CopiedEntryDate = CurrentDate;
    clipboard.CopiedEntryUserId = *user;
    clipboard.CopiedEntryKey = *key;
    mnupopup->itmPaste->setEnabled(true);
}

void frmMain::pasteCalendarItem()
{
    const CalendarClipboardState& clipboard = CalendarClipboard();
    if (clipboard.CopiedEntryKey == 0) return;
    QMdiSubWindow* front = mdiArea->currentSubWindow();
    if (!front || !qobject_cast<frmMainCalendar*>(front->widget())) return;
    const auto user = CurrentUser();
    if (!user) return;
    try {
        const PasteResult result = PasteCalendarEntry(clipboard.CopiedEntryKey, clipboard.CopiedEntryUserId, *user, CurrentDate);
        switch (result.outcome) {
        case PasteResult::NoEntry: return;
        case PasteResult::Refused: MsgBox(result.reason, vbInformation, MessageTitle); return;
        case PasteResult::Added:
        case PasteResult::AddedToMeal: SelectedCalendarKey = QString::number(result.key); return;
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The item could not be pasted"), MessageTitle);
    }
}

void frmMain::deleteCalendarItem()
{
    const std::optional<int> key = KeyOf(SelectedCalendarKey);
    const auto user = CurrentUser();
    if (!key || !user) return;
    try {
        if (!DeleteCalendarEntry(*user, *key)) {
            // No such row of the user: an event left over goes from the view.
            if (frmMainCalendar* calendar = frmMainCalendar::loadedInstance()) calendar->ForgetRemovedRow(*key);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The item could not be deleted"), MessageTitle);
        return;
    }
    mnupopup->itmCopy->setEnabled(false);
    mnupopup->itmPaste->setEnabled(false);
}

void frmMain::switchCalendarStyle()
{
    frmMainCalendar* calendar = frmMainCalendar::loadedInstance();
    // Without a loaded calendar, the theme its next load gives it.
    const int theme = calendar ? calendar->Cal->visualTheme()
                               : (WindowStyle == 2 ? CalendarControl::ThemeClassic : CalendarControl::ThemeBlue);
    const int next = theme == CalendarControl::ThemeBlue ? CalendarControl::ThemeClassic : CalendarControl::ThemeBlue;
    WindowStyle = next == CalendarControl::ThemeClassic ? 2 : 1;
    if (calendar) calendar->Cal->setVisualTheme(next);
    Settings::setWindowStyle(WindowStyle);
}

void frmMain::setFirstDayOfWeek(int index)
{
    Settings::setFirstDay(index);
    if (frmMainCalendar* calendar = frmMainCalendar::loadedInstance()) {
        calendar->Cal->setFirstDayOfWeek(index + 1);
        calendar->Cal->redraw();
    }
}

void frmMain::addWorkout()
{
    SelectedCalendarKey.clear();
    DialogText.clear();
    CurrentWorkoutKey.clear();
    try {
        const QStringList categories = WorkoutTypeNames();
        cboCategory->clear();
        cboCategory->addItems(categories);
        cboCategory->setCurrentIndex(-1);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The workout types could not be read"), MessageTitle);
        return;
    }
    SelectListItem(cboCategory, WorkoutCategory);
    CurrentView = QStringLiteral("Workouts");
    OpenCalendarTarget(CalendarTarget::Strength);
}

void frmMain::markDay()
{
    const auto user = CurrentUser();
    if (!user) return;
    try {
        MarkCalendarDay(*user, CurrentDate);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The day could not be marked"), MessageTitle);
    }
}

void frmMain::exportCalendar()
{
    QString path = GetSaveFileName(QStringLiteral("Export Calendar"), ProgramFolder(), QString(),
                                   QStringLiteral("vCalendar (*.vcs)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".vcs");
    const auto user = CurrentUser();
    if (!user) return;
    try {
        ExportCalendar(*user, path);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The calendar could not be exported"), MessageTitle);
        return;
    }
    MsgBox(QStringLiteral("Calendar Exported."), vbInformation, MessageTitle);
}

} // namespace qv
