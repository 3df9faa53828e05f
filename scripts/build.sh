#!/usr/bin/env bash
# Configures and builds Kalvor into the given build directory (default: build).
# Extra arguments go to CMake's configure step.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$root/build}"
shift || true

cmake -S "$root" -B "$build_dir" "$@" > /dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
