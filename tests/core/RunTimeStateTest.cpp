#include "core/Program.h"
#include "core/globals.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

int resetsRun = 0;

TEST(RunTimeStateTest, ResetRestoresTheStartValuesAndRunsRegisteredResets)
{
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

} // namespace
