#!/bin/sh
# The text search of "Find tekst" against grep on one folder of 2 000 text documents of
# about 20 KB each (40 MB): a word in 20 files, a word 5 times in every file (10 000
# rows), the sparse word without case difference, and with the default options (no case
# difference) a Danish word 5 times in every file and a frequent Danish word (about
# 88 000 rows). Then a 10 MB file of one line with 10 000 matches (a minified script)
# against grep -o, a 100 MB log with 23 matches, and 200 RTF documents against their
# plain-text twins. Rounds alternate with grep so that a busy machine slows both
# alike; the best time of each is compared.
# Usage: bench/run_textsearch.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_textsearch >/dev/null
bench="$build/bench/bench_textsearch"
root=${TMPDIR:-/tmp}/vedrolin-bench-textsearch
rounds=9

make_large() {
    [ -f "$root/.large" ] && return
    rm -rf "$root/lang" "$root/stor"; mkdir -p "$root/lang" "$root/stor"
    python3 - "$root" <<'PY'
import random, sys
root = sys.argv[1]
rnd = random.Random(11)
# One line of 10 MB with 10 000 matches.
parts = []
size = 0
for i in range(10000):
    chunk = "var a%d=function(b){return b.c+%d};" % (i, rnd.randrange(1000)) * rnd.randint(20, 40)
    parts.append(chunk + "Vedrolinord;")
    size += len(chunk) + 12
line = "".join(parts)
line = line + "x" * max(0, 10 * 1024 * 1024 - len(line))
with open(f"{root}/lang/min.js", "w") as f:
    f.write(line)
# A log of 100 MB with 23 matches.
hits = set(rnd.sample(range(1900000), 23))
with open(f"{root}/stor/server.log", "w", newline="\r\n") as f:
    for i in range(1900000):
        word = " Vedrolinord" if i in hits else ""
        f.write("2026-12-13 17:%02d:%02d INFO request %d served in %d ms%s\n" % (i // 60 % 60, i % 60, i, rnd.randrange(500), word))
PY
    touch "$root/.large"
}

make_fixture() {
    [ -f "$root/.made" ] && return
    rm -rf "$root"; mkdir -p "$root/txt" "$root/rtf" "$root/twins"
    python3 - "$root" <<'PY'
import random, sys
root = sys.argv[1]
rnd = random.Random(7)
words = ("og i at det en til er som på de med han af for ikke der var mig sig men et har om vi "
         "min havde hun nu over da fra du ud sin dem os op man hans hvor eller hvad skal selv her "
         "alle vil blev kunne ind når være dog noget ville jo deres efter ned skulle denne end dette "
         "mit også under have dig anden hende mine alt meget sit sine vor mod disse hvis din nogle "
         "hos blive mange ad bliver hendes været thi jer sådan søndag blåbær ærlig øjeblik").split()
def line():
    return " ".join(rnd.choice(words) for _ in range(rnd.randint(8, 14)))
def document(marks):
    lines = []
    size = 0
    while size < 20000:
        l = line()
        lines.append(l)
        size += len(l.encode()) + 2
    for _ in range(marks):
        i = rnd.randrange(len(lines))
        ws = lines[i].split(" ")
        ws.insert(rnd.randrange(len(ws) + 1), "MARKØR" if False else "Vedrolinord")
        lines[i] = " ".join(ws)
    return lines
def rtf(lines):
    def esc(s):
        out = []
        for ch in s:
            o = ord(ch)
            out.append(ch if o < 128 else "\\'%02x" % o)
        return "".join(out)
    body = "\\par\n".join(esc(l) for l in lines)
    return ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}"
            "{\\info{\\title Bench}}\\f0\\fs20 " + body + "\\par}")
sparse = set(rnd.sample(range(2000), 20))
for i in range(2000):
    lines = document(1 if i in sparse else 0)
    dense = document(0)
    # One folder holds both words: "Vedrolinord" in 20 files, "Tætord" 5 times in each.
    for _ in range(5):
        j = rnd.randrange(len(lines))
        ws = lines[j].split(" ")
        ws.insert(rnd.randrange(len(ws) + 1), "Tætord")
        lines[j] = " ".join(ws)
    with open(f"{root}/txt/dok{i:04d}.txt", "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    if i < 200:
        with open(f"{root}/rtf/dok{i:04d}.rtf", "w", encoding="latin-1", newline="") as f:
            f.write(rtf(lines))
        with open(f"{root}/twins/dok{i:04d}.txt", "w", encoding="utf-8", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
PY
    touch "$root/.made"
}

ms_of() { # command...
    # Into a file, not /dev/null: GNU grep stops at the first match when it sees its
    # output is /dev/null, and would then not do the work it is compared for.
    t0=$(date +%s%N)
    "$@" > "$root/.out" || true
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 )) | awk '{ printf "%.1f", $1 / 1000 }'
}

min_of() { echo "$@" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }'; }

report() { # label dir mask word case(i or -) grepflags limit
    label=$1 dir=$2 mask=$3 word=$4 case=$5 gflags=$6 limit=$7
    grep $gflags -F -n "$word" "$dir"/$mask > /dev/null || true # warm the caches
    mine=""; theirs=""; rows=0; i=0
    while [ $i -lt $rounds ]; do
        set -- $(QT_QPA_PLATFORM=offscreen "$bench" "$dir" "$mask" "$word" "$case" 2 2>/dev/null)
        mine="$mine $1"; rows=$2
        theirs="$theirs $(ms_of grep $gflags -F -n "$word" "$dir"/$mask)"
        i=$((i + 1))
    done
    m=$(min_of $mine); g=$(min_of $theirs)
    lines=$(grep $gflags -F -n "$word" "$dir"/$mask | wc -l)
    echo "$label: search $m ms ($rows rows), grep $g ms ($lines lines), ratio $(echo "$m $g" | awk '{ printf "%.2f", $1 / $2 }') (at most $limit)"
}

make_fixture
make_large
report "sparse, 20 of 2 000 files" "$root/txt" "*.txt" Vedrolinord - "" 1.5
report "dense, 5 in every file" "$root/txt" "*.txt" Tætord - "" 3
report "sparse without case difference" "$root/txt" "*.txt" vedrolinORD i "-i" 1.5
report "default options, danish word 5 in every file" "$root/txt" "*.txt" tætord i "-i" 2
report "default options, frequent danish word" "$root/txt" "*.txt" blåbær i "-i" 2
report "10 MB line, 10 000 matches" "$root/lang" "*.js" vedrolinord i "-i -o" "1 s"
report "100 MB log, 23 matches" "$root/stor" "*.log" vedrolinord i "-i" 2
rtf=""; twins=""; i=0
while [ $i -lt $rounds ]; do
    set -- $(QT_QPA_PLATFORM=offscreen "$bench" "$root/rtf" "*.rtf" Tætord - 2 2>/dev/null); rtf="$rtf $1"; rr=$2
    set -- $(QT_QPA_PLATFORM=offscreen "$bench" "$root/twins" "*.txt" Tætord - 2 2>/dev/null); twins="$twins $1"; tr=$2
    i=$((i + 1))
done
echo "200 RTF documents: $(min_of $rtf) ms ($rr rows), their plain-text twins $(min_of $twins) ms ($tr rows)"
