#include "wellness/WellnessItemList.h"

#include "core/globals.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace qv {

const QString WellnessItemList::MimeType = QStringLiteral("application/x-quorvane-wellness-item");

WellnessItemList::WellnessItemList(QWidget* parent) : QListWidget(parent)
{
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);   // the list starts its own drags
}

std::optional<QString> WellnessItemList::pickedText() const
{
    const QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected()) return std::nullopt;
    return item->text();
}

QMimeData* WellnessItemList::dragData() const
{
    const auto text = pickedText();
    if (!text) return nullptr;
    auto* data = new QMimeData;
    data->setData(MimeType, text->toUtf8());
    return data;
}

void WellnessItemList::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    pressedAt_ = event->position().toPoint();
    pressed_ = true;
    if (const auto text = pickedText()) DialogText = *text;
}

void WellnessItemList::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    pressed_ = false;
    if (onClick) onClick();
}

void WellnessItemList::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !dragsWith(event->buttons())
        || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    QMimeData* data = dragData();
    if (!data) return;
    DialogText = *pickedText();
    pressed_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (onClick) onClick();
}

} // namespace qv
