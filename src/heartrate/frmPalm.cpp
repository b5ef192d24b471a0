/*
 * Lets the user choose how and whose logged data is synchronised, and keeps the choices in the
 * settings. The constructor builds and connects the controls; Load then fills the two lists and
 * shows what was saved. The sync type is written as soon as it is chosen, also while Load restores
 * it, whereas the user, the items and the option are written together by OK, which then closes the
 * window. After Load, OK is enabled only while a user is chosen.
 */
#include "heartrate/frmPalm.h"

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "heartrate/HeartRateRows.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv {

namespace {

// A check box or an option button, as wide as its caption needs where the
// desktop's font is wider than the design's.
template <class Button>
Button* MakeChoice(const QString& caption, QWidget* parent, int left, int top, ControlKind kind)
{
    auto* button = new Button(caption, parent);
    PlaceTwips(button, left, top, 1800, 285);
    SetControlKind(button, kind);
    button->resize(qMax(button->width(), button->sizeHint().width()), button->height());
    return button;
}

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

frmPalm::frmPalm()
{
    setObjectName(QStringLiteral("frmPalm"));
    setWindowTitle(QStringLiteral("Setup Sync"));
    SetFixedDialog(this, 4680, 4200);

    // The & shortcut of a label moves the focus to its buddy, so the list is created, kept in its
    // member and made the buddy in one expression.
    MakeLabel(QStringLiteral("&Select Sync Type"), this, 240, 180, 4000)->setBuddy(cboSync = MakeList(this, 240, 450, 4200));
    MakeLabel(QStringLiteral("&Select User"), this, 240, 900, 4000)->setBuddy(combo1 = MakeList(this, 240, 1170, 4200));
    MakeLabel(QStringLiteral("What items do you want to Sync?"), this, 240, 1650, 4200);
    chkNutrition = MakeChoice<QCheckBox>(QStringLiteral("Nutrition"), this, 360, 1950, ControlKind::CheckBox);
    chkStrength = MakeChoice<QCheckBox>(QStringLiteral("Strength"), this, 360, 2250, ControlKind::CheckBox);
    chkExercise = MakeChoice<QCheckBox>(QStringLiteral("Exercise"), this, 360, 2550, ControlKind::CheckBox);
    Sync[0] = MakeChoice<QRadioButton>(QStringLiteral("Option 1"), this, 2520, 1950, ControlKind::OptionButton);
    Sync[1] = MakeChoice<QRadioButton>(QStringLiteral("Option 2"), this, 2520, 2250, ControlKind::OptionButton);
    auto* options = new QButtonGroup(this);
    options->addButton(Sync[0], 0);
    options->addButton(Sync[1], 1);
    cmdChange = MakeButton(QStringLiteral("OK"), this, 1740, 3240, 1200, 450);
    setDefaultButton(cmdChange);

    cboSync->setObjectName(QStringLiteral("cboSync"));
    combo1->setObjectName(QStringLiteral("combo1"));
    chkNutrition->setObjectName(QStringLiteral("chkNutrition"));
    chkStrength->setObjectName(QStringLiteral("chkStrength"));
    chkExercise->setObjectName(QStringLiteral("chkExercise"));
    Sync[0]->setObjectName(QStringLiteral("Sync_0"));
    Sync[1]->setObjectName(QStringLiteral("Sync_1"));
    cmdChange->setObjectName(QStringLiteral("cmdChange"));

    connect(cboSync, &QComboBox::currentIndexChanged, this, &frmPalm::cboSync_Click);
    connect(combo1, &QComboBox::currentIndexChanged, this, &frmPalm::combo1_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmPalm::SaveSyncSettings);
}

void frmPalm::Load()
{
    TranslateForm(this);
    {
        // Adding the first item to an empty combo box selects it, and the signal would make
        // cboSync_Click write that item over the saved type before it is read below.
        const QSignalBlocker block(cboSync);
        cboSync->addItems({QStringLiteral("Sync to Palm"), QStringLiteral("Sync to Web")});
        cboSync->setCurrentIndex(-1);
    }
    // Choosing the kind writes it, so an empty setting becomes "Sync to Web".
    if (const QString type = ReadSetting(Setting::SyncType); !type.isEmpty())
        SelectListItem(cboSync, type);
    else
        cboSync->setCurrentIndex(1);

    {
        const QSignalBlocker block(combo1);
        combo1->clear();
        try {
            for (const SyncUser& u : ListSyncUsers()) combo1->addItem(u.name, u.id);
        } catch (const Failure& failure) {
            ShowFailure(failure, QStringLiteral("The users could not be read"));
        }
        combo1->setCurrentIndex(-1);
    }
    // The signals were blocked while the list was filled, so the state of OK is set by hand; no
    // user is chosen yet, which disables it.
    combo1_Click();

    const double user = LenientNumberOrZero(ReadSetting(Setting::PalmUserId));
    // An id of 0 stands for no saved user; the item boxes and both options then stay unchecked, as
    // built.
    if (user == 0) return;
    // A saved user who is not in the list leaves nothing chosen and OK disabled, while the item
    // boxes below are still restored.
    for (int i = 0; i < combo1->count(); ++i)
        if (combo1->itemData(i).toDouble() == user) {
            combo1->setCurrentIndex(i);
            break;
        }
    chkNutrition->setChecked(LenientNumberOrZero(ReadSetting(Setting::PalmNutrition)) != 0);
    chkStrength->setChecked(LenientNumberOrZero(ReadSetting(Setting::PalmStrength)) != 0);
    chkExercise->setChecked(LenientNumberOrZero(ReadSetting(Setting::PalmExercise)) != 0);
    // Option 1 is stored as "1" and option 2 as empty text, so an empty setting selects index 1
    // and a filled one index 0.
    Sync[ReadSetting(Setting::PalmSync).isEmpty() ? 1 : 0]->setChecked(true);
}

void frmPalm::cboSync_Click()
{
    if (cboSync->currentIndex() < 0) return;
    // The list's text is itself the stored value, which Load looks up again, so a reworded entry
    // would no longer match settings already saved.
    WriteSetting(Setting::SyncType, cboSync->currentText());
}

void frmPalm::combo1_Click() { cmdChange->setEnabled(combo1->currentIndex() >= 0); }

void frmPalm::SaveSyncSettings()
{
    if (combo1->currentIndex() < 0) return;
    WriteSetting(Setting::PalmUserId, QString::number(combo1->currentData().toLongLong()));
    WriteSetting(Setting::PalmNutrition, Flag(chkNutrition->isChecked()));
    WriteSetting(Setting::PalmStrength, Flag(chkStrength->isChecked()));
    WriteSetting(Setting::PalmExercise, Flag(chkExercise->isChecked()));
    // With neither option checked, possible when no user had been saved, this stores the empty
    // text, which Load shows as option 2.
    WriteSetting(Setting::PalmSync, Sync[0]->isChecked() ? QStringLiteral("1") : QString());
    unloadForm();
}

} // namespace qv
