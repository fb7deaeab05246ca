#!/usr/bin/env bash
# Runs a program of the Windows build under Wine (Debian's wine64): the test runner of the
# windows preset, and the Windows checks (tools/windows/check.sh).
#   bash tools/windows/wine.sh PROGRAM.exe [ARGUMENT...]
# In the Wine prefix $WINEPREFIX (build/windows/wine-prefix when unset; Wine makes it at the
# first run), with MinGW's runtime DLLs on the program's path (the packages ship them beside
# the programs), and with HOME and every XDG_* variable unset, so that nothing the program does
# can fall back on the Linux user's folders. WINEDEBUG defaults to -all.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$(dirname "$(dirname "$here")")/build/windows/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
runtime() {
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"
}
# Windows paths: the Linux root is drive Z: in every Wine prefix. A packaged program brings
# its own (MORVELAN_WINE_PACKAGED=1 leaves them out, to show that it does).
if [ "${MORVELAN_WINE_PACKAGED:-0}" != 1 ]; then
    export WINEPATH="Z:$(runtime libstdc++-6.dll);Z:$(runtime libwinpthread-1.dll)${WINEPATH:+;$WINEPATH}"
fi
unset HOME
for variable in $(compgen -e | grep '^XDG_' || true); do
    unset "$variable"
done
exec /usr/lib/wine/wine64 "$@"
