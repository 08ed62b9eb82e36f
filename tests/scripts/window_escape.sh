# The real program in a real X11 window (Xvfb): a real Escape key press ends it with exit 0.
# The window carries the desktop entry's class and the game's icon.
source "$(dirname "$0")/common.bash"
need_tool Xvfb
need_tool xdotool
need_tool xprop
cd "$WORK"

cat >inside.sh <<'INSIDE'
set -u
bin=$1
SDL_AUDIODRIVER=dummy "$bin" --seed 3 --report window.json --record window.txt >game.out 2>game.err &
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
# SDL may replace its first window while the renderer starts (a window made again for OpenGL),
# which a slow build shows after the first search: look the window up until it answers.
for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Tinselwick$' 2>/dev/null | tail -n1)
    [ -n "$window" ] && xprop -id "$window" WM_CLASS >wmclass.txt 2>&1 && break
    sleep 0.1
done
xprop -id "$window" _NET_WM_ICON 2>&1 | head -n 2 >icon.txt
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

start_own_xvfb
display=$own_display

set +e
DISPLAY=$display timeout 120 bash inside.sh "$BIN"
status=$?
set -e
cat game.err >&2 || true
case $status in
    0) ;;
    90) fail "no game window appeared under Xvfb" ;;
    91) fail "the game did not end on Escape" ;;
    *) fail "the game ended with exit status $status, expected 0" ;;
esac
grep -q '"org.tinselwick.tinselwick"' wmclass.txt || fail "the window's class is not the desktop entry's: $(cat wmclass.txt)"
grep -q "Icon (64 x 64)" icon.txt || fail "the window has no 64 x 64 icon: $(cat icon.txt)"
[ -s window.json ] || fail "no report written"
cat window.json
[ "$(report_value window.json exitCode)" = 0 ] || fail "report exitCode is not 0"
frames=$(report_value window.json frames)
[ "$frames" -gt 0 ] || fail "no frames ran"

# The recording ends where the Escape key ended the run, after its last frame: replayed
# headless, it ends after the same number of frames in the same scene.
[ -s window.txt ] || fail "no recording written"
last=$(grep -v '^#' window.txt | tail -n1)
[ "$last" = "end $((frames - 1))" ] || fail "the recording's last line '$last' is not 'end $((frames - 1))'"
run_game --headless --no-draw --input window.txt --frames $((frames + 600)) --report replay.json >replay.out 2>replay.err
[ "$status" -eq 0 ] || { cat replay.err >&2; fail "replay: exit status $status"; }
[ "$(report_value replay.json frames)" = "$frames" ] || fail "the replay ran $(report_value replay.json frames) frames, not $frames"
[ "$(report_value replay.json scene)" = "$(report_value window.json scene)" ] || fail "the replay ended in another scene"
echo "PASS ($frames frames before Escape)"
