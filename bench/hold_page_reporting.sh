# Sourced by the benchmark scripts.
#
# On a virtual machine that hands freed memory straight back to its host (free page
# reporting), memory freed by one round must be fetched back from the host by the next,
# which makes single rounds swing by a factor of two or three whichever tool runs. When
# the kernel lets us, reporting is held back while the benchmark runs and restored when
# the script exits.
pr=/sys/module/page_reporting/parameters
if [ -w "$pr/min_free_ms" ] && [ -w "$pr/max_waiting_mib" ]; then
    old_min=$(cat "$pr/min_free_ms"); old_max=$(cat "$pr/max_waiting_mib")
    trap 'echo "$old_min" > "$pr/min_free_ms"; echo "$old_max" > "$pr/max_waiting_mib"' EXIT
    echo 60000 > "$pr/min_free_ms"; echo 65536 > "$pr/max_waiting_mib"
    echo "free page reporting held back during the run"
fi
