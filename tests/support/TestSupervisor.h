// Every test binary runs its tests under a supervisor, so that a test that
// hangs or crashes fails by its own name and the tests after it still run.
//
// The process a person (or CTest) starts is the supervisor: it starts the
// same program again as a worker that runs the tests, and is told by it, over
// a pipe, when each test starts and ends. A test that runs longer than
// `TestTimeLimitSeconds` is named as timed out and its worker (with every
// process it started) is killed; a worker that ends in the middle of a test
// (a crash, an abort, an exit) names that test as crashed. Either way a new
// worker runs the tests not run yet. The supervisor's exit code is 0 only
// when every worker passed and no test hung or crashed.
//
// QV_TEST_UNSUPERVISED=1 runs the tests in the first process, as a debugger
// wants; the processes the tests start themselves (a test run apart, in a
// locale of its own, on a screen of its own) run so, watched by the test
// that waits for them.
#pragma once

#include <optional>

namespace qv::test {

inline constexpr int TestTimeLimitSeconds = 60;
// A child process a test runs (apart, in a locale, as another account, on a
// screen) has the test's whole limit of its own, less this margin, so that
// the test waiting for it names it before the supervisor steps in.
inline constexpr int ChildTimeLimitMs = (TestTimeLimitSeconds - 5) * 1000;

// The limit in force: TestTimeLimitSeconds, or QV_TEST_TIME_LIMIT seconds
// where that is set (the supervisor's own test runs with a short one). It
// holds for a test, for the set-up or tear-down between two tests, and for
// the start up to the first test alike.
int TimeLimitSeconds();

// Called first in main(), before any thread or QApplication exists. In the
// supervisor it runs the tests in workers and returns the exit code; in a
// worker, or unsupervised, it returns nullopt and main runs the tests.
std::optional<int> SuperviseTests(int argc, char** argv);

// Called in main() after InitGoogleTest: a worker reports each test's start
// and end to its supervisor and leaves out the tests run already. Does
// nothing unsupervised.
void ReportTestsToSupervisor();

// In a worker: tells the supervisor that the running test starts a child
// process, which has the whole limit of its own from now on. Does nothing
// unsupervised.
void ReportChildStarted(const char* what);

} // namespace qv::test
