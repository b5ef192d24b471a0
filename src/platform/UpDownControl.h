// The up-down control beside an edit box: steps the number in the box by
// one between a least and a greatest value, by a click of its arrows or by
// the Up and Down keys in the box (the arrows take no focus of their own).
// The box is read by the lenient leading-number rule, so "3 weeks" steps to
// 4: the program's number rules are handed in once (SetNumberRules); without
// them the box is read and written as a plain C number.
#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace qv {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    UpDownControl(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);
    using NumberReader = double (*)(QStringView text);
    using NumberWriter = QString (*)(double value);
    static void SetNumberRules(NumberReader read, NumberWriter write);

    void stepBy(int steps);
    // The amount of one step (1 unless set): with another amount the number
    // in the box is not rounded first ("2.5" steps to "5" by 2.5).
    double increment() const { return increment_; }
    void setIncrement(double amount) { increment_ = amount; }
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double valueOfBox() const;
    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    double increment_ = 1;
};

} // namespace qv
