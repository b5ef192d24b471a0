// Escape in every window, pressed as a person presses it: a window that holds
// no unsaved edits closes (a child window of the main window never does: it
// has no close box); a window with unsaved edits stays open with its edits.
#include "EveryWindow.h"

#include "FormHeaders.inc"

#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"
#include "support/Keys.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>

using namespace qv;
using qv::test::PressEscape;

namespace {

class EscapeTest : public qv::test::QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// Types the text into the box key by key, after what it holds.
void Type(QWidget* box, const QString& text)
{
    box->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

QString TextOf(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return QString();
}

// An edit of each window that holds unsaved edits until its Save: the box a
// person types into. The heart-rate window's edit is a sample added.
using EditBox = std::function<QWidget*(Form*)>;
template <class T, class Box>
EditBox BoxOf(Box* T::* member)
{
    return [member](Form* f) -> QWidget* { return static_cast<T*>(f)->*member; };
}

const std::map<QString, EditBox>& Edits()
{
    static const std::map<QString, EditBox> edits = {
        {"frmTrainingPlans", BoxOf(&frmTrainingPlans::txtNotes)},
        {"frmExerciseForms", BoxOf(&frmExerciseForms::txtExercise)},
        {"frmRecipe", BoxOf(&frmRecipe::txtName)},
        {"frmUserInfo", BoxOf(&frmUserInfo::txtPhone)},
        {"frmAddins", BoxOf(&frmAddins::txtPath)},
        {"frmStrengthGoals", BoxOf(&frmStrengthGoals::txtRest)},
        {"frmStrengthExercise", BoxOf(&frmStrengthExercise::txtExercise)},
        {"frmFoods", BoxOf(&frmFoods::txtFood)},
        {"frmAppointment", BoxOf(&frmAppointment::txtNote)},
        {"frmSetupDiet", BoxOf(&frmSetupDiet::txtProtein)},
        {"frmWeighIn", BoxOf(&frmWeighIn::txtWeight)},
        {"frmHRM", BoxOf(&frmHRM::txtBPM)},
    };
    return edits;
}

const qv::test::WindowEntry* Entry(const QString& name)
{
    for (const qv::test::WindowEntry& e : qv::test::EveryWindow())
        if (name == QLatin1String(e.name)) return &e;
    return nullptr;
}

TEST_F(EscapeTest, ClosesAnUneditedWindowAndNoWindowWithUnsavedEdits)
{
    qv::test::SeedTypicalDay();
    ASSERT_NO_THROW(OpenDatabases());
    Exec(ProgramDb(), "INSERT INTO Training_Plans (Name, \"Desc\", category) VALUES ('Base', '', 'Training')");
    CloseDatabases();
    responder().allowUnplanned();

    QStringList editedAtOpen, keptOpen, closedChildren, closedEdited, editLost, notEdited;
    int closed = 0;
    int edited = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& name, QWidget* w) {
        auto* f = qobject_cast<Form*>(w);
        if (!f) return;
        if (f->hasUnsavedEdits()) editedAtOpen << name;
        const bool child = f->isMdiChild();
        const QPointer<Form> window(f);
        PressEscape(f);
        const bool gone = !window || window->isUnloaded();
        if (child && gone) closedChildren << name;
        if (!child && !gone) keptOpen << name;
        if (!child && gone) ++closed;

        const auto edit = Edits().find(name);
        if (edit == Edits().end()) return;
        // Made again, edited, and Escape pressed.
        const QPointer<Form> again(Entry(name)->make());
        again->Show();
        QApplication::processEvents();
        QWidget* box = edit->second(again);
        Type(box, QStringLiteral("72"));
        if (name == QLatin1String("frmHRM")) static_cast<frmHRM*>(again.data())->cmdAdd->click();
        if (!again->hasUnsavedEdits()) notEdited << name;
        const QString before = TextOf(box);
        PressEscape(again);
        if (!again || again->isUnloaded()) {
            closedEdited << name;
            return;
        }
        ++edited;
        if (TextOf(box) != before || !again->hasUnsavedEdits()) editLost << name;
        again->unloadForm(Form::vbFormCode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_EQ(editedAtOpen, QStringList()) << "a window that opens with Save on can never be left by Escape";
    EXPECT_EQ(keptOpen, QStringList());
    EXPECT_EQ(closedChildren, QStringList());
    EXPECT_GT(closed, 40);
    EXPECT_EQ(notEdited, QStringList());
    EXPECT_EQ(closedEdited, QStringList());
    EXPECT_EQ(editLost, QStringList());
    EXPECT_EQ(edited, int(Edits().size()));
}

} // namespace
