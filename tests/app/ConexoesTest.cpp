// Connection settings from "QuordaEFD.ini": which section and account each database uses, and a clear message
// naming the key when one is missing.
#include "app/uConexoes.h"
#include "platform/data/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets gtest print a QString in a failed expectation as quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test gets its own temporary folder holding one QuordaEFD.ini with all four sections the
// connection code reads.
class ConexoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(QDir(dir.path()).filePath("QuordaEFD.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Keys are CRLF-terminated. ERP names a server and port, SPED has an empty server and port
        // but a socket, and SPED HOMOLOGACAO carries its own account. Both HOMOLOGACAO flags start
        // at 0.
        f.write("[ERP]\r\nServidor=erp.local\r\nPorta=3307\r\nSocket=\r\nBanco=erp\r\nUsuario=vendas\r\nSenha=s1\r\n"
                "[SPED]\r\nServidor=\r\nPorta=\r\nSocket=/run/mysqld.sock\r\nBanco=sped\r\nUsuario=fiscal\r\n"
                "Senha=s2\r\n"
                "[SPED HOMOLOGACAO]\r\nServidor=teste.local\r\nBanco=sped_teste\r\nUsuario=admin\r\nSenha=s3\r\n"
                "[HOMOLOGACAO]\r\nVALOR=0\r\nROOT=0\r\n");
    }
    // Every call opens a new TIniFile on the same file path, so a case that rewrites the file is
    // seen by the next Ini().
    TIniFile Ini() { return TIniFile(QDir(dir.path()).filePath("QuordaEFD.ini")); }
    QTemporaryDir dir;
};

TEST_F(ConexoesTest, EachEnvironmentTakesItsSectionAndAccount)
{
    TIniFile ini = Ini();
    const TAcessoDB dados = LerAcessoERP(ini);
    EXPECT_EQ(dados.ServidorEmpresa, "erp.local");
    EXPECT_EQ(dados.PortaEmpresa, 3307);
    EXPECT_EQ(dados.BancoEmpresa, "erp");
    const ConnectionParams erp = ParametrosERP(dados);
    EXPECT_EQ(erp.Server, "erp.local");
    EXPECT_TRUE(erp.Socket.isEmpty());
    EXPECT_EQ(erp.User, "vendas");
    EXPECT_EQ(erp.Password, "s1");

    struct Caso {
        int valor, root;
        const char *servidor, *socket, *banco, *usuario, *senha;
    };
    // VALOR picks the SPED HOMOLOGACAO section; ROOT only matters when VALOR is 1. For example,
    // {1, 0} gives server teste.local and database sped_teste with the ERP login vendas/s1, while
    // {1, 1} uses that section's own admin/s3.
    const Caso casos[] = {
        {0, 0, "", "/run/mysqld.sock", "sped", "fiscal", "s2"},          // production: local socket
        {0, 1, "", "/run/mysqld.sock", "sped", "fiscal", "s2"},          // ROOT alone changes nothing
        {1, 0, "teste.local", "", "sped_teste", "vendas", "s1"},         // test database, ERP account
        {1, 1, "teste.local", "", "sped_teste", "admin", "s3"},          // test database, its own account
    };
    for (const Caso& c : casos) {
        ini.WriteInteger("HOMOLOGACAO", "VALOR", c.valor);
        ini.WriteInteger("HOMOLOGACAO", "ROOT", c.root);
        // The ERP account in dados was read once before the loop, so only the HOMOLOGACAO flags
        // differ between cases.
        const ConnectionParams p = ParametrosSped(ini, dados);
        EXPECT_EQ(p.Server, c.servidor) << c.valor << c.root;
        EXPECT_EQ(p.Socket, c.socket) << c.valor << c.root;
        EXPECT_EQ(p.Database, c.banco) << c.valor << c.root;
        EXPECT_EQ(p.User, c.usuario) << c.valor << c.root;
        EXPECT_EQ(p.Password, c.senha) << c.valor << c.root;
    }
}

TEST_F(ConexoesTest, MissingOrBadSettingNamesTheKeyAndNeverTheValues)
{
    struct Caso {
        const char* secao;
        const char* chave;
        const char* valor;  // nullptr: the key is removed
        int homologacao, root;
        const char* esperado;
    };
    // Removing SPED's Socket leaves that section with neither server nor socket, so the message
    // names Servidor, not Socket.
    const Caso casos[] = {
        {"ERP", "Banco", nullptr, 0, 0, "[ERP] Banco"},
        {"ERP", "Usuario", "", 0, 0, "[ERP] Usuario"},
        {"ERP", "Senha", nullptr, 0, 0, "[ERP] Senha"},
        {"ERP", "Servidor", "", 0, 0, "[ERP] Servidor"},  // neither server nor socket
        {"ERP", "Porta", "abc", 0, 0, "[ERP] Porta"},
        {"SPED", "Socket", nullptr, 0, 0, "[SPED] Servidor"},
        {"SPED", "Senha", nullptr, 0, 0, "[SPED] Senha"},
        {"SPED HOMOLOGACAO", "Banco", nullptr, 1, 0, "[SPED HOMOLOGACAO] Banco"},
        {"SPED HOMOLOGACAO", "Usuario", nullptr, 1, 1, "[SPED HOMOLOGACAO] Usuario"},
    };
    for (const Caso& c : casos) {
        // Rewrites the whole file, which drops the previous case's change, so each case starts
        // from the full settings plus one removed or bad key.
        SetUp();
        TIniFile ini = Ini();
        if (c.valor)
            ini.WriteString(c.secao, c.chave, c.valor);
        else
            ini.DeleteKey(c.secao, c.chave);
        ini.WriteInteger("HOMOLOGACAO", "VALOR", c.homologacao);
        ini.WriteInteger("HOMOLOGACAO", "ROOT", c.root);
        try {
            // LerAcessoERP runs inside the try, so the ERP cases throw from it before
            // ParametrosSped is reached.
            ParametrosSped(ini, LerAcessoERP(ini));
            ADD_FAILURE() << "no error for " << c.esperado;
        } catch (const EConfiguracao& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.esperado))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("QuordaEFD.ini"));
            // A message must name the key without ever showing any of the three passwords.
            for (const char* segredo : {"s1", "s2", "s3"})
                EXPECT_FALSE(e.Message().contains(segredo)) << e.Message().toStdString();
        }
    }
    // Without the password of the SPED HOMOLOGACAO account, ROOT=0 still works: it uses the ERP account.
    SetUp();
    TIniFile ini = Ini();
    // ROOT stays 0 as SetUp wrote it, so the missing section password is never read.
    ini.DeleteKey("SPED HOMOLOGACAO", "Senha");
    ini.WriteInteger("HOMOLOGACAO", "VALOR", 1);
    EXPECT_EQ(ParametrosSped(ini, LerAcessoERP(ini)).User, "vendas");
}

}  // namespace
