#pragma once
// The account codes (COD_CTA) of an EFD Contribuições filing and its chart of accounts (0500). The generation leaves
// every COD_CTA empty and writes no 0500: the user fills them in the editor. From the period of November 2017 the
// validator refuses an empty COD_CTA of a company on the non-cumulative regime, or on the cumulative regime by
// accrual, and a COD_CTA that no 0500 declares; the last in any period and regime. The generation and the
// end-of-save report tell it the same way, once, while it still holds.
#include "platform/core/TDateTime.h"

#include <QString>
#include <vector>

class Connection;
class Dataset;

namespace geracao {
class TRelatorioGeracao;
}

namespace contascontabeis {

// The regime, as the report names it, under which the validator refuses an empty COD_CTA in a filing that ends on
// `Fim` with these 0110 codes (as stored: COD_INC_TRIB 1, 2 or 3; IND_REG_CUM 1, 2 or 9, empty read as the
// writer writes it, 1); empty when it accepts one (before November 2017, the cumulative regime by cash).
QString RegimeComContaObrigatoria(TDateTime Fim, const QString& CodIncTrib, const QString& IndRegCum);

// A register of the filing that has a COD_CTA: its rows that leave it empty, and those whose code no 0500 of the
// filing declares, with the first line of each in the written file (0: not known, as before the file is written).
struct TContasDoRegistro {
    QString Registro;
    int SemConta = 0;
    int ForaDoPlano = 0;
    int PrimeiraSemConta = 0;
    int PrimeiraForaDoPlano = 0;
};

struct TContasDoArquivo {
    std::vector<TContasDoRegistro> Registros;  // those with one of the two, in the order of the file
    int Plano = 0;                              // 0500 rows
};

// The stored filing's registers with COD_CTA and its 0500 rows, of the blocks in `Blocos` ("0ACM": the blocks
// the file carries with data), read on `Conexao` (in its open transaction, if any).
TContasDoArquivo LerContas(Connection& Conexao, qint64 Arquivo, const QString& Blocos);

// Notes in `Relatorio`, outside any document and in one line, what the validator will refuse under `Regime`: the
// registers without COD_CTA and those with codes no 0500 declares, with their counts, a missing 0500, and where
// the editor takes them. With `Regime` empty only the codes no 0500 declares are refused.
void AnotarContas(geracao::TRelatorioGeracao& Relatorio, const QString& Regime, const TContasDoArquivo& Contas);

// The two above for the filing row `Tbl0000` as it stands (its period, its 0110 codes, its key).
void AnotarContasDoArquivo(geracao::TRelatorioGeracao& Relatorio, Connection& Conexao, Dataset& Tbl0000,
                           const QString& Blocos);

} // namespace contascontabeis
