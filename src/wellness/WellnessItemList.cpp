/*
 * Offers a sorted list whose picked entry can be chosen by key or dragged out. Clicks, keys and
 * drags all report through onPick, while presses, choosing keys and drags also leave the entry's
 * text in the shared DialogText. The press handler records where a possible drag began, and the
 * move handler starts it once the pointer has gone far enough.
 */
#include "wellness/WellnessItemList.h"

#include "core/globals.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

const QString WellnessItemList::MimeType = QStringLiteral("application/x-quorvane-wellness-item");

WellnessItemList::WellnessItemList(QWidget* parent) : QListWidget(parent)
{
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);   // the list starts its own drags
    // An entry chosen by the arrow keys (or anything else that changes the
    // selection) is picked as a click picks it; the current row Qt gives the
    // list with the focus selects nothing, so it picks nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (onPick) onPick();
    });
}

void WellnessItemList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier && pickedText()) {
        DialogText = *pickedText();
        // DialogText is set first, so both callbacks find the chosen text there; onPick runs
        // before onChoose.
        if (onPick) onPick();
        if (onChoose) onChoose();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

std::optional<QString> WellnessItemList::pickedText() const
{
    const QListWidgetItem* item = currentItem();
    // An entry can be current without being selected, and that does not count as picked.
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
    // The base class goes first because it moves the selection; pickedText then gives the entry
    // just pressed.
    QListWidget::mousePressEvent(event);
    pressedAt_ = event->position().toPoint();
    pressed_ = true;
    if (const auto text = pickedText()) DialogText = *text;
}

void WellnessItemList::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    pressed_ = false;
    if (onPick) onPick();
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
    // Cleared before exec, which returns only when the drag is over, so later moves cannot start a
    // second drag from the same press.
    pressed_ = false;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data.
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (onPick) onPick();
}

} // namespace qv
