#!/bin/sh
# The command line of knobix3: --help prints the options in German and
# --version the version, each on stdout and with status 0 before any window; an unknown option or argument gives a
# German message and status 2.
# Usage: aufruf.sh KNOBIX3   (runs in the current, temporary directory)
set -u
programm=$1
fehler=0
pruefe() {
    beschreibung=$1
    shift
    if "$@"; then echo "ok   $beschreibung"; else echo "FAIL $beschreibung"; fehler=1; fi
}

# no display at all: --help must not need one
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$programm" --help >hilfe 2>hilfe.fehler
pruefe "--help: status 0" [ $? -eq 0 ]
pruefe "--help: names --extras" grep -q -- "--extras" hilfe
pruefe "--help: names --nachspielen" grep -q -- "--nachspielen DATEI" hilfe
pruefe "--help: in German" grep -q "Optionen:" hilfe
pruefe "--help: nothing on stderr" [ ! -s hilfe.fehler ]

# --version: the program and its version on stdout, status 0, before any window
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$programm" --version >version 2>version.fehler
pruefe "--version: status 0" [ $? -eq 0 ]
pruefe "--version: one line, the program and its version" grep -qx "knobix (Knobix) [0-9][0-9.]*" version
pruefe "--version: nothing on stderr" [ ! -s version.fehler ]

for falsch in --quatsch -x wort "-style" --nachspielen; do
    env -u DISPLAY QT_QPA_PLATFORM=xcb "$programm" $falsch >aus 2>meldung
    rc=$?
    pruefe "$falsch: status 2" [ $rc -eq 2 ]
    pruefe "$falsch: German message" grep -q "^knobix: .*\(unbekannte Option\|unerwartetes Argument\|fehlt ihr Wert\)" meldung
    pruefe "$falsch: points to --help" grep -q "knobix --help" meldung
done
pruefe "nothing written" [ -z "$(ls -A "$HOME" 2>/dev/null)" ]
exit $fehler
