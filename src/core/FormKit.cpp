#include "core/FormKit.h"

#include "platform/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

QLabel* MakeLabel(const QString& caption, QWidget* parent, int left, int top, int width, int height, bool bold)
{
    auto* l = new QLabel(caption, parent);
    PlaceTwips(l, left, top, width, height);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    SetControlKind(l, ControlKind::Label);
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, ControlKind kind)
{
    auto* e = new QLineEdit(parent);
    PlaceTwips(e, left, top, width, 315);
    if (kind != ControlKind::Other) SetControlKind(e, kind);
    return e;
}

QComboBox* MakeList(QWidget* parent, int left, int top, int width)
{
    auto* c = new QComboBox(parent);
    PlaceTwips(c, left, top, width, 315);
    SetControlKind(c, ControlKind::ComboBox);
    return c;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    PlaceTwips(b, left, top, width, height);
    SetControlKind(b, ControlKind::CommandButton);
    return b;
}

} // namespace qv
