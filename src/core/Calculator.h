// A pocket calculator: the four operations, percent, C and CE, twenty unit
// conversions applied to the shown number, and a copy of the shown number to
// the clipboard. Numbers are read and shown with the system's decimal
// separator; the window sees every key before its buttons do.
#pragma once

#include "platform/forms/Form.h"

#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace qv {

class Calculator : public Form {
    Q_OBJECT
public:
    Calculator();

    QFrame* Panel = nullptr;
    QLineEdit* Readout = nullptr;
    std::array<QPushButton*, 10> Number{};   // "0" .. "9"
    QPushButton* cmdDecimal = nullptr;
    std::array<QPushButton*, 5> Operator{};  // "/", "+", "x", "-", "="
    QPushButton* Percent = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* CancelEntry = nullptr;
    QComboBox* combo1 = nullptr;             // conversions
    QPushButton* cmdCopy = nullptr;

    // The conversions, in list order.
    static QStringList Conversions();
    // The decimal separator read when the window loaded.
    const QString& separator() const { return sep_; }

protected:
    void Load() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void Number_Click(int index);
    void cmdDecimal_Click();
    void Operator_Click(int index);
    void Percent_Click();
    void Cancel_Click();
    void CancelEntry_Click();
    void Backspace();
    void combo1_Click(int index);
    void cmdCopy_Click();

    std::optional<double> readNumber(const QString& text) const;
    QString formatNumber(double value) const;
    QString display() const;
    void setDisplay(const QString& text);

    double op1_ = 0;
    double op2_ = 0;
    bool decimalFlag_ = false;
    int numOps_ = 0;
    QString lastInput_ = QStringLiteral("NONE");
    QString opFlag_ = QStringLiteral(" ");
    QString sep_ = QStringLiteral(".");
};

// Shows the calculator modal.
void ShowCalculator();

} // namespace qv
