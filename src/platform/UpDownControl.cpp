/*
 * Steps the number in a line edit that stands beside two arrow buttons. Arrow clicks and the box's
 * Up and Down keys, caught by an event filter, both end in stepBy(), which reads the box, adds the
 * step, clamps the sum and writes it back. The number is kept nowhere but in the box's text, so
 * typed text counts at the next step. The reading and writing rules are shared by all controls of
 * the program.
 */
#include "platform/UpDownControl.h"

#include <QLocale>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constinit UpDownControl::NumberReader numberReader = nullptr;
constinit UpDownControl::NumberWriter numberWriter = nullptr;
} // namespace

void UpDownControl::SetNumberRules(NumberReader read, NumberWriter write)
{
    numberReader = read;
    numberWriter = write;
}

double UpDownControl::valueOfBox() const
{
    // Without a reader, text that is no plain number counts as 0, so "abc" steps up to 1 if the
    // range allows it.
    if (numberReader) return numberReader(buddy_->text());
    return buddy_->text().trimmed().toDouble();
}

UpDownControl::UpDownControl(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setObjectName(QStringLiteral("down"));
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(16, 11);
        b->setAutoRepeat(true);
        // The arrows are the box's: from the keyboard the Up and Down keys in
        // the box step it, and Tab goes from box to box.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    buddy_->installEventFilter(this);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The arrow keys of the numeric pad carry KeypadModifier, which must not count as a
        // modifier here. With Shift, Ctrl or Alt the key goes on to the box.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // A press of the key is a click of its arrow: whoever follows the
        // arrows' clicks sees the step.
        if (plain && key->key() == Qt::Key_Up) {
            up->click();
            return true;
        }
        if (plain && key->key() == Qt::Key_Down) {
            down->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::stepBy(int steps)
{
    double next = 0;
    if (increment_ != 1) {
        // The sum is clamped, not the number read: with a maximum of 10, a typed 50 stepped down
        // by 2.5 becomes 47.5 and then 10.
        next = std::clamp(valueOfBox() + steps * increment_, double(minimum_), double(maximum_));
    } else {
        // Steps of one land on whole numbers: "3.6" rounds to 4 and steps up to 5.
        const double current = std::round(valueOfBox());
        next = double(int(std::clamp(current + steps, double(minimum_), double(maximum_))));
    }
    // Fifteen digits hide binary residue, so 0.1 + 0.2 is written as 0.3.
    buddy_->setText(numberWriter ? numberWriter(next) : QLocale::c().toString(next, 'g', 15));
}

} // namespace qv
