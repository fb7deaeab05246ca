#!/usr/bin/env bash
# Checks that every tracked C++ source is formatted as clang-format formats it with the repo's
# .clang-format; fails and names each file that differs (`clang-format -i FILE` fixes it).
#   tools/check-format.sh        CLANG_FORMAT picks the program (default clang-format)
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || exit 0
if report=$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
    echo "format check: ${#files[@]} files formatted"
    exit 0
fi
# Each difference is reported as "FILE:LINE:COLUMN: error: ..."; anything else is shown whole.
differing=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [ -z "$differing" ]; then
    echo "$report" >&2
    echo "format check: clang-format failed" >&2
    exit 1
fi
sed 's/^/not formatted: /' <<<"$differing" >&2
echo "format check: $(wc -l <<<"$differing") of ${#files[@]} files differ" >&2
exit 1
