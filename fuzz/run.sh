#!/bin/sh
# Builds the libFuzzer targets (the file readers, and the rules with the computer's enumeration)
# with clang (address and undefined-behaviour sanitizers) and runs each for SECONDS (default
# 60) on a copy of its seed corpus. Fails on any finding; the crashing input is left in
# BUILD/artifacts.
#   fuzz/run.sh [SECONDS] [TARGET...]   BUILD defaults to build/fuzz, CXX to clang++;
#                                       TARGET: saved-game, log-replay, rules (default all)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-saved-game log-replay rules}
build=${BUILD:-$root/build/fuzz}
cxx=${CXX:-clang++}
mkdir -p "$build/artifacts"

flags="-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I$root"
board_sources="$root/board/Board.cpp $root/board/Match.cpp $root/board/MoveHistory.cpp
  $root/board/Platform.cpp $root/board/Rules.cpp"

build_target() {
    name=$1
    shift
    echo "building $name"
    # shellcheck disable=SC2086
    $cxx $flags "$@" $board_sources -o "$build/$name"
}

build_named() {
    case $1 in
        saved-game)
            build_target saved-game-fuzz "$root/fuzz/SavedGameFuzz.cpp" "$root/records/SavedGame.cpp"
            ;;
        log-replay)
            build_target log-replay-fuzz "$root/fuzz/LogReplayFuzz.cpp" \
                "$root/records/LogReplay.cpp" "$root/records/GameLog.cpp"
            ;;
        rules)
            # shellcheck disable=SC2046
            build_target rules-fuzz "$root/fuzz/RulesFuzz.cpp" $(ls "$root"/computer/*.cpp) \
                "$root/session/GameSession.cpp" "$root/records/GameLog.cpp"
            ;;
        *)
            echo "unknown fuzz target: $1" >&2
            exit 2
            ;;
    esac
}

for target in $targets; do
    build_named "$target"
done

for target in $targets; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "running $target-fuzz for ${seconds}s"
    "$build/$target-fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        "$corpus" "$root/fuzz/corpus/$target"
done
