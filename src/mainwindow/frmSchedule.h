// The multi-date chooser: a logging window that saves one item to several
// days opens it through ScheduleDateList. The person picks days by clicking
// them, by laying a rule ("Every Third Day", "Mon/Wed/Fri", ...) over a
// number of weeks from a start date, or both; "Save to my calendar" writes the
// chosen days, one "YYYY-MM-DD" text per day, into the list it was given.
#pragma once

#include "platform/UpDownControl.h"
#include "platform/forms/Form.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace qv {

class MultiDateCalendar;

class frmSchedule : public Form {
    Q_OBJECT
public:
    explicit frmSchedule(QWidget* parent = nullptr);

    // Fills the rule list and chooses its first rule, "Today".
    void FillCombos();
    // Adds the days of the chosen rule to the selection.
    void ApplyRule();

    // Where "Save to my calendar" writes the chosen days; when none is given,
    // the main window's List1.
    QListWidget* List1 = nullptr;

    QLineEdit* txtExercise = nullptr;
    QLabel* lblHint = nullptr;
    MultiDateCalendar* calview = nullptr;
    QPushButton* cmdSchedule = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QDateEdit* cboStartDate = nullptr;
    QLineEdit* txtWeeks = nullptr;
    UpDownControl* UpDown1 = nullptr;
    QComboBox* cboSchedule = nullptr;

    // The most weeks a rule lays out (the up-down control's greatest value).
    static constexpr int MaxWeeks = 100;

protected:
    void Load() override;

private:
    void cmdSchedule_Click();
};

// The days chosen in the multi-date chooser for an item: clears `List1`, hands
// the item's name to the chooser, shows it modal and returns the chosen days
// as "YYYY-MM-DD" texts in the order the caller saves them (empty when the
// person closed the chooser or chose nothing). `List1` holds the same texts
// until the caller clears it after saving.
QStringList ScheduleDateList(QListWidget* List1, const QString& itemName);

} // namespace qv
