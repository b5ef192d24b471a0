// A person watching for the wait box while a save waits for a lock.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace qv::test {

// Ticks every 50 ms from the event loop while a save waits: notes when the
// first tick came and when the wait box ("writerWait") showed, and runs
// `atBox` with it once.
class WaitBoxWatch {
public:
    explicit WaitBoxWatch(std::function<void(QMessageBox*)> atBox) : atBox_(std::move(atBox))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start(50);
    }
    qint64 firstTick() const { return firstTick_; }
    qint64 boxAt() const { return boxAt_; }
    int boxes() const { return boxes_; }

    // The wait box showing now, or nullptr.
    static QMessageBox* waitBox()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box && w->objectName() == QLatin1String("writerWait") && w->isVisible())
                return box;
        return nullptr;
    }
    static void cancel(QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }

private:
    void tick()
    {
        if (firstTick_ < 0) firstTick_ = clock_.elapsed();
        QMessageBox* box = waitBox();
        if (!box || box == seen_) return;
        seen_ = box;
        ++boxes_;
        if (boxAt_ < 0) boxAt_ = clock_.elapsed();
        if (atBox_) atBox_(box);
    }

    std::function<void(QMessageBox*)> atBox_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 firstTick_ = -1;
    qint64 boxAt_ = -1;
    int boxes_ = 0;
    QMessageBox* seen_ = nullptr;
};

} // namespace qv::test
