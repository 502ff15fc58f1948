// Block G written through the file component: golden lines of every layout form, builders and their parent
// rules, the item check, and block 9's agreement with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets gtest print QString values in failure messages as quoted text rather than as raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Reads the written file back as Windows-1252 and splits it on CRLF. A file that won't open gives
// an empty list. The empty piece after the final CRLF is dropped, so the last entry is the last
// real line.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// A hand-written line from its fields: {"G001", "1"} is |G001|1|.
QString L(std::initializer_list<const char*> campos)
{
    QString s;
    for (const char* c : campos) s += u'|' + QString::fromUtf8(c);
    return s + u'|';
}

// Builds a Currency from a literal with a decimal point; for example, M("38.25") is written in the
// file as 38,25.
Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// Counts the lines of each register type by the first field between bars. Each 9900 count must
// equal that real count, so a missing or extra 9900 fails the map comparison. The 9999 line must
// be last and carry the file's total line count.
void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo, em9900;
    for (const QString& l : linhas) {
        noArquivo[l.section(u'|', 1, 1)] += 1;
        // The 9900 lines are counted in noArquivo too, so the 9900 entry for 9900 must include
        // them.
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

class BlocoG : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Only messages that begin with "(G-" are collected, so checks from other blocks can't
        // fail these tests.
        comp.SetOnError([this](const QString& m) {
            if (m.startsWith(QStringLiteral("(G-"))) erros << m;
        });
        // Layout 1.13 is the default; FormasPorVersaoDoLeiaute and ItemFora0200EArvoreMantida call
        // Preparar again with their own version.
        Preparar(vlVersao113);
    }
    // Sets January 2019 as the period and the layout version, and adds a 0200 item "X9" that
    // Arvore's G140 refers to, so the item check stays silent.
    void Preparar(TOrvoVersaoLeiauteSPEDFiscal versao)
    {
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        comp.Bloco_0()->Registro0000->COD_VER = versao;
        comp.Bloco_0()->Registro0200New()->COD_ITEM = "X9";
    }

    TBloco_G& G() { return *comp.Bloco_G(); }
    // SaveFileTXT writes the whole file, and the assertions compare the lines read back from it.
    QStringList Gravar()
    {
        comp.SaveFileTXT();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // Slices from the G001 line through the G990 line, both included. It returns an empty list if
    // either line is missing or G990 comes before G001. indexOf with a QRegularExpression needs
    // the pattern to match the whole line.
    static QStringList BlocoDeG(const QStringList& linhas)
    {
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|G001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|G990\\|.*"));
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    // One asset with its totals, another credit, a document and its item.
    void Arvore()
    {
        // With data, G001 is written as 0 instead of the 1 that a new block writes.
        G().RegistroG001New()->IND_MOV = imComDados;
        TRegistroG110* g110 = G().RegistroG110New();
        g110->DT_INI = EncodeDate(2019, 1, 1);
        g110->DT_FIN = EncodeDate(2019, 1, 31);
        g110->MODO_CIAP = "C";
        g110->SALDO_IN_ICMS = M("1000");
        g110->SALDO_FN_ICMS = M("900");
        g110->SOM_PARC = M("100");
        g110->VL_TRIB_EXP = M("800");
        g110->VL_TOTAL = M("1000");
        // A long double ratio, written with eight decimals as 0,80000000.
        g110->IND_PER_SAI = 0.8L;
        g110->ICMS_APROP = M("80");
        TRegistroG125* g125 = G().RegistroG125New();
        g125->COD_IND_BEM = "BEM1";
        g125->DT_MOV = EncodeDate(2019, 1, 15);
        // mbcIM is written as IM.
        g125->TIPO_MOV = mbcIM;
        g125->VL_IMOB_ICMS_OP = M("1800");
        g125->VL_IMOB_ICMS_FRT = M("36");
        // NUM_PARC 5 is written zero-padded as 005.
        g125->NUM_PARC = 5;
        g125->VL_PARC_PASS = M("38.25");
        g125->VL_PARC_APROP = M("30.6");
        TRegistroG126* g126 = G().RegistroG126New();
        g126->DT_INI = EncodeDate(2019, 1, 1);
        g126->DT_FIN = EncodeDate(2019, 1, 31);
        g126->NUM_PARC = 5;
        g126->VL_PARC_PASS = M("10");
        g126->VL_TRIB_OC = M("500");
        g126->VL_TOTAL = M("1000");
        g126->IND_PER_SAI = 0.5L;
        g126->VL_PARC_APROP = M("5");
        TRegistroG130* g130 = G().RegistroG130New();
        // edTerceiros is written as 1 in G130.
        g130->IND_EMIT = edTerceiros;
        g130->COD_PART = "F1";
        g130->COD_MOD = "55";
        g130->SERIE = "1";
        g130->NUM_DOC = "999";
        g130->CHV_NFE_CTE = "KEY";
        g130->DT_DOC = EncodeDate(2019, 1, 10);
        g130->NUM_DA = "DA1";
        TRegistroG140* g140 = G().RegistroG140New();
        g140->NUM_ITEM = "1";
        g140->COD_ITEM = "X9";
        g140->QTDE = 2;
        g140->UNID = "UN";
        // In the 1.13 form these give 900,00 and 18,00, with 0,00 fields between them that the
        // tree never sets.
        g140->VL_ICMS_OP_APLICADO = 900;
        g140->VL_ICMS_FRT_APLICADO = 18;
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

} // namespace

TEST_F(BlocoG, BlocoNovoTemSoAberturaEEncerramento)
{
    const QStringList linhas = Gravar();
    // A block with nothing added still writes G001 with 1 (no data) and G990 with 2, counting only
    // those two lines.
    EXPECT_EQ(BlocoDeG(linhas), QStringList({L({"G001", "1"}), L({"G990", "2"})}));
    EXPECT_EQ(linhas.filter(QRegularExpression("^\\|9900\\|G")),
              QStringList({L({"9900", "G001", "1"}), L({"9900", "G990", "1"})}));
    ConferirBloco9(linhas);
}

// The same tree under every layout form. Layouts 001 and 002 have no G110 and G125 lines: only the lines
// written are counted, so G990 and block 9 still agree with the file.
TEST_F(BlocoG, FormasPorVersaoDoLeiaute)
{
    // The 1.02 form of G110 carries MODO_CIAP "C" and the final balance 900,00; later forms drop
    // both fields. The trailing 0,00 is a field that Arvore doesn't set.
    const QString g110_102 = L({"G110", "01012019", "31012019", "C", "1000,00", "900,00", "100,00", "800,00", "1000,00",
                                "0,80000000", "80,00", "0,00"});
    const QString g110 = L({"G110", "01012019", "31012019", "1000,00", "100,00", "800,00", "1000,00", "0,80000000",
                            "80,00", "0,00"});
    // Only the 1.02 form of G125 ends with VL_PARC_APROP 30,60; the later forms stop at
    // VL_PARC_PASS.
    const QString g125_102 = L({"G125", "BEM1", "15012019", "IM", "1800,00", "0,00", "36,00", "0,00", "005", "38,25",
                                "30,60"});
    const QString g125 = L({"G125", "BEM1", "15012019", "IM", "1800,00", "0,00", "36,00", "0,00", "005", "38,25"});
    const QString g126 = L({"G126", "01012019", "31012019", "005", "10,00", "500,00", "1000,00", "0,50000000", "5,00"});
    const QString g130 = L({"G130", "1", "F1", "55", "1", "999", "KEY", "10012019"});
    // From 1.13 on, G130 gains NUM_DA.
    const QString g130_113 = L({"G130", "1", "F1", "55", "1", "999", "KEY", "10012019", "DA1"});
    // Before 1.13, G140 has only NUM_ITEM, padded to 001, and COD_ITEM.
    const QString g140 = L({"G140", "001", "X9"});
    // QTDE: five decimals.
    const QString g140_113 = L({"G140", "001", "X9", "2,00000", "UN", "900,00", "0,00", "18,00", "0,00"});
    const QString g001 = L({"G001", "0"});
    const struct {
        TOrvoVersaoLeiauteSPEDFiscal versao;
        QStringList linhas;
    } casos[] = {
        {vlVersao100, {g001, g130, g140, L({"G990", "4"})}},
        {vlVersao101, {g001, g130, g140, L({"G990", "4"})}},
        {vlVersao102, {g001, g110_102, g125_102, g130, g140, L({"G990", "6"})}},
        {vlVersao103, {g001, g110, g125, g126, g130, g140, L({"G990", "7"})}},
        {vlVersao112, {g001, g110, g125, g126, g130, g140, L({"G990", "7"})}},
        {vlVersao113, {g001, g110, g125, g126, g130_113, g140_113, L({"G990", "7"})}},
        {vlVersao120, {g001, g110, g125, g126, g130_113, g140_113, L({"G990", "7"})}},
    };
    // Arvore adds a fresh tree on each pass. The one-copy expectations therefore rely on each
    // Gravar leaving block G empty for the next version.
    for (const auto& c : casos) {
        // Tags any failure with the numeric layout version of the pass.
        SCOPED_TRACE(int(c.versao));
        Preparar(c.versao);
        Arvore();
        const QStringList linhas = Gravar();
        EXPECT_EQ(BlocoDeG(linhas), c.linhas);
        ConferirBloco9(linhas);
    }
    // No "(G-" message may appear in any version, so X9 must resolve through 0200 on every pass.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Only the level a builder names is checked (plain Exception with its message); a gap higher up is the list's
// index error. Nothing is added on failure.
TEST_F(BlocoG, ConstrutoresEPaisAusentes)
{
    // Runs a builder and reports what it threw: "EListError" for the list's index error, the
    // message for another Exception, or an empty string if nothing was thrown. EListError is
    // caught first so the two cases stay apart.
    const auto mensagem = [](const auto& construir) -> QString {
        try {
            construir();
        } catch (const EListError&) {
            return QStringLiteral("EListError");
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    // The G001 builder returns the block's single G001 rather than creating another one.
    EXPECT_EQ(G().RegistroG001New(), G().RegistroG001.get());
    EXPECT_EQ(mensagem([&] { G().RegistroG125New(); }),
              "O registro G125 deve ser filho do registro G110, e não existe nenhum G110 pai!");
    // With no G110 at all, G126, G130 and G140 fail on the G110 list itself, not with their own
    // parent message.
    EXPECT_EQ(mensagem([&] { G().RegistroG126New(); }), "EListError");
    EXPECT_EQ(mensagem([&] { G().RegistroG130New(); }), "EListError");
    EXPECT_EQ(mensagem([&] { G().RegistroG140New(); }), "EListError");
    // Once a G110 exists, G125 is the level checked, so G126 and G130 now name G125 as the missing
    // parent.
    G().RegistroG110New();
    EXPECT_EQ(mensagem([&] { G().RegistroG126New(); }),
              "O registro G126 deve ser filho do registro G125, e não existe nenhum G125 pai!");
    EXPECT_EQ(mensagem([&] { G().RegistroG130New(); }),
              "O registro G130 deve ser filho do registro G125, e não existe nenhum G125 pai!");
    EXPECT_EQ(mensagem([&] { G().RegistroG140New(); }), "EListError");
    G().RegistroG125New();
    EXPECT_EQ(mensagem([&] { G().RegistroG140New(); }),
              "O registro G140 deve ser filho do registro G130, e não existe nenhum G130 pai!");
    // Keeps the first G110 to show that the later builders leave it alone.
    const TRegistroG110& g110 = G().RegistroG001->RegistroG110.Last();
    EXPECT_EQ(G().RegistroG001->RegistroG110.Count(), 1);
    EXPECT_EQ(g110.RegistroG125.Count(), 1);
    // The failed builders appended nothing.
    EXPECT_TRUE(g110.RegistroG125.Last().RegistroG126.IsEmpty());
    EXPECT_TRUE(g110.RegistroG125.Last().RegistroG130.IsEmpty());

    // Children go under the last register of each level.
    G().RegistroG110New();
    G().RegistroG125New();
    G().RegistroG130New();
    G().RegistroG140New();
    G().RegistroG140New();
    // The new chain went under the second G110, so the first G125 still has no G130.
    EXPECT_TRUE(g110.RegistroG125.Last().RegistroG130.IsEmpty());
    // Both G140 hang under the G130 at the end of the last chain.
    EXPECT_EQ(G().RegistroG001->RegistroG110.Last().RegistroG125.Last().RegistroG130.Last().RegistroG140.Count(), 2);
}

// An item missing from 0200 is reported and written; writing keeps the tree.
TEST_F(BlocoG, ItemFora0200EArvoreMantida)
{
    // In layout 1.12, G140 writes only NUM_ITEM and COD_ITEM.
    Preparar(vlVersao112);
    Arvore();
    // A second G140 under the same G130, with an item absent from 0200 and NUM_ITEM left unset,
    // which is written as 000.
    G().RegistroG140New()->COD_ITEM = "Y1";
    // Writes only block G after starting generation, without SaveFileTXT, so the tree can be
    // inspected after writing.
    comp.IniciaGeracao();
    comp.WriteBloco_G();
    // The missing item is reported through OnError, and writing goes on.
    EXPECT_EQ(erros, QStringList({QStringLiteral("(G-G140) ITENS: O código do item \"Y1\" não existe no registro 0200!")}));
    EXPECT_EQ(G().RegistroG140Count, 2);
    // 8 counts G001, G110, G125, G126, G130, the two G140 and G990.
    EXPECT_EQ(G().RegistroG990->QTD_LIN_G, 8);
    EXPECT_EQ(G().RegistroG001->RegistroG110.Count(), 1);
    EXPECT_EQ(G().RegistroG001->RegistroG110.Last().RegistroG125.Last().RegistroG130.Last().RegistroG140.Count(), 2);
    comp.WriteBloco_9();
    const QStringList linhas = LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    // Slots 5 and 6 of the G slice are the two G140 lines, after G001, G110, G125, G126 and G130.
    EXPECT_EQ(BlocoDeG(linhas).mid(5, 2), QStringList({L({"G140", "001", "X9"}), L({"G140", "000", "Y1"})}));
    ConferirBloco9(linhas);
}
