#!/bin/bash
# Runs one test program (with its arguments) for CTest.
#
# LeakSanitizer's own stop-the-world tracer can crash while it checks for
# leaks at exit ("Tracer caught signal 11 ... LeakSanitizer has encountered a
# fatal error") when Chromium's threads, left by the web view, are winding
# down. That is a fault of the checker, not a finding: such a run is made
# once more, and the second run's result stands. Any other failure stands.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT INT TERM

run() {
    "$@" 2>&1 | tee "$log"
    return "${PIPESTATUS[0]}"
}

run "$@"
rc=$?
if [ "$rc" -ne 0 ] && grep -q 'Tracer caught signal' "$log" &&
   grep -q 'LeakSanitizer has encountered a fatal error' "$log"; then
    echo "run-test: the leak checker's tracer crashed; running the tests once more"
    run "$@"
    rc=$?
fi
exit "$rc"
