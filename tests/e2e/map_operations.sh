#!/usr/bin/env bash
# End to end: the map frame of the real launcher on Xvfb. F2 renames a loose map on disk, and
# the ">" menu lists the demos of the game directory and of baseq2 and puts the chosen one in
# the map box; closing with F10 saves what the box shows.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

q2="$work/Games/Quake2"
mkdir -p "$q2/baseq2/maps" "$q2/baseq2/demos" "$q2/ctf/demos"
printf 'IBSP map' > "$q2/baseq2/maps/q2dm1.bsp"
printf 'points' > "$q2/baseq2/maps/q2dm1.pts"
: > "$q2/ctf/gamex86_64.so"
: > "$q2/ctf/demos/mine.dm2"
: > "$q2/baseq2/demos/theirs.dm2"
mkdir -p "$(dirname "$settings")"
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
MapName=q2dm1
SETTINGS

check "F2 asks for the new name, Enter renames, F10 closes" \
  run_and_press "F2 ctrl+a q 2 d m 9 Return F10" "$q2"
check "the map file has its new name and its bytes" cmp <(printf 'IBSP map') "$q2/baseq2/maps/q2dm9.bsp"
check "the old name is gone" test ! -e "$q2/baseq2/maps/q2dm1.bsp"
check "the map's other files are left alone" cmp <(printf 'points') "$q2/baseq2/maps/q2dm1.pts"
check "the box showed the new name when the launcher closed" grep -qx 'MapName=q2dm9' "$settings"

sed -i 's/^GameDir=.*/GameDir=ctf/' "$settings"
# Run has the focus at start: Tab to the map box, then to Rename, Delete and ">".
check "the > menu's second demo, the one in baseq2, is chosen with the keyboard" \
  run_and_press "Tab Tab Tab Tab space Down Right Down Return F10" "$q2"
check "the chosen demo is in the box" grep -qx 'MapName=theirs.dm2' "$settings"
check "the game directory stayed ctf" grep -qx 'GameDir=ctf' "$settings"
check "the demos themselves are untouched" test -e "$q2/ctf/demos/mine.dm2" -a -e "$q2/baseq2/demos/theirs.dm2"

finish
