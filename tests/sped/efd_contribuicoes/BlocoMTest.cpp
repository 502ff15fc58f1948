// Block M written through the file component: hand-written lines of every register, the 13- and 16-piece forms
// of M210/M610, the cooperative rule of M211/M611, M350's payroll rule, optional fields, own code tables and the
// CPRB adjustment codes, builders and searches, and block 9's agreement with the file.
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "platform/core/Variant.h"
#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

// gtest looks up PrintTo for QString by argument-dependent lookup, so a failed EXPECT_EQ on a
// QString or QStringList prints quoted readable text instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads back the file the component wrote, decoding it as Windows-1252 and splitting it into one
// string per register line; a file that can't be opened gives an empty list, which makes every
// comparison fail and stops ConfereBloco9 at its ASSERT.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Lines end in CRLF, so the final CRLF leaves an empty last piece: "|A|\r\n|B|\r\n" splits
    // into "|A|", "|B|", "" and the next line drops the "" so the count equals the register lines.
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Expected lines written by hand, one register a line (UTF-8).
QStringList Esperado(const char* nome)
{
    // VIREO_TEST_DATA is pasted next to a string literal, so it must expand to a literal path;
    // each expected file sits in its blocom folder.
    QFile f(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/blocom/") + QString::fromLatin1(nome));
    // An unopenable file yields a single line naming it, so the EXPECT_EQ against the written
    // lines fails and shows the path instead of comparing against an empty list.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("missing fixture ") + f.fileName()};
    // Split on LF only: the expected files are UTF-8 with LF endings, while the written file uses
    // CRLF and Windows-1252, so both sides end up as the same plain strings.
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// M parses text into Currency, so amounts such as "330.83" reach the register exactly as typed; VM
// wraps the same value in a QVariant for the optional fields stored as QVariant.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }
QVariant VM(const char* valor) { return QVariant::fromValue(M(valor)); }
// A QVariant of type double that holds no value: the writer treats it like an unassigned field and
// writes it empty, while an assigned 0.0 is written as zero.
QVariant Nulo() { return QVariant(QMetaType::fromType<double>()); }

// Keeps only the lines of block M by their "|M" prefix, dropping blocks 0 and 9 so the comparisons
// see block M alone.
QStringList LinhasM(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|M"))) r << l;
    return r;
}

// First line of the given register or an empty QString; the closing pipe in "|M210|" keeps "M21"
// from matching "M210" lines.
QString Linha(const QStringList& linhas, const QString& reg)
{
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|%1|").arg(reg))) return l;
    return QString();
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    // reais counts the lines of each register as they occur in the file; livro holds what each
    // 9900 line claims for its register.
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        // Piece 1 of "|M210|01|..." is "M210", since piece 0 is the empty text before the first
        // pipe.
        reais[l.section(u'|', 1, 1)] += 1;
        // Every line starting with "|9" counts, 9001, 9900s, 9990 and 9999 alike, which is the
        // total the 9990 line is expected to carry.
        if (l.startsWith(u"|9")) ++bloco9;
        // For "|9900|M810|2|" piece 2 is "M810" and piece 3 is "2"; a second 9900 for the same
        // register would overwrite the first.
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    // Map equality demands a 9900 for each register present with its exact count, the 9900 lines
    // counting themselves, and no 9900 for a register absent from the file.
    EXPECT_EQ(livro, reais);
    // ASSERT before last() so an empty file stops here instead of reading past the list.
    ASSERT_FALSE(linhas.isEmpty());
    // 9999 carries the number of lines in the whole file, the 9999 line included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

// Each test gets a new temporary folder and component; the file is written to epc.txt inside it,
// and error messages pile up in erros instead of stopping the write.
class BlocoM : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed temporary folder aborts the test in SetUp, before any path is given to the
        // component.
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("epc.txt"));
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        // The callback only collects messages; each test filters erros for the ones it expects or
        // forbids.
        comp.SetOnError([this](const QString& m) { erros << m; });
        // Layout 2.0.1 and an ordinary company are the defaults; tests that need cooperative
        // registers or the 16-piece M210/M610 change them before building the tree.
        R0000().COD_VER = vlVersao201;
        R0000().IND_NAT_PJ = indNatPJSocEmpresariaGeral;
    }

    // The builders always hang the new record under the last parent of the right kind, so the
    // order of calls decides the tree's shape.
    TBloco_M& Bm() { return *comp.Bloco_M(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // Produces the file from the current tree and returns its lines; the counters and QTD_LIN_M
    // that tests check afterwards are those this write left behind.
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("epc.txt")));
    }

    // Every register family of block M, one item each (two M810), with values that tell the fields apart.
    void ArvoreCompleta()
    {
        // With imComDados the opener lets the tree be written; with imSemDados block M is only
        // M001 and M990, whatever the tree holds.
        Bm().RegistroM001New()->IND_MOV = imComDados;

        // The amounts chain: VL_CRED_DISP 170 = 165 + 10 - 5, and SLD_CRED 70 = 170 - 100 taken as
        // VL_CRED_DESC.
        TRegistroM100* m100 = Bm().RegistroM100New();
        m100->COD_CRED = "101";
        m100->IND_CRED_ORI = icoOperProprias;
        m100->VL_BC_PIS = VM("10000");
        m100->ALIQ_PIS = 1.65;
        m100->VL_CRED = M("165");
        m100->VL_AJUS_ACRES = M("10");
        m100->VL_AJUS_REDUC = M("5");
        m100->VL_CRED_DISP = M("170");
        m100->IND_DESC_CRED = idcParcial;
        m100->VL_CRED_DESC = VM("100");
        m100->SLD_CRED = M("70");
        // M105, M110 and M115 below hang under this M100, the M115 under the M110 just made.
        TRegistroM105* m105 = Bm().RegistroM105New();
        m105->NAT_BC_CRED = bccAqBensRevenda;
        m105->CST_PIS = stpisOperCredExcRecTribMercInt;
        m105->VL_BC_PIS_TOT = VM("10000");
        m105->VL_BC_PIS_NC = VM("10000");
        m105->VL_BC_PIS = VM("10000");
        m105->QUANT_BC_PIS = 0.0;
        m105->DESC_CRED = "Compras para revenda";
        TRegistroM110* m110 = Bm().RegistroM110New();
        m110->IND_AJ = indAjAcressimo;
        m110->VL_AJ = M("10");
        m110->COD_AJ = codAjAcaoJudicial;
        m110->NUM_DOC = "123";
        m110->DESCR_AJ = "Ajuste judicial";
        m110->DT_REF = EncodeDate(2019, 1, 15);
        TRegistroM115* m115 = Bm().RegistroM115New();
        m115->DET_VALOR_AJ = M("10");
        m115->CST_PIS = stpisOperCredExcRecTribMercInt;
        m115->DET_BC_CRED = M("606.06");
        m115->DET_ALIQ = M("1.65");
        m115->DESC_AJ = "Detalhe";
        m115->COD_CTA = "1.1";

        // M200 totals chain: 330 due minus 100 of credit gives 230 payable.
        TRegistroM200* m200 = Bm().RegistroM200New();
        m200->VL_TOT_CONT_NC_PER = M("330");
        m200->VL_TOT_CRED_DESC = M("100");
        m200->VL_TOT_CONT_NC_DEV = M("230");
        m200->VL_CONT_NC_REC = M("230");
        m200->VL_TOT_CONT_REC = M("230");
        TRegistroM205* m205 = Bm().RegistroM205New();
        m205->NUM_CAMPO = "8";
        m205->COD_REC = "691201";
        m205->VL_DEBITO = M("230");
        // VL_BC_CONT_AJUS 20050 = 20000 + 100 - 50; VL_CONT_APUR 330.83 is 20050 × 1.65% = 330.825
        // rounded; VL_CONT_PER 330 = 330.83 - 0.83 reduced.
        TRegistroM210* m210 = Bm().RegistroM210New();
        m210->COD_CONT = ccNaoAcumAliqBasica;
        m210->VL_REC_BRT = M("20000");
        m210->VL_BC_CONT = M("20000");
        m210->VL_AJUS_ACRES_BC_PIS = M("100");
        m210->VL_AJUS_REDUC_BC_PIS = M("50");
        m210->VL_BC_CONT_AJUS = M("20050");
        m210->ALIQ_PIS = 1.65;
        m210->VL_CONT_APUR = M("330.83");
        m210->VL_AJUS_REDUC = M("0.83");
        // Assigned zero so the written line shows it as "0,00", while VL_CONT_DIFER, never set,
        // stays empty.
        m210->VL_CONT_DIFER_ANT = VM("0");
        m210->VL_CONT_PER = M("330");
        // This M211 belongs to the M210 above and is written only when 0000 declares a
        // cooperative.
        TRegistroM211* m211 = Bm().RegistroM211New();
        m211->IND_TIP_COOP = itcConsumo;
        m211->VL_BC_CONT_ANT_EXC_COOP = M("20000");
        m211->VL_BC_CONT = M("20000");
        TRegistroM215* m215 = Bm().RegistroM215New();
        m215->IND_AJ_BC = indAjAcressimo;
        m215->VL_AJ_BC = M("100");
        m215->COD_AJ_BC = tcaOutrVlrsSemDecJudicial;
        m215->NUM_DOC = "NF 5";
        m215->DESCR_AJ_BC = "Receita omitida";
        m215->DT_REF = EncodeDate(2019, 1, 31);
        m215->COD_CTA = "3.1";
        m215->CNPJ = "11222333000181";
        TRegistroM220* m220 = Bm().RegistroM220New();
        m220->IND_AJ = indAjReducao;
        m220->VL_AJ = M("0.83");
        m220->COD_AJ = codAjEstorno;
        m220->DESCR_AJ = "Estorno";
        TRegistroM225* m225 = Bm().RegistroM225New();
        m225->DET_VALOR_AJ = M("0.83");
        m225->CST_PIS = stpisValorAliquotaNormal;
        m225->DET_BC_CRED = M("50");
        m225->DET_ALIQ = M("1.65");
        m225->DT_OPER_AJ = EncodeDate(2019, 1, 10);
        m225->DESC_AJ = "Devolução";
        TRegistroM230* m230 = Bm().RegistroM230New();
        m230->CNPJ = "00394460000141";
        m230->VL_VEND = M("1000");
        m230->VL_NAO_RECEB = M("400");
        m230->VL_CONT_DIF = M("6.6");
        m230->COD_CRED = "101";

        TRegistroM300* m300 = Bm().RegistroM300New();
        m300->COD_CONT = ccAcumAliqBasica;
        m300->VL_CONT_APUR_DIFER = M("6.6");
        m300->NAT_CRED_DESC = ncdAliqBasica;
        m300->VL_CONT_DIFER_ANT = M("6.6");
        m300->PER_APUR = "122018";
        m300->DT_RECEB = EncodeDate(2019, 1, 20);
        // M350 is written only with a positive payroll; here 5000 × 1% gives the 50 of
        // VL_TOT_CONT_FOL.
        TRegistroM350* m350 = Bm().RegistroM350New();
        m350->VL_TOT_FOL = M("5000");
        m350->VL_TOT_BC = M("5000");
        m350->ALIQ_PIS_FOL = M("1");
        m350->VL_TOT_CONT_FOL = M("50");
        TRegistroM400* m400 = Bm().RegistroM400New();
        m400->CST_PIS = stpisAliquotaZero;
        m400->VL_TOT_REC = M("1500");
        m400->COD_CTA = "3.1.2";
        m400->DESC_COMPL = "Receitas aliquota zero";
        TRegistroM410* m410 = Bm().RegistroM410New();
        m410->NAT_REC = "101";
        m410->VL_REC = M("1500");
        m410->COD_CTA = "3.1.2";

        // 760 = 10000 × 7.6%; the quantity pair is also filled, which code 108 admits.
        TRegistroM500* m500 = Bm().RegistroM500New();
        m500->COD_CRED = "108";
        m500->IND_CRED_ORI = icoEvenFusaoCisao;
        m500->VL_BC_COFINS = VM("10000");
        m500->ALIQ_COFINS = 7.6;
        m500->QUANT_BC_COFINS = VM("12.5");
        m500->ALIQ_COFINS_QUANT = 0.5;
        m500->VL_CRED = M("760");
        m500->VL_CRED_DISP = M("760");
        m500->IND_DESC_CRED = idcTotal;
        TRegistroM505* m505 = Bm().RegistroM505New();
        m505->NAT_BC_CRED = bccEstoqueAberturaBens;
        m505->CST_COFINS = stcofinsOperCredRecTribNaoTribMercInt;
        m505->VL_BC_COFINS_TOT = VM("10000");
        m505->VL_BC_COFINS_CUM = VM("2000");
        m505->VL_BC_COFINS_NC = VM("8000");
        m505->VL_BC_COFINS = VM("10000");
        m505->QUANT_BC_COFINS_TOT = 1.5;
        TRegistroM510* m510 = Bm().RegistroM510New();
        m510->IND_AJ = indAjAcressimo;
        m510->VL_AJ = M("5");
        m510->COD_AJ = codAjProAdministrativo;
        m510->NUM_DOC = "PA-1";
        m510->DESCR_AJ = "Processo";
        m510->DT_REF = EncodeDate(2019, 1, 31);
        TRegistroM515* m515 = Bm().RegistroM515New();
        m515->DET_VALOR_AJ = M("5");
        m515->CST_COFINS = stcofinsNenhum;
        m515->DESC_AJ = "x";
        m515->INFO_COMPL = "obs";

        // M600 amounts run from 1 to 12 so a field written in the wrong place shows up in the
        // comparison.
        TRegistroM600* m600 = Bm().RegistroM600New();
        m600->VL_TOT_CONT_NC_PER = M("1");
        m600->VL_TOT_CRED_DESC = M("2");
        m600->VL_TOT_CRED_DESC_ANT = M("3");
        m600->VL_TOT_CONT_NC_DEV = M("4");
        m600->VL_RET_NC = M("5");
        m600->VL_OUT_DED_NC = M("6");
        m600->VL_CONT_NC_REC = M("7");
        m600->VL_TOT_CONT_CUM_PER = M("8");
        m600->VL_RET_CUM = M("9");
        m600->VL_OUT_DED_CUM = M("10");
        m600->VL_CONT_CUM_REC = M("11");
        m600->VL_TOT_CONT_REC = M("12");
        TRegistroM605* m605 = Bm().RegistroM605New();
        m605->NUM_CAMPO = "12";
        m605->COD_REC = "585601";
        m605->VL_DEBITO = M("1520");
        // 19999 = 20000 + 1 - 2; 1520 = 20000 × 7.6%; VL_CONT_PER 1489.6 = 1520 - 30.4 deferred.
        TRegistroM610* m610 = Bm().RegistroM610New();
        m610->COD_CONT = ccApuradaPorST;
        m610->VL_REC_BRT = M("20000");
        m610->VL_BC_CONT = M("20000");
        m610->VL_AJUS_ACRES_BC_COFINS = M("1");
        m610->VL_AJUS_REDUC_BC_COFINS = M("2");
        m610->VL_BC_CONT_AJUS = M("19999");
        m610->ALIQ_COFINS = 7.6;
        m610->QUANT_BC_COFINS = 3.25;
        m610->ALIQ_COFINS_QUANT = 0.1234;
        m610->VL_CONT_APUR = M("1520");
        m610->VL_CONT_DIFER = VM("30.4");
        m610->VL_CONT_PER = M("1489.6");
        TRegistroM611* m611 = Bm().RegistroM611New();
        m611->IND_TIP_COOP = itcOutras;
        m611->VL_BC_CONT_ANT_EXC_COOP = M("1");
        m611->VL_EXC_COOP_GER = M("2");
        m611->VL_EXC_ESP_COOP = M("3");
        m611->VL_BC_CONT = M("4");
        TRegistroM615* m615 = Bm().RegistroM615New();
        m615->IND_AJ_BC = indAjReducao;
        m615->VL_AJ_BC = M("2");
        m615->COD_AJ_BC = tcaVendasCanceladas;
        m615->DESCR_AJ_BC = "Cancelamento";
        TRegistroM620* m620 = Bm().RegistroM620New();
        m620->IND_AJ = indAjAcressimo;
        m620->VL_AJ = M("0.01");
        m620->COD_AJ = codAjOutrasSituacaoes;
        TRegistroM625* m625 = Bm().RegistroM625New();
        m625->DET_VALOR_AJ = M("0.01");
        m625->CST_COFINS = stcofinsValorAliquotaNormal;
        m625->DET_BC_CRED = M("0.13");
        m625->DET_ALIQ = M("7.6");
        TRegistroM630* m630 = Bm().RegistroM630New();
        m630->CNPJ = "00394460000141";
        m630->VL_VEND = M("1000");
        m630->VL_NAO_RECEB = M("400");
        m630->VL_CONT_DIF = M("30.4");

        TRegistroM700* m700 = Bm().RegistroM700New();
        m700->COD_CONT = ccApuradaSCPCumulativa;
        m700->VL_CONT_APUR_DIFER = M("30.4");
        m700->NAT_CRED_DESC = ncdPresAgroindustria;
        m700->VL_CRED_DESC_DIFER = M("1");
        m700->VL_CONT_DIFER_ANT = M("29.4");
        m700->PER_APUR = "112018";
        TRegistroM800* m800 = Bm().RegistroM800New();
        m800->CST_COFINS = stcofinsIsentaContribuicao;
        m800->VL_TOT_REC = M("1500");
        m800->COD_CTA = "3.1.2";
        m800->DESC_COMPL = "Isentas";
        // Two M810 under the single M800, so 9900 must report 2 for M810 and RegistroM810Count
        // must be 2.
        TRegistroM810* a = Bm().RegistroM810New();
        a->NAT_REC = "201";
        a->VL_REC = M("1000");
        a->DESC_COMPL = "a";
        TRegistroM810* b = Bm().RegistroM810New();
        b->NAT_REC = "202";
        b->VL_REC = M("500");
    }

    QTemporaryDir dir;
    TOrvoSPEDPisCofins comp;
    QStringList erros;
};

TEST_F(BlocoM, EveryRegisterMatchesTheHandWrittenLinesAndBlock9AgreesWithTheFile)
{
    // Layout 3.1.0 and a cooperative switch on both the 16-piece M210/M610 and the M211/M611
    // lines, so every register of the tree appears.
    R0000().COD_VER = vlVersao310;
    R0000().IND_NAT_PJ = indNatPJSocCooperativa;
    ArvoreCompleta();

    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasM(linhas), Esperado("completo_3_1_0_cooperativa.txt"));
    ConfereBloco9(linhas);
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|M810|2|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|M211|1|")));
    // Only messages about block M registers must be absent; the filter ignores messages of other
    // blocks.
    EXPECT_TRUE(erros.filter(QStringLiteral("Registro M")).isEmpty()) << erros.join(u'\n').toStdString();
    // 34 lines: M001, the 32 data lines (31 register types once, M810 twice) and M990 itself.
    EXPECT_EQ(Bm().RegistroM990->QTD_LIN_M, 34);
    EXPECT_EQ(Bm().RegistroM810Count, 2);
    EXPECT_EQ(Bm().RegistroM350Count, 1);
}

// The base-adjustment fields of M210/M610 exist from layout 3.1.0 on; the code comes before the version test.
TEST_F(BlocoM, M210AndM610HaveThirteenPiecesBeforeLayout310AndSixteenFromIt)
{
    struct Caso {
        TOrvoCodVer versao;
        const char* m210;
        const char* m610;
    } casos[] = {
        {vlVersao201, "|M210|01|20000,00|20000,00|1,6500|||330,83|0,00|0,83||0,00|330,00|",
         "|M610|31|20000,00|20000,00|7,6000|3,250|0,1234|1520,00|0,00|0,00|30,40||1489,60|"},
        {vlVersao202, "|M210|01|20000,00|20000,00|1,6500|||330,83|0,00|0,83||0,00|330,00|",
         "|M610|31|20000,00|20000,00|7,6000|3,250|0,1234|1520,00|0,00|0,00|30,40||1489,60|"},
        {vlVersao310, "|M210|01|20000,00|20000,00|100,00|50,00|20050,00|1,6500|||330,83|0,00|0,83||0,00|330,00|",
         "|M610|31|20000,00|20000,00|1,00|2,00|19999,00|7,6000|3,250|0,1234|1520,00|0,00|0,00|30,40||1489,60|"},
        {vlVersao320, "|M210|01|20000,00|20000,00|100,00|50,00|20050,00|1,6500|||330,83|0,00|0,83||0,00|330,00|",
         "|M610|31|20000,00|20000,00|1,00|2,00|19999,00|7,6000|3,250|0,1234|1520,00|0,00|0,00|30,40||1489,60|"},
    };
    for (const Caso& c : casos) {
        // The enum value tags any failure with the layout being checked.
        SCOPED_TRACE(int(c.versao));
        // Each case starts with CancelaGeracao and then fills the tree anew before writing.
        comp.CancelaGeracao();
        R0000().COD_VER = c.versao;
        ArvoreCompleta();
        const QStringList linhas = Gravar();
        EXPECT_EQ(Linha(linhas, "M210"), QString::fromUtf8(c.m210));
        EXPECT_EQ(Linha(linhas, "M610"), QString::fromUtf8(c.m610));
        // A line opens and closes with a pipe, so its piece count is its pipes minus one; the
        // 2.0.1 M210 line has 14 pipes, 13 pieces.
        EXPECT_EQ(Linha(linhas, "M210").count(u'|') - 1, c.versao >= vlVersao310 ? 16 : 13);
    }
}

TEST_F(BlocoM, M211AndM611AreWrittenOnlyForCooperatives)
{
    struct Caso {
        TOrvoIndNatPJ natureza;
        bool escreve;
    } casos[] = {
        {indNatPJSocEmpresariaGeral, false}, {indNatPJSocCooperativa, true},       {indNatPJEntExclusivaFolhaSal, false},
        {indNatPJSocCooperativaSCP, false},  {indNatPJSocContaParticante, false}, {indNatPJNenhum, false},
    };
    for (const Caso& c : casos) {
        // Of the natures listed, indNatPJSocCooperativa alone writes M211/M611; the SCP
        // cooperative does not.
        SCOPED_TRACE(int(c.natureza));
        comp.CancelaGeracao();
        R0000().COD_VER = vlVersao201;
        R0000().IND_NAT_PJ = c.natureza;
        ArvoreCompleta();
        // A second M210 with its own M211 left at zero: written too, right after its M210.
        Bm().RegistroM210New()->COD_CONT = ccAcumAliqBasica;
        const QStringList linhas = LinhasM(Gravar());
        if (c.escreve) {
            // The new M210 is found by its exact line so the next line can be checked as its own
            // M211.
            const int m210 = linhas.indexOf(QStringLiteral("|M210|51|0,00|0,00||||0,00|0,00|0,00|||0,00|"));
            ASSERT_GE(m210, 0);
            // An untouched M211 still writes its type as "01" and four zero amounts.
            EXPECT_EQ(linhas.value(m210 + 1), QStringLiteral("|M211|01|0,00|0,00|0,00|0,00|"));
            // Two M211: the one of ArvoreCompleta and the untouched one of the second M210.
            EXPECT_EQ(linhas.filter(QStringLiteral("|M211|")).size(), 2);
            EXPECT_EQ(Linha(linhas, "M611"), QStringLiteral("|M611|99|1,00|2,00|3,00|4,00|"));
            EXPECT_EQ(Bm().RegistroM211Count, 2);
            EXPECT_EQ(Bm().RegistroM611Count, 1);
        } else {
            EXPECT_TRUE(Linha(linhas, "M211").isEmpty());
            EXPECT_TRUE(Linha(linhas, "M611").isEmpty());
            EXPECT_EQ(Bm().RegistroM211Count, 0);
            EXPECT_EQ(Bm().RegistroM611Count, 0);
            // With M211/M611 skipped, the M990 count still equals the block M lines actually
            // written.
            EXPECT_EQ(linhas.last(), QStringLiteral("|M990|%1|").arg(linhas.size()));
        }
    }
}

TEST_F(BlocoM, M350IsWrittenOnlyWithAPositivePayroll)
{
    struct Caso {
        const char* folha;
        const char* linha; // nullptr: no M350
    } casos[] = {{"0.01", "|M350|0,01|0,00|7,00|0,00|0,07|"},
                 {"0", nullptr},
                 {"-1", nullptr},
                 {"5000", "|M350|5000,00|0,00|7,00|0,00|0,07|"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.folha);
        comp.CancelaGeracao();
        Bm().RegistroM001New()->IND_MOV = imComDados;
        TRegistroM350* m350 = Bm().RegistroM350New();
        m350->VL_TOT_FOL = M(c.folha);
        m350->VL_TOT_BC = M("7");
        m350->VL_TOT_CONT_FOL = M("0.07");
        const QStringList linhas = LinhasM(Gravar());
        // The M350 line also shows VL_TOT_BC as 7,00 and the unset rate as 0,00.
        EXPECT_EQ(Linha(linhas, "M350"), c.linha ? QString::fromLatin1(c.linha) : QString());
        EXPECT_EQ(Bm().RegistroM350Count, c.linha ? 1 : 0);
        // With data and no other record, block M is M001, M200, M600, M990 and, when written,
        // M350: 5 lines or 4.
        EXPECT_EQ(linhas.size(), c.linha ? 5 : 4);
    }
}

TEST_F(BlocoM, AnOpenerWithoutDataWritesTwoLinesWhateverTheTreeHolds)
{
    ArvoreCompleta();
    // Opening with imSemDados after the whole tree is built: the writer ignores the tree.
    Bm().RegistroM001New()->IND_MOV = imSemDados;
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasM(linhas), (QStringList{"|M001|1|", "|M990|2|"}));
    // Skipped registers leave their counters at zero.
    EXPECT_EQ(Bm().RegistroM100Count + Bm().RegistroM200Count + Bm().RegistroM600Count + Bm().RegistroM810Count, 0);
    ConfereBloco9(linhas);
}

TEST_F(BlocoM, AnOpenerWithDataAndAnEmptyTreeWritesM200AndM600WithZeros)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    const QStringList linhas = Gravar();
    // With data and no records, M200 and M600 are still written, each with twelve zero amounts,
    // and M990 counts 4.
    EXPECT_EQ(LinhasM(linhas),
              (QStringList{"|M001|0|", "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                           "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|", "|M990|4|"}));
    EXPECT_EQ(Bm().RegistroM200Count, 1);
    EXPECT_EQ(Bm().RegistroM600Count, 1);
    ConfereBloco9(linhas);
}

TEST_F(BlocoM, OwnCodeTablesOfNatBcCredAndOptionalFields)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    struct Caso {
        TOrvoNatBcCred nat;
        const char* codigo;
    } casos[] = {{bccVazio, ""}, {bccAqBensRevenda, "01"}, {bccDevolucaoSujeita, "12"}, {bccEstoqueAberturaBens, "18"}};
    // A parent first, so the four M105 below all hang under this first M100.
    Bm().RegistroM100New();
    for (const Caso& c : casos) {
        TRegistroM105* m105 = Bm().RegistroM105New();
        m105->NAT_BC_CRED = c.nat;
        m105->CST_PIS = stpisNenhum;
        // Each M105 writes VL_BC_PIS_CUM as 0,00 and QUANT_BC_PIS as 2,000, and leaves the null
        // and unset fields empty.
        m105->VL_BC_PIS_TOT = Nulo();    // Null: empty like unassigned
        m105->VL_BC_PIS_CUM = 0.0;       // assigned zero: written
        m105->QUANT_BC_PIS_TOT = Nulo();
        m105->QUANT_BC_PIS = 2.0;
    }
    // M100: unassigned optional fields are empty, an assigned zero is written, rates keep four decimals.
    TRegistroM100* m100 = Bm().RegistroM100New();
    // Assigned zero base written as 0,00; ALIQ_PIS with four decimals, 1,6500; the quantity with
    // three, 125,500; the null rate empty.
    m100->VL_BC_PIS = 0.0;
    m100->ALIQ_PIS = 1.65;
    m100->QUANT_BC_PIS = 125.5;
    m100->ALIQ_PIS_QUANT = Nulo();

    const QStringList m = LinhasM(Gravar());
    EXPECT_EQ(m.filter(QStringLiteral("|M105|")),
              (QStringList{"|M105||||0,00||||2,000||", "|M105|01|||0,00||||2,000||",
                           "|M105|12|||0,00||||2,000||", "|M105|18|||0,00||||2,000||"}));
    // The first M100, built without values, writes empty optional fields and zeros for the
    // required amounts and indicators.
    EXPECT_EQ(m.filter(QStringLiteral("|M100|")),
              (QStringList{"|M100||0|||||0,00|0,00|0,00|0,00|0,00|0||0,00|",
                           "|M100||0|0,00|1,6500|125,500||0,00|0,00|0,00|0,00|0,00|0||0,00|"}));
}

// The layout admits QUANT_BC_ and ALIQ_..._QUANT of M100/M500 only for the credit codes 103, 203, 303, 105, 205,
// 305, 108, 208 and 308. Another code's zero (a filing stored before it was left empty) is written empty; another
// value (typed in the editor) is written as stored and reported with its register, field and value.
TEST_F(BlocoM, AQuantityOfACreditCodeThatTakesNoneIsWrittenEmptyWhenZeroAndReportedOtherwise)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    struct Caso {
        const char* codigo;
        QVariant quantidade, aliquota;
        const char* campos;  // QUANT_BC_PIS and ALIQ_PIS_QUANT as written
        const char* erro;    // the field reported, or null
    };
    // Each case is one M100 with code, quantity, rate and what fields 06 and 07 must read, plus
    // the message expected for it.
    const Caso casos[] = {
        {"101", 0.0, 0.0, "|||", nullptr},
        {"201", Nulo(), Nulo(), "|||", nullptr},
        {"102", 26.18, 0.0, "|26,180||", "Registro M100, campo QUANT_BC_PIS, valor \"26,180\""},
        {"301", 0.0, 1.5, "||1,5000|", "Registro M100, campo ALIQ_PIS_QUANT, valor \"1,5000\""},
        {"103", 10.0, 0.5, "|10,000|0,5000|", nullptr},
        {"108", 0.0, 0.0, "|||", nullptr},  // a credit by percent: the guide leaves its quantity blank
    };
    for (const Caso& c : casos) {
        TRegistroM100* m100 = Bm().RegistroM100New();
        m100->COD_CRED = c.codigo;
        m100->VL_BC_PIS = 100.0;
        m100->ALIQ_PIS = 1.65;
        m100->QUANT_BC_PIS = c.quantidade;
        m100->ALIQ_PIS_QUANT = c.aliquota;
        m100->VL_CRED = M("1.65");
    }
    TRegistroM500* m500 = Bm().RegistroM500New();
    m500->COD_CRED = "101";
    m500->QUANT_BC_COFINS = 0.0;
    m500->ALIQ_COFINS_QUANT = 0.5;
    // The text this callback returns for a register is appended to each quantity message as the
    // place to mend it.
    comp.SetOndeNoEditor([](const QString& registro) { return "no editor: " + registro; });

    const QStringList m = LinhasM(Gravar()).filter(QStringLiteral("|M100|"));
    ASSERT_EQ(m.size(), qsizetype(std::size(casos)));
    QStringList esperados;
    for (size_t k = 0; k < std::size(casos); ++k) {
        SCOPED_TRACE(casos[k].codigo);
        // For code 102 the line must start "|M100|102|0|100,00|1,6500|26,180||": the quantity
        // written as stored and the zero rate empty.
        EXPECT_TRUE(m[qsizetype(k)].startsWith(QStringLiteral("|M100|%1|0|100,00|1,6500%2").arg(casos[k].codigo,
                                                                                             casos[k].campos)))
            << m[qsizetype(k)].toStdString();
        if (casos[k].erro)
            esperados << QString::fromUtf8(casos[k].erro);
    }
    // The M500 message comes after the M100 ones, the order in which the registers are written.
    esperados << QStringLiteral("Registro M500, campo ALIQ_COFINS_QUANT, valor \"0,5000\"");
    QStringList relatados;
    // Where to mend it is where the editor filling the writer says it shows the register.
    for (const QString& e : erros.filter(QStringLiteral("não admite quantidade"))) {
        // "Registro " is nine characters, so mid(9, 4) is the register, "M100" or "M500", and the
        // message must end with the editor's place for it and a period.
        EXPECT_TRUE(e.endsWith("no editor: " + e.mid(9, 4) + ".")) << e.toStdString();
        // The text before the first ": " is the register, field and value part compared with the
        // expected list.
        relatados << e.section(QStringLiteral(": "), 0, 0);
    }
    EXPECT_EQ(relatados, esperados) << erros.join(u'\n').toStdString();
    // The M500 line with code 101 leaves base, rate and the zero quantity empty and writes the
    // rate in reais 0,5000 as stored.
    EXPECT_TRUE(Linha(LinhasM(LerLinhas(dir.filePath(QStringLiteral("epc.txt")))), QStringLiteral("M500"))
                    .startsWith(QStringLiteral("|M500|101|0||||0,5000|")));
}

// M100/M500 fields 04 to 07 as the guide fills them: a credit by unit of measure (a quantity and a rate in reais, no
// base in value nor rate in percent) leaves the base in value and its rate blank, any other credit its quantity and
// rate in reais, whatever the code; a zero of the pair the credit does not use is blank, a value is written.
TEST_F(BlocoM, TheBaseACreditDoesNotUseIsWrittenBlank)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    struct Caso {
        const char* codigo;
        QVariant base, aliquota, quantidade, porUnidade;
        const char* campos;  // fields 04 to 07 as written
    };
    const Caso casos[] = {
        {"103", 0.0, 0.0, 1000.0, 0.1234, "||1000,000|0,1234"},
        {"103", Nulo(), Nulo(), 1000.0, 0.1234, "||1000,000|0,1234"},
        {"108", 0.0, 0.0, 12.5, 0.5, "||12,500|0,5000"},          // an import by unit
        {"108", 5000.0, 1.65, 0.0, 0.0, "5000,00|1,6500||"},       // an import by percent
        {"108", 5000.0, 1.65, Nulo(), Nulo(), "5000,00|1,6500||"},
        {"101", 5000.0, 1.65, 0.0, 0.0, "5000,00|1,6500||"},
        {"101", 0.0, 1.65, 0.0, 0.0, "0,00|1,6500||"},            // a credit by percent of no base
        {"108", 5000.0, 1.65, 10.0, 0.5, "5000,00|1,6500|10,000|0,5000"},  // both, as typed
    };
    // Each case builds one M100 and one M500 with the same four values, so both registers are held
    // to the same rule.
    for (const Caso& c : casos) {
        TRegistroM100* m100 = Bm().RegistroM100New();
        m100->COD_CRED = c.codigo;
        m100->VL_BC_PIS = c.base;
        m100->ALIQ_PIS = c.aliquota;
        m100->QUANT_BC_PIS = c.quantidade;
        m100->ALIQ_PIS_QUANT = c.porUnidade;
        TRegistroM500* m500 = Bm().RegistroM500New();
        m500->COD_CRED = c.codigo;
        m500->VL_BC_COFINS = c.base;
        m500->ALIQ_COFINS = c.aliquota;
        m500->QUANT_BC_COFINS = c.quantidade;
        m500->ALIQ_COFINS_QUANT = c.porUnidade;
    }
    const QStringList m = LinhasM(Gravar());
    for (const char* registro : {"M100", "M500"}) {
        const QStringList linhas = m.filter(QStringLiteral("|%1|").arg(registro));
        ASSERT_EQ(linhas.size(), qsizetype(std::size(casos))) << registro;
        // For the first case the M100 must start "|M100|103|0|||1000,000|0,1234|": base and rate
        // blank, quantity and rate in reais written.
        for (size_t k = 0; k < std::size(casos); ++k)
            EXPECT_TRUE(linhas[qsizetype(k)].startsWith(
                QStringLiteral("|%1|%2|0|%3|").arg(registro, casos[k].codigo, casos[k].campos)))
                << registro << " " << k << ": " << linhas[qsizetype(k)].toStdString();
    }
    // No field blanked or written is reported: each is where its code admits it.
    EXPECT_TRUE(erros.filter(QStringLiteral("Registro M")).isEmpty()) << erros.join(u'\n').toStdString();
}

// M105/M505 fields 04 to 07 follow their credit: the base in value of a detail goes to its credit's (field 04),
// which a credit by unit leaves blank, so a zero of the detail of a credit by unit is blank too, and a value (typed in
// the editor) is written; the details of a credit by percent are written as stored.
TEST_F(BlocoM, TheDetailsOfACreditByUnitLeaveTheirBaseInValueBlank)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    struct Detalhe {
        QVariant total, cumulativa, naoCumulativa, base, quantidadeTotal, quantidade;
        const char* campos;  // fields 04 to 09 as written
    };
    struct Caso {
        const char* codigo;
        QVariant base, aliquota, quantidade, porUnidade;
        std::vector<Detalhe> detalhes;
    };
    // Code 103 is a credit by unit, 101 by percent; each detail's campos lists fields 04 to 09 as
    // written.
    const Caso casos[] = {
        {"103", Nulo(), Nulo(), 3000.0, 0.1234,
         {{0.0, 0.0, 0.0, 0.0, 3000.0, 3000.0, "|||||3000,000|3000,000|"},
          {Nulo(), Nulo(), Nulo(), Nulo(), 1000.0, 800.0, "|||||1000,000|800,000|"},
          {500.0, 0.0, 500.0, 0.0, 10.0, 10.0, "|500,00||500,00||10,000|10,000|"}}},
        {"101", 200.0, 1.65, Nulo(), Nulo(),
         {{200.0, 0.0, 200.0, 200.0, 0.0, 0.0, "|200,00|0,00|200,00|200,00|0,000|0,000|"}}},
    };
    for (const Caso& c : casos) {
        TRegistroM100* m100 = Bm().RegistroM100New();
        m100->COD_CRED = c.codigo;
        m100->VL_BC_PIS = c.base;
        m100->ALIQ_PIS = c.aliquota;
        m100->QUANT_BC_PIS = c.quantidade;
        m100->ALIQ_PIS_QUANT = c.porUnidade;
        // The M105s hang under the M100 just made, and the M505s below under the M500 made after
        // them.
        for (const Detalhe& d : c.detalhes) {
            TRegistroM105* m105 = Bm().RegistroM105New();
            m105->NAT_BC_CRED = bccAqBensRevenda;
            m105->CST_PIS = stpisOperCredExcRecTribMercInt;
            m105->VL_BC_PIS_TOT = d.total;
            m105->VL_BC_PIS_CUM = d.cumulativa;
            m105->VL_BC_PIS_NC = d.naoCumulativa;
            m105->VL_BC_PIS = d.base;
            m105->QUANT_BC_PIS_TOT = d.quantidadeTotal;
            m105->QUANT_BC_PIS = d.quantidade;
        }
        TRegistroM500* m500 = Bm().RegistroM500New();
        m500->COD_CRED = c.codigo;
        m500->VL_BC_COFINS = c.base;
        m500->ALIQ_COFINS = c.aliquota;
        m500->QUANT_BC_COFINS = c.quantidade;
        m500->ALIQ_COFINS_QUANT = c.porUnidade;
        for (const Detalhe& d : c.detalhes) {
            TRegistroM505* m505 = Bm().RegistroM505New();
            m505->NAT_BC_CRED = bccAqBensRevenda;
            m505->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
            m505->VL_BC_COFINS_TOT = d.total;
            m505->VL_BC_COFINS_CUM = d.cumulativa;
            m505->VL_BC_COFINS_NC = d.naoCumulativa;
            m505->VL_BC_COFINS = d.base;
            m505->QUANT_BC_COFINS_TOT = d.quantidadeTotal;
            m505->QUANT_BC_COFINS = d.quantidade;
        }
    }
    const QStringList m = LinhasM(Gravar());
    for (const char* registro : {"M105", "M505"}) {
        SCOPED_TRACE(registro);
        QStringList esperadas;
        for (const Caso& c : casos)
            for (const Detalhe& d : c.detalhes)
                esperadas << QStringLiteral("|%1|01|50%2|").arg(registro, d.campos);
        EXPECT_EQ(m.filter(QStringLiteral("|%1|").arg(registro)), esperadas);
    }
}

TEST_F(BlocoM, ANonNumericOptionalAmountStopsTheWriting)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    // A text in an optional amount reaches the writer as a QVariant holding a non-numeric string.
    Bm().RegistroM100New()->VL_CRED_DESC = QStringLiteral("abc");
    // WriteBloco_M is called directly so the exception leaves the block M writer inside the try.
    comp.IniciaGeracao();
    try {
        comp.WriteBloco_M();
        FAIL() << "no exception";
    } catch (const EOrvoTXTClassErro& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
}

// The CPRB adjustment codes have no code in block M: the field is empty and the value reported, and a later
// line never repeats the code of an earlier one.
TEST_F(BlocoM, CprbAdjustmentCodesWriteAnEmptyFieldAndAreReported)
{
    Bm().RegistroM001New()->IND_MOV = imComDados;
    Bm().RegistroM100New();
    struct Caso {
        TOrvoCodAj cod;
        const char* codigo;
    } casos[] = {{codAjEstorno, "06"},
                 {codAjCPRBAdocaoRegCaixa, ""},
                 {codAjCPRBDiferValRecPer, ""},
                 {codAjCPRBAdicValDifPerAnt, ""},
                 {codAjLegTributaria, "03"}};
    // Every M110 hangs under the one M100, while each case gets its own M210 holding that case's
    // M220.
    for (const Caso& c : casos) {
        Bm().RegistroM110New()->COD_AJ = c.cod;
        Bm().RegistroM210New();
        Bm().RegistroM220New()->COD_AJ = c.cod;
    }
    Bm().RegistroM500New();
    Bm().RegistroM510New()->COD_AJ = codAjCPRBAdocaoRegCaixa;
    Bm().RegistroM610New();
    Bm().RegistroM620New()->COD_AJ = codAjCPRBAdicValDifPerAnt;

    const QStringList m = LinhasM(Gravar());
    QStringList m110, m220;
    for (const Caso& c : casos) {
        // Indicator 0 and amount 0,00 come from the untouched records; only COD_AJ differs between
        // lines.
        m110 << QStringLiteral("|M110|0|0,00|%1||||").arg(QString::fromLatin1(c.codigo));
        m220 << QStringLiteral("|M220|0|0,00|%1||||").arg(QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(m.filter(QStringLiteral("|M110|")), m110);
    EXPECT_EQ(m.filter(QStringLiteral("|M220|")), m220);
    EXPECT_EQ(Linha(m, "M510"), QStringLiteral("|M510|0|0,00|||||"));
    EXPECT_EQ(Linha(m, "M620"), QStringLiteral("|M620|0|0,00|||||"));

    const QStringList avisos = erros.filter(QStringLiteral("COD_AJ"));
    // Eight warnings: three CPRB codes each in M110 and M220, plus the M510 and the M620.
    ASSERT_EQ(avisos.size(), 8);
    // M110 lines are written before M220 lines, so the first warning is the first CPRB code in an
    // M110; the number in brackets is the enum value.
    EXPECT_EQ(avisos.first(), QStringLiteral("Registro M110: o campo COD_AJ não tem código no leiaute para o valor "
                                             "informado (6); o campo foi gravado vazio."));
    // The M600 branch is written after the M500 one, so the M620 warning comes last.
    EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("Registro M620:")));
}

TEST_F(BlocoM, ConverterErrorsStopTheWritingWithTheirMessage)
{
    struct Caso {
        std::function<void(TBloco_M&)> preenche;
        const char* mensagem;
    } casos[] = {
        {[](TBloco_M& b) { b.RegistroM210New()->COD_CONT = static_cast<TOrvoCodCont>(14); },
         "Valor informado inválido para ser convertido em TOrvoCodCont"},
        {[](TBloco_M& b) {
             b.RegistroM210New();
             b.RegistroM215New()->COD_AJ_BC = static_cast<TOrvoTabCodAjBaseCalcContrib>(5);
         },
         "Valor informado inválido para ser convertido em TOrvoTabCodAjBaseCalcContrib"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        comp.CancelaGeracao();
        // Resets the nature so the run does not depend on earlier cases or on SetUp.
        R0000().IND_NAT_PJ = indNatPJSocEmpresariaGeral;
        Bm().RegistroM001New()->IND_MOV = imComDados;
        c.preenche(Bm());
        comp.IniciaGeracao();
        try {
            comp.WriteBloco_M();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(BlocoM, BuildersHangUnderTheLastParentAndFailWithoutOne)
{
    // Each child builder before its parent: the list's index error, nothing appended anywhere.
    const std::function<void()> semPai[] = {
        [&] { Bm().RegistroM105New(); }, [&] { Bm().RegistroM110New(); }, [&] { Bm().RegistroM115New(); },
        [&] { Bm().RegistroM211New(); }, [&] { Bm().RegistroM215New(); }, [&] { Bm().RegistroM220New(); },
        [&] { Bm().RegistroM225New(); }, [&] { Bm().RegistroM230New(); }, [&] { Bm().RegistroM410New(); },
        [&] { Bm().RegistroM505New(); }, [&] { Bm().RegistroM510New(); }, [&] { Bm().RegistroM515New(); },
        [&] { Bm().RegistroM611New(); }, [&] { Bm().RegistroM615New(); }, [&] { Bm().RegistroM620New(); },
        [&] { Bm().RegistroM625New(); }, [&] { Bm().RegistroM630New(); }, [&] { Bm().RegistroM810New(); },
    };
    for (const auto& f : semPai) {
        try {
            f();
            ADD_FAILURE() << "no exception";
        } catch (const EListError& e) {
            // Asking an empty parent list for its last item gives index -1, and the builder
            // appends nothing.
            EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (-1)"));
        }
    }
    TRegistroM001& m001 = *Bm().RegistroM001;
    // After every failed builder the tree still has no M100 and no M210.
    EXPECT_TRUE(m001.RegistroM100.IsEmpty());
    EXPECT_TRUE(m001.RegistroM200.RegistroM210.IsEmpty());

    // The same grandchild builder after a new parent goes under that new parent.
    Bm().RegistroM100New();
    Bm().RegistroM110New();
    try {
        // This new M100 is appended, and only the M115 call after it fails, because it has no M110
        // yet.
        Bm().RegistroM100New();
        Bm().RegistroM115New(); // the last M100 has no M110 yet
        ADD_FAILURE() << "no exception";
    } catch (const EListError&) {
    }
    Bm().RegistroM110New();
    TRegistroM115* m115 = Bm().RegistroM115New();
    // Two M100: the one before the try and the one built inside it.
    EXPECT_EQ(m001.RegistroM100.Count(), 2);
    // Later children go under the new last M100, so the first M100's M110 stays without an M115.
    EXPECT_TRUE(m001.RegistroM100.Items(0).RegistroM110.Items(0).RegistroM115.IsEmpty());
    EXPECT_EQ(&m001.RegistroM100.Items(1).RegistroM110.Items(0).RegistroM115.Items(0), m115);

    // Single objects: M200/M350/M600 of M001, M211/M611 of the last M210/M610.
    EXPECT_EQ(Bm().RegistroM200New(), &m001.RegistroM200);
    EXPECT_EQ(Bm().RegistroM350New(), &m001.RegistroM350);
    EXPECT_EQ(Bm().RegistroM600New(), &m001.RegistroM600);
    Bm().RegistroM210New();
    TRegistroM210* segunda = Bm().RegistroM210New();
    // M211 belongs to the last M210, here the second one.
    EXPECT_EQ(Bm().RegistroM211New(), &segunda->RegistroM211);
    Bm().RegistroM610New();
    TRegistroM610* m610 = Bm().RegistroM610New();
    EXPECT_EQ(Bm().RegistroM611New(), &m610->RegistroM611);
    Bm().RegistroM620New();
    // M625 goes under the M620 just added, which hangs under the last M610.
    TRegistroM625* m625 = Bm().RegistroM625New();
    EXPECT_EQ(m625, &m610->RegistroM620.Items(0).RegistroM625.Items(0));
}

TEST_F(BlocoM, SearchesFindTheFirstExactMatch)
{
    TRegistroM001& m001 = *Bm().RegistroM001;
    TRegistroM400* a = Bm().RegistroM400New();
    a->CST_PIS = stpisAliquotaZero;
    a->COD_CTA = "3.1";
    TRegistroM400* b = Bm().RegistroM400New();
    b->CST_PIS = stpisAliquotaZero;
    b->COD_CTA = "3.1";
    TRegistroM410* r = Bm().RegistroM410New();
    r->NAT_REC = "101";
    r->DESC_COMPL = "Leite";
    // a and b are identical, and the search returns a, the first of the two.
    EXPECT_EQ(m001.LocalizaRegistroM400(stpisAliquotaZero, "3.1", ""), a);
    EXPECT_EQ(m001.LocalizaRegistroM400(stpisIsentaContribuicao, "3.1", ""), nullptr);
    // The third argument is compared exactly, so " " does not match the empty stored value.
    EXPECT_EQ(m001.LocalizaRegistroM400(stpisAliquotaZero, "3.1", " "), nullptr);
    // M410 hung under b, the last M400, so only b's search finds it; searching a's children finds
    // nothing.
    EXPECT_EQ(b->LocalizaRegistroM410("101", "", "Leite"), r);
    EXPECT_EQ(b->LocalizaRegistroM410("101", "", "leite"), nullptr); // case counts
    EXPECT_EQ(a->LocalizaRegistroM410("101", "", "Leite"), nullptr);

    TRegistroM800* m800 = Bm().RegistroM800New();
    m800->CST_COFINS = stcofinsSuspensaoContribuicao;
    m800->DESC_COMPL = "Susp";
    TRegistroM810* m810 = Bm().RegistroM810New();
    m810->NAT_REC = "909";
    m810->COD_CTA = "3.9";
    // The third argument matches DESC_COMPL exactly, so "SUSP" finds nothing.
    EXPECT_EQ(m001.LocalizaRegistroM800(stcofinsSuspensaoContribuicao, "", "Susp"), m800);
    EXPECT_EQ(m001.LocalizaRegistroM800(stcofinsSuspensaoContribuicao, "", "SUSP"), nullptr);
    EXPECT_EQ(m800->LocalizaRegistroM810("909", "3.9", ""), m810);
    // A different COD_CTA, "3.8" against "3.9", is enough to miss.
    EXPECT_EQ(m800->LocalizaRegistroM810("909", "3.8", ""), nullptr);
}

TEST_F(BlocoM, LimpaRegistrosAfterAWriteLeavesAFreshTreeAndZeroCounters)
{
    ArvoreCompleta();
    // The write leaves counters above zero, so the reset below has something to clear.
    Gravar();
    ASSERT_GT(Bm().RegistroM100Count, 0);
    Bm().LimpaRegistros();
    EXPECT_TRUE(Bm().RegistroM001->RegistroM100.IsEmpty());
    EXPECT_TRUE(Bm().RegistroM001->RegistroM800.IsEmpty());
    // The single M350 is reset to a default Currency payroll, not only the lists emptied.
    EXPECT_EQ(Bm().RegistroM001->RegistroM350.VL_TOT_FOL, Currency());
    EXPECT_EQ(Bm().RegistroM990->QTD_LIN_M, 0);
    // Addresses of all 31 counters, M100 to M810, so each is read after the reset.
    const int* contadores[] = {&Bm().RegistroM100Count, &Bm().RegistroM105Count, &Bm().RegistroM110Count,
                               &Bm().RegistroM115Count, &Bm().RegistroM200Count, &Bm().RegistroM205Count,
                               &Bm().RegistroM210Count, &Bm().RegistroM211Count, &Bm().RegistroM215Count,
                               &Bm().RegistroM220Count, &Bm().RegistroM225Count, &Bm().RegistroM230Count,
                               &Bm().RegistroM300Count, &Bm().RegistroM350Count, &Bm().RegistroM400Count,
                               &Bm().RegistroM410Count, &Bm().RegistroM500Count, &Bm().RegistroM505Count,
                               &Bm().RegistroM510Count, &Bm().RegistroM515Count, &Bm().RegistroM600Count,
                               &Bm().RegistroM605Count, &Bm().RegistroM610Count, &Bm().RegistroM611Count,
                               &Bm().RegistroM615Count, &Bm().RegistroM620Count, &Bm().RegistroM625Count,
                               &Bm().RegistroM630Count, &Bm().RegistroM700Count, &Bm().RegistroM800Count,
                               &Bm().RegistroM810Count};
    for (const int* c : contadores) EXPECT_EQ(*c, 0);
}

} // namespace
