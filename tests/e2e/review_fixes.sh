#!/usr/bin/env bash
# End to end: command lines that once went wrong, through the real argument list: a map named
# in its own case beside a case twin, an empty mod, the countdown given as one argument, a
# relative map path holding switch names, "~/" after /path: and a folder name holding a quote.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

make_quake2() { # folder: a Quake 2 folder whose game records its folder and arguments
  mkdir -p "$1/baseq2" "$1/ctf"
  fake_game "$1/quake2.exe"
}
run_launcher() { # folder, arguments...
  local dir=$1; shift
  (cd "$dir" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$velmora" "$@")
}
wait_record() { wait_for_file "$1/quake2.exe.record"; } # folder
single_player() { # folder, map: what the game gets for a single-player map
  printf '%s\n' "$1" +set basedir "$1" +set map "\"$2\""
}
settings_with() { # extra settings lines
  mkdir -p "$(dirname "$settings")"
  printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMaxPlayers=8\n%s' "$1" > "$settings"
}

q2="$work/Games/Quake2"
make_quake2 "$q2"
settings_with ""

# The named file is the one copied and deleted, not its twin in lower case.
mkdir -p "$work/Downloads/Maps" "$work/Downloads/maps"
printf 'NAMED' > "$work/Downloads/Maps/Arena.bsp"
printf 'TWIN' > "$work/Downloads/maps/arena.bsp"
check "/map: with /delfile copies the file named in its own case" \
  run_launcher "$q2" "/map:$work/Downloads/Maps/Arena.bsp" /go:now /end /dontsave /nomap /delfile
wait_record "$q2"
check "the copy holds the named file" cmp <(printf 'NAMED') "$q2/baseq2/maps/arena.bsp"
check "the named file was deleted" test ! -e "$work/Downloads/Maps/Arena.bsp"
check "its twin is left alone" cmp <(printf 'TWIN') "$work/Downloads/maps/arena.bsp"

# "Don't use any mod": an empty /mod: starts the game's own directory without a message.
rm -f "$q2/quake2.exe.record"
settings_with $'GameDir=ctf\nMultiplayer= 0\n'
check "/mod:\"\" launches at once, no message in the way" \
  run_launcher "$q2" '/mod:""' /map:q2dm1 /go:now /end
wait_record "$q2"
check "the game gets no game directory" \
  diff <(single_player "$q2" q2dm1) "$q2/quake2.exe.record"

# The countdown given as one argument, as a shortcut's quotes make it.
rm -f "$q2/quake2.exe.record"
settings_with $'Multiplayer= 0\n'
check "\"/go:wait 1\" /end counts down, launches and closes" \
  run_launcher "$q2" /map:q2dm2 "/go:wait 1" /end
wait_record "$q2"
check "the countdown launched the map" diff <(single_player "$q2" q2dm2) "$q2/quake2.exe.record"

# A relative path through folders called "debug" and "end": neither switch is switched on
# (with /debug the Run button would only show the command line).
rm -f "$q2/quake2.exe.record"
mkdir -p "$q2/debug/end"
printf 'REL' > "$q2/debug/end/Rel.bsp"
check "/map: with a relative path" run_launcher "$q2" /map:debug/end/Rel.bsp /go:now /dontsave
wait_record "$q2"
check "the relative map was copied" cmp <(printf 'REL') "$q2/baseq2/maps/rel.bsp"
check "and launched, so /debug was not read from the path" \
  diff <(single_player "$q2" rel) "$q2/quake2.exe.record"
check "no activity log was written" test ! -e "$log"

# "~/" after /path: is the home folder, as the shell does not expand it there.
q2home="$HOME/Games2/Q2"
make_quake2 "$q2home"
check "/path:~/... is found in the home folder" \
  run_launcher "$work/elsewhere" "/path:~/Games2/Q2" /map:q2dm3 /go:now
wait_record "$q2home"
check "the game starts there" diff <(single_player "$q2home" q2dm3) "$q2home/quake2.exe.record"

# scripts/start runs the launcher in the caller's folder, so a Quake 2 folder there is found.
rm -f "$q2/quake2.exe.record"
start_in() { # folder, arguments...
  local dir=$1; shift
  (cd "$dir" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$repo/scripts/start" "$@")
}
repo=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(realpath "$repo/build/velmora")" = "$velmora" ]; then
  check "scripts/start from the Quake 2 folder launches there" start_in "$q2" /map:q2dm4 /go:now
  wait_record "$q2"
  check "the game starts in that folder" diff <(single_player "$q2" q2dm4) "$q2/quake2.exe.record"
fi

# A folder whose name holds a double quote cannot be given: refused, never cut short.
make_quake2 "$work/a"
mkdir -p "$work/a\"b c/baseq2"
refused_with_message() {
  (cd "$work/elsewhere" && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" "$@" & pid=$!
     found=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quake2 Directory Does Not Exist$" | head -n 1)
     kill $pid; wait $pid 2>/dev/null
     [ -n "$found" ]' "$velmora" "/path:$work/a\"b c" /go:now)
}
check "/path: holding a quote shows \"does not exist\"" refused_with_message
check "and the shorter folder's game was not started" test ! -e "$work/a/quake2.exe.record"

finish
