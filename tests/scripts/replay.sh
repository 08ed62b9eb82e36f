# An input script drives the real program; its recording replays to the same report and the
# same recording. Escape in the script (mask 0x1000) ends the game like the key.
source "$(dirname "$0")/common.bash"
cd "$WORK"

# Tap Z every 45 frames (menu choices, gifts, confirmations), X, Left and Right in between
# (no Up or Down, so the title menu stays on PLAY),
# then Escape at frame 2400.
{
    echo "# a scripted session"
    echo "seed 20251224"
    for ((frame = 100; frame < 2350; frame += 45)); do
        echo "$frame 0x10"
        echo "$((frame + 1)) 0x0"
        case $(( (frame / 45) % 4 )) in
            0) echo "$((frame + 10)) 0x20" ;;  # X: a bomb
            1) echo "$((frame + 10)) 0x2" ;;   # Left
            2) echo "$((frame + 10)) 0x4" ;;   # Right
            3) echo "$((frame + 10)) 0x30" ;;  # Z and X together
        esac
        echo "$((frame + 12)) 0x0"
    done
    echo "2400 0x1000"
} >script.txt

run_game --headless --no-draw --input script.txt --record first.txt --report first.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "scripted run: exit status $status"; }
cat first.json
# Escape held at frame 2400 ends the program after that frame.
[ "$(report_value first.json frames)" = 2401 ] || fail "scripted Escape at frame 2400 did not end the run"
grep -qx "seed 20251224" first.txt || fail "the recording does not carry the script's seed"
# The recording is the script's masks, line for line (without comments), in the current format:
# the Escape that ended the run is its `end` line, after the frame that held it.
[ "$(grep -v '^#' first.txt | head -n1)" = "version 2" ] || fail "the recording does not start with its version"
[ "$(tail -n1 first.txt)" = "end 2400" ] || fail "the recording does not end where Escape ended the run"
grep -v '^#' script.txt >expected.txt
grep -v '^#' first.txt >recorded.txt
diff -u <(sed '/^seed/d' expected.txt) <(sed '/^seed/d;/^version 2$/d;/^end 2400$/d;/^0 0x0$/d' recorded.txt) ||
    fail "the recording differs from the masks the script gave"

run_game --headless --no-draw --input first.txt --record second.txt --report second.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "replay: exit status $status"; }
diff -u first.json second.json || fail "the replay ended in a different state"
diff -u first.txt second.txt || fail "the replay's recording differs"

# The same script drawn (not --no-draw) ends the same way.
run_game --headless --input first.txt --report drawn.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "drawn replay: exit status $status"; }
diff -u first.json drawn.json || fail "drawing changed the game's state"

# --frames ends a replay early with the state of that frame.
run_game --headless --no-draw --input first.txt --frames 700 --report short.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || fail "--frames 700: exit status $status"
[ "$(report_value short.json frames)" = 700 ] || fail "--frames 700 ran $(report_value short.json frames) frames"
echo "PASS"
