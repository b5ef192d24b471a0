// The desktop font made larger for the span of a scope, as a person who sets
// a larger font on the desktop has it; the font before is back when the scope
// ends, however the test leaves it.
#pragma once

#include <QApplication>
#include <QFont>

namespace qv::test {

class ScaledDesktopFont {
public:
    explicit ScaledDesktopFont(double scale) : desktop_(QApplication::font())
    {
        QFont font = desktop_;
        font.setPointSizeF(desktop_.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~ScaledDesktopFont() { QApplication::setFont(desktop_); }
    ScaledDesktopFont(const ScaledDesktopFont&) = delete;
    ScaledDesktopFont& operator=(const ScaledDesktopFont&) = delete;

private:
    QFont desktop_;
};

} // namespace qv::test
