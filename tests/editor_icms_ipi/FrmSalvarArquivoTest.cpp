// "Salvar arquivo" from the editor form: the file is written, shown in the viewer and the form ends with OK.
#include "ArquivoTestSupport.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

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
    fecharVisor(500);
    f.btnOk->click();

    const QString arquivo =
        QDir(amb.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_12345678000190_01012024_31012024.txt");
    ASSERT_TRUE(QFile::exists(arquivo));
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
