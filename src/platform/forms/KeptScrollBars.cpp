#include "platform/forms/KeptScrollBars.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace qv {

namespace {

const char* const KeptName[2] = {"qvKeptHorizontalBar", "qvKeptVerticalBar"};

int Index(Qt::Orientation orientation) { return orientation == Qt::Horizontal ? 0 : 1; }

QScrollBar* OwnBar(const QAbstractScrollArea* grid, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? grid->horizontalScrollBar() : grid->verticalScrollBar();
}

QScrollBar* Kept(const QAbstractScrollArea* grid, Qt::Orientation orientation)
{
    return grid->findChild<QScrollBar*>(QLatin1String(KeptName[Index(orientation)]), Qt::FindDirectChildrenOnly);
}

// Where the grid's bar of `orientation` is to stand in the view, in the
// view's coordinates: at the view's edge over the part of the grid that
// shows, where the grid's own bar lies past that edge; empty where the own
// bar is in view, or too little of the grid shows for a bar.
QRect KeptPlace(const QAbstractScrollArea* grid, Qt::Orientation orientation, const QWidget* view)
{
    const QScrollBar* own = OwnBar(grid, orientation);
    if (!grid->isVisible() || !own->isVisible() || own->maximum() <= own->minimum()) return {};
    const QRect viewRect = view->rect();
    const QRect bar(own->mapTo(view, QPoint(0, 0)), own->size());
    const QRect shown = QRect(grid->mapTo(view, QPoint(0, 0)), grid->size()) & viewRect;
    if (orientation == Qt::Horizontal) {
        const int thick = own->height();
        if (bar.bottom() <= viewRect.bottom() || shown.height() < 3 * thick) return {};
        const QRect place(QPoint(std::max(bar.left(), viewRect.left()), viewRect.bottom() - thick + 1),
                          QPoint(std::min(bar.right(), viewRect.right()), viewRect.bottom()));
        return place.width() >= 2 * thick ? place : QRect();
    }
    const int thick = own->width();
    if (bar.right() <= viewRect.right() || shown.width() < 3 * thick) return {};
    const QRect place(QPoint(viewRect.right() - thick + 1, std::max(bar.top(), viewRect.top())),
                      QPoint(viewRect.right(), std::min(bar.bottom(), viewRect.bottom())));
    return place.height() >= 2 * thick ? place : QRect();
}

// A bar that moves the grid as its own bar does, and follows that bar.
QScrollBar* MakeKept(QAbstractScrollArea* grid, Qt::Orientation orientation)
{
    QScrollBar* own = OwnBar(grid, orientation);
    auto* kept = new QScrollBar(orientation, grid);
    kept->setObjectName(QLatin1String(KeptName[Index(orientation)]));
    kept->setFocusPolicy(Qt::NoFocus);   // as the grid's own bar: the keys scroll the grid
    QObject::connect(own, &QScrollBar::rangeChanged, kept, &QScrollBar::setRange);
    QObject::connect(own, &QScrollBar::valueChanged, kept, &QScrollBar::setValue);
    QObject::connect(kept, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    return kept;
}

void KeepBars(QAbstractScrollArea* grid, QWidget* view)
{
    QRect places[2] = {KeptPlace(grid, Qt::Horizontal, view), KeptPlace(grid, Qt::Vertical, view)};
    // Both kept: the bar across ends where the bar down begins.
    if (!places[0].isEmpty() && !places[1].isEmpty() && places[0].intersects(places[1]))
        places[0].setRight(places[1].left() - 1);
    const QPoint origin = grid->mapTo(view, QPoint(0, 0));
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const QRect place = places[Index(orientation)];
        QScrollBar* kept = Kept(grid, orientation);
        if (place.isEmpty()) {
            if (kept) kept->hide();
            continue;
        }
        if (!kept) kept = MakeKept(grid, orientation);
        const QScrollBar* own = OwnBar(grid, orientation);
        kept->setRange(own->minimum(), own->maximum());
        kept->setPageStep(own->pageStep());
        kept->setSingleStep(own->singleStep());
        kept->setValue(own->value());
        kept->setGeometry(place.translated(-origin));
        kept->show();
        kept->raise();
    }
}

// Looks again at the grids of every scroll area where something moved,
// changed size, showed or hid, or that scrolled, once the events of the
// moment are over.
class Keeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            break;
        default:
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->isWindow()) return false;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            schedule(area);   // the view itself changed size
        else if (QAbstractScrollArea* outer = ScrollAreaHolding(w))
            schedule(outer);
        return false;
    }

private:
    // Kept as objects: an area named while it is being taken down is no
    // longer a scroll area, and is looked at no more.
    void schedule(QObject* area)
    {
        if (std::ranges::any_of(pending_, [area](const QPointer<QObject>& p) { return p.data() == area; })) return;
        pending_ << area;
        if (pending_.size() == 1) QTimer::singleShot(0, this, [this] { run(); });
    }

    void run()
    {
        const QList<QPointer<QObject>> areas = std::exchange(pending_, {});
        for (const QPointer<QObject>& area : areas)
            if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(area.data())) keep(scrolling);
    }

    void keep(QAbstractScrollArea* area)
    {
        QWidget* view = area->viewport();
        bool any = false;
        for (QAbstractItemView* grid : view->findChildren<QAbstractItemView*>()) {
            if (ScrollAreaHolding(grid) != area) continue;   // in a scroll area of its own inside
            any = true;
            KeepBars(grid, view);
        }
        if (!any || watched_.contains(area)) return;
        // The view scrolls: the grids in it move without events of their own.
        watched_.insert(area);
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, [this, area] { schedule(area); });
            connect(bar, &QScrollBar::rangeChanged, this, [this, area] { schedule(area); });
        }
        connect(area, &QObject::destroyed, this, [this, area] { watched_.remove(area); });
    }

    QList<QPointer<QObject>> pending_;
    QSet<const QObject*> watched_;
};

} // namespace

QAbstractScrollArea* ScrollAreaHolding(const QWidget* w)
{
    const QWidget* child = w;
    for (QWidget* p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport() == child) return area;
        if (p->isWindow()) break;
    }
    return nullptr;
}

void InstallKeptScrollBars()
{
    static QPointer<Keeper> keeper;
    if (keeper || !qApp) return;
    keeper = new Keeper(qApp);
    qApp->installEventFilter(keeper);
}

QScrollBar* KeptScrollBar(const QAbstractScrollArea* grid, Qt::Orientation orientation)
{
    QScrollBar* kept = Kept(grid, orientation);
    return kept && !kept->isHidden() ? kept : nullptr;
}

} // namespace qv
