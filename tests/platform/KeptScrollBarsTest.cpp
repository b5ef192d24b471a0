// A grid in a page that scrolls down, its columns wider than it: while the
// page shows the grid's top and hides its own bar across, a bar in view at
// the view's bottom scrolls the grid; scrolled down to the grid's own bar, it
// goes.
#include "platform/forms/Form.h"
#include "platform/forms/KeptScrollBars.h"
#include "support/PlatformTest.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

using namespace qv;

namespace {

class KeptScrollBarsTest : public qv::test::PlatformTest {};

TEST_F(KeptScrollBarsTest, AGridWhoseOwnBarIsBelowTheViewIsScrolledByABarInView)
{
    Form window;   // the window kit installs the rule
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 400, 300);
    auto* page = new QWidget;
    page->resize(380, 600);
    auto* grid = new QTableWidget(30, 12, page);
    grid->setGeometry(10, 100, 360, 480);   // its bar across at about 560, the view 300 high
    for (int c = 0; c < 12; ++c) grid->setColumnWidth(c, 90);
    area->setWidget(page);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();

    QWidget* view = area->viewport();
    QScrollBar* own = grid->horizontalScrollBar();
    ASSERT_TRUE(own->isVisible());
    ASSERT_GT(own->maximum(), 0);
    ASSERT_GT(own->mapTo(view, QPoint(0, 0)).y(), view->height()) << "the grid's own bar is below the view";
    QScrollBar* kept = KeptScrollBar(grid, Qt::Horizontal);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());
    const QRect place(kept->mapTo(view, QPoint(0, 0)), kept->size());
    EXPECT_TRUE(view->rect().contains(place)) << "in view";
    EXPECT_EQ(place.bottom(), view->rect().bottom()) << "at the view's bottom";
    EXPECT_EQ(place.left(), own->mapTo(view, QPoint(0, 0)).x()) << "under the grid";
    // It moves the grid, and follows the grid's own bar.
    kept->setValue(kept->maximum());
    EXPECT_EQ(own->value(), own->maximum());
    own->setValue(1);
    EXPECT_EQ(kept->value(), 1);
    EXPECT_EQ(KeptScrollBar(grid, Qt::Vertical), nullptr) << "the grid's bar down is in view";

    // Scrolled down to the grid's own bar: the kept one goes.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_LE(own->mapTo(view, QPoint(0, 0)).y() + own->height(), view->height());
    EXPECT_EQ(KeptScrollBar(grid, Qt::Horizontal), nullptr);
    // And back up: it comes back.
    area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_NE(KeptScrollBar(grid, Qt::Horizontal), nullptr);
}

} // namespace
