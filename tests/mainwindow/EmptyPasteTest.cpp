// Every multi-line box of every window takes a paste from a clipboard that
// holds nothing (no owner, data with no format) as nothing: the program goes
// on and the box keeps what was typed. Every box that takes text pastes from
// a clipboard whose owner serves one request and ends what a live owner's
// paste would bring, by every route.
#include "EveryWindow.h"

#include "support/Fixture.h"
#include "support/Pasting.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

using namespace qv;
using qv::test::QvTest;

namespace {

// Runs two tests that hand WalkEveryWindow a callback, which searches each window it is given for
// text boxes and pastes into them. The first checks each box as it goes through PasteNothingInto;
// the second pastes twice by each route, compares the two results and gathers the differences in
// one list, reported after the walk. The clipboard is shared by the whole program, so it is set
// afresh before the pastes that read it. Counters captured by reference make a walk that met too
// few boxes fail.
class EmptyPasteTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// A template because QPlainTextEdit and QTextEdit have these text calls in common but no base
// class that declares them. The ASSERT inside returns from this helper alone, so the caller's loop
// goes on to the next box.
template <typename Box>
void PasteNothingInto(Box* found, const QString& where, int& boxes)
{
    // Becomes null if a paste destroys the box, which is what the check after the pastes looks at
    // before the text is read.
    const QPointer<Box> box(found);
    if (box->isReadOnly()) return;
    ++boxes;
    box->setPlainText(QStringLiteral("typed"));
    // The clipboard takes ownership of the QMimeData, so each call needs a new one and must not
    // delete it.
    QApplication::clipboard()->setMimeData(new QMimeData);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &paste);
    // A second route to the same paste: the slot is called by name, past the key handling.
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
        // Neither of these two classes derives from the other, so the two loops never count a box
        // twice.
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>())
            PasteNothingInto(box, window + QLatin1Char(' ') + box->objectName(), boxes);
        for (QTextEdit* box : w->findChildren<QTextEdit*>())
            PasteNothingInto(box, window + QLatin1Char(' ') + box->objectName(), boxes);
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GE(boxes, 12) << "the windows' notes, instructions and comments boxes, the journal and the recipe";
}

// What a box holds, and emptying it, for any box that takes text.
QString HeldText(QWidget* box)
{
    // The last cast is unchecked: a caller must pass one of these three kinds of box, here and in
    // Empty.
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

void Empty(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->clear();
    else qobject_cast<QTextEdit*>(box)->clear();
}

void PasteKey(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent paste(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(box, &paste);
}

TEST_F(EmptyPasteTest, EveryBoxPastesFromAnOwnerThatServesOneRequestAsFromALiveOne)
{
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();
    const std::pair<const char*, std::function<void(QWidget*)>> routes[] = {
        {"Ctrl+V", [](QWidget* box) { PasteKey(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget* box) { PasteKey(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu", [](QWidget* box) { qv::test::PasteByContextMenu(box); }},
    };
    const QString pasted = QStringLiteral("7");
    QStringList faults;
    int boxes = 0;
    int buttons = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        QList<QWidget*> found;
        // The line edit inside a spin box is left out.
        for (QLineEdit* box : w->findChildren<QLineEdit*>())
            if (!box->isReadOnly() && box->isEnabled() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                found << box;
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>())
            if (!box->isReadOnly()) found << box;
        for (QTextEdit* box : w->findChildren<QTextEdit*>())
            if (!box->isReadOnly()) found << box;
        for (QWidget* each : found) {
            const QPointer<QWidget> box(each);
            const QString where = window + QLatin1Char(' ') + box->objectName() + QLatin1Char(' ')
                                  + QLatin1String(box->metaObject()->className());
            ++boxes;
            for (const auto& [route, paste] : routes) {
                if (!box) break;
                // Emptied before each paste, so that what the box holds afterwards came from that
                // paste alone.
                Empty(box);
                QApplication::clipboard()->setText(pasted);
                paste(box);
                if (!box) break;
                // The live result is the yardstick, not "7" itself: a box that refuses the text
                // and stays empty passes if it stays empty both times, while "7" then "" is a
                // fault.
                const QString live = HeldText(box);
                Empty(box);
                // Offered anew for each route, since the owner answers a single request.
                qv::test::OfferOnce(pasted);
                paste(box);
                if (!box) break;
                if (HeldText(box) != live)
                    faults << where + QStringLiteral(", ") + QLatin1String(route) + QStringLiteral(": \"")
                                  + HeldText(box) + QStringLiteral("\" where a live owner gives \"") + live
                                  + QLatin1Char('"');
            }
        }
        // The rich-text toolbar's Paste ("P") of the box beside it.
        for (QTextEdit* box : w->findChildren<QTextEdit*>()) {
            // Pairs each editable rich-text box with each enabled button whose tooltip is "Paste",
            // so `buttons` counts clicks. Here the text must be exactly "7".
            if (box->isReadOnly()) continue;
            for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
                if (button->toolTip() != QLatin1String("Paste") || !button->isEnabled()) continue;
                ++buttons;
                box->clear();
                box->setFocus();
                qv::test::OfferOnce(pasted);
                button->click();
                if (box->toPlainText() != pasted) faults << window + QStringLiteral(" \"P\": ") + box->toPlainText();
            }
        }
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    // A floor, not an exact count: without it, a walk that found no boxes would leave the fault
    // list empty and pass.
    EXPECT_GE(boxes, 100);
    EXPECT_GE(buttons, 1) << "the Journal's toolbar";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
