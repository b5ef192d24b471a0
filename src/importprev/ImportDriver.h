// The import of one user's data from the previous version's two database
// files, without a window: the session (the old files, the old user, the
// current user, what the window shows), one result per step, and the driver
// that runs the ticked steps in their fixed order.
#pragma once

#include "core/TableSource.h"
#include "platform/Failure.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qv {

enum class ImportStepId {
    Strength, Nutrition, Log, WeighIn, Wellness, Appointments, Foods, Recipes, TrainingPlans,
    CardioExercises, Exercises
};

// The eight boxes of the window that choose what is imported.
enum class ImportBox { Strength, Nutrition, Log, WeighIn, Well, Appt, Foods, TP };

// How a step went.
struct StepResult {
    int added = 0;
    int skipped = 0;
    QStringList warnings;   // shown once each; the step still landed
    QStringList notes;      // lines of the end summary (no box): what was kept or passed over
    QString failure;        // set when the step was rolled back or could not run
    bool cancelled = false; // did not run: the import was cancelled before it
    bool ok() const { return failure.isEmpty() && !cancelled; }
};

// What the steps show while they run.
struct ImportSinks {
    std::function<void()> clearList;
    std::function<void(const QString&)> addLine;        // at the end of the list
    std::function<void(const QString&)> addLineFirst;   // above every earlier line
    std::function<void(qint64 done, qint64 total)> progress;
    std::function<void()> yield;                        // called per row; repaints now and then
    std::function<void()> waiting;                      // the reader of an old file waits for its helper
    std::function<void(const QString&)> message;        // a warning for the person
};

// A table of an old file read whole: the columns asked for that it has, and
// its rows. Values are found by column name ignoring case.
struct OldTable {
    bool present = false;
    QStringList missing;               // columns asked for that the table lacks
    QHash<QString, int> index;         // lower-case name -> position in a row
    QHash<QString, int> asRead;        // the name as it was asked for -> position
    QList<QVariantList> rows;

    bool has(const QString& column) const { return asRead.contains(column) || index.contains(column.toLower()); }
    QVariant value(const QVariantList& row, const QString& column) const
    {
        // The steps ask by the spelling they read the table with: that is
        // found without lowering the name for every value of every row.
        if (const auto i = asRead.constFind(column); i != asRead.constEnd()) return row.value(*i);
        const auto i = index.constFind(column.toLower());
        return i == index.constEnd() ? QVariant() : row.value(*i);
    }
};

class ImportSession {
public:
    QString oldUserDbPath;   // the previous user database the person chose
    QString oldUserId;       // `User_ID` of the chosen old user
    QString currentUserId;   // the user the logged rows are written for
    ImportSinks sinks;

    ImportSession();
    ~ImportSession();

    // The chosen file's name, and the two users as numbers.
    QString userDbFileName() const;
    qint64 oldUser() const { return oldUserId.toLongLong(); }
    qint64 currentUser() const { return currentUserId.toLongLong(); }

    // The previous program database: qv.mdb beside the user database, found
    // ignoring letter case; empty when there is none.
    QString programDbPath() const;

    // The previous program database, opened on first use and kept for the
    // run. Null when it does not exist; throws Failure (naming the file)
    // when it cannot be read, then and at every later call of the run.
    TableSource* programDb();

    // A table of the previous program database, read once per run with every
    // one of `columns` that it has. Later calls give the same rows: ask for
    // every column any step needs of it. Throws Failure when the file cannot
    // be read.
    const OldTable& programTable(const QString& table, const QStringList& columns);

    // The previous user database, opened on first use and kept for the run;
    // throws Failure (naming the file) when it cannot be read, then and at
    // every later call of the run.
    TableSource* userDb();
    // A table of the previous user database, read once per run as
    // programTable reads one.
    const OldTable& userTable(const QString& table, const QStringList& columns);

    // The shown lines of a step, safe to call without sinks.
    void clearList() const;
    void addLine(const QString& line) const;
    void addLineFirst(const QString& line) const;
    void progress(qint64 done, qint64 total) const;
    void yield() const;
    void waiting() const;
    void message(const QString& text) const;

private:
    // An old file of the run: opened once, or its failure to open kept.
    struct OldFile {
        std::unique_ptr<TableSource> source;
        std::optional<Failure> failure;
    };
    TableSource* open(const QString& path, OldFile& file);
    const OldTable& readTable(TableSource* source, const QString& path, std::map<QString, OldTable>& cache,
                              const QString& table, const QStringList& columns);

    OldFile programDb_;
    std::map<QString, OldTable> tables_;   // references stay valid as tables are added
    OldFile userDb_;
    std::map<QString, OldTable> userTables_;
};

// "<file> could not be read: <why>" for a file the import cannot read.
QString UnreadableFileText(const QString& path, const QString& why);

// The previous program database beside `userDbPath`: `qv.mdb` in its folder,
// found ignoring letter case; empty when the folder holds none.
QString OldProgramDbPath(const QString& userDbPath);

using ImportStep = std::function<StepResult(ImportSession&)>;

// The steps this build has; a box none of whose steps is built stays
// disabled in the window.
QMap<ImportStepId, ImportStep> BuiltImportSteps();

// The steps of a box, in the order the driver runs them.
QList<ImportStepId> StepsOfBox(ImportBox box);

// The name of a step in the end message.
QString ImportStepTitle(ImportStepId step);

struct ImportOutcome {
    QList<QPair<ImportStepId, StepResult>> results;
    bool complete() const;
    // "Import Complete. Please Restart Quorvane." when every step that ran
    // landed; else "Import ended with problems." and a line per failed or
    // cancelled step. The steps' notes follow, a line each.
    QString endMessage() const;
};

// Runs the rows of steps in their fixed order: before each row the list is
// cleared; a row runs when `ticked` says its box is ticked at that moment.
// Once `cancelled` answers true, the steps not yet started are reported as
// cancelled. Steps missing from `steps` are passed over.
ImportOutcome RunImport(ImportSession& session, const std::function<bool(ImportBox)>& ticked,
                        const QMap<ImportStepId, ImportStep>& steps, const std::function<bool()>& cancelled);

} // namespace qv
