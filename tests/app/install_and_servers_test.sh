#!/usr/bin/env bash
# End-to-end checks of the game as a user installs and serves it, one case
# per call:
#   install_and_servers_test.sh CHARADIX BUILD_DIR CASE
# Each case is a function case_<Name> below; CTest registers one test per
# function (App.InstallAndServers.<Name>). The cases: an install into a
# prefix of its own runs from another folder on the content it brought, and
# says so when that content is gone; the content tree served by Debian's
# nginx, as a plain static site, carries the content road through a first
# run, a second run that only checks its caches and a run after a deck
# changed on the server; the content server program's refusals.
set -euo pipefail
exe=$1
build=$2
name=${3:?which case}
sources=$(cd "$(dirname "$0")/../../content/src" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($name): $*"; exit 1; }

export XDG_DATA_HOME=$work/data
data=$XDG_DATA_HOME/charadix

# A free port on the loopback address.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until something listens on 127.0.0.1:$1.
wait_for_port() {
    local i
    for i in $(seq 100); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Installed into a prefix and run from elsewhere: the game reaches its main
# menu on the content it installed, and the desktop finds its entry and icon.
case_InstalledRunsFromItsPrefix() {
    local prefix=$work/prefix out
    cmake --install "$build" --prefix "$prefix" --strip >/dev/null || fail "cmake --install failed"
    [ -x "$prefix/bin/charadix" ] || fail "no bin/charadix"
    [ -f "$prefix/share/charadix/content/status.txt" ] || fail "no content in share/charadix/content"
    grep -q '^Icon=charadix$' "$prefix/share/applications/charadix.desktop" || fail "no desktop entry naming the icon"
    [ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/charadix.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "the icon is not a PNG"
    out=$(cd / && "$prefix/bin/charadix" --headless 2>&1) || fail "the installed game exited $?: $out"
    grep -qF "serving the bundled content on http://127.0.0.1:" <<<"$out" || fail "no bundled content served: $out"
    grep -qF "from $prefix/share/charadix/content" <<<"$out" || fail "not the installed content: $out"
    grep -q 'the main menu reached' <<<"$out" || fail "the main menu was not reached: $out"
    # Its content gone, the game names that as the cause, not the network.
    rm -rf "$prefix/share/charadix/content" "$data"
    out=$(cd / && "$prefix/bin/charadix" --catalogue --no-internet quit 2>&1) || true
    grep -qF "the game's content is missing: no content tree in $prefix/share/charadix/content" <<<"$out" ||
        fail "a missing content tree is not named as the cause: $out"
}

# The content tree as a static site under Debian's nginx, run unprivileged
# with a configuration of its own. The deck list names its zips through the
# address placeholder, which nginx fills in as the loopback server does.
start_nginx() {
    local port=$1 site=$2 conf=$work/nginx
    local nginx=/usr/sbin/nginx
    [ -x "$nginx" ] || fail "no $nginx: scripts/install-deps installs nginx-light"
    mkdir -p "$conf/tmp"
    cat >"$conf/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $conf/nginx.pid;
error_log $conf/error.log warn;
events { worker_connections 64; }
http {
    access_log $conf/access.log;
    client_body_temp_path $conf/tmp/body;
    proxy_temp_path $conf/tmp/proxy;
    fastcgi_temp_path $conf/tmp/fastcgi;
    uwsgi_temp_path $conf/tmp/uwsgi;
    scgi_temp_path $conf/tmp/scgi;
    types {
        text/plain txt; application/json json; text/xml plist xml;
        image/png png; image/jpeg jpg; audio/mpeg mp3; application/zip zip;
    }
    default_type application/octet-stream;
    server {
        listen 127.0.0.1:$port;
        root $site;
        sub_filter '@CONTENT_BASE_URL@' 'http://127.0.0.1:$port/';
        sub_filter_once off;
        sub_filter_types text/plain application/json text/xml;
        sub_filter_last_modified on;
    }
}
CONF
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        # Root runs it as nobody, which must read the site and write its logs.
        chmod 755 "$work"
        chown -R 65534:65534 "$conf"
        run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    "${run[@]}" "$nginx" -e "$conf/error.log" -c "$conf/nginx.conf" &
    server_pid=$!
    wait_for_port "$port" || fail "nginx did not listen on $port: $(cat "$conf/error.log")"
}

# The requests nginx logged since line $1: "METHOD PATH STATUS" each.
requests_since() {
    tail -n +"$1" "$work/nginx/access.log" | sed -n 's/^[^"]*"\([A-Z]*\) \([^ ]*\) [^"]*" \([0-9]*\) .*/\1 \2 \3/p'
}

case_NginxServesTheContentRoad() {
    local port site=$work/site url out before zip
    port=$(free_port)
    url=http://127.0.0.1:$port/
    cp -a "$build/content" "$site"
    start_nginx "$port" "$site"
    mkdir -p "$data"

    out=$("$exe" --catalogue --content-url "$url" 2>&1) || fail "the first run exited $?: $out"
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded.*, 0 without a usable answer; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" ||
        fail "first road: $out"
    grep -q '^catalogue: [1-9][0-9]* decks in the deck list, [1-9][0-9]* playable$' <<<"$out" || fail "no catalogue: $out"
    local first_catalogue
    first_catalogue=$(sed -n '/^catalogue: /,$p' <<<"$out")
    requests_since 1 | grep -q '^GET /charadix-decks/.*\.zip 200$' || fail "no deck downloaded: $(requests_since 1)"

    # The second run only checks its caches: no document is downloaded
    # again, each check is answered "not modified" or by the same date.
    before=$(($(wc -l <"$work/nginx/access.log") + 1))
    out=$("$exe" --catalogue --content-url "$url" 2>&1) || fail "the second run exited $?: $out"
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded.*, 0 without a usable answer; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" ||
        fail "second road: $out"
    [ "$(sed -n '/^catalogue: /,$p' <<<"$out")" = "$first_catalogue" ] || fail "the second catalogue differs: $out"
    if requests_since "$before" | grep -v '^[A-Z]* /status.txt ' | grep '^GET '; then
        fail "the second run downloaded again: $(requests_since "$before")"
    fi
    requests_since "$before" | grep -q '^HEAD .* \(200\|304\)$' || fail "no cache checks: $(requests_since "$before")"
    if requests_since "$before" | grep -v ' \(200\|304\)$'; then
        fail "a request went wrong: $(requests_since "$before")"
    fi

    # A deck changed on the server: the studio raises its content version
    # and makes the tree again; the next run downloads that deck alone.
    cp -r "$sources" "$work/src"
    sed -i 's/"contentVersion": 1,/"contentVersion": 2,/' "$work/src/decks/Animals/deck.json"
    "$build/app/charadix-make-content" "$work/src" "$site" >/dev/null || fail "the tree was not made again"
    if [ "$(id -u)" -eq 0 ]; then chmod -R a+rX "$site"; fi
    before=$(($(wc -l <"$work/nginx/access.log") + 1))
    out=$("$exe" --catalogue --content-url "$url" 2>&1) || fail "the run after an update exited $?: $out"
    requests_since "$before" | grep -q '^GET /charadix/.*Decks.plist 200$' || fail "the new deck list was not read: $(requests_since "$before")"
    requests_since "$before" | grep -q '^GET /charadix-decks/[^ ]*Animals[^ ]*\.zip 200$' ||
        fail "the updated deck was not downloaded: $(requests_since "$before")"
    [ "$(requests_since "$before" | grep -c '^GET /charadix-decks/')" -eq 1 ] ||
        fail "more than the updated deck was downloaded: $(requests_since "$before")"
    [ "$(sed -n '/^catalogue: /,$p' <<<"$out")" = "$first_catalogue" ] || fail "the catalogue after the update differs: $out"
}

# charadix-content-server says what it refuses: exit 2, the reason, then
# the usage, nothing served.
case_ContentServerSaysWhyItRefuses() {
    local server=$build/app/charadix-content-server args expected rc
    while IFS='|' read -r args expected; do
        rc=0
        expected=${expected//BUILD/$build}
        # shellcheck disable=SC2086
        "$server" "$build/content" $args >"$work/out" 2>"$work/err" || rc=$?
        [ "$rc" -eq 2 ] || fail "'$args' exited $rc, not 2"
        [ "$(head -n 1 "$work/err")" = "charadix-content-server: $expected" ] || fail "'$args': $(cat "$work/err")"
        grep -q '^usage: charadix-content-server FOLDER \[--port N\]$' "$work/err" || fail "'$args': no usage: $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "'$args' wrote to stdout: $(cat "$work/out")"
    done <<'CASES'
--port 70000|--port 70000 is past the last port (65535)
--port abc|--port 'abc' is not a port number (0 to 65535)
--port -1|--port '-1' is not a port number (0 to 65535)
--port|--port needs a number
--verbose|unknown option '--verbose'
other|one folder only ('BUILD/content', then 'other')
CASES
}

"case_$name"
