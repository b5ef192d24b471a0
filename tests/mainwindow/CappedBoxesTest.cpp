// Every one-line box of every window holds one line of whole characters: a
// tab, CR or LF it is given becomes a blank, and a capped box cuts a paste at
// a character boundary (an emoji that would cross the cap is left out whole).
#include "EveryWindow.h"

#include "support/Fixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPointer>

using namespace qv;
using qv::test::QvTest;

namespace {

class CappedBoxesTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// What the box holds once `text` is put in as a paste puts it.
QString Pasted(QLineEdit* box, const QString& text)
{
    box->clear();
    box->insert(text);
    return box->text();
}

TEST_F(CappedBoxesTest, EveryBoxHoldsOneLineAndACapKeepsWholeCharacters)
{
    ASSERT_GT(qv::test::EveryWindow().size(), 40u) << "the windows are found by their declarations";
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    int boxes = 0;
    int tookTheLine = 0;
    int capped = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        for (QLineEdit* found : w->findChildren<QLineEdit*>()) {
            const QPointer<QLineEdit> box(found);
            // A masked box takes only what its mask allows; a spin box's or a
            // date picker's editor keeps the rules of its box.
            if (box->isReadOnly() || !box->inputMask().isEmpty()) continue;
            if (qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;
            const QString where = window + QLatin1Char(' ') + box->objectName();
            ++boxes;
            const QString broken = Pasted(box, QStringLiteral("1\t2\r\n3"));
            // A box that takes its window away as it is typed into leaves the
            // window's other boxes unchecked.
            ASSERT_TRUE(box) << where.toStdString() << ": the window closed as its box was typed into";
            EXPECT_EQ(broken, Pasted(box, QStringLiteral("1 2  3"))) << where.toStdString();
            ASSERT_TRUE(box) << where.toStdString() << ": the window closed as its box was typed into";
            if (broken == QLatin1String("1 2  3")) ++tookTheLine;
            if (box->maxLength() >= 32767) continue;
            ++capped;
            const QString kept(box->maxLength() - 1, QLatin1Char('1'));
            EXPECT_EQ(Pasted(box, kept + emoji), kept) << where.toStdString();
        }
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GT(boxes, 100);
    EXPECT_GT(tookTheLine, boxes / 2) << "most boxes take a name with blanks";
    EXPECT_GT(capped, 20);
}

} // namespace
