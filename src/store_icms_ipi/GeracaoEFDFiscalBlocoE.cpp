// Block E of an EFD ICMS/IPI filing, worked out from the filing's own stored registers, that is from what its
// file will carry: every analytic register of the documents (C190, C490, C590, C850, C890, D190, D590) once,
// every item for the IPI (its C170, or what the filing keeps of an item the file writes no C170 for, as the own
// NF-e's). Generation and "Recalcular SPED" both run this one routine, so a filing's block E does not depend on
// the command that built it.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/ObrigacaoICMS.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <map>
#include <utility>

using namespace geracao;

namespace {

const char* const kErroRecalculo = "Erro ao recalcular SPED ICMS.";
const char* const kCaptionRecalculo = "Recálculo do SPED ICMS.";
const char* const kSTSemInscricao = "ICMS ST de %s para UF sem inscrição de substituto (0015): não apurado no E200";
// One entry per UF, its documents' ST summed.
const char* const kMotivoSTSemInscricao = "ICMS ST para UF sem inscrição de substituto (0015): não apurado no E200";
const char* const kAlemDoLimite = "O valor do campo %s, somado dos documentos de %s a %s, passa do maior que o sistema "
                                  "calcula (%s): confira os valores desses documentos no ERP.";
const char* const kIPISemCST = "IPI de %s sem CST do IPI: fora da apuração do IPI (E510)";
// An export is immune from IPI, and E520 debits the exits of CFOP 5 and 6 alone: IPI on one is named.
const char* const kIPINaExportacao = "IPI de %s numa saída para o exterior: fora dos débitos do E520";
const char* const kMotivoIPINaExportacao =
    "IPI numa saída para o exterior (CFOP 7): consolidado no E510, mas fora dos débitos do E520, que o guia soma "
    "dos CFOP 5 e 6 (a exportação é imune ao IPI); confira o IPI e o CFOP do item no ERP (o total soma o IPI)";
// One entry for every item; the total is the IPI the assessment leaves out.
const char* const kMotivoIPISemCST =
    "IPI do item sem CST do IPI: fora da apuração do IPI (E510 e E520), cujos totais o validador exige iguais aos dos "
    "registros C190; informe o CST do IPI do item no ERP e gere de novo (o total soma o IPI deixado de fora)";

// The analytic rows of the filing, with what their document says about them. Cancelled, denied and voided
// documents (situations 02 to 05) carry no values and book nothing.
const char* const kSqlC190 =
    "SELECT D.RegistroC100Id AS DOCUMENTO, D.IND_OPER, D.COD_PART, D.COD_MOD, D.SER, D.NUM_DOC, D.DT_DOC, G.CFOP, "
    "G.CST_ICMS, G.VL_ICMS, G.VL_ICMS_ST FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
    "G.RegistroC100Id "
    "WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, '') NOT IN ('02', '03', '04', '05') "
    "ORDER BY D.RegistroC100Id, G.RegistroC190Id";
// Every item of the filing's documents for the IPI: its C170, or the IPI kept of an item the file writes no C170
// for (IPIDOITEM), with the document that names it.
const char* const kSqlItensIPI =
    "SELECT D.RegistroC100Id AS DOCUMENTO, D.COD_MOD, D.SER, D.NUM_DOC, D.DT_DOC, I.NUM_ITEM, I.CFOP, I.CST_IPI, "
    "I.VL_ITEM, I.VL_BC_IPI, I.VL_IPI, 0 AS ORIGEM, I.RegistroC170Id AS LINHA FROM REGISTROC170 I "
    "JOIN REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id "
    "WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, '') NOT IN ('02', '03', '04', '05') "
    "UNION ALL "
    "SELECT D.RegistroC100Id, D.COD_MOD, D.SER, D.NUM_DOC, D.DT_DOC, I.NUM_ITEM, I.CFOP, I.CST_IPI, "
    "I.VL_ITEM, I.VL_BC_IPI, I.VL_IPI, 1, I.IpiDoItemId FROM IPIDOITEM I "
    "JOIN REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id "
    "WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, '') NOT IN ('02', '03', '04', '05') "
    "ORDER BY DOCUMENTO, ORIGEM, LINHA";
const char* const kSqlC490 =
    "SELECT G.CFOP, G.CST_ICMS, G.VL_ICMS FROM REGISTROC490 G JOIN REGISTROC405 R ON R.RegistroC405Id = "
    "G.RegistroC405Id JOIN REGISTROC400 E ON E.RegistroC400Id = R.RegistroC400Id JOIN REGISTROC001 A ON "
    "A.RegistroC001Id = E.RegistroC001Id WHERE A.Registro0000Id = :ID ORDER BY G.RegistroC490Id";
const char* const kSqlC590 =
    "SELECT D.RegistroC500Id AS DOCUMENTO, D.IND_OPER, D.COD_PART, D.COD_MOD, D.SER, D.NUM_DOC, D.DT_DOC, G.CFOP, "
    "G.CST_ICMS, G.VL_ICMS, G.VL_ICMS_ST FROM REGISTROC590 G JOIN REGISTROC500 D ON D.RegistroC500Id = "
    "G.RegistroC500Id "
    "WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, '') NOT IN ('02', '03', '04', '05') "
    "ORDER BY D.RegistroC500Id, G.RegistroC590Id";
const char* const kSqlC850 =
    "SELECT G.CFOP, G.CST_ICMS, G.VL_ICMS FROM REGISTROC850 G JOIN REGISTROC800 D ON D.RegistroC800Id = "
    "G.RegistroC800Id WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, '') NOT IN ('02', '03', '04', '05') "
    "ORDER BY G.RegistroC850Id";
const char* const kSqlC890 =
    "SELECT G.CFOP, G.CST_ICMS, G.VL_ICMS FROM REGISTROC890 G JOIN REGISTROC860 D ON D.RegistroC860Id = "
    "G.RegistroC860Id WHERE D.Registro0000Id = :ID ORDER BY G.RegistroC890Id";
const char* const kSqlD190 =
    "SELECT D.IND_OPER, G.CFOP, G.CST_ICMS, G.VL_ICMS FROM REGISTROD190 G JOIN REGISTROD100 D ON "
    "D.RegistroD100Id = G.RegistroD100Id WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, 0) NOT IN (2, 3, 4, 5) "
    "ORDER BY G.RegistroD190Id";
const char* const kSqlD590 =
    "SELECT D.IND_OPER, G.CFOP, G.CST_ICMS, G.VL_ICMS FROM REGISTROD590 G JOIN REGISTROD500 D ON "
    "D.RegistroD500Id = G.RegistroD500Id WHERE D.Registro0000Id = :ID AND COALESCE(D.COD_SIT, 0) NOT IN (2, 3, 4, 5) "
    "ORDER BY G.RegistroD590Id";

// Newest balance carried out of an earlier period of the same company: another company's filings in the same
// database must not lend it their balances.
const char* const kSqlSaldoE100 =
    "SELECT DT_FIN,VL_SLD_CREDOR_TRANSPORTAR FROM REGISTROE100 WHERE DT_FIN <:DT_INICIAL "
    "AND EMPRESA_CONTROLE = :EMPRESA ORDER BY DT_FIN DESC";
const char* const kSqlSaldoE200 =
    "SELECT DT_FIN, VL_SLD_CRED_ST_TRANSPORTA FROM REGISTROE200 WHERE DT_FIN <:DT_INICIAL "
    "AND UF =:UF AND EMPRESA_CONTROLE = :EMPRESA ORDER BY DT_FIN DESC";
const char* const kSqlSaldoE500 =
    "SELECT DT_FIN, VL_SC_IPI FROM REGISTROE500 WHERE DT_FIN <:DT_INICIAL "
    "AND EMPRESA_CONTROLE = :EMPRESA ORDER BY DT_FIN DESC";

int Int(Dataset& ds, const char* coluna) { return ds.FieldByName(QString::fromLatin1(coluna)).AsInteger(); }
// A stored value as the file writes it: the assessment adds what the file shows.
Currency NoArquivo(Dataset& ds, const char* coluna) { return ValorNoArquivo(Exato(ds, coluna)); }
Currency Positivo(Currency v) { return v > Currency() ? v : Currency(); }
// Dates of the assessment rows are days: the period end carries its last second.
QVariant Dia(TDateTime d) { return ToQDate(DateOf(d)); }

bool Comeca(const QString& cfop, const char* digitos)
{
    return !cfop.isEmpty() && QByteArray(digitos).contains(cfop.at(0).toLatin1());
}

void ExcluirLinhas(Dataset& ds)
{
    Abrir(ds);
    ds.First();
    while (!ds.IsEmpty())
        ds.Delete();
}

struct TValoresIPI {
    Currency Contabil, Base, IPI;
};

struct TValoresST {
    Currency Retencao, OutrosCreditos, Ressarcimentos, Devolucoes;
};

// One run of the assessment over the current filing row of the module.
class TApuracao {
public:
    TApuracao(TDMSPEDFiscal& modulo, int indApur)
        : dm(modulo), FIndApur(indApur), FArquivo(modulo.Tbl0000->FieldByName("Registro0000Id").AsLargeInt()),
          FConsulta(modulo.dbSped(), QStringLiteral("qryApuracaoE"))
    {
    }

    void Executar();

private:
    Dataset& Consultar(const char* sql);
    // The E100 rule of one analytic row.
    void ICMS(bool saida, const QString& cfop, const QString& cst, Currency valor);
    // The E210 rule of one analytic row (of `registro`) of a document with a participant.
    void ST(Dataset& linha, const char* registro, bool saida, const QString& cfop, Currency valorST);
    QString UFDocumento(const QString& codPart);
    void IPI(Dataset& item);
    // `conta` worked out; a month's amounts beyond what the amount type holds cannot be assessed: the register and
    // field and the documents' period are named, the register through the report as a stopped generation names it.
    template <class Conta>
    Currency Calcular(const char* registro, const char* campo, Conta conta);
    void Somar(Currency& total, Currency valor, const char* registro, const char* campo);

    Currency SaldoAnterior(const char* sql, const char* coluna, const QString& uf = QString());
    void GravarE100();
    void GravarE200();
    void GravarE500();

    TDMSPEDFiscal& dm;
    const int FIndApur;
    const qlonglong FArquivo;
    Dataset FConsulta;
    QHash<QString, QString> FUFs;      // state by participant code
    struct TSTSemInscricao {
        TDocumentoGeracao Documento;  // keyed by its register and row: one description may be two documents
        QString UF;
        Currency Valor;
    };
    std::vector<TSTSemInscricao> FSTSemInscricao;  // in the documents' order
    QString FUFEmpresa;
    Currency FDebitos, FCreditos;
    bool FComST = false;               // a document was booked under the company's state
    TValoresST FST;
    std::map<std::pair<QString, QString>, TValoresIPI> FE510;  // by CFOP and CST of IPI
    struct TIPISemCST {
        TDocumentoGeracao Documento;
        int Item;
        Currency Valor;
    };
    std::vector<TIPISemCST> FIPISemCST;  // items whose IPI no E510 takes, in the documents' order
    struct TIPINaExportacao {
        TDocumentoGeracao Documento;
        int Item;
        QString CFOP;
        Currency Valor;
    };
    std::vector<TIPINaExportacao> FIPINaExportacao;  // items of CFOP 7 with IPI, which E520 does not debit
};

template <class Conta>
Currency TApuracao::Calcular(const char* registro, const char* campo, Conta conta)
{
    try {
        return conta();
    } catch (const EInvalidOp&) {
        dm.Relatorio().Registro(QString::fromLatin1(registro));
        const QString formato = QStringLiteral("dd/mm/yyyy");
        throw EInvalidOp(Format(QString::fromUtf8(kAlemDoLimite),
                                {QString::fromLatin1(campo), FormatDateTime(formato, dm.FPeriodoInicial),
                                 FormatDateTime(formato, dm.FPeriodoFinal), TextoValor(Currency::FromRaw(INT64_MAX))}));
    }
}

void TApuracao::Somar(Currency& total, Currency valor, const char* registro, const char* campo)
{
    total = Calcular(registro, campo, [&] { return total + valor; });
}

Dataset& TApuracao::Consultar(const char* sql)
{
    FConsulta.Close();
    FConsulta.SetSQL(QString::fromLatin1(sql));
    FConsulta.ParamByName("ID").SetAsInteger(FArquivo);
    FConsulta.Open();
    return FConsulta;
}

void TApuracao::ICMS(bool saida, const QString& cfop, const QString& cst, Currency valor)
{
    const QString digitos = SomenteNumeros(cfop);
    if (!dm.CFOPComICMS(digitos))
        return;
    if (!saida && (Comeca(digitos, "123") || digitos == QLatin1String("5605")) && digitos != QLatin1String("1605"))
        Somar(FCreditos, valor, "E110", "VL_TOT_CREDITOS");
    static const int kSemDebito[] = {30, 40, 41, 50, 60};
    if (saida && (Comeca(digitos, "567") || digitos == QLatin1String("1605")) &&
        std::find(std::begin(kSemDebito), std::end(kSemDebito), TDMSPEDFiscal::NumeroCST(cst)) == std::end(kSemDebito))
        Somar(FDebitos, valor, "E110", "VL_TOT_DEBITOS");
}

QString TApuracao::UFDocumento(const QString& codPart)
{
    // A document without a participant, or with one from abroad or unknown, is the company's own state's.
    if (codPart.isEmpty())
        return FUFEmpresa;
    auto achado = FUFs.constFind(codPart);
    if (achado == FUFs.constEnd()) {
        QString uf = dm.UFParticipante(codPart);
        achado = FUFs.insert(codPart, uf.isEmpty() ? FUFEmpresa : uf.toUpper());
    }
    return *achado;
}

void TApuracao::ST(Dataset& linha, const char* registro, bool saida, const QString& cfop, Currency valorST)
{
    const QString uf = UFDocumento(Txt(linha, "COD_PART"));
    const QString digitos = SomenteNumeros(cfop);
    if (uf != FUFEmpresa) {
        // Without a registration as substitute in that state the filing has no E200 for it: the document is
        // listed, once, with its ST (every document, whatever another one of the UF had).
        if (valorST != Currency()) {
            // A document's analytic rows come one after another.
            const QString chave = QLatin1String(registro) + QChar(0x1f) + Txt(linha, "DOCUMENTO");
            if (!FSTSemInscricao.empty() && FSTSemInscricao.back().Documento.Chave == chave) {
                Somar(FSTSemInscricao.back().Valor, valorST, registro, "VL_ICMS_ST");
            } else {
                TDocumentoGeracao documento{Txt(linha, "COD_MOD"), Txt(linha, "SER"), Txt(linha, "NUM_DOC"),
                                            FromQDate(linha.FieldByName("DT_DOC").Value().toDate())};
                documento.Chave = chave;
                FSTSemInscricao.push_back({documento, uf, valorST});
            }
        }
        return;
    }
    FComST = true;
    if (TDMSPEDFiscal::CFOPDevolucaoST(digitos)) {
        // Returns of goods sold with ST: the guide's VL_DEVOL_ST sums their C190 alone, and no other field of E210
        // takes them.
        if (qstrcmp(registro, "C190") == 0)
            Somar(FST.Devolucoes, valorST, "E210", "VL_DEVOL_ST");
        return;
    }
    if (digitos == QLatin1String("1603") || digitos == QLatin1String("2603"))
        Somar(FST.Ressarcimentos, valorST, "E210", "VL_RESSARC_ST");  // refunds: not again as other credits
    else if (!saida && Comeca(digitos, "12"))
        Somar(FST.OutrosCreditos, valorST, "E210", "VL_OUT_CRED_ST");
    if (saida && Comeca(digitos, "56"))
        Somar(FST.Retencao, valorST, "E210", "VL_RETENCAO_ST");
}

void TApuracao::IPI(Dataset& item)
{
    const QString cst = Txt(item, "CST_IPI");
    const Currency ipi = NoArquivo(item, "VL_IPI");
    const QString cfop = SomenteNumeros(Txt(item, "CFOP"));
    const auto documento = [&item] {
        TDocumentoGeracao d{Txt(item, "COD_MOD"), Txt(item, "SER"), Txt(item, "NUM_DOC"),
                            FromQDate(item.FieldByName("DT_DOC").Value().toDate())};
        d.Chave = QStringLiteral("C100") + QChar(0x1f) + Txt(item, "DOCUMENTO");
        return d;
    };
    if (cst.isEmpty()) {
        // Without its CST the item has no row of E510: IPI the ERP kept for it is named, with its document.
        if (ipi != Currency() || NoArquivo(item, "VL_BC_IPI") != Currency())
            FIPISemCST.push_back({documento(), Int(item, "NUM_ITEM"), ipi});
        return;
    }
    if (Comeca(cfop, "7") && ipi != Currency())
        FIPINaExportacao.push_back({documento(), Int(item, "NUM_ITEM"), cfop, ipi});
    TValoresIPI& e510 = FE510[{cfop, cst}];
    Somar(e510.Contabil, NoArquivo(item, "VL_ITEM"), "E510", "VL_CONT_IPI");
    Somar(e510.Base, NoArquivo(item, "VL_BC_IPI"), "E510", "VL_BC_IPI");
    Somar(e510.IPI, NoArquivo(item, "VL_IPI"), "E510", "VL_IPI");
}

void TApuracao::Executar()
{
    dm.TblBuscarCFOP->Close();  // the ERP's CFOP flags as they are now
    FUFEmpresa = Txt(*dm.Tbl0000, "UF").toUpper();
    if (FUFEmpresa.isEmpty())
        FUFEmpresa = Txt(Empresa(), "UF").toUpper();

    for (Dataset* q = &Consultar(kSqlC190); !q->Eof(); q->Next()) {
        const bool saida = Int(*q, "IND_OPER") == 1;
        ICMS(saida, Txt(*q, "CFOP"), Txt(*q, "CST_ICMS"), NoArquivo(*q, "VL_ICMS"));
        ST(*q, "C190", saida, Txt(*q, "CFOP"), NoArquivo(*q, "VL_ICMS_ST"));
    }
    // Coupons of the company's own fiscal printers and CF-e SAT are sales.
    for (const char* sql : {kSqlC490, kSqlC850, kSqlC890})
        for (Dataset* q = &Consultar(sql); !q->Eof(); q->Next())
            ICMS(true, Txt(*q, "CFOP"), Txt(*q, "CST_ICMS"), NoArquivo(*q, "VL_ICMS"));
    for (Dataset* q = &Consultar(kSqlC590); !q->Eof(); q->Next()) {
        const bool saida = Int(*q, "IND_OPER") == 1;
        ICMS(saida, Txt(*q, "CFOP"), Txt(*q, "CST_ICMS"), NoArquivo(*q, "VL_ICMS"));
        ST(*q, "C590", saida, Txt(*q, "CFOP"), NoArquivo(*q, "VL_ICMS_ST"));
    }
    for (const char* sql : {kSqlD190, kSqlD590})
        for (Dataset* q = &Consultar(sql); !q->Eof(); q->Next())
            ICMS(Int(*q, "IND_OPER") == 1, Txt(*q, "CFOP"), Txt(*q, "CST_ICMS"), NoArquivo(*q, "VL_ICMS"));
    // An industry assesses the IPI every period, with or without operations (its balance is carried).
    const bool industria = dm.ContribuinteIPI();
    if (industria)
        for (Dataset* q = &Consultar(kSqlItensIPI); !q->Eof(); q->Next())
            IPI(*q);
    FConsulta.Close();

    TRelatorioGeracao& r = dm.Relatorio();
    const TDocumentoGeracao anterior = r.DocumentoAtual();
    for (const TSTSemInscricao& s : FSTSemInscricao) {
        r.Documento(s.Documento);
        r.Anotar(QStringLiteral("E200"), QStringLiteral("UF"), s.UF,
                 Format(QString::fromUtf8(kSTSemInscricao), {FormatFixedRaw4(s.Valor.raw(), 2)}),
                 {.Texto = QString::fromUtf8(kMotivoSTSemInscricao), .PorValor = true, .Montante = s.Valor});
    }

    for (const TIPISemCST& i : FIPISemCST) {
        r.Documento(i.Documento);
        r.AnotarItem(QStringLiteral("C170"), i.Item, QStringLiteral("CST_IPI"), QString(""),
                     Format(QString::fromUtf8(kIPISemCST), {FormatFixedRaw4(i.Valor.raw(), 2)}),
                     {.Texto = QString::fromUtf8(kMotivoIPISemCST), .Recusa = true, .Montante = i.Valor});
    }
    for (const TIPINaExportacao& i : FIPINaExportacao) {
        r.Documento(i.Documento);
        r.AnotarItem(QStringLiteral("C170"), i.Item, QStringLiteral("CFOP"), i.CFOP,
                     Format(QString::fromUtf8(kIPINaExportacao), {FormatFixedRaw4(i.Valor.raw(), 2)}),
                     {.Texto = QString::fromUtf8(kMotivoIPINaExportacao), .Montante = i.Valor});
    }
    r.Documento(anterior);

    GravarE100();
    if (FComST)
        GravarE200();
    if (industria)
        GravarE500();
}

Currency TApuracao::SaldoAnterior(const char* sql, const char* coluna, const QString& uf)
{
    Dataset& q = FConsulta;
    q.Close();
    q.SetSQL(QString::fromLatin1(sql));
    q.ParamByName("DT_INICIAL").SetValue(Dia(dm.FPeriodoInicial));
    q.ParamByName("EMPRESA").SetAsInteger(dm.EmpresaControle());
    if (Param* p = q.FindParam("UF"))
        p->SetAsString(uf);
    q.Open();
    const Currency saldo = q.IsEmpty() ? Currency() : Exato(q.FieldByName(QString::fromLatin1(coluna)));
    q.Close();
    return saldo;
}

void TApuracao::GravarE100()
{
    const Currency anterior = SaldoAnterior(kSqlSaldoE100, "VL_SLD_CREDOR_TRANSPORTAR");
    Dataset& e100 = Abrir(*dm.TblE100);
    e100.Insert();
    e100.FieldByName("Registro0000Id").SetAsInteger(FArquivo);
    e100.FieldByName("DT_INI").SetValue(Dia(dm.FPeriodoInicial));
    e100.FieldByName("DT_FIN").SetValue(Dia(dm.FPeriodoFinal));
    for (const char* c : {"VL_AJ_DEBITOS", "VL_TOT_AJ_DEBITOS", "VL_ESTORNOS_CRED", "VL_AJ_CREDITOS",
                          "VL_TOT_AJ_CREDITOS", "VL_ESTORNOS_DEB", "VL_TOT_DED", "DEB_ESP"})
        PorExato(e100, c, Currency());
    PorExato(e100, "VL_TOT_DEBITOS", FDebitos);
    PorExato(e100, "VL_TOT_CREDITOS", FCreditos);
    PorExato(e100, "VL_SLD_CREDOR_ANT", anterior);
    // E110: debits less credits and the credit carried in; a credit balance is carried to the next period.
    const Currency saldo =
        Calcular("E110", "VL_SLD_APURADO", [&] { return FDebitos - FCreditos - anterior; });
    PorExato(e100, "VL_SLD_APURADO", Positivo(saldo));
    PorExato(e100, "VL_ICMS_RECOLHER", Positivo(saldo));
    PorExato(e100, "VL_SLD_CREDOR_TRANSPORTAR", Positivo(-saldo));
    e100.Post();
    // No E116 comes from here: ICMS to pay is left to the editor, and told.
    const Currency aRecolher = NoArquivo(e100, "VL_ICMS_RECOLHER") + NoArquivo(e100, "DEB_ESP");
    if (obrigacaoicms::LeiauteComE116(Txt(*dm.Tbl0000, "COD_VER")))
        obrigacaoicms::AnotarObrigacao(dm.Relatorio(),
                                       {dm.FPeriodoInicial, dm.FPeriodoFinal, aRecolher, Currency(), 0});
}

void TApuracao::GravarE200()
{
    const Currency anterior = SaldoAnterior(kSqlSaldoE200, "VL_SLD_CRED_ST_TRANSPORTA", FUFEmpresa);
    Dataset& e200 = Abrir(*dm.TblE200);
    e200.Insert();
    e200.FieldByName("Registro0000Id").SetAsInteger(FArquivo);
    e200.FieldByName("UF").SetAsString(FUFEmpresa);
    e200.FieldByName("DT_INI").SetValue(Dia(dm.FPeriodoInicial));
    e200.FieldByName("DT_FIN").SetValue(Dia(dm.FPeriodoFinal));
    e200.FieldByName("IND_MOV_ST").SetAsInteger(1);
    for (const char* c : {"VL_AJ_CREDITOS_ST", "VL_OUT_DEB_ST", "VL_AJ_DEBITOS_ST", "VL_DEDUCOES_ST", "DEB_ESP_ST"})
        PorExato(e200, c, Currency());
    PorExato(e200, "VL_SLD_CRED_ANT_ST", anterior);
    PorExato(e200, "VL_DEVOL_ST", FST.Devolucoes);
    PorExato(e200, "VL_RESSARC_ST", FST.Ressarcimentos);
    PorExato(e200, "VL_OUT_CRED_ST", FST.OutrosCreditos);
    PorExato(e200, "VL_RETENCAO_ST", FST.Retencao);
    // E210: retentions less every credit (fields 11 and 14 of the guide, without adjustments or deductions); what
    // the credits exceed them by is carried, never dropped.
    const Currency saldo = Calcular("E210", "VL_SLD_DEV_ANT_ST", [&] {
        return FST.Retencao - (anterior + FST.Devolucoes + FST.Ressarcimentos + FST.OutrosCreditos);
    });
    PorExato(e200, "VL_SLD_DEV_ANT_ST", Positivo(saldo));
    PorExato(e200, "VL_ICMS_RECOL_ST", Positivo(saldo));
    PorExato(e200, "VL_SLD_CRED_ST_TRANSPORTA", Positivo(-saldo));
    e200.Post();

    // E250: the obligation to pay the balance, due at the period end.
    if (saldo <= Currency())
        return;
    Dataset& e250 = Abrir(*dm.TblE250);
    e250.Insert();
    e250.FieldByName("RegistroE200Id").SetValue(e200.FieldByName("RegistroE200Id").Value());
    e250.FieldByName("COD_OR").SetAsString(QStringLiteral("002"));
    e250.FieldByName("COD_REC").SetAsString(QStringLiteral("100048"));
    e250.FieldByName("DT_VCTO").SetValue(Dia(dm.FPeriodoFinal));
    e250.FieldByName("IND_PROC").SetAsInteger(0);
    e250.FieldByName("MES_REF").SetAsString(FormatDateTime(QStringLiteral("mmyyyy"), dm.FPeriodoFinal));
    PorExato(e250, "VL_OR", saldo);
    e250.Post();
}

void TApuracao::GravarE500()
{
    const Currency anterior = SaldoAnterior(kSqlSaldoE500, "VL_SC_IPI");
    Dataset& e500 = Abrir(*dm.TblE500);
    e500.Insert();
    e500.FieldByName("Registro0000Id").SetAsInteger(FArquivo);
    e500.FieldByName("IND_APUR").SetAsInteger(FIndApur);
    e500.FieldByName("DT_INI").SetValue(Dia(dm.FPeriodoInicial));
    e500.FieldByName("DT_FIN").SetValue(Dia(dm.FPeriodoFinal));
    e500.Post();

    // E520: the debit is the IPI of the E510 rows of CFOP 5 and 6 (an export's, CFOP 7, is named), the credit that
    // of the entry rows.
    Currency debitos, creditos;
    Dataset& e510 = Abrir(*dm.TblE510);
    for (const auto& [chave, v] : FE510) {
        e510.Insert();
        e510.FieldByName("RegistroE500Id").SetValue(e500.FieldByName("RegistroE500Id").Value());
        e510.FieldByName("CFOP").SetAsString(chave.first);
        e510.FieldByName("CST_IPI").SetAsString(chave.second);
        PorExato(e510, "VL_CONT_IPI", v.Contabil);
        PorExato(e510, "VL_BC_IPI", v.Base);
        PorExato(e510, "VL_IPI", v.IPI);
        e510.Post();
        if (Comeca(chave.first, "56"))
            Somar(debitos, v.IPI, "E520", "VL_DEB_IPI");
        else if (Comeca(chave.first, "123"))
            Somar(creditos, v.IPI, "E520", "VL_CRED_IPI");
    }
    e500.Edit();
    PorExato(e500, "VL_OD_IPI", Currency());
    PorExato(e500, "VL_OC_IPI", Currency());
    PorExato(e500, "VL_SD_ANT_IPI", anterior);
    PorExato(e500, "VL_DEB_IPI", debitos);
    PorExato(e500, "VL_CRED_IPI", creditos);
    const Currency saldo = Calcular("E520", "VL_SD_IPI", [&] { return debitos - (anterior + creditos); });
    PorExato(e500, "VL_SC_IPI", Positivo(-saldo));
    PorExato(e500, "VL_SD_IPI", Positivo(saldo));
    e500.Post();
}

} // namespace

// ------------------------------------------------------------------------------------------------------------

int TDMSPEDFiscal::NumeroCST(const QString& Texto)
{
    bool ok = false;
    const int n = (Texto.size() == 4 ? Texto.mid(1, 3) : Texto).trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool TDMSPEDFiscal::CFOPDevolucaoST(const QString& CFOP)
{
    static const int kDevolucoes[] = {1410, 1411, 1414, 1415, 1660, 1661, 1662,
                                      2410, 2411, 2414, 2415, 2660, 2661, 2662};
    for (int c : kDevolucoes)
        if (CFOP.compare(QString::number(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int TDMSPEDFiscal::GerarCreditoDebitoCFOP(const QString& CFOP)
{
    // The active CFOP rows, read again whenever the dataset was closed; the first row of the code's digits
    // counts.
    Dataset& cfops = *TblBuscarCFOP;
    if (!cfops.Active() || !FFlagsCFOP)
        FFlagsCFOP = std::make_unique<QHash<QString, int>>(CreditoDebitoPorCFOP(cfops));
    return FFlagsCFOP->value(SomenteNumeros(CFOP));
}

bool TDMSPEDFiscal::ContribuinteIPI() { return Tbl0000->FieldByName("IND_ATIV").AsInteger() == 0; }

bool TDMSPEDFiscal::CFOPCadastrado(const QString& CFOP)
{
    GerarCreditoDebitoCFOP(CFOP);  // reads the rows when they are not read
    return FFlagsCFOP->contains(SomenteNumeros(CFOP));
}

QString TDMSPEDFiscal::UFParticipante(const QString& COD_PART)
{
    Dataset& t0150 = Abrir(*Tbl0150);
    if (COD_PART.isEmpty() || !t0150.Locate("COD_PART", COD_PART))
        return QString();
    // Clients and suppliers read once, as the CFOP flags are: a walk through them per participant made the
    // assessment grow with the square of the people.
    Dataset& clientes = *TblBuscarCliente;
    Dataset& fornecedores = *TblBuscarFornecedor;
    if (!clientes.Active() || !fornecedores.Active() || !FSiglasPessoas) {
        FSiglasPessoas = std::make_unique<QHash<QString, std::pair<int, QString>>>();
        int lugar = 0;
        for (Dataset* pessoas : {&clientes, &fornecedores}) {
            Abrir(*pessoas);
            for (pessoas->First(); !pessoas->Eof(); pessoas->Next(), ++lugar) {
                // A participant without a document (a foreign one) is nobody's namesake.
                const QString doc = SomenteNumeros(Txt(*pessoas, "CPF_CNPJ"));
                if (!doc.isEmpty() && !FSiglasPessoas->contains(doc))
                    FSiglasPessoas->insert(doc, {lugar, Txt(*pessoas, "SIGLA")});
            }
        }
    }
    // The first of the people bearing its CNPJ or its CPF, clients before suppliers.
    const std::pair<int, QString>* achado = nullptr;
    for (const QString& doc : {Txt(t0150, "CNPJ"), Txt(t0150, "CPF")}) {
        auto it = FSiglasPessoas->constFind(doc);
        if (it != FSiglasPessoas->constEnd() && (!achado || it->first < achado->first))
            achado = &*it;
    }
    if (!achado)
        return QString();
    if (achado->second.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return Txt(*Tbl0000, "UF");
    return achado->second;
}

void TDMSPEDFiscal::ApurarBlocoE(int IndApur)
{
    ExcluirLinhas(*TblE100);
    ExcluirLinhas(*TblE200);
    ExcluirLinhas(*TblE500);
    TApuracao(*this, IndApur).Executar();
    Dataset& t = *Tbl0000;
    t.Edit();
    t.FieldByName("RegistroE990QTD_LIN_E").SetAsInteger(FLinhasE);
    t.Post();
    IndicarMovimento({"RegistroE001IND_MOV"});
}

void TDMSPEDFiscal::RecalcularBlocoE(int ARegistro0000Id)
{
    Dataset& t0000 = Abrir(*Tbl0000);
    t0000.SetIndexFieldNames(QStringLiteral("Registro0000Id"));
    if (t0000.IsEmpty() || Int(t0000, "Registro0000Id") != ARegistro0000Id)
        if (!t0000.FindKey({ARegistro0000Id})) {
            MessageBox(nullptr, QString::fromUtf8(kErroRecalculo), QString::fromUtf8(kCaptionRecalculo),
                       TMsgIcon::Information);
            throw EAbort();
        }

    // One transaction: a failure leaves the filing's former block E as it was.
    const bool propria = !FSped->InTransaction();
    if (propria)
        FSped->StartTransaction();
    const int linhasAntes = FLinhasE;
    try {
        Relatorio().Iniciar();
        // As in a generation: a total beyond its column is fitted and listed, not refused by the server.
        TGeracaoAtiva ativa(Relatorio());
        FPeriodoInicial = ComoData(t0000.FieldByName("DT_INI"));
        FPeriodoFinal = ComoData(t0000.FieldByName("DT_FIN"));
        ApurarBlocoE(Empresa().FieldByName("PERIODOAPURACAOIPI").AsInteger());
        if (propria)
            FSped->Commit();
    } catch (...) {
        // The register the recalculation stopped at is named, as a generation names it.
        try {
            throw;
        } catch (Exception& e) {
            Relatorio().NomearErro(e);
        } catch (...) {
        }
        FLinhasE = linhasAntes;
        if (propria)
            modulosped::DesfazerTransacao(*FSped, [this] {
                RecarregarRegistros();
                Tbl0000->Refresh();
            });
        throw;
    }
}
