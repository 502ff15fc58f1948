#!/usr/bin/env bash
# scripts/mariadb.sh in a folder whose socket path would pass the 107 bytes a socket path may take (a user's folder
# deep under "/home/ana/área de trabalho", or a test run under such a TMPDIR): the server starts with its socket in a
# short folder that is the owner's alone, answers there, is found again by a second start and by stop, keeps its
# socket across a stop and a start, and leaves nothing once stopped; a server that cannot start says why at once,
# in its own words, and leaves nothing either.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/common.sh"
mariadb_sh=$root/scripts/mariadb.sh
base=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/pasta longa.XXXXXX")" && pwd -P)
dir="$base/área de trabalho, com um nome longo o bastante para o socket passar do limite/servidor"

fim() {
  "$mariadb_sh" stop "$dir" >/dev/null 2>&1
  local pid
  for pid in $(servidores); do kill -KILL "$pid" 2>/dev/null; done
  for l in /tmp/vireo-mariadb.*/d; do
    if [ -L "$l" ] && [[ $(readlink "$l") == "$base"/* ]]; then rm -rf "${l%/d}"; fi
  done
  rm -rf "$base"
}
trap fim EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

falhas=0
falhar() {
  echo "FALHA ($cenario): $*"
  falhas=$((falhas + 1))
}
bytes() { printf '%s' "$1" | wc -c; }

# The servers (mariadbd) whose data lies in $base.
servidores() {
  local pid _ dados
  while IFS=' ' read -r -d '' pid _ dados; do
    if [[ $dados == "$base"/* ]]; then echo "$pid"; fi
  done < <(vireo_servers)
}

sql() { mariadb --no-defaults -uroot --socket="$1" -N -B -e "$2" 2>&1; }

# Nothing of the server left: no process, no short folder leading back to $dir, no socket.
conferir_nada() {
  local r l
  r=$(servidores)
  [ -z "$r" ] || falhar "servidor deixado: $r"
  for l in /tmp/vireo-mariadb.*/d; do
    if [ -L "$l" ] && [[ $(readlink "$l") == "$base"/* ]]; then falhar "pasta curta deixada: ${l%/d}"; fi
  done
  [ ! -e "$1" ] || falhar "socket deixado: $1"
}

cenario="início"
[ "$(bytes "$dir/mysqld.sock")" -gt 107 ] || falhar "a pasta do teste não passa do limite: $dir"
sock=$("$mariadb_sh" start "$dir" 2>"$base/erro.txt") || falhar "não subiu: $(cat "$base/erro.txt")"
if [ -n "$sock" ]; then
  [ "$(bytes "$sock")" -le 107 ] || falhar "socket longo demais: $sock"
  [ -S "$sock" ] || falhar "não é um socket: $sock"
  curta=$(dirname "$sock")
  [[ $curta == /tmp/vireo-mariadb.* ]] || falhar "pasta curta fora do lugar: $curta"
  [ -O "$curta" ] && [ "$(stat -c %a "$curta")" = 700 ] || falhar "pasta curta aberta a outros: $(stat -c '%U %a' "$curta")"
  [ "$(stat -c %a "$dir")" = 700 ] || falhar "pasta do servidor aberta a outros: $(stat -c %a "$dir")"
  r=$(sql "$sock" "SELECT @@datadir; CREATE DATABASE guardado; CREATE TABLE guardado.t (v VARCHAR(20));
                   INSERT INTO guardado.t VALUES ('ação')")
  [ "$r" = "$dir/data/" ] || falhar "o socket não leva ao servidor da pasta: $r"
  pid=$(cat "$dir/mysqld.pid")

  cenario="segundo start"
  s2=$("$mariadb_sh" start "$dir" 2>&1) || falhar "recusado: $s2"
  [ "$s2" = "$sock" ] || falhar "outro socket: $s2, não $sock"
  [ "$(cat "$dir/mysqld.pid")" = "$pid" ] || falhar "outro servidor"
  [ "$(servidores | wc -l)" = 1 ] || falhar "servidores: $(servidores | tr '\n' ' ')"
  s3=$("$mariadb_sh" start "$dir" --max-connections=10 2>&1) && falhar "outras opções aceitas: $s3"
  [[ $s3 == *"runs with other options"* ]] || falhar "outras opções: $s3"

  cenario="stop"
  "$mariadb_sh" stop "$dir" || falhar "stop saiu com $?"
  conferir_nada "$sock"
  [ ! -e "$curta" ] || falhar "pasta curta deixada: $curta"

  cenario="start depois do stop"
  s4=$("$mariadb_sh" start "$dir" 2>&1) || falhar "não subiu: $s4"
  # Its clients keep the socket they had.
  [ "$s4" = "$sock" ] || falhar "outro socket: $s4, não $sock"
  r=$(sql "$s4" "SELECT v FROM guardado.t")
  [ "$r" = "ação" ] || falhar "os dados não voltaram: $r"
  "$mariadb_sh" stop "$dir" || falhar "stop saiu com $?"
  conferir_nada "$sock"
fi

cenario="servidor que não sobe"
inicio=$SECONDS
"$mariadb_sh" start "$dir" --opcao-que-nao-existe=1 >"$base/saida.txt" 2>"$base/erro.txt"
status=$?
[ "$status" = 1 ] || falhar "saiu com $status"
[ $((SECONDS - inicio)) -lt 20 ] || falhar "esperou $((SECONDS - inicio)) s por um servidor que já tinha saído"
[ ! -s "$base/saida.txt" ] || falhar "deu um socket: $(cat "$base/saida.txt")"
primeira=$(head -1 "$base/erro.txt")
[[ $primeira == *"MariaDB did not start in $dir: "*"unknown variable 'opcao-que-nao-existe=1'" ]] ||
  falhar "a mensagem não diz por quê: $(cat "$base/erro.txt")"
grep -q '\[ERROR\] Aborting' "$base/erro.txt" || falhar "sem as últimas linhas do log: $(cat "$base/erro.txt")"
conferir_nada "$sock"

[ "$falhas" = 0 ] && echo "servidor em pasta longa: sobe, responde, para e não deixa nada" && exit 0
exit 1
