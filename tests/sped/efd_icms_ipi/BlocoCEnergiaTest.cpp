// Block C electricity, water and gas bills (C500 to C597) written through the file component: golden lines,
// the three C500 forms by layout version, coded fields, checks, events and block 9.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests for block C utility bills (C500 to C597) as the TOrvoSPEDFiscal component writes them to a
// text file. Each test fills registers through the fixture, saves into a temporary directory and
// reads the file back as Windows-1252 lines split on CRLF. Results are compared with hand-built
// lines or single fields, and a check confirms that the 9900 counts and the 9999 total match what
// was written. Only errors starting with the C500 or RegistroC prefixes are collected, so each
// test can expect an exact list of messages. Preparar must run before registers are added, since
// it sets the period, layout, profile and C001.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Returns an empty list when the file can't be opened. The file ends with CRLF, so splitting
// "|C001|0|\r\n|C990|2|\r\n" gives three pieces, and the empty third piece is dropped.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A hand-written line from its fields: {"C591", "1,00", "0,00"} is |C591|1,00|0,00|.
QString L(std::initializer_list<const char*> campos)
{
    QString s;
    for (const char* c : campos) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

// Amounts are given with a dot, and the file writes them with a comma and two decimals: M("1.3")
// comes out as "1,30".
Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// Every register name in the file must have a 9900 line with exactly its count, and no 9900 line
// may name a register that is absent. The 9900 and 9999 lines count too, because they are counted
// like any other line.
void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo, em9900;
    for (const QString& l : linhas) {
        // Section 0 is the empty text before the leading pipe, so section 1 of "|C500|1|..." is
        // "C500".
        noArquivo[l.section(u'|', 1, 1)] += 1;
        // In "|9900|C500|2|", section 2 is the register counted and section 3 is its count.
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

class BlocoCEnergia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        comp.SetOnError([this](const QString& m) {
            // Other blocks report through the same handler, so only messages with these two
            // prefixes are kept.
            if (m.startsWith(QStringLiteral("Registro C500")) || m.startsWith(QStringLiteral("O RegistroC"))) erros << m;
        });
        Preparar(vlVersao115);
    }
    // Fixes the period at January 2022 and profile A, and creates C001 with data. The loops call
    // it again before each case to change the layout.
    void Preparar(TOrvoVersaoLeiauteSPEDFiscal versao)
    {
        comp.SetDT_INI(EncodeDate(2022, 1, 1));
        comp.SetDT_FIN(EncodeDate(2022, 1, 31));
        R0000().COD_VER = versao;
        R0000().IND_PERFIL = pfPerfilA;
        C().RegistroC001New()->IND_MOV = imComDados;
    }

    TBloco_C& C() { return *comp.Bloco_C(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // Depends on SaveFileTXT writing efd.txt into the directory set in SetUp.
    QStringList Gravar()
    {
        comp.SaveFileTXT();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // Pipes on both sides of the name keep a prefix such as "C59" from matching "|C590|" or
    // "|C591|".
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }
    // QStringList::indexOf with a regular expression needs a whole-string match, hence the ".*".
    // The test fim < ini also covers a missing C990 (-1). For example, C001 at 3 and C990 at 11
    // give mid(3, 9).
    static QStringList BlocoC(const QStringList& linhas)
    {
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|C001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|C990\\|.*"));
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    // An electricity bill issued to a non-contributor.
    TRegistroC500* Conta()
    {
        TRegistroC500* r = C().RegistroC500New();
        r->IND_OPER = tpSaidaPrestacao;
        r->IND_EMIT = edEmissaoPropria;
        r->COD_PART = "P9";
        r->COD_MOD = "06";
        r->COD_SIT = sdRegular;
        r->SER = "1";
        r->COD_CONS = "01";
        r->NUM_DOC = "4567";
        r->DT_DOC = EncodeDate(2022, 1, 5);
        r->VL_DOC = M("200");
        r->VL_FORN = M("180");
        r->VL_TERC = M("20");
        r->VL_BC_ICMS = M("180");
        r->VL_ICMS = M("45");
        r->VL_PIS = M("1.3");
        r->TP_LIGACAO = tlTrifasico;
        r->COD_GRUPO_TENSAO = gtB2Irrigacao;
        r->FIN_DOCe = fedcSubstituicao; // only a model 66 bill writes it
        r->IND_DEST = iedaNaoContribuinte;
        r->COD_MUN_DEST = "3550308";
        r->COD_CTA = "1.1";
        // Filled only in the longest form, where it is the last field, "12,50".
        r->OUTRAS_DED = 12.5;
        return r;
    }

    // The directory and everything saved in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

// The first 26 fields of the bill that Conta builds, shared by every layout. NUM_DOC is
// zero-padded to nine digits, the date is written as DDMMYYYY, tlTrifasico is written "3" and
// gtB2Irrigacao is written "11".
const char* const Inicio[] = {"1", "0", "P9", "06", "00", "1", "", "01", "000004567", "05012022", "", "200,00",
                              "0,00", "180,00", "0,00", "20,00", "0,00", "180,00", "45,00", "0,00", "0,00", "",
                              "1,30", "", "3", "11"};

// Later layouts append their extra fields after Inicio as the tail.
QString LinhaC500(std::initializer_list<const char*> cauda)
{
    QString s = QStringLiteral("|C500");
    for (const char* c : Inicio) s += u'|' + QString::fromUtf8(c);
    for (const char* c : cauda) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

} // namespace

TEST_F(BlocoCEnergia, ContaCompletaDaAsLinhasEsperadas)
{
    Conta();
    TRegistroC510* c510 = C().RegistroC510New();
    c510->NUM_ITEM = "1";
    c510->COD_ITEM = "P1";
    c510->COD_CLASS = "101";
    // Written with three decimals, "150,500". The item number "1" becomes "001", the class "101"
    // becomes "0101" and CST "0" becomes "000".
    c510->QTD = 150.5;
    c510->UNID = "KWH";
    c510->VL_ITEM = M("180");
    c510->CST_ICMS = "0";
    c510->CFOP = "5258";
    c510->VL_BC_ICMS = M("180");
    c510->ALIQ_ICMS = M("25");
    c510->VL_ICMS = M("45");
    c510->IND_REC = trTerceiro;
    c510->COD_PART = "P9";
    c510->VL_PIS = M("1.3");
    c510->VL_COFINS = M("6");
    c510->COD_CTA = "1.1";
    TRegistroC590* c590 = C().RegistroC590New();
    c590->CST_ICMS = "10";
    c590->CFOP = "5258";
    c590->ALIQ_ICMS = M("25");
    c590->VL_OPR = M("200");
    c590->VL_BC_ICMS = M("180");
    c590->VL_ICMS = M("45");
    c590->VL_RED_BC = M("20");
    c590->COD_OBS = "OB1";
    C().RegistroC591New()->VL_FCP_OP = M("1.8");
    TRegistroC595* c595 = C().RegistroC595New();
    c595->COD_OBS = "OB1";
    c595->TXT_COMPL = "Observação";
    TRegistroC597* c597 = C().RegistroC597New();
    c597->COD_AJ = "SP10090001";
    c597->DESCR_COMPL_AJ = "Ajuste";
    c597->COD_ITEM = "P1";
    c597->VL_BC_ICMS = M("100");
    c597->ALIQ_ICMS = M("18");
    c597->VL_ICMS = M("18");
    Conta()->NUM_DOC = "4568"; // a second bill without children

    const QStringList linhas = Gravar();
    // The second bill has the same fields as the first, so its line is the first one with only the
    // document number swapped.
    QString segunda = LinhaC500({"", "", "", "9", "3550308", "1.1", "", "", "", "", "", "", "12,50"});
    segunda.replace(QStringLiteral("|000004567|"), QStringLiteral("|000004568|"));
    const QStringList esperado = {
        L({"C001", "0"}),
        LinhaC500({"", "", "", "9", "3550308", "1.1", "", "", "", "", "", "", "12,50"}),
        L({"C510", "001", "P1", "0101", "150,500", "KWH", "180,00", "0,00", "000", "5258", "180,00", "25,00", "45,00",
           "0,00", "0,00", "0,00", "1", "P9", "1,30", "6,00", "1.1"}),
        L({"C590", "010", "5258", "25,00", "200,00", "180,00", "45,00", "0,00", "0,00", "20,00", "OB1"}),
        L({"C591", "1,80", "0,00"}),
        L({"C595", "OB1", "Observação"}),
        L({"C597", "SP10090001", "Ajuste", "P1", "100,00", "18,00", "18,00", "0,00"}),
        segunda,
        L({"C990", "9"}),
    };
    // C990 counts every line from C001 to C990: C001, two C500, C510, C590, C591, C595, C597 and
    // C990 make 9.
    EXPECT_EQ(BlocoC(linhas), esperado);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConferirBloco9(linhas);
}

// Up to layout 013 the bill has 26 fields, 014 and 015 add six, from 016 seven more with the injected
// energy before the other deductions.
TEST_F(BlocoCEnergia, TresFormasPorVersaoDoLeiaute)
{
    const struct {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        QString linha;
    } casos[] = {
        {vlVersao112, LinhaC500({})},
        {vlVersao113, LinhaC500({"", "", "", "9", "3550308", "1.1"})},
        {vlVersao114, LinhaC500({"", "", "", "9", "3550308", "1.1"})},
        {vlVersao115, LinhaC500({"", "", "", "9", "3550308", "1.1", "", "", "", "", "", "", "12,50"})},
        {vlVersao120, LinhaC500({"", "", "", "9", "3550308", "1.1", "", "", "", "", "", "", "12,50"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.versao));
        // Each case starts from Preparar, so the bill is written under that case's layout.
        Preparar(c.versao);
        Conta();
        EXPECT_EQ(LinhasDe(Gravar(), "C500"), QStringList({c.linha}));
    }
    // A line "|C500|f1|...|fn|" has n + 2 pipes, so 26 fields give 28 pipes.
    EXPECT_EQ(casos[0].linha.count(u'|') - 2, 26);
    EXPECT_EQ(casos[1].linha.count(u'|') - 2, 32);
    EXPECT_EQ(casos[3].linha.count(u'|') - 2, 39);
}

// Fields that depend on the model, the direction or an empty code.
TEST_F(BlocoCEnergia, CamposCodificados)
{
    // Model 66 entry: purpose written, recipient empty; no connection type nor tension group.
    TRegistroC500* r = Conta();
    r->IND_OPER = tpEntradaAquisicao;
    r->IND_EMIT = edTerceiros;
    r->COD_MOD = "66";
    // Written as code "07".
    r->COD_SIT = sdExtempCompl;
    r->TP_LIGACAO = tlNenhum;
    r->COD_GRUPO_TENSAO = gtNenhum;
    r->CHV_DOCe = "K66";
    r->ENER_INJET = QVariant::fromValue(M("3.5"));
    r->OUTRAS_DED = QVariant();
    // Zero amounts are written; a zero PIS/COFINS is not.
    r->VL_PIS = Currency();
    const QStringList c500 = LinhasDe(Gravar(), "C500");
    ASSERT_EQ(c500.size(), 1);
    const QStringList campos = c500[0].split(u'|');
    // Splitting gives an empty piece before the first pipe and after the last, plus the register
    // name, so 39 fields make 42 pieces. Field k is at index k + 1.
    ASSERT_EQ(campos.size(), 39 + 3);
    EXPECT_EQ(campos.mid(2, 5), QStringList({"0", "1", "P9", "66", "07"}));
    EXPECT_EQ(campos.mid(24, 4), QStringList({"", "", "", ""})); // VL_PIS, VL_COFINS, TP_LIGACAO, COD_GRUPO_TENSAO
    EXPECT_EQ(campos.mid(28, 6), QStringList({"K66", "2", "", "", "3550308", "1.1"}));
    // Fields 38 and 39: the Currency held in the Variant is written "3,50", and the empty Variant
    // leaves OUTRAS_DED blank.
    EXPECT_EQ(campos.mid(39, 2), QStringList({"3,50", ""}));
}

// Model and consumption class checks, in the save report's form (register, field, value, what to do) with the
// bill named after them. The class is optional (OC): an empty one passes whatever the model, a filled one must be
// of its model's table; a bill outside the model list (66 among them) is named for its model alone.
TEST_F(BlocoCEnergia, ChecagensDoModeloEDaClasseDeConsumo)
{
    const QString modelo = QString::fromUtf8(
        "Registro C500, campo COD_MOD, valor \"%1\": o registro C500 é de contas de energia elétrica (modelo 06), "
        "gás canalizado (28) e água canalizada (29); corrija o modelo da conta no registro C500");
    const QString energia = QString::fromUtf8(
        "Registro C500, campo COD_CONS, valor \"%1\": a classe de consumo de energia elétrica (modelo 06) ou de gás "
        "canalizado (28) é um dos códigos 01 a 08; corrija a classe de consumo da conta no registro C500 ou deixe o "
        "campo vazio");
    const QString agua = QString::fromUtf8(
        "Registro C500, campo COD_CONS, valor \"%1\": a classe de consumo de água canalizada (modelo 29) é um "
        "código da Tabela 4.4.2 (00 a 07, 20 a 27, 80, 90 a 97 ou 99); corrija a classe de consumo da conta no "
        "registro C500 ou deixe o campo vazio");
    // The bill's name that follows each message, built from the fields Conta sets.
    const auto conta = [](const char* mod) {
        return QString::fromUtf8(" (conta modelo %1, série 1, número 4567, de 05/01/2022, participante P9)").arg(mod);
    };
    const struct {
        const char* mod;
        const char* cons;
        QStringList mensagens;
    } casos[] = {
        {"06", "01", {}},
        {"06", "08", {}},
        {"06", "", {}},
        {"06", "09", {energia.arg("09") + conta("06")}},
        {"06", "00", {energia.arg("00") + conta("06")}},
        {"28", "20", {energia.arg("20") + conta("28")}},
        {"29", "", {}},
        {"29", "00", {}},
        {"29", "20", {}},
        {"29", "99", {}},
        {"29", "08", {agua.arg("08") + conta("29")}},
        {"29", "98", {agua.arg("98") + conta("29")}},
        {"66", "", {modelo.arg("66") + conta("66")}},
        {"66", "01", {modelo.arg("66") + conta("66")}},
        {"", "", {modelo.arg("") + QString::fromUtf8(" (conta série 1, número 4567, de 05/01/2022, participante P9)")}},
    };
    // The errors are cleared and Preparar is called for each case, so messages and bills don't
    // carry over from one case to the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mod) + " / " + c.cons);
        erros.clear();
        Preparar(vlVersao115);
        TRegistroC500* r = Conta();
        r->COD_MOD = c.mod;
        r->COD_CONS = c.cons;
        const QStringList linhas = Gravar();
        EXPECT_EQ(erros, c.mensagens);
        // The bill is written whatever the rules say, its class as it stands.
        const QStringList c500 = LinhasDe(linhas, "C500");
        ASSERT_EQ(c500.size(), 1);
        // Section 9 is the eighth field, COD_CONS, as Inicio places it.
        EXPECT_EQ(c500[0].section(u'|', 9, 9), QString::fromLatin1(c.cons));
    }

    // What the bill lacks is left out of its name; the key of an electronic bill is in it.
    erros.clear();
    Preparar(vlVersao115);
    TRegistroC500* r = Conta();
    r->COD_MOD = "66";
    r->COD_CONS = "";
    r->SER = "";
    r->DT_DOC = TDateTime();
    // The key is appended to the bill's name, while the empty series and null date are omitted, as
    // the expected message shows.
    r->CHV_DOCe = "35220111222333000181660010000045671000045670";
    Gravar();
    EXPECT_EQ(erros, QStringList({modelo.arg("66") + QStringLiteral(" (conta modelo 66, número 4567, participante P9, "
                                                                      "chave 35220111222333000181660010000045671000045670)")}));
}

// A text in a Variant amount stops the writer before the bill's line; nothing of that bill is written and
// the bill stays in the list.
TEST_F(BlocoCEnergia, TextoEmValorVariantInterrompe)
{
    // ENER_INJET is a Variant holding text, not an amount.
    Conta()->ENER_INJET = QStringLiteral("12");
    // WriteRegistroC001 is called directly here, without saving the file.
    EXPECT_THROW(C().WriteRegistroC001(), EOrvoTXTClassErro);
    EXPECT_EQ(C().Conteudo(), QStringList({L({"C001", "0"})}));
    EXPECT_EQ(C().RegistroC001->RegistroC500.Count(), 1);
    // The list still holds the bill, but the written C500 counter was not advanced for it.
    EXPECT_EQ(C().RegistroC500Count, 0);
}

// Before and after events fire once per bill even without items; profile B reports the items once per bill.
TEST_F(BlocoCEnergia, EventosEPerfilDoC510)
{
    TEventsBloco_C& ev = *comp.EventsBloco_C();
    // Lines set by the before and after handlers come out with a closing pipe added, as "|ANTES|".
    ev.SetOnBeforeWriteRegistroC510([](QString& l) { l = QStringLiteral("|ANTES"); });
    ev.SetOnAfterWriteRegistroC510([](QString& l) { l = QStringLiteral("|DEPOIS"); });
    // Runs on each C510 line, so both items come out with MWH.
    ev.SetOnWriteRegistroC510([](QString& l) { l.replace(QStringLiteral("|KWH|"), QStringLiteral("|MWH|")); });
    R0000().IND_PERFIL = pfPerfilB;
    Conta();
    Conta();
    // Both items go under the most recent bill, which places them at positions 6 and 7 of the
    // block, between that bill's ANTES and DEPOIS.
    C().RegistroC510New()->UNID = "KWH";
    C().RegistroC510New()->UNID = "KWH";
    const QStringList bloco = BlocoC(Gravar());
    ASSERT_EQ(bloco.size(), 10);
    EXPECT_EQ(bloco.mid(2, 2), QStringList({"|ANTES|", "|DEPOIS|"}));
    EXPECT_EQ(bloco.mid(5, 4),
              QStringList({"|ANTES|",
                           L({"C510", "000", "", "0000", "0,000", "MWH", "0,00", "0,00", "000", "0000", "0,00", "0,00",
                              "0,00", "0,00", "0,00", "0,00", "0", "", "0,00", "0,00", ""}),
                           L({"C510", "000", "", "0000", "0,000", "MWH", "0,00", "0,00", "000", "0000", "0,00", "0,00",
                              "0,00", "0,00", "0,00", "0,00", "0", "", "0,00", "0,00", ""}),
                           "|DEPOIS|"}));
    EXPECT_EQ(bloco.last(), L({"C990", "10"})); // the four event lines count
    // Two items produce a single message for the bill, naming the second bill, whose fields equal
    // the first's.
    EXPECT_EQ(erros, QStringList({QStringLiteral("O RegistroC510, não deve ser gerado em movimentações de entrada nem "
                                                 "saída, no PerfilB , conforme ATO COTEPE 09/08 (conta modelo 06, "
                                                 "série 1, número 4567, de 05/01/2022, participante P9)")}));
}
