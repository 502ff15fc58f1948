#!/usr/bin/env bash
# scripts/test.sh stopped part way, as Ctrl-C stops it (SIGINT to its process group) or as a session ends (SIGTERM):
# wherever it stood (its own server starting, a test's server being installed, a test's server running), it ends
# with the signal and leaves no process and no folder of its run behind; the next run starts clean and passes.
# The run under test takes a subset of its own: the case of DbSmoke whose test starts a server of its own, and a test
# that holds a server of its own until it is stopped, so that each interruption point is reached for sure.
# Arguments: the db_DbSmokeTest binary; "espaco" to run test.sh in a folder whose path holds a blank (TMPDIR of a
# user's folder such as "/home/ana/área de trabalho"), at the points where its servers are found by their folder;
# "longa" in a folder too deep for its servers' sockets, which lie in short folders of their own in /tmp.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/common.sh"
smoke=$(realpath "$1")
modo=${2:-}
case $modo in
espaco) nome="i x" ;;
longa) nome="pasta de trabalho com acentuação e um nome longo o bastante para os sockets passarem do limite" ;;
*) nome=i ;;
esac
work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/$nome.XXXXXX")" && pwd -P)
corrida=

# Stopped itself, it stops the run under test; what a failing run left is ended by its process id, so that the test
# leaves nothing behind either.
fim() {
  if [ -n "$corrida" ]; then kill -TERM -- "-$corrida" 2>/dev/null; wait "$corrida"; fi
  local p
  for p in $(restos | cut -d' ' -f1); do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap fim EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkdir "$work/ctest"
# A test that starts a server of its own in its temporary folder and holds it until it is stopped.
cat >"$work/ctest/mantido.sh" <<MANTIDO
d=\$(mktemp -d "\$TMPDIR/vireo-test-server-XXXXXX") && "$root/scripts/mariadb.sh" start "\$d" && exec sleep 600
MANTIDO
cat >"$work/ctest/CTestTestfile.cmake" <<CTEST
add_test(servidor_proprio "$smoke" "--gtest_filter=DbSmoke.AServerStartingLeavesTheTemporaryTablesOfTheOthersAlone")
set_tests_properties(servidor_proprio PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
add_test(servidor_mantido bash "$work/ctest/mantido.sh")
CTEST

falhas=0
falhar() {
  echo "FALHA ($cenario): $*"
  falhas=$((falhas + 1))
}

# What the run under test left: every process whose command line, folder or TMPDIR lies in $work.
restos() {
  local p argv a
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" != $$ ] || continue
    mapfile -d '' argv 2>/dev/null <"$p/cmdline" || continue
    [ ${#argv[@]} -gt 0 ] || continue
    local achou=
    for a in "${argv[@]}"; do [[ $a == *"$work"/* ]] && achou=1; done
    [[ $(readlink "$p/cwd" 2>/dev/null) == "$work"/* ]] && achou=1
    if [ -z "$achou" ]; then
      local env
      mapfile -d '' env 2>/dev/null <"$p/environ" || true
      for a in "${env[@]}"; do [[ $a == "TMPDIR=$work" || $a == "TMPDIR=$work"/* ]] && achou=1; done
    fi
    [ -z "$achou" ] || echo "${p#/proc/} ${argv[*]}"
  done
}

# Whether a server (mariadbd) runs on a data folder matching `padrao`, installing (`--bootstrap`) or serving.
servidor() {
  local padrao=$1 instalando=$2 pid estado dados
  while IFS=' ' read -r -d '' pid estado dados; do
    # shellcheck disable=SC2053
    [[ $dados == $padrao ]] || continue
    if [ "$instalando" = 1 ] && [ "$estado" = bootstrap ]; then return 0; fi
    if [ "$instalando" = 0 ] && [ "$estado" != bootstrap ]; then return 0; fi
  done < <(vireo_servers)
  return 1
}

# Starts scripts/test.sh on the subset in a process group of its own, as a terminal's foreground job is.
iniciar() {
  set -m
  TMPDIR=$work VIREO_TEST_SKIP_BUILD=1 VIREO_TEST_BUILD=$work/ctest CMAKE_BUILD_PARALLEL_LEVEL=2 \
    bash "$root/scripts/test.sh" "$@" >"$work/saida.txt" 2>&1 &
  corrida=$!
  set +m
}

# Nothing of the run left: no process, no folder but the subset's.
conferir_limpo() {
  local r
  r=$(restos)
  [ -z "$r" ] || falhar "processos deixados: $r"
  r=$(cd "$work" && ls -A | grep -vx -e ctest -e saida.txt)
  [ -z "$r" ] || falhar "pastas deixadas em $work: $r"
  # The folders of scripts/mariadb.sh in /tmp that lead back into the run: the link a server of a folder with a blank
  # is installed through, the short folder of a socket.
  local l
  for l in /tmp/vireo-mariadb.*/d; do
    if [ -L "$l" ] && [[ $(readlink "$l") == "$work"/* ]]; then falhar "ligação deixada: $l"; fi
  done
}

# cenario NAME SIGNAL PATTERN INSTALLING [pid]: the run is stopped by SIGNAL to its process group (to its process
# alone with "pid") once a server of PATTERN is installing or up.
interromper() {
  cenario=$1
  local sinal=$2 padrao=$3 instalando=$4 alvo=${5:-grupo} esperado
  local inicio=$SECONDS inicio_parada
  iniciar
  local pronto=
  while [ $((SECONDS - inicio)) -lt 180 ]; do
    if servidor "$work/vireo-test.*/$padrao" "$instalando"; then pronto=1; break; fi
    kill -0 "$corrida" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$pronto" ] || falhar "o ponto de interrupção não chegou: $(tail -5 "$work/saida.txt")"
  inicio_parada=$SECONDS
  if [ "$alvo" = pid ]; then kill "-$sinal" "$corrida"; else kill "-$sinal" -- "-$corrida"; fi
  local status=0
  wait "$corrida" || status=$?
  corrida=
  esperado=$((128 + $(kill -l "$sinal")))
  [ "$status" = "$esperado" ] || falhar "saiu com $status, não $esperado: $(tail -5 "$work/saida.txt")"
  conferir_limpo
  echo "$cenario: interrompido aos $((inicio_parada - inicio)) s, limpo em $((SECONDS - inicio_parada)) s"
}

if [ "$modo" = espaco ]; then
  interromper "pasta com espaço, servidor da execução sendo instalado" INT "db/*" 1
  interromper "pasta com espaço, servidor de um teste no ar" INT "vireo-test-server-*/*" 0
elif [ "$modo" = longa ]; then
  interromper "pasta longa, servidor da execução sendo instalado" INT "db/*" 1
  interromper "pasta longa, servidor de um teste sendo instalado" INT "vireo-test-server-*/*" 1
  interromper "pasta longa, servidor de um teste no ar" INT "vireo-test-server-*/*" 0
  interromper "pasta longa, servidor de um teste no ar, SIGTERM ao test.sh só" TERM "vireo-test-server-*/*" 0 pid
else
  interromper "servidor da execução sendo instalado" INT "db/*" 1
  interromper "servidor da execução subindo" INT "db/*" 0
  interromper "servidor de um teste sendo instalado" INT "vireo-test-server-*/*" 1
  interromper "servidor de um teste no ar" INT "vireo-test-server-*/*" 0
  interromper "servidor de um teste no ar, SIGTERM" TERM "vireo-test-server-*/*" 0
  interromper "servidor de um teste no ar, SIGTERM ao test.sh só" TERM "vireo-test-server-*/*" 0 pid
fi

cenario="a execução seguinte"
iniciar -R servidor_proprio
status=0
wait "$corrida" || status=$?
corrida=
[ "$status" = 0 ] || falhar "saiu com $status: $(tail -20 "$work/saida.txt")"
grep -q "100% tests passed, 0 tests failed out of 1" "$work/saida.txt" || falhar "$(tail -5 "$work/saida.txt")"
conferir_limpo

[ "$falhas" = 0 ] && echo "test.sh interrompido: nada deixado" && exit 0
exit 1
