#!/usr/bin/env bash
# Installs the Debian packages of the named sets, only those that are missing:
#   runtime  what the game needs to run: the SDL2 libraries, FluidSynth, the fonts (Japanese too), the General MIDI sound bank
#   build    what compiling the game and its content tools needs (compiler, CMake, SDL2 and FluidSynth headers,
#            the JSON reader of the score table; appstreamcli for the AppStream file's releases, the font for
#            the screenshots the build takes, gettext for the translations)
#   test     what `make test` needs on top of the build: GoogleTest, Xvfb, xdotool, xprop and openbox (a window manager)
#            for the real-window test, the desktop-entry, AppStream, manual-page and lintian checkers
#   fuzz     the clang toolchain for `make fuzz-smoke` (libFuzzer)
#   deb      what `make deb` needs on top of the build (dpkg-buildpackage, debhelper)
# Usage: scripts/install-deps.sh SET...   (no set: build and runtime)
set -euo pipefail

declare -A sets=(
  [runtime]="libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfluidsynth3 fonts-dejavu-core fonts-vlgothic timgm6mb-soundfont"
  [build]="build-essential cmake pkg-config gzip libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfluidsynth-dev zlib1g-dev nlohmann-json3-dev appstream fonts-dejavu-core gettext"
  [test]="libgtest-dev python3 libgl1-mesa-dri libglx-mesa0 xvfb xauth xdotool x11-utils openbox desktop-file-utils appstream man-db lintian"
  [fuzz]="clang libclang-rt-dev"
  [deb]="debhelper dpkg-dev"
)

[ $# -gt 0 ] || set -- build runtime
packages=()
for set_name in "$@"; do
  [ -n "${sets[$set_name]+x}" ] || { echo "install-deps.sh: unknown set '$set_name' (runtime, build, test, fuzz, deb)" >&2; exit 2; }
  read -r -a names <<<"${sets[$set_name]}"
  packages+=("${names[@]}")
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq || true
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
