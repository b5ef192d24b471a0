/*
 * Turns typed text into numbers checked against each field's limits. The first field that fails
 * shows a message, gets the focus and ends the check, so one call reports at most one fault.
 */
#include "core/NumberBox.h"

#include "core/Numbers.h"
#include "platform/Interaction.h"
#include "platform/NumberValidator.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Brings the pages that hold `box` to the front, then gives it the focus.
void FocusBox(QWidget* box)
{
    if (!box) return;
    // Climbs from the box to its window and raises each stacked page on the way, so nested tabs
    // open too. A QTabWidget keeps its pages in an inner stack; switching through the tab widget
    // keeps its tab bar in step.
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        auto* stack = qobject_cast<QStackedWidget*>(parent);
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
        else stack->setCurrentWidget(w);
    }
    box->setFocus();
}

} // namespace

std::optional<double> ReadNumberField(const NumberField& field)
{
    const QString trimmed = field.text.trimmed();
    // The value for a blank box is returned as given, without the range checks below.
    if (trimmed.isEmpty() && field.empty) return field.empty;
    const std::optional<double> value = TypedNumber(trimmed);
    // A box that holds a few whole digits takes no number beyond them.
    double most = field.max;
    // The smaller limit wins and is the one the message names: a maximum of 500 with a digit limit
    // of 99 gives 99.
    if (const std::optional<double> digits = NumberValidator::Most(field.box)) most = std::min(most, *digits);
    QString message;
    // A whole field refuses 2.5, whose floor is 2, but takes 3.0.
    if (!value || (field.whole && *value != std::floor(*value)))
        message = QStringLiteral("Please enter a %1 for %2.")
                      .arg(field.whole ? QStringLiteral("whole number") : QStringLiteral("number"), field.name);
    else if (*value < field.min)
        message = QStringLiteral("%1 cannot be below %2.").arg(field.name, PlainNumber(field.min));
    else if (*value > most)
        message = QStringLiteral("%1 cannot be above %2.").arg(field.name, PlainNumber(most));
    else
        return *value == 0 ? 0.0 : *value;   // "-0" is 0
    MsgBox(message, vbInformation, QStringLiteral("Message"));
    FocusBox(field.box);
    return std::nullopt;
}

double TypedNumberOrZero(const QLineEdit* box) { return TypedNumberOrZero(box->text()); }

bool CheckNumberFields(const QList<NumberField>& fields)
{
    for (const NumberField& f : fields)
        if (!ReadNumberField(f)) return false;
    return true;
}

} // namespace qv
