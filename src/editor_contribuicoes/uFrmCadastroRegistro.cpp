#include "editor_contribuicoes/uFrmCadastroRegistro.h"

#include "platform/data/Dataset.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/ExceptionHandler.h"
#include "sped/conferencia/Leiaute.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

namespace {

bool EmEdicao(const Dataset* ds) { return ds->State() == dsEdit || ds->State() == dsInsert; }

}  // namespace

Dataset* DataSetDoMembro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm)
{
    return DataSetEncontrado(dm.Dataset_(membro.DataSet), membro);
}

TFrmCadastroRegistro::TFrmCadastroRegistro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm, QWidget* owner)
    : TFrmCadastroBase(membro, DataSetDoMembro(membro, dm), dm.dbSped(), dm.dbQuorda(),
                       {"FrmCadastroRegistro", "Tbl_Unidade", "dbc", &conferencia::LeiauteContribuicoes()}, owner)
{
    LigarMaiusculasUF();
    LigarCalculadoras();
    installEventFilter(this);  // Esc on the dialog itself asks too
}

void TFrmCadastroRegistro::LigarMaiusculasUF()
{
    // The UF of an establishment is kept in upper case.
    if (FMembro.Codigo == QLatin1String("0140"))
        if (auto* uf = dynamic_cast<TDBEdit*>(Controle("UF")))
            QObject::connect(uf, &QLineEdit::textEdited, uf, [uf](const QString& t) {
                if (t != t.toUpper()) {
                    const int cursor = uf->cursorPosition();
                    uf->setText(t.toUpper());
                    uf->setCursorPosition(cursor);
                    uf->setModified(true);
                    Protected(uf, [uf] { uf->UpdateRecord(); });
                }
            });
}

// Only what the user types recalculates: loading a row into the edits must not overwrite stored values.
void TFrmCadastroRegistro::LigarCalculadoras()
{
    for (const TCalculadora& c : Calculadoras()) {
        if (FMembro.Codigo != QLatin1String(c.Codigo))
            continue;
        QList<const char*> gatilhos = {c.Base, c.Aliquota};
        if (c.PeloValor)
            gatilhos << c.Valor;
        for (const char* coluna : gatilhos)
            if (auto* e = dynamic_cast<TDBEdit*>(Controle(QString::fromLatin1(coluna))))
                QObject::connect(e, &QLineEdit::textEdited, this,
                                 [this, &c] { Protected(this, [&] { Calcular(c); }); });
        if (auto* v = Controle(QString::fromLatin1(c.Valor)))
            v->setStyleSheet("background-color: #d4d0c8;");  // grey, still editable
    }
}

void TFrmCadastroRegistro::Calcular(const TCalculadora& c)
{
    if (!EmEdicao(FDataSet))
        return;
    auto texto = [this](const char* coluna) {
        auto* e = dynamic_cast<TDBEdit*>(Controle(QString::fromLatin1(coluna)));
        return e ? e->text() : QString();
    };
    const long double aliquota = LerNumeroDigitado(texto(c.Aliquota));
    const long double base = LerNumeroDigitado(texto(c.Base));
    const double valor = static_cast<double>(aliquota * base / 100.0L);
    // Always written: in C505 the value edit being typed into must show the product again. The edits show it
    // without a change event of their own, so this does not run again.
    FDataSet->FieldByName(QString::fromLatin1(c.Valor)).SetAsFloat(valor);
}

// The key under the same parent, on the SPED connection with bound parameters. The row itself is left out and
// the lowest other id is named, so an edit is never refused because of itself and the answer does not depend on
// the order the server returns rows in.
void TFrmCadastroRegistro::ParametrosDuplicidade(Dataset& q, const TDuplicidade& dup)
{
    for (int i = 0; i < q.ParamCount(); ++i) {
        Param& p = q.Params(i);
        if (p.Name().compare(FMembro.ColunaId, Qt::CaseInsensitive) == 0) {
            // A new row has no id yet: every stored row counts.
            p.SetAsInteger(FEdtId->text().toLongLong());
        } else if (dup.Colunas.contains(p.Name(), Qt::CaseInsensitive)) {
            const QString texto = TextoDaColuna(p.Name());
            p.SetAsString(dup.Maiusculas ? texto.toUpper() : texto);
        } else {
            p.SetAsInteger(FDataSet->FieldByName(p.Name()).AsInteger());  // the parent key of the edited row
        }
    }
}
