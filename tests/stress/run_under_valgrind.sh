#!/usr/bin/env bash
# Runs the given program under valgrind's memcheck; exits 77 (skipped) when
# valgrind is not installed.
set -euo pipefail

if ! command -v valgrind > /dev/null; then
    echo "valgrind is not installed: skipped"
    exit 77
fi
exec valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 "$@"
