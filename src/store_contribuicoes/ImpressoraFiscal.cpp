/*
 * Turns the fiscal printer's faults into refused entries of the generation report. One entry
 * covers a reduction Z's zero counters and another a printer's blank serial number. Each entry
 * carries a fixed text that tells the user where to supply the missing value.
 */
#include "store_contribuicoes/ImpressoraFiscal.h"

#include "platform/core/Format.h"
#include "store_common/RelatorioGeracao.h"

#include <utility>

namespace impressorafiscal {

namespace {

const char* const kSemContadores =
    "redução Z sem os contadores da impressora, que o ERP não guarda: o validador recusa o arquivo enquanto CRO, "
    "CRZ e NUM_COO_FIN não forem maiores que zero. Importe os arquivos da impressora (\"Importar TXT (CF)\") "
    "respondendo \"Sim\" a \"Excluir registros do cupom fiscal existentes ?\", ou digite os contadores da redução Z "
    "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", \"Registro C405\", botão "
    "\"Editar\".";
const char* const kSemSerie =
    "impressora fiscal %s sem número de série: campo obrigatório gravado vazio, que o validador recusa. Informe o "
    "número de série da impressora no ERP e gere a escrituração de novo, ou digite-o no editor da escrituração: aba "
    "\"Bloco C\", \"Registro C010\", \"Registro C400\", botão \"Editar\".";

} // namespace

void AnotarContadores(geracao::TRelatorioGeracao& Relatorio, const TContadores& c)
{
    // The counters are checked in this order: with CRO 5, CRZ 0 and NUM_COO_FIN 0, the single
    // entry names CRZ with the value 0.
    const std::pair<const char*, qint64> contadores[] = {{"CRO", c.CRO}, {"CRZ", c.CRZ}, {"NUM_COO_FIN", c.NUM_COO_FIN}};
    for (const auto& [campo, valor] : contadores) {
        if (valor > 0)
            continue;
        const QString texto = QString::fromUtf8(kSemContadores);
        Relatorio.AnotarItem(QStringLiteral("C405"), 0, QLatin1String(campo), QString::number(valor), texto,
                             {.Texto = texto, .Recusa = true});
        // Stops at the first counter that is not above zero, so a reduction yields at most one
        // entry.
        return;
    }
}

void AnotarSemSerie(geracao::TRelatorioGeracao& Relatorio, const QString& Impressora)
{
    // Format fills the text's %s with the printer's name, and an empty QString goes where the
    // other call passes the field's value.
    Relatorio.AnotarNoArquivo(QStringLiteral("C400"), QStringLiteral("ECF_FAB"), QString(),
                              Format(QString::fromUtf8(kSemSerie), {Impressora}), {.Recusa = true});
}

} // namespace impressorafiscal
