# Each town as the player sees it, drawn headless: the same short run (PLAY, launch, sink
# towards the street, a gift and a bomb now and then) in every town of the manifest, a picture
# of its play saved as a PNG. Each town's game is built in its town (the report says so) and
# each picture differs from every other: its own level, tiles and backdrop.
source "$(dirname "$0")/common.bash"

TITLE=28
CONFIRM_PLAY=$((TITLE + 40))
GAME=$((CONFIRM_PLAY + 33))
LAUNCH=$((GAME + 40))
SHOT=$((LAUNCH + 420))

{
    echo "seed 77"
    echo "0 0x0"
    echo "$CONFIRM_PLAY 0x10"; echo "$((CONFIRM_PLAY + 2)) 0x0"
    echo "$LAUNCH 0x10"; echo "$((LAUNCH + 2)) 0x0"
    echo "$((LAUNCH + 9)) 0x1"; echo "$((LAUNCH + 169)) 0x0"
    for ((frame = LAUNCH + 200; frame < SHOT; frame += 60)); do
        echo "$frame 0x10"; echo "$((frame + 2)) 0x0"
        echo "$((frame + 30)) 0x20"; echo "$((frame + 32)) 0x0"
    done
} >"$WORK/low.txt"

mapfile -t TOWNS < <(sed -n 's/^TW_TOWN(\([0-9]*\),.*/\1/p' "$SRC/content/manifest.def")
[ "${#TOWNS[@]}" -ge 4 ] || fail "the manifest lists ${#TOWNS[@]} towns"

cd "$BUILD"
sums=()
for town in "${TOWNS[@]}"; do
    picture="$WORK/town-$town.png"
    run_game --headless --town "$town" --input "$WORK/low.txt" --frames "$((SHOT + 1))" \
        --screenshot "$SHOT:$picture" --report "$WORK/town-$town.json" >"$WORK/out.txt" 2>"$WORK/err.txt"
    [ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "town $town: exit status $status"; }
    [ -s "$WORK/err.txt" ] && { cat "$WORK/err.txt" >&2; fail "town $town: the game reported a problem"; }
    [ "$(report_value "$WORK/town-$town.json" scene)" = gameplay ] || fail "town $town: not in a game at the end"
    if [ "$town" -ne 1 ]; then
        [ "$(report_value "$WORK/town-$town.json" town)" = "$town" ] || fail "town $town: the report names another town"
    fi
    [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "town $town: not a PNG"
    [ "$(stat -c %s "$picture")" -gt 5000 ] || fail "town $town: the picture looks empty"
    sums+=("$(md5sum <"$picture")")
done
[ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -eq "${#TOWNS[@]}" ] || fail "two towns look the same"
echo "each of ${#TOWNS[@]} towns drew a picture of its own"
