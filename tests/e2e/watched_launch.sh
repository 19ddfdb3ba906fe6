#!/usr/bin/env bash
# End to end: a game that quits at once is told and the launcher stays with its window (after
# /go:now too); a good start with /go:now starts one game and the launcher ends on its own; a
# map file named with line breaks is refused and adds no line to the server config; a relative
# /map: path is the caller's; extra parameters with quotes of their own reach the game whole,
# and a switch word inside them is no switch; the game's output is kept to 1 MiB after the
# launcher has ended.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

q2="$work/Games/Quake2"
output="$XDG_STATE_HOME/velmora/game-output.log"
settings_with() { # extra settings lines
  mkdir -p "$(dirname "$settings")"
  printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMaxPlayers=8\n%s' "$1" > "$settings"
}

# A game that says why it cannot start and exits 1 at once (Close On Run is on by default).
cat > "$q2/quake2.exe" <<'GAME'
#!/bin/sh
echo "Yamagi Quake II"
echo "Error: Couldn't add required directory /nowhere to search path" >&2
exit 1
GAME
chmod +x "$q2/quake2.exe"
settings_with $'Multiplayer= 0\nMapName=q2dm1\n'
check "Run, the box saying how the game quit, then the window again" \
  run_through "$q2" "Velmora - Marrow Edition=Return" "Quake2 Did Not Start=Return" \
  "Velmora - Marrow Edition=F10"
# Started with /go:now, the box is the only window: closing it must not end the launcher.
check "/go:now, the game quitting at once: the box, then the window again" \
  run_through "$q2" "Quake2 Did Not Start=Return" "Velmora - Marrow Edition=F10" -- /go:now
check "the game's error is in game-output.log" \
  grep -qxF "Error: Couldn't add required directory /nowhere to search path" "$output"
check "game-output.log is private" test "$(stat -c %a "$output")" = 600

# A good game, started with /go:now: once, and the launcher ends on its own.
cat > "$q2/quake2.exe" <<'GAME'
#!/bin/sh
echo started >> "$0.runs"
echo "fine"
GAME
chmod +x "$q2/quake2.exe"
check "/go:now starts the game and the launcher ends on its own" \
  bash -c 'cd "$0" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$1" /map:q2dm1 /go:now' \
  "$q2" "$velmora"
check "one game was started" test "$(cat "$q2/quake2.exe.runs")" = started
check "its output replaced the last one" test "$(cat "$output")" = fine

# A map file whose name holds line breaks, hosted: refused before anything is copied or
# started, so its lines never reach the server config and the download stays.
fake_game "$q2/quake2.exe"
rm -f "$q2/quake2.exe.record"
settings_with $'Multiplayer= 1\n'
mkdir -p "$work/Downloads"
name=$'evil\nset rcon_password hacked\nmap x'
printf 'IBSP' > "$work/Downloads/$name.bsp"
check "a map named with line breaks is refused, the box closing the launcher" \
  run_through "$q2" "Can't Copy 'evil.set rcon_password hacked.map x.bsp'=Return" -- \
  "/map:$work/Downloads/$name.bsp" /hostgame /go:now /end
check "no game was started" test ! -e "$q2/quake2.exe.record"
no_line_of_the_name() { ! grep -qs '^set rcon_password' "$q2/baseq2/VelServer.cfg"; }
check "the server config holds no line of the name" no_line_of_the_name
check "the download is kept" test "$(cat "$work/Downloads/$name.bsp")" = IBSP
check "nothing was copied into maps" test -z "$(ls -A "$q2/baseq2/maps" 2>/dev/null)"

# A relative /map: path names a file in the folder the launcher was started in, not in the
# Quake 2 folder it then works in.
rm -f "$q2/quake2.exe.record"
settings_with $'Multiplayer= 0\n'
mkdir -p "$work/elsewhere/dl"
printf 'FAR' > "$work/elsewhere/dl/Far.bsp"
check "a relative /map: given from another folder is found there" \
  bash -c 'cd "$0" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "/path:$2" /map:dl/Far.bsp /go:now /end' \
  "$work/elsewhere" "$velmora" "$q2"
wait_for_file "$q2/quake2.exe.record"
check "it was copied into baseq2/maps" cmp <(printf 'FAR') "$q2/baseq2/maps/far.bsp"
check "and played" grep -qxF '"far"' "$q2/quake2.exe.record"

# Extra parameters with quotes of their own reach the game whole, as given.
rm -f "$q2/quake2.exe.record"
check "/addcom: with quotes inside launches" \
  bash -c 'cd "$0" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "/addcom:+set name \"Big Boss\" +set skin male/grunt" /map:q2dm1 /go:now /end' \
  "$q2" "$velmora"
wait_for_file "$q2/quake2.exe.record"
expected_words() { printf '%s\n' "$q2" +set name '"Big Boss"' +set skin male/grunt +set basedir "$q2" +set map '"q2dm1"'; }
check "the game gets every word of them" diff <(expected_words) "$q2/quake2.exe.record"

# A switch word inside a value is part of it: "/debug" in the extra parameters is no switch.
rm -f "$q2/quake2.exe.record" "$log"
check "/addcom:\"+exec cfg/debug.cfg\" starts the game" \
  bash -c 'cd "$0" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "/addcom:+exec cfg/debug.cfg" /map:q2dm1 /go:now /end' \
  "$q2" "$velmora"
check "the game was started" wait_for_file "$q2/quake2.exe.record"
check "with the config to execute" grep -qxF cfg/debug.cfg "$q2/quake2.exe.record"
check "and no activity log was written" test ! -e "$log"

# A game that writes far beyond 1 MiB once the launcher has ended (it watches 10 seconds, then
# ends on its own): game-output.log keeps the newest MiB, and the game writes to its end.
cat > "$q2/quake2.exe" <<'GAME'
#!/bin/sh
i=0
while kill -0 $PPID 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done
seq 1 300000
echo "seq $?" > "$0.new" && mv "$0.new" "$0.done"
GAME
chmod +x "$q2/quake2.exe"
check "/go:now with a game that runs on: the launcher ends on its own" \
  bash -c 'cd "$0" && timeout 40 xvfb-run -a -s "-screen 0 1280x1024x24" "$1" /map:q2dm1 /go:now' \
  "$q2" "$velmora"
for i in $(seq 300); do [ -e "$q2/quake2.exe.done" ] && break; sleep 0.1; done
check "the game wrote all its output" test "$(cat "$q2/quake2.exe.done")" = "seq 0"
newest_mib() { cmp -s <(seq 1 300000 | tail -c 1048576) "$output"; }
kept_newest() { for i in $(seq 100); do newest_mib && return 0; sleep 0.1; done; return 1; }
check "game-output.log holds its newest MiB" kept_newest

finish
