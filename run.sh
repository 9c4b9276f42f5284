#!/usr/bin/env bash
# Builds Crosmel and starts it; arguments are passed to the program. Without arguments the
# program starts with the NMOS example open.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
if [ $# -eq 0 ]; then
    set -- examples/nmos.sim
fi
exec build/src/crosmel "$@"
