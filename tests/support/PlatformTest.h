// The fixture of tests that need the platform layer only: a fresh temporary
// folder, a scripted responder for every interaction, the sounds recorded and
// the clock fixed at a known moment. No program folder, no databases.
// Every interaction must be planned: an unplanned one, or an answer still
// queued when the test ends, fails the test (see ScriptedResponder).
#pragma once

#include "support/TestSupervisor.h"
#include "support/Printers.h"
#include "support/ScriptedResponder.h"
#include "support/SoundRecorder.h"
#include "support/SpeechRecorder.h"

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>


namespace qv::test {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return dir_->path(); }
    QString path(const QString& relative) const { return dir_->path() + QLatin1Char('/') + relative; }
    ScriptedResponder& responder() { return responder_; }
    // The sounds the program would have played.
    SoundRecorder& sounds() { return sounds_; }
    // The sentences the program would have said.
    SpeechRecorder& speech() { return speech_; }

    // Unloads every window (unplanned interactions allowed after a fatal
    // failure); TearDown does it before it checks the responder's plan.
    void closeWindows();

    // Processes pending events, deferred deletes included.
    static void processEvents();

    // The moment the clock is fixed at during a test.
    static QDateTime fixedNow() { return QDateTime(QDate(2026, 1, 15), QTime(9, 30, 0)); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    ScriptedResponder responder_;
    SoundRecorder sounds_;
    SpeechRecorder speech_;
};

// The folder of the sample files (tests/data) and the program's executable,
// handed to the test binaries by CTest's environment so that no absolute path
// is compiled in.
QString TestDataDir();
QString ProgramExecutable();

// Locale-dependent tests run in a child process with LC_ALL set. In a test body:
//   if (!InLocaleChild()) { EXPECT_TRUE(RunTestInLocale("de_DE.UTF-8")); return; }
//   ... assertions that run in the child ...
bool InLocaleChild();
bool RunTestInLocale(const QString& locale);

// The arguments that run the test in progress alone in a child process of
// this binary, the child's results written as JSON to `report`.
QStringList ThisTestAlone(const QString& report);
// After such a child passed: when it skipped the test, the test is reported
// skipped here too (with `output`, the child's words), not passed.
void SkipWhereTheChildSkipped(const QString& report, const QByteArray& output = {});

// Runs the current test again in a child process, with `environment` added to
// this process's; true when it passed there. The child sees QV_TEST_CHILD set
// (InTestChild). Used for what a process sets once: a locale, the screen.
// A child still running after `timeoutMs` fails.
bool RunTestInChild(const QList<QPair<QString, QString>>& environment, int timeoutMs = ChildTimeLimitMs);
bool InTestChild();
// The same, run by the account nobody (65534) when this one is root: a
// person's own files played by root, or another account's files.
bool RunTestAsNobody(const QList<QPair<QString, QString>>& environment, int timeoutMs = ChildTimeLimitMs);

// A screen for a test's process: its place and size in screen pixels, and
// its dots per inch (120 scales the desktop 1.25 times, as QT_FONT_DPI=120
// does on X).
struct TestScreen {
    QRect geometry;
    int dpi = 96;
};

// Runs the test again in a process of its own whose offscreen screens are
// `screens` (the first the primary; a configuration file written at
// `configPath`); true when that run passed. The child itself is told by
// InTestChild(). RunTestOnScreen gives it one screen of `screen`'s size.
bool RunTestOnScreens(const QList<TestScreen>& screens, const QString& configPath);
bool RunTestOnScreen(const QSize& screen, const QString& configPath, int dpi = 96);

} // namespace qv::test
