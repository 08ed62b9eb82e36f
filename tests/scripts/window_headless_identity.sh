# One picture whatever shows it: the same input script run in a real window with SDL's OpenGL
# renderer (Mesa's software OpenGL under Xvfb) and headless saves the same screenshots, pixel
# for pixel. Every frame is drawn into the game's own canvas; the window only shows it.
source "$(dirname "$0")/common.bash"
need_tool Xvfb
cd "$WORK"

TITLE=28
CONFIRM_PLAY=$((TITLE + 40))
GAME=$((CONFIRM_PLAY + 33))
LAUNCH=$((GAME + 40))
LAST=$((LAUNCH + 961))
{
    echo "seed 1224"
    echo "0 0x0"
    echo "$CONFIRM_PLAY 0x10"; echo "$((CONFIRM_PLAY + 2)) 0x0"
    echo "$LAUNCH 0x10"; echo "$((LAUNCH + 2)) 0x0"
    echo "$((LAUNCH + 9)) 0x1"; echo "$((LAUNCH + 169)) 0x0"   # down to the street
    for ((frame = LAUNCH + 200; frame < LAST; frame += 60)); do
        echo "$frame 0x10"; echo "$((frame + 2)) 0x0"         # a gift
        echo "$((frame + 30)) 0x20"; echo "$((frame + 32)) 0x0"  # a bomb
    done
} >play.txt

SHOTS=(
    10                   # loading: text and the bar
    $((TITLE + 8))       # the title fading in (a blended overlay)
    $((TITLE + 34))      # the menu
    $((GAME + 35))       # the start message over the town
    $((LAUNCH + 300))    # snow, persons, gifts and bombs
    $((LAUNCH + 960))    # explosions (additive light), hearts, the score line
)
shots() {
    local folder=$1 frame
    for frame in "${SHOTS[@]}"; do printf -- '--screenshot\n%s\n' "$frame:$WORK/$folder/$frame.png"; done
}
mkdir window headless

# The window run reads a Game.ini that turns the log on (--config), so it says which renderer
# it got; the data is found from the working folder.
printf '[Debug]\nLog=1\n' >Game.ini
mapfile -t window_args < <(shots window)
mapfile -t headless_args < <(shots headless)

start_own_xvfb

cd "$BUILD"
set +e
# Mesa's GL and EGL drivers leave allocations behind when they are unloaded at exit; unloaded,
# they cannot be named in a leak suppression, so the sanitizer build skips the leak check here.
DISPLAY=$own_display SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    timeout 240 "$BIN" --config "$WORK/Game.ini" --input "$WORK/play.txt" --frames $((LAST + 1)) "${window_args[@]}" \
    >"$WORK/window.out" 2>"$WORK/window.err"
status=$?
set -e
[ "$status" -eq 0 ] || { cat "$WORK/window.err" >&2; fail "window run: exit status $status"; }
grep -q "renderer: opengl" "$WORK/window.err" || { cat "$WORK/window.err" >&2; fail "the window did not use SDL's OpenGL renderer"; }

run_game --headless --input "$WORK/play.txt" --frames $((LAST + 1)) "${headless_args[@]}" \
    >"$WORK/headless.out" 2>"$WORK/headless.err"
[ "$status" -eq 0 ] || { cat "$WORK/headless.err" >&2; fail "headless run: exit status $status"; }

for frame in "${SHOTS[@]}"; do
    [ -s "$WORK/window/$frame.png" ] || fail "the window run saved no screenshot of frame $frame"
    [ -s "$WORK/headless/$frame.png" ] || fail "the headless run saved no screenshot of frame $frame"
    if ! cmp -s "$WORK/window/$frame.png" "$WORK/headless/$frame.png"; then
        python3 "$SRC/tests/scripts/png_diff.py" "$WORK/window/$frame.png" "$WORK/headless/$frame.png" >&2 || true
        fail "frame $frame differs between the window and headless"
    fi
done
# Different frames show different pictures (the screenshots are not all of one blank screen).
for ((i = 1; i < ${#SHOTS[@]}; ++i)); do
    cmp -s "$WORK/headless/${SHOTS[i - 1]}.png" "$WORK/headless/${SHOTS[i]}.png" &&
        fail "frames ${SHOTS[i - 1]} and ${SHOTS[i]} saved the same picture"
done
echo "PASS (${#SHOTS[@]} screenshots identical)"
