/*
 * Turns the contents of the workout window into a printable sheet and opens it in the viewer. The
 * click handler picks a layout from the option buttons, and writeSheet copies the window's fields
 * and grid into a WorkoutSheetData, has the sheet built and keeps the result in the global
 * ReportPage. showSheet then reads ReportPage, so it must run after a successful write. lstdone is
 * filled along the way with the names of the exercises whose descriptions were found.
 */
#include "strength/log/frmPrintStrength.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Pictures.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"
#include "strength/log/WorkoutRows.h"
#include "strength/log/frmMainWorkouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace qv {

frmPrintStrength::frmPrintStrength(frmMainWorkouts* workouts) : workouts_(workouts)
{
    setObjectName(QStringLiteral("frmPrintStrength"));
    setWindowTitle(QStringLiteral("Print Workout"));
    SetFixedDialog(this, 4845, 2790);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    SetBackColor(this, QApplication::palette().color(QPalette::Inactive, QPalette::Highlight).lighter(160));

    // The option buttons share this form as their parent, so Qt makes them exclusive without a
    // button group: checking one clears the others.
    const auto option = [this](const QString& caption, int left, int top, int width) {
        auto* o = new QRadioButton(caption, this);
        SetControlKind(o, ControlKind::OptionButton);
        PlaceTwips(o, left, top, width, 255);
        return o;
    };
    optPrintWorkout = option(QStringLiteral(" Print Workout (all fields)"), 915, 615, 3015);
    optPrintSmall = option(QStringLiteral(" Print Workout (less detail)"), 915, 900, 3630);
    optBlankSheet = option(QStringLiteral(" Print Workout (no detail)"), 915, 1185, 3555);
    optWeeklySheet = option(QStringLiteral(" Print Gym Sheets "), 915, 1470, 3045);
    optPrintWorkout->setChecked(true);
    chkExercises = new QCheckBox(QStringLiteral("Include Exercises"), this);
    SetControlKind(chkExercises, ControlKind::CheckBox);
    PlaceTwips(chkExercises, 930, 1830, 2310, 240);
    Label1 = MakeLabel(QStringLiteral("Font Size"), this, 450, 2205, 700);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboFont = MakeList(this, 1230, 2160, 1725);
    cmdPrintStrength = MakeButton(QStringLiteral("Print"), this, 3315, 45, 1110, 450);
    lstdone = new QListWidget(this);
    PlaceTwips(lstdone, 3465, 1905, 1275, 270);
    // The list is never shown; it serves as a store of names that writeSheet fills and checkdone
    // searches.
    lstdone->setVisible(false);

    connect(cmdPrintStrength, &QPushButton::clicked, this, &frmPrintStrength::cmdPrintStrength_Click);
}

frmPrintStrength::~frmPrintStrength() = default;

void frmPrintStrength::Load()
{
    TranslateForm(this);
    cboFont->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    // The position in the list, not its text, goes to the sheet as fontIndex: 0 Small, 1 Medium, 2
    // Large. Reordering the entries would change what the index means to the sheet.
    cboFont->setCurrentIndex(0);
}

bool frmPrintStrength::checkdone(const QString& exercise) const
{
    for (int i = 0; i < lstdone->count(); ++i)
        if (lstdone->item(i)->text() == exercise) return true;
    return false;
}

bool frmPrintStrength::writeSheet(SheetLayout layout, int includeExercises)
{
    WorkoutSheetData d;
    d.userName = CurrentUserName;
    d.weightUnit = WeightUnit;
    d.fontIndex = cboFont->currentIndex();
    // workouts_ is a QPointer and turns null when the workout window is destroyed. The sheet is
    // then still written, with the user, the unit and the font but no workout lines.
    if (frmMainWorkouts* w = workouts_) {
        d.name = w->txtWorkout->text();
        // The time as it is stored, with its AM or PM.
        d.startTime = StoredWorkoutTime(w->txtStartTime->displayText(), w->cboAM->currentText());
        d.description = w->txtComments->text();
        SpreadGrid* g = w->SSStrength;
        // Row 0 of the grid holds the headings, and the loop includes column StrengthColumns
        // itself. A column of width 0 is hidden; it is marked as not shown but still copied, so
        // that headers, shown and the cells of a line keep the same column index.
        for (int col = 0; col <= StrengthColumns; ++col) {
            d.headers << g->cellText(col, 0);
            d.shown << (g->colWidth(col) > 0);
        }
        for (int row = 1; row <= g->maxRows(); ++row) {
            QStringList cells;
            for (int col = 0; col <= StrengthColumns; ++col) cells << g->cellText(col, row);
            d.lines << cells;
        }
    }
    // Names from an earlier sheet would otherwise still answer true in checkdone.
    lstdone->clear();
    // Without the exercise blocks the lookup stays an empty std::function, which has to be tested
    // before it is called.
    SheetExerciseLookup lookup;
    if (includeExercises == 1) {
        // The lambda captures this form and is handed on as a local, so it is meant for use during
        // this call and not for keeping. An exercise without a description gives nullopt and is
        // not entered in lstdone.
        lookup = [this](const QString& name) -> std::optional<SheetExercise> {
            const std::optional<ExerciseDescription> found = FetchExerciseDescription(name);
            if (!found) return std::nullopt;
            // The name is kept as it was asked for, not as the library spells it in found->name,
            // because checkdone compares exactly.
            lstdone->addItem(name);
            SheetExercise e;
            e.name = found->name;
            e.group = found->group;
            e.equipment = found->equipment;
            e.minorGroups = found->minorGroups;
            e.instruction = found->instruction;
            e.beginner = found->beginner;
            e.intermediate = found->intermediate;
            e.advanced = found->advanced;
            // Only a bare name of a file in images/ gives a picture.
            for (std::size_t i = 0; i < 4; ++i)
                e.pictures[i] = found->images[i].trimmed().isEmpty() ? QString() : PictureFilePath(found->images[i].trimmed());
            return e;
        };
    }
    try {
        // ReportPage changes only when both building and writing succeed. A Failure thrown by
        // either, or by the lookup while the sheet is being built, leaves the former value in
        // place and ends in the message below.
        ReportPage = WriteWorkoutSheet(d.name, WorkoutSheet(layout, d, lookup));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The workout sheet could not be written"), QStringLiteral("Message"));
        return false;
    }
    return true;
}

bool frmPrintStrength::StrengthCreateHTML(int includeExercises) { return writeSheet(SheetLayout::Full, includeExercises); }
bool frmPrintStrength::PrintSmall(int includeExercises) { return writeSheet(SheetLayout::Plain, includeExercises); }
bool frmPrintStrength::BlankStrengthSheet(int includeExercises) { return writeSheet(SheetLayout::Blank, includeExercises); }
bool frmPrintStrength::GymSheet(int includeExercises) { return writeSheet(SheetLayout::Gym, includeExercises); }

// Writes, shows and closes in that order. With no option checked it asks for a choice and keeps
// the dialog open.
void frmPrintStrength::cmdPrintStrength_Click()
{
    const int include = chkExercises->isChecked() ? 1 : 0;
    bool written = false;
    if (optPrintWorkout->isChecked()) written = StrengthCreateHTML(include);
    else if (optPrintSmall->isChecked()) written = PrintSmall(include);
    else if (optBlankSheet->isChecked()) written = BlankStrengthSheet(include);
    else if (optWeeklySheet->isChecked()) written = GymSheet(include);
    else {
        MsgBox(QStringLiteral("You must select an item to print!"), vbInformation, QStringLiteral("Error"));
        return;
    }
    // The failure has already been reported by writeSheet; the dialog stays open so that another
    // layout or a second try is possible.
    if (!written) return;
    showSheet();
    unloadForm();
}

void frmPrintStrength::showSheet() { WebViewRequest(QString(), ReportPage, true); }

} // namespace qv
