/*
 * Builds the import window and drives one import from an old user database. Choosing a file fills
 * the user list with the old users, and ticking a box enables Continue. Continue packs the path,
 * both user ids and a set of callbacks into an ImportSession and hands it to RunImport, which
 * reports back through the list and the bar. The import runs on the window's own thread, so the
 * callbacks let events through at intervals; this is how Cancel can be clicked in mid-run. The
 * flag running_ guards against a second start or a close meanwhile.
 */
#include "importprev/frmImportv5.h"

#include "core/FormKit.h"
#include "core/Database.h"
#include "core/Localisation.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/Sounds.h"
#include "core/globals.h"
#include "importprev/RecipeImport.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/ProgressBar.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/forms/Design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace qv {

namespace {

const QColor BackColor(173, 209, 255);
// The shortest pause between two turns of the event loop in yield(); 40 ms allows at most 25
// repaints a second, so that frequent calls don't slow the import.
constexpr int RepaintMilliseconds = 40;

QCheckBox* makeBox(const QString& caption, QWidget* parent, int left, int top, int width)
{
    // Drawn over the window's own colour; as wide as its caption needs where
    // the desktop's font is wider than the design's.
    QCheckBox* box = MakeCheck(caption, parent, left, top, width, 285);
    box->resize(qMax(box->width(), box->sizeHint().width()), box->height());
    return box;
}

} // namespace

frmImportv5::frmImportv5()
{
    setWindowTitle(QStringLiteral("Import User Data"));
    SetFixedDialog(this, 7155, 7020);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    SetBackColor(this, BackColor);

    command1 = MakeButton(QStringLiteral("&Locate Quorvane 6 Databases"), this, 2010, 105, 3270, 450);
    Label2 = new QLabel(QStringLiteral("** Please make sure that you have upgraded your Quorvane to the latest version 6.77  "
                                       "before attempting to import your data.  Some fields may be missing and cause the "
                                       "import to fail."),
                        this);
    Label2->setWordWrap(true);
    PlaceTwips(Label2, 150, 675, 6825, 660);
    SetControlKind(Label2, ControlKind::Label);
    Label1 = new QLabel(QStringLiteral("Select User"), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetControlKind(Label1, ControlKind::Label);
    Label1->adjustSize();
    // The label's right edge is held at 2010 twips, just left of the list at 2070. The width must
    // be final before the move, so adjustSize comes first; a longer caption then grows to the
    // left.
    Label1->move(TwipsToPixelsX(2010) - Label1->width(), TwipsToPixelsY(1455));
    Combo1 = MakeList(this, 2070, 1380, 3795, 330);

    chkStrength = makeBox(QStringLiteral("Import Workouts / Exercises"), this, 1050, 1935, 3015);
    chkNutrition = makeBox(QStringLiteral("Import Scheduled Nutrition"), this, 1050, 2295, 2580);
    chkLog = makeBox(QStringLiteral("Import Log Book"), this, 1050, 2640, 1980);
    chkWeighIn = makeBox(QStringLiteral("Import Weigh-In's"), this, 1050, 2985, 1665);
    chkAppt = makeBox(QStringLiteral("Import Appointments"), this, 4155, 1920, 1890);
    chkFoods = makeBox(QStringLiteral("Import Foods / Recipes"), this, 4155, 2265, 1950);
    chkWell = makeBox(QStringLiteral("Import Wellness"), this, 4155, 2640, 1950);
    chkTP = makeBox(QStringLiteral("Import Training Plans"), this, 4155, 2970, 1950);

    SSCommand1 = MakeButton(QStringLiteral("Continue"), this, 2595, 3540, 2085, 450);
    SSCommand1->setEnabled(false);
    cmdrecipe = MakeButton(QStringLiteral("Patch Recipes"), this, 5655, 3465, 1200, 450);
    cmdrecipe->setVisible(false);
    List1 = new QListWidget(this);
    PlaceTwips(List1, 825, 4125, 5340, 2370);
    SetControlKind(List1, ControlKind::ListBox);
    List2 = new QListWidget(this);
    PlaceTwips(List2, 7170, 1620, 1080, 3630);
    List2->setVisible(false);
    progressBar = new ProgressBar(this);
    PlaceTwips(progressBar, 825, 6585, 4020, 270);
    progressBar->setMaxValue(0);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), this, 4965, 6540, 1200);
    cmdCancel->setEnabled(false);

    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(cmdrecipe, &QPushButton::clicked, this, [this] { cmdrecipe_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The signal is clicked and not toggled: it is sent for a press by the person but not for
    // setChecked, so enableBoxes can clear a tick without enabling Continue.
    for (QCheckBox* b : {chkStrength, chkNutrition, chkLog, chkWeighIn, chkAppt, chkFoods, chkWell, chkTP})
        connect(b, &QCheckBox::clicked, this, [this] {
            if (!running_) SSCommand1->setEnabled(true);
        });

    // enableBoxes reads steps and dereferences all eight boxes, so it can only run once both are
    // in place. Code that replaces steps later has to call enableBoxes again.
    steps = BuiltImportSteps();
    enableBoxes();
}

frmImportv5::~frmImportv5() = default;

void frmImportv5::Load() { TranslateForm(this); }

void frmImportv5::QueryUnload(bool& cancel, UnloadMode)
{
    // The steps let the event loop run; the window stays until they end.
    if (running_) cancel = true;
}

// Maps an ImportBox to its check box. The callers use the result without testing it for null, so a
// new ImportBox value needs a case here before it is used.
QCheckBox* frmImportv5::box(ImportBox b) const
{
    switch (b) {
    case ImportBox::Strength: return chkStrength;
    case ImportBox::Nutrition: return chkNutrition;
    case ImportBox::Log: return chkLog;
    case ImportBox::WeighIn: return chkWeighIn;
    case ImportBox::Well: return chkWell;
    case ImportBox::Appt: return chkAppt;
    case ImportBox::Foods: return chkFoods;
    case ImportBox::TP: return chkTP;
    }
    return nullptr;
}

void frmImportv5::enableBoxes()
{
    for (ImportBox b : {ImportBox::Strength, ImportBox::Nutrition, ImportBox::Log, ImportBox::WeighIn, ImportBox::Well,
                        ImportBox::Appt, ImportBox::Foods, ImportBox::TP}) {
        const QList<ImportStepId> needed = StepsOfBox(b);
        // A box runs the steps of it that are built ("Import Workouts /
        // Exercises" logs its workouts before its libraries are built).
        const bool built = std::any_of(needed.begin(), needed.end(), [this](ImportStepId s) { return steps.contains(s); });
        box(b)->setEnabled(built);
        // The run asks only isChecked, not isEnabled, so a tick left on a disabled box would still
        // count as chosen.
        if (!built) box(b)->setChecked(false);
    }
}

void frmImportv5::command1_Click()
{
    if (running_) return;
    const QString chosen = GetOpenFileName(QStringLiteral("Open"), ProgramFolder(),
                                           QStringLiteral("Quorvane 6 Database (qvu.mdb QVU.MDB Qvu.mdb)"));
    if (chosen.trimmed().isEmpty()) return;
    OldUserDbPath = chosen;
    if (!FileExists(OldUserDbPath)) return;

    QPointer<frmImportv5> self(this);
    // Held in an optional so that the wait cursor can be ended early, before a message box opens;
    // otherwise it ends with the function.
    std::optional<WaitCursor> wait(std::in_place);
    std::unique_ptr<TableSource> source;
    // Ends the wait cursor before the message appears. It returns nothing, which lets the error
    // paths below report and leave in one statement.
    auto say = [&](const QString& text) {
        wait.reset();
        MsgBox(text, vbExclamation, QStringLiteral("Message"));
    };
    QList<QPair<QString, QVariant>> users;
    bool outdated = false;
    try {
        source = OpenTableSource(OldUserDbPath);
        if (!source->hasTable(QStringLiteral("User_Info")))
            return say(QStringLiteral("%1 is not a Quorvane 6 user database: it has no table User_Info.")
                           .arg(QDir::toNativeSeparators(OldUserDbPath)));
        // The values of a row come in the order the columns are asked for: row[0] is the name and
        // row[1] the id.
        source->read(QStringLiteral("User_Info"), {QStringLiteral("name"), QStringLiteral("User_ID")},
                     [&](const QVariantList& row) { users.append({row[0].toString(), row[1]}); });
        // Only a goals table without the column marks a database not brought
        // up to date; a file without the table is left to the steps.
        outdated = source->hasTable(QStringLiteral("WeighIn_Goals"))
                   && !source->hasColumn(QStringLiteral("WeighIn_Goals"), QStringLiteral("goaldate"));
    } catch (const Failure& f) {
        qWarning("%s", qPrintable(f.text()));
        return say(UnreadableFileText(OldUserDbPath, f.description()));
    }
    // The old file is no longer needed once the users are in memory, so the reader is let go
    // before the list is filled and a message may wait for an answer.
    source.reset();

    Combo1->clear();
    // Sorts without regard to case, and names that differ only in case keep the order in which
    // they were read: "bob", "Anna", "Bob" becomes "Anna", "bob", "Bob".
    std::stable_sort(users.begin(), users.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& u : users) {
        const auto id = u.second;
        // The id travels with the entry as whole-number text, which SSCommand1_Click reads back
        // through currentData. Two users of the same name therefore stay distinct.
        Combo1->addItem(u.first, QVariant(QString::number(id.toLongLong())));
    }
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    else command1->setEnabled(false);

    if (outdated) {
        wait.reset();
        MsgBox(QStringLiteral("Your Quorvane 5 needs to be updated to verison 5.12 before you can Import your data into "
                              "version 6.  Some fields are missing from this database."),
               vbInformation, QStringLiteral("Message"));
        // The message box runs its own event loop, during which the window may be destroyed; the
        // guarded pointer is then null and nothing is unloaded.
        if (self) unloadForm();
    }
}

// Switches the window between idle and running. The two calls must alternate: a second call with
// true would record the controls as already disabled, and the later restore would leave them so.
void frmImportv5::setRunning(bool running)
{
    running_ = running;
    if (running) {
        disabledWhileRunning_.clear();
        enabledBefore_.clear();
        // The controls and their former states are stored in two lists with matching indexes, so
        // that a box disabled for want of a built step is still disabled after the run. Cancel is
        // not among them because it works the other way round.
        for (QWidget* w : QList<QWidget*>{command1, Combo1, chkStrength, chkNutrition, chkLog, chkWeighIn, chkAppt, chkFoods,
                                          chkWell, chkTP, SSCommand1, cmdrecipe}) {
            disabledWhileRunning_ << w;
            enabledBefore_ << w->isEnabled();
            w->setEnabled(false);
        }
        // Cleared at the start of a run, so a Cancel from an earlier run can't stop this one.
        cancelRequested_ = false;
        cmdCancel->setEnabled(true);
    } else {
        for (qsizetype i = 0; i < disabledWhileRunning_.size(); ++i)
            disabledWhileRunning_[i]->setEnabled(enabledBefore_[i]);
        cmdCancel->setEnabled(false);
    }
}

// Called very often by the steps, but processes events only when enough time has passed. With
// calls 10, 25 and 45 ms after the last turn, the first two return at once and the third runs the
// event loop. The clock restarts after the events are handled, so their own time doesn't count
// towards the next pause.
void frmImportv5::yield()
{
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < RepaintMilliseconds) return;
    YieldToEvents(QEventLoop::AllEvents);
    sinceRepaint_.restart();
}

// Only records the wish; the import ends when RunImport next asks through the callback it was
// given. Disabling the button shows that the click was taken.
void frmImportv5::cmdCancel_Click()
{
    if (!running_) return;
    cancelRequested_ = true;
    cmdCancel->setEnabled(false);
}

void frmImportv5::SSCommand1_Click()
{
    // The index is -1 while the list holds no user, and then there is no id to import.
    if (running_ || Combo1->currentIndex() < 0) return;
    List1->clear();
    QPointer<frmImportv5> self(this);
    std::optional<WaitCursor> wait(std::in_place);
    const QString oldUserId = Combo1->currentData().toString();
    // Time may have passed since the file was chosen, so its presence is tested again before the
    // run.
    if (!FileExists(OldUserDbPath)) {
        wait.reset();
        MsgBox(QStringLiteral("Can't Locate Datbase."), vbInformation, QStringLiteral("Message"));
        return;
    }

    // The session gathers what the steps need to know. Its callbacks capture this window, which is
    // why QueryUnload must refuse to close it until RunImport returns.
    ImportSession session;
    session.oldUserDbPath = OldUserDbPath;
    session.oldUserId = oldUserId;
    session.currentUserId = CurrentUserId;
    session.sinks.clearList = [this] {
        List1->clear();
        progressBar->setPosition(0);
    };
    session.sinks.addLine = [this](const QString& line) { List1->addItem(line); };
    session.sinks.addLineFirst = [this](const QString& line) { List1->insertItem(0, line); };
    session.sinks.progress = [this](qint64 done, qint64 total) {
        // The upper limit is set before the position, so the position is measured against the new
        // total.
        progressBar->setMaxValue(double(total));
        progressBar->setPosition(double(done));
    };
    session.sinks.yield = [this] { yield(); };
    // While an old file's reader waits for its helper the bar runs to and
    // fro and the window repaints.
    session.sinks.waiting = [this] {
        progressBar->setBusy();
        yield();
    };
    session.sinks.message = [](const QString& text) { MsgBox(text, vbExclamation, QStringLiteral("Message")); };

    // The list and the bar show the progress; Cancel stays within reach.
    wait.reset();
    setRunning(true);
    sinceRepaint_.start();
    // Lets the disabled controls and the enabled Cancel button be drawn before the first step
    // begins its work.
    YieldToEvents(QEventLoop::AllEvents);
    outcome_ = RunImport(
        session, [this](ImportBox b) { return box(b)->isChecked(); }, steps, [this] { return cancelRequested_; });
    // From here QueryUnload no longer refuses, so the window can go away while the closing message
    // is open; hence the test of self after it.
    setRunning(false);
    progressBar->setPosition(0);
    PlaySoundFile(QStringLiteral("wcomplete.mp3"));
    MsgBox(outcome_.endMessage(), vbInformation, QStringLiteral("Message"));
    // setRunning(false) has just given Continue back its enabled state. Disabling it here means
    // that a box must be clicked again before another run, which avoids importing the same data
    // twice by a stray press.
    if (self) SSCommand1->setEnabled(false);
}

// Does nothing unless an old program database is found for the chosen user database. A failure is
// shown and ends the method, so the success message appears only after PatchRecipes has returned
// normally.
void frmImportv5::cmdrecipe_Click()
{
    if (running_ || OldProgramDbPath(OldUserDbPath).isEmpty()) return;
    try {
        PatchRecipes(ProgramDb());
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The recipes could not be updated"));
        return;
    }
    MsgBox(QStringLiteral("Recipes Updated"));
}

void ShowImportv5()
{
    // The form may be deleted or already unloaded by the time ShowModal returns. The guarded
    // pointer covers the first case and isUnloaded the second, so it is not unloaded twice.
    QPointer<frmImportv5> f = DefaultInstance<frmImportv5>();
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
