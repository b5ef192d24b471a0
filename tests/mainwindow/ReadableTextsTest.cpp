// Every text of every window (EveryWindow) reads on a dark desktop and on a
// light one: each window is drawn, page by page of its tabs, as the program
// draws it under the desktop's palette, and each piece of text drawn (a
// label, a grid's cell, a small calendar's day, a chart's label) is measured
// against the colour around it. The pictures of the navigation bar read on
// the bar's buttons.
#include "EveryWindow.h"

#include "mainwindow/frmMain.h"
#include "support/Contrast.h"
#include "support/DrawnTexts.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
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

// The texts of `window` as it shows now that read too faintly, each once. A
// greyed control is left out: it is not read, only seen to be off; so is a
// selected text, which the desktop writes in its selection's pair.
void FaintTexts(QWidget* window, const QString& windowName, QStringList& faults, int& measured)
{
    const QImage image = window->grab().toImage();
    const QColor selected = QApplication::palette().color(QPalette::HighlightedText);
    const QColor selection = QApplication::palette().color(QPalette::Highlight);
    for (const DrawnText& t : DrawnTexts(window)) {
        if (t.text.trimmed().isEmpty() || !t.painter || !t.painter->isEnabled() || DrawsOwnColours(t.painter)
            || t.ink == selected || t.ink == selection)
            continue;
        // A text the window's edge cuts is scrolled to before it is read.
        if (!image.rect().contains(t.rect.toAlignedRect())) continue;
        const QRect within(t.painter->mapTo(window, QPoint(0, 0)), t.painter->size());
        QList<QRect> covered;
        for (QWidget* child : t.painter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) covered << QRect(child->mapTo(window, QPoint(0, 0)), child->size());
        const QColor ground = GroundBeside(image, t.rect.toAlignedRect(), within, covered);
        if (!ground.isValid()) continue;
        ++measured;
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

// Every page of every tab of `window` in turn, then as it was.
void FaintTextsOfEveryPage(QWidget* window, const QString& windowName, QStringList& faults, int& measured)
{
    FaintTexts(window, windowName, faults, measured);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        const QPointer<QTabWidget> alive(tabs);
        const int shown = tabs->currentIndex();
        for (int i = 0; alive && i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            FaintTexts(window, windowName + QStringLiteral(" (") + tabs->tabText(i) + QLatin1Char(')'), faults, measured);
        }
        if (alive) tabs->setCurrentIndex(shown);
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
        SeedTypicalDay();
        responder().allowUnplanned();
        QStringList faults;
        int windows = 0;
        int measured = 0;
        const bool loaded = WalkEveryWindow([&](const QString& name, QWidget* window) {
            ++windows;
            FaintTextsOfEveryPage(window, name, faults, measured);
        });
        ASSERT_TRUE(loaded) << "the main window loads";
        EXPECT_GT(windows, 60) << "the walk looks at every window";
        EXPECT_GT(measured, 3000) << "the walk measures the texts of every window";
        EXPECT_TRUE(faults.isEmpty()) << "on a " << desktopName << " desktop, " << faults.size()
                                      << " texts read too faintly:\n"
                                      << faults.join(u'\n').toStdString();
    }
};

TEST_F(ReadableTextsTest, EveryTextReadsOnADarkDesktop) { walkUnder(DarkDesktop(), "dark"); }

TEST_F(ReadableTextsTest, EveryTextReadsOnALightDesktop) { walkUnder(LightDesktop(), "light"); }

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

} // namespace
