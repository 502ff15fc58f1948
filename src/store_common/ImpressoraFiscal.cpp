#include "store_common/ImpressoraFiscal.h"

#include "platform/core/Format.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <utility>

namespace impressorafiscal {

namespace {

// %s: the printer's name with a blank in front, or nothing; then what to do.
const char* const kSemSerie = "impressora fiscal%s sem número de série: campo obrigatório gravado vazio, que o "
                              "validador recusa. %s";
const char* const kSemModelo = "impressora fiscal%s sem modelo: campo obrigatório gravado vazio, que o validador "
                               "recusa. %s";
// %s: what keeps the counters (the ERP keeps none), then where the editor shows the reduction.
const char* const kSemContadores =
    "redução Z sem os contadores da impressora%s: o validador recusa o arquivo enquanto CRO, CRZ e NUM_COO_FIN não "
    "forem maiores que zero. Digite os contadores da redução Z, como a leitura Z da impressora os dá, %s.";
const char* const kQueOERPNaoGuarda = ", que o ERP não guarda";
// What to do in the ERP; %s where the editor shows the printer.
const char* const kInformeASerie = "Informe o número de série da impressora no ERP";
const char* const kDigiteASerie = "digite-o %s";
const char* const kInformeOModelo = "Informe no ERP a impressora fiscal do ponto de venda, com o seu modelo";
const char* const kDigiteOModelo = "digite o modelo %s";
// ... in the editor alone (EFD ICMS/IPI, whose generation writes no printer rows).
const char* const kDigiteOSo = "Digite-o %s";

// What to do, ending a sentence.
QString Frase(QString texto) { return texto + u'.'; }

// What to do for a printer's field the file wants: `noERP` in the ERP, `digite` (%s where) in the editor. The EFD
// ICMS/IPI generation writes no printer rows: a generation again would not mend them, the editor alone does.
QString ProvidenciaImpressora(TEscrituracao Escrituracao, const char* noERP, const char* digite)
{
    const QString impressora = QStringLiteral("C400");
    if (Escrituracao == TEscrituracao::IcmsIpi)
        return Frase(geracao::FacaNoEditor(Escrituracao, kDigiteOSo, impressora));
    return Frase(geracao::Providencia(Escrituracao, QString::fromUtf8(noERP),
                                      geracao::FacaNoEditor(Escrituracao, digite, impressora)));
}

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
        // The EFD Contribuições individual form makes its reductions from the ERP's coupons, without counters;
        // an EFD ICMS/IPI filing has them from the printer's files or the editor only.
        const QString texto = Format(
            QString::fromUtf8(kSemContadores),
            {Escrituracao == TEscrituracao::Contribuicoes ? QString::fromUtf8(kQueOERPNaoGuarda) : QString(),
             geracao::NoEditor(Escrituracao, QStringLiteral("C405"))});
        Relatorio.AnotarItem(QStringLiteral("C405"), 0, QLatin1String(campo), QString::number(valor), texto,
                             {.Texto = texto, .Recusa = true, .Regra = "C405"});
        Relatorio.Documento(documento);
        Relatorio.Registro(registro);
        return;
    }
}

QString ProvidenciaSemSerie(TEscrituracao Escrituracao)
{
    return ProvidenciaImpressora(Escrituracao, kInformeASerie, kDigiteASerie);
}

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
                                      ProvidenciaImpressora(Escrituracao, kInformeOModelo, kDigiteOModelo)}),
                              {.Recusa = true, .Regra = "obrigatorio"});
}

void AnotarCamposVazios(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao,
                        const TImpressora& Impressora)
{
    AnotarSemSerie(Relatorio, Escrituracao, Impressora);
    AnotarSemModelo(Relatorio, Escrituracao, Impressora);
}

} // namespace impressorafiscal
