// Reading a number column that may hold text (an older import or another
// program wrote it).
#pragma once

#include <QVariant>

namespace qv {

// A number as it is, a text by its leading number, Null and a text without
// one 0.
double StoredNumber(const QVariant& value);

} // namespace qv
