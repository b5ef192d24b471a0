// Every window of the program (EveryWindow) is opened inside the main window
// for a user with a typical day, at the desktop's font and again with a font
// 1.25 times larger. No label, button, check box, option button, tab caption
// or grid column header may show a text wider or taller than the room its
// control gives it.
#include "EveryWindow.h"

#include "platform/TextFit.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace qv;
using qv::test::EveryWindow;
using qv::test::QvTest;
using qv::test::SeedTypicalDay;
using qv::test::WalkEveryWindow;

namespace {

// Texts that may not fit, each with its reason: a window, a control (as the
// failure names it) and a text, where no control or no text stands for any.
struct Exception {
    const char* window;
    const char* control;
    const char* text;
    const char* reason;
};
const Exception Exceptions[] = {
    {"frmTimer", nullptr, "30",
     "the count-down's digits in 72 pt fill the window as designed; the line's height counts room for "
     "descenders and accents that digits never have"},
    {"frmMainNutrition", "QHeaderView in SSMeals", nullptr,
     "the nutrient columns hold the nutrient table's names in their designed width; a name with a word longer "
     "than the column ends in an ellipsis and shows whole on hover"},
    {"frmMainNutrition", "QHeaderView in SSNutrition", nullptr, "as SSMeals: the nutrient table's names"},
};

bool Excepted(const QString& window, const QString& control, const QString& text)
{
    for (const Exception& e : Exceptions) {
        if (window != QLatin1String(e.window)) continue;
        if (e.control && control != QLatin1String(e.control)) continue;
        if (e.text && text != QString::fromUtf8(e.text)) continue;
        return true;
    }
    return false;
}

// Shown to a person once its window shows: neither it nor a container up to
// the window is hidden, but for the pages of a tab or a stack, which are
// turned to in turn.
bool ShownIn(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (p->isWindow()) return false;
        if (p->width() <= 0 || p->height() <= 0) return false;
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    }
    return true;
}

QString ControlName(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(w->metaObject()->className());
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->objectName().isEmpty()) {
                name += QStringLiteral(" in ") + p->objectName();
                break;
            }
        }
    }
    return name;
}

QStringList CutTexts(QWidget* window, const QString& windowName)
{
    QStringList cuts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!ShownIn(w, window)) continue;
        for (const ShownCaption& c : ShownCaptions(w)) {
            if (Fits(c) || Excepted(windowName, ControlName(w), c.text)) continue;
            const QSize need = NeededSize(c);
            cuts << QStringLiteral("%1: %2 %3 \"%4\" needs %5x%6, has %7x%8")
                        .arg(windowName, c.what, ControlName(w), c.text)
                        .arg(need.width())
                        .arg(need.height())
                        .arg(c.room.width())
                        .arg(c.room.height());
        }
    }
    return cuts;
}

class WindowsFitTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    QStringList walk()
    {
        QStringList cuts;
        const bool loaded = WalkEveryWindow([&cuts](const QString& name, QWidget* window) {
            if (window) cuts << CutTexts(window, name);
            else cuts << QStringLiteral("%1: the walk cannot make this window").arg(name);
        });
        if (!loaded) ADD_FAILURE() << "the main window did not load";
        return cuts;
    }
};

TEST_F(WindowsFitTest, EveryWindowFitsItsTextsAtTheDesktopFontAndOneAQuarterLarger)
{
    ASSERT_GT(EveryWindow().size(), 40u) << "the windows are found by their declarations";
    SeedTypicalDay();
    responder().allowUnplanned();
    const QFont desktop = QApplication::font();
    for (const double scale : {1.0, 1.25}) {
        QFont font = desktop;
        font.setPointSizeF(desktop.pointSizeF() * scale);
        QApplication::setFont(font);
        const QStringList cuts = walk();
        QApplication::setFont(desktop);
        EXPECT_TRUE(cuts.isEmpty()) << "at " << scale << " times the desktop font, " << cuts.size()
                                    << " texts are cut:\n"
                                    << cuts.join(u'\n').toStdString();
    }
}

} // namespace
