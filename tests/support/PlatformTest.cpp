/*
 * Puts test doubles in place around a test, and runs a test again in a child process when it needs
 * settings a process takes only at its start. SetUp and TearDown are a pair: what the first
 * installs for the whole process, the second takes out again. The RunTest functions prepare an
 * environment, with a command prefix for another account, and meet in RunChild, which starts this
 * same binary filtered to the test in progress. The test body therefore runs in both processes and
 * must branch on InTestChild or InLocaleChild, or the child would start a child of its own.
 */
#include "support/PlatformTest.h"

#include "platform/Clock.h"
#include "support/BrowserRecorder.h"
#include "platform/Interaction.h"
#include "platform/SoundPlayer.h"
#include "platform/Voice.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace qv::test {

BrowserRecorder& Browser()
{
    static BrowserRecorder recorder;
    return recorder;
}

// A folder that cannot be made ends SetUp at the assertion, before anything is installed;
// GoogleTest then leaves out the test body but still calls TearDown.
void PlatformTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    Clock::setFixed(fixedNow());
    SetInteractionResponder(&responder_);
    // The recorder is one static object for the whole process, so a fresh value is assigned over
    // what an earlier test left in it.
    Browser() = BrowserRecorder();
    SetBrowserResponder(&Browser());
    SetSoundSink(&sounds_);
    SetSpeechSink(&speech_);
}

void PlatformTest::closeWindows()
{
    // A test stopped by a failed assertion leaves its plan half used.
    if (HasFatalFailure()) responder_.allowUnplanned();
    Form::unloadAll();
    processEvents();
}

// Windows close first, while the responder is still installed, because closing may ask something
// that uses up a queued answer. After a fatal failure the plan is not checked: answers the stopped
// test never reached would only add noise.
void PlatformTest::TearDown()
{
    closeWindows();
    if (!HasFatalFailure()) responder_.verifyAllUsed();
    // The responder and the sinks are members of the fixture, which is destroyed after this, so
    // the process must not keep pointers to them.
    SetInteractionResponder(nullptr);
    SetBrowserResponder(nullptr);
    SetSoundSink(nullptr);
    SetSpeechSink(nullptr);
    Clock::clearFixed();
    dir_.reset();
}

// Outside a running event loop processEvents() leaves deferred deletes waiting, so they are sent
// by hand: once for those already posted, and again for those posted while the other events ran.
void PlatformTest::processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool InLocaleChild() { return !qEnvironmentVariableIsEmpty("QV_LOCALE_CHILD"); }

bool InTestChild() { return !qEnvironmentVariableIsEmpty("QV_TEST_CHILD"); }

// Needs a test in progress, since current_test_info() is null outside one. The filter must stay
// the first element: RunChild keeps just that one when it wants no report.
QStringList ThisTestAlone(const QString& report)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    return {QStringLiteral("--gtest_filter=") + name, QStringLiteral("--gtest_output=json:") + report};
}

void SkipWhereTheChildSkipped(const QString& report, const QByteArray& output)
{
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QJsonArray suites = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("testsuites")).toArray();
    // GoogleTest's JSON nests the tests of a suite under "testsuite" inside the top "testsuites"
    // array. A report that cannot be parsed gives empty arrays and so no skip. GTEST_SKIP marks
    // the test but does not leave the caller's body.
    for (const QJsonValue& suite : suites)
        for (const QJsonValue& test : suite.toObject().value(QLatin1String("testsuite")).toArray())
            if (test.toObject().value(QLatin1String("result")).toString() == QLatin1String("SKIPPED"))
                return [&] { GTEST_SKIP() << "skipped in the child process that ran it\n" << output.toStdString(); }();
}

namespace {
bool RunChild(const QStringList& runAs, const QList<QPair<QString, QString>>& environment, int timeoutMs)
{
    // Must live until the report has been read, as the folder is deleted with this object.
    const QTemporaryDir reports;
    const QString report = reports.filePath(QStringLiteral("child.json"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) env.insert(name, value);
    // Inserted after the caller's pairs, so none of them can replace it.
    env.insert(QStringLiteral("QV_TEST_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The first element becomes the program: the test binary itself when `runAs` is empty,
    // otherwise setpriv, with the binary and its filter following as setpriv's last arguments.
    QStringList command = runAs;
    // A child run as another account may not write into this account's
    // folders: it runs the test alone, without a report to read a skip from.
    command << QCoreApplication::applicationFilePath()
            << (runAs.isEmpty() ? ThisTestAlone(report) : ThisTestAlone(report).mid(0, 1));
    ReportChildStarted("run in a child process");
    child.start(command.takeFirst(), command);
    if (!child.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << "the child process did not end in " << timeoutMs << " ms";
        child.kill();
        child.waitForFinished();
        return false;
    }
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // A skipped test also ends with exit code 0; only the report tells it from a passed one.
    if (passed && runAs.isEmpty()) SkipWhereTheChildSkipped(report);
    return passed;
}
} // namespace

bool RunTestInChild(const QList<QPair<QString, QString>>& environment, int timeoutMs)
{
    return RunChild({}, environment, timeoutMs);
}

// Changing ids needs the privilege to do so; without it setpriv ends with an error and the result
// is false. A skip in this child counts as a pass, since it writes no report.
bool RunTestAsNobody(const QList<QPair<QString, QString>>& environment, int timeoutMs)
{
    QList<QPair<QString, QString>> env = environment;
    env.append({QStringLiteral("TMPDIR"), QStringLiteral("/tmp")});   // a temporary folder nobody may write
    return RunChild({QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups")},
                    env, timeoutMs);
}

// LC_ALL overrides LANG and the single categories. QV_LOCALE_CHILD comes on top of the mark
// RunChild sets, so InTestChild() is true in this child too.
bool RunTestInLocale(const QString& locale)
{
    return RunTestInChild({{QStringLiteral("LC_ALL"), locale},
                           {QStringLiteral("LANG"), locale},
                           {QStringLiteral("QV_LOCALE_CHILD"), QStringLiteral("1")}});
}

// A missing variable fails the test without stopping it; the caller then gets an empty path.
QString TestDataDir()
{
    const QString dir = qEnvironmentVariable("QV_TEST_DATA_DIR");
    EXPECT_FALSE(dir.isEmpty()) << "QV_TEST_DATA_DIR is not set: run the tests through ctest";
    return dir;
}

QString ProgramExecutable()
{
    return qEnvironmentVariable("QV_EXECUTABLE");
}

bool RunTestOnScreens(const QList<TestScreen>& screens, const QString& configPath)
{
    QFile file(configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << configPath.toStdString();
        return false;
    }
    QStringList entries;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& g = screens[i].geometry;
        // The scale is logicalDpi over logicalBaseDpi: a dpi of 120 gives 120 / 96 = 1.25, while
        // dpr stays 1. The second screen, at (1920, 0), becomes "walk1" with x 1920 and y 0.
        entries << QStringLiteral("{\"name\": \"walk%1\", \"x\": %2, \"y\": %3, \"width\": %4, \"height\": %5, "
                                  "\"logicalDpi\": %6, \"logicalBaseDpi\": 96, \"dpr\": 1}")
                       .arg(i)
                       .arg(g.x())
                       .arg(g.y())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(screens[i].dpi);
    }
    file.write(QStringLiteral("{\"screens\": [%1]}").arg(entries.join(QStringLiteral(", "))).toUtf8());
    // Closed before the child starts, so that the buffered text is on disk when the child reads
    // it.
    file.close();
    return RunTestInChild({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configPath}});
}

bool RunTestOnScreen(const QSize& screen, const QString& configPath, int dpi)
{
    return RunTestOnScreens({TestScreen{QRect(QPoint(0, 0), screen), dpi}}, configPath);
}

} // namespace qv::test
