// The USDA import: fills the USDA part of the food library (program
// database) from a release of the USDA nutrient database, without a window.
//
// Every food of the release that has a first household measure, but those of
// the food group '0300', becomes one `foods` row holding its calories and
// nutrients for that measure, filed under a category of type 'USDA' named
// "USDA - " and its food group. The foods of category 0 (recipe lines with a
// recipe_id spared) and of the USDA categories, including 122 to 144, are
// removed first. The whole import is one change: a failure leaves the
// library as it was.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace qv {

class NutrientRelease;

// The release file's name as the import accepts it: "SR" at its start and
// "MDB" (an Access file) or ".SQLITE" (the same tables in SQLite) at its end,
// letter case ignored, folder left out.
bool IsReleaseFileName(const QString& path);
// The release number: the number that the name's third and fourth characters
// begin with (blanks skipped), 0 when none ("SR.MDB" 0, "sr7.mdb" 7).
int ReleaseNumber(const QString& path);

// The `foods` nutrient columns the release fills, each with the release's
// nutrient number (Nutr_No) of its value.
const QHash<QString, QString>& UsdaNutrientNumbers();

// The name of the `units` row that a release's measure word stands for
// ("cup" "cup(s)", "oz" "ounce(s)", "tbsp" "tablespoon(s)", "fl oz"
// "fluid ounce(s)", letter case ignored); any other measure as it is.
QString UnitNameOfMeasure(const QString& measure);

struct UsdaImportHooks {
    // One progress line per food ("Adding Food : " and its description), and
    // a line for a food whose measure is given as no amount.
    std::function<void(const QString& line)> progress;
    // Called every few tens of milliseconds while the import runs.
    std::function<void()> yield;
};

struct UsdaImportResult {
    int foods = 0;
    int categoriesAdded = 0;
};

// Reads the release whole, then writes the foods in one transaction of the
// program database. Throws Failure naming the file (`fileName`), and the food
// and field where one is to blame; nothing is changed then.
UsdaImportResult ImportUsdaRelease(NutrientRelease& release, const QString& fileName,
                                   const UsdaImportHooks& hooks = {});

// Opens the file (by content) and imports it.
UsdaImportResult ImportUsdaFile(const QString& path, const UsdaImportHooks& hooks = {});

} // namespace qv
