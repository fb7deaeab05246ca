#!/usr/bin/env bash
# Proves that the Debian package installs on a fresh Debian 12 and starts:
#   1. builds the package (bash tools/dev.sh package), unless a .deb is given;
#   2. makes a minimal Debian 12 (bookworm) system with debootstrap in a scratch folder;
#   3. installs the package there with apt, which fetches its dependencies;
#   4. checks the installed files (the programs in /usr/games, the desktop entry, the manual
#      pages, the copyright), runs `morvelan-cli --help`, starts `morvelan` offscreen twice, as
#      the desktop entry does (/usr/games/morvelan --logs-in-data-folder, given no file) and as
#      from a terminal (found on Debian's PATH, which holds /usr/games), checks that each is still
#      running after a few seconds and that its log is where it belongs
#      (~/.local/share/morvelan/logs, the working folder), and ends it;
#   5. removes the scratch system (it is large), whatever happened.
#
#   bash tools/package-check.sh [morvelan_VERSION_ARCH.deb]
#
# Needs root (debootstrap, mount, chroot) and the network (Debian's packages): it is not part of
# CI. MIRROR chooses the Debian mirror (debootstrap's default when unset); RUN_SECONDS how long
# the program runs before it is checked (default 5); KEEP=1 keeps the scratch system.
set -euo pipefail
cd "$(dirname "$0")/.."

SUITE=bookworm
RUN_SECONDS=${RUN_SECONDS:-5}
# Inside the scratch system.
HOME_IN=/root
WORK_IN=/root/terminal
# The PATH of a login shell on Debian (/etc/profile), games included.
PATH_IN=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
GAMES_IN=/usr/games
DATA_LOGS_IN=$HOME_IN/.local/share/morvelan/logs

say() { echo "package-check: $*"; }
fail() {
    echo "package-check: FAILED: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap, mount and chroot need it)"

deb=${1:-}
if [ -z "$deb" ]; then
    say "building the package"
    bash tools/dev.sh package
    deb=$(ls build/package/morvelan_*.deb)
fi
[ -f "$deb" ] || fail "no package $deb"
say "package $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends Recommends
dpkg-deb --contents "$deb" | awk '{print "  " $6}'

if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

root=$(mktemp -d /var/tmp/morvelan-package-check.XXXXXX)
mounted=()
cleanup() {
    local status=$?
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || true; done
    if [ "${KEEP:-0}" = 1 ]; then
        say "kept the scratch system in $root"
    elif findmnt -R "$root" >/dev/null; then
        echo "package-check: something is still mounted under $root; not removed" >&2
    else
        rm -rf --one-file-system "$root" "$root.apt.log"
        say "removed the scratch system"
    fi
    exit "$status"
}
trap cleanup EXIT
mount_in() {
    mount "$@"
    mounted+=("${!#}")
}
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:$PATH_IN:/sbin HOME=$HOME_IN "$@"; }

say "making a fresh Debian 12 ($SUITE) in $root"
# shellcheck disable=SC2086  # MIRROR is empty or one word
debootstrap --variant=minbase "$SUITE" "$root" ${MIRROR:-} >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; fail "debootstrap"; }
rm -f "$root.debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_in -t proc proc "$root/proc"
mount_in -t devpts devpts "$root/dev/pts"

say "installing with apt"
cp "$deb" "$root/tmp/"
# apt's downloading user cannot reach a folder made by debootstrap as root: apt says so and
# goes on as root; it is asked to do so at once.
apt_options=(-o APT::Sandbox::User=root)
in_root apt-get "${apt_options[@]}" update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y \
    "./tmp/$(basename "$deb")" \
    >"$root.apt.log" 2>&1 || { tail -30 "$root.apt.log"; fail "apt-get install"; }
grep -E '^(Need to get|After this operation|[0-9]+ upgraded)|^Setting up morvelan' "$root.apt.log" |
    sed 's/^/  /'
in_root dpkg -s morvelan | sed -n 's/^\(Status\|Version\):/  &/p'
[ "$(in_root sh -c 'command -v morvelan')" = "$GAMES_IN/morvelan" ] ||
    fail "morvelan is not on the PATH in $GAMES_IN"
for file in $GAMES_IN/morvelan $GAMES_IN/morvelan-cli \
    /usr/share/applications/org.morvelan.Morvelan.desktop \
    /usr/share/metainfo/org.morvelan.Morvelan.metainfo.xml \
    /usr/share/mime/packages/org.morvelan.Morvelan.xml \
    /usr/share/icons/hicolor/scalable/apps/org.morvelan.Morvelan.svg \
    /usr/share/icons/hicolor/256x256/apps/org.morvelan.Morvelan.png \
    /usr/share/man/man6/morvelan.6.gz /usr/share/man/man6/morvelan-cli.6.gz \
    /usr/share/doc/morvelan/copyright /usr/share/doc/morvelan/changelog.gz; do
    [ -f "$root$file" ] || fail "$file is not installed"
done
for page in morvelan morvelan-cli; do
    say "manual page $page(6): $(zcat "$root/usr/share/man/man6/$page.6.gz" | sed -n 's/^\.TH //p')"
done
in_root morvelan-cli --help >"$root.cli-help" || fail "morvelan-cli --help"
commands=$(sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' "$root.cli-help" | tr '\n' ' ')
say "morvelan-cli --help lists: $commands"
rm -f "$root.cli-help"

# Starts the program $2 (a path, or a name found on the PATH) offscreen in folder $1 with the
# options after it; after RUN_SECONDS it must still be running, and is then ended. Its output
# goes to $1/morvelan.out.
run_for_a_while() {
    local folder=$1 program=$2
    shift 2
    mkdir -p "$root$folder"
    # shellcheck disable=SC2016  # expanded by the inner shell
    chroot "$root" /usr/bin/env -i PATH=$PATH_IN HOME=$HOME_IN QT_QPA_PLATFORM=offscreen \
        sh -c 'cd "$1" && program=$2 && shift 2 && exec "$program" "$@"' \
        sh "$folder" "$program" "$@" \
        >"$root$folder/morvelan.out" 2>&1 &
    local pid=$!
    sleep "$RUN_SECONDS"
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$root$folder/morvelan.out" >&2
        fail "morvelan${*:+ $*} ended within $RUN_SECONDS s"
    fi
    say "morvelan${*:+ $*} still running after $RUN_SECONDS s (pid $pid); ending it"
    kill "$pid"
    wait "$pid" || true
    sed 's/^/  morvelan said: /' "$root$folder/morvelan.out"
}

# One log, named after the moment its game began, in the folder $1.
expect_one_log() {
    local logs
    logs=$(find "$root$1" -maxdepth 1 -name 'morvelan_*.log' | wc -l)
    [ "$logs" -eq 1 ] || fail "expected one log in $1, found $logs"
    say "log written: $1/$(basename "$(find "$root$1" -maxdepth 1 -name 'morvelan_*.log')")"
}

say "starting it as the desktop entry does"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.morvelan.Morvelan.desktop")
[ "$exec_line" = "$GAMES_IN/morvelan --logs-in-data-folder %f" ] ||
    fail "the desktop entry runs '$exec_line'"
run_for_a_while "$HOME_IN" "$GAMES_IN/morvelan" --logs-in-data-folder
expect_one_log "$DATA_LOGS_IN"
[ -z "$(find "$root$HOME_IN" -maxdepth 1 -name 'morvelan_*.log')" ] ||
    fail "a log was left in the home folder"

say "starting it from a terminal"
run_for_a_while "$WORK_IN" morvelan
expect_one_log "$WORK_IN"

say "morvelan --version: $(in_root morvelan --version)"
say "OK: the package installs on a fresh Debian 12 and starts"
