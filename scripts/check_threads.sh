#!/usr/bin/env bash
# The tests of the engine and the explorer, whose jobs run on workers beside the window thread,
# in a build with ThreadSanitizer that stops at the first data race:   scripts/check_threads.sh
# Not yet part of the test command: Qt's own libraries are not built for the sanitizer, so its
# reports must first be sorted into real races and Qt's, with the latter suppressed by reason.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers=$PWD/tests/sanitizers
failed=0
# The engine's jobs run on workers beside the window thread: the tests of the engine and
# the explorer once more in a build that stops at the first data race.
if [[ ! -f build-tsan/build.ninja ]]; then
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
          -DVEDROLIN_TSAN=ON
fi
cmake --build build-tsan -j2 --target thread_tests
(cd build-tsan &&
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$sanitizers/tsan.supp \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -R '^(engine|explorer)/') || failed=1
exit $failed
