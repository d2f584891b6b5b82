#!/bin/sh
# The Debian package: lintian finds neither an error nor a warning; its files,
# its declared dependencies, its manual pages and bash completion, and the
# installed game starting under Xvfb until its window "Knobix" appears.
# Usage: test_paket.sh PACKAGE.deb   (runs in a temporary directory of its own)
set -u
deb=$(readlink -f "$1")
hier=$(cd "$(dirname "$0")" && pwd)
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

# Debian's own check of a package; overrides only in the package itself
lintian --fail-on error,warning "$deb" >lintian.txt 2>lintian.fehler
lintian_status=$?
grep -v "running with root privileges" lintian.fehler >>lintian.txt
pruefe "lintian: no error and no warning" [ $lintian_status -eq 0 ]
cat lintian.txt

dpkg-deb -x "$deb" wurzel
for datei in usr/games/knobix usr/libexec/knobix/knobix3 usr/share/knobix/Liesmich.txt \
    usr/share/applications/de.knobix.Knobix.desktop \
    usr/share/applications/de.knobix.Knobix.Nachspielen.desktop \
    usr/share/mime/packages/de.knobix.Knobix.xml \
    usr/share/metainfo/de.knobix.Knobix.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/de.knobix.Knobix.png \
    usr/share/icons/hicolor/256x256/apps/de.knobix.Knobix.png usr/games/knobix-analyse \
    usr/share/man/man6/knobix.6.gz usr/share/man/man6/knobix-analyse.6.gz \
    usr/share/bash-completion/completions/knobix-analyse \
    usr/share/bash-completion/completions/knobix \
    usr/share/doc/knobix/copyright usr/share/doc/knobix/changelog.gz; do
    pruefe "package holds /$datei" [ -f "wurzel/$datei" ]
done
pruefe "launcher and program are executable" test -x wurzel/usr/games/knobix -a -x wurzel/usr/libexec/knobix/knobix3

# one version: the package's, the programs', the changelog's latest entry
version=$(dpkg-deb -f "$deb" Version)
for programm in knobix knobix-analyse; do
    pruefe "$programm --version: $version" [ "$(env -u DISPLAY "wurzel/usr/games/$programm" --version)" = \
        "$programm (Knobix) $version" ]
done
pruefe "the changelog's latest entry is $version" \
    [ "$(dpkg-parsechangelog -l wurzel/usr/share/doc/knobix/changelog.gz -S Version)" = "$version" ]
# man finds the pages by name, and they are in step with the programs
pruefe "man knobix finds the page" sh -c 'MANPATH=wurzel/usr/share/man man -w knobix | grep -q "man6/knobix.6.gz$"'
"$hier/test_handbuch.sh" wurzel/usr/share/man/man6 wurzel/usr/games/knobix-analyse \
    wurzel/usr/libexec/knobix/knobix3 >handbuch.txt
pruefe "the manual pages (test_handbuch.sh)" [ $? -eq 0 ]
grep -v "^ok" handbuch.txt
# bash-completion finds the completion under the share folder
"$hier/test_vervollstaendigung.sh" "$dir/wurzel/usr/share" wurzel/usr/games/knobix-analyse \
    wurzel/usr/libexec/knobix/knobix3 >vervollstaendigung.txt
pruefe "the bash completion (test_vervollstaendigung.sh)" [ $? -eq 0 ]
grep -v "^ok" vervollstaendigung.txt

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
HOME=$dir/heim XDG_DATA_HOME=$dir/daten QT_QPA_PLATFORM=xcb wurzel/usr/games/knobix 2>spiel.log &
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
