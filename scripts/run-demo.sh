#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB with the demo databases and runs the program.
# The program is a desktop program: it needs a display (or a Qt platform chosen in QT_QPA_PLATFORM, e.g. "vnc").
# Log in as admin / admin.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$VIREO_ROOT"
# Said before minutes of building and loading, not by the program failing at the end.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-demo: Vireo EFD is a desktop program and there is no display here (DISPLAY and WAYLAND_DISPLAY are" >&2
  echo "run-demo: empty). Run it in a graphical session, over ssh -X, or with QT_QPA_PLATFORM=vnc and a VNC viewer" >&2
  echo "run-demo: on port 5900." >&2
  exit 1
fi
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
  echo "run-demo: starting Vireo EFD; log in as admin, password admin (the demo server stops when it closes)"
  "$exe" "$@"
else
  echo "The program is not built yet; it would run: $exe (server socket $sock)"
fi
