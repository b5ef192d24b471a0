/*
 * Edits the current user's diet split, points goal and nutrient goals, and gathers them into one
 * DietSave when saved. Picking a diet writes the three percentages; any change to a percentage
 * redraws the bars and recomputes the gram goals from the calorie goal in the grid. The grid's
 * zero-width column 0 holds the nutrient names that tie its rows to the stored goals, so
 * FormatGrid has to run before goals are loaded or saved. The Loading flag, only read here, holds
 * back the recalculation.
 */
#include "nutrition/frmSetupDiet.h"

#include "records/Diets.h"
#include "core/FormKit.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "nutrition/SetupDietRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/ProgressBar.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

namespace qv {

namespace {

const QColor LightGrey(0xF0, 0xF0, 0xF0);
// Column 0 holds a nutrient's key and column 1 its caption; these two hold the numbers.
constexpr int GoalCol = 2;
constexpr int DailyValueCol = 3;

// Lays out one row: caption at 240, box from 1800 to 2600, percent sign at 2650. The space from
// 3000 on is left for the bar that PercentBar puts at the same top.
QLineEdit* PercentBox(QWidget* parent, const QString& caption, int top)
{
    MakeLabel(caption, parent, 240, top + 30, 1400);
    QLineEdit* box = MakeEdit(parent, 1800, top, 800, ControlKind::Other);
    MakeLabel(QStringLiteral("%"), parent, 2650, top + 30, 200);
    return box;
}

ProgressBar* PercentBar(QWidget* parent, int top)
{
    auto* bar = new ProgressBar(parent);
    // With a maximum of 100, SetGraph can pass a percentage as the position without scaling it.
    bar->setMaxValue(100);
    PlaceTwips(bar, 3000, top + 30, 2400, 255);
    return bar;
}

} // namespace

frmSetupDiet::frmSetupDiet()
{
    SetFixedDialog(this, 10700, 6900);

    MakeLabel(QStringLiteral("Diet"), this, 120, 120, 2000, 255, true);
    MakeLabel(QStringLiteral("Select your Diet"), this, 240, 480, 1500);
    cboDiet = new QComboBox(this);
    cboDiet->setEditable(true);
    // Pressing Enter on a new name must not add it to the list, because cboDiet_Click takes an
    // entry's meaning from its index.
    cboDiet->setInsertPolicy(QComboBox::NoInsert);
    cboDiet->setToolTip(QStringLiteral("Select an existing diet or enter a name for your new diet."));
    PlaceTwips(cboDiet, 1800, 450, 3600, 315);
    cboDiet->lineEdit()->installEventFilter(this);

    txtProtein = PercentBox(this, QStringLiteral("Protein"), 900);
    txtFat = PercentBox(this, QStringLiteral("Fat"), 1300);
    txtCarbs = PercentBox(this, QStringLiteral("Carbs"), 1700);
    pnlProtein = PercentBar(this, 900);
    pnlFat = PercentBar(this, 1300);
    pnlCarbs = PercentBar(this, 1700);

    MakeLabel(QStringLiteral("Point System"), this, 120, 2250, 2000, 255, true);
    MakeLabel(QStringLiteral("If you use a points system, enter your daily points goal"), this, 240, 2600, 4200);
    txtPoints = MakeEdit(this, 4550, 2570, 850, ControlKind::Other);

    MakeLabel(QStringLiteral("Notes"), this, 240, 3050, 1500);
    txtNotes = MakeEdit(this, 240, 3330, 5160, ControlKind::Other);

    QLabel* consult = MakeLabel(QStringLiteral("* Consult your doctor before setting any weight goals.  You can endanger "
                                               "your health by setting goals without a checkup and/or the advice of a "
                                               "doctor who is familiar with your condition."),
                                this, 240, 3850, 5160, 900);
    consult->setWordWrap(true);
    QLabel* quality = MakeLabel(QStringLiteral("* Quality of foods plays an important part in weight management."), this,
                                240, 4850, 5160, 480);
    quality->setWordWrap(true);

    MakeLabel(QStringLiteral("Nutrient Goals"), this, 5700, 120, 2000, 255, true);
    SSNutrients = new SpreadGrid(this);
    PlaceTwips(SSNutrients, 5700, 450, 4850, 5000);
    cmdDailyValues = MakeButton(QStringLiteral("Set Goals to USDA Values"), this, 5700, 5600, 2350);
    Command4 = MakeButton(QStringLiteral("Calculate Protein/Fat/Carbs"), this, 8200, 5600, 2350);
    cmdSave = MakeButton(QStringLiteral("Save"), this, 9050, 6300, 1500);

    connect(cboDiet, &QComboBox::currentIndexChanged, this, [this] {
        // A pick from the list sends an index change and then an activation. The index is noted
        // here so that the activation does not handle the same pick again. Going from entry 0 to 3
        // sets chosen_ to 3 and loads the diet; the activation finds 3 and only resets it. Picking
        // 3 once more sends an activation alone, which now runs cboDiet_Click.
        chosen_ = cboDiet->currentIndex();
        cboDiet_Click();
    });
    // Choosing the entry already chosen is a choice too.
    connect(cboDiet, &QComboBox::activated, this, [this](int index) {
        if (chosen_ == index) {
            // -2 can match no index, not even the -1 of an empty selection.
            chosen_ = -2;
            return;
        }
        cboDiet_Click();
    });
    // textEdited is sent for typing only, so text put in by code does not enable Save through this
    // connection.
    connect(cboDiet->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!Loading) enableSave();
    });
    // textChanged is also sent for setText, so percentages from a chosen diet or a stored profile
    // take the same path as typed ones.
    for (QLineEdit* box : {txtProtein, txtFat, txtCarbs})
        connect(box, &QLineEdit::textChanged, this, &frmSetupDiet::percentChanged);
    connect(cmdDailyValues, &QPushButton::clicked, this, &frmSetupDiet::cmdDailyValues_Click);
    connect(Command4, &QPushButton::clicked, this, &frmSetupDiet::CalcNutGoals);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetupDiet::cmdSave_Click);
}

void frmSetupDiet::Load()
{
    const QDate day = ParseStoredDate(CurrentDate);
    // A date that cannot be parsed is shown in the title as it is stored.
    setWindowTitle(QStringLiteral("Diet - ") + (day.isValid() ? FormatMediumDate(day) : CurrentDate));
    // The order matters. While LoadWeighIn sets the percentages the grid has no calorie goal yet,
    // so CalcNutGoals returns early. If the stored goals were loaded first, setting the
    // percentages could overwrite their gram values.
    FormatGrid();
    LoadWeighIn();
    LoadNutrientGoals();
}

bool frmSetupDiet::eventFilter(QObject* watched, QEvent* event)
{
    // Past the longest name no further character is taken; editing keys still work.
    if (watched == cboDiet->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrow keys carry no text, and Backspace or Ctrl combinations carry a control character,
        // so none of them counts as typing.
        const bool typesCharacter = !text.isEmpty() && text.at(0).isPrint();
        const QLineEdit* edit = cboDiet->lineEdit();
        // Typing replaces the selection, so selected characters are not counted: 50 characters
        // with 10 selected leave 40 and the key passes, while 50 with none selected swallow it.
        if (typesCharacter && edit->text().size() - edit->selectedText().size() >= DietNameKeys) return true;
    }
    return Form::eventFilter(watched, event);
}

void frmSetupDiet::enableSave() { cmdSave->setEnabled(true); }

void frmSetupDiet::FormatGrid()
{
    SSNutrients->setMaxRows(0);
    SSNutrients->setMaxCols(3);
    // A width of zero hides the key column while its text stays readable to the code.
    SSNutrients->setColWidthTwips(0, 0);
    SSNutrients->setCellText(1, 0, QStringLiteral("Nutrient"));
    SSNutrients->setCellText(GoalCol, 0, QStringLiteral("Daily Goal"));
    SSNutrients->setCellText(DailyValueCol, 0, QStringLiteral("Daily Value"));
    SSNutrients->setColWidthTwips(1, 2000);
    SSNutrients->setColWidthTwips(GoalCol, 1000);
    SSNutrients->setColWidthTwips(DailyValueCol, 1400);
    SSNutrients->setRowHeightTwips(0, 300);
    // Drawing is off while the rows are filled. It is turned on again after the catch block, so a
    // failed read does not leave the grid frozen.
    SSNutrients->setRedraw(false);
    try {
        const QList<NutrientInfo> nutrients = NutrientList();
        SSNutrients->setMaxRows(int(nutrients.size()));
        for (int r = 1; r <= int(nutrients.size()); ++r) {
            const NutrientInfo& n = nutrients[r - 1];
            // The key is the name without blanks, so "Vitamin C" becomes "VitaminC".
            // LoadNutrientGoals matches on it and SaveNutrients stores goals under it.
            SSNutrients->setCellText(0, r, QString(n.name).remove(QLatin1Char(' ')));
            // The calls that follow act on the cell set here, so each setPosition must come before
            // the settings of its cell.
            SSNutrients->setPosition(1, r);
            SSNutrients->setCellType(SpreadGrid::CellStatic);
            SSNutrients->setLock(true);
            SSNutrients->setBackColor(LightGrey);
            SSNutrients->setText(n.name + QStringLiteral(" (") + n.measure + QLatin1Char(')'));
            SSNutrients->setPosition(GoalCol, r);
            SSNutrients->setCellType(SpreadGrid::CellEdit);
            SSNutrients->setLock(false);
            SSNutrients->setPosition(DailyValueCol, r);
            SSNutrients->setCellType(SpreadGrid::CellStatic);
            SSNutrients->setLock(true);
            SSNutrients->setBackColor(LightGrey);
            const double rda = LenientNumberOrZero(n.rda.toString());
            // A reference value that is not positive is shown as 0.
            SSNutrients->setNumber(rda > 0 ? rda : 0);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The nutrients could not be read"), QStringLiteral("Message"));
    }
    SSNutrients->setRedraw(true);

    // Adding the first entry to an empty combo box selects it and sends an index change. Blocking
    // the signals keeps that from running cboDiet_Click. The list is left at -1, so a later
    // selection of entry 0 still counts as a change.
    const QSignalBlocker blocker(cboDiet);
    FillDietList(cboDiet);
    cboDiet->setCurrentIndex(-1);
    cboDiet->clearEditText();
}

void frmSetupDiet::LoadWeighIn()
{
    std::optional<DietProfile> profile;
    try {
        if (const auto user = CurrentUser()) profile = ReadDietProfile(*user);
    } catch (const Failure& f) {
        // A failure while reading leaves the boxes as they are.
        qWarning("%s", qPrintable(f.text()));
    }
    if (profile) {
        // The diet is selected first because that can fill in the diet's own percentages; the
        // stored ones must overwrite them afterwards.
        SelectListItem(cboDiet, profile->diet.trimmed());
        txtProtein->setText(BoxValueText(profile->protein));
        txtFat->setText(BoxValueText(profile->fat));
        txtCarbs->setText(BoxValueText(profile->carbs));
        txtPoints->setText(BoxValueText(profile->points));
    } else {
        // Reached with no user, with no stored profile, and also after a failed read.
        SelectListItem(cboDiet, FixedDietNames().first());
    }
    // This has to come last, because filling the percentage boxes enables Save through
    // percentChanged.
    cmdSave->setEnabled(false);
}

void frmSetupDiet::LoadNutrientGoals()
{
    try {
        const auto user = CurrentUser();
        if (!user) return;
        const std::optional<NamedValues> goals = ReadNutrientGoals(*user);
        if (!goals) return;
        // The names are collected in the order of the goals, so a position found in columns picks
        // the matching pair in goals.
        QStringList columns;
        for (const auto& [name, value] : *goals) columns << name;
        for (int r = 1; r <= SSNutrients->maxRows(); ++r) {
            const QString column = GoalColumnFor(SSNutrients->cellText(0, r), columns);
            // A nutrient with no stored column keeps its goal cell as it is.
            if (column.isEmpty()) continue;
            SSNutrients->setCellText(GoalCol, r, BoxValueText(goals->at(columns.indexOf(column)).second));
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The nutrient goals could not be read"), QStringLiteral("Message"));
    }
}

void frmSetupDiet::cboDiet_Click()
{
    const int index = cboDiet->currentIndex();
    if (index < 0) return;
    // Indices below CustomDiet are also indices into FixedDiets, so the combo box must list the
    // fixed diets first and in the same order.
    if (index < CustomDiet) {
        const Diet& diet = FixedDiets()[index];
        txtProtein->setText(BoxNumber(diet.protein));
        txtFat->setText(BoxNumber(diet.fat));
        txtCarbs->setText(BoxNumber(diet.carbs));
    } else {
        // During loading the percentages of a custom diet are left to the stored profile.
        if (Loading) return;
        // Entries marked 1 have percentages that can be read by name. Any other entry leaves the
        // boxes unchanged.
        if (cboDiet->itemData(index).toInt() == 1) {
            try {
                if (const auto p = DietPercentages(cboDiet->itemText(index))) {
                    txtProtein->setText(BoxValueText((*p)[0]));
                    txtFat->setText(BoxValueText((*p)[1]));
                    txtCarbs->setText(BoxValueText((*p)[2]));
                }
            } catch (const Failure& f) {
                ShowFailure(f, QStringLiteral("The diet could not be read"), QStringLiteral("Message"));
            }
        }
    }
    // Needed although the boxes trigger it themselves: a diet with the same percentages as the
    // last one changes no text and sends no signal.
    CalcNutGoals();
    enableSave();
}

void frmSetupDiet::percentChanged()
{
    SetGraph();
    CalcNutGoals();
    enableSave();
}

void frmSetupDiet::SetGraph()
{
    const double p = TypedNumberOrZero(txtProtein), f = TypedNumberOrZero(txtFat), c = TypedNumberOrZero(txtCarbs);
    // Above a total of 150 none of the bars moves: 60, 50 and 50 make 160 and leave the earlier
    // picture, while exactly 150 is drawn.
    if (p + f + c > 150) return;
    pnlProtein->setPosition(p);
    pnlFat->setPosition(f);
    pnlCarbs->setPosition(c);
}

void frmSetupDiet::CalcNutGoals()
{
    // The rows are addressed by fixed positions, so the nutrient list must keep its order. After a
    // failed read the grid has no rows and nothing is written.
    if (Loading || SSNutrients->maxRows() < NutrientPosition::Carbs) return;
    const double calories = TypedNumberOrZero(SSNutrients->cellText(GoalCol, NutrientPosition::Energy));
    // Without a calorie goal the gram goals stay as they are and are not set to zero.
    if (calories == 0) return;
    SSNutrients->setCellText(GoalCol, NutrientPosition::Energy, BoxNumber(calories));
    // Turns a share of the calories into grams. With 2000 calories, 30 percent protein gives 600 /
    // 4 = 150, and 30 percent fat gives 600 / 9 = 66.67 after rounding. A zero or negative
    // percentage gives "0".
    const auto goal = [&](int row, const QLineEdit* box, double perGram) {
        const double percent = TypedNumberOrZero(box);
        SSNutrients->setCellText(GoalCol, row,
                                 percent > 0 ? BoxNumber(RoundHalfEven(calories * percent / 100 / perGram, 2))
                                             : QStringLiteral("0"));
    };
    goal(NutrientPosition::Protein, txtProtein, 4);
    goal(NutrientPosition::Fat, txtFat, 9);
    goal(NutrientPosition::Carbs, txtCarbs, 4);
}

void frmSetupDiet::cmdDailyValues_Click()
{
    // Every row is overwritten, including calories, protein, fat and carbs. CalcNutGoals is not
    // called, so the percentages do not shape these goals until the next recalculation.
    for (int r = 1; r <= SSNutrients->maxRows(); ++r)
        SSNutrients->setCellText(GoalCol, r, BoxNumberText(SSNutrients->cellText(DailyValueCol, r)));
    enableSave();
}

void frmSetupDiet::SaveWeighIn(DietSave& save) const
{
    save.day = GetCurrentDate();
    // The text is read, not the selected entry, so a newly typed name is saved as well.
    save.diet = cboDiet->currentText();
    save.protein = TypedNumberOrZero(txtProtein);
    save.fat = TypedNumberOrZero(txtFat);
    save.carbs = TypedNumberOrZero(txtCarbs);
    save.points = TypedNumberOrZero(txtPoints);
    // The row test covers a grid that stayed empty; the calorie target is then 0.
    save.targetCalories =
        SSNutrients->maxRows() >= NutrientPosition::Energy ? TypedNumberOrZero(SSNutrients->cellText(GoalCol, NutrientPosition::Energy)) : 0;
}

void frmSetupDiet::SaveNutrients(DietSave& save) const
{
    // Every row is passed on, with an empty goal as 0. The key from column 0 is used because the
    // caption in column 1 also contains the unit.
    for (int r = 1; r <= SSNutrients->maxRows(); ++r)
        save.goals.append({SSNutrients->cellText(0, r), TypedNumberOrZero(SSNutrients->cellText(GoalCol, r))});
}

bool frmSetupDiet::checkedNumbers() const
{
    QList<NumberField> fields = {{txtProtein->text(), QStringLiteral("Protein %"), 0, 100, txtProtein},
                                 {txtFat->text(), QStringLiteral("Fat %"), 0, 100, txtFat},
                                 {txtCarbs->text(), QStringLiteral("Carbs %"), 0, 100, txtCarbs},
                                 {txtPoints->text(), QStringLiteral("Daily Points Goal"), 0, MostTypedNumber, txtPoints}};
    // Each goal is checked under its caption, so the message can name the nutrient. All of these
    // fields give the grid itself as the control to focus.
    for (int r = 1; r <= SSNutrients->maxRows(); ++r)
        fields << NumberField{SSNutrients->cellText(GoalCol, r), QStringLiteral("Goal of %1").arg(SSNutrients->cellText(1, r)),
                              0, MostTypedNumber, SSNutrients};
    return CheckNumberFields(fields);
}

void frmSetupDiet::cmdSave_Click()
{
    const auto user = CurrentUser();
    if (user) {
        // The check comes before the gathering, because the gathering reads text that is no number
        // as 0 and would hide a typing error.
        if (!checkedNumbers()) return;
        DietSave save;
        SaveWeighIn(save);
        SaveNutrients(save);
        try {
            SaveDiet(*user, save);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The diet could not be saved; nothing was stored"), QStringLiteral("Message"));
            // The form stays open with its entries, so the user can try again. Without a current
            // user it closes and saves nothing.
            return;
        }
    }
    unloadForm();
}

} // namespace qv
