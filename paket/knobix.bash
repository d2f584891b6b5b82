# bash completion for knobix: its options, and after --nachspielen a saved
# game (*.knobix.json). The options stay in step with `knobix --help`
# (tests/paket/test_vervollstaendigung.sh).
# shellcheck disable=SC2207 # bash-completion's own idiom for COMPREPLY
# shellcheck disable=SC2034 # words and cword are set by _init_completion

_knobix() {
    local cur prev words cword
    _init_completion || return

    if [[ $prev == --nachspielen ]]; then
        _filedir json
        return
    fi
    COMPREPLY=($(compgen -W '--extras --nachspielen --help --version' -- "$cur"))
} &&
    complete -F _knobix knobix
