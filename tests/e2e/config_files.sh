#!/usr/bin/env bash
# End to end: a launch into a mod without an autoexec.cfg gives it baseq2's before the game
# starts, once; the game sees the copy. Then the insert-command menu on a real X server.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

q2="$work/Games/Quake2"
mkdir -p "$q2/ctf"
printf 'bind mouse1 +attack\r\nset name Player\r\n' > "$q2/baseq2/autoexec.cfg"
cat > "$q2/quake2.exe" <<'GAME'
#!/bin/sh
pwd > "$0.record"
for a in "$@"; do printf '%s\n' "$a" >> "$0.record"; done
if [ -f ctf/autoexec.cfg ]; then cat ctf/autoexec.cfg > "$0.seen"; else echo none > "$0.seen"; fi
GAME
chmod +x "$q2/quake2.exe"
mkdir -p "$(dirname "$settings")"
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
GameDir=ctf
Multiplayer= 0
AutoCreate autoexec.cfg=-1
SETTINGS

launch() {
  rm -f "$q2/quake2.exe.record" "$q2/quake2.exe.seen"
  (cd "$q2" && timeout 30 xvfb-run -a -s "-screen 0 1280x1024x24" "$velmora" /debug /forcerun /go:now /end /dontsave)
  wait_for_file "$q2/quake2.exe.seen"
}

check "a launch into the mod starts the game" launch
check "the game already saw baseq2's autoexec.cfg in the mod" \
  cmp <(printf 'bind mouse1 +attack\r\nset name Player\r\n') "$q2/quake2.exe.seen"
check "the game was started in the mod" grep -qx '"ctf"' "$q2/quake2.exe.record"
check "the log tells of the copy" \
  grep -q $'^\tno autoexec.cfg found, copying from baseq2\r$' "$log"

rm -f "$log"
printf 'changed in baseq2\r\n' > "$q2/baseq2/autoexec.cfg"
check "a second launch starts the game too" launch
check "and copies nothing over the mod's autoexec.cfg" \
  cmp <(printf 'bind mouse1 +attack\r\nset name Player\r\n') "$q2/ctf/autoexec.cfg"
check "the log looked but did not copy" \
  bash -c "grep -q $'^\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...\r\$' \"\$0\" &&
           ! grep -q 'copying from baseq2' \"\$0\"" "$log"

# The insert-command menu and the custom-commands window in real X windows: "+set cheats 1"
# reaches the box, and a command added in the window is in the menu after a restart.
ui_tests="$(dirname "$velmora")/tests/velmora_ui_tests"
check "on a real X server the insert-command menu and custom commands work" \
  env QT_QPA_PLATFORM=xcb timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$ui_tests" --gtest_filter='InsertCommandMenuTest.*'

finish
