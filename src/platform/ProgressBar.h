// A progress bar with a fractional position and maximum, as the program's
// status panels use it: the position is kept as given and shown clamped to
// 0..maximum; a maximum of 0 or less shows an empty bar. `setBusy` shows a
// bar that runs to and fro until a position or maximum is set again.
#pragma once

#include <QProgressBar>
#include <algorithm>

namespace qv {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr) : QProgressBar(parent)
    {
        setRange(0, Steps);
        setTextVisible(false);
        show_();
    }

    double maxValue() const { return max_; }
    void setMaxValue(double max)
    {
        max_ = max;
        show_();
    }
    void setBusy() { setRange(0, 0); }
    bool isBusy() const { return maximum() == 0; }

    // The position as shown: within 0..maximum, 0 when the maximum is 0.
    double position() const { return max_ > 0 ? std::clamp(position_, 0.0, max_) : 0.0; }
    void setPosition(double position)
    {
        position_ = position;
        show_();
    }

private:
    static constexpr int Steps = 10000;
    void show_()
    {
        setRange(0, Steps);
        QProgressBar::setValue(max_ > 0 ? int(position() / max_ * Steps) : 0);
    }
    double max_ = 100;
    double position_ = 0;
};

} // namespace qv
