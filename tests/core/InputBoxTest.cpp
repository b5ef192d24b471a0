/*
 * Checks the modal input box from the prompt to the returned answer. InputBox does not return
 * until the dialog ends, so each test first registers a handler that works the dialog from inside
 * the call. The answer travels through the global DialogText, which is why the tests look at it
 * when the box loads as well as after it closes.
 */
#include "core/frmInput.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using qv::test::QvTest;

namespace {

class InputBoxTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }

    // What the box showed when it loaded, and the hand-over text then.
    struct Seen { QString caption, label, atLoad; };
    // The cast is unchecked, so this may only be given a dialog that was announced as frmInput.
    static Seen seen(QDialog* d)
    {
        auto* f = static_cast<frmInput*>(d);
        return {f->windowTitle(), f->Label1->text(), DialogText};
    }
};

TEST_F(InputBoxTest, PromptShowsAndOkReturnsTheTrimmedAnswer)
{
    struct Case { const char* typed; const char* answer; };
    // Blanks are trimmed at the ends only: the two between the words stay, and an answer of blanks
    // alone becomes empty.
    for (const Case c : {Case{"  Pasta  bake  ", "Pasta  bake"}, Case{"", ""}, Case{"    ", ""}}) {
        Seen shown;
        responder().onModal("frmInput", [&](QDialog* d) {
            auto* f = static_cast<frmInput*>(d);
            shown = seen(d);
            EXPECT_TRUE(f->txtInput->text().isEmpty());   // every showing starts empty
            f->txtInput->setText(c.typed);
            f->command1->click();
        });
        EXPECT_EQ(InputBox("Dish Name"), c.answer) << c.typed;
        EXPECT_EQ(DialogText, c.answer);
        EXPECT_EQ(shown.caption, "Dish Name");
        EXPECT_EQ(shown.label, "Dish Name");
        EXPECT_EQ(shown.atLoad, "");
        // The form is expected to be gone only after pending events have been handled.
        processEvents();
        EXPECT_FALSE(IsLoaded<frmInput>());
    }
}

TEST_F(InputBoxTest, CancelAndTheCloseBoxGiveEmptyText)
{
    responder().onModal("frmInput", [](QDialog* d) {
        auto* f = static_cast<frmInput*>(d);
        f->txtInput->setText("Breakfast");
        f->PushButton1->click();
    });
    EXPECT_EQ(InputBox("Meal Name"), "");
    responder().onModal("frmInput", [](QDialog* d) {
        static_cast<frmInput*>(d)->txtInput->setText("Breakfast");
        d->close();
    });
    EXPECT_EQ(InputBox("Meal Name"), "");
}

TEST_F(InputBoxTest, BlankPromptKeepsTheDesignTexts)
{
    Seen shown;
    responder().onModal("frmInput", [&](QDialog* d) {
        shown = seen(d);
        d->close();
    });
    // Closing returns DialogText as it stood after loading. A real prompt leaves it empty, as in
    // the test above, while a prompt of three blanks leaves those three blanks.
    EXPECT_EQ(InputBox("   "), "   ");   // the close box leaves what loading left
    EXPECT_EQ(shown.caption, "Enter");
    EXPECT_EQ(shown.label, "New Category");
    EXPECT_EQ(shown.atLoad, "   ");
}

} // namespace
