#!/bin/bash
# The bash completion of knobix-analyse and knobix, loaded as bash-completion
# loads it (by the command's name, from SHARE/bash-completion/completions):
# registered (`complete -p`), and what it offers for a table of command lines;
# the commands, rows and options it knows are those of `--help`.
# Usage: test_vervollstaendigung.sh SHARE KNOBIX-ANALYSE KNOBIX3
#   SHARE: the installed share folder, or the source folder paket/ (then its
#   *.bash files are put in place here)   (runs in the current, temporary
#   directory)
set -u
share=$1
analyse=$2
knobix=$3
fehler=0
pruefe() {
    local beschreibung=$1
    shift
    if "$@"; then echo "ok   $beschreibung"; else echo "FAIL $beschreibung"; fehler=1; fi
}

if [ -f "$share/knobix-analyse.bash" ]; then
    mkdir -p share/bash-completion/completions
    cp "$share/knobix-analyse.bash" share/bash-completion/completions/knobix-analyse
    cp "$share/knobix.bash" share/bash-completion/completions/knobix
    share=$PWD/share
fi
export XDG_DATA_DIRS=$share BASH_COMPLETION_USER_DIR=$PWD/keine
# shellcheck disable=SC1091 # bash-completion itself
. /usr/share/bash-completion/bash_completion

for befehl in knobix-analyse knobix; do
    _completion_loader "$befehl"
    pruefe "$befehl: registered" [ "$(complete -p "$befehl" 2>/dev/null)" = \
        "complete -F _${befehl//-/_} $befehl" ]
done

# vervollstaendigen LINE: what the completion offers at the end of LINE,
# sorted, on one line
vervollstaendigen() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    local funktion
    funktion=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
    "$funktion" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

# the commands, rows and options of --help
befehle=$("$analyse" --help | sed -n 's/^  knobix-analyse \([^ ]*\).*/\1/p' | sort -u |
    tr '\n' ' ' | sed 's/ $//')
zeilen=$("$analyse" --help | sed -n '/ZEILE ist einer der Namen/,/oder die Nummer/p' |
    sed '1d;$d' | tr -s ' ' '\n' | sed '/^$/d;s/$/=/' | sort | tr '\n' ' ' | sed 's/ $//')
optionen=$(env -u DISPLAY "$knobix" --help | grep -o -- '--[a-z][a-z-]*' | sort -u |
    tr '\n' ' ' | sed 's/ $//')
pruefe "knobix-analyse --help: 20 rows" [ "$(wc -w <<<"$zeilen")" -eq 20 ]

# files to offer, in a folder of their own
mkdir -p spiel/streuung && cd spiel || exit 1
touch a.tab b.knobix.json c.sqlite d.txt

while IFS='|' read -r zeile erwartet; do
    erwartet=${erwartet/@BEFEHLE@/$befehle}
    erwartet=${erwartet/@ZEILEN@/$zeilen}
    erwartet=${erwartet/@OPTIONEN@/$optionen}
    ist=$(vervollstaendigen "$zeile")
    pruefe "\"$zeile\" offers \"$erwartet\"" [ "$ist" = "$erwartet" ]
    [ "$ist" = "$erwartet" ] || echo "     offered: \"$ist\""
done <<'EOF'
knobix-analyse |@BEFEHLE@
knobix-analyse s|simulieren
knobix-analyse --v|--version
knobix-analyse loesen |a.tab b.knobix.json c.sqlite d.txt streuung
knobix-analyse loesen neu.tab |@ZEILEN@
knobix-analyse loesen neu.tab einsen=3 e|einpaar=
knobix-analyse loesen neu.tab chance=|
knobix-analyse wert |a.tab streuung
knobix-analyse partie a.tab |b.knobix.json streuung
knobix-analyse partie a.tab b.knobix.json |--siegchance --zuege
knobix-analyse partie a.tab b.knobix.json --zuege |--siegchance
knobix-analyse partie a.tab b.knobix.json --siegchance |streuung
knobix-analyse rat a.tab |- 1 2 3
knobix-analyse rat a.tab 2 |
knobix-analyse rat a.tab 2 133566 s|schloss= sechsen= superknobix=
knobix-analyse rat a.tab 2 133566 sechsen=24 s|schloss= superknobix=
knobix-analyse rat a.tab - |
knobix-analyse simulieren a.tab 1000 |--saat --stufe
knobix-analyse simulieren a.tab 1000 --saat 5 |--stufe
knobix-analyse simulieren a.tab 1000 --stufe |leicht mittel stark
knobix-analyse verlauf |--mit-computern c.sqlite streuung
knobix-analyse verlauf c.sqlite |--mit-computern
knobix |@OPTIONEN@
knobix --nachspielen |b.knobix.json streuung
EOF
exit $fehler
