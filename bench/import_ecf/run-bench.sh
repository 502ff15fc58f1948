#!/usr/bin/env bash
# Peak memory of the ECF import against the size of the printer file, on a private MariaDB server (Release build).
#
#   bench/import_ecf/run-bench.sh [--sizes "20 200"] [--perfil 0|1|2] [--tipo icms|contribuicoes] [--build DIR]
#                                 [--no-build]
#
# For each size (MB) a printer file of one month is generated (the same load every day, more printers for a
# bigger file; the ERP's own item codes), then measured in processes of their own:
#   reader     the first reading (checks, summary) and the stream of registers, without a database
#   import     the "Importar TXT (CF)" command into a new filing of a fresh SPED database, the demo ERP behind it
# Each line gives the seconds and the peak resident memory of its process; the memory should not grow with the
# file. Profile 1 (B, the default) stores the totalisers' items (C425) and reads the coupons (C460/C470) through;
# profile 0 (A) stores every coupon and item as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
sizes="20 200"; perfil=1; tipo=icms; build=$root/build/release; do_build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes=$2; shift 2 ;;
    --perfil) perfil=$2; shift 2 ;;
    --tipo) tipo=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    *) echo "usage: $0 [--sizes \"20 200\"] [--perfil 0|1|2] [--tipo icms|contribuicoes] [--build DIR] [--no-build]" >&2
       exit 2 ;;
  esac
done

if [ $do_build = 1 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVIREO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target bench_import_ecf vireo-demo-erp >/dev/null
fi
bench=$build/bench/import_ecf/bench_import_ecf
generator=$build/src/demo_erp/vireo-demo-erp

work=$(mktemp -d /tmp/vireo-bench-ecf.XXXXXX)
cleanup() { "$root/scripts/mariadb.sh" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
sock=$("$root/scripts/mariadb.sh" start "$work/db")
client=$(command -v mariadb || command -v mysql)
sql() { "$client" --no-defaults --socket="$sock" -uroot --default-character-set=utf8mb4 "$@"; }

period=2024-03
sql -e "CREATE DATABASE bench_erp CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
sql bench_erp < "$root/db/erp_schema.sql"
"$generator" --size tiny --seed 1 --period "$period" 2>/dev/null | sql bench_erp

campo() { sed -n "s/.*fase=$1 .*$2=\([^ ]*\).*/\1/p" "$3" | tail -1; }

printf '%-8s %-14s %-10s %-12s %-12s\n' "size" "measure" "seconds" "peak RSS MB" "detail"
for mb in $sizes; do
  pasta=$work/ecf_$mb
  mkdir -p "$pasta"
  "$bench" gerar --arquivo "$pasta/caixa_$mb.txt" --mb "$mb" --period "$period" --socket "$sock" --erp bench_erp \
    > "$work/gerar.out"
  bytes=$(campo gerar bytes "$work/gerar.out")

  "$bench" ler --arquivo "$pasta/caixa_$mb.txt" > "$work/ler.out"
  for fase in primeira_leitura segunda_leitura; do
    printf '%-8s %-14s %-10s %-12s %-12s\n' "${mb}MB" "$fase" "$(campo $fase seconds "$work/ler.out")" \
      "$(( $(campo $fase peak_kb "$work/ler.out") / 1024 ))" "bytes=$bytes"
  done

  sql -e "DROP DATABASE IF EXISTS bench_sped; CREATE DATABASE bench_sped CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  sql bench_sped < "$root/db/sped_schema.sql"
  "$bench" importar --socket "$sock" --erp bench_erp --sped bench_sped --pasta "$pasta" --period "$period" \
    --perfil "$perfil" --tipo "$tipo" > "$work/importar.out" 2> "$work/importar.err" || {
      echo "import of ${mb}MB failed:" >&2; cat "$work/importar.err" >&2; exit 1; }
  for fase in leitura importacao; do
    printf '%-8s %-14s %-10s %-12s %-12s\n' "${mb}MB" "import:$fase" "$(campo $fase seconds "$work/importar.out")" \
      "$(( $(campo $fase peak_kb "$work/importar.out") / 1024 ))" \
      "$(sed -n "s/.*fase=$fase .*\(linhas_gravadas=[0-9]*\).*/\1/p" "$work/importar.out")"
  done
  rm -rf "$pasta"
done
