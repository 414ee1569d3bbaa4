#!/usr/bin/env bash
# Fails when a library includes the header of a library above it, or when the rules or the
# engine link a widget library. The libraries depend downwards only:
# platform -> rules -> engine -> dialogs -> lists -> trees -> explorer -> components -> tools -> app.
# known_exceptions.txt lists the includes that are still to be moved behind an interface;
# the list may only shrink. Given the build's compile_commands.json, it also checks that the
# compiler itself holds the order: a library's sources see only the include roots of their
# own layer and those below, never all of src/.
set -euo pipefail
src=${1:?source folder}
exceptions=${2:?exception list}
commands=${3:-}
order=(platform rules engine dialogs lists trees explorer components tools app)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

fail=0
seen=()
while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${hit#*:}")
    from=$(cut -d/ -f1 <<<"${file#"$src"/}")
    to=${header%%/*}
    [[ -n ${rank[$from]:-} && -n ${rank[$to]:-} ]] || continue
    ((rank[$to] > rank[$from])) || continue
    entry="${file#"$src"/} $header"
    if grep -qxF "$entry" "$exceptions"; then
        seen+=("$entry")
    else
        echo "lagdeling brudt: $entry ($from må ikke bruge $to)"
        fail=1
    fi
done < <(grep -rHE '^[[:space:]]*#include "[a-z]+/[^"]+"' "$src" --include='*.cpp' --include='*.h')

while IFS= read -r entry; do
    [[ -z $entry || $entry == \#* ]] && continue
    printf '%s\n' "${seen[@]}" | grep -qxF "$entry" || echo "undtagelse ikke længere brugt, kan fjernes: $entry"
done <"$exceptions"

# The rules and the engine work on data and run without any window: neither they nor a
# library they link (as src/CMakeLists.txt says) may link Qt's widgets.
links_of() {
    sed -nE "s/^[[:space:]]*vedrolin_library\(vedrolin_$1[[:space:]]+[^[:space:]]+[[:space:]]+([^)]*)\).*/\1/p" "$src/CMakeLists.txt"
}
declare -A checked
check_no_widgets() {
    local lib=$1 via=$2 links dep
    [[ -n ${checked[$lib]:-} ]] && return
    checked[$lib]=1
    links=$(links_of "$lib")
    if [[ -z $links ]]; then
        echo "lagdeling: fandt ikke hvad vedrolin_$lib linker i $src/CMakeLists.txt"
        fail=1
        return
    fi
    for dep in $links; do
        case $dep in
        Qt6::Widgets | Qt6::OpenGLWidgets | Qt6::SvgWidgets | Qt6::PrintSupport)
            echo "lagdeling brudt: ${via%% *} linker $dep ($via)"
            fail=1
            ;;
        vedrolin_*) check_no_widgets "${dep#vedrolin_}" "$via -> $dep" ;;
        esac
    done
}
check_no_widgets rules vedrolin_rules
check_no_widgets engine vedrolin_engine

if [[ -n $commands ]]; then
    python3 - "$src" "$commands" "${order[@]}" <<'PY' || fail=1
import json, os, re, shlex, sys

src, commands, order = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3:]
rank = {name: i for i, name in enumerate(order)}
bad = 0
for entry in json.load(open(commands)):
    path = os.path.realpath(entry["file"])
    if not path.startswith(src + "/"):
        continue
    lib = os.path.relpath(path, src).split("/")[0]
    if lib not in rank:
        continue
    args = shlex.split(entry["command"])
    dirs = [a[2:] or args[i + 1] for i, a in enumerate(args) if a.startswith("-I")]
    for d in dirs:
        d = os.path.realpath(os.path.join(entry["directory"], d))
        root = re.search(r"/inc/([a-z]+)$", d)
        if d == src or d.startswith(src + "/"):
            print(f"lagdeling brudt: {os.path.relpath(path, src)} ser hele kildemappen ({d})")
            bad = 1
        elif root and rank.get(root.group(1), -1) > rank[lib]:
            print(f"lagdeling brudt: {os.path.relpath(path, src)} ser {root.group(1)}s headere")
            bad = 1
sys.exit(bad)
PY
fi
exit $fail
