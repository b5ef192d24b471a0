/*
 * Polls a monitor link from a timer inside a modal dialog and keeps how the wait ended for the
 * caller to read. The clock and the timer start in the constructor, so the limit runs from there
 * and not from when the box is shown. A tick ends the dialog on an answer, a failure or the time
 * limit; otherwise the next tick asks again.
 */
#include "heartrate/MonitorWaitDialog.h"

#include "platform/MonitorLink.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

MonitorWaitDialog::MonitorWaitDialog(MonitorLink& link, quint32 window, int limitMs, QWidget* parent)
    : QDialog(parent), link_(link), window_(window), limitMs_(limitMs)
{
    setObjectName(QStringLiteral("MonitorWaitDialog"));
    setWindowTitle(QStringLiteral("Heart Rate Information"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Waiting for the monitor's transmission…"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&timer_, &QTimer::timeout, this, &MonitorWaitDialog::poll);
    // The close box cancels like the button.
    connect(this, &QDialog::rejected, &timer_, &QTimer::stop);
    timer_.setInterval(50);
    elapsed_.start();
    timer_.start();
}

void MonitorWaitDialog::poll()
{
    if (elapsed_.elapsed() >= limitMs_) {
        timer_.stop();
        // Set before done(), which ends the modal loop, so the caller finds the reason in place. A
        // cancel sets nothing and leaves the initial Cancelled.
        outcome_ = TimedOut;
        done(QDialog::Rejected);
        return;
    }
    try {
        const qint32 a = link_.poll(window_);
        if (a == MonitorLink::NotYet) return;
        answer_ = a;
        outcome_ = Answered;
    } catch (const Failure& failure) {
        // Kept instead of thrown on, because an exception must not travel through Qt's event loop;
        // the caller can throw it again after the dialog has closed.
        failure_ = failure;
        outcome_ = Failed;
    }
    timer_.stop();
    done(outcome_ == Answered ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace qv
