// Block 1 written through the file component: hand-written lines of every register, the version and state
// gates (1010, 1391, 1600/1601, 1960 to 1980), the code tables, the 1700/1710 reports, builders and their failures, and
// block 9's agreement with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efdicms;

// Without this overload, a failed comparison of QString values prints raw bytes; with it, gtest
// shows the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a written file back as one string per line. A file that cannot be opened yields an empty
// list, so any comparison against it fails instead of crashing.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The file is decoded from Windows-1252 and split on CRLF. Splitting "A\r\nB\r\n" gives "A",
    // "B" and "", because every line, including the last, ends with the terminator.
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // This drops the empty piece left after the final CRLF, so the list holds only real lines and
    // the check on 9999 in ConfereBloco9 sees the true last line.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Builds a Currency from text with a dot as the decimal separator. For example, M("10.5") is
// written to the file as "10,50" in the expected lines below.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Keeps only the lines whose register code begins with 1, which is block 1 from 1001 through 1990,
// in file order.
QStringList Linhas1(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|1"))) r << l;
    return r;
}

// Keeps the lines of one register. Matching the closing pipe as well means "1300" cannot also
// catch a longer code that begins with the same digits.
QStringList LinhasDe(const QStringList& linhas, const QString& reg)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(u'|' + reg + u'|')) r << l;
    return r;
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    // reais counts every line by its register code; livro holds what each 9900 line declares. When
    // the two maps are equal, every register type has exactly one 9900 with its true count, and no
    // 9900 names a register that is absent.
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        // Lines start with '|', so section 0 is empty and section 1 is the register code.
        reais[l.section(u'|', 1, 1)] += 1;
        // This count includes the 9001, 9900, 9990 and 9999 lines themselves.
        if (l.startsWith(u"|9")) ++bloco9;
        // A 9900 line is |9900|REG|count|, so section 2 is the counted register and section 3 is
        // its count.
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    // 9999 must be the last line and carry the total number of lines in the file.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

// Each test gets a fresh temporary directory and component. The file is always efd.txt inside that
// directory.
class Bloco1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary directory cannot be created, the test stops here, because nothing could
        // be written.
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Every report from the component is collected here. Tests read the block 1 reports
        // through Erros1 and clear the list in Novo.
        comp.SetOnError([this](const QString& m) { erros << m; });
        // The default file uses layout vlVersao113 for PE, so the PE-only registers 1960 to 1980
        // are kept unless a test starts another file.
        Novo(vlVersao113, QStringLiteral("PE"));
    }

    TBloco_1& B() { return *comp.Bloco_1(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // A new file on the same component: empty trees, this version and state, block 1 with data.
    void Novo(TOrvoVersaoLeiauteSPEDFiscal versao, const QString& uf)
    {
        // Generation is cancelled first, so the dates, header and opener set below belong to a new
        // file rather than being added to the trees of the last one.
        comp.CancelaGeracao();
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        R0000().COD_VER = versao;
        R0000().UF = uf;
        // The opener is created with data. Later builders hang their registers under this 1001.
        B().Registro1001New()->IND_MOV = imComDados;
        // Reports from an earlier file in the same test would otherwise be counted against this
        // one.
        erros.clear();
    }
    // Writes the whole file, closes it with block 9, and reads it back for comparison.
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // The reports of the block 1 registers (block 0 reports on its own header too).
    QStringList Erros1() const { return erros.filter(QStringLiteral("(1-1")); }

    // Fills a 1010 (S, eleven N, then R), one each of 1960, 1970, 1975 and 1980, and a 1390 with a
    // 1391. VersionAndStateGates uses this to see which fields and registers each layout and state
    // keeps.
    void IndicadoresEPernambuco()
    {
        TRegistro1010* r = B().Registro1010New();
        r->IND_EXP = "S";
        for (QString* s : {&r->IND_CCRF, &r->IND_COMB, &r->IND_USINA, &r->IND_VA, &r->IND_EE, &r->IND_CART,
                           &r->IND_FORM, &r->IND_AER, &r->IND_GIAF1, &r->IND_GIAF3, &r->IND_GIAF4})
            *s = "N";
        r->IND_REST_RESSARC_COMPL_ICMS = "R";
        B().Registro1960New()->IND_AP = "01";
        B().Registro1970New()->IND_AP = "02";
        B().Registro1975New();
        B().Registro1980New()->IND_AP = "03";
        // The comma operator creates the 1390 first, because 1391 needs a parent, and then keeps
        // the pointer to the new 1391.
        TRegistro1391* p = (B().Registro1390New(), B().Registro1391New());
        p->OBS = "obs";
        p->COD_ITEM = "P9";
        p->TP_RESIDUO = 2;
        // This long double quantity is expected to appear as "1,50" wherever the layout writes the
        // residue fields.
        p->QTD_RESIDUO = 1.5L;
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

// Builds at least one of each block 1 register for layout vlVersao113 in PE. It then compares
// block 1 with a reference file line by line, checks the line count and list counts, expects no
// reports, and checks block 9.
TEST_F(Bloco1, EveryRegisterMatchesTheHandWrittenLinesAndBlock9)
{
    TRegistro1010* r1010 = B().Registro1010New();
    r1010->IND_EXP = "S";
    r1010->IND_CCRF = "N";
    r1010->IND_COMB = "S";
    r1010->IND_USINA = "N";
    r1010->IND_VA = "N";
    r1010->IND_EE = "N";
    r1010->IND_CART = "N";
    r1010->IND_FORM = "S";
    r1010->IND_AER = "N";
    r1010->IND_GIAF1 = "N";
    r1010->IND_GIAF3 = "N";
    r1010->IND_GIAF4 = "N";
    r1010->IND_REST_RESSARC_COMPL_ICMS = "N";

    // Builders attach each child to the last parent built: the 1105 goes under this 1100, and the
    // 1110 goes under that 1105.
    TRegistro1100* r1100 = B().Registro1100New();
    r1100->IND_DOC = docDeclaracaoUnicaExportacao;
    r1100->NRO_DE = "DE1";
    r1100->DT_DE = EncodeDate(2019, 1, 2);
    r1100->NAT_EXP = exIndireta;
    r1100->NRO_RE = "RE1";
    r1100->CHC_EMB = "CH1";
    r1100->DT_CHC = EncodeDate(2019, 1, 3);
    r1100->DT_AVB = EncodeDate(2019, 1, 4);
    r1100->TP_CHC = ceRExpressas;
    r1100->PAIS = "249";
    TRegistro1105* r1105 = B().Registro1105New();
    r1105->COD_MOD = "55";
    r1105->SERIE = "1";
    r1105->NUM_DOC = "100";
    r1105->CHV_NFE = "CHV1";
    r1105->DT_DOC = EncodeDate(2019, 1, 5);
    r1105->COD_ITEM = "P1";
    TRegistro1110* r1110 = B().Registro1110New();
    r1110->COD_PART = "F1";
    r1110->COD_MOD = "55";
    r1110->SER = "2";
    r1110->NUM_DOC = "7";
    r1110->DT_DOC = EncodeDate(2019, 1, 6);
    r1110->CHV_NFE = "CHV2";
    r1110->NR_MEMO = "M1";
    r1110->QTD = 2.5;
    r1110->UNID = "UN";

    TRegistro1200* r1200 = B().Registro1200New();
    r1200->COD_AJ_APUR = "PE020001";
    r1200->SLD_CRED = M("100");
    r1200->CRED_RECEB = M("10.5");
    r1200->CRED_UTIL = M("20");
    r1200->SLD_CRED_FIM = M("90.5");
    TRegistro1210* r1210 = B().Registro1210New();
    r1210->TIPO_UTIL = "SP01";
    r1210->NR_DOC = "D1";
    r1210->VL_CRED_UTIL = M("20");

    TRegistro1250* r1250 = B().Registro1250New();
    r1250->VL_CREDITO_ICMS_OP = M("1");
    r1250->VL_ICMS_ST_REST = M("2");
    r1250->VL_FCP_ST_REST = M("3");
    r1250->VL_ICMS_ST_COMPL = M("4");
    r1250->VL_FCP_ST_COMPL = M("5");
    TRegistro1255* r1255 = B().Registro1255New();
    r1255->COD_MOT_REST_COMPL = "SP1";
    r1255->VL_CREDITO_ICMS_OP_MOT = M("0.5");

    TRegistro1300* r1300 = B().Registro1300New();
    r1300->COD_ITEM = "GAS";
    r1300->DT_FECH = EncodeDate(2019, 1, 31);
    TRegistro1310* r1310 = B().Registro1310New();
    r1310->NUM_TANQUE = "T1";
    r1310->CAP_TANQUE = 15000;
    // Each loop gives the same value to the 1300 and the 1310. The values agree: 1000 opening
    // stock plus 500 in is 1500 available; minus 400 out leaves 1100 on the books; minus the 1.5
    // loss adjustment leaves the 1098.5 physical closing figure.
    for (auto* v : {&r1300->ESTQ_ABERT, &r1310->ESTQ_ABERT}) *v = 1000;
    for (auto* v : {&r1300->VOL_ENTR, &r1310->VOL_ENTR}) *v = 500;
    for (auto* v : {&r1300->VOL_DISP, &r1310->VOL_DISP}) *v = 1500;
    for (auto* v : {&r1300->VOL_SAIDAS, &r1310->VOL_SAIDAS}) *v = 400;
    for (auto* v : {&r1300->ESTQ_ESCR, &r1310->ESTQ_ESCR}) *v = 1100;
    for (auto* v : {&r1300->VAL_AJ_PERDA, &r1310->VAL_AJ_PERDA}) *v = 1.5;
    for (auto* v : {&r1300->FECH_FISICO, &r1310->FECH_FISICO}) *v = 1098.5;
    TRegistro1320* r1320 = B().Registro1320New();
    r1320->NUM_BICO = "B1";
    // The nozzle figures agree: 2400.25 closing minus 2000 opening is the 400.25 sold.
    r1320->VAL_FECHA = 2400.25;
    r1320->VAL_ABERT = 2000;
    r1320->VOL_VENDAS = 400.25;

    // Nozzle built before the seal: all 1360 lines still come first.
    TRegistro1350* r1350 = B().Registro1350New();
    r1350->SERIE = "S123";
    r1350->FABRICANTE = "Fab";
    r1350->MODELO = "M2";
    r1350->TIPO_MEDICAO = medDigital;
    TRegistro1370* r1370 = B().Registro1370New();
    r1370->NUM_BICO = "B1";
    r1370->COD_ITEM = "GAS";
    r1370->NUM_TANQUE = "T1";
    TRegistro1360* r1360 = B().Registro1360New();
    r1360->NUM_LACRE = "L1";
    r1360->DT_APLICACAO = EncodeDate(2019, 1, 10);

    // The 1390 is created and given its product code in one statement. The 1391 below hangs under
    // it.
    B().Registro1390New()->COD_PROD = "01";
    TRegistro1391* r1391 = B().Registro1391New();
    r1391->DT_REGISTRO = EncodeDate(2019, 1, 15);
    r1391->QTD_MOID = M("1000");
    r1391->OBS = "obs";
    r1391->COD_ITEM = "P9";
    r1391->TP_RESIDUO = 2;
    r1391->QTD_RESIDUO = 12.345L; // a tie at two decimals: half up

    TRegistro1400* r1400 = B().Registro1400New();
    r1400->COD_ITEM = "P1";
    r1400->MUN = "2611606";
    r1400->VALOR = M("10.5");

    TRegistro1500* r1500 = B().Registro1500New();
    r1500->IND_OPER = "0";
    r1500->IND_EMIT = "1";
    r1500->COD_PART = "F2";
    r1500->COD_MOD = "06";
    r1500->COD_SIT = sdCancelado;
    r1500->SER = "1";
    r1500->COD_CONS = ccIndustrial;
    r1500->NUM_DOC = "123";
    r1500->DT_DOC = EncodeDate(2019, 1, 5);
    r1500->DT_E_S = EncodeDate(2019, 1, 6);
    r1500->VL_DOC = M("100");
    r1500->VL_BC_ICMS = M("100");
    r1500->VL_ICMS = M("18");
    TRegistro1510* r1510 = B().Registro1510New();
    r1510->NUM_ITEM = "1";
    r1510->COD_ITEM = "EE";
    r1510->COD_CLASS = "0101";
    r1510->QTD = 150;
    r1510->UNID = "KWH";
    r1510->VL_ITEM = M("100");
    r1510->CST_ICMS = "00";
    r1510->CFOP = "1252";
    r1510->VL_BC_ICMS = M("100");
    r1510->ALIQ_ICMS = M("18");
    r1510->VL_ICMS = M("18");
    r1510->IND_REC = trTerceiro;
    r1510->COD_PART = "F2";
    r1510->COD_CTA = "3.1";
    // A second 1500 with only the connection type and voltage group set. This is why
    // Registro1500Count is expected to be 2.
    TRegistro1500* r1500b = B().Registro1500New();
    r1500b->TP_LIGACAO = tlTrifasico;
    r1500b->COD_GRUPO_TENSAO = gtB4b;

    TRegistro1600* r1600 = B().Registro1600New();
    r1600->COD_PART = "ADQ1";
    r1600->TOT_CREDITO = M("500");
    r1600->TOT_DEBITO = M("250.75");

    TRegistro1700* r1700 = B().Registro1700New();
    r1700->COD_DISP = cdaNFe;
    r1700->COD_MOD = "55";
    r1700->SER = "1";
    r1700->NUM_DOC_INI = "1";
    r1700->NUM_DOC_FIN = "500";
    r1700->NUM_AUT = "123";
    TRegistro1710* r1710 = B().Registro1710New();
    r1710->NUM_DOC_INI = "10";
    r1710->NUM_DOC_FIN = "12";

    TRegistro1800* r1800 = B().Registro1800New();
    r1800->VL_CARGA = M("1000");
    r1800->VL_FAT = M("1000");
    r1800->IND_RAT = M("0.5");
    r1800->VL_BC_ICMS = M("500");
    r1800->VL_ICMS_APUR = M("60");
    r1800->VL_BC_ICMS_APUR = M("500");

    TRegistro1900* r1900 = B().Registro1900New();
    r1900->IND_APUR_ICMS = "3";
    r1900->DESCR_COMPL_OUT_APUR = "Outra";
    TRegistro1910* r1910 = B().Registro1910New();
    r1910->DT_INI = EncodeDate(2019, 1, 1);
    r1910->DT_FIN = EncodeDate(2019, 1, 31);
    TRegistro1920* r1920 = B().Registro1920New();
    Currency* v1920[] = {&r1920->VL_TOT_TRANSF_DEBITOS_OA, &r1920->VL_TOT_AJ_DEBITOS_OA, &r1920->VL_ESTORNOS_CRED_OA,
                         &r1920->VL_TOT_TRANSF_CREDITOS_OA, &r1920->VL_TOT_AJ_CREDITOS_OA, &r1920->VL_ESTORNOS_DEB_OA,
                         &r1920->VL_SLD_CREDOR_ANT_OA, &r1920->VL_SLD_APURADO_OA, &r1920->VL_TOT_DED,
                         &r1920->VL_ICMS_RECOLHER_OA, &r1920->VL_SLD_CREDOR_TRANSP_OA, &r1920->DEB_ESP_OA};
    // The twelve 1920 amounts receive 1 to 12, in the order of the array above.
    for (int i = 0; i < 12; ++i) *v1920[i] = Currency(i + 1);
    TRegistro1921* r1921 = B().Registro1921New();
    r1921->COD_AJ_APUR = "PE000001";
    r1921->DESCR_COMPL_AJ = "Ajuste";
    r1921->VL_AJ_APUR = M("5");
    TRegistro1922* r1922 = B().Registro1922New();
    r1922->NUM_DA = "DA1";
    r1922->NUM_PROC = "PROC1";
    r1922->IND_PROC = "1";
    r1922->PROC = "Proc";
    r1922->TXT_COMPL = "txt";
    TRegistro1923* r1923 = B().Registro1923New();
    r1923->COD_PART = "F1";
    r1923->COD_MOD = "55";
    r1923->SER = "1";
    r1923->NUM_DOC = "9";
    r1923->DT_DOC = EncodeDate(2019, 1, 7);
    r1923->COD_ITEM = "P1";
    r1923->VL_AJ_ITEM = M("2.5");
    r1923->CHV_DOCe = "CHV";
    // A second 1921 under the same 1920, with only its adjustment code set, makes
    // Registro1921Count 2.
    B().Registro1921New()->COD_AJ_APUR = "PE000002";
    // 1926 built before 1925: the 1925 list is written first.
    TRegistro1926* r1926 = B().Registro1926New();
    r1926->COD_OR = "000";
    r1926->VL_OR = M("12");
    r1926->DT_VCTO = EncodeDate(2019, 2, 9);
    r1926->COD_REC = "REC1";
    r1926->MES_REF = "012019";
    TRegistro1925* r1925 = B().Registro1925New();
    r1925->COD_INF_ADIC = "PE01";
    r1925->VL_INF_ADIC = M("3");
    r1925->DESCR_COMPL_AJ = "inf";

    TRegistro1960* r1960 = B().Registro1960New();
    r1960->IND_AP = "01";
    Currency* g1[] = {&r1960->G1_01, &r1960->G1_02, &r1960->G1_03, &r1960->G1_04, &r1960->G1_05, &r1960->G1_06,
                      &r1960->G1_07, &r1960->G1_08, &r1960->G1_09, &r1960->G1_10, &r1960->G1_11};
    // G1_01 to G1_11 receive 1 to 11 in order.
    for (int i = 0; i < 11; ++i) *g1[i] = Currency(i + 1);
    TRegistro1970* r1970 = B().Registro1970New();
    r1970->IND_AP = "02";
    r1970->G3_T = M("7");
    TRegistro1975* r1975 = B().Registro1975New();
    r1975->ALIQ_IMP_BASE = M("12");
    r1975->G3_10 = M("1");
    r1975->G3_11 = M("2");
    r1975->G3_12 = M("3");
    // A second 1975 under the same 1970, carrying only its rate, makes Registro1975Count 2.
    B().Registro1975New()->ALIQ_IMP_BASE = M("7");
    TRegistro1980* r1980 = B().Registro1980New();
    r1980->IND_AP = "03";
    r1980->G4_12 = M("99.99");

    const QStringList linhas = Gravar();
    // VIREO_TEST_DATA is a build-time path to the reference files, and the reference is read with
    // the same CRLF rules as the output.
    EXPECT_EQ(Linhas1(linhas), LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/bloco1/completo_2019-01.txt")));
    // QTD_LIN_1 counts every block 1 line, including 1001 and 1990 themselves.
    EXPECT_EQ(B().Registro1990->QTD_LIN_1, 40);
    EXPECT_EQ(B().Registro1500Count, 2);
    EXPECT_EQ(B().Registro1921Count, 2);
    EXPECT_EQ(B().Registro1975Count, 2);
    // If reports appear, the streamed text lists them in the failure message.
    EXPECT_TRUE(Erros1().isEmpty()) << Erros1().join(u'\n').toStdString();
    ConfereBloco9(linhas);
}

// 1010 grows with the layout; 1391 gains three fields from 014; 1960 to 1980 exist only for PE from 013.
TEST_F(Bloco1, VersionAndStateGates)
{
    // Each case gives a layout, a state, the exact 1010 and 1391 lines expected, and whether the
    // PE registers 1960 to 1980 survive.
    struct Caso {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        const char* uf;
        QString r1010, r1391;
        bool pernambuco;
    };
    // The 1391 amounts stay at zero because IndicadoresEPernambuco sets none of them. In the
    // layouts that add the item, residue type and quantity, those appear after OBS as
    // "P9|2|1,50|".
    const QString base1391 = QStringLiteral("|1391||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|obs|");
    // The 1010 grows from nine indicators (vlVersao111) to twelve (vlVersao112) to thirteen with R
    // (vlVersao113 and later). The lowercase "pe" case shows that the state match is
    // case-sensitive and drops the PE registers.
    const Caso casos[] = {
        {vlVersao111, "PE", "|1010|S|N|N|N|N|N|N|N|N|", base1391, false},
        {vlVersao112, "PE", "|1010|S|N|N|N|N|N|N|N|N|N|N|N|", base1391, true},
        {vlVersao112, "pe", "|1010|S|N|N|N|N|N|N|N|N|N|N|N|", base1391, false},
        {vlVersao113, "SP", "|1010|S|N|N|N|N|N|N|N|N|N|N|N|R|", base1391 + "P9|2|1,50|", false},
        {vlVersao120, "PE", "|1010|S|N|N|N|N|N|N|N|N|N|N|N|R|", base1391 + "P9|2|1,50|", true},
    };
    for (const Caso& c : casos) {
        // Failures are labelled with the numeric layout value and the state of the case.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.versao)).arg(QLatin1String(c.uf)).toStdString());
        // Each case writes its own file. Novo clears the previous trees and reports before the
        // registers are rebuilt.
        Novo(c.versao, QString::fromLatin1(c.uf));
        IndicadoresEPernambuco();
        const QStringList linhas = Gravar();
        EXPECT_EQ(LinhasDe(linhas, "1010"), QStringList{c.r1010});
        EXPECT_EQ(LinhasDe(linhas, "1391"), QStringList{c.r1391});
        const QStringList pe = LinhasDe(linhas, "1960") + LinhasDe(linhas, "1970") + LinhasDe(linhas, "1975") +
                               LinhasDe(linhas, "1980");
        if (c.pernambuco) {
            EXPECT_EQ(pe, (QStringList{"|1960|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                                       "|1970|02|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                                       "|1975|0,00|0,00|0,00|0,00|",
                                       "|1980|03|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"}));
        } else {
            EXPECT_TRUE(pe.isEmpty());
            // The counts are zero as well, so the dropped registers are removed from their lists
            // and not merely left unwritten.
            for (int n : {B().Registro1960Count, B().Registro1970Count, B().Registro1975Count, B().Registro1980Count})
                EXPECT_EQ(n, 0);
        }
        ConfereBloco9(linhas);
    }
}

// 1010 entered the layout in July 2012 (006): a file of 2011 (004) or of the first half of 2012 (005) has none,
// and its block 1 with no other register carries no data, whatever 1001 was given.
TEST_F(Bloco1, Register1010OnlyFromTheLayoutOfJuly2012)
{
    // In the older layouts the 1010 is removed. With no other register, the opener is then written
    // as "|1001|1|"; with a 1300 present, it stays "|1001|0|". From vlVersao105, the 1010 is
    // written and 1001 carries data.
    const struct {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        bool combustivel;
        QStringList linhas;
    } casos[] = {
        {vlVersao103, false, {"|1001|1|", "|1990|2|"}},
        {vlVersao104, false, {"|1001|1|", "|1990|2|"}},
        {vlVersao104, true, {"|1001|0|", "|1300|G1|||||||||", "|1990|3|"}},
        {vlVersao105, false, {"|1001|0|", "|1010|N|N|S|N|N|N|N|N|N|", "|1990|3|"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.versao));
        Novo(c.versao, QStringLiteral("SP"));
        TRegistro1010* r = B().Registro1010New();
        for (QString* s : {&r->IND_EXP, &r->IND_CCRF, &r->IND_COMB, &r->IND_USINA, &r->IND_VA, &r->IND_EE,
                           &r->IND_CART, &r->IND_FORM, &r->IND_AER})
            *s = "N";
        // After the loop sets all nine indicators to N, only the fuel indicator becomes S, which
        // is the third field in the expected 1010 line.
        r->IND_COMB = "S";
        if (c.combustivel)
            B().Registro1300New()->COD_ITEM = "G1";
        const QStringList linhas = Gravar();
        QStringList bloco1 = Linhas1(linhas);
        // The 1300's values are not this test's: only its code is compared.
        for (QString& l : bloco1)
            if (l.startsWith(QStringLiteral("|1300|"))) l = l.section(u'|', 0, 2) + QStringLiteral("|||||||||");
        EXPECT_EQ(bloco1, c.linhas);
        // The 1010 stays in its list only from vlVersao105 on; earlier it is removed as well as
        // not written.
        EXPECT_EQ(B().Registro1010Count, c.versao >= vlVersao105 ? 1 : 0);
        EXPECT_TRUE(Erros1().isEmpty()) << Erros1().join(u'\n').toStdString();
        ConfereBloco9(linhas);
    }
}

// Card totals per operator (1600) up to layout 015; from 016 the payment institutions' totals (1601) in their
// place, after 1400/1500 and before 1700/1900. Whatever the other list holds is left out and not booked.
TEST_F(Bloco1, CardTotalsFollowTheLayoutVersion)
{
    // Both a 1600 and a 1601 are built in every case. The layout decides which one is written, and
    // the other list is expected to end empty.
    const struct {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        const char* linha;
        int n1600, n1601;
    } casos[] = {
        {vlVersao108, "|1600|ADQ1|500,00|250,75|", 1, 0},
        {vlVersao114, "|1600|ADQ1|500,00|250,75|", 1, 0},
        {vlVersao115, "|1601|IP1|IT1|1000,00|0,00|12,34|", 0, 1},
        {vlVersao120, "|1601|IP1|IT1|1000,00|0,00|12,34|", 0, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.versao));
        Novo(c.versao, QStringLiteral("SP"));
        TRegistro1400* r1400 = B().Registro1400New();
        r1400->COD_ITEM = "P1";
        r1400->MUN = "3550308";
        r1400->VALOR = M("10.5");
        TRegistro1900* r1900 = B().Registro1900New();
        r1900->IND_APUR_ICMS = "3";
        r1900->DESCR_COMPL_OUT_APUR = "Outra";
        TRegistro1600* r1600 = B().Registro1600New();
        r1600->COD_PART = "ADQ1";
        r1600->TOT_CREDITO = M("500");
        r1600->TOT_DEBITO = M("250.75");
        TRegistro1601* r1601 = B().Registro1601New();
        r1601->COD_PART_IP = "IP1";
        r1601->COD_PART_IT = "IT1";
        r1601->TOT_VS = M("1000");
        r1601->TOT_OUTROS = M("12.34");

        const QStringList linhas = Gravar();
        // The order is 1001, 1400, the card register, 1900, 1990. 1990 counts five lines,
        // whichever card register was kept.
        EXPECT_EQ(Linhas1(linhas), (QStringList{"|1001|0|", "|1400|P1|3550308|10,50|", QString::fromLatin1(c.linha),
                                                "|1900|3|Outra|", "|1990|5|"}));
        EXPECT_EQ(B().Registro1600Count, c.n1600);
        EXPECT_EQ(B().Registro1601Count, c.n1601);
        // Among the 9900 lines, only one names a 160x register, with a count of 1, so the dropped
        // register is not booked in block 9.
        EXPECT_EQ(LinhasDe(linhas, "9900").filter(QStringLiteral("|160")),
                  QStringList{QStringLiteral("|9900|%1|1|").arg(c.n1600 ? u"1600" : u"1601")});
        ConfereBloco9(linhas);
    }
}

// 1310 has nine fields after REG up to layout 019; the tank's capacity follows from 020.
TEST_F(Bloco1, TankCapacityFromVersion020)
{
    // Quantities are written with three decimals. The 0,000 between the loss adjustment and the
    // physical closing is a field this test leaves unset. The 15000 capacity appears only from
    // vlVersao119.
    const struct {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        const char* linha;
    } casos[] = {
        {vlVersao112, "|1310|T1|1,000|2,000|3,000|4,000|5,000|0,250|0,000|5,500|"},
        {vlVersao118, "|1310|T1|1,000|2,000|3,000|4,000|5,000|0,250|0,000|5,500|"},
        {vlVersao119, "|1310|T1|1,000|2,000|3,000|4,000|5,000|0,250|0,000|5,500|15000,000|"},
        {vlVersao120, "|1310|T1|1,000|2,000|3,000|4,000|5,000|0,250|0,000|5,500|15000,000|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.versao));
        Novo(c.versao, QStringLiteral("SP"));
        B().Registro1300New()->COD_ITEM = "GAS";
        TRegistro1310* r = B().Registro1310New();
        r->NUM_TANQUE = "T1";
        r->ESTQ_ABERT = 1;
        r->VOL_ENTR = 2;
        r->VOL_DISP = 3;
        r->VOL_SAIDAS = 4;
        r->ESTQ_ESCR = 5;
        r->VAL_AJ_PERDA = 0.25;
        r->FECH_FISICO = 5.5;
        r->CAP_TANQUE = 15000;
        const QStringList linhas = Gravar();
        EXPECT_EQ(LinhasDe(linhas, "1310"), QStringList{QString::fromLatin1(c.linha)});
        ConfereBloco9(linhas);
    }
}

// Checks the codes written for the enumerations of 1100, 1500 and 1700. No 1100 or 1500 field
// other than those set here is filled.
TEST_F(Bloco1, CodeTables)
{
    const std::pair<TOrvoConhecEmbarque, const char*> tipos[] = {
        {ceAWB, "01"}, {ceCOMAT, "04"}, {ceRExpressas, "06"}, {ceDSIC, "14"}, {ceComatBL, "16"},
        {ceCP2, "20"}, {ceNaoIATA, "91"}, {ceHNaoIATA, "93"}, {ceCOutros, "99"}};
    // Each 1100 gets one shipping document type. The lines are later compared with the codes in
    // the same order.
    for (const auto& [tipo, codigo] : tipos) B().Registro1100New()->TP_CHC = tipo;

    const struct {
        TOrvoCodSit sit;
        TOrvoClasseConsumo cons;
        TOrvoTpLigacao lig;
        TOrvoGrupoTensao grupo;
        const char* codigos; // COD_SIT, COD_CONS, TP_LIGACAO, COD_GRUPO_TENSAO
    } contas[] = {
        {sdRegular, ccComercial, tlNenhum, gtNenhum, "00 01 1 "},
        {sdExtempCompl, ccServicoPublico, tlMonofasico, gtA1, "07 08 1 01"},
        {sdRegimeEspecNEsp, ccResidencial, tlBifasico, gtB2Rural, "08 06 2 10"},
    };
    for (const auto& c : contas) {
        TRegistro1500* r = B().Registro1500New();
        r->COD_SIT = c.sit;
        r->COD_CONS = c.cons;
        r->TP_LIGACAO = c.lig;
        r->COD_GRUPO_TENSAO = c.grupo;
    }
    for (auto d : {cdaFormSeguranca, cdaJogosSoltos}) {
        TRegistro1700* r = B().Registro1700New();
        r->COD_DISP = d;
        r->NUM_DOC_INI = r->NUM_DOC_FIN = r->NUM_AUT = "1";
    }

    const QStringList linhas = Gravar();
    const QStringList l1100 = LinhasDe(linhas, "1100");
    ASSERT_EQ(l1100.size(), int(std::size(tipos)));
    for (int i = 0; i < l1100.size(); ++i) {
        // Every date empty; IND_DOC and NAT_EXP at their first codes.
        EXPECT_EQ(l1100[i], QStringLiteral("|1100|0|||0||||||%1||").arg(QLatin1String(tipos[i].second)));
    }
    const QStringList l1500 = LinhasDe(linhas, "1500");
    ASSERT_EQ(l1500.size(), int(std::size(contas)));
    for (int i = 0; i < l1500.size(); ++i) {
        const QStringList f = l1500[i].split(u'|');
        // Splitting on '|' puts the register code at index 1. Indexes 6, 9, 26 and 27 hold
        // COD_SIT, COD_CONS, TP_LIGACAO and COD_GRUPO_TENSAO; gtNenhum gives an empty field, hence
        // the trailing space.
        EXPECT_EQ(QStringList({f[6], f[9], f[26], f[27]}).join(u' '), QLatin1String(contas[i].codigos)) << l1500[i].toStdString();
    }
    const QStringList l1700 = LinhasDe(linhas, "1700");
    ASSERT_EQ(l1700.size(), 2);
    // Even empty fields of 1700 are zero-padded to fixed widths: model 2, series 4, subseries 3,
    // and number 12. The NUM_DOC_INI "1" becomes "000000000001".
    EXPECT_TRUE(l1700[0].startsWith(QStringLiteral("|1700|00|00|0000|000|000000000001|")));
    EXPECT_TRUE(l1700[1].startsWith(QStringLiteral("|1700|05|")));
}

// The only reports of block 1: digits-only document numbers, tested trimmed; the line is written anyway.
TEST_F(Bloco1, DocumentNumberReports)
{
    // NUM_AUT is never set, so it is reported as empty. " 123 " passes because it is checked after
    // trimming.
    TRegistro1700* r = B().Registro1700New();
    r->COD_MOD = "1";
    r->SER = "1";
    r->NUM_DOC_INI = "12A";
    r->NUM_DOC_FIN = " 123 ";
    TRegistro1710* c = B().Registro1710New();
    c->NUM_DOC_INI = "";
    c->NUM_DOC_FIN = "9-9";

    const QStringList linhas = Gravar();
    EXPECT_EQ(Erros1(), (QStringList{
                            QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"12A\" para Documento Inicial"),
                            QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"\" para Número Autorização"),
                            QStringLiteral("(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"\" para Documento Inicial"),
                            QStringLiteral("(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"9-9\" para Documento Final"),
                        }));
    // The line is still written. "12A" is padded to twelve characters as "00000000012A", the
    // trimmed " 123 " becomes "000000000123", and the empty NUM_AUT is written as sixty zeros.
    EXPECT_EQ(LinhasDe(linhas, "1700"),
              QStringList{QStringLiteral("|1700|00|01|0001|000|00000000012A|000000000123|") + QString(60, u'0') + u'|'});
    // An empty start number becomes twelve zeros, and "9-9" is padded as written.
    EXPECT_EQ(LinhasDe(linhas, "1710"), QStringList{"|1710|000000000000|0000000009-9|"});
    ConfereBloco9(linhas);
}

TEST_F(Bloco1, AirTransportZerosAreEmptyAndTheIndexSizeAppliesWithoutMask)
{
    // A 1800 with every amount at zero writes all of them as empty fields.
    B().Registro1800New();
    QStringList linhas = Gravar();
    EXPECT_EQ(LinhasDe(linhas, "1800"), QStringList{"|1800||||||||||"});

    Novo(vlVersao113, "SP");
    // With this currency mask, amounts are written without a separator at their field's number of
    // decimals. VL_CARGA 10 with two decimals becomes "1000".
    comp.SetCurMascara(QStringLiteral("#"));
    TRegistro1800* r = B().Registro1800New();
    r->VL_CARGA = M("10");
    r->IND_RAT = M("1.5");
    linhas = Gravar();
    EXPECT_EQ(LinhasDe(linhas, "1800"), QStringList{"|1800|1000|||01500000||||||"}); // IND_RAT: N 8, 6 decimals
}

TEST_F(Bloco1, OpenerWithoutDataWritesNothingBelowIt)
{
    // With IND_MOV set to no data, the children built next are expected to be neither written nor
    // kept.
    B().Registro1001New()->IND_MOV = imSemDados;
    B().Registro1601New();
    B().Registro1300New();
    QStringList linhas = Gravar();
    EXPECT_EQ(Linhas1(linhas), (QStringList{"|1001|1|", "|1990|2|"}));
    EXPECT_EQ(B().Registro1601Count, 0);
    EXPECT_EQ(B().Registro1300Count, 0);
    ConfereBloco9(linhas);

    // An opener with data but no children still writes "|1001|0|".
    Novo(vlVersao113, "PE");
    linhas = Gravar();
    EXPECT_EQ(Linhas1(linhas), (QStringList{"|1001|0|", "|1990|2|"}));

    // Two 1300 with two 1310 each: six lines of the family.
    Novo(vlVersao113, "PE");
    for (int i = 0; i < 2; ++i) {
        B().Registro1300New();
        B().Registro1310New();
        B().Registro1310New();
    }
    linhas = Gravar();
    EXPECT_EQ(B().Registro1300Count, 2);
    EXPECT_EQ(B().Registro1310Count, 4);
    // The count is 1001 plus two 1300 plus four 1310 plus 1990: 1 + 2 + 4 + 1 = 8.
    EXPECT_EQ(B().Registro1990->QTD_LIN_1, 8);
    ConfereBloco9(linhas);

    // Clearing empties every list and resets the line count. It also sets the opener back to no
    // data, whatever it held before.
    B().LimpaRegistros();
    EXPECT_EQ(B().Registro1300Count, 0);
    EXPECT_EQ(B().Registro1310Count, 0);
    EXPECT_EQ(B().Registro1990->QTD_LIN_1, 0);
    EXPECT_EQ(B().Registro1001->IND_MOV, imSemDados);
    EXPECT_TRUE(B().Registro1001->Registro1300.IsEmpty());
}

TEST_F(Bloco1, BuildersNameTheMissingParentOrFailOnTheList)
{
    // Each entry names a child and its required parent, and calls the child's builder while that
    // parent list is empty.
    const std::pair<const char*, std::function<void()>> comTeste[] = {
        {"1105 1100", [&] { B().Registro1105New(); }}, {"1210 1200", [&] { B().Registro1210New(); }},
        {"1255 1250", [&] { B().Registro1255New(); }}, {"1310 1300", [&] { B().Registro1310New(); }},
        {"1360 1350", [&] { B().Registro1360New(); }}, {"1370 1350", [&] { B().Registro1370New(); }},
        {"1391 1390", [&] { B().Registro1391New(); }}, {"1510 1500", [&] { B().Registro1510New(); }},
        {"1710 1700", [&] { B().Registro1710New(); }}, {"1910 1900", [&] { B().Registro1910New(); }},
        {"1975 1970", [&] { B().Registro1975New(); }},
    };
    // EListError is caught before the general Exception, so an index error is told apart from the
    // expected message.
    for (const auto& [codigos, construtor] : comTeste) {
        const QStringList c = QString::fromLatin1(codigos).split(u' ');
        try {
            construtor();
            // Reaching this line means the builder did not throw at all.
            ADD_FAILURE() << codigos;
        } catch (const EListError&) {
            ADD_FAILURE() << codigos << ": index error instead of the message";
        } catch (const Exception& e) {
            // With the two-argument arg, both occurrences of %2 are replaced by the parent code.
            EXPECT_EQ(e.Message(), QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
                                       .arg(c[0], c[1]));
        }
    }

    // Grandchildren test their direct parent only; a missing grandparent is the list's index error.
    EXPECT_THROW(B().Registro1110New(), EListError);
    // For these registers it is the missing grandparent that fails, so the index error comes
    // before any parent check.
    EXPECT_THROW(B().Registro1320New(), EListError);
    EXPECT_THROW(B().Registro1920New(), EListError);
    EXPECT_THROW(B().Registro1921New(), EListError);
    EXPECT_THROW(B().Registro1925New(), EListError);
    EXPECT_THROW(B().Registro1926New(), EListError);
    EXPECT_THROW(B().Registro1922New(), EListError);
    EXPECT_THROW(B().Registro1923New(), EListError);

    // With a 1300 present, the 1320 builder now reaches its own parent check and reports the
    // missing 1310 with the message.
    B().Registro1300New();
    try {
        B().Registro1320New();
        FAIL() << "1320 without 1310";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O registro 1320 deve ser filho do registro 1310, e não existe nenhum 1310 pai!"));
    }
    B().Registro1100New();
    // With a 1100 but no 1105, the 1110 builder throws an Exception.
    EXPECT_THROW(B().Registro1110New(), Exception);

    // Children hang under the last parent; nothing was appended by the failures.
    B().Registro1900New();
    B().Registro1910New();
    B().Registro1920New();
    // The 1922 builder fails here because the 1920 built just above has no 1921 under it.
    EXPECT_THROW(B().Registro1922New(), EListError);
    // A second 1920 is created. The 1921 and 1923 built next must land under it, not under the
    // first 1920.
    TRegistro1920* segundo = B().Registro1920New();
    TRegistro1921* r1921 = B().Registro1921New();
    TRegistro1923* r1923 = B().Registro1923New();
    EXPECT_EQ(&segundo->Registro1921.Items(0), r1921);
    EXPECT_EQ(&r1921->Registro1923.Items(0), r1923);
    // The first 1920 is still empty, which shows that the failed 1922 build appended nothing.
    EXPECT_TRUE(B().Registro1001->Registro1900.Items(0).Registro1910.Items(0).Registro1920.Items(0).Registro1921.IsEmpty());
    // The 1300 created earlier still has no 1310, which shows that the failed 1320 build left its
    // tree unchanged.
    EXPECT_TRUE(B().Registro1001->Registro1300.Items(0).Registro1310.IsEmpty());
    // Calling the opener builder again returns the 1001 already held instead of creating a second
    // one.
    EXPECT_EQ(B().Registro1001New(), B().Registro1001.get());
}

} // namespace
