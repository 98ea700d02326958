#!/usr/bin/env bash
# Configures and builds into the folder given as first argument (default: build); further
# arguments go to CMake's configure step.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
builddir=${1:-build}
shift || true
case "$builddir" in /*) ;; *) builddir="$here/$builddir" ;; esac
"$here/scripts/deps.sh"
cmake -S "$here" -B "$builddir" -G Ninja "$@"
cmake --build "$builddir" --parallel "$(nproc)"
