# Pictures of a whole game, drawn headless: the title, the start message, play low over the
# street with persons, gifts and bombs, and the results. Each is saved as a PNG and each shows
# something else; drawing the frames leaves the game exactly as a run without drawing. In
# Japanese (LANGUAGE=ja) the title and the start message are drawn with the Japanese texts,
# and the language changes nothing of the game.
source "$(dirname "$0")/common.bash"

TITLE=28
CONFIRM_PLAY=$((TITLE + 40))
GAME=$((CONFIRM_PLAY + 33))
LAUNCH=$((GAME + 40))
END=$((LAUNCH + 10801))

{
    echo "seed 77"
    echo "0 0x0"
    echo "$CONFIRM_PLAY 0x10"; echo "$((CONFIRM_PLAY + 2)) 0x0"
    echo "$LAUNCH 0x10"; echo "$((LAUNCH + 2)) 0x0"
    # Down for 160 frames: low enough that the street is in view, still above the chimneys.
    echo "$((LAUNCH + 9)) 0x1"; echo "$((LAUNCH + 169)) 0x0"
    for ((frame = LAUNCH + 200; frame < END - 200; frame += 60)); do
        echo "$frame 0x10"; echo "$((frame + 2)) 0x0"
        echo "$((frame + 30)) 0x20"; echo "$((frame + 32)) 0x0"
    done
} >"$WORK/low.txt"

SHOTS=(
    "$((TITLE + 34)):title.png"        # faded in, PLAY highlighted
    "$((GAME + 35)):start.png"         # "Dedur Oreruz!"
    "$((LAUNCH + 960)):play.png"       # persons, gifts, bombs and an explosion
    "$((END + 40)):results.png"        # the results
)
args=()
for shot in "${SHOTS[@]}"; do args+=(--screenshot "${shot%%:*}:$WORK/${shot#*:}"); done

cd "$BUILD"
run_game --headless --input "$WORK/low.txt" --frames "$((END + 41))" --report "$WORK/drawn.json" "${args[@]}" \
    >"$WORK/out.txt" 2>"$WORK/err.txt"
[ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "drawn run: exit status $status"; }
run_game --headless --no-draw --input "$WORK/low.txt" --frames "$((END + 41))" --report "$WORK/undrawn.json" \
    >"$WORK/out.txt" 2>"$WORK/err.txt"
[ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "undrawn run: exit status $status"; }
cat "$WORK/drawn.json"
diff -u "$WORK/drawn.json" "$WORK/undrawn.json" || fail "drawing changed the game"
[ "$(report_value "$WORK/drawn.json" finished)" = true ] || fail "the game had not ended at the results picture"

sums=()
for shot in "${SHOTS[@]}"; do
    file="$WORK/${shot#*:}"
    [ -s "$file" ] || fail "no picture ${shot#*:}"
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "${shot#*:} is not a PNG"
    # A real scene compresses far worse than a blank screen (a few hundred bytes).
    [ "$(stat -c %s "$file")" -gt 5000 ] || fail "${shot#*:} looks empty"
    sums+=("$(md5sum <"$file")")
done
[ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -eq "${#SHOTS[@]}" ] || fail "two of the pictures are the same"

# The same start in Japanese: other pictures (the added texts are translated), the same game.
SHORT=$((GAME + 36))
for language in en ja; do
    LANGUAGE=$language run_game --headless --input "$WORK/low.txt" --frames "$SHORT" --report "$WORK/$language.json" \
        --screenshot "$((TITLE + 34)):$WORK/title-$language.png" --screenshot "$((GAME + 35)):$WORK/start-$language.png" \
        >"$WORK/out.txt" 2>"$WORK/err.txt"
    [ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "LANGUAGE=$language run: exit status $status"; }
done
diff -u "$WORK/en.json" "$WORK/ja.json" || fail "the language changed the game"
cmp -s "$WORK/title.png" "$WORK/title-en.png" || fail "LANGUAGE=en drew another title than the default"
for shot in title start; do
    ! cmp -s "$WORK/$shot-en.png" "$WORK/$shot-ja.png" || fail "the Japanese $shot is the English one"
done
echo "PASS"
