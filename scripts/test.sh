#!/usr/bin/env bash
# Builds the program with its tests and runs every test (no display needed).
# Usage: scripts/test.sh [build-folder] [extra CMake options]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
builddir=${1:-build}
shift || true
case "$builddir" in /*) ;; *) builddir="$here/$builddir" ;; esac
"$here/scripts/deps.sh" --tests
"$here/scripts/build.sh" "$builddir" -DBREVALTO_TESTS=ON "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$builddir" --output-on-failure --parallel "$(nproc)"
