# verwalter.sh, sourced after anzeige.sh by the end-to-end runs under a
# window manager: starts openbox on the virtual X server and waits until it
# manages the screen, then starts "$programm" with the arguments given to
# `starten` in the folder "spiel" (its output in "$hier/ausgabe.txt"), and
# offers `fenster NAME`, the mapped window NAME of knobix3, waited for.
# Needs `fehler`, `hier` and `programm` from the caller.
HOME=$hier openbox --sm-disable >x/openbox.txt 2>&1 &
weitere_pids="$! $weitere_pids"
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1))
    [ $i -gt 100 ] && fehler "openbox startet nicht: $(cat x/openbox.txt)"
    sleep 0.1
done

starten() {
    mkdir -p spiel
    cd spiel || exit 1
    ASAN_OPTIONS=detect_leaks=0 "$programm" "$@" >"$hier/ausgabe.txt" 2>&1 &
    programm_pid=$!
    weitere_pids="$programm_pid $weitere_pids"
}

fenster() {
    i=0
    while :; do
        kill -0 "$programm_pid" 2>/dev/null || fehler "knobix3 endete"
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return; }
        i=$((i + 1))
        [ $i -gt 200 ] && fehler "kein Fenster \"$1\""
        sleep 0.1
    done
}
