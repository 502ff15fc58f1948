// Block C CF-e SAT coupons (C800 to C850) and their daily consolidation (C860 to C890) written through the
// file component: golden lines, the cancelled form, the single C815/C880 lines and their booking in block 9.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A hand-written line from its fields: {"C890", "000"} is |C890|000|.
QString L(std::initializer_list<const char*> campos)
{
    QString s;
    for (const char* c : campos) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo, em9900;
    for (const QString& l : linhas) {
        noArquivo[l.section(u'|', 1, 1)] += 1;
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

class BlocoCSAT : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        Preparar();
    }
    void Preparar()
    {
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        R0000().COD_VER = vlVersao113;
        C().RegistroC001New()->IND_MOV = imComDados;
    }

    TBloco_C& C() { return *comp.Bloco_C(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    QStringList Gravar()
    {
        comp.SaveFileTXT();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }
    static QStringList BlocoC(const QStringList& linhas)
    {
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|C001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|C990\\|.*"));
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    // A coupon with amounts of every kind; its situation decides which of them are written.
    TRegistroC800* Cupom(TOrvoCodSit sit)
    {
        TRegistroC800* r = C().RegistroC800New();
        r->COD_MOD = "59";
        r->COD_SIT = sit;
        r->NUM_CFE = "10";
        r->NR_SAT = "1";
        r->CHV_CFE = "K";
        r->VL_PIS = 1.5;
        r->VL_COFINS = QVariant::fromValue(M("0.5"));
        r->VL_PIS_ST = 1;
        return r;
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
};

} // namespace

TEST_F(BlocoCSAT, CuponsEConsolidacaoDaoAsLinhasEsperadas)
{
    TRegistroC800* c800 = C().RegistroC800New();
    c800->COD_MOD = "59";
    c800->NUM_CFE = "1234567";
    c800->DT_DOC = EncodeDate(2019, 1, 10);
    c800->VL_PIS = 1.5;
    c800->NR_SAT = "12345";
    c800->CHV_CFE = "CFE1";
    c800->VL_MERC = M("100");
    c800->VL_ICMS = M("18");
    c800->VL_PIS_ST = 0;
    TRegistroC810* c810 = C().RegistroC810New();
    c810->NUM_ITEM = "1";
    c810->COD_ITEM = "P1";
    c810->QTD = 2.123456L; // five decimals, the layout's
    c810->UNID = "UN";
    c810->VL_ITEM = M("50");
    c810->CST_ICMS = "60";
    c810->CFOP = "5405";
    c810->RegistroC815.COD_MOT_REST_COMPL = "SP1";
    c810->RegistroC815.QUANT_CONV = 2;
    c810->RegistroC815.UNID = "KG";
    c810->RegistroC815.VL_UNIT_CONV = 25.5L;
    c810->RegistroC815.VL_UNIT_ICMS_NA_OPERACAO_CONV = 4.5;
    c810->RegistroC815.VL_UNIT_ICMS_OP_CONV = 0;
    TRegistroC810* outro = C().RegistroC810New(); // its C815 is never filled
    outro->NUM_ITEM = "2";
    outro->COD_ITEM = "P2";
    outro->QTD = 1;
    outro->UNID = "UN";
    outro->VL_ITEM = M("10");
    outro->CST_ICMS = "00";
    outro->CFOP = "5102";
    TRegistroC850* c850 = C().RegistroC850New();
    c850->CST_ICMS = "60";
    c850->CFOP = "5405";
    c850->ALIQ_ICMS = M("18");
    c850->VL_OPR = M("60");
    TRegistroC860* c860 = C().RegistroC860New();
    c860->COD_MOD = "59";
    c860->NR_SAT = "12345";
    c860->DT_DOC = EncodeDate(2019, 1, 31);
    c860->DOC_INI = "100";
    c860->DOC_FIN = "200";
    TRegistroC870* c870 = c860->RegistroC870.New(); // C870 has no builder of its own
    c870->COD_ITEM = "P1";
    c870->QTD = 10.5L;
    c870->UNID = "UN";
    c870->CST_ICMS = "060";
    c870->CFOP = "5405";
    TRegistroC890* c890 = C().RegistroC890New();
    c890->CST_ICMS = "0";
    c890->CFOP = "5102";
    c890->ALIQ_ICMS = M("7");
    c890->VL_OPR = M("20");
    c890->VL_BC_ICMS = M("20");
    c890->VL_ICMS = M("1.4");

    const QStringList linhas = Gravar();
    const QStringList esperado = {
        L({"C001", "0"}),
        L({"C800", "59", "00", "123456", "10012019", "0,00", "1,50", "", "", "000012345", "CFE1", "0,00", "100,00",
           "0,00", "18,00", "0,00", ""}),
        // Quantities of the item with five decimals, of the complement and its unit values with six (three in C880).
        L({"C810", "1", "P1", "2,12346", "UN", "50,00", "60", "5405"}),
        L({"C815", "SP1", "2,000000", "KG", "25,500000", "4,500000", "0,000000", "", "", "", "", "", "", ""}),
        L({"C810", "2", "P2", "1,00000", "UN", "10,00", "00", "5102"}),
        "|C815||0,000000||0,000000||||||||||",
        L({"C850", "060", "5405", "18,00", "60,00", "0,00", "0,00", ""}),
        L({"C860", "59", "12345", "31012019", "100", "200"}),
        L({"C870", "P1", "10,50000", "UN", "060", "5405"}),
        "|C880||0,000000||0,000||||||||||",
        L({"C890", "000", "5102", "7,00", "20,00", "20,00", "1,40", ""}),
        L({"C990", "12"}),
    };
    EXPECT_EQ(BlocoC(linhas), esperado);
    // C815 and C880 are booked with the counts of C810 and C870.
    EXPECT_TRUE(linhas.contains(L({"9900", "C815", "2"})));
    EXPECT_TRUE(linhas.contains(L({"9900", "C880", "1"})));
    ConferirBloco9(linhas);
}

// Codes 02 to 05 leave the date and the zero amounts empty and drop PIS/COFINS; other codes write them all.
TEST_F(BlocoCSAT, FormaDoCupomPorSituacao)
{
    const struct {
        TOrvoCodSit sit;
        QString linha;
    } casos[] = {
        {sdCancelado, L({"C800", "59", "02", "000010", "", "", "", "", "", "000000001", "K", "", "", "", "", "", ""})},
        {sdDoctoNumInutilizada,
         L({"C800", "59", "05", "000010", "", "", "", "", "", "000000001", "K", "", "", "", "", "", ""})},
        {sdRegular, L({"C800", "59", "00", "000010", "30121899", "0,00", "1,50", "0,50", "", "000000001", "K", "0,00",
                       "0,00", "0,00", "0,00", "1,00", ""})},
        {sdExtempRegular, L({"C800", "59", "01", "000010", "30121899", "0,00", "1,50", "0,50", "", "000000001", "K",
                             "0,00", "0,00", "0,00", "0,00", "1,00", ""})},
        {sdFiscalCompl, L({"C800", "59", "06", "000010", "30121899", "0,00", "1,50", "0,50", "", "000000001", "K",
                           "0,00", "0,00", "0,00", "0,00", "1,00", ""})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.sit));
        Preparar();
        Cupom(c.sit);
        EXPECT_EQ(LinhasDe(Gravar(), "C800"), QStringList({c.linha}));
    }

    // A cancelled coupon that still has its amounts written keeps them.
    Preparar();
    TRegistroC800* r = Cupom(sdCanceladoExtemp);
    r->DT_DOC = EncodeDate(2019, 1, 3);
    r->VL_CFE = M("9.9");
    EXPECT_EQ(LinhasDe(Gravar(), "C800"),
              QStringList({L({"C800", "59", "03", "000010", "03012019", "9,90", "", "", "", "000000001", "K", "", "",
                              "", "", "", ""})}));
}

// The cancellation rule clears the coupon's own PIS/COFINS; a text in a Variant amount stops the writer before
// the line that holds it, and the coupon stays in its list.
TEST_F(BlocoCSAT, CancelamentoLimpaOsVariantsETextoInterrompe)
{
    TRegistroC800* r = Cupom(sdCancelado);
    C().RegistroC810New()->RegistroC815.VL_UNIT_ICMS_ST_CONV_REST = QStringLiteral("abc");
    EXPECT_THROW(C().WriteRegistroC001(), EOrvoTXTClassErro);
    EXPECT_TRUE(r->VL_PIS.isNull());
    EXPECT_TRUE(r->VL_COFINS.isNull());
    EXPECT_TRUE(r->VL_PIS_ST.isNull());
    EXPECT_TRUE(r->VL_COFINS_ST.isNull());
    ASSERT_EQ(C().Conteudo().size(), 3);
    EXPECT_TRUE(C().Conteudo()[2].startsWith(QStringLiteral("|C810|")));
    EXPECT_EQ(C().RegistroC001->RegistroC800.Count(), 1);
}

// The size of the quantity, conversion and rate fields only shows with the digits-only mask "#"; their decimals, the
// layout's, with any mask.
TEST_F(BlocoCSAT, TamanhoEDecimaisComMascaraSoDeDigitos)
{
    comp.SetCurMascara(QStringLiteral("#"));
    Cupom(sdRegular);
    TRegistroC810* c810 = C().RegistroC810New();
    c810->QTD = 2.123456L;
    c810->RegistroC815.QUANT_CONV = 1.5L;
    c810->RegistroC815.VL_UNIT_ICMS_NA_OPERACAO_CONV = 4.5;
    C().RegistroC850New()->ALIQ_ICMS = M("18");
    const QStringList linhas = Gravar();
    ASSERT_EQ(LinhasDe(linhas, "C810").size(), 1);
    EXPECT_EQ(LinhasDe(linhas, "C810")[0].section(u'|', 4, 4), "212346");
    ASSERT_EQ(LinhasDe(linhas, "C815").size(), 1);
    EXPECT_EQ(LinhasDe(linhas, "C815")[0].section(u'|', 3, 3), "1500000");
    EXPECT_EQ(LinhasDe(linhas, "C815")[0].section(u'|', 6, 7), "4500000|");
    ASSERT_EQ(LinhasDe(linhas, "C850").size(), 1);
    EXPECT_EQ(LinhasDe(linhas, "C850")[0].section(u'|', 4, 4), "001800");
}
