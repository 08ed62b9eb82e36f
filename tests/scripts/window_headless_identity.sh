# One picture whatever shows it: the same input script run in a real window with SDL's OpenGL
# renderer (Mesa's software OpenGL under Xvfb) and headless saves the same screenshots, pixel
# for pixel: in a 1024 x 768 window, and full screen on 1366 x 768 and 1920 x 1080 screens, where
# the game shows as much of the town as the screen holds and headless draws it with --view.
# Every frame is drawn into the game's own canvas; the window only shows it.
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

# The window run reads a Game.ini that turns the log on (--config), so it says which renderer
# it got; the data is found from the working folder.
printf '[Debug]\nLog=1\n' >Game.ini

# One size: the window run (a window on the classic 1280 x 1024 screen, or full screen on a
# screen of the size, where the game shows as much of the town as the screen holds) and the
# headless run (with --view SIZE for the full screens) must save the same pictures.
compare_at() {
    local size=$1 window_mode=$2 view=() window_args headless_args status
    mkdir -p "$WORK/$size" && cd "$WORK/$size"
    mkdir window headless
    [ "$window_mode" = --fullscreen ] && view=(--view "$size")
    mapfile -t window_args < <(shots "$size/window")
    mapfile -t headless_args < <(shots "$size/headless")
    start_own_xvfb "$([ "$window_mode" = --fullscreen ] && echo "$size" || echo 1280x1024)"
    trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT  # a subshell runs no trap of the script's
    cd "$BUILD"
    set +e
    # Mesa's GL and EGL drivers leave allocations behind when they are unloaded at exit; unloaded,
    # they cannot be named in a leak suppression, so the sanitizer build skips the leak check here.
    DISPLAY=$own_display SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
        timeout 240 "$BIN" --config "$WORK/Game.ini" "$window_mode" --input "$WORK/play.txt" --frames $((LAST + 1)) \
        "${window_args[@]}" >"$WORK/$size/window.out" 2>"$WORK/$size/window.err"
    status=$?
    set -e
    [ "$status" -eq 0 ] || { cat "$WORK/$size/window.err" >&2; fail "$size window run: exit status $status"; }
    grep -q "renderer: opengl" "$WORK/$size/window.err" ||
        { cat "$WORK/$size/window.err" >&2; fail "the $size window did not use SDL's OpenGL renderer"; }

    run_game --headless "${view[@]}" --input "$WORK/play.txt" --frames $((LAST + 1)) "${headless_args[@]}" \
        >"$WORK/$size/headless.out" 2>"$WORK/$size/headless.err"
    [ "$status" -eq 0 ] || { cat "$WORK/$size/headless.err" >&2; fail "$size headless run: exit status $status"; }

    local frame
    for frame in "${SHOTS[@]}"; do
        [ -s "$WORK/$size/window/$frame.png" ] || fail "the $size window run saved no screenshot of frame $frame"
        [ -s "$WORK/$size/headless/$frame.png" ] || fail "the $size headless run saved no screenshot of frame $frame"
        if ! cmp -s "$WORK/$size/window/$frame.png" "$WORK/$size/headless/$frame.png"; then
            python3 "$SRC/tests/scripts/png_diff.py" "$WORK/$size/window/$frame.png" "$WORK/$size/headless/$frame.png" >&2 || true
            fail "$size: frame $frame differs between the window and headless"
        fi
    done
    # Different frames show different pictures (the screenshots are not all of one blank screen).
    for ((i = 1; i < ${#SHOTS[@]}; ++i)); do
        cmp -s "$WORK/$size/headless/${SHOTS[i - 1]}.png" "$WORK/$size/headless/${SHOTS[i]}.png" &&
            fail "$size: frames ${SHOTS[i - 1]} and ${SHOTS[i]} saved the same picture"
    done
    # The game's pictures have the view's size; the title's stays the classic one.
    local game_size title_size
    game_size=$(python3 -c 'import struct,sys; print("%dx%d" % struct.unpack(">II", open(sys.argv[1],"rb").read(24)[16:24]))' \
        "$WORK/$size/headless/$((LAUNCH + 300)).png")
    title_size=$(python3 -c 'import struct,sys; print("%dx%d" % struct.unpack(">II", open(sys.argv[1],"rb").read(24)[16:24]))' \
        "$WORK/$size/headless/$((TITLE + 34)).png")
    [ "$game_size" = "$size" ] || fail "$size: the game's picture is $game_size"
    [ "$title_size" = 1024x768 ] || fail "$size: the title's picture is $title_size"
    echo "$size: ${#SHOTS[@]} screenshots identical"
}

# Each size in the background, with its own X server; a failure ends only its own subshell.
pids=()
for spec in "1024x768 --window" "1366x768 --fullscreen" "1920x1080 --fullscreen"; do
    read -r size mode <<<"$spec"
    (compare_at "$size" "$mode") >"$WORK/$size.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    wait "${pids[i]}" || failed=1
done
cat "$WORK"/*.log
[ "$failed" -eq 0 ] || fail "the window and headless pictures differ (above)"
echo "PASS (1024 x 768 in a window, 1366 x 768 and 1920 x 1080 full screen: the same pictures)"
