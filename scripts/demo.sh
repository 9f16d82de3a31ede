#!/usr/bin/env bash
# Installs what is needed, builds, starts the stand-in server with the demo school on
# 127.0.0.1:7077 and the client against it. Closing the client stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "demo.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run the demo from a desktop session. The tests need none: bash scripts/test.sh" >&2
    exit 1
fi

bash scripts/deps.sh
bash scripts/build.sh

# The demo keeps everything in one folder: the school's store, the server's log, and a vmw
# with its own configuration file.
demo=build/demo
mkdir -p "$demo"
cp build/src/app/vmw "$demo/vmw"
if [ ! -e "$demo/vmw.cfg" ]; then
    printf 'Aktivační klíč=DEMO7077\r\nAdresa=127.0.0.1\r\nPort=7077\r\n' > "$demo/vmw.cfg"
    chmod 600 "$demo/vmw.cfg"
fi

log="$demo/tarveld.log"
./build/server/tarveld --listen 127.0.0.1:7077 --db "$demo/school.sqlite" --init > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true; wait "$server" 2> /dev/null || true' EXIT

for _ in $(seq 1 300); do
    grep -q '^listening on ' "$log" && break
    if ! kill -0 "$server" 2> /dev/null; then
        echo "demo.sh: the demo server did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if ! grep -q '^listening on ' "$log"; then
    echo "demo.sh: the demo server did not report its address; see $log" >&2
    exit 1
fi

echo "Demo server: $(head -n 1 "$log"); its log is $log"
echo "Log in with user novakova and password demo2024 (activation key DEMO7077)."
# The client shows dates in the machine's short format; the demo school is Czech, so its dates
# are shown the Czech way even on a machine set up in another language.
(cd "$demo" && LC_TIME=cs_CZ.UTF-8 ./vmw)
