#!/usr/bin/env bash
# End to end on Xvfb: typing lands in the box that has the focus, the welcome's "Setup File
# Types" opens the file types window, and the main window fits a screen at twice the scale.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

q2="$work/Games/Quake2"
welcome="Welcome To Velmora - Marrow Edition"
main="Velmora - Marrow Edition"
mkdir -p "$XDG_CONFIG_HOME/velmora"

# Settings past the first run, on map aaa, with Close On Run off: the window stays after a launch.
on_map_aaa_window_stays() {
  printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMapName=aaa\nCloseOnRun= 0\n' > "$settings"
}

check "a first run's \"Setup File Types\" opens the file types window" \
  run_through "$q2" "$welcome=Tab space" "Velmora File Types=Escape" "$welcome=Escape" \
  "Velmora Options=Escape" "$main=F10" -- /debug

# The options window's access keys on a real X server, in the window the first run opens and
# again when the right-button menu reopens it: Alt+L ticks "List the maps...", Alt+D unticks
# "Delete all associated...", Escape presses OK, and the shutdown stores both.
rm -f "$settings"
check "Alt keys in the options window, opened twice, reach their boxes" \
  run_through "$q2" "$welcome=Escape" "Velmora Options=alt+l Escape" "$main=rightclick o" \
  "Velmora Options=alt+d Escape" "$main=F10"
check "the settings hold both boxes as the keys left them" \
  grep -qxF -e 'CheckForMaps=-1' "$settings"
check "... the second window's key as well" grep -qxF -e 'DelAllMapFiles= 0' "$settings"

# Hosting (the default) on a map: from Run, Tab goes round to the map box and on through the
# controls in their order; Frag Limit is the fifteenth stop, Time Limit the next. Enter then
# moves to Run and Enter presses it.
mkdir -p "$q2/baseq2/maps"
: > "$q2/baseq2/maps/aaa.bsp"
fake_game "$q2/quake2.exe"
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMapName=aaa\n' > "$settings"
tabs=$(printf 'Tab %.0s' $(seq 15))
check "typing into Frag Limit, Tab and Time Limit hosts a game" \
  run_through "$q2" "$main=$tabs ctrl+a 2 5 Tab ctrl+a 2 0 Return Return"
wait_for_file "$q2/quake2.exe.record" || true
check "the server config holds the two limits typed" \
  grep -qzP 'set fraglimit 25\r\nset timelimit 20\r\n' "$q2/baseq2/VelServer.cfg"

# With Close On Run off the window stays: from Frag Limit, Enter moves to Run and presses it;
# pressed again at once (a key that repeats, the second click of a double click) it starts no
# second game.
counting_game "$q2/quake2.exe"
rm -f "$q2/quake2.exe.starts"
on_map_aaa_window_stays
check "Enter pressed twice at once starts the game once" \
  run_through "$q2" "$main=$tabs Return Return Return F10"
check "... one game was started" test "$(cat "$q2/quake2.exe.starts" 2>/dev/null)" = started

# A box shown as a box is left gives the focus back to the window when it closes, also with
# no window manager to give it: the game folder mistyped twice, from Run four stops back, is
# told twice (before, the second Tab moved on unseen and nothing was checked). A Quake 2
# folder with no config to edit: from Run, About, ">", the extra parameters' box, the folder.
fresh="$work/Games/Fresh"
mkdir -p "$fresh/baseq2"
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\n' > "$settings"
back4="shift+Tab shift+Tab shift+Tab shift+Tab"
check "a mistyped game folder is told again after the first box" \
  run_through "$fresh" "$main=park $back4 ctrl+a n o s u c h Tab" \
  "Directory Not Found!=Return ctrl+a b a d 2 Tab" "Directory Not Found!=Return" "$main=F10"

# An access key pressed in a box whose check refuses what was typed presses nothing: the game
# folder mistyped, Alt+G (Host Game) tells it and the focus stays in the box; no game starts.
keys="$work/Games/Keys"
mkdir -p "$keys/baseq2/maps"
: > "$keys/baseq2/maps/aaa.bsp"
counting_game "$keys/quake2.exe"
on_map_aaa_window_stays
check "an access key after a refused game folder starts no game" \
  run_through "$keys" "$main=park $back4 ctrl+a n o s u c h alt+g" \
  "Directory Not Found!=Return" "$main=wait F10"
check "... no game was started" test ! -e "$keys/quake2.exe.starts"

# Ctrl+Tab from a box whose check refuses what was typed tells it once and keeps the page, the
# focus in the box (before, the box came back at every answer, for ever): the host name (the
# seventh stop from Run) with a double quote, then put right.
on_map_aaa_window_stays
tabs7=$(printf 'Tab %.0s' $(seq 7))
check "Ctrl+Tab from a refused host name tells it once" \
  run_through "$keys" "$main=park $tabs7 ctrl+a a quotedbl b ctrl+Tab" \
  "Not A Valid Value=Return" "$main=wait ctrl+a BackSpace x y F10"
check "... and the keys after it reached the host name" grep -qxF -e 'CurrentHost=xy' "$settings"

# Alt with a letter that is no access key types nothing, as on Windows: Alt+Z in the map box
# (Tab from Run) leaves the map as it was.
on_map_aaa_window_stays
check "Alt+Z in the map box types nothing" \
  run_through "$keys" "$main=park Tab End alt+z F10"
check "... the map stored is the one chosen" grep -qxF -e 'MapName=aaa' "$settings"

# Two boxes in a row, the second shown before the focus came back from the first: Run with no
# map and a password ticked but empty asks "No Map, Continue?", then tells "No Password!" and
# puts the focus in the password box, where the keys typed next land.
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nUsePassword= 1\n' > "$settings"
check "after two boxes in a row the keys reach the password box" \
  run_through "$fresh" "$main=park Return" "No Map, Continue[?]=Return" \
  "No Password!=Return a b c F10"
check "... which the settings then hold" grep -qxF -e 'Password=abc' "$settings"

# A box raised while a button is held down: Max Clients holds 300 when Frag Limit's up arrow is
# held to count on; its first repeat raises the box, which takes the arrow's release, and the
# arrow must not go on counting by itself (before, Frag Limit passed 50 in four seconds).
# From Run, Max Clients is the fourteenth stop; the arrow lies at 235,444 in the window.
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\n' > "$settings"
tabs14=$(printf 'Tab %.0s' $(seq 14))
check "a box raised by pressing a spinner's arrow leaves the arrow up" \
  run_through "$fresh" "$main=park $tabs14 ctrl+a 3 0 0 hold@235,444" \
  "Max Players is  256=Return wait wait F10"
check "... Frag Limit went up by no more than the one repeat" \
  grep -qxE -e 'Frag= ?[01]' "$settings"

# At twice the scale a 1600x1000 screen holds 800x500 of the window's points.
within_screen() {
  (cd "$q2" && QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
     "$0" & pid=$!
     win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Velmora - Marrow Edition$" | head -n 1)
     [ -n "$win" ] || { kill $pid; exit 3; }
     sleep 0.5
     eval "$(xdotool getwindowgeometry --shell "$win")"
     echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
     xdotool windowfocus --sync "$win" 2>/dev/null || true
     xdotool key F10
     timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; exit 4; }
     [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1600 ] && [ $((Y + HEIGHT)) -le 1000 ]
  ' "$velmora")
}
check "at QT_SCALE_FACTOR=2 on a 1600x1000 screen the main window lies within the screen" \
  within_screen

finish
