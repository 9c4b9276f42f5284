#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds. Sourced by run.sh and
# test.sh. With CROSMEL_SANITIZE=1 it builds with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ instead of build/.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "${CROSMEL_SANITIZE:-0}" = 1 ]; then
    build_dir="$root/build-sanitize"
    # Every finding stops the program; float-cast-overflow is not part of "undefined" in clang.
    sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROSMEL_HARDENING=OFF \
        "-DCMAKE_CXX_FLAGS=$sanitize -fno-omit-frame-pointer" \
        "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" >/dev/null
else
    build_dir="$root/build"
    cmake -S "$root" -B "$build_dir" -G Ninja >/dev/null
fi
cmake --build "$build_dir"
