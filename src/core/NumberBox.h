// Reading the numbers a person typed into a window's boxes and grid cells.
// Each is read whole by TypedNumber ("1,5" and "1.5" are one and a half) and
// must lie in what its box can mean; any other text is refused with a message
// that names the box, its box gets the focus (its tab page brought to the
// front) and the caller stores nothing.
#pragma once

#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace qv {

// The greatest number a box takes unless it says otherwise: beyond it no
// amount, weight, distance or nutrient a person means lies, and the totals and
// charts built from it stay within what they can show.
inline constexpr double MostTypedNumber = 1'000'000;

struct NumberField {
    QString text;                       // what the box holds
    QString name;                       // the box as the message names it
    double min = 0;
    double max = MostTypedNumber;
    QWidget* box = nullptr;             // given the focus when refused
    std::optional<double> empty = 0.0;  // what an empty box means; none: refused
    bool whole = false;                 // whole numbers only
};

// The number of the field, or nothing after its refusal: "Please enter a
// number for <name>." for a text that is not wholly a number ("a whole
// number" where the box takes whole numbers), "<name> cannot be below <min>."
// and "<name> cannot be above <max>." for one outside the range. The name is
// the box as the window captions it ("Weight (g)").
std::optional<double> ReadNumberField(const NumberField& field);

// The box's text by TypedNumberOrZero.
double TypedNumberOrZero(const QLineEdit* box);

// Reads the fields in order; false at the first one refused.
bool CheckNumberFields(const QList<NumberField>& fields);

} // namespace qv
