// The cardio exercise editor, driven as a person does.
#include "CardioFixture.h"

#include "cardio/CardioRows.h"
#include "cardio/ExerciseFormRows.h"
#include "cardio/frmExerciseForms.h"
#include "cardio/frmMainCardio.h"
#include "core/Shared.h"
#include "platform/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the exercise editor through its list, boxes and grid, then compares the grid with what
// the program database holds. open() hands an exercise name over in DialogText and loads the form;
// choose(), addList() and type() act as the user, and column(), kind(), items() and stored() read
// the result. Grid cells are addressed as column, row, both counted from 1: column 1 is the field
// name, 2 its value and 3 its unit. kind() and items() move the grid's position as a side effect.
// Message answers are queued before the click that needs them.
class frmExerciseFormsTest : public CardioTest {
protected:
    frmExerciseForms* open(const QString& dialogText = {})
    {
        // Set before the form loads, since loading is when the handed-over name is taken up.
        DialogText = dialogText;
        frmExerciseForms* f = DefaultInstance<frmExerciseForms>();
        f->ensureLoaded();
        return f;
    }
    void choose(frmExerciseForms* f, const QString& name)
    {
        const QList<QListWidgetItem*> found = f->cboExercise->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves this helper alone; the calling test goes on with the selection it
        // had.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        f->cboExercise->setCurrentItem(found.first());
    }
    QStringList column(frmExerciseForms* f, int col)
    {
        QStringList out;
        for (int r = 1; r <= f->SS1->maxRows(); ++r) out << f->SS1->cellText(col, r);
        return out;
    }
    SpreadGrid::CellType kind(frmExerciseForms* f, int col, int row)
    {
        // cellType() reports on the cell last set by setPosition(), so the position has to move
        // first and stays there afterwards.
        f->SS1->setPosition(col, row);
        return f->SS1->cellType();
    }
    QStringList items(frmExerciseForms* f, int row)
    {
        f->SS1->setPosition(2, row);
        return f->SS1->typeComboItems();
    }
    void addList(frmExerciseForms* f, const QString& name, const QString& typed)
    {
        f->cboSelect->setEditText(name);
        f->txtSelect->setPlainText(typed);
        f->cmdAdd->click();
    }
    // The stored lines: field | Value | Formula | units.
    QStringList stored(const QString& name)
    {
        // WORDER gives the lines in grid order, so a comparison also checks that the order was
        // stored.
        QSqlQuery q = Exec(ProgramDb(),
                           "SELECT Field_Name, \"Value\", Formula, units FROM exercise_templates WHERE Name = ? "
                           "ORDER BY WORDER",
                           {name});
        QStringList out;
        while (q.next()) {
            QStringList parts;
            // NULL is spelled out to tell it from an empty text: a line with a formula reads
            // "Heart Rate|NULL|=A1*2|bpm", a line left blank "Weather||NULL|".
            for (int i = 0; i < 4; ++i) parts << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
            out << parts.join('|');
        }
        return out;
    }
    // A key typed into the grid: to the open editor when there is one.
    void type(frmExerciseForms* f, Qt::Key k, const QString& text)
    {
        QTableView* v = f->SS1->view();
        // The grid counts from 1 and its model from 0, so cell column 2, row 1 is index(0, 1). In
        // edit mode the key must go to the editor widget, as the view itself would not add it to
        // the text.
        QWidget* target = f->SS1->editMode()
                              ? v->indexWidget(v->model()->index(f->SS1->activeRow() - 1, f->SS1->activeCol() - 1))
                              : v;
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }
};

TEST_F(frmExerciseFormsTest, OpensOnTrainingWithTheHandedOverExercise)
{
    frmExerciseForms* f = open("Intervals");
    EXPECT_EQ(f->cboCategory->currentText(), "Training");
    EXPECT_FALSE(f->cboExercise->findItems("Running", Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(f->cboExercise->findItems("Default", Qt::MatchExactly).isEmpty()) << "the fallback is listed here";
    ASSERT_NE(f->cboExercise->currentItem(), nullptr);
    EXPECT_EQ(f->txtExercise->text(), "Intervals");
    EXPECT_EQ(f->combo1->currentText(), "Training");
    EXPECT_EQ(column(f, 1), (QStringList{"Repeats", "Repeat Distance", "Total Distance", "Recovery"}));
    // The formula is shown with its leading "=" and not as its result, which would be 6 * 400 =
    // 2400.
    EXPECT_EQ(column(f, 2), (QStringList{"6", "400", "=B1*B2", "00:01:30"}));
    EXPECT_EQ(column(f, 3), (QStringList{"", "meters", "meters", ""}));
    EXPECT_EQ(kind(f, 2, 1), SpreadGrid::CellNumber);
    EXPECT_EQ(kind(f, 2, 3), SpreadGrid::CellEdit);
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // Unloaded so that the next open() loads the form again and takes the new DialogText.
    f->unloadForm();

    f = open("Trail Running");   // of another category
    EXPECT_EQ(f->cboCategory->currentText(), "Training");
    EXPECT_EQ(f->cboExercise->currentItem(), nullptr);
    EXPECT_TRUE(f->txtExercise->text().isEmpty());
    EXPECT_EQ(f->SS1->maxRows(), 0);
}

TEST_F(frmExerciseFormsTest, SavesOneRowPerNameAndRefusesAnEmptyName)
{
    frmExerciseForms* f = open();
    f->txtExercise->setText("  ");
    EXPECT_FALSE(f->cmdSave->isEnabled());
    responder().answerNext(vbOK);
    // Called directly because the button is off and a click on it would do nothing; the method has
    // to refuse blanks by itself.
    f->saveExercise();
    EXPECT_EQ(responder().lastMessage(), "Please enter an exercise name before saving.");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE trim(Name) = ''"), 0);

    f->txtExercise->setText("O'Neil Run");
    SelectListItem(f->combo1, "Training");
    f->txtComments->setPlainText("Along the river ");
    f->SSDefaults->click();
    EXPECT_EQ(column(f, 1), (QStringList{"Shoe / Bike", "Weather", "Surface", "Heart Rate"}));
    EXPECT_EQ(items(f, 2), (QStringList{"", "Sunny", "Cloudy", "Rain", "Snow", "Windy", "Hot"}));
    // Row 4 is Heart Rate. A text starting with "=" is stored in Formula with a NULL Value, as the
    // last of the expected lines shows.
    f->SS1->setCellText(2, 4, "=A1*2");
    ASSERT_TRUE(f->cmdSave->isEnabled());
    f->cmdSave->click();
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    ASSERT_NE(f->cboExercise->currentItem(), nullptr);
    EXPECT_EQ(f->cboExercise->currentItem()->text(), "O'Neil Run");
    const QStringList lines{"Shoe / Bike||NULL|Distance/Time", "Weather||NULL|", "Surface||NULL|",
                            "Heart Rate|NULL|=A1*2|bpm"};
    EXPECT_EQ(stored("O'Neil Run"), lines);
    EXPECT_EQ(column(f, 2).last(), "=A1*2") << "the formula shows again as typed";
    EXPECT_EQ(column(f, 3).first(), "Distance/Time");

    f->txtComments->setPlainText("Along the river");   // a second save, the line list unchanged
    f->cmdSave->click();
    // Saving under the same name replaces the row and its lines; a plain insert would give 2 here
    // and eight stored lines.
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name = ?", {"O'Neil Run"}), 1);
    EXPECT_EQ(stored("O'Neil Run"), lines);
    EXPECT_EQ(f->cboExercise->findItems("O'Neil Run", Qt::MatchExactly).size(), 1);

    // A rename stores a second exercise and leaves the first.
    f->txtExercise->setText("River Run");
    f->cmdSave->click();
    EXPECT_EQ(f->cboExercise->currentItem()->text(), "River Run");
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name IN ('O''Neil Run', 'River Run')"), 2);
}

TEST_F(frmExerciseFormsTest, AFailedSaveShowsAMessageAndKeepsTheRows)
{
    frmExerciseForms* f = open("Intervals");
    // The trigger makes the insert of template lines fail. The old comment and the four old lines
    // must both still be there afterwards, so a save has to take effect in both tables or in
    // neither.
    Exec(ProgramDb(), "CREATE TRIGGER refuse BEFORE INSERT ON exercise_templates BEGIN SELECT RAISE(ABORT, 'no'); END");
    f->txtComments->setPlainText("changed");
    responder().answerNext(vbOK);
    f->cmdSave->click();
    EXPECT_TRUE(responder().lastMessage().startsWith("The exercise could not be saved"));
    EXPECT_EQ(stored("Intervals").size(), 4);
    EXPECT_EQ(Scalar(ProgramDb(), "SELECT Comments FROM exercises WHERE Name = 'Intervals'"),
              "Fast repeats with easy recoveries between them.");
}

TEST_F(frmExerciseFormsTest, UpAndDownMoveALineWithItsKindAndList)
{
    frmExerciseForms* f = open();
    f->show();
    f->SS1->setMaxRows(5);
    for (int r = 1; r <= 5; ++r) f->SS1->setCellText(1, r, QString::number(r));
    f->SS1->setPosition(2, 2);
    f->SS1->setCellType(SpreadGrid::CellComboBox);
    f->SS1->setTypeComboItems({"", "Road", "Trail"});
    processEvents();
    // A person's click on a line.
    auto clickLine = [&](int row) {
        QTableView* v = f->SS1->view();
        // The row is turned into the model's 0-based index, and the point is in viewport
        // coordinates. The form has to be shown and laid out first, or the rectangle would not be
        // where the line is.
        const QPoint p = v->visualRect(v->model()->index(row - 1, 0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(v->viewport()->mapToGlobal(p)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(v->viewport()->mapToGlobal(p)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &release);
    };

    clickLine(1);   // Up and the line's Delete stay off on line 1
    EXPECT_FALSE(f->cmdUp->isEnabled());
    EXPECT_TRUE(f->cmdDown->isEnabled());
    EXPECT_FALSE(f->cmdDeleteField->isEnabled());
    clickLine(5);
    EXPECT_FALSE(f->cmdDown->isEnabled());
    EXPECT_TRUE(f->cmdDeleteField->isEnabled());

    clickLine(3);
    f->cmdUp->click();
    EXPECT_EQ(column(f, 1), (QStringList{"1", "3", "2", "4", "5"}));
    EXPECT_EQ(f->SS1->activeRow(), 2);
    EXPECT_EQ(items(f, 3), (QStringList{"", "Road", "Trail"})) << "the list moves with its line";
    EXPECT_EQ(kind(f, 2, 2), SpreadGrid::CellEdit);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdUp->isEnabled());
    // Because the active row followed the line, Down moves that same line back to row 3 without
    // another click.
    f->cmdDown->click();
    EXPECT_EQ(column(f, 1), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(f->SS1->activeRow(), 3);

    clickLine(2);
    f->cmdDeleteField->click();
    EXPECT_EQ(column(f, 1), (QStringList{"1", "3", "4", "5"}));
}

TEST_F(frmExerciseFormsTest, DeleteRefusesIntervalsAndLeavesLoggedEntries)
{
    // The logged entry bears the exercise's name but lives in the user database; deleting the
    // exercise must leave it alone.
    const int logged = addEntry("2014-01-01", "Rowing");
    frmExerciseForms* f = open("Intervals");
    responder().answerNext(vbOK);
    f->cmdDelete->click();
    EXPECT_EQ(responder().lastMessage(), "Intervals are a reserved exercise and cannot be deleted.");
    EXPECT_EQ(stored("Intervals").size(), 4);

    SaveExerciseForm({"Rowing", "Training", ""}, {{"Strokes", "20", ""}});
    choose(f, "Rowing");
    // The answer No must leave the row in place; the same click answered Yes removes the exercise
    // together with its template lines.
    responder().answerNext(vbNo);
    f->cmdDelete->click();
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name = 'Rowing'"), 1);
    responder().answerNext(vbYes);
    f->cmdDelete->click();
    EXPECT_EQ(count(ProgramDb(), "SELECT COUNT(*) FROM exercises WHERE Name = 'Rowing'"), 0);
    EXPECT_TRUE(stored("Rowing").isEmpty());
    EXPECT_TRUE(f->cboExercise->findItems("Rowing", Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->txtExercise->text().isEmpty());
    EXPECT_EQ(rows("calendar", logged), 1);
    EXPECT_EQ(rows("daily_exercise", logged), 1);

    // "&" is never typed into the list (it would choose "&Run").
    f->cboExercise->addItem("&Run");
    // The list starts without a current row, so a key that picked "&Run" would show at once.
    f->cboExercise->setCurrentRow(-1);
    QKeyEvent amp(QEvent::KeyPress, Qt::Key_Ampersand, Qt::NoModifier, "&");
    QApplication::sendEvent(f->cboExercise, &amp);
    EXPECT_EQ(f->cboExercise->currentItem(), nullptr);
}

TEST_F(frmExerciseFormsTest, ValueListsAreAddedShownAndRemoved)
{
    frmExerciseForms* f = open();
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    // The blanks around the name are trimmed, and each line of the text becomes one item of the
    // list.
    addList(f, " Weather ", "Sunny\nRain\nSnow");
    ASSERT_EQ(f->SS1->maxRows(), 1);
    EXPECT_EQ(f->SS1->cellText(1, 1), "Weather");
    EXPECT_EQ(kind(f, 2, 1), SpreadGrid::CellComboBox);
    EXPECT_EQ(items(f, 1), (QStringList{"Sunny", "Rain", "Snow"}));
    EXPECT_FALSE(f->SS1->typeComboEditable());
    EXPECT_EQ(ValueList("Weather"), (QStringList{"Sunny", "Rain", "Snow"})) << "the stored list is replaced";
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled()) << "no exercise name";

    f->cboSelect->setCurrentIndex(f->cboSelect->findText("Weather"));
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    emit f->cboSelect->activated(f->cboSelect->currentIndex());
    EXPECT_EQ(f->txtSelect->toPlainText(), "Sunny\nRain\nSnow\n");
    EXPECT_TRUE(f->cmdDeleteUnit->isEnabled());

    // A loaded line offers an empty item first and takes typed text.
    SaveExerciseForm({"Trail Walk", "Training", ""}, {{"Weather", "Fog", ""}});
    // Clearing the index first makes choosing Training a real change; Qt does not report a change
    // for an index that is already set.
    f->cboCategory->setCurrentIndex(-1);
    SelectListItem(f->cboCategory, "Training");
    choose(f, "Trail Walk");
    EXPECT_EQ(items(f, 1), (QStringList{"", "Sunny", "Rain", "Snow"}));
    EXPECT_TRUE(f->SS1->typeComboEditable());
    EXPECT_EQ(f->SS1->cellText(2, 1), "Fog");

    // No items: a text line, and the list goes.
    f->txtExercise->setText("Trail Walk");
    // An empty list still adds a line, here row 2, but as a text cell, and it removes the stored
    // list of that name.
    addList(f, "Weather", "");
    EXPECT_EQ(kind(f, 2, 2), SpreadGrid::CellEdit);
    EXPECT_TRUE(ValueList("Weather").isEmpty());
    EXPECT_EQ(f->cboSelect->findText("Weather"), -1);
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // The name is cut from 60 characters to 50, both in the grid and as the key of the list. The
    // blank line between a and b is kept as an empty item.
    addList(f, QString(60, 'n'), "a\n\nb");
    EXPECT_EQ(f->SS1->cellText(1, 3), QString(50, 'n'));
    EXPECT_EQ(ValueList(QString(50, 'n')), (QStringList{"a", "", "b"}));

    addList(f, "Rider's Mood", "Good");
    f->cboSelect->setCurrentIndex(f->cboSelect->findText("Rider's Mood"));
    emit f->cboSelect->activated(f->cboSelect->currentIndex());
    EXPECT_EQ(f->txtSelect->toPlainText(), "Good\n");
    f->cmdDeleteUnit->click();
    EXPECT_TRUE(ValueList("Rider's Mood").isEmpty());

    f->cmdClearSelection->click();
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdDeleteUnit->isEnabled());
}

TEST_F(frmExerciseFormsTest, FiveHundredLinesAtMost)
{
    frmExerciseForms* f = open();
    // Starting at 499 tests both sides of the limit: the first add reaches 500, the second is
    // refused.
    f->SS1->setMaxRows(499);
    addList(f, "Cadence", "");
    EXPECT_EQ(f->SS1->maxRows(), 500);
    // The list is written straight to the table so that the refused add has something to
    // overwrite. "High" must remain, which means the limit has to be checked before the list is
    // stored.
    Exec(ProgramDb(), "INSERT INTO DefaultUnits (name, unit) VALUES ('Cadence', 'High')");
    responder().answerNext(vbOK);
    addList(f, "Cadence", "Low");
    EXPECT_EQ(responder().lastMessage(), "Maximum of 500 rows per template.");
    EXPECT_EQ(f->SS1->maxRows(), 500);
    EXPECT_EQ(ValueList("Cadence"), QStringList{"High"});
}

TEST_F(frmExerciseFormsTest, CellKindsFollowWhatIsTyped)
{
    frmExerciseForms* f = open();
    f->show();
    f->SS1->setMaxRows(2);
    // Row 1 is set up as a number cell holding 10; row 2 keeps its initial kind.
    f->SS1->setCellText(2, 1, "10");
    f->SS1->setPosition(2, 1);
    f->SS1->setTypeDecimals(SpreadGrid::DecimalsAsTyped);
    f->SS1->setCellType(SpreadGrid::CellNumber);
    f->SS1->view()->setFocus();
    processEvents();

    // Letters into a number cell: it becomes a text cell and takes them.
    f->SS1->setActiveCell(2, 1);
    f->SS1->setEditMode(true);
    // End puts the cursor behind the 10, so that the blank, k and m are appended and the text
    // becomes "10 km".
    type(f, Qt::Key_End, "");
    type(f, Qt::Key_Space, " ");
    type(f, Qt::Key_K, "k");
    type(f, Qt::Key_M, "m");
    EXPECT_EQ(kind(f, 2, 1), SpreadGrid::CellEdit);
    // Leaving edit mode commits the text. The kind is checked before and after, since the commit
    // looks at the whole text once more.
    f->SS1->setEditMode(false);
    EXPECT_EQ(f->SS1->cellText(2, 1), "10 km");
    EXPECT_EQ(kind(f, 2, 1), SpreadGrid::CellEdit) << "not a number as a whole";
    EXPECT_TRUE(f->cmdSave->isEnabled());

    // A number typed into a text cell makes it a number cell; a formula stays text.
    f->SS1->setActiveCell(2, 2);
    // The first key opens the editor as well as entering the 1, and the cell changes its kind
    // while that editor is open.
    type(f, Qt::Key_1, "1");
    ASSERT_TRUE(f->SS1->editMode());
    EXPECT_EQ(kind(f, 2, 2), SpreadGrid::CellNumber);
    // The rest goes into the editor that survived the change of kind; had it been closed, 1.25
    // would not come out whole.
    type(f, Qt::Key_Period, ".");
    type(f, Qt::Key_2, "2");
    type(f, Qt::Key_5, "5");
    f->SS1->setEditMode(false);
    EXPECT_EQ(f->SS1->cellText(2, 2), "1.25");
    EXPECT_EQ(kind(f, 2, 2), SpreadGrid::CellNumber);

    f->SS1->setActiveCell(3, 2);
    // The key code is left unknown because the character travels in the event's text.
    for (const char* c : {"=", "A", "1", "*", "2"}) type(f, Qt::Key_unknown, c);
    f->SS1->setEditMode(false);
    EXPECT_EQ(f->SS1->cellText(3, 2), "=A1*2");
    EXPECT_EQ(kind(f, 3, 2), SpreadGrid::CellEdit);

    // "0" ends as a text cell.
    f->SS1->setActiveCell(1, 2);
    // A lone 0 is the exception to the rule above that a typed number makes a number cell.
    type(f, Qt::Key_0, "0");
    f->SS1->setEditMode(false);
    EXPECT_EQ(kind(f, 1, 2), SpreadGrid::CellEdit);
}

TEST_F(frmExerciseFormsTest, TheCardioWindowOpensItOnItsExercise)
{
    frmMainCardio* w = DefaultInstance<frmMainCardio>();
    w->ensureLoaded();
    ASSERT_TRUE(w->cmdViewExercise->isEnabled());
    // The blanks around the name must be gone when the editor looks it up, or no exercise would
    // match.
    w->txtExercise->setEditText(" Intervals ");
    QString loaded;
    // The text is copied while the editor is open, because the form is unloaded once the dialog
    // closes.
    responder().onModal("frmExerciseForms", [&](QDialog* d) {
        loaded = static_cast<frmExerciseForms*>(d)->txtExercise->text();
        d->close();
    });
    w->cmdViewExercise->click();
    EXPECT_EQ(loaded, "Intervals");
    // The handed-over name is used up, so a later opening of the editor does not start from it.
    EXPECT_TRUE(DialogText.isEmpty());
    EXPECT_FALSE(IsLoaded<frmExerciseForms>());
}

} // namespace
} // namespace qv::test
