#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with (with --fuzz also those of the fuzz
# targets). A no-op when all are present.
set -euo pipefail
pkgs=(
  build-essential cmake pkg-config
  libsqlite3-dev sqlite3
  libxlsxwriter-dev libpugixml-dev libzip-dev libcurl4-openssl-dev zlib1g-dev libdeflate-dev libminizip-dev
  python3-openpyxl
  libgtest-dev libgmock-dev libbenchmark-dev
  ca-certificates openssl libssl-dev
)
# The fuzz targets (make fuzz) are built with clang and its libFuzzer.
if [ "${1:-}" = "--fuzz" ]; then
  pkgs+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
