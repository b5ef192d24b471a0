#include "platform/forms/ChildActivation.h"

#include "platform/ProgramApplication.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv {

ChildActivation::ChildActivation(QWidget* window, std::function<void()> activated)
    : QObject(window), window_(window), activated_(std::move(activated))
{
}

void ChildActivation::follow(QMdiSubWindow* sub, QMdiArea* area)
{
    if (!sub || sub == sub_) return;
    sub_ = sub;
    active_ = false;
    if (!area || area == area_) return;
    if (area_) disconnect(area_, nullptr, this, nullptr);
    area_ = area;
    // The area names its active child again when the program comes back
    // from another one; only a change of child activates.
    connect(area, &QMdiArea::subWindowActivated, this, &ChildActivation::named);
}

void ChildActivation::named(QMdiSubWindow* active)
{
    if (!active) return;   // no child active: the program lost the activation
    // The program ends: the area names the next child as the windows are
    // taken down, and none of them acts on it.
    if (ProgramApplication::handlersStopped()) return;
    const bool mine = active == qobject_cast<QMdiSubWindow*>(window_->parentWidget());
    if (mine == active_) return;
    active_ = mine;
    if (mine) activated_();
}

} // namespace qv
