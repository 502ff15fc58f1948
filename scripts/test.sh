#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB, runs every test, stops the server.
# Everything the run starts lives in a temporary folder of its own, which is the tests' TMPDIR too (the servers some
# tests start of their own are in it): stopped at any point (Ctrl-C, SIGINT or SIGTERM), the script stops the tests,
# then every server whose data lies in that folder, and removes the folder, so the next run starts clean.
# VIREO_TEST_BUILD names the build folder (build/debug); VIREO_TEST_SKIP_BUILD=1 runs the tests of that folder as it
# is, without installing or building.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$VIREO_ROOT"
build=${VIREO_TEST_BUILD:-$VIREO_ROOT/build/debug}
if [ "${VIREO_TEST_SKIP_BUILD:-}" != 1 ]; then
  vireo_install_missing
  vireo_build "$build" Debug
fi

# The physical path: the tests see it through Qt, which resolves links. As open as /tmp, which it stands for: some
# tests drop their rights part way (each server's own folder is its owner's alone all the same).
run=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/vireo-test.XXXXXX")" && pwd -P)
chmod 1777 "$run"
tests=

# The process ids of the servers whose data folder lies in $run.
servers() {
  local pid _ dados
  while IFS=' ' read -r -d '' pid _ dados; do
    if [[ $dados == "$run"/* ]]; then echo "$pid"; fi
  done < <(vireo_servers)
}

# Sends `signal` to `pids` and waits up to `tenths` tenths of a second for them to end.
stop_pids() {
  local signal=$1 tenths=$2 pid alive; shift 2
  [ $# -gt 0 ] || return 0
  kill "-$signal" "$@" 2>/dev/null || true
  for _ in $(seq 1 "$tenths"); do
    alive=0
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ $alive = 1 ] || return 0
    sleep 0.1
  done
}

cleanup() {
  trap '' INT TERM HUP  # the cleaning is not cut short
  if [ -n "$tests" ]; then
    # The tests run in a process group of their own: one signal reaches each test and what it started.
    if kill -TERM -- "-$tests" 2>/dev/null; then
      for _ in $(seq 1 300); do kill -0 -- "-$tests" 2>/dev/null || break; sleep 0.1; done
      kill -KILL -- "-$tests" 2>/dev/null || true
    fi
  fi
  # Every server whose data lies in the folder: the run's own, one a test left or was starting when the run was
  # stopped, however far it got. SIGTERM is a server's ordinary shutdown; one that does not end within 10 s (a server
  # still starting may not heed it) is killed, as its data goes with the folder.
  local left
  left=$(servers)
  # shellcheck disable=SC2086
  stop_pids TERM 100 $left
  left=$(servers)
  # shellcheck disable=SC2086
  stop_pids KILL 50 $left
  # The folders of scripts/mariadb.sh in /tmp that lead back into the run (their link "d"): the short folders of
  # the sockets of servers whose folder is too deep for a socket path, and the links a server of a folder whose path
  # holds a blank is installed through, where a stop cut it short.
  local link
  for link in /tmp/vireo-mariadb.*/d; do
    if [ -L "$link" ] && [[ $(readlink "$link") == "$run"/* ]]; then rm -rf "${link%/d}"; fi
  done
  rm -rf "$run"
}
trap cleanup EXIT
# Stopped: the cleaning, then the signal again, so that the caller sees how the run ended.
for signal in INT TERM HUP; do
  trap "cleanup; trap - $signal EXIT; kill -$signal \$\$" "$signal"
done

socket=$("$VIREO_ROOT/scripts/mariadb.sh" start "$run/db")
export VIREO_TEST_MYSQL_SOCKET=$socket
export VIREO_SOURCE_DIR=$VIREO_ROOT
export TMPDIR=$run
cd "$build"
# Options given to the script go after the default -j and so win over it (scripts/test.sh -j4).
set -m
ctest --output-on-failure -j "$(vireo_jobs)" "$@" &
tests=$!
set +m
status=0
wait "$tests" || status=$?
exit "$status"
