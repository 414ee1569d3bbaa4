#!/bin/sh
# Deleting a tree of 100 000 files permanently through the engine ("Slet permanent")
# against `rm -rf` on an identical fresh copy, alternating, in the same run. One untimed
# round of each comes first, so that neither pays for memory the machine has not used
# yet; then the best and the median of the timed rounds are compared.
# Usage: bench/run_delete.sh [BUILD_DIR] [RUNS]   (defaults: build, 9)
# FILE_BYTES=n gives every file n bytes (default 0).
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-9}
bytes=${FILE_BYTES:-0}
ninja -C "$build" bench_delete >/dev/null 2>&1
bench="$build/bench/bench_delete"
root=${TMPDIR:-/tmp}/vedrolin-bench-delete
template="$root/template-$bytes"

# 10 folders of 10 subfolders of 1 000 files: 100 000 files, 110 folders.
if [ ! -f "$template/.made" ]; then
    rm -rf "$template"; mkdir -p "$template"
    python3 - "$template/tree" "$bytes" <<'PY'
import os, sys
root, size = sys.argv[1], int(sys.argv[2])
data = b"x" * size
for a in range(10):
    for b in range(10):
        d = os.path.join(root, "mappe%d" % a, "under%d" % b)
        os.makedirs(d)
        for n in range(1, 1001):
            with open(os.path.join(d, "fil%04d.txt" % n), "wb") as f:
                f.write(data)
PY
    touch "$template/.made"
fi

fresh() { rm -rf "$root/work"; mkdir -p "$root/work"; cp -a "$template/tree" "$root/work/tree"; sync; }

time_rm() {
    fresh
    t0=$(date +%s%N); rm -rf "$root/work/tree"; t1=$(date +%s%N)
    all_rm="$all_rm $(( (t1 - t0) / 1000000 ))"
}
time_engine() {
    fresh
    set -- $(QT_QPA_PLATFORM=offscreen "$bench" "$root/work" tree 2>/dev/null)
    [ "$3" = gone ] || { echo "engine left the tree behind" >&2; exit 1; }
    all_engine="$all_engine ${1%.*}"
}
# Best and median of a list of milliseconds.
stats() { echo $1 | tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }

# The untimed warm-up round.
time_rm; time_engine
all_rm=""; all_engine=""
i=1
while [ $i -le "$runs" ]; do
    # Alternate who goes first, so that neither always follows the other's writeback.
    if [ $((i % 2)) -eq 1 ]; then time_rm; time_engine; else time_engine; time_rm; fi
    i=$((i + 1))
done
rm -rf "$root/work"
echo "delete 100 000 files ($bytes bytes each), $runs runs: rm -rf ms:$all_rm; engine ms:$all_engine"
set -- $(stats "$all_rm") $(stats "$all_engine")
echo "best: rm -rf $1 ms, engine $3 ms, ratio $(echo "$3 $1" | awk '{ printf "%.2f", $1 / $2 }');" \
     "median: rm -rf $2 ms, engine $4 ms, ratio $(echo "$4 $2" | awk '{ printf "%.2f", $1 / $2 }')"
