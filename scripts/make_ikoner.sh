#!/usr/bin/env bash
# Remakes the extension icons in data/Program/Ikoner from the installed breeze icon theme
# (packages breeze-icon-theme, qt6-base-dev, qt6-svg-dev). The .ico files are committed;
# run this only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
theme=${1:-/usr/share/icons/breeze}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$work/make_ikoner" scripts/make_ikoner.cpp \
    $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
QT_QPA_PLATFORM=offscreen "$work/make_ikoner" "$theme" data/Program/Ikoner
ls data/Program/Ikoner/*_ikon.ico | wc -l
