// A release file of the USDA nutrient database: its Access (Jet) form read
// through libmdb, or the same tables in an SQLite file. Which reader serves a
// file is decided by its content, not its name; table and column names are
// found ignoring letter case.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace qv {

class NutrientRelease {
public:
    virtual ~NutrientRelease() = default;
    // Calls `row` for every row of the table with the values of `columns` in
    // that order (null for an empty value). Throws Failure naming the table or
    // column that is missing.
    virtual void read(const QString& table, const QStringList& columns,
                      const std::function<void(const QVariantList&)>& row) = 0;
};

// Opens the release file. Throws Failure (FileNotFound, or a description in
// words of why it cannot be read) when it is neither form.
std::unique_ptr<NutrientRelease> OpenNutrientRelease(const QString& path);

} // namespace qv
