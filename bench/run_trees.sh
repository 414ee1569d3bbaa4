#!/bin/sh
# Filling the file tree with 100 000 files and expanding a folder of 10 000 subfolders,
# each against `find -maxdepth 1` with one status call per entry on the same folder.
# Usage: bench/run_trees.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_trees >/dev/null
bench="$build/bench/bench_trees"
root=${TMPDIR:-/tmp}/vedrolin-bench-trees
runs=7

make_fixture() { # dir count kind
    [ -f "$1/.made-$2" ] && return
    rm -rf "$1"; mkdir -p "$1"
    (cd "$1" && seq -f "element%06g.txt" 1 "$2" | if [ "$3" = d ]; then xargs mkdir; else xargs touch; fi)
    touch "$1/.made-$2"
}

# Best of $runs wall-clock runs of find, in milliseconds.
time_find() {
    best=""
    i=0
    while [ $i -le $runs ]; do
        t0=$(date +%s%N)
        find "$1" -maxdepth 1 -printf '%y %s %T@\n' > /dev/null
        t1=$(date +%s%N)
        ms=$(( (t1 - t0) / 1000 ))
        if [ $i -gt 0 ] && { [ -z "$best" ] || [ $ms -lt $best ]; }; then best=$ms; fi
        i=$((i + 1))
    done
    echo "$best" | awk '{ printf "%.1f", $1 / 1000 }'
}

report() { # label mode dir
    set -- "$1" "$2" "$3" $(QT_QPA_PLATFORM=offscreen "$bench" "$2" "$3" $runs 2>/dev/null)
    f=$(time_find "$3")
    echo "$1: engine best $4 ms (median $5 ms, $6 nodes), find best $f ms, ratio $(echo "$4 $f" | awk '{ printf "%.2f", $1 / $2 }')"
}

make_fixture "$root/files" 100000 f
make_fixture "$root/folders" 10000 d
report "file tree, 100 000 files (makeStruktur2)" fill "$root/files"
report "folder tree, 10 000 subfolders (udfoldDirectory)" expand "$root/folders"
