#!/bin/sh
# The type of a saved game: the shared-mime-info file gives *.knobix.json the
# type application/x-knobix-partie (a database built from it in the current,
# temporary directory), and the desktop entry of that type starts the
# review with the file.
# Usage: test_partietyp.sh PAKET-ORDNER
set -u
paket=$1
fehler=0
pruefe() {
    beschreibung=$1
    shift
    if "$@"; then echo "ok   $beschreibung"; else echo "FAIL $beschreibung"; fehler=1; fi
}

mkdir -p mime/packages
cp "$paket/de.knobix.Knobix.xml" mime/packages/
pruefe "the type file builds a database" update-mime-database -V mime
pruefe "*.knobix.json is a Knobix game" grep -qx "60:application/x-knobix-partie:\*\.knobix\.json" mime/globs2
pruefe "a Knobix game is JSON" grep -qx "application/x-knobix-partie application/json" mime/subclasses

eintrag=$paket/de.knobix.Knobix.Nachspielen.desktop
pruefe "the entry opens the type" grep -qx "MimeType=application/x-knobix-partie;" "$eintrag"
pruefe "the entry hands the file to --nachspielen" grep -qx "Exec=knobix --nachspielen %f" "$eintrag"
pruefe "the entry stays out of the menu" grep -qx "NoDisplay=true" "$eintrag"
pruefe "the game's menu entry is unchanged" grep -qx "Exec=knobix" "$paket/de.knobix.Knobix.desktop"
exit $fehler
