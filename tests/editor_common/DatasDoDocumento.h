#pragma once
// The two dates of a document's edit dialog (DT_DOC, DT_E_S), shared by both editors' C100: typed as a Brazilian
// keyboard types them wherever a click left the cursor, pasted, dropped or stepped (TecladoReal.h), then "Salvar "
// clicked with the mouse, once or more; where the dialog stays open on a refused date, that field typed again and
// "Salvar " clicked once more.
#include "TecladoReal.h"
#include "editor_common/uFrmCadastroBase.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/NullableDateEdit.h"

#include <QPushButton>
#include <QStringList>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace datasdodocumento {

struct Caso {
    const char* dtDoc;    // keys typed into the emptied DT_DOC
    const char* dtES;     // keys typed into the emptied DT_E_S; nullptr: not entered, "Salvar " leaves DT_DOC
    const char* deNovo;   // typed into the field the dialog stayed open on, then "Salvar " again; nullptr: none
    const char* gravado;  // DT_DOC|DT_E_S stored; nullptr: nothing stored
    QStringList caixas;   // what the boxes said
    int cliques = 1;      // clicks on "Salvar " before `deNovo`
    const char* esAntes = nullptr;  // DT_E_S the row holds before the keys ("2025-02-28"); nullptr: emptied
};

// The refusal as the dialog of a new C100 words it.
inline QString NaoData(const char* campo, const char* digitado)
{
    return QString::fromUtf8("Registro C100 (linha nova), campo %1: \"%2\" não é uma data válida; digite dia, mês e "
                             "ano com quatro dígitos (dd/mm/aaaa).")
        .arg(QString::fromLatin1(campo), QString::fromUtf8(digitado));
}

// The query that counts the stored document of that number holding the case's dates.
inline QString ContarGravado(const QString& numero, const Caso& c)
{
    return QString("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '%1' AND "
                   "CONCAT(DT_DOC, '|', COALESCE(DT_E_S, '')) = '%2'")
        .arg(numero, QString::fromLatin1(c.gravado));
}

// Runs the case in the open dialog. `olhar` is called before the first click (false) and when the dialog stayed
// open on the refused field (true).
inline void Digitar(TFrmCadastroBase& d, const Caso& c, const std::function<void(bool)>& olhar = {})
{
    auto* dtDoc = dynamic_cast<TNullableDateEdit*>(d.Controle("DT_DOC"));
    auto* dtES = dynamic_cast<TNullableDateEdit*>(d.Controle("DT_E_S"));
    ASSERT_TRUE(dtDoc && dtES);
    dtDoc->ClearValue();  // a new document's dates, typed into empty fields
    dtES->ClearValue();
    if (c.esAntes)
        d.DataSet()->FieldByName("DT_E_S").SetAsString(QString::fromLatin1(c.esAntes));
    // Tabbed or clicked into each field and typed there, key by key; the mouse then clicks "Salvar ".
    for (const auto& [campo, teclas] : {std::pair{dtDoc, c.dtDoc}, std::pair{dtES, c.dtES}}) {
        if (!teclas)
            continue;
        if (!QString::fromUtf8(teclas).startsWith("{Click:")) {
            campo->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(campo->hasFocus());
        }
        vireo::test::DigitarAbnt2(campo, QString::fromUtf8(teclas));
    }
    if (olhar)
        olhar(false);
    for (int clique = 0; clique < c.cliques; ++clique)
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    if (c.deNovo) {
        ASSERT_TRUE(d.isVisible()) << "a refused date is typed again";
        // The dialog stands on the refused field.
        auto* recusado = dynamic_cast<TNullableDateEdit*>(d.focusWidget());
        ASSERT_TRUE(recusado == dtDoc || recusado == dtES);
        EXPECT_TRUE(recusado->Recusado());
        if (olhar)
            olhar(true);
        vireo::test::DigitarAbnt2(recusado, QString::fromUtf8(c.deNovo));
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    }
    EXPECT_EQ(d.isVisible(), c.gravado == nullptr);
}

}  // namespace datasdodocumento
