#!/bin/sh
# tastatur.sh <knobix3>: the extras mode (knobix3 --extras) under a window
# manager, a whole game of one player played by keys alone, sent by the X
# server as a player's keyboard would: in every turn the arrow key down to
# the first free row, Enter to choose it, N for "Nächster Zug" (at the end
# "Fertig"). Its result reaches "Hi_Score.dat".
set -u
programm=$1
hier=$(pwd)

fehler() {
    echo "e2e: $*" >&2
    [ -f "$hier/ausgabe.txt" ] && sed 's/^/knobix3: /' "$hier/ausgabe.txt" >&2
    exit 1
}

for werkzeug in Xvfb openbox xdotool xprop; do
    command -v $werkzeug >/dev/null 2>&1 || fehler "$werkzeug fehlt (script/bootstrap --test)"
done

. "$(dirname "$0")/anzeige.sh"
. "$(dirname "$0")/verwalter.sh"
starten --extras

haupt=$(fenster Knobix)
info=$(fenster Info)
# the window manager's key closes the box: no mouse event in this run
xdotool windowactivate --sync "$info" key --clearmodifiers alt+F4
i=0
while xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 50 ] && fehler "die Infobox schließt nicht"
    sleep 0.1
done

# The time of the last key knobix3 took: Qt writes it with each key press,
# on the window the main window names in _NET_WM_USER_TIME_WINDOW (else on
# the main window itself).
nutzerzeit() {
    zeitfenster=$(xprop -id "$haupt" _NET_WM_USER_TIME_WINDOW 2>/dev/null | sed -n 's/.*# //p')
    xprop -id "${zeitfenster:-$haupt}" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.*= //p'
}
# One key, and the wait until knobix3 has taken it.
taste() {
    vorher=$(nutzerzeit)
    xdotool key --clearmodifiers "$1"
    i=0
    while [ "$(nutzerzeit)" = "$vorher" ]; do
        i=$((i + 1))
        [ $i -gt 500 ] && fehler "knobix3 nimmt die Taste $1 nicht an"
        sleep 0.02
    done
}

xdotool windowactivate --sync "$haupt" 2>/dev/null
zug=0
while [ $zug -lt 20 ]; do
    for t in Down Return n; do
        taste "$t"
    done
    zug=$((zug + 1))
done
hi=$(fenster "Neuer Highscore")
xdotool windowactivate --sync "$hi" key --clearmodifiers Return
i=0
while [ ! -s Hi_Score.dat ]; do
    i=$((i + 1))
    [ $i -gt 50 ] && fehler "kein Hi_Score.dat nach dem Spiel"
    sleep 0.1
done
echo "e2e: ganzes Spiel mit der Tastatur gespielt, $(head -n 1 Hi_Score.dat | tr -d '\r')"
kill -0 "$programm_pid" 2>/dev/null || fehler "knobix3 endete"
exit 0
