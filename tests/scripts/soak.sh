# Soak run: the random player (--monkey) plays game after game headless for SOAK_FRAMES frames
# (default 50000; in a sanitizer build SOAK_FRAMES_SANITIZED, default 30000, since -O0 with the
# sanitizers runs about ten times slower) while the program's resident memory (VmRSS) is
# sampled from /proc every SOAK_SAMPLE_SECONDS (2 ms: an undrawn warm-up game lasts only a tenth of a second).
#
# Passes when the run ends with status 0 and no sanitizer report (leak detection on), the report
# counts the whole games expected for its length, and memory stayed flat after warm-up:
#   largest sample of the soak run's second half <= SOAK_RSS_MARGIN_KB + the larger of the
#   warm-up run's peak RSS and the largest sample of the soak run's first half
#   (default 3072 kB; 4096 kB in a sanitizer build, whose allocator settles over the first few
#   games and varies by a megabyte or two from run to run). The music players are built on a
#   thread of their own; on a busy machine the second one can finish after the short warm-up
#   run has ended, adding about 2 MB to the soak run alone. A leak of a little per game shows
#   beyond the margin in `make soak`'s million frames (some ninety games).
# The warm-up run is the same run (same seeds, so the same frames) cut after its first whole
# game: start-up, loading, the title, a game and its results. Memory that grows with the frames
# played shows at the end of the soak run; a passing bump during its first games does not count.
# Samples end once the report is written, which happens after the game has shut down and before
# the leak check at exit (which needs memory of its own).
source "$(dirname "$0")/common.bash"
cd "$WORK"

sanitized=false
grep -q '^TINSELWICK_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null && sanitized=true
if $sanitized; then
    FRAMES=${SOAK_FRAMES:-${SOAK_FRAMES_SANITIZED:-30000}}
else
    FRAMES=${SOAK_FRAMES:-50000}
fi
SEED=${SOAK_SEED:-20251224}
MONKEY=${SOAK_MONKEY:-7}
MARGIN_KB=${SOAK_RSS_MARGIN_KB:-$($sanitized && echo 4096 || echo 3072)}
SAMPLE_SECONDS=${SOAK_SAMPLE_SECONDS:-0.002}
MIN_SAMPLES=8

# The slowest whole game the monkey can play, in frames. The loading screen runs frames 0 to 27.
# Each wait for a fresh Z (title, start of the game, results) is counted as 200 frames, several
# times what the monkey needs; the title fades out in at most 32 frames, the clock runs
# 10800 frames and ends in the 10801st, the results fade out in 64 frames plus the hand-over.
LOADING=28
Z_WAIT=200
FIRST_GAME=$((LOADING + Z_WAIT + 32 + Z_WAIT + 10801))
NEXT_GAME=$((Z_WAIT + 65 + Z_WAIT + 32 + Z_WAIT + 10801))
[ "$FRAMES" -gt "$FIRST_GAME" ] ||
    fail "SOAK_FRAMES=$FRAMES: a soak run must last longer than its warm-up, one whole game ($FIRST_GAME frames)"
expected_games=$((1 + (FRAMES - FIRST_GAME) / NEXT_GAME))

# A small quarantine (1 MB): memory freed when a game ends is held back by AddressSanitizer
# until the quarantine is full, which with a large one takes many games and looks like growth.
# Leaks are reported at exit. Our settings come last so that they win.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1:detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$SRC/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1"

read_rss() {  # sets rss to the resident kB of process $1, empty once it is gone (no fork)
    local key value rest
    rss=
    while read -r key value rest; do
        if [ "$key" = "VmRSS:" ]; then
            rss=$value
            return
        fi
    done 2>/dev/null <"/proc/$1/status" || true
}

# Waits SAMPLE_SECONDS without starting a process: a read with a time-out on a pipe that no one
# writes to. Forking `sleep` would cost more than the wait itself on a busy machine.
exec {pause_fd}<> <(:)
pause() { read -r -t "$SAMPLE_SECONDS" -u "$pause_fd" _ || true; }

# run_sampled NAME FRAMES: one monkey run; sets status, seconds and samples (kB, in order).
run_sampled() {
    local name=$1 frames=$2 pid start end
    start=$(date +%s.%N)
    "$BIN" --headless --no-draw --frames "$frames" --seed "$SEED" --monkey "$MONKEY" --report "$name.json" \
        >"$name.out" 2>"$name.err" &
    pid=$!
    samples=()
    while kill -0 "$pid" 2>/dev/null && [ ! -s "$name.json" ]; do
        read_rss "$pid"
        [ -n "$rss" ] && samples+=("$rss")
        pause
    done
    status=0
    wait "$pid" || status=$?
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
}

check_clean() {  # NAME, with status set: no sanitizer report, status 0, a report of the whole run
    if grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$1.err"; then
        cat "$1.err" >&2
        fail "$1 run: the sanitizers reported a fault"
    fi
    [ "$status" -eq 0 ] || { cat "$1.err" >&2; fail "$1 run: exit status $status"; }
    [ -s "$1.json" ] || fail "$1 run: no report written"
    [ "$(report_value "$1.json" exitCode)" = 0 ] || fail "$1 run: report exitCode is not 0"
}

peak_of_samples() {
    peak=0
    local value
    for value in "${samples[@]}"; do [ "$value" -gt "$peak" ] && peak=$value; done
    return 0
}

run_sampled warmup "$FIRST_GAME"
echo "soak: warm-up of $FIRST_GAME frames in $seconds s, exit status $status"
warmup_status=$status
peak_of_samples
warmup_peak=$peak
warmup_samples=${#samples[@]}

run_sampled soak "$FRAMES"
started=$(report_value soak.json gamesStarted 2>/dev/null || true)
finished=$(report_value soak.json gamesFinished 2>/dev/null || true)
peak_of_samples
count=${#samples[@]}
half=$((count / 2))
first_max=0 second_max=0 last=0
for ((i = 0; i < count; ++i)); do
    value=${samples[i]}
    if [ "$i" -lt "$half" ]; then
        [ "$value" -gt "$first_max" ] && first_max=$value
    else
        [ "$value" -gt "$second_max" ] && second_max=$value
    fi
    last=$value
done

# The figures first, so that a failing run shows them too.
for run in warmup soak; do
    grep -h 'SUMMARY: ' "$run.err" | sed "s/^/soak: $run run: /" || true
done
echo "soak: $FRAMES frames in $seconds s, exit status $status (seed $SEED, monkey $MONKEY$($sanitized && echo ', sanitizers'))"
echo "soak: games started ${started:-?}, finished ${finished:-?} (expected at least $expected_games finished)"
echo "soak: RSS kB: warm-up peak $warmup_peak ($warmup_samples samples); soak peak $peak ($count samples):" \
    "first half max $first_max, second half max $second_max, last $last"

soak_status=$status
status=$warmup_status
check_clean warmup
status=$soak_status
check_clean soak
[ "$(report_value soak.json frames)" = "$FRAMES" ] || fail "the run ended after $(report_value soak.json frames) frames, not $FRAMES"
[ -n "$started" ] && [ -n "$finished" ] || fail "the report has no game counts"
[ "$finished" -ge "$expected_games" ] ||
    fail "$finished games finished in $FRAMES frames, expected at least $expected_games"
[ "$started" -ge "$finished" ] && [ "$started" -le $((finished + 1)) ] ||
    fail "$started games started but $finished finished"
[ "$warmup_samples" -ge "$MIN_SAMPLES" ] && [ "$count" -ge "$MIN_SAMPLES" ] ||
    fail "too few memory samples ($warmup_samples, $count); lower SOAK_SAMPLE_SECONDS"
# The baseline is the larger of the warm-up peak and the soak run's own first half: on a busy
# machine the music players may not even be built within the short warm-up run.
baseline=$(( warmup_peak > first_max ? warmup_peak : first_max ))
# A short run (the CI smoke of a second or two) cannot tell growth from the music players
# finishing their build late on a busy machine: its memory figures are printed, and flatness is
# judged on long runs (`make soak`).
if [ "$FRAMES" -lt "${SOAK_MEMORY_CHECK_FRAMES:-200000}" ]; then
    echo "soak: memory not judged below ${SOAK_MEMORY_CHECK_FRAMES:-200000} frames"
    echo PASS
    exit 0
fi
[ "$second_max" -le $((baseline + MARGIN_KB)) ] ||
    fail "resident memory grew: $second_max kB in the second half of the soak run, $baseline kB after warm-up (margin $MARGIN_KB kB)"
echo "PASS"
