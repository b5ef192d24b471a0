/*
 * Derives drawing palettes as changed copies of the one shown, leaving the inputs untouched; where
 * a widget's own colours must stay, SetOnItself tells them from inherited ones by the palette's
 * resolve mask.
 */
#include "platform/StyleRules.h"

#include <QTransform>
#include <cmath>

namespace qv::style {

bool SetOnItself(const QPalette& own, QPalette::ColorGroup group, QPalette::ColorRole role)
{
    // Setting one colour on a probe with an empty mask makes Qt mark just that group and role, so
    // the bit is found without relying on how the mask is laid out.
    QPalette probe;
    probe.setResolveMask(0);
    probe.setColor(group, role, QColor(Qt::black));
    return (probe.resolveMask() & own.resolveMask()) != 0;
}

QPalette DesktopGroundPalette(const QPalette& shown, const QPalette& own, const QPalette& desktop, bool header)
{
    QPalette out = shown;
    for (const QPalette::ColorGroup group : ColourGroups) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = QPalette::ColorRole(r);
            if (role == QPalette::NoRole || SetOnItself(own, group, role)) continue;
            if (shown.brush(group, role) != own.brush(group, role)) continue;   // the option's own
            out.setBrush(group, role, desktop.brush(group, role));
        }
        if (!header) continue;
        // Compared through `shown`, not `out`, because the loop above may already have replaced
        // Button in `out`.
        if (shown.brush(group, QPalette::Button) != own.brush(group, QPalette::Button))
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
                out.setBrush(group, role, shown.brush(group, QPalette::Button));
        if (shown.brush(group, QPalette::ButtonText) != own.brush(group, QPalette::ButtonText))
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
                out.setBrush(group, role, shown.brush(group, QPalette::ButtonText));
    }
    return out;
}

QPalette GroundInkPalette(const QPalette& shown)
{
    QPalette out = shown;
    for (const QPalette::ColorGroup group : ColourGroups)
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
            out.setColor(group, role, shown.color(group, QPalette::WindowText));
    return out;
}

QPalette FrontWindowPalette(const QPalette& shown, const QPalette& own)
{
    QPalette out = shown;
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase})
        if (!SetOnItself(own, QPalette::Inactive, role))
            out.setBrush(QPalette::Inactive, role, shown.brush(QPalette::Active, role));
    return out;
}

bool FractionalScale(const QTransform& toDevice)
{
    const auto fractional = [](qreal scale) { return std::abs(scale - std::round(scale)) > 0.01; };
    // With rotation or shear m11 and m22 are no longer the plain scale, so the answer is then
    // false. A scale of 1.25 is 0.25 away from 1 and counts as a fraction; 1.995 is 0.005 away
    // from 2 and passes as whole.
    return toDevice.type() <= QTransform::TxScale && (fractional(toDevice.m11()) || fractional(toDevice.m22()));
}

} // namespace qv::style
