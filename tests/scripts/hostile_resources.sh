# The real program against damaged data. Every file the loading screen reads, and the level,
# is in turn removed, cut short, or replaced by noise (with and without its format's signature
# in front); then well-formed files with extreme values and things that are not files (a table
# per family); then hostile Game.ini files. Every run must end on its own: no signal, no hang,
# no sanitizer report; status 0, or 1 when a file could not be used. Such a file must be named
# on stderr (the "Error" box text, checked in its original Japanese wording; the other messages,
# Japanese too, by the names they give), a level that cannot be read must be reported, and a settings file, however broken, must still let the game
# reach the title.
source "$(dirname "$0")/common.bash"
need_tool timeout
need_tool perl
need_tool mkfifo
need_tool truncate

[ -d "$BUILD/Resource" ] || fail "no Resource folder in $BUILD (the content targets make it)"

# Seconds one run may take before it counts as hung (the sanitizer build at -O0 is slow).
RUN_LIMIT=${TINSELWICK_HOSTILE_LIMIT:-30}
# Runs side by side: most of a run's time is spent waiting on the sound threads.
JOBS=${TINSELWICK_HOSTILE_JOBS:-4}

# The untouched data, and a copy of the program of our own: these runs find their data in
# the folder they start in (a link to Resource/), and Game.ini there, so a settings file in
# the build folder does not reach them.
PRISTINE="$WORK/pristine/Resource"
mkdir -p "$WORK/pristine" "$WORK/bin"
cp -r "$BUILD/Resource" "$PRISTINE"
cp "$BIN" "$WORK/bin/tinselwick"
PROGRAM="$WORK/bin/tinselwick"

# The loading screen's tables in the order it loads them (music, sound effects, pictures): the
# rows of content/manifest.def (or of the list given second).
manifest_names() { sed -n "s/^TW_$1(\([A-Za-z0-9_-]*\)[,)].*/\1/p" "${2:-$SRC/content/manifest.def}"; }
mapfile -t MUSIC < <(manifest_names MUSIC)
mapfile -t SOUNDS < <(manifest_names SOUND)
# The pictures only later towns use are not the loading screen's: they load with a game of their
# town. TOWN_PICTURES holds "town picture" pairs of them.
town_rows() { sed -n 's/^TW_TOWN(\([0-9]*\), *[A-Za-z0-9_-]*, *\([A-Za-z0-9_-]*\), *\([A-Za-z0-9_-]*\)).*/\1 \2 \3/p' "$SRC/content/manifest.def"; }
mapfile -t TOWN_PICTURES < <(town_rows | awk '$1 == 1 { first[$2] = first[$3] = 1; next }
                                                 { rows[++n] = $1 " " $2; rows[++n] = $1 " " $3 }
                                                 END { for (i = 1; i <= n; i++) { split(rows[i], f, " "); if (!(f[2] in first)) print rows[i] } }')
IMAGES=()
while read -r name; do
    printf '%s\n' "${TOWN_PICTURES[@]}" | grep -qx "[0-9]* $name" || IMAGES+=("$name")
done < <(manifest_names PICTURE)
[ ${#MUSIC[@]} -gt 0 ] && [ ${#SOUNDS[@]} -gt 0 ] && [ ${#IMAGES[@]} -gt 0 ] || fail "content/manifest.def lists no rows"
# Four frames of fade-in; then one row a frame, and one more frame to close each table. A
# failing row ends the program after its own frame, so the run's frame count is fixed by it.
FIRST_MUSIC_FRAME=4
FIRST_SOUND_FRAME=$((FIRST_MUSIC_FRAME + ${#MUSIC[@]} + 1))
FIRST_IMAGE_FRAME=$((FIRST_SOUND_FRAME + ${#SOUNDS[@]} + 1))
TITLE=$((FIRST_IMAGE_FRAME + ${#IMAGES[@]} + 6))  # the last row, a closing frame, five of fade-out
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

# A town's own pictures: a game of that town reports them. Without its tiles (they give the
# tile size) the town's level cannot be set up, so the game ends in its first frame; without its
# backdrop the game plays on over the plain sky.
for entry in "${TOWN_PICTURES[@]}"; do
    read -r town name <<<"$entry"
    for variant in removed signed; do
        dir="$WORK/case-town-$name-$variant"
        make_case "$dir" "image/$name.bmp"
        seed=$((seed + 1))
        damage "$dir/Resource/image/$name.bmp" "$variant" "$seed"
        launch "$dir" "$PROGRAM" --no-draw --town "$town" --frames "$LEVEL_FRAMES" --input "$WORK/play.txt"
        if town_rows | grep -q "^$town $name "; then
            add_case "$dir" "image/$name.bmp $variant" "nolevel $GAME town$town"
        else
            add_case "$dir" "image/$name.bmp $variant" "game $LEVEL_FRAMES town$town"
        fi
    done
done

# ---- Well-formed files with extreme values, and things that are not files ------------------
# One small table per family. Each case is a copy of the data with one file put in place.

# bytes HEX...: the bytes written as hexadecimal pairs (spaces allowed).
bytes() { perl -e 'binmode STDOUT; print pack("H*", join("", @ARGV) =~ s/\s//gr);' "$@"; }
# midi FORMAT DIVISION TRACK...: a MIDI file; DIVISION and each track's events in hexadecimal.
midi() {
    local format=$1 division=$2 track
    shift 2
    bytes "4d546864 00000006 $(printf '%04x%04x' "$format" $#) $division"
    for track in "$@"; do
        track=${track// /}
        bytes "4d54726b $(printf '%08x' $((${#track} / 2))) $track"
    done
}
# wav RATE BYTES: an 8-bit mono WAV of BYTES bytes of silence at RATE Hz.
wav() {
    perl -e 'my ($rate, $n) = @ARGV; binmode STDOUT;
             print "RIFF", pack("V", 36 + $n), "WAVE", "fmt ", pack("VvvVVvv", 16, 1, 1, $rate, $rate, 1, 8),
                   "data", pack("V", $n), "\x80" x $n;' "$1" "$2"
}
# fmf COLUMNS ROWS FILL START_COLUMN START_ROW: an 8-bit level of one tile code everywhere
# (FILL, in hexadecimal) with the player's start at the given cell.
fmf() {
    perl -e 'my ($w, $h, $fill, $sx, $sy) = @ARGV; binmode STDOUT;
             print "FMF_", pack("VVVCCCC", $w * $h, $w, $h, 32, 32, 1, 8);
             my $row = chr(hex($fill)) x $w;
             for my $y (0 .. $h - 1) {
                 my $line = $row;
                 substr($line, $sx, 1) = chr(240) if $y == $sy;
                 print $line;
             }' "$@"
}

NOTE='00904064 6080 4000'  # one note of a beat (96 ticks) ...
EOT='00ff2f00'              # ... and the end of the track

load_case() {  # DIR LABEL EXPECTATION: a run through the loading screen
    launch "$1" "$PROGRAM" --frames "$LOAD_FRAMES"
    add_case "$1" "$2" "$3"
}
level_case() {  # DIR LABEL EXPECTATION: a run into the game, without drawing
    launch "$1" "$PROGRAM" --no-draw --frames "$LEVEL_FRAMES" --input "$WORK/play.txt"
    add_case "$1" "$2" "$3"
}
drawn_level_case() {  # DIR LABEL EXPECTATION: a run into the game with a minute of drawn frames
    launch "$1" "$PROGRAM" --frames $((GAME + 60)) --input "$WORK/play.txt"
    add_case "$1" "$2" "$3"
}
# extreme RUN NAME RELATIVE LABEL EXPECTATION COMMAND...: a case folder whose file RELATIVE is
# what COMMAND writes, run with RUN (one of the three above).
extreme() {
    local run=$1 name=$2 relative=$3 label=$4 expectation=$5 dir="$WORK/extreme-$2"
    shift 5
    make_case "$dir" "$relative"
    "$@" >"$dir/Resource/$relative"
    "$run" "$dir" "$label" "$expectation"
}
# special NAME RELATIVE KIND: prints a case folder whose RELATIVE is a folder, a named pipe or a
# link to an endless device.
special() {
    local dir="$WORK/special-$1"
    make_case "$dir" "$2"
    rm "$dir/Resource/$2"
    case "$3" in
        folder) mkdir "$dir/Resource/$2" ;;
        pipe) mkfifo "$dir/Resource/$2" ;;
        endless) ln -s /dev/zero "$dir/Resource/$2" ;;
    esac
    echo "$dir"
}

# Family 1: tunes that never end or never start when they loop are refused at load.
TUNE=sound/${MUSIC[0]}.mid
FIRST_TUNE="error $((FIRST_MUSIC_FRAME + 1)) ${MUSIC[0]}"
extreme load_case tune-end-only "$TUNE" "tune: end-of-track only" "$FIRST_TUNE" midi 0 0060 "$EOT"
extreme load_case tune-two-ends "$TUNE" "tune: two end-only tracks" "$FIRST_TUNE" midi 1 0060 "$EOT" "$EOT"
extreme load_case tune-delta-0 "$TUNE" "tune: every event at delta 0" "$FIRST_TUNE" midi 0 0060 "00904064 0080 4000 $EOT"
extreme load_case tune-tempo-0 "$TUNE" "tune: tempo 0" "$FIRST_TUNE" midi 0 0060 "00ff5103000000 $NOTE $EOT"
extreme load_case tune-tempo-length "$TUNE" "tune: tempo of 2 bytes" "$FIRST_TUNE" midi 0 0060 "00ff510207a1 $NOTE $EOT"
extreme load_case tune-division-1 "$TUNE" "tune: division 1" "$FIRST_TUNE" midi 0 0001 "$NOTE $EOT"
extreme load_case tune-smpte "$TUNE" "tune: time-code division" "$FIRST_TUNE" midi 0 e728 "$NOTE $EOT"
extreme load_case tune-empty-tracks "$TUNE" "tune: extra empty tracks" "$FIRST_TUNE" midi 1 0060 "" "00904064 0080 4000 $EOT" ""
extreme load_case tune-one-beat "$TUNE" "tune: one beat among empty tracks" "title $LOAD_FRAMES" midi 1 0060 "" "$NOTE $EOT" ""

# Family 2: sounds that would grow enormously once decoded are refused before decoding.
EFFECT=sound/${SOUNDS[0]}.wav
FIRST_EFFECT="error $((FIRST_SOUND_FRAME + 1)) ${SOUNDS[0]}"
extreme load_case wav-1hz "$EFFECT" "sound: 3 KB at 1 Hz" "$FIRST_EFFECT" wav 1 3000
extreme load_case wav-1hz-large "$EFFECT" "sound: 200 KB at 1 Hz" "$FIRST_EFFECT" wav 1 200000
extreme load_case wav-fast "$EFFECT" "sound: 192001 Hz" "$FIRST_EFFECT" wav 192001 3000
extreme load_case wav-long "$EFFECT" "sound: 325 s at 4 kHz" "$FIRST_EFFECT" wav 4000 1300000
extreme load_case wav-8khz "$EFFECT" "sound: 8 kHz, short" "title $LOAD_FRAMES" wav 8000 3000

# Family 3: levels beyond what 24.8 fixed-point positions can hold fail their set-up.
LEVEL=level/01.fmf
extreme level_case level-wide "$LEVEL" "level: 262017 tiles wide" "nolevel $GAME" fmf 262017 1 0 262000 0
extreme level_case level-tall "$LEVEL" "level: 262017 tiles tall" "nolevel $GAME" fmf 1 262017 0 0 262000
extreme level_case level-widest "$LEVEL" "level: the widest, start at its far end" "game $LEVEL_FRAMES" fmf 262016 2 0 262015 0

# Family 4: things that are not regular files, and files far over their cap.
TITLE_IMAGE="error $((FIRST_IMAGE_FRAME + 2)) title.img"
for kind in folder pipe endless; do
    load_case "$(special "picture-$kind" image/title.bmp "$kind")" "picture: a $kind" "$TITLE_IMAGE"
    load_case "$(special "sound-$kind" "$EFFECT" "$kind")" "sound: a $kind" "$FIRST_EFFECT"
    level_case "$(special "level-$kind" "$LEVEL" "$kind")" "level: a $kind" "nolevel $GAME"
done
dir=$(special picture-huge-img image/title.bmp folder)
rmdir "$dir/Resource/image/title.bmp"
truncate -s 600M "$dir/Resource/image/title.img"  # sparse: no disk used
load_case "$dir" "picture: a 600 MB encoded picture" "$TITLE_IMAGE"
dir=$(special level-huge "$LEVEL" folder)
rmdir "$dir/Resource/$LEVEL"
truncate -s 600M "$dir/Resource/$LEVEL"
level_case "$dir" "level: 600 MB" "nolevel $GAME"

# Family 5: a level of 16 MB (4096 x 4096 tiles, every one drawn) plays at frame speed, as only
# the cells that can reach the screen are drawn: a minute of drawn frames fits the time limit.
extreme drawn_level_case level-16mb "$LEVEL" "level: 16 MB, drawn" "game $((GAME + 60))" fmf 4096 4096 1 2048 2040

# Settings: each case has a data folder of its own (where the run starts) with a hostile Game.ini.
# The keys are those of Game.ini.example, which a test holds to the game's settings table.
mapfile -t KEYS < <(awk '/^\[/ { section = substr($0, 2, length($0) - 2) }
                         /^[A-Za-z]+=/ { split($0, kv, "="); print section ":" kv[1] }' "$SRC/Game.ini.example")
[ "${#KEYS[@]}" -ge 20 ] || fail "Game.ini.example lists only ${#KEYS[@]} keys"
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
# Game.ini as a folder, a named pipe and a link to an endless device: the defaults are used.
for kind in folder pipe endless; do
    dir="$WORK/settings-$kind"
    mkdir -p "$dir"
    ln "$PROGRAM" "$dir/tinselwick" 2>/dev/null || cp "$PROGRAM" "$dir/tinselwick"
    ln -s "$PRISTINE" "$dir/Resource"
    case "$kind" in
        folder) mkdir "$dir/Game.ini" ;;
        pipe) mkfifo "$dir/Game.ini" ;;
        endless) ln -s /dev/zero "$dir/Game.ini" ;;
    esac
    launch "$dir" "$dir/tinselwick" --frames 100
    add_case "$dir" "Game.ini: a $kind" "title 100 settings"
done
# An input script that is a folder or a pipe: a usage error (status 2) with a message.
for kind in folder pipe; do
    dir="$WORK/input-$kind"
    mkdir -p "$dir"
    ln -s "$PRISTINE" "$dir/Resource"
    if [ "$kind" = folder ]; then mkdir "$dir/script.txt"; else mkfifo "$dir/script.txt"; fi
    launch "$dir" "$PROGRAM" --frames 100 --input script.txt
    add_case "$dir" "--input: a $kind" "usage"
done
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
LEVEL_LINE='tinselwick: ステージを読み込めませんでした: Resource/level/01.fmf'  # the game's own message, in Japanese here
town_pictures_line() { echo "tinselwick: 町 $1 の絵を読み込めませんでした"; }
town_level_path() { sed -n "s/^TW_TOWN($1, *\([A-Za-z0-9_-]*\),.*/Resource\/level\/\1.fmf/p" "$SRC/content/manifest.def"; }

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
    if [ "$kind" = usage ]; then
        if [ "$status" -ne 2 ]; then
            problem "$label" "$dir" "exit status $status, expected 2"
        elif ! grep -qF "'script.txt'" "$dir/err.txt"; then
            problem "$label" "$dir" "no message naming the input script"
        fi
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
            elif [ "${shown#town}" != "$shown" ] && ! grep -qxF "$(town_pictures_line "${shown#town}")" "$dir/err.txt"; then
                problem "$label" "$dir" "no message that the town's pictures could not be loaded"
            elif grep -qF -e "$ERROR_LINE" -e "$LEVEL_LINE" "$dir/err.txt"; then
                problem "$label" "$dir" "a file was reported as unusable"
            elif [ "$shown" = settings ] && ! grep -qF "/Game.ini " "$dir/err.txt"; then
                problem "$label" "$dir" "no message that Game.ini could not be used"
            fi
            ;;
        error)
            if [ "$scene" != loading ] || [ "$ran" != "$frames" ]; then
                problem "$label" "$dir" "expected the loading screen to end after $frames frames, got '$scene' after $ran"
            elif ! grep -qxF "$ERROR_LINE" "$dir/err.txt" || ! grep -qxF -- "-> $shown" "$dir/err.txt"; then
                problem "$label" "$dir" "stderr does not name '$shown' in the Error text"
            elif ! grep -qF -e "used $(cd "$dir" && pwd -P)" -e "。$(cd "$dir" && pwd -P) を使います" "$dir/err.txt"; then
                problem "$label" "$dir" "the data folder searched is not the damaged copy"
            fi
            ;;
        nolevel)
            level_line=$LEVEL_LINE
            if [ "${shown#town}" != "$shown" ]; then
                level_line="tinselwick: ステージを読み込めませんでした: $(town_level_path "${shown#town}")"
            fi
            if [ "$ran" != "$frames" ]; then
                problem "$label" "$dir" "expected the program to end after $frames frames, it ran $ran (scene '$scene')"
            elif [ "${shown#town}" != "$shown" ] && ! grep -qxF "$(town_pictures_line "${shown#town}")" "$dir/err.txt"; then
                problem "$label" "$dir" "no message that the town's pictures could not be loaded"
            elif ! grep -qxF "$level_line" "$dir/err.txt"; then
                problem "$label" "$dir" "no message that the level could not be loaded"
            elif grep -qF "$ERROR_LINE" "$dir/err.txt"; then
                problem "$label" "$dir" "a resource was reported missing"
            fi
            ;;
        *) fail "unknown expectation '$expectation' for $label" ;;
    esac
done

# SIGTERM while the title plays its looping music: the program ends at once, normally.
dir="$WORK/sigterm"
mkdir -p "$dir"
ln -s "$PRISTINE" "$dir/Resource"
(cd "$dir" && exec "$PROGRAM" --headless --frames 100000000 --report report.json) >"$dir/out.txt" 2>"$dir/err.txt" &
pid=$!
sleep 4  # past the loading screen, the music's player built or being built
kill -TERM "$pid"
for ((i = 0; i < 200; i++)); do  # a player being built when the signal comes is finished first
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    problem "SIGTERM" "$dir" "the program did not end within 20 s of SIGTERM"
elif ! wait "$pid"; then
    problem "SIGTERM" "$dir" "exit status other than 0 after SIGTERM"
elif [ "$(report_value "$dir/report.json" scene)" != title ]; then
    problem "SIGTERM" "$dir" "expected to end on the title"
fi

[ "$failures" -eq 0 ] || fail "damaged data or settings were not handled (cases above)"
echo "PASS"
