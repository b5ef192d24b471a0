/*
 * Lets the user pick a USDA release file, asks for consent and runs the import from the button's
 * click. ImportUsdaFile reports back through two hooks, one adding a progress line and one letting
 * waiting events run, so the window stays alive during the work. Because those events could start
 * a second import, close the window or destroy it, importing_ guards the first two and a QPointer
 * the last.
 */
#include "foods/frmImportUSDA.h"

#include "core/Database.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "foods/UsdaImport.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace qv {

frmImportUSDA::frmImportUSDA()
{
    setWindowTitle(QStringLiteral("Import USDA Foods Database"));
    SetFixedDialog(this, 6390, 4590);
    command1 = MakeButton(QStringLiteral("&Locate USDA Foods Database   "), this, 120, 120, 6045, 495);
    List1 = new QListWidget(this);
    PlaceTwips(List1, 120, 720, 6045, 3330);
    SetControlKind(List1, ControlKind::ListBox);
    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
}

void frmImportUSDA::Load() { TranslateForm(this); }

void frmImportUSDA::QueryUnload(bool& cancel, UnloadMode)
{
    // The import yields to the event loop; the window stays until it ends.
    if (importing_) cancel = true;
}

void frmImportUSDA::AddProgressLine(const QString& line)
{
    List1->insertItem(0, line);
    // With a 41st line the one at index 21 is removed, so the list settles at 40. takeItem gives
    // up ownership, hence the delete.
    if (List1->count() > 40) delete List1->takeItem(List1->count() - 20);
}

void frmImportUSDA::command1_Click()
{
    // This method is public, so the disabled button alone would not keep out a call made while the
    // import yields.
    if (importing_) return;
    const QString chosen = GetOpenFileName(QStringLiteral("Import USDA Foods Database"), ProgramFolder(),
                                           QStringLiteral("USDA Foods Database (sr*.mdb SR*.MDB sr*.sqlite SR*.SQLITE)"));
    if (chosen.trimmed().isEmpty()) return;
    if (!IsReleaseFileName(chosen)) {
        MsgBox(QStringLiteral("Please select a USDA Datbase (SR*.MDB)"), vbInformation, QStringLiteral("Message"));
        return;
    }
    const int release = ReleaseNumber(chosen);
    // Release 25 asks first, 26 does not; any answer but Yes ends the click with nothing started.
    if (release < 26
        && MsgBox(QStringLiteral("This USDA database is older than the current USDA database, proceed?"),
                  vbQuestion | vbYesNo, QStringLiteral("Action"))
               != vbYes)
        return;
    if (!FileExists(chosen)) return;
    if (MsgBox(QStringLiteral("SR%1 Located.  This import can take up to an hour to complete, proceed?").arg(release),
               vbQuestion | vbYesNo, QStringLiteral("Action"))
        != vbYes)
        return;
    fileName_ = chosen;

    QPointer<frmImportUSDA> self(this);
    importing_ = true;
    command1->setEnabled(false);
    UsdaImportHooks hooks;
    // The hook holds the guarded pointer rather than this, as the window may be destroyed during a
    // yield.
    hooks.progress = [self](const QString& line) {
        if (self) self->AddProgressLine(line);
    };
    hooks.yield = [] { YieldToEvents(QEventLoop::AllEvents); };
    try {
        ImportUsdaFile(ProgramPath(fileName_), hooks);
    } catch (const Failure& f) {
        // The button comes back so another file can be tried; the failure is shown even when the
        // window is gone.
        if (self) {
            importing_ = false;
            command1->setEnabled(true);
        }
        ShowFailure(f, QStringLiteral("The USDA foods could not be imported; nothing was changed"));
        return;
    }
    if (!self) return;
    // Must be cleared before unloadForm below, as QueryUnload cancels while it is set.
    importing_ = false;
    command1->setEnabled(true);
    MsgBox(QStringLiteral("USDA Food Import Complete."), vbInformation, QStringLiteral("Message"));
    // Checked again because the window may go while the message is open.
    if (self) unloadForm();
}

void ShowUsdaImport()
{
    QPointer<frmImportUSDA> f = DefaultInstance<frmImportUSDA>();
    f->ShowModal();
    // After a completed import the window has already unloaded itself; this covers the other ways
    // of leaving it.
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
