/*
 * Reads and writes the wellness tables: the day's lines, saved templates, medication lists, and
 * the histories the graphs draw. Pick lists and supplements come from the program database, the
 * rest from the user database, where rows are kept apart by user. Whatever adds or removes day
 * lines must finish with KeepWellnessRow inside the same transaction, so that the calendar shows a
 * wellness entry exactly for days that have lines.
 */
#include "wellness/WellnessRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "records/TimeOrder.h"

#include <QSqlQuery>
#include <algorithm>

namespace qv::wellness {

namespace {

QString Text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Text columns are written as text, an empty one too (never Null).
QString Stored(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// Expects eight values in the order of the columns from MedList to WORDER; user and day fill the
// first two places. It leaves the calendar alone, so the caller must run KeepWellnessRow
// afterwards.
qint64 AddLine(qint64 user, const QString& day, const QVariantList& values)
{
    QVariantList row{user, day};
    row << values;
    return Exec(UserDb(),
         QStringLiteral("INSERT INTO daily_meds (user_id, \"Date\", MedList, Done, \"time\", med, amount, amount2, "
                        "Measure, WORDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                row)
        .lastInsertId()
        .toLongLong();
}

} // namespace

// --- pick lists ----------------------------------------------------------------------------

QStringList PickListItems(const QString& list)
{
    QStringList items;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT item FROM lists WHERE list = ? ORDER BY list_id"), {list});
    while (q.next()) items.append(Text(q.value(0)));
    return items;
}

std::optional<PickDefaults> PickListDefaults(const QString& item)
{
    // Searches by item alone, across the lists; if an item stands in several, the row with the
    // lowest list_id supplies the defaults.
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT Value, value2, measure FROM lists WHERE item = ? ORDER BY list_id LIMIT 1"),
                       {item});
    if (!q.next()) return std::nullopt;
    return PickDefaults{Text(q.value(0)), Text(q.value(1)), Text(q.value(2))};
}

// --- the day's lines ---------------------------------------------------------------------

QList<DayLine> ReadDayLines(qint64 user, const QString& day)
{
    QList<DayLine> lines;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT daily_meds_id, Done, \"time\", med, amount, amount2, Measure, WORDER "
                                      "FROM daily_meds WHERE user_id = ? AND \"Date\" = ? ORDER BY WORDER, daily_meds_id"),
                       {user, day});
    while (q.next()) {
        DayLine l;
        l.id = q.value(0).toLongLong();
        l.done = YesNoValue(q.value(1));
        l.time = Text(q.value(2));
        l.med = Text(q.value(3));
        // Null stays an empty QVariant, so an amount never entered can be told from a stored 0.
        l.amount = q.value(4).isNull() ? QVariant() : q.value(4);
        l.amount2 = q.value(5).isNull() ? QVariant() : q.value(5);
        l.measure = Text(q.value(6));
        lines.append(l);
    }
    // The query gave WORDER order; a stable sort by time of day keeps it for ties.
    int place = 0;
    // Remembers each line's place in the query result by its id. Two lines at 09:00 AM with WORDER
    // 2 and 5 keep that order after the sort.
    QHash<qint64, int> rank;
    for (const DayLine& l : lines) rank.insert(l.id, place++);
    SortByTimeOfDay(lines, [](const DayLine& l) { return l.time; }, [&](const DayLine& l) { return rank.value(l.id); });
    return lines;
}

QString StoredLineTime(const QString& shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty()) return QStringLiteral("09:00 AM");
    // A time that can be read is rewritten in the stored form; one that cannot is kept as typed,
    // only trimmed.
    if (const auto time = ParseStoredTime(t)) return FormatStoredTime(*time);
    return t;
}

// Replaces the whole day: its rows are deleted and written anew, so ids held from before no longer
// apply. The result has one key for each given line, in the same order, and the caller should take
// its ids from there.
QList<qint64> SaveDayLines(qint64 user, const QString& day, const QList<LineToSave>& lines)
{
    QList<qint64> keys;
    Transaction t(UserDb());
    Exec(UserDb(), QStringLiteral("DELETE FROM daily_meds WHERE user_id = ? AND \"Date\" = ?"), {user, day});
    for (const LineToSave& l : lines) {
        if (l.med.trimmed().isEmpty()) {
            // A line without an item is not stored, but its 0 keeps the keys aligned with the
            // lines: three lines with the middle one blank give, say, 41, 0, 42.
            keys.append(0);
            continue;
        }
        keys.append(AddLine(user, day,
                            {Stored(QString()), l.done ? 1 : 0, StoredLineTime(l.time), l.med,
                             TypedNumber(l.amount).value_or(0), TypedNumber(l.amount2).value_or(0), Stored(l.measure),
                             l.row}));
    }
    // Runs after the inserts because it looks at what the table now holds. It opens a Transaction
    // of its own, so this code relies on transactions nesting.
    KeepWellnessRow(user, day);
    t.commit();
    return keys;
}

bool DeleteDayLine(qint64 user, const QString& day, qint64 id)
{
    // 0 is the key SaveDayLines gives an unsaved line, so such a line is turned away without a
    // query.
    if (id <= 0) return false;
    Transaction t(UserDb());
    const int removed = Exec(UserDb(),
                             QStringLiteral("DELETE FROM daily_meds WHERE daily_meds_id = ? AND user_id = ? AND \"Date\" = ?"),
                             {id, user, day})
                            .numRowsAffected();
    if (removed <= 0) return false;
    KeepWellnessRow(user, day);
    t.commit();
    return true;
}

std::optional<QString> LastSavedDay(qint64 user, const QString& day)
{
    // Dates are compared as text, which follows the calendar for the form YYYY-MM-DD. The given
    // day itself counts. With no rows, max gives Null and the result is empty.
    const QVariant last = Scalar(UserDb(), QStringLiteral("SELECT max(\"Date\") FROM daily_meds WHERE user_id = ? AND \"Date\" <= ?"),
                                 {user, day});
    if (last.isNull() || !last.isValid()) return std::nullopt;
    const QDate d = ParseStoredDate(last.toString());
    return d.isValid() ? FormatStoredDate(d) : last.toString();
}

// Brings the calendar into line with the day's rows: adds an entry when there are lines but none
// is present, removes it when the lines are gone, and otherwise changes nothing. Running it again
// does no harm.
void KeepWellnessRow(qint64 user, const QString& day)
{
    Transaction t(UserDb());
    const bool hasLines =
        Scalar(UserDb(), QStringLiteral("SELECT 1 FROM daily_meds WHERE user_id = ? AND \"Date\" = ? LIMIT 1"), {user, day})
            .isValid();
    const QVariant key = Scalar(UserDb(),
                                QStringLiteral("SELECT \"key\" FROM calendar WHERE User_ID = ? AND \"Date\" = ? AND activity = ? "
                                               "AND category = ? ORDER BY \"key\" LIMIT 1"),
                                {user, day, Activity::Wellness, Activity::Wellness});
    const bool hasRow = key.isValid() && !key.isNull();
    if (hasLines && !hasRow) {
        AddCalendarRow(user, {.date = day, .activity = Activity::Wellness, .name = Activity::Wellness,
                              .category = Activity::Wellness});
    } else if (!hasLines && hasRow) {
        RemoveCalendarRow(user, key.toInt(), {.keepDayRatings = true});
    }
    t.commit();
}

void SetRemind(qint64 user, bool on)
{
    // Only updates: a user without a User_Info row gets none from this call.
    Exec(UserDb(), QStringLiteral("UPDATE User_Info SET remind = ? WHERE User_ID = ?"), {on ? 1 : 0, user});
}

// --- saved item lists ------------------------------------------------------------------

QStringList TemplateNames(qint64 user)
{
    QStringList names;
    // Names come in the order of their lowest row id. Since SaveTemplate writes new rows, saving
    // an older template again moves it to the end.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT template_name FROM wellness_templates WHERE user_id = ? "
                                      "GROUP BY template_name ORDER BY min(wellness_templates_id)"),
                       {user});
    while (q.next()) names.append(Text(q.value(0)));
    return names;
}

QList<TemplateLine> ReadTemplate(qint64 user, const QString& name)
{
    QList<TemplateLine> lines;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"time\", Item, amount, amount2, Measure FROM wellness_templates "
                                      "WHERE user_id = ? AND template_name = ? ORDER BY wellness_templates_id"),
                       {user, name});
    while (q.next())
        lines.append({Text(q.value(0)), Text(q.value(1)), q.value(2).toDouble(), q.value(3).toDouble(), Text(q.value(4))});
    return lines;
}

// Replaces the lines stored under the name. A template exists only as its rows, so saving an empty
// list removes it from TemplateNames.
void SaveTemplate(qint64 user, const QString& name, const QList<TemplateLine>& lines)
{
    Transaction t(UserDb());
    Exec(UserDb(), QStringLiteral("DELETE FROM wellness_templates WHERE user_id = ? AND template_name = ?"), {user, name});
    for (const TemplateLine& l : lines)
        Exec(UserDb(),
             QStringLiteral("INSERT INTO wellness_templates (user_id, template_name, \"time\", Item, amount, amount2, Measure) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {user, name, l.time, l.item, l.amount, l.amount2, l.measure});
    t.commit();
}

int DeleteTemplate(qint64 user, const QString& name)
{
    return Exec(UserDb(), QStringLiteral("DELETE FROM wellness_templates WHERE user_id = ? AND template_name = ?"),
                {user, name})
        .numRowsAffected();
}

// Adds the template's lines to each given day beside those already there; laying it twice gives
// each line twice. The result counts the template's lines, not the rows written: 3 lines on 5 days
// write 15 rows and return 3.
int LayTemplate(qint64 user, const QString& name, const QStringList& days)
{
    const QList<TemplateLine> lines = ReadTemplate(user, name);
    // An unknown name and an empty template look the same here: 0, with nothing written.
    if (lines.isEmpty()) return 0;
    Transaction t(UserDb());
    for (const QString& day : days) {
        for (const TemplateLine& l : lines)
            AddLine(user, day,
                    {QVariant(), 0, StoredLineTime(l.time), l.item, l.amount, l.amount2, Stored(l.measure), QVariant()});
        KeepWellnessRow(user, day);
    }
    t.commit();
    return int(lines.size());
}

// --- graphs -------------------------------------------------------------------------------

QList<ItemRow> ItemHistory(qint64 user, const QString& med)
{
    QList<ItemRow> rows;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", \"time\", amount, amount2 FROM daily_meds WHERE user_id = ? AND med = ? "
                                      "ORDER BY \"Date\", daily_meds_id"),
                       {user, med});
    while (q.next())
        rows.append({Text(q.value(0)), Text(q.value(1)), q.value(2).isNull() ? QVariant() : q.value(2),
                      q.value(3).isNull() ? QVariant() : q.value(3)});
    // The query orders by day, but times are text, in which 01:00 PM comes before 09:00 AM; as
    // minutes they are 780 and 540 and sort correctly. Equal times keep the query's id order.
    std::stable_sort(rows.begin(), rows.end(), [](const ItemRow& a, const ItemRow& b) {
        if (a.date != b.date) return a.date < b.date;
        const int ma = MinuteOfDay(a.time);
        const int mb = MinuteOfDay(b.time);
        // A negative minute marks a time that cannot be read; such rows go to the end of their
        // day.
        if ((ma < 0) != (mb < 0)) return mb < 0;
        return ma < mb;
    });
    return rows;
}

QList<RatingRow> RatingHistory(qint64 user)
{
    QList<RatingRow> rows;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT \"Date\", rating1, rating2, rating3, rating4, rating5, rating6, rating7, "
                                      "rating8, rating9 FROM daily_wellness WHERE user_id = ? ORDER BY \"Date\", daily_wellness_id"),
                       {user});
    while (q.next()) {
        RatingRow r;
        r.date = Text(q.value(0));
        // Column 0 is the date, so rating1 is column 1 and lands at index 0. A Null rating stays
        // empty here and becomes 0 only in the graph.
        for (int i = 0; i < 9; ++i) r.ratings[size_t(i)] = q.value(i + 1).isNull() ? QVariant() : q.value(i + 1);
        rows.append(r);
    }
    return rows;
}

// --- the template dialog's lists ---------------------------------------------------------

QList<MedEntry> ReadMeds(qint64 user)
{
    QList<MedEntry> entries;
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT Meds_id, MedList, med, amount, Measure, \"time\", WORDER FROM Meds "
                                      "WHERE User_ID = ? ORDER BY WORDER, Meds_id"),
                       {user});
    while (q.next())
        entries.append({q.value(0).toLongLong(), Text(q.value(1)), Text(q.value(2)), Text(q.value(3)), Text(q.value(4)),
                        Text(q.value(5)), q.value(6).toInt()});
    return entries;
}

QStringList MedListNames(qint64 user)
{
    QStringList names;
    // Binary comparison keeps lists apart whose names differ only in letter case. Their order is
    // that of the first row each one has.
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT MedList FROM Meds WHERE User_ID = ? GROUP BY MedList COLLATE BINARY "
                                      "ORDER BY min(Meds_id)"),
                       {user});
    while (q.next()) names.append(Text(q.value(0)));
    return names;
}

QStringList SupplementNames()
{
    QStringList names;
    // The foods table may be absent; asking first gives an empty list where the query below would
    // have no table to read.
    if (!Scalar(ProgramDb(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'foods'")).isValid())
        return names;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT Name FROM foods WHERE group_id = 145 ORDER BY food_id"));
    while (q.next()) names.append(Text(q.value(0)));
    return names;
}

std::optional<std::pair<QString, QString>> SupplementDefaults(const QString& name)
{
    if (!Scalar(ProgramDb(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'foods'")).isValid())
        return std::nullopt;
    QSqlQuery q = Exec(ProgramDb(),
                       QStringLiteral("SELECT amount, Measure FROM foods WHERE group_id = 145 AND Name = ? ORDER BY food_id LIMIT 1"),
                       {name});
    if (!q.next()) return std::nullopt;
    QString amount = Text(q.value(0));
    // A real number goes through PlainNumber; anything else is taken as the text the database
    // gives.
    if (q.value(0).userType() == QMetaType::Double) amount = PlainNumber(q.value(0).toDouble());
    return std::make_pair(amount, Text(q.value(1)).trimmed());
}

// Updates a row or adds one and returns its key. A positive pickedId names the row to change, even
// when list, name or time are being edited; without one, a row with the same list, med and time is
// overwritten rather than doubled.
qint64 StoreMed(qint64 user, qint64 pickedId, const MedEntry& e)
{
    Transaction t(UserDb());
    QVariant id;
    if (pickedId > 0) {
        // Checks that the picked row still exists and belongs to this user; if not, the entry is
        // inserted as a new row under a new key.
        id = Scalar(UserDb(), QStringLiteral("SELECT Meds_id FROM Meds WHERE Meds_id = ? AND User_ID = ?"), {pickedId, user});
    } else {
        id = Scalar(UserDb(),
                    QStringLiteral("SELECT Meds_id FROM Meds WHERE User_ID = ? AND MedList = ? AND med = ? AND \"time\" = ? "
                                   "ORDER BY Meds_id LIMIT 1"),
                    {user, e.list, e.med, e.time});
    }
    qint64 key = 0;
    if (id.isValid() && !id.isNull()) {
        key = id.toLongLong();
        // The key alone is enough here, because both lookups above have already tied it to the
        // user.
        Exec(UserDb(),
             QStringLiteral("UPDATE Meds SET MedList = ?, med = ?, amount = ?, Measure = ?, \"time\" = ?, WORDER = ? "
                            "WHERE Meds_id = ?"),
             {e.list, e.med, e.amount, e.measure, e.time, e.worder, key});
    } else {
        key = Exec(UserDb(),
                   QStringLiteral("INSERT INTO Meds (User_ID, MedList, med, amount, Measure, \"time\", WORDER) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {user, e.list, e.med, e.amount, e.measure, e.time, e.worder})
                  .lastInsertId()
                  .toLongLong();
    }
    t.commit();
    return key;
}

void DeleteMed(qint64 user, qint64 id)
{
    Exec(UserDb(), QStringLiteral("DELETE FROM Meds WHERE Meds_id = ? AND User_ID = ?"), {id, user});
}

// Takes the ids in their new order: 7, 3, 5 gives row 7 WORDER 1, row 3 WORDER 2 and row 5 WORDER
// 3. Rows not in the list keep their old number, so pass the whole list being reordered.
void RenumberMeds(qint64 user, const QList<qint64>& ids)
{
    Transaction t(UserDb());
    for (int i = 0; i < ids.size(); ++i)
        Exec(UserDb(), QStringLiteral("UPDATE Meds SET WORDER = ? WHERE Meds_id = ? AND User_ID = ?"), {i + 1, ids[i], user});
    t.commit();
}

void DeleteMedList(qint64 user, const QString& list)
{
    // A list has no record beyond its rows, so its name also leaves MedListNames.
    Exec(UserDb(), QStringLiteral("DELETE FROM Meds WHERE User_ID = ? AND MedList = ?"), {user, list});
}

} // namespace qv::wellness
