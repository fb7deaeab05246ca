#!/usr/bin/env bash
# The long soak, outside the tests: builds morvelan-soak (optimised, with assertions) and plays
# BATCHES batches of seeded whole games through the game session: two players, and
# against the real computer at both levels, with random undos, half turns, saves and loads,
# every invariant checked after every action and every log replayed line by line. Prints a
# figures line per batch (games, moves, computer turns, lines replayed, violations, peak and
# resident memory) and the totals; fails when any invariant is violated.
#   bash bench/soak.sh [BATCHES] [TWO_PLAYER_GAMES] [COMPUTER_GAMES] [SEED]
# Defaults: 20 batches of 100 two-player games and 50 games per computer level (4000 games).
# BUILD defaults to build/soak.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/soak}
batches=${1:-20}
twoPlayers=${2:-100}
computer=${3:-50}
seed=${4:-20190305}

# Optimised, but with the program's assertions on.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g" -DMORVELAN_BUILD_SHELL=OFF >/dev/null
cmake --build "$build" --target morvelan-soak -j "${JOBS:-$(nproc)}"

# The games' logs and saved games go to a scratch folder of each batch, removed after it.
time "$build/bench/morvelan-soak" --batches "$batches" --two-players "$twoPlayers" \
    --computer "$computer" --seed "$seed"
