# Shared by the bench scripts (sourced): time arithmetic on `date +%s%N` stamps, and a benchmark
# timed against a standard tool.
# ms START END [DECIMALS]   milliseconds between two stamps
ms() { awk -v a="$1" -v b="$2" -v d="${3:-1}" 'BEGIN { printf "%.*f", d, (b - a) / 1e6 }'; }
# best "A B ..." NEW        the least of the numbers so far and the new one
best() { echo "$1 $2" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }'; }
# compare LABEL "BENCH ARGS" "TOOL COMMAND" [SUFFIX]   $bench (which prints its best and
#   median milliseconds, then what it did) against the tool command, in $rounds alternating
#   rounds so that a busy machine slows both alike; prints the best time of each and their ratio
compare() {
    label=$1; args=$2; tool=$3; suffix=${4:-}
    sh -c "$tool" > /dev/null # warm the caches
    prog=""; toolbest=""; i=0
    while [ $i -lt $rounds ]; do
        out=$(QT_QPA_PLATFORM=offscreen "$bench" $args 1 2>/dev/null)
        prog=$(best "$prog" "${out%% *}"); what=$(echo "$out" | cut -d' ' -f3-)
        t0=$(date +%s%N); sh -c "$tool" > /dev/null; t1=$(date +%s%N)
        toolbest=$(best "$toolbest" "$(ms "$t0" "$t1")")
        i=$((i + 1))
    done
    echo "$label: program $prog ms, tool $toolbest ms, ratio $(echo "$prog $toolbest" | awk '{ printf "%.2f", $1 / $2 }') ($what$suffix)"
}
