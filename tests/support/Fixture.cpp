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
    WindowStyle = 3;
    WindowColor = QStringLiteral("14737632");
}

void QvTest::SetUp()
{
    PlatformTest::SetUp();
    if (HasFatalFailure()) return;
    SetProgramFolder(folder());
    ResetGlobals();
    ResetProgramEnding();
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
    SetProgramFolder(QString());
    ResetProgramEnding();
    PlatformTest::TearDown();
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

} // namespace qv::test
