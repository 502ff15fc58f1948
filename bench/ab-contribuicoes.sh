#!/usr/bin/env bash
# EFD Contribuições generation and "Salvar arquivo" of two builds, alternated on one private MariaDB server over
# one ERP database, so that both meet the same machine: per round and build, a new SPED database from the build's
# own schema, `vireo-bench gerar contribuicoes`, then `vireo-bench salvar contribuicoes` of that filing. Prints one
# line per run (wall and processor seconds of each phase, the load average when it started), then the medians per
# build and phase, and says whether the saved files of the two builds are the same byte for byte (each file against
# the first round's file of the same name by the build before).
#
#   bench/ab-contribuicoes.sh --before BUILD_DIR --after BUILD_DIR [--rounds N] [--size large|demo]
#                             [--period YYYY-MM] [--keep DIR] [--icms] [-- GENERATION_OPTIONS...]
#
# The build folders are Release builds of vireo-bench (bench/run-bench.sh builds one); each build reads its SPED
# schema from the source tree its CMakeCache.txt names. --icms also times the EFD ICMS/IPI generation and its
# "Salvar arquivo" per round, with the load average when its generation started, and compares its file too.
# Options after -- go to the EFD Contribuições generation (its dialog's choices, see bench/efd/BenchEFD.cpp); the
# default is the demo company's: consolidated, CF-e SAT consolidated, direct apportionment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
before=""; after=""; rounds=2; size=large; period=2025-06; keep=""; icms=0
form=(--ind-escri 1 --apro-cred 1 --inc-trib 1 --cupom 1 --sat-consolidado 1)
usage="usage: $0 --before BUILD_DIR --after BUILD_DIR [--rounds N] [--size large|demo] [--period YYYY-MM] [--keep DIR] [--icms]"
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$2; shift 2 ;;
    --after) after=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --period) period=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --icms) icms=1; shift ;;
    --) shift; form=("$@"); break ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ -n "$before" ] && [ -n "$after" ] || { echo "$usage" >&2; exit 2; }
source_of() { sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt"; }
for b in "$before" "$after"; do
  [ -x "$b/bench/efd/vireo-bench" ] || { echo "ab-contribuicoes: $b/bench/efd/vireo-bench is not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vireo-ab.XXXXXX")
[ -n "$keep" ] || keep=$work/files
mkdir -p "$keep"
sock=""
cleanup() { [ -z "$sock" ] || "$root/scripts/mariadb.sh" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
sock=$("$root/scripts/mariadb.sh" start "$work/db")
client=$(command -v mariadb || command -v mysql)
sql() { "$client" --no-defaults --socket="$sock" -uroot --default-character-set=utf8mb4 "$@"; }
newdb() {  # newdb NAME SCHEMA_FILE
  sql -e "DROP DATABASE IF EXISTS \`$1\`; CREATE DATABASE \`$1\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  sql "$1" <"$2"
}
echo "ab-contribuicoes: the $size ERP of $period (seed 1)" >&2
"$after/src/demo_erp/vireo-demo-erp" --size "$size" --seed 1 --period "$period" >"$work/erp.sql"
newdb ab_erp "$(source_of "$after")/db/erp_schema.sql"
sql ab_erp <"$work/erp.sql"
rm -f "$work/erp.sql"

field() { printf '%s\n' "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
declare -A wall cpu
# one BUILD LABEL ROUND: generation and save of one build, one line of figures.
one() {
  local build=$1 label=$2 r=$3 out line id g s load
  local bench=$build/bench/efd/vireo-bench
  load=$(cut -d' ' -f1 /proc/loadavg)
  newdb ab_sped "$(source_of "$build")/db/sped_schema.sql"
  out=$("$bench" gerar contribuicoes --socket "$sock" --erp ab_erp --sped ab_sped --period "$period" "${form[@]}" \
    2>"$work/err") || { cat "$work/err" >&2; exit 1; }
  g=$(printf '%s\n' "$out" | grep '^RESULT ' | tail -1)
  [ "$(field "$g" status)" = ok ] || { echo "ab-contribuicoes: $label generation: $g" >&2; exit 1; }
  id=$(field "$g" id)
  rm -rf "$keep/$label-$r"; mkdir -p "$keep/$label-$r"
  out=$("$bench" salvar contribuicoes --socket "$sock" --erp ab_erp --sped ab_sped --id "$id" --keep "$keep/$label-$r" \
    2>"$work/err") || { cat "$work/err" >&2; exit 1; }
  s=$(printf '%s\n' "$out" | grep '^RESULT ' | tail -1)
  [ "$(field "$s" status)" = ok ] || { echo "ab-contribuicoes: $label save: $s" >&2; exit 1; }
  wall[$label,gen]+="$(field "$g" seconds) "; cpu[$label,gen]+="$(field "$g" cpu_seconds) "
  wall[$label,save]+="$(field "$s" seconds) "; cpu[$label,save]+="$(field "$s" cpu_seconds) "
  line="round $r $label load $load: generation $(field "$g" seconds) s (cpu $(field "$g" cpu_seconds)), save"
  line+=" $(field "$s" seconds) s (cpu $(field "$s" cpu_seconds)), $(field "$s" rows) lines"
  if [ $icms = 1 ]; then
    load=$(cut -d' ' -f1 /proc/loadavg)
    newdb ab_sped "$(source_of "$build")/db/sped_schema.sql"
    g=$("$bench" gerar icms --socket "$sock" --erp ab_erp --sped ab_sped --period "$period" 2>"$work/err" |
      grep '^RESULT ' | tail -1) || { cat "$work/err" >&2; exit 1; }
    [ "$(field "$g" status)" = ok ] || { echo "ab-contribuicoes: $label EFD ICMS/IPI generation: $g" >&2; exit 1; }
    s=$("$bench" salvar icms --socket "$sock" --erp ab_erp --sped ab_sped --id "$(field "$g" id)" \
      --keep "$keep/$label-$r" 2>"$work/err" | grep '^RESULT ' | tail -1) || { cat "$work/err" >&2; exit 1; }
    [ "$(field "$s" status)" = ok ] || { echo "ab-contribuicoes: $label EFD ICMS/IPI save: $s" >&2; exit 1; }
    wall[$label,icms]+="$(field "$g" seconds) "; cpu[$label,icms]+="$(field "$g" cpu_seconds) "
    wall[$label,icms-save]+="$(field "$s" seconds) "; cpu[$label,icms-save]+="$(field "$s" cpu_seconds) "
    line+="; EFD ICMS/IPI load $load: generation $(field "$g" seconds) s (cpu $(field "$g" cpu_seconds)), save"
    line+=" $(field "$s" seconds) s (cpu $(field "$s" cpu_seconds)), $(field "$s" rows) lines"
  fi
  echo "$line"
}
for ((r = 1; r <= rounds; r++)); do
  # The order turns each round, so neither build always runs first.
  if ((r % 2)); then one "$before" before "$r"; one "$after" after "$r"
  else one "$after" after "$r"; one "$before" before "$r"; fi
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
phases="gen save"; [ $icms = 0 ] || phases+=" icms icms-save"
for p in $phases; do
  for label in before after; do
    echo "median $label $p: $(echo "${wall[$label,$p]}" | median) s (cpu $(echo "${cpu[$label,$p]}" | median))"
  done
done
same=yes
for f in "$keep"/before-*/* "$keep"/after-*/*; do
  cmp -s "$f" "$keep/before-1/$(basename "$f")" || { same=no; echo "differs: $f" >&2; }
done
echo "files the same byte for byte: $same"
