# The real program against damaged data. Every file the loading screen reads, and the level,
# is in turn removed, cut short, or replaced by noise (with and without its format's signature
# in front); then hostile Game.ini files. Every run must end on its own: no signal, no hang, no
# sanitizer report; status 0, or 1 when a file could not be used. Such a file must be named on
# stderr (the "Error" box text, checked in its original Japanese wording), a level that cannot
# be read must be reported, and a settings file, however broken, must still let the game reach
# the title.
source "$(dirname "$0")/common.bash"
need_tool timeout
need_tool perl

[ -d "$BUILD/Resource" ] || fail "no Resource folder in $BUILD (the content targets make it)"

# Seconds one run may take before it counts as hung (the sanitizer build at -O0 is slow).
RUN_LIMIT=${TINSELWICK_HOSTILE_LIMIT:-30}
# Runs side by side: most of a run's time is spent waiting on the sound threads.
JOBS=${TINSELWICK_HOSTILE_JOBS:-4}

# The untouched data, and a copy of the program of our own: Game.ini is read beside the
# program, so a settings file in the build folder must not reach these runs.
PRISTINE="$WORK/pristine/Resource"
mkdir -p "$WORK/pristine" "$WORK/bin"
cp -r "$BUILD/Resource" "$PRISTINE"
cp "$BIN" "$WORK/bin/tinselwick"
PROGRAM="$WORK/bin/tinselwick"

# The loading screen's tables in the order it loads them (music, sound effects, pictures).
MUSIC=(morobito_l jinglebells_l)
SOUNDS=(bom27_a bell02 swing32 cursor18 cursor33)
IMAGES=(background title snow mapchip player1 player2 bullet blast person)
# Four frames of fade-in; then one row a frame, and one more frame to close each table. A
# failing row ends the program after its own frame, so the run's frame count is fixed by it.
FIRST_MUSIC_FRAME=4
FIRST_SOUND_FRAME=$((FIRST_MUSIC_FRAME + ${#MUSIC[@]} + 1))
FIRST_IMAGE_FRAME=$((FIRST_SOUND_FRAME + ${#SOUNDS[@]} + 1))
TITLE=28
LOAD_FRAMES=$((TITLE + 10))  # enough for an undamaged load to reach the title

# The level is read when a game starts: PLAY is confirmed once the title has faded in, and
# the game scene is built after the title's 32 frames of fade-out.
CONFIRM_PLAY=$((TITLE + 40))
GAME=$((CONFIRM_PLAY + 33))
LEVEL_FRAMES=$((GAME + 10))
printf '# start a game\n0 0x0\n%d 0x10\n%d 0x0\n' "$CONFIRM_PLAY" "$((CONFIRM_PLAY + 2))" >"$WORK/play.txt"

# ---- Damaged files --------------------------------------------------------------------------

# noise SEED COUNT: COUNT bytes of seeded noise, the same on every run.
noise() {
    perl -e 'srand($ARGV[0]); binmode STDOUT; print pack("C*", map { int(rand(256)) } 1 .. $ARGV[1]);' "$1" "$2"
}

# The leading bytes a reader checks before decoding: kept by the "signed" variant so that the
# noise gets past the signature test and into the decoder.
signature_length() {
    case "$1" in
        *.wav) echo 12 ;;  # "RIFF", size, "WAVE"
        *.bmp) echo 2 ;;   # "BM"
        *.mid) echo 4 ;;   # "MThd"
        *.fmf) echo 4 ;;   # "FMF_"
        *) fail "no signature known for $1" ;;
    esac
}

# damage FILE VARIANT SEED: breaks FILE in place.
damage() {
    local file=$1 variant=$2 seed=$3 size keep
    size=$(wc -c <"$file")
    case "$variant" in
        removed) rm "$file" ;;
        half) head -c $((size / 2)) "$file" >"$file.new" ;;
        stub) head -c 3 "$file" >"$file.new" ;;
        noise) noise "$seed" "$size" >"$file.new" ;;
        signed)
            keep=$(signature_length "$file")
            { head -c "$keep" "$file"; noise "$seed" $((size - keep)); } >"$file.new"
            ;;
        *) fail "unknown variant $variant" ;;
    esac
    if [ -e "$file.new" ]; then mv "$file.new" "$file"; fi
}
VARIANTS=(removed half stub noise signed)

# A case folder with its own Resource tree: links to the untouched files, and one real file
# that is then damaged (a link would damage the original).
make_case() {
    local dir=$1 relative=$2
    mkdir -p "$dir"
    cp -rs "$PRISTINE" "$dir/Resource"
    rm "$dir/Resource/$relative"
    cp "$PRISTINE/$relative" "$dir/Resource/$relative"
}

# ---- Running ----------------------------------------------------------------------------------

# run_in DIR PROGRAM ARGS...: runs the program in DIR under a time limit; leaves its output,
# stderr, report and exit status in DIR. Always succeeds itself.
run_in() {
    local dir=$1
    shift
    set +e
    (cd "$dir" && LC_ALL=ja_JP.UTF-8 exec timeout -k 5 "$RUN_LIMIT" "$@" --headless --report report.json) \
        >"$dir/out.txt" 2>"$dir/err.txt"
    echo $? >"$dir/status"
    set -e
    return 0
}

running=0
launch() {
    run_in "$@" &
    running=$((running + 1))
    if ((running >= JOBS)); then
        wait -n || true
        running=$((running - 1))
    fi
}

CASES=()   # "dir|label|expectation" for every run
add_case() { CASES+=("$1|$2|$3"); }

# ---- The cases -------------------------------------------------------------------------------

# Undamaged data first: without it a missing "Error" line would prove nothing.
mkdir -p "$WORK/intact"
ln -s "$PRISTINE" "$WORK/intact/Resource"
launch "$WORK/intact" "$PROGRAM" --frames "$LOAD_FRAMES"
add_case "$WORK/intact" "undamaged data, loading" "title $LOAD_FRAMES"
mkdir -p "$WORK/intact-game"
ln -s "$PRISTINE" "$WORK/intact-game/Resource"
launch "$WORK/intact-game" "$PROGRAM" --no-draw --frames "$LEVEL_FRAMES" --input "$WORK/play.txt"
add_case "$WORK/intact-game" "undamaged data, game" "game $LEVEL_FRAMES"

# expectation_for FILE VARIANT FAILING_FRAME SHOWN_NAME: what the loading screen must do.
expectation_for() {
    local file=$1 variant=$2 frame=$3 shown=$4
    case "$file:$variant" in
        # The cut-off second half of a WAV file is only samples: the data chunk is shortened to
        # what the file holds and the first half of the sound plays. Nothing is wrong to report.
        *.wav:half) echo "title $LOAD_FRAMES" ;;
        *) echo "error $((frame + 1)) $shown" ;;
    esac
}

seed=1224
queue_load_cases() {
    local folder=$1 extension=$2 first=$3 suffix=$4
    shift 4
    local index=0 name relative variant dir
    for name in "$@"; do
        relative="$folder/$name.$extension"
        for variant in "${VARIANTS[@]}"; do
            dir="$WORK/case-$name-$variant"
            make_case "$dir" "$relative"
            seed=$((seed + 1))
            damage "$dir/Resource/$relative" "$variant" "$seed"
            launch "$dir" "$PROGRAM" --frames "$LOAD_FRAMES"
            add_case "$dir" "$relative $variant" "$(expectation_for "$relative" "$variant" $((first + index)) "$name$suffix")"
        done
        index=$((index + 1))
    done
}
queue_load_cases sound mid "$FIRST_MUSIC_FRAME" "" "${MUSIC[@]}"
queue_load_cases sound wav "$FIRST_SOUND_FRAME" "" "${SOUNDS[@]}"
queue_load_cases image bmp "$FIRST_IMAGE_FRAME" .img "${IMAGES[@]}"

# The level: the game scene cannot be built, the program says so and ends in that frame.
for variant in "${VARIANTS[@]}"; do
    dir="$WORK/case-level-$variant"
    make_case "$dir" level/01.fmf
    seed=$((seed + 1))
    damage "$dir/Resource/level/01.fmf" "$variant" "$seed"
    launch "$dir" "$PROGRAM" --no-draw --frames "$LEVEL_FRAMES" --input "$WORK/play.txt"
    add_case "$dir" "level/01.fmf $variant" "nolevel $GAME"
done

# Settings: each case has a program of its own with a hostile Game.ini beside it.
KEYS=(Game:HighScore Window:FullScreen Window:WindowSize Window:GraphicDevice Window:DefaultPosition
      Window:PositionX Window:PositionY Draw:Hardware Draw:FpsControl Draw:HalfDraw Sound:Bgm Sound:Se
      Sound:SeVolume Sound:BgmVolume Input:Device Debug:Log Debug:Info Debug:Cheat)
# every_key VALUE: a settings file giving VALUE to every key.
every_key() {
    local entry section=""
    for entry in "${KEYS[@]}"; do
        if [ "${entry%%:*}" != "$section" ]; then
            section=${entry%%:*}
            printf '[%s]\n' "$section"
        fi
        printf '%s=%s\n' "${entry#*:}" "$1"
    done
}
# About a megabyte of text: sections and keys repeated thousands of times, odd spacing and
# case, values of every size, and a last line of 300000 characters with no line end.
megabyte_of_text() {
    local i
    for ((i = 0; i < 6000; i++)); do
        printf '[ sOuNd ]\n  BgmVolume =  %d%d\nSeVolume=-%d\n[Window]\nPositionX=%d\n; comment %d\n=%d\nKey_%d\n' \
            "$i" "$i" "$((i * 7919))" "$((i * 104729))" "$i" "$i" "$i"
        printf '[Draw]\nHalfDraw=%d\nFpsControl=%d\n[%d]\n[\n]\nDevice=1\n' "$((i % 3))" "$((i % 5))" "$i"
    done
    printf '[Debug]\nInfo='
    head -c 300000 /dev/zero | tr '\0' '9'
}

queue_settings_case() {
    local name=$1 dir="$WORK/settings-$1"
    mkdir -p "$dir"
    ln "$PROGRAM" "$dir/tinselwick" 2>/dev/null || cp "$PROGRAM" "$dir/tinselwick"
    ln -s "$PRISTINE" "$dir/Resource"
    cat >"$dir/Game.ini"
    launch "$dir" "$dir/tinselwick" --frames 100
    add_case "$dir" "Game.ini $name" "title 100"
}
seed=$((seed + 1))
noise "$seed" 65536 | queue_settings_case noise
every_key 99999999999999999999 | queue_settings_case huge
every_key -99999999999999999999 | queue_settings_case huge-negative
every_key 2147483648 | queue_settings_case int-max-plus-one
every_key -2147483649 | queue_settings_case int-min-minus-one
megabyte_of_text | queue_settings_case megabyte
wait

# ---- Checks -----------------------------------------------------------------------------------

failures=0
# problem LABEL DIR TEXT: reports one failed case with the end of its stderr.
problem() {
    failures=$((failures + 1))
    echo "FAIL: $1: $3" >&2
    echo "  --- last lines of stderr ($2/err.txt) ---" >&2
    tail -n 15 "$2/err.txt" | sed 's/^/  | /' >&2
}

ERROR_LINE='Error: 以下のファイルを開けませんでした。'
LEVEL_LINE='tinselwick: the level could not be loaded: Resource/level/01.fmf'

for entry in "${CASES[@]}"; do
    IFS='|' read -r dir label expectation <<<"$entry"
    read -r kind frames shown <<<"$expectation"
    status=$(cat "$dir/status")
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        problem "$label" "$dir" "did not end within $RUN_LIMIT s"
        continue
    fi
    if [ "$status" -gt 128 ]; then
        problem "$label" "$dir" "ended by signal $((status - 128))"
        continue
    fi
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer' "$dir/err.txt"; then
        problem "$label" "$dir" "sanitizer report"
        continue
    fi
    # A file that could not be used ends the run as a failure (1); everything else as normal (0).
    expected_status=0
    case "$kind" in error | nolevel) expected_status=1 ;; esac
    if [ "$status" -ne "$expected_status" ]; then
        problem "$label" "$dir" "exit status $status, expected $expected_status"
        continue
    fi
    [ -s "$dir/report.json" ] || { problem "$label" "$dir" "no report written"; continue; }
    scene=$(report_value "$dir/report.json" scene)
    ran=$(report_value "$dir/report.json" frames)
    [ "$(report_value "$dir/report.json" exitCode)" = "$expected_status" ] ||
        { problem "$label" "$dir" "report exitCode is not $expected_status"; continue; }
    case "$kind" in
        title | game)
            want=title
            [ "$kind" = game ] && want=gameplay
            if [ "$scene" != "$want" ] || [ "$ran" != "$frames" ]; then
                problem "$label" "$dir" "expected the $want scene after $frames frames, got '$scene' after $ran"
            elif grep -qF -e "$ERROR_LINE" -e "$LEVEL_LINE" "$dir/err.txt"; then
                problem "$label" "$dir" "a file was reported as unusable"
            fi
            ;;
        error)
            if [ "$scene" != loading ] || [ "$ran" != "$frames" ]; then
                problem "$label" "$dir" "expected the loading screen to end after $frames frames, got '$scene' after $ran"
            elif ! grep -qxF "$ERROR_LINE" "$dir/err.txt" || ! grep -qxF -- "-> $shown" "$dir/err.txt"; then
                problem "$label" "$dir" "stderr does not name '$shown' in the Error text"
            elif ! grep -qF "used $(cd "$dir" && pwd -P)" "$dir/err.txt"; then
                problem "$label" "$dir" "the data folder searched is not the damaged copy"
            fi
            ;;
        nolevel)
            if [ "$ran" != "$frames" ]; then
                problem "$label" "$dir" "expected the program to end after $frames frames, it ran $ran (scene '$scene')"
            elif ! grep -qxF "$LEVEL_LINE" "$dir/err.txt"; then
                problem "$label" "$dir" "no message that the level could not be loaded"
            elif grep -qF "$ERROR_LINE" "$dir/err.txt"; then
                problem "$label" "$dir" "a resource was reported missing"
            fi
            ;;
        *) fail "unknown expectation '$expectation' for $label" ;;
    esac
done

[ "$failures" -eq 0 ] || fail "damaged data or settings were not handled (cases above)"
echo "PASS"
