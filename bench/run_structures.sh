#!/bin/sh
# The name search from the search page (the count and search passes and the found lists
# filled with 1 000 hits) below 200 000 entries in 2 000 folders, against
# `find DIR -iname '*zebra*'`; the same search finding 100 000 names into found lists
# shown on the screen (room for 100 000), against `find DIR -iname '*dokument*'`; and
# level structures shown from the structure menu of 500 folders side by side, of 10 000
# side by side and of 10 000 spread as 100 folders of 100, against listing those
# folders with `find DIR -maxdepth 2`. Each pair is
# timed in alternating rounds, so that a busy machine slows both alike; the best time of
# each is compared.
# Usage: bench/run_structures.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_structures >/dev/null
bench="$build/bench/bench_structures"
root=${TMPDIR:-/tmp}/vedrolin-bench-structures
rounds=7

# 20 folders of 99 subfolders each (2 000 folders), every subfolder holding 100 files
# (198 000 files); the last 1 000 subfolders hold one file whose name has the word, so
# that the search, which ends at its 1 000th hit, walks the whole tree.
# Beside it, 500 folders side by side for the level structure.
if [ ! -f "$root/.made" ]; then
    rm -rf "$root"; mkdir -p "$root/soeg" "$root/niveau"
    (cd "$root/soeg" && awk 'BEGIN { for (a = 0; a < 20; a++) for (b = 0; b < 99; b++) printf "gruppe%02d/mappe%02d\n", a, b }' | xargs mkdir -p)
    (cd "$root/soeg" && n=0 && for d in gruppe*/mappe*; do
        if [ $n -ge 980 ]; then last="zebra$n.txt"; else last="dokument100.txt"; fi
        (cd "$d" && { seq -f "dokument%02g.txt" 1 99; echo "$last"; } | xargs touch)
        n=$((n + 1))
    done)
    (cd "$root/niveau" && seq -f "mappe%03g" 1 500 | xargs mkdir)
    touch "$root/.made"
fi
if [ ! -f "$root/.made2" ]; then
    rm -rf "$root/soeskende" "$root/spredt"; mkdir -p "$root/soeskende" "$root/spredt"
    (cd "$root/soeskende" && seq -f "mappe%05g" 1 10000 | xargs mkdir)
    (cd "$root/spredt" && awk 'BEGIN { for (a = 0; a < 100; a++) for (b = 0; b < 100; b++) printf "gruppe%02d/mappe%02d\n", a, b }' | xargs mkdir -p)
    touch "$root/.made2"
fi
echo "entries: $(find "$root/soeg" -mindepth 1 | wc -l), level folders: $(find "$root/niveau" -mindepth 1 -maxdepth 1 | wc -l)"

. "$here/timing.sh"

compare "name search 'zebra' from the page" "panel $root soeg zebra" "find '$root/soeg' -iname '*zebra*'" " shown"
compare "name search 'dokument', 100 000 hits into shown lists" "shown $root soeg dokument" "find '$root/soeg' -iname '*dokument*' | head -100000" " shown"
compare "level structure of 500 folders" "level $root niveau" "find '$root/niveau' -maxdepth 2" " shown"
compare "level structure of 10 000 sibling folders" "level $root soeskende" "find '$root/soeskende' -maxdepth 2" " shown"
compare "level structure of 10 000 folders spread 100 x 100" "level $root spredt" "find '$root/spredt' -maxdepth 2" " shown"
