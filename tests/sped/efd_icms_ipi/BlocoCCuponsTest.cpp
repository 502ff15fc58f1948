// Block C fiscal printers (C400 to C490) and the item summary C495, written through the file component:
// golden lines, the number widths that changed in October 2013, checks, events and block 9.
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

// Prints a QString in a gtest failure as quoted text instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Reads the written file as Windows-1252 lines split on CRLF, without the empty piece after the
// last terminator. An unreadable file gives an empty list.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A hand-written line from its fields: {"C410", "1,00"} is |C410|1,00|.
QString L(std::initializer_list<const char*> campos)
{
    QString s;
    for (const char* c : campos) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

// Dot-decimal text to Currency: M("1.2346") is written in C430 as 1,234600.
Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// Every 9900 entry equals the lines of its register in the file; 9999 holds the number of lines.
void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo, em9900;
    for (const QString& l : linhas) {
        noArquivo[l.section(u'|', 1, 1)] += 1;
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Each test writes efd.txt in its own temporary directory with a fresh component, so no tree or
// file outlives a test.
class BlocoCCupons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Keeps three kinds of message: block C's checks (starting with (C-), its profile rules (O
        // RegistroC), and the Bahia notice (A partir de). Every other message is dropped.
        comp.SetOnError([this](const QString& m) {
            if (m.startsWith(QStringLiteral("(C-")) || m.startsWith(QStringLiteral("O RegistroC"))
                || m.startsWith(QStringLiteral("A partir de")))
                erros << m;
        });
        // The 0200 entry for P1 lets item checks on P1 pass, while the P2 used in
        // RegrasDePerfilEItemDo0200 is reported.
        Periodo(2019, 1, 1);
        R0000().COD_VER = vlVersao113;
        R0000().UF = QStringLiteral("SP");
        R0000().IND_PERFIL = pfPerfilC;
        comp.Bloco_0()->Registro0200New()->COD_ITEM = QStringLiteral("P1");
        C().RegistroC001New()->IND_MOV = imComDados;
    }

    TBloco_C& C() { return *comp.Bloco_C(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // The end date is the start plus 27 days, e.g. 2019-01-01 to 2019-01-28. The gates tested here
    // follow the start date: the 2013-09-30 case keeps the old width although its period ends in
    // October.
    void Periodo(int y, int m, int d)
    {
        comp.SetDT_INI(EncodeDate(y, m, d));
        comp.SetDT_FIN(EncodeDate(y, m, d) + 27);
    }
    QStringList Gravar()
    {
        comp.SaveFileTXT();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // Matches the code with a bar on each side, so asking for C46 never picks up C460 lines.
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }
    // indexOf needs a whole-line match, hence the .* after the code. A missing bound, or C990
    // before C001, gives an empty list.
    static QStringList BlocoC(const QStringList& linhas)
    {
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|C001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|C990\\|.*"));
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    // One printer with one reduction and one coupon.
    void Impressora()
    {
        TRegistroC400* c400 = C().RegistroC400New();
        c400->COD_MOD = "2D";
        c400->ECF_FAB = "BE0123";
        // COO 12 and coupon 12 appear nine wide, 000000012, in periods from October 2013. The
        // width test overwrites both through Last().
        C().RegistroC405New()->NUM_COO_FIN = 12;
        C().RegistroC460New()->NUM_DOC = "12";
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

} // namespace

TEST_F(BlocoCCupons, ImpressoraCompletaDaAsLinhasEsperadas)
{
    // Each New call adds to the latest parent, as the expected lines show. C425 and C430 fall
    // under the first C420, the second C420 (Can-T) has no items, and C465, C470 and C480 go under
    // the C460.
    TRegistroC400* c400 = C().RegistroC400New();
    c400->COD_MOD = "2D";
    c400->ECF_MOD = "MP-4000";
    c400->ECF_FAB = "BE0123";
    c400->ECF_CX = "1";
    TRegistroC405* c405 = C().RegistroC405New();
    c405->DT_DOC = EncodeDate(2019, 1, 10);
    // CRO 2 and CRZ 150 pad to 002 and 000150. In 2019 the COO 1234567 is nine wide, 001234567.
    c405->CRO = 2;
    c405->CRZ = 150;
    c405->NUM_COO_FIN = 1234567;
    c405->GT_FIN = M("150000.5");
    c405->VL_BRT = M("1234.56");
    TRegistroC410* c410 = C().RegistroC410New();
    c410->VL_PIS = M("10.5");
    c410->VL_COFINS = M("48.25");
    TRegistroC420* c420 = C().RegistroC420New();
    c420->COD_TOT_PAR = "T18,00";
    c420->VLR_ACUM_TOT = M("1000");
    // NR_TOT 5 is written as 05, and the field after it is empty.
    c420->NR_TOT = 5;
    TRegistroC425* c425 = C().RegistroC425New();
    c425->COD_ITEM = "P1";
    c425->QTD = 2.5;
    c425->UNID = "UN";
    c425->VL_ITEM = M("25");
    c425->VL_PIS = M("0.41");
    c425->VL_COFINS = M("1.9");
    TRegistroC430* c430 = C().RegistroC430New();
    c430->COD_MOT_REST_COMPL = "R1";
    // QUANT_CONV 2.5 is written as 2,500000. Each unset value between the unit price and 0,125000
    // writes 0,000000.
    c430->QUANT_CONV = M("2.5");
    c430->UNID = "KG";
    c430->VL_UNIT_CONV = M("1.2346"); // six decimals, the layout's
    c430->VL_UNIT_FCP_ST_CONV_COMPL = M("0.125");
    c430->CST_ICMS = "060";
    c430->CFOP = "5405";
    TRegistroC420* canc = C().RegistroC420New();
    canc->COD_TOT_PAR = "Can-T";
    canc->VLR_ACUM_TOT = M("5");
    TRegistroC460* c460 = C().RegistroC460New();
    c460->COD_MOD = "2D";
    c460->NUM_DOC = "1234567";
    c460->DT_DOC = EncodeDate(2019, 1, 10);
    c460->CPF_CNPJ = "12345678909";
    c460->NOM_ADQ = "Fulano";
    // The item is built before the key, yet the keys are written first.
    TRegistroC470* c470 = C().registroC470New();
    c470->COD_ITEM = "P1";
    c470->QTD = 1;
    c470->UNID = "UN";
    // CST 60 pads to 060. QTD 1 writes 1,000, and the quantity field after it writes 0,000.
    c470->CST_ICMS = "60";
    c470->CFOP = "5102";
    c470->ALIQ_ICMS = M("17");
    TRegistroC480* c480 = C().registroC480New();
    c480->CST_ICMS = "060";
    c480->CFOP = "5405";
    TRegistroC465* c465 = C().RegistroC465New();
    c465->CHV_CFE = "K1";
    c465->NUM_CCF = "77";
    TRegistroC490* c490 = C().RegistroC490New();
    c490->CST_ICMS = "0";
    c490->CFOP = "5102";
    c490->ALIQ_ICMS = M("18");
    c490->VL_OPR = M("100");
    c490->VL_BC_ICMS = M("100");
    c490->VL_ICMS = M("18");
    TRegistroC495* c495 = C().RegistroC495New();
    c495->ALIQ_ICMS = M("18");
    c495->COD_ITEM = "P1";
    c495->QTD = 3;
    // QTD 3 and QTD_CANC 1 keep three decimals, 3,000 and 1,000, unlike C405's counters, which are
    // plain padded integers.
    c495->QTD_CANC = 1;
    c495->UNID = "UN";
    c495->VL_ITEM = M("30");
    c495->VL_DESC = M("1");
    c495->VL_CANC = M("10");
    c495->VL_ACMO = M("0.5");
    c495->VL_BC_ICMS = M("20");
    c495->VL_ICMS = M("3.6");

    // C990's 15 is C001, the thirteen registers built, and C990.
    const QStringList linhas = Gravar();
    const QStringList esperado = {
        L({"C001", "0"}),
        L({"C400", "2D", "MP-4000", "BE0123", "1"}),
        L({"C405", "10012019", "002", "000150", "001234567", "150000,50", "1234,56"}),
        L({"C410", "10,50", "48,25"}),
        L({"C420", "T18,00", "1000,00", "05", ""}),
        L({"C425", "P1", "2,500", "UN", "25,00", "0,41", "1,90"}),
        L({"C430", "R1", "2,500000", "KG", "1,234600", "0,000000", "0,000000", "0,000000", "0,000000", "0,000000",
           "0,000000", "0,000000", "0,000000", "0,125000", "060", "5405"}),
        L({"C420", "Can-T", "5,00", "", ""}),
        L({"C460", "2D", "00", "001234567", "10012019", "", "", "", "12345678909", "Fulano"}),
        L({"C465", "K1", "77"}),
        L({"C470", "P1", "1,000", "0,000", "UN", "0,00", "060", "5102", "17,00", "0,00", "0,00"}),
        L({"C480", "", "0,000000", "", "0,000000", "0,000000", "0,000000", "0,000000", "0,000000", "0,000000",
           "0,000000", "0,000000", "0,000000", "0,000000", "060", "5405"}),
        L({"C490", "000", "5102", "18,00", "100,00", "100,00", "18,00", ""}),
        L({"C495", "18,00", "P1", "3,000", "1,000", "UN", "30,00", "1,00", "10,00", "0,50", "20,00", "3,60", "0,00",
           "0,00", "0,00"}),
        L({"C990", "15"}),
    };
    EXPECT_EQ(BlocoC(linhas), esperado);
    // Every register of the coupons written; of the profile's rules only C425's applies in profile C.
    EXPECT_EQ(erros, QStringList({QStringLiteral("O RegistroC425, não é obrigatório no PerfilC.")}));
    ConferirBloco9(linhas);
    // Written lists are freed with their printer.
    EXPECT_TRUE(C().RegistroC001->RegistroC400.IsEmpty());
    // C495's list sits in C001 itself rather than under the printer, and it is emptied by the save
    // as well.
    EXPECT_TRUE(C().RegistroC001->RegistroC495.IsEmpty());
}

// The final COO of C405 and the coupon number of C460 are six wide before 2013-10-01 (cut to the first six)
// and nine wide from then on.
TEST_F(BlocoCCupons, LargurasDoCOOEDoNumeroAntesEDepoisDeOutubroDe2013)
{
    const struct {
        int y, m, d;
        int coo;
        const char* doc;
        const char* c405;
        const char* c460;
    } casos[] = {
        {2013, 9, 30, 1234567, "1234567", "123456", "123456"},
        {2013, 9, 30, 12, "12", "000012", "000012"},
        {2013, 10, 1, 1234567, "1234567", "001234567", "001234567"},
        {2013, 10, 1, 12, "12", "000000012", "000000012"},
    };
    // Each case writes its own file: its period, layout version 106, a new C001 and one printer.
    // The COO and the coupon number of that printer's last reduction and coupon are then replaced.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.c405);
        Periodo(c.y, c.m, c.d);
        R0000().COD_VER = vlVersao106;
        C().RegistroC001New()->IND_MOV = imComDados;
        Impressora();
        C().RegistroC001->RegistroC400.Last().RegistroC405.Last().NUM_COO_FIN = c.coo;
        C().RegistroC001->RegistroC400.Last().RegistroC405.Last().RegistroC460.Last().NUM_DOC = c.doc;
        const QStringList linhas = Gravar();
        // The unset date is empty, and CRO and CRZ are zeros at their widths of three and six.
        // Only the COO width moves with the date: 1234567 becomes 123456 on 2013-09-30 and
        // 001234567 on 2013-10-01.
        EXPECT_EQ(LinhasDe(linhas, "C405"), QStringList({L({"C405", "", "000", "000000", c.c405, "0,00", "0,00"})}));
        ASSERT_EQ(LinhasDe(linhas, "C460").size(), 1);
        // Section 4 holds the coupon number: section 0 is empty, section 1 is the code, and two
        // fields come before the number.
        EXPECT_EQ(LinhasDe(linhas, "C460")[0].section(u'|', 4, 4), QString::fromLatin1(c.c460));
    }
}

// Profiles A and C report C425 once per C420 list; an item missing from 0200 is reported and written; profile B
// reports C460, C465 and C470 once per list.
TEST_F(BlocoCCupons, RegrasDePerfilEItemDo0200)
{
    R0000().IND_PERFIL = pfPerfilA;
    Impressora();
    // Two C420 lists with two C425 each: the first holds P1 twice, the second P2 then P1. P2 has
    // no 0200 entry.
    for (const char* item : {"P1", "P2"}) {
        C().RegistroC420New();
        C().RegistroC425New()->COD_ITEM = item;
        C().RegistroC425New()->COD_ITEM = "P1";
    }
    QStringList linhas = Gravar();
    const QString perfilA = QStringLiteral("O RegistroC425, não é obrigatório no PerfilA.");
    // Profile A reports once per C420 list, which gives two messages. The 0200 check reports P2
    // once, after both. All four C425 lines are still written.
    EXPECT_EQ(erros, QStringList({perfilA, perfilA,
                                  QStringLiteral("(C-C425) ITENS: O código do item \"P2\" não existe no registro 0200!")}));
    EXPECT_EQ(LinhasDe(linhas, "C425").size(), 4);
    ConferirBloco9(linhas);

    erros.clear();
    // The second file sets its own period, 0200 item P1 and C001 in profile B.
    Periodo(2019, 1, 1);
    R0000().IND_PERFIL = pfPerfilB;
    comp.Bloco_0()->Registro0200New()->COD_ITEM = QStringLiteral("P1");
    C().RegistroC001New()->IND_MOV = imComDados;
    Impressora();
    C().RegistroC460New(); // a second coupon in the same list: still one message
    C().RegistroC465New();
    // Both C470 go under the second C460, forming a single list, hence one C470 message.
    C().registroC470New()->COD_ITEM = "P1";
    C().registroC470New()->COD_ITEM = "P1";
    linhas = Gravar();
    const QString sufixo = QStringLiteral(", não deve ser gerado em movimentações de saída, no PerfilB, conforme ATO COTEPE 09/08");
    EXPECT_EQ(erros, QStringList({QStringLiteral("O RegistroC460") + sufixo, QStringLiteral("O RegistroC465") + sufixo,
                                  QStringLiteral("O RegistroC470") + sufixo}));
    // The profile rule only reports: both coupons and both items are written.
    EXPECT_EQ(LinhasDe(linhas, "C460").size(), 2);
    EXPECT_EQ(LinhasDe(linhas, "C470").size(), 2);

    // Profile C cannot present C425 either.
    erros.clear();
    // A third file, in profile C, with one C425 under one C420.
    Periodo(2019, 1, 1);
    R0000().IND_PERFIL = pfPerfilC;
    comp.Bloco_0()->Registro0200New()->COD_ITEM = QStringLiteral("P1");
    C().RegistroC001New()->IND_MOV = imComDados;
    Impressora();
    C().RegistroC420New();
    C().RegistroC425New()->COD_ITEM = "P1";
    linhas = Gravar();
    EXPECT_EQ(erros, QStringList({QStringLiteral("O RegistroC425, não é obrigatório no PerfilC.")}));
    EXPECT_EQ(LinhasDe(linhas, "C425").size(), 1);
}

// From 2014 a company in Bahia is told on every pass to use C425, even with no C495; the state is compared
// exactly and the date from its first day.
TEST_F(BlocoCCupons, MensagemDaBahiaEmCadaPassada)
{
    const QString bahia = QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                         "registro devem apresentar o registro C425.");
    const struct {
        const char* uf;
        int y, m, d;
        int mensagens;
    } casos[] = {{"BA", 2014, 1, 1, 2}, {"ba", 2014, 1, 1, 0}, {"BA", 2013, 12, 31, 0}, {"SP", 2015, 1, 1, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        erros.clear();
        Periodo(c.y, c.m, c.d);
        R0000().UF = QString::fromLatin1(c.uf);
        C().RegistroC001New()->IND_MOV = imComDados;
        // Written in two passes, the first with no C495 at all and the second after adding one. BA
        // from 2014 therefore gets two messages, one per pass.
        comp.IniciaGeracao();
        comp.WriteBloco_C(false);
        C().RegistroC495New()->COD_ITEM = "P1";
        comp.WriteBloco_C(true);
        comp.WriteBloco_9();
        // QStringList(n, s) holds n copies of the notice: two for the Bahia case, none for the
        // other three.
        EXPECT_EQ(erros, QStringList(c.mensagens, bahia));
        const QStringList linhas = LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
        EXPECT_EQ(LinhasDe(linhas, "C495").size(), 1);
        ConferirBloco9(linhas);
        // Clears the registers before the next case builds its own period and C001.
        comp.LimpaRegistros();
    }
}

// The before/after lines of C465 and C470 come with every coupon (also with empty lists) and are counted and
// booked under their own codes; the write event of C460 may change the coupon's line.
TEST_F(BlocoCCupons, EventosDosCupons)
{
    TEventsBloco_C& ev = *comp.EventsBloco_C();
    // A before-write handler replaces the whole line: |X is written as |X|, with the closing bar
    // added. It also fires for the second coupon, which has no C470.
    ev.SetOnBeforeWriteRegistroC470([](QString& l) { l = QStringLiteral("|X"); });
    ev.SetOnAfterWriteRegistroC465([](QString& l) { l = QStringLiteral("|Y"); });
    ev.SetOnWriteRegistroC460([](QString& l) { l += QStringLiteral("|Z"); });
    // The write event of C470 edits the built line, so the item is written as P9.
    ev.SetOnWriteRegistroC470([](QString& l) { l.replace(QStringLiteral("|P1|"), QStringLiteral("|P9|")); });
    Impressora();
    C().registroC470New()->COD_ITEM = "P1";
    C().RegistroC460New()->NUM_DOC = "13";
    const QStringList linhas = Gravar();
    const QStringList bloco = BlocoC(linhas);
    // Eleven lines: C001, C400, C405, two C460, one C470, four event lines and C990.
    ASSERT_EQ(bloco.size(), 11);
    // The Z appended by C460's write event becomes an extra last field. NUM_DOC 12 is nine wide,
    // and the model, which Impressora does not set, is empty.
    EXPECT_EQ(bloco[3], L({"C460", "", "00", "000000012", "", "", "", "", "", "", "Z"}));
    // For each coupon, the after line of C465 comes before the before line of C470, even though no
    // C465 exists.
    EXPECT_EQ(bloco.mid(4, 3), QStringList({"|Y|", "|X|", L({"C470", "P9", "0,000", "0,000", "", "0,00", "000", "0000",
                                                              "0,00", "0,00", "0,00"})}));
    EXPECT_EQ(bloco[7], L({"C460", "", "00", "000000013", "", "", "", "", "", "", "Z"}));
    EXPECT_EQ(bloco.mid(8, 2), QStringList({"|Y|", "|X|"}));
    // C001, C400, C405, two C460, one C470, C990 and the four event lines.
    EXPECT_EQ(bloco.last(), L({"C990", "11"}));
    // Event lines are booked under their first field, X and Y twice each. C465 has no 9900 entry
    // because none was written.
    EXPECT_TRUE(linhas.contains(L({"9900", "C470", "1"})));
    EXPECT_TRUE(linhas.contains(L({"9900", "X", "2"})));
    EXPECT_TRUE(linhas.contains(L({"9900", "Y", "2"})));
    EXPECT_TRUE(LinhasDe(linhas, "9900").filter(QStringLiteral("|C465|")).isEmpty());
}

// Size and Decimal of the rate and conversion fields only show with the digits-only mask "#".
TEST_F(BlocoCCupons, TamanhoEDecimaisComMascaraSoDeDigitos)
{
    // With mask # values are written as digits only, without the comma. 2,500000 becomes 2500000,
    // and the rates take six digits: 17 becomes 001700 and 7.5 becomes 000750.
    comp.SetCurMascara(QStringLiteral("#"));
    Impressora();
    C().RegistroC420New();
    C().RegistroC425New()->COD_ITEM = "P1";
    C().RegistroC430New()->QUANT_CONV = M("2.5");
    C().registroC470New()->ALIQ_ICMS = M("17");
    C().RegistroC490New()->ALIQ_ICMS = M("18");
    C().RegistroC495New()->ALIQ_ICMS = M("7.5");
    const QStringList linhas = Gravar();
    // Returns field n after the code (section n+1, since section 1 is the code), or empty when the
    // register is not written exactly once.
    const auto campo = [&](const char* reg, int n) {
        const QStringList l = LinhasDe(linhas, QString::fromLatin1(reg));
        return l.size() == 1 ? l[0].section(u'|', n + 1, n + 1) : QString();
    };
    EXPECT_EQ(campo("C430", 2), "2500000");
    EXPECT_EQ(campo("C470", 8), "001700");
    EXPECT_EQ(campo("C490", 3), "001800");
    EXPECT_EQ(campo("C495", 1), "000750");
}

// A printer's reductions over several passes: its line goes out once, between passes the tree keeps only the
// printer, and block C is the one written in a single pass.
TEST_F(BlocoCCupons, ReducoesDeUmaImpressoraEmVariasPassadas)
{
    // Builds printer BE0001 with reduction 10, runs a pass, adds reduction 11 and runs another
    // pass. Then it builds printer BE0002 with reduction 20: two printers and three reductions in
    // all.
    const auto montar = [this](const std::function<void()>& passada) {
        const auto impressora = [this](const char* fab) {
            TRegistroC400* c400 = C().RegistroC400New();
            c400->COD_MOD = "2D";
            c400->ECF_FAB = fab;
        };
        const auto reducao = [this](int coo) {
            C().RegistroC405New()->NUM_COO_FIN = coo;
            C().RegistroC460New()->NUM_DOC = QString::number(coo);
        };
        impressora("BE0001");
        reducao(10);
        passada();
        reducao(11);
        passada();
        impressora("BE0002");
        reducao(20);
    };
    // c400 refers into the current C001. It is only read while that C001 is in use, before
    // CancelaGeracao and the new C001.
    const TRegistroC400List& c400 = C().RegistroC001->RegistroC400;
    comp.IniciaGeracao();
    montar([&] {
        // After a partial write, the open printer stays in the tree without its written
        // reductions. Reduction 11 then joins BE0001 without a second C400 line.
        comp.WriteBloco_C(false);
        ASSERT_EQ(c400.Count(), 1);
        EXPECT_EQ(c400.Last().ECF_FAB, QStringLiteral("BE0001"));
        EXPECT_TRUE(c400.Last().RegistroC405.IsEmpty());
    });
    comp.WriteBloco_C(true);
    comp.WriteBloco_9();
    EXPECT_TRUE(c400.IsEmpty());
    const QStringList emPassadas = LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    ConferirBloco9(emPassadas);
    // Two C400 lines for three C405 lines: BE0001 is written once, although its reductions came in
    // two passes.
    EXPECT_EQ(LinhasDe(emPassadas, "C400").size(), 2);
    EXPECT_EQ(LinhasDe(emPassadas, "C405").size(), 3);

    // Builds the same registers for a one-pass file. The callback does nothing, so Gravar writes
    // everything.
    comp.CancelaGeracao();
    C().RegistroC001New()->IND_MOV = imComDados;
    montar([] {});
    EXPECT_EQ(BlocoC(Gravar()), BlocoC(emPassadas));
}
