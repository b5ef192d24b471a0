/*
 * Turns a database value into a double: the listed number types convert directly, null gives 0,
 * other types go through their text.
 */
#include "records/StoredNumber.h"

#include "core/Numbers.h"

namespace qv {

double StoredNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return 0;
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
        type == QMetaType::UInt || type == QMetaType::ULongLong)
        return value.toDouble();
    return LenientNumberOrZero(value.toString());
}

} // namespace qv
