#!/bin/sh
# Rows of the text search (mask *.*) against grep -o in every
# folder of a copy of /usr/share/doc, folder by folder (subfolders are searched on
# their own, as the search never descends). Prints the folders where the two differ.
# Usage: bench/compare_doc.sh WORD [i] [COPY] [BUILD_DIR]   (i: without case difference)
set -e
here=$(cd "$(dirname "$0")" && pwd)
word=${1:-License}
case=${2:--}
copy=${3:-${TMPDIR:-/tmp}/vedrolin-doc}
build=${4:-$here/../build}
flags=-F
[ "$case" = i ] && flags="-F -i"
ninja -C "$build" bench_textsearch >/dev/null
[ -d "$copy" ] || cp -r /usr/share/doc "$copy"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_textsearch" count "$copy" "$word" "$case" > /tmp/vedrolin-doc-search.txt
total_s=0; total_g=0; differ=0
while read -r rows name; do
    dir="$copy/$name"
    g=$(find "$dir" -maxdepth 1 -mindepth 1 ! -type d -exec grep -o -a $flags -- "$word" {} + 2>/dev/null | wc -l)
    total_s=$((total_s + rows)); total_g=$((total_g + g))
    if [ "$rows" != "$g" ]; then differ=$((differ + 1)); echo "differs: $name search $rows grep $g"; fi
done < /tmp/vedrolin-doc-search.txt
echo "word $word: search $total_s rows, grep -o $total_g matches, $differ folders differ"
