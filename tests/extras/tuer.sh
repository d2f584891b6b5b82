#!/bin/sh
# The extras follow the game through one door: no file of extras/ includes
# the game's internals (spiel.h, ablauf.h) or the main window's class
# (Unit2.h), none reads the game's process-wide variables, and only the game
# model (Spielmodell.*) reads the position, observes the game, answers its
# high score question or calls its operations.
# Usage: tuer.sh EXTRAS_FOLDER
set -u
ordner=$1
fehler=0
verboten() {
    beschreibung=$1
    muster=$2
    shift 2
    treffer=$(grep -nE "$muster" "$@" /dev/null)
    if [ -n "$treffer" ]; then
        echo "FAIL $beschreibung:"
        echo "$treffer"
        fehler=1
    else
        echo "ok   $beschreibung"
    fi
}

alle=$(ls "$ordner"/*.h "$ordner"/*.cpp)
andere=$(ls "$ordner"/*.h "$ordner"/*.cpp | grep -v '/Spielmodell\.\(h\|cpp\)$')
[ -n "$alle" ] || { echo "FAIL keine Dateien in $ordner"; exit 1; }

# shellcheck disable=SC2086
verboten "keine Kopfdateien des Spiels und des Hauptfensters" \
    '#include *"(spiel|ablauf|Unit2)\.h"' $alle
# shellcheck disable=SC2086
verboten "keine Variablen des Spiels" \
    '(^|[^.>A-Za-z_])(SpielerNamen|SpielerAnzahl|SpielerAktiv|Spielblock|WurfZahl|AktuellerSpieler|LetzterSpieler|DurchgangZahl|GewaehlteZeile|Steuerung|Highscoreliste|Wuerfel)\b' \
    $alle
# shellcheck disable=SC2086
verboten "die Stellung, die Beobachtung und die Bestenliste nur im Spielmodell" \
    '\b(AktuelleStellung|AlleSpieler|SetzenBeobachter|SetzenBestenlistenFrage)\b|"bedienung\.h"' \
    $andere
# shellcheck disable=SC2086
verboten "die Operationen des Spiels nur über das Spielmodell" \
    '(^|[^.>:A-Za-z_])(NeuesSpiel|wuerfelnClick|UmschaltenWuerfel|InvertierenClick|WaehlenZeile|NaechsterClick|SichernSpielstand|WiederherstellenSpielstand)\(' \
    $andere
exit $fehler
