# Saving under faults and odd output targets, through the real program. Failed system calls come
# from a preloaded library (tests/support/FaultInjection.c): a failed read of the table at any
# moment leaves it untouched and says the game was not saved; a failed write says exactly what
# was and was not saved; a best run left half put in place is finished by the next start. Output
# files that cannot take the output (a full disk, a named pipe nobody reads) end the run with
# status 1 and a message, never with a wait; a lock held by another copy costs a bounded wait,
# and SIGTERM meanwhile ends the program with its report; no folder for saved data says so once.
source "$(dirname "$0")/common.bash"
cd "$WORK"
SHIM="$BUILD/tests/libtw_fault_injection.so"
[ -f "$SHIM" ] || fail "no fault library at $SHIM"

python3 "$SRC/tests/scripts/strategy.py" gift-then-bomb 4242 >play.txt
# The program from the build folder (where Resource/ is), headless, never longer than a minute.
game() { (cd "$BUILD" && exec timeout -k 5 60 "$BIN" --headless --no-draw "$@"); }

set +e
game --profile "$WORK/first" --input "$WORK/play.txt" >out.txt 2>err.txt
status=$?
set -e
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "scripted game: exit status $status"; }
score=$(report_value first/scores.json lastScore)
[ "$score" -gt 100 ] || fail "the scripted game scored only $score"

# Profiles to start from: the scripted game is third in `above`, the new best in `below`.
table() {
    local games="" s
    for s in "$@"; do
        games+="${games:+,}{\"score\": $s, \"bonus\": 0, \"explodeCount\": [1, 2, 3], \"giftCount\": [4, 5, 6], \"date\": \"2026-12-01T10:00:00Z\"}"
    done
    printf '{\n  "version": 1,\n  "lastScore": %s,\n  "games": [%s]\n}\n' "$1" "$games"
}
mkdir above below
table $((score + 5000)) $((score + 4000)) $((score / 2)) >above/scores.json
table $((score / 2)) $((score / 3)) >below/scores.json
# An older best run the title can show: PLAY, the game built, launched, run out.
printf '# an older best run\n68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n169 0x0\n11000 0x1000\n' | tee above/best-run.txt >below/best-run.txt

# LABEL | FIXTURE | TW_FAULT: CALL ERRNO TEXT [SKIP [COUNT]] | table after (kept/saved) | best run after (kept/new) | said
cases=(
    "stat fails (ESTALE) at the game's end|above|fstat 116 scores.json 1 1|kept|kept|was not saved: $WORK/p/scores.json cannot be read (Stale file handle)"
    "open fails (EIO) at the game's end|above|open 5 scores.json 1 1|kept|kept|was not saved: $WORK/p/scores.json cannot be read (Input/output error)"
    "every read fails (EIO)|above|read 5 scores.json|kept|kept|the table is left as it was"
    "the new table cannot be written (ENOSPC)|above|write 28 scores.json.new|kept|kept|No space left on device; the table is left as it was"
    "the new table does not reach the disk (EIO)|above|fsync 5 scores.json.new|kept|kept|Input/output error; the table is left as it was"
    "the new table cannot be renamed (EIO)|below|rename 5 scores.json|kept|kept|the table is left as it was"
    "the table is read back failing once (ESTALE) at the start|below|fstat 116 scores.json 0 1|saved|new|it is left as it is"
    "the best run cannot be written (ENOSPC)|below|write 28 best-run.txt|saved|kept|was saved, but not its run as best-run.txt"
    "the best run cannot be put in place (EIO)|below|rename 5 best-run.txt 1 1|saved|pending|its run is put in place as best-run.txt at the next start"
)
failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r label fixture fault table_after run_after said <<<"$row"
    rm -rf p && cp -r "$fixture" p
    set +e
    (export LD_PRELOAD="$SHIM" TW_FAULT="$fault" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
     game --profile "$WORK/p" --input "$WORK/play.txt" --report "$WORK/r.json") >out.txt 2>err.txt
    status=$?
    set -e
    problem() { echo "case '$label': $*" >&2; sed 's/^/    /' err.txt >&2; failures=$((failures + 1)); }
    if [ "$status" -ne 0 ]; then problem "exit status $status"; continue; fi
    grep -qF -- "$said" err.txt || { problem "stderr does not say '$said'"; continue; }
    case $table_after in
    kept) cmp -s "$fixture/scores.json" p/scores.json || { problem "the table was changed"; continue; } ;;
    saved) grep -q "\"lastScore\": $score," p/scores.json && grep -q "{\"score\": $score," p/scores.json ||
        { problem "the game is not in the table"; continue; } ;;
    esac
    case $run_after in
    kept) cmp -s "$fixture/best-run.txt" p/best-run.txt || { problem "the best run was changed"; continue; } ;;
    new) [ -s p/best-run.txt ] && ! cmp -s "$fixture/best-run.txt" p/best-run.txt ||
        { problem "the best run is not the new best game"; continue; } ;;
    pending)
        cmp -s "$fixture/best-run.txt" p/best-run.txt || { problem "the best run was changed"; continue; }
        # The next start puts it in place: the table and the run agree again.
        game --profile "$WORK/p" --frames 5 >out.txt 2>err.txt
        [ -s p/best-run.txt ] && ! cmp -s "$fixture/best-run.txt" p/best-run.txt ||
            { problem "the next start did not put the run in place"; continue; }
        [ ! -e p/best-run.txt.pending ] || { problem "the pending run stayed"; continue; } ;;
    esac
    stray=$(ls p | grep -v -e '^scores.json$' -e '^best-run.txt$' -e '^scores.lock$' -e '^best-run.txt.pending$' || true)
    [ -z "$stray" ] || { problem "files left behind: $stray"; continue; }
    echo "ok: $label"
done
[ "$failures" -eq 0 ] || fail "$failures saving case(s) above"

# Output targets: LABEL | ARGUMENTS | STATUS | said. /dev/full takes no byte; a named pipe nobody
# reads would block a plain open for ever.
mkfifo pipe
outputs=(
    "report into a full disk|--frames 40 --report /dev/full|1|the report was not written: No space left on device"
    "recording into a full disk|--frames 40 --record /dev/full|1|the recording '/dev/full' was not written completely"
    "screenshot into a full disk|--frames 40 --screenshot 30:/dev/full|1|cannot write '/dev/full': No space left on device"
    "report into a named pipe|--frames 40 --report $WORK/pipe|2|it is a named pipe that nothing reads"
    "recording into a named pipe|--frames 40 --record $WORK/pipe|2|it is a named pipe that nothing reads"
    "screenshot into a named pipe|--frames 40 --screenshot 30:$WORK/pipe|1|it is a named pipe that nothing reads"
    "settings from a named pipe|--frames 40 --config $WORK/pipe|2|is not a regular file"
)
for row in "${outputs[@]}"; do
    IFS='|' read -r label arguments expected said <<<"$row"
    set +e
    # shellcheck disable=SC2086 # the arguments are words
    (cd "$BUILD" && exec timeout -k 2 20 "$BIN" --headless $arguments) >out.txt 2>err.txt
    status=$?
    set -e
    [ "$status" -eq "$expected" ] || { cat err.txt >&2; fail "$label: exit status $status, expected $expected"; }
    grep -qF -- "$said" err.txt || fail "$label: stderr does not say '$said': $(cat err.txt)"
    echo "ok: $label"
done

# The lock held by another copy: a bounded wait, then the game plays without saving.
mkdir locked
flock locked/scores.lock sleep 60 &
holder=$!
cleanup_hooks+=("kill $holder 2>/dev/null")
sleep 0.3
start=$(date +%s%N)
set +e
game --profile "$WORK/locked" --frames 10 --report "$WORK/locked.json" >out.txt 2>err.txt
status=$?
set -e
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || fail "with the lock held: exit status $status"
[ "$took" -lt 15000 ] || fail "with the lock held the start took $took ms"
grep -q "waiting for another copy of the game to release" err.txt || fail "the wait is not said: $(cat err.txt)"
grep -q "scores are not saved this time" err.txt || fail "playing without saving is not said: $(cat err.txt)"
[ "$(report_value locked.json frames)" = 10 ] || fail "the game did not run after the wait"
echo "ok: the lock held by another copy ($took ms)"

# A quit signal while waiting (SIGTERM, a closed terminal's SIGHUP, Ctrl-C's SIGINT): the
# program ends normally, with its report.
for signal in TERM HUP INT; do
    rm -f "$WORK/term.json"
    (cd "$BUILD" && exec "$BIN" --headless --no-draw --profile "$WORK/locked" --frames 10 --report "$WORK/term.json") \
        >out.txt 2>err.txt &
    waiting=$!
    sleep 1
    kill -"$signal" "$waiting"
    set +e
    wait "$waiting"
    status=$?
    set -e
    [ "$status" -eq 0 ] || fail "SIG$signal while waiting for the lock: exit status $status"
    [ "$(report_value "$WORK/term.json" frames)" = 0 ] || fail "SIG$signal while waiting: no report: $(cat "$WORK/term.json")"
    echo "ok: SIG$signal while waiting for the lock"
done
kill "$holder" 2>/dev/null || true

# No folder for saved data can be named: one line says so.
set +e
(cd "$BUILD" && env -u HOME -u XDG_DATA_HOME SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 2 30 "$BIN" --frames 5) \
    >out.txt 2>err.txt
status=$?
set -e
[ "$status" -eq 0 ] || fail "without HOME: exit status $status: $(cat err.txt)"
[ "$(grep -c "scores are not saved this time" err.txt)" = 1 ] || fail "without HOME the game said: $(cat err.txt)"
echo "ok: no HOME and no XDG_DATA_HOME"
echo "PASS"
