#!/usr/bin/env bash
# Takes a screenshot of the main window under a virtual display, in a new user's home so
# nothing of the machine's own settings shows: the README's picture, or with OUT the help
# pages' picture (data/Program/Stifinder/tekstfiler/Billeder/hovedvindue.png):
#   scripts/screenshot.sh [BUILD_DIR] [OUT.png]
# Beside OUT it writes OUT without ".png" + ".txt": the picture's SHA-256, the program's
# version and commit, and the date, so that a test can tell a picture of the current
# program from an old or edited one.
# Needs xvfb and imagemagick (the README's commands install both).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/vedrolin.png}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Dokumenter/Breve" "$home/Billeder" "$(dirname "$out")"
printf 'Kære Ole\n' > "$home/Dokumenter/Breve/brev.txt"
printf 'Indkøb\n' > "$home/Dokumenter/huskeliste.txt"
cp /usr/share/doc/bash/README* "$home/Dokumenter/" 2>/dev/null || true

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
inner=$home/shoot.sh
cat > "$inner" <<'SH'
"$1" "$2" &
pid=$!
sleep 5 # the first start copies the user's folders, then shows the window
import -window root "$3"
convert "$3" -trim +repage "$3"
kill "$pid"
SH
xvfb-run -a -s "-screen 0 2400x1600x24" bash "$inner" "$(realpath "$build/src/vedrolin")" "$home/Dokumenter" "$(realpath "$out")"
version=$(sed -n 's/^project(Vedrolin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo ukendt)
{
    printf 'billede: %s\n' "$(basename "$out")"
    printf 'sha256: %s\n' "$(sha256sum "$out" | cut -d' ' -f1)"
    printf 'version: %s\n' "$version"
    printf 'commit: %s\n' "$commit"
    printf 'dato: %s\n' "$(date -u +%Y-%m-%d)"
} > "${out%.png}.txt"
echo "$out"
