// The main window's tests run with the areas wired as at start: every test
// begins with the hooks that src/app registers.
#include "app/Wiring.h"

#include <gtest/gtest.h>

namespace {

class WireAreasAtEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qv::WireAreas(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WireAreasAtEachTest);
    return true;
}();

} // namespace
