# Shared by the set-up scripts: package check, build, private server paths.
VIREO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# tzdata: the tests of dates run under America/Sao_Paulo too, whose summer time skipped the first hour of some days.
VIREO_PACKAGES=(cmake ninja-build g++ qt6-base-dev libqt6sql6-mysql libmariadb-dev libgtest-dev libgmock-dev
                libbenchmark-dev mariadb-server mariadb-client locales qt6-translations-l10n tzdata)

vireo_sudo() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

vireo_install_missing() {
  local missing=()
  for p in "${VIREO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    vireo_sudo apt-get update -qq
    vireo_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
  # The formatter tests run once under pt_BR to prove the output does not follow the locale.
  if ! locale -a 2>/dev/null | grep -qi '^pt_BR.utf8$'; then
    if [ -f /etc/locale.gen ]; then
      vireo_sudo sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
      grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | vireo_sudo tee -a /etc/locale.gen >/dev/null
      vireo_sudo locale-gen >/dev/null 2>&1 || true
    fi
  fi
}

# The servers (mariadbd) running, one record each, ended by a NUL: "PID STATE DATADIR", STATE "bootstrap" while it is
# still being installed, else "-"; DATADIR as the server was given it, links resolved, last in the record so that it
# may hold blanks or any other character. Read it with: while IFS=' ' read -r -d '' pid estado dados; do ...
vireo_servers() {
  local p argv a dados boot
  for p in /proc/[0-9]*; do
    mapfile -d '' argv 2>/dev/null <"$p/cmdline" || continue
    [ ${#argv[@]} -gt 0 ] || continue
    case ${argv[0]##*/} in mariadbd | mysqld) ;; *) continue ;; esac
    dados= boot=-
    for a in "${argv[@]}"; do
      case $a in --datadir=*) dados=${a#--datadir=} ;; --bootstrap) boot=bootstrap ;; esac
    done
    [ -z "$dados" ] || dados=$(realpath -m -- "$dados")
    printf '%s %s %s\0' "${p#/proc/}" "$boot" "$dados"
  done
}

# How many jobs the build (and test.sh's tests) run at once: CMAKE_BUILD_PARALLEL_LEVEL when set, else every core.
vireo_jobs() {
  local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
  if [ -z "$jobs" ]; then
    nproc
  elif [[ $jobs =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "$jobs"
  else
    echo "CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs (1 or more), not \"$jobs\"" >&2
    return 2
  fi
}

# vireo_build DIR TYPE [targets...]
vireo_build() {
  local dir=$1 type=$2 jobs; shift 2
  jobs=$(vireo_jobs) || exit 2
  cmake -S "$VIREO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}
}
