# The real program, headless for 120 frames: exits 0 and writes a sane report; drawing or not
# makes no difference to the game's state; a screenshot is a PNG picture.
source "$(dirname "$0")/common.bash"

cd "$WORK"  # not the program's folder: it must find its Resource folder by itself
run_game --headless --frames 120 --seed 7 --report drawn.json --screenshot 60:shot.png >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "exit status $status, expected 0"; }
[ -s drawn.json ] || fail "no report written"
cat drawn.json

[ "$(report_value drawn.json frames)" = 120 ] || fail "report frames is not 120"
[ "$(report_value drawn.json exitCode)" = 0 ] || fail "report exitCode is not 0"
scene=$(report_value drawn.json scene)
case "$scene" in
    loading|title|gameplay) ;;
    *) fail "after 120 frames the scene is '$scene'" ;;
esac

[ -s shot.png ] || fail "no screenshot written"
[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "shot.png is not a PNG"

run_game --headless --no-draw --frames 120 --seed 7 --report undrawn.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "--no-draw run: exit status $status"; }
diff -u drawn.json undrawn.json || fail "the report depends on drawing"
echo "PASS"
