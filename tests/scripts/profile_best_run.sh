# The player's saved data through the real program: a finished game enters scores.json, the
# best game is saved as best-run.txt, which replays from program start to the same score; runs
# without --profile touch no saved data; pause replays; an idle title shows the demonstration;
# a town's best run is kept in its own file and replays in its town.
source "$(dirname "$0")/common.bash"
cd "$WORK"
export HOME="$WORK/home"
mkdir -p "$HOME"

python3 "$SRC/tests/scripts/strategy.py" gift-then-bomb 4242 >play.txt

# Runs the program from the build folder (where Resource/ is), headless.
game() { (cd "$BUILD" && exec "$BIN" --headless "$@"); }

set +e
game --no-draw --profile "$WORK/profile" --input "$WORK/play.txt" --report "$WORK/first.json" >out.txt 2>err.txt
status=$?
set -e
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "scripted game: exit status $status"; }
cat first.json
[ "$(report_value first.json gamesFinished)" = 1 ] || fail "one game should have finished"
[ -s profile/scores.json ] || fail "no scores.json in the profile"
cat profile/scores.json
score=$(report_value profile/scores.json lastScore)
[ "$score" -gt 0 ] || fail "the scripted game scored nothing"
[ "$(report_value first.json bestScore)" = "$score" ] || fail "bestScore is not the game's score"
# The game's line: {"score": S, "bonus": B, "explodeCount": [...], "giftCount": [...], "date": ...}
entry=$(grep -o '{"score": [^}]*}' profile/scores.json | head -n1)
[ "$(echo "$entry" | grep -o '"score": [0-9]*')" = "\"score\": $score" ] || fail "the table's best is not the game"
[ -s profile/best-run.txt ] || fail "no best-run.txt"
ls profile | grep -qv -e '^scores.json$' -e '^best-run.txt$' -e '^scores.lock$' && fail "stray files: $(ls profile)"

# The best run alone, from program start, with another seed given: the same game.
set +e
game --no-draw --seed 1 --input "$WORK/profile/best-run.txt" --report "$WORK/best.json" >out.txt 2>err.txt
status=$?
set -e
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "best-run replay: exit status $status"; }
cat best.json
[ "$(report_value best.json finished)" = true ] || fail "the best run does not end on the results"
for key in score bonus explodeCount giftCount; do
    saved=$(echo "$entry" | grep -o "\"$key\": [^a-z\"]*" | sed 's/, *$//')
    replayed=$(grep -o "\"$key\": [^a-z\"]*" best.json | head -n1 | sed 's/, *$//')
    [ "$saved" = "$replayed" ] || fail "best-run.txt replays to $replayed, the table holds $saved"
done

# A worse second game keeps the best run and moves the last score.
python3 "$SRC/tests/scripts/strategy.py" idle >idle.txt
cp profile/best-run.txt best-before.txt
game --no-draw --profile "$WORK/profile" --input "$WORK/idle.txt" --report "$WORK/second.json" >out.txt 2>err.txt
grep -q '"lastScore": 0,' profile/scores.json || fail "the last score is not the idle game's"
[ "$(report_value second.json bestScore)" = "$score" ] || fail "bestScore changed after a worse game"
cmp -s best-before.txt profile/best-run.txt || fail "a worse game replaced the best run"

# A game of town 2 and one of the town of a day: each enters its town's table, its best run is
# kept in its town's own file headed by its town (and day) line, and replays there, from any
# seed and without --town, to the score the table holds; town 1's best run stays as it was.
cp profile/best-run.txt town-one-before.txt
for choice in "--town 2" "--day 2027-01-04"; do
    game --no-draw --profile "$WORK/profile" --input "$WORK/play.txt" $choice >out.txt 2>err.txt ||
        { cat err.txt >&2; fail "$choice: the scripted game did not run"; }
    # The script goes back to the title: the game is read from the table.
    if [ "$choice" = "--town 2" ]; then
        town=2
        played=$(python3 -c 'import json,sys; t=[x for x in json.load(open(sys.argv[1]))["towns"] if x["town"] == 2]; print(t[0]["games"][0]["score"] if t and t[0].get("games") else "none")' profile/scores.json)
    else
        town=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["daily"][0]["town"])' profile/scores.json)
        played=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["daily"][0]["score"])' profile/scores.json)
    fi
    [ "$played" != none ] || fail "$choice: the game is not in town 2's table"
    best=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); t=int(sys.argv[2]); g=d["games"] if t == 1 else [x for x in d["towns"] if x["town"] == t][0]["games"]; print(g[0]["score"])' profile/scores.json "$town")
    if [ "$best" != "$played" ]; then
        echo "$choice: the game ($played) is not its town's best ($best): its run is not kept"
        continue
    fi
    file=best-run.txt
    [ "$town" -eq 1 ] || file=best-run-town-$town.txt
    [ -s "profile/$file" ] || fail "$choice: no $file"
    grep -qx "town $town" "profile/$file" || fail "$choice: $file is not headed by its town"
    if [ "$choice" = "--day 2027-01-04" ]; then
        grep -qx "day 2027-01-04" "profile/$file" || fail "$choice: $file is not headed by its day"
    fi
    game --no-draw --seed 3 --input "$WORK/profile/$file" --report "$WORK/choice-replay.json" >out.txt 2>err.txt ||
        { cat err.txt >&2; fail "$choice: $file does not replay"; }
    [ "$(report_value choice-replay.json town)" = "$town" ] || fail "$choice: $file replays in another town"
    [ "$(report_value choice-replay.json score)" = "$played" ] ||
        fail "$choice: $file replays to $(report_value choice-replay.json score), the game made $played"
done
[ "$town" -eq 1 ] || cmp -s town-one-before.txt profile/best-run.txt || fail "a game of another town changed town 1's best run"

# Without --profile, automated runs neither read nor write saved data.
game --no-draw --input "$WORK/play.txt" --frames 300 --report "$WORK/none.json" >out.txt 2>err.txt
[ ! -e "$XDG_DATA_HOME" ] && [ -z "$(ls -A "$HOME")" ] || fail "a run without --profile wrote saved data"
[ "$(report_value none.json bestScore)" = null ] || fail "a run without --profile read a best score"

# Pause (0x2000) in a script: the game stands still, and the recording replays the same.
{
    echo "seed 99"
    echo "40 0x10"; echo "41 0x0"; echo "120 0x10"; echo "121 0x0"
    echo "300 0x20"; echo "301 0x0"; echo "330 0x2000"; echo "331 0x0"
    echo "400 0x11"; echo "500 0x0"; echo "600 0x2000"; echo "601 0x21"; echo "640 0x0"
    echo "900 0x2000"; echo "901 0x0"
} >pause.txt
game --no-draw --input "$WORK/pause.txt" --frames 1000 --record "$WORK/pause-rec.txt" --report "$WORK/p1.json" >out.txt 2>err.txt
[ "$(report_value p1.json paused)" = true ] || fail "a game paused at frame 900 is not reported paused"
# Launched at frame 120: unpaused, at most 10,800 - 879 frames would be left at frame 999.
left=$(report_value p1.json timeLeft)
[ "$left" -gt $((10800 - 879)) ] || fail "time left $left: the clock ran while paused"
game --no-draw --input "$WORK/pause-rec.txt" --frames 1000 --report "$WORK/p2.json" >out.txt 2>err.txt
diff -u p1.json p2.json || fail "the paused game's recording replays differently"

# An idle title plays the best run as a demonstration after 1,875 frames.
frame=$((28 + 1875 + 200))
game --profile "$WORK/profile" --frames $((frame + 1)) --screenshot "$frame:$WORK/demo.png" \
    --report "$WORK/demo.json" >out.txt 2>err.txt
[ "$(report_value demo.json scene)" = title ] || fail "the demonstration is not played by the title"
[ "$(report_value demo.json demo)" = true ] || fail "no demonstration after 30 idle seconds"
[ -s demo.png ] || fail "no screenshot of the demonstration"
game --profile "$WORK/profile" --frames $((28 + 1800)) --report "$WORK/nodemo.json" >out.txt 2>err.txt
[ "$(report_value nodemo.json demo)" = false ] || fail "a demonstration before 30 idle seconds"

# Without a saved run the title shows the demonstration that ships with the game, which replays
# to the score its first line gives.
game --frames $((28 + 1875 + 60)) --report "$WORK/shipped.json" >out.txt 2>err.txt
[ "$(report_value shipped.json demo)" = true ] || fail "no shipped demonstration without a profile"
game --no-draw --input "$BUILD/Resource/demo/demo-run.txt" --report "$WORK/shipped-replay.json" >out.txt 2>err.txt
stated=$(head -n2 "$BUILD/Resource/demo/demo-run.txt" | grep -o '[0-9]* points' | grep -o '[0-9]*')
[ "$(report_value shipped-replay.json finished)" = true ] || fail "the shipped demonstration does not finish its game"
[ "$(report_value shipped-replay.json score)" = "$stated" ] ||
    fail "the shipped demonstration scores $(report_value shipped-replay.json score), its notes say $stated"
echo "PASS"
