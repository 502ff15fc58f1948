// The account codes (COD_CTA) the EFD Contribuições generation leaves to the editor: named in the generation
// report, and in the end-of-save report while they are still missing, where the validator refuses them (from
// the period of November 2017, on the non-cumulative regime or the cumulative one by accrual), with the counts of
// the written file.
#include "store_contribuicoes/ContasContabeis.h"

#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using geracaotest::Ambiente;

TEST(ContasContabeis, TheValidatorAsksForTheAccountFromNovember2017OnTheNonCumulativeAndAccrualRegimes)
{
    struct Caso {
        int ano, mes, dia;
        const char* incidencia;  // 0110 COD_INC_TRIB
        const char* regime;      // 0110 IND_REG_CUM
        const char* esperado;
    };
    const Caso casos[] = {
        {2017, 10, 31, "1", "", ""},
        {2017, 11, 30, "1", "", "não cumulativo"},
        {2017, 11, 1, "1", "", "não cumulativo"},
        {2026, 11, 30, "3", "", "não cumulativo e cumulativo"},
        {2019, 6, 30, "2", "9", "cumulativo por competência"},
        {2019, 6, 30, "2", "2", "cumulativo por competência"},
        {2019, 6, 30, "2", "1", ""},   // by cash (F500)
        {2019, 6, 30, "2", "", ""},    // the file says 1, by cash
        {2017, 10, 31, "2", "9", ""},
        {2019, 6, 30, "", "", ""},     // no incidence: the save refuses the filing before
        {2019, 6, 30, " 1 ", "", "não cumulativo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes) + " " + c.incidencia + "/" + c.regime);
        EXPECT_EQ(contascontabeis::RegimeComContaObrigatoria(EncodeDate(c.ano, c.mes, c.dia), c.incidencia, c.regime),
                  QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(contascontabeis::RegimeComContaObrigatoria(TDateTime(), "1", ""), QString());
}

// Registers of the layout that carry COD_CTA, as the file's 9900 lines count them.
const char* const kComConta[] = {"A170", "C170", "C181", "C185", "C191", "C195", "C481", "C485", "C491", "C495",
                                 "C501", "C505", "C810", "C820", "C870", "C880", "M400", "M410", "M800", "M810"};

class ContasContabeisGeracao : public ::testing::Test {
protected:
    void Abrir(int ano, int mes)
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>(ano, mes);
        amb->Entrar();
        FInicio = EncodeDate(ano, mes, 1);
    }
    void TearDown() override { dm.reset(); }

    // "Gerar EFD Contribuições" of the month: documents one by one (C100/C170), coupons too.
    int Gerar(int incidencia, const QString& regime)
    {
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const TDateTime fim = DateOf(EndOfTheMonth(FInicio));
        dm->_AbreQuery(FInicio, fim, true);
        return dm->GerarEFDContribuicoes(FInicio, fim, 0, 0, QString(), 2, 1, "1", regime, incidencia, 0, true, false);
    }
    // The report's account-code lines.
    static QStringList NotasDeContas(const geracao::TRelatorioGeracao& r)
    {
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias())
            if (o.Providencia.startsWith(QString::fromUtf8("Contas contábeis do arquivo:"))) {
                EXPECT_TRUE(o.Documento.Vazio() && o.Registro.isEmpty()) << o.Texto().toStdString();
                notas << o.Texto();
            }
        return notas;
    }
    // "Salvar arquivo" of filing `id`: the save's report lines on account codes; `linhas` gets the file's lines.
    QStringList Salvar(int id, QStringList& linhas)
    {
        dm.reset();
        // The user picks the filing in the main window's list, then "Editar".
        Dataset& lista = *amb->janela->qryRegistro0000;
        lista.Close();
        lista.Open();
        EXPECT_TRUE(lista.Locate("Registro0000Id", id));
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->Tbl0000->Open();
        dm->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
        dm->Tbl0000->SetFiltered(true);
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
        TArquivoSpeedFiscalPISCOFINS saida(*dm, pasta.path());
        QFile f(saida.SalvarArquivo());
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + f.fileName()).toStdString());
        linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return NotasDeContas(saida.Relatorio());
    }
    // "C170 (12 linhas), M410 (1 linha)" of the registers with COD_CTA the file's 9900 lines count; with
    // `primeira`, each with its first line in the file as the save names it ("C170 (12 linhas; a primeira é a linha
    // 40)"), where every line of the register is named.
    static QString ContagemDoArquivo(const QStringList& linhas, bool primeira = false)
    {
        QMap<QString, int> quantos;
        for (const QString& l : linhas)
            if (l.startsWith("|9900|")) {
                const QStringList campos = l.split(u'|');
                quantos.insert(campos.value(2), campos.value(3).toInt());
            }
        QStringList partes;
        for (const char* reg : kComConta)
            if (const int n = quantos.value(reg); n > 0) {
                QString parte = QString("%1 (%2 %3").arg(reg).arg(n).arg(n == 1 ? "linha" : "linhas");
                if (primeira)
                    parte += QString::fromUtf8("; a primeira é a linha %1").arg(PrimeiraLinha(linhas, reg));
                partes << parte + ")";
            }
        return partes.join(", ");
    }
    // The number of the file's first line of register `reg` that contains `texto`.
    static int PrimeiraLinha(const QStringList& linhas, const QString& reg, const QString& texto = QString())
    {
        for (int k = 0; k < linhas.size(); ++k)
            if (linhas[k].startsWith("|" + reg + "|") && linhas[k].contains(texto))
                return k + 1;
        return 0;
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
    QTemporaryDir pasta;
    TDateTime FInicio;
};

TEST_F(ContasContabeisGeracao, FromNovember2017EveryRegisterWithoutItsAccountIsNamedUntilTheUserFillsThem)
{
    Abrir(2017, 11);
    const int id = Gerar(1, "9");
    ASSERT_GT(id, 0);
    const QStringList gerada = NotasDeContas(dm->Relatorio());
    ASSERT_EQ(gerada.size(), 1) << dm->Relatorio().Texto().toStdString();

    // The save of the untouched filing says the same, with the counts of the file it wrote; the file is the
    // generation's (no code, no 0500).
    QStringList linhas;
    const QStringList salva = Salvar(id, linhas);
    const QString contagem = ContagemDoArquivo(linhas);
    ASSERT_TRUE(contagem.contains("C170")) << contagem.toStdString();
    // ... each register with the first of its lines in the file.
    ASSERT_EQ(salva.size(), 1);
    EXPECT_EQ(salva[0], QString(gerada[0]).replace(contagem, ContagemDoArquivo(linhas, true)));
    const QString inicio =
        QString::fromUtf8("Contas contábeis do arquivo: conta analítica (COD_CTA) não informada em ") + contagem +
        QString::fromUtf8("; o arquivo não traz o plano de contas (0500). A partir do período de novembro de 2017 o "
                          "validador recusa o arquivo assim no regime não cumulativo. Cadastre as contas no editor da "
                          "escrituração, aba \"Bloco 0\", \"Registro 0140\", \"Registro 0500\", botão \"Adicionar\", e "
                          "informe o COD_CTA de cada linha no seu registro: ");
    ASSERT_TRUE(gerada[0].startsWith(inicio) && gerada[0].endsWith(u'.')) << gerada[0].toStdString();
    // ... each register of the count with the route to its list (walked in the editor by the routes' own tests).
    QStringList comRota, contados;
    for (const QString& parte : gerada[0].mid(inicio.size()).chopped(1).split(QStringLiteral("; "))) {
        const QString reg = parte.section(QStringLiteral(": "), 0, 0);
        comRota << reg;
        EXPECT_TRUE(parte.endsWith(" " + reg + "\", botão \"Editar\"")) << parte.toStdString();
    }
    for (auto it = QRegularExpression("([0-9A-Z]{4}) \\(").globalMatch(contagem); it.hasNext();)
        contados << it.next().captured(1);
    EXPECT_EQ(comRota, contados);
    EXPECT_TRUE(linhas.filter(QRegularExpression("^\\|0500\\|")).isEmpty());
    for (const QString& l : linhas.filter(QRegularExpression("^\\|C170\\|")))
        EXPECT_TRUE(l.endsWith("||")) << l.toStdString();  // COD_CTA, then VL_ABAT_NT: both empty

    // The user fills every account and declares it: nothing more to say.
    for (const char* reg : kComConta)
        amb->ExecSped(QString("UPDATE REGISTRO%1 SET COD_CTA = '3.01.01'").arg(reg));
    const QString estabelecimento =
        amb->Sped(QString("SELECT MIN(Registro0140Id) FROM REGISTRO0140 WHERE Registro0000Id = %1").arg(id)).toString();
    amb->ExecSped("INSERT INTO REGISTRO0500 (Registro0140Id, DT_ALT, COD_NAT_CC, IND_CTA, `NÍVEL`, COD_CTA, NOME_CTA) "
                  "VALUES (" + estabelecimento + ", '2017-01-01', '04', 'A', 3, '3.01.01', 'Receita de vendas')");
    EXPECT_EQ(Salvar(id, linhas), QStringList());

    // One C170 with a code no 0500 declares (told apart by case), then no 0500 at all.
    amb->ExecSped("UPDATE REGISTROC170 SET COD_CTA = '3.01.AB' ORDER BY RegistroC170Id LIMIT 1");
    amb->ExecSped("UPDATE REGISTRO0500 SET COD_CTA = '3.01.ab' WHERE COD_CTA = '3.01.01'");
    amb->ExecSped("INSERT INTO REGISTRO0500 (Registro0140Id, DT_ALT, COD_NAT_CC, IND_CTA, `NÍVEL`, COD_CTA, NOME_CTA) "
                  "VALUES (" + estabelecimento + ", '2017-01-01', '04', 'A', 3, '3.01.01', 'Receita de vendas')");
    QStringList notas = Salvar(id, linhas);
    ASSERT_EQ(notas.size(), 1);
    EXPECT_TRUE(notas[0].startsWith(QString::fromUtf8("Contas contábeis do arquivo: COD_CTA que nenhum registro 0500 "
                                                      "declara em C170 (1 linha; a primeira é a linha %1). A partir")
                                        .arg(PrimeiraLinha(linhas, "C170", "|3.01.AB|"))))
        << notas[0].toStdString();
    amb->ExecSped("DELETE FROM REGISTRO0500");
    notas = Salvar(id, linhas);
    ASSERT_EQ(notas.size(), 1);
    EXPECT_TRUE(notas[0].startsWith(QString::fromUtf8("Contas contábeis do arquivo: o arquivo não traz o plano de "
                                                      "contas (0500); COD_CTA que nenhum registro 0500 declara em ") +
                                    ContagemDoArquivo(linhas, true) + "."))
        << notas[0].toStdString();
}

TEST_F(ContasContabeisGeracao, TheRegimeDecides)
{
    Abrir(2017, 11);
    struct Caso {
        int incidencia;
        const char* regime;
        const char* nomeado;  // empty: nothing is said
    };
    const Caso casos[] = {
        {2, "1", ""},
        {2, "9", "no regime cumulativo por competência."},
        {3, "9", "no regime não cumulativo e cumulativo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.incidencia) + "/" + c.regime);
        ASSERT_GT(Gerar(c.incidencia, c.regime), 0);
        const QStringList notas = NotasDeContas(dm->Relatorio());
        if (!*c.nomeado) {
            EXPECT_TRUE(notas.isEmpty()) << notas.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(notas.size(), 1);
        EXPECT_TRUE(notas[0].contains(QString::fromUtf8(c.nomeado))) << notas[0].toStdString();
    }
}

TEST_F(ContasContabeisGeracao, BeforeNovember2017OnlyACodeNo0500DeclaresIsNamed)
{
    Abrir(2017, 10);
    const int id = Gerar(1, "9");
    ASSERT_GT(id, 0);
    // The same registers without their account, in a period whose validator only warns.
    ASSERT_GT(amb->Sped("SELECT COUNT(*) FROM REGISTROC170 WHERE COALESCE(COD_CTA, '') = ''").toInt(), 0);
    EXPECT_TRUE(NotasDeContas(dm->Relatorio()).isEmpty()) << dm->Relatorio().Texto().toStdString();
    QStringList linhas;
    EXPECT_TRUE(Salvar(id, linhas).isEmpty());

    // A code given that no 0500 declares is refused in any period.
    amb->ExecSped("UPDATE REGISTROC170 SET COD_CTA = '3.01.01' ORDER BY RegistroC170Id LIMIT 1");
    const QStringList notas = Salvar(id, linhas);
    ASSERT_EQ(notas.size(), 1);
    EXPECT_TRUE(notas[0].startsWith(QString::fromUtf8(
        "Contas contábeis do arquivo: o arquivo não traz o plano de contas (0500); COD_CTA que nenhum registro 0500 "
        "declara em C170 (1 linha; a primeira é a linha %1). O validador recusa o arquivo assim em qualquer período e "
        "regime.").arg(PrimeiraLinha(linhas, "C170", "|3.01.01|"))))
        << notas[0].toStdString();
}

} // namespace
