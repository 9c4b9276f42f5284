#!/usr/bin/env bash
# Builds Crosmel and starts it; arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
exec build/src/crosmel "$@"
