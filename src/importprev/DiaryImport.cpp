/*
 * Copies the old user's food diary into daily_nutrition of the current user database.
 * ImportNutrition first settles which old columns exist and which current columns they feed, then
 * streams the old table row by row inside one transaction. A row passes through MealMap for its
 * meal, a counting test against the lines already held and a lookup in the food library before it
 * is inserted. The read list, the insert columns and the values of a row are matched by position
 * only, so they must change together. A Failure among the rows skips the commit and is reported
 * through RolledBack.
 */
#include "importprev/DiaryImport.h"

#include "core/CalendarWriter.h"
#include "core/Database.h"
#include "core/TimeText.h"
#include "core/Numbers.h"
#include "core/TimeText.h"
#include "importprev/FoodImport.h"
#include "importprev/WorkoutLogImport.h"
#include "platform/Clock.h"
#include "platform/Failure.h"

#include <algorithm>
#include <optional>

namespace qv {

MealMap::MealMap(qint64 user) : user_(user), meals_(UserMeals(UserDb(), user)) {}

// Searches in list order, so the first match wins. Without a match it writes a new meal at once,
// which is why the import calls it inside its transaction.
qint64 MealMap::FindMeal(const QString& oldName)
{
    for (const CurrentMeal& m : meals_) {
        const QString& e = m.name;
        if (oldName == e || (!e.isEmpty() && oldName == e.left(5) + e.right(1))) return m.id;
    }
    // The old name brings no start time here, so a new meal takes the time of the import as its
    // start.
    const QString start = FormatStoredTime(Clock::time());
    const qint64 id = AddUserMeal(UserDb(), user_, oldName, start);
    // Remembering the new meal lets the next line with the same old name find it instead of adding
    // a second one.
    meals_.append({oldName, id, start});
    ++added_;
    return id;
}

QString MealMap::name(qint64 mealId) const
{
    for (const CurrentMeal& m : meals_)
        if (m.id == mealId) return m.name;
    return QString();
}

QString MealMap::startTime(qint64 mealId) const
{
    for (const CurrentMeal& m : meals_)
        if (m.id == mealId) return m.startTime;
    return QString();
}

// Derived once from NutrientRenames: pairs whose current column is in the zeroed list drop out,
// and the vitamins get the diary's spelling.
const QList<QPair<QString, QString>>& DiaryNutrientRenames()
{
    static const QList<QPair<QString, QString>> renames = [] {
        QList<QPair<QString, QString>> r;
        const QStringList& zeroed = DiaryZeroedColumns();
        // Taken by value because the old name is changed below; the shared list must stay as it is
        // for the food import.
        for (auto pair : NutrientRenames()) {
            // The test is on the current name, not the old one: "Phenylaline" drops out because it
            // maps to "Phenylalanine", which is zeroed.
            if (zeroed.contains(pair.second, Qt::CaseInsensitive)) continue;
            // The old diary spells its vitamins "VitaminA" where the old
            // library says "Vit_A".
            if (pair.first.startsWith(QLatin1String("Vit_"))) pair.first = QStringLiteral("Vitamin") + pair.first.mid(4);
            r.append(pair);
        }
        return r;
    }();
    return renames;
}

const QStringList& DiaryZeroedColumns()
{
    static const QStringList c{"Sucrose", "Glucose", "Fructose", "Lactose", "Maltose", "Galactose", "Tryptophan",
                               "Threonine", "Lysine", "Methionine", "Cystine", "Phenylalanine", "Tyrosine", "Histidine",
                               "Alanine", "Aspartic acid", "Glutamic acid", "Glycine", "Proline", "Serine"};
    return c;
}

namespace {

// The meal's calendar time: its stored start, read and written again in the
// stored form; 09:00 AM when it has none that can be read.
QTime mealStart(const QString& stored)
{
    if (const auto t = ParseStoredTime(stored)) return *t;
    return QTime(9, 0);
}

} // namespace

StepResult ImportNutrition(ImportSession& session)
{
    StepResult result;
    const QString file = session.userDbFileName();
    const qint64 user = session.currentUser(), oldUser = session.oldUser();

    const OldTable& oldMeals = session.userTable(QStringLiteral("user_Meals"), {"user_id", "meal_id", "meal"});
    if (!oldMeals.present || !oldMeals.missing.isEmpty()) {
        result.failure = oldMeals.present
                             ? QStringLiteral("%1: the table user_Meals has no column %2; no diary line was imported.")
                                   .arg(file, oldMeals.missing.join(QStringLiteral(", ")))
                             : QStringLiteral("%1 has no table user_Meals; no diary line was imported.").arg(file);
        return result;
    }
    // When an old meal id occurs twice, the first row read gives the name. Diary lines whose meal
    // is not in this map are passed over later.
    QHash<qint64, QVariant> mealOf;   // the old user's meals: old id -> name
    for (const QVariantList& row : oldMeals.rows) {
        // An id that cannot be read compares unequal to the old user, so such a row is left out as
        // well.
        if (OldId(oldMeals.value(row, QStringLiteral("user_id"))) != oldUser) continue;
        if (const auto id = OldId(oldMeals.value(row, QStringLiteral("meal_id"))))
            if (!mealOf.contains(*id)) mealOf.insert(*id, oldMeals.value(row, QStringLiteral("meal")));
    }

    TableSource* source = session.userDb();
    const QString diaryTable = QStringLiteral("daily_nutrition");
    if (!source->hasTable(diaryTable)) {
        result.failure = QStringLiteral("%1 has no table daily_nutrition; no diary line was imported.").arg(file);
        return result;
    }
    const QStringList have = source->columns(diaryTable);
    const auto has = [&](const QString& c) {
        return std::any_of(have.begin(), have.end(), [&](const QString& h) { return h.compare(c, Qt::CaseInsensitive) == 0; });
    };
    // Without these four columns a line has no owner, meal, day or name, so the step ends before
    // anything is written. The other columns may be absent and only lead to a warning.
    QStringList missingNeeded;
    for (const char* c : {"user_id", "meal_id", "date", "Name"})
        if (!has(QLatin1String(c))) missingNeeded << QLatin1String(c);
    if (!missingNeeded.isEmpty()) {
        result.failure = QStringLiteral("%1: the table daily_nutrition has no column %2; no diary line was imported.")
                             .arg(file, missingNeeded.join(QStringLiteral(", ")));
        return result;
    }

    // The columns read, and where the nutrients go.
    QStringList read{"user_id", "meal_id", "date", "Name"};
    QStringList missing;
    for (const char* c : {"amount", "Measure", "points"}) {
        if (has(QLatin1String(c))) read << QLatin1String(c);
        else missing << QLatin1String(c);
    }
    QStringList wanted;
    for (const auto& r : DiaryNutrientRenames()) wanted << r.second;
    // The answer keeps the order and length of the request, with an empty text for a column the
    // current table lacks, so targets[i] belongs to rename i.
    QStringList targets = ExistingColumns(UserDb(), diaryTable, wanted);
    QStringList nutrientTargets;
    // Taken after the optional columns and before the nutrients: from here on, read[firstNutrient
    // + i] feeds nutrientTargets[i]. A column appended to the read list in between would shift
    // every nutrient.
    const qsizetype firstNutrient = read.size();
    for (qsizetype i = 0; i < DiaryNutrientRenames().size(); ++i) {
        const QString& old = DiaryNutrientRenames()[i].first;
        if (targets[i].isEmpty()) continue;   // the current diary keeps no such value
        // Skipping both lists together keeps them parallel. The current column is then not named
        // in the insert at all, unlike a null value in an existing old column, which becomes 0.
        if (!has(old)) {
            missing << old;
            continue;
        }
        read << old;
        nutrientTargets << targets[i];
    }
    QStringList zeroTargets;
    for (const QString& c : ExistingColumns(UserDb(), diaryTable, DiaryZeroedColumns()))
        if (!c.isEmpty()) zeroTargets << c;
    if (!missing.isEmpty())
        result.warnings << QStringLiteral("%1: the table daily_nutrition has no column %2; those values of the imported "
                                          "lines are left empty.")
                               .arg(file, missing.join(QStringLiteral(", ")));
    // Gives -1 for an optional column the old table lacks; the row code tests for that before it
    // indexes the row.
    const auto column = [&](const char* c) { return read.indexOf(QLatin1String(c)); };
    const qsizetype cUser = column("user_id"), cMeal = column("meal_id"), cDate = column("date"), cName = column("Name"),
                    cAmount = column("amount"), cMeasure = column("Measure"), cPoints = column("points");

    // The order here is the order of the values list built for each row below: these ten, then the
    // nutrients, then the zeroed columns.
    QStringList insertColumns{"user_id", "Date", "meal_id", "meal_name", "food_id", "Name", "amount", "Measure",
                              "points", "grams"};
    insertColumns << nutrientTargets << zeroTargets;

    qsizetype rowNumber = 0;
    QString lineName;
    int found = 0;
    QStringList badDates;
    try {
        Transaction transaction(UserDb());
        RowInsert line(UserDb(), diaryTable, insertColumns);
        MealMap meals(user);
        QSet<QString> mealDays = MealDays(UserDb(), user);
        // Holds how often each identical line stands in the current diary, while seen counts how
        // often it has come up in the old one. Comparing counts rather than mere presence keeps
        // true repeats, such as the same snack eaten twice in one meal.
        QHash<QString, int> current = DiaryLineCounts(UserDb(), user);
        QHash<QString, int> seen;
        const QHash<QString, qint64> foods = LibraryFoodIds(ProgramDb());
        const qint64 total = source->rowCount(diaryTable);
        bool stopped = false;
        std::optional<Failure> failure;

        source->read(diaryTable, read, [&](const QVariantList& row) {
            if (stopped) return;
            // Counts each row of the table, other users' included, so the number in a message
            // points to the row's place in reading order.
            ++rowNumber;
            if (rowNumber % 64 == 0) session.progress(rowNumber, total);
            session.yield();
            // The old user's lines of the old user's meals; the old file
            // keeps the user as text, compared by its number.
            if (LenientNumberOrZero(row[cUser].toString()) != double(oldUser)) return;
            const auto oldMeal = OldId(row[cMeal]);
            if (!oldMeal || !mealOf.contains(*oldMeal)) return;
            // Counted before the date and duplicate tests, so the total reported at the end
            // includes lines that were left out or skipped.
            ++found;
            lineName = row[cName].toString();
            const QDate day = OldDay(row[cDate]);
            if (!day.isValid()) {
                badDates << QString::number(rowNumber);
                return;
            }
            try {
                const QString dayText = FormatStoredDate(day);
                const QString oldMealName = mealOf.value(*oldMeal).toString();
                // The meal must be settled before the duplicate test, because the key holds the
                // current meal id and not the old one.
                const qint64 mealId = meals.FindMeal(oldMealName);
                const QString name = TrimBlanks(lineName);
                const QVariant amount = cAmount < 0 ? QVariant() : StoredOldValue(row[cAmount]);
                const QString measure = cMeasure < 0 ? QString() : TrimBlanks(row[cMeasure].toString());
                const QString countKey = DiaryLineKey(dayText, mealId, name, amount, measure);
                // Skips as many copies as the diary already holds. With one copy held and two in
                // the old file, the first gives 1 >= 1 and is skipped, the second gives 1 >= 2 and
                // is added. A second run over the same file then finds both.
                if (current.value(countKey) >= ++seen[countKey]) {
                    ++result.skipped;
                    return;
                }
                session.addLineFirst(QStringLiteral("Adding ") + lineName + QStringLiteral(" on ") + FormatMediumDate(day));

                const QString mealKey = MealDayKey(dayText, QString::number(mealId));
                // One calendar row serves all lines of a meal on a day; adding the key afterwards
                // stops the next line from making another.
                if (!mealDays.contains(mealKey)) {
                    const QTime start = mealStart(meals.startTime(mealId));
                    // Half an hour, cut off at 23:59 because QTime wraps at midnight. A start of
                    // 09:00 ends at 09:30; one of 23:45 has only 14 minutes left and ends at 23:59
                    // instead of 00:15.
                    const QTime end = start.secsTo(QTime(23, 59)) < 30 * 60 ? QTime(23, 59) : start.addSecs(30 * 60);
                    CalendarValues values;
                    values.date = dayText;
                    values.activity = Activity::Nutrition;
                    values.name = TrimBlanks(oldMealName);
                    // The category carries the meal id as text, the same form that goes into the
                    // key above.
                    values.category = QString::number(mealId);
                    values.startTime = FormatStoredTime(start);
                    values.endTime = FormatStoredTime(end);
                    AddCalendarRow(user, values);
                    mealDays.insert(mealKey);
                }

                QString foodName = name;
                qint64 foodId = foods.value(FoldedName(foodName), 0);
                // The food import stores "&" as "and", so "Mac & Cheese" is found only under "Mac
                // and Cheese". The line itself keeps the old spelling, and a food found under
                // neither name gets id 0.
                if (foodId == 0) foodId = foods.value(FoldedName(ImportFoodName(foodName)), 0);
                // The line takes the current meal's name, which can differ from the old one
                // FindMeal matched.
                QVariantList values{user,  dayText, mealId,  meals.name(mealId),
                                    foodId, name,   amount, measure,
                                    cPoints < 0 ? QVariant() : StoredOldValue(row[cPoints]), 0};
                for (qsizetype i = 0; i < nutrientTargets.size(); ++i) {
                    const QVariant v = row[firstNutrient + i];
                    values << (v.isNull() ? QVariant(0.0) : QVariant(LeadingNumber(v)));
                }
                for (qsizetype i = 0; i < zeroTargets.size(); ++i) values << 0.0;
                line.add(values);
                ++current[countKey];
                ++result.added;
            } catch (const Failure& f) {
                // The reader finishes its table; the step stops here.
                stopped = true;
                failure.emplace(f);
            }
        });
        // Thrown again here, outside the reader's callback, so that control leaves before the
        // commit and the handler below reports it.
        if (failure) throw *failure;
        transaction.commit();
    } catch (const Failure& f) {
        RolledBack(result, f, QStringLiteral("Error Importing Nutrition"), file, diaryTable, rowNumber, lineName);
        return result;
    }
    if (found > 0) session.addLine(QString::number(found) + QStringLiteral(" Nutrition items found."));
    // Only the first five row numbers are listed; eight unreadable dates give five numbers and
    // "and 3 more".
    if (!badDates.isEmpty())
        result.warnings << QStringLiteral("%1, table daily_nutrition: lines left out, their date cannot be read (row %2).")
                               .arg(file, badDates.mid(0, 5).join(QStringLiteral(", "))
                                              + (badDates.size() > 5 ? QStringLiteral(" and %1 more").arg(badDates.size() - 5)
                                                                     : QString()));
    return result;
}

} // namespace qv
