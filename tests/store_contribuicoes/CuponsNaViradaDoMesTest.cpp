// Coupons at the turn of a month, June and July 2024 generated from one ERP (the tiny demo company with the reference
// rows of the EFD ICMS/IPI generation fixture), in both EFD Contribuições forms: each coupon is in exactly one month's
// file, with every date of its registers inside that file's period. A CF-e is of its own date whatever its till's; a
// printer's coupon of its till's day, the day of the reduction Z that totals it (a sale past midnight included); an
// NFC-e of its closing.
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/data/Dataset.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using geracaotest::Ambiente;

// Printer 951 (till 7): its till of 30/06 closed at 00:30 of 01/07 sold coupon 501 (10,00) at 10:00 and coupon 502
// (20,00) at 00:10 of 01/07; its till of 01/07 sold coupon 503 (5,00). SAT device 900095002 (till 8): its till of
// 30/06, closed at 00:30 of 01/07, issued CF-e 601 (11,00) at 23:50 and CF-e 602 (12,00) at 00:10 of 01/07. SAT
// device 900095004 (till 9): its till opened at midnight of 01/07 holds CF-e 603 (13,00) the device stamped at the
// last second of 30/06. NFC-e 701 (14,00) issued at the last second of 30/06 and closed on 01/07; NFC-e 702 (15,00)
// of 30/06.
const char* const kVirada[] = {
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (95001, 'BE0908SC000000000951', 'ECF', 1), "
    "(95002, '900095002', 'SAT', 1), (95004, '900095004', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (95001, '7', 'Caixa 7', 95001, 1), "
    "(95002, '8', 'Caixa 8', 95002, 1), (95004, '9', 'Caixa 9', 95004, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(95001, 95001, '2024-06-30 08:00:00', '2024-07-01 00:30:00', 1, 1), "
    "(95002, 95001, '2024-07-01 08:00:00', '2024-07-01 20:00:00', 1, 1), "
    "(95003, 95002, '2024-06-30 08:00:00', '2024-07-01 00:30:00', 1, 1), "
    "(95004, 95004, '2024-07-01 00:00:00', '2024-07-01 20:00:00', 1, 1), "
    "(95005, NULL, '2024-06-30 06:00:00', '2024-07-01 00:30:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(95001, 95001, 501, NULL, NULL, 0, 2, 1, '2024-06-30 10:00:00', NULL, NULL, 10, NULL, 1), "
    "(95002, 95001, 502, NULL, NULL, 0, 2, 1, '2024-07-01 00:10:00', NULL, NULL, 20, NULL, 1), "
    "(95003, 95002, 503, NULL, NULL, 0, 2, 1, '2024-07-01 09:00:00', NULL, NULL, 5, NULL, 1), "
    "(95004, 95003, 1, '601', 'CFe41240699888777000166599000950020006011234567', 1, 2, 1, '2024-06-30 23:50:00', "
    "NULL, '20240630235000', 11, 11, 1), "
    "(95005, 95003, 2, '602', 'CFe41240799888777000166599000950020006021234567', 1, 2, 1, '2024-07-01 00:10:00', "
    "NULL, '20240701001000', 12, 12, 1), "
    "(95006, 95004, 3, '603', 'CFe41240699888777000166599000950040006031234567', 1, 2, 1, '2024-07-01 00:00:20', "
    "NULL, '20240630235959', 13, 13, 1), "
    "(95007, 95005, 4, '701', '41240699888777000166650010000007011000000017', 3, 2, 1, '2024-06-30 23:59:59', "
    "'2024-07-01 00:00:30', NULL, 14, NULL, 1), "
    "(95008, 95005, 5, '702', '41240699888777000166650010000007021000000027', 3, 2, 1, '2024-06-30 10:00:00', "
    "'2024-06-30 10:01:00', NULL, 15, NULL, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, "
    "PRECOTOTALLIQUIDO, VALORDESCUNITTOTAL, STATUS) VALUES "
    "(95011, 95001, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 10, 0, 1), "
    "(95021, 95002, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 20, 0, 1), "
    "(95031, 95003, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 5, 0, 1), "
    "(95041, 95004, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 11, 0, 1), "
    "(95051, 95005, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 12, 0, 1), "
    "(95061, 95006, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 13, 0, 1), "
    "(95071, 95007, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 14, 0, 1), "
    "(95081, 95008, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 15, 0, 1)",
};

// What a month's file must hold of the coupons above.
struct Mes {
    int mes;
    std::set<std::string> cfe;   // C800 one by one: the keys' digits
    std::set<std::string> dias;  // C860: "NR_SAT DT_DOC DOC_INI DOC_FIM", numbers without leading zeros
    QString diasImpressora;                 // the C405 days; the C490 periods, "DT_DOC_INI-DT_DOC_FIN"
    double impressora, nfce, receita;       // C481 or C491, C181 of model 65, M210 VL_REC_BRT
};

const char* const kChave601 = "41240699888777000166599000950020006011234567";
const char* const kChave602 = "41240799888777000166599000950020006021234567";
const char* const kChave603 = "41240699888777000166599000950040006031234567";

class CuponsNaViradaDoMes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kVirada)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    // The month's file in one form (2 individual, 1 consolidated), the CF-e consolidated by day or one by one.
    QStringList Arquivo(int mes, int apuracao, bool satConsolidado)
    {
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const TDateTime ini = EncodeDate(2024, mes, 1), fim = DateOf(EndOfTheMonth(ini));
        dm->_AbreQuery(ini, fim, true);
        EXPECT_GT(dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), apuracao, 1, "1", "9", 1, 0, true,
                                            satConsolidado),
                  0);
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        QFile f(saida.SalvarArquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QString Campo(const QString& linha, int n) { return linha.section(QLatin1Char('|'), n, n); }
    static double Numero(const QString& texto) { return QString(texto).remove('.').replace(',', '.').toDouble(); }
    static QStringList DoRegistro(const QStringList& linhas, const char* reg)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(QLatin1String(reg))));
    }

    Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

TEST_F(CuponsNaViradaDoMes, EachCouponIsInOneMonthsFileWithItsDatesInsideThePeriodInBothForms)
{
    const Mes meses[] = {
        {6, {kChave601, kChave603}, {"900095002 30062024 601 601", "900095004 30062024 603 603"},
         "30062024-30062024", 10 + 20, 15, 10 + 20 + 11 + 13 + 15},
        {7, {kChave602}, {"900095002 01072024 602 602"}, "01072024-01072024", 5, 14, 5 + 12 + 14},
    };
    struct Forma {
        int apuracao;
        bool satConsolidado;
        const char* nome;
    };
    for (const Forma forma :
         {Forma{2, false, "individual, CF-e um a um"}, Forma{1, true, "consolidada, CF-e por dia"}}) {
        SCOPED_TRACE(forma.nome);
        const bool individual = forma.apuracao == 2;
        for (const Mes& m : meses) {
            SCOPED_TRACE(m.mes);
            const QStringList arquivo = Arquivo(m.mes, forma.apuracao, forma.satConsolidado);
            ASSERT_FALSE(arquivo.isEmpty());
            const QDate ini(2024, m.mes, 1), fim = ini.addMonths(1).addDays(-1);
            // Every date of the coupon registers inside the period.
            const std::map<const char*, std::vector<int>> datas = {
                {"C405", {2}}, {"C490", {2, 3}}, {"C800", {5}}, {"C860", {4}}, {"C180", {3, 4}}};
            for (const auto& [reg, campos] : datas)
                for (const QString& l : DoRegistro(arquivo, reg))
                    for (const int n : campos) {
                        const QDate d = QDate::fromString(Campo(l, n), QStringLiteral("ddMMyyyy"));
                        EXPECT_TRUE(d >= ini && d <= fim) << l.toStdString();
                    }

            std::set<std::string> cfe, dias;
            for (const QString& l : DoRegistro(arquivo, "C800"))
                cfe.insert(Campo(l, 11).toStdString());
            for (const QString& l : DoRegistro(arquivo, "C860"))
                dias.insert(QStringLiteral("%1 %2 %3 %4")
                                .arg(Campo(l, 3), Campo(l, 4))
                                .arg(Campo(l, 5).toLongLong())
                                .arg(Campo(l, 6).toLongLong())
                                .toStdString());
            EXPECT_EQ(cfe, forma.satConsolidado ? std::set<std::string>{} : m.cfe);
            EXPECT_EQ(dias, forma.satConsolidado ? m.dias : std::set<std::string>{});

            QStringList diasImpressora;
            for (const QString& l : DoRegistro(arquivo, individual ? "C405" : "C490"))
                diasImpressora << Campo(l, 2) + "-" + Campo(l, individual ? 2 : 3);
            EXPECT_EQ(diasImpressora.join(' ').toStdString(), m.diasImpressora.toStdString());
            double impressora = 0, nfce = 0, receita = 0;
            for (const QString& l : DoRegistro(arquivo, individual ? "C481" : "C491"))
                impressora += Numero(Campo(l, individual ? 3 : 5));
            QString modelo;
            for (const QString& l : arquivo) {
                if (Campo(l, 1) == "C180")
                    modelo = Campo(l, 2);
                else if (Campo(l, 1) == "C181" && modelo == "65")
                    nfce += Numero(Campo(l, 4));
            }
            for (const QString& l : DoRegistro(arquivo, "M210"))
                receita += Numero(Campo(l, 3));
            EXPECT_DOUBLE_EQ(impressora, m.impressora);
            EXPECT_DOUBLE_EQ(nfce, m.nfce);
            // Each coupon's revenue once over the two months: 100,00 in all.
            EXPECT_DOUBLE_EQ(receita, m.receita) << DoRegistro(arquivo, "M210").join('\n').toStdString();
        }
    }
}

} // namespace
