/*
 * Adds a library exercise to the workout grid, one line per set, with reps and weight that may
 * rise or fall from set to set. The id arrives as text in DialogText; LoadExercise fetches the
 * exercise, fills the boxes with its last values and records exerciseId_, without which nothing
 * can be added. The add button checks the boxes in turn, writes the lines into the workout
 * window's grid, stores the entered figures as the exercise's last values and closes. The pictures
 * work apart from this: imageTags holds their names, and a click on a thumbnail changes the
 * preview.
 */
#include "strength/log/frmWorkoutAddExercise.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/TextIntake.h"
#include "platform/MultiLineBox.h"
#include "platform/UpDownControl.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/NumberValidator.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Design.h"
#include "strength/log/WorkoutRows.h"
#include "strength/log/frmMainWorkouts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace qv {

namespace {

constexpr int ThumbLeft = 120;
constexpr int ThumbTop = 300;
constexpr int ThumbHeight = 1100;
constexpr int ThumbGap = 1160;

// A picture of the images folder by a stored name; nothing for a name that is
// not a bare file name or a file that cannot be read.
QPixmap PictureOf(const QString& name)
{
    const QString bare = name.trimmed();
    if (bare.isEmpty() || bare.contains(QLatin1Char('/')) || bare.contains(QLatin1Char('\\')) || bare == QLatin1String("..")
        || bare == QLatin1String("."))
        return {};
    QImageReader reader(QDir(ProgramPath(QStringLiteral("images"))).filePath(bare));
    // The format is taken from the file's content, so a picture with the wrong extension still
    // loads. A failed read gives a null image and so an empty pixmap.
    reader.setDecideFormatFromContent(true);
    return QPixmap::fromImage(reader.read());
}

// A box of a weight takes three decimals; a box of a count (sets, reps) whole
// numbers only.
QLineEdit* NumberBox(QWidget* parent, int left, int top, int width, const QString& name, int places = 3)
{
    QLineEdit* box = MakeEdit(parent, left, top, width);
    box->setObjectName(name);
    // The validator has the box as its parent and is deleted with it.
    box->setValidator(new NumberValidator(places, false, 6, box));
    return box;
}

} // namespace

frmWorkoutAddExercise::frmWorkoutAddExercise(frmMainWorkouts* workouts) : workouts_(workouts)
{
    setObjectName(QStringLiteral("frmWorkoutAddExercise"));
    setWindowTitle(QStringLiteral("Add Exercise to Workout"));
    SetFixedDialog(this, 7800, 9600);

    lblExercise = MakeLabel(QStringLiteral("Exercise"), this, 120, 120, 7500, 285, true);
    lblExercise->setObjectName(QStringLiteral("lblExercise"));
    lblMuscleGroup = MakeLabel(QStringLiteral("Muscle Group"), this, 120, 420, 7500, 285, true);
    lblMuscleGroup->setObjectName(QStringLiteral("lblMuscleGroup"));
    cmdAddStrengthExercise = MakeButton(QStringLiteral("Add Exercise to Workout"), this, 120, 780, 7560, 405);

    auto* details = new QGroupBox(QStringLiteral("Exercise Details"), this);
    SetControlKind(details, ControlKind::Frame);
    PlaceTwips(details, 120, 1260, 7560, 3900);
    QWidget* d = details;
    MakeLabel(QStringLiteral("Sets"), d, 120, 330, 1000);
    // Sets take no decimals and stop at 100, the same limit the add button applies when it reads
    // the box. The limits here and there have to be changed together.
    txtSets = NumberBox(d, 1200, 300, 800, QStringLiteral("txtSets"), 0);
    UpDown1 = new UpDownControl(txtSets, 0, 100, d);
    PlaceTwips(UpDown1, 2010, 300, 255, 315);
    MakeLabel(QStringLiteral("Reps"), d, 120, 730, 1000);
    txtReps = NumberBox(d, 1200, 700, 800, QStringLiteral("txtReps"), 0);
    UpDown2 = new UpDownControl(txtReps, 0, 9999, d);
    PlaceTwips(UpDown2, 2010, 700, 255, 315);
    // The list is still empty here; Load adds its entries, whose positions the rest of the class
    // relies on.
    cboAdd = MakeList(d, 2400, 700, 1200);
    cboAdd->setObjectName(QStringLiteral("cboAdd"));
    txtAddReps = NumberBox(d, 3700, 700, 700, QStringLiteral("txtAddReps"), 0);
    UpDown4 = new UpDownControl(txtAddReps, 0, 9999, d);
    PlaceTwips(UpDown4, 4410, 700, 255, 315);
    MakeLabel(QStringLiteral("Reps each set"), d, 4740, 730, 1500);
    MakeLabel(QStringLiteral("Weight"), d, 120, 1130, 1000);
    txtWeight = NumberBox(d, 1200, 1100, 800, QStringLiteral("txtWeight"));
    UpDown3 = new UpDownControl(txtWeight, 0, 9999, d);
    PlaceTwips(UpDown3, 2010, 1100, 255, 315);
    cboAddWeight = MakeList(d, 2400, 1100, 1200);
    cboAddWeight->setObjectName(QStringLiteral("cboAddWeight"));
    txtAddWeight = NumberBox(d, 3700, 1100, 700, QStringLiteral("txtAddWeight"));
    UpDown6 = new UpDownControl(txtAddWeight, 0, 9999, d);
    PlaceTwips(UpDown6, 4410, 1100, 255, 315);
    // The weight change is in the user's own unit.
    MakeLabel((WeightUnit.trimmed().isEmpty() ? QStringLiteral("lbs") : WeightUnit.trimmed()) + QStringLiteral(" each set"), d,
              4740, 1130, 1500)
        ->setObjectName(QStringLiteral("lblWeightEachSet"));
    MakeLabel(QStringLiteral("1 Rep Max"), d, 120, 1530, 1000);
    txt1RM = NumberBox(d, 1200, 1500, 800, QStringLiteral("txt1RM"));
    UpDown8 = new UpDownControl(txt1RM, 0, 9999, d);
    PlaceTwips(UpDown8, 2010, 1500, 255, 315);
    txtInstruction = Limited(new MultiLineBox(d), LongTextLength);
    txtInstruction->setObjectName(QStringLiteral("txtInstruction"));
    txtInstruction->setToolTip(QStringLiteral("Enter instructions for this exercise."));
    SetControlKind(txtInstruction, ControlKind::TextBox);
    PlaceTwips(txtInstruction, 120, 1950, 7300, 1200);
    MakeLabel(QStringLiteral("Tempo"), d, 120, 3280, 1000);
    txtTempo = MakeEdit(d, 1200, 3250, 800);
    txtTempo->setObjectName(QStringLiteral("txtTempo"));
    MakeLabel(QStringLiteral("eccentric - concentric - isometric"), d, 2100, 3280, 3500);

    auto* pictures = new QGroupBox(QStringLiteral("Pictures"), this);
    SetControlKind(pictures, ControlKind::Frame);
    PlaceTwips(pictures, 120, 5220, 7560, 4260);
    for (int k = 0; k < 4; ++k) {
        image1[std::size_t(k)] = new QLabel(pictures);
        QLabel* thumb = image1[std::size_t(k)];
        thumb->setObjectName(QStringLiteral("image1_%1").arg(k));
        thumb->setFrameShape(QFrame::Box);
        thumb->setScaledContents(true);
        // The two terms make a step of 1160 - 240 = 920 twips, which puts the tops at 300, 1220,
        // 2140 and 3060. A height of 1100 - 240 = 860 leaves 60 twips between thumbnails.
        PlaceTwips(thumb, ThumbLeft, ThumbTop + k * ThumbGap - (k ? 240 * k : 0), 1300, ThumbHeight - 240);
        // A QLabel has no clicked signal, so the form watches the mouse events of the thumbnails
        // in eventFilter.
        thumb->installEventFilter(this);
    }
    Shape1 = new QFrame(pictures);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(3);
    Shape1->setStyleSheet(QStringLiteral("color: blue"));
    // The marker is created after the thumbnails and lies over the selected one; without this
    // attribute it would take the clicks meant for the label beneath.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview = new QLabel(pictures);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAlignment(Qt::AlignCenter);
    PlaceTwips(preview, 1600, 300, 5800, 3840);

    connect(cmdAddStrengthExercise, &QPushButton::clicked, this, &frmWorkoutAddExercise::cmdAddStrengthExercise_Click);

    txtSets->setText(QStringLiteral("1"));
    txtReps->setText(QStringLiteral("1"));
    txtAddReps->setText(QStringLiteral("1"));
    txtWeight->setText(QStringLiteral("1"));
    txtAddWeight->setText(QStringLiteral("1"));
    txt1RM->setText(QStringLiteral("1"));
}

// Selects the picture on release of a mouse button, whichever button it is, and then passes the
// event on to the base class instead of swallowing it.
bool frmWorkoutAddExercise::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int k = 0; k < 4; ++k)
            if (watched == image1[std::size_t(k)]) selectPicture(k);
    return Form::eventFilter(watched, event);
}

void frmWorkoutAddExercise::Load()
{
    preview->clear();
    TranslateForm(this);
    for (QComboBox* change : {cboAdd, cboAddWeight}) {
        // The positions carry the meaning: 1 is Add, 2 is Remove, and 0 or -1 means no change. The
        // click handler tests these numbers and not the texts, so translated entries would work
        // the same.
        change->addItems({QString(), QStringLiteral("Add"), QStringLiteral("Remove")});
        change->setCurrentIndex(-1);
    }
    // The mask has to be in place before LoadExercise sets the tempo, so that the stored text is
    // fitted into its three digit places. A 9 in the mask allows a digit but does not require one.
    txtTempo->setInputMask(QStringLiteral("9-9-9;_"));
    if (!DialogText.isEmpty()) LoadExercise();
    // The window opens where a person types first: the sets, chosen whole so
    // that a figure typed takes the place of the one proposed.
    txtSets->setFocus();
    txtSets->selectAll();
}

// Fills the dialog from the library. A text that is no whole number, an unknown id or a failed
// fetch leaves e empty; the boxes then keep their first content and exerciseId_ is not set, so a
// later click on the add button adds no line.
void frmWorkoutAddExercise::LoadExercise()
{
    bool ok = false;
    const qint64 id = DialogText.trimmed().toLongLong(&ok);
    std::optional<LibraryExercise> e;
    try {
        if (ok) e = FetchLibraryExercise(id);
    } catch (const Failure&) {
        // The dialog keeps its first content.
    }
    if (!e) return;
    exerciseId_ = e->id;
    // The changes per set start from none, so an exercise without stored changes does not take
    // over the 1 the constructor put in these boxes.
    txtSets->setText(QStringLiteral("1"));
    txtAddReps->setText(QStringLiteral("0"));
    txtAddWeight->setText(QStringLiteral("0"));
    cboAdd->setCurrentIndex(-1);
    cboAddWeight->setCurrentIndex(-1);
    // With UseIntensity on, the stored last values are passed over, and the reps and weight boxes
    // keep what they already hold.
    if (!UseIntensity) {
        if (!e->lastSets.isEmpty()) txtSets->setText(e->lastSets);
        if (!e->lastReps.isEmpty()) txtReps->setText(e->lastReps);
        if (!e->lastWeight.isEmpty()) txtWeight->setText(e->lastWeight);
        if (e->lastAddReps > 0) {
            txtAddReps->setText(BoxNumber(e->lastAddReps));
            cboAdd->setCurrentIndex(1);
        } else if (e->lastAddReps < 0) {
            cboAdd->setCurrentIndex(2);
        }
        if (e->lastAddWeight > 0) {
            cboAddWeight->setCurrentIndex(1);
            txtAddWeight->setText(BoxNumber(e->lastAddWeight));
        } else if (e->lastAddWeight < 0) {
            cboAddWeight->setCurrentIndex(2);
        }
    }
    try {
        if (const std::optional<qlonglong> user = CurrentUser()) {
            const std::optional<double> minWeight = UserMinWeight(*user);
            // A weight step is chosen in three ways: no stored minimum gives 5, a minimum above 0
            // is used itself, such as 2.5, and 0 or less gives 1. With no current user the step is
            // 5, and a failed read leaves the control's step as it was.
            UpDown3->setIncrement(!minWeight ? 5 : *minWeight > 0 ? *minWeight : 1);
        } else {
            UpDown3->setIncrement(5);
        }
    } catch (const Failure&) {
    }
    // Runs after the last values are filled in, because those may be 0 or no number at all: stored
    // sets of "0" become 1 and stored reps of "0" become 10.
    if (TypedNumber(txtSets->text()).value_or(0) == 0) txtSets->setText(QStringLiteral("1"));
    if (TypedNumber(txtReps->text()).value_or(0) == 0) txtReps->setText(QStringLiteral("10"));
    lblExercise->setText(e->name.trimmed());
    lblMuscleGroup->setText(e->group.trimmed());
    if (!e->instruction.isEmpty()) txtInstruction->setPlainText(e->instruction);
    txtTempo->setText(e->tempo);
    for (int k = 0; k < 4; ++k) {
        // The trimmed names are kept because selectPicture loads the picture again at full size by
        // name; the thumbnail label is no source for it.
        imageTags[std::size_t(k)] = e->images[std::size_t(k)].trimmed();
        image1[std::size_t(k)]->setPixmap(PictureOf(imageTags[std::size_t(k)]));
    }
    const QRect first = image1[0]->geometry();
    Shape1->setGeometry(first.adjusted(-2, -2, 2, 2));
    preview->clear();
    // An empty name is caught before scaling, which would make Qt warn about a null pixmap. The
    // picture is fitted into the preview with its proportions kept.
    if (!imageTags[0].isEmpty()) preview->setPixmap(PictureOf(imageTags[0]).scaled(preview->size(), Qt::KeepAspectRatio,
                                                                                   Qt::SmoothTransformation));
}

// Moves the marker to thumbnail k and shows its picture. The preview is cleared first, so a
// thumbnail without a name leaves it empty instead of showing the picture selected before.
void frmWorkoutAddExercise::selectPicture(int k)
{
    if (k < 0 || k > 3) return;
    Shape1->setGeometry(image1[std::size_t(k)]->geometry().adjusted(-3, -3, 3, 3));
    preview->clear();
    if (!imageTags[std::size_t(k)].isEmpty())
        preview->setPixmap(PictureOf(imageTags[std::size_t(k)]).scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Gives the tempo as displayed, with an underscore for an open place, so that each digit keeps its
// position: "3-_-2" stays readable where text() would drop the blank. A mask without a digit,
// "_-_-_", counts as no tempo and gives an empty string.
QString frmWorkoutAddExercise::tempoText() const
{
    const QString shown = txtTempo->displayText();
    return shown.contains(QRegularExpression(QStringLiteral("\\d"))) ? shown.trimmed() : QString();
}

// Works in stages that each may end the add before the grid is touched: empty boxes, numbers out
// of range, fewer than one set, and no loaded exercise. The grid changes only after all of them
// have passed.
void frmWorkoutAddExercise::cmdAddStrengthExercise_Click()
{
    if (DialogText.isEmpty()) return;
    // Every box the add reads must hold a number.
    QList<QLineEdit*> needed = {txtSets, txtReps, txtWeight};
    // An amount per set matters only when Add or Remove is chosen, so an empty amount box beside
    // an unset list does not hold up the add.
    if (cboAdd->currentIndex() > 0) needed << txtAddReps;
    if (cboAddWeight->currentIndex() > 0) needed << txtAddWeight;
    for (QLineEdit* box : needed) {
        if (box->text().trimmed().isEmpty()) {
            box->setFocus();
            return;
        }
    }
    // The ranges of the boxes' up-down controls.
    const auto number = [](QLineEdit* box, const QString& name, double most = 9999, bool whole = false) {
        return ReadNumberField({box->text(), name, 0, most, box, 0.0, whole});
    };
    // The changes begin at 0 because their boxes are read only when a change is chosen. The chain
    // of conditions stops at the first field that yields no number, so the later boxes are not
    // read.
    std::optional<double> sets, repsBox, weightBox, repsChange = 0.0, weightChange = 0.0;
    if (!(sets = number(txtSets, QStringLiteral("Sets"), 100, true))
        || !(repsBox = number(txtReps, QStringLiteral("Reps"), 9999, true))
        || !(weightBox = number(txtWeight, QStringLiteral("Weight")))
        || (cboAdd->currentIndex() > 0 && !(repsChange = number(txtAddReps, QStringLiteral("Reps each set"), 9999, true)))
        || (cboAddWeight->currentIndex() > 0
            && !(weightChange = number(txtAddWeight, QStringLiteral("Weight each set")))))
        return;
    // The range check lets 0 sets through, since its lower limit is 0, and this test turns it
    // away.
    if (*sets < 1) {
        txtSets->setFocus();
        return;
    }
    if (!exerciseId_) {
        // The exercise left the library: nothing to add.
        close();
        return;
    }
    SpreadGrid* g = workouts_->SSStrength;
    const int repsMode = cboAdd->currentIndex();
    const int weightMode = cboAddWeight->currentIndex();
    double reps = *repsBox;
    double weight = *weightBox;
    // A last line without an exercise is taken out first, so that the new lines follow directly on
    // the filled ones.
    if (g->maxRows() > 0 && g->cellText(colExercise, g->maxRows()).isEmpty()) g->deleteRows(g->maxRows());
    for (int n = 1; n <= *sets; ++n) {
        if (n > 1) {
            // Set 1 keeps the entered reps; the change applies from set 2 and is held within
            // 1..9999. With 10 reps, Remove and 4, four sets get 10, 6, 2 and 1.
            if (repsMode == 1) reps = std::min(reps + *repsChange, 9999.0);
            else if (repsMode == 2) reps = std::max(reps - *repsChange, 1.0);
        }
        // The weight also changes from set 2, so 100 with Add and 5 gives 100, 105, 110. Unlike
        // the reps, its limit applies to set 1 as well: with Remove, an entered 0.5 is already
        // raised to 1 there.
        if (weightMode == 1) {
            if (n > 1) weight += *weightChange;
            weight = std::min(weight, 9999.0);
        } else if (weightMode == 2) {
            if (n > 1) weight -= *weightChange;
            weight = std::max(weight, 1.0);
        }
        // The grid grows by one line at the bottom, and the new maxRows is that line's number; the
        // calls below depend on this order.
        g->setMaxRows(g->maxRows() + 1);
        const int row = g->maxRows();
        workouts_->formatLine(row, false);
        // setCellType takes no cell of its own and works on the current position, so setPosition
        // has to come before it.
        g->setPosition(colGroup, row);
        g->setCellType(SpreadGrid::CellStatic);
        g->setPosition(colRepTime, row);
        g->setCellType(SpreadGrid::CellStatic);
        g->setPosition(colDone, row);
        g->setRow(row);
        g->setCellText(colDone, row, QStringLiteral("0"));
        g->setCellText(colExercise, row, lblExercise->text());
        g->setCellText(colGroup, row, lblMuscleGroup->text());
        g->setCellText(colSets, row, QString::number(n));
        // The test looks at the entered figure, not the running one, so a 0 in the box leaves this
        // cell empty on all the new lines.
        g->setCellText(colReps, row, *repsBox > 0 ? PlainNumber(reps) : QString());
        g->setCellText(colWeight, row, *weightBox > 0 ? PlainNumber(weight) : QString());
        // The goal joins this set's own figures, for example "10 x 105 lbs".
        g->setCellText(colGoal, row, PlainNumber(reps) + QStringLiteral(" x ") + PlainNumber(weight) + QLatin1Char(' ') + WeightUnit);
        g->setCellText(colComments, row, txtInstruction->toPlainText().trimmed());
        g->setCellText(colTempo, row, tempoText());
    }
    // Saving is enabled before the library is read again, so a failure there still leaves the new
    // lines ready to be saved.
    workouts_->cmdSave->setEnabled(true);
    try {
        if (const std::optional<LibraryExercise> e = FetchLibraryExercise(*exerciseId_)) {
            const int last = g->maxRows();
            g->setCellText(colGroup, last, e->group);
            g->setCellText(colTempo, last, e->tempo.trimmed());
            g->setCellText(colRepTime, last, e->repTime.trimmed());
            g->setPosition(colOneRM, last);
            g->setBackColor(QColor(229, 229, 255));
            // A width of 0 hides the column; its cells keep their text.
            g->setColWidth(colRepTime, 0);
            workouts_->cmdSave->setEnabled(true);
            workouts_->cmdPrint->setEnabled(true);
            // The boxes' texts are stored, which are the figures of the first set: 100 raised by 5
            // over three sets stores 100, not 110. They are what LoadExercise proposes the next
            // time.
            StoreLastValues(*exerciseId_, txtSets->text(), txtReps->text(), txtWeight->text());
        }
    } catch (const Failure& f) {
        // The lines are already in the grid and stay there; the failure is reported and the dialog
        // closes as after a full success.
        ShowFailure(f, QStringLiteral("The exercise's last values could not be stored"), QStringLiteral("Message"));
    }
    close();
}

} // namespace qv
