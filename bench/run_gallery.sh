#!/bin/sh
# The picture gallery against vipsthumbnail on one folder of 500 JPEG photos of 4000 x 3000
# (made once with ImageMagick: ten different photo-like pictures, each written under 50
# names). At 14 x 16 the gallery makes every thumbnail; vipsthumbnail makes the same 500 at
# the same size in the same run. Rounds alternate so that a busy machine slows both alike;
# the best time of each is compared. Then the first page, the paint per page while paging
# with Page Down, and the peak resident memory at 14 x 16, 3 x 3 and 1 x 1.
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
        # Noise blurred into soft shapes compresses like a photo (about 2-4 MB each).
        convert -size 4000x3000 -seed $i plasma:fractal -blur 0x2 -quality 90 "$root/seed/$i.jpg"
    done
    n=0
    while [ $n -lt 500 ]; do
        cp "$root/seed/$((n % 10)).jpg" "$root/Fotos/IMG_$(printf %04d $n).jpg"
        n=$((n + 1))
    done
    touch "$root/.made"
fi

best() { sort -n | head -1; }
gallery_times=""; vips_times=""; line=""
r=0
while [ $r -lt $rounds ]; do
    line=$("$bench" "$root" Fotos 14 16)
    gallery_times="$gallery_times $(echo "$line" | cut -d' ' -f4)"
    w=$(( $(echo "$line" | cut -d' ' -f1) - 4 )); h=$(( $(echo "$line" | cut -d' ' -f2) - 4 ))
    rm -rf "$root/vips"; mkdir -p "$root/vips"
    start=$(date +%s%N)
    vipsthumbnail --size "${w}x${h}" -o "$root/vips/%s.jpg" "$root"/Fotos/*.jpg
    end=$(date +%s%N)
    vips_times="$vips_times $(( (end - start) / 1000000 ))"
    r=$((r + 1))
done
g=$(for t in $gallery_times; do echo "$t"; done | best)
v=$(for t in $vips_times; do echo "$t"; done | best)
echo "14 x 16, thumbnail ${w}x${h}: gallery all made ${g} ms, vipsthumbnail ${v} ms, ratio $(echo "scale=2; $g / $v" | bc)"
echo "  first page $(echo "$line" | cut -d' ' -f3) ms, made $(echo "$line" | cut -d' ' -f5) of 500, peak $(echo "$line" | cut -d' ' -f8) MB"
p=$("$bench" "$root" Fotos 14 16 page)
echo "Page Down at 14 x 16: paint mean $(echo "$p" | cut -d' ' -f6) ms, max $(echo "$p" | cut -d' ' -f7) ms"
for f in "3 3" "1 1"; do
    m=$("$bench" "$root" Fotos $f)
    echo "$f: first page $(echo "$m" | cut -d' ' -f3) ms, made ahead $(echo "$m" | cut -d' ' -f5), peak $(echo "$m" | cut -d' ' -f8) MB"
done
