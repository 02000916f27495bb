#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for SECONDS (default 60) each, from the seed corpora of fuzz/corpus
# (kept in the repository) plus what earlier runs found (build/fuzz/corpus). A crash, a hang
# (over 10 s for one input), a leak or a broken property stops the target and leaves the input
# in build/fuzz/artifacts/<target>/; the script then exits 1 naming the targets that failed.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
source "$(dirname "$0")/setup.sh"
tessela_install_packages "${TESSELA_PACKAGES[@]}" clang-14 libclang-rt-14-dev llvm-14

seconds="${1:-60}"
shift || true
cd "$TESSELA_ROOT"
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS="detect_leaks=1:detect_odr_violation=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
failed=()
for t in "${targets[@]}"; do
  found="build/fuzz/corpus/$t"
  artifacts="build/fuzz/artifacts/$t/"
  mkdir -p "$found" "$artifacts"
  echo "== $t: $seconds s"
  if ! "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" \
      "$found" "fuzz/corpus/$t" 2>"build/fuzz/$t.log"; then
    failed+=("$t")
    tail -n 40 "build/fuzz/$t.log"
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "build/fuzz/$t.log" || true
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]} (inputs in build/fuzz/artifacts/)"
  exit 1
fi
echo "Every fuzz target ran $seconds s clean."
