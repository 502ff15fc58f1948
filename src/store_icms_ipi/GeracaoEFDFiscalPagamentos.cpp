// Utility bills among the period's paid payables: electricity, water and gas (C500 with C590) and
// communication (D500 with D590, whose ICMS is booked in E100). A payable keeps the values the company booked
// on entry beside the document's own; the booked one wins wherever it was filled in.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/CamposC100.h"
#include "store_common/DataDocumento.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/DocumentosC100.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QDate>

using namespace geracao;

namespace {

// Money of the payable, exact; nothing filled in is 0.
Currency Dinheiro(Dataset& ds, const char* coluna)
{
    const Field& f = Campo(ds, coluna);
    return f.IsNull() ? Currency() : f.AsCurrency();
}
// An amount of the bill's registers: the layout's numbers carry no sign, so a negative one is listed and 0.
void PorDinheiro(Dataset& ds, const char* coluna, Currency v)
{
    TRelatorioGeracao* relatorio = RelatorioAtivo();
    PorExato(ds, coluna, relatorio ? SemSinal(v, RegistroDe(Campo(ds, coluna)), QString::fromLatin1(coluna), *relatorio) : v);
}

// The payable's values: the booked column decides by being filled in (0 counts as booked).
struct TValoresPagamento {
    Currency BaseICMS, ICMS, BaseST, ST, PIS, COFINS, ReducaoBase, Aliquota;
    QString CST, CFOP;
    // Without a CST or CFOP the layout takes, the bill is not generated (the report says so).
    bool Recusado() const { return CST.isEmpty() || CFOP.isEmpty(); }
};

// `registro`: C590 or D590, where the bill's CST and CFOP go.
TValoresPagamento Valores(TDMSPEDFiscal& dm, Dataset& p, const QString& registro)
{
    const auto lancado = [&p](const char* coluna) { return !Campo(p, coluna).IsNull(); };
    TValoresPagamento v;
    if (lancado("BASECALCULOICMSENTRADA"))
        v.BaseICMS = Dinheiro(p, "BASECALCULOICMSENTRADA"), v.ICMS = Dinheiro(p, "VALORICMSENTRADA");
    else
        v.BaseICMS = Dinheiro(p, "ICMSBASECALCULO"), v.ICMS = Dinheiro(p, "ICMSVALOR");
    if (lancado("BASECALCULOICMSSTENTRADA"))
        v.BaseST = Dinheiro(p, "BASECALCULOICMSSTENTRADA"), v.ST = Dinheiro(p, "VALORICMSSTENTRADA");
    else
        v.BaseST = Dinheiro(p, "ICMSSTBASECALCULO"), v.ST = Dinheiro(p, "ICMSSTVALOR");
    v.PIS = Dinheiro(p, lancado("VALORPISENTRADA") ? "VALORPISENTRADA" : "PISVALOR");
    v.COFINS = Dinheiro(p, lancado("VALORCOFINSENTRADA") ? "VALORCOFINSENTRADA" : "COFINSVALOR");
    v.ReducaoBase = Dinheiro(p, lancado("VALORREDBCENTRADA") ? "VALORREDBCENTRADA" : "VALORREDBC");
    const QString recusado = QStringLiteral("documento não gerado");
    v.CST = documentos_c100::CSTICMS(dm, Txt(p, lancado("CSTICMSENTRADA") ? "CSTICMSENTRADA" : "ICMSCST"), registro,
                                     0, recusado);
    v.CFOP = documentos_c100::CFOPDoItem(dm, SomenteNumeros(Txt(p, lancado("CFOPENTRADA") ? "CFOPENTRADA" : "CFOP")),
                                         QString(), registro, 0, recusado);
    v.Aliquota = Aliquota(Dinheiro(p, lancado("ALIQUOTAICMSENTRADA") ? "ALIQUOTAICMSENTRADA" : "ICMSALIQUOTA"),
                          registro, QStringLiteral("ALIQ_ICMS"), dm.Relatorio());
    // A CST without ICMS of its own takes none in C590, the bill's C500 with it (its ICMS is its C590's sum).
    SemICMSProprio(registro, v.CST, v.BaseICMS, v.Aliquota, v.ICMS, dm.Relatorio());
    // The bill is an entry: its ICMS is what the company credits, none on a CFOP that gives no credit.
    if (documentos_c100::CFOPSemICMS(dm, v.CFOP, registro, v.ICMS, false, 0))
        v.BaseICMS = v.ICMS = Currency();
    return v;
}

// The bill's number: the linked invoice's, else the payable's own document number; empty (and noted) when the
// payable has none that the layout takes.
QString NumeroDocumento(TDMSPEDFiscal& dm, Dataset& p, const char* registro)
{
    const Field& nf = Campo(p, "NF_CONTROLE");
    QString numero;
    if (!nf.IsNull())
        numero = QString::number(nf.AsInteger());
    else if (!Campo(p, "NUMERODOCUMENTO").IsNull())
        numero = Campo(p, "NUMERODOCUMENTO").AsString();
    else
        numero = Campo(p, "NUMERO").AsString();
    return geracao::NumeroDocumento(numero, QString::fromLatin1(registro), dm.Relatorio());
}

// A code list entry by the position the ERP keeps; nothing for a position outside the list.
QVariant Codigo(const TTabelaCodigos& tabela, const Field& posicao, const QVariant& seVazio)
{
    const QString texto = posicao.IsNull() ? QString() : posicao.AsString().trimmed();
    if (texto.isEmpty())
        return seVazio;
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n >= 0 && n < tabela.Count ? QVariant(tabela[n]) : QVariant();
}

// The bill's participant (0150), noted as what the validator refuses where it has none: its register (`registro`)
// requires one.
QString Participante(TDMSPEDFiscal& dm, const char* registro)
{
    // A payable whose person is no active supplier has no participant to name.
    const QString codPart =
        dm.TblContaPagarFornecedor->IsEmpty() ? QString() : dm.GerarRegistro0150(*dm.TblContaPagarFornecedor);
    // Named as every document without participant is, the person held outside the role by its name.
    if (codPart.isEmpty())
        camposc100::AnotarSemParticipante(
            dm.Relatorio(), QString::fromLatin1(registro), camposc100::TPapel::Fornecedor,
            camposc100::PessoaForaDoPapel(*dm.TblContaPagar, *dm.TblContaPagarFornecedor,
                                          camposc100::TPapel::Fornecedor));
    return codPart;
}

void GerarRegistroD590(TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2, const QString& numDoc)
{
    Dataset& p = *dm.TblContaPagar;
    const TValoresPagamento v = Valores(dm, p, QStringLiteral("D590"));
    const QString codObs = dm.GerarRegistro0460(numDoc, Txt(p, "CODOBS"));
    Dataset& d590 = *dm2.TblD590;
    const QVariant idD500 = dm2.TblD500->FieldByName("RegistroD500Id").Value();
    if (d590.Locate("RegistroD500Id;CST_ICMS;CFOP;ALIQ_ICMS",
                    QVariantList{idD500, v.CST, v.CFOP, v.Aliquota.ToDouble()}, loCaseInsensitive))
        d590.Edit();
    else
        d590.Insert();
    PorTxt(d590, "CST_ICMS", v.CST);
    PorTxt(d590, "CFOP", v.CFOP);
    PorDinheiro(d590, "ALIQ_ICMS", v.Aliquota);
    // The amount paid; C590 takes the document's value instead.
    PorDinheiro(d590, "VL_OPR", Dinheiro(p, "VALORAMORTIZADO"));
    PorDinheiro(d590, "VL_BC_ICMS", v.BaseICMS);
    PorDinheiro(d590, "VL_ICMS", v.ICMS);
    PorDinheiro(d590, "VL_RED_BC", v.ReducaoBase);
    PorTxt(d590, "COD_OBS", codObs);
    d590.Post();
}

} // namespace

void TDMSPEDFiscal::GerarRegistroC500()
{
    Dataset& p = *TblContaPagar;
    const QString modelo = ModeloDocumento(p);
    if (modelo != QLatin1String("06") && modelo != QLatin1String("28") && modelo != QLatin1String("29"))
        return;
    if (!Pago(p.FieldByName("VALORAMORTIZADO"), QStringLiteral("C500"), Relatorio()))
        return;

    const QString numDoc = NumeroDocumento(*this, p, "C500");
    if (numDoc.isEmpty())
        return;  // refused: the report says why
    const TValoresPagamento v = Valores(*this, p, QStringLiteral("C590"));
    if (v.Recusado())
        return;
    const QString codPart = Participante(*this, "C500");
    const Currency valorDoc = ValorDaConta(Campo(p, "VALOREMITIDO"), Campo(p, "VALORAMORTIZADO"), QStringLiteral("C500"),
                                           Relatorio());
    Dataset& c500 = *TblC500;
    const QVariantList chave{Tbl0000->FieldByName("Registro0000Id").Value(), 1, codPart, 0, QString(), numDoc,
                             ToQDate(ComoData(Campo(p, "ULTIMAAMORTIZACAO")))};
    if (!c500.Locate("Registro0000Id;IND_EMIT;COD_PART;IND_OPER;SER;NUM_DOC;DT_DOC", chave,
                     loCaseInsensitive | loNullAsEmpty)) {
        const QString codInf = GerarRegistro0450(numDoc, Txt(p, "OBSERVACOES"));
        c500.Insert();
        PorInt(c500, "IND_EMIT", 1);
        PorTxt(c500, "COD_PART", codPart);
        PorInt(c500, "IND_OPER", 0);
        PorTxt(c500, "COD_MOD", modelo);
        PorTxt(c500, "COD_SIT", TabelaCodSit[0]);
        PorTxt(c500, "NUM_DOC", numDoc);
        PorData(c500, "DT_DOC", DataDocumento(Relatorio(), QStringLiteral("C500"), ComoData(Campo(p, "EMISSAO")), {}));
        PorData(c500, "DT_ENT", ComoData(Campo(p, "ULTIMAAMORTIZACAO")));
        PorDinheiro(c500, "VL_DOC", valorDoc);
        PorDinheiro(c500, "VL_DESC", Dinheiro(p, "VALORDESCONTO"));
        PorDinheiro(c500, "VL_DA", Dinheiro(p, "VALORDESPESAS"));
        PorDinheiro(c500, "VL_FORN", Dinheiro(p, "VALORFORNECIMENTO"));
        PorTxt(c500, "COD_INF", codInf);
        PorDinheiro(c500, "VL_BC_ICMS", v.BaseICMS);
        PorDinheiro(c500, "VL_ICMS", v.ICMS);
        PorDinheiro(c500, "VL_BC_ICMS_ST", v.BaseST);
        PorDinheiro(c500, "VL_ICMS_ST", v.ST);
        PorDinheiro(c500, "VL_PIS", v.PIS);
        PorDinheiro(c500, "VL_COFINS", v.COFINS);
        const QVariant codCons = Codigo(TabelaCodCons, Campo(p, "CODCONS"), QVariant());
        if (!codCons.isNull())
            Campo(c500, "COD_CONS").SetValue(codCons);
        const Field& ligacao = Campo(p, "TPLIGACAO");
        if (ligacao.IsNull())
            PorInt(c500, "TP_LIGACAO", 0);
        else if (ligacao.AsInteger() >= 0 && ligacao.AsInteger() <= 3)
            PorInt(c500, "TP_LIGACAO", ligacao.AsInteger());
        const QVariant tensao = Codigo(TabelaGrupoTensao, Campo(p, "CODGRUPOTENSAO"), TabelaGrupoTensao[0]);
        if (!tensao.isNull())
            Campo(c500, "COD_GRUPO_TENSAO").SetValue(tensao);
        c500.Post();
    }

    // C590 of the payable's CST, CFOP and rate: values assigned, not added.
    const QString codObs = GerarRegistro0460(numDoc, Txt(p, "CODOBS"));
    Dataset& c590 = *TblC590;
    if (c590.Locate("RegistroC500Id;CST_ICMS;CFOP;ALIQ_ICMS",
                    QVariantList{c500.FieldByName("RegistroC500Id").Value(), v.CST, v.CFOP, v.Aliquota.ToDouble()},
                    loCaseInsensitive))
        c590.Edit();
    else
        c590.Insert();
    PorTxt(c590, "CST_ICMS", v.CST);
    PorTxt(c590, "CFOP", v.CFOP);
    PorDinheiro(c590, "ALIQ_ICMS", v.Aliquota);
    PorDinheiro(c590, "VL_OPR", valorDoc);
    PorDinheiro(c590, "VL_BC_ICMS", v.BaseICMS);
    PorDinheiro(c590, "VL_ICMS", v.ICMS);
    PorDinheiro(c590, "VL_BC_ICMS_ST", v.BaseST);
    PorDinheiro(c590, "VL_ICMS_ST", v.ST);
    PorDinheiro(c590, "VL_RED_BC", v.ReducaoBase);
    PorTxt(c590, "COD_OBS", codObs);
    c590.Post();
}

void TDMSPEDFiscal::GerarRegistroD500()
{
    Dataset& p = *TblContaPagar;
    const QString modelo = ModeloDocumento(p);
    if ((modelo != QLatin1String("21") && modelo != QLatin1String("22")) ||
        !Pago(p.FieldByName("VALORAMORTIZADO"), QStringLiteral("D500"), Relatorio()) || !Modulo2)
        return;

    const QString numDoc = NumeroDocumento(*this, p, "D500");
    if (numDoc.isEmpty())
        return;  // refused: the report says why
    const TValoresPagamento v = Valores(*this, p, QStringLiteral("D590"));
    if (v.Recusado())
        return;
    const QString codPart = Participante(*this, "D500");
    const Currency valorDoc = ValorDaConta(Campo(p, "VALOREMITIDO"), Campo(p, "VALORAMORTIZADO"), QStringLiteral("D500"),
                                           Relatorio());
    Dataset& d500 = *Modulo2->TblD500;
    const QVariantList chave{Tbl0000->FieldByName("Registro0000Id").Value(), 0, 1, codPart, QString(), QVariant(),
                             numDoc, ToQDate(ComoData(Campo(p, "ULTIMAAMORTIZACAO")))};
    if (d500.Locate("Registro0000Id;IND_OPER;IND_EMIT;COD_PART;SER;SUB;NUM_DOC;DT_DOC", chave,
                    loCaseInsensitive | loNullAsEmpty))
        return;  // the document is there already, with its D590 and its E100 amount

    const QString codInf = GerarRegistro0450(numDoc, Txt(p, "OBSERVACOES"));
    d500.Insert();
    PorInt(d500, "IND_EMIT", 1);
    PorTxt(d500, "COD_PART", codPart);
    PorInt(d500, "IND_OPER", 0);
    PorTxt(d500, "COD_MOD", modelo);
    PorInt(d500, "COD_SIT", TabelaCodSit[0].toInt());  // a code column: "00"
    PorInt(d500, "NUM_DOC", numDoc.toInt());
    PorData(d500, "DT_DOC", DataDocumento(Relatorio(), QStringLiteral("D500"), ComoData(Campo(p, "EMISSAO")), {}));
    PorData(d500, "DT_A_P", ComoData(Campo(p, "ULTIMAAMORTIZACAO")));
    PorDinheiro(d500, "VL_DOC", valorDoc);
    PorDinheiro(d500, "VL_DESC", Dinheiro(p, "VALORDESCONTO"));
    PorDinheiro(d500, "VL_DA", Dinheiro(p, "VALORDESPESAS"));
    PorDinheiro(d500, "VL_SERV", valorDoc);
    PorTxt(d500, "COD_INF", codInf);
    PorDinheiro(d500, "VL_BC_ICMS", v.BaseICMS);
    PorDinheiro(d500, "VL_ICMS", v.ICMS);
    PorDinheiro(d500, "VL_PIS", v.PIS);
    PorDinheiro(d500, "VL_COFINS", v.COFINS);
    Campo(d500, "TP_ASSINANTE").SetValue(Campo(p, "TIPOCONSUMOASSINATE").Value());
    PorDinheiro(d500, "VL_SERV_NT", Dinheiro(p, "VALORSERVICOSNT"));
    d500.Post();
    GerarRegistroD590(*this, *Modulo2, numDoc);
}
