/*
 * Tests the TOrvoSPED list writer and register reset with a small block of parents that each own
 * children. Escreve passes the parent list to EscreverLista, and the per-parent callback calls
 * EscreverLista again on that parent's children. Each child line therefore follows its parent's
 * line. The parent counter, the child counter and the shared QTD_LIN are raised as the lines are
 * written. The before, per-line and after hooks are checked as they change lines, empty them or
 * fire for an empty list. LimpaRegistros is checked for what it clears and what it keeps.
 */
#include "sped/txt/OrvoSped.h"

#include "platform/core/TOrvoList.h"

#include <gtest/gtest.h>

namespace {

struct Filho {
    QString Nome;
};
struct Pai {
    QString Codigo;
    TOrvoList<Filho> Filhos;
};

// The block is set up with the "|" delimiter, trimming and the "#0.00" money mask, which give the
// "|P100|A|" form expected below.
class Bloco : public TOrvoSPED {
public:
    Bloco()
    {
        SetDelimitador("|");
        SetTrimString(true);
        SetCurMascara("#0.00");
    }
    TOrvoList<Pai> Pais;
    // These counters are passed by reference to EscreverLista. QTD_LIN is given to both the parent
    // and the child level, so it ends as the total of all written lines.
    int PaiCount = 0, FilhoCount = 0, QTD_LIN = 0;
    TWriteRegistroEvent OnBefore, OnWrite, OnAfter;
    int Preparados = 0;

    // Counts the calls, so the reset test can check that LimpaRegistros prepares exactly once.
    void PreparaRegistros() override { ++Preparados; }
    void DescartaRegistros() override { Pais.Clear(); }

    void Escreve()
    {
        EscreverLista(
            Pais, PaiCount, QTD_LIN, [&](Pai& p) { return Linha("P100").t(p.Codigo); },
            [&](Pai& p) {
                // This nested call runs inside the per-parent callback, so the output interleaves
                // each parent with its own children rather than writing all parents first.
                EscreverLista(p.Filhos, FilhoCount, QTD_LIN, [&](Filho& f) { return Linha("P110").t(f.Nome); });
            },
            &OnBefore, &OnWrite, &OnAfter);
    }
};

void Preenche(Bloco& b)
{
    // Two parents, "A" and "B", each with one child named in lower case, which gives four lines in
    // all.
    for (const char* codigo : {"A", "B"}) {
        Pai* p = b.Pais.New();
        p->Codigo = codigo;
        p->Filhos.New()->Nome = QString(codigo).toLower();
    }
}

} // namespace

TEST(OrvoSped, ListWriterWritesChildrenAfterTheirParentAndCounts)
{
    Bloco b;
    Preenche(b);
    b.Escreve();
    EXPECT_EQ(b.Conteudo(), QStringList({"|P100|A|", "|P110|a|", "|P100|B|", "|P110|b|"}));
    EXPECT_EQ(b.PaiCount, 2);
    EXPECT_EQ(b.FilhoCount, 2);
    EXPECT_EQ(b.QTD_LIN, 4);
}

// OnBefore fires once for the whole list, and its line is counted under register XXXX in
// LinhasDeEvento. OnWrite sees "|P100|B" before the closing delimiter is added, so it empties only
// B's line, PaiCount stays 1, and B's child is still written.
TEST(OrvoSped, EventLinesAreCountedUnderTheirRegisterAndEmptiedLinesAreDropped)
{
    Bloco b;
    Preenche(b);
    int befores = 0;
    b.OnBefore = [&](QString& l) { ++befores; l = "|XXXX|A"; };
    b.OnWrite = [](QString& l) {
        if (l.endsWith("|B")) l.clear(); // the line as built: Add closes it
        else l += "|extra";
    };
    b.OnAfter = [](QString& l) { l = "  "; }; // blanks only: nothing is added
    b.Escreve();
    EXPECT_EQ(befores, 1);
    EXPECT_EQ(b.Conteudo(), QStringList({"|XXXX|A|", "|P100|A|extra|", "|P110|a|", "|P110|b|"}));
    EXPECT_EQ(b.PaiCount, 1);
    EXPECT_EQ(b.QTD_LIN, 4); // three register lines and the event's
    ASSERT_EQ(b.LinhasDeEvento.size(), 1);
    EXPECT_EQ(b.LinhasDeEvento[0].REG, "XXXX");
    EXPECT_EQ(b.LinhasDeEvento[0].Quantidade, 1);
}

// With no parents at all, the before and after hooks still fire, and each event line is counted
// under its own register code.
TEST(OrvoSped, BeforeAndAfterFireForAnEmptyList)
{
    Bloco b;
    b.OnBefore = [](QString& l) { l = "|ANTES"; };
    b.OnAfter = [](QString& l) { l = "|DEPOIS"; };
    b.Escreve();
    EXPECT_EQ(b.Conteudo(), QStringList({"|ANTES|", "|DEPOIS|"}));
    EXPECT_EQ(b.QTD_LIN, 2);
    ASSERT_EQ(b.LinhasDeEvento.size(), 2);
    EXPECT_EQ(b.LinhasDeEvento[0].REG + b.LinhasDeEvento[1].REG, "ANTESDEPOIS");
}

// LimpaRegistros empties the parents through DescartaRegistros, clears the written lines and calls
// PreparaRegistros once. It leaves the period start and the Gravado flag as they were.
TEST(OrvoSped, LimpaRegistrosDiscardsEmptiesAndPrepares)
{
    Bloco b;
    Preenche(b);
    b.Escreve();
    b.DT_INI = EncodeDate(2019, 1, 1);
    b.Gravado = true;
    b.LimpaRegistros();
    EXPECT_EQ(b.Pais.Count(), 0);
    EXPECT_TRUE(b.Conteudo().isEmpty());
    EXPECT_EQ(b.Preparados, 1);
    EXPECT_EQ(b.DT_INI, EncodeDate(2019, 1, 1));
    EXPECT_TRUE(b.Gravado);
}
