# The real program in a real X11 window (Xvfb), driven by real key presses and mouse clicks:
# Enter confirms on the title and is recorded as Z; a click on EXIT ends the program; the
# options screen changes the music volume and keeps it in the player's Game.ini (their own
# lines kept); a key rebound there drops gifts in play; a linked, private Game.ini binding Escape
# stays so and Escape still backs out; a damaged Game.ini is set aside; a window destroyed by another client ends the
# game with status 0, a broken connection to the display with a message and status 1, both
# with the report written.
source "$(dirname "$0")/common.bash"
need_tool Xvfb
need_tool xdotool
need_tool xkill
cd "$WORK"

cat >game.sh <<'GAME'
# Helpers run under the test's display. start_game <name> <options...>: starts the game and
# waits for its window ($game, $window).
start_game() {
    local name=$1
    shift
    SDL_AUDIODRIVER=dummy "$BIN" --seed 5 --report "$name.json" "$@" >"$name.out" 2>"$name.err" &
    game=$!
    window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --name '^Tinselwick$' 2>/dev/null | tail -n1)
        [ -n "$window" ] && break
        kill -0 "$game" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -n "$window" ] || return 1
    sleep 4  # past the loading bar, the title faded in (a busy machine loads slowly)
    window=$(xdotool search --name '^Tinselwick$' 2>/dev/null | tail -n1)
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    return 0
}
# wait_end: the game ends by itself within 10 s; its exit status in $ended (255: it did not).
wait_end() {
    for _ in $(seq 1 100); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        kill "$game"
        wait "$game" || true
        ended=255
        return
    fi
    ended=0
    wait "$game" || ended=$?
}
GAME

start_own_xvfb
export DISPLAY=$own_display BIN
source ./game.sh

# Enter on the title starts a game; the recording holds it as Z and replays to the same end.
start_game enter --record enter.txt || fail "no game window appeared"
# A second Return is harmless (it launches the sleigh) and covers a first one sent before the
# window had the keyboard.
xdotool key --delay 400 Return Return
sleep 1
xdotool key --delay 150 Escape
wait_end
[ "$ended" = 0 ] || { cat enter.err >&2; fail "Enter run: exit status $ended"; }
[ "$(report_value enter.json scene)" = gameplay ] || fail "Enter on the title did not start a game"
frames=$(report_value enter.json frames)
run_game --headless --no-draw --input enter.txt --frames $((frames + 600)) --report enter-replay.json >/dev/null 2>&1
[ "$(report_value enter-replay.json frames)" = "$frames" ] || fail "the Enter run's replay ran another number of frames"
[ "$(report_value enter-replay.json scene)" = gameplay ] || fail "the Enter run's replay did not start the game"

# The mouse: a click on EXIT (its text is at 128..,548..568 in the 1:1 picture) ends the game.
start_game click || fail "no game window appeared"
xdotool mousemove --window "$window" 160 558 click 1
wait_end
[ "$ended" = 0 ] || { cat click.err >&2; fail "a click on EXIT: exit status $ended (255: still running)"; }
[ "$(report_value click.json scene)" = title ] || fail "a click on EXIT ended in another scene"

# Options: O opens them, Left lowers the music one step (3 dB: 255 to 248), Escape backs out,
# Escape quits. The change lands in the player's own Game.ini, around what they wrote there.
mkdir -p "$XDG_CONFIG_HOME/tinselwick"
printf '; my own comment\n[Sound]\nSe=1\nMyKey=7\n' >"$XDG_CONFIG_HOME/tinselwick/Game.ini"
start_game options || fail "no game window appeared"
xdotool key --delay 150 o Left
sleep 0.5
xdotool key --delay 300 Escape Escape
wait_end
[ "$ended" = 0 ] || { cat options.err >&2; fail "options run: exit status $ended"; }
ini="$XDG_CONFIG_HOME/tinselwick/Game.ini"
grep -qx 'BgmVolume=248' "$ini" || { cat "$ini" >&2; fail "the music volume was not kept"; }
grep -qx '; my own comment' "$ini" && grep -qx 'MyKey=7' "$ini" || { cat "$ini" >&2; fail "the player's own lines were lost"; }
[ "$(report_value options.json scene)" = title ] || fail "Escape in the options did more than close them"

# Keys: in the options' keys list (the sixth entry) Drop gift (the fifth row) takes K; in play
# K drops a gift, and the binding is kept in the player's Game.ini.
start_game rebind || fail "no game window appeared"
xdotool key --delay 200 o Down Down Down Down Down Return
sleep 0.3
xdotool key --delay 200 Down Down Down Down Return
sleep 0.3
xdotool key k
sleep 0.3
xdotool key --delay 300 Escape Escape
sleep 0.5
xdotool key Return
sleep 2
xdotool key Return
sleep 0.5
xdotool key k
sleep 0.2
xdotool key Escape
wait_end
[ "$ended" = 0 ] || { cat rebind.err >&2; fail "rebind run: exit status $ended"; }
grep -qx 'Drop gift=K' "$ini" || { cat "$ini" >&2; fail "the new key of Drop gift was not kept"; }
grep -qx 'MyKey=7' "$ini" || { cat "$ini" >&2; fail "the player's own lines were lost"; }
[ "$(report_value rebind.json scene)" = gameplay ] || fail "the rebind run did not reach a game"
[ "$(report_value rebind.json launched)" = true ] || fail "Enter did not launch the sleigh"
[ "$(report_value rebind.json bullets)" -ge 1 ] || { cat rebind.json >&2; fail "K, bound to Drop gift, dropped nothing"; }

# The player's Game.ini a link to a private file of theirs that binds Down to Escape (refused
# when read, and said): Escape still closes the options and quits; the change goes through the
# link into the file, which stays 0600 with its comment and the refused line.
mkdir -p dotfiles
printf '[Sound]\nBgmVolume=255 ; loud\n[Keys]\nDown=Escape\n' >dotfiles/tinselwick.ini
chmod 600 dotfiles/tinselwick.ini
rm -f "$ini" && ln -s "$WORK/dotfiles/tinselwick.ini" "$ini"
start_game linked || fail "no game window appeared"
xdotool key --delay 150 o Left
sleep 0.5
xdotool key --delay 300 Escape Escape
wait_end
[ "$ended" = 0 ] || { cat linked.err >&2; fail "linked run: exit status $ended"; }
[ "$(report_value linked.json scene)" = title ] || fail "Escape did not close the options with Down=Escape in the file"
[ -L "$ini" ] || fail "the linked Game.ini became a plain file"
[ "$(stat -c %a dotfiles/tinselwick.ini)" = 600 ] || fail "the private file is $(stat -c %a dotfiles/tinselwick.ini) now"
grep -qx 'BgmVolume=248 ; loud' dotfiles/tinselwick.ini && grep -qx 'Down=Escape' dotfiles/tinselwick.ini ||
    { cat dotfiles/tinselwick.ini >&2; fail "the linked file did not get the change around its own lines"; }
grep -q 'Down=Escape: Escape' linked.err || { cat linked.err >&2; fail "the refused key was not named"; }
rm -f "$ini"

# A damaged Game.ini (binary) is set aside with its bytes, the game starts from the defaults.
printf 'BgmVolume=1\0\1\2' >"$ini"
cp "$ini" damaged.copy
start_game damaged || { cat damaged.err >&2; fail "no game window with a damaged Game.ini"; }
xdotool key --delay 150 Escape
wait_end
aside=$(ls "$XDG_CONFIG_HOME/tinselwick/" | grep '^Game.ini.damaged-' | head -n1 || true)
[ -n "$aside" ] || fail "the damaged Game.ini was not set aside"
cmp -s damaged.copy "$XDG_CONFIG_HOME/tinselwick/$aside" || fail "the set-aside file is not the damaged one"
grep -q "damaged" damaged.err || fail "nothing said about the damaged file"

# The window destroyed by another client: a clean end, status 0, the report written.
start_game destroyed || fail "no game window appeared"
xdotool windowclose "$window"
wait_end
[ "$ended" = 0 ] || { cat destroyed.err >&2; fail "window destroyed: exit status $ended, expected 0"; }
[ -s destroyed.json ] || fail "window destroyed: no report"
grep -q "window was destroyed" destroyed.err || fail "window destroyed: no message"

# The connection to the display broken (xkill): a message, status 1, the report written.
start_game killed || fail "no game window appeared"
xkill -id "$window" >/dev/null || true
wait_end
[ "$ended" = 1 ] || { cat killed.err >&2; fail "connection killed: exit status $ended, expected 1"; }
[ -s killed.json ] || fail "connection killed: no report"
[ "$(report_value killed.json exitCode)" = 1 ] || fail "connection killed: the report's exitCode is not 1"
grep -q "connection to the display was lost" killed.err || fail "connection killed: no message"
echo PASS
