// Texts that do not fit: drawn wrapped or ended in "…", the whole text on
// hover, and the measure the test of every window uses.
#include "platform/ProgramStyle.h"
#include "platform/TextFit.h"
#include "support/DrawnTexts.h"
#include "support/Printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// One character, not three full stops, so chopped(1) below takes the whole mark off a cut text.
const QChar Ellipsis(0x2026);

// The rectangles are built from the text's own measured advance and line height, so the cases hold
// for whatever font the platform gives.
TEST(TextFitTest, FittedTextEndsWhatDoesNotFitInAnEllipsis)
{
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("2200 calories consumed");
    const int whole = fm.horizontalAdvance(text);
    const int line = fm.height();
    // A text expected to stay the same is only compared with its source; the line count is checked
    // for the cut ones.
    struct Case {
        const char* what;
        QRect rect;
        int flags;
        bool same;
        int lines;
    };
    // Two thirds of the whole width needs two lines. With room for two (line * 2 + 4) nothing is
    // cut; with room for one (line + 2) the text must end after its first line.
    const Case cases[] = {
        {"fits on one line", QRect(0, 0, whole + 2, line), Qt::AlignLeft, true, 1},
        {"too narrow, no wrap", QRect(0, 0, whole / 2, line), Qt::AlignLeft, false, 1},
        {"wraps into two lines", QRect(0, 0, whole * 2 / 3, line * 2 + 4), Qt::AlignLeft | Qt::TextWordWrap, true, 2},
        {"wraps but only one line of room", QRect(0, 0, whole * 2 / 3, line + 2), Qt::AlignLeft | Qt::TextWordWrap, false, 1},
        {"a mnemonic caption cut", QRect(0, 0, whole / 2, line), Qt::TextShowMnemonic, false, 1},
    };
    for (const Case& c : cases) {
        const QString source = (c.flags & Qt::TextShowMnemonic) ? QStringLiteral("&") + text : text;
        const QString fitted = FittedText(font, c.rect, c.flags, source);
        if (c.same) {
            EXPECT_EQ(fitted, source) << c.what;
            continue;
        }
        EXPECT_TRUE(fitted.endsWith(Ellipsis)) << c.what << ": " << fitted.toStdString();
        EXPECT_EQ(fitted.count(u'\n') + 1, c.lines) << c.what;
        // The "&" of a mnemonic is not drawn but is counted by horizontalAdvance, hence the
        // allowance of its width.
        for (const QString& l : fitted.split(u'\n'))
            EXPECT_LE(fm.horizontalAdvance(l), c.rect.width() + fm.horizontalAdvance(u'&')) << c.what;
        // Without the mark, the ellipsis and a blank left at the cut, what remains must be the
        // beginning of the text, so nothing was reworded or dropped from the middle.
        EXPECT_TRUE(text.startsWith(QString(fitted).remove(u'&').chopped(1).trimmed())) << c.what;
    }
}

// The window is never shown: the captions are measured from the geometry given here, and each
// control is first made to fit or fail by a known margin.
TEST(TextFitTest, CaptionsMeasureAgainstTheirControlsRoom)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("182.4 lbs current weight"), &window);
    const int whole = label->fontMetrics().horizontalAdvance(label->text());
    label->setGeometry(0, 0, whole + 1, label->fontMetrics().height());
    auto* wrapped = new QLabel(QStringLiteral("Estimated Bench Press"), &window);
    wrapped->setWordWrap(true);
    // Narrower than the caption, so it has to wrap, but with the height of two lines; the later
    // resize to one line's height must make the same caption fail.
    wrapped->setGeometry(0, 0, wrapped->fontMetrics().horizontalAdvance(wrapped->text()) * 2 / 3,
                         wrapped->fontMetrics().height() * 2 + 2);
    auto* check = new QCheckBox(QStringLiteral("Show in calendar"), &window);
    // Exactly the caption's advance, which would be enough if the indicator took no room.
    check->setGeometry(0, 0, check->fontMetrics().horizontalAdvance(check->text()), 20);
    // Asserted, because front() on an empty list is undefined.
    ASSERT_EQ(ShownCaptions(label).size(), 1);
    EXPECT_TRUE(Fits(ShownCaptions(label).front()));
    EXPECT_TRUE(Fits(ShownCaptions(wrapped).front())) << "two lines in two lines of room";
    wrapped->resize(wrapped->width(), wrapped->fontMetrics().height());
    EXPECT_FALSE(Fits(ShownCaptions(wrapped).front()));
    const ShownCaption c = ShownCaptions(check).front();
    EXPECT_EQ(c.what, "check box");
    EXPECT_FALSE(Fits(c)) << "the box beside the caption takes room";
    label->resize(whole / 2, label->height());
    EXPECT_FALSE(Fits(ShownCaptions(label).front()));
    EXPECT_TRUE(ShownCaptions(new QLabel(&window)).isEmpty()) << "an empty label shows nothing";
}

// Asks for a tip as a resting mouse would, without waiting for one. The position is in the
// widget's own coordinates; an empty string means that no tip came up.
QString ToolTipOver(QWidget* w, const QPoint& pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    // An accepted event means a tip was shown (a tip shown before fades
    // with a delay, so its visibility says nothing).
    QApplication::sendEvent(w, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(TextFitTest, HoverShowsTheWholeTextOfWhatIsCutAndNothingElse)
{
    InstallProgramStyle();
    QWidget window;
    window.resize(400, 300);
    auto* label = new QLabel(QStringLiteral("Chicken, broilers or fryers, breast, meat and skin"), &window);
    label->setGeometry(0, 0, 80, 20);
    auto* whole = new QLabel(QStringLiteral("Oats"), &window);
    whole->setGeometry(0, 30, 200, 20);
    auto* owned = new QLabel(QStringLiteral("A text of its own that is much too long"), &window);
    owned->setGeometry(0, 60, 40, 20);
    // A tip set on the widget goes before the one made from its cut text, though this label is cut
    // too.
    owned->setToolTip(QStringLiteral("Own tip"));
    auto* list = new QListWidget(&window);
    list->setGeometry(0, 90, 120, 100);
    list->addItems({QStringLiteral("Chicken, broilers or fryers, breast, meat and skin, roasted"), QStringLiteral("Egg")});
    auto* button = new QPushButton(QStringLiteral("&Calculate Distance"), &window);
    button->setGeometry(200, 0, 40, 20);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(ToolTipOver(label, {5, 5}), label->text());
    EXPECT_EQ(ToolTipOver(whole, {5, 5}), "");
    EXPECT_EQ(ToolTipOver(owned, {5, 5}), "Own tip");
    EXPECT_EQ(ToolTipOver(button, {5, 5}), "Calculate Distance") << "without the access-key mark";
    // Item rectangles are in the viewport's coordinates, so the hover over a list goes to the
    // viewport and not to the list.
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    EXPECT_EQ(ToolTipOver(list->viewport(), first.center()), list->item(0)->text());
    EXPECT_EQ(ToolTipOver(list->viewport(), second.center()), "");
    QToolTip::hideText();
}

// A box's text too wide for it ends in "…" inside the box while the person
// is not working in it, and shows whole on hover; with the focus it is the
// box's own text to edit. A text that fits, and a password, show as they are.
TEST(TextFitTest, ABoxTooNarrowForItsTextEndsItInAnEllipsisUntilItHasTheFocus)
{
    InstallProgramStyle();
    QWidget window;
    window.resize(400, 120);
    const QString figure = QStringLiteral("1.32291666666667");
    auto* narrow = new QLineEdit(figure, &window);
    narrow->setGeometry(10, 10, 60, 24);
    // A line edit scrolls to its caret, which stands at the end after the text is set; at 0 the
    // beginning is in view.
    narrow->setCursorPosition(0);
    auto* right = new QLineEdit(figure, &window);
    right->setAlignment(Qt::AlignRight);
    right->setGeometry(10, 40, 60, 24);
    right->setCursorPosition(0);
    auto* wide = new QLineEdit(figure, &window);
    wide->setGeometry(100, 10, 250, 24);
    auto* secret = new QLineEdit(figure, &window);
    secret->setEchoMode(QLineEdit::Password);
    secret->setGeometry(100, 40, 60, 24);
    auto* other = new QLineEdit(&window);
    other->setGeometry(100, 80, 60, 24);
    window.show();
    QApplication::processEvents();
    // Takes the focus away from the boxes under test, since a box with the focus draws its text
    // uncut.
    other->setFocus();

    for (QLineEdit* box : {narrow, right}) {
        const QList<qv::test::DrawnText> drawn = qv::test::DrawnTexts(box);
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_TRUE(drawn[0].text.startsWith("1.32")) << drawn[0].text.toStdString();
        EXPECT_TRUE(drawn[0].text.endsWith(Ellipsis)) << drawn[0].text.toStdString();
        // The cut text must also lie inside the box: an ellipsis drawn past its edge would not be
        // seen.
        EXPECT_GE(drawn[0].rect.left(), 0);
        EXPECT_LE(drawn[0].rect.right(), box->width());
        EXPECT_EQ(ToolTipOver(box, {5, 5}), figure);
    }
    EXPECT_EQ(qv::test::DrawnStrings(wide), QStringList{figure});
    EXPECT_EQ(ToolTipOver(wide, {5, 5}), "");
    EXPECT_EQ(ToolTipOver(secret, {5, 5}), "") << "a password is never shown";

    narrow->setFocus();
    EXPECT_EQ(qv::test::DrawnStrings(narrow), QStringList{figure}) << "with the focus the box's own text";
    QToolTip::hideText();
}

TEST(TextFitTest, AComboListOpensAsWideAsItsLongestEntry)
{
    InstallProgramStyle();
    QWidget window;
    window.resize(600, 300);
    auto* combo = new QComboBox(&window);
    combo->setGeometry(10, 10, 90, 24);
    const QString longest = QStringLiteral("unit (yield from 1 lb ready-to-cook chicken)");
    combo->addItems({QStringLiteral("cup"), longest});
    window.show();
    QApplication::processEvents();
    combo->showPopup();
    QApplication::processEvents();
    QWidget* popup = combo->view()->window();
    // If the list were part of the window, its width would be the window's 600 pixels and the next
    // check could pass without the popup having widened.
    ASSERT_NE(popup, &window);
    EXPECT_GE(popup->width(), combo->fontMetrics().horizontalAdvance(longest)) << "the longest entry is whole";
    combo->hidePopup();
}

} // namespace
