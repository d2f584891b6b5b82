#!/bin/sh
# The manual pages knobix(6) and knobix-analyse(6): rendered by man without a
# warning (as lintian renders them), clean for groff -ww and mandoc's lint,
# a proper whatis line, and in step with the programs: the same options and
# commands as `--help`, the same rows, the version of `--version`, and the
# files, variables and exit codes they must tell of.
# Usage: test_handbuch.sh PAGES KNOBIX-ANALYSE KNOBIX3
#   PAGES: the folder of knobix.6.gz and knobix-analyse.6.gz
#   (runs in the current, temporary directory)
set -u
seiten=$1
analyse=$2
knobix=$3
fehler=0
pruefe() {
    beschreibung=$1
    shift
    if "$@"; then echo "ok   $beschreibung"; else echo "FAIL $beschreibung"; fehler=1; fi
}
leer() { [ ! -s "$1" ] || { cat "$1"; return 1; }; }
gleich() { # two word lists, order and repeats aside
    tr ' ' '\n' <"$1" | sed '/^$/d' | sort -u >"$1.s"
    tr ' ' '\n' <"$2" | sed '/^$/d' | sort -u >"$2.s"
    cmp -s "$1.s" "$2.s" || { diff "$1.s" "$2.s"; return 1; }
}
export LC_ALL=C.UTF-8 MANWIDTH=80

env -u DISPLAY "$knobix" --help >knobix.hilfe
"$analyse" --help >analyse.hilfe
for name in knobix knobix-analyse; do
    seite=$seiten/$name.6.gz
    pruefe "$name: page compressed" gzip -t "$seite"
    # what lintian runs
    man --warnings -E UTF-8 -l -Tutf8 -Z "$seite" >/dev/null 2>man.meldung
    pruefe "$name: man -l without a warning" leer man.meldung
    gzip -dc "$seite" >"$name.6"
    groff -k -ww -z -man "$name.6" 2>groff.meldung
    pruefe "$name: groff -ww without a warning" leer groff.meldung
    mandoc -T lint -W warning "$name.6" >mandoc.meldung 2>&1
    pruefe "$name: mandoc lint without a warning" leer mandoc.meldung
    pruefe "$name: whatis line" sh -c "lexgrog '$seite' | grep -q '\"$name - .'"
    # the page as text, one paragraph a line, every hyphen plain
    groff -k -man -Tutf8 -P-cbou -rLL=500n "$name.6" 2>/dev/null |
        sed 's/‐/-/g; s/−/-/g' >"$name.text"
    pruefe "$name: sections" sh -c "grep -q '^OPTIONEN' '$name.text' && grep -q '^UMGEBUNG' '$name.text' &&
        grep -q '^DATEIEN' '$name.text' && grep -q '^RÜCKGABEWERT' '$name.text'"
done

# the same long options as --help
grep -o -- '--[a-z][a-z-]*' knobix.hilfe >a
grep -o -- '--[a-z][a-z-]*' knobix.text >b
pruefe "knobix: the options of --help" gleich a b
grep -o -- '--[a-z][a-z-]*' analyse.hilfe >a
grep -o -- '--[a-z][a-z-]*' knobix-analyse.text >b
pruefe "knobix-analyse: the options of --help" gleich a b
# the commands of the synopsis, and the rows of ZEILE=PUNKTE
sed -n 's/^  knobix-analyse \([^ ]*\).*/\1/p' analyse.hilfe >a
sed -n '/^ÜBERSICHT/,/^BESCHREIBUNG/s/^ *knobix-analyse \([^ ]*\).*/\1/p' knobix-analyse.text >b
pruefe "knobix-analyse: the commands of --help" gleich a b
sed -n '/ZEILE ist einer der Namen/,/oder die Nummer/p' analyse.hilfe |
    sed '1d;$d' | tr -s ' ' '\n' | sed '/^$/d' >a
pruefe "knobix-analyse --help: 20 rows" [ "$(wc -w <a)" -eq 20 ]
grep -o '\b[a-z]*\b' knobix-analyse.text | grep -Fx -f a >b
pruefe "knobix-analyse: the rows of --help" gleich a b

# the version of --version
for paar in "knobix knobix" "knobix-analyse analyse"; do
    # shellcheck disable=SC2086 # the two words
    set -- $paar
    if [ "$1" = knobix ]; then aufruf=$knobix; else aufruf=$analyse; fi
    version=$(env -u DISPLAY "$aufruf" --version | sed -n '1s/.* //p')
    pruefe "$1: --version tells a version" [ -n "$version" ]
    pruefe "$1: the page carries version $version" grep -q "^Knobix $version " "$1.text"
done

# what the pages must tell of
for wort in Hi_Score.dat Liesmich.txt knobix.conf verlauf.sqlite knobix-werte-v1 \
    knobix-rest- .knobix.json knobix-partie XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME; do
    pruefe "knobix: tells of $wort" grep -q -F -- "$wort" knobix.text
done
for wort in knobix-analyse-geprueft verlauf.sqlite XDG_CACHE_HOME XDG_DATA_HOME; do
    pruefe "knobix-analyse: tells of $wort" grep -q -F -- "$wort" knobix-analyse.text
done
exit $fehler
