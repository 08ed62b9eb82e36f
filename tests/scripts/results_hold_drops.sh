# A drop press in the results' first second: scripts of version 3 (what recordings write now)
# stay on the results and leave with a press after that second; version 2 scripts leave at once,
# as they always did, and so does the replay of their recording, which keeps their version.
source "$(dirname "$0")/common.bash"
cd "$WORK"

# One game built at once, launched at its frame 10; its results show from frame 10812 on.
results=10812
make_script() {  # make_script VERSION PRESS_FRAME
    printf 'version %s\ngame 0x0000000000000001 0x0000000000000001\n0 0x0\n10 0x10\n11 0x0\n' "$1"
    printf '%s 0x10\n%s 0x0\nend %s\n' "$2" $(($2 + 1)) $((results + 200))
}
scene_after() {  # scene_after VERSION PRESS_FRAME [extra options]
    make_script "$1" "$2" >"v$1-$2.txt"
    run_game --headless --no-draw --input "v$1-$2.txt" --report "v$1-$2.json" "${@:3}" >out.txt 2>err.txt
    [ "$status" -eq 0 ] || { cat err.txt >&2; fail "version $1, press at $2: exit status $status"; }
    report_value "v$1-$2.json" scene
}

# Before the results a press only drops a gift, whatever the version.
[ "$(scene_after 2 $((results - 2)))" = gameplay ] || fail "version 2: a press before the results left the game"
[ "$(scene_after 3 $((results - 2)))" = gameplay ] || fail "version 3: a press before the results left the game"
# In their first frame and their last held one.
for press in $results $((results + 59)); do
    [ "$(scene_after 2 $press)" = title ] || fail "version 2: a press at $press did not leave the results"
    [ "$(scene_after 3 $press)" = gameplay ] || fail "version 3: a press at $press left the results in their first second"
done
[ "$(scene_after 3 $((results + 60)))" = title ] || fail "version 3: a press after the first second did not leave the results"

# A version 2 replay records version 2, and that recording plays as the script did.
scene=$(scene_after 2 $results --record again.txt)
grep -qx "version 2" again.txt || fail "the recording of a version 2 replay says $(grep version again.txt)"
run_game --headless --no-draw --input again.txt --report again.json >out.txt 2>err.txt
[ "$status" -eq 0 ] || fail "replay of the recording: exit status $status"
[ "$(report_value again.json scene)" = "$scene" ] || fail "the recording of a version 2 replay plays differently"
# A live run (here the random player) records the current version.
run_game --headless --no-draw --monkey 3 --frames 200 --record live.txt >out.txt 2>err.txt
grep -qx "version 3" live.txt || fail "a new recording says $(grep version live.txt)"
echo "PASS"
