#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "support/PlatformTest.h"

#include <QFontMetrics>
#include <QMessageBox>

using namespace qv;
using qv::test::PlatformTest;

namespace {

class InteractionTest : public PlatformTest {};

TEST_F(InteractionTest, MessageBoxesShowTheirTextAsTyped)
{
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
    const int title = QFontMetrics(box.font()).horizontalAdvance(QStringLiteral("Problem backing up database"));
    EXPECT_GE(box.sizeHint().width(), title + TitleBarAllowance);
}

TEST_F(InteractionTest, FailuresAreShownInWordsAndLoggedWithTheirDetail)
{
    struct Case { Failure failure; const char* what; const char* shown; };
    const Case cases[] = {
        {Failure(Failure::PrinterError, "The printer could not be started."), "The journal entry could not be printed",
         "The journal entry could not be printed: the printer could not be started."},
        {Failure(Failure::DatabaseError, "the database is locked", "database is locked Unable to fetch row [UPDATE x]"),
         "The translations could not be saved", "The translations could not be saved: the database is locked."},
        {Failure(Failure::FileNotFound, "The file was not found."), "", "The file was not found."},
        {Failure(Failure::DatabaseError, "SQLite reported an error"), "The note could not be saved",
         "The note could not be saved: SQLite reported an error."},
    };
    responder().answerNext(vbOK, int(std::size(cases)));
    for (const Case& c : cases) {
        EXPECT_EQ(FailureMessage(c.failure, QString::fromUtf8(c.what)), QString::fromUtf8(c.shown));
        ShowFailure(c.failure, QString::fromUtf8(c.what), QStringLiteral("Message"));
        const QString shown = responder().lastMessage();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_FALSE(shown.contains(QString::number(c.failure.number()))) << "no failure number for the person";
        EXPECT_TRUE(c.failure.text().startsWith(QString::number(c.failure.number()))) << "the log keeps it";
    }
    EXPECT_TRUE(cases[1].failure.text().contains("[UPDATE x]"));
}

} // namespace
