#!/usr/bin/env bash
# End to end with the real Quake 2 server on 127.0.0.1: its address kept in the address book,
# the book opened on Xvfb with /debug and refreshed from the keyboard; the activity log holds
# the server's answer, and quakestat, asked the same, reports the same fields.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$1"

# Beside the source tree, as CI lays it out; VELMORA_ENGINE names another place.
engine=${VELMORA_ENGINE:-$(realpath -m "$(dirname "$0")/../../../shared/engine")}
if [ ! -x "$engine/q2ded" ]; then
  echo "skipped: no Quake 2 server in $engine"
  exit 77
fi
port=27939

# The server runs from a Quake 2 folder of its own, as nobody when we are root (it refuses root).
chmod 0755 "$work"
srv="$work/server"
mkdir -p "$srv/baseq2/maps" "$srv/home/.local/share"
cp "$engine/q2ded" "$srv/"
cp "$engine/baseq2/game.so" "$srv/baseq2/"
cp "$engine/baseq2/maps/testdm.bsp" "$srv/baseq2/maps/"
chmod -R a+rwX "$srv"
mkfifo "$srv/console"
chmod 0666 "$srv/console"
as_server=()
[ "$(id -u)" -eq 0 ] && as_server=(runuser -u nobody --)
(cd "$srv" && exec "${as_server[@]}" env HOME="$srv/home" ./q2ded +set dedicated 1 \
   +set port $port +set hostname '"status box"' +set maxclients 8 +map testdm \
   < "$srv/console" > "$srv/output.log" 2>&1) &
server=$!
exec 3> "$srv/console" # the server's console stays open until we type quit
stop_server() { echo quit >&3 || true; timeout 10 tail --pid=$server -f /dev/null || kill $server; }
trap 'stop_server; rm -rf "$work"' EXIT
# Its console output is buffered, so the server is up once it answers with its map.
up() { quakestat -raw , -q2s "127.0.0.1:$port" | grep -q ",testdm,"; }
for i in $(seq 50); do up && break; sleep 0.2; done
check "the server runs testdm" up

q2="$work/Games/Quake2"
mkdir -p "$(dirname "$settings")"
printf '[Velmora - Marrow Edition\\Settings]\nFirstRun=0\nMultiplayer=-1\nHostType=False\n' \
  > "$settings"
printf ' 1 \r\nTest Arena\r\n127.0.0.1:%s\r\n' $port > "$q2/BrkAddress.brk"

# Open the book, wait for the answer, refresh by its access key, close it and the launcher.
check "the book opens, refreshes from the keyboard and closes" \
  run_through "$q2" "Velmora - Marrow Edition=alt+o" \
    "Velmora Address Book=shift shift shift alt+f shift shift shift Escape" \
    "Velmora - Marrow Edition=F10" -- /debug

line=$'^\tstatus of 127\\.0\\.0\\.1:'$port$': status box, testdm, 0/8, ([0-9]+) ms\r$'
check "each opening and refresh logged the server's answer" \
  test "$(grep -cE "$line" "$log")" -eq 2
check "nothing else was asked" test "$(grep -c $'^\tstatus of ' "$log")" -eq 2
ping=$(grep -E "$line" "$log" | head -n 1 | grep -oE '[0-9]+ ms' | cut -d ' ' -f 1)

# quakestat's own reading of the server: type, address, name, map, maximum, players, ping,
# retries; then the rules.
IFS=, read -r type address name map max players qping retries < <(quakestat -raw , -q2s "127.0.0.1:$port")
check "quakestat reads the same server" test "$type,$address" = "Q2S,127.0.0.1:$port"
check "the same host name" test "$name" = "status box"
check "the same map" test "$map" = testdm
check "the same players and maximum" test "$players/$max" = 0/8
check "both pings are below the time limit" test "$ping" -lt 1500 -a "$qping" -lt 1500
rules=$(quakestat -raw , -R -q2s "127.0.0.1:$port" | sed -n 2p)
check "quakestat reads the game baseq2 and no password, as the parser reads them" \
  grep -q "gamename=baseq2,.*needpass=0" <<< "$rules"
finish
