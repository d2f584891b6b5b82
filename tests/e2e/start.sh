#!/bin/sh
# start.sh <knobix3>: starts the real program under a virtual X server in the
# current directory (a fresh temporary one, see tests/im_tmp.sh) and checks
# that its main window "Knobix" appears, mapped, with the client area's
# width, that the info box follows once, and that starting writes no file.
set -u
programm=$1
hier=$(pwd)

fehler() {
    echo "e2e: $*" >&2
    [ -f "$hier/ausgabe.txt" ] && sed 's/^/knobix3: /' "$hier/ausgabe.txt" >&2
    exit 1
}

command -v Xvfb >/dev/null 2>&1 || fehler "Xvfb fehlt (script/bootstrap --test)"
command -v xwininfo >/dev/null 2>&1 || fehler "xwininfo fehlt (script/bootstrap --test)"

. "$(dirname "$0")/anzeige.sh"

mkdir -p spiel
cd spiel || exit 1
ASAN_OPTIONS=detect_leaks=0 "$programm" >"$hier/ausgabe.txt" 2>&1 &
programm_pid=$!
weitere_pids=$programm_pid

# The top-level windows of knobix3 with this name that are mapped. Name and
# map state are read in one query: a window listed under one name may carry
# another by the time it is mapped (the info box is created while the main
# window appears).
sichtbar() {
    xwininfo -root -tree 2>/dev/null |
        sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\": (\"knobix3\".*/\1/p" |
        while read -r id; do
            info=$(xwininfo -id "$id" 2>/dev/null)
            printf '%s\n' "$info" | grep -qx "xwininfo: Window id: $id \"$1\"" &&
                printf '%s\n' "$info" | grep -q 'Map State: IsViewable' && echo "$id"
        done
}

i=0
fenster=""
while [ -z "$fenster" ]; do
    kill -0 "$programm_pid" 2>/dev/null || fehler "knobix3 endete beim Start"
    i=$((i + 1))
    [ $i -gt 300 ] && fehler "kein Fenster \"Knobix\" nach 30 s"
    sleep 0.1
    fenster=$(sichtbar Knobix | head -n 1)
done
breite=$(xwininfo -id "$fenster" | sed -n 's/^ *Width: //p')
hoehe=$(xwininfo -id "$fenster" | sed -n 's/^ *Height: //p')
[ "$breite" = 712 ] || fehler "Fenster \"Knobix\" ist $breite breit, nicht 712"
[ "$hoehe" -gt 494 ] || fehler "Fenster \"Knobix\" ist $hoehe hoch, die Menüleiste fehlt"

# the info box is shown once, shortly after the main window
i=0
while [ -z "$(sichtbar Info)" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fehler "die Infobox erscheint nicht"
    sleep 0.1
done
[ "$(sichtbar Info | wc -l)" -eq 1 ] || fehler "mehr als eine Infobox"

kill -0 "$programm_pid" 2>/dev/null || fehler "knobix3 endete"
[ -z "$(ls -A .)" ] || fehler "der Start schrieb Dateien: $(ls -A .)"
echo "e2e: Fenster \"Knobix\" ${breite}x${hoehe} erschienen, Infobox einmal"
exit 0
