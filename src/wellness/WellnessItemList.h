// The wellness window's side list: a sorted list of item names from which
// the person adds items to the day's grid, by its Add button or by dragging
// an entry onto the grid. The drag carries the entry in a format of its own,
// offered for copying only, so the grid takes no other text.
#pragma once

#include <QListWidget>
#include <functional>
#include <optional>

class QMimeData;

namespace qv {

class WellnessItemList : public QListWidget {
public:
    // The data format of a dragged entry (its text in UTF-8).
    static const QString MimeType;

    explicit WellnessItemList(QWidget* parent = nullptr);

    // The picked entry's text; nothing when no entry is picked.
    std::optional<QString> pickedText() const;
    // The drag data of the picked entry; nullptr when none is picked.
    QMimeData* dragData() const;
    // Whether a move with these buttons held drags: the left button alone.
    static bool dragsWith(Qt::MouseButtons buttons) { return buttons == Qt::LeftButton; }

    // Runs after each pick, however it was made: a mouse click on the list
    // (on an entry or beside them) or an entry chosen by the keys.
    std::function<void()> onPick;
    // Runs when Space or Enter is pressed on the picked entry.
    std::function<void()> onChoose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

} // namespace qv
