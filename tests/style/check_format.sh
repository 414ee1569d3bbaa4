#!/bin/sh
# The lines changed since the commit named in format_base are formatted as .clang-format
# says. Older lines are left as they were written, so that a change shows only its own
# lines. Prints what clang-format would change; fails when that is anything.
# Usage: check_format.sh SOURCE_DIR
set -eu
src=$1
base=$(cat "$src/tests/style/format_base")
# clang-format-diff runs in the source folder so that it finds the files and .clang-format.
if ! git -C "$src" rev-parse --verify -q "$base^{commit}" >/dev/null; then
    echo "check_format.sh: $src has no history back to $base (not a clone?): nothing to compare with" >&2
    exit 77
fi
cd "$src"
diff=$(git diff -U0 --no-color --no-ext-diff "$base" -- '*.cpp' '*.h' |
       clang-format-diff-14 -p1 -style=file -regex '.*\.(cpp|h)' 2>&1 || true)
if [ -n "$diff" ]; then
    printf '%s\n' "$diff"
    echo "Ret formatet med: git diff -U0 $base -- '*.cpp' '*.h' | clang-format-diff-14 -p1 -i" >&2
    exit 1
fi
