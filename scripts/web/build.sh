#!/usr/bin/env bash
# `make web`: the game as a web page in OUT (index.html, page.js, page.css, icons, the title's
# picture, manifest, service worker, tinselwick.js, .wasm and .data), plus the node build of the program in WORK/game for tests.
#   1. Debian packages it needs (emscripten, FluidSynth and oggenc for the music, ...);
#   2. the SDL libraries for WebAssembly from Debian's sources, cached in WORK;
#   3. the game's data from the desktop build (BUILD/Resource), its pictures packed as PNG and
#      its tunes rendered to Ogg;
#   4. the Japanese font (VL Gothic) cut to the characters the page's texts use;
#   5. the program with em++ (the same CMake project, with Emscripten's toolchain: cmake/Web.cmake).
# Usage: build.sh BUILD WORK OUT [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "$1")
work=$(realpath -m "$2")
out=$(realpath -m "$3")
jobs=${4:-2}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # this emcc finds its acorn there
step() { echo "web: $*" >&2; }

packages=(emscripten nodejs python3 dpkg-dev fluidsynth vorbis-tools timgm6mb-soundfont fonts-dejavu-core gettext
  fonts-vlgothic fonttools python3-fonttools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq || true
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

start=$SECONDS
bash "$root/scripts/web/fetch-sources.sh" "$work/cache"
bash "$root/scripts/web/build-libs.sh" "$work/cache" "$jobs"
step "libraries ready after $((SECONDS - start)) s"

# The game's data as the desktop build makes it, and the tunes rendered beside their MIDI files.
cmake -S "$root" -B "$build" ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build" -j "$jobs" --target music sound_effects content_images levels icons demo_run
rm -rf "$work/Resource.new"
cp -r "$build/Resource" "$work/Resource.new"
python3 "$root/scripts/web/pack_pictures.py" "$work/Resource.new/image"
if [ -d "$work/tunes" ] && [ -z "$(find "$build/Resource/sound" -name '*.mid' -newer "$work/tunes/.done" 2>/dev/null)" ] \
   && [ -e "$work/tunes/.done" ]; then
  step "tunes already rendered"
else
  rm -rf "$work/tunes"
  python3 "$root/scripts/web/render_tunes.py" "$build/Resource/sound" "$work/tunes"
  touch "$work/tunes/.done"
fi
cp "$work"/tunes/*.ogg "$work/Resource.new/sound/"
# Replace the packed data only when it changed, so that an unchanged build does not relink.
if ! diff -r -q "$work/Resource.new" "$work/Resource" >/dev/null 2>&1; then
  rm -rf "$work/Resource"
  mv "$work/Resource.new" "$work/Resource"
  touch "$work/Resource.stamp"
else
  rm -rf "$work/Resource.new"
fi

# VL Gothic cut to printable ASCII and the characters of the Japanese texts (the catalog and the
# game's own Japanese originals), so that the page draws Japanese with a font of tens of KB, not
# megabytes. The list of characters is kept beside it (tests/scripts/web_font_characters.sh checks
# the same gathering against the compiled catalog). Replaced only when it changed: no relink.
vlgothic=/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf
mkdir -p "$work/font"
python3 "$root/scripts/web/font_characters.py" "$work/font/characters.new" "$root/po/ja.po" "$root/framework/Messages.cpp"
pyftsubset "$vlgothic" --unicodes-file="$work/font/characters.new" --output-file="$work/font/cut.new.ttf" \
  --name-IDs=0,1,2,3,4,5,6,13,14 --drop-tables+=FFTM
ttx -q -t cmap -o "$work/font/cmap.xml" "$work/font/cut.new.ttf"
python3 "$root/scripts/web/font_characters.py" --covers "$work/font/characters.new" "$work/font/cmap.xml"
for f in characters.new:characters.txt cut.new.ttf:VL-PGothic-Regular.ttf; do
  if cmp -s "$work/font/${f%%:*}" "$work/font/${f#*:}"; then rm "$work/font/${f%%:*}"; else mv "$work/font/${f%%:*}" "$work/font/${f#*:}"; fi
done
step "Japanese font: $(wc -l <"$work/font/characters.txt") characters, $(stat -c %s "$work/font/VL-PGothic-Regular.ttf") bytes ($(gzip -9c "$work/font/VL-PGothic-Regular.ttf" | wc -c) gzipped)"

werror=OFF
[ "${CI:-}" = true ] && werror=ON
# A build folder made from another source folder (the page once had a project of its own) starts anew.
if [ -e "$work/game/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$work/game/CMakeCache.txt"; then
  rm -rf "$work/game"
fi
emcmake cmake -S "$root" -B "$work/game" -DCMAKE_BUILD_TYPE=Release -DTW_WEB_LIBS="$work/cache/prefix" \
  -DTW_WEB_RESOURCE="$work/Resource" -DTW_WEB_JAPANESE_FONT="$work/font/VL-PGothic-Regular.ttf" -DTINSELWICK_WERROR=$werror >/dev/null
cmake --build "$work/game" -j "$jobs"

# The title as the program draws it, shown by the page until the program starts; the large
# icons for the manifest. Made again only when the program changed.
if [ ! -e "$work/title.png" ] || [ "$work/game/tinselwick-node.wasm" -nt "$work/title.png" ]; then
  (cd "$work" && node game/tinselwick-node.js --headless --frames 100 --seed 7 --screenshot "90:$work/title.png" \
    --report /dev/null)
  python3 "$root/scripts/web/shrink_png.py" "$work/title.png" 512 384
fi
if [ ! -e "$work/icon-512.png" ] || [ "$build/icons/tinselwick-256.png" -nt "$work/icon-512.png" ]; then
  "$build/tools/iconmake/iconmake" --images "$build/Resource/image" --out "$work/icon-512.png" --size 512
fi

# Only files whose contents changed are copied, so that an unchanged page keeps its dates.
mkdir -p "$out"
put() {  # put SOURCE NAME
  cmp -s "$1" "$out/$2" || cp "$1" "$out/$2"
}
for f in index.html page.js storage.js page.css manifest.webmanifest; do put "$root/web/$f" "$f"; done
for f in tinselwick.js tinselwick.wasm tinselwick.data; do put "$work/game/$f" "$f"; done
put "$build/icons/tinselwick-32.png" icon.png
put "$build/icons/tinselwick-192.png" icon-192.png
put "$work/icon-512.png" icon-512.png
put "$work/title.png" title.png
# The offline copy's version: the contents of every file it keeps.
version=$(cd "$out" && cat index.html page.js storage.js page.css manifest.webmanifest tinselwick.js tinselwick.wasm \
  tinselwick.data icon.png icon-192.png icon-512.png title.png | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$root/web/service-worker.js" >"$work/service-worker.js"
put "$work/service-worker.js" service-worker.js
step "page written to $out ($(du -cb "$out"/* | tail -n1 | cut -f1) bytes) after $((SECONDS - start)) s"
