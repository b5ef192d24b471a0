/*
 * Passes reads on to the TableSource that OpenTableSource returns for a path.
 */
#include "foods/NutrientRelease.h"

#include "core/TableSource.h"

namespace qv {

NutrientRelease::NutrientRelease(std::unique_ptr<TableSource> source) : source_(std::move(source)) {}

// Defined here because deleting the source needs the complete TableSource, which the header only
// declares.
NutrientRelease::~NutrientRelease() = default;

void NutrientRelease::read(const QString& table, const QStringList& columns,
                           const std::function<void(const QVariantList&)>& row)
{
    source_->read(table, columns, row);
}

std::unique_ptr<NutrientRelease> OpenNutrientRelease(const QString& path)
{
    return std::make_unique<NutrientRelease>(OpenTableSource(path));
}

} // namespace qv
