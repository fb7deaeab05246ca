#!/usr/bin/env bash
# The Windows checks of `bash tools/dev.sh windows`, under Debian's Wine, headless (Xvfb), each in
# a fresh Wine prefix with HOME and every XDG_* variable unset (tools/windows/wine.sh):
#   bash tools/windows/check.sh BUILD LINUX_CLI JUNIT
# BUILD is the windows preset's folder (its tests and its packages), LINUX_CLI the Linux
# morvelan-cli whose output the Windows one must give byte for byte (line ends aside), JUNIT
# the JUnit XML file written. Each check is named as it runs; the last line is
# "N passed, N failed", and the exit status is 1 when any failed. The display is
# $MORVELAN_CHECK_DISPLAY (e.g. :14) when set, else the first free one.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "$1" && pwd)
linux_cli=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
junit=$3
here=tools/windows
work=$build/checks
jobs=${JOBS:-$(nproc)}
# The computer's tests that take minutes (cross-checks against other searches on random
# positions) are left to the Linux run; the determinism guard is among the quick ones.
SLOW_COMPUTER_TESTS='^(ReferenceTest\.SameNodesScoresAndChoiceOnRandomPositionsInParallel|PreviousEngineTest\.SameNodesScoresAndChoiceOnRandomPositions)$'
# The program must show its window within this many seconds.
WINDOW_SECONDS=10

rm -rf "$work"
mkdir -p "$work/logs"
names=()
outcomes=()
times=()

# Runs one check: its name, then the command; its output goes to a file of its own, shown when
# it fails.
check() {
    local name=$1 log started=$SECONDS status=0
    shift
    log="$work/logs/$(printf '%02d' ${#names[@]})-$(tr -c 'a-zA-Z0-9\n' - <<<"$name" | head -c 60).txt"
    printf '%s ... ' "$name"
    "$@" >"$log" 2>&1 || status=$?
    names+=("$name")
    times+=($((SECONDS - started)))
    if [ "$status" -eq 0 ]; then
        outcomes+=(passed)
        echo "passed ($((SECONDS - started)) s)"
    else
        outcomes+=(failed)
        echo "FAILED ($((SECONDS - started)) s)"
        tail -n 30 "$log" | sed 's/^/    /'
    fi
}

# Wine --------------------------------------------------------------------------------------

# A fresh Wine prefix whose server stays up between programs (so that each starts quickly),
# its services started apart from any pipe a check reads.
new_prefix() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    bash $here/wine.sh wineboot.exe --init </dev/null >/dev/null 2>&1
}

end_prefix() {
    /usr/lib/wine/wineserver -k 2>/dev/null
    /usr/lib/wine/wineserver -w 2>/dev/null
}

wine_run() {
    bash $here/wine.sh "$@"
}

# The Windows user's folders in the prefix, as Linux paths.
profile() {
    echo "$WINEPREFIX/drive_c/users/$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -1)"
}

# The display -------------------------------------------------------------------------------

start_display() {
    if [ -n "${MORVELAN_CHECK_DISPLAY:-}" ]; then
        DISPLAY=$MORVELAN_CHECK_DISPLAY
        Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        sleep 2
    else
        local fifo=$work/display
        mkfifo "$fifo"
        Xvfb -displayfd 6 -screen 0 1280x1024x24 -nolisten tcp 6>"$fifo" >/dev/null 2>&1 &
        xvfb=$!
        DISPLAY=:$(head -1 "$fifo")
        rm -f "$fifo"
    fi
    export DISPLAY
    openbox >/dev/null 2>&1 &
    window_manager=$!
    sleep 1
    accent_key
}

# The keyboard's map gets é on a key of its own (<AB11>, which has none), so that the robot
# types the record's name into Windows' file dialog: Wine reads the map when a program starts,
# and misses the key the robot would map for a moment.
accent_key() {
    local keymap=$work/keymap.xkb
    xkbcomp "$DISPLAY" "$keymap" 2>/dev/null || return 0
    sed -i '0,/xkb_symbols[^{]*{/s//&\n    key <AB11> { [ eacute, Eacute ] };/' "$keymap"
    xkbcomp "$keymap" "$DISPLAY" 2>/dev/null
}

stop_display() {
    kill "$window_manager" "$xvfb" 2>/dev/null
    wait "$window_manager" "$xvfb" 2>/dev/null
}

# The main window's id once it is shown, waiting up to $1 seconds.
main_window() {
    local limit=$1 started=$SECONDS id
    while [ $((SECONDS - started)) -lt "$limit" ]; do
        id=$(xdotool search --onlyvisible --name '^Morvelan [0-9]' 2>/dev/null | head -1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Starts a program of the prefix in a folder, in the background (its process id in $program).
start_program() {
    local folder=$1
    shift
    (cd "$folder" && exec bash "$OLDPWD/$here/wine.sh" "$@" </dev/null >"$work/program.txt" 2>&1) &
    program=$!
}

# Waits for the program started last to end, up to $1 seconds.
wait_program() {
    local limit=$1 started=$SECONDS
    while kill -0 "$program" 2>/dev/null; do
        [ $((SECONDS - started)) -lt "$limit" ] || return 1
        sleep 0.2
    done
}

# The checks --------------------------------------------------------------------------------

tests_of() {
    local folder=$1
    shift
    ctest --test-dir "$build/tests/$folder" -j "$jobs" --output-on-failure --no-tests=error "$@"
}

# The whole output of every morvelan-cli call of a command, Windows and Linux (side by side,
# each on one thread), compared.
same_cli_output() {
    local command=$1 exe=$2 linux
    bash $here/cli-transcript.sh "$command" "$work/linux-$command.txt" "$linux_cli" &
    linux=$!
    MORVELAN_WINE_PACKAGED=1 bash $here/cli-transcript.sh "$command" "$work/windows-$command.txt" \
        bash $here/wine.sh "$exe" || return 1
    wait "$linux" || return 1
    sed 's/\r$//' "$work/windows-$command.txt" >"$work/windows-$command-lf.txt"
    echo "$(grep -c '^\$ ' "$work/linux-$command.txt") calls"
    diff "$work/linux-$command.txt" "$work/windows-$command-lf.txt"
}

window_within() {
    local folder=$1 exe=$2 started=$SECONDS
    start_program "$folder" "$exe"
    main_window "$WINDOW_SECONDS" || return 1
    echo "window shown after $((SECONDS - started)) s"
}

close_program() {
    local id
    id=$(main_window 5) || return 0
    xdotool windowactivate --sync "$id" key ctrl+q
    wait_program 30
}

# The installed program -----------------------------------------------------------------------

# The program's folder, data folders and registry keys once installed, as Linux paths.
installed_paths() {
    local user
    user=$(profile)
    install_dir=$user/AppData/Local/Programs/Morvelan
    roaming=$user/AppData/Roaming/morvelan
    cache=$user/AppData/Local/morvelan
    shortcut="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Morvelan.lnk"
    installed_exe=$(winepath_windows "$install_dir/morvelan.exe")
}

winepath_windows() {
    bash $here/wine.sh winepath.exe -w "$1" 2>/dev/null | tr -d '\r'
}

registry_value() {
    bash $here/wine.sh reg.exe query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

registry_default() {
    bash $here/wine.sh reg.exe query "$1" /ve 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'
}

installs_silently() {
    wine_run "$setup" /S || return 1
    installed_paths
    for file in morvelan.exe morvelan-cli.exe uninstall.exe qt.conf Qt6Core.dll \
        plugins/platforms/qwindows.dll translations/qtbase_fr.qm LICENSE.txt README.txt; do
        [ -e "$install_dir/$file" ] || { echo "not installed: $file"; return 1; }
    done
    [ -e "$shortcut" ] || { echo "no Start-menu shortcut"; return 1; }
    local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvelan'
    [ "$(registry_value "$key" DisplayVersion)" = "$version" ] || {
        echo "no entry in the installed programs"
        return 1
    }
    local extension type command
    for extension in .mvlg .mvl; do
        type=$(registry_default "HKCU\\Software\\Classes\\$extension")
        command=$(registry_default "HKCU\\Software\\Classes\\$type\\shell\\open\\command")
        echo "$extension: $type: $command"
        [[ $command == *'morvelan.exe" --logs-in-data-folder "%1"' ]] || return 1
    done
}

# The log of the working folder, written once a move line is in it.
log_with_move() {
    local folder=$1 started=$SECONDS log
    while [ $((SECONDS - started)) -lt 30 ]; do
        log=$(ls "$folder"/morvelan_*.log 2>/dev/null | head -1)
        if [ -n "$log" ] && grep -q 'joueur b: ' "$log"; then
            echo "$log"
            return 0
        fi
        sleep 0.5
    done
    return 1
}

plays_a_move() {
    local id
    start_program "$play" "$installed_exe"
    id=$(main_window "$WINDOW_SECONDS") || { echo "no window within $WINDOW_SECONDS s"; return 1; }
    echo "window shown"
    # The board takes keys once the window has settled.
    sleep 2
    # The keyboard's ring starts on the middle point: the piece below it goes up and takes.
    xdotool windowactivate --sync "$id"
    xdotool key --delay 300 Down space Up space
    log_with_move "$play" >/dev/null || {
        echo "no move line in a log of $play"
        show_windows move
        return 1
    }
    # The computer's answer, shown, is played.
    sleep 2
    xdotool key space
}

log_bytes_are_the_programs() {
    local log name
    log=$(log_with_move "$play") || return 1
    name=$(basename "$log")
    echo "$name"
    [[ $name =~ ^morvelan_[0-9]{2}_[A-Z][a-z]+_[0-9]{4}_[0-9]{2}h_[0-9]{2}mn_[0-9]{2}s\.log$ ]] ||
        return 1
    # Windows-1252 (é is E9) and CR CR LF.
    printf "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\r\nniveau: D\xe9butant\r\r\njoueur b: 31->22:4,13,\r\r\n" \
        >"$work/log-start.bin"
    cmp -n "$(stat -c %s "$work/log-start.bin")" "$work/log-start.bin" "$log" || {
        od -c "$log" | head
        return 1
    }
}

# Saves through the program's file dialog: the keys of the command, then the file's Windows
# path typed into the dialog.
save_through_dialog() {
    local keys=$1 path=$2 id
    id=$(main_window 5) || return 1
    xdotool windowactivate --sync "$id" key "$keys"
    sleep 3
    xdotool type --delay 50 "$(winepath_windows "$path")"
    xdotool key Return
    local started=$SECONDS
    while [ ! -s "$path" ]; do
        [ $((SECONDS - started)) -lt 15 ] || return 1
        sleep 0.5
    done
}

saves_a_position() {
    save_through_dialog ctrl+s "$play/position.mvl" || return 1
    [ "$(stat -c %s "$play/position.mvl")" -eq 46 ] || return 1
    # Read back by the command line.
    MORVELAN_WINE_PACKAGED=1 wine_run "$install_dir/morvelan-cli.exe" movable \
        "$(winepath_windows "$play/position.mvl")"
}

saves_a_record() {
    save_through_dialog ctrl+shift+s "$play/$record_name" || return 1
    head -1 "$play/$record_name" | grep -q '^morvelan-game ' || return 1
    MORVELAN_WINE_PACKAGED=1 wine_run "$install_dir/morvelan-cli.exe" game \
        "$(winepath_windows "$play/$record_name")"
}

resume_file_holds_the_game() {
    close_program || return 1
    cat "$roaming/reprise.mvlg" || return 1
    grep -q '^joueur b: 31->22:4,13,' "$roaming/reprise.mvlg"
}

# Started again, the program shows the game it kept; quitting at once keeps it again.
game_comes_back() {
    cp "$roaming/reprise.mvlg" "$work/reprise-before.mvlg"
    start_program "$play" "$installed_exe"
    main_window "$WINDOW_SECONDS" >/dev/null || return 1
    sleep 2
    close_program || return 1
    grep '^joueur ' "$work/reprise-before.mvlg" >"$work/moves-before.txt"
    grep '^joueur ' "$roaming/reprise.mvlg" | diff "$work/moves-before.txt" -
}

# The game kept has moves: a file given at the start asks first whether to leave it (yes is the
# default button). Any window but the main one within 10 s is that question.
answer_yes_if_asked() {
    local started=$SECONDS id name
    while [ $((SECONDS - started)) -lt 10 ]; do
        for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            name=$(xdotool getwindowname "$id")
            [[ $name =~ ^Morvelan\ [0-9] || $name == Wine ]] && continue
            echo "asked: $name"
            xdotool windowactivate --sync "$id" key Return
            return 0
        done
        sleep 0.5
    done
}

# The names of the windows shown, and the screen, when a check fails.
show_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "window: $(xdotool getwindowname "$id")"
    done
    import -window root "$work/$1.png" 2>/dev/null
}

# Opening the record as Explorer does starts the program with it, its logs in the data folder.
# Wine looks file types up in the machine's classes only, not in the user's, where a per-user
# installer registers them (Windows reads both): the command registered for .mvlg is run as
# Explorer runs it, "%1" being the record's Windows path.
association_opens_a_record() {
    local type command exe
    type=$(registry_default 'HKCU\Software\Classes\.mvlg')
    command=$(registry_default "HKCU\\Software\\Classes\\$type\\shell\\open\\command")
    exe=$(sed -E 's/^"([^"]*)".*/\1/' <<<"$command")
    echo "$command"
    [ "$command" = "\"$exe\" --logs-in-data-folder \"%1\"" ] || return 1
    start_program "$play" "$exe" --logs-in-data-folder "$(winepath_windows "$play/$record_name")"
    answer_yes_if_asked
    main_window "$WINDOW_SECONDS" >/dev/null || {
        show_windows association
        return 1
    }
    sleep 2
    close_program || return 1
    # The record opened is the game kept.
    grep '^joueur ' "$play/$record_name" >"$work/moves-record.txt"
    grep '^joueur ' "$roaming/reprise.mvlg" | diff "$work/moves-record.txt" -
}

upgrades_in_place() {
    wine_run "$setup" /S || return 1
    [ -e "$install_dir/morvelan.exe" ] && [ -e "$shortcut" ] || return 1
    [ "$(bash $here/wine.sh reg.exe query \
        'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
        grep -c 'Uninstall\\Morvelan')" -eq 1 ]
}

# The uninstaller removes the program, its shortcut, file types and entry; the player's games,
# positions, logs, kept game and settings stay.
uninstalls_keeping_the_players_files() {
    wine_run "$install_dir/uninstall.exe" /S || return 1
    local started=$SECONDS
    while [ -e "$install_dir/morvelan.exe" ]; do
        [ $((SECONDS - started)) -lt 60 ] || return 1
        sleep 0.5
    done
    sleep 2
    [ ! -e "$install_dir" ] || { ls -R "$install_dir"; return 1; }
    [ ! -e "$shortcut" ] || return 1
    [ -z "$(registry_default 'HKCU\Software\Classes\.mvlg')" ] || return 1
    [ -z "$(registry_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvelan' DisplayName)" ] || return 1
    ls "$play"/morvelan_*.log "$play/position.mvl" "$play/$record_name" "$roaming/reprise.mvlg" ||
        return 1
}

echo "Windows checks: $build"
start_display

# The tests of the core and the session, cross-built, in a prefix of their own.
new_prefix "$build/wine-prefix"
check "tests of board/ under Wine" tests_of board
check "tests of records/ under Wine" tests_of records
check "tests of computer/ under Wine (quick ones, the determinism guard included)" \
    tests_of computer -E "$SLOW_COMPUTER_TESTS"
check "tests of session/ under Wine" tests_of session
end_prefix

# The zip, unzipped into a fresh prefix with nothing else in it.
zip=$(ls "$build"/morvelan-*-windows-x64.zip)
new_prefix "$work/zip-prefix"
unzipped=$WINEPREFIX/drive_c/$(basename "$zip" .zip)
(cd "$WINEPREFIX/drive_c" && cmake -E tar xf "$zip")
for command in movable perft choose-debutant choose-avance replay; do
    check "zip: morvelan-cli.exe $command gives the Linux output" \
        same_cli_output "$command" "$unzipped/morvelan-cli.exe"
done
mkdir -p "$work/zip-folder"
export MORVELAN_WINE_PACKAGED=1
check "zip: morvelan.exe shows its window within $WINDOW_SECONDS s" \
    window_within "$work/zip-folder" "$unzipped/morvelan.exe"
close_program
unset MORVELAN_WINE_PACKAGED
end_prefix

# The installer, run silently in a fresh prefix; the installed program played from a working
# folder of its own.
setup=$(ls "$build"/morvelan-*-windows-x64-setup.exe)
version=$(basename "$setup" | sed -E 's/^morvelan-(.*)-windows-x64-setup\.exe$/\1/')
record_name="partie d'été.mvlg"
play=$work/play
mkdir -p "$play"
new_prefix "$work/setup-prefix"
export MORVELAN_WINE_PACKAGED=1
check "installer: /S installs for the user (files, Start menu, file types, installed programs)" \
    installs_silently
installed_paths
check "installed: the window within $WINDOW_SECONDS s, a move played with the keyboard" plays_a_move
check "installed: the log in the working folder, Windows-1252 with CR CR LF" \
    log_bytes_are_the_programs
check "installed: a saved game written and read back" saves_a_position
check "installed: the record '$record_name' written and read back" saves_a_record
check "installed: the resume file in the roaming application data" resume_file_holds_the_game
check "installed: the game comes back at the next start" game_comes_back
check "installed: the command registered for .mvlg opens the record" \
    association_opens_a_record
check "installer: an upgrade installs in place" upgrades_in_place
check "uninstaller: removes the program, keeps the player's files" \
    uninstalls_keeping_the_players_files
unset MORVELAN_WINE_PACKAGED
end_prefix

stop_display

# The summary, and the JUnit XML.
passed=0
failed=0
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    failures=0
    for outcome in "${outcomes[@]}"; do [ "$outcome" = passed ] || failures=$((failures + 1)); done
    echo "<testsuite name=\"windows\" tests=\"${#names[@]}\" failures=\"$failures\">"
    for i in "${!names[@]}"; do
        name=$(sed -e 's/&/\&amp;/g' -e 's/"/\&quot;/g' -e 's/</\&lt;/g' <<<"${names[$i]}")
        echo "  <testcase name=\"$name\" classname=\"windows\" time=\"${times[$i]}\">"
        [ "${outcomes[$i]}" = passed ] || echo '    <failure message="failed"/>'
        echo '  </testcase>'
    done
    echo '</testsuite>'
} >"$junit"
for outcome in "${outcomes[@]}"; do
    if [ "$outcome" = passed ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
