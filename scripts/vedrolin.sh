#!/usr/bin/env bash
# Sets up a Debian machine, builds Vedrolin and either starts it or runs every test.
#   scripts/vedrolin.sh run    install, build and start the program
#   scripts/vedrolin.sh test   install, build and run all tests headless, then again in a
#                              build with AddressSanitizer and UndefinedBehaviorSanitizer,
#                              and the engine's and explorer's tests with ThreadSanitizer
# Safe to run again: installed packages and an existing build are reused.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
if [[ $mode != run && $mode != test ]]; then
    echo "brug: $0 run|test" >&2
    exit 2
fi
if [[ $mode == run && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "Vedrolin kræver en grafisk session: hverken DISPLAY eller WAYLAND_DISPLAY er sat." >&2
    exit 1
fi

packages=(cmake ninja-build g++ ccache qt6-base-dev qt6-svg-dev libqt6svg6
          qt6-image-formats-plugins breeze-icon-theme libgl-dev xvfb xauth imagemagick fonts-dejavu-core
          trash-cli qt6-translations-l10n desktop-file-utils appstream
          libvips-tools libglib2.0-bin exfat-fuse fusefat exfatprogs dosfstools
          python3-fusepy python3-xlib fuse3 xdotool clang-format git
          universal-ctags wamerican wbritish
          libc6-dbg llvm)
# libc6-dbg and llvm (its llvm-symbolizer) let the sanitizers name the C library's inner
# functions, which is what the thread sanitizer's suppressions match (tzset_internal);
# without them those frames have no name and a race inside the C library is reported.
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [[ $mode == run ]]; then
    # Only the program: the tests and benchmarks are the test command's to build.
    cmake --build build -j2 --target vedrolin
    exec build/src/vedrolin
fi
cmake --build build -j2
failed=0
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2) || failed=1

# The same suite once more in a build that stops at the first memory error, leak or
# undefined behaviour. Only leaks inside the system's libraries are suppressed.
if [[ ! -f build-asan/build.ninja ]]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
          -DVEDROLIN_SANITIZE=ON
fi
# What the tests need and nothing more (no benchmarks): every test, the program that two of
# them start, and its icons, which the desktop-file test installs with it.
cmake --build build-asan -j2 --target all_tests vedrolin vedrolin_icons
sanitizers=$PWD/tests/sanitizers
(cd build-asan &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS=suppressions=$sanitizers/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$sanitizers/ubsan.supp \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2) || failed=1

# The engine's and the explorer's tests once more, in a build that stops at the first data
# race between the window thread and the jobs' workers; it builds only those tests.
scripts/check_threads.sh || failed=1

exit $failed
