/*
 * Checks the length cap and the plain-text format that the form helpers give to Qt widgets, with
 * no database open. The cap counts UTF-16 units, yet a character made of two units must go in
 * whole or not at all, and a validator set before the cap must go on working.
 */
#include "core/FormKit.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace qv;

namespace {

class FormKitTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

const QString Emoji = QStringLiteral("\U0001F600");   // two UTF-16 units

TEST_F(FormKitTest, CappedBoxKeepsWholeCharacters)
{
    QWidget parent;
    QLineEdit* box = MakeEdit(&parent, 0, 0, 2000);
    CapLength(box, 50);
    const QString h49(49, QLatin1Char('h'));

    // 49 units plus 2 make 51, one over the cap; cutting at 50 would leave half a surrogate pair,
    // so the text ends at 49.
    box->insert(h49 + Emoji);   // a paste stops at the cap
    EXPECT_EQ(box->text(), h49);
    EXPECT_EQ(box->cursorPosition(), 49);

    box->clear();
    box->insert(QStringLiteral("ab") + Emoji + QStringLiteral("cd"));
    EXPECT_EQ(box->text(), QStringLiteral("ab") + Emoji + QStringLiteral("cd")) << "below the cap nothing is cut";

    box->setText(h49);
    box->setCursorPosition(10);
    box->insert(Emoji);   // typed in the middle at one unit before the cap
    EXPECT_EQ(box->text(), h49);
    EXPECT_EQ(box->cursorPosition(), 10);

    // 48 + 2 = 50 fills the cap exactly, so only the x is dropped.
    box->setText(QString(48, QLatin1Char('h')));
    box->insert(Emoji + QStringLiteral("x"));
    EXPECT_EQ(box->text(), QString(48, QLatin1Char('h')) + Emoji) << "a character that fits whole is kept";
}

TEST_F(FormKitTest, CapKeepsTheRuleTheBoxAlreadyHad)
{
    QWidget parent;
    QLineEdit* box = MakeEdit(&parent, 0, 0, 2000);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^&]*")), box));
    CapLength(box, 4);
    for (const QChar c : QStringLiteral("a&bcdef")) {
        // The box inserts the event's text, not its key code. The validator refuses the &, a to d
        // fill the four places, and e and f find no room.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), QStringLiteral("abcd"));
}

TEST_F(FormKitTest, LabelsShowTextNotMarkup)
{
    QWidget parent;
    QLabel* label = MakeLabel(QStringLiteral("<b>markup</b>"), &parent, 0, 0, 2000);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    label->setText(QStringLiteral("<i>name</i>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << "a name shown later is text too";
}

} // namespace
