// Block A of the EFD Contribuições generation: the service items of the period's invoices (A010, A100 with
// A110, A120 and A170).
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"

#include "app_common/uRotinas.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/DataDocumento.h"
#include "store_common/DocumentoServico.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/GruposEntrada.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/AjusteContribuicoes.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

using namespace geracao;
using namespace epc;

namespace {

void GravarData(Dataset& ds, const char* coluna, TDateTime valor)
{
    ds.FieldByName(QLatin1String(coluna)).SetAsDateTime(valor);
}
// A service taken from abroad, or under import declarations, without the payment of its import contributions.
const char* const kServicoDoExterior = "serviço tomado de participante do exterior";
const char* const kImportacaoDeclarada = "serviço tomado com declaração de importação no ERP";
// %s: the credit, when the item takes one; the route.
const char* const kSemA120 =
    "item gravado no A170 com IND_ORIG_CRED 1 (importação)%s; o documento fica sem o A120, o pagamento do "
    "PIS/Pasep-Importação e da Cofins-Importação, que o ERP não tem e que o guia exige de toda importação escriturada "
    "no A170: cadastre-o (VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP, DT_PAG_PIS, VL_BC_COFINS, VL_COFINS_IMP, DT_PAG_COFINS e "
    "LOC_EXE_SERV) %s";
const char* const kSemA120Credito = " e o seu crédito no código de importação do bloco M, que o validador só aceita "
                                    "com o A120";
} // namespace

void TGeracaoEFDContribuicoes::MontarBlocoA(bool Emitida, int Item)
{
    if (!Emitida) {
        if (Txt(*DM.TblNFTerceiros, "Processado") == QLatin1String("1") && ProdutoDeServico(*DM.TblNFTerceirosProduto))
            NotaEntradaA(Item);
    } else {
        if (ItemEmitidoDeBlocoA()) {
            MontarRegistroA010();
            NotaEmitidaA(Item);
            // A cancelled or denied document keeps its bare A100 and skips the closing.
            if (FSituacaoNota != QLatin1String("00"))
                return;
        }
    }

    GravarNoArquivo({{"RegistroA990QTD_LIN_A", DM.FLinhasA}});
}

bool TGeracaoEFDContribuicoes::ItemEmitidoDeBlocoA()
{
    return ItemDeServicoEmitido(*DM.TblNFEmitidas, *DM.TblProdutos);
}

void TGeracaoEFDContribuicoes::MontarRegistroA010()
{
    Dataset& a010 = *DM.TblA010;
    Abrir(a010);
    if (!a010.IsEmpty())
        return;
    a010.Insert();
    GravarTexto(a010, "CNPJ", Txt(*DM.Tbl0140, "CNPJ"));
    a010.Post();
}

void TGeracaoEFDContribuicoes::NotaEntradaA(int Item)
{
    Dataset& nf = *DM.TblNFTerceiros;
    Dataset& i = *DM.TblNFTerceirosItens;
    const QString cstPIS = CSTEntrada("PISCSTENTRADA", "PISCST", "CSTPISEntradaEstoque");
    const QString cstCOFINS = CSTEntrada("COFINSCSTENTRADA", "COFINSCST", "CSTCOFINSEntradaEstoque");
    // A CST that is no code of the table leaves the item out (noted).
    if (!CSTsValidos(cstPIS, cstCOFINS, "A170", "A170", Item))
        return;
    MontarRegistroA010();
    const QString codPart = ResgatarParticipante(*DM.TblFornecedor, &nf);
    Dataset& a100 = *DM.TblA100;
    Abrir(a100);
    // Found again by the number as it is stored (an integer), so "007" and "7" are one document.
    const QString numero = QString::number(Inteiro(Txt(nf, "NUMERONF")));
    if (!a100.Locate("RegistroA010Id;IND_OPER;IND_EMIT;COD_PART;COD_SIT;SER;NUM_DOC",
                     QVariantList{DM.TblA010->FieldByName("RegistroA010Id").Value(), 0, 1, codPart,
                                  QStringLiteral("00"), Txt(nf, "SERIENF"), numero},
                     loCaseInsensitive)) {
        a100.Insert();
        a100.FieldByName("IND_OPER").SetAsInteger(0);
        a100.FieldByName("IND_EMIT").SetAsInteger(1);
        GravarTexto(a100, "COD_PART", codPart);
        if (codPart.isEmpty() && !FPessoaForaDoPapel.Nome.isEmpty())
            camposc100::AnotarSemParticipante(DM.Relatorio(), QStringLiteral("A100"), camposc100::TPapel::Fornecedor,
                                              FPessoaForaDoPapel);
        GravarTexto(a100, "COD_SIT", QStringLiteral("00"));
        GravarTexto(a100, "SER", Txt(nf, "SERIENF"));
        GravarTexto(a100, "SUB", QString());
        a100.FieldByName("NUM_DOC").SetAsInteger(Inteiro(Txt(nf, "NUMERONF")));
        GravarTexto(a100, "CHV_NFSE", Txt(nf, "CHAVENFE"));
        GravarData(a100, "DT_DOC", DataDocumento(DM.Relatorio(), QStringLiteral("A100"),
                                                 ComoData(nf.FieldByName("EMISSAO")), ComoData(nf.FieldByName("ENTREGA"))));
        GravarData(a100, "DT_EXE_SERV", ComoData(nf.FieldByName("ENTREGA")));
        const int pagamento = Inteiro(Txt(nf, "INDICADORPAGAMENTO"));
        a100.FieldByName("IND_PGTO").SetAsInteger(Tem(nf, "INDICADORPAGAMENTO") && pagamento >= 0 && pagamento <= 1
                                                      ? pagamento
                                                      : 9);
        PorExato(a100, "VL_DOC", Exato(nf, "VALORNF"));
        PorExato(a100, "VL_DESC", Exato(nf, "DESCONTOVALOR"));
        PorExato(a100, "VL_BC_PIS", bImpostoEntradaPIS ? Exato(nf, "BASEPISENTRADA") : Exato(nf, "PISBASECALCULO"));
        PorExato(a100, "VL_PIS", bImpostoEntradaPIS ? Exato(nf, "VALORPISENTRADA") : Exato(nf, "PISVALOR"));
        PorExato(a100, "VL_BC_COFINS", bImpostoEntradaCOFINS ? Exato(nf, "BASECOFINSENTRADA") : Exato(nf, "COFINSBASECALCULO"));
        PorExato(a100, "VL_COFINS", bImpostoEntradaCOFINS ? Exato(nf, "VALORCOFINSENTRADA") : Exato(nf, "COFINSVALOR"));
        PorExato(a100, "VL_PIS_RET",
               bImpostoEntradaPISST ? Exato(nf, "VALORRETIDOPISSTENTRADA") : Exato(nf, "PISSTVALOR"));
        PorExato(a100, "VL_COFINS_RET",
               bImpostoEntradaCOFINSST ? Exato(nf, "VALORRETIDOCOFINSSTENTRADA") : Exato(nf, "COFINSSTVALOR"));
        PorExato(a100, "VL_ISS", Exato(nf, "ISSVALOR"));
        a100.Post();
    }

    const QString texto = TextoComplementar(nf);
    Dataset& a110 = *DM.TblA110;
    Abrir(a110);
    if (a110.IsEmpty() && !texto.isEmpty()) {
        const QString codInf = ResgatarInformacaoComplementar(Txt(nf, "NUMERONF"), texto);
        a110.Insert();
        a110.FieldByName("RegistroA100Id").SetValue(a100.FieldByName("RegistroA100Id").Value());
        GravarTexto(a110, "COD_INF", codInf);
        GravarTexto(a110, "TXT_COMPL", texto);
        a110.Post();
    }

    const QString codItem = ItemC(*DM.TblNFTerceirosProduto, *DM.TblNFTerceirosUnidades, i);
    if (codItem.isEmpty())
        return;  // a product without code: its item is left out (listed), the document keeps its totals
    const QString descricao = Txt(*DM.Tbl0200, "DESCR_ITEM");
    Dataset& a170 = *DM.TblA170;
    Abrir(a170);
    a170.Insert();
    a170.FieldByName("NUM_ITEM").SetAsInteger(Item);
    GravarTexto(a170, "CODIGO_ITEM", codItem);
    GravarTexto(a170, "DESCR_COMPL", descricao);
    PorExato(a170, "VL_ITEM", ValorItem(i, "A170", Item));
    PorExato(a170, "VL_DESC", Exato(i, "DescontoVALOR"));
    GravarTexto(a170, "NAT_BC_CRED", QStringLiteral("03"));
    // An import: the entry item's own declarations, or a service taken from a supplier abroad.
    const bool exterior = ParticipanteNoExterior(*DM.TblFornecedor);
    a170.FieldByName("IND_ORIG_CRED")
        .SetAsInteger(exterior || TemDI(i.FieldByName("NFITEM_CONTROLE").AsInteger()) ? 1 : 0);
    // The company's booking by value where it has one (a service takes no quantity), else the supplier's values.
    const auto tributo = [&](bool cofins, const QString& cst) {
        const TGruposEntrada g = GruposDaEntrada(i, cofins, cst, a170.FieldByName("IND_ORIG_CRED").AsInteger() == 1);
        AnotarGruposDaEntrada(DM.Relatorio(), g, QStringLiteral("A170"), Item, cofins);
        const TGrupoEntrada v =
            g.DaEmpresa && g.PorValor ? *g.PorValor
                                      : TGrupoEntrada{Exato(i, cofins ? "COFINSBASECALCULO" : "PISBASECALCULO"),
                                                      Exato(i, cofins ? "COFINSALIQUOTA" : "PISALIQUOTA"),
                                                      Exato(i, cofins ? "COFINSVALOR" : "PISVALOR")};
        const char* campo = cofins ? "CST_COFINS" : "CST_PIS";
        GravarTexto(a170, campo, CSTDoItem(cst, false, "A170", campo, Item));
        PorExato(a170, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", v.Base);
        PorAliquota(a170, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", v.Aliquota, Item);
        PorExato(a170, cofins ? "VL_COFINS" : "VL_PIS", v.Valor);
    };
    tributo(false, cstPIS);
    tributo(true, cstCOFINS);
    GravarTexto(a170, "COD_CTA", QString());
    GravarTexto(a170, "COD_CCUS", QString());
    a170.Post();
    AnotarSemA120(*DM.TblFornecedor, exterior);
}

void TGeracaoEFDContribuicoes::AnotarSemA120(Dataset& Pessoa, bool exterior)
{
    Dataset& a170 = *DM.TblA170;
    if (a170.FieldByName("IND_ORIG_CRED").AsInteger() != 1)
        return;
    // The guide asks A120 of every import the A170 states (its IND_ORIG_CRED 1), whatever its CST; the credit of one
    // whose item takes it (CST 50 to 56 of either tax, but in the cumulative regime alone) stands on it.
    const auto credita = [this, &a170](const char* campo) {
        const int cst = Inteiro(Txt(a170, campo));
        return cst >= 50 && cst <= 56 && DM.FIncidenciaTributaria != 2;
    };
    const bool comCredito = credita("CST_PIS") || credita("CST_COFINS");
    Dataset& a120 = *DM.TblA120;
    Abrir(a120);
    if (!a120.IsEmpty())
        return;
    // The participant (and its country) as the value: one entry for every document that lacks it.
    QStringList quem;
    const QString nome = Pessoa.Active() && !Pessoa.IsEmpty() ? Txt(Pessoa, "Nome").trimmed() : QString();
    if (!nome.isEmpty())
        quem << nome;
    if (exterior) {
        const QString pais = PaisDoParticipante(Pessoa);
        quem << (pais.isEmpty() ? QStringLiteral("sem país no ERP") : QStringLiteral("país ") + pais);
    }
    // Once per document: its other items name the same.
    DM.Relatorio().AnotarItem(QStringLiteral("A120"), 0, QString(),
                              quem.isEmpty() ? QString() : quem.join(QStringLiteral(", ")),
                              QString::fromUtf8(exterior ? kServicoDoExterior : kImportacaoDeclarada) +
                                  QStringLiteral(": ") +
                                  Format(QString::fromUtf8(kSemA120),
                                         {comCredito ? QString::fromUtf8(kSemA120Credito) : QString(),
                                          NoEditorParaIncluir(TEscrituracao::Contribuicoes, QStringLiteral("A120"),
                                                              DM.TblA100->FieldByName("NUM_DOC").AsString())}),
                              {.Recusa = true});
}

void TGeracaoEFDContribuicoes::NotaEmitidaA(int Item)
{
    Dataset& nf = *DM.TblNFEmitidas;
    Dataset& i = *DM.TblNFItens;
    const QString situacao = FSituacaoNota;
    const bool semValores = situacao != QLatin1String("00");
    // A CST that is no code of the table leaves the item out (noted).
    if (!semValores && !CSTsValidos(Txt(i, "PISCST"), Txt(i, "COFINSCST"), "A170", "A170", Item))
        return;
    const bool prestado = Txt(nf, "TIPOOPERACAO") != QLatin1String("1");
    Dataset& a100 = *DM.TblA100;
    Abrir(a100);
    const int numero = Inteiro(Txt(nf, "NUMERONF"));
    if (!a100.Locate("RegistroA010Id;IND_OPER;IND_EMIT;COD_SIT;SER;NUM_DOC",
                     QVariantList{DM.TblA010->FieldByName("RegistroA010Id").Value(), prestado ? 1 : 0, 0, situacao,
                                  Txt(nf, "SERIENF"), QString::number(numero)},
                     loCaseInsensitive)) {
        // The participant first: its own row must not be built while A100 waits in insert state.
        const QString codPart = semValores ? QString() : ResgatarParticipante(*DM.TblCliente);
        a100.Insert();
        a100.FieldByName("IND_OPER").SetAsInteger(prestado ? 1 : 0);
        a100.FieldByName("IND_EMIT").SetAsInteger(0);
        GravarTexto(a100, "COD_SIT", situacao);
        GravarTexto(a100, "SER", Txt(nf, "SERIENF"));
        a100.FieldByName("NUM_DOC").SetAsInteger(numero);
        if (!semValores) {
            GravarTexto(a100, "COD_PART", codPart);
            GravarTexto(a100, "CHV_NFSE", Txt(nf, "CHAVENFE"));
            GravarData(a100, "DT_DOC", ComoData(nf.FieldByName("Emissao")));
            GravarData(a100, "DT_EXE_SERV", ComoData(nf.FieldByName("Entrega")));
            GravarTexto(a100, "SUB", QString());
            Abrir(*DM.TblNFReceitas);
            const int receitas = DM.TblNFReceitas->RecordCount();
            a100.FieldByName("IND_PGTO").SetAsInteger(receitas == 0 ? 9 : receitas == 1 ? 0 : 1);
            PorExato(a100, "VL_DOC", Exato(nf, "VALORNF"));
            PorExato(a100, "VL_DESC", Exato(nf, "DESCONTOVALOR"));
            PorExato(a100, "VL_BC_PIS", Exato(nf, "PISBASECALCULO"));
            PorExato(a100, "VL_PIS", Exato(nf, "PISVALOR"));
            PorExato(a100, "VL_BC_COFINS", Exato(nf, "COFINSBASECALCULO"));
            PorExato(a100, "VL_COFINS", Exato(nf, "COFINSVALOR"));
            PorExato(a100, "VL_PIS_RET", Currency());
            PorExato(a100, "VL_COFINS_RET", Currency());
            PorExato(a100, "VL_ISS", Exato(nf, "ISSVALOR"));
        }
        a100.Post();
    }
    if (semValores)
        return;

    // The item's invoice is the current one: its texts come from its own row, not read again per item.
    const QString texto = TextoComplementar(nf);
    Dataset& a110 = *DM.TblA110;
    Abrir(a110);
    if (a110.IsEmpty() && !texto.isEmpty()) {
        const QString codInf = ResgatarInformacaoComplementar(Txt(nf, "NUMERONF"), texto);
        a110.Insert();
        a110.FieldByName("RegistroA100Id").SetValue(a100.FieldByName("RegistroA100Id").Value());
        GravarTexto(a110, "COD_INF", codInf);
        GravarTexto(a110, "TXT_COMPL", texto);
        a110.Post();
    }

    Dataset& dis = *DM.TblNFEmitidasDI;
    const bool temDI = dis.Active() && !dis.IsEmpty();
    Dataset& a120 = *DM.TblA120;
    Abrir(a120);
    // One A120 for the document: it holds the invoice's own totals and names no declaration, so a row per
    // declaration of the item would count the PIS/Pasep and Cofins paid on the import once per declaration.
    if (temDI && a120.IsEmpty()) {
        const bool exterior = !prestado && DM.TblCliente->Active() && !DM.TblCliente->IsEmpty() &&
                              Txt(*DM.TblCliente, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
        a120.Insert();
        PorExato(a120, "VL_TOT_SERV", Exato(nf, "SERVICOSVALOR"));
        PorExato(a120, "VL_BC_PIS", Exato(nf, "PISBASECALCULO"));
        PorExato(a120, "VL_PIS_IMP", Exato(nf, "PISVALOR"));
        PorExato(a120, "VL_BC_COFINS", Exato(nf, "COFINSBASECALCULO"));
        PorExato(a120, "VL_COFINS_IMP", Exato(nf, "COFINSVALOR"));
        a120.FieldByName("LOC_EXE_SERV").SetAsInteger(exterior ? 1 : 0);
        a120.Post();
    }

    const QString codItem = ItemC(*DM.TblProdutos, *DM.TblUnidades, i);
    if (codItem.isEmpty())
        return;  // a product without code: its item is left out (listed), the document keeps its totals
    Dataset& a170 = *DM.TblA170;
    Abrir(a170);
    a170.Insert();
    a170.FieldByName("NUM_ITEM").SetAsInteger(Item);
    GravarTexto(a170, "CODIGO_ITEM", codItem);
    GravarTexto(a170, "DESCR_COMPL", Txt(i, "PRODUTONOME"));
    PorExato(a170, "VL_ITEM", ValorItem(i, "A170", Item));
    PorExato(a170, "VL_DESC", Exato(i, "DescontoValor"));
    GravarTexto(a170, "NAT_BC_CRED", Txt(nf, "TIPOOPERACAO") == QLatin1String("2") ? QStringLiteral("01")
                                                                                      : QStringLiteral("03"));
    // An import: the item's declarations, or a service the company takes (its own entry) from a person abroad.
    const bool exterior = !prestado && ParticipanteNoExterior(*DM.TblCliente);
    a170.FieldByName("IND_ORIG_CRED").SetAsInteger(temDI || exterior ? 1 : 0);
    for (const bool cofins : {false, true}) {
        const Currency base = Exato(i, cofins ? "COFINSBASECALCULO" : "PISBASECALCULO");
        const Currency aliquota = Exato(i, cofins ? "COFINSALIQUOTA" : "PISALIQUOTA");
        GravarTexto(a170, cofins ? "CST_COFINS" : "CST_PIS",
                    CSTDoItem(Txt(i, cofins ? "COFINSCST" : "PISCST"), prestado, "A170",
                              cofins ? "CST_COFINS" : "CST_PIS", Item));
        PorExato(a170, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", base);
        PorAliquota(a170, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", aliquota, Item);
        // Rate and base rounded, the product left as it is.
        PorExato(a170, cofins ? "VL_COFINS" : "VL_PIS", Arredondar(aliquota, 2) * Arredondar(base, 2) / 100);
    }
    GravarTexto(a170, "COD_CTA", QString());
    GravarTexto(a170, "COD_CCUS", QString());
    a170.Post();
    if (!prestado)
        AnotarSemA120(*DM.TblCliente, exterior);
}
