// "Goals": the current user's ordered list of personal goals, each with an
// optional target date. Every add, update, delete and move is stored at once.
// The grid keeps each goal's key in its row header, so a goal is found by its
// key whatever its wording.
#pragma once

#include "platform/forms/Form.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace qv {

class Failure;
class SpreadGrid;

class frmGoals : public Form {
    Q_OBJECT
public:
    frmGoals();

    QLabel* lblGoal = nullptr;
    QLabel* lblTargetDate = nullptr;
    SpreadGrid* SSGoal = nullptr;
    QComboBox* cboGoal = nullptr;
    QDateEdit* cboTargetDate = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;

    // The grid's columns and headings, and the suggested goals.
    void FormatGrid();

    // The goal row selected (1 to the number of goals), 0 when none is.
    int selectedRow() const { return selected_; }
    // A click on a cell of the grid (row 0 is the heading row).
    void SSGoal_Click(int col, int row);

    // The suggested goals, in the order the goal box lists them.
    static const QStringList& SuggestedGoals();
    // The picker's value that stands for "no date".
    static QDate NoDate();

protected:
    void Load() override;

private:
    void cboGoal_Change();
    void cmdAdd_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void moveSelected(int step);
    void SSGoal_KeyDown(int& keyCode, int shift);

    // Fills the grid with the user's goals in list order.
    void loadGoals();
    void recover(const Failure& f);
    void appendRow(qint64 key, const QString& goal, const QDate& target);
    void setRowDate(int row, const QDate& target);
    qint64 rowKey(int row) const;
    // Stores each goal's place in the grid as its WORDER (1..n).
    void renumber();
    void selectRow(int row);
    // The picker's date, or an invalid date when it holds none.
    QDate pickedDate() const;

    int selected_ = 0;
};

} // namespace qv
