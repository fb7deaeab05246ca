#!/usr/bin/env bash
# Tunes the weights of the Expert level's evaluation by self-play, one weight at a time.
#
#   bash bench/tune.sh [GAMES] [NODES] [ROUNDS] [WEIGHTS] [STEPS]
#
# Starting from WEIGHTS (the order of EvalWeights in computer/Expert.h, comma-separated), each
# weight in turn is moved up, then down, by its step; a changed set plays a match against the
# current one (`morvelan-cli match`, GAMES games from GAMES/2 balanced openings, each with both
# colours, NODES nodes a move for both so the games replay exactly) and is kept when it scores
# at least KEEP percent. A round that keeps nothing halves the steps. Prints every match and the
# final weights; builds nothing (set CLI to the morvelan-cli of a release build).
set -euo pipefail

CLI=${CLI:-build/release/cli/morvelan-cli}
GAMES=${1:-100}
NODES=${2:-8000}
ROUNDS=${3:-2}
IFS=, read -r -a current <<< "${4:-75,3,30,20,5,-5,10,10}"
IFS=, read -r -a steps <<< "${5:-25,3,15,10,5,5,10,10}"
KEEP=${KEEP:-55}
CAP=${CAP:-200}
names=(endgamePiece mobility threatened centre strongPoint edge tempo proximity)

join() { local IFS=,; echo "$*"; }

# The score of weights $1 against weights $2, in percent.
score() {
    "$CLI" match --a expert --b expert --nodes "$NODES" --games "$GAMES" --cap "$CAP" \
        --seed "$3" --weights-a "$1" --weights-b "$2" 2>/dev/null |
        awk '/^score/ { sub(/%/, "", $4); print $4 }'
}

seed=1
for ((round = 1; round <= ROUNDS; ++round)); do
    kept=0
    for i in "${!current[@]}"; do
        for sign in 1 -1; do
            candidate=("${current[@]}")
            candidate[i]=$((current[i] + sign * steps[i]))
            s=$(score "$(join "${candidate[@]}")" "$(join "${current[@]}")" "$seed")
            echo "round $round ${names[i]} ${current[i]} -> ${candidate[i]}: $s%"
            if awk -v s="$s" -v k="$KEEP" 'BEGIN { exit !(s >= k) }'; then
                current=("${candidate[@]}")
                kept=1
                break
            fi
        done
        seed=$((seed + 1))
    done
    if ((kept == 0)); then
        for i in "${!steps[@]}"; do steps[i]=$(((steps[i] + 1) / 2)); done
    fi
    echo "after round $round: $(join "${current[@]}")"
done
echo "weights $(join "${current[@]}")"
