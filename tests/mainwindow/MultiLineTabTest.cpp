// Tab and Shift+Tab leave every multi-line box of every window (EveryWindow)
// for the next and the previous control, and type nothing into it; the
// journal's text alone, written with tabs, keeps a typed tab and is left by
// Shift+Tab.
#include "EveryWindow.h"

#include "support/Fixture.h"
#include "support/Keys.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

class MultiLineTabTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// The boxes that take more than one line of text.
QList<QAbstractScrollArea*> MultiLineBoxes(QWidget* window)
{
    QList<QAbstractScrollArea*> boxes;
    for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
        if (qobject_cast<QPlainTextEdit*>(a) || qobject_cast<QTextEdit*>(a)) boxes << a;
    return boxes;
}

QString TextOf(const QAbstractScrollArea* box)
{
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    return qobject_cast<const QTextEdit*>(box)->toPlainText();
}

// Brings the pages of the tabs that hold `box` to the front.
void ShowPageOf(QWidget* box, QWidget* window)
{
    for (QWidget* w = box; w && w != window; w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
    QApplication::processEvents();
}

TEST_F(MultiLineTabTest, TabLeavesEveryMultiLineBoxAndTheJournalAloneTypesTabs)
{
    SeedTypicalDay();
    responder().allowUnplanned();
    int boxes = 0;
    bool journal = false;
    const bool loaded = WalkEveryWindow([&](const QString& name, QWidget* window) {
        for (QAbstractScrollArea* found : MultiLineBoxes(window)) {
            const QPointer<QAbstractScrollArea> box(found);
            ShowPageOf(box, window);
            if (!box->isVisibleTo(window) || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus)) continue;
            const std::string where = name.toStdString() + "." + box->objectName().toStdString();
            const bool typesTabs = name == QLatin1String("frmMainJournal") && box->objectName() == QLatin1String("RTB");
            journal |= typesTabs;
            ++boxes;
            // A window whose one control is the box keeps the focus there.
            int stops = 0;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                    ++stops;
            for (const bool back : {false, true}) {
                QApplication::setActiveWindow(window->window());
                box->setFocus();
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), box.data()) << where;
                const QString before = TextOf(box);
                if (back) PressKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
                else PressKey(window, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                QApplication::processEvents();
                if (!box) break;
                if (typesTabs && !back) {
                    EXPECT_EQ(QApplication::focusWidget(), box.data()) << where << ": Tab types a tab in the journal";
                    EXPECT_EQ(TextOf(box).count(u'\t'), before.count(u'\t') + 1) << where;
                    continue;
                }
                if (stops > 1)
                    EXPECT_NE(QApplication::focusWidget(), box.data())
                        << where << ": " << (back ? "Shift+Tab" : "Tab") << " stays in the box";
                EXPECT_EQ(TextOf(box), before) << where << ": " << (back ? "Shift+Tab" : "Tab") << " typed into the box";
            }
        }
    });
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(journal) << "the walk reached the journal's text";
    EXPECT_GE(boxes, 12) << "the walk reached the multi-line boxes of every window";
}

} // namespace
