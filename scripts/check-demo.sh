#!/usr/bin/env bash
# The road a user walks, on the demo company, for one month or several: both filings generated, the fiscal
# printer's files imported, blocks E and M recalculated, the ICMS obligation added in the editor and the files
# saved; then every file read back by the file checker. Its verdict is the first line the script prints on standard
# output ("0 falha(s) inesperada(s)"), then the expected failures, one line per rule with its count; then per file
# its lines and what failed. The build and the road's progress go to standard error.
# The demo company keeps no account codes: from November 2017 its EFD Contribuições files carry lines without
# COD_CTA and no chart of accounts (0500), which the validator refuses (the checker's rule conta_contabil) and the
# program's save report names; the user gives them in the editor. Its products have a nature of revenue
# (NATUREZARECEITA) only when monophasic (CST 04): the revenue of another product without contribution (CST 06 to 09)
# is kept in an M410/M810 with NAT_REC empty (the checker's rule obrigatorio on M410/M810 NAT_REC, and on no other
# field), which the generation's and the save's reports name, for the user to complete in the ERP or the editor.
# Those failures are listed and said to be that.
#
#   scripts/check-demo.sh [YYYY-MM ...]      (default: the previous month)
#
# Optional settings (environment):
#   VIREO_DEMO_SIZE   tiny | demo | large   (default demo)
#   VIREO_DEMO_SEED   whole number          (default 1: the demo ERP's seed, as scripts/demo-data.sh takes it)
#   VIREO_CHECK_OUT   folder that keeps the written files and the road's log (default .run/check-demo); the files
#                     of the former run stay there until this run has written its own
# Exit status: 0 when every file was written and passed but for the account codes left to the editor, 1 otherwise.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$VIREO_ROOT"
vireo_install_missing >&2
build=$VIREO_ROOT/build/check
vireo_build "$build" Release e2e_EstradaTest vireo-efd-check >&2

months=("$@")
[ ${#months[@]} -gt 0 ] || months=("$(date -d "$(date +%Y-%m-15) -1 month" +%Y-%m)")
for m in "${months[@]}"; do
  [[ $m =~ ^20[0-9]{2}-(0[1-9]|1[0-2])$ ]] || { echo "check-demo: the month must be YYYY-MM: $m" >&2; exit 2; }
done
size=${VIREO_DEMO_SIZE:-demo}
case $size in tiny|demo|large) ;; *) echo "check-demo: VIREO_DEMO_SIZE is tiny, demo or large" >&2; exit 2;; esac
out=${VIREO_CHECK_OUT:-$VIREO_ROOT/.run/check-demo}
mkdir -p "$out"
# The run writes into a folder of its own beside the former run's files, which it replaces only once it has written
# files of its own: an interrupted run, or one that wrote nothing, leaves them as they were.
rm -rf "$out"/.nova.*
nova=$(mktemp -d "$out/.nova.XXXXXX")

dbdir=$(mktemp -d /tmp/vireo-check-db.XXXXXX)
# The road's temporary folders (the program's folder, the printer files, the saves) go into a folder of the run's
# own, which goes with the run however it ends: a road stopped by a signal has no time to remove its own.
tmpdir=$(mktemp -d /tmp/vireo-check-tmp.XXXXXX)
road_pid=
cleanup() {
  if [ -n "$road_pid" ]; then
    kill "$road_pid" 2>/dev/null || true
    wait "$road_pid" 2>/dev/null || true
  fi
  "$VIREO_ROOT/scripts/mariadb.sh" stop "$dbdir" || true
  rm -rf "$dbdir" "$tmpdir" "$nova"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
sock=$("$VIREO_ROOT/scripts/mariadb.sh" start "$dbdir")

echo "check-demo: ${months[*]} ($size); files and log in $out" >&2
status=0
list=$(IFS=,; echo "${months[*]}")
log=$nova/estrada.log
road=0
# Waited for in the background, so that a stop given to the script is heard at once and not after the road.
TMPDIR=$tmpdir VIREO_TEST_MYSQL_SOCKET=$sock VIREO_SOURCE_DIR=$VIREO_ROOT VIREO_ESTRADA_MESES=$list \
  VIREO_ESTRADA_TAMANHO=$size VIREO_ESTRADA_PASTA=$nova QT_QPA_PLATFORM=offscreen \
  "$build/tests/e2e/e2e_EstradaTest" --gtest_filter='Meses/*' >"$log" 2>&1 &
road_pid=$!
wait "$road_pid" || road=$?
road_pid=
if [ $road -gt 128 ]; then
  echo "check-demo: the road was stopped (signal $((road - 128))); the former run's files stay in $out" >&2
  exit $road
fi
[ $road -eq 0 ] || status=1
shopt -s nullglob
files=("$nova"/*.txt)
if [ ${#files[@]} -eq 0 ]; then
  mv "$log" "$out/estrada-sem-arquivos.log"
  echo "check-demo: no file was written (log: $out/estrada-sem-arquivos.log); the former run's files stay in $out" >&2
  exit 1
fi
rm -f "$out"/*.txt "$out/estrada.log" "$out/estrada-sem-arquivos.log"
mv "${files[@]}" "$log" "$out"/
log=$out/estrada.log
files=("$out"/*.txt)
check=0
report=$("$build/src/sped/conferencia/vireo-efd-check" --esperada conta_contabil --esperada obrigatorio:M410:NAT_REC \
  --esperada obrigatorio:M810:NAT_REC "${files[@]}") || check=$?
printf '%s\n' "$report"
[ $check -eq 0 ] || status=1
# What stopped a step (a dialog refused, a save that failed, a message box), as the road reported it.
if grep -q '^Failed$' "$log"; then
  echo "check-demo: passos da estrada que falharam:"
  grep -A1 '^Failed$' "$log" | grep -v -e '^Failed$' -e '^--$' | sed 's/^/  /'
fi
if grep -q 'esperadas: .*da regra conta_contabil' <<<"$report"; then
  echo "check-demo: as falhas da regra conta_contabil são esperadas: a demo deixa as contas contábeis (COD_CTA, 0500)"
  echo "  para o editor, e o relatório da gravação do programa as nomeia; qualquer outra falha é inesperada"
fi
if grep -q 'esperadas: .*da regra obrigatorio em M[48]10 NAT_REC' <<<"$report"; then
  echo "check-demo: as falhas da regra obrigatorio em M410/M810 NAT_REC são esperadas: só os produtos monofásicos da"
  echo "  demo têm natureza da receita (NATUREZARECEITA); os relatórios da geração e da gravação nomeiam os demais"
fi
exit $status
