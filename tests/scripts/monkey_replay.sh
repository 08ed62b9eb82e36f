# The random player (--monkey) through a whole game and into the next: its recording replays
# with --input to the same report and the same recording. The replay has no monkey, so this also
# shows that the monkey takes nothing from the game's own random numbers.
source "$(dirname "$0")/common.bash"
cd "$WORK"

FRAMES=12500  # loading, title, a whole game, its results, the title again and the next game

run_game --headless --no-draw --frames "$FRAMES" --seed 99 --monkey 5 --record monkey.txt --report monkey.json \
    >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "monkey run: exit status $status"; }
cat monkey.json
[ "$(report_value monkey.json frames)" = "$FRAMES" ] || fail "the monkey's run did not last $FRAMES frames"
[ "$(report_value monkey.json gamesFinished)" = 1 ] || fail "the monkey did not finish its first game"
[ "$(report_value monkey.json gamesStarted)" = 2 ] || fail "the monkey did not start a second game"
grep -qx "seed 99" monkey.txt || fail "the recording does not carry the seed"
while read -r frame mask; do
    [[ $frame =~ ^[0-9]+$ ]] || continue
    (((mask & ~0x3f) == 0)) || fail "frame $frame: the monkey pressed $mask, beyond its six buttons (Escape is 0x1000)"
done <monkey.txt

run_game --headless --no-draw --frames "$FRAMES" --input monkey.txt --record replay.txt --report replay.json \
    >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "replay: exit status $status"; }
diff -u monkey.json replay.json || fail "the replay of the monkey's recording ended in a different state"
diff -u monkey.txt replay.txt || fail "the replay's recording differs from the monkey's"

# Another monkey seed presses other buttons.
run_game --headless --no-draw --frames 3000 --seed 99 --monkey 6 --record other.txt >out.txt 2>err.txt
[ "$status" -eq 0 ] || fail "second monkey: exit status $status"
if diff -q <(sed -n '1,40p' monkey.txt) <(sed -n '1,40p' other.txt) >/dev/null; then
    fail "monkey seeds 5 and 6 pressed the same buttons"
fi
echo "PASS"
