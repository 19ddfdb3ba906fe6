# Shared by the end-to-end scripts: a temporary home, settings and log folders, the check
# counter and the ways to drive the real launcher on Xvfb. Source it with the launcher's path.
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
  local status=0
  "$@" || status=$?
  if [ $status = 0 ]; then echo "ok   - $what"; else echo "FAIL - $what (status $status)"; fails=$((fails + 1)); fi
}

# Starts the launcher in a folder with arguments, presses a key once its window is up and
# waits for the launcher to end.
run_and_press() {
  local key=$1 dir=$2; shift 2
  (cd "$dir" && KEYS=$key xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" "$@" & pid=$!
     win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Velmora - Marrow Edition$" | head -n 1)
     [ -n "$win" ] || { kill $pid; exit 3; }
     xdotool windowfocus --sync "$win" 2>/dev/null || true
     for k in $KEYS; do xdotool key --delay 150 "$k"; sleep 0.3; done
     timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; exit 4; }
     wait $pid' "$velmora" "$@")
}
run_and_close() { run_and_press F10 "$@"; }

# Starts the launcher in a folder and answers its windows in turn, then waits for it to end.
# Each step "title=keys" waits for the window of exactly that title and presses the keys in
# it; the key "rightclick" clicks the right button near the window's top left corner,
# "hold@X,Y" holds the left button down there for 0.6 s (long enough for a button to repeat),
# "park" moves the pointer off every window (keys then reach only the window with the focus),
# "wait" waits a second, and "alone" fails unless no main window is shown yet. Arguments for
# the launcher follow "--".
run_through() { # dir, steps..., --, arguments...
  local dir=$1; shift
  local steps=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do steps+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  (cd "$dir" && STEPS=$(printf '%s\n' "${steps[@]}") xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$0" "$@" & pid=$!
     while IFS= read -r step; do
       title=${step%%=*}; keys=${step#*=}
       win=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
       [ -n "$win" ] || { kill $pid; exit 3; }
       xdotool windowfocus --sync "$win" 2>/dev/null || true
       sleep 0.3
       for k in $keys; do
         case $k in
           alone) if xdotool search --onlyvisible --name "^Velmora - Marrow Edition\$" >/dev/null
                  then kill $pid; exit 5; fi ;;
           rightclick) xdotool mousemove --window "$win" 4 4 click 3 ;;
           park) xdotool mousemove 1 1 ;;
           wait) sleep 1 ;;
           hold@*) at=${k#hold@}
                   xdotool mousemove --window "$win" "${at%,*}" "${at#*,}" mousedown 1
                   sleep 0.6; xdotool mouseup 1 ;;
           *) xdotool key --delay 150 "$k" ;;
         esac
         sleep 0.3
       done
     done <<< "$STEPS"
     timeout 20 tail --pid=$pid -f /dev/null || { kill $pid; exit 4; }
     wait $pid' "$velmora" "$@")
}


# Waits up to five seconds for a file to hold something (what a fake game records); false if
# it never does.
wait_for_file() {
  for i in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# Writes a fake game at a path: run, it records its folder, then each argument on a line, in
# the file named like itself plus ".record".
fake_game() {
  cat > "$1" <<'GAME'
#!/bin/sh
pwd > "$0.record"
for a in "$@"; do printf '%s\n' "$a" >> "$0.record"; done
GAME
  chmod +x "$1"
}

# Writes a fake game at a path that only counts its starts: one line "started" each, in the
# file named like itself plus ".starts".
counting_game() {
  printf '#!/bin/sh\necho started >> "$0.starts"\n' > "$1"
  chmod +x "$1"
}

# Ends a script: how many checks failed, and its exit status.
finish() {
  echo "end to end: $fails failed"
  exit $((fails > 0))
}
