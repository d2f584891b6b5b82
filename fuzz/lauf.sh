#!/bin/sh
# fuzz/lauf.sh PROGRAM SECONDS [SEED_DIR]: runs a libFuzzer target for a
# bounded time on a scratch corpus (new inputs never land in the source tree).
set -u
prog=$1; sek=$2; seeds=${3:-}
dir=$(mktemp -d "${TMPDIR:-/tmp}/knobix-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir "$dir/korpus"
cd "$dir" || exit 1
if [ -n "$seeds" ] && [ -d "$seeds" ]; then
    "$prog" -max_total_time="$sek" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$dir/korpus" "$seeds"
else
    "$prog" -max_total_time="$sek" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$dir/korpus"
fi
