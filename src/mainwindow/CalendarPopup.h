// The calendar pop-up menu `mnupopup` of the main window: the menu the
// calendar window shows at the pointer on a right click, with the items that
// act on logged items (Copy, Paste, Delete), the note, the first day of the
// week and the calendar style. Items the person never sees are present and
// hidden. The main window connects the items' handlers.
#pragma once

#include <QMenu>
#include <QString>
#include <array>

class QAction;

namespace qv {

// The item that Copy remembers for Paste: its key (0: nothing copied), the
// user whose item it was and the day it was copied on ("YYYY-MM-DD"). It
// lives for the run, across user switches; the run-time state's reset
// empties it.
struct CalendarClipboardState {
    int CopiedEntryKey = 0;
    int CopiedEntryUserId = 0;
    QString CopiedEntryDate;
};
CalendarClipboardState& CalendarClipboard();

class CalendarPopup : public QMenu {
    Q_OBJECT
public:
    explicit CalendarPopup(QWidget* parent = nullptr);

    // The program's one pop-up menu, created on first use (as a child of the
    // main window when there is one).
    static CalendarPopup* instance();

    // The item states after a mouse press on the calendar: on an event, Copy
    // and Delete are offered and Paste is not; elsewhere Copy and Delete are
    // not, and Paste is offered when an item has been picked since start
    // (`haveSelectedKey`), otherwise it keeps its state.
    void PrepareForPress(bool onEvent, bool haveSelectedKey);

    QAction* itmcalendarcolor = nullptr;
    QAction* itmCopy = nullptr;
    QAction* itmPaste = nullptr;
    QAction* itmDelete = nullptr;
    QAction* itmAddWorkut = nullptr;
    QAction* itmAddExercise = nullptr;
    QAction* itmAddNutrition = nullptr;
    QAction* itmAddWellness = nullptr;
    QAction* itmAddWeighIn = nullptr;
    QAction* itmAddJournal = nullptr;
    QAction* itmAddNote = nullptr;
    QAction* itmMarkDay = nullptr;
    QAction* itmUnmarkDay = nullptr;
    QMenu* mnuFirst = nullptr;
    std::array<QAction*, 7> itmDay{};
    QAction* itmSynctoQVOnline = nullptr;
    QAction* itmQVOnline = nullptr;
};

} // namespace qv
