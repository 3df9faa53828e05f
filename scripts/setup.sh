#!/usr/bin/env bash
# Installs what Kalvor needs to build, run and test, when it is missing (Debian, as root).
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev fonts-noto-core
          googletest libgtest-dev xvfb xdotool imagemagick x11-utils python3)
if [[ "${1:-}" == "--for-tests" ]]; then
    packages+=(valgrind)
    # The tests also compile the SDL-free library for 32-bit x86.
    if [[ "$(dpkg --print-architecture)" == "amd64" ]]; then
        packages+=(g++-multilib)
    fi
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
