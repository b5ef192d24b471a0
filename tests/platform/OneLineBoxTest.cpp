// The one-line rule of the program's boxes, installed on the application.
#include "platform/OneLineBox.h"
#include "support/DrawnTexts.h"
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

using namespace qv;
using qv::test::PlatformTest;

namespace {

class OneLineBoxTest : public PlatformTest {};

// A key pressed in the box as the keyboard sends it.
void Press(QLineEdit* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(box, &release);
}

void Type(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) Press(box, Qt::Key(QKeySequence(QString(c).toUpper())[0].key()), Qt::NoModifier, QString(c));
}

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

    Type(box, QStringLiteral("1"));   // the person goes on typing where the cursor is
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
    auto* box = new QLineEdit;
    layout->addWidget(box);
    window.show();
    processEvents();
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));

    // Typed, pasted with the key, typed on: each takes its own Undo.
    box->setFocus();
    Type(box, QStringLiteral("abc"));
    Press(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("abcx y"));
    Type(box, QStringLiteral("z"));
    box->undo();
    EXPECT_EQ(box->text(), QStringLiteral("abcx y"));
    box->undo();
    EXPECT_EQ(box->text(), QStringLiteral("abc")) << "the paste is taken back alone";
    box->redo();
    EXPECT_EQ(box->text(), QStringLiteral("abcx y"));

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
    EXPECT_EQ(box->text(), QStringLiteral("ax yc"));
    box->undo();
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    // A drop of two lines.
    box->setText(QStringLiteral("abc"));
    QMimeData dragged;
    dragged.setText(QStringLiteral("p\r\nq"));
    const QPoint end(box->width() - 2, box->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(box->text(), QStringLiteral("abcp  q"));
    box->undo();
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    // A capped box keeps whole characters of the paste, and Undo.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    box->setText(QStringLiteral("ab"));
    box->setMaxLength(5);
    QApplication::clipboard()->setText(QStringLiteral("c\t") + emoji);
    box->end(false);
    Press(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("abc "));
    box->undo();
    EXPECT_EQ(box->text(), QStringLiteral("ab"));
}

} // namespace
