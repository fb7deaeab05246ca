#!/usr/bin/env bash
# Sets up a Debian 12 machine for Morvelan, then builds and plays or tests.
#   bash tools/dev.sh run    install what is missing, build, start the game
#   bash tools/dev.sh test   install what is missing, build, run every test (also under
#                            AddressSanitizer + UndefinedBehaviorSanitizer)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev qt6-base-dev libgl-dev
          fonts-dejavu-core)
# Only for the tests: a French locale, to check that the log names do not depend on it.
TEST_PACKAGES=(locales)
JOBS=${JOBS:-$(nproc)}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

french_locale() {
    locale -a 2>/dev/null | grep -qi '^fr_FR.utf8$' && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8 || echo "no French locale: skipped"
}

build_and_test() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$JOBS"
    ctest --preset "$preset" -j "$JOBS"
}

case "${1:-}" in
    run)
        install_missing "${PACKAGES[@]}"
        cmake --preset release >/dev/null
        cmake --build --preset release -j "$JOBS"
        exec ./build/release/shell/morvelan
        ;;
    test)
        install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        french_locale
        export QT_QPA_PLATFORM=offscreen
        build_and_test dev
        build_and_test asan
        ;;
    *)
        echo "usage: bash tools/dev.sh run|test" >&2
        exit 2
        ;;
esac
