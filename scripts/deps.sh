#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build and run, when missing; with --tests
# also those only the tests need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n qt6-qpa-plugins
  libgl-dev
  # the fonts the windows, their pictures and the report are drawn in (src/platform/Caratteri.cpp)
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-comic-neue
  libsqlite3-dev  # the SQLite C interface, for the text functions registered on a connection
  libpng-dev      # reads a PNG logo too large for Qt row by row
  zlib1g-dev      # inflates the entry of a template's archive that tells its kind
  sqlite3         # the command-line tool the listing benchmark times against
  xvfb xauth
)
# The tests read generated documents back with LibreOffice and convert Word templates with it;
# they read the PDF files they write with pdftotext, pdfinfo and pdffonts; they check the
# installed desktop entry with desktop-file-validate.
test_packages=(
  libreoffice-writer-nogui
  poppler-utils
  desktop-file-utils
)
if [ "${1:-}" = "--tests" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
