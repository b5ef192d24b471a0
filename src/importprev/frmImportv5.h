// "Import User Data": copies one user's data and the libraries that go with
// it from the previous version's two database files (qvu.mdb, chosen by the
// person, and qv.mdb beside it). The person locates the user database, picks
// an old user, ticks what to bring over and presses Continue; the steps run
// one after the other (ImportDriver) with their lines in List1.
#pragma once

#include "importprev/ImportDriver.h"
#include "platform/forms/Form.h"

#include <QElapsedTimer>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qv {

class ProgressBar;

class frmImportv5 : public Form {
    Q_OBJECT
public:
    frmImportv5();
    ~frmImportv5() override;

    QPushButton* command1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;   // index 14 of the original array
    QComboBox* Combo1 = nullptr;
    QCheckBox* chkStrength = nullptr;
    QCheckBox* chkNutrition = nullptr;
    QCheckBox* chkLog = nullptr;
    QCheckBox* chkWeighIn = nullptr;
    QCheckBox* chkAppt = nullptr;
    QCheckBox* chkFoods = nullptr;
    QCheckBox* chkWell = nullptr;
    QCheckBox* chkTP = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* cmdrecipe = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    ProgressBar* progressBar = nullptr;
    QPushButton* cmdCancel = nullptr;

    QString OldUserDbPath;

    void command1_Click();
    void SSCommand1_Click();
    void cmdrecipe_Click();
    void cmdCancel_Click();

    // The steps the driver runs; a box none of whose steps is here stays
    // disabled. Tests put stand-ins here.
    QMap<ImportStepId, ImportStep> steps;
    void enableBoxes();

    bool running() const { return running_; }
    // The outcome of the last run.
    const ImportOutcome& outcome() const { return outcome_; }

protected:
    void Load() override;
    void QueryUnload(bool& cancel, UnloadMode mode) override;

private:
    QCheckBox* box(ImportBox b) const;
    void setRunning(bool running);
    // Lets the window repaint when a few tens of milliseconds have passed.
    void yield();

    bool running_ = false;
    bool cancelRequested_ = false;
    QList<QWidget*> disabledWhileRunning_;
    QList<bool> enabledBefore_;
    QElapsedTimer sinceRepaint_;
    ImportOutcome outcome_;
};

// File menu, "Import Data from Quorvane 6...": shows the window modal.
void ShowImportv5();

} // namespace qv
