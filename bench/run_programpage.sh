#!/bin/sh
# Showing the program page with 50 programs: the first fill, which looks every icon up,
# and the later fills, which take the kept icons, against `find` listing the same 50
# executables (the stat of each file that the page cannot do without). Timed in
# alternating rounds, so that a busy machine slows both alike; best times are compared.
# Usage: bench/run_programpage.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_programpage >/dev/null
bench="$build/bench/bench_programpage"
root=${TMPDIR:-/tmp}/vedrolin-bench-programpage
rounds=5
n=50
rm -rf "$root"; mkdir -p "$root"

. "$here/timing.sh"

first=""; later=""; tool=""; i=0
while [ $i -lt $rounds ]; do
    set -- $(QT_QPA_PLATFORM=offscreen HOME="$root/home" "$bench" show "$root" $n 5 2>/dev/null)
    first=$(best "$first" "$1"); later=$(best "$later" "$2"); lookups="$3 $4"
    t0=$(date +%s%N); find "$root/Programmer" -type f -perm -u+x > /dev/null; t1=$(date +%s%N)
    tool=$(best "$tool" "$(ms "$t0" "$t1" 2)")
    i=$((i + 1))
done
set -- $lookups
echo "program page with $n programs: first fill $first ms ($1 icon look-ups), later fills $later ms ($2 look-ups)"
echo "find listing the $n programs: $tool ms; later fill / find: $(echo "$later $tool" | awk '{ printf "%.1f", $1 / $2 }')"
