#!/usr/bin/env bash
# Fails when a library includes the header of a library above it. The libraries depend
# downwards only: platform -> rules -> engine -> dialogs -> components -> lists -> explorer -> tools -> app.
# known_exceptions.txt lists the includes that are still to be moved behind an interface;
# the list may only shrink.
set -euo pipefail
src=${1:?source folder}
exceptions=${2:?exception list}
order=(platform rules engine dialogs lists explorer components tools app)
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
exit $fail
