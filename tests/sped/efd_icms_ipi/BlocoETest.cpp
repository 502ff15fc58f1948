// Block E written through the file component: hand-written lines for every family, the layout-version and
// period forms (E113, E116, E240, E250, E300 family, E310), builders and their failures, and block 9's agreement
// with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efdicms;

// Same printer as in the block D tests, so QString failures print as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads the written file back as Windows-1252 lines split on CRLF. An unopenable file gives an
// empty list. The empty text after the final CRLF is removed.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// The block E golden files live in their own data folder; a missing file reads as an empty list.
QStringList Golden(const QString& nome) { return LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/blocoe/") + nome); }

Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Counts the lines of each register code, taken from section 1. The 9900 and 9999 lines are
// counted too, so the map matches what block 9 must declare.
QMap<QString, int> ContagemReal(const QStringList& linhas)
{
    QMap<QString, int> m;
    for (const QString& l : linhas) m[l.section(u'|', 1, 1)] += 1;
    return m;
}
// Maps each code booked in a 9900 line to its declared count. Comparing this with ContagemReal
// catches codes that are missing and codes that are booked but not written.
QMap<QString, int> Contagem9900(const QStringList& linhas)
{
    QMap<QString, int> m;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|9900|"))) m[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    return m;
}

// Each test gets a fresh directory and component; comp is built after dir and destroyed before it.
class BlocoE : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // A January 2019 period with both ends given; the layout tests change either end
        // separately.
        Periodo(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
        // Layout version 113 is the default. Recomecar sets other versions for the version tests.
        R0000().COD_VER = vlVersao113;
        // E001 already exists when a test body starts, so builders can hang under it at once.
        E().RegistroE001New()->IND_MOV = imComDados;
    }

    TBloco_E& E() { return *comp.Bloco_E(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    void Periodo(TDateTime ini, TDateTime fin)
    {
        comp.SetDT_INI(ini);
        comp.SetDT_FIN(fin);
    }
    // A new file on the same component: empty trees, the given layout version, block E with data.
    void Recomecar(TOrvoVersaoLeiauteSPEDFiscal versao)
    {
        // Clears the trees from the previous case; the layout version is set again afterwards.
        comp.CancelaGeracao();
        R0000().COD_VER = versao;
        E().RegistroE001New()->IND_MOV = imComDados;
    }
    QStringList Gravar()
    {
        // Block 9 is written last, so the file read back holds the 9900 and 9999 totals.
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // The "|E" prefix keeps E001 and E990, which the E990 count includes.
    static QStringList LinhasE(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(QStringLiteral("|E"))) r << l;
        return r;
    }
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }

    // E100 with E110, one E111 and the given E113 document.
    TRegistroE113* AjusteComDocumento()
    {
        // E100 also brings its own E110, so E111 can be built right after (checked at the end of
        // the builder test).
        E().RegistroE100New();
        E().RegistroE111New()->COD_AJ_APUR = "SP000207";
        TRegistroE113* r = E().RegistroE113New();
        r->COD_PART = "P01";
        r->COD_MOD = "55";
        r->SER = "1";
        r->NUM_DOC = "10";
        // A fixed December 2016 date, written as 10122016 in every E113 case; only the period
        // moves.
        r->DT_DOC = EncodeDate(2016, 12, 10);
        r->CHV_NFE = "CHV113";
        r->COD_ITEM = "IT1";
        r->VL_AJ_ITEM = M("30");
        return r;
    }

    void PreencherTudo()
    {
        TRegistroE100* e100 = E().RegistroE100New();
        e100->DT_INI = EncodeDate(2019, 1, 1);
        e100->DT_FIN = EncodeDate(2019, 1, 31);
        TRegistroE110* e110 = E().RegistroE110New();
        e110->VL_TOT_DEBITOS = M("1000");
        e110->VL_AJ_DEBITOS = M("10");
        e110->VL_TOT_AJ_DEBITOS = M("20");
        e110->VL_TOT_CREDITOS = M("400");
        e110->VL_TOT_AJ_CREDITOS = M("30");
        e110->VL_SLD_CREDOR_ANT = M("50");
        e110->VL_SLD_APURADO = M("550");
        e110->VL_ICMS_RECOLHER = M("550");
        TRegistroE111* e111 = E().RegistroE111New();
        e111->COD_AJ_APUR = "SP000207";
        e111->DESCR_COMPL_AJ = QStringLiteral("Crédito outorgado");
        e111->VL_AJ_APUR = M("30");
        TRegistroE112* e112 = E().RegistroE112New();
        e112->NUM_DA = "DA1";
        e112->NUM_PROC = "PROC1";
        // opNenhum writes an empty IND_PROC (see the E116 case).
        e112->IND_PROC = opNenhum;
        e112->PROC = "desc";
        TRegistroE113* e113 = E().RegistroE113New();
        e113->COD_PART = "P01";
        e113->COD_MOD = "55";
        e113->SER = "1";
        e113->NUM_DOC = "10";
        e113->DT_DOC = EncodeDate(2019, 1, 10);
        e113->CHV_NFE = "CHV113";
        e113->COD_ITEM = "IT1";
        e113->VL_AJ_ITEM = M("30");
        TRegistroE115* e115 = E().RegistroE115New();
        e115->COD_INF_ADIC = "SP99";
        e115->VL_INF_ADIC = M("1.5");
        e115->DESCR_COMPL_AJ = "info";
        TRegistroE116* e116 = E().RegistroE116New();
        e116->COD_OR = "000";
        e116->VL_OR = M("550");
        e116->DT_VCTO = EncodeDate(2019, 2, 9);
        e116->COD_REC = "046-2";
        e116->IND_PROC = opNenhum;
        e116->MES_REF = "012019";

        TRegistroE200* e200 = E().RegistroE200New();
        e200->UF = "SP";
        e200->DT_INI = EncodeDate(2019, 1, 1);
        e200->DT_FIN = EncodeDate(2019, 1, 31);
        TRegistroE210* e210 = E().RegistroE210New();
        e210->IND_MOV_ST = mstComOperacaoST;
        e210->VL_DEVOL_ST = M("1");
        e210->VL_RESSARC_ST = M("2");
        e210->VL_OUT_CRED_ST = M("3");
        e210->VL_AJ_CREDITOS_ST = M("4");
        e210->VL_RETENCAO_ST = M("100");
        e210->VL_OUT_DEB_ST = M("5");
        e210->VL_AJ_DEBITOS_ST = M("6");
        e210->VL_SLD_DEV_ANT_ST = M("101");
        e210->VL_ICMS_RECOL_ST = M("101");
        TRegistroE220* e220 = E().RegistroE220New();
        e220->COD_AJ_APUR = "SP100001";
        e220->DESCR_COMPL_AJ = "ajuste ST";
        e220->VL_AJ_APUR = M("6");
        TRegistroE230* e230 = E().RegistroE230New();
        e230->NUM_PROC = "P2";
        e230->IND_PROC = opOutros;
        e230->TXT_COMPL = "t";
        TRegistroE240* e240 = E().RegistroE240New();
        e240->COD_PART = "P01";
        e240->COD_MOD = "55";
        e240->SER = "1";
        e240->NUM_DOC = "11";
        e240->DT_DOC = EncodeDate(2019, 1, 11);
        e240->CHV_NFE = "CHV240";
        e240->COD_ITEM = "IT2";
        e240->VL_AJ_ITEM = M("6");
        TRegistroE250* e250 = E().RegistroE250New();
        e250->COD_OR = "002";
        e250->VL_OR = M("101");
        e250->DT_VCTO = EncodeDate(2019, 2, 9);
        e250->COD_REC = "063-2";
        e250->IND_PROC = opSefaz;
        e250->MES_REF = "012019";
        // A second state, in list order, with nothing to pay.
        e200 = E().RegistroE200New();
        e200->UF = "RJ";
        e200->DT_INI = EncodeDate(2019, 1, 1);
        e200->DT_FIN = EncodeDate(2019, 1, 31);
        // A default E210, so the second state has an assessment with zero values.
        E().RegistroE210New();

        TRegistroE300* e300 = E().RegistroE300New();
        e300->UF = "MG";
        e300->DT_INI = EncodeDate(2019, 1, 1);
        e300->DT_FIN = EncodeDate(2019, 1, 31);
        TRegistroE310* e310 = E().RegistroE310New();
        e310->IND_MOV_DIFAL = mDifalComOperacaoICMS;
        e310->VL_SLD_CRED_ANT_DIF = M("1");
        e310->VL_TOT_DEBITOS_DIFAL = M("2");
        e310->VL_OUT_DEB_DIFAL = M("3");
        e310->VL_TOT_CREDITOS_DIFAL = M("4");
        e310->VL_OUT_CRED_DIFAL = M("5");
        e310->VL_SLD_DEV_ANT_DIFAL = M("6");
        e310->VL_DEDUCOES_DIFAL = M("7");
        e310->VL_RECOL_DIFAL = M("8");
        e310->VL_SLD_CRED_TRANSPORTAR_DIFAL = M("9");
        e310->DEB_ESP_DIFAL = M("10");
        e310->VL_SLD_CRED_ANT_FCP = M("11");
        e310->VL_TOT_DEB_FCP = M("12");
        e310->VL_OUT_DEB_FCP = M("13");
        e310->VL_TOT_CRED_FCP = M("14");
        e310->VL_OUT_CRED_FCP = M("15");
        e310->VL_SLD_DEV_ANT_FCP = M("16");
        e310->VL_DEDUCOES_FCP = M("17");
        e310->VL_RECOL_FCP = M("18");
        e310->VL_SLD_CRED_TRANSPORTAR_FCP = M("19");
        e310->DEB_ESP_FCP = M("20");
        // These two fields appear only in the layout used when the period ends before 2017 (see
        // the E310 test).
        e310->VL_RECOL = M("99"); // fields of the 2016 layout: not in this line
        e310->VL_SLD_CRED_TRANSPORTAR = M("98");
        TRegistroE311* e311 = E().RegistroE311New();
        e311->COD_AJ_APUR = "MG020001";
        e311->DESCR_COMPL_AJ = "aj";
        e311->VL_AJ_APUR = M("5");
        TRegistroE312* e312 = E().RegistroE312New();
        e312->NUM_PROC = "P3";
        e312->IND_PROC = opNenhum;
        TRegistroE313* e313 = E().RegistroE313New();
        e313->COD_PART = "P01";
        e313->COD_MOD = "55";
        e313->SER = "1";
        e313->NUM_DOC = "12";
        e313->CHV_DOCe = "CHV313";
        e313->DT_DOC = EncodeDate(2019, 1, 12);
        e313->COD_ITEM = "IT3";
        e313->VL_AJ_ITEM = M("5");
        TRegistroE316* e316 = E().RegistroE316New();
        e316->COD_OR = "006";
        e316->VL_OR = M("8");
        e316->DT_VCTO = EncodeDate(2019, 2, 9);
        e316->COD_REC = "REC";
        e316->IND_PROC = opNenhum;
        e316->MES_REF = "012019";

        TRegistroE500* e500 = E().RegistroE500New();
        e500->IND_APUR = iaMensal;
        e500->DT_INI = EncodeDate(2019, 1, 1);
        e500->DT_FIN = EncodeDate(2019, 1, 31);
        TRegistroE510* e510 = E().RegistroE510New();
        e510->CFOP = "5101";
        e510->CST_IPI = "50";
        e510->VL_CONT_IPI = M("1000");
        e510->VL_BC_IPI = M("1000");
        e510->VL_IPI = M("100");
        // A second E510 under the same E500; the CFOP "51" is padded to "0051" when written.
        e510 = E().RegistroE510New();
        e510->CFOP = "51";
        e510->CST_IPI = "99";
        TRegistroE520* e520 = E().RegistroE520New();
        e520->VL_DEB_IPI = M("100");
        e520->VL_CRED_IPI = M("20");
        e520->VL_OD_IPI = M("5");
        e520->VL_SD_IPI = M("85");
        TRegistroE530* e530 = E().RegistroE530New();
        e530->IND_AJ = ajCredito;
        e530->VL_AJ = M("5");
        e530->COD_AJ = "001";
        e530->IND_DOC = odOutros;
        e530->NUM_DOC = "N1";
        e530->DESCR_AJ = "d";
        TRegistroE531* e531 = E().RegistroE531New();
        e531->COD_PART = "P01";
        e531->COD_MOD = "55";
        e531->SER = "1";
        e531->NUM_DOC = "13";
        e531->DT_DOC = EncodeDate(2019, 1, 13);
        e531->COD_ITEM = "IT4";
        e531->VL_AJ_ITEM = M("5");
        e531->CHV_NFE = "CHV531";
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
};

} // namespace

TEST_F(BlocoE, EveryFamilyMatchesTheHandWrittenLinesAndBlock9AgreesWithTheFile)
{
    PreencherTudo();
    const QStringList linhas = Gravar();
    // One golden file covers every family, written in block order.
    EXPECT_EQ(LinhasE(linhas), Golden(QStringLiteral("completo_2019-01.txt")));
    EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas));
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("9999")), QStringList{QStringLiteral("|9999|%1|").arg(linhas.size())});
    // E990 counts every E line, E001 and E990 included.
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("E990")),
              QStringList{QStringLiteral("|E990|%1|").arg(LinhasE(linhas).size())});
    // The counters are filled while writing: two E200 and two E510 lines.
    EXPECT_EQ(E().RegistroE200Count, 2);
    EXPECT_EQ(E().RegistroE510Count, 2);
    // Writing does not empty the tree.
    EXPECT_EQ(E().RegistroE001->RegistroE200.Count(), 2);
}

// The period ends on 31 January 2017 in every case; only the start and the layout version change.
TEST_F(BlocoE, E113KeyPlaceFollowsVersionAndPeriod)
{
    struct Caso {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        TDateTime ini;
        const char* chave;
        const char* esperado;
    };
    const Caso casos[] = {
        {vlVersao102, EncodeDate(2016, 12, 1), "CHV113", "|E113|P01|55|1||10|10122016|CHV113|IT1|30,00|"},
        {vlVersao102, EncodeDate(2017, 1, 1), "CHV113", "|E113|P01|55|1||10|10122016|CHV113|IT1|30,00|"},
        {vlVersao110, EncodeDate(2016, 12, 31), "CHV113", "|E113|P01|55|1||10|10122016|IT1|30,00|"},
        {vlVersao110, EncodeDate(2017, 1, 1), "CHV113", "|E113|P01|55|1||10|10122016|IT1|30,00|CHV113|"},
        {vlVersao110, EncodeDate(2017, 1, 1), "", "|E113|P01|55|1||10|10122016|IT1|30,00||"},
    };
    // Version 102 writes the key in the middle whatever the period. Version 110 with a start in
    // December 2016 leaves the key out, and from January 2017 it goes last. An empty key still
    // writes its empty last field.
    for (const Caso& c : casos) {
        Recomecar(c.versao);
        Periodo(c.ini, EncodeDate(2017, 1, 31));
        AjusteComDocumento()->CHV_NFE = QString::fromLatin1(c.chave);
        EXPECT_EQ(LinhasDe(Gravar(), QStringLiteral("E113")), QStringList{QString::fromLatin1(c.esperado)}) << c.esperado;
    }
}

// Versions 100 and 101 write neither E116 nor E250 and book neither. Version 102 writes both
// without MES_REF, and 103 adds MES_REF at the end.
TEST_F(BlocoE, ObligationsToPayFollowTheLayoutVersion)
{
    struct Caso {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        const char* e116;
        const char* e250;
    };
    const Caso casos[] = {
        {vlVersao100, nullptr, nullptr},
        {vlVersao101, nullptr, nullptr},
        {vlVersao102, "|E116|000|5,00|09022019|REC|PR|||texto|", "|E250|002|6,00||REC||9|||"},
        {vlVersao103, "|E116|000|5,00|09022019|REC|PR|||texto|012019|", "|E250|002|6,00||REC||9|||012019|"},
    };
    for (const Caso& c : casos) {
        Recomecar(c.versao);
        E().RegistroE100New();
        TRegistroE116* e116 = E().RegistroE116New();
        e116->COD_OR = "000";
        e116->VL_OR = M("5");
        e116->DT_VCTO = EncodeDate(2019, 2, 9);
        e116->COD_REC = "REC";
        e116->NUM_PROC = "PR";
        e116->IND_PROC = opNenhum; // empty here, "9" in the integer fields
        e116->TXT_COMPL = "texto";
        e116->MES_REF = "012019";
        E().RegistroE200New();
        E().RegistroE210New();
        // No DT_VCTO is set, so the due date is written empty.
        TRegistroE250* e250 = E().RegistroE250New();
        e250->COD_OR = "002";
        e250->VL_OR = M("6");
        e250->COD_REC = "REC";
        // Written as "9" in the E250 line.
        e250->IND_PROC = opOutros;
        e250->MES_REF = "012019";

        const QStringList linhas = Gravar();
        const QStringList e116Esperado = c.e116 ? QStringList{QString::fromLatin1(c.e116)} : QStringList{};
        const QStringList e250Esperado = c.e250 ? QStringList{QString::fromLatin1(c.e250)} : QStringList{};
        EXPECT_EQ(LinhasDe(linhas, QStringLiteral("E116")), e116Esperado) << int(c.versao);
        EXPECT_EQ(LinhasDe(linhas, QStringLiteral("E250")), e250Esperado) << int(c.versao);
        // A record that is not written is not counted either, so block 9 stays in agreement.
        EXPECT_EQ(E().RegistroE116Count, c.e116 ? 1 : 0);
        EXPECT_EQ(E().RegistroE250Count, c.e250 ? 1 : 0);
        EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas)) << int(c.versao);
    }
}

TEST_F(BlocoE, E240KeyDependsOnTheVersionAlone)
{
    for (auto versao : {vlVersao103, vlVersao104}) {
        Recomecar(versao);
        // A 2010 period, so that only the version can explain the difference.
        Periodo(EncodeDate(2010, 1, 1), EncodeDate(2010, 1, 31));
        E().RegistroE200New();
        E().RegistroE210New();
        E().RegistroE220New();
        TRegistroE240* r = E().RegistroE240New();
        r->NUM_DOC = "7";
        r->COD_ITEM = "IT";
        // Version 104 adds an empty last field for the key; 103 has no such field.
        EXPECT_EQ(LinhasDe(Gravar(), QStringLiteral("E240")),
                  QStringList{versao == vlVersao103 ? QStringLiteral("|E240|||||7||IT|0,00|")
                                                    : QStringLiteral("|E240|||||7||IT|0,00||")});
    }
}

TEST_F(BlocoE, DifalFamilyStartsWithVersion109)
{
    // Version 108 skips the whole E300 family: E001, E500 and E990 make three lines. Version 109
    // writes all nine: E001, six E300-family lines, E500 and E990.
    for (auto versao : {vlVersao108, vlVersao109}) {
        Recomecar(versao);
        E().RegistroE300New()->UF = "MG";
        E().RegistroE310New();
        E().RegistroE311New();
        E().RegistroE312New();
        E().RegistroE313New();
        E().RegistroE316New();
        E().RegistroE500New();
        const QStringList linhas = Gravar();
        const QStringList e = LinhasE(linhas);
        const bool escrito = versao == vlVersao109;
        EXPECT_EQ(e.size(), escrito ? 9 : 3) << int(versao);
        EXPECT_EQ(LinhasDe(linhas, QStringLiteral("E300")).size(), escrito ? 1 : 0);
        EXPECT_EQ(E().RegistroE316Count, escrito ? 1 : 0);
        // E990 still matches the lines actually written when a family is skipped.
        EXPECT_EQ(e.last(), QStringLiteral("|E990|%1|").arg(e.size()));
        EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas));
    }
}

TEST_F(BlocoE, E310LayoutFollowsTheEndOfThePeriod)
{
    struct Caso {
        TDateTime fin;
        const char* esperado;
    };
    const Caso casos[] = {
        {EncodeDate(2016, 12, 31), "|E310|1|1,00|2,00|3,00|4,00|5,00|6,00|7,00|8,00|9,00|10,00|11,00|12,00|"},
        {EncodeDate(2017, 1, 31),
         "|E310|1|1,00|2,00|3,00|5,00|7,00|8,00|9,00|0,00|0,00|12,00|0,00|4,00|0,00|6,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        // The end of the period is compared with its time of day: a December 2016 period ending after
        // midnight already takes the 2017 layout, so callers pass whole days.
        {EncodeDateTime(2016, 12, 31, 12, 0, 0),
         "|E310|1|1,00|2,00|3,00|5,00|7,00|8,00|9,00|0,00|0,00|12,00|0,00|4,00|0,00|6,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
    };
    for (const Caso& c : casos) {
        Recomecar(vlVersao109);
        // The period starts in December 2016 each time; only its end selects the E310 layout.
        Periodo(EncodeDate(2016, 12, 1), c.fin);
        E().RegistroE300New();
        TRegistroE310* r = E().RegistroE310New();
        // Fields in declaration order, 1 to 12; the ones only in the 2017 layout stay zero.
        r->IND_MOV_DIFAL = mDifalComOperacaoICMS;
        r->VL_SLD_CRED_ANT_DIF = M("1");
        r->VL_TOT_DEBITOS_DIFAL = M("2");
        r->VL_OUT_DEB_DIFAL = M("3");
        // In the 2017 line, values 4 and 6 move to the FCP part after DEB_ESP_DIFAL, and values 10
        // and 11 are dropped.
        r->VL_TOT_DEB_FCP = M("4");
        r->VL_TOT_CREDITOS_DIFAL = M("5");
        r->VL_TOT_CRED_FCP = M("6");
        r->VL_OUT_CRED_DIFAL = M("7");
        r->VL_SLD_DEV_ANT_DIFAL = M("8");
        r->VL_DEDUCOES_DIFAL = M("9");
        r->VL_RECOL = M("10");
        r->VL_SLD_CRED_TRANSPORTAR = M("11");
        r->DEB_ESP_DIFAL = M("12");
        EXPECT_EQ(LinhasDe(Gravar(), QStringLiteral("E310")), QStringList{QString::fromLatin1(c.esperado)})
            << c.esperado;
    }
}

// Each CFOP is written with four characters: "51" gives "0051", "" gives "0000", and "51010" is
// cut to "5101".
TEST_F(BlocoE, E510CfopHasFourCharacters)
{
    const char* casos[][2] = {{"5101", "5101"}, {"51", "0051"}, {"", "0000"}, {"51010", "5101"}};
    // The E500 has no dates set, so its date fields are written empty.
    E().RegistroE500New()->IND_APUR = iaNenhum;
    for (const auto& c : casos) E().RegistroE510New()->CFOP = QString::fromLatin1(c[0]);
    const QStringList linhas = Gravar();
    const QStringList e510 = LinhasDe(linhas, QStringLiteral("E510"));
    ASSERT_EQ(e510.size(), 4);
    // The E510 lines are written in the order they were created, matched with the cases by index.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e510[i], QStringLiteral("|E510|%1||0,00|0,00|0,00|").arg(QString::fromLatin1(casos[i][1])));
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("E500")), QStringList{"|E500|2|||"});
}

TEST_F(BlocoE, BuildersRaiseThePlainExceptionOrTheListIndexError)
{
    // Builds the message the plain exception carries. The parent name appears twice, so "E111",
    // "E110" gives "...filho do registro E110, e não existe nenhum E110 pai!".
    const auto mensagem = [](const char* filho, const char* pai) {
        return QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
            .arg(QString::fromLatin1(filho), QString::fromLatin1(pai));
    };
    // With no E100 at all: E111, E115 and E116 test it (naming E110); E110, E112 and E113 index it.
    struct Caso {
        std::function<void()> builder;
        const char* filho;
        const char* pai; // nullptr: the list's index error
    };
    const std::vector<Caso> vazio = {
        {[&] { E().RegistroE110New(); }, "E110", nullptr},
        {[&] { E().RegistroE111New(); }, "E111", "E110"},
        {[&] { E().RegistroE112New(); }, "E112", nullptr},
        {[&] { E().RegistroE113New(); }, "E113", nullptr},
        {[&] { E().RegistroE115New(); }, "E115", "E110"},
        {[&] { E().RegistroE116New(); }, "E116", "E110"},
        {[&] { E().RegistroE210New(); }, "E210", "E200"},
        {[&] { E().RegistroE220New(); }, "E220", nullptr},
        {[&] { E().RegistroE250New(); }, "E250", nullptr},
        {[&] { E().RegistroE310New(); }, "E310", "E300"},
        {[&] { E().RegistroE316New(); }, "E316", nullptr},
        {[&] { E().RegistroE510New(); }, "E510", "E500"},
        {[&] { E().RegistroE520New(); }, "E520", "E500"},
        {[&] { E().RegistroE531New(); }, "E531", nullptr},
    };
    // With each top register present but nothing under it: the middle level is tested.
    const std::vector<Caso> soTopo = {
        {[&] { E().RegistroE112New(); }, "E112", "E111"},
        {[&] { E().RegistroE113New(); }, "E113", "E111"},
        {[&] { E().RegistroE220New(); }, "E220", "E210"},
        {[&] { E().RegistroE230New(); }, "E230", nullptr},
        {[&] { E().RegistroE250New(); }, "E250", "E210"},
        {[&] { E().RegistroE311New(); }, "E311", "E310"},
        {[&] { E().RegistroE313New(); }, "E313", nullptr},
        {[&] { E().RegistroE530New(); }, "E530", "E520"},
        {[&] { E().RegistroE531New(); }, "E531", nullptr},
    };
    // ASSERT_NE inside the lambda only returns from the lambda, so the remaining cases still run.
    const auto verificar = [&](const Caso& c) {
        try {
            c.builder();
            ADD_FAILURE() << c.filho << ": no exception";
        } catch (const EListError&) {
            EXPECT_EQ(c.pai, nullptr) << c.filho << ": index error instead of the missing-parent message";
        } catch (const EOrvoSPEDException&) {
            ADD_FAILURE() << c.filho << ": the writer's exception instead of the plain one";
        } catch (const Exception& e) {
            ASSERT_NE(c.pai, nullptr) << c.filho << ": " << e.what();
            EXPECT_EQ(e.Message(), mensagem(c.filho, c.pai));
        }
    };
    for (const Caso& c : vazio) verificar(c);
    // One record at each top level, so each soTopo builder finds its top parent and fails one
    // level below it.
    E().RegistroE100New();
    E().RegistroE200New();
    E().RegistroE300New();
    E().RegistroE500New();
    for (const Caso& c : soTopo) verificar(c);

    // Nothing was appended on the way.
    const TRegistroE001& e001 = *E().RegistroE001;
    // Items(0).RegistroE110 exists because E100 creates its E110; the builders that failed left it
    // empty.
    EXPECT_EQ(e001.RegistroE100.Items(0).RegistroE110->RegistroE111.Count(), 0);
    EXPECT_EQ(e001.RegistroE200.Items(0).RegistroE210.Count(), 0);
    EXPECT_EQ(e001.RegistroE300.Items(0).RegistroE310.Count(), 0);
    EXPECT_EQ(e001.RegistroE500.Items(0).RegistroE520.Count(), 0);

    // A child hangs under the last parent; E110 is the E100's own.
    E().RegistroE100New();
    TRegistroE111* e111 = E().RegistroE111New();
    // E110New returns the last E100's own E110 instead of appending a new one.
    EXPECT_EQ(E().RegistroE110New(), E().RegistroE001->RegistroE100.Items(1).RegistroE110.get());
    EXPECT_EQ(&E().RegistroE001->RegistroE100.Items(1).RegistroE110->RegistroE111.Items(0), e111);
    EXPECT_EQ(E().RegistroE001->RegistroE100.Items(0).RegistroE110->RegistroE111.Count(), 0);
}

TEST_F(BlocoE, E100WithoutItsE110WritesNoAssessmentAndBooksNoE110)
{
    // DT_FIN is not set, so it is written empty: "|E100|01012019||".
    E().RegistroE100New()->DT_INI = EncodeDate(2019, 1, 1);
    E().RegistroE111New()->COD_AJ_APUR = "X";
    // Removes the E110 together with the E111 under it, leaving an E100 with no assessment.
    E().RegistroE001->RegistroE100.Items(0).RegistroE110.reset();
    EXPECT_THROW(E().RegistroE115New(), Exception); // no E110 to hang it under

    const QStringList linhas = Gravar();
    // Only E100 is written between E001 and E990; the dropped E111 does not appear.
    EXPECT_EQ(LinhasE(linhas), (QStringList{"|E001|0|", "|E100|01012019||", "|E990|3|"}));
    EXPECT_EQ(E().RegistroE110Count, 0);
    EXPECT_EQ(E().RegistroE111Count, 0);
    const QMap<QString, int> declarado = Contagem9900(linhas);
    EXPECT_EQ(declarado.value(QStringLiteral("E100")), 1);
    // A register that is not written gets no 9900 entry, not even a zero one.
    EXPECT_FALSE(declarado.contains(QStringLiteral("E110"))); // never "9900|E110|0"
    EXPECT_EQ(declarado, ContagemReal(linhas));
}

TEST_F(BlocoE, IpiAloneUnderAnEarlyVersion)
{
    // An early layout version with IPI data only.
    Recomecar(vlVersao102);
    E().RegistroE300New(); // not written before version 109
    // Written as "1" in the E500 line, followed by two empty dates.
    E().RegistroE500New()->IND_APUR = iaDecendial;
    E().RegistroE520New();
    const QStringList linhas = Gravar();
    // Four lines: E001, E500, E520 with seven zero values, and E990.
    EXPECT_EQ(LinhasE(linhas), (QStringList{"|E001|0|", "|E500|1|||", "|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                                            "|E990|4|"}));
    // No E100 was written: neither ICMS entry is booked (no "9900|E100|0").
    const QMap<QString, int> declarado = Contagem9900(linhas);
    EXPECT_FALSE(declarado.contains(QStringLiteral("E100")));
    EXPECT_FALSE(declarado.contains(QStringLiteral("E110")));
    EXPECT_FALSE(declarado.contains(QStringLiteral("E300")));
    EXPECT_EQ(declarado, ContagemReal(linhas));
}
