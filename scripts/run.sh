#!/usr/bin/env bash
# Builds the program and starts it. Its database, templates and working folder lie in build/app.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" build -DBREVALTO_TESTS=OFF
exec "$here/build/app/brevalto"
