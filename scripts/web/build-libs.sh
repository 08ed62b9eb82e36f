#!/usr/bin/env bash
# Builds SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer and zlib as WebAssembly static libraries
# from the Debian sources fetched by fetch-sources.sh, into CACHE/prefix/{include,lib}.
#
# No configure step: every check of SDL2's CMake configure runs the compiler once, which takes
# many minutes under emcc. These libraries ship their own answers for the browser instead
# (SDL's SDL_config_emscripten.h, the compile-time switches of the companions), so each library
# is a fixed list of sources compiled straight away, JOBS at a time. A finished library is kept.
# Usage: build-libs.sh CACHE [JOBS]
set -euo pipefail
cache=$(realpath -m "$1")
jobs=${2:-${JOBS:-2}}
here=$(cd "$(dirname "$0")" && pwd)
src=$cache/src
prefix=$cache/prefix
obj=$cache/obj
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$prefix/include/SDL2" "$prefix/lib" "$obj"
cflags=(-O2 -DNDEBUG -w)

# compile_lib NAME "FLAGS..." FILE...: objects into obj/NAME-KEY, archive into prefix/lib/libNAME.a.
# KEY sums up the flags, the sources' names and this script with its FreeType module list, so
# that a change of any of them builds the library again from scratch.
compile_lib() {
  local name=$1 flags=$2; shift 2
  local out=$prefix/lib/lib$name.a
  local key
  key=$( (echo "$flags $*"; cat "$0" "$here/freetype-modules.h") | md5sum | cut -c1-12)
  [ -f "$out" ] && [ "$(cat "$out.key" 2>/dev/null)" = "$key" ] && return 0
  echo "build-libs: $name (${#} sources)" >&2
  local start=$SECONDS dir=$obj/$name-$key
  mkdir -p "$dir"
  # One object per source, named after its path so that equal file names do not collide.
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'o="$0/$(echo "$1" | tr / _).o"; [ -f "$o" ] || { emcc '"${cflags[*]} $flags"' -c "$1" -o "$o.tmp" && mv "$o.tmp" "$o"; }' \
    "$dir" {}
  rm -f "$out.tmp"
  emar rcs "$out.tmp" "$dir"/*.o
  mv "$out.tmp" "$out"
  echo "$key" >"$out.key"
  echo "build-libs: $name done in $((SECONDS - start)) s" >&2
}

# SDL2: the browser's video, audio, joystick, timer and file-system drivers, no threads.
s=$src/libsdl2
cp -p "$s"/include/*.h "$prefix/include/SDL2/"
sdl_sources=(
  "$s"/src/*.c "$s"/src/atomic/*.c "$s"/src/audio/*.c "$s"/src/audio/emscripten/*.c
  "$s"/src/audio/dummy/*.c "$s"/src/audio/disk/*.c "$s"/src/cpuinfo/*.c "$s"/src/dynapi/*.c
  "$s"/src/events/*.c "$s"/src/file/*.c "$s"/src/filesystem/emscripten/*.c
  "$s"/src/haptic/*.c "$s"/src/haptic/dummy/*.c "$s"/src/joystick/*.c
  "$s"/src/joystick/emscripten/*.c "$s"/src/joystick/virtual/*.c "$s"/src/libm/*.c
  "$s"/src/loadso/dlopen/*.c "$s"/src/locale/*.c "$s"/src/locale/emscripten/*.c
  "$s"/src/misc/*.c "$s"/src/misc/emscripten/*.c "$s"/src/power/*.c
  "$s"/src/power/emscripten/*.c "$s"/src/render/*.c "$s"/src/render/software/*.c
  "$s"/src/render/opengles2/*.c "$s"/src/sensor/*.c "$s"/src/sensor/dummy/*.c
  "$s"/src/stdlib/*.c "$s"/src/thread/*.c "$s"/src/thread/generic/*.c "$s"/src/timer/*.c
  "$s"/src/timer/unix/*.c "$s"/src/video/*.c "$s"/src/video/emscripten/*.c
  "$s"/src/video/yuv2rgb/*.c
)
compile_lib SDL2 "-I$s/include -I$s/src" "${sdl_sources[@]}"

sdl_inc="-I$prefix/include/SDL2"

# SDL2_image: BMP, PNG, JPEG and TGA through its built-in stb decoder.
s=$src/libsdl2-image
cp -p "$s"/SDL_image.h "$prefix/include/SDL2/"
compile_lib SDL2_image "$sdl_inc -DUSE_STBIMAGE -DLOAD_BMP -DLOAD_PNG -DLOAD_JPG -DLOAD_TGA" \
  "$s"/IMG*.c

# zlib: the game sums PNG chunks with its CRC-32, as the desktop program does; FreeType
# inflates compressed font tables with it too (one zlib in the page, not two).
s=$src/zlib
cp -p "$s"/zlib.h "$s"/zconf.h "$prefix/include/"
compile_lib z "-I$s" "$s"/{adler32,crc32,compress,uncompr,deflate,inflate,inftrees,inffast,trees,zutil}.c

# FreeType: only what a TrueType font needs (module list in freetype-modules.h), over the zlib
# above for compressed font tables.
s=$src/freetype
cp -rp "$s"/include/* "$prefix/include/"
mkdir -p "$obj/freetype-config"
cp -p "$here/freetype-modules.h" "$obj/freetype-config/"
ft=$s/src
compile_lib freetype \
  "-I$s/include -I$obj/freetype-config -I$prefix/include -DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB '-DFT_CONFIG_MODULES_H=<freetype-modules.h>'" \
  "$ft"/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftglyph,ftbitmap,ftfstype,ftgasp,ftmm,ftstroke,ftsynth}.c \
  "$ft"/{truetype/truetype,sfnt/sfnt,raster/raster,smooth/smooth,autofit/autofit,psnames/psnames,pshinter/pshinter}.c \
  "$ft"/gzip/ftgzip.c

# SDL2_ttf over that FreeType.
s=$src/libsdl2-ttf
cp -p "$s"/SDL_ttf.h "$prefix/include/SDL2/"
compile_lib SDL2_ttf "$sdl_inc -I$prefix/include" "$s"/SDL_ttf.c

# SDL2_mixer: WAV and Ogg Vorbis (stb_vorbis) only; the browser's music is Ogg.
s=$src/libsdl2-mixer
cp -p "$s"/include/SDL_mixer.h "$prefix/include/SDL2/" 2>/dev/null || cp -p "$s"/SDL_mixer.h "$prefix/include/SDL2/"
compile_lib SDL2_mixer "$sdl_inc -I$s/include -I$s/src -I$s/src/codecs -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB" \
  "$s"/src/*.c "$s"/src/codecs/{load_aiff,load_voc,music_wav,music_ogg,music_ogg_stb,mp3utils}.c
