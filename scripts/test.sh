#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: once plain, once under
# AddressSanitizer and UndefinedBehaviorSanitizer with leak detection on.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" --for-tests

jobs="$(nproc)"

echo "== plain build"
bash "$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure --parallel "$jobs")

echo "== sanitizer build (ASan, UBSan, LeakSanitizer)"
bash "$root/scripts/build.sh" "$root/build-sanitize" -DKALVOR_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build-sanitize" && ctest --output-on-failure --parallel "$jobs")
