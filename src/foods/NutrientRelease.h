// A release file of the USDA nutrient database: its Access (Jet) form or the
// same tables in an SQLite file, read through the core's TableSource (which
// decides the form by content, not by name). Table and column names are found
// ignoring letter case.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace qv {

class TableSource;

class NutrientRelease {
public:
    explicit NutrientRelease(std::unique_ptr<TableSource> source);
    ~NutrientRelease();
    // Calls `row` for every row of the table with the values of `columns` in
    // that order (null for an empty value). Throws Failure naming the table or
    // column that is missing.
    void read(const QString& table, const QStringList& columns,
              const std::function<void(const QVariantList&)>& row);

private:
    std::unique_ptr<TableSource> source_;
};

// Opens the release file. Throws Failure (FileNotFound, or a description in
// words of why it cannot be read) when it is neither form.
std::unique_ptr<NutrientRelease> OpenNutrientRelease(const QString& path);

} // namespace qv
