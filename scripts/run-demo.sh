#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB with the demo databases and runs the program.
# The program is a desktop program: it needs a display, or QT_QPA_PLATFORM=vnc to be served to a VNC viewer.
# Log in as admin / admin.
#
# QT_QPA_PLATFORM=vnc[:size=WxH][:port=N]   (default size 1280x800, port 5900)
#   No display here: the program gets a screen of its own that a VNC viewer reaches on this machine's loopback
#   address only, with a password made for the run and printed here. From another machine, through an ssh tunnel
#   (see README.md). Qt's own VNC platform would listen on every address, without a password and with no option
#   to change that, so the screen is a VNC X server (TigerVNC's Xvnc) and the program runs on it as on any display.
#   That display takes X clients only with an X authority cookie made for the run, which only the run's user can
#   read: other local users can neither see nor drive the program.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$VIREO_ROOT"

vnc_size=1280x800  # the main window shows every button, filter and status panel at this size
vnc_port=5900
vnc=0
case "${QT_QPA_PLATFORM:-}" in
vnc | vnc:*)
  vnc=1
  IFS=: read -r -a options <<<"${QT_QPA_PLATFORM#vnc}"
  for option in "${options[@]}"; do
    case "$option" in
    "") ;;
    size=*) vnc_size=${option#size=} ;;
    port=*) vnc_port=${option#port=} ;;
    *) echo "run-demo: unknown option \"$option\" in QT_QPA_PLATFORM (size=WxH and port=N are known)" >&2; exit 2 ;;
    esac
  done
  [[ $vnc_size =~ ^[0-9]{3,4}x[0-9]{3,4}$ ]] || { echo "run-demo: size must be WIDTHxHEIGHT, e.g. 1280x800" >&2; exit 2; }
  [[ $vnc_port =~ ^[0-9]{1,5}$ ]] && [ "$vnc_port" -ge 1024 ] && [ "$vnc_port" -le 65535 ] ||
    { echo "run-demo: port must be a number from 1024 to 65535" >&2; exit 2; }
  VIREO_PACKAGES+=(tigervnc-standalone-server tigervnc-tools xauth)
  ;;
esac

# Said before minutes of building and loading, not by the program failing at the end.
if [ $vnc -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-demo: Vireo EFD is a desktop program and there is no display here (DISPLAY and WAYLAND_DISPLAY are" >&2
  echo "run-demo: empty). Run it in a graphical session, over ssh -X, or with QT_QPA_PLATFORM=vnc and a VNC viewer" >&2
  echo "run-demo: (see README.md)." >&2
  exit 1
fi
vireo_install_missing
build=$VIREO_ROOT/build/release
# Only what the demo runs: the program and the demo data generator.
vireo_build "$build" Release vireo-efd vireo-demo-erp

run=$VIREO_ROOT/.run
xvnc_pid=
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$xvnc_pid" ]; then
    kill "$xvnc_pid" 2>/dev/null || true
    wait "$xvnc_pid" 2>/dev/null || true
  fi
  rm -rf "$run/vnc"  # the VNC password and the X cookie go with the run
  "$VIREO_ROOT/scripts/mariadb.sh" stop "$run/db"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ $vnc -eq 1 ]; then
  display=
  for n in $(seq 1 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "run-demo: no free X display number (1 to 99)" >&2; exit 1; }
  # The password file and the X cookie are the run's own, readable by its user alone, and go with it.
  rm -rf "$run/vnc"
  mkdir -p "$run"
  mkdir -m 700 "$run/vnc"
  # Eight letters and digits (Xvnc reads no more), each drawn alike from the random bytes; a fixed count of bytes
  # is read and then filtered, so that nothing is left writing into a pipe whose reader has gone.
  password=
  while [ ${#password} -lt 8 ]; do
    password+=$(head -c 256 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
  done
  password=${password:0:8}
  (umask 077; printf '%s\n' "$password" | vncpasswd -f >"$run/vnc/passwd")
  # Without an authority file the X server takes every local client: any user of this machine could read the
  # screen and type into the program.
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  [ ${#cookie} -eq 32 ] || { echo "run-demo: could not make the X cookie" >&2; exit 1; }
  xauthority=$run/vnc/Xauthority
  (umask 077; : >"$xauthority"; xauth -q -f "$xauthority" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie")
  Xvnc ":$display" -auth "$xauthority" -geometry "$vnc_size" -depth 24 -localhost -interface 127.0.0.1 \
    -rfbport "$vnc_port" -SecurityTypes VncAuth -PasswordFile "$run/vnc/passwd" -desktop "Vireo EFD" \
    >"$run/vnc/xvnc.log" 2>&1 &
  xvnc_pid=$!
  # Ready once it takes VNC connections (a port in use ends it before that).
  ready() { [ -S "/tmp/.X11-unix/X$display" ] && grep -q 'Listening for VNC connections' "$run/vnc/xvnc.log"; }
  for _ in $(seq 1 100); do
    ready && break
    kill -0 "$xvnc_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! kill -0 "$xvnc_pid" 2>/dev/null || ! ready; then
    echo "run-demo: the VNC screen did not start:" >&2
    tail -5 "$run/vnc/xvnc.log" >&2
    exit 1
  fi
  export DISPLAY=":$display"
  export XAUTHORITY=$xauthority
  export QT_QPA_PLATFORM=xcb
  # No window manager on that screen: the main window is given the whole screen from the start.
  set -- -geometry "$vnc_size+0+0" "$@"
fi

sock=$("$VIREO_ROOT/scripts/mariadb.sh" start "$run/db")
if [ -x "$VIREO_ROOT/scripts/demo-data.sh" ]; then
  "$VIREO_ROOT/scripts/demo-data.sh" "$sock" "$build"
fi
exe=$build/src/app/vireo-efd
if [ -x "$exe" ]; then
  if [ $vnc -eq 1 ]; then
    # TigerVNC's viewer takes a port after two colons (one colon is a display number, 5900 + N).
    echo "run-demo: the program is served to a VNC viewer on this machine only ($vnc_size):"
    echo "run-demo:   vncviewer localhost::$vnc_port"
    echo "run-demo: VNC password for this run: $password"
    echo "run-demo: from another machine: ssh -L $vnc_port:127.0.0.1:$vnc_port USER@THIS-MACHINE, then there"
    echo "run-demo:   vncviewer localhost::$vnc_port   (see README.md)"
  fi
  echo "run-demo: starting Vireo EFD; log in as admin, password admin (the demo server stops when it closes)"
  # Waited for in the background, so that a stop given to the script is heard at once and ends the program too.
  "$exe" "$@" &
  program_pid=$!
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  exit $status
else
  echo "The program is not built yet; it would run: $exe (server socket $sock)"
fi
