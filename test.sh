#!/usr/bin/env bash
# Builds Crosmel and runs every test headless, away from the user's settings and files.
#   ./test.sh              the ordinary build in build/
#   ./test.sh --sanitize   a clang build under AddressSanitizer and UndefinedBehaviorSanitizer
#                          in build-sanitize/; any finding fails the test that made it
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
    "") export CROSMEL_SANITIZE=0 ;;
    --sanitize) export CROSMEL_SANITIZE=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 1 ;;
esac
source scripts/setup.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"
mkdir -p "$scratch/config" "$scratch/data" "$scratch/program"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export CROSMEL_PROGRAM_FOLDER="$scratch/program"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
