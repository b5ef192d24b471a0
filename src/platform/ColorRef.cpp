#include "platform/ColorRef.h"

#include <QApplication>
#include <QPalette>
#include <QString>

namespace qv {

namespace {

// System colour indices and the palette colours that stand for them here.
std::optional<QColor> systemColor(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 0: return p.color(QPalette::Mid);                        // scroll bar
    case 1: return p.color(QPalette::Dark);                       // desktop
    case 2: return p.color(QPalette::Highlight);                  // active caption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return p.color(QPalette::Window);                     // menu
    case 5: return p.color(QPalette::Base);                       // window
    case 6: return p.color(QPalette::Shadow);                     // window frame
    case 7: return p.color(QPalette::WindowText);                 // menu text
    case 8: return p.color(QPalette::Text);                       // window text
    case 9: return p.color(QPalette::HighlightedText);            // caption text
    case 10:
    case 11: return p.color(QPalette::Window);                    // borders
    case 12: return p.color(QPalette::Dark);                      // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);                    // button face
    case 16: return p.color(QPalette::Dark);                      // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: return p.color(QPalette::Light);                     // button highlight
    case 21: return p.color(QPalette::Shadow);                    // 3-D dark shadow
    case 22: return p.color(QPalette::Midlight);                  // 3-D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 26: return p.color(QPalette::Link);                      // hot-tracked item
    case 27: return p.color(QPalette::Highlight);                 // caption gradients
    case 28: return p.color(QPalette::Inactive, QPalette::Highlight);
    case 29: return p.color(QPalette::Highlight);                 // menu highlight
    case 30: return p.color(QPalette::Window);                    // menu bar
    default: return std::nullopt;
    }
}

} // namespace

std::optional<QColor> TranslateColorRef(qint64 value)
{
    // Signed and unsigned 32-bit forms of a number are the same bits.
    if (value < -0x80000000LL || value > 0xFFFFFFFFLL) return std::nullopt;
    const quint32 v = quint32(value);
    const quint32 high = v & 0xFF000000u;
    if (high == 0) return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    if (high == 0x80000000u) {
        if (auto c = systemColor(int(v & 0x00FFFFFFu))) {
            QColor rgb = c->toRgb();
            rgb.setAlpha(255);
            return rgb;
        }
    }
    return std::nullopt;
}

QColor ColorFromText(const QString& text, const QColor& fallback)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) return fallback;
    return TranslateColorRef(n).value_or(fallback);
}

} // namespace qv
