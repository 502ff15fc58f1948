// "Excluir" on a register with children, in both editors: the row and its whole cascade are one transaction.
// Another user holds the last child the cascade reaches, past the server's wait, or the connection is lost while the
// delete waits for it: every row is still there, in the database and in the editor's datasets and line counters,
// the box says nothing was kept, and once the other user lets go the same "Excluir" takes it all.
#include "SessaoRival.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "platform/data/DatabaseError.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "store_contribuicoes/EpcTestSupport.h"
#include "store_icms_ipi/StoreTestSupport.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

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
        form = std::make_unique<TFrmArquivoSpeedFiscalICMS>(*amb.dm, *amb.dm2);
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
        form = std::make_unique<TFrmArquivoSpeedFiscalPISCOFINS>(*amb.dm);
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
};

using storetest::Ambiente;
using LinhaEPC = epctest::Ambiente;

const TCaso kCasos[] = {
    {"EFD ICMS/IPI C100 with its items and totals", false, "C100",
     [](TEditor& e) {
         TDMSPEDFiscal& dm = *static_cast<TEditorICMS&>(e).amb.dm;
         Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "1");
         Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "A");
         Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "B");
         Ambiente::NovaLinha(*dm.TblC190, "CFOP", "5102");
         return std::make_pair(QString("REGISTROC190"), Ambiente::NovaLinha(*dm.TblC190, "CFOP", "5405"));
     },
     {"REGISTROC100", "REGISTROC170", "REGISTROC190"}},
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
      "REGISTROC470", "REGISTROC490"}},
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
     {"REGISTROC100", "REGISTROC110", "REGISTROC170"}},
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
     {"REGISTROC490", "REGISTROC491", "REGISTROC495"}},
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
     {"REGISTROC400", "REGISTROC405", "REGISTROC481", "REGISTROC485"}},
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

} // namespace
