#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those missing. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins libqt6svg6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-svg-dev libwmf-dev gsfonts
  libgl-dev libxkbcommon-dev
  libzip-dev libzip4 libjpeg62-turbo-dev libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth
  zip unzip poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
