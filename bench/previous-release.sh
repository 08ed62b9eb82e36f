#!/bin/bash
# The drawn frame and the game's logic against the previous release, built in the same run:
#   bench/previous-release.sh BUILD JOBS
# The previous release is the newest version in NEWS; its code is the last commit of its date.
# Its sources are unpacked into BUILD/previous-release/src (git archive: the working tree is
# left alone) and built there once, with this build's build type; then its benchmark and ours
# measure their drawn 1024 x 768 frames in turns, three rounds each (the medians compared), and
# both programs replay the benchmark's whole game headless: every figure the previous release
# reports must come out the same.
set -euo pipefail

build=$(realpath "$1")
jobs=${2:-8}
source_root=$(cd "$(dirname "$0")/.." && pwd)
work=$build/previous-release

version=$(awk '/^Version:/ { print $2; exit }' "$source_root/NEWS")
date=$(awk '/^Date:/ { print $2; exit }' "$source_root/NEWS")
commit=$(git -C "$source_root" rev-list -1 --before="$date 23:59:59 +0000" HEAD 2>/dev/null || true)
if [ -z "$commit" ]; then
  # Sources without their history (a tarball, a shallow clone): nothing to build it from.
  echo "frame_over_previous_release: not measured (no commit of $version's date $date in this checkout's history)"
  exit 0
fi
# This build's type: as configured, else the project's default.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$build_type" ] || build_type=$(sed -n 's/^ *set(CMAKE_BUILD_TYPE \([A-Za-z]*\))/\1/p' "$source_root/CMakeLists.txt")

if [ "$(cat "$work/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$work"
  mkdir -p "$work/src"
  git -C "$source_root" archive "$commit" | tar -x -C "$work/src"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$work/src" -B "$work/build" -DTINSELWICK_TESTS=OFF -DCMAKE_BUILD_TYPE="$build_type" \
    "${launcher[@]}" >/dev/null
  echo "$commit" >"$work/commit"
fi
cmake --build "$work/build" -j "$jobs" --target bench >/dev/null

# One figure ("name: value unit") of a benchmark's output.
figure() { sed -n "s/^$1: \([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

previous_frames=()
current_frames=()
previous_walking=
current_walking=
for round in 1 2 3; do
  out=$("$work/build/bench/bench" --game "$work/build/tinselwick" --build "$work/build" --programs no 2>/dev/null)
  previous_frames+=("$(figure frame_ms_p50 <<<"$out")")
  previous_walking=$(figure persons_walking_avg <<<"$out")
  out=$("$build/bench/bench" --game "$build/tinselwick" --build "$build" --programs no 2>/dev/null)
  current_frames+=("$(figure frame_ms_p50 <<<"$out")")
  current_walking=$(figure persons_walking_avg <<<"$out")
done
previous=$(printf '%s\n' "${previous_frames[@]}" | median)
current=$(printf '%s\n' "${current_frames[@]}" | median)
echo "previous_release: $version (${commit:0:12}, built $build_type)"
echo "previous_frame_ms_p50: $previous ms (rounds: ${previous_frames[*]}; $previous_walking persons walking)"
echo "frame_ms_p50_this_build: $current ms (rounds: ${current_frames[*]}; $current_walking persons walking)"
awk -v c="$current" -v p="$previous" 'BEGIN { r = c / p; printf "frame_over_previous_release: %.2f x (goal at most 1.00: %s)\n", r, r <= 1.0 ? "met" : "NOT met" }'

# The same whole game, from the script the benchmark wrote (bench-runs/whole-game.txt), played
# headless by both programs: halfway through the game and to its end, every figure the previous
# release reports ("key": value lines) must be a line of our report.
script=$build/bench-runs/whole-game.txt
if [ ! -f "$script" ]; then
  echo "logic_unchanged: not compared (no $script: run the whole benchmark first)"
  exit 0
fi
last_frame=$(awk '$1 ~ /^[0-9]+$/ { f = $1 } END { print f }' "$script")
compared=0
missing=
for frames in $((last_frame / 2)) ""; do
  limit=()
  [ -n "$frames" ] && limit=(--frames "$frames")
  (cd "$work/build" && ./tinselwick --headless --no-draw --input "$script" "${limit[@]}" --report "$work/report.json" >/dev/null 2>&1) || true
  (cd "$build" && ./tinselwick --headless --no-draw --input "$script" "${limit[@]}" --report "$work/report-this-build.json" >/dev/null 2>&1) || true
  while IFS= read -r line; do
    compared=$((compared + 1))
    grep -qxF -- "$line" <(sed 's/,$//' "$work/report-this-build.json") || missing+="${missing:+; }${frames:-end}: $line"
  done < <(grep -E '^ *"[A-Za-z]+": ' "$work/report.json" | sed 's/,$//')
done
if [ -z "$missing" ] && [ "$compared" -gt 0 ]; then
  echo "logic_unchanged: yes (the whole game halfway, frame $((last_frame / 2)), and at its end: $compared report figures the same)"
else
  echo "logic_unchanged: NO (${missing:-the previous release wrote no report})"
  exit 1
fi
