#!/bin/sh
# The program itself: the help and the version on stdout, and wrong calls
# answered on the error stream with a non-zero exit status (run by ctest inside a temporary directory).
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
    # UTF-8, and none of it encoded twice ("Ã" or "Â" before another byte
    # of a UTF-8 sequence)
    for datei in aus.txt fehler.txt; do
        if ! iconv -f UTF-8 -t UTF-8 "$datei" >/dev/null 2>&1 || grep -q 'Ã.\|Â.' "$datei"; then
            echo "knobix-analyse $*: $datei ist kein sauberes UTF-8:"
            cat "$datei"
            fehler=1
        fi
    done
}

pruefen 0 "" --help
grep -q "simulieren DATEI N" aus.txt || { echo "--help ohne Verben"; fehler=1; }
grep -q "verlauf \[DATEI\]" aus.txt || { echo "--help ohne verlauf"; fehler=1; }
pruefen 0 "" --version
grep -qx "knobix-analyse (Knobix) [0-9][0-9.]*" aus.txt || { echo "--version ohne Version"; fehler=1; }
pruefen 2 "Zu viele Angaben" --version 1
pruefen 2 "Es fehlt ein Befehl"
[ -s aus.txt ] && { echo "Ausgabe bei falschem Aufruf"; fehler=1; }
# the history, read-only: a missing file is not made
pruefen 1 "gibt es nicht" verlauf fehlt.sqlite
[ -e fehlt.sqlite ] && { echo "verlauf hat fehlt.sqlite angelegt"; fehler=1; }
pruefen 2 "Unverständliche Angabe" verlauf a.sqlite b.sqlite
pruefen 2 "Unbekannter Befehl" rechnen
pruefen 1 "gibt es nicht" wert fehlt.tab
printf 'keine Tabelle' >falsch.tab
pruefen 1 "zu kurz" wert falsch.tab
pruefen 2 "Der Wurf muss" rat falsch.tab 9 123456

# Numbers: 19 and 20 digits, just out of range, a sign alone, trailing junk.
# Each is refused as a wrong argument (status 2) before any file is read;
# the largest seed is taken (then the file is refused, status 1).
while read -r erwartet text befehl; do
    # shellcheck disable=SC2086 # the words of the call
    pruefen "$erwartet" "$text" $befehl
done <<'EOF'
2 Der.Wurf.muss rat falsch.tab 9999999999999999999 123456
2 Der.Wurf.muss rat falsch.tab 99999999999999999999 123456
2 Der.Wurf.muss rat falsch.tab 18446744073709551619 123456
2 Der.Wurf.muss rat falsch.tab 4 123456
2 Der.Wurf.muss rat falsch.tab 0 123456
2 Der.Wurf.muss rat falsch.tab + 123456
2 Der.Wurf.muss rat falsch.tab 2x 123456
2 Der.Wurf.muss rat falsch.tab -1 123456
2 kann.nicht.„9999999999999999999“.Punkte loesen x.tab schloss=9999999999999999999
2 kann.nicht.„99999999999999999999“.Punkte loesen x.tab schloss=99999999999999999999
2 kann.nicht.„18446744073709551616“.Punkte loesen x.tab 1=18446744073709551616
2 kann.nicht.„650“.Punkte loesen x.tab chance=650
2 kann.nicht.„+“.Punkte loesen x.tab chance=+
2 kann.nicht.„-“.Punkte loesen x.tab chance=-
2 kann.nicht.„27x“.Punkte loesen x.tab chance=27x
2 Zahl.der.Spiele simulieren falsch.tab 9999999999999999999
2 Zahl.der.Spiele simulieren falsch.tab 99999999999999999999
2 Zahl.der.Spiele simulieren falsch.tab 10000001
2 Zahl.der.Spiele simulieren falsch.tab 0
2 Zahl.der.Spiele simulieren falsch.tab +
2 Zahl.der.Spiele simulieren falsch.tab 10.
2 Saat.muss.eine.ganze.Zahl.von.0.bis.18446744073709551615 simulieren falsch.tab 10 --saat 18446744073709551616
2 Saat.muss simulieren falsch.tab 10 --saat 99999999999999999999
2 Saat.muss simulieren falsch.tab 10 --saat -1
2 Saat.muss simulieren falsch.tab 10 --saat -
2 Saat.muss simulieren falsch.tab 10 --saat 5s
1 zu.kurz simulieren falsch.tab 10 --saat 18446744073709551615
1 zu.kurz simulieren falsch.tab 10000000 --saat 9999999999999999999
EOF
[ -e x.tab ] && { echo "loesen mit falschen Punkten hat x.tab angelegt"; fehler=1; }
exit $fehler
