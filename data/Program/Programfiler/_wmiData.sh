# The system-information classes that the WMI window's scripts can answer on this
# platform, under the Windows class names, each read from /proc, /sys and the system's
# own tools. The writer scripts copy the shared part and one class's function into the
# script they write, so that a written script stands on its own.
#
# A class function prints one instance after another: a line "Name<TAB>value" per
# property and an empty line after each instance. It prints nothing where this computer
# has no such thing.

wmiklasser='Win32_BIOS
Win32_Battery
Win32_ComputerSystem
Win32_DiskDrive
Win32_DiskPartition
Win32_Environment
Win32_Group
Win32_LogicalDisk
Win32_NetworkAdapter
Win32_NetworkAdapterConfiguration
Win32_OperatingSystem
Win32_Printer
Win32_Process
Win32_Processor
Win32_Service
Win32_SoundDevice
Win32_TimeZone
Win32_USBHub
Win32_UserAccount
Win32_VideoController'

# --- shared ---
rec() { printf '%s\t%s\n' "$1" "$2"; }
endrec() { echo; }
# The first line of a file, or nothing.
val() { [ -r "$1" ] && { IFS= read -r v < "$1" || [ -n "$v" ]; } && printf '%s' "$v"; }
# lsblk's raw output escapes blanks and other characters as \xHH.
unhex() { printf '%s' "$1" | sed 's/\\x20/ /g; s/\\x5c/\\/g'; }

textreport() {
    echo "Klasse: $klasse"
    echo "Computer: $(uname -n)"
    echo
    if [ -n "$linje" ]; then
        echo "$linje"
    else
        printf '%s\n' "$data" | awk -F '\t' '
            NF == 0 { if (open) { print ""; open = 0 } next }
            { open = 1; print $1 ": " substr($0, length($1) + 2) }'
    fi
}

htmlreport() {
    printf '%s\n' '<!DOCTYPE html>' '<html lang="da">' '<head>' '<meta charset="utf-8">'
    printf '<title>%s</title>\n' "$klasse"
    printf '%s\n' '<style>table{border-collapse:collapse}th,td{border:1px solid #999;padding:2px 6px;text-align:left;vertical-align:top}</style>' '</head>' '<body>'
    printf '<h1>%s</h1>\n<p>Computer: %s</p>\n' "$klasse" "$(uname -n | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')"
    if [ -n "$linje" ]; then
        printf '<p>%s</p>\n' "$linje"
    else
        printf '%s\n' "$data" | awk -F '\t' '
            function esc(s) {
                gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); gsub(/"/, "\\&quot;", s)
                return s
            }
            BEGIN { n = 0 }
            NF == 0 { if (open) { n++; open = 0 } next }
            {
                open = 1; k = $1
                if (!(k in seen)) { seen[k] = 1; keys[++nk] = k }
                value[n, k] = substr($0, length($1) + 2)
            }
            END {
                if (open) n++
                print "<table>"
                printf "<tr>"
                for (j = 1; j <= nk; j++) printf "<th>%s</th>", esc(keys[j])
                print "</tr>"
                for (r = 0; r < n; r++) {
                    printf "<tr>"
                    for (j = 1; j <= nk; j++) printf "<td>%s</td>", esc(value[r, keys[j]])
                    print "</tr>"
                }
                print "</table>"
            }'
    fi
    printf '%s\n' '</body>' '</html>'
}

# wmirun FORM CLASS KNOWN [-]: writes the report beside the script (CLASS.txt, or
# CLASS_Html.html for FORM html) and opens it; with "-", or on a terminal, prints it.
wmirun() {
    form=$1 klasse=$2 kendt=$3
    shift 3
    dir=$(cd "${0%/*}" 2>/dev/null && pwd) || dir=.
    if [ "$form" = html ]; then out="$dir/${klasse}_Html.html"; else out="$dir/$klasse.txt"; fi
    data= linje=
    [ "$kendt" = 1 ] && data=$("$klasse" 2>/dev/null)
    if [ -z "$data" ]; then
        if [ "$kendt" = 1 ]; then
            linje="Der er ingen forekomster af klassen $klasse på denne computer."
        else
            linje="Klassen $klasse kan ikke besvares på denne computer."
        fi
    fi
    tmp="$out.$$.tmp"
    if [ "$form" = html ]; then htmlreport; else textreport; fi > "$tmp" 2>/dev/null && mv -f "$tmp" "$out" 2>/dev/null || {
        rm -f "$tmp"
        echo "Rapporten kunne ikke skrives: $out" >&2
        exit 3
    }
    if [ "${1:-}" = - ] || [ -t 1 ]; then
        cat "$out"
    elif command -v xdg-open >/dev/null 2>&1; then
        xdg-open "$out" </dev/null >/dev/null 2>&1 &
    fi
    exit 0
}
# --- end shared ---

Win32_BIOS() {
    d=/sys/class/dmi/id
    [ -r $d/bios_vendor ] || return 0
    rec Manufacturer "$(val $d/bios_vendor)"
    rec SMBIOSBIOSVersion "$(val $d/bios_version)"
    rec ReleaseDate "$(val $d/bios_date)"
    rec SerialNumber "$(val $d/product_serial)"
    endrec
}

Win32_Battery() {
    for b in /sys/class/power_supply/*; do
        [ "$(val "$b/type")" = Battery ] || continue
        rec Name "${b##*/}"
        rec Status "$(val "$b/status")"
        rec EstimatedChargeRemaining "$(val "$b/capacity")"
        rec Manufacturer "$(val "$b/manufacturer")"
        rec Chemistry "$(val "$b/technology")"
        endrec
    done
}

Win32_ComputerSystem() {
    d=/sys/class/dmi/id
    rec Name "$(uname -n)"
    rec Manufacturer "$(val $d/sys_vendor)"
    rec Model "$(val $d/product_name)"
    rec SystemType "$(uname -m)"
    rec TotalPhysicalMemory "$(awk '/^MemTotal:/ { printf "%.0f", $2 * 1024 }' /proc/meminfo)"
    rec NumberOfLogicalProcessors "$(grep -c '^processor' /proc/cpuinfo)"
    rec UserName "$(id -un)"
    endrec
}

Win32_DiskDrive() {
    lsblk -d -b -n -r -o NAME,SIZE,TYPE,TRAN,MODEL 2>/dev/null | while read -r name size type tran model; do
        [ "$type" = disk ] || continue
        rec DeviceID "/dev/$name"
        rec Model "$(unhex "$model")"
        rec Size "$size"
        rec InterfaceType "$tran"
        endrec
    done
}

Win32_DiskPartition() {
    lsblk -b -n -r -o NAME,SIZE,TYPE,PKNAME,FSTYPE 2>/dev/null | while read -r name size type parent fs; do
        [ "$type" = part ] || continue
        rec DeviceID "/dev/$name"
        rec Disk "/dev/$parent"
        rec Size "$size"
        rec Type "$fs"
        endrec
    done
}

Win32_Environment() {
    env | awk '/^[A-Za-z_][A-Za-z0-9_]*=/ { i = index($0, "="); printf "Name\t%s\nVariableValue\t%s\n\n", substr($0, 1, i - 1), substr($0, i + 1) }'
}

Win32_Group() {
    { getent group 2>/dev/null || cat /etc/group; } | awk -F : 'NF >= 3 { printf "Name\t%s\nGID\t%s\nMembers\t%s\n\n", $1, $3, $4 }'
}

Win32_LogicalDisk() {
    df -P -T -k 2>/dev/null | awk 'NR > 1 {
        target = $7; for (i = 8; i <= NF; i++) target = target " " $i
        printf "DeviceID\t%s\nVolumeName\t%s\nFileSystem\t%s\nSize\t%.0f\nFreeSpace\t%.0f\n\n", target, $1, $2, $3 * 1024, $5 * 1024
    }'
}

Win32_NetworkAdapter() {
    for n in /sys/class/net/*; do
        [ -e "$n" ] || continue
        rec Name "${n##*/}"
        rec MACAddress "$(val "$n/address")"
        rec NetConnectionStatus "$(val "$n/operstate")"
        s=$(val "$n/speed" 2>/dev/null)
        case $s in '' | -*) ;; *) rec Speed "$((s * 1000000))" ;; esac
        endrec
    done
}

Win32_NetworkAdapterConfiguration() {
    ip -o addr show 2>/dev/null | awk '{ printf "Description\t%s\nIPAddress\t%s\nFamily\t%s\n\n", $2, $4, $3 }'
}

Win32_OperatingSystem() {
    name=$( { . /etc/os-release && printf '%s' "$PRETTY_NAME"; } 2>/dev/null)
    rec Caption "${name:-$(uname -s)}"
    rec Version "$(uname -r)"
    rec OSArchitecture "$(uname -m)"
    rec CSName "$(uname -n)"
    rec TotalVisibleMemorySize "$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)"
    rec FreePhysicalMemory "$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)"
    rec LastBootUpTime "$(uptime -s 2>/dev/null)"
    endrec
}

Win32_Printer() {
    command -v lpstat >/dev/null 2>&1 || return 0
    lpstat -p 2>/dev/null | awk '$1 == "printer" { printf "Name\t%s\nStatus\t%s\n\n", $2, $3 }'
}

Win32_Process() {
    ps -e -o pid=,ppid=,rss=,comm= 2>/dev/null | awk '{
        name = $4; for (i = 5; i <= NF; i++) name = name " " $i
        printf "ProcessId\t%s\nParentProcessId\t%s\nWorkingSetSize\t%.0f\nName\t%s\n\n", $1, $2, $3 * 1024, name
    }'
}

Win32_Processor() {
    awk -F ': *' '
        /^processor/ { logical++ }
        /^model name/ && name == "" { name = $2 }
        /^vendor_id/ && vendor == "" { vendor = $2 }
        /^cpu MHz/ && mhz == "" { mhz = int($2) }
        /^cpu cores/ && cores == "" { cores = $2 }
        END {
            if (!logical) exit
            printf "Name\t%s\nManufacturer\t%s\nCurrentClockSpeed\t%s\nNumberOfCores\t%s\nNumberOfLogicalProcessors\t%s\n\n", name, vendor, mhz, cores, logical
        }' /proc/cpuinfo
}

Win32_Service() {
    command -v systemctl >/dev/null 2>&1 || return 0
    systemctl list-units --type=service --all --no-legend --plain --no-pager 2>/dev/null | awk '$1 ~ /\.service$/ {
        d = $5; for (i = 6; i <= NF; i++) d = d " " $i
        printf "Name\t%s\nState\t%s\nStatus\t%s\nDescription\t%s\n\n", $1, $4, $3, d
    }'
}

Win32_SoundDevice() {
    [ -r /proc/asound/cards ] || return 0
    awk '/^ *[0-9]+ \[/ { sub(/^ *[0-9]+ \[[^]]*\]: */, ""); printf "Name\t%s\n\n", $0 }' /proc/asound/cards
}

Win32_TimeZone() {
    zone=$(readlink /etc/localtime 2>/dev/null | sed 's,.*/zoneinfo/,,')
    [ -n "$zone" ] || zone=$(val /etc/timezone)
    rec Caption "${zone:-UTC}"
    rec StandardName "$(date +%Z)"
    rec Bias "$(date +%z)"
    endrec
}

Win32_USBHub() {
    for u in /sys/bus/usb/devices/*; do
        [ -r "$u/idVendor" ] || continue
        rec DeviceID "${u##*/}"
        rec Name "$(val "$u/product")"
        rec Manufacturer "$(val "$u/manufacturer")"
        rec PNPDeviceID "USB\\VID_$(val "$u/idVendor")&PID_$(val "$u/idProduct")"
        endrec
    done
}

Win32_UserAccount() {
    { getent passwd 2>/dev/null || cat /etc/passwd; } | awk -F : 'NF >= 7 {
        full = $5; sub(/,.*/, "", full)
        printf "Name\t%s\nFullName\t%s\nUID\t%s\nHomeDirectory\t%s\nShell\t%s\n\n", $1, full, $3, $6, $7
    }'
}

Win32_VideoController() {
    for c in /sys/class/drm/card[0-9]*; do
        case ${c##*/} in *-*) continue ;; esac
        [ -d "$c/device" ] || continue
        rec DeviceID "${c##*/}"
        rec Name "$(val "$c/device/label")"
        rec PNPDeviceID "PCI\\VEN_$(val "$c/device/vendor")&DEV_$(val "$c/device/device")"
        d=$(readlink "$c/device/driver" 2>/dev/null)
        rec InstalledDisplayDrivers "${d##*/}"
        endrec
    done
}
