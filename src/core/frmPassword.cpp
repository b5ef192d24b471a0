#include "core/frmPassword.h"
#include "core/FormKit.h"

#include "core/Localisation.h"
#include "core/Password.h"
#include "core/globals.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

frmPassword::frmPassword()
{
    setWindowTitle(QStringLiteral("Quorvane Password Entry"));
    // A fixed dialog without a close box: Cancel is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SizeTwips(this, 4560, 1500);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("&Enter your password"), this);
    PlaceTwips(Label1, 120, 165, 2900, 255);
    Text1 = new QLineEdit(this);
    PlaceTwips(Text1, 120, 480, 2900, 330);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    CapLength(Text1, 12);
    Label1->setBuddy(Text1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceTwips(cmdOK, 3180, 120, 1215, 375);
    setDefaultButton(cmdOK);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceTwips(cmdCancel, 3180, 600, 1215, 375);
    setEscapeButton(cmdCancel);

    SetControlKind(Label1, ControlKind::Label);
    SetControlKind(Text1, ControlKind::TextBox);
    SetControlKind(cmdOK, ControlKind::CommandButton);
    SetControlKind(cmdCancel, ControlKind::CommandButton);

    connect(Text1, &QLineEdit::textChanged, this, &frmPassword::Text1_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::cmdCancel_Click);
}

void frmPassword::Load()
{
    TranslateForm(this);
    // The default pointer: start-up may still show the busy one.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    Text1->setFocus();
}

// A stored hash cannot be compared while typing, so OK waits only for a text.
void frmPassword::Text1_Change() { cmdOK->setEnabled(!Text1->text().isEmpty()); }

void frmPassword::cmdOK_Click()
{
    if (VerifyPassword(Text1->text(), PasswordToCheck)) {
        accepted_ = true;
        DialogCancelled = false;
        unloadForm();
        return;
    }
    MsgBox(QStringLiteral("Wrong Password, Please Try Again."), vbInformation, QStringLiteral("Message"));
    Text1->clear();
    Text1->setFocus();
}

void frmPassword::cmdCancel_Click()
{
    DialogCancelled = true;
    unloadForm();
}

void frmPassword::Unload(bool&)
{
    // Closed in any way but an accepted OK: cancelled.
    if (!accepted_) DialogCancelled = true;
}

} // namespace qv
