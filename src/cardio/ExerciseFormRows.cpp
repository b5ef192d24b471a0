/*
 * Turns the exercise editor's forms into rows of the program database and back. Saving an exercise
 * or a value list deletes what is stored under the name and inserts the new rows, all inside one
 * Transaction. DeleteExerciseRows is the step that saving and deleting an exercise share; it also
 * queues the library's change signal, which therefore goes out for both. ValueListItems touches no
 * database: it splits the typed text into the items that ReplaceValueList stores.
 */
#include "cardio/ExerciseFormRows.h"

#include "cardio/CardioRows.h"
#include "core/Database.h"
#include "core/NameKey.h"
#include "core/Shared.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlQuery>

namespace qv {

namespace {

constexpr int ListTextLength = 50;

QStringList Texts(QSqlQuery q)
{
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Trims blanks (only blanks: a line break stays, as the items box gives it).
QString TrimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) --to;
    // With "  a b " from is 2 and to is 5, which gives "a b"; a text of blanks alone gives an
    // empty one.
    return text.mid(from, to - from);
}

// An empty text is stored as one, never as NULL.
QString Text(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

void DeleteExerciseRows(const QString& name)
{
    DeleteLibraryExercise(name);
    DeleteRowsNamed(ProgramDb(), QStringLiteral("exercise_templates"), QStringLiteral("Name"), name);
    // Queued rather than emitted, since both callers still have to commit: during a save the new
    // rows are not even inserted yet.
    AfterCommit(ProgramDb(), [] { emit CardioLibraryNotifier::instance()->changed(); });
}

} // namespace

CardioLibraryNotifier* CardioLibraryNotifier::instance()
{
    // Made on first use, gone with the application.
    static QPointer<CardioLibraryNotifier> notifier;
    if (!notifier) notifier = new CardioLibraryNotifier(QCoreApplication::instance());
    return notifier;
}

QStringList ExerciseNamesOfCategory(const QString& category)
{
    return Texts(Exec(ProgramDb(), QStringLiteral("SELECT Name FROM exercises WHERE category = ? ORDER BY Name"),
                      {category}));
}

std::optional<ExerciseInfo> ReadExerciseInfo(const QString& name)
{
    const QVariantList rows = LibraryRowsOf(name);
    // When several rows match the name, the first in key order is read below.
    if (rows.isEmpty()) return std::nullopt;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Name, category, Comments FROM exercises WHERE rowid = ?"),
                       {rows.first()});
    if (!q.next()) return std::nullopt;
    return ExerciseInfo{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString().trimmed()};
}

void SaveExerciseForm(const ExerciseInfo& info, const QList<FormLine>& lines)
{
    Transaction t(ProgramDb());
    // Must come before the insert, which carries the same name and would otherwise be deleted with
    // the old rows.
    DeleteExerciseRows(info.name);
    Exec(ProgramDb(), QStringLiteral("INSERT INTO exercises (category, Name, Comments) VALUES (?, ?, ?)"),
         {Text(info.category), info.name, Text(info.comments)});
    int order = 0;
    for (const FormLine& line : lines) {
        // A value goes to one of two columns: "=2*3" is stored with Value NULL and Formula "=2*3",
        // "12" with Value "12" and Formula NULL.
        const bool formula = line.value.startsWith(QLatin1Char('='));
        Exec(ProgramDb(),
             QStringLiteral("INSERT INTO exercise_templates (Name, Field_Name, \"Value\", Formula, units, WORDER) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {info.name, Text(line.fieldName), formula ? QVariant() : QVariant(Text(line.value)),
              formula ? QVariant(line.value) : QVariant(), Text(line.units), ++order});
    }
    t.commit();
}

void DeleteExerciseForm(const QString& name)
{
    Transaction t(ProgramDb());
    DeleteExerciseRows(name);
    t.commit();
}

QStringList ValueListNames()
{
    return Texts(Exec(ProgramDb(), QStringLiteral("SELECT DISTINCT name FROM DefaultUnits "
                                                  "WHERE name IS NOT NULL AND unit IS NOT NULL ORDER BY name")));
}

QStringList ValueListItems(const QString& typed)
{
    QString rest = TrimBlanks(typed);
    QStringList items;
    // Stops when nothing is left, so a final line break adds no empty item: "a\n\nb\n" gives "a",
    // "" and "b".
    while (!rest.isEmpty()) {
        const qsizetype lf = rest.indexOf(QLatin1Char('\n'));
        QString part = lf < 0 ? rest : rest.left(lf);
        rest = lf < 0 ? QString() : rest.mid(lf + 1);
        // The carriage return goes before the trim, since in "a \r" it would shield the blank from
        // it.
        part.remove(QLatin1Char('\r'));
        items << CutText(TrimBlanks(part), ListTextLength);
    }
    return items;
}

void ReplaceValueList(const QString& fieldName, const QStringList& items)
{
    Transaction t(ProgramDb());
    DeleteValueList(fieldName);
    for (const QString& item : items)
        Exec(ProgramDb(), QStringLiteral("INSERT INTO DefaultUnits (name, unit) VALUES (?, ?)"), {fieldName, item});
    t.commit();
}

void DeleteValueList(const QString& fieldName)
{
    DeleteRowsNamed(ProgramDb(), QStringLiteral("DefaultUnits"), QStringLiteral("name"), fieldName);
}

} // namespace qv
