// Calls back when the program's clock passes midnight, so that a drawing
// that marks today (the calendar's day, the date picker's) moves to the new
// day without waiting for something else to repaint it.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace qv {

class MidnightWatch : public QObject {
public:
    MidnightWatch(QObject* owner, std::function<void()> passed);

private:
    void arm();
    QTimer timer_;
    std::function<void()> passed_;
};

} // namespace qv
