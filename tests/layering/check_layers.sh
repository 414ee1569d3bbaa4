#!/usr/bin/env bash
# Fails when a library includes the header of a library above it, or when the engine links
# a widget library. The libraries depend downwards only:
# platform -> engine -> dialogs -> lists -> trees -> explorer -> components -> tools -> app.
# known_exceptions.txt lists the includes that are still to be moved behind an interface;
# the list may only shrink.
set -euo pipefail
src=${1:?source folder}
exceptions=${2:?exception list}
order=(platform engine dialogs lists trees explorer components tools app)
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

# The engine works on data and runs without any window: neither it nor a library it links
# (as src/CMakeLists.txt says) may link Qt's widgets.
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
            echo "lagdeling brudt: motoren linker $dep ($via)"
            fail=1
            ;;
        vedrolin_*) check_no_widgets "${dep#vedrolin_}" "$via -> $dep" ;;
        esac
    done
}
check_no_widgets engine vedrolin_engine
exit $fail
