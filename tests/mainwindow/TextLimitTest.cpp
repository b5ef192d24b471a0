// Every box of every window that stores text has the limit its stored column
// holds: a multi-line box is a MultiLineBox and a rich-text box a
// RichTextBox, each given its limit, so typing, pasting and dropping stop
// there; a one-line box, an editable list and a grid's text cell have it as
// their editor's maxLength, and the calendar's in-place subject editor as
// the control's subject limit.
#include "EveryWindow.h"

#include "bodyweight/frmWeighIn.h"
#include "calendar/frmAppointment.h"
#include "calendar/frmMainJournal.h"
#include "mainwindow/frmAddins.h"
#include "cardio/frmExerciseCategories.h"
#include "cardio/frmExerciseForms.h"
#include "cardio/frmMainCardio.h"
#include "nutrition/frmMainNutrition.h"
#include "nutrition/frmSetupMeals.h"
#include "plans/frmTPStrength.h"
#include "plans/frmTrainingPlanAdd.h"
#include "plans/frmTrainingPlans.h"
#include "platform/CalendarControl.h"
#include "platform/MultiLineBox.h"
#include "platform/RichTextBox.h"
#include "platform/SpreadGrid.h"
#include "profile/frmGoals.h"
#include "profile/frmUserInfo.h"
#include "recipes/frmRecipe.h"
#include "strength/library/frmStrengthExercise.h"
#include "strength/library/frmStrengthInfo.h"
#include "strength/log/frmMainWorkouts.h"
#include "strength/log/frmWorkoutAddExercise.h"
#include "summary/frmWatches.h"
#include "support/Fixture.h"
#include "wellness/frmMeds.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

#include <functional>

using namespace qv;
using qv::test::QvTest;

namespace {

// Compares the limits set on the windows' editors with two tables of column lengths. It also works
// the other way round: an editable multi-line or rich-text box missing from the table is reported
// too.
class TextLimitTest : public QvTest {
protected:
    // The base fixture leaves the databases alone; the test begins with SeedTypicalDay() instead.
    bool openDatabasesAtSetUp() const override { return false; }
};

// The box of a window, found by its member.
using FindBox = std::function<QWidget*(QWidget* window)>;

// Turns a pointer to a window's member into a search function, so that one table can hold boxes of
// different window and widget types. A renamed or removed member then breaks the build instead of
// dropping out of the check.
template <class W, class B>
FindBox Member(B* W::*member)
{
    return [member](QWidget* window) -> QWidget* {
        // The cast gives null for a window of another type, and the caller takes that as "not
        // found".
        auto* form = dynamic_cast<W*>(window);
        return form ? form->*member : nullptr;
    };
}

// A box that stores text, and the most characters its column holds: a long
// text holds 65,535, a text column whose length is not given 50.
struct StoredBox {
    const char* window;
    // Used only in messages and as the key in the set of found boxes. The box itself comes from
    // `find`, so this text need not match its object name.
    const char* box;
    FindBox find;
    int column;
};

constexpr int LongText = 65535;

// One row for each box and its column. A new multi-line or rich-text box must be added here or the
// test reports it. A one-line box or an editable list is checked only if it has a row, so a
// missing row goes unnoticed.
const StoredBox kStoredBoxes[] = {
    {"frmWeighIn", "txtNotes", Member(&frmWeighIn::txtNotes), 50},
    {"frmUserInfo", "txtName", Member(&frmUserInfo::txtName), 50},
    {"frmUserInfo", "txtAddress", Member(&frmUserInfo::txtAddress), 200},
    {"frmUserInfo", "txtPhone", Member(&frmUserInfo::txtPhone), 14},
    {"frmUserInfo", "txtMobile", Member(&frmUserInfo::txtMobile), 14},
    {"frmUserInfo", "txtFax", Member(&frmUserInfo::txtFax), 14},
    {"frmUserInfo", "txtEmail", Member(&frmUserInfo::txtEmail), 50},
    {"frmUserInfo", "txtDoctor", Member(&frmUserInfo::txtDoctor), 50},
    {"frmUserInfo", "txtEmergency", Member(&frmUserInfo::txtEmergency), 50},
    {"frmMainCardio", "txtExercise", Member(&frmMainCardio::txtExercise), 254},
    {"frmMainCardio", "txtComments", Member(&frmMainCardio::txtComments), LongText},
    {"frmMainCardio", "cboTraining", Member(&frmMainCardio::cboTraining), 50},
    {"frmMainCardio", "cboEquipment", Member(&frmMainCardio::cboEquipment), 50},
    {"frmMainCardio", "cboRoute", Member(&frmMainCardio::cboRoute), 100},
    {"frmMainWorkouts", "txtWorkout", Member(&frmMainWorkouts::txtWorkout), 254},
    {"frmGoals", "cboGoal", Member(&frmGoals::cboGoal), 50},
    {"frmAddins", "cboAddin", Member(&frmAddins::cboAddin), 100},
    {"frmWatches", "cboWatch", Member(&frmWatches::cboWatch), 50},
    {"frmMeds", "cboReading", Member(&frmMeds::cboReading), 50},
    {"frmExerciseForms", "cboSelect", Member(&frmExerciseForms::cboSelect), 50},
    {"frmRecipe", "txtName", Member(&frmRecipe::txtName), 254},
    {"frmAppointment", "cboType", Member(&frmAppointment::cboType), 254},
    {"frmAppointment", "txtNote", Member(&frmAppointment::txtNote), 254},
    {"frmMainJournal", "RTB", Member(&frmMainJournal::RTB), LongText},
    {"frmExerciseForms", "txtExercise", Member(&frmExerciseForms::txtExercise), 254},
    {"frmExerciseForms", "txtComments", Member(&frmExerciseForms::txtComments), LongText},
    {"frmExerciseForms", "txtSelect", Member(&frmExerciseForms::txtSelect), LongText},
    {"frmExerciseCategories", "txtcategory", Member(&frmExerciseCategories::txtcategory), 50},
    {"frmSetupMeals", "txtMeal", Member(&frmSetupMeals::txtMeal), 20},
    {"frmMainNutrition", "txtNotes", Member(&frmMainNutrition::txtNotes), LongText},
    {"frmTPStrength", "txtWorkoutName", Member(&frmTPStrength::txtWorkoutName), 100},
    {"frmTPStrength", "txtComments", Member(&frmTPStrength::txtComments), 254},
    {"frmTrainingPlanAdd", "txtName", Member(&frmTrainingPlanAdd::txtName), 100},
    {"frmTrainingPlanAdd", "txtNotes", Member(&frmTrainingPlanAdd::txtNotes), 254},
    {"frmTrainingPlans", "txtNotes", Member(&frmTrainingPlans::txtNotes), 254},
    {"frmRecipe", "txtInstruction", Member(&frmRecipe::txtInstruction), LongText},
    {"frmStrengthExercise", "txtInstruction", Member(&frmStrengthExercise::txtInstruction), 4000},
    {"frmStrengthInfo", "txtInstruction", Member(&frmStrengthInfo::txtInstruction), 4000},
    {"frmWorkoutAddExercise", "txtInstruction", Member(&frmWorkoutAddExercise::txtInstruction), LongText},
};

// A grid column whose text cells store text, and its column's length.
struct StoredColumn {
    const char* window;
    // A label for messages and for the set of found cells. It may name the column as well as the
    // grid, as in "SSAssessment Comments".
    const char* grid;
    std::function<SpreadGrid*(QWidget* window)> find;
    // `col` is the position of the column in the grid, while `column` below is the length of the
    // stored database column.
    int col;
    int column;
};

const StoredColumn kStoredColumns[] = {
    {"frmUserInfo", "SSAssessment Comments",
     [](QWidget* w) { return dynamic_cast<frmUserInfo*>(w) ? dynamic_cast<frmUserInfo*>(w)->SSAssessment : nullptr; }, 3,
     50},
};

// The limit a box keeps typing, pasting and dropping to; -1: none known.
int LimitOf(QWidget* box)
{
    // A plain QPlainTextEdit or QTextEdit matches none of these types and ends at -1. That equals
    // no column length, so such a box is reported if it is listed.
    if (auto* plain = qobject_cast<MultiLineBox*>(box)) return plain->maxLength();
    if (auto* rich = qobject_cast<RichTextBox*>(box)) return rich->maxLength();
    // A list that cannot be edited has no line editor and gives -1, so a listed list must be
    // editable.
    if (auto* list = qobject_cast<QComboBox*>(box)) return list->lineEdit() ? list->lineEdit()->maxLength() : -1;
    // Qt's own default is 32,767, so a box whose limit was never set differs from every length in
    // the table and is reported.
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->maxLength();
    return -1;
}

TEST_F(TextLimitTest, EveryBoxAndCellThatStoresTextHasItsColumnsLimit)
{
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();
    QStringList boxes;
    QStringList faults;
    // Gathered over the whole walk, because each visit sees one window and only the end can tell
    // which rows were never met.
    QSet<QString> found;
    int calendars = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        // Holds the listed boxes of this window alone, for the search in the other direction
        // below.
        QSet<const QWidget*> listed;
        for (const StoredBox& stored : kStoredBoxes) {
            if (window != QLatin1String(stored.window)) continue;
            QWidget* box = stored.find(w);
            const QString where = window + QLatin1Char(' ') + QLatin1String(stored.box);
            // A box that is absent is no fault yet. If no visit finds it, the check of `found`
            // after the walk fails for it.
            if (!box) continue;
            found << where;
            listed << box;
            if (LimitOf(box) != stored.column)
                faults << where + QStringLiteral(": a limit of %1 for a column of %2").arg(LimitOf(box)).arg(stored.column);
        }
        // Every multi-line and rich-text box that takes text stores it: each is listed.
        QList<QWidget*> editable;
        // QPlainTextEdit and QTextEdit are not derived from each other, so each needs its own
        // search.
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>())
            if (!box->isReadOnly()) editable << box;
        // isVisibleTo() asks whether the box would show if the window did, so the answer does not
        // depend on the window being on screen.
        for (QTextEdit* box : w->findChildren<QTextEdit*>())
            if (!box->isReadOnly() && box->isVisibleTo(w)) editable << box;   // a hidden box prints, stores nothing
        for (QWidget* box : editable) {
            const QString where = window + QLatin1Char(' ') + box->objectName();
            boxes << where;
            // Compares widgets, not names, so a box counts as listed even if its object name
            // differs from the table's.
            if (!listed.contains(box)) faults << where + QStringLiteral(": a box that stores text, not listed with its column");
        }
        for (const StoredColumn& stored : kStoredColumns) {
            if (window != QLatin1String(stored.window)) continue;
            SpreadGrid* grid = stored.find(w);
            if (!grid) continue;
            const QString where = window + QLatin1Char(' ') + QLatin1String(stored.grid);
            int cells = 0;
            for (int row = 1; row <= grid->maxRows(); ++row) {
                // Moves the grid's current cell. The cell type, the lock and the length read below
                // belong to that cell, so this must come first in each round.
                grid->setPosition(stored.col, row);
                // Locked cells and cells of other types take no typed text, so they need no limit.
                if (grid->cellType() != SpreadGrid::CellEdit || grid->lock()) continue;
                ++cells;
                if (grid->typeMaxEditLen() != stored.column)
                    faults << where + QStringLiteral(", row %1: a limit of %2 for a column of %3")
                                          .arg(row)
                                          .arg(grid->typeMaxEditLen())
                                          .arg(stored.column);
            }
            // A grid that offered no cell to type in proves nothing about the limit, so it does
            // not count as found and the test fails for it at the end.
            if (cells > 0) found << where;
        }
        // The calendar's subjects are calendar rows' names.
        for (CalendarControl* calendar : w->findChildren<CalendarControl*>()) {
            ++calendars;
            if (calendar->subjectMaxLength() != 254)
                faults << window + QStringLiteral(": a subject limit of %1 for Name's 254").arg(calendar->subjectMaxLength());
        }
    });
    // Stops here if the walk did not run, since every row of both tables would otherwise be
    // reported as not found.
    ASSERT_TRUE(loaded) << "the main window did not load";
    // A lower bound against an empty success: a walk that met hardly any boxes would also have no
    // faults to report. For the same reason at least one calendar must have been seen.
    EXPECT_GE(boxes.size(), 12) << boxes.join(", ").toStdString();
    EXPECT_GE(calendars, 1);
    for (const StoredBox& stored : kStoredBoxes)
        EXPECT_TRUE(found.contains(QLatin1String(stored.window) + QLatin1Char(' ') + QLatin1String(stored.box)))
            << stored.window << ' ' << stored.box << ": not found";
    for (const StoredColumn& stored : kStoredColumns)
        EXPECT_TRUE(found.contains(QLatin1String(stored.window) + QLatin1Char(' ') + QLatin1String(stored.grid)))
            << stored.window << ' ' << stored.grid << ": no text cell found";
    // The faults are collected and shown together, one to a line, so that a single run names every
    // wrong limit.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
