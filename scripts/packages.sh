#!/usr/bin/env bash
# Installs the Debian packages that a build needs and the machine lacks, with apt-get (as root,
# or through sudo). With CROSMEL_SANITIZE=1 also clang and its sanitizer and fuzzer runtime.
# Sourced by setup.sh and fuzz.sh.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libxkbcommon-dev libgtest-dev libgmock-dev
          libbenchmark-dev dpkg-dev zlib1g-dev)
if [ "${CROSMEL_SANITIZE:-0}" = 1 ]; then
    packages+=(clang libclang-rt-14-dev)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
fi
