#!/usr/bin/env bash
# End to end: the first run's welcome and options windows, and the right-button menu, in the
# real launcher on Xvfb.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

q2="$work/Games/Quake2"
welcome="Welcome To Velmora - Marrow Edition"
main="Velmora - Marrow Edition"

check "a first run shows the welcome window, then the options, then the main window" \
  run_through "$q2" "$welcome=alone Escape" "Velmora Options=alone Escape" "$main=F10" -- /debug
check "the welcome came after the window was filled, the options after the welcome" \
  diff <(grep -E '^(Displaying main Velmora window|first run of Velmroa, showing welcome window|Chaning Options\.\.\.|.Changes saved)'$'\r''$' "$log" | tr -d '\r') \
  <(printf '%s\n' "Displaying main Velmora window" "first run of Velmroa, showing welcome window" \
     "Chaning Options..." $'\t'"Changes saved")
check "after F10 the settings file holds FirstRun 0" grep -qx 'FirstRun=0' "$settings"

rm -f "$log"
check "the second start shows neither window" run_and_close "$q2" /debug
check "and logs no first run" bash -c '! grep -q "first run of Velmroa" "$0"' "$log"
check "nor the options" bash -c '! grep -q "Chaning Options" "$0"' "$log"

# The right-button menu: "Maps in 'ctf'" leaves only the mod's maps in the list, so the first
# map taken from the list and launched is the mod's.
mkdir -p "$q2/baseq2/maps" "$q2/ctf/maps"
: > "$q2/baseq2/maps/aaa.bsp"
: > "$q2/ctf/maps/ctfmap.bsp"
: > "$q2/ctf/pak0.pak"
fake_game "$q2/quake2.exe"
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
GameDir=ctf
MaxPlayers=8
SETTINGS
check "a right click on the window opens the menu and its refresh lists the mod's maps" \
  run_through "$q2" "$main=rightclick Down Down Down Right Down Down Down Return Tab Down Return Return"
wait_for_file "$q2/quake2.exe.record" || true
check "the game was started on the mod's map" \
  grep -q '^map "ctfmap"'$'\r''$' "$q2/baseq2/VelServer.cfg"

# "Options..." from the menu: the window comes up over the main window, Escape keeps its
# changes and the launcher goes on.
check "the options window opens from the right-button menu" \
  run_through "$q2" "$main=rightclick Down Down Down Down Return" "Velmora Options=Escape" \
  "$main=F10"

finish
