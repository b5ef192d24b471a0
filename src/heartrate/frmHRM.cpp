#include "heartrate/frmHRM.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "heartrate/HeartRateSampleModel.h"
#include "platform/Chart2D.h"
#include "platform/Colors.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

namespace qv {

namespace {

const QString IntervalMessage = QStringLiteral("Please enter the sample rate in seconds.");
const QString EntryGoneMessage =
    QStringLiteral("This entry is no longer in the calendar, so its heart-rate data cannot be saved.");
const QString NoEntryTip = QStringLiteral("Heart-rate data is saved with a logged workout or cardio entry; "
                                          "this window was opened without one.");

// The summary grid's rows: label, and the kind of its value cell.
enum class ValueKind { Text, Number, Time };
struct SummaryRow {
    const char* label;
    ValueKind kind;
};
constexpr SummaryRow SummaryRows[SummaryRowCount] = {
    {"Target Heart Rate", ValueKind::Text},           {"Average Heart Rate", ValueKind::Number},
    {"Maximum Heart Rate", ValueKind::Number},        {"Time in Zone 1 (Light)", ValueKind::Time},
    {"Time in Zone 2 (Easy)", ValueKind::Time},       {"Time in Zone 3 (Aerobic)", ValueKind::Time},
    {"Time in Zone 4 (Anaerobic)", ValueKind::Time},  {"Time in Zone 5 (V02 Max)", ValueKind::Time},
    {"1 Minute Recovery Heart Rate", ValueKind::Number}, {"2 Minute Recovery Heart Rate", ValueKind::Number},
    {"5 Minute Recovery Heart Rate", ValueKind::Number}};

constexpr int ValueCol = 2;
constexpr int FirstZoneRow = 4;
constexpr qint64 LabelBackColor = 16770533;
constexpr qint64 WindowBackColor = 0x00FFD1AD;

} // namespace

const QStringList frmHRM::MonitorTypes = {QString(),
                                          QStringLiteral("Nike Triax Elite"),
                                          QStringLiteral("Mio"),
                                          QStringLiteral("Polar .HRM"),
                                          QStringLiteral("Polar"),
                                          QStringLiteral("Acumen"),
                                          QStringLiteral("Timex"),
                                          QStringLiteral("Garmin"),
                                          QStringLiteral("Other")};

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
    lstHRM->setUniformRowHeights(true);
    lstHRM->setItemsExpandable(false);
    lstHRM->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHRM->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstHRM->setEditTriggers(QAbstractItemView::NoEditTriggers);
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

    // Save waits for a change; Add for a number; Delete for a chosen sample.
    // The file import and the monitor download come with their own readers.
    for (QPushButton* b : {cmdSave, cmdAdd, cmdDelete, cmdImport, cmdImportPolar}) b->setEnabled(false);

    connect(cboHRM, &QComboBox::currentIndexChanged, this, [this] { trap([this] { cboHRM_Click(); }); });
    connect(cboModel, &QComboBox::currentIndexChanged, this, [this] { cboModel_Click(); });
    connect(txtBPM, &QLineEdit::textChanged, this, &frmHRM::txtBPM_Change);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { trap([this] { cmdAdd_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { trap([this] { cmdDelete_Click(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { trap([this] { cmdClear_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { trap([this] { Command1_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this, &frmHRM::cmdSave_Click);
    connect(SSHRM, &SpreadGrid::changed, this, &frmHRM::markChanged);
    connect(lstHRM->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { cmdDelete->setEnabled(lstHRM->selectionModel()->hasSelection()); });
}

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
    TranslateForm(this);
    if (entry_.user > 0 && entry_.key > 0) {
        try {
            entryRow_ = FetchHeartRateEntry(entry_.user, entry_.key);
        } catch (const Failure& failure) {
            ShowFailure(failure, QStringLiteral("The entry could not be read"));
        }
    }
    if (!entryRow_) cmdSave->setToolTip(NoEntryTip);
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
        const QSignalBlocker block(cboHRM);
        cboHRM->clear();
        cboHRM->addItems(MonitorTypes);
        cboHRM->setCurrentIndex(-1);
    }
    if (const QString type = Settings::hrmType(); !type.isEmpty()) SelectListItem(cboHRM, type);
    if (const QString model = Settings::hrmModel(); !model.isEmpty()) SelectListItem(cboModel, model);
}

void frmHRM::cboHRM_Click()
{
    const QString type = cboHRM->currentText();
    Settings::setHrmType(type);
    const bool polar = type == QLatin1String("Polar");
    for (QWidget* w : {static_cast<QWidget*>(lblModel), static_cast<QWidget*>(cboModel),
                       static_cast<QWidget*>(cmdImportPolar)})
        w->setVisible(polar);
    cmdImport->setVisible(!polar);
    if (polar) {
        // The models are listed once, however often the type is chosen.
        const QSignalBlocker block(cboModel);
        cboModel->clear();
        cboModel->addItems(PolarModels);
        cboModel->setCurrentIndex(-1);
        cmdImportPolar->setEnabled(false);
    }
}

void frmHRM::cboModel_Click()
{
    const int index = cboModel->currentIndex();
    if (index < 0) return;
    Settings::setHrmModel(cboModel->currentText());
    cmdImportPolar->setEnabled(index > 0);
}

void frmHRM::txtBPM_Change()
{
    const std::optional<double> beat = SampleNumber(txtBPM->text());
    cmdAdd->setEnabled(beat && *beat > 0);
}

std::optional<double> frmHRM::interval() const
{
    const std::optional<double> seconds = SampleNumber(txtInterval->text());
    if (!seconds || *seconds < 0) return std::nullopt;
    return seconds;
}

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
    cmdSave->setEnabled(hasEntry());
}

void frmHRM::cmdAdd_Click()
{
    const std::optional<double> beat = SampleNumber(txtBPM->text());
    if (!beat || *beat <= 0) return;
    if (!checkInterval()) return;
    samples_->append({txtBPM->text().trimmed(), QString()});
    cmdAdd->setEnabled(false);
    txtBPM->setText(QStringLiteral("0"));
    txtBPM->setFocus();
    GraphHeartRate();
    CalcTimeInZones();
    markChanged();
}

void frmHRM::cmdDelete_Click()
{
    const QModelIndexList chosen = lstHRM->selectionModel()->selectedRows();
    if (chosen.isEmpty()) return;
    const int row = chosen.first().row();
    if (row >= samples().size() || samples()[row].rate.isEmpty()) return;
    if (!checkInterval()) return;
    samples_->remove(row);
    lstHRM->selectionModel()->clearSelection();
    txtBPM->setText(QStringLiteral("0"));
    cmdDelete->setEnabled(false);
    cmdAdd->setEnabled(false);
    GraphHeartRate();
}

void frmHRM::cmdClear_Click()
{
    samples_->clear();
    txtBPM->setText(QStringLiteral("0"));
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    emptyGraph();
    txtInterval->setText(QStringLiteral("5"));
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

void frmHRM::CalcTimeInZones()
{
    for (int row = FirstZoneRow; row < FirstZoneRow + 5; ++row)
        SSHRM->setCellText(ValueCol, row, FormatZoneTime(0, 0));
    ZoneBounds zones;
    if (entry_.user > 0)
        if (const std::optional<UserHeartRate> h = FetchUserHeartRate(entry_.user)) zones = h->zones;
    const ZoneSummary s = SumZones(samples(), zones, garmin(), interval().value_or(0));
    if (!s.anyBeat) return;
    SSHRM->setCellText(ValueCol, 2, PlainNumber(s.average));
    SSHRM->setCellText(ValueCol, 3, PlainNumber(s.maximum));
    for (int z = 0; z < 5; ++z) SSHRM->setCellText(ValueCol, FirstZoneRow + z, s.zoneTimes[z]);
}

void frmHRM::LoadHRMDetails()
{
    for (int row = 1; row <= SummaryRowCount; ++row) SSHRM->setCellText(ValueCol, row, QStringLiteral("0"));
    if (!entryRow_) return;
    if (const std::optional<HeartRateSummary> s = FetchHeartRateSummary(entry_.user, entry_.key)) {
        for (int row = 1; row <= SummaryRowCount; ++row) SSHRM->setCellText(ValueCol, row, (*s)[row - 1]);
        // No target stored: the user's training range stands in.
        if (LenientNumberOrZero(s->front()) == 0)
            if (const std::optional<UserHeartRate> h = FetchUserHeartRate(entry_.user))
                SSHRM->setCellText(ValueCol, 1,
                                   PlainNumber(h->trainingLower) + QStringLiteral(" - ") + PlainNumber(h->trainingUpper)
                                       + QStringLiteral(" bpm"));
    }
    if (const std::optional<StoredSamples> stored = FetchStoredSamples(entry_.user, entry_.key)) {
        txtInterval->setText(stored->interval);
        samples_->setSamples(SplitSamples(stored->hrm));
    }
}

void frmHRM::emptyGraph()
{
    GraphHRM->clearPointLabels();
    GraphHRM->setSeriesCount(0);
    GraphHRM->setSeriesCount(2);
    GraphHRM->setTitle(QString());
}

void frmHRM::GraphHeartRate()
{
    Chart2D* c = GraphHRM;
    c->setRedraw(false);
    emptyGraph();
    const int n = int(samples().size());
    if (n >= 1) {
        c->setAxisMin(Chart2D::AxisX, 0);
        c->setAxisMax(Chart2D::AxisX, n);
        c->setAxisMin(Chart2D::AxisY, 0);
        c->setPointCount(1, n);
        for (const QString& label : ElapsedTimeLabels(n, interval())) c->appendPointLabel(label);
        for (int i = 1; i <= n; ++i) c->setValue(1, i, LenientNumberOrZero(samples()[i - 1].rate));
        c->setTitle(QStringLiteral("Heart Rate Graph for ") + (entryRow_ ? entryRow_->name : QString()));
    }
    c->setRedraw(true);
}

void frmHRM::cmdSave_Click()
{
    if (!hasEntry()) return;
    if (!checkInterval()) return;
    HeartRateData data;
    data.interval = txtInterval->text();
    data.hrm = JoinSamples(samples());
    for (int row = 1; row <= SummaryRowCount; ++row) data.summary[row - 1] = SSHRM->cellText(ValueCol, row);
    try {
        if (!SaveHeartRate(entry_.user, entry_.key, data)) {
            MsgBox(EntryGoneMessage, vbOKOnly | vbExclamation);
            entryRow_.reset();
            cmdSave->setEnabled(false);
            cmdSave->setToolTip(NoEntryTip);
            return;
        }
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The heart-rate data could not be saved"));
        return;
    }
    unloadForm();
}

void ShowHeartRateWindow(const HeartRateEntry& entry)
{
    QPointer<frmHRM> f = new frmHRM(entry);
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

void RegisterHeartRate()
{
    SetHeartRateOpener([](const HeartRateEntry& entry) { ShowHeartRateWindow(entry); });
}

} // namespace qv
