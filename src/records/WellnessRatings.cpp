/*
 * Reads and stores a user's nine rating names and a day's nine ratings. Reads go by field position
 * in SELECT * rows, single changes by a column name picked by index. Both save functions look for
 * the row inside a transaction, then insert or update before the commit. LoadWellnessNames joins
 * the read and the insert for a user's first use, and WellnessSliderValues turns a day's row into
 * slider positions.
 */
#include "records/WellnessRatings.h"

#include "core/Database.h"
#include "core/TimeText.h"

#include <QSqlQuery>

namespace qv {

namespace {
// A column name cannot be bound as a query parameter, so the save functions put one of these fixed
// names into the SQL text, after checking that the index is 0 to 8.
const char* const NameColumns[9] = {"name1", "name2", "name3", "name4", "name5", "name6", "name7", "name8", "name9"};
const char* const RatingColumns[9] = {"rating1", "rating2", "rating3", "rating4", "rating5",
                                      "rating6", "rating7", "rating8", "rating9"};
// A name as stored: trimmed, an empty name as empty text (never Null).
QString StoredName(const QString& name)
{
    const QString t = name.trimmed();
    // Qt binds a null QString as SQL NULL, and trimming a null string leaves it null, so it is
    // swapped for an empty one.
    return t.isNull() ? QStringLiteral("") : t;
}

} // namespace

QStringList DefaultWellnessNames()
{
    return {QStringLiteral("Mood"), QStringLiteral("Fatigue"), QStringLiteral("Stress"), QStringLiteral("Focus"),
            QStringLiteral("Sleep Quality"), QStringLiteral("Health"), QString(), QString(), QString()};
}

std::optional<QStringList> ReadWellnessNames(const QString& userId)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT * FROM user_wellness WHERE user_id = ? LIMIT 1"), {userId});
    if (!q.next()) return std::nullopt;
    QStringList names;
    for (int i = 1; i <= 9; ++i) names.append(q.value(i).toString().trimmed());
    return names;
}

void AddWellnessNames(const QString& userId, const QStringList& names)
{
    QVariantList values{userId};
    // value(i) gives an empty string past the end, so a list of six names still fills nine
    // columns.
    for (int i = 0; i < 9; ++i) values.append(StoredName(names.value(i)));
    Exec(UserDb(),
         QStringLiteral("INSERT INTO user_wellness (user_id, name1, name2, name3, name4, name5, name6, name7, name8, name9) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         values);
}

void SaveWellnessName(const QString& userId, int index, const QString& name)
{
    if (index < 0 || index > 8) return;
    Transaction t(UserDb());
    if (!Scalar(UserDb(), QStringLiteral("SELECT 1 FROM user_wellness WHERE user_id = ?"), {userId}).isValid())
        Exec(UserDb(), QStringLiteral("INSERT INTO user_wellness (user_id) VALUES (?)"), {userId});
    // Should a user have several rows, the subquery limits the change to the one with the lowest
    // id.
    Exec(UserDb(),
         QStringLiteral("UPDATE user_wellness SET %1 = ? WHERE user_wellness_id = (SELECT min(user_wellness_id) "
                        "FROM user_wellness WHERE user_id = ?)")
             .arg(QLatin1String(NameColumns[index])),
         {StoredName(name), userId});
    t.commit();
}

QStringList LoadWellnessNames(const QString& userId, const QStringList& shown, std::optional<Failure>* notStored)
{
    if (auto names = ReadWellnessNames(userId)) return *names;
    QStringList trimmed;
    for (int i = 0; i < 9; ++i) trimmed.append(shown.value(i).trimmed());
    try {
        AddWellnessNames(userId, trimmed);
    } catch (const Failure& f) {
        // Without notStored the caller has no other way to learn of the failure, so it is passed
        // on.
        if (!notStored) throw;
        *notStored = f;
    }
    return trimmed;
}

std::optional<QList<QVariant>> ReadWellnessDay(const QString& userId, const QDate& day)
{
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT * FROM daily_wellness WHERE user_id = ? AND \"Date\" = ? LIMIT 1"),
                       {userId, FormatStoredDate(day)});
    if (!q.next()) return std::nullopt;
    QList<QVariant> values;
    // Qt returns a NULL field as a null variant that can still be valid, so it is replaced by an
    // invalid one, which WellnessSliderValues tells apart with isValid().
    for (int i = 2; i <= 10; ++i) values.append(q.value(i).isNull() ? QVariant() : q.value(i));
    return values;
}

std::array<std::optional<int>, 9> WellnessSliderValues(const QString& userId, const QDate& day)
{
    std::array<std::optional<int>, 9> shown;
    const auto values = ReadWellnessDay(userId, day);
    for (int i = 0; i < 9; ++i) {
        if (!values) shown[size_t(i)] = 5;
        else if (values->value(i).isValid()) {
            // A stored number beyond the slider's range still clamps to it.
            const double v = values->value(i).toDouble();
            // Clamped as a double before the cast, so a huge value cannot overflow int. The
            // fraction is cut: 7.9 shows 7, 0.5 shows 1, 12 shows 10.
            shown[size_t(i)] = v < 1 ? 1 : v > 10 ? 10 : int(v);
        }
    }
    return shown;
}

void SaveWellnessRating(const QString& userId, const QDate& day, int index, const std::array<int, 9>& values)
{
    if (index < 0 || index > 8) return;
    Transaction t(UserDb());
    // min() returns a row holding NULL when nothing matches, so a day without ratings shows up as
    // a null id.
    const QVariant id = Scalar(UserDb(), QStringLiteral("SELECT min(daily_wellness_id) FROM daily_wellness WHERE user_id = ? AND \"Date\" = ?"),
                               {userId, FormatStoredDate(day)});
    if (id.isNull() || !id.isValid()) {
        QVariantList row{userId, FormatStoredDate(day)};
        for (int v : values) row.append(v);
        Exec(UserDb(),
             QStringLiteral("INSERT INTO daily_wellness (user_id, \"Date\", rating1, rating2, rating3, rating4, rating5, "
                            "rating6, rating7, rating8, rating9) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             row);
    } else {
        Exec(UserDb(), QStringLiteral("UPDATE daily_wellness SET %1 = ? WHERE daily_wellness_id = ?").arg(QLatin1String(RatingColumns[index])),
             {values[size_t(index)], id});
    }
    t.commit();
}

} // namespace qv
