// Every step a report or box of the program proposes is one a user of the main window can take. The texts are read
// where they are written, in the sources (every string literal, adjacent literals joined, comments left out), and
// held against the main window's command panel as it is built: a text that quotes the caption of one of its buttons
// quotes one the window shows; none tells the user to import the printers' files or to recalculate (hidden
// commands) in other words; and the texts of EFD Contribuições alone never tell the user to generate the filing
// again, which the window does not offer for that file. The real reports of each file are held to the same by the
// road tests (tests/e2e, ConferirComandosPropostos).
#include "app/uFrmSPED.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A text of the program: one string literal, or several adjacent ones joined; its escapes as written ("\"").
struct TTexto {
    QString Arquivo;
    int Linha = 0;
    QString Texto;
};

// The string literals of one C++ source: comments, character literals and preprocessor lines' names left out.
std::vector<TTexto> Literais(const QString& arquivo, const QString& codigo)
{
    std::vector<TTexto> textos;
    const qsizetype n = codigo.size();
    qsizetype i = 0;
    int linha = 1;
    bool emendar = false;  // the last token was a literal: the next one, if a literal, is joined to it
    const auto avancar = [&](qsizetype ate) {
        for (; i < ate && i < n; ++i)
            if (codigo[i] == u'\n')
                ++linha;
    };
    while (i < n) {
        const QChar c = codigo[i];
        if (c.isSpace()) {
            avancar(i + 1);
            continue;
        }
        if (codigo.mid(i, 2) == QLatin1String("//")) {
            const qsizetype fim = codigo.indexOf(u'\n', i);
            avancar(fim < 0 ? n : fim);
            continue;
        }
        if (codigo.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = codigo.indexOf(QLatin1String("*/"), i + 2);
            avancar(fim < 0 ? n : fim + 2);
            continue;
        }
        // A literal, with its prefix (u8, u, U, L) and raw or not.
        qsizetype p = i;
        while (p < n && (codigo[p] == u'u' || codigo[p] == u'8' || codigo[p] == u'U' || codigo[p] == u'L'))
            ++p;
        const bool cru = p < n && codigo[p] == u'R';
        if (cru)
            ++p;
        const bool literal = p < n && codigo[p] == u'"' && (p == i || !(i > 0 && (codigo[i - 1].isLetterOrNumber() ||
                                                                                    codigo[i - 1] == u'_')));
        if (literal) {
            const int inicio = linha;
            QString texto;
            qsizetype fim;
            if (cru) {
                const qsizetype abre = codigo.indexOf(u'(', p);
                const QString fecha = u')' + codigo.mid(p + 1, abre - p - 1) + u'"';
                fim = codigo.indexOf(fecha, abre);
                texto = codigo.mid(abre + 1, fim - abre - 1);
                fim += fecha.size();
            } else {
                fim = p + 1;
                while (fim < n && codigo[fim] != u'"')
                    fim += codigo[fim] == u'\\' ? 2 : 1;
                // The escaped quote is the quote the user reads.
                texto = codigo.mid(p + 1, fim - p - 1).replace(QLatin1String("\\\""), QLatin1String("\""));
                ++fim;
            }
            if (emendar && !textos.empty())
                textos.back().Texto += texto;
            else
                textos.push_back({arquivo, inicio, texto});
            avancar(fim);
            emendar = true;
            continue;
        }
        if (c == u'\'') {
            qsizetype fim = i + 1;
            while (fim < n && codigo[fim] != u'\'')
                fim += codigo[fim] == u'\\' ? 2 : 1;
            avancar(fim + 1);
            emendar = false;
            continue;
        }
        // A literal's name or a macro between two literals ends the join.
        emendar = false;
        avancar(i + 1);
    }
    return textos;
}

// Every text of the program's sources.
std::vector<TTexto> TextosDoPrograma()
{
    std::vector<TTexto> textos;
    const QString raiz = QStringLiteral(VIREO_SOURCE_DIR "/src");
    QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << caminho.toStdString();
            continue;
        }
        for (TTexto& t : Literais(caminho.mid(raiz.size() + 1), QString::fromUtf8(f.readAll())))
            textos.push_back(std::move(t));
    }
    return textos;
}

// The captions of the main window's command panel, by whether the window shows the button.
struct TComandos {
    QStringList Visiveis, Ocultos;
};

TComandos ComandosDaJanela()
{
    TFrmSPED janela(QStringLiteral("."));
    TComandos comandos;
    for (const QToolButton* b : janela.findChildren<QToolButton*>())
        (b->isVisibleTo(&janela) ? comandos.Visiveis : comandos.Ocultos) << QString(b->text()).remove(u'&');
    return comandos;
}

// The sources of EFD Contribuições alone: its generation, recalculation, editor and import.
bool SoDoContribuicoes(const QString& arquivo)
{
    return arquivo.startsWith(QLatin1String("store_contribuicoes/")) ||
           arquivo.startsWith(QLatin1String("editor_contribuicoes/")) ||
           arquivo == QLatin1String("import_ecf/ImportacaoECFContribuicoes.cpp");
}

TEST(ComandosDosRelatoriosTest, TheLiteralsOfASourceAreReadWithTheirLines)
{
    const QString codigo = QString::fromUtf8(
        "// \"Recalcular SPED\" in a comment\n"
        "const char* const k = \"use \\\"Gerar\"\n"
        "    \" EFD Fiscal\\\"\"; /* \"nada\" */ char c = '\"';\n"
        "f(\"um\", R\"SQL(SELECT \"X\")SQL\", u8\"dois\");\n");
    const std::vector<TTexto> textos = Literais("x.cpp", codigo);
    QStringList lidos;
    for (const TTexto& t : textos)
        lidos << QString::number(t.Linha) + ':' + t.Texto;
    EXPECT_EQ(lidos.join(" | ").toStdString(), "2:use \"Gerar EFD Fiscal\" | 4:um | 4:SELECT \"X\" | 4:dois");
}

TEST(ComandosDosRelatoriosTest, EveryCommandATextProposesIsOneTheWindowShows)
{
    const TComandos comandos = ComandosDaJanela();
    ASSERT_TRUE(comandos.Visiveis.contains(QStringLiteral("Gerar EFD Fiscal")))
        << comandos.Visiveis.join(", ").toStdString();
    const std::vector<TTexto> textos = TextosDoPrograma();
    ASSERT_GT(textos.size(), 2000u);

    // The imperatives of the hidden commands' work, whatever the words around them.
    static const QRegularExpression comandoOculto(QStringLiteral("\\b(importe|importem|recalcule|recalculem)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gerarDeNovo(QStringLiteral("\\b(gere|gerem)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    int citamVisiveis = 0;
    for (const TTexto& t : textos) {
        const std::string onde = t.Arquivo.toStdString() + ":" + std::to_string(t.Linha) + ": " + t.Texto.toStdString();
        for (const QString& oculto : comandos.Ocultos)
            EXPECT_FALSE(t.Texto.contains('"' + oculto + '"'))
                << onde << "\n  propõe \"" << oculto.toStdString() << "\", que a janela principal não mostra";
        for (const QString& visivel : comandos.Visiveis)
            citamVisiveis += t.Texto.contains('"' + visivel + '"');
        EXPECT_FALSE(t.Texto.contains(comandoOculto)) << onde << "\n  propõe um comando que a janela não mostra";
        if (SoDoContribuicoes(t.Arquivo)) {
            EXPECT_FALSE(t.Texto.contains(gerarDeNovo))
                << onde << "\n  propõe gerar de novo uma escrituração do EFD Contribuições, o que a janela não faz";
        }
    }
    // The texts that send the user to a button of the window's captions ("Editar", "Excluir") are read as such: the
    // routine that words every route into an editor quotes them (EveryRouteIntoAnEditorIsWordedByTheRoutine).
    EXPECT_GT(citamVisiveis, 0);
}

// Every route into an editor is worded by one routine (geracao::RotaNoEditor, src/store_common/Providencias.cpp),
// whose routes the editors' forms hold (ConferenciaArquivoTest): no other text names a tab, a register's tab or a
// button in its own words, so none proposes a step in an editor that the editor does not offer.
TEST(ComandosDosRelatoriosTest, EveryRouteIntoAnEditorIsWordedByTheRoutine)
{
    static const QRegularExpression rota(
        QStringLiteral("aba \"|botão \"|botões \"|da aba|\"(Registro|Resgistro|registro) [0-9A-Z%]"));
    int textos = 0;
    for (const TTexto& t : TextosDoPrograma()) {
        if (t.Arquivo == QLatin1String("store_common/Providencias.cpp"))
            continue;
        ++textos;
        EXPECT_FALSE(t.Texto.contains(rota)) << t.Arquivo.toStdString() << ":" << t.Linha << ": "
                                             << t.Texto.toStdString() << "\n  nomeia uma aba ou um botão do editor "
                                             << "fora de geracao::RotaNoEditor";
    }
    EXPECT_GT(textos, 2000);
}

} // namespace
