# The settings pages behind the buttons of the applet window, read by every button script.
# Each button script sources this file and calls: openapplet NAME (its own name without
# ".vbs"). The nearest settings page of the running desktop is opened; where that desktop's
# tool is missing, the other tools of the row are tried in the order below.
# Exit status: 0 a tool was started, 2 unknown name, 3 no tool for it on this computer.

# Only the shell's own commands are used here, so that nothing but the chosen tool is
# looked up in PATH.

# name | GNOME | KDE | XFCE | other tools, separated by ";"
applettable='kontrolpanel|gnome-control-center|systemsettings|xfce4-settings-manager|lxqt-config;mate-control-center;cinnamon-settings
bruger_konti|gnome-control-center users|systemsettings kcm_users|mugshot|lxqt-admin-user;users-admin;mate-about-me
windows_firewall|gnome-control-center network|systemsettings kcm_firewall|gufw|gufw;firewall-config
net_forbindelser|gnome-control-center network|systemsettings kcm_networkmanagement|nm-connection-editor|nm-connection-editor;lxqt-config-network
actioncenter|gnome-control-center privacy|plasma-discover --mode update|gnome-software --mode=updates|gnome-software --mode=updates;update-manager;software-properties-gtk
add_remove_programmer|gnome-software --mode=installed|plasma-discover --mode installed|gnome-software --mode=installed|synaptic-pkexec;gnome-software --mode=installed
vis_egenskaber|gnome-control-center display|systemsettings kcm_kscreen|xfce4-display-settings|lxqt-config-monitor;mate-display-properties;arandr
power_options|gnome-control-center power|systemsettings kcm_powerdevilprofilesconfig|xfce4-power-manager-settings|lxqt-config-powermanagement;mate-power-preferences
internet_egenskaber|gnome-control-center network|systemsettings kcm_proxy|nm-connection-editor|nm-connection-editor
ODBC||||ODBCManageDataSourcesQ5;ODBCManageDataSourcesQ4;ODBCConfig
dato_tid|gnome-control-center datetime|systemsettings kcm_clock|time-admin|time-admin;lxqt-config-datetime;mate-time-admin
telefon_modem|gnome-control-center wwan|systemsettings kcm_networkmanagement|nm-connection-editor|modem-manager-gui;nm-connection-editor
region_sprog-info|gnome-control-center region|systemsettings kcm_regionandlang|xfce4-settings-manager|gnome-language-selector;lxqt-config-locale
lyd|gnome-control-center sound|systemsettings kcm_pulseaudio|pavucontrol|pavucontrol;pavucontrol-qt;mate-volume-control
fonts|gnome-tweaks|systemsettings kcm_fonts|xfce4-appearance-settings|font-manager;gnome-font-viewer;lxqt-config-appearance
mus_egenskaber|gnome-control-center mouse|systemsettings kcm_mouse|xfce4-mouse-settings|lxqt-config-input;mate-mouse-properties
game_controllers|jstest-gtk|systemsettings kcm_gamecontroller|jstest-gtk|jstest-gtk
enhedshåndtering|hardinfo2|kinfocenter|hardinfo2|hardinfo2;hardinfo;lshw-gtk;kinfocenter
systemoplysninger|gnome-control-center about|kinfocenter|xfce4-about|hardinfo2;hardinfo;gnome-system-monitor;kinfocenter
system_egenskaber|gnome-control-center about|systemsettings|xfce4-settings-manager|lxqt-config;mate-control-center;gnome-control-center'


# The column of the running desktop: 2 GNOME and its relatives, 3 KDE, 4 XFCE, 0 none.
desktopcolumn() {
    case :${XDG_CURRENT_DESKTOP:-}: in
        *:[Gg][Nn][Oo][Mm][Ee]:* | *:[Uu][Nn][Ii][Tt][Yy]:* | *:[Bb][Uu][Dd][Gg][Ii][Ee]*:* | *:[Pp][Aa][Nn][Tt][Hh][Ee][Oo][Nn]:*) echo 2 ;;
        *:[Kk][Dd][Ee]:*) echo 3 ;;
        *:[Xx][Ff][Cc][Ee]:*) echo 4 ;;
        *) echo 0 ;;
    esac
}

# Starts the first of the ";"-separated commands in $1 whose program is installed.
startfirst() {
    rest=$1
    while [ -n "$rest" ]; do
        cmd=${rest%%;*}
        case $rest in *\;*) rest=${rest#*;} ;; *) rest= ;; esac
        set -f
        # shellcheck disable=SC2086
        set -- $cmd
        set +f
        [ $# -gt 0 ] || continue
        if command -v "$1" >/dev/null 2>&1; then
            "$@" </dev/null >/dev/null 2>&1 &
            return 0
        fi
    done
    return 1
}

openapplet() {
    found=
    while IFS='|' read -r name gnome kde xfce other; do
        if [ "$name" = "$1" ]; then
            found=1
            break
        fi
    done <<ROWS
$applettable
ROWS
    [ -n "$found" ] || { echo "Ukendt indstilling: $1" >&2; exit 2; }
    case $(desktopcolumn) in
        2) own=$gnome ;;
        3) own=$kde ;;
        4) own=$xfce ;;
        *) own= ;;
    esac
    for candidates in "$own" "$other" "$gnome" "$kde" "$xfce"; do
        startfirst "$candidates" && exit 0
    done
    echo "Der er ikke fundet et program på denne computer, der kan åbne denne indstilling." >&2
    exit 3
}
