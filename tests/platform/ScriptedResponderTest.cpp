// The scripted responder fails a test on what the test did not plan: a message
// box or modal window nobody answers, and answers left over at the end.
#include "platform/Interaction.h"
#include "platform/forms/Form.h"
#include "support/PlatformTest.h"

#include <QPushButton>
#include <gtest/gtest-spi.h>

using namespace qv;
using qv::test::PlatformTest;

namespace {

// A window whose button asks a question, as event handlers do.
class frmAsker : public Form {
public:
    frmAsker()
    {
        // The button is a child of the form, so Qt deletes it with the form.
        cmdGo = new QPushButton(QStringLiteral("Go"), this);
        // The click handler runs inside click(), so answer holds the box's result as soon as
        // click() returns.
        connect(cmdGo, &QPushButton::clicked, this, [this] { answer = MsgBox(QStringLiteral("Really go?"), vbYesNo); });
    }
    QPushButton* cmdGo;
    int answer = 0;
};

// Has no content, because the responder refers to a modal window by its class name alone.
class frmQuiet : public Form {};

class ScriptedResponderTest : public PlatformTest {};

TEST_F(ScriptedResponderTest, UnplannedMessageBoxFailsTheTest)
{
    auto* f = DefaultInstance<frmAsker>();
    // Passes only if the click raises exactly one non-fatal failure containing this text. Unlike
    // EXPECT_FATAL_FAILURE, this macro may use local variables such as f.
    EXPECT_NONFATAL_FAILURE(f->cmdGo->click(), "Unplanned message box \"Really go?\"");
    EXPECT_EQ(f->answer, vbYes);   // answered with its first button all the same
}

TEST_F(ScriptedResponderTest, PlannedOrAllowedMessageBoxPasses)
{
    auto* f = DefaultInstance<frmAsker>();
    responder().answerNext(vbNo);
    f->cmdGo->click();
    EXPECT_EQ(f->answer, vbNo);

    // From here a box without a queued answer raises no failure and still gets its first button,
    // vbYes.
    responder().allowUnplanned();
    f->cmdGo->click();
    EXPECT_EQ(f->answer, vbYes);
    EXPECT_EQ(responder().messageTexts(), QStringList({"Really go?", "Really go?"}));
}

TEST_F(ScriptedResponderTest, UnplannedModalWindowFailsAndIsClosed)
{
    auto* f = DefaultInstance<frmQuiet>();
    QPointer<frmQuiet> guard(f);
    // Differs from QDialog::Rejected, which is 0, so the check below proves that ShowModal
    // returned.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = f->ShowModal(), "Unplanned modal window frmQuiet");
    EXPECT_EQ(result, QDialog::Rejected);
    processEvents();
    // The form may be deleted or just hidden after closing; QPointer turns null in the first case.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());

    responder().closeModal("frmQuiet");
    // Asks for the instance again, since the earlier form may be gone.
    EXPECT_EQ(DefaultInstance<frmQuiet>()->ShowModal(), QDialog::Rejected);
}

TEST_F(ScriptedResponderTest, UnplannedDialogsFail)
{
    // The inner check tests the returned name. If it were wrong, there would be two failures
    // instead of one, and the outer macro would fail.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(GetOpenFileName("Open Log"), QString()), "Unplanned file dialog \"Open Log\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ShowColorDialog(Qt::red)), "Unplanned colour dialog");
    responder().chooseFile("");
    EXPECT_EQ(GetOpenFileName("Open Log"), QString());
}

TEST_F(ScriptedResponderTest, LeftoverAnswersFail)
{
    // Queues two answers; the one MsgBox below takes one, which leaves the count of 1 in the
    // report.
    responder().answerNext(vbNo, 2);
    responder().chooseFile("/tmp/x");
    responder().onModal("frmQuiet", [](QDialog*) {});
    EXPECT_EQ(MsgBox("One"), vbNo);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter spy(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Failures raised while spy lives go into the array. Its block must end before the checks
        // below, or their own failures would be caught too.
        responder().verifyAllUsed();
    }
    // Must stop the test here, since reading a result past the array's end aborts the program.
    ASSERT_EQ(failures.size(), 3);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "1 message-box answer(s) queued but never asked for", failures.GetTestPartResult(0).message());
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "1 file-dialog answer(s)", failures.GetTestPartResult(1).message());
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "modal window frmQuiet", failures.GetTestPartResult(2).message());
    responder().verifyAllUsed();   // forgotten once reported
}

// The fixture's end checks the plan: an answer the test queued and the
// program never asked for fails the test.
class LeftoverAtEndTest : public ScriptedResponderTest {
protected:
    void TearDown() override
    {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter spy(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // The fixture's own check runs under the spy, so its expected failure does not count
            // against the test.
            ScriptedResponderTest::TearDown();
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_PRED_FORMAT2(::testing::IsSubstring, "message-box answer(s) queued but never asked for", failures.GetTestPartResult(0).message());
    }
};

// The body only queues; the checks run in TearDown above.
TEST_F(LeftoverAtEndTest, UnusedAnswerFailsAtTheEnd) { responder().answerNext(vbYes); }

} // namespace
