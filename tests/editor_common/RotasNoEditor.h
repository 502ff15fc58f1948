#pragma once
// The routes the reports give into the editors ("aba \"Bloco M\", \"Registro M400\", \"Registro M410\", botão
// \"Editar\""): read out of a text, and walked in an editor's tab tree as its form builds it (the block's tab, each
// list named beneath it down to the register, the button on that list), never in a table of the tests' own.
#include "platform/widgets/DBGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <vector>

namespace rotastest {

// One route of a text: the tab captions in order, and the buttons it names (none: a tab of the filing's columns). A
// tab may name what to choose in its list before the next ("\"Registro C100\" (escolha o documento número 123)"):
// `Escolhas`, by the tab's place in `Abas`.
struct TRota {
    QString Texto;
    QStringList Abas;
    QStringList Botoes;
    std::vector<std::pair<int, QString>> Escolhas = {};
};

inline const QRegularExpression& ExpressaoDaRota()
{
    static const QRegularExpression rota(QStringLiteral("aba \"([^\"]+)\"((?:, \"[^\"]+\"(?: \\([^)\"]*\\))?)*)"
                                                        "(?:, botão \"([^\"]+)\""
                                                        "|, botões \"([^\"]+)\", \"([^\"]+)\" e \"([^\"]+)\")?"));
    return rota;
}

// Every route of `texto`, in order.
inline std::vector<TRota> RotasDoTexto(const QString& texto)
{
    std::vector<TRota> rotas;
    static const QRegularExpression aspas(QStringLiteral("\"([^\"]+)\"(?: \\(([^)\"]*)\\))?"));
    for (auto it = ExpressaoDaRota().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        TRota r{m.captured(0), {m.captured(1)}, {}};
        for (auto a = aspas.globalMatch(m.captured(2)); a.hasNext();) {
            const QRegularExpressionMatch aba = a.next();
            r.Abas << aba.captured(1);
            if (aba.hasCaptured(2) && !aba.captured(2).isEmpty())
                r.Escolhas.emplace_back(static_cast<int>(r.Abas.size()) - 1, aba.captured(2));
        }
        for (int k = 3; k <= 6; ++k)
            if (m.hasCaptured(k) && !m.captured(k).isEmpty())
                r.Botoes << m.captured(k);
        rotas.push_back(r);
    }
    return rotas;
}

// What `texto` names of an editor outside a route: a button, a tab, a register's tab in quotes.
inline QStringList ForaDeRota(const QString& texto)
{
    static const QRegularExpression nome(QStringLiteral(
        "botão \"[^\"]*\"|botões \"|aba \"|\"(?:Registro|Resgistro|registro) [0-9A-Z]{4}[^\"]*\"|\"Bloco [0-9A-Z]\""));
    QString resto = texto;
    resto.replace(ExpressaoDaRota(), QStringLiteral("<rota>"));
    QStringList fora;
    for (auto it = nome.globalMatch(resto); it.hasNext();)
        fora << it.next().captured(0);
    return fora;
}

inline QString SemAtalho(QString texto) { return texto.remove(u'&'); }

// The tabs a page shows: the page itself when it is a page control, else the one it holds.
inline QTabWidget* AbasDe(QWidget* pagina)
{
    if (auto* t = qobject_cast<QTabWidget*>(pagina))
        return t;
    return pagina->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

inline QWidget* AbaDe(QTabWidget* abas, const QString& caption)
{
    for (int i = 0; i < abas->count(); ++i)
        if (SemAtalho(abas->tabText(i)) == caption)
            return abas->widget(i);
    return nullptr;
}

// Walks `rota` in `form`: empty when it leads to a list with its buttons (or, without a button, to a tab of the
// filing's columns with something the user may change), else where it stops. `Pagina` gets the page it reached.
inline QString Andar(QWidget& form, const TRota& rota, QWidget** Pagina = nullptr)
{
    QTabWidget* abas = form.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* pagina = nullptr;
    QString caminho;
    for (int k = 0; k < rota.Abas.size(); ++k) {
        const QString& caption = rota.Abas[k];
        if (!abas)
            return QStringLiteral("sob %1 não há abas, e a rota abre \"%2\"").arg(caminho, caption);
        pagina = AbaDe(abas, caption);
        if (!pagina)
            return QStringLiteral("%1 não tem a aba \"%2\"")
                .arg(caminho.isEmpty() ? QStringLiteral("o editor") : caminho, caption);
        caminho += (caminho.isEmpty() ? QString() : QStringLiteral(" > ")) + caption;
        abas = AbasDe(pagina);
        // What to choose is chosen in a list: the tab's own, its first tab where it holds others.
        for (const auto& [aba, escolha] : rota.Escolhas) {
            QWidget* lista = abas ? abas->widget(0) : pagina;
            if (aba == k && (!lista || !lista->findChild<TDBGrid*>()))
                return caminho + QStringLiteral(" não é uma lista em que se escolha \"%1\"").arg(escolha);
        }
    }
    if (!pagina)
        return QStringLiteral("a rota não abre aba nenhuma");
    // A register with lists beneath it shows its own list on its first tab.
    if (auto* t = qobject_cast<QTabWidget*>(pagina))
        pagina = t->widget(0);
    if (Pagina)
        *Pagina = pagina;
    if (pagina->findChild<QTabWidget*>())
        return caminho + QStringLiteral(" abre outras abas, e a rota não diz qual");
    const bool lista = pagina->findChild<TDBGrid*>() != nullptr;
    if (rota.Botoes.isEmpty()) {
        if (lista)
            return caminho + QStringLiteral(" é uma lista, e a rota não diz o botão");
        for (QWidget* w : pagina->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isEnabledTo(&form))
                return QString();
        return caminho + QStringLiteral(" não deixa mudar nada");
    }
    if (!lista)
        return caminho + QStringLiteral(" não é uma lista, e a rota diz um botão");
    for (const QString& botao : rota.Botoes) {
        bool achado = false;
        for (QPushButton* b : pagina->findChildren<QPushButton*>())
            achado = achado || (SemAtalho(b->text()) == botao && !b->isHidden());
        if (!achado)
            return caminho + QStringLiteral(" não tem o botão \"%1\"").arg(botao);
    }
    return QString();
}

// Every route of `texto` walked in `form`, and what it names outside a route: the failures, each with its route.
inline QStringList ConferirRotas(QWidget& form, const QString& texto)
{
    QStringList falhas;
    for (const TRota& r : RotasDoTexto(texto))
        if (const QString falha = Andar(form, r); !falha.isEmpty())
            falhas << r.Texto + QStringLiteral(": ") + falha;
    for (const QString& f : ForaDeRota(texto))
        falhas << f + QStringLiteral(": fora de uma rota");
    return falhas;
}

} // namespace rotastest
