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
    # The old run ends with Escape alone in its last line; the new one (version 2) with `end`
    # in that frame, and without Escape's bit, which a pad's button 9 also sets.
    grep -qx "version 2" "$new" || fail "$name: the new best run is not version 2"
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

    # Replayed with a profile of its own, it is saved again as it is (but for the date).
    game --no-draw --profile "$WORK/q-$name" --input "$new" --report /dev/null >out.txt 2>err.txt ||
        fail "$name: game run with a profile failed"
    diff -u <(grep -v '^#' "$new") <(grep -v '^#' "q-$name/best-run.txt") || fail "$name: a game run is saved differently"

    # As a run link: the link carries the script whole, and the script it carries replays the same.
    link=$("$BIN" --run-link "$new") || fail "$name: --run-link failed"
    python3 - "${link#index.html?run=}" decoded.txt <<'PY' || fail "$name: the link does not decode"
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

# The title shows a saved game run as its demonstration, after 30 idle seconds (loading: 28).
game --profile "$WORK/p-gift-then-bomb" --frames $((28 + 1875 + 120)) --report "$WORK/demo.json" >out.txt 2>err.txt
[ "$(report_value demo.json demo)" = true ] || { cat err.txt >&2; fail "no demonstration of a game run"; }
grep -q 'cannot be shown' err.txt && fail "the game run was refused as a demonstration: $(cat err.txt)"
[ -s p-gift-then-bomb/best-run.txt ] || fail "the game run was set aside"
echo "PASS"
