// Every window of the program (EveryWindow) is opened inside the main window
// for a user with a typical day: on a screen of 1366 x 768 at the desktop's
// font, on one of 1600 x 900 with a font 1.25 times larger, and on one of
// 1366 x 768 scaled 1.25 times (120 dpi, as X shows it with QT_FONT_DPI=120);
// the last also with a font 1.33 times larger;
// each walk runs in a process of its own, whose offscreen screen has that
// size. The reminder's pop-up is shown the same way. The walk fails on:
// - a label, button, check box, option button, tab caption, grid column
//   header, one-line box or drop-down list that shows a text wider or taller
//   than the room its control gives it;
// - a window that opens larger than the screen's available area, or off it;
// - a window that asks for no maximise button yet can change its size, or
//   that cannot change its size yet asks for a minimise or maximise button;
// - a control that reaches out of the container it sits in, or two visible
//   controls of one container that overlap;
// - a control a person cannot bring into view: outside its window or a
//   container where no scroll area scrolls to it, or a child window the main
//   window's area does not scroll to whole;
// - a grid in a page that scrolls whose own scroll bar lies out of view while
//   the grid shows, with no bar in view that scrolls it.
// Texts, crowding and grids' bars are looked at on every page of each tab
// control, turned to in turn (some pages are built as they are first shown).
// Two of the walks run under the Adwaita style, whose frames, margins and
// tabs are wider and taller than Fusion's. Windows fit the screen they are
// shown on, the one under the mouse where
// there are two, and the main window comes back on the screen it was on.
#include "EveryWindow.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmReminderPopup.h"
#include "cardio/frmMainCardio.h"
#include "calendar/frmMainJournal.h"
#include "nutrition/frmMainNutrition.h"
#include "strength/log/frmMainWorkouts.h"
#include "strength/log/WorkoutRows.h"
#include "platform/SpreadGrid.h"
#include "wellness/frmMainWellness.h"
#include "wellness/WellnessItemList.h"
#include "summary/frmMainSummary.h"
#include "core/Database.h"
#include "core/Ini.h"
#include "platform/Twips.h"
#include "platform/TextFit.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeptScrollBars.h"
#include "platform/forms/ScreenFit.h"
#include "support/Fixture.h"
#include "support/DesktopStyle.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/ScaledFont.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace qv;
using qv::test::EveryWindow;
using qv::test::ScaledDesktopFont;
using qv::test::InTestChild;
using qv::test::QvTest;
using qv::test::RunTestOnScreen;
using qv::test::RunTestOnScreens;
using qv::test::SeedTypicalDay;
using qv::test::WalkEveryWindow;

namespace qv::test {

// A window that follows its size by its own rules: a list fills it below a
// button that stands at a fixed place near the design's right edge.
class SizableWindow : public Form {
public:
    SizableWindow()
    {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        resize(1450, 820);
        list = new QListWidget(this);
        far = new QPushButton(QStringLiteral("Print"), this);
        far->setGeometry(1300, 10, 120, 30);
    }
    QListWidget* list;
    QPushButton* far;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Form::resizeEvent(event);
        const QSize page = pageSize();
        list->setGeometry(10, 50, std::abs(page.width() - 20), std::abs(page.height() - 60));
    }
};

} // namespace qv::test

using qv::test::SizableWindow;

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

// The widget of a scroll area: the area scrolls to every part of it.
QAbstractScrollArea* ScrolledBy(const QWidget* page)
{
    auto* area = qobject_cast<QScrollArea*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
    return area && area->widget() == page ? area : nullptr;
}

// Windows whose design holds controls wholly beyond the window's edge, each
// with its reason; those controls are not looked for.
struct Beyond {
    const char* window;
    const char* reason;
};
const Beyond DesignedBeyondTheEdge[] = {
    {"frmTimer", "its options lie below the count-down; the Options button makes the window taller to show them"},
    {"frmPrintNutrition", "the nutrient chooser lies below the window's designed height, which never shows it"},
};

bool DesignedBeyond(const QString& window)
{
    for (const Beyond& b : DesignedBeyondTheEdge)
        if (window == QLatin1String(b.window)) return true;
    return false;
}

// Where the main window's area lets a person scroll to: its view, widened by
// its scroll bars' ranges, in the view's coordinates.
QRect AreaReach(const QMdiArea* area)
{
    const QScrollBar* across = area->horizontalScrollBar();
    const QScrollBar* down = area->verticalScrollBar();
    const QSize view = area->viewport()->size();
    return QRect(-across->value(), -down->value(), view.width() + across->maximum(), view.height() + down->maximum());
}

bool AreaReaches(const QMdiSubWindow* sub)
{
    return AreaReach(sub->mdiArea()).adjusted(-Sliver, -Sliver, Sliver, Sliver).contains(sub->geometry());
}

// Controls a person cannot bring into view: a control placed by its window
// that lies, whole or in part, outside a container up to the window where no
// scroll area scrolls to it (a child window of the main window's area is
// reached where the area scrolls to it whole). `checked` counts the controls
// looked at.
QStringList Unreachable(QWidget* window, const QString& windowName, int& checked)
{
    QStringList faults;
    const bool beyond = DesignedBeyond(windowName);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        if (w->isWindow() || w->isHidden() || !ShownIn(w, window)) continue;
        if (!PlacesControls(parent, window) && !ScrolledBy(parent)) continue;   // Qt's own parts
        if (beyond && !window->rect().intersects(QRect(w->mapTo(window, QPoint(0, 0)), w->size()))) continue;
        ++checked;
        QRect r = w->geometry();
        for (QWidget* p = parent; p && p != window->parentWidget(); p = p->parentWidget()) {
            if (QAbstractScrollArea* area = ScrolledBy(p)) {
                r = area->geometry();
                p = area;
                continue;
            }
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p); sub && p != window->parentWidget() && sub->mdiArea()
                && AreaReaches(sub)) {
                r = sub->mdiArea()->geometry();
                p = sub->mdiArea();
                continue;
            }
            const auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
            const QRect room = stack ? QRect(QPoint(0, 0), stack->size()) : p->rect();
            if (!room.adjusted(-Sliver, -Sliver, Sliver, Sliver).contains(r)) {
                faults << QStringLiteral("%1: %2 cannot be reached: it lies out of %3 (%4x%5), which does not scroll")
                              .arg(windowName, ControlName(w), ControlName(p))
                              .arg(room.width())
                              .arg(room.height());
                break;
            }
            r.translate(p->pos());
        }
    }
    // A child window of the main window's area: the area scrolls to it whole.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        const QRect reach = AreaReach(sub->mdiArea());
        const QRect g = sub->geometry();
        if (!AreaReaches(sub))
            faults << QStringLiteral("%1: the main window's area does not scroll to all of the window (%2,%3 %4x%5, "
                                     "the area reaches %6x%7)")
                          .arg(windowName)
                          .arg(g.x())
                          .arg(g.y())
                          .arg(g.width())
                          .arg(g.height())
                          .arg(reach.width())
                          .arg(reach.height());
    }
    return faults;
}

// Grids in a page that scrolls whose own scroll bar lies out of view (below
// the view, or right of it) while the grid shows there, and no bar in view
// over the grid scrolls it: columns past its edge would look empty, with
// nothing in view to say that the grid scrolls.
QStringList HiddenGridBars(QWidget* window, const QString& windowName)
{
    QStringList faults;
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
        QAbstractScrollArea* outer = grid->isVisible() ? ScrollAreaHolding(grid) : nullptr;
        if (!outer) continue;
        QWidget* view = outer->viewport();
        const QRect shown = QRect(grid->mapTo(view, QPoint(0, 0)), grid->size()) & view->rect();
        for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            QScrollBar* own = o == Qt::Horizontal ? grid->horizontalScrollBar() : grid->verticalScrollBar();
            if (!own->isVisible() || own->maximum() <= own->minimum()) continue;
            const QRect bar(own->mapTo(view, QPoint(0, 0)), own->size());
            const bool across = o == Qt::Horizontal;
            const int thick = across ? bar.height() : bar.width();
            if (view->rect().contains(across ? QRect(shown.left(), bar.top(), 1, bar.height())
                                             : QRect(bar.left(), shown.top(), bar.width(), 1)))
                continue;   // the grid's own bar is in view
            // Too little of the grid shows for a bar: across the bar, or along it.
            const QRect room = view->rect();
            const int along = across ? std::min(bar.right(), room.right()) - std::max(bar.left(), room.left())
                                     : std::min(bar.bottom(), room.bottom()) - std::max(bar.top(), room.top());
            if ((across ? shown.height() : shown.width()) < 3 * thick || along < 2 * thick) continue;
            bool kept = false;
            for (QScrollBar* b : window->window()->findChildren<QScrollBar*>()) {
                if (b == own || b->orientation() != o || !b->isVisible() || !b->isEnabled() || !view->isAncestorOf(b))
                    continue;
                const QRect r(b->mapTo(view, QPoint(0, 0)), b->size());
                if (!view->rect().contains(r) || !shown.intersects(r)) continue;
                const int was = own->value();
                b->setValue(b->maximum());
                kept = own->value() == own->maximum();
                b->setValue(b->minimum());
                kept = kept && own->value() == own->minimum();
                own->setValue(was);
                if (kept) break;
            }
            if (!kept)
                faults << QStringLiteral("%1: the %2 scroll bar of %3 lies out of view (at %4,%5 of a view of %6x%7) "
                                         "and no bar in view scrolls it")
                              .arg(windowName, across ? QStringLiteral("horizontal") : QStringLiteral("vertical"),
                                   ControlName(grid))
                              .arg(bar.x())
                              .arg(bar.y())
                              .arg(view->width())
                              .arg(view->height());
        }
    }
    return faults;
}

// A window of its own (not a child of the main window's area) opens whole on
// the screen's available area with its frame, title bar included: the
// offscreen screen draws no frame, so the frame is the one a window manager
// draws from the place the window asked for, its title bar and borders as
// large as the program allows for.
QStringList OffScreen(QWidget* window, const QString& windowName)
{
    if (!window->isWindow()) return {};
    // A screen scaled by a fraction has an area of a fraction of a pixel
    // more or less than its whole pixels say.
    const qreal ratio = window->screen()->devicePixelRatio();
    const int rounding = std::abs(ratio - std::round(ratio)) > 0.01 ? 1 : 0;
    const QRect area = window->screen()->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
    // A maximised window is fitted into the area by the window manager,
    // frame and all.
    const QMargins drawn = window->isMaximized() ? QMargins() : FrameAllowance();
    const QRect frame(window->frameGeometry().topLeft(), window->size().grownBy(drawn));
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

// What a person sees on each page of every tab control of a window, turned
// to in turn (a window may build a page as it is first turned to).
QStringList OnEveryPage(QWidget* window, const QString& windowName,
                        const std::function<QStringList(QWidget*, const QString&)>& look)
{
    QApplication::processEvents();
    QStringList faults = look(window, windowName);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString& fault : look(window, windowName + QStringLiteral(" / ") + tabs->tabText(i)))
                if (!faults.contains(fault)) faults << fault;
        }
        tabs->setCurrentIndex(was);
        QApplication::processEvents();
    }
    return faults;
}

QStringList Faults(QWidget* window, const QString& windowName, int& checked)
{
    return OnEveryPage(window, windowName, CutTexts) + OnEveryPage(window, windowName, CrowdedControls) + OffScreen(window, windowName) +
           SizeAndButtons(window, windowName) + Unreachable(window, windowName, checked) +
           OnEveryPage(window, windowName, HiddenGridBars);
}

class WindowsFitTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    QStringList walk()
    {
        QStringList faults;
        int windows = 0;
        int controls = 0;
        const bool loaded = WalkEveryWindow(
            [&](const QString& name, QWidget* window) {
                ++windows;
                faults << Faults(window, name, controls);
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
        EXPECT_GT(windows, 60) << "the walk looks at every window";
        EXPECT_GT(controls, 1200) << "the walk looks at every control of every window";
        return faults;
    }

    // Runs the test again on a 1366 x 768 screen scaled a quarter (120 dpi),
    // there with a typical day seeded: true in that run.
    bool onSmallScaledScreen()
    {
        if (!InTestChild()) {
            EXPECT_TRUE(RunTestOnScreen(QSize(1366, 768), path(QStringLiteral("screen.json")), 120));
            return false;
        }
        SeedTypicalDay();
        responder().allowUnplanned();
        return true;
    }

    // Walks every window on a screen of `screen`'s size in screen pixels and
    // of `dpi` dots per inch, with the desktop font made `scale` times
    // larger, in a process of its own.
    void walkOn(const QSize& screen, double scale, int dpi = 96, const char* style = nullptr)
    {
        if (!InTestChild()) {
            EXPECT_TRUE(RunTestOnScreen(screen, path(QStringLiteral("screen.json")), dpi));
            return;
        }
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), screen * 96 / dpi)
            << "the walk's screen";
        ASSERT_GT(EveryWindow().size(), 40u) << "the windows are found by their declarations";
        std::optional<qv::test::DesktopStyle> desktop;
        if (style) {
            desktop.emplace(style, "adwaita-qt6");
            ASSERT_TRUE(desktop->installed());
        }
        SeedTypicalDay();
        responder().allowUnplanned();
        const QStringList faults = [scale, this] {
            ScaledDesktopFont larger(scale);
            return walk();
        }();
        EXPECT_TRUE(faults.isEmpty()) << "on a " << screen.width() << " x " << screen.height() << " screen of " << dpi
                                      << " dpi at " << scale << " times the desktop font"
                                      << (style ? " under the style " : "") << (style ? style : "") << ", " << faults.size()
                                      << " faults:\n"
                                      << faults.join(u'\n').toStdString();
    }
};

// Two screens side by side: a wide first one and a smaller second one.
const QRect FirstScreen(0, 0, 1600, 900);
const QRect SecondScreen(1600, 0, 1366, 768);

QScreen* ScreenWith(const QRect& geometry)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == geometry) return screen;
    return nullptr;
}

TEST_F(WindowsFitTest, AWindowOpensFittedToTheScreenUnderTheMouse)
{
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestOnScreens({{FirstScreen}, {SecondScreen}}, path(QStringLiteral("screens.json"))));
        return;
    }
    QScreen* second = ScreenWith(SecondScreen);
    ASSERT_TRUE(second);
    QCursor::setPos(SecondScreen.center());
    ASSERT_EQ(QGuiApplication::screenAt(QCursor::pos()), second);
    // A window of a fixed design that fits the first screen but not the
    // second, with a button in its far corner, opened without an owner.
    Form window;
    window.setFixedSize(1450, 820);
    auto* corner = new QPushButton(QStringLiteral("OK"), &window);
    corner->setGeometry(1350, 780, 90, 30);
    window.Show();
    processEvents();
    EXPECT_EQ(window.screen(), second);
    EXPECT_TRUE(second->availableGeometry().contains(window.frameGeometry()))
        << "opens at " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    // Kept whole in a scroll area, which reaches the far button.
    ASSERT_TRUE(window.findChild<QScrollArea*>());
    int checked = 0;
    EXPECT_EQ(Unreachable(&window, QStringLiteral("window"), checked), QStringList());
    EXPECT_EQ(checked, 2) << "the scroll area and the button";
}

TEST_F(WindowsFitTest, AWindowLargerThanTheScreenThatFollowsItsSizeScrollsToWhatItsRulesWouldCut)
{
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestOnScreen(SecondScreen.size(), path(QStringLiteral("screen.json"))));
        return;
    }
    SizableWindow window;
    window.Show();
    processEvents();
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()))
        << "opens at " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // Across, the button would be cut: the page keeps the designed width and
    // scrolls. Down, the list follows the window and no scroll bar shows.
    EXPECT_EQ(area->widget()->width(), 1450);
    EXPECT_EQ(area->widget()->height(), area->viewport()->height());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(window.list->geometry(), QRect(10, 50, 1430, area->viewport()->height() - 60));
    int checked = 0;
    EXPECT_EQ(Unreachable(&window, QStringLiteral("window"), checked), QStringList());
    // A person makes the window shorter: the list still follows.
    window.resize(window.width(), 500);
    processEvents();
    EXPECT_EQ(window.list->height(), area->viewport()->height() - 60);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
}

TEST_F(WindowsFitTest, TheMainWindowComesBackOnTheScreenThatHoldsItsCentre)
{
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestOnScreens({{FirstScreen}, {SecondScreen}}, path(QStringLiteral("screens.json"))));
        return;
    }
    SeedTypicalDay();
    responder().allowUnplanned();
    const auto saved = [](const QRect& px) {
        WriteIni("Window", "Left", QString::number(PixelsToTwipsX(px.x())));
        WriteIni("Window", "Top", QString::number(PixelsToTwipsY(px.y())));
        WriteIni("Window", "Width", QString::number(PixelsToTwipsX(px.width())));
        WriteIni("Window", "Height", QString::number(PixelsToTwipsY(px.height())));
        WriteIni("Window", "State", "0");
    };
    struct Case {
        QRect saved;
        QRect screen;
        const char* what;
    };
    const Case cases[] = {
        {QRect(1800, 60, 1100, 650), SecondScreen, "on the second screen"},
        {QRect(1500, 100, 1100, 650), SecondScreen, "across both, its centre on the second"},
        {QRect(1700, 40, 1500, 860), SecondScreen, "larger than the second screen"},
        {QRect(3400, 120, 1100, 650), FirstScreen, "on a screen that is gone"},
    };
    for (const Case& c : cases) {
        saved(c.saved);
        frmMain w;
        ASSERT_TRUE(w.LoadMain()) << c.what;
        w.show();
        processEvents();
        EXPECT_EQ(w.screen(), ScreenWith(c.screen)) << c.what;
        const QRect room = ScreenRoom(&w);
        EXPECT_TRUE(c.screen.contains(room)) << c.what;
        EXPECT_TRUE(room.contains(w.geometry())) << c.what << ": at " << w.x() << "," << w.y() << " " << w.width()
                                                 << "x" << w.height();
        if (c.screen == SecondScreen && c.saved.width() < c.screen.width() && c.saved.left() >= c.screen.left()) {
            // Where it was, as far as twips keep pixels.
            EXPECT_NEAR(w.geometry().x(), c.saved.x(), 2) << c.what;
            EXPECT_NEAR(w.geometry().y(), c.saved.y(), 2) << c.what;
            EXPECT_NEAR(w.width(), c.saved.width(), 2) << c.what;
            EXPECT_NEAR(w.height(), c.saved.height(), 2) << c.what;
        }
        w.close();
        CloseDatabases();
    }
}

TEST_F(WindowsFitTest, WithNoSavedPlaceTheMainWindowGivesItsChildWindowsTheScreen)
{
    if (!InTestChild()) {
        EXPECT_TRUE(RunTestOnScreen(FirstScreen.size(), path(QStringLiteral("screen.json"))));
        return;
    }
    SeedTypicalDay();
    responder().allowUnplanned();
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.show();
    processEvents();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_TRUE(FirstScreen.contains(w.frameGeometry()));
    // The cardio window, the one child window shown at its designed size,
    // is whole in the main window's area without scrolling.
    auto* cardio = DefaultInstance<frmMainCardio>();
    cardio->Show();
    processEvents();
    EXPECT_EQ(w.mdiArea->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(w.mdiArea->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(w.mdiArea->viewport()->rect().contains(cardio->subWindow()->geometry()));
}

TEST_F(WindowsFitTest, EveryWindowFitsASmallScreenAtTheDesktopFont)
{
    walkOn(QSize(1366, 768), 1.0);
}

TEST_F(WindowsFitTest, EveryWindowFitsAWideScreenAtAFontOneAQuarterLarger)
{
    walkOn(QSize(1600, 900), 1.25);
}

TEST_F(WindowsFitTest, EveryWindowFitsASmallScreenScaledOneAQuarter)
{
    // As X shows a desktop of 120 dpi: 1093 x 614 of the program's pixels.
    walkOn(QSize(1366, 768), 1.0, 120);
}

// The main window on the small scaled screen at a font a third larger,
// shown and active.
struct LargeFontMain {
    ScaledDesktopFont larger{1.33};
    frmMain w;
    bool load()
    {
        if (!w.LoadMain()) return false;
        w.show();
        QApplication::processEvents();
        QApplication::setActiveWindow(&w);
        return true;
    }
};

TEST_F(WindowsFitTest, TabScrollsTheMainWindowsAreaToTheControlOfAChildWindowLargerThanIt)
{
    if (!onSmallScaledScreen()) return;
    ScaledDesktopFont larger(1.33);
    frmMain w;
    ASSERT_TRUE(w.LoadMain());
    w.show();
    processEvents();
    // The progress window keeps its design wider than the area, which
    // scrolls; its Export button stands past the area's right edge.
    auto* summary = DefaultInstance<frmMainSummary>();
    summary->Show();
    processEvents();
    QScrollBar* across = w.mdiArea->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the area scrolls across to the window";
    across->setValue(0);
    processEvents();
    QWidget* view = w.mdiArea->viewport();
    const auto inView = [view](QWidget* control) {
        return view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
    };
    ASSERT_FALSE(inView(summary->cmdExport));
    QApplication::setActiveWindow(&w);
    // Tab from the control before the button, Shift+Tab from the one after
    // the date box, as a person moves through the window.
    ASSERT_TRUE(qv::test::TabInto(summary, summary->cmdExport));
    EXPECT_TRUE(inView(summary->cmdExport)) << "the area scrolled to the focused button";
    // Back to a control at the window's left: the area scrolls back.
    ASSERT_TRUE(qv::test::TabInto(summary, summary->txtStartDate, true));
    EXPECT_TRUE(inView(summary->txtStartDate));
}

TEST_F(WindowsFitTest, AClickOnAListEntryOfAChildWindowPartlyOutOfTheAreaLandsWhereItWasAimed)
{
    if (!onSmallScaledScreen()) return;
    LargeFontMain main;
    ASSERT_TRUE(main.load());
    frmMain& w = main.w;
    QWidget* view = w.mdiArea->viewport();
    QScrollBar* across = w.mdiArea->horizontalScrollBar();
    QScrollBar* down = w.mdiArea->verticalScrollBar();
    const auto scrolled = [&] { return QStringLiteral("%1 across, %2 down").arg(across->value()).arg(down->value()); };

    struct Case {
        const char* window;
        std::function<QListWidget*()> open;   // shows the window, gives its list
        const char* entry;
        bool twice;                           // a double click
    };
    const Case cases[] = {
        {"Cardio", [] {
             auto* f = DefaultInstance<frmMainCardio>();
             f->Show();
             return f->lstWorkouts;
         }, "Running", false},
        {"Wellness", [] {
             auto* f = DefaultInstance<frmMainWellness>();
             f->Show();
             return static_cast<QListWidget*>(f->list1);
         }, "Advil", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QListWidget* list = c.open();
        processEvents();
        const QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(c.entry), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->scrollToItem(found.first());
        list->setCurrentItem(nullptr);
        list->clearFocus();
        // The area shows the list's entry, but not all of the list: it is
        // scrolled to just below the entry, and where the whole list still
        // shows, the main window is made shorter.
        const QRect entry(list->viewport()->mapTo(view, list->visualItemRect(found.first()).topLeft()),
                          list->visualItemRect(found.first()).size());
        down->setValue(down->value() + std::max(0, entry.bottom() + 4 - view->height()));
        across->setValue(across->value() + std::max(0, entry.right() - view->width() + 4));
        processEvents();
        const QRect shown(list->viewport()->mapTo(view, list->visualItemRect(found.first()).topLeft()),
                          list->visualItemRect(found.first()).size());
        ASSERT_TRUE(view->rect().contains(shown.center())) << "the entry shows";
        if (list->mapTo(view, QPoint(0, list->height())).y() <= view->height()) {
            // The whole list is in view: the area is made shorter than it.
            w.resize(w.width(), w.height() - (view->height() - shown.bottom()) + 4);
            processEvents();
        }
        const QRect at(list->viewport()->mapTo(view, list->visualItemRect(found.first()).topLeft()),
                       list->visualItemRect(found.first()).size());
        ASSERT_TRUE(view->rect().contains(at.center())) << "the entry shows";
        ASSERT_GT(list->mapTo(view, QPoint(0, list->height())).y(), view->height()) << "the list is partly out of view";
        const QString still = scrolled();

        // A person's click at one place on the screen: the press gives the
        // list the focus through the window system.
        const QPoint onView = at.center();
        const auto here = [&] { return list->viewport()->mapFrom(view, onView); };
        qv::test::SendMouse(list->viewport(), QEvent::MouseButtonPress, here());
        qv::test::SendMouse(list->viewport(), QEvent::MouseButtonRelease, here());
        if (c.twice) {
            qv::test::SendMouse(list->viewport(), QEvent::MouseButtonDblClick, here());
            qv::test::SendMouse(list->viewport(), QEvent::MouseButtonRelease, here());
        }
        processEvents();
        EXPECT_EQ(scrolled(), still) << "the page stays where it was clicked";
        EXPECT_EQ(list->currentItem() ? list->currentItem()->text() : QString(), QString::fromLatin1(c.entry))
            << "the entry clicked is chosen";
        w.showNormal();
    }
}

// The main window's area as the person left it: how far it is scrolled.
QString Scrolled(QMdiArea* area)
{
    return QStringLiteral("%1 across, %2 down")
        .arg(area->horizontalScrollBar()->value())
        .arg(area->verticalScrollBar()->value());
}

// A grid cell where the main window's area shows it.
QRect CellInArea(SpreadGrid* grid, QMdiArea* area, int col, int row)
{
    QTableView* t = grid->view();
    const QRect cell = t->visualRect(t->model()->index(row - 1, col - 1));
    return QRect(t->viewport()->mapTo(area->viewport(), cell.topLeft()), cell.size());
}

TEST_F(WindowsFitTest, TheAreaStaysWhereThePersonLeftItAsTheyWorkInAGridWiderThanIt)
{
    if (!onSmallScaledScreen()) return;
    LargeFontMain main;
    ASSERT_TRUE(main.load());
    frmMain& w = main.w;
    auto* f = DefaultInstance<frmMainWorkouts>();
    f->Show();
    processEvents();
    SpreadGrid* g = f->SSStrength;
    for (int row = 1; row <= 3; ++row) {
        g->setMaxRows(row);
        f->formatLine(row, false);
        g->setCellText(colExercise, row, QStringLiteral("Barbell Back Squat"));
        g->setCellText(colSets, row, QString::number(row));
        g->setCellText(colReps, row, QStringLiteral("5"));
    }
    processEvents();
    QMdiArea* area = w.mdiArea;
    QWidget* view = area->viewport();
    QScrollBar* across = area->horizontalScrollBar();
    // The area is scrolled right, so that set 3's Weight shows a third of the
    // way across the view and the grid's left edge lies out of it.
    across->setValue(across->value() + CellInArea(g, area, colWeight, 3).left() - view->width() / 3);
    processEvents();
    ASSERT_TRUE(view->rect().contains(CellInArea(g, area, colWeight, 3))) << Scrolled(area).toStdString();
    ASSERT_LT(g->mapTo(view, QPoint(0, 0)).x(), 0) << "the grid starts left of the view";

    struct Act {
        const char* what;
        int col;
        std::function<void(const QRect& cell)> act;
    };
    const Act acts[] = {
        {"a number typed into set 3's Weight and Enter", colWeight, [&](const QRect& cell) {
             qv::test::Click(view, cell.center());
             processEvents();
             qv::test::TypeKeys(f, QStringLiteral("45"));
             qv::test::PressKey(f, Qt::Key_Return);
         }},
        {"Escape in set 3's Rest", colRest, [&](const QRect& cell) {
             qv::test::Click(view, cell.center());
             processEvents();
             qv::test::TypeKeys(f, QStringLiteral("9"));
             qv::test::PressEscape(f);
         }},
        {"a double click on set 2's Reps", colReps, [&](const QRect& cell) {
             qv::test::DoubleClick(view, cell.center() - QPoint(0, cell.height()));
         }},
    };
    for (const Act& a : acts) {
        SCOPED_TRACE(a.what);
        const QRect cell = CellInArea(g, area, a.col, 3);
        ASSERT_TRUE(view->rect().contains(cell.center()));
        const QString still = Scrolled(area);
        a.act(cell);
        processEvents();
        EXPECT_EQ(Scrolled(area), still) << "the page stays under the person's hand";
    }
    EXPECT_EQ(CellNumber(g->cellText(colWeight, 3)), 45) << "Enter stored the weight typed";

    // A cell partly out of view at the right edge: the click opens its editor
    // where it was aimed, and the page stays.
    const QRect far = CellInArea(g, area, colComments, 1);
    across->setValue(across->value() + far.left() + far.width() / 2 - view->width());
    processEvents();
    const QRect half = CellInArea(g, area, colComments, 1);
    ASSERT_LT(half.left(), view->width());
    ASSERT_GT(half.right(), view->width()) << "the cell is cut by the view's right edge";
    const QString still = Scrolled(area);
    const QPoint aimed(half.left() + 6, half.center().y());
    qv::test::Click(view, aimed);
    processEvents();
    EXPECT_EQ(Scrolled(area), still) << "a click on a cell partly shown";
    QWidget* editor = g->view()->indexWidget(g->view()->model()->index(0, colComments - 1));
    ASSERT_TRUE(editor && editor->isVisible()) << "the click opened the cell's editor";
    EXPECT_TRUE(editor->rect().contains(editor->mapFrom(view, aimed))) << "the editor stands where the click was";

    // A button that turns itself off once it has done its work: the focus
    // moves on, the page stays.
    qv::test::PressEscape(f);
    processEvents();
    f->cmdSave->setEnabled(true);
    const QRect save(f->cmdSave->mapTo(view, QPoint(0, 0)), f->cmdSave->size());
    across->setValue(across->value() + save.center().x() - view->width() / 2);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + save.center().y() - view->height() / 2);
    processEvents();
    f->cmdSave->setFocus(Qt::MouseFocusReason);
    const QString beforeOff = Scrolled(area);
    f->cmdSave->setEnabled(false);
    processEvents();
    EXPECT_EQ(Scrolled(area), beforeOff) << "a button that turned itself off";

    // Tab moves the page as far as the grid's next cell needs, past the
    // view's right edge, never to the grid's left edge.
    across->setValue(across->minimum());
    processEvents();
    int beyond = colDone;
    while (beyond < StrengthColumns && CellInArea(g, area, beyond, 2).left() < view->width()) ++beyond;
    ASSERT_GE(CellInArea(g, area, beyond, 2).left(), view->width()) << "a cell lies past the view's right edge";
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(beyond - 1, 2);
    processEvents();
    const QString beforeTab = Scrolled(area);
    qv::test::PressKey(f, Qt::Key_Tab);
    processEvents();
    ASSERT_EQ(g->activeCol(), beyond) << "Tab moved to the next cell";
    const QRect next = CellInArea(g, area, beyond, 2);
    EXPECT_TRUE(view->rect().contains(next)) << "Tab brought the current cell into view, from " << beforeTab.toStdString()
                                             << " to " << Scrolled(area).toStdString();
    EXPECT_GT(next.left(), view->width() / 2) << "and no further than it needs";
}

TEST_F(WindowsFitTest, EachChildWindowKeepsItsOwnPlaceInTheArea)
{
    if (!onSmallScaledScreen()) return;
    LargeFontMain main;
    ASSERT_TRUE(main.load());
    frmMain& w = main.w;
    QMdiArea* area = w.mdiArea;
    const auto open = [&](int index) {
        QToolButton* b = w.PushButton1[index];
        qv::test::Click(b, b->rect().center());
        processEvents();
        return area->activeSubWindow();
    };
    // Workouts, by the navigation bar, scrolled right and down by the person.
    QMdiSubWindow* workouts = open(1);
    ASSERT_TRUE(workouts && qobject_cast<frmMainWorkouts*>(workouts->widget()));
    EXPECT_EQ(workouts->pos(), QPoint(0, 0)) << "a window shown the first time shows its top left";
    ASSERT_GT(area->horizontalScrollBar()->maximum(), 0);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    processEvents();
    const QPoint leftAt = workouts->pos();
    ASSERT_NE(leftAt, QPoint(0, 0));
    for (const int index : {3, 2}) {   // Nutrition, then Cardio
        QMdiSubWindow* sub = open(index);
        ASSERT_TRUE(sub && sub != workouts);
        EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().topLeft()))
            << sub->widget()->objectName().toStdString() << " shows its top left, at " << sub->x() << "," << sub->y();
    }
    // Nutrition scrolled by the person, Workouts again: each where it was left.
    QMdiSubWindow* nutrition = open(3);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    processEvents();
    const QPoint nutritionAt = nutrition->pos();
    EXPECT_EQ(open(1), workouts);
    EXPECT_EQ(workouts->pos(), leftAt) << "Workouts where it was left";
    EXPECT_EQ(open(3), nutrition);
    EXPECT_EQ(nutrition->pos(), nutritionAt) << "Nutrition where it was left";
}

TEST_F(WindowsFitTest, CascadeLeavesEveryWindowWholeAndItsTitleBarToBringItForward)
{
    if (!onSmallScaledScreen()) return;
    LargeFontMain main;
    ASSERT_TRUE(main.load());
    frmMain& w = main.w;
    DefaultInstance<frmMainWellness>()->Show();
    DefaultInstance<frmMainJournal>()->Show();
    DefaultInstance<frmMainSummary>()->Show();
    processEvents();
    w.itmArrange[2]->trigger();
    processEvents();
    const QList<QMdiSubWindow*> subs = w.mdiArea->subWindowList(QMdiArea::StackingOrder);
    ASSERT_GE(subs.size(), 3);
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible()) continue;
        const std::string name = sub->widget()->objectName().toStdString();
        EXPECT_GE(sub->widget()->width(), sub->widget()->minimumWidth()) << name;
        EXPECT_GE(sub->widget()->height(), sub->widget()->minimumHeight()) << name;
        EXPECT_GE(sub->width(), w.mdiArea->viewport()->width() / 2) << name << " is no sliver";
    }
    // A click on each title bar, from the front to the back, brings its
    // window forward: the title bars of those behind stay in view above it.
    QWidget* view = w.mdiArea->viewport();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (!sub->isVisible()) continue;
        const int title = sub->widget()->mapTo(sub, QPoint(0, 0)).y();
        ASSERT_GT(title, 4);
        const QPoint at = sub->mapTo(view, QPoint(std::min(sub->width(), view->width() - sub->x()) / 2, title / 2));
        ASSERT_TRUE(view->rect().contains(at));
        qv::test::Click(view, at);
        processEvents();
        EXPECT_EQ(w.mdiArea->activeSubWindow(), sub) << sub->widget()->objectName().toStdString();
    }
}

// Where a person clicks, double-clicks, presses Enter and Escape in a child
// window of the main window's area: every editable box and every cell of
// the first line of each grid, each first scrolled to stand half out of the
// view at its right edge (where the area can scroll so far), then aimed at
// the middle of the part that shows. Fails where the page moved under those
// acts; a press that lands on another control than the one aimed at fails in
// the test's mouse.
QStringList PageMovesUnderTheHand(QWidget* window, const QString& windowName)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return {};
    QWidget* view = area->viewport();
    struct Target {
        QPointer<QWidget> widget;
        QRect part;   // in the widget
        QString name;
    };
    QList<Target> targets;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && (box->focusPolicy() & Qt::ClickFocus))
            targets.append({box, box->rect(), ControlName(box)});
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly())
            targets.append({box->viewport(), box->viewport()->rect(), ControlName(box)});
    for (SpreadGrid* grid : window->findChildren<SpreadGrid*>()) {
        QTableView* t = grid->view();
        if (!grid->isVisible() || !grid->isEnabled() || t->model()->rowCount() == 0) continue;
        for (int col = 0; col < t->model()->columnCount(); ++col)
            if (!t->isColumnHidden(col))
                targets.append({t->viewport(), t->visualRect(t->model()->index(0, col)) & t->viewport()->rect(),
                                QStringLiteral("%1 cell %2").arg(ControlName(grid)).arg(col + 1)});
    }
    QStringList faults;
    for (const Target& target : targets) {
        QWidget* w = target.widget;
        if (!w || !w->isVisible() || area->activeSubWindow() != sub) break;
        const QRect part(w->mapTo(view, target.part.topLeft()), target.part.size());
        QScrollBar* across = area->horizontalScrollBar();
        QScrollBar* down = area->verticalScrollBar();
        across->setValue(across->value() + part.center().x() - view->width());
        down->setValue(down->value() + part.center().y() - view->height() / 2);
        QApplication::processEvents();
        const QRect shown = QRect(w->mapTo(view, target.part.topLeft()), target.part.size()) & view->rect();
        if (shown.width() < 4 || shown.height() < 4) continue;   // out of view: nothing to click
        const QPoint at = w->mapFrom(view, shown.center());
        const std::pair<const char*, std::function<void()>> acts[] = {
            {"a click", [&] { qv::test::Click(w, at); }},
            {"a double click", [&] { qv::test::DoubleClick(w, at); }},
            {"Enter", [&] { qv::test::PressKey(window, Qt::Key_Return); }},
            {"Escape", [&] { qv::test::PressEscape(window); }},
            {"a figure typed and Escape", [&] {
                 qv::test::Click(w, at);
                 qv::test::TypeKeys(window, QStringLiteral("1"));
                 qv::test::PressEscape(window);
             }},
            {"a figure typed and Enter", [&] {
                 qv::test::Click(w, at);
                 qv::test::TypeKeys(window, QStringLiteral("1"));
                 qv::test::PressKey(window, Qt::Key_Return);
             }},
        };
        for (const auto& [what, act] : acts) {
            const QString still = Scrolled(area);
            act();
            QApplication::processEvents();
            if (!target.widget || area->activeSubWindow() != sub) break;   // the act brought another window forward
            if (Scrolled(area) != still)
                faults << QStringLiteral("%1: %2 in %3 moved the page from %4 to %5")
                              .arg(windowName, QLatin1String(what), target.name, still, Scrolled(area));
        }
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    return faults;
}

TEST_F(WindowsFitTest, ClicksEnterAndEscapeInEveryBoxAndCellLeaveThePageWhereItWas)
{
    if (!onSmallScaledScreen()) return;
    ScaledDesktopFont larger(1.33);
    QStringList faults;
    int windows = 0;
    const bool loaded = WalkEveryWindow([&](const QString& name, QWidget* window) {
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!sub || !sub->mdiArea()) return;
        ++windows;
        QApplication::setActiveWindow(sub->mdiArea()->window());
        // The typical day logs no sets: the workout grid gets a line of an
        // exercise added, so that its cells have editors to open and close.
        if (auto* workouts = qobject_cast<frmMainWorkouts*>(window); workouts && workouts->SSStrength->maxRows() == 0) {
            SpreadGrid* g = workouts->SSStrength;
            g->setMaxRows(1);
            workouts->formatLine(1, false);
            g->setCellText(colExercise, 1, QStringLiteral("Barbell Back Squat"));
            g->setCellText(colSets, 1, QStringLiteral("1"));
        }
        // The page is scrolled to the window's middle, so that boxes and cells
        // stand at every edge of the view.
        QMdiArea* area = sub->mdiArea();
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum() / 2);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
        QApplication::processEvents();
        faults << PageMovesUnderTheHand(window, name);
    });
    ASSERT_TRUE(loaded);
    EXPECT_GE(windows, 7) << "the child windows of the main window's area";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

TEST_F(WindowsFitTest, EveryWindowFitsASmallScreenScaledOneAQuarterAtALargerFont)
{
    // The 120 dpi desktop with a font a third larger than Qt's own (as the
    // desktop's font settings tool sets by default): the designs of most
    // windows are larger than the screen, and every control stays in reach.
    walkOn(QSize(1366, 768), 1.33, 120);
}

TEST_F(WindowsFitTest, EveryWindowFitsAWideScreenUnderTheAdwaitaStyle)
{
    walkOn(QSize(1600, 900), 1.0, 96, "Adwaita");
}

TEST_F(WindowsFitTest, EveryWindowFitsASmallScreenScaledOneAQuarterUnderTheAdwaitaStyle)
{
    walkOn(QSize(1366, 768), 1.0, 120, "Adwaita");
}

} // namespace
