#!/usr/bin/env bash
# Checks that every tracked C++ source is formatted as clang-format formats it with the repo's
# .clang-format, and every tracked CMake file (CMakeLists.txt, *.cmake) as cmake-format formats it
# with the repo's .cmake-format.py; fails and names each file that differs (`clang-format -i FILE`
# or `cmake-format -i FILE` mends one). Only files under git are read, so build folders are not.
#   tools/check-format.sh        CLANG_FORMAT and CMAKE_FORMAT pick the programs (default
#                                clang-format and cmake-format)
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
cmake_format=${CMAKE_FORMAT:-cmake-format}

# Names each file of a report that differs (the file names, one a line), or shows the whole
# report when it names none; always fails.
report_differences() {
    local kind=$1 total=$2 report=$3 differing=$4
    if [ -z "$differing" ]; then
        echo "$report" >&2
        echo "format check: the formatter of the $kind files failed" >&2
        return 1
    fi
    sed 's/^/not formatted: /' <<<"$differing" >&2
    echo "format check: $(wc -l <<<"$differing") of $total $kind files differ" >&2
    return 1
}

check_cpp() {
    local files report differing
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    [ ${#files[@]} -gt 0 ] || return 0
    if report=$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
        echo "format check: ${#files[@]} C++ files formatted"
        return 0
    fi
    # Each difference is reported as "FILE:LINE:COLUMN: error: ...".
    differing=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
    report_differences C++ ${#files[@]} "$report" "$differing"
}

check_cmake() {
    local files report differing
    mapfile -t files < <(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')
    [ ${#files[@]} -gt 0 ] || return 0
    if ! command -v "$cmake_format" >/dev/null; then
        echo "format check: $cmake_format is missing (Debian package cmake-format, which" \
            "bash tools/dev.sh test installs)" >&2
        return 1
    fi
    if report=$("$cmake_format" --check "${files[@]}" 2>&1); then
        echo "format check: ${#files[@]} CMake files formatted"
        return 0
    fi
    # Each file that differs is reported as "... Check failed: FILE"; a file that cannot be read
    # stops the check with a report of its own, shown whole.
    differing=$(grep -oE 'Check failed: .+$' <<<"$report" | cut -d' ' -f3- | sort -u || true)
    if grep -qv 'Check failed: ' <<<"$report"; then differing=""; fi
    report_differences CMake ${#files[@]} "$report" "$differing"
}

status=0
check_cpp || status=1
check_cmake || status=1
exit "$status"
