/*
 * Builds a small fixed-size dialog with two masked boxes and writes the hash of what was typed
 * into the settings table. Load empties both boxes, eventFilter drops typed blanks, and
 * cmdOK_Click compares the entries before it calls SaveProgramPassword. The form unloads only when
 * that call returns without throwing a Failure.
 */
#include "core/ChangePass.h"
#include "core/FormKit.h"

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
    // The lowest settings_id picks the same row at each save: with rows 3 and 7, row 3 is updated.
    // An empty table gives an invalid QVariant, which leads to the INSERT.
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
    SizeTwips(this, 4200, 1995);
    // Must follow SizeTwips, since it freezes whatever size the form has at that moment.
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("&Password"), this);
    PlaceTwips(Label1, 120, 165, 2600, 255);
    Text1 = new QLineEdit(this);
    PlaceTwips(Text1, 120, 480, 2600, 330);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    CapLength(Text1, 12);
    Text1->installEventFilter(this);
    Label1->setBuddy(Text1);
    Label2 = new QLabel(QStringLiteral("&Confirm Password"), this);
    PlaceTwips(Label2, 120, 900, 2600, 255);
    Text2 = new QLineEdit(this);
    PlaceTwips(Text2, 120, 1215, 2600, 330);
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setStyleSheet(Text1->styleSheet());
    // Keep this cap equal to Text1's, or a password that fits one box could not be repeated in the
    // other.
    CapLength(Text2, 12);
    Text2->installEventFilter(this);
    Label2->setBuddy(Text2);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceTwips(cmdOK, 2880, 450, 1095, 375);
    setDefaultButton(cmdOK);

    SetControlKind(Label1, ControlKind::Label);
    SetControlKind(Text1, ControlKind::TextBox);
    SetControlKind(Label2, ControlKind::Label);
    SetControlKind(Text2, ControlKind::TextBox);
    SetControlKind(cmdOK, ControlKind::CommandButton);

    connect(cmdOK, &QPushButton::clicked, this, &ChangePass::cmdOK_Click);
}

void ChangePass::Load()
{
    TranslateForm(this);
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
}

// Returning true swallows the key press before the box sees it; other events go on to Form.
bool ChangePass::eventFilter(QObject* watched, QEvent* event)
{
    // Blanks cannot be typed into the password.
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String(" "))
        return true;
    return Form::eventFilter(watched, event);
}

void ChangePass::cmdOK_Click()
{
    // Pasted text does not come through the key filter, so blanks at its ends are cut here: " abc
    // " and "abc" match.
    const QString password = Text1->text().trimmed();
    if (password != Text2->text().trimmed()) {
        // A typing slip would lock the person out at the next start.
        MsgBox(QStringLiteral("The two passwords do not match. Please type the new password again."), vbExclamation,
               windowTitle());
        Text2->clear();
        Text2->setFocus();
        return;
    }
    // The entries are equal by now, so an empty password means both boxes were blank. No is the
    // default button, so a stray Enter removes nothing.
    if (password.isEmpty()
        && MsgBox(QStringLiteral("Remove the password? The program will then start without asking for one."),
                  vbYesNo | vbQuestion | vbDefaultButton2, windowTitle())
               != vbYes)
        return;
    try {
        SaveProgramPassword(password);
    } catch (const Failure& f) {
        // The form stays open with both entries kept, so OK can be pressed again.
        ShowFailure(f, QStringLiteral("The password could not be saved"), QStringLiteral("Message"));
        return;
    }
    // The boxes are emptied before the message waits for an answer; the local copy still chooses
    // its wording.
    Text1->clear();
    Text2->clear();
    MsgBox(password.isEmpty() ? QStringLiteral("The password has been removed.")
                              : QStringLiteral("The password has been set."),
           vbInformation, windowTitle());
    unloadForm();
}

} // namespace qv
