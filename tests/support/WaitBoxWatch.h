// A person watching for the wait box while a save waits for a lock, or a
// print for the print server's answer.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>

namespace qv::test {

// Ticks every 50 ms from the event loop while a save waits: notes when the
// first tick came and when the wait box (`name`: "writerWait", a lock's;
// "printWait", a print job's) showed, and runs `atBox` with it once.
class WaitBoxWatch {
public:
    explicit WaitBoxWatch(std::function<void(QMessageBox*)> atBox, const char* name = "writerWait")
        : atBox_(std::move(atBox)), name_(QLatin1String(name))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start(50);
    }
    qint64 firstTick() const { return firstTick_; }
    qint64 boxAt() const { return boxAt_; }
    int boxes() const { return boxes_; }
    // How often the event loop ticked in the second before the box showed
    // (about 20 times when it answered throughout).
    int ticksInTheSecondBeforeTheBox() const { return ticksBeforeBox_; }

    // The wait box named `name` showing now, or nullptr.
    static QMessageBox* waitBox(QLatin1String name = QLatin1String("writerWait"))
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && w->objectName() == name && w->isVisible())
                return box;
        return nullptr;
    }
    static void cancel(QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }

private:
    void tick()
    {
        const qint64 now = clock_.elapsed();
        if (firstTick_ < 0) firstTick_ = now;
        QMessageBox* box = waitBox(name_);
        if (!box || box == seen_) {
            ticks_.push_back(now);
            while (ticks_.front() < now - 1000) ticks_.pop_front();
            return;
        }
        seen_ = box;
        ++boxes_;
        if (boxAt_ < 0) {
            boxAt_ = now;
            ticksBeforeBox_ = int(std::count_if(ticks_.cbegin(), ticks_.cend(), [now](qint64 t) { return t >= now - 1000; }));
        }
        if (atBox_) atBox_(box);
    }

    std::function<void(QMessageBox*)> atBox_;
    QLatin1String name_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 firstTick_ = -1;
    qint64 boxAt_ = -1;
    int boxes_ = 0;
    std::deque<qint64> ticks_;   // those of the last second
    int ticksBeforeBox_ = 0;
    QMessageBox* seen_ = nullptr;
};

} // namespace qv::test
