#!/usr/bin/env bash
# `make bench-web`: figures of the web build.
#   download size of the page; time from page load to the title's first frame in headless
#   Chromium; logic frames per second of the WebAssembly program under node against the
#   desktop program; frame time p99 while the random player plays in Chromium; processor time of
#   the idle title and of play against the desktop program in the same seconds; the JS heap over
#   ten minutes of play; the machine's load while measuring, since every figure here is a
#   wall-clock time.
# Usage: bench-web.sh PAGE_DIR WEB_WORK NATIVE_BINARY
set -euo pipefail
page=$(realpath "$1")
work=$(realpath "$2")
bin=$(realpath "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
node_program=$work/game/tinselwick-node.js
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tinselwick-web-bench.XXXXXX")
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
bytes=$(du -cb "$page"/* | tail -n1 | cut -f1)
echo "download size: $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1e6 }') MB; goal under 5 MB)"
du -b "$page"/* | sed "s|$page/|  |"

source "$root/tests/web/need-chromium.sh"
source "$root/tests/web/serve.sh"
serve_folder "$page" "$tmp/server.log" || { echo "the web server did not start" >&2; exit 1; }
page_run() { node "$root/tests/web/chrome_page.js" "http://127.0.0.1:$port/index.html?$1" 600 "$tmp/$2"; }

# The page's clock starts when it is loaded: the report's title time is measured from there.
for n in 1 2 3; do
  page_run "frames=40&seed=1&startup=1" "startup$n"
  grep -o '"firstTitleClockMs": [0-9.]*' "$tmp/startup$n/report.json" | cut -d' ' -f2
done | sort -n | awk '{ t[NR] = $1 } END { printf "page load to the title'\''s first frame: %.0f ms (median of 3; goal under 3000 ms)\n", t[2] }'

# Logic speed: the random player without drawing, timed for two lengths so that start-up
# (loading, compiling the WebAssembly) cancels out.
run_time() {  # run_time FRAMES COMMAND...: seconds
  local frames=$1; shift
  local start end
  start=$(date +%s.%N)
  (cd "$work" && "$@" --headless --no-draw --monkey 3 --frames "$frames" >/dev/null 2>&1)
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}
fps() { awk -v f=$((long - short)) -v a="$1" -v b="$2" 'BEGIN { print f / (a - b) }'; }
long=40000 short=2000
native_fps=$(fps "$(run_time $long "$bin")" "$(run_time $short "$bin")")
node_fps=$(fps "$(run_time $long node "$node_program")" "$(run_time $short node "$node_program")")
awk -v w="$node_fps" -v n="$native_fps" 'BEGIN {
  printf "logic frames per second: WebAssembly under node %.0f, desktop %.0f (%.0f%% of desktop; goal at least 50%%)\n",
         w, n, 100 * w / n }'

# Frame times while playing: each shown frame's work, from the start of its drawing to the
# picture being in the page's canvas (the scene, its drawing and the hand-over; the main loop's
# pacing left out), first second left out. The second figure is the hand-over alone. On two
# processors one run's p99 swings by a millisecond or two: three runs, each shown, and their median.
percentiles() {  # percentiles FILE COLUMN: "p50 p99 max count"
  tail -n +61 "$1" | cut -d' ' -f"$2" | sort -n | awk '{ t[NR] = $1 } END {
    if (NR == 0) { print "none"; exit 1 }
    i = int(NR * 0.99); if (i < 1) i = 1
    printf "p50 %.2f ms, p99 %.2f ms, max %.2f ms over %d frames", t[int(NR / 2) + 1], t[i], t[NR], NR }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for n in 1 2 3; do
  page_run "monkey=5&frames=1860&frametimes=1" "play$n"
  times=$tmp/play$n/frametimes.txt
  echo "frame time while playing in Chromium, run $n: $(percentiles "$times" 1)"
  echo "  of which handing the picture to the canvas: $(percentiles "$times" 2)"
  tail -n +61 "$times" | awk '{ if (NR == 1) first = $3; last = $3 } END {
    printf "  frames shown per second: %.1f (the game is made for 60)\n", (NR - 1) * 1000 / (last - first) }'
done
p99s=$(for n in 1 2 3; do percentiles "$tmp/play$n/frametimes.txt" 1 | sed 's/.*p99 \([0-9.]*\) ms.*/\1/'; echo; done)
echo "frame time p99 while playing: median $(echo "$p99s" | median) ms of $(echo $p99s) (goal under 8 ms)"

# Processor time of the page against the desktop program, side by side over the same seconds:
# Chromium with all its processes (tests/web/chrome_cost.js) and the desktop program in a real
# window under Xvfb (sound to the disk driver), both started together and measured from the same
# moment of the clock, 15 s after the start. The idle title (a player's page, started as a
# player starts it) and play (the random player, drawn and paced, the same game in both);
# three rounds of each, each shown, and the median ratio. Goals: idle at most 1.0 times the
# desktop's, play at most 1.5 times.
cost_seconds=${BENCH_WEB_COST_SECONDS:-20}
desktop_cpu() {  # desktop_cpu START_EPOCH_MS SECONDS ARGS...: processor seconds of the desktop program
  local start_ms=$1 seconds=$2; shift 2
  local home
  home=$(mktemp -d "$tmp/home.XXXXXX")
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE=/dev/null xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "$@" >/dev/null 2>&1 &
  local runner=$! desktop= before after
  for _ in $(seq 100); do
    desktop=$(pgrep -n -f "^$bin( |\$)" || true)
    [ -n "$desktop" ] && break
    sleep 0.1
  done
  until_ms "$start_ms"
  before=$(cpu_of "$desktop")
  until_ms $((start_ms + seconds * 1000))
  after=$(cpu_of "$desktop")
  kill "$desktop" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  awk -v a="$after" -v b="$before" 'BEGIN { printf "%.2f\n", a - b }'
}
cpu_of() { awk '{ print ($14 + $15) / 100 }' "/proc/$1/stat"; }
until_ms() { local wait_ms=$(($1 - $(date +%s%3N))); [ "$wait_ms" -le 0 ] || sleep "$(awk -v m="$wait_ms" 'BEGIN { print m / 1000 }')"; }
side_by_side() {  # side_by_side NAME QUERY DESKTOP_ARGS...: prints the ratio, after a line of figures
  local name=$1 query=$2; shift 2
  local start_ms=$(($(date +%s%3N) + 15000)) page desktop
  node "$root/tests/web/chrome_cost.js" "http://127.0.0.1:$port/index.html$query" "$start_ms" "$cost_seconds" >"$tmp/cost.json" &
  local browser_run=$!
  desktop=$(desktop_cpu "$start_ms" "$cost_seconds" "$@")
  wait "$browser_run" || { echo "$name: the page was not measured" >&2; return 1; }
  page=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["cpuSeconds"])' "$tmp/cost.json")
  awk -v n="$name" -v p="$page" -v d="$desktop" -v s="$cost_seconds" 'BEGIN {
    printf "%s: page %.2f s (%.1f%% of a core), desktop %.2f s (%.1f%%) of processor over the same %d s: %.2f times\n",
           n, p, 100 * p / s, d, 100 * d / s, s, p / (d > 0 ? d : 0.01) > "/dev/stderr"
    printf "%.2f\n", p / (d > 0 ? d : 0.01) }'
}
for kind in idle play; do
  ratios=
  for n in 1 2 3; do
    if [ "$kind" = idle ]; then
      ratio=$(side_by_side "idle title, round $n" "")
    else
      ratio=$(side_by_side "play, round $n" "?monkey=5&frames=1000000" --monkey 5 --frames 1000000)
    fi
    ratios="$ratios $ratio"
  done
  goal=$([ "$kind" = idle ] && echo 1.0 || echo 1.5)
  echo "processor, $kind: the page $(echo $ratios | tr ' ' '\n' | median) times the desktop program's (median of$ratios; goal at most $goal)"
done

# The page's memory while the random player plays for ten minutes (BENCH_WEB_HEAP_SECONDS): the
# JavaScript heap after a full collection each minute, and Chromium's resident memory; the
# heap's growth a frame (16 ms) and over an hour, from the second sample (the first minute) to the last.
heap_seconds=${BENCH_WEB_HEAP_SECONDS:-600}
heap_samples=$((heap_seconds / 60 + 1))
[ "$heap_samples" -ge 3 ] || heap_samples=3
node "$root/tests/web/chrome_cost.js" "http://127.0.0.1:$port/index.html?monkey=6&frames=100000000" \
  "$(($(date +%s%3N) + 15000))" "$heap_seconds" "$heap_samples" >"$tmp/heap.json"
python3 - "$tmp/heap.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
for (at, heap), (_, rss) in zip(r["heap"], r["rss"]):
    print(f"  after {at:6.0f} s: JS heap {heap / 1e6:7.3f} MB, Chromium resident {rss / 1e6:7.1f} MB")
(t0, h0), (t1, h1) = r["heap"][1], r["heap"][-1]
per_frame = (h1 - h0) / ((t1 - t0) * 1000 / 16)
print(f"JS heap while playing for {r['seconds']} s: {h1 - r['heap'][0][1]:+d} bytes, {per_frame:+.2f} bytes a frame from the "
      f"second sample on ({per_frame * 3600 * 1000 / 16 / 1e6:+.2f} MB an hour; goal flat)")
PY
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg)"
