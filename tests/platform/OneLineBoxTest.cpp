// The one-line rule of the program's boxes, installed on the application.
#include "platform/OneLineBox.h"
#include "support/DrawnTexts.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/Pasting.h"
#include "support/PlatformTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

using namespace qv;
using qv::test::ClickInto;
using qv::test::PlatformTest;
using qv::test::PressKey;
using qv::test::TypeKeys;

namespace {

class OneLineBoxTest : public PlatformTest {};

TEST_F(OneLineBoxTest, EveryBoxShownHoldsOneLineAndKeepsItsOwnRule)
{
    InstallOneLineBoxes();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit;
    auto* digits = new QLineEdit;
    digits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), digits));
    auto* combo = new QComboBox;
    combo->setEditable(true);
    auto* date = new QDateEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{plain, digits, combo, date}) layout->addWidget(w);
    const QValidator* dateRule = date->findChild<QLineEdit*>()->validator();
    window.show();
    processEvents();

    const QString pasted = QStringLiteral("1\t2\r\n3x");
    plain->insert(pasted);
    EXPECT_EQ(plain->text(), QStringLiteral("1 2  3x"));
    digits->insert(pasted);
    EXPECT_EQ(digits->text(), QString()) << "the box's own rule still refuses the letter";
    digits->insert(QStringLiteral("1\t2"));
    EXPECT_EQ(digits->text(), QStringLiteral("1 2"));
    combo->lineEdit()->insert(pasted);
    EXPECT_EQ(combo->currentText(), QStringLiteral("1 2  3x"));
    EXPECT_EQ(date->findChild<QLineEdit*>()->validator(), dateRule) << "a date picker keeps its own editor's rules";

    // A text given by code is held on one line too.
    plain->setText(pasted);
    EXPECT_EQ(plain->text(), QStringLiteral("1 2  3x"));
    EXPECT_EQ(OneLine(pasted), QStringLiteral("1 2  3x"));
}

// A figure the program writes into a box is in view from its first digit when
// the box then gets the focus (by code, as a window gives it): given anew, or
// the same figure again. What a person types, and a selection the program
// makes, keep their cursor.
TEST_F(OneLineBoxTest, AFigureTheProgramWritesIsShownFromItsStart)
{
    InstallOneLineBoxes();
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 70, 24);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 40, 70, 24);
    window.show();
    window.activateWindow();
    processEvents();
    const QString figure = QStringLiteral("8.57142857142857");
    const auto firstShown = [box] {
        const QList<qv::test::DrawnText> drawn = qv::test::DrawnTexts(box);
        return drawn.size() == 1 && drawn[0].text == box->text() && drawn[0].rect.left() >= 0;
    };
    for (int again = 0; again < 2; ++again) {
        other->setFocus();
        box->setText(figure);
        processEvents();
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_TRUE(firstShown()) << (again ? "the same figure again" : "a new figure");
    }

    TypeKeys(&window, QStringLiteral("1"));   // the person goes on typing where the cursor is
    processEvents();
    EXPECT_EQ(box->text(), QStringLiteral("1") + figure);
    EXPECT_EQ(box->cursorPosition(), 1);

    other->setFocus();
    box->setText(figure);
    box->selectAll();   // a window that selects the text it gives
    processEvents();
    EXPECT_EQ(box->selectedText(), figure);
}

TEST_F(OneLineBoxTest, ACappedBoxGivenTheRuleBeforeItShowsKeepsWholeCharactersAndItsOwnRule)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QLineEdit box;
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^A-Z]*")), &box));
    box.setMaxLength(4);
    KeepOneLine(&box);
    KeepOneLine(&box);   // once is enough; the box's own rule stays behind it
    box.insert(QStringLiteral("a\tb\ncdef"));
    EXPECT_EQ(box.text(), QStringLiteral("a b ")) << "cut at the cap of 4, on one line";
    box.clear();
    box.insert(QStringLiteral("abc") + emoji);
    EXPECT_EQ(box.text(), QStringLiteral("abc")) << "half of the emoji is never kept";
    box.clear();
    box.insert(QStringLiteral("A"));
    EXPECT_EQ(box.text(), QString()) << "the box's own rule still has its say";
}

TEST_F(OneLineBoxTest, UndoTakesBackAPasteThatTheRuleRewrote)
{
    InstallOneLineBoxes();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit;
    auto* list = new QComboBox;
    list->setEditable(true);
    layout->addWidget(plain);
    layout->addWidget(list);
    window.show();
    processEvents();

    // A plain box and the box of an editable list, which takes the keys and
    // the context menu for its line edit.
    for (QWidget* keys : std::initializer_list<QWidget*>{plain, list}) {
        SCOPED_TRACE(keys == plain ? "a plain box" : "an editable list");
        QLineEdit* box = keys == plain ? plain : list->lineEdit();
        keys->setFocus();
        ASSERT_EQ(window.focusWidget(), keys);
        QApplication::clipboard()->setText(QStringLiteral("x\ny"));

        // Typed, pasted with the key, typed on: each takes its own Undo.
        TypeKeys(&window, QStringLiteral("abc"));
        PressKey(&window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("abcx y"));
        TypeKeys(&window, QStringLiteral("z"));
        PressKey(&window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("abcx y"));
        PressKey(&window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("abc")) << "the paste is taken back alone";
        box->redo();
        EXPECT_EQ(box->text(), QStringLiteral("abcx y"));
        box->undo();
        PressKey(&window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString()) << "what was typed before the paste is taken back too";

        // The context menu's Paste, over a selection.
        box->setText(QStringLiteral("abc"));
        box->setSelection(1, 1);
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &menuAsked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        processEvents();
        EXPECT_EQ(box->text(), QStringLiteral("ax yc"));
        box->undo();
        EXPECT_EQ(box->text(), QStringLiteral("abc"));
    }

    // A drop of two lines.
    plain->setText(QStringLiteral("abc"));
    QMimeData dragged;
    dragged.setText(QStringLiteral("p\r\nq"));
    const QPoint end(plain->width() - 2, plain->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plain, &enter);
    QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plain, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(plain->text(), QStringLiteral("abcp  q"));
    plain->undo();
    EXPECT_EQ(plain->text(), QStringLiteral("abc"));

    // A capped box takes a paste that fits whole, a character of two units
    // at its end, and Undo takes it back.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    plain->setFocus();
    plain->setText(QStringLiteral("ab"));
    plain->setMaxLength(6);
    QApplication::clipboard()->setText(QStringLiteral("c\t") + emoji);
    plain->end(false);
    PressKey(&window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain->text(), QStringLiteral("abc ") + emoji);
    plain->undo();
    EXPECT_EQ(plain->text(), QStringLiteral("ab"));
}

// A click into a masked time or duration box, wherever it lands, and a time
// typed: the box holds that time. A click right of the text would leave the
// caret after the mask's last place, where nothing can be typed.
TEST_F(OneLineBoxTest, ATimeTypedAfterAClickIntoAMaskedBoxIsTaken)
{
    InstallOneLineBoxes();
    const struct {
        const char* mask;
        const char* held;
        double clickAt;   // share of the box's width
        const char* typed;
        const char* after;
    } cases[] = {
        {"99:99:99;_", "00:30:00", 0.95, "1:30:00", "01:30:00"},   // a separator closes a short section
        {"99:99;_", "07:30", 0.9, "9:5", "09:5"},
        {"99:99:99;_", "00:30:00", 0.95, "013000", "01:30:00"},
        {"99:99;_", "07:30", 0.9, "0915", "09:15"},
        {"99:99:99;_", "00:30:00", 0.0, "01", "01:30:00"},   // a click at its start overtypes from there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask + std::string(" at ") + std::to_string(c.clickAt));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit;
        auto* box = new QLineEdit;
        layout->addWidget(other);
        layout->addWidget(box);
        box->setInputMask(QLatin1String(c.mask));
        box->setText(QLatin1String(c.held));
        window.resize(300, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus();
        processEvents();
        ClickInto(box, QPoint(int(box->width() * c.clickAt) + 2, box->height() / 2));
        processEvents();
        ASSERT_TRUE(box->hasFocus());
        TypeKeys(box, QLatin1String(c.typed));
        EXPECT_EQ(box->text(), QLatin1String(c.after));
    }
}

} // namespace

namespace {

// A paste that brings nothing (an empty clipboard, one whose owner ended
// after a menu opened) leaves a one-line box as it was, its selection too.
TEST_F(OneLineBoxTest, APasteThatBringsNothingChangesNothing)
{
    InstallOneLineBoxes();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLineEdit;
    auto* masked = new QLineEdit;
    masked->setInputMask(QStringLiteral("99:99;_"));
    layout->addWidget(plain);
    layout->addWidget(masked);
    window.show();
    processEvents();

    const auto empty = [] { QApplication::clipboard()->setMimeData(new QMimeData); };
    struct Route {
        const char* name;
        std::function<void(QLineEdit*)> paste;
    };
    const Route routes[] = {
        {"Ctrl+V", [&](QLineEdit* box) {
             empty();
             PressKey(box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert", [&](QLineEdit* box) {
             empty();
             PressKey(box, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the context menu", [&](QLineEdit* box) {
             empty();
             qv::test::PasteByContextMenu(box);
         }},
    };
    for (const Route& route : routes) {
        for (QLineEdit* box : {plain, masked}) {
            SCOPED_TRACE(std::string(route.name) + (box == plain ? ", a plain box" : ", a masked box"));
            const QString held = box == plain ? QStringLiteral("Leg Day") : QStringLiteral("07:30");
            box->setText(held);
            box->setFocus();
            box->selectAll();
            route.paste(box);
            processEvents();
            EXPECT_EQ(box->text(), held);
            EXPECT_EQ(box->selectedText(), held) << "the selection stays";
        }
    }
}

} // namespace
