#include "core/ChangePass.h"

#include "core/Database.h"
#include "core/Localisation.h"
#include "core/Password.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

void SaveProgramPassword(const QString& password)
{
    const QString stored = HashPassword(password);
    const QVariant id = Scalar(ProgramDb(), QStringLiteral("SELECT settings_id FROM settings ORDER BY settings_id LIMIT 1"));
    if (id.isValid()) {
        Exec(ProgramDb(), QStringLiteral("UPDATE settings SET user_Password = ? WHERE settings_id = ?"), {stored, id});
    } else {
        Exec(ProgramDb(), QStringLiteral("INSERT INTO settings (user_Password) VALUES (?)"), {stored});
    }
}

ChangePass::ChangePass()
{
    setWindowTitle(QStringLiteral("Set Password"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SizeTwips(this, 4200, 1260);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("&Password"), this);
    PlaceTwips(Label1, 120, 165, 2600, 255);
    Text1 = new QLineEdit(this);
    PlaceTwips(Text1, 120, 480, 2600, 330);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Text1->setMaxLength(12);
    Text1->installEventFilter(this);
    Label1->setBuddy(Text1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceTwips(cmdOK, 2880, 450, 1095, 375);
    cmdOK->setDefault(true);

    SetControlKind(Label1, ControlKind::Label);
    SetControlKind(Text1, ControlKind::TextBox);
    SetControlKind(cmdOK, ControlKind::CommandButton);

    connect(cmdOK, &QPushButton::clicked, this, &ChangePass::cmdOK_Click);
}

void ChangePass::Load()
{
    TranslateForm(this);
    Text1->clear();
    Text1->setFocus();
}

bool ChangePass::eventFilter(QObject* watched, QEvent* event)
{
    // Blanks cannot be typed into the password.
    if (watched == Text1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String(" "))
        return true;
    return Form::eventFilter(watched, event);
}

void ChangePass::cmdOK_Click()
{
    try {
        SaveProgramPassword(Text1->text().trimmed());
    } catch (const Failure& f) {
        MsgBox(f.text(), vbCritical, QStringLiteral("Message"));
        return;
    }
    Text1->clear();
    unloadForm();
}

} // namespace qv
