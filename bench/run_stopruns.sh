#!/bin/bash
# Long runs of interrupted pastes and deletes of 100 000 files. Each run either presses
# Stop in a paste at a random moment, kills a paste, or kills a permanent delete, and then
# checks every file against a manifest of checksums made once: every source is whole, and
# every file at the target (or left by the delete) is a whole copy under its own name. No
# temporary file may be left either. Not a test for CI: 50 runs take most of an hour.
#
# Usage: bench/run_stopruns.sh [BUILD_DIR] [RUNS]     (SEED=n for another series)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-50}
RANDOM=${SEED:-21}
ninja -C "$build" bench_stop >/dev/null
bench="$build/bench/bench_stop"
root=${BENCH_DIR:-/var/tmp/vedrolin-bench-stop}
export QT_QPA_PLATFORM=offscreen

# 100 000 files in 100 folders of 1 000, 0 to 16 KiB each, and five files of 24 MiB that
# are copied beside the rest, so a Stop or kill also lands inside a large file.
if [[ ! -f $root/.made ]]; then
    rm -rf "$root"
    mkdir -p "$root"
    python3 - "$root/kilde" <<'EOF'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(7)
for i in range(100):
    d = os.path.join(root, f"mappe{i:03}")
    os.makedirs(d)
    for j in range(1000):
        with open(os.path.join(d, f"fil{j:04}.dat"), "wb") as f:
            f.write(rnd.randbytes(rnd.randrange(0, 16384)))
for k in range(5):
    with open(os.path.join(root, f"mappe{k * 20:03}", f"stor{k}.bin"), "wb") as f:
        f.write(rnd.randbytes(24 << 20))
EOF
    (cd "$root/kilde" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$root/manifest"
    touch "$root/.made"
fi
total=$(wc -l <"$root/manifest")

# Checks the files below $1 (relative paths as in the manifest): every one is listed with
# its checksum, nothing else is there; with "all", every listed file must be there too.
check() {
    python3 - "$root/manifest" "$1" "$2" <<'EOF'
import hashlib, os, sys
manifest, folder, need_all = sys.argv[1], sys.argv[2], sys.argv[3] == "all"
want = {}
for line in open(manifest, encoding="utf-8"):
    digest, name = line.rstrip("\n").split("  ", 1)
    want[name[2:]] = digest
bad = []
seen = 0
for dirpath, dirs, files in os.walk(folder):
    for f in files:
        p = os.path.join(dirpath, f)
        rel = os.path.relpath(p, folder)
        h = hashlib.sha256()
        with open(p, "rb") as fh:
            for chunk in iter(lambda: fh.read(1 << 20), b""):
                h.update(chunk)
        seen += 1
        if want.get(rel) != h.hexdigest():
            bad.append(rel)
missing = len(want) - seen if need_all else 0
print(f"{seen} {len(bad)} {missing}")
for b in bad[:5]:
    print("  ikke hel:", b, file=sys.stderr)
sys.exit(1 if bad or missing else 0)
EOF
}

# One uninterrupted paste gives the time the random moments are drawn from.
rm -rf "$root/maal"
full=$("$bench" paste "$root" kilde maal -1 | awk '{ print $2 }')
check "$root/maal/kilde" all >/dev/null || { echo "the uninterrupted paste is not whole"; exit 1; }
rm -rf "$root/maal"
cp -a "$root/kilde" "$root/slet"
fulldel=$("$bench" delete "$root" slet | awk '{ print $2 }')
[[ ! -e $root/slet ]] || { echo "the uninterrupted delete left files"; exit 1; }
echo "uninterrupted paste of $total files: $full ms, delete: $fulldel ms"

failures=0
stops=0 kills=0 deletes=0
for ((r = 1; r <= runs; r++)); do
    draw=$((RANDOM * 32768 + RANDOM))
    case $((r % 3)) in
    1) kind="Stop i sæt ind" ;;
    2) kind="dræbt sæt ind" ;;
    0) kind="dræbt slet" ;;
    esac
    result=""
    if [[ $kind == "dræbt slet" ]]; then at=$((draw % fulldel)); else at=$((draw % full)); fi
    if [[ $kind == "dræbt slet" ]]; then
        rm -rf "$root/slet"
        cp -a "$root/kilde" "$root/slet"
        "$bench" delete "$root" slet >/dev/null 2>&1 &
        pid=$!
        sleep "$(awk -v m="$at" 'BEGIN { printf "%.3f", m / 1000 }')"
        kill -9 $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        left=$([[ -d $root/slet ]] && check "$root/slet" some || echo "0 0 0")
        set -- $left
        result="$1 filer tilbage, $2 ikke hele"
        ((deletes += 1))
        [[ $2 == 0 ]] || ((failures += 1))
    else
        rm -rf "$root/maal"
        if [[ $kind == "Stop i sæt ind" ]]; then
            out=$("$bench" paste "$root" kilde maal "$at" 2>/dev/null || true)
            ((stops += 1))
        else
            "$bench" paste "$root" kilde maal -1 >/dev/null 2>&1 &
            pid=$!
            sleep "$(awk -v m="$at" 'BEGIN { printf "%.3f", m / 1000 }')"
            kill -9 $pid 2>/dev/null || true
            wait $pid 2>/dev/null || true
            out="dræbt"
            ((kills += 1))
        fi
        src=$(check "$root/kilde" all) || { echo "run $r: a SOURCE is damaged"; failures=$((failures + 1)); }
        got=$([[ -d $root/maal/kilde ]] && check "$root/maal/kilde" some || echo "0 0 0")
        set -- $got
        temps=$(find "$root/maal" -name '.*.part' 2>/dev/null | wc -l)
        result="${out%% *}, $1 filer ankommet, $2 ikke hele, $temps midlertidige"
        [[ $2 == 0 && $temps == 0 ]] || ((failures += 1))
    fi
    echo "run $r ($kind ved $at ms): $result"
done
rm -rf "$root/maal" "$root/slet"
echo "$runs runs ($stops Stop, $kills killed pastes, $deletes killed deletes): $failures with a damaged source, a partial target or a temporary file left"
exit $((failures > 0))
