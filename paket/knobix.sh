#!/bin/sh
# knobix: starts the game in the player's own data folder, where
# "Hi_Score.dat" and "Liesmich.txt" live. The game itself only ever uses its
# current directory. Options (`--extras`, `--nachspielen`, `--help`,
# `--version`) go on to the program; the record file of `--nachspielen` is
# named from where the game was started. `--help` and `--version` need no
# data folder and make none.
set -u

hier=$(cd "$(dirname "$0")" && pwd) || exit 1
programm="$hier/../libexec/knobix/knobix3"
liesmich="$hier/../share/knobix/Liesmich.txt"

# --help and --version: the program answers at once, anywhere
for arg do
    case $arg in
    --help | -h | --version) exec "$programm" "$@" ;;
    --nachspielen) break ;;
    esac
done

fehler() {
    echo "knobix: $*" >&2
    exit 1
}

# XDG: a relative XDG_DATA_HOME is invalid and is ignored.
case "${XDG_DATA_HOME:-}" in
/*) basis="$XDG_DATA_HOME" ;;
*)
    [ -n "${HOME:-}" ] || fehler "HOME ist nicht gesetzt; kein Datenordner"
    basis="$HOME/.local/share"
    ;;
esac
daten="$basis/knobix"

# a relative record file to review, named from here (the game runs elsewhere)
start=$(pwd)
datei=nein
for arg do
    shift
    if [ "$datei" = ja ]; then
        case $arg in /* | "") ;; *) arg="$start/$arg" ;; esac
        datei=nein
    else
        case $arg in
        --nachspielen) datei=ja ;;
        --nachspielen= | --nachspielen=/*) ;;
        --nachspielen=*) arg="--nachspielen=$start/${arg#--nachspielen=}" ;;
        esac
    fi
    set -- "$@" "$arg"
done

if [ -e "$daten" ] && [ ! -d "$daten" ]; then
    fehler "$daten ist kein Ordner"
fi
if [ ! -d "$daten" ]; then
    mkdir -p "$daten" 2>/dev/null || fehler "kann den Datenordner $daten nicht anlegen"
fi
cd "$daten" 2>/dev/null || fehler "kann nicht in den Datenordner $daten wechseln"
[ -w . ] || fehler "der Datenordner $daten ist nicht beschreibbar"

if [ ! -e Liesmich.txt ] && [ ! -L Liesmich.txt ] && [ -f "$liesmich" ]; then
    cp "$liesmich" Liesmich.txt 2>/dev/null || echo "knobix: konnte Liesmich.txt nicht kopieren" >&2
fi

[ -x "$programm" ] || fehler "Programm fehlt: $programm"
exec "$programm" "$@"
