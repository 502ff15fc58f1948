/*
 * Tests the block 0 writer of the EFD Contribuições file, both on its own and through the file
 * component, by filling register trees and comparing the written lines with hand-written
 * expectations. The Bloco helper sets up one writer with a 0000 register for one month. It writes
 * 0000, 0001 and 0990 in that order and keeps every message the checks report. PreencheTudo fills
 * every family for the full-file test, whose block 9 entries are counted against the file's own
 * lines. The other tests cover the 0110 shapes by layout version, the 0000 situation codes, the
 * date gate of 0035, exact check texts, builder parent rules and lookups.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

// gtest picks up this overload through argument lookup and prints a QString as quoted text in
// failure messages, instead of as an object dump.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a whole file as Latin-1 lines; a file that cannot be opened gives an empty list, which
// then fails any comparison with a golden list.
QStringList LinhasDoArquivo(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // CRLF becomes LF before splitting, so the written file and the fixture compare equal whatever
    // line end each uses.
    bytes.replace("\r\n", "\n");
    QStringList lines = QString::fromLatin1(bytes).split('\n');
    // A final newline leaves an empty entry after split; dropping it keeps the list size equal to
    // the number of registers.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Runs f and returns the message of the component's Exception if it throws one, or the text
// "(nada)" when f returns normally; any other exception type escapes to gtest.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

// A block 0 writer on its own, as the component sets it up.
struct Bloco {
    TBloco_0 b;
    // Every text passed to the writer's error callback, in the order the checks report them.
    QStringList erros;
    // ini defaults to 1 March 2014; DT_FIN is derived as the end of that month, and the 0000 gets
    // the same period.
    explicit Bloco(TDateTime ini = EncodeDate(2014, 3, 1))
    {
        b.SetDelimitador("|");
        b.SetTrimString(true);
        b.SetReplaceDelimitador(true);
        b.SetCurMascara("#0.00");
        // Checks report through this callback, so tests can compare the collected texts after
        // writing.
        b.SetOnError([this](const QString& m) { erros << m; });
        b.DT_INI = ini;
        b.DT_FIN = EndOfTheMonth(ini);
        TRegistro0000& r = *b.Registro0000New();
        r.COD_VER = vlVersao320;
        r.NOME = "EMPRESA TESTE LTDA";
        r.CNPJ = "11222333000181";
        r.UF = "SP";
        r.COD_MUN = 3550308;
        r.DT_INI = ini;
        // DateOf keeps only the date part of the end of the month, so the 0000 end is a plain day.
        r.DT_FIN = DateOf(EndOfTheMonth(ini));
    }
    // Writes the opener 0000, then 0001 with whatever hangs under it, then the 0990 closer, and
    // returns every line the writer holds, in order.
    QStringList Escreve()
    {
        b.WriteRegistro0000();
        b.WriteRegistro0001();
        b.WriteRegistro0990();
        return b.Conteudo();
    }
    // Matches on the delimited prefix, so reg must be the whole first field of the line.
    QStringList Linhas(const QString& reg)
    {
        QStringList out;
        for (const QString& l : Escreve())
            if (l.startsWith("|" + reg + "|")) out << l;
        return out;
    }
};

// Every family of block 0, in document order.
void PreencheTudo(TBloco_0& b)
{
    // Builders attach each new register to the last parent of its level, so the order of calls
    // below shapes the tree: 0111 under this 0110, and 0145 and 0150 to 0450 under the matrix
    // 0140.
    TRegistro0000& r0000 = *b.Registro0000New();
    r0000.COD_VER = vlVersao320;
    r0000.TIPO_ESCRIT = tpEscrRetificadora;
    r0000.IND_SIT_ESP = indSitFusao;
    r0000.NUM_REC_ANTERIOR = "ABC123";
    r0000.NOME = "EMPRESA TESTE LTDA";
    r0000.CNPJ = "11222333000181";
    r0000.UF = "SP";
    r0000.COD_MUN = 3550308;
    r0000.SUFRAMA = "12345";
    r0000.IND_NAT_PJ = indNatPJSocCooperativa;
    r0000.IND_ATIV = indAtivoOutros;

    TRegistro0035& r0035 = *b.Registro0035New();
    r0035.COD_SCP = "123";
    r0035.DESC_SCP = "SCP UM";

    TRegistro0100& r0100 = *b.Registro0100New();
    r0100.NOME = "JOAO CONTADOR";
    r0100.CPF = "11144477735";
    r0100.CRC = "SP123456";
    r0100.END = "RUA A";
    r0100.NUM = "10";
    r0100.BAIRRO = "CENTRO";
    r0100.FONE = "11933334444";
    r0100.FAX = "3333";
    r0100.EMAIL = "c@x.com";
    r0100.COD_MUN = 3550308;

    TRegistro0110& r0110 = *b.Registro0110New();
    r0110.COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    r0110.IND_APRO_CRED = indMetodoDeRateioProporcional;
    r0110.COD_TIPO_CONT = codIndTipoAliqEspecificas;
    r0110.IND_REG_CUM = codRegimeCompetEscritDetalhada;
    TRegistro0111& r0111 = *b.Registro0111New();
    // The total is the sum of the two parts: 10000000 + 2005000 = 12005000 raw units.
    r0111.REC_BRU_NCUM_TRIB_MI = Currency::FromRaw(10000000);
    r0111.REC_BRU_NCUM_NT_MI = Currency::FromRaw(2005000);
    r0111.REC_BRU_TOTAL = Currency::FromRaw(12005000);

    TRegistro0120& r0120 = *b.Registro0120New();
    r0120.MES_DISPENSA = "32014";
    r0120.INF_COMP = "SEM MOVIMENTO";

    TRegistro0140& matriz = *b.Registro0140New();
    matriz.COD_EST = "01";
    matriz.NOME = "MATRIZ";
    matriz.CNPJ = "11222333000181";
    matriz.UF = "SP";
    matriz.IE = "110042490114";
    matriz.COD_MUN = 3550308;
    matriz.IM = "123";
    TRegistro0145& r0145 = *b.Registro0145New();
    r0145.COD_INC_TRIB = "1";
    // The activity and other-activity amounts add up to the total: 40000000 + 10000000 = 50000000
    // raw.
    r0145.VL_REC_TOT = Currency::FromRaw(50000000);
    r0145.VL_REC_ATIV = Currency::FromRaw(40000000);
    r0145.VL_REC_DEMAIS_ATIV = Currency::FromRaw(10000000);

    TRegistro0150& c1 = *b.Registro0150New();
    c1.COD_PART = "C1";
    c1.NOME = "CLIENTE BR";
    c1.COD_PAIS = "01058";
    c1.CNPJ = "11222333000181";
    c1.IE = "ISENTO";
    c1.COD_MUN = 3304557;
    c1.END = "AV B";
    c1.NUM = "1";
    c1.BAIRRO = "X";
    TRegistro0150& f1 = *b.Registro0150New();
    f1.COD_PART = "F1";
    f1.NOME = "FORNEC EXT";
    f1.COD_PAIS = "0249";
    f1.COD_MUN = 3304557; // a foreign participant has no municipality
    f1.END = "RUA Y";
    f1.NUM = "2";
    f1.BAIRRO = "Z";
    TRegistro0150& p1 = *b.Registro0150New();
    p1.COD_PART = "P1";
    p1.NOME = "PESSOA";
    p1.COD_PAIS = "1058";
    p1.CPF = "11144477735";
    p1.COD_MUN = 3106200;

    TRegistro0190& r0190 = *b.Registro0190New();
    r0190.UNID = "UN";
    r0190.DESCR = "UNIDADE";

    TRegistro0200& prod = *b.Registro0200New();
    prod.COD_ITEM = "1";
    prod.DESCR_ITEM = "PRODUTO";
    prod.COD_BARRA = "7891234567895";
    prod.UNID_INV = "UN";
    prod.TIPO_ITEM = tiOutras;
    prod.COD_NCM = "22021000";
    prod.COD_GEN = "22";
    prod.ALIQ_ICMS = 18.0;
    TRegistro0205& r0205 = *b.Registro0205New();
    r0205.DESCR_ANT_ITEM = "PROD ANTIGO";
    r0205.DT_INI = EncodeDate(2013, 1, 1);
    r0205.DT_FIM = EncodeDate(2013, 12, 31);
    r0205.COD_ANT_ITEM = "0001";
    // This 0206 and the 0208 after it attach to the product, the last 0200 built so far.
    b.Registro0206New()->COD_COMB = "910101001";
    TRegistro0208& r0208 = *b.Registro0208New();
    r0208.COD_TAB = codIndTabIII;
    r0208.COD_GRU = "01";
    r0208.MARCA_COM = "MARCA";

    // The service becomes the last 0200, so the blank 0206 below hangs under it rather than under
    // the product.
    TRegistro0200& serv = *b.Registro0200New();
    serv.COD_ITEM = "2";
    serv.DESCR_ITEM = "SERVICO";
    serv.UNID_INV = "UN";
    serv.TIPO_ITEM = tiServicos;
    b.Registro0206New()->COD_COMB = "  "; // blank: no 0206 line; its 0208 stays without a table

    TRegistro0400& r0400 = *b.Registro0400New();
    r0400.COD_NAT = "5102";
    r0400.DESCR_NAT = "VENDA";
    TRegistro0450& r0450 = *b.Registro0450New();
    r0450.COD_INF = "1";
    r0450.TXT = "INFORMACAO";

    // The branch is added only after the 0450, so every participant, unit, item, nature and text
    // above stays under the matrix.
    TRegistro0140& filial = *b.Registro0140New();
    filial.COD_EST = "02";
    filial.NOME = "FILIAL";
    filial.CNPJ = "11222333000262";
    filial.UF = "SP";
    filial.COD_MUN = 3550308;
    // Its 0145 keeps an empty regime: no line.

    TRegistro0500& r0500 = *b.Registro0500New();
    r0500.DT_ALT = EncodeDate(2010, 1, 1);
    r0500.COD_NAT_CC = ncgResultado;
    r0500.IND_CTA = indCTAnalitica;
    r0500.NIVEL = "5";
    r0500.COD_CTA = "3.1.1.01";
    r0500.NOME_CTA = "RECEITA";

    TRegistro0600& r0600 = *b.Registro0600New();
    r0600.DT_ALT = EncodeDate(2010, 1, 1);
    r0600.COD_CCUS = "CC1";
    r0600.CCUS = "ADMINISTRATIVO";

    TRegistro0900& r0900 = *b.Registro0900New();
    r0900.REC_TOTAL_BLOCO_A = 100.125; // decimal(2) rounds half away from zero
    r0900.REC_TOTAL_BLOCO_C = 2000;
    r0900.REC_NRB_BLOCO_C = 0.0;
    // REC_NRB_BLOCO_C gets an assigned 0.0 while REC_NRB_BLOCO_D holds a null QVariant, so the
    // golden line covers both an assigned zero and an unset value.
    r0900.REC_NRB_BLOCO_D = QVariant::fromValue(nullptr);
    r0900.REC_TOTAL_PERIODO = 2100.125;
    r0900.REC_TOTAL_NRB_PERIODO = 5.5;
}

// A rule of the accountant's register as the save report reads it: register, field, value, what is wrong and what
// to do, in the editor where the editor filling the writer says (here "no editor: 0100") and in the ERP for the
// filings to come (the window generates no EFD Contribuições filing again).
QString Regra0100(const char* campo, const char* valor, const char* texto)
{
    // The editor hint inside the text is the fixed result of the SetOndeNoEditor callback that the
    // checks test installs.
    return QString::fromUtf8("Registro 0100, campo %1, valor \"%2\": %3; acerte-o no editor: 0100, e nos dados do "
                             "contador da empresa no ERP, para as próximas escriturações")
        .arg(QString::fromUtf8(campo), QString::fromUtf8(valor), QString::fromUtf8(texto));
}

} // namespace

// Every family filled, written through the component: the hand-written lines, and block 9 agrees with
// the file.
TEST(EPCBloco0, EveryFamilyGoldenLinesAndBlock9Counts)
{
    // The directory and the epc.txt written inside it are removed when the test ends.
    QTemporaryDir dir;
    TOrvoSPEDPisCofins c;
    QStringList erros;
    c.SetOnError([&](const QString& m) { erros << m; });
    c.SetPath(dir.path());
    c.SetArquivo("epc.txt");
    c.SetDT_INI(EncodeDate(2014, 3, 1));
    c.SetDT_FIN(EncodeDate(2014, 3, 31));
    PreencheTudo(*c.Bloco_0());
    // IniciaGeracao writes the blocks from the filled tree; WriteBloco_9 comes after it so that
    // its 9900 counts cover the lines already written.
    c.IniciaGeracao();
    c.WriteBloco_9();

    const QStringList linhas = LinhasDoArquivo(c.Path() + c.Arquivo());
    const QStringList esperado = LinhasDoArquivo(VIREO_TEST_DATA "/efd_contribuicoes/bloco0/completo.txt");
    // The fixture holds exactly the 25 block 0 lines, and only the first 25 written lines are
    // compared; the later blocks follow them.
    ASSERT_EQ(esperado.size(), 25);
    EXPECT_EQ(linhas.mid(0, 25), esperado);
    // Past 2014-03-01 every start check is met; the data of this filing is valid.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    QMap<QString, int> porTipo;
    // Counts the written lines by their first field, the register code; each 9900 must match its
    // code's count, and the size check below catches a code with no 9900 entry.
    for (const QString& l : linhas) porTipo[l.section('|', 1, 1)] += 1;
    int entradas = 0;
    for (const TRegistro9900& e : *c.Bloco_9()->Registro9900) {
        ++entradas;
        EXPECT_EQ(e.QTD_REG_BLC, porTipo.value(e.REG_BLC)) << e.REG_BLC.toStdString();
    }
    EXPECT_EQ(entradas, porTipo.size());
    // 9999 carries the total line count of the file, itself included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    // Block P follows the 0145 of the matrix.
    EXPECT_EQ(c.Bloco_0()->Registro0145Count, 1);
}

// 0110 by layout version, regime and activity, and when 0111 follows.
TEST(EPCBloco0, Registro0110ShapesAnd0111)
{
    // One case per row: the layout version and 0000 activity, the 0110 regime and method, the
    // expected 0110 line, and whether a 0111 follows it.
    struct Caso {
        TOrvoCodVer versao;
        TOrvoCodIncTrib regime;
        TOrvoIndAproCred apropriacao;
        TOrvoIndAtiv atividade;
        const char* linha;
        bool com0111;
    } const casos[] = {
        {vlVersao320, codEscrOpIncCumulativo, indMetodoDeRateioProporcional, indAtivComercio, "|0110|2||1|9|", false},
        {vlVersao201, codEscrOpIncCumulativo, indMetodoApropriacaoDireta, indAtivoFincanceira, "|0110|2||1||", false},
        {vlVersao320, codEscrOpIncNaoCumulativo, indMetodoDeRateioProporcional, indAtivComercio, "|0110|1|2|1||", true},
        {vlVersao202, codEscrOpIncAmbos, indMetodoApropriacaoDireta, indAtivComercio, "|0110|3|1|1||", false},
        {vlVersao310, codEscrOpIncAmbos, indMetodoDeRateioProporcional, indAtivComercio, "|0110|3|2|1||", true},
        {vlVersao200, codEscrOpIncCumulativo, indMetodoDeRateioProporcional, indAtivComercio, "|0110|2||1|", false},
        {vlVersao101, codEscrOpIncNaoCumulativo, indMetodoDeRateioProporcional, indAtivComercio, "|0110|1|2|1|", true},
        {vlVersao100, codEscrOpIncCumulativo, indMetodoDeRateioProporcional, indAtivComercio, "|0110|2|2|1|", false},
    };
    // The rows fix the shapes. Versions 200 and older write three fields after the code, later
    // ones four, and only the cumulative 320 commerce row fills the fourth, with 9. The method is
    // empty in the cumulative rows from 200 up but kept in the 100 row. A 0111 follows only for
    // the non-cumulative or mixed regime with the proportional method.
    for (const Caso& k : casos) {
        // A fresh writer for each row, so no lines or counters carry over between cases.
        Bloco t;
        t.b.Registro0000->COD_VER = k.versao;
        t.b.Registro0000->IND_ATIV = k.atividade;
        TRegistro0110& r = *t.b.Registro0110New();
        r.COD_INC_TRIB = k.regime;
        r.IND_APRO_CRED = k.apropriacao;
        r.IND_REG_CUM = codRegimeCompetEscritDetalhada;
        const QStringList linhas = t.Escreve();
        // Index 2 is the 0110, right after 0000 and 0001; index 3 starts with 0111 only when the
        // row expects one.
        EXPECT_EQ(linhas.at(2), k.linha) << k.linha;
        EXPECT_EQ(linhas.at(3).startsWith("|0111|"), k.com0111) << k.linha;
        EXPECT_EQ(t.b.Registro0111Count, k.com0111 ? 1 : 0) << k.linha;
        EXPECT_EQ(t.b.Registro0110Count, 1);
    }
}

TEST(EPCBloco0, Registro0000SituationCodesAndPreviousReceipt)
{
    // First case: an original filing writes empty fields for the situation code and the previous
    // receipt, even though REC1 is set, and leaves the legal-nature field empty.
    Bloco t;
    TRegistro0000& r = *t.b.Registro0000;
    r.NUM_REC_ANTERIOR = "REC1";
    r.IND_SIT_ESP = indNenhum;
    r.IND_NAT_PJ = indNatPJNenhum;
    r.IND_ATIV = indAtivPrestadorServico;
    EXPECT_EQ(t.Linhas("0000"), QStringList{"|0000|006|0|||01032014|31032014|EMPRESA TESTE LTDA|11222333000181|SP|3550308|||1|"});

    // Second case: a rectifying filing writes the situation code and the previous receipt REC1,
    // and the nature code 05 fills its field.
    Bloco u;
    u.b.Registro0000->TIPO_ESCRIT = tpEscrRetificadora;
    u.b.Registro0000->NUM_REC_ANTERIOR = "REC1";
    u.b.Registro0000->IND_SIT_ESP = indSitEncerramento;
    u.b.Registro0000->IND_NAT_PJ = indNatPJSocContaParticante;
    EXPECT_EQ(u.Linhas("0000"), QStringList{"|0000|006|1|4|REC1|01032014|31032014|EMPRESA TESTE LTDA|11222333000181|SP|3550308||05|0|"});
}

TEST(EPCBloco0, Registro0035FromMarch2014)
{
    // A February start writes no 0035 and a March start writes one; the counter follows the
    // written lines, not the built registers.
    for (const auto& [ini, escrito] : {std::pair{EncodeDate(2014, 2, 1), false}, std::pair{EncodeDate(2014, 3, 1), true}}) {
        Bloco t(ini);
        t.b.Registro0035New()->COD_SCP = "1";
        EXPECT_EQ(t.Linhas("0035").size(), escrito ? 1 : 0);
        EXPECT_EQ(t.b.Registro0035Count, escrito ? 1 : 0);
    }
}

TEST(EPCBloco0, ChecksReportWithExactTexts)
{
    // Faults are set at every level; the expected list fixes both the exact texts and their order,
    // from 0000 down to 0500.
    Bloco t;
    // The callback supplies the editor hint that each 0100 text carries; here it is "no editor: "
    // followed by the register.
    t.b.SetOndeNoEditor([](const QString& registro) { return "no editor: " + registro; });
    TRegistro0000& r0000 = *t.b.Registro0000;
    r0000.CNPJ = "11222333000180";
    r0000.UF = "XX";
    r0000.COD_MUN = 1234567;
    // Without CPF, CNPJ or CRC, this accountant draws two reports that quote its name.
    TRegistro0100& semDoc = *t.b.Registro0100New();
    semDoc.NOME = "ANA";
    semDoc.COD_MUN = 3550308;
    // The invalid CPF, the invalid CNPJ and the unknown municipality each draw one report, and the
    // missing name draws the last 0100 report.
    TRegistro0100& invalido = *t.b.Registro0100New();
    invalido.CPF = "11144477700";
    invalido.CNPJ = "11222333000100";
    invalido.CRC = "X";
    invalido.COD_MUN = 99;
    // A 0140 must exist before 0150 and 0200 can be built; it is left empty.
    t.b.Registro0140New();
    TRegistro0150& p = *t.b.Registro0150New();
    p.COD_PART = "C9";
    p.NOME = "FULANO";
    p.CNPJ = "11222333000100";
    p.CPF = "11144477700";
    // A participant with a code but no name draws the report that the name is required.
    t.b.Registro0150New()->COD_PART = "C10";
    t.b.Registro0200New()->COD_GEN = "AB";
    TRegistro0500& conta = *t.b.Registro0500New();
    // Out-of-range enum values make the 0500 checks quote an empty value rather than stop the
    // writing.
    conta.COD_NAT_CC = static_cast<TOrvoNaturezaConta>(9);
    conta.IND_CTA = static_cast<TOrvoIndCTA>(5);
    const QStringList linhas = t.Escreve();
    EXPECT_EQ(t.erros, (QStringList{
                           "(0-0000) ENTIDADE: O CNPJ \"11222333000180\" digitado é inválido!",
                           "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!",
                           "(0-0000) ENTIDADE: O código do município \"1234567\" digitado é inválido!",
                           Regra0100("CPF", "", "o contabilista ANA não tem CPF nem CNPJ, e o leiaute exige um deles"),
                           Regra0100("CRC", "", "o contabilista ANA não tem o CRC, que o leiaute exige"),
                           Regra0100("CPF", "11144477700", "o CPF do contabilista é inválido"),
                           Regra0100("CNPJ", "11222333000100", "o CNPJ do contabilista é inválido"),
                           Regra0100("COD_MUN", "99", "o município do contabilista não está na tabela do IBGE"),
                           Regra0100("NOME", "", "o nome do contabilista ou do escritório, que o leiaute exige, está "
                                                 "vazio"),
                           "(0-0150) C9-FULANO, o CNPJ \"11222333000100\" digitado é inválido!",
                           "(0-0150) C9-FULANO, o CPF \"11144477700\" digitado é inválido!",
                           "(0-0150) O nome do participante é obrigatório!",
                           "(0-0200) O código do gênero \"AB\" digitado é inválido!",
                           "(0-0500) O código da natureza da conta/grupo de contas \"\" digitado é inválido!",
                           "(0-0500) O indicador \"\" do tipo de conta, deve ser informado  S ou A!",
                       }));
    // Checks never stop the writing.
    EXPECT_EQ(linhas.last(), QStringLiteral("|0990|%1|").arg(linhas.size()));
}

TEST(EPCBloco0, BuildersNeedTheirParentsAndAddNothingWithout)
{
    TBloco_0 b;
    // Builders of the 0140 children throw the component's Exception with this text when no 0140
    // exists; the deeper builders below throw EListError instead.
    const QString pai = "O registro %1 deve ser filho do registro 0140, e não existe nenhum 0140 pai!";
    EXPECT_EQ(Mensagem([&] { b.Registro0150New(); }), pai.arg("0150"));
    EXPECT_EQ(Mensagem([&] { b.Registro0190New(); }), pai.arg("0190"));
    EXPECT_EQ(Mensagem([&] { b.Registro0200New(); }), pai.arg("0200"));
    EXPECT_EQ(Mensagem([&] { b.Registro0400New(); }), pai.arg("0400"));
    EXPECT_EQ(Mensagem([&] { b.Registro0450New(); }), pai.arg("0450"));
    EXPECT_THROW(b.Registro0145New(), EListError);
    EXPECT_THROW(b.Registro0205New(), EListError);
    EXPECT_THROW(b.Registro0206New(), EListError);
    // A failed builder adds nothing: the 0140 list is still empty.
    EXPECT_EQ(b.Registro0001->Registro0140.Count(), 0);

    b.Registro0140New();
    // With a 0140 present, the 0205 builder reports the missing 0200 by message, while 0208 still
    // throws the list error and no 0200 appears.
    EXPECT_EQ(Mensagem([&] { b.Registro0205New(); }),
              "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!");
    EXPECT_THROW(b.Registro0208New(), EListError);
    EXPECT_EQ(b.Registro0001->Registro0140.Last().Registro0200.Count(), 0);

    // Children go to the last parent of every level.
    b.Registro0200New()->COD_ITEM = "A";
    b.Registro0140New();
    b.Registro0200New()->COD_ITEM = "B";
    b.Registro0205New()->COD_ANT_ITEM = "B0";
    // B0 goes under item B of the second 0140, and item A under the first keeps no 0205.
    EXPECT_EQ(b.Registro0001->Registro0140.Items(0).Registro0200.Items(0).Registro0205.Count(), 0);
    EXPECT_EQ(b.Registro0001->Registro0140.Items(1).Registro0200.Items(0).Registro0205.Items(0).COD_ANT_ITEM, "B0");

    // 0900 exists only after its builder, then always the same object.
    EXPECT_EQ(b.Registro0001->Registro0900, nullptr);
    TRegistro0900* r0900 = b.Registro0900New();
    // A second call returns the same pointer, not a new register.
    EXPECT_EQ(b.Registro0900New(), r0900);
}

TEST(EPCBloco0, OpenerWithoutDataWritesNoChildren)
{
    Bloco t;
    // With an opener without data, the writer drops every child, so 0990 counts only 0000, 0001
    // and itself, and the child counters stay zero.
    t.b.Registro0001->IND_MOV = imSemDados;
    t.b.Registro0140New()->NOME = "MATRIZ";
    const QStringList linhas = t.Escreve();
    // mid(1) skips the 0000 line.
    EXPECT_EQ(linhas.mid(1), (QStringList{"|0001|1|", "|0990|3|"}));
    EXPECT_EQ(t.b.Registro0110Count, 0);
    EXPECT_EQ(t.b.Registro0140Count, 0);
}

TEST(EPCBloco0, LocalizaRegistro)
{
    // P2 is found by its code and the others by their CNPJ or CPF; lowercase p2 is not found, so
    // the comparison keeps case.
    TRegistro0150List l;
    TRegistro0150& a = *l.New();
    a.COD_PART = "11222333000181"; // a code that looks like a CNPJ is not found by it
    a.CPF = "11144477735";
    TRegistro0150& b = *l.New();
    b.COD_PART = "P2";
    b.CNPJ = "11222333000262";
    EXPECT_TRUE(l.LocalizaRegistro("11222333000262"));
    EXPECT_FALSE(l.LocalizaRegistro("11222333000181"));
    EXPECT_TRUE(l.LocalizaRegistro("11144477735"));
    EXPECT_TRUE(l.LocalizaRegistro("P2"));
    EXPECT_FALSE(l.LocalizaRegistro("p2"));

    TRegistro0500List contas;
    contas.New()->COD_CTA = "1.1";
    EXPECT_TRUE(contas.LocalizaRegistro("1.1"));
    // The 0500 lookup compares the whole account code, so 1.10 does not match 1.1.
    EXPECT_FALSE(contas.LocalizaRegistro("1.10"));
}
