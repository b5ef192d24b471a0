/*
 * A fixed-size dialog that edits the current user's stored entries through a grid and a row of
 * input boxes. Selecting a list name refills the grid and sets the kind option, which in turn
 * refills the name suggestions. The picked row number ties the handlers together: while it is 0
 * the Add button appends, otherwise it rewrites that row, and Delete and the move buttons act on
 * it. Adding and deleting go to the store first and touch the grid only on success, while a move
 * swaps the grid rows first and then sends the whole key order. Without a current user nothing is
 * read or written.
 */
#include "wellness/frmMeds.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"
#include "wellness/WellnessRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv {

using namespace wellness;

namespace {

const QString MessageTitle = QStringLiteral("Message");
// The positions double as kind numbers: selectList uses an index found here to address optMeds and
// passes it to chooseKind, so "Medications" at 1 must match optMeds[1]. Reordering one means
// reordering all three.
const QStringList BuiltInLists{QStringLiteral("Supplements"), QStringLiteral("Medications"), QStringLiteral("Readings")};
// Caps the typing in cboReading, and cmdAdd_Click cuts the list and entry names to it again before
// storing.
constexpr int CutLength = 50;


} // namespace

// Positions and sizes are in twips. The signals are connected last, so setting the starting texts,
// such as "00:00", runs no handler on a half-built window.
frmMeds::frmMeds()
{
    setObjectName(QStringLiteral("frmMeds"));
    setWindowTitle(QStringLiteral("Create Wellness Template"));
    SetFixedDialog(this, 10305, 5505);
    SetBackColor(this, QColor(173, 209, 255));

    lblTemplate = Named(MakeLabel(QStringLiteral("Template"), this, 120, 150, 900), "lblTemplate");
    lblTemplate->setVisible(false);
    cboMedList = Named(MakeList(this, 1080, 120, 3000), "cboMedList");
    cboMedList->setVisible(false);
    cmdClearList = Named(MakeButton(QStringLiteral("Clear"), this, 4200, 90, 1000), "cmdClearList");
    cmdDeleteList = Named(MakeButton(QStringLiteral("Delete"), this, 5280, 90, 1000), "cmdDeleteList");

    SSMeds = new SpreadGrid(this);
    SSMeds->setObjectName(QStringLiteral("SSMeds"));
    PlaceTwips(SSMeds, 120, 555, 8745, 3330);

    cmdOk = Named(MakeButton(QStringLiteral("OK"), this, 9045, 90, 1095), "cmdOk");
    setEscapeButton(cmdOk);
    cmdDelete = Named(MakeButton(QStringLiteral("Delete"), this, 9045, 1200, 1095), "cmdDelete");
    cmdUp = Named(MakeButton(QStringLiteral("Move Up"), this, 9045, 1680, 1095), "cmdUp");
    cmdDown = Named(MakeButton(QStringLiteral("Move Down"), this, 9045, 2160, 1095), "cmdDown");

    const char* kinds[3] = {"Supplement", "Medication", "Reading"};
    for (int i = 0; i < 3; ++i) {
        // Steps of 1500 with a width of 1400 put the options at 120, 1620 and 3120, leaving a gap
        // of 100 between them.
        optMeds[size_t(i)] = MakeOption(QString::fromLatin1(kinds[i]), this, 120 + i * 1500, 3990, 1400, 285);
        optMeds[size_t(i)]->setObjectName(QStringLiteral("optMeds_%1").arg(i));
    }
    MakeLabel(QStringLiteral("Time"), this, 120, 4350, 1000);
    txtTime = Named(MakeEdit(this, 120, 4620, 1000), "txtTime");
    txtTime->setText(QStringLiteral("00:00"));
    MakeLabel(QStringLiteral("Supplement/Medication/Reading"), this, 1200, 4350, 3600);
    cboReading = Named(MakeList(this, 1200, 4620, 3600), "cboReading");
    cboReading->setEditable(true);
    CapLength(cboReading->lineEdit(), CutLength);
    // Without this, pressing Enter would add the typed text to the suggestions.
    cboReading->setInsertPolicy(QComboBox::NoInsert);
    MakeLabel(QStringLiteral("Amount"), this, 4880, 4350, 1200);
    txtAmount = Named(MakeEdit(this, 4880, 4620, 1200), "txtAmount");
    MakeLabel(QStringLiteral("Measure"), this, 6160, 4350, 1500);
    txtMeasure = Named(MakeList(this, 6160, 4620, 1500), "txtMeasure");
    txtMeasure->setEditable(true);
    txtMeasure->setInsertPolicy(QComboBox::NoInsert);
    cmdAdd = Named(MakeButton(QStringLiteral("Add"), this, 7800, 4590, 1000), "cmdAdd");
    cmdClear = Named(MakeButton(QStringLiteral("Clear"), this, 8880, 4590, 1000), "cmdClear");

    // Index -1 means the selection was cleared, which must not reload the grid.
    connect(cboMedList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) selectList();
    });
    // Switching options toggles two buttons, one off and one on. Acting only on the one turned on
    // loads the names once.
    for (int i = 0; i < 3; ++i)
        connect(optMeds[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chooseKind(i);
        });
    connect(txtTime, &QLineEdit::textChanged, this, &frmMeds::applyAddRule);
    connect(cboReading, &QComboBox::editTextChanged, this, &frmMeds::applyAddRule);
    // The activated signal comes only from a choice by the person, so code that sets the box's
    // text or index never fills in a supplement's defaults.
    connect(cboReading, &QComboBox::activated, this, &frmMeds::pickSuggestion);
    connect(SSMeds, &SpreadGrid::clicked, this, [this](int, int row) { pickRow(row); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmMeds::cmdAdd_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMeds::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMeds::cmdDelete_Click);
    connect(cmdUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { move(1); });
    connect(cmdClearList, &QPushButton::clicked, this, &frmMeds::cmdClearList_Click);
    connect(cmdDeleteList, &QPushButton::clicked, this, &frmMeds::cmdDeleteList_Click);
    connect(cmdOk, &QPushButton::clicked, this, [this] { unloadForm(); });
}

void frmMeds::Load()
{
    TranslateForm(this);
    FormatGrid();
    {
        const QSignalBlocker blocker(txtMeasure);
        txtMeasure->addItems({QStringLiteral("capsule(s)"), QStringLiteral("grams"), QStringLiteral("mg"),
                              QStringLiteral("mcg"), QStringLiteral("ounce"), QStringLiteral("tablespoon"),
                              QStringLiteral("cup")});
        txtMeasure->model()->sort(0);
        // Filling an empty box makes its first entry current, so both index and text are reset to
        // open it blank.
        txtMeasure->setCurrentIndex(-1);
        txtMeasure->setEditText(QString());
    }
    // The built-in names come first and stay even when the stored ones cannot be read. Stored
    // names are compared by exact case, so "readings" would appear beside "Readings".
    QStringList lists = BuiltInLists;
    if (const auto user = CurrentUser()) {
        try {
            for (const QString& name : MedListNames(*user))
                if (!lists.contains(name, Qt::CaseSensitive)) lists.append(name);
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The lists could not be read"), MessageTitle);
        }
    }
    {
        // Filling the box selects entry 0 by itself. Blocking that signal and going back to -1
        // makes the later setCurrentIndex(0) a real change, which runs selectList exactly once.
        const QSignalBlocker blocker(cboMedList);
        cboMedList->addItems(lists);
        cboMedList->setCurrentIndex(-1);
    }
    cboMedList->setCurrentIndex(0);   // "Supplements"
    LoadMeds();
}

void frmMeds::FormatGrid()
{
    SSMeds->setMaxCols(4);
    const char* titles[] = {"Time", "Supplement/Medication/Reading", "Amount/Value", "Measure"};
    const int widths[] = {1000, 4200, 1500, 1500};
    for (int c = 1; c <= 4; ++c) {
        SSMeds->setCellText(c, 0, QString::fromLatin1(titles[c - 1]));
        SSMeds->setColWidthTwips(c, widths[c - 1]);
    }
    SSMeds->setColWidthTwips(0, 0);   // the entry's key
    SSMeds->setPosition(-1, -1);
    SSMeds->setCellType(SpreadGrid::CellStatic);
}

// Empties the grid and forgets the pick first, because old row numbers mean nothing after a
// reload. With no user, or when ReadMeds fails, the grid stays empty.
void frmMeds::LoadMeds()
{
    SSMeds->setMaxRows(0);
    picked_ = 0;
    const auto user = CurrentUser();
    if (!user) return;
    try {
        for (const MedEntry& e : ReadMeds(*user)) {
            const int r = SSMeds->maxRows() + 1;
            SSMeds->setMaxRows(r);
            // A stored time that does not parse is shown as it stands, so the entry stays visible.
            const auto t = ParseStoredTime(e.time);
            SSMeds->setCellText(0, r, QString::number(e.id));
            SSMeds->setCellText(1, r, t ? FormatStoredTime(*t) : e.time);
            SSMeds->setCellText(2, r, e.med);
            SSMeds->setCellText(3, r, e.amount);
            SSMeds->setCellText(4, r, e.measure);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The entries could not be read"), MessageTitle);
    }
}

void frmMeds::updateOk() { cmdOk->setEnabled(SSMeds->maxRows() > 0); }

void frmMeds::selectList()
{
    LoadMeds();
    // This gives -1 for a list the user named, and the kind option is then left as it was.
    const int kind = BuiltInLists.indexOf(cboMedList->currentText());
    if (kind >= 0) {
        // Checking an option that is already checked emits no toggled signal, so the names are
        // refilled by a direct call.
        if (optMeds[size_t(kind)]->isChecked()) chooseKind(kind);
        else optMeds[size_t(kind)]->setChecked(true);
    }
    updateOk();
    cmdClearList->setEnabled(true);
    cmdDeleteList->setEnabled(true);
}

// pickSuggestion locks the measure after filling a supplement's default; cmdClear_Click and a
// change to another kind unlock it.
void frmMeds::lockMeasure(bool locked) { txtMeasure->setEnabled(!locked); }

// Kind 0 takes its names from the supplements, 1 and 2 from pick lists. The box's signals are
// blocked while it is refilled, so applyAddRule has to be called by hand at the end. After a
// failed read the box is simply left without suggestions.
void frmMeds::chooseKind(int kind)
{
    const QSignalBlocker blocker(cboReading);
    cboReading->clear();
    cboReading->setEditText(QString());
    QStringList names;
    try {
        if (kind == 0) names = SupplementNames();
        else names = PickListItems(kind == 1 ? QStringLiteral("Medications") : QStringLiteral("Readings"));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The names could not be read"), MessageTitle);
    }
    if (kind != 0) lockMeasure(false);
    names.sort(Qt::CaseInsensitive);
    cboReading->addItems(names);
    cboReading->setCurrentIndex(-1);
    cboReading->setEditText(QString());
    applyAddRule();
}

// Only checks that something was entered. A name of blanks keeps Add off, while any text in the
// time box passes here and is parsed in cmdAdd_Click.
void frmMeds::applyAddRule()
{
    cmdAdd->setEnabled(!txtTime->text().isEmpty() && !cboReading->currentText().trimmed().isEmpty());
}

void frmMeds::pickSuggestion()
{
    applyAddRule();
    if (!optMeds[0]->isChecked()) return;
    try {
        if (const auto d = SupplementDefaults(cboReading->currentText())) {
            txtAmount->setText(d->first);
            txtMeasure->setEditText(d->second);
            lockMeasure(true);
            cmdAdd->setEnabled(true);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The supplement could not be read"), MessageTitle);
    }
}

// The guard turns away the header row and anything past the last row. With three rows, picking row
// 1 allows only Move Down and picking row 3 only Move Up.
void frmMeds::pickRow(int row)
{
    if (row < 1 || row > SSMeds->maxRows()) return;
    picked_ = row;
    SSMeds->setActiveCell(1, row);
    cmdDelete->setEnabled(row > 0);
    cmdUp->setEnabled(row > 1);
    cmdDown->setEnabled(row < SSMeds->maxRows());
    cmdAdd->setText(QStringLiteral("Update"));
    txtTime->setText(SSMeds->cellText(1, row));
    // Setting the text emits no activated signal, so supplement defaults cannot replace the amount
    // and measure of the picked row.
    cboReading->setEditText(SSMeds->cellText(2, row));
    txtAmount->setText(SSMeds->cellText(3, row));
    txtMeasure->setEditText(SSMeds->cellText(4, row));
}

void frmMeds::cmdAdd_Click()
{
    const auto time = ParseStoredTime(txtTime->text());
    if (txtTime->text().trimmed().isEmpty() || !time) {
        MsgBox(QStringLiteral("Please enter a time."), vbInformation, MessageTitle);
        return;
    }
    const auto user = CurrentUser();
    if (!user) return;
    MedEntry e;
    e.list = CutText(cboMedList->currentText().trimmed(), CutLength);
    e.med = CutText(cboReading->currentText(), CutLength);
    e.amount = txtAmount->text();
    e.measure = txtMeasure->currentText().trimmed();
    // Formatting the parsed time again gives the store and the grid the same form, however it was
    // typed.
    e.time = FormatStoredTime(*time);
    // With three rows and no pick this is row 4 and the key below is 0; with row 2 picked it is
    // row 2 and that row's own key.
    const int row = picked_ > 0 ? picked_ : SSMeds->maxRows() + 1;
    const qint64 pickedKey = picked_ > 0 ? SSMeds->cellText(0, picked_).toLongLong() : 0;
    e.worder = std::max(row, SSMeds->maxRows());
    qint64 key = 0;
    try {
        // On failure the method returns with the grid, the pick and the typed values untouched, so
        // the person can try again.
        key = StoreMed(*user, pickedKey, e);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The entry could not be stored"), MessageTitle);
        return;
    }
    if (row > SSMeds->maxRows()) SSMeds->setMaxRows(row);
    // The key returned by the store goes into column 0, where a later update, delete or move looks
    // for it.
    SSMeds->setCellText(0, row, QString::number(key));
    SSMeds->setCellText(1, row, e.time);
    SSMeds->setCellText(2, row, e.med);
    SSMeds->setCellText(3, row, e.amount.trimmed());
    SSMeds->setCellText(4, row, e.measure);

    cboReading->setCurrentIndex(-1);
    cboReading->setEditText(QString());
    txtTime->clear();
    txtAmount->clear();
    txtMeasure->setEditText(QString());
    picked_ = 0;
    cmdAdd->setEnabled(false);
    updateOk();
}

// Besides emptying the boxes, this leaves update mode: the pick is dropped, so the next Add
// appends a row.
void frmMeds::cmdClear_Click()
{
    txtTime->clear();
    cboReading->setEditText(QString());
    txtAmount->clear();
    txtMeasure->setEditText(QString());
    cmdAdd->setText(QStringLiteral("Add"));
    picked_ = 0;
    lockMeasure(false);
}

void frmMeds::cmdDelete_Click()
{
    if (picked_ < 1) return;
    const auto user = CurrentUser();
    if (!user) return;
    try {
        DeleteMed(*user, SSMeds->cellText(0, picked_).toLongLong());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The entry could not be deleted"), MessageTitle);
        return;
    }
    SSMeds->deleteRows(picked_);
    // The rows below have moved up, so the old number would now point at a different entry.
    picked_ = 0;
    cmdDelete->setEnabled(false);
    updateOk();
}

// Takes -1 for up and 1 for down; a target outside the grid, such as row 4 of 3, does nothing.
void frmMeds::move(int by)
{
    const int r = picked_;
    const int target = r + by;
    if (r < 1 || target < 1 || target > SSMeds->maxRows()) return;
    const auto user = CurrentUser();
    if (!user) return;
    SSMeds->swapRows(r, target);
    // The pick follows the entry, so pressing the button again moves the same one further.
    picked_ = target;
    SSMeds->setActiveCell(1, target);
    QList<qint64> keys;
    // The keys are read after the swap, from the top down. Keys 11, 12, 13 with row 3 moved up are
    // sent as 11, 13, 12.
    for (int i = 1; i <= SSMeds->maxRows(); ++i) keys.append(SSMeds->cellText(0, i).toLongLong());
    try {
        RenumberMeds(*user, keys);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The order could not be stored"), MessageTitle);
    }
    cmdUp->setEnabled(target > 1);
    cmdDown->setEnabled(target < SSMeds->maxRows());
    SSMeds->setFocus();
}

// Empties the window only; no stored entry is deleted.
void frmMeds::cmdClearList_Click()
{
    {
        // Refilling the box would otherwise select its first entry and run selectList, loading the
        // grid again.
        const QSignalBlocker blocker(cboMedList);
        cboMedList->setCurrentIndex(-1);
        cboMedList->clear();
        if (const auto user = CurrentUser()) {
            try {
                cboMedList->addItems(MedListNames(*user));
            } catch (const Failure& f) {
                ShowFailure(f, QStringLiteral("The lists could not be read"), MessageTitle);
            }
        }
        cboMedList->setCurrentIndex(-1);
    }
    SSMeds->setMaxRows(0);
    // The pick must go along with the rows, or the next Add would try to update a row that is
    // gone.
    cmdClear_Click();
    cmdDeleteList->setEnabled(false);
    cmdOk->setEnabled(false);
    SSMeds->setFocus();
}

// The list is named by the text of the hidden cboMedList. After a failure the window is left as it
// was; otherwise it is emptied, which also switches this button off until a list is selected
// again.
void frmMeds::cmdDeleteList_Click()
{
    if (const auto user = CurrentUser()) {
        try {
            DeleteMedList(*user, cboMedList->currentText());
        } catch (const Failure& f) {
            ShowFailure(f, QStringLiteral("The list could not be deleted"), MessageTitle);
            return;
        }
    }
    cmdClearList_Click();
}

} // namespace qv
