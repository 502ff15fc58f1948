// "Excluir" on a register with children, in both editors: the row and its whole cascade are one transaction.
// Another user holds the last child the cascade reaches, past the server's wait, or the connection is lost while the
// delete waits for it: every row is still there, in the database and in the editor's datasets and line counters,
// the box says nothing was kept, and once the other user lets go the same "Excluir" takes it all. The same when the
// server itself goes down in the wait and comes back: no child is ever left without its register. What the editor
// shows is told of the delete once it is committed, not before.
#include "SessaoRival.h"
#include "TestServer.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "platform/data/DatabaseError.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "store_contribuicoes/EpcTestSupport.h"
#include "store_icms_ipi/StoreTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>

namespace {

const char* const kNadaGravado =
    "Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e não os liberou a tempo: o "
    "servidor parou de esperar por eles e interrompeu esta operação. Nada do que esta operação fez foi gravado: "
    "execute-a de novo quando ele terminar.\n\nMensagem do servidor: Lock wait timeout exceeded; try restarting "
    "transaction";

// Every row of every table of the program's database, as text, one line each.
std::string Conteudo(const QString& conexao)
{
    QSqlDatabase db = QSqlDatabase::database(conexao);
    QSqlQuery tabelas(db);
    EXPECT_TRUE(tabelas.exec("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME NOT IN ('PARAMETRO', 'RIVAL_PESO') ORDER BY TABLE_NAME"));
    QStringList linhas;
    while (tabelas.next()) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT * FROM `" + tabelas.value(0).toString() + "` ORDER BY 1"));
        while (q.next()) {
            QStringList valores{tabelas.value(0).toString()};
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            linhas << valores.join(QLatin1Char('|'));
        }
    }
    return linhas.join(QLatin1Char('\n')).toStdString();
}

// What the editor holds: the rows of each register dataset (as its grid lists them) and the line counters.
struct TMemoria {
    std::vector<std::pair<QString, int>> Linhas;
    std::vector<int> Contadores;
    bool operator==(const TMemoria&) const = default;
};
TMemoria Memoria(const std::vector<Dataset*>& registros, const std::vector<int>& contadores)
{
    TMemoria m;
    for (Dataset* ds : registros)
        m.Linhas.emplace_back(ds->Name(), ds->Active() ? ds->RecordCount() : -1);
    m.Contadores = contadores;
    return m;
}

// The failure the editor's button handed to the program's handler, and the boxes it showed.
class Falhas {
public:
    Falhas()
    {
        FHandler = SetExceptionHandler([this](QWidget*, const std::exception& e) {
            auto* db = dynamic_cast<const EDBEngineError*>(&e);
            Codigos.push_back(db ? db->ErrorCode() : 0);
            Mensagens << QString::fromUtf8(e.what());
        });
        FCaixas = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            Perguntas << r.Text;
            return int(mrYes);
        });
    }
    ~Falhas()
    {
        SetExceptionHandler(FHandler);
        SetMessageBoxHook(FCaixas);
    }
    std::vector<int> Codigos;
    QStringList Mensagens, Perguntas;

private:
    TExceptionHandler FHandler;
    TMessageBoxHook FCaixas;
};

// One editor on a filing of its kind; the rows of a case are added under it through the data module.
struct TEditor {
    virtual ~TEditor() = default;
    virtual Connection& Sped() = 0;
    virtual QString Banco() const = 0;
    virtual QString Conexao() const = 0;
    virtual std::vector<Dataset*> Registros() = 0;
    virtual std::vector<int> Contadores() = 0;
    virtual QPushButton* Excluir(const QString& codigo) = 0;
    virtual Dataset& Arquivo() = 0;  // the filing row, which the editor keeps in edit
    virtual void Fechar() = 0;       // the editor form goes
    virtual void ExcluirArquivo() = 0;  // the filing's own delete, as the main window's "Excluir" runs it
    virtual QPushButton* Salvar() = 0;  // "Salvar arquivo"
    virtual Connection& ERP() = 0;
    virtual QString PastaSaida() = 0;   // where it writes the file
    QTemporaryDir pasta;                // the program's folder
    // The register dataset of table REGISTRO<codigo>.
    Dataset& Registro(const QString& codigo)
    {
        for (Dataset* ds : Registros())
            if (ds->UpdateTable() == "REGISTRO" + codigo)
                return *ds;
        throw std::runtime_error("no dataset for " + codigo.toStdString());
    }
};

struct TEditorICMS : TEditor {
    TEditorICMS()
    {
        amb.dbSped->AutoReconnect = true;  // as the program's
        amb.NovoArquivo();
        amb.AbrirRegistros();
    }
    void Abrir()
    {
        amb.dm->Tbl0000->Edit();
        form = std::make_unique<TFrmArquivoSpeedFiscalICMS>(*amb.dm, *amb.dm2, nullptr, pasta.path());
    }
    Connection& Sped() override { return *amb.dbSped; }
    QString Banco() const override { return amb.FSpedDb; }
    QString Conexao() const override { return "store_sql"; }
    std::vector<Dataset*> Registros() override
    {
        std::vector<Dataset*> r = amb.dm->RegisterDatasets();
        for (Dataset* ds : amb.dm2->RegisterDatasets())
            r.push_back(ds);
        return r;
    }
    std::vector<int> Contadores() override
    {
        const TDMSPEDFiscal& m = *amb.dm;
        return {m.FLinhas0, m.FLinhasC, m.FLinhasD, m.FLinhasE, m.FLinhasH, m.FLinhas1, m.FLinhasK,
                amb.dm2->_LinhasC, amb.dm2->_LinhasD};
    }
    QPushButton* Excluir(const QString& codigo) override { return form->Botao(codigo, "Excluir"); }
    Dataset& Arquivo() override { return *amb.dm->Tbl0000; }
    void Fechar() override { form.reset(); }
    void ExcluirArquivo() override { amb.dm->ExcluirArquivo(); }
    QPushButton* Salvar() override { return form->btnOk; }
    QString PastaSaida() override { return QDir(pasta.path()).filePath("SPEDFiscal/ICMS"); }
    Connection& ERP() override { return *amb.dbQuorda; }

    storetest::Ambiente amb;
    std::unique_ptr<TFrmArquivoSpeedFiscalICMS> form;
};

struct TEditorPISCOFINS : TEditor {
    TEditorPISCOFINS()
    {
        amb.dbSped->AutoReconnect = true;
        amb.NovoArquivo();
        amb.AbrirRegistros();
    }
    void Abrir()
    {
        amb.dm->Tbl0000->Edit();
        form = std::make_unique<TFrmArquivoSpeedFiscalPISCOFINS>(*amb.dm, nullptr, pasta.path());
    }
    Connection& Sped() override { return *amb.dbSped; }
    QString Banco() const override { return amb.FSpedDb; }
    QString Conexao() const override { return "epc_sql"; }
    std::vector<Dataset*> Registros() override { return amb.dm->RegisterDatasets(); }
    std::vector<int> Contadores() override
    {
        const TDMSPEDPISCOFINS& m = *amb.dm;
        return {m.FLinhas0, m.FLinhasA, m.FLinhasC, m.FLinhasM};
    }
    QPushButton* Excluir(const QString& codigo) override { return form->Botao(codigo, "Excluir"); }
    Dataset& Arquivo() override { return *amb.dm->Tbl0000; }
    void Fechar() override { form.reset(); }
    void ExcluirArquivo() override { amb.dm->ExcluirArquivo(); }
    QPushButton* Salvar() override { return form->btnOk; }
    QString PastaSaida() override { return QDir(pasta.path()).filePath("SpedFiscal/PISCOFINS"); }
    Connection& ERP() override { return *amb.dbQuorda; }

    epctest::Ambiente amb;
    std::unique_ptr<TFrmArquivoSpeedFiscalPISCOFINS> form;
};

// A register with children in either editor: what the case builds returns the table and key of the last row the
// cascade reaches before the register itself, and the tables of the register's subtree.
struct TCaso {
    const char* Nome;
    bool Contribuicoes;
    const char* Registro;
    std::function<std::pair<QString, qlonglong>(TEditor&)> Montar;
    std::vector<const char*> Subarvore;
    int Descontadas;  // lines the delete counts back out of the block counters (block C's opener and coupons)
};

using storetest::Ambiente;
using LinhaEPC = epctest::Ambiente;

const TCaso kCasos[] = {
    {"EFD ICMS/IPI C100 with its items and totals", false, "C100",
     [](TEditor& e) {
         TDMSPEDFiscal& dm = *static_cast<TEditorICMS&>(e).amb.dm;
         Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "1");
         Ambiente::NovaLinha(*dm.TblC140, "NUM_TIT", "1");
         Ambiente::NovaLinha(*dm.TblC141, "NUM_PARC", "1");
         Ambiente::NovaLinha(*dm.TblC141, "NUM_PARC", "2");
         Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "A");
         Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "B");
         Ambiente::NovaLinha(*dm.TblC190, "CFOP", "5102");
         return std::make_pair(QString("REGISTROC190"), Ambiente::NovaLinha(*dm.TblC190, "CFOP", "5405"));
     },
     {"REGISTROC100", "REGISTROC140", "REGISTROC141", "REGISTROC170", "REGISTROC190"}, 0},
    {"EFD ICMS/IPI C400 with its days", false, "C400",
     [](TEditor& e) {
         TDMSPEDFiscal& dm = *static_cast<TEditorICMS&>(e).amb.dm;
         Ambiente::NovaLinha(*dm.tblC400, "ECF_FAB", "FAB1");
         qlonglong dia = 0;
         for (const char* crz : {"1", "2"}) {
             dia = Ambiente::NovaLinha(*dm.tblC405, "NUM_COO_FIN", crz);
             Ambiente::NovaLinha(*dm.tblC410);
             Ambiente::NovaLinha(*dm.tblC420, "COD_TOT_PAR", "T18,00");
             Ambiente::NovaLinha(*dm.tblC425, "COD_ITEM", "A");
             Ambiente::NovaLinha(*dm.tblC460, "NUM_DOC", crz);
             Ambiente::NovaLinha(*dm.tblC470, "COD_ITEM", "A");
             Ambiente::NovaLinha(*dm.tblC490, "CFOP", "5102");
         }
         return std::make_pair(QString("REGISTROC405"), dia);
     },
     {"REGISTROC400", "REGISTROC405", "REGISTROC410", "REGISTROC420", "REGISTROC425", "REGISTROC460",
      "REGISTROC470", "REGISTROC490"}, 1 + 2 * 7},
    {"EFD Contribuições C100 with five items", true, "C100",
     [](TEditor& e) {
         TDMSPEDPISCOFINS& dm = *static_cast<TEditorPISCOFINS&>(e).amb.dm;
         LinhaEPC::NovaLinha(*dm.TblC010, {{"CNPJ", "11222333000181"}});
         LinhaEPC::NovaLinha(*dm.TblC100, {{"NUM_DOC", "1"}});
         LinhaEPC::NovaLinha(*dm.TblC110, {{"COD_INF", "1"}});
         qlonglong ultimo = 0;
         for (const char* item : {"A", "B", "C", "D", "E"})
             ultimo = LinhaEPC::NovaLinha(*dm.TblC170, {{"COD_ITEM", item}});
         return std::make_pair(QString("REGISTROC170"), ultimo);
     },
     {"REGISTROC100", "REGISTROC110", "REGISTROC170"}, 0},
    {"EFD Contribuições C490 with its C491 and C495", true, "C490",
     [](TEditor& e) {
         TDMSPEDPISCOFINS& dm = *static_cast<TEditorPISCOFINS&>(e).amb.dm;
         LinhaEPC::NovaLinha(*dm.TblC010, {{"CNPJ", "11222333000181"}});
         LinhaEPC::NovaLinha(*dm.TblC490, {{"COD_MOD", "2D"}});
         LinhaEPC::NovaLinha(*dm.TblC491, {{"COD_ITEM", "A"}, {"VL_ITEM", 818.76}});
         LinhaEPC::NovaLinha(*dm.TblC491, {{"COD_ITEM", "B"}, {"VL_ITEM", 10}});
         LinhaEPC::NovaLinha(*dm.TblC495, {{"COD_ITEM", "A"}});
         return std::make_pair(QString("REGISTROC495"), LinhaEPC::NovaLinha(*dm.TblC495, {{"COD_ITEM", "B"}}));
     },
     {"REGISTROC490", "REGISTROC491", "REGISTROC495"}, 5},
    {"EFD Contribuições C400 with its days", true, "C400",
     [](TEditor& e) {
         TDMSPEDPISCOFINS& dm = *static_cast<TEditorPISCOFINS&>(e).amb.dm;
         LinhaEPC::NovaLinha(*dm.TblC010, {{"CNPJ", "11222333000181"}});
         LinhaEPC::NovaLinha(*dm.TblC400, {{"ECF_FAB", "FAB1"}});
         qlonglong dia = 0;
         for (const char* coo : {"1", "2"}) {
             dia = LinhaEPC::NovaLinha(*dm.TblC405, {{"NUM_COO_FIN", coo}});
             LinhaEPC::NovaLinha(*dm.TblC481, {{"COD_ITEM", "A"}});
             LinhaEPC::NovaLinha(*dm.TblC485, {{"COD_ITEM", "A"}});
         }
         return std::make_pair(QString("REGISTROC405"), dia);
     },
     {"REGISTROC400", "REGISTROC405", "REGISTROC481", "REGISTROC485"}, 1 + 2 * 3},
};

std::unique_ptr<TEditor> NovoEditor(const TCaso& c, std::pair<QString, qlonglong>& ultimo)
{
    if (c.Contribuicoes) {
        auto e = std::make_unique<TEditorPISCOFINS>();
        ultimo = c.Montar(*e);
        e->Abrir();
        return e;
    }
    auto e = std::make_unique<TEditorICMS>();
    ultimo = c.Montar(*e);
    e->Abrir();
    return e;
}

qlonglong Linhas(TEditor& e, const std::vector<const char*>& tabelas)
{
    qlonglong n = 0;
    for (const char* t : tabelas) {
        QSqlQuery q(QSqlDatabase::database(e.Conexao()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t)) && q.next());
        n += q.value(0).toLongLong();
    }
    return n;
}

ConnectionParams Parametros(TEditor& e)
{
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = e.Banco();
    p.User = "root";
    return p;
}

// Stopped by another user's lock on the last child, then again by the connection lost while waiting for it; each
// time nothing of the cascade is kept, and the third "Excluir" goes through.
TEST(ExclusaoRegistro, ARegisterAndItsCascadeGoWholeOrNotAtAll)
{
    VIREO_REQUIRE_SERVER();
    for (const TCaso& c : kCasos) {
        SCOPED_TRACE(c.Nome);
        std::pair<QString, qlonglong> ultimo;
        std::unique_ptr<TEditor> e = NovoEditor(c, ultimo);
        // What the user typed in the filing's own fields, not saved yet, stays as typed whatever happens.
        e->Arquivo().FieldByName("Empresa_Email").SetAsString("digitado@empresa.com.br");
        const auto digitado = [&e] {
            return e->Arquivo().State() == dsEdit &&
                   e->Arquivo().FieldByName("Empresa_Email").AsString() == "digitado@empresa.com.br";
        };
        const std::string banco = Conteudo(e->Conexao());
        const TMemoria memoria = Memoria(e->Registros(), e->Contadores());
        const qlonglong subarvore = Linhas(*e, c.Subarvore);
        ASSERT_GT(subarvore, 3);
        const QString chave = "Registro" + ultimo.first.mid(8) + "Id";
        const QString tomar =
            QString("SELECT * FROM `%1` WHERE `%2` = %3 FOR UPDATE").arg(ultimo.first, chave).arg(ultimo.second);

        // Another user's lock past the server's wait (a second).
        {
            EsperaDeTrava(e->Sped(), 1);
            Falhas falhas;
            SessaoRival rival(Parametros(*e), tomar, QString());
            ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
            QElapsedTimer relogio;
            relogio.start();
            e->Excluir(c.Registro)->click();
            EXPECT_LT(relogio.elapsed(), 15000);
            EXPECT_EQ(rival.Terminar(), QString());
            ASSERT_EQ(falhas.Mensagens.size(), 1);
            EXPECT_EQ(falhas.Mensagens[0], QString::fromUtf8(kNadaGravado).arg(e->Banco()));
            EXPECT_EQ(falhas.Perguntas.size(), 1);
        }
        EXPECT_EQ(Conteudo(e->Conexao()), banco);
        EXPECT_TRUE(Memoria(e->Registros(), e->Contadores()) == memoria);
        EXPECT_FALSE(e->Sped().InTransaction());
        EXPECT_TRUE(digitado());

        // The connection lost while the cascade waits for the last child: the server ends the session.
        {
            EsperaDeTrava(e->Sped(), 20);
            Falhas falhas;
            SessaoRival rival(Parametros(*e), tomar, QString());
            ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
            QuedaNaEspera queda(Parametros(*e), SessaoDe(e->Sped()));
            e->Excluir(c.Registro)->click();
            EXPECT_TRUE(queda.Terminar());
            EXPECT_EQ(rival.Terminar(), QString());
            ASSERT_EQ(falhas.Codigos.size(), 1u) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_TRUE(Connection::IsConnectionLost(falhas.Codigos[0])) << falhas.Codigos[0];
        }
        EXPECT_EQ(Conteudo(e->Conexao()), banco);
        EXPECT_TRUE(Memoria(e->Registros(), e->Contadores()) == memoria);
        EXPECT_FALSE(e->Sped().InTransaction());
        EXPECT_TRUE(digitado());

        // Nobody in the way: the register goes with everything under it.
        {
            Falhas falhas;
            e->Excluir(c.Registro)->click();
            EXPECT_TRUE(falhas.Mensagens.isEmpty()) << falhas.Mensagens.join(" / ").toStdString();
        }
        EXPECT_EQ(Linhas(*e, c.Subarvore), 0);
        EXPECT_TRUE(digitado());
        EXPECT_EQ(std::count(banco.begin(), banco.end(), '\n') - subarvore,
                  std::ranges::count(Conteudo(e->Conexao()), '\n'));
        EXPECT_FALSE(e->Sped().InTransaction());
    }
}

// Follows a dataset as a control that shows it does, and notes whether the delete was committed each time it is told
// of a change (the register's row is gone for another session and the editor's connection holds no transaction):
// a control told earlier reads what the delete has not committed.
class Sonda : public DataLink {
public:
    Sonda(Dataset& ds, std::function<bool()> gravado) : FGravado(std::move(gravado)) { SetDataSet(&ds); }
    int Avisos = 0, AntesDoCommit = 0;

protected:
    void DataSetChanged() override { Anotar(); }
    void DataSetScrolled() override { Anotar(); }
    void RecordChanged(Field*) override { Anotar(); }
    void StateChanged() override { Anotar(); }

private:
    void Anotar()
    {
        ++Avisos;
        if (!FGravado())
            ++AntesDoCommit;
    }
    std::function<bool()> FGravado;
};

// Nothing the editor shows reads the database while the delete is open: the register's list and its children's are
// told of it once it is committed.
TEST(ExclusaoRegistro, WhatTheEditorShowsIsToldOnceTheDeleteIsCommitted)
{
    VIREO_REQUIRE_SERVER();
    for (const TCaso& c : kCasos) {
        SCOPED_TRACE(c.Nome);
        std::pair<QString, qlonglong> ultimo;
        std::unique_ptr<TEditor> e = NovoEditor(c, ultimo);
        Dataset& ds = e->Registro(c.Registro);
        Dataset* filho = nullptr;
        for (Dataset* d : e->Registros())
            if (d->Master() == &ds && !filho)
                filho = d;
        ASSERT_NE(filho, nullptr);
        const QString sql = QString("SELECT COUNT(*) FROM `%1` WHERE `%2` = %3")
                                .arg(ds.UpdateTable(), ds.KeyField())
                                .arg(ds.FieldByName(ds.KeyField()).AsLargeInt());
        const auto gravado = [&] {
            QSqlQuery q(QSqlDatabase::database(e->Conexao()));
            return !e->Sped().InTransaction() && q.exec(sql) && q.next() && q.value(0).toInt() == 0;
        };
        ASSERT_FALSE(gravado());
        Sonda lista(ds, gravado), filhos(*filho, gravado);
        Falhas falhas;
        e->Excluir(c.Registro)->click();
        ASSERT_TRUE(falhas.Mensagens.isEmpty()) << falhas.Mensagens.join(" / ").toStdString();
        EXPECT_TRUE(gravado());
        EXPECT_GE(lista.Avisos, 1);
        EXPECT_EQ(lista.AntesDoCommit, 0);
        EXPECT_GE(filhos.Avisos, 1);
        EXPECT_EQ(filhos.AntesDoCommit, 0);
    }
}

// Rows of a register table whose parent row (the table its Registro<code>Id column names) is not there.
qlonglong Orfaos(const QString& conexao)
{
    const QStringList ligacoes = vireo::test::queryRows(
        conexao, "SELECT c.TABLE_NAME, c.COLUMN_NAME, p.TABLE_NAME FROM information_schema.COLUMNS c "
                 "JOIN information_schema.TABLES p ON p.TABLE_SCHEMA = c.TABLE_SCHEMA AND p.TABLE_NAME = "
                 "CONCAT('REGISTRO', SUBSTRING(c.COLUMN_NAME, 9, CHAR_LENGTH(c.COLUMN_NAME) - 10)) "
                 "WHERE c.TABLE_SCHEMA = DATABASE() AND c.COLUMN_NAME LIKE 'Registro%Id' "
                 "AND p.TABLE_NAME <> c.TABLE_NAME");
    qlonglong orfaos = 0;
    for (const QString& l : ligacoes) {
        const QStringList t = l.split('|');
        orfaos += vireo::test::queryRows(conexao, QString("SELECT COUNT(*) FROM `%1` x WHERE x.`%2` <> 0 AND NOT "
                                                          "EXISTS (SELECT 1 FROM `%3` p WHERE p.`%2` = x.`%2`)")
                                                      .arg(t[0], t[1], t[2]))
                      .value(0)
                      .toLongLong();
    }
    return orfaos;
}

// A server of the test's own, which it may stop or whose commits it may hold without touching the other tests of the
// run. The test's own connections of the store helpers are opened on it, and again on the run's after it.
struct TServidorProprio {
    TServidorProprio() : Servidor({})
    {
        FecharConexoesDoTeste();
        vireo::test::useServer(Servidor.socket());
    }
    ~TServidorProprio() { FecharConexoesDoTeste(); }
    static void FecharConexoesDoTeste()
    {
        for (const char* nome : {"store_sql", "epc_sql"})
            if (QSqlDatabase::contains(nome))
                QSqlDatabase::database(nome, false).close();
    }
    vireo::test::OwnServer Servidor;
};

// The server goes down while the cascade waits for another user's lock on the last child, and comes back: the delete
// left nothing behind, and the next "Excluir" takes the register with every child (the editor's lists could not be
// read again while the server was down), never a child without its register; the filing's own delete after that
// leaves nothing either.
TEST(ExclusaoRegistro, AServerDownInTheMiddleLeavesNoChildWithoutItsRegister)
{
    VIREO_REQUIRE_SERVER();
    TServidorProprio proprio;
    vireo::test::OwnServer& servidor = proprio.Servidor;
    for (const TCaso& c : kCasos) {
        SCOPED_TRACE(c.Nome);
        std::pair<QString, qlonglong> ultimo;
        std::unique_ptr<TEditor> e = NovoEditor(c, ultimo);
        e->Sped().AutoConnect = true;  // as the program's: a link that could not be opened again opens on next use
        const std::string banco = Conteudo(e->Conexao());
        const TMemoria memoria = Memoria(e->Registros(), e->Contadores());
        const auto somar = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
        const QString chave = "Registro" + ultimo.first.mid(8) + "Id";
        const QString tomar =
            QString("SELECT * FROM `%1` WHERE `%2` = %3 FOR UPDATE").arg(ultimo.first, chave).arg(ultimo.second);
        {
            EsperaDeTrava(e->Sped(), 30);
            Falhas falhas;
            SessaoRival rival(Parametros(*e), tomar, QString());
            ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
            // The server stops while the cascade waits for the lock.
            NaEspera parada(Parametros(*e), SessaoDe(e->Sped()), [&servidor](QSqlDatabase&) {
                servidor.stop();
                return true;
            });
            e->Excluir(c.Registro)->click();
            ASSERT_TRUE(parada.Terminar());
            rival.Terminar();  // its session went with the server
            ASSERT_EQ(falhas.Codigos.size(), 1u) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_TRUE(Connection::IsConnectionLost(falhas.Codigos[0])) << falhas.Codigos[0];
        }
        servidor.start();
        QSqlDatabase teste = QSqlDatabase::database(e->Conexao(), false);
        teste.close();
        ASSERT_TRUE(teste.open());
        EXPECT_EQ(Conteudo(e->Conexao()), banco);
        EXPECT_FALSE(e->Sped().InTransaction());
        EXPECT_EQ(Memoria(e->Registros(), e->Contadores()).Contadores, memoria.Contadores);

        {
            Falhas falhas;
            e->Excluir(c.Registro)->click();
            EXPECT_TRUE(falhas.Mensagens.isEmpty()) << falhas.Mensagens.join(" / ").toStdString();
        }
        EXPECT_EQ(Orfaos(e->Conexao()), 0);
        EXPECT_EQ(Linhas(*e, c.Subarvore), 0);
        EXPECT_EQ(somar(e->Contadores()), somar(memoria.Contadores) - c.Descontadas);
        EXPECT_FALSE(e->Sped().InTransaction());

        e->Fechar();
        e->Arquivo().Cancel();
        e->ExcluirArquivo();
        EXPECT_EQ(Conteudo(e->Conexao()), "");
    }
}

// Each case of a C100 with its children, in its editor, a test of its own.
void NosDocumentos(const std::function<void(const TCaso&, TEditor&)>& teste)
{
    for (const TCaso& c : kCasos) {
        if (QString(c.Registro) != "C100")
            continue;
        SCOPED_TRACE(c.Nome);
        std::pair<QString, qlonglong> ultimo;
        std::unique_ptr<TEditor> e = NovoEditor(c, ultimo);
        teste(c, *e);
    }
}

// The rows of `ds`'s register the filing holds under the current row of its master (what its list shows).
qlonglong NoBanco(TEditor& e, Dataset& ds)
{
    Dataset& mestre = *ds.Master();
    QSqlQuery q(QSqlDatabase::database(e.Conexao()));
    EXPECT_TRUE(q.exec(QString("SELECT COUNT(*) FROM `%1` WHERE `%2` = %3")
                           .arg(ds.UpdateTable(), mestre.KeyField())
                           .arg(mestre.FieldByName(mestre.KeyField()).AsLargeInt())) &&
                q.next());
    return q.value(0).toLongLong();
}

// "Salvar arquivo", the file's viewer closed as soon as it shows; the lines of the file written, none without one.
QStringList SalvarArquivo(TEditor& e)
{
    QTimer visor;
    QObject::connect(&visor, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w);
                d && d->isVisible() && d->windowTitle().startsWith("Arquivo ") &&
                !dynamic_cast<TFrmArquivoSpeedFiscalICMS*>(d) && !dynamic_cast<TFrmArquivoSpeedFiscalPISCOFINS*>(d))
                d->accept();
    });
    visor.start(10);
    e.Salvar()->click();
    visor.stop();
    const QDir saida(e.PastaSaida());
    const QStringList arquivos = saida.entryList({"*.txt"}, QDir::Files);
    if (arquivos.size() != 1)
        return {};
    QFile f(saida.filePath(arquivos[0]));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

// The server stops while the COMMIT of a register's delete waits (another session holds every commit, as a backup
// does): nobody can tell whether the row went, and the box says so, naming the row and the database. While the server
// is down "Salvar arquivo" writes nothing, its lists being unread; once the server is back and the link opens again,
// the lists show what the database holds before any command, and the save writes the file of what it holds.
TEST(ExclusaoRegistro, ACommitWithoutAnswerIsToldAndTheListsAndTheFileShowWhatTheDatabaseHolds)
{
    VIREO_REQUIRE_SERVER();
    TServidorProprio proprio;
    vireo::test::OwnServer& servidor = proprio.Servidor;
    NosDocumentos([&](const TCaso& c, TEditor& e) {
        e.Sped().AutoConnect = true;  // as the program's
        // The save reads one parameter of the ERP.
        {
            const QString erp = vireo::test::createDatabase("exclusao_erp", "exclusao_erp");
            QSqlQuery(QSqlDatabase::database("exclusao_erp"))
                .exec("CREATE TABLE PARAMETRO (PARAMETRO_CONTROLE INT AUTO_INCREMENT PRIMARY KEY, DESCRICAO "
                      "VARCHAR(100), VALOR_INTEIRO INT)");
            QSqlDatabase::database("exclusao_erp").close();
            ConnectionParams p = Parametros(e);
            p.Database = erp;
            e.ERP().SetParams(p);
            e.ERP().Open();
        }
        // What a file needs of the filing row, typed into it as the editor keeps it.
        Dataset& arquivo = e.Arquivo();
        for (const auto& [coluna, valor] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"DT_FIN", "2024-01-31"},
                                                                     {"Empresa_NOME", "EMPRESA TESTE LTDA"},
                                                                     {"Empresa_CNPJ", "11222333000181"},
                                                                     {"UF", "SP"},
                                                                     {"COD_MUN", "3550308"}})
            arquivo.FieldByName(coluna).SetValue(valor);
        if (c.Contribuicoes) {
            for (const char* coluna :
                 {"Registro0110COD_INC_TRIB", "Registro0110IND_APRO_CRE", "Registro0110COD_TIPO_CON"})
                arquivo.FieldByName(coluna).SetAsInteger(1);
            for (const char* coluna :
                 {"Regstro0001IND_MOV", "RegistroA001IND_MOV", "RegistroC001IND_MOV", "RegistroM001IND_MOV"})
                arquivo.FieldByName(coluna).SetAsInteger(0);
        }
        Dataset& lista = e.Registro(c.Registro);
        const qlonglong escolhida = lista.FieldByName(lista.KeyField()).AsLargeInt();
        // A second document: once the first goes, its list moves to it and its lists read the server.
        lista.Insert();
        lista.FieldByName("NUM_DOC").SetAsString("2");
        lista.Post();
        ASSERT_TRUE(lista.Locate(lista.KeyField(), escolhida));
        ASSERT_EQ(NoBanco(e, lista), 2);
        {
            Falhas falhas;
            CommitsPresos commits(Parametros(e));
            ASSERT_TRUE(commits.EsperarTomada()) << commits.Terminar().toStdString();
            NaEspera parada(
                Parametros(e), SessaoDe(e.Sped()),
                [&servidor](QSqlDatabase&) {
                    servidor.stop();
                    return true;
                },
                "COMMIT");
            e.Excluir(c.Registro)->click();
            ASSERT_TRUE(parada.Terminar());
            commits.Terminar();  // its session went with the server
            ASSERT_EQ(falhas.Codigos.size(), 1u) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_TRUE(Connection::IsConnectionLost(falhas.Codigos[0])) << falhas.Codigos[0];
            // The server stopping lets the held commits go as it ends the sessions: the COMMIT may go through, and
            // then the link goes before the lists can show it.
            const QString& m = falhas.Mensagens[0];
            const QString linha = QString("Registro C100 (código %1)").arg(escolhida);
            const QString incerta =
                QString::fromUtf8("%1: a conexão com o banco de dados \"%2\" caiu enquanto a exclusão era confirmada, "
                                  "e não foi possível saber se o registro foi excluído. A lista será lida novamente "
                                  "assim que a conexão voltar")
                    .arg(linha, e.Banco());
            const QString excluida = QString::fromUtf8("%1 foi excluído, mas a conexão com o banco de dados \"%2\" "
                                                       "caiu antes que as listas do arquivo fossem lidas novamente")
                                         .arg(linha, e.Banco());
            EXPECT_TRUE(m.startsWith(incerta) || m.startsWith(excluida)) << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8("\n\nMensagem do servidor: "))) << m.toStdString();
        }
        EXPECT_FALSE(e.Sped().InTransaction());

        // The server still down: the save cannot read the lists again, and writes nothing.
        {
            Falhas falhas;
            EXPECT_TRUE(SalvarArquivo(e).isEmpty());
            ASSERT_EQ(falhas.Mensagens.size(), 1) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_TRUE(falhas.Mensagens[0].contains(QString::fromUtf8("banco de dados \"%1\"").arg(e.Banco())))
                << falhas.Mensagens[0].toStdString();
            EXPECT_TRUE(falhas.Mensagens[0].contains(QString::fromUtf8("não respondeu")))
                << falhas.Mensagens[0].toStdString();
        }

        // Back. EFD ICMS/IPI: the link opens again (as the keep-alive or the next command opens it), and the list shows
        // what the database holds without a command. EFD Contribuições: "Salvar arquivo" is the first to meet it, and
        // reads the list again before anything else.
        servidor.start();
        QSqlDatabase teste = QSqlDatabase::database(e.Conexao(), false);
        teste.close();
        ASSERT_TRUE(teste.open());
        e.ERP().ReopenIfDropped();
        const bool salvarPrimeiro = c.Contribuicoes;
        if (!salvarPrimeiro) {
            e.Sped().ReopenIfDropped();
            QCoreApplication::processEvents();
        }
        const qlonglong guardadas = NoBanco(e, lista);
        if (!salvarPrimeiro) {
            EXPECT_EQ(lista.RecordCount(), guardadas);
            EXPECT_EQ(lista.Locate(lista.KeyField(), escolhida), guardadas == 2);
        }

        // The file writes what the database holds, which the list shows.
        {
            Falhas falhas;
            const QStringList linhas = SalvarArquivo(e);
            ASSERT_FALSE(linhas.isEmpty()) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_EQ(linhas.filter(QRegularExpression("^\\|C100\\|")).size(), guardadas);
        }
        EXPECT_EQ(lista.RecordCount(), guardadas);
        EXPECT_EQ(lista.Locate(lista.KeyField(), escolhida), guardadas == 2);
        });
}

// The same COMMIT left without answer by the end of its session alone, the server staying up: the undo reads the lists
// again at once, and the box says they already show what the database holds, which they do.
TEST(ExclusaoRegistro, ACommitWithoutAnswerOnALinkThatComesBackAtOnceIsReadAgainAtOnce)
{
    VIREO_REQUIRE_SERVER();
    TServidorProprio proprio;  // its commits held: not the run's server, which other tests share
    NosDocumentos([&](const TCaso& c, TEditor& e) {
        Dataset& lista = e.Registro(c.Registro);
        const qlonglong escolhida = lista.FieldByName(lista.KeyField()).AsLargeInt();
        {
            Falhas falhas;
            CommitsPresos commits(Parametros(e));
            ASSERT_TRUE(commits.EsperarTomada()) << commits.Terminar().toStdString();
            const qint64 sessao = SessaoDe(e.Sped());
            NaEspera queda(
                Parametros(e), sessao,
                [sessao](QSqlDatabase& db) {
                    return QSqlQuery(db).exec(QStringLiteral("KILL CONNECTION %1").arg(sessao));
                },
                "COMMIT");
            e.Excluir(c.Registro)->click();
            ASSERT_TRUE(queda.Terminar());
            EXPECT_EQ(commits.Terminar(), QString());
            ASSERT_EQ(falhas.Codigos.size(), 1u) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_TRUE(Connection::IsConnectionLost(falhas.Codigos[0])) << falhas.Codigos[0];
            const QString& m = falhas.Mensagens[0];
            EXPECT_TRUE(m.contains(QString::fromUtf8("não foi possível saber se o registro foi excluído. A lista já "
                                                     "foi lida novamente e mostra o que o banco de dados guarda")))
                << m.toStdString();
        }
        EXPECT_FALSE(e.Sped().InTransaction());
        const qlonglong guardadas = NoBanco(e, lista);
        EXPECT_EQ(lista.RecordCount(), guardadas);
        EXPECT_EQ(lista.Locate(lista.KeyField(), escolhida), guardadas == 1);
        });
}

// Told of a change of its dataset once the delete is committed, ends the editor's session (as a server that stops
// does, right after the commit), once, and waits until the server has let it go.
class Derruba : public DataLink {
public:
    Derruba(Dataset& ds, TEditor& e, qint64 sessao) : FEditor(e), FSessao(sessao) { SetDataSet(&ds); }
    bool Derrubou = false;

protected:
    void DataSetChanged() override { Derrubar(); }
    void DataSetScrolled() override { Derrubar(); }

private:
    void Derrubar()
    {
        if (Derrubou || FEditor.Sped().InTransaction())
            return;
        Derrubou = true;
        QSqlQuery(QSqlDatabase::database(FEditor.Conexao())).exec(QString("KILL CONNECTION %1").arg(FSessao));
        for (int i = 0; i < 500 && Ainda(); ++i)
            QThread::msleep(10);
    }
    bool Ainda()
    {
        QSqlQuery q(QSqlDatabase::database(FEditor.Conexao()));
        return q.exec(QString("SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = %1").arg(FSessao)) && q.next();
    }
    TEditor& FEditor;
    qint64 FSessao;
};

// Reads its dataset whenever it is told of a change, as a grid on screen does.
class Le : public DataLink {
public:
    explicit Le(Dataset& ds) { SetDataSet(&ds); }

protected:
    void DataSetChanged() override { DataSet()->RecordCount(); }
    void DataSetScrolled() override { DataSet()->RecordCount(); }
};

// The delete is committed, and the link goes before the lists under the register can show what it left: the user is
// told the row was deleted and when the lists are read; once the link is back they show what the database holds.
TEST(ExclusaoRegistro, ALinkLostRightAfterTheCommitLeavesTheListsToBeReadAndSaysTheRowWent)
{
    VIREO_REQUIRE_SERVER();
    NosDocumentos([&](const TCaso& c, TEditor& e) {
        Dataset& lista = e.Registro(c.Registro);
        const qlonglong escolhida = lista.FieldByName(lista.KeyField()).AsLargeInt();
        // A second document, with one item: the list moves to it once the first goes, and its item list reads it.
        lista.Insert();
        lista.FieldByName("NUM_DOC").SetAsString("2");
        lista.Post();
        Dataset& itens = e.Registro("C170");
        itens.Insert();
        itens.FieldByName("COD_ITEM").SetAsString("Z");
        itens.Post();
        ASSERT_TRUE(lista.Locate(lista.KeyField(), escolhida));
        const QString linha = QString("Registro C100 (código %1)").arg(escolhida);
        {
            Falhas falhas;
            Derruba derruba(lista, e, SessaoDe(e.Sped()));
            Le le(itens);
            e.Excluir(c.Registro)->click();
            EXPECT_TRUE(derruba.Derrubou);
            ASSERT_EQ(falhas.Codigos.size(), 1u) << falhas.Mensagens.join(" / ").toStdString();
            EXPECT_TRUE(Connection::IsConnectionLost(falhas.Codigos[0])) << falhas.Codigos[0];
            EXPECT_TRUE(falhas.Mensagens[0].startsWith(
                QString::fromUtf8("%1 foi excluído, mas a conexão com o banco de dados \"%2\" caiu antes que as listas "
                                  "do arquivo fossem lidas novamente: elas serão lidas assim que a conexão voltar")
                    .arg(linha, e.Banco())))
                << falhas.Mensagens[0].toStdString();
        }
        EXPECT_FALSE(e.Sped().InTransaction());
        EXPECT_EQ(NoBanco(e, lista), 1);
        // The link opens again: the lists show what the database holds, the second document with its item.
        e.Sped().ReopenIfDropped();
        QCoreApplication::processEvents();
        EXPECT_EQ(lista.RecordCount(), 1);
        EXPECT_EQ(lista.FieldByName("NUM_DOC").AsString(), "2");
        EXPECT_EQ(itens.RecordCount(), NoBanco(e, itens));
        EXPECT_EQ(itens.RecordCount(), 1);
        });
}

} // namespace
