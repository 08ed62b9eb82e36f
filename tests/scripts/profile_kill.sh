# kill -9 at random moments while a finished game is being saved: whatever the moment, the table
# reads back whole, the games saved before are all still there, a game whose program ended by
# itself is saved, and after the next start the best run is the table's best game. The saving
# calls are slowed down (tests/support/FaultInjection.c) so that the kills land inside it.
# KILL_ROUNDS rounds (three by default, for CI; the long run sets hundreds); the tally is printed.
source "$(dirname "$0")/common.bash"
cd "$WORK"
SHIM="$BUILD/tests/libtw_fault_injection.so"
[ -f "$SHIM" ] || fail "no fault library at $SHIM"
ROUNDS=${KILL_ROUNDS:-3}

python3 "$SRC/tests/scripts/strategy.py" gift-then-bomb 4242 >play.txt
# The scripted game ends at frame 10,920, when it is saved: the run stops soon after.
frames=11000
game() { (cd "$BUILD" && exec "$BIN" --headless --no-draw --input "$WORK/play.txt" --frames $frames "$@"); }

# The base profile: three games below the scripted one, and a best run that is its best game.
game --profile "$WORK/first" >out.txt 2>err.txt || { cat err.txt >&2; fail "the scripted game did not run"; }
score=$(report_value first/scores.json lastScore)
mkdir base
low=$((score / 2))
printf '{\n  "version": 1,\n  "lastScore": %s,\n  "games": [\n    %s,\n    %s,\n    %s\n  ]\n}\n' "$low" \
    "{\"score\": $((low + 2)), \"bonus\": 0, \"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"2026-12-01T10:00:00Z\"}" \
    "{\"score\": $((low + 1)), \"bonus\": 0, \"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"2026-12-01T10:00:00Z\"}" \
    "{\"score\": $low, \"bonus\": 0, \"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"2026-12-01T10:00:00Z\"}" \
    >base/scores.json
printf '# Tinselwick: the best game of this profile, %s points.\n68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n169 0x0\n11000 0x1000\n' $((low + 2)) >base/best-run.txt

# Each saving call on the profile waits 40 ms, so saving (about a dozen calls) takes about half a
# second; a round kills the program at a random moment from the first scratch file on.
export TW_SLOW="$WORK/p/ 40000"
window_us=700000

saved=0 not_saved=0 ended=0 failures=0
for round in $(seq 1 "$ROUNDS"); do
    rm -rf p && cp -r base p
    delay_us=$(( (RANDOM * 32768 + RANDOM) % window_us ))
    (export LD_PRELOAD="$SHIM" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
     exec bash -c 'cd "$1" && exec "$2" --headless --no-draw --input "$3" --frames "$4" --profile "$5"' _ \
        "$BUILD" "$BIN" "$WORK/play.txt" "$frames" "$WORK/p") >out.txt 2>err.txt &
    victim=$!
    # Saving has begun when its first scratch file appears (or the program has ended).
    while kill -0 "$victim" 2>/dev/null && ! compgen -G "$WORK/p/*.new-*" >/dev/null; do sleep 0.002; done
    sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
    if kill -9 "$victim" 2>/dev/null; then killed=1; else killed=0; fi
    set +e
    { wait "$victim"; } 2>/dev/null
    status=$?
    set -e
    [ "$killed" -eq 1 ] && [ "$status" -ne 137 ] && killed=0  # it ended before the signal came
    problem() { echo "round $round (kill after $delay_us us): $*" >&2; failures=$((failures + 1)); }
    # The next start: it must read the table without complaint and settle the best run.
    (cd "$BUILD" && exec "$BIN" --headless --no-draw --frames 1 --profile "$WORK/p") >next-out.txt 2>next-err.txt ||
        { problem "the next start failed: $(cat next-err.txt)"; continue; }
    [ ! -s next-err.txt ] || { problem "the next start said: $(cat next-err.txt)"; continue; }
    for s in $((low + 2)) $((low + 1)) $low; do
        grep -q "{\"score\": $s," p/scores.json || { problem "an earlier game ($s) was lost"; continue 2; }
    done
    if grep -q "{\"score\": $score," p/scores.json; then
        saved=$((saved + 1))
        [ -s p/best-run.txt ] && ! cmp -s base/best-run.txt p/best-run.txt ||
            { problem "the table's best is $score, the best run is still the older one"; continue; }
    else
        [ "$killed" -eq 1 ] || { problem "the program ended by itself (status $status) and its game is not saved"; continue; }
        not_saved=$((not_saved + 1))
        cmp -s base/best-run.txt p/best-run.txt || { problem "the best run changed, the table did not"; continue; }
    fi
    [ "$killed" -eq 0 ] && ended=$((ended + 1))
    stray=$(ls p | grep -v -e '^scores.json$' -e '^best-run.txt$' -e '^scores.lock$' || true)
    [ -z "$stray" ] || { problem "files left after the next start: $stray"; continue; }
done
echo "kill -9 rounds: $ROUNDS; killed before the table was written: $not_saved;" \
    "killed after it: $((saved - ended)); ended by itself before the kill: $ended; failures: $failures"
[ "$failures" -eq 0 ] || fail "$failures round(s) lost or mixed up saved data"
echo "PASS"
