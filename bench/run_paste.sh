#!/bin/sh
# Pasting a tree of 20 000 small files and one 2 GiB file into another folder of the same
# disk, against `cp -r` of the same tree. Each copy goes to a fresh folder and is removed
# (and synced) outside the timing. The two take turns going first; the best and the
# median of each are compared.
#
# Usage: bench/run_paste.sh [BUILD_DIR] [ROUNDS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pasterounds.sh"
build=${1:-$here/../build}
rounds=${2:-7}
ninja -C "$build" bench_paste >/dev/null
bench="$build/bench/bench_paste"
root=${BENCH_DIR:-/var/tmp/vedrolin-bench-paste}
make_source "$root" 200 2147483648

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
    c=$(ms "$t0" "$t1" 0)
    rm -rf "$root/cp"; sync
}
# One untimed copy first, so that neither tool pays for memory the machine has not used yet.
cp -r "$root/kilde" "$root/cp"; rm -rf "$root/cp"; sync
paste_rounds "$rounds"
echo "${out#* }"
paste_summary "paste of 20 000 files + 2 GiB"
