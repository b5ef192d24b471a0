// Every multi-line box of every window takes a paste from a clipboard that
// holds nothing (no owner, data with no format) as nothing: the program goes
// on and the box keeps what was typed.
#include "EveryWindow.h"

#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

using namespace qv;
using qv::test::QvTest;

namespace {

class EmptyPasteTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

template <typename Box>
void PasteNothingInto(Box* found, const QString& where, int& boxes)
{
    const QPointer<Box> box(found);
    if (box->isReadOnly()) return;
    ++boxes;
    box->setPlainText(QStringLiteral("typed"));
    QApplication::clipboard()->setMimeData(new QMimeData);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &paste);
    QMetaObject::invokeMethod(box, "paste");
    ASSERT_TRUE(box) << where.toStdString() << ": the window closed";
    EXPECT_EQ(box->toPlainText(), QStringLiteral("typed")) << where.toStdString();
}

TEST_F(EmptyPasteTest, EveryMultiLineBoxTakesAPasteOfNothingAsNothing)
{
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();
    int boxes = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>())
            PasteNothingInto(box, window + QLatin1Char(' ') + box->objectName(), boxes);
        for (QTextEdit* box : w->findChildren<QTextEdit*>())
            PasteNothingInto(box, window + QLatin1Char(' ') + box->objectName(), boxes);
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GE(boxes, 12) << "the windows' notes, instructions and comments boxes, the journal and the recipe";
}

} // namespace
