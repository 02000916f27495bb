#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs the whole test suite with CTest.
# Usage: ./test.sh [preset] [ctest arguments...]   (preset: dev (default), asan, release, ci)
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tessela_install_packages "${TESSELA_PACKAGES[@]}"

# The layout check first: a few seconds, before any build.
"$TESSELA_ROOT/scripts/check-format.sh"

preset=dev
case "${1:-}" in dev|asan|release|ci) preset="$1"; shift ;; esac
tessela_build "$preset"

# Server-mode tests: a Firebird server on loopback with the module's login. When it cannot be
# installed or started, those tests report themselves skipped with the reason.
if [ -z "${TESSELA_TEST_SERVER:-}" ]; then
  if host="$("$TESSELA_ROOT/scripts/firebird-server.sh" 2>/tmp/tessela-fbserver.err | tail -n 1)" && [ -n "$host" ]; then
    export TESSELA_TEST_SERVER="$host"
  else
    echo "Server-mode tests will be skipped: $(cat /tmp/tessela-fbserver.err)"
  fi
fi

cd "$TESSELA_ROOT"
ctest --preset "$preset" -j "$(nproc)" "$@"
