# Shared by the paste benches (sourced): the source tree, the rounds in which the engine and
# `cp -r` take turns going first, and the best and median of each.
#
# make_source ROOT FOLDERS BIGBYTES   ROOT/kilde: FOLDERS folders of 100 files of 0.5-4 KB
#                                     and stor.bin of BIGBYTES, made once (ROOT/.made)
# paste_rounds ROUNDS                 runs engine_round and cp_round (the caller's; each sets
#                                     $e and $c in ms) ROUNDS times, alternating who goes first
# paste_summary TEXT                  "TEXT: best engine ... ratio ...; median ..."
. "$(dirname "$0")/timing.sh"

make_source() {
    [ -f "$1/.made" ] && return 0
    rm -rf "$1/kilde"; mkdir -p "$1/kilde"
    i=0
    while [ $i -lt "$2" ]; do
        d="$1/kilde/mappe$i"; mkdir -p "$d"
        j=0
        while [ $j -lt 100 ]; do
            head -c $(( 512 + (i * 100 + j) % 3584 )) /dev/urandom > "$d/fil$j.dat"
            j=$((j + 1))
        done
        i=$((i + 1))
    done
    head -c "$3" /dev/urandom > "$1/kilde/stor.bin"
    touch "$1/.made"
}

paste_rounds() {
    engines=""; cps=""
    r=0
    while [ $r -lt "$1" ]; do
        if [ $((r % 2)) -eq 0 ]; then engine_round; cp_round; else cp_round; engine_round; fi
        echo "round $((r + 1)): engine $e ms, cp -r $c ms"
        engines="$engines $e"; cps="$cps $c"
        r=$((r + 1))
    done
}

paste_summary() {
    stats() { echo "$1" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }
    set -- "$1" $(stats "$engines") $(stats "$cps")
    echo "$1: best engine $2 ms, cp -r $4 ms, ratio $(echo "$2 $4" | awk '{ printf "%.2f", $1 / $2 }');" \
         "median engine $3 ms, cp -r $5 ms, ratio $(echo "$3 $5" | awk '{ printf "%.2f", $1 / $2 }')"
}
