#include "store_contribuicoes/GeracaoEFDContribuicoesComando.h"

#include "app_common/uProgramaSPED.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_contribuicoes/uFrmSPEDContribuicaoGeracao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

void PreencherGeracaoContribuicoes(TFrmSPEDContribuicaoGeracao& dialogo, IProgramaSPED& programa)
{
    Dataset& e = programa.EmpresaERP();
    if (!e.Active())
        e.Open();
    auto texto = [&e](const char* coluna) { return e.FieldByName(QLatin1String(coluna)).AsString(); };
    if (!texto("PERIODOAPURACAOIPI").isEmpty())
        dialogo.cbxPeriodoApuracaoIPI->setCurrentIndex(e.FieldByName("PERIODOAPURACAOIPI").AsInteger());
    const std::pair<TCodedComboBox*, const char*> presets[] = {
        {dialogo.dbcIND_ESCRI, "IND_ESCRI"},
        {dialogo.dbcRegistro0110COD_INC_TRIB, "COD_INC_TRIB"},
        {dialogo.dbcRegistro0110IND_APRO_CRE, "IND_APRO_CRED"},
        {dialogo.dbcRegistro0110COD_TIPO_CON, "COD_TIPO_CONT"},
        {dialogo.dbcRegistro0110IND_REG_CUM, "IND_REG_CUM"},
    };
    for (const auto& [combo, coluna] : presets)
        if (!texto(coluna).isEmpty())
            combo->SetValue(texto(coluna));
}

void GerarEFDContribuicoesComando(IProgramaSPED& programa)
{
    // Links the server dropped since their last use (left down by an earlier command the user gave up on, or while
    // the program was idle) are opened again before the first statement.
    TentarReabrirConexoesCaidas(programa);
    auto dialogo = std::make_unique<TFrmSPEDContribuicaoGeracao>(programa.Janela());
    dialogo->SetINI(&programa.INI());
    PreencherGeracaoContribuicoes(*dialogo, programa);
    if (dialogo->exec() != QDialog::Accepted)
        return;
    // And those dropped while the dialog was open; one that cannot be opened is told, naming its database, before
    // anything is read.
    ReabrirConexoesCaidas(programa);

    const TDateTime inicio = DateOf(dialogo->dtpInicial->Value()), fim = DateOf(dialogo->dtpFinal->Value());
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    modulo->_AbreQuery(inicio, fim, true);

    // The company's IPI period, kept in the ERP for the next generation.
    const int periodo = dialogo->cbxPeriodoApuracaoIPI->currentIndex();
    Dataset& q = programa.ConsultaERP();
    q.Close();
    q.SetSQL("UPDATE EMPRESA SET PERIODOAPURACAOIPI = :VALOR WHERE EMPRESA_CONTROLE = :EMPRESA");
    q.ParamByName("VALOR").SetAsInteger(periodo);
    q.ParamByName("EMPRESA").SetAsInteger(programa.EmpresaERP().FieldByName("EMPRESA_CONTROLE").AsInteger());
    q.ExecSQL();

    const int id = modulo->GerarEFDContribuicoes(
        inicio, fim, dialogo->dbcSituacaoEspecial->ValueAsInteger(-1), dialogo->dbcTipoEscrituracao->ValueAsInteger(0),
        dialogo->dbedtNUM_REC_ANTERIOR->text(), dialogo->dbcIND_ESCRI->ValueAsInteger(0),
        dialogo->dbcRegistro0110IND_APRO_CRE->ValueAsInteger(0), dialogo->dbcRegistro0110COD_TIPO_CON->Value(),
        dialogo->dbcRegistro0110IND_REG_CUM->Value(), dialogo->dbcRegistro0110COD_INC_TRIB->ValueAsInteger(0), periodo,
        dialogo->ckbCupomFiscal->isChecked(), dialogo->ckbCupomSATConsolidado->isChecked());
    // What was fitted or refused on the way, as one list.
    modulo->Relatorio().Mostrar(programa.Janela());
    if (id > 0) {
        Dataset& lista = programa.ListaArquivos();
        lista.Close();
        lista.Open();
        lista.Locate("Registro0000Id", id);
    }
}
