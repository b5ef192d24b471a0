/*
 * Turns the single "~" separated record of an exercise page into an ExchangeExercise.
 * ReadExchangeExercise checks the field count first, since the later code indexes fields 0 to 15
 * directly, and fills `failure` whenever it returns nothing. Picture fields pass through
 * ExchangePictureName, which reduces them to a bare file name or to "".
 */
#include "online/ExchangeExercise.h"

#include "core/Shared.h"

#include <cmath>

namespace qv {

namespace {

constexpr int ExerciseFields = 16;
constexpr qsizetype ExerciseNameLength = 100;   // as the exercise library cuts them
constexpr qsizetype InstructionLength = 4000;
constexpr qsizetype EquipmentLength = 50;
constexpr qsizetype TextLength = 255;
constexpr qsizetype MaxPictureNameBytes = 200;

bool IsTrue(const QString& field) { return field == QLatin1String("True"); }

} // namespace

QString ExchangePictureName(const QString& field)
{
    // lastIndexOf gives -1 for a missing separator, so a bare name is kept from index 0;
    // "pics\a/b.png" gives "b.png".
    const qsizetype cut = std::max(field.lastIndexOf(QLatin1Char('\\')), field.lastIndexOf(QLatin1Char('/')));
    const QString name = field.mid(cut + 1);
    const QString none = QStringLiteral("");   // stored empty, not Null
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > MaxPictureNameBytes) return none;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return none;
    return name;
}

std::optional<ExchangeExercise> ReadExchangeExercise(const QString& record, QString& failure)
{
    const QStringList f = record.isEmpty() ? QStringList() : record.split(QLatin1Char('~'));
    // Fields after the sixteenth are ignored, not refused.
    if (f.size() < ExerciseFields) {
        failure = QStringLiteral("The exercise has %1 fields; an exercise has %2. Nothing was imported.").arg(f.size()).arg(ExerciseFields);
        return std::nullopt;
    }
    ExchangeExercise e;
    e.exercise = CutText(f[0], ExerciseNameLength);
    e.group = CutText(f[1], TextLength);
    e.beginner = IsTrue(f[2]);
    e.intermediate = IsTrue(f[3]);
    e.advanced = IsTrue(f[4]);
    e.type = CutText(f[5], TextLength);
    e.equipment = CutText(f[6] == QLatin1String("Dumbbell") ? QStringLiteral("Dumbell") : f[6], EquipmentLength);
    // A list such as "Biceps,Forearms" becomes "Biceps~Forearms".
    e.minorGroups = QString(f[7]).replace(QLatin1Char(','), QLatin1Char('~'));
    e.instruction = CutText(f[8], InstructionLength);
    const QString perc = f[9].trimmed();
    // A blank field leaves percLift Null, which stays distinct from a given 0.
    if (!perc.isEmpty()) {
        bool ok = false;
        const double value = perc.toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            failure = QStringLiteral("The exercise's field 9 (Perc_Lift): \"%1\" is not a number. Nothing was imported.").arg(f[9]);
            return std::nullopt;
        }
        e.percLift = value;
    }
    e.lift = CutText(f[10], TextLength);
    for (int i = 11; i <= 14; ++i) e.pictures << ExchangePictureName(f[i]);
    e.category = f[15].trimmed().isEmpty() ? QStringLiteral("Strength Training") : CutText(f[15], TextLength);
    return e;
}

} // namespace qv
