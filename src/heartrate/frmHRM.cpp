/*
 * Runs the heart-rate window of a logged entry: a summary grid, a graph and a list of samples,
 * filled from the database, by hand, from a file or from a monitor. Load builds the grid before it
 * reads stored data, since that data is written into the grid's cells. The sample model is the
 * shared state: typed, imported and stored samples all go into it, and the graph and zone times
 * are worked out from it. Changes switch Save on, and saveEntry collects the grid, samples and
 * interval into one record and closes the window.
 */
#include "heartrate/frmHRM.h"

#include "core/DateCaption.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "heartrate/HeartRateSampleModel.h"
#include "heartrate/MonitorWaitDialog.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/MonitorLink.h"
#include "platform/SpreadGrid.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>

namespace qv {

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QString NoInformationMessage = QStringLiteral("No Heart Rate Monitor Information Found.");
// Ends in a colon because the failure's description is appended to it.
const QString ImportErrorMessage = QStringLiteral("An error has occured while trying to import.Error:");
const QString EndedEarlyMessage = QStringLiteral("The file ends early; the samples up to there were imported.");
const QString IntervalMessage = QStringLiteral("Please enter the sample rate in seconds.");
const QString EntryGoneMessage =
    QStringLiteral("This entry is no longer in the calendar, so its heart-rate data cannot be saved.");
const QString NotSavedMessage =
    QStringLiteral("Please save this workout to your calendar before you add its heart rate information.");
const QString NoEntryTip = QStringLiteral("Heart-rate data is saved with a logged workout or cardio entry; "
                                          "this window was opened without one.");

// The summary grid's rows: label, and the kind of its value cell.
enum class ValueKind { Text, Number, Time };
// One row of the grid; SetupGrid turns the kind into a cell type, alignment and mask.
struct SummaryRow {
    const char* label;
    ValueKind kind;
};
// Element i describes grid row i + 1 and element i of HeartRateSummary, so the order has to stay
// that of the database columns. The Number rows are the ones the row functions store as numbers:
// indexes 1, 2 and 8 to 10.
constexpr SummaryRow SummaryRows[SummaryRowCount] = {
    {"Target Heart Rate", ValueKind::Text},           {"Average Heart Rate", ValueKind::Number},
    {"Maximum Heart Rate", ValueKind::Number},        {"Time in Zone 1 (Light)", ValueKind::Time},
    {"Time in Zone 2 (Easy)", ValueKind::Time},       {"Time in Zone 3 (Aerobic)", ValueKind::Time},
    {"Time in Zone 4 (Anaerobic)", ValueKind::Time},  {"Time in Zone 5 (V02 Max)", ValueKind::Time},
    {"1 Minute Recovery Heart Rate", ValueKind::Number}, {"2 Minute Recovery Heart Rate", ValueKind::Number},
    {"5 Minute Recovery Heart Rate", ValueKind::Number}};

// The entry the data is stored with, as the caption names it after the
// window's own: " for Running on Jan 14, 2026".
QString EntryCaption(const HeartRateEntryRow& entry)
{
    // Either part may be missing: a blank name or an unreadable date is left out, and with neither
    // the caption is empty.
    QString caption;
    if (const QString name = entry.name.trimmed(); !name.isEmpty()) caption = QStringLiteral(" for ") + name;
    const QDate day = ParseStoredDate(entry.date);
    if (day.isValid()) caption += QStringLiteral(" on ") + FormatDateCaption(day);
    return caption;
}

constexpr int ValueCol = 2;
// The five zones fill grid rows 4 to 8, which are elements 3 to 7 of SummaryRows and of the
// summary.
constexpr int FirstZoneRow = 4;
constexpr qint64 LabelBackColor = 16770533;
constexpr qint64 WindowBackColor = 0x00FFD1AD;

} // namespace

// The texts are also keys: the window compares them to choose buttons, file filters and readers,
// and remembers the chosen one in the settings. readFile picks the second entry by its position,
// so moving entries changes which reader runs. The empty first entry counts as no choice.
const QStringList frmHRM::MonitorTypes = {QString(),
                                          QStringLiteral("Nike Triax Elite"),
                                          QStringLiteral("Mio"),
                                          QStringLiteral("Polar .HRM"),
                                          QStringLiteral("Polar"),
                                          QStringLiteral("Acumen"),
                                          QStringLiteral("Timex"),
                                          QStringLiteral("Garmin"),
                                          QStringLiteral("Other")};

// A download starts only when the text equals an entry of SonicModels or InfraredModels, so a name
// changed here has to change there too. Combined entries with commas are single models as far as
// the list is concerned.
const QStringList frmHRM::PolarModels = {
    QStringLiteral("Polar S210"),  QStringLiteral("Polar S410"),  QStringLiteral("Polar S510"),
    QStringLiteral("Polar S520"),  QStringLiteral("Polar S610, S610i"), QStringLiteral("Polar S710, S710i, S720i"),
    QStringLiteral("Polar S810, S810i"), QStringLiteral("Polar E200"), QStringLiteral("Polar E600"),
    QStringLiteral("Polar S120"),  QStringLiteral("Polar S150"),  QStringLiteral("Polar E30"),
    QStringLiteral("Polar AXN300"), QStringLiteral("Polar AXN500"), QStringLiteral("Polar AXN700"),
    QStringLiteral("Polar S625X"), QStringLiteral("Polar S725"),  QStringLiteral("Polar F4"),
    QStringLiteral("Polar F6"),    QStringLiteral("Polar F11"),   QStringLiteral("Polar F55"),
    QStringLiteral("Polar RS200"), QStringLiteral("Polar CS200"), QStringLiteral("Polar CS300"),
    QStringLiteral("Polar CS400"), QStringLiteral("Polar CS600"), QStringLiteral("Polar RS400"),
    QStringLiteral("Polar RS800"), QStringLiteral("Polar E40")};

// Makes the controls and connects them but reads no data; Load does that. The connections have to
// exist by then, because choosing the remembered monitor type in SetupGrid relies on cboHRM_Click
// running.
frmHRM::frmHRM(const HeartRateEntry& entry) : entry_(entry)
{
    setObjectName(QStringLiteral("frmHRM"));
    setWindowTitle(QStringLiteral("Heart Rate Information"));
    SetFixedDialog(this, 12555, 8880);
    SetBackColor(this, ColorFromNumber(WindowBackColor));

    cmdSave = MakeButton(QStringLiteral("Save"), this, 10995, 30, 1110, 450);
    SSHRM = new SpreadGrid(this);
    SetControlKind(SSHRM, ControlKind::Spread);
    PlaceTwips(SSHRM, 60, 570, 5460, 4020);
    GraphHRM = new Chart2D(this);
    PlaceTwips(GraphHRM, 5625, 555, 6855, 4035);
    Command1 = MakeButton(QStringLiteral("Calculate Time in Zones"), this, 5640, 4635, 2520, 450);
    Command1->setToolTip(QStringLiteral("Calc 1RM"));

    Label4 = MakeLabel(QStringLiteral("Import Heart Rate Data"), this, 75, 5250, 3600, 255, true);
    MakeLabel(QStringLiteral("HRM Type"), this, 75, 5640, 1300);
    cboHRM = MakeList(this, 1425, 5610, 2160);
    lblModel = MakeLabel(QStringLiteral("HRM Model"), this, 75, 6015, 1300);
    cboModel = MakeList(this, 1425, 5985, 2145);
    MakeLabel(QStringLiteral("Select Activity"), this, 75, 6390, 1300);
    cboActivity = MakeList(this, 1425, 6360, 2145);
    cmdImport = MakeButton(QStringLiteral("Load HRM File"), this, 3735, 5565, 1695, 450);
    cmdImportPolar = MakeButton(QStringLiteral("Import"), this, 3735, 6285, 1680, 450);

    Label3 = MakeLabel(QStringLiteral("Manually Enter Heart Rate Data"), this, 6780, 5415, 4000, 255, true);
    samples_ = new HeartRateSampleModel(this);
    lstHRM = new QTreeView(this);
    lstHRM->setRootIsDecorated(false);
    // Lets the view measure one row instead of each of them, which matters for a long recording.
    lstHRM->setUniformRowHeights(true);
    lstHRM->setItemsExpandable(false);
    lstHRM->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHRM->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstHRM->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must come before the connection to the selection model further down: setModel() gives the
    // view a new selection model, and a connection to an earlier one would stay silent.
    lstHRM->setModel(samples_);
    lstHRM->header()->setStretchLastSection(true);
    lstHRM->header()->resizeSection(0, TwipsToPixelsX(1300));
    SetControlKind(lstHRM, ControlKind::ListView);
    PlaceTwips(lstHRM, 7485, 5715, 2775, 2130);
    cmdClear = MakeButton(QStringLiteral("Clear"), this, 10335, 5745, 1275, 450);
    cmdDelete = MakeButton(QStringLiteral("Delete"), this, 10335, 6225, 1260, 450);
    MakeLabel(QStringLiteral("HR Sample"), this, 7485, 7935, 2000)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtBPM = MakeEdit(this, 9585, 7905, 690);
    cmdAdd = MakeButton(QStringLiteral("Add"), this, 10380, 7860, 1260, 450);
    QLabel* rateLabel = MakeLabel(QStringLiteral("Avg Sample &Rate"), this, 7485, 8430, 2000);
    rateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtInterval = MakeEdit(this, 9585, 8400, 690);
    rateLabel->setBuddy(txtInterval);
    MakeLabel(QStringLiteral("seconds"), this, 10380, 8430, 1260);
    txtInterval->setText(QStringLiteral("5"));

    const std::pair<QWidget*, const char*> names[] = {
        {cmdSave, "cmdSave"},   {SSHRM, "SSHRM"},         {GraphHRM, "GraphHRM"},     {Command1, "Command1"},
        {Label4, "Label4"},     {cboHRM, "cboHRM"},       {lblModel, "lblModel"},     {cboModel, "cboModel"},
        {cboActivity, "cboActivity"}, {cmdImport, "cmdImport"}, {cmdImportPolar, "cmdImportPolar"},
        {Label3, "Label3"},     {lstHRM, "lstHRM"},       {cmdClear, "cmdClear"},     {cmdDelete, "cmdDelete"},
        {txtBPM, "txtBPM"},     {cmdAdd, "cmdAdd"},       {txtInterval, "txtInterval"}};
    for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));

    GraphHRM->setChartType(Chart2D::Line);
    GraphHRM->setAxisTitle(Chart2D::AxisX, QStringLiteral("Elapsed Time (minutes)"));
    GraphHRM->setSeriesCount(2);

    // Save waits for a change; Add for a number; Delete for a chosen sample;
    // the download for a model that has one.
    for (QPushButton* b : {cmdSave, cmdAdd, cmdDelete, cmdImportPolar}) b->setEnabled(false);

    // This signal also fires when code changes the index, which is how a remembered type shows the
    // right controls at start. Code that fills the list has to block it.
    connect(cboHRM, &QComboBox::currentIndexChanged, this, [this] { trap([this] { cboHRM_Click(); }); });
    connect(cboModel, &QComboBox::currentIndexChanged, this, [this] { cboModel_Click(); });
    connect(txtBPM, &QLineEdit::textChanged, this, &frmHRM::txtBPM_Change);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { trap([this] { cmdAdd_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { trap([this] { cmdDelete_Click(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { trap([this] { cmdClear_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { trap([this] { Command1_Click(); }); });
    // These three slots catch Failure around their own calls and word their own messages, so they
    // are connected without trap.
    connect(cmdSave, &QPushButton::clicked, this, &frmHRM::cmdSave_Click);
    connect(cmdImportPolar, &QPushButton::clicked, this, &frmHRM::cmdImportPolar_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmHRM::cmdImport_Click);
    // A choice in the list, never a current-row change made by code.
    connect(cboActivity, &QComboBox::activated, this, &frmHRM::cboActivity_Click);
    connect(SSHRM, &SpreadGrid::changed, this, &frmHRM::markChanged);
    connect(lstHRM->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { cmdDelete->setEnabled(lstHRM->selectionModel()->hasSelection()); });
}

// Runs a slot's work and turns a Failure into a message, since an exception must not leave a slot
// into Qt's event loop. Whatever f had done before it threw stays done; the steps after it are
// skipped.
template <class F>
void frmHRM::trap(F f)
{
    try {
        f();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The heart-rate data could not be worked out"));
    }
}

void frmHRM::Load()
{
    // Done before the entry's caption is added to the title, so the workout's own name does not
    // pass through the translation.
    TranslateForm(this);
    if (entry_.user > 0 && entry_.key > 0) {
        try {
            // If this throws, entryRow_ stays empty and the window goes on as one opened without
            // an entry.
            entryRow_ = FetchHeartRateEntry(entry_.user, entry_.key);
        } catch (const Failure& failure) {
            ShowFailure(failure, QStringLiteral("The entry could not be read"));
        }
    }
    if (entryRow_)
        setWindowTitle(windowTitle() + EntryCaption(*entryRow_));
    else
        cmdSave->setToolTip(NoEntryTip);
    // The order matters: LoadHRMDetails writes into the cells whose types SetupGrid sets, and the
    // graph draws the samples LoadHRMDetails brings. The graph is drawn even when loading failed,
    // and is then empty or shows what had been read.
    SetupGrid();
    trap([this] { LoadHRMDetails(); });
    GraphHeartRate();
}

const QList<HeartRateSample>& frmHRM::samples() const { return samples_->samples(); }

void frmHRM::SetupGrid()
{
    SpreadGrid* g = SSHRM;
    g->setRedraw(false);
    g->setMaxCols(2);
    g->setMaxRows(SummaryRowCount);
    g->setColWidthTwips(1, 3000);
    g->setColWidthTwips(ValueCol, 2000);
    g->setCellText(1, 0, QStringLiteral("Item"));
    g->setCellText(ValueCol, 0, QStringLiteral("Value"));
    for (int row = 1; row <= SummaryRowCount; ++row) {
        // Grid rows count from 1, with row 0 as the header, while the array counts from 0.
        const SummaryRow& r = SummaryRows[row - 1];
        g->setPosition(1, row);
        g->setCellType(SpreadGrid::CellStatic);
        g->setBackColor(ColorFromNumber(LabelBackColor));
        g->setText(QLatin1String(r.label));
        g->setPosition(ValueCol, row);
        switch (r.kind) {
        case ValueKind::Text:
            g->setCellType(SpreadGrid::CellEdit);
            g->setTypeHAlign(SpreadGrid::AlignRight);
            break;
        case ValueKind::Number:
            g->setCellType(SpreadGrid::CellNumber);
            g->setTypeDecimals(0);
            break;
        case ValueKind::Time:
            g->setCellType(SpreadGrid::CellMask);
            g->setTypeMask(QStringLiteral("99:99:99"));
            g->setTypeHAlign(SpreadGrid::AlignRight);
            g->setText(FormatZoneTime(0, 0));
            break;
        }
    }
    g->setRedraw(true);

    {
        // Filling an empty combo box selects its first item. Unblocked, that would run
        // cboHRM_Click and store the empty type over the remembered one before it is read below.
        const QSignalBlocker block(cboHRM);
        cboHRM->clear();
        cboHRM->addItems(MonitorTypes);
        cboHRM->setCurrentIndex(-1);
    }
    // The type goes first: choosing it runs cboHRM_Click, which fills the model list when the type
    // has one. In the other order the model would be looked for in an empty list.
    if (const QString type = Settings::hrmType(); !type.isEmpty()) SelectListItem(cboHRM, type);
    if (const QString model = Settings::hrmModel(); !model.isEmpty()) SelectListItem(cboModel, model);
}

void frmHRM::cboHRM_Click()
{
    const QString type = cboHRM->currentText();
    // Remembered at once, without waiting for Save, because it belongs to the person's settings
    // and not to the entry.
    Settings::setHrmType(type);
    const bool polar = type == QLatin1String("Polar");
    for (QWidget* w : {static_cast<QWidget*>(lblModel), static_cast<QWidget*>(cboModel),
                       static_cast<QWidget*>(cmdImportPolar)})
        w->setVisible(polar);
    // The two import buttons take turns: one downloads from a device and needs a model, the other
    // reads a file.
    cmdImport->setVisible(!polar);
    if (polar) {
        // The models are listed once, however often the type is chosen.
        const QSignalBlocker block(cboModel);
        cboModel->clear();
        cboModel->addItems(PolarModels);
        cboModel->setCurrentIndex(-1);
        // The blocker keeps cboModel_Click from running, so the button is switched off here; it
        // comes back when a model is chosen.
        cmdImportPolar->setEnabled(false);
    }
}

void frmHRM::cboModel_Click()
{
    const int index = cboModel->currentIndex();
    // An index of -1 means the list has no choice; going on would store an empty model name over
    // the remembered one.
    if (index < 0) return;
    Settings::setHrmModel(cboModel->currentText());
    // The first model is in neither download list, so the button stays off for it.
    cmdImportPolar->setEnabled(index > 0);
}

void frmHRM::txtBPM_Change()
{
    const std::optional<double> beat = SampleNumber(txtBPM->text());
    // Text that is no number gives no value, and zero is refused as well, so Add is on only for a
    // positive rate.
    cmdAdd->setEnabled(beat && *beat > 0);
}

// The seconds per sample as typed, or nothing when the text is no number or is negative. Zero is
// let through, so callers that divide by it have to expect it.
std::optional<double> frmHRM::interval() const
{
    const std::optional<double> seconds = SampleNumber(txtInterval->text());
    if (!seconds || *seconds < 0) return std::nullopt;
    return seconds;
}

// Asks for a usable interval and puts the cursor in its box when there is none. Callers do this
// before they change anything, so a refusal leaves samples and grid as they were.
bool frmHRM::checkInterval()
{
    if (interval()) return true;
    MsgBox(IntervalMessage, vbOKOnly | vbExclamation);
    txtInterval->setFocus();
    return false;
}

bool frmHRM::garmin() const { return cboHRM->currentText() == QLatin1String("Garmin"); }

void frmHRM::markChanged()
{
    // Without an entry there is nowhere to store the data, so Save stays off whatever is changed.
    cmdSave->setEnabled(hasEntry());
}

void frmHRM::clearSampleBox()
{
    // Empty, so the next rate typed is the whole text however the box is
    // clicked into (a "0" left there would be typed after: "0160").
    txtBPM->clear();
}

void frmHRM::cmdAdd_Click()
{
    const std::optional<double> beat = SampleNumber(txtBPM->text());
    // The same test as the one that enables the button, repeated so that nothing but a positive
    // rate gets into the list by this way.
    if (!beat || *beat <= 0) return;
    if (!checkInterval()) return;
    // The rate is kept as typed, without outer blanks, and the sample gets no length of its own.
    samples_->append({txtBPM->text().trimmed(), QString()});
    cmdAdd->setEnabled(false);
    clearSampleBox();
    txtBPM->setFocus();
    // The graph comes before the zone times because it needs no database: should reading the zones
    // fail, the new sample is already drawn.
    GraphHeartRate();
    CalcTimeInZones();
    markChanged();
}

void frmHRM::cmdDelete_Click()
{
    const QModelIndexList chosen = lstHRM->selectionModel()->selectedRows();
    if (chosen.isEmpty()) return;
    // The row number is copied out here, since the model index is no longer valid once the row is
    // removed.
    const int row = chosen.first().row();
    if (row >= samples().size() || samples()[row].rate.isEmpty()) return;
    if (!checkInterval()) return;
    samples_->remove(row);
    // Removing a row can leave the view on a neighbour; with the selection cleared, the next
    // Delete needs a fresh choice.
    lstHRM->selectionModel()->clearSelection();
    clearSampleBox();
    cmdDelete->setEnabled(false);
    cmdAdd->setEnabled(false);
    // The graph only: the summary and Save wait for "Calculate Time in Zones".
    GraphHeartRate();
}

void frmHRM::cmdClear_Click()
{
    samples_->clear();
    clearSampleBox();
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    // With no samples left, emptying the chart is enough and the axes need no new limits.
    emptyGraph();
    // Back to the starting value before the zones are worked out, so a bad interval in the box
    // does not stop Clear.
    txtInterval->setText(QStringLiteral("5"));
    // With an empty list this sets the five zone times to zero and returns early; the average and
    // maximum rows keep what they show.
    CalcTimeInZones();
    txtBPM->setFocus();
    markChanged();
}

void frmHRM::Command1_Click()
{
    if (!checkInterval()) return;
    CalcTimeInZones();
    markChanged();
}

// Works out the zone times, average and maximum from the samples and writes them into the grid. It
// reads the user's zones from the database and so may throw Failure; callers wrap it in trap or
// run inside it.
void frmHRM::CalcTimeInZones()
{
    // Zeroed first, so that no times of earlier samples remain when the function returns early or
    // throws.
    for (int row = FirstZoneRow; row < FirstZoneRow + 5; ++row)
        SSHRM->setCellText(ValueCol, row, FormatZoneTime(0, 0));
    // Without a user, or when the user has no stored zones, the bounds stay as they are
    // constructed here.
    ZoneBounds zones;
    if (entry_.user > 0)
        if (const std::optional<UserHeartRate> h = FetchUserHeartRate(entry_.user)) zones = h->zones;
    // An interval that cannot be used counts as 0 here instead of stopping the sum. Add, the
    // calculate button and loading check it beforehand; an import goes on without it.
    const ZoneSummary s = SumZones(samples(), zones, garmin(), interval().value_or(0));
    // Without a heart beat among the samples, average and maximum are left alone, so typed or
    // imported figures are not overwritten with zeros.
    if (!s.anyBeat) return;
    SSHRM->setCellText(ValueCol, 2, PlainNumber(s.average));
    SSHRM->setCellText(ValueCol, 3, PlainNumber(s.maximum));
    // Zone z belongs in row 4 + z, so the fifth zone (z = 4) lands in row 8.
    for (int z = 0; z < 5; ++z) SSHRM->setCellText(ValueCol, FirstZoneRow + z, s.zoneTimes[z]);
}

void frmHRM::LoadHRMDetails()
{
    // A starting value for each cell, replaced below where something is stored. Without an entry
    // the zeros are what the window shows.
    for (int row = 1; row <= SummaryRowCount; ++row) SSHRM->setCellText(ValueCol, row, QStringLiteral("0"));
    if (!entryRow_) return;
    // Empty for a workout, which has no summary row. That is kept in mind until the samples are
    // read, because the figures are then worked out from them.
    const std::optional<HeartRateSummary> s = FetchHeartRateSummary(entry_.user, entry_.key);
    if (s) {
        for (int row = 1; row <= SummaryRowCount; ++row) SSHRM->setCellText(ValueCol, row, (*s)[row - 1]);
        // No target stored: the user's training range stands in.
        if (LeadingNumberOrZero(s->front()) == 0)
            if (const std::optional<UserHeartRate> h = FetchUserHeartRate(entry_.user))
                SSHRM->setCellText(ValueCol, 1,
                                   PlainNumber(h->trainingLower) + QStringLiteral(" - ") + PlainNumber(h->trainingUpper)
                                       + QStringLiteral(" bpm"));
    }
    if (const std::optional<StoredSamples> stored = FetchStoredSamples(entry_.user, entry_.key)) {
        // Shown before the samples are summed, since CalcTimeInZones reads the interval from this
        // box and not from the stored row.
        showInterval(stored->interval);
        samples_->setStoredText(stored->hrm, stored->durations);
        // An entry with no place for its summary (a workout) shows the
        // figures its samples give, as they showed when it was saved.
        if (!s && !samples().isEmpty() && interval()) CalcTimeInZones();
    }
}

void frmHRM::emptyGraph()
{
    GraphHRM->clearPointLabels();
    // Taking the number of series to 0 and back to 2 drops their points and leaves two empty
    // series for the next drawing.
    GraphHRM->setSeriesCount(0);
    GraphHRM->setSeriesCount(2);
    GraphHRM->setTitle(QString());
}

// Draws the samples anew from the model. It starts from an emptied chart, so with no samples the
// chart is left blank and without a title.
void frmHRM::GraphHeartRate()
{
    Chart2D* c = GraphHRM;
    // Drawing is held back until the points and labels are in, so the chart is not painted for
    // each of them.
    c->setRedraw(false);
    emptyGraph();
    const int n = int(samples().size());
    if (n >= 1) {
        c->setAxisMin(Chart2D::AxisX, 0);
        // The axis counts samples, not minutes; the times appear through the point labels. With
        // 120 samples it runs from 0 to 120 whatever the interval is.
        c->setAxisMax(Chart2D::AxisX, n);
        c->setAxisMin(Chart2D::AxisY, 0);
        c->setPointCount(1, n);
        // The interval is passed on even when it has no value, so a bad entry in the box does not
        // keep the graph from being drawn.
        for (const QString& label : ElapsedTimeLabels(n, interval())) c->appendPointLabel(label);
        // Chart points count from 1 and samples from 0. A rate without a leading number is drawn
        // as 0, which keeps the later points in their places.
        for (int i = 1; i <= n; ++i) c->setValue(1, i, LeadingNumberOrZero(samples()[i - 1].rate));
        c->setTitle(QStringLiteral("Heart Rate Graph for ") + (entryRow_ ? entryRow_->name : QString()));
    }
    c->setRedraw(true);
}

void frmHRM::cmdSave_Click() { saveEntry(); }

// True means that the data is stored and the window has been unloaded; false leaves the window
// open with its contents. sonicDownload relies on this to announce a finished import.
bool frmHRM::saveEntry()
{
    if (!hasEntry()) return false;
    if (!checkInterval()) return false;
    HeartRateData data;
    // Stored as typed, not as the parsed number, and shown again in the same form by
    // LoadHRMDetails.
    data.interval = txtInterval->text();
    data.hrm = samples_->storedText();
    data.durations = samples_->storedDurations();
    // Grid row r goes to element r - 1, the reverse of what LoadHRMDetails does, so both have to
    // keep the same order.
    for (int row = 1; row <= SummaryRowCount; ++row) data.summary[row - 1] = SSHRM->cellText(ValueCol, row);
    try {
        if (!SaveHeartRate(entry_.user, entry_.key, data)) {
            MsgBox(EntryGoneMessage, vbOKOnly | vbExclamation);
            // The calendar row is gone, so the window now acts as one without an entry: Save is
            // off and its tip says why. The samples stay on show.
            entryRow_.reset();
            cmdSave->setEnabled(false);
            cmdSave->setToolTip(NoEntryTip);
            return false;
        }
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The heart-rate data could not be saved"));
        return false;
    }
    // Comes last, after the data is committed. A caller that goes on after this should not touch
    // the window's controls.
    unloadForm();
    return true;
}

// Lets the person choose a file, reads it with the reader for the chosen monitor type, and then
// either shows its samples or, for a file with several activities, fills the activity list and
// waits for a choice.
void frmHRM::cmdImport_Click()
{
    const QString type = cboHRM->currentText();
    // The empty first entry of the list counts as no choice, just like no selection.
    if (cboHRM->currentIndex() < 0 || type.isEmpty()) {
        MsgBox(QStringLiteral("Please Select a Heart Rate Monitor before importing data."), vbOKOnly | vbInformation,
               MessageTitle);
        return;
    }
    QString filter;
    if (type == QLatin1String("Timex"))
        filter = QStringLiteral("Timex Heart Rate File (*.CSV *.csv)");
    else if (type == QLatin1String("Garmin"))
        filter = QStringLiteral("Garmin GPX file (*.gpx *.GPX);;Garmin TCX file (*.tcx *.TCX);;"
                                "Motion Based HST file (*.hst *.HST)");
    else
        filter = QStringLiteral("Heart Rate File (*.HRM *.hrm);;Text File (*.txt *.TXT)");
    // The dialog starts in the folder of the last file imported.
    QString folder = ProgramFolder();
    if (const QString last = Settings::hrmPath(); !last.isEmpty()) {
        const QFileInfo info(last);
        // For a remembered file this is its folder, for a remembered folder the folder itself:
        // "C:/data/run.hrm" opens in "C:/data". The file need not exist any more.
        folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    const QString path = GetOpenFileName(QString(), folder, filter);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    // Remembered before reading, so the next dialog opens in this folder even when the file turns
    // out to be unusable.
    Settings::setHrmPath(path);
    ImportFilePath = path;

    ImportResult result;
    try {
        // Lives only inside the try block, so the normal cursor is back before the messages below
        // appear.
        const WaitCursor busy;
        if (!readFile(type, path, result)) return;
    } catch (const Failure& failure) {
        // The log gets the failure's full text, the person its description.
        qWarning("heart-rate import: %s", qPrintable(failure.text()));
        MsgBox(ImportErrorMessage + failure.description(), vbOKOnly | vbInformation, MessageTitle);
        return;
    }
    if (!result.activities.isEmpty()) {
        // A TCX file: its activities are listed and one is chosen next.
        const QSignalBlocker block(cboActivity);
        cboActivity->clear();
        cboActivity->addItems(result.activities);
        cboActivity->setCurrentIndex(-1);
        // Tells cboActivity_Click how to read a choice. The path is kept with it, because the
        // samples are read from the file once an activity is chosen.
        activitySource_ = ActivitySource::TcxFile;
        activityFile_ = path;
        MsgBox(QStringLiteral("Please Select an Activity to Continue."), vbOKOnly | vbInformation, MessageTitle);
        return;
    }
    if (result.samples.isEmpty()) {
        if (!result.endedEarly) MsgBox(NoInformationMessage, vbOKOnly | vbInformation, MessageTitle);
        return;
    }
    applyImport(result);
}

// Fills result with the reader that fits the type, and for one type with the one that fits the
// file's ending. False means the import is over and a message has been shown where one is wanted;
// true can still come with an empty result, which the caller reports. A reader's Failure passes
// through to the caller.
bool frmHRM::readFile(const QString& type, const QString& path, ImportResult& result)
{
    if (type == QLatin1String("Polar .HRM")) {
        result = ReadPolarHrm(path);
    } else if (cboHRM->currentIndex() == 1) {
        result = ReadNikeTriax(path);
    } else if (type == QLatin1String("Timex")) {
        result = ReadTimexCsv(path);
    } else if (type == QLatin1String("Acumen")) {
        result = ReadAcumen(path);
    } else if (type == QLatin1String("Garmin")) {
        // The last three characters in capitals, so "run.gpx" and "RUN.GPX" go to the same reader.
        const QString ending = path.right(3).toUpper();
        if (ending == QLatin1String("GPX")) {
            result = ReadGpx(path);
            if (result.samples.isEmpty()) {
                MsgBox(QStringLiteral("Can't Import data from this gpx file"), vbOKOnly | vbInformation, MessageTitle);
                return false;
            }
        } else if (ending == QLatin1String("TCX")) {
            // The list names the activities of this file alone, also when it
            // holds none or cannot be read.
            {
                const QSignalBlocker block(cboActivity);
                cboActivity->clear();
            }
            activitySource_ = ActivitySource::None;
            activityFile_.clear();
            result = ListTcxActivities(path);
            if (result.activities.isEmpty()) {
                MsgBox(QStringLiteral("No Activities found."), vbOKOnly | vbInformation, MessageTitle);
                return false;
            }
        } else if (ending == QLatin1String("HST")) {
            result = ReadHst(path);
            // An HST file without samples ends the import silently.
            if (result.samples.isEmpty()) return false;
        } else {
            MsgBox(QStringLiteral("Can't import this file type yet."), vbOKOnly | vbInformation, MessageTitle);
            return false;
        }
    }
    // "Mio" and "Other" have no reader: nothing is read.
    return true;
}

// Loads the chosen activity. The list serves two sources, and activitySource_ says whether its
// rows are exercises held by the monitor link or activities of a file.
void frmHRM::cboActivity_Click()
{
    const int index = cboActivity->currentIndex();
    if (index < 0) return;
    if (activitySource_ == ActivitySource::Download) {
        try {
            // The list was filled in the link's order, so the row is the exercise number. Unlike a
            // download of a single exercise, this does not save: the person can compare exercises
            // first.
            if (ParseSonicData(qint16(index))) markChanged();
        } catch (const Failure& failure) {
            MsgBox(failure.description());
        }
        return;
    }
    // With no source there is nothing that the row could refer to.
    if (activitySource_ != ActivitySource::TcxFile) return;
    ImportResult result;
    try {
        const WaitCursor busy;
        // The file is opened again and the activity found by its text, so the file still has to be
        // where it was when it was listed.
        result = ReadTcxActivity(activityFile_, cboActivity->currentText());
    } catch (const Failure& failure) {
        qWarning("heart-rate activity load: %s", qPrintable(failure.text()));
        MsgBox(ImportErrorMessage + failure.description(), vbOKOnly | vbInformation, MessageTitle);
        return;
    }
    if (result.samples.isEmpty()) {
        MsgBox(NoInformationMessage, vbOKOnly | vbInformation, MessageTitle);
        return;
    }
    applyImport(result);
}

// An interval of many digits is shown from its start: its first digits say
// the most, and the box is narrower than the longest.
void frmHRM::showInterval(const QString& interval)
{
    txtInterval->setText(interval);
    txtInterval->setCursorPosition(0);
}

// Puts an import into the window; both the file and the activity paths end here. The samples,
// interval and imported figures have to be in place before the graph and the zone times, which are
// worked out from them.
void frmHRM::applyImport(const ImportResult& result)
{
    samples_->setSamples(result.samples);
    // The old selection belonged to the samples just replaced, so Delete must not act on it.
    lstHRM->selectionModel()->clearSelection();
    cmdDelete->setEnabled(false);
    // A file that names no interval leaves the box as it is, and the value there is used.
    if (result.interval) showInterval(*result.interval);
    // Only the target, average and maximum come from a file, and only where it has them. Average
    // and maximum are written again by CalcTimeInZones when the samples hold a beat.
    for (int row = 1; row <= 3; ++row)
        if (const std::optional<QString>& value = result.summary[row - 1]) SSHRM->setCellText(ValueCol, row, *value);
    GraphHeartRate();
    // Trapped on its own, so that a failure to read the zones still lets the imported samples be
    // marked as a change and saved.
    trap([this] { CalcTimeInZones(); });
    markChanged();
    if (result.endedEarly) MsgBox(EndedEarlyMessage, vbOKOnly | vbInformation, MessageTitle);
    // The durations leave out the time the recording stood still: say how much.
    if (result.pausedSeconds >= 1)
        MsgBox(QStringLiteral("The recording paused for %1 between its points; the durations and the time in zones "
                              "leave that time out.")
                   .arg(FormatDuration(qint32(std::min(result.pausedSeconds, 2147483647.0)))),
               vbOKOnly | vbInformation, MessageTitle);
}

namespace {

// Compared with the whole text of the chosen model, so a spelling has to match the one in
// PolarModels.
const QStringList SonicModels = {QStringLiteral("Polar RS200"), QStringLiteral("Polar S410"),
                                 QStringLiteral("Polar S510"),  QStringLiteral("Polar S520"),
                                 QStringLiteral("Polar F6"),    QStringLiteral("Polar F11"),
                                 QStringLiteral("Polar CS200")};
// The infrared models, with the list's combined entries and the F55.
const QStringList InfraredModels = {
    QStringLiteral("Polar S610i"),       QStringLiteral("Polar S625X"),
    QStringLiteral("Polar S710i"),       QStringLiteral("Polar S720i"),
    QStringLiteral("Polar S725"),        QStringLiteral("Polar S725X"),
    QStringLiteral("Polar S810i"),       QStringLiteral("Polar S610, S610i"),
    QStringLiteral("Polar S710, S710i, S720i"), QStringLiteral("Polar S810, S810i"),
    QStringLiteral("Polar F55")};

// Shows a plain notice with OK, for the download steps that end with a message.
void Inform(const QString& text, const QString& title = QStringLiteral("Message"))
{
    MsgBox(text, vbOKOnly | vbInformation, title);
}

} // namespace

// Chooses the way of downloading by the model's name and handles the failures of both ways in one
// place. The two lists share no names, so the order of the tests does not matter.
void frmHRM::cmdImportPolar_Click()
{
    const QString model = cboModel->currentText().trimmed();
    const bool sonic = SonicModels.contains(model);
    const bool infrared = InfraredModels.contains(model);
    // A model in neither list has no download, and the click ends without a message.
    if (!sonic && !infrared) return;
    try {
        if (sonic)
            sonicDownload();
        else
            infraredDownload(model == QLatin1String("Polar F55"));
    } catch (const Failure& failure) {
        qWarning("heart-rate monitor download: %s", qPrintable(failure.text()));
        MsgBox(failure.description());
    }
}

// Receives exercises by sound. A single one is put into the grid and saved at once; with several,
// the activity list is filled and cboActivity_Click takes over when one is chosen.
void frmHRM::sonicDownload()
{
    MonitorLink& link = CurrentMonitorLink();
    const auto window = quint32(winId() & 0xFFFFFFFFu);
    // Asked once before the box is made, so a link that answers at once needs no waiting box.
    qint32 answer = link.poll(window);
    if (answer == MonitorLink::NotYet) {
        // Listen on while a box with Cancel shows; the window's controls wait.
        QList<QPointer<QWidget>> disabled;
        // Only controls that are enabled now are switched off and noted, so a button such as Save
        // that was already off is not switched on afterwards. This comes before the dialog is
        // made, because the dialog becomes a child too and would be disabled with them.
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isEnabled()) {
                w->setEnabled(false);
                disabled << w;
            }
        // The dialog is a child of this window, so if the window is destroyed during the wait, the
        // dialog goes with it. The guard then turns null and the function returns without touching
        // a member.
        auto* wait = new MonitorWaitDialog(link, window, SonicWaitLimitMs, this);
        QPointer<MonitorWaitDialog> guard(wait);
        RunModal(wait);
        for (const QPointer<QWidget>& w : disabled)
            if (w) w->setEnabled(true);
        if (!guard) return;
        // The results are copied out because the dialog is deleted before they are used.
        const MonitorWaitDialog::Outcome outcome = wait->outcome();
        answer = wait->answer();
        const std::optional<Failure> failure = wait->failure();
        delete wait;
        // Thrown again here, outside the dialog's event handling, so cmdImportPolar_Click reports
        // it like a failure of the first poll.
        if (outcome == MonitorWaitDialog::Failed && failure) throw *failure;
        if (outcome == MonitorWaitDialog::TimedOut) {
            Inform(QStringLiteral("No data was received from the monitor."));
            return;
        }
        // What is left is a cancel, which needs no message.
        if (outcome != MonitorWaitDialog::Answered) return;
    }
    if (answer != MonitorLink::Received) return;

    const qint32 count = link.exerciseCount();
    {
        const QSignalBlocker block(cboActivity);
        cboActivity->clear();
    }
    // Set together with the cleared list, so rows of an earlier file are not taken for downloaded
    // exercises.
    activitySource_ = ActivitySource::Download;
    if (count > 1) {
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QStringList entries;
        for (int i = 0; i < count; ++i) {
            // Comes before the parameter calls, which read from the exercise that was last
            // analysed.
            link.analyze(i);
            entries << QString::number(link.parameter(9)) + QStringLiteral(" - ")
                           + locale.toString(double(link.parameter(11)) / 1000.0, 'g', QLocale::FloatingPointShortest);
        }
        const QSignalBlocker block(cboActivity);
        cboActivity->addItems(entries);
        // Nothing is chosen in advance, so the person's first pick, even of the first row, loads
        // an exercise.
        cboActivity->setCurrentIndex(-1);
        Inform(QStringLiteral("More than one exercise downloaded from hrm.  Please select an exercise to import."),
               QStringLiteral("Action"));
        return;
    }
    // One exercise has number 0. A count of zero comes here too, and analyze() then decides
    // whether there is anything to show.
    if (!ParseSonicData(0)) return;
    markChanged();
    // One exercise is stored at once; the window closes with it.
    if (saveEntry()) Inform(QStringLiteral("HRM Data Import Complete."));
}

// Writes the averages and zone times of one exercise held by the link into the grid. It brings no
// samples, so list and graph stay as they are. False means a message was shown and the grid was
// not changed.
bool frmHRM::ParseSonicData(qint16 exercise)
{
    MonitorLink& link = CurrentMonitorLink();
    if (!link.analyze(exercise)) {
        Inform(QStringLiteral("Error Analysing File"));
        return false;
    }
    // The link's values are read before any cell is written, so a link that throws halfway leaves
    // the grid whole.
    const qint32 average = link.parameter(36);
    const qint32 maximum = link.parameter(37);
    std::array<QString, 4> zones;
    for (int z = 0; z < 4; ++z) {
        // Tenths of a second, to the whole second; a negative time counts 0.
        const double tenths = std::max<qint32>(0, link.parameter(126 + z));
        // 754 tenths are 75.4 and become 75 seconds. Halves go to the even second: 745 tenths
        // (74.5) give 74, and 755 (75.5) give 76.
        zones[z] = FormatDuration(ToInt32(RoundHalfEven(tenths / 10.0)));
    }
    SSHRM->setCellText(ValueCol, 2, QString::number(average));
    SSHRM->setCellText(ValueCol, 3, QString::number(maximum));
    // The link gives four zone times for the grid's five rows, so the first zone is blanked and
    // the four go to rows 5 to 8.
    SSHRM->setCellText(ValueCol, FirstZoneRow, QString());
    for (int z = 0; z < 4; ++z) SSHRM->setCellText(ValueCol, FirstZoneRow + 1 + z, zones[z]);
    return true;
}

// Gives an unused file name in the program's hrm folder and makes the folder if needed. The file
// itself is not created here, so the name is free only at the time of the check.
QString frmHRM::downloadPath() const
{
    const QString folder = ProgramFolder() + QStringLiteral("/hrm");
    // mkpath() also succeeds when the folder is already there, so false means it could not be
    // made.
    if (!QDir().mkpath(folder))
        throw Failure(Failure::PathNotFound, QStringLiteral("The folder %1 could not be made.").arg(folder));
    // Dashes stand between hours, minutes and seconds because Windows does not allow a colon in a
    // file name.
    const QString stem = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = folder + QLatin1Char('/') + stem + QStringLiteral(".hrm");
    // Two downloads in the same second would share a name, so a number is added from 2 up: "…
    // (2).hrm", then "… (3).hrm", until one is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1).hrm").arg(n);
    return path;
}

// Reads the monitor over infrared and saves the exercise as a file, which the person then loads
// like any other. The steps are nested so that each runs only after the one before it worked, and
// the first that fails leaves its message in `failed`.
void frmHRM::infraredDownload(bool f55)
{
    MonitorLink& link = CurrentMonitorLink();
    const auto window = quint32(winId() & 0xFFFFFFFFu);
    if (!link.reset()) {
        Inform(QStringLiteral("Can't initialize Infrared Link"));
        return;
    }
    if (!link.start()) {
        // A link that did not start is ended as well, before the message is shown.
        link.end();
        Inform(QStringLiteral("No IR Communication Port Detected."));
        return;
    }
    // From here the link is open: it is closed on every way out.
    QString failed;
    QString path;
    try {
        IrParameterRecord parameters;
        parameters.window = window;
        MonitorInfoRecord monitor;
        ExerciseFileInfoRecord info;
        if (!link.readMonitorInfo(parameters, monitor)) {
            failed = QStringLiteral("Error Reading HRM(HRM-ReadMonitorInfo)");
        } else if (f55 ? !link.readF55Exercises(window) : !link.readExercises(window)) {
            failed = f55 ? QStringLiteral("Error Reading 55ExerciseFile") : QStringLiteral("Error in ReadExerciseData");
        } else {
            link.exerciseFileInfo(info);
            if (!link.analyze(0)) {
                failed = QStringLiteral("Error Analysing File");
            } else {
                // Worked out only once there is an analysed exercise to save, so a failed read
                // does not leave a new folder behind.
                path = downloadPath();
                if (!link.saveExerciseHrm(window, path)) failed = QStringLiteral("Error Saving HRM file.");
            }
        }
    } catch (const Failure&) {
        // Ending the link may throw too. That second failure is only logged, so the one that
        // stopped the download is what the person gets to see.
        try {
            link.end();
        } catch (const Failure& f) {
            qWarning("heart-rate monitor link: %s", qPrintable(f.text()));
        }
        // The inner handler has finished by now, so this passes on the outer failure and not the
        // one from end().
        throw;
    }
    // Closed before a message is shown, so the port is not held while the box waits for an answer.
    link.end();
    if (!failed.isEmpty()) {
        Inform(failed);
        return;
    }
    Inform(QStringLiteral("The exercise was saved as %1. Choose \"Polar .HRM\" and Load HRM File to read it.")
               .arg(QDir::toNativeSeparators(path)));
}

void ShowHeartRateWindow(const HeartRateEntry& entry)
{
    // The window opens only on an entry its data can be stored with: a
    // workout or cardio entry saved in the calendar. The windows that open
    // it hand over what they show, saved or not, and are answered here.
    std::optional<HeartRateEntryRow> row;
    try {
        // Keys of zero or less stand for an entry that was not saved; they skip the query and get
        // the same message as a row that is not found.
        if (entry.user > 0 && entry.key > 0) row = FetchHeartRateEntry(entry.user, entry.key);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The entry could not be read"));
        return;
    }
    if (!row) {
        MsgBox(NotSavedMessage, vbOKOnly | vbInformation, MessageTitle);
        return;
    }
    // The form can be destroyed while it is open, for instance after a save has unloaded it, so it
    // is held by a pointer that turns null with it.
    QPointer<frmHRM> f = new frmHRM(entry);
    f->ShowModal();
    // A form that still exists and was not unloaded by a save is unloaded here, so the window is
    // not left behind.
    if (f && !f->isUnloaded()) f->unloadForm();
}

// Hands the window's opener to a shared hook, so other windows can open this one without including
// its header. It has to run before the first of them uses the hook.
void RegisterHeartRate()
{
    SetHeartRateOpener([](const HeartRateEntry& entry) { ShowHeartRateWindow(entry); });
}

} // namespace qv
