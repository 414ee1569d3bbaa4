#!/bin/sh
# Listing a recycle bin of 10 000 entries (9 900 files and 100 folders of 10 files, with
# Danish names) against `trash-list` (trash-cli) on the same trash, alternating, in the
# same run. One untimed round of each comes first; then the best and the median of the
# timed rounds are compared. Both must list every entry.
# Usage: bench/run_trashform.sh [BUILD_DIR] [RUNS]   (defaults: build, 5)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-5}
command -v trash-list >/dev/null || { echo "trash-list (trash-cli) is not installed" >&2; exit 1; }
ninja -C "$build" bench_trashform >/dev/null 2>&1
bench="$build/bench/bench_trashform"
root=${TMPDIR:-/tmp}/vedrolin-bench-trashform
xdg="$root/xdg"

if [ ! -f "$root/.made" ]; then
    rm -rf "$root"; mkdir -p "$root/c" "$xdg/Trash/files" "$xdg/Trash/info"
    python3 - "$root/c" "$xdg/Trash" <<'PY'
import os, sys, urllib.parse
c, trash = sys.argv[1], sys.argv[2]
for n in range(10000):
    name = "rapport æøå %05d%s" % (n, "" if n % 100 == 0 else ".txt")
    target = os.path.join(trash, "files", name)
    if n % 100 == 0:
        os.makedirs(target)
        for k in range(10):
            with open(os.path.join(target, "del%d.txt" % k), "wb") as f:
                f.write(b"x" * 100)
    else:
        with open(target, "wb") as f:
            f.write(b"y" * (n % 500))
    original = os.path.join(c, "mappe%02d" % (n % 37), name)
    with open(os.path.join(trash, "info", name + ".trashinfo"), "w") as f:
        f.write("[Trash Info]\nPath=%s\nDeletionDate=2026-%02d-%02dT%02d:%02d:%02d\n" % (
            urllib.parse.quote(original), 1 + n % 12, 1 + n % 28, n % 24, n % 60, (n * 7) % 60))
PY
    touch "$root/.made"
fi

time_cli() {
    t0=$(date +%s%N)
    lines=$(XDG_DATA_HOME="$xdg" LC_ALL=C.UTF-8 trash-list 2>/dev/null | grep -c "$root/c/" || true)
    t1=$(date +%s%N)
    [ "$lines" = 10000 ] || { echo "trash-list listed $lines entries" >&2; exit 1; }
    all_cli="$all_cli $(( (t1 - t0) / 1000000 ))"
}
time_ours() {
    set -- $(QT_QPA_PLATFORM=offscreen "$bench" "$root/c" "$xdg/Trash" 2>/dev/null)
    [ "$4" = 10000 ] && [ "$5" = 10000 ] || { echo "the program listed $4 / $5 entries" >&2; exit 1; }
    all_list="$all_list ${1%.*}"
    all_window="$all_window ${2%.*}"
    all_counted="$all_counted ${3%.*}"
}
stats() { echo $1 | tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }

time_cli; time_ours
all_cli=""; all_list=""; all_window=""; all_counted=""
i=1
while [ $i -le "$runs" ]; do
    if [ $((i % 2)) -eq 1 ]; then time_cli; time_ours; else time_ours; time_cli; fi
    i=$((i + 1))
done
echo "trash of 10 000 entries, $runs runs: trash-list ms:$all_cli; list ms:$all_list;" \
     "window shown ms:$all_window; sizes counted ms:$all_counted"
set -- $(stats "$all_cli") $(stats "$all_list") $(stats "$all_window") $(stats "$all_counted")
echo "best: trash-list $1 ms, list $3 ms, window shown $5 ms, sizes counted $7 ms;" \
     "median: trash-list $2 ms, list $4 ms, window shown $6 ms, sizes counted $8 ms"
