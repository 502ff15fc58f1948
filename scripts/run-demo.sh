#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB with the demo databases and runs the program.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$VIREO_ROOT"
vireo_install_missing
build=$VIREO_ROOT/build/release
# Only what the demo runs: the program and the demo data generator.
vireo_build "$build" Release vireo-efd vireo-demo-erp

run=$VIREO_ROOT/.run
sock=$("$VIREO_ROOT/scripts/mariadb.sh" start "$run/db")
trap '"$VIREO_ROOT/scripts/mariadb.sh" stop "$run/db"' EXIT
if [ -x "$VIREO_ROOT/scripts/demo-data.sh" ]; then
  "$VIREO_ROOT/scripts/demo-data.sh" "$sock" "$build"
fi
exe=$build/src/app/vireo-efd
if [ -x "$exe" ]; then
  "$exe" "$@"
else
  echo "The program is not built yet; it would run: $exe (server socket $sock)"
fi
