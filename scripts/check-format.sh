#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from .clang-format (Debian's clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/bellhop-format.$$; then
  grep -E "^[^ ].*: (error|warning):" /tmp/bellhop-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/bellhop-format.$$
  echo "run: clang-format -i on the files above" >&2
  exit 1
fi
rm -f /tmp/bellhop-format.$$
