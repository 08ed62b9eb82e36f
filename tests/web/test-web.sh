#!/usr/bin/env bash
# `make test-web`: the web build plays exactly as the desktop program does.
#   Beside every file of the page, its brotli (.br) and gzip (.gz) copy of that very file.
#   In headless Chromium, the page served from 127.0.0.1:
#     - the title's frame: same pixels as the desktop program's screenshot of that frame;
#     - lang=ja: the Japanese title as the desktop draws it under LANGUAGE=ja, unlike lang=en;
#       without lang, Japanese for a browser preferring it, English for one asking for French;
#     - a scripted game, drawn and paced by the browser: the same report as the desktop run;
#     - a longer scripted game without drawing: the same report;
#     - a whole game played with key presses: music heard, score kept across a reload;
#     - the canvas has the view's size for the room the page gives the game, shown at the
#       view's whole-number scale, and clicks land in it where they should;
#     - a phone (touch screen, 844 x 390 and 390 x 844, with a notch's safe-area insets): the
#       on-screen controls play a game whose recording replays on the desktop to the same report;
#       sideways the picture takes most of the screen, the d-pad follows a sliding thumb, the
#       results hold an early Gift and share the run with its score, and that link replays to
#       the same score; upright the page asks to be turned, and the game is given up by touch;
#     - seeds up to 2^64 - 1 and a run that presses nothing play as on the desktop;
#     - odd query strings, a missing data file, no WebAssembly, JavaScript off, seeds past
#       2^64 - 1, a run that presses nothing, a run link over 64 KB: a message stays;
#     - two tabs finishing games at once while a third idles: both games kept;
#     - a tab killed while it writes its saved games: the copy kept before stays whole;
#     - options changed in two tabs: both kept in the settings file across a reload, and read;
#     - an undrawn run without end: the tab answers and closes;
#     - the JavaScript heap flat while the random player plays;
#     - a run link made by the desktop program from its best run: the same report;
#     - a first visit downloads each file once (the page's and the service worker's requests,
#       and the server's log); after it, the page starts and shows the title with the server
#       stopped.
#   Under node (the same program, without a browser):
#     - a whole recorded game of the random player: the same report;
#     - a drawn replay: same report and same pixels at its last frame.
# Usage: test-web.sh PAGE_DIR WEB_WORK NATIVE_BINARY
set -euo pipefail
page=$(realpath "$1")
work=$(realpath "$2")
bin=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
node_program=$work/game/tinselwick-node.js
for f in "$page/index.html" "$page/tinselwick.js" "$node_program" "$bin"; do
  [ -e "$f" ] || { echo "FAIL: $f is missing (make web, make build)" >&2; exit 1; }
done
source "$here/need-chromium.sh"

# Beside every file of the page its brotli and gzip copy, holding that file as it is now.
for f in "$page"/*; do
  case $f in *.br | *.gz) [ -e "${f%.*}" ] || { echo "FAIL: $f is a copy of no file" >&2; exit 1; }; continue ;; esac
  brotli -dc "$f.br" 2>/dev/null | cmp -s - "$f" || { echo "FAIL: $f.br is missing or holds another file" >&2; exit 1; }
  gzip -dc "$f.gz" 2>/dev/null | cmp -s - "$f" || { echo "FAIL: $f.gz is missing or holds another file" >&2; exit 1; }
done
echo "ok: every file of the page has its brotli and gzip copy"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tinselwick-web-test.XXXXXX")
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$tmp"

# Input scripts: Z taps (menu, take-off, gifts) with bombs and turns between them.
make_script() {  # make_script SEED LAST_FRAME [ESCAPE_FRAME]
  echo "seed $1"
  for ((frame = 100; frame < $2; frame += 45)); do
    echo "$frame 0x10"
    echo "$((frame + 1)) 0x0"
    case $(((frame / 45) % 3)) in
      0) echo "$((frame + 10)) 0x20" ;;
      1) echo "$((frame + 10)) 0x2" ;;
      2) echo "$((frame + 10)) 0x4" ;;
    esac
    echo "$((frame + 12)) 0x0"
  done
  [ -z "${3:-}" ] || echo "$3 0x1000"
}

# The page and the scripts, served on a free port of 127.0.0.1.
mkdir site
ln -s "$page"/* site/
make_script 20261224 1150 >site/drawn.txt
make_script 77 2350 2400 >site/long.txt
cp "$here/../../content/demo/demo-run.txt" site/demo-run.txt
printf 'hello <b id="injected">there</b>\n' >site/notascript.txt
printf '# nothing but a comment, a seed and a release\nseed 5\n100 0x0\n' >site/nopress.txt
mkdir site/nodata
ln -s "$page"/* site/nodata/
rm site/nodata/tinselwick.data
source "$here/serve.sh"
serve_folder site server.log || fail "the web server did not start: $(cat server.log)"

in_chromium() {  # in_chromium NAME QUERY TIMEOUT: results in NAME/
  node "$here/chrome_page.js" "http://127.0.0.1:$port/index.html?$2" "$3" "$1" ||
    fail "$1: the page did not finish"
  [ "$(cat "$1/finished.txt")" = 0 ] || fail "$1: the game in the page ended with status $(cat "$1/finished.txt")"
}
native() { (cd "$tmp" && "$bin" "$@") || fail "native run $*: status $?"; }
same_report() {  # same_report NAME EXPECTED ACTUAL
  diff -u "$2" "$3" || fail "$1: the web build's report differs from the desktop program's"
  echo "ok: $1: same report ($(grep -o '"frames": [0-9]*' "$3"))"
}
same_pixels() {  # same_pixels NAME EXPECTED ACTUAL
  python3 "$here/../scripts/png_diff.py" "$2" "$3" || fail "$1: the pictures differ"
  echo "ok: $1: same pixels"
}

# The title's frame in the browser and on the desktop (the title's first frame is 28).
in_chromium title "frames=45&seed=7&shot=40" 180
native --headless --frames 45 --seed 7 --screenshot "40:$tmp/title-native.png" --report title-native.json
same_pixels "title screenshot in Chromium" title-native.png title/shot.png
same_report "title run in Chromium" title-native.json title/report.json
# What the page showed last (frame 44, the run's last) is that frame, pixel for pixel.
native --headless --frames 45 --seed 7 --screenshot "44:$tmp/title-native-44.png" --report /dev/null
same_pixels "last picture the page showed" title-native-44.png title/shown.png

# The page in Japanese (lang=ja): the title draws its Japanese key hints with the page's cut of
# VL Gothic exactly as the desktop program draws them with the whole font, unlike the English
# page, and the game plays the same. lang=en keeps English whatever the browser prefers.
in_chromium title-ja "frames=45&seed=7&shot=40&lang=ja" 180
in_chromium title-en "frames=45&seed=7&shot=40&lang=en" 180
LANGUAGE=ja native --headless --frames 45 --seed 7 --screenshot "40:$tmp/title-native-ja.png" --report title-native-ja.json
same_pixels "Japanese title in Chromium" title-native-ja.png title-ja/shot.png
same_pixels "English title in Chromium (lang=en)" title-native.png title-en/shot.png
if python3 "$here/../scripts/png_diff.py" title-en/shot.png title-ja/shot.png >/dev/null; then
  fail "lang=ja: the page drew the same title as in English"
fi
same_report "Japanese title run in Chromium" title-native.json title-ja/report.json
# Without lang the browser's languages choose: Japanese for a browser that prefers it, English
# for one that asks only for languages the game has no texts in.
real_chromium=$(command -v "${CHROMIUM:-chromium}")
for accept in ja-JP,en-US fr-FR,de; do
  printf '#!/bin/sh\nexec "%s" --accept-lang=%s "$@"\n' "$real_chromium" "$accept" >"chromium-$accept"
  chmod +x "chromium-$accept"
  CHROMIUM=$tmp/chromium-$accept in_chromium "title-$accept" "frames=45&seed=7&shot=40" 180
done
same_pixels "title in a browser that prefers Japanese" title-native-ja.png title-ja-JP,en-US/shot.png
same_pixels "title in a browser that prefers French" title-native.png title-fr-FR,de/shot.png

# A scripted game, drawn and paced by the browser's frames.
in_chromium drawn "input=drawn.txt&frames=1200" 300
native --headless --input site/drawn.txt --frames 1200 --report drawn-native.json
same_report "drawn scripted game in Chromium" drawn-native.json drawn/report.json

# Seeds and the random player's seeds up to 2^64 - 1, as the desktop program takes them (two
# seeds one apart play different games: a seed rounded on the way would show).
seeds="seed=18446744073709551615&monkey=10000000000000000000"
in_chromium big-seeds "nodraw=1&frames=3000&$seeds" 180
native --headless --no-draw --frames 3000 --seed 18446744073709551615 --monkey 10000000000000000000 --report big-seeds-native.json
same_report "seeds up to 2^64 - 1 in Chromium" big-seeds-native.json big-seeds/report.json

# A run that presses no button stays on the title, as on the desktop (the page says so: the
# bad-input table below).
packed() { printf '%s\n' "$1" | gzip -c | base64 -w0 | tr '+/' '-_' | tr -d '='; }
in_chromium no-press "frames=200&seed=3#run=$(packed '# nothing')" 180
printf '# nothing\n' >no-press.txt
native --headless --frames 200 --seed 3 --input no-press.txt --report no-press-native.json
same_report "a run without a press in Chromium" no-press-native.json no-press/report.json

# A longer scripted game without drawing, ended by Escape in the script.
in_chromium long "input=long.txt&nodraw=1" 180
native --headless --no-draw --input site/long.txt --report long-native.json
same_report "scripted game without drawing in Chromium" long-native.json long/report.json

# A person's game: real key presses start the page and play a whole game. Its music and
# effects reach the browser's audio output, the score is kept, and it is still there when the
# page is loaded again.
node "$here/chrome_play.js" "http://127.0.0.1:$port/index.html" played || fail "played game: the page did not play it through"
python3 - played/result.json <<'PY' || fail "played game: see above"
import json, sys
result = json.load(open(sys.argv[1]))
problems = []
if result["audioContext"] != "running":
    problems.append(f"the page's audio is {result['audioContext']}, not running")
for name in ("titleLevel", "playingLevelMin"):
    if result[name] is None or result[name] < -40:
        problems.append(f"{name} is {result[name]} dBFS: no music heard")
games = json.loads(result["scores"])["games"]
if len(games) != 1:
    problems.append(f"{len(games)} games kept, not 1")
if result["scoresAfterReload"] != result["scores"]:
    problems.append("the kept scores were not there after the page was loaded again")
for problem in problems:
    print("played game:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "ok: played game: music heard, $(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["gameSeconds"])' played/result.json) s from take-off to the kept score, kept across a reload"

# Phones: every press through the on-screen controls, two fingers at once. The page records
# the buttons the game saw; the desktop program replays that recording to the same report.
# Landscape plays the whole game; portrait flies for a while.
phone() {  # phone NAME WIDTH HEIGHT SECONDS QUERY [INSETS]
  node "$here/chrome_touch.js" "http://127.0.0.1:$port/index.html?$5" "$2" "$3" "$4" "$1" "${6:-}" ||
    fail "$1: the phone did not play"
  [ "$(cat "$1/finished.txt")" = 0 ] || fail "$1: the page ended with status $(cat "$1/finished.txt")"
  python3 "$here/check_touch.py" "$1/result.json" "$1/record.txt" || fail "$1: see above"
  native --headless --no-draw --input "$tmp/$1/record.txt" --report "$1-native.json"
  grep -v '"best' "$1-native.json" > "$1-native.compared"
  grep -v '"best' "$1/report.json" > "$1-page.compared"
  same_report "$1: game played with the on-screen controls" "$1-native.compared" "$1-page.compared"
}
phone phone-landscape 844 390 0 "record=1&seed=20261224" 47,21
phone phone-portrait 390 844 25 "frames=20000&record=1&seed=424242" 47,21
grep -q '"gamesFinished": [1-9]' phone-landscape/report.json || fail "phone-landscape: the game was not finished"
python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1])).get("turnShown") else 1)' phone-portrait/result.json ||
  fail "phone-portrait: a phone held upright was not asked to be turned"
grep -q '"scene": "title"' phone-portrait/report.json || fail "phone-portrait: the game given up did not go back to the title"
# The run shared from the landscape game's results, played from its link: the same score.
shared=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["shared"]["url"])' phone-landscape/result.json)
score=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["resultsScore"])' phone-landscape/result.json)
in_chromium shared-run "frames=12000&nodraw=1#${shared#*#}" 300
grep -q "\"score\": $score," shared-run/report.json ||
  fail "shared run: the link replays to $(grep -o '"score": [0-9]*' shared-run/report.json), not the results' $score"
echo "ok: shared run: its link replays to the results' score ($score)"

# The canvas follows the view rule: at 1920 x 1080 and 1366 x 768 (full screen and in the page),
# 2560 x 1440, a screen of pixel ratio 1.5 and ?view=classic, a game's canvas has the view's
# size at its whole-number scale; the pause's options entry takes a click, and clicks beside it
# do not; a changed room gives its view at once.
node "$here/chrome_view.js" "http://127.0.0.1:$port/index.html" view || fail "view: see above"

# Odd input of every kind: a message that stays, nothing run from the address. A run link over
# 64 KB after the "#" (which the server never sees) is refused by the page, which says how long
# a link may be.
long_link=$(head -c 70000 /dev/zero | tr '\0' 'A')
cat >bad-input.json <<EOF
[
  {"query": "frames=abc", "says": "option frames must be a whole number"},
  {"query": "seed=-1", "says": "option seed must be a whole number"},
  {"query": "monkey=abc", "says": "option monkey must be a whole number"},
  {"query": "shot=-1", "says": "option shot must be a whole number"},
  {"query": "view=wide", "says": "option view must be screen or classic"},
  {"query": "day=2027-1-4", "says": "option day must be a date as YYYY-MM-DD"},
  {"query": "frames=10&day=2027-02-30", "says": "--day needs a date as YYYY-MM-DD"},
  {"query": "frames=10&town=0", "says": "--town needs a town from 1 to"},
  {"query": "frames=%3Cimg%20src%3Dx%20onerror%3DtwInjected%3D1%3E", "says": "option frames must be a whole number"},
  {"query": "frames=99999999999999999999999", "says": "option frames must be a whole number"},
  {"query": "frames=100&lang=fr", "says": "option lang must be ja or en"},
  {"query": "lang=%3Cb%20id%3Dinjected%3E", "says": "option lang must be ja or en"},
  {"query": "frames=0", "says": "--frames needs a whole number of frames from 1 up"},
  {"query": "frames=2147483648", "says": "--frames needs a whole number of frames from 1 up"},
  {"query": "frames=10&shot=20", "says": "is never reached"},
  {"query": "monkey=1&input=drawn.txt", "says": "--monkey and --input cannot be used together"},
  {"query": "input=notascript.txt", "says": "line 1"},
  {"query": "input=missing.txt", "says": "404"},
  {"query": "input=https://example.invalid/x.txt", "says": "must come from this site"},
  {"query": "input=drawn.txt&run=$(packed '100 0x10')", "says": "either as input or as run"},
  {"query": "run=%21%21%21", "says": "damaged"},
  {"query": "run=H4sIAAAAAAAAA0tMSs7IBAAAAP__", "says": "damaged"},
  {"query": "#run=$long_link", "says": "too long (69 KB; a link carries a run of at most 64 KB)"},
  {"query": "run=$(packed '100 0x10')#run=$(packed '100 0x10')", "says": "either after ? or after #"},
  {"query": "seed=18446744073709551616", "says": "option seed must be a whole number of at most 18446744073709551615"},
  {"query": "monkey=99999999999999999999", "says": "option monkey must be a whole number of at most 18446744073709551615"},
  {"query": "seed=000000000000000000001", "says": "option seed must be a whole number of at most"},
  {"query": "#run=$(packed '# only a comment')", "says": "The run in this link presses no button"},
  {"query": "input=nopress.txt", "says": "The input script presses no button"},
  {"query": "frames=100&run=$(packed '<b id=injected>hi</b>')", "says": "line 1"},
  {"name": "missing data file", "site": "nodata", "says": "tinselwick.data could not be downloaded"},
  {"name": "no WebAssembly", "setup": "nowasm", "says": "cannot run WebAssembly"},
  {"name": "JavaScript off", "setup": "noscript", "says": "needs JavaScript"}
]
EOF
node "$here/chrome_bad_input.js" "http://127.0.0.1:$port" bad-input.json || fail "bad input: see above"

# Two tabs finish a whole game each (the demonstration's run, without drawing) while a third
# idles on the title: a tab opened afterwards finds both games kept.
node "$here/chrome_two_tabs.js" "http://127.0.0.1:$port/index.html" "input=demo-run.txt&frames=12000&nodraw=1&keep=1" two-tabs ||
  fail "two tabs: the pages did not finish"
games=$(python3 -c 'import json, sys; t = open(sys.argv[1]).read(); print(len(json.loads(t)["games"]) if t else 0)' two-tabs/scores.json)
[ "$games" = 2 ] || fail "two tabs: $games games kept, not 2"
echo "ok: two tabs: both games kept"

# A tab killed while its saved games are being written loses its own game alone: the copy kept
# before stays whole, and later tabs keep games again.
node "$here/chrome_killed_tab.js" "http://127.0.0.1:$port/index.html" "input=demo-run.txt&frames=12000&nodraw=1&keep=1" \
  server.log killed-tab || fail "killed tab: the pages did not finish"
python3 - killed-tab/result.json <<'PY' || fail "killed tab: see above"
import json, sys
r = json.load(open(sys.argv[1]))
games = {name: len(json.loads(r[name])["games"]) if r[name] else 0 for name in ("kept", "afterKill", "afterAgain")}
problems = []
if games["kept"] != 1:
    problems.append(f"the first tab kept {games['kept']} games, not 1")
if r["afterKill"] != r["kept"]:
    problems.append(f"after the kill the scores are not the copy kept before ({games['afterKill']} games)")
if games["afterAgain"] != 2:
    problems.append(f"a game after the kill left {games['afterAgain']} games, not 2")
for problem in problems:
    print("killed tab:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "ok: killed tab: the copy kept before stays whole, and games are kept again"

# Settings changed in the page: two tabs change one option each; the first, loaded again, finds
# both kept, and its program reads them (the town map changed again there is on once more).
node "$here/chrome_settings.js" "http://127.0.0.1:$port/index.html" settings || fail "settings: the pages did not change them"
python3 - settings/result.json <<'PY' || fail "settings: not kept"
import json, sys
r = json.load(open(sys.argv[1]))
problems = []
for name, wanted in (("before", ("Camera=centred", "Scanner=0")), ("afterReload", ("Camera=centred", "Scanner=0")),
                     ("changedAgain", ("Camera=centred", "Scanner=1"))):
    lines = r[name].splitlines()
    problems += [f"{name}: no line {line} in {lines}" for line in wanted if line not in lines]
for problem in problems:
    print("settings:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "ok: settings: two tabs' changes kept across a reload and read again"

# An undrawn run that never ends by itself leaves the tab answering, and it closes.
node "$here/chrome_responsive.js" "http://127.0.0.1:$port/index.html?nodraw=1&frames=2147483647" 15 responsive ||
  fail "responsive: the page did not answer"
python3 - responsive/result.json <<'PY' || fail "responsive: the tab was held"
import json, sys
r = json.load(open(sys.argv[1]))
print(f"undrawn run: longest gap between the page's timers {r['longestGapMs']} ms, slowest answer {r['slowestAnswerMs']} ms, "
      f"closed in {r['closedMs']} ms")
sys.exit(0 if r["longestGapMs"] < 500 and r["slowestAnswerMs"] < 1000 and r["closedMs"] < 10000 else 1)
PY
echo "ok: undrawn run: the tab answers and closes"

# The page's JavaScript heap stays flat while the random player plays (after a full collection,
# sampled every 10 s for 30 s; from the second sample on, extrapolated to an hour).
node "$here/chrome_cost.js" "http://127.0.0.1:$port/index.html?monkey=6&frames=100000000" \
  "$(($(date +%s%3N) + 3000))" 30 4 >heap.json || fail "heap: the page was not measured"
python3 - heap.json <<'PY' || fail "heap: the page's JavaScript heap grows while it plays"
import json, sys
r = json.load(open(sys.argv[1]))
(t0, h0), (t1, h1) = r["heap"][1], r["heap"][-1]
per_frame = (h1 - h0) / ((t1 - t0) * 1000 / 16)
print(f"JS heap while playing: {[h for _, h in r['heap']]} bytes, {per_frame:+.2f} bytes a frame "
      f"({per_frame * 3600 * 1000 / 16 / 1e6:+.2f} MB an hour)")
sys.exit(0 if per_frame < 10 else 1)
PY
echo "ok: heap: flat while playing"

# A desktop best run, as a link, plays back in the page to the same report.
native --headless --no-draw --input site/demo-run.txt --frames 12000 --profile "$tmp/profile" --report /dev/null
[ -s "$tmp/profile/best-run.txt" ] || fail "run link: the desktop run kept no best run"
link=$("$bin" --run-link "$tmp/profile/best-run.txt") || fail "run link: --run-link failed"
case $link in "index.html#run="*) ;; *) fail "run link: '$link' is not a link to the page" ;; esac
in_chromium run-link "frames=12000&nodraw=1#${link#"index.html#"}" 300
native --headless --no-draw --input "$tmp/profile/best-run.txt" --frames 12000 --report run-link-native.json
grep -q '"gamesFinished": 1' run-link-native.json || fail "run link: the best run holds no whole game"
same_report "desktop best run played from its link" run-link-native.json run-link/report.json

# The same link raced ("Race this run"): a scripted game with the run as its ghost, in the page
# and on the desktop, to the same report, the ghost's score in it.
in_chromium race-link "race=${link#"index.html#run="}&input=drawn.txt&frames=1200&nodraw=1" 300
native --headless --no-draw --input site/drawn.txt --race "$tmp/profile/best-run.txt" --frames 1200 \
  --report race-link-native.json
grep -q '"ghost": {"score": ' race-link-native.json || fail "race link: no ghost flew on the desktop"
same_report "a run link raced in the page" race-link-native.json race-link/report.json

# A town of the day's best run: its link carries its day, and the page and the desktop agree on
# the day's game (the same rule in the same code) to the same report.
native --headless --no-draw --input site/demo-run.txt --day 2027-01-04 --frames 12000 --profile "$tmp/daily" --report /dev/null
# The day's best run is kept as its town's (best-run-town-N.txt, or best-run.txt for town 1).
daily_run=$(grep -l '^day 2027-01-04$' "$tmp"/daily/best-run*.txt | head -n 1)
[ -n "$daily_run" ] || fail "daily link: no best run says its day"
link=$("$bin" --run-link "$daily_run") || fail "daily link: --run-link failed"
in_chromium daily-link "frames=12000&nodraw=1#${link#"index.html#"}" 300
native --headless --no-draw --input "$daily_run" --frames 12000 --report daily-link-native.json
grep -q '"day": "2027-01-04"' daily-link-native.json || fail "daily link: the replay is not the day's game"
same_report "a town of the day's best run played from its link" daily-link-native.json daily-link/report.json
said="2027-01-04: $(python3 -c 'import sys; print(f"{int(sys.argv[1]):,}")' "$(grep -o '"score": [0-9]*' daily-link-native.json | grep -o '[0-9]*$')")"
[ "$(cat daily-link/status.txt)" = "$said" ] || fail "daily link: the page says '$(cat daily-link/status.txt)', not '$said'"
echo "ok: daily link: the page says '$said'"

# Under node: a whole game of the random player, recorded on the desktop and replayed.
native --headless --no-draw --monkey 11 --frames 11500 --record "$tmp/whole.txt" --report whole-native.json
grep -q '"gamesFinished": [1-9]' whole-native.json || fail "the recorded run holds no whole game"
(cd "$work" && node "$node_program" --headless --no-draw --input "$tmp/whole.txt" --frames 11500 \
  --report "$tmp/whole-node.json") || fail "node replay of a whole game: status $?"
same_report "whole recorded game under node" whole-native.json whole-node.json

# Under node, drawn: the same frame, pixel for pixel.
native --headless --input site/long.txt --frames 2000 --screenshot "1999:$tmp/late-native.png" --report late-native.json
(cd "$work" && node "$node_program" --headless --input "$tmp/site/long.txt" --frames 2000 \
  --screenshot "1999:$tmp/late-node.png" --report "$tmp/late-node.json") || fail "node drawn replay: status $?"
same_report "drawn replay under node" late-native.json late-node.json
same_pixels "frame 1999 under node" late-native.png late-node.png

# Last, as it stops the web server: a first visit downloads each file once, then the page
# starts with no network. A server of its own, whose log holds that visit alone.
kill "$server"
server=
serve_folder site first-visit-server.log || fail "the web server did not start again: $(cat first-visit-server.log)"
node "$here/chrome_offline.js" "http://127.0.0.1:$port/index.html" "$server" offline || fail "offline: see above"
server=
python3 - offline/kept.json offline/network.json first-visit-server.log "$page" <<'PY' || fail "first visit: see above"
import json, os, re, sys
kept = json.load(open(sys.argv[1]))
network = json.load(open(sys.argv[2]))
log = open(sys.argv[3]).read()
page = sys.argv[4]
problems = []
total = 0
for name in kept:
    size = os.path.getsize(os.path.join(page, name))
    # The server's log: one full answer (200) per file; the worker's checks are 304, no body.
    served = len(re.findall(r'"GET /%s HTTP/[0-9.]+" 200 ' % re.escape(name), log))
    if served != 1:
        problems.append(f"{name} was sent {served} times, not once")
    # The DevTools events of the page and the worker: the bytes over the network for this file
    # hold its body once at most, plus the headers of each answer.
    answers = [r for r in network if r["url"].split("?")[0].endswith("/" + name) and not r["fromServiceWorker"]]
    came = sum(r["bytes"] or 0 for r in answers)
    if not answers:
        problems.append(f"{name}: neither the page nor the worker asked for it")
    elif came > size + 1024 * len(answers):
        problems.append(f"{name}: {came} bytes came for a file of {size} ({len(answers)} answers)")
    total += came
for problem in problems:
    print("first visit:", problem, file=sys.stderr)
print(f"first visit: {len(kept)} files, each sent once, {total} bytes over the network in all")
sys.exit(1 if problems else 0)
PY
echo "ok: first visit: each file downloaded once"
echo "ok: offline: the title after the server stopped"
if [ -n "${TW_WEB_SHOTS:-}" ]; then  # the phones' and the offline title's screenshots, to look at
  mkdir -p "$TW_WEB_SHOTS"
  cp phone-landscape/screen.png "$TW_WEB_SHOTS/phone-landscape.png"
  cp phone-portrait/screen.png "$TW_WEB_SHOTS/phone-portrait.png"
  cp phone-portrait/turn.png "$TW_WEB_SHOTS/phone-portrait-turn.png"
  cp offline/title.png "$TW_WEB_SHOTS/offline-title.png"
  cp view/*.png "$TW_WEB_SHOTS/"
fi
echo "PASS"
