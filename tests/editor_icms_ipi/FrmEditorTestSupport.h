#pragma once
// The EFD ICMS/IPI editor on a filing stored by the test: both data modules on a fresh SPED database, the
// filing row filtered as the edit and view commands leave it, message boxes answered by the test, and a way to
// act on the edit dialog that the next modal loop shows.
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "editor_icms_ipi/uFrmCadastroICMSRegistro.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_icms_ipi/StoreTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <ostream>
#include <functional>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace editortest {

// Every box is kept; a Yes/No box takes the next answer (No when none is left).
class Caixas {
public:
    Caixas()
    {
        FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            Pedidos.push_back(r);
            if (r.Buttons != TMsgButtons::YesNo)
                return int(mrOk);
            int a = mrNo;
            if (!Respostas.empty()) {
                a = Respostas.front();
                Respostas.pop_front();
            }
            return a;
        });
    }
    ~Caixas() { SetMessageBoxHook(FAnterior); }
    QString Ultima() const { return Pedidos.empty() ? QString() : Pedidos.back().Text; }

    std::vector<TMessageBoxRequest> Pedidos;
    std::deque<int> Respostas;

private:
    TMessageBoxHook FAnterior;
};

inline const QString kDescartar = QStringLiteral("Tem certeza que deseja descartar os dados digitados?");

class Editor {
public:
    // `comErp`: with the demo ERP (the lookup lists of the dialogs read it).
    explicit Editor(const QString& inicio = "2024-01-01", bool comErp = false) : amb(comErp)
    {
        Id = amb.NovoArquivo(inicio);
    }

    // As the edit command (Tbl0000 filtered to the filing and in edit) or the view command leaves it.
    TFrmArquivoSpeedFiscalICMS& Abrir(bool visualizar = false)
    {
        Dataset& t = *amb.dm->Tbl0000;
        t.SetFilter("[Registro0000Id] = " + QString::number(Id));
        t.SetFiltered(true);
        form = std::make_unique<TFrmArquivoSpeedFiscalICMS>(*amb.dm, *amb.dm2);
        if (visualizar)
            form->ModoVisualizacao();
        else
            t.Edit();
        return *form;
    }

    qlonglong Sped(const QString& sql) const { return amb.Sped(sql); }
    QString IdTexto() const { return QString::number(Id); }

    storetest::Ambiente amb;
    qlonglong Id = 0;
    std::unique_ptr<TFrmArquivoSpeedFiscalICMS> form;
};

// Runs `acao` on the edit dialog the next modal loop shows; a dialog still open afterwards is cancelled so the
// test never hangs.
inline void NoDialogo(std::function<void(TFrmCadastroICMSRegistro&)> acao, bool* aberto = nullptr)
{
    QTimer::singleShot(0, [acao, aberto] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = dynamic_cast<TFrmCadastroICMSRegistro*>(w);
            if (d && d->isVisible()) {
                if (aberto)
                    *aberto = true;
                acao(*d);
                if (d->isVisible())
                    d->done(QDialog::Rejected);
                return;
            }
        }
        ADD_FAILURE() << "no edit dialog was shown";
    });
}

// Typing into a control of the dialog, as the user leaves it.
inline void Digitar(TFrmCadastroICMSRegistro& d, const QString& coluna, const QString& texto)
{
    QWidget* w = d.Controle(coluna);
    if (auto* e = dynamic_cast<TDBEdit*>(w)) {
        e->setText(texto);
        e->setModified(true);
        e->UpdateRecord();
    } else if (auto* m = dynamic_cast<TDBMemo*>(w)) {
        m->setPlainText(texto);
        m->UpdateRecord();
    } else {
        ADD_FAILURE() << "no text control for " << coluna.toStdString();
    }
}

// Picks the item of that code, as the user does from the list.
inline void Escolher(TFrmCadastroICMSRegistro& d, const QString& coluna, const QString& codigo)
{
    auto* c = dynamic_cast<QComboBox*>(d.Controle(coluna));
    ASSERT_NE(c, nullptr) << coluna.toStdString();
    for (const TCampoCadastro& campo : d.Membro().Campos)
        if (campo.Coluna == coluna && campo.Itens)
            for (int i = 0; i < campo.Itens->size(); ++i)
                if (campo.Itens->at(i).second == codigo) {
                    c->setCurrentIndex(i);
                    Q_EMIT c->activated(i);
                    return;
                }
    ADD_FAILURE() << "no item " << codigo.toStdString() << " in " << coluna.toStdString();
}

inline void Datar(TFrmCadastroICMSRegistro& d, const QString& coluna, int ano, int mes, int dia)
{
    auto* e = dynamic_cast<TNullableDateEdit*>(d.Controle(coluna));
    ASSERT_NE(e, nullptr) << coluna.toStdString();
    e->setDateTime(WallClock(QDate(ano, mes, dia), QTime(0, 0)));
}

} // namespace editortest
