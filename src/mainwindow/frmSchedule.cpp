/*
 * Lets a person collect calendar days for one item and hands them back as a list of date texts.
 * ScheduleDateList puts the item's name in DialogText and the target list in List1, then shows the
 * form modally; Load reads DialogText and CurrentDate to set up the fields. Each change of rule,
 * start date or weeks runs ApplyRule, which adds days to the calendar's selection, and the save
 * button writes that selection into the list before the form unloads. The caller then reads the
 * list, so the list is the channel for the result.
 */
#include "mainwindow/frmSchedule.h"

#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "mainwindow/MultiDateCalendar.h"
#include "mainwindow/frmMain.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

// The rules in the order of the list.
enum Rule { Today, Every2, Every3, Every4, Every5, MonWedFri, TueThu, Every7, MonFri, Weekends };

// ApplyRule uses the list index directly as a Rule, so a caption moved or inserted here needs the
// same change in the enum.
const char* const RuleCaptions[] = {"Today",       "Every Second Day", "Every Third Day", "Every Fourth Day",
                                    "Every Fifth Day", "Mon/Wed/Fri",  "Tue/Thu",         "Every Seventh Day",
                                    "Mon-Fri",     "Weekends"};

// `k` counts days from the start date, so the start day itself (k = 0) fits each "Every ..." rule.
// "Every Third Day" from a Wednesday takes k = 0, 3, 6: Wednesday, Saturday, Tuesday.
bool ruleHolds(int rule, qint64 k, int dayOfWeek)
{
    switch (rule) {
    case Every2: return k % 2 == 0;
    case Every3: return k % 3 == 0;
    case Every4: return k % 4 == 0;
    case Every5: return k % 5 == 0;
    case Every7: return k % 7 == 0;
    case MonWedFri: return dayOfWeek == Qt::Monday || dayOfWeek == Qt::Wednesday || dayOfWeek == Qt::Friday;
    case TueThu: return dayOfWeek == Qt::Tuesday || dayOfWeek == Qt::Thursday;
    // Qt numbers the days from Monday = 1 to Sunday = 7, which lets one comparison pick out the
    // working days or the weekend.
    case MonFri: return dayOfWeek <= Qt::Friday;
    case Weekends: return dayOfWeek >= Qt::Saturday;
    default: return false;
    }
}

QDate currentDay()
{
    const QDate d = ParseStoredDate(CurrentDate);
    return d.isValid() ? d : Clock::today();
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    SetControlKind(l, ControlKind::Label);
    return l;
}

} // namespace

frmSchedule::frmSchedule(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(QStringLiteral("Select the days to save this workout to"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    txtExercise = new QLineEdit(this);
    txtExercise->setObjectName(QStringLiteral("txtExercise"));
    SetControlKind(txtExercise, ControlKind::TextBox);
    layout->addWidget(txtExercise);

    lblHint = caption(QStringLiteral("* Select additional days by clicking on them."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    layout->addWidget(lblHint);

    calview = new MultiDateCalendar(this);
    calview->setObjectName(QStringLiteral("calview"));
    layout->addWidget(calview);

    cmdSchedule = new QPushButton(QStringLiteral("Save to my calendar"), this);
    cmdSchedule->setObjectName(QStringLiteral("cmdSchedule"));
    layout->addWidget(cmdSchedule);

    GroupBox1 = new QGroupBox(QStringLiteral("Optional Scheduling"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    cboStartDate = new QDateEdit(GroupBox1);
    cboStartDate->setObjectName(QStringLiteral("cboStartDate"));
    cboStartDate->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    cboStartDate->setCalendarPopup(true);
    grid->addWidget(caption(QStringLiteral("Start on"), GroupBox1), 0, 0);
    grid->addWidget(cboStartDate, 0, 1, 1, 3);

    txtWeeks = new QLineEdit(QStringLiteral("1"), GroupBox1);
    txtWeeks->setObjectName(QStringLiteral("txtWeeks"));
    txtWeeks->setMaximumWidth(48);
    UpDown1 = new UpDownControl(txtWeeks, 1, MaxWeeks, GroupBox1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    grid->addWidget(caption(QStringLiteral("for"), GroupBox1), 1, 0);
    auto* weeks = new QHBoxLayout;
    weeks->setSpacing(0);
    weeks->addWidget(txtWeeks);
    weeks->addWidget(UpDown1);
    weeks->addSpacing(6);
    weeks->addWidget(caption(QStringLiteral("week(s)"), GroupBox1));
    weeks->addStretch(1);
    grid->addLayout(weeks, 1, 1, 1, 3);

    cboSchedule = new QComboBox(GroupBox1);
    cboSchedule->setObjectName(QStringLiteral("cboSchedule"));
    SetControlKind(cboSchedule, ControlKind::ComboBox);
    grid->addWidget(caption(QStringLiteral("Pick a Schedule"), GroupBox1), 2, 0);
    grid->addWidget(cboSchedule, 2, 1, 1, 3);
    layout->addWidget(GroupBox1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtExercise, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSchedule->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdSchedule, &QPushButton::clicked, this, &frmSchedule::cmdSchedule_Click);
    // Both signals are needed: currentIndexChanged stays silent when the same entry is picked
    // again, while activated reports that too, so a rule can be laid a second time.
    connect(cboSchedule, &QComboBox::currentIndexChanged, this, &frmSchedule::ApplyRule);
    connect(cboSchedule, &QComboBox::activated, this, &frmSchedule::ApplyRule);
    connect(cboStartDate, &QDateEdit::dateChanged, this, &frmSchedule::ApplyRule);
    connect(txtWeeks, &QLineEdit::textChanged, this, &frmSchedule::ApplyRule);
}

void frmSchedule::Load()
{
    TranslateForm(this);
    setWindowTitle(QStringLiteral("Schedule ") + CurrentView);
    txtExercise->setText(DialogText);
    // Set directly because textChanged is not emitted when the new text equals the old one, as
    // with an empty name in an empty box.
    cmdSchedule->setEnabled(!DialogText.trimmed().isEmpty());
    const QDate day = currentDay();
    cboStartDate->setDate(day);
    calview->setSelectedDate(day);
    FillCombos();
}

void frmSchedule::FillCombos()
{
    // Clearing and filling the list changes its index; without the blocker those changes would run
    // ApplyRule before the list is complete. The explicit call below lays the first rule instead.
    const QSignalBlocker block(cboSchedule);
    cboSchedule->clear();
    for (const char* rule : RuleCaptions) cboSchedule->addItem(QString::fromLatin1(rule));
    cboSchedule->setCurrentIndex(0);
    ApplyRule();
}

// Days are added and none are taken away here, so changing the rule, date or weeks keeps the days
// already selected.
void frmSchedule::ApplyRule()
{
    const int rule = cboSchedule->currentIndex();
    if (rule < 0) return;
    if (rule == Today) {
        calview->addDay(currentDay());
        return;
    }
    const QDate start = cboStartDate->date();
    // The days S to S + 7W - 1 (whole days up to there for a fraction of a
    // week); more weeks than the up-down control offers are not laid out.
    const double weeks = std::min(TypedNumber(txtWeeks->text()).value_or(0), double(MaxWeeks));
    // Two weeks give 13, so k runs from 0 to 13, or 14 days. One and a half weeks give 9.5, so k
    // stops at 9. Zero or text without a number gives -1 and lays no day.
    const double last = 7.0 * weeks - 1.0;
    for (qint64 k = 0; k <= last; ++k) {
        const QDate day = start.addDays(k);
        if (ruleHolds(rule, k, day.dayOfWeek())) calview->addDay(day);
    }
}

void frmSchedule::cmdSchedule_Click()
{
    QListWidget* target = List1;
    if (!target && frmMain::instance()) target = frmMain::instance()->List1;
    if (target) {
        target->clear();
        for (const auto& [first, last] : calview->ranges())
            for (QDate d = first; d <= last; d = d.addDays(1)) target->addItem(FormatStoredDate(d));
    }
    unloadForm();
}

// The list is emptied before the form opens, so closing without saving returns no days. DialogText
// must be set before ShowModal, because Load takes the item's name from it.
QStringList ScheduleDateList(QListWidget* List1, const QString& itemName)
{
    QListWidget fallback;
    QListWidget* list = List1 ? List1 : &fallback;
    list->clear();
    DialogText = itemName.trimmed();
    frmSchedule* chooser = DefaultInstance<frmSchedule>();
    chooser->List1 = list;
    chooser->ShowModal();
    DialogText.clear();
    QStringList days;
    for (int i = 0; i < list->count(); ++i) days.append(list->item(i)->text());
    return days;
}

} // namespace qv
