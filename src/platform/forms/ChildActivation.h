// Follows the main window's area naming its active child, for one child
// window: a change of child activates it, the program coming back from
// another program does not.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace qv {

class ChildActivation : public QObject {
public:
    // `activated` runs each time `window`'s sub-window becomes the area's
    // active child after another child was.
    ChildActivation(QWidget* window, std::function<void()> activated);

    // The window moved into a (new) sub-window of `area`: it counts as not
    // active until the area names it.
    void follow(QMdiSubWindow* sub, QMdiArea* area);

private:
    void named(QMdiSubWindow* active);

    QWidget* window_;
    std::function<void()> activated_;
    QPointer<QMdiSubWindow> sub_;
    QPointer<QMdiArea> area_;
    bool active_ = false;   // the area's last active child is this window's
};

} // namespace qv
