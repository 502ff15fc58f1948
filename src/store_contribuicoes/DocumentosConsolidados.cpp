// Which ERP documents a consolidated line holds, found as the generation put them there. The line's key: C181/C185
// by the C180's model and item and their CFOP, CST and rate; C191/C195 by the C190's item and their participant's
// CNPJ/CPF, CST, CFOP, rate and rate per quantity. The ERP items of the item's code (NFITEM.PRODUTOCODIGO, the NFC-e
// item's CODIGO, regardless of case) of the filing's period are each keyed by the generation's rules, and those of
// the line's key name its documents:
// - received invoices of model 55 (consolidated form): processed, placed in the period by their issue date (else
//   their entry date), goods, their entry CFOP (their own, else the entry counterpart of the supplier's, else the
//   company's default) of an entry, their codes (the company's booking, else the supplier's, else its default)
//   valid; participant: the supplier;
// - the company's own invoices (consolidated form): of the period by their entry or exit date (else their issue),
//   neither cancelled nor denied, not block A's; the item's CFOP (else the document's) of an entry for C191/C195 (a
//   return; participant: the customer), of an exit for C181/C185 of the C180's model;
// - NFC-e (either form, C180 of model 65): authorised, of the period by their closing (else their moment), the
//   item's CFOP, else the company's for sales in the state.
// A participant is the document's person held in that role, none for a foreign one. A document is named as the
// individual form names it, by its issue date (an entry by the date that places it). What the ERP changed since (a
// product recoded, a document deleted) is not found.
#include "store_contribuicoes/DocumentosConsolidados.h"

#include "app_common/uRotinas.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/CuponsERP.h"
#include "store_common/DataDocumento.h"
#include "store_common/DocumentoServico.h"
#include "store_common/EstadoNFCe.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/GruposEntrada.h"
#include "store_common/ModuloRegistros.h"
#include "store_contribuicoes/AjusteContribuicoes.h"
#include "store_contribuicoes/GeracaoEFDContribuicoes.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace geracao;

namespace epc {

namespace {

// The line with what it was consolidated by, its consolidation's model and item, the form and the period.
#define LINHA(registro, pai, cst, aliquota, quantidade, participante)                                             \
    "SELECT L.`" cst "` AS CST, L.`CFOP`, L.`" aliquota "` AS ALIQ, " quantidade " AS ALIQ_QUANT, " participante \
    " AS PARTICIPANTE, P.`COD_MOD`, P.`COD_ITEM`, E.`IND_ESCRI`, A.`DT_INI`, A.`DT_FIN` FROM `REGISTRO" registro   \
    "` L JOIN `REGISTRO" pai "` P ON P.`Registro" pai "Id` = L.`Registro" pai "Id` "                              \
    "JOIN `REGISTROC010` E ON E.`RegistroC010Id` = P.`RegistroC010Id` "                                            \
    "JOIN `REGISTRO0000` A ON A.`Registro0000Id` = E.`Registro0000Id` WHERE L.`Registro" registro "Id` = :ID"

struct TTipoLinha {
    const char* Registro;
    const char* Campo;  // its CST's field
    bool Cofins;
    bool Aquisicao;  // C191/C195
    const char* SQL;
};
const TTipoLinha kTipos[] = {
    {"C181", "CST_PIS", false, false, LINHA("C181", "C180", "CST_PIS", "ALIQ_PIS", "NULL", "NULL")},
    {"C185", "CST_COFINS", true, false, LINHA("C185", "C180", "CST_COFINS", "ALIQ_COFINS", "NULL", "NULL")},
    {"C191", "CST_PIS", false, true,
     LINHA("C191", "C190", "CST_PIS", "ALIQ_PIS", "L.`ALIQ_PIS_QUANT`", "L.`CNPJ_CPF_PART`")},
    {"C195", "CST_COFINS", true, true,
     LINHA("C195", "C190", "CST_COFINS", "ALIQ_COFINS", "L.`ALIQ_COFINS_QUANT`", "L.`CNPJ_CPF_PART`")},
};

// The invoice items of an item code that may be of the period (by either date), entries and the company's own
// documents as the generation reads them, with the document, its CFOPs, product, person and the latest event of its
// latest batch (which tells a cancelled one).
const char* const kItensNF =
    "SELECT I.NFITEM_CONTROLE, I.PRODUTOCODIGO, I.PISCST, I.COFINSCST, I.PISCSTENTRADA, I.COFINSCSTENTRADA, "
    "I.PISBASECALCULO, I.PISALIQUOTA, I.PISQUANTIDADE, I.COFINSBASECALCULO, I.COFINSALIQUOTA, I.COFINSQUANTIDADE, "
    "I.PISVALOR, I.COFINSVALOR, I.BASEPISENTRADA, I.ALIQUOTAPISENTRADA, I.VALORPISENTRADA, I.QUANTIDADEPISENTRADA, "
    "I.ALIQUOTAREAISPISENTRADA, I.QUANTVENDPISSTENTRADA, I.ALIQUOTAREAISPISSTENTRADA, I.VALORPISSTENTRADA, "
    "I.BASECOFINSENTRADA, I.ALIQUOTACOFINSENTRADA, I.VALORCOFINSENTRADA, I.QUANTIDADECOFINSENTRADA, "
    "I.ALIQUOTAREAISCOFINSENTRADA, I.QUANTVENDCOFINSSTENTRADA, I.ALIQUOTAREAISCOFINSSTENTRADA, "
    "I.VALORCOFINSSTENTRADA, N.NF_CONTROLE, N.TIPO_NOTA, N.STATUS AS NF_STATUS, N.PROCESSADO AS NF_PROCESSADO, "
    "N.MODELODOCUMENTO, N.SERIENF, N.NUMERONF, N.EMISSAO, N.ENTREGA, N.CANCELAMENTODATA, N.SERVICOSVALOR, "
    "N.ISSVALOR, CN.CODIGO AS CFOP_NOTA, CI.CODIGO AS CFOPPRODUTO, CE.CODIGO AS CFOPENTRADA, PR.ICMS_CST_VENDA, "
    "P.CPF_CNPJ, P.CLIENTE, P.FORNECEDOR, "
    "( SELECT U.SIGLA FROM PESSOA_ENDERECO E LEFT JOIN UF U ON U.UF_CONTROLE = E.UF_CONTROLE "
    "WHERE E.PESSOA_CONTROLE = N.PESSOA_CONTROLE AND E.ENTREGA = 1 AND E.STATUS = 1 "
    "ORDER BY E.PESSOA_ENDERECO_CONTROLE LIMIT 1 ) AS SIGLA, "
    "IF( N.STATUS = 4, ( SELECT EV.TIPOEVENTO FROM NFLOTENF LN "
    "JOIN NFLOTE L ON L.NFLOTE_CONTROLE = LN.NFLOTE_CONTROLE AND L.STATUS = 1 "
    "JOIN NFLOTEEVENTO LE ON LE.NFLOTE_CONTROLE = L.NFLOTE_CONTROLE "
    "JOIN NFEVENTO EV ON EV.NFEVENTO_CONTROLE = LE.NFEVENTO_CONTROLE "
    "WHERE LN.NFLOTENF_CONTROLE = ( SELECT MAX( X.NFLOTENF_CONTROLE ) FROM NFLOTENF X "
    "WHERE X.STATUS = 1 AND X.NF_CONTROLE = N.NF_CONTROLE ) "
    "ORDER BY LE.NFLOTEEVENTO_CONTROLE DESC LIMIT 1 ), NULL ) AS TIPOEVENTO "
    "FROM NFITEM I JOIN NF N ON N.NF_CONTROLE = I.NF_CONTROLE "
    "LEFT JOIN CFOP CN ON CN.CFOP_CONTROLE = N.CFOP_CONTROLE "
    "LEFT JOIN CFOP CI ON CI.CFOP_CONTROLE = I.CFOP_CONTROLE "
    "LEFT JOIN CFOP CE ON CE.CFOP_CONTROLE = I.CFOPCODENTRADA "
    "LEFT JOIN PRODUTO PR ON PR.PRODUTO_CONTROLE = I.PRODUTO_CONTROLE "
    "LEFT JOIN PESSOA P ON P.PESSOA_CONTROLE = N.PESSOA_CONTROLE "
    "WHERE I.PRODUTOCODIGO = :COD_ITEM AND I.STATUS = 1 "
    "AND ( ( N.EMISSAO >= :INICIO AND N.EMISSAO <= :FINAL ) OR ( N.ENTREGA >= :INICIO AND N.ENTREGA <= :FINAL ) ) "
    "AND ( N.TIPO_NOTA = 0 OR ( N.TIPO_NOTA <> 0 AND ( ( N.STATUS = 3 AND N.PROCESSADO = 1 ) OR N.STATUS = 4 "
    "OR N.STATUS = 5 ) ) ) "
    "ORDER BY N.NF_CONTROLE, I.NFITEM_CONTROLE";

// The period's NFC-e items of an item code, as the generation reads the NFC-e.
const char* const kItensNFCe =
    "SELECT CC.CAIXACUPOM_CONTROLE, CC.NUMERO_CUPOM_SAT, CC.DATA_FECHAMENTO, CC.DATAHORA, CC.SAT, CC.OPERACAO, "
    "I.CODIGO, I.CFOP, I.PISCST, I.PISALIQUOTA, I.COFINSCST, I.COFINSALIQUOTA, I.QUANTIDADE, I.PRECOUNITARIO, "
    "I.PRECOTOTALLIQUIDO FROM CAIXACUPOM CC "
    "JOIN CAIXACUPOMITEM I ON I.CAIXACUPOM_CONTROLE = CC.CAIXACUPOM_CONTROLE AND I.STATUS = 1 "
    "WHERE I.CODIGO = :COD_ITEM AND ( CC.SAT = 3 OR ( CC.SAT IS NULL AND " NFCE_PELA_CHAVE("CC.") " ) ) "
    "AND COALESCE( CC.OPERACAO, 2 ) IN ( 2, 3 ) AND CC.CONCLUIDO = 1 "
    "AND ( ( CC.DATA_FECHAMENTO >= :INICIO AND CC.DATA_FECHAMENTO <= :FINAL ) OR ( CC.DATA_FECHAMENTO IS NULL "
    "AND ( CC.DATAHORA >= :INICIO AND CC.DATAHORA <= :FINAL OR CC.DATAHORA IS NULL ) ) ) "
    "ORDER BY CC.CAIXACUPOM_CONTROLE, I.CAIXACUPOMITEM_CONTROLE";

// What a line is consolidated by (C181/C185 carry no participant nor rate per quantity).
struct TChave {
    QString Participante, CST, CFOP;
    std::optional<Currency> Aliquota, AliquotaQuantidade;
    bool operator==(const TChave&) const = default;
};

std::optional<Currency> Opcional(const Field& campo)
{
    return campo.IsNull() ? std::nullopt : std::optional<Currency>(Exato(campo));
}

bool Entre(const QString& cfop, const char* digitos)
{
    return !cfop.isEmpty() && QString::fromLatin1(digitos).contains(cfop.at(0));
}

// The items of one line and what names their documents.
class TBusca {
public:
    TBusca(TDMSPEDPISCOFINS& dm, const TTipoLinha& tipo, Dataset& linha)
        : FDm(dm), FTipo(tipo), FCodigo(Txt(linha, "COD_ITEM")), FItem(FCodigo.toCaseFolded()),
          FModelo(Txt(linha, "COD_MOD")),
          FInicio(ComoData(linha.FieldByName("DT_INI"))), FFim(ComoData(linha.FieldByName("DT_FIN")))
    {
        FChave.CST = Txt(linha, "CST");
        FChave.CFOP = Txt(linha, "CFOP");
        FChave.Aliquota = Opcional(linha.FieldByName("ALIQ"));
        if (tipo.Aquisicao) {
            FChave.Participante = Txt(linha, "PARTICIPANTE");
            FChave.AliquotaQuantidade = Opcional(linha.FieldByName("ALIQ_QUANT"));
        }
    }

    std::vector<TDocumentoGeracao> Executar(bool consolidada)
    {
        // The notes of the codes and numbers read on the way belong to no report.
        TRelatorioGeracao rascunho;
        TGeracaoAtiva ativa(rascunho);
        if (FItem.trimmed().isEmpty())
            return {};
        if (consolidada)
            Notas(rascunho);
        if (!FTipo.Aquisicao && FModelo.compare(QLatin1String("65"), Qt::CaseInsensitive) == 0)
            NFCe(rascunho);
        std::sort(FDocumentos.begin(), FDocumentos.end(), [](const TDocumentoGeracao& a, const TDocumentoGeracao& b) {
            if (a.Data.Value != b.Data.Value)
                return a.Data.Value < b.Data.Value;
            const qlonglong na = a.Numero.toLongLong(), nb = b.Numero.toLongLong();
            if (na != nb)
                return na < nb;
            return std::tie(a.Numero, a.Modelo, a.Serie) < std::tie(b.Numero, b.Modelo, b.Serie);
        });
        return std::move(FDocumentos);
    }

private:
    void Abrir(Dataset& q, const char* sql)
    {
        q.SetSQL(QString::fromUtf8(sql));
        q.ParamByName("COD_ITEM").SetAsString(FCodigo);
        q.ParamByName("INICIO").SetAsString(modulosped::TextoInicioDia(FInicio));
        q.ParamByName("FINAL").SetAsString(modulosped::TextoFimDia(FFim));
        q.Open();
    }

    // The code of the item as the consolidation finds its line (the SQL equality may also take blanks and accents).
    bool DoItem(const QString& codigo) const
    {
        return !codigo.trimmed().isEmpty() && codigo.toCaseFolded() == FItem;
    }

    void Acrescentar(const QString& documento, TDocumentoGeracao d)
    {
        if (FVistos.contains(documento))
            return;
        FVistos.insert(documento);
        d.Data = DateOf(d.Data);
        FDocumentos.push_back(std::move(d));
    }

    // The participant of a consolidated acquisition: the document's person held in `papel`, by its digits.
    QString Participante(Dataset& q, const char* papel, TRelatorioGeracao& rascunho) const
    {
        if (q.FieldByName(QLatin1String(papel)).AsInteger() != 1 ||
            Txt(q, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
            return QString();
        const TInscricao inscricao = CNPJouCPF(Txt(q, "CPF_CNPJ"), QString::fromLatin1(FTipo.Registro), rascunho);
        return inscricao.CNPJ.isEmpty() ? inscricao.CPF : inscricao.CNPJ;
    }

    // The first active CFOP of these digits, as the generation resolves one; empty when none.
    QString CFOPAtivo(const QString& digitos)
    {
        if (!FCFOPs) {
            FCFOPs.emplace();
            Dataset c(FDm.dbQuorda(), QStringLiteral("qryCFOPsConsolidados"));
            c.SetSQL(QStringLiteral("SELECT CODIGO FROM CFOP WHERE STATUS = 1 ORDER BY CFOP_CONTROLE"));
            c.Open();
            for (c.First(); !c.Eof(); c.Next())
                if (const QString d = SomenteNumeros(Txt(c, "CODIGO")); !FCFOPs->contains(d))
                    FCFOPs->insert(d, Txt(c, "CODIGO"));
        }
        return FCFOPs->value(digitos);
    }

    // An entry item's CFOP, by its digits, as the generation resolves it.
    QString CFOPEntrada(Dataset& q)
    {
        return SomenteNumeros(CFOPDaEntrada(q, [this](const QString& digitos) { return CFOPAtivo(digitos); }));
    }

    // A received invoice's item in a C191/C195, with the date that places it.
    std::optional<TChave> Entrada(Dataset& q, TDateTime& data, TRelatorioGeracao& rascunho)
    {
        if (!FTipo.Aquisicao || Txt(q, "NF_PROCESSADO") != QLatin1String("1") || ProdutoDeServico(q) ||
            ModeloDocumento(q) != QLatin1String("55"))
            return std::nullopt;
        const TLugarEntrada lugar = LugarDaEntrada(TEscrituracao::Contribuicoes, ComoData(q.FieldByName("EMISSAO")),
                                                   ComoData(q.FieldByName("ENTREGA")), FInicio, FFim);
        if (lugar.Lugar != TLugarEntrada::Dentro)
            return std::nullopt;
        const QString cstPIS = CSTDaEntrada(q, "PISCSTENTRADA", "PISCST", "CSTPISEntradaEstoque");
        const QString cstCOFINS = CSTDaEntrada(q, "COFINSCSTENTRADA", "COFINSCST", "CSTCOFINSEntradaEstoque");
        if (!CSTsValidos(cstPIS, cstCOFINS, "C191", "C195", 0))
            return std::nullopt;
        const QString cfop = CFOPEntrada(q);
        if (!Entre(cfop, "123"))
            return std::nullopt;
        TChave chave;
        chave.CST = CSTDoRegistro(FTipo.Cofins ? cstCOFINS : cstPIS, FTipo.Registro, FTipo.Campo, 0);
        chave.CFOP = cfop.left(4);
        const TGruposEntrada grupos =
            GruposDaEntrada(q, FTipo.Cofins, FTipo.Cofins ? cstCOFINS : cstPIS, cfop.startsWith(QLatin1Char('3')));
        if (grupos.PorValor)
            chave.Aliquota = grupos.PorValor->Aliquota;
        if (grupos.PorQuantidade)
            chave.AliquotaQuantidade = grupos.PorQuantidade->Aliquota;
        chave.Participante = Participante(q, "FORNECEDOR", rascunho);
        data = lugar.Data;
        return chave;
    }

    // The situation of one of the company's own invoices: only an authorised one ("00") has items in the file.
    static bool Autorizada(Dataset& q)
    {
        const int status = Inteiro(Txt(q, "NF_STATUS"));
        if (status == 5)
            return false;
        return !(status == 4 && (Inteiro(Txt(q, "TIPOEVENTO")) == 2 || Tem(q, "CANCELAMENTODATA")));
    }

    // One of the company's own invoice items in the line's kind (a return in C191/C195, a sale in C181/C185).
    std::optional<TChave> Emitida(Dataset& q, TRelatorioGeracao& rascunho)
    {
        const TDateTime entrega = ComoData(q.FieldByName("ENTREGA"));
        const int status = Inteiro(Txt(q, "NF_STATUS"));
        if (!NoPeriodo(entrega.Value > 0 ? entrega : ComoData(q.FieldByName("EMISSAO")), FInicio, FFim) ||
            !(Txt(q, "NF_PROCESSADO") == QLatin1String("1") || status == 4 || status == 5) || !Autorizada(q))
            return std::nullopt;
        // A service item of a service invoice is block A's.
        if (ItemDeServicoEmitido(q, q))
            return std::nullopt;
        const QString cfop = CFOPDoItem(SomenteNumeros(Txt(q, "CFOPPRODUTO")), SomenteNumeros(Txt(q, "CFOP_NOTA")),
                                        QString::fromLatin1(FTipo.Registro), rascunho, QString());
        if (!Entre(cfop, FTipo.Aquisicao ? "123" : "567") ||
            !CSTsValidos(Txt(q, "PISCST"), Txt(q, "COFINSCST"), FTipo.Aquisicao ? "C191" : "C181",
                         FTipo.Aquisicao ? "C195" : "C185", 0))
            return std::nullopt;
        if (!FTipo.Aquisicao && ModeloDocumento(q).compare(FModelo, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        TChave chave;
        chave.CST = CSTDoRegistro(Txt(q, FTipo.Cofins ? "COFINSCST" : "PISCST"), FTipo.Registro, FTipo.Campo, 0);
        chave.CFOP = cfop;
        chave.Aliquota = Exato(q, FTipo.Cofins ? "COFINSALIQUOTA" : "PISALIQUOTA");
        if (FTipo.Aquisicao)
            chave.Participante = Participante(q, "CLIENTE", rascunho);
        return chave;
    }

    void Notas(TRelatorioGeracao& rascunho)
    {
        Dataset q(FDm.dbQuorda(), QStringLiteral("qryNotasConsolidadas"));
        Abrir(q, kItensNF);
        for (q.First(); !q.Eof(); q.Next()) {
            if (!DoItem(Txt(q, "PRODUTOCODIGO")))
                continue;
            const bool entrada = q.FieldByName("TIPO_NOTA").AsInteger() == 0;
            TDateTime data = ComoData(q.FieldByName("EMISSAO"));
            const std::optional<TChave> chave = entrada ? Entrada(q, data, rascunho) : Emitida(q, rascunho);
            if (!chave || *chave != FChave)
                continue;
            Acrescentar(QStringLiteral("NF ") + Txt(q, "NF_CONTROLE"),
                        TDocumentoGeracao(ModeloDocumento(q), Txt(q, "SERIENF"), Txt(q, "NUMERONF"), data));
        }
    }

    // The NFC-e items of the line (always consolidated, in either form).
    void NFCe(TRelatorioGeracao& rascunho)
    {
        Dataset q(FDm.dbQuorda(), QStringLiteral("qryNFCeConsolidadas"));
        Abrir(q, kItensNFCe);
        for (q.First(); !q.Eof(); q.Next()) {
            const TDateTime fechamento = ComoData(q.FieldByName("DATA_FECHAMENTO"));
            const TDateTime data = fechamento.IsZero() ? ComoData(q.FieldByName("DATAHORA")) : fechamento;
            if (data.IsZero() || !DoItem(Txt(q, "CODIGO")) ||
                EstadoNFCe(q.FieldByName("SAT"), q.FieldByName("OPERACAO"), QString::fromLatin1(FTipo.Registro),
                           QString(), Currency(), rascunho) != TEstadoNFCe::Autorizada ||
                !CSTsValidos(Txt(q, "PISCST"), Txt(q, "COFINSCST"), "C181", "C185", 0) ||
                !ValorDoItem(q, "PRECOTOTALLIQUIDO", "QUANTIDADE", "PRECOUNITARIO", nullptr, 0))
                continue;
            TChave chave;
            chave.CFOP = SomenteNumeros(Txt(q, "CFOP"));
            if (!CFOPValido(chave.CFOP))
                chave.CFOP = SomenteNumeros(Txt(Empresa(), "CFOPVendaDentroUF"));
            if (!CFOPValido(chave.CFOP))
                continue;
            chave.CST = CSTDoRegistro(Txt(q, FTipo.Cofins ? "COFINSCST" : "PISCST"), FTipo.Registro, FTipo.Campo, 0);
            chave.Aliquota = Exato(q, FTipo.Cofins ? "COFINSALIQUOTA" : "PISALIQUOTA");
            if (chave != FChave)
                continue;
            Acrescentar(QStringLiteral("NFC-e ") + Txt(q, "CAIXACUPOM_CONTROLE"),
                        TDocumentoGeracao(QStringLiteral("65"), QString(), Txt(q, "NUMERO_CUPOM_SAT"), data));
        }
    }

    TDMSPEDPISCOFINS& FDm;
    const TTipoLinha& FTipo;
    const QString FCodigo, FItem, FModelo;  // the line's item code as stored and as compared
    const TDateTime FInicio, FFim;
    TChave FChave;
    std::optional<QHash<QString, QString>> FCFOPs;
    QSet<QString> FVistos;
    std::vector<TDocumentoGeracao> FDocumentos;
};

} // namespace

std::vector<TDocumentoGeracao> DocumentosConsolidados(TDMSPEDPISCOFINS& dm, const QString& registro, qint64 idLinha)
{
    const TTipoLinha* tipo = nullptr;
    for (const TTipoLinha& t : kTipos)
        if (registro.compare(QLatin1String(t.Registro), Qt::CaseInsensitive) == 0)
            tipo = &t;
    if (!tipo)
        return {};
    Dataset linha(dm.dbSped(), QStringLiteral("qryLinhaConsolidada"));
    linha.SetSQL(QString::fromUtf8(tipo->SQL));
    linha.ParamByName("ID").SetAsInteger(idLinha);
    linha.Open();
    if (linha.IsEmpty())
        return {};
    // The invoices are consolidated in the consolidated form only; the NFC-e in either.
    const bool consolidada = linha.FieldByName("IND_ESCRI").AsInteger() == 1;
    return TBusca(dm, *tipo, linha).Executar(consolidada);
}

} // namespace epc
