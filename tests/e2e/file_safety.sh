#!/usr/bin/env bash
# End to end: files the player never chose stay as they are. Deleting a map leaves its case
# twin; a download whose name holds "\" copies and deletes nothing; a FIFO where baseq2's
# autoexec.cfg should be does not stop a launch into a mod; a Quake 2 folder the player cannot
# write still starts the game.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

q2="$work/Games/Quake2"
mkdir -p "$q2/baseq2/maps" "$q2/ctf"
: > "$q2/ctf/gamex86_64.so"
fake_game "$q2/quake2.exe"
settings_with() { # extra settings lines
  mkdir -p "$(dirname "$settings")"
  printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMaxPlayers=8\n%s' "$1" > "$settings"
}
run_launcher() { # folder, arguments...
  local dir=$1; shift
  (cd "$dir" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$velmora" "$@")
}
game_dir_given() { # the words "+set game "ctf"" in the game's record
  grep -A2 -x '+set' "$q2/quake2.exe.record" | tr '\n' ' ' | grep -q '+set game "ctf"'
}

# Delete on q2dm3 and Yes: q2dm3.bsp goes, Q2DM3.BSP is another map and stays.
printf 'lower' > "$q2/baseq2/maps/q2dm3.bsp"
printf 'UPPER' > "$q2/baseq2/maps/Q2DM3.BSP"
settings_with $'MapName=q2dm3\n'
# Run has the focus at start: Tab to the map box, then to Rename and Delete.
check "Delete on q2dm3 asks, Yes deletes, F10 closes" \
  run_through "$q2" "Velmora - Marrow Edition=Tab Tab Tab space" "Confirm Map Deletion=y" \
    "Velmora - Marrow Edition=F10" --
check "q2dm3.bsp is gone" test ! -e "$q2/baseq2/maps/q2dm3.bsp"
check "Q2DM3.BSP is left" cmp <(printf 'UPPER') "$q2/baseq2/maps/Q2DM3.BSP"

# A download named ..\thesis opened by the desktop with /delfile.
mkdir -p "$work/Downloads"
printf 'my thesis' > "$work/thesis"
printf 'IBSP download' > "$work/Downloads/..\\thesis"
settings_with ""
check "the launcher says the file does not exist and closes" \
  run_through "$q2" "File Does Not Exist=Return" -- "/map:$work/Downloads/..\\thesis" /delfile /debug
check "the file beside the downloads folder is untouched" cmp <(printf 'my thesis') "$work/thesis"
check "the download stays" cmp <(printf 'IBSP download') "$work/Downloads/..\\thesis"
check "nothing was copied into baseq2" test ! -e "$q2/baseq2/thesis"
check "the refusal is in the log" grep -q $'^\tmap name cannot be read whole, closing Velmora\\.\\.\\.\r$' "$log"

# A FIFO at baseq2/autoexec.cfg, as another user of a shared folder can make it.
mkfifo "$q2/baseq2/autoexec.cfg"
settings_with $'GameDir=ctf\nMultiplayer= 0\n'
check "a launch into ctf ends at once" run_launcher "$q2" /mod:ctf /map:q2dm1 /go:now /end /dontsave /debug /forcerun
check "the game started in ctf" wait_for_file "$q2/quake2.exe.record"
check "the game got its game directory" game_dir_given
check "no autoexec.cfg was made in ctf" test ! -e "$q2/ctf/autoexec.cfg"
check "the FIFO counted as no autoexec.cfg: the check ran, no copy was tried" \
  bash -c 'grep -q "AutoCreate autoexec.cfg is enabled" "$0" && ! grep -q "copying from" "$0"' "$log"
rm -f "$q2/baseq2/autoexec.cfg" "$q2/quake2.exe.record"

# A Quake 2 folder (baseq2 and the mod too) the player cannot write, as a system install is.
if [ "$(id -u)" -eq 0 ]; then
  printf 'bind x +attack\r\n' > "$q2/baseq2/autoexec.cfg"
  : > "$q2/quake2.exe.record" # the fake game records into it; its folder stays read-only
  mkdir -p "$(dirname "$log")"
  : > "$log"
  chown -R nobody "$work"
  chown root "$q2" "$q2/ctf" "$q2/baseq2" "$q2/quake2.exe"
  chmod 0555 "$q2" "$q2/ctf" "$q2/baseq2"
  rm -f "$q2/baseq2/VelServer.cfg"
  chmod 0755 "$work" "$work/Games"
  as_player() { (cd "$q2" && timeout 30 runuser -u nobody -- env QT_QPA_PLATFORM=offscreen \
                  HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_STATE_HOME="$XDG_STATE_HOME" "$@"); }
  check "a single-player launch into ctf ends at once" \
    as_player "$velmora" /mod:ctf /map:q2dm1 /go:now /end /dontsave /debug /forcerun
  check "the game started" wait_for_file "$q2/quake2.exe.record"
  check "the game got its game directory" game_dir_given
  check "no autoexec.cfg in the read-only mod" test ! -e "$q2/ctf/autoexec.cfg"
  check "why is in the log" grep -q $'^\tunable to copy autoexec.cfg (Permission denied), starting without it\r$' "$log"
  check "no server config for a single-player game" test ! -e "$q2/baseq2/VelServer.cfg"
  chmod 0755 "$q2" "$q2/ctf" "$q2/baseq2"
else
  echo "ok   - # SKIP the read-only folder needs another user than the one running the tests"
fi

finish
