// Generation of one EFD ICMS/IPI filing from the ERP: the filing row, then block by block the registers of
// the period's documents, all in one transaction on the SPED connection.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/CamposC100.h"
#include "store_common/DataDocumento.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/Providencias.h"
#include "store_common/RegrasRegistro.h"
#include "store_common/RelatorioGeracao.h"
#include "store_common/uJanelaProgresso.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/DocumentosC100.h"
#include "store_icms_ipi/UltimasEntradas.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

using namespace geracao;

namespace {

const char* const kSaidaSemData =
    "documento sem data de emissão nem de saída no ERP: não gerado em nenhum período; informe a data de emissão no "
    "ERP e gere o período dela de novo";

QString Citado(const QString& texto) { return QLatin1Char('\'') + texto + QLatin1Char('\''); }

void FiltrarPeriodo(Dataset& ds, const char* coluna, TDateTime inicio, TDateTime fim)
{
    const QString c = QString::fromLatin1(coluna);
    ds.SetFiltered(false);
    ds.SetFilter(c + " >= " + Citado(modulosped::TextoInicioDia(inicio)) + " AND " + c + " <= " +
                 Citado(modulosped::TextoFimDia(fim)));
    ds.SetFiltered(true);
}

// Date of an own invoice or NFC-e: the delivery when it is a date, else the issue.
TDateTime DataSaida(Dataset& nf)
{
    const TDateTime entrega = ComoData(nf.FieldByName("ENTREGA"));
    return entrega.Value > 0 ? entrega : ComoData(nf.FieldByName("EMISSAO"));
}

// The date an own invoice or NFC-e is named by: its issue, else (an ERP without it) its delivery.
TDateTime DataDocumento(Dataset& nf)
{
    const TDateTime emissao = ComoData(nf.FieldByName("EMISSAO"));
    return emissao.IsZero() ? ComoData(nf.FieldByName("ENTREGA")) : emissao;
}

// The document of an ERP invoice, coupon or voided range, as the report and the errors name it: by the number
// its key carries where the ERP has none of its own; an NFC-e (`cupom`) by its key's series.
TDocumentoGeracao Documento(Dataset& nf, TDateTime data, bool cupom = false)
{
    const QString numero = nf.FieldByName("NUMERONF").AsString();
    const bool faixa = nf.FieldByName("STATUS").AsInteger() == 6;
    return {nf.FieldByName("MODELODOCUMENTO").AsString(),
            cupom ? documentos_c100::SerieDoCupom(nf) : nf.FieldByName("SERIENF").AsString(),
            numero.trimmed().isEmpty() && !faixa ? documentos_c100::NumeroDaNota(nf) : numero, data};
}

// An entry TblNFTerceiros leaves out for its XML the ERP has not read, by what it is: the note (%s: its supplier,
// what to do) and the reason its entry shows (%s: what to do). An NF-e is read from its XML.
const char* const kEntradaSemXML = "entrada que o ERP guarda sem o XML lido, do fornecedor %s: não gerada; %s";
const char* const kMotivoEntradaSemXML =
    "entrada que o ERP guarda sem o XML lido: não gerada; %s (o total soma as entradas)";
const char* const kLeiaOXML = "dê entrada à nota no ERP pela leitura do seu XML";
// A paper invoice (01, 1B, 04) has no XML to read: the ERP marks it as the entries the program reads.
const char* const kNotaEmPapel =
    "nota em papel, sem XML a ler, do fornecedor %s, que o ERP guarda fora das entradas que o programa lê (as de XML "
    "lido, XML_ENTRADA 1): não gerada; %s";
const char* const kMotivoNotaEmPapel =
    "nota em papel, sem XML a ler, que o ERP guarda fora das entradas que o programa lê (as de XML lido, XML_ENTRADA "
    "1): não gerada; %s (o total soma as notas)";
const char* const kMarqueComoLida = "marque no ERP a entrada como lida (XML_ENTRADA 1)";
// A model the ERP holds that is none of the documents' codes: neither an NF-e to read nor a paper invoice, until the
// ERP says which.
const char* const kModeloDesconhecido =
    "entrada de modelo desconhecido (MODELODOCUMENTO que não é código de modelo de documento fiscal), que o ERP "
    "guarda sem o XML lido, do fornecedor %s: não gerada; %s";
const char* const kMotivoModeloDesconhecido =
    "entrada de modelo desconhecido (MODELODOCUMENTO que não é código de modelo de documento fiscal), que o ERP "
    "guarda sem o XML lido: não gerada; %s (o total soma as entradas)";
const char* const kInformeOModelo =
    "informe no ERP o modelo do documento e, se NF-e, dê entrada à nota pela leitura do seu XML, ou, se nota em "
    "papel, marque a entrada como lida (XML_ENTRADA 1)";
// A supplier abroad issues no document of this file: the import is the company's own entry.
const char* const kImportacao =
    "documento de importação, do fornecedor %s, que o ERP guarda como entrada de terceiros, sem XML: não gerado, pois "
    "a importação se escritura pela nota de entrada emitida pela própria empresa; %s";
const char* const kMotivoImportacao =
    "documento de importação (de fornecedor no exterior, ou com item de CFOP iniciado em 3) que o ERP guarda como "
    "entrada de terceiros, sem XML: não gerado, pois a importação se escritura pela nota de entrada emitida pela "
    "própria empresa; %s (o total soma os documentos)";
// %s: where the editor adds the C100, then its items and its analytic register.
const char* const kLanceAEntrada = "lance-a %s, com os seus itens (%s) e o seu registro analítico (%s)";
// %s: the supplier's name, its CNPJ/CPF.
const char* const kFornecedor = "%s (CNPJ/CPF %s)";
const char* const kSemNome = "sem nome no ERP";

// The supplier of an entry of kEntradasSemXML, by its name and, where the ERP has it, its CNPJ/CPF.
QString Fornecedor(Dataset& nf)
{
    QString nome = nf.FieldByName("FORNECEDOR_NOME").AsString().trimmed();
    if (nome.isEmpty())
        nome = QString::fromUtf8(kSemNome);
    const QString documento = nf.FieldByName("FORNECEDOR_CPF_CNPJ").AsString().trimmed();
    return documento.isEmpty() ? nome : Format(QString::fromUtf8(kFornecedor), {nome, documento});
}

// An import: a supplier abroad, or an item whose entry CFOP begins with 3 as the entry's C170 would take it (the
// company's own, else the supplier's exit CFOP turned, 7 to 3, else the document's). Items left on the first.
bool Importacao(Dataset& nf, Dataset& itens)
{
    if (nf.FieldByName("FORNECEDOR_NO_EXTERIOR").AsInteger() == 1)
        return true;
    bool importacao = false;
    for (itens.First(); !importacao && !itens.Eof(); itens.Next()) {
        const QString propria = SomenteNumeros(Txt(itens, "CFOPENTRADA"));
        const QString doFornecedor =
            SomenteNumeros(Tem(itens, "CFOPPRODUTO") ? Txt(itens, "CFOPPRODUTO") : Txt(nf, "CFOP"));
        importacao = propria.isEmpty() ? doFornecedor.startsWith(u'3') || doFornecedor.startsWith(u'7')
                                       : propria.startsWith(u'3');
    }
    itens.First();
    return importacao;
}

// How the report names an entry without its XML: the note, its entry's reason, what to do.
struct TSemXML {
    const char* Nota;
    const char* Motivo;
    QString Providencia;
};

// Names each entry of the period that the ERP holds without its XML read, which the entries' query does not take
// though EFD Contribuições writes it: by its number, date, supplier and value and what fits the document, so that
// no entry of the month is left out of this file without a word. An NF-e is read from its XML; a paper invoice,
// which has none, is marked as read; an import is the company's own entry; one of a model the ERP holds wrongly
// (none of the table's codes) is neither until the ERP says which. A document this file does not carry in C100 gets
// the note it gets with its XML read: a service, or a model of another register.
void NomearEntradasSemXML(TDMSPEDFiscal& dm, TDateTime inicio, TDateTime fim)
{
    TRelatorioGeracao& relatorio = dm.Relatorio();
    Dataset nf(dm.dbQuorda());
    nf.SetSQL(QString::fromUtf8(consultas_erp::kEntradasSemXML));
    nf.ParamByName(QStringLiteral("INICIO")).SetAsString(modulosped::TextoInicioDia(inicio));
    nf.ParamByName(QStringLiteral("FINAL")).SetAsString(modulosped::TextoFimDia(fim));
    nf.Open();
    Dataset itens(dm.dbQuorda());
    itens.SetSQL(QString::fromUtf8(consultas_erp::kItensEntradaSemXML));
    const TEscrituracao e = TEscrituracao::IcmsIpi;
    const auto adicionar = [e](const char* registro) { return RotaNoEditor(e, QLatin1String(registro), "Adicionar"); };
    const QString noEditor = Format(QString::fromUtf8(kLanceAEntrada),
                                    {NoEditor(e, QStringLiteral("C100"), "Adicionar"), adicionar("C170"),
                                     adicionar("C190")});
    const TSemXML nfe{kEntradaSemXML, kMotivoEntradaSemXML, Providencia(e, QString::fromUtf8(kLeiaOXML), noEditor)};
    const TSemXML papel{kNotaEmPapel, kMotivoNotaEmPapel,
                        Providencia(e, QString::fromUtf8(kMarqueComoLida), noEditor)};
    const TSemXML importacao{kImportacao, kMotivoImportacao, ProvidenciaImportacao(e)};
    const TSemXML desconhecido{kModeloDesconhecido, kMotivoModeloDesconhecido,
                               Providencia(e, QString::fromUtf8(kInformeOModelo), noEditor)};
    for (nf.First(); !nf.Eof(); nf.Next()) {
        const TDateTime emissao = ComoData(nf.FieldByName("EMISSAO"));
        const TDateTime entrada = ComoData(nf.FieldByName("ENTREGA"));
        // Placed by the rule that places the entries written, so that it is named in the one month it belongs to.
        if (LugarDaEntrada(e, emissao, entrada, inicio, fim).Lugar != TLugarEntrada::Dentro)
            continue;
        TDocumentoGeracao documento = Documento(nf, emissao.IsZero() ? entrada : emissao);
        documento.Chave = nf.FieldByName("NF_CONTROLE").AsString();
        relatorio.Documento(documento);
        itens.Close();
        itens.ParamByName(QStringLiteral("NF_CONTROLE")).SetValue(nf.FieldByName("NF_CONTROLE").Value());
        itens.Open();
        const QString modelo = ModeloDocumento(nf);
        if (documentos_c100::EntradaDeServico(nf, itens)) {
            documentos_c100::AnotarDocumentoDeServico(dm, nf);
            continue;
        }
        if (!documentos_c100::ModeloDeEntrada(modelo)) {
            camposc100::AnotarModeloForaDoC100(relatorio, modelo);
            continue;
        }
        const TSemXML& tipo = Importacao(nf, itens)           ? importacao
                              : !ModeloConhecido(nf)          ? desconhecido
                              : modelo == QLatin1String("55") ? nfe
                                                              : papel;
        const Currency valor = Exato(nf, "VALORNF");
        relatorio.AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("VL_DOC"), FormatFixedRaw4(valor.raw(), 2, true),
                             Format(QString::fromUtf8(tipo.Nota), {Fornecedor(nf), tipo.Providencia}),
                             {.Texto = Format(QString::fromUtf8(tipo.Motivo), {tipo.Providencia}), .Montante = valor});
    }
    relatorio.SemDocumento();
}

} // namespace

int TDMSPEDFiscal::GerarEFDFiscal(TDateTime DataInicial, TDateTime DataFinal, int Finalidade, int Perfil,
                                  int PeriodoApuracaoIPI, bool GerarCupomFiscal, bool GerarC170,
                                  bool ACupomSATConsolidado, int ARegimeTributario)
{
    FPeriodoInicial = DataInicial;
    FPeriodoFinal = DataFinal;
    FFinalidade = Finalidade;
    FPerfil = Perfil;
    FPeriodoApuracaoIPI = PeriodoApuracaoIPI;
    FGerarC170 = GerarC170;
    FCupomSATConsolidado = ACupomSATConsolidado;
    FContParticipante = 0;

    TJanelaProgresso janela;
    TRelatorioGeracao& relatorio = Relatorio();
    relatorio.Iniciar();
    *FUltimasEntradas = TUltimasEntradas();
    // Stamped before the transaction: inside it the keep-alive row would stay locked until the commit.
    Conectar();
    // The whole filing or nothing: a failure midway must not leave a filing that looks complete.
    FSped->StartTransaction();
    TGeracaoAtiva ativa(relatorio);
    std::vector<Dataset*> registros = RegisterDatasets(), consultas;
    if (Modulo2)
        registros.insert(registros.end(), Modulo2->RegisterDatasets().begin(), Modulo2->RegisterDatasets().end());
    for (const modulosped::TLeituraDetalhe* l = consultas_erp::kLeiturasGeracao; l->Nome; ++l) {
        Dataset* ds = Dataset_(QString::fromLatin1(l->Nome));
        consultas.push_back(ds || !Modulo2 ? ds : Modulo2->Dataset_(QString::fromLatin1(l->Nome)));
    }
    modulosped::TGeracaoRapida rapida(*FSped, *Tbl0000, registros, consultas, consultas_erp::kLeiturasGeracao);
    int id = 0;
    try {
        Mensagem(QStringLiteral("Abrindo datasets 1..4"));
        FiltrarPeriodo(*TblMovimentoTanque, "DATAHORA", FPeriodoInicial, FPeriodoFinal);
        Conectar();
        Mensagem(QStringLiteral("Abrindo datasets 2..4"));
        FiltrarPeriodo(*tblPDV, "DATA_ABERTURA", FPeriodoInicial, FPeriodoFinal);
        Conectar();
        Abrir(*tblPDV);
        Conectar();
        Mensagem(QStringLiteral("Abrindo datasets 3..4"));
        Abrir(*TblMovimentoTanque);
        Conectar();
        Mensagem(QStringLiteral("Abrindo datasets 4..4"));
        Abrir(*TblBombaCombustivel);

        Abrir(*TblNFEmitidas);
        Abrir(*TblNFEmitidas2);
        Abrir(*TblNFTerceiros);
        Abrir(*TblContaPagar);
        long long barra1 = 0;
        BarraTotal(1, static_cast<long long>(TblNFEmitidas->RecordCount()) + TblNFEmitidas2->RecordCount() +
                          TblNFTerceiros->RecordCount() + tblPDV->RecordCount() + TblMovimentoTanque->RecordCount() +
                          TblBombaCombustivel->RecordCount() + TblContaPagar->RecordCount() + 1);
        Barra(1, 0);

        GerarRegistro0000();
        id = Tbl0000->FieldByName("Registro0000Id").AsInteger();

        // Entries
        Mensagem(QStringLiteral("Gerando blocos C e E  de entradas"));
        Conectar();
        for (TblNFTerceiros->First(); !TblNFTerceiros->Eof(); TblNFTerceiros->Next()) {
            const TDateTime emissao = ComoData(TblNFTerceiros->FieldByName("EMISSAO"));
            const TDateTime entrada = ComoData(TblNFTerceiros->FieldByName("ENTREGA"));
            const TLugarEntrada lugar =
                LugarDaEntrada(TEscrituracao::IcmsIpi, emissao, entrada, FPeriodoInicial, FPeriodoFinal);
            const bool processada = TblNFTerceiros->FieldByName("PROCESSADO").AsInteger() == 1;
            const bool nomeada = processada && (lugar.Lugar != TLugarEntrada::Fora ||
                                                EntradaAlemDoMesSeguinte(TEscrituracao::IcmsIpi, emissao, entrada,
                                                                         FPeriodoInicial, FPeriodoFinal));
            // A service received (an NFS-e) is of no period of this file: named as such wherever it would be named.
            const bool servico = nomeada && documentos_c100::DocumentoDeServico(*this, false);
            if (nomeada) {
                // Named by its issue, as its DT_DOC, whatever date placed it.
                relatorio.Documento(Documento(*TblNFTerceiros, emissao.IsZero() ? entrada : emissao));
                // Named with the document, whether or not its registers come to be written.
                if (servico)
                    documentos_c100::AnotarDocumentoDeServico(*this, *TblNFTerceiros);
                else
                    NomearEntrada(TEscrituracao::IcmsIpi, relatorio, QStringLiteral("C100"), emissao, entrada,
                                  FPeriodoInicial, FPeriodoFinal);
            }
            if (lugar.Lugar == TLugarEntrada::Dentro && processada && !servico) {
                Dataset& itens = *TblNFTerceirosItens;
                if (itens.IsEmpty() && FGerarBlocoC)
                    documentos_c100::SemItens(*this);
                BarraTotal(2, itens.RecordCount());
                Barra(2, 0);
                int n = 0;
                for (itens.First(); !itens.Eof(); itens.Next()) {
                    ++n;
                    if (FGerarBlocoC)
                        GerarRegistrosNF(false, n);
                    Barra(2, n);
                }
                Barra(2, 0);
                if (!itens.IsEmpty() && FGerarBlocoC)
                    GerarRegistrosComplementaresC100(false);
                AtualizarRegistro0990();
            }
            Barra(1, ++barra1);
        }
        NomearEntradasSemXML(*this, FPeriodoInicial, FPeriodoFinal);

        // Own invoices
        Mensagem(QStringLiteral("Gerando blocos C e E  de saidas"));
        for (TblNFEmitidas->First(); !TblNFEmitidas->Eof(); TblNFEmitidas->Next()) {
            const TDateTime data = DataSaida(*TblNFEmitidas);
            const int status = TblNFEmitidas->FieldByName("STATUS").AsInteger();
            if (data.IsZero()) {
                // Of no period: named by every generation, written by none.
                relatorio.Documento(Documento(*TblNFEmitidas, data));
                relatorio.AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("DT_DOC"), QString(""),
                                     QString::fromUtf8(kSaidaSemData));
            } else if (data >= FPeriodoInicial && data <= FPeriodoFinal &&
                (TblNFEmitidas->FieldByName("PROCESSADO").AsInteger() == 1 || status == 4 || status == 5 ||
                 status == 6)) {
                relatorio.Documento(Documento(*TblNFEmitidas, DataDocumento(*TblNFEmitidas)));
                Dataset& itens = *TblNFItens;
                // A service rendered (an NFS-e) is named, not written. A voided range has no items of its own.
                const bool servico = status != 6 && documentos_c100::DocumentoDeServico(*this, true);
                BarraTotal(2, itens.RecordCount());
                Barra(2, 0);
                if (servico) {
                    documentos_c100::AnotarDocumentoDeServico(*this, *TblNFEmitidas);
                } else if (status == 6) {
                    // A voided number range gets its document registers only, whatever block C's switch says.
                    GerarRegistrosNF(true, 0);
                } else if (itens.IsEmpty()) {
                    // Without items: a cancelled or denied document keeps its key fields, a regular one is named.
                    if (FGerarBlocoC)
                        GerarRegistrosNF(true, 0);
                } else {
                    int n = 0;
                    for (itens.First(); !itens.Eof(); itens.Next()) {
                        ++n;
                        if (FGerarBlocoC)
                            GerarRegistrosNF(true, n);
                        Barra(2, n);
                    }
                }
                Barra(2, 0);
                if (TblNFLoteNF->Active()) {
                    TblNFLoteNF->Last();
                    TblNF_NFE->Last();
                }
                if (!servico && !itens.IsEmpty() && status != 4 && status != 5 && FGerarBlocoC)
                    GerarRegistrosComplementaresC100(true);
                AtualizarRegistro0990();
            }
            Barra(1, ++barra1);
        }

        // NFC-e
        for (TblNFEmitidas2->First(); !TblNFEmitidas2->Eof(); TblNFEmitidas2->Next()) {
            const TDateTime data = DataSaida(*TblNFEmitidas2);
            const int status = TblNFEmitidas2->FieldByName("STATUS").AsInteger();
            if (data >= FPeriodoInicial && data <= FPeriodoFinal &&
                (TblNFEmitidas2->FieldByName("PROCESSADO").AsInteger() == 1 || status == 3 || status == 4 ||
                 status == 6)) {
                relatorio.Documento(Documento(*TblNFEmitidas2, DataDocumento(*TblNFEmitidas2), true));
                Dataset& itens = *TblNFItens2;
                BarraTotal(2, itens.RecordCount());
                Barra(2, 0);
                // Without items: a cancelled coupon keeps its key fields, a regular one is named.
                if (itens.IsEmpty() && FGerarBlocoC)
                    GerarRegistrosNFCe(true, 0);
                int n = 0;
                for (itens.First(); !itens.Eof(); itens.Next()) {
                    ++n;
                    if (FGerarBlocoC)
                        GerarRegistrosNFCe(true, n);
                    Barra(2, n);
                }
                Barra(2, 0);
                AtualizarRegistro0990();
            }
            Barra(1, ++barra1);
        }

        // Payables
        Mensagem(QStringLiteral("Gerando blocos C500 e D500 de pagamentos"));
        TDMSPEDFiscal2* modulo2 = Modulo2;
        for (TblContaPagar->First(); !TblContaPagar->Eof();) {
            const int linhasD = modulo2 ? modulo2->_LinhasD : 0;
            const Field& amortizacao = TblContaPagar->FieldByName("ULTIMAAMORTIZACAO");
            const TDateTime data = ComoData(amortizacao);
            if (data >= FPeriodoInicial && data <= FPeriodoFinal && TemValor(amortizacao)) {
                Dataset& p = *TblContaPagar;
                relatorio.Documento({p.FieldByName("MODELODOCUMENTO").AsString(), p.FieldByName("SERIE").AsString(),
                                     p.FieldByName("NUMERODOCUMENTO").AsString(), ComoData(p.FieldByName("EMISSAO"))});
                if (FGerarBlocoC)
                    GerarRegistroC500();
                if (FGerarBlocoD)
                    GerarRegistroD500();
            }
            TblContaPagar->Next();
            // Each D500 or D590 line counted once, by the second module's rules.
            if (modulo2)
                FLinhasD += modulo2->_LinhasD - linhasD;
            AtualizarRegistro0990();
            Barra(1, ++barra1);
        }

        relatorio.SemDocumento();
        Conectar();
        Mensagem(QStringLiteral("Gerando bloco H"));
        GerarBlocoH();
        Mensagem(QStringLiteral("Gerando bloco 1"));
        GerarRegistro1010();
        Mensagem(QStringLiteral("Gerando bloco B"));
        FecharBlocoB();
        Mensagem(QStringLiteral("Gerando bloco D"));
        FecharBlocoD();
        Mensagem(QStringLiteral("Gerando bloco G"));
        FecharBlocoG();

        Mensagem(QStringLiteral("Gerando bloco C SAT CFe"));
        if (FGerarBlocoC) {
            GerarBlocoCSAT(GerarCupomFiscal, true);
            documentos_c100::ConferirTotaisC100(*this);
        }

        // Block E from the registers just stored, as "Recalcular SPED" works it out.
        relatorio.SemDocumento();
        Mensagem(QStringLiteral("Gerando bloco E"));
        if (FGerarBlocoE) {
            ApurarBlocoE(FPeriodoApuracaoIPI);
        } else {
            Tbl0000->Edit();
            Tbl0000->FieldByName("RegistroE990QTD_LIN_E").SetAsInteger(FLinhasE);
            Tbl0000->Post();
        }

        if (FGerarBloco1) {
            TblTanquePosto->Open();
            if (!TblTanquePosto->IsEmpty()) {
                Mensagem(QStringLiteral("Gerando bloco 1 de combustiveis"));
                GerarBloco1Combustiveis();
            }
            TblTanquePosto->Close();
        }

        if (AtividadeComBlocoK()) {
            Mensagem(QStringLiteral("Gerando bloco K"));
            GerarBlocoK();
        } else {
            Tbl0000->Edit();
            Tbl0000->FieldByName("RegistroK990QTD_LIN_K").SetAsInteger(2);
            Tbl0000->Post();
        }
        IndicarMovimento();
        FSped->Commit();
    } catch (Exception& e) {
        relatorio.NomearErro(e);
        DesfazerGeracao();
        throw;
    } catch (...) {
        DesfazerGeracao();
        throw;
    }
    return id;
}

void TDMSPEDFiscal::DesfazerGeracao()
{
    modulosped::DesfazerGeracao(*FSped, RegisterDatasets(), nullptr);
}

void TDMSPEDFiscal::AtualizarRegistro0990()
{
    Tbl0000->Edit();
    Tbl0000->FieldByName("Registro0990QTD_LIN").SetAsInteger(FLinhas0);
    Tbl0000->Post();
}

void TDMSPEDFiscal::IndicarMovimento(const std::vector<const char*>& colunas)
{
    // Block 0's 0005 lives in the filing row; blocks B and G have no registers here.
    static const std::vector<regras::TAbertura> kAberturas = {
        {"Regstro0001IND_MOV", {}, true},
        {"RegistroB001IND_MOV", {}},
        {"RegistroC001IND_MOV", {"C100", "C400<C001", "C500", "C800", "C860"}},
        {"RegistroD001IND_MOV", {"D100", "D500"}},
        {"RegistroE001IND_MOV", {"E100", "E200", "E500"}},
        {"RegistroG001IND_MOV", {}},
        {"RegistroH001IND_MOV", {"H005"}},
        {"RegistroK001IND_MOV", {"K100"}},
        {"Registro1001IND_MOV", {"1010", "1300", "1350", "1600"}},
    };
    regras::IndicarMovimento(*FSped, *Tbl0000, kAberturas, colunas);
}

namespace {

// The closing of a block that the generation leaves without registers of its own.
void FecharBloco(Dataset& tbl0000, const char* bloco, int& linhas)
{
    const QString b = QString::fromLatin1(bloco);
    linhas += 2;
    tbl0000.Edit();
    tbl0000.FieldByName("Registro" + b + "990QTD_LIN_" + b).SetAsInteger(linhas);
    tbl0000.Post();
}

} // namespace

void TDMSPEDFiscal::FecharBlocoB()
{
    FecharBloco(*Tbl0000, "B", FLinhasB);
    IndicarMovimento({"RegistroB001IND_MOV"});
}
void TDMSPEDFiscal::FecharBlocoD()
{
    FecharBloco(*Tbl0000, "D", FLinhasD);
    IndicarMovimento({"RegistroD001IND_MOV"});
}
void TDMSPEDFiscal::FecharBlocoG()
{
    FecharBloco(*Tbl0000, "G", FLinhasG);
    IndicarMovimento({"RegistroG001IND_MOV"});
}
