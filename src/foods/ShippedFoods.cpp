// The food library's USDA foods, filled from the release the program ships.
#include "core/Database.h"
#include "core/Paths.h"
#include "core/SchemaFollowUp.h"
#include "foods/FoodLibrary.h"
#include "foods/UsdaImport.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"

#include <QProgressDialog>
#include <QStyle>

namespace qv {

QString ShippedFoodRelease() { return ShareFolder() + QStringLiteral("/usda/sr24.sqlite"); }

void RegisterShippedFoodLibrary()
{
    SetSchemaStepFollowUp(DbKind::Program, QStringLiteral("food_import"), [] { FillShippedFoodLibrary(); });
}

void FillShippedFoodLibrary()
{
    QProgressDialog progress(QStringLiteral("Adding the USDA foods to the food library..."), QString(), 0, 0);
    progress.setWindowTitle(QStringLiteral("Food Library"));
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(progress.fontMetrics().averageCharWidth() * 70);
    progress.show();
    // Food names run to some 200 characters: each line is cut to the width the
    // dialog opened with, so that the dialog keeps its size while it counts.
    const int lineWidth = progress.width() - 2 * progress.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    UsdaImportHooks hooks;
    hooks.progress = [&progress, lineWidth, shown = 0](const QString& line) mutable {
        if (++shown % 50 == 0) progress.setLabelText(progress.fontMetrics().elidedText(line, Qt::ElideRight, lineWidth));
    };
    hooks.yield = [] { YieldToEvents(); };
    try {
        ImportUsdaFile(ShippedFoodRelease(), hooks);
    } catch (const Failure& f) {
        progress.hide();
        ShowFailure(f, QStringLiteral("The USDA foods could not be added to the food library"));
    }
}

} // namespace qv
