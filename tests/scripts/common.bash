# Shared by the script tests (not a test itself: ctest runs only *.sh).
# Usage: source common.bash "$@"  with  <tinselwick-binary> <source-dir> <build-dir>
set -euo pipefail

BIN=${1:?path of the tinselwick binary}
SRC=${2:?source directory}
BUILD=${3:?build directory}
[ -x "$BIN" ] || { echo "FAIL: no program at $BIN" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tinselwick-test.XXXXXX")
cleanup_hooks=()
cleanup() {
    local hook
    for hook in "${cleanup_hooks[@]}"; do eval "$hook" || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
# Saved scores and runs of a window run go here, never to the real home folder.
export XDG_DATA_HOME="$WORK/data-home"

# Never the real home: the player's settings and saved data are looked for in scratch folders
# (empty unless a test writes there), the machine's configuration folder too; no data folder is forced from outside.
export XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_DIRS="$WORK/home/system-config"
unset TINSELWICK_DATA_DIR
# Messages in English unless a test asks for another language.
export LC_ALL=C.UTF-8
unset LANGUAGE

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Our own X server on a display it picks itself (-displayfd), so parallel tests never collide;
# stopped at exit. Sets own_display (":N"). Writes display.txt and xvfb.err in the current folder.
# The screen is 1280 x 1024 unless a size is given (start_own_xvfb 1920x1080).
start_own_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>display.txt 2>xvfb.err &
    xvfb=$!
    cleanup_hooks+=("kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null")
    for _ in $(seq 1 100); do
        [ -s display.txt ] && break
        kill -0 "$xvfb" 2>/dev/null || { cat xvfb.err >&2; fail "Xvfb did not start"; }
        sleep 0.1
    done
    [ -s display.txt ] || fail "Xvfb did not report its display"
    own_display=":$(head -n1 display.txt)"
}

need_tool() {
    command -v "$1" >/dev/null || fail "'$1' is missing (scripts/install-deps.sh installs it)"
}

# The number or word after "KEY": in a report written by --report (one key per line).
report_value() {
    local file=$1 key=$2
    grep -E "^  \"$key\": " "$file" | head -n1 | sed -E 's/^  "[^"]+": "?([^",]*)"?,?$/\1/'
}

# Runs the program with the given arguments and records its exit status in $status,
# without stopping the test when the status is nonzero.
run_game() {
    set +e
    "$BIN" "$@"
    status=$?
    set -e
}
