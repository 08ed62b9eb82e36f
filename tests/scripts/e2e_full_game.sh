# A whole session of the real program from an input script: loading, title, PLAY, launch, a
# full 180-second game with gifts and bombs dropped and the sleigh steered, the results, back
# to the title, EXIT. The frame numbers below follow from the scenes' timings alone, so the
# report's frame count and the state at the end of the clock are exact.
source "$(dirname "$0")/common.bash"

# Loading: 4 frames of fade-in, 19 of loading rows, 5 of fade-out; the title's first frame is 28.
TITLE=28
CONFIRM_PLAY=$((TITLE + 40))          # the title has faded in fully (32 frames)
GAME=$((CONFIRM_PLAY + 33))           # 32 frames of fade-out, then the hand-over frame
LAUNCH=$((GAME + 40))                 # the game has faded in
END=$((LAUNCH + 10801))               # 10800 frames of clock, then the frame it drops below 0
CONFIRM_RESULTS=$((END + 60))
TITLE_AGAIN=$((CONFIRM_RESULTS + 65)) # 64 frames of fade-out at 4 a frame, then the hand-over
DOWN_TO_EXIT=$((TITLE_AGAIN + 40))
CONFIRM_EXIT=$((TITLE_AGAIN + 60))
TOTAL=$((CONFIRM_EXIT + 32))          # the 33rd frame returns no scene and is not counted
STEER_FRAMES=60                       # Down held: the sleigh sinks 2 pixels a frame
START_Y=$((5 * 32 + 16))              # the start tile of level 1 is in row 5

{
    echo "# a full game"
    echo "seed 1224"
    echo "0 0x0"
    echo "$CONFIRM_PLAY 0x10"; echo "$((CONFIRM_PLAY + 2)) 0x0"
    echo "$LAUNCH 0x10"; echo "$((LAUNCH + 2)) 0x0"
    echo "$((LAUNCH + 9)) 0x1"; echo "$((LAUNCH + 9 + STEER_FRAMES)) 0x0"
    # A gift, then a bomb, every 90 frames; a turn now and then. The sleigh stays high above
    # the roofs, out of reach of the explosions, so the clock runs its plain 10800 frames.
    turn=0x2
    for ((frame = LAUNCH + 160; frame < END - 200; frame += 90)); do
        echo "$frame 0x10"; echo "$((frame + 2)) 0x0"
        echo "$((frame + 45)) 0x20"; echo "$((frame + 47)) 0x0"
        if (( (frame - LAUNCH) % 900 < 90 )); then
            echo "$((frame + 70)) $turn"; echo "$((frame + 72)) 0x0"
            if [ "$turn" = 0x2 ]; then turn=0x4; else turn=0x2; fi
        fi
    done
    echo "$CONFIRM_RESULTS 0x10"; echo "$((CONFIRM_RESULTS + 2)) 0x0"
    echo "$DOWN_TO_EXIT 0x1"; echo "$((DOWN_TO_EXIT + 2)) 0x0"
    echo "$CONFIRM_EXIT 0x10"; echo "$((CONFIRM_EXIT + 2)) 0x0"
} >"$WORK/game.txt"

# Runs the program headless without drawing from the build folder, where Resource/ is made;
# fails the test unless it exits with 0.
play() {
    set +e
    (cd "$BUILD" && exec "$BIN" --headless --no-draw "$@") >"$WORK/out.txt" 2>"$WORK/err.txt"
    local code=$?
    set -e
    [ "$code" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "tinselwick $*: exit status $code"; }
}

# The whole session ends on the title through EXIT.
play --input "$WORK/game.txt" --record "$WORK/recorded.txt" --report "$WORK/session.json"
cat "$WORK/session.json"
[ "$(report_value "$WORK/session.json" scene)" = title ] || fail "the session did not end on the title"
[ "$(report_value "$WORK/session.json" frames)" = "$TOTAL" ] || fail "the session ran $(report_value "$WORK/session.json" frames) frames, not $TOTAL"
[ "$(report_value "$WORK/session.json" exitCode)" = 0 ] || fail "exit code in the report is not 0"

# The same script stopped just before and just after the clock runs out.
play --input "$WORK/game.txt" --frames "$END" --report "$WORK/last_second.json"
[ "$(report_value "$WORK/last_second.json" scene)" = gameplay ] || fail "no game at frame $END"
[ "$(report_value "$WORK/last_second.json" timeLeft)" = 0 ] || fail "the clock is not at 0 in its last frame"
[ "$(report_value "$WORK/last_second.json" finished)" = false ] || fail "the game ended a frame early"

play --input "$WORK/game.txt" --frames "$((END + 1))" --report "$WORK/results.json"
cat "$WORK/results.json"
value() { report_value "$WORK/results.json" "$1"; }
[ "$(value scene)" = gameplay ] || fail "no game at the end of the clock"
[ "$(value finished)" = true ] || fail "the game did not end when the clock ran out"
[ "$(value launched)" = true ] || fail "the game was never launched"
[ "$(value timeLeft)" = 0 ] || fail "timeLeft is not 0 at the end"

# Counters: "[a, b, c]" -> three numbers.
triple() { grep "\"$1\"" "$WORK/results.json" | sed -E 's/.*\[([0-9]+), ([0-9]+), ([0-9]+)\].*/\1 \2 \3/'; }
read -r e_single e_couple e_broken < <(triple explodeCount)
read -r g_single g_couple g_broken < <(triple giftCount)
score=$(value score)
bonus=$(value bonus)
scoring=$((e_couple + e_broken))
rewarded=$((g_single + g_broken))
[ $((e_single + e_couple + e_broken)) -gt 0 ] || fail "no bomb caught anybody"
[ $((g_single + g_couple + g_broken)) -gt 0 ] || fail "no gift reached anybody"
[ "$scoring" -gt 0 ] || fail "no scoring explosion in a whole game"
# Every scoring hit is worth 100 plus a bonus that only gifts raise, 20 at a time, and that
# wrong hits lower by 5: a multiple of 5 between these bounds.
[ $((score % 5)) -eq 0 ] || fail "score $score is not a multiple of 5"
[ "$score" -ge $((100 * scoring)) ] || fail "score $score is below 100 per scoring hit ($scoring)"
[ "$score" -le $((scoring * (100 + 20 * rewarded))) ] || fail "score $score is above what $scoring hits could give"
[ "$bonus" -le $((20 * rewarded)) ] || fail "bonus $bonus is above 20 per rewarded gift ($rewarded)"
[ $((bonus % 5)) -eq 0 ] || fail "bonus $bonus is not a multiple of 5"
# The sleigh was steered down by exactly STEER_FRAMES frames of 2 pixels.
player_y=$(grep '"player"' "$WORK/results.json" | sed -E 's/.*"y": (-?[0-9]+).*/\1/')
[ "$player_y" -eq $(((START_Y + 2 * STEER_FRAMES) * 256)) ] || fail "the sleigh is at y $player_y"

# The recording replays to the identical session and the identical results.
play --input "$WORK/recorded.txt" --report "$WORK/replay.json"
diff -u "$WORK/session.json" "$WORK/replay.json" || fail "the replayed session ended differently"
play --input "$WORK/recorded.txt" --frames "$((END + 1))" --report "$WORK/replay_results.json"
diff -u "$WORK/results.json" "$WORK/replay_results.json" || fail "the replayed game has other results"
echo "PASS"
