#!/bin/sh
# The picture gallery against vipsthumbnail on folders of 500 JPEG photos of 4000 x 3000
# (made once with ImageMagick: ten different photo-like pictures, each written under 50
# names). "Fotos" holds them as ImageMagick writes them, without an EXIF block; "Kamera"
# holds the same pictures as a camera writes them, each with an EXIF orientation (two of
# the ten stand on their side) and a 160 x 120 preview. At 14 x 16 the gallery makes every
# thumbnail; vipsthumbnail makes the same 500 at the same size in the same run. Rounds
# alternate so that a busy machine slows both alike; the best time of each is compared.
# Then the first page, the paint per page while paging with Page Down, and the peak
# resident memory at 14 x 16, 3 x 3 and 1 x 1, for each folder. The gallery keeps its
# thumbnails in the desktop's shared thumbnail folder (here $root/thumbnails): every timed
# first opening starts without it, and the second opening of each folder is timed from it.
# Usage: bench/run_gallery.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" bench_gallery >/dev/null
bench="$build/bench/bench_gallery"
root=${TMPDIR:-/tmp}/vedrolin-bench-gallery
rounds=${ROUNDS:-3}
export QT_QPA_PLATFORM=offscreen

command -v convert >/dev/null || { echo "ImageMagick (convert) mangler" >&2; exit 1; }
command -v vipsthumbnail >/dev/null || { echo "vipsthumbnail mangler (apt-get install libvips-tools)" >&2; exit 1; }

if [ ! -f "$root/.made" ]; then
    rm -rf "$root"; mkdir -p "$root/Fotos" "$root/seed"
    for i in 0 1 2 3 4 5 6 7 8 9; do
        # Noise blurred into soft shapes compresses like a photo (about 1.5 MB each).
        convert -size 4000x3000 -seed $i plasma:fractal -blur 0x2 -quality 90 "$root/seed/$i.jpg"
    done
    n=0
    while [ $n -lt 500 ]; do
        cp "$root/seed/$((n % 10)).jpg" "$root/Fotos/IMG_$(printf %04d $n).jpg"
        n=$((n + 1))
    done
    touch "$root/.made"
fi
if [ ! -f "$root/.kamera" ]; then
    rm -rf "$root/Kamera"; mkdir -p "$root/Kamera"
    for i in 0 1 2 3 4 5 6 7 8 9; do
        case $i in 3 | 7) o=6 ;; *) o=1 ;; esac
        "$bench" camera "$root/seed/$i.jpg" "$root/seed/kamera$i.jpg" $o
    done
    n=0
    while [ $n -lt 500 ]; do
        cp "$root/seed/kamera$((n % 10)).jpg" "$root/Kamera/IMG_$(printf %04d $n).jpg"
        n=$((n + 1))
    done
    touch "$root/.kamera"
fi

# Wall time and CPU time (user + system) of each whole process: on a shared machine the
# wall time waits for other work, the CPU time does not.
cpu() { /usr/bin/time -f "%e %U %S" -o "$root/time.txt" "$@"; }
pick() { for t in "$@"; do echo "$t"; done | sort -n | head -1; }
field() { echo "$1" | cut -d' ' -f"$2"; }

measure() {
    folder=$1
    gw=""; gc=""; vw=""; vc=""; line=""; firsts=""
    r=0
    while [ $r -lt $rounds ]; do
        rm -rf "$root/thumbnails"
        line=$(cpu "$bench" "$root" "$folder" 14 16 | head -1)
        set -- $(awk '{printf "%d %d", $1 * 1000, ($2 + $3) * 1000}' "$root/time.txt")
        gw="$gw $1"; gc="$gc $2"; firsts="$firsts $(field "$line" 3)"
        w=$(( $(field "$line" 1) - 4 )); h=$(( $(field "$line" 2) - 4 ))
        rm -rf "$root/vips"; mkdir -p "$root/vips"
        cpu vipsthumbnail --size "${w}x${h}" -o "$root/vips/%s.jpg" "$root/$folder"/*.jpg >/dev/null
        set -- $(awk '{printf "%d %d", $1 * 1000, ($2 + $3) * 1000}' "$root/time.txt")
        vw="$vw $1"; vc="$vc $2"
        r=$((r + 1))
    done
    g=$(pick $gw); v=$(pick $vw); G=$(pick $gc); V=$(pick $vc)
    echo "$folder, 14 x 16, thumbnails ${w}x${h}, 500 pictures (best of $rounds):"
    echo "  gallery       wall ${g} ms, cpu ${G} ms"
    echo "  vipsthumbnail wall ${v} ms, cpu ${V} ms"
    echo "  ratio wall $(echo "scale=2; $g / $v" | bc), cpu $(echo "scale=2; $G / $V" | bc)"
    echo "  whole first page:$firsts ms (best $(pick $firsts))"
    echo "  last round: first thumbnail $(field "$line" 9) ms, all made $(field "$line" 4) ms, made $(field "$line" 5) of 500, peak $(field "$line" 8) MB"
    # The last round left every thumbnail in the shared folder: the second opening.
    sw=""; sc=""; sf=""; sa=""
    r=0
    while [ $r -lt $rounds ]; do
        second=$(cpu "$bench" "$root" "$folder" 14 16 | head -1)
        set -- $(awk '{printf "%d %d", $1 * 1000, ($2 + $3) * 1000}' "$root/time.txt")
        sw="$sw $1"; sc="$sc $2"; sf="$sf $(field "$second" 3)"; sa="$sa $(field "$second" 4)"
        r=$((r + 1))
    done
    echo "  second opening (shared thumbnails): first page$sf ms (best $(pick $sf)), all made best $(pick $sa) ms,"
    echo "    whole process wall $(pick $sw) ms, cpu $(pick $sc) ms, peak $(field "$second" 8) MB"
    p=$("$bench" "$root" "$folder" 14 16 page)
    echo "  Page Down at 14 x 16: paint mean $(field "$p" 6) ms, max $(field "$p" 7) ms, peak $(field "$p" 8) MB"
    for f in "3 3" "1 1"; do
        rm -rf "$root/thumbnails"
        m=$("$bench" "$root" "$folder" $f)
        echo "  $f: first thumbnail $(field "$m" 9) ms, first page $(field "$m" 3) ms, made ahead $(field "$m" 5), peak $(field "$m" 8) MB"
    done
}

for folder in ${FOLDERS:-Kamera Fotos}; do
    measure "$folder"
done
