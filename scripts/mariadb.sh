#!/usr/bin/env bash
# Private MariaDB server: data and socket inside DIR, no TCP, root without password on the socket only. DIR and
# what it holds are the owner's alone: whoever can reach the socket is root on the server.
#   scripts/mariadb.sh start DIR [SERVER-OPTION ...]   -> prints the socket path
#   scripts/mariadb.sh stop DIR
# Server options go to mariadbd as given, after the script's own (e.g. --innodb-autoinc-lock-mode=2). A server
# already running in DIR is used again only when it was started with the same options.
set -euo pipefail
umask 077
cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start DIR [SERVER-OPTION ...] | stop DIR" >&2; exit 2; }
shift 2
mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
sock="$dir/mysqld.sock"
bin() { command -v "$1" || ls /usr/sbin/"$1" 2>/dev/null || true; }
MARIADBD=$(bin mariadbd); INSTALL_DB=$(bin mariadb-install-db); ADMIN=$(bin mariadb-admin)
userarg=(); [ "$(id -u)" -eq 0 ] && userarg=(--user=root)
link=
trap '[ -z "$link" ] || rm -rf "$link"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

case "$cmd" in
start)
  for option in "$@"; do
    case "$option" in --*) ;; *) echo "$0: \"$option\" is no server option (--name[=value])" >&2; exit 2 ;; esac
  done
  options="$*"
  chmod 700 "$dir" || { echo "$0: cannot make $dir the owner's alone" >&2; exit 1; }
  if [ -S "$sock" ] && "$ADMIN" --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then
    if [ "$(cat "$dir/options" 2>/dev/null || true)" != "$options" ]; then
      echo "$0: the server in $dir runs with other options; stop it first" >&2; exit 1
    fi
    echo "$sock"; exit 0
  fi
  # A temporary folder of its own: a server starting (the installer's too) removes every "#sql" file in its
  # tmpdir, which in a shared /tmp are the temporary tables other private servers are using at that moment.
  mkdir -p "$dir/tmp"
  if [ ! -d "$dir/data/mysql" ]; then
    # The installer splits the paths it is given at blanks (and at other characters a shell reads): a folder whose
    # path holds one is reached through a link of a plain name, removed once the installer is done.
    pasta=$dir
    if [[ $dir == *[!A-Za-z0-9_./+-]* ]]; then
      link=$(mktemp -d /tmp/vireo-mariadb.XXXXXX)
      ln -s "$dir" "$link/d"
      pasta=$link/d
    fi
    "$INSTALL_DB" --no-defaults "${userarg[@]}" --datadir="$pasta/data" --auth-root-authentication-method=normal \
      --skip-test-db --tmpdir="$pasta/tmp" >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
  fi
  chmod -R go-rwx "$dir"
  printf '%s' "$options" >"$dir/options"
  "$MARIADBD" --no-defaults "${userarg[@]}" --datadir="$dir/data" --socket="$sock" --skip-networking \
    --tmpdir="$dir/tmp" --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 \
    --skip-log-bin --max-connections=500 --max-allowed-packet=256M "$@" >/dev/null 2>&1 &
  for _ in $(seq 1 300); do
    if "$ADMIN" --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then echo "$sock"; exit 0; fi
    sleep 0.1
  done
  echo "MariaDB did not start; see $dir/error.log" >&2; tail -20 "$dir/error.log" >&2 || true; exit 1 ;;
stop)
  if [ -S "$sock" ]; then "$ADMIN" --no-defaults --socket="$sock" -uroot shutdown >/dev/null 2>&1 || true; fi
  if [ -f "$dir/mysqld.pid" ]; then
    pid=$(cat "$dir/mysqld.pid" 2>/dev/null || true)
    # A server killed loses what it committed in its last second (the log is flushed once a second): it is given a
    # minute to stop on a busy machine, and a kill is told.
    for _ in $(seq 1 600); do [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; then echo "$0: the server in $dir did not stop within 60 s; killed" >&2; fi
  fi ;;
*) echo "usage: $0 start DIR [SERVER-OPTION ...] | stop DIR" >&2; exit 2 ;;
esac
