#include "support/Fixture.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/globals.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>

namespace qv::test {

void ResetGlobals()
{
    Loading = false;
    ProgramDbPath.clear();
    UserDbPath.clear();
    CurrentUserId.clear();
    CurrentUserName.clear();
    CurrentUserSex.clear();
    WeightUnit.clear();
    WorkoutCategory.clear();
    ShowPoints = 0;
    RestSeconds = 0;
    PrefillWorkout = false;
    UseIntensity = false;
    RemindMedications = false;
    ShowNutrition = ShowWorkouts = ShowCardio = ShowWellness = true;
    LanguageName.clear();
    LanguageColumn = 0;
    CurrentDate.clear();
    CurrentMonth.clear();
    CurrentView.clear();
    SelectedCalendarKey.clear();
    CurrentWorkoutKey.clear();
    CurrentCardioKey.clear();
    DialogText.clear();
    DialogCancelled = false;
    NewUser = false;
    ReportPage.clear();
    PasswordToCheck.clear();
    BrowseFoodsOnly = false;
    FoodToMove.clear();
    WindowStyle = 3;
    WindowColor = QStringLiteral("14737632");
}

void QvTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    SetProgramFolder(dir_->path());
    ResetGlobals();
    ResetProgramEnding();
    Clock::setFixed(fixedNow());
    SetInteractionResponder(&responder_);
    SetSoundSink(&sounds_);
    InstallSharedResources();
    if (openDatabasesAtSetUp()) {
        ASSERT_NO_THROW(OpenDatabases());
        CurrentDate = fixedNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    }
}

void QvTest::TearDown()
{
    Form::unloadAll();
    processEvents();
    CloseDatabases();
    SetInteractionResponder(nullptr);
    SetSoundSink(nullptr);
    Clock::clearFixed();
    SetProgramFolder(QString());
    ResetProgramEnding();
    dir_.reset();
}

QVariantList QvTest::column(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QVariantList out;
    QSqlQuery q = Exec(db, sql, values);
    while (q.next()) out.append(q.value(0));
    return out;
}

int QvTest::count(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    return Scalar(db, sql, values).toInt();
}

void QvTest::processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool InLocaleChild() { return !qEnvironmentVariableIsEmpty("QV_LOCALE_CHILD"); }

bool RunTestInLocale(const QString& locale)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("QV_LOCALE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(300000)) return false;
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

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

} // namespace qv::test
