#!/bin/bash
# Runs the libFuzzer targets of the readers of user and state files, two at a time at the
# lowest priority, each on a copy of its seed corpus in a scratch folder (the corpus in
# fuzz/corpus is never written to), and prints per target the executions, executions per
# second, coverage (cov, ft) and the path of any crash input. Exits non-zero on a crash.
# Builds build-fuzz (clang, VEDROLIN_FUZZ=ON) when needed.
# Usage: bench/fuzz.sh [SECONDS] [TARGET...]   (default 600 s, every target)
#        FUZZ_SCRATCH=<folder> keeps the run's corpora, logs and crash inputs there;
#        FUZZ_JOBS=<n> runs n targets at a time instead of two.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build=$here/build-fuzz

# The longest input that still makes sense for each format.
max_len_of() {
    case $1 in
    winpath) echo 512 ;;
    drivetable | desktopentry | winstate | slotfiles | toolsettings | structures) echo 2048 ;;
    rtf) echo 8192 ;;
    exifpreview) echo 16384 ;;
    *) echo 4096 ;;
    esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for d in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DVEDROLIN_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
fi
ninja -C "$build" -j2 "${targets[@]/#/fuzz_}" >/dev/null || { echo "build failed" >&2; exit 2; }

# The one suppression file of the sanitizer builds (system libraries only).
export LSAN_OPTIONS=suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0

scratch=${FUZZ_SCRATCH:-$(mktemp -d "${TMPDIR:-/tmp}/vedrolin-fuzz.XXXXXX")}
mkdir -p "$scratch"
echo "scratch: $scratch"

run_one() {
    local t=$1 dir=$scratch/$1
    rm -rf "$dir"
    mkdir -p "$dir/corpus" "$dir/crashes"
    cp -r "$here/fuzz/corpus/$t/." "$dir/corpus/"
    (cd "$dir" && nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len_of "$t")" \
        -timeout=20 -print_final_stats=1 -artifact_prefix="$dir/crashes/" corpus >"$dir/log" 2>&1)
}
export -f run_one max_len_of
export scratch seconds build here
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-2}" -I{} bash -c 'run_one {}'

status=0
printf '%-14s %12s %8s %7s %7s  %s\n' target executions exec/s cov ft crash
for t in "${targets[@]}"; do
    log=$scratch/$t/log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    crash=$(ls "$scratch/$t/crashes/" 2>/dev/null | head -1)
    if [ -n "$crash" ]; then
        crash=$scratch/$t/crashes/$crash
        status=1
    fi
    printf '%-14s %12s %8s %7s %7s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${crash:--}"
done
exit $status
