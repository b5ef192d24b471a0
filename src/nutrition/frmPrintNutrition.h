// "Print Nutrition": the choice of one of the three nutrition reports and, for
// the two daily reports, a range of days. Print writes the page, shows it in
// the HTML viewer and closes the dialog when the viewer is closed.
//
// Below the visible area lies a nutrient chooser that no report reads, and the
// window keeps the procedures that print stored day logs; nothing calls them.
#pragma once

#include "platform/SpreadGrid.h"
#include "platform/forms/Form.h"

#include <QPointer>

class QPainter;
class QPrinter;
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace qv {

class RichTextBox;

class frmPrintNutrition : public Form {
    Q_OBJECT
public:
    frmPrintNutrition();

    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QLabel*, 4> Label1{};   // indices 0 and 3
    QDateEdit* txtStartDate = nullptr;
    QDateEdit* txtEndDate = nullptr;
    QPushButton* command1 = nullptr;
    QListWidget* lstNutrients = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QListWidget* lstIncludedNutrients = nullptr;
    RichTextBox* RichTextBox1 = nullptr;

    // The Nutrition window's goals grid, which the Nutrient Detail page prints.
    void setGoalsGrid(const SpreadGrid* goals) { goals_ = goals; }

    // "1" or "01" -> "Jan", ... "9" or "09" -> "Sept" ...; "" for any other text.
    static QString FormatMonth(const QString& month);
    void PrintDetails();
    // Prints the current user's stored log of CurrentDate; false when there is
    // none or nothing was printed.
    bool PrintLogs();
    // Prints each stored log of the current user from `startDate` to
    // `endDate` as a print job of its own; the number printed.
    int PrintLogsRange(const QString& startDate, const QString& endDate);
    void SaveNutrients();
    void LoadNutrients();

    void command1_Click();

protected:
    void Load() override;

private:
    // Prints one day's log into the running job (`painter` on `page`, the
    // printer the print door gives); `onNewPage` starts it on a page of its
    // own.
    void printLog(QPainter& painter, QPrinter& page, const QString& day, const QString& rtf, bool onNewPage);

    QPointer<const SpreadGrid> goals_;
};

// Opens the dialog modal for the Nutrition window, whose goals grid `goals`
// the Nutrient Detail page prints; returns when it has closed.
void ShowPrintNutrition(const SpreadGrid* goals);

} // namespace qv
