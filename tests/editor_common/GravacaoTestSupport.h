/*
 * Test helpers for saving filings of both kinds. TBancos creates the SPED and ERP databases and
 * inserts a filing row by row through the "gravacao_sped" connection, returning its key. TEditor
 * takes that key and the two database values, opens the matching modules on connections of its own
 * filtered to that filing, and calls their save. GerarCurto builds a short generation step for a
 * TGravacao run against an editor's datasets. TTravaDeTabela holds a table locked from a thread of
 * its own until a session queues on it, so a save run on another thread halts at a predictable
 * statement.
 */
#pragma once
// "Salvar arquivo" of either filing kind against the private server, as the tests of a save that fails, races
// another user or is killed need it: the databases and a filing of each kind stored row by row, an editor on a
// connection of its own, a table another session holds locked (so a save stops at a known point), and the child
// process that saves on its own.
#include "ConexaoPrograma.h"
#include "TestServer.h"
#include "app/ShellTestSupport.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "sped/txt/OrvoArquivoSaida.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace gravacaotest {

// Chooses the modules, the output class and the folder and file prefix that every helper below
// uses.
enum class TTipo { ICMS, PISCOFINS };

// Any value other than ICMS maps to "piscofins"; the enum has only the two values.
inline const char* Nome(TTipo t) { return t == TTipo::ICMS ? "icms" : "piscofins"; }

// Written into EMPRESA_CONTROLE of every row Inserir and the two builders insert, and passed to
// the editor's modules when they are built.
inline constexpr int kEmpresa = 3;

// Where a filing of January 2024 (CNPJ 11222333000181) is written under the program folder `Pasta`.
inline QString Destino(TTipo Tipo, const QString& Pasta, const QString& Inicio = "01012024",
                       const QString& Fim = "31012024")
{
    // The kinds differ in folder casing ("SPEDFiscal" and "SpedFiscal") and in file prefix; the
    // Contribuições name holds non-ASCII letters, hence fromUtf8. Inicio and Fim are pasted as
    // given, so they must already be in the day-month-year digits the defaults use.
    return QDir(Pasta).filePath(Tipo == TTipo::ICMS
                                    ? "SPEDFiscal/ICMS/EFDSPEDFiscal_11222333000181_" + Inicio + "_" + Fim + ".txt"
                                    : QString::fromUtf8("SpedFiscal/PISCOFINS/EFDContribuições_11222333000181_") +
                                          Inicio + "_" + Fim + ".txt");
}

// Everything in a folder, hidden entries included.
inline QStringList Conteudo(const QString& Pasta)
{
    // Hidden and System make leftover temporary files show up, and NoDotAndDotDot drops "." and
    // "..", so an empty list means nothing was left in the folder.
    return QDir(Pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

inline QByteArray Ler(const QString& Nome)
{
    QFile f(Nome);
    // A file that cannot be opened yields the marker text instead of an exception, so a content
    // comparison fails with a readable value rather than aborting the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

inline void Gravar(const QString& Nome, const QByteArray& Bytes)
{
    // Missing parent folders are created first, so a file can be put exactly where a save would
    // write it; a failed open or a short write throws.
    QDir().mkpath(QFileInfo(Nome).path());
    QFile f(Nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size())
        throw std::runtime_error(("cannot write " + Nome).toStdString());
}

// An earlier file of `Tamanho` bytes that no save would write: every byte of it is checked afterwards.
inline QByteArray ArquivoAnterior(int Tamanho = 4096)
{
    QByteArray b;
    // Each line carries a rising counter, so every line differs and a shifted or partly
    // overwritten copy cannot compare equal.
    for (int i = 0; b.size() < Tamanho; ++i)
        b += "|0000|ARQUIVO ANTERIOR|" + QByteArray::number(i) + "|\r\n";
    // The last appended line usually overshoots; left cuts the result to exactly Tamanho bytes,
    // possibly in the middle of a line.
    return b.left(Tamanho);
}

// The lines of a written file (Windows-1252, CR LF).
inline QStringList Linhas(const QString& Nome)
{
    // fromLatin1 turns each byte into one character, so no byte is lost or merged while splitting
    // on CR LF.
    QStringList l = QString::fromLatin1(Ler(Nome)).split(QStringLiteral("\r\n"));
    // A file ending in CR LF leaves an empty last piece, which is dropped so the count equals the
    // written lines; a missing file gives the single marker line.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

inline QSqlDatabase Abrir(const QString& Conexao, const QString& Banco)
{
    // Opens a further named session on one of the test databases, for checks that must run outside
    // the editor's connections.
    return vireo::test::openConnection(Conexao, Banco);
}

// A SPED database and an ERP database (its PARAMETRO table only) of this test, and the filings stored in them.
class TBancos {
public:
    TBancos()
    {
        // The connection names given here are the ones Executar, Valor and Consulta look up later,
        // so every query of this class goes through these sessions.
        Sped = shelltest::CreateSped(QStringLiteral("gravacao_sped"));
        Erp = vireo::test::createDatabase(QStringLiteral("gravacao_erp"), QStringLiteral("gravacao_erp"));
        // The ERP database gets just this table, created through the "gravacao_erp" connection.
        Executar(QStringLiteral("CREATE TABLE PARAMETRO (PARAMETRO_CONTROLE INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                                "DESCRICAO VARCHAR(60) NOT NULL, TIPO_VALOR VARCHAR(1) NULL, VALOR_INTEIRO INT NULL)"),
                 QStringLiteral("gravacao_erp"));
    }

    // Throws with the statement and the server's error text, so a failing setup step stops the
    // test where it happened; without a connection name it runs on the SPED database.
    void Executar(const QString& Sql, const QString& Conexao = QStringLiteral("gravacao_sped")) const
    {
        QSqlQuery q(QSqlDatabase::database(Conexao));
        if (!q.exec(Sql))
            throw std::runtime_error(("statement failed: " + Sql + ": " + q.lastError().text()).toStdString());
    }
    // Returns the first column of the first row; an empty result throws as a failure does.
    QVariant Valor(const QString& Sql) const
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("gravacao_sped")));
        if (!q.exec(Sql) || !q.next())
            throw std::runtime_error(("query failed: " + Sql).toStdString());
        return q.value(0);
    }
    QStringList Consulta(const QString& Sql) const
    {
        return vireo::test::queryRows(QStringLiteral("gravacao_sped"), Sql);
    }
    // EMPRESA_CONTROLE and kEmpresa are prepended, so Colunas and Valores list only the other
    // columns; values are pasted into the SQL text, so text values need their quotes from the
    // caller.
    int Inserir(const QString& Tabela, const QString& Colunas, const QString& Valores) const
    {
        Executar("INSERT INTO `" + Tabela + "` (EMPRESA_CONTROLE, " + Colunas + ") VALUES (" +
                 QString::number(kEmpresa) + ", " + Valores + ")");
        // LAST_INSERT_ID is read on the same connection right after the insert, so it is the
        // auto-increment key of the row just added.
        return Valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    }

    // A filing of January 2024 with block 0, `Documentos` invoices (each with an item and, for EFD ICMS/IPI, its
    // analytic register) and, for EFD Contribuições, a service document. Returns its key.
    int NovoArquivo(TTipo Tipo, int Documentos = 3, const QString& CodVer = QStringLiteral("018"),
                    const QString& Inicio = QStringLiteral("2024-01-01"),
                    const QString& Fim = QStringLiteral("2024-01-31")) const
    {
        // Only the ICMS builder uses CodVer, Inicio and Fim; the Contribuições builder always
        // writes its own fixed period.
        return Tipo == TTipo::ICMS ? NovoICMS(Documentos, CodVer, Inicio, Fim) : NovoPISCOFINS(Documentos);
    }

    // The filing row as the save leaves it and the filing's 9900 rows, for "nothing changed" checks.
    QString Estado(int Id) const
    {
        const QString f = QString::number(Id);
        // Two results compare equal only when the same three columns and the same 9900 pairs, in
        // key order, are stored.
        return Consulta("SELECT SPEDGERADO, Registro0990QTD_LIN, Registro9999_QTD_LIN FROM REGISTRO0000 WHERE "
                        "Registro0000Id = " + f).join(u'/') +
               " 9900: " +
               Consulta("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f +
                        " ORDER BY Registro9900Id").join(u',');
    }
    // Counts the 9900 rows stored for the filing, whatever their content.
    int Linhas9900(int Id) const
    {
        return Valor("SELECT COUNT(*) FROM REGISTRO9900 WHERE Registro0000Id = " + QString::number(Id)).toInt();
    }

    // What the two creation calls returned; tests pass them to TEditor as its database arguments.
    QString Sped, Erp;

private:
    int NovoICMS(int Documentos, const QString& CodVer, const QString& Inicio, const QString& Fim) const
    {
        // SPEDGERADO starts at 0. IND_MOV is 0 for blocks 0, C and 1, which get rows below, and 1
        // for B, D, E, G, H and K, which get none.
        Executar("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, COD_VER, COD_FIN, DT_INI, DT_FIN, "
                 "Empresa_NOME, Empresa_CNPJ, UF, Empresa_IE, COD_MUN, PerfilArquivo, IND_ATIV, Registro0100NOME, "
                 "Registro0100CPF, Registro0100CRC, Registro0100COD_MUN, Regstro0001IND_MOV, RegistroB001IND_MOV, "
                 "RegistroC001IND_MOV, RegistroD001IND_MOV, RegistroE001IND_MOV, RegistroG001IND_MOV, "
                 "RegistroH001IND_MOV, RegistroK001IND_MOV, Registro1001IND_MOV) VALUES (" +
                 QString::number(kEmpresa) + ", 1, 0, '" + CodVer + "', 0, '" + Inicio + "', '" + Fim +
                 "', 'EMPRESA TESTE LTDA', '11222333000181', 'SP', '110042490114', '3550308', 0, 0, "
                 "'MARIA CONTADORA', '12345678909', '1SP123456', '3550308', 0, 1, 0, 1, 1, 1, 1, 1, 0)");
        // This key becomes Registro0000Id of every child row inserted below.
        const int id = Valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
        const QString f = QString::number(id);
        // Participant F001, unit UN and item P001 are the codes the invoices and their items refer
        // to.
        Inserir("REGISTRO0150", "Registro0000Id, COD_PART, NOME, COD_PAIS, CNPJ, IE, COD_MUN, END, NUM, BAIRRO",
                f + ", 'F001', 'FORNECEDOR UM LTDA', '01058', '33444555000172', '123456789', 3304557, 'AV BRASIL', "
                    "'300', 'CENTRO'");
        Inserir("REGISTRO0190", "Registro0000Id, UNID, DESCR", f + ", 'UN', 'UNIDADE'");
        Inserir("REGISTRO0200", "Registro0000Id, COD_ITEM, DESCR_ITEM, UNID_INV, TIPO_ITEM, COD_NCM, ALIQ_ICMS",
                f + ", 'P001', 'CERVEJA LATA', 'UN', '00', '22030000', 18");
        // Invoices are numbered from 1, so with the default of 3 NUM_DOC takes 1, 2 and 3; with 0
        // none is inserted while block C keeps its "with data" indicator.
        for (int i = 1; i <= Documentos; ++i) {
            // The amounts agree: ICMS 180 is 18% of 1000, PIS 16.5 is 1.65% of 1000 and COFINS 76
            // is 7.6% of 1000, repeated on the single item.
            const QString c = QString::number(Inserir(
                "REGISTROC100",
                "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC, DT_E_S, "
                "VL_DOC, IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, IND_FRT, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, "
                "VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST",
                f + ", 0, 1, 'F001', '55', '00', '1', '" + QString::number(i) +
                    "', '2024-01-05', '2024-01-06', 1000, 1, 0, 0, 1000, 9, 0, 0, 0, 1000, 180, 0, 0, 0, 16.5, 76, "
                    "0, 0"));
            Inserir("REGISTROC170",
                    "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, VL_DESC, IND_MOV, CST_ICMS, CFOP, "
                    "VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, IND_APUR, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, "
                    "VL_BC_COFINS, ALIQ_COFINS, VL_COFINS",
                    c + ", 1, 'P001', 100, 'UN', 1000, 0, 0, '000', '1102', 1000, 18, 180, 0, '50', 1000, 1.65, "
                        "16.5, '50', 1000, 7.6, 76");
            // The analytic row repeats the one item's CST, CFOP and values, so its totals equal
            // the invoice's.
            Inserir("REGISTROC190",
                    "RegistroC100Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, "
                    "VL_ICMS_ST, VL_RED_BC, VL_IPI",
                    c + ", '000', '1102', 18, 1000, 1000, 180, 0, 0, 0, 0");
        }
        // Gives block 1 the row its IND_MOV of 0 announces.
        Inserir("REGISTRO1600", "Registro0000Id, COD_PART, TOT_CREDITO, TOT_DEBITO", f + ", 'F001', 100, 50");
        return id;
    }

    int NovoPISCOFINS(int Documentos) const
    {
        // SPEDTipo is 0 here; blocks 0, A, C and M are marked as having data.
        Executar("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, DT_INI, DT_FIN, Empresa_NOME, "
                 "Empresa_CNPJ, UF, COD_MUN, IND_NAT_PJ, Regstro0001IND_MOV, Registro0110COD_INC_TRIB, "
                 "Registro0110IND_APRO_CRE, Registro0110COD_TIPO_CON, RegistroA001IND_MOV, RegistroC001IND_MOV, "
                 "RegistroM001IND_MOV) VALUES (" +
                 QString::number(kEmpresa) +
                 ", 0, 0, '2024-01-01', '2024-01-31', 'EMPRESA TESTE LTDA', '11222333000181', 'SP', '3550308', "
                 "'00', 0, 1, 1, 1, 0, 0, 1)");
        const int id = Valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
        const QString f = QString::number(id);
        // The establishment's key links the participant, unit and item rows below to it.
        const QString e = QString::number(Inserir("REGISTRO0140", "Registro0000Id, COD_EST, NOME, CNPJ, UF, COD_MUN",
                                                  f + ", '1', 'EMPRESA TESTE LTDA', '11222333000181', 'SP', 3550308"));
        Inserir("REGISTRO0150", "Registro0000Id, Registro0140Id, COD_PART, NOME, COD_PAIS, CNPJ, COD_MUN",
                f + ", " + e + ", 'P1', 'CLIENTE UM', '01058', '11444777000161', 3304557");
        Inserir("REGISTRO0190", "Registro0000Id, Registro0140Id, UNID, DESCR", f + ", " + e + ", 'UN', 'UNIDADE'");
        Inserir("REGISTRO0200", "Registro0000Id, Registro0140Id, COD_ITEM, DESCR_ITEM, UNID_INV, TIPO_ITEM",
                f + ", " + e + ", '100', 'PRODUTO', 'UN', '00'");
        const QString a010 = QString::number(Inserir("REGISTROA010", "Registro0000Id, CNPJ", f + ", '11222333000181'"));
        // One service document with COD_SIT "00" and number "55" under the single A010.
        NovoA100(a010, QStringLiteral("00"), QStringLiteral("55"));
        const QString c010 = QString::number(Inserir("REGISTROC010", "Registro0000Id, CNPJ", f + ", '11222333000181'"));
        // The same numbering as the ICMS invoices; here 90 is 18% of 500, 8.25 is 1.65% of 500 and
        // 38 is 7.6% of 500.
        for (int i = 1; i <= Documentos; ++i) {
            const QString c100 = QString::number(Inserir(
                "REGISTROC100",
                "Registro0000Id, RegistroC010Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, "
                "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_MERC, IND_FRT, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS",
                f + ", " + c010 + ", 1, 0, 'P1', '55', '00', '1', '" + QString::number(i) +
                    "', '2024-01-05', '2024-01-05', 500, 1, 0, 500, 0, 500, 90, 8.25, 38"));
            Inserir("REGISTROC170",
                    "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, IND_MOV, CST_ICMS, CFOP, VL_BC_ICMS, "
                    "ALIQ_ICMS, VL_ICMS, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, "
                    "ALIQ_COFINS, VL_COFINS",
                    c100 + ", 1, '100', 2, 'UN', 500, 0, '000', '5102', 500, 18, 90, '01', 500, 1.65, 8.25, '01', "
                           "500, 7.6, 38");
        }
        return id;
    }

public:
    // A service document of the filing's A010 with its item; `Situacao` is the stored COD_SIT.
    void NovoA100(const QString& A010, const QString& Situacao, const QString& Numero) const
    {
        // A010 is the key as text, pasted into the insert; PIS 16.5 and COFINS 76 are 1.65% and
        // 7.6% of the 1000 base.
        const QString a100 = QString::number(
            Inserir("REGISTROA100",
                    "RegistroA010Id, IND_OPER, IND_EMIT, COD_PART, COD_SIT, SER, NUM_DOC, DT_DOC, DT_EXE_SERV, VL_DOC, "
                    "IND_PGTO, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_ISS",
                    A010 + ", 1, 0, 'P1', '" + Situacao + "', '1', '" + Numero +
                        "', '2024-01-10', '2024-01-10', 1000, 0, 1000, 16.5, 1000, 76, 50"));
        Inserir("REGISTROA170",
                "RegistroA100Id, NUM_ITEM, CODIGO_ITEM, DESCR_COMPL, VL_ITEM, IND_ORIG_CRED, CST_PIS, VL_BC_PIS, "
                "ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS",
                a100 + ", 1, '100', 'SERVICO', 1000, 0, '01', 1000, 1.65, 16.5, '01', 1000, 7.6, 76");
    }
};

using vireo::test::ConexaoPrograma;

// The editor of one filing on connections of its own, as the edit command leaves its modules, and its
// "Salvar arquivo" without the window.
class TEditor {
public:
    TEditor(TTipo Tipo, const QString& Sped, const QString& Erp, int Id, const QString& Pasta,
            const QString& Conexao = QStringLiteral("editor"))
        : FTipo(Tipo), FPasta(Pasta)
    {
        // The connection names come from Conexao, so two editors alive at once need different
        // Conexao values to get separate sessions.
        dbSped = ConexaoPrograma(Conexao + "_sped", Sped);
        dbErp = ConexaoPrograma(Conexao + "_erp", Erp);
        // Restricts the modules' REGISTRO0000 dataset to the one filing; it is applied after that
        // dataset opens and before the other registered datasets are opened.
        const QString filtro = QStringLiteral("[Registro0000Id] = %1").arg(Id);
        if (Tipo == TTipo::ICMS) {
            FIcms = std::make_unique<TDMSPEDFiscal>(dbSped.get(), dbErp.get(), kEmpresa);
            // The second ICMS module is built from the first and goes to the ICMS output together
            // with it.
            FIcms2 = std::make_unique<TDMSPEDFiscal2>(*FIcms);
            Abrir(*FIcms->Tbl0000, filtro, FIcms->RegisterDatasets());
            FSaidaIcms = std::make_unique<TArquivoSpeedFiscalICMS>(*FIcms, *FIcms2, Pasta);
        } else {
            FPis = std::make_unique<TDMSPEDPISCOFINS>(dbSped.get(), dbErp.get(), kEmpresa);
            Abrir(*FPis->Tbl0000, filtro, FPis->RegisterDatasets());
            FSaidaPis = std::make_unique<TArquivoSpeedFiscalPISCOFINS>(*FPis, Pasta);
        }
    }
    ~TEditor()
    {
        // The outputs go first, then the second ICMS module before the one it was built from;
        // dbSped and dbErp are declared before every module, so they are destroyed after all of
        // them.
        FSaidaIcms.reset();
        FSaidaPis.reset();
        FIcms2.reset();
        FIcms.reset();
        FPis.reset();
    }

    // Exactly one output is set by the constructor, so this dispatch always reaches the one of the
    // editor's kind.
    QString Salvar() { return FSaidaIcms ? FSaidaIcms->SalvarArquivo() : FSaidaPis->SalvarArquivo(); }
    const geracao::TRelatorioGeracao& Relatorio() const
    {
        return FSaidaIcms ? FSaidaIcms->Relatorio() : FSaidaPis->Relatorio();
    }
    // Uses Destino's default period, so it names the wrong file for a filing stored with other
    // dates.
    QString Arquivo() const { return Destino(FTipo, FPasta); }
    // The filing row and its block 9 rows as the editor's modules hold them.
    Dataset& Tbl0000() const { return FIcms ? *FIcms->Tbl0000 : *FPis->Tbl0000; }
    Dataset& Tbl9900() const { return FIcms ? *FIcms->Tbl9900 : *FPis->Tbl9900; }
    Dataset& TblC100() const { return FIcms ? *FIcms->TblC100 : *FPis->TblC100; }
    // The server's id of the editor's SPED session.
    qint64 Sessao() const { return ValorDaSessao(QStringLiteral("SELECT CONNECTION_ID()")); }
    // The rows the editor's SPED session has changed or deleted so far, committed or not (server counters).
    qint64 LinhasAlteradas() const
    {
        // The counters add up over the session's whole life, so tests compare readings taken
        // before and after a save.
        return ValorDaSessao(QStringLiteral("SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS "
                                            "WHERE VARIABLE_NAME IN ('HANDLER_UPDATE', 'HANDLER_DELETE')"));
    }

    std::unique_ptr<Connection> dbSped, dbErp;

private:
    // Opens a one-off dataset on the editor's SPED connection and reads its first field as a
    // 64-bit value.
    qint64 ValorDaSessao(const QString& Sql) const
    {
        Dataset q(dbSped.get());
        q.SetSQL(Sql);
        q.Open();
        return q.Fields(0).AsLargeInt();
    }

    // Registros is whatever RegisterDatasets returns; it only needs to iterate over Dataset
    // pointers.
    template <class Registros>
    static void Abrir(Dataset& Tbl0000, const QString& Filtro, const Registros& Datasets)
    {
        Tbl0000.Open();
        Tbl0000.SetFilter(Filtro);
        Tbl0000.SetFiltered(true);
        for (Dataset* ds : Datasets)
            ds->Open();
    }

    TTipo FTipo;
    QString FPasta;
    // FIcms, FIcms2 and FSaidaIcms are set only for ICMS, and FPis and FSaidaPis only for
    // Contribuições; the accessors above choose by which pointer is non-null.
    std::unique_ptr<TDMSPEDFiscal> FIcms;
    std::unique_ptr<TDMSPEDFiscal2> FIcms2;
    std::unique_ptr<TDMSPEDPISCOFINS> FPis;
    std::unique_ptr<TArquivoSpeedFiscalICMS> FSaidaIcms;
    std::unique_ptr<TArquivoSpeedFiscalPISCOFINS> FSaidaPis;
};

// The Gerar of a run of Gravacao that writes Conteudo (two lines) as the new file and stores those counts.
inline std::function<void()> GerarCurto(gravacaosped::TGravacao& Gravacao, TEditor& Editor,
                                 std::unique_ptr<TArquivoSaida>& Saida, const QString& Arquivo,
                                 const QByteArray& Conteudo)
{
    // Gravacao, Editor and Saida are captured by reference and must outlive the returned function;
    // Arquivo and Conteudo are copied.
    return [&Gravacao, &Editor, &Saida, Arquivo, Conteudo] {
        // The output object is left in the caller's Saida, so the test decides when it is closed
        // or released.
        Saida = std::make_unique<TArquivoSaida>(Arquivo);
        Saida->Escrever(Conteudo.constData(), Conteudo.size());
        Dataset& t = Editor.Tbl0000();
        Dataset& t9900 = Editor.Tbl9900();
        // GravarTotais is given the fields the callback changes; the callback records SPEDGERADO 1
        // and a 9999 count of 2, matching the two lines of Conteudo.
        Gravacao.GravarTotais(t, t9900, {"SPEDGERADO", "Registro9999_QTD_LIN"}, [&] {
            t.FieldByName("SPEDGERADO").SetAsInteger(1);
            t.FieldByName("Registro9999_QTD_LIN").SetAsInteger(2);
            // Deletes until the dataset is empty, then stores a single 9900 row counting one 9999
            // register.
            while (!t9900.IsEmpty())
                t9900.Delete();
            gravacaosped::InserirRegistro9900(t9900, 1, "9999");
        });
    };
}

// A table of the SPED database held by another session (LOCK TABLES ... WRITE, from a thread of its own), so a
// save stops at the first statement that reads it. When a session waits on it, AoEsperar runs in that thread with
// the waiting session's id; the table is then unlocked (or at Soltar, or when this object goes).
class TTravaDeTabela {
public:
    TTravaDeTabela(const QString& Banco, const QString& Tabela,
                   std::function<void(QSqlDatabase&, qint64)> AoEsperar = {})
        : FAoEsperar(std::move(AoEsperar))
    {
        // Lives on the constructor's stack: the thread writes it once, and the constructor stops
        // reading it as soon as it leaves 0.
        std::atomic<int> pronta{0};
        // The connection is opened inside the thread because a Qt SQL connection may only be used
        // by the thread that created it; the object's address makes its name unique among live
        // locks.
        FLinha = std::thread([this, Banco, Tabela, &pronta] {
            const QString nome = QStringLiteral("trava_%1").arg(reinterpret_cast<quintptr>(this));
            {
                QSqlDatabase db = vireo::test::openConnection(nome, Banco);
                QSqlQuery q(db);
                const bool travada = q.exec("LOCK TABLES `" + Tabela + "` WRITE");
                pronta = travada ? 1 : -1; // the constructor returns now: `pronta` is not read again here
                // Even without Soltar the lock is released after 60 seconds, so a test that never
                // releases it cannot block the server indefinitely.
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (travada && !FSoltar && std::chrono::steady_clock::now() < limite) {
                    QSqlQuery espera(db);
                    // Looks for another session of the same database queued behind the lock; the
                    // poll repeats every 20 ms.
                    if (espera.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                                   "AND ID <> CONNECTION_ID() AND STATE LIKE "
                                                   "'Waiting for table metadata lock%'")) &&
                        espera.next()) {
                        // FSessao is stored before FEsperou, so a thread that sees FEsperou true
                        // also reads the waiting session's id.
                        FSessao = espera.value(0).toLongLong();
                        FEsperou = true;
                        if (FAoEsperar) {
                            // With a callback, it runs once on the lock's own connection while the
                            // lock is still held, and the loop then ends; without one, polling
                            // goes on until Soltar or the time limit, refreshing FSessao each
                            // round.
                            FAoEsperar(db, FSessao);
                            break;
                        }
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                // The inner block ends the query and the database handle before removeDatabase, so
                // the connection is no longer in use when it is removed.
                q.exec(QStringLiteral("UNLOCK TABLES"));
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
        // Blocks until the thread reports whether LOCK TABLES succeeded.
        while (pronta == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (pronta < 0) {
            // A throwing constructor runs no destructor, so the thread is joined here; destroying
            // a joinable std::thread would terminate the program.
            FLinha.join();
            throw std::runtime_error(("cannot lock " + Tabela).toStdString());
        }
    }
    ~TTravaDeTabela() { Soltar(); }

    // Waits until a session waits on the table (at most `Segundos`); true when one did.
    bool AguardarEspera(int Segundos = 30) const
    {
        // Returns false on timeout; once a wait has been seen it stays true.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(Segundos);
        while (!FEsperou && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return FEsperou;
    }
    void Soltar()
    {
        // The thread sees the flag at its next loop check, within about 20 ms; if the callback is
        // still running, the join waits for it to return.
        FSoltar = true;
        // After the first join the thread is no longer joinable, so later calls, including the
        // destructor's, return at once.
        if (FLinha.joinable())
            FLinha.join();
    }
    // 0 until a waiting session has been seen.
    qint64 Sessao() const { return FSessao; }

private:
    std::function<void(QSqlDatabase&, qint64)> FAoEsperar;
    std::thread FLinha;
    std::atomic<bool> FSoltar{false};
    std::atomic<bool> FEsperou{false};
    std::atomic<qint64> FSessao{0};
};

} // namespace gravacaotest
