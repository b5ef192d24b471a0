/*
 * Runs the window in which exercises are browsed, edited, illustrated and deleted. The left panel
 * narrows the list by category and group; selecting an entry makes LoadExercise fill the editor
 * and the pictures, and cmdSave_Click collects them into a StrengthExercise for SaveExercise. List
 * entries carry the exercise id, which decides between updating the selected row and saving
 * without an id. Filling the fields fires the same change signals as typing, so handlers set the
 * Save button last or block signals where a change must not be noticed.
 */
#include "strength/library/frmStrengthExercise.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/FileReplace.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/forms/Design.h"
#include "strength/library/ExerciseGroupRows.h"
#include "strength/library/ExercisePictures.h"
#include "strength/library/LibraryControls.h"
#include "strength/library/StrengthExerciseRows.h"
#include "strength/library/WorkoutTypeRows.h"
#include "strength/library/frmExerciseGroups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace qv {

using namespace library;

namespace {

// Caption of the notices and error messages of this window.
const QString MessageTitle = QStringLiteral("Message");
const QString AllGroups = QStringLiteral("All");

// The empty first entry lets a type be taken away again. Some of these words are compared
// elsewhere: GoalExercises leaves out "Stretch" and SetReps looks for "Isometric", so respelling
// an entry changes which goals are suggested.
const QStringList ExerciseTypes = {
    QString(),
    QStringLiteral("Aerobic"),
    QStringLiteral("Free Weights"),
    QStringLiteral("Functional"),
    QStringLiteral("Sport Specific"),
    QStringLiteral("Machine"),
    QStringLiteral("Isometric"),
    QStringLiteral("Kettlebells"),
    QStringLiteral("Pilates"),
    QStringLiteral("Plyometrics"),
    QStringLiteral("Physio"),
    QStringLiteral("Resistance"),
    QStringLiteral("Stretch"),
    QStringLiteral("Swiss Ball"),
    QStringLiteral("Yoga"),
};
// SetWeight recognises these names after turning them to upper case; a lift added here has no
// estimate there until it is added to that function too.
const QStringList Lifts = {QString(), QStringLiteral("Squat"), QStringLiteral("Bench Press"), QStringLiteral("Deadlift")};

const QString PictureFilter = QStringLiteral("JPEG (*.jpg *.JPG);;GIF (*.gif *.GIF);;Bitmap (*.bmp *.BMP);;Ping (*.png *.PNG)");

// A stored number as a box shows it: plain form, "" for Null.
QString NumberText(const QVariant& v)
{
    // Null comes first because converting it would give 0, and the box would then show a number
    // that was not stored.
    if (v.isNull() || !v.isValid()) return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Fifteen digits drop the tail of binary fractions, so 0.1 + 0.2 shows as 0.3. A stored text
    // that is no number is shown as it is.
    return ok ? QString::number(d, 'g', 15) : v.toString();
}

// Copies a picture over `target` whole (ReplaceFile), so the file already
// there stays as it was until the copy is complete. `error` gets the reason of
// a failure.
bool CopyPicture(const QString& source, const QString& target, QString& error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // readAll does not report a failure itself; it returns what it got. The error is therefore
    // asked for before anything is written, or a partly read picture would replace a whole one.
    if (in.error() != QFileDevice::NoError) {
        error = in.errorString();
        return false;
    }
    return ReplaceFile(target, bytes, &error);
}

bool SameFile(const QString& a, const QString& b)
{
    // The canonical path resolves links and relative parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist, and the emptiness test keeps two missing
    // files from counting as the same.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

frmStrengthExercise::frmStrengthExercise()
{
    setObjectName(QStringLiteral("frmStrengthExercise"));
    setWindowTitle(QStringLiteral("Add / Edit Exercises"));
    SetFixedDialog(this, 13095, 9915);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    buildExercisePanel();
    buildEditor();
    buildPictures();
}

void frmStrengthExercise::buildExercisePanel()
{
    GroupBox1 = MakeFrame(QStringLiteral("Exercises"), this, 120, 60, 3675, 9720);

    cboCategory = MakeCombo(GroupBox1, 120, 300, 3000);
    cmdEditCategory = MakeButton(QStringLiteral("..."), GroupBox1, 3180, 285, 375, 345);
    cmdEditCategory->setToolTip(QStringLiteral("Edit the exercise categories."));
    cboMuscleGroup = MakeCombo(GroupBox1, 120, 720, 3000);
    cmdEditGroups = MakeButton(QStringLiteral("..."), GroupBox1, 3180, 705, 375, 345);
    cmdEditGroups->setToolTip(QStringLiteral("Edit the muscle groups."));
    cboExercise = new QListWidget(GroupBox1);
    PlaceTwips(cboExercise, 120, 1140, 3435, 8460);
    SetControlKind(cboExercise, ControlKind::ListBox);

    connect(cboCategory, &QComboBox::activated, this, Guarded([this] { cboCategory_Click(); }));
    connect(cboMuscleGroup, &QComboBox::activated, this, Guarded([this] { cboMuscleGroup_Click(); }));
    // currentRowChanged also fires when code moves the row, not only on a click. Selecting a row
    // is therefore enough to load its exercise, and code that must not load one has to block the
    // list's signals.
    connect(cboExercise, &QListWidget::currentRowChanged, this, Guarded([this] { cboExercise_Click(); }));
    connect(cmdEditCategory, &QPushButton::clicked, this, [] { OpenExerciseCategories(); });
    connect(cmdEditGroups, &QPushButton::clicked, this, Guarded([this] { cmdEditGroups_Click(); }));
}

void frmStrengthExercise::buildEditor()
{
    GroupBox2 = MakeFrame(QStringLiteral("Exercise Info"), this, 3915, 60, 9105, 4110);
    QWidget* g = GroupBox2;

    MakeLabel(QStringLiteral("Name"), g, 120, 330, 1500);
    txtExercise = MakeBox(g, 1680, 300, 5700, ExerciseNameLength);
    QFont nameFont = DesignFont(QStringLiteral("Arial"), 9);
    nameFont.setBold(true);
    txtExercise->setFont(nameFont);
    txtExercise->setValidator(new DropCharacters(QStringLiteral("!\"#$%&*+,"), txtExercise));
    CapLength(txtExercise, ExerciseNameLength);

    MakeLabel(QStringLiteral("Category"), g, 120, 690, 1500);
    cboExerciseCategory = MakeCombo(g, 1680, 660, 3000);

    MakeLabel(QStringLiteral("Group"), g, 120, 1050, 1500);
    cboMuscleGroup2 = MakeCombo(g, 1680, 1020, 3000);
    cmdGroups = MakeButton(QStringLiteral("Edit Groups"), g, 4800, 1005, 1200, 345);

    MakeLabel(QStringLiteral("Instruction"), g, 120, 1410, 1500);
    txtInstruction = Limited(new MultiLineBox(g), InstructionLength);
    txtInstruction->setToolTip(QStringLiteral("Enter instructions for this exercise."));
    txtInstruction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtInstruction, 1680, 1380, 5700, 900);
    SetControlKind(txtInstruction, ControlKind::TextBox);

    MakeLabel(QStringLiteral("Exercise Type"), g, 120, 2400, 1500);
    cboType = MakeCombo(g, 1680, 2370, 3000, true);
    MakeLabel(QStringLiteral("Equipment"), g, 120, 2760, 1500);
    cboEquipment = MakeCombo(g, 1680, 2730, 3000, true);
    cboEquipment->setValidator(new DropCharacters(QStringLiteral("&"), cboEquipment));

    MakeLabel(QStringLiteral("Associated Lift"), g, 120, 3120, 1500);
    cboLift = MakeCombo(g, 1680, 3090, 2000);
    MakeLabel(QStringLiteral("% Effort"), g, 3840, 3120, 840);
    txtLift = MakeBox(g, 4740, 3090, 840);
    txtLift->setValidator(new DropCharacters(QStringLiteral("*\""), txtLift));
    CapLength(txtLift, txtLift->maxLength());

    MakeLabel(QStringLiteral("Time to do 1 rep"), g, 120, 3480, 1500);
    txtRepTime = MakeBox(g, 1680, 3450, 600);
    MakeLabel(QStringLiteral("seconds"), g, 2340, 3480, 720);
    MakeLabel(QStringLiteral("Tempo"), g, 3120, 3480, 600);
    txtTempo = MakeBox(g, 3780, 3450, 900);
    // Three optional digits with fixed dashes. The dashes are part of the text even when nothing
    // is typed, which cmdSave_Click has to allow for.
    txtTempo->setInputMask(QStringLiteral("0-0-0;_"));
    MakeLabel(QStringLiteral("eccentric - concentric - isometric"), g, 4740, 3480, 2760);

    cmdNew = MakeButton(QStringLiteral("New Exercise"), g, 7560, 300, 1425, 405);
    cmdSave = MakeButton(QStringLiteral("Save"), g, 7560, 765, 1425, 405);
    cmdDelete = MakeButton(QStringLiteral("Delete"), g, 7560, 1230, 1425, 405);
    cmdSendtoWeb = MakeButton(QStringLiteral("Send to Web"), g, 7560, 1695, 1425, 405);
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSendtoWeb->setEnabled(false);   // sharing an exercise is not offered

    // textChanged fires for setText as well, so loading an exercise can turn Save on;
    // cboExercise_Click turns it off again afterwards.
    for (QLineEdit* e : {txtExercise, txtLift, txtRepTime, txtTempo})
        connect(e, &QLineEdit::textChanged, this, [this] { EnableSave(); });
    connect(txtInstruction, &QPlainTextEdit::textChanged, this, [this] { txtInstruction_Change(); });
    for (QComboBox* c : {cboType, cboMuscleGroup2, cboLift, cboEquipment})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { EnableSave(); });
    // These two boxes accept typed text, which need not change the index, so the edit text is
    // watched in addition.
    connect(cboEquipment, &QComboBox::editTextChanged, this, [this] { EnableSave(); });
    connect(cboType, &QComboBox::editTextChanged, this, [this] { EnableSave(); });
    connect(cboExerciseCategory, &QComboBox::activated, this, Guarded([this] { cboExerciseCategory_Click(); }));
    connect(cmdNew, &QPushButton::clicked, this, Guarded([this] { cmdNew_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, Guarded([this] { cmdSave_Click(); }));
    connect(cmdDelete, &QPushButton::clicked, this, Guarded([this] { cmdDelete_Click(); }));
    connect(cmdGroups, &QPushButton::clicked, this, Guarded([this] { cmdGroups_Click(); }));
}

void frmStrengthExercise::buildPictures()
{
    GroupBox3 = MakeFrame(QStringLiteral("Pictures"), this, 3915, 4245, 9105, 5565);

    pictures = new ExercisePictures(GroupBox3, {1380, 210, 6210, 4785, 7725, {255, 1470, 2640, 3810}, 1200, 1095});
    MakeLabel(QStringLiteral("Load Picture"), GroupBox3, 150, 5175, 1200);
    txtImage = MakeBox(GroupBox3, 1380, 5070, 3555, 149);
    txtImage->setToolTip(QStringLiteral("Select an image to associate with this exercise."));
    command1 = MakeButton(QStringLiteral("Load Image"), GroupBox3, 5085, 5010, 1485, 450);
    cmdDeletePicture = MakeButton(QStringLiteral("Delete"), GroupBox3, 6585, 5010, 1185, 450);
    // Stays off until image1_Click meets a slot that holds a picture.
    cmdDeletePicture->setEnabled(false);

    // A click on a picture slot only moves its name into the box below; nothing is stored until
    // Save.
    connect(pictures, &ExercisePictures::slotClicked, this, [this](int n) { image1_Click(n); });
    connect(txtImage, &QLineEdit::textChanged, this, [this] { EnableSave(); });
    connect(command1, &QPushButton::clicked, this, Guarded([this] { command1_Click(); }));
    connect(cmdDeletePicture, &QPushButton::clicked, this, [this] { cmdDeletePicture_Click(); });
}

void frmStrengthExercise::Load()
{
    pictures->blankPreview();
    TranslateForm(this);
    // If reading the lists fails, the reason is shown and the window opens all the same, with the
    // lists filled as far as they came.
    try {
        setcombos();
        LoadList();
    } catch (const Failure& e) {
        MsgBox(e.description(), vbExclamation, MessageTitle);
    }
    // The category editor is reached through a core hook; with no opener registered the button
    // would have nothing to open.
    cmdEditCategory->setEnabled(HasExerciseCategoriesOpener());
}

// Returns 0 when no row is current. Callers take an id above 0 as a listed exercise and anything
// else as a new one.
qint64 frmStrengthExercise::selectedExerciseId() const
{
    const QListWidgetItem* item = cboExercise->currentRow() >= 0 ? cboExercise->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void frmStrengthExercise::setcombos()
{
    FillCombo(cboType, ExerciseTypes);

    const QStringList types = WorkoutTypeNames();
    // Both category lists are filled from the same names in the same order. cmdNew_Click relies on
    // this when it carries an index from one to the other.
    FillCombo(cboCategory, types);
    FillCombo(cboExerciseCategory, types);
    SelectListItem(cboCategory, QStringLiteral("Strength Training"));
    // An index still below 0 means that nothing is chosen, so the first type is taken if there is
    // one.
    if (cboCategory->currentIndex() < 0 && cboCategory->count() > 0) Choose(cboCategory, 0);
    SelectListItem(cboCategory, QStringLiteral("Strength"));

    FillCombo(cboLift, Lifts);
    // The empty entry in front lets an exercise go without equipment.
    FillCombo(cboEquipment, QStringList{QString()} + EquipmentNames());
}

void frmStrengthExercise::LoadList()
{
    // "All" always takes the first place, so a count above 1 means that there is at least one real
    // group. The test at the end and the one in cmdSave_Click build on that.
    FillCombo(cboMuscleGroup, {AllGroups});
    const QStringList groups = AllGroupNames();
    cboMuscleGroup->addItems(groups);
    {
        // Appended after what the editor's list holds, its selection kept.
        const QSignalBlocker block(cboMuscleGroup2);
        // Qt selects the first item when an empty combo box receives entries. Putting the index
        // back undoes this, and the blocker keeps the passing change from running EnableSave.
        const int kept = cboMuscleGroup2->currentIndex();
        cboMuscleGroup2->addItems(groups);
        cboMuscleGroup2->setCurrentIndex(kept);
    }
    if (cboMuscleGroup->count() > 1) Choose(cboMuscleGroup, 0);
}

// Rebuilds everything that depends on the category: both group lists, the exercise list and the
// editor. The old entries go first, so that none of another category remain if reading the groups
// fails.
void frmStrengthExercise::cboCategory_Click()
{
    FillCombo(cboMuscleGroup, {AllGroups});
    cboMuscleGroup2->clear();
    cboExercise->clear();
    const QStringList groups = GroupsOfType(cboCategory->currentText());
    cboMuscleGroup->addItems(groups);
    FillCombo(cboMuscleGroup2, groups);
    // Comes after the editor's group list is filled, because it also takes away the selection of
    // that list.
    ClearForm();
    SelectListItem(cboExerciseCategory, cboCategory->currentText());
    if (cboMuscleGroup->count() > 0) Choose(cboMuscleGroup, 0);
}

void frmStrengthExercise::cboMuscleGroup_Click()
{
    if (cboMuscleGroup->currentIndex() < 0) return;
    cboExercise->clear();
    const QString filter = cboMuscleGroup->currentText();
    // "All" is no stored group but the sign for no filter, so ListExercises is then called without
    // one.
    const QList<ExerciseEntry> entries = filter == AllGroups ? ListExercises(cboCategory->currentText())
                                                             : ListExercises(cboCategory->currentText(), filter);
    for (const ExerciseEntry& e : entries) {
        auto* item = new QListWidgetItem(e.name, cboExercise);
        // The id travels with the entry, since names can repeat within the list;
        // selectedExerciseId, LoadExercise and cmdSave_Click read it back from this role.
        item->setData(Qt::UserRole, e.id);
    }
    ClearForm();
    // ClearForm left the row at -1, so moving to 0 is a change and fires currentRowChanged, which
    // loads the first exercise. An empty list leaves the editor cleared.
    if (cboExercise->count() > 0) cboExercise->setCurrentRow(0);
}

void frmStrengthExercise::cboExercise_Click()
{
    if (cboExercise->currentRow() >= 0) {
        LoadExercise();
        cmdDelete->setEnabled(true);
        // Has to follow LoadExercise: filling the boxes ran EnableSave and turned the button on,
        // although nothing has been edited yet.
        cmdSave->setEnabled(false);
    } else {
        cmdDelete->setEnabled(false);
        cmdSave->setEnabled(false);
    }
}

// Fills the editor from the current entry. The name comes from the list, so it is shown even when
// the row can no longer be found; everything else comes from the database.
void frmStrengthExercise::LoadExercise()
{
    const QListWidgetItem* item = cboExercise->currentItem();
    if (!item) return;
    txtExercise->setText(item->text());
    // Emptied before the read because a Null type or lift sets nothing further down, and the value
    // of the exercise shown before would stay and be saved with this one.
    txtInstruction->clear();
    for (QComboBox* c : {cboType, cboLift, cboEquipment}) c->setCurrentIndex(-1);
    cboType->setEditText(QString());
    cboEquipment->setEditText(QString());
    txtTempo->clear();
    txtRepTime->clear();
    txtImage->clear();

    std::optional<StrengthExercise> row;
    try {
        row = FetchExercise(item->data(Qt::UserRole).toLongLong());
    } catch (const Failure&) {
        // A row that cannot be read leaves the fields emptied above.
    }
    if (!row) return;

    SelectListItem(cboExerciseCategory, row->category);
    SelectListItem(cboMuscleGroup2, row->group);
    txtInstruction->setPlainText(row->instruction);
    if (!row->type.isNull()) {
        // A type typed in once is not among the list's entries: it is shown
        // as typed, so that a save keeps it.
        const QString type = row->type.toString();
        SelectListItem(cboType, type);
        if (cboType->currentIndex() < 0) cboType->setEditText(type);
    }
    if (!row->lift.isNull()) SelectListItem(cboLift, row->lift.toString());
    cboEquipment->setEditText(row->equipment);
    // A row without a stored percentage shows 50, and a save then stores that 50. ClearForm starts
    // a new exercise with 0 instead.
    txtLift->setText(row->percLift.isNull() ? QStringLiteral("50") : NumberText(row->percLift));
    txtTempo->setText(row->tempo);
    txtRepTime->setText(NumberText(row->reptime));
    pictures->fill(row->images);
}

// Empties the editor and drops the selection, which makes the next save one without an id. The
// category box is left alone; cboCategory_Click and cmdNew_Click set it right after calling this.
void frmStrengthExercise::ClearForm()
{
    // If a row was current this fires cboExercise_Click, whose branch for no row only switches the
    // buttons off and loads nothing.
    cboExercise->setCurrentRow(-1);
    cboExercise->clearSelection();
    txtExercise->clear();
    txtInstruction->clear();
    txtLift->setText(QStringLiteral("0"));
    for (QComboBox* c : {cboMuscleGroup2, cboType, cboLift, cboEquipment}) c->setCurrentIndex(-1);
    cboType->setEditText(QString());
    cboEquipment->setEditText(QString());
    txtTempo->clear();
    txtRepTime->clear();
    pictures->clear();
    txtImage->clear();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

// A quick test on the raw text: a name of blanks alone enables Save, and cmdSave_Click then trims
// it and asks for a name.
void frmStrengthExercise::EnableSave()
{
    cmdSave->setEnabled(!cboExerciseCategory->currentText().isEmpty() && !txtExercise->text().isEmpty());
}

void frmStrengthExercise::fillEditorGroups()
{
    // The choices follow the category of the exercise being edited, which may differ from the
    // category the list on the left is showing.
    FillCombo(cboMuscleGroup2, GroupsOfType(cboExerciseCategory->currentText()));
}

void frmStrengthExercise::cboExerciseCategory_Click()
{
    fillEditorGroups();
    EnableSave();
}

void frmStrengthExercise::txtInstruction_Change()
{
    // The ampersand never reaches the box, typed or pasted; the box holds at
    // most its column's length.
    const QString text = txtInstruction->toPlainText();
    QString kept = text;
    kept.remove(QLatin1Char('&'));
    kept = CutText(kept, InstructionLength);
    // The box is rewritten only when something was taken out, because setPlainText discards the
    // undo history and moves the cursor to the start.
    if (kept != text) {
        // Without the blocker setPlainText would fire textChanged and enter this method again.
        const QSignalBlocker block(txtInstruction);
        QTextCursor cursor = txtInstruction->textCursor();
        // The position was counted in the longer text and may lie behind the end of the new one,
        // where setPosition would not accept it. With 4000 characters kept and the cursor at 4010,
        // it goes to 4000.
        const int pos = qMin(cursor.position(), int(kept.size()));
        txtInstruction->setPlainText(kept);
        cursor = txtInstruction->textCursor();
        cursor.setPosition(pos);
        txtInstruction->setTextCursor(cursor);
    }
    EnableSave();
}

void frmStrengthExercise::cmdNew_Click()
{
    ClearForm();
    // A new exercise starts in the category the list is showing. The index fits both boxes because
    // setcombos fills them from the same names.
    Choose(cboExerciseCategory, cboCategory->currentIndex());
    // The name box takes the focus: a list taking it would select its first
    // entry and load that exercise over the new one.
    txtExercise->setFocus();
}

// Checks the input, writes the exercise and then brings the list in line with what was stored.
// Each check returns before SaveExercise is called, so refused input changes neither the database
// nor the list.
void frmStrengthExercise::cmdSave_Click()
{
    const QString name = txtExercise->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Please enter an exercise name."), vbInformation, MessageTitle);
        return;
    }
    // A group is demanded only if there are groups to choose from; with "All" as the single entry
    // the exercise may be saved without one.
    if (cboMuscleGroup2->currentText().isEmpty() && cboMuscleGroup->count() > 1) {
        MsgBox(QStringLiteral("Please select a group for this exercise."), vbInformation, MessageTitle);
        return;
    }

    StrengthExercise e;
    e.exercise = name;
    e.group = cboMuscleGroup2->currentText();
    e.category = cboExerciseCategory->currentText();
    e.instruction = txtInstruction->toPlainText();
    e.type = cboType->currentText();
    e.lift = cboLift->currentText();
    e.equipment = cboEquipment->currentText();
    e.images = pictures->slotNames();
    // An untouched tempo mask holds only its dashes.
    const QString tempo = txtTempo->text();
    // An untouched box reads "--", which is stored as an empty text; "3-1-2" keeps its dashes.
    e.tempo = QString(tempo).remove(QLatin1Char('-')).trimmed().isEmpty() ? QString() : tempo;
    const std::optional<double> reptime =
        ReadNumberField({txtRepTime->text(), QStringLiteral("Time to do 1 rep"), 0, MostTypedNumber, txtRepTime});
    // No value means that the field did not hold a usable number from 0 up to MostTypedNumber, and
    // the save stops with the fields as typed.
    if (!reptime) return;
    const std::optional<double> percLift = ReadNumberField({txtLift->text(), QStringLiteral("% Effort"), 0, MostTypedNumber, txtLift});
    if (!percLift) return;
    e.reptime = *reptime;
    e.percLift = *percLift;

    const qint64 selected = selectedExerciseId();
    // Without a selected entry no id is passed, and SaveExercise looks for an exercise of the same
    // name and category before it adds a row.
    const SaveResult saved = SaveExercise(e, selected > 0 ? std::optional<qint64>(selected) : std::nullopt);
    // SaveExercise adds the trimmed name to the stored list, so the box gets the same form without
    // reading the list again.
    if (saved.equipmentAdded) cboEquipment->addItem(e.equipment.trimmed());

    // Noted before the entries are changed, since the current row no longer tells afterwards
    // whether an exercise was selected.
    const bool listed = selected > 0;
    // The saved row is listed once, under the name it now holds: a new
    // exercise saved under the name of a listed one updated that row, whose
    // entry goes as the selected one does.
    bool savedWasListed = false;
    {
        // Taking out the current entry makes the list move to another one, and with signals on
        // that exercise would be loaded into the editor.
        const QSignalBlocker block(cboExercise);
        for (int i = cboExercise->count() - 1; i >= 0; --i)
            if (cboExercise->item(i)->data(Qt::UserRole).toLongLong() == saved.id
                || (listed && i == cboExercise->currentRow())) {
                savedWasListed = true;
                delete cboExercise->takeItem(i);
            }
        cboExercise->setCurrentRow(-1);
    }
    // A new exercise saved into a category other than the one on show gets no entry, unless an
    // entry of its row was there before.
    if (listed || savedWasListed || cboExerciseCategory->currentText() == cboCategory->currentText()) {
        auto* item = new QListWidgetItem(name, cboExercise);
        item->setData(Qt::UserRole, saved.id);
        // Signals are on again here, so this loads the row back from the database and the editor
        // shows the stored form, such as trimmed texts.
        cboExercise->setCurrentItem(item);
    }
    // Needed for the case in which no entry was selected above and cboExercise_Click did not run.
    cmdSave->setEnabled(false);
}

void frmStrengthExercise::cmdDelete_Click()
{
    const qint64 id = selectedExerciseId();
    // With no exercise selected there is nothing stored to delete, so the button just clears what
    // was typed, without asking.
    if (id <= 0) {
        ClearForm();
        return;
    }
    if (MsgBox(QStringLiteral("Delete this exercise?"), vbYesNo | vbQuestion, QStringLiteral("Action")) != vbYes) return;
    DeleteExercise(id);
    {
        // As in saving, the blocker keeps the neighbouring exercise from being loaded when the
        // current entry disappears. The entry is removed only after DeleteExercise has returned,
        // so a failure leaves it listed.
        const QSignalBlocker block(cboExercise);
        delete cboExercise->takeItem(cboExercise->currentRow());
        cboExercise->setCurrentRow(-1);
    }
    cmdNew_Click();
    ClearForm();
}

void frmStrengthExercise::cmdGroups_Click()
{
    // Tells the groups window which workout type to open on. The name it leaves in DialogText is
    // not used here, and the variable is cleared so that it does not reach the next window that
    // reads it.
    DialogText = cboCategory->currentText();
    DefaultInstance<frmExerciseGroups>()->ShowModal();
    // Filling the box anew replaces its entries, so the chosen group is remembered by name and
    // selected again.
    const QString noted = cboMuscleGroup2->currentText();
    FillCombo(cboMuscleGroup2, AllGroupNames());
    DialogText.clear();
    if (!noted.isEmpty()) SelectListItem(cboMuscleGroup2, noted);
}

void frmStrengthExercise::cmdEditGroups_Click()
{
    const QString noted = cboMuscleGroup2->currentText();
    DialogText = cboMuscleGroup->currentText();
    DefaultInstance<frmExerciseGroups>()->ShowModal();
    // The window may have added or deleted groups, so the editor's choices are read again for its
    // category.
    cboExerciseCategory_Click();
    SelectListItem(cboMuscleGroup2, DialogText.trimmed().isEmpty() ? noted : DialogText);
    DialogText.clear();
}

void frmStrengthExercise::image1_Click(int n)
{
    const QString name = pictures->slotName(n);
    txtImage->setText(name);
    // An empty slot has an empty name, which clears the box and leaves nothing to delete.
    cmdDeletePicture->setEnabled(!name.isEmpty());
}

// Brings a picture file into the program's images folder and puts it in the selected slot. The
// exercise stores the file name alone, so the file has to lie in that folder; the full path is
// passed along only for the slot.
void frmStrengthExercise::command1_Click()
{
    const QString folder = ProgramPath(QStringLiteral("images"));
    const QString chosen = GetOpenFileName(QStringLiteral("Load Image"), folder, PictureFilter);
    // Cancelling the dialog gives an empty name and changes nothing.
    if (chosen.trimmed().isEmpty()) return;
    const QString title = QFileInfo(chosen).fileName();
    if (title.isEmpty()) return;

    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(title);
    // The file that already lies in the folder (by any path to it) is used as it is.
    if (!SameFile(chosen, target)) {
        QString reason;
        if (!CopyPicture(chosen, target, reason)) {
            ShowFailure(Failure(Failure::PathNotFound, reason),
                        QStringLiteral("The picture \"%1\" could not be copied into the images folder %2")
                            .arg(chosen, QDir::toNativeSeparators(folder)),
                        MessageTitle);
            // The slot is set only after a successful copy, so a failed one leaves the exercise
            // with the picture it had.
            return;
        }
    }
    const int n = pictures->selectedSlot();
    txtImage->setText(title);
    pictures->setSlot(n, title, target);
    // Choosing a file of the same name again leaves the text box unchanged and fires no signal, so
    // Save is turned on directly.
    cmdSave->setEnabled(true);
}

void frmStrengthExercise::cmdDeletePicture_Click()
{
    // Empties the slot in the window; the stored row gives up the name when cmdSave_Click writes
    // the slot names.
    pictures->emptySlot(pictures->selectedSlot());
    txtImage->clear();
    pictures->blankPreview();
    // Clearing a box that is already empty would not run EnableSave, so the button is set here
    // after the slot has changed.
    cmdSave->setEnabled(true);
}

} // namespace qv
