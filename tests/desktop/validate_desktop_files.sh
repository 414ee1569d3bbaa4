#!/usr/bin/env bash
# Installs into a temporary prefix and validates the desktop entry and the AppStream
# metainfo found there. Skipped (77) when a validator is not installed.
set -euo pipefail
build=${1:?build folder}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool mangler; springes over"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop="$prefix/share/applications/vedrolin.desktop"
metainfo="$prefix/share/metainfo/dk.vedrolin.Vedrolin.metainfo.xml"
[[ -f $desktop ]] || { echo "ikke installeret: $desktop"; exit 1; }
[[ -f $metainfo ]] || { echo "ikke installeret: $metainfo"; exit 1; }
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
