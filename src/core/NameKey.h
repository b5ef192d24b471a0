// The key of a name as SameName (core/Shared.h) compares names: trimmed of
// blanks, its letters composed (NFC) and case folded, so that letter case in
// any script and the way the letters are composed do not count. Two names are
// one name exactly when their keys are equal: the key of a set or a hash of
// names, or of a lookup among many rows.
#pragma once

#include <QString>

namespace qv {

QString NameKey(const QString& name);

} // namespace qv
