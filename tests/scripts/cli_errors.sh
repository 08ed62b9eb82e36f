# Command-line handling of the real program: help, version (and their failure when standard
# output cannot be written), bad options, bad input scripts (exit status 2 with a clear
# message) and the "Init Error" box when no display can open, in English or Japanese.
source "$(dirname "$0")/common.bash"
cd "$WORK"

run_game --help >help.txt 2>&1
[ "$status" -eq 0 ] || fail "--help exit status $status"
for option in --headless --no-draw --frames --seed --input --record --screenshot --report --version \
              --fullscreen --window --mute --config --data-dir --view --camera --town --day TINSELWICK_DATA_DIR XDG_CONFIG_HOME \
              LC_MESSAGES; do
    grep -q -- "$option" help.txt || fail "--help does not mention $option"
done

run_game --version >version.txt 2>&1
[ "$status" -eq 0 ] || fail "--version exit status $status"
grep -Eq '^tinselwick [0-9]+\.[0-9]+\.[0-9]+$' version.txt || fail "--version printed: $(cat version.txt)"
grep -q "The Tinselwick developers" version.txt || fail "--version names no copyright holder"
grep -q "MIT" version.txt && grep -q "CC-BY-4.0" version.txt || fail "--version names no licence: $(cat version.txt)"

# Output that cannot be written (a full disk) is a failure with a message, not silence.
if [ -w /dev/full ]; then
    for option in --help --version; do
        run_game "$option" >/dev/full 2>err.txt
        [ "$status" -eq 1 ] || fail "$option into a full disk: exit status $status, expected 1"
        grep -q "could not write to standard output" err.txt || fail "$option into a full disk said: $(cat err.txt)"
    done
fi

expect_usage_error() {
    local expected=$1
    shift
    run_game "$@" >out.txt 2>err.txt
    [ "$status" -eq 2 ] || fail "'$*' gave exit status $status, expected 2"
    grep -q -- "$expected" err.txt || fail "'$*' said '$(cat err.txt)', expected it to mention '$expected'"
}
expect_usage_error "unknown option '--bogus'" --bogus
expect_usage_error "--frames" --headless --frames abc
expect_usage_error "needs a value" --seed
expect_usage_error "FRAME:FILE" --screenshot nocolon.png
expect_usage_error "WIDTHxHEIGHT" --headless --view 1920
expect_usage_error "not '0x768'" --headless --view 0x768
expect_usage_error "not '1920X1080'" --headless --view=1920X1080
expect_usage_error "only works together with --headless" --view 1920x1080
expect_usage_error "lead or centred" --headless --camera middle
expect_usage_error "needs a value" --headless --camera
expect_usage_error "cannot read input script" --headless --input missing.txt
expect_usage_error "cannot read settings file 'nowhere.ini'" --headless --config nowhere.ini
expect_usage_error "--fullscreen and --window cannot be used together" --fullscreen --window
expect_usage_error "--town needs a town from 1 to" --headless --town 0
expect_usage_error "not '999'" --headless --town 999
expect_usage_error "--day needs a date as YYYY-MM-DD" --headless --day 2027-02-29
expect_usage_error "not '4 Jan 2027'" --headless --day "4 Jan 2027"
expect_usage_error "--town and --day cannot be used together" --headless --town 1 --day 2027-01-04

printf '0 0x0\n# fine so far\n10 0x10\n20 zz\n' >bad.txt
expect_usage_error "bad.txt: line 4: mask 'zz'" --headless --input bad.txt
printf 'version 2\ntown 999\n0 0x10\n' >town.txt
expect_usage_error "town.txt: line 2: expected 'town N' with a town from 1 to" --headless --input town.txt
printf 'version 2\n0 0x10\nday 2027-13-01\n' >day.txt
expect_usage_error "day.txt: line 3: expected 'day YYYY-MM-DD'" --headless --input day.txt
printf 'seed 1\n30 0x1\n20 0x2\n' >order.txt
expect_usage_error "line 3: frame 20 does not come after frame 30" --headless --input order.txt
# Frames count from 0: --frames 28 runs frames 0 to 27.
expect_usage_error "--screenshot 28 is never reached: --frames 28 runs frames 0 to 27" \
    --headless --frames 28 --screenshot 28:late.png

# A screenshot of a frame the run never reaches is an error too (exit status 1): Escape in
# frame 10 ends the run after that frame.
printf '10 0x1000\n' >escape.txt
run_game --headless --input escape.txt --screenshot 10:last.png --screenshot 11:never.png \
    --report escape.json >out.txt 2>err.txt
[ "$status" -eq 1 ] || fail "a screenshot never taken gave exit status $status, expected 1"
grep -q "no screenshot '.*never.png': the run ended before frame 11 was drawn" err.txt ||
    fail "the missed screenshot was not named: $(cat err.txt)"
[ -s last.png ] || fail "the screenshot of the last frame was not saved"
[ ! -e never.png ] || fail "a picture was saved for a frame that never ran"
[ "$(report_value escape.json frames)" = 11 ] || fail "Escape in frame 10 did not end the run after 11 frames"

# No display at all: the window cannot open, so initialisation fails with the Init Error box
# (its text goes to stderr) and exit status 255, the report's exitCode the same; in English unless the locale is Japanese.
no_display() {  # <locale> [env options...]: runs without any display into out.txt, err.txt
    local locale=$1
    shift
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANG "$@" LANG="$locale" SDL_AUDIODRIVER=dummy \
        "$BIN" --frames 5 --report init.json >out.txt 2>err.txt
    status=$?
    set -e
    [ "$status" -eq 255 ] || fail "without a display ($locale $*): exit status $status, expected 255"
    [ "$(report_value init.json exitCode)" = 255 ] || fail "init failure report: exitCode is not 255, the exit status"
    [ "$(report_value init.json frames)" = 0 ] || fail "init failure report: frames is not 0"
}
no_display C.UTF-8 SDL_VIDEODRIVER=x11
grep -q "^Init Error: Tinselwick could not start" err.txt || fail "without a display: no English Init Error: $(cat err.txt)"
if grep -q "DirectX" err.txt; then fail "the English Init Error names a product"; fi
no_display ja_JP.UTF-8 SDL_VIDEODRIVER=x11
grep -q "Init Error: DirectXの初期化に失敗しました" err.txt || fail "Japanese locale: wrong Init Error text: $(cat err.txt)"

# Without SDL_VIDEODRIVER the game must not fall back to a driver that shows nothing and run
# invisibly: no display is an Init Error that says so.
no_display en_GB.UTF-8 -u SDL_VIDEODRIVER
grep -q "No display to show the window on" err.txt || fail "no display, no driver chosen: $(cat err.txt)"
grep -q "^Init Error: " err.txt || fail "no display, no driver chosen: no Init Error"
# ... while a driver the user chose, or --headless, still runs without one. (Mesa's EGL driver,
# unloaded at exit, leaves allocations no leak suppression can name: no leak check for it.)
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BIN" --frames 3 >out.txt 2>err.txt
status=$?
set -e
[ "$status" -eq 0 ] || fail "SDL_VIDEODRIVER=offscreen chosen by the user: exit status $status: $(cat err.txt)"
run_game --headless --no-draw --frames 3 >out.txt 2>err.txt
[ "$status" -eq 0 ] || fail "--headless without a display: exit status $status"
echo "PASS"
