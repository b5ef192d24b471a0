/*
 * Drives a SpreadGrid from code and through synthetic mouse, key and drop events, then checks its
 * cells, its signals and the table view inside it. Setters without a cell argument work on the
 * current cell chosen by setPosition, while editing works on the active cell, which clicks, keys
 * and setActiveCell move. Typed text lives in an editor widget laid over the active cell and
 * reaches the cell when edit mode ends, so tests open the editor, type, leave edit mode and then
 * read the cell. The grid counts columns and rows from 1 and keeps 0 for headers, whereas the
 * view's model counts from 0. The responder must have an answer queued before a step that shows a
 * message box.
 */
#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/NumberValidator.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "support/CellList.h"
#include "support/DrawnTexts.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/PlatformTest.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QUrl>

using namespace qv;
using qv::test::PlatformTest;

namespace {

// Gives each test a new visible grid, along with helpers that turn grid coordinates into the
// events a person would cause.
class SpreadGridTest : public PlatformTest {
protected:

    // The base is set up first and torn down last. The grid must be shown and its events handled
    // before a test asks for cell rectangles or sends clicks.
    void SetUp() override
    {
        PlatformTest::SetUp();
        grid = std::make_unique<SpreadGrid>();
        grid->resize(800, 400);
        grid->show();
        // Tests count on this size of 3 columns by 4 rows: a selected full row ends at column 3,
        // rows 5 and 6 are new ones, and the formula reference Z99 lies outside.
        grid->setMaxCols(3);
        grid->setMaxRows(4);
        processEvents();
    }
    void TearDown() override
    {
        grid.reset();
        PlatformTest::TearDown();
    }

    // Swaps the order to (row, column) and takes 1 off both: indexOf(3, 2) is model index (1, 2).
    // Header cells have no index here, as column or row 0 would become -1, which gives an invalid
    // index.
    QModelIndex indexOf(int col, int row) const { return grid->view()->model()->index(row - 1, col - 1); }

    // A person's click on a data cell.
    void click(int col, int row, bool twice = false)
    {
        // Item views get their mouse events through the viewport, and visualRect is in its
        // coordinates. The cell has to be visible, since a hidden one has no rectangle to click.
        QWidget* vp = grid->view()->viewport();
        const QPoint p = grid->view()->visualRect(indexOf(col, row)).center();
        auto send = [&](QEvent::Type type) {
            // The buttons argument tells what is held after the event, so a release reports none
            // although it names the left button as the one that caused it.
            QMouseEvent e(type, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        // Qt sends a double-click event in place of the second press, so the full sequence is
        // press, release, double-click, release.
        if (twice) {
            send(QEvent::MouseButtonDblClick);
            send(QEvent::MouseButtonRelease);
        }
        processEvents();
    }

    // Sends a key press straight to the view, whatever has the focus, and sends no release. Once
    // an editor is open, tests send their keys to the editor instead.
    void key(int qtKey, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(grid->view(), &press);
        processEvents();
    }

    // Opens the editor of the active cell, as a person starting to type.
    QWidget* openEditor()
    {
        // Works on the active cell, so a preceding setPosition has no say in which cell opens. The
        // result is null if no widget lies on the cell, which is why callers cast it and check
        // before use.
        grid->setEditMode(true);
        processEvents();
        return grid->view()->indexWidget(indexOf(grid->activeCol(), grid->activeRow()));
    }

    // Types `text` into the active cell's editor and leaves edit mode.
    void typeIntoActive(const QString& text)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on. The macro also
        // requires the helper to return void.
        auto* edit = qobject_cast<QLineEdit*>(openEditor());
        ASSERT_NE(edit, nullptr);
        // Selecting first makes insert replace the old text. insert also runs the editor's
        // validation, which setText would skip.
        edit->selectAll();
        edit->insert(text);
        // Leaving edit mode is what stores the text, so the cell must be read after this line.
        grid->setEditMode(false);
        processEvents();
    }

    std::unique_ptr<SpreadGrid> grid;
};

TEST_F(SpreadGridTest, CurrentCellAndActiveCellAreApart)
{
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeCol(), 1);

    // Each entry is the cell left, then the cell entered, as column and row: {1, 1, 3, 2} is a
    // move from column 1, row 1 to column 3, row 2.
    QList<QList<int>> leaves;
    QList<QList<int>> rowLeaves;
    QObject::connect(grid.get(), &SpreadGrid::leaveCell, grid.get(),
            [&](int c, int r, int nc, int nr) { leaves.append({c, r, nc, nr}); });
    QObject::connect(grid.get(), &SpreadGrid::leaveRow, grid.get(), [&](int r, int nr) { rowLeaves.append({r, nr}); });

    // Only the current cell moves, to column 2, row 3. The later text() reads that same cell even
    // after the click elsewhere.
    grid->setPosition(2, 3);
    grid->setText(QStringLiteral("three"));
    EXPECT_EQ(grid->activeRow(), 1) << "writing a cell does not move the active cell";

    click(3, 2);
    EXPECT_EQ(grid->activeCol(), 3);
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->col(), 2) << "a click does not move the current cell";
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->text(), QStringLiteral("three"));
    // One click gives one leaveCell, and one leaveRow because the row changed from 1 to 2.
    EXPECT_EQ(leaves, (QList<QList<int>>{{1, 1, 3, 2}}));
    EXPECT_EQ(rowLeaves, (QList<QList<int>>{{1, 2}}));

    // A move by code is reported like a click, which brings the list of left cells to 2.
    grid->setActiveCell(1, 4);
    EXPECT_EQ(grid->activeRow(), 4);
    EXPECT_EQ(grid->view()->currentIndex(), indexOf(1, 4));
    EXPECT_EQ(leaves.size(), 2);

    // Rows removed under the active cell move it up; an empty grid has none.
    grid->setMaxRows(2);
    // The active row was 4. With 2 rows left it becomes 2, and with none left it becomes 0, which
    // is no data row.
    EXPECT_EQ(grid->activeRow(), 2);
    grid->setMaxRows(0);
    EXPECT_EQ(grid->activeRow(), 0);
}

// An empty grid shows that it has the focus: its area is framed while it has
// it, and as before once it has gone.
TEST_F(SpreadGridTest, AnEmptyGridShowsItHasTheFocus)
{
    grid->setMaxRows(0);
    QWidget* view = grid->view()->viewport();
    // A widget can hold the keyboard focus only in the active window, so the window is made active
    // before focus is tested.
    QApplication::setActiveWindow(grid.get());
    // Clears the focus first, so that the picture taken next is a true picture of the unfocused
    // state.
    grid->clearFocus();
    processEvents();
    ASSERT_FALSE(grid->view()->hasFocus());
    // The viewport is captured rather than the whole grid, so a frame drawn outside the cell area
    // would not satisfy the test.
    const QImage without = view->grab().toImage();
    grid->setFocus();
    processEvents();
    // setFocus was called on the grid, yet the inner view must end up with the focus, since it is
    // the view that takes keys.
    ASSERT_TRUE(grid->view()->hasFocus());
    const QImage with = view->grab().toImage();
    EXPECT_NE(with, without) << "the focus is seen on an empty grid";
    grid->clearFocus();
    processEvents();
    // Compares whole pictures, so a single pixel left over from the frame would fail the test.
    EXPECT_EQ(view->grab().toImage(), without);
}

TEST_F(SpreadGridTest, HeadersRowKeysAndEmptyingTheGrid)
{
    // Position (0, 0) is the corner where both headers meet. Header cells can be addressed like
    // others and report the static type.
    grid->setPosition(0, 0);
    EXPECT_EQ(grid->cellType(), SpreadGrid::CellStatic);
    // Arguments are column, row and text: row 0 holds the column headers and column 0 holds the
    // row headers.
    grid->setCellText(1, 0, QStringLiteral("Form Name"));
    grid->setCellText(0, 2, QStringLiteral("17"));
    grid->setColWidthTwips(2, 4000);

    QAbstractItemModel* m = grid->view()->model();
    // Section 0 of the model's header is the grid's column 1 or row 1, as the model has no
    // sections for the headers themselves.
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Form Name"));
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("17")) << "the row key shows in the header";
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("1")) << "no key: the row number";
    // The number is made up for display when the header cell is empty. Code that reads a row's key
    // therefore gets an empty text instead of a number that could pass for a key.
    EXPECT_EQ(grid->cellText(0, 1), QString()) << "the row number is not the cell's text";
    EXPECT_EQ(grid->cellText(0, 2), QStringLiteral("17"));

    // Setting the row count to 0 is a way to empty the grid for refilling, so headers and column
    // widths have to outlast it.
    grid->setMaxRows(0);
    EXPECT_EQ(grid->maxRows(), 0);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(grid->cellText(1, 0), QStringLiteral("Form Name")) << "headers stay";
    EXPECT_EQ(grid->colWidthTwips(2), 4000) << "widths stay";
    grid->setMaxRows(1);
    EXPECT_EQ(grid->cellText(0, 1), QString()) << "a new row starts empty";
}

TEST_F(SpreadGridTest, CheckBoxTextAndClicks)
{
    // Row -1 addresses the whole column, so all four boxes used below get their type from this one
    // call.
    grid->setPosition(1, -1);
    grid->setCellType(SpreadGrid::CellCheckBox);
    // Whatever is written reads back as 1 or 0. The number -1 and the word True count as ticked,
    // while an empty text and an unknown word count as unticked.
    const QList<std::pair<QString, QString>> cases = {
        {"1", "1"}, {"0", "0"}, {"", "0"}, {"-1", "1"}, {"True", "1"}, {"false", "0"}, {"x", "0"}};
    for (const auto& [in, out] : cases) {
        grid->setCellText(1, 1, in);
        EXPECT_EQ(grid->cellText(1, 1), out) << in.toStdString();
    }

    int changes = 0, clicks = 0;
    QList<int> buttons;
    // The slots use the grid as their context object, so Qt disconnects them when the grid is
    // destroyed.
    QObject::connect(grid.get(), &SpreadGrid::changed, grid.get(), [&](int, int) { ++changes; });
    QObject::connect(grid.get(), &SpreadGrid::clicked, grid.get(), [&](int, int) { ++clicks; });
    QObject::connect(grid.get(), &SpreadGrid::buttonClicked, grid.get(), [&](int, int, int down) { buttons.append(down); });

    grid->setCellText(1, 2, QStringLiteral("0"));
    EXPECT_EQ(changes, 0) << "code's writes are no change event";
    click(1, 2);
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("1"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    // buttonClicked carries the state after the click: the box went from 0 to 1, so the value is
    // 1.
    EXPECT_EQ(buttons, QList<int>{1});

    // The click above made column 1, row 2 the active cell, and the key acts on that one, turning
    // 1 back into 0.
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("0")) << "Space toggles the active check box";

    // Nothing was written to this row, so its unticked box reads 0; a click that got past the lock
    // would make it 1.
    grid->setPosition(1, 3);
    grid->setLock(true);
    click(1, 3);
    EXPECT_EQ(grid->cellText(1, 3), QStringLiteral("0")) << "a locked box keeps its tick";

    // A window whose click handler flips the tick itself.
    grid->setCheckBoxClickToggles(false);
    // The first clicked slot stays connected beside the one added below, so clicks goes on
    // counting.
    changes = clicks = 0;
    // With the grid's own toggling off, this handler does the only flip. If the grid flipped too,
    // the two would cancel out and the box would read 0 after one click.
    QObject::connect(grid.get(), &SpreadGrid::clicked, grid.get(), [&](int c, int r) {
        grid->setPosition(c, r);
        grid->setText(grid->text() == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1"));
    });
    click(1, 4);
    EXPECT_EQ(grid->cellText(1, 4), QStringLiteral("1")) << "one click, one flip";
    // The tick was set by code from within the handler, so even a click on the cell gives no
    // change event.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpreadGridTest, NumberCellsShowTheirDecimalsAndEditWithAPoint)
{
    grid->setPosition(2, 1);
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(2);
    grid->setText(QStringLiteral("12.5"));
    EXPECT_EQ(grid->text(), QStringLiteral("12.50"));
    // text() gives the figure with its two decimals, value() gives the number without padding.
    // Code that calculates needs the second.
    EXPECT_EQ(grid->value(), QStringLiteral("12.5"));
    grid->setText(QStringLiteral("abc"));
    EXPECT_EQ(grid->text(), QStringLiteral("abc")) << "a text that is no number is kept";
    grid->setText(QString());
    EXPECT_EQ(grid->text(), QString());

    grid->setPosition(3, 1);
    grid->setCellType(SpreadGrid::CellInteger);
    grid->setText(QStringLiteral("7"));
    // The range and the step belong to the current cell, column 3, row 1. They govern both the
    // stepping and the check made when an edit ends.
    grid->setTypeSpin(true);
    grid->setTypeSpinInc(5);
    grid->setTypeNumberRange(0, 100);

    // Connected after the writes above; only the typed edits below can add to the list.
    QList<QList<int>> changes;
    QObject::connect(grid.get(), &SpreadGrid::changed, grid.get(), [&](int c, int r) { changes.append({c, r}); });

    grid->setActiveCell(2, 1);
    typeIntoActive(QStringLiteral("22.25"));
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("22.25"));
    EXPECT_EQ(changes, (QList<QList<int>>{{2, 1}}));

    // Spin stepping in the editor, kept inside the range.
    grid->setActiveCell(3, 1);
    auto* edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    // Three steps of 5 from 7 give 12, 17 and 22.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(edit, &up);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("22"));
    // A number outside the range is refused by name, never stored as the
    // range's end: the cell keeps what it held.
    edit->setText(QStringLiteral("250"));
    // Leaving edit mode on the next line is what shows the message, so its answer has to be queued
    // here.
    responder().answerNext(vbOK);
    grid->setEditMode(false);
    EXPECT_EQ(responder().lastMessage(), QStringLiteral("Please enter a whole number from 0 to 100 for this cell."));
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("7"));
    // Still the one change from column 2: a refused edit is not reported as a change.
    EXPECT_EQ(changes.size(), 1);
}

// A cell with spin buttons shows them while it is edited, at the editor's
// right edge beside the text: a click on the upper one steps up by the
// cell's step and Down steps down. A number cell without them shows none,
// and Up and Down never change what was typed into it.
TEST_F(SpreadGridTest, ASpinCellShowsItsButtonsWhileEditedAndOnlyItSteps)
{
    // Two number cells in one column are compared: row 1 with spin buttons, a step of 5 and a
    // range of 0 to 1000, and row 2 with neither.
    grid->setPosition(2, 1);
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(2);
    grid->setTypeSpin(true);
    grid->setTypeSpinInc(5);
    grid->setTypeNumberRange(0, 1000);
    grid->setPosition(2, 2);
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(2);

    // Leaves the editor open with 62.5 in it and returns it, or null if there is none. The callers
    // do the checking, as an ASSERT could not be used in a lambda that returns a value.
    const auto typed = [&](int row) {
        grid->setActiveCell(2, row);
        auto* edit = qobject_cast<QLineEdit*>(openEditor());
        if (edit) {
            edit->selectAll();
            edit->insert(QStringLiteral("62.5"));
        }
        return edit;
    };
    const auto press = [](QWidget* edit, Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(edit, &e);
    };

    QLineEdit* spin = typed(1);
    ASSERT_NE(spin, nullptr);
    // Looks for child widgets 3 pixels in from the right edge, one near the top and one near the
    // bottom, so the test depends on where the buttons are and not on their class.
    QWidget* up = spin->childAt(spin->width() - 3, 2);
    QWidget* down = spin->childAt(spin->width() - 3, spin->height() - 3);
    // A single child covering both spots would give the same pointer twice, hence the comparison
    // of the two.
    ASSERT_TRUE(up && down && up != down) << "two spin buttons at the editor's right edge";
    EXPECT_TRUE(up->isVisible() && down->isVisible());
    // The right margin must be at least as wide as a button, or a long figure would run under it.
    EXPECT_GE(spin->textMargins().right(), up->width()) << "the text stays clear of the buttons";
    qv::test::Click(up, up->rect().center());
    // 62.5 plus the step of 5, written with the cell's two decimals.
    EXPECT_EQ(spin->text(), QStringLiteral("67.50"));
    press(spin, Qt::Key_Down);
    press(spin, Qt::Key_Down);
    // Two steps down from 67.50 give 57.50.
    EXPECT_EQ(spin->text(), QStringLiteral("57.50"));
    grid->setEditMode(false);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("57.50"));

    QLineEdit* plain = typed(2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->childAt(plain->width() - 3, 2), nullptr) << "no spin buttons";
    press(plain, Qt::Key_Down);
    // Down may end this edit and remove the editor. The pointers are compared first, and the text
    // is read only while the cell still holds this same widget.
    if (grid->view()->indexWidget(indexOf(2, 2)) == plain) EXPECT_EQ(plain->text(), QStringLiteral("62.5"));
    grid->setEditMode(false);
    // Whether or not Down ended the edit, the cell must hold the typed figure with its two
    // decimals and not one that is a step lower.
    EXPECT_EQ(grid->cellText(2, 2), QStringLiteral("62.50"));
}

// A figure is shown and opened for editing in the desktop's form ("8,13" on a
// German desktop) while the cell keeps it with the point; an editor left as
// it was stores the cell's own figure, not the one its decimals show.
TEST_F(SpreadGridTest, AFigureIsShownAsTheDesktopWritesItAndAnUntouchedEditKeepsIt)
{
    // The first run only starts the test again in a child under the German locale and checks its
    // outcome. The child passes this branch and does the real work.
    if (!test::InLocaleChild()) {
        EXPECT_TRUE(test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    // The program's rule reads the desktop's comma (this child runs only this test).
    NumberValidator::SetRule([](const QString& text) -> std::optional<double> {
        bool ok = false;
        // A comma is turned into a point and the text is read by the C locale, so "8,5" and "8.5"
        // both give 8.5 on whatever desktop. A text that is no number gives nullopt.
        const double v = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    });
    // Reads what the view would paint, which can differ from cellText, the form the program reads.
    const auto shown = [&](int col, int row) { return indexOf(col, row).data(Qt::DisplayRole).toString(); };
    grid->setPosition(2, 1);
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(2);
    // 8.125 lies exactly halfway between 8.12 and 8.13 and is exact in binary. The expected 8,13
    // shows that halves are rounded away from zero and not to the even digit.
    grid->setNumber(8.125);
    grid->setPosition(3, 1);
    grid->setCellType(SpreadGrid::CellNumber);
    // With no fixed number of decimals the three digits of 42.195 must stay, where two decimals
    // would show 42,20.
    grid->setTypeDecimals(SpreadGrid::DecimalsAsTyped);
    grid->setNumber(42.195);
    grid->setPosition(2, 2);
    grid->setCellType(SpreadGrid::CellStatic);
    // A static cell given a figure as text is shown with the comma too, and its trailing zeros
    // stay.
    grid->setText(QStringLiteral("78.00"));
    EXPECT_EQ(shown(2, 1), QStringLiteral("8,13"));
    EXPECT_EQ(shown(3, 1), QStringLiteral("42,195"));
    grid->setPosition(3, 2);
    grid->setLock(true);
    grid->setText(QStringLiteral("5.2"));
    grid->setPosition(3, 3);
    // The same text as in the locked cell above, but in a cell open to typing, so that the lock is
    // the one difference between them.
    grid->setText(QStringLiteral("5.2"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("78,00"));
    EXPECT_EQ(shown(3, 2), QStringLiteral("5,2")) << "a locked cell shows what the program wrote";
    EXPECT_EQ(shown(3, 3), QStringLiteral("5.2")) << "a text cell shows what a person typed";
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("8.13")) << "the program reads the point form";
    // Opens and closes both number cells without typing. The editor shows 8,13 for the cell that
    // holds 8.125, so storing the editor's text on closing would lose the last digit.
    for (const int col : {2, 3}) {
        grid->setActiveCell(col, 1);
        auto* edit = qobject_cast<QLineEdit*>(openEditor());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), shown(col, 1));
        grid->setEditMode(false);
        processEvents();
    }
    // Reads the value and not the text, as the text would be 8.13 in either case.
    EXPECT_EQ(grid->cellValue(2, 1), QStringLiteral("8.125"));
    EXPECT_EQ(grid->cellValue(3, 1), QStringLiteral("42.195"));
    grid->setActiveCell(2, 1);
    typeIntoActive(QStringLiteral("8,5"));
    EXPECT_EQ(grid->cellValue(2, 1), QStringLiteral("8.5")) << "a figure typed is stored as typed";
    // The rule is held by the class and not by the grid, so it would outlive this test if it were
    // not taken back.
    NumberValidator::SetRule(nullptr);
}

// A whole-number cell keeps every key typed into it, the separator too, and
// refuses a fraction or a text that is no number by its column's name: the
// digits never join into another whole number ("1.5" never becomes 15 or 2).
TEST_F(SpreadGridTest, AWholeNumberCellRefusesAFractionByItsColumnsName)
{
    // Two more columns are needed: column 4 gets a header and column 5 stays without one, so that
    // both ways of naming a cell in a message are met.
    grid->setMaxCols(5);
    grid->setCellText(4, 0, QStringLiteral("Rest"));
    grid->setPosition(4, 1);
    // A number cell with 0 decimals must behave as a whole-number cell does, though its type is
    // another.
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(0);
    grid->setText(QStringLiteral("30"));
    grid->setPosition(5, 1);
    grid->setCellType(SpreadGrid::CellInteger);
    grid->setText(QStringLiteral("3"));
    // Gives row 2 a static label in column 1. Column 5 has no header, so its message in row 2 says
    // "Max HR", while in row 1, with no such label, it says "this cell".
    grid->setPosition(1, 2);
    grid->setCellType(SpreadGrid::CellStatic);
    grid->setText(QStringLiteral("Max HR"));
    grid->setPosition(5, 2);
    grid->setCellType(SpreadGrid::CellInteger);

    // The cases run in order on shared cells. After a refusal, stored is what an earlier step
    // left: 30 remains through five refusals until 45 replaces it, and the empty text then clears
    // it.
    const struct {
        int col, row;
        const char* typed;
        const char* message;   // none: stored
        const char* stored;
    } cases[] = {
        {4, 1, "1.5", "Please enter a whole number for Rest.", "30"},
        {4, 1, "1.2.3", "Please enter a number for Rest.", "30"},
        // A key that stands in no number stays, so its neighbours never join.
        {4, 1, "1:30", "Please enter a number for Rest.", "30"},
        {4, 1, "1/2", "Please enter a number for Rest.", "30"},
        {4, 1, "1x2", "Please enter a number for Rest.", "30"},
        {4, 1, "45", nullptr, "45"},
        {4, 1, "", nullptr, ""},
        {5, 1, "2.5", "Please enter a whole number for this cell.", "3"},
        {5, 2, "150.5", "Please enter a whole number for Max HR.", ""},
        {5, 2, "150", nullptr, "150"},
    };
    for (const auto& c : cases) {
        responder().clearMessages();
        // An answer is queued only where a message is due. A box in another case would be
        // unplanned and fail the test, and an answer left over would fail it at the end.
        if (c.message) responder().answerNext(qv::vbOK);
        grid->setActiveCell(c.col, c.row);
        auto* edit = qobject_cast<QLineEdit*>(openEditor());
        ASSERT_NE(edit, nullptr);
        qv::test::TypeInto(edit, QString::fromLatin1(c.typed));
        // Checks the editor before the edit ends, so a key dropped on the way in is told apart
        // from a text changed on storing.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "every key lands: " << c.typed;
        // Enter ends the edit, whatever the editor holds.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The editor may be gone after this key, so edit is not used again below.
        QApplication::sendEvent(edit, &enter);
        processEvents();
        EXPECT_FALSE(grid->editMode()) << c.typed;
        // The edit has already ended. Ending it again must not repeat the message, which the exact
        // list of messages below would show.
        grid->setEditMode(false);
        processEvents();
        EXPECT_EQ(responder().messageTexts(), c.message ? QStringList{c.message} : QStringList()) << c.typed;
        EXPECT_EQ(grid->cellText(c.col, c.row), QString::fromLatin1(c.stored)) << c.typed;
    }
}

TEST_F(SpreadGridTest, WidthsHeightsAndHiding)
{
    // A width of 0 hides the column, and a later width above 0 brings it back; the view's column 1
    // is the grid's column 2.
    grid->setColWidth(2, 0);
    EXPECT_TRUE(grid->isColHidden(2));
    EXPECT_TRUE(grid->view()->isColumnHidden(1));
    grid->setColWidth(2, 25);
    EXPECT_FALSE(grid->view()->isColumnHidden(1));
    EXPECT_DOUBLE_EQ(grid->colWidth(2), 25);
    // Widths are set in characters, kept as twips by a fixed factor and turned into pixels for the
    // view. The test follows the 25 through all three units.
    EXPECT_EQ(grid->colWidthTwips(2), 25 * SpreadGrid::TwipsPerChar);
    EXPECT_EQ(grid->view()->columnWidth(1), TwipsToPixelsX(25 * SpreadGrid::TwipsPerChar));

    // Column 0 is the view's vertical header and not a table column, so its width has to be passed
    // on to the header.
    grid->setColWidthTwips(0, 0);
    EXPECT_TRUE(grid->view()->verticalHeader()->isHidden()) << "the row-header column hides at width 0";

    grid->setCellText(3, 0, QStringLiteral("Goal"));
    // Taken while the header is the column's only text, which shows that headers count towards the
    // width.
    const double headerOnly = grid->maxTextColWidth(3);
    EXPECT_GT(headerOnly, 0);
    grid->setCellText(3, 2, QStringLiteral("a much longer goal text than the header"));
    EXPECT_GT(grid->maxTextColWidth(3), headerOnly * 2);
    EXPECT_DOUBLE_EQ(grid->maxTextColWidth(1), 0) << "an empty column needs no width";

    // Row 0 stands for the column headers, so its height goes to the horizontal header.
    grid->setRowHeightTwips(0, 500);
    EXPECT_EQ(grid->rowHeightTwips(0), 500);
    EXPECT_EQ(grid->view()->horizontalHeader()->height(), TwipsToPixelsY(500));
    // Row -1 sets the height for the rows present and also becomes the default for new ones, as
    // row 5 shows.
    grid->setRowHeightTwips(-1, 300);
    grid->setMaxRows(5);
    EXPECT_EQ(grid->rowHeightTwips(5), 300) << "rows added later get the height set for all rows";
    EXPECT_EQ(grid->view()->rowHeight(4), TwipsToPixelsY(300));

    grid->setPosition(2, 2);
    // The cell at this position is empty. Its larger font must raise the row's needed height all
    // the same, so that text written later fits.
    const int small = grid->maxTextRowHeightTwips(2);
    grid->setFontSize(20);
    EXPECT_GT(grid->maxTextRowHeightTwips(2), small);
    EXPECT_DOUBLE_EQ(grid->fontSize(), 20);

    grid->setRowHidden(2, true);
    EXPECT_TRUE(grid->rowHidden(2));
    EXPECT_TRUE(grid->view()->isRowHidden(1));
}

// A column made as wide as its widest text draws every text of it whole:
// plain, bold and larger cells, numbers, headers and row headers alike.
TEST_F(SpreadGridTest, AColumnAsWideAsItsWidestTextDrawsEveryTextWhole)
{
    grid->setMaxCols(3);
    grid->setMaxRows(4);
    const QStringList texts = {"Fish & Chips", "Lunch", "Afternoon Snack", "WWWWWWWW", "1234.56", "Calories",
                               "Mittagessen mit Übergröße", "Week 12 total"};
    grid->setCellText(1, 0, "Meal");
    grid->setCellText(1, 1, texts[0]);
    grid->setCellText(1, 2, texts[1]);
    grid->setCellText(1, 3, texts[2]);
    grid->setPosition(2, 1);
    // Bold glyphs are wider than plain ones. A width measured with the grid's ordinary font would
    // be too small for this cell.
    grid->setFontBold(true);
    grid->setText(texts[3]);
    grid->setPosition(2, 2);
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setText(texts[4]);
    grid->setCellText(3, 0, texts[5]);
    grid->setPosition(3, 2);
    // Half as large again as the usual font, for the same reason as the bold cell: the measuring
    // has to use the cell's own font.
    grid->setFontSize(grid->font().pointSizeF() * 1.5);
    grid->setText(texts[6]);
    grid->setCellText(0, 4, texts[7]);
    // Starts at 0, so the row-header column with "Week 12 total" is fitted as well.
    for (int col = 0; col <= 3; ++col) grid->setColWidth(col, grid->maxTextColWidth(col));
    processEvents();

    const QStringList drawn = qv::test::DrawnStrings(grid.get());
    // A text shortened to fit would be painted as a different string, so finding the exact string
    // proves that it was drawn whole.
    for (const QString& text : texts) EXPECT_TRUE(drawn.contains(text)) << text.toStdString() << " in " << drawn.join(" | ").toStdString();
}

TEST_F(SpreadGridTest, BlocksSetFormatsAndColumnDefaults)
{
    // Row -1 formats the whole column, while column -1 below formats one whole row.
    grid->setPosition(2, -1);
    grid->setCellType(SpreadGrid::CellStatic);
    grid->setBackColor(QColor(229, 229, 255));
    grid->setPosition(-1, 3);
    grid->setFontBold(true);

    grid->setMaxRows(6);
    // Row 6 did not exist when the formats were set, so it can only have them from a default kept
    // for the column.
    grid->setPosition(2, 6);
    EXPECT_EQ(grid->cellType(), SpreadGrid::CellStatic) << "a column format reaches rows added later";
    EXPECT_EQ(grid->backColor(), QColor(229, 229, 255));
    grid->setPosition(1, 3);
    EXPECT_TRUE(grid->fontBold());
    grid->setPosition(1, 4);
    EXPECT_FALSE(grid->fontBold()) << "a row block stays on its row";
    // Column 1 was given no format of its own, so its new row has the grid's default type.
    grid->setPosition(1, 6);
    EXPECT_EQ(grid->cellType(), SpreadGrid::CellEdit);

    // The view asks these model flags before it opens an editor. Static cells and locked cells
    // both lack the editable flag, and the lock alone takes it from a cell that had it.
    EXPECT_FALSE(grid->view()->model()->flags(indexOf(2, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->view()->model()->flags(indexOf(1, 1)) & Qt::ItemIsEditable);
    grid->setPosition(1, 1);
    grid->setLock(true);
    EXPECT_FALSE(grid->view()->model()->flags(indexOf(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(SpreadGridTest, ChangeIsTheUsersEditOnly)
{
    QList<QList<int>> changes;
    // Each entry is column, row, editing and change made, with the two bools stored as 1 or 0.
    QList<QList<int>> modes;
    QObject::connect(grid.get(), &SpreadGrid::changed, grid.get(), [&](int c, int r) { changes.append({c, r}); });
    QObject::connect(grid.get(), &SpreadGrid::editModeChanged, grid.get(),
            [&](int c, int r, bool editing, bool changeMade) { modes.append({c, r, editing, changeMade}); });

    grid->setPosition(1, 1);
    grid->setText(QStringLiteral("code"));
    EXPECT_TRUE(changes.isEmpty());

    grid->setActiveCell(1, 2);
    typeIntoActive(QStringLiteral("typed"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("typed"));
    EXPECT_EQ(changes, (QList<QList<int>>{{1, 2}}));
    // {1, 2, 1, 0} is the start of the edit and {1, 2, 0, 1} its end with a change made.
    EXPECT_EQ(modes, (QList<QList<int>>{{1, 2, 1, 0}, {1, 2, 0, 1}}));

    // Leaving edit mode without a change reports no change.
    openEditor();
    grid->setEditMode(false);
    // The editor was opened on "typed" and closed untouched: the edit mode is reported twice more,
    // the change not at all.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(modes.last(), (QList<int>{1, 2, 0, 0}));
}

TEST_F(SpreadGridTest, KeyDownCanSwallowTheKey)
{
    QList<int> codes;
    bool swallow = true;
    // The code comes by reference, and a slot that sets it to 0 swallows the key. It is put in the
    // list before that, so swallowed keys are seen as well.
    QObject::connect(grid.get(), &SpreadGrid::keyDown, grid.get(), [&](int& code, int) {
        codes.append(code);
        if (swallow && code == vbKeyDelete) code = 0;
        if (code == vbKeyA) code = 0;
    });
    int typed = 0;
    // Second stage for a key: keyDown gets key codes, keyPress gets characters. Setting the
    // character to 0 here swallows it after keyDown has let it through.
    QObject::connect(grid.get(), &SpreadGrid::keyPress, grid.get(), [&](int& ascii) {
        typed = ascii;
        if (ascii == 'x') ascii = 0;
    });

    key(Qt::Key_Delete);
    EXPECT_EQ(codes, QList<int>{vbKeyDelete});
    key(Qt::Key_Down);
    EXPECT_EQ(codes.last(), vbKeyDown);
    EXPECT_EQ(grid->activeRow(), 2) << "an unswallowed key moves as usual";

    // Stopped in keyDown, while the "x" below passes keyDown and is stopped in keyPress. Neither
    // may open an editor.
    key(Qt::Key_A, QStringLiteral("a"));
    EXPECT_FALSE(grid->editMode()) << "a swallowed key starts no editing";
    key(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(typed, int('x'));
    EXPECT_FALSE(grid->editMode()) << "a swallowed character starts no editing";
    key(Qt::Key_B, QStringLiteral("b"));
    EXPECT_TRUE(grid->editMode()) << "typing starts editing";
    grid->setEditMode(false);
    // Row 2, because the Down key above moved the active cell. The key that opened the editor is
    // also the first character of its text.
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("b"));
}

TEST_F(SpreadGridTest, RowOperationsMoveContentAndFormat)
{
    // Column 2 carries a mark for each row, r1 to r4, so that the moves below can be followed: r1,
    // r2, r3, r4.
    for (int r = 1; r <= 4; ++r) grid->setCellText(2, r, QStringLiteral("r%1").arg(r));
    grid->setPosition(3, 2);
    grid->setForeColor(QColor(0, 128, 0));
    grid->setText(QStringLiteral("goal"));

    // The new row goes in before row 3: r1, r2, empty, r3, r4.
    grid->insertRows(3);
    EXPECT_EQ(grid->maxRows(), 5);
    EXPECT_EQ(grid->cellText(2, 3), QString());
    EXPECT_EQ(grid->cellText(2, 4), QStringLiteral("r3"));

    // Row 2 is written over the empty row 3: r1, r2, r2, r3, r4. The current cell is then moved to
    // row 3 to read the copied colour.
    grid->copyRow(2, 3);
    grid->setPosition(3, 3);
    EXPECT_EQ(grid->text(), QStringLiteral("goal"));
    EXPECT_EQ(grid->foreColor(), QColor(0, 128, 0)) << "the copy carries the format";

    // Swapping rows 1 and 2 gives r2, r1, r2, r3, r4.
    grid->swapRows(1, 2);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("r2"));
    EXPECT_EQ(grid->cellText(2, 2), QStringLiteral("r1"));

    // The arguments are the first row and a count. Rows 1 and 2 go, which leaves r2, r3, r4.
    grid->deleteRows(1, 2);
    EXPECT_EQ(grid->maxRows(), 3);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("r2")) << "the copy moved up";
    EXPECT_EQ(grid->cellText(2, 3), QStringLiteral("r4"));
    // Asks for five rows from row 3 although only that one is left. The count is cut at the grid's
    // end, so two rows remain.
    grid->deleteRows(3, 5);
    EXPECT_EQ(grid->maxRows(), 2);
}

TEST_F(SpreadGridTest, ComboCellsChooseAndReportTheirClosing)
{
    grid->setPosition(2, 1);
    grid->setCellType(SpreadGrid::CellComboBox);
    // Tabs part the entries. The list begins with one, so entry 0 is an empty choice, min/km is 1
    // and mph is 2.
    grid->setTypeComboList(QStringLiteral("\tmin/km\tmph"));
    EXPECT_EQ(grid->typeComboItems(), (QStringList{"", "min/km", "mph"}));
    grid->setText(QStringLiteral("mph"));
    EXPECT_EQ(grid->typeComboIndex(), 2);
    grid->setTypeComboIndex(1);
    EXPECT_EQ(grid->text(), QStringLiteral("min/km"));

    QString textAtCloseUp;
    QList<bool> closeUps;
    int changes = 0;
    QObject::connect(grid.get(), &SpreadGrid::changed, grid.get(), [&](int, int) { ++changes; });
    // sel tells whether an entry was picked. The slot reads the cell at the moment of the signal,
    // because what is tested is that the choice has been stored by then.
    QObject::connect(grid.get(), &SpreadGrid::comboCloseUp, grid.get(), [&](int c, int r, bool sel) {
        closeUps.append(sel);
        textAtCloseUp = grid->cellText(c, r);
    });

    // Picked with the mouse from the open list: the list closes before the
    // combo box takes the entry, and the close-up comes once it is in the cell.
    QComboBox* combo = qv::test::OpenCellList(grid.get(), 2, 1);
    ASSERT_NE(combo, nullptr);
    // The cell held min/km, so the list must open on entry 1. Picking mph is then a real change.
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_TRUE(qv::test::ClickListEntry(combo, QStringLiteral("mph")));
    EXPECT_EQ(closeUps, QList<bool>{true});
    EXPECT_EQ(textAtCloseUp, QStringLiteral("mph")) << "the choice is in the cell when the list closes";
    EXPECT_EQ(changes, 1);

    // Picked with the keyboard: Return on the highlighted entry.
    combo->showPopup();
    processEvents();
    // This only highlights the entry; the choice is made by the Return that follows.
    combo->view()->setCurrentIndex(combo->model()->index(1, 0));
    // Return goes to the list as a ShortcutOverride event, the one on which Qt's combo box list
    // takes the highlighted entry.
    QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo->view(), &enter);
    processEvents();
    EXPECT_EQ(closeUps, (QList<bool>{true, true}));
    EXPECT_EQ(textAtCloseUp, QStringLiteral("min/km"));
    EXPECT_EQ(changes, 2);

    // Closed without a pick (as Escape closes it): told once, nothing changed.
    combo->showPopup();
    processEvents();
    combo->hidePopup();
    processEvents();
    // The third closing comes with false, and the count of changes stays at 2.
    EXPECT_EQ(closeUps, (QList<bool>{true, true, false}));
    EXPECT_EQ(changes, 2);
    // Ending the edit closes no list: nothing more is told.
    grid->setEditMode(false);
    processEvents();
    EXPECT_EQ(closeUps, (QList<bool>{true, true, false}));
    // Entry 1 was picked last, and neither the closing without a pick nor the end of the edit may
    // undo it.
    EXPECT_EQ(grid->typeComboIndex(), 1);
}

TEST_F(SpreadGridTest, ADropDownEditorInANarrowColumnShowsItsChoicesWhole)
{
    // Narrow on purpose: 900 twips are five eighths of an inch.
    grid->setColWidthTwips(2, 900);
    grid->setPosition(2, 1);
    grid->setCellType(SpreadGrid::CellComboBox);
    grid->setTypeComboList(QStringLiteral("mph\tmin/mile\tkph\tmin/km\tmeters"));
    grid->setText(QStringLiteral("min/mile"));
    grid->setActiveCell(2, 1);
    auto* combo = qobject_cast<QComboBox*>(openEditor());
    ASSERT_NE(combo, nullptr);
    const QRect cell = grid->view()->visualRect(indexOf(2, 1));
    // Makes sure of the test's premise. If the choices fitted into the column, the checks below
    // would prove nothing.
    ASSERT_LT(cell.width(), combo->sizeHint().width()) << "the column is narrower than its longest choice";
    EXPECT_GE(combo->width(), combo->sizeHint().width()) << "\"min/mile\" is shown whole, not shortened";
    // The extra width goes to the right, so the left edge of the editor stays on its cell.
    EXPECT_EQ(combo->x(), cell.x()) << "the editor opens at its cell";
    grid->setEditMode(false);
}

TEST_F(SpreadGridTest, ScrollBarsShowADarkerThumbOnALightTrack)
{
    // Far more cells than fit in 800 by 400 pixels, so both scroll bars appear with room to
    // scroll.
    grid->setMaxCols(40);
    grid->setMaxRows(60);
    processEvents();
    for (QScrollBar* bar : {grid->view()->horizontalScrollBar(), grid->view()->verticalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible());
        ASSERT_GT(bar->maximum(), 0);
        const QImage shot = bar->grab().toImage();
        QStyleOptionSlider option;
        // Rebuilds the option a scroll bar hands to its style, so that the style can be asked
        // where it draws the thumb and the track. Range, position and page step decide the thumb's
        // place and length.
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        option.subControls = QStyle::SC_All;
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        // The part after the thumb is used, since both bars stand at their start and have no track
        // before it.
        const QRect track = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
        ASSERT_FALSE(thumb.isEmpty());
        ASSERT_FALSE(track.isEmpty());
        const int thumbShade = qGray(shot.pixel(thumb.center()));
        const int trackShade = qGray(shot.pixel(track.center()));
        // Grey values run from 0 for black to 255 for white. The thumb has to be darker by more
        // than 20: 180 against 205 passes, 190 against 205 does not.
        EXPECT_LT(thumbShade + 20, trackShade) << (bar->orientation() == Qt::Horizontal ? "across" : "down")
                                               << ": the thumb stands out darker than the track it runs in";
    }
}

TEST_F(SpreadGridTest, TimeAndMaskCellsReadWhatIsTyped)
{
    grid->setPosition(1, 1);
    grid->setCellType(SpreadGrid::CellTime);
    grid->setText(QStringLiteral("not a time"));
    EXPECT_EQ(grid->text(), QStringLiteral("not a time")) << "code's texts stay as given";
    grid->setActiveCell(1, 1);
    // A typed time is rewritten in the cell's own form, with two digits for the hour and PM in
    // capitals.
    typeIntoActive(QStringLiteral("9:05 pm"));
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("09:05 PM"));
    // No answer is queued, so this refusal must be silent; a message box would fail the test.
    typeIntoActive(QStringLiteral("25:99"));
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("09:05 PM")) << "no time of day: the cell keeps its text";

    grid->setPosition(2, 1);
    grid->setCellType(SpreadGrid::CellTime);
    grid->setTypeTime24Hour(true);
    grid->setActiveCell(2, 1);
    typeIntoActive(QStringLiteral("9:30 PM"));
    // The cell's 24-hour setting decides the stored form: 9 PM becomes hour 21.
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("21:30"));

    grid->setPosition(3, 1);
    grid->setCellType(SpreadGrid::CellMask);
    grid->setTypeMask(QStringLiteral("99:99:99"));
    grid->setActiveCell(3, 1);
    auto* edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    // Characters go in at the cursor, so it is set to the first position of the mask before the
    // digits are sent.
    edit->setCursorPosition(0);
    for (const QChar c : QStringLiteral("013000")) {
        // Digits are sent as single keys, as the mask steps over its colons while typing: 013000
        // becomes 01:30:00. The key codes of the digits follow one another, so adding the digit to
        // Key_0 gives its code.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &e);
    }
    grid->setEditMode(false);
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("01:30:00"));
    typeIntoActive(QString());
    EXPECT_EQ(grid->cellText(3, 1), QString()) << "an empty mask is the empty text";

    // A half-typed entry keeps every character at its position.
    edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    edit->setCursorPosition(0);
    for (const QChar c : QStringLiteral("123")) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &e);
    }
    grid->setEditMode(false);
    // Positions not yet filled are stored as underscores. If they were dropped, the 3 could not be
    // placed again when the editor is next opened.
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("12:3_:__"));
    edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->displayText(), QStringLiteral("12:3_:__")) << "the editor opens on the stored positions";
    grid->setEditMode(false);
    // Opening and closing the editor on a half-filled text must give back exactly that text.
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("12:3_:__"));
    edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    edit->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
    grid->setEditMode(false);
    // Delete blanks the first position and leaves the others in place. Without the stored
    // underscore the 2 would slide into the first position on reopening.
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("_2:3_:__"));
    edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->displayText(), QStringLiteral("_2:3_:__"));
    grid->setEditMode(false);
}

// A text cell's editor is a one-line box: its cap keeps whole characters and
// a tab or line break becomes a blank.
TEST_F(SpreadGridTest, ATextCellsEditorKeepsOneLineOfWholeCharacters)
{
    // One character for the reader, but two QChars in the string, and the editor's length limit
    // counts QChars.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    grid->setPosition(1, 1);
    grid->setCellType(SpreadGrid::CellEdit);
    grid->setTypeMaxEditLen(5);
    grid->setActiveCell(1, 1);
    auto* edit = qobject_cast<QLineEdit*>(openEditor());
    ASSERT_NE(edit, nullptr);
    edit->insert(QStringLiteral("abcd") + emoji);
    // "abcd" and the emoji make 6 QChars against a limit of 5. Cutting at 5 would leave half of a
    // surrogate pair, so the emoji is dropped as a whole.
    EXPECT_EQ(edit->text(), QStringLiteral("abcd")) << "half of the emoji is never kept";
    edit->clear();
    // A paste the cell cannot hold is refused whole, with the box's message.
    QApplication::clipboard()->setText(QStringLiteral("abcd") + emoji);
    // The paste on the next line shows the message, so its answer has to be ready.
    responder().answerNext(vbOK);
    qv::test::PressKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString()) << "not cut to the room left";
    // value(0) gives an empty text if no message came, so the test then fails on the comparison
    // and does not read past the list's end.
    EXPECT_EQ(responder().messageTexts().value(0),
              QStringLiteral("This is too long to paste: the box holds at most 5 characters."));
    edit->insert(QStringLiteral("a\tb\r\nc"));
    // The tab, the carriage return and the line feed become a blank each, which gives "a b  c"
    // with 6 characters; the limit of 5 then drops the c.
    EXPECT_EQ(edit->text(), QStringLiteral("a b  "));
    grid->setEditMode(false);
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("a b  "));
}

TEST_F(SpreadGridTest, FormulasFollowTheirCells)
{
    // In formulas columns are letters and rows are numbers: A1 is column 1, row 1, B1 is column 2,
    // row 1.
    grid->setCellText(1, 1, QStringLiteral("5"));
    grid->setCellText(2, 1, QStringLiteral("2.5"));
    grid->setPosition(3, 1);
    grid->setFormula(QStringLiteral("A1*B1+1"));
    // 5 times 2.5 plus 1. After A1 becomes 2 below, the same formula gives 6 without being set
    // again.
    EXPECT_EQ(grid->text(), QStringLiteral("13.5"));
    // Names its cell in the call, so the current cell stays on the formula and text() reads the
    // formula's new result.
    grid->setCellText(1, 1, QStringLiteral("2"));
    EXPECT_EQ(grid->text(), QStringLiteral("6"));
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(2);
    // The number format is applied to the formula's result, and changing the cell type does not
    // remove the formula.
    EXPECT_EQ(grid->text(), QStringLiteral("6.00"));
    // It was set without the equals sign and comes back with one. setFormula takes both forms, so
    // a saved formula can be put back as it is.
    EXPECT_EQ(grid->formula(), QStringLiteral("=A1*B1+1")) << "a formula comes back as a formula";
    const QString saved = grid->formula();
    grid->setPosition(3, 3);
    grid->setFormula(saved);
    EXPECT_EQ(grid->formula(), saved);
    // The references are not shifted for the new row, so the result is again 6. This cell has no
    // number format, hence no decimals.
    EXPECT_EQ(grid->text(), QStringLiteral("6"));

    // A1 is 2, B1 is 2.5, and A2 and B2 are empty. A leading minus binds before the power, so
    // -A1^2 is 4 and not -4. ROUND(2.5, 0) gives 3, and 7 more make 10. An empty cell counts as 0,
    // hence the division error for A1/A2, and Z99 lies outside the grid.
    const QList<std::pair<QString, QString>> cases = {
        {"=SUM(A1:B2)", "4.5"},  {"(A1+$B$1)/2", "2.25"}, {"-A1^2", "4"},        {"ROUND(B1,0)+MAX(A1,7)", "10"},
        {"A1/A2", "#DIV/0!"},    {"A1+", "#VALUE!"},      {"FOO(A1)", "#NAME?"}, {"C2", "#CIRC!"},
        {"A1+Z99", "#REF!"},     {"AVERAGE(A1:B1)", "2.25"},
    };
    // The formulas are placed in C2, which makes the case "C2" a cell that reads itself.
    grid->setPosition(3, 2);
    for (const auto& [f, want] : cases) {
        grid->setFormula(f);
        EXPECT_EQ(grid->text(), want) << f.toStdString();
    }
    grid->setPosition(1, 2);
    grid->setText(QStringLiteral("text"));
    grid->setPosition(3, 2);
    grid->setFormula(QStringLiteral("A2+1"));
    // An empty A2 counted as 0 above, but a text in it cannot be added to.
    EXPECT_EQ(grid->text(), QStringLiteral("#VALUE!"));

    grid->setText(QStringLiteral("plain"));
    EXPECT_EQ(grid->formula(), QString()) << "a text replaces the formula";
}

TEST_F(SpreadGridTest, SelectionDropsRightClicksAndRedraw)
{
    // The arguments are column, row, column, row. Column -1 stands for the full width, so the
    // block runs from column 1 to 3 in row 2.
    grid->selectBlock(-1, 2, -1, 2);
    EXPECT_EQ(grid->selectedBlock(), QRect(QPoint(1, 2), QPoint(3, 2)));
    grid->clearSelection();
    EXPECT_TRUE(grid->selectedBlock().isNull());

    QList<QString> drops;
    QObject::connect(grid.get(), &SpreadGrid::dropped, grid.get(),
            [&](int c, int r, const QString& t) { drops.append(QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(t)); });
    grid->setDropEnabled(true);
    const QPoint p = grid->view()->visualRect(indexOf(2, 3)).center();
    // The drag offers both actions and leaves the choice to the grid, so the test can tell which
    // one it takes.
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    // Drops from another program, as a move: none is taken, also before the
    // grid names the format of the program's own drags.
    QMimeData text, link, file, image;
    text.setText(QStringLiteral("42"));
    link.setUrls({QUrl(QStringLiteral("https://example.org/42"))});
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/42.txt"))});
    file.setText(QStringLiteral("/tmp/42.txt"));
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The first pass runs with no format named and the second with one named, so the foreign data
    // is refused in both states.
    for (const bool named : {false, true}) {
        if (named) grid->setDropFormat(QStringLiteral("application/x-test-pick"));
        for (QMimeData* outside : {&text, &link, &file, &image}) {
            QDragEnterEvent enter(p, copyOrMove, outside, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->view()->viewport(), &enter);
            EXPECT_FALSE(enter.isAccepted()) << outside->formats().join(',').toStdString();
            // Sent although the drag was refused on entering, so the drop handling has to refuse
            // it by its own check.
            QDropEvent drop(QPointF(p), copyOrMove, outside, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->view()->viewport(), &drop);
        }
    }
    EXPECT_TRUE(drops.isEmpty());

    // The program's own drag is taken, as a copy: its source keeps its item.
    QMimeData mime;
    // Carries the format named in the loop's second pass, which is the only thing that sets it
    // apart from the drags refused above.
    mime.setData(QStringLiteral("application/x-test-pick"), "42");
    QDragEnterEvent enter(p, copyOrMove, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->view()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(p), copyOrMove, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->view()->viewport(), &drop);
    EXPECT_EQ(drops, QList<QString>{QStringLiteral("2,3:42")});
    // A drop taken as a move would tell the source to remove its item.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    QList<int> right;
    QObject::connect(grid.get(), &SpreadGrid::rightClicked, grid.get(), [&](int c, int r, const QPoint&) { right = {c, r}; });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, grid->view()->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->view()->viewport(), &menu);
    // The cell is worked out from the position of the event, here the same point as for the drops.
    EXPECT_EQ(right, (QList<int>{2, 3}));

    QList<QList<int>> doubles;
    QObject::connect(grid.get(), &SpreadGrid::doubleClicked, grid.get(), [&](int c, int r) { doubles.append({c, r}); });
    click(2, 3, true);
    EXPECT_EQ(doubles, (QList<QList<int>>{{2, 3}}));
    // Ends an edit that the double click may have opened, so that the redraw checks start without
    // an editor.
    grid->setEditMode(false);

    // Stops painting but not writing: the text set while redraw is off must be in the model once
    // it is on again.
    grid->setRedraw(false);
    EXPECT_FALSE(grid->view()->updatesEnabled());
    grid->setCellText(1, 1, QStringLiteral("while held"));
    grid->setRedraw(true);
    EXPECT_TRUE(grid->view()->updatesEnabled());
    EXPECT_EQ(grid->view()->model()->data(indexOf(1, 1)).toString(), QStringLiteral("while held"));
}

} // namespace

TEST_F(SpreadGridTest, LongChainsAndCycles)
{
    // A running total: B(r) = B(r-1) + A(r), far longer than any nesting limit.
    const int rows = 1000;
    grid->setMaxRows(rows);
    for (int r = 1; r <= rows; ++r) {
        grid->setCellText(1, r, QString::number(r));
        grid->setPosition(2, r);
        // Row 1 holds "A1", row 2 "B1+A2", row 3 "B2+A3". Reading the last row therefore leads
        // back through 999 formulas, which plain recursion would turn into nested calls.
        grid->setFormula(r == 1 ? QStringLiteral("A1") : QStringLiteral("B%1+A%2").arg(r - 1).arg(r));
        // A cumulative sum over a range of formula cells.
        grid->setPosition(3, r);
        grid->setFormula(QStringLiteral("=SUM(B$1:B%1)").arg(r));
    }
    // The sum of 1 to 1000 is 1000 * 1001 / 2 = 500500.
    EXPECT_EQ(grid->cellText(2, rows), QStringLiteral("500500"));
    // Column C adds up the running totals. For the first 40 rows that is 40 * 41 * 42 / 6 = 11480.
    EXPECT_EQ(grid->cellText(3, 40), QStringLiteral("11480"));
    grid->setCellText(1, 1, QStringLiteral("1001"));
    // A1 rose from 1 to 1001, so the last total grows by 1000.
    EXPECT_EQ(grid->cellText(2, rows), QStringLiteral("501500")) << "a change reaches the end of the chain";
    grid->deleteRows(1);   // formulas keep their text: B1 now holds "B1+A2"
    // The formula now stands one row higher than it was written for, so B1 reads itself.
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("#CIRC!"));
    EXPECT_EQ(grid->cellText(2, rows - 1), QStringLiteral("#CIRC!")) << "every later total reads the cycle";

    grid->setMaxRows(4);
    const QList<std::tuple<int, int, QString, QString>> cells = {
        {1, 1, "B1", "#CIRC!"}, {2, 1, "C1+1", "#CIRC!"}, {3, 1, "A1*2", "#CIRC!"},   // a cycle of three
        {1, 2, "C1+1", "#CIRC!"},                                                     // reads a cycle
        {2, 2, "SUM(A3:B3)", "#CIRC!"}, {2, 3, "B2", "#CIRC!"},                       // through a range
        {3, 2, "C2", "#CIRC!"},                                                       // itself
        {3, 3, "A4+A4+A4", "3"}, {3, 4, "", "1"},                                     // the same cell thrice is no cycle
    };
    // Gives the formula A4+A4+A4 its value of 3. Reading one cell three times must not be taken
    // for a cycle.
    grid->setCellText(1, 4, QStringLiteral("1"));
    // Sets the formulas before checking them, since many depend on cells further down the list and
    // the cycles close only once the last member is in place.
    for (const auto& [c, r, f, want] : cells) {
        grid->setPosition(c, r);
        if (!f.isEmpty()) grid->setFormula(f);
    }
    for (const auto& [c, r, f, want] : cells) {
        grid->setPosition(c, r);
        if (!f.isEmpty()) {
            EXPECT_EQ(grid->text(), want) << f.toStdString();
        }
    }
    grid->setPosition(3, 1);
    // A plain text replaces C1's formula and opens the cycle: B1 is C1+1 = 6, and A1 reads B1, so
    // it is 6 too.
    grid->setText(QStringLiteral("5"));
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("6")) << "breaking the cycle clears its error";
    // A2 was no member of the cycle and only read C1. It must recover as well, with 5 + 1 = 6.
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("6"));
}

TEST_F(SpreadGridTest, InsertAndDeleteKeepEachRowsHeightAndHiding)
{
    grid->setMaxRows(6);
    // Row 3 is hidden and row 4 is tall. The texts written to them show where each has gone after
    // a move.
    grid->setRowHidden(3, true);
    grid->setRowHeightTwips(4, 600);
    grid->setCellText(1, 3, QStringLiteral("hidden"));
    grid->setCellText(1, 4, QStringLiteral("tall"));

    // Two rows go in before row 2, so the hidden row moves from 3 to 5 and the tall one from 4 to
    // 6.
    grid->insertRows(2, 2);
    EXPECT_TRUE(grid->rowHidden(5));
    EXPECT_TRUE(grid->view()->isRowHidden(4));
    // The view's row 2 is the grid's row 3, where the hidden row used to be. The new row there
    // must be visible.
    EXPECT_FALSE(grid->view()->isRowHidden(2));
    EXPECT_EQ(grid->view()->rowHeight(5), TwipsToPixelsY(600));
    EXPECT_EQ(grid->cellText(1, 6), QStringLiteral("tall"));

    // Removing the first three rows brings the hidden row from 5 to 2 and the tall one from 6 to
    // 3.
    grid->deleteRows(1, 3);
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("hidden"));
    EXPECT_TRUE(grid->view()->isRowHidden(1));
    EXPECT_FALSE(grid->view()->isRowHidden(0));
    // Checks the view, and the line below checks the grid's own record; the two have to move
    // together.
    EXPECT_EQ(grid->view()->rowHeight(2), TwipsToPixelsY(600));
    EXPECT_EQ(grid->rowHeightTwips(3), 600);

    grid->setRowHeightTwips(-1, 300);
    grid->insertRows(1);
    EXPECT_EQ(grid->view()->rowHeight(0), TwipsToPixelsY(300)) << "a new row gets the height set for all rows";
}

TEST_F(SpreadGridTest, EditedTextAndReleasedKeysAreReported)
{
    QStringList edits;
    QList<int> released;
    QObject::connect(grid.get(), &SpreadGrid::editChange, grid.get(), [&](int c, int r, const QString& t) {
        edits.append(QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(t));
    });
    QObject::connect(grid.get(), &SpreadGrid::keyUp, grid.get(), [&](int code, int) { released.append(code); });
    grid->setCellText(2, 1, QStringLiteral("4"));
    grid->setActiveCell(2, 1);

    key(Qt::Key_5, QStringLiteral("5"));   // the key that starts editing is the first change
    ASSERT_TRUE(grid->editMode());
    // From here keys go to the editor, because the view hands its keys to it only when it opens
    // it.
    QWidget* editor = grid->view()->indexWidget(indexOf(2, 1));
    ASSERT_NE(editor, nullptr);
    // Types 0 and then takes it away again: the text goes from 5 to 50 and back to 5. Both keys
    // are also released, as keyUp is tested as well.
    for (const auto& [k, t] : {std::pair{Qt::Key_0, QStringLiteral("0")}, std::pair{Qt::Key_Backspace, QString()}}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
        QApplication::sendEvent(editor, &release);
    }
    // Typing replaced the 4 that was in the cell, so the first entry is 5 and not 45.
    EXPECT_EQ(edits, (QStringList{"2,1:5", "2,1:50", "2,1:5"}));
    // Two entries only, because the helper that sent the 5 sends no release.
    EXPECT_EQ(released, (QList<int>{vbKey0 + 0, vbKeyBack}));
    grid->setEditMode(false);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("5"));

    edits.clear();
    openEditor();
    grid->setEditMode(false);
    EXPECT_TRUE(edits.isEmpty()) << "the text an editor opens with is no change";

    // No editor is open now, so the release goes to the view itself; keyUp must report from both
    // places.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::sendEvent(grid->view(), &release);
    EXPECT_EQ(released.last(), vbKeyDown);
}

namespace {

// A window that changes a cell's kind from what is typed, as the cardio
// exercise editor does: letters make a number cell a text cell, a number
// makes a text cell a number cell; the edit goes on in the new editor.
TEST_F(SpreadGridTest, AKindChangedWhileEditingRenewsTheEditorKeepingTheText)
{
    int pressed = 0;
    QList<QList<int>> modes;
    // Runs before the character reaches the editor, so changing the cell's type here decides which
    // editor receives it.
    QObject::connect(grid.get(), &SpreadGrid::keyPress, grid.get(), [&](int& ascii) {
        ++pressed;
        if (ascii == '#') ascii = 0;
        // The signal names no cell, so the current cell is moved to the active one before its type
        // is read or set.
        grid->setPosition(grid->activeCol(), grid->activeRow());
        // Letters start at 65. Digits, the point and a character swallowed as 0 lie below and
        // leave the type alone.
        if (ascii > 64 && grid->cellType() != SpreadGrid::CellEdit) grid->setCellType(SpreadGrid::CellEdit);
    });
    QObject::connect(grid.get(), &SpreadGrid::editChange, grid.get(), [&](int c, int r, const QString& t) {
        grid->setPosition(c, r);
        bool number = false;
        t.toDouble(&number);
        // Skips a cell that is already a number cell, so the editor is not renewed at each further
        // digit.
        if (number && grid->cellType() != SpreadGrid::CellNumber) {
            grid->setTypeDecimals(SpreadGrid::DecimalsAsTyped);   // formats first: the kind makes the editor
            grid->setCellType(SpreadGrid::CellNumber);
        }
    });
    QObject::connect(grid.get(), &SpreadGrid::editModeChanged, grid.get(),
                     [&](int c, int r, bool editing, bool made) { modes.append({c, r, editing, made}); });
    auto typeChar = [&](Qt::Key k, const QString& t) {
        // Looks the editor up again for each key, because a change of type replaces the widget and
        // an older pointer would no longer be valid.
        QWidget* editor = grid->view()->indexWidget(indexOf(2, 1));
        ASSERT_NE(editor, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(editor, &press);
    };
    grid->setActiveCell(2, 1);

    key(Qt::Key_1, QStringLiteral("1"));   // opens a text editor; "1" makes the cell a number cell
    ASSERT_TRUE(grid->editMode());
    EXPECT_EQ(pressed, 1) << "the key that opens the editor is reported once";
    grid->setPosition(2, 1);
    EXPECT_EQ(grid->cellType(), SpreadGrid::CellNumber);
    typeChar(Qt::Key_Period, QStringLiteral("."));
    typeChar(Qt::Key_5, QStringLiteral("5"));
    typeChar(Qt::Key_0, QStringLiteral("0"));   // decimals as typed: more than two are taken
    typeChar(Qt::Key_5, QStringLiteral("5"));
    typeChar(Qt::Key_K, QStringLiteral("k"));   // refused by a number editor, taken by the new text editor
    typeChar(Qt::Key_NumberSign, QStringLiteral("#"));   // swallowed
    // The opening 1 and the six keys after it. The swallowed # counts too, since the slot counts
    // before it swallows.
    EXPECT_EQ(pressed, 7);
    EXPECT_EQ(grid->cellType(), SpreadGrid::CellEdit);
    auto* edit = qobject_cast<QLineEdit*>(grid->view()->indexWidget(indexOf(2, 1)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("1.505k"));
    // Behind the last of the six characters, so that typing goes on at the end after the editor
    // was renewed.
    EXPECT_EQ(edit->cursorPosition(), 6);
    EXPECT_EQ(modes, (QList<QList<int>>{{2, 1, 1, 0}})) << "renewing the editor neither ends nor starts an edit";

    grid->setEditMode(false);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("1.505k"));
    // The whole edit, across three editors, ends once and with a change made.
    EXPECT_EQ(modes.last(), (QList<int>{2, 1, 0, 1}));

    // A number cell given a text by code keeps it, and one with decimals as
    // typed shows its text as written.
    grid->setPosition(2, 2);
    grid->setCellType(SpreadGrid::CellNumber);
    grid->setTypeDecimals(SpreadGrid::DecimalsAsTyped);
    grid->setText(QStringLiteral("10.50"));
    EXPECT_EQ(grid->text(), QStringLiteral("10.50"));
    // The text keeps the zero as written, while the value is the bare number.
    EXPECT_EQ(grid->value(), QStringLiteral("10.5"));
}

} // namespace

namespace {

// The grid between two boxes of a window, used from the keyboard alone: Tab
// goes through its cells and on out of it after the last one, Shift+Tab back
// through them and out before the first, and Ctrl+Tab leaves it at once,
// from a cell or from a cell being typed into.
TEST(SpreadGridKeyboard, TabGoesThroughTheCellsAndOutOfTheGridAtItsEnds)
{
    QWidget window;
    // The order of creation sets the Tab order: before, grid, after.
    auto* before = new QLineEdit(&window);
    auto* grid = new SpreadGrid(&window);
    auto* after = new QLineEdit(&window);
    grid->setGeometry(0, 30, 600, 200);
    after->move(0, 240);
    grid->setMaxCols(3);
    grid->setMaxRows(2);
    // Four cells remain to be visited: columns 1 and 3 in rows 1 and 2.
    grid->setColWidth(2, 0);   // a hidden column is passed over
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    QTableView* view = grid->view();
    // Reads the active cell anew at each call, so it can be used after every key.
    const auto cell = [&] { return std::pair(grid->activeCol(), grid->activeRow()); };
    using Cell = std::pair<int, int>;

    before->setFocus();
    // The grid is entered with a real Tab from the box before it, which shows that the focus goes
    // to the inner view.
    qv::test::PressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), view);
    // Fixes the starting cell, so the visits below do not depend on which cell was active on
    // entry.
    grid->setActiveCell(1, 1);
    QList<Cell> visited;
    // Three presses should visit the three cells after the first. The loop also stops once the
    // focus leaves the grid, so no further Tab is sent to the neighbouring box.
    for (int i = 0; i < 3 && QApplication::focusWidget() == view; ++i) {
        qv::test::PressKey(&window, Qt::Key_Tab);
        if (QApplication::focusWidget() == view) visited << cell();
    }
    // From column 1, row 1 to column 3, past the hidden column 2, and then on to the next row.
    EXPECT_EQ(visited, (QList<Cell>{{3, 1}, {1, 2}, {3, 2}}));
    qv::test::PressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab on the last cell leaves the grid";

    qv::test::PressKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), view);
    grid->setActiveCell(3, 2);
    visited.clear();
    // One press more than backwards: three visit cells and the fourth leaves the grid, which adds
    // nothing to the list.
    for (int i = 0; i < 4 && QApplication::focusWidget() == view; ++i) {
        qv::test::PressKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
        if (QApplication::focusWidget() == view) visited << cell();
    }
    EXPECT_EQ(visited, (QList<Cell>{{1, 2}, {3, 1}, {1, 1}}));
    EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab on the first cell leaves the grid";

    // Typed into the last cell, Tab keeps the text and leaves.
    view->setFocus();
    grid->setActiveCell(3, 2);
    // Typing opens the editor, so the Tab that follows has to end the edit, store the text and
    // leave in one step.
    qv::test::TypeKeys(&window, "42");
    ASSERT_TRUE(grid->editMode());
    qv::test::PressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->cellText(3, 2), "42");

    // Ctrl+Tab from the middle of the grid, and from a cell being typed into.
    view->setFocus();
    grid->setActiveCell(1, 1);
    // Starts on the first cell, where a plain Tab would go on to the next one. With Ctrl the grid
    // is left directly.
    qv::test::PressKey(&window, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    view->setFocus();
    grid->setActiveCell(1, 2);
    qv::test::TypeKeys(&window, "7");
    ASSERT_TRUE(grid->editMode());
    // The backward form of Ctrl+Tab. It has to leave the editor and the grid together and still
    // store the 7.
    qv::test::PressKey(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(grid->cellText(1, 2), "7");
    // The keys above were sent with Ctrl and Shift; this ends them so that they do not carry over
    // into later tests.
    qv::test::ReleaseModifiers(&window);
}

} // namespace
