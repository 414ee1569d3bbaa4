# A shortcut for the shortcut window, as a freedesktop desktop entry.
# Run with /bin/sh: createShortcut.vbs TARGET ENTRY
# Writes ENTRY (a path ending ".desktop") leading to TARGET: an application entry for a
# program, a link for a folder or a document. Either argument may be a "file://" address,
# which carries a name that is not text byte for byte. Values are escaped as desktop
# entries require, so no name can break out of its line or its argument. A file that is
# already at ENTRY is never replaced.
# Exit status: 0 written, 1 target missing, 2 bad arguments, 3 not written, 4 ENTRY exists.

LC_ALL=C
export LC_ALL
[ $# -eq 2 ] || exit 2

# A path from a plain argument or a file address, in $p. Command substitution drops
# trailing line breaks, so a guard character is added and taken off again.
hostpath() {
    case $1 in
        file://localhost/*) r=${1#file://localhost} ;;
        file:///*) r=${1#file://} ;;
        file:*) return 1 ;;
        *) p=$1; return 0 ;;
    esac
    p=$(printf '%s\n' "$r" | awk '
        function hex(h,  k, v) {
            v = 0
            for (k = 1; k <= 2; k++) v = v * 16 + index("0123456789abcdef", tolower(substr(h, k, 1))) - 1
            return v
        }
        {
            s = $0; out = ""
            while ((i = index(s, "%")) > 0) {
                out = out substr(s, 1, i - 1); h = substr(s, i + 1, 2)
                if (h ~ /^[0-9A-Fa-f][0-9A-Fa-f]$/ && h != "00") { out = out sprintf("%c", hex(h)); s = substr(s, i + 3) }
                else { out = out "%"; s = substr(s, i + 1) }
            }
            printf "%s", out s
        }'; printf x)
    p=${p%x}
}

# The value $1 written for a desktop entry, in $v: mode "string" escapes it as a string
# value, mode "exec" makes it one quoted argument of a command line first.
escape() {
    v=$(printf '%s\n' "$1" | awk -v mode="$2" '
        function se(s,  i, c, o) {
            o = ""
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == "\\") o = o "\\\\"
                else if (c == "\t") o = o "\\t"
                else if (c == "\r") o = o "\\r"
                else o = o c
            }
            return o
        }
        function qe(s,  i, c, o) {
            o = ""
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == "\"" || c == "`" || c == "$" || c == "\\") o = o "\\" c
                else if (c == "%") o = o "%%"
                else o = o c
            }
            return o
        }
        { out = out (NR > 1 ? "\\n" : "") (mode == "exec" ? se(qe($0)) : se($0)) }
        END {
            if (mode == "exec") out = "\"" out "\""
            else if (substr(out, 1, 1) == " ") out = "\\s" substr(out, 2)
            printf "%s", out
        }'; printf x)
    v=${v%x}
}

# The file address of path $1, every byte outside the plain set percent-encoded.
fileurl() {
    u=file://$(printf '%s' "$1" | od -An -v -tu1 | awk '{
        for (i = 1; i <= NF; i++) {
            n = $i + 0
            if ((n >= 48 && n <= 57) || (n >= 65 && n <= 90) || (n >= 97 && n <= 122) || n == 45 || n == 46 || n == 95 || n == 126 || n == 47)
                printf "%c", n
            else
                printf "%%%02X", n
        }
    }')
}

istext() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; }

hostpath "$1" || exit 2
target=$p
hostpath "$2" || exit 2
entry=$p
case $target in /*) ;; *) exit 2 ;; esac
case $entry in /*.desktop) ;; *) exit 2 ;; esac
[ -e "$target" ] || exit 1
{ [ -e "$entry" ] || [ -h "$entry" ]; } && exit 4

name=${entry##*/}
name=${name%.desktop}
# The name is only shown; bytes that are not text are left out of it.
istext "$name" || name=$(printf '%s' "$name" | iconv -c -f UTF-8 -t UTF-8; printf x) && name=${name%x}
escape "$name" string
namevalue=$v

if [ -f "$target" ] && [ -x "$target" ] && istext "$target"; then
    escape "$target" exec
    # GLib looks the program up by the command's first word before it reads "%%" as "%",
    # and refuses an entry whose program it cannot find; a program path with "%" is
    # therefore started through env, where it is an argument.
    case $target in *%*) v="env $v" ;; esac
    body="Type=Application
Name=$namevalue
Exec=$v"
else
    fileurl "$target"
    body="Type=Link
Name=$namevalue
URL=$u"
    [ -d "$target" ] && body="$body
Icon=folder"
fi

tmp="$entry.$$.tmp"
{ printf '[Desktop Entry]\nVersion=1.0\n%s\n' "$body" > "$tmp"; } 2>/dev/null || { rm -f "$tmp"; exit 3; }
chmod 755 "$tmp" 2>/dev/null
# Put in place without replacing anything that appeared meanwhile; a file system without
# hard links gets a move after a last look.
if ! ln "$tmp" "$entry" 2>/dev/null; then
    if [ -e "$entry" ] || [ -h "$entry" ]; then
        rm -f "$tmp"
        exit 4
    fi
    mv "$tmp" "$entry" 2>/dev/null || { rm -f "$tmp"; exit 3; }
fi
rm -f "$tmp"
exit 0
