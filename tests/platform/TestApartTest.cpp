// A test run apart (or again in a child process) is judged by what the child
// did with it: a skip there is a skip, not a pass.
#include "support/PlatformTest.h"
#include "support/TestApart.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using qv::test::InTestChild;
using qv::test::RunApart;
using qv::test::RunTestInChild;

namespace {

// Run by the test below only: each skips in its child.
TEST(TestApartTest, DISABLED_SkippedApart)
{
    if (!RunApart()) return;
    GTEST_SKIP() << "no printer here";
}

TEST(TestApartTest, DISABLED_SkippedInAChild)
{
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestInChild({}));
        return;
    }
    GTEST_SKIP() << "no locale here";
}

// The result this binary gives a test run alone in a process of its own.
QString ResultOf(const QString& test)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("result.json"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GTEST_ALSO_RUN_DISABLED_TESTS"), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_output=json:") + report});
    if (!run.waitForFinished(50000) || run.exitCode() != 0) return QStringLiteral("failed");
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("no result");
    const QJsonArray suites = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("testsuites")).toArray();
    const QJsonArray tests = suites.first().toObject().value(QLatin1String("testsuite")).toArray();
    return tests.size() == 1 ? tests.first().toObject().value(QLatin1String("result")).toString()
                             : QStringLiteral("not run");
}

TEST(TestApartTest, ATestItsChildSkipsIsSkipped)
{
    EXPECT_EQ(ResultOf(QStringLiteral("TestApartTest.DISABLED_SkippedApart")), "SKIPPED");
    EXPECT_EQ(ResultOf(QStringLiteral("TestApartTest.DISABLED_SkippedInAChild")), "SKIPPED");
}

} // namespace
