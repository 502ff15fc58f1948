// The one message box: its caption and answers, and what the user sees of a short and of a month-long text on the
// screens it meets, laptops included.
#include "platform/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <vector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Shows the box through the program's helper and, once it is on screen, lets olhar look at it; then OK closes it.
int Responder(QWidget* dono, const TMessageBoxRequest& pedido, const std::function<void(QMessageBox&)>& olhar)
{
    bool visto = false;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        relogio.stop();
        visto = true;
        olhar(*box);
        box->button(QMessageBox::Ok)->click();
    });
    relogio.start(10);
    const int resposta = MessageBox(dono, pedido);
    EXPECT_TRUE(visto);
    return resposta;
}

QAbstractButton* BotaoDetalhes(QMessageBox& box)
{
    for (QAbstractButton* b : box.buttons())
        if (box.buttonRole(b) == QMessageBox::ActionRole)
            return b;
    return nullptr;
}

// Where a child lies in the box's own coordinates.
QRect NaCaixa(const QWidget& filho, const QWidget& box) { return QRect(filho.mapTo(&box, QPoint(0, 0)), filho.size()); }

// The box lies inside the free part of its screen, frame included, and every word of its text inside the box:
// no laid-out line wider than the width the text is shown in, and its vertical scroll bar, when the text
// scrolls, within the box.
void EsperarDentroDaTela(QMessageBox& box, const QScreen& tela, const QString& texto, bool rola)
{
    EXPECT_EQ(box.screen(), &tela);
    EXPECT_TRUE(tela.availableGeometry().contains(box.frameGeometry()))
        << "caixa " << box.frameGeometry().x() << "," << box.frameGeometry().y() << " "
        << box.frameGeometry().width() << "x" << box.frameGeometry().height();
    EXPECT_TRUE(box.rect().contains(NaCaixa(*box.button(QMessageBox::Ok), box)));
    EXPECT_EQ(box.text(), texto);
    auto* rolagem = box.findChild<QTextEdit*>("RolagemTexto");
    if (!rolagem) {
        EXPECT_FALSE(rola);
        auto* rotulo = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_TRUE(rotulo);
        EXPECT_TRUE(box.rect().contains(NaCaixa(*rotulo, box)));
        const int flags = rotulo->wordWrap() ? Qt::TextWordWrap : 0;
        EXPECT_LE(rotulo->fontMetrics().boundingRect(QRect(0, 0, rotulo->width(), 1 << 20), flags, texto).width(),
                  rotulo->width());
        return;
    }
    EXPECT_EQ(rolagem->toPlainText(), texto);  // nothing of the text is lost
    EXPECT_TRUE(box.rect().contains(NaCaixa(*rolagem, box)));
    qreal maisLarga = 0;
    for (QTextBlock b = rolagem->document()->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            maisLarga = qMax(maisLarga, b.layout()->lineAt(i).naturalTextWidth());
    EXPECT_LE(maisLarga, rolagem->viewport()->width());
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    QScrollBar* barra = rolagem->verticalScrollBar();
    EXPECT_EQ(barra->isVisibleTo(&box), rola);
    if (barra->isVisibleTo(&box)) {
        EXPECT_TRUE(box.rect().contains(NaCaixa(*barra, box)));
        EXPECT_GT(barra->maximum(), 0);
    }
}

// An odd month's generation report: a header, items of 150 to 250 characters, a file path no line can hold.
QString RelatorioDoMes()
{
    const QString itens[] = {
        "C100 NF-e 55 série 1 nº 4.512 de 03/11/2026: o valor do ERP difere da soma dos registros C190 do documento, "
        "que o validador exige neste campo: gravado o valor do ERP; corrija no editor o C100 ou os C190 do "
        "documento, ou o documento no ERP, e gere de novo (o total soma as diferenças)",
        "C860 SAT 900012345 de 05/11/2026: nenhum item do equipamento no dia totalizado (veja as notas dos itens): "
        "C860 gravado sem registro C890, que o validador exige; corrija os itens no ERP e gere de novo, ou informe o "
        "C890 no editor (3 ocorrências em 2 documentos)",
        "Arquivo /home/usuario/Documentos/SPED/2026/novembro/importacao/"
        "ECF_BEMATECH_MP4200TH_FI_BR_000000000000000012345_20261105_reducao_z_completa_sem_cortes_revisada.txt: "
        "linha 12 sem registro E14 válido",
        "C405 ECF 2 de 11/11/2026: CRO, CRZ e NUM_COO_FIN zero, que o validador recusa; dois registros do dia sem "
        "contadores: informe-os no ERP e gere de novo, ou digite-os no editor",
    };
    QStringList linhas{"A escrituração foi gerada com estas observações (31):", "",
                       "O validador do SPED recusa o arquivo enquanto estas valerem (12):"};
    for (int i = 0; i < 20; ++i)
        linhas << "- " + itens[i % std::size(itens)];
    linhas << "... e mais 11 (veja os detalhes).";
    return linhas.join('\n');
}

TEST(MessageBoxTest, CaptionIsTheCallersWindowAndConfirmationDefaultsToNo)
{
    std::vector<TMessageBoxRequest> pedidos;
    int resposta = mrNo;
    TMessageBoxHook anterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        pedidos.push_back(r);
        return resposta;
    });
    QWidget janela;
    janela.setWindowTitle("Janela de teste");
    QWidget filho(&janela);
    EXPECT_EQ(MessageBox(&filho, "Texto", TMsgIcon::Warning), mrNo);
    EXPECT_FALSE(Confirmar(&filho, "Apagar?"));
    resposta = mrYes;
    EXPECT_TRUE(Confirmar(&filho, "Apagar?"));
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].Caption, "Janela de teste");
    EXPECT_EQ(pedidos[0].Icon, TMsgIcon::Warning);
    EXPECT_EQ(pedidos[0].Buttons, TMsgButtons::Ok);
    EXPECT_EQ(pedidos[1].Buttons, TMsgButtons::YesNo);
    SetMessageBoxHook(anterior);
}

// The real box on the default screen: a long text scrolls, the details button speaks Portuguese.
TEST(MessageBoxTest, LongTextScrollsInsideABoxThatFitsTheScreenAndDetailsSpeakPortuguese)
{
    QStringList linhas;
    for (int i = 1; i <= 40; ++i)
        linhas << QString("- ECF_%1.txt: estabelecimento 14.714.897/0001-20; dias %1/11/2026 a %1/11/2026 (1 "
                          "reduções Z); gravados C405: 1, C410: 1, C420: 4, C460: 8, C470: 15, C490: 3.")
                      .arg(i, 2, 10, QChar('0'));
    struct Caso {
        QString texto, detalhes;
        bool rola;
    } casos[] = {{"Processo finalizado.", QString(), false},
                 {linhas.join('\n'), QString(), true},
                 {"Valores ajustados (2):\nlinha um\nlinha dois", "linha um\nlinha dois", false}};
    const QScreen& tela = *QGuiApplication::primaryScreen();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.left(30).toStdString());
        TMessageBoxRequest pedido{"Caixa", c.texto, TMsgIcon::Information, TMsgButtons::Ok, c.detalhes};
        EXPECT_EQ(Responder(nullptr, pedido,
                            [&](QMessageBox& box) {
                                EsperarDentroDaTela(box, tela, c.texto, c.rola);
                                QAbstractButton* detalhes = BotaoDetalhes(box);
                                EXPECT_EQ(detalhes != nullptr, !c.detalhes.isEmpty());
                                if (!detalhes)
                                    return;
                                EXPECT_EQ(detalhes->text(), "Mostrar detalhes...");
                                detalhes->click();
                                EXPECT_EQ(detalhes->text(), "Ocultar detalhes...");
                                detalhes->click();
                                EXPECT_EQ(detalhes->text(), "Mostrar detalhes...");
                            }),
                  mrOk);
    }
}

// The screens the box meets, side by side: two laptops and two desktops.
struct Tela {
    const char* nome;
    int largura, altura;
};
const Tela kTelas[] = {{"1280x800", 1280, 800}, {"1366x768", 1366, 768}, {"1600x900", 1600, 900},
                       {"1920x1080", 1920, 1080}};
const char* const kVariavelTelas = "VIREO_TESTE_TELAS";

// Every box, its words and its scroll bar inside the screen it shows on, with its details closed and open; a short
// message as the box lays it out by itself.
TEST(MessageBoxTest, EveryBoxFitsTheScreenItShowsOn)
{
    if (!qEnvironmentVariableIsSet(kVariavelTelas)) {
        // The screens are the platform's, fixed when the application starts: the test runs again in a process of
        // its own whose offscreen platform has them.
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        QStringList telas;
        int x = 0;
        for (const Tela& t : kTelas) {
            telas << QString(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4, "logicalDpi": 96,)"
                             R"( "logicalBaseDpi": 96, "dpr": 1})")
                         .arg(t.nome)
                         .arg(x)
                         .arg(t.largura)
                         .arg(t.altura);
            x += t.largura;
        }
        QFile config(pasta.filePath("telas.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QString(R"({"screens": [%1]})").arg(telas.join(", ")).toUtf8());
        config.close();
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Named from the child's folder: Qt reads the platform's options as Latin-1, and TMPDIR may hold any letter.
        ambiente.insert("QT_QPA_PLATFORM", "offscreen:configfile=telas.json");
        ambiente.insert(kVariavelTelas, "1");
        filho.setProcessEnvironment(ambiente);
        filho.setWorkingDirectory(pasta.path());
        filho.setProcessChannelMode(QProcess::MergedChannels);
        const ::testing::TestInfo& eu = *::testing::UnitTest::GetInstance()->current_test_info();
        filho.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(eu.test_suite_name(), eu.name())});
        ASSERT_TRUE(filho.waitForFinished(120000));
        const QString saida = QString::fromUtf8(filho.readAll());
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test.")) << saida.toStdString();
        return;
    }

    const QList<QScreen*> telas = QGuiApplication::screens();
    ASSERT_EQ(telas.size(), qsizetype(std::size(kTelas)));
    QStringList muitas;
    for (int i = 1; i <= 300; ++i)
        muitas << QString("- linha %1 do arquivo importado").arg(i);
    const QString relatorio = RelatorioDoMes();
    struct Caso {
        const char* nome;
        QString texto, detalhes;
        bool rola, curta;
    } casos[] = {
        {"curta", "Processo finalizado.", QString(), false, true},
        {"relatório do mês", relatorio, relatorio, true, false},
        {"muitas linhas", muitas.join('\n'), QString(), true, false},
        {"palavra sem quebra", "Arquivo " + QString("X").repeated(300) + " recusado.", QString(), false, false},
    };
    for (int i = 0; i < telas.size(); ++i) {
        QScreen& tela = *telas[i];
        SCOPED_TRACE(kTelas[i].nome);
        ASSERT_EQ(tela.availableGeometry().size(), QSize(kTelas[i].largura, kTelas[i].altura));
        // The caller's window fills the screen below a panel.
        QWidget janela;
        janela.setWindowTitle("Vireo EFD");
        janela.setScreen(&tela);
        janela.setGeometry(tela.availableGeometry().adjusted(0, 30, 0, 0));
        janela.show();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            TMessageBoxRequest pedido{"Relatório da geração", c.texto, TMsgIcon::Warning, TMsgButtons::Ok, c.detalhes};
            // A short message keeps the size the box gives itself.
            QSize tamanhoProprio;
            if (c.curta) {
                QMessageBox propria(QMessageBox::Warning, pedido.Caption, c.texto, QMessageBox::Ok, &janela);
                propria.show();
                tamanhoProprio = propria.size();
            }
            Responder(&janela, pedido, [&](QMessageBox& box) {
                EsperarDentroDaTela(box, tela, c.texto, c.rola);
                // Over the middle of its caller's window (the box's own placement is off by the frame).
                EXPECT_LE((box.geometry().center() - janela.geometry().center()).manhattanLength(), 4);
                if (c.curta) {
                    EXPECT_EQ(box.size(), tamanhoProprio);
                }
                if (QAbstractButton* detalhes = BotaoDetalhes(box)) {
                    SCOPED_TRACE("detalhes abertos");
                    detalhes->click();
                    EsperarDentroDaTela(box, tela, c.texto, c.rola);
                    detalhes->click();
                    EsperarDentroDaTela(box, tela, c.texto, c.rola);
                }
            });
        }
    }
}

}  // namespace
