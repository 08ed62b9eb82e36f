# kill -9 at random moments while a finished game is being saved: whatever the moment, the table
# reads back whole, the games saved before are all still there, a game whose program ended by
# itself is saved, and after the next start the best run is the table's best game. The saving
# calls are slowed down (tests/support/FaultInjection.c) so that the kills land inside it.
# KILL_ROUNDS rounds (by default three for town 1 and two for each other, for CI; the long run
# sets hundreds); the tally is printed.
# The rounds are run for a game of town 1 (its run in best-run.txt), for the town of a day (its
# day's best beside its game, its run headed by its town and day) and, when the program has a
# second town, for a game of town 2 (its run in best-run-town-2.txt, town 1's left as it was),
# all over a profile whose table is of version 1.
source "$(dirname "$0")/common.bash"
cd "$WORK"
SHIM="$BUILD/tests/libtw_fault_injection.so"
[ -f "$SHIM" ] || fail "no fault library at $SHIM"
ROUNDS=${KILL_ROUNDS:-3}
OTHER_ROUNDS=${KILL_ROUNDS:-2}  # for the town of the day and a second town, beside town 1's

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

# kill_rounds TOWN RUN_FILE SCORE [DAY]: the rounds for a game of that town (the town of the
# day DAY when given) scoring SCORE, whose run is kept in RUN_FILE.
kill_rounds() {
local town=$1 run_file=$2 town_score=$3 day=${4:-} rounds=$ROUNDS
local choice=(--town "$town")
[ -z "$day" ] || choice=(--day "$day")
# The game becomes its town's best (and its run the town's) when it beats the base profile's.
local best=1
[ "$run_file" != best-run.txt ] || [ "$town_score" -gt $((low + 2)) ] || best=0
local saved=0 not_saved=0 ended=0 failures=0
[ "$town" -eq 1 ] && [ -z "$day" ] || rounds=$OTHER_ROUNDS
for round in $(seq 1 "$rounds"); do
    rm -rf p && cp -r base p
    delay_us=$(( (RANDOM * 32768 + RANDOM) % window_us ))
    (export LD_PRELOAD="$SHIM" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
     exec bash -c 'cd "$1" && exec "$2" --headless --no-draw --input "$3" --frames "$4" --profile "$5" "$6" "$7"' _ \
        "$BUILD" "$BIN" "$WORK/play.txt" "$frames" "$WORK/p" "${choice[@]}") >out.txt 2>err.txt &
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
    problem() { echo "town $town, round $round (kill after $delay_us us): $*" >&2; failures=$((failures + 1)); }
    # The next start: it must read the table without complaint and settle the best run.
    (cd "$BUILD" && exec "$BIN" --headless --no-draw --frames 1 --profile "$WORK/p") >next-out.txt 2>next-err.txt ||
        { problem "the next start failed: $(cat next-err.txt)"; continue; }
    [ ! -s next-err.txt ] || { problem "the next start said: $(cat next-err.txt)"; continue; }
    for s in $((low + 2)) $((low + 1)) $low; do
        grep -q "{\"score\": $s," p/scores.json || { problem "an earlier game ($s) was lost"; continue 2; }
    done
    if grep -q "{\"score\": $town_score," p/scores.json; then
        saved=$((saved + 1))
        if [ "$best" -eq 1 ]; then
            [ -s "p/$run_file" ] && ! cmp -s "base/$run_file" "p/$run_file" ||
                { problem "the table's best is $town_score, the best run is still the older one"; continue; }
        else
            cmp -s "base/$run_file" "p/$run_file" || { problem "a game below the best changed the best run"; continue; }
        fi
        if [ "$town" -ne 1 ] || [ -n "$day" ]; then
            grep -qx "town $town" "p/$run_file" || { problem "the town's best run is not headed by its town"; continue; }
        fi
        if [ -n "$day" ]; then
            grep -qx "day $day" "p/$run_file" || { problem "the day's best run is not headed by its day"; continue; }
            grep -q "{\"day\": \"$day\", \"town\": $town, \"score\": $town_score," p/scores.json ||
                { problem "the game is in the table but not as its day's best"; continue; }
        fi
    else
        [ "$killed" -eq 1 ] || { problem "the program ended by itself (status $status) and its game is not saved"; continue; }
        not_saved=$((not_saved + 1))
        if [ -e "base/$run_file" ]; then
            cmp -s "base/$run_file" "p/$run_file" || { problem "the best run changed, the table did not"; continue; }
        else
            [ ! -e "p/$run_file" ] || { problem "a best run of a game the table does not hold"; continue; }
        fi
    fi
    [ "$run_file" = best-run.txt ] || cmp -s base/best-run.txt p/best-run.txt ||
        { problem "town 1's best run changed"; continue; }
    [ "$killed" -eq 0 ] && ended=$((ended + 1))
    stray=$(ls p | grep -v -e '^scores.json$' -e '^best-run.txt$' -e '^scores.lock$' -e "^$run_file\$" || true)
    [ -z "$stray" ] || { problem "files left after the next start: $stray"; continue; }
done
echo "town $town${day:+ (day $day)}: kill -9 rounds: $rounds; killed before the table was written: $not_saved;" \
    "killed after it: $((saved - ended)); ended by itself before the kill: $ended; failures: $failures"
[ "$failures" -eq 0 ] || fail "$failures round(s) of town $town lost or mixed up saved data"
}

kill_rounds 1 best-run.txt "$score"
# The town of a day (town 1 while the program has one town): the day's best saved with the game.
day=2027-01-04
(cd "$BUILD" && exec "$BIN" --headless --no-draw --input "$WORK/play.txt" --frames $frames --day $day \
    --profile "$WORK/daily") >out.txt 2>err.txt || { cat err.txt >&2; fail "the scripted game did not run as the day's"; }
daily_town=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["daily"][0]["town"])' daily/scores.json)
daily_file=best-run.txt
[ "$daily_town" -eq 1 ] || daily_file=best-run-town-$daily_town.txt
kill_rounds "$daily_town" "$daily_file" "$(report_value daily/scores.json lastScore)" "$day"
# A second town, when the program has one: its game's score from a run of its own.
if (cd "$BUILD" && exec "$BIN" --headless --no-draw --input "$WORK/play.txt" --frames $frames --town 2 \
        --profile "$WORK/second") >out.txt 2>err.txt; then
    kill_rounds 2 best-run-town-2.txt "$(python3 -c 'import json,sys; t=json.load(open(sys.argv[1]))["towns"]; print([x for x in t if x["town"] == 2][0]["games"][0]["score"])' second/scores.json)"
elif grep -q -- "--town needs a town from 1 to 1," err.txt; then
    echo "the program has one town: the rounds of a second town wait for it"
else
    cat err.txt >&2
    fail "the scripted game did not run in town 2"
fi
echo "PASS"
