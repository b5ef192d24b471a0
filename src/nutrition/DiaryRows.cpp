#include "nutrition/DiaryRows.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/TimeText.h"
#include "core/globals.h"

#include <QTime>

namespace qv {

std::optional<int> AddCalendarRecord(QString& day, const QString& mealId, const QString& mealName)
{
    if (day.isEmpty()) day = CurrentDate;
    const QString meal = mealId.trimmed();
    const QSqlDatabase db = UserDb();
    const QVariant existing =
        Scalar(db, QStringLiteral("SELECT \"key\" FROM calendar WHERE user_id = ? AND \"Date\" = ? AND activity = ? "
                                  "AND (category = ? OR ((category IS NULL OR category = '') AND Name = ?)) LIMIT 1"),
               {CurrentUserId, day, Activity::Nutrition, meal, mealName});
    if (existing.isValid()) return std::nullopt;

    QTime start(9, 0);
    const QVariant stored = Scalar(db, QStringLiteral("SELECT starttime FROM user_meals WHERE meal_id = ? AND user_id = ? "
                                                      "ORDER BY meal_id LIMIT 1"),
                                   {meal, CurrentUserId});
    if (stored.isValid())
        if (const std::optional<QTime> t = ParseStoredTime(stored.toString())) start = *t;
    const QTime lastEnd(23, 59);
    const QTime end = start > lastEnd.addSecs(-1800) ? lastEnd : start.addSecs(1800);

    CalendarValues values;
    values.date = day;
    values.activity = Activity::Nutrition;
    values.name = mealName;
    values.category = meal;
    values.startTime = FormatStoredTime(start);
    values.endTime = FormatStoredTime(end);
    return AddCalendarRow(CurrentUserId.toLongLong(), values);
}

} // namespace qv
