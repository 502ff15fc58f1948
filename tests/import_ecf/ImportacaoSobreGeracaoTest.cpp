// The printers' own files imported into a filing whose generation already took the same printers' coupons from the
// ERP (the demo company's oil-change till, whose files the demo ERP writes from the coupons it holds): "No" keeps
// the sales as the generation stored them and names every printer's day it did not add, "Yes" puts the files'
// coupons in place of the ERP's, in both forms of EFD Contribuições; what "Yes" takes from a consolidation without
// the files bringing it back is told before the question; an EFD ICMS/IPI filing, whose generation takes no
// printer coupon, gets each day once.
#include "EcfTestSupport.h"

#include "app/LoginTestSupport.h"
#include "app/ShellTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "app_common/uRotinas.h"
#include "demo_erp/ArquivosECF.h"
#include "demo_erp/DemoErp.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_contribuicoes/uFrmSPEDContribuicaoGeracao.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kErpConn = "gerimp_erp";
const char* const kSpedConn = "gerimp_sped";
const QString kPergunta = QString::fromUtf8("Excluir registros do cupom fiscal existentes ?");
const QString kNaoSomado = QString::fromUtf8(
    "os cupons desta impressora neste dia já estão na escrituração, gerados do ERP: redução Z não somada de novo");
const QString kNaoSomadoDoDia = QString::fromUtf8(
    "os cupons deste dia já estão na escrituração, gerados do ERP num registro C490 que não diz de que impressoras "
    "eles são (escrituração gerada por uma versão anterior do programa): redução Z não somada de novo");
const QString kNaoSomadoSemSerie = QString::fromUtf8(
    "os cupons deste dia já estão na escrituração, gerados do ERP de uma impressora que o ERP guarda sem número de "
    "série, que pode ser esta: redução Z não somada de novo");
const QString kAvisoC490 = QString::fromUtf8("Respondendo \"Sim\" à pergunta seguinte, os registros C490 abaixo serão "
                                             "excluídos inteiros");

// Runs `acao` on the first visible top-level window of type T once it shows (the commands show their dialogs
// modally); a window that never shows fails the test when `dono` goes.
template <class T>
void Quando(QObject* dono, std::function<void(T&)> acao)
{
    auto* timer = new QTimer(dono);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                acao(*t);
                return;
            }
    });
    timer->start(5);
}

// Every box the commands show: the question answered with `Resposta`, the others with OK.
class TCaixas {
public:
    TCaixas()
    {
        FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            Lista.push_back(r);
            return r.Buttons == TMsgButtons::YesNo ? Resposta : int(mrOk);
        });
    }
    ~TCaixas() { SetMessageBoxHook(FAnterior); }
    // Every line of every box: its details, whole, when it has them, else its text.
    QStringList Linhas() const
    {
        QStringList l;
        for (const TMessageBoxRequest& r : Lista)
            l << (r.Detalhes.isEmpty() ? r.Text : r.Detalhes).split('\n');
        return l;
    }
    QString Textos() const
    {
        QStringList t;
        for (const TMessageBoxRequest& r : Lista)
            t << r.Text;
        return t.join(" / ");
    }
    // The box shown just before the question, when there is one.
    const TMessageBoxRequest* AntesDaPergunta() const
    {
        for (size_t i = 1; i < Lista.size(); ++i)
            if (Lista[i].Text == kPergunta)
                return &Lista[i - 1];
        return nullptr;
    }
    int Resposta = mrNo;
    std::vector<TMessageBoxRequest> Lista;

private:
    TMessageBoxHook FAnterior;
};

class ImportacaoSobreGeracaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        vireo::demo_erp::Options opcoes;
        opcoes.size = vireo::demo_erp::Size::Tiny;
        opcoes.seed = 1;
        opcoes.year = 2019;
        opcoes.month = 6;
        opcoes.impressora = &impressora;
        erp = shelltest::CreateErp(kErpConn, opcoes, "gerimp_erp");
        for (const std::string& nome : vireo::demo_erp::GravarArquivosECF(impressora, ecf.path().toStdString()))
            arquivos << QString::fromStdString(nome);
        ASSERT_GE(arquivos.size(), 3);  // three days with coupons
        sped = CriarSped();
        shelltest::WriteIniFiles(programa.path(), erp, sped);
        janela = std::make_unique<TFrmSPED>(programa.path());
        janela->FormCreate();
        ASSERT_TRUE(shelltest::Entrar(janela.get()));
        janela->AposLogin();
    }
    // The SPED database the program starts on.
    virtual QString CriarSped() { return shelltest::CreateSped(kSpedConn, "gerimp_sped"); }

    void TearDown() override
    {
        janela.reset();
        shelltest::DropDatabases(kErpConn, erp, kSpedConn, sped);
    }

    static QSqlQuery Exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(kSpedConn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
        return q;
    }
    // Every value of the first column, joined with "|".
    static QString Coluna(const QString& sql)
    {
        QSqlQuery q = Exec(sql);
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r.join("|");
    }
    static int Conta(const QString& sql) { return Coluna(sql).toInt(); }

    int FilingAtual() const
    {
        Dataset& lista = *janela->qryRegistro0000;
        return lista.Active() && !lista.IsEmpty() ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
    }

    // "Gerar EFD Contribuições" for June 2019 with the fiscal-printer coupons in the form `indEscri` names.
    int GerarContribuicoes(const QString& indEscri)
    {
        shelltest::MessageRecorder caixas(mrYes);
        QObject pendente;
        Quando<TFrmSPEDContribuicaoGeracao>(&pendente, [indEscri](TFrmSPEDContribuicaoGeracao& d) {
            d.dtpInicial->SetValue(EncodeDate(2019, 6, 1));
            d.dtpInicialExit();
            d.dbcTipoEscrituracao->SetValue("0");
            d.dbcTipoEscrituracaoChange();
            d.dbcIND_ESCRI->SetValue(indEscri);
            d.ckbCupomFiscal->setChecked(true);
            d.pnbConfirmar->click();
        });
        janela->btnEFDContribuicoes->click();
        for (const TMessageBoxRequest& r : caixas.Messages)
            EXPECT_NE(r.Icon, TMsgIcon::Error) << r.Text.toStdString();
        return FilingAtual();
    }

    int GerarEFDFiscal()
    {
        shelltest::MessageRecorder caixas(mrYes);
        QObject pendente;
        Quando<TFrmSPEDFiscalGeracao>(&pendente, [](TFrmSPEDFiscalGeracao& d) {
            d.dbdDataInicial->SetValue(EncodeDate(2019, 6, 1));
            d.dbdDataInicialExit();
            d.ckbCupomFiscal->setChecked(true);
            d.dbcInventario->SetValue("0");
            d.pnbConfirmar->click();
        });
        janela->btnEFDFiscal->click();
        return FilingAtual();
    }

    // "Importar TXT (CF)" on a fresh copy of the printer's files named (all when none is).
    void Importar(TCaixas& caixas, QStringList nomes = {})
    {
        if (nomes.isEmpty())
            nomes = arquivos;
        const QString pasta = QDir(copias.path()).filePath(QString::number(++FVez));
        QDir().mkpath(pasta);
        for (const QString& nome : nomes)
            ASSERT_TRUE(QFile::copy(QDir(ecf.path()).filePath(nome), QDir(pasta).filePath(nome)));
        caixas.Lista.clear();
        ecftest::ResponderDialogo(pasta, nomes);
        janela->pBtnSPEDFiscalTXT->click();
        for (const TMessageBoxRequest& r : caixas.Lista)
            ASSERT_NE(r.Icon, TMsgIcon::Error) << r.Text.toStdString();
        ASSERT_TRUE(caixas.Textos().contains(kPergunta)) << caixas.Textos().toStdString();
    }

    // "Excluir" in the main window: the filing goes with every row it has, those of the printers' days included.
    void ExcluirArquivo(int id)
    {
        shelltest::MessageRecorder caixas(mrYes);
        ASSERT_TRUE(janela->qryRegistro0000->Locate("Registro0000Id", id));
        janela->btnExcluir->click();
        ASSERT_EQ(Conta(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)), 0)
            << caixas.Texts().join(" / ").toStdString();
        for (const char* tabela : {"REGISTROC405", "REGISTROC490", "REDUCAOZIMPORTADA", "CUPOMECFGERADO"})
            EXPECT_EQ(Conta(QString("SELECT COUNT(*) FROM %1").arg(tabela)), 0) << tabela;
    }

    // The printer's sales as the filing holds them: the item values of its C481 (one by one) and C491 (consolidated).
    static QString VendasImpressora()
    {
        return Coluna("SELECT CONCAT(CAST(COALESCE((SELECT SUM(VL_ITEM) FROM REGISTROC481), 0) AS DECIMAL(18,2)), "
                      "':', CAST(COALESCE((SELECT SUM(VL_ITEM) FROM REGISTROC491), 0) AS DECIMAL(18,2)))");
    }
    // The contributions and revenue of block M.
    static QString BlocoM()
    {
        return Coluna("SELECT CONCAT('PIS ', I.COD_CONT, ':', I.VL_REC_BRT, ':', I.VL_BC_CONT, ':', I.VL_CONT_APUR) "
                      "FROM REGISTROM210 I ORDER BY I.COD_CONT, I.VL_REC_BRT") +
               "|" +
               Coluna("SELECT CONCAT('COFINS ', I.COD_CONT, ':', I.VL_REC_BRT, ':', I.VL_BC_CONT, ':', "
                      "I.VL_CONT_APUR) FROM REGISTROM610 I ORDER BY I.COD_CONT, I.VL_REC_BRT");
    }

    // What a printer's file says: the line of its reduction Z and the sum of its items (C425).
    struct TDiaArquivo {
        int Linha = 0;
        QString Dia;       // dd/mm/yyyy
        long long Centavos = 0;
    };
    TDiaArquivo LerArquivo(const QString& nome) const
    {
        QFile f(QDir(ecf.path()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        TDiaArquivo d;
        int n = 0;
        for (const QString& linha : QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
            ++n;
            const QStringList c = linha.split('|');
            if (c.value(1) == "C405") {
                d.Linha = n;
                const QString t = c.value(2);
                d.Dia = t.left(2) + "/" + t.mid(2, 2) + "/" + t.mid(4);
            } else if (c.value(1) == "C425") {
                d.Centavos += qRound64(c.value(5).replace(',', '.').toDouble() * 100);
            }
        }
        return d;
    }
    static QString Reais(long long centavos)
    {
        QString inteiro = QString::number(centavos / 100);
        for (int i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, '.');
        return inteiro + "," + QString("%1").arg(centavos % 100, 2, 10, QChar('0'));
    }
    // "2019-06-01:117.0000|...": each file's day and the sum of its items, as the database writes them.
    QString DiasDosArquivos() const
    {
        QStringList dias;
        for (const QString& a : arquivos) {
            const TDiaArquivo d = LerArquivo(a);
            dias << d.Dia.mid(6) + "-" + d.Dia.mid(3, 2) + "-" + d.Dia.left(2) + ":" +
                        QString::number(d.Centavos / 100.0, 'f', 4);
        }
        return dias.join("|");
    }
    QString Serie() const { return QString::fromStdString(impressora.serie); }
    // The serial number of the ERP's SAT device, some of whose coupons (those without a valid key) the generation
    // takes as fiscal-printer coupons.
    // The days of `arquivos` the filing had from the generation: one entry of `nota` for them all, each file's day
    // beneath it with its printer, and each file's line of the summary telling its one day not summed again.
    void NomeiaCadaDia(const QStringList& linhas, const QString& nota, const QStringList& arquivos) const
    {
        EXPECT_EQ(linhas.filter("registro C405, campo DT_DOC: " + nota +
                                QString(" (%1 linhas em %1 arquivos)").arg(arquivos.size()))
                      .size(),
                  1)
            << linhas.join('\n').toStdString();
        for (const QString& nome : arquivos) {
            SCOPED_TRACE(nome.toStdString());
            const TDiaArquivo dia = LerArquivo(nome);
            const QString valor = QString("    Arquivo %1, linha %2, valor \"%3, impressora %4\"")
                                      .arg(nome)
                                      .arg(dia.Linha)
                                      .arg(dia.Dia, Serie());
            EXPECT_EQ(linhas.filter(valor).size(), 1) << linhas.join('\n').toStdString();
            EXPECT_EQ(linhas.filter(valor).value(0), valor);
            const QStringList resumo = linhas.filter("- " + nome + ":");
            ASSERT_EQ(resumo.size(), 1) << linhas.join('\n').toStdString();
            EXPECT_TRUE(resumo[0].endsWith(QString::fromUtf8("(1 redução Z); nenhum registro novo; reduções Z de dias "
                                                             "cujos cupons a escrituração já tem do ERP, não somadas: "
                                                             "1.")))
                << resumo[0].toStdString();
        }
    }

    static QString SerieSAT()
    {
        QSqlQuery q(QSqlDatabase::database(kErpConn));
        q.exec("SELECT SERIAL FROM ECF WHERE DRIVER = 'SAT'");
        return q.next() ? q.value(0).toString() : QString();
    }

    vireo::demo_erp::ImpressoraFiscal impressora;
    QStringList arquivos;  // one per day, in day order
    QTemporaryDir programa, ecf, copias;
    QString erp, sped;
    std::unique_ptr<TFrmSPED> janela;

private:
    int FVez = 0;
};

// "No" over the coupons the generation took: the printer's sales and block M stay as generated, in both forms, and
// each printer's day the files brought is named with its file, line and what to do; the file says it added none.
TEST_F(ImportacaoSobreGeracaoTest, NoKeepsThePrinterSalesTheGenerationTookAndNamesEveryDay)
{
    for (const char* forma : {"1", "2"}) {
        SCOPED_TRACE(std::string("IND_ESCRI ") + forma);
        const int id = GerarContribuicoes(forma);
        ASSERT_GT(id, 0);
        const QString vendas = VendasImpressora(), blocoM = BlocoM();
        // The generation kept each day of the printer with what it sold, which is what the day's file says: the
        // same sales, which a second count would double.
        ASSERT_EQ(Coluna("SELECT CONCAT(DT_DOC, ':', VL_ITEM) FROM CUPOMECFGERADO WHERE ECF_FAB = '" + Serie() +
                         "' ORDER BY DT_DOC"),
                  DiasDosArquivos());

        TCaixas caixas;
        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), vendas);
        EXPECT_EQ(BlocoM(), blocoM);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REDUCAOZIMPORTADA"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC405 WHERE CRZ IS NOT NULL"), 0);

        NomeiaCadaDia(caixas.Linhas(), kNaoSomado, arquivos);
        // Brought again, by file name, nothing changes either.
        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), vendas);
        EXPECT_EQ(BlocoM(), blocoM);
        ExcluirArquivo(id);
    }
}

// The printer kept in the ERP without serial number: the generation writes its coupons in both forms (the individual
// one under a C400 whose ECF_FAB is empty), and its own files, which name it by its serial, do not count those days
// again on "No", each named; "Yes" puts the files' coupons in place of the ERP's.
TEST_F(ImportacaoSobreGeracaoTest, ThePrintersFilesDoNotCountAgainTheDaysGeneratedWithoutItsSerialNumber)
{
    QSqlQuery semSerie(QSqlDatabase::database(kErpConn));
    ASSERT_TRUE(semSerie.exec("UPDATE ECF SET SERIAL = NULL WHERE SERIAL = '" + Serie() + "'"));
    ASSERT_EQ(semSerie.numRowsAffected(), 1);
    const QString diasSemSerie =
        "SELECT CONCAT(DT_DOC, ':', VL_ITEM) FROM CUPOMECFGERADO WHERE COALESCE(ECF_FAB, '') = '' ORDER BY DT_DOC";
    for (const char* forma : {"1", "2"}) {
        SCOPED_TRACE(std::string("IND_ESCRI ") + forma);
        const int id = GerarContribuicoes(forma);
        ASSERT_GT(id, 0);
        ASSERT_EQ(Coluna(diasSemSerie), DiasDosArquivos());
        if (QString(forma) == "2") {
            ASSERT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400 WHERE COALESCE(ECF_FAB, '') = ''"), 1);
        }
        const QString vendas = VendasImpressora(), blocoM = BlocoM();

        TCaixas caixas;
        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), vendas);
        EXPECT_EQ(BlocoM(), blocoM);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REDUCAOZIMPORTADA"), 0);
        NomeiaCadaDia(caixas.Linhas(), kNaoSomadoSemSerie, arquivos);

        caixas.Resposta = mrYes;
        Importar(caixas);
        EXPECT_EQ(Coluna(diasSemSerie), "");
        if (QString(forma) == "2") {
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400 WHERE COALESCE(ECF_FAB, '') = ''"), 0);
            EXPECT_EQ(Coluna("SELECT COUNT(*) FROM REGISTROC405 Z JOIN REGISTROC400 A ON A.RegistroC400Id = "
                             "Z.RegistroC400Id WHERE Z.CRZ IS NOT NULL AND A.ECF_FAB = '" + Serie() + "'"),
                      QString::number(arquivos.size()));
        } else {
            EXPECT_EQ(Coluna("SELECT CONCAT(DT_DOC, ':', VL_ITEM) FROM REDUCAOZIMPORTADA ORDER BY DT_DOC"),
                      DiasDosArquivos());
        }
        ExcluirArquivo(id);
    }
}

// "Yes": the files' coupons take the place of the ERP's, in both forms (their reductions Z with their CRZ, or the
// consolidation of the period with the reductions Z it took), with the same sales; what the generation kept of the
// days it stored goes with its rows, and the files brought again count once.
TEST_F(ImportacaoSobreGeracaoTest, YesReplacesTheErpsCouponsByTheFiles)
{
    for (const char* forma : {"1", "2"}) {
        SCOPED_TRACE(std::string("IND_ESCRI ") + forma);
        const int id = GerarContribuicoes(forma);
        ASSERT_GT(id, 0);
        ASSERT_EQ(Conta("SELECT COUNT(*) FROM CUPOMECFGERADO WHERE ECF_FAB = '" + Serie() + "'"), arquivos.size());

        TCaixas caixas;
        caixas.Resposta = mrYes;
        Importar(caixas);
        // The rows of the days replaced went, and what the generation kept of them with them.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CUPOMECFGERADO"), 0);
        const long long centavos = [&] {
            long long c = 0;
            for (const QString& a : arquivos)
                c += LerArquivo(a).Centavos;
            return c;
        }();
        if (QString(forma) == "2") {
            // Its reductions Z with their CRZ, under its own C400, with what the files sold.
            EXPECT_EQ(Coluna("SELECT COUNT(*) FROM REGISTROC405 Z JOIN REGISTROC400 A ON A.RegistroC400Id = "
                             "Z.RegistroC400Id WHERE Z.CRZ IS NOT NULL AND A.ECF_FAB = '" + Serie() + "'"),
                      QString::number(arquivos.size()));
            EXPECT_EQ(Coluna("SELECT CAST(SUM(I.VL_ITEM) AS DECIMAL(18,2)) FROM REGISTROC481 I JOIN REGISTROC405 Z ON "
                             "Z.RegistroC405Id = I.RegistroC405Id WHERE Z.CRZ IS NOT NULL"),
                      QString::number(centavos / 100.0, 'f', 2));
        } else {
            // The consolidation of the period with the reductions Z it took, what they sold in its C491.
            EXPECT_EQ(Coluna("SELECT CONCAT(COD_MOD, ':', DT_DOC_INI, ':', DT_DOC_FIN) FROM REGISTROC490 C WHERE "
                             "EXISTS (SELECT 1 FROM REDUCAOZIMPORTADA Z WHERE Z.RegistroC490Id = C.RegistroC490Id)"),
                      "2D:2019-06-01:2019-06-30");
            EXPECT_EQ(Coluna("SELECT CONCAT(DT_DOC, ':', VL_ITEM) FROM REDUCAOZIMPORTADA ORDER BY DT_DOC"),
                      DiasDosArquivos());
        }

        // The same files again with "No": counted once.
        const QString vendas = VendasImpressora(), blocoM = BlocoM();
        caixas.Resposta = mrNo;
        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), vendas);
        EXPECT_EQ(BlocoM(), blocoM);
        ExcluirArquivo(id);
    }
}

// "Yes" into a consolidated filing deletes whole every consolidation (C490) whose period meets a day the files
// bring, and a consolidation may hold days of other printers (the generation's, one a till and day, those of every
// device whose coupons it took as fiscal-printer ones; the import's, every day of the period) that the files do
// not bring back. Before the question the user is told which days of which printer go without coming back, and
// what they sum; nothing when everything comes back. "No" keeps everything; "Yes" leaves what was told.
TEST_F(ImportacaoSobreGeracaoTest, YesIntoAConsolidatedFilingTellsWhatGoesWithoutComingBack)
{
    const int id = GerarContribuicoes("1");
    ASSERT_GT(id, 0);
    const QString cnpj = FormatarCNPJ(Coluna("SELECT CNPJ FROM REGISTROC010"));
    const QString sat = SerieSAT();
    ASSERT_FALSE(sat.isEmpty());
    // The generation's consolidation of a day: what it sums, and the share of the SAT device in it.
    const auto doDia = [](int dia) {
        return Coluna(QString("SELECT COALESCE(SUM(I.VL_ITEM), 0) FROM REGISTROC491 I JOIN REGISTROC490 C ON "
                              "C.RegistroC490Id = I.RegistroC490Id WHERE C.DT_DOC_INI = '2019-06-%1' AND "
                              "C.DT_DOC_FIN = '2019-06-%1'").arg(dia, 2, 10, QChar('0')))
            .toDouble();
    };
    const auto reais = [](double v) { return Reais(qRound64(v * 100)); };
    const auto linha = [&](const QString& de, const QString& ate, double soma, const QString& impressora,
                           const QString& dias, double perdido) {
        return QString::fromUtf8("- C490 de %1 a %2 (modelo 2D, estabelecimento %3), que soma %4 nos C491: vão sem "
                                 "voltar %5, da impressora %6 nos dias %7 (%5).")
            .arg(de, ate, cnpj, reais(soma), reais(perdido), impressora, dias);
    };
    const auto linhasDoAviso = [](const TCaixas& caixas) {
        const TMessageBoxRequest* aviso = caixas.AntesDaPergunta();
        if (!aviso)
            return QStringList();
        EXPECT_EQ(aviso->Icon, TMsgIcon::Warning);
        EXPECT_TRUE(aviso->Text.startsWith(kAvisoC490)) << aviso->Text.toStdString();
        EXPECT_TRUE(aviso->Text.endsWith(QString::fromUtf8("Para não perder esses valores, responda \"Não\" ou "
                                                           "escolha também os arquivos desses dias.")));
        QStringList l = aviso->Text.split('\n').filter(QRegularExpression("^- C490 "));
        l.sort();
        return l;
    };
    const double dia1 = LerArquivo(arquivos[0]).Centavos / 100.0, dia2 = LerArquivo(arquivos[1]).Centavos / 100.0,
                 dia3 = LerArquivo(arquivos[2]).Centavos / 100.0;
    const double gerado2 = doDia(2), gerado3 = doDia(3);
    // The SAT device sold on days 2 and 3 coupons the generation took as fiscal-printer ones.
    ASSERT_GT(gerado2, dia2);
    ASSERT_GT(gerado3, dia3);

    TCaixas caixas;
    caixas.Resposta = mrYes;
    // Day 1: its consolidation holds the printer's day 1 alone, which the file brings back.
    Importar(caixas, {arquivos[0]});
    EXPECT_EQ(caixas.AntesDaPergunta(), nullptr) << caixas.Textos().toStdString();

    // Day 2: its consolidation holds the SAT device's day 2 as well, and the consolidation of the period, which
    // meets day 2, holds day 1. Told, and answered No: nothing changes.
    const QString antes = VendasImpressora();
    caixas.Resposta = mrNo;
    Importar(caixas, {arquivos[1]});
    QStringList esperado = {linha("01/06/2019", "30/06/2019", dia1, Serie(), "01/06/2019", dia1),
                            linha("02/06/2019", "02/06/2019", gerado2, sat, "02/06/2019", gerado2 - dia2)};
    esperado.sort();
    EXPECT_EQ(linhasDoAviso(caixas), esperado);
    EXPECT_EQ(VendasImpressora(), antes);

    // Every day of the printer, answered Yes: what goes is the SAT device's days, told as such.
    caixas.Resposta = mrYes;
    Importar(caixas);
    esperado = QStringList{linha("02/06/2019", "02/06/2019", gerado2, sat, "02/06/2019", gerado2 - dia2),
                           linha("03/06/2019", "03/06/2019", gerado3, sat, "03/06/2019", gerado3 - dia3)};
    esperado.sort();
    EXPECT_EQ(linhasDoAviso(caixas), esperado);
    EXPECT_EQ(VendasImpressora(), QString("0.00:%1").arg(dia1 + dia2 + dia3, 0, 'f', 2));

    // One day's file over the consolidation of the period, which holds every day from the files: the other days go,
    // each stretch of days told as one.
    const struct {
        int arquivo;
        const char* perdidos;
        double perdido;
    } casos[] = {{1, "01/06/2019, 03/06/2019", dia1 + dia3}, {2, "01/06/2019 a 02/06/2019", dia1 + dia2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perdidos);
        caixas.Resposta = mrNo;
        Importar(caixas, {arquivos[c.arquivo]});
        EXPECT_EQ(linhasDoAviso(caixas), QStringList{linha("01/06/2019", "30/06/2019", dia1 + dia2 + dia3, Serie(),
                                                            QString::fromUtf8(c.perdidos), c.perdido)});
    }

    // Answered Yes: the day brought is all that stays, as told.
    caixas.Resposta = mrYes;
    Importar(caixas, {arquivos[1]});
    EXPECT_EQ(VendasImpressora(), QString("0.00:%1").arg(dia2, 0, 'f', 2));
    EXPECT_EQ(Coluna("SELECT DT_DOC FROM REDUCAOZIMPORTADA"), "2019-06-02");
}

// The EFD ICMS/IPI generation takes no fiscal-printer coupon from the ERP: the printer's files give each day once,
// and brought again, none twice.
TEST_F(ImportacaoSobreGeracaoTest, IcmsFilingGetsEachDayOfThePrinterOnce)
{
    const int id = GerarEFDFiscal();
    ASSERT_GT(id, 0);
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC405"), 0);
    TCaixas caixas;
    Importar(caixas);
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM REGISTROC405 WHERE CRZ IS NOT NULL"), QString::number(arquivos.size()));
    Importar(caixas);
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM REGISTROC405"), QString::number(arquivos.size()));
}

// A SPED database the previous release's script made, opened by this program (which brings it up to date), with a
// filing as that release generated it: the same rows of the ERP's coupons, and no printer's day kept for them (no
// CUPOMECFGERADO row). The import tells the generation's days by the rows themselves: the individual form's C405
// without counters of the printer, the consolidated form's C490 of the day that nothing imported accounts for.
class ImportacaoSobreGeracaoAnteriorTest : public ImportacaoSobreGeracaoTest {
protected:
    QString CriarSped() override
    {
        const QString banco = vireo::test::createDatabase("gerimp_sped", kSpedConn);
        shelltest::RunSql(banco, shelltest::ReadFile(VIREO_TEST_DATA "/db/sped_schema_previous_release.sql"));
        return banco;
    }
    int GerarComoAnterior(const QString& forma)
    {
        const int id = GerarContribuicoes(forma);
        Exec("DELETE FROM CUPOMECFGERADO");
        return id;
    }
    static QString Contagens()
    {
        return Coluna("SELECT CONCAT((SELECT COUNT(*) FROM REGISTROC400), ':', (SELECT COUNT(*) FROM REGISTROC405), "
                      "':', (SELECT COUNT(*) FROM REGISTROC490))");
    }
};

// "No": the printer's sales, block M and the coupon rows stay as the previous release generated them, in both
// forms, and each printer's day the files brought is named with what to do; brought again, nothing changes.
TEST_F(ImportacaoSobreGeracaoAnteriorTest, NoDoesNotCountTheErpsCouponsAgainAndNamesEveryDay)
{
    for (const char* forma : {"1", "2"}) {
        SCOPED_TRACE(std::string("IND_ESCRI ") + forma);
        const int id = GerarComoAnterior(forma);
        ASSERT_GT(id, 0);
        const QString vendas = VendasImpressora(), blocoM = BlocoM(), contagens = Contagens();
        ASSERT_NE(vendas, "0.00:0.00");

        TCaixas caixas;
        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), vendas);
        EXPECT_EQ(BlocoM(), blocoM);
        EXPECT_EQ(Contagens(), contagens);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REDUCAOZIMPORTADA"), 0);

        // The individual form names the printer of its C400; the consolidated form's C490 names none.
        NomeiaCadaDia(caixas.Linhas(), QString(forma) == "2" ? kNaoSomado : kNaoSomadoDoDia, arquivos);

        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), vendas);
        EXPECT_EQ(BlocoM(), blocoM);
        EXPECT_EQ(Contagens(), contagens);
        ExcluirArquivo(id);
    }
}

// "Yes": the files' coupons take the place of the ERP's for the days they bring, each day once. The consolidated
// form's C490 of a day holds every device's coupons and names none: what the files do not give back of it (the SAT
// device's coupons the generation took as fiscal-printer ones) is told before the question, and goes as told.
TEST_F(ImportacaoSobreGeracaoAnteriorTest, YesPutsTheFilesCouponsInPlaceOfTheErpsAndTellsWhatGoes)
{
    long long centavos = 0;
    for (const QString& a : arquivos)
        centavos += LerArquivo(a).Centavos;
    for (const char* forma : {"1", "2"}) {
        SCOPED_TRACE(std::string("IND_ESCRI ") + forma);
        const int id = GerarComoAnterior(forma);
        ASSERT_GT(id, 0);
        const QString cnpj = FormatarCNPJ(Coluna("SELECT CNPJ FROM REGISTROC010"));

        TCaixas caixas;
        caixas.Resposta = mrYes;
        if (QString(forma) == "2") {
            // The printer's days: its reductions Z with their counters, each day once, with what the files sold.
            const QString daImpressora = " JOIN REGISTROC400 A ON A.RegistroC400Id = Z.RegistroC400Id WHERE A.ECF_FAB "
                                         "= '" + Serie() + "'";
            Importar(caixas);
            EXPECT_EQ(caixas.AntesDaPergunta(), nullptr) << caixas.Textos().toStdString();
            EXPECT_EQ(Coluna("SELECT CONCAT(COUNT(*), ':', SUM(Z.CRZ > 0)) FROM REGISTROC405 Z" + daImpressora),
                      QString("%1:%1").arg(arquivos.size()));
            EXPECT_EQ(Coluna("SELECT CAST(SUM(I.VL_ITEM) AS DECIMAL(18,2)) FROM REGISTROC481 I JOIN REGISTROC405 Z "
                             "ON Z.RegistroC405Id = I.RegistroC405Id" + daImpressora),
                      QString::number(centavos / 100.0, 'f', 2));
        } else {
            // What each day's C490 sums beyond the printer's file of that day.
            QStringList esperado;
            for (const QString& a : arquivos) {
                const TDiaArquivo d = LerArquivo(a);
                const QString iso = d.Dia.mid(6) + "-" + d.Dia.mid(3, 2) + "-" + d.Dia.left(2);
                const long long c490 = qRound64(
                    Coluna("SELECT SUM(I.VL_ITEM) FROM REGISTROC491 I JOIN REGISTROC490 C ON C.RegistroC490Id = "
                           "I.RegistroC490Id WHERE C.DT_DOC_INI = '" + iso + "' AND C.DT_DOC_FIN = '" + iso + "'")
                        .toDouble() * 100);
                if (c490 > d.Centavos)
                    esperado << QString::fromUtf8("- C490 de %1 a %1 (modelo 2D, estabelecimento %2), que soma %3 nos "
                                                  "C491: vão sem voltar %4, valores que os arquivos não trazem, de "
                                                  "impressoras que a escrituração não registra (%4).")
                                    .arg(d.Dia, cnpj, Reais(c490), Reais(c490 - d.Centavos));
            }
            ASSERT_FALSE(esperado.isEmpty()) << "the fixture's SAT device sells on no day of the printer";
            Importar(caixas);
            const TMessageBoxRequest* aviso = caixas.AntesDaPergunta();
            ASSERT_NE(aviso, nullptr) << caixas.Textos().toStdString();
            EXPECT_TRUE(aviso->Text.startsWith(kAvisoC490)) << aviso->Text.toStdString();
            QStringList linhas = aviso->Text.split('\n').filter(QRegularExpression("^- C490 "));
            linhas.sort();
            esperado.sort();
            EXPECT_EQ(linhas, esperado);
            // One consolidation of the period with the files' sales in place of the days'.
            EXPECT_EQ(VendasImpressora(), QString("0.00:%1").arg(centavos / 100.0, 0, 'f', 2));
            EXPECT_EQ(Coluna("SELECT CONCAT(COD_MOD, ':', DT_DOC_INI, ':', DT_DOC_FIN) FROM REGISTROC490"),
                      "2D:2019-06-01:2019-06-30");
        }

        // The same files again, "No": counted once.
        const QString depois = VendasImpressora(), contagensDepois = Contagens();
        caixas.Resposta = mrNo;
        Importar(caixas);
        EXPECT_EQ(VendasImpressora(), depois);
        EXPECT_EQ(Contagens(), contagensDepois);
        ExcluirArquivo(id);
    }
}

}  // namespace
