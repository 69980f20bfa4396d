#!/usr/bin/env bash
# Installs the Debian packages Quillstack needs, only when some are missing.
# Safe to run again: a complete machine skips apt entirely.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev
  qt6-translations-l10n  # Qt's Chinese words for its own dialogs and buttons
  libqscintilla2-qt6-dev
  libpng-dev  # PNG charts
  unifont fonts-wqy-microhei
  adwaita-icon-theme  # the toolbar's pictures where the desktop's theme has none
  fp-utils  # chmcmd: compiles the program's help file and users' help projects
  clang libclang-rt-14-dev
  clang-format  # the layout check of the test command
  xvfb xauth
  python3  # its smtpd module is the local mail server of the SMTP transport test
  chromium chromium-driver python3-selenium  # the browser site's tests
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
