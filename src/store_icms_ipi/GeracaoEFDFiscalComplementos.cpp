// Complements of an invoice's C100, written once per C100 by the first invoice that reaches it: the
// complementary text (C110) and, for own invoices, the place of collection and delivery (C115) and the
// CF-e SAT it references (C116).
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_icms_ipi/DocumentosC100.h"

using namespace geracao;

namespace {

void GerarRegistroC115(TDMSPEDFiscal& dm, const QVariant& idC110)
{
    Dataset& cliente = *dm.TblCliente;
    Dataset& c115 = *dm.TblC115;
    c115.Insert();
    c115.FieldByName("RegistroC110Id").SetValue(idC110);
    c115.FieldByName("IND_CARGA").SetAsInteger(0);
    // Collected at and delivered to the customer alike; the number written is checked as its 0150's.
    const QString documento = TxtSeHouver(cliente, "CPF_CNPJ").remove(QLatin1Char('.'));
    if (documento.size() == 14 || documento.size() == 11) {
        const QString tipo = documento.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        const QString quem = QStringLiteral("do destinatário ") + TxtSeHouver(cliente, "NOME");
        for (const char* local : {"_COL", "_ENTG"}) {
            const QString coluna = tipo + QLatin1String(local);
            c115.FieldByName(coluna).SetAsString(documento);
            InscricaoConfere(documento, QStringLiteral("C115"), coluna, quem, dm.Relatorio());
        }
    }
    const QString ie = TxtSeHouver(cliente, "IE").remove(QLatin1Char('.'));
    PorTexto(c115, "IE_COL", ie, dm.Relatorio());
    PorTexto(c115, "IE_ENTG", ie, dm.Relatorio());
    PorDigitos(c115, "COD_MUN_COL", TxtSeHouver(cliente, "CODIGOIBGE"), dm.Relatorio());
    PorDigitos(c115, "COD_MUN_ENTG", TxtSeHouver(cliente, "CODIGOIBGE"), dm.Relatorio());
    c115.Post();
}

void GerarRegistrosC116(TDMSPEDFiscal& dm, const QVariant& idC110)
{
    Dataset& referencias = *dm.TblCFeReferenciada;
    Dataset& c116 = *dm.TblC116;
    for (referencias.First(); !referencias.Eof(); referencias.Next()) {
        if (referencias.FieldByName("TipoNFeReferenciada").AsInteger() != 2)
            continue;
        c116.Insert();
        c116.FieldByName("RegistroC110Id").SetValue(idC110);
        PorTxt(c116, "COD_MOD", TxtSeHouver(referencias, "MODELODOCUMENTO"));
        PorTexto(c116, "NR_SAT", TxtSeHouver(referencias, "SERIE_CUPOM_SAT"), dm.Relatorio());
        PorDigitos(c116, "CHV_CFE", TxtSeHouver(referencias, "CHAVE_SAT"), dm.Relatorio());
        const Field& numero = referencias.FieldByName("NumeroCupomSAT");
        if (!numero.IsNull())
            PorTxt(c116, "NUM_CFE", QString::number(numero.AsInteger()));
        c116.FieldByName("DT_DOC").SetAsDateTime(ComoData(referencias.FieldByName("Emissao")));
        c116.Post();
    }
}

} // namespace

void TDMSPEDFiscal::GerarRegistrosComplementaresC100(bool ASaida)
{
    Dataset& nf = ASaida ? *TblNFEmitidas : *TblNFTerceiros;
    QString texto;
    if (ASaida)
        texto = (TxtSeHouver(*TblNF, "INFORMACOESCOMPLEMENTARES").trimmed() + QLatin1Char(' ') +
                 TxtSeHouver(*TblNF, "MENSAGEM_SISTEMA")).trimmed();
    else
        texto = (TxtSeHouver(nf, "INFORMACOESCOMPLEMENTARES") + QLatin1Char(' ') + TxtSeHouver(nf, "MENSAGEM_SISTEMA")).trimmed();

    // An invoice that got no C100 of its own (a model outside block C's, an early end) must not hand its
    // text to the document built before it.
    Dataset& c100 = *TblC100;
    if (c100.IsEmpty() || c100.FieldByName("NUM_DOC").AsString() != documentos_c100::NumeroDaNota(nf))
        return;

    Dataset& c110 = *TblC110;
    if (!c110.IsEmpty() || texto.isEmpty())
        return;
    const QString codInf = GerarRegistro0450(TxtSeHouver(nf, "NUMERONF"), texto);
    c110.Insert();
    c110.FieldByName("RegistroC100Id").SetValue(c100.FieldByName("RegistroC100Id").Value());
    PorTxt(c110, "COD_INF", codInf);
    PorTxt(c110, "TXT_COMPL", QString(texto).replace(QLatin1Char('|'), QLatin1Char('-')));
    c110.Post();
    if (!ASaida)
        return;

    const QVariant idC110 = c110.FieldByName("RegistroC110Id").Value();
    const QString modelo = ModeloDocumento(nf);
    if (modelo == QLatin1String("01") || modelo == QLatin1String("1B") ||
        (modelo == QLatin1String("04") && TblC115->IsEmpty()))
        GerarRegistroC115(*this, idC110);
    GerarRegistrosC116(*this, idC110);
}
