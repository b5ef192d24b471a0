// Every statement the strength workout window runs, and the rules of its
// figures, as plain functions tested without the window: goal values, the
// workout load, the one-rep maximum, calories, the save of a template and of
// logged days (calendar rows through the core writer, then their
// Daily_Weights rows), the goals refreshed from the best sets, and the reads
// of the loaders and the side panel. Every value is bound.
#pragma once

#include "records/StrengthLoad.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

namespace qv {

// The columns of the workout grid.
enum StrengthColumn {
    colDone = 1,
    colExercise,
    colGroup,
    colSets,
    colReps,
    colWeight,
    colRest,
    colGoal,
    colComments,
    colTempo,
    colRepTime,
    colOneRM,
    StrengthColumns = colOneRM
};

// The number a cell's text begins with (point as separator), 0 when none.
double CellNumber(const QString& text);

// --- goals --------------------------------------------------------------------

struct ExerciseGoal {
    double reps = 0;
    double weight = 0;
    double rm = 0;
};
// The user's goal row for an exercise (its first row); empty values count 0.
std::optional<ExerciseGoal> FetchGoal(qint64 user, const QString& exercise);

// The current user's goal weight (kind 1) or goal repetitions (any other
// kind) for an exercise; 0 without a goal. With UseIntensity the weight is the
// user's percentage for the goal repetitions of the one-rep maximum, brought
// to a multiple of 5.
double GetGoalValue(const QString& exercise, int kind);

// A goal as the grid shows it: "12 reps" when the weight is below 1,
// "10 x 135 lbs" otherwise (numbers in their shortest form), "" when the
// repetitions are not above 0.
QString GoalText(double reps, double weight, const QString& unit);

// --- load -----------------------------------------------------------------------

struct LoadLine {
    bool done = false;
    QString exercise;
    QString reps;
    QString weight;
};
// The weight moved in the ticked lines that name an exercise: repetitions
// (to a whole number, halves to even) x weight, twice for dumbbells.
double WorkoutLoad(const QList<LoadLine>& lines);
// The load with two decimals, no digit before the point below 1 (".00").
QString FormatCalcLoad(double load);
// The load as a whole number (a half away from zero), "" for 0.
QString FormatLoadTotal(double load);

// --- one-rep maximum and calories ----------------------------------------------


// Calories of a workout from its times, the body weight and the burn rate
// (the intensity entry's item data, per 1000): hours x weight x rate to a
// whole number (halves to even). An end before the start is on the next day.
double WorkoutCalories(const QTime& start, const QTime& end, double bodyWeight, int rateThousandths);

bool UserRowExists(qint64 user);
// The user's rest between sets (User_Info.rest) as stored; "" without a row.
QString UserRestText(qint64 user);
// The user's minweight: none without a User_Info row; a Null counts 0.
std::optional<double> UserMinWeight(qint64 user);

// The user's intensity entries in order: "3 Hard" and Value x 1000.
QList<std::pair<QString, int>> UserIntensities(qint64 user);

// --- saving -------------------------------------------------------------------------

// One grid line as the save reads it (cell texts).
struct WorkoutLine {
    bool checkBox = false;   // the Done cell is a check box
    bool done = false;
    QString exercise, group, sets, reps, weight, rest, goal, comments, tempo, repTime;
};

// The header of a workout as the save stores it.
struct WorkoutHeader {
    QString name;            // trimmed
    QString description;     // trimmed
    QString startTime;       // StoredWorkoutTime
    QString endTime;
    QString rating;
    QString intensity;       // the intensity entry's text ("3 Hard"), "" for none
    double calories = 0;
    bool complete = false;
    QString category;        // the shown workout type
};

// A time box and its AM/PM choice as stored: "09:30 AM" (the stored time
// form) when they read as a time with the designator, the box alone when no
// AM/PM is chosen ("09:30", "00:00").
QString StoredWorkoutTime(const QString& box, const QString& ampm);

// Stores a template in one transaction: the row `selected` when it exists,
// else the first of that name (its first 254 characters), else a new row;
// its name, description and type are written and its lines replaced by the
// lines naming an exercise. Returns its workout_id.
qint64 SaveTemplate(std::optional<qint64> selected, const QString& name, const QString& description,
                    const QString& category, const QList<WorkoutLine>& lines);

// Logs the workout on one day ("YYYY-MM-DD") in one transaction: a new
// calendar row and the Daily_Weights rows of the lines naming an exercise
// (no rep time). Returns the row's key.
int LogWorkoutDay(qint64 user, const QString& day, const WorkoutHeader& header, const QList<WorkoutLine>& lines);

// Rewrites a logged workout (the user's 'Strength' row with that key) in one
// transaction: its header (the type only where the row has none) and its
// lines, on the row's own day, every line but a last one without an
// exercise. False, with nothing written, when there is no such row.
bool RewriteLoggedWorkout(qint64 user, int key, const WorkoutHeader& header, const QList<WorkoutLine>& lines);

// The rounding step of the goals: the user's minweight (qv.ini's when the
// user has no row) to a whole number, halves to even; 5 when that is 0.
int GoalStep(qint64 user);
// Every goal of the user takes the repetitions and weight of the best logged
// set of its exercise (greatest reps x weight, both above 0) and the
// one-rep maximum weight x (1 + 0.033 x reps) to two decimals, then to a
// multiple of the step. Goals without such a set stay. One transaction.
void UpdateGoalsFromBestSets(qint64 user, int step);

// --- the loaders ----------------------------------------------------------------------

// A stored line (texts as stored; "" for Null).
struct StoredLine {
    bool done = false;
    QString exercise, group, sets, reps, weight, rest, goal, comments, tempo, repTime;
};

struct LoggedWorkout {
    int key = 0;
    QString day, name, category, startTime, endTime, comment, rating, intensity, calories;
    bool complete = false;
};
// The user's 'Strength' row with that key.
std::optional<LoggedWorkout> FetchLoggedWorkout(qint64 user, int key);
QList<StoredLine> FetchLoggedLines(qint64 user, int key);

struct WorkoutTemplate {
    qint64 id = 0;
    QString name, category, description;
};
std::optional<WorkoutTemplate> FetchTemplate(qint64 id);
QList<StoredLine> FetchTemplateLines(qint64 id);
// The first template of that name (as SameName compares names).
std::optional<qint64> TemplateIdByName(const QString& name);
// Deletes a template and its lines in one transaction.
void DeleteTemplate(qint64 id);
// Deletes the user's 'Strength' row with that key and its lines in one
// transaction; false when there is none.
bool DeleteLoggedWorkout(qint64 user, int key);

// The grid layout of a workout type: captions and show flags of fields 1 to
// 11 (grid columns 2 to 12).
struct GridLayout {
    std::array<QString, 11> captions;
    std::array<bool, 11> shows{};
};
std::optional<GridLayout> FetchGridLayout(const QString& category);

// --- the side panel and the library -------------------------------------------------------

struct ListEntry {
    QString text;
    std::optional<qint64> id;
};
QStringList WorkoutTypes();                                          // distinct, in order
QStringList MuscleGroups(const QString& category);                   // trimmed, in order
QList<ListEntry> ExercisesOf(const QString& category, const QString& group);   // group "All": every one
QList<ListEntry> Supersets();                                        // names trimmed, no id
QList<ListEntry> TemplatesOf(const QString& category);

struct LibraryExercise {
    qint64 id = 0;
    QString name, group, instruction, tempo, repTime;
    std::array<QString, 4> images;
    QString lastSets, lastReps, lastWeight;
    double lastAddReps = 0, lastAddWeight = 0;
};
std::optional<LibraryExercise> FetchLibraryExercise(qint64 id);
std::optional<qint64> ExerciseIdByName(const QString& name);
void StoreLastValues(qint64 id, const QString& sets, const QString& reps, const QString& weight);

// An exercise of the library by name (the first row; the name's letter case
// is ignored) as a workout sheet describes it: group, levels, equipment,
// minor groups, instruction and the four stored picture names.
struct ExerciseDescription {
    QString name, group, equipment, minorGroups, instruction;
    bool beginner = false, intermediate = false, advanced = false;
    std::array<QString, 4> images;
};
std::optional<ExerciseDescription> FetchExerciseDescription(const QString& name);

} // namespace qv
