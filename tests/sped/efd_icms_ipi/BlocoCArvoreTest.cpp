// Block C frame: opener and closer, builders and their parent rules, LimpaRegistros, passes.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include <functional>
#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Without a path or file name, the block is written only to memory and read back through Conteudo.
class BlocoCArvore : public ::testing::Test {
protected:
    void SetUp() override
    {
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
    }
    TBloco_C& C() { return *comp.Bloco_C(); }
    // One pass and the closer, as the component writes a closed block (without the file).
    QStringList Escrever()
    {
        // The closer has to follow the pass because it counts the lines already written: C001 plus
        // C990 gives 2.
        C().WriteRegistroC001();
        C().WriteRegistroC990();
        return C().Conteudo();
    }

    TOrvoSPEDFiscal comp;
};

} // namespace

TEST_F(BlocoCArvore, BlocoVazioComESemDados)
{
    // Asking for the opener twice returns the same object, and an opener whose IND_MOV was never
    // set writes 1.
    EXPECT_EQ(C().RegistroC001New(), C().RegistroC001New());
    EXPECT_EQ(Escrever(), QStringList({"|C001|1|", "|C990|2|"}));

    // LimpaRegistros empties the content and the tree, so the second write starts from nothing.
    C().LimpaRegistros();
    C().RegistroC001New()->IND_MOV = imComDados;
    // An opener set to imComDados keeps 0 here even with no children, unlike the DF case in block
    // B, where the opener is turned to without data.
    EXPECT_EQ(Escrever(), QStringList({"|C001|0|", "|C990|2|"}));
    EXPECT_EQ(C().RegistroC100Count, 0);
}

TEST_F(BlocoCArvore, RegistrosSemDadosFicamNaArvore)
{
    // A C100 and a C170 with nothing filled in are not written and not counted, yet they stay in
    // the tree.
    C().RegistroC100New();
    C().RegistroC170New();
    EXPECT_EQ(Escrever(), QStringList({"|C001|1|", "|C990|2|"}));
    EXPECT_EQ(C().RegistroC100Count, 0);
    EXPECT_EQ(C().RegistroC170Count, 0);
    ASSERT_EQ(C().RegistroC001->RegistroC100.Count(), 1);
    EXPECT_EQ(C().RegistroC001->RegistroC100[0].RegistroC170.Count(), 1);
}

// A builder whose parent level is empty raises the missing-parent message where the block checks, otherwise
// the list's index error; the tree is unchanged either way.
TEST_F(BlocoCArvore, ConstrutoresSemPai)
{
    // Three outcomes: Fiscal raises EOrvoSPEDFiscalException with a message, Simples a general
    // Exception with a message, and Indice the list's EListError for index -1.
    enum Tipo { Fiscal, Simples, Indice };
    const struct {
        const char* nome;
        std::function<void(TBloco_C&)> preparar;
        std::function<void(TBloco_C&)> construir;
        Tipo tipo;
        const char* mensagem;
    } casos[] = {
        {"C101", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC101New(); }, Indice, nullptr},
        {"C105", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC105New(); }, Fiscal,
         "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {"C110", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC110New(); }, Fiscal,
         "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {"C111", [](TBloco_C& c) { c.RegistroC100New(); }, [](TBloco_C& c) { c.RegistroC111New(); }, Indice, nullptr},
        {"C141", [](TBloco_C& c) { c.RegistroC100New(); }, [](TBloco_C& c) { c.RegistroC141New(); }, Indice, nullptr},
        {"C181", [](TBloco_C& c) { c.RegistroC100New(); }, [](TBloco_C& c) { c.RegistroC181New(); }, Indice, nullptr},
        {"C197", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC197New(); }, Indice, nullptr},
        {"C310", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC310New(); }, Simples,
         "O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
        {"C321 sem C300", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC321New(); }, Simples,
         "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 pai!"},
        {"C321 sem C320", [](TBloco_C& c) { c.RegistroC300New(); }, [](TBloco_C& c) { c.RegistroC321New(); }, Simples,
         "O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"},
        {"C330 sem C300", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC330New(); }, Simples,
         "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro C300, e "
         "não existe nenhum C300 pai!"},
        {"C330 sem C320", [](TBloco_C& c) { c.RegistroC300New(); }, [](TBloco_C& c) { c.RegistroC330New(); }, Simples,
         "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 pai!"},
        {"C330 sem C321",
         [](TBloco_C& c) {
             c.RegistroC300New();
             c.RegistroC320New();
         },
         [](TBloco_C& c) { c.RegistroC330New(); }, Simples,
         "O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"},
        {"C380", [](TBloco_C& c) { c.RegistroC350New(); }, [](TBloco_C& c) { c.RegistroC380New(); }, Indice, nullptr},
        {"C430", [](TBloco_C& c) { c.RegistroC400New(); }, [](TBloco_C& c) { c.RegistroC430New(); }, Indice, nullptr},
        {"C480", [](TBloco_C&) {}, [](TBloco_C& c) { c.registroC480New(); }, Indice, nullptr},
        {"C597", [](TBloco_C& c) { c.RegistroC500New(); }, [](TBloco_C& c) { c.RegistroC597New(); }, Indice, nullptr},
        {"C791", [](TBloco_C& c) { c.RegistroC700New(); }, [](TBloco_C& c) { c.registroC791New(); }, Indice, nullptr},
        {"C810", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC810New(); }, Indice, nullptr},
        {"C890", [](TBloco_C&) {}, [](TBloco_C& c) { c.RegistroC890New(); }, Indice, nullptr},
    };
    for (const auto& k : casos) {
        C().LimpaRegistros();
        k.preparar(C());
        const TRegistroC001& c001 = *C().RegistroC001;
        // Sums the parent levels a builder could append under: each C100 with its C110 and C140,
        // each C300 with its C320, and the C350, C400, C500 and C700 lists. For the "C111" case
        // the preparation adds one C100, so antes is 1.
        const auto tamanho = [&] {
            int n = 0;
            for (const TRegistroC100& d : c001.RegistroC100) n += 1 + d.RegistroC110.Count() + d.RegistroC140.Count();
            for (const TRegistroC300& d : c001.RegistroC300) n += 1 + d.RegistroC320.Count();
            return n + c001.RegistroC350.Count() + c001.RegistroC400.Count() + c001.RegistroC500.Count()
                   + c001.RegistroC700.Count();
        };
        const int antes = tamanho();
        // The handlers are tried in order, so the block-specific and list error types come before
        // the general Exception, and each case's tipo must match the handler that caught it.
        try {
            k.construir(C());
            // Reached only when the builder returned without throwing.
            ADD_FAILURE() << k.nome << ": no exception";
        } catch (const EOrvoSPEDFiscalException& e) {
            EXPECT_EQ(k.tipo, Fiscal) << k.nome;
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.mensagem)) << k.nome;
        } catch (const EListError& e) {
            EXPECT_EQ(k.tipo, Indice) << k.nome;
            EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (-1)")) << k.nome;
        } catch (const Exception& e) {
            EXPECT_EQ(k.tipo, Simples) << k.nome;
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.mensagem)) << k.nome;
        }
        // An unchanged size shows the failed builder left no partial register at the parent
        // levels.
        EXPECT_EQ(tamanho(), antes) << k.nome;
    }
}

// Builders append under the last register of every level.
TEST_F(BlocoCArvore, FilhoVaiParaOUltimoPai)
{
    // Each builder appends under the last register of the level above, so children built after the
    // second C100 go there and the first one stays empty.
    TRegistroC100* primeiro = C().RegistroC100New();
    C().RegistroC140New();
    TRegistroC100* segundo = C().RegistroC100New();
    TRegistroC170* item = C().RegistroC170New();
    C().RegistroC140New();
    TRegistroC140* titulo = C().RegistroC140New();
    TRegistroC141* parcela = C().RegistroC141New();
    TRegistroC105* c105 = C().RegistroC105New();
    EXPECT_TRUE(primeiro->RegistroC170.IsEmpty());
    ASSERT_EQ(segundo->RegistroC170.Count(), 1);
    EXPECT_EQ(&segundo->RegistroC170[0], item);
    ASSERT_EQ(segundo->RegistroC140.Count(), 2);
    EXPECT_EQ(&segundo->RegistroC140[1], titulo);
    // The C141 went to the later C140, not the first one of the same C100.
    EXPECT_TRUE(segundo->RegistroC140[0].RegistroC141.IsEmpty());
    EXPECT_EQ(&titulo->RegistroC141[0], parcela);
    EXPECT_EQ(&segundo->RegistroC105[0], c105);

    // The same rule holds over four levels: the C470 lands under the last C460 of the last C405 of
    // the last C400, and the C480 under that C470.
    C().RegistroC400New();
    C().RegistroC405New();
    C().RegistroC460New();
    TRegistroC470* c470 = C().registroC470New();
    TRegistroC480* c480 = C().registroC480New();
    EXPECT_EQ(&C().RegistroC001->RegistroC400[0].RegistroC405[0].RegistroC460[0].RegistroC470[0], c470);
    EXPECT_EQ(&c470->RegistroC480[0], c480);
}

TEST_F(BlocoCArvore, LimpaRegistrosDepoisDeEscrever)
{
    // Writing a document fills the counters; LimpaRegistros must then reset the counters, the
    // closer's line count, the opener's IND_MOV and the content together.
    C().RegistroC001New()->IND_MOV = imComDados;
    C().RegistroC100New()->COD_MOD = "01";
    C().RegistroC190New();
    C().WriteRegistroC001();
    ASSERT_EQ(C().RegistroC100Count, 1);
    ASSERT_EQ(C().RegistroC190Count, 1);
    C().LimpaRegistros();
    EXPECT_EQ(C().RegistroC100Count, 0);
    EXPECT_EQ(C().RegistroC190Count, 0);
    EXPECT_EQ(C().RegistroC990->QTD_LIN_C, 0);
    EXPECT_EQ(C().RegistroC001->IND_MOV, imSemDados);
    EXPECT_TRUE(C().Conteudo().isEmpty());
}

// Each pass frees what it wrote; the opener line comes once and the counters add up over the passes.
TEST_F(BlocoCArvore, PassadasAcumulamContadores)
{
    // Two passes before one closer: the first writes C001, C100 and C170 and empties the C100
    // list, and the second writes only the new C100 without repeating the opener.
    C().RegistroC001New()->IND_MOV = imComDados;
    C().RegistroC100New()->NUM_DOC = "1";
    C().RegistroC170New();
    C().WriteRegistroC001();
    EXPECT_TRUE(C().RegistroC001->RegistroC100.IsEmpty());
    C().RegistroC100New()->NUM_DOC = "2";
    C().WriteRegistroC001();
    C().WriteRegistroC990();
    const QStringList linhas = C().Conteudo();
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "|C001|0|");
    // The prefix up to NUM_DOC tells which pass produced each C100 line.
    EXPECT_TRUE(linhas[1].startsWith("|C100|0|0|||00||1|"));
    EXPECT_TRUE(linhas[2].startsWith("|C170|"));
    EXPECT_TRUE(linhas[3].startsWith("|C100|0|0|||00||2|"));
    // C990 counts all five lines, itself included, across both passes.
    EXPECT_EQ(linhas[4], "|C990|5|");
    EXPECT_EQ(C().RegistroC100Count, 2);
    EXPECT_EQ(C().RegistroC170Count, 1);
}

// LocalizaRegistro matches ECF_FAB exactly, so a lower-case copy or a prefix of the value is not
// found.
TEST_F(BlocoCArvore, LocalizaRegistroDoC400ComparaExatamente)
{
    C().RegistroC400New()->ECF_FAB = "BE0123ABC";
    const TRegistroC400List& lista = C().RegistroC001->RegistroC400;
    EXPECT_TRUE(lista.LocalizaRegistro("BE0123ABC"));
    EXPECT_FALSE(lista.LocalizaRegistro("be0123abc"));
    EXPECT_FALSE(lista.LocalizaRegistro("BE0123"));
}
