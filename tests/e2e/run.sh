#!/usr/bin/env bash
# End to end: the real launcher on a real X server (Xvfb), a Quake 2 folder in a temporary
# directory, closed with F10 as a player would.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

check "started in the Quake 2 folder, the window comes up and F10 closes it" \
  run_through "$work/Games/Quake2" "Welcome To Velmora - Marrow Edition=Escape" \
  "Velmora Options=Escape" "Velmora - Marrow Edition=F10" -- /debug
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

# With no Quake 2 anywhere the folder picker comes up after the question; the launcher is then
# stopped.
picker_comes_up() {
  (cd "$work/elsewhere" && HOME="$work/emptyhome" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" & pid=$!
     asked=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quake2 Not Found$" | head -n 1)
     [ -n "$asked" ] && xdotool windowfocus --sync "$asked" 2>/dev/null; xdotool key Return
     found=$(timeout 20 xdotool search --sync --onlyvisible --name "^Select Quake2 Directory$" | head -n 1)
     kill $pid; wait $pid 2>/dev/null
     [ -n "$found" ]' "$velmora")
}
mkdir -p "$work/emptyhome"
check "with no Quake 2 folder anywhere the folder picker comes up" picker_comes_up

# A hosted game: Enter on the Run button starts the fake game in the Quake 2 folder with the
# command line split at blanks outside quotes, and the launcher closes on run.
q2="$work/Launch/Quake2"
mkdir -p "$q2/baseq2" "$q2/ctf"
fake_game "$q2/quake2.exe"
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
MapName=Q2DM1
GameDir=ctf
MaxPlayers=8
Frag=20
[Velmora - Marrow Edition\cboHostName]
CurrentHost=Friday Frags
[Velmora - Marrow Edition\AddidComand]
Current=+set cheats 1
SETTINGS
check "Enter on the Run button launches the game and the launcher closes" \
  run_and_press Return "$q2"
wait_for_file "$q2/quake2.exe.record" || true
expected_record() {
  printf '%s\n' "$q2" +set game '"ctf"' +set cheats 1 +set deathmatch 1 +set listen 1 \
    +set maxclients 8 +exec VelServer.cfg
}
check "the game got exactly the command line's words, in the Quake 2 folder" \
  diff <(expected_record) "$q2/quake2.exe.record"
check "the server config file holds the hosted game byte for byte" \
  cmp <(printf '//Server Settings\r\nset hostname "Friday Frags"\r\nset fraglimit 20\r\ndmflags  16\r\n\r\nmap "q2dm1"\r\n') \
  "$q2/baseq2/VelServer.cfg"

# The lists are filled at start-up from the folder: Tab from the Run button reaches the map
# box, Down takes its first map (inside the game directory's PAK, found only by scanning it),
# Enter goes back to Run and Enter starts the game with that map.
rm -f "$q2/quake2.exe.record"
mkdir -p "$q2/baseq2/maps"
: > "$q2/baseq2/maps/q2dm1.bsp"
python3 - "$q2/ctf/pak0.pak" <<'PY'
import struct, sys
def entry(n): return n.encode().ljust(56, b"\0") + struct.pack("<ii", 12, 0)
d = entry("maps/aardvark.bsp") + entry("pics/x.pcx")
open(sys.argv[1], "wb").write(b"PACK" + struct.pack("<ii", 12, len(d)) + d)
PY
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
GameDir=ctf
MaxPlayers=8
SETTINGS
check "a map chosen from the list filled at start-up is the one launched" \
  run_and_press "Tab Down Return Return" "$q2"
wait_for_file "$q2/quake2.exe.record" || true
check "the server config file names the first listed map" \
  grep -q '^map "aardvark"'$'\r''$' "$q2/baseq2/VelServer.cfg"

# Started from a shortcut or a file manager: no window is touched.
run_launcher() { # dir, arguments...
  local dir=$1; shift
  (cd "$dir" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$velmora" "$@")
}
record_has() { grep -qxF -- "$1" "$q2/quake2.exe.record"; }
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
MaxPlayers=8
SETTINGS

# A profile named with a path that holds a blank and a folder called "end".
mkdir -p "$work/my profiles/end"
printf '%s\r\n' '0,0,"","","D:","q2dm7","16","0","0","",0,-1,1,1,#TRUE#,0,0,0,"",#FALSE#' \
  '16,0,"0"' '1,1,1,1,1' '0,0,0,1' '#TRUE#,"Profile Night"' '""' > "$work/my profiles/end/night.vel"
rm -f "$q2/quake2.exe.record"
check "/use: of a profile starts the profile's game at once" \
  run_launcher "$q2" "/use:$work/my profiles/end/night" /go:now
wait_for_file "$q2/quake2.exe.record"
check "a dedicated server for 16 players, as the profile says" \
  diff <(printf '%s\n' "$q2" +set deathmatch 1 +set dedicated 1 +set maxclients 16 +exec VelServer.cfg) \
  "$q2/quake2.exe.record"
check "its server config names the profile's host and map" \
  cmp <(printf '//Server Settings\r\nset hostname "Profile Night"\r\ndmflags  16\r\n\r\nmap "q2dm7"\r\n') \
  "$q2/baseq2/VelServer.cfg"

# A map opened from elsewhere, as a file association starts the launcher.
mkdir -p "$work/Downloads/debug"
printf 'IBSP' > "$work/Downloads/debug/Arena9.bsp"
rm -f "$q2/quake2.exe.record"
check "/map: with a path outside the Quake 2 folder copies the map and starts it" \
  run_launcher "$q2" "/map:$work/Downloads/debug/Arena9.bsp" /go:now /end /dontsave /nomap
wait_for_file "$q2/quake2.exe.record"
check "the map is now in baseq2/maps, named as the command line gave it" \
  cmp <(printf 'IBSP') "$q2/baseq2/maps/arena9.bsp"
check "the hosted game starts on it" grep -q '^map "arena9"'$'\r''$' "$q2/baseq2/VelServer.cfg"

# The countdown: the window comes up, counts, and launches.
rm -f "$q2/quake2.exe.record"
check "/go:wait 1 launches after the countdown" run_launcher "$q2" /map:q2dm1 /go:wait 1 /end
wait_for_file "$q2/quake2.exe.record"
check "and the game was started" test -s "$q2/quake2.exe.record"

# Joining by an alias of the address book, after saying Yes to "Start Now?".
printf ' 2 \r\nLAN Box\r\n192.168.1.20\r\nFriday\r\nfrag.example.org\r\n' > "$q2/BrkAddress.brk"
book_before=$(sha256sum < "$q2/BrkAddress.brk")
rm -f "$q2/quake2.exe.record"
join_by_alias() {
  (cd "$q2" && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" "$@" & pid=$!
     win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Start Now\?$" | head -n 1)
     [ -n "$win" ] || { kill $pid; exit 3; }
     xdotool windowfocus --sync "$win" 2>/dev/null || true
     xdotool key Return
     timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; exit 4; }
     wait $pid' "$velmora" /joingame "/hostname:LAN box" /go:ask /end)
}
check "a join by alias from the address book" join_by_alias
wait_for_file "$q2/quake2.exe.record"
check "connects to the alias's address" \
  diff <(printf '%s\n' "$q2" +connect '"192.168.1.20"') "$q2/quake2.exe.record"
check "and the address book file is unchanged" test "$(sha256sum < "$q2/BrkAddress.brk")" = "$book_before"

finish
