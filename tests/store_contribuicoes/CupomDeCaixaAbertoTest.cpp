// A CF-e of a till the ERP never marked closed is revenue in both files: the device issued it, so every form of EFD
// Contribuições writes it (C860/C870 of its device and day, or C800 one by one) with the note EFD ICMS/IPI gives
// it; a printer's coupon of such a till stays out of the file, named. July 2024 on the tiny demo company with the reference rows of the EFD ICMS/IPI generation fixture.
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/data/Dataset.h"
#include "store_common/DataDocumento.h"
#include "store_common/RelatorioGeracao.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

using geracaotest::Ambiente;

// SAT device 900097002: its till of 10/07 still open (FECHADO 0) issued CF-e 911 (30,00); its till of 11/07, of
// another state than closed (2), CF-e 912 (20,00). Printer 97003: its tills of the same days sold coupons 921 (5,00)
// and 922 (7,00).
const char* const kCaixasAbertos[] = {
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (97002, '900097002', 'SAT', 1), "
    "(97003, 'BE0908SC000000097003', 'ECF', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (97002, '72', 'Caixa 72', 97002, 1), "
    "(97003, '73', 'Caixa 73', 97003, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(97021, 97002, '2024-07-10 08:00:00', NULL, 0, 1), (97022, 97002, '2024-07-11 08:00:00', NULL, 2, 1), "
    "(97031, 97003, '2024-07-10 08:00:00', NULL, 0, 1), (97032, 97003, '2024-07-11 08:00:00', NULL, 2, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(97021, 97021, 1, '911', 'CFe41240799888777000166599000970020009111234567', 1, 2, 1, '2024-07-10 10:00:00', "
    "'20240710100000', 30, 30, 1), "
    "(97022, 97022, 2, '912', 'CFe41240799888777000166599000970020009121234567', 1, 2, 1, '2024-07-11 10:00:00', "
    "'20240711100000', 20, 20, 1), "
    "(97031, 97031, 921, NULL, NULL, 0, 2, 1, '2024-07-10 11:00:00', NULL, 5, NULL, 1), "
    "(97032, 97032, 922, NULL, NULL, 0, 2, 1, '2024-07-11 11:00:00', NULL, 7, NULL, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSCST, ICMSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, "
    "PRECOTOTALLIQUIDO, VALORDESCUNITTOTAL, STATUS) VALUES "
    "(97211, 97021, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, '000', 18, 3, 3, 30, 0, 1), "
    "(97221, 97022, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, '000', 18, 2, 2, 20, 0, 1), "
    "(97311, 97031, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, '000', 18, 1, 1, 5, 0, 1), "
    "(97321, 97032, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, '000', 18, 1, 1, 7, 0, 1)",
};

const char* const kChave911 = "41240799888777000166599000970020009111234567";
const char* const kChave912 = "41240799888777000166599000970020009121234567";

class CupomDeCaixaAberto : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kCaixasAbertos)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }
    static QString Campo(const QString& linha, int n) { return linha.section(QLatin1Char('|'), n, n); }
    static double Numero(const QString& texto) { return QString(texto).remove('.').replace(',', '.').toDouble(); }
    static QStringList DoRegistro(const QStringList& linhas, const char* reg)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(QLatin1String(reg))));
    }
    // The report's notes under `registro` whose text holds `trecho`.
    static int Notas(const geracao::TRelatorioGeracao& r, const char* registro, const QString& trecho)
    {
        int n = 0;
        for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias())
            n += o.Registro == QLatin1String(registro) && o.Texto().contains(trecho);
        return n;
    }

    Ambiente amb;
    const TDateTime ini = EncodeDate(2024, 7, 1), fim = EncodeDate(2024, 7, 31);
};

TEST_F(CupomDeCaixaAberto, ACFeOfATillNeverClosedIsRevenueInEveryContribuicoesFormWithItsNote)
{
    struct Forma {
        int apuracao;
        bool satConsolidado;
    };
    for (const Forma forma : {Forma{2, false}, Forma{2, true}, Forma{1, false}, Forma{1, true}}) {
        SCOPED_TRACE(std::to_string(forma.apuracao) + (forma.satConsolidado ? " C860" : " C800"));
        auto dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(ini, fim, true);
        ASSERT_GT(dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), forma.apuracao, 1, "1", "9", 1, 0, true,
                                            forma.satConsolidado),
                  0);
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        QFile f(saida.SalvarArquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

        std::set<std::string> cupons;
        if (forma.satConsolidado) {
            for (const QString& l : DoRegistro(linhas, "C860"))
                cupons.insert(QStringLiteral("%1 %2 %3").arg(Campo(l, 3), Campo(l, 4)).arg(Campo(l, 5).toLongLong())
                                  .toStdString());
            EXPECT_EQ(cupons, (std::set<std::string>{"900097002 10072024 911", "900097002 11072024 912"}));
        } else {
            for (const QString& l : DoRegistro(linhas, "C800"))
                cupons.insert(Campo(l, 11).toStdString());
            EXPECT_EQ(cupons, (std::set<std::string>{kChave911, kChave912}));
        }
        // The printers' coupons of those tills are in no register of the file.
        EXPECT_TRUE(DoRegistro(linhas, forma.apuracao == 2 ? "C405" : "C490").isEmpty());
        double receita = 0;
        for (const QString& l : DoRegistro(linhas, "M210"))
            receita += Numero(Campo(l, 3));
        EXPECT_DOUBLE_EQ(receita, 30 + 20);

        const geracao::TRelatorioGeracao& r = dm->Relatorio();
        const char* registro = forma.satConsolidado ? "C860" : "C800";
        EXPECT_EQ(Notas(r, registro, QString::fromUtf8(geracao::kCFeDeCaixaAberto)), 2);
        // Both printers' coupons named.
        const char* impressora = forma.apuracao == 2 ? "C405" : "C490";
        EXPECT_EQ(Notas(r, impressora, QStringLiteral("que o ERP não dá por fechado: cupom de 5,00 não escriturado")), 1);
        EXPECT_EQ(Notas(r, impressora, QStringLiteral("que o ERP não dá por fechado: cupom de 7,00 não escriturado")), 1);
        EXPECT_EQ(Notas(r, registro, QStringLiteral("não escriturado")), 0);
    }
}

// The same coupons in EFD ICMS/IPI: written with the same note.
TEST_F(CupomDeCaixaAberto, TheIcmsIpiFileWritesThemWithTheSameNote)
{
    for (const bool satConsolidado : {false, true}) {
        SCOPED_TRACE(satConsolidado);
        auto dm = std::make_unique<TDMSPEDFiscal>();
        auto dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(ini, fim, true);
        const int id = dm->GerarEFDFiscal(ini, fim, 0, 0, 0, false, true, satConsolidado, 3);
        ASSERT_GT(id, 0);
        const char* registro = satConsolidado ? "C860" : "C800";
        EXPECT_EQ(Notas(dm->Relatorio(), registro, QString::fromUtf8(geracao::kCFeDeCaixaAberto)), 2);
        const QStringList linhas = geracaotest::SalvarNoEditor(amb, dm, dm2, id, ini, fim);
        EXPECT_EQ(DoRegistro(linhas, registro).size(), 2);
    }
}

} // namespace
