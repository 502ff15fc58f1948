#pragma once
// The SPED database brought up to date at start-up: what db/sped_schema.sql added since the previous release
// (a table, a column) is made by that same statement of the script, which the program carries inside it. Each
// statement is idempotent (CREATE TABLE IF NOT EXISTS, ALTER TABLE ... ADD COLUMN IF NOT EXISTS), so two
// instances starting at once both come up; when nothing is missing the check is one query.
#include <QString>
#include <vector>

class Connection;

// One addition of the script since the previous release: a table, or a column of a table.
struct TAlteracaoBanco {
    const char* Tabela;
    const char* Coluna;  // null: the table itself
};

// Every addition, in the order they run (a table before a column added to it later): the next one is one more
// entry here, with its statement in the script.
const std::vector<TAlteracaoBanco>& AlteracoesBanco();

// The statement of the script that makes `alteracao` ("CREATE TABLE IF NOT EXISTS `T` (..." or "ALTER TABLE `T`
// ADD COLUMN IF NOT EXISTS `C` ..."), without its closing ";". Raises when the script has not exactly one.
QString ComandoDaAlteracao(const QString& script, const TAlteracaoBanco& alteracao);

// How long a change waits for a table that another session holds before the start-up gives up.
constexpr int kEsperaBloqueioSegundos = 10;

// Runs on `sped` (open) what the database lacks of AlteracoesBanco(). Raises, in Portuguese, naming what is
// missing and what to do, when the login may not change the schema, a table stays held by another session for
// `esperaSegundos`, or the database lacks a table that an addition changes (then nothing is run).
void AtualizarBancoSped(Connection& sped, int esperaSegundos = kEsperaBloqueioSegundos);
