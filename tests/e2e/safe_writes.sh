#!/usr/bin/env bash
# End to end: what the launcher writes stays private, goes through the player's own links,
# leaves no litter, and a settings file the player made read-only is kept and the failed save
# is told.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"
q2="$work/Games/Quake2"
mode() { stat -c %a "$1"; }

umask 000
check "a first run under umask 000 closes with F10" run_through "$q2" "Welcome To Velmora - Marrow Edition=Escape" \
  "Velmora Options=Escape" "Velmora - Marrow Edition=F10" -- /debug
check "the settings folder it made is private" test "$(mode "$XDG_CONFIG_HOME")" = 700
check "and so is the one below it" test "$(mode "$XDG_CONFIG_HOME/velmora")" = 700
check "the settings file is private" test "$(mode "$settings")" = 600
check "the log folder it made is private" test "$(mode "$XDG_STATE_HOME")" = 700
check "the log is private" test "$(mode "$log")" = 600
check "nothing else is written into the config folder" \
  test "$(ls -A "$XDG_CONFIG_HOME")" = velmora
umask 022

chmod 666 "$log"
touch "$settings.tmp99999999-dead01"
check "a log made public by hand" run_and_close "$q2" /debug
check "is private again once written" test "$(mode "$log")" = 600
check "the leftover of a killed save is cleared by the next save" \
  test ! -e "$settings.tmp99999999-dead01"

mkdir -p "$work/dotfiles"
rm "$settings"
ln -s "$work/dotfiles/velmora-settings" "$settings"
check "with the settings file a link to a file not made yet" run_through "$q2" \
  "Welcome To Velmora - Marrow Edition=Escape" "Velmora Options=Escape" "Velmora - Marrow Edition=F10"
check "the link stays" test -L "$settings"
check "and the settings are written where it points" \
  grep -q '^MaxPlayers=32$' "$work/dotfiles/velmora-settings"

rm "$settings"
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMaxPlayers=12\n' > "$settings"
chmod 444 "$settings"
kept=$(cat "$settings")
rm -f "$log"
check "with a read-only settings file, F10 and then OK on the message close the launcher" \
  run_and_press "F10 Return" "$q2" /debug
check "the read-only file is kept as it was" test "$(cat "$settings")" = "$kept"
check "and keeps its mode" test "$(mode "$settings")" = 444
check "the failed save is in the log" \
  grep -q $'^\t#settings not saved to '"$settings"$': Permission denied\r$' "$log"
check "and no completion is claimed" bash -c '! grep -q "completed saving settings" "$1"' _ "$log"
check "no temporary file is left" test "$(ls -A "$XDG_CONFIG_HOME/velmora")" = settings

finish
