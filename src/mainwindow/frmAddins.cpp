/*
 * Builds the add-in dialog and moves rows between its fields and the add-in storage functions.
 * Loading fills the name list and shows the first entry; picking a name reads its row afresh into
 * the fields, and saving or deleting goes by the name in the box. The enabled states of Save and
 * Delete are the state the handlers share: edits enable Save through signals, and Delete is
 * enabled once a stored row has been shown. Storage failures are reported in the handler where
 * they occur.
 */
#include "mainwindow/frmAddins.h"
#include "mainwindow/AddinRows.h"

#include "core/Database.h"
#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

frmAddins::frmAddins(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAddins"));
    setWindowTitle(QStringLiteral("Add Ins"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout(this);
    auto* lblName = new QLabel(QStringLiteral("Add In Name"), this);
    auto* lblPath = new QLabel(QStringLiteral("Application Path"), this);
    for (QLabel* l : {lblName, lblPath}) SetControlKind(l, ControlKind::Label);

    cboAddin = new QComboBox(this);
    cboAddin->setObjectName(QStringLiteral("cboAddin"));
    // The box must be editable before the next line, since a combo box has no line edit until
    // then.
    cboAddin->setEditable(true);
    CapLength(cboAddin->lineEdit(), MaxName);
    // Pressing Enter on a typed name adds nothing to the list; names get there through LoadAddins,
    // after they are stored.
    cboAddin->setInsertPolicy(QComboBox::NoInsert);
    cboAddin->setMinimumWidth(260);
    SetControlKind(cboAddin, ControlKind::ComboBox);

    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    SetControlKind(txtPath, ControlKind::TextBox);
    command1 = new QPushButton(QStringLiteral("Browse"), this);
    command1->setObjectName(QStringLiteral("command1"));

    chkSendUser = new QCheckBox(QStringLiteral("Send User ID"), this);
    chkSendUser->setObjectName(QStringLiteral("chkSendUser"));
    chkSendPath = new QCheckBox(QStringLiteral("Send Quorvane Database Path"), this);
    chkSendPath->setObjectName(QStringLiteral("chkSendPath"));
    for (QCheckBox* c : {chkSendUser, chkSendPath}) SetControlKind(c, ControlKind::CheckBox);

    cmdNew = new QPushButton(QStringLiteral("Clear"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));

    grid->addWidget(lblName, 0, 0);
    grid->addWidget(cboAddin, 1, 0, 1, 2);
    grid->addWidget(lblPath, 2, 0);
    grid->addWidget(txtPath, 3, 0);
    grid->addWidget(command1, 3, 1);
    grid->addWidget(chkSendUser, 4, 0, 1, 2);
    grid->addWidget(chkSendPath, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);

    // activated is emitted for a person's choice, not for setCurrentIndex, so LoadAddins has to
    // call the handler itself.
    connect(cboAddin, &QComboBox::activated, this, &frmAddins::cboAddin_Click);
    connect(cboAddin, &QComboBox::editTextChanged, this, &frmAddins::enableSave);
    connect(txtPath, &QLineEdit::textChanged, this, &frmAddins::enableSave);
    connect(chkSendUser, &QCheckBox::toggled, this, &frmAddins::enableSave);
    connect(chkSendPath, &QCheckBox::toggled, this, &frmAddins::enableSave);
    connect(command1, &QPushButton::clicked, this, &frmAddins::command1_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmAddins::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAddins::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAddins::cmdDelete_Click);
}

void frmAddins::Load()
{
    TranslateForm(this);
    LoadAddins();
}

void frmAddins::enableSave() { cmdSave->setEnabled(true); }

void frmAddins::LoadAddins()
{
    QStringList names;
    try {
        // On a failure names stays empty, so the list is emptied and no row is shown.
        names = AddinNames();
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The add-ins could not be read"), QStringLiteral("Message"));
    }
    {
        // Refilling the list changes the edit text; with the box's signals blocked, that does not
        // count as an edit and enable Save.
        const QSignalBlocker block(cboAddin);
        cboAddin->clear();
        cboAddin->addItems(names);
        cboAddin->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    if (!names.isEmpty()) cboAddin_Click(0);
}

void frmAddins::cboAddin_Click(int index)
{
    if (index < 0) return;
    // Names are cut to MaxName here as in saving and deleting, so all three use the same key.
    const QString name = CutText(cboAddin->itemText(index), MaxName);
    try {
        if (const std::optional<AddinRow> addin = AddinNamed(name)) {
            cboAddin->setEditText(addin->name);
            txtPath->setText(addin->path);
            chkSendUser->setChecked(addin->sendUser);
            chkSendPath->setChecked(addin->sendPath);
            cmdDelete->setEnabled(true);
        }
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The add-in could not be read"), QStringLiteral("Message"));
    }
    // Needed besides the signals: a row equal to what the fields already show changes nothing, so
    // no signal would enable Save.
    enableSave();
}

void frmAddins::command1_Click()
{
    const QString file = GetOpenFileName(QString(), ProgramFolder(), QStringLiteral("Programs (*)"));
    if (file.isEmpty()) return;
    txtPath->setText(file);
    // Choosing the path already in the field emits no textChanged, hence the direct call.
    enableSave();
}

void frmAddins::cmdNew_Click()
{
    {
        const QSignalBlocker block(cboAddin);
        cboAddin->setCurrentIndex(-1);
        cboAddin->setEditText(QString());
    }
    txtPath->clear();
    chkSendUser->setChecked(false);
    chkSendPath->setChecked(false);
    // This must follow the clearing above: emptying the path or unchecking a box emits signals
    // that enable Save.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmAddins::cmdSave_Click()
{
    const QString name = CutText(cboAddin->currentText(), MaxName);
    // An add-in needs a name: it is the caption of its menu entry.
    if (name.trimmed().isEmpty()) return;
    const int index = cboAddin->currentIndex();
    // True when the text is not the selected entry, so the list may lack it. With "Tool" selected
    // and the text changed to "Tool 2", the index still points at "Tool" but the texts differ.
    const bool typed = index < 0 || cboAddin->itemText(index) != cboAddin->currentText();
    try {
        // The path field has no length limit of its own, so a path of 300 characters is cut to 255
        // here.
        SaveAddin({name, CutText(txtPath->text(), MaxPath), chkSendUser->isChecked(), chkSendPath->isChecked()});
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The add-in could not be saved"), QStringLiteral("Message"));
        // Returning here leaves the fields and Save as they were, so the person can try again.
        return;
    }
    cmdSave->setEnabled(false);
    // The reload moves the dialog to the first name in the list; saving under the selected name
    // skips it and stays on that entry.
    if (typed) LoadAddins();
}

void frmAddins::cmdDelete_Click()
{
    try {
        DeleteAddin(CutText(cboAddin->currentText(), MaxName));
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The add-in could not be deleted"), QStringLiteral("Message"));
        return;
    }
    // Clearing comes first because LoadAddins leaves the path and check boxes alone when no names
    // remain; without it the last add-in's values would stay on show with Delete enabled.
    cmdNew_Click();
    LoadAddins();
}

} // namespace qv
