# Soak run: the random player (--monkey) plays game after game headless for SOAK_FRAMES frames
# (default 50000; the sanitizer build defaults to SOAK_FRAMES_SANITIZED) while the program's
# resident memory is sampled from /proc. Passes when the run ends with status 0 and no sanitizer
# report, whole games were played at the expected pace, and memory stayed flat:
#   the largest sample of the second half <= the largest sample of the first half + SOAK_RSS_MARGIN_KB
# (the first half holds the loading screen and the first games, where memory settles).
source "$(dirname "$0")/common.bash"
cd "$WORK"

sanitized=false
grep -q '^TINSELWICK_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null && sanitized=true
if $sanitized; then
    FRAMES=${SOAK_FRAMES:-${SOAK_FRAMES_SANITIZED:-50000}}
else
    FRAMES=${SOAK_FRAMES:-50000}
fi
SEED=${SOAK_SEED:-20251224}
MONKEY=${SOAK_MONKEY:-7}
MARGIN_KB=${SOAK_RSS_MARGIN_KB:-1024}
SAMPLE_SECONDS=${SOAK_SAMPLE_SECONDS:-0.02}
MIN_SAMPLES=8

# The slowest whole game the monkey can play, in frames. The loading screen runs frames 0 to 27.
# Each wait for a fresh Z (title, start of the game, results) is counted as 200 frames, several
# times what the monkey needs; the title fades out in at most 32 frames, the clock runs
# 10800 frames and ends in the 10801st, the results fade out in 64 frames plus the hand-over.
LOADING=28
Z_WAIT=200
FIRST_GAME=$((LOADING + Z_WAIT + 32 + Z_WAIT + 10801))
NEXT_GAME=$((Z_WAIT + 65 + Z_WAIT + 32 + Z_WAIT + 10801))
expected_games=0
if [ "$FRAMES" -ge "$FIRST_GAME" ]; then
    expected_games=$((1 + (FRAMES - FIRST_GAME) / NEXT_GAME))
fi

# Small quarantine, so that freed memory held back by AddressSanitizer does not look like
# growth; leaks are reported at exit. Our settings come last so that they win.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=8:detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$SRC/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1"

rss_of() {  # resident kB of process $1, empty once it is gone
    local key value rest
    while read -r key value rest; do
        if [ "$key" = "VmRSS:" ]; then
            echo "$value"
            return
        fi
    done <"/proc/$1/status" 2>/dev/null || true
}

start=$(date +%s.%N)
"$BIN" --headless --no-draw --frames "$FRAMES" --seed "$SEED" --monkey "$MONKEY" --report report.json \
    >out.txt 2>err.txt &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
    rss=$(rss_of "$pid")
    [ -n "$rss" ] && samples+=("$rss")
    sleep "$SAMPLE_SECONDS"
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)

if grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' err.txt; then
    cat err.txt >&2
    fail "the sanitizers reported a fault"
fi
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "exit status $status"; }
[ -s report.json ] || fail "no report written"
[ "$(report_value report.json frames)" = "$FRAMES" ] || fail "the run ended after $(report_value report.json frames) frames, not $FRAMES"
[ "$(report_value report.json exitCode)" = 0 ] || fail "report exitCode is not 0"
started=$(report_value report.json gamesStarted)
finished=$(report_value report.json gamesFinished)
[ -n "$started" ] && [ -n "$finished" ] || fail "the report has no game counts"
[ "$finished" -ge "$expected_games" ] ||
    fail "$finished games finished in $FRAMES frames, expected at least $expected_games"
[ "$started" -ge "$finished" ] && [ "$started" -le $((finished + 1)) ] ||
    fail "$started games started but $finished finished"

count=${#samples[@]}
[ "$count" -ge "$MIN_SAMPLES" ] ||
    fail "only $count memory samples; raise SOAK_FRAMES or lower SOAK_SAMPLE_SECONDS"
half=$((count / 2))
first_max=0 second_max=0 first_min=${samples[0]}
for ((i = 0; i < count; ++i)); do
    value=${samples[i]}
    if [ "$i" -lt "$half" ]; then
        [ "$value" -gt "$first_max" ] && first_max=$value
        [ "$value" -lt "$first_min" ] && first_min=$value
    else
        [ "$value" -gt "$second_max" ] && second_max=$value
    fi
done
last=${samples[count - 1]}
seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
echo "soak: $FRAMES frames in $seconds s (seed $SEED, monkey $MONKEY$($sanitized && echo ', sanitizers'))"
echo "soak: games started $started, finished $finished (expected at least $expected_games)"
echo "soak: RSS kB from $count samples: first half $first_min..$first_max, second half max $second_max, last $last"
[ "$second_max" -le $((first_max + MARGIN_KB)) ] ||
    fail "resident memory grew: second half reached $second_max kB, first half at most $first_max kB (margin $MARGIN_KB kB)"
echo "PASS"
