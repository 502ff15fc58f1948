#!/usr/bin/env bash
# Generation, "Salvar arquivo" and "Excluir" of both kinds of filing against their floors, side by side in one run
# on a private MariaDB server, on the demo and large sizes of vireo-demo-erp (Release build), for every bookkeeping
# form of the EFD Contribuições dialog and on each of the server's auto-increment lock modes. Beside each save, a
# save whose rename is refused after the counts were posted (a folder has taken the file's name): the time until
# the user is told, with everything undone. Both saves run with the editor's window open and give the statements
# they sent to the SPED database. In the editors of EFD ICMS/IPI and of the first EFD Contribuições form, one
# register's "Salvar " (its "Editar" dialog saved), "Adicionar" and "Excluir" (the question answered Yes), for each
# register of --registers, with the statements and SELECTs each sent and how long its transaction stayed open (a
# register the filing does not hold is reported as not run).
#
#   bench/run-bench.sh [--sizes "demo large"] [--modes "1 2"] [--forms "ic ii cc ci cp cn"] [--cap SECONDS]
#                      [--repeat N] [--period YYYY-MM] [--registers "C100 C400 0150"] [--build DIR] [--no-build]
#                      [--no-write]
#
# Forms of the EFD Contribuições generation (the dialog's choices that change the work; the others are codes):
#   ic  individual (C100/C170, C400), CF-e SAT consolidated (C860), proportional apportionment (0111)
#   ii  individual, CF-e SAT one by one (C800)
#   cc  consolidated (C180/C190, C490), CF-e SAT consolidated, direct apportionment: the demo company's choices
#   ci  consolidated, CF-e SAT one by one
#   cp  consolidated, CF-e SAT consolidated, proportional apportionment, both regimes (block M of both)
#   cn  consolidated without the coupon block
# Modes: innodb_autoinc_lock_mode of the server (scripts/mariadb.sh start DIR --innodb-autoinc-lock-mode=N); a
# server that does not start in the asked mode gives failed rows for it, not figures of another mode.
#
# Floors (same rows, same server):
#   generation  the bulk load of the rows the generation stored (multi-row INSERT, one transaction)
#               + one SELECT of the ERP rows the generation reads (documents of the period, lookup tables whole)
#   save        one SELECT of the filing's rows
#   delete      one DELETE of every register table (the database holds that filing only), one transaction
# Every measurement runs in a process of its own, which reports its peak resident memory and, for a generation,
# its own processor time; a save's also shows what the open editor held when it started and the peak the save
# added above that. A register's command is measured once, in a process of its own that opens the editor first
# (not measured), on the row in the middle of the register's list; in EFD Contribuições C400 stands for the printer
# register of the filing's form (C490 in a consolidated one). A run that reaches the cap (default 1200 s) is ended and reported as "did not finish within
# N s"; one that fails is reported with its message. Measurements on the demo size are taken --repeat times
# (default 3) and the best is kept; the large size runs once, and so does the delete, which ends the filing.
# "large/demo" is the large row's time per stored row over the demo row's of the same work and mode, and in
# brackets the same for their floors.
#
# The table goes to the terminal and, unless --no-write, between the markers of bench/RESULTS.md; the rest of
# that file (the baseline kept by hand) is left as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes="demo large"; modes="1 2"; forms="ic ii cc ci cp cn"; cap=1200; repeat=3; period=2024-01
registers="C100 C400 0150"
build=$root/build/release; do_build=1; write=1
usage="usage: $0 [--sizes \"demo large\"] [--modes \"1 2\"] [--forms \"ic ii cc ci cp cn\"] [--cap SECONDS] [--repeat N] [--period YYYY-MM] [--registers \"C100 C400 0150\"] [--build DIR] [--no-build] [--no-write]"
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes=$2; shift 2 ;;
    --modes) modes=$2; shift 2 ;;
    --forms) forms=$2; shift 2 ;;
    --cap) cap=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --period) period=$2; shift 2 ;;
    --registers) registers=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --no-write) write=0; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

# form_args KEY, form_label KEY: the generation's options and the table's words for a form.
form_args() {
  case "$1" in
    ic) echo "--ind-escri 2 --apro-cred 2 --inc-trib 1 --cupom 1 --sat-consolidado 1" ;;
    ii) echo "--ind-escri 2 --apro-cred 2 --inc-trib 1 --cupom 1 --sat-consolidado 0" ;;
    cc) echo "--ind-escri 1 --apro-cred 1 --inc-trib 1 --cupom 1 --sat-consolidado 1" ;;
    ci) echo "--ind-escri 1 --apro-cred 1 --inc-trib 1 --cupom 1 --sat-consolidado 0" ;;
    cp) echo "--ind-escri 1 --apro-cred 2 --inc-trib 3 --cupom 1 --sat-consolidado 1" ;;
    cn) echo "--ind-escri 1 --apro-cred 1 --inc-trib 1 --cupom 0 --sat-consolidado 1" ;;
    *) echo "run-bench: unknown form $1 (ic ii cc ci cp cn)" >&2; exit 2 ;;
  esac
}
form_label() {
  case "$1" in
    ic) echo "individual, SAT consolidated" ;;
    ii) echo "individual, SAT one by one" ;;
    cc) echo "consolidated, SAT consolidated" ;;
    ci) echo "consolidated, SAT one by one" ;;
    cp) echo "consolidated, SAT consolidated, proportional, both regimes" ;;
    cn) echo "consolidated, no coupon block" ;;
  esac
}
for f in $forms; do form_args "$f" >/dev/null; done
first_form=${forms%% *}
for r in $registers; do
  case "$r" in C100|C400|0150) ;; *) echo "run-bench: the registers are C100, C400 and 0150" >&2; exit 2 ;; esac
done
for m in $modes; do
  case "$m" in 0|1|2) ;; *) echo "run-bench: the modes are innodb_autoinc_lock_mode values (0, 1, 2)" >&2; exit 2 ;; esac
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
sock=""
stop_server() { "$root/scripts/mariadb.sh" stop "$work/db" >/dev/null 2>&1 || true; sock=""; }
cleanup() { stop_server; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
client=$(command -v mariadb || command -v mysql)
sql() { "$client" --no-defaults --socket="$sock" -uroot --default-character-set=utf8mb4 "$@"; }
newdb() {  # newdb NAME SCHEMA_FILE
  sql -e "DROP DATABASE IF EXISTS \`$1\`; CREATE DATABASE \`$1\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  sql "$1" <"$2"
}
load_avg() { cut -d' ' -f1-3 /proc/loadavg; }

# run ARGS...: one measurement; sets R_STATUS R_SECONDS R_CPU R_PEAK R_ROWS R_ID R_HELD R_SAVE R_STATEMENTS
# R_SELECTS R_REGISTER R_OPEN (and R_ERROR on failure).
run() {
  local out line
  out=$(timeout $((cap + 120)) "$bench" "$@" --socket "$sock" 2>"$work/stderr") || true
  line=$(printf '%s\n' "$out" | grep '^RESULT ' | tail -1)
  R_STATUS=error; R_SECONDS=0; R_CPU=""; R_PEAK=0; R_ROWS=0; R_ID=0; R_HELD=""; R_SAVE=""; R_STATEMENTS=""; R_ERROR=""
  R_SELECTS=""; R_REGISTER=""; R_OPEN=""
  [ -n "$line" ] || line="RESULT status=dnf seconds=$cap peak_kb=0"
  for kv in ${line#RESULT }; do
    case "$kv" in
      status=*) R_STATUS=${kv#*=} ;; seconds=*) R_SECONDS=${kv#*=} ;; peak_kb=*) R_PEAK=${kv#*=} ;;
      rows=*) R_ROWS=${kv#*=} ;; id=*) R_ID=${kv#*=} ;; held_kb=*) R_HELD=${kv#*=} ;; save_kb=*) R_SAVE=${kv#*=} ;;
      cpu_seconds=*) R_CPU=${kv#*=} ;; statements=*) R_STATEMENTS=${kv#*=} ;;
      selects=*) R_SELECTS=${kv#*=} ;; register=*) R_REGISTER=${kv#*=} ;; open_seconds=*) R_OPEN=${kv#*=} ;;
    esac
  done
  if [ "$R_STATUS" = error ]; then
    R_ERROR=$(grep 'vireo-bench: ' "$work/stderr" | grep -v 'message:' | tail -1 | sed 's/^vireo-bench: //; s/|/\\|/g')
  fi
}

# best N ARGS...: the fastest of N runs that ended well (or the first failure); same variables as run.
best() {
  local n=$1 i bs=""; shift
  local b_status b_seconds b_cpu b_peak b_rows b_id b_held b_save b_statements b_error
  for ((i = 0; i < n; i++)); do
    run "$@"
    if [ "$R_STATUS" != ok ]; then return; fi
    if [ -z "$bs" ] || awk -v a="$R_SECONDS" -v b="$bs" 'BEGIN { exit !(a < b) }'; then
      bs=$R_SECONDS; b_status=$R_STATUS; b_seconds=$R_SECONDS; b_cpu=$R_CPU; b_peak=$R_PEAK; b_rows=$R_ROWS
      b_id=$R_ID; b_held=$R_HELD; b_save=$R_SAVE; b_statements=$R_STATEMENTS; b_error=$R_ERROR
    fi
  done
  R_STATUS=$b_status; R_SECONDS=$b_seconds; R_CPU=$b_cpu; R_PEAK=$b_peak; R_ROWS=$b_rows; R_ID=$b_id
  R_HELD=$b_held; R_SAVE=$b_save; R_STATEMENTS=$b_statements; R_ERROR=$b_error
}

rows=()  # table lines
declare -A demo_per_row  # "mode|work" -> µs per stored row on demo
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
    ok) printf '%.2f s' "$R_SECONDS"; [ -z "$R_CPU" ] || printf ' (cpu %.2f)' "$R_CPU" ;;
    dnf) printf 'did not finish within %s s' "$cap" ;;
    *) printf 'failed: %s' "${R_ERROR:-see the log}" ;;
  esac
}
# against_demo SIZE MODE WORK PER_ROW FLOOR_PER_ROW: sets LD, the large/demo column: the large row's time per
# stored row over the demo row's, and in brackets the same for its floor (a consolidated form stores fewer rows
# per document read on large than on demo, which its floor's own growth shows). The demo's figures are kept when
# its row is made; not called in a subshell, which would lose them.
declare -A demo_floor_per_row
LD='—'
against_demo() {
  local key="$2|$3"
  LD='—'
  if [ "$1" = demo ]; then demo_per_row[$key]=$4; demo_floor_per_row[$key]=$5; return; fi
  local d=${demo_per_row[$key]:-} f=${demo_floor_per_row[$key]:-}
  if [ -n "$d" ] && [ "$4" != — ]; then
    LD=$(awk -v a="$4" -v b="$d" -v fa="$5" -v fb="$f" 'BEGIN {
      printf "%.2fx", a / b; if (fb > 0 && fa > 0) printf " (floor %.2fx)", fa / fb }')
  fi
}
row() { rows+=("| $*"); }

# measure SIZE MODE KIND LABEL ERP_READ_SECONDS GENERATION_ARGS...: the generation, its floor, the save and its floor.
measure() {
  local size=$1 mode=$2 kind=$3 label=$4 r_seconds=$5; shift 5
  local n=$repeat; [ "$size" = large ] && n=1
  local sped=bench_sped_${size}_$kind erp=bench_erp_$size i g_best="" g_cpu="" g_peak=0
  echo "run-bench: mode $mode, $size, $label generation" >&2
  for ((i = 0; i < n; i++)); do
    newdb "$sped" "$root/db/sped_schema.sql"
    run gerar "$@" --erp "$erp" --sped "$sped" --period "$period" --cap "$cap"
    [ "$R_STATUS" = ok ] || break
    if [ -z "$g_best" ] || awk -v a="$R_SECONDS" -v b="$g_best" 'BEGIN { exit !(a < b) }'; then
      g_best=$R_SECONDS; g_cpu=$R_CPU; g_peak=$R_PEAK
    fi
  done
  [ "$R_STATUS" = ok ] && { R_SECONDS=$g_best; R_CPU=$g_cpu; R_PEAK=$g_peak; }
  local g_status=$R_STATUS g_time g_seconds=$R_SECONDS id=$R_ID
  g_time=$(shown); g_peak=$R_PEAK
  if [ "$g_status" != ok ]; then
    row "$size | $mode | $label generation | $g_time | $(mb "$g_peak") MB | — | — | — | — | — |"
    row "$size | $mode | $label \"Salvar arquivo\" | not run: no filing | — | — | — | — | — | — |"
    row "$size | $mode | $label \"Salvar arquivo\" refused after the post | not run: no filing | — | — | — | — | — | — |"
    return
  fi
  best "$n" piso-gravacao --sped "$sped"
  local stored=$R_ROWS w_seconds=$R_SECONDS floor pr
  floor=$(awk -v a="$w_seconds" -v b="$r_seconds" 'BEGIN { printf "%.3f", a + b }')
  pr=$(per_row "$g_seconds" "$stored")
  against_demo "$size" "$mode" "$label generation" "$pr" "$(per_row "$floor" "$stored")"
  row "$size | $mode | $label generation | $g_time | $(mb "$g_peak") MB | $floor s (write $w_seconds + ERP read $r_seconds) | $(ratio "$g_seconds" "$floor") | $stored | $pr | $LD |"
  echo "run-bench: mode $mode, $size, $label save" >&2
  best "$n" salvar "$kind" --erp "$erp" --sped "$sped" --id "$id" --cap "$cap"
  local s_status=$R_STATUS s_time s_seconds=$R_SECONDS s_peak lines=$R_ROWS s_statements=$R_STATEMENTS f_seconds
  s_time=$(shown); s_peak=$(peak_save)
  echo "run-bench: mode $mode, $size, $label save refused after the post" >&2
  best "$n" salvar "$kind" --erp "$erp" --sped "$sped" --id "$id" --cap "$cap" --refused 1
  local x_status=$R_STATUS x_time x_seconds=$R_SECONDS x_peak x_statements=$R_STATEMENTS
  x_time=$(shown); x_peak=$(peak_save)
  best "$n" piso-leitura-sped --sped "$sped"; f_seconds=$R_SECONDS
  if [ "$s_status" = ok ]; then
    pr=$(per_row "$s_seconds" "$stored")
    against_demo "$size" "$mode" "$label save" "$pr" "$(per_row "$f_seconds" "$stored")"
    row "$size | $mode | $label \"Salvar arquivo\" ($lines lines, $s_statements statements) | $s_time | $s_peak | $f_seconds s (SELECT of the filing) | $(ratio "$s_seconds" "$f_seconds") | $stored | $pr | $LD |"
  else
    row "$size | $mode | $label \"Salvar arquivo\" | $s_time | $s_peak | $f_seconds s (SELECT of the filing) | — | $stored | — | — |"
  fi
  if [ "$x_status" = ok ]; then
    pr=$(per_row "$x_seconds" "$stored")
    against_demo "$size" "$mode" "$label refused save" "$pr" "$(per_row "$f_seconds" "$stored")"
    row "$size | $mode | $label \"Salvar arquivo\" refused after the post ($x_statements statements) | $x_time | $x_peak | $f_seconds s (SELECT of the filing) | $(ratio "$x_seconds" "$f_seconds") | $stored | $pr | $LD |"
  else
    row "$size | $mode | $label \"Salvar arquivo\" refused after the post | $x_time | $x_peak | $f_seconds s (SELECT of the filing) | — | $stored | — | — |"
  fi
  # One register's commands in the editor (EFD ICMS/IPI and the first EFD Contribuições form): each leaves the
  # filing one row changed, added or deleted.
  if [ "$kind" = icms ] || [ "$label" = "EFD Contribuições $(form_label "$first_form")" ]; then
    local reg acao caption
    for reg in $registers; do
      for acao in salvar adicionar excluir; do
        case "$acao" in salvar) caption='"Salvar " (Editar)' ;; adicionar) caption='"Adicionar"' ;; *) caption='"Excluir"' ;; esac
        echo "run-bench: mode $mode, $size, $label $reg $acao" >&2
        run registro "$kind" --erp "$erp" --sped "$sped" --id "$id" --registro "$reg" --acao "$acao" --cap "$cap"
        if [ "$R_STATUS" = ok ]; then
          row "$size | $mode | $label ${R_REGISTER:-$reg} $caption ($R_STATEMENTS statements, $R_SELECTS SELECTs, transaction open ${R_OPEN:-0} s) | $(shown) | $(mb "$R_PEAK") MB | — | — | $stored | — | — |"
        elif [[ "$R_ERROR" == "the list of $reg is empty" ]]; then
          row "$size | $mode | $label $reg $caption | not run: the filing holds no $reg | — | — | — | $stored | — | — |"
        else
          row "$size | $mode | $label $reg $caption | $(shown) | $(mb "$R_PEAK") MB | — | — | $stored | — | — |"
        fi
      done
    done
  fi
  # Last, once: the filing is gone after it.
  echo "run-bench: mode $mode, $size, $label delete" >&2
  best 1 piso-exclusao --sped "$sped"; local e_floor=$R_SECONDS
  run excluir "$kind" --erp "$erp" --sped "$sped" --id "$id" --cap "$cap"
  if [ "$R_STATUS" = ok ]; then
    pr=$(per_row "$R_SECONDS" "$stored")
    against_demo "$size" "$mode" "$label delete" "$pr" "$(per_row "$e_floor" "$stored")"
    row "$size | $mode | $label \"Excluir\" ($R_STATEMENTS statements) | $(shown) | $(mb "$R_PEAK") MB | $e_floor s (one DELETE per table) | $(ratio "$R_SECONDS" "$e_floor") | $stored | $pr | $LD |"
  else
    row "$size | $mode | $label \"Excluir\" | $(shown) | $(mb "$R_PEAK") MB | $e_floor s (one DELETE per table) | — | $stored | — | — |"
  fi
}

started=$(date +%s)
load_start=$(load_avg)
declare -A documentos  # size -> the ERP's documents
for mode in $modes; do
  stop_server
  sock=$("$root/scripts/mariadb.sh" start "$work/db" --innodb-autoinc-lock-mode="$mode")
  actual=$(sql -N -e "SELECT @@innodb_autoinc_lock_mode")
  for size in $sizes; do
    erp=bench_erp_$size
    if [ -z "$(sql -N -e "SHOW DATABASES LIKE '$erp'")" ]; then
      echo "run-bench: $size ERP ($period)" >&2
      [ -f "$work/erp_$size.sql" ] || "$generator" --size "$size" --seed 1 --period "$period" >"$work/erp_$size.sql" 2>"$work/erp_$size.log"
      sql -e "CREATE DATABASE \`$erp\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
      sql "$erp" <"$root/db/erp_schema.sql"
      sql "$erp" <"$work/erp_$size.sql"
      documentos[$size]=$(sed -n 's/.*(\(.*\)) in .*/\1/p' "$work/erp_$size.log")
    fi
    if [ "$actual" != "$mode" ]; then
      # Figures of another mode under this one's name would mislead: the rows say why there are none.
      why="the server started with innodb_autoinc_lock_mode = $actual (scripts/mariadb.sh took no server options)"
      labels=("EFD ICMS/IPI")
      for f in $forms; do labels+=("EFD Contribuições $(form_label "$f")"); done
      for label in "${labels[@]}"; do row "$size | $mode | $label generation | failed: $why | — | — | — | — | — | — |"; done
      continue
    fi
    n=$repeat; [ "$size" = large ] && n=1
    best "$n" piso-leitura-erp icms --erp "$erp" --period "$period"; r_icms=$R_SECONDS
    best "$n" piso-leitura-erp contribuicoes --erp "$erp" --period "$period"; r_epc=$R_SECONDS
    measure "$size" "$mode" icms "EFD ICMS/IPI" "$r_icms" icms
    for f in $forms; do
      # shellcheck disable=SC2046
      measure "$size" "$mode" contribuicoes "EFD Contribuições $(form_label "$f")" "$r_epc" contribuicoes $(form_args "$f")
    done
  done
done
for size in $sizes; do row "$size | | ERP: ${documentos[$size]:-} | | | | | | | |"; done
load_end=$(load_avg)
elapsed=$(( $(date +%s) - started ))

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
{
  echo "Run of $(date -u '+%Y-%m-%d %H:%M UTC'), commit $commit, period $period, seed 1, cap $cap s, best of $repeat on demo;"
  echo "$(nproc) cores, load average $load_start at the start and $load_end at the end; $((elapsed / 60)) min in all."
  echo "Mode: the server's innodb_autoinc_lock_mode. Forms of EFD Contribuições (bench/run-bench.sh): $forms."
  echo
  echo "| size | mode | work | time | peak memory | floor | ratio | stored rows | µs per row | large/demo |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  if [ -x "$primitivas" ] && [ -n "$sock" ]; then
    echo
    echo "Primitives (bench_primitivas, same server):"
    echo
    echo '```'
    "$primitivas" "$sock" 2>&1 || echo "bench_primitivas ended with status $?"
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
