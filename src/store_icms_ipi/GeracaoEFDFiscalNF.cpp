// Block C of one invoice item: C100 found again for every item of its invoice, the item's C170 and its C190
// by CST, CFOP and rate, with the children entries (C105, C140/C141, C171) and own invoices (C105, C120,
// C176, C178 columns, voided number ranges) carry.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/core/Format.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_common/ModuloRegistros.h"
#include "store_icms_ipi/DocumentosC100.h"
#include "store_icms_ipi/UltimasEntradas.h"

#include <QSet>

using namespace geracao;
using namespace documentos_c100;

namespace {

const int kTanqueSemNumero = 99;  // "000" of 99: entries do not say which tank they filled
constexpr qlonglong kMaiorFaixaInutilizada = 10000;
const char* const kCFOPVirado = "CFOP de saída do fornecedor numa entrada: gravado %s";
const char* const kFaixaLonga = "faixa inutilizada de %d números (mais de 10.000): não gerada";

void Por(Dataset& ds, const char* coluna, const QVariant& v) { ds.FieldByName(QString::fromLatin1(coluna)).SetValue(v); }

QVariant Id(Dataset& ds, const char* coluna) { return ds.FieldByName(QString::fromLatin1(coluna)).Value(); }

int IndicadorFrete(Dataset& nf)
{
    const Field& f = nf.FieldByName("MODALIDADEFRETE");
    return (f.IsNull() || f.AsInteger() <= 0) ? 9 : f.AsInteger() - 1;
}

// Item of an entry, with the company's own booking where it is complete.
struct TValores {
    Currency BaseICMS, AliqICMS, ICMS, BaseST, AliqST, ST;
    Currency BaseIPI, AliqIPI, IPI, BasePIS, AliqPIS, PIS;
    Currency BaseCOFINS, AliqCOFINS, COFINS, PISST, COFINSST;
};

void C105(TDMSPEDFiscal& dm, const QString& sigla, const QString& codigoANP)
{
    Dataset& t = *dm.TblC105;
    const QVariant c100 = Id(*dm.TblC100, "RegistroC100Id");
    if (t.Locate("RegistroC100Id;UF", QVariantList{c100, sigla}, loCaseInsensitive | loNullAsEmpty))
        return;
    t.Insert();
    Por(t, "RegistroC100Id", c100);
    Por(t, "OPER", codigoANP.isEmpty() ? 1 : 0);
    PorTxt(t, "UF", sigla.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("EX") : sigla);
    t.Post();
}

QString CodigoItem(TDMSPEDFiscal& dm, Dataset& produto, Dataset& unidade, const QString& gtin)
{
    bool ok = false;
    const int cest = Txt(produto, "CEST").trimmed().toInt(&ok);
    return dm.ResgatarProdutoCodigo(Txt(produto, "NOME"), gtin, Txt(produto, "EMBALAGEM"), Txt(unidade, "NOME"),
                                    Txt(produto, "NCM"), QString(), QString(), QString(), Txt(produto, "CODIGOANP"),
                                    StrToTipoItem(Txt(produto, "TIPO_ITEM"), true), Numero(produto.FieldByName("ICMS_CST_VENDA")),
                                    ok ? cest : 0, true);
}

// An entry's CFOP begins with 1, 2 or 3: the supplier's exit CFOP an item kept (no entry CFOP in the ERP) is
// turned into its entry twin (5 to 1, 6 to 2, 7 to 3), and the document is listed.
QString CFOPDeEntrada(TDMSPEDFiscal& dm, const QString& cfop)
{
    if (cfop.isEmpty() || !QStringLiteral("567").contains(cfop.at(0)))
        return cfop;
    const QString entrada = QChar(cfop.at(0).unicode() - 4) + cfop.mid(1);
    dm.Relatorio().Anotar(QStringLiteral("C170"), QStringLiteral("CFOP"), cfop,
                          Format(QString::fromUtf8(kCFOPVirado), {entrada}));
    return entrada;
}

// ----------------------------------------------------------------------------------------------------------
// Entries

// The codes and tax values of an entry item as the filing takes them.
struct TItemEntrada {
    QString cst, cfop, cstPIS, cstCOFINS, cstIPI, modelo;
    TValores v;
};

// The item's CST, CFOP and taxes: the company's own booking of each tax when complete, else the supplier's.
TItemEntrada ItemEntrada(TDMSPEDFiscal& dm)
{
    Dataset& nf = *dm.TblNFTerceiros;
    Dataset& item = *dm.TblNFTerceirosItens;

    TItemEntrada e;
    QString cst = SomenteNumeros(Txt(item, "CSTICMSENTRADA")).isEmpty() ? Txt(item, "ICMSCST")
                                                                          : Txt(item, "CSTICMSENTRADA");
    if (cst.size() == 3)
        cst = cst.mid(1, 2);
    else if (cst.size() == 4)
        cst = cst.mid(1, 3);
    e.cst = cst;
    const QString cfopEntrada = SomenteNumeros(Txt(item, "CFOPENTRADA"));
    e.cfop = CFOPDeEntrada(dm, cfopEntrada.isEmpty() ? SomenteNumeros(Txt(item, "CFOPPRODUTO")) : cfopEntrada);
    e.cstPIS = Txt(item, "PISCSTENTRADA").isEmpty() ? Txt(item, "PISCST") : Txt(item, "PISCSTENTRADA");
    e.cstCOFINS =
        Txt(item, "COFINSCSTENTRADA").isEmpty() ? Txt(item, "COFINSCST") : Txt(item, "COFINSCSTENTRADA");
    e.cstIPI = Txt(item, "IPICSTENTRADA").isEmpty() ? Txt(item, "IPICST") : Txt(item, "IPICSTENTRADA");
    e.modelo = ModeloDocumento(nf);

    dm.bImpostoEntradaICMS = Completo(item, "BASEICMSENTRADA", "ALIQUOTAICMSENTRADA", "VALORICMSENTRADA");
    dm.bImpostoEntradaIPI = Completo(item, "BASEIPIENTRADA", "ALIQUOTAIPIENTRADA", "VALORIPIENTRADA");
    dm.bImpostoEntradaPIS = Completo(item, "BASEPISENTRADA", "ALIQUOTAPISENTRADA", "VALORPISENTRADA");
    dm.bImpostoEntradaCOFINS = Completo(item, "BASECOFINSENTRADA", "ALIQUOTACOFINSENTRADA", "VALORCOFINSENTRADA");
    const bool pisST = Completo(item, "VALORBASEPISSTENTRADA", "ALIQUOTAPISSTENTRADA", "VALORPISSTENTRADA");
    const bool cofinsST =
        Completo(item, "VALORBASECOFINSSTENTRADA", "ALIQUOTACOFINSSTENTRADA", "VALORCOFINSSTENTRADA");

    // Base, rate and value of one tax: the company's booking or the supplier's invoice.
    auto tres = [&item](bool entrada, const char* const (&proprio)[3], const char* const (&nota)[3], Currency& base,
                        Currency& aliquota, Currency& valor) {
        const char* const(&c)[3] = entrada ? proprio : nota;
        base = Exato(item, c[0]);
        aliquota = Exato(item, c[1]);
        valor = Exato(item, c[2]);
    };
    TValores& v = e.v;
    tres(dm.bImpostoEntradaICMS, {"BASEICMSENTRADA", "ALIQUOTAICMSENTRADA", "VALORICMSENTRADA"},
         {"ICMSBASECALCULO", "ICMSALIQUOTA", "ICMSVALOR"}, v.BaseICMS, v.AliqICMS, v.ICMS);
    // An entry's ICMS is what the company credits: on a CFOP that gives no credit there is none to book, so the
    // document says what block E takes.
    if (dm.GerarCreditoDebitoCFOP(e.cfop) != 1)
        v.BaseICMS = v.AliqICMS = v.ICMS = Currency();
    tres(dm.bImpostoEntradaICMS, {"BCICMSSTENTRADA", "ALIQUOTAICMSSTENTRADA", "VALORICMSSTENTRADA"},
         {"ICMSSTBASECALCULO", "ICMSSTALIQUOTA", "ICMSSTVALOR"}, v.BaseST, v.AliqST, v.ST);
    tres(dm.bImpostoEntradaIPI, {"BASEIPIENTRADA", "ALIQUOTAIPIENTRADA", "VALORIPIENTRADA"},
         {"IPIBASECALCULO", "IPIALIQUOTA", "IPIVALOR"}, v.BaseIPI, v.AliqIPI, v.IPI);
    tres(dm.bImpostoEntradaPIS, {"BASEPISENTRADA", "ALIQUOTAPISENTRADA", "VALORPISENTRADA"},
         {"PISBASECALCULO", "PISALIQUOTA", "PISVALOR"}, v.BasePIS, v.AliqPIS, v.PIS);
    tres(dm.bImpostoEntradaCOFINS, {"BASECOFINSENTRADA", "ALIQUOTACOFINSENTRADA", "VALORCOFINSENTRADA"},
         {"COFINSBASECALCULO", "COFINSALIQUOTA", "COFINSVALOR"}, v.BaseCOFINS, v.AliqCOFINS, v.COFINS);
    v.PISST = pisST ? Exato(item, "VALORPISSTENTRADA") : Exato(item, "PISSTVALOR");
    v.COFINSST = cofinsST ? Exato(item, "VALORCOFINSSTENTRADA") : Exato(item, "COFINSSTVALOR");

    return e;
}

// The invoice's C100, found or new, with the item's tax amounts added; its id.
QVariant C100Entrada(TDMSPEDFiscal& dm, const TItemEntrada& e, const QString& numDoc)
{
    Dataset& nf = *dm.TblNFTerceiros;
    Dataset& c100 = *dm.TblC100;
    const QVariant arquivo = Id(*dm.Tbl0000, "Registro0000Id");
    const QString codPart = dm.GerarRegistro0150(*dm.TblFornecedor);
    if (c100.Locate("Registro0000Id;IND_EMIT;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC",
                    QVariantList{arquivo, 1, codPart, e.modelo, TabelaCodSit[0], Txt(nf, "SERIENF"), numDoc},
                    loCaseInsensitive | loNullAsEmpty)) {
        c100.Edit();
    } else {
        c100.Insert();
        Por(c100, "Registro0000Id", arquivo);
        Por(c100, "IND_OPER", 0);
        Por(c100, "IND_EMIT", 1);
        PorTxt(c100, "COD_PART", dm.GerarRegistro0150(*dm.TblFornecedor));
        PorTxt(c100, "COD_MOD", e.modelo);
        PorTxt(c100, "COD_SIT", TabelaCodSit[0]);
        PorTxt(c100, "SER", Txt(nf, "SERIENF"));
        PorTxt(c100, "NUM_DOC", numDoc);
        PorTxt(c100, "CHV_NFE", ChaveAcesso(dm, Txt(nf, "CHAVENFE")));
        c100.FieldByName("DT_DOC").SetAsDateTime(ComoData(nf.FieldByName("EMISSAO")));
        c100.FieldByName("DT_E_S").SetAsDateTime(ComoData(nf.FieldByName("ENTREGA")));
        PorExato(c100, "VL_DOC", Exato(nf, "VALORNF"));
        const Field& pgto = nf.FieldByName("INDICADORPAGAMENTO");
        Por(c100, "IND_PGTO", (!pgto.IsNull() && (pgto.AsInteger() == 0 || pgto.AsInteger() == 1)) ? pgto.AsInteger() : 9);
        PorExato(c100, "VL_DESC", Exato(nf, "DESCONTOVALOR"));
        PorExato(c100, "VL_ABAT_NT", Currency());
        PorExato(c100, "VL_MERC", Exato(nf, "MERCADORIASVALOR"));
        Por(c100, "IND_FRT", IndicadorFrete(nf));
        PorExato(c100, "VL_FRT", Exato(nf, "FRETEVALOR"));
        PorExato(c100, "VL_SEG", Exato(nf, "SEGUROVALOR"));
        PorExato(c100, "VL_OUT_DA", Exato(nf, "DESPACESSORIASVALOR"));
    }
    // New or found, the item's nine tax amounts are added.
    Somar(c100, "VL_BC_ICMS", e.v.BaseICMS);
    Somar(c100, "VL_ICMS", e.v.ICMS);
    Somar(c100, "VL_BC_ICMS_ST", e.v.BaseST);
    Somar(c100, "VL_ICMS_ST", e.v.ST);
    Somar(c100, "VL_IPI", e.v.IPI);
    Somar(c100, "VL_PIS", e.v.PIS);
    Somar(c100, "VL_COFINS", e.v.COFINS);
    Somar(c100, "VL_PIS_ST", e.v.PISST);
    Somar(c100, "VL_COFINS_ST", e.v.COFINSST);
    c100.Post();
    return Id(c100, "RegistroC100Id");
}

// C140 and C141: one title with every payable of a model 01 invoice that has more than one.
void C140Entrada(TDMSPEDFiscal& dm, const QString& modelo, const QVariant& idC100)
{
    Dataset& despesas = *dm.TblNFTerceirosDespesas;
    Dataset& c140 = *dm.TblC140;
    if (modelo == QLatin1String("01") && c140.IsEmpty() && despesas.RecordCount() > 1) {
        const int parcelas = despesas.RecordCount();
        int n = 0;
        for (despesas.First(); !despesas.Eof(); despesas.Next()) {
            ++n;
            if (c140.IsEmpty()) {
                c140.Insert();
                Por(c140, "RegistroC100Id", idC100);
                Por(c140, "IND_EMIT", 1);
                PorTxt(c140, "IND_TIT", TabelaIndTit[4]);
                PorTxt(c140, "DESC_TIT", Txt(*dm.TblNFETipoDocumento, "TIPO"));
                PorTxt(c140, "NUM_TIT", Txt(despesas, "DUPLICATA_CONTROLE"));
                Por(c140, "QTD_PARC", parcelas);
            } else {
                c140.Edit();
            }
            PorExato(c140, "VL_TIT", R2(Exato(c140, "VL_TIT")) + Exato(despesas, "VALOREMITIDO"));
            c140.Post();
            Dataset& c141 = *dm.TblC141;
            c141.Insert();
            Por(c141, "RegistroC140Id", Id(c140, "RegistroC140Id"));
            PorTxt(c141, "NUM_PARC", QString::number(n));
            c141.FieldByName("DT_VCTO").SetAsDateTime(ComoData(despesas.FieldByName("VENCIMENTO")));
            PorExato(c141, "VL_PARC", Exato(despesas, "VALOREMITIDO"));
            c141.Post();
        }
    }
}

// C170 of the item, always for entries, and C171 for fuel received into a tank.
void C170Entrada(TDMSPEDFiscal& dm, const TItemEntrada& e, const QVariant& idC100, int AItem)
{
    Dataset& item = *dm.TblNFTerceirosItens;
    Dataset& produto = *dm.TblNFTerceirosProduto;
    const QString codItem = CodigoItem(dm, produto, *dm.TblTerceirosUnidades, Txt(item, "PRODUTOCODIGO"));
    Dataset& cfops = *dm.TblNFTerceirosItensCFOP;
    bool cfopOk = false;
    const int cfopNumero = e.cfop.toInt(&cfopOk);
    cfops.SetFiltered(false);
    cfops.SetFilter("CODIGO = '" + QString::number(cfopOk ? cfopNumero : -1) + "'");
    cfops.SetFiltered(true);
    const QString codNat = dm.GerarRegistro0400(Txt(cfops, "CODIGO"), Txt(cfops, "DESCRICAO"));

    // An item without a code the layout takes is left out of the items (noted); its values stay in C190.
    if (!codItem.isEmpty()) {
        Dataset& c170 = *dm.TblC170;
        c170.Insert();
        Por(c170, "RegistroC100Id", idC100);
        Por(c170, "NUM_ITEM", AItem);
        PorTxt(c170, "COD_ITEM", codItem);
        PorTxt(c170, "DESCR_COMPL", QString());
        PorExato(c170, "QTD", Exato(item, "QUANTIDADE"));
        PorTxt(c170, "UNID", Txt(*dm.Tbl0190, "UNID"));
        PorExato(c170, "VL_ITEM", Exato(item, "VALORTOTAL"));
        PorExato(c170, "VL_DESC", Exato(item, "DESCONTOVALOR"));
        Por(c170, "IND_MOV", 0);
        PorTxt(c170, "COD_NAT", codNat);
        PorTxt(c170, "CFOP", e.cfop);
        PorTxt(c170, "CST_ICMS", e.cst.trimmed());
        PorExato(c170, "VL_BC_ICMS", e.v.BaseICMS);
        PorExato(c170, "ALIQ_ICMS", e.v.AliqICMS);
        PorExato(c170, "VL_ICMS", e.v.ICMS);
        PorExato(c170, "VL_BC_ICMS_ST", e.v.BaseST);
        PorExato(c170, "ALIQ_ST", e.v.AliqST);
        PorExato(c170, "VL_ICMS_ST", e.v.ST);
        Por(c170, "IND_APUR", dm.FPeriodoApuracaoIPI);
        PorTxt(c170, "CST_IPI", e.cstIPI);
        PorExato(c170, "VL_BC_IPI", e.v.BaseIPI);
        PorExato(c170, "ALIQ_IPI", e.v.AliqIPI);
        PorExato(c170, "VL_IPI", e.v.IPI);
        c170.FieldByName("COD_ENQ").Clear();
        PorTxt(c170, "CST_PIS", e.cstPIS.trimmed());
        PorTxt(c170, "CST_COFINS", e.cstCOFINS.trimmed());
        PorExato(c170, "VL_BC_PIS", e.v.BasePIS);
        PorExato(c170, "ALIQ_PIS", e.v.AliqPIS);
        PorExato(c170, "VL_PIS", e.v.PIS);
        PorExato(c170, "VL_BC_COFINS", e.v.BaseCOFINS);
        PorExato(c170, "ALIQ_COFINS", e.v.AliqCOFINS);
        PorExato(c170, "VL_COFINS", e.v.COFINS);
        dm.ContaAnaliticaSemPlano(QStringLiteral("C170"), Txt(item, "CONTA_ANALITICA_SPED"));
        c170.Post();

        // C171: fuel received into a tank.
        if ((e.modelo == QLatin1String("01") || e.modelo == QLatin1String("55")) && !Txt(produto, "CODIGOANP").isEmpty() &&
            produto.FieldByName("TIPO_PRODUTO").AsInteger() == 3) {
            Dataset& c171 = *dm.TblC171;
            const QString tanque = QString::number(kTanqueSemNumero).rightJustified(3, QLatin1Char('0'));
            if (c171.Locate("RegistroC170Id;NUM_TANQUE", QVariantList{Id(c170, "RegistroC170Id"), tanque},
                            loCaseInsensitive)) {
                c171.Edit();
            } else {
                c171.Insert();
                PorTxt(c171, "NUM_TANQUE", tanque);
            }
            Somar(c171, "QTDE", Exato(item, "QUANTIDADE"));
            c171.Post();
        }
    }
}

// C190 of the item's CST, CFOP and rate.
void C190Entrada(TDMSPEDFiscal& dm, const TItemEntrada& e, const QVariant& idC100)
{
    Dataset& item = *dm.TblNFTerceirosItens;
    Dataset& c190 = *dm.TblC190;
    if (c190.Locate("RegistroC100Id;CST_ICMS;CFOP;ALIQ_ICMS",
                    QVariantList{idC100, e.cst.trimmed(), e.cfop.trimmed(), e.v.AliqICMS.ToDouble()}, loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        Por(c190, "RegistroC100Id", idC100);
        PorExato(c190, "ALIQ_ICMS", e.v.AliqICMS);
        PorTxt(c190, "CST_ICMS", e.cst.trimmed());
        PorTxt(c190, "CFOP", e.cfop.trimmed());
        for (const char* c : {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST"})
            PorExato(c190, c, Currency());
    }
    PorExato(c190, "VL_OPR",
           R2(Exato(c190, "VL_OPR")) + Exato(item, "VALORTOTAL") + Exato(item, "DESPACESSORIASVALOR") +
               Exato(item, "FRETEVALOR") + Exato(item, "ICMSSTVALOR") + Exato(item, "IPIVALOR") -
               Exato(item, "DESCONTOVALOR"));
    Somar(c190, "VL_BC_ICMS", e.v.BaseICMS);
    Somar(c190, "VL_ICMS", e.v.ICMS);
    Somar(c190, "VL_BC_ICMS_ST", e.v.BaseST);
    Somar(c190, "VL_ICMS_ST", e.v.ST);
    const Currency reducao = Exato(item, "VALORTOTAL") - Exato(item, "ICMSBASECALCULO");
    if (reducao > Currency())
        Somar(c190, "VL_RED_BC", reducao);
    Somar(c190, "VL_IPI", e.v.IPI);
    c190.Post();
}

void Entrada(TDMSPEDFiscal& dm, int AItem)
{
    Dataset& nf = *dm.TblNFTerceiros;
    const TItemEntrada e = ItemEntrada(dm);
    static const QSet<QString> kModelos{"01", "1B", "04", "55"};
    if (!kModelos.contains(e.modelo))
        return;
    QString numDoc;
    if (!IdentificacaoValida(dm, NumeroDaNota(nf), Txt(nf, "SERIENF"), numDoc))
        return;
    const QVariant idC100 = C100Entrada(dm, e, numDoc);
    if (Exato(nf, "ICMSSTVALOR") > Currency() && e.modelo == QLatin1String("55"))
        C105(dm, Txt(*dm.TblFornecedor, "SIGLA"), Txt(*dm.TblNFTerceirosProduto, "CODIGOANP"));
    C140Entrada(dm, e.modelo, idC100);
    C170Entrada(dm, e, idC100, AItem);
    C190Entrada(dm, e, idC100);
}

// ----------------------------------------------------------------------------------------------------------
// Own invoices

// Voided number range: one C100 per number, key fields only. A range wider than any real voiding is a corrupt
// row: it is reported and skipped instead of filling the filing for days.
void FaixaInutilizada(TDMSPEDFiscal& dm, const QVariant& arquivo, int indOper, const QString& modelo,
                      const QString& chaveC100)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& c100 = *dm.TblC100;
    const QString codSit = TabelaCodSit[5];
    const qlonglong primeiro = nf.FieldByName("NUMERONF").AsLargeInt();
    const qlonglong ultimo = nf.FieldByName("TIPO_NOTA").AsLargeInt();
    if (!CodigoCabe(c100, "SER", Txt(nf, "SERIENF"), dm.Relatorio(), QStringLiteral("faixa não gerada")) ||
        NumeroDocumento(QString::number(ultimo), QStringLiteral("C100"), dm.Relatorio()).isEmpty())
        return;
    if (ultimo - primeiro + 1 > kMaiorFaixaInutilizada) {
        dm.Relatorio().Anotar(QStringLiteral("C100"), QStringLiteral("NUM_DOC"),
                              QStringLiteral("%1 a %2").arg(primeiro).arg(ultimo),
                              Format(QString::fromUtf8(kFaixaLonga), {ultimo - primeiro + 1}));
        return;
    }
    for (qlonglong n = primeiro; n <= ultimo; ++n) {
        if (c100.Locate(chaveC100,
                        QVariantList{arquivo, indOper, modelo, codSit, Txt(nf, "SERIENF"), QString::number(n),
                                     QString()},
                        loCaseInsensitive | loNullAsEmpty))
            continue;
        c100.Insert();
        Por(c100, "Registro0000Id", arquivo);
        Por(c100, "IND_OPER", indOper);
        Por(c100, "IND_EMIT", 0);
        PorTxt(c100, "COD_MOD", modelo);
        PorTxt(c100, "COD_SIT", codSit);
        PorTxt(c100, "NUM_DOC", QString::number(n));
        PorTxt(c100, "SER", Txt(nf, "SERIENF"));
        c100.Post();
    }
}

// The document's situation: denied, cancelled (by its event or its date) or accepted.
QString SituacaoSaida(TDMSPEDFiscal& dm, int status)
{
    Dataset& nf = *dm.TblNFEmitidas;
    QString codSit;
    if (status == 5) {
        codSit = TabelaCodSit[4];
    } else {
        if (dm.TblNFLoteNF->Active()) {
            dm.TblNFLoteNF->Last();
            dm.TblNF_NFE->Last();
        }
        const bool cancelamento = dm.TblNF_NFE->Active() && !dm.TblNF_NFE->IsEmpty() &&
                                  dm.TblNF_NFE->FieldByName("TIPOEVENTO").AsInteger() == 2;
        if (status == 4 && (cancelamento || Tem(nf, "CANCELAMENTODATA")))
            codSit = TabelaCodSit[2];
        else
            codSit = TabelaCodSit[0];  // accepted, with or without a batch row of its own
    }
    return codSit;
}

// The invoice's C100, found or new; false when it was found and a document without data takes nothing more.
bool C100Saida(TDMSPEDFiscal& dm, const QVariant& arquivo, int indOper, const QString& modelo, const QString& codSit,
               const QString& numDoc, const QString& chave, const QString& chaveC100, bool icmsProprio,
               Currency baseItem)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& c100 = *dm.TblC100;
    if (c100.Locate(chaveC100,
                    QVariantList{arquivo, indOper, modelo, codSit, Txt(nf, "SERIENF"), numDoc, chave},
                    loCaseInsensitive | loNullAsEmpty)) {
        if (SituacaoSemDados(codSit))
            return false;
        // The document's base: the invoice's own, or the sum of its items' bases when recalculated.
        if (dm.FRecalcularBaseNota && icmsProprio) {
            c100.Edit();
            Somar(c100, "VL_BC_ICMS", baseItem);
            c100.Post();
        }
    } else {
        c100.Insert();
        Por(c100, "Registro0000Id", arquivo);
        Por(c100, "IND_OPER", indOper);
        Por(c100, "IND_EMIT", 0);
        PorTxt(c100, "COD_MOD", modelo);
        PorTxt(c100, "COD_SIT", codSit);
        PorTxt(c100, "SER", Txt(nf, "SERIENF"));
        PorTxt(c100, "CHV_NFE", chave);
        PorTxt(c100, "NUM_DOC", numDoc);
        if (!SituacaoSemDados(codSit)) {
            c100.FieldByName("DT_DOC").SetAsDateTime(ComoData(nf.FieldByName("EMISSAO")));
            c100.FieldByName("DT_E_S").SetAsDateTime(ComoData(nf.FieldByName("ENTREGA")));
            PorExato(c100, "VL_DOC", Exato(nf, "VALORNF"));
            if (!dm.TblCliente->IsEmpty())
                PorTxt(c100, "COD_PART", dm.GerarRegistro0150(*dm.TblCliente));
            const int receitas = dm.TblNFReceitas->RecordCount();
            Por(c100, "IND_PGTO", receitas == 0 ? 9 : receitas == 1 ? 0 : 1);
            PorExato(c100, "VL_DESC", Exato(nf, "DESCONTOVALOR"));
            PorExato(c100, "VL_ABAT_NT", Currency());
            PorExato(c100, "VL_MERC", Exato(nf, "MERCADORIASVALOR"));
            Por(c100, "IND_FRT", IndicadorFrete(nf));
            PorExato(c100, "VL_FRT", Exato(nf, "FRETEVALOR"));
            PorExato(c100, "VL_SEG", Exato(nf, "SEGUROVALOR"));
            PorExato(c100, "VL_OUT_DA", Exato(nf, "DESPACESSORIASVALOR"));
            if (dm.FRecalcularBaseNota)
                PorExato(c100, "VL_BC_ICMS", icmsProprio ? baseItem : Currency());
            else
                PorExato(c100, "VL_BC_ICMS", Exato(nf, "ICMSBASECALCULO"));
            PorExato(c100, "VL_ICMS", Exato(nf, "ICMSVALOR"));
            PorExato(c100, "VL_BC_ICMS_ST", Exato(nf, "ICMSSTBASECALCULO"));
            PorExato(c100, "VL_ICMS_ST", Exato(nf, "ICMSSTVALOR"));
            PorExato(c100, "VL_IPI", Exato(nf, "IPIVALOR"));
            PorExato(c100, "VL_PIS", Exato(nf, "PISVALOR"));
            PorExato(c100, "VL_COFINS", Exato(nf, "COFINSVALOR"));
            PorExato(c100, "VL_PIS_ST", Exato(nf, "PISSTVALOR"));
            PorExato(c100, "VL_COFINS_ST", Exato(nf, "COFINSSTVALOR"));
        }
        c100.Post();
    }
    return true;
}

// C120 of each import declaration of an entry the company issued.
void C120Saida(TDMSPEDFiscal& dm, const QString& modelo, int indOperC100, const QVariant& idC100)
{
    Dataset& item = *dm.TblNFItens;
    Dataset& di = *dm.TblNFEmitidasDI;
    if (!di.IsEmpty() && (modelo == QLatin1String("01") || modelo == QLatin1String("55")) && indOperC100 == 0) {
        Dataset& c120 = *dm.TblC120;
        for (di.First(); !di.Eof(); di.Next()) {
            c120.Insert();
            Por(c120, "RegistroC100Id", idC100);
            Por(c120, "COD_DOC_IMP", 1);
            PorTxt(c120, "NUM_DOC_IMP", Txt(di, "DI"));
            PorExato(c120, "VL_PIS_IMP", Exato(item, "PISVALOR"));
            PorExato(c120, "VL_COFINS_IMP", Exato(item, "COFINSVALOR"));
            PorTxt(c120, "NUM_ACDRAW", QString());
            c120.Post();
        }
    }
}

// C170 of the item (and C178 in its columns, C176 after it).
void C170Saida(TDMSPEDFiscal& dm, const QVariant& idC100, bool icmsProprio, Currency baseItem, int AItem)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& item = *dm.TblNFItens;
    Dataset& produto = *dm.TblProdutos;
    const QString codItem = CodigoItem(dm, produto, *dm.TblUnidades, Txt(item, "PRODUTOCODIGO"));
    const QString codNat = dm.GerarRegistro0400(Txt(nf, "CFOP"), Txt(nf, "NATUREZAOPERACAO"));
    const QString operacao = Txt(*dm.TblNFEEmitidasItensCFOP, "OPERACAOCOMERCIAL");
    const bool ipiPorUnidade = Tem(produto, "IPI_VALOR");
    Dataset& c170 = *dm.TblC170;
    c170.Insert();
    Por(c170, "RegistroC100Id", idC100);
    Por(c170, "NUM_ITEM", AItem);
    PorTxt(c170, "COD_ITEM", codItem);
    PorTxt(c170, "DESCR_COMPL", QString());
    PorExato(c170, "QTD", Exato(item, "QUANTIDADE"));
    PorTxt(c170, "UNID", Txt(*dm.Tbl0190, "UNID"));
    PorExato(c170, "VL_ITEM", Exato(item, "VALORTOTAL"));
    PorExato(c170, "VL_DESC", Exato(item, "DESCONTOVALOR"));
    Por(c170, "IND_MOV", (operacao == QLatin1String("1") || operacao == QLatin1String("3")) ? 1 : 0);
    PorTxt(c170, "CST_ICMS", CSTItem(dm, Txt(item, "ICMSCST")));
    PorTxt(c170, "CFOP", SomenteNumeros(Txt(item, "CFOP")));
    PorTxt(c170, "COD_NAT", codNat);
    if (icmsProprio) {
        PorExato(c170, "VL_BC_ICMS", baseItem);
        PorExato(c170, "ALIQ_ICMS", Exato(item, "ICMSALIQUOTA"));
        PorExato(c170, "VL_ICMS", Exato(item, "ICMSVALOR"));
    }
    PorExato(c170, "VL_BC_ICMS_ST", Exato(item, "ICMSSTBASECALCULO"));
    PorExato(c170, "ALIQ_ST", Exato(item, "ICMSSTALIQUOTA"));
    PorExato(c170, "VL_ICMS_ST", Exato(item, "ICMSSTVALOR"));
    Por(c170, "IND_APUR", dm.FPeriodoApuracaoIPI);
    PorTxt(c170, "CST_IPI", Txt(item, "IPICST"));
    c170.FieldByName("COD_ENQ").Clear();
    PorExato(c170, "VL_BC_IPI", Exato(item, "IPIBASECALCULO"));
    if (ipiPorUnidade)
        PorExato(c170, "ALIQ_IPI", Exato(item, "IPIALIQUOTA"));
    PorExato(c170, "VL_IPI", Exato(item, "IPIVALOR"));
    PorTxt(c170, "CST_PIS", Txt(item, "PISCST"));
    PorExato(c170, "VL_BC_PIS", Exato(item, "PISBASECALCULO"));
    PorExato(c170, "ALIQ_PIS", Exato(item, "PISALIQUOTA"));
    PorExato(c170, "VL_PIS", Exato(item, "PISVALOR"));
    PorTxt(c170, "CST_COFINS", Txt(item, "COFINSCST"));
    PorExato(c170, "VL_BC_COFINS", Exato(item, "COFINSBASECALCULO"));
    PorExato(c170, "ALIQ_COFINS", Exato(item, "COFINSALIQUOTA"));
    PorExato(c170, "VL_COFINS", Exato(item, "COFINSVALOR"));
    dm.ContaAnaliticaSemPlano(QStringLiteral("C170"), Txt(item, "CONTA_ANALITICA_SPED"));
    if (ipiPorUnidade) {
        // C178 lives in C170's columns; its line is counted here.
        PorTxt(c170, "C178_CL_ENQ", Txt(item, "IPICLASSEENQUADRAMENTO"));
        PorExato(c170, "C178_VL_UNID", Exato(produto, "IPI_VALOR"));
        PorExato(c170, "C178_QUANT_PAD", Exato(item, "QUANTIDADE"));
        ++dm.FLinhasC;
    }
    c170.Post();
    dm.GerarRegistroC176();
}

// C190 of the item's CST, CFOP and rate.
void C190Saida(TDMSPEDFiscal& dm, const QVariant& idC100, bool icmsProprio, Currency baseItem)
{
    Dataset& item = *dm.TblNFItens;
    Dataset& c190 = *dm.TblC190;
    const QString cst190 = TDMSPEDFiscal::AjustarCSTC190(Txt(item, "ICMSCST"));
    const QString cfop = SomenteNumeros(Txt(item, "CFOP"));
    // Grouped by the rate its items show: none without own ICMS.
    const Currency aliquota = icmsProprio ? Exato(item, "ICMSALIQUOTA") : Currency();
    if (c190.Locate("RegistroC100Id;CST_ICMS;CFOP;ALIQ_ICMS", QVariantList{idC100, cst190, cfop, aliquota.ToDouble()},
                    loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        Por(c190, "RegistroC100Id", idC100);
        PorTxt(c190, "CST_ICMS", cst190);
        PorTxt(c190, "CFOP", cfop);
        PorExato(c190, "ALIQ_ICMS", aliquota);
        for (const char* c : {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC"})
            PorExato(c190, c, Currency());
    }
    auto somarR2 = [&c190](const char* coluna, Currency valor) { PorExato(c190, coluna, R2(Exato(c190, coluna)) + valor); };
    somarR2("VL_OPR", Exato(item, "VALORTOTAL") + Exato(item, "DESPACESSORIASVALOR") + Exato(item, "FRETEVALOR") +
                          Exato(item, "ICMSSTVALOR") + Exato(item, "IPIVALOR") - Exato(item, "DESCONTOVALOR"));
    if (icmsProprio) {
        somarR2("VL_BC_ICMS", baseItem);
        somarR2("VL_ICMS", Exato(item, "ICMSVALOR"));
    }
    somarR2("VL_BC_ICMS_ST", Exato(item, "ICMSSTBASECALCULO"));
    somarR2("VL_ICMS_ST", Exato(item, "ICMSSTVALOR"));
    if (R2(baseItem) < Currency(1)) {
        const Currency x = Exato(item, "VALORTOTAL") - baseItem + R2(Exato(c190, "VL_RED_BC"));
        if (R2(x) > Currency())
            PorExato(c190, "VL_RED_BC", x);
    }
    somarR2("VL_IPI", Exato(item, "IPIVALOR"));
    c190.Post();
}

// Returns false when the call ends without the closing step.
bool Saida(TDMSPEDFiscal& dm, int AItem)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& item = *dm.TblNFItens;
    Dataset& produto = *dm.TblProdutos;
    const int status = nf.FieldByName("STATUS").AsInteger();
    const QString modelo = ModeloDocumento(nf);
    const QVariant arquivo = Id(*dm.Tbl0000, "Registro0000Id");
    // The direction of every path, denied and voided documents included, follows the invoice's operation.
    const int indOper = nf.FieldByName("TIPOOPERACAO").AsInteger() == 1 ? 0 : 1;
    Dataset& c100 = *dm.TblC100;
    const QString chaveC100 = QStringLiteral("Registro0000Id;IND_OPER;COD_MOD;COD_SIT;SER;NUM_DOC;CHV_NFE");

    if (status == 6) {
        FaixaInutilizada(dm, arquivo, indOper, modelo, chaveC100);
        return false;
    }

    const QString codSit = SituacaoSaida(dm, status);
    // No own ICMS for these situations of the item (CST without its origin digit).
    static const QSet<QString> kSemICMS{"30", "40", "41", "50", "60"};
    // Nor on a CFOP that books no ICMS (5929/6929: the sale was debited by its coupon already), so the document
    // says what block E takes.
    const bool cfopSemICMS = dm.GerarCreditoDebitoCFOP(Txt(item, "CFOP")) != 1;
    const bool icmsProprio = !kSemICMS.contains(Txt(item, "ICMSCST").mid(1, 3)) && !cfopSemICMS;
    const Currency baseItem = Exato(item, "ICMSBASECALCULO");

    QString numDoc;
    if (!IdentificacaoValida(dm, NumeroDaNota(nf), Txt(nf, "SERIENF"), numDoc))
        return false;
    const QString chave = ChaveAcesso(dm, Txt(nf, "CHAVENFE"));
    if (!C100Saida(dm, arquivo, indOper, modelo, codSit, numDoc, chave, chaveC100, icmsProprio, baseItem))
        return false;
    if (SituacaoSemDados(codSit))
        return false;  // cancelled, denied or voided: no children
    if (cfopSemICMS && !kSemICMS.contains(Txt(item, "ICMSCST").mid(1, 3))) {
        // The invoice's totals held this item's ICMS: out of the document as out of its C190.
        c100.Edit();
        if (!dm.FRecalcularBaseNota)
            PorExato(c100, "VL_BC_ICMS", Exato(c100, "VL_BC_ICMS") - baseItem);
        PorExato(c100, "VL_ICMS", Exato(c100, "VL_ICMS") - Exato(item, "ICMSVALOR"));
        c100.Post();
    }
    const QVariant idC100 = Id(c100, "RegistroC100Id");
    const int indOperC100 = c100.FieldByName("IND_OPER").AsInteger();

    if (Exato(nf, "ICMSSTVALOR") > Currency() && modelo == QLatin1String("55"))
        C105(dm, Txt(*dm.TblCliente, "SIGLA"), Txt(produto, "CODIGOANP"));

    C120Saida(dm, modelo, indOperC100, idC100);

    if (dm.FGerarC170 || indOperC100 == 0 || Exato(nf, "ICMSSTVALOR") > Currency())
        C170Saida(dm, idC100, icmsProprio, baseItem, AItem);
    C190Saida(dm, idC100, icmsProprio, baseItem);
    return true;
}

} // namespace

void TDMSPEDFiscal::GerarRegistrosNF(bool ASaida, int AItem)
{
    if (!ASaida && TblNFTerceiros->FieldByName("PROCESSADO").AsInteger() == 1) {
        Entrada(*this, AItem);
        FecharBlocoC(*this);
        return;
    }
    Dataset& nf = *TblNFEmitidas;
    const int status = ASaida ? nf.FieldByName("STATUS").AsInteger() : 0;
    if (!ASaida || Txt(nf, "NUMERONF").isEmpty() ||
        !(nf.FieldByName("PROCESSADO").AsInteger() == 1 || status == 4 || status == 5 || status == 6)) {
        FecharBlocoC(*this);
        return;
    }
    if (Saida(*this, AItem))
        FecharBlocoC(*this);
}

QString TDMSPEDFiscal::AjustarCSTC190(const QString& CST) { return CST.size() == 4 ? CST.mid(1) : CST; }

// Entry items (third parties' invoices and the company's own entries) of the products sold with ST in the
// period, each with its supplier, dated up to the period's end. PRODUTOCODIGO is compared by the column's own
// collation, which ignores case, so the indexes on the product code and the ledger's item serve it.
const char* const kSqlUltimasEntradas =
    "SELECT E.PRODUTOCODIGO, MAX(K.DATAMOVIMENTO) AS DATA, MAX(K.KARDEX_CONTROLE) AS ORDEM, CE.NUMERONF, "
    "CE.MODELODOCUMENTO, CE.SERIENF, E.QUANTIDADE, E.VALORUNITARIO, E.ICMSBASECALCULO, E.BCICMSSTENTRADA, "
    "F.NOME, F.CPF_CNPJ, F.IE, F.SUFRAMA, U.SIGLA, M.CODIGOIBGE, EN.LOGRADOURO, EN.NUMERO, EN.COMPLEMENTO, "
    "EN.BAIRRO, PA.CODIGOBCEN AS CODIGOPAIS "
    "FROM KARDEX K JOIN NFITEM E ON E.NFITEM_CONTROLE = K.NFITEM_CONTROLE "
    "JOIN NF CE ON CE.NF_CONTROLE = E.NF_CONTROLE JOIN PESSOA F ON F.PESSOA_CONTROLE = CE.PESSOA_CONTROLE "
    "LEFT JOIN PESSOA_ENDERECO EN ON EN.PESSOA_CONTROLE = F.PESSOA_CONTROLE AND EN.ENTREGA = 1 AND EN.STATUS = 1 "
    "LEFT JOIN UF U ON U.UF_CONTROLE = EN.UF_CONTROLE LEFT JOIN MUNICIPIO M ON M.MUNICIPIO_CONTROLE = "
    "EN.MUNICIPIO_CONTROLE LEFT JOIN PAIS PA ON PA.PAIS_CONTROLE = EN.PAIS_CONTROLE "
    "WHERE K.STATUS = 1 AND K.TIPOOPERACAO = 0 AND K.DATAMOVIMENTO <= :FINAL "
    "AND ( CE.TIPO_NOTA = 0 OR ( CE.TIPO_NOTA = 3 AND CE.TIPOOPERACAO = 1 ) ) "
    "AND E.PRODUTOCODIGO IN ( SELECT I.PRODUTOCODIGO FROM NF N JOIN NFITEM I ON I.NF_CONTROLE = N.NF_CONTROLE "
    "WHERE N.TIPO_NOTA = 3 AND I.STATUS = 1 AND I.ICMSSTVALOR IS NOT NULL "
    "AND ( ( N.ENTREGA >= :INICIO AND N.ENTREGA <= :FINAL ) OR ( N.EMISSAO >= :INICIO AND N.EMISSAO <= :FINAL ) ) ) "
    "GROUP BY E.NFITEM_CONTROLE ORDER BY E.PRODUTOCODIGO, DATA, ORDEM";

QString TUltimasEntradas::Chave(const QString& codigo)
{
    QString c = codigo;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return c.toCaseFolded();
}

void TUltimasEntradas::Carregar(Dataset& entradas)
{
    FPorProduto.clear();
    int linha = 0;
    for (entradas.First(); !entradas.Eof(); entradas.Next())
        FPorProduto[Chave(Txt(entradas, "PRODUTOCODIGO"))].push_back(
            {DateOf(ComoData(entradas.FieldByName("DATA"))), ++linha});
    Carregadas = true;
}

bool TUltimasEntradas::Posicionar(Dataset& entradas, const QString& codigo, TDateTime data) const
{
    const auto achado = FPorProduto.constFind(Chave(codigo));
    if (achado == FPorProduto.constEnd())
        return false;
    // In date order: the last one not after the document.
    int linha = 0;
    for (const TEntrada& e : *achado)
        if (!(data < e.Data))
            linha = e.Linha;
    if (linha == 0)
        return false;
    entradas.SetRecNo(linha);
    return true;
}

bool TDMSPEDFiscal::PesquisarUltimaEntrada(const QString& Codigo, TDateTime Data)
{
    Dataset& q = *QryVireoGeral;
    if (!FUltimasEntradas->Carregadas) {
        q.Close();
        q.SetSQL(QString::fromLatin1(kSqlUltimasEntradas));
        q.ParamByName("INICIO").SetAsString(modulosped::TextoInicioDia(FPeriodoInicial));
        q.ParamByName("FINAL").SetAsString(modulosped::TextoFimDia(FPeriodoFinal));
        q.Open();
        FUltimasEntradas->Carregar(q);
    }
    return FUltimasEntradas->Posicionar(q, Codigo, Data);
}

void TDMSPEDFiscal::GerarRegistroC176()
{
    Dataset& item = *TblNFItens;
    const QString modelo = ModeloDocumento(*TblNFEmitidas);
    if (!Tem(item, "ICMSSTVALOR") || !(modelo == QLatin1String("01") || modelo == QLatin1String("55")) ||
        TblC100->FieldByName("IND_OPER").AsInteger() != 1 ||
        !PesquisarUltimaEntrada(Txt(item, "PRODUTOCODIGO"), DateOf(ComoData(TblNFEmitidas->FieldByName("EMISSAO")))))
        return;
    Dataset& q = *QryVireoGeral;
    // The supplier of that entry, with its own address: the row carries the columns of a person.
    const QString codPart = GerarRegistro0150(q);
    Dataset& c176 = *TblC176;
    c176.Insert();
    Por(c176, "RegistroC170Id", Id(*TblC170, "RegistroC170Id"));
    PorTexto(c176, "COD_MOD_ULT_E", Txt(q, "MODELODOCUMENTO"), Relatorio());
    PorTxt(c176, "NUM_DOC_ULT_E", QString::number(q.FieldByName("NUMERONF").AsInteger()));
    PorTexto(c176, "SER_ULT_E", Txt(q, "SERIENF"), Relatorio());
    c176.FieldByName("DT_ULT_E").SetAsDateTime(DateOf(ComoData(q.FieldByName("DATA"))));
    PorTxt(c176, "COD_PART_ULT_E", codPart);
    const Currency quantidade = Exato(q.FieldByName("QUANTIDADE"));
    c176.FieldByName("QUANT_ULT_E").SetAsCurrency(quantidade);
    c176.FieldByName("VL_UNIT_ULT_E").SetAsCurrency(Exato(q.FieldByName("VALORUNITARIO")));
    const Currency base = Exato(q.FieldByName("ICMSBASECALCULO"));
    // A last entry without quantity has no unit base.
    const bool comBase = (Tem(q, "BCICMSSTENTRADA") || base > Currency()) && quantidade != Currency();
    c176.FieldByName("VL_UNIT_BC_ST").SetAsCurrency(comBase ? base / quantidade : Currency());
    c176.Post();
}
