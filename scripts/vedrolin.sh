#!/usr/bin/env bash
# Sets up a Debian machine, builds Vedrolin and either starts it or runs every test.
#   scripts/vedrolin.sh run    install, build and start the program
#   scripts/vedrolin.sh test   install, build and run all tests headless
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
          trash-cli qt6-translations-l10n desktop-file-utils appstream)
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
cmake --build build -j2

if [[ $mode == run ]]; then
    exec build/src/vedrolin
fi
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
