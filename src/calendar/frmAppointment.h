// The notes dialog "Add a Note": adds, changes and deletes one note of the
// current user on CurrentDate. A note is a `calendar` row with activity
// "Appointment": a type, a start and an end time, a short text and a done mark.
//
// SelectedCalendarKey names the note to open (empty or 0: a new note); after a
// new note is saved it holds the new row's key. Only an "Appointment" row of
// the current user opens as a note; any other key opens a new note.
#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class frmAppointment : public Form {
    Q_OBJECT
public:
    frmAppointment();

    // The longest note text.
    static constexpr int MaxNoteLength = 254;

    // The `icon_id` stored for a type: the picture of one of the nine listed
    // types (matched exactly), 16 for any other text.
    static int IconForType(const QString& type);

    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    QCheckBox* chkComplete = nullptr;
    QLabel* lblStart = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QComboBox* cboAM = nullptr;
    QLabel* lblEnd = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QComboBox* cboAM2 = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;      // Clear
    QPushButton* cmdDelete = nullptr;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTime(QLineEdit* box, QComboBox* ampm, const QString& stored);
    // The stored form of a time box with its AM/PM list; false when the box
    // holds no valid time of day.
    bool StoredTime(QLineEdit* box, QComboBox* ampm, QString& stored) const;
    void cboType_Click();
    void EnableSave();
    // The AM/PM list beside a time box serves 12-hour times only: beside a
    // 24-hour time (hour 0 or 13 to 23) it is emptied and disabled.
    void FollowClock(QLineEdit* box, QComboBox* ampm);
    // "Add a Note to <day>" for a new note, "Edit a Note on <day>" for a stored one.
    void ShowTitle();
    void LimitNote();
    void cmdSave_Click();
    void cmdNew_Click();
    void cmdDelete_Click();

    bool filling_ = false;
    int noteKey_ = 0;   // the note this dialog rewrites; 0: Save adds a new one
};

// Shows the notes dialog modal on the note in SelectedCalendarKey.
void ShowNoteDialog();

} // namespace qv
