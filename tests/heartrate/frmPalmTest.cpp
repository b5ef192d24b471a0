// "Setup Sync": its settings read, shown and written back.
#include "core/Settings.h"
#include "heartrate/frmPalm.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Opens the sync settings window on prepared settings and users, works its controls, and reads the
// settings back. The fixture's open() and close() take the default instance through load, show and
// unload, so each opening reads the settings afresh. The kind of sync is written as soon as the
// window opens on a known one, while the user and the ticks are written by cmdChange.
class frmPalmTest : public QvTest {
protected:
    frmPalm* open()
    {
        auto* f = DefaultInstance<frmPalm>();
        f->ensureLoaded();
        f->show();
        processEvents();
        return f;
    }
    void close()
    {
        Unload<frmPalm>();
        processEvents();
    }
};

TEST_F(frmPalmTest, FirstOpeningChoosesSyncToWebAndNoUser)
{
    AddUser("Ann");
    frmPalm* f = open();
    EXPECT_EQ(f->windowTitle(), "Setup Sync");
    EXPECT_EQ(f->cboSync->currentText(), "Sync to Web");
    // No kind was stored, and the default is written during loading, before any button is clicked.
    EXPECT_EQ(ReadSetting(Setting::SyncType), "Sync to Web");
    EXPECT_EQ(f->combo1->currentIndex(), -1);
    EXPECT_FALSE(f->cmdChange->isEnabled());
    EXPECT_FALSE(f->chkNutrition->isChecked());
    // The button is disabled while no user is chosen, so this click does nothing and no user id is
    // stored.
    f->cmdChange->click();
    EXPECT_EQ(ReadSetting(Setting::PalmUserId), "");
    close();
}

TEST_F(frmPalmTest, StoredKindIsFoundIgnoringCase)
{
    WriteSetting(Setting::SyncType, "sync to palm");
    frmPalm* f = open();
    EXPECT_EQ(f->cboSync->currentText(), "Sync to Palm");
    // Opening also rewrites the setting in the spelling of the list.
    EXPECT_EQ(ReadSetting(Setting::SyncType), "Sync to Palm");
    close();

    WriteSetting(Setting::SyncType, "nonsense");
    f = open();
    EXPECT_EQ(f->cboSync->currentIndex(), -1);
    // An unknown kind selects nothing and is left in the settings; the default is for an empty
    // setting.
    EXPECT_EQ(ReadSetting(Setting::SyncType), "nonsense");
    close();
}

TEST_F(frmPalmTest, StoredUserAndItemsComeBackAndOkWritesThem)
{
    AddUser("Zoe");
    const qint64 obrien = AddUser("O'Brien");
    AddUser("Ann");
    // A user that does not exist: no user, the ticks restored.
    WriteSetting(Setting::PalmUserId, "99");
    WriteSetting(Setting::PalmNutrition, "1");
    WriteSetting(Setting::PalmStrength, "0");
    WriteSetting(Setting::PalmExercise, "1");
    WriteSetting(Setting::PalmSync, "0");
    frmPalm* f = open();
    ASSERT_EQ(f->combo1->count(), 3);
    // Ann was added last and comes first: the list is ordered by name, not by the order of adding.
    EXPECT_EQ(f->combo1->itemText(0), "Ann");
    EXPECT_EQ(f->combo1->currentIndex(), -1);
    EXPECT_FALSE(f->cmdChange->isEnabled());
    EXPECT_TRUE(f->chkNutrition->isChecked());
    EXPECT_FALSE(f->chkStrength->isChecked());
    EXPECT_TRUE(f->chkExercise->isChecked());
    // A stored "0" ticks the first option. The second is stored as an empty text, as the check
    // after the click shows.
    EXPECT_TRUE(f->Sync[0]->isChecked());

    f->combo1->setCurrentIndex(f->combo1->findText("O'Brien"));
    EXPECT_TRUE(f->cmdChange->isEnabled());
    // Both ticks are turned round from what was stored and the nutrition tick is left alone, so
    // the values written must come from the boxes.
    f->chkStrength->setChecked(true);
    f->chkExercise->setChecked(false);
    f->Sync[1]->setChecked(true);
    f->cmdChange->click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(ReadSetting(Setting::PalmUserId), QString::number(obrien));
    EXPECT_EQ(ReadSetting(Setting::PalmNutrition), "1");
    EXPECT_EQ(ReadSetting(Setting::PalmStrength), "1");
    EXPECT_EQ(ReadSetting(Setting::PalmExercise), "0");
    EXPECT_EQ(ReadSetting(Setting::PalmSync), "");
    // The click has already unloaded the window, so pending events are run here in place of
    // close() before the next opening.
    processEvents();

    f = open();
    EXPECT_EQ(f->combo1->currentText(), "O'Brien");
    EXPECT_TRUE(f->Sync[1]->isChecked());
    close();
}

} // namespace
} // namespace qv::test
