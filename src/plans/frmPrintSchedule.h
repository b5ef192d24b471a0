// "Print Schedule": the current user's schedule for a number of weeks from a
// start date, day by day, as one page (the schedule sheet) shown in the HTML
// viewer: the strength workouts, the cardio entries and the foods, each kind
// when ticked.
#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace qv {

class frmPrintSchedule : public Form {
    Q_OBJECT
public:
    frmPrintSchedule();

    // Writes the sheet; on success the window closes and the viewer shows
    // the page. A number of weeks that is no whole number of 1 or more, or a
    // page that cannot be written, is said and nothing is shown.
    void cmdPrintSummary_Click();

    QDateEdit* txtStartDate = nullptr;
    QLineEdit* txtWeeks = nullptr;
    QCheckBox* chkStrength = nullptr;
    QCheckBox* chkExercise = nullptr;
    QCheckBox* chkNutrition = nullptr;
    QPushButton* cmdPrintSummary = nullptr;

protected:
    void Load() override;
};

} // namespace qv
