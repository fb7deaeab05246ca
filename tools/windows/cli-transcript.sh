#!/usr/bin/env bash
# Writes the whole output of a morvelan-cli over every position of the bench, stress and heavy
# suites and every log of the tests' corpus, so that two builds (Linux and Windows) can be
# compared byte for byte:
#   bash tools/windows/cli-transcript.sh COMMAND OUT RUNNER...
# COMMAND is movable, perft, choose-debutant, choose-avance or replay; RUNNER... runs the
# program (e.g. build/release/cli/morvelan-cli, or tools/windows/wine.sh .../morvelan-cli.exe).
# Each call is written as "$ ARGUMENTS", then its standard output, its standard error after
# "stderr:", and "exit N". Paths are relative to the source tree, where it runs. The line ends
# are the program's own (CR LF on Windows).
set -euo pipefail
cd "$(dirname "$0")/../.."
command=$1
out=$2
shift 2
runner=("$@")
# perft's depth: every position's tree to this depth, in a second or so.
PERFT_DEPTH=3
# The logs of the tests: the replay's fuzzing seeds and the sample game.
LOGS=(fuzz/corpus/log-replay/* tests/play/data/*.log)

call() {
    local stdout stderr status=0
    stdout=$(mktemp)
    stderr=$(mktemp)
    # morvelan-cli never fails without a word; a call that does is Wine's own fault (its server
    # dropping a client), so it is run again, at most twice, and said on this script's stderr.
    local attempt
    for attempt in 1 2 3; do
        status=0
        "${runner[@]}" "$@" </dev/null >"$stdout" 2>"$stderr" || status=$?
        [ "$status" -ne 0 ] && [ ! -s "$stdout" ] && [ ! -s "$stderr" ] || break
        echo "cli-transcript: no output, exit $status, attempt $attempt: $*" >&2
    done
    {
        echo "\$ $*"
        cat "$stdout"
        echo "stderr:"
        cat "$stderr"
        echo "exit $status"
    } >>"$out"
    rm -f "$stdout" "$stderr"
}

# Every position of a suite with its options, one a line: FILE OPTION...
positions() {
    local manifest
    for manifest in bench/suite.txt bench/stress.txt bench/heavy.txt; do
        sed -e 's/#.*//' "$manifest" | while read -r file options; do
            [ -n "$file" ] && echo "$(dirname "$manifest")/$file $options"
        done
    done
}

: >"$out"
case "$command" in
    movable | perft | choose-debutant | choose-avance)
        positions | while read -r file options; do
            # shellcheck disable=SC2086 # the manifest's options, one word each
            case "$command" in
                movable) call movable "$file" $options ;;
                perft) call perft "$file" "$PERFT_DEPTH" $options ;;
                choose-debutant) call choose "$file" $options --level debutant ;;
                choose-avance) call choose "$file" $options --level avance ;;
            esac
        done
        ;;
    replay)
        for log in "${LOGS[@]}"; do
            # Every line, and one past the last, which is refused; both layouts.
            lines=$(($(wc -l <"$log") + 2))
            for ((line = 0; line <= lines; ++line)); do
                call replay "$log" "$line"
                call replay "$log" "$line" --variant 1
            done
        done
        ;;
    *)
        echo "unknown command: $command" >&2
        exit 2
        ;;
esac
