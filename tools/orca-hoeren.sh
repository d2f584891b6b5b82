#!/bin/sh
# tools/orca-hoeren.sh KNOBIX3 [OPTIONEN]: what the screen reader Orca speaks
# while a turn is played by keys. Starts a virtual X server with openbox,
# the accessibility bus and Orca (Debian package orca, not among the
# project's dependencies), then the program with the options given (keys
# play in the extras mode: --extras); closes the info box with Alt+F4,
# marks dice 1 and 3, throws, walks two rows down, chooses, books. Prints
# Orca's speech from its debug output. Everything lives in a temporary
# folder, removed at the end.
set -eu
programm=$(realpath "$1")
shift
if [ -z "${ORCA_HOEREN_IM_BUS:-}" ]; then
    ORCA_HOEREN_IM_BUS=1 exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" \
        "$0" "$programm" "$@"
fi
ort=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$ort"' EXIT
export HOME="$ort" XDG_CONFIG_HOME="$ort/.config" XDG_DATA_HOME="$ort/.local/share" \
    XDG_CACHE_HOME="$ort/.cache"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
openbox --sm-disable >"$ort/openbox.txt" 2>&1 &
sleep 1
orca --replace --debug-file="$ort/orca.txt" -u "$ort/orca" >/dev/null 2>&1 &
sleep 4
(cd "$ort" && ASAN_OPTIONS=detect_leaks=0 exec "$programm" "$@" >"$ort/knobix.txt" 2>&1) &
sleep 4
haupt=$(xdotool search --onlyvisible --name '^Knobix$' | head -n 1)
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Info$' | head -n 1)" \
    key alt+F4
sleep 2
xdotool windowactivate --sync "$haupt"
for t in 1 3 space Down Down Return n; do
    xdotool key --clearmodifiers "$t"
    sleep 1.5
done
sleep 6
sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p" "$ort/orca.txt"
