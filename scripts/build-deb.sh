#!/usr/bin/env bash
# `make deb`: the Debian packages (tinselwick and tinselwick-data) built by dpkg-buildpackage
# from a copy of the repository's files in OUT/tinselwick-VERSION, so that the build folders
# and the packages stay out of the working tree. DEB_BUILD_OPTIONS passes through
# (nocheck leaves out the test suite, parallel=N runs N jobs).
# Usage: scripts/build-deb.sh OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?output folder}")
version=$(sed -n '1s/^tinselwick (\([^)]*\)).*/\1/p' "$root/debian/changelog")
[ -n "$version" ] || { echo "build-deb: no version in debian/changelog" >&2; exit 1; }
src=$out/tinselwick-$version
rm -rf "$src"
mkdir -p "$src"
# The files git knows of (tracked, and new ones not ignored); outside a checkout, all but the
# usual build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
     tar --null -T - -cf -) | tar -xf - -C "$src"
else
  tar -C "$root" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
rm -f "$out"/tinselwick*_"$version"_*.deb "$out"/tinselwick_"$version"_*.buildinfo "$out"/tinselwick_"$version"_*.changes
(cd "$src" && dpkg-buildpackage -us -uc -b)
ls "$out"/tinselwick*_"$version"_*.deb
