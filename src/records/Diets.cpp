/*
 * Supplies diet names and percentages from a fixed table and from the weigh-ins in the user
 * database. FillDietList joins both: it adds the fixed names first, then the result of SavedDiets
 * without those already in the list. DietPercentages looks one stored diet up by its trimmed text,
 * the form SavedDiets returns.
 */
#include "records/Diets.h"

#include "core/Database.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QComboBox>
#include <QSqlQuery>

namespace qv {

const QList<Diet>& FixedDiets()
{
    // The order matters: CustomDiet addresses "Custom" by its place, 7. The shares of the other
    // rows each add up to 100.
    static const QList<Diet> diets = {{"Typical Diet", 30, 20, 50},
                                      {"Atkins (TM)", 30, 60, 10},
                                      {"Carbohydrate Addicts (TM)", 40, 20, 40},
                                      {"Macrobiotics (TM)", 30, 10, 60},
                                      {"Protein Power (TM)", 40, 20, 40},
                                      {"Weight Watchers (TM)", 30, 20, 50},
                                      {"The Zone (TM)", 30, 30, 40},
                                      {"Custom", 0, 0, 0}};
    return diets;
}

QStringList FixedDietNames()
{
    QStringList names;
    for (const Diet& d : FixedDiets()) names << QString::fromLatin1(d.name);
    return names;
}

QStringList SavedDiets()
{
    QStringList diets;
    QSqlQuery q = Exec(UserDb(), QStringLiteral("SELECT diet FROM WeighIn WHERE diet IS NOT NULL ORDER BY WeighIn_id"));
    while (q.next()) {
        const QString diet = q.value(0).toString().trimmed();
        if (!diet.isEmpty() && !diets.contains(diet)) diets << diet;
    }
    return diets;
}

std::optional<std::array<QVariant, 3>> DietPercentages(const QString& diet)
{
    QSqlQuery q = Exec(UserDb(),
                       QStringLiteral("SELECT targetprot, targetfat, targetcarbs FROM WeighIn "
                                      "WHERE TRIM(diet) = ? ORDER BY WeighIn_id LIMIT 1"),
                       {diet.trimmed()});
    // A weigh-in with empty targets still counts as found and gives null values; only a missing
    // row gives nothing.
    if (!q.next()) return std::nullopt;
    return std::array<QVariant, 3>{q.value(0), q.value(1), q.value(2)};
}

void FillDietList(QComboBox* list)
{
    list->clear();
    for (const QString& name : FixedDietNames()) list->addItem(name, 0);
    try {
        // SavedDiets finishes reading before the first item is added, so a Failure while reading
        // leaves just the fixed diets.
        for (const QString& diet : SavedDiets())
            if (list->findText(diet, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) list->addItem(diet, 1);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The saved diets could not be read"), QStringLiteral("Message"));
    }
}

} // namespace qv
