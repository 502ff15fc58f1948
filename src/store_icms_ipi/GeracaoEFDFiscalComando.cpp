#include "store_icms_ipi/GeracaoEFDFiscalComando.h"

#include "app_common/uProgramaSPED.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include <QCheckBox>
#include <QComboBox>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

QString NomeClasse(const std::exception& e)
{
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado);
    const QString texto = QString::fromLatin1(estado == 0 && nome ? nome : typeid(e).name());
    std::free(nome);
    return texto;
}

// The company's IPI period, kept in the ERP for the next generation; a failure is told and the command goes on.
void GravarPeriodoApuracaoIPI(IProgramaSPED& programa, int periodo)
{
    try {
        Connection& erp = programa.ConexaoERP();
        if (!erp.Connected())
            erp.Reopen();
        Dataset& q = programa.ConsultaERP();
        q.Close();
        q.SetSQL("UPDATE EMPRESA SET PERIODOAPURACAOIPI = :VALOR WHERE EMPRESA_CONTROLE = :EMPRESA");
        q.ParamByName("VALOR").SetAsInteger(periodo);
        q.ParamByName("EMPRESA").SetAsInteger(programa.EmpresaERP().FieldByName("EMPRESA_CONTROLE").AsInteger());
        q.ExecSQL();
    } catch (const std::exception& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        MessageBox(programa.Janela(),
                   QStringLiteral("Período de apuração do IPI não foi salvo na tabela \"EMPRESA\".") + "\r\n" +
                       NomeClasse(e) + "\r\n" + mensagem,
                   QStringLiteral("Erro"), TMsgIcon::Error);
    }
}

} // namespace

void GerarEFDFiscalComando(IProgramaSPED& programa)
{
    // Links the server dropped since their last use (left down by an earlier command the user gave up on, or while
    // the program was idle) are opened again before the first statement, the second module's; one still down is
    // told by the opening, which asks to try again.
    TentarReabrirConexoesCaidas(programa);
    // Freed in reverse order of creation, also after a failure: the second module, the first, the dialog.
    auto dialogo = std::make_unique<TFrmSPEDFiscalGeracao>(programa.Janela());
    FrmSPEDFiscalGeracao = dialogo.get();
    auto modulo1 = std::make_unique<TDMSPEDFiscal>();
    auto modulo2 = std::make_unique<TDMSPEDFiscal2>();
    struct Liberar {
        std::unique_ptr<TFrmSPEDFiscalGeracao>& d;
        std::unique_ptr<TDMSPEDFiscal>& m1;
        std::unique_ptr<TDMSPEDFiscal2>& m2;
        ~Liberar()
        {
            m2.reset();
            m1.reset();
            d.reset();
            FrmSPEDFiscalGeracao = nullptr;
        }
    } liberar{dialogo, modulo1, modulo2};
    dialogo->SetINI(&programa.INI());

    Dataset& empresa = programa.EmpresaERP();
    const Field& periodoIPI = empresa.FieldByName("PERIODOAPURACAOIPI");
    if (!periodoIPI.IsNull())
        dialogo->cbxPeriodoApuracaoIPI->setCurrentIndex(periodoIPI.AsInteger());

    if (dialogo->exec() != QDialog::Accepted)
        return;

    // And those dropped while the dialog was open.
    TentarReabrirConexoesCaidas(programa);
    const TDateTime inicio = dialogo->dbdDataInicial->Value(), fim = dialogo->dbdDataFinal->Value();
    modulo1->_AbreQuery(inicio, fim, true);
    const int periodo = dialogo->cbxPeriodoApuracaoIPI->currentIndex();
    GravarPeriodoApuracaoIPI(programa, periodo);

    const int id = modulo1->GerarEFDFiscal(inicio, fim, dialogo->cbxFinalidade->currentIndex(),
                                           dialogo->cbxPerfil->currentIndex(), periodo,
                                           dialogo->ckbCupomFiscal->isChecked(), dialogo->cbxGerarC170->isChecked(),
                                           dialogo->ckbCupomSATConsolidado->isChecked(),
                                           empresa.FieldByName("CRT").AsInteger());
    if (id > 0) {
        Dataset& lista = programa.ListaArquivos();
        lista.Close();
        lista.Open();
        lista.Locate("Registro0000Id", id);
        // What was fitted or refused on the way, as one list, before the end is announced.
        modulo1->Relatorio().Mostrar(programa.Janela());
        MessageBox(programa.Janela(), QStringLiteral("Processo finalizado."), QStringLiteral("Mensagem"),
                   TMsgIcon::Information);
    }
}
