// Reading and showing numbers in the food windows, and their messages.
#pragma once

#include "core/Numbers.h"

#include <QString>
#include <optional>

namespace qv {

class Failure;


// A number as the boxes show it for editing: the whole text (blanks around it
// allowed) with a point as decimal separator, whatever the locale; nothing
// for any other text.
std::optional<double> PointNumber(const QString& text);

// A figure of a food a person typed (a weight, a nutrient), read whole: the
// point or the comma as decimal separator, empty as 0. A text that is no
// number, or one below 0 or beyond what a food can hold, is refused with a
// message that names its box as the window shows it ("Weight (g) cannot be
// below 0.") and gives nothing; "-0" gives 0.
std::optional<double> FoodFigure(const QString& text, const QString& box);

// A number as the boxes and the grid show it: point as separator, up to 15
// significant digits.
QString NumberText(double value);

// Reports a failure of an action in words; the details go to the log.
void ReportFoodFailure(const QString& what, const Failure& failure);

// Asks a question with Yes and No ("Action", translated); true for Yes.
bool AskYesNo(const QString& question);

// The messages when a food or category was removed meanwhile by another
// window or an import.
void FoodGoneMessage();
void CategoryGoneMessage();

} // namespace qv
