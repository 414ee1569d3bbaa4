#!/bin/sh
# The name search (findElement) below a tree of 200 000 entries against
# `find DIR -iname '*word*'`, and the folder properties (showMappeInfo) of the same tree
# against `du -s --apparent-size`. Each pair is timed in alternating rounds, so that a
# busy machine slows both alike; the best time of each is compared.
# Usage: bench/run_properties.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_properties >/dev/null
bench="$build/bench/bench_properties"
root=${TMPDIR:-/tmp}/vedrolin-bench-properties
rounds=7

# 200 000 entries: 200 folders of 20 subfolders, each subfolder holding 48 files of
# a few bytes (200 + 4 000 folders, 192 000 files, 3 800 more files at the top), and
# one file whose name holds the rare word.
if [ ! -f "$root/.made" ]; then
    rm -rf "$root"; mkdir -p "$root/tree"
    (cd "$root/tree" && awk 'BEGIN {
        for (a = 0; a < 200; a++) for (b = 0; b < 20; b++) printf "mappe%03d/under%02d\n", a, b }' | xargs mkdir -p)
    (cd "$root/tree" && for d in mappe*/under*; do
        (cd "$d" && seq -f "dokument%02g.txt" 1 48 | xargs sh -c 'for f; do printf "%s" "$f" > "$f"; done' _)
    done)
    (cd "$root/tree" && seq -f "top%04g.dat" 1 3800 | xargs touch)
    echo x > "$root/tree/mappe123/under07/Sjælden-Zebra.txt"
    touch "$root/.made"
fi
tree="$root/tree"
echo "entries: $(find "$tree" -mindepth 1 | wc -l)"

. "$here/timing.sh"

compare "findElement 'zebra' (count and search passes)" "find $tree zebra" "find '$tree' -iname '*zebra*'"
compare "showMappeInfo of the tree" "size $tree" "du -s --apparent-size '$tree'"
