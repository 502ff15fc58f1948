#include "store_common/ImpressoraFiscal.h"

#include "platform/core/Format.h"
#include "store_common/RelatorioGeracao.h"

#include <utility>

namespace impressorafiscal {

namespace {

struct TTextos {
    const char* SemContadores;
    const char* SemSerie;   // what to do for a printer without serial number
    const char* SemModelo;  // ... and without model
};

// %s: the printer's name with a blank in front, or nothing; then what to do.
const char* const kSemSerie = "impressora fiscal%s sem número de série: campo obrigatório gravado vazio, que o "
                              "validador recusa. %s";
const char* const kSemModelo = "impressora fiscal%s sem modelo: campo obrigatório gravado vazio, que o validador "
                               "recusa. %s";

const TTextos kContribuicoes = {
    "redução Z sem os contadores da impressora, que o ERP não guarda: o validador recusa o arquivo enquanto CRO, "
    "CRZ e NUM_COO_FIN não forem maiores que zero. Importe os arquivos da impressora (\"Importar TXT (CF)\") "
    "respondendo \"Sim\" a \"Excluir registros do cupom fiscal existentes ?\", ou digite os contadores da redução Z "
    "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", \"Registro C405\", botão "
    "\"Editar\".",
    "Informe o número de série da impressora no ERP e gere a escrituração de novo, ou digite-o no editor da "
    "escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", botão \"Editar\".",
    "Informe no ERP a impressora fiscal do ponto de venda, com o seu modelo, e gere a escrituração de novo, ou "
    "digite o modelo no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", botão "
    "\"Editar\".",
};

// The generation writes no printer rows here: they come from the printer's files, whose import refuses a printer
// without serial number, or from the editor.
const TTextos kIcmsIpi = {
    "redução Z sem os contadores da impressora: o validador recusa o arquivo enquanto CRO, CRZ e NUM_COO_FIN não "
    "forem maiores que zero. Importe os arquivos da impressora (\"Importar TXT (CF)\") respondendo \"Sim\" a "
    "\"Excluir registros do cupom fiscal existentes ?\", ou digite os contadores da redução Z no editor da "
    "escrituração: aba \"Bloco C\", \"Registro C400\", \"Registro C405\", botão \"Editar\".",
    "Digite-o no editor da escrituração: aba \"Bloco C\", \"Registro C400\", botão \"Editar\".",
    "Digite-o no editor da escrituração: aba \"Bloco C\", \"Registro C400\", botão \"Editar\".",
};

const TTextos& Textos(TEscrituracao e) { return e == TEscrituracao::IcmsIpi ? kIcmsIpi : kContribuicoes; }

// " MP-4000 do caixa 1" (" de série BE09 do caixa 1" by `serie`), leaving out what the row does not have.
QString NomeImpressora(const TImpressora& i, bool serie = false)
{
    QString nome;
    if (const QString modelo = i.Modelo.trimmed(); !serie && !modelo.isEmpty())
        nome += u' ' + modelo;
    if (const QString numero = i.Serie.trimmed(); serie && !numero.isEmpty())
        nome += QStringLiteral(" de série ") + numero;
    if (const QString caixa = i.Caixa.trimmed(); !caixa.isEmpty())
        nome += QStringLiteral(" do caixa ") + caixa;
    return nome;
}

} // namespace

void AnotarContadores(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao,
                      const geracao::TDocumentoGeracao& Dia, const TContadores& c)
{
    const std::pair<const char*, qint64> contadores[] = {{"CRO", c.CRO}, {"CRZ", c.CRZ}, {"NUM_COO_FIN", c.NUM_COO_FIN}};
    for (const auto& [campo, valor] : contadores) {
        if (valor > 0)
            continue;
        const geracao::TDocumentoGeracao documento = Relatorio.DocumentoAtual();
        const QString registro = Relatorio.RegistroAtual();
        Relatorio.Documento(Dia);
        const QString texto = QString::fromUtf8(Textos(Escrituracao).SemContadores);
        Relatorio.AnotarItem(QStringLiteral("C405"), 0, QLatin1String(campo), QString::number(valor), texto,
                             {.Texto = texto, .Recusa = true, .Regra = "C405"});
        Relatorio.Documento(documento);
        Relatorio.Registro(registro);
        return;
    }
}

QString ProvidenciaSemSerie(TEscrituracao Escrituracao) { return QString::fromUtf8(Textos(Escrituracao).SemSerie); }

void AnotarSemSerie(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TImpressora& Impressora)
{
    if (!Impressora.Serie.trimmed().isEmpty())
        return;
    Relatorio.AnotarNoArquivo(QStringLiteral("C400"), QStringLiteral("ECF_FAB"), QString(),
                              Format(QString::fromUtf8(kSemSerie),
                                     {NomeImpressora(Impressora), ProvidenciaSemSerie(Escrituracao)}),
                              {.Recusa = true, .Regra = "obrigatorio"});
}

void AnotarSemModelo(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TImpressora& Impressora)
{
    if (!Impressora.Modelo.trimmed().isEmpty())
        return;
    Relatorio.AnotarNoArquivo(QStringLiteral("C400"), QStringLiteral("ECF_MOD"), QString(),
                              Format(QString::fromUtf8(kSemModelo),
                                     {NomeImpressora(Impressora, true),
                                      QString::fromUtf8(Textos(Escrituracao).SemModelo)}),
                              {.Recusa = true, .Regra = "obrigatorio"});
}

void AnotarCamposVazios(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao,
                        const TImpressora& Impressora)
{
    AnotarSemSerie(Relatorio, Escrituracao, Impressora);
    AnotarSemModelo(Relatorio, Escrituracao, Impressora);
}

} // namespace impressorafiscal
