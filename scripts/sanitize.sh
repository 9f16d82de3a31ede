#!/usr/bin/env bash
# Builds the whole project under sanitizers and runs the test suite under them (GUI tests
# offscreen). Any error a sanitizer finds fails the test in which it happens.
#
#   scripts/sanitize.sh [ctest arguments]            AddressSanitizer and
#                                                    UndefinedBehaviorSanitizer into ./build-asan
#                                                    (what CI runs): memory errors, leaks and
#                                                    undefined behaviour.
#   scripts/sanitize.sh --thread [ctest arguments]   ThreadSanitizer into ./build-tsan: data
#                                                    races between the user interface thread and
#                                                    the threads of server calls and test peers.
#
# Extra arguments go to ctest, e.g. "-R TestServerCallWait" to run one test.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=address
if [ "${1:-}" = "--thread" ]; then
    mode=thread
    shift
fi
bash scripts/deps.sh
if [ "$mode" = thread ]; then
    dir=build-tsan
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_SANITIZE_THREAD=ON
    # Qt and OpenSSL are not built with it: it watches the memory accesses of our own code.
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
else
    dir=build-asan
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_SANITIZE=ON
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
cmake --build "$dir" -j2
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 900 "$@"
