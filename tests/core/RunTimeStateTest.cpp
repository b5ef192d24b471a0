/*
 * Checks that ResetRunTimeState() takes the program's shared state back to its start: the globals,
 * the mark that the program is ending, and the hooks and tables kept by tag type. Each test first
 * changes that state, then resets it and looks again.
 */
#include "core/Program.h"
#include "core/RunTimeHook.h"
#include "core/globals.h"
#include "support/Printers.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// At file scope because the registered reset outlives the test that registers it.
int resetsRun = 0;

TEST(RunTimeStateTest, ResetRestoresTheStartValuesAndRunsRegisteredResets)
{
    // The static runs its initialiser once in a process, so repeating the test does not register a
    // second reset and turn the count into 2.
    static const bool registered = [] {
        OnRunTimeStateReset([] { ++resetsRun; });
        return true;
    }();
    ASSERT_TRUE(registered);
    resetsRun = 0;
    CurrentUserId = "9";
    WindowStyle = 5;
    WindowColor = "255";
    ShowCardio = false;
    LanguageColumn = 2;
    DialogCancelled = true;
    EndProgram(0);

    ResetRunTimeState();
    EXPECT_TRUE(CurrentUserId.isEmpty());
    EXPECT_EQ(WindowStyle, 3);
    EXPECT_EQ(WindowColor, "14737632");
    EXPECT_TRUE(ShowCardio);
    EXPECT_EQ(LanguageColumn, 0);
    EXPECT_FALSE(DialogCancelled);
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(resetsRun, 1);
}

// The tags serve only as template arguments that tell one hook from another, so they need no
// definition.
struct ListedHookTag;
struct ListedTableTag;

TEST(RunTimeStateTest, HooksAreListedAtStartAndEmptiedByTheReset)
{
    // Returns the address of the listed entry itself, so isSet() can be asked again after the
    // reset.
    auto find = [](const char* tag) {
        for (const RunTimeHookEntry& hook : RunTimeHooks())
            if (hook.name.endsWith(QLatin1String(tag))) return &hook;
        return static_cast<const RunTimeHookEntry*>(nullptr);
    };
    // Listed before the first use.
    const RunTimeHookEntry* hook = find("ListedHookTag");
    const RunTimeHookEntry* table = find("ListedTableTag");
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(hook->isSet());

    int calls = 0;
    RunTimeHook<ListedHookTag, void(int)>() = [&calls](int n) { calls += n; };
    RunTimeValue<ListedTableTag, QHash<int, QString>>().insert(1, "one");
    EXPECT_TRUE(hook->isSet());
    EXPECT_TRUE(table->isSet());
    // The result tells whether a hook was there to call: true here, false once the reset has
    // emptied it, with calls still at 2.
    EXPECT_TRUE(CallRunTimeHook(RunTimeHook<ListedHookTag, void(int)>(), 2));
    EXPECT_EQ(calls, 2);

    ResetRunTimeState();
    EXPECT_FALSE(hook->isSet());
    EXPECT_FALSE(table->isSet());
    EXPECT_FALSE(CallRunTimeHook(RunTimeHook<ListedHookTag, void(int)>(), 2));
    EXPECT_EQ(calls, 2);
}

} // namespace
