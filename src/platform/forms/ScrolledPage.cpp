#include "platform/forms/ScrolledPage.h"

#include "platform/forms/ScreenFit.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// The controls inside `window` in the order of its focus chain.
QList<QWidget*> FocusChain(QWidget* window)
{
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w)) chain << w;
    return chain;
}

QList<QWidget*> TabTakers(const QList<QWidget*>& chain)
{
    QList<QWidget*> takers;
    for (QWidget* w : chain)
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) takers << w;
    return takers;
}

// Hands a scrolled page's resizes to the window that lays the page out.
class PageResizeWatch : public QObject {
public:
    PageResizeWatch(QWidget* page, std::function<void(const QSize&)> layOut) : QObject(page), layOut_(std::move(layOut))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) layOut_(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

private:
    std::function<void(const QSize&)> layOut_;
};

} // namespace

QScrollArea* MoveIntoScrollArea(QWidget* window)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("qvScrolledPage"));
    page->resize(window->size());
    QPointer<QWidget> focused = window->focusWidget();   // moving a control loses the control the window gave the focus to
    // A control that moves joins the end of its new window's focus chain,
    // with the controls inside it in their own order: the window's controls
    // move in the order Tab visits them, and an order the design set across
    // containers is set again.
    const QList<QWidget*> chain = FocusChain(window);
    QList<QWidget*> moving;
    for (QWidget* w : chain) {
        while (w->parentWidget() != window) w = w->parentWidget();
        if (!w->isWindow() && !moving.contains(w)) moving << w;
    }
    for (QObject* child : window->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !moving.contains(w)) moving << w;
    for (QWidget* w : moving) {
        const bool hidden = ExplicitlyHidden(w);
        w->setParent(page);
        w->setHidden(hidden);
    }
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("qvScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);   // Tab goes to the controls; the area scrolls to the one focused
    area->setWidget(page);
    auto* fill = new QVBoxLayout(window);   // the area follows the window's size
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    const QList<QWidget*> designed = TabTakers(chain);
    if (TabTakers(FocusChain(page)) != designed)
        for (qsizetype i = 1; i < designed.size(); ++i) QWidget::setTabOrder(designed[i - 1], designed[i]);
    if (focused && focused != window && window->isAncestorOf(focused)) focused->setFocus();
    return area;
}

void FollowPageSize(QWidget* page, std::function<void(const QSize&)> layOut) { new PageResizeWatch(page, std::move(layOut)); }

} // namespace qv
