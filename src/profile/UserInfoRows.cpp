/*
 * Stores and reads what the user settings window shows, with the user's rows in the user database
 * and the starting lists in the program database. SaveUserSettings is the main path: it writes the
 * `User_Info` row first, since the other parts need the user's key, then calls the three part
 * savers inside its own transaction. Each Transaction counts only once commit is reached, so an
 * early return or a Failure undoes the work. The readers use the same order as the savers, so that
 * rows come back as they were written.
 */
#include "profile/UserInfoRows.h"

#include "core/Database.h"
#include "core/RowWriter.h"
#include "core/Shared.h"
#include "core/TimeText.h"
#include "platform/Clock.h"

#include <QSqlQuery>

namespace qv {

namespace {

// The profile as the columns of `User_Info` that every save writes, in order.
Columns ProfileColumns(const UserProfile& p)
{
    // Yes/no settings are stored as the numbers 1 and 0.
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // A field added to UserProfile reaches the table only through an entry here; insert and update
    // both use this list.
    return {{QLatin1String("Name"), p.name},
            {QLatin1String("age"), p.yearOfBirth},
            {QLatin1String("sex"), p.sex},
            {QLatin1String("personal_measurements"), p.unit},
            {QLatin1String("WorkoutIn"), p.unit},
            {QLatin1String("height"), p.height},
            {QLatin1String("FitnessLevel"), p.fitnessLevel},
            {QLatin1String("currentweight"), p.currentWeight},
            {QLatin1String("Region"), p.region},
            {QLatin1String("language"), p.language},
            {QLatin1String("category"), p.category},
            {QLatin1String("shownutrition"), flag(p.showNutrition)},
            {QLatin1String("showworkouts"), flag(p.showWorkouts)},
            {QLatin1String("showcardio"), flag(p.showCardio)},
            {QLatin1String("showwellness"), flag(p.showWellness)},
            {QLatin1String("Address"), p.address},
            {QLatin1String("Phone"), p.phone},
            {QLatin1String("Mobile"), p.mobile},
            {QLatin1String("Fax"), p.fax},
            {QLatin1String("email"), p.email},
            {QLatin1String("Doctor"), p.doctor},
            {QLatin1String("Emergency"), p.emergency}};
}

// The columns only a new user's row gets.
Columns NewUserColumns()
{
    // Joined to the profile only on insert, so saving an existing user cannot reset these four.
    return {{QLatin1String("StartDate"), FormatStoredDate(Clock::today())},
            {QLatin1String("UseIntensity"), 0},
            {QLatin1String("AutoGoals"), 1},
            {QLatin1String("minweight"), 5}};
}

qint64 InsertUser(const Columns& columns) { return InsertRow(UserDb(), QStringLiteral("User_Info"), columns); }

void UpdateUser(qint64 user, const Columns& columns)
{
    // Does not tell its caller whether a row matched; SaveUserSettings finds that out by reading
    // the row back.
    UpdateRows(UserDb(), QStringLiteral("User_Info"), columns, {{QStringLiteral("User_ID"), user}});
}

// Serves both the user's questionnaire and the template, so each query must select Question,
// Answer and Comments under those names. The query must be run but not yet stepped, or its first
// row would be lost. A null column becomes an empty text.
QList<AssessmentLine> ReadAssessment(QSqlQuery& q)
{
    QList<AssessmentLine> lines;
    const auto text = [&q](const char* column) {
        const QVariant v = q.value(QLatin1String(column));
        return v.isNull() ? QString() : v.toString();
    };
    while (q.next()) lines.append({text("Question"), text("Answer"), text("Comments")});
    return lines;
}

} // namespace

std::optional<QSqlRecord> SaveUserSettings(std::optional<qint64> user, const UserSettings& settings)
{
    // The part savers below open a Transaction of their own while this one is open, so saving all
    // or nothing relies on Transaction allowing that.
    Transaction transaction(UserDb());
    qint64 id = 0;
    if (user) {
        id = *user;
        UpdateUser(id, ProfileColumns(settings.profile));
    } else {
        id = InsertUser(ProfileColumns(settings.profile) + NewUserColumns());
    }
    // Read before the parts are saved: for an existing user this is the test that the row is
    // there. The parts do not touch `User_Info`, so the record is still current when it is
    // returned.
    std::optional<QSqlRecord> row = FetchUserInfo(id);
    if (!row) return std::nullopt;   // rolled back
    SaveAssessment(id, settings.assessment);
    SaveBurnRates(id, settings.burnRates);
    SaveHeartRate(id, settings.heartRate);
    transaction.commit();
    return row;
}

void SaveAssessment(qint64 user, const QList<AssessmentLine>& lines)
{
    Transaction transaction(UserDb());
    // The old lines go first, so a shorter questionnaire leaves none behind and an empty list just
    // clears it.
    Exec(UserDb(), QStringLiteral("DELETE FROM user_assessments WHERE User_ID = ?"), {user});
    int order = 0;
    for (const AssessmentLine& line : lines) {
        // The count goes up before use, so three lines are stored with WORDER 1, 2 and 3, the
        // order StoredAssessment reads them in.
        Exec(UserDb(),
             QStringLiteral("INSERT INTO user_assessments (User_ID, WORDER, Question, Answer, Comments) VALUES (?, ?, ?, ?, ?)"),
             {user, ++order, line.question, line.answer, line.comments});
    }
    transaction.commit();
}

void SaveBurnRates(qint64 user, const std::array<BurnRate, 10>& rates)
{
    Transaction transaction(UserDb());
    Exec(UserDb(), QStringLiteral("DELETE FROM user_intensity WHERE User_ID = ?"), {user});
    for (int i = 0; i < int(rates.size()); ++i) {
        // Effort levels count from 1: rates[0] is stored as intensity 1 and rates[9] as 10. Desc
        // is quoted because it is a word of SQL itself.
        Exec(UserDb(), QStringLiteral("INSERT INTO user_intensity (User_ID, intensity, Value, \"Desc\") VALUES (?, ?, ?, ?)"),
             {user, i + 1, rates[i].value, rates[i].description});
    }
    transaction.commit();
}

// Changes the user's heart-rate row in place instead of deleting it, so its user_hrm_id stays the
// same. Without a row it first inserts one that holds only the user, then fills it with the same
// UPDATE.
void SaveHeartRate(qint64 user, const HeartRateSettings& hr)
{
    Transaction transaction(UserDb());
    // The lowest key is picked here and in StoredHeartRate alike, so both work on the same row
    // should a user have several.
    QVariant key = Scalar(UserDb(), QStringLiteral("SELECT user_hrm_id FROM user_hrm WHERE User_ID = ? ORDER BY user_hrm_id LIMIT 1"),
                          {user});
    if (!key.isValid()) key = Exec(UserDb(), QStringLiteral("INSERT INTO user_hrm (User_ID) VALUES (?)"), {user}).lastInsertId();
    // Values are bound by position and must follow the statement's columns: 3 for model, resting
    // and maximum, 10 zone bounds, 2 training bounds and the key, 16 in all.
    QVariantList values{hr.model, hr.resting, hr.maximum};
    for (double bound : hr.zones) values << bound;
    values << hr.trainingLower << hr.trainingUpper << key;
    Exec(UserDb(),
         QStringLiteral("UPDATE user_hrm SET hr_model = ?, RESTING_HR = ?, MAXIMUM_HR = ?,"
                        " Z1Lower = ?, Z1Upper = ?, Z2Lower = ?, Z2Upper = ?, Z3Lower = ?, Z3Upper = ?,"
                        " Z4Lower = ?, Z4Upper = ?, Z5Lower = ?, Z5Upper = ?,"
                        " trainingLower = ?, trainingUpper = ? WHERE user_hrm_id = ?"),
         values);
    transaction.commit();
}

bool UserNameTaken(const QString& name, std::optional<qint64> except)
{
    // The names are compared here by SameName and not in the statement. `except` lets a user keep
    // their own name when saving; without it every stored user counts.
    QSqlQuery users = Exec(UserDb(), QStringLiteral("SELECT User_ID, Name FROM User_Info"));
    while (users.next())
        if ((!except || users.value(0).toLongLong() != *except) && SameName(users.value(1).toString(), name)) return true;
    return false;
}

bool AnyUserStored() { return Scalar(UserDb(), QStringLiteral("SELECT COUNT(*) FROM User_Info")).toLongLong() > 0; }

// Takes every column, also those that ProfileColumns does not write. The record is a copy and
// outlives the query.
std::optional<QSqlRecord> FetchUserInfo(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT * FROM User_Info WHERE User_ID = ?"), {user});
    if (!q.next()) return std::nullopt;
    return q.record();
}

QList<AssessmentLine> StoredAssessment(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT Question, Answer, Comments FROM user_assessments WHERE User_ID = ?"
                                                " ORDER BY WORDER"),
                       {user});
    return ReadAssessment(q);
}

QList<AssessmentLine> AssessmentTemplate()
{
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Question, Answer, Comments FROM assessment_detail ORDER BY WORDER"));
    return ReadAssessment(q);
}

QList<std::pair<QVariant, QVariant>> StoredBurnRates(qint64 user)
{
    // The intensity itself is not returned, so a rate's place tells its level only when no level
    // is missing: rows for 1, 2 and 4 come back at places 0, 1 and 2. Fewer rows give a shorter
    // list, and nulls are left to the caller.
    QList<std::pair<QVariant, QVariant>> rates;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT Value, \"Desc\" FROM user_intensity WHERE User_ID = ? ORDER BY intensity"),
                       {user});
    while (q.next() && rates.size() < 10) rates.append({q.value(0), q.value(1)});
    return rates;
}

std::optional<QSqlRecord> StoredHeartRate(qint64 user)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT * FROM user_hrm WHERE User_ID = ? ORDER BY user_hrm_id LIMIT 1"), {user});
    if (!q.next()) return std::nullopt;
    return q.record();
}

QList<std::pair<QString, QVariant>> WorkoutCategories()
{
    QList<std::pair<QString, QVariant>> categories;
    // DISTINCT works on the pair, so a category stored under two ids is listed twice.
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT category, category_id FROM workout_categories ORDER BY category"));
    while (q.next()) categories.append({q.value(0).toString(), q.value(1)});
    return categories;
}

} // namespace qv
