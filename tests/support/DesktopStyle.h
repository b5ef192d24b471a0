// A desktop's own widget style for the span of a scope, as a person whose
// desktop sets it has it (QT_STYLE_OVERRIDE): the program's style over it and
// the palette that style gives, so that grounds, frames and margins are the
// style's own, not Fusion's. The style and palette before are back when the
// scope ends. A style the system does not have fails the test that asks for
// it, with its name and the package that brings it.
#pragma once

#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace qv::test {

class DesktopStyle {
public:
    explicit DesktopStyle(const char* name, const char* package)
        : palette_(QApplication::palette())
    {
        const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
        before_ = (proxy ? proxy->baseStyle() : QApplication::style())->name();
        QStyle* base = QStyleFactory::create(QString::fromLatin1(name));
        if (!base) {
            ADD_FAILURE() << "the desktop style \"" << name << "\" is not installed (Debian's package " << package
                          << ", which scripts/install-deps.sh installs); installed styles: "
                          << QStyleFactory::keys().join(QStringLiteral(", ")).toStdString();
            return;
        }
        const QPalette own = base->standardPalette();
        QApplication::setStyle(new ProgramStyle(base));
        QApplication::setPalette(own);
        installed_ = true;
    }
    ~DesktopStyle()
    {
        if (!installed_) return;
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(before_)));
        QApplication::setPalette(palette_);
    }
    DesktopStyle(const DesktopStyle&) = delete;
    DesktopStyle& operator=(const DesktopStyle&) = delete;

    bool installed() const { return installed_; }

private:
    QString before_;
    QPalette palette_;
    bool installed_ = false;
};

} // namespace qv::test
