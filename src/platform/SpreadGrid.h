// SpreadGrid: the spreadsheet grid that nearly every window holds.
//
// The grid keeps its whole model (texts, cell kinds, formats, widths, heights,
// the current and the active cell) in itself; the table view inside only
// shows it, so code and tests read and write the grid without painting.
//
// Coordinates
// -----------
// Rows and columns count from 1. Row 0 is the header row (column titles) and
// column 0 the row-header column, in which windows keep a row's key as text
// (an empty row header shows the row's number). `setMaxRows(0)` removes every
// data row; headers and column layout stay.
//
// The current cell and the active cell
// ------------------------------------
// The *current* cell (`setRow`, `setCol`, `setPosition`) is the cell that
// the cell calls address: `text`, `setText`, `value`, `setCellType`,
// `setLock`, the colours and fonts... It is set by code before each read or
// write and never moves by itself. The *active* cell is the one the person
// selected (`activeRow`, `activeCol`, `setActiveCell`); it starts at (1, 1)
// and `activeRow()` is 0 while the grid has no rows.
//
// Blocks: a row or column of -1 in the current cell means "every data row"
// (rows 1..maxRows) or "every data column" (columns 1..maxCols) for the format
// setters and `setText`. A format set with row -1 also becomes the default of
// that column (with column -1, of every column), so rows added later get it.
//
// Cell kinds
// ----------
//   CellEdit      editable text (the default of data cells)
//   CellStatic    read-only text (the default of row 0 and column 0)
//   CellInteger   whole number, right-aligned; CellNumber: number with
//                 `setTypeDecimals` places (2 by default), right-aligned;
//                 with `DecimalsAsTyped` it shows its text as written
//                 ("10.50") and its editor takes any number of decimals.
//                 Both can have spin stepping (`setTypeSpin`,
//                 `setTypeSpinInc`: Up/Down and the wheel step the editor)
//                 and a range (`setTypeNumberRange`). `text()` gives the
//                 shown form ("12.50"), `value()` the plain number ("12.5");
//                 a text that is not a number is kept and shown as it is.
//   CellCheckBox  `text()` is "1" ticked, "0" clear; `setText` ticks on any
//                 non-zero number or "True". A click (or Space) toggles it
//                 unless the cell is locked or `setCheckBoxClickToggles(false)`
//                 was called on the grid (for windows whose click handler
//                 flips the tick itself). A toggle emits `buttonClicked` and
//                 `changed`.
//   CellComboBox  drop-down list: `setTypeComboList("a\tb")` or
//                 `setTypeComboItems`, `setTypeComboEditable(true)` to accept
//                 typed text, `typeComboIndex()` the chosen entry (-1 none).
//                 `text()` is the chosen (or typed) text.
//   CellTime      a time of day: `setTypeTime24Hour(false)` shows "09:00 AM",
//                 true "21:30"; what the person types is read as a time and
//                 written in that form. Code's `setText` is kept as given.
//   CellMask      masked entry: `setTypeMask("99:99:99")` or "99:99" (9 is a
//                 digit; other characters are literals). What the person
//                 types is stored as the editor shows it, "_" standing in
//                 each position left blank ("12:3_:__"), so every character
//                 keeps its position; an entry with no digit is the empty text.
//   CellButton    a push button showing `setTypeButtonText`; a click emits
//                 `buttonClicked(col, row, 1)`.
// Formula cells: `setFormula("A1*B1")` or `setFormula("=A1*B1")` give the same
// formula, which `formula()` returns with its "=" ("=A1*B1"). The cell shows
// the result, computed from the other cells of the grid, so it follows their
// changes; each formula is evaluated once after a change and its result kept
// until the next change. References are A1-style (column letters,
// data row numbers, "$" allowed) and ranges (A1:B3); + - * / ^, parentheses,
// and SUM, AVERAGE, MIN, MAX, ABS, ROUND, INT, SQRT. Errors show "#VALUE!",
// "#DIV/0!", "#REF!" or "#NAME?"; cells whose formulas read each other in a
// cycle (and the cells that read them) show "#CIRC!". Chains of any length
// are evaluated. Setting a text clears the formula.
//
// A cell whose kind changes while its editor is open (`setCellType` from a
// `keyPress` or `editChange` handler) gets the editor of its new kind, holding
// the text typed so far; the edit goes on. A number editor given a text that
// is no number (letters typed while the cell was a text cell) stores it as it
// is.
//
// Formats: `setLock`, `setForeColor`, `setBackColor` (invalid colour: the
// default), `setFontBold`, `setFontSize` (points; 0 the grid's font),
// `setTypeHAlign`, `setTypeWordWrap` (header texts that wrap),
// `setTypeMaxEditLen`.
//
// Sizes
// -----
// Column widths are in the grid's character units (`colWidth`; one unit is
// `TwipsPerChar` twips) or in twips (`colWidthTwips`); a width of 0 hides the
// column. `maxTextColWidth(col)` is the width, in character units, that the
// widest text of the column (header included) needs. Row heights are in
// twips; `setRowHeightTwips(0, h)` sets the header row's height, -1 every data
// row; `maxTextRowHeightTwips(row)` is the height its tallest text needs.
// `setRowHidden` hides a row. Column -1 in the width setters means every column
// from 0 on.
//
// Rows: `insertRows(row, n)` puts n empty rows before `row`; `deleteRows`
// removes rows (the row count drops); `copyRow(from, to)` copies every cell
// (content and format); `swapRows(a, b)` exchanges two rows. `setRedraw(false)`
// holds painting while a window fills the grid; `setRedraw(true)` repaints.
//
// Events (signals; only the person's actions emit them, except `leaveCell`
// and `leaveRow`, which follow every move of the active cell)
// ------
//   clicked(col, row) / doubleClicked(col, row)   also on headers (row 0, col 0)
//   rightClicked(col, row, globalPos)
//   changed(col, row)            the person changed a cell's content
//   buttonClicked(col, row, down) a check box toggled (down = new state) or a
//                                 button cell clicked (down = 1)
//   keyDown(keyCode&, shift)      classic key codes (platform/KeyCodes.h);
//                                 set keyCode to 0 to swallow the key
//                                 (keys typed into an open editor go to it)
//   keyPress(keyAscii&)           a typed character, also one typed into
//                                 the open editor of a text or number cell;
//                                 0 swallows it
//   keyUp(keyCode, shift)         a key released, in the grid or in the
//                                 open editor of a cell
//   editChange(col, row, text)    the text of the open editor changed (each
//                                 character typed or deleted, a spin step);
//                                 not the text it opens with
//   leaveCell(col, row, newCol, newRow), leaveRow(row, newRow)
//   selectionChanged()
//   editModeChanged(col, row, editing, changeMade)
//   comboCloseUp(col, row, selChanged)  after the new choice is in the cell
//   dropped(col, row, text)       one of the program's own drags let go on
//                                 the grid (`setDropEnabled(true)` and
//                                 `setDropFormat` first: only data of that
//                                 format, taken as a copy)
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <memory>

class QKeyEvent;
class QMimeData;
class QTableView;

namespace qv {

class SpreadGridModel;
class SpreadGridView;
class SpreadGridDelegate;

class SpreadGrid : public QWidget {
    Q_OBJECT
public:
    enum CellType { CellEdit, CellStatic, CellInteger, CellNumber, CellCheckBox, CellComboBox, CellTime, CellMask, CellButton };
    enum HAlign { AlignDefault, AlignLeft, AlignRight, AlignCenter };

    // Twips in one of the grid's character units of column width.
    static constexpr int TwipsPerChar = 105;
    // `setTypeDecimals` for a number cell that keeps its decimals as typed.
    static constexpr int DecimalsAsTyped = -1;

    // The model's storage (defined in the source).
    struct Data;

    explicit SpreadGrid(QWidget* parent = nullptr);
    ~SpreadGrid() override;

    // --- size ---------------------------------------------------------------
    int maxRows() const;
    void setMaxRows(int rows);
    int maxCols() const;
    void setMaxCols(int cols);

    // --- the current cell ---------------------------------------------------
    int row() const { return row_; }
    void setRow(int row) { row_ = row; }
    int col() const { return col_; }
    void setCol(int col) { col_ = col; }
    void setPosition(int col, int row)
    {
        col_ = col;
        row_ = row;
    }

    // --- the active cell and the selection -----------------------------------
    int activeRow() const;
    int activeCol() const;
    void setActiveCell(int col, int row);
    // Selects the block of cells; a column of -1 selects whole rows.
    void selectBlock(int col, int row, int col2, int row2);
    void clearSelection();
    // The selected block (left = col, top = row, right = col2, bottom = row2),
    // or a null rectangle when nothing is selected.
    QRect selectedBlock() const;

    // --- content of the current cell ----------------------------------------
    QString text() const;
    void setText(const QString& text);
    // A figure into the current cell, kept with the point as every cell's
    // number is; a number cell shows it in the desktop's form.
    void setNumber(double value);
    // The value without display formatting (see the header comment).
    QString value() const;
    QString formula() const;
    void setFormula(const QString& formula);
    // Content of any cell, without moving the current cell.
    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString& text);
    // value() of any cell: a number cell's whole figure, not the one its
    // decimals show ("8.125" where the cell shows "8.13").
    QString cellValue(int col, int row) const;
    // The same, taking the text over (a window filling many cells moves its
    // texts in rather than copying them).
    void setCellText(int col, int row, QString&& text);

    // --- format of the current cell (or block) ---------------------------------
    CellType cellType() const;
    void setCellType(CellType type);
    bool lock() const;
    void setLock(bool locked);
    int typeDecimals() const;
    void setTypeDecimals(int decimals);
    // The range a number cell keeps a typed number in.
    double typeNumberMin() const;
    double typeNumberMax() const;
    void setTypeNumberRange(double min, double max);
    bool typeSpin() const;
    void setTypeSpin(bool spin);
    double typeSpinInc() const;
    void setTypeSpinInc(double step);
    QStringList typeComboItems() const;
    void setTypeComboItems(const QStringList& items);
    // Entries separated by tab characters.
    void setTypeComboList(const QString& list);
    bool typeComboEditable() const;
    void setTypeComboEditable(bool editable);
    int typeComboIndex() const;
    void setTypeComboIndex(int index);
    int typeComboMaxDrop() const;
    void setTypeComboMaxDrop(int rows);
    QString typeMask() const;
    void setTypeMask(const QString& mask);
    bool typeTime24Hour() const;
    void setTypeTime24Hour(bool twentyFour);
    QString typeButtonText() const;
    void setTypeButtonText(const QString& caption);
    int typeMaxEditLen() const;
    void setTypeMaxEditLen(int length);
    HAlign typeHAlign() const;
    void setTypeHAlign(HAlign align);
    bool typeWordWrap() const;
    void setTypeWordWrap(bool wrap);
    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);
    bool fontBold() const;
    void setFontBold(bool bold);
    // The point size of the current cell's font (the grid's when it has none).
    double fontSize() const;
    void setFontSize(double points);

    // --- columns and rows -----------------------------------------------------
    double colWidth(int col) const;
    void setColWidth(int col, double chars);
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);
    bool isColHidden(int col) const { return colWidthTwips(col) == 0; }
    double maxTextColWidth(int col) const;
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, int twips);
    int maxTextRowHeightTwips(int row) const;
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);

    void insertRows(int row, int count = 1);
    void deleteRows(int row, int count = 1);
    void copyRow(int from, int to);
    void swapRows(int a, int b);

    // --- behaviour -------------------------------------------------------------
    // Opens (true) or closes (false, keeping the typed text) the editor of the
    // active cell.
    bool editMode() const;
    void setEditMode(bool editing);
    bool checkBoxClickToggles() const { return checkToggles_; }
    void setCheckBoxClickToggles(bool toggles) { checkToggles_ = toggles; }
    bool dropEnabled() const { return dropEnabled_; }
    void setDropEnabled(bool enabled);
    // The one data format a drop must carry (its bytes read as UTF-8): the
    // format of the program's own drags the grid takes. A drop from anywhere
    // else (a file, a link, a text of another program) carries none and is
    // refused; a grid that names no format takes no drop.
    QString dropFormat() const { return dropFormat_; }
    void setDropFormat(const QString& mimeType) { dropFormat_ = mimeType; }
    bool acceptsDrop(const QMimeData* data) const;
    bool redraw() const { return redraw_; }
    void setRedraw(bool redraw);

    // The inner view (focus, screenshots, tests that drive the real widget).
    QTableView* view() const;

signals:
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    void rightClicked(int col, int row, const QPoint& globalPos);
    // A mouse button pressed over the cells, after the press has moved the
    // active cell: the button as 1 (left), 2 (right) or 4 (middle), the shift
    // state and the pointer's position on the screen.
    void mousePressed(int button, int shift, const QPoint& globalPos);
    void changed(int col, int row);
    void buttonClicked(int col, int row, int buttonDown);
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);
    void keyUp(int keyCode, int shift);
    void editChange(int col, int row, const QString& text);
    void leaveCell(int col, int row, int newCol, int newRow);
    void leaveRow(int row, int newRow);
    void selectionChanged();
    void editModeChanged(int col, int row, bool editing, bool changeMade);
    void comboCloseUp(int col, int row, bool selChanged);
    void dropped(int col, int row, const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    friend class SpreadGridModel;
    friend class SpreadGridView;
    friend class SpreadGridDelegate;

    // A person's edit of a cell's content: stores it and emits changed.
    void userEdit(int col, int row, const QString& text);
    void toggleCheck(int col, int row);
    void keyReleased(const QKeyEvent* event);
    void onViewCurrentChanged(int col, int row);
    void syncViewCurrent();
    void refreshAll();
    void refreshCell(int col, int row);
    void applyColumnGeometry(int col);
    void applyRowGeometry(int row);

    std::unique_ptr<Data> d;
    int row_ = 1;
    int col_ = 1;
    bool checkToggles_ = true;
    bool dropEnabled_ = false;
    QString dropFormat_;
    bool redraw_ = true;
};

} // namespace qv
