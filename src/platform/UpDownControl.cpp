#include "platform/UpDownControl.h"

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
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDownControl::stepBy(int steps)
{
    if (increment_ != 1) {
        const double next = std::clamp(valueOfBox() + steps * increment_, double(minimum_), double(maximum_));
        buddy_->setText(numberWriter ? numberWriter(next) : QString::number(next, 'g', 15));
        return;
    }
    const double current = std::round(valueOfBox());
    const int value = int(std::clamp(current + steps, double(minimum_), double(maximum_)));
    buddy_->setText(QString::number(value));
}

} // namespace qv
