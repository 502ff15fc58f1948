// Block C events and builders: the C481/C485/C491/C495 handlers with their empty-when-zero flags (set once
// per parent), the after-names and the component's face that reach the same handlers, and the builders'
// targets and failures.
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Events.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efdpc;

// Gtest picks up this overload to print QString values as quoted text when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads the written file back as Windows-1252 text split on CRLF. The empty piece after the final
// CRLF is dropped, so "|A|\r\n|B|\r\n" gives two lines. A file that cannot be opened gives an
// empty list, which then fails the comparisons that follow.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// M builds a Currency from a decimal string such as "10". V wraps a double in a QVariant. Nulo
// gives a QVariant holding nullptr, the form a NULL column takes.
Currency M(const char* valor) { return Currency::FromString(QString::fromLatin1(valor)); }
QVariant V(double valor) { return QVariant(valor); }
QVariant Nulo() { return QVariant::fromValue(nullptr); }

// Keeps one register's lines. The prefix carries both pipes, so asking for "C48" matches no
// "|C481|" line.
QStringList ComCodigo(const QStringList& linhas, const char* registro)
{
    const QString prefixo = QStringLiteral("|%1|").arg(QString::fromLatin1(registro));
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo)) r << l;
    return r;
}

// Component writing epc.txt into a fresh temporary directory for January 2019, with block C
// announced as having data and one establishment already added. The builders below C010 therefore
// find a parent.
class EventosC : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT here ends the test before the component is pointed at a directory that does
        // not exist.
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("epc.txt"));
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        C().RegistroC001->IND_MOV = imComDados;
        C().RegistroC010New()->CNPJ = QStringLiteral("11222333000181");
    }

    // The block is reached through the component, so everything built here is what the component
    // writes.
    TBloco_C& C() { return *comp.Bloco_C(); }
    // IniciaGeracao followed by WriteBloco_9 puts block C in the file with no explicit
    // WriteBloco_C call. The file is read only after block 9.
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return LerLinhas(dir.filePath(QStringLiteral("epc.txt")));
    }

    // Appends a C481 under the last C405 with VL_ITEM fixed at 10. An invalid QVariant passed as
    // quant leaves the quantity unset, which is then written as zero.
    TRegistroC481* C481(const char* item, double base, double aliq, const QVariant& quant, double valor)
    {
        TRegistroC481* r = C().RegistroC481New();
        r->COD_ITEM = QString::fromLatin1(item);
        r->VL_ITEM = M("10");
        r->VL_BC_PIS = V(base);
        r->ALIQ_PIS = V(aliq);
        r->QUANT_BC_PIS = quant;
        r->VL_PIS = V(valor);
        return r;
    }

    QTemporaryDir dir;
    TOrvoSPEDPisCofins comp;
};

} // namespace

// The flags start False once per C405: what the handler set for one line holds for the next lines of the
// same C405; a non-zero value is written whatever its flag; changes the handler makes are written.
TEST_F(EventosC, FlagsDoC481ValemAteOFimDoC405)
{
    // Items A and B go under the first C405 and item C under the second, so the test can watch the
    // flags start over at the second parent.
    C().RegistroC400New()->COD_MOD = QStringLiteral("2D");
    C().RegistroC405New();
    C481("A", 100, 0, QVariant(), 0);
    C481("B", 50, 0, V(2.5), 0);
    C().RegistroC405New();
    C481("C", 10, 0, QVariant(), 0);
    // Counts the handler's calls; one call is expected per C481, three in all.
    int chamadas = 0;
    C().SetOnBeforeWriteRegistroC481([&](TRegistroC481& r, bool& nBase, bool& nAliq, bool& nQuant, bool& nAliqQuant,
                                         bool& nValor) {
        ++chamadas;
        EXPECT_FALSE(nBase);
        EXPECT_FALSE(nValor);
        if (r.COD_ITEM == u"A") {
            EXPECT_FALSE(nAliq);
            // The chained assignment sets three flags at once. The COD_CTA change shows that edits
            // the handler makes to the record reach the written line.
            nAliq = nQuant = nAliqQuant = true;
            r.COD_CTA = QStringLiteral("CTA");
        } else {
            // "B" still sees the flags "A" set; "C" is under a new C405.
            EXPECT_EQ(nAliq, r.COD_ITEM == u"B");
        }
    });
    // A keeps base 100,00 while its zero rate and quantities are written empty. B keeps the empty
    // rate, but its quantity 2,500 is non-zero and so is written. C, under the new C405, writes
    // every zero as 0,0000, 0,000, 0,0000 and 0,00.
    EXPECT_EQ(ComCodigo(Gravar(), "C481"),
              (QStringList{QStringLiteral("|C481|01|10,00|100,00||||0,00|A|CTA|"),
                           QStringLiteral("|C481|01|10,00|50,00||2,500||0,00|B||"),
                           QStringLiteral("|C481|01|10,00|10,00|0,0000|0,000|0,0000|0,00|C||")}));
    EXPECT_EQ(chamadas, 3);
}

// C485 through its after-name, C491 and C495 through the component's face: one handler per event.
TEST_F(EventosC, NomesEFaceDoComponenteUsamOMesmoManipulador)
{
    // C400 and C405 are the parents C485 needs. The C490 built below is the parent of C491 and
    // C495.
    C().RegistroC400New();
    C().RegistroC405New();
    TRegistroC485* c485 = C().RegistroC485New();
    c485->VL_ITEM = M("10");
    c485->VL_BC_COFINS = V(10);
    c485->ALIQ_COFINS = V(7.6);
    c485->VL_COFINS = V(0);
    C().RegistroC490New();
    TRegistroC491* c491 = C().RegistroC491New();
    c491->VL_ITEM = M("10");
    c491->VL_BC_PIS = V(0);
    c491->VL_PIS = Nulo(); // a NULL column counts as zero
    TRegistroC495* c495 = C().RegistroC495New();
    c495->VL_ITEM = M("10");
    c495->QUANT_BC_COFINS = V(0);

    // The handler is set through the after-name and read back through the before-name, so both
    // names reach one slot.
    C().SetOnAfterWriteRegistroC485([](TRegistroC485&, bool&, bool&, bool&, bool&, bool& nValor) { nValor = true; });
    EXPECT_TRUE(bool(C().OnBeforeWriteRegistroC485()));
    // The events object seen from the component has this fixed name and the component as its
    // owner.
    TEventsBloco_C& ev = *comp.EventsBloco_C();
    EXPECT_EQ(ev.Name(), QStringLiteral("EventsBloco_C"));
    EXPECT_EQ(ev.Owner(), &comp);
    EXPECT_TRUE(bool(ev.OnBeforeWriteRegistroC485()));
    // These two handlers are set through the component's face and checked below through the
    // block's own before and after names.
    ev.SetOnBeforeWriteRegistroC491([](TRegistroC491&, bool& nBase, bool&, bool&, bool&, bool&) { nBase = true; });
    ev.SetOnBeforeWriteRegistroC495([](TRegistroC495&, bool&, bool&, bool& nQuant, bool&, bool&) { nQuant = true; });
    EXPECT_TRUE(bool(C().OnAfterWriteRegistroC491()));
    EXPECT_TRUE(bool(C().OnBeforeWriteRegistroC495()));
    // No C481 handler was set, so that slot stays empty.
    EXPECT_FALSE(bool(ev.OnBeforeWriteRegistroC481()));

    const QStringList linhas = Gravar();
    // nValor is true, so the zero VL_COFINS is written empty. The non-zero base 10,00 and rate
    // 7,6000 stay, and the unset quantities are written as zeros.
    EXPECT_EQ(ComCodigo(linhas, "C485"), QStringList{QStringLiteral("|C485|01|10,00|10,00|7,6000|0,000|0,0000||||")});
    // nBase empties the zero base. VL_PIS was NULL and its flag is false, so it is written as
    // 0,00.
    EXPECT_EQ(ComCodigo(linhas, "C491"),
              QStringList{QStringLiteral("|C491||01|0000|10,00||0,0000|0,000|0,0000|0,00||")});
    // nQuant empties the zero QUANT_BC_COFINS. The unset CFOP is written as 0000.
    EXPECT_EQ(ComCodigo(linhas, "C495"),
              QStringList{QStringLiteral("|C495||01|0000|10,00|0,00|0,0000||0,0000|0,00||")});
}

TEST_F(EventosC, ConstrutoresAcrescentamAoUltimoDeCadaNivel)
{
    // The opener is a single object, so asking for a new one returns the same pointer.
    EXPECT_EQ(C().RegistroC001New(), C().RegistroC001New());
    // An earlier fiscal printer with its own reduction, then a second one: C481 goes under the last C405.
    C().RegistroC400New();
    C().RegistroC405New();
    // A second establishment starts here. The next two C400 and the two C405 fall under it, and
    // the two C405 go under its second C400.
    C().RegistroC010New();
    C().RegistroC400New();
    C().RegistroC400New();
    C().RegistroC405New();
    C().RegistroC405New();
    TRegistroC481* c481 = C().RegistroC481New();
    const TRegistroC010& primeiro = C().RegistroC001->RegistroC010.Items(0);
    const TRegistroC010& ultimo = C().RegistroC001->RegistroC010.Items(1);
    // The first establishment's reduction gets nothing. In the second establishment, only the
    // second C405 of the second C400 receives the C481.
    EXPECT_EQ(primeiro.RegistroC400.Items(0).RegistroC405.Items(0).RegistroC481.Count(), 0);
    EXPECT_EQ(ultimo.RegistroC400.Items(0).RegistroC405.Count(), 0);
    ASSERT_EQ(ultimo.RegistroC400.Items(1).RegistroC405.Count(), 2);
    EXPECT_EQ(&ultimo.RegistroC400.Items(1).RegistroC405.Items(1).RegistroC481.Items(0), c481);
    EXPECT_EQ(ultimo.RegistroC400.Items(1).RegistroC405.Items(0).RegistroC481.Count(), 0);
}

// Every builder below the C010 level needs a parent list that is still empty in this fixture. The
// expectation is that each one throws EListError and adds nothing anywhere.
TEST_F(EventosC, ConstrutorSemPaiFalhaSemAcrescentar)
{
    using Construtor = std::function<void(TBloco_C&)>;
    const Construtor filhos[] = {
        [](TBloco_C& c) { c.RegistroC110New(); }, [](TBloco_C& c) { c.RegistroC111New(); },
        [](TBloco_C& c) { c.RegistroC120New(); }, [](TBloco_C& c) { c.RegistroC170New(); },
        [](TBloco_C& c) { c.RegistroC175New(); }, [](TBloco_C& c) { c.RegistroC181New(); },
        [](TBloco_C& c) { c.RegistroC185New(); }, [](TBloco_C& c) { c.RegistroC188New(); },
        [](TBloco_C& c) { c.RegistroC191New(); }, [](TBloco_C& c) { c.RegistroC195New(); },
        [](TBloco_C& c) { c.RegistroC198New(); }, [](TBloco_C& c) { c.RegistroC199New(); },
        [](TBloco_C& c) { c.RegistroC381New(); }, [](TBloco_C& c) { c.RegistroC385New(); },
        [](TBloco_C& c) { c.RegistroC396New(); }, [](TBloco_C& c) { c.RegistroC405New(); },
        [](TBloco_C& c) { c.RegistroC481New(); }, [](TBloco_C& c) { c.RegistroC485New(); },
        [](TBloco_C& c) { c.RegistroC489New(); }, [](TBloco_C& c) { c.RegistroC491New(); },
        [](TBloco_C& c) { c.RegistroC495New(); }, [](TBloco_C& c) { c.RegistroC499New(); },
        [](TBloco_C& c) { c.RegistroC501New(); }, [](TBloco_C& c) { c.RegistroC505New(); },
        [](TBloco_C& c) { c.RegistroC509New(); }, [](TBloco_C& c) { c.RegistroC601New(); },
        [](TBloco_C& c) { c.RegistroC605New(); }, [](TBloco_C& c) { c.RegistroC609New(); },
        [](TBloco_C& c) { c.RegistroC810New(); }, [](TBloco_C& c) { c.RegistroC820New(); },
        [](TBloco_C& c) { c.RegistroC830New(); }, [](TBloco_C& c) { c.RegistroC870New(); },
        [](TBloco_C& c) { c.RegistroC880New(); }, [](TBloco_C& c) { c.RegistroC890New(); },
    };
    // The builders include C405, C481 and C870, whose parents sit two or three levels down. Each
    // throws because its own parent chain is missing.
    for (const Construtor& f : filhos) EXPECT_THROW(f(C()), EListError);
    // After all the throws, no list under the fixture's C010 gained an entry.
    const TRegistroC010& c010 = C().RegistroC001->RegistroC010.Last();
    EXPECT_EQ(c010.RegistroC100.Count() + c010.RegistroC180.Count() + c010.RegistroC190.Count() +
                  c010.RegistroC380.Count() + c010.RegistroC395.Count() + c010.RegistroC400.Count() +
                  c010.RegistroC490.Count() + c010.RegistroC500.Count() + c010.RegistroC600.Count() +
                  c010.RegistroC800.Count() + c010.RegistroC860.Count(),
              0);

    // A block built on its own has no C010. Top-level builders such as C100 and C860 throw without
    // creating one.
    TBloco_C vazio;
    EXPECT_THROW(vazio.RegistroC100New(), EListError);
    EXPECT_THROW(vazio.RegistroC860New(), EListError);
    EXPECT_EQ(vazio.RegistroC001->RegistroC010.Count(), 0);
}

TEST_F(EventosC, LimpaRegistrosDeixaOBlocoComoNovo)
{
    C().RegistroC100New();
    C().RegistroC170New();
    C().RegistroC860New();
    C().RegistroC870New();
    // A non-closing pass writes the tree so that the line counter and the per-register counts are
    // non-zero before clearing.
    comp.IniciaGeracao();
    comp.WriteBloco_C(false);
    ASSERT_GT(C().RegistroC990->QTD_LIN_C, 0);
    ASSERT_EQ(C().RegistroC010Count, 1);
    // LimpaRegistros empties the establishment list, the line counter, the written content and
    // every count, but leaves the opener's IND_MOV as it was.
    C().LimpaRegistros();
    EXPECT_EQ(C().RegistroC001->RegistroC010.Count(), 0);
    EXPECT_EQ(C().RegistroC001->IND_MOV, imComDados);
    EXPECT_EQ(C().RegistroC990->QTD_LIN_C, 0);
    EXPECT_TRUE(C().Conteudo().isEmpty());
    EXPECT_EQ(C().RegistroC010Count + C().RegistroC100Count + C().RegistroC170Count + C().RegistroC860Count +
                  C().RegistroC870Count,
              0);
}
