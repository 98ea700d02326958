#!/usr/bin/env bash
# Configures and builds into the folder given as first argument (default: build); further
# arguments go to CMake's configure step.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
builddir=${1:-build}
shift || true
case "$builddir" in /*) ;; *) builddir="$here/$builddir" ;; esac
"$here/scripts/deps.sh"
# A folder already configured (by hand with `cmake -S . -B build`, say, whose default generator
# is make) keeps its generator: CMake refuses to configure it again with another one.
generator=Ninja
if [ -f "$builddir/CMakeCache.txt" ]; then
  configured=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$builddir/CMakeCache.txt")
  [ -n "$configured" ] && generator=$configured
fi
cmake -S "$here" -B "$builddir" -G "$generator" "$@"
cmake --build "$builddir" --parallel "$(nproc)"
