#!/bin/sh
# atspi.sh <knobix3> <wertung>: the real program on a virtual X server with
# the accessibility bus switched on, as a screen reader switches it on; a
# whole game of two players is played through that bus alone
# (atspi_spiel.py), and the program must still run afterwards.
set -u
programm=$1
wertung=$2
hier=$(pwd)
bus_starter=/usr/libexec/at-spi-bus-launcher

fehler() {
    echo "e2e: $*" >&2
    [ -f "$hier/ausgabe.txt" ] && sed 's/^/knobix3: /' "$hier/ausgabe.txt" >&2
    exit 1
}

for werkzeug in Xvfb dbus-run-session dbus-send; do
    command -v $werkzeug >/dev/null 2>&1 || fehler "$werkzeug fehlt (script/bootstrap --test)"
done
[ -x $bus_starter ] || fehler "$bus_starter fehlt (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fehler "pyatspi fehlt (python3-pyatspi)"

# a session bus of this run's own; what its daemon says goes to bus.txt,
# what this run says (on 3) to the caller
if [ -z "${KNOBIX_EIGENER_BUS:-}" ]; then
    KNOBIX_EIGENER_BUS=1 exec 3>&2 dbus-run-session -- "$0" "$@" 2>"$hier/bus.txt"
fi
exec 2>&3 3>&-

. "$(dirname "$0")/anzeige.sh"
$bus_starter --launch-immediately >x/bus_starter.txt 2>&1 &
weitere_pids="$! $weitere_pids"
i=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && fehler "der Bus der Zugänglichkeit startet nicht: $(cat x/bus_starter.txt)"
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fehler "Zugänglichkeit lässt sich nicht einschalten"

mkdir -p spiel
(cd spiel && ASAN_OPTIONS=detect_leaks=0 exec "$programm" >"$hier/ausgabe.txt" 2>&1) &
programm_pid=$!
weitere_pids="$programm_pid $weitere_pids"

timeout 600 /usr/bin/python3 "$(dirname "$0")/atspi_spiel.py" "$wertung" ||
    fehler "das Spiel über den Bus scheiterte"
kill -0 "$programm_pid" 2>/dev/null || fehler "knobix3 endete"
exit 0
