// Escape in every window, pressed as a person presses it after typing into
// the window's first box: it does exactly what a click on the window's
// Escape button does (the button that closes the window without storing
// anything), and in a window without one it changes nothing: the window and
// what was typed stay, nothing is asked or stored.
#include "EveryWindow.h"

#include "FormHeaders.inc"

#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"
#include "support/Keys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

using namespace qv;
using qv::test::ShowPageOf;
using qv::test::PressEscape;

namespace {

// A window's Escape button is the button it shows captioned "Cancel" or
// "Close"; a window that shows neither has none. The exceptions, with the
// button Escape presses there (none: empty) and why.
struct EscapeException {
    const char* window;
    const char* button;
    const char* reason;
};
const EscapeException EscapeExceptions[] = {
    {"frmMeds", "OK", "the medication list stores each change as it is made: its OK closes without storing"},
    {"frmImportv5", "", "its Cancel stops a running import and closes nothing"},
};

QString Caption(const QAbstractButton* button) { return button->text().remove(QLatin1Char('&')); }

// The caption of the button Escape is to press in a window as it shows.
QString EscapeCaption(const QString& name, QWidget* window)
{
    for (const EscapeException& e : EscapeExceptions)
        if (name == QLatin1String(e.window)) return QString::fromLatin1(e.button);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && (Caption(b) == QLatin1String("Cancel") || Caption(b) == QLatin1String("Close")))
            return Caption(b);
    return QString();
}

class EscapeTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// The first box of the window a person can type into, as the widget that
// takes the keys (an editable list for its line edit); null when it has none.
QWidget* FirstBox(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly()) {
            auto* list = qobject_cast<QComboBox*>(line->parentWidget());
            return list && list->lineEdit() == line ? list : w;
        }
        if (auto* list = qobject_cast<QComboBox*>(w); list && list->isEditable()) return w;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !plain->isReadOnly()) return w;
        if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !rich->isReadOnly()) return w;
    }
    return nullptr;
}

QString TextOf(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
    return QString();
}

QAbstractButton* ButtonCaptioned(QWidget* window, const QString& caption)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && Caption(b) == caption) return b;
    return nullptr;
}

// Rows written to either database since each was opened.
qint64 RowsWritten()
{
    return Scalar(UserDb(), "SELECT total_changes()").toLongLong()
           + Scalar(ProgramDb(), "SELECT total_changes()").toLongLong();
}

// What a person sees after a key or a click: whether the window is still
// there, what its first box holds, what was asked, whether rows were stored
// and what the window handed back to the one that opened it.
struct Outcome {
    bool open = false;
    QString text;
    QStringList asked;
    bool stored = false;
    QString handed;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << (o.open ? "open" : "closed") << ", box \"" << o.text.toStdString() << "\", asked ["
               << o.asked.join(QStringLiteral(" | ")).toStdString() << "], " << (o.stored ? "stored" : "nothing stored")
               << ", handed \"" << o.handed.toStdString() << '"';
}

struct Typed {
    QPointer<Form> window;
    QPointer<QWidget> box;
    QString text;   // what the box holds once typed into
};

// Types into the window's first box as a person does.
Typed TypeIntoFirstBox(Form* window)
{
    Typed typed{window, FirstBox(window), QString()};
    if (typed.box) {
        typed.box->setFocus();
        qv::test::TypeKeys(window, QStringLiteral("72"));
        // A list the typing opened is closed by a first Escape.
        if (QApplication::activePopupWidget()) PressEscape(window);
        if (typed.box) typed.text = TextOf(typed.box);
    }
    return typed;
}

// What `act` does to a window typed into.
Outcome After(const Typed& typed, const qv::test::ScriptedResponder& responder, const std::function<void()>& act)
{
    const qsizetype asked = responder.messages().size();
    const qint64 written = RowsWritten();
    DialogText.clear();
    act();
    QApplication::processEvents();
    Outcome o;
    o.open = typed.window && !typed.window->isUnloaded();
    if (o.open && typed.box) o.text = TextOf(typed.box);
    for (qsizetype i = asked; i < responder.messages().size(); ++i) o.asked << responder.messages()[i].prompt;
    o.stored = RowsWritten() != written;
    o.handed = DialogText;
    return o;
}

const qv::test::WindowEntry* Entry(const QString& name)
{
    for (const qv::test::WindowEntry& e : qv::test::EveryWindow())
        if (name == QLatin1String(e.name)) return &e;
    return nullptr;
}

TEST_F(EscapeTest, InEveryWindowEscapeDoesWhatItsEscapeButtonDoesOrNothing)
{
    qv::test::SeedTypicalDay();
    ASSERT_NO_THROW(OpenDatabases());
    Exec(ProgramDb(), "INSERT INTO Training_Plans (Name, \"Desc\", category) VALUES ('Base', '', 'Training')");
    Exec(UserDb(), "INSERT INTO Meds (User_ID, MedList, med, amount, Measure, \"time\", WORDER) "
                   "SELECT User_ID, 'Medications', 'Aspirin', '1', 'tablet', '08:00 AM', 1 FROM User_Info");
    CloseDatabases();
    responder().allowUnplanned();

    int walked = 0;
    QStringList pressed;
    QStringList excepted;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& name, QWidget* w) {
        auto* f = qobject_cast<Form*>(w);
        if (!f) return;
        ++walked;
        SCOPED_TRACE(name.toStdString());
        const QString button = EscapeCaption(name, f);
        for (const EscapeException& e : EscapeExceptions)
            if (name == QLatin1String(e.window)) excepted << name;
        const Typed typed = TypeIntoFirstBox(f);
        const Outcome escaped = After(typed, responder(), [&] { PressEscape(f); });
        if (button.isEmpty()) {
            EXPECT_EQ(escaped, (Outcome{true, typed.text, {}, false, QString()})) << "a window without an Escape button";
            return;
        }
        pressed << name;
        EXPECT_FALSE(escaped.open) << "Escape did not close the window";
        if (typed.window) typed.window->unloadForm(Form::vbFormCode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Made again, typed into the same way, and its button clicked.
        Form* again = Entry(name)->make();
        again->Show();
        QApplication::processEvents();
        const Typed retyped = TypeIntoFirstBox(again);
        QAbstractButton* click = ButtonCaptioned(again, button);
        ASSERT_NE(click, nullptr) << "no button " << button.toStdString();
        EXPECT_EQ(escaped, After(retyped, responder(), [&] { click->click(); }))
            << "Escape did other than a click on " << button.toStdString();
        if (retyped.window) retyped.window->unloadForm(Form::vbFormCode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_EQ(walked, int(qv::test::EveryWindow().size()));
    EXPECT_EQ(excepted.size(), int(std::size(EscapeExceptions))) << "every exception names a window walked";
    EXPECT_GE(pressed.size(), 4) << "the windows with a Cancel or Close button were walked: " << pressed.join(u' ').toStdString();
}

// The windows whose close box stores or asks (a new user's weigh-in saves
// what it shows; New User asks "Cancel New User?", User Settings whether to
// drop the changes) have no Escape button: Escape keeps the window and what
// was typed, asks nothing and stores nothing.
class EscapeInAWindowThatAsksTest : public qv::test::QvTest {};

TEST_F(EscapeInAWindowThatAsksTest, KeepsTheWindowAndWhatWasTyped)
{
    SetCurrentUser(AddUser(QStringLiteral("Alex"), {{QStringLiteral("sex"), QStringLiteral("M")},
                                                    {QStringLiteral("personal_measurements"), QStringLiteral("lbs")},
                                                    {QStringLiteral("currentweight"), 180}}));
    CurrentDate = QStringLiteral("2026-01-15");
    responder().allowUnplanned();
    struct Case {
        const char* window;
        bool newUser;
        std::function<Form*()> open;
        std::function<QWidget*(Form*)> box;
    };
    const Case cases[] = {
        {"a new user's weigh-in, a note typed", true, [] { return DefaultInstance<frmWeighIn>(); },
         [](Form* f) { return static_cast<frmWeighIn*>(f)->txtNotes; }},
        {"New User, a name typed", true, [] { return DefaultInstance<frmUserInfo>(); },
         [](Form* f) { return static_cast<frmUserInfo*>(f)->txtName; }},
        {"User Settings, a phone number typed", false, [] { return DefaultInstance<frmUserInfo>(); },
         [](Form* f) { return static_cast<frmUserInfo*>(f)->txtPhone; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        NewUser = c.newUser;
        Form* f = c.open();
        f->Show();
        processEvents();
        QWidget* box = c.box(f);
        ShowPageOf(box);
        processEvents();
        box->setFocus();
        qv::test::TypeKeys(f, QStringLiteral("72"));
        const Typed typed{f, box, TextOf(box)};
        EXPECT_TRUE(typed.text.endsWith(QStringLiteral("72"))) << typed.text.toStdString();
        EXPECT_EQ(After(typed, responder(), [&] { PressEscape(f); }), (Outcome{true, typed.text, {}, false, QString()}));
        Form::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    NewUser = false;
}

} // namespace
