#include "platform/ButtonStyle.h"

#include "platform/OneLineBox.h"
#include "platform/TextFit.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QTransform>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <cmath>

namespace qv {

namespace {

// A desktop scaled by a fraction (120 dpi is 1.25 times) draws a frame's
// lines a fraction of a pixel wide and off the pixel grid, and at some places
// an edge falls between pixels and is not drawn at all: a box then shows no
// top or side and reads as covered by what stands beside it.
bool FractionalScale(const QPainter* painter)
{
    if (!painter || !painter->isActive()) return false;
    // The scale from the widget's pixels to the screen's, the desktop's
    // scale among it.
    const QTransform toDevice = painter->deviceTransform();
    const auto fractional = [](qreal scale) { return std::abs(scale - std::round(scale)) > 0.01; };
    return toDevice.type() <= QTransform::TxScale && (fractional(toDevice.m11()) || fractional(toDevice.m22()));
}

// A frame's one-pixel outline drawn one screen pixel wide, inside its edge.
void DrawThinFrame(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    QPen pen(colour, 0);   // one device pixel whatever the scale
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

} // namespace

void ButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    // The plain frame of a scroll area (a text box, a list, a grid) or panel,
    // in the base style's outline shade.
    if (element == PE_Frame && option && FractionalScale(painter) && qobject_cast<const QFrame*>(widget) &&
        !widget->inherits("QComboBoxPrivateContainer")) {
        DrawThinFrame(painter, option->rect, option->palette.window().color().darker(140).lighter(108));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_ShapedFrame && FractionalScale(painter)) {
        // A box of one plain line (a picture's frame).
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->frameShape == QFrame::Box && frame->lineWidth == 1 &&
            !(frame->state & (State_Sunken | State_Raised))) {
            DrawThinFrame(painter, frame->rect, frame->palette.windowText().color());
            return;
        }
    }
    if (element == CE_PushButtonLabel) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && button->icon.isNull() && !button->text.isEmpty() &&
            button->fontMetrics.horizontalAdvance(button->text) > button->rect.width()) {
            drawItemText(painter, button->rect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         button->palette, button->state & State_Enabled, button->text, QPalette::ButtonText);
            return;
        }
    }
    if ((element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) && option) {
        // The caption of a check box or option button stands on the window's
        // ground: it is written in the window's text colour, which the
        // program sets with any ground of its own, whatever role the
        // platform's style would take.
        QStyleOption onGround(*option);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
                onGround.palette.setColor(group, role, option->palette.color(group, QPalette::WindowText));
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton caption(*button);
            caption.palette = onGround.palette;
            QProxyStyle::drawControl(element, &caption, painter, widget);
        } else {
            QProxyStyle::drawControl(element, &onGround, painter, widget);
        }
        return;
    }
    if (element == CE_HeaderEmptyArea && option) {
        // A header's room past its last section takes the header's shade:
        // in the window's own colour it reads as a column that was chosen.
        QStyleOption blank(*option);
        blank.palette.setBrush(QPalette::Window, option->palette.button());
        QProxyStyle::drawControl(element, &blank, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ButtonStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                               const QString& text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, FittedText(painter->font(), rect, flags, text),
                              textRole);
}

void InstallButtonStyle()
{
    InstallTextFitting();
    InstallOneLineBoxes();   // the program's boxes hold one line, from the first on
    if (dynamic_cast<ButtonStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ButtonStyle);
}

} // namespace qv
