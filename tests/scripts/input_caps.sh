# Each input the program reads is capped by what it can need, and a file SDL or a library would
# open itself is refused when it is not a regular file (a named pipe would stop the start for
# ever): an input script over its cap and a run link's script over what a link carries are
# refused before they are read; controller mappings are read once per GUID, at most a few
# thousand; a named pipe or a folder where a mapping file or a sound bank is named is passed
# over with a message. Large inputs are made here, sparse where their bytes do not matter.
source "$(dirname "$0")/common.bash"
cd "$WORK"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Memory for the program itself but not for a 250 MB script on top (it held twice that before).
# The sanitizers reserve terabytes of address space, so their build runs without the limit.
memory_kb=400000
grep -q '^TINSELWICK_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null && memory_kb=unlimited
mkfifo pipe
mkdir folder
truncate -s 250M huge.txt           # far over any cap: refused by its size alone
truncate -s 65M over-input-cap.txt  # just over the input script's
truncate -s 5M over-link-cap.txt    # over what a link carries, under the input script's
# A valid script of a few MB (comments): a link carries it.
python3 -c 'import sys; sys.stdout.write("# a long comment line\n" * 150000 + "seed 3\n60 0x10\n")' >comments.txt
# 30,000 mappings for distinct pads, for this system.
python3 -c '
for i in range(30000): print("03000000%024x,Pad %d,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux," % (i, i))' >many-mappings.txt

# environment (or -; @ is this test's folder) | arguments | exit status | what stderr says (or -)
while IFS='|' read -r environment arguments expected said; do
    read -r -a words <<<"$arguments"
    variables=()
    environment=${environment//@/$WORK/}  # the program reads them from its data folder: absolute paths
    said=${said//@/$WORK/}
    [ "$environment" = - ] || read -r -a variables <<<"$environment"
    set +e
    env "${variables[@]}" timeout 30 bash -c 'ulimit -v "$0"; exec "$@"' "$memory_kb" "$BIN" "${words[@]}" >out.txt 2>err.txt
    status=$?
    set -e
    case_name="${environment} ${arguments}"
    [ "$status" -ne 124 ] || fail "$case_name: still running after 30 s"
    [ "$status" = "$expected" ] || fail "$case_name: exit status $status, expected $expected: $(cat err.txt)"
    [ "$said" = - ] || grep -qF -- "$said" err.txt || fail "$case_name: said '$(cat err.txt)', expected '$said'"
done <<'TABLE'
-|--headless --frames 10 --input huge.txt|2|an input script holds at most 64 MB
-|--headless --frames 10 --input over-input-cap.txt|2|an input script holds at most 64 MB
-|--run-link huge.txt|2|the run is too long for a link (a link carries a script of at most 4 MB)
-|--run-link over-link-cap.txt|2|the run is too long for a link (a link carries a script of at most 4 MB)
-|--headless --frames 10 --input pipe|2|is not a regular file
SDL_GAMECONTROLLERCONFIG_FILE=@pipe|--headless --frames 10|0|Could not read @pipe: it is not a regular file
SDL_GAMECONTROLLERCONFIG_FILE=@folder|--headless --frames 10|0|Could not read @folder: it is not a regular file
SDL_GAMECONTROLLERCONFIG_FILE=@missing.txt|--headless --frames 10|0|Could not read @missing.txt: it
SDL_GAMECONTROLLERCONFIG_FILE=@many-mappings.txt|--headless --frames 10|0|only the first 4096 controller mappings are used (25904 more lines left out)
SDL_SOUNDFONTS=@pipe|--headless --frames 200|0|SDL_SOUNDFONTS: @pipe is not a sound bank file that can be read
TABLE
# A script of a few MB that packs small: its link is made.
run_game --run-link comments.txt >link.txt 2>err.txt
[ "$status" -eq 0 ] || fail "--run-link of a long commented script: exit status $status: $(cat err.txt)"
grep -q '^index.html#run=[A-Za-z0-9_-]*$' link.txt || fail "--run-link of a long commented script printed: $(head -c 200 link.txt)"

# The player's own mapping file a named pipe: passed over (as a missing one), the start goes on.
mkdir -p "$XDG_CONFIG_HOME/tinselwick"
mkfifo "$XDG_CONFIG_HOME/tinselwick/gamecontrollerdb.txt"
set +e
timeout 30 "$BIN" --headless --frames 10 >out.txt 2>err.txt
status=$?
set -e
[ "$status" -ne 124 ] || fail "the player's mapping file a named pipe: still running after 30 s"
[ "$status" -eq 0 ] || fail "the player's mapping file a named pipe: exit status $status: $(cat err.txt)"
# The window's icon a named pipe in the data folder: the window opens without it and plays.
need_tool Xvfb
[ -d "$BUILD/Resource" ] || fail "no Resource folder in $BUILD (the content targets make it)"
mkdir icon-pipe
cp -rs "$BUILD/Resource" icon-pipe/Resource
rm icon-pipe/Resource/icon.png
mkfifo icon-pipe/Resource/icon.png
start_own_xvfb
printf 'seed 2\n' >script.txt
set +e
env -u SDL_VIDEODRIVER DISPLAY=$own_display timeout 30 "$BIN" --data-dir icon-pipe --input script.txt --frames 60 --report icon.json \
    >out.txt 2>err.txt
status=$?
set -e
[ "$status" -ne 124 ] || fail "the icon a named pipe: still running after 30 s"
[ "$status" -eq 0 ] || fail "the icon a named pipe: exit status $status: $(cat err.txt)"
[ "$(report_value icon.json frames)" = 60 ] || fail "the icon a named pipe: $(report_value icon.json frames) frames, not 60"
echo "PASS"
