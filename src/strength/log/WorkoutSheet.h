// The workout sheets of the print dialog: the workout in the workout window
// (its name, start time, description and grid) as an HTML page in the
// program's reports folder, in four layouts, each optionally followed by a
// description of every exercise from the library.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace qv {

enum class SheetLayout {
    Full,    // "Print Workout (all fields)": a Done box and every shown column
    Plain,   // "Print Workout (less detail)": the same in plainer styling
    Blank,   // "Print Workout (no detail)": ten fixed columns, sets left empty
    Gym,     // "Print Gym Sheets": the exercises and seven workouts of S, R, W
};

// The workout as the sheets read it from the window.
struct WorkoutSheetData {
    QString name;          // the name box as typed
    QString startTime;     // the start time box as it stands
    QString description;
    QString userName;      // CurrentUserName
    QString weightUnit;    // WeightUnit
    int fontIndex = 0;     // 0 Small, 1 Medium, 2 Large; another leaves the sizes out
    // Columns 0..12 of the grid: the header texts (row 0), whether each is
    // shown (width above 0), and each line's cell texts.
    QStringList headers;
    QList<bool> shown;
    QList<QStringList> lines;
};

// One exercise of the library as its block shows it.
struct SheetExercise {
    QString name, group, equipment, minorGroups, instruction;
    bool beginner = false, intermediate = false, advanced = false;
    // The files of image1, Image2, Image3 and Image4; "" where there is none.
    std::array<QString, 4> pictures;
};
using SheetExerciseLookup = std::function<std::optional<SheetExercise>(const QString& name)>;

// The sheet's bytes: UTF-8 with its charset declared, CR LF line ends, every
// text escaped. With `lookup`, each exercise of the grid (trimmed; names that
// differ in letter case count apart) gets one block after the grid, in the
// order of its first line; a name the lookup does not find gets none.
QByteArray WorkoutSheet(SheetLayout layout, const WorkoutSheetData& data, const SheetExerciseLookup& lookup = {});

// The minor groups as the block shows them: the pieces between "~", empty
// pieces left out, joined with ", ".
QString MinorGroupsText(const QString& stored);

// The sheet's name relative to the program folder: "reports/", the first 20
// characters of the workout's name made safe for a file name, and
// "_workout.htm" (an empty or wholly unsafe name gives "reports/_workout.htm").
QString WorkoutSheetName(const QString& workoutName);

// Writes the sheet, replacing one of that name, and returns its name. Throws
// Failure, naming the file, when it cannot be written.
QString WriteWorkoutSheet(const QString& workoutName, const QByteArray& page);

} // namespace qv
