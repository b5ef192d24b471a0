#include "platform/ButtonStyle.h"

#include "platform/OneLineBox.h"
#include "platform/TextFit.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

namespace qv {

void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_PushButtonLabel) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && button->icon.isNull() && !button->text.isEmpty() &&
            button->fontMetrics.horizontalAdvance(button->text) > button->rect.width()) {
            drawItemText(painter, button->rect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         button->palette, button->state & State_Enabled, button->text, QPalette::ButtonText);
            return;
        }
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
