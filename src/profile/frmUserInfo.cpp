/*
 * Shows and stores one user's settings on four tabs: personal data, health assessment, burn rates
 * and heart rate. The constructor builds the controls and connects their change rules; Load then
 * fills the lists and, for an existing user, the stored values. Programmatic changes run the same
 * rules as typing, so the order of filling matters and Load settles the Save button last.
 * cmdSave_Click checks the boxes, gathers the tabs into one UserSettings, stores it in one call
 * and copies the returned row into the program-wide values. The Save button's enabled state
 * doubles as the "unsaved changes" flag that QueryUnload reads.
 */
#include "profile/frmUserInfo.h"

#include "core/Database.h"
#include "core/FormKit.h"
#include "core/Ini.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/NumberValidator.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"
#include "profile/AssessmentReport.h"
#include "profile/UserInfoRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qv {

namespace {

// The most characters the contact address holds.
constexpr int AddressLength = 200;
// The most characters an assessment line's `Comments` column holds (a text column).
constexpr int CommentsLength = 50;
const QString MessageTitle = QStringLiteral("Message");
const QString ActionTitle = QStringLiteral("Action");
const QString Imperial = QStringLiteral("US/Imperial (inches / pounds)");
const QString Metric = QStringLiteral("Metric (cm / kg)");

QString BurnNote(bool metric)
{
    return metric ? QStringLiteral("Quorvane calculates calories burned using intensity, weight and the calories per hour "
                                   "per kilogram (cals//hr/kg) factor.  Adjust the burn rates to suit your fitness level.")
                  : QStringLiteral("Quorvane calculates calories burned using intensity, weight and the calories per hour "
                                   "per pound (cals//hr/lb) factor.  Adjust the burn rates to suit your fitness level.");
}

QString BurnRateCaption(bool metric)
{
    return metric ? QStringLiteral("cals/hr/kg burn rate") : QStringLiteral("cals/hr/lb burn rate");
}
// Stands in at two places: in FillLists when no workout type is in use yet, and on saving when the
// list has nothing selected.
const QString DefaultCategory = QStringLiteral("Strength Training");

// The position in this list is the row used in TargetPercent, and cboCondition and cboActivity
// copy each other's index, so a new or moved level needs the matching change in that table. "Good"
// is index 2 and so takes the range 60 to 70.
const QStringList ActivityLevels = {QStringLiteral("Poor"), QStringLiteral("Fair"), QStringLiteral("Good"),
                                    QStringLiteral("Very Good"), QStringLiteral("Excellent")};
// The first entry is also the fallback that loadProfile selects when no listed region matches the
// stored one.
const QStringList Regions = {QStringLiteral("North America"), QStringLiteral("Latin America"),
                             QStringLiteral("Europe"),        QStringLiteral("Asia"),
                             QStringLiteral("Africa"),        QStringLiteral("Oceania"),
                             QStringLiteral("Middle East")};

// The target heart-rate range by activity level: percentages of the reserve.
constexpr int TargetPercent[5][2] = {{50, 60}, {50, 65}, {60, 70}, {70, 80}, {70, 90}};
// The zone bounds as shares of the reserve, box by box (box 9 is the maximum).
constexpr double ZoneShares[10] = {0.40, 0.52, 0.52, 0.64, 0.64, 0.76, 0.76, 0.88, 0.88, 1.0};
// The text form of ZoneShares, shown in the tooltips of the zone boxes. Both arrays are indexed by
// box, so a changed share has to be changed in both, or the tooltip explains a different sum from
// the one calculated.
const char* const ZoneFactors[10] = {" 0.40", "0.52", "0.52", "0.64", "0.64", "0.76", "0.76", "0.88", "0.88", "1.0"};

// Turns a default rate per pound into one per kilogram, as a kilogram is about 2.2 pounds: 1.2 per
// pound becomes 2.64 per kilogram.
constexpr double MetricFactor = 2.2;
constexpr int HeadingGrey = 224;

// A number as the boxes show it: plain decimal form, at most 15 significant digits.
QString NumText(double value) { return BoxNumber(value); }
// The cast to a 64-bit integer has no defined result for NaN or infinity, so the value passed must
// be finite. The callers pass heart rates worked out from bounded boxes.
QString WholeText(double value) { return QString::number(qint64(RoundHalfEven(value))); }

// A number as a person typed it, read whole ("80,5" or "80.5"), or nothing.
std::optional<double> Strict(const QString& text) { return TypedNumber(text); }

// A rounded percentage that fits a 16-bit whole number, or nothing.
std::optional<int> Percent(double value)
{
    // NaN and infinity are turned away before the conversion; they can arise when a caller divides
    // by a very small or zero difference.
    if (!std::isfinite(value)) return std::nullopt;
    // A number outside the 16-bit range comes back as nothing instead of a Failure. The callers
    // run inside Qt signal handlers, which an exception must not leave, and they simply keep the
    // caption they had.
    try {
        return ToInt16(value);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// A stored field as stored: empty for Null, numbers in plain form (a box
// shows a number through BoxNumberText).
QString FieldText(const QVariant& v)
{
    if (v.isNull()) return QString();
    // Floating-point values go through PlainNumber because QVariant's own text can use an
    // exponent, such as 1e+20, which is no use in a box.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return PlainNumber(v.toDouble());
    default: return v.toString();
    }
}

// Fills a list with entries without running its change rule; nothing selected.
void FillList(QComboBox* list, const QStringList& entries)
{
    // The blocker lasts to the end of this function. A caller's later setCurrentIndex is outside
    // it and does run the list's change rule.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
    // Adding entries to an empty list makes Qt select the first one. Going back to -1 means that a
    // caller's setCurrentIndex(0) is a real change and emits its signal.
    list->setCurrentIndex(-1);
}

// Text between the first `from` and the first `to` after it, trimmed.
std::optional<QString> Between(const QString& text, QChar from, QChar to)
{
    // Used to take one half out of a zone caption: for "(40-52%)" with '-' and '%' the positions
    // are 3 and 6, which gives "52". Nothing is returned when either character is missing or they
    // stand in the wrong order.
    const qsizetype a = text.indexOf(from);
    const qsizetype b = text.indexOf(to);
    if (a < 0 || b < 0 || b <= a) return std::nullopt;
    return text.mid(a + 1, b - a - 1).trimmed();
}

// Restores the mouse pointer that the caller set to busy.
void RestoreBusyPointer()
{
    // Override pointers form a stack in Qt and restoring pops one, so the top is popped only if it
    // is the busy pointer. Another pointer set by someone else stays, and with none set nothing
    // happens.
    if (const QCursor* c = QApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor)
        QApplication::restoreOverrideCursor();
}

} // namespace

// Rates per pound for effort levels 1 to 10, lowest first. setBurnDefaults multiplies them for the
// metric system, so this table must stay in pounds.
const std::array<double, 10>& frmUserInfo::DefaultBurnRates()
{
    static const std::array<double, 10> rates = {1.2, 1.7, 2.2, 2.7, 3.2, 3.7, 4.2, 4.7, 5.2, 5.7};
    return rates;
}

// Same order as the rates: entry 0 describes effort level 1. They fill the boxes when the window
// is built and again on Load Defaults, so a stored user without a description still sees one.
const std::array<const char*, 10>& frmUserInfo::DefaultBurnDescriptions()
{
    static const std::array<const char*, 10> texts = {
        "No effort required",      "Minimal effort required",         "Small effort required",
        "Some effort required",    "Focused effort required",         "Focused effort with some strain",
        "Becoming difficult to sustain", "Lungs reaching capacity",   "Deep hard breathing",
        "Severe effort required"};
    return texts;
}

const std::array<const char*, 10>& frmUserInfo::DefaultZones()
{
    // Lower and upper bound alternate, two entries to a zone: zone k (from 0) uses entries 2k and
    // 2k+1, so zone 2 is 141 to 160. This is the same numbering as txtZ1 and ZoneShares.
    static const std::array<const char*, 10> zones = {"115", "140", "141", "160", "161",
                                                      "170", "171", "180", "181", "190"};
    return zones;
}

// --- design ---------------------------------------------------------------------------------

frmUserInfo::frmUserInfo()
{
    setWindowTitle(QStringLiteral(" User Settings"));
    SetFixedDialog(this, 10800, 8160);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    cmdSave = MakeButton(QStringLiteral("Save"), this, 9240, 90, 1335);

    NutritionTab = new QTabWidget(this);
    PlaceTwips(NutritionTab, 90, 540, 10530, 7080);
    const char* tabs[] = {"User Information", "Health Assessment", "Caloric Burn Rates", "Heart Rate and Training Zones"};
    QWidget* pages[4];
    // The pages are created without a parent; addTab hands them to the tab widget, which then
    // deletes them.
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        NutritionTab->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    // The change rules cross tabs: the year of birth writes txtMHR, the measurement system rewords
    // the burn captions and the activity level sets cboActivity. All four pages must therefore
    // exist before any box is filled, which is why the lists stay empty until Load.
    buildUserTab(pages[0]);
    buildAssessmentTab(pages[1]);
    buildBurnTab(pages[2]);
    buildHeartRateTab(pages[3]);
    NutritionTab->setCurrentIndex(0);

    connect(cmdSave, &QPushButton::clicked, this, &frmUserInfo::cmdSave_Click);
    // The window opens with the focus in the first box a person fills, and
    // Enter in a box saves.
    setDefaultButton(cmdSave);
    txtName->setFocus();
}

void frmUserInfo::buildUserTab(QWidget* page)
{
    // Labels start at lx and boxes at cx, and y is moved on by one step after each row. A row
    // inserted in the sequence pushes everything under it down, including the check boxes.
    const int lx = 240, lw = 2600, cx = 2900, cw = 2800;
    int y = 240;
    const int step = 420;

    MakeLabel(QStringLiteral("Name"), page, lx, y + 30, lw, 255, true);
    txtName = MakeEdit(page, cx, y, cw);
    y += step;
    MakeLabel(QStringLiteral("Gender"), page, lx, y + 30, lw);
    cboGender = MakeList(page, cx, y, cw);
    y += step;
    MakeLabel(QStringLiteral("Measurement System"), page, lx, y + 30, lw);
    cboMeasurement = MakeList(page, cx, y, cw + 150);
    y += step;
    MakeLabel(QStringLiteral("Energy Unit"), page, lx, y + 30, lw);
    cboEnergy = MakeList(page, cx, y, cw);
    y += step;
    MakeLabel(QStringLiteral("Weight"), page, lx, y + 30, lw);
    txtWeight = MakeEdit(page, cx, y, 900);
    lblWeightUnit = MakeLabel(QStringLiteral("lbs"), page, cx + 960, y + 30, 600);
    y += step;
    MakeLabel(QStringLiteral("Height"), page, lx, y + 30, lw);
    txtHeight = MakeEdit(page, cx, y, 600);
    lblHeightUnit = MakeLabel(QStringLiteral("feet"), page, cx + 660, y + 30, 480);
    txtinches = MakeEdit(page, cx + 1200, y, 600);
    lblInches = MakeLabel(QStringLiteral("inches"), page, cx + 1860, y + 30, 700);
    y += step;
    MakeLabel(QStringLiteral("Year of Birth"), page, lx, y + 30, lw);
    txtAge = MakeEdit(page, cx, y, 900);
    txtAge->setValidator(new NumberValidator(0, false, 4, txtAge));
    y += step;
    MakeLabel(QStringLiteral("Activity Level"), page, lx, y + 30, lw);
    cboCondition = MakeList(page, cx, y, cw);
    y += step;
    MakeLabel(QStringLiteral("Region"), page, lx, y + 30, lw);
    cboRegion = MakeList(page, cx, y, cw);
    y += step;
    MakeLabel(QStringLiteral("Language"), page, lx, y + 30, lw);
    cboLanguage = MakeList(page, cx, y, cw);
    y += step;
    MakeLabel(QStringLiteral("Select Your Main Workout Type"), page, lx, y + 30, lw);
    cboCategory = MakeList(page, cx, y, cw);
    y += step + 120;
    const char* prefs[] = {"Show Nutrition", "Show Workouts", "Show Cardio", "Show Wellness"};
    // Laid out two by two: i % 2 picks the column and i / 2 the row, so "Show Wellness" (3) lands
    // at the right of the second row. cmdSave_Click and loadProfile rely on this order of the four
    // boxes.
    for (int i = 0; i < 4; ++i) {
        chkPref[i] = new QCheckBox(QString::fromLatin1(prefs[i]), page);
        PlaceTwips(chkPref[i], lx + (i % 2) * 2700, y + (i / 2) * 330, 2500, 285);
        // Ticked before the signal is connected, so building the window does not count as a
        // change.
        chkPref[i]->setChecked(true);
        SetControlKind(chkPref[i], ControlKind::CheckBox);
        connect(chkPref[i], &QCheckBox::toggled, this, [this] { enableSave(); });
    }

    // Contact block.
    const int rx = 5970, rcx = 7680, rw = 2640;
    int ry = 240;
    MakeLabel(QStringLiteral("Contact Information"), page, rx, ry, 4000, 255, true);
    ry += 360;
    MakeLabel(QStringLiteral("Address"), page, rx, ry + 30, 1400);
    txtAddress = Limited(new MultiLineBox(page), AddressLength);
    PlaceTwips(txtAddress, rcx, ry, rw, 1000);
    SetControlKind(txtAddress, ControlKind::TextBox);
    ry += 1080;
    // Each entry holds the address of the member pointer, not the box, because the box does not
    // exist yet. The loop creates it and stores it through that address, so a new contact field
    // needs just one more entry here, besides its loading and saving.
    const struct {
        const char* caption;
        QLineEdit** box;
        int length;
    } contacts[] = {{"Phone", &txtPhone, 14},   {"Mobile", &txtMobile, 14}, {"Fax", &txtFax, 14},
                    {"Email", &txtEmail, 50},   {"Doctor", &txtDoctor, 50}, {"Emergency Contact", &txtEmergency, 50}};
    for (const auto& c : contacts) {
        MakeLabel(QString::fromLatin1(c.caption), page, rx, ry + 30, rcx - rx);
        *c.box = MakeEdit(page, rcx, ry, rw);
        CapLength(*c.box, c.length);
        connect(*c.box, &QLineEdit::textChanged, this, [this] { enableSave(); });
        ry += step;
    }

    // These signals fire for setText and setCurrentIndex as well as for a person's input. Loading
    // therefore runs the rules too, and Load has to set the Save button once more when it is done.
    CapLength(txtName, MaxNameLength);
    connect(txtName, &QLineEdit::textChanged, this, [this] { enableSave(); });
    connect(txtWeight, &QLineEdit::textChanged, this, [this] { enableSave(); });
    connect(txtHeight, &QLineEdit::textChanged, this, [this] { enableSave(); });
    connect(txtinches, &QLineEdit::textChanged, this, [this] { enableSave(); });
    connect(txtAge, &QLineEdit::textChanged, this, &frmUserInfo::txtAge_Change);
    connect(txtAddress, &QPlainTextEdit::textChanged, this, &frmUserInfo::txtAddress_Change);
    connect(cboGender, &QComboBox::currentIndexChanged, this, [this] { enableSave(); });
    connect(cboCondition, &QComboBox::currentIndexChanged, this, &frmUserInfo::cboCondition_Click);
    connect(cboRegion, &QComboBox::currentIndexChanged, this, [this] { enableSave(); });
    connect(cboLanguage, &QComboBox::currentIndexChanged, this, &frmUserInfo::cboLanguage_Click);
    connect(cboMeasurement, &QComboBox::currentIndexChanged, this, &frmUserInfo::cboMeasurement_Click);
    connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmUserInfo::cboCategory_Click);
}

void frmUserInfo::buildAssessmentTab(QWidget* page)
{
    auto* note = MakeLabel(QStringLiteral("The Health Assesment is an important first step in reviewing whether you are "
                                          "ready to participate in a fitness program.  Answer the questions and then "
                                          "review with your doctor to confirm your current condition."),
                           page, 240, 120, 8600, 600);
    note->setWordWrap(true);
    cmdPrint = MakeButton(QStringLiteral("Print"), page, 9000, 180, 1200);
    // Print stays off until the grid first reports a change.
    cmdPrint->setEnabled(false);
    SSAssessment = new SpreadGrid(page);
    PlaceTwips(SSAssessment, 120, 840, 10200, 5760);
    SetControlKind(SSAssessment, ControlKind::Spread);

    connect(SSAssessment, &SpreadGrid::changed, this, [this](int, int) {
        enableSave();
        cmdPrint->setEnabled(true);
    });
    connect(SSAssessment, &SpreadGrid::selectionChanged, this, [this] { enableSave(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmUserInfo::cmdPrint_Click);
}

void frmUserInfo::buildBurnTab(QWidget* page)
{
    // Starts with the pound wording, as the measurement list starts on the imperial entry;
    // nameBurnUnit rewords both texts when the system changes.
    burnNote_ = MakeLabel(BurnNote(false), page, 240, 120, 9600, 480);
    burnNote_->setWordWrap(true);
    MakeLabel(QStringLiteral("Effort Level"), page, 240, 720, 1300);
    burnRateCaption_ = MakeLabel(BurnRateCaption(false), page, 1680, 720, 1800);
    MakeLabel(QStringLiteral("Description"), page, 3600, 720, 3000);
    for (int i = 0; i < 10; ++i) {
        const int y = 1020 + i * 420;
        MakeLabel(QString::number(i + 1), page, 600, y + 30, 600);
        txtInt[i] = MakeEdit(page, 1680, y, 1200, ControlKind::Other);
        txtIntensity[i] = MakeEdit(page, 3600, y, 4200);
        txtIntensity[i]->setText(QString::fromLatin1(DefaultBurnDescriptions()[i]));
        // textChanged also fires when the program sets the text, while textEdited fires just for a
        // person's editing. This difference lets setBurnDefaults fill the boxes without marking
        // the rates as typed.
        connect(txtInt[i], &QLineEdit::textChanged, this, [this, i] { txtInt_Change(i); });
        // A rate typed by the person is no longer the filled-in default.
        connect(txtInt[i], &QLineEdit::textEdited, this, [this, i] { rateTyped_[size_t(i)] = true; });
        connect(txtIntensity[i], &QLineEdit::textChanged, this, [this] { enableSave(); });
    }
    cmdRestore = MakeButton(QStringLiteral("Load Defaults"), page, 3600, 5280, 1800);
    connect(cmdRestore, &QPushButton::clicked, this, &frmUserInfo::cmdRestore_Click);
}

void frmUserInfo::buildHeartRateTab(QWidget* page)
{
    MakeLabel(QStringLiteral("Current Condition"), page, 240, 120, 3000, 255, true);
    MakeLabel(QStringLiteral("Activity Level"), page, 240, 450, 2200);
    cboActivity = MakeList(page, 2640, 420, 2400);

    MakeLabel(QStringLiteral("Heart Rate Info"), page, 240, 900, 3000, 255, true);
    MakeLabel(QStringLiteral("Resting Heart Rate (RHR)"), page, 240, 1230, 2300);
    txtRHR = MakeEdit(page, 2640, 1200, 900, ControlKind::Other);
    MakeLabel(QStringLiteral("(beats per minute)"), page, 3660, 1230, 1800);
    MakeLabel(QStringLiteral("Maximum Heart Rate (MHR)"), page, 240, 1650, 2300);
    txtMHR = MakeEdit(page, 2640, 1620, 900, ControlKind::Other);
    cmdCalculate = MakeButton(QStringLiteral("calculate"), page, 3660, 1590, 1200);
    Command1 = MakeButton(QStringLiteral("calculate Training Zones"), page, 2640, 2040, 2220);

    MakeLabel(QStringLiteral("Training Zones"), page, 240, 2580, 2400, 255, true);
    MakeLabel(QStringLiteral("Lower HR"), page, 2640, 2580, 900);
    MakeLabel(QStringLiteral("Upper HR"), page, 3660, 2580, 900);
    MakeLabel(QStringLiteral("% of MHR"), page, 4680, 2580, 1200);
    const char* zones[] = {"Zone 1 (Light)", "Zone 2 (Easy)", "Zone 3 (Aerobic)", "Zone 4 (Anaerobic)",
                           "Zone 5 (VO2 Max)"};
    // ChangeZones reads these captions back and replaces one half of them, so the shape
    // "(lower-upper%)" has to stay: it looks for the bracket, the hyphen and the percent sign.
    const char* captions[] = {"(40-52%)", "(52-64%)", "(64-76%)", "(76-88%)", "(88-100%)"};
    for (int k = 0; k < 5; ++k) {
        const int y = 2880 + k * 390;
        MakeLabel(QString::fromLatin1(zones[k]), page, 240, y + 30, 2300);
        for (int b = 0; b < 2; ++b) {
            // Numbers the boxes 0 to 9, zone by zone with the lower bound first: zone 4 (k = 3)
            // has boxes 6 and 7. Dividing by 2 leads back to the zone and the remainder tells
            // lower from upper.
            const int i = 2 * k + b;
            txtZ1[i] = MakeEdit(page, 2640 + b * 1020, y, 900, ControlKind::Other);
            txtZ1[i]->setToolTip(QStringLiteral("(Maximum Heart Rate - Resting Heart Rate) x ")
                                 + QLatin1String(ZoneFactors[i]) + QStringLiteral(" +  Resting Heart Rate"));
            // The filter sends the box's focus events to eventFilter, which brings the zone's
            // percentage up to date.
            txtZ1[i]->installEventFilter(this);
            connect(txtZ1[i], &QLineEdit::textChanged, this, [this, i] {
                ChangeZones(i);
                enableSave();
            });
        }
        lblZone[k] = MakeLabel(QString::fromLatin1(captions[k]), page, 4680, y + 30, 1200);
    }

    MakeLabel(QStringLiteral("Target Heart Rate Range"), page, 240, 4920, 3000, 255, true);
    // Each label ends where its box begins.
    lblTrainingHR[0] = MakeLabel(QStringLiteral("Lower"), page, 240, 5250, 1260);
    lblTrainingHR[1] = MakeLabel(QStringLiteral("Upper"), page, 2640, 5250, 1260);
    for (int j = 0; j < 2; ++j) {
        txtTrainingHR[j] = MakeEdit(page, 1500 + j * 2400, 5220, 900, ControlKind::Other);
        txtTrainingHR[j]->setReadOnly(true);   // filled by the calculator and the load only
        txtTrainingHR[j]->installEventFilter(this);
        connect(txtTrainingHR[j], &QLineEdit::textChanged, this, [this, j] { txtTrainingHR_Change(j); });
    }

    MakeLabel(QStringLiteral("Heart Rate Monitor Type"), page, 240, 5760, 2300);
    cboHRM = MakeList(page, 2640, 5730, 2400);
    cboHRM->setToolTip(QStringLiteral("Select the Manufacturer of your heart rate monitor.  This is used for "
                                      "importing data from a PC-linkable HRM."));

    connect(txtRHR, &QLineEdit::textChanged, this, &frmUserInfo::txtRHR_Change);
    connect(txtMHR, &QLineEdit::textChanged, this, &frmUserInfo::txtMHR_Change);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmUserInfo::cmdCalculate_Click);
    connect(Command1, &QPushButton::clicked, this, &frmUserInfo::Command1_Click);
}

// The percentages depend on the resting and maximum rates, yet changing those two boxes does not
// recalculate the captions. Entering a zone or target box does it here. This refresh does not
// enable Save, and the event is passed on to the base class so that the box still takes the focus
// normally.
bool frmUserInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 10; ++i)
            if (watched == txtZ1[i]) ChangeZones(i);
        for (int j = 0; j < 2; ++j)
            if (watched == txtTrainingHR[j]) targetCaption(j);
    }
    return Form::eventFilter(watched, event);
}

// --- load --------------------------------------------------------------------------------

qint64 frmUserInfo::tabsUser() const
{
    // While a user is being created, another user may still be the current one. Returning 0 makes
    // the tabs show defaults instead of that user's rows, and keeps cmdRestore_Click from storing
    // over them.
    if (newUserMode_) return 0;
    return CurrentUser().value_or(0);
}

// Runs the fill in a fixed order: mode, lists, profile, heart rate, assessment, burn rates. A
// Failure at any step is reported and skips the remaining steps, but the window still opens with
// what was filled so far.
void frmUserInfo::Load()
{
    // Cancelled is the starting assumption; it is cleared when a new user has been saved.
    DialogCancelled = true;
    TranslateForm(this);
    // Stays raised while the boxes are filled. It is lowered after the try block, so a failed read
    // does not leave it set.
    Loading = true;
    // The mode is copied once, so a later change of the program-wide NewUser cannot switch this
    // window halfway. It must be set before FillLists, because choosing the measurement system
    // there already asks tabsUser.
    newUserMode_ = NewUser;
    try {
        // The lists come before the profile, since loadProfile selects its values from their
        // entries.
        FillLists();
        FormatGrid();
        if (newUserMode_) {
            ShowNutrition = ShowWorkouts = ShowCardio = ShowWellness = true;
        } else {
            loadProfile();
        }
        // Has to follow loadProfile: setting the year of birth there runs txtAge_Change, which
        // writes 220 minus the age into txtMHR, and the stored maximum read here must replace that
        // estimate.
        FillZones();
        LoadAssessment();
        LoadCaloricBurn();
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The user settings could not be read"), MessageTitle);
    }
    // Filling the tabs ran their change rules; what is stored is unchanged.
    cmdSave->setEnabled(newUserMode_);
    Loading = false;
    RestoreBusyPointer();
}

void frmUserInfo::FillLists()
{
    FillList(cboGender, {QStringLiteral("Male"), QStringLiteral("Female")});
    cboGender->setCurrentIndex(0);
    FillList(cboEnergy, {QStringLiteral("calories"), QStringLiteral("kilocalories")});
    cboEnergy->setCurrentIndex(0);
    FillList(cboMeasurement, {Imperial, Metric});
    // Not blocked, so this runs cboMeasurement_Click, which sets the unit labels and, with no
    // stored user, fills the default burn rates.
    cboMeasurement->setCurrentIndex(0);

    const QList<std::pair<QString, QVariant>> categories = WorkoutCategories();
    QStringList names;
    for (const auto& category : categories) names << category.first;
    FillList(cboCategory, names);
    // Item data can be attached only once the entries exist, so this follows FillList. Both lists
    // keep the same order, which lets one index serve for name and value.
    for (int i = 0; i < categories.size(); ++i) cboCategory->setItemData(i, categories[i].second);
    if (WorkoutCategory.isEmpty()) WorkoutCategory = DefaultCategory;
    SelectListItem(cboCategory, WorkoutCategory);

    FillList(cboCondition, ActivityLevels);
    FillList(cboActivity, ActivityLevels);
    FillList(cboRegion, Regions);
    cboRegion->setCurrentIndex(0);

    QStringList languages = {QStringLiteral("English")};
    // English is put in by hand and the first two column names are left out. With two columns or
    // fewer, mid gives an empty list and English is the one choice.
    languages += TranslationColumns().mid(2);
    FillList(cboLanguage, languages);
    cboLanguage->setCurrentIndex(0);
}

void frmUserInfo::loadProfile()
{
    const auto id = CurrentUser();
    // Without a current user, or without a row for the id, the boxes keep what FillLists and the
    // constructor gave them.
    if (!id) return;
    const std::optional<QSqlRecord> row = FetchUserInfo(*id);
    if (!row) return;
    const auto text = [&](const char* name) { return FieldText(row->value(QLatin1String(name))).trimmed(); };

    txtName->setText(text("Name"));
    // Also fills txtMHR through txtAge_Change; FillZones replaces that figure later if the user
    // has a heart-rate row.
    txtAge->setText(BoxNumberText(text("age")));

    const QString measurement = text("personal_measurements");
    // The height is stored as one number whose meaning depends on the unit: inches in all when the
    // unit is "lbs", centimetres otherwise. An imperial height of zero leaves both boxes empty.
    const double h = LenientNumberOrZero(text("height"));
    if (measurement != QLatin1String("lbs")) {
        txtHeight->setText(NumText(h));
    } else if (h > 0) {
        txtHeight->setText(NumText(std::floor(h / 12)));
        txtinches->setText(BoxNumber(qint64(RoundHalfEven(h)) % 12));
    }
    txtWeight->setText(BoxNumberText(text("currentweight")));
    // Whatever is not exactly "F" is shown as Male, an empty value included.
    cboGender->setCurrentIndex(text("sex") == QLatin1String("F") ? 1 : 0);
    // Switches the labels and the inches box if the choice differs from the one shown. With a
    // stored user tabsUser is not 0, so the burn rates are not touched here.
    cboMeasurement->setCurrentIndex(measurement == QLatin1String("lbs") ? 0 : 1);
    SelectListItem(cboRegion, text("Region"));
    SelectListItem(cboLanguage, text("language"));
    if (cboRegion->currentIndex() < 0) cboRegion->setCurrentIndex(0);

    const char* shows[] = {"shownutrition", "showworkouts", "showcardio", "showwellness"};
    // Any number other than zero counts as shown.
    for (int i = 0; i < 4; ++i) chkPref[i]->setChecked(LenientNumberOrZero(text(shows[i])) != 0);

    txtAddress->setPlainText(text("Address"));
    txtPhone->setText(text("Phone"));
    txtMobile->setText(text("Mobile"));
    txtFax->setText(text("Fax"));
    txtEmail->setText(text("email"));
    txtDoctor->setText(text("Doctor"));
    txtEmergency->setText(text("Emergency"));

    // The training settings store levels of their own in the same column; a
    // level this list lacks is kept as it is when the user is saved.
    storedFitnessLevel_ = text("FitnessLevel");
    SelectListItem(cboCondition, storedFitnessLevel_);
    // Selecting the level above normally sets this list through cboCondition_Click, but Qt sends
    // no signal when the index stays the same. Copying it here keeps the two lists equal in that
    // case as well.
    cboActivity->setCurrentIndex(cboCondition->currentIndex());
}

// --- change rules of the first tab ------------------------------------------------------------

void frmUserInfo::cboMeasurement_Click()
{
    // Nothing selected counts as imperial; cmdSave_Click likewise treats just index 1 as metric,
    // so labels and stored unit agree.
    const bool imperial = cboMeasurement->currentIndex() != 1;
    // This rule renames the units and does not convert the weight or height already in the boxes.
    lblWeightUnit->setText(imperial ? QStringLiteral("lbs") : QStringLiteral("kg"));
    lblHeightUnit->setText(imperial ? QStringLiteral("feet") : QStringLiteral("cm"));
    txtinches->setVisible(imperial);
    lblInches->setVisible(imperial);
    nameBurnUnit(!imperial);
    // A user being created sees the default rates of the system chosen, as
    // they will be stored; rates the person typed stay.
    if (tabsUser() == 0) setBurnDefaults(true);
    enableSave();
}

void frmUserInfo::nameBurnUnit(bool metric)
{
    // The rates count per unit of the weight the calculations multiply them by.
    burnNote_->setText(TranslateText(BurnNote(metric)));
    // TranslateForm ran once in Load on the earlier wording, so text set afterwards has to be
    // translated here.
    burnRateCaption_->setText(TranslateText(BurnRateCaption(metric)));
}

void frmUserInfo::cboCategory_Click()
{
    // The chosen type is in use at once, saved or not.
    WorkoutCategory = cboCategory->currentText();
    enableSave();
}

// The link goes one way: the level on the first tab sets the one on the heart-rate tab, while a
// choice made there serves the two calculate buttons and is not stored.
void frmUserInfo::cboCondition_Click()
{
    enableSave();
    cboActivity->setCurrentIndex(cboCondition->currentIndex());
}

// The language applies at once to the program and its settings, whether or not the user is saved;
// the user's own row gets it with Save.
void frmUserInfo::cboLanguage_Click()
{
    enableSave();
    LanguageName = cboLanguage->currentText();
    Settings::setLanguage(LanguageName);
    LanguageColumn = FindLanguageColumn(LanguageName);
    // The index is written to the settings only when a column was found, whereas LanguageColumn
    // takes the result in either case.
    if (LanguageColumn > 0) Settings::setLanguageIndex(LanguageColumn);
}

void frmUserInfo::txtAge_Change()
{
    enableSave();
    // The box holds a year of birth, so the age is the difference of years, whatever the month.
    // Born in 1980 and seen in 2020 gives 40 and a maximum of 180. While the year is still half
    // typed the age is huge and 220 minus it negative; txtMHR_Change then turns that into 0.
    const double age = Clock::today().year() - TypedNumberOrZero(txtAge);
    txtMHR->setText(NumText(220 - age));
}

void frmUserInfo::txtAddress_Change()
{
    enableSave();
    const QString text = txtAddress->toPlainText();
    if (text.size() <= AddressLength) return;
    // Setting the text fires textChanged and enters this method a second time; the shortened text
    // then passes the length test, which ends it.
    txtAddress->setPlainText(CutText(text, AddressLength));
    // Setting the whole text puts the cursor at the start, so it is moved to the end, where a
    // person who ran into the limit was most likely typing.
    txtAddress->moveCursor(QTextCursor::End);
}

// --- save and close ----------------------------------------------------------------------------

void frmUserInfo::cmdSave_Click()
{
    // Checks first, then gathers, stores and updates the program-wide values. Each failed check
    // returns before anything is stored, and a Failure on the way is reported with the window and
    // its unsaved edits left in place.
    try {
        // Checks, in order; the first that fails says why.
        const QString name = txtName->text().trimmed();
        // Holds the first failed check's message; null means that they all passed. The tests are
        // chained, so a person sees one message at a time.
        const char* problem = nullptr;
        if (cboGender->currentIndex() < 0)
            problem = "Please select male or female to continue";
        else if (name.isEmpty())
            problem = "Please enter your name to continue.";
        else if (TypedNumberOrZero(txtAge) < 1)
            problem = "Please enter your age to continue.";
        else if (TypedNumberOrZero(txtWeight) < 5)
            problem = "Please enter your weight to continue.";
        else if (std::none_of(chkPref.begin(), chkPref.end(), [](QCheckBox* c) { return c->isChecked(); }))
            problem = "You must select at least item to show in your Preferences";
        if (problem) {
            MsgBox(QString::fromLatin1(problem), vbInformation, MessageTitle);
            return;
        }
        // The checks above look at a few required boxes; this one also goes through the burn
        // rates, heart rates and zones before any of them is read into the settings.
        if (!checkedNumbers()) return;

        const qint64 existing = CurrentUser().value_or(0);
        // A user is created not only in new-user mode but also when there is no current name or no
        // id of at least 1, as there is then no row to update.
        const bool creating = newUserMode_ || CurrentUserName.isEmpty() || existing < 1;

        // A name belongs to one user, whatever its letter case.
        if (UserNameTaken(name, creating ? std::nullopt : std::optional<qint64>(existing))) {
            MsgBox(QStringLiteral("This user already exists."), vbInformation, MessageTitle);
            return;
        }

        const bool metric = cboMeasurement->currentIndex() == 1;
        UserSettings settings;
        UserProfile& p = settings.profile;
        p.name = name;
        p.yearOfBirth = TypedNumberOrZero(txtAge);
        p.sex = cboGender->currentText() == QLatin1String("Female") ? QStringLiteral("F") : QStringLiteral("M");
        p.unit = metric ? QStringLiteral("kg") : QStringLiteral("lbs");
        // The reverse of loadProfile: 5 feet and 10 inches are stored as 5 x 12 + 10 = 70. In
        // metric the hidden inches box is ignored, whatever it still holds.
        p.height = metric ? TypedNumberOrZero(txtHeight)
                          : TypedNumberOrZero(txtHeight) * 12 + TypedNumberOrZero(txtinches);
        // A level the list lacks (the training settings store their own) stays.
        p.fitnessLevel = cboCondition->currentIndex() < 0 ? storedFitnessLevel_ : cboCondition->currentText();
        p.currentWeight = TypedNumberOrZero(txtWeight);
        p.region = cboRegion->currentText();
        p.language = cboLanguage->currentText();
        p.category = cboCategory->currentText().isEmpty() ? DefaultCategory : cboCategory->currentText();
        p.showNutrition = chkPref[0]->isChecked();
        p.showWorkouts = chkPref[1]->isChecked();
        p.showCardio = chkPref[2]->isChecked();
        p.showWellness = chkPref[3]->isChecked();
        p.address = txtAddress->toPlainText().trimmed();
        p.phone = txtPhone->text().trimmed();
        p.mobile = txtMobile->text().trimmed();
        p.fax = txtFax->text().trimmed();
        p.email = txtEmail->text().trimmed();
        p.doctor = txtDoctor->text().trimmed();
        p.emergency = txtEmergency->text().trimmed();
        // The other three tabs are read from their controls as well, including tabs the person
        // never opened; Load has filled them for that reason too.
        settings.assessment = assessmentLines();
        settings.burnRates = burnRates();
        settings.heartRate = heartRate();

        const std::optional<QSqlRecord> saved =
            SaveUserSettings(creating ? std::nullopt : std::optional<qint64>(existing), settings);
        // Without a returned row there is no id or name to take over, so the window closes as
        // cancelled and the current user stays as it was.
        if (!saved) {
            MsgBox(QStringLiteral("Error Creating User."), vbInformation, MessageTitle);
            DialogCancelled = true;
            unloadForm(vbFormCode);
            return;
        }
        const QSqlRecord& row = *saved;
        // Puts the numbers as stored back into the boxes, so an empty resting rate shows as 0
        // afterwards. The setText calls run the change rules, so this has to happen before Save is
        // disabled.
        showHeartRateNumbers(settings.heartRate);
        const qint64 id = row.value(QStringLiteral("User_ID")).toLongLong();

        // The program-wide values are taken from the row that came back, not from the boxes, so
        // they match what the database holds. A Null becomes an empty text.
        const auto stored = [&](const char* name) {
            const QVariant v = row.value(QLatin1String(name));
            return v.isNull() ? QString() : v.toString();
        };
        CurrentUserId = QString::number(id);
        CurrentUserName = stored("Name");
        CurrentUserSex = stored("sex");
        WeightUnit = stored("WorkoutIn");
        WorkoutCategory = stored("category");
        ShowNutrition = p.showNutrition;
        ShowWorkouts = p.showWorkouts;
        ShowCardio = p.showCardio;
        ShowWellness = p.showWellness;
        PasswordToCheck = stored("Password");
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The user settings could not be saved"), MessageTitle);
        return;
    }

    // Done after everything that sets a box, because any such change would enable the button
    // again. It also tells QueryUnload that nothing is unsaved, so the close of a new user's
    // window follows its branch without a question.
    cmdSave->setEnabled(false);
    // Just the window for a new user closes after saving; for an existing user it stays open for
    // further changes.
    if (newUserMode_) {
        DialogCancelled = false;
        unloadForm(vbFormCode);
    }
}

bool frmUserInfo::checkedNumbers() const
{
    // Gives each field the range from 0 to the stated maximum, or to MostTypedNumber where none is
    // stated.
    const auto field = [](QLineEdit* box, const QString& name, double most = MostTypedNumber) {
        return NumberField{box->text(), name, 0, most, box};
    };
    QList<NumberField> fields = {{txtAge->text(), QStringLiteral("Year of Birth"), 0, 9999, txtAge, 0.0, true},
                                 field(txtWeight, QStringLiteral("Weight")),
                                 field(txtHeight, QStringLiteral("Height")),
                                 field(txtinches, QStringLiteral("Height (inches)"))};
    for (int i = 0; i < 10; ++i) fields << field(txtInt[i], QStringLiteral("Burn rate of effort level %1").arg(i + 1));
    // The limit of 250 is the one that txtRHR_Change and txtMHR_Change already hold the boxes to,
    // so these numbers have to be changed together.
    fields << field(txtRHR, QStringLiteral("Resting Heart Rate (RHR)"), 250)
           << field(txtMHR, QStringLiteral("Maximum Heart Rate (MHR)"), 250);
    // Names the box for the message: box 7 is odd and 7 / 2 + 1 is 4, hence "Upper HR of Zone 4".
    for (int i = 0; i < 10; ++i)
        fields << field(txtZ1[i], QStringLiteral("%1 HR of Zone %2")
                                      .arg(i % 2 == 0 ? QStringLiteral("Lower") : QStringLiteral("Upper"))
                                      .arg(i / 2 + 1));
    for (int j = 0; j < 2; ++j)
        fields << field(txtTrainingHR[j], j == 0 ? QStringLiteral("Lower target heart rate")
                                                 : QStringLiteral("Upper target heart rate"));
    return CheckNumberFields(fields);
}

// Decides whether the window may close. A new user still unsaved is asked about once and the
// branch returns before the general question; setting cancel keeps the window open.
void frmUserInfo::QueryUnload(bool& cancel, UnloadMode mode)
{
    if (newUserMode_) {
        if (cmdSave->isEnabled()) {
            if (MsgBox(QStringLiteral("Cancel New User?"), vbYesNo | vbQuestion, ActionTitle) != vbYes) {
                cancel = true;
                return;
            }
            DialogCancelled = true;
            // The program never runs without a user (the main window's list
            // holds exactly the stored users).
            bool users = true;
            // A failed read counts as "no users", so the program ends rather than going on without
            // knowing whether there is one.
            try {
                users = AnyUserStored();
            } catch (const Failure&) {
                users = false;
            }
            if (!users) EndProgram(0);
        } else {
            // Save is off, so the new user has been stored. The id is still checked, and without a
            // usable one the program ends.
            DialogCancelled = false;
            if (LenientNumberOrZero(CurrentUserId) < 1) EndProgram(0);
        }
        return;
    }
    // Asked to end from outside, nothing is asked: the changes not saved stay unsaved.
    if (cmdSave->isEnabled() && mode != vbAppWindows
        && MsgBox(QStringLiteral("Your changes haven't been saved, Exit this Window?"), vbYesNo | vbQuestion, ActionTitle)
               != vbYes)
        cancel = true;
}

// --- health assessment -----------------------------------------------------------------------

void frmUserInfo::FormatGrid()
{
    SSAssessment->setMaxRows(0);
    SSAssessment->setMaxCols(3);
    // Column 0 is the row header and gets no width. Row 0 holds the headings, which cmdPrint_Click
    // reads back for the printed page.
    SSAssessment->setColWidthTwips(0, 0);
    SSAssessment->setCellText(1, 0, QStringLiteral("Question"));
    SSAssessment->setCellText(2, 0, QStringLiteral("Answer"));
    SSAssessment->setCellText(3, 0, QStringLiteral("Comments"));
    SSAssessment->setColWidthTwips(1, 6500);
    SSAssessment->setColWidthTwips(2, 1000);
    SSAssessment->setColWidthTwips(3, 2000);
}

namespace {

// Adds one line at the bottom of the grid. setPosition picks the cell that the following calls act
// on, so each cell's calls must stay together after its own setPosition.
void AppendAssessmentRow(SpreadGrid* grid, const QString& question, const QString& answer, const QString& comments)
{
    const int r = grid->maxRows() + 1;
    grid->setMaxRows(r);
    const QString q = question.trimmed();
    // There is no separate mark for headings: a colon anywhere in the question makes the line one.
    // It is then grey and its answer is locked and empty, though its comment can still be edited.
    // A real question worded with a colon would lose its answer list.
    const bool heading = q.contains(QLatin1Char(':'));

    grid->setPosition(1, r);
    grid->setCellType(SpreadGrid::CellStatic);
    grid->setLock(true);
    if (heading) grid->setBackColor(QColor(HeadingGrey, HeadingGrey, HeadingGrey));
    grid->setText(q);

    grid->setPosition(2, r);
    if (heading) {
        grid->setCellType(SpreadGrid::CellStatic);
        grid->setLock(true);
        grid->setText(QString());
    } else {
        grid->setCellType(SpreadGrid::CellComboBox);
        grid->setTypeComboEditable(false);
        // The blank entry lets a person take an answer back, which would otherwise be impossible
        // as the list accepts no free text.
        grid->setTypeComboItems({QStringLiteral(" "), QStringLiteral("Yes"), QStringLiteral("No")});
        grid->setText(answer.trimmed());
    }

    grid->setPosition(3, r);
    grid->setCellType(SpreadGrid::CellEdit);
    grid->setLock(false);
    // A longer comment stored before the cap stays whole in the cell's editor.
    grid->setTypeMaxEditLen(std::max(CommentsLength, int(comments.trimmed().size())));
    grid->setText(comments.trimmed());
}

// Adds below whatever rows are there, so the callers empty the grid first. Redrawing is off
// meanwhile, as each line changes several cells.
void FillAssessment(SpreadGrid* grid, const QList<AssessmentLine>& lines)
{
    grid->setRedraw(false);
    for (const AssessmentLine& line : lines) AppendAssessmentRow(grid, line.question, line.answer, line.comments);
    grid->setRedraw(true);
}

} // namespace

void frmUserInfo::LoadAssessment()
{
    SSAssessment->setMaxRows(0);
    const qint64 user = tabsUser();
    if (user == 0) {
        LoadAssessmentTemplate();
        return;
    }
    const QList<AssessmentLine> lines = StoredAssessment(user);
    // An existing user who has no stored lines gets the same blank questionnaire as a new one; it
    // is stored with the next save.
    if (lines.isEmpty()) {
        LoadAssessmentTemplate();
        return;
    }
    FillAssessment(SSAssessment, lines);
}

void frmUserInfo::LoadAssessmentTemplate()
{
    SSAssessment->setMaxRows(0);
    FillAssessment(SSAssessment, AssessmentTemplate());
}

// Stores just this tab for the current user and does nothing without one. The Save button does not
// come this way: it passes the same lines within UserSettings.
void frmUserInfo::SaveAssessment()
{
    if (const auto id = CurrentUser()) saveAssessmentFor(*id);
}

// Starts at row 1 because row 0 is the heading row. Heading lines are included with their empty
// answer, so the stored list rebuilds the grid in full and in order.
QList<AssessmentLine> frmUserInfo::assessmentLines() const
{
    QList<AssessmentLine> lines;
    for (int r = 1; r <= SSAssessment->maxRows(); ++r)
        lines.append({SSAssessment->cellText(1, r), SSAssessment->cellText(2, r), SSAssessment->cellText(3, r).trimmed()});
    return lines;
}

// The qv:: prefix is needed: inside the class the plain name finds the member SaveAssessment,
// which takes no arguments, and hides the free function.
void frmUserInfo::saveAssessmentFor(qint64 user) { qv::SaveAssessment(user, assessmentLines()); }

// Prints what the grid shows, unsaved answers included, under the name of the current user rather
// than the one typed on the first tab.
void frmUserInfo::cmdPrint_Click()
{
    QStringList headings;
    for (int c = 1; c <= 3; ++c) headings << SSAssessment->cellText(c, 0);
    QList<AssessmentLine> lines;
    for (int r = 1; r <= SSAssessment->maxRows(); ++r)
        lines.append({SSAssessment->cellText(1, r), SSAssessment->cellText(2, r), SSAssessment->cellText(3, r)});
    try {
        // ReportPage is assigned only if the page was written, so after a Failure it keeps its
        // former value and nothing is opened.
        ReportPage = WriteAssessmentPage(CurrentUserName, headings, lines);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The assessment could not be written"), MessageTitle);
        return;
    }
    showAssessmentPage();
}

void frmUserInfo::showAssessmentPage() { WebViewRequest(QString(), ReportPage); }

// --- burn rates -------------------------------------------------------------------------------

void frmUserInfo::setBurnDefaults(bool keepTyped)
{
    // The factor follows the system chosen in the list, not the one stored, so the rates match the
    // caption that is on the screen.
    const double factor = cboMeasurement->currentIndex() == 1 ? MetricFactor : 1.0;
    for (size_t i = 0; i < 10; ++i) {
        // Used when the measurement system changes: a rate the person typed stays as typed, while
        // the untouched ones change, such as 1.2 to 2.64 and back.
        if (keepTyped && rateTyped_[i]) continue;
        txtInt[i]->setText(NumText(DefaultBurnRates()[i] * factor));
        // The box holds a default again, so the next change of system may replace it.
        rateTyped_[i] = false;
    }
}

void frmUserInfo::LoadCaloricBurn()
{
    const qint64 user = tabsUser();
    if (user == 0) {
        setBurnDefaults();
        return;
    }
    const QList<std::pair<QVariant, QVariant>> rates = StoredBurnRates(user);
    // Rows are matched by place: the first is effort level 1. The list must hold no more than ten,
    // as there are ten boxes; with fewer, the remaining boxes keep what they show.
    for (int n = 0; n < rates.size(); ++n) {
        txtInt[n]->setText(BoxValueText(rates[n].first));
        const QString desc = FieldText(rates[n].second);
        // An empty description leaves the default text from the constructor in the box.
        if (!desc.isEmpty()) txtIntensity[n]->setText(desc);
    }
}

void frmUserInfo::SaveCaloricBurn()
{
    if (const auto id = CurrentUser()) saveCaloricBurnFor(*id);
}

// A rate box without a usable number is read as 0, and the descriptions lose their outer blanks.
// Both the full save and the separate one use this.
std::array<BurnRate, 10> frmUserInfo::burnRates() const
{
    std::array<BurnRate, 10> rates;
    for (int i = 0; i < 10; ++i) rates[i] = {TypedNumberOrZero(txtInt[i]), txtIntensity[i]->text().trimmed()};
    return rates;
}

void frmUserInfo::saveCaloricBurnFor(qint64 user) { SaveBurnRates(user, burnRates()); }

void frmUserInfo::txtInt_Change(int index)
{
    // Setting "0" enters this method again, where the value passes the test. Text that is not yet
    // a number is left alone, so typing is not disturbed.
    if (const auto v = Strict(txtInt[index]->text()); v && *v < 0) txtInt[index]->setText(QStringLiteral("0"));
    enableSave();
}

void frmUserInfo::cmdRestore_Click()
{
    setBurnDefaults();
    for (int i = 0; i < 10; ++i) txtIntensity[i]->setText(QString::fromLatin1(DefaultBurnDescriptions()[i]));
    // The defaults are stored at once for a user who has an id.
    const qint64 user = tabsUser();
    // A user still being created has no id to store under; the defaults stay in the boxes and go
    // in with Save.
    if (user == 0) return;
    try {
        // Stores the burn rates alone. Edits on the other tabs still wait for Save.
        saveCaloricBurnFor(user);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The burn rates could not be saved"), MessageTitle);
    }
}

// --- heart rate ---------------------------------------------------------------------------------

void frmUserInfo::FillZones()
{
    const qint64 user = tabsUser();
    if (user == 0) {
        // A new user has no resting or maximum rate yet; both read as 0, so ChangeZones leaves the
        // captions at their standard percentages.
        for (int i = 0; i < 10; ++i) txtZ1[i]->setText(QString::fromLatin1(DefaultZones()[i]));
        return;
    }
    const std::optional<QSqlRecord> q = StoredHeartRate(user);
    if (!q) return;
    const auto field = [&](const char* name) { return FieldText(q->value(QLatin1String(name))); };
    const auto number = [&](const char* name) { return BoxValueText(q->value(QLatin1String(name))); };
    SelectListItem(cboHRM, field("hr_model"));
    // Resting and maximum come first because the target and zone boxes set next work out their
    // percentages from them as soon as their text changes.
    txtRHR->setText(number("RESTING_HR"));
    txtMHR->setText(number("MAXIMUM_HR"));
    txtTrainingHR[0]->setText(number("trainingLower"));
    txtTrainingHR[1]->setText(number("trainingUpper"));
    // The zone bounds stand at positions 5 to 14 of the row.
    for (int i = 0; i < 10; ++i) txtZ1[i]->setText(BoxValueText(q->value(5 + i)));
}

void frmUserInfo::SaveHRM()
{
    if (const auto id = CurrentUser()) saveHrmFor(*id);
}

HeartRateSettings frmUserInfo::heartRate() const
{
    HeartRateSettings hr;
    // A row without a chosen model is stored as "Other" rather than as an empty text.
    hr.model = cboHRM->currentText().isEmpty() ? QStringLiteral("Other") : cboHRM->currentText();
    hr.resting = TypedNumberOrZero(txtRHR);
    hr.maximum = TypedNumberOrZero(txtMHR);
    for (int i = 0; i < 10; ++i) hr.zones[i] = TypedNumberOrZero(txtZ1[i]);
    hr.trainingLower = TypedNumberOrZero(txtTrainingHR[0]);
    hr.trainingUpper = TypedNumberOrZero(txtTrainingHR[1]);
    return hr;
}

void frmUserInfo::showHeartRateNumbers(const HeartRateSettings& hr)
{
    txtRHR->setText(NumText(hr.resting));
    txtMHR->setText(NumText(hr.maximum));
}

void frmUserInfo::saveHrmFor(qint64 user)
{
    // Read once, then stored and shown from the same copy, so the boxes match the row even after
    // an unusable entry was taken as 0.
    const HeartRateSettings hr = heartRate();
    SaveHeartRate(user, hr);
    showHeartRateNumbers(hr);
}

void frmUserInfo::txtRHR_Change()
{
    // Setting the limit enters this method a second time with a value in range, which ends it.
    // Text that is no number counts as 0 and is left as typed.
    const double v = TypedNumberOrZero(txtRHR);
    if (v > 250)
        txtRHR->setText(QStringLiteral("250"));
    else if (v < 0)
        txtRHR->setText(QStringLiteral("0"));
    enableSave();
}

// Holds the box to 0 through 250. txtAge_Change relies on this, as its estimate can be negative or
// too large while a year is being typed.
void frmUserInfo::txtMHR_Change()
{
    if (const auto v = Strict(txtMHR->text())) {
        if (*v > 250)
            txtMHR->setText(QStringLiteral("250"));
        else if (*v < 0)
            txtMHR->setText(QStringLiteral("0"));
    }
    enableSave();
}

// Rewrites one half of a zone's caption as the share of the span between resting and maximum rate.
// With rest 60 and maximum 190, an upper bound of 128 gives 68 / 130, or 52 percent. The other
// half is taken from the caption itself, so it stays as last worked out.
void frmUserInfo::ChangeZones(int index)
{
    if (index < 0 || index > 9) return;
    QLabel* caption = lblZone[index / 2];
    const auto bound = Strict(txtZ1[index]->text());
    const double rest = TypedNumberOrZero(txtRHR);
    const double maximum = TypedNumberOrZero(txtMHR);
    // Equal rates would make the division below one by zero. This also covers two empty boxes,
    // which both read as 0.
    if (!bound || maximum == rest) return;
    auto p = Percent(RoundHalfEven((*bound - rest) / (maximum - rest) * 100));
    if (!p) return;
    // A bound under the resting rate would give a minus sign, and the next reading of the caption
    // would take that sign for the hyphen between the two numbers. Such a bound shows as 0.
    const int percent = std::max(0, *p);
    const QString text = caption->text();
    if (index % 2 == 0) {
        const auto upper = Between(text, QLatin1Char('-'), QLatin1Char('%'));
        // A caption that no longer has the expected shape is left untouched.
        if (!upper) return;
        caption->setText(QStringLiteral("(%1-%2%)").arg(percent).arg(*upper));
    } else {
        const auto lower = Between(text, QLatin1Char('('), QLatin1Char('-'));
        if (!lower) return;
        caption->setText(QStringLiteral("(%1-%2%)").arg(*lower).arg(percent));
    }
}

// Works out the target's percentage as ChangeZones does, but needs real numbers in all three boxes
// instead of taking a missing one as 0. With rest 60 and maximum 190, a target of 151 shows "Upper
// - 70%". The result tells the caller whether the caption could be set.
bool frmUserInfo::targetCaption(int index)
{
    const auto value = Strict(txtTrainingHR[index]->text());
    const auto maximum = Strict(txtMHR->text());
    const auto rest = Strict(txtRHR->text());
    if (!value || !maximum || !rest || *maximum == *rest) return false;
    const auto p = Percent(RoundHalfEven((*value - TypedNumberOrZero(txtRHR)) / (*maximum - *rest) * 100));
    if (!p) return false;
    lblTrainingHR[index]->setText((index == 0 ? QStringLiteral("Lower - ") : QStringLiteral("Upper - "))
                                  + BoxNumber(*p) + QStringLiteral("%"));
    return true;
}

void frmUserInfo::txtTrainingHR_Change(int index)
{
    // Save is enabled only if the percentage could be worked out. On focus, eventFilter calls
    // targetCaption directly, so looking at the box is no change.
    if (targetCaption(index)) enableSave();
}

void frmUserInfo::cmdCalculate_Click()
{
    if (cboActivity->currentIndex() < 0) {
        MsgBox(QStringLiteral("Please select an activity level before calculating HRM levels."), vbInformation, MessageTitle);
        return;
    }
    const double age = Clock::today().year() - TypedNumberOrZero(txtAge);
    // An empty year reads as 0 and gives an age far above 90, so this range also catches a missing
    // entry.
    if (age < 5 || age > 90) {
        MsgBox(QStringLiteral("Please enter your year of birth."), vbInformation, MessageTitle);
        return;
    }
    const auto rest = Strict(txtRHR->text());
    // The resting rate takes no part in the formulas below; it is asked for here because
    // Command1_Click needs it for the zones.
    if (!rest || RoundHalfEven(*rest) <= 0) {
        MsgBox(QStringLiteral("In order to set up Heart Rate Zones, your resting heart rate must be supplied."),
               vbExclamation, MessageTitle);
        return;
    }
    double maximum = 0;
    // At age 40 this gives 214 - 32 = 182 for a man and 209 - 28 = 181 for a woman. The result
    // replaces the simpler 220 minus age that txtAge_Change wrote, and editing the year again
    // brings that one back.
    if (cboGender->currentText() == QLatin1String("Male"))
        maximum = RoundHalfEven(214 - 0.8 * age);
    else if (cboGender->currentText() == QLatin1String("Female"))
        maximum = RoundHalfEven(209 - 0.7 * age);
    txtMHR->setText(NumText(maximum));
    enableSave();
}

void frmUserInfo::Command1_Click()
{
    // Also the row of TargetPercent, so it must be checked for -1 before it is used as an index.
    const int level = cboActivity->currentIndex();
    if (level < 0) {
        MsgBox(QStringLiteral("Please select an activity level before calculating HRM levels."), vbInformation, MessageTitle);
        return;
    }
    const auto maximumText = Strict(txtMHR->text());
    if (!maximumText || *maximumText <= 0) {
        MsgBox(QStringLiteral("Please enter or calculate your maximum Heart Rate before calculating Zones."),
               vbInformation, MessageTitle);
        return;
    }
    const auto restText = Strict(txtRHR->text());
    if (!restText) {
        MsgBox(QStringLiteral("In order to set up Heart Rate Zones, your resting heart rate must be supplied."),
               vbExclamation, MessageTitle);
        return;
    }
    // Both rates are rounded before the reserve is taken, so the bounds derive from whole beats
    // even if the boxes hold fractions.
    const double maximum = RoundHalfEven(*maximumText);
    const double rest = RoundHalfEven(*restText);
    const double reserve = maximum - rest;

    // Setting the target boxes below normally rewrites these captions through
    // txtTrainingHR_Change. If a box already holds the same text, Qt sends no signal and the
    // percentages set here remain.
    lblTrainingHR[0]->setText(QStringLiteral("Lower - %1%").arg(TargetPercent[level][0]));
    lblTrainingHR[1]->setText(QStringLiteral("Upper - %1%").arg(TargetPercent[level][1]));

    // With rest 60 and maximum 190 the reserve is 130: box 0 is 60 + 0.40 x 130 = 112 and box 1 is
    // 127.6, rounded to 128. The last box takes the maximum itself. Each box that changes updates
    // its zone's caption through ChangeZones.
    for (int i = 0; i < 10; ++i)
        txtZ1[i]->setText(i == 9 ? WholeText(maximum) : WholeText(rest + ZoneShares[i] * reserve));
    // For "Good" (60 to 70 percent) with the same rates this gives 138 and 151. The boxes are
    // read-only for a person, but setText still works and runs their change rule.
    for (int j = 0; j < 2; ++j) txtTrainingHR[j]->setText(WholeText(rest + TargetPercent[level][j] / 100.0 * reserve));
    enableSave();
}

} // namespace qv
