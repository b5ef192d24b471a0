// "Print Workout": writes the workout of the workout window as one of four
// sheets into the reports folder and shows it in the HTML viewer, from which
// it is printed. Made afresh for each opening; it unloads once the viewer has
// closed.
#pragma once

#include "platform/forms/Form.h"
#include "strength/log/WorkoutSheet.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv {

class frmMainWorkouts;

class frmPrintStrength : public Form {
    Q_OBJECT
public:
    explicit frmPrintStrength(frmMainWorkouts* workouts);
    ~frmPrintStrength() override;

    // True when lstdone holds `exercise`, compared exactly.
    bool checkdone(const QString& exercise) const;
    // Each writes its layout into the sheet file and shows nothing; the
    // argument 1 adds the exercise blocks. False when the sheet could not be
    // written (the failure was shown).
    bool GymSheet(int includeExercises);
    bool StrengthCreateHTML(int includeExercises);
    bool PrintSmall(int includeExercises);
    bool BlankStrengthSheet(int includeExercises);

    void cmdPrintStrength_Click();

    QRadioButton* optPrintWorkout = nullptr;
    QRadioButton* optPrintSmall = nullptr;
    QRadioButton* optBlankSheet = nullptr;
    QRadioButton* optWeeklySheet = nullptr;
    QCheckBox* chkExercises = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboFont = nullptr;
    QPushButton* cmdPrintStrength = nullptr;
    QListWidget* lstdone = nullptr;

protected:
    void Load() override;
    // Shows the written sheet (ReportPage) in the viewer, modal.
    virtual void showSheet();

private:
    bool writeSheet(SheetLayout layout, int includeExercises);

    QPointer<frmMainWorkouts> workouts_;
};

} // namespace qv
