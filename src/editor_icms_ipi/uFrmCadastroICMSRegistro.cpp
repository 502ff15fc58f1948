/*
 * Builds the shared register dialog, taking each member's dataset from the second module when
 * Modulo is 2 and from the first otherwise, and fills the parameters of the duplicate checks.
 */
#include "editor_icms_ipi/uFrmCadastroICMSRegistro.h"

#include "platform/data/Dataset.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/NullableDateEdit.h"
#include "sped/conferencia/Leiaute.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

namespace {

QString MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

}  // namespace

Dataset* DataSetDoMembro(const TMembroCadastro& membro, TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2)
{
    return DataSetEncontrado(membro.Modulo == 2 ? dm2.Dataset_(membro.DataSet) : dm.Dataset_(membro.DataSet),
                             membro);
}

TFrmCadastroICMSRegistro::TFrmCadastroICMSRegistro(const TMembroCadastro& membro, TDMSPEDFiscal& dm,
                                                   TDMSPEDFiscal2& dm2, QWidget* owner)
    : TFrmCadastroBase(membro, DataSetDoMembro(membro, dm, dm2), dm.dbSped(), dm.dbQuorda(),
                       {"FrmCadastroICMSRegistro", "Lista" + membro.Codigo, "dbl", &conferencia::LeiauteIcmsIpi()},
                       owner)
{
}

// The filing's key and the tested columns (text in upper case a to z only, or a date).
void TFrmCadastroICMSRegistro::ParametrosDuplicidade(Dataset& q, const TDuplicidade& dup)
{
    // Every duplicate query must declare :Registro0000Id, because it is always bound here to the
    // row's filing.
    q.ParamByName("Registro0000Id").SetAsInteger(FDataSet->FieldByName("Registro0000Id").AsInteger());
    for (const QString& coluna : dup.Colunas) {
        QWidget* controle = Controle(coluna);
        // Date controls are bound as date-times. Every other column is bound by its text, and its
        // name must equal the query's parameter name.
        if (auto* d = dynamic_cast<TNullableDateEdit*>(controle)) {
            q.ParamByName(coluna).SetAsDateTime(d->Value());
        } else {
            const QString texto = TextoDaColuna(coluna);
            q.ParamByName(coluna).SetAsString(dup.Maiusculas ? MaiusculasAZ(texto) : texto);
        }
    }
}

const TMembroCadastro* MembroCadastroICMS(const QString& codigo)
{
    // A linear, case-insensitive scan where the first match wins, so "c100" finds "C100".
    for (const auto& m : MembrosCadastroICMS())
        if (m->Codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}
