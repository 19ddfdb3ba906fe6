#!/bin/bash
# Fails on an include that points from a folder to one its routines do not build on. The table
# holds what each folder uses and no cycle; widen it only along what the routines build on.
# Usage: tests/layers.sh [source folder]
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
declare -A allowed=(
  [core]=""
  [launch]="core"
  [cmdline]="core launch configs"
  [content]="core"
  [configs]="core launch"
  [addressbook]="core launch"
  [modtabs]="core launch"
  [menus]="core configs"
  [shell]="core"
  [platform]="core"
  [doubles]="core platform"
  [wiring]="core launch cmdline content configs addressbook modtabs menus shell"
  [ui]="core launch cmdline content configs addressbook modtabs menus shell platform wiring"
  [app]="core platform ui wiring"
)
status=0
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=${hit#*\"}
    target=${target%%/*}
    [ "$target" = "$folder" ] && continue
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "${file#$root/}: includes $target/, which $folder/ does not build on"; status=1 ;;
    esac
  done < <(grep -rHE '^#include "[a-z_]+/' "$root/$folder" --include='*.h' --include='*.cpp')
done
exit $status
