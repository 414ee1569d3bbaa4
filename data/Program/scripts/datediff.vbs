# Difference between two dates, for the calendar window.
# Run with /bin/sh: datediff.vbs RESULTFILE D-M-Y D-M-Y
# Writes four lines ending CR LF to RESULTFILE: whole years, remaining months, remaining
# days and the days in all, from the earlier date to the later. Months are counted from the
# earlier date's day; where that day does not exist in a month, the month's last day stands
# for it. Writes nothing and ends with 1 when a date is not a real date.

[ $# -eq 3 ] || exit 2
out=$1

# A plain decimal number of 1 to $2 digits, without leading zeros (sh reads them as octal).
number() {
    case $1 in
        '' | *[!0-9]*) return 1 ;;
    esac
    [ ${#1} -le "$2" ] || return 1
    n=$1
    while :; do
        case $n in
            0?*) n=${n#0} ;;
            *) break ;;
        esac
    done
}

leap() {
    [ $(($1 % 4)) -eq 0 ] && { [ $(($1 % 100)) -ne 0 ] || [ $(($1 % 400)) -eq 0 ]; }
}

# Days of month $2 in year $1.
monthdays() {
    case $2 in
        2) if leap "$1"; then md=29; else md=28; fi ;;
        4 | 6 | 9 | 11) md=30 ;;
        *) md=31 ;;
    esac
}

# "d-m-y" into $d $m $y, checked to be a real date from year 1 to 9999.
parse() {
    case $1 in
        *-*-*) ;;
        *) return 1 ;;
    esac
    pd=${1%%-*}
    rest=${1#*-}
    pm=${rest%%-*}
    py=${rest#*-}
    number "$pd" 2 || return 1; d=$n
    number "$pm" 2 || return 1; m=$n
    number "$py" 4 || return 1; y=$n
    [ "$y" -ge 1 ] && [ "$m" -ge 1 ] && [ "$m" -le 12 ] && [ "$d" -ge 1 ] || return 1
    monthdays "$y" "$m"
    [ "$d" -le "$md" ]
}

# Days since 1 March of year 0 for $1-$2-$3 (year, month, day).
daynumber() {
    dy=$1
    if [ "$2" -le 2 ]; then
        dy=$((dy - 1)); dm=$(($2 + 9))
    else
        dm=$(($2 - 3))
    fi
    era=$((dy / 400))
    yoe=$((dy - era * 400))
    doy=$(((153 * dm + 2) / 5 + $3 - 1))
    dn=$((era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy))
}

parse "$2" || exit 1
y1=$y m1=$m d1=$d
parse "$3" || exit 1
y2=$y m2=$m d2=$d

daynumber "$y1" "$m1" "$d1"; n1=$dn
daynumber "$y2" "$m2" "$d2"; n2=$dn
if [ "$n1" -gt "$n2" ]; then
    t=$y1 y1=$y2 y2=$t
    t=$m1 m1=$m2 m2=$t
    t=$d1 d1=$d2 d2=$t
    t=$n1 n1=$n2 n2=$t
fi

# The date $1 months after the first date, as a day number in $dn.
monthsafter() {
    i=$((m1 - 1 + $1))
    ay=$((y1 + i / 12))
    am=$((i % 12 + 1))
    monthdays "$ay" "$am"
    ad=$d1
    [ "$ad" -le "$md" ] || ad=$md
    daynumber "$ay" "$am" "$ad"
}

months=$(((y2 - y1) * 12 + m2 - m1))
monthsafter "$months"
if [ "$dn" -gt "$n2" ]; then
    months=$((months - 1))
    monthsafter "$months"
fi

tmp="$out.$$.tmp"
printf '%s\r\n' $((months / 12)) $((months % 12)) $((n2 - dn)) $((n2 - n1)) > "$tmp" || { rm -f "$tmp"; exit 3; }
mv -f "$tmp" "$out" || { rm -f "$tmp"; exit 3; }
