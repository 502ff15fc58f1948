// Block C of the EFD Contribuições generation: the establishment (C010), the invoices one by one (C100 with
// C110, C120, C170) or consolidated (C180 family for own NF-e and NFC-e, C190 family for purchases and returns),
// and the energy, gas and water bills among the paid payables (C500 with C501 and C505).
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QDateTime>

using namespace geracao;
using namespace epc;

namespace {

void Abrir(Dataset* ds)
{
    if (!ds->Active())
        ds->Open();
}
void GravarData(Dataset& ds, const char* coluna, TDateTime valor)
{
    ds.FieldByName(QLatin1String(coluna)).SetAsDateTime(valor);
}

// The model code of an ERP document; anything outside the table counts as "55".
QString Modelo(Dataset& ds) { return TabelaCodMod[StrToCodMod(Texto(ds, "MODELODOCUMENTO"))]; }

// The ICMS CST without its origin digit.
QString CSTICMS(const QString& cst)
{
    if (cst.size() == 3)
        return cst.mid(1);
    if (cst.size() == 4)
        return cst.mid(1, 3);
    return cst;
}

QString PrimeiroDigito(const QString& cfop) { return SomenteNumeros(cfop).left(1); }
bool Entre(const QString& digito, const char* opcoes) { return !digito.isEmpty() && QString::fromLatin1(opcoes).contains(digito); }

QString TextoComplementar(Dataset& nf)
{
    return (Texto(nf, "INFORMACOESCOMPLEMENTARES") + QLatin1Char(' ') + Texto(nf, "MENSAGEM_SISTEMA")).trimmed();
}

// The CNPJ or CPF of the consolidation's participant: its digits, none for a foreign person. No 0150 row is
// made for it: C191/C195 name the participant by number only, and an unreferenced 0150 is refused.
QString DocumentoParticipante(Dataset& pessoa, const char* registro, TRelatorioGeracao& relatorio)
{
    if (!pessoa.Active() || pessoa.IsEmpty() ||
        Texto(pessoa, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return QString();
    const TInscricao inscricao = CNPJouCPF(Texto(pessoa, "CPF_CNPJ"), QString::fromLatin1(registro), relatorio);
    return inscricao.CNPJ.isEmpty() ? inscricao.CPF : inscricao.CNPJ;
}

// The number of a bill among the payables: the linked invoice's, else the payable's own document number.
QString NumeroConta(Dataset& p)
{
    if (Tem(p, "NF_CONTROLE"))
        return QString::number(Inteiro(Texto(p, "NF_CONTROLE")));
    return Inteiro(Texto(p, "NUMERODOCUMENTO")) > 0 ? Texto(p, "NUMERODOCUMENTO") : Texto(p, "NUMERO");
}

int IndicadorFrete(Dataset& nf)
{
    const int modalidade = Inteiro(Texto(nf, "MODALIDADEFRETE"));
    return Tem(nf, "MODALIDADEFRETE") && modalidade > 0 ? modalidade - 1 : 9;
}

} // namespace

void TGeracaoEFDContribuicoes::MontarRegistroC010()
{
    Dataset& t = *DM.TblC010;
    Abrir(&t);
    if (!t.IsEmpty())
        return;
    MontarRegistro0140();
    t.Insert();
    GravarTexto(t, "CNPJ", Texto(*DM.Tbl0140, "CNPJ"));
    t.FieldByName("IND_ESCRI").SetAsInteger(FApuracaoCreditos);
    t.Post();
}

void TGeracaoEFDContribuicoes::MontarBlocoCNota(bool Emitida, int Item)
{
    Dataset& t = *DM.Tbl0000;
    t.Edit();
    t.FieldByName("RegistroC001IND_MOV").SetAsInteger(1);
    t.Post();

    auto servico = [](Dataset& produto) {
        return Texto(produto, "ICMS_CST_VENDA").compare(QLatin1String("sv"), Qt::CaseInsensitive) == 0;
    };
    if (!Emitida) {
        if (Texto(*DM.TblNFTerceiros, "Processado") == QLatin1String("1") && !servico(*DM.TblNFTerceirosProduto))
            NotaEntradaC(Item);
    } else {
        Dataset& nf = *DM.TblNFEmitidas;
        const bool deBlocoA = servico(*DM.TblProdutos) && !Texto(nf, "NUMERONF").isEmpty();
        if (!deBlocoA)
            NotaEmitidaC(Item);
    }

    FecharBlocoC();
}

void TGeracaoEFDContribuicoes::FecharBlocoC()
{
    Dataset& t = *DM.Tbl0000;
    t.Edit();
    t.FieldByName("RegistroC990QTD_LIN_C").SetAsInteger(DM.FLinhasC);
    if (DM.FLinhasC > 0)
        t.FieldByName("RegistroC001IND_MOV").SetAsInteger(0);
    t.Post();
}

// The item's 0200 row (with its unit); the 0190 row stays current for C170's UNID.
QString TGeracaoEFDContribuicoes::ItemC(Dataset& produto, Dataset& unidades, Dataset& item)
{
    return DM.ResgatarProdutoCodigo(Texto(produto, "Nome"), Texto(item, "PRODUTOCODIGO"), Texto(produto, "Embalagem"),
                                    unidades.Active() && !unidades.IsEmpty() ? Texto(unidades, "NOME") : QString(),
                                    Texto(produto, "NCM"), QString(), QString(), QString(),
                                    Texto(produto, "CODIGOANP"), StrToTipoItem(Texto(produto, "Tipo_Item"), true),
                                    Num(produto, "ICMS_ALIQUOTA").ToLongDouble());
}

void TGeracaoEFDContribuicoes::AcumularC190(Dataset& produto, Dataset& item, const QString& modelo)
{
    Dataset& c190 = *DM.TblC190;
    Abrir(&c190);
    const QString codigo = ItemC(produto, &item == DM.TblNFItens ? *DM.TblUnidades : *DM.TblNFTerceirosUnidades, item);
    if (c190.Locate("COD_ITEM", codigo, loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        GravarData(c190, "DT_REF_INI", FPeriodoInicial);
        GravarData(c190, "DT_REF_FIN", FPeriodoFinal);
        GravarTexto(c190, "COD_ITEM", codigo);
        GravarTexto(c190, "COD_MOD", modelo);
        GravarDigitos(c190, "COD_NCM", Texto(produto, "NCM"));
    }
    // The stored total is rounded before each item's value is added.
    Gravar(c190, "VL_TOT_ITEM", Arredondar(Num(c190, "VL_TOT_ITEM"), 2) + Num(item, "ValorTotal"));
    GravarTexto(c190, "EX_IPI", QString());
    c190.Post();
}

void TGeracaoEFDContribuicoes::NotaEntradaC(int Item)
{
    Dataset& nf = *DM.TblNFTerceiros;
    Dataset& i = *DM.TblNFTerceirosItens;
    Dataset& produto = *DM.TblNFTerceirosProduto;
    Dataset& e = Empresa();

    const QString cstICMS = CSTICMS(Tem(i, "CSTICMSENTRADA") ? Texto(i, "CSTICMSENTRADA") : Texto(i, "ICMSCST"));
    const QString cfop = CFOPEntrada();
    auto cst = [&i, &e](const char* entrada, const char* item, const char* padrao) {
        QString v = Tem(i, entrada) ? Texto(i, entrada) : Texto(i, item);
        if (v.isEmpty())
            v = Texto(e, padrao);
        return v;
    };
    const QString cstPIS = cst("PISCSTENTRADA", "PISCST", "CSTPISEntradaEstoque");
    const QString cstCOFINS = cst("COFINSCSTENTRADA", "COFINSCST", "CSTCOFINSEntradaEstoque");

    const QString modelo = Modelo(nf);
    if (modelo != QLatin1String("01") && modelo != QLatin1String("1B") && modelo != QLatin1String("04") &&
        modelo != QLatin1String("55"))
        return;
    MontarRegistroC010();

    // The PIS and COFINS value and quantity groups of an entry item.
    auto grupos = [&i](Dataset& d, bool cofins, bool b, bool bV) {
        const char* base = cofins ? "BaseCOFINSEntrada" : "BasePISEntrada";
        const char* aliq = cofins ? "AliquotaCOFINSEntrada" : "AliquotaPISEntrada";
        const char* valor = cofins ? "ValorCOFINSEntrada" : "ValorPISEntrada";
        const char* baseItem = cofins ? "COFINSBASECALCULO" : "PISBASECALCULO";
        const char* aliqItem = cofins ? "COFINSALIQUOTA" : "PISALIQUOTA";
        const char* valorItem = cofins ? "COFINSVALOR" : "PISVALOR";
        const char* quant = cofins ? "QuantidadeCOFINSEntrada" : "QuantidadePISEntrada";
        const char* aliqQuant = cofins ? "AliquotaReaisCOFINSEntrADA" : "AliquotaReaisPISEntrada";
        const char* quantItem = cofins ? "COFINSQUANTIDADE" : "PISQUANTIDADE";
        const char* vlBC = cofins ? "VL_BC_COFINS" : "VL_BC_PIS";
        const char* aliqD = cofins ? "ALIQ_COFINS" : "ALIQ_PIS";
        const char* vl = cofins ? "VL_COFINS" : "VL_PIS";
        const char* quantD = cofins ? "QUANT_BC_COFINS" : "QUANT_BC_PIS";
        const char* aliqQuantD = cofins ? "ALIQ_COFINS_QUANT" : "ALIQ_PIS_QUANT";
        if (b && !bV) {
            Gravar(d, vlBC, Num(i, base));
            Gravar(d, aliqD, Num(i, aliq));
            Gravar(d, vl, Num(i, valor));
        } else if (Tem(i, baseItem) && Tem(i, aliqItem)) {
            Gravar(d, vlBC, Num(i, baseItem));
            Gravar(d, aliqD, Num(i, aliqItem));
            Gravar(d, vl, Num(i, valorItem));
        }
        if (!b && bV) {
            Gravar(d, quantD, Num(i, quant));
            Gravar(d, aliqQuantD, Num(i, aliqQuant));
            Gravar(d, vl, Num(i, valor));
        } else if (Tem(i, quantItem) && Tem(i, aliqItem)) {
            Gravar(d, quantD, Num(i, quantItem));
            Gravar(d, aliqQuantD, Num(i, aliqItem));
            Gravar(d, vl, Num(i, valorItem));
        }
    };

    // A document whose number cannot be one is refused (and noted) with its items.
    const bool individual = FApuracaoCreditos != 1 || modelo != QLatin1String("55");
    const QString numero = individual ? NumeroDocumento(Texto(nf, "NumeroNF"), "C100", DM.Relatorio()) : QString();
    if (individual && !numero.isEmpty()) {
        const QString codPart = ResgatarParticipante(*DM.TblFornecedor);
        Dataset& c100 = *DM.TblC100;
        Abrir(&c100);
        const QVariant arquivo = DM.Tbl0000->FieldByName("Registro0000Id").Value();
        if (!c100.Locate("Registro0000Id;IND_EMIT;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC",
                         QVariantList{arquivo, 1, codPart, modelo, QStringLiteral("00"), Texto(nf, "SERIENF"), numero},
                         loCaseInsensitive)) {
            c100.Insert();
            c100.FieldByName("Registro0000Id").SetValue(arquivo);
            c100.FieldByName("IND_OPER").SetAsInteger(0);
            c100.FieldByName("IND_EMIT").SetAsInteger(1);
            GravarTexto(c100, "COD_PART", codPart);
            GravarTexto(c100, "COD_MOD", modelo);
            GravarTexto(c100, "COD_SIT", QStringLiteral("00"));
            GravarTexto(c100, "SER", Texto(nf, "SERIENF"));
            GravarTexto(c100, "NUM_DOC", numero);
            GravarDigitos(c100, "CHV_NFE", Texto(nf, "CHAVENFE"));
            GravarData(c100, "DT_DOC", ComoData(nf.FieldByName("Emissao")));
            GravarData(c100, "DT_E_S", ComoData(nf.FieldByName("Entrega")));
            Gravar(c100, "VL_DOC", Num(nf, "ValorNF"));
            const int pagamento = Inteiro(Texto(nf, "INDICADORPAGAMENTO"));
            c100.FieldByName("IND_PGTO").SetAsInteger(Tem(nf, "INDICADORPAGAMENTO") && pagamento >= 0 && pagamento <= 1
                                                          ? pagamento
                                                          : 9);
            Gravar(c100, "VL_DESC", Num(nf, "DescontoVALOR"));
            Gravar(c100, "VL_ABAT_NT", Currency());
            Gravar(c100, "VL_MERC", Num(nf, "MERCADORIASVALOR"));
            c100.FieldByName("IND_FRT").SetAsInteger(IndicadorFrete(nf));
            Gravar(c100, "VL_FRT", Num(nf, "FRETEVALOR"));
            Gravar(c100, "VL_SEG", Num(nf, "SEGUROVALOR"));
            Gravar(c100, "VL_OUT_DA", Num(nf, "DESPACESSORIASVALOR"));
            Gravar(c100, "VL_BC_ICMS", Num(nf, "ICMSBASECALCULO"));
            Gravar(c100, "VL_ICMS", Num(nf, "ICMSVALOR"));
            Gravar(c100, "VL_BC_ICMS_ST", Num(nf, "ICMSSTBASECALCULO"));
            Gravar(c100, "VL_ICMS_ST", Num(nf, "ICMSSTVALOR"));
            Gravar(c100, "VL_IPI", Num(nf, "IPIVALOR"));
            Gravar(c100, "VL_PIS", bImpostoEntradaPIS ? Num(nf, "ValorPISEntrada") : Num(nf, "PISVALOR"));
            Gravar(c100, "VL_COFINS", bImpostoEntradaCOFINS ? Num(nf, "ValorCOFINSEntrada") : Num(nf, "COFINSVALOR"));
            Gravar(c100, "VL_PIS_ST",
                   bImpostoEntradaPISST ? Num(nf, "ValorRetidoPISSTEntrada") : Num(nf, "PISSTVALOR"));
            Gravar(c100, "VL_COFINS_ST",
                   bImpostoEntradaCOFINSST ? Num(nf, "ValorRetIDOCOFINSSTEntrada") : Num(nf, "COFINSSTVALOR"));
            c100.Post();
        }

        const QString texto = TextoComplementar(nf);
        Dataset& c110 = *DM.TblC110;
        Abrir(&c110);
        if (c110.IsEmpty() && !texto.isEmpty()) {
            const QString codInf = ResgatarInformacaoComplementar(numero, texto);
            c110.Insert();
            c110.FieldByName("RegistroC100Id").SetValue(c100.FieldByName("RegistroC100Id").Value());
            GravarTexto(c110, "COD_INF", codInf);
            GravarTexto(c110, "TXT_COMPL", texto);
            c110.Post();
        }

        // The invoice's CFOP row describes the entry CFOP only when both are the same code.
        Dataset& natureza = *DM.TblNFTerceirosNatureza;
        const bool mesmaNatureza = natureza.Active() && !natureza.IsEmpty() && !cfop.isEmpty() &&
                                   Texto(natureza, "CODIGO") == cfop;
        const QString codItem = ItemC(produto, *DM.TblNFTerceirosUnidades, i);
        const QString unidade = Texto(*DM.Tbl0190, "UNID");
        const QString codNat = ResgatarNaturezaOperacao(Texto(nf, "CFOP"),
                                                        mesmaNatureza ? Texto(natureza, "DESCRICAO") : QString());
        Dataset& c170 = *DM.TblC170;
        Abrir(&c170);
        c170.Insert();
        c170.FieldByName("RegistroC100Id").SetValue(c100.FieldByName("RegistroC100Id").Value());
        c170.FieldByName("NUM_ITEM").SetAsInteger(Item);
        GravarTexto(c170, "COD_ITEM", codItem);
        GravarTexto(c170, "DESCR_COMPL", QString());
        Gravar(c170, "QTD", Num(i, "Quantidade"));
        GravarTexto(c170, "UNID", unidade);
        Gravar(c170, "VL_ITEM", Num(i, "ValorTotal"));
        Gravar(c170, "VL_DESC", Num(i, "DescontoVALOR"));
        const int operacao = mesmaNatureza ? Inteiro(Texto(natureza, "OPERACAOCOMERCIAL")) : 0;
        c170.FieldByName("IND_MOV").SetAsInteger(operacao == 1 || operacao == 3 ? 1 : 0);
        GravarTexto(c170, "CST_ICMS", cstICMS);
        GravarTexto(c170, "CFOP", SomenteNumeros(cfop));
        GravarTexto(c170, "COD_NAT", codNat);
        Gravar(c170, "VL_BC_ICMS", Num(i, "ICMSBASECALCULO"));
        Gravar(c170, "ALIQ_ICMS", Num(i, "ICMSALIQUOTA"));
        Gravar(c170, "VL_ICMS", Num(i, "ICMSVALOR"));
        Gravar(c170, "VL_BC_ICMS_ST", Num(i, "ICMSSTBASECALCULO"));
        Gravar(c170, "ALIQ_ST", Num(i, "ICMSSTALIQUOTA"));
        Gravar(c170, "VL_ICMS_ST", Num(i, "ICMSSTVALOR"));
        c170.FieldByName("IND_APUR").SetAsInteger(FPeriodoApuracaoIPI == 1 ? 1 : 0);
        GravarTexto(c170, "CST_IPI", cst("IPICSTENTRADA", "IPICST", "CSTIPIEntradaEstoque"));
        GravarTexto(c170, "COD_ENQ", Texto(i, "IPIENQUADRAMENTO"));
        Gravar(c170, "VL_BC_IPI", Num(i, "IPIBASECALCULO"));
        Gravar(c170, "ALIQ_IPI", Num(i, "IPIALIQUOTA"));
        Gravar(c170, "VL_IPI", Num(i, "IPIVALOR"));
        GravarTexto(c170, "CST_PIS", cstPIS);
        grupos(c170, false, bImpostoEntradaPIS, bImpostoEntradaPISV);
        GravarTexto(c170, "CST_COFINS", cstCOFINS);
        grupos(c170, true, bImpostoEntradaCOFINS, bImpostoEntradaCOFINSV);
        GravarTexto(c170, "COD_CTA", QString());
        c170.Post();
    }

    if (FApuracaoCreditos == 1 && Entre(PrimeiroDigito(cfop), "123") && modelo == QLatin1String("55")) {
        AcumularC190(produto, i, modelo);
        for (const bool cofins : {false, true}) {
            Dataset& d = cofins ? *DM.TblC195 : *DM.TblC191;
            Abrir(&d);
            d.Insert();
            GravarTexto(d, cofins ? "CST_COFINS" : "CST_PIS", cofins ? cstCOFINS : cstPIS);
            GravarTexto(d, "CNPJ_CPF_PART", DocumentoParticipante(*DM.TblFornecedor, cofins ? "C195" : "C191",
                                                                  DM.Relatorio()));
            GravarTexto(d, "CFOP", SomenteNumeros(cfop));
            Gravar(d, "VL_ITEM", Num(i, "ValorTotal"));
            Gravar(d, "VL_DESC", Num(i, "DescontoVALOR"));
            grupos(d, cofins, cofins ? bImpostoEntradaCOFINS : bImpostoEntradaPIS,
                   cofins ? bImpostoEntradaCOFINSV : bImpostoEntradaPISV);
            GravarTexto(d, "COD_CTA", QString());
            d.Post();
        }
    }
}

// The situation of the current issued invoice, by the rule of the EFD ICMS/IPI generation: "04" denied (status
// 5), "02" cancelled (status 4 with its cancellation event or date), otherwise "00" authorised, with or without
// a batch row of its own.
QString TGeracaoEFDContribuicoes::SituacaoNFe()
{
    Dataset& nf = *DM.TblNFEmitidas;
    const int status = Inteiro(Texto(nf, "STATUS"));
    if (status == 5)
        return QStringLiteral("04");
    bool cancelamento = false;
    if (DM.TblNFLoteNF->Active()) {
        DM.TblNFLoteNF->Last();
        Dataset& nfe = *DM.TblNF_NFE;
        if (nfe.Active() && !nfe.IsEmpty()) {
            nfe.Last();
            cancelamento = Inteiro(Texto(nfe, "TIPOEVENTO")) == 2;
        }
    }
    return status == 4 && (cancelamento || Tem(nf, "CANCELAMENTODATA")) ? QStringLiteral("02") : QStringLiteral("00");
}

void TGeracaoEFDContribuicoes::NotaEmitidaC(int Item)
{
    Dataset& nf = *DM.TblNFEmitidas;
    Dataset& i = *DM.TblNFItens;
    Dataset& produto = *DM.TblProdutos;
    MontarRegistroC010();
    const QString cstICMS = CSTICMS(Texto(i, "ICMSCST"));
    const QString situacao = FSituacaoNota;
    // A cancelled or denied document is its key fields only: no participant, values or items.
    const bool semValores = situacao != QLatin1String("00");
    const QString modelo = Modelo(nf);
    const QString cfopItem = Texto(i, "CFOP");
    const QString digitoItem = PrimeiroDigito(cfopItem);

    if (FApuracaoCreditos == 2 && Entre(digitoItem, "567")) {
        // A document whose number cannot be one is refused (and noted) with its items.
        const QString numero = NumeroDocumento(Texto(nf, "NUMERONF"), "C100", DM.Relatorio());
        if (numero.isEmpty())
            return;
        const QString codPart = semValores ? QString() : ResgatarParticipante(*DM.TblCliente);
        Dataset& c100 = *DM.TblC100;
        Abrir(&c100);
        const QVariant c010 = DM.TblC010->FieldByName("RegistroC010Id").Value();
        if (!c100.Locate("RegistroC010Id;IND_EMIT;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC",
                         QVariantList{c010, 0, codPart, modelo, situacao, Texto(nf, "SERIENF"), numero},
                         loCaseInsensitive)) {
            c100.Insert();
            c100.FieldByName("IND_OPER").SetAsInteger(Texto(nf, "TIPOOPERACAO") == QLatin1String("1") ? 0 : 1);
            c100.FieldByName("IND_EMIT").SetAsInteger(0);
            GravarTexto(c100, "COD_PART", codPart);
            GravarTexto(c100, "COD_MOD", modelo);
            GravarTexto(c100, "COD_SIT", situacao);
            GravarTexto(c100, "SER", Texto(nf, "SERIENF"));
            GravarTexto(c100, "NUM_DOC", numero);
            GravarDigitos(c100, "CHV_NFE", Texto(nf, "CHAVENFE"));
            if (!semValores) {
                GravarData(c100, "DT_DOC", ComoData(nf.FieldByName("Emissao")));
                GravarData(c100, "DT_E_S", ComoData(nf.FieldByName("Entrega")));
                Gravar(c100, "VL_DOC", Num(nf, "ValorNF"));
                Abrir(DM.TblNFReceitas);
                const int receitas = DM.TblNFReceitas->RecordCount();
                c100.FieldByName("IND_PGTO").SetAsInteger(receitas == 0 ? 9 : receitas == 1 ? 0 : 1);
                Gravar(c100, "VL_DESC", Num(nf, "DESCONTOVALOR"));
                Gravar(c100, "VL_ABAT_NT", Currency());
                Gravar(c100, "VL_MERC", Num(nf, "MERCADORIASVALOR") + Num(nf, "DESCONTOVALOR"));
                c100.FieldByName("IND_FRT").SetAsInteger(IndicadorFrete(nf));
                Gravar(c100, "VL_FRT", Num(nf, "FRETEVALOR"));
                Gravar(c100, "VL_SEG", Num(nf, "SEGUROVALOR"));
                Gravar(c100, "VL_OUT_DA", Num(nf, "DESPACESSORIASVALOR"));
                Gravar(c100, "VL_BC_ICMS", Num(nf, "ICMSBASECALCULO"));
                Gravar(c100, "VL_ICMS", Num(nf, "ICMSVALOR"));
                Gravar(c100, "VL_BC_ICMS_ST", Num(nf, "ICMSSTBASECALCULO"));
                Gravar(c100, "VL_ICMS_ST", Num(nf, "ICMSSTVALOR"));
                Gravar(c100, "VL_IPI", Num(nf, "IPIVALOR"));
                Gravar(c100, "VL_PIS", Num(nf, "PISVALOR"));
                Gravar(c100, "VL_COFINS", Num(nf, "COFINSVALOR"));
                Gravar(c100, "VL_PIS_ST", Num(nf, "PISSTVALOR"));
                Gravar(c100, "VL_COFINS_ST", Num(nf, "COFINSSTVALOR"));
            }
            c100.Post();
        }
        if (semValores)
            return;

        Dataset& nfItem = DM.TblNF->Active() && !DM.TblNF->IsEmpty() ? *DM.TblNF : nf;
        const QString texto = TextoComplementar(nfItem);
        Dataset& c110 = *DM.TblC110;
        Abrir(&c110);
        if (c110.IsEmpty() && !texto.isEmpty()) {
            const QString codInf = ResgatarInformacaoComplementar(numero, texto);
            c110.Insert();
            c110.FieldByName("RegistroC100Id").SetValue(c100.FieldByName("RegistroC100Id").Value());
            GravarTexto(c110, "COD_INF", codInf);
            GravarTexto(c110, "TXT_COMPL", texto);
            c110.Post();
        }

        Dataset& dis = *DM.TblNFEmitidasDI;
        if (dis.Active() && !dis.IsEmpty()) {
            Dataset& c120 = *DM.TblC120;
            Abrir(&c120);
            for (dis.First(); !dis.Eof(); dis.Next()) {
                c120.Insert();
                c120.FieldByName("COD_DOC_IMP").SetAsInteger(1);
                GravarTexto(c120, "NUM_DOC_IMP", Texto(dis, "DI"));
                Gravar(c120, "VL_PIS_IMP", Num(i, "PISVALOR"));
                Gravar(c120, "VL_COFINS_IMP", Num(i, "COFINSVALOR"));
                GravarTexto(c120, "NUM_ACDRAW", QString());
                c120.Post();
            }
        }

        const QString codItem = ItemC(produto, *DM.TblUnidades, i);
        const QString unidade = Texto(*DM.Tbl0190, "UNID");
        const QString codNat = ResgatarNaturezaOperacao(Texto(nf, "CFOP"), Texto(nf, "NATUREZAOPERACAO"));
        Dataset& c170 = *DM.TblC170;
        Abrir(&c170);
        c170.Insert();
        c170.FieldByName("NUM_ITEM").SetAsInteger(Item);
        GravarTexto(c170, "COD_ITEM", codItem);
        GravarTexto(c170, "DESCR_COMPL", QString());
        Gravar(c170, "QTD", Num(i, "Quantidade"));
        GravarTexto(c170, "UNID", unidade);
        Gravar(c170, "VL_ITEM", Num(i, "ValorTotal"));
        Gravar(c170, "VL_DESC", Num(i, "DescontoVALOR"));
        const int operacao = DM.TblCFOP->Active() && !DM.TblCFOP->IsEmpty()
                                 ? Inteiro(Texto(*DM.TblCFOP, "OPERACAOCOMERCIAL"))
                                 : 0;
        c170.FieldByName("IND_MOV").SetAsInteger(operacao == 1 || operacao == 3 ? 1 : 0);
        GravarTexto(c170, "CST_ICMS", cstICMS);
        GravarTexto(c170, "CFOP", SomenteNumeros(cfopItem));
        GravarTexto(c170, "COD_NAT", codNat);
        Gravar(c170, "VL_BC_ICMS", Num(i, "ICMSBASECALCULO"));
        Gravar(c170, "ALIQ_ICMS", Num(i, "ICMSALIQUOTA"));
        Gravar(c170, "VL_ICMS", Num(i, "ICMSVALOR"));
        if (Num(i, "ICMSSTVALOR") > Currency()) {
            Gravar(c170, "VL_BC_ICMS_ST", Num(i, "ICMSSTBASECALCULO"));
            Gravar(c170, "ALIQ_ST", Num(i, "ICMSSTALIQUOTA"));
            Gravar(c170, "VL_ICMS_ST", Num(i, "ICMSSTVALOR"));
        }
        c170.FieldByName("IND_APUR").SetAsInteger(FPeriodoApuracaoIPI == 1 ? 1 : 0);
        GravarTexto(c170, "CST_IPI", Texto(i, "IPICST"));
        GravarTexto(c170, "COD_ENQ", Texto(i, "IPIENQUADRAMENTO"));
        Gravar(c170, "VL_BC_IPI", Num(i, "IPIBASECALCULO"));
        if (!produto.FieldByName("IPI_VALOR").IsNull())
            Gravar(c170, "ALIQ_IPI", Num(i, "IPIALIQUOTA"));
        Gravar(c170, "VL_IPI", Num(i, "IPIVALOR"));
        GravarTexto(c170, "CST_PIS", Texto(i, "PISCST"));
        Gravar(c170, "VL_BC_PIS", Num(i, "PISBASECALCULO"));
        Gravar(c170, "ALIQ_PIS", Num(i, "PISALIQUOTA"));
        Gravar(c170, "VL_PIS", Num(i, "PISVALOR"));
        GravarTexto(c170, "CST_COFINS", Texto(i, "COFINSCST"));
        Gravar(c170, "VL_BC_COFINS", Num(i, "COFINSBASECALCULO"));
        Gravar(c170, "ALIQ_COFINS", Num(i, "COFINSALIQUOTA"));
        Gravar(c170, "VL_COFINS", Num(i, "COFINSVALOR"));
        GravarTexto(c170, "COD_CTA", QString());
        c170.Post();
    }

    if (semValores)
        return;
    if (FApuracaoCreditos == 1 && Entre(PrimeiroDigito(Texto(nf, "CFOP")), "567")) {
        TItemConsolidado item;
        item.Modelo = modelo;
        item.CodItem = ItemC(produto, *DM.TblUnidades, i);
        item.NCM = Texto(i, "NCM");
        item.CFOP = SomenteNumeros(cfopItem);
        item.Valor = Num(i, "ValorTotal");
        item.Desconto = Num(i, "DESCONTOVALOR");
        for (const int k : {0, 1}) {
            item.CST[k] = Texto(i, k ? "COFINSCST" : "PISCST");
            item.Aliquota[k] = Num(i, k ? "COFINSALIQUOTA" : "PISALIQUOTA");
            item.Base[k] = Num(i, k ? "COFINSBASECALCULO" : "PISBASECALCULO");
            item.Imposto[k] = Num(i, k ? "COFINSVALOR" : "PISVALOR");
        }
        MontarRegistroC180(item);
    }

    if (FApuracaoCreditos == 1 && Entre(digitoItem, "123")) {
        AcumularC190(produto, i, modelo);
        for (const bool cofins : {false, true}) {
            Dataset& d = cofins ? *DM.TblC195 : *DM.TblC191;
            Abrir(&d);
            d.Insert();
            GravarTexto(d, cofins ? "CST_COFINS" : "CST_PIS", Texto(i, cofins ? "COFINSCST" : "PISCST"));
            GravarTexto(d, "CNPJ_CPF_PART", DocumentoParticipante(*DM.TblCliente, cofins ? "C195" : "C191",
                                                                  DM.Relatorio()));
            GravarTexto(d, "CFOP", SomenteNumeros(cfopItem));
            Gravar(d, "VL_ITEM", Num(i, "ValorTotal"));
            Gravar(d, "VL_DESC", Num(i, "DescontoVALOR"));
            Gravar(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", Num(i, cofins ? "COFINSBASECALCULO" : "PISBASECALCULO"));
            Gravar(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", Num(i, cofins ? "COFINSALIQUOTA" : "PISALIQUOTA"));
            Gravar(d, cofins ? "VL_COFINS" : "VL_PIS", Num(i, cofins ? "COFINSVALOR" : "PISVALOR"));
            GravarTexto(d, "COD_CTA", QString());
            d.Post();
        }
        Dataset& dis = *DM.TblNFEmitidasDI;
        if (dis.Active()) {
            Dataset& c199 = *DM.TblC199;
            Abrir(&c199);
            for (dis.First(); !dis.Eof(); dis.Next()) {
                c199.Insert();
                c199.FieldByName("COD_DOC_IMP").SetAsInteger(1);
                GravarTexto(c199, "NUM_DOC_IMP", Texto(dis, "DI"));
                Gravar(c199, "VL_PIS_IMP", Num(i, "PISVALOR"));
                Gravar(c199, "VL_COFINS_IMP", Num(i, "COFINSVALOR"));
                GravarTexto(c199, "NUM_ACDRAW", QString());
                c199.Post();
            }
        }
    }
}

// C180 by model and item, with C181/C185 by CFOP, CST and rate: the issued NF-e and NFC-e of the period.
void TGeracaoEFDContribuicoes::MontarRegistroC180(const TItemConsolidado& item)
{
    MontarRegistroC010();
    Dataset& c180 = *DM.TblC180;
    Abrir(&c180);
    if (c180.Locate("COD_MOD;COD_ITEM", QVariantList{item.Modelo, item.CodItem}, loCaseInsensitive)) {
        c180.Edit();
    } else {
        c180.Insert();
        GravarTexto(c180, "COD_ITEM", item.CodItem);
        GravarTexto(c180, "COD_MOD", item.Modelo);
        GravarData(c180, "DT_DOC_INI", FPeriodoInicial);
        GravarData(c180, "DT_DOC_FIN", FPeriodoFinal);
        GravarDigitos(c180, "COD_NCM", item.NCM);
    }
    // The stored total is rounded before each item's value is added.
    Gravar(c180, "VL_TOT_ITEM", Arredondar(Num(c180, "VL_TOT_ITEM"), 2) + item.Valor);
    GravarTexto(c180, "EX_IPI", QString());
    c180.Post();

    for (const int k : {0, 1}) {
        Dataset& d = k ? *DM.TblC185 : *DM.TblC181;
        Abrir(&d);
        const char* cstD = k ? "CST_COFINS" : "CST_PIS";
        const char* aliqD = k ? "ALIQ_COFINS" : "ALIQ_PIS";
        if (d.Locate(QStringLiteral("CFOP;%1;%2").arg(QLatin1String(cstD), QLatin1String(aliqD)),
                     QVariantList{item.CFOP, item.CST[k], item.Aliquota[k].ToDouble()}, loCaseInsensitive)) {
            d.Edit();
        } else {
            d.Insert();
            GravarTexto(d, cstD, item.CST[k]);
            GravarTexto(d, "CFOP", item.CFOP);
            Gravar(d, aliqD, item.Aliquota[k]);
            GravarTexto(d, "COD_CTA", QString());
        }
        Somar(d, "VL_ITEM", item.Valor);
        Somar(d, "VL_DESC", item.Desconto);
        const char* vlBC = k ? "VL_BC_COFINS" : "VL_BC_PIS";
        const char* vl = k ? "VL_COFINS" : "VL_PIS";
        Somar(d, vlBC, item.Base[k]);
        Somar(d, vl, item.Imposto[k]);
        d.Post();
    }
}

void TGeracaoEFDContribuicoes::MontarRegistroC500()
{
    Dataset& p = *DM.TblContaPagar;
    const QString modelo = Modelo(p);
    if (modelo != QLatin1String("06") && modelo != QLatin1String("28") && modelo != QLatin1String("29"))
        return;
    // A bill without a number of its own cannot be told from the others: it is refused (and noted).
    const QString numero = NumeroDocumento(NumeroConta(p), "C500", DM.Relatorio());
    if (numero.isEmpty())
        return;
    MontarRegistroC010();
    const QString codPart = ResgatarParticipante(*DM.TblContaPagarFornecedor);
    Dataset& c500 = *DM.TblC500;
    Abrir(&c500);
    const TDateTime emissao = ComoData(p.FieldByName("EMISSAO"));
    // SER is written empty so that the next payable of the same document finds this row again.
    if (!c500.Locate("RegistroC010Id;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC;DT_DOC",
                     QVariantList{DM.TblC010->FieldByName("RegistroC010Id").Value(), codPart, modelo,
                                  QStringLiteral("00"), QString(), numero,
                                  emissao.Value > 0 ? QVariant(ToQDateTime(emissao)) : QVariant()},
                     loCaseInsensitive)) {
        c500.Insert();
        GravarTexto(c500, "COD_PART", codPart);
        GravarTexto(c500, "COD_MOD", modelo);
        GravarTexto(c500, "COD_SIT", QStringLiteral("00"));
        GravarTexto(c500, "SER", QString());
        GravarTexto(c500, "NUM_DOC", numero);
        GravarData(c500, "DT_DOC", emissao);
        GravarData(c500, "DT_ENT", ComoData(p.FieldByName("ULTIMAAMORTIZACAO")));
        Gravar(c500, "VL_DOC", Num(p, "ValorEmitido"));
        GravarTexto(c500, "COD_INF", ResgatarInformacaoComplementar(numero, Texto(p, "CODOBS")));
        Gravar(c500, "VL_ICMS", Tem(p, "VALORICMSENTRADA") ? Num(p, "VALORICMSENTRADA") : Num(p, "ICMSVALOR"));
        Gravar(c500, "VL_PIS", Tem(p, "VALORPISENTRADA") ? Num(p, "VALORPISENTRADA") : Num(p, "PISVALOR"));
        Gravar(c500, "VL_COFINS", Tem(p, "VALORCOFINSENTRADA") ? Num(p, "VALORCOFINSENTRADA") : Num(p, "COFINSVALOR"));
        c500.Post();
    }
    for (const bool cofins : {false, true}) {
        Dataset& d = cofins ? *DM.TblC505 : *DM.TblC501;
        Abrir(&d);
        d.Insert();
        Gravar(d, "VL_ITEM", Num(p, "ValorEmitido"));
        GravarTexto(d, "NAT_BC_CRED", Texto(p, "NaturezaBaseCredito"));
        if (Tem(p, cofins ? "VALORCOFINSENTRADA" : "VALORPISENTRADA")) {
            GravarTexto(d, cofins ? "CST_COFINS" : "CST_PIS", Texto(p, cofins ? "CSTCOFINSENTRADA" : "CSTPISENTRADA"));
            GravarTexto(d, "CFOP", SomenteNumeros(Texto(p, "CFOPENTRADA")));
            Gravar(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS",
                   Num(p, cofins ? "BASECALCULOCOFINSENTRADA" : "BASECALCULOPISENTRADA"));
            Gravar(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS",
                   Num(p, cofins ? "ALIQUOTACOFINSENTRADA" : "ALIQUOTAPISENTRADA"));
            Gravar(d, cofins ? "VL_COFINS" : "VL_PIS", Num(p, cofins ? "VALORCOFINSENTRADA" : "VALORPISENTRADA"));
        } else {
            GravarTexto(d, "CFOP", SomenteNumeros(Texto(p, "CFOP")));
            Gravar(d, cofins ? "VL_COFINS" : "VL_PIS", Num(p, cofins ? "COFINSVALOR" : "PISVALOR"));
        }
        d.Post();
    }
}
