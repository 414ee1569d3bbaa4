#!/usr/bin/env bash
# Makes the Debian package and installs it on a new minimal Debian 12 root, where
# `vedrolin --version` must answer:   scripts/check_deb.sh [BUILD_DIR]
# Needs debootstrap and the network to Debian's mirror; the root is kept in
# ${VEDROLIN_DEBROOT:-/tmp/vedrolin-debroot} and made again when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=${VEDROLIN_DEBROOT:-/tmp/vedrolin-debroot}
cmake --build "$build" -j2
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/vedrolin_*.deb | head -1)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

if [[ ! -x $root/usr/bin/apt-get ]]; then
    debootstrap --variant=minbase bookworm "$root.new" http://deb.debian.org/debian
    mv "$root.new" "$root"
fi
# Each check starts from the bare root: a copy of it, removed after.
work=$(mktemp -d)
trap 'umount "$work/root/proc" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -a "$root" "$work/root"
cp "$deb" "$work/root/tmp/"
cp /etc/resolv.conf "$work/root/etc/resolv.conf"
mount -t proc proc "$work/root/proc"
chroot "$work/root" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
chroot "$work/root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
chroot "$work/root" vedrolin --version
for f in /usr/share/applications/vedrolin.desktop /usr/share/metainfo/dk.vedrolin.Vedrolin.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/vedrolin.svg /usr/share/icons/hicolor/48x48/apps/vedrolin.png \
         /usr/share/vedrolin/Program/Stifinder; do
    [[ -e $work/root$f ]] || { echo "mangler i pakken: $f" >&2; exit 1; }
done
echo "installed and started on a minimal Debian 12 root"
