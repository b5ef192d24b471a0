// Runs the test in progress once more in a child process of its own: a fresh
// program state (the print system's client, a printer made once per run),
// extra environment, and optionally a wrapper command in front of it (a
// namespace of its own, see SilentNameServer.h). The child runs the same test
// alone and judges it; the parent judges the child's end.
#pragma once

#include "support/PlatformTest.h"
#include "support/TestSupervisor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::test {

inline constexpr const char* TestApartVariable = "QV_TEST_APART";

// Whether this process is the child that runs the test apart.
inline bool RunningApart() { return qEnvironmentVariableIsSet(TestApartVariable); }

// In the child: true at once (the test goes on). In the parent: runs the
// child to its end, fails the test when the child failed it or took longer
// than `limitMs`, skips it when the child skipped it, and returns false (the
// test returns).
inline bool RunApart(const QStringList& wrapper = {}, const QProcessEnvironment& extra = {}, int limitMs = ChildTimeLimitMs)
{
    if (RunningApart()) return true;
    const QTemporaryDir reports;
    const QString report = reports.filePath(QStringLiteral("apart.json"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    env.insert(QString::fromLatin1(TestApartVariable), QStringLiteral("1"));
    QStringList command = wrapper;
    command << QCoreApplication::applicationFilePath() << ThisTestAlone(report);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = command.takeFirst();
    ReportChildStarted("run apart");
    child.start(program, command);
    if (!child.waitForStarted()) {
        ADD_FAILURE() << "the test could not be run apart: " << program.toStdString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const bool ended = child.waitForFinished(limitMs);
    const QByteArray output = child.readAll();
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the test run apart did not end in " << limitMs << " ms";
    const bool passed = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    EXPECT_TRUE(passed) << "the test run apart failed:\n" << output.toStdString();
    if (passed) SkipWhereTheChildSkipped(report, output);
    return false;
}

} // namespace qv::test
