# Every command README.md and docs/ show does what they say. The commands are read from the
# documents (code lines and `inline` commands), and each one must have its check in the table
# below, so a command added to the documents without a check, or a check whose command the
# documents no longer show, fails here. The game's own commands run for real, headless, in
# scratch folders (HOME and the XDG folders point into the test's folder); the make targets
# must be targets of the Makefile; the build and install lines are run by install_prefix.sh.
source "$(dirname "$0")/common.bash"
cd "$WORK"

# The commands as the documents show them: indented code lines and inline code spans that start
# with a command word, with their trailing comments taken off. "&&" splits a line into two.
extract_commands() {
    local file
    for file in "$SRC/README.md" "$SRC"/docs/*.md; do
        sed -nE 's/^    ((make|cmake|tinselwick|python3|DESTDIR=[^ ]+|sudo|man) .*)$/\1/p' "$file"
        grep -oE '`(tinselwick( [^`]*)?|man tinselwick|make [a-z-]+[^`]*)`' "$file" | tr -d '`' || true
    done | sed -E 's/[[:space:]]+#.*$//; s/[[:space:]]+$//' | sed 's/ && /\n/g' | sort -u
}
extract_commands >documented.txt
[ "$(wc -l <documented.txt)" -ge 15 ] || fail "could not read the commands from the documents: $(cat documented.txt)"

# ---- The checks ------------------------------------------------------------------------------

# `make TARGET ...`: the Makefile has that target.
check_make() {
    local target=$2
    grep -qE "^$target:" "$SRC/Makefile" || fail "'$*': the Makefile has no target $target"
}

# A saved best run in ~/.local/share/tinselwick, as a player's game leaves it: the documented
# example script's game with its profile there.
HOME="$WORK/home"
unset XDG_DATA_HOME
export HOME
PROFILE="$HOME/.local/share/tinselwick"
make_best_run() {
    [ -s "$PROFILE/best-run.txt" ] && return
    run_game --headless --no-draw --input "$SRC/tests/fixtures/best-runs/gift-then-bomb.txt" --profile "$PROFILE" \
        --report saved.json >/dev/null 2>saved.err
    [ "$status" -eq 0 ] || { cat saved.err >&2; fail "could not play a game to save"; }
    [ -s "$PROFILE/best-run.txt" ] || fail "the played game left no best run in $PROFILE"
    saved_score=$(report_value saved.json score)
}

# `tinselwick --input ~/.local/share/tinselwick/best-run.txt` (README) and
# `tinselwick --input FILE`: "plays it again to the same score".
check_replay_best_run() {
    make_best_run
    local file=$PROFILE/best-run.txt
    run_game --headless --no-draw --input "$file" --report replay.json >/dev/null 2>replay.err
    [ "$status" -eq 0 ] || { cat replay.err >&2; fail "'$*': exit status $status"; }
    [ "$(report_value replay.json finished)" = true ] || fail "'$*' did not play the game to its end"
    [ "$(report_value replay.json score)" = "$saved_score" ] ||
        fail "'$*' scored $(report_value replay.json score), the saved game $saved_score"
}

# "Replay it with: tinselwick --input best-run.txt" (the best run's own first lines), from the
# profile folder.
check_replay_in_folder() {
    make_best_run
    (cd "$PROFILE" && run_game --headless --no-draw --input best-run.txt --report "$WORK/here.json" >/dev/null 2>&1 &&
        [ "$status" -eq 0 ]) || fail "'$*' failed in the profile folder"
    [ "$(report_value here.json score)" = "$saved_score" ] || fail "'$*' did not score the saved game's points"
    grep -q "^# Replay it with: tinselwick --input best-run.txt$" "$PROFILE/best-run.txt" ||
        fail "the saved best run no longer says '$*'"
}

# `tinselwick --run-link ~/.local/share/tinselwick/best-run.txt`: "prints index.html#run=...".
check_run_link() {
    make_best_run
    run_game --run-link "$PROFILE/best-run.txt" >link.txt 2>link.err
    [ "$status" -eq 0 ] || { cat link.err >&2; fail "'$*': exit status $status"; }
    grep -qxE 'index\.html#run=[A-Za-z0-9_-]+' link.txt || fail "'$*' printed: $(cat link.txt)"
}

# `tinselwick --race FILE`: the run in FILE flies as the ghost of the game, changing nothing of
# it: the saved game replayed against its own ghost scores what the ghost scores, frame for frame.
check_race() {
    make_best_run
    run_game --headless --no-draw --frames 5000 --race "$PROFILE/best-run.txt" --input "$PROFILE/best-run.txt" \
        --report race.json >/dev/null 2>race.err
    [ "$status" -eq 0 ] || { cat race.err >&2; fail "'$*': exit status $status"; }
    grep -qE '^  "ghost": \{"score": '"$(report_value race.json score)"'\}' race.json ||
        fail "'$*': no ghost of the same score in $(cat race.json)"
}

# `man tinselwick`: the page the build installs renders.
check_man() {
    need_tool man
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$BUILD/packaging/tinselwick.6" 2>/dev/null | grep -q "tinselwick" ||
        fail "'$*': the manual page does not render"
}

# `tinselwick` from a terminal: with no display and no driver chosen it says so and ends with
# 255 ("Init Error", as --help and the manual page say), instead of running invisibly.
check_plain_start() {
    DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= run_game >plain.out 2>plain.err
    [ "$status" -eq 255 ] || fail "'$*' without a display: exit status $status, the documents say 255"
    grep -q "Init Error" plain.err || fail "'$*' without a display said: $(cat plain.err)"
}

# The build and install lines of docs/install.md: install_prefix.sh runs the same commands.
check_by_install_test() {
    grep -q -- "cmake --install" "$SRC/tests/scripts/install_prefix.sh" || fail "'$*' is checked nowhere"
}

# Serving the page (docs/browser.md): the module is there; make test-web serves it the same way.
check_http_server() {
    python3 -c 'import http.server' || fail "'$*': python3 has no http.server"
}

declare -A CHECKS=(
    ["make run"]=check_make
    ["make test"]=check_make
    ["make build"]=check_make
    ["sudo make install"]=check_make
    ["make install PREFIX=\$HOME/.local"]=check_make
    ["make install"]=check_make
    ["make deb"]=check_make
    ["make bench"]=check_make
    ["make test-sanitize"]=check_make
    ["make soak"]=check_make
    ["make fuzz-smoke"]=check_make
    ["make web"]=check_make
    ["make test-web"]=check_make
    ["make bench-web"]=check_make
    ["tinselwick --input ~/.local/share/tinselwick/best-run.txt"]=check_replay_best_run
    ["tinselwick --input FILE"]=check_replay_best_run
    ["tinselwick --run-link ~/.local/share/tinselwick/best-run.txt"]=check_run_link
    ["tinselwick --race FILE"]=check_race
    ["tinselwick"]=check_plain_start
    ["man tinselwick"]=check_man
    ["cmake -S . -B build -DCMAKE_INSTALL_PREFIX=/usr -DTINSELWICK_TESTS=OFF"]=check_by_install_test
    ["cmake --build build"]=check_by_install_test
    ["DESTDIR=\"\$PWD/stage\" cmake --install build"]=check_by_install_test
    ["python3 -m http.server --bind 127.0.0.1 --directory build-web 8000"]=check_http_server
)

while IFS= read -r command; do
    [ -n "${CHECKS[$command]+x}" ] || fail "the documents show '$command', which this test does not check"
    read -r -a words <<<"$command"
    [ "${words[0]}" = sudo ] && words=("${words[@]:1}")
    "${CHECKS[$command]}" "${words[@]}"
done <documented.txt
for command in "${!CHECKS[@]}"; do
    grep -qxF -- "$command" documented.txt || fail "'$command' is checked here but no document shows it any more"
done

# ---- What the documents say in words ---------------------------------------------------------

# docs/input-scripts.md's example script, read from the document: a gift is dropped at frame 300
# in play (none before), and Escape at 900 ends the program after that frame with status 0.
awk '/^    # choose PLAY/{ on = 1 } on && /^    /{ sub(/^    /, ""); print; next } on{ exit }' \
    "$SRC/docs/input-scripts.md" >example.txt
grep -q "^300 0x10$" example.txt || fail "the example script of docs/input-scripts.md was not found: $(cat example.txt)"
for frames in 300 303; do
    run_game --headless --no-draw --input example.txt --frames "$frames" --report "example-$frames.json" >/dev/null 2>&1
    [ "$status" -eq 0 ] || fail "the example script up to frame $frames: exit status $status"
    [ "$(report_value "example-$frames.json" scene)" = gameplay ] || fail "frame $frames of the example is not in play"
    [ "$(report_value "example-$frames.json" launched)" = true ] || fail "the sleigh has not started by frame $frames"
done
[ "$(report_value example-300.json bullets)" = 0 ] || fail "something was dropped before frame 300"
[ "$(report_value example-303.json bullets)" = 1 ] || fail "no gift fell after the press at frame 300"
run_game --headless --no-draw --input example.txt --report example.json >/dev/null 2>&1
[ "$status" -eq 0 ] || fail "the whole example script: exit status $status"
[ "$(report_value example.json frames)" = 901 ] || fail "Escape at frame 900 ended after $(report_value example.json frames) frames"

# A best run's first lines (shown in docs/input-scripts.md) say how to replay it.
check_replay_in_folder tinselwick --input best-run.txt

# "Sound that cannot be set up is no failure": the game runs silent and ends with 0.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-driver run_game --frames 40 --report silent.json >/dev/null 2>silent.err
[ "$status" -eq 0 ] || fail "without a sound device: exit status $status, the documents say 0"
grep -q "runs silent" silent.err || fail "without a sound device the terminal said: $(cat silent.err)"

# The options screen writes Game.ini (--help and the manual page say so; they once said never).
"$BIN" --help | tr -s ' \n' '  ' >help.txt  # one line: the text is flowed to the terminal's width
grep -q "options screen writes its changes" help.txt || fail "--help does not say the options screen writes Game.ini"
! grep -q "never written" help.txt || fail "--help still says Game.ini is never written"
echo "PASS"
