#!/usr/bin/env bash
# Runs fuzz harnesses one after another for SECONDS each: their seed corpus from
# fuzz/corpus/<name> (read only), new inputs kept in <build>/fuzz/corpus-work/<name>,
# crashes written to <build>/fuzz/crashes/. Stops with an error at the first finding.
# Usage: fuzz/run-fuzzers.sh <fuzz-build-dir> <seconds> [name ...]   (default: all of them)
set -euo pipefail
build=${1:?fuzz build directory}
seconds=${2:?seconds per harness}
shift 2
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)  # absolute: a harness may change its working directory
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(fmf settings encoded_image dds sound score_table input_script message_catalog)

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
mkdir -p "$build/fuzz/crashes"
for name in "${names[@]}"; do
    target=${name}_fuzzer
    [ "$name" = fmf ] && target=fmf_map_fuzzer
    binary=$build/fuzz/$target
    [ -x "$binary" ] || { echo "no harness at $binary" >&2; exit 1; }
    work=$build/fuzz/corpus-work/$name
    mkdir -p "$work"
    echo "== $name: ${seconds}s"
    # -rss_limit_mb: the sound harness keeps a software synthesiser's sound bank loaded; -timeout:
    # an input that hangs (a tune that holds the mixer) is a finding too.
    "$binary" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=3072 -timeout=60 \
        -artifact_prefix="$build/fuzz/crashes/$name-" "$work" "$source_dir/corpus/$name" 2>"$build/fuzz/$name.log" ||
        { tail -n 60 "$build/fuzz/$name.log" >&2; echo "FAIL: $name found a problem" >&2; exit 1; }
    grep -E '^stat::number_of_executed_units|^stat::new_units_added|^stat::peak_rss_mb' "$build/fuzz/$name.log" |
        tr '\n' ' '
    echo
done
