#!/usr/bin/env bash
# Demo databases and settings for the program, on a private MariaDB server.
#
#   scripts/demo-data.sh SOCKET BUILD_DIR
#
# (Re)creates on the server at SOCKET:
#   vireo_erp_demo  the ERP schema (db/erp_schema.sql) filled by vireo-demo-erp: one fuel station with a
#                   convenience shop, its people, products, invoices, NFC-e and CF-e SAT coupons, payables,
#                   stock ledger, fuel tanks and pumps and production orders, for one month
#   vireo_sped      the SPED schema (db/sped_schema.sql), empty
# and writes next to the program (BUILD_DIR/src/app/):
#   QuordaEFD.ini   [ERP], [SPED] and [SPED HOMOLOGACAO] connection settings (root, no password, on SOCKET) and
#                   [HOMOLOGACAO] VALOR=0; other sections and keys of an existing file are kept
#   Vireo.ini       [Integrador] Id_Empresa = company 1, scrambled as the program expects
#
# Log in with user "admin" and password "admin" (an active user); "operador"/"operador" works too, and the
# inactive "antigo" is refused.
#
# Optional settings (environment):
#   VIREO_DEMO_SIZE    tiny | demo | large   (default demo: about a month of a small shop, a few thousand documents;
#                                            large: about 100,000 invoices, for measuring)
#   VIREO_DEMO_SEED    whole number          (default 1; the same seed always gives the same data)
#   VIREO_DEMO_PERIOD  YYYY-MM               (default the previous month)
#   VIREO_DEMO_ECF     folder                (default none: also write there the fiscal printer's TXT files of the
#                                            month, one per day, for "Importar TXT (CF)")
set -euo pipefail
sock=${1:-}; build=${2:-}
[ -n "$sock" ] && [ -n "$build" ] || { echo "usage: $0 SOCKET BUILD_DIR" >&2; exit 2; }
[ -S "$sock" ] || { echo "demo-data: no server socket at $sock" >&2; exit 1; }
root=$(cd "$(dirname "$0")/.." && pwd)
generator=$build/src/demo_erp/vireo-demo-erp
[ -x "$generator" ] || { echo "demo-data: $generator is not built" >&2; exit 1; }

size=${VIREO_DEMO_SIZE:-demo}
seed=${VIREO_DEMO_SEED:-1}
period=${VIREO_DEMO_PERIOD:-$(date -d "$(date +%Y-%m-15) -1 month" +%Y-%m)}
erp_db=vireo_erp_demo
sped_db=vireo_sped

client=$(command -v mariadb || command -v mysql || true)
[ -n "$client" ] || { echo "demo-data: the MariaDB client is not installed" >&2; exit 1; }
sql() { "$client" --no-defaults --socket="$sock" -uroot --default-character-set=utf8mb4 "$@"; }

# Check the options before anything is dropped.
"$generator" --size "$size" --seed "$seed" --period "$period" >/dev/null 2>"${TMPDIR:-/tmp}/vireo-demo-check.$$" || {
  cat "${TMPDIR:-/tmp}/vireo-demo-check.$$" >&2; rm -f "${TMPDIR:-/tmp}/vireo-demo-check.$$"; exit 2; }
rm -f "${TMPDIR:-/tmp}/vireo-demo-check.$$"

echo "demo-data: ERP database $erp_db ($size, seed $seed, $period)"
sql -e "DROP DATABASE IF EXISTS \`$erp_db\`; CREATE DATABASE \`$erp_db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
sql "$erp_db" < "$root/db/erp_schema.sql"
started=$(date +%s%N)
ecf=()
[ -n "${VIREO_DEMO_ECF:-}" ] && ecf=(--ecf "$VIREO_DEMO_ECF")
"$generator" --size "$size" --seed "$seed" --period "$period" "${ecf[@]}" | sql "$erp_db"
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
echo "demo-data: generated and loaded in $((elapsed / 1000)).$(printf '%03d' $((elapsed % 1000))) s"

echo "demo-data: SPED database $sped_db"
sql -e "DROP DATABASE IF EXISTS \`$sped_db\`; CREATE DATABASE \`$sped_db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
if [ -f "$root/db/sped_schema.sql" ]; then
  sql "$sped_db" < "$root/db/sped_schema.sql"
else
  echo "demo-data: db/sped_schema.sql not found, $sped_db stays empty" >&2
fi

# ini_set FILE SECTION KEY VALUE: sets one key, keeping every other line; sections and keys match without case.
# Files are written with CRLF line ends, as the program's other ini files.
ini_set() {
  local file=$1 section=$2 key=$3 value=$4 tmp
  tmp=$(mktemp "$file.XXXXXX")
  [ -f "$file" ] || : >"$file"
  # Values go through the environment: awk -v would read backslashes as escapes.
  INI_SECTION=$section INI_KEY=$key INI_VALUE=$value awk '
    BEGIN { section = ENVIRON["INI_SECTION"]; key = ENVIRON["INI_KEY"]; value = ENVIRON["INI_VALUE"] }
    function flush() { if (insection && !done) { print key "=" value "\r"; done = 1 } }
    { sub(/\r$/, "") }
    /^[ \t]*\[.*\][ \t]*$/ {
      flush()
      name = $0; sub(/^[ \t]*\[/, "", name); sub(/\][ \t]*$/, "", name)
      insection = (tolower(name) == tolower(section))
      print $0 "\r"; next
    }
    insection && !done {
      k = $0; sub(/=.*/, "", k); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (index($0, "=") && tolower(k) == tolower(key)) { print key "=" value "\r"; done = 1; next }
    }
    { print $0 "\r" }
    END {
      flush()
      if (!done) print "[" section "]\r\n" key "=" value "\r"
    }' "$file" >"$tmp"
  mv "$tmp" "$file"
}

app=$build/src/app
mkdir -p "$app"
ini=$app/QuordaEFD.ini
for section in "ERP" "SPED" "SPED HOMOLOGACAO"; do
  db=$sped_db; [ "$section" = "ERP" ] && db=$erp_db
  ini_set "$ini" "$section" Servidor ""
  ini_set "$ini" "$section" Porta ""
  ini_set "$ini" "$section" Socket "$sock"
  ini_set "$ini" "$section" Banco "$db"
  ini_set "$ini" "$section" Usuario root
  ini_set "$ini" "$section" Senha ""
done
ini_set "$ini" HOMOLOGACAO VALOR 0

# The company id is stored scrambled: every byte XOR 0x6D, so "1" (0x31) is stored as "\" (0x5C).
scramble() {
  local text=$1 out="" k byte
  for ((k = 0; k < ${#text}; k++)); do
    printf -v byte '%d' "'${text:k:1}"
    printf -v byte '%02x' $((byte ^ 0x6D))
    out+=$(printf "\\x$byte")
  done
  printf '%s' "$out"
}
ini_set "$app/Vireo.ini" Integrador Id_Empresa "$(scramble 1)"
echo "demo-data: settings written to $ini and $app/Vireo.ini (log in as admin / admin)"
