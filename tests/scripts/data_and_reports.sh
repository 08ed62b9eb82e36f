# What the program says about its data and itself is so: a data folder named by --data-dir or
# TINSELWICK_DATA_DIR that is not a folder holding Resource/ is an error (exit status 2) naming
# the paths tried; commands that play no game leave the player's settings file alone, even a
# damaged one; the report's exitCode is the status the process ends with.
source "$(dirname "$0")/common.bash"
cd "$WORK"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkfifo pipe
echo "a file" >plain
mkdir empty not-data
echo "a file" >not-data/Resource
mkdir -p data-elsewhere/Resource

# environment (or -) | --data-dir value (or -) | the path named | what it is said to be
while IFS='|' read -r environment folder named why; do
    arguments=(--headless --frames 5 --report data.json)
    [ "$folder" = - ] || arguments+=(--data-dir "$folder")
    variables=()
    [ "$environment" = - ] || variables=("$environment")
    rm -f data.json
    set +e
    env "${variables[@]}" timeout 30 "$BIN" "${arguments[@]}" >out.txt 2>err.txt
    status=$?
    set -e
    what="${environment} --data-dir ${folder}"
    [ "$status" -eq 2 ] || fail "$what: exit status $status, expected 2: $(cat err.txt)"
    grep -qF "tried $WORK/$named and $WORK/$named/Resource" err.txt || fail "$what: the paths tried are not named: $(cat err.txt)"
    grep -qF "$why" err.txt || fail "$what: said '$(cat err.txt)', expected '$why'"
    [ ! -e data.json ] || fail "$what: a report was written for a run that never started"
done <<'TABLE'
-|missing|missing|missing does not exist
-|plain|plain|plain is not a folder
-|pipe|pipe|pipe is not a folder
-|empty|empty|there is no folder
-|not-data|not-data|there is no folder
TINSELWICK_DATA_DIR=missing|-|missing|named by TINSELWICK_DATA_DIR is not one
TABLE
# A folder with a Resource folder is used as it is: its missing files are the loading screen's.
run_game --headless --frames 200 --data-dir data-elsewhere --report elsewhere.json >out.txt 2>err.txt
[ "$status" -eq 1 ] || fail "a data folder without its files: exit status $status, expected 1 (the loading error)"
grep -qF "$WORK/data-elsewhere (named by --data-dir)" err.txt || fail "a data folder without its files: $(cat err.txt)"

# A damaged Game.ini of the player's, and commands that play no game: it stays, byte for byte.
settings="$XDG_CONFIG_HOME/tinselwick/Game.ini"
mkdir -p "$(dirname "$settings")"
printf '[Sound]\nBgmVolume=100\n\0\1\2 binary\n' >"$settings"
cp "$settings" settings-before
printf 'seed 3\n60 0x10\n' >script.txt
# arguments | exit status
while IFS='|' read -r arguments expected; do
    read -r -a words <<<"$arguments"
    run_game "${words[@]}" >out.txt 2>err.txt
    [ "$status" = "$expected" ] || fail "'$arguments': exit status $status, expected $expected: $(cat err.txt)"
    cmp -s "$settings" settings-before || fail "'$arguments' changed the player's Game.ini"
    if compgen -G "$settings.damaged-*" >/dev/null; then fail "'$arguments' set the player's Game.ini aside"; fi
done <<'TABLE'
--run-link script.txt|0
--help|0
--version|0
--frames abc|2
--data-dir missing|2
--input missing.txt|2
--record no-such-folder/run.txt|2
TABLE
# A run that sets out to play does set it aside (here it cannot open its window: the Init Error).
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$BIN" --frames 5 >out.txt 2>err.txt || true
compgen -G "$settings.damaged-*" >/dev/null || fail "a run that plays did not set the damaged Game.ini aside: $(cat err.txt)"

# The report's exitCode is the process's exit status: environment (or -) | arguments | status
while IFS='|' read -r environment arguments expected; do
    read -r -a words <<<"$arguments"
    variables=()
    [ "$environment" = - ] || variables=("$environment")
    rm -f status.json
    set +e
    env "${variables[@]}" "$BIN" "${words[@]}" --report status.json >out.txt 2>err.txt
    status=$?
    set -e
    [ "$status" = "$expected" ] || fail "$environment $arguments: exit status $status, expected $expected: $(cat err.txt)"
    [ "$(report_value status.json exitCode)" = "$status" ] ||
        fail "$environment $arguments: the report says exitCode $(report_value status.json exitCode), the process $status"
done <<'TABLE'
SDL_VIDEODRIVER=nonesuch|--frames 5|255
-|--headless --frames 5|0
-|--headless --frames 200 --data-dir data-elsewhere|1
-|--headless --frames 40 --screenshot 30:no-such-folder/shot.png|1
TABLE
echo "PASS"
