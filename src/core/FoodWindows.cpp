/*
 * Keeps two registered callbacks, one taking a food's name and one a food_id, and passes each open
 * request on through CallRunTimeHook, whose result goes back to the caller unchanged. Setting an
 * opener replaces the one held before.
 */
#include "core/FoodWindows.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
struct FoodEditorTag;
struct FoodDetailsTag;
auto& editorOpener() { return RunTimeHook<FoodEditorTag, void(const QString&)>(); }
auto& detailsOpener() { return RunTimeHook<FoodDetailsTag, void(qint64)>(); }
} // namespace

void SetFoodEditorOpener(std::function<void(const QString& name)> open) { editorOpener() = std::move(open); }

bool OpenFoodEditor(const QString& name) { return CallRunTimeHook(editorOpener(), name); }

void SetFoodDetailsOpener(std::function<void(qint64 foodId)> open) { detailsOpener() = std::move(open); }

bool OpenFoodDetails(qint64 foodId) { return CallRunTimeHook(detailsOpener(), foodId); }

} // namespace qv
