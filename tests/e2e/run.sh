#!/usr/bin/env bash
# End to end: the real launcher on a real X server (Xvfb), a Quake 2 folder in a temporary
# directory, closed with F10 as a player would.
set -euo pipefail
velmora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" HOME="$work/home"
mkdir -p "$work/Games/Quake2/baseq2" "$work/elsewhere" "$HOME"
settings="$XDG_CONFIG_HOME/velmora/settings"
log="$XDG_STATE_HOME/Velmora - Marrow Edition.log"
fails=0

check() { # description, command...
  local what=$1; shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; fails=$((fails + 1)); fi
}

# Starts the launcher in a folder with arguments, presses F10 once its window is up.
run_and_close() {
  local dir=$1; shift
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" "$@" & pid=$!
     win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Velmora - Marrow Edition$" | head -n 1)
     [ -n "$win" ] || { kill $pid; exit 3; }
     xdotool windowfocus --sync "$win" 2>/dev/null || true
     xdotool key F10
     timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; exit 4; }
     wait $pid' "$velmora" "$@")
}

check "started in the Quake 2 folder, the window comes up and F10 closes it" \
  run_and_close "$work/Games/Quake2" /debug
check "closing saved the settings" grep -q '^MaxPlayers=32$' "$settings"
check "the first run is over" grep -q '^FirstRun=0$' "$settings"
check "the padded form is kept" grep -q '^Multiplayer= 1$' "$settings"
check "the log found Quake 2 where it started" \
  grep -q "^Quake2 found (baseq2) in $work/Games/Quake2"$'\r'"\$" "$log"
check "the settings file is private" test "$(stat -c %a "$settings")" = 600

rm -f "$log"
lower=$(echo "$work/games/quake2" | tr 'A-Z' 'a-z')
check "started elsewhere with /path:, the folder is found without regard to case" \
  run_and_close "$work/elsewhere" /debug "/path:$lower"
check "the log shows the /path: folder" grep -q $'^\t/path: dir is valid\r$' "$log"
check "and where Quake 2 was found" \
  grep -q "^Quake2 found (baseq2) in $work/Games/Quake2"$'\r'"\$" "$log"

before=$(sha256sum "$settings")
sed -i 's/^MaxPlayers=32$/MaxPlayers=12/' "$settings"
edited=$(sha256sum "$settings")
check "with /dontsave the window still closes" run_and_close "$work/Games/Quake2" /dontsave
check "and the settings file is left as it was" test "$(sha256sum "$settings")" = "$edited"
[ "$before" != "$edited" ]

# With no Quake 2 anywhere the folder picker comes up; the launcher is then stopped.
picker_comes_up() {
  (cd "$work/elsewhere" && HOME="$work/emptyhome" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" & pid=$!
     found=$(timeout 20 xdotool search --sync --onlyvisible --name "^Select Quake2 Directory$" | head -n 1)
     kill $pid; wait $pid 2>/dev/null
     [ -n "$found" ]' "$velmora")
}
mkdir -p "$work/emptyhome"
check "with no Quake 2 folder anywhere the folder picker comes up" picker_comes_up

echo "end to end: $fails failed"
exit $((fails > 0))
