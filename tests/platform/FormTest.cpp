/*
 * Drives real Form windows and checks how they load, unload, run modally, fit the screen and
 * behave as children of an MDI area. Small probe forms count the callbacks the base class makes,
 * and the tests compare those counts and the resulting geometry with what is expected. Modal tests
 * register a handler with the responder before calling ShowModal, and that handler acts on the
 * window while it is shown. Tests with an MDI area pass it to Form::setMdiArea before showing
 * children, then unload the children, run events and clear the area while the local main window
 * still exists.
 */
#include "platform/Interaction.h"
#include "platform/Twips.h"
#include "platform/forms/Form.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/PlatformTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

using namespace qv;
using qv::test::PlatformTest;

namespace {

// A small window that records its life.
class frmProbe : public Form {
public:
    frmProbe()
    {
        txtName = new QLineEdit(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        // The text is copied into result before the form unloads. This slot is connected in the
        // constructor, so it runs ahead of slots connected to cmdOK later, and those can already
        // read result.
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            result = txtName->text();
            unloadForm();
        });
    }
    QLineEdit* txtName;
    QPushButton* cmdOK;
    QString result;
    // The counters are static because the tests read them after the form that raised them has been
    // unloaded, and because one count must span successive instances.
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool refuseClose = false;

protected:
    void Load() override { ++loads; }
    // Refuses just the close box, and just while refuseClose is set. An unload asked for by code
    // arrives with another mode and goes through even then.
    void QueryUnload(bool& cancel, UnloadMode mode) override
    {
        if (mode == vbFormControlMenu && refuseClose) cancel = true;
    }
    // The cancel argument is left as it came, so an unload that gets this far is counted and not
    // stopped.
    void Unload(bool&) override { ++unloads; }
};

class FormTest : public PlatformTest {
protected:
    // The probe's statics outlive a test, so counts or a refusal left by an earlier test in the
    // same process would spoil the next one without this reset.
    void SetUp() override
    {
        PlatformTest::SetUp();
        frmProbe::loads = frmProbe::unloads = 0;
        frmProbe::refuseClose = false;
    }
};

TEST_F(FormTest, DefaultInstanceLoadsOnceAndUnloadsAfresh)
{
    // Asking for the default instance creates the form but does not load it: loads is still 0
    // until the first Show. The second Show finds the form loaded and leaves the count at 1.
    frmProbe* f = DefaultInstance<frmProbe>();
    EXPECT_EQ(DefaultInstance<frmProbe>(), f);
    EXPECT_EQ(frmProbe::loads, 0);
    f->Show();
    f->Show();
    EXPECT_EQ(frmProbe::loads, 1);
    EXPECT_TRUE(Unload<frmProbe>());
    EXPECT_EQ(frmProbe::unloads, 1);
    EXPECT_FALSE(IsLoaded<frmProbe>());
    processEvents();
    // After the unload, the default instance has to be a newly loaded one, so the count goes from
    // 1 to 2.
    DefaultInstance<frmProbe>()->Show();
    EXPECT_EQ(frmProbe::loads, 2);
}

TEST_F(FormTest, ModalShowingRunsThroughTheSeam)
{
    // The handler must be in place before ShowModal below, since it is what types the text and
    // clicks OK while the window is modal.
    responder().onModal("frmProbe", [](QDialog* d) {
        auto* f = static_cast<frmProbe*>(d);
        f->txtName->setText("typed");
        f->cmdOK->click();
    });
    frmProbe* f = DefaultInstance<frmProbe>();
    QPointer<frmProbe> guard(f);
    QString seen;
    // Runs after the constructor's own slot, as Qt calls slots in the order they were connected,
    // so result already holds "typed". The copy in seen can be checked once the form is unloaded.
    QObject::connect(f->cmdOK, &QPushButton::clicked, [&] { seen = f->result; });
    f->ShowModal();
    EXPECT_EQ(seen, "typed");
    EXPECT_EQ(frmProbe::unloads, 1);
    EXPECT_FALSE(IsLoaded<frmProbe>());
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmProbe"});
}

// Needs no behaviour of its own. A separate type gives it a default instance and a responder name
// distinct from frmProbe's, so both can be open at once.
class frmInnerProbe : public Form {};

TEST_F(FormTest, AModalWindowOpenedFromAModalWindowComesInFrontOfItAndGivesItBackTheInput)
{
    // The QPointers become null if their window is deleted, which the checks after ShowModal can
    // detect. The plain QWindow pointer is compared and never dereferenced.
    QPointer<QDialog> outerSeen, innerOwner, ownerAfter;
    QWindow* innerTransientParent = nullptr;
    QPointer<frmInnerProbe> inner;
    responder().onModal("frmProbe", [&](QDialog* outer) {
        outerSeen = outer;
        // Registered from inside the outer handler, before the inner ShowModal, so the two modal
        // runs are nested: the outer window is still open while this one runs.
        responder().onModal("frmInnerProbe", [&](QDialog* d) {
            // Owned by the window that opened it, so the window manager keeps
            // it above that window, and it takes the input.
            innerOwner = qobject_cast<QDialog*>(d->parentWidget());
            EXPECT_TRUE(d->isWindow());
            innerTransientParent = d->windowHandle() ? d->windowHandle()->transientParent() : nullptr;
            EXPECT_EQ(ModalOwner(), d);
            d->close();
        });
        inner = DefaultInstance<frmInnerProbe>();
        inner->ShowModal();
        // Read after the inner ShowModal has returned but before the outer window closes, the one
        // moment that shows whether the input went back to the outer window.
        ownerAfter = qobject_cast<QDialog*>(ModalOwner());
        outer->close();
    });
    DefaultInstance<frmProbe>()->ShowModal();
    ASSERT_TRUE(outerSeen);
    EXPECT_EQ(innerOwner, outerSeen);
    EXPECT_EQ(innerTransientParent, outerSeen->windowHandle());
    EXPECT_EQ(ownerAfter, outerSeen);   // the input is back with the first window
    // Closed, the inner window is on its own again (it no longer dies with the other).
    if (inner) { EXPECT_EQ(inner->parentWidget(), nullptr); }
    EXPECT_EQ(responder().modalWindowsShown(), QStringList({"frmProbe", "frmInnerProbe"}));
}

TEST_F(FormTest, ModalWindowClosedByItsCloseBoxUnloads)
{
    // refuseClose is false here, from SetUp, so QueryUnload lets the close through and Load and
    // Unload are counted once each.
    responder().closeModal("frmProbe");
    DefaultInstance<frmProbe>()->ShowModal();
    EXPECT_EQ(frmProbe::loads, 1);
    EXPECT_EQ(frmProbe::unloads, 1);
    EXPECT_FALSE(IsLoaded<frmProbe>());
}

TEST_F(FormTest, QueryUnloadCanRefuseTheCloseBox)
{
    frmProbe::refuseClose = true;
    frmProbe* f = DefaultInstance<frmProbe>();
    f->Show();
    // close() goes through QueryUnload as the close box does, so the probe cancels it and false
    // comes back with the form still loaded. refuseClose stays set for the unloadForm call below,
    // which shows that the mode decides.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(IsLoaded<frmProbe>());
    EXPECT_TRUE(f->unloadForm());   // from code it goes
    EXPECT_FALSE(IsLoaded<frmProbe>());
}

TEST_F(FormTest, UnloadAllSparesTheException)
{
    frmProbe* f = DefaultInstance<frmProbe>();
    f->Show();
    // The form passed in is the one to spare. The call without an argument then takes it too.
    Form::unloadAll(f);
    EXPECT_TRUE(IsLoaded<frmProbe>());
    Form::unloadAll();
    EXPECT_FALSE(IsLoaded<frmProbe>());
}

TEST_F(FormTest, TwipsScaleWithTheApplicationFont)
{
    const QFont original = QApplication::font();
    // The design font: 6 pixels a character, 13 a line, 15 twips a pixel.
    QFont font = original;
    // Twice the font size makes a character about twice as many pixels, so a pixel stands for half
    // the twips: 15 would become about 7.5. The ratio below is allowed 0.2 either way because font
    // metrics do not scale exactly.
    font.setPointSizeF(original.pointSizeF() * 2);
    const double x1 = TwipsPerPixelX(), y1 = TwipsPerPixelY();
    EXPECT_DOUBLE_EQ(x1, TwipsPerPixelX(original));
    QApplication::setFont(font);
    const double x2 = TwipsPerPixelX(), y2 = TwipsPerPixelY();
    // The font belongs to the whole application, so it is put back before anything is checked. The
    // last of these checks confirms that the scale follows it back.
    QApplication::setFont(original);
    EXPECT_NEAR(x1 / x2, 2.0, 0.2);
    EXPECT_NEAR(y1 / y2, 2.0, 0.2);
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), x1);

    // Both edges are converted, so neighbours in the design meet on screen.
    QWidget a, b;
    // The first widget ends at 150 + 1500 = 1650 across and 300 + 975 = 1275 down, exactly where
    // the second begins. At 15 twips a pixel that is pixel 110 and pixel 85. Converting a width by
    // itself could round differently and leave a gap or an overlap.
    PlaceTwips(&a, 150, 300, 1500, 975);
    PlaceTwips(&b, 1650, 1275, 700, 300);
    // QRect's right() and bottom() name the last pixel inside, hence the 1 added to reach the
    // neighbour's first.
    EXPECT_EQ(a.geometry().right() + 1, b.geometry().left());
    EXPECT_EQ(a.geometry().bottom() + 1, b.geometry().top());
    EXPECT_EQ(a.geometry(), QRect(TwipsToPixelsX(150), TwipsToPixelsY(300), TwipsToPixelsX(1650) - TwipsToPixelsX(150),
                                  TwipsToPixelsY(1275) - TwipsToPixelsY(300)));
    // Converting to whole pixels can lose part of a pixel, so the way back is held to one pixel's
    // worth of twips.
    EXPECT_NEAR(PixelsToTwipsX(TwipsToPixelsX(9000)), 9000, TwipsPerPixelX());
}

} // namespace

// Windows larger than the screen they open on, with a button at the far
// corner of their design.
class frmLargeFixed : public Form {
public:
    explicit frmLargeFixed(const QSize& designed)
    {
        // Equal least and greatest sizes are what mark this design as fixed, in contrast to the
        // sizable class below, which just calls resize.
        setFixedSize(designed);
        cmdFar = new QPushButton(QStringLiteral("Far"), this);
        cmdFar->setGeometry(designed.width() - 90, designed.height() - 40, 80, 30);
        lblHidden = new QLineEdit(this);
        lblHidden->setVisible(false);
    }
    QPushButton* cmdFar;
    QLineEdit* lblHidden;
};

class frmLargeSizable : public Form {
public:
    explicit frmLargeSizable(const QSize& designed) { resize(designed); }
};

TEST_F(FormTest, AWindowNeverOpensLargerThanTheRoomOnItsScreen)
{
    const QRect room = ScreenRoom(nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The room must be smaller than the available screen, or the checks against it would prove no
    // more than fitting the screen.
    ASSERT_LT(room.width(), screen.width());
    ASSERT_LT(room.height(), screen.height());
    const QSize large = screen + QSize(300, 200);

    // One that follows its size is made smaller.
    frmLargeSizable sizable(large);
    sizable.Show();
    processEvents();
    EXPECT_LE(sizable.width(), room.width());
    EXPECT_LE(sizable.height(), room.height());

    // A fixed design is kept whole in a scroll area of the room's size.
    frmLargeFixed fixed(large);
    fixed.Show();
    processEvents();
    EXPECT_LE(fixed.width(), room.width());
    EXPECT_LE(fixed.height(), room.height());
    auto* area = fixed.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->geometry(), fixed.rect());
    ASSERT_NE(area->widget(), nullptr);
    EXPECT_EQ(area->widget()->size(), large);
    EXPECT_TRUE(area->widget()->isAncestorOf(fixed.cmdFar)) << "the far button is reached by scrolling";
    // The button starts 90 from the right and is 80 wide, so its last pixel is at width - 90 + 80
    // - 1 = width - 11; down, it is height - 40 + 30 - 1 = height - 11. Its place in the design is
    // unchanged by the move into the page.
    EXPECT_EQ(fixed.cmdFar->geometry().bottomRight(), QPoint(large.width() - 11, large.height() - 11));
    // Qt hides a widget when it gets a new parent, so moved controls must be shown again, but not
    // those the design hid itself, such as lblHidden.
    EXPECT_TRUE(fixed.cmdFar->isVisible());
    EXPECT_FALSE(fixed.lblHidden->isVisible()) << "a hidden control stays hidden";
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);

    // One taller than the room only holds its scroll bar beside the design,
    // so that it needs none across.
    frmLargeFixed tall(QSize(room.width() / 2, screen.height() + 200));
    tall.Show();
    processEvents();
    auto* tallArea = tall.findChild<QScrollArea*>();
    ASSERT_NE(tallArea, nullptr);
    EXPECT_LE(tall.height(), room.height());
    EXPECT_GT(tallArea->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(tallArea->horizontalScrollBar()->maximum(), 0);

    // One that fits is left as designed.
    frmLargeFixed small(QSize(300, 200));
    small.Show();
    processEvents();
    EXPECT_EQ(small.size(), QSize(300, 200));
    EXPECT_EQ(small.findChild<QScrollArea*>(), nullptr);
}

// A form that shows itself inside the MDI area, maximised or not as chosen at construction.
// Activations are counted per instance, since the tests compare two children side by side.
class frmChild : public Form {
public:
    explicit frmChild(bool maximized) : maximized_(maximized) {}
    bool isMdiChild() const override { return true; }
    bool isMaximizedChild() const override { return maximized_; }
    int activations = 0;

protected:
    void Activated() override { ++activations; }

private:
    bool maximized_;
};

TEST_F(FormTest, AChildIsActivatedByAChangeOfChildNeverByTheProgramComingBack)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(600, 400);
    main.show();
    Form::setMdiArea(area);
    auto* first = new frmChild(false);
    auto* second = new frmChild(false);
    first->Show();
    second->Show();
    processEvents();
    ASSERT_EQ(area->activeSubWindow(), second->subWindow());
    // Showing the children may already have activated them, so the counts are taken here and later
    // checks look at the difference.
    const int firstBefore = first->activations;
    const int secondBefore = second->activations;

    // Another program takes the activation and gives it back: the area
    // deactivates its children and names the same one active again.
    area->setActiveSubWindow(nullptr);
    area->setActiveSubWindow(second->subWindow());
    processEvents();
    EXPECT_EQ(second->activations, secondBefore) << "coming back from another program is no activation";

    // Both switches happen before events are run, yet each child must gain exactly one: the
    // changes are counted one by one, not just the final state.
    area->setActiveSubWindow(first->subWindow());
    area->setActiveSubWindow(second->subWindow());
    processEvents();
    EXPECT_EQ(first->activations, firstBefore + 1);
    EXPECT_EQ(second->activations, secondBefore + 1);
    // The children go while the area still exists, and the area is cleared before main, which owns
    // it, is destroyed at the end of the test. Otherwise Form would keep a pointer to a dead area.
    Form::unloadAll();
    processEvents();
    Form::setMdiArea(nullptr);
}

TEST_F(FormTest, AChildWindowKeepsItsDesignedOrLeastSizeAndTheAreaScrolls)
{
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("File"));
    auto* area = new QMdiArea;
    // QMdiArea's scroll bars are off by default, so without these two lines there would be no
    // scrolling to check.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main.setCentralWidget(area);
    main.resize(600, 400);
    main.show();
    Form::setMdiArea(area);

    // Not maximised: its designed size inside the sub-window's frame.
    auto* normal = new frmChild(false);
    // Taller than the 400-pixel main window, so keeping this size shows that the child is not
    // squeezed to fit the area.
    normal->resize(500, 450);
    normal->Show();
    processEvents();
    EXPECT_EQ(normal->size(), QSize(500, 450));

    // Maximised: as large as the area, never below its least size.
    auto* maximized = new frmChild(true);
    // 900 is more than the 600-pixel window, so the least width wins; 200 is less than the area's
    // height, so the height follows the viewport. With a viewport 600 wide, the area would have
    // 900 - 600 = 300 left to scroll.
    maximized->setMinimumSize(900, 200);
    maximized->Show();
    processEvents();
    EXPECT_EQ(maximized->width(), 900);
    EXPECT_EQ(maximized->height(), area->viewport()->height());
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 900 - area->viewport()->width()) << "the area scrolls to the rest";
    Form::unloadAll();
    processEvents();
    Form::setMdiArea(nullptr);
}

// A window larger than the screen that follows its size by its own rules,
// with three boxes that Tab visits in an order of the design's, not in the
// order they were made.
class frmOrderedSizable : public Form {
public:
    explicit frmOrderedSizable(const QSize& designed)
    {
        resize(designed);
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        c = new QLineEdit(this);
        a->setGeometry(10, 10, 100, 24);
        b->setGeometry(10, 40, 100, 24);
        c->setGeometry(10, 70, 100, 24);
        // The two calls chain to c, b, a, the reverse of the order of creation, so a window that
        // rebuilt its tab order from creation would be found out.
        setTabOrder(c, b);
        setTabOrder(b, a);
    }
    QLineEdit* a;
    QLineEdit* b;
    QLineEdit* c;
    QList<QSize> laidOut;   // the size each layout was given

protected:
    // The base class runs first, so that pageSize() is up to date when noted. An event whose size
    // is not the page's adds a second entry, so a single entry means one layout, made at the
    // page's size.
    void resizeEvent(QResizeEvent* event) override
    {
        Form::resizeEvent(event);
        laidOut << pageSize();
        if (event->size() != pageSize()) laidOut << event->size();
    }
};

TEST_F(FormTest, AWindowMovedIntoAScrolledPageKeepsItsTabOrderAndLaysOutOnceForEachResize)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize large = screen + QSize(300, 200);
    for (const bool sizable : {true, false}) {
        SCOPED_TRACE(sizable ? "a window that follows its size" : "a fixed window");
        frmOrderedSizable window(large);
        if (!sizable) window.setFixedSize(large);
        // Taken before Show, while the boxes are still direct children of the window, as the order
        // to compare with after they move into the scrolled page.
        const QList<QWidget*> designed = TabStops(&window);
        ASSERT_EQ(designed.size(), 3);
        ASSERT_NE(designed, (QList<QWidget*>{window.a, window.b, window.c})) << "the design's own order";
        window.Show();
        processEvents();
        ASSERT_NE(window.findChild<QScrollArea*>(), nullptr) << "the window scrolls";
        EXPECT_EQ(TabStops(&window), designed) << "Tab visits the boxes in the designed order";
        if (!sizable) continue;

        // Drops the layouts made while opening, so that the count below belongs to the one resize
        // that follows.
        window.laidOut.clear();
        window.resize(window.size() - QSize(40, 30));
        processEvents();
        ASSERT_FALSE(window.laidOut.isEmpty()) << "the rules lay the page out";
        EXPECT_EQ(window.laidOut.size(), 1) << "once for one resize";
        EXPECT_EQ(window.laidOut.first(), window.findChild<QScrollArea*>()->widget()->size()) << "at the page's size";
    }
}

// A child window wider and taller than the main window's area, with a box
// and a list that stand partly past the area's right and bottom edges.
class frmLargeChild : public frmChild {
public:
    // At 1000 by 700 it exceeds the test's 700 by 500 main window both ways. The check box and the
    // list get no place here: the test sets them once the view's real size is known.
    frmLargeChild() : frmChild(false)
    {
        resize(1000, 700);
        txtFirst = new QLineEdit(this);
        txtFirst->setGeometry(10, 10, 100, 24);
        chkDone = new QCheckBox(QStringLiteral("Done"), this);
        lstItems = new QListWidget(this);
        lstItems->addItems({QStringLiteral("Advil"), QStringLiteral("Aleve"), QStringLiteral("Tylenol")});
        txtFar = new QLineEdit(this);
        txtFar->setGeometry(900, 650, 80, 24);
    }
    QLineEdit* txtFirst;
    QCheckBox* chkDone;
    QListWidget* lstItems;
    QLineEdit* txtFar;
};

TEST_F(FormTest, AClickIntoAControlPartlyOutOfTheAreasViewLandsWhereItWasAimedAndTabStillScrollsToIt)
{
    using qv::test::SendMouse;
    // Outside the test child, the test hands over to a run on a 1366 by 768 screen and ends with
    // that run's result. The rest is executed in the child.
    if (!qv::test::InTestChild()) {
        EXPECT_TRUE(qv::test::RunTestOnScreen(QSize(1366, 768), path(QStringLiteral("screen.json")), 120));
        return;
    }
    QMainWindow main;
    auto* area = new QMdiArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main.setCentralWidget(area);
    main.resize(700, 500);
    main.show();
    // A widget has the keyboard focus only in the active window, so the focus checks and Tab below
    // depend on this.
    QApplication::setActiveWindow(&main);
    Form::setMdiArea(area);
    auto* child = new frmLargeChild;
    child->Show();
    processEvents();
    QWidget* view = area->viewport();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    ASSERT_GT(down->maximum(), 0);
    // The box stands across the view's right edge, the list across its bottom.
    const QPoint origin = child->mapTo(view, QPoint(0, 0));
    child->chkDone->setGeometry(view->width() - origin.x() - 30, 100, 120, 24);
    child->lstItems->setGeometry(20, view->height() - origin.y() - 40, 200, 120);
    processEvents();
    const auto scrolled = [&] { return QStringLiteral("%1 across, %2 down").arg(across->value()).arg(down->value()); };
    const QString still = scrolled();

    // A press and a release at one place on the screen, as a person clicks:
    // the press gives the focus by the window system, as a real one does.
    const auto click = [&](QWidget* control, const QPoint& at, bool twice) {
        // The point is fixed on the view and mapped back to the control afresh for each event. If
        // the press scrolled the area 90 pixels across, the release would land at x 98 in the box
        // instead of 8, as it would under a still mouse.
        const QPoint onView = control->mapTo(view, at);
        const auto here = [&] { return control->mapFrom(view, onView); };
        SendMouse(control, QEvent::MouseButtonPress, here());
        SendMouse(control, QEvent::MouseButtonRelease, here());
        if (!twice) return;
        // Qt reports the second press of a double click as a double-click event in place of a
        // press, so the order is press, release, double click, release.
        SendMouse(control, QEvent::MouseButtonDblClick, here());
        SendMouse(control, QEvent::MouseButtonRelease, here());
    };
    click(child->chkDone, QPoint(8, 12), false);
    processEvents();
    EXPECT_EQ(scrolled(), still) << "the page stays where it was clicked";
    EXPECT_TRUE(child->chkDone->hasFocus());
    EXPECT_TRUE(child->chkDone->isChecked()) << "the box the click was aimed at is ticked";

    // A list takes its mouse events on its viewport, and visualItemRect is in the viewport's
    // coordinates too, so the click goes there and not to the list itself.
    QWidget* entries = child->lstItems->viewport();
    const QRect advil = child->lstItems->visualItemRect(child->lstItems->item(0));
    click(entries, advil.center(), true);
    processEvents();
    EXPECT_EQ(scrolled(), still);
    ASSERT_NE(child->lstItems->currentItem(), nullptr);
    EXPECT_EQ(child->lstItems->currentItem()->text(), QStringLiteral("Advil")) << "the entry double-clicked is chosen";

    // The keyboard moves the focus to a control out of view: the area
    // scrolls to it, and back.
    const auto inView = [view](QWidget* control) {
        return view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
    };
    ASSERT_FALSE(inView(child->txtFar));
    ASSERT_TRUE(qv::test::TabInto(child, child->txtFar));
    EXPECT_TRUE(inView(child->txtFar)) << "Tab scrolls the area to the control it reaches";
    // With txtFar's right edge at 980 in a view at most 700 wide, the area has moved at least 280
    // across, which puts txtFirst, at 10 to 110, out of view. Going back therefore needs a scroll
    // as well.
    ASSERT_TRUE(qv::test::TabInto(child, child->txtFirst, true));
    EXPECT_TRUE(inView(child->txtFirst)) << "and Shift+Tab back";
    Form::unloadAll();
    processEvents();
    Form::setMdiArea(nullptr);
}
