/*
 * Checks how messages reach the person: the box PrepareMessageBox sets up for a text, its flags
 * and a title, and the wording a Failure is given on its way to such a box. The layout tests show
 * the box for real, let events run so that it is laid out, and then compare what was drawn with
 * the whole text. The failure test opens no box by hand: it queues answers at the fixture's
 * responder before ShowFailure asks and reads the shown message back from there.
 */
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "support/DrawnTexts.h"
#include "support/PlatformTest.h"

#include <QDate>
#include <QFontMetrics>
#include <QMessageBox>
#include <QAbstractButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace qv;
using qv::test::PlatformTest;

namespace {

class InteractionTest : public PlatformTest {};

TEST_F(InteractionTest, MessageBoxesShowTheirTextAsTyped)
{
    // Names typed by a person can look like markup. Under Qt's automatic format the bold tags
    // could be taken as rich text and vanish, hence the check for PlainText.
    for (const char* text : {"Permanently Delete O'Neil <b>Bold</b>?", "Permanently Delete <script>x</script>?"}) {
        QMessageBox box;
        PrepareMessageBox(box, {QString::fromUtf8(text), vbYesNo | vbQuestion, QStringLiteral("Action")});
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), QString::fromUtf8(text));
        EXPECT_EQ(box.windowTitle(), "Action");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
    }
}

TEST_F(InteractionTest, AShortMessageKeepsItsWholeTitleInView)
{
    QMessageBox box;
    PrepareMessageBox(box, {QStringLiteral("Saved."), vbInformation, QStringLiteral("Problem backing up database")});
    box.setStandardButtons(QMessageBox::Ok);
    // The title is far wider than "Saved.", so a box sized by its text alone would cut it. It is
    // measured in the box's own font, with TitleBarAllowance added for the rest of the title bar.
    const int title = QFontMetrics(box.font()).horizontalAdvance(QStringLiteral("Problem backing up database"));
    EXPECT_GE(box.sizeHint().width(), title + TitleBarAllowance);
}

// A message of many lines (an import's notes) scrolls inside its box: the box
// fits the screen with its button in view, and every line can be scrolled to.
// A short message shows whole, with nothing to scroll.
TEST_F(InteractionTest, ALongMessageScrollsInsideABoxThatFitsItsScreen)
{
    // 187 lines with the 185 dated ones, each date different, so the last line can be told from
    // all others when looking for it among the drawn texts.
    QStringList notes{"Import Complete. Please Restart Quorvane.", ""};
    for (int i = 0; i < 185; ++i)
        notes << QString("Log book: kept this version's journal entry of %1")
                     .arg(QDate(2017, 3, 26).addDays(i).toString("dd-MMM-yy"));
    for (const QStringList& lines : {notes, QStringList{"Backup Complete."}}) {
        QMessageBox box;
        PrepareMessageBox(box, {lines.join('\n'), vbInformation, QStringLiteral("Message")});
        box.setStandardButtons(QMessageBox::Ok);
        box.show();
        // Geometry, visibility and the drawn texts below are only settled once the show has been
        // processed.
        processEvents();
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.width() << "x" << box.height();
        EXPECT_LE(box.height() + WindowFrameAllowance, screen.height());
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        // The button's corner is mapped into the box's coordinates, since the button may sit in a
        // child widget. isVisible alone would also hold for a button outside the box's edge.
        EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
        EXPECT_EQ(box.text(), lines.join('\n')) << "the box keeps its text (copied by Ctrl+C)";

        const QStringList first = qv::test::DrawnStrings(&box);
        EXPECT_TRUE(first.contains(lines.first())) << first.join(" | ").toStdString();
        auto* view = box.findChild<QScrollArea*>();
        ASSERT_NE(view, nullptr);
        QScrollBar* bar = view->verticalScrollBar();
        // The one-line message ends its checks here: it has no bar, and its first line is also its
        // last, so the checks below would contradict themselves.
        if (lines.size() == 1) {
            EXPECT_FALSE(bar->isVisible()) << "a short text has nothing to scroll";
            continue;
        }
        EXPECT_TRUE(bar->isVisible());
        // The last line must not be drawn before scrolling; otherwise finding it afterwards would
        // prove nothing about the bar.
        EXPECT_FALSE(first.contains(lines.last()));
        bar->setValue(bar->maximum());
        processEvents();
        EXPECT_TRUE(qv::test::DrawnStrings(&box).contains(lines.last())) << "the last line scrolled into view";
    }
}

// A text of a few short paragraphs, whose longest line nearly fills the
// width at which a box breaks its lines, shows whole: nothing to scroll.
TEST_F(InteractionTest, AShortTextOfParagraphsShowsWhole)
{
    const QString question = "Close the window without saving?";
    for (const char* why : {"The weigh-in could not be saved; nothing was stored: the disk is full.",
                            "The translations could not be saved: the disk is full.",
                            "Nothing was saved."}) {
        // The question comes last, after an empty line, so it is the first thing to drop out of
        // view if the height is reckoned too small.
        const QString text = QString::fromLatin1(why) + "\n\n" + question;
        QMessageBox box;
        PrepareMessageBox(box, {text, vbYesNo | vbQuestion, QStringLiteral("Action")});
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.show();
        processEvents();
        auto* view = box.findChild<QScrollArea*>();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << why;
        EXPECT_TRUE(qv::test::DrawnStrings(&box).contains(question)) << why;
    }
}

TEST_F(InteractionTest, FailuresAreShownInWordsAndLoggedWithTheirDetail)
{
    struct Case { Failure failure; const char* what; const char* shown; };
    // The failure's text follows "what" and a colon, its first letter lowered ("The printer"
    // becomes "the printer") but "SQLite" kept, and a full stop is added where there is none. With
    // an empty "what" the text stands alone.
    const Case cases[] = {
        {Failure(Failure::PrinterError, "The printer could not be started."), "The journal entry could not be printed",
         "The journal entry could not be printed: the printer could not be started."},
        {Failure(Failure::DatabaseError, "the database is locked", "database is locked Unable to fetch row [UPDATE x]"),
         "The translations could not be saved", "The translations could not be saved: the database is locked."},
        {Failure(Failure::FileNotFound, "The file was not found."), "", "The file was not found."},
        {Failure(Failure::DatabaseError, "SQLite reported an error"), "The note could not be saved",
         "The note could not be saved: SQLite reported an error."},
    };
    // One OK is queued for each case, before the loop, because each ShowFailure uses up an answer.
    responder().answerNext(vbOK, int(std::size(cases)));
    for (const Case& c : cases) {
        EXPECT_EQ(FailureMessage(c.failure, QString::fromUtf8(c.what)), QString::fromUtf8(c.shown));
        ShowFailure(c.failure, QString::fromUtf8(c.what), QStringLiteral("Message"));
        const QString shown = responder().lastMessage();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_FALSE(shown.contains(QString::number(c.failure.number()))) << "no failure number for the person";
        // The number and the detail belong to text() alone: the second case's "[UPDATE x]" is
        // found there and is absent from the message shown.
        EXPECT_TRUE(c.failure.text().startsWith(QString::number(c.failure.number()))) << "the log keeps it";
    }
    EXPECT_TRUE(cases[1].failure.text().contains("[UPDATE x]"));
}

} // namespace
