// Every text of every window (EveryWindow) reads on a dark desktop and on a
// light one: each window is drawn, page by page of its tabs, as the program
// draws it under the desktop's palette, and each piece of text drawn (a
// label, a grid's cell, a small calendar's day, a chart's label) is measured
// against the colour around it. The pictures of the navigation bar read on
// the bar's buttons. The walk runs too under a real dark desktop style, whose
// headers, tabs and buttons take their grounds from roles of its own choice.
#include "EveryWindow.h"

#include "bodyweight/frmWeighIn.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "profile/frmUserInfo.h"
#include "recipes/frmShop.h"
#include "mainwindow/frmMain.h"
#include "support/Contrast.h"
#include "support/DesktopStyle.h"
#include "support/DrawnTexts.h"
#include "support/Fixture.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <set>
#include <QTabBar>
#include <QStandardItemModel>
#include <QTableView>
#include <tuple>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

// Controls that draw in colours of their own design whatever the desktop's,
// each with its reason.
struct OwnColours {
    const char* control;
    const char* reason;
};
const OwnColours DesignedColours[] = {
    {"qv::CalendarControl",
     "the big calendar writes its days and items in its design's colours on its design's grounds, the same on "
     "every desktop"},
};

bool DrawsOwnColours(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        for (const OwnColours& o : DesignedColours)
            if (w->inherits(o.control)) return true;
    return false;
}

// An ink as it shows on a ground, that ground, and the kind of control that
// writes it (Qt's class the control is made of).
using Pair = std::tuple<QRgb, QRgb, QString>;

QString KindOf(const QWidget* w)
{
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
        w = area;
    const QMetaObject* m = w->metaObject();
    while (m->superClass() && QByteArray(m->className()).contains("::")) m = m->superClass();
    return QString::fromLatin1(m->className());
}

// The pairs of ink and ground the desktop's style writes texts in with the
// desktop's colours alone, on plain controls of every kind the windows hold
// (a grid with its headers, tabs not chosen, a link, boxes, buttons, a
// frame, a month with the days of the months beside it): the desktop's own
// design, the same in every program.
// A style may write some of them fainter than the program's own texts must
// read (a header's labels, the captions of tabs not chosen); the walk judges
// the colours the program gives, never the desktop's own.
std::set<Pair> DesktopsOwnPairs()
{
    QWidget plain;
    plain.resize(960, 620);
    auto* cells = new QStandardItemModel(3, 2, &plain);
    cells->setHorizontalHeaderLabels({QStringLiteral("Header"), QStringLiteral("Column")});
    cells->setItem(0, 0, new QStandardItem(QStringLiteral("Cell")));
    cells->setItem(1, 1, new QStandardItem(QStringLiteral("12.5")));
    for (const int left : {5, 640}) {   // one grid with the focus, one without
        auto* grid = new QTableView(&plain);
        grid->setModel(cells);
        grid->setGeometry(left, 5, 300, 150);
        if (left == 5) grid->setFocus();
    }
    auto* bar = new QTabBar(&plain);
    bar->setGeometry(5, 165, 300, 30);
    auto* strip = new QTabBar(&plain);   // tabs of a strip without a base line, not spread
    strip->setGeometry(5, 360, 300, 30);
    strip->setDrawBase(false);
    strip->setExpanding(false);
    for (QTabBar* b : {bar, strip})
        for (const char* tab : {"Chosen", "Other", "Third"}) b->addTab(QString::fromLatin1(tab));
    auto* tabs = new QTabWidget(&plain);
    tabs->setGeometry(320, 5, 300, 150);
    tabs->addTab(new QLabel(QStringLiteral("Page")), QStringLiteral("Chosen"));
    tabs->addTab(new QWidget, QStringLiteral("Other"));
    auto* link = new QLabel(QStringLiteral("<a href=\"x\">a link</a> and text"), &plain);
    link->setGeometry(5, 205, 300, 25);
    (new QPushButton(QStringLiteral("Button"), &plain))->setGeometry(5, 240, 100, 30);
    auto* list = new QComboBox(&plain);
    list->addItem(QStringLiteral("Entry"));
    list->setGeometry(110, 240, 100, 30);
    (new QLineEdit(QStringLiteral("Box"), &plain))->setGeometry(215, 240, 100, 30);
    auto* frame = new QGroupBox(QStringLiteral("Frame"), &plain);
    frame->setGeometry(320, 165, 300, 100);
    (new QCheckBox(QStringLiteral("Check"), frame))->setGeometry(10, 30, 100, 25);
    (new QCalendarWidget(&plain))->setGeometry(5, 400, 300, 200);   // days of other months, greyed
    plain.show();
    plain.activateWindow();
    QApplication::processEvents();
    const QImage image = plain.grab().toImage();
    std::set<Pair> own;
    for (const DrawnText& t : DrawnTexts(&plain)) {
        if (!t.painter) continue;
        const QRect within(t.painter->mapTo(&plain, QPoint(0, 0)), t.painter->size());
        const QColor ground = GroundBeside(image, t.rect.toAlignedRect(), within);
        if (ground.isValid()) own.insert({Over(t.ink, ground).rgb(), ground.rgb(), KindOf(t.painter)});
    }
    return own;
}

// The pieces of text that one widget draws side by side on one line in one
// ink as one (a caption whose access key is drawn underlined on its own).
QList<DrawnText> WholeWords(const QList<DrawnText>& pieces)
{
    QList<DrawnText> out;
    for (const DrawnText& t : pieces) {
        if (!out.isEmpty()) {
            DrawnText& last = out.back();
            if (last.painter == t.painter && last.ink == t.ink && std::abs(last.rect.top() - t.rect.top()) < 1
                && t.rect.left() >= last.rect.right() - 1 && t.rect.left() <= last.rect.right() + 2) {
                last.text += t.text;
                last.rect = last.rect.united(t.rect);
                continue;
            }
        }
        out << t;
    }
    return out;
}

// Whether the same text is drawn again over `texts[i]` by the same widget, a
// pixel or two from it: the one below is a shadow, the one on top is read.
bool DrawnOver(const QList<DrawnText>& texts, qsizetype i)
{
    const DrawnText& t = texts[i];
    for (qsizetype j = i + 1; j < texts.size(); ++j) {
        const DrawnText& u = texts[j];
        if (u.painter == t.painter && u.text == t.text && std::abs(u.rect.x() - t.rect.x()) <= 2
            && std::abs(u.rect.y() - t.rect.y()) <= 2)
            return true;
    }
    return false;
}

// The texts of `window` as it shows now that read too faintly, each once. A
// greyed control is left out: it is not read, only seen to be off. Texts on
// the selection's ground (a selected row, a title band in the highlight)
// are read as every other text. The window
// is read as a person reads it, in front: a style may write the texts of a
// window in the back fainter.
void FaintTexts(QWidget* window, const QString& windowName, const std::set<Pair>& desktops, QStringList& faults,
                int& measured)
{
    window->window()->activateWindow();
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    const QColor selection = QApplication::palette().color(QPalette::Highlight);
    const QList<DrawnText> texts = WholeWords(DrawnTexts(window));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        if (t.text.trimmed().isEmpty() || !t.painter || !t.painter->isEnabled() || DrawsOwnColours(t.painter)
            || t.ink == selection || DrawnOver(texts, i))
            continue;
        // A text the window's edge cuts is scrolled to before it is read.
        if (!image.rect().contains(t.rect.toAlignedRect())) continue;
        const QRect within(t.painter->mapTo(window, QPoint(0, 0)), t.painter->size());
        QList<QRect> covered;
        for (QWidget* child : t.painter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) covered << QRect(child->mapTo(window, QPoint(0, 0)), child->size());
        const QColor ground = GroundBeside(image, t.rect.toAlignedRect(), within, covered);
        if (!ground.isValid()) continue;
        // A box's chosen text (the figure a window opens with chosen, so that
        // a figure typed takes its place) is written in the selection's pair.
        if (const auto* box = qobject_cast<const QLineEdit*>(t.painter.data()); box && box->hasSelectedText()) continue;
        ++measured;
        if (desktops.contains({Over(t.ink, ground).rgb(), ground.rgb(), KindOf(t.painter)})) continue;
        const double contrast = MeasuredContrast(Over(t.ink, ground), ground);
        const double least = LargeText(t.font) ? 3.0 : 4.5;
        if (contrast >= least) continue;
        const QString fault = QStringLiteral("%1: \"%2\" of %3 in %4 on %5 reads at %6:1")
                                  .arg(windowName, t.text,
                                       t.painter->objectName().isEmpty()
                                           ? QString::fromLatin1(t.painter->metaObject()->className())
                                           : t.painter->objectName(),
                                       t.ink.name(), ground.name())
                                  .arg(contrast, 0, 'f', 2);
        if (!faults.contains(fault)) faults << fault;
    }
}

// A style may fade a control from one state to another (the Adwaita styles
// do, over a few tenths of a second, when a page turned to enables a button):
// the window is read once its picture stops changing, as a person reads it.
// A page still changing after a second is a failure: its texts would be read
// half faded.
void Settle(QWidget* window)
{
    QImage shown = window->grab().toImage();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000) {
        QElapsedTimer step;
        step.start();
        while (step.elapsed() < 40) QApplication::processEvents();
        QImage now = window->grab().toImage();
        if (now == shown) return;
        shown = std::move(now);
    }
    QStringList pages;
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->isVisibleTo(window)) pages << tabs->tabText(tabs->currentIndex());
    ADD_FAILURE() << window->metaObject()->className() << " (" << pages.join(QStringLiteral(", ")).toStdString()
                  << "): the page still changes after " << waited.elapsed() << " ms; its texts are not read settled";
}

// Every page of every tab of `window` in turn, then as it was.
void FaintTextsOfEveryPage(QWidget* window, const QString& windowName, const std::set<Pair>& desktops,
                           QStringList& faults, int& measured)
{
    FaintTexts(window, windowName, desktops, faults, measured);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        const QPointer<QTabWidget> alive(tabs);
        const int shown = tabs->currentIndex();
        for (int i = 0; alive && i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            Settle(window);
            FaintTexts(window, windowName + QStringLiteral(" (") + tabs->tabText(i) + QLatin1Char(')'), desktops, faults,
                       measured);
        }
        if (alive) tabs->setCurrentIndex(shown);
    }
}

// The states a window's choices open, each read as the window's pages are:
// every method and diet of the weigh-in (the body-fat boxes it colours, the
// diet's boxes).
void FaintTextsOfEveryChoice(QWidget* window, const QString& windowName, const std::set<Pair>& desktops,
                             QStringList& faults, int& measured)
{
    auto* weighIn = qobject_cast<frmWeighIn*>(window);
    if (!weighIn) return;
    // Figures in the boxes a method colours, so that their text is read.
    for (QLineEdit* box : weighIn->cboBF->parentWidget()->findChildren<QLineEdit*>())
        if (box->text().isEmpty() && box->isEnabled() && !box->isReadOnly() && !box->parentWidget()->inherits("QComboBox"))
            box->setText(QStringLiteral("12"));
    for (QComboBox* choice : {weighIn->cboBF, weighIn->cboDiet}) {
        for (int i = 0; i < choice->count(); ++i) {
            if (choice->currentIndex() == i) continue;
            weighIn->NutritionTab->setCurrentWidget(
                [&] {
                    for (int t = 0; t < weighIn->NutritionTab->count(); ++t)
                        if (weighIn->NutritionTab->widget(t)->isAncestorOf(choice)) return weighIn->NutritionTab->widget(t);
                    return weighIn->NutritionTab->currentWidget();
                }());
            choice->setCurrentIndex(i);
            emit choice->activated(i);
            QApplication::processEvents();
            Settle(window);
            FaintTexts(window, windowName + QStringLiteral(" (") + choice->currentText() + QLatin1Char(')'), desktops,
                       faults, measured);
        }
    }
}

// A desktop that the GTK platform theme gives Qt under GTK's Adwaita:dark
// (QT_QPA_PLATFORMTHEME=gtk3, GTK_THEME=Adwaita:dark, read under X): its
// colours on Qt's Fusion style, which that theme asks for.
QPalette GtkAdwaitaDark()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QRgb rgb) {
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, role, QColor::fromRgb(rgb));
    };
    set(QPalette::Window, 0x323232);
    set(QPalette::WindowText, 0xF0F0F0);
    set(QPalette::Base, 0x242424);
    set(QPalette::AlternateBase, 0x2B2B2B);
    set(QPalette::Text, 0xF0F0F0);
    set(QPalette::PlaceholderText, 0xF0F0F0);
    set(QPalette::Button, 0x323232);
    set(QPalette::ButtonText, 0xF0F0F0);
    set(QPalette::BrightText, 0x4B4B4B);
    set(QPalette::Light, 0x4B4B4B);
    set(QPalette::Midlight, 0x2A2A2A);
    set(QPalette::Mid, 0x262626);
    set(QPalette::Dark, 0x212121);
    set(QPalette::Shadow, 0x191919);
    set(QPalette::Highlight, 0x308CC6);
    set(QPalette::HighlightedText, 0xF0F0F0);
    set(QPalette::Link, 0x308CC6);
    set(QPalette::LinkVisited, 0xFF00FF);
    set(QPalette::ToolTipBase, 0xFFFFDC);
    set(QPalette::ToolTipText, 0x000000);
    return p;
}

// A high-contrast scheme: one ink on one ground everywhere, greyed texts
// included, and a selection in a bright colour of its own.
QPalette HighContrast(bool whiteOnBlack)
{
    const QColor ground = whiteOnBlack ? Qt::black : Qt::white;
    const QColor ink = whiteOnBlack ? Qt::white : Qt::black;
    QPalette p(ink, ground, ink, ink, ground, ink, ink, ground, ground);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Highlight, whiteOnBlack ? QColor(0x1A, 0xEB, 0xFF) : QColor(0x37, 0x00, 0x6E));
        p.setColor(g, QPalette::HighlightedText, whiteOnBlack ? Qt::black : Qt::white);
        p.setColor(g, QPalette::Link, whiteOnBlack ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0x00, 0x9F));
        p.setColor(g, QPalette::ToolTipBase, ground);
        p.setColor(g, QPalette::ToolTipText, ink);
        p.setColor(g, QPalette::PlaceholderText, ink);
    }
    return p;
}

// The pixels of `rect` in `image` that stand 3:1 apart from `ground`.
int PixelsApartFrom(const QImage& image, const QRect& rect, const QColor& ground)
{
    int apart = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.rect().contains(x, y) && MeasuredContrast(image.pixelColor(x, y), ground) >= 3.0) ++apart;
    return apart;
}

// The pixels that change by 3:1 or more when `control` takes the focus from
// `elsewhere` (from nowhere when null), as it draws itself: what a person
// sees of the focus.
int FocusSeen(QWidget* control, QWidget* elsewhere, Qt::FocusReason reason)
{
    QWidget* window = control->window();
    window->activateWindow();
    if (elsewhere)
        elsewhere->setFocus(reason);
    else
        control->clearFocus();
    QApplication::processEvents();
    const QImage before = control->grab().toImage();
    control->setFocus(reason);
    QApplication::processEvents();
    const QImage after = control->grab().toImage();
    int changed = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (MeasuredContrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0) ++changed;
    return changed;
}

// The push buttons and drop-down lists of `window` as it shows now whose
// focus cannot be seen: fewer pixels change by 3:1 as the focus comes than
// a frame half round the control would change.
void UnseenFocus(QWidget* window, const QString& windowName, QStringList& faults, int& framed)
{
    QList<QWidget*> controls;
    for (QPushButton* b : window->findChildren<QPushButton*>()) controls << b;
    for (QComboBox* c : window->findChildren<QComboBox*>()) controls << c;
    for (QWidget* control : controls) {
        if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus
            || qobject_cast<QAbstractItemView*>(control->parentWidget() ? control->parentWidget()->parentWidget() : nullptr))
            continue;
        ++framed;
        const int seen = FocusSeen(control, nullptr, Qt::OtherFocusReason);
        if (seen >= control->width() + control->height()) continue;
        const QString name = control->objectName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className()) + QStringLiteral(" \"")
                                       + (qobject_cast<QPushButton*>(control) ? qobject_cast<QPushButton*>(control)->text()
                                                                               : qobject_cast<QComboBox*>(control)->currentText())
                                       + QLatin1Char('"')
                                 : control->objectName();
        faults << QStringLiteral("%1: the focus of %2 changes %3 pixels by 3:1").arg(windowName, name).arg(seen);
    }
}

class ReadableTextsTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
    void TearDown() override
    {
        QApplication::setPalette(QPalette());
        QvTest::TearDown();
    }

    void walkUnder(const QPalette& desktop, const char* desktopName)
    {
        QApplication::setPalette(desktop);
        walk(desktopName);
    }

    void walk(const char* desktopName)
    {
        SeedTypicalDay();
        responder().allowUnplanned();
        const std::set<Pair> desktops = DesktopsOwnPairs();
        QStringList faults;
        int windows = 0;
        int measured = 0;
        QStringList unseen;
        int framed = 0;
        const bool loaded = WalkEveryWindow([&](const QString& name, QWidget* window) {
            ++windows;
            FaintTextsOfEveryPage(window, name, desktops, faults, measured);
            FaintTextsOfEveryChoice(window, name, desktops, faults, measured);
            UnseenFocus(window, name, unseen, framed);
        });
        ASSERT_TRUE(loaded) << "the main window loads";
        EXPECT_GT(windows, 60) << "the walk looks at every window";
        EXPECT_GT(measured, 3000) << "the walk measures the texts of every window";
        EXPECT_TRUE(faults.isEmpty()) << "on a " << desktopName << " desktop, " << faults.size()
                                      << " texts read too faintly:\n"
                                      << faults.join(u'\n').toStdString();
        EXPECT_GT(framed, 200) << "the walk gives the focus to the buttons and lists of every window";
        EXPECT_TRUE(unseen.isEmpty()) << "on a " << desktopName << " desktop, " << unseen.size()
                                      << " buttons and lists show no focus:\n"
                                      << unseen.join(u'\n').toStdString();
    }
};

TEST_F(ReadableTextsTest, EveryTextReadsOnADarkDesktop) { walkUnder(DarkDesktop(), "dark"); }

TEST_F(ReadableTextsTest, EveryTextReadsOnALightDesktop) { walkUnder(LightDesktop(), "light"); }

TEST_F(ReadableTextsTest, EveryTextReadsUnderTheAdwaitaDarkStyle)
{
    const DesktopStyle adwaita("Adwaita-Dark", "adwaita-qt6");
    ASSERT_TRUE(adwaita.installed());
    walk("Adwaita-Dark");
}

// The program's style stands on Qt's Fusion here, as under the GTK theme.
// Every window is read too after each method and diet of the weigh-in.
TEST_F(ReadableTextsTest, EveryTextReadsUnderGtkAdwaitaDark) { walkUnder(GtkAdwaitaDark(), "GTK Adwaita:dark"); }

TEST_F(ReadableTextsTest, EveryTextReadsUnderAHighContrastScheme)
{
    walkUnder(HighContrast(true), "white-on-black high-contrast");
}

// The pictures of the navigation bar are seen whole on their buttons, on a
// dark desktop and on a light one: what of each reads 3:1 against the button
// spans (nearly) all that it draws, not a part of it.
TEST_F(ReadableTextsTest, TheNavigationPicturesAreSeenWholeOnTheirButtons)
{
    for (const auto& [desktop, name] : {std::pair{DarkDesktop(), "dark"}, std::pair{LightDesktop(), "light"}}) {
        QApplication::setPalette(desktop);
        frmMain main;
        for (QToolButton* b : main.PushButton1) {
            if (b->isHidden()) continue;
            const QImage picture = b->icon().pixmap(32, 32).toImage();
            const QColor ground = b->palette().color(QPalette::Button);
            QRect drawn, reads;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    if (c.alpha() < 128) continue;
                    drawn |= QRect(x, y, 1, 1);
                    if (MeasuredContrast(Over(c, ground), ground) >= 3.0) reads |= QRect(x, y, 1, 1);
                }
            ASSERT_FALSE(drawn.isEmpty()) << b->text().toStdString();
            const double seen = double(reads.width()) * reads.height() / (double(drawn.width()) * drawn.height());
            EXPECT_GE(seen, 0.8) << "the picture of \"" << b->text().toStdString() << "\" (" << b->objectName().toStdString()
                                 << ") on a " << name << " desktop: what reads spans " << seen << " of it";
        }
    }
}

struct Desktop {
    const char* name;
    std::function<QPalette()> palette;   // none: the desktop style's own
    const char* style = nullptr;
};

const Desktop Desktops[] = {
    {"light", LightDesktop},
    {"dark", DarkDesktop},
    {"GTK Adwaita:dark", GtkAdwaitaDark},
    {"white-on-black high-contrast", [] { return HighContrast(true); }},
    {"Adwaita-Dark style", {}, "Adwaita-Dark"},
};

// Runs `check` under each desktop the walk knows: its style installed, or
// its palette set and put back after.
void UnderEachDesktop(const std::function<void(const Desktop&)>& check)
{
    for (const Desktop& d : Desktops) {
        SCOPED_TRACE(d.name);
        std::optional<DesktopStyle> style;
        if (d.style) {
            style.emplace(d.style, "adwaita-qt6");
            ASSERT_TRUE(style->installed());
        } else {
            QApplication::setPalette(d.palette());
        }
        check(d);
        if (!d.style) QApplication::setPalette(QPalette());
    }
}

// A check box's box is seen ticked and unticked, in a grid's cell, in a
// list's entry and on a window's ground: 3:1 against the ground it stands on,
// under every desktop the walk knows.
TEST_F(ReadableTextsTest, CheckBoxesAreSeenTickedAndUnticked)
{
    UnderEachDesktop([&](const Desktop& d) {
        QWidget window;
        window.resize(420, 260);
        SpreadGrid grid(&window);
        grid.setGeometry(5, 5, 200, 120);
        grid.setMaxCols(1);
        grid.setMaxRows(2);
        grid.setPosition(1, -1);
        grid.setCellType(SpreadGrid::CellCheckBox);
        grid.setCellText(1, 2, QStringLiteral("1"));
        QListWidget list(&window);
        list.setGeometry(210, 5, 200, 120);
        for (const bool ticked : {false, true}) {
            auto* item = new QListWidgetItem(ticked ? QStringLiteral("Ticked") : QStringLiteral("Unticked"), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
        QCheckBox box(QStringLiteral("Unticked"), &window);
        box.setGeometry(5, 140, 200, 30);
        QCheckBox ticked(QStringLiteral("Ticked"), &window);
        ticked.setChecked(true);
        ticked.setGeometry(210, 140, 200, 30);
        window.show();
        grid.view()->setFocus();   // the lists without a selection: the grid's first cell is its current one
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        const int least = 2 * box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box);

        for (int row = 1; row <= 2; ++row) {
            const QModelIndex index = grid.view()->model()->index(row - 1, 0);
            QRect cell = grid.view()->visualRect(index).adjusted(1, 1, -1, -1);
            cell.translate(grid.view()->viewport()->mapTo(&window, QPoint(0, 0)));
            const QColor ground = shot.pixelColor(QPoint(cell.left() + 3, cell.center().y()));
            EXPECT_GE(PixelsApartFrom(shot, cell, ground), least) << "the grid's " << (row == 1 ? "unticked" : "ticked") << " box";
        }
        for (int row = 0; row < 2; ++row) {
            QRect entry = list.visualItemRect(list.item(row));
            entry.setWidth(entry.height() + 6);   // the box, left of the text
            entry.translate(list.viewport()->mapTo(&window, QPoint(0, 0)));
            const QColor ground = shot.pixelColor(QPoint(entry.left() + 1, entry.center().y()));
            EXPECT_GE(PixelsApartFrom(shot, entry, ground), least) << "the list's " << (row == 0 ? "unticked" : "ticked") << " box";
        }
        for (QCheckBox* b : {&box, &ticked}) {
            QStyleOptionButton option;
            option.initFrom(b);
            QRect indicator = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b);
            indicator.translate(b->mapTo(&window, QPoint(0, 0)));
            const QColor ground = shot.pixelColor(b->mapTo(&window, QPoint(b->width() - 2, 1)));
            EXPECT_GE(PixelsApartFrom(shot, indicator, ground), least) << b->text().toStdString() << " check box";
        }
    });
}

// Where the focus is can be seen: User Settings' Save (its default button),
// the weigh-in's AM/PM list on its band and Shopping Lists' list of lists
// as the window opens with the focus in it, under every desktop the walk
// knows.
TEST_F(ReadableTextsTest, TheFocusIsSeenOnButtonsAndLists)
{
    ASSERT_NO_THROW(OpenDatabases());
    SetCurrentUser(AddUser(QStringLiteral("Alex"), {{QStringLiteral("sex"), QStringLiteral("M")},
                                                    {QStringLiteral("personal_measurements"), QStringLiteral("lbs")},
                                                    {QStringLiteral("currentweight"), 180}}));
    CurrentDate = QStringLiteral("2026-01-15");
    responder().allowUnplanned();
    UnderEachDesktop([&](const Desktop& d) {
        struct Case {
            const char* control;
            std::function<Form*()> open;
            std::function<QWidget*(Form*)> focused;
            std::function<QWidget*(Form*)> elsewhere;
            Qt::FocusReason reason;
        };
        const Case cases[] = {
            {"User Settings' Save", [] { return DefaultInstance<frmUserInfo>(); },
             [](Form* f) {
                 static_cast<frmUserInfo*>(f)->cmdSave->setEnabled(true);
                 return static_cast<frmUserInfo*>(f)->cmdSave;
             },
             [](Form* f) { return static_cast<frmUserInfo*>(f)->txtName; }, Qt::TabFocusReason},
            {"the weigh-in's AM/PM list", [] { return DefaultInstance<frmWeighIn>(); },
             [](Form* f) { return static_cast<frmWeighIn*>(f)->cboAM; },
             [](Form* f) { return static_cast<frmWeighIn*>(f)->cboAM2; }, Qt::TabFocusReason},
            {"Shopping Lists' list", [] { return DefaultInstance<frmShop>(); },
             [](Form* f) { return static_cast<frmShop*>(f)->cboShop; },
             [](Form* f) { return static_cast<frmShop*>(f)->txtName; }, Qt::OtherFocusReason},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            Form* f = c.open();
            f->Show();
            QApplication::processEvents();
            QWidget* control = c.focused(f);
            const int seen = FocusSeen(control, c.elsewhere(f), c.reason);
            EXPECT_GE(seen, control->width() + control->height()) << "pixels that show the focus";
            Form::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
}

} // namespace
