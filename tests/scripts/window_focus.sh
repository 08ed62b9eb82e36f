# The real program in a real X11 window (Xvfb) under a window manager (openbox), hardware
# drawing on as by default: what the desktop does to a window never ends the game. Each case
# leaves the game in the background for a moment (another window takes the focus, the window is
# minimised, a second copy of the game opens its window, the window manager is started again)
# and gives it the focus back. The first copy plays a script to its last frame and the second
# copy too: both reports count every frame, exit status 0. A third copy, in the background,
# ends on SIGHUP with its report.
source "$(dirname "$0")/common.bash"
need_tool Xvfb
need_tool xdotool
need_tool openbox
need_tool xmessage
cd "$WORK"

start_own_xvfb
export DISPLAY=$own_display
start_openbox() {
    openbox >>openbox.log 2>&1 &
    openbox=$!
    cleanup_hooks+=("kill $openbox 2>/dev/null")
    # Ready when it has claimed the screen (the _NET_SUPPORTING_WM_CHECK on the root window).
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat openbox.log)"
}
start_openbox

printf 'seed 7\n' >script.txt
frames_a=420  # seven seconds in the foreground: the cases below take less
frames_b=360
# start_copy NAME FRAMES: the game plays the script for FRAMES frames; its window id in $window.
start_copy() {
    local name=$1 frames=$2
    SDL_AUDIODRIVER=dummy "$BIN" --input script.txt --frames "$frames" --report "$name.json" \
        >"$name.out" 2>"$name.err" &
    pid=$!
    window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --all --pid "$pid" --name '^Tinselwick$' 2>/dev/null | tail -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "$name ended before its window appeared: $(cat "$name.err")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "$name: no window appeared"
}
# alive NAME PID CASE: the copy still runs after the case.
alive() {
    kill -0 "$2" 2>/dev/null || fail "copy $1 ended at: $3: $(cat "$1.err")"
}
focus() {
    # SDL may replace its first window while the renderer starts: the copy's current one.
    local id
    id=$(xdotool search --all --pid "$1" --name '^Tinselwick$' 2>/dev/null | tail -n1 || true)
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowactivate "$id"
}

start_copy a "$frames_a"
a=$pid
sleep 1.5  # the first frames, the loading screen
focus "$a"

# case: another program's window takes the focus for two seconds
xmessage -geometry 300x100+10+10 -title other "another program" &
other=$!
cleanup_hooks+=("kill $other 2>/dev/null")
for _ in $(seq 1 50); do
    id=$(xdotool search --name '^other$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
done
[ -n "$id" ] || fail "the other program's window did not appear"
other_window=$id
xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowactivate "$id"
sleep 2
alive a "$a" "another window taking the focus"
focus "$a"
sleep 0.3

# case: Alt-Tab to the other window and back
xdotool key alt+Tab
sleep 1.2
alive a "$a" "Alt-Tab"
focus "$a"
sleep 0.3

# case: minimised for a second and restored
id=$(xdotool search --all --pid "$a" --name '^Tinselwick$' | tail -n1)
xdotool windowminimize --sync "$id" 2>/dev/null || xdotool windowminimize "$id"
sleep 1.2
alive a "$a" "minimising"
focus "$a"
sleep 0.3

# case: the window manager ends and a new one starts (the window is handed from one to the next)
kill "$openbox"
wait "$openbox" 2>/dev/null || true
sleep 0.5
start_openbox
sleep 1
alive a "$a" "a window manager restart"
focus "$a"
sleep 0.3

# case: a second copy of the game opens its window (and takes the focus while it loads)
start_copy b "$frames_b"
b=$pid
sleep 2
alive a "$a" "a second copy opening its window"
alive b "$b" "the first copy in the background"
focus "$a"

# ends_with_0 NAME PID TENTHS WHAT: the copy ends within TENTHS tenths of a second, exit status 0.
ends_with_0() {
    for _ in $(seq 1 "$3"); do
        kill -0 "$2" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$2" 2>/dev/null && fail "copy $1 did not end within $(($3 / 10)) s: $4"
    status=0
    wait "$2" || status=$?
    [ "$status" -eq 0 ] || fail "copy $1: exit status $status ($4): $(cat "$1.err")"
}
# The first copy plays on to its last frame, then the second copy gets the focus and does too.
focus "$a"
ends_with_0 a "$a" 300 "playing to its last frame"
alive b "$b" "the first copy ending"
focus "$b"
ends_with_0 b "$b" 300 "playing to its last frame"

# A copy waiting in the background still ends on a closed terminal (SIGHUP), with its report.
start_copy c 100000
c=$pid
sleep 1.5
xdotool windowactivate --sync "$other_window" 2>/dev/null || xdotool windowactivate "$other_window"
sleep 0.5
alive c "$c" "going into the background"
kill -HUP "$c"
ends_with_0 c "$c" 50 "SIGHUP in the background"
grep -q "SIGHUP" c.err || fail "a copy in the background ended on SIGHUP saying: $(cat c.err)"
[ "$(report_value c.json exitCode)" = 0 ] || fail "a copy in the background: no whole report after SIGHUP"

for copy in a:$frames_a b:$frames_b; do
    name=${copy%%:*}
    [ "$(report_value "$name.json" frames)" = "${copy##*:}" ] ||
        fail "copy $name ran $(report_value "$name.json" frames) frames, not ${copy##*:}: $(cat "$name.err")"
    [ "$(report_value "$name.json" exitCode)" = 0 ] || fail "copy $name: report exitCode is not 0"
    ! grep -q "destroyed\|connection to the display" "$name.err" || fail "copy $name: $(cat "$name.err")"
done
echo "PASS (both copies played every frame)"
