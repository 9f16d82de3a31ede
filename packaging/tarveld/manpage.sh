#!/bin/sh
# Writes tarveld's manual page from its --help text, so that the page and the program agree.
# usage: manpage.sh TARVELD VERSION DATE OUTPUT
set -eu
help=$("$1" --help)
printf '%s\n' "$help" | awk -v version="$2" -v date="$3" '
function roff(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    return text
}
function option(text) {
    text = roff(text)
    gsub(/</, "\\fR\\fI", text)
    gsub(/>/, "\\fR\\fB", text)
    return "\\fB" text "\\fR"
}
NR == 1 {
    print ".TH TARVELD 1 \"" date "\" \"tarveld " version "\" \"Velmora\""
    print ".SH NAME"
    print "tarveld \\- school server of the Velmora class book"
    print ".SH SYNOPSIS"
    print ".B tarveld"
    print "[\\fIoptions\\fR]"
    next
}
NR == 2 {
    print ".SH DESCRIPTION"
    print roff($0)
    print ".PP"
    print "Installed from its package, tarveld runs as the systemd service tarveld under its own"
    print "user with the settings of /etc/tarveld/tarveld.conf. It logs to standard output and"
    print "standard error, which systemd keeps in the journal (journalctl \\-u tarveld)."
    next
}
/^Options:/ { print ".SH OPTIONS"; next }
/^  -/ {
    line = substr($0, 3)
    split_at = match(line, /   */)
    print ".TP"
    print option(substr(line, 1, split_at - 1))
    print roff(substr(line, split_at + RLENGTH))
    next
}
/^   / { sub(/^ */, ""); print roff($0); next }
END {
    print ".SH FILES"
    print ".TP"
    print "/etc/tarveld/tarveld.conf"
    print "The service'"'"'s settings: listen address, certificate paths, further options."
    print ".TP"
    print "/etc/tarveld/tls/"
    print "The server'"'"'s certificate and key and the CA of the clients'"'"' certificates."
    print ".TP"
    print "/var/lib/tarveld/school.sqlite"
    print "The school'"'"'s store."
    print ".SH SEE ALSO"
    print "vmw(1), journalctl(1)"
}' > "$4"
