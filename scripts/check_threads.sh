#!/usr/bin/env bash
# The tests of the engine and the explorer, whose jobs run on workers beside the window thread,
# in a build with ThreadSanitizer that stops at the first data race:   scripts/check_threads.sh
# Only their tests are built (the target thread_tests). Part of the test command
# (scripts/vedrolin.sh test), after the address-sanitizer run.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers=$PWD/tests/sanitizers
if [[ ! -f build-tsan/build.ninja ]]; then
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
          -DVEDROLIN_TSAN=ON
fi
cmake --build build-tsan -j2 --target thread_tests
# A longer history, so that the stack of an earlier access is found and its suppression
# (tests/sanitizers/tsan.supp) can be matched.
cd build-tsan
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$sanitizers/tsan.supp \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -R '^(engine|explorer)/'
