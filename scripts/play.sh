#!/usr/bin/env bash
# Sets everything up, builds Kalvor and starts it beside its fonts.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
cd "$root/build"
exec ./kalvor
