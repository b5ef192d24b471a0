/*
 * Copies the cardio exercises, workouts, strength exercises and training plans of a previous
 * program database into the current one, and counts the old user's exercise records in the
 * calendar. The three copying steps read old tables through the session, group child rows under
 * their parent in hashes, then write everything inside one transaction. A parent is inserted
 * before its children wherever they need its new key. Existing names are loaded once as folded
 * keys and extended after each insert. Problems found before writing become a failure or warnings
 * in the StepResult; a Failure thrown while writing goes to RolledBack with the table, row and
 * name last reached.
 */
#include "importprev/LibraryImport.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Shared.h"
#include "core/StrengthHooks.h"
#include "importprev/FoodImport.h"
#include "importprev/ImportRows.h"
#include "importprev/WorkoutLogImport.h"
#include "platform/Failure.h"

#include <QFileInfo>
#include <algorithm>

namespace qv {

// Reads a level flag of an old workout. A real boolean is taken as it is; anything else counts as
// set when its text is exactly "Yes", so "yes", "True" and the number 1 all give false.
// ExerciseFlag accepts more forms, so the two can't be swapped without changing what is imported.
bool WorkoutFlag(const QVariant& old)
{
    if (old.typeId() == QMetaType::Bool) return old.toBool();
    return !old.isNull() && old.toString() == QLatin1String("Yes");
}

// Reads a level flag of an old strength exercise as 0 or 1, whatever type the old column has. Null
// gives 0, and a number gives 1 when it isn't zero, so -1 becomes 1.
int ExerciseFlag(const QVariant& old)
{
    if (old.isNull()) return 0;
    if (old.typeId() == QMetaType::Bool) return old.toBool() ? 1 : 0;
    // Text is trimmed and tried as a word first, then as a number: " yes " gives 1, "-1" gives 1,
    // "0" gives 0, and text that is neither, such as "maybe", gives 0.
    if (old.typeId() == QMetaType::QString) {
        const QString t = old.toString().trimmed();
        if (t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0)
            return 1;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0 ? 1 : 0;
    }
    return old.toDouble() != 0 ? 1 : 0;
}

// Null is settled as 0 here and doesn't reach LeadingNumber. The sort of the workout lines and the
// stored values both use this, so lines are ordered by the same numbers that are written.
double OldLibraryNumber(const QVariant& old) { return old.isNull() ? 0.0 : LeadingNumber(old); }

// The failure text of Importexercises when the session has no previous program database; the
// cardio step uses MissingProgramDbText for the same case.
QString MissingWorkoutLibraryText()
{
    return QStringLiteral("Can't Locate qv.mdb.  Please make sure it's in the same folder as qvu.mdb");
}

namespace {

// Gives a non-null string for a null, so a column written through this doesn't receive NULL.
// Values passed to an insert without it keep their null.
QString text(const QVariant& v) { return v.isNull() ? QString("") : v.toString(); }

// Reports the columns a table lacks once: `what` + the table and columns.
void missingColumns(const OldTable& t, const QString& table, const QString& what, StepResult& result)
{
    // A table that is absent altogether is passed over here, since the callers word that case
    // themselves or let it go. Several missing columns share one warning, joined by commas.
    if (t.present && !t.missing.isEmpty())
        result.warnings << what + QStringLiteral("the table %1 has no column %2; it was left empty.")
                                      .arg(table, t.missing.join(QStringLiteral(", ")));
}

bool caseLess(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

} // namespace

// Merges the old cardio exercises and their template lines by name. An exercise that already
// exists counts as skipped, yet its template lines are still compared and the lacking ones added;
// `added` counts exercises, not lines.
StepResult importcardioexercises(ImportSession& session)
{
    StepResult result;
    if (!session.programDb()) {
        result.failure = MissingProgramDbText();
        return result;
    }
    const QString file = QFileInfo(session.programDbPath()).fileName();
    const QString what = QStringLiteral("Error Importing exercise : ");
    session.addLine(QStringLiteral("Adding Exercises..."));
    session.yield();

    const OldTable& exercises = session.programTable(QStringLiteral("exercises"), {"Name", "category", "Comments"});
    const OldTable& lines = session.programTable(QStringLiteral("exercise_templates"),
                                                 {"Name", "Field_Name", "Value", "Formula", "units", "WORDER"});
    // Name is the one column this step can't do without, because exercises are matched and stored
    // by it. The test comes before the transaction is opened, so this return leaves the current
    // database untouched.
    if (!exercises.present || !exercises.has(QStringLiteral("Name"))) {
        result.failure = what + QStringLiteral("%1 has no table exercises with a column Name; nothing was imported.").arg(file);
        return result;
    }
    missingColumns(exercises, QStringLiteral("exercises"), what, result);
    // A template line is tied to its exercise by Name and told apart from the others by
    // Field_Name. Without both columns the lines are given up with a warning, and the exercises
    // are still imported.
    const bool withLines = lines.present && lines.has(QStringLiteral("Name")) && lines.has(QStringLiteral("Field_Name"));
    if (lines.present && !withLines)
        result.warnings << what + QStringLiteral("the table exercise_templates has no column Name or Field_Name; "
                                                 "no extra field was imported.");
    else
        missingColumns(lines, QStringLiteral("exercise_templates"), what, result);

    QHash<QString, QList<qsizetype>> linesOf;   // folded exercise name -> old lines
    for (qsizetype i = 0; withLines && i < lines.rows.size(); ++i)
        linesOf[FoldedName(lines.value(lines.rows[i], QStringLiteral("Name")).toString())].append(i);
    // Row indexes are sorted rather than the rows, so that an error can still give the place in
    // the old table: the row at index 4 is reported as row 5 wherever it sorts. The sort is
    // stable, so of two names that differ just in case the earlier row comes first and is the one
    // added.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < exercises.rows.size(); ++i) order << i;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return caseLess(exercises.value(exercises.rows[a], QStringLiteral("Name")).toString(),
                        exercises.value(exercises.rows[b], QStringLiteral("Name")).toString());
    });

    // Declared outside the try block because the handler reads them. The loop sets them before
    // each insert so that the error text names the row being written.
    QString table = QStringLiteral("exercises"), name;
    qsizetype rowNumber = 0;
    try {
        Transaction transaction(ProgramDb());
        RowInsert exercise(ProgramDb(), QStringLiteral("exercises"), {"Name", "category", "Comments"});
        RowInsert field(ProgramDb(), QStringLiteral("exercise_templates"),
                        {"Name", "Field_Name", "Value", "Formula", "units", "WORDER"});
        // Both sets are read once and must be extended after every insert below. Otherwise a name
        // or field that occurs twice in the old file would be inserted twice.
        QSet<QString> names = FoldedNames(ProgramDb(), QStringLiteral("exercises"), QStringLiteral("Name"));
        QSet<QString> fields = TemplateFields(ProgramDb());
        for (qsizetype i : order) {
            const QVariantList& row = exercises.rows[i];
            table = QStringLiteral("exercises");
            rowNumber = i + 1;
            const QVariant oldName = exercises.value(row, QStringLiteral("Name"));
            // A row without a name is passed over and counts neither as added nor as skipped.
            if (oldName.isNull()) continue;
            name = oldName.toString();
            if (!names.contains(FoldedName(name))) {
                QVariant category = exercises.value(row, QStringLiteral("category"));
                // The old category "Fitness" is stored as "Training". The comparison is exact, and
                // a null category stays null.
                if (category.toString() == QLatin1String("Fitness")) category = QStringLiteral("Training");
                exercise.add({name, category, text(exercises.value(row, QStringLiteral("Comments")))});
                names.insert(FoldedName(name));
                ++result.added;
            } else {
                ++result.skipped;
            }
            // An exercise that exists gains the old lines whose fields it lacks.
            for (qsizetype l : linesOf.value(FoldedName(name))) {
                const QVariantList& line = lines.rows[l];
                table = QStringLiteral("exercise_templates");
                rowNumber = l + 1;
                const QVariant fieldName = lines.value(line, QStringLiteral("Field_Name"));
                if (fieldName.isNull()) continue;
                const QString key = TemplateFieldKey(name, fieldName.toString());
                if (fields.contains(key)) continue;
                const auto v = [&](const char* c) { return lines.value(line, QLatin1String(c)); };
                // The line keeps its own spelling of the exercise name. A units column that the
                // old table lacks is stored as NULL, while a null inside an existing units column
                // goes through text(); WORDER is passed on as it is, null included.
                field.add({text(v("Name")), fieldName.toString(), text(v("Value")), text(v("Formula")),
                           lines.has(QStringLiteral("units")) ? QVariant(text(v("units"))) : QVariant(), v("WORDER")});
                fields.insert(key);
            }
        }
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing exercise"), file, table, rowNumber, name);
    }
    return result;
}

// Imports two libraries in one transaction: workouts with their lines, then strength exercises. A
// missing old table or key column leaves out just that part, with a warning instead of a failure.
// As there is a single commit at the end, an error among the strength exercises also keeps the
// workouts from being committed.
StepResult Importexercises(ImportSession& session)
{
    StepResult result;
    if (!session.programDb()) {
        result.failure = MissingWorkoutLibraryText();
        return result;
    }
    const QString file = QFileInfo(session.programDbPath()).fileName();
    const QString what = QStringLiteral("Error Importing Workout Library : ");
    const OldTable& workouts = session.programTable(
        QStringLiteral("workouts"),
        {"workout_id", "workout_name", "Workout_Desc", "category", "muscle_Group", "Beginner", "Intermediate", "Advanced"});
    const OldTable& lines = session.programTable(
        QStringLiteral("workout_exercises"),
        {"workout_id", "muscle_Group", "exercise", "Sets", "reps", "weight", "goal", "Comments", "intensity", "WORDER"});
    // The old tables call the group column muscle_Group and the current ones Group; the inserts
    // below map it by position, so the order of the values must follow the column lists given to
    // RowInsert.
    const QStringList exerciseColumns{"exercise", "muscle_Group", "Beginner", "Intermediate", "Advanced", "Type",
                                      "Equipment", "MinorGroups", "Instruction", "Perc_Lift", "Lift",
                                      "image1", "Image2", "Image3", "Image4"};
    const OldTable& exercises = session.programTable(QStringLiteral("strength_exercises"), exerciseColumns);
    const bool withWorkouts = workouts.present && workouts.has(QStringLiteral("workout_name"));
    // Lines are joined to workouts by the old workout_id, so both old tables must have that
    // column; a workout table without it is imported without lines.
    const bool withLines = lines.present && lines.has(QStringLiteral("workout_id")) && workouts.has(QStringLiteral("workout_id"));
    const bool withExercises = exercises.present && exercises.has(QStringLiteral("exercise"));
    if (!withWorkouts) result.warnings << what + QStringLiteral("%1 has no workouts to import (table workouts, column workout_name).").arg(file);
    else missingColumns(workouts, QStringLiteral("workouts"), what, result);
    if (withWorkouts && !withLines)
        result.warnings << what + QStringLiteral("%1 has no workout lines to import (table workout_exercises, column workout_id).").arg(file);
    else missingColumns(lines, QStringLiteral("workout_exercises"), what, result);
    if (!withExercises)
        result.warnings << what + QStringLiteral("%1 has no strength exercises to import (table strength_exercises, column exercise).").arg(file);
    else missingColumns(exercises, QStringLiteral("strength_exercises"), what, result);

    // Old lines by old workout, each workout's lines by WORDER, exercise, Sets
    // (a missing WORDER first, as the database sorts Nulls).
    QHash<qint64, QList<qsizetype>> linesOf;
    // A line whose workout_id yields no id can't be tied to a workout and is dropped here without
    // a message.
    for (qsizetype i = 0; withLines && i < lines.rows.size(); ++i)
        if (const auto id = OldId(lines.value(lines.rows[i], QStringLiteral("workout_id")))) linesOf[*id].append(i);
    for (auto& list : linesOf)
        std::stable_sort(list.begin(), list.end(), [&](qsizetype a, qsizetype b) {
            const QVariantList &ra = lines.rows[a], &rb = lines.rows[b];
            const QVariant wa = lines.value(ra, QStringLiteral("WORDER")), wb = lines.value(rb, QStringLiteral("WORDER"));
            // Nulls are settled before the numbers are compared, because OldLibraryNumber turns a
            // null into 0 and a missing WORDER would otherwise tie with a real 0.
            if (wa.isNull() != wb.isNull()) return wa.isNull();
            if (OldLibraryNumber(wa) != OldLibraryNumber(wb)) return OldLibraryNumber(wa) < OldLibraryNumber(wb);
            const QString ea = lines.value(ra, QStringLiteral("exercise")).toString(),
                          eb = lines.value(rb, QStringLiteral("exercise")).toString();
            if (ea.compare(eb, Qt::CaseInsensitive) != 0) return caseLess(ea, eb);
            return OldLibraryNumber(lines.value(ra, QStringLiteral("Sets"))) < OldLibraryNumber(lines.value(rb, QStringLiteral("Sets")));
        });
    // Gives the row indexes of a table in name order, ignoring case, with equal names left in
    // their old order. The rows stay where they are, so index + 1 remains the row number for error
    // texts.
    const auto byName = [](const OldTable& t, const QString& column) {
        QList<qsizetype> order;
        for (qsizetype i = 0; i < t.rows.size(); ++i) order << i;
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return caseLess(t.value(t.rows[a], column).toString(), t.value(t.rows[b], column).toString());
        });
        return order;
    };

    QString table, name;
    qsizetype rowNumber = 0;
    try {
        Transaction transaction(ProgramDb());
        RowInsert workout(ProgramDb(), QStringLiteral("workouts"),
                          {"Group", "category", "workout_name", "Workout_Desc", "Beginner", "Intermediate", "Advanced"});
        RowInsert line(ProgramDb(), QStringLiteral("workout_exercises"),
                       {"workout_id", "workout_name", "Group", "exercise", "Sets", "reps", "weight", "rest", "goal",
                        "Comments", "intensity", "Tempo", "WORDER"});
        QSet<QString> names = FoldedNames(ProgramDb(), QStringLiteral("workouts"), QStringLiteral("workout_name"));
        // An unusable old table gives an empty list, so the loop is passed over and the rest of
        // the step still runs.
        for (qsizetype i : withWorkouts ? byName(workouts, QStringLiteral("workout_name")) : QList<qsizetype>()) {
            const QVariantList& row = workouts.rows[i];
            const auto v = [&](const char* c) { return workouts.value(row, QLatin1String(c)); };
            table = QStringLiteral("workouts");
            rowNumber = i + 1;
            if (v("workout_name").isNull()) continue;
            name = v("workout_name").toString();
            // An existing workout is left whole as it is: unlike the cardio step, this one adds no
            // old lines to it.
            if (names.contains(FoldedName(name))) {
                ++result.skipped;
                continue;
            }
            session.addLine(QStringLiteral("Adding Workout : ") + name);
            session.yield();
            QVariant category = v("category");
            // Brings the old category to the wording that the strength exercises below are stored
            // with. Other categories, and null, pass unchanged.
            if (category.toString() == QLatin1String("Strength")) category = QStringLiteral("Strength Training");
            // The database gives the workout a new key. The lines below are stored under this key,
            // while the old workout_id serves just to find them.
            const qint64 id = workout.add({v("muscle_Group"), category, name, v("Workout_Desc"), WorkoutFlag(v("Beginner")) ? 1 : 0,
                                          WorkoutFlag(v("Intermediate")) ? 1 : 0, WorkoutFlag(v("Advanced")) ? 1 : 0});
            names.insert(FoldedName(name));
            ++result.added;
            // Counts the lines of this workout from 1 and stands in for a missing WORDER. Lines
            // without one sort first, so three lines with WORDER null, null and 5 are stored with
            // 1, 2 and 5.
            int place = 0;
            // A workout whose own id is null looks up -1, which gives an empty list unless old
            // lines carry that number.
            for (qsizetype l : linesOf.value(OldId(v("workout_id")).value_or(-1))) {
                const QVariantList& old = lines.rows[l];
                const auto w = [&](const char* c) { return lines.value(old, QLatin1String(c)); };
                table = QStringLiteral("workout_exercises");
                rowNumber = l + 1;
                ++place;
                // The workout's name is stored in each line beside its key. Null in Sets, reps or
                // weight becomes 0, and rest and Tempo get a fixed text because no old column is
                // read for them.
                line.add({id, name, w("muscle_Group"), w("exercise"), OldLibraryNumber(w("Sets")), OldLibraryNumber(w("reps")),
                          OldLibraryNumber(w("weight")), QString(""), text(w("goal")), text(w("Comments")),
                          text(w("intensity")), QString(""), w("WORDER").isNull() ? double(place) : OldLibraryNumber(w("WORDER"))});
            }
        }

        RowInsert strength(ProgramDb(), QStringLiteral("strength_exercises"),
                           {"exercise", "category", "Group", "Beginner", "Intermediate", "Advanced", "Type", "Equipment",
                            "MinorGroups", "Instruction", "Perc_Lift", "Lift", "image1", "Image2", "Image3", "Image4"});
        // Strength exercises have their own set of names, so an exercise may share its name with a
        // workout.
        QSet<QString> known = FoldedNames(ProgramDb(), QStringLiteral("strength_exercises"), QStringLiteral("exercise"));
        for (qsizetype i : withExercises ? byName(exercises, QStringLiteral("exercise")) : QList<qsizetype>()) {
            const QVariantList& row = exercises.rows[i];
            const auto v = [&](const char* c) { return exercises.value(row, QLatin1String(c)); };
            table = QStringLiteral("strength_exercises");
            rowNumber = i + 1;
            if (v("exercise").isNull()) continue;
            name = v("exercise").toString();
            if (known.contains(FoldedName(name))) {
                ++result.skipped;
                continue;
            }
            session.addLine(QStringLiteral("Adding Strength Exercise : ") + name);
            session.yield();
            // The category is fixed, as none is read from the old table. The level flags go
            // through ExerciseFlag, not the stricter WorkoutFlag used for workouts; the remaining
            // columns are copied as they are, nulls included.
            strength.add({name, QStringLiteral("Strength Training"), v("muscle_Group"), ExerciseFlag(v("Beginner")),
                          ExerciseFlag(v("Intermediate")), ExerciseFlag(v("Advanced")), v("Type"), v("Equipment"),
                          v("MinorGroups"), v("Instruction"), v("Perc_Lift"), v("Lift"), v("image1"), v("Image2"),
                          v("Image3"), v("Image4")});
            known.insert(FoldedName(name));
            ++result.added;
        }
        if (result.added > 0) StrengthLibraryNotifier::announceChange();
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Workout Library"), file, table, rowNumber, name);
    }
    return result;
}

// Copies training plans with their detail rows and the strength workouts placed in them. The
// column lists are worked out at run time from what both databases have, and every plan and placed
// workout gets a new key that is carried into the rows depending on it.
StepResult ImportTP(ImportSession& session)
{
    StepResult result;
    TableSource* source = session.programDb();
    if (!source) return result;   // no previous program database: nothing, quietly
    const QString file = QFileInfo(session.programDbPath()).fileName();
    session.addLine(QStringLiteral("Adding Training Plans..."));
    session.yield();
    // Both current tables are needed even when the old file has no plan details, because the
    // inserts for both are prepared before the first plan is read.
    if (!HasTable(ProgramDb(), QStringLiteral("Training_Plans")) || !HasTable(ProgramDb(), QStringLiteral("training_plan_detail"))) {
        result.failure = QStringLiteral("This version's program database has no training plans to import into.");
        return result;
    }
    if (!source->hasTable(QStringLiteral("Training_Plans"))) {
        result.failure = QStringLiteral("%1 has no table Training_Plans; no plan was imported.").arg(file);
        return result;
    }

    // Columns by name: those the old and the current tables share, the keys
    // left to the database.
    const auto shared = [&](const QString& table, const QStringList& skip) {
        QStringList out;
        const QStringList old = source->columns(table);
        for (const TableColumn& c : KeyedColumns(ProgramDb(), table)) {
            if (c.key || skip.contains(c.name, Qt::CaseInsensitive)) continue;
            if (std::any_of(old.begin(), old.end(), [&](const QString& o) { return o.compare(c.name, Qt::CaseInsensitive) == 0; }))
                out << c.name;
        }
        return out;
    };
    // Name is kept apart because it is trimmed and cut before it is stored. Plan_ID is read from
    // the old table just to find a plan's details.
    const QStringList planColumns = shared(QStringLiteral("Training_Plans"), {"Plan_ID", "Name"});
    const OldTable& plans = session.programTable(QStringLiteral("Training_Plans"), QStringList{"Plan_ID", "Name"} + planColumns);
    if (!plans.has(QStringLiteral("Plan_ID")) || !plans.has(QStringLiteral("Name"))) {
        result.failure = QStringLiteral("%1: the table Training_Plans has no column Plan_ID or Name; no plan was imported.").arg(file);
        return result;
    }
    const bool withDetails = source->hasTable(QStringLiteral("training_plan_detail"));
    const QStringList detailColumns = withDetails ? shared(QStringLiteral("training_plan_detail"), {"Plan_ID"}) : QStringList();
    // An empty table for the parts the old file lacks: the loops over its rows then do nothing. It
    // is static, so the references bound to it below stay valid.
    static const OldTable none;
    const OldTable& details = withDetails ? session.programTable(QStringLiteral("training_plan_detail"),
                                                                 QStringList{"Plan_ID"} + detailColumns)
                                          : none;
    // Placed strength workouts come over when the old file has them.
    const bool withPlaced = source->hasTable(QStringLiteral("tp_workouts")) && source->hasTable(QStringLiteral("tp_workout_exercises"))
                            && HasTable(ProgramDb(), QStringLiteral("tp_workouts"))
                            && HasTable(ProgramDb(), QStringLiteral("tp_workout_exercises"));
    const QStringList placedColumns = withPlaced ? shared(QStringLiteral("tp_workouts"), {"workout_id", "Training_Plan_ID"}) : QStringList();
    const QStringList placedLineColumns = withPlaced ? shared(QStringLiteral("tp_workout_exercises"), {"workout_id"}) : QStringList();
    const OldTable& placed = withPlaced ? session.programTable(QStringLiteral("tp_workouts"), QStringList{"workout_id"} + placedColumns) : none;
    const OldTable& placedLines = withPlaced ? session.programTable(QStringLiteral("tp_workout_exercises"),
                                                                    QStringList{"workout_id"} + placedLineColumns)
                                             : none;

    // Index the old rows by their old ids, so that each plan finds its details and each detail its
    // placed workout without a search. Rows without an id are not entered. If two placed workouts
    // share an id, the later row replaces the earlier in `placedRow`.
    QHash<qint64, QList<qsizetype>> detailsOf, placedLinesOf;
    QHash<qint64, qsizetype> placedRow;
    for (qsizetype i = 0; i < details.rows.size(); ++i)
        if (const auto id = OldId(details.value(details.rows[i], QStringLiteral("Plan_ID")))) detailsOf[*id].append(i);
    for (qsizetype i = 0; i < placed.rows.size(); ++i)
        if (const auto id = OldId(placed.value(placed.rows[i], QStringLiteral("workout_id")))) placedRow.insert(*id, i);
    for (qsizetype i = 0; i < placedLines.rows.size(); ++i)
        if (const auto id = OldId(placedLines.value(placedLines.rows[i], QStringLiteral("workout_id")))) placedLinesOf[*id].append(i);
    // Collects a row's values in the order of `columns`. Each insert below puts one new value in
    // front, just as its RowInsert was built with one column name in front of the same list; the
    // two must be changed together.
    const auto valuesOf = [](const OldTable& t, const QVariantList& row, const QStringList& columns) {
        QVariantList out;
        for (const QString& c : columns) out << t.value(row, c);
        return out;
    };

    QString table = QStringLiteral("Training_Plans"), name;
    qsizetype rowNumber = 0;
    int leftOut = 0;
    try {
        Transaction transaction(ProgramDb());
        RowInsert plan(ProgramDb(), QStringLiteral("Training_Plans"), QStringList{"Name"} + planColumns);
        RowInsert detail(ProgramDb(), QStringLiteral("training_plan_detail"), QStringList{"Plan_ID"} + detailColumns);
        // Optional because a statement can be prepared just for tables that exist; they are filled
        // under the same condition that guards their use.
        std::optional<RowInsert> placedInsert, placedLineInsert;
        if (withPlaced) {
            placedInsert.emplace(ProgramDb(), QStringLiteral("tp_workouts"), QStringList{"Training_Plan_ID"} + placedColumns);
            placedLineInsert.emplace(ProgramDb(), QStringLiteral("tp_workout_exercises"), QStringList{"workout_id"} + placedLineColumns);
        }
        // The place of Type within the values of a detail row, or -1 if the column isn't shared;
        // then the detail rows are copied without looking for placed workouts.
        const qsizetype typeAt = detailColumns.indexOf(QStringLiteral("Type"));
        QSet<QString> names = FoldedNames(ProgramDb(), QStringLiteral("Training_Plans"), QStringLiteral("Name"));
        for (qsizetype i = 0; i < plans.rows.size(); ++i) {
            const QVariantList& row = plans.rows[i];
            table = QStringLiteral("Training_Plans");
            rowNumber = i + 1;
            // The name is trimmed and cut before the test, so it is compared in the form in which
            // it is stored. Two long old names that become equal this way count as one plan, and
            // the second is skipped with its details.
            name = CutText(plans.value(row, QStringLiteral("Name")).toString().trimmed(), 100);
            if (names.contains(FoldedName(name))) {
                ++result.skipped;
                result.notes << QStringLiteral("the plan \"%1\" exists; it was not imported again.").arg(name);
                continue;
            }
            const qint64 id = plan.add(QVariantList{name} + valuesOf(plans, row, planColumns));
            names.insert(FoldedName(name));
            ++result.added;
            for (qsizetype d : detailsOf.value(OldId(plans.value(row, QStringLiteral("Plan_ID"))).value_or(-1))) {
                table = QStringLiteral("training_plan_detail");
                rowNumber = d + 1;
                QVariantList values = valuesOf(details, details.rows[d], detailColumns);
                if (typeAt >= 0 && !values[typeAt].toString().trimmed().isEmpty()) {
                    // A planned strength workout: its placed workout comes
                    // over with new keys, or the row is left out.
                    const auto oldWorkout = OldId(values[typeAt]);
                    // With no number in Type, or no placed workouts at all, the result is the end
                    // iterator. Past the next test `oldWorkout` therefore holds a value and may be
                    // dereferenced.
                    const auto found = oldWorkout ? placedRow.constFind(*oldWorkout) : placedRow.constEnd();
                    if (!withPlaced || found == placedRow.constEnd()) {
                        ++leftOut;
                        // Leaves out this one detail row; the plan and its other rows are still
                        // imported.
                        continue;
                    }
                    table = QStringLiteral("tp_workouts");
                    rowNumber = *found + 1;
                    // The copy belongs to the new plan through `id`. It is made for each detail
                    // row, so two rows that name the same old workout end up with a copy each.
                    const qint64 workoutId = placedInsert->add(QVariantList{id} + valuesOf(placed, placed.rows[*found], placedColumns));
                    for (qsizetype l : placedLinesOf.value(*oldWorkout)) {
                        table = QStringLiteral("tp_workout_exercises");
                        rowNumber = l + 1;
                        placedLineInsert->add(QVariantList{workoutId} + valuesOf(placedLines, placedLines.rows[l], placedLineColumns));
                    }
                    // Points the detail row at the copy instead of the old workout. For example,
                    // Type "7" finds the old placed workout 7; if its copy gets key 40, its lines
                    // are stored with workout_id 40 and Type becomes "40".
                    values[typeAt] = QString::number(workoutId);
                }
                detail.add(QVariantList{id} + values);
            }
        }
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Training Plans"), file, table, rowNumber, name);
        // Returns before the note about left-out workouts, which would speak of an import that
        // wasn't committed.
        return result;
    }
    if (leftOut > 0)
        result.notes << QStringLiteral("%1 planned strength workouts were left out: %2 holds no workout they name.")
                            .arg(leftOut)
                            .arg(file);
    return result;
}

// Writes nothing to either database: it counts the old user's calendar rows whose workouttype is
// Exercise, in any letter case, and adds the number to the session's lines. The result is returned
// as it was created.
StepResult importExercise(ImportSession& session)
{
    StepResult result;
    const qint64 oldUser = session.oldUser();
    const OldTable& calendar = session.userTable(QStringLiteral("calendar"), OldCalendarColumns());
    int found = 0;
    // A calendar row without a user id doesn't equal `oldUser`, so it isn't counted.
    for (const QVariantList& row : calendar.rows)
        if (OldId(calendar.value(row, QStringLiteral("User_ID"))) == oldUser
            && calendar.value(row, QStringLiteral("workouttype")).toString().compare(QLatin1String("Exercise"), Qt::CaseInsensitive) == 0)
            ++found;
    // With no such record there is no line at all, rather than one that says 0.
    if (found > 0) session.addLine(QString::number(found) + QStringLiteral(" Exercise Records Found."));
    return result;
}

} // namespace qv
