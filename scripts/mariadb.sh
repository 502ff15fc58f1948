#!/usr/bin/env bash
# Private MariaDB server: data and socket inside DIR, no TCP, root without password on the socket only. DIR and
# what it holds are the owner's alone: whoever can reach the socket is root on the server.
#   scripts/mariadb.sh start DIR [SERVER-OPTION ...]   -> prints the socket path
#   scripts/mariadb.sh stop DIR
# Server options go to mariadbd as given, after the script's own (e.g. --innodb-autoinc-lock-mode=2). A server
# already running in DIR is used again only when it was started with the same options.
# A socket's path takes 107 bytes at most: where DIR/mysqld.sock would be longer, the socket lies in a folder of its
# own, /tmp/vireo-mariadb.XXXXXX, the owner's alone as DIR is, named in DIR/socket-folder and holding a link "d" to
# DIR (by which scripts/test.sh finds it); `stop` removes it with the server, and the next start takes the same path
# again where it is still free.
set -euo pipefail
umask 077
cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start DIR [SERVER-OPTION ...] | stop DIR" >&2; exit 2; }
shift 2
mkdir -p "$dir"; dir=$(cd "$dir" && pwd -P)
bin() { command -v "$1" || ls /usr/sbin/"$1" 2>/dev/null || true; }
MARIADBD=$(bin mariadbd); INSTALL_DB=$(bin mariadb-install-db); ADMIN=$(bin mariadb-admin)
userarg=(); [ "$(id -u)" -eq 0 ] && userarg=(--user=root)

# The short folder DIR's socket lies in, when DIR names one that is still the owner's alone and leads back to DIR
# (/tmp is everyone's: a folder of that name made by another user is never taken).
short_folder() {
  local f
  f=$(cat "$dir/socket-folder" 2>/dev/null) || return 1
  [[ $f == /tmp/vireo-mariadb.* ]] && [ -d "$f" ] && [ ! -L "$f" ] && [ -O "$f" ] &&
    [ "$(stat -c %a "$f")" = 700 ] && [ "$(readlink "$f/d")" = "$dir" ] && echo "$f"
}
short=$(short_folder) || short=
sock=${short:-$dir}/mysqld.sock
ping() { "$ADMIN" --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; }

link=        # a link the installer reaches DIR through, removed once it is done
made=        # the short folder this start made: removed when the start fails (not when it is stopped part way: a
             # server may still be starting there, found by its link and removed by `stop` or scripts/test.sh)
unmake() { [ -z "$made" ] || rm -rf "$made"; }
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
  if [ -S "$sock" ] && ping; then
    if [ "$(cat "$dir/options" 2>/dev/null || true)" != "$options" ]; then
      echo "$0: the server in $dir runs with other options; stop it first" >&2; exit 1
    fi
    echo "$sock"; exit 0
  fi
  if [ -z "$short" ] && [ "$(printf '%s' "$dir/mysqld.sock" | wc -c)" -gt 107 ]; then
    # The folder of the former start again where no one took its name since (mkdir makes it the owner's or fails):
    # a server stopped and started keeps its socket for its clients.
    made=$(cat "$dir/socket-folder" 2>/dev/null || true)
    [[ $made =~ ^/tmp/vireo-mariadb\.[A-Za-z0-9]{6}$ ]] && mkdir "$made" 2>/dev/null ||
      made=$(mktemp -d /tmp/vireo-mariadb.XXXXXX)
    ln -s "$dir" "$made/d"
    printf '%s' "$made" >"$dir/socket-folder"
    short=$made sock=$made/mysqld.sock
  fi
  # A temporary folder of its own: a server starting (the installer's too) removes every "#sql" file in its
  # tmpdir, which in a shared /tmp are the temporary tables other private servers are using at that moment.
  mkdir -p "$dir/tmp"
  if [ ! -d "$dir/data/mysql" ]; then
    # The installer splits the paths it is given at blanks (and at other characters a shell reads): a folder whose
    # path holds one is reached through a link of a plain name, the short folder's where DIR has one, else one of
    # its own removed once the installer is done.
    pasta=$dir
    if [[ $dir == *[!A-Za-z0-9_./+-]* ]]; then
      if [ -n "$short" ]; then
        pasta=$short/d
      else
        link=$(mktemp -d /tmp/vireo-mariadb.XXXXXX)
        ln -s "$dir" "$link/d"
        pasta=$link/d
      fi
    fi
    "$INSTALL_DB" --no-defaults "${userarg[@]}" --datadir="$pasta/data" --auth-root-authentication-method=normal \
      --skip-test-db --tmpdir="$pasta/tmp" >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; unmake; exit 1; }
  fi
  chmod -R go-rwx "$dir"
  printf '%s' "$options" >"$dir/options"
  # What the server says before its log is open (a wrong option) goes to the log too.
  log=$dir/error.log
  touch "$log"
  logged=$(stat -c %s "$log")
  "$MARIADBD" --no-defaults "${userarg[@]}" --datadir="$dir/data" --socket="$sock" --skip-networking \
    --tmpdir="$dir/tmp" --pid-file="$dir/mysqld.pid" --log-error="$log" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 \
    --skip-log-bin --max-connections=500 --max-allowed-packet=256M "$@" >>"$log" 2>&1 &
  server=$!
  for _ in $(seq 1 300); do
    if ping; then echo "$sock"; exit 0; fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  # Not up: why, in the server's own words (what it logged since this start), and no server left behind.
  if kill -0 "$server" 2>/dev/null; then
    echo "$0: MariaDB did not answer on $sock within 30 s: stopped" >&2
    kill -TERM "$server" 2>/dev/null || true
    for _ in $(seq 1 600); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$server" 2>/dev/null || true
  fi
  wait "$server" 2>/dev/null || true
  unmake
  this_start=$(tail -c +"$((logged + 1))" "$log")
  # The first error is the cause; those after it (and "Aborting") follow from it.
  why=$(grep -F '[ERROR]' <<<"$this_start" | grep -vF '[ERROR] Aborting' | sed -n '1s/^.*\[ERROR\] //p' || true)
  echo "$0: MariaDB did not start in $dir${why:+: $why}" >&2
  echo "$0: the last lines of its log ($log):" >&2
  tail -n 12 <<<"$this_start" >&2
  exit 1 ;;
stop)
  if [ -S "$sock" ]; then "$ADMIN" --no-defaults --socket="$sock" -uroot shutdown >/dev/null 2>&1 || true; fi
  if [ -f "$dir/mysqld.pid" ]; then
    pid=$(cat "$dir/mysqld.pid" 2>/dev/null || true)
    # A server killed loses what it committed in its last second (the log is flushed once a second): it is given a
    # minute to stop on a busy machine, and a kill is told.
    for _ in $(seq 1 600); do [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; then echo "$0: the server in $dir did not stop within 60 s; killed" >&2; fi
  fi
  if [ -n "$short" ]; then rm -rf "$short"; fi ;;
*) echo "usage: $0 start DIR [SERVER-OPTION ...] | stop DIR" >&2; exit 2 ;;
esac
