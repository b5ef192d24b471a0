// The diets offered by the weigh-in window and the diet dialog: the fixed
// diets with their shares of the day's energy, and the diets named in stored
// weigh-ins.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class QComboBox;

namespace qv {

struct Diet {
    const char* name;
    int protein;   // percent of the day's energy
    int fat;
    int carbs;
};
// The seven fixed diets with their percentages, then "Custom" (index 7).
const QList<Diet>& FixedDiets();
inline constexpr int CustomDiet = 7;
QStringList FixedDietNames();

// The distinct non-empty `diet` texts of every user's weigh-ins, trimmed, in
// the order first found.
QStringList SavedDiets();
// `targetprot`, `targetfat` and `targetcarbs` of the first weigh-in (of any
// user) whose diet is that text, trimmed.
std::optional<std::array<QVariant, 3>> DietPercentages(const QString& diet);

// Fills a diet list: the fixed diets (data 0), then the saved ones not among
// them (data 1). Saved diets that cannot be read are reported, the fixed ones
// stay. Holding the list's signals is the caller's part.
void FillDietList(QComboBox* list);

} // namespace qv
