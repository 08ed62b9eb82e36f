# Best runs in both formats through the real program. Runs saved from program start (PLAY on the
# title, a `random` line in the frame the game was built) replay to the very reports they gave
# when they were saved (tests/fixtures/best-runs). Each, replayed with a profile, is saved again as
# a `game` run holding only the game's own frames, which replays to the same game, is saved again
# unchanged, travels in a run link, and is shown by the title as its demonstration.
source "$(dirname "$0")/common.bash"
cd "$WORK"
fixtures="$SRC/tests/fixtures/best-runs"

# Runs the program from the build folder (where Resource/ is), headless; paths given to it are
# absolute.
game() { (cd "$BUILD" && exec "$BIN" --headless "$@"); }

# The mask lines of a script ("FRAME MASK"), frames shifted back by $2.
masks_from() { awk -v from="$2" '$1 ~ /^[0-9]+$/ && $1 >= from { printf "%d %s\n", $1 - from, $2 }' "$1"; }

# The report without its frame count: everything the game and its tally show.
game_part() { grep -v '^  "frames": ' "$1"; }

checked=0
for name in gift-then-bomb street-paused shipped-demo; do
    old="$fixtures/$name.txt"
    [ "$name" = shipped-demo ] && old="$SRC/content/demo/demo-run.txt"
    built=$(awk '$1 == "random" { print $2; exit }' "$old")
    [ -n "$built" ] || fail "$name: not a run from program start (no random line)"

    # As saved, whatever the seed: the report it gave when it was saved.
    game --no-draw --seed 1 --input "$old" --report "$WORK/old-$name.json" >out.txt 2>err.txt || {
        cat err.txt >&2
        fail "$name: replay from program start failed"
    }
    diff -u "$fixtures/$name.report.json" "old-$name.json" || fail "$name: a run from program start replays differently"

    # Played again with a profile, it is saved as its game alone.
    game --no-draw --seed 2 --profile "$WORK/p-$name" --input "$old" --report /dev/null >out.txt 2>err.txt ||
        fail "$name: replay with a profile failed"
    new="$WORK/p-$name/best-run.txt"
    [ -s "$new" ] || fail "$name: no best run saved"
    grep -q '^random ' "$new" && fail "$name: the new best run holds a random line"
    state=$(awk '$1 == "random" { print $3, $4; exit }' "$old")
    [ "$(awk '$1 == "game" { print $2, $3 }' "$new")" = "$state" ] || fail "$name: the game line is not the game's start"
    # The same buttons from the frame the game was built, and nothing of the title before it.
    # The old run ends with Escape alone in its last line; the new one (version 3, the
    # recorder's) with `end` in that frame, and without Escape's bit, which a pad's button 9 also sets.
    grep -qx "version 3" "$new" || fail "$name: the new best run is not version 3"
    escape=$(awk '$1 ~ /^[0-9]+$/ { frame = $1; mask = $2 } END { if (mask == "0x1000") print frame }' "$old")
    [ -n "$escape" ] || fail "$name: the old run does not end with Escape"
    [ "$(awk '$1 == "end" { print $2 }' "$new")" = $((escape - built)) ] || fail "$name: the new best run ends elsewhere"
    diff -u <(masks_from "$old" "$built" | sed '$d') <(masks_from "$new" 0) >/dev/null ||
        fail "$name: the new best run's buttons are not the game's"
    [ "$(masks_from "$new" 0 | wc -l)" = "$(awk '$1 ~ /^[0-9]+$/' "$new" | wc -l)" ] || fail "$name: mask lines before frame 0"

    # It replays to the same game: only the program's frame count differs (no title in it).
    game --no-draw --seed 3 --input "$new" --report "$WORK/new-$name.json" >out.txt 2>err.txt || {
        cat err.txt >&2
        fail "$name: the game run does not replay"
    }
    diff -u <(game_part "$fixtures/$name.report.json") <(game_part "new-$name.json") ||
        fail "$name: the game run replays to another game"
    [ "$(report_value "new-$name.json" frames)" -lt "$(report_value "old-$name.json" frames)" ] ||
        fail "$name: the game run is not shorter than the run from program start"

    # A --record of either replay holds the script's `game` or `random` lines: it starts the same
    # game and replays to the same report.
    game --no-draw --input "$new" --record "$WORK/rec-$name.txt" --report /dev/null >out.txt 2>err.txt ||
        fail "$name: recording the game run's replay failed"
    grep -q '^game ' "rec-$name.txt" || fail "$name: the recording of a game run's replay has no game line"
    game --no-draw --input "$WORK/rec-$name.txt" --report "$WORK/rec-$name.json" >out.txt 2>err.txt ||
        fail "$name: the recording of the game run's replay does not replay"
    diff -u "new-$name.json" "rec-$name.json" || fail "$name: the recording of a game run's replay replays differently"
    game --no-draw --seed 1 --input "$old" --record "$WORK/rec-old-$name.txt" --report /dev/null >out.txt 2>err.txt ||
        fail "$name: recording the replay from program start failed"
    [ "$(grep -c '^random ' "rec-old-$name.txt")" = "$(grep -c '^random ' "$old")" ] ||
        fail "$name: the recording of a replay from program start lacks its random lines"
    game --no-draw --input "$WORK/rec-old-$name.txt" --report "$WORK/rec-old-$name.json" >out.txt 2>err.txt ||
        fail "$name: the recording of the replay from program start does not replay"
    diff -u "$fixtures/$name.report.json" "rec-old-$name.json" ||
        fail "$name: the recording of a replay from program start replays differently"

    # Replayed with a profile of its own, it is saved again as it is (but for the date).
    game --no-draw --profile "$WORK/q-$name" --input "$new" --report /dev/null >out.txt 2>err.txt ||
        fail "$name: game run with a profile failed"
    diff -u <(grep -v '^#' "$new") <(grep -v '^#' "q-$name/best-run.txt") || fail "$name: a game run is saved differently"

    # As a run link: the link carries the script whole, and the script it carries replays the same.
    link=$("$BIN" --run-link "$new") || fail "$name: --run-link failed"
    python3 - "${link#index.html#run=}" decoded.txt <<'PY' || fail "$name: the link does not decode"
import base64, gzip, sys
text = sys.argv[1]
open(sys.argv[2], "wb").write(gzip.decompress(base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))))
PY
    cmp -s decoded.txt "$new" || fail "$name: the link does not carry the best run"
    game --no-draw --input "$WORK/decoded.txt" --report "$WORK/link-$name.json" >out.txt 2>err.txt ||
        fail "$name: the link's script does not replay"
    diff -u "new-$name.json" "link-$name.json" || fail "$name: the link's script replays differently"
    checked=$((checked + 1))
done
[ "$checked" = 3 ] || fail "only $checked runs checked"

# A pad's button 9 (its left-stick click) sets Escape's bit. Held a while in a game recorded as
# version 2 it ends nothing: the game plays to the very same report, the best run saved from it
# keeps the presses and replays to the same game, and the title's demonstration of it goes on
# past them. Without the version line (a script of before), the bit still ends the run there.
old="$fixtures/gift-then-bomb.txt"
built=$(awk '$1 == "random" { print $2; exit }' "$old")
from=$((built + 1000))
to=$((built + 1600))
python3 - "$old" "$from" "$to" >pad.txt <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()
start, stop = int(sys.argv[2]), int(sys.argv[3])
masks, others = {}, []
for line in lines:
    words = line.split()
    if len(words) == 2 and words[0].isdigit():
        masks[int(words[0])] = int(words[1], 16)
    else:
        others.append(line)
last = max(masks)
assert masks.pop(last) == 0x1000, "the run ends with Escape alone"
def at(frame):
    return masks[max(f for f in masks if f <= frame)]
held = {start: at(start) | 0x1000, stop + 1: at(stop + 1)}
held.update({f: m | 0x1000 for f, m in masks.items() if start < f <= stop})
masks.update(held)
print("version 2")
print("\n".join(others))
for frame in sorted(masks):
    print(f"{frame} {masks[frame]:#x}")
print(f"end {last}")
PY
game --no-draw --input "$WORK/pad.txt" --report "$WORK/pad.json" >out.txt 2>err.txt || { cat err.txt >&2; fail "pad run failed"; }
diff -u "$fixtures/gift-then-bomb.report.json" pad.json || fail "a pad's button 9 changed the game or ended it"
grep -v '^version' pad.txt >pad-v1.txt
game --no-draw --input "$WORK/pad-v1.txt" --report "$WORK/pad-v1.json" >out.txt 2>err.txt || fail "pad run (version 1) failed"
[ "$(report_value pad-v1.json frames)" = $((from + 1)) ] || fail "in a version 1 script Escape's bit no longer ends the run"
game --no-draw --profile "$WORK/p-pad" --input "$WORK/pad.txt" --report /dev/null >out.txt 2>err.txt || fail "pad run with a profile failed"
pressed=0
while read -r frame mask; do
    [[ $frame =~ ^[0-9]+$ ]] && (( (mask & 0x1000) != 0 )) && pressed=$((pressed + 1))
done <p-pad/best-run.txt
[ "$pressed" -gt 0 ] || fail "the saved best run lost the pad's button 9"
game --no-draw --input "$WORK/p-pad/best-run.txt" --report "$WORK/pad-best.json" >out.txt 2>err.txt || fail "the pad's best run does not replay"
diff -u <(game_part "$fixtures/gift-then-bomb.report.json") <(game_part pad-best.json) ||
    fail "the best run saved with a pad's button 9 replays to another game"
game --no-draw --profile "$WORK/p-pad" --frames $((28 + 1875 + 1700)) --report "$WORK/pad-demo.json" >out.txt 2>err.txt
[ "$(report_value pad-demo.json demo)" = true ] || fail "the demonstration ended at the pad's button 9"

# The title shows a saved game run as its demonstration, after 30 idle seconds (loading: 28).
game --profile "$WORK/p-gift-then-bomb" --frames $((28 + 1875 + 120)) --report "$WORK/demo.json" >out.txt 2>err.txt
[ "$(report_value demo.json demo)" = true ] || { cat err.txt >&2; fail "no demonstration of a game run"; }
grep -q 'cannot be shown' err.txt && fail "the game run was refused as a demonstration: $(cat err.txt)"
[ -s p-gift-then-bomb/best-run.txt ] || fail "the game run was set aside"
echo "PASS"
