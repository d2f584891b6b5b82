#!/bin/sh
# The launcher `knobix`: makes and enters the data folder, copies the help
# text once, refuses a data folder it cannot make or enter.
# Usage: test_starter.sh LAUNCHER   (runs in the current, temporary directory)
set -u
starter=$1
wurzel=$PWD/wurzel
fehler=0

pruefe() { # description, condition...
    beschreibung=$1
    shift
    if "$@"; then
        echo "ok   $beschreibung"
    else
        echo "FAIL $beschreibung"
        fehler=1
    fi
}

# An installed tree with a stand-in program that reports where it runs.
mkdir -p "$wurzel/bin" "$wurzel/libexec/knobix" "$wurzel/share/knobix"
cp "$starter" "$wurzel/bin/knobix"
cat >"$wurzel/libexec/knobix/knobix3" <<'PROG'
#!/bin/sh
pwd > "$KNOBIX_TEST_PROTOKOLL"
printf '%s\n' "$@" >> "$KNOBIX_TEST_PROTOKOLL"
PROG
chmod +x "$wurzel/bin/knobix" "$wurzel/libexec/knobix/knobix3"
printf '{\\rtf1 Hilfe}' >"$wurzel/share/knobix/Liesmich.txt"
export KNOBIX_TEST_PROTOKOLL=$PWD/protokoll

# 1. first start: the folder is made, the help text copied, the program runs there
rm -f protokoll
HOME=$PWD/heim XDG_DATA_HOME= "$wurzel/bin/knobix" 2>fehlerausgabe
pruefe "first start runs in ~/.local/share/knobix" [ "$(head -n 1 protokoll 2>/dev/null)" = "$PWD/heim/.local/share/knobix" ]
pruefe "help text copied" cmp -s "$wurzel/share/knobix/Liesmich.txt" heim/.local/share/knobix/Liesmich.txt

# 2. an existing help text stays as the player left it
echo "eigener Text" >heim/.local/share/knobix/Liesmich.txt
HOME=$PWD/heim "$wurzel/bin/knobix"
pruefe "existing help text kept" [ "$(cat heim/.local/share/knobix/Liesmich.txt)" = "eigener Text" ]

# 3. XDG_DATA_HOME is used when absolute, ignored when relative
rm -f protokoll
HOME=$PWD/heim XDG_DATA_HOME=$PWD/xdg "$wurzel/bin/knobix"
pruefe "absolute XDG_DATA_HOME used" [ "$(head -n 1 protokoll 2>/dev/null)" = "$PWD/xdg/knobix" ]
rm -f protokoll
HOME=$PWD/heim XDG_DATA_HOME=relativ "$wurzel/bin/knobix"
pruefe "relative XDG_DATA_HOME ignored" [ "$(head -n 1 protokoll 2>/dev/null)" = "$PWD/heim/.local/share/knobix" ]

# 3a. options go on to the program unchanged
rm -f protokoll
HOME=$PWD/heim "$wurzel/bin/knobix" --extras "zwei Worte"
pruefe "options passed on" [ "$(sed -n 2,3p protokoll 2>/dev/null | tr '\n' '|')" = "--extras|zwei Worte|" ]

# 4. a file where the folder belongs: message, non-zero exit, program not started
mkdir -p blockiert && echo x >blockiert/knobix
rm -f protokoll
XDG_DATA_HOME=$PWD/blockiert "$wurzel/bin/knobix" 2>fehlerausgabe
rc=$?
pruefe "file in place of the folder: non-zero exit" [ "$rc" -ne 0 ]
pruefe "file in place of the folder: says so" grep -q "knobix:" fehlerausgabe
pruefe "file in place of the folder: program not started" [ ! -e protokoll ]

# 5. a folder that cannot be made (a file in its path)
echo x >datei
rm -f protokoll
XDG_DATA_HOME=$PWD/datei/unter "$wurzel/bin/knobix" 2>fehlerausgabe
rc=$?
pruefe "unmakeable folder: non-zero exit" [ "$rc" -ne 0 ]
pruefe "unmakeable folder: says so" grep -q "knobix:" fehlerausgabe
pruefe "unmakeable folder: program not started" [ ! -e protokoll ]

# 6. the file to review is named from where the game was started, the other
# arguments go on unchanged
rm -f protokoll
HOME=$PWD/heim XDG_DATA_HOME='' "$wurzel/bin/knobix" --extras --nachspielen "eine Partie.knobix.json" \
    --nachspielen=b.knobix.json --nachspielen /abs.knobix.json --nachspielen= "mit Leerzeichen" 2>fehlerausgabe
printf '%s\n' "$PWD/heim/.local/share/knobix" --extras --nachspielen "$PWD/eine Partie.knobix.json" \
    "--nachspielen=$PWD/b.knobix.json" --nachspielen /abs.knobix.json --nachspielen= \
    "mit Leerzeichen" >erwartet
pruefe "a relative record file is named from the start folder" cmp -s erwartet protokoll

# 6a. --help and --version: the program answers where it was called, with no
# data folder made and none needed (no HOME at all)
for auskunft in --help -h --version "--extras --version"; do
    rm -rf protokoll ohne
    # shellcheck disable=SC2086 # the words of the call
    env -u HOME XDG_DATA_HOME=$PWD/ohne "$wurzel/bin/knobix" $auskunft 2>fehlerausgabe
    rc=$?
    pruefe "$auskunft: the program's status" [ "$rc" -eq 0 ]
    # shellcheck disable=SC2086 # the words of the call
    pruefe "$auskunft: runs where called, arguments unchanged" \
        [ "$(tr '\n' '|' <protokoll 2>/dev/null)" = "$PWD|$(printf '%s|' $auskunft)" ]
    pruefe "$auskunft: no data folder made" [ ! -e ohne ]
done

# 7. a folder without permission (only meaningful when not running as root)
if [ "$(id -u)" -ne 0 ]; then
    mkdir -p gesperrt/knobix && chmod 000 gesperrt/knobix
    rm -f protokoll
    XDG_DATA_HOME=$PWD/gesperrt "$wurzel/bin/knobix" 2>fehlerausgabe
    rc=$?
    chmod 755 gesperrt/knobix
    pruefe "folder without permission: non-zero exit" [ "$rc" -ne 0 ]
    pruefe "folder without permission: program not started" [ ! -e protokoll ]
fi

exit $fehler
