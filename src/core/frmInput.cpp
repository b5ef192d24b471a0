/*
 * Asks for one line of text, with DialogText carrying the prompt in and the answer out. InputBox
 * sets the prompt, Load moves it into the title and label, and OK or Cancel writes the result
 * before unloading.
 */
#include "core/FormKit.h"
#include "core/frmInput.h"

#include "core/globals.h"
#include "platform/forms/Design.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

frmInput::frmInput()
{
    setWindowTitle(QStringLiteral("Enter"));
    SetFixedDialog(this, 8175, 1620);
    SetBackColor(this, QColor(173, 209, 255));
    setFont(DesignFont(QStringLiteral("Arial"), 8.25));

    Label1 = MakeLabel(QStringLiteral("New Category"), this, 990, 690, 1050, 240);
    txtInput = MakeEdit(this, 2160, 600, 3735, 375);
    command1 = MakeButton(QStringLiteral("OK"), this, 5220, 105, 1200, 450);
    PushButton1 = MakeButton(QStringLiteral("Cancel"), this, 6465, 105, 1260, 450);
    setEscapeButton(PushButton1);
    txtInput->setFocus();

    connect(command1, &QPushButton::clicked, this, &frmInput::command1_Click);
    connect(PushButton1, &QPushButton::clicked, this, &frmInput::PushButton1_Click);
}

void frmInput::Load()
{
    if (!DialogText.trimmed().isEmpty()) {
        setWindowTitle(DialogText);
        Label1->setText(DialogText);
        // Emptied once it is shown, so that closing the window without a button returns an empty
        // answer and not the prompt.
        DialogText.clear();
    }
}

void frmInput::command1_Click()
{
    DialogText = txtInput->text().trimmed();
    unloadForm();
}

void frmInput::PushButton1_Click()
{
    DialogText.clear();
    unloadForm();
}

QString InputBox(const QString& prompt)
{
    DialogText = prompt;
    QPointer<frmInput> f = DefaultInstance<frmInput>();
    f->ShowModal();
    // The QPointer turns null if the form was destroyed while it was shown.
    if (f && !f->isUnloaded()) f->unloadForm();
    return DialogText;
}

} // namespace qv
