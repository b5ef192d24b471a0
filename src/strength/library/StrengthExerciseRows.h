// The strength exercise library (`strength_exercises`), its equipment names
// (`strength_equipment`) and the secondary muscle groups of exercises
// (`muscle_associations`), all in the program database.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace qv {

inline constexpr int ExerciseNameLength = 100;
inline constexpr int InstructionLength = 4000;
inline constexpr int EquipmentLength = 50;

struct ExerciseEntry {
    qint64 id = 0;
    QString name;   // trimmed
};

// The exercises of a workout type in name order; with a group, only that
// group's.
QList<ExerciseEntry> ListExercises(const QString& category, const std::optional<QString>& group = std::nullopt);

// One exercise as the editor and the viewer show and save it.
struct StrengthExercise {
    qint64 id = 0;
    QString exercise;
    QString group;
    QString category;
    QString instruction;
    QVariant type;        // Null when none is stored
    QVariant lift;        // Null when none is stored
    QVariant percLift;    // Null when none is stored
    QString equipment;
    QString tempo;
    QVariant reptime;     // Null when none is stored
    std::array<QString, 4> images;   // image1, Image2, Image3, Image4
};

std::optional<StrengthExercise> FetchExercise(qint64 id);

// The first exercise of that name in that type.
std::optional<qint64> FindExercise(const QString& name, const QString& category);

// The equipment names in order.
QStringList EquipmentNames();

struct SaveResult {
    qint64 id = 0;
    bool equipmentAdded = false;   // the trimmed equipment name was new
};

// Writes an exercise in one transaction (numbers bound as given): the row of `id` when given and still
// stored, else the row of the same name and type, else a new row. The name,
// instruction, tempo and equipment are stored trimmed, the equipment cut to
// its column's length; a new equipment name is added (whole) to the
// equipment list.
SaveResult SaveExercise(const StrengthExercise& exercise, std::optional<qint64> id);

// Deletes one exercise, and the secondary groups of its name once no other
// exercise has that name.
void DeleteExercise(qint64 id);

} // namespace qv
