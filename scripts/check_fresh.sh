#!/usr/bin/env bash
# Runs the README's test command in a new minimal Debian 12 root, as Debian's package builders
# run tests: a clean clone of HEAD is copied into the root, /proc, /sys, /dev and /dev/pts are
# mounted, and `scripts/vedrolin.sh test` runs there as root. Needs root, debootstrap and the
# network to Debian's mirror. Usage:   scripts/check_fresh.sh
# The bare root is kept in ${VEDROLIN_DEBROOT:-/tmp/vedrolin-debroot} (shared with check_deb.sh)
# and each run starts from a copy of it. VEDROLIN_FRESH_CCACHE=DIR lends the root a compiler
# cache (the host's, say) so that a second run does not compile everything again; without it
# the root compiles from nothing, as a new machine does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${VEDROLIN_DEBROOT:-/tmp/vedrolin-debroot}

if [[ $(id -u) -ne 0 ]]; then
    echo "check_fresh.sh skal køres som root" >&2
    exit 2
fi
if [[ ! -x $root/usr/bin/apt-get ]]; then
    command -v debootstrap >/dev/null ||
        env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    debootstrap --variant=minbase bookworm "$root.new" http://deb.debian.org/debian
    mv "$root.new" "$root"
fi

work=$(mktemp -d)
mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cp -a "$root" "$work/root"
cp /etc/resolv.conf "$work/root/etc/resolv.conf"
git clone -q . "$work/root/root/vedrolin"

mount -t proc proc "$work/root/proc" && mounted+=("$work/root/proc")
mount -t sysfs sysfs "$work/root/sys" && mounted+=("$work/root/sys")
mount --bind /dev "$work/root/dev" && mounted+=("$work/root/dev")
mount --bind /dev/pts "$work/root/dev/pts" && mounted+=("$work/root/dev/pts")
if [[ -n ${VEDROLIN_FRESH_CCACHE:-} ]]; then
    mkdir -p "$work/root/root/.cache/ccache" "$VEDROLIN_FRESH_CCACHE"
    mount --bind "$VEDROLIN_FRESH_CCACHE" "$work/root/root/.cache/ccache" && mounted+=("$work/root/root/.cache/ccache")
fi

echo "mount table inside the root:"
chroot "$work/root" cat /proc/self/mounts
start=$(date +%s)
status=0
chroot "$work/root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    /bin/bash -c 'cd /root/vedrolin && scripts/vedrolin.sh test' || status=$?
echo "the test command in a fresh Debian 12 root: exit $status after $(( $(date +%s) - start )) s"
exit $status
