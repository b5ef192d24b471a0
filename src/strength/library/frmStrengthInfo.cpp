/*
 * Fills a small dark window with one exercise's name, muscle group, instruction and pictures.
 * ShowExerciseInfo puts the exercise id into DialogText, closes any earlier window and opens a new
 * one modally; Load then reads the id back and fetches the row. The constructor only builds the
 * controls, so until a row is found the window shows its design texts. Losing activation unloads
 * it.
 */
#include "strength/library/frmStrengthInfo.h"

#include "core/Localisation.h"
#include "core/globals.h"
#include "platform/MultiLineBox.h"
#include "platform/forms/Design.h"
#include "strength/library/ExercisePictures.h"
#include "strength/library/LibraryControls.h"
#include "strength/library/StrengthExerciseRows.h"

#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace qv {

using namespace library;

frmStrengthInfo::frmStrengthInfo()
{
    setObjectName(QStringLiteral("frmStrengthInfo"));
    setWindowTitle(QStringLiteral("Exercise Information"));
    SetFixedDialog(this, 7800, 9030);
    setWindowFlag(Qt::Tool, true);
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));
    const QColor back(64, 64, 64);
    const QColor fore(224, 224, 224);
    SetBackColor(this, back);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fore);
    setPalette(p);

    QFont heading = DesignFont(QStringLiteral("Arial"), 9.75);
    heading.setBold(true);
    lblExercise = MakeLabel(QStringLiteral("Exercise"), this, 60, 60, 7680, 270);
    lblMuscleGroup = MakeLabel(QStringLiteral("Muscle Group"), this, 60, 360, 7695, 270);
    for (QLabel* l : {lblExercise, lblMuscleGroup}) l->setFont(heading);

    txtInstruction = Limited(new MultiLineBox(this), InstructionLength);
    txtInstruction->setToolTip(QStringLiteral("Enter instructions for this exercise."));
    txtInstruction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtInstruction, 135, 705, 7485, 2625);
    SetControlKind(txtInstruction, ControlKind::TextBox);

    Frame1 = new QGroupBox(this);
    PlaceTwips(Frame1, 135, 3390, 7485, 5520);
    pictures = new ExercisePictures(Frame1, {1395, 285, 6045, 5160, 240, {330, 1305, 2280, 3240}, 1035, 900});

    cmdPrint = MakeButton(QStringLiteral("Print"), this, 6360, 60, 1215, 285);
    cmdPrint->setVisible(false);
    cmdPrint->setEnabled(false);
}

void frmStrengthInfo::Load()
{
    // Done before the early returns below, so a bad id, a failed fetch or a missing row still
    // leaves a blank preview under the design texts.
    pictures->blankPreview();
    TranslateForm(this);
    // The hand-over must be a whole number; anything else shows the design texts.
    bool ok = false;
    const qint64 id = DialogText.trimmed().toLongLong(&ok);
    if (!ok) return;
    std::optional<StrengthExercise> row;
    try {
        row = FetchExercise(id);
    } catch (const Failure&) {
        return;
    }
    if (!row) return;
    lblExercise->setText(row->exercise.trimmed());
    lblMuscleGroup->setText(row->group.trimmed());
    txtInstruction->setPlainText(row->instruction.trimmed());
    pictures->fill(row->images);
}

void frmStrengthInfo::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    // The state checks limit the unload to a window that is loaded, still open and on screen;
    // activation changes while it is being built or taken down are ignored.
    if (event->type() == QEvent::ActivationChange && isLoaded() && !isUnloaded() && isVisible() && !isActiveWindow())
        unloadForm();
}

void ShowExerciseInfo(qint64 exerciseId)
{
    // Set before the new window is made, because Load takes the id from here.
    DialogText = QString::number(exerciseId);
    // A window left from an earlier opening is closed, so each opening starts afresh.
    Unload<frmStrengthInfo>();
    DefaultInstance<frmStrengthInfo>()->ShowModal();
}

} // namespace qv
