# Signals and pipes from outside: a closed terminal (SIGHUP), Ctrl-C (SIGINT) and a termination
# request (SIGTERM) end a run like closing the window, with its report written whole; SIGPIPE
# ends nothing; output into a pipe whose reader has gone is a failure reported with exit status
# 1; standard error a closed pipe does not stop the game at its first message; a report is
# never emptied before the run has something to write.
source "$(dirname "$0")/common.bash"
need_tool python3
cd "$WORK"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
closed_pipe() { python3 "$SRC/tests/scripts/closed_pipe.py" "$@"; }
# Waits until the program has set up its signal handling (SIGPIPE ignored, the last step), so
# that a signal sent next meets the program's handlers, not the defaults it started with.
wait_handlers() {
    local mask
    for _ in $(seq 1 200); do
        mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null || true)
        [ -n "$mask" ] && (( (0x$mask >> 12) & 1 )) && return 0
        sleep 0.05
    done
    fail "the program did not set up its signal handling within 10 s"
}

# The report is complete JSON with the keys of a run that played.
check_report() {
    local file=$1 what=$2
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert r["frames"] > 0 and r["exitCode"] == 0' "$file" ||
        fail "$what: the report is not whole: '$(cat "$file")'"
}

# signal | what the program says when it ends
while read -r signal said; do
    "$BIN" --headless --frames 10000000 --report "$signal.json" >"$signal.out" 2>"$signal.err" &
    game=$!
    wait_handlers "$game"
    sleep 0.3  # into the game's frames
    kill -"$signal" "$game"
    status=0
    wait "$game" || status=$?
    [ "$status" -eq 0 ] || fail "$signal: exit status $status, expected 0: $(cat "$signal.err")"
    grep -q "$said" "$signal.err" || fail "$signal: said '$(cat "$signal.err")', expected '$said'"
    check_report "$signal.json" "$signal"
done <<'TABLE'
HUP SIGHUP (the terminal was closed): the game ends
INT SIGINT (interrupted): the game ends
TERM SIGTERM (asked to end): the game ends
TABLE

# SIGPIPE sent to a run ends nothing: it plays to its last frame.
"$BIN" --headless --frames 1500 --report pipe.json >pipe.out 2>pipe.err &
game=$!
wait_handlers "$game"
kill -PIPE "$game" 2>/dev/null || true
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "SIGPIPE: exit status $status, expected 0"
[ "$(report_value pipe.json frames)" = 1500 ] || fail "SIGPIPE: the run stopped after $(report_value pipe.json frames) frames"

# Output into a pipe nobody reads: stream | arguments | exit status | message on stderr (or -).
printf '# a run\nseed 4\n60 0x10\n61 0x0\n' >script.txt
# A damaged score table: the run says so on stderr, its first message, and plays on.
mkdir damaged
echo "not a score table" >damaged/scores.json
while IFS='|' read -r stream arguments expected message; do
    read -r -a words <<<"$arguments"
    status=$(closed_pipe "$stream" "$BIN" "${words[@]}" 2>err.txt)
    [ "$status" = "$expected" ] || fail "'$arguments' with $stream closed: exit status $status, expected $expected: $(cat err.txt)"
    [ "$message" = - ] || grep -q -- "$message" err.txt || fail "'$arguments' with $stream closed said '$(cat err.txt)'"
    case " $arguments " in *" --report "*) check_report closed.json "'$arguments' with $stream closed" ;; esac
done <<'TABLE'
stdout|--help|1|could not write to standard output
stdout|--version|1|could not write to standard output
stdout|--run-link script.txt|1|could not write to standard output
stderr|--frames abc|2|-
stderr|--headless --frames 600 --report closed.json --input script.txt --profile damaged|0|-
TABLE

# A report into a named pipe whose reader goes away during the run: the write fails, is said,
# and gives exit status 1 (the program is not killed by SIGPIPE).
mkfifo report-pipe
exec {reader}<>report-pipe  # a reader, so that the program can open the pipe
"$BIN" --headless --frames 1500 --report report-pipe >out.txt 2>err.txt {reader}<&- &
game=$!
for _ in $(seq 1 200); do  # until the program holds the pipe open
    find "/proc/$game/fd" -lname "*report-pipe" 2>/dev/null | grep -q . && break
    sleep 0.05
done
exec {reader}<&-
status=0
wait "$game" || status=$?
[ "$status" -eq 1 ] || fail "a report into a pipe nobody reads any more: exit status $status, expected 1: $(cat err.txt)"
grep -q "the report was not written: Broken pipe" err.txt || fail "a report into a gone reader said: $(cat err.txt)"

# A report opened at the start keeps the last run's until this one writes its own: a run killed
# outright (nothing can be written then) leaves the old report whole, never an empty file.
"$BIN" --headless --frames 60 --report kept.json >/dev/null 2>&1 || fail "a short run failed"
cp kept.json before.json
"$BIN" --headless --frames 10000000 --report kept.json >/dev/null 2>&1 &
game=$!
sleep 0.7
kill -KILL "$game"
wait "$game" 2>/dev/null || true
cmp -s kept.json before.json || fail "a run killed outright changed the old report: '$(cat kept.json)'"
echo "PASS"
