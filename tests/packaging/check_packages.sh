#!/usr/bin/env bash
# Makes the Debian packages from the build tree given as $1 (a demo build, as the tests use) and
# checks what they hold: files and permissions, the unit and its user, the desktop entry and
# metadata, lintian's verdict, and that tarveld starts by the unit's command line.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2> /dev/null || true
        wait "$server" 2> /dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A demo build makes no packages unless asked for one explicitly.
if (cd "$build" && cpack -G DEB -B "$work/refused" > "$work/refused.log" 2>&1); then
    fail "cpack made packages of the demo build without being asked to"
else
    for setting in VM_CLIENT_KEY_FILE VM_SERVER_KEY_FILE VM_AUTHORITY_FILE VM_DEMO_SCHOOL_FILE; do
        grep -q "$setting" "$work/refused.log" || fail "the refusal does not name $setting"
    done
fi
if compgen -G "$work/refused/*.deb" > /dev/null; then
    fail "the refused run left packages behind"
fi

(cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_VM_PACKAGE_DEMO=ON > "$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack did not make the packages" >&2
    exit 1
}
velmora=$(compgen -G "$work/out/velmora_*.deb" || true)
tarveld=$(compgen -G "$work/out/tarveld_*.deb" || true)
if [ -z "$velmora" ] || [ -z "$tarveld" ]; then
    ls "$work/out" >&2
    echo "FAIL: velmora and tarveld packages expected" >&2
    exit 1
fi

# The listings are read from files: a reader that stops early must not break a pipe.
dpkg-deb -c "$velmora" > "${velmora%.deb}.list"
dpkg-deb -c "$tarveld" > "${tarveld%.deb}.list"
dpkg-deb -I "$velmora" > "$work/velmora.info"

# Entry of PATH in the package's listing: "mode owner/group ... ./path[ -> target]".
entry() { awk -v p="./$2" '$6 == p || ($6 == p "/") { print; exit }' "${1%.deb}.list"; }
expect_entry() { # package path mode [link-target]
    local line
    line=$(entry "$1" "$2")
    if [ -z "$line" ]; then
        fail "$(basename "$1") lacks /$2"
        return
    fi
    [ "$(awk '{ print $1 }' <<< "$line")" = "$3" ] || fail "/$2 has ${line%% *}, not $3"
    [ "$(awk '{ print $2 }' <<< "$line")" = root/root ] || fail "/$2 is not owned by root"
    if [ $# -ge 4 ]; then
        [ "$(awk '{ print $8 }' <<< "$line")" = "$4" ] || fail "/$2 does not point at $4"
    fi
}

app=cz.velmora.Velmora
expect_entry "$velmora" usr/lib/velmora/vmw -rwxr-xr-x
expect_entry "$velmora" usr/bin/vmw lrwxrwxrwx ../lib/velmora/vmw
expect_entry "$velmora" usr/lib/velmora/vmw.cfg lrwxrwxrwx /etc/velmora/vmw.cfg
expect_entry "$velmora" etc/velmora/vmw.cfg -rw-r--r--
expect_entry "$velmora" usr/share/applications/$app.desktop -rw-r--r--
expect_entry "$velmora" usr/share/metainfo/$app.metainfo.xml -rw-r--r--
expect_entry "$velmora" usr/share/icons/hicolor/scalable/apps/$app.svg -rw-r--r--
for size in 16 24 32 48 64 128 256; do
    expect_entry "$velmora" usr/share/icons/hicolor/${size}x$size/apps/$app.png -rw-r--r--
done
expect_entry "$velmora" usr/share/doc/velmora/copyright -rw-r--r--
expect_entry "$velmora" usr/share/man/man1/vmw.1.gz -rw-r--r--

expect_entry "$tarveld" usr/bin/tarveld -rwxr-xr-x
expect_entry "$tarveld" lib/systemd/system/tarveld.service -rw-r--r--
expect_entry "$tarveld" etc/tarveld drwxr-xr-x
expect_entry "$tarveld" etc/tarveld/tarveld.conf -rw-r--r--
expect_entry "$tarveld" etc/tarveld/tls/server.pem -rw-r--r--
expect_entry "$tarveld" etc/tarveld/tls/client-ca.pem -rw-r--r--
expect_entry "$tarveld" etc/tarveld/tls/server.key -rw-------
expect_entry "$tarveld" var/lib/tarveld drwx------
expect_entry "$tarveld" usr/share/doc/tarveld/copyright -rw-r--r--
expect_entry "$tarveld" usr/share/man/man1/tarveld.1.gz -rw-r--r--
grep -q '/vmw' "${tarveld%.deb}.list" && fail "the tarveld package holds client files"
grep -q 'tarveld' "${velmora%.deb}.list" && fail "the velmora package holds server files"

mkdir -p "$work/velmora" "$work/tarveld" "$work/control"
dpkg-deb -x "$velmora" "$work/velmora"
dpkg-deb -x "$tarveld" "$work/tarveld"
dpkg-deb -e "$tarveld" "$work/control"
root="$work/tarveld"

# The machine-wide files are kept over upgrades; the server's user is made on installation.
for file in /etc/tarveld/tarveld.conf /etc/tarveld/tls/server.key /etc/tarveld/tls/server.pem \
    /etc/tarveld/tls/client-ca.pem; do
    grep -qx "$file" "$work/control/conffiles" || fail "$file is not a conffile"
done
grep -q 'adduser --system' "$work/control/postinst" || fail "postinst makes no system user"
grep -q '^ Depends:.*libqt6widgets6' "$work/velmora.info" || fail "velmora does not depend on Qt"

for size in 16 48 256; do
    png="$work/velmora/usr/share/icons/hicolor/${size}x$size/apps/$app.png"
    width=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    [ "$width" = "$size" ] || fail "the ${size}px icon is $width pixels wide"
done

# Both the English and the Czech name are there.
desktop="$work/velmora/usr/share/applications/$app.desktop"
for key in 'GenericName=' 'GenericName\[cs\]=' 'Comment=' 'Comment\[cs\]='; do
    grep -q "^$key" "$desktop" || fail "the desktop entry lacks $key"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app.desktop"
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$work/velmora/usr/share/metainfo/$app.metainfo.xml" ||
        fail "appstreamcli rejects the metadata"
fi

unit="$root/lib/systemd/system/tarveld.service"
grep -qx 'User=tarveld' "$unit" || fail "the unit does not run as the tarveld user"
grep -qx 'Group=tarveld' "$unit" || fail "the unit does not run as the tarveld group"
grep -qx 'EnvironmentFile=/etc/tarveld/tarveld.conf' "$unit" || fail "the unit does not read the configuration"
grep -q '^ExecStart=/usr/bin/tarveld .*--db /var/lib/tarveld/' "$unit" || fail "the store is not in /var/lib/tarveld"
if grep -q '^StandardOutput=\|^StandardError=' "$unit"; then
    fail "the unit sends the log elsewhere than to the journal"
fi

# Every option of the unit's command line and of tarveld itself is in its help.
help=$("$root/usr/bin/tarveld" --help)
for option in $(grep '^ExecStart=' "$unit" | grep -o -- '--[a-z-]*') --activation-key --session-idle; do
    grep -q -- "$option" <<< "$help" || fail "tarveld --help does not explain $option"
done

# tarveld from the package starts by the unit's command line with the packaged settings, with
# the files moved into the unpacked tree and a free port.
(
    set -a
    # shellcheck disable=SC1091
    . "$root/etc/tarveld/tarveld.conf"
    set +a
    for path in "$TARVELD_CERT" "$TARVELD_KEY" "$TARVELD_CLIENT_CA"; do
        [ -f "$root$path" ] || {
            echo "FAIL: the configuration names $path, which the package does not hold" >&2
            exit 1
        }
    done
) || failures=$((failures + 1))
command=$(grep '^ExecStart=' "$unit" | sed -e 's/^ExecStart=//' -e "s|/usr/bin/|$root/usr/bin/|" \
    -e "s|/var/lib/tarveld/|$work/|")
mapfile -t arguments < <(
    set -a
    # shellcheck disable=SC1091
    . "$root/etc/tarveld/tarveld.conf"
    # shellcheck disable=SC2034 # read through ${!name}
    TARVELD_LISTEN=127.0.0.1:0
    for name in TARVELD_CERT TARVELD_KEY TARVELD_CLIENT_CA; do
        printf -v "$name" '%s' "$root${!name}"
    done
    # Word splitting as systemd does it for these values, which hold no quotes.
    for word in $command; do
        # shellcheck disable=SC2016 # the patterns match the unit's literal ${NAME} and $NAME
    case "$word" in
        '${'*'}')
            name=${word#\$\{}
            name=${name%\}}
            echo "${!name}"
            ;;
        '$'*) name=${word#\$}; for value in ${!name}; do echo "$value"; done ;;
        *) echo "$word" ;;
        esac
    done
)
"${arguments[@]}" > "$work/tarveld.log" 2>&1 &
server=$!
for _ in $(seq 1 300); do
    grep -q '^listening on 127\.0\.0\.1:' "$work/tarveld.log" && break
    kill -0 "$server" 2> /dev/null || break
    sleep 0.1
done
grep -q '^listening on 127\.0\.0\.1:' "$work/tarveld.log" || {
    cat "$work/tarveld.log" >&2
    fail "the packaged tarveld did not start by the unit's command line"
}

# lintian's errors are failures; its warnings are shown.
if ! lintian --fail-on error --tag-display-limit 0 "$velmora" "$tarveld" > "$work/lintian.log" 2>&1; then
    fail "lintian reports errors"
fi
cat "$work/lintian.log"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "velmora and tarveld packages checked"
