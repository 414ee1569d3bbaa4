#!/bin/sh
# Every C++ source and header is formatted as .clang-format says. Prints the first
# differences and the command that formats a file; fails when any file differs.
# Usage: check_format.sh SOURCE_DIR
set -eu
cd "$1"
if [ -d .git ] || [ -f .git ]; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find src tests bench fuzz scripts -name '*.cpp' -o -name '*.h')
fi
# clang-format runs in the source folder so that it finds .clang-format.
if ! out=$(printf '%s\n' $files | xargs clang-format-14 --dry-run -Werror -style=file 2>&1); then
    printf '%s\n' "$out" | head -40
    echo "Ret formatet med: clang-format-14 -i FIL" >&2
    exit 1
fi
