// Block C of the EFD Contribuições generation: the establishment (C010), the invoices one by one (C100 with
// C110, C120, C170) or consolidated (C180 family for own NF-e and NFC-e, C190 family for purchases and returns),
// and the energy, gas and water bills among the paid payables (C500 with C501 and C505).
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/CamposC100.h"
#include "store_common/DataDocumento.h"
#include "store_common/DocumentoServico.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/GruposEntrada.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/AjusteContribuicoes.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QDateTime>
#include <QSet>

#include <iterator>
#include <vector>

using namespace geracao;
using namespace epc;

namespace {

// Import declarations (C120) the ERP's items do not fit one to one.
const char* const kVariasDeclaracoes =
    "item nas declarações %s: PIS/Pasep %s e Cofins %s lançados no %s da primeira (%s); se foram pagos em parte em "
    "cada uma, reparta-os %s";
const char* const kVariasDeclaracoesMotivo =
    "item em mais de uma declaração de importação: o ERP não diz quanto do PIS/Pasep e da Cofins pagos na "
    "importação cabe a cada uma, e o valor do item entra uma vez só, no %s da primeira; se foram pagos em parte "
    "em cada declaração, reparta-os %s";
// An import document (an item of CFOP begun with 3) written without C120: a supplier's entry, of which the program
// builds none, or the company's own entry without any declaration in the ERP. %s: what to do
// (geracao::ProvidenciaSemC120), the same as the save's.
const char* const kSemDeclaracaoRecusa =
    "documento de importação (item de CFOP iniciado em 3) sem a declaração de importação de que o programa tira o "
    "C120, que o validador exige nele: o documento fica sem C120, e o validador recusa o arquivo; %s";
const char* const kSemDeclaracaoDoItem =
    "item de importação (CFOP iniciado em 3) sem declaração de importação no ERP: o documento tem o C120 das "
    "declarações dos outros itens, e o PIS/Pasep e a Cofins pagos na importação deste item ficam fora deles; %s";
const char* const kInformeADeclaracao = "informe no ERP a declaração do item";
const char* const kAcerteOC120 = "acerte o C120 %s";

const char* const kNaturezaDoItem =
    "documento sem CFOP no ERP: natureza da operação (COD_NAT) tirada do CFOP %s do item; informe o CFOP do "
    "documento no ERP";
const char* const kContaSemCredito =
    "conta sem PIS/COFINS de entrada no ERP: gravado CST 98, base, alíquota e valor zero (o imposto da conta fica "
    "no C500)";

// A return of purchase: the credit taken on the returned goods is to be reversed, which the file does not do.
const char* const kDevolucaoDeCompra = "devolução de compra, cujo crédito nas mercadorias devolvidas deve ser estornado: ";
const char* const kDevolvidoDaCompra =
    "%s em mercadorias da compra %s, crédito às alíquotas da compra: PIS/Pasep %s e Cofins %s";
// A tax's credit to reverse of goods the purchase credited by unit (its quantity at its rate in reais), alone or
// beside a credit by value.
const char* const kCreditoPorUnidade = "%s (pela quantidade devolvida, à alíquota em reais por unidade)";
const char* const kCreditoPorValorEUnidade =
    "%s (%s pelo valor devolvido, à alíquota em percentual, e %s pela quantidade devolvida, à alíquota em reais por "
    "unidade)";
// The ERP does not tie the return to its purchase: the credit is the one the purchase took, which only its entry
// tells; the return's own figures, where it has any, are not that credit.
const char* const kDevolvidoSemCompra =
    "%s em mercadorias sem a compra referenciada no ERP: o crédito a estornar é o que a compra tomou nessas "
    "mercadorias, às alíquotas dela, e se tira da nota de entrada%s";
const char* const kDestacadoNaDevolucao = " (a própria devolução destaca PIS/Pasep %s e Cofins %s)";
const char* const kEstornoNaCompra =
    "; a compra é deste período: estorne-o na base do crédito da própria compra, %s; o arquivo foi gerado sem o "
    "estorno";
const char* const kEstornoNoBlocoM =
    "; a compra é de período anterior: estorne-o por um ajuste de redução de crédito no M110 e no M510 (total no "
    "VL_AJUS_REDUC do M100 e do M500), registros que este programa não escritura; o arquivo foi gerado sem o estorno";
const char* const kEstornoSemCompra =
    "; estorne-o na base do crédito da própria compra, se ela é deste período, %s; se é de período anterior, por um "
    "ajuste de redução de crédito no M110 e no M510 (total no VL_AJUS_REDUC do M100 e do M500), registros que este "
    "programa não escritura; o arquivo foi gerado sem o estorno";
// Where a purchase's credit base is, in each form of the file. %s: the editor's routes.
const char* const kCreditoIndividual = "no C170 da compra (%s)";
const char* const kCreditoConsolidado =
    "no C191 e no C195 da compra, se NF-e (%s, e %s), ou no C170, se de outro modelo (%s)";

// Exit CFOPs of a return of purchase: for sale, industrialization or a service, under tax substitution, of fuel, of
// a fixed asset, to a supplier of the state, of another or abroad.
bool DevolucaoDeCompra(const QString& cfop)
{
    static const QSet<QString> kCFOPs{"5201", "5202", "5210", "5410", "5411", "5553", "5660", "5661", "5662",
                                      "6201", "6202", "6210", "6410", "6411", "6553", "6660", "6661", "6662",
                                      "7201", "7202", "7210", "7211", "7553"};
    return kCFOPs.contains(SomenteNumeros(cfop));
}

// An amount as the report writes it: "1.234,56".
QString Reais(Currency valor) { return FormatFixedRaw4(Arredondar(valor, 2).raw(), 2, true); }

void GravarData(Dataset& ds, const char* coluna, TDateTime valor)
{
    ds.FieldByName(QLatin1String(coluna)).SetAsDateTime(valor);
}

// The ICMS CST without its origin digit.
QString CSTICMS(const QString& cst)
{
    if (cst.size() == 3)
        return cst.mid(1);
    if (cst.size() == 4)
        return cst.mid(1, 3);
    return cst;
}

// The C100 being inserted, its key and participant as stored: what the validator refuses of them is named.
// `pessoa`: the invoice's person held outside the role its participant is read in, when that left COD_PART empty.
void ConferirC100(Dataset& c100, TDateTime fim, TRelatorioGeracao& relatorio,
                  const camposc100::TPessoaForaDoPapel& pessoa)
{
    const camposc100::TDocumentoC100 d{.Modelo = Txt(c100, "COD_MOD"),
                                       .Situacao = Txt(c100, "COD_SIT"),
                                       .Terceiros = c100.FieldByName("IND_EMIT").AsInteger() == 1,
                                       .Chave = Txt(c100, "CHV_NFE"),
                                       .Participante = Txt(c100, "COD_PART"),
                                       .Pessoa = pessoa};
    camposc100::AnotarChave(relatorio, camposc100::TEscrituracao::Contribuicoes, d, fim);
    camposc100::AnotarParticipante(relatorio, d);
}

QString PrimeiroDigito(const QString& cfop) { return SomenteNumeros(cfop).left(1); }
bool Entre(const QString& digito, const char* opcoes) { return !digito.isEmpty() && QString::fromLatin1(opcoes).contains(digito); }

// The CNPJ or CPF of the consolidation's participant: its digits, none for a foreign person. No 0150 row is
// made for it: C191/C195 name the participant by number only, and an unreferenced 0150 is refused.
QString DocumentoParticipante(Dataset& pessoa, const char* registro, TRelatorioGeracao& relatorio)
{
    if (!pessoa.Active() || pessoa.IsEmpty() ||
        Txt(pessoa, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return QString();
    const TInscricao inscricao = CNPJouCPF(Txt(pessoa, "CPF_CNPJ"), QString::fromLatin1(registro), relatorio);
    const QString numero = inscricao.CNPJ.isEmpty() ? inscricao.CPF : inscricao.CNPJ;
    InscricaoConfere(numero, QString::fromLatin1(registro), QStringLiteral("CNPJ_CPF_PART"),
                     QStringLiteral("do participante ") + Txt(pessoa, "NOME"), relatorio);
    return numero;
}

// One C191/C195 per participant, CST, CFOP and rates under its C190, as the validator takes them: the row being
// inserted is posted, or its amounts are added to the row of the same key already there.
void PostarConsolidado(Dataset& d, bool cofins)
{
    // Made once: every item of a consolidated month comes here.
    static const QString kChaves[2] = {QStringLiteral("CNPJ_CPF_PART;CST_PIS;CFOP;ALIQ_PIS;ALIQ_PIS_QUANT"),
                                       QStringLiteral("CNPJ_CPF_PART;CST_COFINS;CFOP;ALIQ_COFINS;ALIQ_COFINS_QUANT")};
    static const QStringList kCampos[2] = {kChaves[0].split(u';'), kChaves[1].split(u';')};
    const QString& chave = kChaves[cofins];
    // An item's negative amount is zeroed and named before it joins a line, as the individual form's C170 is: an
    // adjustment the ERP keeps negative never nets another item's base.
    if (TRelatorioGeracao* relatorio = RelatorioAtivo())
        epc::ZerarNegativos(d, *relatorio);
    const char* const somas[] = {"VL_ITEM", "VL_DESC", cofins ? "VL_BC_COFINS" : "VL_BC_PIS",
                                 cofins ? "QUANT_BC_COFINS" : "QUANT_BC_PIS", cofins ? "VL_COFINS" : "VL_PIS"};
    QVariantList valores;
    for (const QString& c : kCampos[cofins])
        valores << d.FieldByName(c).Value();
    std::vector<QVariant> linha(d.FieldCount());
    for (int k = 0; k < d.FieldCount(); ++k)
        linha[k] = d.Fields(k).Value();
    Currency parcelas[std::size(somas)];
    bool tem[std::size(somas)];
    for (size_t k = 0; k < std::size(somas); ++k) {
        const Field& f = d.FieldByName(QLatin1String(somas[k]));
        tem[k] = !f.IsNull();
        parcelas[k] = f.AsCurrency();
    }
    d.Cancel();
    if (d.Locate(chave, valores)) {
        d.Edit();
        for (size_t k = 0; k < std::size(somas); ++k)
            if (tem[k]) {
                Field& f = d.FieldByName(QLatin1String(somas[k]));
                f.SetAsCurrency(f.AsCurrency() + parcelas[k]);
            }
        d.Post();
        return;
    }
    d.Insert();
    for (int k = 0; k < d.FieldCount(); ++k)
        if (!linha[k].isNull() && d.Fields(k).IsNull())
            d.Fields(k).SetValue(linha[k]);
    d.Post();
}

// An item under several import declarations, its PIS and COFINS written with the first one.
void AnotarVariasDeclaracoes(TRelatorioGeracao& relatorio, const char* registro, int item, Dataset& i,
                             const QStringList& declaracoes)
{
    const QString pis = TextoValor(Exato(i, "PISVALOR"));
    const QString onde = NoEditor(TEscrituracao::Contribuicoes, QString::fromLatin1(registro));
    relatorio.AnotarItem(QString::fromLatin1(registro), item, QStringLiteral("VL_PIS_IMP"), pis,
                         Format(QString::fromUtf8(kVariasDeclaracoes),
                                {declaracoes.join(QStringLiteral(", ")), pis, TextoValor(Exato(i, "COFINSVALOR")),
                                 QString::fromLatin1(registro), declaracoes.first(), onde}),
                         {.Texto = Format(QString::fromUtf8(kVariasDeclaracoesMotivo),
                                          {QString::fromLatin1(registro), onde})});
}

// The current document, numbered `numero` in the file, written as an import without its C120: once a document,
// whatever its items, as the checker refuses it.
void NomearImportacaoSemC120(TRelatorioGeracao& relatorio, const QString& numero)
{
    const QString motivo = Format(QString::fromUtf8(kSemDeclaracaoRecusa), {ProvidenciaSemC120(numero)});
    relatorio.AnotarItem(QStringLiteral("C120"), 0, QStringLiteral("NUM_DOC_IMP"), QString(), motivo,
                         {.Texto = motivo, .Recusa = true});
}

// Whether any active item of the invoice has an active import declaration.
bool DeclaracoesNaNota(TDMSPEDPISCOFINS& dm, long long nf)
{
    Dataset q(dm.dbQuorda(), QStringLiteral("qryDINota"));
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS QTD FROM NFITEMDI D JOIN NFITEM I ON I.NFITEM_CONTROLE = "
                            "D.NFITEM_CONTROLE WHERE D.STATUS = 1 AND I.STATUS = 1 AND I.NF_CONTROLE = :NF"));
    q.ParamByName("NF").SetAsInteger(nf);
    q.Open();
    return q.FieldByName("QTD").AsInteger() > 0;
}

// The number of a bill among the payables: the linked invoice's, else the payable's own document number.
QString NumeroConta(Dataset& p)
{
    if (Tem(p, "NF_CONTROLE"))
        return QString::number(Inteiro(Txt(p, "NF_CONTROLE")));
    return Inteiro(Txt(p, "NUMERODOCUMENTO")) > 0 ? Txt(p, "NUMERODOCUMENTO") : Txt(p, "NUMERO");
}

int IndicadorFrete(Dataset& nf)
{
    const int modalidade = Inteiro(Txt(nf, "MODALIDADEFRETE"));
    return Tem(nf, "MODALIDADEFRETE") && modalidade > 0 ? modalidade - 1 : 9;
}

} // namespace

void TGeracaoEFDContribuicoes::MontarRegistroC010()
{
    Dataset& t = *DM.TblC010;
    Abrir(t);
    if (!t.IsEmpty())
        return;
    MontarRegistro0140();
    t.Insert();
    GravarTexto(t, "CNPJ", Txt(*DM.Tbl0140, "CNPJ"));
    t.FieldByName("IND_ESCRI").SetAsInteger(FApuracaoCreditos);
    t.Post();
}

void TGeracaoEFDContribuicoes::MontarBlocoCNota(bool Emitida, int Item)
{
    if (!Emitida) {
        if (Txt(*DM.TblNFTerceiros, "Processado") == QLatin1String("1") && !ProdutoDeServico(*DM.TblNFTerceirosProduto))
            NotaEntradaC(Item);
    } else if (!ItemEmitidoDeBlocoA()) {
        NotaEmitidaC(Item);
    }

    FecharBlocoC();
}

void TGeracaoEFDContribuicoes::FecharBlocoC() { GravarNoArquivo({{"RegistroC990QTD_LIN_C", DM.FLinhasC}}); }

// The item's 0200 row (with its unit), left current for C170's UNID; empty for a product without code, whose
// item is left out (listed).
QString TGeracaoEFDContribuicoes::ItemC(Dataset& produto, Dataset& unidades, Dataset& item)
{
    return DM.ResgatarProdutoCodigo(Txt(produto, "Nome"), Txt(item, "PRODUTOCODIGO"), Txt(produto, "Embalagem"),
                                    unidades.Active() && !unidades.IsEmpty() ? Txt(unidades, "NOME") : QString(),
                                    Txt(produto, "NCM"), QString(), QString(), QString(),
                                    Txt(produto, "CODIGOANP"), StrToTipoItem(Txt(produto, "Tipo_Item"), true),
                                    Exato(produto, "ICMS_ALIQUOTA").ToLongDouble());
}

bool TGeracaoEFDContribuicoes::AcumularC190(Dataset& produto, Dataset& item, const QString& modelo, Currency valor)
{
    Dataset& c190 = *DM.TblC190;
    Abrir(c190);
    const QString codigo = ItemC(produto, &item == DM.TblNFItens ? *DM.TblUnidades : *DM.TblNFTerceirosUnidades, item);
    if (codigo.isEmpty())
        return false;
    if (c190.Locate("COD_ITEM", codigo, loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        GravarData(c190, "DT_REF_INI", FPeriodoInicial);
        GravarData(c190, "DT_REF_FIN", FPeriodoFinal);
        GravarTexto(c190, "COD_ITEM", codigo);
        GravarTexto(c190, "COD_MOD", modelo);
        PorNCM(c190, "COD_NCM", Txt(produto, "NCM"), NomeDoItem(codigo, Txt(produto, "NOME")), true, DM.Relatorio());
    }
    // The stored total is rounded before each item's value is added.
    PorExato(c190, "VL_TOT_ITEM", Arredondar(Exato(c190, "VL_TOT_ITEM"), 2) + valor);
    GravarTexto(c190, "EX_IPI", QString());
    c190.Post();
    return true;
}

void TGeracaoEFDContribuicoes::NotaEntradaC(int Item)
{
    Dataset& nf = *DM.TblNFTerceiros;
    Dataset& i = *DM.TblNFTerceirosItens;
    Dataset& produto = *DM.TblNFTerceirosProduto;

    const QString cstICMS = CSTICMS(Tem(i, "CSTICMSENTRADA") ? Txt(i, "CSTICMSENTRADA") : Txt(i, "ICMSCST"));
    const QString cfop = CFOPEntrada();
    const QString cstPIS = CSTEntrada("PISCSTENTRADA", "PISCST", "CSTPISEntradaEstoque");
    const QString cstCOFINS = CSTEntrada("COFINSCSTENTRADA", "COFINSCST", "CSTCOFINSEntradaEstoque");

    const QString modelo = ModeloDocumento(nf);
    if (modelo != QLatin1String("01") && modelo != QLatin1String("1B") && modelo != QLatin1String("04") &&
        modelo != QLatin1String("55")) {
        camposc100::AnotarModeloForaDoC100(DM.Relatorio(), modelo);
        return;
    }
    const bool individual = FApuracaoCreditos != 1 || modelo != QLatin1String("55");
    // A CST that is no code of the table leaves the item out (noted).
    if (!CSTsValidos(cstPIS, cstCOFINS, individual ? "C170" : "C191", individual ? "C170" : "C195", Item))
        return;
    MontarRegistroC010();

    // The PIS and COFINS value and quantity groups of an entry item, by the code its register carries; what they
    // leave out of the company's booking is named under that register.
    const bool importacao = PrimeiroDigito(cfop) == QLatin1String("3");
    auto grupos = [&, Item](Dataset& d, bool cofins, const char* registro) {
        const TGruposEntrada g = GruposDaEntrada(i, cofins, cofins ? cstCOFINS : cstPIS, importacao);
        AnotarGruposDaEntrada(DM.Relatorio(), g, QLatin1String(registro), Item, cofins);
        if (g.PorValor) {
            PorExato(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", g.PorValor->Base);
            PorAliquota(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", g.PorValor->Aliquota, Item);
            PorExato(d, cofins ? "VL_COFINS" : "VL_PIS", g.PorValor->Valor);
        }
        if (g.PorQuantidade) {
            PorExato(d, cofins ? "QUANT_BC_COFINS" : "QUANT_BC_PIS", g.PorQuantidade->Base);
            PorExato(d, cofins ? "ALIQ_COFINS_QUANT" : "ALIQ_PIS_QUANT", g.PorQuantidade->Aliquota);
            PorExato(d, cofins ? "VL_COFINS" : "VL_PIS", g.PorQuantidade->Valor);
        }
    };

    // A document whose number cannot be one is refused (and noted) with its items.
    const QString numero =
        individual ? NumeroDocumento(Txt(nf, "NumeroNF"), Txt(nf, "CHAVENFE"), "C100", DM.Relatorio()) : QString();
    if (individual && !numero.isEmpty()) {
        if (!FParticipanteNotaLido) {
            FParticipanteNota = ResgatarParticipante(*DM.TblFornecedor, &nf);
            FParticipanteNotaLido = true;
        }
        const QString codPart = FParticipanteNota;
        Dataset& c100 = *DM.TblC100;
        Abrir(c100);
        const QVariant arquivo = DM.Tbl0000->FieldByName("Registro0000Id").Value();
        if (!c100.Locate("Registro0000Id;IND_EMIT;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC",
                         QVariantList{arquivo, 1, codPart, modelo, QStringLiteral("00"), Txt(nf, "SERIENF"), numero},
                         loCaseInsensitive)) {
            c100.Insert();
            c100.FieldByName("Registro0000Id").SetValue(arquivo);
            c100.FieldByName("IND_OPER").SetAsInteger(0);
            c100.FieldByName("IND_EMIT").SetAsInteger(1);
            GravarTexto(c100, "COD_PART", codPart);
            GravarTexto(c100, "COD_MOD", modelo);
            GravarTexto(c100, "COD_SIT", QStringLiteral("00"));
            GravarTexto(c100, "SER", Txt(nf, "SERIENF"));
            GravarTexto(c100, "NUM_DOC", numero);
            GravarDigitos(c100, "CHV_NFE", Txt(nf, "CHAVENFE"));
            ConferirC100(c100, FPeriodoFinal, DM.Relatorio(), FPessoaForaDoPapel);
            GravarData(c100, "DT_DOC", DataDocumento(DM.Relatorio(), QStringLiteral("C100"),
                                                     ComoData(nf.FieldByName("Emissao")),
                                                     ComoData(nf.FieldByName("Entrega"))));
            GravarData(c100, "DT_E_S", ComoData(nf.FieldByName("Entrega")));
            PorExato(c100, "VL_DOC", Exato(nf, "ValorNF"));
            const int pagamento = Inteiro(Txt(nf, "INDICADORPAGAMENTO"));
            c100.FieldByName("IND_PGTO").SetAsInteger(Tem(nf, "INDICADORPAGAMENTO") && pagamento >= 0 && pagamento <= 1
                                                          ? pagamento
                                                          : 9);
            PorExato(c100, "VL_DESC", Exato(nf, "DescontoVALOR"));
            PorExato(c100, "VL_ABAT_NT", Currency());
            PorExato(c100, "VL_MERC", Exato(nf, "MERCADORIASVALOR"));
            c100.FieldByName("IND_FRT").SetAsInteger(IndicadorFrete(nf));
            PorExato(c100, "VL_FRT", Exato(nf, "FRETEVALOR"));
            PorExato(c100, "VL_SEG", Exato(nf, "SEGUROVALOR"));
            PorExato(c100, "VL_OUT_DA", Exato(nf, "DESPACESSORIASVALOR"));
            PorExato(c100, "VL_BC_ICMS", Exato(nf, "ICMSBASECALCULO"));
            PorExato(c100, "VL_ICMS", Exato(nf, "ICMSVALOR"));
            PorExato(c100, "VL_BC_ICMS_ST", Exato(nf, "ICMSSTBASECALCULO"));
            PorExato(c100, "VL_ICMS_ST", Exato(nf, "ICMSSTVALOR"));
            PorExato(c100, "VL_IPI", Exato(nf, "IPIVALOR"));
            PorExato(c100, "VL_PIS", bImpostoEntradaPIS ? Exato(nf, "ValorPISEntrada") : Exato(nf, "PISVALOR"));
            PorExato(c100, "VL_COFINS", bImpostoEntradaCOFINS ? Exato(nf, "ValorCOFINSEntrada") : Exato(nf, "COFINSVALOR"));
            PorExato(c100, "VL_PIS_ST",
                   bImpostoEntradaPISST ? Exato(nf, "ValorRetidoPISSTEntrada") : Exato(nf, "PISSTVALOR"));
            PorExato(c100, "VL_COFINS_ST",
                   bImpostoEntradaCOFINSST ? Exato(nf, "ValorRetIDOCOFINSSTEntrada") : Exato(nf, "COFINSSTVALOR"));
            c100.Post();
        }

        const QString texto = TextoComplementar(nf);
        Dataset& c110 = *DM.TblC110;
        Abrir(c110);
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
                                   Txt(natureza, "CODIGO") == cfop;
        const QString codItem = ItemC(produto, *DM.TblNFTerceirosUnidades, i);
        const QString unidade = Txt(*DM.Tbl0200, "UNID_INV");
        // A document without CFOP takes the nature of its item's.
        const QString descricaoNatureza = mesmaNatureza ? Txt(natureza, "DESCRICAO") : QString();
        const QString codNat = Tem(nf, "CFOP") ? ResgatarNaturezaOperacao(Txt(nf, "CFOP"), descricaoNatureza)
                                               : NaturezaDoItem(cfop);
        // A product without code: its item is left out (listed); the document keeps its totals.
        if (!codItem.isEmpty()) {
            Dataset& c170 = *DM.TblC170;
            Abrir(c170);
            c170.Insert();
            c170.FieldByName("RegistroC100Id").SetValue(c100.FieldByName("RegistroC100Id").Value());
            c170.FieldByName("NUM_ITEM").SetAsInteger(Item);
            GravarTexto(c170, "COD_ITEM", codItem);
            GravarTexto(c170, "DESCR_COMPL", QString());
            PorExato(c170, "QTD", Exato(i, "Quantidade"));
            GravarTexto(c170, "UNID", unidade);
            PorExato(c170, "VL_ITEM", ValorItem(i, "C170", Item));
            PorExato(c170, "VL_DESC", Exato(i, "DescontoVALOR"));
            const int operacao = mesmaNatureza ? Inteiro(Txt(natureza, "OPERACAOCOMERCIAL")) : 0;
            c170.FieldByName("IND_MOV").SetAsInteger(operacao == 1 || operacao == 3 ? 1 : 0);
            GravarTexto(c170, "CST_ICMS", CodigoOpcional(cstICMS, "C170", "CST_ICMS", Item));
            GravarTexto(c170, "CFOP", SomenteNumeros(cfop));
            GravarTexto(c170, "COD_NAT", codNat);
            PorExato(c170, "VL_BC_ICMS", Exato(i, "ICMSBASECALCULO"));
            PorAliquota(c170, "ALIQ_ICMS", Exato(i, "ICMSALIQUOTA"), Item);
            PorExato(c170, "VL_ICMS", Exato(i, "ICMSVALOR"));
            PorExato(c170, "VL_BC_ICMS_ST", Exato(i, "ICMSSTBASECALCULO"));
            PorExato(c170, "ALIQ_ST", Exato(i, "ICMSSTALIQUOTA"));
            PorExato(c170, "VL_ICMS_ST", Exato(i, "ICMSSTVALOR"));
            c170.FieldByName("IND_APUR").SetAsInteger(FPeriodoApuracaoIPI == 1 ? 1 : 0);
            GravarTexto(c170, "CST_IPI", CodigoOpcional(CSTIPIEntrada(cfop), "C170", "CST_IPI", Item));
            GravarTexto(c170, "COD_ENQ", Txt(i, "IPIENQUADRAMENTO"));
            PorExato(c170, "VL_BC_IPI", Exato(i, "IPIBASECALCULO"));
            PorAliquota(c170, "ALIQ_IPI", Exato(i, "IPIALIQUOTA"), Item);
            PorExato(c170, "VL_IPI", Exato(i, "IPIVALOR"));
            GravarTexto(c170, "CST_PIS", CSTDoItem(cstPIS, false, "C170", "CST_PIS", Item));
            grupos(c170, false, "C170");
            GravarTexto(c170, "CST_COFINS", CSTDoItem(cstCOFINS, false, "C170", "CST_COFINS", Item));
            grupos(c170, true, "C170");
            GravarTexto(c170, "COD_CTA", QString());
            c170.Post();
            // A supplier's import entry: the program builds no C120 for it.
            if (PrimeiroDigito(cfop) == QLatin1String("3"))
                NomearImportacaoSemC120(DM.Relatorio(), numero);
        }
    }

    if (FApuracaoCreditos == 1 && Entre(PrimeiroDigito(cfop), "123") && modelo == QLatin1String("55")) {
        // The item's value as its C191/C195 carry it (a negative one is zero, noted) is what the C190 adds.
        const Currency valor = SemSinal(ValorItem(i, "C191", Item), "C191", "VL_ITEM", Item);
        // An item without code has no C190 (listed), nor C191/C195 under one.
        if (AcumularC190(produto, i, modelo, valor))
            for (const bool cofins : {false, true}) {
                Dataset& d = cofins ? *DM.TblC195 : *DM.TblC191;
                Abrir(d);
                d.Insert();
                // The consolidation of acquisitions takes their codes only: a sale's CST the ERP kept is noted.
                GravarTexto(d, cofins ? "CST_COFINS" : "CST_PIS",
                            CSTDoRegistro(cofins ? cstCOFINS : cstPIS, cofins ? "C195" : "C191",
                                          cofins ? "CST_COFINS" : "CST_PIS", Item));
                GravarTexto(d, "CNPJ_CPF_PART", DocumentoParticipante(*DM.TblFornecedor, cofins ? "C195" : "C191",
                                                                      DM.Relatorio()));
                GravarTexto(d, "CFOP", SomenteNumeros(cfop));
                PorExato(d, "VL_ITEM", valor);
                PorExato(d, "VL_DESC", Exato(i, "DescontoVALOR"));
                grupos(d, cofins, cofins ? "C195" : "C191");
                GravarTexto(d, "COD_CTA", QString());
                PostarConsolidado(d, cofins);
            }
    }
}

// The nature (0400) of a document the ERP keeps without CFOP, or with one that points at no row: its item's CFOP,
// noted under the document.
QString TGeracaoEFDContribuicoes::NaturezaDoItem(const QString& cfop)
{
    const QString codNat = ResgatarNaturezaOperacao(cfop, QString());
    if (!codNat.isEmpty())
        DM.Relatorio().AnotarItem(QStringLiteral("C170"), 0, QStringLiteral("COD_NAT"), QString(),
                                  Format(QString::fromUtf8(kNaturezaDoItem), {codNat}));
    return codNat;
}

// The situation of the current issued invoice, by the rule of the EFD ICMS/IPI generation: "04" denied (status
// 5), "02" cancelled (status 4 with its cancellation event or date), otherwise "00" authorised, with or without
// a batch row of its own.
QString TGeracaoEFDContribuicoes::SituacaoNFe()
{
    Dataset& nf = *DM.TblNFEmitidas;
    const int status = Inteiro(Txt(nf, "STATUS"));
    if (status == 5)
        return QStringLiteral("04");
    bool cancelamento = false;
    if (DM.TblNFLoteNF->Active()) {
        DM.TblNFLoteNF->Last();
        Dataset& nfe = *DM.TblNF_NFE;
        if (nfe.Active() && !nfe.IsEmpty()) {
            nfe.Last();
            cancelamento = Inteiro(Txt(nfe, "TIPOEVENTO")) == 2;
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
    const QString cstICMS = CSTICMS(Txt(i, "ICMSCST"));
    const QString situacao = FSituacaoNota;
    // A cancelled or denied document is its key fields only: no participant, values or items.
    const bool semValores = situacao != QLatin1String("00");
    const QString modelo = ModeloDocumento(nf);
    // An item CFOP the layout cannot take ("0000", empty) is the document's, else the item is left out (noted).
    const QString cfopItem =
        semValores ? Txt(i, "CFOP")
                   : CFOPDoItem(SomenteNumeros(Txt(i, "CFOP")), SomenteNumeros(Txt(nf, "CFOP")),
                                FApuracaoCreditos == 2 ? QStringLiteral("C170") : QStringLiteral("C181"),
                                DM.Relatorio(), QStringLiteral("item não gerado"), Item);
    if (!semValores && cfopItem.isEmpty())
        return;
    const QString digitoItem = PrimeiroDigito(cfopItem);
    // A CST that is no code of the table leaves the item out (noted).
    const bool devolucao = FApuracaoCreditos == 1 && Entre(digitoItem, "123");
    if (!semValores && !CSTsValidos(Txt(i, "PISCST"), Txt(i, "COFINSCST"),
                                    FApuracaoCreditos == 2 ? "C170" : devolucao ? "C191" : "C181",
                                    FApuracaoCreditos == 2 ? "C170" : devolucao ? "C195" : "C185", Item))
        return;

    // The cumulative regime alone took no credit on what is returned: nothing to reverse, nothing to read.
    if (!semValores && DM.FIncidenciaTributaria != 2 && DevolucaoDeCompra(cfopItem))
        AcumularDevolucaoDeCompra(Item, cfopItem);

    // The company's own entries (imports, returns of sales) are documents of the individual form like its exits:
    // their items carry the credits that the consolidated form keeps in C191/C195.
    const bool entradaPropria = Entre(digitoItem, "123");
    if (FApuracaoCreditos == 2 && (entradaPropria || Entre(digitoItem, "567"))) {
        // A document whose number cannot be one is refused (and noted) with its items.
        const QString numero = NumeroDocumento(Txt(nf, "NUMERONF"), Txt(nf, "CHAVENFE"), "C100", DM.Relatorio());
        if (numero.isEmpty())
            return;
        if (!semValores && !FParticipanteNotaLido) {
            // An NFC-e names no participant: its consumer is not looked for among the persons.
            FParticipanteNota = ResgatarParticipante(*DM.TblCliente, modelo == QLatin1String("65") ? nullptr : &nf);
            FParticipanteNotaLido = true;
        }
        const QString codPart = semValores ? QString() : FParticipanteNota;
        Dataset& c100 = *DM.TblC100;
        Abrir(c100);
        const QVariant c010 = DM.TblC010->FieldByName("RegistroC010Id").Value();
        if (!c100.Locate("RegistroC010Id;IND_EMIT;COD_PART;COD_MOD;COD_SIT;SER;NUM_DOC",
                         QVariantList{c010, 0, codPart, modelo, situacao, Txt(nf, "SERIENF"), numero},
                         loCaseInsensitive)) {
            c100.Insert();
            // An entry CFOP makes an entry: the layout takes its items under no other operation.
            c100.FieldByName("IND_OPER").SetAsInteger(
                entradaPropria || Txt(nf, "TIPOOPERACAO") == QLatin1String("1") ? 0 : 1);
            c100.FieldByName("IND_EMIT").SetAsInteger(0);
            GravarTexto(c100, "COD_PART", codPart);
            GravarTexto(c100, "COD_MOD", modelo);
            GravarTexto(c100, "COD_SIT", situacao);
            GravarTexto(c100, "SER", Txt(nf, "SERIENF"));
            GravarTexto(c100, "NUM_DOC", numero);
            GravarDigitos(c100, "CHV_NFE", Txt(nf, "CHAVENFE"));
            ConferirC100(c100, FPeriodoFinal, DM.Relatorio(), FPessoaForaDoPapel);
            if (!semValores) {
                const TDateTime emissao = ComoData(nf.FieldByName("Emissao"));
                const TDateTime entrega = ComoData(nf.FieldByName("Entrega"));
                GravarData(c100, "DT_DOC", emissao);
                GravarData(c100, "DT_E_S", entrega);
                NomearEmitido(DM.Relatorio(), QStringLiteral("C100"), emissao, entrega);
                PorExato(c100, "VL_DOC", Exato(nf, "ValorNF"));
                Abrir(*DM.TblNFReceitas);
                const int receitas = DM.TblNFReceitas->RecordCount();
                c100.FieldByName("IND_PGTO").SetAsInteger(receitas == 0 ? 9 : receitas == 1 ? 0 : 1);
                PorExato(c100, "VL_DESC", Exato(nf, "DESCONTOVALOR"));
                PorExato(c100, "VL_ABAT_NT", Currency());
                PorExato(c100, "VL_MERC", Exato(nf, "MERCADORIASVALOR") + Exato(nf, "DESCONTOVALOR"));
                c100.FieldByName("IND_FRT").SetAsInteger(IndicadorFrete(nf));
                PorExato(c100, "VL_FRT", Exato(nf, "FRETEVALOR"));
                PorExato(c100, "VL_SEG", Exato(nf, "SEGUROVALOR"));
                PorExato(c100, "VL_OUT_DA", Exato(nf, "DESPACESSORIASVALOR"));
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
        if (semValores)
            return;

        // The item's invoice is the current one: its texts come from its own row, not read again per item.
        const QString texto = TextoComplementar(nf);
        Dataset& c110 = *DM.TblC110;
        Abrir(c110);
        if (c110.IsEmpty() && !texto.isEmpty()) {
            const QString codInf = ResgatarInformacaoComplementar(numero, texto);
            c110.Insert();
            c110.FieldByName("RegistroC100Id").SetValue(c100.FieldByName("RegistroC100Id").Value());
            GravarTexto(c110, "COD_INF", codInf);
            GravarTexto(c110, "TXT_COMPL", texto);
            c110.Post();
        }

        // One C120 per declaration of the document, as the layout takes it: the items a declaration covers add
        // their PIS and COFINS to its row. An item under several declarations adds them to its first one only:
        // the ERP does not say how they split, and no amount may count twice.
        Dataset& dis = *DM.TblNFEmitidasDI;
        if (dis.Active() && !dis.IsEmpty()) {
            Dataset& c120 = *DM.TblC120;
            Abrir(c120);
            QStringList declaracoes;
            for (dis.First(); !dis.Eof(); dis.Next()) {
                const QString declaracao = Txt(dis, "DI").trimmed();
                const bool primeira = declaracoes.isEmpty();
                if (!declaracoes.contains(declaracao, Qt::CaseInsensitive))
                    declaracoes << declaracao;
                if (c120.Locate("NUM_DOC_IMP", declaracao, loCaseInsensitive)) {
                    if (!primeira)
                        continue;
                    c120.Edit();
                } else {
                    c120.Insert();
                    c120.FieldByName("COD_DOC_IMP").SetAsInteger(1);
                    GravarTexto(c120, "NUM_DOC_IMP", declaracao);
                    GravarTexto(c120, "NUM_ACDRAW", QString());
                }
                if (primeira) {
                    Somar(c120, "VL_PIS_IMP", Exato(i, "PISVALOR"));
                    Somar(c120, "VL_COFINS_IMP", Exato(i, "COFINSVALOR"));
                }
                c120.Post();
            }
            if (declaracoes.size() > 1)
                AnotarVariasDeclaracoes(DM.Relatorio(), "C120", Item, i, declaracoes);
        } else if (PrimeiroDigito(cfopItem) == QLatin1String("3")) {
            // An import without its declaration: no C120 can carry it. A document without any has no C120 at all,
            // named once, as the checker refuses it.
            if (!DeclaracoesNaNota(DM, Inteiro(Txt(nf, "NF_CONTROLE")))) {
                NomearImportacaoSemC120(DM.Relatorio(), numero);
            } else {
                const QString motivo = Format(
                    QString::fromUtf8(kSemDeclaracaoDoItem),
                    {Providencia(TEscrituracao::Contribuicoes, QString::fromUtf8(kInformeADeclaracao),
                                 FacaNoEditor(TEscrituracao::Contribuicoes, kAcerteOC120, QStringLiteral("C120")))});
                DM.Relatorio().AnotarItem(QStringLiteral("C120"), Item, QStringLiteral("NUM_DOC_IMP"), QString(),
                                          motivo, {.Texto = motivo});
            }
        }

        const QString codItem = ItemC(produto, *DM.TblUnidades, i);
        // A product without code: its item is left out (listed); the document keeps its totals.
        if (codItem.isEmpty())
            return;
        const QString unidade = Txt(*DM.Tbl0200, "UNID_INV");
        // A document without CFOP takes the nature of its item's.
        const QString codNat = Tem(nf, "CFOP")
                                   ? ResgatarNaturezaOperacao(Txt(nf, "CFOP"), Txt(nf, "NATUREZAOPERACAO"))
                                   : NaturezaDoItem(cfopItem);
        Dataset& c170 = *DM.TblC170;
        Abrir(c170);
        c170.Insert();
        c170.FieldByName("NUM_ITEM").SetAsInteger(Item);
        GravarTexto(c170, "COD_ITEM", codItem);
        GravarTexto(c170, "DESCR_COMPL", QString());
        PorExato(c170, "QTD", Exato(i, "Quantidade"));
        GravarTexto(c170, "UNID", unidade);
        PorExato(c170, "VL_ITEM", ValorItem(i, "C170", Item));
        PorExato(c170, "VL_DESC", Exato(i, "DescontoVALOR"));
        const int operacao = DM.TblCFOP->Active() && !DM.TblCFOP->IsEmpty()
                                 ? Inteiro(Txt(*DM.TblCFOP, "OPERACAOCOMERCIAL"))
                                 : 0;
        c170.FieldByName("IND_MOV").SetAsInteger(operacao == 1 || operacao == 3 ? 1 : 0);
        GravarTexto(c170, "CST_ICMS", CodigoOpcional(cstICMS, "C170", "CST_ICMS", Item));
        GravarTexto(c170, "CFOP", SomenteNumeros(cfopItem));
        GravarTexto(c170, "COD_NAT", codNat);
        PorExato(c170, "VL_BC_ICMS", Exato(i, "ICMSBASECALCULO"));
        PorAliquota(c170, "ALIQ_ICMS", Exato(i, "ICMSALIQUOTA"), Item);
        PorExato(c170, "VL_ICMS", Exato(i, "ICMSVALOR"));
        if (Exato(i, "ICMSSTVALOR") > Currency()) {
            PorExato(c170, "VL_BC_ICMS_ST", Exato(i, "ICMSSTBASECALCULO"));
            PorExato(c170, "ALIQ_ST", Exato(i, "ICMSSTALIQUOTA"));
            PorExato(c170, "VL_ICMS_ST", Exato(i, "ICMSSTVALOR"));
        }
        c170.FieldByName("IND_APUR").SetAsInteger(FPeriodoApuracaoIPI == 1 ? 1 : 0);
        GravarTexto(c170, "CST_IPI", CodigoOpcional(Txt(i, "IPICST"), "C170", "CST_IPI", Item));
        GravarTexto(c170, "COD_ENQ", Txt(i, "IPIENQUADRAMENTO"));
        PorExato(c170, "VL_BC_IPI", Exato(i, "IPIBASECALCULO"));
        // The rate of an IPI ad valorem; one of an amount per unit (the product's IPI_VALOR) has none.
        if (produto.FieldByName("IPI_VALOR").IsNull())
            PorAliquota(c170, "ALIQ_IPI", Exato(i, "IPIALIQUOTA"), Item);
        PorExato(c170, "VL_IPI", Exato(i, "IPIVALOR"));
        const bool saida = c100.FieldByName("IND_OPER").AsInteger() == 1;
        GravarTexto(c170, "CST_PIS", CSTDoItem(Txt(i, "PISCST"), saida, "C170", "CST_PIS", Item));
        PorExato(c170, "VL_BC_PIS", Exato(i, "PISBASECALCULO"));
        PorAliquota(c170, "ALIQ_PIS", Exato(i, "PISALIQUOTA"), Item);
        PorExato(c170, "VL_PIS", Exato(i, "PISVALOR"));
        GravarTexto(c170, "CST_COFINS", CSTDoItem(Txt(i, "COFINSCST"), saida, "C170", "CST_COFINS", Item));
        PorExato(c170, "VL_BC_COFINS", Exato(i, "COFINSBASECALCULO"));
        PorAliquota(c170, "ALIQ_COFINS", Exato(i, "COFINSALIQUOTA"), Item);
        PorExato(c170, "VL_COFINS", Exato(i, "COFINSVALOR"));
        GravarTexto(c170, "COD_CTA", QString());
        c170.Post();
    }

    if (semValores)
        return;
    // The item's own CFOP, as the individual form's C170 takes it: a document the ERP keeps without CFOP, or with
    // one that points at no row, still has its sales.
    if (FApuracaoCreditos == 1 && Entre(digitoItem, "567")) {
        TItemConsolidado item;
        item.Modelo = modelo;
        item.CodItem = ItemC(produto, *DM.TblUnidades, i);
        if (item.CodItem.isEmpty())
            return;  // a product without code is in no C180 (listed)
        item.Nome = Txt(produto, "Nome");
        item.NCM = Txt(i, "NCM");
        item.CFOP = SomenteNumeros(cfopItem);
        item.Valor = SemSinal(ValorItem(i, "C181", Item), "C181", "VL_ITEM", Item);
        item.Desconto = SemSinal(Exato(i, "DESCONTOVALOR"), "C181", "VL_DESC", Item);
        for (const int k : {0, 1}) {
            const char* registro = k ? "C185" : "C181";
            item.CST[k] =
                CSTDoRegistro(Txt(i, k ? "COFINSCST" : "PISCST"), registro, k ? "CST_COFINS" : "CST_PIS", Item);
            item.Aliquota[k] = Exato(i, k ? "COFINSALIQUOTA" : "PISALIQUOTA");
            AliquotaAlemDoCampo(item.Aliquota[k], QString::fromLatin1(registro),
                                QString::fromLatin1(k ? "ALIQ_COFINS" : "ALIQ_PIS"), DM.Relatorio(), Item);
            item.Base[k] = SemSinal(Exato(i, k ? "COFINSBASECALCULO" : "PISBASECALCULO"), registro,
                                    k ? "VL_BC_COFINS" : "VL_BC_PIS", Item);
            item.Imposto[k] = SemSinal(Exato(i, k ? "COFINSVALOR" : "PISVALOR"), registro, k ? "VL_COFINS" : "VL_PIS",
                                       Item);
        }
        MontarRegistroC180(item);
    }

    if (devolucao) {
        const Currency valor = SemSinal(ValorItem(i, "C191", Item), "C191", "VL_ITEM", Item);
        if (!AcumularC190(produto, i, modelo, valor))
            return;  // a product without code is in no C190 (listed)
        for (const bool cofins : {false, true}) {
            Dataset& d = cofins ? *DM.TblC195 : *DM.TblC191;
            Abrir(d);
            d.Insert();
            GravarTexto(d, cofins ? "CST_COFINS" : "CST_PIS",
                        CSTDoRegistro(Txt(i, cofins ? "COFINSCST" : "PISCST"), cofins ? "C195" : "C191",
                                      cofins ? "CST_COFINS" : "CST_PIS", Item));
            GravarTexto(d, "CNPJ_CPF_PART", DocumentoParticipante(*DM.TblCliente, cofins ? "C195" : "C191",
                                                                  DM.Relatorio()));
            GravarTexto(d, "CFOP", SomenteNumeros(cfopItem));
            PorExato(d, "VL_ITEM", valor);
            PorExato(d, "VL_DESC", Exato(i, "DescontoVALOR"));
            PorExato(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", Exato(i, cofins ? "COFINSBASECALCULO" : "PISBASECALCULO"));
            PorAliquota(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", Exato(i, cofins ? "COFINSALIQUOTA" : "PISALIQUOTA"), Item);
            PorExato(d, cofins ? "VL_COFINS" : "VL_PIS", Exato(i, cofins ? "COFINSVALOR" : "PISVALOR"));
            GravarTexto(d, "COD_CTA", QString());
            PostarConsolidado(d, cofins);
        }
        // As in C120, the item's PIS and COFINS go with its first declaration only.
        Dataset& dis = *DM.TblNFEmitidasDI;
        if (dis.Active()) {
            Dataset& c199 = *DM.TblC199;
            Abrir(c199);
            QStringList declaracoes;
            for (dis.First(); !dis.Eof(); dis.Next()) {
                c199.Insert();
                c199.FieldByName("COD_DOC_IMP").SetAsInteger(1);
                GravarTexto(c199, "NUM_DOC_IMP", Txt(dis, "DI"));
                if (declaracoes.isEmpty()) {
                    PorExato(c199, "VL_PIS_IMP", Exato(i, "PISVALOR"));
                    PorExato(c199, "VL_COFINS_IMP", Exato(i, "COFINSVALOR"));
                }
                GravarTexto(c199, "NUM_ACDRAW", QString());
                c199.Post();
                declaracoes << Txt(dis, "DI").trimmed();
            }
            if (declaracoes.size() > 1)
                AnotarVariasDeclaracoes(DM.Relatorio(), "C199", Item, i, declaracoes);
        }
    }
}

// C180 by model and item, with C181/C185 by CFOP, CST and rate: the issued NF-e and NFC-e of the period.
void TGeracaoEFDContribuicoes::MontarRegistroC180(const TItemConsolidado& item)
{
    MontarRegistroC010();
    Dataset& c180 = *DM.TblC180;
    Abrir(c180);
    if (c180.Locate("COD_MOD;COD_ITEM", QVariantList{item.Modelo, item.CodItem}, loCaseInsensitive)) {
        c180.Edit();
    } else {
        c180.Insert();
        GravarTexto(c180, "COD_ITEM", item.CodItem);
        GravarTexto(c180, "COD_MOD", item.Modelo);
        GravarData(c180, "DT_DOC_INI", FPeriodoInicial);
        GravarData(c180, "DT_DOC_FIN", FPeriodoFinal);
        PorNCM(c180, "COD_NCM", item.NCM, NomeDoItem(item.CodItem, item.Nome), true, DM.Relatorio());
    }
    // The stored total is rounded before each item's value is added.
    PorExato(c180, "VL_TOT_ITEM", Arredondar(Exato(c180, "VL_TOT_ITEM"), 2) + item.Valor);
    GravarTexto(c180, "EX_IPI", QString());
    c180.Post();

    for (const int k : {0, 1}) {
        Dataset& d = k ? *DM.TblC185 : *DM.TblC181;
        Abrir(d);
        const char* cstD = k ? "CST_COFINS" : "CST_PIS";
        const char* aliqD = k ? "ALIQ_COFINS" : "ALIQ_PIS";
        static const QString kChaves[2] = {QStringLiteral("CFOP;CST_PIS;ALIQ_PIS"),
                                           QStringLiteral("CFOP;CST_COFINS;ALIQ_COFINS")};
        if (d.Locate(kChaves[k], QVariantList{item.CFOP, item.CST[k], item.Aliquota[k].ToDouble()},
                     loCaseInsensitive)) {
            d.Edit();
        } else {
            d.Insert();
            GravarTexto(d, cstD, item.CST[k]);
            GravarTexto(d, "CFOP", item.CFOP);
            PorExato(d, aliqD, item.Aliquota[k]);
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
    const QString modelo = ModeloDocumento(p);
    if (modelo != QLatin1String("06") && modelo != QLatin1String("28") && modelo != QLatin1String("29"))
        return;
    if (!Pago(p.FieldByName("VALORAMORTIZADO"), QStringLiteral("C500"), DM.Relatorio()))
        return;
    // A bill without a number of its own cannot be told from the others: it is refused (and noted).
    const QString numero = NumeroDocumento(NumeroConta(p), "C500", DM.Relatorio());
    if (numero.isEmpty())
        return;
    // The bill's own credit codes: one that is no code of the table refuses the bill (noted).
    const bool comPIS = Tem(p, "VALORPISENTRADA"), comCOFINS = Tem(p, "VALORCOFINSENTRADA");
    if (!CSTsValidos(comPIS ? Txt(p, "CSTPISENTRADA") : QString(), comCOFINS ? Txt(p, "CSTCOFINSENTRADA") : QString(),
                     "C501", "C505", 0))
        return;
    MontarRegistroC010();
    const QString codPart = ResgatarParticipante(*DM.TblContaPagarFornecedor, &p);
    // Named as every document without participant is, the person held outside the role by its name.
    if (codPart.isEmpty())
        camposc100::AnotarSemParticipante(DM.Relatorio(), QStringLiteral("C500"), camposc100::TPapel::Fornecedor,
                                          FPessoaForaDoPapel);
    const Currency valorDoc =
        ValorDaConta(p.FieldByName("ValorEmitido"), p.FieldByName("VALORAMORTIZADO"), QStringLiteral("C500"), DM.Relatorio());
    Dataset& c500 = *DM.TblC500;
    Abrir(c500);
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
        GravarData(c500, "DT_DOC", DataDocumento(DM.Relatorio(), QStringLiteral("C500"), emissao, {}));
        GravarData(c500, "DT_ENT", ComoData(p.FieldByName("ULTIMAAMORTIZACAO")));
        PorExato(c500, "VL_DOC", valorDoc);
        GravarTexto(c500, "COD_INF", ResgatarInformacaoComplementar(numero, Txt(p, "CODOBS")));
        PorExato(c500, "VL_ICMS", Tem(p, "VALORICMSENTRADA") ? Exato(p, "VALORICMSENTRADA") : Exato(p, "ICMSVALOR"));
        PorExato(c500, "VL_PIS", Tem(p, "VALORPISENTRADA") ? Exato(p, "VALORPISENTRADA") : Exato(p, "PISVALOR"));
        PorExato(c500, "VL_COFINS", Tem(p, "VALORCOFINSENTRADA") ? Exato(p, "VALORCOFINSENTRADA") : Exato(p, "COFINSVALOR"));
        c500.Post();
    }
    for (const bool cofins : {false, true}) {
        Dataset& d = cofins ? *DM.TblC505 : *DM.TblC501;
        const char* registro = cofins ? "C505" : "C501";
        const char* cst = cofins ? "CST_COFINS" : "CST_PIS";
        Abrir(d);
        d.Insert();
        PorExato(d, "VL_ITEM", valorDoc);
        GravarTexto(d, "NAT_BC_CRED",
                    CodigoOpcional(Txt(p, "NaturezaBaseCredito"), registro, "NAT_BC_CRED", 0, &TabelaNatBcCred));
        if (cofins ? comCOFINS : comPIS) {
            GravarTexto(d, cst,
                        CSTDoRegistro(Txt(p, cofins ? "CSTCOFINSENTRADA" : "CSTPISENTRADA"), registro, cst, 0));
            GravarTexto(d, "CFOP", SomenteNumeros(Txt(p, "CFOPENTRADA")));
            PorExato(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS",
                   Exato(p, cofins ? "BASECALCULOCOFINSENTRADA" : "BASECALCULOPISENTRADA"));
            PorAliquota(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS",
                        Exato(p, cofins ? "ALIQUOTACOFINSENTRADA" : "ALIQUOTAPISENTRADA"));
            PorExato(d, cofins ? "VL_COFINS" : "VL_PIS", Exato(p, cofins ? "VALORCOFINSENTRADA" : "VALORPISENTRADA"));
        } else {
            // No credit booked on the bill: the register states an entry without credit (CST 98, base, rate and
            // value zero, as the layout's VL = base x rate asks), and the bill's own tax stays in its C500.
            const char* valor = cofins ? "VL_COFINS" : "VL_PIS";
            DM.Relatorio().AnotarItem(QString::fromLatin1(registro), 0, QString::fromLatin1(valor),
                                      Txt(p, cofins ? "COFINSVALOR" : "PISVALOR"), QString::fromUtf8(kContaSemCredito));
            GravarTexto(d, cst, QStringLiteral("98"));
            GravarTexto(d, "CFOP", SomenteNumeros(Txt(p, "CFOP")));
            PorExato(d, cofins ? "VL_BC_COFINS" : "VL_BC_PIS", Currency());
            PorExato(d, cofins ? "ALIQ_COFINS" : "ALIQ_PIS", Currency());
            PorExato(d, valor, Currency());
        }
        d.Post();
    }
}

void TGeracaoEFDContribuicoes::AcumularDevolucaoDeCompra(int Item, const QString& cfop)
{
    Dataset& i = *DM.TblNFItens;
    TDevolucaoCompra& d = FDevolucaoCompra;
    const long long nota = DM.TblNFEmitidas->FieldByName("NF_CONTROLE").AsLargeInt();
    if (d.Nota != nota) {
        d = TDevolucaoCompra();
        d.Nota = nota;
        LerComprasDevolvidas();
    }
    const QString digitos = SomenteNumeros(cfop);
    if (!d.CFOPs.contains(digitos))
        d.CFOPs << digitos;
    // The returned value as the item's register writes it.
    const Currency valor = ValorItem(i, nullptr, Item);
    const auto compra = i.FieldByName("PRODUTO_CONTROLE").IsNull()
                            ? d.Aliquotas.constEnd()
                            : d.Aliquotas.constFind(i.FieldByName("PRODUTO_CONTROLE").AsLargeInt());
    if (compra != d.Aliquotas.constEnd()) {
        ++d.ItensLigados;
        d.ValorLigado += valor;
        // The returned value at the rate in percent, the returned quantity at the rate in reais.
        const Currency quantidade = Exato(i, "QUANTIDADE");
        for (const int k : {0, 1}) {
            d.CreditoPorValor[k] += Percentual(valor, compra->Percentual[k]);
            d.CreditoPorUnidade[k] += quantidade * compra->Reais[k];
        }
    } else {
        ++d.ItensProprios;
        d.ValorProprio += valor;
        d.CreditoProprio[0] += Exato(i, "PISVALOR");
        d.CreditoProprio[1] += Exato(i, "COFINSVALOR");
    }
}

// The purchases the current return refers to (its NFREFERENCIADA rows that name an entry of the same person by
// model, series and number) and the credit rates of their items by product, the first item of a product standing.
void TGeracaoEFDContribuicoes::LerComprasDevolvidas()
{
    Dataset& nf = *DM.TblNFEmitidas;
    TDevolucaoCompra& d = FDevolucaoCompra;
    if (nf.FieldByName("PESSOA_CONTROLE").IsNull())
        return;
    Dataset q(DM.dbQuorda(), QStringLiteral("qryComprasDevolvidas"));
    q.SetSQL(QStringLiteral(
        "SELECT E.NF_CONTROLE AS COMPRA, E.MODELODOCUMENTO, E.SERIENF, E.NUMERONF, E.EMISSAO, E.ENTREGA, I.*, "
        "CE.CODIGO AS CFOPENTRADA, CI.CODIGO AS CFOPPRODUTO "
        "FROM NFREFERENCIADA R JOIN NF E ON E.TIPO_NOTA = 0 AND E.PESSOA_CONTROLE = :PESSOA "
        "AND E.NUMERONF = R.NUMERO "
        "AND TRIM(LEADING '0' FROM TRIM(COALESCE(E.SERIENF, ''))) = TRIM(LEADING '0' FROM TRIM(COALESCE(R.SERIE, ''))) "
        "AND COALESCE(NULLIF(TRIM(E.MODELODOCUMENTO), ''), '55') = COALESCE(NULLIF(TRIM(R.MODELODOCUMENTO), ''), '55') "
        "LEFT JOIN NFITEM I ON I.NF_CONTROLE = E.NF_CONTROLE AND I.STATUS = 1 "
        "LEFT JOIN CFOP CE ON CE.CFOP_CONTROLE = I.CFOPCODENTRADA LEFT JOIN CFOP CI ON CI.CFOP_CONTROLE = I.CFOP_CONTROLE "
        "WHERE R.NF_CONTROLE = :NF AND R.STATUS = 1 ORDER BY E.NF_CONTROLE, I.NFITEM_CONTROLE"));
    q.ParamByName("PESSOA").SetValue(nf.FieldByName("PESSOA_CONTROLE").Value());
    q.ParamByName("NF").SetValue(nf.FieldByName("NF_CONTROLE").Value());
    q.Open();
    QSet<long long> compras;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!compras.contains(q.FieldByName("COMPRA").AsLargeInt())) {
            compras.insert(q.FieldByName("COMPRA").AsLargeInt());
            const TDateTime emissao = ComoData(q.FieldByName("EMISSAO"));
            d.Compras << TDocumentoGeracao(ModeloDocumento(q), Txt(q, "SERIENF"), Txt(q, "NUMERONF"), emissao).Descricao();
            d.CompraNoPeriodo = d.CompraNoPeriodo &&
                                LugarDaEntrada(TEscrituracao::Contribuicoes, emissao, ComoData(q.FieldByName("ENTREGA")),
                                               FPeriodoInicial, FPeriodoFinal)
                                        .Lugar == TLugarEntrada::Dentro;
        }
        if (q.FieldByName("PRODUTO_CONTROLE").IsNull())
            continue;
        const long long produto = q.FieldByName("PRODUTO_CONTROLE").AsLargeInt();
        if (d.Aliquotas.contains(produto))
            continue;
        // An item that took no credit has none to reverse; a rate that is not read is 0, never another item's. The
        // purchase's credit as its registers write it: by value, by unit, or both (an import).
        TDevolucaoCompra::TAliquotas aliquotas;
        const bool importacao =
            SomenteNumeros(epc::CFOPDaEntrada(q, [](const QString& digitos) { return digitos; }, nullptr))
                .startsWith(QLatin1Char('3'));
        for (const bool cofins : {false, true}) {
            const QString cst = cofins ? CSTEntrada("COFINSCSTENTRADA", "COFINSCST", "CSTCOFINSEntradaEstoque", &q)
                                       : CSTEntrada("PISCSTENTRADA", "PISCST", "CSTPISEntradaEstoque", &q);
            if (!CSTDeCredito(cst))
                continue;
            const TGruposEntrada grupos = GruposDaEntrada(q, cofins, cst, importacao);
            if (grupos.PorValor)
                aliquotas.Percentual[cofins] = grupos.PorValor->Aliquota;
            if (grupos.PorQuantidade)
                aliquotas.Reais[cofins] = grupos.PorQuantidade->Aliquota;
        }
        d.Aliquotas.insert(produto, aliquotas);
    }
}

void TGeracaoEFDContribuicoes::NomearDevolucaoDeCompra()
{
    TDevolucaoCompra d = std::move(FDevolucaoCompra);
    FDevolucaoCompra = TDevolucaoCompra();
    if (d.Nota == 0 || d.Nota != DM.TblNFEmitidas->FieldByName("NF_CONTROLE").AsLargeInt())
        return;
    const bool ligada = d.ItensLigados > 0, propria = d.ItensProprios > 0;
    QStringList partes;
    // A tax's credit to reverse, and its parts where the purchase took it by unit.
    const auto estornar = [&d](int k) {
        const Currency valor = d.CreditoPorValor[k], unidade = d.CreditoPorUnidade[k];
        if (unidade == Currency())
            return Reais(valor);
        if (valor == Currency())
            return Format(QString::fromUtf8(kCreditoPorUnidade), {Reais(unidade)});
        return Format(QString::fromUtf8(kCreditoPorValorEUnidade),
                      {Reais(valor + unidade), Reais(valor), Reais(unidade)});
    };
    if (ligada)
        partes << Format(QString::fromUtf8(kDevolvidoDaCompra),
                         {Reais(d.ValorLigado), d.Compras.join(QStringLiteral(" e ")), estornar(0), estornar(1)});
    if (propria) {
        const bool destacado = d.CreditoProprio[0] != Currency() || d.CreditoProprio[1] != Currency();
        partes << Format(QString::fromUtf8(kDevolvidoSemCompra),
                         {Reais(d.ValorProprio),
                          destacado ? Format(QString::fromUtf8(kDestacadoNaDevolucao),
                                             {Reais(d.CreditoProprio[0]), Reais(d.CreditoProprio[1])})
                                    : QString()});
    }
    const auto rota = [](const char* registro) {
        return NoEditor(TEscrituracao::Contribuicoes, QString::fromLatin1(registro));
    };
    const QString credito = FApuracaoCreditos == 1
                                ? Format(QString::fromUtf8(kCreditoConsolidado), {rota("C191"), rota("C195"), rota("C170")})
                                : Format(QString::fromUtf8(kCreditoIndividual), {rota("C170")});
    const QString estorno = propria           ? Format(QString::fromUtf8(kEstornoSemCompra), {credito})
                            : d.CompraNoPeriodo ? Format(QString::fromUtf8(kEstornoNaCompra), {credito})
                                                : QString::fromUtf8(kEstornoNoBlocoM);
    // Where the return's items are written: the exits of the individual form, or the consolidation of sales.
    DM.Relatorio().AnotarItem(FApuracaoCreditos == 1 ? QStringLiteral("C181") : QStringLiteral("C170"), 0,
                              QStringLiteral("CFOP"), d.CFOPs.join(QStringLiteral(", ")),
                              QString::fromUtf8(kDevolucaoDeCompra) + partes.join(QStringLiteral("; ")) + estorno,
                              {.Montante = d.ValorLigado + d.ValorProprio});
}
