/*
 * Edits the cardio exercise library: the user picks a category, then an exercise, and changes its
 * name, category, notes and extra-field lines. Choosing a category refills the exercise list;
 * choosing an exercise loads the boxes and, through fillGrid, the grid. Grid column 1 holds the
 * field name, column 2 the value or formula and column 3 the units. Exercise edits stay in the
 * form until saveExercise writes them together, while value lists are stored or deleted as soon as
 * their button is clicked. Cell kinds are read and set at the grid's current position, so
 * setPosition has to come first.
 */
#include "cardio/frmExerciseForms.h"

#include "cardio/CardioRows.h"
#include "cardio/ExerciseFormRows.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "platform/TextIntake.h"
#include "platform/Colors.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
constexpr int MaxTemplateLines = 500;
constexpr int ListNameLength = 50;

// Reports a Failure and returns, so code after a Trap runs even when the call failed; saveExercise
// catches for itself where it must stop.
template <class F>
void Trap(const QString& what, F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, what, Message);
    }
}

// A text that is a number as a whole, the point or the comma as decimal
// separator ("12", "-0.5", " 3.", "1,5"), not one that only begins with one
// ("12 km").
bool IsNumericText(const QString& text)
{
    // Takes one separator at most: "3." and ",5" match, while "1.234,5", "." and an empty text do
    // not.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+[.,]?\\d*|[.,]\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

// A character that a number cell cannot hold.
bool NoNumberCharacter(int ascii)
{
    return !(ascii >= '0' && ascii <= '9') && ascii != '.' && ascii != ',' && ascii != '-' && ascii != '+';
}

} // namespace

frmExerciseForms::frmExerciseForms()
{
    setObjectName(QStringLiteral("frmExerciseForms"));
    setWindowTitle(QStringLiteral("Add / Edit Cardio Exercises"));
    SetFixedDialog(this, 11520, 7380);

    Frame1 = new QGroupBox(QStringLiteral("Exercises"), this);
    SetControlKind(Frame1, ControlKind::Frame);
    PlaceTwips(Frame1, 120, 120, 3000, 7080);
    cboCategory = MakeList(Frame1, 120, 300, 2760);
    cboExercise = new QListWidget(Frame1);
    SetControlKind(cboExercise, ControlKind::ListBox);
    PlaceTwips(cboExercise, 120, 720, 2760, 6240);
    cboExercise->installEventFilter(this);

    Frame2 = new QGroupBox(QStringLiteral("Exercise Info"), this);
    SetControlKind(Frame2, ControlKind::Frame);
    PlaceTwips(Frame2, 3240, 120, 8160, 1980);
    MakeLabel(QStringLiteral("Name"), Frame2, 120, 345, 900);
    txtExercise = MakeEdit(Frame2, 1080, 300, 4260);
    CapLength(txtExercise, 254);
    MakeLabel(QStringLiteral("Category"), Frame2, 120, 735, 900);
    combo1 = MakeList(Frame2, 1080, 690, 4260);
    MakeLabel(QStringLiteral("Notes"), Frame2, 120, 1125, 900);
    txtComments = Limited(new MultiLineBox(Frame2), LongTextLength);
    SetControlKind(txtComments, ControlKind::TextBox);
    PlaceTwips(txtComments, 1080, 1080, 4260, 780);
    cmdSave = MakeButton(QStringLiteral("Save"), Frame2, 5520, 300, 2460);
    cmdNew = MakeButton(QStringLiteral("New Exercise"), Frame2, 5520, 720, 2460);
    cmdDelete = MakeButton(QStringLiteral("Delete"), Frame2, 5520, 1140, 2460);

    Frame3 = new QGroupBox(QStringLiteral("Extra Fields"), this);
    SetControlKind(Frame3, ControlKind::Frame);
    PlaceTwips(Frame3, 3240, 2220, 8160, 2940);
    SS1 = new SpreadGrid(Frame3);
    SetControlKind(SS1, ControlKind::Spread);
    PlaceTwips(SS1, 120, 300, 6360, 2520);
    cmdUp = MakeButton(QStringLiteral("Up"), Frame3, 6600, 300, 1380);
    cmdDown = MakeButton(QStringLiteral("Down"), Frame3, 6600, 720, 1380);
    cmdDeleteField = MakeButton(QStringLiteral("Delete"), Frame3, 6600, 1140, 1380);
    SSDefaults = MakeButton(QStringLiteral("Defaults"), Frame3, 6600, 1560, 1380);

    Frame4 = new QGroupBox(QStringLiteral("Add a Field"), this);
    SetControlKind(Frame4, ControlKind::Frame);
    PlaceTwips(Frame4, 3240, 5280, 8160, 1920);
    MakeLabel(QStringLiteral("Name"), Frame4, 120, 345, 720);
    cboSelect = MakeList(Frame4, 840, 300, 2400);
    cboSelect->setEditable(true);
    // lineEdit() is null until the box is editable, so setEditable comes first.
    CapLength(cboSelect->lineEdit(), ListNameLength);
    // Pressing Enter does not put a typed name into the drop-down; it appears there once it is
    // stored and LoadUnits reads the names again.
    cboSelect->setInsertPolicy(QComboBox::NoInsert);
    MakeLabel(QStringLiteral("Items"), Frame4, 3360, 345, 720);
    txtSelect = Limited(new MultiLineBox(Frame4), LongTextLength);
    SetControlKind(txtSelect, ControlKind::TextBox);
    txtSelect->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSelect->setToolTip(QStringLiteral("Enter the items available for this field."));
    PlaceTwips(txtSelect, 4080, 300, 2400, 1440);
    lblSelect = MakeLabel(QStringLiteral("Enter your list items and use the enter key to separate them."), Frame4, 120,
                          780, 3120, 780);
    lblSelect->setWordWrap(true);
    cmdAdd = MakeButton(QStringLiteral("Add"), Frame4, 6600, 300, 1380);
    cmdClearSelection = MakeButton(QStringLiteral("Clear"), Frame4, 6600, 720, 1380);
    cmdDeleteUnit = MakeButton(QStringLiteral("Delete"), Frame4, 6600, 1140, 1380);

    const std::pair<QObject*, const char*> names[] = {
        {cboCategory, "cboCategory"}, {cboExercise, "cboExercise"},       {txtExercise, "txtExercise"},
        {combo1, "combo1"},           {txtComments, "txtComments"},       {cmdSave, "cmdSave"},
        {cmdNew, "cmdNew"},           {cmdDelete, "cmdDelete"},           {SS1, "SS1"},
        {cmdUp, "cmdUp"},             {cmdDown, "cmdDown"},               {cmdDeleteField, "cmdDeleteField"},
        {SSDefaults, "SSDefaults"},   {cboSelect, "cboSelect"},           {txtSelect, "txtSelect"},
        {cmdAdd, "cmdAdd"},           {cmdClearSelection, "cmdClearSelection"}, {cmdDeleteUnit, "cmdDeleteUnit"}};
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));

    for (QPushButton* b : {cmdSave, cmdDelete, cmdUp, cmdDown, cmdDeleteField, cmdAdd, cmdDeleteUnit})
        b->setEnabled(false);

    connect(cboCategory, &QComboBox::currentIndexChanged, this, [this] {
        Trap(QStringLiteral("The exercises could not be read"), [this] { cboCategory_Click(); });
    });
    connect(cboExercise, &QListWidget::currentRowChanged, this, [this] {
        Trap(QStringLiteral("The exercise could not be read"), [this] { cboExercise_Click(); });
    });
    // textChanged also fires when code fills the boxes, so cboExercise_Click has to switch Save
    // off after loading.
    connect(txtExercise, &QLineEdit::textChanged, this, &frmExerciseForms::nameChanged);
    connect(txtComments, &QPlainTextEdit::textChanged, this, &frmExerciseForms::nameChanged);
    // activated comes only from the user's own choice, so selecting the loaded exercise's category
    // in code does not enable Save.
    connect(combo1, &QComboBox::activated, this, &frmExerciseForms::nameChanged);
    connect(cmdSave, &QPushButton::clicked, this, &frmExerciseForms::saveExercise);
    connect(cmdNew, &QPushButton::clicked, this, &frmExerciseForms::cmdNew_Click);
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The exercise could not be deleted"), [this] { cmdDelete_Click(); });
    });
    connect(SSDefaults, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The default fields could not be read"), [this] { SSDefaults_Click(); });
    });
    connect(cmdUp, &QPushButton::clicked, this, [this] { moveLine(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { moveLine(1); });
    connect(cmdDeleteField, &QPushButton::clicked, this, &frmExerciseForms::cmdDeleteField_Click);

    connect(SS1, &SpreadGrid::changed, this, [this] { cmdSave->setEnabled(true); });
    connect(SS1, &SpreadGrid::keyDown, this, [this](int&, int) { cmdSave->setEnabled(true); });
    connect(SS1, &SpreadGrid::keyPress, this, &frmExerciseForms::SS1_KeyPress);
    connect(SS1, &SpreadGrid::editChange, this, &frmExerciseForms::SS1_EditChange);
    connect(SS1, &SpreadGrid::editModeChanged, this, &frmExerciseForms::SS1_EditMode);
    connect(SS1, &SpreadGrid::clicked, this, [this] {
        cmdDeleteField->setEnabled(SS1->activeRow() >= 2);
        CheckMoveButtons();
    });

    // Typing a new name goes to listNameChanged instead, which leaves the items box as it is, so a
    // new list can be written under that name.
    connect(cboSelect, &QComboBox::activated, this, [this] {
        Trap(QStringLiteral("The list could not be read"), [this] { cboSelect_Click(); });
    });
    connect(cboSelect, &QComboBox::editTextChanged, this, &frmExerciseForms::listNameChanged);
    connect(txtSelect, &QPlainTextEdit::textChanged, this, &frmExerciseForms::listNameChanged);
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The list could not be saved"), [this] { cmdAdd_Click(); });
    });
    connect(cmdClearSelection, &QPushButton::clicked, this, &frmExerciseForms::cmdClearSelection_Click);
    connect(cmdDeleteUnit, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("The list could not be deleted"), [this] { cmdDeleteUnit_Click(); });
    });
}

// --- opening -------------------------------------------------------------------------

void frmExerciseForms::Load()
{
    TranslateForm(this);
    FormatGrid();
    Trap(QStringLiteral("The exercises could not be read"), [this] {
        const QStringList categories = CardioCategories();
        combo1->addItems(categories);
        combo1->setCurrentIndex(-1);
        {
            // The first item added to an empty QComboBox becomes current; unblocked, that would
            // run cboCategory_Click before "Training" is chosen.
            const QSignalBlocker blocker(cboCategory);
            cboCategory->addItems(categories);
            cboCategory->setCurrentIndex(-1);
        }
        // When this changes the index, cboCategory_Click runs and fills the exercise list. The
        // loop below searches that list, so it finds DialogText only among the exercises of the
        // chosen category.
        SelectListItem(cboCategory, QStringLiteral("Training"));
        LoadUnits();
        if (DialogText.isEmpty()) return;
        for (int i = 0; i < cboExercise->count(); ++i) {
            if (cboExercise->item(i)->text().trimmed() == DialogText) {
                // Fires currentRowChanged, so cboExercise_Click loads the exercise as if the user
                // had clicked it.
                cboExercise->setCurrentRow(i);
                break;
            }
        }
    });
}

bool frmExerciseForms::eventFilter(QObject* watched, QEvent* event)
{
    // "&" is never typed into the exercise list.
    if (watched == cboExercise && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String("&"))
        return true;
    return Form::eventFilter(watched, event);
}

void frmExerciseForms::FormatData()
{
    SS1->setPosition(1, -1);
    SS1->setBackColor(QColor(192, 255, 255));
}

void frmExerciseForms::FormatGrid()
{
    SS1->setMaxRows(0);
    SS1->setMaxCols(3);
    SS1->setRowHeightTwips(0, 300);
    SS1->setCellText(0, 0, QStringLiteral("Row"));
    const std::pair<int, const char*> columns[] = {{800, nullptr}, {2500, "Name"}, {1400, "Value"}, {1200, "Formula"}};
    for (int c = 0; c < 4; ++c) {
        SS1->setColWidthTwips(c, columns[c].first);
        if (columns[c].second) SS1->setCellText(c, 0, QLatin1String(columns[c].second));
    }
}

// --- the exercise list -------------------------------------------------------------------

void frmExerciseForms::cboCategory_Click()
{
    // Runs before the index test, so the previous exercise leaves the form even when no category
    // is chosen.
    cmdNew_Click();
    if (cboCategory->currentIndex() < 0) return;
    // Rebuilding the list must not count as a choice: currentRowChanged would run
    // cboExercise_Click in the middle of it.
    const QSignalBlocker blocker(cboExercise);
    cboExercise->clear();
    cboExercise->addItems(ExerciseNamesOfCategory(cboCategory->currentText()));
    cboExercise->setCurrentRow(-1);
}

void frmExerciseForms::cboExercise_Click()
{
    if (!cboExercise->currentItem()) return;
    SS1->setMaxRows(0);
    const QString name = cboExercise->currentItem()->text().trimmed();
    if (const std::optional<ExerciseInfo> info = ReadExerciseInfo(name)) {
        txtExercise->setText(info->name);
        SelectListItem(combo1, info->category);
        txtComments->setPlainText(info->comments);
    }
    fillGrid(name);
    cmdDelete->setEnabled(true);
    // Comes last, since filling the boxes above fires nameChanged, which enables Save although the
    // user has edited nothing.
    cmdSave->setEnabled(false);
}

void frmExerciseForms::fillGrid(const QString& exercise)
{
    SS1->setMaxRows(0);
    const QList<TemplateLine> lines = TemplateLines(exercise);
    SS1->setMaxRows(int(lines.size()));
    for (int k = 1; k <= lines.size(); ++k) {
        const TemplateLine& line = lines[k - 1];
        SS1->setCellText(1, k, line.fieldName);
        // Undoes the split made by SaveExerciseForm: a line with Formula "=2*3" shows that text in
        // column 2, a line without a formula shows its value.
        SS1->setCellText(2, k, line.formula.isEmpty() ? line.value : line.formula);
        // Columns 1 and 2 must be filled by now: LoadUnits2 finds the value list by the name in
        // column 1 and, when there is none, picks the cell's kind from the text in column 2.
        LoadUnits2(k, QStringLiteral("load"));
        if (!line.units.isEmpty()) {
            SS1->setCellText(3, k, line.units);
            setKindByText(3, k);
        }
    }
}

// Leaves the grid's position on the cell. A text such as "12,5" makes a number cell; "12 km" or an
// empty text makes a plain text cell.
void frmExerciseForms::setKindByText(int col, int row)
{
    SS1->setPosition(col, row);
    if (IsNumericText(SS1->text())) {
        SS1->setTypeDecimals(SpreadGrid::DecimalsAsTyped);
        SS1->setCellType(SpreadGrid::CellNumber);
    } else {
        SS1->setCellType(SpreadGrid::CellEdit);
    }
}

void frmExerciseForms::LoadUnits2(int row, const QString&)
{
    const QStringList items = ValueList(SS1->cellText(1, row));
    if (items.isEmpty()) {
        setKindByText(2, row);
        return;
    }
    // Read before the cell becomes a drop-down and put back at the end, so that changing the kind
    // cannot lose it.
    const QString text = SS1->cellText(2, row);
    SS1->setPosition(2, row);
    SS1->setCellType(SpreadGrid::CellComboBox);
    // The leading blank lets the field go back to empty, and the editable box allows a stored
    // value or formula that is not among the items.
    SS1->setTypeComboItems(QStringList{QString()} + items);
    SS1->setTypeComboEditable(true);
    SS1->setText(text);
}

// --- the exercise ----------------------------------------------------------------------------

void frmExerciseForms::nameChanged() { cmdSave->setEnabled(!txtExercise->text().trimmed().isEmpty()); }

void frmExerciseForms::cmdNew_Click()
{
    {
        const QSignalBlocker blocker(cboExercise);
        cboExercise->setCurrentRow(-1);
        // Current row and selection are separate in Qt. saveExercise looks at both, so both are
        // dropped here and the next save adds a list line.
        cboExercise->clearSelection();
    }
    SS1->setMaxRows(0);
    txtExercise->clear();
    combo1->setCurrentIndex(-1);
    txtComments->clear();
    cboSelect->setCurrentIndex(-1);
    cboSelect->clearEditText();
    txtSelect->clear();
    // Comes last because emptying the boxes fires nameChanged and listNameChanged, which set Save
    // and Add themselves.
    for (QPushButton* b : {cmdSave, cmdAdd, cmdDeleteField, cmdUp, cmdDown}) b->setEnabled(false);
}

void frmExerciseForms::saveExercise()
{
    const QString name = txtExercise->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Please enter an exercise name before saving."), vbInformation, Message);
        return;
    }
    if (SS1->editMode()) SS1->setEditMode(false);
    QList<FormLine> lines;
    for (int i = 1; i <= SS1->maxRows(); ++i) lines.append({SS1->cellText(1, i), SS1->cellText(2, i), SS1->cellText(3, i)});
    // Caught here rather than through Trap, since a failed save must return: the list keeps its
    // text and Save stays enabled for another try.
    try {
        SaveExerciseForm({name, combo1->currentText(), txtComments->toPlainText().trimmed()}, lines);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The exercise could not be saved"), Message);
        return;
    }
    Trap(QStringLiteral("The exercise could not be read"), [&] {
        // A chosen exercise has its line renamed in place. Otherwise a line is added and made
        // current, which runs cboExercise_Click and reads the stored exercise back into the form.
        if (QListWidgetItem* item = cboExercise->currentItem(); item && item->isSelected()) {
            item->setText(name);
        } else {
            cboExercise->addItem(name);
            cboExercise->setCurrentRow(cboExercise->count() - 1);
        }
    });
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
}

void frmExerciseForms::cmdDelete_Click()
{
    QListWidgetItem* item = cboExercise->currentItem();
    const QString name = item ? item->text() : QString();
    if (name == QLatin1String("Intervals")) {
        MsgBox(QStringLiteral("Intervals are a reserved exercise and cannot be deleted."), vbInformation, Message);
        return;
    }
    if (MsgBox(QStringLiteral("Delete this Exercise/Sport?"), vbQuestion | vbYesNo, QStringLiteral("Action")) != vbYes)
        return;
    DeleteExerciseForm(name);
    if (item) {
        // Taking the current line out can make another one current; the blocker keeps
        // cboExercise_Click from loading that neighbour. takeItem hands the item over to the
        // caller, so it is deleted here.
        const QSignalBlocker blocker(cboExercise);
        delete cboExercise->takeItem(cboExercise->row(item));
    }
    cmdDelete->setEnabled(false);
    cmdNew_Click();
}

void frmExerciseForms::SSDefaults_Click()
{
    // The default fields are the template lines stored under the exercise name "default". They
    // replace the lines in the grid; the database changes only when the exercise is saved.
    fillGrid(QStringLiteral("default"));
    cmdSave->setEnabled(true);
}

// --- the template lines ----------------------------------------------------------------------

void frmExerciseForms::cmdDeleteField_Click()
{
    const int r = SS1->activeRow();
    // Removes the line from the grid alone; the stored line goes when saveExercise rewrites the
    // whole template.
    if (r >= 1) SS1->deleteRows(r);
    if (SS1->activeRow() < 1) cmdDeleteField->setEnabled(false);
    CheckMoveButtons();
    cmdSave->setEnabled(true);
}

void frmExerciseForms::moveLine(int step)
{
    const int r = SS1->activeRow();
    const int to = r + step;
    // Keeps the move inside the lines: from row 1, Up gives 0, the header row, and from row 3 of
    // 3, Down gives 4.
    if (r < 1 || to < 1 || to > SS1->maxRows()) return;
    // Grid order is what gets stored: SaveExerciseForm numbers the lines from 1 as they stand.
    SS1->swapRows(r, to);
    // The active cell follows the moved line, so repeated clicks carry the same line on and
    // CheckMoveButtons judges its new place.
    SS1->setActiveCell(1, to);
    CheckMoveButtons();
    cmdSave->setEnabled(true);
}

void frmExerciseForms::CheckMoveButtons()
{
    const int active = SS1->activeRow();
    if (active < 1) {
        cmdUp->setEnabled(false);
        cmdDown->setEnabled(false);
        return;
    }
    const QRect block = SS1->selectedBlock();
    // A selected block is judged by its edges, held within the lines. With 5 lines, a block over
    // rows 2 to 5 gives first 2 and last 5, so Up is on and Down is off.
    const int first = block.isNull() ? active : qMax(1, block.top());
    const int last = block.isNull() ? active : qMin(SS1->maxRows(), block.bottom());
    cmdUp->setEnabled(first > 1);
    cmdDown->setEnabled(last < SS1->maxRows());
}

// --- cell kinds while editing ----------------------------------------------------------------

void frmExerciseForms::SS1_KeyPress(int& keyAscii)
{
    cmdSave->setEnabled(true);
    // A letter (any character a number cannot hold) makes a number cell a
    // text cell, so that it can be typed.
    SS1->setPosition(SS1->activeCol(), SS1->activeRow());
    if (SS1->row() < 1 || SS1->col() < 1) return;
    if (SS1->cellType() == SpreadGrid::CellNumber && NoNumberCharacter(keyAscii))
        SS1->setCellType(SpreadGrid::CellEdit);
}

void frmExerciseForms::SS1_EditChange(int col, int row, const QString& text)
{
    SS1->setPosition(col, row);
    const SpreadGrid::CellType kind = SS1->cellType();
    if (kind == SpreadGrid::CellComboBox) return;
    const bool numeric = IsNumericText(text);
    // A numeric text worth zero matches neither branch and keeps the cell's kind. Typing "0.5"
    // thus passes "0" and "0." without a change and makes a number cell at the 5, while "0:30"
    // makes a text cell at the colon.
    if (numeric && TypedNumber(text).value_or(0) != 0) {
        if (kind != SpreadGrid::CellNumber) {
            SS1->setTypeDecimals(SpreadGrid::DecimalsAsTyped);
            SS1->setCellType(SpreadGrid::CellNumber);
        }
    } else if (!numeric && kind != SpreadGrid::CellEdit) {
        SS1->setCellType(SpreadGrid::CellEdit);
    }
}

void frmExerciseForms::SS1_EditMode(int col, int row, bool editing, bool changeMade)
{
    if (editing || !changeMade || row < 1 || col < 1 || row > SS1->maxRows()) return;
    SS1->setPosition(col, row);
    if (SS1->cellType() == SpreadGrid::CellComboBox) return;
    const QString text = SS1->text();
    // Settles the kind once a changed edit is over. Zero is decided here too: "0" becomes a text
    // cell, where SS1_EditChange left the kind alone, and "2,5" becomes a number cell.
    if (IsNumericText(text) && TypedNumber(text).value_or(0) != 0) setKindByText(col, row);
    else SS1->setCellType(SpreadGrid::CellEdit);
}

// --- the value lists -------------------------------------------------------------------------

void frmExerciseForms::LoadUnits()
{
    {
        // Clearing and refilling change the edit text, which would run listNameChanged along the
        // way; Add is set once at the end instead.
        const QSignalBlocker blocker(cboSelect);
        cboSelect->clear();
        cboSelect->addItems(ValueListNames());
        cboSelect->setCurrentIndex(-1);
        cboSelect->clearEditText();
    }
    {
        const QSignalBlocker blocker(txtSelect);
        txtSelect->clear();
    }
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmExerciseForms::listNameChanged() { cmdAdd->setEnabled(!cboSelect->currentText().trimmed().isEmpty()); }

void frmExerciseForms::cboSelect_Click()
{
    QString shown;
    // Each item ends with a line break, the last too. ValueListItems drops the final one, so "A"
    // and "B" shown here and added again stay two items.
    for (const QString& item : ValueList(cboSelect->currentText())) shown += item + QLatin1Char('\n');
    txtSelect->setPlainText(shown);
    cmdAdd->setEnabled(true);
    cmdDeleteUnit->setEnabled(true);
}

void frmExerciseForms::cmdAdd_Click()
{
    // Tested before the list is stored, so a full grid changes nothing; with 499 lines one more is
    // accepted.
    if (SS1->maxRows() >= MaxTemplateLines) {
        MsgBox(QStringLiteral("Maximum of 500 rows per template."), vbInformation, Message);
        return;
    }
    const QString name = CutText(cboSelect->currentText().trimmed(), ListNameLength);
    if (name.isEmpty()) return;
    const QStringList items = ValueListItems(txtSelect->toPlainText());
    // Stored at once, whether or not the exercise is saved afterwards; with no items typed this
    // deletes the field's list. A Failure here leaves the grid untouched.
    ReplaceValueList(name, items);

    if (SS1->editMode()) SS1->setEditMode(false);
    const int r = SS1->maxRows() + 1;
    SS1->setMaxRows(r);
    SS1->setCellText(1, r, name);
    SS1->setPosition(2, r);
    if (items.isEmpty()) {
        SS1->setCellType(SpreadGrid::CellEdit);
    } else {
        SS1->setCellType(SpreadGrid::CellComboBox);
        // Unlike LoadUnits2, this offers no added blank item and allows no free text; that changes
        // when the exercise is loaded again and its cells are rebuilt there.
        SS1->setTypeComboItems(items);
        SS1->setTypeComboEditable(false);
    }
    cmdSave->setEnabled(!txtExercise->text().trimmed().isEmpty());
    LoadUnits();
    cboSelect->setFocus();
}

void frmExerciseForms::cmdClearSelection_Click()
{
    cboSelect->setCurrentIndex(-1);
    cboSelect->clearEditText();
    txtSelect->clear();
    cmdAdd->setEnabled(false);
    cmdDeleteUnit->setEnabled(false);
}

void frmExerciseForms::cmdDeleteUnit_Click()
{
    const QString name = cboSelect->currentText().trimmed();
    if (name.isEmpty()) return;
    // Lines already in the grid keep their drop-down; when they are next loaded, LoadUnits2 finds
    // no list and makes a number or text cell.
    DeleteValueList(name);
    LoadUnits();
}

void EditCardioExercises()
{
    QPointer<frmExerciseForms> f = DefaultInstance<frmExerciseForms>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
