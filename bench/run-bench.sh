#!/usr/bin/env bash
# Generation and "Salvar arquivo" of both kinds of filing against their floors, side by side in one run on a
# private MariaDB server, on the demo and large sizes of vireo-demo-erp (Release build).
#
#   bench/run-bench.sh [--sizes "demo large"] [--cap SECONDS] [--repeat N] [--period YYYY-MM] [--build DIR]
#                      [--no-build] [--no-write]
#
# Floors (same rows, same server):
#   generation  the bulk load of the rows the generation stored (multi-row INSERT, one transaction)
#               + one SELECT of the ERP rows the generation reads (documents of the period, lookup tables whole)
#   save        one SELECT of the filing's rows
# Every measurement runs in a process of its own, which reports its peak resident memory; a save's also shows
# what the open editor held when it started and the peak the save added above that. A run that reaches
# the cap (default 1200 s) is ended and reported as "did not finish within N s". Measurements on the demo size
# are taken --repeat times (default 3) and the best is kept; the large size runs once.
#
# The table goes to the terminal and, unless --no-write, between the markers of bench/RESULTS.md; the rest of
# that file (the baseline kept by hand) is left as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes="demo large"; cap=1200; repeat=3; period=2024-01; build=$root/build/release; do_build=1; write=1
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes=$2; shift 2 ;;
    --cap) cap=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --period) period=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --no-write) write=0; shift ;;
    *) echo "usage: $0 [--sizes \"demo large\"] [--cap SECONDS] [--repeat N] [--period YYYY-MM] [--build DIR] [--no-build] [--no-write]" >&2; exit 2 ;;
  esac
done

if [ $do_build = 1 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVIREO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target vireo-bench vireo-demo-erp bench_primitivas >/dev/null
fi
bench=$build/bench/efd/vireo-bench
primitivas=$build/bench/platform/bench_primitivas
generator=$build/src/demo_erp/vireo-demo-erp
[ -x "$bench" ] && [ -x "$generator" ] || { echo "run-bench: build $bench and $generator first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vireo-bench.XXXXXX")
sock=$("$root/scripts/mariadb.sh" start "$work/db")
cleanup() { "$root/scripts/mariadb.sh" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
client=$(command -v mariadb || command -v mysql)
sql() { "$client" --no-defaults --socket="$sock" -uroot --default-character-set=utf8mb4 "$@"; }
newdb() {  # newdb NAME SCHEMA_FILE
  sql -e "DROP DATABASE IF EXISTS \`$1\`; CREATE DATABASE \`$1\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  sql "$1" <"$2"
}
load_avg() { cut -d' ' -f1-3 /proc/loadavg; }

# run ARGS...: one measurement; sets R_STATUS R_SECONDS R_PEAK R_ROWS R_ID R_HELD R_SAVE (and R_ERROR on failure).
run() {
  local out line
  out=$(timeout $((cap + 120)) "$bench" "$@" --socket "$sock" 2>"$work/stderr") || true
  line=$(printf '%s\n' "$out" | grep '^RESULT ' | tail -1)
  R_STATUS=error; R_SECONDS=0; R_PEAK=0; R_ROWS=0; R_ID=0; R_HELD=""; R_SAVE=""; R_ERROR=""
  [ -n "$line" ] || line="RESULT status=dnf seconds=$cap peak_kb=0"
  for kv in ${line#RESULT }; do
    case "$kv" in
      status=*) R_STATUS=${kv#*=} ;; seconds=*) R_SECONDS=${kv#*=} ;; peak_kb=*) R_PEAK=${kv#*=} ;;
      rows=*) R_ROWS=${kv#*=} ;; id=*) R_ID=${kv#*=} ;; held_kb=*) R_HELD=${kv#*=} ;; save_kb=*) R_SAVE=${kv#*=} ;;
    esac
  done
  if [ "$R_STATUS" = error ]; then
    R_ERROR=$(grep 'vireo-bench: ' "$work/stderr" | grep -v 'message:' | tail -1 | sed 's/^vireo-bench: //')
  fi
}

# best N ARGS...: the fastest of N runs that ended well (or the first failure); same variables as run.
best() {
  local n=$1 i bs=""; shift
  local b_status b_seconds b_peak b_rows b_id b_held b_save b_error
  for ((i = 0; i < n; i++)); do
    run "$@"
    if [ "$R_STATUS" != ok ]; then return; fi
    if [ -z "$bs" ] || awk -v a="$R_SECONDS" -v b="$bs" 'BEGIN { exit !(a < b) }'; then
      bs=$R_SECONDS; b_status=$R_STATUS; b_seconds=$R_SECONDS; b_peak=$R_PEAK; b_rows=$R_ROWS; b_id=$R_ID
      b_held=$R_HELD; b_save=$R_SAVE; b_error=$R_ERROR
    fi
  done
  R_STATUS=$b_status; R_SECONDS=$b_seconds; R_PEAK=$b_peak; R_ROWS=$b_rows; R_ID=$b_id; R_HELD=$b_held; R_SAVE=$b_save
  R_ERROR=$b_error
}

rows=()  # table lines
mb() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
# The peak column of a save: the process's peak, and how much of it the open editor held and the save added.
peak_save() {
  if [ -n "$R_HELD" ] && [ -n "$R_SAVE" ]; then printf '%s MB (editor %s + save %s)' "$(mb "$R_PEAK")" "$(mb "$R_HELD")" "$(mb "$R_SAVE")"
  else printf '%s MB' "$(mb "$R_PEAK")"; fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else printf "—" }'; }
per_row() { awk -v s="$1" -v n="$2" 'BEGIN { if (n > 0) printf "%.1f", s * 1e6 / n; else printf "—" }'; }
shown() {  # the time column of a measurement
  case "$R_STATUS" in
    ok) printf '%.2f s' "$R_SECONDS" ;;
    dnf) printf 'did not finish within %s s' "$cap" ;;
    *) printf 'failed: %s' "${R_ERROR:-see the log}" ;;
  esac
}

started=$(date +%s)
load_start=$(load_avg)
for size in $sizes; do
  n=$repeat; [ "$size" = large ] && n=1
  erp=bench_erp_$size
  echo "run-bench: $size ERP ($period)" >&2
  sql -e "DROP DATABASE IF EXISTS \`$erp\`; CREATE DATABASE \`$erp\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  sql "$erp" <"$root/db/erp_schema.sql"
  "$generator" --size "$size" --seed 1 --period "$period" 2>"$work/erp.log" | sql "$erp"
  documentos=$(sed -n 's/.*(\(.*\)) in .*/\1/p' "$work/erp.log")
  for kind in icms contribuicoes; do
    label=$([ $kind = icms ] && echo "EFD ICMS/IPI" || echo "EFD Contribuições")
    sped=bench_sped_${size}_$kind
    echo "run-bench: $size $kind generation" >&2
    g_status=""; g_best=""
    for ((i = 0; i < n; i++)); do
      newdb "$sped" "$root/db/sped_schema.sql"
      run gerar $kind --erp "$erp" --sped "$sped" --period "$period" --cap "$cap"
      [ "$R_STATUS" = ok ] || break
      if [ -z "$g_best" ] || awk -v a="$R_SECONDS" -v b="$g_best" 'BEGIN { exit !(a < b) }'; then g_best=$R_SECONDS; g_peak=$R_PEAK; fi
    done
    [ "$R_STATUS" = ok ] && { R_SECONDS=$g_best; R_PEAK=$g_peak; }
    g_status=$R_STATUS; g_time=$(shown); g_seconds=$R_SECONDS; g_peak=$R_PEAK; id=$R_ID
    if [ "$g_status" = ok ]; then
      best "$n" piso-gravacao --sped "$sped"; stored=$R_ROWS; w_seconds=$R_SECONDS
      best "$n" piso-leitura-erp $kind --erp "$erp" --period "$period"; r_seconds=$R_SECONDS
      floor=$(awk -v a="$w_seconds" -v b="$r_seconds" 'BEGIN { printf "%.3f", a + b }')
      rows+=("| $size | $label generation | $g_time | $(mb "$g_peak") MB | $floor s (write $w_seconds + ERP read $r_seconds) | $(ratio "$g_seconds" "$floor") | $stored | $(per_row "$g_seconds" "$stored") |")
      echo "run-bench: $size $kind save" >&2
      best "$n" salvar $kind --erp "$erp" --sped "$sped" --id "$id" --cap "$cap"; s_status=$R_STATUS; s_time=$(shown); s_seconds=$R_SECONDS; s_peak=$(peak_save); lines=$R_ROWS
      best "$n" piso-leitura-sped --sped "$sped"; f_seconds=$R_SECONDS
      if [ "$s_status" = ok ]; then
        rows+=("| $size | $label \"Salvar arquivo\" ($lines lines) | $s_time | $s_peak | $f_seconds s (SELECT of the filing) | $(ratio "$s_seconds" "$f_seconds") | $stored | $(per_row "$s_seconds" "$stored") |")
      else
        rows+=("| $size | $label \"Salvar arquivo\" | $s_time | $s_peak | $f_seconds s (SELECT of the filing) | — | $stored | — |")
      fi
    else
      rows+=("| $size | $label generation | $g_time | $(mb "$g_peak") MB | — | — | — | — |")
      rows+=("| $size | $label \"Salvar arquivo\" | not run: no filing | — | — | — | — | — |")
    fi
  done
  rows+=("| $size | ERP: $documentos | | | | | | |")
done
elapsed=$(( $(date +%s) - started ))

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
{
  echo "Run of $(date -u '+%Y-%m-%d %H:%M UTC'), commit $commit, period $period, seed 1, cap $cap s, best of $repeat on demo;"
  echo "$(nproc) cores, load average $load_start at the start and $(load_avg) at the end; $((elapsed / 60)) min in all."
  echo
  echo "| size | work | time | peak memory | floor | ratio | stored rows | µs per row |"
  echo "|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  if [ -x "$primitivas" ]; then
    echo
    echo "Primitives (bench_primitivas, same server):"
    echo
    echo '```'
    "$primitivas" "$sock" 2>&1
    echo '```'
  fi
} >"$work/table.md"
cat "$work/table.md"

results=$root/bench/RESULTS.md
if [ $write = 1 ] && [ -f "$results" ] && grep -q '^<!-- last-run -->' "$results"; then
  awk -v table="$work/table.md" '
    /^<!-- last-run -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
    /^<!-- \/last-run -->/ { skip = 0 }
    !skip { print }' "$results" >"$work/results.md"
  cp "$work/results.md" "$results"
  echo "run-bench: figures written to $results" >&2
fi
