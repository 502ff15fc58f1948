/*
 * Compares one period's ICMS to pay (E110) with the sum of its obligations (E116) and turns a
 * difference into a refusal note in the generation report. LeiauteComE116 tells which layouts can
 * carry E116. AnotarObrigacao writes nothing when the two amounts agree; otherwise it writes one
 * note on E116/VL_OR, with a text and amount that depend on whether the period has any E116 at
 * all.
 */
#include "store_icms_ipi/ObrigacaoICMS.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

namespace obrigacaoicms {

namespace {

// %s: the period, (the amount to pay,) where the editor shows the E116.
const char* const kSemObrigacao =
    "obrigação a recolher não informada: a apuração de %s a %s tem ICMS a recolher (E110 VL_ICMS_RECOLHER + "
    "DEB_ESP) e o arquivo não traz E116, o que o validador recusa. Informe-a %s.";
const char* const kObrigacaoDiferente =
    "as obrigações a recolher (E116) somam esse valor e a apuração de %s a %s tem %s de ICMS a recolher (E110 "
    "VL_ICMS_RECOLHER + DEB_ESP): o validador recusa o arquivo enquanto as somas diferirem. Corrija-as %s.";

QString Dia(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }
QString Valor(Currency v) { return FormatFixedRaw4(v.raw(), 2); }
QString NoEditor(const char* botao)
{
    // Points the user at the E116 list of the ICMS/IPI filing in the editor, with the named
    // button; the result fills the last %s of either text.
    return geracao::NoEditor(geracao::TEscrituracao::IcmsIpi, QStringLiteral("E116"), botao);
}

} // namespace

// The version is trimmed and read as a number, so "003" gives 3 and passes while "002" does not; a
// text that is not a number reads as 0 and fails.
bool LeiauteComE116(const QString& CodVer) { return CodVer.trimmed().toInt() >= 3; }

void AnotarObrigacao(geracao::TRelatorioGeracao& Relatorio, const TApuracaoICMS& a)
{
    if (a.ARecolher == a.Obrigacoes)
        return;
    QString nota;
    QString valor;
    // With no E116 the note's amount is what should be paid. With some, it is what they add up to,
    // and the amount owed goes into the text instead.
    if (a.QuantidadeE116 == 0) {
        valor = Valor(a.ARecolher);
        nota = Format(QString::fromUtf8(kSemObrigacao), {Dia(a.Inicio), Dia(a.Fim), NoEditor("Adicionar")});
    } else {
        valor = Valor(a.Obrigacoes);
        nota = Format(QString::fromUtf8(kObrigacaoDiferente),
                      {Dia(a.Inicio), Dia(a.Fim), Valor(a.ARecolher), NoEditor(geracao::kBotoesDaLista)});
    }
    Relatorio.AnotarNoArquivo(QStringLiteral("E116"), QStringLiteral("VL_OR"), valor, nota,
                              {.Recusa = true, .Regra = "E116"});
}

} // namespace obrigacaoicms
