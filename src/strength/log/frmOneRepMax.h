// "1 Rep Max": the one-rep maximum of a weight lifted a number of times. The
// workout window hands the weight (the grid's current cell) in DialogText;
// the window stores nothing.
#pragma once

#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace qv {

class frmOneRepMax : public Form {
    Q_OBJECT
public:
    frmOneRepMax();

    QLabel* lblWeight = nullptr;
    QLineEdit* txtReps = nullptr;
    QLabel* lblMax = nullptr;

    // The weight handed over; none when DialogText does not begin with a number.
    std::optional<double> weight;

protected:
    void Load() override;

private:
    void showEstimate();
};

} // namespace qv
