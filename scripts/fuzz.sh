#!/usr/bin/env bash
# Runs one fuzz target for a while:  scripts/fuzz.sh TARGET SECONDS
# TARGET is one of TopFile RouteFile StepLine MaterialTypes BatchOptions ReferenceJson GdsReader
# LayerProperties EndToEnd.
# Builds the targets with clang into build-fuzz/, seeds the corpus from examples/ and
# tests/data/, and keeps the growing corpus in build-fuzz/corpus/TARGET. An input that crashes
# the target or breaks an invariant is written to build-fuzz/findings/TARGET/; keep it in
# tests/fuzz/regressions/TARGET/ once it is mended, so that the ordinary tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
    echo "usage: $0 TARGET SECONDS" >&2
    exit 1
fi
target=$1
seconds=$2
# Only the packages: the fuzz tree is the one build that fuzzing needs.
CROSMEL_SANITIZE=1 source scripts/packages.sh >/dev/null

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCROSMEL_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "fuzz_$target"

seeds="$build/seeds/$target"
corpus="$build/corpus/$target"
findings="$build/findings/$target"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
# The longest input the fuzzer makes. A route or type file reaches every limit of its reader
# within twice the longest line a text file may hold; longer ones only repeat lines, more slowly.
max_len=65536
case "$target" in
    TopFile) cp examples/*.top tests/data/*.top "$seeds" ;;
    RouteFile)
        cp examples/*.sim tests/data/*.sim "$seeds"
        max_len=8192
        ;;
    StepLine)
        n=0
        for route in examples/*.sim; do
            while IFS= read -r line; do
                n=$((n + 1))
                printf '%s' "${line%$'\r'}" >"$seeds/line$n"
            done <"$route"
        done
        ;;
    MaterialTypes)
        printf 'p PType7\r\nn NType3\r\nO Oxidize4\r\nM Metalize5\r\nF Fotoresist <\r\n' \
            >"$seeds/crosmel.typ"
        max_len=8192
        ;;
    BatchOptions)
        printf -- '--simulate\0a.sim\0--cut\00,300\0--json\0-\0--png\0a.png' >"$seeds/run"
        printf -- '--simulate\0a.top\0--cut\01.5,2\0--coefficient\00.3\0--skip-missing-masks' \
            >"$seeds/coefficient"
        ;;
    ReferenceJson)
        # The structures of the examples as --json writes them.
        cmake --build build --target crosmel >/dev/null
        for route in examples/*.sim; do
            build/src/crosmel --simulate "$route" --cut 0,300 --json "$seeds/$(basename "$route").json" \
                >/dev/null 2>&1 || true
        done
        max_len=$((1024 * 1024))
        ;;
    GdsReader) cp tests/data/gds/*.gds tests/data/gds/*.gz "$seeds" ;;
    LayerProperties) cp examples/*.lyp "$seeds" ;;
    EndToEnd)
        # The layout's byte count, the layout, the cut at (0, 300), the coefficient 0.5, the route.
        for example in examples/*.top; do
            size=$(stat -c %s "$example")
            {
                printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((size & 255)) \
                    $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24 & 255)))"
                cat "$example"
                printf '\x00\x00\x2c\x01\x04'
                cat "${example%.top}.sim"
            } >"$seeds/$(basename "${example%.top}")"
        done
        ;;
    *) echo "no such target: $target" >&2; exit 1 ;;
esac

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds"
