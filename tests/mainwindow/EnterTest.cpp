// Enter in every one-line box of every window, pressed as a person presses
// it: it presses the window's named default button, or no button at all.
// Qt's dialogs would make the first push button of a window its default
// (an icon button beside a list, a "calculate" beside a box), and Enter in
// any box then ran it.
#include "EveryWindow.h"

#include "FormHeaders.inc"

#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"
#include "support/Keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace qv;
using qv::test::ShowPageOf;

namespace {

// The windows whose Enter presses a button, by the button's caption; every
// other window's Enter presses none.
struct NamedDefault {
    const char* window;
    const char* button;
};
const NamedDefault NamedDefaults[] = {
    {"frmUserInfo", "Save"}, {"frmPassword", "OK"},         {"ChangePass", "OK"},
    {"frmPalm", "OK"},       {"frmPrintSchedule", "Print"},
};

QString Caption(const QAbstractButton* button) { return button->text().remove(QLatin1Char('&')); }

QString NamedDefaultOf(const QString& window)
{
    for (const NamedDefault& d : NamedDefaults)
        if (window == QLatin1String(d.window)) return QString::fromLatin1(d.button);
    return QString();
}

// The one-line boxes a person types into: line edits of their own, of an
// editable list, a spin box or a date box; a grid's cell editors are the
// grid's.
QList<QPointer<QLineEdit>> OneLineBoxes(QWidget* window)
{
    QList<QPointer<QLineEdit>> boxes;
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
        bool inGrid = false;
        for (QWidget* p = line->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) inGrid = true;
        if (!inGrid && !line->isReadOnly()) boxes << line;
    }
    return boxes;
}

// Records every button of the program that acts (pressed by a key or by
// code) while it lives.
class ButtonsActing : public QObject {
public:
    ButtonsActing()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                connect(b, &QAbstractButton::pressed, this, [this, b] {
                    acted << (Caption(b).isEmpty() ? b->objectName() : Caption(b));
                });
    }
    QStringList acted;
};

class EnterTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(EnterTest, InEveryOneLineBoxEnterPressesTheNamedDefaultOrNoButton)
{
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();

    int boxesPressed = 0;
    QStringList walked;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& name, QWidget* w) {
        auto* f = qobject_cast<Form*>(w);
        if (!f) return;
        SCOPED_TRACE(name.toStdString());
        walked << name;
        const QString named = NamedDefaultOf(name);
        const QPointer<Form> window(f);
        for (const QPointer<QLineEdit>& box : OneLineBoxes(f)) {
            if (!window || window->isUnloaded() || !window->isVisible()) break;
            if (!box) continue;
            ShowPageOf(box);
            QApplication::processEvents();
            if (!box || !box->isVisibleTo(window) || !box->isEnabled()) continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box || !box->hasFocus()) continue;
            const QString boxName = box->objectName().isEmpty() && box->parentWidget()
                                        ? box->parentWidget()->objectName()
                                        : box->objectName();
            ButtonsActing spy;
            qv::test::PressKey(window, Qt::Key_Return);
            if (QApplication::activePopupWidget() && window) qv::test::PressEscape(window);
            ++boxesPressed;
            if (spy.acted.isEmpty()) continue;
            if (!named.isEmpty() && spy.acted == QStringList{named}) continue;
            ADD_FAILURE() << "Enter in " << boxName.toStdString() << " pressed "
                          << spy.acted.join(QStringLiteral(", ")).toStdString()
                          << (named.isEmpty() ? ", where it presses no button" : ", not " + named.toStdString());
        }
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GE(boxesPressed, 200) << "Enter was pressed in the boxes of every window";
    for (const NamedDefault& d : NamedDefaults)
        EXPECT_TRUE(walked.contains(QLatin1String(d.window))) << d.window << " names a window walked";
}

} // namespace
