/*
 * Shows and edits one day's weigh-in with the diet plan, measurements, photos and history graphs
 * on five tab pages built in code. Load fills the boxes from the latest weigh-in on or before the
 * day, then from the standing goals, then from the profile, with Loading set so that the
 * calculators leave stored figures alone. After that each edit runs on through textChanged:
 * weight, goal and weekly rate give the calorie split and the intake goal, and the intake goal
 * with the diet's percentages gives the gram goals and the nutrient grid. Saving runs the other
 * way, from the boxes through checkedNumbers and collect into one WeighInSave that SaveWeighInDay
 * writes. The enabled state of the Save button doubles as the mark of unsaved changes.
 */
#include "bodyweight/frmWeighIn.h"

#include "bodyweight/WeighInGraph.h"
#include "bodyweight/WeighInMath.h"
#include "bodyweight/WeighInPictures.h"
#include "bodyweight/WeighInReport.h"
#include "bodyweight/WeighInRows.h"
#include "core/DateCaption.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "records/NutrientLayout.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/TimeBox.h"
#include "core/TimeText.h"
#include "platform/LeavingABox.h"
#include "platform/UpDownControl.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "platform/Chart2D.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/ProgressBar.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QFocusEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace qv {

using namespace weighin;

namespace {

const QString MessageTitle = QStringLiteral("Message");
const QString ActionTitle = QStringLiteral("Action");
const QString Caption = QStringLiteral("Weigh In and Diet Plan");
const QString StoreFailedText = QStringLiteral("The weigh-in could not be saved; nothing was stored");

// Shared by the sleep quality and mood lists. The chosen text itself is what a weigh-in stores, so
// a reworded entry would no longer match the rows saved before it.
const QStringList Levels = {QStringLiteral("Poor"), QStringLiteral("Fair"), QStringLiteral("Good"),
                            QStringLiteral("Very Good"), QStringLiteral("Excellent")};

// A figure nobody entered is stored as 0 and shown blank.
QString EnteredText(const QVariant& x) { return !x.isNull() && x.toDouble() != 0 ? BoxValueText(x) : QString(); }

// Replaces the entries of a list without running its handlers. With no `selected` given the list
// ends with nothing chosen, which the loaders take as "not filled yet".
void FillList(QComboBox* list, const QStringList& entries, int selected = -1)
{
    // Without the blocker, clearing and refilling would send index changes to handlers such as
    // cboBF_Click. It ends with the function, so later choices are reported again.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(selected);
}

// A goal date as the box shows it ("Jan 05, 2026") read back; also the
// stored and regional forms.
QDate ReadGoalDate(const QString& text)
{
    const QString t = text.trimmed();
    // Month names depend on the language, so the system's locale is tried first and the C locale
    // after it. "Jan 05, 2026" is thus still read on a system whose own month names are not
    // English.
    for (const QLocale& locale : {QLocale::system(), QLocale::c()}) {
        const QDate d = locale.toDate(t, QStringLiteral("MMM dd, yyyy"));
        if (d.isValid()) return d;
    }
    // Reached when neither locale reads the caption form; a time that comes with the date is read
    // and dropped.
    QDate d;
    QTime time;
    if (ReadDateTimeText(t, d, time) && d.isValid()) return d;
    // An invalid date tells collect to leave the goal date out of the save.
    return {};
}

// Has no alpha part; QColor::fromRgb, which cboBF_Click passes it to, ignores alpha and gives an
// opaque colour.
constexpr QRgb White = 0xFFFFFF;
// The most characters the weigh-in's `notes` column holds (a text column).
constexpr int NotesLength = 50;
// Marks the boxes that the chosen body fat method reads.
const QColor LightBlue(0xC0, 0xC0, 0xFF);

// The band colour of a nutrient row.
QColor BandColor(int row)
{
    // Rows count from 1 and each test is an upper limit, so the order of the tests matters: row 5
    // fails the first two and takes the third colour, row 43 and later fall through to the last.
    if (row == 1) return QColor(192, 255, 255);
    if (row <= 4) return QColor(192, 255, 192);
    if (row <= 8) return QColor(255, 192, 255);
    if (row <= 25) return QColor(255, 224, 192);
    if (row <= 35) return QColor(192, 255, 192);
    if (row <= 42) return QColor(192, 255, 255);
    return QColor(255, 255, 192);
}

} // namespace

// --- design ---------------------------------------------------------------------------------

frmWeighIn::frmWeighIn()
{
    setObjectName(QStringLiteral("frmWeighIn"));
    setWindowTitle(Caption);
    SetFixedDialog(this, 10710, 7770);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    SetBackColor(this, palette().color(QPalette::Active, QPalette::Highlight));

    buildTop();
    NutritionTab = new QTabWidget(this);
    PlaceTwips(NutritionTab, 90, 540, 10530, 7110);
    // The pages stand on the pane the style paints in the desktop's colours.
    SetDesktopColors(NutritionTab);
    // The position in this list is the page index. NutritionTab_Click tests for 4, the graphs
    // page, so a page put in before it has to change that test too.
    const char* tabs[] = {"Weigh In", "Diet Plan", "Measurements", "Photos", "Graphs"};
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        NutritionTab->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    buildWeighInPage(pages[0]);
    buildDietPage(pages[1]);
    buildMeasurementsPage(pages[2]);
    buildPhotosPage(pages[3]);
    buildGraphsPage(pages[4]);
    NutritionTab->setCurrentIndex(0);
    // Connecting comes after building for two reasons: each widget it names must exist, and the
    // texts set while building, such as the 50 in the diet share, must not start the calculators.
    connectEvents();
    // The window opens with the focus in the weight, the box a person fills
    // first.
    txtWeight->setFocus();
}

// Builds the strip above the tabs: the times of the weigh-in, the command buttons and two hidden
// labels that serve as storage.
void frmWeighIn::buildTop()
{
    MakeLabel(QStringLiteral("Starts"), this, 90, 150, 540);
    txtStartTime = MakeEdit(this, 630, 120, 660, ControlKind::Other);
    cboAM = MakeList(this, 1320, 120, 660);
    MakeLabel(QStringLiteral("Ends"), this, 2100, 150, 480);
    txtEndTime = MakeEdit(this, 2580, 120, 660, ControlKind::Other);
    cboAM2 = MakeList(this, 3270, 120, 660);
    for (QLineEdit* box : {txtStartTime, txtEndTime}) {
        // Empty until a day's entry fills them: an empty box saves the time
        // of the weigh-in.
        box->setInputMask(TimeBoxMask());
        box->clear();
        // eventFilter completes a half-typed time when the focus leaves one of these boxes.
        box->installEventFilter(this);
    }
    cmdSave = MakeButton(QStringLiteral("Save"), this, 5040, 90, 1215);
    cmdPrint = MakeButton(QStringLiteral("Print"), this, 6330, 90, 1215);
    cmdDelete = MakeButton(QStringLiteral("Delete"), this, 7620, 90, 1215);
    cmdGetLast = MakeButton(QStringLiteral("Get Last"), this, 8910, 90, 1215);
    cmdGetLast->setToolTip(QStringLiteral("Get Last Workout"));
    // Nothing is changed or stored at first. An edit enables Save through enableSave; Load enables
    // Delete once it has found a weigh-in of exactly this day.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    // Never shown. loadProfile puts the profile's sex here, and the metabolic rate and body fat
    // calculations read it back from the label's text.
    lblSex = MakeLabel(QString(), this, 0, 0, 10);
    lblAge = MakeLabel(QString(), this, 0, 0, 10);
    lblSex->setVisible(false);
    lblAge->setVisible(false);
    // Runs once for two seconds each time it is started; Load hands it to the hover label of the
    // graph.
    Timer2 = new QTimer(this);
    Timer2->setInterval(2000);
    Timer2->setSingleShot(true);
}

// Lays out the first page from the top down: `y` is the top of the current row, and each row moves
// it on by `step`.
void frmWeighIn::buildWeighInPage(QWidget* page)
{
    // Left edges of the four columns: labels and boxes on the left half, labels and lists on the
    // right half.
    const int lx = 240, bx = 2900, rx = 5400, cx = 7300;
    int y = 360;
    const int step = 390;
    MakeLabel(QStringLiteral("General Info"), page, 120, 90, 3000, 255, true);
    MakeLabel(QStringLiteral("My weight is"), page, lx, y + 30, 2600);
    txtWeight = MakeEdit(page, bx, y, 900);
    lblWeight[2] = MakeLabel(QStringLiteral("lbs"), page, bx + 960, y + 30, 600);
    MakeLabel(QStringLiteral("My Condition is"), page, rx, y + 30, 1800);
    cboCondition = MakeList(page, cx, y, 1800);
    y += step;
    MakeLabel(QStringLiteral("My goal weight is"), page, lx, y + 30, 2600);
    txtGoalWeight = MakeEdit(page, bx, y, 900);
    // More than a caption: metricBody reads this text to decide between kilograms and pounds, so a
    // different wording here changes which units the formulas are told to use.
    lblWeight[1] = MakeLabel(QStringLiteral("lbs"), page, bx + 960, y + 30, 600);
    y += step;
    MakeLabel(QStringLiteral("Metabolic Rate (BMR)"), page, lx, y + 30, 2600);
    txtBMR = MakeEdit(page, bx, y, 900);
    Command2 = MakeButton(QStringLiteral("calculate"), page, bx + 960, y, 1000, 315);
    MakeLabel(QStringLiteral("Method"), page, rx, y + 30, 1800);
    cboBMRMethod = MakeList(page, cx, y, 2600);
    y += step;
    MakeLabel(QStringLiteral("Body Mass Index (BMI)"), page, lx, y + 30, 2600);
    txtBMI = MakeEdit(page, bx, y, 900);
    calcbmi = MakeButton(QStringLiteral("calculate"), page, bx + 960, y, 1000, 315);
    y += step;
    MakeLabel(QStringLiteral("Resting Heart Rate"), page, lx, y + 30, 2600);
    txtRHR = MakeEdit(page, bx, y, 900);
    MakeLabel(QStringLiteral("(bpm)"), page, bx + 960, y + 30, 800);
    y += step;
    MakeLabel(QStringLiteral("Blood Pressure"), page, lx, y + 30, 2600);
    txtSys = MakeEdit(page, bx, y, 600);
    MakeLabel(QStringLiteral("/"), page, bx + 630, y + 30, 120);
    txtDiast = MakeEdit(page, bx + 780, y, 600);
    MakeLabel(QStringLiteral("(systolic / diastolic)"), page, bx + 1440, y + 30, 1800);
    y += step;
    MakeLabel(QStringLiteral("V02 Max"), page, lx, y + 30, 2600);
    txtVo2 = MakeEdit(page, bx, y, 900);
    MakeLabel(QStringLiteral("(mL / kg / min)"), page, bx + 960, y + 30, 1400);
    y += step;
    MakeLabel(QStringLiteral("Hours of Sleep"), page, lx, y + 30, 2600);
    txtSleep = MakeEdit(page, bx, y, 900);
    y += step;
    MakeLabel(QStringLiteral("Sleep Quality"), page, lx, y + 30, 2600);
    cboSleep = MakeList(page, bx, y, 1800);
    MakeLabel(QStringLiteral("Motivation Level"), page, rx, y + 30, 1800);
    cboMotivation = MakeList(page, cx, y, 1800);
    y += step;
    MakeLabel(QStringLiteral("Mood"), page, lx, y + 30, 2600);
    cboMood = MakeList(page, bx, y, 1800);
    y += step + 120;
    MakeLabel(QStringLiteral("Point System"), page, 120, y, 3000, 255, true);
    y += 300;
    MakeLabel(QStringLiteral("If you use a points system, enter your daily points goal"), page, lx, y + 30, 4800);
    txtPoints = MakeEdit(page, 5200, y, 900);
    y += step + 60;
    MakeLabel(QStringLiteral("Notes"), page, 120, y, 3000, 255, true);
    y += 300;
    txtNotes = MakeEdit(page, lx, y, 9900);
    // The same limit is passed to ShowStoredText when a weigh-in is loaded, so typed and loaded
    // notes keep to one length.
    CapLength(txtNotes, NotesLength);

    // Tab goes down the left column, then down the right one, then to the
    // boxes below both.
    QWidget* const order[] = {txtWeight, txtGoalWeight, txtBMR,    Command2,     txtBMI,        calcbmi,
                              txtRHR,    txtSys,        txtDiast,  txtVo2,       txtSleep,      cboSleep,
                              cboMood,   cboCondition,  cboBMRMethod, cboMotivation, txtPoints, txtNotes};
    // Each call links one pair of neighbours, so the 18 entries take 17 calls. Starting at 1 keeps
    // order[i - 1] inside the array.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Lays out the plan, the diet and the nutrient goals. The captions kept in Label1 are reworded
// later by SetDiet and showPlanUnit, which is why they are held while the others are not.
void frmWeighIn::buildDietPage(QWidget* page)
{
    MakeLabel(QStringLiteral("General Info"), page, 120, 90, 3000, 255, true);
    int y = 360;
    Label1[15] = MakeLabel(QStringLiteral("I want to lose"), page, 240, y + 30, 1500);
    cboWeightLoss = MakeList(page, 1800, y, 800);
    Label1[22] = MakeLabel(QStringLiteral("pounds per week"), page, 2660, y + 30, 1400);
    // Entry 0 of lblWeight is this sentence and not a unit, so loadProfile leaves it out when it
    // writes "lbs" or "kg" into entries 1, 2 and 4.
    lblWeight[0] = MakeLabel(QStringLiteral("to meet my goal by"), page, 4100, y + 30, 1600);
    txtEstimatedDate = MakeEdit(page, 5760, y, 1500);
    Command5 = MakeButton(QStringLiteral("calculate"), page, 7320, y, 1000, 315);
    y += 390;
    Label1[52] = MakeLabel(QStringLiteral("Weight loss from diet %"), page, 240, y + 30, 2400);
    txtDietLoss = MakeEdit(page, 2700, y, 600);
    txtDietLoss->setText(QStringLiteral("50"));
    // Steps the diet share by 5 between 0 and 100. A share typed above 100 is brought back by
    // txtDietLoss_Change.
    UpDown1 = new UpDownControl(txtDietLoss, 0, 100, page);
    UpDown1->setIncrement(5);
    PlaceTwips(UpDown1, 3300, y, 255, 315);
    MakeLabel(QStringLiteral("or"), page, 3700, y + 30, 300);
    txtTargetCals = MakeEdit(page, 4050, y, 900);
    MakeLabel(QStringLiteral("calories per day"), page, 5010, y + 30, 1500);
    y += 390;
    Label1[21] = MakeLabel(QStringLiteral("Weight loss from exercise %"), page, 240, y + 30, 2400);
    txtExerciseLoss = MakeEdit(page, 2700, y, 600);
    txtExerciseLoss->setText(QStringLiteral("50"));
    MakeLabel(QStringLiteral("or"), page, 3700, y + 30, 300);
    txtexcals = MakeEdit(page, 4050, y, 900);
    MakeLabel(QStringLiteral("calories per day"), page, 5010, y + 30, 1500);
    y += 480;
    MakeLabel(QStringLiteral("Diet"), page, 120, y, 3000, 255, true);
    y += 300;
    MakeLabel(QStringLiteral("Daily Caloric Intake Goal"), page, 240, y + 30, 2400);
    txtCals = MakeEdit(page, 2700, y, 900);
    MakeLabel(QStringLiteral("calories"), page, 3660, y + 30, 900);
    y += 390;
    MakeLabel(QStringLiteral("Select your Diet"), page, 240, y + 30, 2400);
    cboDiet = MakeList(page, 2700, y, 2600);
    y += 420;
    const char* names[] = {"Protein", "Fat", "Carbs"};
    // Addresses of the members, so that one loop can create the boxes of all three nutrients. The
    // four arrays must keep the same order, protein, fat, carbs, or a box would stand beside
    // another nutrient's name.
    QLineEdit** percents[] = {&txtProtein, &txtFat, &txtCarbs};
    ProgressBar** bars[] = {&pnlProtein, &pnlFat, &pnlCarbs};
    QLineEdit** grams[] = {&txtProteinGoal, &txtFatGoal, &txtCarbsGoal};
    for (int i = 0; i < 3; ++i) {
        MakeLabel(QString::fromLatin1(names[i]), page, 240, y + 30, 900);
        *percents[i] = MakeEdit(page, 1200, y, 600);
        MakeLabel(QStringLiteral("%"), page, 1830, y + 30, 200);
        *bars[i] = new ProgressBar(page);
        PlaceTwips(*bars[i], 2100, y + 30, 1500, 255);
        MakeLabel(QStringLiteral("Daily %1 Goal").arg(QString::fromLatin1(names[i])), page, 240, y + 390, 1800);
        *grams[i] = MakeEdit(page, 2100, y + 360, 700);
        // A gram goal is worked out from the intake goal and its percentage
        // whenever either changes: a figure typed there would not stay.
        (*grams[i])->setReadOnly(true);
        (*grams[i])->setToolTip(QStringLiteral("Worked out from the Daily Caloric Intake Goal and the %1 %")
                                    .arg(QString::fromLatin1(names[i])));
        MakeLabel(QStringLiteral("(g)"), page, 2860, y + 390, 400);
        // Each nutrient takes two rows, the percentage and the gram goal 360 below it.
        y += 780;
    }
    MakeLabel(QStringLiteral("Nutrient Goals"), page, 5500, 1950, 3000, 255, true);
    MakeLabel(QStringLiteral("Enter your Goals"), page, 5500, 2250, 3000);
    SSNutrients = new SpreadGrid(page);
    PlaceTwips(SSNutrients, 5500, 2520, 4800, 3300);
    cmdDailyValues = MakeButton(QStringLiteral("Set Goals to USDA Values"), page, 5500, 5900, 2350);
    Command4 = MakeButton(QStringLiteral("Calculate Protein/Fat/Carbs"), page, 7950, 5900, 2350);
}

// Lays out body fat, skinfolds, lean mass and the fourteen actual and goal measurements. The
// calculators address these boxes by number, so the order of the rows is part of the formulas.
void frmWeighIn::buildMeasurementsPage(QWidget* page)
{
    MakeLabel(QStringLiteral("Bodyfat"), page, 120, 90, 3000, 255, true);
    MakeLabel(QStringLiteral("Calculation Method"), page, 240, 390, 1700);
    cboBF = MakeList(page, 2000, 360, 2600);
    MakeLabel(QStringLiteral("Bodyfat %"), page, 240, 780, 1700);
    txtBF = MakeEdit(page, 2000, 750, 700);
    Command3 = MakeButton(QStringLiteral("calculate"), page, 2760, 750, 1000, 315);
    MakeLabel(QStringLiteral("Goal %"), page, 3850, 780, 700);
    txtGoalBF = MakeEdit(page, 4550, 750, 600);
    MakeLabel(QStringLiteral("Skinfold Measurements"), page, 120, 1200, 3000, 255, true);
    const char* folds[] = {"chest", "axilla", "tricep", "subscapular", "abdomen", "suprailiac", "thigh"};
    // The order ties each box to its name: txtSF1 is the chest, txtSF3 the tricep, txtSF5 the
    // abdomen, txtSF6 the suprailiac and txtSF7 the thigh. Command3_Click picks its sites by these
    // members.
    QLineEdit** boxes[] = {&txtSF1, &txtSF2, &txtSF3, &txtSF4, &txtSF5, &txtSF6, &txtSF7};
    int y = 1500;
    for (int i = 0; i < 7; ++i) {
        MakeLabel(QString::fromLatin1(folds[i]), page, 240, y + 30, 1700);
        *boxes[i] = MakeEdit(page, 2000, y, 700);
        // The seven folds take unit labels 10 to 16, which stay in millimetres whatever body unit
        // the profile has.
        lblMeasure[10 + i] = MakeLabel(QStringLiteral("mm"), page, 2760, y + 30, 600);
        y += 360;
    }
    y += 120;
    MakeLabel(QStringLiteral("Lean Body Mass"), page, 120, y, 3000, 255, true);
    y += 300;
    MakeLabel(QStringLiteral("Body frame size"), page, 240, y + 30, 1700);
    cboFrame = MakeList(page, 2000, y, 1400);
    y += 390;
    MakeLabel(QStringLiteral("Height"), page, 240, y + 30, 1700);
    txtHeight = MakeEdit(page, 2000, y, 700);
    lblMeasure[17] = MakeLabel(QStringLiteral("inches"), page, 2760, y + 30, 700);
    y += 390;
    MakeLabel(QStringLiteral("Lean Body Mass (LBM)"), page, 240, y + 30, 1700);
    txtLBM = MakeEdit(page, 2000, y, 700);
    lblWeight[4] = MakeLabel(QStringLiteral("lbs"), page, 2760, y + 30, 500);
    cmdLBM = MakeButton(QStringLiteral("calculate"), page, 3300, y, 1000, 315);

    MakeLabel(QStringLiteral("Physical Measurements"), page, 5400, 90, 3000, 255, true);
    MakeLabel(QStringLiteral("actual"), page, 7000, 360, 800);
    MakeLabel(QStringLiteral("goal"), page, 7900, 360, 800);
    const char* rows[] = {"Neck", "Shoulders", "Chest", "Abdomen", "Waist", "Hips", "Bicep Left",
                          "Right", "Forearm Left", "Right", "Thigh Left", "Right", "Calf Left", "Right"};
    // Unit labels 10 to 17 belong to the skinfolds and the height, so the measurements skip them:
    // row 9 (forearm right) uses label 9 and row 10 (thigh left) uses label 18.
    const int unitLabel[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 20, 21};
    y = 660;
    for (int i = 0; i < 14; ++i) {
        MakeLabel(QString::fromLatin1(rows[i]), page, 5500, y + 30, 1400);
        // The row number is the index used elsewhere: 0 is the neck, 3 the abdomen, 4 the waist
        // and 5 the hips. The names in MeasurementColumnNames are paired with the boxes by this
        // same index when loading and saving.
        txtData[i] = MakeEdit(page, 7000, y, 800);
        txtGoal[i] = MakeEdit(page, 7900, y, 800);
        lblMeasure[unitLabel[i]] = MakeLabel(QStringLiteral("in."), page, 8760, y + 30, 600);
        y += 360;
    }
}

// Lays out four small pictures on the left and a large view of the selected one on the right.
void frmWeighIn::buildPhotosPage(QWidget* page)
{
    MakeLabel(QStringLiteral("Picture File"), page, 120, 150, 1000);
    txtImage = MakeEdit(page, 1150, 120, 4000);
    command1 = MakeButton(QStringLiteral("Load Image"), page, 5250, 90, 1200);
    cmdDeletePicture = MakeButton(QStringLiteral("Delete"), page, 6500, 90, 1000);
    CapLength(txtImage, 149);
    cmdDeletePicture->setEnabled(false);
    // Hidden; its text is the number of the selected picture. Image1_Click writes it and
    // selectedSlot reads it back, where an empty text gives slot 0.
    lblImage = MakeLabel(QString(), page, 7600, 150, 2800);
    lblImage->setVisible(false);
    Shape1 = new QFrame(page);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("border: 3px solid blue;"));
    for (int i = 0; i < 4; ++i) {
        Image1[i] = new QLabel(page);
        Image1[i]->setScaledContents(true);
        Image1[i]->setFrameShape(QFrame::Box);
        // The slots are 1500 apart from 645 down, so slot 3 starts at 5145.
        PlaceTwips(Image1[i], 165, 645 + i * 1500, 1395, 1395);
        // A QLabel has no clicked signal, so the presses are caught in eventFilter.
        Image1[i]->installEventFilter(this);
    }
    // The blue frame stands 45 outside the picture on every side: 165 - 45 = 120, 645 - 45 = 600
    // and 1395 + 2 * 45 = 1485. Image1_Click uses the same 45 when it moves the frame.
    PlaceTwips(Shape1, 120, 600, 1485, 1485);
    // Behind the pictures, so that the frame neither covers them nor takes their clicks.
    Shape1->lower();
    Picture1 = new QLabel(page);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBackColor(Picture1, Qt::white);
    PlaceTwips(Picture1, 1740, 600, 8670, 5880);
}

void frmWeighIn::buildGraphsPage(QWidget* page)
{
    MakeLabel(QStringLiteral("Graph"), page, 120, 150, 600);
    cboGraph = MakeList(page, 720, 120, 2400);
    MakeLabel(QStringLiteral("From"), page, 3240, 150, 500);
    txtStartDate = MakeDatePicker(page, 3740, 120, 1500);
    MakeLabel(QStringLiteral("to"), page, 5320, 150, 300);
    txtEndDate = MakeDatePicker(page, 5640, 120, 1500);
    cmdPrintGraph = MakeButton(QStringLiteral("Print"), page, 7300, 90, 1000);
    // Stays off until cboGraph_Click has drawn a graph.
    cmdPrintGraph->setEnabled(false);
    Graph1 = new Chart2D(page);
    PlaceTwips(Graph1, 120, 540, 10200, 5700);
    MakeLabel(QStringLiteral("* Note - To Zoom In drag a box around an area in the graph.  To Zoom Out right-click on "
                             "the graph."),
              page, 120, 6300, 10000);
}

// Connects the widgets to their handlers. textChanged also fires when the code sets a text, and
// the calculations rely on that to pass a result on to the next box; textEdited fires for typing
// alone.
void frmWeighIn::connectEvents()
{
    connect(cmdSave, &QPushButton::clicked, this, &frmWeighIn::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmWeighIn::cmdDelete_Click);
    connect(cmdGetLast, &QPushButton::clicked, this, &frmWeighIn::cmdGetLast_Click);
    connect(Command2, &QPushButton::clicked, this, &frmWeighIn::Command2_Click);
    connect(calcbmi, &QPushButton::clicked, this, &frmWeighIn::calcbmi_Click);
    connect(Command3, &QPushButton::clicked, this, &frmWeighIn::Command3_Click);
    connect(cmdLBM, &QPushButton::clicked, this, &frmWeighIn::cmdLBM_Click);
    connect(Command4, &QPushButton::clicked, this, &frmWeighIn::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmWeighIn::CalcLoss);
    connect(cmdDailyValues, &QPushButton::clicked, this, &frmWeighIn::cmdDailyValues_Click);

    // A new weight or goal reworks the whole plan: SetDiet goes on to the goal date and the
    // calorie split.
    for (QLineEdit* box : {txtWeight, txtGoalWeight})
        connect(box, &QLineEdit::textChanged, this, [this] {
            enableSave();
            SetDiet();
        });
    connect(txtDietLoss, &QLineEdit::textChanged, this, &frmWeighIn::txtDietLoss_Change);
    // CalcLoss writes this box, so the gram goals and the grid follow a calculated intake goal
    // just as they follow a typed one.
    connect(txtCals, &QLineEdit::textChanged, this, &frmWeighIn::txtCals_Change);
    for (QLineEdit* box : {txtProtein, txtFat, txtCarbs})
        connect(box, &QLineEdit::textChanged, this, &frmWeighIn::percentChange);
    // Every figure and text the save stores marks a change; the close box
    // then asks before it drops it.
    QList<QLineEdit*> marking = {txtExerciseLoss, txtTargetCals, txtBMR, txtBMI, txtHeight, txtLBM, txtPoints,
                                 txtNotes,        txtRHR,        txtSys, txtDiast, txtVo2,   txtSleep};
    for (QLineEdit* box : txtData) marking << box;
    for (QLineEdit* box : txtGoal) marking << box;
    for (QLineEdit* box : marking) connect(box, &QLineEdit::textChanged, this, &frmWeighIn::enableSave);
    // A rate the person types is theirs; one carried from another day's
    // weigh-in follows the weight typed (workOutRate).
    connect(txtBMR, &QLineEdit::textEdited, this, [this] { rateCarried_ = false; });
    // Loading a weigh-in sets the box by code and must not count as typing, or a rate carried from
    // an earlier day would be replaced without any new weight.
    connect(txtWeight, &QLineEdit::textEdited, this, [this] { weightTyped_ = true; });

    for (QLineEdit* box : {txtWeight, txtGoalWeight, txtBMR, txtBMI, txtRHR, txtSys, txtDiast, txtVo2, txtSleep, txtPoints})
        box->installEventFilter(this);
    for (QLineEdit* box : txtData) box->installEventFilter(this);

    // Runs on each change of the chosen entry, also when LoadWeighIn selects the stored diet.
    connect(cboDiet, &QComboBox::currentIndexChanged, this, &frmWeighIn::cboDiet_Click);
    // Choosing the diet already chosen: only marks a change.
    connect(cboDiet, &QComboBox::activated, this, [this] {
        if (!Loading) enableSave();
    });
    connect(cboBF, &QComboBox::currentIndexChanged, this, &frmWeighIn::cboBF_Click);
    connect(cboCondition, &QComboBox::currentIndexChanged, this, &frmWeighIn::cboCondition_Click);
    connect(cboFrame, &QComboBox::currentIndexChanged, this, &frmWeighIn::enableSave);
    connect(cboWeightLoss, &QComboBox::currentIndexChanged, this, &frmWeighIn::cboWeightLoss_Click);
    connect(NutritionTab, &QTabWidget::currentChanged, this, &frmWeighIn::NutritionTab_Click);
    // `activated` reports a choice made by the person, not an index set by code, so
    // NutritionTab_Click has to call the handler itself.
    connect(cboGraph, &QComboBox::activated, this, &frmWeighIn::cboGraph_Click);
    connect(cmdPrintGraph, &QPushButton::clicked, this, [this] { Graph1->print(); });
    connect(command1, &QPushButton::clicked, this, &frmWeighIn::command1_Click);
    connect(cmdDeletePicture, &QPushButton::clicked, this, &frmWeighIn::cmdDeletePicture_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { WriteWeighInReport(GetCurrentDate(), QStringLiteral("Weigh In")); });
}

// Handles picture clicks, selecting a box's text on entry and the work due when a box is left. It
// acts beside the widgets' own handling and hands each event on to the base class.
bool frmWeighIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 4; ++i)
            if (watched == Image1[i]) Image1_Click(i);
    // Null for the pictures and other widgets that are no line edits, hence the tests of `box`
    // below.
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto selecting = {txtWeight, txtGoalWeight, txtBMR, txtBMI, txtRHR, txtSys, txtDiast, txtVo2, txtSleep, txtPoints};
    if (box && event->type() == QEvent::FocusIn && std::find(selecting.begin(), selecting.end(), box) != selecting.end()) {
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::FocusOut && LeavesForAnotherControl(static_cast<QFocusEvent*>(event))) {
        if (box == txtStartTime || box == txtEndTime) {
            FillTimeBoxBlanks(box);
        } else if (box == txtWeight) {
            // Comes before the goal is looked at, so that what follows already has the rate
            // belonging to the new weight.
            workOutRate();
            if (TypedNumberOrZero(txtGoalWeight) > 0 && !Loading) ChangeGoal();
        } else if (std::find(txtData.begin(), txtData.end(), box) != txtData.end()) {
            workOutRate();
            enableSave();
        }
    }
    return Form::eventFilter(watched, event);
}

// The one place that marks the page as changed. QueryUnload asks about saving when the button is
// enabled, so code that fills the page from stored rows has to disable it again afterwards.
void frmWeighIn::enableSave() { cmdSave->setEnabled(true); }

// A page without a metabolic rate gets the one its figures give, and the
// plan and goals that follow from it: as the weight box is left, and before
// every save of a weight, so a save never stores a rate of 0 beside it.
void frmWeighIn::workOutRate()
{
    // A rate that is there is replaced in one case: it came from another day and a weight has been
    // typed since. A page for the 10th that shows the rate of the 3rd keeps it until the weight is
    // typed, then follows each later weight, until the person types a rate and clears
    // rateCarried_.
    if (TypedNumberOrZero(txtBMR) == 0 || (rateCarried_ && weightTyped_)) Command2_Click();
}

// The unit is known from loadProfile on. Before that the label still holds the "lbs" it was built
// with, and the answer is false.
bool frmWeighIn::metricBody() const { return lblWeight[1]->text() == QLatin1String("kg"); }

// --- lists ----------------------------------------------------------------------------------

void frmWeighIn::FillCombos()
{
    FillAmPmList(cboAM);
    FillAmPmList(cboAM2);
    FillList(cboSleep, Levels);
    FillList(cboMood, Levels);
    // Kept apart from Levels because its first entry differs; the text is stored in the same way.
    FillList(cboMotivation, {QStringLiteral("Low"), QStringLiteral("Fair"), QStringLiteral("Good"),
                             QStringLiteral("Very Good"), QStringLiteral("Excellent")});
    FillList(cboCondition, {QStringLiteral("Sedentary"), QStringLiteral("Fair"), QStringLiteral("Good"),
                            QStringLiteral("Very Good"), QStringLiteral("Excellent")});
    // The positions are compared with HarrisBenedictMethod and OwnEquationMethod, so the order of
    // the two entries is fixed. The first is preselected, which means a rate can be worked out
    // without a choice.
    FillList(cboBMRMethod, {QStringLiteral("Harris Benedict Equation"), QStringLiteral("Quorvane Equation")}, 0);
    QStringList rates;
    // Thirteen rates from 0 to 3 in quarter steps; i = 5 gives 1.25. SetDiet looks for the entries
    // "0" and "1" by their text.
    for (int i = 0; i <= 12; ++i) rates << PlainNumber(i * 0.25);
    FillList(cboWeightLoss, rates);
    FillList(cboFrame, {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")}, 0);
    // Both the order and the wording are used: cboBF_Click and cmdLBM_Click go by position,
    // Command3_Click compares the texts. An entry added or renamed here has to be followed in all
    // three.
    FillList(cboBF, {QStringLiteral("Use Lean Body Mass"), QStringLiteral("USN 3 Site Method"),
                     QStringLiteral("7 Site Method"), QStringLiteral("3 Site Method")},
             0);

    // Filling the list and clearing its choice would otherwise run cboDiet_Click and overwrite the
    // percentages.
    const QSignalBlocker blocker(cboDiet);
    FillDietList(cboDiet);
    // No choice is a state of its own: LoadWeighIn then picks the first diet if no protein
    // percentage is stored, and saveChecked refuses to save.
    cboDiet->setCurrentIndex(-1);
}

// --- opening and closing ------------------------------------------------------------------

void frmWeighIn::Load()
{
    TranslateForm(this);                                                         // 1
    if (CurrentDate.isEmpty()) CurrentDate = FormatStoredDate(Clock::today());   // 2
    const QDate day = ParseStoredDate(GetCurrentDate());
    // The date is added to the title as it stands after TranslateForm, so the translation sees the
    // caption without a date.
    setWindowTitle(windowTitle() + QStringLiteral(" for ") + (day.isValid() ? FormatDateCaption(day) : CurrentDate));   // 3
    // From here to step 12 the calculators return at once. Filling the boxes fires their change
    // handlers, and without this flag a stored goal date or calorie figure would be replaced by a
    // recalculated one.
    Loading = true;                                                              // 4
    try {
        FillCombos();                                                            // 5
        FormatGrid();
        const QDate today = Clock::today();                                     // 6
        // The graphs start on the first of this month and end 21 days ahead: opened on March 15,
        // the range is March 1 to April 5.
        txtStartDate->setDate(QDate(today.year(), today.month(), 1));
        txtEndDate->setDate(today.addDays(21));
        // The order of these three reads decides which source wins. The goals overwrite the plan
        // boxes of the weigh-in, and the profile then fills the weight and the condition where
        // both left them empty.
        LoadWeighIn(QString());                                                  // 7
        loadGoals();                                                             // 8
        loadProfile();                                                           // 9
        QStringList graphs = FixedGraphItems();
        // The position in the combined list is the item number that Graph passes to
        // WeighInGraphRows, so the fixed items have to come first and the measurement columns
        // after them in table order.
        graphs << MeasurementColumnsOfTable();                                  // 10
        FillList(cboGraph, graphs);
        AddValueHoverLabel(Graph1, Timer2);                                     // 11
        CreateZoomActions();
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The weigh-in could not be read"), MessageTitle);
    }
    // Also reached after a failed read, so the calculators work on a page that is only partly
    // filled.
    Loading = false;                                                             // 12
    // The bars and gram goals were skipped while Loading was set and are worked out now.
    SetGraph();                                                                  // 13
    // The cap keeps the figure inside the 32-bit range before ToInt32 sees it. The grid gets
    // calculated goals first, as a base for users without stored ones.
    if (TypedNumberOrZero(txtCals) > 0) CalcNutGoals(ToInt32(std::min(TypedNumberOrZero(txtCals), 2147483647.0)));
    // Runs after the calculation on purpose: stored goals replace the calculated ones, and without
    // a stored row the calculated ones stay.
    LoadNutrientGoals();
    const auto user = CurrentUser();
    try {
        // The page may show an earlier day's weigh-in, so what it shows is no proof; Delete needs
        // a row of exactly this day.
        cmdDelete->setEnabled(user && HasWeighInOn(*user, GetCurrentDate()));
    } catch (const Failure&) {
        cmdDelete->setEnabled(false);
    }
    // Filling the page ran handlers that enable Save. Switching it off last makes the freshly
    // opened page count as unchanged.
    cmdSave->setEnabled(false);
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();   // 14
}

// Puts the standing goals over what LoadWeighIn has shown. The body fat and measurement goals are
// shown for any day, the plan's figures just for a day that is not older than the standing goals.
void frmWeighIn::loadGoals()
{
    const auto user = CurrentUser();
    if (!user) return;
    const auto row = WeighInGoals(*user);
    if (!row) return;
    txtGoalBF->setText(BoxValueText(row->value(QStringLiteral("Bodyfat"))));
    // The goals are read by position: the fourteen measurements are columns 1 to 14 of the row,
    // counted from 0, in the order of the boxes.
    for (int i = 0; i < 14; ++i) txtGoal[i]->setText(BoxNumber(row->value(i + 1).toDouble()));
    // The standing plan is the latest weigh-in's: an older day's page shows
    // and keeps the plan of its own weigh-in.
    if (OlderThanStandingGoals(*user, GetCurrentDate())) return;
    txtGoalWeight->setText(EnteredText(row->value(QStringLiteral("goalweight"))));
    txtDietLoss->setText(BoxValueText(row->value(QStringLiteral("thrudiet"))));
    // Follows the diet share because setting that box rewrites this one with 100 minus the share;
    // in this order the stored figure is the one that remains.
    txtExerciseLoss->setText(BoxValueText(row->value(QStringLiteral("thruexercise"))));
    txtTargetCals->setText(BoxValueText(row->value(QStringLiteral("targetcals"))));
    txtexcals->setText(BoxValueText(row->value(QStringLiteral("targetburn"))));
    const QDate goal = ParseStoredDate(row->value(QStringLiteral("goaldate")).toString());
    // An empty or unreadable stored date leaves the box as it is.
    if (goal.isValid()) txtEstimatedDate->setText(FormatDateCaption(goal));
}

// Takes units, sex, age and height from the profile. Without a user or a profile row the page
// keeps the labels it was built with.
void frmWeighIn::loadProfile()
{
    const auto user = CurrentUser();
    if (!user) return;
    const auto row = WeighInProfile(*user);
    if (!row) return;
    lblSex->setText(row->value(QStringLiteral("sex")).toString());
    lblAge->setText(BoxValueText(row->value(QStringLiteral("age"))));
    // Any value but "lbs" selects metric units, an empty column included.
    const bool imperial = row->value(QStringLiteral("personal_measurements")).toString() == QLatin1String("lbs");
    for (int i : {1, 2, 4}) lblWeight[i]->setText(imperial ? QStringLiteral("lbs") : QStringLiteral("kg"));
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 20, 21})
        lblMeasure[i]->setText(imperial ? QStringLiteral("in.") : QStringLiteral("cm"));
    lblMeasure[17]->setText(imperial ? QStringLiteral("inches") : QStringLiteral("cm"));
    // Skinfolds are in millimetres under both systems.
    for (int i = 10; i <= 16; ++i) lblMeasure[i]->setText(QStringLiteral("mm"));
    // The plan's rate was named before the body unit was known.
    showPlanUnit();
    const QVariant height = row->value(QStringLiteral("height"));
    // The Harris Benedict rate uses this figure and not the height box. calcbmi_Click is the other
    // place that sets it.
    StoredHeight = height.toDouble();
    const double born = row->value(QStringLiteral("age")).toDouble();
    // The column is used as a year of birth: 1980 read in 2026 gives 46, whether or not the
    // birthday has passed. Without a positive year the age is taken as 20, so the formulas still
    // have a figure to work with.
    AgeInYears = born > 0 ? Clock::today().year() - born : 20;
    txtHeight->setText(BoxValueText(height));
    // The profile's weight stands in when neither a weigh-in nor anything else has filled the box;
    // a weight already shown is kept.
    if (TypedNumberOrZero(txtWeight) == 0) txtWeight->setText(BoxValueText(row->value(QStringLiteral("currentweight"))));
    // As with the weight, the stored condition of a weigh-in goes before the profile's fitness
    // level.
    if (cboCondition->currentText().isEmpty())
        SelectListItem(cboCondition, row->value(QStringLiteral("FitnessLevel")).toString());
}

// Decides whether the window may close. Closings by another way than the close box pass without a
// question; the person's usual window asks about changes, a new user's window saves by itself.
void frmWeighIn::QueryUnload(bool& cancel, UnloadMode mode)
{
    if (mode != vbFormControlMenu) return;
    if (!NewUser) {
        // A disabled Save button means that nothing has changed since the page was filled.
        if (!cmdSave->isEnabled()) return;
        switch (MsgBox(QStringLiteral("Save the changes to the weigh-in?"), vbYesNoCancel | vbQuestion, MessageTitle)) {
        // A save that was refused or failed keeps the window open, so that the entries can be
        // corrected.
        case vbYes: cancel = !saveChecked(); break;
        case vbNo: break;
        // Covers Cancel and any other answer: the window stays.
        default: cancel = true; break;
        }
        return;
    }
    // A new user's window saves what it shows; a weigh-in once the weight box
    // holds anything but 0 (a weight of 0 would become the body weight of
    // earlier days), so a weight that is no number is refused by its name.
    const QString weight = txtWeight->text().trimmed();
    // Given to store so that it hands the failure back instead of showing it; the message then
    // comes together with the offer to close.
    std::optional<Failure> failed;
    // An empty box or "0" saves the goals without a weigh-in. "abc" is no number, so value_or(1)
    // makes it count as a weight, and the number check inside store then refuses it.
    if (store(!weight.isEmpty() && TypedNumber(weight).value_or(1) != 0, &failed)) return;
    // The person can always leave: a save that failed (a full disk) or was
    // refused says so and offers to close without it.
    const bool leave = failed ? AskCloseWithoutSaving(*failed, StoreFailedText)
                              : AskCloseWithoutSaving(QStringLiteral("Nothing was saved."));
    if (!leave) cancel = true;
}

// --- loading a weigh-in -----------------------------------------------------------------

void frmWeighIn::LoadWeighIn(const QString& tempdate)
{
    // An empty date stands for the window's own day; cmdGetLast_Click passes the date of an
    // earlier weigh-in.
    const QString day = tempdate.isEmpty() ? GetCurrentDate() : tempdate;   // 1
    const auto user = CurrentUser();
    if (!user) {
        cmdSave->setEnabled(false);
        return;
    }
    try {                                                                        // 2
        // The times belong to exactly this day, while the figures below may come from an earlier
        // one. Without a calendar row the time boxes are left alone.
        if (const auto times = CalendarTimesOn(*user, day)) {
            FillTimeBox(txtStartTime, cboAM, times->start);
            FillTimeBox(txtEndTime, cboAM2, times->end);
        }
    } catch (const Failure&) {
        // Unreadable times are no reason to give up: the boxes are emptied and the weigh-in is
        // still loaded.
        txtStartTime->clear();
        txtEndTime->clear();
    }

    std::optional<QSqlRecord> row;
    // Keeps "no weigh-in yet" apart from "could not be read". The first ends the loading below;
    // the second goes on without a row, and the helpers then leave their boxes untouched.
    bool readFailed = false;
    try {
        row = LatestWeighIn(*user, day);                                         // 3
    } catch (const Failure&) {
        readFailed = true;
    }
    if (!row && !readFailed) {                                                   // 4
        txtDietLoss->setText(QStringLiteral("50"));
        cmdSave->setEnabled(false);
        return;
    }
    // Without a row this gives an invalid value, which the helpers below all have to bear. They
    // differ in what they do with empty columns: `text` shows them as they come, `stored` keeps
    // what the box holds, `entered` shows 0 as blank, and `above0` writes nothing but positive
    // figures.
    const auto v = [&](const char* column) { return row ? row->value(QLatin1String(column)) : QVariant(); };
    const auto text = [&](QLineEdit* box, const char* column) {
        if (row) box->setText(BoxValueText(v(column)));
    };
    const auto stored = [&](QLineEdit* box, const char* column) {
        if (const QVariant x = v(column); x.isValid() && !x.isNull()) box->setText(BoxValueText(x));
    };
    const auto above0 = [&](QLineEdit* box, const char* column) {
        if (const QVariant x = v(column); !x.isNull() && x.toDouble() > 0) box->setText(BoxValueText(x));
    };
    const auto entered = [&](QLineEdit* box, const char* column) {
        if (row) box->setText(EnteredText(v(column)));
    };
    const auto select = [&](QComboBox* list, const char* column, bool trim) {
        QString value = StoredValueText(v(column));
        if (trim) value = value.trimmed();
        // An empty stored text leaves the current choice, so lists with a default entry keep it.
        if (!value.isEmpty()) SelectListItem(list, value);
    };

    // Setting the weight already runs SetDiet through textChanged; while Loading is set, the goal
    // date and the calorie split stay out of it.
    text(txtWeight, "weight");                                                   // 5
    entered(txtGoalWeight, "weightgoal");
    text(txtBMR, "BMR");
    entered(txtBMI, "BMI");
    // A rate shown from another day's weigh-in is that day's: a weight typed
    // here works out its own.
    rateCarried_ = row && row->value(QStringLiteral("Date")).toString() != GetCurrentDate() && TypedNumberOrZero(txtBMR) > 0;
    // A fresh page has no typed weight yet, so a carried rate stays until one is entered.
    weightTyped_ = false;
    entered(txtRHR, "rhr");
    entered(txtSys, "bpsys");
    entered(txtDiast, "bpdiast");
    entered(txtVo2, "Vo2");
    entered(txtSleep, "sleep");
    select(cboSleep, "sleepquality", false);
    select(cboMood, "mood", false);
    select(cboMotivation, "motivation", false);
    select(cboCondition, "condition", false);
    if (row) ShowStoredText(txtNotes, v("notes").toString().trimmed(), NotesLength);
    entered(txtPoints, "points");
    select(cboWeightLoss, "LossPerWeek", false);
    text(txtDietLoss, "DietLoss");
    // Has to come after the diet share, whose handler writes 100 minus the share into this box.
    text(txtExerciseLoss, "ExerciseLoss");
    above0(txtCals, "targetcals");
    above0(txtexcals, "targetburn");
    // The order counts: selecting a fixed diet fills the three percentages from its table, and the
    // stored percentages set next replace them where the columns hold a value.
    select(cboDiet, "diet", true);
    stored(txtProtein, "targetprot");
    stored(txtFat, "targetfat");
    stored(txtCarbs, "targetcarbs");
    text(txtProteinGoal, "proteingoal");
    text(txtFatGoal, "fatgoal");
    text(txtCarbsGoal, "carbsgoal");
    // With neither a diet nor a protein percentage the first diet is chosen, and its handler
    // supplies the percentages.
    if (TypedNumberOrZero(txtProtein) == 0 && cboDiet->currentIndex() < 0) cboDiet->setCurrentIndex(0);   // 6
    select(cboBF, "bodyfatmeasure", false);                                      // 7
    stored(txtBF, "Bodyfat");
    stored(txtSF1, "sf1");
    stored(txtSF2, "sf2");
    stored(txtSF3, "sf3");
    stored(txtSF4, "sf4");
    stored(txtSF5, "sf5");
    stored(txtSF6, "sf6");
    stored(txtSF7, "sf7");
    select(cboFrame, "framesize", true);
    stored(txtHeight, "height");
    stored(txtLBM, "LBM");
    const QStringList& measures = MeasurementColumnNames();
    for (int i = 0; i < 14; ++i) stored(txtData[i], measures[i].toLatin1().constData());

    const char* pictures[] = {"image1", "Image2", "Image3", "Image4"};          // 8
    // The names are kept even if no picture can be loaded for them, because collect writes them
    // back on the next save.
    for (int i = 0; i < 4; ++i) ImageNames[i] = StoredValueText(v(pictures[i]));
    showPictures();
    // Last on purpose, since setting the boxes above has enabled the button.
    cmdSave->setEnabled(false);                                                  // 11
}

// Loads the four stored pictures into their slots and shows the first one large.
void frmWeighIn::showPictures()
{
    const QDir images(ProgramFolder() + QStringLiteral("/images"));
    for (int i = 0; i < 4; ++i) {
        pictures_[i] = QPixmap();
        // A stored name that is no bare name reads nothing; it is kept and saved back.
        if (IsBarePictureName(ImageNames[i])) pictures_[i].load(images.filePath(ImageNames[i]));
        // A slot without a readable picture gets a null pixmap, which clears what it showed
        // before.
        Image1[i]->setPixmap(pictures_[i]);
    }
    if (ImageNames[0].isEmpty()) Picture1->setPixmap(QPixmap());
    else showSlot(0);
}

// --- pictures -------------------------------------------------------------------------

int frmWeighIn::selectedSlot() const { return std::clamp(lblImage->text().toInt(), 0, 3); }

// Draws a picture onto a white canvas of fixed size, at the top left and in the size
// PictureViewSize gives for it. A name without a loadable picture therefore shows a plain white
// view.
void frmWeighIn::showSlot(int index)
{
    QPixmap view(PictureView);
    view.fill(Qt::white);
    if (!pictures_[index].isNull()) {
        QPainter painter(&view);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(QPointF(0, 0), PictureViewSize(pictures_[index].size())), pictures_[index],
                           QRectF(pictures_[index].rect()));
    }
    Picture1->setPixmap(view);
}

// Makes a slot the selected one. Loading and deleting act on the slot recorded here.
void frmWeighIn::Image1_Click(int index)
{
    Shape1->move(Image1[index]->x() - TwipsToPixelsX(45), Image1[index]->y() - TwipsToPixelsY(45));
    // selectedSlot reads the number back from this text.
    lblImage->setText(BoxNumber(index));
    if (!ImageNames[index].isEmpty()) {
        showSlot(index);
        txtImage->setText(ImageNames[index]);
        cmdDeletePicture->setEnabled(true);
    } else {
        txtImage->clear();
        // An empty slot clears the large view and has nothing to delete; Load Image will fill it.
        Picture1->setPixmap(QPixmap());
        cmdDeletePicture->setEnabled(false);
    }
}

// Stores a chosen file among the program's pictures and puts it in the selected slot, replacing
// the name held there.
void frmWeighIn::command1_Click()
{
    const QString chosen = GetOpenFileName(QStringLiteral("Load Image"), ProgramFolder() + QStringLiteral("/weighin"),
                                           QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG);;GIF (*.gif *.GIF);;"
                                                          "Bitmap (*.bmp *.BMP)"));
    // Closing the file dialog without a choice gives an empty name.
    if (chosen.trimmed().isEmpty()) return;
    QString name;
    try {
        name = StorePicture(chosen, ProgramFolder() + QStringLiteral("/images"));
    } catch (const Failure& f) {
        MsgBox(f.description(), vbExclamation, MessageTitle);
        return;
    }
    const int slot = selectedSlot();
    // Only the name goes into the weigh-in, and only when the window is saved. Until then the
    // change lives in this array.
    ImageNames[slot] = name;
    pictures_[slot].load(QDir(ProgramFolder() + QStringLiteral("/images")).filePath(name));
    Image1[slot]->setPixmap(pictures_[slot]);
    showSlot(slot);
    txtImage->setText(name);
    cmdDeletePicture->setEnabled(true);
    enableSave();
}

// Empties the selected slot on the page. The picture's file is not touched here, and the weigh-in
// row keeps its name until the next save.
void frmWeighIn::cmdDeletePicture_Click()
{
    const int slot = selectedSlot();
    ImageNames[slot].clear();
    pictures_[slot] = QPixmap();
    Image1[slot]->setPixmap(QPixmap());
    txtImage->clear();
    Picture1->setPixmap(QPixmap());
    enableSave();
}

// --- the assessment page ----------------------------------------------------------------

void frmWeighIn::WriteWeighInReport(const QString& day, const QString& description)
{
    const auto user = CurrentUser();
    if (!user) return;
    WeighInReportInput in;
    in.day = day;
    in.description = description;
    in.userName = CurrentUserName;
    // The units are taken from the page's labels, so the report names the same ones the person
    // sees.
    in.weightUnit = lblWeight[2]->text();
    in.heightUnit = lblMeasure[17]->text();
    in.circumferenceUnit = lblMeasure[0]->text();
    in.bmrLabel = QStringLiteral("Metabolic Rate (BMR)");
    in.bmiLabel = QStringLiteral("Body Mass Index (BMI)");
    // The report's trunk figures are the first six measurements, neck to hips; arms and legs start
    // at index 6.
    for (int i = 0; i < 6; ++i) {
        in.trunk[size_t(i)] = txtData[i]->text();
        in.trunkGoals[size_t(i)] = txtGoal[i]->text();
    }
    for (int i = 0; i < 4; ++i) in.pictures[size_t(i)] = ImageNames[i];
    in.imagesFolder = ProgramFolder() + QStringLiteral("/images");
    try {
        // Read from the stored rows, so changes not yet saved are absent from this part, while the
        // trunk figures and the picture names above come from the page.
        in.weighIn = LatestWeighIn(*user, day);
        in.goals = WeighInGoals(*user);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The weigh-in could not be read"), MessageTitle);
        return;
    }
    // The page is opened only after it has been written.
    if (WriteReportPage(WeighInReportName(description), WeighInReportPage(in))) showReportPage();
}

void frmWeighIn::showReportPage() { WebViewRequest(QString(), ReportPage, true); }

// Loads the latest weigh-in on or before the current day into the page, the same one the window
// opens with.
void frmWeighIn::cmdGetLast_Click()
{
    const auto user = CurrentUser();
    if (!user) return;
    try {
        const auto row = LatestWeighIn(*user, GetCurrentDate());
        if (!row) return;
        // The stored date is parsed and formatted again, so that LoadWeighIn gets it in the form
        // its queries use. As it is the date of an existing row, the search on or before it finds
        // that row.
        LoadWeighIn(FormatStoredDate(ParseStoredDate(row->value(QStringLiteral("Date")).toString())));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The last weigh-in could not be read"), MessageTitle);
    }
}

// --- saving and deleting ----------------------------------------------------------------

bool frmWeighIn::collect(WeighInSave& save, bool storeWeighIn)
{
    // Fills `save` from the page and writes nothing itself. A false result means the person has
    // already been told what is wrong, so callers just stop.
    save.day = GetCurrentDate();
    save.storeWeighIn = storeWeighIn;
    if (storeWeighIn) {
        // The start has to be handled first: an empty end box is completed with the help of
        // save.startTime, which this loop has set by then.
        for (auto [box, ampm, stored, which] : {std::tuple{txtStartTime, cboAM, &save.startTime, "start"},
                                                std::tuple{txtEndTime, cboAM2, &save.endTime, "end"}}) {
            // An empty end never falls before the start.
            const std::optional<QString> time =
                box == txtEndTime ? StoredEndTimeOfBox(box, ampm, save.startTime) : StoredTimeOfBox(box, ampm);
            if (!time) {
                MsgBox(InvalidTimeMessage(QLatin1String(which)), vbExclamation, MessageTitle);
                // Puts the person straight into the box that was refused.
                box->setFocus();
                return false;
            }
            *stored = *time;
        }
    }

    // The check precedes the reading because TypedNumberOrZero gives 0 for what it cannot read; a
    // mistyped figure would otherwise be stored as 0.
    if (!checkedNumbers(storeWeighIn)) return false;
    const double weight = TypedNumberOrZero(txtWeight);
    const double goal = TypedNumberOrZero(txtGoalWeight);
    ColumnValues& g = save.goals;
    g << std::pair{QStringLiteral("StartDate"), QVariant(save.day)}
      << std::pair{QStringLiteral("goalweight"), QVariant(goal)}
      << std::pair{QStringLiteral("weeklyloss"), QVariant(TypedNumberOrZero(cboWeightLoss->currentText()))}
      << std::pair{QStringLiteral("thrudiet"), QVariant(TypedNumberOrZero(txtDietLoss))}
      << std::pair{QStringLiteral("thruexercise"), QVariant(TypedNumberOrZero(txtExerciseLoss))};
    // With a goal different from the weight, the calorie target is the diet's part of the change.
    // With 180 against 180 there is no change to split, so the first row of the nutrient grid, the
    // day's calories, is taken and no burn target is added.
    if (goal != weight) {
        g << std::pair{QStringLiteral("targetcals"), QVariant(TypedNumberOrZero(txtTargetCals))}
          << std::pair{QStringLiteral("targetburn"), QVariant(TypedNumberOrZero(txtexcals))};
    } else {
        g << std::pair{QStringLiteral("targetcals"), QVariant(TypedNumberOrZero(SSNutrients->cellText(2, 1)))};
    }
    if (!txtEstimatedDate->text().trimmed().isEmpty())
        if (const QDate d = ReadGoalDate(txtEstimatedDate->text()); d.isValid())
            g << std::pair{QStringLiteral("goaldate"), QVariant(FormatStoredDate(d))};
    g << std::pair{QStringLiteral("Bodyfat"), QVariant(TypedNumberOrZero(txtGoalBF))};
    const QStringList& measures = MeasurementColumnNames();
    // The goal boxes and the column names share one index, so neither can be reordered alone.
    for (int i = 0; i < 14; ++i) g << std::pair{measures[i], QVariant(TypedNumberOrZero(txtGoal[i]))};

    if (storeWeighIn) {
        const auto num = [](const QLineEdit* box) { return QVariant(TypedNumberOrZero(box)); };
        // Paired with WeighInValueColumns purely by position: 43 values, from the weight to the
        // fourth picture. A value added or moved here without the same change in that list would
        // put every later figure in a wrong column.
        const QVariantList values = {
            weight, goal, num(txtBMR), num(txtBMI), num(txtRHR), num(txtSys), num(txtDiast), num(txtVo2),
            num(txtSleep), cboSleep->currentText(), cboMood->currentText(), cboMotivation->currentText(),
            cboCondition->currentText(), num(txtPoints), txtNotes->text().trimmed(),
            TypedNumberOrZero(cboWeightLoss->currentText()), num(txtDietLoss), num(txtExerciseLoss), num(txtCals), num(txtexcals),
            CutText(cboDiet->currentText().trimmed(), 100), num(txtProtein), num(txtFat), num(txtCarbs),
            num(txtProteinGoal), num(txtFatGoal), num(txtCarbsGoal), cboBF->currentText().trimmed(), num(txtBF),
            num(txtSF1), num(txtSF2), num(txtSF3), num(txtSF4), num(txtSF5), num(txtSF6), num(txtSF7),
            cboFrame->currentText(), num(txtHeight), num(txtLBM), ImageNames[0], ImageNames[1], ImageNames[2],
            ImageNames[3]};
        const QStringList& columns = WeighInValueColumns();
        for (int i = 0; i < values.size(); ++i) save.weighIn << std::pair{columns[i], values[i]};
        // The fourteen measurements follow under their own names, which brings the row to 57
        // columns.
        for (int i = 0; i < 14; ++i) save.weighIn << std::pair{measures[i], num(txtData[i])};
        // A weight of 0 leaves the profile's current weight out of the save.
        if (weight != 0) save.currentWeight = weight;
        save.comment = txtNotes->text().trimmed();
    }

    // Grid row 1 becomes entry 0 of the list, so the list must hold a value for each row, empty
    // cells included, to keep later nutrients in their places.
    for (int r = 1; r <= SSNutrients->maxRows(); ++r) save.nutrientGoals << TypedNumberOrZero(SSNutrients->cellText(2, r));
    save.points = TypedNumberOrZero(txtPoints);
    return true;
}

// Builds a list of every number about to be saved, each with a name for the message and its
// allowed range from 0 up, and lets CheckNumberFields judge it. A number added to collect needs an
// entry here.
bool frmWeighIn::checkedNumbers(bool storeWeighIn) const
{
    const auto field = [](QLineEdit* box, const QString& name, double most = MostTypedNumber) {
        return NumberField{box->text(), name, 0, most, box};
    };
    QList<NumberField> fields = {
        field(txtGoalWeight, QStringLiteral("Goal Weight")),
        field(txtDietLoss, QStringLiteral("Weight loss from diet %"), 100),
        field(txtExerciseLoss, QStringLiteral("Weight loss from exercise %"), 100),
        field(txtTargetCals, QStringLiteral("Calories per day from diet")),
        field(txtexcals, QStringLiteral("Calories per day from exercise")),
        field(txtGoalBF, QStringLiteral("Bodyfat Goal %"), 100),
        field(txtPoints, QStringLiteral("Daily Points Goal"))};
    // Left and right are spelled out, because the page's own label for the second box of a pair is
    // just "Right" and would not tell the person which one is meant.
    static const char* const measures[] = {"Neck", "Shoulders", "Chest", "Abdomen", "Waist", "Hips", "Bicep Left",
                                           "Bicep Right", "Forearm Left", "Forearm Right", "Thigh Left", "Thigh Right",
                                           "Calf Left", "Calf Right"};
    for (int i = 0; i < 14; ++i)
        fields << field(txtGoal[i], QStringLiteral("%1 goal").arg(QLatin1String(measures[i])));
    for (int r = 1; r <= SSNutrients->maxRows(); ++r)
        fields << NumberField{SSNutrients->cellText(2, r), QStringLiteral("Daily goal of %1").arg(SSNutrients->cellText(1, r)),
                              0, MostTypedNumber, SSNutrients};
    // The boxes of the weigh-in are checked only if it is saved: when a new user's window stores
    // goals alone, they must not hold it up.
    if (storeWeighIn) {
        // Put in front so that the list starts with the box that stands first on the page.
        fields.prepend(field(txtWeight, QStringLiteral("Weight")));
        fields << field(txtBMR, QStringLiteral("Metabolic Rate (BMR)")) << field(txtBMI, QStringLiteral("Body Mass Index (BMI)"))
               << field(txtRHR, QStringLiteral("Resting Heart Rate"))
               << field(txtSys, QStringLiteral("Blood Pressure (systolic)"))
               << field(txtDiast, QStringLiteral("Blood Pressure (diastolic)"))
               << field(txtVo2, QStringLiteral("V02 Max")) << field(txtSleep, QStringLiteral("Hours of Sleep"), 24)
               << field(txtCals, QStringLiteral("Daily Caloric Intake Goal"))
               << field(txtProtein, QStringLiteral("Protein %"), 100)
               << field(txtFat, QStringLiteral("Fat %"), 100) << field(txtCarbs, QStringLiteral("Carbs %"), 100)
               << field(txtProteinGoal, QStringLiteral("Daily Protein Goal"))
               << field(txtFatGoal, QStringLiteral("Daily Fat Goal"))
               << field(txtCarbsGoal, QStringLiteral("Daily Carbs Goal"))
               << field(txtBF, QStringLiteral("Bodyfat %"), 100) << field(txtHeight, QStringLiteral("Height"))
               << field(txtLBM, QStringLiteral("Lean Body Mass (LBM)"));
        static const char* const folds[] = {"Chest", "Axilla", "Tricep", "Subscapular", "Abdomen", "Suprailiac", "Thigh"};
        QLineEdit* const skinfolds[] = {txtSF1, txtSF2, txtSF3, txtSF4, txtSF5, txtSF6, txtSF7};
        for (int i = 0; i < 7; ++i)
            fields << field(skinfolds[i], QStringLiteral("%1 skinfold").arg(QLatin1String(folds[i])));
        for (int i = 0; i < 14; ++i) fields << field(txtData[i], QString::fromLatin1(measures[i]));
    }
    return CheckNumberFields(fields);
}

// Checks and writes the page. False means refused or failed; without a current user there is
// nothing to save and the answer is true, so the window can still close.
bool frmWeighIn::store(bool storeWeighIn, std::optional<Failure>* failed)
{
    const auto user = CurrentUser();
    if (!user) return true;
    // Before collect, so that a rate worked out now is part of what is saved. Without a weight
    // there is nothing to work it out from.
    if (storeWeighIn && TypedNumberOrZero(txtWeight) != 0) workOutRate();
    WeighInSave save;
    if (!collect(save, storeWeighIn)) return false;
    try {
        const SavedWeighIn saved = SaveWeighInDay(*user, save);
        // When the day already had a calendar row that was rewritten, that row becomes the
        // selected one.
        if (saved.calendarChanged) SelectedCalendarKey = QString::number(saved.calendarKey);
    } catch (const Failure& f) {
        // A caller that passes `failed` reports the failure itself; otherwise it is shown here.
        if (failed) *failed = f;
        else ShowFailure(f, StoreFailedText, MessageTitle);
        return false;
    }
    return true;
}

// The save of the button and of the close question: a diet and a weight are required first, which
// a new user's automatic save does not ask for.
bool frmWeighIn::saveChecked()
{
    if (cboDiet->currentIndex() < 0) {
        MsgBox(QStringLiteral("Please select a diet"), vbInformation, MessageTitle);
        return false;
    }
    if (TypedNumberOrZero(txtWeight) == 0) {
        MsgBox(QStringLiteral("Please enter your weight"), vbInformation, MessageTitle);
        return false;
    }
    return store(true);
}

void frmWeighIn::cmdSave_Click()
{
    // The window closes only after a successful save; a refused one leaves the entries on the
    // page.
    if (saveChecked()) unloadForm();
}

void frmWeighIn::cmdDelete_Click()
{
    if (MsgBox(QStringLiteral("Delete this Weigh In?"), vbYesNo | vbQuestion, ActionTitle) != vbYes) return;
    const auto user = CurrentUser();
    if (!user) return;
    try {
        DeleteWeighInDay(*user, GetCurrentDate());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The weigh-in could not be deleted"), MessageTitle);
        // After a failure the window stays open with its figures.
        return;
    }
    // The page still shows the removed weigh-in, so the window is closed rather than left with
    // figures that could be saved again.
    unloadForm();
}

// --- edit events ----------------------------------------------------------------------------

void frmWeighIn::txtDietLoss_Change()
{
    if (TypedNumberOrZero(txtDietLoss) > 100) {
        txtDietLoss->setText(QStringLiteral("100"));   // runs this handler again
        return;
    }
    // The two shares always add up to 100: a diet share of 70 sets the exercise share to 30.
    txtExerciseLoss->setText(BoxNumber(100 - TypedNumberOrZero(txtDietLoss)));
    CalcLoss();
    enableSave();
}

void frmWeighIn::txtCals_Change()
{
    SetGraph();
    goalsFromIntake();
}

// The grid's calorie, protein, fat and carbohydrate goals follow the intake
// goal and the diet's percentages the page shows, as the gram goals do.
void frmWeighIn::goalsFromIntake()
{
    const double calories = TypedNumberOrZero(txtCals);
    // The limit is the largest 32-bit number. An empty box or a figure at or beyond the limit
    // leaves the grid as it is.
    if (calories > 0 && calories < 2147483647.0) CalcNutGoals(ToInt32(calories));
}

// Choosing a diet sets the three boxes one after another, so this runs in between with a mixture
// of old and new percentages; the run after the last box sees the final three.
void frmWeighIn::percentChange()
{
    SetGraph();
    goalsFromIntake();
    enableSave();
}

void frmWeighIn::NutritionTab_Click(int page)
{
    // Acts on the first visit to the graphs page alone: once a graph is chosen, coming back leaves
    // it as it was.
    if (page != 4 || cboGraph->currentIndex() >= 0 || cboGraph->count() == 0) return;
    // Setting the index by code does not send `activated`, hence the direct call after it.
    cboGraph->setCurrentIndex(0);
    cboGraph_Click();
}

// --- the history graph -------------------------------------------------------------------

void frmWeighIn::cboGraph_Click()
{
    const int index = cboGraph->currentIndex();
    if (index < 0) return;
    Graph(index);
    Graph1->refresh();
    cmdPrintGraph->setEnabled(true);
}

// Draws the history of one item. `ComboIndex` is both the position in the list and the item number
// of the query.
void frmWeighIn::Graph(int ComboIndex)
{
    // Drawing is held back while the chart passes through half-filled states, and is switched on
    // again once the data and the axes are complete.
    Graph1->setRedraw(false);
    Graph1->setChartType(Chart2D::Line);
    Graph1->clearPointLabels();
    Graph1->setSeriesCount(1);
    Graph1->setPointCount(1, 0);
    const auto user = CurrentUser();
    GraphInput input;
    input.item = ComboIndex;
    input.caption = cboGraph->itemText(ComboIndex);
    input.weightUnit = lblWeight[1]->text();
    input.measureUnit = lblMeasure[0]->text();
    QList<GraphRow> rows;
    try {
        if (user) {
            std::tie(input.goalWeight, input.goalBodyFat) = GraphGoals(*user);
            for (const GraphRowValues& r :
                 WeighInGraphRows(*user, ComboIndex, FormatStoredDate(txtStartDate->date()), FormatStoredDate(txtEndDate->date())))
                rows.append({ParseStoredDate(r.day), r.first, r.second});
        }
    } catch (const Failure& f) {
        // After a failed read the row list is still empty, and the chart is built from that
        // instead of keeping the previous graph.
        ShowFailure(f, QStringLiteral("The weigh-ins could not be read"), MessageTitle);
    }
    // Needs the namespace because inside this class the plain name means the method.
    const weighin::Graph g = BuildGraph(input, rows);
    Graph1->setTitle(g.title);
    Graph1->setSeriesCount(int(g.seriesLabels.size()));
    for (int s = 0; s < g.seriesLabels.size(); ++s) {
        // The chart counts series and points from 1, the lists from 0.
        Graph1->setSeriesLabel(s + 1, g.seriesLabels[s]);
        Graph1->setPointCount(s + 1, int(g.values[s].size()));
        for (int k = 0; k < g.values[s].size(); ++k) Graph1->setValue(s + 1, k + 1, g.values[s][k]);
    }
    for (const QDate& day : g.days) Graph1->appendPointLabel(QLocale::system().toString(day, QLocale::ShortFormat));
    // Stands for all three limits: yMin and yMax are read without a test of their own, so
    // BuildGraph has to set them whenever it sets xMax.
    if (g.xMax) {
        Graph1->setAxisMin(Chart2D::AxisX, 0);
        Graph1->setAxisMax(Chart2D::AxisX, *g.xMax);
        Graph1->setAxisMin(Chart2D::AxisY, *g.yMin);
        Graph1->setAxisMax(Chart2D::AxisY, *g.yMax);
    }
    Graph1->setPointLabelFont(DesignFont(QStringLiteral("Arial"), 7));
    Graph1->setPointLabelAngle(90);
    Graph1->setRedraw(true);
    // Takes the Y maximum from the chart itself, so it has to come after the values and limits are
    // in place.
    Graph1->setAxisInterval(Chart2D::AxisY, YInterval(Graph1->axisMax(Chart2D::AxisY)));
}

void frmWeighIn::CreateZoomActions() { Graph1->setZoomEnabled(true); }

// --- body composition -----------------------------------------------------------------

void frmWeighIn::Command2_Click()
{
    // The chosen method writes the rate box, or asks for a weight if there is none. The calorie
    // split that follows then starts from the new rate.
    if (cboBMRMethod->currentIndex() == HarrisBenedictMethod) CalcBMRHarris();
    else if (cboBMRMethod->currentIndex() == OwnEquationMethod) calcBMRQuorvane();
    CalcLoss();
    const double goal = TypedNumberOrZero(txtGoalWeight);
    // Without a goal, or with one already reached, the calories to eat are the metabolic rate
    // itself, so it goes into the first row of the grid.
    if (goal == TypedNumberOrZero(txtWeight) || goal == 0) SSNutrients->setCellText(2, 1, txtBMR->text());
    if (!Loading) CalcNutGoals(0);
    enableSave();
}

// Works out the rate without touching the page or asking anything, so CalcLoss can call it
// quietly. No value means there is no weight or no known method.
std::optional<QString> frmWeighIn::metabolicRate(int method) const
{
    // Any text but "F" is calculated as a man, an empty one included.
    const bool woman = lblSex->text() == QLatin1String("F");
    const QString condition = cboCondition->currentText();
    if (method == HarrisBenedictMethod) {
        const double w = TypedNumberOrZero(txtWeight);
        if (w == 0) return std::nullopt;
        // The basic rate times a factor for the person's condition.
        return RateText(HarrisBenedictFactor(condition) * HarrisBenedict(w, StoredHeight, AgeInYears, woman, metricBody()));
    }
    if (method == OwnEquationMethod) {
        const double w = TypedNumberOrZero(txtWeight);
        if (w == 0) return std::nullopt;
        return RateText(OwnEquationFactor(condition) * OwnEquation(w, AgeInYears, woman, metricBody()));
    }
    return std::nullopt;
}

// The version for the calculate button: it tells the person when the weight is missing, where
// metabolicRate merely returns nothing.
void frmWeighIn::showMetabolicRate(int method)
{
    if (const auto rate = metabolicRate(method)) txtBMR->setText(*rate);
    else MsgBox(QStringLiteral("Please Enter a weight to Continue."), vbInformation, ActionTitle);
}

void frmWeighIn::CalcBMRHarris() { showMetabolicRate(HarrisBenedictMethod); }

void frmWeighIn::calcBMRQuorvane() { showMetabolicRate(OwnEquationMethod); }

void frmWeighIn::calcbmi_Click()
{
    const double weight = TypedNumberOrZero(txtWeight);
    if (StoredHeight == 0 || weight == 0) return;
    // From here on the height typed on the page is also the one the Harris Benedict rate uses.
    StoredHeight = TypedNumberOrZero(txtHeight);
    if (StoredHeight == 0) return;
    if (const auto bmi = BodyMassIndex(weight, StoredHeight, metricBody())) txtBMI->setText(BoxNumber(*bmi));
    enableSave();
}

// Fills the body fat box by the chosen method. The methods are told apart by the texts of the
// list, and each reads the boxes that cboBF_Click colours for it.
void frmWeighIn::Command3_Click()
{
    const QString method = cboBF->currentText();
    const bool man = lblSex->text() == QLatin1String("M");
    std::optional<double> fat;
    if (method == QLatin1String("7 Site Method")) {
        double sum = 0;
        for (QLineEdit* box : {txtSF1, txtSF2, txtSF3, txtSF4, txtSF5, txtSF6, txtSF7}) sum += TypedNumberOrZero(box);
        fat = SevenSiteBodyFat(sum, AgeInYears, man);
    } else if (method == QLatin1String("3 Site Method")) {
        // The three sites depend on the sex: chest, abdomen and thigh for a man, tricep,
        // suprailiac and thigh otherwise. A man's folds of 10, 20 and 15 give the sum 45.
        const double sum = man ? TypedNumberOrZero(txtSF1) + TypedNumberOrZero(txtSF5) + TypedNumberOrZero(txtSF7) : TypedNumberOrZero(txtSF3) + TypedNumberOrZero(txtSF6) + TypedNumberOrZero(txtSF7);
        fat = ThreeSiteBodyFat(sum, AgeInYears, man);
    } else if (method == QLatin1String("USN 3 Site Method")) {
        // A man's figure comes from abdomen, neck and height, a woman's from waist, hips, neck and
        // height.
        fat = man ? NavyBodyFatMan(TypedNumberOrZero(txtData[3]), TypedNumberOrZero(txtData[0]), TypedNumberOrZero(txtHeight), metricBody())
                  : NavyBodyFatWoman(TypedNumberOrZero(txtData[4]), TypedNumberOrZero(txtData[5]), TypedNumberOrZero(txtData[0]), TypedNumberOrZero(txtHeight),
                                     metricBody());
        // No result from these measurements: the box keeps its figure and the page is not marked
        // as changed.
        if (!fat) return;
    } else if (method == QLatin1String("Use Lean Body Mass")) {
        const double w = TypedNumberOrZero(txtWeight);
        if (w == 0) {
            MsgBox(QStringLiteral("Please enter your Weight"), vbOKOnly);
            return;
        }
        fat = BodyFatFromLeanMass(w, TypedNumberOrZero(txtLBM));
    }
    if (fat) txtBF->setText(BoxNumber(*fat));
    enableSave();
}

// Fills the lean body mass in one of two ways, depending on the body fat method. Height and weight
// are asked for first in both.
void frmWeighIn::cmdLBM_Click()
{
    const double h = TypedNumberOrZero(txtHeight);
    if (h == 0) {
        MsgBox(QStringLiteral("Please enter your height before calculating LBM"), vbInformation, MessageTitle);
        return;
    }
    const double w = TypedNumberOrZero(txtWeight);
    if (w == 0) {
        MsgBox(QStringLiteral("Please enter your weight before calculating LBM"), vbInformation, MessageTitle);
        return;
    }
    if (cboBF->currentIndex() < 0) cboBF->setCurrentIndex(0);
    // The first method derives body fat from lean mass, so there the lean mass has to come from
    // height and weight, or the two figures would be worked out from each other. The other methods
    // supply a body fat figure that it can be taken from.
    if (cboBF->currentIndex() != 0) {
        // Without a body fat figure the lean mass stays as it is.
        if (TypedNumberOrZero(txtBF) > 0) txtLBM->setText(BoxNumber(LeanMassFromBodyFat(w, TypedNumberOrZero(txtBF))));
    } else {
        txtLBM->setText(BoxNumber(JamesLeanMass(w, h, CurrentUserSex == QLatin1String("M"), metricBody(),
                                                  FrameFactor(cboFrame->currentText()))));
    }
    enableSave();
}

// Colours the boxes the chosen method needs, so the person sees what to fill in before pressing
// calculate.
void frmWeighIn::cboBF_Click()
{
    // Has to contain each box that a case below may colour; one left out would keep its colour
    // after the method is changed.
    QList<QLineEdit*> all = {txtData[0], txtData[3], txtData[4], txtData[5], txtHeight, txtSF1, txtSF2,
                             txtSF3,     txtSF4,     txtSF5,     txtSF6,     txtSF7,    txtLBM};
    for (QLineEdit* box : all) SetBoxColor(box, QColor::fromRgb(White));
    const bool man = lblSex->text() == QLatin1String("M");
    QList<QLineEdit*> used;
    switch (cboBF->currentIndex()) {
    case 0: used = {txtLBM}; break;
    case 1:
        // The same measurements that Command3_Click passes to the Navy formulas.
        used = man ? QList<QLineEdit*>{txtData[0], txtData[3], txtHeight}
                   : QList<QLineEdit*>{txtData[0], txtData[4], txtData[5], txtHeight};
        break;
    case 2: used = {txtSF1, txtSF2, txtSF3, txtSF4, txtSF5, txtSF6, txtSF7}; break;
    case 3: used = man ? QList<QLineEdit*>{txtSF1, txtSF5, txtSF7} : QList<QLineEdit*>{txtSF3, txtSF6, txtSF7}; break;
    default: break;
    }
    for (QLineEdit* box : used) SetBoxColor(box, LightBlue);
    enableSave();
}

void frmWeighIn::cboCondition_Click()
{
    // While loading, the stored rate has to survive the selection of the stored condition;
    // afterwards a new condition means a new factor and so a new rate.
    if (!Loading) Command2_Click();
    CalcLoss();
    enableSave();
}

// --- the plan -----------------------------------------------------------------------------

void frmWeighIn::SetDiet()
{
    const double weight = TypedNumberOrZero(txtWeight);
    // Beyond the limit neither the captions nor the plan are touched.
    if (weight > PlanWeightLimit) return;                                      // 1
    const double difference = PlanDifference(weight, TypedNumberOrZero(txtGoalWeight));     // 2
    showPlanUnit();                                                            // 3
    // No difference means no plan: the weekly rate goes to 0 and there is no date to calculate. A
    // difference between -2 and 2 that is not 0 enters none of the three branches and keeps the
    // captions and the rate as they were.
    if (difference == 0) {                                                      // 4
        Label1[15]->setText(QStringLiteral("I want to lose"));
        Label1[52]->setText(QStringLiteral("Weight loss from diet %"));
        SelectListItem(cboWeightLoss, QStringLiteral("0"));
        Command5->setEnabled(false);
    } else if (difference <= -2) {
        Label1[15]->setText(QStringLiteral("I want to lose"));
        Label1[52]->setText(QStringLiteral("Weight loss from diet %"));
        // Replaces a rate of 0 alone, since no goal would ever be reached with it. A rate the
        // person has picked stays.
        if (cboWeightLoss->currentText() == QLatin1String("0")) SelectListItem(cboWeightLoss, QStringLiteral("1"));
        Command5->setEnabled(true);
    } else if (difference >= 2) {
        Label1[15]->setText(QStringLiteral("I want to gain"));
        Label1[52]->setText(QStringLiteral("Weight gain"));
        // For a gain, a diet share of 0 would put the whole change on exercise, so it is set to
        // 100.
        if (TypedNumberOrZero(txtDietLoss) == 0) txtDietLoss->setText(QStringLiteral("100"));
        Command5->setEnabled(true);
    }
    calcenddate();                                                             // 5
}

void frmWeighIn::showPlanUnit()
{
    Label1[22]->setText(metricBody() ? QStringLiteral("kg per week") : QStringLiteral("pounds per week"));
}

// Sets the date on which the goal is reached at the chosen weekly rate.
void frmWeighIn::calcenddate()
{
    if (Loading) return;
    const double rate = TypedNumberOrZero(cboWeightLoss->currentText());
    // No rate, no date. This also spares GoalDays a rate of 0; the calorie split is not refreshed
    // on this path.
    if (rate == 0) {
        txtEstimatedDate->clear();
        return;
    }
    // The distance without its sign, so losing and gaining share one calculation.
    const double remaining = std::abs(TypedNumberOrZero(txtWeight) - TypedNumberOrZero(txtGoalWeight));
    const qint64 days = GoalDays(remaining, rate).value_or(0);
    // Counted from the day of the weigh-in, not from today. If GoalDays gives no number, the date
    // is that day itself.
    const QDate goal = ParseStoredDate(GetCurrentDate()).addDays(days);
    txtEstimatedDate->setText(goal.isValid() ? FormatDateCaption(goal) : QString());
    CalcLoss();
}

// Splits the weekly rate into calories a day for diet and exercise and sets the intake goal from
// the metabolic rate. Writing the intake goal sets off the gram goals and the grid.
void frmWeighIn::CalcLoss()
{
    if (Loading) return;
    const double daily = DailyCalorieChange(TypedNumberOrZero(cboWeightLoss->currentText()), metricBody());
    const double share = TypedNumberOrZero(txtDietLoss);
    // With a daily change of 500 and a diet share of 70, the diet takes 350 and exercise the other
    // 150.
    const double diet = daily * share / 100;
    txtTargetCals->setText(BoxNumber(diet));
    txtexcals->setText(BoxNumber(daily * (100 - share) / 100));
    // The intake goal starts from the metabolic rate: one not calculated yet
    // is the rate the page's figures give; without a weight there is none,
    // and no intake goal (the diet part alone would be taken for one).
    if (!(TypedNumberOrZero(txtBMR) > 0))
        if (const auto rate = metabolicRate(cboBMRMethod->currentIndex())) txtBMR->setText(*rate);
    const double bmr = TypedNumberOrZero(txtBMR);
    if (!(bmr > 0)) {
        // Emptying the box also keeps an intake goal from an earlier rate from standing beside a
        // missing one.
        txtCals->clear();
        return;
    }
    const double weight = TypedNumberOrZero(txtWeight);
    const double goal = TypedNumberOrZero(txtGoalWeight);
    // The diet's part is taken off to lose and added to gain: a rate of 2000 with a part of 350
    // gives 1650 or 2350. Exercise is left out because it is burnt, not eaten.
    if (weight > goal) txtCals->setText(BoxNumber(bmr - diet));
    else if (weight < goal) txtCals->setText(BoxNumber(bmr + diet));
    else txtCals->setText(txtBMR->text());
}

void frmWeighIn::cboWeightLoss_Click()
{
    calcenddate();
    // Needed although calcenddate calls it too: with a rate of 0 that method returns early, and
    // the calorie split would keep the old rate's figures.
    CalcLoss();
    if (!Loading) CalcNutGoals(0);
    enableSave();
}

// --- diet macros and nutrient goals ------------------------------------------------------

void frmWeighIn::cboDiet_Click()
{
    const int index = cboDiet->currentIndex();
    // Positions below CustomDiet are used directly as indexes into FixedDiets, so the list must
    // show the fixed diets first and in the same order.
    if (index >= 0 && index < CustomDiet) {
        const Diet& diet = FixedDiets()[index];
        txtCarbs->setText(BoxNumber(diet.carbs));
        txtProtein->setText(BoxNumber(diet.protein));
        txtFat->setText(BoxNumber(diet.fat));
    } else {
        // While a weigh-in is loading, its own stored percentages are used and the diet is not
        // looked up.
        if (index < 0 || Loading) return;
        // Entries with the data value 1 have their percentages looked up by name; another entry
        // past the fixed ones keeps the percentages on the page.
        if (cboDiet->itemData(index).toInt() == 1) {
            try {
                if (const auto p = DietPercentages(cboDiet->currentText())) {
                    txtProtein->setText(BoxValueText((*p)[0]));
                    txtFat->setText(BoxValueText((*p)[1]));
                    txtCarbs->setText(BoxValueText((*p)[2]));
                }
            } catch (const Failure& f) {
                ShowFailure(f, QStringLiteral("The diet could not be read"), MessageTitle);
            }
        }
    }
    SetGraph();
    goalsFromIntake();
    enableSave();
}

// Brings the three bars and the read-only gram goals in line with the percentages and the intake
// goal.
void frmWeighIn::SetGraph()
{
    if (Loading) return;
    const double p = TypedNumberOrZero(txtProtein), f = TypedNumberOrZero(txtFat), c = TypedNumberOrZero(txtCarbs);
    // The sum may pass 100 while the boxes are being changed one by one, so there is some room. At
    // 60, 50 and 45 it is 155, and the bars and gram goals stay as they were.
    if (p + f + c > 150) return;
    pnlProtein->setPosition(p);
    pnlFat->setPosition(f);
    pnlCarbs->setPosition(c);
    const double cals = TypedNumberOrZero(txtCals);
    // Without an intake goal the bars have moved, but the gram goals keep their last figures.
    if (!(cals > 0)) return;
    // Halves go to the even neighbour: 2000.5 becomes 2000 and 2001.5 becomes 2002. All three gram
    // goals start from the same whole number.
    const double whole = RoundHalfEven(cals);
    const auto gram = [&](QLineEdit* box, double percent, double energy) {
        box->setText(percent > 0 ? BoxNumber(GramGoal(whole, percent, energy)) : QString());
    };
    gram(txtProteinGoal, p, ProteinCalories);
    gram(txtFatGoal, f, FatCalories);
    gram(txtCarbsGoal, c, CarbsCalories);
}

// Writes the calorie, protein, fat and carbohydrate goals into the grid; the other nutrients are
// left alone. A figure of 0 means no intake goal and changes nothing.
void frmWeighIn::CalcNutGoals(qint32 calories)
{
    if (Loading || calories == 0) return;
    SSNutrients->setCellText(2, NutrientPosition::Energy, BoxNumber(calories));
    const auto goal = [&](int row, const QLineEdit* box, double energy) {
        const double percent = TypedNumberOrZero(box);
        // A percentage of 0 writes "0" here, where SetGraph leaves the matching gram box blank.
        SSNutrients->setCellText(2, row, percent > 0 ? BoxNumber(GramGoal(calories, percent, energy)) : QStringLiteral("0"));
    };
    goal(NutrientPosition::Protein, txtProtein, ProteinCalories);
    goal(NutrientPosition::Fat, txtFat, FatCalories);
    goal(NutrientPosition::Carbs, txtCarbs, CarbsCalories);
}

// Builds the nutrient grid: the name in column 1, the editable goal in column 2 and the reference
// value in column 3, with row 0 as the heading.
void frmWeighIn::FormatGrid()
{
    // Drops all rows first, because the loop below adds one for each nutrient.
    SSNutrients->setMaxRows(0);
    SSNutrients->setMaxCols(3);
    SSNutrients->setColWidthTwips(0, 0);
    SSNutrients->setCellText(1, 0, QStringLiteral("Nutrient"));
    SSNutrients->setCellText(2, 0, QStringLiteral("Daily Goal"));
    SSNutrients->setCellText(3, 0, QStringLiteral("Daily Value"));
    SSNutrients->setColWidthTwips(1, 2000);
    SSNutrients->setColWidthTwips(2, 1000);
    SSNutrients->setColWidthTwips(3, 1400);
    SSNutrients->setRowHeightTwips(0, 300);
    SSNutrients->setRedraw(false);
    const QList<NutrientInfo> nutrients = NutrientList();
    for (const NutrientInfo& n : nutrients) {
        // The row number is the nutrient's position in the list, counted from 1. Stored goals are
        // read and written by that position, so the grid must not be sorted or filtered.
        const int r = SSNutrients->maxRows() + 1;
        SSNutrients->setMaxRows(r);
        // Selects the cell that the next calls without coordinates apply to; the order of position
        // first, properties after must be kept.
        SSNutrients->setPosition(1, r);
        SSNutrients->setCellType(SpreadGrid::CellStatic);
        SSNutrients->setLock(true);
        SSNutrients->setBackColor(BandColor(r));
        SSNutrients->setText(n.name + QStringLiteral(" (") + n.measure + QLatin1Char(')'));
        SSNutrients->setPosition(2, r);
        SSNutrients->setCellType(SpreadGrid::CellEdit);
        SSNutrients->setLock(false);
        SSNutrients->setText(QString());
        SSNutrients->setPosition(3, r);
        SSNutrients->setCellType(SpreadGrid::CellStatic);
        SSNutrients->setLock(true);
        const double rda = n.rda.toDouble();
        // A missing or zero reference value shows as an empty cell.
        if (!n.rda.isNull() && rda != 0) SSNutrients->setNumber(rda);
        else SSNutrients->setText(QString());
    }
    SSNutrients->setRedraw(true);
}

void frmWeighIn::LoadNutrientGoals()
{
    const auto user = CurrentUser();
    if (!user) return;
    try {
        const auto goals = NutrientGoals(*user);
        // Without a stored row the goals calculated in Load stay in the grid.
        if (!goals) return;
        for (int k = 1; k <= SSNutrients->maxRows(); ++k) SSNutrients->setCellText(2, k, BoxValueText(NutrientAt(*goals, k)));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The nutrient goals could not be read"), MessageTitle);
    }
}

void frmWeighIn::Command4_Click()
{
    const double calories = TypedNumberOrZero(txtCals);
    // Keeps the figure inside the 32-bit range before it is converted; an empty box gives 0, which
    // CalcNutGoals ignores.
    if (std::abs(calories) < 2147483647.0) CalcNutGoals(ToInt32(calories));
}

void frmWeighIn::cmdDailyValues_Click()
{
    // Copies column 3 over column 2 in every row, so goals typed before are replaced as well.
    for (int r = 1; r <= SSNutrients->maxRows(); ++r) SSNutrients->setCellText(2, r, BoxNumberText(SSNutrients->cellText(3, r)));
    enableSave();
}

} // namespace qv
