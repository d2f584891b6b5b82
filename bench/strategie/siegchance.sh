#!/bin/sh
# bench/strategie/siegchance.sh TABLE [what...]: the chance to win and the
# computer Sieger, in a Release build (build/bench-strategie, or $KNOBIX_BAU),
# with the whole game's TABLE. The table of spreads is computed once into the
# build folder (its time, size and peak memory are printed). Then, as asked
# (default: all but wettkampf):
#   genauigkeit   200 positions, 10,000 simulated games per player as the
#                 reference (goal: mean error <= 1, largest <= 3 points of percent)
#   kalibrierung  30,000 games of two: predicted against observed, Brier score
#   zeit          one update of the chances (goal <= 50 ms) and one decision
#                 of Sieger (goal <= 1 ms)
#   wettkampf     Sieger against Stark, $SPIELE games (default 200,000), and
#                 against three Stark ($SPIELE4, default 40,000)
# Run it with nice -n 19 on a shared machine.
set -eu
cd "$(dirname "$0")/../.."
bau=${KNOBIX_BAU:-build/bench-strategie}
tabelle=$1
shift
cmake -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKNOBIX_QT=OFF -DKNOBIX_TESTS=OFF \
    -DKNOBIX_BENCH=ON >/dev/null
cmake --build "$bau" --target siegchance >/dev/null
programm=$bau/bench/strategie/siegchance
ordner=$bau/streuung
if [ ! -d "$ordner" ]; then
    mkdir -p "$ordner.neu"
    /usr/bin/time -f "CPU %U s, System %S s, Wand %e s, hoechstens %M KB" \
        "$programm" streuung "$tabelle" "$ordner.neu"
    mv "$ordner.neu" "$ordner"
fi
was=${*:-genauigkeit kalibrierung zeit}
for w in $was; do
    echo "== $w"
    case $w in
    genauigkeit) "$programm" genauigkeit "$tabelle" "$ordner" 200 10000 2>/dev/null ;;
    kalibrierung) "$programm" kalibrierung "$tabelle" "$ordner" 30000 2>/dev/null ;;
    zeit) "$programm" zeit "$tabelle" "$ordner" ;;
    wettkampf)
        "$programm" wettkampf "$tabelle" "$ordner" "${SPIELE:-200000}" 2
        "$programm" wettkampf "$tabelle" "$ordner" "${SPIELE4:-40000}" 4
        ;;
    *) echo "unbekannt: $w" >&2; exit 2 ;;
    esac
done
