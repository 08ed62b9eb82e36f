# The Debian package made from the install rules (what `make deb` does, here from the test
# build): its control fields and runtime dependencies, its contents, lintian without errors,
# and the game unpacked into a scratch root (dpkg-deb -x) running headless from there.
source "$(dirname "$0")/common.bash"
need_tool cpack
need_tool dpkg-deb
need_tool lintian

APP_ID=org.tinselwick.tinselwick
[ -f "$BUILD/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $BUILD"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(ls "$WORK"/deb/tinselwick_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$WORK/cpack.log" >&2; fail "no tinselwick_*.deb was made"; }

# Control fields: the SDL2 and FluidSynth libraries found by dpkg-shlibdeps, the font and the sound bank.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tinselwick ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$("$BIN" --version | head -n1 | cut -d' ' -f2)" ] || fail "package version is '$(field Version)'"
# The games section only with the program in /usr/games (make deb's layout; this build has bin/).
expected_section=misc
dpkg-deb -c "$deb" | grep -q '/usr/games/tinselwick$' && expected_section=games
[ "$(field Section)" = "$expected_section" ] || fail "section is '$(field Section)', expected $expected_section"
depends=$(field Depends)
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfluidsynth3 libc6 libstdc++6 \
               fonts-dejavu-core fonts-vlgothic timgm6mb-soundfont; do
    case ", $depends," in
        *", $package"[\ ,\(]*) ;;
        *) fail "Depends does not name $package: $depends" ;;
    esac
done

# Contents.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$WORK/contents.txt"
for path in /usr/bin/tinselwick /usr/share/tinselwick/Resource/level/01.fmf /usr/share/tinselwick/Resource/icon.png \
            /usr/share/applications/$APP_ID.desktop /usr/share/metainfo/$APP_ID.metainfo.xml \
            /usr/share/icons/hicolor/16x16/apps/$APP_ID.png /usr/share/icons/hicolor/256x256/apps/$APP_ID.png \
            /usr/share/man/man6/tinselwick.6.gz /usr/share/doc/tinselwick/copyright /usr/share/doc/tinselwick/changelog.gz; do
    grep -qxF "$path" "$WORK/contents.txt" || fail "the package has no $path"
done
if grep -E '(gtest|fuzz|bench|/test_)' "$WORK/contents.txt"; then fail "test or fuzz files in the package"; fi

# lintian: no errors (the warnings left are listed in the README).
lintian --tag-display-limit 0 "$deb" >"$WORK/lintian.txt" 2>&1 || true
cat "$WORK/lintian.txt"
if grep -q '^E: ' "$WORK/lintian.txt"; then fail "lintian reports errors (above)"; fi

# Unpacked into a scratch root, the game runs headless from another folder and finds its data.
dpkg-deb -x "$deb" "$WORK/root"
mkdir -p "$WORK/elsewhere"
set +e
(cd "$WORK/elsewhere" && "$WORK/root/usr/bin/tinselwick" --headless --frames 60 --report "$WORK/run.json") \
    >"$WORK/out.txt" 2>"$WORK/err.txt"
status=$?
set -e
[ "$status" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "the unpacked game: exit status $status"; }
[ "$(report_value "$WORK/run.json" scene)" = title ] || fail "the unpacked game did not reach the title in 60 frames"
"$WORK/root/usr/bin/tinselwick" --version | grep -q CC-BY-4.0 || fail "the packaged program does not state its licence"
echo "PASS"
