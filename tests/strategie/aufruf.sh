#!/bin/sh
# The program itself: the help, and wrong calls answered on the error stream
# with a non-zero exit status (run by ctest inside a temporary directory).
set -u
programm=$1
fehler=0

pruefen() { # expected status, expected text on stderr, arguments...
    erwartet=$1
    text=$2
    shift 2
    "$programm" "$@" >aus.txt 2>fehler.txt
    status=$?
    if [ "$status" -ne "$erwartet" ]; then
        echo "knobix-analyse $*: Status $status statt $erwartet"
        fehler=1
    fi
    if [ -n "$text" ] && ! grep -q "$text" fehler.txt; then
        echo "knobix-analyse $*: Fehlerausgabe ohne \"$text\":"
        cat fehler.txt
        fehler=1
    fi
}

pruefen 0 "" --help
grep -q "simulieren DATEI N" aus.txt || { echo "--help ohne Verben"; fehler=1; }
pruefen 2 "Es fehlt ein Befehl"
[ -s aus.txt ] && { echo "Ausgabe bei falschem Aufruf"; fehler=1; }
pruefen 2 "Unbekannter Befehl" rechnen
pruefen 1 "gibt es nicht" wert fehlt.tab
printf 'keine Tabelle' >falsch.tab
pruefen 1 "zu kurz" wert falsch.tab
pruefen 2 "Der Wurf muss" rat falsch.tab 9 123456
exit $fehler
