/*
 * Lets the user edit the settings that drive strength workouts and the goal reps, weight and one
 * rep max of each exercise in a grid. Load fills the boxes and the grid from the stored rows, and
 * the change handlers then record that something needs saving. Saving runs in two steps:
 * readSettings checks the boxes and gathers them, then store adds the goals read from the grid and
 * writes both for the current user. The two fill buttons work out reps and weights row by row,
 * then hand over to the one rep max calculation, which also saves. Closing the form stores pending
 * changes too, leaving out the values it can't accept.
 */
#include "strength/library/frmStrengthGoals.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "strength/library/StrengthDefaults.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"
#include "strength/library/LibraryControls.h"
#include "strength/library/StrengthGoalsRows.h"
#include "strength/library/WorkoutTypeRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <cmath>

namespace qv {

using namespace library;

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QStringList Experience = {QStringLiteral("Beginner"), QStringLiteral("Intermediate"), QStringLiteral("Advanced")};
const QStringList StrengthLevels = {QStringLiteral("Weak"), QStringLiteral("Normal"), QStringLiteral("Strong"),
                                    QStringLiteral("Very Strong"), QStringLiteral("Extremely Strong")};
// Upper limit for both the minimum weight unit and the rest seconds.
constexpr int MaxWhole = 32767;
// The least percentage of 1 Rep Max a box takes: a stored 1 or less reads
// back as the default.
constexpr int LeastRepsPercent = 2;

// A number as a person typed it, read whole ("92,5" or "92.5"), or none.
std::optional<double> ReadNumber(const QString& text) { return TypedNumber(text); }

QString NumberText(double v) { return BoxNumber(v); }

// A stored number as a box shows it; "" for Null.
QString StoredText(const QVariant& v) { return v.isNull() ? QString() : NumberText(v.toDouble()); }


// The minimum weight unit: a whole number from 1 to 32767.
std::optional<int> UnitOf(const QString& text)
{
    const std::optional<double> v = ReadNumber(text);
    // The range is tested before the cast to int below, so the cast can't overflow. 5 passes,
    // while 2.5 fails the floor test and 0 fails the lower limit.
    if (!v || *v != std::floor(*v) || *v < 1 || *v > MaxWhole) return std::nullopt;
    return int(*v);
}

} // namespace

// Builds the controls and gives the check boxes and radio buttons their starting states before
// connecting the signals, so those states don't count as edits. The stored values arrive later, in
// Load.
frmStrengthGoals::frmStrengthGoals()
{
    setObjectName(QStringLiteral("frmStrengthGoals"));
    setWindowTitle(QStringLiteral("Setup Workouts"));
    SetFixedDialog(this, 9780, 9420);

    GroupBox1 = MakeFrame(QStringLiteral("Workout Information"), this, 120, 60, 9540, 2820);
    QWidget* g = GroupBox1;
    MakeLabel(QStringLiteral("Main Workout Type"), g, 120, 330, 1800);
    cboCategory = MakeCombo(g, 1980, 300, 2400);
    MakeLabel(QStringLiteral("Experience"), g, 120, 730, 1800);
    cboLevel = MakeCombo(g, 1980, 700, 2400);
    MakeLabel(QStringLiteral("Estimated Strength"), g, 120, 1130, 1800);
    cboStrengthLevel = MakeCombo(g, 1980, 1100, 2400);
    const char* const estimates[3] = {"Estimated Bench Press", "Estimated Dead Lift", "Estimated Squat"};
    // Pointers to the members, so that the loop can assign the three boxes that the rest of the
    // form uses by name.
    QLineEdit** boxes[3] = {&txtBenchPress, &txtDeadLift, &txtSquat};
    for (int k = 0; k < 3; ++k) {
        MakeLabel(QString::fromLatin1(estimates[k]), g, 120, 1530 + k * 400, 1800);
        *boxes[k] = MakeBox(g, 1980, 1500 + k * 400, 900);
        lblWeight[k] = MakeLabel(QStringLiteral("lbs"), g, 2940, 1530 + k * 400, 600);
    }

    MakeLabel(QStringLiteral("Train In"), g, 4560, 330, 900);
    optWorkoutIn[0] = new QRadioButton(QStringLiteral("Pounds"), g);
    optWorkoutIn[0]->setToolTip(QStringLiteral("Workout in pounds."));
    PlaceTwips(optWorkoutIn[0], 5520, 300, 1200, 315);
    optWorkoutIn[1] = new QRadioButton(QStringLiteral("Kilograms"), g);
    optWorkoutIn[1]->setToolTip(QStringLiteral("Workout in kg's."));
    PlaceTwips(optWorkoutIn[1], 6780, 300, 1300, 315);
    for (QRadioButton* o : optWorkoutIn) SetControlKind(o, ControlKind::OptionButton);
    optWorkoutIn[0]->setChecked(true);
    chkPrefill = new QCheckBox(QStringLiteral("Auto-Fill Reps/Weight"), g);
    PlaceTwips(chkPrefill, 4560, 700, 2600, 315);
    chkGoals = new QCheckBox(QStringLiteral("Auto-Fill Goals"), g);
    PlaceTwips(chkGoals, 4560, 1100, 2600, 315);
    MakeLabel(QStringLiteral("Minimum Weight Unit"), g, 4560, 1530, 1900);
    txtMinWeight = MakeBox(g, 6540, 1500, 700);
    // The fourth unit label. unitSwitch rewrites the whole lblWeight array, so a label placed
    // there follows the pounds or kilograms choice.
    lblWeight[3] = MakeLabel(QStringLiteral("lbs"), g, 7320, 1530, 600);
    MakeLabel(QStringLiteral("Rest Between Sets"), g, 4560, 1930, 1900);
    txtRest = MakeBox(g, 6540, 1900, 700);
    MakeLabel(QStringLiteral("seconds"), g, 7320, 1930, 800);
    cmdSave = MakeButton(QStringLiteral("Save"), g, 8160, 2280, 1215, 405);
    cmdSave->setEnabled(false);

    Command1 = MakeButton(QStringLiteral("Fill My Goals from Saved Workouts"), this, 120, 2970, 2900, 405);
    cmdGoals = MakeButton(QStringLiteral("Fill My Goals from Estimated Lifts"), this, 3080, 2970, 2900, 405);
    cmdCalc1RM = MakeButton(QStringLiteral("Calc 1RM"), this, 6040, 2970, 1100, 405);
    cmdNew = MakeButton(QStringLiteral("Clear"), this, 7200, 2970, 900, 405);
    cmdNew->setEnabled(false);   // the design gives it no action
    chkReps = new QCheckBox(QStringLiteral("Include Reps"), this);
    PlaceTwips(chkReps, 8220, 3015, 1500, 315);
    // This box only tells the two fill buttons whether to replace the goal reps. It isn't part of
    // the stored settings, which is why it has no change handler below.
    chkReps->setChecked(true);

    SS1 = new SpreadGrid(this);
    PlaceTwips(SS1, 120, 3480, 9540, 3300);
    SetControlKind(SS1, ControlKind::Spread);

    GroupBox2 = MakeFrame(QStringLiteral("Percent of 1 Rep Max for Sets"), this, 120, 6840, 9540, 2460);
    for (int c = 0; c < 4; ++c) {
        MakeLabel(QStringLiteral("Reps"), GroupBox2, 240 + c * 2340, 270, 600);
        MakeLabel(QStringLiteral("% of 1RM"), GroupBox2, 840 + c * 2340, 270, 1000);
    }
    // Fills four columns of four boxes, going down first. RM[n] holds the percentage for n + 1
    // reps: n = 5 lands in column 1, row 1, at left 2580 and top 930, and is labelled 6.
    for (int n = 0; n < 16; ++n) {
        const int left = 240 + (n / 4) * 2340;
        const int top = 540 + (n % 4) * 390;
        MakeLabel(QString::number(n + 1), GroupBox2, left, top + 30, 500);
        RM[n] = MakeBox(GroupBox2, left + 600, top, 900);
        RM[n]->setObjectName(QStringLiteral("RM_%1").arg(n));
    }
    chkIntensity = new QCheckBox(QStringLiteral("Use Intensity Based Workouts"), GroupBox2);
    PlaceTwips(chkIntensity, 240, 2100, 3500, 315);
    for (QCheckBox* c : {chkPrefill, chkGoals, chkReps, chkIntensity}) SetControlKind(c, ControlKind::CheckBox);

    // Every edit of a stored value marks the settings changed.
    for (QLineEdit* e : {txtBenchPress, txtDeadLift, txtSquat, txtMinWeight, txtRest})
        connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
    for (QLineEdit* e : RM) connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
    // textChanged and toggled also fire when code sets a new value, so Load triggers these
    // handlers and has to reset the changed state afterwards.
    for (QCheckBox* c : {chkPrefill, chkGoals, chkIntensity})
        connect(c, &QCheckBox::toggled, this, [this] { markChanged(); });
    connect(SS1, &SpreadGrid::changed, this, [this] { markChanged(); });
    // activated and clicked fire only when the user makes the choice. Code that selects an entry
    // or checks a radio button has to call the matching method itself, as Load does with
    // unitSwitch.
    connect(cboLevel, &QComboBox::activated, this, [this] { markChanged(); });
    connect(cboCategory, &QComboBox::activated, this, [this] { markChanged(); });
    connect(cboStrengthLevel, &QComboBox::activated, this, [this] { strengthLevelChanged(); });
    connect(optWorkoutIn[0], &QRadioButton::clicked, this, [this] { unitSwitch(false); });
    connect(optWorkoutIn[1], &QRadioButton::clicked, this, [this] { unitSwitch(true); });
    // Save stays enabled when a box was refused, so the user can correct it and try again.
    connect(cmdSave, &QPushButton::clicked, this, Guarded([this] {
                if (SaveTrainingSettings()) cmdSave->setEnabled(false);
            }));
    // The boxes are checked before the calculation, so a refused value leaves the grid as it was.
    connect(cmdCalc1RM, &QPushButton::clicked, this, Guarded([this] {
                if (readSettings(false)) cmdCalc1RM_Click();
            }));
    connect(cmdGoals, &QPushButton::clicked, this, Guarded([this] { cmdGoals_Click(); }));
    connect(Command1, &QPushButton::clicked, this, Guarded([this] { Command1_Click(); }));
}

// SettingsChanged decides whether Unload stores anything; the button only offers an earlier save.
void frmStrengthGoals::markChanged()
{
    SettingsChanged = true;
    cmdSave->setEnabled(true);
}

void frmStrengthGoals::FillSettingLists()
{
    {
        // Keeps the combo box from sending signals while its entries are replaced.
        const QSignalBlocker block(cboCategory);
        cboCategory->clear();
        for (const auto& [name, id] : WorkoutTypeKeys()) cboCategory->addItem(name, id);
        // Adding to an empty combo box selects its first entry. Going back to -1 keeps that entry
        // from passing for a choice before the current workout type is looked up.
        cboCategory->setCurrentIndex(-1);
    }
    if (WorkoutCategory.isEmpty()) WorkoutCategory = QStringLiteral("Strength Training");
    SelectListItem(cboCategory, WorkoutCategory);
    FillCombo(cboLevel, Experience);
    FillCombo(cboStrengthLevel, StrengthLevels);
}

// Sets up the headings and column formats while the grid has no rows; Load adds the rows
// afterwards. Column 0 has width 0 because it carries the exercise id, which store reads back and
// the user needn't see.
void frmStrengthGoals::FormatGrid()
{
    SS1->setMaxRows(0);
    SS1->setMaxCols(4);
    const int widths[5] = {0, 4500, 1200, 1400, 1000};
    for (int c = 0; c <= 4; ++c) SS1->setColWidthTwips(c, widths[c]);
    SS1->setRowHeightTwips(0, 300);
    SS1->setCellText(1, 0, QStringLiteral("Exercise"));
    SS1->setCellText(2, 0, QStringLiteral("Goal Reps"));
    SS1->setCellText(3, 0, QStringLiteral("Goal Weight (") + WeightUnit + QLatin1Char(')'));
    SS1->setCellText(4, 0, QStringLiteral("1 Rep Max"));
    // Row -1 addresses the whole column, so the format also holds for rows added later. The
    // exercise name is static because store and the fill buttons read it back from the cell.
    SS1->setPosition(1, -1);
    SS1->setCellType(SpreadGrid::CellStatic);
    SS1->setBackColor(QColor(224, 224, 224));
    // No goal is below 0: a negative number is refused by its column's name.
    for (int c : {2, 3, 4}) {
        SS1->setPosition(c, -1);
        SS1->setCellType(c == 2 ? SpreadGrid::CellInteger : SpreadGrid::CellNumber);
        SS1->setTypeNumberRange(0, MostTypedNumber);
    }
}

// Writes one goal value, showing 0 as an empty cell. Code that reads these cells goes through
// LenientNumberOrZero, so a blank counts as 0 again.
void frmStrengthGoals::setNumberCell(int col, int row, double value, bool whole)
{
    // The calls below act on the current position, so it has to be set first.
    SS1->setPosition(col, row);
    SS1->setCellType(whole ? SpreadGrid::CellInteger : SpreadGrid::CellNumber);
    if (value == 0) SS1->setText(QString());
    else SS1->setNumber(value);
}

// Fills the lists and the grid layout first, since the stored values are selected from and written
// into them. With no current user the settings keep their initial state, and the exercises are
// listed without goals.
void frmStrengthGoals::Load()
{
    TranslateForm(this);
    Busy = false;
    try {
        FillSettingLists();
        FormatGrid();

        const std::optional<qlonglong> user = CurrentUser();
        const std::optional<QVariantMap> row = user ? LoadTrainingSettings(*user) : std::nullopt;
        if (row) {
            const QVariantMap& r = *row;
            const QString workoutIn = r.value("WorkoutIn").isNull() ? QString() : r.value("WorkoutIn").toString();
            WeightUnit = workoutIn;
            txtBenchPress->setText(StoredText(r.value("benchpress")));
            txtDeadLift->setText(StoredText(r.value("deadlift")));
            txtSquat->setText(StoredText(r.value("squat")));
            // strengthLevelChanged does nothing while this is set, so selecting the stored
            // strength level can't replace the three lifts just loaded with standard ones.
            Busy = true;
            SelectListItem(cboStrengthLevel, r.value("StrengthLevel").toString());
            SelectListItem(cboLevel, r.value("FitnessLevel").toString());
            chkIntensity->setChecked(YesNoValue(r.value("UseIntensity")));
            // The column names and the box captions cross here: AutoGoals belongs to Auto-Fill
            // Reps/Weight and Autoweight to Auto-Fill Goals.
            chkPrefill->setChecked(YesNoValue(r.value("AutoGoals")));
            chkGoals->setChecked(YesNoValue(r.value("Autoweight")));
            txtMinWeight->setText(StoredText(r.value("minweight")));
            txtRest->setText(NumberText(LenientNumberOrZero(r.value("rest").toString())));
            // Only the exact text "lbs" means pounds. Other values, an empty one included, select
            // kilograms, and unitSwitch then replaces WeightUnit with "kg".
            const bool pounds = workoutIn == QLatin1String("lbs");
            optWorkoutIn[pounds ? 0 : 1]->setChecked(true);
            unitSwitch(!pounds);
            for (int n = 0; n < 16; ++n) {
                // Columns reps1 to reps16 go to RM[0] to RM[15]. A stored 75 is shown as it is,
                // while null, 0 or 1 shows the default for that number of reps.
                const QVariant stored = r.value(QStringLiteral("reps%1").arg(n + 1));
                RM[n]->setText(!stored.isNull() && stored.toDouble() > 1 ? NumberText(stored.toDouble())
                                                                          : BoxNumber(DefaultRepsPercent[n]));
            }
        }
        Busy = false;

        const QList<GoalExercise> exercises = GoalExercises();
        const QMap<qint64, StrengthGoal> goals = user ? StoredGoals(*user) : QMap<qint64, StrengthGoal>();
        SS1->setRedraw(false);
        SS1->setMaxRows(int(exercises.size()));
        for (int r = 1; r <= int(exercises.size()); ++r) {
            const GoalExercise& e = exercises[r - 1];
            // store needs this id to tie the row's goal to its exercise.
            SS1->setCellText(0, r, QString::number(e.id));
            SS1->setCellText(1, r, e.name);
            // An exercise without a stored goal keeps empty cells.
            if (const auto goal = goals.constFind(e.id); goal != goals.constEnd()) {
                setNumberCell(2, r, goal->reps, true);
                setNumberCell(3, r, goal->weight, false);
                setNumberCell(4, r, goal->rm, false);
            }
        }
        SS1->setRedraw(true);
        if (SS1->maxRows() > 0) {
            // Setting the boxes and calling unitSwitch above has marked the settings changed.
            // Clearing the flag last keeps an untouched form from being stored on closing.
            SettingsChanged = false;
            cmdSave->setEnabled(false);
        }
    } catch (const Failure& e) {
        // A failure can come while the flag is set; left on, it would make strengthLevelChanged
        // ignore the user's choices.
        Busy = false;
        MsgBox(e.description(), vbExclamation, MessageTitle);
    }
}

// Changes the unit name and the places that show it. The numbers already in the boxes and the grid
// aren't converted; the new unit counts the next time standard lifts are looked up.
void frmStrengthGoals::unitSwitch(bool kilograms)
{
    markChanged();
    WeightUnit = kilograms ? QStringLiteral("kg") : QStringLiteral("lbs");
    for (QLabel* l : lblWeight) l->setText(WeightUnit);
    SS1->setCellText(3, 0, QStringLiteral("Goal Weight (") + WeightUnit + QLatin1Char(')'));
}

void frmStrengthGoals::strengthLevelChanged()
{
    if (Busy) return;
    const std::optional<std::array<double, 3>> lifts =
        StrengthStandard(cboStrengthLevel->currentText(), WeightUnit == QLatin1String("kg"));
    QLineEdit* boxes[3] = {txtBenchPress, txtDeadLift, txtSquat};
    // When there is no standard for the chosen level the boxes are emptied, and readSettings takes
    // an empty lift as 0.
    for (int k = 0; k < 3; ++k) boxes[k]->setText(lifts ? NumberText((*lifts)[k]) : QString());
    // Setting a box to the text it already has sends no signal, so the new level itself is marked
    // here.
    markChanged();
}

double frmStrengthGoals::SetReps(const QString& type) const
{
    // The qv:: prefix is needed: inside the class the plain name finds this member, not the free
    // function.
    return qv::SetReps(type, cboLevel->currentText(), cboStrengthLevel->currentText());
}

// Works out a goal weight from the lifts and choices now on the form, saved or not, together with
// the user's sex and age kept outside it. A lift that can't be read counts as 0.
std::optional<double> frmStrengthGoals::SetWeight(double percent, const QString& lift) const
{
    WeightBasis basis;
    basis.benchPress = ReadNumber(txtBenchPress->text()).value_or(0);
    basis.deadLift = ReadNumber(txtDeadLift->text()).value_or(0);
    basis.squat = ReadNumber(txtSquat->text()).value_or(0);
    basis.strengthLevel = cboStrengthLevel->currentText();
    basis.experience = cboLevel->currentText();
    basis.sex = CurrentUserSex;
    basis.userAge = UserAge;
    return qv::SetWeight(percent, lift, basis);
}

// Checks the boxes in turn and returns the settings. With partial false, the first refused value
// shows its message and ends the read with nothing returned. With partial true, each refused value
// shows its message and is left unset, and reading goes on, so the good values can still be
// stored.
std::optional<TrainingSettings> frmStrengthGoals::readSettings(bool partial)
{
    TrainingSettings s;
    s.useIntensity = chkIntensity->isChecked();
    s.prefill = chkPrefill->isChecked();
    s.autoWeight = chkGoals->isChecked();
    s.strengthLevel = cboStrengthLevel->currentText();
    // With no entry selected, the level and the type stay unset instead of becoming empty text;
    // store then leaves WorkoutCategory alone.
    if (cboLevel->currentIndex() >= 0) s.fitnessLevel = cboLevel->currentText();
    if (cboCategory->currentIndex() >= 0) s.category = cboCategory->currentText();
    s.workoutIn = WeightUnit;

    // Shows the message; true when the rest is still to be stored.
    const auto refuse = [partial](const QString& message) {
        MsgBox(message, vbExclamation, MessageTitle);
        return partial;
    };
    // The tuple carries a pointer to the target field, so the assignment below reaches s although
    // the tuple itself is a copy.
    for (auto [box, lift, stored] : {std::tuple{txtBenchPress, "Estimated Bench Press", &s.benchPress},
                                     std::tuple{txtDeadLift, "Estimated Dead Lift", &s.deadLift},
                                     std::tuple{txtSquat, "Estimated Squat", &s.squat}}) {
        // An empty box is a valid 0, but text that can't be read gives no value and is refused.
        const std::optional<double> v = box->text().trimmed().isEmpty() ? std::optional<double>(0) : ReadNumber(box->text());
        if (v && *v >= 0 && *v <= MostTypedNumber)
            *stored = *v;
        else if (!refuse(QStringLiteral("Please enter a number from 0 to %1 for the %2.")
                             .arg(PlainNumber(MostTypedNumber), QLatin1String(lift))))
            return std::nullopt;
    }
    if (const std::optional<int> unit = UnitOf(txtMinWeight->text()))
        s.minWeight = *unit;
    else if (!refuse(QStringLiteral("Please enter a whole number from 1 to 32767 for the Minimum Weight Unit.")))
        return std::nullopt;

    // Fractions are accepted here, unlike in the minimum weight unit; store rounds them for
    // RestSeconds.
    const std::optional<double> rest =
        txtRest->text().trimmed().isEmpty() ? std::optional<double>(0) : ReadNumber(txtRest->text());
    if (rest && *rest >= 0 && *rest <= MaxWhole)
        s.rest = *rest;
    else if (!refuse(QStringLiteral("Please enter a number of seconds from 0 to 32767 for the Rest Between Sets.")))
        return std::nullopt;

    for (int n = 0; n < 16; ++n) {
        const QString text = RM[n]->text().trimmed();
        // An empty box stands for the default percentage of its reps, so clearing a box restores
        // it. A typed 1 is refused, while 2 and 100 are both accepted.
        const std::optional<double> percent = text.isEmpty() ? std::optional<double>(DefaultRepsPercent[n]) : ReadNumber(text);
        // A stored percentage of 1 or less reads back as the default, so the
        // box takes what it can show again: 2 to 100.
        if (percent && *percent >= LeastRepsPercent && *percent <= 100)
            s.repsPercent[n] = *percent;
        else if (!refuse(QStringLiteral("Please enter a number from %1 to 100 for the percentage of 1 Rep Max for %2 reps.")
                             .arg(LeastRepsPercent)
                             .arg(n + 1)))
            return std::nullopt;
    }
    return s;
}

// Gathers a goal from every grid row, blanks as 0, and saves them with the settings. Without a
// current user it does nothing.
void frmStrengthGoals::store(const TrainingSettings& s)
{
    const std::optional<qlonglong> user = CurrentUser();
    if (!user) return;
    QList<StrengthGoal> goals;
    for (int r = 1; r <= SS1->maxRows(); ++r)
        goals.append({SS1->cellText(0, r).toLongLong(), SS1->cellText(1, r), LenientNumberOrZero(SS1->cellValue(2, r)),
                      LenientNumberOrZero(SS1->cellValue(3, r)), LenientNumberOrZero(SS1->cellValue(4, r))});
    // Saving comes before the running values below are updated, so a save that throws leaves them
    // as they were.
    qv::SaveTrainingSettings(*user, s, goals);
    UseIntensity = s.useIntensity;
    PrefillWorkout = s.prefill;
    // A rest of 0 or an unset one keeps the current RestSeconds. Halves go to the even number:
    // 90.5 gives 90 and 91.5 gives 92.
    if (s.rest && *s.rest > 0) RestSeconds = int(RoundHalfEven(*s.rest));
    if (s.category) WorkoutCategory = *s.category;
}

bool frmStrengthGoals::SaveTrainingSettings()
{
    const std::optional<TrainingSettings> s = readSettings(false);
    if (!s) return false;
    store(*s);
    return true;
}

// Recalculates the last column from the goal reps and weight of each row, then saves. The callers
// run readSettings first, so a refused box stops them before the grid changes.
void frmStrengthGoals::cmdCalc1RM_Click()
{
    // Without a valid minimum weight unit the calculation uses 1.
    const int unit = UnitOf(txtMinWeight->text()).value_or(1);
    for (int r = 1; r <= SS1->maxRows(); ++r) {
        const std::optional<double> max = OneRepMax(LenientNumberOrZero(SS1->cellValue(2, r)), LenientNumberOrZero(SS1->cellValue(3, r)), unit);
        // A row with no result gets an empty cell, which also removes an older value.
        setNumberCell(4, r, max.value_or(0), false);
    }
    cmdSave->setEnabled(true);
    SaveTrainingSettings();
}

// Asks only when the user already has stored goals; otherwise there is nothing to overwrite and
// the fill goes ahead.
bool frmStrengthGoals::confirmOverwrite()
{
    const std::optional<qlonglong> user = CurrentUser();
    if (!user || !HasStrengthGoals(*user)) return true;
    return MsgBox(QStringLiteral("Overwrite existing exercise goals?"), vbYesNo | vbQuestion, QStringLiteral("Action")) == vbYes;
}

void frmStrengthGoals::cmdGoals_Click()
{
    // The boxes are checked first, so the question isn't asked when the fill couldn't run anyway.
    if (!readSettings(false) || !confirmOverwrite()) return;
    {
        const WaitCursor wait;
        for (int r = 1; r <= SS1->maxRows(); ++r) {
            const std::optional<GoalBasis> basis = ExerciseGoalBasis(SS1->cellText(1, r));
            // An exercise without a basis keeps the goals it has.
            if (!basis) continue;
            if (chkReps->isChecked()) setNumberCell(2, r, SetReps(basis->type), true);
            // Rewrites reps that read as 0 as an empty whole-number cell, even when Include Reps
            // is off.
            if (LenientNumberOrZero(SS1->cellText(2, r)) == 0) setNumberCell(2, r, 0, true);
            setNumberCell(3, r, SetWeight(basis->percent, basis->lift).value_or(0), false);
        }
        // Runs after the loop because it needs the new reps and weights of the rows, and inside
        // the block so that the wait cursor also covers the saving.
        cmdCalc1RM_Click();
    }
    cmdSave->setEnabled(true);
}

// Takes the goals from the best logged set of each exercise, found by its name. Include Reps works
// as in cmdGoals_Click: when it is off, only the weight is replaced.
void frmStrengthGoals::Command1_Click()
{
    if (!readSettings(false) || !confirmOverwrite()) return;
    const std::optional<qlonglong> user = CurrentUser();
    {
        const WaitCursor wait;
        for (int r = 1; user && r <= SS1->maxRows(); ++r) {
            const std::optional<LoggedSet> best = BestSet(*user, SS1->cellText(1, r));
            // An exercise with no logged set keeps its row.
            if (!best) continue;
            if (chkReps->isChecked()) setNumberCell(2, r, best->reps, true);
            if (LenientNumberOrZero(SS1->cellText(2, r)) == 0) setNumberCell(2, r, 0, true);
            setNumberCell(3, r, best->weight, false);
        }
        cmdCalc1RM_Click();
    }
    cmdSave->setEnabled(true);
    SaveTrainingSettings();
}

void frmStrengthGoals::Unload(bool& cancel)
{
    Q_UNUSED(cancel)   // the close is never refused
    if (SettingsChanged) {
        try {
            // The partial read tells the user about each refused value and still stores the
            // others, since the form is closing and can't be corrected.
            if (const std::optional<TrainingSettings> s = readSettings(true)) store(*s);
        } catch (const Failure& e) {
            // The close goes on: the person is told what was not kept, and why.
            ShowFailure(e, QStringLiteral("The training settings could not be saved"), MessageTitle);
        }
    }
    // The minimum weight unit is also kept in Settings, whether or not anything was changed; an
    // invalid one leaves the earlier setting in place.
    if (const std::optional<int> unit = UnitOf(txtMinWeight->text())) Settings::setMinWeight(*unit);
}

} // namespace qv
