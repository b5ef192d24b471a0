// The small modal box shown while the heart-rate window listens for a
// monitor's sonic-link transmission: it asks the link every 50 ms until the
// link answers something other than "not yet", the person cancels (Cancel or
// the close box), or the time limit passes.
#pragma once

#include "platform/Failure.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <optional>

class QPushButton;

namespace qv {

class MonitorLink;

class MonitorWaitDialog : public QDialog {
    Q_OBJECT
public:
    enum Outcome { Cancelled, Answered, TimedOut, Failed };

    MonitorWaitDialog(MonitorLink& link, quint32 window, int limitMs, QWidget* parent);

    Outcome outcome() const { return outcome_; }
    // The link's answer when it gave one.
    qint32 answer() const { return answer_; }
    // What the link threw, when it failed.
    const std::optional<Failure>& failure() const { return failure_; }

    QPushButton* cmdCancel = nullptr;

private:
    void poll();

    MonitorLink& link_;
    quint32 window_;
    int limitMs_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    Outcome outcome_ = Cancelled;
    qint32 answer_ = 0;
    std::optional<Failure> failure_;
};

} // namespace qv
