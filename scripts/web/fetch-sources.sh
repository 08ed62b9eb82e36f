#!/usr/bin/env bash
# Fetches the Debian sources of the libraries the web build links (SDL2 and its image, font and
# sound companions, FreeType, and zlib for the checksums the game sums) with `apt-get source`, through a deb-src list of our own, into
# CACHE/src. Nothing else is downloaded. Already unpacked sources are kept.
# Usage: fetch-sources.sh CACHE
set -euo pipefail
cache=$(realpath -m "$1")
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/src"

# The same mirror as the machine's own package list, sources only.
mirror=http://deb.debian.org/debian
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*; do
  [ -f "$f" ] || continue
  found=$(grep -Eo 'https?://[^ ]*debian/?( |$)' "$f" | grep -v security | head -n1 | tr -d ' ' || true)
  if [ -n "$found" ]; then mirror=${found%/}; break; fi
done
cat > "$cache/apt/sources.list" <<LIST
deb-src [trusted=yes] $mirror bookworm main
LIST

apt_opts=(
  -o Dir::Etc::SourceList="$cache/apt/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$cache/apt/lists"
  -o Dir::Cache="$cache/apt/cache"
  -o APT::Sandbox::User=root
  -o Acquire::AllowInsecureRepositories=true
)

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype zlib)
need=0
for p in "${packages[@]}"; do
  [ -e "$cache/src/$p.done" ] || need=1
done
[ $need -eq 0 ] && exit 0

command -v dpkg-source >/dev/null || apt-get install -y --no-install-recommends dpkg-dev
apt-get "${apt_opts[@]}" update -qq
for p in "${packages[@]}"; do
  [ -e "$cache/src/$p.done" ] && continue
  (cd "$cache/src" && apt-get "${apt_opts[@]}" source --only-source -qq "$p" >/dev/null)
  dir=$(cd "$cache/src" && ls -d "$p"-[0-9]*/ 2>/dev/null | grep -v '\.orig' | head -n1)
  [ -n "$dir" ] || { echo "fetch-sources: no unpacked source for $p" >&2; exit 1; }
  ln -sfn "${dir%/}" "$cache/src/$p"
  touch "$cache/src/$p.done"
done
