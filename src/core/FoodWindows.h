// How other areas open the food library's windows: the food editor on a
// food's name and the food details on a food's key. The food library
// registers the openers at start; a call with nothing registered is skipped.
#pragma once

#include <QString>
#include <functional>

namespace qv {

// Shows the food editor modal on the library food of that name (none for an
// empty name).
void SetFoodEditorOpener(std::function<void(const QString& name)> open);
bool OpenFoodEditor(const QString& name);

// Shows the food details dialog modal for the food with that food_id.
void SetFoodDetailsOpener(std::function<void(qint64 foodId)> open);
bool OpenFoodDetails(qint64 foodId);

} // namespace qv
