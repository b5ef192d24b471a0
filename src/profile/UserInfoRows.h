// The rows of the user settings window: a user's `User_Info` row, the health
// questionnaire (`user_assessments`), the ten burn rates (`user_intensity`)
// and the heart-rate row (`user_hrm`), with the program database's lists the
// window offers. Every statement binds its values.
#pragma once

#include "profile/AssessmentReport.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

namespace qv {

// The `User_Info` fields the window writes, as the person gave them.
struct UserProfile {
    QString name;
    double yearOfBirth = 0;     // `age`
    QString sex;                // "M" or "F"
    QString unit;               // "lbs" or "kg": `personal_measurements` and `WorkoutIn`
    double height = 0;          // inches ("lbs") or centimetres ("kg")
    QString fitnessLevel;
    double currentWeight = 0;
    QString region;
    QString language;
    QString category;           // the main workout type
    bool showNutrition = true;
    bool showWorkouts = true;
    bool showCardio = true;
    bool showWellness = true;
    QString address;
    QString phone;
    QString mobile;
    QString fax;
    QString email;
    QString doctor;
    QString emergency;
};

// One effort level's burn rate (cals/hr/lb) and its description.
struct BurnRate {
    double value = 0;
    QString description;
};

struct HeartRateSettings {
    QString model;                  // `hr_model`
    double resting = 0;
    double maximum = 0;
    std::array<double, 10> zones{};   // Z1Lower, Z1Upper, ... Z5Upper
    double trainingLower = 0;
    double trainingUpper = 0;
};

// Everything one Save of the window writes.
struct UserSettings {
    UserProfile profile;
    QList<AssessmentLine> assessment;
    std::array<BurnRate, 10> burnRates;
    HeartRateSettings heartRate;
};

// Writes a user's settings in one transaction: the `User_Info` row, the
// questionnaire, the burn rates and the heart-rate row. Without `user` it
// creates the user (its key read back from the insert) with a new user's
// defaults: today as `StartDate`, `UseIntensity` 0, `AutoGoals` 1 and
// `minweight` 5, which later saves leave to their own windows. Returns the
// stored `User_Info` row; nothing, with nothing written, when the row to
// change is not there. Throws Failure (nothing written) when a statement fails.
std::optional<QSqlRecord> SaveUserSettings(std::optional<qint64> user, const UserSettings& settings);

// Each part alone, in a transaction of its own: the rows of the part are
// replaced.
void SaveAssessment(qint64 user, const QList<AssessmentLine>& lines);
void SaveBurnRates(qint64 user, const std::array<BurnRate, 10>& rates);
void SaveHeartRate(qint64 user, const HeartRateSettings& heartRate);

// True when another user than `except` holds the name, ignoring letter case.
bool UserNameTaken(const QString& name, std::optional<qint64> except = std::nullopt);
bool AnyUserStored();

// The user's `User_Info` row.
std::optional<QSqlRecord> FetchUserInfo(qint64 user);
// The user's questionnaire in its order; empty when the user has none.
QList<AssessmentLine> StoredAssessment(qint64 user);
// The questionnaire a user starts with (program database).
QList<AssessmentLine> AssessmentTemplate();
// The user's stored burn rates by effort level (up to ten).
QList<std::pair<QVariant, QVariant>> StoredBurnRates(qint64 user);
// The user's heart-rate row (the first one).
std::optional<QSqlRecord> StoredHeartRate(qint64 user);
// The workout types: (category, category_id), by name.
QList<std::pair<QString, QVariant>> WorkoutCategories();

} // namespace qv
