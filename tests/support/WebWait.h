// Waiting in a test for what the event loop brings: a condition, a script's
// result in an HTML viewer, a program's output.
#pragma once

#include "platform/HtmlViewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QVariant>
#include <functional>

#include <gtest/gtest.h>

namespace qv::test {

// Runs the event loop until `done` holds (true) or `ms` have passed (false).
inline bool WaitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The result of a script run in the viewer's page.
inline QVariant Evaluate(HtmlViewer* viewer, const QString& script)
{
    QVariant result;
    bool done = false;
    viewer->runJavaScript(script, [&](const QVariant& r) {
        result = r;
        done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done; }));
    return result;
}

// What a program printed on its standard output (empty when it did not end
// within a minute).
inline QString ProgramOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace qv::test
