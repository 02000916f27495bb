#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository is not as the project's
# .clang-format lays it out. Fix with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h'; }
else
  list() { find src apps tests bench -name '*.cpp' -o -name '*.h'; }
fi
files=()
while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done < <(list)
[ "${#files[@]}" -eq 0 ] && exit 0
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  echo "Not formatted by .clang-format (run clang-format -i on them):" >&2
  grep -o '^[^:]*\.\(cpp\|h\):' "$report" | sort -u | sed 's/:$//; s/^/  /' >&2
  exit 1
fi
