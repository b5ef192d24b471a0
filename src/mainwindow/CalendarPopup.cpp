/*
 * Builds the calendar's pop-up menu, hands out the one shared instance and keeps what Copy
 * remembered. The constructor creates the items in their starting states; PrepareForPress then
 * adjusts Copy, Paste and Delete, so it has to run before the menu is shown for a press. The
 * clipboard and the fallback menu are function statics that hook themselves into the run-time
 * state's reset on first use.
 */
#include "mainwindow/CalendarPopup.h"

#include "mainwindow/frmMain.h"
#include "core/globals.h"

#include <QAction>
#include <QPointer>

namespace qv {

namespace {

// The menu owns the action it creates, so the raw pointers kept in CalendarPopup are valid just as
// long as the menu.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool shown = true, bool enabled = true)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setVisible(shown);
    a->setEnabled(enabled);
    return a;
}

void AddHiddenSeparator(QMenu* menu) { menu->addSeparator()->setVisible(false); }

} // namespace

CalendarClipboardState& CalendarClipboard()
{
    static CalendarClipboardState clipboard;
    // A static initialiser runs once, so repeated calls don't register the reset again. The reset
    // assigns to the same object, which keeps references handed out earlier valid.
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { clipboard = CalendarClipboardState(); });
        return true;
    }();
    return clipboard;
}

CalendarPopup::CalendarPopup(QWidget* parent) : QMenu(QStringLiteral("mnupopup"), parent)
{
    setObjectName(QStringLiteral("mnupopup"));
    itmcalendarcolor = AddItem(this, "itmcalendarcolor", QStringLiteral("Change Calendar Style"));
    itmCopy = AddItem(this, "itmCopy", QStringLiteral("&Copy"), true, false);
    itmPaste = AddItem(this, "itmPaste", QStringLiteral("&Paste"), true, false);
    itmDelete = AddItem(this, "itmDelete", QStringLiteral("&Delete"), true, false);
    AddHiddenSeparator(this);
    itmAddWorkut = AddItem(this, "itmAddWorkut", QStringLiteral("Add Workout..."), false);
    itmAddExercise = AddItem(this, "itmAddExercise", QStringLiteral("Add Exercise..."), false);
    itmAddNutrition = AddItem(this, "itmAddNutrition", QStringLiteral("Add Nutrition..."), false);
    itmAddWellness = AddItem(this, "itmAddWellness", QStringLiteral("Add Wellness..."), false);
    itmAddWeighIn = AddItem(this, "itmAddWeighIn", QStringLiteral("Add Weigh In..."), false);
    itmAddJournal = AddItem(this, "itmAddJournal", QStringLiteral("Add Journal Entry..."), false);
    itmAddNote = AddItem(this, "itmAddNote", QStringLiteral("Add a Note..."));
    itmMarkDay = AddItem(this, "itmMarkDay", QStringLiteral("&Mark Day"), false);
    itmUnmarkDay = AddItem(this, "itmUnmarkDay", QStringLiteral("&Unmark Day"), false);
    AddHiddenSeparator(this);
    mnuFirst = addMenu(QStringLiteral("&First Day of Week"));
    mnuFirst->setObjectName(QStringLiteral("mnuFirst"));
    const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The index counts from Sunday: itmDay[0] is Sunday, itmDay[6] Saturday. Qt::DayOfWeek has
    // Sunday as 7, so the two need converting.
    for (int i = 0; i < 7; ++i) {
        itmDay[i] = mnuFirst->addAction(QString::fromLatin1(days[i]));
        itmDay[i]->setObjectName(QStringLiteral("itmDay_%1").arg(i));
    }
    AddHiddenSeparator(this);
    itmSynctoQVOnline = AddItem(this, "itmSynctoQVOnline", QStringLiteral("S&end to My Quorvane Web Account..."), false);
    itmQVOnline = AddItem(this, "itmQVOnline", QStringLiteral("Do&wnload from my Quorvane Web Account..."), false);
}

CalendarPopup* CalendarPopup::instance()
{
    // The main window owns the menu; without one (some tests) a menu of its own.
    if (frmMain* main = frmMain::instance(); main && main->mnupopup) return main->mnupopup;
    // QPointer turns null when the menu is deleted, by the reset or along with its parent, and the
    // next call then builds a new one instead of returning a dangling pointer.
    static QPointer<CalendarPopup> menu;
    [[maybe_unused]] static const bool resets = [] {
        OnRunTimeStateReset([] { delete menu.data(); });
        return true;
    }();
    if (!menu) menu = new CalendarPopup(frmMain::instance());
    return menu;
}

void CalendarPopup::PrepareForPress(bool onEvent, bool haveSelectedKey)
{
    itmDelete->setEnabled(false);
    if (onEvent) {
        itmCopy->setEnabled(true);
        itmDelete->setEnabled(true);
        itmPaste->setEnabled(false);
    } else {
        itmCopy->setEnabled(false);
        // Without a selected key Paste is left alone, so a press on an event, which disables it,
        // still counts at the next press on an empty day.
        if (haveSelectedKey) itmPaste->setEnabled(true);
    }
}

} // namespace qv
