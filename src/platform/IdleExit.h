// Ends the process at its first idle moment after a window is on the screen,
// or only stops it there, when the environment variable QV_EXIT_WHEN_IDLE
// asks for it: the start-up benchmark measures a whole start this way, of the
// program and of its bare reference window alike (header only, so the
// reference needs no library of ours), and a test knows when the program is
// up.
//
//   QV_EXIT_WHEN_IDLE=1     quit at the first idle moment
//   QV_EXIT_WHEN_IDLE=stop  stop the process there (SIGSTOP), so that the
//                           benchmark can read its memory, and quit when it
//                           is continued
//   QV_EXIT_WHEN_IDLE=pause stop the process there, and run on when it is
//                           continued: whoever started it knows that the
//                           window is up, and ends it their way (a SIGTERM)
//
// Idle: the event loop is about to wait for new events while the window is
// exposed (shown and painted).
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <csignal>
#include <memory>

namespace qv {

inline void ExitWhenIdleIfAsked(QWidget* window)
{
    const QByteArray mode = qgetenv("QV_EXIT_WHEN_IDLE");
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (mode.isEmpty() || !dispatcher || !window) return;
    auto done = std::make_shared<bool>(false);
    QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, window,
        [window = QPointer<QWidget>(window), mode, done] {
            if (*done || !window || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
            *done = true;
            if (mode == "stop" || mode == "pause") std::raise(SIGSTOP);
            if (mode != "pause") QCoreApplication::quit();
        },
        Qt::DirectConnection);
}

} // namespace qv
