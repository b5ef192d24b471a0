// The time boxes of the dialogs that add to a plan: each box with its AM/PM
// list, read into the stored form, and its whole text selected when it gets
// the focus or a click, so that typing replaces the time.
#pragma once

#include <QVariant>
#include <optional>

class QComboBox;
class QLineEdit;

namespace qv {

// The stored form of a time box and its AM/PM list: Null for a box emptied
// of every digit; none for a box that holds no time of day.
std::optional<QVariant> PlanBoxTime(const QLineEdit* box, const QComboBox* ampm);

// Selects the box's whole text each time it gets the focus or is clicked.
void SelectWholeTimeOnFocus(QLineEdit* box);

} // namespace qv
