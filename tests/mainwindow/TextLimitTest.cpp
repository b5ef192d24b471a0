// Every box of every window that stores text has the limit its stored column
// holds: a multi-line box is a MultiLineBox and a rich-text box a
// RichTextBox, each given its limit, so typing and pasting stop there.
#include "EveryWindow.h"

#include "platform/MultiLineBox.h"
#include "platform/RichTextBox.h"
#include "support/Fixture.h"

#include <QPlainTextEdit>
#include <QTextEdit>

using namespace qv;
using qv::test::QvTest;

namespace {

class TextLimitTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(TextLimitTest, EveryBoxThatStoresTextHasItsColumnsLimit)
{
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();
    QStringList boxes;
    QStringList without;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>()) {
            if (box->isReadOnly()) continue;
            const QString where = window + QLatin1Char(' ') + box->objectName();
            boxes << where;
            auto* limited = qobject_cast<MultiLineBox*>(box);
            if (!limited || limited->maxLength() <= 0) without << where;
        }
        for (QTextEdit* box : w->findChildren<QTextEdit*>()) {
            if (box->isReadOnly() || !box->isVisibleTo(w)) continue;   // a hidden box prints, stores nothing
            const QString where = window + QLatin1Char(' ') + box->objectName();
            boxes << where;
            auto* limited = qobject_cast<RichTextBox*>(box);
            if (!limited || limited->maxLength() <= 0) without << where;
        }
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GE(boxes.size(), 12) << boxes.join(", ").toStdString();
    EXPECT_TRUE(without.isEmpty()) << "without a limit: " << without.join(", ").toStdString();
}

} // namespace
