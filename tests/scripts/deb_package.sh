# The Debian packaging (debian/, built by `make deb`: dpkg-buildpackage with dh and CMake).
# Every run: debian/copyright agrees with the sources' SPDX lines, and debian/changelog names
# the program's version. With TINSELWICK_DEB_DIR naming a folder that holds the packages
# `make deb` built (CI does), also the packages themselves: their control fields, what goes
# where between tinselwick and tinselwick-data, lintian --pedantic without errors or warnings,
# and both unpacked into a scratch root (dpkg-deb -x), the game running headless from there.
source "$(dirname "$0")/common.bash"
need_tool python3

python3 "$SRC/tests/scripts/copyright_agreement.py" "$SRC" || fail "debian/copyright disagrees with the sources"
version=$("$BIN" --version | head -n1 | cut -d' ' -f2)
changelog_version=$(sed -n '1s/^tinselwick (\([^)]*\)).*/\1/p' "$SRC/debian/changelog")
[ "$changelog_version" = "$version" ] || fail "debian/changelog names $changelog_version, the program is $version"

DEBS=${TINSELWICK_DEB_DIR:-}
if [ -z "$DEBS" ]; then
    echo "PASS (the built packages are checked with TINSELWICK_DEB_DIR=<the folder make deb filled>)"
    exit 0
fi
need_tool dpkg-deb
need_tool lintian
APP_ID=org.tinselwick.tinselwick
game=$DEBS/tinselwick_${version}_$(dpkg --print-architecture).deb
data=$DEBS/tinselwick-data_${version}_all.deb
[ -f "$game" ] || fail "no $game"
[ -f "$data" ] || fail "no $data"

# Control fields: the SDL2 and FluidSynth libraries found by dpkg-shlibdeps, the font, the
# sound bank and the data package of the same version.
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$game" Section)" = games ] || fail "section is '$(field "$game" Section)'"
[ "$(field "$data" Architecture)" = all ] || fail "the data package is for '$(field "$data" Architecture)'"
[ "$(field "$data" Multi-Arch)" = foreign ] || fail "the data package is not Multi-Arch: foreign"
depends=$(field "$game" Depends)
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfluidsynth3 libc6 libstdc++6 \
               zlib1g fonts-dejavu-core fonts-vlgothic timgm6mb-soundfont "tinselwick-data (= $version)"; do
    case ", $depends," in
        *", $package"[\ ,\(]*) ;;
        *) fail "Depends does not name $package: $depends" ;;
    esac
done

# What goes where: the program and its menu entry in one, the architecture-free data in the other.
contents() { dpkg-deb -c "$1" | awk '{print $NF}' | sed 's|^\./|/|'; }
contents "$game" >"$WORK/game.txt"
contents "$data" >"$WORK/data.txt"
for path in /usr/games/tinselwick /usr/share/applications/$APP_ID.desktop /usr/share/metainfo/$APP_ID.metainfo.xml \
            /usr/share/man/man6/tinselwick.6.gz /usr/share/doc/tinselwick/copyright /usr/share/doc/tinselwick/changelog.gz \
            /usr/share/doc/tinselwick/screenshots/screenshot-game.png; do
    grep -qxF "$path" "$WORK/game.txt" || fail "tinselwick has no $path"
done
for path in /usr/share/games/tinselwick/Resource/level/01.fmf /usr/share/games/tinselwick/Resource/icon.png \
            /usr/share/icons/hicolor/16x16/apps/$APP_ID.png /usr/share/icons/hicolor/512x512/apps/$APP_ID.png \
            /usr/share/icons/hicolor/scalable/apps/$APP_ID.svg /usr/share/doc/tinselwick-data/copyright; do
    grep -qxF "$path" "$WORK/data.txt" || fail "tinselwick-data has no $path"
done
if grep -q '/Resource/' "$WORK/game.txt"; then fail "game data in the architecture's package"; fi
if grep -q '/usr/games/' "$WORK/data.txt"; then fail "the program in the data package"; fi
if cat "$WORK/game.txt" "$WORK/data.txt" | grep -E '(gtest|fuzz|bench|/test_|/LICENSE)'; then
    fail "test, fuzz or licence files in the packages (debian/copyright holds the licences)"
fi

# lintian, pedantic: no errors and no warnings.
lintian --pedantic --tag-display-limit 0 "$game" "$data" >"$WORK/lintian.txt" 2>&1 || true
cat "$WORK/lintian.txt"
if grep -qE '^[EW]: ' "$WORK/lintian.txt"; then fail "lintian reports errors or warnings (above)"; fi

# Unpacked into a scratch root, the game runs headless from another folder and finds its data.
dpkg-deb -x "$game" "$WORK/root"
dpkg-deb -x "$data" "$WORK/root"
mkdir -p "$WORK/elsewhere"
set +e
(cd "$WORK/elsewhere" && "$WORK/root/usr/games/tinselwick" --headless --frames 60 --report "$WORK/run.json") \
    >"$WORK/out.txt" 2>"$WORK/err.txt"
status=$?
set -e
[ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "the unpacked game: exit status $status"; }
[ "$(report_value "$WORK/run.json" scene)" = title ] || fail "the unpacked game did not reach the title in 60 frames"
"$WORK/root/usr/games/tinselwick" --version | grep -q CC-BY-4.0 || fail "the packaged program does not state its licence"
echo "PASS"
