# bash completion for knobix-analyse: its commands, their options, the names
# of the rows in ZEILE=PUNKTE, and files (tables *.tab, records *.json, the
# history *.sqlite). The commands and the rows stay in step with
# `knobix-analyse --help` (tests/paket/test_vervollstaendigung.sh).
# shellcheck disable=SC2207 # bash-completion's own idiom for COMPREPLY

_knobix_analyse_zeilen='einsen zweien dreien vieren fuenfen sechsen
    einpaar zweipaar dreipaar drilling vierling fuenfling
    unterestrasse oberestrasse grossestrasse huette haus schloss
    chance superknobix'

# ZEILE= for each row not named yet among the words before the current one
_knobix_analyse_zeile() {
    local w noch=() name
    [[ $cur == *=* ]] && return
    for name in $_knobix_analyse_zeilen; do
        for w in "${words[@]:2:cword-2}"; do
            [[ $w == "$name="* ]] && continue 2
        done
        noch+=("$name=")
    done
    COMPREPLY=($(compgen -W "${noch[*]}" -- "$cur"))
    compopt -o nospace 2>/dev/null # only inside a completion
}

# the options of a command not given yet
_knobix_analyse_optionen() {
    local o noch=()
    for o; do
        [[ " ${words[*]:2:cword-2} " == *" $o "* ]] || noch+=("$o")
    done
    COMPREPLY=($(compgen -W "${noch[*]}" -- "$cur"))
}

_knobix_analyse() {
    local cur prev words cword
    _init_completion -n = || return

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W 'loesen wert partie rat simulieren verlauf
            --help --version' -- "$cur"))
        return
    fi
    case $prev in
    --siegchance)
        _filedir -d
        return
        ;;
    --stufe)
        COMPREPLY=($(compgen -W 'leicht mittel stark' -- "$cur"))
        return
        ;;
    --saat) return ;;
    esac

    # n: how many arguments (no options, no option values) the command
    # already has before the current word
    local i n=0
    for ((i = 2; i < cword; i++)); do
        case ${words[i]} in
        --siegchance | --saat | --stufe) ((i++)) ;;
        -?*) ;;
        *) ((n++)) ;;
        esac
    done

    case ${words[1]} in
    loesen)
        if ((n == 0)); then
            _filedir
        else
            _knobix_analyse_zeile
        fi
        ;;
    wert)
        ((n == 0)) && _filedir tab
        ;;
    partie)
        case $n in
        0) _filedir tab ;;
        1) _filedir json ;;
        *) _knobix_analyse_optionen --zuege --siegchance ;;
        esac
        ;;
    rat)
        case $n in
        0) _filedir tab ;;
        1) COMPREPLY=($(compgen -W '1 2 3 -' -- "$cur")) ;;
        2) ;; # the six dice
        *) [[ ${words[3]} == - ]] || _knobix_analyse_zeile ;;
        esac
        ;;
    simulieren)
        ((n >= 2)) && _knobix_analyse_optionen --saat --stufe
        ((n == 0)) && _filedir tab
        ;;
    verlauf)
        _knobix_analyse_optionen --mit-computern
        ((n == 0)) && [[ $cur != -* ]] && _filedir sqlite
        ;;
    esac
} &&
    complete -F _knobix_analyse knobix-analyse
