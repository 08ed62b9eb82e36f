#!/usr/bin/env bash
# Makes the README's and the AppStream file's screenshots with the game's own --screenshot:
# the title screen and a moment of play low over the street, from a fixed input script and
# seed, so the same build always gives the same pictures.
# Usage: packaging/make-screenshots.sh <tinselwick binary> [output folder, default docs/]
set -euo pipefail
game=${1:?path of the tinselwick binary}
out=${2:-"$(cd "$(dirname "$0")/.." && pwd)/docs"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tinselwick-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

title=62          # faded in, PLAY highlighted
confirm=68        # Z on PLAY
launch=141        # Z on the start message: the music starts and the sleigh flies
{
    echo "seed 77"
    echo "0 0x0"
    echo "$confirm 0x10"; echo "$((confirm + 2)) 0x0"
    echo "$launch 0x10"; echo "$((launch + 2)) 0x0"
    # Down for 160 frames: low over the street, still above the chimneys.
    echo "$((launch + 9)) 0x1"; echo "$((launch + 169)) 0x0"
    # Then a gift and a bomb every second.
    for ((frame = launch + 200; frame < launch + 1200; frame += 60)); do
        echo "$frame 0x10"; echo "$((frame + 2)) 0x0"
        echo "$((frame + 30)) 0x20"; echo "$((frame + 32)) 0x0"
    done
} >"$work/play.txt"

play=$((launch + 960))
"$game" --headless --frames $((play + 1)) --input "$work/play.txt" \
    --screenshot "$title:$out/screenshot-title.png" --screenshot "$play:$out/screenshot-game.png"
echo "wrote $out/screenshot-title.png and $out/screenshot-game.png"
