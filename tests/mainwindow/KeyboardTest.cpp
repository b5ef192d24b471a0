// The program used by keyboard alone, inside the wired main window: where
// the focus is when a window opens, and where Tab and Shift+Tab take it.
#include "calendar/frmMainCalendar.h"
#include "calendar/frmMainJournal.h"
#include "core/Database.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "nutrition/frmMainNutrition.h"
#include "platform/SpreadGrid.h"
#include "strength/log/frmMainWorkouts.h"
#include "platform/CalendarControl.h"
#include "platform/RichTextBox.h"
#include "support/Fixture.h"
#include "support/Keys.h"
#include "support/NutrientRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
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

// A child window brought back to the front, by its button or by Ctrl+Tab,
// holds the focus where it was left, and that control takes the keys.
TEST_F(KeyboardTest, AChildWindowBroughtBackHoldsTheFocusWhereItWasLeft)
{
    const int childButtons[] = {0, 1, 2, 3, 5, 7, 9};
    QMdiArea* area = Form::mdiArea();
    ASSERT_NE(area, nullptr);
    for (const int button : childButtons) {
        w->PushButton1[button]->click();
        processEvents();
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_NE(sub, nullptr) << "button " << button;
        QWidget* child = sub->widget();
        QWidget* left = focus();
        ASSERT_TRUE(left && child->isAncestorOf(left)) << child->metaObject()->className() << " opens with the focus";

        // Away to another child window and back by the button.
        const int other = button == 1 ? 3 : 1;
        w->PushButton1[other]->click();
        processEvents();
        ASSERT_NE(area->activeSubWindow(), sub);
        w->PushButton1[button]->click();
        processEvents();
        ASSERT_EQ(area->activeSubWindow(), sub);
        EXPECT_EQ(focus(), left) << child->metaObject()->className() << ": back by its button, the focus is on "
                                 << (focus() ? focus()->objectName().toStdString() : "nothing") << ", not "
                                 << left->objectName().toStdString();

        // Away and back by the area's own window switch (Ctrl+Tab).
        w->PushButton1[other]->click();
        processEvents();
        area->setActiveSubWindow(sub);
        processEvents();
        EXPECT_EQ(focus(), left) << child->metaObject()->className() << ": back by the switch, the focus is on "
                                 << (focus() ? focus()->objectName().toStdString() : "nothing");
    }

    frmMainNutrition* diary = ExistingInstance<frmMainNutrition>();
    ASSERT_NE(diary, nullptr);
    w->PushButton1[1]->click();
    processEvents();
    w->PushButton1[3]->click();
    processEvents();
    ASSERT_EQ(focus(), diary->txtSearch);
    TypeKeys(w.get(), "apple");
    EXPECT_EQ(diary->txtSearch->text(), "apple");
}

// The workout's grid of sets is left by Tab after its last cell and by
// Shift+Tab before its first, into the window's next and previous controls.
TEST_F(KeyboardTest, TabLeavesTheWorkoutGridAfterItsLastCell)
{
    w->PushButton1[1]->click();
    processEvents();
    frmMainWorkouts* workouts = ExistingInstance<frmMainWorkouts>();
    ASSERT_NE(workouts, nullptr);
    SpreadGrid* grid = workouts->SSStrength;
    grid->setMaxRows(2);
    QWidget* view = grid->view();
    int last = grid->maxCols();
    while (last > 1 && grid->isColHidden(last)) --last;
    int first = 1;
    while (first < last && grid->isColHidden(first)) ++first;

    view->setFocus();
    grid->setActiveCell(last, 2);
    PressKey(w.get(), Qt::Key_Tab);
    QWidget* next = focus();
    EXPECT_TRUE(next && next != view && !grid->isAncestorOf(next)) << "Tab on the last set's last cell leaves the grid";
    PressKey(w.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), view) << "Shift+Tab comes back";

    grid->setActiveCell(first, 1);
    PressKey(w.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focus() && focus() != view && !grid->isAncestorOf(focus())) << "Shift+Tab on the first cell leaves the grid";
    ReleaseModifiers(w.get());
}

// A food is put into a meal from the keyboard alone: searched for, chosen in
// the list with the arrow keys, and added by the "Add Food to Meal" button,
// which Tab reaches. Focus alone chooses no food.
TEST_F(KeyboardTest, AFoodIsPutIntoAMealByKeyboardAlone)
{
    const qint64 group =
        Exec(ProgramDb(), "INSERT INTO food_groups (\"group\", \"type\") VALUES ('Fruit', 'Foods')").lastInsertId().toLongLong();
    InsertWithNutrients(NutrientTable::Foods, {"group_id", "Name", "amount", "Measure", "points"},
                        {group, "Zapple pie", 100, "grams", 0}, {});
    const qint64 tart = InsertWithNutrients(NutrientTable::Foods, {"group_id", "Name", "amount", "Measure", "points"},
                                            {group, "Zapple tart", 100, "grams", 0}, {});
    w->PushButton1[3]->click();
    processEvents();
    frmMainNutrition* diary = ExistingInstance<frmMainNutrition>();
    ASSERT_NE(diary, nullptr);
    ASSERT_EQ(focus(), diary->txtSearch);
    TypeKeys(w.get(), "zapple");
    ASSERT_EQ(diary->List1->count(), 2);

    const auto tabTo = [&](QWidget* target) {
        for (int i = 0; i < 30 && focus() != target; ++i) PressKey(w.get(), Qt::Key_Tab);
        return focus() == target;
    };
    ASSERT_TRUE(tabTo(diary->List1));
    EXPECT_FALSE(diary->cmdAddFood->isEnabled()) << "reaching the list chooses no food";
    PressKey(w.get(), Qt::Key_Down);
    PressKey(w.get(), Qt::Key_Down);
    ASSERT_EQ(diary->List1->currentItem() ? diary->List1->currentItem()->text() : QString(), "Zapple tart");
    EXPECT_TRUE(diary->cmdAddFood->isEnabled()) << "a food chosen with the arrow keys can be added";
    // Enter on it does what a double-click does: the food's details.
    QString shown;
    responder().onModal("frmFoodInfo", [&](QDialog* d) {
        shown = DialogText;
        d->reject();
    });
    PressKey(w.get(), Qt::Key_Return);
    EXPECT_EQ(shown.toLongLong(), tart) << "Enter shows the chosen food's details";
    QApplication::setActiveWindow(w.get());   // the details window gives the input back
    processEvents();
    ASSERT_EQ(focus(), diary->List1);
    ASSERT_TRUE(tabTo(diary->cmdAddFood));
    PressKey(w.get(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QSqlQuery rows = Exec(UserDb(), "SELECT Name FROM daily_nutrition WHERE \"Date\" = ?", {CurrentDate});
    ASSERT_TRUE(rows.next()) << "the food is in the meal";
    EXPECT_EQ(rows.value(0).toString(), "Zapple tart");
    EXPECT_FALSE(rows.next());
}

} // namespace
