#!/bin/sh
# Builds the libFuzzer targets with the fuzz preset (clang, address and undefined-behaviour
# sanitizers, the real libraries; see fuzz/CMakeLists.txt) and runs each for SECONDS (default
# 60) on a copy of its seed corpus. Fails on any finding; the crashing input is left in
# build/fuzz/artifacts.
#   fuzz/run.sh [SECONDS] [NAME...]   NAME: a seed corpus folder fuzz/corpus/NAME, fuzzed by the
#                                     target NAME-fuzz (default: every folder there), with the
#                                     flags of fuzz/NAME-fuzz.options when there is one
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
cd "$root"
names=${*:-$(cd fuzz/corpus && ls)}
build=$root/build/fuzz

targets=""
for name in $names; do
    if [ ! -d "fuzz/corpus/$name" ]; then
        echo "no seed corpus for fuzz target $name-fuzz" >&2
        exit 2
    fi
    targets="$targets $name-fuzz"
done
cmake --preset fuzz >/dev/null
# shellcheck disable=SC2086
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target $targets
mkdir -p "$build/artifacts"

# The flags of fuzz/NAME-fuzz.options ("key = value" lines under [libfuzzer]), if any.
target_flags() {
    options="fuzz/$1-fuzz.options"
    [ -f "$options" ] || return 0
    sed -n '/^\[libfuzzer\]/,/^\[/{s/^ *\([a-z_]*\) *= *\(.*[^ ]\) *$/-\1=\2/p}' "$options"
}

# Allocations are many and small: no fill pattern, no allocation stacks (a report still shows
# where the bad access happened) and a small quarantine keep the runs fast.
export ASAN_OPTIONS="${ASAN_OPTIONS:-max_malloc_fill_size=0:malloc_context_size=0:quarantine_size_mb=16}"

for name in $names; do
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    echo "running $name-fuzz for ${seconds}s"
    # shellcheck disable=SC2046
    "$build/$name-fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 $(target_flags "$name") \
        "$corpus" "$root/fuzz/corpus/$name"
done
