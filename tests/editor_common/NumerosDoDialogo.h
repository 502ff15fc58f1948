#pragma once
// A number field of an edit dialog of either editor typed with real keys (TecladoReal.h) over what it shows, then
// "Salvar " clicked with the mouse; the words a refused number is answered with, after the register, row and field.
#include "TecladoReal.h"
#include "editor_common/uFrmCadastroBase.h"
#include "platform/widgets/DBEdits.h"

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace numerosdodialogo {

struct Caso {
    const char* teclas;
    const char* gravado;  // the column's value then, as SQL writes it; nullptr: refused, nothing stored
    QString recusa;       // the refusal's words
};

inline QString NaoNumero(const char* digitado)
{
    return QString::fromUtf8("\"%1\" não é um número válido; digite os decimais depois da vírgula e, se quiser, um "
                             "ponto entre os milhares (1.234,56).")
        .arg(QString::fromUtf8(digitado));
}

inline QString Casas(int casas, const char* digitado, int tem)
{
    return QString::fromUtf8("o campo aceita %1 casas decimais; \"%2\" tem %3.")
        .arg(casas)
        .arg(QString::fromUtf8(digitado))
        .arg(tem);
}

inline QString Negativo(const char* digitado)
{
    return QString::fromUtf8("o campo não aceita número negativo (\"%1\").").arg(QString::fromUtf8(digitado));
}

// The edit of `coluna`, focused with Tab in the active dialog, all it shows selected and `teclas` typed over it;
// then the mouse clicks "Salvar ".
inline void DigitarESalvar(TFrmCadastroBase& d, const QString& coluna, const QString& teclas)
{
    auto* campo = dynamic_cast<TDBEdit*>(d.Controle(coluna));
    ASSERT_NE(campo, nullptr) << coluna.toStdString();
    QApplication::setActiveWindow(&d);
    campo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(campo->hasFocus());
    vireo::test::DigitarAbnt2(campo, "{CtrlA}" + teclas);
    QTest::mouseClick(d.btnOk, Qt::LeftButton);
}

// The dialog after case `c` was typed and saved: closed where it was stored; else open, the refusal said once after
// `linha` (the register, row and field), the focus back on the field and its text as typed. `caixas` holds the
// message boxes asked (their Pedidos, and the last one's text in Ultima()).
template <class Caixas>
void ConferirDialogo(TFrmCadastroBase& d, const Caixas& caixas, const QString& coluna, const QString& linha,
                     const Caso& c)
{
    if (c.gravado) {
        EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
        return;
    }
    EXPECT_TRUE(d.isVisible());
    QStringList vistas;
    for (const auto& r : caixas.Pedidos)
        vistas << r.Text;
    EXPECT_EQ(vistas, QStringList{linha + c.recusa});
    EXPECT_EQ(d.focusWidget(), d.Controle(coluna));
    EXPECT_EQ(static_cast<TDBEdit*>(d.Controle(coluna))->text(), c.teclas);
}

}  // namespace numerosdodialogo
