/*
 * Helpers used while EFD ICMS/IPI C100 documents and their items are written. They choose each
 * document's number, series, model, access key, date, participant, CFOP and CST from the ERP rows,
 * and add a note to the data module's generation report wherever the ERP data is off. ICMSDosItens
 * marks, in a key set on the data module, the C100s whose ICMS comes from their items.
 * ConferirTotaisC100 runs afterwards: it consumes that set and compares every C100's totals with
 * the sums of its C190 rows. FecharBlocoC stores the block C line count on the 0000 row.
 */
#include "store_icms_ipi/DocumentosC100.h"

#include "app_common/uRotinas.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/CamposC100.h"
#include "store_common/DataDocumento.h"
#include "store_common/DocumentoServico.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <QSet>
#include <QStringList>

namespace documentos_c100 {

namespace {
// Texts of the report notes; each %s is filled through Format.
const char* const kChaveInvalida = "chave de acesso sem 44 dígitos: não gravada";
const char* const kModeloForaDaTabela = "modelo do documento não informado no ERP, ou fora da tabela: gravado 55";
const char* const kSemItens = "documento sem itens no ERP: não gerado (o C100 de um documento regular exige os seus "
                              "registros C190); informe os itens do documento no ERP e gere de novo";
const char* const kDocumentoDeServico =
    "documento de serviço, do ISS (sem modelo de documento do ICMS no ERP, só com itens de serviço), que a EFD "
    "ICMS/IPI não escritura: não gerado; a EFD Contribuições o escritura no bloco A";
const char* const kCSTQuatroDigitos = "CST de quatro dígitos: gravado %s";
const char* const kSemCST = "sem CST do ICMS no ERP: %s";
const char* const kCFOPSemCadastroSaida = "CFOP sem cadastro ativo no ERP: mantido o ICMS do documento";
const char* const kCFOPSemCadastroEntrada = "CFOP sem cadastro ativo no ERP: crédito do ICMS não tomado";
const char* const kCFOPLinhaInativa = "linha do CFOP do item inativa no ERP: tomada a linha ativa do código";
const char* const kCFOPLinhaInativaSemICMS =
    "linha do CFOP do item inativa no ERP; a linha ativa do código não lança ICMS: ICMS do item não lançado";
// The first %s is the ERP's value, the second the C190 sum.
const char* const kTotalDiferente = "o ERP informa %s; os registros C190 do documento somam %s: gravado o valor do ERP";
// What the notes of every document share; the total is what the ERP's values pass the C190 sums by.
const char* const kMotivoTotalDiferente = "o valor do ERP difere da soma dos registros C190 do documento: gravado o "
                                          "valor do ERP (o total soma as diferenças)";
// Fields 21 to 25 (the ICMS, ST and IPI totals): the validator wants the C190 sum, and the ERP's header stays as the
// user's to mend.
// %s: where the editor shows the C100, and its C190.
const char* const kMotivoTotalRecusado =
    "o valor do ERP difere da soma dos registros C190 do documento, que o validador exige neste campo: gravado o "
    "valor do ERP; corrija o C100 ou os C190 do documento no editor da escrituração (%s; %s), ou o documento no ERP, "
    "e gere de novo (o total soma as diferenças)";
}

QString NumeroDaNota(Dataset& nf)
{
    // The number taken from the access key comes first; NUMERONF is used only when the key yields
    // none.
    const QString daChave = geracao::DocumentoDaChave(nf.FieldByName("CHAVENFE").AsString()).Numero;
    return daChave.isEmpty() ? nf.FieldByName("NUMERONF").AsString() : daChave;
}

QString SerieDoCupom(Dataset& cupom)
{
    // Same rule for a coupon's series: the key's series first, otherwise SERIENF.
    const QString daChave = geracao::DocumentoDaChave(cupom.FieldByName("CHAVENFE").AsString()).Serie;
    return daChave.isEmpty() ? cupom.FieldByName("SERIENF").AsString() : daChave;
}

QString NumeroDoDocumento(TDMSPEDFiscal& dm, Dataset& nf)
{
    const QString erp = nf.FieldByName("NUMERONF").AsString();
    // A blank NUMERONF is resolved from the key by NumeroDaChave, which also receives the report;
    // otherwise NumeroDaNota still prefers the key's number over NUMERONF.
    if (erp.trimmed().isEmpty())
        return geracao::NumeroDaChave(erp, nf.FieldByName("CHAVENFE").AsString(), QStringLiteral("C100"),
                                      dm.Relatorio());
    return NumeroDaNota(nf);
}

namespace {
// The ERP's model of the document is none of the ICMS documents' table: ModeloDocumento takes it as "55".
bool ForaDaTabela(Dataset& nf)
{
    // Compares the trimmed ERP model with what ModeloDocumento returned, ignoring case; "55 "
    // matches "55", while a model ModeloDocumento replaced ("99", say, taken as "55") does not.
    return nf.FieldByName("MODELODOCUMENTO").AsString().trimmed().compare(geracao::ModeloDocumento(nf),
                                                                          Qt::CaseInsensitive) != 0;
}
} // namespace

QString ModeloDaNota(TDMSPEDFiscal& dm, Dataset& nf)
{
    const QString modelo = geracao::ModeloDocumento(nf);
    // Only a note: the replaced model is still returned and written.
    if (ForaDaTabela(nf))
        dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("COD_MOD"),
                                  QLatin1String("") + nf.FieldByName("MODELODOCUMENTO").AsString(),
                                  QString::fromUtf8(kModeloForaDaTabela));
    return modelo;
}

void SemItens(TDMSPEDFiscal& dm)
{
    dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QString(), QString(), QString::fromUtf8(kSemItens));
}

bool ModeloDeEntrada(const QString& modelo)
{
    // Exact, case-sensitive strings, so "1b" is not accepted as "1B".
    static const QSet<QString> kModelos{"01", "1B", "04", "55"};
    return kModelos.contains(modelo);
}

namespace {
// An invoice of no model of the table whose items, one at least, are all services by `deServico` (of the current
// item); its items are left on the first.
template <class F>
bool SoServicos(Dataset& nf, Dataset& itens, F deServico)
{
    // Only a document whose model falls outside the table can count as services-only.
    if (!ForaDaTabela(nf))
        return false;
    // No items means false; the loop stops at the first item that is not a service.
    bool servicos = !itens.IsEmpty();
    for (itens.First(); servicos && !itens.Eof(); itens.Next())
        servicos = deServico();
    // Rewound so the caller reads the items again from the first one.
    itens.First();
    return servicos;
}
} // namespace

bool DocumentoDeServico(TDMSPEDFiscal& dm, bool saida)
{
    // `saida` picks the issued-invoice datasets or the third-party ones for both the invoice and
    // its items.
    Dataset& nf = saida ? *dm.TblNFEmitidas : *dm.TblNFTerceiros;
    Dataset& produto = saida ? *dm.TblProdutos : *dm.TblNFTerceirosProduto;
    return SoServicos(nf, saida ? *dm.TblNFItens : *dm.TblNFTerceirosItens, [&] {
        return saida ? geracao::ItemDeServicoEmitido(nf, produto) : geracao::ProdutoDeServico(produto);
    });
}

bool EntradaDeServico(Dataset& nf, Dataset& itens)
{
    return SoServicos(nf, itens, [&] { return geracao::ProdutoDeServico(itens); });
}

void AnotarDocumentoDeServico(TDMSPEDFiscal& dm, Dataset& nf)
{
    dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("COD_MOD"),
                              QLatin1String("") + nf.FieldByName("MODELODOCUMENTO").AsString(),
                              QString::fromUtf8(kDocumentoDeServico));
}

QString ChaveDoDocumento(TDMSPEDFiscal& dm, const QString& texto, const QString& modelo, const QString& codSit)
{
    const QString digitos = SomenteNumeros(texto);
    // Any text holding exactly 44 digits is accepted, whatever separators it has around them.
    if (digitos.size() == 44)
        return digitos;
    // Each document's own key: another document's equal text does not stand for it.
    const camposc100::TDocumentoC100 documento{.Modelo = modelo, .Situacao = codSit, .Chave = texto};
    // A required key gets the note from AnotarChave; otherwise a non-empty digit string of the
    // wrong length gets the invalid-key note, and text with no digits goes by silently. Every
    // non-44-digit case returns empty.
    if (camposc100::ChaveExigida(geracao::TEscrituracao::IcmsIpi, documento, dm.FPeriodoFinal))
        camposc100::AnotarChave(dm.Relatorio(), geracao::TEscrituracao::IcmsIpi, documento, dm.FPeriodoFinal);
    else if (!digitos.isEmpty())
        dm.Relatorio().AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("CHV_NFE"), texto,
                                  QString::fromUtf8(kChaveInvalida));
    return QString();
}

TDateTime DataDocumento(TDMSPEDFiscal& dm, TDateTime emissao, TDateTime movimento)
{
    return geracao::DataDocumento(dm.Relatorio(), QStringLiteral("C100"), emissao, movimento);
}

void SemParticipante(TDMSPEDFiscal& dm, const QString& modelo, const QString& codSit, Dataset& nf, Dataset& pessoa)
{
    const camposc100::TPapel papel =
        &pessoa == dm.TblCliente ? camposc100::TPapel::Cliente : camposc100::TPapel::Fornecedor;
    camposc100::TDocumentoC100 documento{
        .Modelo = modelo, .Situacao = codSit, .Terceiros = papel == camposc100::TPapel::Fornecedor};
    if (camposc100::FaltaParticipante(documento))
        documento.Pessoa = camposc100::PessoaForaDoPapel(nf, pessoa, papel);
    camposc100::AnotarParticipante(dm.Relatorio(), documento);
}

QString CFOPDoItem(TDMSPEDFiscal& dm, const QString& cfop, const QString& cfopDocumento, const QString& registro,
                   int item, const QString& providencia)
{
    return geracao::CFOPDoItem(cfop, cfopDocumento, registro, dm.Relatorio(), providencia, item);
}

bool CFOPSemICMS(TDMSPEDFiscal& dm, const QString& cfop, const QString& registro, Currency icms, bool saida,
                 int item, bool linhaInativa)
{
    // An empty CFOP never counts as "without ICMS".
    if (cfop.isEmpty())
        return false;
    // An unregistered CFOP is noted only when the item carries ICMS; an output keeps its ICMS
    // (false), while an input drops the credit (true), as the two messages say.
    if (!dm.CFOPCadastrado(cfop)) {
        if (icms != Currency())
            dm.Relatorio().AnotarItem(
                registro, item, QStringLiteral("CFOP"), cfop,
                QString::fromUtf8(saida ? kCFOPSemCadastroSaida : kCFOPSemCadastroEntrada));
        return !saida;
    }
    const bool semICMS = !dm.CFOPComICMS(cfop);
    // The stronger message applies only when the active line has no ICMS and the item does carry
    // some.
    if (linhaInativa)
        dm.Relatorio().AnotarItem(
            registro, item, QStringLiteral("CFOP"), cfop,
            QString::fromUtf8(semICMS && icms != Currency() ? kCFOPLinhaInativaSemICMS : kCFOPLinhaInativa));
    return semICMS;
}

QString CSTDoItem(TDMSPEDFiscal& dm, const QString& cst, const char* campo, int item)
{
    return geracao::SoDigitos(cst, QStringLiteral("C170"), QString::fromLatin1(campo), dm.Relatorio(),
                              QStringLiteral("não gravado"), item);
}

bool IdentificacaoValida(TDMSPEDFiscal& dm, const QString& numero, const QString& serie, QString& numDoc)
{
    // numDoc is filled even when the series check fails; `&&` skips the series check when the
    // number is empty.
    numDoc = geracao::NumeroDocumento(numero, QStringLiteral("C100"), dm.Relatorio());
    return !numDoc.isEmpty() &&
           geracao::CodigoCabe(*dm.TblC100, "SER", serie, dm.Relatorio(), QStringLiteral("documento não gerado"));
}

bool SituacaoSemDados(const QString& codSit)
{
    // The same four situations that ConferirTotaisC100's query leaves out.
    return codSit == QLatin1String("02") || codSit == QLatin1String("03") || codSit == QLatin1String("04") ||
           codSit == QLatin1String("05");
}

QString CSTICMS(TDMSPEDFiscal& dm, const QString& cst, const QString& registro, int item, const QString& providencia)
{
    // A blank CST is noted with the given action and returns empty without going through
    // SoDigitos.
    if (cst.trimmed().isEmpty()) {
        dm.Relatorio().AnotarItem(registro, item, QStringLiteral("CST_ICMS"), QLatin1String("") + cst,
                                  Format(QString::fromUtf8(kSemCST), {providencia}));
        return QString();
    }
    return geracao::SoDigitos(cst, registro, QStringLiteral("CST_ICMS"), dm.Relatorio(), providencia, item);
}

QString CSTItem(TDMSPEDFiscal& dm, const QString& texto, int item)
{
    const QString cst = CSTICMS(dm, texto, QStringLiteral("C170"), item);
    // Only a four-digit CST is adjusted; three digits pass through unchanged.
    if (cst.size() != 4)
        return cst;
    const QString ajustado = TDMSPEDFiscal::AjustarCSTC190(cst);
    dm.Relatorio().AnotarItem(QStringLiteral("C170"), item, QStringLiteral("CST_ICMS"), cst,
                              Format(QString::fromUtf8(kCSTQuatroDigitos), {ajustado}));
    return ajustado;
}

namespace {
// What tells a C100 apart among the filing's own documents, from a row that has its columns.
QString ChaveC100(Dataset& ds)
{
    QStringList partes;
    for (const char* coluna : {"IND_OPER", "COD_MOD", "COD_SIT", "SER", "NUM_DOC", "CHV_NFE"})
        partes << geracao::Txt(ds, coluna).toCaseFolded();
    // Each part is case-folded and joined with the 0x1f unit separator, so "A"+"BC" and "AB"+"C"
    // give different keys.
    return partes.join(QChar(0x1f));
}
} // namespace

void ICMSDosItens(TDMSPEDFiscal& dm, bool marcar)
{
    // The set is created on first use and destroyed by ConferirTotaisC100.
    if (!dm.FC100ICMSDosItens)
        dm.FC100ICMSDosItens = std::make_unique<QSet<QString>>();
    // The key is read from TblC100's current row, so this must be called while that row is the
    // C100 just written.
    const QString chave = ChaveC100(*dm.TblC100);
    if (marcar)
        dm.FC100ICMSDosItens->insert(chave);
    else
        dm.FC100ICMSDosItens->remove(chave);
}

void FecharBlocoC(TDMSPEDFiscal& dm)
{
    Dataset& t = *dm.Tbl0000;
    // Writes FLinhasC into the current 0000 row.
    t.Edit();
    t.FieldByName("RegistroC990QTD_LIN_C").SetAsInteger(dm.FLinhasC);
    t.Post();
}

void ConferirTotaisC100(TDMSPEDFiscal& dm)
{
    // Each total of C100, beside the sum of its C190 column as the query names it ("G_" and the total).
    static const char* const kTotais[] = {"VL_DOC", "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI"};
    constexpr int kQuantos = sizeof(kTotais) / sizeof(kTotais[0]);
    constexpr int kValorDocumento = 0, kBaseICMS = 1, kICMS = 2;
    Dataset q(dm.Tbl0000->GetConnection());
    // The inner join drops any C100 with no C190; ordering by id keeps one document's rows
    // together, each row repeating the C100 columns beside one C190.
    q.SetSQL(QStringLiteral(
        "SELECT C.RegistroC100Id, C.IND_EMIT, C.IND_OPER, C.COD_SIT, C.CHV_NFE, C.COD_MOD, C.SER, C.NUM_DOC, "
        "C.DT_DOC, C.VL_DOC, C.VL_BC_ICMS, C.VL_ICMS, "
        "C.VL_BC_ICMS_ST, C.VL_ICMS_ST, C.VL_IPI, G.VL_OPR AS G_VL_DOC, G.VL_BC_ICMS AS G_VL_BC_ICMS, "
        "G.VL_ICMS AS G_VL_ICMS, G.VL_BC_ICMS_ST AS G_VL_BC_ICMS_ST, G.VL_ICMS_ST AS G_VL_ICMS_ST, "
        "G.VL_IPI AS G_VL_IPI FROM REGISTROC100 C JOIN REGISTROC190 G ON G.RegistroC100Id = C.RegistroC100Id "
        "WHERE C.Registro0000Id = :ID AND COALESCE(C.COD_SIT, '') NOT IN ('02', '03', '04', '05') "
        "ORDER BY C.RegistroC100Id"));
    q.ParamByName(QStringLiteral("ID")).SetValue(dm.Tbl0000->FieldByName("Registro0000Id").Value());
    q.Open();
    geracao::TRelatorioGeracao& relatorio = dm.Relatorio();
    // Copied and then reset, so the set is consumed; a second call sees it empty.
    const QSet<QString> dosItens = dm.FC100ICMSDosItens ? *dm.FC100ICMSDosItens : QSet<QString>();
    dm.FC100ICMSDosItens.reset();
    Dataset& c100 = *dm.TblC100;
    q.First();
    while (!q.Eof()) {
        const QVariant id = q.Fields(0).Value();
        const geracao::TDocumentoGeracao documento{geracao::Txt(q, "COD_MOD"), geracao::Txt(q, "SER"),
                                                   geracao::Txt(q, "NUM_DOC"),
                                                   geracao::ComoData(q.FieldByName("DT_DOC"))};
        // Only C100s with IND_EMIT "0" that ICMSDosItens marked get their ICMS totals from the
        // sums.
        const bool icmsDosItens = geracao::Txt(q, "IND_EMIT") == QLatin1String("0") && dosItens.contains(ChaveC100(q));
        Currency informado[kQuantos], somado[kQuantos];
        // The C100's own values are read from the first row of its group.
        for (int i = 0; i < kQuantos; ++i)
            informado[i] = geracao::ValorNoArquivo(geracao::Exato(q, kTotais[i]));
        // Sums each G_ column over the group and leaves q on the next document: two C190s with
        // VL_ICMS 10.00 and 5.50 sum to 15.50.
        for (; !q.Eof() && q.Fields(0).Value() == id; q.Next())
            for (int i = 0; i < kQuantos; ++i)
                somado[i] += geracao::ValorNoArquivo(
                    geracao::Exato(q, (QByteArrayLiteral("G_") + kTotais[i]).constData()));
        // Locate moves TblC100 to this document; the base and ICMS are overwritten with the sums
        // and then match, while the other totals are still compared.
        if (icmsDosItens && c100.Locate(QStringLiteral("RegistroC100Id"), id)) {
            c100.Edit();
            for (int i : {kBaseICMS, kICMS}) {
                geracao::PorExato(c100, kTotais[i], somado[i]);
                informado[i] = somado[i];
            }
            c100.Post();
        }
        // Every differing total gets its own note, with the ERP value minus the sum as its amount:
        // 100.00 against 99.90 gives 0.10.
        for (int i = 0; i < kQuantos; ++i)
            if (informado[i] != somado[i]) {
                // VL_DOC against the C190 sum draws only a warning of the validator; the taxes' totals, a refusal.
                const bool recusa = i != kValorDocumento;
                const auto rota = [](const char* registro) {
                    return geracao::RotaNoEditor(geracao::TEscrituracao::IcmsIpi, QLatin1String(registro));
                };
                const QString motivo = recusa ? Format(QString::fromUtf8(kMotivoTotalRecusado),
                                                       {rota("C100"), rota("C190")})
                                              : QString::fromUtf8(kMotivoTotalDiferente);
                // Ties the following notes to this document; SemDocumento clears that link after
                // the loop.
                relatorio.Documento(documento);
                relatorio.AnotarItem(QStringLiteral("C100"), 0, QString::fromLatin1(kTotais[i]),
                                     geracao::TextoValor(informado[i]),
                                     Format(QString::fromUtf8(kTotalDiferente),
                                            {geracao::TextoValor(informado[i]), geracao::TextoValor(somado[i])}),
                                     {.Texto = motivo,
                                      .Recusa = recusa,
                                      .Montante = informado[i] - somado[i]});
            }
    }
    relatorio.SemDocumento();
}

} // namespace documentos_c100
