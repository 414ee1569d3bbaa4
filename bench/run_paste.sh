#!/bin/sh
# Pasting a tree of 20 000 small files and one 2 GiB file into another folder of the same
# disk, against `cp -r` of the same tree. Each copy goes to a fresh folder and is removed
# (and synced) outside the timing. The two take turns going first; the best and the
# median of each are compared.
#
# Usage: bench/run_paste.sh [BUILD_DIR] [ROUNDS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-7}
ninja -C "$build" bench_paste >/dev/null
bench="$build/bench/bench_paste"
root=${BENCH_DIR:-/var/tmp/vedrolin-bench-paste}

if [ ! -f "$root/.made" ]; then
    rm -rf "$root"; mkdir -p "$root/kilde"
    i=0
    while [ $i -lt 200 ]; do
        d="$root/kilde/mappe$i"; mkdir -p "$d"
        j=0
        while [ $j -lt 100 ]; do
            head -c $(( 512 + (i * 100 + j) % 3584 )) /dev/urandom > "$d/fil$j.dat"
            j=$((j + 1))
        done
        i=$((i + 1))
    done
    head -c 2147483648 /dev/urandom > "$root/kilde/stor.bin"
    touch "$root/.made"
fi

ms() { echo $(( ($2 - $1) / 1000000 )); }
engine_round() {
    rm -rf "$root/maal"; mkdir -p "$root/maal"; sync
    out=$(QT_QPA_PLATFORM=offscreen "$bench" "$root" kilde maal 2>/dev/null)
    e=${out%% *}
    [ -f "$root/maal/kilde/stor.bin" ] || { echo "paste failed: $out"; exit 1; }
    rm -rf "$root/maal"; sync
}
cp_round() {
    rm -rf "$root/cp"; sync
    t0=$(date +%s%N); cp -r "$root/kilde" "$root/cp"; t1=$(date +%s%N)
    c=$(ms "$t0" "$t1")
    rm -rf "$root/cp"; sync
}
# One untimed copy first, so that neither tool pays for memory the machine has not used yet.
cp -r "$root/kilde" "$root/cp"; rm -rf "$root/cp"; sync
engines=""; cps=""
r=0
while [ $r -lt $rounds ]; do
    if [ $((r % 2)) -eq 0 ]; then engine_round; cp_round; else cp_round; engine_round; fi
    echo "round $((r + 1)): engine $e ms, cp -r $c ms"
    engines="$engines $e"; cps="$cps $c"
    r=$((r + 1))
done
echo "${out#* }"
stats() { echo "$1" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }
set -- $(stats "$engines") $(stats "$cps")
echo "paste of 20 000 files + 2 GiB: best engine $1 ms, cp -r $3 ms, ratio $(echo "$1 $3" | awk '{ printf "%.2f", $1 / $2 }');" \
     "median engine $2 ms, cp -r $4 ms, ratio $(echo "$2 $4" | awk '{ printf "%.2f", $1 / $2 }')"
