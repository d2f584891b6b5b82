#!/bin/sh
# The Debian package: its files, its declared dependencies, and the installed
# game starting under Xvfb until its window "Knobix" appears.
# Usage: test_paket.sh PACKAGE.deb   (runs in a temporary directory of its own)
set -u
deb=$(readlink -f "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/knobix-paket.XXXXXX") || exit 1
xvfb_pid=""
spiel_pid=""
aufraeumen() {
    [ -n "$spiel_pid" ] && kill "$spiel_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap aufraeumen EXIT INT TERM
cd "$dir" || exit 1
fehler=0
pruefe() {
    beschreibung=$1
    shift
    if "$@"; then echo "ok   $beschreibung"; else echo "FAIL $beschreibung"; fehler=1; fi
}

dpkg-deb -x "$deb" wurzel
for datei in usr/bin/knobix usr/libexec/knobix/knobix3 usr/share/knobix/Liesmich.txt \
    usr/share/applications/de.knobix.Knobix.desktop \
    usr/share/applications/de.knobix.Knobix.Nachspielen.desktop \
    usr/share/mime/packages/de.knobix.Knobix.xml \
    usr/share/metainfo/de.knobix.Knobix.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/de.knobix.Knobix.png \
    usr/share/icons/hicolor/256x256/apps/de.knobix.Knobix.png usr/bin/knobix-analyse; do
    pruefe "package holds /$datei" [ -f "wurzel/$datei" ]
done
pruefe "launcher and program are executable" [ -x wurzel/usr/bin/knobix ] && [ -x wurzel/usr/libexec/knobix/knobix3 ]

abh=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $abh"
for paket in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation qt6-translations-l10n; do
    pruefe "depends on $paket" sh -c "echo '$abh' | grep -q '$paket'"
done

# Start the installed game as a player would, on its own X server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>anzeige 2>xvfb.log &
xvfb_pid=$!
i=0
while [ ! -s anzeige ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
DISPLAY=":$(cat anzeige)"
export DISPLAY
HOME=$dir/heim XDG_DATA_HOME=$dir/daten QT_QPA_PLATFORM=xcb wurzel/usr/bin/knobix 2>spiel.log &
spiel_pid=$!
gefunden=0
i=0
while [ $i -lt 300 ]; do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Knobix"'; then
        gefunden=1
        break
    fi
    sleep 0.1
    i=$((i + 1))
done
pruefe "the installed game shows its window \"Knobix\"" [ $gefunden -eq 1 ]
pruefe "the game runs in the player's data folder" [ -f daten/knobix/Liesmich.txt ]
[ $gefunden -eq 1 ] || cat spiel.log
exit $fehler
