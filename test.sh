#!/usr/bin/env bash
# Builds Crosmel and runs every test headless, away from the user's settings and files.
set -euo pipefail
cd "$(dirname "$0")"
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

ctest --test-dir build --output-on-failure -j "$(nproc)"
