#!/bin/sh
# Runs a test program inside a fresh temporary directory, removed afterwards,
# so that no test writes into the source tree or the user's files.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/knobix-test.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
cd "$dir" || exit 1
HOME="$dir/home" XDG_DATA_HOME="$dir/home/.local/share" XDG_CACHE_HOME="$dir/home/.cache" "$@"
