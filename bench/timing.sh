# Shared by the bench scripts (sourced): time arithmetic on `date +%s%N` stamps.
# ms START END [DECIMALS]   milliseconds between two stamps
ms() { awk -v a="$1" -v b="$2" -v d="${3:-1}" 'BEGIN { printf "%.*f", d, (b - a) / 1e6 }'; }
# best "A B ..." NEW        the least of the numbers so far and the new one
best() { echo "$1 $2" | awk '{ m = $1; for (i = 2; i <= NF; i++) if ($i < m) m = $i; print m }'; }
