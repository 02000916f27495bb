#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a C++ source of the repository is not as the project's
# .clang-format lays it out (fix with: clang-format -i <file>), or when a source file (C++, CMake,
# SQL, shell) does not name its licence on its first lines: "SPDX-License-Identifier:
# GPL-3.0-or-later".
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h'; }
else
  list() { find src apps tests bench -name '*.cpp' -o -name '*.h'; }
fi
# The licence line first: every source file, whatever its language.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  sources() { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.sql' '*.sh' \
    '*.cmake' '*CMakeLists.txt' .ci/run; }
else
  sources() { find src apps tests bench fuzz scripts cmake -name '*.cpp' -o -name '*.h' \
    -o -name '*.sql' -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt; }
fi
unlicensed=()
while IFS= read -r f; do
  [ -f "$f" ] || continue
  head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || unlicensed+=("$f")
done < <(sources)
if [ "${#unlicensed[@]}" -gt 0 ]; then
  echo "Without the licence line \"SPDX-License-Identifier: GPL-3.0-or-later\" on its first lines:" >&2
  printf '  %s\n' "${unlicensed[@]}" >&2
  exit 1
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
