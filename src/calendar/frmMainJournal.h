// The journal: the main window's child window "Journal", a formatted-text
// editor for one entry per user and day. The entry is the `calendar` row with
// activity "Journal" of CurrentUserId on CurrentDate; its `comment` holds the
// text as RTF. The entry is saved by Save, whenever the text box loses the
// focus with unsaved changes, and on every way out with text not saved yet:
// the window closed, the program closed or ended, the desktop's request to
// save before a log-out or a shutdown.
#pragma once

#include "platform/Failure.h"
#include "platform/forms/Form.h"

#include <QColor>
#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;

namespace qv {

class RichTextBox;
class RichTextToolbar;

class frmMainJournal : public Form {
    Q_OBJECT
public:
    frmMainJournal();
    ~frmMainJournal() override;

    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return true; }

    // Loads the current user's entry of CurrentDate (key 0 or less) or the
    // journal entry with that key, whose day becomes CurrentDate; a positive
    // key also moves the calendar's month view to that day.
    void LoadLog(int key);
    // Prints a rich-text box on the window's printer page by page inside
    // margins in twips from the paper's edges, through the print dialog; a
    // failure is a message (see PrintThroughDoor).
    void PrintRTF(RichTextBox* RTF, int LeftMarginWidth, int TopMarginHeight, int RightMarginWidth,
                  int BottomMarginHeight);
    // Fills the font and size lists and sets the text box's starting format.
    void FormatLog();

    // The printer the Print button uses: the program's printer.
    QPrinter* printer() const;
    // The calendar's day changed: show the entry of the new CurrentDate.
    void reloadForNewDay();
    // Shows the stored entry of CurrentDate; text not saved yet stays while
    // its day is CurrentDate, and is saved on its own day before another
    // day's entry is shown.
    void showStoredEntry();

    // Controls (named as designed).
    QFrame* GroupBox3 = nullptr;     // title band
    QLabel* lblCategory = nullptr;
    QPushButton* cmdSaveLog = nullptr;
    QPushButton* cmdNew = nullptr;   // Clear
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QFrame* GroupBox1 = nullptr;
    QToolButton* cmdFont = nullptr;  // opens the journal search
    std::array<QToolButton*, 10> Font{};
    QLabel* text2 = nullptr;         // the style of the selection
    QComboBox* Combo3 = nullptr;     // sizes
    QComboBox* Combo2 = nullptr;     // fonts
    QToolButton* Picture1 = nullptr; // colour swatch
    // (the last five are the toolbar's, core/RichTextToolbar.h)
    RichTextBox* RTB = nullptr;

    // The swatch's colour.
    QColor swatchColor() const;

    // The toolbar buttons, by index.
    enum FontAction { Bold = 0, Italic, Underline, AlignLeft, Centre, AlignRight, DateStamp, Cut, Copy, Paste };

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;
    bool letEnd() override;
    void Activated() override { Form_Activate(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Activate();
    void Form_Resize();
    void RTB_Change();
    void cmdSaveLog_Click();
    bool saveEntry(const QString& day);
    // Stores the text as saveEntry does; the failure, unsaid, when it was not stored.
    std::optional<Failure> storeEntry(const QString& day);
    void saveUnsaved();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdFont_Click();

    RichTextToolbar* toolbar_ = nullptr;
    bool movingCalendar_ = false; // LoadLog is moving the calendar to the entry's day
    bool saveFailed_ = false;     // the text in the box failed to save, and that was said
    bool leaveUnsaved_ = false;   // the person chose to close without saving it
    QString entryDay_;            // the day ("YYYY-MM-DD") whose entry the box holds
};

// Shows the journal in front with the entry of CurrentDate.
void ShowJournalWindow();

} // namespace qv
