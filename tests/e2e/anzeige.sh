# anzeige.sh, sourced by the end-to-end runs: starts a virtual X server with
# a display number of its own (the server picks a free one and writes it)
# and exports DISPLAY. Whatever the caller starts later goes into
# $weitere_pids, which the clean-up at the end ends with the server.
# Needs `fehler` from the caller.
mkdir -p x
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>x/anzeige 2>x/xvfb.txt &
xvfb=$!
weitere_pids=""
aufraeumen() {
    for p in $weitere_pids; do kill "$p" 2>/dev/null; done
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
trap aufraeumen EXIT INT TERM
i=0
while [ ! -s x/anzeige ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fehler "Xvfb startet nicht: $(cat x/xvfb.txt)"
    sleep 0.1
done
DISPLAY=:$(head -n 1 x/anzeige)
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
