// Generation of one EFD Contribuições filing from the ERP: the filing row, block 0, the gross revenue of every
// invoice item and, once the documents are stored, block M, all in one transaction on the SPED connection.
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"
#include "store_common/AjusteCampos.h"
#include "store_common/DataDocumento.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/GruposEntrada.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_common/RegrasRegistro.h"
#include "store_common/RelatorioGeracao.h"
#include "store_common/uJanelaProgresso.h"
#include "store_contribuicoes/AjusteContribuicoes.h"
#include "store_contribuicoes/ConsultasERPContribuicoes.h"
#include "store_contribuicoes/ContasContabeis.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QHash>
#include <algorithm>
#include <limits>

using namespace geracao;

namespace {

using namespace epc;
QString SemPontos(const QString& texto) { return QString(texto).remove(QLatin1Char('.')); }

// %s: what to do.
const char* const kSemPais = "participante do exterior sem país no endereço: COD_PAIS vazio; %s";
const char* const kSemEndereco = "participante sem município ou endereço no ERP: gravado sem eles; %s";
const char* const kCFOPSaidaTrocado = "item sem CFOP de entrada: CFOP de saída do fornecedor trocado por %1";
const char* const kSemDescricaoNatureza = "CFOP sem descrição no ERP: natureza gravada sem descrição; %s";
const char* const kInformeONoERP = "informe-o no ERP";
const char* const kInformeOsNoERP = "informe-os no ERP";
const char* const kInformeADescricao = "informe a descrição no ERP";
const char* const kDigiteO = "digite-o %s";
const char* const kDigiteOs = "digite-os %s";
const char* const kDigiteA = "digite-a %s";
// %s: where the editor shows the item's register, then block M's revenue.
const char* const kItemSemValor =
    "item sem o valor no ERP, nem a quantidade e o preço unitário que o dão: gravado 0,00, e a receita bruta do "
    "bloco M fica sem ele; informe o valor no ERP, para as próximas escriturações, e, nesta, digite-o no editor da "
    "escrituração (%s) e some-o à receita %s";

// An ERP invoice as the report and the errors name it.
TDocumentoGeracao DocumentoNota(Dataset& nf, TDateTime data)
{
    return {ModeloDocumento(nf), Txt(nf, "SERIENF"),
            Txt(nf, "NUMERONF"), data};
}


} // namespace

namespace epc {
void GravarTexto(Dataset& ds, const char* coluna, const QString& valor)
{
    if (TRelatorioGeracao* relatorio = RelatorioAtivo())
        PorTexto(ds, coluna, valor, *relatorio);
    else
        ds.FieldByName(QLatin1String(coluna)).SetAsString(valor);
}

void GravarDigitos(Dataset& ds, const char* coluna, const QString& valor)
{
    if (TRelatorioGeracao* relatorio = RelatorioAtivo())
        PorDigitos(ds, coluna, valor, *relatorio);
    else
        ds.FieldByName(QLatin1String(coluna)).SetAsString(SomenteNumeros(valor));
}

QString CSTDaEntrada(Dataset& item, const char* entrada, const char* doFornecedor, const char* padrao)
{
    const QString v = Tem(item, entrada) ? Txt(item, entrada) : Txt(item, doFornecedor);
    return v.isEmpty() ? Txt(Empresa(), padrao) : v;
}

QString CFOPDaEntrada(Dataset& item, const std::function<QString(const QString& digitos)>& resgatar,
                      const std::function<void(const QString& digitos, const QString& entrada)>& trocado)
{
    QString cfop;
    if (Tem(item, "CFOPENTRADA")) {
        cfop = resgatar(SomenteNumeros(Txt(item, "CFOPENTRADA")));
    } else {
        // Without an entry CFOP of its own the item has the supplier's, an exit: an entry's is its counterpart.
        QString digitos = SomenteNumeros(Txt(item, "CFOPPRODUTO"));
        if (!digitos.isEmpty() && QStringLiteral("567").contains(digitos.at(0))) {
            const QString entrada = QString(QChar(digitos.at(0).unicode() - 4)) + digitos.mid(1);
            if (trocado)
                trocado(digitos, entrada);
            digitos = entrada;
        }
        cfop = resgatar(digitos);
        if (cfop.isEmpty())
            cfop = digitos;
    }
    if (cfop.isEmpty()) {
        const QString padrao = Txt(Empresa(), "CFOPEntradaEstoque");
        if (!padrao.isEmpty())
            cfop = resgatar(SomenteNumeros(padrao));
    }
    return cfop;
}
} // namespace epc

QString LimparQuebrasLinha(const QString& texto)
{
    return QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')).remove(QLatin1Char('\n'));
}

QString TextoComplementar(Dataset& nf)
{
    return (Txt(nf, "INFORMACOESCOMPLEMENTARES") + QLatin1Char(' ') + Txt(nf, "MENSAGEM_SISTEMA")).trimmed();
}

// --- the data module's entry points ------------------------------------------------------------------------

int TDMSPEDPISCOFINS::GerarEFDContribuicoes(TDateTime DataInicial, TDateTime DataFinal, int SitucaoEspecial,
                                            int Escrituracao, const QString& NumeroReciboAnterior,
                                            int ApuracaoCreditos, int ApropriacaoCreditos,
                                            const QString& ContribuicaoApurada, const QString& ApuracaoAdotado,
                                            int IncidenciaTributaria, int PeriodoApuracaoIPI, bool GerarCupomFiscal,
                                            bool ACupomSATConsolidado)
{
    TGeracaoEFDContribuicoes g(*this);
    g.FPeriodoInicial = DataInicial;
    g.FPeriodoFinal = DataFinal;
    g.FSitucaoEspecial = SitucaoEspecial;
    g.FEscrituracao = Escrituracao;
    g.FNumeroReciboAnterior = NumeroReciboAnterior;
    g.FApuracaoCreditos = ApuracaoCreditos;
    FIncidenciaTributaria = IncidenciaTributaria;
    FApropriacaoCreditos = ApropriacaoCreditos;
    g.FContribuicaoApurada = ContribuicaoApurada;
    g.FApuracaoAdotado = ApuracaoAdotado;
    g.FPeriodoApuracaoIPI = PeriodoApuracaoIPI;
    // The file carries the daily CF-e SAT consolidation (C860) from May 2015 on: before, the coupons go one by
    // one, or their items and revenue would be in the filing but not in its file.
    g.FCupomSATConsolidado = ACupomSATConsolidado && DateOf(DataInicial) >= EncodeDate(2015, 5, 1);
    g.FContParticipante = 0;

    TJanelaProgresso janela;
    TRelatorioGeracao& relatorio = Relatorio();
    relatorio.Iniciar();
    // Stamped before the transaction: inside it the keep-alive row would stay locked until the commit.
    Conectar();
    // The whole filing or nothing: a failure midway must not leave a filing that can be written as a file.
    FSped->StartTransaction();
    TGeracaoAtiva ativa(relatorio);
    try {
        std::vector<Dataset*> consultas;
        for (const modulosped::TLeituraDetalhe* l = consultas_erp_contribuicoes::kLeiturasGeracao; l->Nome; ++l)
            consultas.push_back(Dataset_(QString::fromLatin1(l->Nome)));
        modulosped::TGeracaoRapida rapida(*FSped, *Tbl0000, RegisterDatasets(), consultas,
                                          consultas_erp_contribuicoes::kLeiturasGeracao,
                                          consultas_erp_contribuicoes::kRegistrosProprios);
        if (modulosped::GeracaoRapida)
            for (const char* const* nome = consultas_erp_contribuicoes::kRegistrosPorItem; *nome; ++nome)
                Dataset_(QString::fromLatin1(*nome))->SetKeepOwnRows(true, std::numeric_limits<int>::max());
        struct TItensGravados {
            std::unique_ptr<QHash<QString, QString>>& itens;
            ~TItensGravados() { itens.reset(); }
        } itensGravados{FItensGravados};
        if (modulosped::GeracaoRapida)
            FItensGravados = std::make_unique<QHash<QString, QString>>();
        g.Executar(GerarCupomFiscal);
        IndicarMovimento();
        // The account codes every register of the file leaves to the editor, told once the filing is whole.
        contascontabeis::AnotarContasDoArquivo(relatorio, *FSped, *Tbl0000, QStringLiteral("0ACM"));
        const int id = Tbl0000->FieldByName("Registro0000Id").AsInteger();
        FSped->Commit();
        return id;
    } catch (Exception& e) {
        relatorio.NomearErro(e);
        DesfazerGeracao();
        throw;
    } catch (...) {
        DesfazerGeracao();
        throw;
    }
}

void TDMSPEDPISCOFINS::DesfazerGeracao()
{
    modulosped::DesfazerGeracao(*FSped, RegisterDatasets(), Tbl0000);
}

QString TDMSPEDPISCOFINS::ResgatarProdutoCodigo(const QString& Nome, const QString& GTIN,
                                               const QString& UnidadeSigla, const QString& UnidadeNome,
                                               const QString& NCM, const QString& EXTIPI,
                                               const QString& GeneroCodigo, const QString& ServicoCodigo,
                                               const QString& sCOD_COMB, TTipoItem TipoItem, long double ICMSAliquota)
{
    TGeracaoEFDContribuicoes g(*this);
    // A product without a code gives no row: its callers leave the item out (the rule of both files).
    TRelatorioGeracao& relatorio = RelatorioAtivo() ? *RelatorioAtivo() : Relatorio();
    if (!ItemComCodigo(GTIN, Nome, relatorio))
        return QString();
    Abrir(*Tbl0200);
    const QVariant estabelecimento = Tbl0140->FieldByName("Registro0140Id").Value();
    const bool achou =
        Tbl0200->Locate("Registro0140Id;COD_ITEM", QVariantList{estabelecimento, GTIN}, loCaseInsensitive);
    // Every document selling an item writes its row again; one that would write the very values the row was
    // last written with leaves it as it is (the notes of those values are in the report already).
    QString valores, item;
    if (FItensGravados) {
        const QChar s(0x1f);
        item = Tbl0140->FieldByName("CNPJ").AsString() + s + GTIN.toCaseFolded();
        valores = GTIN + s + Nome + s + UnidadeSigla + s + UnidadeNome + s + NCM + s + EXTIPI + s + GeneroCodigo +
                  s + ServicoCodigo + s + sCOD_COMB + s + QString::number(static_cast<int>(TipoItem)) + s +
                  QString::number(Currency(ICMSAliquota).raw());
        if (achou) {
            const auto gravado = FItensGravados->constFind(item);
            if (gravado != FItensGravados->constEnd() && *gravado == valores) {
                g.ResgatarUnidade(UnidadeSigla, UnidadeNome);
                if (!sCOD_COMB.isEmpty())
                    ++FLinhas0;
                relatorio.Registro(QStringLiteral("0200"));
                return Tbl0200->FieldByName("COD_ITEM").AsString();
            }
        }
    }
    if (achou)
        Tbl0200->Edit();
    else
        Tbl0200->Insert();
    // The unit row is built before this row's columns are written, so its own post cannot disturb them.
    const QString unidade = g.ResgatarUnidade(UnidadeSigla, UnidadeNome);
    Dataset& t = *Tbl0200;
    t.FieldByName("COD_ITEM").SetAsString(GTIN);
    GravarTexto(t, "DESCR_ITEM", Nome);
    Obrigatorio(t, "DESCR_ITEM", NomeDoItem(GTIN, Nome), relatorio);
    if (ValidarGTIN(GTIN))
        t.FieldByName("COD_BARRA").SetAsString(GTIN);
    t.FieldByName("UNID_INV").SetAsString(unidade);
    t.FieldByName("TIPO_ITEM").SetAsString(TabelaTipoItem[static_cast<int>(TipoItem)]);
    PorNCM(t, "COD_NCM", NCM, NomeDoItem(GTIN, Nome), false, relatorio);
    GravarTexto(t, "EX_IPI", EXTIPI);
    GravarTexto(t, "COD_GEN", GeneroCodigo);
    GravarTexto(t, "COD_LST", ServicoCodigo);
    t.FieldByName("ALIQ_ICMS").SetAsCurrency(Currency(ICMSAliquota));
    if (!sCOD_COMB.isEmpty()) {
        GravarDigitos(t, "Registro0206COD_COMB", sCOD_COMB);
        ++FLinhas0;
    }
    t.Post();
    if (FItensGravados)
        FItensGravados->insert(item, valores);
    return t.FieldByName("COD_ITEM").AsString();
}

// --- the walk ----------------------------------------------------------------------------------------------

bool TGeracaoEFDContribuicoes::NoPeriodo(TDateTime data) const
{
    // By day: a document of the last day with a time of day belongs to the period, as the ERP query selects it.
    return geracao::NoPeriodo(data, FPeriodoInicial, FPeriodoFinal);
}

void TGeracaoEFDContribuicoes::Executar(bool GerarCupomFiscal)
{
    Abrir(*DM.TblNFEmitidas);
    Abrir(*DM.TblNFTerceiros);
    Abrir(*DM.TblContaPagar);
    // The payables move the same bar after the invoices.
    BarraTotal(1, static_cast<long long>(DM.TblNFEmitidas->RecordCount()) + DM.TblNFTerceiros->RecordCount() +
                      DM.TblContaPagar->RecordCount());
    Barra(1, 0);
    long long barra1 = 0;

    TRelatorioGeracao& relatorio = DM.Relatorio();
    Conectar();
    relatorio.SemDocumento();
    MontarRegistro0000();

    // Entry invoices
    for (DM.TblNFTerceiros->First(); !DM.TblNFTerceiros->Eof(); DM.TblNFTerceiros->Next()) {
        Dataset& nf = *DM.TblNFTerceiros;
        const TDateTime emissao = ComoData(nf.FieldByName("EMISSAO"));
        const TDateTime entrada = ComoData(nf.FieldByName("ENTREGA"));
        const TLugarEntrada lugar =
            LugarDaEntrada(TEscrituracao::Contribuicoes, emissao, entrada, FPeriodoInicial, FPeriodoFinal);
        const bool processada = Txt(nf, "Processado") == QLatin1String("1");
        if (lugar.Lugar != TLugarEntrada::Fora && processada) {
            relatorio.Documento(DocumentoNota(nf, lugar.Data));
            // Named with the document, whichever of its registers (or none) come to carry the date: the
            // consolidated form carries an NF-e in C190/C191, without its dates.
            const bool consolidada = FApuracaoCreditos == 1 && ModeloDocumento(nf) == QLatin1String("55");
            NomearEntrada(TEscrituracao::Contribuicoes, relatorio, QStringLiteral("C100"), emissao, entrada,
                          FPeriodoInicial, FPeriodoFinal, !consolidada);
        }
        if (lugar.Lugar == TLugarEntrada::Dentro && processada) {
            FParticipanteNotaLido = false;
            FPessoaForaDoPapel = {};
            Dataset& itens = *DM.TblNFTerceirosItens;
            BarraTotal(2, itens.RecordCount());
            Barra(2, 0);
            int n = 1;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                ProcessarItemEntrada(n);
                Barra(2, n);
                ++n;
            }
            Barra(2, 0);
            FecharBloco0();
        }
        Barra(1, ++barra1);
    }

    // Issued invoices
    Conectar();
    for (DM.TblNFEmitidas->First(); !DM.TblNFEmitidas->Eof(); DM.TblNFEmitidas->Next()) {
        Dataset& nf = *DM.TblNFEmitidas;
        const TDateTime entrega = ComoData(nf.FieldByName("Entrega"));
        const TDateTime data = entrega.Value > 0 ? entrega : ComoData(nf.FieldByName("Emissao"));
        // Authorised and processed, or cancelled or denied (those with their situation and no values).
        const int status = Inteiro(Txt(nf, "STATUS"));
        if (NoPeriodo(data) && (Txt(nf, "Processado") == QLatin1String("1") || status == 4 || status == 5)) {
            relatorio.Documento(DocumentoNota(nf, ComoData(nf.FieldByName("Emissao"))));
            FSituacaoNota = SituacaoNFe();
            FParticipanteNotaLido = false;
            FPessoaForaDoPapel = {};
            Dataset& itens = *DM.TblNFItens;
            BarraTotal(2, itens.RecordCount());
            Barra(2, 0);
            int n = 1;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                ProcessarItemEmitido(n);
                Barra(2, n);
                ++n;
            }
            NomearDevolucaoDeCompra();
            Barra(2, 0);
            FecharBloco0();
        }
        Barra(1, ++barra1);
    }

    Conectar();
    MontarBlocoNFCe();

    // Payables: every row closes block 0 again, whatever its date.
    Conectar();
    for (DM.TblContaPagar->First(); !DM.TblContaPagar->Eof();) {
        Dataset& p = *DM.TblContaPagar;
        const Field& amortizacao = p.FieldByName("ULTIMAAMORTIZACAO");
        if (NoPeriodo(ComoData(amortizacao)) && TemValor(amortizacao)) {
            relatorio.Documento({Txt(p, "MODELODOCUMENTO"), Txt(p, "SERIE"), Txt(p, "NUMERODOCUMENTO"),
                                 ComoData(p.FieldByName("EMISSAO"))});
            MontarRegistroC500();
        }
        p.Next();
        FecharBloco0();
        Barra(1, ++barra1);
    }

    Conectar();
    MontarBlocoCupom(GerarCupomFiscal, true);
    // Block M from the registers just stored, as "Recalcular" builds it.
    relatorio.SemDocumento();
    DM.CalcularBlocoM();
}

void TGeracaoEFDContribuicoes::ProcessarItemEntrada(int item)
{
    Dataset& i = *DM.TblNFTerceirosItens;
    bImpostoEntradaICMS = Completo(i, "BaseICMSEntrada", "AliquotaICMSEntrada", "ValorICMSEntrada");
    bImpostoEntradaPIS = Completo(i, "BasePISEntrada", "AliquotaPISEntrada", "ValorPISEntrada");
    bImpostoEntradaCOFINS = Completo(i, "BaseCOFINSEntrada", "AliquotaCOFINSEntrada", "ValorCOFINSEntrada");
    bImpostoEntradaPISST = Completo(i, "ValorBasePISSTEntrada", "AliquotaPISSTEntrada", "ValorPISSTEntrada");
    bImpostoEntradaCOFINSST =
        Completo(i, "ValorBaseCOFINSSTEntrada", "AliquotaCOFINSSTEntrada", "ValorCOFINSSTEntrada");

    MontarBlocoA(false, item);
    MontarBlocoCNota(false, item);
    FecharBlocoD();
    FecharBlocoF();
    FecharBloco1();
}

Currency TGeracaoEFDContribuicoes::ValorItem(Dataset& i, const char* registro, int item)
{
    const std::optional<Currency> valor = ValorDoItem(i, "ValorTotal", "Quantidade", "VALORUNITARIO", registro, item);
    if (valor)
        return *valor;
    // Written at nothing beside its base and taxes, which the ERP keeps: the item stays in its document and block M.
    if (registro)
        DM.Relatorio().AnotarItem(
            QString::fromLatin1(registro), item, QStringLiteral("VL_ITEM"), QString(""),
            Format(QString::fromUtf8(kItemSemValor),
                   {RotaNoEditor(TEscrituracao::Contribuicoes, QString::fromLatin1(registro)), ReceitaNoBlocoM()}));
    return Currency();
}

void TGeracaoEFDContribuicoes::ProcessarItemEmitido(int item)
{
    MontarBlocoA(true, item);
    MontarBlocoCNota(true, item);
    FecharBlocoD();
    FecharBlocoF();
    FecharBloco1();
}

// --- block 0 -----------------------------------------------------------------------------------------------

void TGeracaoEFDContribuicoes::MontarRegistro0000()
{
    Dataset& e = Empresa();
    Dataset& t = *DM.Tbl0000;
    Abrir(t);
    DM.FLinhas0 = 0;
    t.Insert();
    // The code of the layout the file of this period is written in (shown in the list of filings).
    t.FieldByName("COD_VER").SetAsString(efdpc::CodVerParaTexto(efdpc::VersaoLeiauteDoPeriodo(FPeriodoFinal)));
    t.FieldByName("DT_INI").SetAsDateTime(FPeriodoInicial);
    t.FieldByName("DT_FIN").SetAsDateTime(FPeriodoFinal);
    if (FSitucaoEspecial >= 0)  // none: the field stays empty
        t.FieldByName("IND_SIT_ESP").SetAsInteger(FSitucaoEspecial);
    t.FieldByName("TIPO_ESCRIT").SetAsInteger(FEscrituracao);
    GravarTexto(t, "Empresa_NOME", Txt(e, "Nome"));
    GravarDigitos(t, "Empresa_CNPJ", Txt(e, "RESGISTROFEDERAL"));
    GravarTexto(t, "UF", Txt(e, "UF"));
    GravarTexto(t, "Empresa_IE", SemPontos(Txt(e, "IE")));
    GravarDigitos(t, "COD_MUN", Txt(e, "CODIGOIBGE"));
    GravarTexto(t, "Empresa_IM", SemPontos(Txt(e, "IM")));
    GravarTexto(t, "SUFRAMA", Txt(e, "SUFRAMA"));
    const QString indAtiv = Txt(e, "IND_ATIV");
    t.FieldByName("IND_ATIV").SetAsInteger(indAtiv.isEmpty() ? 5 : Inteiro(indAtiv));
    const QString natPJ = Txt(e, "IND_NAT_PJ");
    t.FieldByName("IND_NAT_PJ").SetAsString(natPJ.isEmpty() ? QStringLiteral("00") : natPJ);
    t.FieldByName("DATACADASTRO").SetAsDateTime(Now());
    t.FieldByName("SPEDGERADO").SetAsInteger(0);
    t.FieldByName("SPEDTipo").SetAsInteger(0);
    t.Post();

    t.Edit();
    GravarTexto(t, "Registro0100NOME", Txt(e, "Contador_Nome"));
    GravarDigitos(t, "Registro0100CPF", Txt(e, "CONTADOR_CPF"));
    GravarDigitos(t, "Registro0100CNPJ", Txt(e, "CONTADOR_CNPJ"));
    GravarTexto(t, "Registro0100CRC", Txt(e, "Contador_CRC"));
    GravarDigitos(t, "Registro0100CEP", Txt(e, "Contador_CEP"));
    GravarTexto(t, "Registro0100END", Txt(e, "Contador_END"));
    GravarTexto(t, "Registro0100NUM", Txt(e, "Contador_NUM"));
    GravarTexto(t, "Registro0100COMPL", Txt(e, "Contador_COMPL"));
    GravarTexto(t, "Registro0100BAIRRO", Txt(e, "Contador_BAIRRO"));
    GravarDigitos(t, "Registro0100TELEFONE", Txt(e, "Contador_FONE"));
    GravarDigitos(t, "Registro0100FAX", Txt(e, "Contador_FAX"));
    GravarTexto(t, "Registro0100EMAIL", Txt(e, "Contador_EMAIL"));
    GravarDigitos(t, "Registro0100COD_MUN", Txt(e, "Contador_COD_MUN"));
    t.Post();
    ++DM.FLinhas0;
    EmpresaObrigatorios(t, false, DM.Relatorio());

    t.Edit();
    if (DM.FIncidenciaTributaria > 0)
        t.FieldByName("Registro0110COD_INC_TRIB").SetAsInteger(DM.FIncidenciaTributaria);
    if (DM.FApropriacaoCreditos > 0)
        t.FieldByName("Registro0110IND_APRO_CRE").SetAsInteger(DM.FApropriacaoCreditos);
    t.FieldByName("Registro0110COD_TIPO_CON").SetAsString(FContribuicaoApurada);
    t.FieldByName("Registro0110IND_REG_CUM").SetAsString(FApuracaoAdotado);
    t.Post();
    ++DM.FLinhas0;

    MontarRegistro0140();

    ++DM.FLinhas0;  // line 0001
}

void TGeracaoEFDContribuicoes::MontarRegistro0140()
{
    Dataset& t = *DM.Tbl0140;
    Abrir(t);
    if (!t.IsEmpty())
        return;
    Dataset& e = Empresa();
    t.Insert();
    ++FContEstabelecimento;
    t.FieldByName("COD_EST").SetAsString(CodigoNumerado(FContEstabelecimento));
    GravarTexto(t, "NOME", Txt(e, "Nome"));
    GravarDigitos(t, "CNPJ", Txt(e, "RESGISTROFEDERAL"));
    GravarTexto(t, "UF", Txt(e, "UF"));
    GravarDigitos(t, "IE", Txt(e, "IE"));
    GravarDigitos(t, "COD_MUN", Txt(e, "CODIGOIBGE"));
    GravarDigitos(t, "IM", Txt(e, "IM"));
    GravarDigitos(t, "SUFRAMA", Txt(e, "SUFRAMA"));
    for (const char* campo : {"NOME", "CNPJ", "UF", "COD_MUN"})
        Obrigatorio(t, campo, QStringLiteral("estabelecimento"), DM.Relatorio());
    t.Post();
}

QString TGeracaoEFDContribuicoes::ResgatarParticipante(Dataset& Pessoa, Dataset* Documento)
{
    TRelatorioGeracao& relatorio = DM.Relatorio();
    // A person the ERP holds, but not as a supplier (client), is named with the document, not as one without name.
    if (Documento) {
        const camposc100::TPapel papel =
            &Pessoa == DM.TblCliente ? camposc100::TPapel::Cliente : camposc100::TPapel::Fornecedor;
        FPessoaForaDoPapel = camposc100::PessoaForaDoPapel(*Documento, Pessoa, papel);
        if (!FPessoaForaDoPapel.Nome.isEmpty())
            return QString();
    }
    const QString nome = Txt(Pessoa, "Nome");
    // A 0150 needs a name: without one (an invoice whose customer the ERP lost) the document goes without.
    if (!ParticipanteComNome(Pessoa.Active() && !Pessoa.IsEmpty() ? nome : QString(), relatorio))
        return QString();
    const bool exterior = Txt(Pessoa, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    // A foreign person has neither; a number of another length is left out (and noted).
    const TInscricao inscricao = exterior ? TInscricao() : CNPJouCPF(Txt(Pessoa, "CPF_CNPJ"), "0150", relatorio);
    const QString &cnpj = inscricao.CNPJ, &cpf = inscricao.CPF;
    // Named with each document that brings the participant, found or new.
    InscricaoConfere(inscricao, QStringLiteral("0150"), QStringLiteral("do participante ") + nome, relatorio);
    Dataset& t = *DM.Tbl0150;
    Abrir(t);
    const QVariant arquivo = DM.Tbl0000->FieldByName("Registro0000Id").Value();
    const bool achou = !cnpj.isEmpty() || !cpf.isEmpty()
                           ? t.Locate("Registro0000Id;CNPJ;CPF", QVariantList{arquivo, cnpj, cpf}, loCaseInsensitive)
                           : t.Locate("Registro0000Id;NOME", QVariantList{arquivo, nome}, loCaseInsensitive);
    if (DM.TblNFLoteNF->Active()) {
        DM.TblNFLoteNF->Last();
        if (DM.TblNF_NFE->Active())
            DM.TblNF_NFE->Last();
    }
    if (!achou) {
        const QString pais = PaisDoParticipante(Pessoa);
        if (pais.isEmpty())
            relatorio.Anotar(QStringLiteral("0150"), QStringLiteral("COD_PAIS"), nome,
                             MotivoComProvidencia(TEscrituracao::Contribuicoes, kSemPais, kInformeONoERP, kDigiteO,
                                                  "0150"),
                             {.Recusa = true});
        // A municipality of zeros is none; a Brazilian person needs one, and an address.
        QString municipio = SomenteNumeros(Txt(Pessoa, "CODIGOIBGE"));
        if (Inteiro(municipio) == 0)
            municipio.clear();
        // The validator wants the municipality of a participant of Brazil; the address is optional here.
        if (!exterior && (municipio.isEmpty() || Txt(Pessoa, "LOGRADOURO").trimmed().isEmpty()))
            relatorio.Anotar(QStringLiteral("0150"), municipio.isEmpty() ? QStringLiteral("COD_MUN") : QStringLiteral("END"),
                             nome,
                             MotivoComProvidencia(TEscrituracao::Contribuicoes, kSemEndereco, kInformeOsNoERP,
                                                  kDigiteOs, "0150"),
                             {.Recusa = municipio.isEmpty()});
        if (!exterior)
            InscricaoObrigatoria(Txt(Pessoa, "CPF_CNPJ"), inscricao, nome, relatorio);
        t.Insert();
        ++FContParticipante;
        t.FieldByName("Registro0000Id").SetValue(arquivo);
        t.FieldByName("COD_PART").SetAsString(CodigoNumerado(FContParticipante));
        GravarTexto(t, "NOME", nome);
        t.FieldByName("CNPJ").SetAsString(cnpj);
        t.FieldByName("CPF").SetAsString(cpf);
        GravarDigitos(t, "COD_PAIS", pais);
        if (cpf.isEmpty())
            GravarDigitos(t, "IE", Txt(Pessoa, "IE"));
        GravarDigitos(t, "COD_MUN", municipio);
        GravarDigitos(t, "SUFRAMA", Txt(Pessoa, "SUFRAMA"));
        GravarTexto(t, "END", Txt(Pessoa, "LOGRADOURO"));
        GravarTexto(t, "NUM", Txt(Pessoa, "NUMERO"));
        GravarTexto(t, "COMPL", Txt(Pessoa, "Complemento"));
        GravarTexto(t, "BAIRRO", Txt(Pessoa, "Bairro").trimmed());
        t.Post();
    }
    return t.FieldByName("COD_PART").AsString();
}

QString TGeracaoEFDContribuicoes::PaisDoParticipante(Dataset& Pessoa)
{
    if (Txt(Pessoa, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("1058");
    // A foreign person's country is that of its own address; a customer without one takes the recipient's
    // country of the invoice it is the customer of.
    QString pais = Txt(Pessoa, "CODIGOBCEN");
    if (pais.isEmpty() && &Pessoa == DM.TblCliente && DM.TblNFEmitidas->Active())
        pais = Txt(*DM.TblNFEmitidas, "PAISCODIGO");
    return pais;
}

bool TGeracaoEFDContribuicoes::ParticipanteNoExterior(Dataset& Pessoa)
{
    // A person the ERP holds as "EX" with no country is none of Brazil either (its 0150 is refused for that).
    return Pessoa.Active() && !Pessoa.IsEmpty() && Inteiro(SomenteNumeros(PaisDoParticipante(Pessoa))) != 1058;
}

QString TGeracaoEFDContribuicoes::ResgatarUnidade(const QString& Sigla, const QString& Nome)
{
    // A product without a unit has no 0190 (its 0200 carries UNID_INV empty, which the layout allows here).
    if (Sigla.trimmed().isEmpty())
        return QString();
    Dataset& t = *DM.Tbl0190;
    Abrir(t);
    const QVariant estabelecimento = DM.Tbl0140->FieldByName("Registro0140Id").Value();
    if (!t.Locate("Registro0140Id;UNID", QVariantList{estabelecimento, Sigla}, loCaseInsensitive)) {
        t.Insert();
        t.FieldByName("UNID").SetAsString(Sigla);
        GravarTexto(t, "DESCR", DescricaoUnidade(Sigla, Nome, DM.Relatorio()));
        t.Post();
    }
    return t.FieldByName("UNID").AsString();
}

QString TGeracaoEFDContribuicoes::ResgatarNaturezaOperacao(const QString& CFOP, const QString& Descricao)
{
    // No CFOP, no nature: not the row another document left current.
    const QString codigo = SomenteNumeros(CFOP);
    if (codigo.isEmpty())
        return QString();
    Dataset& t = *DM.Tbl0400;
    Abrir(t);
    const QVariant estabelecimento = DM.Tbl0140->FieldByName("Registro0140Id").Value();
    if (!t.Locate("Registro0140Id;COD_NAT", QVariantList{estabelecimento, codigo}, loCaseInsensitive)) {
        const QString descricao = Descricao.trimmed().isEmpty() ? DescricaoCFOP(codigo) : Descricao;
        if (descricao.isEmpty())
            DM.Relatorio().Anotar(QStringLiteral("0400"), QStringLiteral("DESCR_NAT"), codigo,
                                  MotivoComProvidencia(TEscrituracao::Contribuicoes, kSemDescricaoNatureza,
                                                       kInformeADescricao, kDigiteA, "0400"),
                                  {.Recusa = true});
        t.Insert();
        t.FieldByName("Registro0140Id").SetValue(estabelecimento);
        t.FieldByName("COD_NAT").SetAsString(codigo);
        GravarTexto(t, "DESCR_NAT", descricao);
        t.Post();
    }
    return t.FieldByName("COD_NAT").AsString();
}

QString TGeracaoEFDContribuicoes::ResgatarInformacaoComplementar(const QString& NumeroDocumento,
                                                                 const QString& Texto_)
{
    // No code, no row: a note no register can point to is left out.
    if (Texto_.isEmpty() || NumeroDocumento.trimmed().isEmpty())
        return QString();
    Dataset& t = *DM.Tbl0450;
    Abrir(t);
    const QVariant estabelecimento = DM.Tbl0140->FieldByName("Registro0140Id").Value();
    const QString codigo = NumeroDocumento.left(6);
    if (!t.Locate("Registro0140Id;COD_INF", QVariantList{estabelecimento, codigo}, loCaseInsensitive)) {
        t.Insert();
        t.FieldByName("Registro0140Id").SetValue(estabelecimento);
        t.FieldByName("COD_INF").SetAsString(codigo);
        GravarTexto(t, "TXT", LimparQuebrasLinha(Texto_));
        t.Post();
    }
    return t.FieldByName("COD_INF").AsString();
}

QString TGeracaoEFDContribuicoes::DescricaoCFOP(const QString& Digitos)
{
    Dataset& c = *DM.TblGeralCFOP;
    Abrir(c);
    for (c.First(); !c.Eof(); c.Next())
        if (SomenteNumeros(Txt(c, "CODIGO")) == Digitos)
            return Txt(c, "DESCRICAO").trimmed();
    return QString();
}

void TGeracaoEFDContribuicoes::ResgatarCFOP(const QString& Digitos, QString& CFOP)
{
    Dataset& c = *DM.TblGeralCFOP;
    c.Close();
    c.Open();
    for (c.First(); !c.Eof(); c.Next())
        if (SomenteNumeros(Txt(c, "CODIGO")) == Digitos) {
            CFOP = Txt(c, "CODIGO");
            return;
        }
}

void TGeracaoEFDContribuicoes::GravarNoArquivo(std::initializer_list<std::pair<const char*, int>> valores)
{
    Dataset& t = *DM.Tbl0000;
    const bool muda = std::any_of(valores.begin(), valores.end(), [&t](const std::pair<const char*, int>& v) {
        const Field& campo = t.FieldByName(QLatin1String(v.first));
        return campo.IsNull() || campo.AsInteger() != v.second;
    });
    if (!muda)
        return;
    t.Edit();
    for (const auto& [coluna, valor] : valores)
        t.FieldByName(QLatin1String(coluna)).SetAsInteger(valor);
    t.Post();
}

void TGeracaoEFDContribuicoes::FecharBloco0() { GravarNoArquivo({{"Registro0990QTD_LIN", DM.FLinhas0}}); }

// A block the generation leaves without rows of its own.
void TGeracaoEFDContribuicoes::FecharBlocoSemRegistros(const char* quantidade, int linhas)
{
    GravarNoArquivo({{quantidade, linhas}});
}

void TGeracaoEFDContribuicoes::FecharBlocoD() { FecharBlocoSemRegistros("RegistroD990QTD_LIN_D", DM.FLinhasD); }
void TGeracaoEFDContribuicoes::FecharBlocoF() { FecharBlocoSemRegistros("RegistroF990QTD_LIN_F", DM.FLinhasF); }
void TGeracaoEFDContribuicoes::FecharBloco1() { FecharBlocoSemRegistros("Registro1990QTD_LIN_1", DM.FLInhas1); }

void TDMSPEDPISCOFINS::IndicarMovimento(const std::vector<const char*>& colunas)
{
    // Block 0's 0100, 0110 and 0140 are always there; blocks D, F and 1 have no registers here.
    static const std::vector<regras::TAbertura> kAberturas = {
        {"Regstro0001IND_MOV", {}, true},
        {"RegistroA001IND_MOV", {"A010"}},
        {"RegistroC001IND_MOV", {"C010"}},
        {"RegistroD001IND_MOV", {}},
        {"RegistroF001IND_MOV", {}},
        {"RegistroM001IND_MOV", {"M100", "M200", "M400", "M500", "M600", "M800"}},
        {"Registro1001IND_MOV", {}},
    };
    regras::IndicarMovimento(*FSped, *Tbl0000, kAberturas, colunas);
}

bool TGeracaoEFDContribuicoes::TemDI(int nfItem)
{
    // The entry item's own import declarations (the issued-item query belongs to another invoice).
    Dataset q(DM.dbQuorda(), QStringLiteral("qryDIEntrada"));
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS QTD FROM NFITEMDI WHERE STATUS = 1 AND NFITEM_CONTROLE = :NFITEM"));
    q.ParamByName("NFITEM").SetAsInteger(nfItem);
    q.Open();
    return q.FieldByName("QTD").AsInteger() > 0;
}

QString TGeracaoEFDContribuicoes::CSTEntrada(const char* entrada, const char* item, const char* padrao,
                                             Dataset* itemDaEntrada)
{
    return epc::CSTDaEntrada(itemDaEntrada ? *itemDaEntrada : *DM.TblNFTerceirosItens, entrada, item, padrao);
}

QString TGeracaoEFDContribuicoes::CSTIPIEntrada(const QString& cfop)
{
    const QString cst = CSTEntrada("IPICSTENTRADA", "IPICST", "CSTIPIEntradaEstoque");
    const QString atividade = Txt(Empresa(), "IND_ATIV");
    if (atividade.isEmpty() || Inteiro(atividade) != 0 || cst.isEmpty())
        return cst;
    // The company's booking of an entry code stands; an exit code (the supplier's, or booked by mistake) or the
    // company's default takes the entry code that answers it, 49 where it would credit on a CFOP that gives none.
    const QString lancado = Txt(*DM.TblNFTerceirosItens, "IPICSTENTRADA");
    const QString codigo = cst.rightJustified(2, QLatin1Char('0'));
    if (!lancado.isEmpty() && !CSTIPIDeSaida(codigo))
        return cst;
    const QString entrada = CSTIPIDeEntrada(codigo);
    if (entrada != QLatin1String("00"))
        return entrada;
    if (!FCreditoCFOP)
        FCreditoCFOP = CreditoDebitoPorCFOP(*DM.TblGeralCFOP);
    const QString digitos = SomenteNumeros(cfop);
    return CFOPUsoConsumoOuImobilizado(digitos) || FCreditoCFOP->value(digitos) != 1 ? QStringLiteral("49") : entrada;
}

QString TGeracaoEFDContribuicoes::CFOPEntrada()
{
    return epc::CFOPDaEntrada(
        *DM.TblNFTerceirosItens,
        [this](const QString& digitos) {
            QString cfop;
            ResgatarCFOP(digitos, cfop);
            return cfop;
        },
        [this](const QString& digitos, const QString& entrada) {
            // The supplier's exit CFOP taken for its entry counterpart: the document is listed.
            DM.Relatorio().AnotarItem(FApuracaoCreditos == 1 ? QStringLiteral("C191") : QStringLiteral("C170"), 0,
                                      QStringLiteral("CFOP"), digitos,
                                      QString::fromUtf8(kCFOPSaidaTrocado).arg(entrada));
        });
}
