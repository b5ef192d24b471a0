// The program used by keyboard alone, inside the wired main window: where
// the focus is when a window opens, and where Tab and Shift+Tab take it.
#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "core/Database.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/CalendarControl.h"
#include "platform/RichTextBox.h"
#include "support/Fixture.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

class KeyboardTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        AddUser("Alice");
        w = std::make_unique<frmMain>();
        w->LoadUsers();
        w->show();
        QApplication::setActiveWindow(w.get());
        processEvents();
    }
    void TearDown() override
    {
        w.reset();
        QvTest::TearDown();
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // The widgets the focus stops at, from where it is, for `presses` presses.
    QList<QWidget*> tabStops(int presses, bool back = false)
    {
        QList<QWidget*> stops;
        for (int i = 0; i < presses; ++i) {
            PressKey(w.get(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            stops << focus();
        }
        return stops;
    }
    // The bar's controls a mouse can use, from left to right.
    QList<QWidget*> barControls() const
    {
        QList<QWidget*> controls;
        for (QWidget* c : w->TaskPanel1->findChildren<QWidget*>())
            if (c->isVisibleTo(w.get()) && c->isEnabled() && (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c)))
                controls << c;
        std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
        return controls;
    }
    std::unique_ptr<frmMain> w;
};

TEST_F(KeyboardTest, TheJournalOpensWithTheFocusInItsTextAndASpaceTypesASpace)
{
    Exec(UserDb(),
         "INSERT INTO calendar (User_ID, \"Date\", activity, Name, category, starttime, endtime, comment, Complete, "
         "sendtodevice) VALUES (1, ?, 'Journal', 'Journal', '', '09:00 AM', '09:30 AM', ?, 0, 0)",
         {CurrentDate, QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Calibri;}}\\pard\\f0\\fs24 Kept\\par\n}")});
    w->PushButton1[5]->click();
    processEvents();
    frmMainJournal* journal = ExistingInstance<frmMainJournal>();
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(focus(), journal->RTB);
    TypeKeys(w.get(), " abc def");
    const QString shown = journal->RTB->toPlainText();
    EXPECT_TRUE(shown.contains("Kept") && shown.contains(" abc def")) << "the entry on screen is kept and typed into: "
                                                                       << shown.toStdString();

    // Tab types a tab; Ctrl+Tab leaves the text.
    PressKey(w.get(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(focus(), journal->RTB);
    EXPECT_TRUE(journal->RTB->toPlainText().contains(u'\t'));
    // The area switches child windows as Ctrl is let go.
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(journal->RTB, &ctrlDown);
    PressKey(w.get(), Qt::Key_Tab, Qt::ControlModifier);
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(focus(), &ctrlUp);
    processEvents();
    EXPECT_NE(focus(), journal->RTB);
}

TEST_F(KeyboardTest, TabAndShiftTabReachTheBarAndTheMonthInTheBarsOrder)
{
    frmMainCalendar* calendar = ExistingInstance<frmMainCalendar>();
    ASSERT_NE(calendar, nullptr);
    calendar->Cal->setFocus();
    ASSERT_EQ(focus(), calendar->Cal);
    const QList<QWidget*> bar = barControls();
    ASSERT_GE(bar.size(), 14);

    for (const bool back : {false, true}) {
        calendar->Cal->setFocus();
        const QList<QWidget*> stops = tabStops(200, back);
        EXPECT_TRUE(stops.contains(calendar->Cal)) << "the month is reached again, back: " << back;
        QList<QWidget*> barStops;
        for (QWidget* s : stops)
            if (bar.contains(s) && !barStops.contains(s)) barStops << s;
        QList<QWidget*> expected = bar;
        if (back) std::reverse(expected.begin(), expected.end());
        // The round may start anywhere on the bar: it goes round in the bar's order.
        if (!barStops.isEmpty()) std::rotate(expected.begin(), std::find(expected.begin(), expected.end(), barStops.first()), expected.end());
        EXPECT_EQ(barStops, expected) << "back: " << back;
    }

    // The day is changed from the keyboard: the arrow keys in the month, Space on ">".
    calendar->Cal->setFocus();
    const QString day = CurrentDate;
    PressKey(w.get(), Qt::Key_Right);
    EXPECT_NE(CurrentDate, day);
    w->cmdDateInc->setFocus();
    const QString next = CurrentDate;
    PressKey(w.get(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_NE(CurrentDate, next);
}

TEST_F(KeyboardTest, TheNutritionDiaryOpensWithItsFoodSearchTakingTheKeys)
{
    w->PushButton1[3]->click();
    processEvents();
    frmMainNutrition* diary = ExistingInstance<frmMainNutrition>();
    ASSERT_NE(diary, nullptr);
    ASSERT_EQ(focus(), diary->txtSearch);
    TypeKeys(w.get(), "apple");
    EXPECT_EQ(diary->txtSearch->text(), "apple");
}

} // namespace
