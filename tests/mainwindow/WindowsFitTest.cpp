// Every window of the program (EveryWindow) is opened inside the main window
// for a user with a typical day, on a screen of 1366 x 768 at the desktop's font and on one of 1600 x 900 with a font 1.25
// times larger (each walk runs in a process of its own, whose offscreen screen
// has that size). The reminder's pop-up is shown the same way. The walk fails
// on:
// - a label, button, check box, option button, tab caption or grid column
//   header that shows a text wider or taller than the room its control gives
//   it;
// - a window that opens larger than the screen's available area, or off it;
// - a window that asks for no maximise button yet can change its size, or
//   that cannot change its size yet asks for a minimise or maximise button;
// - a control that reaches out of the container it sits in, or two visible
//   controls of one container that overlap.
#include "EveryWindow.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmReminderPopup.h"
#include "platform/TextFit.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"
#include "support/ScaledFont.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QMdiArea>
#include <QScreen>
#include <QStackedWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qv;
using qv::test::EveryWindow;
using qv::test::ScaledDesktopFont;
using qv::test::InTestChild;
using qv::test::QvTest;
using qv::test::RunTestOnScreen;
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

// Controls that lie over one another on purpose, each with its reason: a
// window, and the two controls as the failure names them.
struct Overlap {
    const char* window;
    const char* first;
    const char* second;
    const char* reason;
};
// A window, a first or a second control left out stands for any.
const Overlap Overlaps[] = {
    {nullptr, "Shape1", nullptr,
     "the frame a window draws around the picture chosen among several lies over and around that picture"},
};

bool OverlapExcepted(const QString& window, const QString& a, const QString& b)
{
    const auto is = [](const char* name, const QString& control) { return !name || control == QLatin1String(name); };
    for (const Overlap& o : Overlaps) {
        if (!is(o.window, window)) continue;
        if ((is(o.first, a) && is(o.second, b)) || (is(o.first, b) && is(o.second, a))) return true;
    }
    return false;
}

// A container whose controls are placed by the window: the window itself, a
// plain panel, frame or group box. The inner parts of Qt's own controls (a
// scroll area's viewport and bars, a combo box's button) are theirs to place.
bool PlacesControls(const QWidget* w, const QWidget* window)
{
    if (w == window) return true;
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
        return false;
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject;
}

// Designs let controls meet with a few twips to spare or to share: a sliver
// of up to two pixels where a box's edge meets a label's or a frame's, which
// covers nothing either shows, is no overlap and no reaching out.
constexpr int Sliver = 2;

// The controls of a window that reach out of their container or lie over a
// sibling.
QStringList CrowdedControls(QWidget* window, const QString& windowName)
{
    QStringList faults;
    QList<QWidget*> containers = window->findChildren<QWidget*>();
    containers.prepend(window);
    for (QWidget* c : containers) {
        if (!PlacesControls(c, window) || !ShownIn(c, window)) continue;
        QList<QWidget*> controls;
        for (QObject* o : c->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && ShownIn(w, window) && !w->isHidden()) controls << w;
        }
        // A tab page not turned to yet has the size of the one shown.
        const auto* stack = qobject_cast<const QStackedWidget*>(c->parentWidget());
        const QRect room = stack ? stack->rect() : c->rect();
        for (int i = 0; i < controls.size(); ++i) {
            const QRect g = controls[i]->geometry();
            // A part of a design wholly beyond its window's edge (options a
            // window shows by growing) shows nothing; one that crosses the
            // edge is cut by it.
            if (!room.intersects(g)) continue;
            if (!room.adjusted(-Sliver, -Sliver, Sliver, Sliver).contains(g))
                faults << QStringLiteral("%1: %2 at %3,%4 %5x%6 reaches out of %7 (%8x%9)")
                              .arg(windowName, ControlName(controls[i]))
                              .arg(g.x())
                              .arg(g.y())
                              .arg(g.width())
                              .arg(g.height())
                              .arg(ControlName(c))
                              .arg(room.width())
                              .arg(room.height());
            for (int j = i + 1; j < controls.size(); ++j) {
                const QRect h = controls[j]->geometry();
                const QRect shared = g.intersected(h);
                if (shared.width() <= Sliver || shared.height() <= Sliver) continue;
                const QString a = ControlName(controls[i]);
                const QString b = ControlName(controls[j]);
                if (OverlapExcepted(windowName, a, b)) continue;
                faults << QStringLiteral("%1: %2 and %3 overlap by %4x%5 at %6,%7 in %8")
                              .arg(windowName, a, b)
                              .arg(shared.width())
                              .arg(shared.height())
                              .arg(shared.x())
                              .arg(shared.y())
                              .arg(ControlName(c));
            }
        }
    }
    return faults;
}

// A window of its own (not a child of the main window's area) opens whole on
// the screen's available area.
QStringList OffScreen(QWidget* window, const QString& windowName)
{
    if (!window->isWindow()) return {};
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame)) return {};
    return {QStringLiteral("%1: opens at %2,%3 %4x%5, off the screen's area %6x%7")
                .arg(windowName)
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(area.width())
                .arg(area.height())};
}

// Windows that change size without a maximise button, each with its reason.
struct Sizable {
    const char* window;
    const char* reason;
};
const Sizable SizableWithoutMaximise[] = {
    {"frmMap", "its design can be resized and has no minimise or maximise button"},
    {"frmSetupMeals", "its design names no fixed border: it keeps a dialog's own"},
};

// A window of its own asks for a maximise button exactly when it can change
// size. The size is what a window manager goes by: one that cannot change
// size gets no working maximise button even where the manager draws all
// buttons, and one that asks for no maximise button but can change size may
// still be given one that works.
QStringList SizeAndButtons(QWidget* window, const QString& windowName)
{
    if (!window->isWindow()) return {};
    const bool sizable = window->minimumSize() != window->maximumSize();
    const Qt::WindowFlags flags = window->windowFlags();
    if (!sizable && (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
        return {QStringLiteral("%1: cannot change size, yet asks for a minimise or maximise button").arg(windowName)};
    if (sizable && !(flags & Qt::WindowMaximizeButtonHint)
        && std::ranges::none_of(SizableWithoutMaximise,
                                [&](const Sizable& s) { return windowName == QLatin1String(s.window); }))
        return {QStringLiteral("%1: asks for no maximise button, yet can change size from %2x%3 to %4x%5")
                    .arg(windowName)
                    .arg(window->minimumWidth())
                    .arg(window->minimumHeight())
                    .arg(window->maximumWidth())
                    .arg(window->maximumHeight())};
    return {};
}

QStringList Faults(QWidget* window, const QString& windowName)
{
    return CutTexts(window, windowName) + CrowdedControls(window, windowName) + OffScreen(window, windowName) +
           SizeAndButtons(window, windowName);
}

class WindowsFitTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    QStringList walk()
    {
        QStringList faults;
        const bool loaded = WalkEveryWindow(
            [&faults](const QString& name, QWidget* window) {
                if (window) faults << Faults(window, name);
                else faults << QStringLiteral("%1: the walk cannot make this window").arg(name);
            },
            [&faults](frmMain& main) {
                auto* popup = new frmReminderPopup(&main);
                popup->ShowReminder(
                    QStringLiteral("Reminder for : Ibuprofen Amount of 200 mg Vitamin D Amount of 1 tablet "));
                QApplication::processEvents();
                // It slides in from below the screen's edge: its texts and controls count.
                faults << CutTexts(popup, QStringLiteral("PopupControl")) +
                              CrowdedControls(popup, QStringLiteral("PopupControl"));
                popup->close();
            });
        if (!loaded) ADD_FAILURE() << "the main window did not load";
        return faults;
    }

    // Walks every window on a screen of `screen`'s size with the desktop font
    // made `scale` times larger, in a process of its own.
    void walkOn(const QSize& screen, double scale)
    {
        if (!InTestChild()) {
            EXPECT_TRUE(RunTestOnScreen(screen, path(QStringLiteral("screen.json"))));
            return;
        }
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), screen) << "the walk's screen";
        ASSERT_GT(EveryWindow().size(), 40u) << "the windows are found by their declarations";
        SeedTypicalDay();
        responder().allowUnplanned();
        const QStringList faults = [scale, this] {
            ScaledDesktopFont larger(scale);
            return walk();
        }();
        EXPECT_TRUE(faults.isEmpty()) << "on a " << screen.width() << " x " << screen.height() << " screen at " << scale
                                      << " times the desktop font, " << faults.size() << " faults:\n"
                                      << faults.join(u'\n').toStdString();
    }
};

TEST_F(WindowsFitTest, EveryWindowFitsASmallScreenAtTheDesktopFont)
{
    walkOn(QSize(1366, 768), 1.0);
}

TEST_F(WindowsFitTest, EveryWindowFitsAWideScreenAtAFontOneAQuarterLarger)
{
    walkOn(QSize(1600, 900), 1.25);
}

} // namespace
