#include "import_ecf/ImportacaoECF.h"

#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "import_ecf/ImportacaoECFApoio.h"
#include "import_ecf/USpedFiscalTXT.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "sped/txt/OrvoSPEDCodigos.h"
#include "store_common/AjusteCampos.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <QApplication>
#include <QWidget>
#include <QHash>
#include <memory>

using namespace importacaoecf;

namespace {

const char* const kSelecioneEscrituracao = "Selecione uma escrituração para importar o bloco C400.";
const char* const kCPFCNPJInvalido = "CPF/CNPJ inválido: gravado vazio";

// EFD ICMS/IPI: one accepted file stored into the filing, block 0 and block C in file order.
class TGravacaoEFDFiscal : public TDestinoGravacao {
public:
    TGravacaoEFDFiscal(IProgramaSPED& programa, TDMSPEDFiscal& modulo, int id, TProgresso& progresso,
                       TRelatorioImportacao& relatorio)
        : TDestinoGravacao(progresso, relatorio), FPrograma(programa), M(modulo), FId(id),
          FPerfil(modulo.Tbl0000->FieldByName("PerfilArquivo").AsInteger())
    {
        for (Dataset* ds : {M.Tbl0200, M.tblC001, M.tblC400, M.tblC405, M.tblC410, M.tblC420, M.tblC425, M.tblC460,
                            M.tblC470, M.tblC490})
            Abrir(*ds);
    }

    void Registro0000(const ecftxt::TRegistro0000& r) override
    {
        Gravando("0000", r.Linha);
        FProgresso.Avancar();
    }

    // The filing's item of the code, from the ERP when it knows the code, else from the file.
    void Registro0200(const ecftxt::TRegistro0200& r) override
    {
        Gravando("0200", r.Linha);
        Dataset& t = *M.Tbl0200;
        const QString codigo = CodigoItemECF(r.COD_ITEM);
        if (!t.Locate("Registro0000Id;COD_ITEM", QVariantList{FId, codigo}, loCaseInsensitive)) {
            t.Insert();
            t.FieldByName("Registro0000Id").SetAsInteger(FId);
            PreencherItem(FPrograma, t, codigo, r, geracao::TEscrituracao::IcmsIpi, Valores());
            t.Post();
            Gravado("0200");
        }
        FProgresso.Avancar();
    }

private:
    void GravarC400(const ecftxt::TRegistroC400& r) override
    {
        Gravando("C400", r.Linha);
        if (LocalizarOuInserirC400(*M.tblC400, r, Valores()))
            Gravado("C400");
        FProgresso.Avancar();
    }

    bool ReducaoGravada(const ecftxt::TRegistroC405& r) override { return ReducaoEntre(*M.tblC405, r); }
    // The EFD ICMS/IPI generation takes no fiscal-printer coupon from the ERP: its C400 family comes from the
    // printers' files alone.
    TDiaGerado DiaGerado(const ecftxt::TRegistroC405&) override { return TDiaGerado::Nao; }

    // A reduction Z with its registers, under the printer just read.
    void GravarC405(const ecftxt::TRegistroC405& r405) override
    {
        Gravando("C405", r405.Linha);
        InserirC405(*M.tblC405, r405);
        Gravado("C405");
        for (const ecftxt::TRegistroC410& r : r405.RegistroC410) {
            Gravando("C410", r.Linha);
            Dataset& c410 = *M.tblC410;
            c410.Insert();
            c410.FieldByName("VL_PIS").SetAsCurrency(r.VL_PIS);
            c410.FieldByName("VL_COFINS").SetAsCurrency(r.VL_COFINS);
            c410.Post();
            Gravado("C410");
            FProgresso.Avancar();
        }
        for (const ecftxt::TRegistroC420& r420 : r405.RegistroC420) {
            GravarC420(r420);
            FProgresso.Avancar(1 + r420.RegistroC425.Count());
        }
        for (const ecftxt::TRegistroC460& r460 : r405.RegistroC460) {
            // Profile A keeps the coupons; profiles B and C leave them out.
            if (FPerfil == 0)
                GravarC460(r460);
            FProgresso.Avancar(1 + r460.RegistroC470.Count());
        }
        for (const ecftxt::TRegistroC490& r : r405.RegistroC490) {
            Gravando("C490", r.Linha);
            Dataset& c490 = *M.tblC490;
            c490.Insert();
            c490.FieldByName("CST_ICMS").SetAsString(r.CST_ICMS);
            c490.FieldByName("CFOP").SetAsString(r.CFOP);
            c490.FieldByName("ALIQ_ICMS").SetAsCurrency(r.ALIQ_ICMS);
            c490.FieldByName("VL_OPR").SetAsCurrency(r.VL_OPR);
            c490.FieldByName("VL_BC_ICMS").SetAsCurrency(r.VL_BC_ICMS);
            c490.FieldByName("VL_ICMS").SetAsCurrency(r.VL_ICMS);
            c490.FieldByName("COD_OBS").SetAsString(r.COD_OBS);
            geracao::SemICMSProprio(c490, Valores());
            c490.Post();
            Gravado("C490");
            FProgresso.Avancar();
        }
        FProgresso.Avancar();
    }

    // COD_ITEM and UNID of a C425 or C470: the filing's item of an ERP product, or the file's own code and unit.
    struct TItemCupom {
        QString COD_ITEM;
        QString UNID;
    };

    // Resolved once per code and unit in an import: the lookups and the item row they write give the same
    // answer every time.
    TItemCupom ResolverItem(const QString& codTXT, const QString& unidTXT)
    {
        const QString chave = codTXT + QChar(u'\x1f') + unidTXT;
        const auto i = FItens.constFind(chave);
        if (i != FItens.constEnd())
            return *i;
        const QString codigo = CodigoItemECF(codTXT);
        TItemCupom item{codigo, unidTXT};
        if (LocalizarProdutoCodigo(FPrograma, codigo)) {
            const TProdutoERP p = ProdutoAtual(FPrograma);
            item.COD_ITEM = M.ResgatarProdutoCodigo(p.Nome, codigo, unidTXT, p.Unidade, p.NCM, QString(), QString(),
                                                    QString(), p.CodigoANP, StrToTipoItem(p.TipoItem, true),
                                                    p.AliquotaICMS.ToLongDouble(), p.CEST.toInt(), true);
            M.QryVireoGeral->Close();
            // A product the ERP keeps without unit keeps the file's own, which its item row was given.
            if (!p.Embalagem.isEmpty())
                item.UNID = p.Embalagem;
        }
        return *FItens.insert(chave, item);
    }

    void GravarC420(const ecftxt::TRegistroC420& r420)
    {
        Gravando("C420", r420.Linha);
        Dataset& c420 = *M.tblC420;
        c420.Insert();
        c420.FieldByName("COD_TOT_PAR").SetAsString(r420.COD_TOT_PAR);
        c420.FieldByName("VLR_ACUM_TOT").SetAsCurrency(r420.VLR_ACUM_TOT);
        c420.FieldByName("NR_TOT").SetAsInteger(r420.NR_TOT);
        geracao::PorTexto(c420, "DESCR_NR_TOT", r420.DESCR_NR_TOT, Valores());
        c420.Post();
        Gravado("C420");
        // Profile B keeps the items of the totalisers; profiles A and C leave them out.
        if (FPerfil != 1)
            return;
        for (const ecftxt::TRegistroC425& r : r420.RegistroC425) {
            Gravando("C425", r.Linha);
            const TItemCupom item = ResolverItem(r.COD_ITEM, r.UNID);
            Dataset& c425 = *M.tblC425;
            c425.Insert();
            c425.FieldByName("COD_ITEM").SetAsString(item.COD_ITEM);
            c425.FieldByName("UNID").SetAsString(item.UNID);
            c425.FieldByName("QTD").SetAsCurrency(r.QTD);
            c425.FieldByName("VL_ITEM").SetAsCurrency(r.VL_ITEM);
            c425.FieldByName("VL_PIS").SetAsCurrency(r.VL_PIS);
            c425.FieldByName("VL_COFINS").SetAsCurrency(r.VL_COFINS);
            c425.Post();
            Gravado("C425");
        }
    }

    void GravarC460(const ecftxt::TRegistroC460& r460)
    {
        Gravando("C460", r460.Linha);
        Dataset& c460 = *M.tblC460;
        c460.Insert();
        c460.FieldByName("COD_MOD").SetAsString(r460.COD_MOD);
        c460.FieldByName("COD_SIT").SetAsString(r460.COD_SIT);
        c460.FieldByName("NUM_DOC").SetAsString(r460.NUM_DOC);
        c460.FieldByName("DT_DOC").SetAsDateTime(r460.DT_DOC);
        c460.FieldByName("VL_DOC").SetAsCurrency(r460.VL_DOC);
        c460.FieldByName("VL_PIS").SetAsCurrency(r460.VL_PIS);
        c460.FieldByName("VL_COFINS").SetAsCurrency(r460.VL_COFINS);
        // Digits only: the column and the layout field are numeric, and a punctuated CNPJ does not fit.
        const bool documento = ValidaCPFCNPJ(r460.CPF_CNPJ);
        c460.FieldByName("CPF_CNPJ").SetAsString(documento ? SomenteNumeros(r460.CPF_CNPJ) : QString());
        if (!documento && !r460.CPF_CNPJ.trimmed().isEmpty())
            Valores().Anotar(QStringLiteral("C460"), QStringLiteral("CPF_CNPJ"), r460.CPF_CNPJ,
                             QString::fromUtf8(kCPFCNPJInvalido));
        geracao::PorTexto(c460, "NOM_ADQ", r460.NOM_ADQ, Valores());
        c460.Post();
        Gravado("C460");
        for (const ecftxt::TRegistroC470& r : r460.RegistroC470) {
            Gravando("C470", r.Linha);
            const TItemCupom item = ResolverItem(r.COD_ITEM, r.UNID);
            Dataset& c470 = *M.tblC470;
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
            Gravado("C470");
        }
    }

    IProgramaSPED& FPrograma;
    TDMSPEDFiscal& M;
    const int FId;
    const int FPerfil;
    QHash<QString, TItemCupom> FItens;
};

// Every register an import walks, for the progress.
long long RegistrosLidos(const ecftxt::TBlocosContador& c)
{
    return static_cast<long long>(c.Bloco0000Count) + c.Bloco0200Count + c.BlocoC405Count + c.TotalBloco_C();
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
    if (tipo != 0 && tipo != 1)
        return;

    // A filing another user deleted is told before the dialog, as the other commands tell it (the main window then
    // reads its list again), rather than once the files are chosen.
    TentarReabrirConexoesCaidas(programa);
    ExigirEscrituracao(programa.ConexaoSped(), id);

    struct FecharProduto {
        IProgramaSPED& p;
        ~FecharProduto() { p.ProdutoERP().Close(); }
    } fecharProduto{programa};

    ecftxt::TSpedFiscalTXT leitor;
    if (leitor.LoadTXT(inicio, fim) != 1)
        return;
    TRelatorioImportacao relatorio(tipo == 1 ? geracao::TEscrituracao::IcmsIpi : geracao::TEscrituracao::Contribuicoes);
    const auto informar = [&](const QStringList& naoMovidos) {
        TMessageBoxRequest caixa = Relatorio(leitor, relatorio, naoMovidos);
        caixa.Caption = programa.Janela() ? programa.Janela()->window()->windowTitle()
                                          : QApplication::applicationDisplayName();
        MessageBox(programa.Janela(), caixa);
    };
    if (!leitor.AlgumAceito()) {
        // Nothing to store: the existing coupons are not offered for deletion, and no file moves.
        informar({});
        return;
    }
    // A file that is stored and then cannot be moved would be imported twice: find out first.
    const QString semProcessado = leitor.VerificarProcessado();
    if (!semProcessado.isEmpty()) {
        MessageBox(programa.Janela(), semProcessado, TMsgIcon::Warning);
        return;
    }
    if (tipo == 1)
        ImportarEFDFiscal(programa, leitor, id, relatorio);
    else
        ImportarEFDContribuicoes(programa, leitor, id, relatorio);

    informar(leitor.MoverArquivosProcessados());
    // Then, as after a generation, the values fitted or left out, each with its file, line, register and field.
    relatorio.Valores.Mostrar(programa.Janela());
}

void ImportarEFDFiscal(IProgramaSPED& programa, ecftxt::TSpedFiscalTXT& leitor, int id, TRelatorioImportacao& relatorio)
{
    // Links the server dropped since they were last used (again, perhaps, after a lost link's message asked for
    // this import) are opened again first: the import the user was told to run again runs, rather than asking
    // to try again at its first dataset.
    TentarReabrirConexoesCaidas(programa);
    auto modulo = std::make_unique<TDMSPEDFiscal>();
    TDMSPEDFiscal& m = *modulo;
    m._AbreQuery(Now(), Now(), false);
    FiltrarEscrituracao(*m.Tbl0000, id);
    const bool excluir = PerguntarExclusaoCupons(programa);
    TDias dias;
    for (const ecftxt::TArquivoECF& a : leitor.Arquivos())
        if (a.Aceito())
            dias.Incluir(a);

    TProgresso progresso(programa);
    progresso.Total(RegistrosLidos(leitor.BlocosContador));
    progresso.Mostrar();

    // The filing is one establishment; register 1600 is left as the generation stored it: the ECF files carry
    // no card-operator totals.
    const QString estabelecimento = m.Tbl0000->FieldByName("Empresa_CNPJ").AsString();
    EmTransacao(*m.dbSped(), id, [&] {
        if (excluir)
            Etapa(QStringLiteral("excluir os cupons existentes dos dias importados"), [&] {
                Dataset& c001 = *m.tblC001;
                Abrir(c001);
                for (c001.First(); !c001.Eof(); c001.Next())
                    ExcluirReducoesZ(*m.tblC400, *m.tblC405, dias);
            });
        TGravacaoEFDFiscal gravacao(programa, m, id, progresso, relatorio);
        for (const ecftxt::TArquivoECF& a : leitor.Arquivos())
            if (a.Aceito())
                gravacao.Gravar(leitor, a, estabelecimento);
        // Once the new coupons are in: an item they use again (one the filing alone knows) is not lost.
        if (excluir)
            Etapa(QStringLiteral("excluir os itens sem uso"), [&] { m.DeletaCODITEM_SemUso(); });
        m.IndicarMovimento({"RegistroC001IND_MOV"});
        Etapa(QStringLiteral("recalcular o bloco E"), [&] { m.RecalcularBlocoE(id); });
        // What the new block E names (ICMS to pay without its obligation ...) belongs to this import's report.
        relatorio.Valores.Acrescentar(m.Relatorio());
        Etapa(QStringLiteral("incluir os totalizadores de cancelamento (Can-T)"),
              [&] { IncluirTotalizadorCancelamento(m); });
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
    // The check digits of every CNPJ and CPF of the program, by its one routine.
    const QString n = SomenteNumeros(Texto);
    return (n.size() == 11 || n.size() == 14) && FalhaDoCNPJouCPF(QStringLiteral("CNPJ_CPF"), n).isEmpty();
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
