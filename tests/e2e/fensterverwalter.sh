#!/bin/sh
# fensterverwalter.sh <knobix3>: the real program under a real window manager
# (openbox on a virtual X server), played by mouse and keyboard as a player
# would. Checks, with the frames the window manager puts around them, that
# the main window, the info box, the help window (first and second showing)
# and the congratulation are centred on the screen, that the help window has
# its outer size, and that the names dialog, the list and the statistics
# stand where they are placed. Then a whole game of one player is played to
# the end; its result reaches "Hi_Score.dat".
set -u
programm=$1
hier=$(pwd)
B=1024
H=768

fehler() {
    echo "e2e: $*" >&2
    [ -f "$hier/ausgabe.txt" ] && sed 's/^/knobix3: /' "$hier/ausgabe.txt" >&2
    exit 1
}

for werkzeug in Xvfb openbox xdotool xwininfo xprop; do
    command -v $werkzeug >/dev/null 2>&1 || fehler "$werkzeug fehlt (script/bootstrap --test)"
done

. "$(dirname "$0")/anzeige.sh"
. "$(dirname "$0")/verwalter.sh"
starten

# "x y w h" of a window, or of its frame with "rahmen".
lage() {
    ziel=$1
    if [ "${2:-}" = rahmen ]; then
        ziel=$(xwininfo -children -id "$1" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    fi
    xwininfo -id "$ziel" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# The frame of NAME, once the window manager has framed it and it stands
# still: the window manager's settling is waited for, then the frame is read.
rahmen() {
    id=$(fenster "$1")
    vorher=""
    i=0
    while :; do
        jetzt=$(lage "$id" rahmen)
        [ "$jetzt" = "$vorher" ] && { echo "$jetzt"; return; }
        vorher=$jetzt
        i=$((i + 1))
        [ $i -gt 50 ] && fehler "\"$1\" kommt nicht zur Ruhe"
        sleep 0.2
    done
}

# Checks that the frame of NAME is centred on the screen (to a pixel).
mittig() {
    set -- "$1" $(rahmen "$1")
    dx=$(($2 - (B - $4) / 2))
    dy=$(($3 - (H - $5) / 2))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] ||
        fehler "\"$1\" nicht mittig: Rahmen $4x$5 bei $2,$3 statt $(((B - $4) / 2)),$(((H - $5) / 2))"
    echo "e2e: \"$1\" mittig, Rahmen $4x$5 bei $2,$3"
}

# Checks the frame's top left corner of NAME (and its size, if given).
bei() {
    name=$1 soll_x=$2 soll_y=$3 soll_groesse=${4:-}
    set -- $(rahmen "$name")
    [ "$1,$2" = "$soll_x,$soll_y" ] || fehler "\"$name\" steht bei $1,$2 statt $soll_x,$soll_y"
    [ -z "$soll_groesse" ] || [ "$3x$4" = "$soll_groesse" ] ||
        fehler "\"$name\" ist außen $3x$4 statt $soll_groesse"
    echo "e2e: \"$name\" bei $1,$2, Rahmen $3x$4"
}

# A key to the window NAME; waits until the window has gone.
taste_an() {
    id=$(fenster "$1")
    xdotool windowactivate --sync "$id" key --clearmodifiers "$2"
    i=0
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 50 ] && fehler "\"$1\" schließt nicht mit $2"
        sleep 0.1
    done
}

schliessen() {
    taste_an "$1" alt+F4
}

# Keys to the main window (a menu and its item, by their accelerators). The
# program takes them in order: a key that comes while a menu opens goes to
# the menu, so nothing waits between them; what they open is waited for.
tasten() {
    xdotool windowactivate --sync "$haupt" 2>/dev/null
    xdotool key --clearmodifiers "$@"
}

haupt=$(fenster Knobix)
mittig Knobix
set -- $(lage "$haupt")
[ "$3x$4" = 712x514 ] || fehler "Fenster \"Knobix\" innen $3x$4 statt 712x514 (mit Menüleiste)"
# the client area below the menu bar
kx=$1
ky=$(($2 + 20))

mittig Info
set -- $(lage "$(fenster Info)")
xdotool mousemove $(($1 + 157)) $(($2 + 150)) click 1 # the picture closes the box
while xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; do sleep 0.1; done

for mal in erste zweite; do
    tasten alt+h Return
    mittig Knobix-Hilfe
    set -- $(rahmen Knobix-Hilfe)
    [ "$3x$4" = 545x510 ] || fehler "\"Knobix-Hilfe\" ($mal Anzeige) außen $3x$4 statt 545x510"
    echo "e2e: \"Knobix-Hilfe\" ($mal Anzeige) außen 545x510"
    schliessen Knobix-Hilfe
done

tasten alt+d m
bei "Eingabe der Mitspieler" 444 333 405x254
schliessen "Eingabe der Mitspieler"
tasten alt+d h
bei HiScoreListe 419 131
schliessen HiScoreListe
tasten alt+d s
bei Statistik 454 247
taste_an Statistik Return # "OK"

# A whole game of one player: the first throw of a turn comes by itself; the
# next free row, then "Nächster Zug" (at the end "Fertig"). The clicks are
# taken in order and each lands where it is aimed (the window stands still
# and nothing opens before the end), so the game's end is what is waited for.
klick() {
    xdotool mousemove $((kx + $1)) $((ky + $2)) click 1
}
for zeile in 25 45 65 85 105 125 191 211 231 251 271 291 311 331 351 371 391 411 430 449; do
    klick 200 $((zeile + 9)) # the row in the first player's column
    klick 632 214         # "Nächster Zug" / "Fertig"
done
mittig "Neuer Highscore"
taste_an "Neuer Highscore" Return # "OK"
i=0
while [ ! -s Hi_Score.dat ]; do
    i=$((i + 1))
    [ $i -gt 50 ] && fehler "kein Hi_Score.dat nach dem Spiel"
    sleep 0.1
done
head -n 1 Hi_Score.dat | grep -q ';; Spieler Eins ;; ' || fehler "Hi_Score.dat: $(head -n 1 Hi_Score.dat)"
echo "e2e: ganzes Spiel gespielt, $(head -n 1 Hi_Score.dat | tr -d '\r')"
kill -0 "$programm_pid" 2>/dev/null || fehler "knobix3 endete"
exit 0
