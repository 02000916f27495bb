#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs Tessela's main job on the embedded demo exercise.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tessela_install_packages "${TESSELA_PACKAGES[@]}"
tessela_build dev

cd "$TESSELA_ROOT"
DEMO_DIR="$TESSELA_ROOT/demo"
if [ -x build/dev/apps/tessela-demo/tessela-demo ]; then
  if [ ! -f "$DEMO_DIR/ARQ2024/VELQ2024.FDB" ]; then
    echo "Creating the demo exercise in $DEMO_DIR ..."
    build/dev/apps/tessela-demo/tessela-demo --dir "$DEMO_DIR" --year 2024 --size S
  else
    echo "Demo exercise already present: $DEMO_DIR/ARQ2024/VELQ2024.FDB"
  fi
fi

# The main job: Tessela on the demo exercise, started as the suite starts it (launch token, user).
# CONTADOR is the demo's accountant, who may publish (AUXILIAR may not).
TOKEN="${TESSELA_LAUNCH_TOKEN:-VELQ8MODULO}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/dev/apps/tessela/tessela --config "$DEMO_DIR" "$TOKEN" "${TESSELA_USER:-CONTADOR}" "$@"
fi
echo "No display: producing the statements of the demo exercise headless."
OUT_DIR="$TESSELA_ROOT/out"
build/dev/apps/tessela-batch/tessela-batch --ini "$DEMO_DIR" --user "${TESSELA_USER:-CONTADOR}" \
  statements --all --out "$OUT_DIR" "$@"
echo "PDFs in $OUT_DIR:"
ls -1 "$OUT_DIR"/*.pdf 2>/dev/null | sed 's/^/  /'
