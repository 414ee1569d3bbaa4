# A button of the applet window; the settings page it opens is in _applets.sh.
# Run with /bin/sh.
. "${0%/*}/_applets.sh"
openapplet enhedshåndtering
