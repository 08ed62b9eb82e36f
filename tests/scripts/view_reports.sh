# The view and the camera are drawing only: the same scripted games (three strategies, each
# with its own seed) give the same report drawn in the classic picture, drawn as windows of
# other sizes show them, with either camera, and not drawn at all. Each drawn picture has the
# size its view should have.
source "$(dirname "$0")/common.bash"
need_tool python3
cd "$BUILD"

FRAMES=1500   # the launch is at 120: well over a thousand frames of play, hits and blasts
SHOT=1400
declare -A PICTURE=(
    [classic]="1024 768"
    [1920x1080-lead]="1920 1080"
    [1366x768-centred]="1366 768"
    [2560x1440-lead]="1280 720"
)
showing_args() {
    case $1 in
        classic) ;;
        1920x1080-lead) echo "--view 1920x1080 --camera lead" ;;
        1366x768-centred) echo "--view 1366x768 --camera centred" ;;
        2560x1440-lead) echo "--view 2560x1440 --camera lead" ;;
    esac
}
# A PNG's width and height from its header.
png_size() {
    python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"
}

play() {  # strategy seed showing
    local name=$1 seed=$2 showing=$3
    local out="$WORK/$name-$showing"
    # shellcheck disable=SC2046
    "$BIN" --headless --input "$WORK/$name.txt" --frames $FRAMES --report "$out.json" \
        --screenshot "$SHOT:$out.png" $(showing_args "$showing") >"$out.out" 2>"$out.err" || echo "$showing" >>"$WORK/$name.failed"
}

pids=()
for spec in "bombs 11" "gift-then-bomb 12" "street 13"; do
    read -r name seed <<<"$spec"
    python3 "$SRC/tests/scripts/strategy.py" "$name" "$seed" >"$WORK/$name.txt"
    "$BIN" --headless --no-draw --input "$WORK/$name.txt" --frames $FRAMES --report "$WORK/$name-undrawn.json" \
        >/dev/null 2>"$WORK/$name-undrawn.err" || fail "$name: the undrawn run failed"
    for showing in "${!PICTURE[@]}"; do
        play "$name" "$seed" "$showing" &
        pids+=($!)
    done
done
wait "${pids[@]}"

for name in bombs gift-then-bomb street; do
    [ -e "$WORK/$name.failed" ] && { cat "$WORK/$name"-*.err >&2; fail "$name: a drawn run failed ($(cat "$WORK/$name.failed"))"; }
    [ "$(report_value "$WORK/$name-undrawn.json" launched)" = true ] || fail "$name: the game had not started"
    [ "$(report_value "$WORK/$name-undrawn.json" frames)" = $FRAMES ] || fail "$name: the run stopped early"
    for showing in "${!PICTURE[@]}"; do
        diff -u "$WORK/$name-undrawn.json" "$WORK/$name-$showing.json" >&2 ||
            fail "$name: drawn as $showing, the game went otherwise"
        [ "$(png_size "$WORK/$name-$showing.png")" = "${PICTURE[$showing]}" ] ||
            fail "$name as $showing: a picture of $(png_size "$WORK/$name-$showing.png"), not ${PICTURE[$showing]}"
    done
    # The pictures are not all the same: the view and the camera show the town differently.
    cmp -s "$WORK/$name-classic.png" "$WORK/$name-1920x1080-lead.png" && fail "$name: the same picture twice"
done
# The games themselves differ (three strategies, three seeds).
[ "$(report_value "$WORK/bombs-undrawn.json" score)" != "$(report_value "$WORK/street-undrawn.json" score)" ] ||
    [ "$(report_value "$WORK/bombs-undrawn.json" persons)" != "$(report_value "$WORK/street-undrawn.json" persons)" ] ||
    fail "two strategies ended alike"
echo "PASS (3 games, ${#PICTURE[@]} showings each and undrawn: the same reports)"
