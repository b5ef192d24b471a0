// The heart-rate window of one logged entry (a workout or a cardio entry):
// samples typed in, the sample interval, the summary grid (target, average and
// maximum heart rate, time in the five zones, recovery rates) and the graph of
// the samples; Save stores them with the entry and closes the window.
#pragma once

#include "core/HeartRateHooks.h"
#include "heartrate/HeartRateFiles.h"
#include "heartrate/HeartRateMath.h"
#include "heartrate/HeartRateRows.h"
#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace qv {

class Chart2D;
class HeartRateSampleModel;
class SpreadGrid;

class frmHRM : public Form {
    Q_OBJECT
public:
    explicit frmHRM(const HeartRateEntry& entry);

    // Recomputes rows 2 to 8 of the summary from the samples and the interval.
    void CalcTimeInZones();
    // Fills the summary, the interval and the samples from the stored entry.
    void LoadHRMDetails();
    // Analyses exercise `exercise` of a sonic-link download and writes its
    // average and maximum heart rate and its zone times into the summary.
    // False, after a message, when the exercise cannot be analysed.
    bool ParseSonicData(qint16 exercise);
    // Redraws the graph of the samples.
    void GraphHeartRate();
    // Lays out the summary grid and the type list and restores the saved type
    // and model.
    void SetupGrid();

    // The samples of the list, in order.
    const QList<HeartRateSample>& samples() const;
    // True while the window belongs to a stored entry (Save can store).
    bool hasEntry() const { return entryRow_.has_value(); }

    // The full path of the file last chosen for import; empty when none was.
    QString ImportFilePath;

    // What filled the activity list, and so what a choice in it loads.
    enum class ActivitySource { None, TcxFile, Download };
    ActivitySource activitySource() const { return activitySource_; }

    // How long the sonic-link download listens before it gives up.
    inline static int SonicWaitLimitMs = 3 * 60 * 1000;

    // The monitor types, in list order, and the Polar models.
    static const QStringList MonitorTypes;
    static const QStringList PolarModels;

    QPushButton* cmdSave = nullptr;
    SpreadGrid* SSHRM = nullptr;
    Chart2D* GraphHRM = nullptr;
    QPushButton* Command1 = nullptr;   // "Calculate Time in Zones"
    QLabel* Label4 = nullptr;
    QComboBox* cboHRM = nullptr;
    QLabel* lblModel = nullptr;
    QComboBox* cboModel = nullptr;
    QComboBox* cboActivity = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdImportPolar = nullptr;
    QLabel* Label3 = nullptr;
    QTreeView* lstHRM = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtBPM = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLineEdit* txtInterval = nullptr;

protected:
    void Load() override;

private:
    void cboHRM_Click();
    void cboModel_Click();
    void txtBPM_Change();
    // The sample box shows "0", selected.
    void clearSampleBox();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void Command1_Click();
    void cmdSave_Click();
    // Save's work: true when the entry was stored and the window closed.
    bool saveEntry();
    void cmdImportPolar_Click();
    void sonicDownload();
    void infraredDownload(bool f55);
    // A free name for a downloaded exercise in the program folder's hrm/.
    QString downloadPath() const;
    void cmdImport_Click();
    void cboActivity_Click();
    // The file reader of the chosen type (and, for "Garmin", extension).
    // Returns false after a message when the file is of no readable kind.
    bool readFile(const QString& type, const QString& path, ImportResult& result);
    // Puts what a file gave into the window: the samples replace the list;
    // the interval and the summary rows the file gives replace theirs; then
    // the graph, the zones and Save.
    void applyImport(const ImportResult& result);
    void showInterval(const QString& interval);
    // Empties the graph: no points, no labels, no header.
    void emptyGraph();
    // Save enabled after a change, while there is an entry to store it with.
    void markChanged();
    // The interval box as a number of seconds, 0 or more; nothing when it
    // holds none.
    std::optional<double> interval() const;
    // The interval, or a message and false when the box holds none.
    bool checkInterval();
    bool garmin() const;
    // Runs a handler, showing what it throws.
    template <class F>
    void trap(F f);

    HeartRateEntry entry_;
    std::optional<HeartRateEntryRow> entryRow_;
    HeartRateSampleModel* samples_ = nullptr;
    ActivitySource activitySource_ = ActivitySource::None;
    // The TCX file whose activities the list holds.
    QString activityFile_;
};

// Shows the heart-rate window of the entry modal.
void ShowHeartRateWindow(const HeartRateEntry& entry);

// Registers the window's opener for the workout and cardio windows. Called
// once at start.
void RegisterHeartRate();

} // namespace qv
