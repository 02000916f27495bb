#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs and starts a Firebird 3 server on 127.0.0.1:3050 for the server-mode tests, with the
# module's login. Prints "localhost" on the last line when the server is ready; on failure prints
# the reason on stderr and exits non-zero. Needs root.
set -uo pipefail

LOGIN_USER="${TESSELA_DB_USER:-EDCIZDU9}"
LOGIN_PASSWORD="${TESSELA_DB_PASSWORD:-mozk}"
SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb

if [ "$(id -u)" -ne 0 ]; then
  echo "the Firebird server needs root to install and start" >&2
  exit 1
fi

server_ready() {
  (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q '^install ok installed$'; then
  # A random SYSDBA password: the tests log in with the module's own login only.
  echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')" \
    | debconf-set-selections
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends firebird3.0-server >/tmp/tessela-fbserver-install.log 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get update >/dev/null 2>&1
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends firebird3.0-server >>/tmp/tessela-fbserver-install.log 2>&1 || {
      echo "apt-get could not install firebird3.0-server (see /tmp/tessela-fbserver-install.log)" >&2
      exit 1
    }
  fi
fi

if ! server_ready; then
  # The login is created with the embedded engine while the server is down, with a lock folder
  # of its own so that the server's lock files keep their owner.
  lockdir="$(mktemp -d)"
  FIREBIRD_LOCK="$lockdir" isql-fb -q -user SYSDBA "$SECURITY_DB" <<SQL >/tmp/tessela-fbserver-user.log 2>&1
CREATE OR ALTER USER $LOGIN_USER PASSWORD '$LOGIN_PASSWORD' USING PLUGIN Srp;
GRANT CREATE DATABASE TO USER $LOGIN_USER;
COMMIT;
SQL
  rm -rf "$lockdir"
  chown firebird:firebird "$SECURITY_DB"
  runuser -u firebird -- /usr/sbin/firebird >/tmp/tessela-fbserver.log 2>&1 &
  for _ in $(seq 1 50); do
    server_ready && break
    sleep 0.1
  done
fi

if ! server_ready; then
  echo "the Firebird server did not start (see /tmp/tessela-fbserver.log)" >&2
  exit 1
fi
echo localhost
