#!/bin/sh
# Pasting a tree of 20 000 small files and one 2 GiB file into another folder of the same
# disk, against `cp -r` of the same tree. Rounds alternate between the two, each copy goes
# to a fresh folder and is removed (and synced) outside the timing; the best of each wins.
# Usage: bench/run_paste.sh [BUILD_DIR] [ROUNDS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-3}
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
best_engine=""; best_cp=""
r=0
while [ $r -lt $rounds ]; do
    rm -rf "$root/maal" "$root/cp"; mkdir -p "$root/maal"; sync
    out=$(QT_QPA_PLATFORM=offscreen "$bench" "$root" kilde maal)
    e=${out%% *}
    [ -f "$root/maal/kilde/stor.bin" ] || { echo "paste failed: $out"; exit 1; }
    rm -rf "$root/maal"; sync
    t0=$(date +%s%N); cp -r "$root/kilde" "$root/cp"; t1=$(date +%s%N)
    c=$(ms "$t0" "$t1")
    rm -rf "$root/cp"; sync
    echo "round $((r + 1)): engine $e ms, cp -r $c ms"
    best_engine=$(echo "$best_engine $e" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }')
    best_cp=$(echo "$best_cp $c" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }')
    r=$((r + 1))
done
echo "${out#* }"
echo "paste of 20 000 files + 2 GiB: engine $best_engine ms, cp -r $best_cp ms, ratio $(echo "$best_engine $best_cp" | awk '{ printf "%.2f", $1 / $2 }')"
