#!/bin/sh
# fuzz/lauf.sh PROGRAM SECONDS [SEED_DIR [FLAG...]]: runs a libFuzzer target
# for a bounded time on a scratch corpus (new inputs never land in the source
# tree). Further flags for the target come from the file PROGRAM_NAME.options
# beside SEED_DIR (one flag a line; "-dict=NAME" names a file in that folder)
# and from the command line, in that order.
set -u
prog=$1; sek=$2; seeds=${3:-}
if [ $# -ge 3 ]; then shift 3; else shift $#; fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/knobix-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir "$dir/korpus"
set -- -max_total_time="$sek" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@"
if [ -n "$seeds" ] && [ -d "$seeds" ]; then
    ordner=$(cd "$seeds/.." && pwd)
    optionen="$ordner/$(basename "$prog").options"
    if [ -f "$optionen" ]; then
        flaggen=$(sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e "s|^-dict=|-dict=$ordner/|" "$optionen")
        # shellcheck disable=SC2086 # one flag a line, none with blanks
        set -- $flaggen "$@"
    fi
    set -- "$@" "$dir/korpus" "$seeds"
else
    set -- "$@" "$dir/korpus"
fi
cd "$dir" || exit 1
"$prog" "$@"
