// Block H written through the file component: hand-written lines of every register, the version, profile and
// period forms of H005, H010, H011, H020 and H030, the builders and their failures, and block 9's agreement.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdicms;

// Lets gtest print QString values in failure messages as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads the file as Windows-1252 lines split on CRLF. A file that won't open gives an empty list,
// and the empty tail after the last CRLF is dropped.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Currency from a literal with a decimal point, written in the file with a comma and two decimals.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Keeps only the block H lines, in file order, for comparison with expected lists or the golden
// file.
QStringList LinhasH(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|H"))) r << l;
    return r;
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        reais[l.section(u'|', 1, 1)] += 1;
        // Every line that starts with "|9" belongs to block 9, and 9990 must count all of them,
        // including 9990 and 9999 themselves.
        if (l.startsWith(u"|9")) ++bloco9;
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

class BlocoH : public ::testing::Test {
protected:
    // The defaults are January 2019 and layout 1.13; VersionProfileAndPeriodForms changes the
    // period, version and profile before each write.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        Periodo(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
        R0000().COD_VER = vlVersao113;
    }

    TBloco_H& H() { return *comp.Bloco_H(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    void Periodo(TDateTime ini, TDateTime fin)
    {
        comp.SetDT_INI(ini);
        comp.SetDT_FIN(fin);
    }
    // Only IniciaGeracao and WriteBloco_9 are called here; the tests expect the H lines to be in
    // the file after this sequence.
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }

    // One inventory with one item that has a CNPJ, ICMS and ICMS-ST data.
    void UmItemCompleto()
    {
        // With data, H001 is written as 0.
        H().RegistroH001New()->IND_MOV = imComDados;
        TRegistroH005* h005 = H().RegistroH005New();
        h005->DT_INV = EncodeDate(2011, 12, 31);
        h005->VL_INV = M("100");
        // miMudancaTributacao is written as 02 in the forms that carry the reason.
        h005->MOT_INV = miMudancaTributacao;
        TRegistroH010* h010 = H().RegistroH010New();
        h010->COD_ITEM = "P1";
        h010->UNID = "UN";
        h010->QTD = 4;
        h010->VL_UNIT = 25;
        h010->VL_ITEM = M("100");
        // VL_ITEM_IR 90 shows up as 90,00 only in the 2015 cases; the 2012 and December 2014 forms
        // leave it out.
        h010->VL_ITEM_IR = 90;
        H().RegistroH011New()->CNPJ = "11222333000181";
        TRegistroH020* h020 = H().RegistroH020New();
        h020->CST_ICMS = "000";
        h020->BC_ICMS = M("100");
        h020->VL_ICMS = M("18");
        // H030 values are written with six decimals, for example 18,000000.
        H().RegistroH030New()->VL_ICMS_OP = 18;
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
};

TEST_F(BlocoH, EveryRegisterMatchesTheHandWrittenLinesAndBlock9)
{
    H().RegistroH001New()->IND_MOV = imComDados;
    TRegistroH005* h005 = H().RegistroH005New();
    h005->DT_INV = EncodeDate(2018, 12, 31);
    h005->VL_INV = M("1234.5");
    h005->MOT_INV = miFinalPeriodo;

    TRegistroH010* p1 = H().RegistroH010New();
    p1->COD_ITEM = "P1";
    p1->UNID = "UN";
    p1->QTD = 10.5;
    p1->VL_UNIT = 2.25;
    // VL_ITEM is set on its own and isn't derived: 10.5 × 2.25 would be 23.625.
    p1->VL_ITEM = M("23.63");
    p1->IND_PROP = piInformante;
    p1->COD_CTA = "1.1.3";
    p1->VL_ITEM_IR = 20.1;
    H().RegistroH011New()->CNPJ = "11222333000181";
    TRegistroH020* h020 = H().RegistroH020New();
    h020->CST_ICMS = "000";
    h020->BC_ICMS = M("23.63");
    h020->VL_ICMS = M("4.25");
    TRegistroH030* h030 = H().RegistroH030New();
    h030->VL_ICMS_OP = 1.5;
    h030->VL_BC_ICMS_ST = 10;
    h030->VL_ICMS_ST = 1.8;
    h030->VL_FCP = 0.2;

    TRegistroH010* p2 = H().RegistroH010New();
    p2->COD_ITEM = "P2";
    p2->UNID = "KG";
    p2->QTD = 3;
    p2->VL_UNIT = 1.5;
    p2->VL_ITEM = M("4.5");
    p2->IND_PROP = piTerceiroNoInformante;
    p2->COD_PART = "F01";
    p2->TXT_COMPL = "Em poder de terceiro";
    H().RegistroH020New()->CST_ICMS = "060";

    // A second inventory with no items and no VL_INV.
    TRegistroH005* h005b = H().RegistroH005New();
    h005b->DT_INV = EncodeDate(2019, 1, 31);
    h005b->MOT_INV = miControleMercadoriaSujeitaST;

    const QStringList linhas = Gravar();
    // The H lines must match the golden file line for line.
    EXPECT_EQ(LinhasH(linhas), LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/blocoh/completo_2019-01.txt")));
    EXPECT_EQ(H().RegistroH005Count, 2);
    EXPECT_EQ(H().RegistroH010Count, 2);
    EXPECT_EQ(H().RegistroH011Count, 1);
    EXPECT_EQ(H().RegistroH020Count, 2);
    EXPECT_EQ(H().RegistroH030Count, 1);
    // 10 counts H001, two H005, two H010, H011, two H020, H030 and H990.
    EXPECT_EQ(H().RegistroH990->QTD_LIN_H, 10);
    ConfereBloco9(linhas);
}

// The layout version, the profile and the period decide which fields and children exist.
TEST_F(BlocoH, VersionProfileAndPeriodForms)
{
    struct Caso {
        const char* nome;
        TOrvoVersaoLeiauteSPEDFiscal versao;
        TOrvoIndPerfil perfil;
        TDateTime ini, fin;
        QStringList esperado;
    };
    // In the expected lines, quantities have three decimals, unit values six and money two.
    // Leaving out H011, H020 and H030 also shrinks H990, from 7 to 4 or 5.
    const Caso casos[] = {
        {"v104 from July 2012: reason, CNPJ, ICMS; no income-tax value before 2015", vlVersao104, pfPerfilA,
         EncodeDate(2012, 7, 1), EncodeDate(2012, 7, 31),
         {"|H001|0|", "|H005|31122011|100,00|02|", "|H010|P1|UN|4,000|25,000000|100,00|0||||",
          "|H011|11222333000181|", "|H020|000|100,00|18,00|", "|H030|18,000000|0,000000|0,000000|0,000000|",
          "|H990|7|"}},
        {"v104 before July 2012: no reason, no children", vlVersao104, pfPerfilA, EncodeDate(2012, 6, 1),
         EncodeDate(2012, 6, 30), {"|H001|0|", "|H005|31122011|100,00|", "|H010|P1|UN|4,000|25,000000|100,00|0||||", "|H990|4|"}},
        {"before v104, profile D: fixed reason 05, CNPJ but no ICMS", vlVersao103, pfPerfilD, EncodeDate(2015, 1, 1),
         EncodeDate(2015, 1, 31),
         {"|H001|0|", "|H005|31122011|100,00|05|", "|H010|P1|UN|4,000|25,000000|100,00|0||||90,00|",
          "|H011|11222333000181|", "|H990|5|"}},
        {"before v104, other profile: no reason", vlVersao103, pfPerfilB, EncodeDate(2015, 1, 1),
         EncodeDate(2015, 1, 31),
         {"|H001|0|", "|H005|31122011|100,00|", "|H010|P1|UN|4,000|25,000000|100,00|0||||90,00|",
          "|H011|11222333000181|", "|H990|5|"}},
        {"December 2014: no income-tax value", vlVersao113, pfPerfilA, EncodeDate(2014, 12, 1),
         EncodeDate(2014, 12, 31),
         {"|H001|0|", "|H005|31122011|100,00|02|", "|H010|P1|UN|4,000|25,000000|100,00|0||||",
          "|H011|11222333000181|", "|H020|000|100,00|18,00|", "|H030|18,000000|0,000000|0,000000|0,000000|",
          "|H990|7|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each expected list holds one inventory, so each case depends on the previous tree being
        // gone after CancelaGeracao.
        comp.CancelaGeracao();
        Periodo(c.ini, c.fin);
        R0000().COD_VER = c.versao;
        R0000().IND_PERFIL = c.perfil;
        UmItemCompleto();
        const QStringList linhas = Gravar();
        EXPECT_EQ(LinhasH(linhas), c.esperado);
        ConfereBloco9(linhas);
    }
}

TEST_F(BlocoH, OpenerAloneWithAndWithoutData)
{
    // Registers added while H001 stays without data are neither written nor counted.
    H().RegistroH005New();
    H().RegistroH010New();
    QStringList linhas = Gravar();
    // A new H001 has no data: it writes 1, and H990 counts only the two lines.
    EXPECT_EQ(LinhasH(linhas), (QStringList{"|H001|1|", "|H990|2|"}));
    EXPECT_EQ(H().RegistroH005Count, 0);
    EXPECT_EQ(H().RegistroH010Count, 0);
    ConfereBloco9(linhas);

    // After cancelling, H001 is marked as having data but has no H005, so it writes 0 and there
    // are still just two lines.
    comp.CancelaGeracao();
    H().RegistroH001New()->IND_MOV = imComDados;
    linhas = Gravar();
    EXPECT_EQ(LinhasH(linhas), (QStringList{"|H001|0|", "|H990|2|"}));
}

TEST_F(BlocoH, BuildersHangUnderTheLastParentOrRaise)
{
    // An H010 with no H005 raises a plain Exception whose message names the missing parent.
    try {
        H().RegistroH010New();
        FAIL() << "H010 without H005";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!"));
    }
    // No H005 at all: the children of H010 fail on the H005 list itself.
    EXPECT_THROW(H().RegistroH011New(), EListError);
    EXPECT_THROW(H().RegistroH020New(), EListError);
    EXPECT_THROW(H().RegistroH030New(), EListError);

    H().RegistroH005New();
    // The unary + turns each captureless lambda into a plain function pointer, so all three pairs
    // have one type in the initializer list.
    for (auto [filho, construtor] : {std::pair{u"H011", +[](TBloco_H& b) { b.RegistroH011New(); }},
                                     std::pair{u"H020", +[](TBloco_H& b) { b.RegistroH020New(); }},
                                     std::pair{u"H030", +[](TBloco_H& b) { b.RegistroH030New(); }}}) {
        try {
            construtor(H());
            ADD_FAILURE() << "child of H010 without H010";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("O registro %1 deve ser filho do registro H010, e não existe nenhum H010 pai!")
                                       .arg(QString::fromUtf16(filho)));
        }
    }

    // Two H010 under the second H005: the child goes to the last of them; nothing was appended on failure.
    TRegistroH005* segundo = H().RegistroH005New();
    H().RegistroH010New()->COD_ITEM = "A";
    H().RegistroH010New()->COD_ITEM = "B";
    TRegistroH020* h020 = H().RegistroH020New();
    EXPECT_EQ(H().RegistroH001->RegistroH005.Count(), 2);
    // The first H005 got no H010, which shows the failed builders appended nothing.
    EXPECT_EQ(H().RegistroH001->RegistroH005.Items(0).RegistroH010.Count(), 0);
    // The H020 went under the second H010 of the second H005, the last one at each level.
    EXPECT_EQ(&segundo->RegistroH010.Items(1).RegistroH020.Items(0), h020);
    EXPECT_EQ(segundo->RegistroH010.Items(0).RegistroH020.Count(), 0);
    // H001New returns the same register on each call.
    EXPECT_EQ(H().RegistroH001New(), H().RegistroH001New());

    // The lookup finds the item whose code is "B". It fails for "b", so the match is
    // case-sensitive.
    EXPECT_TRUE(segundo->RegistroH010.LocalizaRegistro("B"));
    EXPECT_FALSE(segundo->RegistroH010.LocalizaRegistro("b"));
    EXPECT_FALSE(segundo->RegistroH010.LocalizaRegistro("C"));
}

TEST_F(BlocoH, LimpaRegistrosReturnsTheBlockToItsNewState)
{
    UmItemCompleto();
    // Writing first makes the counters nonzero before the reset.
    Gravar();
    ASSERT_GT(H().RegistroH010Count, 0);
    // After LimpaRegistros, H001 has no data, the H005 list is empty, H990's count and every
    // counter are zero, and Conteudo is empty.
    H().LimpaRegistros();
    EXPECT_EQ(H().RegistroH001->IND_MOV, imSemDados);
    EXPECT_TRUE(H().RegistroH001->RegistroH005.IsEmpty());
    EXPECT_EQ(H().RegistroH990->QTD_LIN_H, 0);
    for (int c : {H().RegistroH005Count, H().RegistroH010Count, H().RegistroH011Count, H().RegistroH020Count,
                  H().RegistroH030Count})
        EXPECT_EQ(c, 0);
    EXPECT_TRUE(H().Conteudo().isEmpty());
}

} // namespace
