#include "core/FoodWindows.h"

namespace qv {

namespace {

std::function<void(const QString&)>& editorOpener()
{
    static std::function<void(const QString&)> open;
    return open;
}

std::function<void(qint64)>& detailsOpener()
{
    static std::function<void(qint64)> open;
    return open;
}

} // namespace

void SetFoodEditorOpener(std::function<void(const QString& name)> open) { editorOpener() = std::move(open); }

bool OpenFoodEditor(const QString& name)
{
    if (!editorOpener()) return false;
    editorOpener()(name);
    return true;
}

void SetFoodDetailsOpener(std::function<void(qint64 foodId)> open) { detailsOpener() = std::move(open); }

bool OpenFoodDetails(qint64 foodId)
{
    if (!detailsOpener()) return false;
    detailsOpener()(foodId);
    return true;
}

} // namespace qv
