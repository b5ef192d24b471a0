// The up-down control beside an edit box: steps the number in the box by
// one between a least and a greatest value. The box is read by the lenient
// leading-number rule, so "3 weeks" steps to 4.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace qv {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    UpDownControl(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);
    void stepBy(int steps);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

private:
    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
};

} // namespace qv
