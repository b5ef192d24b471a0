// The main window's tests run with the areas wired as at start: every test
// begins, after the fixture has reset the run-time state, with the hooks that
// src/app registers.
#include "app/Wiring.h"
#include "support/Fixture.h"

namespace {

const bool registered = [] {
    qv::test::WireEachTest(&qv::WireAreas);
    return true;
}();

} // namespace
