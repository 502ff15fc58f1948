// Block C written through the file component: hand-written lines of every register family, the forms that
// depend on the document situation, the period and the layout version, the passes, and block 9's agreement.
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "platform/core/Variant.h"
#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

// Gtest picks up this overload to print QString values as quoted text when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads the output as Windows-1252 split on CRLF, dropping the empty piece after the last
// terminator. An unreadable file gives an empty list.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Expected lines written by hand, one register a line.
QStringList Esperado(const char* nome)
{
    // Fixtures are UTF-8 with LF line ends, unlike the CRLF Windows-1252 output. A missing fixture
    // returns a single message line naming the path, so the comparison fails and shows which file
    // was absent.
    QFile f(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/blococ/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("missing fixture ") + f.fileName()};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// M builds a Currency from a decimal string. V wraps a double in a QVariant. Nulo gives a QVariant
// holding nullptr, the form a NULL column takes.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }
QVariant V(double valor) { return QVariant(valor); }
QVariant Nulo() { return QVariant::fromValue(nullptr); }

// Keeps every block C line, so blocks 0, 9 and others drop out of comparisons.
QStringList LinhasC(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|C"))) r << l;
    return r;
}

// Keeps one register's lines. The closing pipe in the prefix stops a shorter code from matching
// longer ones.
QStringList ComCodigo(const QStringList& linhas, const char* registro)
{
    const QString prefixo = QStringLiteral("|%1|").arg(QString::fromLatin1(registro));
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo)) r << l;
    return r;
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    // reais counts every line of the file by its register code in field 1, the 9900 lines
    // themselves included. livro maps each 9900's field 2 to its count in field 3, so
    // "|9900|C100|2|" gives livro["C100"] = 2. Equal maps mean exactly one 9900 per type present,
    // each with the true count.
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        reais[l.section(u'|', 1, 1)] += 1;
        if (l.startsWith(u"|9")) ++bloco9;
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    ASSERT_FALSE(linhas.isEmpty());
    // 9999 carries the line count of the whole file. 9990 carries the lines starting with "|9",
    // which covers 9001, every 9900, 9990 and 9999.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

// ---- One establishment with every family, built depth first as the editor does.

void Documentos(TBloco_C& C)
{
    // Builds one C100 under the last C010. Each later builder appends under the C100 made here, so
    // calling this again starts a second document with its own children.
    TRegistroC100* c100 = C.RegistroC100New();
    c100->IND_OPER = tpSaidaPrestacao;
    c100->IND_EMIT = edEmissaoPropria;
    c100->COD_PART = QStringLiteral("CLI01");
    c100->COD_MOD = QStringLiteral("55");
    c100->SER = QStringLiteral("1");
    c100->NUM_DOC = QStringLiteral("1001");
    c100->CHV_NFE = QStringLiteral("CHAVE1");
    c100->DT_DOC = EncodeDate(2019, 1, 5);
    c100->DT_E_S = EncodeDate(2019, 1, 6);
    c100->VL_DOC = M("110");
    c100->IND_PGTO = tpSemPagamento;
    c100->VL_MERC = M("100");
    c100->IND_FRT = tfSemCobrancaFrete;
    c100->VL_FRT = M("10");
    c100->VL_BC_ICMS = M("100");
    c100->VL_ICMS = M("18");
    c100->VL_PIS = M("1.65");
    c100->VL_COFINS = M("7.6");
    TRegistroC110* c110 = C.RegistroC110New();
    c110->COD_INF = QStringLiteral("INF1");
    c110->TXT_COMPL = QStringLiteral("Obs");
    TRegistroC111* c111 = C.RegistroC111New();
    c111->NUM_PROC = QStringLiteral("P1");
    c111->IND_PROC = opOutros;
    TRegistroC120* c120 = C.RegistroC120New();
    c120->COD_DOC_IMP = diSimplificadaImport;
    c120->NUM_DOC__IMP = QStringLiteral("DI123");
    c120->PIS_IMP = M("2.10");
    c120->COFINS_IMP = M("9.65");
    TRegistroC170* c170 = C.RegistroC170New();
    c170->NUM_ITEM = QStringLiteral("1");
    c170->COD_ITEM = QStringLiteral("PROD1");
    c170->DESCR_COMPL = QStringLiteral("Item");
    // The quantity 2 is written with five decimals, as 2,00000 in the null-value test.
    c170->QTD = V(2);
    c170->UNID = QStringLiteral("UN");
    c170->VL_ITEM = M("100");
    c170->IND_MOV = mfNao;
    c170->CST_ICMS = sticmsTributadaIntegralmente;
    c170->CFOP = QStringLiteral("5102");
    c170->VL_BC_ICMS = M("100");
    c170->ALIQ_ICMS = M("18");
    c170->VL_ICMS = M("18");
    c170->IND_APUR = iaVazio;
    c170->CST_IPI = stipiOutrasSaidas;
    c170->VL_BC_PIS = V(100);
    c170->ALIQ_PIS_PERC = V(1.65);
    c170->VL_PIS = V(1.65);
    c170->VL_BC_COFINS = V(100);
    c170->ALIQ_COFINS_PERC = V(7.6);
    c170->VL_COFINS = V(7.6);
    c170->COD_CTA = QStringLiteral("1.1");
    TRegistroC175* c175 = C.RegistroC175New();
    c175->CFOP = QStringLiteral("5102");
    c175->VL_OPR = V(50);
    c175->VL_BC_PIS = V(50);
    c175->ALIQ_PIS = V(1.65);
    c175->VL_PIS = V(0.83);
    c175->VL_BC_COFINS = V(50);
    c175->ALIQ_COFINS = V(7.6);
    c175->VL_COFINS = V(3.8);
    c175->COD_CTA = QStringLiteral("1.1");
    c175->INFO_COMPL = QStringLiteral("Info");
}

void Consolidacoes(TBloco_C& C)
{
    // The C181, C185 and C188 built next go under this C180. Once the C190 below is built, C191
    // onward go under it instead.
    TRegistroC180* c180 = C.RegistroC180New();
    c180->COD_MOD = QStringLiteral("65");
    c180->DT_DOC_INI = EncodeDate(2019, 1, 1);
    c180->DT_DOC_FIN = EncodeDate(2019, 1, 31);
    c180->COD_ITEM = QStringLiteral("PROD2");
    c180->COD_NCM = QStringLiteral("22021000");
    c180->VL_TOT_ITEM = M("300");
    TRegistroC181* c181 = C.RegistroC181New();
    c181->CST_PIS = stpisMonofaticaAliquotaZero;
    c181->CFOP = QStringLiteral("5405");
    c181->VL_ITEM = M("300");
    c181->VL_BC_PIS = V(0);
    c181->ALIQ_PIS = V(0);
    c181->VL_PIS = V(0);
    TRegistroC185* c185 = C.RegistroC185New();
    c185->CST_COFINS = stcofinsMonofaticaAliquotaZero;
    c185->CFOP = QStringLiteral("5405");
    c185->VL_ITEM = M("300");
    c185->VL_BC_COFINS = V(0);
    c185->ALIQ_COFINS = V(0);
    c185->VL_COFINS = V(0);
    TRegistroC188* c188 = C.RegistroC188New();
    c188->NUM_PROC = QStringLiteral("P2");
    c188->IND_PROC = opJusticaFederal;

    // A second consolidation family under the same establishment. The CFOP of C191 is numeric
    // here, while C181's is a string.
    TRegistroC190* c190 = C.RegistroC190New();
    c190->COD_MOD = QStringLiteral("55");
    c190->DT_REF_INI = EncodeDate(2019, 1, 1);
    c190->DT_REF_FIN = EncodeDate(2019, 1, 31);
    c190->COD_ITEM = QStringLiteral("PROD3");
    c190->VL_TOT_ITEM = M("500");
    TRegistroC191* c191 = C.RegistroC191New();
    c191->CNPJ_CPF_PART = QStringLiteral("11222333000181");
    c191->CST_PIS = stpisOperCredExcRecTribMercInt;
    c191->CFOP = 1102;
    c191->VL_ITEM = M("500");
    c191->VL_BC_PIS = V(500);
    c191->ALIQ_PIS = V(1.65);
    c191->VL_PIS = V(8.25);
    TRegistroC195* c195 = C.RegistroC195New();
    c195->CNPJ_CPF_PART = QStringLiteral("11222333000181");
    c195->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    c195->VL_ITEM = M("500");
    c195->VL_BC_COFINS = V(500);
    c195->ALIQ_COFINS = V(7.6);
    c195->VL_COFINS = M("38");
    TRegistroC198* c198 = C.RegistroC198New();
    c198->NUM_PROC = QStringLiteral("P3");
    c198->IND_PROC = opNenhum;
    TRegistroC199* c199 = C.RegistroC199New();
    c199->COD_DOC_IMP = diImportacao;
    c199->NUM_DOC__IMP = QStringLiteral("DI9");
    c199->VL_PIS_IMP = M("1");
    c199->VL_COFINS_IMP = M("2");
}

void NotasConsumidor(TBloco_C& C)
{
    // A C380 range of consumer notes with its C381 and C385, then a C395 document with its C396.
    TRegistroC380* c380 = C.RegistroC380New();
    c380->COD_MOD = QStringLiteral("02");
    c380->DT_DOC_INI = EncodeDate(2019, 1, 1);
    c380->DT_DOC_FIN = EncodeDate(2019, 1, 31);
    c380->NUM_DOC_INI = 15;
    c380->VL_DOC = M("40");
    TRegistroC381* c381 = C.RegistroC381New();
    c381->COD_ITEM = QStringLiteral("PROD4");
    c381->VL_ITEM = M("40");
    c381->VL_BC_PIS = V(40);
    c381->ALIQ_PIS = V(0.65);
    c381->VL_PIS = V(0.26);
    TRegistroC385* c385 = C.RegistroC385New();
    c385->COD_ITEM = QStringLiteral("PROD4");
    c385->VL_ITEM = M("40");
    c385->VL_BC_COFINS = V(40);
    c385->ALIQ_COFINS = V(3);
    c385->VL_COFINS = V(1.2);

    TRegistroC395* c395 = C.RegistroC395New();
    c395->COD_MOD = QStringLiteral("2D");
    c395->COD_PART = QStringLiteral("FOR02");
    c395->SER = QStringLiteral("1");
    c395->NUM_DOC = QStringLiteral("55");
    c395->DT_DOC = EncodeDate(2019, 1, 10);
    c395->VL_DOC = M("20");
    TRegistroC396* c396 = C.RegistroC396New();
    c396->COD_ITEM = QStringLiteral("PROD5");
    c396->VL_ITEM = M("20");
    c396->NAT_BC_CRED = bccAqBensUtiComoInsumo;
    c396->CST_PIS = stpisOperCredExcRecTribMercInt;
    c396->VL_BC_PIS = M("20");
    c396->ALIQ_PIS = M("1.65");
    c396->VL_PIS = M("0.33");
    c396->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    c396->VL_BC_COFINS = M("20");
    c396->ALIQ_COFINS = M("7.6");
    c396->VL_COFINS = M("1.52");
}

void Cupons(TBloco_C& C)
{
    // An ECF printer with one Z reduction (C405) holding C481, C485 and C489, followed by a C490
    // consolidation with C491, C495 and C499.
    TRegistroC400* c400 = C.RegistroC400New();
    c400->COD_MOD = QStringLiteral("2D");
    c400->ECF_MOD = QStringLiteral("MOD1");
    c400->ECF_FAB = QStringLiteral("FAB123");
    c400->ECF_CX = 1;
    TRegistroC405* c405 = C.RegistroC405New();
    c405->DT_DOC = EncodeDate(2019, 1, 15);
    c405->CRO = 2;
    c405->CRZ = 150;
    c405->NUM_COO_FIN = 1234;
    c405->GT_FIN = M("1000");
    c405->VL_BRT = M("200");
    TRegistroC481* c481 = C.RegistroC481New();
    c481->VL_ITEM = M("200");
    c481->VL_BC_PIS = V(200);
    c481->ALIQ_PIS = V(1.65);
    // A NULL rate by quantity, written the same way an empty one is.
    c481->ALIQ_PIS_QUANT = Nulo();
    c481->VL_PIS = V(3.3);
    c481->COD_ITEM = QStringLiteral("PROD6");
    TRegistroC485* c485 = C.RegistroC485New();
    c485->VL_ITEM = M("200");
    c485->VL_BC_COFINS = V(200);
    c485->ALIQ_COFINS = V(7.6);
    c485->VL_COFINS = V(15.2);
    c485->COD_ITEM = QStringLiteral("PROD6");
    TRegistroC489* c489 = C.RegistroC489New();
    c489->NUM_PROC = QStringLiteral("P4");
    c489->IND_PROC = opSecexRFB;

    TRegistroC490* c490 = C.RegistroC490New();
    c490->DT_DOC_INI = EncodeDate(2019, 1, 1);
    c490->DT_DOC_FIN = EncodeDate(2019, 1, 31);
    c490->COD_MOD = QStringLiteral("2D");
    TRegistroC491* c491 = C.RegistroC491New();
    c491->COD_ITEM = QStringLiteral("PROD7");
    c491->CFOP = 5102;
    c491->VL_ITEM = M("10");
    c491->VL_BC_PIS = V(10);
    c491->ALIQ_PIS = V(1.65);
    c491->VL_PIS = V(0.17);
    TRegistroC495* c495 = C.RegistroC495New();
    c495->COD_ITEM = QStringLiteral("PROD7");
    c495->CFOP = 5102;
    c495->VL_ITEM = M("10");
    c495->VL_BC_COFINS = V(10);
    c495->ALIQ_COFINS = V(7.6);
    c495->VL_COFINS = V(0.76);
    TRegistroC499* c499 = C.RegistroC499New();
    c499->NUM_PROC = QStringLiteral("P5");
    c499->IND_PROC = opOutros;
}

void Energia(TBloco_C& C)
{
    // A C500 bill with C501, C505 and C509, then a C600 consolidation with C601, C605 and C609.
    TRegistroC500* c500 = C.RegistroC500New();
    c500->COD_PART = QStringLiteral("FOR03");
    c500->COD_MOD = QStringLiteral("06");
    c500->SER = QStringLiteral("U");
    c500->NUM_DOC = 4567;
    c500->DT_DOC = EncodeDate(2019, 1, 20);
    c500->DT_ENT = EncodeDate(2019, 1, 21);
    c500->VL_DOC = M("300");
    c500->VL_ICMS = M("54");
    c500->VL_PIS = M("4.95");
    c500->VL_COFINS = M("22.8");
    // The key is written only with layout version 320, as ContaDeEnergiaPelaVersao checks.
    c500->CHV_DOCe = QStringLiteral("CHAVEDOCE");
    TRegistroC501* c501 = C.RegistroC501New();
    c501->CST_PIS = stpisOperCredExcRecTribMercInt;
    c501->VL_ITEM = M("300");
    c501->NAT_BC_CRED = bccEnergiaEletricaTermica;
    c501->VL_BC_PIS = M("300");
    c501->ALIQ_PIS = M("1.65");
    c501->VL_PIS = M("4.95");
    TRegistroC505* c505 = C.RegistroC505New();
    c505->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    c505->VL_ITEM = M("300");
    c505->NAT_BC_CRED = bccEnergiaEletricaTermica;
    c505->VL_BC_COFINS = M("300");
    c505->ALIQ_COFINS = M("7.6");
    c505->VL_COFINS = M("22.8");
    TRegistroC509* c509 = C.RegistroC509New();
    c509->NUM_PROC = QStringLiteral("P6");

    TRegistroC600* c600 = C.RegistroC600New();
    c600->COD_MOD = QStringLiteral("06");
    c600->COD_MUN = 3550308;
    c600->SER = QStringLiteral("1");
    c600->COD_CONS = 1;
    c600->QTD_CONS = 10;
    c600->DT_DOC = EncodeDate(2019, 1, 31);
    c600->VL_DOC = M("1000");
    c600->CONS = 500;
    c600->VL_FORN = M("900");
    c600->VL_TERC = M("100");
    c600->VL_BC_ICMS = M("1000");
    c600->VL_ICMS = M("180");
    c600->VL_PIS = M("16.5");
    c600->VL_COFINS = M("76");
    TRegistroC601* c601 = C.RegistroC601New();
    c601->VL_ITEM = M("1000");
    c601->VL_BC_PIS = M("1000");
    c601->ALIQ_PIS = M("1.65");
    c601->VL_PIS = M("16.5");
    TRegistroC605* c605 = C.RegistroC605New();
    c605->VL_ITEM = M("1000");
    c605->VL_BC_COFINS = M("1000");
    c605->ALIQ_COFINS = M("7.6");
    c605->VL_COFINS = M("76");
    TRegistroC609* c609 = C.RegistroC609New();
    c609->NUM_PROC = QStringLiteral("P7");
    c609->IND_PROC = opOutros;
}

void Sat(TBloco_C& C)
{
    // A C800 coupon with C810, C820 and C830. The C860 summary below, with C870, C880 and C890, is
    // written only for periods from May 2015.
    TRegistroC800* c800 = C.RegistroC800New();
    c800->COD_MOD = QStringLiteral("59");
    c800->NUM_CFE = 123;
    c800->DT_DOC = EncodeDate(2019, 1, 25);
    c800->VL_CFE = V(50);
    c800->VL_PIS = V(0.83);
    c800->VL_COFINS = V(3.8);
    c800->CNPJ_CPF = QStringLiteral("12345678909");
    c800->NR_SAT = QStringLiteral("900001234");
    c800->CHV_CFE = QStringLiteral("CFE1");
    c800->VL_MERC = V(50);
    c800->VL_ICMS = V(9);
    TRegistroC810* c810 = C.RegistroC810New();
    c810->CFOP = QStringLiteral("5102");
    c810->VL_ITEM = M("50");
    c810->COD_ITEM = QStringLiteral("PROD8");
    c810->VL_BC_PIS = V(50);
    c810->ALIQ_PIS = V(1.65);
    c810->VL_PIS = V(0.83);
    c810->VL_BC_COFINS = V(50);
    c810->ALIQ_COFINS = V(7.6);
    c810->VL_COFINS = V(3.8);
    TRegistroC820* c820 = C.RegistroC820New();
    c820->CFOP = QStringLiteral("5405");
    c820->VL_ITEM = M("10");
    // C820 and C880 carry credit by quantity: PIS is 2 units at 0,1 gives 0,2, and COFINS is 2 at
    // 0,5 gives 1.
    c820->COD_ITEM = QStringLiteral("PROD9");
    c820->CST_PIS = stpisQtdeAliquotaUnidade;
    c820->QUANT_BC_PIS = V(2);
    c820->ALIQ_PIS_QUANT = V(0.1);
    c820->VL_PIS = V(0.2);
    c820->CST_COFINS = stcofinsQtdeAliquotaUnidade;
    c820->QUANT_BC_COFINS = V(2);
    c820->ALIQ_COFINS_QUANT = V(0.5);
    c820->VL_COFINS = V(1);
    TRegistroC830* c830 = C.RegistroC830New();
    c830->NUM_PROC = QStringLiteral("P8");
    c830->IND_PROC = opSecexRFB;

    TRegistroC860* c860 = C.RegistroC860New();
    c860->COD_MOD = QStringLiteral("59");
    c860->NR_SAT = 900001234;
    c860->DT_DOC = EncodeDate(2019, 1, 31);
    c860->DOC_INI = 1;
    c860->DOC_FIM = 99;
    TRegistroC870* c870 = C.RegistroC870New();
    c870->COD_ITEM = QStringLiteral("PROD10");
    c870->CFOP = QStringLiteral("5102");
    c870->VL_ITEM = V(100);
    c870->VL_BC_PIS = V(100);
    c870->ALIQ_PIS = V(1.65);
    c870->VL_PIS = V(1.65);
    c870->VL_BC_COFINS = V(100);
    c870->ALIQ_COFINS = V(7.6);
    c870->VL_COFINS = V(7.6);
    TRegistroC880* c880 = C.RegistroC880New();
    c880->COD_ITEM = QStringLiteral("PROD11");
    c880->CFOP = QStringLiteral("5405");
    c880->VL_ITEM = V(20);
    c880->CST_PIS = stpisQtdeAliquotaUnidade;
    c880->QUANT_BC_PIS = V(4);
    c880->ALIQ_PIS_QUANT = V(0.1);
    c880->VL_PIS = V(0.4);
    c880->CST_COFINS = stcofinsQtdeAliquotaUnidade;
    c880->QUANT_BC_COFINS = V(4);
    c880->ALIQ_COFINS_QUANT = V(0.5);
    c880->VL_COFINS = V(2);
    TRegistroC890* c890 = C.RegistroC890New();
    c890->NUM_PROC = QStringLiteral("P9");
    c890->IND_PROC = opJusticaFederal;
}

void Estabelecimento(TBloco_C& C, const char* cnpj = "11222333000181")
{
    // Every call appends a new establishment, even one with a CNPJ already present. The families
    // built afterwards go under the newest one.
    TRegistroC010* c010 = C.RegistroC010New();
    c010->CNPJ = QString::fromLatin1(cnpj);
    c010->IND_ESCRI = IndEscriIndividualizado;
}

void TodasAsFamilias(TBloco_C& C)
{
    // Depth-first order matters: each family opens its own top-level register under the single
    // C010 made first.
    Estabelecimento(C);
    Documentos(C);
    Consolidacoes(C);
    NotasConsumidor(C);
    Cupons(C);
    Energia(C);
    Sat(C);
}

class BlocoC : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("epc.txt"));
        Periodo(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
        // Every message the component reports is collected. ErrosC keeps those that start with
        // "(C-".
        comp.SetOnError([this](const QString& m) { erros << m; });
        C().RegistroC001->IND_MOV = imComDados;
    }

    TBloco_C& C() { return *comp.Bloco_C(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    void Periodo(TDateTime ini, TDateTime fin)
    {
        comp.SetDT_INI(ini);
        comp.SetDT_FIN(fin);
    }
    // A new file from an empty tree with data announced in block C.
    void Recomeca()
    {
        // The component's generation and tree start over. IND_MOV is set again afterwards, as
        // SetUp does, so block C is written with data.
        comp.CancelaGeracao();
        C().RegistroC001->IND_MOV = imComDados;
    }
    QStringList Arquivo() { return LerLinhas(dir.filePath(QStringLiteral("epc.txt"))); }
    QStringList Gravar()
    {
        // A one-pass write: no explicit WriteBloco_C, and the file is read after block 9.
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return Arquivo();
    }
    QStringList ErrosC() const
    {
        QStringList r;
        // Only block C messages are kept, so a message from another block cannot make these tests
        // fail.
        for (const QString& e : erros)
            if (e.startsWith(QStringLiteral("(C-"))) r << e;
        return r;
    }

    QTemporaryDir dir;
    TOrvoSPEDPisCofins comp;
    QStringList erros;
};

} // namespace

TEST_F(BlocoC, TodasAsFamiliasComOsValoresDoPeriodo)
{
    // The output is compared line for line with the hand-written fixture. Block 9 must agree with
    // it, and no block C error may be raised.
    TodasAsFamilias(C());
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasC(linhas), Esperado("todas_familias.txt"));
    ConfereBloco9(linhas);
    EXPECT_TRUE(ErrosC().isEmpty());
    // Every list below the establishment is emptied once written; the establishment stays for later passes.
    ASSERT_EQ(C().RegistroC001->RegistroC010.Count(), 1);
    const TRegistroC010& c010 = C().RegistroC001->RegistroC010.Items(0);
    EXPECT_EQ(c010.RegistroC100.Count() + c010.RegistroC180.Count() + c010.RegistroC190.Count() +
                  c010.RegistroC380.Count() + c010.RegistroC395.Count() + c010.RegistroC400.Count() +
                  c010.RegistroC490.Count() + c010.RegistroC500.Count() + c010.RegistroC600.Count() +
                  c010.RegistroC800.Count() + c010.RegistroC860.Count(),
              0);
}

TEST_F(BlocoC, DocumentoPelaSituacao)
{
    struct Caso {
        TOrvoCodSit sit;
        const char* linha;
    };
    // Regular, extemporaneous regular and complementary documents keep every field. Cancelled,
    // extemporaneous cancelled and denied documents keep model, series, number and key and drop
    // the participant and all values. An unused number also loses its key.
    const Caso casos[] = {
        {sdfRegular, "|C100|1|0|CLI01|55|00|1|1001|CHAVE1|05012019|06012019|110,00|2|0,00|0,00|100,00|9|10,00|0,00|0,00|"
                     "100,00|18,00|0,00|0,00|0,00|1,65|7,60|0,00|0,00|"},
        {sdfExtRegular, "|C100|1|0|CLI01|55|01|1|1001|CHAVE1|05012019|06012019|110,00|2|0,00|0,00|100,00|9|10,00|0,00|"
                        "0,00|100,00|18,00|0,00|0,00|0,00|1,65|7,60|0,00|0,00|"},
        {sdfCancelado, "|C100|1|0||55|02|1|1001|CHAVE1|||||||||||||||||||||"},
        {sdfExtCancelado, "|C100|1|0||55|03|1|1001|CHAVE1|||||||||||||||||||||"},
        {sdfDenegado, "|C100|1|0||55|04|1|1001|CHAVE1|||||||||||||||||||||"},
        {sdfInutilizado, "|C100|1|0||55|05|1|1001||||||||||||||||||||||"},
        {sdfComplementar, "|C100|1|0|CLI01|55|06|1|1001|CHAVE1|05012019|06012019|110,00|2|0,00|0,00|100,00|9|10,00|0,00|"
                          "0,00|100,00|18,00|0,00|0,00|0,00|1,65|7,60|0,00|0,00|"},
    };
    for (const Caso& c : casos) {
        // The situation's numeric value appears in each failure message, identifying the case.
        SCOPED_TRACE(int(c.sit));
        Recomeca();
        Estabelecimento(C());
        Documentos(C());
        // COD_SIT is changed after building, on the C100 that Documentos created.
        C().RegistroC001->RegistroC010.Last().RegistroC100.Last().COD_SIT = c.sit;
        const QStringList linhas = Gravar();
        EXPECT_EQ(ComCodigo(linhas, "C100"), QStringList{QString::fromLatin1(c.linha)});
        // The children of a cancelled document are written as they stand.
        EXPECT_EQ(ComCodigo(linhas, "C170").size(), 1);
        EXPECT_EQ(ComCodigo(linhas, "C175").size(), 1);
    }
}

TEST_F(BlocoC, FormasPeloPeriodo)
{
    struct Caso {
        int ano, mes;
        const char* pgto; // IND_PGTO of a document without payment
        bool c860;
    };
    // Each case gives the month, the IND_PGTO expected for a document without payment, and whether
    // the C860 family is written: "9" up to June 2012, "2" from July 2012, and C860 from May 2015.
    const Caso casos[] = {{2012, 6, "9", false}, {2012, 7, "2", false}, {2015, 4, "2", false}, {2015, 5, "2", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano * 100 + c.mes);
        Recomeca();
        const TDateTime ini = EncodeDate(c.ano, c.mes, 1);
        // The period runs from the 1st to the last day of the month, taken from DaysInAMonth.
        Periodo(ini, EncodeDate(c.ano, c.mes, DaysInAMonth(c.ano, c.mes)));
        Estabelecimento(C());
        Documentos(C());
        Sat(C());
        const QStringList linhas = Gravar();
        const QStringList c100 = ComCodigo(linhas, "C100");
        ASSERT_EQ(c100.size(), 1);
        // The line begins with a pipe, so section 0 is empty and section 1 is "C100". Section 13
        // is therefore IND_PGTO.
        EXPECT_EQ(c100[0].section(u'|', 13, 13), QString::fromLatin1(c.pgto));
        EXPECT_EQ(ComCodigo(linhas, "C860").size(), c.c860 ? 1 : 0);
        EXPECT_EQ(ComCodigo(linhas, "C870").size(), c.c860 ? 1 : 0);
        // RegistroC860Count counts only the C860 actually written.
        EXPECT_EQ(C().RegistroC860Count, c.c860 ? 1 : 0);
        // Before the summaries exist they are neither written nor dropped.
        EXPECT_EQ(C().RegistroC001->RegistroC010.Last().RegistroC860.Count(), c.c860 ? 0 : 1);
        EXPECT_EQ(ComCodigo(linhas, "C800").size(), 1);
        ConfereBloco9(linhas);
    }
}

TEST_F(BlocoC, ContaDeEnergiaPelaVersao)
{
    // Both forms pad NUM_DOC 4567 to nine digits. With versions 201 and 310 the line ends at
    // VL_COFINS, and only 320 appends CHV_DOCe.
    const QString sem = QStringLiteral("|C500|FOR03|06|00|U|000|000004567|20012019|21012019|300,00|54,00||4,95|22,80|");
    const QString com = QStringLiteral("|C500|FOR03|06|00|U|000|000004567|20012019|21012019|300,00|54,00||4,95|22,80|CHAVEDOCE|");
    for (auto [versao, linha] : {std::pair{vlVersao201, sem}, std::pair{vlVersao310, sem}, std::pair{vlVersao320, com}}) {
        SCOPED_TRACE(int(versao));
        Recomeca();
        // COD_VER in register 0000 chooses the layout that block C follows.
        R0000().COD_VER = versao;
        Estabelecimento(C());
        Energia(C());
        EXPECT_EQ(ComCodigo(Gravar(), "C500"), QStringList{linha});
    }
}

TEST_F(BlocoC, AliquotaZeroDoCupomSatSoVaziaNaSubstituicao)
{
    Estabelecimento(C());
    Sat(C());
    TRegistroC870& c870 = C().RegistroC001->RegistroC010.Last().RegistroC860.Last().RegistroC870.Last();
    // With an ordinary CST, zero rates are written as 0,0000. The second C870, with the
    // substitution CST, has its zero rates written empty.
    c870.ALIQ_PIS = V(0);
    c870.ALIQ_COFINS = V(0);
    // The new C870 goes under the C860 that Sat created. Its unset CFOP is written as 0000.
    TRegistroC870* st = C().RegistroC870New();
    st->CST_PIS = stpisValorAliquotaPorST;
    st->CST_COFINS = stcofinsValorAliquotaPorST;
    st->ALIQ_PIS = V(0);
    st->ALIQ_COFINS = V(0);
    EXPECT_EQ(ComCodigo(Gravar(), "C870"),
              (QStringList{QStringLiteral("|C870|PROD10|5102|100,00|0,00|01|100,00|0,0000|1,65|01|100,00|0,0000|7,60||"),
                           QStringLiteral("|C870||0000|0,00|0,00|05|0,00||0,00|05|0,00||0,00||")}));
}

// A NULL column read into a money field counts as zero instead of ending the whole file.
TEST_F(BlocoC, ValorNuloDeUmCampoMonetarioContaZero)
{
    Estabelecimento(C());
    Documentos(C());
    TRegistroC170& c170 = C().RegistroC001->RegistroC010.Last().RegistroC100.Last().RegistroC170.Last();
    // Null VL_PIS and VL_COFINS are written as 0,00. The null base, an optional field, is written
    // empty, while the rate 1,6500 stays.
    c170.VL_PIS = Nulo();
    c170.VL_COFINS = Nulo();
    c170.VL_BC_PIS = Nulo(); // optional: the empty field
    Sat(C());
    TRegistroC880& c880 = C().RegistroC001->RegistroC010.Last().RegistroC860.Last().RegistroC880.Last();
    // In C880 a null VL_PIS is likewise written as 0,00, with the quantity and unit rate kept.
    c880.VL_PIS = Nulo();
    const QStringList linhas = Gravar();
    EXPECT_EQ(ComCodigo(linhas, "C170"),
              QStringList{QStringLiteral("|C170|1|PROD1|Item|2,00000|UN|100,00|0,00|1|000|5102||100,00|18,00|18,00|0,00|"
                                         "0,00|0,00||99|||||01||1,6500|||0,00|01|100,00|7,6000|||0,00|1.1|")});
    EXPECT_EQ(ComCodigo(linhas, "C880"),
              QStringList{QStringLiteral("|C880|PROD11|5405|20,00|0,00|03|4,000|0,1000|0,00|03|4,000|0,5000|2,00||")});
    ConfereBloco9(linhas);
}

// A credit by unit (a quantity at a rate in reais) has no base in value: its C191/C195 leave the base and the rate in
// percent blank, stored as zero or empty alike; a row with a base in value is written as it stands, zeros too.
TEST_F(BlocoC, CreditoPorUnidadeDasConsolidacoesSemBaseEmValor)
{
    Estabelecimento(C());
    Consolidacoes(C());
    TRegistroC190& c190 = C().RegistroC001->RegistroC010.Last().RegistroC190.Last();
    TRegistroC191& c191 = c190.RegistroC191.Last();
    // Zero base, null rate, 1234,567 units at 0,1234 and value 152,35: the base and the percent
    // rate are written empty.
    c191.VL_BC_PIS = V(0);
    c191.ALIQ_PIS = Nulo();
    c191.QUANT_BC_PIS = V(1234.567);
    c191.ALIQ_PIS_QUANT = V(0.1234);
    c191.VL_PIS = V(152.35);
    // This row has a base of 10 in value, so its zero rate and zero quantity are written as 0,0000
    // and 0,000. Its unset VL_PIS stays empty.
    TRegistroC191* digitado = C().RegistroC191New();
    digitado->CNPJ_CPF_PART = QStringLiteral("11222333000181");
    digitado->CST_PIS = stpisOperCredExcRecTribMercInt;
    digitado->CFOP = 1102;
    digitado->VL_ITEM = M("10");
    digitado->VL_BC_PIS = V(10);
    digitado->ALIQ_PIS = V(0);
    digitado->ALIQ_PIS_QUANT = V(0.5);
    digitado->QUANT_BC_PIS = V(0);
    TRegistroC195& c195 = c190.RegistroC195.Last();
    // The null base and zero rate both come out empty, the same as the C191 above. CFOP is unset
    // and is written as 0000.
    c195.VL_BC_COFINS = Nulo();
    c195.ALIQ_COFINS = V(0);
    c195.QUANT_BC_COFINS = V(1234.567);
    c195.ALIQ_COFINS_QUANT = V(0.5678);
    c195.VL_COFINS = M("700.99");
    const QStringList linhas = Gravar();
    EXPECT_EQ(ComCodigo(linhas, "C191"),
              (QStringList{QStringLiteral("|C191|11222333000181|50|1102|500,00||||1234,567|0,1234|152,35||"),
                           QStringLiteral("|C191|11222333000181|50|1102|10,00||10,00|0,0000|0,000|0,5000|||")}));
    EXPECT_EQ(ComCodigo(linhas, "C195"),
              QStringList{QStringLiteral("|C195|11222333000181|50|0000|500,00||||1234,567|0,5678|700,99||")});
}

// An item's NCM is written as stored: a short one is not padded into another product's code, an empty one stays
// empty (not eight zeros).
TEST_F(BlocoC, NcmDasConsolidacoesComoGravado)
{
    Estabelecimento(C());
    Consolidacoes(C());
    // A seven-digit NCM is written with its seven digits.
    C().RegistroC001->RegistroC010.Last().RegistroC180.Last().COD_NCM = QStringLiteral("8512900");
    const QStringList linhas = Gravar();
    EXPECT_EQ(ComCodigo(linhas, "C180"),
              QStringList{QStringLiteral("|C180|65|01012019|31012019|PROD2|8512900||300,00|")});
    // The C190 never had an NCM, so its field is empty.
    EXPECT_EQ(ComCodigo(linhas, "C190"), QStringList{QStringLiteral("|C190|55|01012019|31012019|PROD3|||500,00|")});
}

TEST_F(BlocoC, EstabelecimentoSemCnpjOuComCnpjInvalido)
{
    // The empty CNPJ is written as fourteen zeros without an error. The bad check digits of the
    // second CNPJ raise one "(C-010)" message, but its line is still written.
    Estabelecimento(C(), "");
    Estabelecimento(C(), "11222333000182");
    Documentos(C());
    comp.IniciaGeracao();
    // The non-closing pass writes both establishments and the first C100. The second Documentos
    // call lands under the second establishment, which is already written.
    comp.WriteBloco_C(false);
    // A re-entry into the last establishment does not check its CNPJ again.
    Documentos(C());
    comp.WriteBloco_C(true);
    comp.WriteBloco_9();
    const QStringList linhas = Arquivo();
    EXPECT_EQ(ComCodigo(linhas, "C010"), (QStringList{QStringLiteral("|C010|00000000000000|2|"),
                                                      QStringLiteral("|C010|11222333000182|2|")}));
    EXPECT_EQ(ErrosC(), QStringList{QStringLiteral("(C-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!")});
    // One C100 per pass, both under the second establishment, and the reopened C010 is not written
    // again.
    EXPECT_EQ(ComCodigo(linhas, "C100").size(), 2);
}

TEST_F(BlocoC, AberturaSemDadosOuSemEstabelecimento)
{
    // Without data the tree is ignored; with data but no establishment only the opener and the closer go out.
    for (TOrvoIndMov mov : {imSemDados, imComDados}) {
        SCOPED_TRACE(int(mov));
        comp.CancelaGeracao();
        C().RegistroC001->IND_MOV = mov;
        // Under imSemDados the full tree is filled and still not written.
        if (mov == imSemDados) TodasAsFamilias(C());
        const QStringList linhas = Gravar();
        // C990 counts 2, the opener and itself.
        EXPECT_EQ(LinhasC(linhas), (QStringList{QStringLiteral("|C001|%1|").arg(int(mov)), QStringLiteral("|C990|2|")}));
        // No register below the opener is counted as written in either case.
        EXPECT_EQ(C().RegistroC010Count + C().RegistroC100Count + C().RegistroC800Count, 0);
        ConfereBloco9(linhas);
    }
}

TEST_F(BlocoC, PassagensContinuamNoUltimoEstabelecimento)
{
    // Each pass appends its lines; the file takes its name once complete, so the passes are read there.
    const int& linhasC = C().RegistroC990->QTD_LIN_C;
    Estabelecimento(C());
    // The documents go under this second establishment, the last one.
    Estabelecimento(C(), "11444777000161");
    Documentos(C());
    comp.IniciaGeracao();
    comp.WriteBloco_C(false);
    const int c1 = linhasC;
    EXPECT_EQ(c1, 9); // C001, C010, C010, C100 with C110, C111, C120, C170, C175
    EXPECT_EQ(C().RegistroC010Count, 2);

    // A new document under the last establishment: only that document.
    TRegistroC100* c100 = C().RegistroC100New();
    c100->NUM_DOC = QStringLiteral("2002");
    comp.WriteBloco_C(false);
    // Only the new C100 is added; the already written establishments are not repeated.
    EXPECT_EQ(linhasC, c1 + 1);
    EXPECT_EQ(C().RegistroC010Count, 2);
    EXPECT_EQ(C().RegistroC100Count, 2);

    // Nothing new: no line at all.
    comp.WriteBloco_C(false);
    EXPECT_EQ(linhasC, c1 + 1);

    // A new establishment: only it and its documents; the closing pass adds C990.
    Estabelecimento(C(), "11444777000161");
    Cupons(C());
    comp.WriteBloco_C(true);
    EXPECT_EQ(C().RegistroC010Count, 3);
    comp.WriteBloco_9();
    const QStringList c = LinhasC(Arquivo());
    // The first c1 lines are the first pass, C001 included once. The next line is the bare C100,
    // where every unset value takes its zero or empty default.
    EXPECT_EQ(ComCodigo(c.mid(0, c1), "C001").size(), 1);
    EXPECT_EQ(c.mid(c1, 1), QStringList{QStringLiteral("|C100|0|0|||00||2002||||0,00|0|0,00|0,00|0,00|0|0,00|0,00|0,00|"
                                                        "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")});
    const QStringList c3 = c.mid(c1 + 1);
    EXPECT_EQ(ComCodigo(c3, "C010"), QStringList{QStringLiteral("|C010|11444777000161|2|")});
    EXPECT_EQ(c3.first(), QStringLiteral("|C010|11444777000161|2|"));
    // C990 counts every block C line, itself included: 9 + 1 + the lines of the third pass.
    EXPECT_EQ(c3.last(), QStringLiteral("|C990|%1|").arg(c1 + 1 + c3.size()));
    ConfereBloco9(Arquivo());
}

// Building and writing in three passes gives the same file as building everything and writing once.
TEST_F(BlocoC, TresPassagensIguaisAUma)
{
    auto parte1 = [this] {
        Estabelecimento(C());
        Documentos(C());
        Consolidacoes(C());
    };
    auto parte2 = [this] {
        NotasConsumidor(C());
        Cupons(C());
    };
    auto parte3 = [this] {
        Estabelecimento(C(), "11444777000161");
        Energia(C());
        Sat(C());
    };
    parte1();
    parte2();
    parte3();
    const QStringList umaVez = Gravar();

    Recomeca();
    // Generation starts before part 1 is built, and each part is written as soon as it is built.
    comp.IniciaGeracao();
    parte1();
    comp.WriteBloco_C(false);
    parte2();
    comp.WriteBloco_C(false);
    parte3();
    comp.WriteBloco_C(true);
    comp.WriteBloco_9();
    const QStringList emPassagens = Arquivo();
    EXPECT_EQ(emPassagens, umaVez);
    // C990 equals the number of block C lines, its own line included.
    EXPECT_EQ(ComCodigo(umaVez, "C990"), QStringList{QStringLiteral("|C990|%1|").arg(LinhasC(umaVez).size())});
    ConfereBloco9(emPassagens);
}

// Single CF-e SAT documents are written after the utility bills and booked in block 9; a cancelled coupon
// whose values were left Null carries only its identification.
TEST_F(BlocoC, CupomSatIndividualCancelado)
{
    Estabelecimento(C());
    TRegistroC800* c800 = C().RegistroC800New();
    c800->COD_MOD = QStringLiteral("59");
    c800->COD_SIT = sdfCancelado;
    c800->NUM_CFE = 124;
    c800->NR_SAT = QStringLiteral("900001234");
    c800->CHV_CFE = QStringLiteral("CFE2");
    // Every value is left NULL, so the cancelled coupon is written with model, situation, number,
    // SAT serial and key only.
    for (QVariant* v : {&c800->VL_CFE, &c800->VL_PIS, &c800->VL_COFINS, &c800->VL_DESC, &c800->VL_MERC,
                        &c800->VL_OUT_DA, &c800->VL_ICMS, &c800->VL_PIS_ST, &c800->VL_COFINS_ST})
        *v = Nulo();
    Energia(C());
    const QStringList linhas = Gravar();
    const QStringList c = LinhasC(linhas);
    // The lines are, in order: C001, C010, C500 to C509 at indexes 2 to 5, C600 to C609 at indexes
    // 6 to 9, C800 at index 10, and C990 at index 11.
    ASSERT_EQ(c.size(), 12); // C001, C010, the C500 and C600 groups, C800, C990
    EXPECT_TRUE(c[9].startsWith(QStringLiteral("|C609|")));
    // NUM_CFE 124 is padded to six digits.
    EXPECT_EQ(c[10], QStringLiteral("|C800|59|02|000124||||||900001234|CFE2|||||||"));
    EXPECT_EQ(C().RegistroC800Count, 1);
    ConfereBloco9(linhas);
}

// A printer's reductions over several passes: its line goes out once, between passes the tree keeps only the
// printer, and the file is the one written in a single pass.
TEST_F(BlocoC, ReducoesDeUmaImpressoraEmVariasPassagens)
{
    // Builds one establishment: printer FAB1 with reductions 10 and 11, and printer FAB2 with
    // reduction 12. passada runs after each of FAB1's reductions.
    const auto montar = [this](const std::function<void()>& passada) {
        const auto impressora = [this](const char* fab) {
            TRegistroC400* c400 = C().RegistroC400New();
            c400->COD_MOD = QStringLiteral("2D");
            c400->ECF_FAB = QString::fromLatin1(fab);
            c400->ECF_CX = 1;
        };
        // The day of the reduction equals its CRZ. Each reduction gets one C481 and one C485 for
        // the item.
        const auto reducao = [this](int crz, const char* item) {
            TRegistroC405* c405 = C().RegistroC405New();
            c405->DT_DOC = EncodeDate(2019, 1, crz);
            c405->CRZ = crz;
            c405->VL_BRT = M("100");
            C().RegistroC481New()->COD_ITEM = QString::fromLatin1(item);
            C().RegistroC485New()->COD_ITEM = QString::fromLatin1(item);
        };
        Estabelecimento(C());
        impressora("FAB1");
        reducao(10, "P1");
        passada();
        reducao(11, "P2");
        passada();
        impressora("FAB2");
        reducao(12, "P3");
    };
    // With an empty callback everything is built first and written in a single pass.
    montar([] {});
    const QStringList umaVez = Gravar();

    Recomeca();
    comp.IniciaGeracao();
    montar([this] {
        // After a non-closing pass only FAB1's C400 is left, with no reductions. The next C405
        // therefore goes under it, and FAB1 is not written twice.
        comp.WriteBloco_C(false);
        const TRegistroC400List& c400 = C().RegistroC001->RegistroC010.Last().RegistroC400;
        ASSERT_EQ(c400.Count(), 1);
        EXPECT_EQ(c400.Last().ECF_FAB, QStringLiteral("FAB1"));
        EXPECT_TRUE(c400.Last().RegistroC405.IsEmpty());
    });
    comp.WriteBloco_C(true);
    comp.WriteBloco_9();
    const QStringList emPassagens = Arquivo();
    EXPECT_EQ(emPassagens, umaVez);
    EXPECT_EQ(ComCodigo(emPassagens, "C400").size(), 2);
    EXPECT_EQ(ComCodigo(emPassagens, "C405").size(), 3);
    EXPECT_EQ(ComCodigo(emPassagens, "C481").size(), 3);
    ConfereBloco9(emPassagens);
    // After the closing pass the printer list is emptied too.
    EXPECT_TRUE(C().RegistroC001->RegistroC010.Last().RegistroC400.IsEmpty());
}
