#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the fuzz targets (clang
# with its libFuzzer and sanitizer runtimes) and the demo need,
# but only when one of them is missing (a fresh machine, CI).
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libjpeg62-turbo-dev fonts-dejavu-core fonts-liberation2 poppler-utils
  fp-compiler fp-units-misc libchm-dev
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
