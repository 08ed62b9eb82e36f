# Two builds in two folders give the same bytes. Fast checks on every run: the program holds
# neither the source folder's nor the build folder's path (they are mapped away, so its build
# ID is a sum of its bytes alone), and the game data, the icons and the AppStream file made in
# a second build folder, elsewhere, are byte for byte the test build's. With
# TINSELWICK_REPRODUCIBLE_DEB=1 (and dpkg-buildpackage installed) also the whole thing: the
# Debian packages built twice, from copies in two folders, are identical files.
source "$(dirname "$0")/common.bash"
need_tool strings
need_tool cmake

# 1. No build path inside the program.
for folder in "$SRC" "$BUILD"; do
    if strings -a "$BIN" | grep -qF "$(realpath "$folder")"; then
        strings -a "$BIN" | grep -F "$(realpath "$folder")" | head -n 3 >&2
        fail "the program holds the path $folder"
    fi
done

# 2. The content tools' output made again in another folder, at another time. The test build's
# own compiler and build type, no tests.
other="$WORK/some/other/folder/build"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
c_compiler=$(sed -n 's/^CMAKE_C_COMPILER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
cmake -S "$SRC" -B "$other" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_C_COMPILER="$c_compiler" \
    -DCMAKE_BUILD_TYPE="$build_type" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} \
    -DTINSELWICK_TESTS=OFF -DTINSELWICK_BENCH=OFF >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log" >&2; fail "the second folder does not configure"; }
cmake --build "$other" -j 4 --target content_images sound_effects music levels demo_run icons metainfo \
    >"$WORK/build.log" 2>&1 || { tail -n 30 "$WORK/build.log" >&2; fail "the second folder does not build"; }
compared=0
while IFS= read -r -d '' file; do
    relative=${file#"$other"/}
    [ -f "$BUILD/$relative" ] || fail "$relative is made in the second folder only"
    cmp -s "$file" "$BUILD/$relative" || fail "$relative differs between two build folders"
    compared=$((compared + 1))
done < <(find "$other/Resource" "$other/icons" "$other/packaging" -type f -print0)
[ "$compared" -ge 30 ] || fail "only $compared files were made in the second folder"

# 3. The Debian packages, twice.
if [ "${TINSELWICK_REPRODUCIBLE_DEB:-0}" = 1 ]; then
    need_tool dpkg-buildpackage
    for n in 1 2; do
        DEB_BUILD_OPTIONS="nocheck parallel=4" bash "$SRC/scripts/build-deb.sh" "$WORK/deb$n/at/depth$n" \
            >"$WORK/deb$n.log" 2>&1 || { tail -n 30 "$WORK/deb$n.log" >&2; fail "package build $n failed"; }
    done
    for deb in "$WORK"/deb1/at/depth1/*.deb; do
        name=$(basename "$deb")
        cmp -s "$deb" "$WORK/deb2/at/depth2/$name" || fail "$name differs between two package builds"
        echo "identical: $name"
    done
else
    echo "the package comparison runs with TINSELWICK_REPRODUCIBLE_DEB=1"
fi
echo "PASS ($compared generated files identical)"
