// "Salvar arquivo" from the editor form: the file is written, shown in the viewer and the form ends with OK;
// registers an indicator would leave out are named first, and a failed run keeps what the user typed.
#include "ArquivoTestSupport.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every box is kept; a Yes/No box takes the next answer (No when none is left).
struct Caixas {
    Caixas()
    {
        anterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            pedidos.push_back(r);
            if (r.Buttons != TMsgButtons::YesNo)
                return int(mrOk);
            const int a = respostas.empty() ? int(mrNo) : respostas.front();
            if (!respostas.empty())
                respostas.erase(respostas.begin());
            return a;
        });
    }
    ~Caixas() { SetMessageBoxHook(anterior); }
    std::vector<TMessageBoxRequest> pedidos;
    std::vector<int> respostas;
    TMessageBoxHook anterior;
};

// Accepts the file viewer as soon as it shows.
void FecharVisor(QWidget* form, int tentativas = 500)
{
    QTimer::singleShot(10, [form, tentativas] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<QDialog*>(w); d && d != form && d->isVisible()) {
                d->accept();
                return;
            }
        if (tentativas > 0)
            FecharVisor(form, tentativas - 1);
    });
}

// Statements the connection's session has sent so far (the server's count, this query included).
qint64 Instrucoes(Connection& c)
{
    Dataset q(&c);
    q.SetSQL("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'QUESTIONS'");
    q.Open();
    return q.Fields(0).AsLargeInt();
}

} // namespace

TEST(FrmSalvarArquivo, WritesShowsTheFileAndEndsWithOk)
{
    VIREO_REQUIRE_SERVER();
    arquivotest::Ambiente amb;
    const int id = amb.NovoArquivo("DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_FIN, PerfilArquivo",
                                   "'2024-01-01', '2024-01-31', 'Comercial Exemplo', '12345678000190', 'SP', 0, 0");
    amb.AbrirModulos(id);
    amb.dm->Tbl0000->Edit();
    TFrmArquivoSpeedFiscalICMS f(*amb.dm, *amb.dm2, nullptr, amb.pasta.path());
    f.show();

    QString mostrado, titulo;
    bool bloqueado = false;
    std::function<void(int)> fecharVisor = [&](int tentativas) {
        QTimer::singleShot(10, [&, tentativas] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<QDialog*>(w); d && d != &f && d->isVisible()) {
                    titulo = d->windowTitle();
                    if (auto* memo = d->findChild<QPlainTextEdit*>())
                        mostrado = memo->toPlainText();
                    bloqueado = !f.btnOk->isEnabled() && !f.pgcSPEDFiscal->isEnabled();
                    d->accept();
                    return;
                }
            if (tentativas > 0)
                fecharVisor(tentativas - 1);
        });
    };
    Caixas caixas;
    fecharVisor(500);
    f.btnOk->click();

    const QString arquivo =
        QDir(amb.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_12345678000190_01012024_31012024.txt");
    ASSERT_TRUE(QFile::exists(arquivo));
    // What the file is refused for comes first, with the file's name and folder: here the check digits of the CNPJ,
    // as the checker names them, with where to mend it.
    ASSERT_EQ(caixas.pedidos.size(), 1u);
    const TMessageBoxRequest& relatorio = caixas.pedidos[0];
    EXPECT_EQ(relatorio.Caption, QString::fromUtf8("Relatório da gravação"));
    EXPECT_EQ(relatorio.Icon, TMsgIcon::Warning);
    EXPECT_TRUE(relatorio.Text.startsWith("Arquivo: EFDSPEDFiscal_12345678000190_01012024_31012024.txt\nPasta: " +
                                          QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()) + "\n"))
        << relatorio.Text.toStdString();
    EXPECT_TRUE(relatorio.Detalhes.split(u'\n').contains(
        QString::fromUtf8("registro 0000, campo CNPJ: CNPJ 12345678000190 tem o dígito verificador errado (1 linha; a "
                          "primeira é a linha 1). Corrija no ERP e gere a escrituração de novo (o editor da "
                          "escrituração não altera este registro).")))
        << relatorio.Detalhes.toStdString();
    EXPECT_EQ(titulo, "Arquivo SPEDFiscal");
    EXPECT_TRUE(mostrado.startsWith("|0000|")) << mostrado.left(80).toStdString();
    EXPECT_TRUE(bloqueado) << "nothing else runs while the file is shown";
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.btnOk->isEnabled());
    EXPECT_FALSE(f.pnlMsg->isVisible());
    EXPECT_EQ(amb.SpedValor("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)).toInt(),
              1);
}

// A filing without invoices whose C001 says "sem dados", to which printer registers were added: the save names
// them before writing anything; No leaves everything as it was, Yes writes the file without them.
TEST(FrmSalvarArquivo, RegistersAnIndicatorLeavesOutAreNamedAndTheUserDecides)
{
    VIREO_REQUIRE_SERVER();
    arquivotest::Ambiente amb;
    const int id = amb.NovoArquivo("DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_FIN, PerfilArquivo, "
                                   "RegistroC001IND_MOV, RegistroD001IND_MOV",
                                   "'2024-01-01', '2024-01-31', 'Comercial Exemplo', '12345678000190', 'SP', 0, 0, "
                                   "1, 1");
    const int c001 = amb.Inserir("REGISTROC001", "Registro0000Id, IND_MOV", QString::number(id) + ", 1");
    amb.Inserir("REGISTROC400", "RegistroC001Id, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX",
                QString::number(c001) + ", '2D', 'MOD', 'FAB1', '1'");
    amb.AbrirModulos(id);
    amb.dm->Tbl0000->Edit();
    TFrmArquivoSpeedFiscalICMS f(*amb.dm, *amb.dm2, nullptr, amb.pasta.path());
    f.show();
    Caixas caixas;
    const QString arquivo =
        QDir(amb.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_12345678000190_01012024_31012024.txt");

    f.btnOk->click();
    ASSERT_EQ(caixas.pedidos.size(), 1u);
    const TMessageBoxRequest& aviso = caixas.pedidos[0];
    EXPECT_EQ(aviso.Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(aviso.Caption, "Arquivo EFD Fiscal");
    EXPECT_TRUE(aviso.Text.contains("\n- C001: C400 com 1 linha\n")) << aviso.Text.toStdString();
    EXPECT_FALSE(aviso.Text.contains("D001")) << "a block without stored registers is not named";
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(f.isVisible());
    const QString gerado = "SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id);
    EXPECT_EQ(amb.SpedValor(gerado).toInt(), 0);

    caixas.respostas = {mrYes};
    FecharVisor(&f);
    f.btnOk->click();
    ASSERT_TRUE(QFile::exists(arquivo));
    const QStringList linhas = arquivotest::Ambiente::LinhasArquivo(arquivo);
    EXPECT_TRUE(linhas.contains("|C001|1|"));
    EXPECT_FALSE(linhas.join(u'\n').contains("|C400|"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The commit of the write-back fails after the filing row was posted: the run is rolled back and the row comes
// back into edit with what the user had typed, so the next run writes it.
TEST(FrmSalvarArquivo, FailedCommitKeepsThePendingFilingValues)
{
    VIREO_REQUIRE_SERVER();
    arquivotest::Ambiente amb;
    const int id = amb.NovoArquivo("DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_FIN, PerfilArquivo, "
                                   "Registro0100NOME",
                                   "'2024-01-01', '2024-01-31', 'Comercial Exemplo', '12345678000190', 'SP', 0, 0, "
                                   "'Contador Antigo'");
    amb.AbrirModulos(id);
    Dataset& t = *amb.dm->Tbl0000;
    t.Edit();
    TFrmArquivoSpeedFiscalICMS f(*amb.dm, *amb.dm2, nullptr, amb.pasta.path());
    f.show();
    Caixas caixas;
    auto* nome = f.findChild<TDBEdit*>("dbedtRegistro0100NOME");
    ASSERT_NE(nome, nullptr);
    nome->setText("Contador Novo");
    nome->setModified(true);
    nome->UpdateRecord();
    t.AfterPost = [](Dataset&) { throw Exception("falha ao confirmar"); };

    f.btnOk->click();
    ASSERT_FALSE(caixas.pedidos.empty());
    EXPECT_TRUE(caixas.pedidos.back().Text.contains("falha ao confirmar"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Registro0100NOME").AsString(), "Contador Novo");
    EXPECT_EQ(nome->text(), "Contador Novo");
    EXPECT_EQ(t.FieldByName("SPEDGERADO").AsInteger(), 0);
    const QString filing = "SELECT %1 FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id);
    EXPECT_EQ(amb.SpedValor(filing.arg("Registro0100NOME")).toString(), "Contador Antigo");
    EXPECT_EQ(amb.SpedValor(filing.arg("SPEDGERADO")).toInt(), 0);

    t.AfterPost = nullptr;
    FecharVisor(&f);
    f.btnOk->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(amb.SpedValor(filing.arg("Registro0100NOME")).toString(), "Contador Novo");
    EXPECT_EQ(amb.SpedValor(filing.arg("SPEDGERADO")).toInt(), 1);
}

// A folder has taken the file's name, so the rename that puts the new file in place is refused after the counts
// were posted. Undoing them costs what storing them cost, whatever the filing's size: the editor's lists are not
// read again. The filing row comes back into edit with what the user typed, the server keeps the row and the
// block 9 rows as they were, and the next save, with the folder gone, writes the typed value.
TEST(FrmSalvarArquivo, ARenameRefusedAfterThePostUndoesTheCountsWithoutReadingTheFilingAgain)
{
    VIREO_REQUIRE_SERVER();
    std::map<int, qint64> falhas, boas;  // documents -> statements of the failed and of the good save
    for (const int documentos : {3, 40}) {
        SCOPED_TRACE(std::to_string(documentos) + " documents");
        arquivotest::Ambiente amb;
        const int id = amb.NovoArquivo("DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_FIN, PerfilArquivo, "
                                       "Registro0100NOME",
                                       "'2024-01-01', '2024-01-31', 'Comercial Exemplo', '12345678000190', 'SP', 0, 0, "
                                       "'Contador Antigo'");
        const QString f0000 = QString::number(id);
        for (int i = 1; i <= documentos; ++i) {
            const QString c100 = QString::number(
                amb.Inserir("REGISTROC100", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC",
                            f0000 + ", 0, 1, '55', '00', '1', '" + QString::number(i) + "', '2024-01-05'"));
            for (int item = 1; item <= 3; ++item)
                amb.Inserir("REGISTROC170", "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD",
                            c100 + ", " + QString::number(item) + ", 'P1', 1");
            amb.Inserir("REGISTROC190", "RegistroC100Id, CST_ICMS, CFOP", c100 + ", '000', '1102'");
        }
        amb.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", f0000 + ", '0000', 1");
        amb.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", f0000 + ", '9999', 1");
        const QString bloco9 = "SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f0000 +
                               " ORDER BY Registro9900Id";
        const QStringList bloco9Antes = amb.SpedLinhas(bloco9);
        amb.AbrirModulos(id);
        Dataset& t = *amb.dm->Tbl0000;
        t.Edit();
        TFrmArquivoSpeedFiscalICMS f(*amb.dm, *amb.dm2, nullptr, amb.pasta.path());
        f.show();
        QApplication::processEvents();
        Caixas caixas;
        auto* nome = f.findChild<TDBEdit*>("dbedtRegistro0100NOME");
        ASSERT_NE(nome, nullptr);
        nome->setText("Contador Novo");
        nome->setModified(true);
        nome->UpdateRecord();
        const QString arquivo =
            QDir(amb.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_12345678000190_01012024_31012024.txt");
        ASSERT_TRUE(QDir().mkpath(arquivo));

        qint64 antes = Instrucoes(*amb.dbSped);
        f.btnOk->click();
        falhas[documentos] = Instrucoes(*amb.dbSped) - antes;
        ASSERT_EQ(caixas.pedidos.size(), 1u);
        EXPECT_TRUE(caixas.pedidos[0].Text.contains(QString::fromUtf8("Motivo: há uma pasta com o nome do arquivo")))
            << caixas.pedidos[0].Text.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(t.State(), dsEdit);
        EXPECT_EQ(t.FieldByName("Registro0100NOME").AsString(), "Contador Novo");
        EXPECT_EQ(nome->text(), "Contador Novo");
        EXPECT_EQ(t.FieldByName("SPEDGERADO").AsInteger(), 0);
        const QString filing = "SELECT %1 FROM REGISTRO0000 WHERE Registro0000Id = " + f0000;
        EXPECT_EQ(amb.SpedValor(filing.arg("Registro0100NOME")).toString(), "Contador Antigo");
        EXPECT_EQ(amb.SpedValor(filing.arg("SPEDGERADO")).toInt(), 0);
        EXPECT_EQ(amb.SpedLinhas(bloco9), bloco9Antes);
        QStringList bloco9NoEditor;
        Dataset& t9900 = *amb.dm->Tbl9900;
        for (t9900.First(); !t9900.Eof(); t9900.Next())
            bloco9NoEditor << t9900.FieldByName("REG_BLC").AsString();
        EXPECT_EQ(bloco9NoEditor, QStringList({"0000", "9999"}));

        ASSERT_TRUE(QDir().rmdir(arquivo));
        FecharVisor(&f);
        antes = Instrucoes(*amb.dbSped);
        f.btnOk->click();
        boas[documentos] = Instrucoes(*amb.dbSped) - antes;
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(amb.SpedValor(filing.arg("Registro0100NOME")).toString(), "Contador Novo");
        EXPECT_EQ(amb.SpedValor(filing.arg("SPEDGERADO")).toInt(), 1);
    }
    EXPECT_EQ(falhas[40], falhas[3]) << "undoing the counts read the filing's registers again";
    EXPECT_LE(falhas[40], boas[40] + 3) << "good save: " << boas[40];
}

// The coded fields of the filing row show what the file writes for the stored value: IND_ATIV as the ERP gives it
// (5 for a company without one, the EFD Contribuições codes) is written 1 (others) and shown so; a null ordinal
// (COD_FIN, the profile) is written as its first code and shown so.
TEST(FrmSalvarArquivo, TheFilingRowsCodedFieldsShowWhatTheFileWrites)
{
    VIREO_REQUIRE_SERVER();
    const struct {
        const char* indAtiv;
        const char* codFin;
        const char* perfil;
        const char* mostrado;  // the IND_ATIV combo's text
    } casos[] = {
        {"5", "0", "0", "Outros"},
        {"2", "1", "1", "Outros"},
        {"1", "0", "2", "Outros"},
        {"0", "0", "0", "Industrial ou equiparado a industrial"},
        {"NULL", "NULL", "NULL", "Industrial ou equiparado a industrial"},
    };
    const QString perfis = QStringLiteral("ABC");
    arquivotest::Ambiente amb;
    QImage aba0000;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("IND_ATIV ") + c.indAtiv + ", COD_FIN " + c.codFin + ", perfil " + c.perfil);
        const int id = amb.NovoArquivo(
            "DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_FIN, PerfilArquivo, IND_ATIV",
            QString("'2024-01-01', '2024-01-31', 'Comercial Exemplo', '11222333000181', 'SP', %1, %2, %3")
                .arg(c.codFin, c.perfil, c.indAtiv));
        amb.saida.reset();  // the modules of the former case go, the writer first
        amb.dm2.reset();
        amb.dm.reset();
        amb.AbrirModulos(id);
        QString atividade, finalidade, perfil, textoAtividade;
        {
            TFrmArquivoSpeedFiscalICMS f(*amb.dm, *amb.dm2, nullptr, amb.pasta.path());
            auto* indAtiv = f.findChild<TCodedComboBox*>("dbcIND_ATIV");
            auto* codFin = f.findChild<TCodedComboBox*>("dbcbxFinalidade");
            auto* indPerfil = f.findChild<TCodedComboBox*>("dbcbxPerfil");
            ASSERT_TRUE(indAtiv && codFin && indPerfil);
            atividade = indAtiv->Value();
            textoAtividade = indAtiv->currentText();
            finalidade = codFin->Value();
            perfil = indPerfil->Value();
            if (aba0000.isNull()) {
                f.show();
                QApplication::processEvents();
                aba0000 = f.grab().toImage();
            }
        }
        EXPECT_EQ(textoAtividade, QString::fromUtf8(c.mostrado));

        const QStringList arquivo = arquivotest::Ambiente::LinhasArquivo(amb.saida->SalvarArquivo());
        ASSERT_FALSE(arquivo.isEmpty());
        const QStringList r0000 = arquivo.first().split(u'|');
        ASSERT_EQ(r0000.value(1), "0000");
        EXPECT_EQ(atividade, r0000.value(15));
        EXPECT_EQ(finalidade, r0000.value(3));
        ASSERT_FALSE(perfil.isEmpty());
        EXPECT_EQ(QString(perfis.at(perfil.toInt())), r0000.value(14));
    }
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(aba0000.save(QDir(pasta).filePath("editor-icms-ipi-registro-0000.png")));
    }
}
