# Installs the built game into a scratch prefix (and once more staged under DESTDIR) and runs
# the installed program from an unrelated folder: it must find its data by itself (or where
# --data-dir and TINSELWICK_DATA_DIR say), read the player's Game.ini in $XDG_CONFIG_HOME, the
# machine's in $XDG_CONFIG_DIRS or else the data folder's (never one beside the program), and name the files and folders it searched when a file is missing
# (exit status 1). The desktop entry and the AppStream file must pass their validators; the
# icons must be PNGs of every hicolor size; the manual page and the licences are installed.
source "$(dirname "$0")/common.bash"

need_tool desktop-file-validate
need_tool appstreamcli

APP_ID=org.tinselwick.tinselwick
PREFIX="$WORK/prefix"
ELSEWHERE="$WORK/somewhere/else"
mkdir -p "$ELSEWHERE"
# The layout the build was configured for (a Debian package build has games/ and share/games/).
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
BINDIR=$(cache_value TINSELWICK_INSTALL_BINDIR)
DATADIR=$(cache_value TINSELWICK_INSTALL_DATADIR)
[ -n "$BINDIR" ] && [ -n "$DATADIR" ] || fail "no install folders in the build's cache"

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }

# The layout.
for file in $BINDIR/tinselwick $DATADIR/Resource/level/01.fmf $DATADIR/Resource/image/title.bmp \
            $DATADIR/Resource/sound/bell02.wav $DATADIR/Resource/sound/morobito_l.mid \
            share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
            share/doc/tinselwick/README.md share/doc/tinselwick/docs/settings.md share/doc/tinselwick/Game.ini.example share/doc/tinselwick/NEWS \
            share/man/man6/tinselwick.6.gz share/doc/tinselwick/screenshots/screenshot-game.png \
            $DATADIR/Resource/icon.png; do
    [ -s "$PREFIX/$file" ] || fail "installed tree has no $file"
done
# The licences, the copyright file and the changelog, unless debhelper installs them (a
# Debian package build).
if [ "$(cache_value TINSELWICK_DEBIAN_DOCS)" != OFF ]; then
    for file in LICENSE LICENSES/MIT.txt LICENSES/CC-BY-4.0.txt copyright changelog.gz; do
        [ -s "$PREFIX/share/doc/tinselwick/$file" ] || fail "installed tree has no share/doc/tinselwick/$file"
    done
fi
[ -x "$PREFIX/$BINDIR/tinselwick" ] || fail "$BINDIR/tinselwick is not executable"

# Icons: PNG signature, then the IHDR width and height as 32-bit big-endian numbers.
png_size() {
    local file=$1
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not-png"; return; }
    echo "$(od -An -tu1 -j16 -N8 "$file" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
}
for size in 16 22 24 32 36 48 64 72 96 128 192 256 512; do
    icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size} icon is $(png_size "$icon")"
done

# The scalable icon: an SVG picture of the same art.
svg="$PREFIX/share/icons/hicolor/scalable/apps/$APP_ID.svg"
[ -s "$svg" ] || fail "no scalable icon"
head -n 2 "$svg" | grep -q '<svg xmlns="http://www.w3.org/2000/svg"' || fail "the scalable icon is no SVG picture"
[ "$(grep -c '<rect ' "$svg")" -ge 50 ] || fail "the scalable icon holds almost nothing"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$svg" || fail "the scalable icon is not well-formed XML"

desktop-file-validate "$PREFIX/share/applications/$APP_ID.desktop" || fail "desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.txt" 2>&1 \
    || { cat "$WORK/appstream.txt" >&2; fail "metainfo does not validate"; }
metainfo="$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
grep -q "<project_license>MIT AND CC-BY-4.0</project_license>" "$metainfo" || fail "metainfo names no project licence"
grep -q "<release [^>]*version=\"$("$BIN" --version | head -n1 | cut -d' ' -f2)\"" "$metainfo" ||
    fail "metainfo has no release for this version (from NEWS)"
grep -q "^StartupWMClass=$APP_ID$" "$PREFIX/share/applications/$APP_ID.desktop" || fail "desktop entry has no StartupWMClass"
# The releases come whole from NEWS (an item with a ";" in it stays one item), no placeholder
# address ships, and the name and summary are there in Japanese too.
grep -q "<li>Settings in ~/.config/tinselwick/Game.ini; --fullscreen, --window and --mute for players.</li>" "$metainfo" ||
    fail "the metainfo's release notes are not NEWS's items, whole"
if grep -qi "example\.\(org\|com\)" "$metainfo" "$PREFIX/share/applications/$APP_ID.desktop"; then fail "a placeholder address ships"; fi
grep -q '<name xml:lang="ja">' "$metainfo" || fail "the metainfo has no Japanese name"
grep -q '<summary xml:lang="ja">' "$metainfo" || fail "the metainfo has no Japanese summary"
grep -q '^Name\[ja\]=' "$PREFIX/share/applications/$APP_ID.desktop" || fail "the desktop entry has no Japanese name"
grep -q '^Categories=.*ArcadeGame;' "$PREFIX/share/applications/$APP_ID.desktop" || fail "the desktop entry is not an ArcadeGame"
grep -q '<category>ArcadeGame</category>' "$metainfo" || fail "the metainfo is not an ArcadeGame"
# The screenshots the build took are installed with the documentation.
for shot in screenshot-title screenshot-game; do
    cmp -s "$BUILD/screenshots/$shot.png" "$PREFIX/share/doc/tinselwick/screenshots/$shot.png" || fail "$shot.png is not the build's"
done

# The installed game, started from a folder with no data in it, gets past the loading screen.
run_installed() {  # <program> <report> [more options]
    local program=$1 report=$2
    shift 2
    set +e
    (cd "$ELSEWHERE" && "$program" --headless --frames 60 --report "$report" "$@") >"$WORK/out.txt" 2>"$WORK/err.txt"
    status=$?
    set -e
}
check_past_loading() {  # <report> <what>
    [ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "$2: exit status $status"; }
    [ -s "$1" ] || fail "$2: no report"
    local scene
    scene=$(report_value "$1" scene)
    case "$scene" in
        title|gameplay) ;;
        *) cat "$1" >&2; fail "$2: stopped in scene '$scene' after 60 frames" ;;
    esac
}
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/prefix.json"
check_past_loading "$WORK/prefix.json" "installed into a prefix"
[ ! -e "$ELSEWHERE/Resource" ] || fail "the game created a Resource folder where it was started"

# Staged the way packagers do it: DESTDIR in front of the configured prefix.
configured_prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$BUILD/CMakeCache.txt")
[ -n "$configured_prefix" ] || fail "no CMAKE_INSTALL_PREFIX in the build's cache"
DESTDIR="$WORK/stage" cmake --install "$BUILD" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "DESTDIR install failed"; }
staged="$WORK/stage$configured_prefix"
[ -s "$staged/$DATADIR/Resource/level/01.fmf" ] || fail "DESTDIR install has no data under $staged"
[ -s "$staged/share/applications/$APP_ID.desktop" ] || fail "DESTDIR install has no desktop entry"
run_installed "$staged/$BINDIR/tinselwick" "$WORK/staged.json"
check_past_loading "$WORK/staged.json" "staged under DESTDIR"

# Game.ini in the data folder is read, the one beside the installed program (PREFIX/bin, which
# a package makes /usr/bin or /usr/games) is not: Log=1 makes the platform report the file
# names it tries (the music is MIDI, so its .wav attempt fails and is logged).
DATA="$PREFIX/$DATADIR"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/quiet.json"
if grep -q "morobito_l.wav" "$WORK/err.txt"; then fail "something was logged without Log=1"; fi
printf '[Debug]\nLog=1\n' >"$PREFIX/$BINDIR/Game.ini"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/beside.json"
check_past_loading "$WORK/beside.json" "with Game.ini beside the program"
if grep -q "morobito_l.wav" "$WORK/err.txt"; then fail "Game.ini beside the program was read"; fi
mv "$PREFIX/$BINDIR/Game.ini" "$DATA/Game.ini"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/logged.json"
check_past_loading "$WORK/logged.json" "with Game.ini in the data folder"
grep -q "Resource/sound/morobito_l.wav" "$WORK/err.txt" || { cat "$WORK/err.txt" >&2; fail "Game.ini in the data folder was not read"; }

# In a run a player plays (a window, here on SDL's dummy video driver) the machine's Game.ini
# ($XDG_CONFIG_DIRS/tinselwick) wins over the data folder's, the player's own
# ($XDG_CONFIG_HOME/tinselwick, a scratch folder here) over both, and --config over all.
# Automation (--headless) reads neither the player's nor the machine's file.
player_run() {  # <report>
    set +e
    (cd "$ELSEWHERE" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$PREFIX/$BINDIR/tinselwick" --frames 60 \
        --report "$1") >"$WORK/out.txt" 2>"$WORK/err.txt"
    status=$?
    set -e
}
mkdir -p "$XDG_CONFIG_DIRS/tinselwick"
printf '[Debug]\nLog=0\n' >"$XDG_CONFIG_DIRS/tinselwick/Game.ini"
player_run "$WORK/machine.json"
check_past_loading "$WORK/machine.json" "with the machine's Game.ini"
if grep -q "morobito_l.wav" "$WORK/err.txt"; then fail "the machine's Game.ini (Log=0) was not the one read"; fi
printf '[Debug]\nLog=1\n' >"$XDG_CONFIG_DIRS/tinselwick/Game.ini"
mkdir -p "$XDG_CONFIG_HOME/tinselwick"
printf '[Debug]\nLog=0\n' >"$XDG_CONFIG_HOME/tinselwick/Game.ini"
player_run "$WORK/player.json"
check_past_loading "$WORK/player.json" "with the player's Game.ini"
if grep -q "morobito_l.wav" "$WORK/err.txt"; then fail "the player's Game.ini (Log=0) was not the one read"; fi
printf '[Debug]\nLog=0\n' >"$DATA/Game.ini"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/automated.json"
check_past_loading "$WORK/automated.json" "headless with the player's and the machine's Game.ini"
if grep -q "morobito_l.wav" "$WORK/err.txt"; then fail "a --headless run read the player's or the machine's Game.ini"; fi
printf '[Debug]\nLog=1\n' >"$WORK/chosen.ini"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/chosen.json" --config ../../chosen.ini
check_past_loading "$WORK/chosen.json" "with --config"
grep -q "Resource/sound/morobito_l.wav" "$WORK/err.txt" || fail "--config (a relative name) was not read"
rm -r "$XDG_CONFIG_HOME/tinselwick" "$XDG_CONFIG_DIRS/tinselwick" "$DATA/Game.ini"

# The data folder named by --data-dir or TINSELWICK_DATA_DIR, wherever it is.
mv "$PREFIX/$DATADIR" "$WORK/moved-data"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/datadir.json" --data-dir "$WORK/moved-data"
check_past_loading "$WORK/datadir.json" "with --data-dir"
set +e
(cd "$ELSEWHERE" && TINSELWICK_DATA_DIR="$WORK/moved-data" "$PREFIX/$BINDIR/tinselwick" --headless --frames 60 \
    --report "$WORK/envdir.json") >"$WORK/out.txt" 2>"$WORK/err.txt"
status=$?
set -e
check_past_loading "$WORK/envdir.json" "with TINSELWICK_DATA_DIR"
# Without either, the moved data is not found: the first missing file is named with its path.
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/nodata.json"
[ "$status" -eq 1 ] || fail "without its data: exit status $status, expected 1"
mv "$WORK/moved-data" "$PREFIX/$DATADIR"

# A missing file: the error names every path it was looked for by (in English by default;
# the first music file is tried as .wav, .mp3, .mid), one more line names the folders
# searched, in order, and the run ends with status 1.
rm "$PREFIX/$DATADIR/Resource/sound/bell02.wav"
run_installed "$PREFIX/$BINDIR/tinselwick" "$WORK/missing.json"
[ "$status" -eq 1 ] || fail "a missing file: exit status $status, expected 1"
[ "$(report_value "$WORK/missing.json" scene)" = loading ] || fail "a missing file did not stop the loading screen"
[ "$(report_value "$WORK/missing.json" exitCode)" = 1 ] || fail "a missing file: report exitCode is not 1"
for extension in wav mp3 mid; do
    grep -qxF -- "-> $PREFIX/$DATADIR/Resource/sound/bell02.$extension" "$WORK/err.txt" ||
        { cat "$WORK/err.txt" >&2; fail "the error does not name bell02.$extension by its path"; }
done
searched=$(grep "was looked for in" "$WORK/err.txt") || { cat "$WORK/err.txt" >&2; fail "no line naming the folders searched"; }
expected="$ELSEWHERE (working directory), $PREFIX/$BINDIR (program folder), $PREFIX/$DATADIR (installed data)"
case "$searched" in
    *"$expected"*"; used $PREFIX/$DATADIR") ;;
    *) fail "unexpected search line: $searched" ;;
esac
echo "PASS"
