// Work that a run of signals asks for many times in one turn of the event
// loop (a plan laid onto the calendar announces hundreds of rows after one
// commit) runs once, on the next turn of the loop, as last asked. It is a
// member of its context: none runs once the context is gone.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <utility>

namespace qv {

class OncePerTurn {
public:
    OncePerTurn(QObject* context, std::function<void()> work) : context_(context), work_(std::move(work)) {}
    OncePerTurn(const OncePerTurn&) = delete;
    OncePerTurn& operator=(const OncePerTurn&) = delete;

    void ask()
    {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            context_,
            [this] {
                pending_ = false;
                work_();
            },
            Qt::QueuedConnection);
    }

private:
    QObject* context_;
    std::function<void()> work_;
    bool pending_ = false;
};

} // namespace qv
