// Block 0: the frame, the opening registers (0000 to 0100, 0990), builders, lookups, and whole files with
// every block 0 family filled, compared with hand-written lines and with block 9's counts.
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdicms;

// Lets googletest print QString values in failure messages as quoted text, so a mismatch in the
// list comparisons below shows readable lines.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a written file back as a list of lines, returning an empty list when the file cannot be
// opened. For example, the bytes "a\r\nb\r\n" become "a\nb\n", split into "a", "b" and "", and the
// trailing empty entry is dropped to give two lines.
QStringList LinhasDoArquivo(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // Folds CRLF into LF, so output and golden files compare equal whichever line ending either
    // side was saved with.
    bytes.replace("\r\n", "\n");
    // Latin-1 maps each byte to one character, so golden and written files are decoded the same
    // way and accented text compares byte for byte.
    QStringList lines = QString::fromLatin1(bytes).split('\n');
    // A final newline would otherwise leave an empty last entry and make every line count one too
    // high.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Loads a hand-written expected file from the bloco0 test data folder. An empty result is flagged
// as missing but still returned, so the caller's comparison also fails and shows the written
// lines.
QStringList Esperado(const QString& golden)
{
    // VIREO_TEST_DATA must expand to a string literal, because it is joined to the next literal at
    // compile time.
    const QStringList l = LinhasDoArquivo(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/bloco0/") + golden);
    EXPECT_FALSE(l.isEmpty()) << "missing golden file " << golden.toStdString();
    return l;
}

// A file component writing into a temporary folder, with the error hook collecting every report.
struct Arquivo {
    // Declared before the component, so the folder exists when the constructor body hands its path
    // to SetPath, and it is removed only after the component is destroyed.
    QTemporaryDir dir;
    TOrvoSPEDFiscal c;
    QStringList erros;
    explicit Arquivo(TDateTime ini)
    {
        c.SetPath(dir.path());
        c.SetArquivo("efd.txt");
        c.SetDT_INI(ini);
        // The period ends on the last day of the starting month: 2020-01-01 moves to 2020-02-01,
        // and one day back gives 2020-01-31.
        c.SetDT_FIN(IncDay(IncMonth(ini), -1));
        // The hook captures this, so reports are appended in the order the component raises them
        // for as long as the Arquivo stays in place.
        c.SetOnError([this](const QString& m) { erros << m; });
    }
    TBloco_0& b0() { return *c.Bloco_0(); }
    // Reads back the file that the component wrote to its path and name.
    QStringList Linhas() const { return LinhasDoArquivo(c.Path() + c.Arquivo()); }
};

// Every block 0 family, with valid documents; dates follow the period so that 0175 is inside it.
void PreencherBloco0(TBloco_0& b)
{
    // Dates below are taken from the block's own period start, so the same data suits every period
    // the tests use.
    const TDateTime ini = b.DT_INI;
    TRegistro0000& r0000 = *b.Registro0000New();
    r0000.COD_VER = vlVersao113;
    r0000.NOME = "EMPRESA MODELO LTDA";
    r0000.CNPJ = "11222333000181";
    r0000.UF = "SP";
    r0000.IE = "110042490114";
    r0000.COD_MUN = 3550308;
    b.Registro0002New()->CLAS_ESTAB_IND = "05";
    // Without the with-data indicator, the child registers stay in the tree but are not written,
    // as RegistersUnderAnOpenerWithoutDataStayInTheTreeUnwritten checks.
    b.Registro0001New()->IND_MOV = imComDados;

    TRegistro0005& r0005 = *b.Registro0005New();
    r0005.FANTASIA = "MODELO";
    r0005.CEP = "01310100";
    r0005.ENDERECO = "AV PAULISTA";
    r0005.NUM = "1000";
    r0005.COMPL = "SALA 1";
    r0005.BAIRRO = "BELA VISTA";
    r0005.FONE = "1133334444";
    r0005.EMAIL = "fiscal@modelo.com.br";

    TRegistro0015& r0015 = *b.Registro0015New();
    r0015.UF_ST = "RJ";
    r0015.IE_ST = "99999993";

    TRegistro0100& r0100 = *b.Registro0100New();
    r0100.NOME = "JOAO CONTADOR";
    r0100.CPF = "11144477735";
    r0100.CRC = "1SP123456";
    r0100.CEP = "01310100";
    r0100.ENDERECO = "RUA DOS CONTADORES";
    r0100.NUM = "50";
    r0100.BAIRRO = "CENTRO";
    r0100.FONE = "1155556666";
    r0100.EMAIL = "contador@exemplo.com.br";
    r0100.COD_MUN = 3550308;

    // The 0175 built next attaches to the most recent 0150, so it belongs to F001 only because it
    // is created before X001.
    TRegistro0150& p1 = *b.Registro0150New();
    p1.COD_PART = "F001";
    p1.NOME = "FORNECEDOR UM";
    p1.COD_PAIS = "01058";
    p1.CNPJ = "11222333000181";
    p1.IE = "110042490114";
    p1.COD_MUN = 3550308;
    p1.ENDERECO = "RUA A";
    p1.NUM = "10";
    p1.BAIRRO = "CENTRO";
    TRegistro0175& r0175 = *b.Registro0175New();
    // TDateTime adds whole days, so the change falls four days after the period start and is not
    // reported as outside the period.
    r0175.DT_ALT = ini + 4;
    r0175.NR_CAMPO = "3";
    r0175.CONT_ANT = "FORNECEDOR 1";
    TRegistro0150& p2 = *b.Registro0150New();
    p2.COD_PART = "X001";
    p2.NOME = "FOREIGN CO";
    p2.COD_PAIS = "02496";
    p2.COD_MUN = 3550308; // replaced by the "exterior" code
    p2.ENDERECO = "MAIN ST";

    TRegistro0190* u = b.Registro0190New();
    u->UNID = "UN";
    u->DESCR = "UNIDADE";
    u = b.Registro0190New();
    u->UNID = "KG";
    u->DESCR = "QUILOGRAMA";

    // The 0205, 0206, 0210 and 0220 registers below are created before P2, so they hang under P1,
    // the last 0200 at the time.
    TRegistro0200& i1 = *b.Registro0200New();
    i1.COD_ITEM = "P1";
    i1.DESCR_ITEM = "PRODUTO UM";
    i1.COD_BARRA = "7891234567895";
    i1.UNID_INV = "UN";
    i1.TIPO_ITEM = tiMercadoriaRevenda;
    i1.COD_NCM = "22021000";
    i1.COD_GEN = "22";
    i1.ALIQ_ICMS = 18.0;
    i1.CEST = "0300700";
    TRegistro0205& r0205 = *b.Registro0205New();
    r0205.DESCR_ANT_ITEM = "PROD 1 ANTIGO";
    // These dates are fixed and do not depend on the period.
    r0205.DT_INI = EncodeDate(2019, 1, 1);
    r0205.DT_FIN = EncodeDate(2019, 12, 31);
    r0205.COD_ANT_ITEM = "P1A";
    b.Registro0206New()->COD_COMB = "320102001";
    TRegistro0210& r0210 = *b.Registro0210New();
    // The component refers to item P2, which is only added further down; 0210 is written only for
    // the 2016 to 2021 periods that ReferenceRegistersFollowTheirDateAndVersionGates covers.
    r0210.COD_ITEM_COMP = "P2";
    r0210.QTD_COMP = 1.5;
    r0210.PERDA = 2.5;
    TRegistro0220& r0220 = *b.Registro0220New();
    r0220.UNID_CONV = "KG";
    r0220.FAT_CONV = 0.5;
    r0220.COD_BARRA = "7890000000000"; // not written before layout "016"
    TRegistro0200& i2 = *b.Registro0200New();
    i2.COD_ITEM = "P2";
    i2.DESCR_ITEM = "PRODUTO DOIS";
    i2.UNID_INV = "UN";
    i2.TIPO_ITEM = tiOutras;

    TRegistro0300& bem = *b.Registro0300New();
    bem.COD_IND_BEM = "B1";
    bem.IDENT_MERC = 1;
    bem.DESCR_ITEM = "MAQUINA";
    bem.COD_CTA = "1.2.01";
    bem.NR_PARC = 48;
    // Fills the single 0305 held by the 0300 just created.
    TRegistro0305& r0305 = *b.Registro0305New();
    r0305.COD_CCUS = "CC1";
    r0305.FUNC = "PRODUCAO";
    r0305.VIDA_UTIL = 60;

    TRegistro0400& nat = *b.Registro0400New();
    nat.COD_NAT = "5102";
    nat.DESCR_NAT = "VENDA";
    TRegistro0450& inf = *b.Registro0450New();
    inf.COD_INF = "1";
    inf.TXT = "OBS DOCUMENTO";
    TRegistro0460& obs = *b.Registro0460New();
    obs.COD_OBS = "1";
    obs.TXT = "OBS LIVRO";
    TRegistro0500& cta = *b.Registro0500New();
    // The account and cost-centre change dates equal the period start.
    cta.DT_ALT = ini;
    cta.COD_NAT_CC = "01";
    cta.IND_CTA = "A";
    cta.NIVEL = "5";
    cta.COD_CTA = "1.2.01";
    cta.NOME_CTA = "MAQUINAS";
    TRegistro0600& cc = *b.Registro0600New();
    cc.DT_ALT = ini;
    cc.COD_CCUS = "CC1";
    cc.CCUS = "PRODUCAO";
}

// A block written on its own, lines kept in memory.
struct Bloco {
    TBloco_0 b;
    QStringList erros;
    explicit Bloco(TDateTime ini)
    {
        // Pipe-delimited output with trimming and delimiter replacement mirrors the component
        // settings. Under this mask the tests expect numbers written with a decimal comma, such as
        // "12,50".
        b.SetDelimitador("|");
        b.SetTrimString(true);
        b.SetReplaceDelimitador(true);
        b.SetCurMascara("#0.00");
        b.DT_INI = ini;
        b.DT_FIN = IncDay(IncMonth(ini), -1);
        // Reports are collected in the order they are raised, across every register the block
        // writes.
        b.SetOnError([this](const QString& m) { erros << m; });
    }
    // Writes 0000, then 0001 with all the registers below it, then 0990 last, because 0990 holds
    // the count of lines written before it and includes itself. It returns the lines the block
    // keeps in memory.
    QStringList Escrever()
    {
        b.WriteRegistro0000();
        b.WriteRegistro0001();
        b.WriteRegistro0990();
        return b.Conteudo();
    }
};

// The three reports a fresh 0000 raises: empty UF, empty state registration and municipality 0.
const QString kUF = QStringLiteral("(0-0000) ENTIDADE: A UF \"\" digitada é inválido!");
const QString kIE = QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"\" digitada é inválida!");
const QString kMun = QStringLiteral("(0-0000) ENTIDADE: O código do município \"0\" digitado é inválido!");
// Raised from 2020 on when the activity indicator is industrial and 0002 has no classification.
const QString k0002 = QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                                     "classificação do estabelecimento conforme tabela 4.5.5!");

} // namespace

// A fresh block writes 0000, 0001 and 0990. From 2020 an industrial taxpayer also gets an empty
// 0002 line and its report; the "outros" activity gets no 0002 in either year.
TEST(Bloco0, FreshBlockBeforeAndFrom2020)
{
    struct Caso {
        TDateTime ini;
        TOrvoIndAtiv ativ;
        QStringList linhas;
        QStringList erros;
    };
    // The municipality is written as seven zeros even when unset, and the last field is the
    // activity indicator: 0 for industrial, 1 for the other activity.
    const QString l0000 = "|0000|001|0||||||||0000000|||A|0|";
    const Caso casos[] = {
        {EncodeDate(2019, 12, 1), atIndustrial, {l0000, "|0001|1|", "|0990|3|"}, {kUF, kIE, kMun}},
        {EncodeDate(2020, 1, 1), atIndustrial, {l0000, "|0001|1|", "|0002||", "|0990|4|"}, {kUF, kIE, kMun, k0002}},
        {EncodeDate(2019, 12, 1), atOutros, {"|0000|001|0||||||||0000000|||A|1|", "|0001|1|", "|0990|3|"}, {kUF, kIE, kMun}},
        {EncodeDate(2020, 1, 1), atOutros, {"|0000|001|0||||||||0000000|||A|1|", "|0001|1|", "|0990|3|"}, {kUF, kIE, kMun}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(FormatDateTime("yyyy-mm", c.ini).toStdString() + (c.ativ == atOutros ? " outros" : " industrial"));
        Bloco t(c.ini);
        // The fresh block already holds a 0000, so the indicator is set without calling the
        // builder.
        t.b.Registro0000->IND_ATIV = c.ativ;
        EXPECT_EQ(t.Escrever(), c.linhas);
        EXPECT_EQ(t.erros, c.erros);
        // The 0990 count equals the number of lines written, 0990 itself included: 3 before 2020,
        // 4 from 2020 for industrial.
        EXPECT_EQ(t.b.Registro0990->QTD_LIN_0, c.linhas.size());
    }
}

// Each case writes a whole file through the component. Block 0 lines are compared with a
// hand-written file; only the 2020-01 filled case compares the complete file, blocks after 0
// included.
TEST(Bloco0, FreshAndFilledFilesMatchTheHandWrittenLines)
{
    struct Caso {
        TDateTime ini;
        bool dados;
        const char* golden;
        bool arquivoInteiro; // else the golden file holds block 0 only
        // 24 versus 25 for filled files, and 3 versus 4 for fresh ones: the one-line difference is
        // 0002, which is written only from 2020.
        int linhasBloco0;
        QStringList erros;   // what reaches the component's error hook
    };
    const Caso casos[] = {
        {EncodeDate(2019, 12, 1), false, "sem_dados_2019-12.txt", false, 3, {kUF, kIE, kMun}},
        {EncodeDate(2020, 1, 1), false, "sem_dados_2020-01.txt", false, 4, {kUF, kIE, kMun, k0002}},
        {EncodeDate(2019, 12, 1), true, "com_dados_2019-12.txt", false, 24, {}},
        {EncodeDate(2020, 1, 1), true, "com_dados_2020-01.txt", true, 25, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.golden);
        Arquivo a(caso.ini);
        // Block 0 is filled between IniciaGeracao and WriteBloco_9. After WriteBloco_9, the file
        // read back holds block 0 followed by the later blocks.
        a.c.IniciaGeracao();
        if (caso.dados) PreencherBloco0(a.b0());
        a.c.WriteBloco_9();
        const QStringList linhas = a.Linhas();
        // mid keeps only the first linhasBloco0 lines when the golden file holds block 0 alone.
        EXPECT_EQ(caso.arquivoInteiro ? linhas : linhas.mid(0, caso.linhasBloco0), Esperado(caso.golden));
        EXPECT_EQ(a.b0().Registro0990->QTD_LIN_0, caso.linhasBloco0);
        // A filled block raises no report, so every value in PreencherBloco0 passes the checks.
        EXPECT_EQ(a.erros, caso.erros);
    }
}

TEST(Bloco0, Block9CountsAgreeWithTheFile)
{
    Arquivo a(EncodeDate(2020, 1, 1));
    a.c.IniciaGeracao();
    PreencherBloco0(a.b0());
    a.c.WriteBloco_9();
    const QStringList linhas = a.Linhas();

    QMap<QString, int> noArquivo;
    // Each line begins with the delimiter, so section 1 is the register code: "|0150|F001|..."
    // gives "0150".
    for (const QString& l : linhas) noArquivo[l.section('|', 1, 1)] += 1;
    QMap<QString, int> em9900;
    // Sums the 9900 quantities per code. If a code appeared in two 9900 entries, the sums could
    // still match, which is why the next check compares map size with the entry count.
    for (const TRegistro9900& r : *a.c.Bloco_9()->Registro9900) em9900[r.REG_BLC] += r.QTD_REG_BLC;
    EXPECT_EQ(em9900, noArquivo);
    EXPECT_EQ(em9900.size(), a.c.Bloco_9()->Registro9900->Count()) << "one 9900 entry per register type";
    // 9999 holds the line count of the whole file, 9999 included.
    EXPECT_EQ(a.c.Bloco_9()->Registro9999->QTD_LIN, linhas.size());

    int linhasBloco0 = 0;
    // A line counts as block 0 when its register code starts with 0.
    for (const QString& l : linhas) linhasBloco0 += l.startsWith("|0") ? 1 : 0;
    EXPECT_EQ(a.b0().Registro0990->QTD_LIN_0, linhasBloco0);
}

// With the with-data indicator and no children built, 0001 is written with 0, and 0005 and 0100
// are still written, blank but padded, and counted.
TEST(Bloco0, WithDataButEmptyTreeWritesTheSingleChildren)
{
    Bloco t(EncodeDate(2019, 12, 1));
    t.b.Registro0001New()->IND_MOV = imComDados;
    const QStringList l = t.Escrever();
    // Asserted first so that the indexing below stays inside the list.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].left(6), "|0000|");
    // An empty CEP is written as eight zeros and municipality 0 as seven zeros.
    EXPECT_EQ(l.mid(1), QStringList({"|0001|0|", "|0005||00000000||||||||", "|0100|||||00000000||||||||0000000|",
                                     "|0990|5|"}));
    EXPECT_EQ(t.b.Registro0005Count, 1);
    // 0005 (CEP for an empty UF) and 0100 (municipality 0, no name) report too.
    EXPECT_TRUE(t.erros.contains(
        "(0-0005) COMPLEMENTO DA ENTIDADE \"\": O CEP \"\" digitada é inválido para a unidade de federação \"\"!"));
    EXPECT_TRUE(t.erros.contains("(0-0100) CONTADOR: , o código do município \"0\" digitado é inválido!"));
    EXPECT_TRUE(t.erros.contains("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"));
}

// The 0001 here never gets the with-data indicator, so the 0150 and 0200 built under it are kept
// but not written. Their counters and the 0005 counter stay zero, and only 0000, 0001 and 0990 are
// written.
TEST(Bloco0, RegistersUnderAnOpenerWithoutDataStayInTheTreeUnwritten)
{
    Bloco t(EncodeDate(2019, 12, 1));
    t.b.Registro0150New()->COD_PART = "P";
    t.b.Registro0200New()->COD_ITEM = "I";
    EXPECT_EQ(t.Escrever().size(), 3);
    EXPECT_EQ(t.b.Registro0150Count, 0);
    EXPECT_EQ(t.b.Registro0200Count, 0);
    EXPECT_EQ(t.b.Registro0005Count, 0);
    EXPECT_EQ(t.b.Registro0001->Registro0150.Count(), 1);
    EXPECT_EQ(t.b.Registro0001->Registro0200.Count(), 1);
}

// A CEP is left-padded with zeros to eight characters, and anything after the first eight is cut.
// A municipality code is left-padded to seven digits: "1310" becomes "00001310" and 123 becomes
// "0000123".
TEST(Bloco0, CepAndMunicipalityPadding)
{
    struct Caso {
        const char* cep;
        int mun;
        const char* cepEscrito;
        const char* munEscrito;
    };
    const Caso casos[] = {
        {"1310", 3550308, "00001310", "3550308"},
        {"", 0, "00000000", "0000000"},
        {"013101001234", 123, "01310100", "0000123"}, // cut to the first eight
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cep);
        Bloco t(EncodeDate(2019, 12, 1));
        t.b.Registro0001New()->IND_MOV = imComDados;
        t.b.Registro0005New()->CEP = c.cep;
        t.b.Registro0100New()->CEP = c.cep;
        // Registro0100New returns the same 0100 as the line before, so CEP and municipality land
        // on one register.
        t.b.Registro0100New()->COD_MUN = c.mun;
        t.b.Registro0000New()->COD_MUN = c.mun;
        // The lines come out as 0000, 0001, 0005, 0100 and 0990, which the fixed indexes below
        // rely on.
        const QStringList l = t.Escrever();
        // In the 0000 line the municipality is field 11; in 0005 the CEP is field 3; in 0100 the
        // CEP is field 6 and the municipality field 14.
        EXPECT_EQ(l[0].section('|', 11, 11), c.munEscrito);
        EXPECT_EQ(l[2].section('|', 3, 3), c.cepEscrito);
        EXPECT_EQ(l[3].section('|', 6, 6), c.cepEscrito);
        EXPECT_EQ(l[3].section('|', 14, 14), c.munEscrito);
    }
}

// Fills 0000, 0005, 0015 and 0100 with bad values and expects one report per bad value, in
// register order and in field order within each register.
TEST(Bloco0, OpeningChecksReportEveryBadValue)
{
    Bloco t(EncodeDate(2019, 12, 1));
    TRegistro0000& r = *t.b.Registro0000New();
    r.CNPJ = "11222333000182";
    r.CPF = "11144477736";
    r.UF = "XX";
    r.IE = "123";
    r.COD_MUN = 5006275; // a code gone from the municipality table
    TRegistro0001& o = *t.b.Registro0001New();
    o.IND_MOV = imComDados;
    t.b.Registro0005New()->CEP = "20000000";
    // Same 0005 as the line before, so the report names the fantasy name together with the CEP.
    t.b.Registro0005New()->FANTASIA = "LOJA";
    TRegistro0015& st = *t.b.Registro0015New();
    // A list of two states is not taken as a state code.
    st.UF_ST = "AC,AL";
    st.IE_ST = "1";
    TRegistro0100& c = *t.b.Registro0100New();
    c.NOME = "ANA";
    c.CPF = "123";
    c.CNPJ = "1";
    c.COD_MUN = 3550308;
    t.Escrever();
    // The 0005 CEP is checked against the UF given in 0000, which is why "XX" appears in its
    // message.
    EXPECT_EQ(t.erros, QStringList({
                           "(0-0000) ENTIDADE: O CNPJ \"11222333000182\" digitado é inválido!",
                           "(0-0000) ENTIDADE: O CPF \"11144477736\" digitado é inválido!",
                           "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!",
                           "(0-0000) ENTIDADE: A inscrição estadual \"123\" digitada é inválida!",
                           "(0-0000) ENTIDADE: O código do município \"5006275\" digitado é inválido!",
                           "(0-0005) COMPLEMENTO DA ENTIDADE \"LOJA\": O CEP \"20000000\" digitada é inválido para a "
                           "unidade de federação \"XX\"!",
                           "(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"AC,AL\" digitada é inválido!",
                           "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"1\" digitada é inválida!",
                           "(0-0100) CONTADOR: ANA, o CPF \"123\" digitado é inválido!",
                           "(0-0100) CONTADOR: ANA, o CNPJ \"1\" digitado é inválido!",
                       }));
    // Reports never stop the writing: every line is there.
    EXPECT_EQ(t.b.Conteudo().size(), 6);
}

// 0000, 0001, 0005 and 0100 builders hand back the one existing register. The builders for
// children raise when their parent list is empty and otherwise append under the last parent.
TEST(Bloco0, BuildersAppendUnderTheLastParentOrRaise)
{
    TBloco_0 b;
    EXPECT_EQ(b.Registro0000New(), b.Registro0000New());
    EXPECT_EQ(b.Registro0001New(), b.Registro0001New());
    EXPECT_EQ(b.Registro0005New(), b.Registro0005New());
    EXPECT_EQ(b.Registro0100New(), b.Registro0100New());

    struct Caso {
        std::function<void()> builder;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[&] { b.Registro0175New(); }, "O registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!"},
        {[&] { b.Registro0205New(); }, "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b.Registro0206New(); }, "O registro 0206 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b.Registro0210New(); }, "O registro 0210 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b.Registro0220New(); }, "O registro 0220 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
    };
    for (const Caso& c : casos) {
        try {
            c.builder();
            // Reached only when the builder returned instead of raising.
            ADD_FAILURE() << "no exception for " << c.mensagem;
        } catch (const EOrvoSPEDFiscalException& e) {
            // The expected text holds accented letters, so it is decoded from UTF-8 before being
            // compared with the exception message.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
    // With no 0300 the 0305 builder raises a list error instead of the component's exception, and
    // it does not create a 0300 on the way.
    EXPECT_THROW(b.Registro0305New(), EListError);
    EXPECT_EQ(b.Registro0001->Registro0300.Count(), 0);

    b.Registro0150New()->COD_PART = "A";
    b.Registro0150New()->COD_PART = "B";
    // The 0175 goes to B, the last 0150, and A keeps none.
    b.Registro0175New()->CONT_ANT = "x";
    EXPECT_EQ(b.Registro0001->Registro0150[0].Registro0175.Count(), 0);
    EXPECT_EQ(b.Registro0001->Registro0150[1].Registro0175.Count(), 1);

    b.Registro0200New();
    TRegistro0200* ultimo = b.Registro0200New();
    b.Registro0205New();
    b.Registro0206New();
    b.Registro0210New();
    b.Registro0220New();
    // All four children went to the second 0200, the one created last.
    EXPECT_EQ(b.Registro0001->Registro0200[0].Registro0206.Count(), 0);
    EXPECT_EQ(ultimo->Registro0205.Count() + ultimo->Registro0206.Count() + ultimo->Registro0210.Count() +
                  ultimo->Registro0220.Count(),
              4);

    b.Registro0300New();
    TRegistro0300* bem = b.Registro0300New();
    // 0305 is a single member of 0300, not a list, so the builder returns that member's address on
    // the last 0300.
    EXPECT_EQ(b.Registro0305New(), &bem->Registro0305);
}

// The items' lookup answers from the list as it is now: items added after a search, a code given after New or
// changed after it was found, items removed.
TEST(Bloco0, ItemLookupFollowsTheListAsItChanges)
{
    TBloco_0 b;
    // A const reference into 0001, so it sees every change made through the builders and through
    // the list itself.
    const TRegistro0200List& itens = b.Registro0001->Registro0200;
    // A thousand items, so that the lookup is exercised on a sizeable list.
    for (int i = 0; i < 1000; ++i)
        b.Registro0200New()->COD_ITEM = QStringLiteral("P%1").arg(i);
    EXPECT_TRUE(itens.LocalizaRegistro("P999"));
    EXPECT_FALSE(itens.LocalizaRegistro("P1000"));

    // The item is searched while its code is still empty, and then again after the code is set.
    TRegistro0200* novo = b.Registro0200New(); // searched before its code is given
    EXPECT_FALSE(itens.LocalizaRegistro("P1000"));
    novo->COD_ITEM = "P1000";
    EXPECT_TRUE(itens.LocalizaRegistro("P1000"));

    // Renaming an item that is already in the list makes the old code unfindable and the new one
    // findable.
    b.Registro0001->Registro0200[5].COD_ITEM = "Q5";
    EXPECT_FALSE(itens.LocalizaRegistro("P5"));
    EXPECT_TRUE(itens.LocalizaRegistro("Q5"));

    // After removing the first item, P0 is gone and the later codes are still found at their new
    // positions.
    b.Registro0001->Registro0200.Delete(0); // every item after it moves one place up
    EXPECT_FALSE(itens.LocalizaRegistro("P0"));
    EXPECT_TRUE(itens.LocalizaRegistro("P1"));
    EXPECT_TRUE(itens.LocalizaRegistro("P1000"));

    // Clear empties the list; an item built afterwards is found again.
    b.Registro0001->Registro0200.Clear();
    EXPECT_FALSE(itens.LocalizaRegistro("P1"));
    b.Registro0200New()->COD_ITEM = "P1";
    EXPECT_TRUE(itens.LocalizaRegistro("P1"));
}

TEST(Bloco0, LookupsCompareExactlyAndPickTheFieldByLength)
{
    TBloco_0 b;
    TRegistro0150& p = *b.Registro0150New();
    // Lookups choose the field by key length. The test expects a 14-character key to match the
    // CNPJ, an 11-character key the CPF and a 13-character key the participant code.
    p.COD_PART = "1234567890123"; // 13 characters: a participant code
    p.CNPJ = "11222333000181";
    p.CPF = "11144477735";
    const TRegistro0150List& l150 = b.Registro0001->Registro0150;
    EXPECT_TRUE(l150.LocalizaRegistro("11222333000181"));
    EXPECT_TRUE(l150.LocalizaRegistro("11144477735"));
    EXPECT_TRUE(l150.LocalizaRegistro("1234567890123"));
    // A 15-character key matches COD_PART even though it begins with the CNPJ's digits.
    p.COD_PART = "11222333000181X"; // 15 characters: compared with COD_PART, not CNPJ
    EXPECT_TRUE(l150.LocalizaRegistro("11222333000181X"));
    p.CPF = "";
    // With CPF emptied, the 11-character key has nothing left to match.
    EXPECT_FALSE(l150.LocalizaRegistro("11144477735"));

    b.Registro0190New()->UNID = "UN";
    EXPECT_TRUE(b.Registro0001->Registro0190.LocalizaRegistro("UN"));
    // Unit lookup is case sensitive.
    EXPECT_FALSE(b.Registro0001->Registro0190.LocalizaRegistro("un"));
    b.Registro0200New()->COD_ITEM = "P1";
    EXPECT_TRUE(b.Registro0001->Registro0200.LocalizaRegistro("P1"));
    // A trailing space is not trimmed from the key.
    EXPECT_FALSE(b.Registro0001->Registro0200.LocalizaRegistro("P1 "));
    b.Registro0206New()->COD_COMB = "320102001";
    EXPECT_TRUE(b.Registro0001->Registro0200[0].Registro0206.LocalizaRegistro("320102001"));
    b.Registro0300New()->COD_IND_BEM = "B1";
    EXPECT_TRUE(b.Registro0001->Registro0300.LocalizaRegistro("B1"));
    b.Registro0400New()->COD_NAT = "5102";
    // Only an exact code is found; a neighbouring code does not match.
    EXPECT_FALSE(b.Registro0001->Registro0400.LocalizaRegistro("5101"));

    // Adds two 0450 and two 0460 registers whose codes are the first letters, "P" and "S", and
    // whose texts are the full words.
    for (const char* txt : {"PRIMEIRA", "SEGUNDA"}) {
        TRegistro0450& i = *b.Registro0450New();
        i.COD_INF = QString(txt).left(1);
        i.TXT = txt;
        TRegistro0460& o = *b.Registro0460New();
        o.COD_OBS = QString(txt).left(1);
        o.TXT = txt;
    }
    const TRegistro0450List& l450 = b.Registro0001->Registro0450;
    const TRegistro0460List& l460 = b.Registro0001->Registro0460;
    EXPECT_TRUE(l450.LocalizaRegistro("S"));
    // With a second argument the lookup returns text instead of a bool. Going by these cases, true
    // searches the text field and false the code, and the result is the one-based position:
    // PRIMEIRA is first and gives "1", code S is second and gives "2", no match gives "".
    EXPECT_EQ(l450.LocalizaRegistro("PRIMEIRA", true), "1");
    EXPECT_EQ(l450.LocalizaRegistro("S", false), "2");
    EXPECT_EQ(l450.LocalizaRegistro("S", true), "");
    EXPECT_TRUE(l460.LocalizaRegistro("P"));
    EXPECT_EQ(l460.LocalizaRegistro("SEGUNDA", true), "2");
    EXPECT_EQ(l460.LocalizaRegistro("X", false), "");
}

// After a full write, LimpaRegistros must empty the written lines, reset the indicator to without
// data, clear the lists and singletons, and zero 0990 and every counter.
TEST(Bloco0, LimpaRegistrosReturnsTheFreshBlock)
{
    Bloco t(EncodeDate(2020, 1, 1));
    PreencherBloco0(t.b);
    t.Escrever();
    ASSERT_GT(t.b.Registro0200Count, 0);
    t.b.LimpaRegistros();
    EXPECT_TRUE(t.b.Conteudo().isEmpty());
    EXPECT_EQ(t.b.Registro0001->IND_MOV, imSemDados);
    EXPECT_EQ(t.b.Registro0001->Registro0200.Count(), 0);
    EXPECT_EQ(t.b.Registro0000->NOME, "");
    EXPECT_EQ(t.b.Registro0002->CLAS_ESTAB_IND, "");
    EXPECT_EQ(t.b.Registro0990->QTD_LIN_0, 0);
    for (int n : {t.b.Registro0005Count, t.b.Registro0015Count, t.b.Registro0150Count, t.b.Registro0175Count,
                  t.b.Registro0190Count, t.b.Registro0200Count, t.b.Registro0205Count, t.b.Registro0206Count,
                  t.b.Registro0210Count, t.b.Registro0220Count, t.b.Registro0300Count, t.b.Registro0305Count,
                  t.b.Registro0400Count, t.b.Registro0450Count, t.b.Registro0460Count, t.b.Registro0500Count,
                  t.b.Registro0600Count})
        EXPECT_EQ(n, 0);
}

// ---- Participants, units and items; accounts, natures and notes ----

namespace {

// Splitting "|0400|5102|VENDA|" gives "", "0400", "5102", "VENDA" and "", five parts; removing the
// leading empty part, the code and the trailing empty part leaves 2 fields.
int Campos(const QString& linha) { return linha.split('|').size() - 3; } // fields after the register code

// Both delimiters are included in the prefix, so a code matches only whole: "020" would not pick
// up "|0200|" lines.
QStringList LinhasDe(const QStringList& linhas, const QString& reg)
{
    QStringList out;
    for (const QString& l : linhas)
        if (l.startsWith("|" + reg + "|")) out << l;
    return out;
}

} // namespace

// For each period and layout version, the test builds one register of every reference family and
// checks the field counts, which registers are written, their counters, the 0500 events and the
// 0210 reports.
TEST(Bloco0, ReferenceRegistersFollowTheirDateAndVersionGates)
{
    struct Caso {
        TDateTime ini;
        TOrvoVersaoLeiauteSPEDFiscal ver;
        int campos0200; // 11 fields (ending with ALIQ_ICMS) before 2017, 12 with CEST
        bool com0210;
        // 0220 is written with 2 fields, or with 3 when COD_BARRA is included.
        int campos0220; // 3 with COD_BARRA
        bool com0300e0500;
    };
    const Caso casos[] = {
        {EncodeDate(2010, 6, 1), vlVersao103, 11, false, 2, false},
        {EncodeDate(2010, 7, 1), vlVersao103, 11, false, 2, true},
        {EncodeDate(2014, 12, 1), vlVersao107, 11, false, 2, true},
        // 0210 begins with 2016: an earlier file leaves it out and says so.
        {EncodeDate(2015, 1, 1), vlVersao108, 11, false, 2, true},
        {EncodeDate(2015, 12, 1), vlVersao108, 11, false, 2, true},
        {EncodeDate(2016, 1, 1), vlVersao110, 11, true, 2, true},
        {EncodeDate(2016, 12, 1), vlVersao110, 11, true, 2, true},
        {EncodeDate(2017, 1, 1), vlVersao111, 12, true, 2, true},
        {EncodeDate(2021, 12, 1), vlVersao114, 12, true, 2, true},
        // 0210 ends with 2021: a later file leaves it out and says so.
        {EncodeDate(2022, 1, 1), vlVersao115, 12, false, 3, true},
        {EncodeDate(2023, 1, 1), vlVersao116, 12, false, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(FormatDateTime("yyyy-mm", c.ini).toStdString() + " " + VersaoLeiauteParaTexto(c.ver).toStdString());
        Bloco t(c.ini);
        int eventos0500 = 0;
        // The 0500 Before and After events fire only when the 0500 family is written, which gives
        // 2 or 0 calls.
        t.b.OnBeforeWriteRegistro0500 = [&](QString&) { ++eventos0500; };
        t.b.OnAfterWriteRegistro0500 = [&](QString&) { ++eventos0500; };
        t.b.Registro0000New()->COD_VER = c.ver;
        t.b.Registro0001New()->IND_MOV = imComDados;
        TRegistro0200& item = *t.b.Registro0200New();
        item.CEST = "0300700";
        item.COD_ITEM = "P1";
        // Attached under P1, which is why the 0210 reports name "ITEM P1".
        t.b.Registro0210New()->COD_ITEM_COMP = "X";
        t.b.Registro0220New()->COD_BARRA = "789";
        t.b.Registro0300New()->COD_IND_BEM = "B";
        // Both calls fill the same 0305; it needs a cost centre and a function to be written.
        t.b.Registro0305New()->COD_CCUS = "CC";
        t.b.Registro0305New()->FUNC = "F";
        t.b.Registro0400New();
        t.b.Registro0450New();
        t.b.Registro0460New();
        t.b.Registro0500New()->IND_CTA = "S";
        t.b.Registro0600New();
        const QStringList l = t.Escrever();

        ASSERT_EQ(LinhasDe(l, "0200").size(), 1);
        EXPECT_EQ(Campos(LinhasDe(l, "0200")[0]), c.campos0200);
        EXPECT_EQ(LinhasDe(l, "0200")[0].endsWith("|0300700|"), c.campos0200 == 12);
        EXPECT_EQ(LinhasDe(l, "0210").size(), c.com0210 ? 1 : 0);
        EXPECT_EQ(t.b.Registro0210Count, c.com0210 ? 1 : 0);
        // The expected 0210 reports come straight from the dates: from 2022 the layouts lack 0210,
        // and before 2016 they lack it too.
        const bool fora0210 = c.ini >= EncodeDate(2022, 1, 1), antes0210 = c.ini < EncodeDate(2016, 1, 1);
        EXPECT_EQ(t.erros.filter(QStringLiteral("(0-0210) ITEM P1: os leiautes a partir de 2022 não têm o registro "
                                                "0210; 1 linha(s) não gravada(s).")).size(),
                  fora0210 ? 1 : 0)
            << t.erros.join('\n').toStdString();
        EXPECT_EQ(t.erros.filter(QStringLiteral("(0-0210) ITEM P1: os leiautes anteriores a 2016 não têm o registro "
                                                "0210; 1 linha(s) não gravada(s).")).size(),
                  antes0210 ? 1 : 0)
            << t.erros.join('\n').toStdString();
        ASSERT_EQ(LinhasDe(l, "0220").size(), 1);
        EXPECT_EQ(Campos(LinhasDe(l, "0220")[0]), c.campos0220);
        for (const char* reg : {"0300", "0305", "0500"}) EXPECT_EQ(LinhasDe(l, reg).size(), c.com0300e0500 ? 1 : 0) << reg;
        // The counters follow the written lines, so registers left out by a gate are not counted.
        EXPECT_EQ(t.b.Registro0300Count + t.b.Registro0305Count + t.b.Registro0500Count, c.com0300e0500 ? 3 : 0);
        EXPECT_EQ(eventos0500, c.com0300e0500 ? 2 : 0);
        for (const char* reg : {"0400", "0450", "0460", "0600"}) EXPECT_EQ(LinhasDe(l, reg).size(), 1) << reg;
        // 0990 counts only the lines actually written, so gated registers do not inflate it.
        EXPECT_EQ(t.b.Registro0990->QTD_LIN_0, l.size());
    }
}

// The 0150 municipality field depends on the country code. "01058" keeps the municipality, and so
// does "1058", whose 12345 is padded to "0012345". Any other code, or none, writes 9999999.
TEST(Bloco0, ParticipantCountryAndChecks)
{
    struct Pais {
        const char* COD_PAIS;
        int COD_MUN;
        const char* escrito;
    };
    const Pais paises[] = {
        {"01058", 3550308, "3550308"}, {"1058", 12345, "0012345"}, {"105", 3550308, "9999999"},
        {"01059", 3550308, "9999999"}, {"", 3550308, "9999999"},
    };
    for (const Pais& p : paises) {
        SCOPED_TRACE(p.COD_PAIS);
        Bloco t(EncodeDate(2020, 1, 1));
        t.b.Registro0001New()->IND_MOV = imComDados;
        TRegistro0150& r = *t.b.Registro0150New();
        r.COD_PAIS = p.COD_PAIS;
        r.COD_MUN = p.COD_MUN;
        // value(0) gives an empty string if no 0150 line was written, so a missing line fails the
        // comparison instead of indexing out of range.
        EXPECT_EQ(LinhasDe(t.Escrever(), "0150").value(0).section('|', 8, 8), p.escrito);
    }

    struct Caso {
        const char* CNPJ;
        const char* CPF;
        const char* NOME;
        const char* ENDERECO;
        QStringList erros;
    };
    // IE is set to a nonsense value and the municipality is left at 0, yet the first case expects
    // no report, so neither field is checked here.
    const Caso casos[] = {
        {"", "", "N", "E", {}}, // IE and COD_MUN are never checked
        {"11222333000182", "", "N", "E", {"(0-0150) P1-N, o CNPJ \"11222333000182\" digitado é inválido!"}},
        {"", "11144477736", "N", "E", {"(0-0150) P1-N, o CPF \"11144477736\" digitado é inválido!"}},
        {"11222333000181", "11144477735", "", "",
         {"(0-0150) O nome do participante com CPF/CNPJ 1122233300018111144477735 é obrigatório!",
          "(0-150) O Endereço do participante \"P1 -  - CPF/CNPJ 1122233300018111144477735\" é obrigatório!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.CNPJ + std::string("/") + c.CPF);
        Bloco t(EncodeDate(2020, 1, 1));
        t.b.Registro0001New()->IND_MOV = imComDados;
        TRegistro0150& r = *t.b.Registro0150New();
        r.COD_PART = "P1";
        r.COD_PAIS = "01058";
        r.CNPJ = c.CNPJ;
        r.CPF = c.CPF;
        r.NOME = c.NOME;
        r.ENDERECO = c.ENDERECO;
        r.IE = "xyz";
        t.Escrever();
        QStringList doParticipante;
        for (const QString& e : t.erros)
            if (e.startsWith("(0-0150)") || e.startsWith("(0-150)")) doParticipante << e;
        EXPECT_EQ(doParticipante, c.erros);
    }
}

// A 0175 dated outside the period is reported and still written and counted. Within the period,
// the first and last days pass.
TEST(Bloco0, ParticipantChangeOutsideThePeriodIsReportedAndWritten)
{
    struct Caso {
        TDateTime DT_ALT;
        const char* NR_CAMPO;
        const char* linha;
        bool reportado;
    };
    const Caso casos[] = {
        {EncodeDate(2020, 2, 29), "5", "|0175|29022020|05|ANTES|", true},
        {EncodeDate(2020, 3, 1), "", "|0175|01032020|00|ANTES|", false},
        {EncodeDate(2020, 3, 31), "123", "|0175|31032020|12|ANTES|", false},
        {EncodeDate(2020, 4, 1), "10", "|0175|01042020|10|ANTES|", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        // March 2020 runs from 01/03 to 31/03, so 29/02 and 01/04 fall just outside.
        Bloco t(EncodeDate(2020, 3, 1));
        t.b.Registro0001New()->IND_MOV = imComDados;
        t.b.Registro0150New();
        TRegistro0175& r = *t.b.Registro0175New();
        r.DT_ALT = c.DT_ALT;
        r.NR_CAMPO = c.NR_CAMPO;
        r.CONT_ANT = "ANTES";
        const QStringList l = t.Escrever();
        EXPECT_EQ(LinhasDe(l, "0175"), QStringList({c.linha}));
        EXPECT_EQ(t.b.Registro0175Count, 1);
        EXPECT_EQ(t.erros.contains(QStringLiteral("(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da "
                                                  "alteração deve estar no intervalo de: 01/03/2020 a 31/03/2020!")),
                  c.reportado)
            << t.erros.join("\n").toStdString();
    }
}

TEST(Bloco0, ItemGenreTypeAndRate)
{
    Bloco t(EncodeDate(2020, 1, 1));
    t.b.Registro0001New()->IND_MOV = imComDados;
    TRegistro0200& cinco = *t.b.Registro0200New();
    // A one-digit genre is padded to two, and the padding is stored back into the register as well
    // as written.
    cinco.COD_GEN = "5";
    TRegistro0200& cem = *t.b.Registro0200New();
    cem.COD_GEN = "100";
    cem.COD_BARRA = "789";
    cem.DESCR_ITEM = "CAFE";
    const QStringList l = LinhasDe(t.Escrever(), "0200");
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].section('|', 10, 10), "05");
    EXPECT_EQ(cinco.COD_GEN, "05"); // padded in the tree too
    EXPECT_EQ(l[1].section('|', 10, 10), "100");
    // "100" is written as given but reported as an invalid genre; the report names the bar code
    // and the description.
    EXPECT_EQ(t.erros.filter("(0-0200)"),
              QStringList({"(0-0200) O código do gênero \"100\" digitado é inválido! Produto 789 CAFE"}));

    // Item type to written code, checked in field 7 of each 0200 line.
    const std::pair<TOrvoTipoItem, const char*> tipos[] = {
        {tiMercadoriaRevenda, "00"}, {tiMateriaPrima, "01"},     {tiEmbalagem, "02"},
        {tiProdutoProcesso, "03"},   {tiProdutoAcabado, "04"},   {tiSubproduto, "05"},
        {tiProdutoIntermediario, "06"}, {tiMaterialConsumo, "07"}, {tiAtivoImobilizado, "08"},
        {tiServicos, "09"},          {tiOutrosInsumos, "10"},    {tiOutras, "99"},
    };
    // An empty variant and a null variant typed as double both write an empty rate. Numbers,
    // integers included, are written with two decimals and a comma: 7 becomes "7,00".
    const std::pair<QVariant, const char*> aliquotas[] = {
        {QVariant(), ""}, {QVariant(QMetaType::fromType<double>()), ""}, {QVariant(0.0), "0,00"},
        {QVariant(12.5), "12,50"}, {QVariant(7), "7,00"},
    };
    Bloco u(EncodeDate(2020, 1, 1));
    u.b.Registro0001New()->IND_MOV = imComDados;
    // Items are built in table order and the lines come out in the same order, which the index
    // arithmetic below depends on.
    for (const auto& [tipo, _] : tipos) u.b.Registro0200New()->TIPO_ITEM = tipo;
    for (const auto& [aliq, _] : aliquotas) u.b.Registro0200New()->ALIQ_ICMS = aliq;
    const QStringList itens = LinhasDe(u.Escrever(), "0200");
    ASSERT_EQ(itens.size(), std::size(tipos) + std::size(aliquotas));
    for (size_t i = 0; i < std::size(tipos); ++i) EXPECT_EQ(itens[int(i)].section('|', 7, 7), tipos[i].second);
    for (size_t i = 0; i < std::size(aliquotas); ++i)
        EXPECT_EQ(itens[int(std::size(tipos) + i)].section('|', 12, 12), aliquotas[i].second);

    // A rate held as text is no number: the writer's error ends the block.
    Bloco v(EncodeDate(2020, 1, 1));
    v.b.Registro0001New()->IND_MOV = imComDados;
    // A rate stored as text makes Escrever throw instead of reporting.
    v.b.Registro0200New()->ALIQ_ICMS = QString("12");
    EXPECT_THROW(v.Escrever(), EOrvoTXTClassErro);
}

// 0305 is written only when both the cost centre and the function are set. Otherwise it is dropped
// without any report mentioning 0305, while the 0300 line is written in every case.
TEST(Bloco0, FixedAssetUsefulLifeNeedsCostCentreAndFunction)
{
    struct Caso {
        const char* COD_CCUS;
        const char* FUNC;
        bool com0305;
    };
    const Caso casos[] = {{"CC", "F", true}, {"CC", "", false}, {"", "F", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.COD_CCUS) + "/" + c.FUNC);
        Bloco t(EncodeDate(2020, 1, 1));
        t.b.Registro0001New()->IND_MOV = imComDados;
        TRegistro0300& bem = *t.b.Registro0300New();
        bem.COD_IND_BEM = "B1";
        bem.IDENT_MERC = 1;
        bem.NR_PARC = 48;
        TRegistro0305& r = *t.b.Registro0305New();
        r.COD_CCUS = c.COD_CCUS;
        r.FUNC = c.FUNC;
        r.VIDA_UTIL = 60;
        const QStringList l = t.Escrever();
        // Description, account and the other unset fields are left empty between the asset
        // indicator and the instalment count.
        EXPECT_EQ(LinhasDe(l, "0300"), QStringList({"|0300|B1|1||||48|"}));
        EXPECT_EQ(LinhasDe(l, "0305"), c.com0305 ? QStringList({"|0305|CC|F|60|"}) : QStringList());
        EXPECT_EQ(t.b.Registro0305Count, c.com0305 ? 1 : 0);
        EXPECT_TRUE(t.erros.filter("0305").isEmpty());
    }
}

// The account nature code is left-padded to two digits. The test expects "06" and an empty code to
// be reported. The account kind must be exactly S or A: lowercase or longer values are reported,
// and "SA" is cut to its first character.
TEST(Bloco0, AccountNatureAndKindChecks)
{
    struct Caso {
        const char* COD_NAT_CC;
        const char* IND_CTA;
        const char* escrito; // COD_NAT_CC|IND_CTA as written
        QStringList erros;
    };
    const QString nat = "(0-0500) O código da natureza da conta/grupo de contas \"%1\" digitado é inválido!";
    const QString ind = "(0-0500) O indicador \"%1\" do tipo de conta, deve ser informado  S ou A!";
    const Caso casos[] = {
        {"01", "S", "01|S", {}},
        {"99", "A", "99|A", {}},
        {"1", "A", "01|A", {}}, // a substring of the code list passes
        {"06", "s", "06|s", {nat.arg("06"), ind.arg("s")}},
        {"", "X", "00|X", {nat.arg(""), ind.arg("X")}},
        {"10", "", "10|0", {ind.arg("")}},
        {"09", "SA", "09|S", {ind.arg("SA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        Bloco t(EncodeDate(2020, 1, 1));
        t.b.Registro0001New()->IND_MOV = imComDados;
        TRegistro0500& r = *t.b.Registro0500New();
        // DT_ALT inside the period keeps date reports out of the filtered errors.
        r.DT_ALT = EncodeDate(2020, 1, 2);
        r.COD_NAT_CC = c.COD_NAT_CC;
        r.IND_CTA = c.IND_CTA;
        r.NIVEL = "1";
        r.COD_CTA = "1.01";
        r.NOME_CTA = "ATIVO";
        EXPECT_EQ(LinhasDe(t.Escrever(), "0500"), QStringList({QString("|0500|02012020|%1|1|1.01|ATIVO|").arg(c.escrito)}));
        EXPECT_EQ(t.erros.filter("(0-0500)"), c.erros);
    }
}

// Write events can replace, extend or clear lines. Before and After hooks fire once per list, even
// an empty one, and add a counted line of their own. The per-line hook sees each register line,
// and a cleared line is dropped and not counted.
TEST(Bloco0, WriteEventsAddCountedLinesAndSeeEveryLine)
{
    Arquivo a(EncodeDate(2020, 1, 1));
    TEventsBloco_0& ev = *a.c.EventsBloco_0();
    int on0206 = 0, after0206 = 0;
    // The replacement has no closing delimiter; the writer appends it, so the line is written as
    // "|XXXX|A|".
    ev.SetOnBeforeWriteRegistro0200([](QString& s) { s = "|XXXX|A"; });
    ev.SetOnWriteRegistro0206([&](QString& s) { ++on0206; s += "|X"; }); // the line comes without its closing delimiter
    // Fires once per item's 0206 list, so A and B give two calls, while the per-line hook counts
    // A's two lines.
    ev.SetOnAfterWriteRegistro0206([&](QString&) { ++after0206; });
    ev.SetOnBeforeWriteRegistro0500([](QString& s) { s = "|ANTES0500"; });
    ev.SetOnAfterWriteRegistro0500([](QString& s) { s = "|DEPOIS0500"; });
    // Clearing the line removes the 0600 from the file and from its counter.
    ev.SetOnWriteRegistro0600([](QString& s) { s.clear(); }); // dropped lines are not counted
    ev.SetOnBeforeWriteRegistro0990([](QString& s) { s = "|ANTES0990"; });
    a.c.IniciaGeracao();
    TBloco_0& b = a.b0();
    b.Registro0001New()->IND_MOV = imComDados;
    b.Registro0200New()->COD_ITEM = "A";
    b.Registro0206New()->COD_COMB = "1";
    b.Registro0206New()->COD_COMB = "2";
    b.Registro0200New()->COD_ITEM = "B"; // no 0206: its Before/After still fire
    b.Registro0600New()->COD_CCUS = "CC";
    a.c.WriteBloco_9();

    const QStringList l = a.Linhas();
    EXPECT_EQ(on0206, 2);
    EXPECT_EQ(after0206, 2);
    // The pipes are escaped so they match literally, and the anchor picks item A's line.
    const int i0200 = l.indexOf(QRegularExpression("^\\|0200\\|A\\|.*"));
    // Greater than zero also rules out -1 for a missing line, so the line above can be read.
    ASSERT_GT(i0200, 0);
    EXPECT_EQ(l[i0200 - 1], "|XXXX|A|");
    EXPECT_EQ(LinhasDe(l, "0206"), QStringList({"|0206|1|X|", "|0206|2|X|"}));
    // An empty 0500 list still has its Before and After lines.
    const int i0500 = l.indexOf("|ANTES0500|");
    ASSERT_GT(i0500, 0);
    // The 0500 list is empty, so the two event lines are adjacent.
    EXPECT_EQ(l[i0500 + 1], "|DEPOIS0500|");
    EXPECT_TRUE(LinhasDe(l, "0600").isEmpty());
    EXPECT_EQ(b.Registro0600Count, 0);
    const int i0990 = l.indexOf(QRegularExpression("^\\|0990\\|.*"));
    EXPECT_EQ(l[i0990 - 1], "|ANTES0990|");

    // 0990 counts the register lines (0000 0001 0002 0005 0100 0200×2 0206×2 0990) and the four event lines;
    // block 9 books the event lines under their own codes, so it describes the file as written.
    EXPECT_EQ(l[i0990], "|0990|14|");
    // 9999 counts every line in the file, the event lines included.
    EXPECT_EQ(a.c.Bloco_9()->Registro9999->QTD_LIN, l.size());
    QMap<QString, int> livro;
    // Assignment is enough here because each code has a single 9900 entry, as
    // Block9CountsAgreeWithTheFile checks.
    for (const TRegistro9900& r : *a.c.Bloco_9()->Registro9900) livro[r.REG_BLC] = r.QTD_REG_BLC;
    // Each event line is booked under the code it starts with, once each; "XXXX" appears once
    // because the Before hook ran once for the whole 0200 list.
    for (const char* reg : {"XXXX", "ANTES0500", "DEPOIS0500", "ANTES0990"}) EXPECT_EQ(livro.value(reg), 1) << reg;
    EXPECT_EQ(livro.value("0200"), 2);
}
