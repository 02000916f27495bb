#!/usr/bin/env bash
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

if [ -x build/dev/apps/tessela-batch/tessela-batch ]; then
  exec build/dev/apps/tessela-batch/tessela-batch --config "$DEMO_DIR/VELQ.INI" "$@"
fi

echo
echo "Built:"
find build/dev -maxdepth 3 -type f -executable \( -name 'tessela*' \) -printf '  %p\n' | sort
