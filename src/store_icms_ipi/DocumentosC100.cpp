#include "store_icms_ipi/DocumentosC100.h"

#include "app_common/uRotinas.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

namespace documentos_c100 {

namespace {
const char* const kChaveInvalida = "chave de acesso sem 44 dígitos: não gravada";
const char* const kCSTQuatroDigitos = "CST de quatro dígitos: gravado %s";
}

QString NumeroDaNota(Dataset& nf)
{
    bool ok = false;
    const int n = nf.FieldByName("CHAVENFE").AsString().mid(25, 9).toInt(&ok);
    return ok ? QString::number(n) : nf.FieldByName("NUMERONF").AsString();
}

QString ChaveAcesso(TDMSPEDFiscal& dm, const QString& texto)
{
    const QString digitos = SomenteNumeros(texto);
    if (digitos.isEmpty() || digitos.size() == 44)
        return digitos;
    dm.Relatorio().Anotar(QStringLiteral("C100"), QStringLiteral("CHV_NFE"), texto, QString::fromUtf8(kChaveInvalida));
    return QString();
}

bool IdentificacaoValida(TDMSPEDFiscal& dm, const QString& numero, const QString& serie, QString& numDoc)
{
    numDoc = geracao::NumeroDocumento(numero, QStringLiteral("C100"), dm.Relatorio());
    return !numDoc.isEmpty() &&
           geracao::CodigoCabe(*dm.TblC100, "SER", serie, dm.Relatorio(), QStringLiteral("documento não gerado"));
}

bool SituacaoSemDados(const QString& codSit)
{
    return codSit == QLatin1String("02") || codSit == QLatin1String("03") || codSit == QLatin1String("04") ||
           codSit == QLatin1String("05");
}

QString CSTItem(TDMSPEDFiscal& dm, const QString& cst)
{
    if (cst.size() != 4)
        return cst;
    const QString ajustado = TDMSPEDFiscal::AjustarCSTC190(cst);
    dm.Relatorio().Anotar(QStringLiteral("C170"), QStringLiteral("CST_ICMS"), cst,
                          Format(QString::fromUtf8(kCSTQuatroDigitos), {ajustado}));
    return ajustado;
}

void FecharBlocoC(TDMSPEDFiscal& dm)
{
    Dataset& t = *dm.Tbl0000;
    t.Edit();
    t.FieldByName("RegistroC990QTD_LIN_C").SetAsInteger(dm.FLinhasC);
    if (dm.FLinhasC > 2)
        t.FieldByName("RegistroC001IND_MOV").SetAsInteger(0);
    t.Post();
}

} // namespace documentos_c100
