#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Tessela needs, then configures and builds the given preset.
# Sourced by run.sh and test.sh; quick when everything is already present.
set -euo pipefail

TESSELA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build tools, the format and lint tools, Qt 6 with its own translations (the standard buttons and
# dialogs in Portuguese), the Firebird client and embedded engine, PDF tools for the checks, fonts,
# for the checks of the package's site an HTML5 validator (tidy) and a headless browser, and
# Python 3 for the test that runs the README's commands.
TESSELA_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config clang-format clang-tidy python3
  qt6-base-dev qt6-translations-l10n libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  poppler-utils fonts-dejavu-core fonts-liberation
  tidy chromium
)

tessela_missing_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# Installs the packages given (no apt-get update unless an install fails for want of it).
tessela_install_packages() {
  local missing
  missing="$(tessela_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Tessela needs these Debian packages. Run as root:" >&2
    echo "  apt-get install -y --no-install-recommends $missing" >&2
    return 1
  fi
  echo "Installing: $missing"
  # shellcheck disable=SC2086
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing; then
    DEBIAN_FRONTEND=noninteractive apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  fi
}

# Configures (once) and builds a preset: dev, asan or release.
tessela_build() {
  local preset="${1:-dev}"
  cd "$TESSELA_ROOT"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}
