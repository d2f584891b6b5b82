#!/bin/sh
# Every C++ source is formatted as .clang-format says.
set -u
cd "$(dirname "$0")/.." || exit 1
dateien=$(find basis game highscore strategie rtf windows extras Knobix3 tools tests bench fuzz \
    -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086
clang-format --dry-run -Werror $dateien
