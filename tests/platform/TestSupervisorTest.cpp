// The supervisor every test binary runs under: a test that hangs or crashes
// is named and ends its process, the tests after it still run, a hang in a
// suite's set-up is bounded as a test's is, a child process a test starts has
// the limit of its own, and each worker keeps its own report file. This
// binary is run again as the supervisor of its own disabled tests, with a
// short limit.
#include "support/PlatformTest.h"
#include "support/TestSupervisor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

// Run by the tests below only, through a supervisor of their own.
TEST(SupervisedSample, DISABLED_Passes) { EXPECT_TRUE(true); }
TEST(SupervisedSample, DISABLED_Hangs)
{
    for (;;) pause();
}
TEST(SupervisedSample, DISABLED_Crashes) { std::abort(); }
TEST(SupervisedSample, DISABLED_PassesAfterTheCrash) { EXPECT_TRUE(true); }
// Two children, each taking most of the limit: the whole test takes more
// than the limit, each child less.
TEST(SupervisedSample, DISABLED_ChildrenHaveTheLimitEachOfTheirOwn)
{
    for (int i = 0; i < 2; ++i) {
        qv::test::ReportChildStarted("a child");
        std::this_thread::sleep_for(std::chrono::milliseconds(qv::test::TimeLimitSeconds() * 700));
    }
}

class DISABLED_HangingSetUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (;;) pause();
    }
};
TEST_F(DISABLED_HangingSetUp, NeverRuns) { ADD_FAILURE() << "ran after a set-up that never ends"; }

struct Supervised {
    int exitCode = -1;
    QString output;
};

// This binary as the supervisor of the tests `filter` names, with a limit of
// `limitSeconds`, and what it said.
Supervised RunSupervised(const QString& filter, int limitSeconds, const QStringList& more = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QV_TEST_UNSUPERVISED"));
    env.insert(QStringLiteral("GTEST_ALSO_RUN_DISABLED_TESTS"), QStringLiteral("1"));
    env.insert(QStringLiteral("QV_TEST_TIME_LIMIT"), QString::number(limitSeconds));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--gtest_filter=") + filter} + more);
    Supervised result;
    if (!run.waitForFinished(qv::test::ChildTimeLimitMs)) {
        run.kill();
        run.waitForFinished();
        ADD_FAILURE() << "the supervisor did not end";
        return result;
    }
    result.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    result.output = QString::fromUtf8(run.readAll());
    return result;
}

TEST(TestSupervisorTest, AHangAndACrashAreNamedAndTheTestsAfterThemStillRun)
{
    const QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("out.json"));
    const Supervised s = RunSupervised(QStringLiteral("SupervisedSample.*"), 2, {QStringLiteral("--gtest_output=json:") + report});
    EXPECT_EQ(s.exitCode, 1) << s.output.toStdString();
    for (const char* line :
         {"[  TIMEOUT ] SupervisedSample.DISABLED_Hangs did not end within 2 s: its process is stopped",
          "[  CRASHED ] SupervisedSample.DISABLED_Crashes (crashed: killed by signal 6 (Aborted))",
          "[       OK ] SupervisedSample.DISABLED_Passes", "[       OK ] SupervisedSample.DISABLED_PassesAfterTheCrash",
          "[       OK ] SupervisedSample.DISABLED_ChildrenHaveTheLimitEachOfTheirOwn",
          "[  FAILED  ] 2 tests ended their process, listed below:",
          "[  FAILED  ] SupervisedSample.DISABLED_Hangs (timed out after 2 s)",
          "[  FAILED  ] SupervisedSample.DISABLED_Crashes (crashed: killed by signal 6 (Aborted))"})
        EXPECT_TRUE(s.output.contains(QLatin1String(line))) << line << "\n" << s.output.toStdString();
    // Three workers, each with a report file of its own: the third, the one
    // that reached the end, wrote its own beside the one asked for.
    QFile third(dir.filePath(QStringLiteral("out.3.json")));
    ASSERT_TRUE(third.open(QIODevice::ReadOnly));
    const QByteArray written = third.readAll();
    EXPECT_TRUE(written.contains("DISABLED_PassesAfterTheCrash"));
    EXPECT_FALSE(written.contains("\"DISABLED_Passes\""));
}

TEST(TestSupervisorTest, AHangInASuitesSetUpIsBoundedAndFailsTheRun)
{
    const Supervised s = RunSupervised(QStringLiteral("DISABLED_HangingSetUp.*"), 2);
    EXPECT_NE(s.exitCode, 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(
        QLatin1String("[  TIMEOUT ] the start before the first test did not end within 2 s: its process is stopped")))
        << s.output.toStdString();
    EXPECT_FALSE(s.output.contains(QLatin1String("ran after a set-up"))) << s.output.toStdString();
}

TEST(TestSupervisorTest, APassingRunEndsWithExitCodeZero)
{
    const Supervised s = RunSupervised(QStringLiteral("SupervisedSample.DISABLED_Passes"), 2);
    EXPECT_EQ(s.exitCode, 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QLatin1String("[  PASSED  ] 1 test."))) << s.output.toStdString();
}

} // namespace
