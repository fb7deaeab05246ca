#!/usr/bin/env bash
# Builds the Qt the Windows program links, and GoogleTest for its cross-built tests, for
# x86_64-w64-mingw32 from Debian 12's own sources, and installs them into a cache outside the
# tree, reused when present:
#   bash tools/windows/build-qt.sh [PREFIX]   (default ~/.cache/morvelan/windows-qt-6.4.2)
#
# - qtbase 6.4.2 (Core, Gui, Widgets; no SQL, network, OpenGL or D-Bus; DirectWrite and the
#   Windows styles) from `apt-get source qt6-base` (a deb-src entry for bookworm main is added
#   when apt has none), its tarballs checked against the checksums below; Debian's patches
#   applied. Its host tools (moc, rcc, uic) are Debian's own, which are the same version.
# - GoogleTest from /usr/src/googletest (Debian's googletest package).
# - Qt's French texts (qtbase_fr.qm, the file the program loads): a compiled translation holds
#   no code, so the host's qt6-translations-l10n file is the Windows one too.
# The program draws its pictures itself and reads no SVG: no qtsvg plugin is needed.
#
# Each part writes a stamp when it is installed whole; the prefix's own stamp (.complete) is
# written last, and a prefix that has it is reused as it is. Everything runs under `nice`, so
# that the 1,000 steps of qtbase leave the machine usable.
set -euo pipefail

QT_VERSION=6.4.2
QTBASE_SOURCE_VERSION=6.4.2+dfsg-10
# The tarballs of qt6-base 6.4.2+dfsg-10 (Debian 12), checked before they are unpacked.
QTBASE_SHA256=(
    "4f14b89a9463a540fd84a6718b8519a2297119b454ef547721015a9e9019ae9e  qt6-base_6.4.2+dfsg.orig.tar.xz"
    "d1a2621b1acb1606db7274ccdb96654564cea04af836c5b86da94e150714d16c  qt6-base_6.4.2+dfsg-10.debian.tar.xz"
)
FRENCH_QT_TEXTS=/usr/share/qt6/translations/qtbase_fr.qm

HERE=$(cd "$(dirname "$0")" && pwd)
TOOLCHAIN=$HERE/mingw-w64-x86_64.cmake
PREFIX=${1:-${MORVELAN_WINDOWS_QT:-$HOME/.cache/morvelan/windows-qt-$QT_VERSION}}
WORK=$PREFIX.work
JOBS=${JOBS:-$(nproc)}
NICE=(nice -n "${NICE_LEVEL:-19}")

if [ -e "$PREFIX/.complete" ]; then
    echo "cross Qt: reusing $PREFIX"
    exit 0
fi
mkdir -p "$PREFIX/.stamps" "$WORK"
started=$SECONDS

done_part() { [ -e "$PREFIX/.stamps/$1" ]; }
mark_done() { touch "$PREFIX/.stamps/$1"; }

# A deb-src entry for bookworm main on the mirror apt already uses, when there is none.
add_deb_src() {
    apt-get source --print-uris qt6-base >/dev/null 2>&1 && return 0
    local mirror sudo=()
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
        awk '$2 == "bookworm" { print $1; exit }')
    mirror=${mirror:-http://deb.debian.org/debian/}
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "cross Qt: adding deb-src for bookworm main from $mirror"
    printf '%s\n' 'Types: deb-src' "URIs: $mirror" 'Suites: bookworm' 'Components: main' \
        'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/morvelan-deb-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
}

qtbase_source() {
    local source=$WORK/qt6-base-$QT_VERSION+dfsg
    if [ ! -e "$source/.unpacked" ]; then
        add_deb_src
        rm -rf "$source"
        (
            cd "$WORK"
            apt-get source -q --download-only "qt6-base=$QTBASE_SOURCE_VERSION"
            printf '%s\n' "${QTBASE_SHA256[@]}" | sha256sum --check --strict
            dpkg-source --no-check -x "qt6-base_$QTBASE_SOURCE_VERSION.dsc" >/dev/null
        ) >&2
        touch "$source/.unpacked"
    fi
    echo "$source"
}

build_qtbase() {
    done_part qtbase && return 0
    local source build=$WORK/qtbase-build
    source=$(qtbase_source)
    # The wintab headers are not in Debian's source (their licence forbids changes): no tablet
    # events, which a board game does without.
    "${NICE[@]}" cmake -S "$source" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
        -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_testlib=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_doubleconversion=OFF \
        -DFEATURE_directwrite=ON -DFEATURE_directwrite3=ON \
        -DFEATURE_style_windows=ON -DFEATURE_style_windowsvista=ON
    "${NICE[@]}" cmake --build "$build" -j "$JOBS"
    "${NICE[@]}" cmake --install "$build" >/dev/null
    mark_done qtbase
}

build_googletest() {
    done_part googletest && return 0
    local build=$WORK/googletest-build
    "${NICE[@]}" cmake -S /usr/src/googletest -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
    "${NICE[@]}" cmake --build "$build" -j "$JOBS"
    "${NICE[@]}" cmake --install "$build" >/dev/null
    mark_done googletest
}

install_translations() {
    done_part translations && return 0
    mkdir -p "$PREFIX/translations"
    cp "$FRENCH_QT_TEXTS" "$PREFIX/translations/"
    mark_done translations
}

build_qtbase
build_googletest
install_translations
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "cross Qt: built into $PREFIX in $((SECONDS - started)) s"
