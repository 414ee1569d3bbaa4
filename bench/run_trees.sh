#!/bin/sh
# Filling the file tree with 100 000 files and expanding a folder of 10 000 subfolders,
# each against `find -maxdepth 1` with one status call per entry on the same folder;
# then Ctrl+A and Ctrl+C on those 100 000 files in the program's own window, each
# against its limit of 200 ms, with the peak memory once the copy lists hold them all.
# The two are timed in alternating rounds, so that a busy machine slows both alike;
# the best time of each is compared.
# Usage: bench/run_trees.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_trees >/dev/null
bench="$build/bench/bench_trees"
root=${TMPDIR:-/tmp}/vedrolin-bench-trees
rounds=7

make_fixture() { # dir count kind
    [ -f "$1/.made-$2" ] && return
    rm -rf "$1"; mkdir -p "$1"
    (cd "$1" && seq -f "element%06g.txt" 1 "$2" | if [ "$3" = d ]; then xargs mkdir; else xargs touch; fi)
    touch "$1/.made-$2"
}

find_ms() {
    t0=$(date +%s%N)
    find "$1" -maxdepth 1 -printf '%y %s %T@\n' > /dev/null
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 )) | awk '{ printf "%.1f", $1 / 1000 }'
}

report() { # label mode dir
    find "$3" -maxdepth 1 > /dev/null # warm the caches
    engine=""; findbest=""; nodes=0; i=0
    while [ $i -lt $rounds ]; do
        set -- "$1" "$2" "$3" $(QT_QPA_PLATFORM=offscreen "$bench" "$2" "$3" 2 2>/dev/null)
        nodes=$6
        engine=$(echo "$engine $4" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }')
        f=$(find_ms "$3")
        findbest=$(echo "$findbest $f" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }')
        i=$((i + 1))
    done
    echo "$1: engine $engine ms, find $findbest ms ($nodes entries), ratio $(echo "$engine $findbest" | awk '{ printf "%.2f", $1 / $2 }')"
}

make_fixture "$root/files" 100000 f
make_fixture "$root/folders" 10000 d
report "file tree, 100 000 files (makeStruktur2)" fill "$root/files"
report "file tree refreshed in place, 100 000 files" refill "$root/files"
report "folder tree, 10 000 subfolders (udfoldDirectory)" expand "$root/folders"
report "the listing alone, sorted in listing order, 100 000 files" list "$root/files"

# Ctrl+A and Ctrl+C in the main window: best and median of the rounds, from the command
# to the program being idle again.
report_window() { # label mode dir
    set -- "$1" "$2" "$3" $(QT_QPA_PLATFORM=offscreen "$bench" "$2" "$3" $rounds 2>/dev/null)
    mem=""
    [ -n "$7" ] && mem=", peak memory $7 MB (limit 200)"
    echo "$1: best $4 ms, median $5 ms ($6 entries; limit 200 ms)$mem"
}

report_window "select all, 100 000 files (Ctrl+A)" selectall "$root/files"
report_window "copy to the copy lists, 100 000 files (Ctrl+C)" copy "$root/files"
