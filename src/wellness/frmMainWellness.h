// The wellness window: the main window's child window "Wellness". For the
// current user and day it shows nine rating sliders under names the user
// chooses, the day's medications and readings in a grid, a side list of item
// names to add from, the user's saved item lists, and a chart of an item or
// of the ticked ratings over time.
//
// Ratings and names are stored the moment they change; grid lines when the
// person saves or adds an item. Every statement is in wellness/WellnessRows.
#pragma once

#include "platform/forms/Form.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qv {

class Chart2D;
class SpreadGrid;
class WellnessItemList;
class XPSlider;
namespace wellness {
struct GraphData;
}

class frmMainWellness : public Form {
    Q_OBJECT
public:
    frmMainWellness();
    ~frmMainWellness() override;

    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return true; }

    // Grid columns.
    enum Column { ColTaken = 1, ColTime, ColItem, ColAmount, ColAmount2, ColMeasure, ColKey };

    // The user's rating names and the ratings of CurrentDate.
    void LoadWellness();
    // Appends the entries of a pick list to list1.
    void LoadList(const QString& listtype);
    // Fills the grid with the stored lines of a day ("YYYY-MM-DD"; empty:
    // CurrentDate).
    void LoadMeds(const QString& tempdate);
    // Stores the grid as the lines of CurrentDate; false when it failed (a
    // message was shown and nothing changed).
    bool SaveMeds();
    // Gives every line its cell kinds.
    void FormatData();
    // The item graph of one item; the scale graph of the ticked ratings.
    void Graph(const QString& item);
    void GraphSlider(int index);
    void CreateZoomActions();
    // Writes the page of the grid's lines and shows it.
    void PrintWellness(const QString& day, const QString& description);
    // The window became the active child window.
    void Form_Activate();

    // The Delete key, or the Delete button: removes the active line.
    void DeleteActiveLine();

    // Controls (named as designed).
    QFrame* GroupBox3 = nullptr;
    QLabel* lblCategory = nullptr;
    QFrame* pnlWorkouts = nullptr;
    QPushButton* cmdMeds = nullptr;
    QPushButton* cmdReadings = nullptr;
    WellnessItemList* list1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdGetLast = nullptr;
    QPushButton* PushButton2 = nullptr;   // New
    QCheckBox* chkRemind = nullptr;       // the medication reminder switch
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdDelete = nullptr;
    SpreadGrid* SSWellness = nullptr;
    QLabel* labeldish = nullptr;
    QComboBox* cboDish = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cboCommands = nullptr;
    QPushButton* cmdTemplate = nullptr;   // opens the template dialog frmMeds
    QLabel* Label1 = nullptr;             // hidden: the pick list shown
    QGroupBox* GroupBox1 = nullptr;
    std::array<QCheckBox*, 9> CheckBox1{};
    std::array<QLineEdit*, 9> FlatEdit1{};
    std::array<XPSlider*, 9> XPSlider1{};
    QLabel* Label2 = nullptr;             // the zoom hint
    Chart2D* Graph1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    void Load() override;
    void resizeEvent(QResizeEvent* event) override;
    // Shows ReportPage in the HTML viewer (tests stand in for it).
    virtual void showReportPage();

private:
    void buildControls();
    void buildScales();
    void connectEvents();
    void appendLine(bool done, const QString& time, const QString& item, const QString& amount, const QString& amount2,
                    const QString& measure, qint64 key);
    // Appends the entry as a new, unsaved line with its default amounts.
    void appendEntry(const QString& item);
    // The Measure list's entries: an empty one, then the pick list "dose".
    QStringList DoseEntries();
    // Gives line `r` its cell kinds (Taken, Time, the Measure list).
    void formatLine(int r, const QStringList& doses);
    void emptyGraph();
    void fillTemplates();
    void showGraph(const wellness::GraphData& g, double labelPoints);

    void cmdMeds_Click();
    void cmdReadings_Click();
    void cmdAdd_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdGetLast_Click();
    void PushButton2_Click();
    void cmdTemplate_Click();
    void chkRemind_Click();
    void FlatEdit1_Change(int index);
    void XPSlider1_Changed(int index);
    void SSWellness_Click(int col, int row);
    void cboCommands_Click();
    void loadTemplate();
    bool saveTemplate();
    // Both amounts of the grid's line are numbers; else the first that is
    // not is named in a message and made the active cell.
    bool amountsAreNumbers(int row) const;
    void saveToDays();
    bool deleteTemplate();

    // Draws the scale graph again when it is the graph shown, after a rating
    // or a name was stored (here or elsewhere).
    void redrawScaleGraph();

    bool LoadingWellness = false;
    QString wellnessDay_;                 // the day the sliders show
    enum class Shown { None, Item, Scales };
    Shown graphShown_ = Shown::None;      // the graph drawn last
    QString graphItem_;                   // the item whose history it shows
    QPointer<QMdiSubWindow> lastActive_;  // the child window active before
    bool activationWatched_ = false;
    bool namesFailureSaid_ = false;   // the rating names shown could not be stored, and that was said
};

} // namespace qv
