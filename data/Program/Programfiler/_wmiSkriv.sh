# Writes the script that prints one class's instances, for the WMI window's two writers.
# Run with /bin/sh: _wmiSkriv.sh FORM CLASS, FORM "text" or "html".
# The script is written to the current folder as CLASS.vbs (text) or CLASS_Html.vbs (html).
# A class that this platform cannot answer gets a script that says so in one line.
# Exit status: 0 written, 2 bad arguments, 3 not written.
[ $# -eq 2 ] || exit 2
form=$1 klasse=$2
case $form in text) navn=$klasse.vbs ;; html) navn=${klasse}_Html.vbs ;; *) exit 2 ;; esac
# Only a plain class name ever becomes a file name or a word of the written script.
case $klasse in '' | [!A-Za-z_]* | *[!A-Za-z0-9_]*) exit 2 ;; esac
data="${0%/*}/_wmiData.sh"
[ -r "$data" ] || { echo "Scriptet ${data##*/} mangler." >&2; exit 3; }
wmiklasser=$(sed -n "/^wmiklasser='/,/'\$/p" "$data" | tr -d "'" | sed 's/^wmiklasser=//')
kendt=0
printf '%s\n' "$wmiklasser" | grep -qx "$klasse" && kendt=1

tmp="$navn.$$.tmp"
{
    printf '# The instances of %s on this computer, written by the WMI window of Vedrolin.\n' "$klasse"
    printf '# Run with /bin/sh: the report goes to a file beside this script, which is then\n'
    printf '# opened; with the argument "-", or on a terminal, it is printed instead.\n\n'
    sed -n '/^# --- shared ---$/,/^# --- end shared ---$/p' "$data"
    echo
    [ $kendt = 1 ] && sed -n "/^$klasse() {\$/,/^}\$/p" "$data" && echo
    printf 'wmirun %s %s %s "$@"\n' "$form" "$klasse" "$kendt"
} > "$tmp" 2>/dev/null && mv -f "$tmp" "$navn" 2>/dev/null || {
    rm -f "$tmp" 2>/dev/null
    echo "Scriptet kunne ikke skrives: $PWD/$navn" >&2
    exit 3
}
