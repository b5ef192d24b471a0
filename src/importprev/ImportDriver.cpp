/*
 * Runs the ticked import steps in one fixed order and gives them a shared session over the two old
 * database files. RunImport walks the driver rows, hands the session to each step it finds in the
 * map, turns a thrown error into that step's failure and collects the results, which ImportOutcome
 * turns into the closing text. The session opens an old file on first use and keeps each table it
 * has read, so steps that need the same table share one set of rows. The first request for a table
 * fixes its columns for the rest of the run.
 */
#include "importprev/ImportDriver.h"

#include "importprev/DayEntriesImport.h"
#include "importprev/DiaryImport.h"
#include "importprev/FoodImport.h"
#include "importprev/LibraryImport.h"
#include "importprev/RecipeImport.h"
#include "importprev/WeighInImport.h"
#include "importprev/WorkoutLogImport.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

// One stage of the run. A box may own several rows, which lets parts of its work run at different
// points of the order; `clearBetween` empties the shown list between the steps of the same row.
struct DriverRow {
    ImportBox box;
    QList<ImportStepId> steps;
    bool clearBetween;
};

// The run order, top to bottom. The Strength box stands here twice: its workouts come first, its
// two exercise steps after every other row. StepsOfBox joins both rows, so for Strength it gives
// Strength, CardioExercises, Exercises.
const QList<DriverRow>& DriverRows()
{
    static const QList<DriverRow> rows{
        {ImportBox::Strength, {ImportStepId::Strength}, false},
        {ImportBox::Nutrition, {ImportStepId::Nutrition}, false},
        {ImportBox::Log, {ImportStepId::Log}, false},
        {ImportBox::WeighIn, {ImportStepId::WeighIn}, false},
        {ImportBox::Well, {ImportStepId::Wellness}, false},
        {ImportBox::Appt, {ImportStepId::Appointments}, false},
        {ImportBox::Foods, {ImportStepId::Foods, ImportStepId::Recipes}, false},
        {ImportBox::TP, {ImportStepId::TrainingPlans}, false},
        {ImportBox::Strength, {ImportStepId::CardioExercises, ImportStepId::Exercises}, true},
    };
    return rows;
}

} // namespace

ImportSession::ImportSession() = default;
ImportSession::~ImportSession() = default;

// The path must stay at the start of the text, because readTable recognises an already worded
// failure by that prefix. Both values go in through one arg call, so a "%2" inside a path is not
// taken for a placeholder.
QString UnreadableFileText(const QString& path, const QString& why)
{
    return QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(path), why);
}

// Lists the folder instead of testing for one fixed name, so that "QV.MDB" is also found where
// file names are case-sensitive. The returned path has the spelling found on disk, and hidden
// files count too.
QString OldProgramDbPath(const QString& userDbPath)
{
    const QDir folder = QFileInfo(userDbPath).absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        if (n.compare(QLatin1String("qv.mdb"), Qt::CaseInsensitive) == 0) return folder.filePath(n);
    return QString();
}

QString ImportSession::userDbFileName() const { return QFileInfo(oldUserDbPath).fileName(); }

QString ImportSession::programDbPath() const { return OldProgramDbPath(oldUserDbPath); }

// A file that cannot be read is tried once per run: the later steps fail at
// once with the same words, without waiting for the reader again.
TableSource* ImportSession::open(const QString& path, OldFile& file)
{
    if (file.source) return file.source.get();
    if (file.failure) throw *file.failure;
    try {
        // The callback captures this session. That holds because the session owns the source and
        // can be neither copied nor moved, its files being held by unique_ptr.
        file.source = OpenTableSource(path, [this] { waiting(); });
    } catch (const Failure& f) {
        // Only the description is reworded to name the file; number and detail stay those of the
        // first error. The kept copy is what later calls throw.
        file.failure = Failure(f.number(), UnreadableFileText(path, f.description()), f.detail());
        throw *file.failure;
    }
    return file.source.get();
}

// A missing file is not an error here: it gives null, and readTable turns that into a table that
// is not present.
TableSource* ImportSession::programDb()
{
    const QString path = programDbPath();
    return path.isEmpty() ? nullptr : open(path, programDb_);
}

const OldTable& ImportSession::programTable(const QString& table, const QStringList& columns)
{
    return readTable(programDb(), programDbPath(), tables_, table, columns);
}

TableSource* ImportSession::userDb() { return open(oldUserDbPath, userDb_); }

const OldTable& ImportSession::userTable(const QString& table, const QStringList& columns)
{
    return readTable(userDb(), oldUserDbPath, userTables_, table, columns);
}

const OldTable& ImportSession::readTable(TableSource* source, const QString& path, std::map<QString, OldTable>& cache,
                                         const QString& table, const QStringList& columns)
{
    // The table name alone is the key, so `columns` counts only on the first read. If the first
    // call asks for Name and a later one for Name and grams, the later one gets the first table
    // back, with grams neither indexed nor listed as missing.
    const QString key = table.toLower();
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    OldTable t;
    try {
        if (source && source->hasTable(table)) {
            t.present = true;
            const QStringList have = source->columns(table);
            QStringList read;
            for (const QString& c : columns) {
                bool present = false;
                for (const QString& h : have) present = present || h.compare(c, Qt::CaseInsensitive) == 0;
                if (!present) {
                    t.missing << c;
                    continue;
                }
                // Positions count only the columns that are really read. Asked for A, B and C of a
                // table without B, this gives A position 0 and C position 1, and B goes to
                // `missing`.
                t.index.insert(c.toLower(), int(read.size()));
                t.asRead.insert(c, int(read.size()));
                read << c;
            }
            const qint64 total = source->rowCount(table);
            qint64 done = 0;
            source->read(table, read, [&](const QVariantList& row) {
                t.rows << row;
                // Showing progress for every row would slow the read, so it happens at each 256th:
                // a table of 600 rows reports at 256 and 512.
                if (++done % 256 == 0) {
                    progress(done, total);
                    yield();
                }
            });
        }
    } catch (const Failure& f) {
        // A text that already begins with the path passes unchanged, so the file is not named
        // twice.
        if (f.description().startsWith(QDir::toNativeSeparators(path))) throw;
        throw Failure(f.number(), UnreadableFileText(path, f.description()), f.detail());
    }
    // Reached only after a full read: a read that threw leaves nothing in the cache, and the next
    // call starts again.
    return cache.emplace(key, std::move(t)).first->second;
}

// Each sink is tested before use because calling an empty std::function throws.
void ImportSession::clearList() const
{
    if (sinks.clearList) sinks.clearList();
}
void ImportSession::addLine(const QString& line) const
{
    if (sinks.addLine) sinks.addLine(line);
}
void ImportSession::addLineFirst(const QString& line) const
{
    if (sinks.addLineFirst) sinks.addLineFirst(line);
}
void ImportSession::progress(qint64 done, qint64 total) const
{
    if (sinks.progress) sinks.progress(done, total);
}
void ImportSession::yield() const
{
    if (sinks.yield) sinks.yield();
}
// Without a sink of its own, waiting falls back to yield, so a caller that sets only yield is
// still called during the wait.
void ImportSession::waiting() const
{
    if (sinks.waiting) sinks.waiting();
    else yield();
}
void ImportSession::message(const QString& text) const
{
    if (sinks.message) sinks.message(text);
}

// Says which function does each step, not when it runs. A new step also needs a place in
// DriverRows, or RunImport never reaches it.
QMap<ImportStepId, ImportStep> BuiltImportSteps()
{
    return {{ImportStepId::Strength, ImportStrength},
            {ImportStepId::Nutrition, ImportNutrition},
            {ImportStepId::Log, ImportLog},
            {ImportStepId::WeighIn, ImportWeighIn},
            {ImportStepId::Wellness, ImportWellness},
            {ImportStepId::Appointments, ImportAppointments},
            {ImportStepId::Foods, ImportFoods},
            {ImportStepId::Recipes, importrecipes},
            {ImportStepId::TrainingPlans, ImportTP},
            {ImportStepId::CardioExercises, importcardioexercises},
            {ImportStepId::Exercises, Importexercises}};
}

QList<ImportStepId> StepsOfBox(ImportBox box)
{
    QList<ImportStepId> steps;
    for (const DriverRow& row : DriverRows())
        if (row.box == box) steps << row.steps;
    return steps;
}

QString ImportStepTitle(ImportStepId step)
{
    switch (step) {
    case ImportStepId::Strength: return QStringLiteral("Workouts");
    case ImportStepId::Nutrition: return QStringLiteral("Scheduled nutrition");
    case ImportStepId::Log: return QStringLiteral("Log book");
    case ImportStepId::WeighIn: return QStringLiteral("Weigh-ins");
    case ImportStepId::Wellness: return QStringLiteral("Wellness");
    case ImportStepId::Appointments: return QStringLiteral("Appointments");
    case ImportStepId::Foods: return QStringLiteral("Foods");
    case ImportStepId::Recipes: return QStringLiteral("Recipes");
    case ImportStepId::TrainingPlans: return QStringLiteral("Training plans");
    case ImportStepId::CardioExercises: return QStringLiteral("Cardio exercises");
    case ImportStepId::Exercises: return QStringLiteral("Exercises and workouts");
    }
    return QString();
}

// With no results at all this is true, so a run with nothing ticked ends with the completion
// message.
bool ImportOutcome::complete() const
{
    for (const auto& r : results)
        if (!r.second.ok()) return false;
    return true;
}

// Headline first, then a line per cancelled or failed step, then the notes after a blank line.
// Notes are gathered from every result, so those of a failed step are shown as well.
QString ImportOutcome::endMessage() const
{
    QStringList lines;
    if (complete()) {
        lines << QStringLiteral("Import Complete. Please Restart Quorvane.");
    } else {
        lines << QStringLiteral("Import ended with problems.") << QString();
        for (const auto& r : results) {
            if (r.second.cancelled) lines << QStringLiteral("%1: cancelled.").arg(ImportStepTitle(r.first));
            else if (!r.second.failure.isEmpty())
                lines << QStringLiteral("%1: %2").arg(ImportStepTitle(r.first), r.second.failure);
        }
    }
    QStringList notes;
    for (const auto& r : results)
        for (const QString& n : r.second.notes) notes << QStringLiteral("%1: %2").arg(ImportStepTitle(r.first), n);
    if (!notes.isEmpty()) lines << QString() << notes;
    return lines.join(QLatin1Char('\n'));
}

ImportOutcome RunImport(ImportSession& session, const std::function<bool(ImportBox)>& ticked,
                        const QMap<ImportStepId, ImportStep>& steps, const std::function<bool()>& cancelled)
{
    ImportOutcome outcome;
    for (const DriverRow& row : DriverRows()) {
        session.clearList();
        // Asked per row, so the Strength box is asked twice, and a change made during the run
        // counts for its second row.
        if (!ticked(row.box)) continue;
        bool first = true;
        for (ImportStepId id : row.steps) {
            const auto step = steps.constFind(id);
            if (step == steps.constEnd()) continue;
            // `first` turns false only at a step that exists in the map: if CardioExercises is
            // absent, Exercises does not clear the list again.
            if (!first && row.clearBetween) session.clearList();
            first = false;
            StepResult result;
            // Asked only between steps. A step that has begun runs to its end, and each later step
            // of a ticked row is still recorded, as cancelled.
            if (cancelled && cancelled()) {
                result.cancelled = true;
            } else {
                // An exception leaves `result` as it was made, with nothing added or skipped, and
                // the loop goes on with the next step.
                try {
                    result = (*step)(session);
                } catch (const Failure& f) {
                    qWarning("%s", qPrintable(f.text()));
                    result.failure = f.description();
                } catch (const std::exception& e) {
                    // The exception's own words go to the log only; the person sees the general
                    // sentence.
                    qWarning("import step: %s", e.what());
                    result.failure = QStringLiteral("the step failed unexpectedly.");
                }
                for (const QString& w : result.warnings) session.message(w);
            }
            outcome.results.append({id, result});
        }
    }
    return outcome;
}

} // namespace qv
