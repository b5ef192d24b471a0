/*
 * Reads a time box with its AM/PM list for storing, telling an emptied box apart from an
 * unreadable one, and hangs an event filter on a box so that its text is selected on entry.
 */
#include "plans/PlanTimeBoxes.h"

#include "core/TimeBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

namespace qv {

namespace {

class WholeTextSelector : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Selecting is put off until the event loop runs again, because the box handles the event
        // after this filter and would move the cursor and undo the selection. With the box as
        // context, the call is dropped if the box is gone.
        if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::optional<QVariant> PlanBoxTime(const QLineEdit* box, const QComboBox* ampm)
{
    // Looks for a digit instead of testing for empty text, as an input mask can leave separators
    // behind.
    if (!box->displayText().contains(QRegularExpression(QStringLiteral("\\d"))))
        return QVariant(QMetaType(QMetaType::QString));
    const std::optional<QString> stored = StoredTimeOfBox(box, ampm);
    return stored ? std::optional<QVariant>(*stored) : std::nullopt;
}

void SelectWholeTimeOnFocus(QLineEdit* box)
{
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new WholeTextSelector(box));
}

} // namespace qv
