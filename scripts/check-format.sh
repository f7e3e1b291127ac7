#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out by the repository's .clang-format: prints
# the files that are not and exits 1. `scripts/check-format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || true)
if [ -z "$tool" ]; then
  echo "check-format: clang-format-14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
list() { find src apps tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z; }
if [ "${1:-}" = "--fix" ]; then
  list | xargs -0 -n 16 -P "$(nproc)" "$tool" -i
  exit 0
fi
bad=$(list | xargs -0 -n 16 -P "$(nproc)" "$tool" --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
if [ -n "$bad" ]; then
  echo "check-format: these files are not laid out by .clang-format (scripts/check-format.sh --fix):" >&2
  printf '  %s\n' $bad >&2
  exit 1
fi
echo "check-format: $(list | tr -cd '\0' | wc -c) files laid out by .clang-format"
