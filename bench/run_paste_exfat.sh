#!/bin/sh
# Pasting 2 000 small files and one 100 MB file from the local disk onto an exFAT volume
# mounted through FUSE (as a USB stick is here), against `cp -r` of the same tree to the
# same volume. The two take turns going first; the best and the median of each are compared.
# Needs root (a loop device and a FUSE mount) and the packages exfatprogs and exfat-fuse.
#
# Usage: bench/run_paste_exfat.sh [BUILD_DIR] [ROUNDS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-5}
ninja -C "$build" bench_paste >/dev/null
bench="$build/bench/bench_paste"
root=${BENCH_DIR:-/var/tmp/vedrolin-bench-exfat}
mkdir -p "$root"
if [ ! -f "$root/.made" ]; then
    rm -rf "$root/kilde"; mkdir -p "$root/kilde"
    i=0
    while [ $i -lt 20 ]; do
        d="$root/kilde/mappe$i"; mkdir -p "$d"
        j=0
        while [ $j -lt 100 ]; do
            head -c $(( 512 + (i * 100 + j) % 3584 )) /dev/urandom > "$d/fil$j.dat"
            j=$((j + 1))
        done
        i=$((i + 1))
    done
    head -c 104857600 /dev/urandom > "$root/kilde/stor.bin"
    touch "$root/.made"
fi
img="$root/stick.img"; stick="$root/stick"
rm -f "$img"; truncate -s 1G "$img"; mkfs.exfat "$img" >/dev/null
mkdir -p "$stick"
loop=$(losetup -f --show "$img")
mount.exfat-fuse "$loop" "$stick" >/dev/null
trap 'umount "$stick"; losetup -d "$loop"; rm -f "$img" "$root/maal"' EXIT
ln -sfn "$stick/maal" "$root/maal"

ms() { echo $(( ($2 - $1) / 1000000 )); }
engine_round() {
    rm -rf "$stick/maal"; mkdir -p "$stick/maal"; sync
    # Timed from outside with the sync, as cp is: what counts is the data on the stick.
    t0=$(date +%s%N)
    out=$(QT_QPA_PLATFORM=offscreen "$bench" "$root" kilde maal 2>/dev/null); sync
    t1=$(date +%s%N)
    e=$(ms "$t0" "$t1")
    [ -f "$stick/maal/kilde/stor.bin" ] || { echo "paste failed: $out"; exit 1; }
    rm -rf "$stick/maal"; sync
}
cp_round() {
    rm -rf "$stick/cp"; sync
    t0=$(date +%s%N); cp -r "$root/kilde" "$stick/cp"; sync; t1=$(date +%s%N)
    c=$(ms "$t0" "$t1")
    rm -rf "$stick/cp"; sync
}
cp -r "$root/kilde" "$stick/cp"; rm -rf "$stick/cp"; sync
engines=""; cps=""
r=0
while [ $r -lt $rounds ]; do
    if [ $((r % 2)) -eq 0 ]; then engine_round; cp_round; else cp_round; engine_round; fi
    echo "round $((r + 1)): engine $e ms, cp -r $c ms"
    engines="$engines $e"; cps="$cps $c"
    r=$((r + 1))
done
stats() { echo "$1" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }
set -- $(stats "$engines") $(stats "$cps")
echo "paste of 2 000 files + 100 MB onto exFAT (FUSE): best engine $1 ms, cp -r $3 ms, ratio $(echo "$1 $3" | awk '{ printf "%.2f", $1 / $2 }');" \
     "median engine $2 ms, cp -r $4 ms, ratio $(echo "$2 $4" | awk '{ printf "%.2f", $1 / $2 }')"
