// The row reader of the TXT output: each table read once, its rows handed out parent by parent in the order they
// were entered, passes over a family, and errors that name register, row and field.
#include "ArquivoTestSupport.h"

#include "editor_common/LeituraRegistros.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace arquivotest;
using namespace editorsped;

namespace {

const TTabela C100{"C100"}, C170{"C170", &C100};

int Nota(Ambiente& a, int arquivo, const QString& numero)
{
    return a.Inserir("REGISTROC100", "Registro0000Id, NUM_DOC", QString::number(arquivo) + ", '" + numero + "'");
}

void Item(Ambiente& a, int nota, const QString& codigo)
{
    a.Inserir("REGISTROC170", "RegistroC100Id, COD_ITEM", QString::number(nota) + ", '" + codigo + "'");
}

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

} // namespace

TEST(LeituraRegistros, RowsByParentInTheOrderEnteredAndOnlyTheFilings)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int arquivo = a.NovoArquivo("DT_INI, DT_FIN", "'2024-01-01', '2024-01-31'");
    const int outro = a.NovoArquivo("DT_INI, DT_FIN", "'2024-01-01', '2024-01-31'");
    const int n1 = Nota(a, arquivo, "1");
    const int n2 = Nota(a, arquivo, "2");
    Nota(a, outro, "X");
    Item(a, n2, "B1"); // entered before the first note's items
    Item(a, n1, "A1");
    Item(a, n2, "B2");
    Item(a, n1, "A2");
    a.AbrirModulos(arquivo);

    TRegistrosLidos notas(*a.dbSped, C100, arquivo), itens(*a.dbSped, C170, arquivo);
    QStringList lidos;
    notas.ParaCada(arquivo, [&] {
        lidos << notas.Texto("NUM_DOC");
        itens.ParaCada(notas.Chave(), [&] { lidos << itens.Texto("COD_ITEM"); });
    });
    EXPECT_EQ(lidos, (QStringList{"1", "A1", "A2", "2", "B1", "B2"}));
    EXPECT_EQ(notas.Quantidade(), 2);
    EXPECT_EQ(itens.Quantidade(n2), 2);
    EXPECT_EQ(itens.Quantidade(999999), 0);
    EXPECT_EQ(ContarRegistros(*a.dbSped, C170, arquivo), 4);

    // Passes of one note: each pass reads its note and only that note's items.
    QStringList passadas;
    EmPassadas(*a.dbSped, C100, arquivo, TTamanhoPassada{1}, [&](const TFaixa& f) {
        TRegistrosLidos n(*a.dbSped, C100, arquivo, f), i(*a.dbSped, C170, arquivo, f);
        QString p = QString::number(f.Quantidade) + ":";
        n.ParaCada(arquivo, [&] {
            p += n.Texto("NUM_DOC");
            i.ParaCada(n.Chave(), [&] { p += i.Texto("COD_ITEM"); });
        });
        passadas << p + QString::number(i.Quantidade());
    });
    EXPECT_EQ(passadas, (QStringList{"1:1A1A22", "1:2B1B22"}));

    // Passes bounded by items: notes are added while their items fit, a note with more goes alone.
    const struct {
        int limite;
        QStringList passadas; // first and last note of each pass
    } casos[] = {{1, {"1-1", "2-2"}}, {3, {"1-1", "2-2"}}, {4, {"1-2"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.limite);
        QStringList faixas;
        EmPassadas(*a.dbSped, C100, arquivo, TTamanhoPassada{10, {&C170}, c.limite}, [&](const TFaixa& f) {
            faixas << QStringLiteral("%1-%2").arg(f.De == n1 ? 1 : 2).arg(f.Ate == n1 ? 1 : 2);
        });
        EXPECT_EQ(faixas, c.passadas);
    }
}

TEST(LeituraRegistros, ErrorsNameRegisterRowAndField)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int arquivo = a.NovoArquivo("DT_INI, DT_FIN", "'2024-01-01', '2024-01-31'");
    const int nota = Nota(a, arquivo, "12A");
    a.AbrirModulos(arquivo);
    TRegistrosLidos t(*a.dbSped, C100, arquivo);
    const QString registro = QStringLiteral("Registro C100 (código %1), ").arg(nota);

    const struct {
        std::function<void()> ler;
        QString mensagem;
    } casos[] = {
        {[&] { t.Real("NUM_DOC"); }, "campo NUM_DOC: \"12A\" não é um número."},
        {[&] { t.Data("NUM_DOC"); }, "campo NUM_DOC: \"12A\" não é uma data."},
        {[&] { t.Ordinal("NUM_DOC", 2); }, "campo NUM_DOC: o valor \"12A\" não é um código do campo."},
        {[&] { t.Texto("NAO_EXISTE"); }, "campo NAO_EXISTE: a coluna não existe na tabela."},
        // A conversion after the read is reported at the field read last.
        {[&] {
             t.Texto("SER");
             throw EConvertError("valor recusado");
         },
         "campo SER: valor recusado"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Mensagem([&] { t.ParaCada(arquivo, c.ler); }), registro + c.mensagem);

    // A query the server refuses names the register; the server's text follows.
    a.Sped("ALTER TABLE REGISTROC170 RENAME TO REGISTROC170_X");
    const QString erro = Mensagem([&] { TRegistrosLidos(*a.dbSped, C170, arquivo); });
    a.Sped("ALTER TABLE REGISTROC170_X RENAME TO REGISTROC170");
    EXPECT_TRUE(erro.startsWith("Não foi possível ler os registros C170 do arquivo: ")) << erro.toStdString();
}

// A pass reads its own rows through the indexes of their keys, not its whole family: its cost does not grow with
// the filing. Notes hang from the filing (EFD ICMS/IPI) or from an establishment (EFD Contribuições); every other
// note belongs to another filing, so the keys of a pass are not all the filing's.
TEST(LeituraRegistros, APassReadsItsOwnRowsOnly)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int arquivo = a.NovoArquivo("DT_INI, DT_FIN", "'2024-01-01', '2024-01-31'");
    const int outro = a.NovoArquivo("DT_INI, DT_FIN", "'2024-01-01', '2024-01-31'");
    const int estabelecimento = a.Inserir("REGISTROC010", "Registro0000Id, CNPJ", QString::number(arquivo) + ", '1'");
    const int alheio = a.Inserir("REGISTROC010", "Registro0000Id, CNPJ", QString::number(outro) + ", '2'");
    QStringList notas;
    for (int i = 0; i < 400; ++i)
        notas << QStringLiteral("(%1, %2, %3, '%4')")
                     .arg(kEmpresa)
                     .arg(i % 2 ? outro : arquivo)
                     .arg(i % 2 ? alheio : estabelecimento)
                     .arg(i);
    a.Sped("INSERT INTO REGISTROC100 (EMPRESA_CONTROLE, Registro0000Id, RegistroC010Id, NUM_DOC) VALUES " +
           notas.join(','));
    a.Sped("INSERT INTO REGISTROC170 (EMPRESA_CONTROLE, RegistroC100Id, COD_ITEM) "
           "SELECT EMPRESA_CONTROLE, RegistroC100Id, CONCAT('I', NUM_DOC) FROM REGISTROC100");
    a.Sped("INSERT INTO REGISTROC171 (EMPRESA_CONTROLE, RegistroC170Id, NUM_TANQUE) "
           "SELECT EMPRESA_CONTROLE, RegistroC170Id, '1' FROM REGISTROC170");
    a.Sped("ANALYZE TABLE REGISTROC100, REGISTROC170, REGISTROC171");

    auto lidas = [&] {
        Dataset q(a.dbSped.get());
        q.SetSQL(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read_next'"));
        q.Open();
        return q.Fields(1).AsLargeInt();
    };
    const TTabela C010{"C010"}, C100e{"C100", &C010}, C170e{"C170", &C100e}, C171e{"C171", &C170e};
    const TTabela C171{"C171", &C170};
    const struct {
        const char* familia;
        const TTabela *notas, *itens, *detalhes;
        int pai;
    } casos[] = {{"under the filing", &C100, &C170, &C171, arquivo},
                 {"under an establishment", &C100e, &C170e, &C171e, estabelecimento}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        int passadas = 0;
        QStringList lidos;
        EmPassadas(*a.dbSped, *c.notas, c.pai, TTamanhoPassada{2}, [&](const TFaixa& f) {
            ++passadas;
            const qint64 antes = lidas();
            TRegistrosLidos n(*a.dbSped, *c.notas, arquivo, f), i(*a.dbSped, *c.itens, arquivo, f),
                d(*a.dbSped, *c.detalhes, arquivo, f);
            const qint64 depois = lidas();
            n.ParaCada(c.pai, [&] {
                QString nota = n.Texto("NUM_DOC");
                i.ParaCada(n.Chave(), [&] {
                    nota += "/" + i.Texto("COD_ITEM");
                    d.ParaCada(i.Chave(), [&] { nota += "/" + d.Texto("NUM_TANQUE"); });
                });
                lidos << nota;
            });
            // Two notes, their two items and the items' two details: a few index reads, not the 200 notes.
            EXPECT_EQ(i.Quantidade() + d.Quantidade(), 4);
            EXPECT_LT(depois - antes, 40) << "pass " << passadas;
        });
        EXPECT_EQ(passadas, 100);
        ASSERT_EQ(lidos.size(), 200);
        EXPECT_EQ(lidos.first(), "0/I0/1");
        EXPECT_EQ(lidos.last(), "398/I398/1");
    }
}
