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
