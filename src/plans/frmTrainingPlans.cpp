/*
 * Edits a training plan as a grid of rows, beside a picker from which exercises and workouts are
 * added. Choosing a plan runs LoadTP, which fills the header and the grid from storage; saving
 * goes the other way, with gridRow reading the rows back for one SavePlan call. The dialogs opened
 * from here get their ids through the shared DialogText, and PickerMode tells which kind of entry
 * the picker holds. filling_ is set while code fills the header, so that this does not count as an
 * edit and enable Save.
 */
#include "plans/frmTrainingPlans.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"
#include "core/TimeText.h"
#include "core/frmWebView.h"
#include "core/globals.h"
#include "plans/PlanRows.h"
#include "plans/PlanSheets.h"
#include "plans/PlanState.h"
#include "plans/PlanWorkoutRows.h"
#include "plans/frmAddtoTraingingPlan.h"
#include "plans/frmTPStrength.h"
#include "plans/frmTrainingPlanSchedule.h"
#include "plans/frmTrainingPlanAdd.h"
#include "plans/frmTrainingPlanCopy.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"
#include "records/CardioLists.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTime>
#include <cstdlib>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");
constexpr int PanelWidth = 3195;
constexpr int ListTop = 1320;
constexpr int GridLeft = 3300;
constexpr int GridTop = 2340;
constexpr int NotesMargin = 425;   // the description's right edge from the window's, as designed
const QColor DayBack(0xF0, 0xF0, 0xF0);

// A grid column's heading and width. Grid columns count from 1 and the table from 0, so a column's
// entry is at its number less 1.
struct ColumnDesign {
    const char* header;
    int width;   // twips
};
// Columns 1 to 15.
constexpr ColumnDesign Columns[] = {{"", 250},          {"Week", 600},     {"Day", 600},       {"Exercise", 2500},
                                    {"Instruction", 2000}, {"Start Time", 1000}, {"End Time", 1000}, {"Distance", 900},
                                    {"Unit", 900},      {"Duration", 1200}, {"Pace", 900},      {"Unit", 900},
                                    {"Effort", 2700},   {"Equipment", 2700}, {"id", 0}};

// A stored time as the grid shows it: empty for none, for midnight and for
// a text that is no time of day.
QString ShownTime(const QVariant& stored)
{
    if (stored.isNull()) return QString();
    const std::optional<QTime> t = ParseStoredTime(stored.toString());
    if (!t || *t == QTime(0, 0)) return QString();
    return FormatStoredTime(*t);
}

// A time cell's text as stored: Null when empty or no time of day.
QVariant StoredTimeOfCell(const QString& text)
{
    const std::optional<QTime> t = ParseStoredTime(text.trimmed());
    // A variant made from a type alone is null, unlike one that holds an empty string. ShownTime
    // tests for exactly that with isNull.
    return t ? QVariant(FormatStoredTime(*t)) : QVariant(QMetaType(QMetaType::QString));
}

// A stored duration as "hh:mm:ss" when it reads as hours, minutes and
// seconds; any other text as it is.
QString ShownDuration(const QString& stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return stored;
    qint64 seconds = 0;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 0) return stored;
        // Builds the sum place by place: "1:02:03" goes 1, 62, 3723. A part above 59 carries over,
        // so "0:90:00" counts as 5400 seconds, the same as an hour and a half.
        seconds = seconds * 60 + n;
    }
    // The limit is one day: "23:59:59" is 86399 seconds and gets formatted, while "24:00:00" is
    // 86400 and comes back as stored.
    return seconds < 86400 ? FormatDuration(qint32(seconds)) : stored;
}

// The picker's list: an entry is dragged in a format of its own (its id),
// offered for copying only, so the plan grid takes no other text.
const QString PickFormat = QStringLiteral("application/x-quorvane-plan-pick");

class PickList : public QListWidget {
public:
    explicit PickList(QWidget* parent) : QListWidget(parent)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    QStringList mimeTypes() const override { return {PickFormat}; }
    // Packs the first entry's id as decimal text, which the constructor's drop handler parses
    // again. Null tells Qt that there is nothing to drag; otherwise Qt's drag code takes over
    // ownership of the object.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        if (items.isEmpty()) return nullptr;
        auto* data = new QMimeData;
        data->setData(PickFormat, QByteArray::number(items.first()->data(Qt::UserRole).toLongLong()));
        return data;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};

// The picture column: each row's remove picture, drawn centred over the
// cell's background; the cells are read-only and their clicks are the grid's.
class RowPictureDelegate : public QStyledItemDelegate {
public:
    RowPictureDelegate(QObject* parent) : QStyledItemDelegate(parent),
        picture_(ProgramPath(QStringLiteral("Icons/plan_remove.svg"))) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The style first draws the cell without text, which keeps its normal background and
        // selection colours, and the picture then goes on top.
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The picture is a square, 2 pixels shorter than the cell's smaller side and at least 1: a
        // cell of 16 by 20 gets a picture of 14.
        const int side = qMax(1, qMin(option.rect.width(), option.rect.height()) - 2);
        picture_.paint(painter, QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(side, side), option.rect));
    }

private:
    QIcon picture_;
};

} // namespace

frmTrainingPlans::frmTrainingPlans()
{
    setObjectName(QStringLiteral("frmTrainingPlans"));
    setWindowTitle(QStringLiteral("Training Plans"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    SetBackColor(this, QColor(0xDD, 0xEC, 0xFE));
    resize(TwipsToPixelsX(16125), TwipsToPixelsY(10215));

    // The picker's controls are children of this panel, so their positions count from its corner
    // and not from the window's.
    pnlWorkouts = new QWidget(this);
    pnlWorkouts->setObjectName(QStringLiteral("pnlWorkouts"));
    PlaceTwips(pnlWorkouts, 0, 0, PanelWidth, 10215);
    Label2 = MakeLabel(QStringLiteral("Pick an Exercise:"), pnlWorkouts, 120, 150, 2920, 255, true);
    Label2->setObjectName(QStringLiteral("Label2"));
    const char* activities[] = {"Exercises", "Workouts"};
    // The index is handed to cmdActivity_Click, where 0 lists exercises and 1 lists workouts. The
    // lambda captures it by value, as the loop variable is gone when a click arrives.
    for (int i = 0; i < 2; ++i) {
        cmdActivity[std::size_t(i)] = MakeButton(QString::fromLatin1(activities[i]), pnlWorkouts, 120 + i * 1500, 450, 1420);
        cmdActivity[std::size_t(i)]->setObjectName(QStringLiteral("cmdActivity_%1").arg(i));
        connect(cmdActivity[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdActivity_Click(i); });
    }
    cboCategory = MakeList(pnlWorkouts, 120, 930, 2920);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    lstExercises = new PickList(pnlWorkouts);
    lstExercises->setObjectName(QStringLiteral("lstExercises"));
    SetControlKind(lstExercises, ControlKind::ListBox);
    PlaceTwips(lstExercises, 120, ListTop, 2920, 7500);
    cmdAdd = MakeButton(QStringLiteral("Add to Training Plan"), pnlWorkouts, 120, ListTop + 7560, 2920);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setEnabled(false);

    Label1[3] = MakeLabel(QStringLiteral(" Plan"), this, GridLeft, 180, 560);
    cboPlans = MakeList(this, GridLeft + 600, 120, 3600);
    cboPlans->setObjectName(QStringLiteral("cboPlans"));
    Label1[0] = MakeLabel(QStringLiteral("Type"), this, GridLeft + 4350, 180, 560);
    cboType = MakeList(this, GridLeft + 4950, 120, 2400);
    cboType->setObjectName(QStringLiteral("cboType"));

    // Each member pointer is paired with its caption, and names below runs in the same order. A
    // button added here needs an entry there as well, or the loop reads past the end of names.
    const std::pair<QPushButton**, const char*> buttons[] = {{&cmdNew, "Add a Plan"},
                                                             {&cmdSave, "Save Changes"},
                                                             {&cmdDeletePlan, "Delete Plan"},
                                                             {&cmdPrint, "Print Plan"},
                                                             {&cmdSchedule, "Schedule to Calendar"}};
    const char* names[] = {"cmdNew", "cmdSave", "cmdDeletePlan", "cmdPrint", "cmdSchedule"};
    int left = GridLeft;
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        // The fifth button, with the longest caption, is wider. Each button starts 120 twips after
        // the one before it: the first at 3300, the second at 3300 + 1600 + 120 = 5020.
        const int width = i == 4 ? 2100 : 1600;
        *buttons[i].first = MakeButton(QString::fromLatin1(buttons[i].second), this, left, 600, width);
        (*buttons[i].first)->setObjectName(QString::fromLatin1(names[i]));
        left += width + 120;
    }

    Label1[4] = MakeLabel(QStringLiteral("Description"), this, GridLeft, 1110, 1500);
    txtNotes = Limited(new MultiLineBox(this), PlanDescriptionLength);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    SetControlKind(txtNotes, ControlKind::TextBox);
    PlaceTwips(txtNotes, GridLeft, 1365, 16125 - GridLeft - NotesMargin, 855);

    SSCardio = new SpreadGrid(this);
    SSCardio->setObjectName(QStringLiteral("SSCardio"));
    PlaceTwips(SSCardio, GridLeft, GridTop, 12500, 7300);
    // The view counts its columns from 0, the grid's constants count from 1.
    SSCardio->view()->setItemDelegateForColumn(colPicture - 1, new RowPictureDelegate(SSCardio));
    SSCardio->setDropEnabled(true);
    // Has to be the format PickList writes into its drag data, as an entry is offered in no other.
    SSCardio->setDropFormat(PickFormat);

    // These four work on a selected plan. They stay off until LoadTP has shown one, while Add a
    // Plan can be used without.
    for (QPushButton* b : {cmdSave, cmdDeletePlan, cmdPrint, cmdSchedule}) b->setEnabled(false);

    connect(cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(); });
    connect(lstExercises, &QListWidget::itemSelectionChanged, this, [this] { lstExercises_Click(); });
    // activated is raised by the user's choice and not by setCurrentIndex, so code that changes
    // the plan must call cboPlans_Click itself, as SelectPlan does.
    connect(cboPlans, &QComboBox::activated, this, [this] { cboPlans_Click(); });
    connect(cboType, &QComboBox::activated, this, [this] { headerChanged(); });
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] { headerChanged(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdDeletePlan, &QPushButton::clicked, this, [this] { cmdDeletePlan_Click(); });
    connect(cmdSchedule, &QPushButton::clicked, this, [this] { cmdSchedule_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(SSCardio, &SpreadGrid::changed, this, [this] { cmdSave->setEnabled(true); });
    connect(SSCardio, &SpreadGrid::clicked, this, [this](int col, int row) { SSCardio_Click(col, row); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem*> picked = lstExercises->selectedItems();
        if (!picked.isEmpty()) AddToPlan(picked.first()->data(Qt::UserRole).toLongLong());
    });
    // The column and row of the drop are ignored, and the id takes the same way as with the Add
    // button. Text that gives no id adds nothing.
    connect(SSCardio, &SpreadGrid::dropped, this, [this](int, int, const QString& id) {
        if (const std::optional<qint64> picked = PlacedWorkoutId(id)) AddToPlan(*picked);
    });
    connect(SSCardio, &SpreadGrid::comboCloseUp, this,
            [this](int col, int row, bool) { SSCardio_ComboCloseUp(col, row); });
}

void frmTrainingPlans::Load()
{
    TranslateForm(this);
    // The grid needs its columns, and cboType its entries, before a plan is loaded into them, so
    // FormatGrid and LoadCombos come ahead of SelectPlan.
    FormatGrid();
    try {
        LoadCombos();
        cmdActivity_Click(0);
        const QSignalBlocker block(cboPlans);
        cboPlans->clear();
        for (const PlanEntry& plan : PlanList()) cboPlans->addItem(plan.name, plan.id);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The training plans could not be read"), Message);
        return;
    }
    // Filling the list has made the first plan current but has not loaded it; SelectPlan does
    // that. If a read failed above, this point is not reached and the plan buttons stay disabled.
    if (cboPlans->count() > 0) SelectPlan(0);
    else cboPlans->setCurrentIndex(-1);
}

void frmTrainingPlans::QueryUnload(bool& cancel, UnloadMode mode)
{
    Q_UNUSED(cancel)
    Q_UNUSED(mode)
    Loading = false;
    // An id left behind here could be taken up by a form that reads DialogText when it loads, as
    // the schedule dialog does.
    DialogText.clear();
}

void frmTrainingPlans::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    const QSize page = pageSize();
    const int w = PixelsToTwipsX(page.width());
    const int h = PixelsToTwipsY(page.height());
    pnlWorkouts->resize(pnlWorkouts->width(), page.height());
    // The list takes what remains after 1320 twips above it and 1200 below. A page 10215 high
    // gives it 7695, and the Add button follows 60 further down, at 9075. abs keeps the size from
    // turning negative when the window is smaller than these margins.
    const int listHeight = std::abs(h - ListTop - 1200);
    lstExercises->resize(lstExercises->width(), TwipsToPixelsY(listHeight));
    cmdAdd->move(cmdAdd->x(), TwipsToPixelsY(ListTop + listHeight + 60));
    // The grid fills the space right of the panel and below the description. A page 16125 wide
    // gives 16125 - 3300 - 300 = 12525.
    SSCardio->resize(TwipsToPixelsX(std::abs(w - GridLeft - 300)), TwipsToPixelsY(std::abs(h - GridTop - 550)));
    // The description above the grid keeps its designed margin to the right
    // edge as the grid does, so a window made narrower never cuts it.
    txtNotes->resize(TwipsToPixelsX(std::abs(w - GridLeft - NotesMargin)), txtNotes->height());
}

// The window has no default button (no button is auto-default): Return or
// Enter presses the button that has the focus, and nothing when a control
// leaves it unused (the grid while no cell is edited, the lists).
void frmTrainingPlans::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) button->click();
        // Accepted even when no button was pressed, so that Return and Enter do not reach the
        // handling in Form.
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

// Turns seconds into hours, minutes and seconds by division and remainder: 3725 becomes
// "01:02:05". Two digits is a minimum and not a limit, so 360000 becomes "100:00:00".
QString frmTrainingPlans::timestring(qint32 seconds)
{
    const qint32 hours = seconds / 3600;
    const qint32 minutes = seconds % 3600 / 60;
    const qint32 rest = seconds % 60;
    const auto two = [](qint32 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(rest);
}

// --- the plan and its grid --------------------------------------------------------------

void frmTrainingPlans::FormatGrid()
{
    SpreadGrid* g = SSCardio;
    // Removes the plan rows. Row 0 is the heading row, which the loop below fills; plan rows count
    // from 1.
    g->setMaxRows(0);
    g->setMaxCols(colIcon);
    for (int col = colPicture; col <= colIcon; ++col) {
        const ColumnDesign& design = Columns[col - 1];
        g->setCellText(col, 0, QString::fromLatin1(design.header));
        g->setColWidthTwips(col, design.width);
    }
}

void frmTrainingPlans::LoadCombos()
{
    // Read before the list is cleared, so that a failure here leaves the former entries in place.
    const QStringList types = PreparePlanTypes();
    const QSignalBlocker block(cboType);
    cboType->clear();
    cboType->addItems(types);
    cboType->setCurrentIndex(-1);
}

// Setting the index in code does not raise activated, so the load is called directly. The dialog
// that adds a plan also comes through here, after it has appended its entry to cboPlans.
void frmTrainingPlans::SelectPlan(int index)
{
    cboPlans->setCurrentIndex(index);
    cboPlans_Click();
}

void frmTrainingPlans::cboPlans_Click()
{
    if (cboPlans->currentIndex() < 0) return;
    try {
        LoadTP();
    } catch (const Failure& failure) {
        // LoadTP may have thrown with the flag still set, and headerChanged would then ignore the
        // user's edits from there on.
        filling_ = false;
        MsgBox(QStringLiteral("Error cboPlans:") + failure.description(), vbOKOnly);
    }
}

// Replaces the header and the grid with the stored plan, then sets the buttons to match. A row
// with an empty type is a cardio row with editable figures; any other row stands for a placed
// workout.
void frmTrainingPlans::LoadTP()
{
    if (cboPlans->currentIndex() < 0) return;
    PlanId = qint32(cboPlans->currentData().toLongLong());
    filling_ = true;
    if (const std::optional<PlanHeader> header = ReadPlanHeader(PlanId)) {
        txtNotes->setPlainText(header->description);
        // A type the list does not hold (a plan from the exchange) is added
        // to it for this plan: shown and saved back as stored, never replaced
        // by the type of the plan shown before.
        const QString type = header->category.trimmed();
        SelectListItem(cboType, type);
        if (!type.isEmpty() && !SameName(cboType->currentText(), type)) {
            const QSignalBlocker block(cboType);
            cboType->addItem(type);
            cboType->setCurrentIndex(cboType->count() - 1);
        }
    }

    SpreadGrid* g = SSCardio;
    const bool redraw = g->redraw();
    // Holds back repainting while the cells are filled. The former setting is remembered and put
    // back at the end, so a caller that had already turned drawing off keeps it off.
    g->setRedraw(false);
    g->setMaxRows(0);
    const QList<PlanRow> rows = ReadPlanRows(PlanId);
    // The lists of the cardio rows' drop-down cells, read once.
    effortChoices_ = QStringList{QString()};
    QStringList equipment;
    // Without a current user the effort list has just its blank entry and the equipment list is
    // empty. Stored effort levels then appear as plain numbers.
    if (const std::optional<qlonglong> user = CurrentUser()) {
        // The blank entry at index 0 stands for no level, so the first level read is at index 1
        // and the third at index 3. fillCardioRow and gridRow rely on this by using the index as
        // the intensity itself.
        for (const IntensityLevel& level : IntensityLevels(*user))
            effortChoices_ << QString::number(level.intensity) + QLatin1Char(' ') + level.description;
        equipment = UserEquipment(*user);
    }
    g->setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r) {
        const PlanRow& row = rows[r - 1];
        // Column 0 carries the row's type, and later code tells the two kinds of row apart by it:
        // it is empty for cardio, and otherwise PlacedWorkoutId reads the workout's id from it.
        g->setCellText(0, r, row.type);
        g->setPosition(colPicture, r);
        g->setCellType(SpreadGrid::CellStatic);
        for (const int col : {int(colWeek), int(colDay)}) {
            g->setPosition(col, r);
            g->setCellType(SpreadGrid::CellInteger);
            // Days run from 1 to 7 and weeks from 1 to 9999. gridRow applies the day range and the
            // lower week limit again when it reads the cells.
            g->setTypeNumberRange(1, col == colDay ? 7 : 9999);
            g->setBackColor(DayBack);
            g->setNumber(col == colDay ? row.day : row.week);
        }
        g->setPosition(colExercise, r);
        g->setCellType(SpreadGrid::CellStatic);
        g->setText(row.name);
        g->setCellText(colInstruction, r, row.comments);
        for (const int col : {int(colStart), int(colEnd)}) {
            g->setPosition(col, r);
            g->setCellType(SpreadGrid::CellTime);
            g->setTypeTime24Hour(false);
            g->setText(ShownTime(col == colStart ? row.startTime : row.endTime));
        }
        // A placed workout has no distance, pace or effort of its own, so those cells are emptied
        // and made static, and the cardio setup below is skipped.
        if (!row.type.isEmpty()) {
            for (int col = colDistance; col <= colEffort; ++col) {
                g->setPosition(col, r);
                g->setCellType(SpreadGrid::CellStatic);
                g->setText(QString());
            }
            continue;
        }
        // The blank entry is not a level, hence the - 1: with five levels the list has six entries
        // and 5 is passed.
        fillCardioRow(r, row, int(effortChoices_.size()) - 1);
        g->setPosition(colEquipment, r);
        g->setCellType(SpreadGrid::CellComboBox);
        g->setTypeComboEditable(true);
        g->setTypeComboItems(equipment);
        g->setText(row.equipment);
    }
    g->setRedraw(redraw);
    filling_ = false;

    // A plan without rows has nothing to put on the calendar, though it can still be printed or
    // deleted.
    cmdSchedule->setEnabled(g->maxRows() > 0);
    cmdDeletePlan->setEnabled(true);
    cmdPrint->setEnabled(true);
    // Comes after the filling, because the grid's changed signal turns Save on and what is shown
    // now equals what is stored.
    cmdSave->setEnabled(false);
}

// Gives the cells of a cardio row their types and contents; the equipment cell is left to LoadTP.
// levels is the number of effort levels without the blank entry. Each setter works on the cell
// that setPosition chose last, so the position must be set before the type, and the type before
// the content.
void frmTrainingPlans::fillCardioRow(int r, const PlanRow& row, int levels)
{
    SpreadGrid* g = SSCardio;
    for (const int col : {int(colDistance), int(colPace)}) {
        g->setPosition(col, r);
        g->setCellType(SpreadGrid::CellNumber);
        g->setTypeDecimals(2);
        if (col == colDistance) g->setNumber(row.distance);
        else if (row.pace) g->setNumber(*row.pace);
        else g->setText(QString());   // no pace given: the cell stays empty
    }
    g->setPosition(colUnit, r);
    g->setCellType(SpreadGrid::CellStatic);
    g->setText(row.distanceUnit);
    g->setPosition(colDuration, r);
    g->setCellType(SpreadGrid::CellMask);
    g->setTypeMask(QStringLiteral("99:99:99"));
    // The cell has a fixed mask, so a missing duration is shown as zeros. gridRow uses the same
    // text when it finds the cell empty.
    g->setText(row.duration.isEmpty() ? QStringLiteral("00:00:00") : ShownDuration(row.duration));
    g->setPosition(colSpeedUnit, r);
    g->setCellType(SpreadGrid::CellComboBox);
    g->setTypeComboEditable(false);
    g->setTypeComboItems({QStringLiteral("mph"), QStringLiteral("min/mile"), QStringLiteral("kph"),
                          QStringLiteral("min/km"), QStringLiteral("meters")});
    // The order matters: the unit that goes with the user's weight unit is set first, and the
    // stored unit is then set over it.
    g->setText(WeightUnit == QLatin1String("lbs") ? QStringLiteral("mph") : QStringLiteral("kph"));
    g->setText(row.speedUnit);
    g->setPosition(colEffort, r);
    g->setCellType(SpreadGrid::CellComboBox);
    g->setTypeComboEditable(false);
    // Plans are shared: a level this user's list lacks shows as its number.
    QStringList choices = effortChoices_;
    // With five levels and a stored level of 7, "7" is appended as the seventh entry and index 6
    // is selected. A stored 3 simply selects index 3, and a negative value the blank entry.
    if (row.intensity > levels) choices << QString::number(row.intensity);
    g->setTypeComboItems(choices);
    g->setTypeComboIndex(row.intensity > levels ? int(choices.size()) - 1 : qMax(0, row.intensity));
    g->setPosition(colIcon, r);
    g->setNumber(row.icon);
}

// Reads row r back into the form SavePlan takes, the reverse of what LoadTP does. Although the
// method is const it moves the grid's current position, since value, text and typeComboIndex read
// from there.
PlanRow frmTrainingPlans::gridRow(int r) const
{
    SpreadGrid* g = SSCardio;
    PlanRow row;
    row.type = g->cellText(0, r).trimmed();
    // A cell that yields 0 is saved as week 1 or day 1, and a day of 9 as 7.
    row.week = qMax(1, int(LenientNumberOrZero(g->cellText(colWeek, r))));
    row.day = qBound(1, int(LenientNumberOrZero(g->cellText(colDay, r))), 7);
    row.name = g->cellText(colExercise, r);
    row.comments = g->cellText(colInstruction, r);
    row.startTime = StoredTimeOfCell(g->cellText(colStart, r));
    row.endTime = StoredTimeOfCell(g->cellText(colEnd, r));
    // A placed workout ends here, and its cardio fields keep the defaults of PlanRow.
    if (!row.type.isEmpty()) return row;
    g->setPosition(colDistance, r);
    row.distance = LenientNumberOrZero(g->value());
    row.distanceUnit = g->cellText(colUnit, r);
    QString duration = g->cellText(colDuration, r);
    // An underscore marks a place of the mask left unfilled and counts as zero: "01:3_:__" is
    // saved as "01:30:00".
    duration.replace(QLatin1Char('_'), QLatin1Char('0'));
    row.duration = duration.isEmpty() ? QStringLiteral("00:00:00") : duration;
    g->setPosition(colPace, r);
    row.pace = StoredPace(g->value());
    row.speedUnit = g->cellText(colSpeedUnit, r);
    g->setPosition(colEffort, r);
    const int chosen = g->typeComboIndex();
    const int levels = int(effortChoices_.size()) - 1;
    // Undoes the choice made in fillCardioRow. An index within the user's levels is the intensity
    // itself; beyond them the entry's text is the number, so with five levels index 6 showing "7"
    // gives 7 and not 6.
    row.intensity = chosen >= 0 && chosen <= levels ? chosen : int(LenientNumberOrZero(g->text()));
    row.equipment = g->cellText(colEquipment, r);
    row.icon = LenientNumberOrZero(g->cellText(colIcon, r));
    return row;
}

// A plain save names no removed workouts; SSCardio_Click passes the ones whose rows it deleted.
void frmTrainingPlans::cmdSave_Click() { savePlan({}); }

// Collects the header and the grid rows in their present order and passes them to SavePlan in one
// call. The outcome shows in cmdSave, which is disabled after success and enabled after a failure.
// SSCardio_Click reads that state, so the two must be changed together.
void frmTrainingPlans::savePlan(const QList<qint64>& removedWorkouts)
{
    if (cboPlans->currentIndex() < 0) {
        MsgBox(QStringLiteral("Please select a plan before saving."), vbInformation, Message);
        return;
    }
    PlanId = qint32(cboPlans->currentData().toLongLong());
    PlanHeader header{cboPlans->currentText(), txtNotes->toPlainText(), cboType->currentText()};
    QList<PlanRow> rows;
    for (int r = 1; r <= SSCardio->maxRows(); ++r) rows.append(gridRow(r));
    try {
        SavePlan(PlanId, header, rows, removedWorkouts);
    } catch (const Failure& failure) {
        // The grid stays as it is, for another try.
        cmdSave->setEnabled(true);
        MsgBox(QStringLiteral("Save Error :") + failure.description(), vbOKOnly);
        return;
    }
    cmdSave->setEnabled(false);
    cmdSchedule->setEnabled(SSCardio->maxRows() > 0);
    cmdPrint->setEnabled(true);
}

// Builds the sheet from what the window shows and not from the stored plan, so edits that are not
// saved yet are printed as well. The lines of placed workouts are not in the grid and are read
// separately, which is where a Failure can come from. The result tells cmdPrint_Click whether
// there is a page to open.
bool frmTrainingPlans::CreateHTML()
{
    PlanSheetData sheet{cboPlans->currentText(), CurrentUserName, txtNotes->toPlainText(),
                        WeightUnit.compare(QLatin1String("lbs"), Qt::CaseInsensitive) != 0, {}};
    SpreadGrid* g = SSCardio;
    for (int r = 1; r <= g->maxRows(); ++r) {
        const auto cell = [g, r](int col) { return g->cellText(col, r); };
        PlanSheetRow row{cell(colWeek), cell(colDay), cell(colExercise), cell(colInstruction), cell(colStart),
                         cell(colEnd), cell(colDistance), cell(colUnit), cell(colDuration), cell(colPace),
                         cell(colSpeedUnit), cell(colEffort), {}};
        // A cardio row has no workout id in column 0, and its list of lines stays empty.
        if (const std::optional<qint64> workout = PlacedWorkoutId(cell(0))) row.lines = PlacedWorkoutSheetLines(*workout);
        sheet.rows.append(row);
    }
    return WriteReportPage(PlanSheetFileName(sheet.planName), PlanSheet(sheet));
}

void frmTrainingPlans::cmdPrint_Click()
{
    bool written = false;
    try {
        written = CreateHTML();
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plan's workouts could not be read"), Message);
        return;
    }
    if (written) WebViewRequest(QString(), ReportPage);
}

void frmTrainingPlans::cmdSchedule_Click()
{
    if (cboPlans->currentIndex() < 0) return;
    // The dialog reads the id in its Load, so it must be in place before ShowModal. It is cleared
    // once the dialog has closed.
    DialogText = QString::number(cboPlans->currentData().toLongLong());
    // A QPointer becomes null when its form is deleted, which can happen while the modal dialog
    // runs. So it is tested before the form is used again, and a form that still exists and is not
    // yet unloaded is unloaded here. The other dialogs in this class are opened in the same way.
    QPointer<frmTrainingPlanSchedule> schedule = DefaultInstance<frmTrainingPlanSchedule>();
    schedule->ShowModal();
    if (schedule && !schedule->isUnloaded()) schedule->unloadForm();
    DialogText.clear();
}

void frmTrainingPlans::headerChanged()
{
    // txtNotes raises textChanged for text set by LoadTP and clearPlan too, and that must not
    // count as the user's edit.
    if (filling_) return;
    cmdSave->setEnabled(!cboPlans->currentText().trimmed().isEmpty());
}

void frmTrainingPlans::SSCardio_Click(int col, int row)
{
    // A click in the picture column removes the row; clicks on the heading row or in other columns
    // do nothing.
    if (row < 1 || col != colPicture || row > SSCardio->maxRows()) return;
    const std::optional<qint64> workout = PlacedWorkoutId(SSCardio->cellText(0, row));
    // The workout's id had to be read first, as the cell is gone after this. The removal is saved
    // at once, and the other edits in the grid are saved with it.
    SSCardio->deleteRows(row, 1);
    pendingRemovals_ << (workout ? QList<qint64>{*workout} : QList<qint64>{});
    savePlan(pendingRemovals_);
    // If Save is still enabled the save has failed. The ids are then kept, so that the next
    // removal passes them on again.
    if (!cmdSave->isEnabled()) pendingRemovals_.clear();
}

void frmTrainingPlans::SSCardio_ComboCloseUp(int col, int row)
{
    // Closing the drop-down counts as an edit, even if the same entry was chosen again.
    cmdSave->setEnabled(true);
    SSCardio->setActiveCell(col, row);
}

// --- the picker -----------------------------------------------------------------------------

void frmTrainingPlans::cmdActivity_Click(int index)
{
    {
        const QSignalBlocker block(cboCategory);
        cboCategory->clear();
    }
    lstExercises->clear();
    cmdAdd->setEnabled(false);
    if (index == 0) {
        Label2->setText(QStringLiteral("Pick an Exercise:"));
        // Set before a category is selected, because cboCategory_Click decides by the mode which
        // kind of entry to read.
        PickerMode = QStringLiteral("exercise");
        {
            const QSignalBlocker block(cboCategory);
            cboCategory->addItems(CardioCategories());
            cboCategory->addItem(QStringLiteral("All"));
            cboCategory->setCurrentIndex(-1);
        }
        SelectListItem(cboCategory, QStringLiteral("Training"));
    } else if (index == 1) {
        PickerMode = QStringLiteral("workout");
        Label2->setText(QStringLiteral("Pick a Workout:"));
        {
            const QSignalBlocker block(cboCategory);
            cboCategory->addItems(WorkoutCategoryNames());
            cboCategory->setCurrentIndex(-1);
        }
        // Goes back to the workout category used last, which cboCategory_Click stores when it
        // fills the list.
        SelectListItem(cboCategory, WorkoutCategory);
    }
}

void frmTrainingPlans::cboCategory_Click()
{
    if (cboCategory->currentIndex() < 0) return;
    // Emptied before the read, so after a failure the picker is empty and does not show entries of
    // another category.
    lstExercises->clear();
    cmdAdd->setEnabled(false);
    const QString category = cboCategory->currentText();
    try {
        if (PickerMode == QLatin1String("exercise")) {
            for (const CardioLibraryExercise& e : ExercisesOfCategory(category)) {
                auto* item = new QListWidgetItem(e.name, lstExercises);
                // The id travels with the entry under UserRole; the Add button, the drag and
                // lstExercises_Click take it from there, so entries may share a name.
                item->setData(Qt::UserRole, e.id);
            }
        } else if (PickerMode == QLatin1String("workout")) {
            for (const WorkoutEntry& w : WorkoutsOfCategory(category)) {
                auto* item = new QListWidgetItem(w.name, lstExercises);
                item->setData(Qt::UserRole, w.id);
            }
            WorkoutCategory = category;
            LayOutWorkoutGrid(category);
        }
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The list could not be read"), Message);
    }
}

void frmTrainingPlans::lstExercises_Click()
{
    const QList<QListWidgetItem*> selected = lstExercises->selectedItems();
    cmdAdd->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) return;
    DialogText = QString::number(selected.first()->data(Qt::UserRole).toLongLong());
}

// Opens the dialog that fits the picker's mode for the given id. When the dialog has closed,
// however that came about, the plan is loaded again so that rows stored by the dialog appear in
// the grid.
void frmTrainingPlans::AddToPlan(qint64 pickedId)
{
    if (PickerMode != QLatin1String("exercise") && PickerMode != QLatin1String("workout")) return;
    DialogText = QString::number(pickedId);
    // The dialog names the exercise by the list's entry: a dropped entry is
    // the one picked.
    for (int i = 0; i < lstExercises->count(); ++i)
        if (lstExercises->item(i)->data(Qt::UserRole).toLongLong() == pickedId) {
            // Selecting the row would run lstExercises_Click; with signals blocked just the
            // highlight moves, and DialogText already holds the id.
            const QSignalBlocker block(lstExercises);
            lstExercises->setCurrentRow(i);
        }
    if (PickerMode == QLatin1String("exercise")) {
        QPointer<frmAddtoTraingingPlan> add = DefaultInstance<frmAddtoTraingingPlan>();
        add->ShowModal();
        if (add && !add->isUnloaded()) add->unloadForm();
    } else {
        // The two ways into showStrengthDialog differ in this flag and in the id: here it is false
        // and DialogText holds the picker's entry, in OpenPlacedWorkout it is true and DialogText
        // holds a workout already placed in the plan.
        PlanWorkoutLoaded = false;
        showStrengthDialog();
    }
    cboPlans_Click();
}

// Opens the workout of the grid's active row. A cardio row has no workout id in column 0, so
// nothing happens for it.
void frmTrainingPlans::OpenPlacedWorkout()
{
    const int row = SSCardio->activeRow();
    if (row < 1 || row > SSCardio->maxRows()) return;
    const std::optional<qint64> workout = PlacedWorkoutId(SSCardio->cellText(0, row));
    if (!workout) return;
    DialogText = QString::number(*workout);
    PlanWorkoutLoaded = true;
    showStrengthDialog();
    DialogText.clear();
}

void frmTrainingPlans::showStrengthDialog()
{
    QPointer<frmTPStrength> strength = DefaultInstance<frmTPStrength>();
    strength->ShowModal();
    if (strength && !strength->isUnloaded()) strength->unloadForm();
}

// --- creating, copying and deleting ---------------------------------------------------------

void frmTrainingPlans::clearPlan()
{
    // Returns the window to having no plan. The flag covers the steps below because emptying
    // txtNotes raises textChanged, and the buttons go off last. Removals still pending are
    // dropped, since they belong to the plan being left.
    filling_ = true;
    cboPlans->setCurrentIndex(-1);
    txtNotes->clear();
    cboType->setCurrentIndex(-1);
    SSCardio->setMaxRows(0);
    PlanId = 0;
    pendingRemovals_.clear();
    filling_ = false;
    for (QPushButton* b : {cmdSchedule, cmdDeletePlan, cmdSave, cmdPrint}) b->setEnabled(false);
}

void frmTrainingPlans::cmdNew_Click()
{
    // The window is emptied before the dialog opens. A plan that gets created is listed and
    // selected by the dialog itself; after a cancel the window stays without a plan.
    clearPlan();
    QPointer<frmTrainingPlanAdd> add = DefaultInstance<frmTrainingPlanAdd>();
    add->ShowModal();
    if (add && !add->isUnloaded()) add->unloadForm();
}

void frmTrainingPlans::cmdDeletePlan_Click()
{
    if (cboPlans->currentIndex() < 0) return;
    if (MsgBox(QStringLiteral("Delete this Training Plan?"), vbQuestion | vbYesNo, QStringLiteral("Action")) != vbYes)
        return;
    try {
        // Deleted from storage first: if that fails, the plan is still listed and shown.
        DeletePlan(cboPlans->currentData().toLongLong());
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The plan could not be deleted"), Message);
        return;
    }
    {
        const QSignalBlocker block(cboPlans);
        // Removing the current entry can make a neighbouring plan current without loading it.
        // clearPlan then sets the index to -1, so no other plan's name stands above the deleted
        // plan's rows.
        cboPlans->removeItem(cboPlans->currentIndex());
    }
    clearPlan();
}

// The dialog takes its source from cboPlans, so the plan to copy has to be selected here
// beforehand. The grid is not loaded again afterwards, as the rows go into a plan other than the
// one shown.
void frmTrainingPlans::OpenCopyDialog()
{
    QPointer<frmTrainingPlanCopy> copy = DefaultInstance<frmTrainingPlanCopy>();
    copy->ShowModal();
    if (copy && !copy->isUnloaded()) copy->unloadForm();
}

} // namespace qv
