# The town of the day from the command line: its game is the day's (its report says the day),
# a recording of it says its town and day, and replays to the same report without --day; an
# ordinary game of town 1 is reported and recorded as before. The day's game is the same in
# every local time zone and whatever the run's seed.
source "$(dirname "$0")/common.bash"
cd "$WORK"

# PLAY, then bombs and gifts every 40 frames for a minute of the game.
{
    echo "version 2"
    echo "seed 7"
    echo "100 0x10"
    echo "101 0x0"
    for ((frame = 200; frame < 3800; frame += 40)); do
        printf "%d 0x%x\n" "$frame" $(((frame / 40) % 2 ? 0x10 : 0x20))
        echo "$((frame + 2)) 0x0"
    done
} >play.txt

run_game --headless --no-draw --input play.txt --day 2027-01-04 --frames 3900 --record daily.txt \
    --report daily.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "the day's game: exit status $status"; }
[ "$(report_value daily.json day)" = 2027-01-04 ] || fail "the report does not say the day: $(cat daily.json)"
town=$(report_value daily.json town)
[ -n "$town" ] || fail "the report of the day's game does not say its town"
grep -qx "town $town" daily.txt || fail "the recording does not say the town: $(head -5 daily.txt)"
grep -qx "day 2027-01-04" daily.txt || fail "the recording does not say the day"
[ "$(report_value daily.json score)" -gt 0 ] || fail "the day's game scored nothing: the script missed it"

# The recording alone plays the day's game again, to the same report.
run_game --headless --no-draw --input daily.txt --frames 3900 --report replayed.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "replay of the day's game: exit status $status"; }
diff -u daily.json replayed.json || fail "the recording of the day's game replays differently"

# Another day is another game; the same day is the same game in any time zone.
run_game --headless --no-draw --input play.txt --day 2027-01-05 --frames 3900 --report other.json >/dev/null 2>&1
[ "$(report_value other.json day)" = 2027-01-05 ] || fail "the day after is not reported as its day"
for zone in Pacific/Kiritimati Etc/GMT+12 Asia/Tokyo; do
    TZ=$zone run_game --headless --no-draw --input play.txt --day 2027-01-04 --frames 3900 \
        --report zone.json >/dev/null 2>&1
    diff -u daily.json zone.json || fail "the day's game differs in the time zone $zone"
done
# Whatever the run's own seed: everyone plays the same game that day.
run_game --headless --no-draw --input play.txt --day 2027-01-04 --seed 99 --frames 3900 --report seeded.json >/dev/null 2>&1
diff -u daily.json seeded.json || fail "the day's game depends on the run's seed"

# Town 1 without a day: reported and recorded as every game before there were towns.
run_game --headless --no-draw --input play.txt --town 1 --frames 3900 --record plain.txt \
    --report plain.json >/dev/null 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "town 1: exit status $status"; }
! grep -q '"town"\|"day"' plain.json || fail "a game of town 1 reports a town or day: $(cat plain.json)"
! grep -q '^town \|^day ' plain.txt || fail "a recording of town 1 says a town or day"
run_game --headless --no-draw --input play.txt --frames 3900 --report default.json >/dev/null 2>&1
diff -u plain.json default.json || fail "--town 1 is not the game the script plays without it"
# Another town: its report and recording say it, and the recording replays there.
run_game --headless --no-draw --input play.txt --town 3 --frames 3900 --record town3.txt --report town3.json \
    >/dev/null 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "town 3: exit status $status"; }
[ "$(report_value town3.json town)" = 3 ] || fail "the report of town 3's game does not say its town: $(cat town3.json)"
grep -qx "town 3" town3.txt || fail "the recording of town 3's game does not say its town"
! grep -q '^day ' town3.txt || fail "the recording of an ordinary game says a day"
run_game --headless --no-draw --input town3.txt --frames 3900 --report town3-again.json >/dev/null 2>&1
diff -u town3.json town3-again.json || fail "the recording of town 3's game replays differently"
echo "ok: the day's game, its recording and replay; another town's; town 1 as before"
