// The exercise viewer and the hooks that open the library's windows.
#include "LibraryFixture.h"

#include "core/StrengthHooks.h"
#include "strength/library/ExercisePictures.h"
#include "strength/library/StrengthLibrary.h"
#include "strength/library/frmStrengthInfo.h"

#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

using namespace qv;
using qv::test::LibraryTest;

namespace {

// Opens the exercise viewer as a modal window and reads it from inside the responder's callback.
// view() registers the callback, opens the window by one of two routes, collects the two labels
// and the instruction text and closes it. Both the viewer and the library are opened through
// hooks, so SetUp() has to register them before a test runs. The focus test bypasses view()
// because it has to watch the window object disappear.
class StrengthInfoTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        RegisterStrengthLibrary();
    }
    // Opens the viewer through the hook and returns what it showed.
    QStringList view(const QVariant& id, std::function<void(frmStrengthInfo*)> more = {})
    {
        QStringList shown;
        // The callback runs while the window is open, so the list is filled by the time the
        // opening call returns. The texts are read before `more` runs, so what a test types there
        // does not show up in the result.
        responder().onModal("frmStrengthInfo", [&](QDialog* d) {
            auto* v = static_cast<frmStrengthInfo*>(d);
            shown << v->lblExercise->text() << v->lblMuscleGroup->text() << v->txtInstruction->toPlainText();
            if (more) more(v);
            v->close();
        });
        // A string id travels through the shared DialogText, which lets text that is no number
        // reach the viewer. A numeric id goes through the hook, which must return true even for
        // 99999, where only the design texts are expected.
        if (id.metaType().id() == QMetaType::QString) {
            DialogText = id.toString();
            DefaultInstance<frmStrengthInfo>()->ShowModal();
        } else {
            EXPECT_TRUE(OpenExerciseInfo(id.toLongLong()));
        }
        processEvents();
        return shown;
    }
};

TEST_F(StrengthInfoTest, ShowsTheExerciseTrimmedElseTheDesignTexts)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(path("images"));
    ASSERT_TRUE(picture.save(path("images/row.png")));
    const qint64 row = addExercise("  Cable Row ", "Strength Training",
                                   {{"Group", " Back "}, {"Instruction", "  Pull to the waist.  "}, {"Image2", "row.png"}});
    const qint64 plain = addExercise("Plank", "Strength Training", {{"Group", "Abdominals"}});

    bool blankPreview = false;
    bool slotShown = false;
    EXPECT_EQ(view(row, [&](frmStrengthInfo* v) {
                  blankPreview = !v->pictures->previewShowsPicture();
                  v->pictures->clickSlot(1);
                  slotShown = v->pictures->previewShowsPicture();
                  v->txtInstruction->setPlainText("typed, never stored");
              }),
              (QStringList{"Cable Row", "Back", "Pull to the waist."}));
    EXPECT_TRUE(blankPreview);
    EXPECT_TRUE(slotShown);
    // Trimming is for display only: the stored text keeps its spaces, and the typed text is lost
    // on closing.
    EXPECT_EQ(exerciseValue(row, "Instruction").toString(), "  Pull to the waist.  ");

    // A second opening starts afresh, with the frame back on slot 0.
    bool framedOnSlot0 = false;
    EXPECT_EQ(view(plain,
                   [&](frmStrengthInfo* v) {
                       framedOnSlot0 = v->pictures->Shape1->geometry().contains(v->pictures->image1[0]->geometry());
                   }),
              (QStringList{"Plank", "Abdominals", ""}));
    EXPECT_TRUE(framedOnSlot0);

    for (const QVariant& bad : {QVariant(QString()), QVariant(QString("abc")), QVariant(QString("1 or 1=1")), QVariant(qint64(99999))})
        EXPECT_EQ(view(bad), (QStringList{"Exercise", "Muscle Group", ""})) << bad.toString().toStdString();
}

TEST_F(StrengthInfoTest, LosingTheFocusUnloadsTheViewer)
{
    const qint64 id = addExercise("Plank", "Strength Training");
    DialogText = QString::number(id);
    QPointer<frmStrengthInfo> v = open<frmStrengthInfo>();
    ASSERT_TRUE(v->isLoaded());
    EXPECT_EQ(v->lblExercise->text(), "Plank");
    // Another window takes the focus; the platform may not tell the viewer,
    // so the event is delivered by hand when it did not arrive.
    QWidget other;
    other.show();
    other.activateWindow();
    processEvents();
    // The viewer may already be deleted, or unloaded but not yet deleted; in both cases the event
    // must not be sent again.
    if (v && !v->isUnloaded()) {
        ASSERT_FALSE(v->isActiveWindow());
        QEvent deactivated(QEvent::ActivationChange);
        v->changeEvent(&deactivated);
    }
    processEvents();
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(IsLoaded<frmStrengthInfo>());
}

TEST_F(StrengthInfoTest, TheLibraryOpensThroughItsHook)
{
    // The answer has to be registered first, because the hook opens a modal window.
    responder().closeModal("frmStrengthExercise");
    ASSERT_TRUE(OpenStrengthLibrary());
    EXPECT_EQ(responder().modalWindowsShown(), QStringList{"frmStrengthExercise"});
}

} // namespace
