// The cardio window: the main window's child window "Cardio" (view name
// "Exercise"), which logs one cardio entry at a time: exercise, times,
// distance, duration, pace, rating, intensity, calories, training phase,
// equipment, route, notes, a done mark and the exercise's extra fields, with a
// summary of the exercise's mileage.
//
// The window holds a new entry while CurrentCardioKey is empty and the logged
// entry of that calendar key otherwise. Save logs a new entry on the days
// chosen in the multi-date chooser, or rewrites the open entry in place. Every
// statement it runs is in cardio/CardioRows.
#pragma once

#include "cardio/CardioRows.h"
#include "platform/OncePerTurn.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class SpreadGrid;

class frmMainCardio : public Form {
    Q_OBJECT
public:
    frmMainCardio();

    bool isMdiChild() const override { return true; }
    // Not maximised by design: the window keeps its designed size as its
    // least, so a smaller work area scrolls to the rest instead of cutting it.
    bool isMaximizedChild() const override { return false; }

    // --- public procedures ---------------------------------------------------
    // Lays the window out: the fixed lists, the user's lists, the grids.
    void SetupCardio();
    void SetupMileage();
    // Empties the window for a new entry.
    void ClearCardio();
    // Shows the stored values of the logged entry `cardioid` in the boxes
    // (emptied first); false when the user has no cardio entry of that key.
    bool LoadCardioInfo(const QString& cardioid);
    // The total distance of the chosen equipment item.
    void LoadShoeDist();
    // The mileage summary of the exercise in the box around CurrentDate.
    void LoadCardioSummary();
    // The extra fields of the exercise's template ("Default" for none).
    void LoadCardioTemplate(QString exercise);
    // The saved extra fields of the user's entry `key`, with their totals; an
    // empty key changes nothing.
    void LoadCardioDetails(const QString& key);
    // The saved extra fields of CurrentCardioKey, without totals.
    void LoadSavedCardioTemplate();
    // Makes column 2 of the row a drop-down of the field's value list, when it
    // has one; true when it did.
    bool loadCardioUnits(int row, const QString& fieldName);
    // Refills the exercise list for the chosen category.
    void loadCardio();
    // A new entry of the named exercise, as picked from an exercise list.
    void loadcardiofrommain(const QString& exercise);
    // The current day's entries in the exercise box; the first is opened.
    void preloadcardio();
    // Brought up for the working day (the navigation button, the quick pick):
    // a window that shows another day shows the working day's entries, so
    // Save and Delete never act on an entry of the day opened before. A new
    // entry with unsaved changes stays.
    void FollowWorkingDay();
    // Opens the logged entry `key` whole: boxes, equipment total, summary and
    // extra fields. Falls back to the current day when the user has no cardio
    // entry of that key.
    void OpenCardioEntry(const QString& key);
    // Logs the window's entry as a new entry on `day` ("YYYY-MM-DD"); the new
    // key becomes CurrentCardioKey. Throws Failure when nothing was saved.
    void SaveCardio(const QString& day);
    // Once the new entries have landed: the library's last values, the
    // summary and the buttons of a logged entry.
    void afterSave();
    // Enables Save when the exercise box is not empty (nothing while the
    // window fills its boxes).
    void setchanged();

    // The extra fields as the grid holds them, as they are stored.
    QList<ExtraField> DetailsFromGrid() const;
    // The entry as the boxes hold it, as it is stored.
    CardioEntry EntryFromBoxes() const;

    // --- controls (named as designed) --------------------------------------------
    QFrame* GroupBox1 = nullptr;   // the title band
    QLabel* lblCategory = nullptr;
    QFrame* pnlWorkouts = nullptr;
    QComboBox* cboCategory = nullptr;
    QListWidget* lstWorkouts = nullptr;
    QPushButton* cmdViewExercise = nullptr;
    QPushButton* cmdCardioSave = nullptr;
    QPushButton* cmdClearCardio = nullptr;
    QPushButton* cmdCardioDelete = nullptr;
    QPushButton* cmdCardioPrint = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* txtExercise = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QComboBox* cboAM = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QComboBox* cboAM2 = nullptr;
    QCheckBox* chkdone = nullptr;
    QLineEdit* txtDist = nullptr;
    QLineEdit* txtPlannedDistance = nullptr;
    QComboBox* cboDistUnit = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtPlannedTime = nullptr;
    QLineEdit* txtSpeed = nullptr;
    QLineEdit* txtPlannedSpeed = nullptr;
    QComboBox* cboBaseUnit = nullptr;
    QPushButton* cmdCalc = nullptr;
    QPushButton* cmdPace = nullptr;
    QComboBox* cboRating = nullptr;
    QLabel* imgstars = nullptr;
    QComboBox* cboIntensity = nullptr;
    QLineEdit* txtCardioCals = nullptr;
    QPushButton* cmdCalcCals = nullptr;
    QComboBox* cboTraining = nullptr;
    QPushButton* cmdTraining = nullptr;
    QLabel* Label1_33 = nullptr;   // the equipment kind: "Equipment", "Shoe" or "Bike"
    QComboBox* cboEquipment = nullptr;
    QPushButton* cmdEquipment = nullptr;
    QLabel* lblDistance = nullptr;
    QLabel* lblRealDist = nullptr;
    QComboBox* cboRoute = nullptr;
    QPushButton* cmdRoute = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdMap = nullptr;
    QPushButton* cmdHRM = nullptr;   // "Heart Rate": the heart-rate window of the entry shown
    QGroupBox* fraFields = nullptr;    // "Custom Fields"
    SpreadGrid* SSDetails = nullptr;
    QGroupBox* fraSummary = nullptr;   // "Summary"
    SpreadGrid* SSMileage = nullptr;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Shows a page of the program folder in the HTML viewer, modal.
    void showPage(const QString& page);

private:
    void cmdCardioSave_Click();
    void saveNewEntry();
    void saveOpenEntry();
    void cmdClearCardio_Click();
    void cmdCardioDelete_Click();
    void cmdCardioPrint_Click();
    void cmdCalc_Click();
    void cmdCalcCals_Click();
    void txtExercise_Click(int index);
    void lstWorkouts_Click();
    void cboCategory_Click();
    void cboEquipment_Click();
    void cboRating_Click();
    void editPickList(QComboBox* box, const QString& list);
    void fieldTotals(int col, int row);
    void clearBoxes();
    void fillEquipment();
    // The exercise the person chose in the list (selected, not merely current).
    QListWidgetItem* chosenExercise() const;
    void fillCombo(QComboBox* box, const QStringList& items);
    void setFieldRow(int row, const QString& name, const QString& value, const QString& formula, bool locked,
                     bool plainIsNumber, bool remarkStatic, const QString& col4);
    QString startTimeText() const;
    QString endTimeText() const;
    // The day ("YYYY-MM-DD") whose entries the window shows: the working day
    // it last listed, or the day of the entry it last opened.
    QString shownDay_;
    qint64 user() const;
    // The equipment's total and the summary read again.
    void refreshFigures();
    OncePerTurn figuresRefill_{this, [this] { refreshFigures(); }};
};

} // namespace qv
