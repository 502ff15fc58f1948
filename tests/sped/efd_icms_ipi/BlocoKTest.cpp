// Block K written through the file component: hand-written lines of every register, the raising rules with
// their two exception classes (dates one day inside and outside the period, empty fields), the quantity
// decimals by layout version, builders, a failed block followed by a clean new file, and block 9's agreement.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efdicms;

// Lets gtest print QString values as quoted text in failure messages, so a mismatched line shows
// its content.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads a written file back as Windows-1252 lines split on CRLF; a file that cannot be opened
// gives an empty list.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // The final CRLF leaves an empty last element after the split, e.g. "|K001|0|\r\n|K990|2|\r\n"
    // gives three elements, and dropping it leaves the two real lines.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

QStringList LinhasK(const QStringList& linhas)
{
    QStringList r;
    // Block 9's 9900 entries for K registers start with "|9900|", so they are not picked up here.
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|K"))) r << l;
    return r;
}

// The lines below K100 (the registers a rule case is about).
QStringList LinhasAbaixoDoK100(const QStringList& linhas)
{
    QStringList r;
    // Drops the opening, K010, K100 and closing lines, leaving only the registers a case adds
    // under K100.
    for (const QString& l : LinhasK(linhas))
        if (!l.startsWith(QStringLiteral("|K001|")) && !l.startsWith(QStringLiteral("|K010|")) &&
            !l.startsWith(QStringLiteral("|K100|")) && !l.startsWith(QStringLiteral("|K990|")))
            r << l;
    return r;
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    // reais counts every line by its register code; livro holds what each 9900 line claims. Equal
    // maps mean each code has exactly one 9900 entry with the true count and no entry for an
    // absent code.
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        reais[l.section(u'|', 1, 1)] += 1;
        // Counts every block 9 line (9001, each 9900, 9990 and 9999), which is what 9990 must
        // report.
        if (l.startsWith(u"|9")) ++bloco9;
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

// Day d of January 2018, the default period of the fixture.
TDateTime Dia(int d) { return EncodeDate(2018, 1, d); }

class BlocoK : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp ends the test before the component is pointed at the
        // directory.
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        Novo(vlVersao112, Dia(1), Dia(31));
    }

    TBloco_K& K() { return *comp.Bloco_K(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // A new file on the same component: empty trees, this period and version, block K with data.
    void Novo(TOrvoVersaoLeiauteSPEDFiscal versao, TDateTime ini, TDateTime fin)
    {
        // Cancelling first leaves empty trees, so the period, version and K001 set below belong to
        // the new file and not to the previous case.
        comp.CancelaGeracao();
        comp.SetDT_INI(ini);
        comp.SetDT_FIN(fin);
        R0000().COD_VER = versao;
        // After the cancel, RegistroK001New returns the block's existing K001 (see
        // BuildersRaiseThePlainExceptionOrTheListIndexError), so this only marks it as having
        // data.
        K().RegistroK001New()->IND_MOV = imComDados;
    }
    TRegistroK100* K100(TDateTime ini, TDateTime fin)
    {
        // Child builders called after this attach to this K100, the last one added.
        TRegistroK100* r = K().RegistroK100New();
        r->DT_INI = ini;
        r->DT_FIN = fin;
        return r;
    }
    QStringList Arquivo() { return LerLinhas(dir.filePath(QStringLiteral("efd.txt"))); }
    QStringList Gravar()
    {
        // WriteBloco_9 also writes the blocks before it: the K lines, and the K rule exceptions,
        // come out of this one call.
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return Arquivo();
    }

    // Declared before comp, so it is destroyed after it and the directory outlives the component
    // writing into it.
    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
};

TEST_F(BlocoK, EveryRegisterMatchesTheHandWrittenLinesAndBlock9)
{
    K100(Dia(1), Dia(31));
    TRegistroK200* k200 = K().RegistroK200New();
    k200->DT_EST = Dia(31);
    k200->COD_ITEM = "P1";
    k200->QTD = 12.5;
    // The second K200 is held by a third party, so COD_PART must be filled or the K200 rule
    // raises.
    k200 = K().RegistroK200New();
    k200->DT_EST = Dia(31);
    k200->COD_ITEM = "P2";
    k200->QTD = 3;
    k200->IND_EST = estPropTerceirosInformante;
    k200->COD_PART = "F01";

    TRegistroK210* k210 = K().RegistroK210New();
    k210->DT_INI_OS = Dia(2);
    k210->DT_FIN_OS = Dia(5);
    k210->COD_DOC_OS = "OS1";
    k210->COD_ITEM_ORI = "P1";
    k210->QTD_ORI = 2;
    // K215 goes under the K210 just built, the last one in its list.
    TRegistroK215* k215 = K().RegistroK215New();
    k215->COD_ITEM_DES = "P3";
    k215->QTD_DES = 1.25;

    TRegistroK220* k220 = K().RegistroK220New();
    k220->DT_MOV = Dia(10);
    k220->COD_ITEM_ORI = "P1";
    k220->COD_ITEM_DEST = "P2";
    k220->QTD = 1;
    k220->QTD_DEST = 0.5;

    TRegistroK230* k230 = K().RegistroK230New();
    k230->DT_INI_OP = Dia(3);
    k230->COD_DOC_OP = "OP1";
    k230->COD_ITEM = "P4";
    k230->QTD_ENC = 100;
    TRegistroK235* k235 = K().RegistroK235New();
    k235->DT_SAIDA = Dia(3);
    k235->COD_ITEM = "P1";
    // Layout 013 (vlVersao112) writes six decimals, so all six digits reach the file.
    k235->QTD = 7.123456;

    TRegistroK250* k250 = K().RegistroK250New();
    k250->DT_PROD = Dia(15);
    k250->COD_ITEM = "P4";
    k250->QTD = 10;
    TRegistroK255* k255 = K().RegistroK255New();
    k255->DT_CONS = Dia(15);
    k255->COD_ITEM = "P1";
    k255->QTD = 0.5;
    k255->COD_INS_SUBST = "P9";

    TRegistroK260* k260 = K().RegistroK260New();
    k260->COD_OP_OS = "R1";
    k260->COD_ITEM = "P4";
    k260->DT_SAIDA = Dia(20);
    k260->QTD_SAIDA = 2;
    TRegistroK265* k265 = K().RegistroK265New();
    k265->COD_ITEM = "P1";
    k265->QTD_CONS = 0.25;

    TRegistroK270* k270 = K().RegistroK270New();
    // K270 corrects an earlier period, so its dates lie in December 2017, outside the file's
    // period.
    k270->DT_INI_AP = EncodeDate(2017, 12, 1);
    k270->DT_FIN_AP = EncodeDate(2017, 12, 31);
    k270->COD_OP_OS = "OP0";
    k270->COD_ITEM = "P4";
    k270->QTD_COR_NEG = 2;
    k270->ORIGEM = "1";
    TRegistroK275* k275 = K().RegistroK275New();
    k275->COD_ITEM = "P1";
    k275->QTD_COR_POS = 1.5;

    TRegistroK280* k280 = K().RegistroK280New();
    // The corrected stock must be dated before K100's DT_INI, and 31/12/2017 is the day before it.
    k280->DT_EST = EncodeDate(2017, 12, 31);
    k280->COD_ITEM = "P1";
    k280->QTD_COR_NEG = 1.25;
    k280->IND_EST = estPropInformanteTerceiros;
    k280->COD_PART = "T01";

    // Built out of order on purpose: K291 is written before K292, K301 before K302.
    TRegistroK290* k290 = K().RegistroK290New();
    k290->DT_INI_OP = Dia(4);
    k290->DT_FIN_OP = Dia(6);
    k290->COD_DOC_OP = "OC1";
    TRegistroK292* k292 = K().RegistroK292New();
    k292->COD_ITEM = "P1";
    k292->QTD = 6;
    TRegistroK291* k291 = K().RegistroK291New();
    k291->COD_ITEM = "P5";
    k291->QTD = 3;

    K().RegistroK300New()->DT_PROD = Dia(25);
    TRegistroK302* k302 = K().RegistroK302New();
    k302->COD_ITEM = "P1";
    k302->QTD = 4;
    TRegistroK301* k301 = K().RegistroK301New();
    k301->COD_ITEM = "P6";
    k301->QTD = 2;

    // Version 112 is below the layout that adds K010, so no K010 line is expected.
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasK(linhas), LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/blocok/completo_2018-01.txt")));
    // 23 lines: K001, K100, two K200, one each of the eighteen other data registers from K210 to
    // K302, and K990.
    EXPECT_EQ(K().RegistroK990->QTD_LIN_K, 23);
    EXPECT_EQ(K().RegistroK200Count, 2);
    EXPECT_EQ(K().RegistroK302Count, 1);
    ConfereBloco9(linhas);
}

// Every raising rule, one day inside and one day outside its limit. The period of K100 and of the file is
// January 2018; layout 012 writes the quantities with three decimals.
TEST_F(BlocoK, RuleTable)
{
    using Monta = std::function<void(TBloco_K&)>;
    // One rule case: a builder run on a fresh block, and either the expected message and exception
    // class or the lines it must produce.
    struct Caso {
        const char* nome;
        Monta monta;
        QString erro;         // empty: the register is written
        bool fiscal = false;  // the writer's own exception (K210) rather than the plain one
        QStringList linhas{}; // the lines below K100 when written
    };
    const QString estoque =
        QStringLiteral("A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100");
    const QString participante = QStringLiteral("O campo COD_PART será obrigatório conforme informação do campo IND_EST");
    const QString periodo =
        QStringLiteral("A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
    const QString k210r1 =
        QStringLiteral("O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
    const QString k210r2 = QStringLiteral("O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
    const QString k210r3 = QStringLiteral("O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
    const QString k210r4 =
        QStringLiteral("O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
    const QString k210r5 = QStringLiteral("O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
    const QString opR1 =
        QStringLiteral("O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
    const QString opR2 =
        QStringLiteral("O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
    // Builds the quantity message for the register code given, e.g. quantidade("K291") ends in
    // "Registro K291".
    const auto quantidade = [](const char* reg) {
        return QStringLiteral("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do "
                              "Registro %1")
            .arg(QLatin1String(reg));
    };
    // Returns a builder for a K200 with item P1 and quantity 1, so only date, indicator and
    // participant vary between cases.
    const auto k200 = [](TDateTime dt, TOrvoIndEstoque ind, const char* part) {
        return [=](TBloco_K& b) {
            TRegistroK200* r = b.RegistroK200New();
            r->DT_EST = dt;
            r->COD_ITEM = "P1";
            r->QTD = 1;
            r->IND_EST = ind;
            r->COD_PART = part;
        };
    };
    const auto k210 = [](TDateTime ini, TDateTime fin, const char* doc) {
        return [=](TBloco_K& b) {
            TRegistroK210* r = b.RegistroK210New();
            r->DT_INI_OS = ini;
            r->DT_FIN_OS = fin;
            r->COD_DOC_OS = doc;
            // Item and quantity are set only with a document, so the empty case writes five empty
            // fields and a zero quantity.
            if (r->COD_DOC_OS.size()) r->COD_ITEM_ORI = "P1";
            if (r->COD_DOC_OS.size()) r->QTD_ORI = 1;
        };
    };
    // K230 and K290 share the three fields the rules read, so one builder serves both; the flag
    // picks the register.
    const auto op = [](bool k290, TDateTime ini, TDateTime fin, const char* doc) {
        return [=](TBloco_K& b) {
            if (k290) {
                TRegistroK290* r = b.RegistroK290New();
                r->DT_INI_OP = ini;
                r->DT_FIN_OP = fin;
                r->COD_DOC_OP = doc;
            } else {
                TRegistroK230* r = b.RegistroK230New();
                r->DT_INI_OP = ini;
                r->DT_FIN_OP = fin;
                r->COD_DOC_OP = doc;
            }
        };
    };
    // A default TDateTime is written as an empty field, as the "|K210|||||0,000|" case shows.
    const TDateTime nada;
    // The days just outside January 2018 on each side, for the one-day-outside cases.
    const TDateTime dez31 = EncodeDate(2017, 12, 31), fev1 = EncodeDate(2018, 2, 1);

    const Caso casos[] = {
        {"K200 one day before DT_FIN", k200(Dia(30), estPropInformantePoder, ""), estoque},
        {"K200 on DT_FIN, own stock without participant", k200(Dia(31), estPropInformantePoder, ""), {}, false,
         {"|K200|31012018|P1|1,000|0||"}},
        {"K200 held by a third party, participant of blanks", k200(Dia(31), estPropInformanteTerceiros, "  "), participante},
        {"K200 of a third party without participant", k200(Dia(31), estPropTerceirosInformante, ""), participante},
        {"K200 held by a third party with participant", k200(Dia(31), estPropInformanteTerceiros, "F1"), {}, false,
         {"|K200|31012018|P1|1,000|1|F1|"}},

        {"K210 with every field empty", k210(nada, nada, ""), {}, false, {"|K210|||||0,000|"}},
        {"K210 document without start", k210(nada, nada, "OS1"), k210r1, true},
        {"K210 end without start", k210(nada, Dia(5), ""), k210r1, true},
        {"K210 start without document", k210(Dia(2), nada, ""), k210r2, true},
        {"K210 start one day after the period", k210(fev1, Dia(31), "OS1"), k210r3, true},
        {"K210 document and start but no end", k210(Dia(2), nada, "OS1"), k210r4, true},
        {"K210 end one day after the period", k210(Dia(2), fev1, "OS1"), k210r4, true},
        {"K210 start after end", k210(Dia(20), Dia(10), "OS1"), k210r5, true},
        {"K210 on the period's limits", k210(Dia(1), Dia(31), "OS1"), {}, false, {"|K210|01012018|31012018|OS1|P1|1,000|"}},

        {"K220 one day before the period",
         [&](TBloco_K& b) { b.RegistroK220New()->DT_MOV = dez31; }, periodo},
        {"K220 on the last day",
         [&](TBloco_K& b) {
             // QTD_DEST is left unset and still written as 0,000, because the period is in 2018.
             TRegistroK220* r = b.RegistroK220New();
             r->DT_MOV = Dia(31);
             r->COD_ITEM_ORI = "A";
             r->COD_ITEM_DEST = "B";
             r->QTD = 1;
         },
         {}, false, {"|K220|31012018|A|B|1,000|0,000|"}},

        {"K230 document without start", op(false, nada, nada, "OP1"), opR1},
        {"K230 end without start", op(false, nada, Dia(5), ""), opR1},
        {"K230 start without document", op(false, Dia(2), nada, ""), opR2},
        {"K230 with every field empty", op(false, nada, nada, ""), {}, false, {"|K230|||||0,000|"}},
        {"K235 on the order's start",
         [&](TBloco_K& b) {
             op(false, Dia(10), nada, "OP1")(b);
             b.RegistroK235New()->DT_SAIDA = Dia(10);
         },
         {}, false, {"|K230|10012018||OP1||0,000|", "|K235|10012018||0,000||"}},
        {"K235 one day before the order's start",
         [&](TBloco_K& b) {
             op(false, Dia(10), nada, "OP1")(b);
             b.RegistroK235New()->DT_SAIDA = Dia(9);
         },
         QStringLiteral("A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do "
                        "Registro K230")},

        {"K250 one day after the period", [&](TBloco_K& b) { b.RegistroK250New()->DT_PROD = fev1; }, periodo},
        {"K250 on the first day", [&](TBloco_K& b) { b.RegistroK250New()->DT_PROD = Dia(1); }, {}, false,
         {"|K250|01012018||0,000|"}},

        {"K260 leaving one day after the period", [&](TBloco_K& b) { b.RegistroK260New()->DT_SAIDA = fev1; },
         QStringLiteral("A data de saída deve ser menor ou igual a DT_FIN do Registro K100")},
        {"K260 leaving on the last day", [&](TBloco_K& b) { b.RegistroK260New()->DT_SAIDA = Dia(31); }, {}, false,
         {"|K260|||31012018|0,000||0,000|"}},

        {"K270 zero positive correction is an empty field",
         [&](TBloco_K& b) {
             // K270's unset positive correction is written empty beside the negative 2,000, while
             // the child's -1.5 is written as -1,500.
             TRegistroK270* r = b.RegistroK270New();
             r->QTD_COR_NEG = 2;
             b.RegistroK275New()->QTD_COR_POS = -1.5;
         },
         {}, false, {"|K270||||||2,000||", "|K275||-1,500|||"}},

        {"K280 on the period's first day", [&](TBloco_K& b) { b.RegistroK280New()->DT_EST = Dia(1); },
         QStringLiteral("A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI "
                        "do Registro K100")},
        {"K280 one day before the period",
         [&](TBloco_K& b) {
             // One day before K100's start passes, where the first day itself raises the case
             // above.
             TRegistroK280* r = b.RegistroK280New();
             r->DT_EST = dez31;
             r->COD_ITEM = "P1";
             r->QTD_COR_POS = 1;
         },
         {}, false, {"|K280|31122017|P1|1,000||0||"}},

        {"K290 document without start", op(true, nada, nada, "OC1"), opR1},
        {"K290 start without document", op(true, Dia(3), Dia(4), ""), opR2},
        {"K291 zero quantity", [&](TBloco_K& b) { b.RegistroK290New(); b.RegistroK291New(); }, quantidade("K291")},
        {"K291 smallest quantity",
         [&](TBloco_K& b) {
             // A K290 with no fields set passes with three empty fields; 0.001 is the smallest
             // quantity that three decimals still show.
             b.RegistroK290New();
             TRegistroK291* r = b.RegistroK291New();
             r->COD_ITEM = "P1";
             r->QTD = 0.001;
         },
         {}, false, {"|K290||||", "|K291|P1|0,001|"}},
        {"K292 negative quantity", [&](TBloco_K& b) { b.RegistroK290New(); b.RegistroK292New()->QTD = -1; },
         quantidade("K292")},

        {"K300 one day before the period", [&](TBloco_K& b) { b.RegistroK300New()->DT_PROD = dez31; }, periodo},
        {"K301 zero quantity",
         [&](TBloco_K& b) {
             b.RegistroK300New()->DT_PROD = Dia(31);
             b.RegistroK301New();
         },
         quantidade("K301")},
        {"K302 zero quantity",
         [&](TBloco_K& b) {
             b.RegistroK300New()->DT_PROD = Dia(31);
             b.RegistroK302New();
         },
         quantidade("K302")},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Layout 012 (vlVersao111), so the expected lines carry three decimals.
        Novo(vlVersao111, Dia(1), Dia(31));
        K100(Dia(1), Dia(31));
        c.monta(K());
        // A case that raises calls WriteBloco_K directly, so the exception is from block K alone.
        comp.IniciaGeracao();
        if (c.erro.isEmpty()) {
            comp.WriteBloco_9();
            EXPECT_EQ(LinhasAbaixoDoK100(Arquivo()), c.linhas);
            continue;
        }
        try {
            comp.WriteBloco_K();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
            // Only the K210 cases expect EOrvoSPEDFiscalException; every other rule raises the
            // plain Exception.
            EXPECT_EQ(dynamic_cast<const EOrvoSPEDFiscalException*>(&e) != nullptr, c.fiscal);
        }
        // A raising block is not marked as written and gets no K990 line.
        EXPECT_FALSE(K().Gravado);
        EXPECT_FALSE(K().Conteudo().join(QString()).contains(QStringLiteral("|K990|")));
    }
}

// K100 against the file's period; a failure stops the block right there, and the component can still be
// cancelled and start a clean new file.
TEST_F(BlocoK, PeriodRulesStopTheBlockAndTheFileCanBeRedone)
{
    // Start one day before, end one day after, and a start one day after the period; the third
    // also has start after end, and the start message wins.
    for (auto [ini, fin, erro] : {std::tuple{EncodeDate(2017, 12, 31), Dia(31), u"A data inicial está fora do periodo do EFD!"},
                                  std::tuple{Dia(1), EncodeDate(2018, 2, 1), u"A data final está fora do periodo do EFD!"},
                                  std::tuple{EncodeDate(2018, 2, 1), Dia(31), u"A data inicial está fora do periodo do EFD!"}}) {
        Novo(vlVersao112, Dia(1), Dia(31));
        K100(ini, fin);
        comp.IniciaGeracao();
        try {
            // The K100 rule raises out of block 9's call, so writing stops inside block K.
            comp.WriteBloco_9();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(erro));
            // The period rules raise the plain Exception, not the fiscal one.
            EXPECT_EQ(dynamic_cast<const EOrvoSPEDFiscalException*>(&e), nullptr);
        }
        // The lines already added stay in the block; nothing after them.
        EXPECT_EQ(K().Conteudo(), (QStringList{"|K001|0|"}));
        EXPECT_FALSE(K().Gravado);
        // Block 1, written after block K, is not written either.
        EXPECT_FALSE(comp.Bloco_1()->Gravado);
    }

    // A K100 whose start is after its end passes when both lie in the period.
    Novo(vlVersao112, Dia(1), Dia(31));
    K100(Dia(31), Dia(1));
    QStringList linhas = Gravar();
    // Only membership in the period is checked, not the order of the two dates.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|K100|31012018|01012018|")));

    // Cancel after a failure, fix the tree, and write again: one clean file, block 9 right.
    Novo(vlVersao112, Dia(1), Dia(31));
    K100(Dia(1), Dia(31));
    // A stock date one day before DT_FIN raises the K200 rule.
    K().RegistroK200New()->DT_EST = Dia(30);
    comp.IniciaGeracao();
    EXPECT_THROW(comp.WriteBloco_9(), Exception);
    // Cancelling is what lets the next write start again after the exception.
    Novo(vlVersao112, Dia(1), Dia(31));
    K100(Dia(1), Dia(31));
    TRegistroK200* k200 = K().RegistroK200New();
    k200->DT_EST = Dia(31);
    k200->COD_ITEM = "P1";
    k200->QTD = 2;
    linhas = Gravar();
    // K990 4 counts K001, K100, K200 and K990 itself.
    EXPECT_EQ(LinhasK(linhas), (QStringList{"|K001|0|", "|K100|01012018|31012018|",
                                            "|K200|31012018|P1|2,000|0||", "|K990|4|"}));
    // Exactly one 0001 line: the failed attempt left no second block 0 in the rewritten file.
    EXPECT_EQ(linhas.count(QStringLiteral("|0001|1|")) + linhas.count(QStringLiteral("|0001|0|")), 1);
    // The counter reflects only the second tree, not the K200 of the failed attempt.
    EXPECT_EQ(K().RegistroK200Count, 1);
    ConfereBloco9(linhas);
}

// f:q is three decimals up to layout 012 and six from 013; K200 and K280 keep three. QTD_DEST exists from 2018.
TEST_F(BlocoK, QuantityDecimalsByVersionAndK220ByPeriod)
{
    struct Caso {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        TDateTime ini, fin;
        QStringList esperado;
    };
    const TDateTime dez1 = EncodeDate(2017, 12, 1), dez31 = EncodeDate(2017, 12, 31);
    // Case one: layout 012, three decimals. Case two: layout 013, six decimals except K200 and
    // K280. Case three: December 2017, where K220 has no QTD_DEST field.
    const Caso casos[] = {
        {vlVersao111, Dia(1), Dia(31),
         {"|K200|31012018|P1|1,500|0||", "|K220|31012018|A|B|2,250|0,750|", "|K250|31012018|P1|1,234|",
          "|K280|31122017|P1|0,500||0||"}},
        {vlVersao112, Dia(1), Dia(31),
         {"|K200|31012018|P1|1,500|0||", "|K220|31012018|A|B|2,250000|0,750000|", "|K250|31012018|P1|1,234000|",
          "|K280|31122017|P1|0,500||0||"}},
        {vlVersao112, dez1, dez31,
         {"|K200|31122017|P1|1,500|0||", "|K220|31122017|A|B|2,250000|", "|K250|31122017|P1|1,234000|",
          "|K280|30112017|P1|0,500||0||"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.join(u' ').toStdString());
        Novo(c.versao, c.ini, c.fin);
        K100(c.ini, c.fin);
        TRegistroK200* k200 = K().RegistroK200New();
        k200->DT_EST = c.fin;
        k200->COD_ITEM = "P1";
        k200->QTD = 1.5;
        TRegistroK220* k220 = K().RegistroK220New();
        k220->DT_MOV = c.fin;
        k220->COD_ITEM_ORI = "A";
        k220->COD_ITEM_DEST = "B";
        k220->QTD = 2.25;
        k220->QTD_DEST = 0.75;
        TRegistroK250* k250 = K().RegistroK250New();
        k250->DT_PROD = c.fin;
        k250->COD_ITEM = "P1";
        k250->QTD = 1.234;
        TRegistroK280* k280 = K().RegistroK280New();
        // One day before the period: 01/01/2018 - 1 is 31/12/2017 and 01/12/2017 - 1 is
        // 30/11/2017, as the expected K280 lines show.
        k280->DT_EST = c.ini - 1;
        k280->COD_ITEM = "P1";
        k280->QTD_COR_POS = 0.5;
        const QStringList linhas = Gravar();
        EXPECT_EQ(LinhasAbaixoDoK100(linhas), c.esperado);
        ConfereBloco9(linhas);
    }
}

TEST_F(BlocoK, OpenerWithoutDataAndPeriodsBefore2016)
{
    // Registers added while K001 has no data are neither written nor counted.
    K().RegistroK001New()->IND_MOV = imSemDados;
    // This K100 is neither written nor counted, since K001 has no data.
    K100(Dia(1), Dia(31));
    QStringList linhas = Gravar();
    // K990 2 counts K001 and K990 only.
    EXPECT_EQ(LinhasK(linhas), (QStringList{"|K001|1|", "|K990|2|"}));
    EXPECT_EQ(K().RegistroK100Count, 0);
    ConfereBloco9(linhas);

    Novo(vlVersao112, Dia(1), Dia(31));
    linhas = Gravar();
    // With data but no K100, still only the opening and closing lines.
    EXPECT_EQ(LinhasK(linhas), (QStringList{"|K001|0|", "|K990|2|"}));
    ConfereBloco9(linhas);

    // K010 is part of the layout from version 017 on.
    Novo(vlVersao116, EncodeDate(2023, 1, 1), EncodeDate(2023, 1, 31));
    linhas = Gravar();
    // With K010 present, K990 counts three lines.
    EXPECT_EQ(LinhasK(linhas), (QStringList{"|K001|0|", "|K010|2|", "|K990|3|"}));
    ConfereBloco9(linhas);

    // Before 2016 the block does not exist: no line and no 9900 entry, whatever the tree holds.
    Novo(vlVersao112, EncodeDate(2015, 12, 1), EncodeDate(2015, 12, 31));
    K100(EncodeDate(2015, 12, 1), EncodeDate(2015, 12, 31));
    linhas = Gravar();
    EXPECT_TRUE(LinhasK(linhas).isEmpty());
    // No line starting "|9900|K", so block 9 has no entry for any K register.
    EXPECT_FALSE(linhas.join(QString()).contains(QStringLiteral("|9900|K")));
    ConfereBloco9(linhas);
}

TEST_F(BlocoK, BuildersRaiseThePlainExceptionOrTheListIndexError)
{
    // No K100 at all: children of K100 name it, grandchildren fail on the K100 list itself.
    try {
        // The first builder in this test, so the block has no K100 and the child builder raises.
        K().RegistroK200New();
        FAIL() << "K200 without K100";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O registro K200 deve ser filho do registro K100, e não existe nenhum K100 pai!"));
        EXPECT_EQ(dynamic_cast<const EOrvoSPEDFiscalException*>(&e), nullptr);
    }
    // A grandchild builder fails on indexing the empty K100 list, before any message about its own
    // parent.
    EXPECT_THROW(K().RegistroK215New(), EListError);

    K100(Dia(1), Dia(31));
    // Each entry pairs "child parent" codes with a builder; the codes fill the expected message.
    const std::pair<const char*, std::function<void()>> netos[] = {
        {"K215 K210", [&] { K().RegistroK215New(); }}, {"K235 K230", [&] { K().RegistroK235New(); }},
        {"K255 K250", [&] { K().RegistroK255New(); }}, {"K265 K260", [&] { K().RegistroK265New(); }},
        {"K275 K270", [&] { K().RegistroK275New(); }}, {"K291 K290", [&] { K().RegistroK291New(); }},
        {"K292 K290", [&] { K().RegistroK292New(); }}, {"K301 K300", [&] { K().RegistroK301New(); }},
        {"K302 K300", [&] { K().RegistroK302New(); }},
    };
    for (const auto& [codigos, construtor] : netos) {
        const QStringList c = QString::fromLatin1(codigos).split(u' ');
        try {
            construtor();
            ADD_FAILURE() << codigos;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
                                       .arg(c[0], c[1]));
            EXPECT_EQ(dynamic_cast<const EOrvoSPEDFiscalException*>(&e), nullptr);
        }
    }
    // A second K100: children go to it, under its last parent of their list.
    TRegistroK100* segundo = K100(Dia(1), Dia(31));
    K().RegistroK230New();
    TRegistroK230* ultimo = K().RegistroK230New();
    TRegistroK235* k235 = K().RegistroK235New();
    // Items(0) is the first K100, which got none of the K230s added after the second.
    EXPECT_TRUE(K().RegistroK001->RegistroK100.Items(0).RegistroK230.IsEmpty());
    EXPECT_EQ(segundo->RegistroK230.Count(), 2);
    // K235 goes under the last K230, not the first.
    EXPECT_EQ(&ultimo->RegistroK235.Items(0), k235);
    // A second RegistroK001New returns the existing K001 instead of creating another.
    EXPECT_EQ(K().RegistroK001New(), K().RegistroK001.get());
}

TEST_F(BlocoK, LimpaRegistrosZeroesEveryCounter)
{
    K100(Dia(1), Dia(31));
    TRegistroK200* k200 = K().RegistroK200New();
    k200->DT_EST = Dia(31);
    K().RegistroK290New();
    K().RegistroK291New()->QTD = 1;
    // Writing first makes the counters non-zero, so the reset is seen.
    Gravar();
    ASSERT_EQ(K().RegistroK200Count, 1);
    ASSERT_EQ(K().RegistroK291Count, 1);
    K().LimpaRegistros();
    // A pointer to each of the twenty counters, checked in one loop.
    for (int TBloco_K::*c :
         {&TBloco_K::RegistroK100Count, &TBloco_K::RegistroK200Count, &TBloco_K::RegistroK210Count,
          &TBloco_K::RegistroK215Count, &TBloco_K::RegistroK220Count, &TBloco_K::RegistroK230Count,
          &TBloco_K::RegistroK235Count, &TBloco_K::RegistroK250Count, &TBloco_K::RegistroK255Count,
          &TBloco_K::RegistroK260Count, &TBloco_K::RegistroK265Count, &TBloco_K::RegistroK270Count,
          &TBloco_K::RegistroK275Count, &TBloco_K::RegistroK280Count, &TBloco_K::RegistroK290Count,
          &TBloco_K::RegistroK291Count, &TBloco_K::RegistroK292Count, &TBloco_K::RegistroK300Count,
          &TBloco_K::RegistroK301Count, &TBloco_K::RegistroK302Count})
        EXPECT_EQ(K().*c, 0);
    EXPECT_EQ(K().RegistroK990->QTD_LIN_K, 0);
    // The reset also sets K001 back to no data and empties its K100 list.
    EXPECT_EQ(K().RegistroK001->IND_MOV, imSemDados);
    EXPECT_TRUE(K().RegistroK001->RegistroK100.IsEmpty());
}

} // namespace
