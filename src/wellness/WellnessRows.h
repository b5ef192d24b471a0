// Every statement of the wellness window and the wellness template dialog:
// the pick lists, the day's medication and reading lines (`daily_meds`) with
// the day's 'Wellness' calendar row, the saved item lists
// (`wellness_templates`), the graphs' rows, the reminder switch and the
// dialog's per-user lists (`Meds`).
//
// Writes that touch several rows run in one Transaction and throw `Failure`
// on an error, leaving the database as it was.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace qv::wellness {

// --- pick lists (program database) ----------------------------------------------------

// The entries of a pick list, as stored (an empty value gives "").
QStringList PickListItems(const QString& list);

struct PickDefaults {
    QString value;      // Amount 1
    QString value2;     // Amount 2
    QString measure;
};
// The default amounts and measure of an entry: the first `lists` row of that
// item, in any list.
std::optional<PickDefaults> PickListDefaults(const QString& item);

// --- the day's lines ------------------------------------------------------------------------

struct DayLine {
    qint64 id = 0;          // daily_meds_id
    bool done = false;
    QString time;           // as stored
    QString med;
    QVariant amount;        // Null when empty
    QVariant amount2;
    QString measure;
};

// The user's lines of a day in the order of their time of day (a text that
// is no time of day after the others), then of their place when saved.
QList<DayLine> ReadDayLines(qint64 user, const QString& day);

// A grid line to store: the texts as the grid shows them.
struct LineToSave {
    bool done = false;
    QString time;
    QString med;
    QString amount;
    QString amount2;
    QString measure;
    int row = 0;            // WORDER
};

// The stored form of a Time text: "09:00 AM" for an empty text, a time of day
// in the stored form, any other text unchanged.
QString StoredLineTime(const QString& shown);

// Replaces the user's lines of the day with the lines whose item is not
// blank, and keeps the day's 'Wellness' calendar row (KeepWellnessRow), in
// one transaction. Returns each line's new key (0 for a skipped line).
QList<qint64> SaveDayLines(qint64 user, const QString& day, const QList<LineToSave>& lines);

// Deletes the user's line of the day by its key and keeps the day's calendar
// row. False when the day holds no such line (nothing changes).
bool DeleteDayLine(qint64 user, const QString& day, qint64 id);

// The latest day on or before `day` with stored lines of the user.
std::optional<QString> LastSavedDay(qint64 user, const QString& day);

// The day's 'Wellness' calendar row (found by activity and category) stands
// while the day has stored lines: it is added, through the calendar writer,
// when the day has lines and none, and removed (the day's ratings stay) when
// the day has none left. Runs in the caller's transaction.
void KeepWellnessRow(qint64 user, const QString& day);

// The user's medication reminder switch (`User_Info.remind`).
void SetRemind(qint64 user, bool on);

// --- saved item lists ------------------------------------------------------------------

QStringList TemplateNames(qint64 user);

struct TemplateLine {
    QString time;       // the stored form, or a text that is no time of day, or ""
    QString item;
    double amount = 0;
    double amount2 = 0;
    QString measure;
};
QList<TemplateLine> ReadTemplate(qint64 user, const QString& name);
// Replaces the user's list of that name by the lines, in one transaction.
void SaveTemplate(qint64 user, const QString& name, const QList<TemplateLine>& lines);
// Removes the user's list of that name; returns the rows removed.
int DeleteTemplate(qint64 user, const QString& name);
// Adds the list's lines to each day (times in the stored form, untaken) with
// each day's calendar row, in one transaction. A list without lines writes
// nothing. Returns the lines added to each day.
int LayTemplate(qint64 user, const QString& name, const QStringList& days);

// --- graphs -------------------------------------------------------------------------------

struct ItemRow {
    QString date;
    QString time;
    QVariant amount;
    QVariant amount2;
};
// Every line of one item of the user, by day, then time of day.
QList<ItemRow> ItemHistory(qint64 user, const QString& med);

struct RatingRow {
    QString date;
    std::array<QVariant, 9> ratings;
};
// Every ratings row of the user, by day.
QList<RatingRow> RatingHistory(qint64 user);

// --- the template dialog's lists (`Meds`) -------------------------------------------------

struct MedEntry {
    qint64 id = 0;       // Meds_id
    QString list;        // MedList
    QString med;
    QString amount;
    QString measure;
    QString time;        // the stored form
    int worder = 0;
};
// The user's entries of every list, by WORDER.
QList<MedEntry> ReadMeds(qint64 user);
// The user's distinct list names, letter case counting.
QStringList MedListNames(qint64 user);
// The supplements: the foods of group 145 (none when the food table is missing).
QStringList SupplementNames();
// The first supplement of that name: its amount and measure (trimmed).
std::optional<std::pair<QString, QString>> SupplementDefaults(const QString& name);
// Stores an entry: `pickedId` above 0 rewrites that row of the user; else
// the user's entry of that list, name and time is rewritten, or a row added.
// Returns the row's key.
qint64 StoreMed(qint64 user, qint64 pickedId, const MedEntry& entry);
void DeleteMed(qint64 user, qint64 id);
// WORDER = 1, 2, ... in the order of the keys, in one transaction.
void RenumberMeds(qint64 user, const QList<qint64>& ids);
void DeleteMedList(qint64 user, const QString& list);

} // namespace qv::wellness
