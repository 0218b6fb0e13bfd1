#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the
# program, and the further packages named as arguments (scripts/package.sh).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-tools-dev qt6-tools-dev-tools libqt6help6
  qt6-qpa-plugins qt6-translations-l10n libgl-dev zlib1g-dev sqlite3
  xvfb xauth locales tzdata
  clang libclang-rt-14-dev
  fonts-liberation fonts-dejavu-core poppler-utils
  librsvg2-bin
  postgresql libqt6sql6-psql
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program requires Brazilian regional settings.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  $SUDO sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
