// A paste or drop that carries nothing (a clipboard with no owner, data with
// no format) leaves the program's multi-line boxes as they were, by every
// route a person can start one.
#include "platform/MultiLineBox.h"
#include "platform/RichTextBox.h"
#include "support/Keys.h"
#include "support/Mouse.h"
#include "support/PlatformTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

using namespace qv;
using qv::test::PlatformTest;
using qv::test::PressKey;

namespace {

class MultiLineBoxTest : public PlatformTest {};

// What the box holds, whichever kind it is.
QString Text(QAbstractScrollArea* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

void EmptyTheClipboard(QClipboard::Mode mode = QClipboard::Clipboard)
{
    QApplication::clipboard()->setMimeData(new QMimeData, mode);
}

// Opens the box's context menu while the clipboard holds a text, and gives
// back its Paste action.
QAction* ContextPaste(QAbstractScrollArea* box)
{
    QApplication::clipboard()->setText(QStringLiteral("held"));
    const QPoint at(5, 5);
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box->viewport(), &asked);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Paste"))) return a;
    return nullptr;
}

TEST_F(MultiLineBoxTest, APasteOrDropThatCarriesNothingLeavesTheTextAsItWas)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new MultiLineBox;
    auto* rich = new RichTextBox;
    layout->addWidget(plain);
    layout->addWidget(rich);
    window.show();
    processEvents();

    struct Route {
        const char* name;
        std::function<void(QAbstractScrollArea*)> paste;
    };
    const Route routes[] = {
        {"Ctrl+V", [](QAbstractScrollArea* box) { PressKey(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QAbstractScrollArea* box) { PressKey(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"paste()", [](QAbstractScrollArea* box) { QMetaObject::invokeMethod(box, "paste"); }},
        // Where the platform keeps a selection (X); the offscreen one keeps
        // none, and there the click pastes nothing.
        {"the middle button",
         [](QAbstractScrollArea* box) {
             EmptyTheClipboard(QClipboard::Selection);
             qv::test::Click(box->viewport(), QPoint(5, 5), Qt::MiddleButton);
         }},
        {"the context menu, its clipboard's owner gone once it opened",
         [](QAbstractScrollArea* box) {
             QAction* paste = ContextPaste(box);
             ASSERT_NE(paste, nullptr);
             EXPECT_TRUE(paste->isEnabled()) << "a text to paste when the menu opened";
             EmptyTheClipboard();
             paste->trigger();
             if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
         }},
        {"a drop",
         [](QAbstractScrollArea* box) {
             QMimeData nothing;
             const QPoint at(5, 5);
             QDragEnterEvent enter(at, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box->viewport(), &enter);
             EXPECT_FALSE(enter.isAccepted()) << "nothing to drop is refused as it enters";
             QDropEvent drop(at, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box->viewport(), &drop);
         }},
    };
    for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{plain, rich}) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(box == plain ? "a multi-line box, " : "the rich-text box, ") + route.name);
            if (box == plain) plain->setPlainText(QStringLiteral("typed"));
            else rich->setText(QStringLiteral("typed"));
            box->setFocus();
            EmptyTheClipboard();
            route.paste(box);
            processEvents();
            EXPECT_EQ(Text(box).trimmed(), QStringLiteral("typed"));
        }
        // A clipboard that holds a text still pastes it.
        QApplication::clipboard()->setText(QStringLiteral(" more"));
        PressKey(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(Text(box).contains(QStringLiteral("more"))) << Text(box).toStdString();
    }
}

} // namespace
