# The start-up stamp of --report-startup: the first title frame shown is frame 28, and the
# moment it was presented lies between the program's start and its end on CLOCK_MONOTONIC.
# Only runs that show a title frame carry it; it needs --report; plain reports never have it.
source "$(dirname "$0")/common.bash"
cd "$WORK"

has_key() { grep -q "\"$2\":" "$1"; }
monotonic_ms() { python3 -c 'import time; print("%.3f" % (time.monotonic() * 1000))'; }
need_tool python3

before=$(monotonic_ms)
run_game --headless --frames 29 --seed 1 --report shown.json --report-startup >out.txt 2>err.txt
after=$(monotonic_ms)
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "exit status $status"; }
cat shown.json
[ "$(report_value shown.json scene)" = title ] || fail "after 29 frames the scene is not the title"
[ "$(report_value shown.json firstTitleFrame)" = 28 ] || fail "the first title frame shown is not 28"
clock=$(report_value shown.json firstTitleClockMs)
since=$(report_value shown.json firstTitleSinceMainMs)
python3 - "$before" "$clock" "$after" "$since" <<'PY' || fail "stamp $clock (since main $since) not within $before .. $after"
import sys
before, clock, after, since = map(float, sys.argv[1:])
assert before < clock < after, "clock"
assert 0 < since < clock - before, "since main"
PY

# Frame 28 never runs with --frames 28: no title frame was shown, so no stamp.
run_game --headless --frames 28 --seed 1 --report unseen.json --report-startup >out.txt 2>err.txt
[ "$status" -eq 0 ] || fail "--frames 28: exit status $status"
[ "$(report_value unseen.json scene)" = title ] || fail "after 28 frames the title is not current"
! has_key unseen.json firstTitleFrame || fail "a stamp without a title frame shown"

# Nothing is presented with --no-draw; plain reports stay as they were.
run_game --headless --no-draw --frames 40 --seed 1 --report undrawn.json --report-startup >out.txt 2>err.txt
[ "$status" -eq 0 ] || fail "--no-draw: exit status $status"
! has_key undrawn.json firstTitleFrame || fail "a stamp though nothing was drawn"
run_game --headless --frames 40 --seed 1 --report plain.json >out.txt 2>err.txt
! has_key plain.json firstTitleClockMs || fail "a stamp without --report-startup"

run_game --headless --frames 40 --report-startup >out.txt 2>err.txt
[ "$status" -eq 2 ] || fail "--report-startup without --report: exit status $status, expected 2"
grep -q -- "--report-startup only works together with --report" err.txt || fail "said: $(cat err.txt)"
echo "PASS"
