#include "store_icms_ipi/ObrigacaoICMS.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "store_common/RelatorioGeracao.h"

namespace obrigacaoicms {

namespace {

const char* const kSemObrigacao =
    "obrigação a recolher não informada: a apuração de %s a %s tem ICMS a recolher (E110 VL_ICMS_RECOLHER + "
    "DEB_ESP) e o arquivo não traz E116, o que o validador recusa. Informe-a no editor da escrituração: aba "
    "\"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", botão \"Adicionar\".";
const char* const kObrigacaoDiferente =
    "as obrigações a recolher (E116) somam esse valor e a apuração de %s a %s tem %s de ICMS a recolher (E110 "
    "VL_ICMS_RECOLHER + DEB_ESP): o validador recusa o arquivo enquanto as somas diferirem. Corrija-as no editor "
    "da escrituração: aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", botões \"Adicionar\", "
    "\"Editar\" e \"Excluir\".";

QString Dia(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }
QString Valor(Currency v) { return FormatFixedRaw4(v.raw(), 2); }

} // namespace

bool LeiauteComE116(const QString& CodVer) { return CodVer.trimmed().toInt() >= 3; }

void AnotarObrigacao(geracao::TRelatorioGeracao& Relatorio, const TApuracaoICMS& a)
{
    if (a.ARecolher == a.Obrigacoes)
        return;
    QString nota;
    QString valor;
    if (a.QuantidadeE116 == 0) {
        valor = Valor(a.ARecolher);
        nota = Format(QString::fromUtf8(kSemObrigacao), {Dia(a.Inicio), Dia(a.Fim)});
    } else {
        valor = Valor(a.Obrigacoes);
        nota = Format(QString::fromUtf8(kObrigacaoDiferente), {Dia(a.Inicio), Dia(a.Fim), Valor(a.ARecolher)});
    }
    Relatorio.AnotarNoArquivo(QStringLiteral("E116"), QStringLiteral("VL_OR"), valor, nota,
                              {.Recusa = true, .Regra = "E116"});
}

} // namespace obrigacaoicms
