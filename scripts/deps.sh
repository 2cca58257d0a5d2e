#!/usr/bin/env bash
# Installs the Debian packages Highground builds and runs with, when any is missing.
# Used by ./play and ./test; quiet when everything is already there.
set -u
PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev libopenal-dev
  libfreetype-dev fonts-dejavu-core fonts-noto-cjk nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "highground: cannot install ${missing[*]}: run as root or install sudo, then try again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! { "${SUDO[@]}" apt-get update -qq && "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >/tmp/highground-apt.log 2>&1; then
  echo "highground: installing packages failed (see /tmp/highground-apt.log): ${missing[*]}" >&2
  exit 1
fi
