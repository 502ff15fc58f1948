// Block F written through the file component: hand-written lines of every register (the process registers
// of the consolidations included), the 2012 gate of the consolidated revenue, F205 by the regime of 0110,
// the field words that differ between twin registers, code tables, builders and block 9's agreement.
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

// gtest picks up this overload when printing a QString in a failure message, so mismatched lines
// show as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a written file back as its lines. The bytes are decoded as Latin-1 and split on CR LF. A
// file that cannot be opened gives an empty list, so a comparison against it fails instead of
// crashing.
QStringList LinhasDoArquivo(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // Every register ends in CR LF, so the split leaves one empty string after the last line.
    // Dropping it makes the list hold exactly the register lines, which ConfereBloco9 needs when
    // it matches 9999 against the list size.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Builds a Currency from decimal text such as "16.5". The tests use it for every Currency field;
// some rates elsewhere are plain doubles.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }

// Returns field n of a pipe-delimited line, with the register code as field 0. Because the line
// starts with '|', section 0 is empty and section n+1 holds field n. For "|F111|123||", field 0 is
// "F111", field 1 is "123" and field 2 is empty.
QString Campo(const QString& linha, int n) { return linha.section(u'|', n + 1, n + 1); }

// Every 9900 line's count equals the lines of its type, 9990 counts block 9, 9999 counts the file.
void ConfereBloco9(const QStringList& linhas)
{
    // porTipo counts every line, the 9900 lines included, by its register code. livro holds the
    // counts the 9900 lines claim. The two maps are equal only if each type present has a 9900
    // line with its exact count and no 9900 line names an absent type.
    QMap<QString, int> porTipo, livro;
    for (const QString& l : linhas) porTipo[l.section(u'|', 1, 1)] += 1;
    for (const QString& l : linhas)
        if (l.startsWith(u"|9900|")) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    EXPECT_EQ(livro, porTipo);
    // Every line starting with "|9" is counted, 9990 and 9999 themselves included. So 9990 must be
    // the second-to-last line, and 9999 must equal the size of the whole file.
    const auto bloco9 = std::count_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(u"|9"); });
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("|9990|%1|").arg(bloco9));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// A component on a temporary folder; the block F tree is filled by each test.
struct Arquivo {
    // Declared before c, so c is destroyed first and the folder it wrote into is removed
    // afterwards.
    QTemporaryDir dir;
    TOrvoSPEDPisCofins c;
    // Only messages starting with "(F-" are kept, so reports from other blocks cannot fail a block
    // F test.
    QStringList erros;

    // The default period, January 2019, is past the 2012 gate, so the consolidated revenue
    // registers are written unless a test passes its own dates.
    explicit Arquivo(TDateTime ini = EncodeDate(2019, 1, 1), TDateTime fin = EncodeDate(2019, 1, 31))
    {
        c.SetPath(dir.path());
        c.SetArquivo(QStringLiteral("epc.txt"));
        c.SetDT_INI(ini);
        c.SetDT_FIN(fin);
        c.SetOnError([this](const QString& m) {
            if (m.startsWith(u"(F-")) erros << m;
        });
        // A 0000 register is filled so the file has its opening register. F001 is created here
        // with data announced, so each test only adds registers below it.
        TRegistro0000& r = *c.Bloco_0()->Registro0000New();
        r.NOME = QStringLiteral("INCORPORADORA TESTE LTDA");
        r.CNPJ = QStringLiteral("11222333000181");
        r.UF = QStringLiteral("SP");
        r.COD_MUN = 3550308;
        F().RegistroF001New()->IND_MOV = imComDados;
    }
    TBloco_F& F() { return *c.Bloco_F(); }
    // Re-reads the whole file, every block, for ConfereBloco9; Gravar keeps only block F.
    QStringList Linhas() const { return LinhasDoArquivo(c.Path() + c.Arquivo()); }
    // Writes the whole file and returns its block F lines.
    QStringList Gravar()
    {
        // The file is generated and then closed by block 9, in that order. The filter keeps lines
        // whose register code starts with F, in file order.
        c.IniciaGeracao();
        c.WriteBloco_9();
        QStringList f;
        for (const QString& l : Linhas())
            if (l.startsWith(u"|F")) f << l;
        return f;
    }
    // The line of one register type in the block written.
    QString Linha(const QStringList& linhas, const char* reg) const
    {
        // Returns the first line of that type, or an empty string when none was written; Campo
        // then yields empty fields.
        for (const QString& l : linhas)
            if (Campo(l, 0) == QLatin1String(reg)) return l;
        return QString();
    }
};

// Builds one register of every block F type under a single F010. Each child comes right after its
// parent, because every builder hangs the new item on the last item of the level above. The
// amounts agree with their rates. For example, F100 has a base of 1000, which gives 16.5 for PIS
// at 1.65 and 76 for COFINS at 7.6.
void PreencheCompleto(TBloco_F& f)
{
    f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");

    TRegistroF100* f100 = f.RegistroF100New();
    f100->IND_OPER = indRepReceitaAuferida;
    f100->COD_PART = QStringLiteral("P01");
    f100->COD_ITEM = QStringLiteral("ITEM1");
    f100->DT_OPER = EncodeDate(2019, 1, 15);
    f100->VL_OPER = M("1000");
    f100->CST_PIS = stpisValorAliquotaNormal;
    f100->VL_BC_PIS = M("1000");
    f100->ALIQ_PIS = M("1.65");
    f100->VL_PIS = M("16.5");
    f100->CST_COFINS = stcofinsValorAliquotaNormal;
    f100->VL_BC_COFINS = M("1000");
    f100->ALIQ_COFINS = M("7.6");
    f100->VL_COFINS = M("76");
    f100->NAT_BC_CRED = bccVazio;
    f100->IND_ORIG_CRED = opcVazio;
    f100->COD_CTA = QStringLiteral("3.1");
    f100->COD_CCUS = QStringLiteral("CC1");
    f100->DESC_DOC_OPER = QStringLiteral("ALUGUEL");
    // Hangs under the F100 just created; F129, F139, F211 and the other process lines below follow
    // the same pattern.
    TRegistroF111* f111 = f.RegistroF111New();
    f111->NUM_PROC = QStringLiteral("123");
    f111->IND_PROC = opNenhum;

    TRegistroF120* f120 = f.RegistroF120New();
    f120->NAT_BC_CRED = bccMaqCredDepreciacao;
    f120->IDENT_BEM_IMOB = QStringLiteral("01");
    // In F120 and F130, IND_ORIG_CRED and IND_UTIL_BEM_IMOB are plain strings, whereas F100's
    // IND_ORIG_CRED is an enumerated code.
    f120->IND_ORIG_CRED = QStringLiteral("0");
    f120->IND_UTIL_BEM_IMOB = QStringLiteral("1");
    f120->VL_OPER_DEP = M("500");
    f120->CST_PIS = stpisOperCredExcRecTribMercInt;
    f120->VL_BC_PIS = M("500");
    // F120 and F130 take their rates as doubles while F100 takes Currency. Both print as "1,6500",
    // as FieldWordsOfTwinRegisters checks.
    f120->ALIQ_PIS = 1.65;
    f120->VL_PIS = M("8.25");
    f120->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    f120->VL_BC_COFINS = M("500");
    f120->ALIQ_COFINS = 7.6;
    f120->VL_COFINS = M("38");
    f120->COD_CTA = QStringLiteral("1.2");
    f120->DESC_BEM_IMOB = QStringLiteral("MAQUINA");
    TRegistroF129* f129 = f.RegistroF129New();
    f129->NUM_PROC = QStringLiteral("0009");
    f129->IND_PROC = opJusticaFederal;

    TRegistroF130* f130 = f.RegistroF130New();
    f130->NAT_BC_CRED = bccMaqCredAquisicao;
    f130->IDENT_BEM_IMOB = QStringLiteral("03");
    f130->IND_ORIG_CRED = QStringLiteral("1");
    f130->IND_UTIL_BEM_IMOB = QStringLiteral("9");
    f130->MES_OPER_AQUIS = QStringLiteral("012019");
    f130->VL_OPER_AQUIS = M("12000");
    f130->VL_BC_CRED = M("1000");
    // Base 1000 at 1.65 gives the 16.5 PIS below, and at 7.6 gives the 76 COFINS.
    f130->IND_NR_PARC = 2;
    f130->CST_PIS = stpisOperCredExcRecTribMercInt;
    f130->VL_BC_PIS = M("1000");
    f130->ALIQ_PIS = 1.65;
    f130->VL_PIS = M("16.5");
    f130->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    f130->VL_BC_COFINS = M("1000");
    f130->ALIQ_COFINS = 7.6;
    f130->VL_COFINS = M("76");
    f130->COD_CTA = QStringLiteral("1.3");
    f130->COD_CCUS = QStringLiteral("CC2");
    f130->DESC_BEM_IMOB = QStringLiteral("VEICULO");
    TRegistroF139* f139 = f.RegistroF139New();
    f139->NUM_PROC = QStringLiteral("PX");
    f139->IND_PROC = opOutros;

    TRegistroF150* f150 = f.RegistroF150New();
    f150->NAT_BC_CRED = bccEstoqueAberturaBens;
    // 12000 less 150 is 11850, and 11850 divided by 12 is 987.5. At 0.65, 987.5 gives 6.41875,
    // rounded to 6.42. At 3 it gives 29.625, rounded to 29.63.
    f150->VL_TOT_EST = M("12000");
    f150->EST_IMP = 150;
    f150->VL_BC_EST = M("11850");
    f150->VL_BC_MEN_EST = M("987.5");
    f150->CST_PIS = stpisOperCredExcRecTribMercInt;
    f150->ALIQ_PIS = 0.65;
    f150->VL_CRED_PIS = M("6.42");
    f150->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    f150->ALIQ_COFINS = 3;
    f150->VL_CRED_COFINS = M("29.63");
    f150->DESC_EST = QStringLiteral("ESTOQUE");
    f150->COD_CTA = QStringLiteral("1.1");

    TRegistroF200* f200 = f.RegistroF200New();
    f200->IND_OPER = QStringLiteral("01");
    f200->UNID_IMOB = QStringLiteral("01");
    f200->IDENT_EMP = QStringLiteral("EDIFICIO A");
    f200->DESC_UNID_IMOB = QStringLiteral("APTO 101");
    f200->NUM_CONT = QStringLiteral("C-77");
    f200->CPF_CNPJ_ADQU = QStringLiteral("12345678909");
    f200->DT_OPER = EncodeDate(2019, 1, 20);
    f200->VL_TOT_VEND = M("300000");
    f200->VL_REC_ACUM = M("50000");
    f200->VL_TOT_REC = M("10000");
    f200->CST_PIS = stpisValorAliquotaNormal;
    // A base of 10000 gives 165 at 1.65 and 760 at 7.6.
    f200->VL_BC_PIS = M("10000");
    f200->ALIQ_PIS = 1.65;
    f200->VL_PIS = M("165");
    f200->CST_COFINS = stcofinsValorAliquotaNormal;
    f200->VL_BC_COFINS = M("10000");
    f200->ALIQ_COFINS = 7.6;
    f200->VL_COFINS = M("760");
    f200->PERC_REC_RECEB = M("20");
    f200->IND_NAT_EMP = QStringLiteral("1");
    // An F200 owns at most one F205, and this builder returns the existing one rather than adding
    // a second. 1000 plus 500 accumulates to 1500, which gives 24.75 at 1.65 and 114 at 7.6.
    TRegistroF205* f205 = f.RegistroF205New();
    f205->VL_CUS_INC_ACUM_ANT = M("1000");
    f205->VL_CUS_INC_PER_ESC = M("500");
    f205->VL_CUS_INC_ACUM = M("1500");
    f205->VL_BC_CUS_INC = M("1500");
    f205->CST_PIS = stpisOperCredExcRecTribMercInt;
    f205->ALIQ_PIS = 1.65;
    f205->VL_CRED_PIS_ACUM = M("24.75");
    f205->VL_CRED_PIS_DESC = M("24.75");
    f205->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    f205->ALIQ_COFINS = 7.6;
    f205->VL_CRED_COFINS_ACUM = M("114");
    f205->VL_CRED_COFINS_DESC = M("114");
    TRegistroF210* f210 = f.RegistroF210New();
    f210->VL_CUS_ORC = M("200000");
    f210->VL_CUS_ORC_AJU = M("200000");
    f210->VL_BC_CRED = M("10000");
    f210->CST_PIS = stpisOperCredExcRecTribMercInt;
    f210->ALIQ_PIS = 1.65;
    f210->VL_CRED_PIS_UTIL = M("165");
    f210->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    f210->ALIQ_COFINS = 7.6;
    f210->VL_CRED_COFINS_UTIL = M("760");
    TRegistroF211* f211 = f.RegistroF211New();
    f211->NUM_PROC = QStringLiteral("77");
    f211->IND_PROC = opSecexRFB;

    TRegistroF500* f500 = f.RegistroF500New();
    // 5000 at 0.65 gives 32.5 and at 3 gives 150; F550 below does the same with 8000, giving 52
    // and 240.
    f500->VL_REC_CAIXA = M("5000");
    f500->VL_BC_PIS = M("5000");
    f500->ALIQ_PIS = M("0.65");
    f500->VL_PIS = M("32.5");
    f500->VL_BC_COFINS = M("5000");
    f500->ALIQ_COFINS = M("3");
    f500->VL_COFINS = M("150");
    f500->COD_MOD = QStringLiteral("55");
    f500->COD_CTA = QStringLiteral("3.1");
    f500->INFO_COMPL = QStringLiteral("CAIXA");
    TRegistroF509* f509 = f.RegistroF509New();
    f509->NUM_PROC = QStringLiteral("509A");
    f509->IND_PROC = opJusticaFederal;

    TRegistroF510* f510 = f.RegistroF510New();
    f510->VL_REC_CAIXA = M("2000");
    f510->CST_PIS = stpisQtdeAliquotaUnidade;
    // Quantity-based amounts: 1000.5 × 0.0279 is 27.91395, written as 27.91. 1000.5 × 0.1285 is
    // 128.56425, written as 128.56.
    f510->QUANT_BC_PIS = M("1000.5");
    f510->ALIQ_PIS_QUANT = M("0.0279");
    f510->VL_PIS = M("27.91");
    f510->CST_COFINS = stcofinsQtdeAliquotaUnidade;
    f510->QUANT_BC_COFINS = M("1000.5");
    f510->ALIQ_COFINS_QUANT = M("0.1285");
    f510->VL_COFINS = M("128.56");
    TRegistroF519* f519 = f.RegistroF519New();
    f519->NUM_PROC = QStringLiteral("519B");
    f519->IND_PROC = opOutros;

    TRegistroF525* f525 = f.RegistroF525New();
    f525->VL_REC = M("7000");
    f525->IND_REC = crAdministradora;
    f525->CNPJ_CPF = QStringLiteral("11222333000181");
    f525->NUM_DOC = QStringLiteral("NF10");
    f525->COD_ITEM = QStringLiteral("ITEM1");
    f525->VL_REC_DET = M("7000");
    f525->COD_CTA = QStringLiteral("3.1");

    TRegistroF550* f550 = f.RegistroF550New();
    f550->VL_REC_COMP = M("8000");
    f550->VL_BC_PIS = M("8000");
    f550->ALIQ_PIS = M("0.65");
    f550->VL_PIS = M("52");
    f550->VL_BC_COFINS = M("8000");
    f550->ALIQ_COFINS = M("3");
    f550->VL_COFINS = M("240");
    f550->COD_MOD = QStringLiteral("55");
    f550->CFOP = 5102;
    f550->COD_CTA = QStringLiteral("3.1");
    TRegistroF559* f559 = f.RegistroF559New();
    f559->NUM_PROC = QStringLiteral("123");
    f559->IND_PROC = opNenhum;

    TRegistroF560* f560 = f.RegistroF560New();
    f560->VL_REC_COMP = M("3000");
    f560->CST_PIS = stpisQtdeAliquotaUnidade;
    f560->QUANT_BC_PIS = M("1000.5");
    f560->ALIQ_PIS_QUANT = M("1.2345");
    f560->VL_PIS = M("12.35");
    f560->CST_COFINS = stcofinsQtdeAliquotaUnidade;
    f560->QUANT_BC_COFINS = M("1000.5");
    // 1000.5 × 0.5698 is 570.0849, giving the 570.08 below.
    f560->ALIQ_COFINS_QUANT = M("0.5698");
    f560->VL_COFINS = M("570.08");
    f560->CFOP = 5102;
    TRegistroF569* f569 = f.RegistroF569New();
    f569->NUM_PROC = QStringLiteral("569C");
    f569->IND_PROC = opSecexRFB;

    TRegistroF600* f600 = f.RegistroF600New();
    f600->IND_NAT_RET = indRetPesJuridicasDireitoPri;
    f600->DT_RET = EncodeDate(2019, 1, 25);
    f600->VL_BC_RET = M("1000");
    f600->VL_RET = M("46.5");
    f600->COD_REC = QStringLiteral("5952");
    f600->IND_NAT_REC = inrNenhum;
    f600->CNPJ = QStringLiteral("11444777000161");
    f600->VL_RET_PIS = M("6.5");
    f600->VL_RET_COFINS = M("30");
    f600->IND_DEC = QStringLiteral("0");

    TRegistroF700* f700 = f.RegistroF700New();
    f700->IND_ORI_DED = indOutrasDeducoes;
    f700->IND_NAT_DED = indAcumulativa;
    f700->VL_DED_PIS = M("10");
    f700->VL_DED_COFINS = M("46");
    f700->VL_BC_OPER = M("1000");
    f700->INF_COMP = QStringLiteral("DEDUCAO");

    TRegistroF800* f800 = f.RegistroF800New();
    f800->IND_NAT_EVEN = QStringLiteral("01");
    f800->DT_EVEN = EncodeDate(2018, 12, 1);
    f800->CNPJ_SUCED = QStringLiteral("11444777000161");
    f800->PA_CONT_CRED = QStringLiteral("122018");
    f800->COD_CRED = ccRTMIAtivImobiliaria;
    f800->VL_CRED_PIS = M("100");
    f800->VL_CRED_COFINS = M("460");
    f800->PER_CRED_CIS = M("100");
}

} // namespace

// The expected block F lines sit in a hand-written data file. F990 counts 26 lines: F001, the 24
// registers each counted once, and F990 itself.
TEST(BlocoF, EveryRegisterMatchesTheHandWrittenLinesAndBlock9)
{
    Arquivo a;
    PreencheCompleto(a.F());
    EXPECT_EQ(a.Gravar(), LinhasDoArquivo(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/blocof/completo_2019-01.txt")));
    // The joined error messages are printed only when the check fails.
    EXPECT_TRUE(a.erros.isEmpty()) << a.erros.join('\n').toStdString();
    ConfereBloco9(a.Linhas());

    const TBloco_F& b = a.F();
    EXPECT_EQ(b.RegistroF990->QTD_LIN_F, 26);
    for (int n : {b.RegistroF010Count, b.RegistroF100Count, b.RegistroF111Count, b.RegistroF120Count, b.RegistroF129Count,
                  b.RegistroF130Count, b.RegistroF139Count, b.RegistroF150Count, b.RegistroF200Count, b.RegistroF205Count,
                  b.RegistroF210Count, b.RegistroF211Count, b.RegistroF500Count, b.RegistroF509Count, b.RegistroF510Count,
                  b.RegistroF519Count, b.RegistroF525Count, b.RegistroF550Count, b.RegistroF559Count, b.RegistroF560Count,
                  b.RegistroF569Count, b.RegistroF600Count, b.RegistroF700Count, b.RegistroF800Count})
        EXPECT_EQ(n, 1);
}

// With no F010, F001 is still written with data announced ("0") and F990 counts its 2 lines.
TEST(BlocoF, OpenerAloneAndOpenerWithoutData)
{
    {
        Arquivo a;
        EXPECT_EQ(a.Gravar(), (QStringList{"|F001|0|", "|F990|2|"}));
    }
    {
        Arquivo a;
        PreencheCompleto(a.F());
        // Setting no data after the tree is filled suppresses every register below F001. The
        // counters stay 0, so block 9 counts none of the unwritten lines.
        a.F().RegistroF001->IND_MOV = imSemDados;
        EXPECT_EQ(a.Gravar(), (QStringList{"|F001|1|", "|F990|2|"}));
        EXPECT_EQ(a.F().RegistroF010Count, 0);
        EXPECT_EQ(a.F().RegistroF205Count, 0);
        ConfereBloco9(a.Linhas());
    }
}

// Wrong check digits are reported once under the "(F-010)" prefix and the CNPJ is written
// unchanged. An F010 with no CNPJ is written as 14 zeros and is not reported. F990 counts 4: F001,
// two F010 and F990.
TEST(BlocoF, EstablishmentCnpjCheck)
{
    Arquivo a;
    a.F().RegistroF010New()->CNPJ = QStringLiteral("11222333000100");
    a.F().RegistroF010New();
    EXPECT_EQ(a.Gravar(), (QStringList{"|F001|0|", "|F010|11222333000100|", "|F010|00000000000000|", "|F990|4|"}));
    EXPECT_EQ(a.erros, QStringList{"(F-010) ESTABELECIMENTO: O CNPJ \"11222333000100\" digitado é inválido!"});
}

// F500, F510, F525 and F550 (with their process lines) exist from 2012-01-01; F560 has no gate.
TEST(BlocoF, ConsolidatedRevenueFrom2012)
{
    // Both cases end on 2012-01-31, so only the start date differs by one day. The gate follows
    // the start date.
    struct Caso {
        TDateTime ini;
        QStringList registros;
    };
    const Caso casos[] = {
        {EncodeDate(2011, 12, 31), {"F001", "F010", "F560", "F569", "F990"}},
        {EncodeDate(2012, 1, 1),
         {"F001", "F010", "F500", "F509", "F510", "F519", "F525", "F550", "F559", "F560", "F569", "F990"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ini.Value);
        // Every gated register is added in both cases. The written list and the counters show what
        // the gate dropped.
        Arquivo a(k.ini, EncodeDate(2012, 1, 31));
        TBloco_F& f = a.F();
        f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        f.RegistroF500New();
        f.RegistroF509New();
        f.RegistroF510New();
        f.RegistroF519New();
        f.RegistroF525New();
        f.RegistroF550New();
        f.RegistroF559New();
        f.RegistroF560New();
        f.RegistroF569New();
        QStringList registros;
        for (const QString& l : a.Gravar()) registros << Campo(l, 0);
        EXPECT_EQ(registros, k.registros);
        // The 2012 case writes 12 registers and the 2011 case writes 5. n is therefore 1 or 0,
        // showing the dropped registers are not counted either.
        const int n = k.registros.size() > 5 ? 1 : 0;
        EXPECT_EQ(f.RegistroF500Count, n);
        EXPECT_EQ(f.RegistroF509Count, n);
        EXPECT_EQ(f.RegistroF525Count, n);
        EXPECT_EQ(f.RegistroF550Count, n);
        EXPECT_EQ(f.RegistroF559Count, n);
        EXPECT_EQ(f.RegistroF560Count, 1);
        ConfereBloco9(a.Linhas());
    }
}

// Each F200 carries its one F205, except under the purely cumulative regime of 0110.
TEST(BlocoF, RealEstateCostLineByRegime)
{
    struct Caso {
        TOrvoCodIncTrib regime;
        bool f205;
    };
    // Of the three regimes, only the purely cumulative one drops F205. Tests that create no 0110
    // register still get F205, as PreencheCompleto's file shows.
    for (const Caso& k : {Caso{codEscrOpIncNaoCumulativo, true}, Caso{codEscrOpIncCumulativo, false},
                          Caso{codEscrOpIncAmbos, true}}) {
        SCOPED_TRACE(int(k.regime));
        Arquivo a;
        a.c.Bloco_0()->Registro0110New()->COD_INC_TRIB = k.regime;
        TBloco_F& f = a.F();
        f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        // Two full groups are built. Each call hangs under the F200 created last, so the children
        // of the second group land under the second F200.
        for (int i = 0; i < 2; ++i) {
            f.RegistroF200New();
            // Two calls return the same pointer: the second finds the F205 already owned by the
            // current F200.
            EXPECT_EQ(f.RegistroF205New(), f.RegistroF205New()); // the single child, never a new one
            f.RegistroF210New();
            f.RegistroF211New();
        }
        QStringList registros;
        for (const QString& l : a.Gravar()) registros << Campo(l, 0);
        const QStringList grupo = k.f205 ? QStringList{"F200", "F205", "F210", "F211"} : QStringList{"F200", "F210", "F211"};
        EXPECT_EQ(registros, (QStringList{"F001", "F010"} + grupo + grupo + QStringList{"F990"}));
        EXPECT_EQ(f.RegistroF205Count, k.f205 ? 2 : 0);
        // F990 equals the lines actually written, so F205 lines dropped by the regime are not
        // counted in the block total.
        EXPECT_EQ(f.RegistroF990->QTD_LIN_F, registros.size());
        ConfereBloco9(a.Linhas());
    }
}

// Twin registers write the same kind of value differently: masks, decimals, CFOP forms and process lines.
TEST(BlocoF, FieldWordsOfTwinRegisters)
{
    Arquivo a;
    TBloco_F& f = a.F();
    f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
    f.RegistroF100New()->ALIQ_PIS = M("1.65");
    TRegistroF111* f111 = f.RegistroF111New();
    f111->NUM_PROC = QStringLiteral("123");
    f111->IND_PROC = opNenhum;
    f.RegistroF120New()->ALIQ_PIS = 1.65;
    TRegistroF500* f500 = f.RegistroF500New();
    // 0.125 with two decimals rounds half up, giving "0,13" in F500.
    f500->VL_BC_PIS = M("0.125"); // decimal(2): half up
    TRegistroF510* f510 = f.RegistroF510New();
    f510->QUANT_BC_PIS = M("0.125"); // a quantity of three decimals, the rate in reais four
    f510->ALIQ_PIS_QUANT = M("1.2345");
    f.RegistroF550New()->CFOP = 0;
    TRegistroF559* f559 = f.RegistroF559New();
    f559->NUM_PROC = QStringLiteral("123");
    f559->IND_PROC = opNenhum;
    TRegistroF560* f560 = f.RegistroF560New();
    f560->ALIQ_PIS_QUANT = M("1.2345");
    f560->CFOP = 5102;
    const QStringList l = a.Gravar();

    // F100's rate prints with four decimals and a comma. Its unset VL_BC_PIS, field 7, also prints
    // with four decimals.
    EXPECT_EQ(Campo(a.Linha(l, "F100"), 8), QStringLiteral("1,6500"));
    EXPECT_EQ(Campo(a.Linha(l, "F100"), 7), QStringLiteral("0,0000"));
    // With opNenhum, F111 writes the process number as given and leaves IND_PROC empty. F559, with
    // the same values, pads the number to 20 digits and writes "0".
    EXPECT_EQ(a.Linha(l, "F111"), QStringLiteral("|F111|123||"));
    EXPECT_EQ(Campo(a.Linha(l, "F120"), 9), QStringLiteral("1,6500"));
    // Field 13 is empty in F500, and also in F550 when CFOP is 0. In F560, CFOP 5102 is written as
    // is, and F510's field 13 prints "0000".
    EXPECT_EQ(Campo(a.Linha(l, "F500"), 4), QStringLiteral("0,13"));
    EXPECT_EQ(Campo(a.Linha(l, "F500"), 13), QString());
    // Quantities keep three decimals and rates in reais keep four. F560's unset quantity prints
    // "0,000", where F500's unset base prints "0,00".
    EXPECT_EQ(Campo(a.Linha(l, "F510"), 4), QStringLiteral("0,125"));
    EXPECT_EQ(Campo(a.Linha(l, "F510"), 5), QStringLiteral("1,2345"));
    EXPECT_EQ(Campo(a.Linha(l, "F510"), 13), QStringLiteral("0000"));
    EXPECT_EQ(Campo(a.Linha(l, "F550"), 13), QString());
    EXPECT_EQ(a.Linha(l, "F559"), QStringLiteral("|F559|00000000000000000123|0|"));
    EXPECT_EQ(Campo(a.Linha(l, "F560"), 4), QStringLiteral("0,000"));
    EXPECT_EQ(Campo(a.Linha(l, "F560"), 5), QStringLiteral("1,2345"));
    EXPECT_EQ(Campo(a.Linha(l, "F560"), 13), QStringLiteral("5102"));
}

// The block's own code tables, every value; an empty code also right after a coded line of the same list.
TEST(BlocoF, CodeTables)
{
    Arquivo a;
    TBloco_F& f = a.F();
    f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
    // Each enum is walked as an int from its first to its last listed value, one register per
    // value, so every code the writer knows appears in order.
    for (int v = ccRTMIAliqBasica; v <= ccREOutros; ++v) f.RegistroF800New()->COD_CRED = TOrvoCodCred(v);
    for (int v = indRetOrgAutarquiasFundFederais; v <= indOutrasRetencoes; ++v) {
        TRegistroF600* r = f.RegistroF600New();
        r->IND_NAT_RET = TOrvoIndNatRetFonte(v);
        // Only the first two rows get a nature of revenue; the others stay at inrNenhum. The
        // expected "0" and "1", then empty fields, follow from this.
        r->IND_NAT_REC = v == 0 ? inrNaoCumulativa : v == 1 ? inrCumulativa : inrNenhum;
    }
    for (int v = indCredPreMed; v <= indOutrasDeducoes; ++v) {
        TRegistroF700* r = f.RegistroF700New();
        r->IND_ORI_DED = TOrvoIndOrigemDiversas(v);
        // Odd values get indAcumulativa, written "1", and even values get indNaoAcumulativa,
        // written "0": 01,0 then 02,1 and so on.
        r->IND_NAT_DED = v % 2 ? indAcumulativa : indNaoAcumulativa;
    }
    for (int v = crCliente; v <= crOutros; ++v) f.RegistroF525New()->IND_REC = TOrvoInd_Rec(v);
    for (int v = indRepCustosDespesasEncargos; v <= indRepReceitaNaoAuferida; ++v) {
        TRegistroF100* r = f.RegistroF100New();
        r->IND_OPER = TOrvoIndTpOperacaoReceita(v);
        r->IND_ORIG_CRED = TOrvoIndOrigCred(v);
        // IND_ORIG_CRED is cast from the same int as IND_OPER. NAT_BC_CRED is coded only on the
        // second line, so the third line shows empty codes right after a coded one.
        r->NAT_BC_CRED = v == 1 ? bccAqBensRevenda : bccVazio;
    }
    QMap<QString, QStringList> campos; // register -> "field,field" per line
    for (const QString& l : a.Gravar()) {
        const QString reg = Campo(l, 0);
        if (reg == u"F800") campos[reg] << Campo(l, 5);
        if (reg == u"F600") campos[reg] << Campo(l, 1) + ',' + Campo(l, 6);
        if (reg == u"F700") campos[reg] << Campo(l, 1) + ',' + Campo(l, 2);
        if (reg == u"F525") campos[reg] << Campo(l, 2);
        if (reg == u"F100") campos[reg] << Campo(l, 1) + ',' + Campo(l, 15) + ',' + Campo(l, 14);
    }
    // 26 codes, one for each enum value from ccRTMIAliqBasica to ccREOutros, written in enum
    // order.
    EXPECT_EQ(campos["F800"], (QStringList{"101", "102", "103", "104", "105", "106", "108", "109", "199",
                                           "201", "202", "203", "204", "205", "206", "208", "299",
                                           "301", "302", "303", "304", "305", "306", "307", "308", "399"}));
    EXPECT_EQ(campos["F600"], (QStringList{"01,0", "02,1", "03,", "04,", "05,", "99,"}));
    EXPECT_EQ(campos["F700"], (QStringList{"01,0", "02,1", "03,0", "04,1", "99,0"}));
    EXPECT_EQ(campos["F525"], (QStringList{"01", "02", "03", "04", "05", "99"}));
    EXPECT_EQ(campos["F100"], (QStringList{"0,0,", "1,1,01", "2,,"}));
}

// Builders hang from the last item of every level; with a level above empty they fail with the list's
// index error and add nothing.
TEST(BlocoF, BuildersNeedTheirParents)
{
    // The block is built on its own, without the component. The first two builders throw because
    // no F010 exists yet.
    TBloco_F b;
    EXPECT_THROW(b.RegistroF100New(), EListError);
    EXPECT_THROW(b.RegistroF800New(), EListError);
    // With only an F010, builders whose parent is an F100, F200, F500, F550 or F560 still throw.
    b.RegistroF010New();
    EXPECT_THROW(b.RegistroF111New(), EListError);
    EXPECT_THROW(b.RegistroF205New(), EListError);
    EXPECT_THROW(b.RegistroF211New(), EListError);
    EXPECT_THROW(b.RegistroF509New(), EListError);
    EXPECT_THROW(b.RegistroF559New(), EListError);
    EXPECT_THROW(b.RegistroF569New(), EListError);
    const TRegistroF010& f010 = b.RegistroF001->RegistroF010[0];
    // The failed calls left nothing behind under the F010.
    EXPECT_EQ(f010.RegistroF100.Count() + f010.RegistroF200.Count() + f010.RegistroF550.Count(), 0);

    b.RegistroF550New();
    // F559 hangs from this second F550, the last one, not from the first.
    TRegistroF550* segundo = b.RegistroF550New();
    TRegistroF559* f559 = b.RegistroF559New();
    EXPECT_EQ(&segundo->RegistroF559[0], f559);
    TRegistroF200* f200 = b.RegistroF200New();
    // The F200's F205 is held by an owning pointer, and the builder returns that same object.
    EXPECT_EQ(f200->RegistroF205.get(), b.RegistroF205New());
}

TEST(BlocoF, LimpaRegistrosResetsEveryCounter)
{
    Arquivo a;
    PreencheCompleto(a.F());
    a.Gravar();
    TBloco_F& b = a.F();
    // Clearing after a full write empties the tree, resets F990's line count to 0, and resets
    // every register counter checked below.
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroF001->RegistroF010.Count(), 0);
    EXPECT_EQ(b.RegistroF990->QTD_LIN_F, 0);
    for (int n : {b.RegistroF010Count, b.RegistroF100Count, b.RegistroF205Count, b.RegistroF509Count,
                  b.RegistroF559Count, b.RegistroF569Count, b.RegistroF800Count})
        EXPECT_EQ(n, 0);
}
