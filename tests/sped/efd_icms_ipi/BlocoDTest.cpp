// Block D written through the file component: hand-written lines for every family, the period and situation
// forms of D100/D500, builders and their failures, the profile rule of D600, events, and block 9's agreement
// with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Events.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdicms;

// Lets gtest print a QString as quoted text when an expectation fails, instead of as raw bytes;
// toStdString gives UTF-8.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a written file back as Windows-1252 text split on CRLF. A file that cannot be opened gives
// an empty list, so a missing file fails the comparison instead of throwing. The line after the
// final CRLF is empty and is dropped: "|A|\r\n|B|\r\n" splits into "|A|", "|B|" and "", which
// leaves two lines.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// VIREO_TEST_DATA is joined to the literal at compile time. A missing golden file reads as an
// empty list.
QStringList Golden(const QString& nome) { return LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/blocod/") + nome); }

// Short form for money values in the fillers, parsed from dot-decimal text such as "1500.5".
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Every register code in the file with its number of lines, and what the file's own 9900 lines claim.
QMap<QString, int> ContagemReal(const QStringList& linhas)
{
    QMap<QString, int> m;
    // Section 1 is the register code, because section 0 is the empty text before the leading pipe:
    // "|D100|1|" gives "D100". The 9900, 9990 and 9999 lines count like any other line.
    for (const QString& l : linhas) m[l.section(u'|', 1, 1)] += 1;
    return m;
}
// Reads "|9900|D100|2|" as D100 → 2; a repeated code keeps its last value. Comparing this map with
// ContagemReal catches both missing and extra 9900 entries.
QMap<QString, int> Contagem9900(const QStringList& linhas)
{
    QMap<QString, int> m;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|9900|"))) m[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    return m;
}

// Each test gets a fresh temporary directory and component. dir is declared before comp, so the
// component is built after the directory and destroyed before it.
class BlocoD : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops the test before any file is written.
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Periodo ends the period on the last day of the month: IncMonth(1 Jan 2018) is 1 Feb, and
        // one day less is 31 Jan.
        Periodo(2018, 1, 1);
        // Profile B is the default; the D600 test switches to profile A.
        R0000().IND_PERFIL = pfPerfilB;
    }

    // Dereferences the component's block pointers with no check; they are expected to exist for
    // the component's whole life.
    TBloco_D& D() { return *comp.Bloco_D(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    void Periodo(int y, int m, int d)
    {
        comp.SetDT_INI(EncodeDate(y, m, d));
        comp.SetDT_FIN(IncMonth(EncodeDate(y, m, d)) - 1);
    }
    // Writes the whole file (block 9 included) and returns its lines.
    QStringList Gravar()
    {
        // Block 9 is written last, so the file read back already holds the 9900 and 9999 totals
        // that the tests compare.
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // The "|D" prefix keeps D001 and D990, so the result can be checked against the D990 count.
    static QStringList LinhasD(const QStringList& linhas)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(QStringLiteral("|D"))) r << l;
        return r;
    }
    // The trailing pipe in the prefix keeps "D10" from matching "D100".
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }

    // A regular CT-e with values in every field.
    TRegistroD100* Conhecimento()
    {
        // The returned record is owned by the block's tree. Tests change its fields after the
        // call, so the last assignment wins.
        TRegistroD100* r = D().RegistroD100New();
        r->IND_OPER = tpSaidaPrestacao;
        r->IND_EMIT = edEmissaoPropria;
        r->COD_PART = "P01";
        r->COD_MOD = "57";
        r->COD_SIT = sdRegular;
        r->SER = "1";
        r->NUM_DOC = "123";
        r->CHV_CTE = "35180111222333000181570010000001231000001230";
        // Both dates fall inside the fixture's January 2018 period; they are written as 05012018
        // and 06012018.
        r->DT_DOC = EncodeDate(2018, 1, 5);
        r->DT_A_P = EncodeDate(2018, 1, 6);
        r->TP_CT_e = "0";
        r->VL_DOC = M("1500.5");
        r->IND_FRT = tfPorContaDestinatario;
        r->VL_SERV = M("1500.5");
        r->VL_BC_ICMS = M("1500.5");
        r->VL_ICMS = M("180.06");
        r->COD_CTA = "3.01";
        r->COD_MUN_ORIG = "3550308";
        r->COD_MUN_DEST = "3304557";
        return r;
    }

    // Each New call attaches to the most recently created parent (checked by the builder test).
    // These calls therefore depend on their order: moving one moves its record to another parent
    // or makes it throw.
    void PreencherTransporte()
    {
        Conhecimento();
        TRegistroD101* d101 = D().RegistroD101New();
        d101->VL_FCP_UF_DEST = M("10");
        d101->VL_ICMS_UF_REM = M("5.25");
        TRegistroD110* d110 = D().RegistroD110New();
        d110->NUN_ITEM = 7;
        d110->COD_ITEM = "SRV1";
        d110->VL_SERV = M("100");
        d110->VL_OUT = M("0.125");
        TRegistroD120* d120 = D().RegistroD120New();
        d120->COD_MUN_ORIG = "3550308";
        d120->COD_MUN_DEST = "3304557";
        d120->VEIC_ID = "ABC1234";
        d120->UF_ID = "SP";
        // A second D120 under the same D110; the full test expects two D120 lines.
        d120 = D().RegistroD120New();
        d120->COD_MUN_ORIG = "3304557";
        d120->COD_MUN_DEST = "3550308";
        d120->VEIC_ID = "XYZ9876";
        d120->UF_ID = "RJ";
        TRegistroD130* d130 = D().RegistroD130New();
        d130->COD_PART_CONSG = "P02";
        d130->COD_PART_RED = "P03";
        d130->IND_FRT_RED = frOutros;
        d130->COD_MUN_ORIG = "3550308";
        d130->COD_MUN_DEST = "3304557";
        d130->VEIC_ID = "ABC1234";
        d130->VL_LIQ_FRT = M("100");
        d130->VL_SEC_CAT = M("1");
        d130->VL_DESP = M("2");
        d130->VL_PEDG = M("3");
        d130->VL_OUT = M("4");
        d130->VL_FRT = M("110");
        d130->UF_ID = "SP";
        TRegistroD140* d140 = D().RegistroD140New();
        d140->COD_PART_CONSG = "P02";
        d140->COD_MUN_ORIG = "3550308";
        d140->COD_MUN_DEST = "3304557";
        d140->IND_VEIC = tvEmpuradorRebocador;
        d140->VEIC_ID = "BARCA1";
        d140->IND_NAV = tnCabotagem;
        d140->VIAGEM = "V10";
        d140->VL_FRT_LIQ = M("50");
        d140->VL_DESP_PORT = M("1");
        d140->VL_DESP_CAR_DESC = M("2");
        d140->VL_OUT = M("3");
        d140->VL_FRT_BRT = M("56");
        d140->VL_FRT_MM = M("7");
        TRegistroD150* d150 = D().RegistroD150New();
        d150->COD_MUN_ORIG = "3550308";
        d150->COD_MUN_DEST = "3304557";
        d150->VEIC_ID = "AV1";
        d150->VIAGEM = "V20";
        d150->IND_TFA = tipOutra;
        d150->VL_PESO_TX = M("10");
        d150->VL_TX_TERR = M("1");
        d150->VL_TX_RED = M("2");
        d150->VL_OUT = M("3");
        d150->VL_TX_ADV = M("4");
        TRegistroD160* d160 = D().RegistroD160New();
        d160->DESPACHO = "D1";
        d160->CNPJ_CPF_REM = "11222333000181";
        d160->IE_REM = "110042490114";
        d160->COD_MUN_ORI = "3550308";
        d160->CNPJ_CPF_DEST = "11144477735";
        d160->COD_MUN_DEST = "3304557";
        TRegistroD161* d161 = D().RegistroD161New();
        d161->IND_CARGA = ttOutros;
        d161->CNPJ_COL = "11222333000181";
        d161->COD_MUN_COL = "3550308";
        d161->COD_MUN_ENTG = "3304557";
        TRegistroD162* d162 = D().RegistroD162New();
        d162->COD_MOD = "01";
        d162->SER = "2";
        d162->NUM_DOC = "55";
        d162->DT_DOC = EncodeDate(2018, 1, 3);
        d162->VL_DOC = M("300");
        d162->VL_MERC = M("290");
        d162->QTD_VOL = 4;
        d162->PESO_BRT = M("12.5");
        d162->PESO_LIQ = M("12");
        TRegistroD170* d170 = D().RegistroD170New();
        d170->COD_PART_CONSG = "P02";
        d170->COD_PART_RED = "P03";
        d170->COD_MUN_ORIG = "3550308";
        d170->COD_MUN_DEST = "3304557";
        d170->OTM = "OTM1";
        d170->IND_NAT_FRT = nfNaoNegociavel;
        d170->VL_LIQ_FRT = M("1");
        d170->VL_GRIS = M("2");
        d170->VL_PDG = M("3");
        d170->VL_OUT = M("4");
        d170->VL_FRT = M("10");
        d170->VEIC_ID = "ABC1234";
        d170->UF_ID = "SP";
        TRegistroD180* d180 = D().RegistroD180New();
        d180->NUM_SEQ = "1";
        d180->IND_EMIT = edTerceiros;
        d180->CNPJ_EMIT = "11222333000181";
        d180->UF_EMIT = "SP";
        d180->IE_EMIT = "110042490114";
        d180->COD_MUN_ORIG = "3550308";
        d180->CNPJ_CPF_TOM = "11144477735";
        d180->UF_TOM = "RJ";
        d180->COD_MUN_DEST = "3304557";
        d180->COD_MOD = "57";
        d180->SER = "1";
        d180->NUM_DOC = "9";
        d180->DT_DOC = EncodeDate(2018, 1, 2);
        d180->VL_DOC = M("80");
        TRegistroD190* d190 = D().RegistroD190New();
        d190->CST_ICMS = "000";
        // SetCFOP keeps only the digits, so " 5.102 " is stored as "5102".
        d190->SetCFOP(" 5.102 ");
        d190->ALIQ_ICMS = M("12");
        d190->VL_OPR = M("1500.5");
        d190->VL_BC_ICMS = M("1500.5");
        d190->VL_ICMS = M("180.06");
        TRegistroD195* d195 = D().RegistroD195New();
        d195->COD_OBS = "OBS1";
        // The accented text checks the Windows-1252 round trip through LerLinhas.
        d195->TXT_COMPL = QStringLiteral("Ação fiscal");
        TRegistroD197* d197 = D().RegistroD197New();
        d197->COD_AJ = "SP40090001";
        d197->DESCR_COMPL_AJ = "Estorno";
        d197->COD_ITEM = "SRV1";
        d197->VL_BC_ICMS = M("100");
        d197->ALIQ_ICMS = M("18");
        d197->VL_ICMS = M("18");

        // A cancelled document: its zero values are empty fields, the key stays.
        TRegistroD100* cancelado = D().RegistroD100New();
        cancelado->IND_EMIT = edTerceiros;
        cancelado->COD_PART = "P09";
        cancelado->COD_MOD = "57";
        cancelado->COD_SIT = sdCancelado;
        cancelado->SER = "1";
        cancelado->NUM_DOC = "124";
        cancelado->CHV_CTE = "KEY2";
        cancelado->IND_FRT = tfNenhum;
    }

    // Three families, each built parent first: D300 with its children, then the D350 chain, then
    // the D400 chain.
    void PreencherBilhetes()
    {
        TRegistroD300* d300 = D().RegistroD300New();
        d300->COD_MOD = "13";
        d300->SER = "A";
        d300->SUB = "1";
        d300->NUM_DOC_INI = "100";
        d300->NUM_DOC_FIN = "150";
        d300->CST_ICMS = "00";
        d300->CFOP = "5.357";
        d300->ALIQ_ICMS = M("12");
        d300->DT_DOC = EncodeDate(2018, 1, 10);
        d300->VL_OPR = M("500");
        d300->VL_SERV = M("500");
        d300->VL_SEG = M("1");
        d300->VL_OUT_DESP = M("2");
        d300->VL_BC_ICMS = M("500");
        d300->VL_ICMS = M("60");
        d300->COD_CTA = "3.02";
        // The record is filled in place; the pointer is not kept.
        D().RegistroD301New()->NUM_DOC_CANC = "120";
        TRegistroD310* d310 = D().RegistroD310New();
        d310->COD_MUN_ORIG = "3550308";
        d310->VL_SERV = M("500");
        d310->VL_BC_ICMS = M("500");
        d310->VL_ICMS = M("60");

        TRegistroD350* d350 = D().RegistroD350New();
        d350->COD_MOD = "2E";
        d350->ECF_MOD = "MP-4000";
        d350->ECF_FAB = "BE0123";
        d350->ECF_CX = "001";
        TRegistroD355* d355 = D().RegistroD355New();
        d355->DT_DOC = EncodeDate(2018, 1, 10);
        d355->CRO = 5;
        d355->CRZ = 1234567;
        d355->NUM_COO_FIN = 4567;
        d355->GT_FIN = M("10000");
        d355->VL_BRT = M("250");
        TRegistroD360* d360 = D().RegistroD360New();
        d360->VL_PIS = M("1.63");
        d360->VL_COFINS = M("7.5");
        TRegistroD365* d365 = D().RegistroD365New();
        d365->COD_TOT_PAR = "T12,00";
        d365->VLR_ACUM_TOT = M("250");
        d365->NR_TOT = "1";
        d365->DESCR_NR_TOT = "Passagens";
        TRegistroD370* d370 = D().RegistroD370New();
        d370->COD_MUN_ORIG = "3550308";
        d370->VL_SERV = M("250");
        d370->VL_BC_ICMS = M("250");
        d370->VL_ICMS = M("30");
        TRegistroD390* d390 = D().RegistroD390New();
        d390->CST_ICMS = "000";
        d390->CFOP = "5357";
        d390->ALIQ_ICMS = M("12");
        d390->VL_OPR = M("250");
        d390->VL_BC_ICMS = M("250");
        d390->VL_ICMS = M("30");

        TRegistroD400* d400 = D().RegistroD400New();
        d400->COD_PART = "P05";
        d400->COD_MOD = "14";
        d400->COD_SIT = sdCancelado;
        d400->SER = "U";
        d400->NUM_DOC = "77";
        d400->DT_DOC = EncodeDate(2018, 1, 11);
        TRegistroD410* d410 = D().RegistroD410New();
        d410->COD_MOD = "14";
        d410->SER = "U";
        d410->NUM_DOC_INI = "70";
        d410->NUM_DOC_FIN = "80";
        d410->DT_DOC = EncodeDate(2018, 1, 11);
        d410->CST_ICMS = "040";
        d410->CFOP = "5357";
        d410->VL_OPR = M("90");
        d410->VL_SERV = M("90");
        D().RegistroD411New()->NUM_DOC_CANC = "75";
        TRegistroD420* d420 = D().RegistroD420New();
        d420->COD_MUN_ORIG = "3550308";
        d420->VL_SERV = M("90");
    }

    void PreencherComunicacao()
    {
        TRegistroD500* d500 = D().RegistroD500New();
        d500->IND_OPER = tpEntradaAquisicao;
        d500->IND_EMIT = edTerceiros;
        d500->COD_PART = "P06";
        d500->COD_MOD = "22";
        d500->COD_SIT = sdRegular;
        d500->SER = "1";
        d500->NUM_DOC = "999";
        d500->DT_DOC = EncodeDate(2018, 1, 15);
        d500->DT_A_P = EncodeDate(2018, 1, 16);
        d500->VL_DOC = M("200");
        d500->VL_SERV = M("200");
        d500->VL_BC_ICMS = M("200");
        d500->VL_ICMS = M("50");
        d500->VL_COFINS = M("6");
        d500->COD_CTA = "3.03";
        d500->TP_ASSINANTE = assOutros;
        TRegistroD510* d510 = D().RegistroD510New();
        d510->NUM_ITEM = "1";
        d510->COD_ITEM = "TEL";
        d510->COD_CLASS = "0101";
        d510->QTD = M("2.5");
        d510->UNID = "UN";
        d510->VL_ITEM = M("200");
        d510->CFOP = "53012";
        d510->VL_BC_ICMS = M("200");
        d510->ALIQ_ICMS = M("25");
        d510->VL_ICMS = M("50");
        d510->IND_REC = recTerceiroOutras;
        TRegistroD530* d530 = D().RegistroD530New();
        d530->IND_SERV = spOutros;
        d530->DT_INI_SERV = EncodeDate(2018, 1, 1);
        d530->PER_FISCAL = "012018";
        d530->COD_AREA = "11";
        d530->TERMINAL = "33334444";
        TRegistroD590* d590 = D().RegistroD590New();
        d590->CST_ICMS = "90";
        d590->CFOP = "5303";
        d590->ALIQ_ICMS = M("25");
        d590->VL_OPR = M("200");
        d590->VL_BC_ICMS = M("200");
        d590->VL_ICMS = M("50");

        // Default-valued D600, D610 and D690 pass under the fixture's profile B; under profile A,
        // D600 raises (see the consolidation test).
        D().RegistroD600New();
        D().RegistroD610New();
        D().RegistroD690New();

        TRegistroD695* d695 = D().RegistroD695New();
        d695->COD_MOD = "21";
        d695->SER = "U";
        d695->NRO_ORD_INI = 15;
        d695->NRO_ORD_FIN = 1234567890;
        d695->DT_DOC_INI = EncodeDate(2018, 1, 1);
        d695->DT_DOC_FIN = EncodeDate(2018, 1, 31);
        d695->NOM_MEST = "MESTRE.TXT";
        d695->CHV_COD_DIG = "ABCDEF";
        TRegistroD696* d696 = D().RegistroD696New();
        d696->CST_ICMS = "0";
        d696->CFOP = "5301";
        d696->ALIQ_ICMS = M("18");
        d696->VL_OPR = M("1000");
        d696->VL_BC_ICMS = M("1000");
        d696->VL_ICMS = M("180");
        TRegistroD697* d697 = D().RegistroD697New();
        d697->VL_BC_ICMS = M("1000");
        d697->VL_ICMS = M("180");
        // A second D697 with only UF set, so RegistroD697Count must reach 2.
        D().RegistroD697New()->UF = "SP";
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
};

} // namespace

TEST_F(BlocoD, EveryFamilyMatchesTheHandWrittenLinesAndBlock9AgreesWithTheFile)
{
    // IND_MOV with data; every test that writes block D creates D001 first.
    D().RegistroD001New()->IND_MOV = imComDados;
    PreencherTransporte();
    PreencherBilhetes();
    PreencherComunicacao();

    // Fills all three families in one tree so that a single golden file covers the whole block
    // order.
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasD(linhas), Golden(QStringLiteral("completo_2018-01.txt")));

    // Every register type written has its 9900 entry with its number of lines, and nothing else is booked.
    QMap<QString, int> real = ContagemReal(linhas);
    const QMap<QString, int> declarado = Contagem9900(linhas);
    EXPECT_EQ(declarado, real);
    // 9999 carries the number of lines in the file, including itself.
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("9999")), QStringList{QStringLiteral("|9999|%1|").arg(linhas.size())});
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("D990")),
              QStringList{QStringLiteral("|D990|%1|").arg(LinhasD(linhas).size())});
    // The counters are filled while the block is written, so they are read only after Gravar.
    EXPECT_EQ(D().RegistroD120Count, 2);
    EXPECT_EQ(D().RegistroD697Count, 2);
}

// Each case writes a whole new file, and only the D100 line is compared.
TEST_F(BlocoD, TransportDocumentFollowsItsPeriodAndSituation)
{
    struct Caso {
        TDateTime ini;
        TOrvoCodSit sit;
        TOrvoIndFrt frt;
        const char* esperado;
    };
    const QString chave = QStringLiteral("35180111222333000181570010000001231000001230");
    const Caso casos[] = {
        // Freight codes changed in July 2012; the municipalities join the line in 2018.
        {EncodeDate(2012, 6, 1), sdRegular, tfPorContaEmitente,
         "|D100|1|0|P01|57|00|1||123|%1|05012018|06012018|0||0,00|0,00|1|0,00|0,00|0,00|0,00||3.01|"},
        {EncodeDate(2012, 7, 1), sdRegular, tfPorContaEmitente,
         "|D100|1|0|P01|57|00|1||123|%1|05012018|06012018|0||0,00|0,00|0|0,00|0,00|0,00|0,00||3.01|"},
        {EncodeDate(2012, 6, 1), sdRegular, tfPorContaTerceiros,
         "|D100|1|0|P01|57|00|1||123|%1|05012018|06012018|0||0,00|0,00|0|0,00|0,00|0,00|0,00||3.01|"},
        {EncodeDate(2017, 12, 1), sdRegular, tfSemCobrancaFrete,
         "|D100|1|0|P01|57|00|1||123|%1|05012018|06012018|0||0,00|0,00|9|0,00|0,00|0,00|0,00||3.01|"},
        {EncodeDate(2018, 1, 1), sdRegular, tfNenhum,
         "|D100|1|0|P01|57|00|1||123|%1|05012018|06012018|0||0,00|0,00||0,00|0,00|0,00|0,00||3.01|3550308|3304557|"},
        // Cancelled, denied and discarded documents leave zero values empty; a discarded number has no key.
        {EncodeDate(2018, 1, 1), sdCancelado, tfPorContaEmitente,
         "|D100|1|0|P01|57|02|1||123|%1|05012018|06012018|0||||0||||||3.01|3550308|3304557|"},
        {EncodeDate(2018, 1, 1), sdDoctoDenegado, tfPorContaEmitente,
         "|D100|1|0|P01|57|04|1||123|%1|05012018|06012018|0||||0||||||3.01|3550308|3304557|"},
        {EncodeDate(2018, 1, 1), sdDoctoNumInutilizada, tfPorContaEmitente,
         "|D100|1|0|P01|57|05|1||123||05012018|06012018|0||||0||||||3.01|3550308|3304557|"},
        {EncodeDate(2018, 1, 1), sdExtempCompl, tfPorContaEmitente,
         "|D100|1|0|P01|57|07|1||123|%1|05012018|06012018|0||0,00|0,00|0|0,00|0,00|0,00|0,00||3.01|3550308|3304557|"},
    };
    for (const Caso& c : casos) {
        // Clears the previous case's tree, so each case begins with a new D001 and D100.
        comp.CancelaGeracao();
        comp.SetDT_INI(c.ini);
        comp.SetDT_FIN(IncMonth(c.ini) - 1);
        D().RegistroD001New()->IND_MOV = imComDados;
        TRegistroD100* r = Conhecimento();
        r->COD_SIT = c.sit;
        r->IND_FRT = c.frt;
        // The values are zeroed, so the expected lines show how zero is written: "0,00" for
        // regular documents and an empty field for cancelled, denied and discarded ones.
        r->VL_DOC = r->VL_SERV = r->VL_BC_ICMS = r->VL_ICMS = Currency();
        QString esperado = QString::fromLatin1(c.esperado);
        // Only cases whose line holds the key get it; the discarded-number case has an empty key
        // field.
        if (esperado.contains(QStringLiteral("%1"))) esperado = esperado.arg(chave);
        const QStringList linhas = Gravar();
        // The raw case text is added to the failure message to show which row failed.
        EXPECT_EQ(LinhasDe(linhas, QStringLiteral("D100")), QStringList{esperado}) << c.esperado;
    }
}

// Two D500 records without D510 children; only the D500 lines are compared.
TEST_F(BlocoD, CommunicationValuesFollowTheSituationButPisAndCofinsAreEmptyWhenZero)
{
    D().RegistroD001New()->IND_MOV = imComDados;
    TRegistroD500* denegado = D().RegistroD500New();
    // A denied document writes every value field empty, as the first expected line shows.
    denegado->COD_SIT = sdDoctoDenegado;
    denegado->NUM_DOC = "1";
    TRegistroD500* regular = D().RegistroD500New();
    regular->NUM_DOC = "2";
    // Written as "1" in the last field of the second line. That line also keeps its zero values as
    // "0,00", while the fields the test name assigns to PIS and COFINS stay empty.
    regular->TP_ASSINANTE = assComercialIndustrial;

    EXPECT_EQ(LinhasDe(Gravar(), QStringLiteral("D500")),
              (QStringList{"|D500|0|0|||04|||1||||||||||||||||",
                           "|D500|0|0|||00|||2|||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||1|"}));
}

TEST_F(BlocoD, SizedNumbersTakeEffectOnlyWithoutAMask)
{
    // With this mask set, numbers are written as padded digits without a decimal separator, as the
    // expectations below show.
    comp.SetCurMascara(QStringLiteral("#"));
    D().RegistroD001New()->IND_MOV = imComDados;
    // Cancelled, so the D100 does not raise over its empty values.
    Conhecimento()->COD_SIT = sdCancelado;
    D().RegistroD195New();
    D().RegistroD197New()->ALIQ_ICMS = M("18");
    D().RegistroD500New()->COD_SIT = sdCancelado;
    D().RegistroD510New()->QTD = M("2.5");
    D().RegistroD590New()->ALIQ_ICMS = M("7");

    const QStringList linhas = Gravar();
    // ALIQ_ICMS: two decimals without the separator, filled to six; QTD: three decimals, no fill.
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("D197")), QStringList{"|D197||||000|001800|000|000|"});
    // Section 5 of a D510 line is QTD: 2.5 with three decimals gives "2500".
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("D510")).value(0).section(u'|', 5, 5), QStringLiteral("2500"));
    // Sections 2 to 4 of D590 are CST, CFOP and the rate: 7 becomes "000700", and empty fields are
    // zero-filled as "000" and "0000".
    EXPECT_EQ(LinhasDe(linhas, QStringLiteral("D590")).value(0).section(u'|', 2, 4), QStringLiteral("000|0000|000700"));
}

// Both kinds of failure must leave the tree unchanged, as the counts below check.
TEST_F(BlocoD, BuildersAppendUnderTheLastParentAndFailWithoutOne)
{
    // D110 checks its parent with the writer's own exception; the others fail on the empty list.
    try {
        D().RegistroD110New();
        FAIL() << "no exception";
    } catch (const EOrvoSPEDFiscalException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!"));
    }
    EXPECT_THROW(D().RegistroD130New(), EListError);
    EXPECT_THROW(D().RegistroD697New(), EListError);
    EXPECT_THROW(D().RegistroD370New(), EListError);
    // The failed builders appended nothing.
    EXPECT_EQ(D().RegistroD001->RegistroD100.Count(), 0);

    TRegistroD100* primeiro = D().RegistroD100New();
    // D120 needs a D110 under the last D100; an earlier D100 is not searched.
    EXPECT_THROW(D().RegistroD120New(), EListError); // a D100 without D110
    EXPECT_EQ(primeiro->RegistroD110.Count(), 0);
    TRegistroD100* segundo = D().RegistroD100New();
    TRegistroD110* d110 = D().RegistroD110New();
    TRegistroD120* d120 = D().RegistroD120New();
    EXPECT_EQ(primeiro->RegistroD110.Count(), 0);
    ASSERT_EQ(segundo->RegistroD110.Count(), 1);
    // D110 goes under the second D100, the last one created.
    EXPECT_EQ(&segundo->RegistroD110.Items(0), d110);
    EXPECT_EQ(&d110->RegistroD120.Items(0), d120);
    // A second call returns the existing D001 instead of replacing it.
    EXPECT_EQ(D().RegistroD001New(), D().RegistroD001.get());
}

// Every character that is not a digit is removed, whatever it is: "(6,1-0/8)" gives "6108".
TEST_F(BlocoD, D190StoresItsCfopWithoutTheMask)
{
    TRegistroD190 r;
    r.SetCFOP(QStringLiteral(" 5.102 "));
    EXPECT_EQ(r.CFOP(), QStringLiteral("5102"));
    r.SetCFOP(QStringLiteral("(6,1-0/8)"));
    EXPECT_EQ(r.CFOP(), QStringLiteral("6108"));
    r.SetCFOP(QStringLiteral("6108"));
    EXPECT_EQ(r.CFOP(), QStringLiteral("6108"));
}

TEST_F(BlocoD, ConsolidationUnderProfileARaisesAfterTheEarlierFamilies)
{
    // Profile A is set on the record that IniciaGeracao reads.
    R0000().IND_PERFIL = pfPerfilA;
    D().RegistroD001New()->IND_MOV = imComDados;
    D().RegistroD500New()->NUM_DOC = "1";
    D().RegistroD600New();
    D().RegistroD695New();
    // Block D is written by hand here, so the exception is seen at WriteBloco_D.
    comp.IniciaGeracao();
    try {
        comp.WriteBloco_D();
        FAIL() << "no exception";
    } catch (const EOrvoSPEDFiscalException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
    }
    // The block is not marked as written after the exception.
    EXPECT_FALSE(D().Gravado);
    // The D500 family is written and counted before D600 raises; D695 comes after D600 and is
    // never reached.
    EXPECT_EQ(D().RegistroD500Count, 1);
    EXPECT_EQ(D().RegistroD600Count, 0);
    EXPECT_EQ(D().RegistroD695Count, 0);

    // Without D600 items profile A is no failure.
    comp.CancelaGeracao();
    R0000().IND_PERFIL = pfPerfilA;
    D().RegistroD001New()->IND_MOV = imComDados;
    D().RegistroD695New();
    // A default D695 writes its zero order numbers as nine zeros. The block has three lines, so
    // D990 is 3.
    EXPECT_EQ(LinhasD(Gravar()), (QStringList{"|D001|0|", "|D695|||000000000|000000000|||||", "|D990|3|"}));
}

TEST_F(BlocoD, EventsSeeTheLinesAndTheirExtraLinesAreCounted)
{
    D().RegistroD001New()->IND_MOV = imComDados;
    // Cancelled documents write their empty values without raising.
    TRegistroD100* doc = D().RegistroD100New();
    doc->COD_SIT = sdCancelado;
    D().RegistroD110New()->NUN_ITEM = 1;
    D().RegistroD110New()->NUN_ITEM = 2;
    D().RegistroD500New()->COD_SIT = sdCancelado;

    int antesD110 = 0;
    // The before-handler replaces the line text; the writer still adds the closing pipe, which
    // gives "|XD100|A|".
    comp.EventsBloco_D()->SetOnBeforeWriteRegistroD100([](QString& l) { l = QStringLiteral("|XD100|A"); });
    // Runs on each D110 line before it is written, so both lines end in "|X|".
    comp.EventsBloco_D()->SetOnWriteRegistroD110([](QString& l) { l += QStringLiteral("|X"); });
    // Counts calls, to check that the before-event of D110 fires once for the list, not once per
    // item.
    comp.EventsBloco_D()->SetOnBeforeWriteRegistroD110([&](QString&) { ++antesD110; });
    // Fires after the D510 list of the D500 even though that list is empty.
    comp.EventsBloco_D()->SetOnAfterWriteRegistroD510([](QString& l) { l = QStringLiteral("|XD510"); });

    const QStringList linhas = Gravar();
    // The before line comes right ahead of the first D100, the after line right behind the (empty) D510 list.
    const int d001 = linhas.indexOf(QStringLiteral("|D001|0|"));
    // ASSERT stops the test before mid() is called with a negative index.
    ASSERT_GE(d001, 0);
    EXPECT_EQ(linhas.mid(d001, 8),
              (QStringList{"|D001|0|", "|XD100|A|", "|D100|0|0|||02|||||||||||0|||||||||", "|D110|001||0,00|0,00|X|",
                           "|D110|002||0,00|0,00|X|", "|D500|0|0|||02|||||||||||||||||||", "|XD510|", "|D990|8|"}));
    EXPECT_EQ(antesD110, 1); // once per D100, also for an empty list
    // The event lines are counted and booked under their own codes: block 9 agrees with the file.
    EXPECT_EQ(Contagem9900(linhas), ContagemReal(linhas));
}
