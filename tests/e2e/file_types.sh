#!/usr/bin/env bash
# End to end: an installation into a temporary prefix, read by the desktop's own tools; the
# installed entry opening the real launcher on a map, which starts the game on it; the
# registration from the right-button menu, after which xdg-open without a desktop plays a map.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

build=$(dirname "$velmora")
prefix="$work/my prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

installed() { test -f "$prefix/$1"; }
for f in bin/velmora share/applications/velmora.desktop share/mime/packages/velmora.xml \
         share/icons/hicolor/scalable/apps/velmora.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-quake2-map.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-quake2-demo.svg \
         share/icons/hicolor/scalable/mimetypes/video-x-quake2-cinematic.svg; do
  check "installs $f" installed "$f"
done
check "the installed program is executable" test -x "$prefix/bin/velmora"
no_debug_information() { ! readelf -S "$prefix/bin/velmora" | grep -q '\.debug_\|\.symtab'; }
check "it is installed stripped" no_debug_information
check "the program's desktop entry is valid" \
  test -z "$(desktop-file-validate "$prefix/share/applications/velmora.desktop" 2>&1)"
check "it starts the installed program by its full path with the file alone" \
  grep -qxF "Exec=\"$prefix/bin/velmora\" %f" "$prefix/share/applications/velmora.desktop"
check "for the three types" grep -qx \
  'MimeType=application/x-quake2-map;application/x-quake2-demo;video/x-quake2-cinematic;' \
  "$prefix/share/applications/velmora.desktop"
check "the installation compiled the MIME database" test -s "$prefix/share/mime/mime.cache"
check "and the list of applications by type" \
  grep -qx 'application/x-quake2-map=velmora.desktop;' "$prefix/share/applications/mimeinfo.cache"
compile_quietly() { test -z "$(update-mime-database -V "$prefix/share/mime" 2>&1 >/dev/null | grep -i warn)"; }
check "the MIME package compiles without warnings" compile_quietly

export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$prefix/share" XDG_CURRENT_DESKTOP=GNOME
q2="$work/Games/Quake2"
mkdir -p "$work/My Maps"
printf 'IBSP\046\0\0\0rest' > "$work/My Maps/Dark Hall.bsp"
printf 'IBSP\046\0\0\0rest' > "$work/My Maps/untitled"
check "a .bsp file is a Quake 2 map" \
  test "$(xdg-mime query filetype "$work/My Maps/Dark Hall.bsp")" = application/x-quake2-map
check "so is a file with a map's header and no extension" \
  test "$(xdg-mime query filetype "$work/My Maps/untitled")" = application/x-quake2-map
check "the desktop offers the installed entry for maps" \
  test "$(gio mime application/x-quake2-map | head -n 1)" = \
       "Default application for “application/x-quake2-map”: velmora.desktop"
check "the menu lists the launcher once" \
  test "$(grep -l '^Name=Velmora - Marrow Edition$' "$prefix"/share/applications/*.desktop | wc -l)" = 1

# Opened from the file manager (gio open, as a double click): the launcher comes up with the
# map copied into baseq2/maps and chosen; "Host Game" (the first start's mode) starts the game
# on it.
mkdir -p "$(dirname "$settings")" "$q2/baseq2/maps"
fake_game "$q2/quake2.exe"
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
SETTINGS
open_and_run() { # opener...
  (cd "$q2" && RECORD="$q2/quake2.exe.record" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     "$@" || exit 2
     win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Velmora - Marrow Edition$" | head -n 1)
     [ -n "$win" ] || exit 3
     xdotool windowfocus --sync "$win" 2>/dev/null || true
     sleep 0.3
     xdotool key alt+g
     for i in $(seq 100); do [ -s "$RECORD" ] && break; sleep 0.1; done
     win=$(xdotool search --onlyvisible --name "^Velmora - Marrow Edition$" | head -n 1)
     if [ -n "$win" ]; then xdotool windowfocus --sync "$win" 2>/dev/null || true; xdotool key F10; fi
     for i in $(seq 100); do xdotool search --onlyvisible --name "^Velmora - Marrow Edition$" >/dev/null || exit 0; sleep 0.2; done
     exit 4' "$@")
}
check "gio open on a map with blanks in its path starts the installed launcher" \
  open_and_run gio open "$work/My Maps/Dark Hall.bsp"
check "the map was copied into baseq2/maps" cmp "$work/My Maps/Dark Hall.bsp" "$q2/baseq2/maps/dark hall.bsp"
check "the opened file is kept" test -f "$work/My Maps/Dark Hall.bsp"
check "Host Game started the game" grep -qx '+exec' "$q2/quake2.exe.record"
check "on that map" grep -qx 'map "dark hall"'$'\r' "$q2/baseq2/VelServer.cfg"
check "and named it in the settings" grep -qx 'MapName=dark hall' "$settings"

# "File Associations..." from the right-button menu with every box ticked, then OK.
register() {
  run_through "$q2" "Velmora - Marrow Edition=rightclick Down Down Down Down Down Return" \
    "Velmora File Types=Tab Tab Tab Tab Tab space" "Velmora - Marrow Edition=F10"
}
check "the file types window registers from the menu" register
check "one play entry per type" test -f "$XDG_DATA_HOME/applications/velmora-bsp-open.desktop" \
  -a -f "$XDG_DATA_HOME/applications/velmora-dm2-open.desktop" \
  -a -f "$XDG_DATA_HOME/applications/velmora-cin-open.desktop"
check "naming the program by its full path" grep -qxF \
  "Exec=$velmora %f /go:now /end /dontsave /nomap /delfile /mod:" \
  "$XDG_DATA_HOME/applications/velmora-bsp-open.desktop"
check "the menu still lists the launcher once" \
  test "$(grep -L '^NoDisplay=true$' "$XDG_DATA_HOME"/applications/velmora-*.desktop | wc -l)" = 0

# A window manager without a desktop: xdg-open reads the entry itself.
rm -f "$q2/quake2.exe.record"
printf 'IBSP\046\0\0\0rest' > "$work/My Maps/The Edge.bsp"
xdg_open_alone() {
  (cd "$q2" && env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u GNOME_DESKTOP_SESSION_ID \
     -u KDE_FULL_SESSION timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" xdg-open "$work/My Maps/The Edge.bsp")
}
check "xdg-open's own reading of the entry plays a map" xdg_open_alone
wait_for_file "$q2/quake2.exe.record" || true
check "the game was started hosting that map" grep -qx 'map "the edge"'$'\r' "$q2/baseq2/VelServer.cfg"
check "the opened file was deleted after the copy (/delfile)" test ! -e "$work/My Maps/The Edge.bsp"
check "and the copy is in baseq2/maps" test -f "$q2/baseq2/maps/the edge.bsp"

# The entry's own command on a map that is gone (a script, or a second open after /delfile):
# the launcher says it cannot copy it and starts no game, not the last map.
rm -f "$q2/quake2.exe.record"
check "opening a map that is gone says it cannot be copied" \
  run_through "$q2" "Can't Copy 'Gone.bsp'=Return" -- \
  "$work/My Maps/Gone.bsp" /go:now /end /dontsave /nomap /delfile /mod:
sleep 1
check "and starts no game" test ! -e "$q2/quake2.exe.record"

finish
