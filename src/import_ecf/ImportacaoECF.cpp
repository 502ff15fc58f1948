#include "import_ecf/ImportacaoECF.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uProgramaSPED.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "import_ecf/ImportacaoECFApoio.h"
#include "import_ecf/USpedFiscalTXT.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <memory>

namespace importacaoecf {

TProgresso::TProgresso(IProgramaSPED& programa)
{
    delete FrmProgresso;
    FrmProgresso = new TFrmProgresso(programa.Janela());
    FrmProgresso->Iniciar();
}

TProgresso::~TProgresso()
{
    delete FrmProgresso;
    FrmProgresso = nullptr;
}

void TProgresso::Total(long long total) { FrmProgresso->SetTotal(total); }

void TProgresso::Mostrar()
{
    FrmProgresso->SetAtual(0);
    FrmProgresso->show();
}

void TProgresso::Avancar() { FrmProgresso->SetAtual(FrmProgresso->Atual() + 1); }

void Abrir(Dataset& ds)
{
    if (!ds.Active())
        ds.Open();
}

void FiltrarArquivo(Dataset& Tbl0000, int id)
{
    Abrir(Tbl0000);
    Tbl0000.SetFiltered(false);
    Tbl0000.SetOnFilterRecord([id](Dataset& d) { return d.FieldByName("Registro0000Id").AsInteger() == id; });
    Tbl0000.SetFiltered(true);
    // Nothing may be stored without its filing: the list can be older than the database.
    if (Tbl0000.IsEmpty())
        throw Exception(QStringLiteral("A escrituração selecionada não foi encontrada."));
}

void EmTransacao(Connection& sped, const std::function<void()>& escrever)
{
    sped.StartTransaction();
    try {
        escrever();
        sped.Commit();
    } catch (...) {
        if (sped.InTransaction())
            sped.Rollback();
        throw;
    }
}

bool PerguntarExclusaoCupons(IProgramaSPED& programa)
{
    return MessageBox(programa.Janela(), QStringLiteral("Excluir registros do cupom fiscal existentes ?"),
                      TMsgIcon::Information, TMsgButtons::YesNo) == mrYes;
}

void ExcluirTodos(Dataset& ds)
{
    Abrir(ds);
    ds.First();
    while (!ds.IsEmpty())
        ds.Delete();
}

TProdutoERP ProdutoAtual(IProgramaSPED& programa)
{
    Dataset& p = programa.ProdutoERP();
    TProdutoERP r;
    r.Nome = p.FieldByName("NOME").AsString() +
             DescricaoVariante(programa, p.FieldByName("PRODUTO_CONTROLE").AsInteger(),
                               p.FieldByName("PRODUTOVARIANTE_CONTROLE").AsInteger());
    r.Embalagem = p.FieldByName("EMBALAGEM").AsString();
    r.Unidade = p.FieldByName("UNIDADE").AsString();
    r.NCM = p.FieldByName("CLASSIFICACAO_FISCAL").AsString();
    r.CodigoANP = p.FieldByName("CODIGOANP").AsString();
    r.TipoItem = p.FieldByName("TIPO_ITEM").AsString();
    r.CFOP = p.FieldByName("CFOP").AsString();
    r.CEST = p.FieldByName("CEST").AsString();
    r.AliquotaICMS = p.FieldByName("ICMS_ALIQUOTA").AsCurrency();
    r.CSTPIS = p.FieldByName("PIS_CST").AsString();
    r.AliquotaPIS = p.FieldByName("PIS_ALIQUOTA").AsCurrency();
    r.CSTCOFINS = p.FieldByName("COFINS_CST").AsString();
    r.AliquotaCOFINS = p.FieldByName("COFINS_ALIQUOTA").AsCurrency();
    return r;
}

}  // namespace importacaoecf

using namespace importacaoecf;

namespace {

const char* const kSelecioneEscrituracao = "Selecione uma escrituração para importar o bloco C400.";
const char* const kNadaLido = "Nenhum registro foi lido dos arquivos selecionados.";

bool NadaLido(const ecftxt::TBlocosContador& c)
{
    return c.Bloco0000Count == 0 && c.Bloco0200Count == 0 && c.BlocoC400Count == 0 && c.BlocoC405Count == 0 &&
           c.BlocoC410Count == 0 && c.BlocoC420Count == 0 && c.BlocoC425Count == 0 && c.BlocoC460Count == 0 &&
           c.BlocoC470Count == 0 && c.BlocoC490Count == 0;
}

// COD_ITEM and UNID of a C425 or C470: the filing's item of an ERP product, or the TXT's own code and unit.
struct TItemCupom {
    QString COD_ITEM;
    QString UNID;
};

TItemCupom ResolverItem(IProgramaSPED& programa, TDMSPEDFiscal& modulo, const QString& codTXT, const QString& unidTXT)
{
    const QString codigo = CodigoItemECF(codTXT);
    if (!LocalizarProdutoCodigo(programa, codigo))
        return {codigo, unidTXT};
    const TProdutoERP p = ProdutoAtual(programa);
    const QString cod = modulo.ResgatarProdutoCodigo(p.Nome, codigo, unidTXT, p.Unidade, p.NCM, QString(), QString(),
                                                     QString(), p.CodigoANP, StrToTipoItem(p.TipoItem, true),
                                                     p.AliquotaICMS.ToLongDouble(), p.CEST.toInt(), true);
    modulo.QryVireoGeral->Close();
    return {cod, p.Embalagem};
}

void GravarItens(IProgramaSPED& programa, TDMSPEDFiscal& modulo, const ecftxt::TSpedFiscalTXT& leitor, int id,
                 TProgresso& progresso)
{
    Dataset& t = *modulo.Tbl0200;
    Abrir(t);
    for (const ecftxt::TRegistro0000& r0000 : leitor.Registro0000) {
        for (const ecftxt::TRegistro0200& r : r0000.Registro0001->Registro0200) {
            const QString codigo = CodigoItemECF(r.COD_ITEM);
            const bool erp = LocalizarProdutoCodigo(programa, codigo);
            if (!t.Locate("Registro0000Id;COD_ITEM", QVariantList{id, codigo}, loCaseInsensitive)) {
                if (erp) {
                    const TProdutoERP p = ProdutoAtual(programa);
                    t.Insert();
                    t.FieldByName("Registro0000Id").SetAsInteger(id);
                    t.FieldByName("COD_ITEM").SetAsString(codigo);
                    t.FieldByName("DESCR_ITEM").SetAsString(p.Nome);
                    t.FieldByName("COD_BARRA").SetAsString(codigo);
                    t.FieldByName("UNID_INV").SetAsString(p.Embalagem);
                    t.FieldByName("TIPO_ITEM").SetAsString(p.TipoItem);
                    t.FieldByName("COD_NCM").SetAsString(p.NCM);
                    t.FieldByName("Registro0206COD_COMB").SetAsString(p.CodigoANP);
                    t.FieldByName("ALIQ_ICMS").SetAsCurrency(p.AliquotaICMS);
                } else {
                    t.Insert();
                    t.FieldByName("Registro0000Id").SetAsInteger(id);
                    t.FieldByName("COD_ITEM").SetAsString(codigo);
                    t.FieldByName("DESCR_ITEM").SetAsString(r.DESCR_ITEM);
                    t.FieldByName("COD_BARRA").SetAsString(r.COD_BARRA);
                    t.FieldByName("COD_ANT_ITEM").SetAsString(r.COD_ANT_ITEM);
                    t.FieldByName("UNID_INV").SetAsString(r.UNID_INV);
                    t.FieldByName("TIPO_ITEM").SetAsString(r.TIPO_ITEM);
                    t.FieldByName("COD_NCM").SetAsString(r.COD_NCM);
                    t.FieldByName("EX_IPI").SetAsString(r.EX_IPI);
                    t.FieldByName("COD_GEN").SetAsString(r.COD_GEN);
                    t.FieldByName("COD_LST").SetAsString(r.COD_LST);
                }
                t.Post();
            }
            progresso.Avancar();
        }
        progresso.Avancar();
    }
}

void GravarCupons(IProgramaSPED& programa, TDMSPEDFiscal& m, const ecftxt::TSpedFiscalTXT& leitor, int perfil,
                  TProgresso& progresso)
{
    for (Dataset* ds : {m.tblC001, m.tblC400, m.tblC405, m.tblC410, m.tblC420, m.tblC425, m.tblC460, m.tblC470,
                        m.tblC490})
        Abrir(*ds);
    Dataset &c400 = *m.tblC400, &c405 = *m.tblC405, &c410 = *m.tblC410, &c420 = *m.tblC420, &c425 = *m.tblC425,
            &c460 = *m.tblC460, &c470 = *m.tblC470, &c490 = *m.tblC490;
    for (const ecftxt::TRegistroC400& r400 : leitor.RegistroC400) {
        c400.Insert();
        c400.FieldByName("COD_MOD").SetAsString(r400.COD_MOD);
        c400.FieldByName("ECF_MOD").SetAsString(r400.ECF_MOD);
        c400.FieldByName("ECF_FAB").SetAsString(r400.ECF_FAB);
        c400.FieldByName("ECF_CX").SetAsInteger(r400.ECF_CX);
        c400.Post();
        for (const ecftxt::TRegistroC405& r405 : r400.RegistroC405) {
            c405.Insert();
            c405.FieldByName("DT_DOC").SetAsDateTime(r405.DT_DOC);
            c405.FieldByName("CRO").SetAsInteger(r405.CRO);
            c405.FieldByName("CRZ").SetAsInteger(r405.CRZ);
            c405.FieldByName("NUM_COO_FIN").SetAsInteger(r405.NUM_COO_FIN);
            c405.FieldByName("GT_FIN").SetAsCurrency(r405.GT_FIN);
            c405.FieldByName("VL_BRT").SetAsCurrency(r405.VL_BRT);
            c405.Post();
            for (const ecftxt::TRegistroC410& r : r405.RegistroC410) {
                c410.Insert();
                c410.FieldByName("VL_PIS").SetAsCurrency(r.VL_PIS);
                c410.FieldByName("VL_COFINS").SetAsCurrency(r.VL_COFINS);
                c410.Post();
                progresso.Avancar();
            }
            for (const ecftxt::TRegistroC420& r420 : r405.RegistroC420) {
                c420.Insert();
                c420.FieldByName("COD_TOT_PAR").SetAsString(r420.COD_TOT_PAR);
                c420.FieldByName("VLR_ACUM_TOT").SetAsCurrency(r420.VLR_ACUM_TOT);
                c420.FieldByName("NR_TOT").SetAsInteger(r420.NR_TOT);
                c420.FieldByName("DESCR_NR_TOT").SetAsString(r420.DESCR_NR_TOT);
                c420.Post();
                if (perfil == 1)
                    for (const ecftxt::TRegistroC425& r : r420.RegistroC425) {
                        const TItemCupom item = ResolverItem(programa, m, r.COD_ITEM, r.UNID);
                        c425.Insert();
                        c425.FieldByName("COD_ITEM").SetAsString(item.COD_ITEM);
                        c425.FieldByName("UNID").SetAsString(item.UNID);
                        c425.FieldByName("QTD").SetAsCurrency(r.QTD);
                        c425.FieldByName("VL_ITEM").SetAsCurrency(r.VL_ITEM);
                        c425.FieldByName("VL_PIS").SetAsCurrency(r.VL_PIS);
                        c425.FieldByName("VL_COFINS").SetAsCurrency(r.VL_COFINS);
                        c425.Post();
                        progresso.Avancar();
                    }
                progresso.Avancar();
            }
            if (perfil == 0)
                for (const ecftxt::TRegistroC460& r460 : r405.RegistroC460) {
                    c460.Insert();
                    c460.FieldByName("COD_MOD").SetAsString(r460.COD_MOD);
                    c460.FieldByName("COD_SIT").SetAsString(r460.COD_SIT);
                    c460.FieldByName("NUM_DOC").SetAsString(r460.NUM_DOC);
                    c460.FieldByName("DT_DOC").SetAsDateTime(r460.DT_DOC);
                    c460.FieldByName("VL_DOC").SetAsCurrency(r460.VL_DOC);
                    c460.FieldByName("VL_PIS").SetAsCurrency(r460.VL_PIS);
                    c460.FieldByName("VL_COFINS").SetAsCurrency(r460.VL_COFINS);
                    // Digits only: the column and the layout field are numeric, and a punctuated CNPJ does not fit.
                    c460.FieldByName("CPF_CNPJ")
                        .SetAsString(ValidaCPFCNPJ(r460.CPF_CNPJ) ? SomenteNumeros(r460.CPF_CNPJ) : QString());
                    c460.FieldByName("NOM_ADQ").SetAsString(r460.NOM_ADQ);
                    c460.Post();
                    for (const ecftxt::TRegistroC470& r : r460.RegistroC470) {
                        const TItemCupom item = ResolverItem(programa, m, r.COD_ITEM, r.UNID);
                        c470.Insert();
                        c470.FieldByName("COD_ITEM").SetAsString(item.COD_ITEM);
                        c470.FieldByName("UNID").SetAsString(item.UNID);
                        c470.FieldByName("QTD_CANC").SetAsCurrency(r.QTD_CANC);
                        c470.FieldByName("QTD").SetAsCurrency(r.QTD);
                        c470.FieldByName("VL_ITEM").SetAsCurrency(r.VL_ITEM);
                        c470.FieldByName("CST_ICMS").SetAsString(r.CST_ICMS);
                        c470.FieldByName("ALIQ_ICMS").SetAsCurrency(r.ALIQ_ICMS);
                        c470.FieldByName("CFOP").SetAsString(r.CFOP);
                        c470.FieldByName("VL_PIS").SetAsCurrency(r.VL_PIS);
                        c470.FieldByName("VL_COFINS").SetAsCurrency(r.VL_COFINS);
                        c470.Post();
                        progresso.Avancar();
                    }
                    progresso.Avancar();
                }
            for (const ecftxt::TRegistroC490& r : r405.RegistroC490) {
                c490.Insert();
                c490.FieldByName("CST_ICMS").SetAsString(r.CST_ICMS);
                c490.FieldByName("CFOP").SetAsString(r.CFOP);
                c490.FieldByName("ALIQ_ICMS").SetAsCurrency(r.ALIQ_ICMS);
                c490.FieldByName("VL_OPR").SetAsCurrency(r.VL_OPR);
                c490.FieldByName("VL_BC_ICMS").SetAsCurrency(r.VL_BC_ICMS);
                c490.FieldByName("VL_ICMS").SetAsCurrency(r.VL_ICMS);
                c490.FieldByName("COD_OBS").SetAsString(r.COD_OBS);
                c490.Post();
                progresso.Avancar();
            }
            progresso.Avancar();
        }
        progresso.Avancar();
    }
}

}  // namespace

QString CodigoItemECF(const QString& COD_ITEM)
{
    return COD_ITEM == QString(QChar(0x00FF)) ? QStringLiteral("03") : COD_ITEM;
}

void ImportarTXTCupomFiscal(IProgramaSPED& programa)
{
    Dataset& lista = programa.ListaArquivos();
    if (!lista.Active() || lista.IsEmpty()) {
        MessageBox(programa.Janela(), QString::fromUtf8(kSelecioneEscrituracao), TMsgIcon::Warning);
        return;
    }
    // The list row may move while the import runs (the progress pumps events): take its values now.
    const int id = lista.FieldByName("Registro0000Id").AsInteger();
    const int tipo = lista.FieldByName("SPEDTipo").AsInteger();
    const TDateTime inicio = lista.FieldByName("DT_INI").AsDateTime();
    const TDateTime fim = lista.FieldByName("DT_FIN").AsDateTime();

    struct FecharProduto {
        IProgramaSPED& p;
        ~FecharProduto() { p.ProdutoERP().Close(); }
    } fecharProduto{programa};

    // Files are moved only once their registers are stored.
    ecftxt::TSpedFiscalTXT leitor;
    if (leitor.LoadTXT(inicio, fim, false) != 1)
        return;
    if (NadaLido(leitor.BlocosContador)) {
        // Nothing to store: the existing coupons are not offered for deletion.
        MessageBox(programa.Janela(), QString::fromUtf8(kNadaLido), TMsgIcon::Information);
        leitor.MoverArquivosProcessados();
        return;
    }
    if (tipo == 1)
        ImportarEFDFiscal(programa, leitor, id);
    else if (tipo == 0)
        ImportarEFDContribuicoes(programa, leitor, id);
    else
        return;
    leitor.MoverArquivosProcessados();
}

void ImportarEFDFiscal(IProgramaSPED& programa, const ecftxt::TSpedFiscalTXT& leitor, int id)
{
    auto modulo = std::make_unique<TDMSPEDFiscal>();
    TDMSPEDFiscal& m = *modulo;
    m._AbreQuery(Now(), Now(), false);
    FiltrarArquivo(*m.Tbl0000, id);
    const int perfil = m.Tbl0000->FieldByName("PerfilArquivo").AsInteger();
    const bool excluir = PerguntarExclusaoCupons(programa);

    TProgresso progresso(programa);
    const ecftxt::TBlocosContador& c = leitor.BlocosContador;
    long long total = c.Bloco0000Count + c.Bloco0200Count + c.BlocoC400Count + c.BlocoC405Count +
                      c.BlocoC410Count + c.BlocoC420Count + c.BlocoC490Count;
    if (perfil == 1)
        total += c.BlocoC425Count;
    if (perfil == 0)
        total += c.BlocoC460Count + c.BlocoC470Count;
    progresso.Total(total);
    progresso.Mostrar();

    // Register 1600 is left as the generation stored it: the ECF files carry no card-operator totals.
    EmTransacao(*m.dbSped(), [&] {
        if (excluir) {
            Dataset& c001 = *m.tblC001;
            Abrir(c001);
            for (c001.First(); !c001.Eof(); c001.Next())
                ExcluirTodos(*m.tblC400);
            m.DeletaCODITEM_SemUso();
        }
        GravarItens(programa, m, leitor, id, progresso);
        GravarCupons(programa, m, leitor, perfil, progresso);
        m.RecalcularBlocoE(id);
        IncluirTotalizadorCancelamento(m);
    });
}

bool LocalizarProdutoCodigo(IProgramaSPED& programa, const QString& Codigo)
{
    Dataset& q = programa.ConsultaERP();
    struct Fechar {
        Dataset& q;
        ~Fechar() { q.Close(); }
    } fechar{q};
    q.Close();
    q.SetSQL(QStringLiteral("SELECT PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE FROM PRODUTOCODIGO "
                            "WHERE STATUS = 1 AND UPPER(CODIGO) = UPPER(:CODIGO)"));
    q.ParamByName("CODIGO").SetAsString(Codigo);
    q.Open();
    if (q.IsEmpty())
        return false;
    q.First();
    const int produto = q.FieldByName("PRODUTO_CONTROLE").AsInteger();
    const int variante = q.FieldByName("PRODUTOVARIANTE_CONTROLE").AsInteger();  // NULL: no variant

    // Named columns (PRODUTO has CFOP, EMBALAGEM and UNIDADE columns of its own), and the variant matched in the
    // join, so a code without a variant finds its product, and a code of an inactive variant finds nothing.
    Dataset& p = programa.ProdutoERP();
    p.Close();
    p.SetSQL(QStringLiteral(
        "SELECT P.PRODUTO_CONTROLE, P.NOME, P.TIPO_ITEM, P.CLASSIFICACAO_FISCAL, P.CODIGOANP, P.ICMS_ALIQUOTA, "
        "P.CEST, P.PIS_CST, P.PIS_ALIQUOTA, P.COFINS_CST, P.COFINS_ALIQUOTA, "
        "COALESCE(PV.PRODUTOVARIANTE_CONTROLE, 0) AS PRODUTOVARIANTE_CONTROLE, "
        "U.SIGLA AS EMBALAGEM, U.NOME AS UNIDADE, C.CODIGO AS CFOP "
        "FROM PRODUTO P "
        "LEFT JOIN PRODUTOVARIANTE PV ON P.PRODUTO_CONTROLE = PV.PRODUTO_CONTROLE AND PV.STATUS = 1 "
        "AND PV.PRODUTOVARIANTE_CONTROLE = :VARIANTE "
        "LEFT JOIN UNIDADE U ON P.ESTOQUE_UNIDADE_CONTROLE = U.UNIDADE_CONTROLE "
        "LEFT JOIN CFOP C ON P.CFOP_CONTROLE = C.CFOP_CONTROLE "
        "WHERE P.STATUS = 1 AND P.PRODUTO_CONTROLE = :PRODUTO "
        "AND COALESCE(PV.PRODUTOVARIANTE_CONTROLE, 0) = :VARIANTE"));
    p.ParamByName("PRODUTO").SetAsInteger(produto);
    p.ParamByName("VARIANTE").SetAsInteger(variante);
    p.Open();
    return !p.IsEmpty();
}

QString DescricaoVariante(IProgramaSPED& programa, int Produto, int Variante)
{
    QString resultado;
    if (Variante == 0)
        return resultado;
    Dataset& q = programa.ConsultaERP();
    struct Fechar {
        Dataset& q;
        QString& r;
        ~Fechar()
        {
            q.Close();
            if (!r.isEmpty())
                r.prepend(u' ');
        }
    } fechar{q, resultado};
    auto abrir = [&](const QString& sql) {
        q.Close();
        q.SetSQL(sql);
        q.ParamByName("PRODUTO").SetAsInteger(Produto);
        q.ParamByName("VARIANTE").SetAsInteger(Variante);
        q.Open();
    };
    abrir(QStringLiteral(
        "SELECT TD.NOME, PV.PRODUTOPRECO_CONTROLE FROM PRODUTOVARIANTEDETALHE PVD "
        "LEFT JOIN PRODUTOVARIANTE PV ON PV.PRODUTOVARIANTE_CONTROLE = PVD.PRODUTOVARIANTE_CONTROLE "
        "LEFT JOIN TIPODETALHE TD ON TD.TIPODETALHE_CONTROLE = PVD.TIPODETALHE_CONTROLE "
        "LEFT JOIN PRODUTOPRECO PP ON PP.PRODUTOPRECO_CONTROLE = PV.PRODUTOPRECO_CONTROLE "
        "WHERE PV.PRODUTO_CONTROLE = :PRODUTO AND PVD.PRODUTOVARIANTE_CONTROLE = :VARIANTE "
        "AND PV.STATUS = 1 AND PVD.STATUS = 1 AND PP.STATUS = 1"));
    q.First();
    if (q.FieldByName("PRODUTOPRECO_CONTROLE").AsInteger() == 0)
        abrir(QStringLiteral(
            "SELECT TD.NOME FROM PRODUTOVARIANTEDETALHE PVD "
            "LEFT JOIN PRODUTOVARIANTE PV ON PV.PRODUTOVARIANTE_CONTROLE = PVD.PRODUTOVARIANTE_CONTROLE "
            "LEFT JOIN TIPODETALHE TD ON TD.TIPODETALHE_CONTROLE = PVD.TIPODETALHE_CONTROLE "
            "WHERE PV.PRODUTO_CONTROLE = :PRODUTO AND PVD.PRODUTOVARIANTE_CONTROLE = :VARIANTE "
            "AND PV.STATUS = 1 AND PVD.STATUS = 1"));
    for (q.First(); !q.Eof(); q.Next()) {
        if (!resultado.trimmed().isEmpty())
            resultado += QStringLiteral(" - ");
        resultado += q.FieldByName("NOME").AsString();
    }
    return resultado;
}

bool ValidaCPFCNPJ(const QString& Texto)
{
    const QString n = SomenteNumeros(Texto);
    if (n.size() != 11 && n.size() != 14)
        return false;
    if (n.count(n[0]) == n.size())
        return false;
    auto d = [&](int i) { return n[i].digitValue(); };
    if (n.size() == 11) {
        int s = 0;
        for (int i = 0; i < 9; ++i)
            s += d(i) * (10 - i);
        int dv1 = s * 10 % 11;
        if (dv1 == 10)
            dv1 = 0;
        s = 0;
        for (int i = 0; i < 9; ++i)
            s += d(i) * (11 - i);
        s += 2 * dv1;
        int dv2 = s * 10 % 11;
        if (dv2 == 10)
            dv2 = 0;
        return dv1 == d(9) && dv2 == d(10);
    }
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto digito = [](int soma) {
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += d(i) * p1[i];
    const int dv1 = digito(s);
    s = 0;
    for (int i = 0; i < 13; ++i)
        s += d(i) * p2[i];
    const int dv2 = digito(s);
    return dv1 == d(12) && dv2 == d(13);
}

void IncluirTotalizadorCancelamento(TDMSPEDFiscal& m)
{
    for (Dataset* ds : {m.tblC001, m.tblC400, m.tblC405, m.tblC420, m.tblC460})
        Abrir(*ds);
    Dataset &c400 = *m.tblC400, &c405 = *m.tblC405, &c420 = *m.tblC420, &c460 = *m.tblC460;
    for (c400.First(); !c400.Eof(); c400.Next())
        for (c405.First(); !c405.Eof(); c405.Next()) {
            const int idC405 = c405.FieldByName("RegistroC405Id").AsInteger();
            if (c420.Locate("RegistroC405Id;COD_TOT_PAR", QVariantList{idC405, QStringLiteral("Can-T")},
                            loCaseInsensitive))
                continue;
            int cancelados = 0;
            for (c460.First(); !c460.Eof(); c460.Next())
                if (c460.FieldByName("COD_SIT").AsInteger() == 2)
                    ++cancelados;
            if (cancelados > 0) {
                c420.Append();
                c420.FieldByName("COD_TOT_PAR").SetAsString(QStringLiteral("Can-T"));
                c420.FieldByName("VLR_ACUM_TOT").SetAsInteger(0);
                c420.Post();
            }
        }
}
