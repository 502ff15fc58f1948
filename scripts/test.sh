#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB, runs every test, stops the server.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$VIREO_ROOT"
vireo_install_missing
build=${VIREO_TEST_BUILD:-$VIREO_ROOT/build/debug}
vireo_build "$build" Debug

dbdir=$(mktemp -d /tmp/vireo-test-db.XXXXXX)
cleanup() { "$VIREO_ROOT/scripts/mariadb.sh" stop "$dbdir" || true; rm -rf "$dbdir"; }
trap cleanup EXIT
export VIREO_TEST_MYSQL_SOCKET=$("$VIREO_ROOT/scripts/mariadb.sh" start "$dbdir")
export VIREO_SOURCE_DIR=$VIREO_ROOT
cd "$build"
# Options given to the script go after the default -j and so win over it (scripts/test.sh -j4).
ctest --output-on-failure -j "$(vireo_jobs)" "$@"
