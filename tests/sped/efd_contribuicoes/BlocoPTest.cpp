/*
 * Checks the writer of block P against exact output lines. A fixture sets the delimiter, trimming,
 * delimiter removal and currency mask, and collects reported errors. It writes the opener P001 and
 * then the closer P990, whose count covers every line of the block. The tests cover a block marked
 * without data, a full tree with one register of each level and its counters, an invalid
 * establishment number that is reported yet still written, and builders that refuse to add a child
 * before its parent exists.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_P_Class.h"

#include <gtest/gtest.h>

using namespace efdpc;

// Lets gtest print QString values readably when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Bloco {
    TBloco_P b;
    QStringList erros;
    Bloco()
    {
        b.SetDelimitador("|");
        b.SetTrimString(true);
        b.SetReplaceDelimitador(true);
        b.SetCurMascara("#0.00");
        // Errors go to this list instead of stopping the write, so a test can check both the
        // messages and the lines produced.
        b.SetOnError([this](const QString& m) { erros << m; });
    }
    QStringList Escreve()
    {
        // P001 is written before P990 because the closer reports the lines the block has produced,
        // its own included: one opener, six records and one closer give the 8 seen below.
        b.WriteRegistroP001();
        b.WriteRegistroP990();
        return b.Conteudo();
    }
};

} // namespace

TEST(EPCBlocoP, WithoutDataOnlyOpenerAndCloser)
{
    Bloco t;
    // Without data only the opener and closer are written. The P010 added afterwards is skipped,
    // its counter stays at zero, and P990 counts its two lines.
    t.b.RegistroP001->IND_MOV = imSemDados;
    t.b.RegistroP010New()->CNPJ = "11222333000181";
    EXPECT_EQ(t.Escreve(), (QStringList{"|P001|1|", "|P990|2|"}));
    EXPECT_EQ(t.b.RegistroP010Count, 0);
}

TEST(EPCBlocoP, EveryRegisterGoldenLinesAndCounters)
{
    Bloco t;
    t.b.RegistroP010New(); // empty CNPJ: fourteen zeros, and the check passes
    TRegistroP100& p100 = *t.b.RegistroP100New();
    p100.DT_INI = EncodeDate(2014, 1, 1);
    p100.DT_FIM = EncodeDate(2014, 1, 31);
    // FromRaw takes four implied decimals: 10000000 is 1000.0000, written as "1000,00", and
    // 8000000 becomes "800,00".
    p100.VL_REC_TOT_EST = Currency::FromRaw(10000000);
    p100.COD_ATIV_ECON = "12345678";
    p100.VL_REC_ATIV_ESTAB = Currency::FromRaw(8000000);
    p100.VL_BC_CONT = Currency::FromRaw(8000000);
    p100.ALIQ_CONT = Currency::FromRaw(15000); // a rate through the currency mask: two decimals
    p100.VL_CONT_APU = Currency::FromRaw(120000);
    TRegistroP110& p110 = *t.b.RegistroP110New();
    p110.NUM_CAMPO = "08";
    p110.COD_DET = "X1";
    p110.DET_VALOR = Currency::FromRaw(1250); // a tie on the mask: half up
    TRegistroP199& p199 = *t.b.RegistroP199New();
    p199.NUM_PROC = "123";
    p199.IND_PROC = "1";
    TRegistroP200& p200 = *t.b.RegistroP200New();
    p200.PER_REF = "012014";
    p200.VL_TOT_CONT_APU = Currency::FromRaw(120000);
    p200.VL_TOT_AJ_REDUC = Currency::FromRaw(10000);
    p200.VL_TOT_CONT_DEV = Currency::FromRaw(110000);
    p200.COD_REC = "298506";
    TRegistroP210& p210 = *t.b.RegistroP210New();
    p210.IND_AJ = "0";
    p210.VL_AJ = Currency::FromRaw(10000);
    p210.COD_AJ = "01";
    p210.DESCR_AJ = "AJ";
    p210.DT_REF = EncodeDate(2014, 1, 15);

    // Money fields that are not assigned still come out in full as "0,00", as in P100's sixth
    // field and P200's fourth, while unassigned text fields stay empty, as in P210's fourth and
    // P100's last two.
    EXPECT_EQ(t.Escreve(), (QStringList{
                               "|P001|0|",
                               "|P010|00000000000000|",
                               "|P100|01012014|31012014|1000,00|12345678|800,00|0,00|800,00|1,5000|12,00|||",
                               "|P110|08|X1|0,13||",
                               "|P199|123|1|",
                               "|P200|012014|12,00|1,00|0,00|11,00|298506|",
                               "|P210|0|1,00|01||AJ|15012014|",
                               "|P990|8|",
                           }));
    EXPECT_TRUE(t.erros.isEmpty());
    EXPECT_EQ(t.b.RegistroP010Count, 1);
    EXPECT_EQ(t.b.RegistroP100Count, 1);
    EXPECT_EQ(t.b.RegistroP110Count, 1);
    EXPECT_EQ(t.b.RegistroP199Count, 1);
    EXPECT_EQ(t.b.RegistroP200Count, 1);
    EXPECT_EQ(t.b.RegistroP210Count, 1);
    // No list is emptied by writing.
    EXPECT_EQ(t.b.RegistroP001->RegistroP010.Count(), 1);

    // LimpaRegistros empties the lists, zeroes the counters and resets the closer's line count.
    t.b.LimpaRegistros();
    EXPECT_EQ(t.b.RegistroP110Count, 0);
    EXPECT_EQ(t.b.RegistroP001->RegistroP010.Count(), 0);
    EXPECT_EQ(t.b.RegistroP990->QTD_LIN_P, 0);
}

TEST(EPCBlocoP, InvalidEstablishmentCnpjIsReportedAndWritten)
{
    Bloco t;
    // A fifteen-character CNPJ fails the check. The message goes through OnError and the field is
    // still written, cut to its first fourteen characters.
    t.b.RegistroP010New()->CNPJ = "112223330001899";
    const QStringList linhas = t.Escreve();
    EXPECT_EQ(t.erros, QStringList{"(P-010) ESTABELECIMENTO: O CNPJ \"112223330001899\" digitado é inválido!"});
    EXPECT_EQ(linhas.at(1), "|P010|11222333000189|");
}

TEST(EPCBlocoP, BuildersWithoutParentFailAndAddNothing)
{
    TBloco_P b;
    // Each builder needs its parent register. P100 and P210 throw EListError while there is no
    // P010, and P110 and P199 throw while the only P010 has no P100; a failed call adds nothing to
    // the tree.
    EXPECT_THROW(b.RegistroP100New(), EListError);
    EXPECT_THROW(b.RegistroP210New(), EListError);
    b.RegistroP010New();
    EXPECT_THROW(b.RegistroP110New(), EListError);
    EXPECT_THROW(b.RegistroP199New(), EListError);
    EXPECT_EQ(b.RegistroP001->RegistroP010.Last().RegistroP100.Count(), 0);
    // Deeper registers land under the last parent of every level.
    b.RegistroP100New();
    b.RegistroP010New();
    b.RegistroP100New();
    b.RegistroP110New()->COD_DET = "ULTIMO";
    // The first P010's P100 gets no P110, because the new item lands under the second P010's only
    // P100.
    EXPECT_EQ(b.RegistroP001->RegistroP010.Items(0).RegistroP100.Items(0).RegistroP110.Count(), 0);
    EXPECT_EQ(b.RegistroP001->RegistroP010.Items(1).RegistroP100.Items(0).RegistroP110.Items(0).COD_DET, "ULTIMO");
}
