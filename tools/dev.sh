#!/usr/bin/env bash
# Sets up a Debian 12 machine for Morvelan, then builds and plays or tests.
#   bash tools/dev.sh run    install what is missing, build, start the game
#   bash tools/dev.sh package  install what is missing, build the release, make the Debian
#                            package with CPack: build/package/morvelan_<version>_<arch>.deb,
#                            and check it with lintian
#   bash tools/dev.sh test   install what is missing, check the formatting of every C++ source
#                            and CMake file, build, run every test (among them the validators of
#                            the desktop entry and the AppStream description), make the Debian
#                            package of that build and check it with lintian (no error, no
#                            warning), run the tests again under AddressSanitizer +
#                            UndefinedBehaviorSanitizer, the tests of the computer's worker thread
#                            under ThreadSanitizer, and fuzz every file reader and the rules
#                            (FUZZ_SECONDS each, default 60).
#                            A formatting difference or a lintian finding fails the command once
#                            every other stage has run. Each stage writes JUnit XML into
#                            build/test-results (.ci/run sums them).
#   bash tools/dev.sh windows  install what is missing, build (or reuse) the cross Qt for Windows
#                            (tools/windows/build-qt.sh, some 3 hours on 2 cores the first
#                            time), build the windows preset, make
#                            build/windows/morvelan-<version>-windows-x64.zip and -setup.exe,
#                            and check them under Wine (tools/windows/check.sh),
#                            ending with "N passed, N failed"; its JUnit XML goes into
#                            build/test-results/windows.xml.
set -euo pipefail
cd "$(dirname "$0")/.."

# qt6-translations-l10n: Qt's own texts (buttons, file dialogs) in French.
PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev qt6-base-dev qt6-svg-dev libgl-dev
          fonts-dejavu-core qt6-translations-l10n)
# Only for the tests: a French locale, to check that the log names do not depend on it, the
# formatters the C++ sources and the CMake files are checked with, and the validators of the
# desktop entry and the AppStream description (run by CTest on the installed tree).
TEST_PACKAGES=(locales clang-format cmake-format appstream desktop-file-utils)
# Only for the Debian package: dpkg-shlibdeps finds its dependencies, CPack runs `file`, and
# lintian checks the package (the test command's stage too).
PACKAGE_PACKAGES=(dpkg-dev file lintian)
# Only for the fuzzing: clang with libFuzzer and its sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Only for Windows: the MinGW-w64 cross compiler (POSIX threads), dpkg-dev to unpack Qt's
# source package, NSIS for the installer, Wine to run the tests and the programs, and the
# display, window manager, keyboard map and robot the checks drive the program with.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev nsis wine64 xvfb openbox xdotool x11-utils
    x11-xkb-utils)
# The computer's tests that watch and stop its search from another thread, the fixed levels'
# search on several threads over small positions, and the Expert's threads, under
# ThreadSanitizer.
TSAN_COMPUTER_TESTS='^(ChoiceTest\.(Stop|SearchWatched)|ParallelSearchTest\.Stop|ReferenceTest\..*InParallel|ExpertThreadsTest\.)'
JOBS=${JOBS:-$(nproc)}
# One JUnit XML file per CTest stage; an absolute path, as ctest takes a relative one from the
# build folder.
RESULTS=$PWD/build/test-results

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
    ctest --preset "$preset" -j "$JOBS" --output-junit "$RESULTS/$preset.xml"
}

# Every test of the board view's logic (each hand-over to the computer's worker thread and
# back, closing while it computes, the soaks) and the computer's turn on its thread, under
# ThreadSanitizer; any report fails. Qt is not instrumented: the desktop program is left out.
thread_sanitizer() {
    cmake --preset tsan -DMORVELAN_BUILD_SHELL=OFF >/dev/null
    cmake --build --preset tsan -j "$JOBS" --target session_tests computer_tests
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
    ctest --test-dir build/tsan/tests/session -j "$JOBS" --output-on-failure --no-tests=error \
        --output-junit "$RESULTS/tsan-session.xml"
    ctest --test-dir build/tsan/tests/computer -j "$JOBS" --output-on-failure --no-tests=error \
        -R "$TSAN_COMPUTER_TESTS" --output-junit "$RESULTS/tsan-computer.xml"
}

# Checks a Debian package with lintian: any error or warning fails. Run as root, lintian says
# that it is not recommended, which is harmless here.
lint_package() {
    lintian --fail-on error,warning --info "$1"
}

# The Debian package of the dev build just tested (CPack installs it into a staging tree with
# its binaries stripped, as in the release package), checked with lintian; its result is
# written as JUnit XML beside the CTest stages'. The release build is not needed: the package's
# files and rules are the same, only the optimisation differs.
package_and_lint() {
    local started=$SECONDS status=0 deb
    rm -rf build/dev-package
    if cpack --config build/dev/CPackConfig.cmake -B build/dev-package >/dev/null; then
        deb=$(ls build/dev-package/morvelan_*.deb)
        lint_package "$deb" || status=$?
    else
        echo "package: CPack failed" >&2
        status=1
    fi
    local seconds=$((SECONDS - started))
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo "<testsuite name=\"package\" tests=\"1\" failures=\"$((status != 0))\">"
        echo '  <testcase name="lintian" classname="package">'
        [ "$status" -eq 0 ] || echo '    <failure message="no package, or lintian found faults"/>'
        echo '  </testcase>'
        echo '</testsuite>'
    } >"$RESULTS/package.xml"
    echo "package: made and checked by lintian in $seconds s"
    return "$status"
}

fuzz() {
    JOBS=$JOBS sh fuzz/run.sh "${FUZZ_SECONDS:-60}"
}

case "${1:-}" in
    run)
        install_missing "${PACKAGES[@]}"
        cmake --preset release >/dev/null
        cmake --build --preset release -j "$JOBS"
        exec ./build/release/shell/morvelan
        ;;
    package)
        install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
        cmake --preset release >/dev/null
        cmake --build --preset release -j "$JOBS"
        rm -rf build/package
        cpack --config build/release/CPackConfig.cmake -B build/package
        lint_package build/package/morvelan_*.deb
        ;;
    test)
        install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
            "${FUZZ_PACKAGES[@]}"
        french_locale
        export QT_QPA_PLATFORM=offscreen
        rm -rf "$RESULTS"
        mkdir -p "$RESULTS"
        formatted=0
        bash tools/check-format.sh || formatted=$?
        build_and_test dev
        packaged=0
        package_and_lint || packaged=$?
        build_and_test asan
        thread_sanitizer
        fuzz
        if [ "$formatted" -ne 0 ]; then exit "$formatted"; fi
        exit "$packaged"
        ;;
    windows)
        install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
        bash tools/windows/build-qt.sh
        cmake --preset windows >/dev/null
        cmake --build --preset windows -j "$JOBS"
        cmake --build --preset windows --target windows-packages
        # The Linux command line, whose output the Windows one must give.
        cmake --preset release >/dev/null
        cmake --build --preset release -j "$JOBS" --target morvelan-cli
        mkdir -p "$RESULTS"
        exec bash tools/windows/check.sh build/windows build/release/cli/morvelan-cli \
            "$RESULTS/windows.xml"
        ;;
    *)
        echo "usage: bash tools/dev.sh run|package|test|windows" >&2
        exit 2
        ;;
esac
