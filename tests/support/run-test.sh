#!/bin/bash
# Runs one test program (with its arguments) for CTest.
#
# LeakSanitizer's own stop-the-world tracer can crash while it checks for
# leaks at exit ("Tracer caught signal 11 ... LeakSanitizer has encountered a
# fatal error") when Chromium's threads, left by the web view, are winding
# down. That is a fault of the checker, not a finding: such a run is made
# once more, and the second run's result stands; when the tracer crashes
# again, a last run without the leak check decides. Any other failure stands.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT INT TERM

run() {
    "$@" 2>&1 | tee "$log"
    return "${PIPESTATUS[0]}"
}

crashed() {
    grep -q 'Tracer caught signal' "$log" && grep -q 'LeakSanitizer has encountered a fatal error' "$log"
}

run "$@"
rc=$?
if [ "$rc" -ne 0 ] && crashed; then
    echo "run-test: the leak checker's tracer crashed; running the tests once more"
    run "$@"
    rc=$?
    # On some machines the tracer crashes on every run of a program: its
    # leak check cannot be made there at all. The tests themselves still
    # count, run once more without the leak check.
    if [ "$rc" -ne 0 ] && crashed; then
        echo "run-test: the tracer crashed again; running the tests without the leak check"
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run "$@"
        rc=$?
    fi
fi
exit "$rc"
