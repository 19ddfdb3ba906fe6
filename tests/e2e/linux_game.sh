#!/usr/bin/env bash
# End to end on Linux: a native engine started in place of quake2.exe, Quake 2 found in a Steam
# folder without asking, a way out of the folder picker, and names that are not UTF-8.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"


# A Quake 2 folder with a native engine called quake2 and no quake2.exe.
q2="$work/Native/Quake2"
mkdir -p "$q2/baseq2" "$q2/ctf"
fake_game "$q2/quake2"
mkdir -p "$(dirname "$settings")"
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMapName=Q2DM1\nGameDir=ctf\nMaxPlayers=8\n[Velmora - Marrow Edition\\AddidComand]\nCurrent=+set motto caf\xe9\n' > "$settings"
check "Enter on the Run button starts the native engine and the launcher closes" \
  run_and_press Return "$q2" /debug /forcerun
wait_for_file "$q2/quake2.record"
expected_record() {
  printf '%s\n' "$q2" +set game '"ctf"' +set motto $'caf\xe9' +set deathmatch 1 +set listen 1 \
    +set maxclients 8 +exec VelServer.cfg
}
check "it got the words quake2.exe would get, bytes as stored, in the Quake 2 folder" \
  cmp <(expected_record) "$q2/quake2.record"
check "the log names the program started" grep -qF $'\tgame program : '"$q2/quake2"$'\r' "$log"

# A map whose name is not UTF-8, opened from elsewhere: copied byte for byte and started.
rm -f "$q2/quake2.record"
mkdir -p "$work/Downloads"
printf 'IBSP' > "$work/Downloads/caf"$'\xe9'".bsp"
check "/map: with a name that is not UTF-8 copies the map and starts it" \
  bash -c 'cd "$0" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "/map:$2" /go:now /end' \
  "$q2" "$velmora" "$work/Downloads/caf"$'\xe9'".bsp"
wait_for_file "$q2/quake2.record"
check "the map is in baseq2/maps under its own bytes" test -f "$q2/baseq2/maps/caf"$'\xe9'".bsp"
check "the hosted game starts on it" grep -qF 'map "caf'$'\xe9''"' "$q2/baseq2/VelServer.cfg"

# A first start, no settings at all, with Quake 2 in the player's Steam library.
rm -rf "$XDG_CONFIG_HOME" "$log"
steam="$HOME/.local/share/Steam/steamapps/common/Quake 2"
mkdir -p "$steam/baseq2" "$HOME/.yq2/baseq2"
printf 'PACK' > "$steam/baseq2/pak0.pak"
check "a first start finds Quake 2 in Steam without asking" \
  run_through "$work/elsewhere" "Welcome To Velmora - Marrow Edition=Escape" \
  "Velmora Options=Escape" "Velmora - Marrow Edition=F10" -- /debug
check "the log says where" grep -qF "Quake2 found in $steam"$'\r' "$log"
check "and the folder is stored" grep -qxF "Quake2 Dir=$steam" "$settings"

# No Quake 2 anywhere: the question's Cancel, and the picker's Cancel, end the launcher.
mkdir -p "$work/nohome"
answer_and_wait() { # the window to answer, its key, then the picker's key (or none)
  (cd "$work/elsewhere" && HOME="$work/nohome" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" & pid=$!
     for step in "$1 $2" "Select Quake2 Directory $3"; do
       name=${step% *} key=${step##* }
       [ "$key" = none ] && break
       win=$(timeout 20 xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1)
       [ -n "$win" ] || { kill $pid; exit 3; }
       xdotool windowfocus --sync "$win" 2>/dev/null || true
       xdotool key --delay 150 "$key"
     done
     timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; exit 4; }
     wait $pid' "$velmora" "$@")
}
rm -rf "$XDG_CONFIG_HOME"
check "Cancel on the question ends the launcher" answer_and_wait "Quake2 Not Found" Escape none
check "OK, then Escape in the folder picker, ends the launcher" \
  answer_and_wait "Quake2 Not Found" Return Escape
check "and nothing was stored" test ! -e "$settings"

finish
