// The program's widget style: the platform's own, except that a push
// button's caption that is wider than the button breaks into lines at its
// blanks, as the captions of the design's command buttons do, instead of
// being cut at both ends.
#pragma once

#include <QProxyStyle>

namespace qv {

class ButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Sets the style on the application (once it exists).
void InstallButtonStyle();

} // namespace qv
