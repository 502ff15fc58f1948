// Block D written through the file component: hand-written lines of every register, the checks, the D100
// freight codes around July 2012, cancelled documents, the situation tables, variant fields, builders and
// block 9's agreement with the file.
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"

#include "platform/core/Variant.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

// Tests for block D of the PIS/COFINS file component: each test fills a register tree, writes the
// file into a temporary folder, reads the lines back and compares them with a data file or with
// lines built by hand. Messages the component reports through its error callback are collected and
// compared as well, so a test checks both what is written and what is reported. Builders attach
// each new register to the last item of the level above, so tests fill the tree in document order.
// ConfereBloco9 then checks that block 9's counts agree with the file's lines. PrintTo lets
// googletest print a failing QString as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Returns the file's lines without their CRLF endings; an unreadable file gives an empty list, so
// a comparison fails instead of the test stopping.
QStringList LinhasDoArquivo(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Bytes are read as Latin-1 so accented text compares one byte to one character, and lines are
    // split on CRLF only.
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The file ends with CRLF, so the split leaves one empty last piece:
    // "|D001|0|\r\n|D990|2|\r\n" gives three pieces, and the third is dropped here.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Amounts are written in the C locale style with a dot, e.g. M("1500.50"), and the file shows them
// as "1500,50".
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }
// A QVariant of type double holding no value, which the D350, D601 and D605 variant fields use to
// represent a database NULL.
QVariant Nulo() { return QVariant(QMetaType::fromType<double>()); }

// Every 9900 line's count equals the lines of its type, 9990 counts block 9, 9999 counts the file.
void ConfereBloco9(const QStringList& linhas)
{
    // porTipo is counted from the file itself; livro is what the 9900 lines claim.
    QMap<QString, int> porTipo, livro;
    // The leading pipe makes section 0 empty, so section 1 of "|D001|0|" is the register code
    // "D001".
    for (const QString& l : linhas) porTipo[l.section(u'|', 1, 1)] += 1;
    for (const QString& l : linhas)
        if (l.startsWith(u"|9900|")) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    // Equal maps mean no register type is missing from block 9 and no 9900 line names an absent
    // type or a wrong count.
    EXPECT_EQ(livro, porTipo);
    // Block 9 is every line whose code starts with 9, including 9990 and 9999 themselves.
    const auto bloco9 = std::count_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(u"|9"); });
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("|9990|%1|").arg(bloco9));
    // 9999 is the last line and holds the file's total line count, itself included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// A component on a temporary folder; the block D tree is filled by each test.
struct Arquivo {
    // The folder and the written file are removed when the Arquivo goes out of scope.
    QTemporaryDir dir;
    TOrvoSPEDPisCofins c;
    // Only block D messages, those starting with "(D-", are kept, so reports from other blocks do
    // not disturb the comparisons.
    QStringList erros;

    // The default period is January 2019; the freight code test passes its own start date because
    // the D100 code table depends on it.
    explicit Arquivo(TDateTime ini = EncodeDate(2019, 1, 1), TDateTime fin = EncodeDate(2019, 1, 31))
    {
        c.SetPath(dir.path());
        c.SetArquivo(QStringLiteral("epc.txt"));
        c.SetDT_INI(ini);
        c.SetDT_FIN(fin);
        // The lambda captures this, so the object must stay where it was built while the component
        // can still report.
        c.SetOnError([this](const QString& m) {
            if (m.startsWith(u"(D-")) erros << m;
        });
        // The 0000 line is filled so that the file opens with a complete header before block D.
        TRegistro0000& r = *c.Bloco_0()->Registro0000New();
        r.NOME = QStringLiteral("TRANSPORTES TESTE LTDA");
        r.CNPJ = QStringLiteral("11222333000181");
        r.UF = QStringLiteral("SP");
        r.COD_MUN = 3550308;
        // D001 is created with data, so everything the tests add below it is written.
        D().RegistroD001New()->IND_MOV = imComDados;
    }
    TBloco_D& D() { return *c.Bloco_D(); }
    QStringList Linhas() const { return LinhasDoArquivo(c.Path() + c.Arquivo()); }
    // Writes the whole file and returns its block D lines.
    QStringList Gravar()
    {
        // Generation is started before any block is written, as in the test that writes only block
        // D.
        c.IniciaGeracao();
        c.WriteBloco_9();
        QStringList d;
        // Only block D lines are returned; block 9 is checked separately through Linhas.
        for (const QString& l : Linhas())
            if (l.startsWith(u"|D")) d << l;
        return d;
    }
    // One establishment with one document of the group the builder adds.
    template <class T>
    T* Um(T* (TBloco_D::*builder)())
    {
        // The establishment gets a CNPJ with valid check digits, so the only messages left are
        // those about the document.
        D().RegistroD010New()->CNPJ = QStringLiteral("11222333000181");
        // The builder is called through a member pointer, so it hangs under the establishment just
        // added.
        return (D().*builder)();
    }
};

// Field 0 is the register code; n + 1 skips the empty section before the first pipe, e.g.
// Campo("|D100|0|1|", 1) is "0".
QString Campo(const QString& linha, int n) { return linha.section(u'|', n + 1, n + 1); }

// A line from its fields, register code first.
QString L(std::initializer_list<QString> campos) { return u'|' + QStringList(campos).join(u'|') + u'|'; }

// Every register of the block, filled through the builders in document order.
void PreencheCompleto(TBloco_D& d)
{
    d.RegistroD010New()->CNPJ = QStringLiteral("11222333000181");

    // Each builder hangs its register from the last item of the level above, so the calls below
    // must keep this order.
    TRegistroD100* d100 = d.RegistroD100New();
    d100->IND_OPER = QStringLiteral("0");
    d100->IND_EMIT = iedfTerceiro;
    d100->COD_PART = QStringLiteral("F001");
    d100->COD_MOD = QStringLiteral("57");
    d100->COD_SIT = sdfRegular;
    d100->SER = QStringLiteral("1");
    d100->NUM_DOC = QStringLiteral("1234");
    d100->CHV_CTE = QStringLiteral("35190111222333000181570010000012341000012345");
    d100->DT_DOC = EncodeDate(2019, 1, 10);
    d100->DT_A_P = EncodeDate(2019, 1, 11);
    d100->TP_CT_e = QStringLiteral("0");
    d100->VL_DOC = M("1500.50");
    d100->IND_FRT = tfPorContaDestinatario;
    d100->VL_SERV = M("1500.50");
    d100->VL_BC_ICMS = M("1500.50");
    d100->VL_ICMS = M("180.06");
    d100->COD_CTA = QStringLiteral("3.1.1");
    // D101 and D105 go under the D100 just built, and D111 goes under that same D100.
    TRegistroD101* d101 = d.RegistroD101New();
    d101->IND_NAT_FRT = nfcCompraGeraCred;
    d101->VL_ITEM = M("1500.50");
    d101->CST_PIS = stpisOperCredExcRecTribMercInt;
    d101->NAT_BC_CRED = bccArmazenagemMercadoria;
    d101->VL_BC_PIS = M("1500.50");
    d101->ALIQ_PIS = 1.65;
    d101->VL_PIS = M("24.76");
    d101->COD_CTA = QStringLiteral("3.1.1");
    TRegistroD105* d105 = d.RegistroD105New();
    d105->IND_NAT_FRT = nfcOutras;
    d105->VL_ITEM = M("1500.50");
    d105->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    d105->VL_BC_COFINS = M("1500.50");
    d105->ALIQ_COFINS = 7.6;
    d105->VL_COFINS = M("114.04");
    TRegistroD111* d111 = d.RegistroD111New();
    d111->NUM_PROC = QStringLiteral("123");
    d111->IND_PROC = opSecexRFB;

    TRegistroD200* d200 = d.RegistroD200New();
    d200->COD_MOD = QStringLiteral("07");
    d200->COD_SIT = sdfExtRegular;
    d200->SER = QStringLiteral("A");
    d200->NUM_DOC_INI = 1234;
    d200->NUM_DOC_FIN = 1300;
    d200->CFOP = 5357;
    d200->DT_REF = EncodeDate(2019, 1, 31);
    d200->VL_DOC = M("980");
    d200->VL_DESC = M("0.5");
    TRegistroD201* d201 = d.RegistroD201New();
    d201->CST_PIS = stpisValorAliquotaNormal;
    d201->VL_ITEM = M("980");
    d201->VL_BC_PIS = M("980");
    d201->ALIQ_PIS = 0.65;
    d201->VL_PIS = M("6.37");
    d201->COD_CTA = QStringLiteral("4.1");
    TRegistroD205* d205 = d.RegistroD205New();
    d205->CST_COFINS = stcofinsValorAliquotaNormal;
    d205->VL_ITEM = M("980");
    d205->VL_BC_COFINS = M("980");
    d205->ALIQ_COFINS = 3;
    d205->VL_COFINS = M("29.4");
    d205->COD_CTA = QStringLiteral("4.1");
    TRegistroD209* d209 = d.RegistroD209New();
    d209->NUM_PROC = QStringLiteral("0001");
    d209->IND_PROC = opJusticaFederal;

    TRegistroD300* d300 = d.RegistroD300New();
    d300->COD_MOD = QStringLiteral("13");
    d300->SER = QStringLiteral("U");
    d300->SUB = 7;
    d300->NUM_DOC_INI = 1234;
    d300->NUM_DOC_FIN = 1240;
    d300->CFOP = 5357;
    d300->DT_REF = EncodeDate(2019, 1, 31);
    d300->VL_DOC = M("250.25");
    d300->CST_PIS = stpisAliquotaZero;
    d300->CST_COFINS = stcofinsAliquotaZero;
    TRegistroD309* d309 = d.RegistroD309New();
    d309->NUM_PROC = QStringLiteral("PROC9");
    d309->IND_PROC = opOutros;

    // D350's variant fields take a mix of values: doubles, a Currency inside a QVariant, null
    // variants and a plain int.
    TRegistroD350* d350 = d.RegistroD350New();
    d350->COD_MOD = QStringLiteral("2E");
    d350->ECF_MOD = QStringLiteral("MP-4000");
    d350->ECF_FAB = QStringLiteral("BE091010100011223344");
    d350->DT_DOC = EncodeDate(2019, 1, 15);
    d350->CRO = 2;
    d350->CRZ = 345;
    d350->NUM_COO_FIN = 12345;
    d350->GT_FIN = M("123456.78");
    d350->VL_BRT = M("1000");
    d350->CST_PIS = stpisValorAliquotaNormal;
    // A double in a variant money field is written as an amount, like a Currency.
    d350->VL_BC_PIS = 1000.0;
    d350->ALIQ_PIS = 1.65;
    d350->QUANT_BC_PIS = 10.5;
    d350->VL_PIS = QVariant::fromValue(M("16.5"));
    d350->CST_COFINS = stcofinsValorAliquotaNormal;
    d350->VL_BC_COFINS = Nulo();
    d350->ALIQ_COFINS = Nulo();
    d350->ALIQ_COFINS_QUANT = 0.0;
    d350->VL_COFINS = 76;
    d350->COD_CTA = QStringLiteral("4.2");
    TRegistroD359* d359 = d.RegistroD359New();
    d359->NUM_PROC = QStringLiteral("0002");
    d359->IND_PROC = opSecexRFB;

    TRegistroD500* d500 = d.RegistroD500New();
    d500->IND_OPER = itoPrestado;
    d500->IND_EMIT = iedfProprio;
    d500->COD_PART = QStringLiteral("C010");
    d500->COD_MOD = QStringLiteral("22");
    // A cancelled D500 whose amounts are all non-zero, so every amount is still written.
    d500->COD_SIT = sdfCancelado;
    d500->SER = QStringLiteral("1");
    d500->NUM_DOC = 1234;
    d500->DT_DOC = EncodeDate(2019, 1, 5);
    d500->VL_DOC = M("89.9");
    d500->VL_SERV = M("89.9");
    d500->VL_BC_ICMS = M("89.9");
    d500->VL_ICMS = M("22.48");
    d500->VL_PIS = M("0.58");
    d500->VL_COFINS = M("2.7");
    TRegistroD501* d501 = d.RegistroD501New();
    d501->CST_PIS = stpisOperCredRecTribNaoTribMercInt;
    d501->VL_ITEM = M("89.9");
    d501->NAT_BC_CRED = bccAqServUtiComoInsumo;
    d501->VL_BC_PIS = M("89.9");
    d501->ALIQ_PIS = 1.65;
    d501->VL_PIS = M("1.48");
    TRegistroD505* d505 = d.RegistroD505New();
    d505->CST_COFINS = stcofinsOperCredRecTribNaoTribMercInt;
    d505->VL_ITEM = M("89.9");
    d505->VL_BC_COFINS = M("89.9");
    d505->ALIQ_COFINS = 7.6;
    d505->VL_COFINS = M("6.83");
    TRegistroD509* d509 = d.RegistroD509New();
    d509->NUM_PROC = QStringLiteral("5000");
    d509->IND_PROC = opNenhum;

    TRegistroD600* d600 = d.RegistroD600New();
    d600->COD_MOD = QStringLiteral("21");
    d600->COD_MUN = 3550308;
    d600->SUB = 1;
    d600->IND_REC = irCFaturamento;
    d600->QTD_CONS = 1500;
    d600->DT_DOC_INI = EncodeDate(2019, 1, 1);
    d600->DT_DOC_FIN = EncodeDate(2019, 1, 31);
    d600->VL_DOC = M("10000");
    d600->VL_DESC = M("100");
    d600->VL_SERV = M("9900");
    d600->VL_BC_ICMS = M("9900");
    d600->VL_ICMS = M("2475");
    d600->VL_PIS = M("64.35");
    d600->VL_COFINS = M("297");
    TRegistroD601* d601 = d.RegistroD601New();
    d601->COD_CLASS = 101;
    d601->VL_ITEM = 9900.0;
    d601->CST_PIS = stpisOutrasOperacoesSaida;
    d601->VL_BC_PIS = 9900.0;
    d601->ALIQ_PIS = 0.65;
    d601->VL_PIS = Nulo(); // a database NULL is written as zero instead of ending the file
    TRegistroD605* d605 = d.RegistroD605New();
    d605->COD_CLASS = 101;
    d605->VL_ITEM = 9900.0;
    // An explicit zero in a variant field, as opposed to the fields left unset.
    d605->VL_DESC = 0.0;
    d605->CST_COFINS = stcofinsOutrasOperacoesSaida;
    d605->VL_BC_COFINS = 9900.0;
    d605->ALIQ_COFINS = 3.0;
    TRegistroD609* d609 = d.RegistroD609New();
    d609->NUM_PROC = QStringLiteral("X1");
    d609->IND_PROC = opJusticaFederal;
}

} // namespace

TEST(BlocoD, EveryRegisterMatchesTheHandWrittenLinesAndBlock9)
{
    Arquivo a;
    PreencheCompleto(a.D());
    const QStringList d = a.Gravar();
    // The expected block D lines come from a data file under the test data folder that the build
    // defines.
    EXPECT_EQ(d, LinhasDoArquivo(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/blocod/completo_2019-01.txt")));
    EXPECT_TRUE(a.erros.isEmpty()) << a.erros.join('\n').toStdString();
    ConfereBloco9(a.Linhas());

    const TBloco_D& b = a.D();
    // 23 lines: D001, one of each of the 21 registers in the list below, and D990.
    EXPECT_EQ(b.RegistroD990->QTD_LIN_D, 23);
    // Writing fills a count for each register type, and each one is built exactly once in
    // PreencheCompleto.
    for (int n : {b.RegistroD010Count, b.RegistroD100Count, b.RegistroD101Count, b.RegistroD105Count, b.RegistroD111Count,
                  b.RegistroD200Count, b.RegistroD201Count, b.RegistroD205Count, b.RegistroD209Count, b.RegistroD300Count,
                  b.RegistroD309Count, b.RegistroD350Count, b.RegistroD359Count, b.RegistroD500Count, b.RegistroD501Count,
                  b.RegistroD505Count, b.RegistroD509Count, b.RegistroD600Count, b.RegistroD601Count, b.RegistroD605Count,
                  b.RegistroD609Count})
        EXPECT_EQ(n, 1);
    // Writing changes no field of the tree.
    const TRegistroD100& d100 = b.RegistroD001->RegistroD010[0].RegistroD100[0];
    // IND_FRT keeps its enumeration value after writing, although the file holds its code.
    EXPECT_EQ(d100.IND_FRT, tfPorContaDestinatario);
    // VL_DESC was never set and is still a default Currency after writing.
    EXPECT_EQ(d100.VL_DESC, Currency());
}

TEST(BlocoD, OpenerAloneAndOpenerWithoutData)
{
    {
        Arquivo a;
        // With data but no establishments, only the opener and the closer are written, and D990
        // counts both.
        EXPECT_EQ(a.Gravar(), (QStringList{"|D001|0|", "|D990|2|"}));
        EXPECT_EQ(a.D().RegistroD990->QTD_LIN_D, 2);
    }
    {
        // Without data nothing below D001 is written or counted, whatever the tree holds.
        Arquivo a;
        PreencheCompleto(a.D());
        // The whole tree built by PreencheCompleto stays in place; only the movement indicator
        // changes.
        a.D().RegistroD001->IND_MOV = imSemDados;
        EXPECT_EQ(a.Gravar(), (QStringList{"|D001|1|", "|D990|2|"}));
        // The counts stay zero because the writer does not descend below D001.
        EXPECT_EQ(a.D().RegistroD010Count, 0);
        EXPECT_EQ(a.D().RegistroD100Count, 0);
        EXPECT_EQ(a.D().RegistroD601Count, 0);
        ConfereBloco9(a.Linhas());
    }
}

// The establishment's CNPJ is checked and written all the same; an empty one passes and becomes 14 zeros.
TEST(BlocoD, EstablishmentCnpjCheck)
{
    Arquivo a;
    // The check digits differ from the valid 11222333000181, so one message is expected, but the
    // line is still written unchanged.
    a.D().RegistroD010New()->CNPJ = QStringLiteral("11222333000182");
    // An establishment with no CNPJ raises no message.
    a.D().RegistroD010New();
    // D990 counts D001, the two D010 lines and itself.
    EXPECT_EQ(a.Gravar(), (QStringList{"|D001|0|", "|D010|11222333000182|", "|D010|00000000000000|", "|D990|4|"}));
    EXPECT_EQ(a.erros, QStringList{"(D-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!"});
}

// Model lists are searched for the model as a piece of their text; each failure is reported once and the
// line is still written.
TEST(BlocoD, DocumentModelChecks)
{
    struct Caso {
        const char* reg;
        const char* modelo;
        bool valido;
    };
    // "5" passes only because it is searched for as a piece of a model list's text; "65" is not
    // found, and an empty model is reported.
    const Caso casos[] = {
        {"D100", "57", true},  {"D100", "5", true},   {"D100", "8B", true}, {"D100", "65", false},
        {"D100", "", false},   {"D200", "07", true},  {"D200", "21", false}, {"D300", "18", true},
        {"D300", "57", false}, {"D350", "2E", true},  {"D350", "2D", false}, {"D500", "22", true},
        {"D500", "57", false}, {"D600", "21", true},  {"D600", "06", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.reg) + " " + k.modelo);
        Arquivo a;
        const QString modelo = QString::fromLatin1(k.modelo);
        const QString reg = QString::fromLatin1(k.reg);
        if (reg == u"D100") a.Um(&TBloco_D::RegistroD100New)->COD_MOD = modelo;
        if (reg == u"D200") a.Um(&TBloco_D::RegistroD200New)->COD_MOD = modelo;
        if (reg == u"D300") a.Um(&TBloco_D::RegistroD300New)->COD_MOD = modelo;
        if (reg == u"D350") a.Um(&TBloco_D::RegistroD350New)->COD_MOD = modelo;
        if (reg == u"D500") a.Um(&TBloco_D::RegistroD500New)->COD_MOD = modelo;
        if (reg == u"D600") a.Um(&TBloco_D::RegistroD600New)->COD_MOD = modelo;
        const QStringList d = a.Gravar();
        // D001, D010, the document and D990, whether or not the model passed.
        ASSERT_EQ(d.size(), 4);
        EXPECT_EQ(Campo(d[2], 0), reg);
        QStringList esperado;
        if (!k.valido)
            esperado << QStringLiteral("(D-%1) O Modelo do Documento \"%2\" é inválido!").arg(reg.mid(1), modelo);
        EXPECT_EQ(a.erros, esperado);
    }
}

// D100 freight codes: the table of July 2012 on, and the older one (which swaps 0/1/2 and has no code for
// own-vehicle freight: empty and reported). The threshold is a fixed date, whatever the regional settings.
TEST(BlocoD, FreightCodeByPeriodStart)
{
    // The date threshold must not depend on the locale, so an English locale is set here and the C
    // locale is restored at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        TOrvoIndFrt frete;
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {tfPorContaEmitente, "1", "0"},          {tfPorContaDestinatario, "2", "1"},
        {tfPorContaTerceiros, "0", "2"},         {tfProprioPorContaEmitente, "", "3"},
        {tfProprioPorContaDestinatario, "", "4"}, {tfSemCobrancaFrete, "9", "9"},
        {tfNenhum, "", ""},
    };
    for (const Caso& k : casos) {
        for (const bool depois : {false, true}) {
            // Scope label: frete times ten plus 1 after the threshold, e.g. enumeration value 2
            // after July gives 21.
            SCOPED_TRACE(int(k.frete) * 10 + int(depois));
            // Only the period start moves, 30/06/2012 or 01/07/2012; both periods end on
            // 31/07/2012.
            Arquivo a(depois ? EncodeDate(2012, 7, 1) : EncodeDate(2012, 6, 30), EncodeDate(2012, 7, 31));
            TRegistroD100* d100 = a.Um(&TBloco_D::RegistroD100New);
            d100->COD_MOD = QStringLiteral("57");
            // The document number is part of the message for a freight type that has no code.
            d100->NUM_DOC = QStringLiteral("77");
            d100->IND_FRT = k.frete;
            const QStringList d = a.Gravar();
            ASSERT_EQ(d.size(), 4);
            // Field 16 of D100 is IND_FRT.
            EXPECT_EQ(Campo(d[2], 16), QString::fromLatin1(depois ? k.depois : k.antes));
            // Only the two own-vehicle types lack a code, and only before the threshold; tfNenhum
            // is written empty without a message.
            const bool semCodigo = !depois && (k.frete == tfProprioPorContaEmitente || k.frete == tfProprioPorContaDestinatario);
            QStringList esperado;
            if (semCodigo)
                esperado << QStringLiteral("(D-100) Documento \"77\": o indicador do tipo do frete não tem código em "
                                           "períodos anteriores a 01/07/2012; o campo IND_FRT foi gravado vazio!");
            EXPECT_EQ(a.erros, esperado);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// Cancelled, denied and voided documents leave their zero amounts empty; non-zero amounts and every other
// field are written as usual.
TEST(BlocoD, CancelledDocumentLeavesZeroAmountsEmpty)
{
    // Every situation from sdfRegular to sdfEspecial; the code written is "0" followed by the
    // value, from "00" to "08".
    for (int s = sdfRegular; s <= sdfEspecial; ++s) {
        const auto sit = TOrvoCodSit(s);
        SCOPED_TRACE(s);
        Arquivo a;
        TRegistroD100* d100 = a.Um(&TBloco_D::RegistroD100New);
        d100->COD_MOD = QStringLiteral("57");
        d100->COD_SIT = sit;
        // VL_DESC and VL_ICMS are non-zero, so they are written even for a cancelled document.
        d100->VL_DESC = M("5");
        d100->VL_ICMS = M("0.01");
        const QStringList d = a.Gravar();
        ASSERT_EQ(d.size(), 4);
        const bool cancelado = sit == sdfCancelado || sit == sdfExtCancelado || sit == sdfDenegado || sit == sdfInutilizado;
        // Every other amount is zero: empty for the four cancelled situations, "0,00" for the
        // rest.
        const QString z = cancelado ? QString() : QStringLiteral("0,00");
        EXPECT_EQ(d[2], L({"D100", "", "0", "", "57", QStringLiteral("0%1").arg(s), "", "", "", "", "", "", "", "", z,
                           "5,00", "0", z, z, "0,01", z, "", ""}));
    }
}

// D200 and D500 take only some situations; the others have no code: empty field, reported.
TEST(BlocoD, SituationTablesOfD200AndD500)
{
    // Indexed by situation value; an empty entry means the register has no code for that
    // situation.
    const char* d200[] = {"00", "01", "", "", "", "", "06", "07", "08"};
    const char* d500[] = {"00", "01", "02", "03", "", "", "06", "07", "08"};
    for (int s = sdfRegular; s <= sdfEspecial; ++s) {
        SCOPED_TRACE(s);
        Arquivo a;
        TRegistroD200* r200 = a.Um(&TBloco_D::RegistroD200New);
        r200->COD_MOD = QStringLiteral("07");
        r200->COD_SIT = TOrvoCodSit(s);
        // The D500 goes under the same establishment, so d[2] is the D200 and d[3] is the D500.
        TRegistroD500* r500 = a.D().RegistroD500New();
        r500->COD_MOD = QStringLiteral("21");
        r500->COD_SIT = TOrvoCodSit(s);
        const QStringList d = a.Gravar();
        ASSERT_EQ(d.size(), 5);
        // COD_SIT is field 2 of D200 and field 5 of D500.
        EXPECT_EQ(Campo(d[2], 2), QString::fromLatin1(d200[s]));
        EXPECT_EQ(Campo(d[3], 5), QString::fromLatin1(d500[s]));
        QStringList esperado;
        const QString codigo = QStringLiteral("0%1").arg(s);
        // An empty code means one message for that register; a situation missing from both tables
        // gives two messages, D200's first.
        if (!*d200[s])
            esperado << QStringLiteral("(D-200) A situação do documento \"%1\" não se aplica a este registro; o campo "
                                       "COD_SIT foi gravado vazio!").arg(codigo);
        if (!*d500[s])
            esperado << QStringLiteral("(D-500) A situação do documento \"%1\" não se aplica a este registro; o campo "
                                       "COD_SIT foi gravado vazio!").arg(codigo);
        EXPECT_EQ(a.erros, esperado);
    }
}

// A fresh register: text(n) and number(n) fields as zeros, money 0,00, dates and optional fields empty,
// enumerations at their first value's code.
TEST(BlocoD, FreshRegistersWriteTheirDefaults)
{
    Arquivo a;
    a.D().RegistroD010New();
    a.D().RegistroD200New();
    a.D().RegistroD350New();
    a.D().RegistroD600New();
    a.D().RegistroD601New();
    a.D().RegistroD605New();
    const QStringList d = a.Gravar();
    const QString z = QStringLiteral("0,00");
    // Number and text fields are padded to their width with zeros, e.g. "000000000" for a
    // nine-digit field; D990 counts eight lines.
    EXPECT_EQ(d, (QStringList{
                     "|D001|0|",
                     "|D010|00000000000000|",
                     L({"D200", "", "00", "", "", "000000000", "000000000", "0000", "", z, z}),
                     L({"D350", "", "", "", "", "000", "000000", "000000", z, z, "01", "", "", "", "", "", "01", "", "",
                        "", "", "", ""}),
                     L({"D600", "", "0000000", "", "000", "0", "0000000000", "", "", z, z, z, z, z, z, z, z, z, z}),
                     L({"D601", "0000", "", "", "01", "", "", z, ""}),
                     L({"D605", "0000", "", "", "01", "", "", "", ""}),
                     "|D990|8|",
                 }));
}

// Every credit basis code, also an empty one right after a coded line of the same list.
TEST(BlocoD, CreditBasisCodes)
{
    Arquivo a;
    a.Um(&TBloco_D::RegistroD500New)->COD_MOD = QStringLiteral("21");
    // One D501 per credit basis code, all under the same D500.
    for (int v = bccVazio; v <= bccEstoqueAberturaBens; ++v) a.D().RegistroD501New()->NAT_BC_CRED = TOrvoNatBcCred(v);
    a.D().RegistroD501New()->NAT_BC_CRED = bccVazio;
    const QStringList d = a.Gravar();
    // D001, D010, D500 and D990, plus 19 coded lines from the loop and one extra empty line.
    ASSERT_EQ(d.size(), 4 + 20);
    for (int v = bccVazio; v <= bccEstoqueAberturaBens; ++v)
        EXPECT_EQ(Campo(d[3 + v], 3), v == 0 ? QString() : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
    // The extra line follows the "18" line and is still empty, so no code carries over from the
    // previous line.
    EXPECT_EQ(Campo(d[3 + 19], 3), QString());
}

// A text in an optional money field is not a number: the writing stops with the text writer's error.
TEST(BlocoD, TextInOptionalMoneyRaises)
{
    Arquivo a;
    a.Um(&TBloco_D::RegistroD600New)->COD_MOD = QStringLiteral("21");
    // The text is set in a variant money field where a number is expected.
    a.D().RegistroD605New()->VL_COFINS = QStringLiteral("12,50");
    // Generation is started and then only block D is written, so the exception can only come from
    // that block.
    a.c.IniciaGeracao();
    try {
        a.c.WriteBloco_D();
        FAIL() << "no exception";
    } catch (const EOrvoTXTClassErro& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
}

// Builders hang from the last item of every level and fail with the list's index error, adding nothing,
// when a level above is empty.
TEST(BlocoD, BuildersNeedTheirParents)
{
    TBloco_D b;
    // Without a D010 there is no last establishment to hang a D100 from.
    EXPECT_THROW(b.RegistroD100New(), EListError);
    b.RegistroD010New();
    // An establishment exists, but there is no document of any group for these children to hang
    // from.
    EXPECT_THROW(b.RegistroD101New(), EListError);
    EXPECT_THROW(b.RegistroD105New(), EListError);
    EXPECT_THROW(b.RegistroD111New(), EListError);
    EXPECT_THROW(b.RegistroD201New(), EListError);
    EXPECT_THROW(b.RegistroD309New(), EListError);
    EXPECT_THROW(b.RegistroD359New(), EListError);
    EXPECT_THROW(b.RegistroD509New(), EListError);
    EXPECT_THROW(b.RegistroD609New(), EListError);
    const TRegistroD010& d010 = b.RegistroD001->RegistroD010[0];
    // None of the failed builders left a register behind.
    EXPECT_EQ(d010.RegistroD100.Count() + d010.RegistroD200.Count() + d010.RegistroD600.Count(), 0);

    // Depth first: the children go under the last parent of the last establishment.
    b.RegistroD100New();
    // The D101 must go under this second D100, not the first.
    TRegistroD100* segundo = b.RegistroD100New();
    TRegistroD101* d101 = b.RegistroD101New();
    EXPECT_EQ(&segundo->RegistroD101[0], d101);
    // A new establishment becomes the last one, so the next D600 goes under it.
    TRegistroD010* outro = b.RegistroD010New();
    TRegistroD600* d600 = b.RegistroD600New();
    EXPECT_EQ(&outro->RegistroD600[0], d600);
    // The builder returns the block's single D001, the one RegistroD001 already holds.
    EXPECT_EQ(b.RegistroD001New(), b.RegistroD001.get());
}

TEST(BlocoD, LimpaRegistrosStartsAnEmptyTree)
{
    Arquivo a;
    PreencheCompleto(a.D());
    a.Gravar();
    // Clears the tree that was filled and written above.
    a.D().LimpaRegistros();
    EXPECT_EQ(a.D().RegistroD001->RegistroD010.Count(), 0);
    // After clearing, the movement indicator reads imComDados.
    EXPECT_EQ(a.D().RegistroD001->IND_MOV, imComDados);
    // The line count and the register counts set by the earlier writing are reset to zero.
    EXPECT_EQ(a.D().RegistroD990->QTD_LIN_D, 0);
    EXPECT_EQ(a.D().RegistroD100Count, 0);
    EXPECT_EQ(a.D().RegistroD609Count, 0);
}
