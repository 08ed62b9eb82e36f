# The real program in a real X11 window (Xvfb): a real Escape key press ends it with exit 0.
source "$(dirname "$0")/common.bash"
need_tool xvfb-run
need_tool xdotool
cd "$WORK"

cat >inside.sh <<'INSIDE'
set -u
bin=$1
SDL_AUDIODRIVER=dummy "$bin" --seed 3 --report window.json >game.out 2>game.err &
game=$!
# Wait for the game's window (up to 30 s).
window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --name '^Tinselwick$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no game window appeared" >&2
    kill "$game" 2>/dev/null
    wait "$game"
    exit 90
fi
sleep 1  # let a few frames run
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --delay 120 Escape
# The game should end by itself within 10 s.
for _ in $(seq 1 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    echo "the game ignored Escape" >&2
    kill "$game" 2>/dev/null
    wait "$game"
    exit 91
fi
wait "$game"
INSIDE

set +e
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash inside.sh "$BIN"
status=$?
set -e
cat game.err >&2 || true
case $status in
    0) ;;
    90) fail "no game window appeared under Xvfb" ;;
    91) fail "the game did not end on Escape" ;;
    *) fail "the game ended with exit status $status, expected 0" ;;
esac
[ -s window.json ] || fail "no report written"
cat window.json
[ "$(report_value window.json exitCode)" = 0 ] || fail "report exitCode is not 0"
frames=$(report_value window.json frames)
[ "$frames" -gt 0 ] || fail "no frames ran"
echo "PASS ($frames frames before Escape)"
