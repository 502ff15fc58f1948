// The block M builders on their own: credit codes and their details, contribution codes, revenue rows and the
// closing totals.
#include "EpcTestSupport.h"
#include "store_common/GeracaoApoio.h"

#include <QSet>
#include <gtest/gtest.h>

using epctest::Ambiente;

namespace {

class BuildersBlocoMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->AbrirRegistros();
    }
    void TearDown() override { amb.reset(); }

    static QSet<QString> Coluna(Dataset& ds, const char* coluna)
    {
        QSet<QString> valores;
        for (ds.First(); !ds.Eof(); ds.Next())
            valores << ds.FieldByName(coluna).AsString();
        return valores;
    }

    std::unique_ptr<Ambiente> amb;
};

TEST_F(BuildersBlocoMTest, CreditCodesFollowCSTOriginAndRate)
{
    struct Caso {
        const char* cfop;
        const char* cst;
        double aliquota;
        int di;
        bool cofins;
        QSet<QString> codigos;
    };
    const Caso casos[] = {
        {"1102", "50", 1.65, 0, false, {"101"}},
        {"1102", "50", 1.6549, 0, false, {"101"}},  // rounds to 1.65
        {"1102", "50", 0, 0, false, {"102"}},
        {"1102", "53", 0.65, 0, false, {"101", "201"}},
        // A shared credit goes to the groups of its CST only: 54 taxed and exports, 55 untaxed and exports.
        {"1102", "54", 1.65, 0, false, {"101", "301"}},
        {"1102", "55", 1.65, 0, false, {"201", "301"}},
        {"1102", "56", 1.65, 0, false, {"101", "201", "301"}},
        {"1102", "55", 0.8, 0, false, {"202", "302"}},
        {"3102", "56", 2.1, 0, false, {"108", "208", "308"}},
        {"3102", "50", 0, 0, false, {"108"}},
        {"1102", "50", 1.65, 1, false, {"108"}},
        {"1102", "63", 1.65, 0, false, {"106", "206"}},
        {"1102", "64", 1.65, 0, false, {"106", "306"}},
        {"1102", "65", 1.65, 0, false, {"206", "306"}},
        {"1102", "66", 1.65, 0, false, {"106", "206", "306"}},
        {"1102", "57", 1.65, 0, false, {}},
        {"1102", "x", 1.65, 0, false, {}},
        {"1102", "50", 3.00, 0, true, {"101"}},
        {"1102", "50", 7.60, 0, true, {"101"}},
        {"1102", "50", 1.65, 0, true, {"102"}},
    };
    TDMSPEDPISCOFINS& dm = *amb->dm;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cst) + (c.cofins ? " COFINS " : " PIS ") + std::to_string(c.aliquota));
        amb->NovoArquivo();  // the block M datasets follow the new filing
        if (c.cofins)
            dm.MontarRegistroM500(c.cfop, c.cst, 100, c.aliquota, 0, 0, 0, c.di);
        else
            dm.MontarRegistroM100(c.cfop, c.cst, 100, c.aliquota, 0, 0, 0, c.di);
        dm.FecharBlocoM();
        Dataset& credito = c.cofins ? *dm.TblM500 : *dm.TblM100;
        EXPECT_EQ(Coluna(credito, "COD_CRED"), c.codigos);
        // Each code's detail tells the item's whole base.
        Dataset& detalhe = c.cofins ? *dm.TblM505 : *dm.TblM105;
        const char* base = c.cofins ? "VL_BC_COFINS_TOT" : "VL_BC_PIS_TOT";
        for (credito.First(); !credito.Eof(); credito.Next()) {
            ASSERT_EQ(detalhe.RecordCount(), 1);
            EXPECT_DOUBLE_EQ(detalhe.FieldByName(base).AsFloat(), 100);
        }
    }
}

TEST_F(BuildersBlocoMTest, CreditDetailsAddUpIntoTheirCode)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo();
    dm.MontarRegistroM100("1102", "50", 100, 1.65, 2, 0, 0, 0);
    dm.MontarRegistroM100("1102", "50", 50, 1.65, 3, 0, 0, 0);
    dm.MontarRegistroM100("1.101", "50", 30, 1.65, 0, 0, 0, 0);
    dm.MontarRegistroM100("1102", "64", 40, 1.65, 0, 0, 0, 0);
    dm.MontarRegistroM100("3102", "50", 200, 2.1, 4, 0.5, 0, 0);
    dm.MontarRegistroM100("3102", "50", 100, 2.1, 6, 0.5, 0, 0);
    // The month's revenue is all taxed in the domestic market: CST 64's base goes whole to 106, none to 306.
    dm.MontarRegistroM210("01", 0, 300, 300, 1.65, 0, 0, 4.95);
    dm.FecharBlocoM();

    ASSERT_TRUE(dm.TblM100->Locate("COD_CRED", "101"));
    EXPECT_DOUBLE_EQ(dm.TblM100->FieldByName("VL_BC_PIS").AsFloat(), 180);
    // 101 takes no quantity (only 103, 203, 303, 105, 205, 305, 108, 208 and 308 do): the items' stays out.
    EXPECT_TRUE(dm.TblM100->FieldByName("QUANT_BC_PIS").IsNull());
    EXPECT_TRUE(dm.TblM100->FieldByName("ALIQ_PIS_QUANT").IsNull());
    EXPECT_DOUBLE_EQ(dm.TblM100->FieldByName("VL_CRED").AsFloat(), 2.97);
    EXPECT_EQ(Coluna(*dm.TblM105, "NAT_BC_CRED"), QSet<QString>({"01", "02"}));
    ASSERT_TRUE(dm.TblM105->Locate("NAT_BC_CRED", "01"));
    EXPECT_DOUBLE_EQ(dm.TblM105->FieldByName("VL_BC_PIS").AsFloat(), 150);
    EXPECT_DOUBLE_EQ(dm.TblM105->FieldByName("QUANT_BC_PIS_TOT").AsFloat(), 0);

    // The import's code takes them: its rows at a rate in percent and at a rate in reais are two credits of the code,
    // each with its details, by percent (300 at 2,1 %, 6,30, its quantity blank) and by unit (10 at R$ 0,50, 5,00, its
    // base in value blank). Each as "base|rate|quantity|rate in reais|credit" over its detail's "base|quantity",
    // an empty field "-".
    const auto texto = [](Dataset& ds, std::initializer_list<const char*> colunas) {
        QStringList t;
        for (const char* c : colunas)
            t << (ds.FieldByName(c).IsNull() ? QStringLiteral("-") : QString::number(ds.FieldByName(c).AsFloat()));
        return t.join(u'|');
    };
    QStringList importacao;
    for (dm.TblM100->First(); !dm.TblM100->Eof(); dm.TblM100->Next())
        if (dm.TblM100->FieldByName("COD_CRED").AsString() == QLatin1String("108")) {
            ASSERT_EQ(dm.TblM105->RecordCount(), 1);
            importacao << texto(*dm.TblM100, {"VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_CRED"}) +
                              " / " + texto(*dm.TblM105, {"VL_BC_PIS", "QUANT_BC_PIS_TOT", "QUANT_BC_PIS"});
        }
    importacao.sort();
    EXPECT_EQ(importacao.join(QStringLiteral("; ")).toStdString(), "-|-|10|0.5|5 / -|10|10; 300|2.1|-|-|6.3 / 300|0|0");

    // CST 64 (taxed revenue and exports): each code's detail tells the whole base, and the base is credited once,
    // by the revenue of each kind.
    EXPECT_FALSE(dm.TblM100->Locate("COD_CRED", "206"));
    for (const auto& [codigo, base] : {std::pair{"106", 40.0}, std::pair{"306", 0.0}}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(dm.TblM100->Locate("COD_CRED", codigo));
        EXPECT_DOUBLE_EQ(dm.TblM100->FieldByName("VL_BC_PIS").AsFloat(), base);
        EXPECT_DOUBLE_EQ(dm.TblM105->FieldByName("VL_BC_PIS_TOT").AsFloat(), 40);
        EXPECT_DOUBLE_EQ(dm.TblM105->FieldByName("VL_BC_PIS_NC").AsFloat(), 40);
        EXPECT_DOUBLE_EQ(dm.TblM105->FieldByName("VL_BC_PIS").AsFloat(), base);
    }
}

// A shared base of more decimals than the file's is apportioned as the file writes it: 10,125 is written 10,13
// (the tie rounded half up, as every amount is written), and its halves sum to that, not to a cent more or less.
TEST_F(BuildersBlocoMTest, ASharedBaseIsApportionedAsTheFileWritesIt)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo();
    dm.MontarRegistroM100("1102", "53", 10.125, 1.65, 0, 0, 0, 0);
    // Half the month's revenue taxed, half untaxed.
    dm.MontarRegistroM210("01", 0, 100, 100, 1.65, 0, 0, 1.65);
    dm.MontarRegistroM400("06", 101, 100);
    dm.FecharBlocoM();

    const Currency nc = geracao::ValorNoArquivo(Currency(10.125), 2);
    ASSERT_EQ(nc.raw(), 101300);
    Currency partes;
    for (const char* codigo : {"101", "201"}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(dm.TblM100->Locate("COD_CRED", codigo));
        ASSERT_EQ(dm.TblM105->RecordCount(), 1);
        EXPECT_EQ(geracao::ValorNoArquivo(Currency(dm.TblM105->FieldByName("VL_BC_PIS_NC").AsFloat()), 2), nc);
        partes += geracao::ValorNoArquivo(Currency(dm.TblM105->FieldByName("VL_BC_PIS").AsFloat()), 2);
    }
    EXPECT_EQ(partes.raw(), nc.raw());  // in ten-thousandths
}

// A credit at a rate in reais per unit and none in percent is of code x03 (Tabela 4.3.6, "alíquotas em reais"), its
// quantity and rate in reais in M100 and its quantity in M105 fields 08 and 09, its credit the quantity times the rate
// rounded once to the cent; an import by unit stays 108 with its quantity; a percent rate other than the basic stays
// 102. With both regimes the quantity is apportioned as a base is: the cumulative revenue's share out, the rest by the
// kinds of revenue of a shared CST.
TEST_F(BuildersBlocoMTest, ACreditByUnitIsOfItsOwnCodeWithItsQuantity)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo(3);
    dm.FIncidenciaTributaria = 3;
    dm.MontarRegistroM100("1102", "50", 0, 0, 1000, 0.1234, 123.4, 0);
    dm.MontarRegistroM100("3102", "50", 0, 0, 10, 0.5, 5, 0);
    dm.MontarRegistroM100("1102", "50", 100, 0.8, 0, 0, 0.8, 0);
    dm.MontarRegistroM100("1102", "53", 0, 0, 300, 0.1234, 37.02, 0);
    // Revenue: 300,00 taxed and 100,00 untaxed of the non-cumulative regime, 100,00 cumulative (code 51): a fifth.
    dm.MontarRegistroM210("01", 0, 300, 300, 1.65, 0, 0, 4.95);
    dm.MontarRegistroM210("01", 0, 100, 100, 0.65, 0, 0, 0.65);
    dm.MontarRegistroM400("06", 101, 100);
    dm.FecharBlocoM();

    EXPECT_EQ(Coluna(*dm.TblM100, "COD_CRED"), QSet<QString>({"103", "203", "108", "102"}));
    struct Caso {
        const char* codigo;
        double quantidade, aliquota, credito;
    };
    // 103: CST 50's 1.000 less its fifth, 800, and CST 53's 300 less its fifth, 240, by 300 : 100, 180; 980 x 0,1234
    // = 120,932 and 60 x 0,1234 = 7,404 credited to the cent.
    for (const Caso& c : {Caso{"103", 980, 0.1234, 120.93}, Caso{"203", 60, 0.1234, 7.40}, Caso{"108", 8, 0.5, 4}}) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(dm.TblM100->Locate("COD_CRED", c.codigo));
        EXPECT_NEAR(dm.TblM100->FieldByName("QUANT_BC_PIS").AsFloat(), c.quantidade, 1e-9);
        EXPECT_NEAR(dm.TblM100->FieldByName("ALIQ_PIS_QUANT").AsFloat(), c.aliquota, 1e-9);
        EXPECT_NEAR(dm.TblM100->FieldByName("VL_CRED").AsFloat(), c.credito, 1e-9);
        double quantidade = 0;
        for (dm.TblM105->First(); !dm.TblM105->Eof(); dm.TblM105->Next())
            quantidade += dm.TblM105->FieldByName("QUANT_BC_PIS").AsFloat();
        EXPECT_NEAR(quantidade, c.quantidade, 1e-9);
    }
    ASSERT_TRUE(dm.TblM100->Locate("COD_CRED", "103"));
    ASSERT_TRUE(dm.TblM105->Locate("CST_PIS", "50"));
    EXPECT_NEAR(dm.TblM105->FieldByName("QUANT_BC_PIS_TOT").AsFloat(), 1000, 1e-9);
    EXPECT_NEAR(dm.TblM105->FieldByName("QUANT_BC_PIS").AsFloat(), 800, 1e-9);
    ASSERT_TRUE(dm.TblM100->Locate("COD_CRED", "102"));
    EXPECT_NEAR(dm.TblM100->FieldByName("VL_BC_PIS").AsFloat(), 80, 1e-9);
    EXPECT_NEAR(dm.TblM100->FieldByName("ALIQ_PIS").AsFloat(), 0.8, 1e-9);
}

// NAT_BC_CRED of a credit by the kind of entry its CFOP tells (Tabela 4.3.7), in M105 and M505 alike.
TEST_F(BuildersBlocoMTest, CreditBaseNatureByTheKindOfEntry)
{
    struct Caso {
        const char* cfop;
        const char* natureza;
    };
    const Caso casos[] = {
        // Goods for industrialization, of any origin.
        {"1101", "02"}, {"1.101", "02"}, {"1111", "02"}, {"1116", "02"}, {"1120", "02"}, {"1122", "02"},
        {"1126", "02"}, {"1401", "02"}, {"1651", "02"}, {"2101", "02"}, {"2.111", "02"}, {"2116", "02"},
        {"2120", "02"}, {"2122", "02"}, {"2126", "02"}, {"2401", "02"}, {"2651", "02"}, {"3101", "02"},
        {"3126", "02"}, {"3651", "02"},
        // Returns of sales.
        {"1201", "12"}, {"1202", "12"}, {"1203", "12"}, {"1204", "12"}, {"1410", "12"}, {"1411", "12"},
        {"1660", "12"}, {"1661", "12"}, {"1662", "12"}, {"2201", "12"}, {"2202", "12"}, {"2203", "12"},
        {"2204", "12"}, {"2410", "12"}, {"2411", "12"}, {"2660", "12"}, {"2661", "12"}, {"2662", "12"},
        {"3201", "12"}, {"3202", "12"}, {"3211", "12"},
        // Everything else stays goods for resale, as before.
        {"1102", "01"}, {"2102", "01"}, {"3102", "01"}, {"1403", "01"}, {"1652", "01"}, {"1205", "01"},
        {"1412", "01"}, {"2412", "01"}, {"3111", "01"}, {"3203", "01"}, {"1551", "01"}, {"", "01"},
    };
    TDMSPEDPISCOFINS& dm = *amb->dm;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("CFOP ") + c.cfop);
        amb->NovoArquivo();
        dm.MontarRegistroM100(c.cfop, "50", 100, 1.65, 0, 0, 0, 0);
        dm.MontarRegistroM500(c.cfop, "50", 100, 7.6, 0, 0, 0, 0);
        dm.FecharBlocoM();
        EXPECT_EQ(Coluna(*dm.TblM105, "NAT_BC_CRED"), QSet<QString>({c.natureza}));
        EXPECT_EQ(Coluna(*dm.TblM505, "NAT_BC_CRED"), QSet<QString>({c.natureza}));
    }
    // One code's details, one per kind.
    amb->NovoArquivo();
    for (const char* cfop : {"1102", "2101", "1202", "1101"})
        dm.MontarRegistroM100(cfop, "50", 10, 1.65, 0, 0, 0, 0);
    dm.FecharBlocoM();
    ASSERT_EQ(dm.TblM100->RecordCount(), 1);
    EXPECT_EQ(Coluna(*dm.TblM105, "NAT_BC_CRED"), QSet<QString>({"01", "02", "12"}));
    ASSERT_TRUE(dm.TblM105->Locate("NAT_BC_CRED", "02"));
    EXPECT_DOUBLE_EQ(dm.TblM105->FieldByName("VL_BC_PIS").AsFloat(), 20);

    // The nature a detail declares (a service taken, 03; energy, 04) is its credit's, whatever its CFOP; one that is
    // no code of the table leaves it to the CFOP.
    amb->NovoArquivo();
    dm.MontarRegistroM100("", "50", 10, 1.65, 0, 0, 0, 0, "03");
    dm.MontarRegistroM100("1102", "50", 10, 1.65, 0, 0, 0, 0, "04");
    dm.MontarRegistroM100("1101", "50", 10, 1.65, 0, 0, 0, 0, "99");
    dm.MontarRegistroM500("1101", "50", 10, 7.6, 0, 0, 0, 0, " 13 ");
    dm.FecharBlocoM();
    EXPECT_EQ(Coluna(*dm.TblM105, "NAT_BC_CRED"), QSet<QString>({"03", "04", "02"}));
    EXPECT_EQ(Coluna(*dm.TblM505, "NAT_BC_CRED"), QSet<QString>({"13"}));
}

// DESC_CRED, which the guide requires of a base of other operations (NAT_BC_CRED 13) and no other, says what its
// documents are, in the field's 60 characters: a bill by its kind and model, a service taken by its description.
TEST_F(BuildersBlocoMTest, OtherOperationsAreDescribedInSixtyCharacters)
{
    struct Caso {
        std::vector<TOrigemCredito> origens;
        const char* natureza;
        QString descricao;
    };
    const Caso casos[] = {
        {{{.Modelo = "06"}}, "13", QString::fromUtf8("Conta de energia elétrica (modelo 06)")},
        {{{.Modelo = "29"}, {.Modelo = "29"}, {.Modelo = "28"}},
         "13",
         QString::fromUtf8("Contas de água canalizada e gás canalizado (modelos 29 e 28)")},
        {{{.Servico = "Vigilância"}}, "13", QString::fromUtf8("Serviço tomado: Vigilância")},
        {{{.Servico = "Limpeza e conservação predial do estabelecimento matriz e das filiais"}},
         "13",
         QString::fromUtf8("Serviço tomado: Limpeza e conservação predial do...")},
        // With its model it would take 64 characters: the model gives way.
        {{{.Modelo = "29"}, {.Servico = "Vigilância"}},
         "13",
         QString::fromUtf8("Conta de água canalizada; Serviço tomado: Vigilância")},
        {{{}}, "13", QString::fromUtf8("Outras operações com direito a crédito")},
        {{{.Modelo = "29"}}, "04", QString()},
    };
    TDMSPEDPISCOFINS& dm = *amb->dm;
    for (const Caso& c : casos) {
        amb->NovoArquivo();
        for (const TOrigemCredito& o : c.origens)
            dm.MontarRegistroM100("1102", "50", 10, 1.65, 0, 0, 0.17, 0, c.natureza, o);
        dm.FecharBlocoM();
        ASSERT_EQ(dm.TblM105->RecordCount(), 1);
        const QString descricao = dm.TblM105->FieldByName("DESC_CRED").AsString();
        SCOPED_TRACE(descricao.toStdString());
        EXPECT_LE(descricao.size(), 60);
        EXPECT_EQ(descricao, c.descricao);
    }
}

TEST_F(BuildersBlocoMTest, ContributionCodeByCSTIncidenceAndRate)
{
    struct Caso {
        int cst, incidencia;
        double aliquota;
        const char *pis, *cofins;
    };
    const Caso casos[] = {
        {1, 1, 1.65, "01", ""},  {1, 1, 0.65, "", ""},    {1, 3, 1.65, "01", ""}, {1, 3, 0.65, "51", ""},
        {1, 2, 0.65, "51", ""},  {1, 1, 7.60, "", "01"},  {1, 2, 3.00, "", "51"}, {2, 1, 9, "02", "02"},
        {2, 3, 9, "02", "02"},   {2, 2, 9, "52", "52"},   {3, 1, 9, "03", "03"},  {3, 2, 9, "53", "53"},
        {5, 1, 0.65, "31", "32"}, {5, 2, 3.00, "32", "31"}, {5, 1, 0, "32", "32"}, {4, 1, 1.65, "", ""},
    };
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("CST %1 incidence %2 rate %3").arg(c.cst).arg(c.incidencia).arg(c.aliquota).toStdString());
        dm.Tbl0000->Edit();
        dm.Tbl0000->FieldByName("Registro0110COD_INC_TRIB").SetAsInteger(c.incidencia);
        dm.Tbl0000->Post();
        EXPECT_EQ(dm.CodigoContribuicaoPIS(c.cst, c.aliquota), c.pis);
        EXPECT_EQ(dm.CodigoContribuicaoCOFINS(c.cst, c.aliquota), c.cofins);
    }
}

TEST_F(BuildersBlocoMTest, ContributionRowsAndTheirTotals)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo(3);
    // Nature of the legal person 1: the base is not added, the revenue and the contribution are.
    dm.MontarRegistroM210("01", 1, 100, 100, 1.65, 0, 0, 1.65);
    dm.MontarRegistroM210("01", 0, 200, 200, 1.65, 0, 0, 3.30);
    dm.MontarRegistroM210("01", 0, 50, 50, 0.65, 0, 0, 0.33);  // rate 0.65 under incidence 3: code 51
    dm.MontarRegistroM210("04", 0, 50, 50, 0, 0, 0, 0);      // no code, but the M200 exists
    dm.MontarRegistroM210("05", 0, 10, 10, 1.65, 0, 0, 0.17);  // substitution at another rate: code 32
    ASSERT_EQ(dm.TblM200->RecordCount(), 1);
    ASSERT_EQ(dm.TblM210->RecordCount(), 3);
    ASSERT_TRUE(dm.TblM210->Locate("COD_CONT", "01"));
    EXPECT_DOUBLE_EQ(dm.TblM210->FieldByName("VL_REC_BRT").AsFloat(), 300);
    EXPECT_DOUBLE_EQ(dm.TblM210->FieldByName("VL_BC_CONT").AsFloat(), 200);
    EXPECT_DOUBLE_EQ(dm.TblM210->FieldByName("VL_CONT_APUR").AsFloat(), 4.95);
    EXPECT_DOUBLE_EQ(dm.TblM210->FieldByName("VL_CONT_PER").AsFloat(), 4.95);

    // The closing totals hold every row once under any incidence: 01 non-cumulative, 51 cumulative, and 32,
    // which the layout names in both lists, cumulative only under the cumulative regime.
    struct Caso {
        int incidencia;
        double naoCumulativo, cumulativo;
    };
    for (const Caso c : {Caso{3, 5.12, 0.33}, Caso{1, 5.12, 0.33}, Caso{2, 4.95, 0.5}}) {
        SCOPED_TRACE(c.incidencia);
        dm.TblM200->Edit();
        for (const char* coluna : {"VL_TOT_CONT_NC_PER", "VL_TOT_CONT_CUM_PER"})
            dm.TblM200->FieldByName(coluna).SetAsFloat(0);
        dm.TblM200->Post();
        dm.FIncidenciaTributaria = c.incidencia;
        dm.FecharBlocoM();
        EXPECT_NEAR(dm.TblM200->FieldByName("VL_TOT_CONT_NC_PER").AsFloat(), c.naoCumulativo, 1e-9);
        EXPECT_NEAR(dm.TblM200->FieldByName("VL_CONT_NC_REC").AsFloat(), c.naoCumulativo, 1e-9);
        EXPECT_NEAR(dm.TblM200->FieldByName("VL_TOT_CONT_CUM_PER").AsFloat(), c.cumulativo, 1e-9);
        EXPECT_NEAR(dm.TblM200->FieldByName("VL_TOT_CONT_REC").AsFloat(), 5.45, 1e-9);
        EXPECT_EQ(dm.Tbl0000->FieldByName("RegistroM990QTD_LIN_M").AsInteger(), dm.FLinhasM);
        EXPECT_EQ(dm.Tbl0000->FieldByName("RegistroM001IND_MOV").AsInteger(), 0);
    }
}

// The contribution of a row is its base times its rate, rounded once, not the sum of its items' rounded values;
// a code under two rates is two rows, and quantities add up with their per-unit rate.
TEST_F(BuildersBlocoMTest, ContributionIsTheRowsBaseTimesItsRate)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo(1);
    for (int k = 0; k < 3; ++k)
        dm.MontarRegistroM610("01", 0, 0.5, 0.5, 7.6, 3, 0, 0.04);  // 0.038 each, rounded apart; no per-unit rate
    dm.MontarRegistroM610("02", 0, 100, 100, 2.0, 0, 0, 2);
    dm.MontarRegistroM610("02", 0, 100, 100, 9.6, 0, 0, 9.6);
    dm.MontarRegistroM610("02", 0, 33.33, 33.33, 2.0, 0, 0, 0.67);
    dm.MontarRegistroM610("03", 0, 40, 0, 0, 10, 0.1234, 1.23);
    dm.MontarRegistroM610("03", 0, 40, 0, 0, 10, 0.1234, 1.23);

    struct Caso {
        const char* codigo;
        double aliquota, base, quantidade, apurada;
    };
    const Caso casos[] = {
        {"01", 7.6, 1.5, 0, 0.11},        // 1.50 x 7.6% = 0.114, where the items sum to 0.12; no quantity
        {"02", 2.0, 133.33, 0, 2.67},     // 2.6666
        {"02", 9.6, 100, 0, 9.6},
        {"03", 0, 0, 20, 2.47},           // 20 x 0.1234 = 2.468, where the items sum to 2.46
    };
    Dataset& m610 = *dm.TblM610;
    ASSERT_EQ(m610.RecordCount(), 4);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.aliquota));
        ASSERT_TRUE(m610.Locate("COD_CONT;ALIQ_COFINS", QVariantList{c.codigo, c.aliquota}));
        EXPECT_NEAR(m610.FieldByName("VL_BC_CONT").AsFloat(), c.base, 1e-9);
        EXPECT_NEAR(m610.FieldByName("QUANT_BC_COFINS").AsFloat(), c.quantidade, 1e-9);
        EXPECT_NEAR(m610.FieldByName("VL_CONT_APUR").AsFloat(), c.apurada, 1e-9);
        EXPECT_NEAR(m610.FieldByName("VL_CONT_PER").AsFloat(), c.apurada, 1e-9);
    }
}

TEST_F(BuildersBlocoMTest, RevenueRowsPerCSTAndNature)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo();
    dm.MontarRegistroM400("04", 0, 10);
    dm.MontarRegistroM400("4", 403, 20);
    dm.MontarRegistroM400("4", 403, 5);
    dm.MontarRegistroM400("4", 405, 1);
    dm.MontarRegistroM400("01", 403, 99);  // outside CST 4 to 9
    dm.MontarRegistroM400("05", 403, 99);  // substitution: contributed in M210, never revenue without contribution
    dm.MontarRegistroM800("05", 403, 99);
    dm.MontarRegistroM400("04", 0, 2.5);
    // "04" and "4" are different rows; revenue without a nature keeps a detail of its own, NAT_REC empty.
    EXPECT_EQ(Coluna(*dm.TblM400, "CST_PIS"), QSet<QString>({"04", "4"}));
    ASSERT_TRUE(dm.TblM400->Locate("CST_PIS", "04"));
    EXPECT_DOUBLE_EQ(dm.TblM400->FieldByName("VL_TOT_REC").AsFloat(), 12.5);
    ASSERT_EQ(dm.TblM410->RecordCount(), 1);
    EXPECT_EQ(dm.TblM410->FieldByName("NAT_REC").AsString(), "");
    EXPECT_DOUBLE_EQ(dm.TblM410->FieldByName("VL_REC").AsFloat(), 12.5);
    ASSERT_TRUE(dm.TblM400->Locate("CST_PIS", "4"));
    EXPECT_DOUBLE_EQ(dm.TblM400->FieldByName("VL_TOT_REC").AsFloat(), 26);
    ASSERT_TRUE(dm.TblM410->Locate("NAT_REC", "403"));
    EXPECT_DOUBLE_EQ(dm.TblM410->FieldByName("VL_REC").AsFloat(), 25);
    EXPECT_EQ(dm.TblM410->RecordCount(), 2);
    EXPECT_TRUE(dm.TblM800->IsEmpty());
    // Every M400 is the sum of its M410, as stored.
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM400 M WHERE ROUND(M.VL_TOT_REC, 2) <> (SELECT "
                          "COALESCE(ROUND(SUM(D.VL_REC), 2), 0) FROM REGISTROM410 D WHERE D.RegistroM400Id = M.RegistroM400Id)"),
              0);
}

} // namespace
