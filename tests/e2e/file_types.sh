#!/usr/bin/env bash
# End to end: an installation into a temporary prefix, read by the desktop's own tools, and
# the installed entry starting the real launcher on a map named with blanks.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

build=$(dirname "$velmora")
src=$(cd "$(dirname "$0")/../.." && pwd)
prefix="$work/prefix"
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
check "it starts velmora by name with the file" \
  grep -qx 'Exec=velmora /map:%f' "$prefix/share/applications/velmora.desktop"
check "for the three types" grep -qx \
  'MimeType=application/x-quake2-map;application/x-quake2-demo;video/x-quake2-cinematic;' \
  "$prefix/share/applications/velmora.desktop"
check "the installation compiled the MIME database" test -s "$prefix/share/mime/mime.cache"
compile_quietly() { test -z "$(update-mime-database -V "$prefix/share/mime" 2>&1 >/dev/null | grep -i warn)"; }
check "the MIME package compiles without warnings" compile_quietly

export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$prefix/share" XDG_CURRENT_DESKTOP=GNOME
export PATH="$prefix/bin:$PATH"
q2="$work/Games/Quake2"
mkdir -p "$work/My Maps"
printf 'IBSP\046\0\0\0rest' > "$work/My Maps/Dark Hall.bsp"
printf 'IBSP\046\0\0\0rest' > "$work/My Maps/untitled"
check "a .bsp file is a Quake 2 map" \
  test "$(xdg-mime query filetype "$work/My Maps/Dark Hall.bsp")" = application/x-quake2-map
check "so is a file with a map's header and no extension" \
  test "$(xdg-mime query filetype "$work/My Maps/untitled")" = application/x-quake2-map

# Opened with the launcher from the file manager: the window comes up with the map copied
# into baseq2/maps and chosen; F10 closes it.
mkdir -p "$(dirname "$settings")" "$q2/baseq2/maps"
cat > "$settings" <<'SETTINGS'
[Velmora - Marrow Edition\Settings]
FirstRun=0
SETTINGS
open_with_launcher() {
  (cd "$q2" && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
     gio launch "$0" "$1" || exit 2
     win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Velmora - Marrow Edition$" | head -n 1)
     [ -n "$win" ] || exit 3
     pid=$(xdotool getwindowpid "$win" 2>/dev/null || pgrep -n -f "$2")
     xdotool windowfocus --sync "$win" 2>/dev/null || true
     xdotool key F10
     for i in $(seq 100); do xdotool search --onlyvisible --name "^Velmora - Marrow Edition$" >/dev/null || exit 0; sleep 0.2; done
     exit 4' "$prefix/share/applications/velmora.desktop" "$work/My Maps/Dark Hall.bsp" "$prefix/bin/velmora")
}
check "the installed entry starts the launcher on a map with blanks in its path" open_with_launcher
check "the map was copied into baseq2/maps" cmp "$work/My Maps/Dark Hall.bsp" "$q2/baseq2/maps/dark hall.bsp"
check "and chosen, as the saved settings show" grep -qx 'MapName=dark hall' "$settings"
check "the opened file is kept" test -f "$work/My Maps/Dark Hall.bsp"

finish
