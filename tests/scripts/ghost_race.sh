# The ghost of the best run through the real program: a game with a best run in its profile
# races it, and its report is the report of the same game without a ghost plus the ghost's
# score; --race FILE races a run given; Ghost=0 in the settings flies none; drawn or not, the
# player's game is the same; a run that holds no game is refused.
source "$(dirname "$0")/common.bash"
cd "$WORK"

python3 "$SRC/tests/scripts/strategy.py" gift-then-bomb 4242 >best-play.txt
python3 "$SRC/tests/scripts/strategy.py" bombs 99 >other-play.txt

# Runs the program from the build folder (where Resource/ is), headless.
game() { (cd "$BUILD" && exec "$BIN" --headless "$@"); }
# The bombing game's report is written on its results (its time runs out at about frame 10,920).
OnResults=10950
# A report without the lines a ghost and a profile add.
player_part() { grep -v -e '^  "ghost": ' -e '^  "bestScore": ' "$1" | sed -E 's/,$//'; }
ghost_score() { grep -E '^  "ghost": ' "$1" | sed -E 's/.*"score": ([0-9-]+).*/\1/'; }

game --no-draw --profile "$WORK/profile" --input "$WORK/best-play.txt" --report "$WORK/best.json" >out.txt 2>err.txt ||
    { cat err.txt >&2; fail "the first game did not run"; }
[ -s profile/best-run.txt ] || fail "no best-run.txt after a scoring game"
best=$(report_value best.json bestScore)
[ "$best" -gt 0 ] || fail "the first game scored nothing"

# Another game, racing the best run from the profile, and the same game without any.
cp -r profile raced-profile
game --no-draw --frames $OnResults --profile "$WORK/raced-profile" --input "$WORK/other-play.txt" --report "$WORK/raced.json" >out.txt 2>err.txt ||
    { cat err.txt >&2; fail "the raced game did not run"; }
game --no-draw --frames $OnResults --input "$WORK/other-play.txt" --report "$WORK/alone.json" >out.txt 2>err.txt ||
    { cat err.txt >&2; fail "the game alone did not run"; }
cat raced.json
[ "$(report_value raced.json finished)" = true ] || fail "the raced game's report is not on its results"
[ "$(ghost_score raced.json)" = "$best" ] || fail "the ghost did not end on the best run's score $best"
grep -q '"ghost"' alone.json && fail "a game without a profile raced a ghost"
diff <(player_part alone.json) <(player_part raced.json) || fail "the ghost changed the player's game"
[ "$(report_value raced.json score)" != "$best" ] || fail "the fixture's two games should differ"

# Ghost=0 in the settings: no ghost, though the profile has a best run.
printf '[Game]\nGhost=0\n' >no-ghost.ini
cp -r profile quiet-profile
game --no-draw --frames $OnResults --config "$WORK/no-ghost.ini" --profile "$WORK/quiet-profile" --input "$WORK/other-play.txt" \
    --report "$WORK/quiet.json" >out.txt 2>err.txt || { cat err.txt >&2; fail "the game with Ghost=0 did not run"; }
grep -q '"ghost"' quiet.json && fail "Ghost=0 still raced a ghost"
diff <(player_part alone.json) <(player_part quiet.json) || fail "Ghost=0 changed the game"

# --race: a run raced by the same game replayed: both end on the same score, the new best.
other=$(report_value raced.json score)
[ "$(report_value raced.json bestScore)" = "$other" ] || fail "the bombing game is not the new best"
game --no-draw --frames $OnResults --race "$WORK/raced-profile/best-run.txt" --input "$WORK/other-play.txt" \
    --report "$WORK/self.json" >out.txt 2>err.txt || { cat err.txt >&2; fail "--race did not run"; }
[ "$(ghost_score self.json)" = "$other" ] || fail "--race: the ghost of the run did not score $other"
diff <(player_part alone.json) <(player_part self.json) || fail "--race changed the game it raced beside"

# A run headed by its town is raced in games of that town only.
{ printf 'version 2\ntown 2\n'; grep -v -e '^version' -e '^#' profile/best-run.txt; } >town2-run.txt
game --no-draw --frames 3000 --town 2 --race "$WORK/town2-run.txt" --input "$WORK/other-play.txt" \
    --report "$WORK/town2.json" >out.txt 2>err.txt || { cat err.txt >&2; fail "the town 2 race did not run"; }
[ "$(report_value town2.json town)" = 2 ] || fail "the town 2 race was not played in town 2"
[ -n "$(ghost_score town2.json)" ] || fail "a town 2 run was not raced in town 2"
game --no-draw --frames 3000 --race "$WORK/town2-run.txt" --input "$WORK/other-play.txt" \
    --report "$WORK/town1.json" >out.txt 2>err.txt || { cat err.txt >&2; fail "the town 1 game did not run"; }
grep -q '"ghost"' town1.json && fail "a town 2 run was raced in town 1"

# Drawn: the first minute and a half of a game, with and without a ghost, drawn and not.
game --frames 5500 --race "$WORK/profile/best-run.txt" --input "$WORK/other-play.txt" --report "$WORK/drawn.json" \
    --screenshot 3000:"$WORK/ghost.png" >out.txt 2>err.txt || { cat err.txt >&2; fail "the drawn race did not run"; }
game --no-draw --frames 5500 --input "$WORK/other-play.txt" --report "$WORK/undrawn.json" >out.txt 2>err.txt ||
    { cat err.txt >&2; fail "the undrawn game did not run"; }
[ -s ghost.png ] || fail "no screenshot of the race"
[ -n "$(ghost_score drawn.json)" ] || fail "the drawn race's report has no ghost"
diff <(player_part undrawn.json) <(player_part drawn.json) || fail "the drawn ghost changed the player's game"

# A run that cannot be raced is refused before anything starts.
run_game --headless --no-draw --race "$WORK/missing.txt" --frames 10 2>err.txt
[ "$status" -ne 0 ] || fail "--race with a missing file succeeded"
printf '# nothing here\n100 0x10\n' >no-game.txt
run_game --headless --no-draw --race "$WORK/no-game.txt" --frames 10 2>err.txt
[ "$status" -ne 0 ] || fail "--race with a script holding no game succeeded"
grep -q "cannot be raced: it holds no game" err.txt || { cat err.txt >&2; fail "--race: no reason given"; }
run_game --headless --race 2>err.txt
[ "$status" -ne 0 ] || fail "--race without a file succeeded"
echo "ghost race: ok (best $best)"
