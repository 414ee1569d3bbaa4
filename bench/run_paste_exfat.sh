#!/bin/sh
# Pasting 2 000 small files and one 100 MB file from the local disk onto an exFAT volume
# mounted through FUSE (as a USB stick is here), against `cp -r` of the same tree to the
# same volume. Both are timed with the sync after them: what counts is the data on the
# stick. The two take turns going first; the best and the median of each are
# compared. Needs root (a loop device and a FUSE mount) and the packages exfatprogs and
# exfat-fuse.
#
# Usage: bench/run_paste_exfat.sh [BUILD_DIR] [ROUNDS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/pasterounds.sh"
build=${1:-$here/../build}
rounds=${2:-5}
ninja -C "$build" bench_paste >/dev/null
bench="$build/bench/bench_paste"
root=${BENCH_DIR:-/var/tmp/vedrolin-bench-exfat}
make_source "$root" 20 104857600

img="$root/stick.img"; stick="$root/stick"
rm -f "$img"; truncate -s 1G "$img"; mkfs.exfat "$img" >/dev/null
mkdir -p "$stick"
loop=$(losetup -f --show "$img")
mount.exfat-fuse "$loop" "$stick" >/dev/null
trap 'umount "$stick"; losetup -d "$loop"; rm -f "$img" "$root/maal"' EXIT
ln -sfn "$stick/maal" "$root/maal"

engine_round() {
    rm -rf "$stick/maal"; mkdir -p "$stick/maal"; sync
    # The paste as the bench times it (not the start of a Qt program), and the sync after it.
    out=$(QT_QPA_PLATFORM=offscreen "$bench" "$root" kilde maal 2>/dev/null)
    t0=$(date +%s%N); sync; t1=$(date +%s%N)
    e=$(( ${out%% *} + $(ms "$t0" "$t1" 0) ))
    [ -f "$stick/maal/kilde/stor.bin" ] || { echo "paste failed: $out"; exit 1; }
    rm -rf "$stick/maal"; sync
}
cp_round() {
    rm -rf "$stick/cp"; sync
    t0=$(date +%s%N); cp -r "$root/kilde" "$stick/cp"; sync; t1=$(date +%s%N)
    c=$(ms "$t0" "$t1" 0)
    rm -rf "$stick/cp"; sync
}
cp -r "$root/kilde" "$stick/cp"; rm -rf "$stick/cp"; sync
paste_rounds "$rounds"
paste_summary "paste of 2 000 files + 100 MB onto exFAT (FUSE)"
