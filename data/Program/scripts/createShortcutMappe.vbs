# A shortcut to a folder for the shortcut window. Run with /bin/sh:
# createShortcutMappe.vbs FOLDER ENTRY. The shortcut script tells a folder from a file
# itself; see it for the entry written and the exit status.
exec /bin/sh "${0%/*}/createShortcut.vbs" "$@"
