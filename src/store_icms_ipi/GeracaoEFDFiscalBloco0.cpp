// Block 0 of a generated EFD ICMS/IPI filing: the filing row with its single-valued registers and the
// find-or-add builders of participants, units, items, natures of operation and notes.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

using namespace geracao;

namespace {

// The filing row on which Tbl0000 stands. Every block 0 lookup and insert keys on this id, so rows
// of other filings in the same tables are never matched or reused.
QVariant IdArquivo(Dataset& tbl0000) { return tbl0000.FieldByName("Registro0000Id").Value(); }

// Removes only dots: "12.345.678" becomes "12345678", while hyphens, slashes and spaces stay as
// the ERP typed them.
QString SemPontos(QString texto) { return texto.remove(QLatin1Char('.')); }

// Fields 0150 requires of a participant of Brazil (COD_PAIS of any): the validator refuses the file while one is
// empty.
// %s: what to do.
const char* const kSemMunicipio = "participante sem município no cadastro do ERP; %s";
const char* const kSemEndereco = "participante sem endereço no cadastro do ERP; %s";
// Used by GerarRegistro0400 only when neither the ERP's text nor the CFOP table gives the nature a
// description. The nature is still inserted with an empty DESCR_NAT.
const char* const kNaturezaSemDescricao = "natureza da operação sem descrição no ERP, nem na CFOP; %s";
const char* const kSemPais = "participante estrangeiro sem código de país no cadastro do ERP; %s";
const char* const kInformeONoERP = "informe-o no ERP";
const char* const kDigiteO = "digite-o %s";
const char* const kInformeADescricao = "informe a descrição no ERP";
const char* const kDigiteA = "digite-a %s";
// Marks each of these block 0 notes as one the validator refuses, unlike ContaAnaliticaSemPlano's
// note, which goes without it.
const TMotivo kRecusa{.Recusa = true};

// A person as GerarRegistro0150 gathers it before lookup and insert. CNPJ and CPF are filled only
// for a Brazilian person, so a foreign one carries both empty and is found by name.
struct TParticipante {
    QString Nome, CNPJ, CPF, CodPais, IE, CodMun, Suframa, End, Num, Compl, Bairro;
    bool SemCPF = true;
};

} // namespace

// A carriage return becomes a space and a line feed is dropped, so "a\r\nb" gives "a b". A lone
// "\n" between words joins them with nothing between.
QString TDMSPEDFiscal::LimparQuebrasLinha(const QString& Texto)
{
    QString t = Texto;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.remove(QLatin1Char('\n'));
    return t;
}

// Called with the period's final date, so a period spanning a change takes the version in force at
// its end.
QString TDMSPEDFiscal::CodigoVersaoLeiaute(TDateTime Data)
{
    // The published table: one version a year from 2013, two in 2012 (the second from July), one a year before.
    static const struct {
        int Ano, Mes;
        const char* Codigo;
    } kVersoes[] = {{2027, 1, "021"}, {2026, 1, "020"}, {2025, 1, "019"}, {2024, 1, "018"}, {2023, 1, "017"},
                    {2022, 1, "016"}, {2021, 1, "015"}, {2020, 1, "014"}, {2019, 1, "013"}, {2018, 1, "012"},
                    {2017, 1, "011"}, {2016, 1, "010"}, {2015, 1, "009"}, {2014, 1, "008"}, {2013, 1, "007"},
                    {2012, 7, "006"}, {2012, 1, "005"}, {2011, 1, "004"}, {2010, 1, "003"}, {2009, 1, "002"}};
    // The table is ordered newest first, so the first start date not after Data wins. For example,
    // 2012-09-30 fails 2013-01-01 and passes 2012-07-01, giving "006". Any date before 2009 falls
    // through to "001".
    for (const auto& v : kVersoes)
        if (Data >= EncodeDate(v.Ano, v.Mes, 1))
            return QString::fromLatin1(v.Codigo);
    return QStringLiteral("001");
}

// Inserts the single filing row and then edits that same row twice, for 0005 and for 0100. It must
// run before any other block 0 builder, since they all key on its Registro0000Id. FLinhas0
// restarts at 0 and ends at 4 here: 0000, 0001, 0005 and 0100.
void TDMSPEDFiscal::GerarRegistro0000()
{
    geracao::Conectar();
    FLinhas0 = 0;
    Dataset& e = geracao::Empresa();
    auto txt = [&e](const char* coluna) { return e.FieldByName(QString::fromLatin1(coluna)).AsString(); };
    Dataset& t = *Tbl0000;
    if (!t.Active())
        t.Open();

    t.Insert();
    t.FieldByName("EMPRESA_CONTROLE").SetAsInteger(FEmpresaControle);
    t.FieldByName("COD_VER").SetAsString(CodigoVersaoLeiaute(FPeriodoFinal));
    t.FieldByName("COD_FIN").SetAsInteger(FFinalidade);
    t.FieldByName("DT_INI").SetAsDateTime(FPeriodoInicial);
    t.FieldByName("DT_FIN").SetAsDateTime(FPeriodoFinal);
    PorTexto(t.FieldByName("Empresa_NOME"), txt("NOME"), Relatorio());
    // The ERP's column is read under the name it has ("RESGISTROFEDERAL"), keeping digits only.
    PorTexto(t.FieldByName("Empresa_CNPJ"), SomenteNumeros(txt("RESGISTROFEDERAL")), Relatorio());
    PorTexto(t.FieldByName("UF"), txt("UF"), Relatorio());
    PorTexto(t.FieldByName("Empresa_IE"), SemPontos(txt("IE")), Relatorio());
    PorTexto(t.FieldByName("COD_MUN"), txt("CODIGOIBGE"), Relatorio());
    PorTexto(t.FieldByName("Empresa_IM"), SemPontos(txt("IM")), Relatorio());
    PorTexto(t.FieldByName("SUFRAMA"), txt("SUFRAMA"), Relatorio());
    t.FieldByName("PerfilArquivo").SetAsInteger(FPerfil);
    const QString indAtiv = txt("IND_ATIV");
    // An empty IND_ATIV in the company row defaults to 5. Any other text is taken by its integer
    // value.
    t.FieldByName("IND_ATIV").SetAsInteger(indAtiv.isEmpty() ? 5 : e.FieldByName("IND_ATIV").AsInteger());
    t.FieldByName("DATACADASTRO").SetAsDateTime(Now());
    t.FieldByName("SPEDGERADO").SetAsInteger(0);
    t.FieldByName("SPEDTipo").SetAsInteger(1);
    t.Post();
    ++FLinhas0;
    ++FLinhas0;  // 0001

    t.Edit();  // 0005
    PorTexto(t.FieldByName("Empresa_NomeFantasia"), txt("NOMEFANTASIA"), Relatorio());
    PorTexto(t.FieldByName("Empresa_CEP"), SomenteNumeros(txt("Cep")), Relatorio());
    PorTexto(t.FieldByName("Empresa_Logradouro"), txt("LOGRADOURO"), Relatorio());
    PorTexto(t.FieldByName("Empresa_LogNumero"), txt("Numero"), Relatorio());
    PorTexto(t.FieldByName("Empresa_LogComplemento"), txt("COMPLEMENTO"), Relatorio());
    PorTexto(t.FieldByName("Empresa_LogBairro"), txt("Bairro"), Relatorio());
    PorTexto(t.FieldByName("Empresa_Telefone"), SomenteNumeros(txt("TELEFONE")), Relatorio());
    PorTexto(t.FieldByName("Empresa_Fax"), QString(), Relatorio());
    PorTexto(t.FieldByName("Empresa_Email"), txt("EMAIL"), Relatorio());
    t.Post();
    ++FLinhas0;

    t.Edit();  // 0100, the accountant
    PorTexto(t.FieldByName("Registro0100NOME"), txt("Contador_Nome"), Relatorio());
    PorTexto(t.FieldByName("Registro0100CPF"), SomenteNumeros(txt("Contador_CPF")), Relatorio());
    PorTexto(t.FieldByName("Registro0100CNPJ"), SomenteNumeros(txt("Contador_CNPJ")), Relatorio());
    PorTexto(t.FieldByName("Registro0100CRC"), txt("Contador_CRC"), Relatorio());
    PorTexto(t.FieldByName("Registro0100CEP"), SomenteNumeros(txt("Contador_CEP")), Relatorio());
    PorTexto(t.FieldByName("Registro0100END"), txt("Contador_END"), Relatorio());
    PorTexto(t.FieldByName("Registro0100NUM"), txt("Contador_NUM"), Relatorio());
    PorTexto(t.FieldByName("Registro0100COMPL"), txt("Contador_COMPL"), Relatorio());
    PorTexto(t.FieldByName("Registro0100BAIRRO"), txt("Contador_BAIRRO"), Relatorio());
    PorTexto(t.FieldByName("Registro0100TELEFONE"), SomenteNumeros(txt("Contador_FONE")), Relatorio());
    PorTexto(t.FieldByName("Registro0100FAX"), SomenteNumeros(txt("Contador_FAX")), Relatorio());
    PorTexto(t.FieldByName("Registro0100EMAIL"), txt("Contador_EMAIL"), Relatorio());
    PorTexto(t.FieldByName("Registro0100COD_MUN"), txt("Contador_COD_MUN"), Relatorio());
    t.Post();
    ++FLinhas0;
    // Runs once, after the last Post, on the row that by then holds the values of 0000, 0005 and
    // 0100.
    EmpresaObrigatorios(t, true, Relatorio());
}

namespace {

// Find-or-add of a participant: by CNPJ and CPF when it has one of them, else by name.
QString GravarParticipante(TDMSPEDFiscal& dm, const TParticipante& p)
{
    Dataset& t = *dm.Tbl0150;
    const QVariant id = IdArquivo(*dm.Tbl0000);
    // With CNPJ or CPF, both columns must match, and loNullAsEmpty lets an empty value match a
    // null column. A company found this way must therefore also have an empty CPF stored. Without
    // either, the match is on the name, ignoring case. An empty result tells the caller to insert.
    const bool achou = (!p.CNPJ.isEmpty() || !p.CPF.isEmpty())
                           ? t.Locate("Registro0000Id;CNPJ;CPF", QVariantList{id, p.CNPJ, p.CPF},
                                      loCaseInsensitive | loNullAsEmpty)
                           : t.Locate("Registro0000Id;NOME", QVariantList{id, p.Nome}, loCaseInsensitive);
    return achou ? t.FieldByName("COD_PART").AsString() : QString();
}

// Called only after GravarParticipante found no row. COD_PART comes from the running
// FContParticipante, which GerarEFDFiscal sets to 0 for each generation, so the codes are numbered
// 1, 2, … within one filing.
QString InserirParticipante(TDMSPEDFiscal& dm, const TParticipante& p)
{
    TRelatorioGeracao& r = dm.Relatorio();
    Dataset& t = *dm.Tbl0150;
    t.Insert();
    ++dm.FContParticipante;
    t.FieldByName("Registro0000Id").SetValue(IdArquivo(*dm.Tbl0000));
    t.FieldByName("COD_PART").SetAsString(CodigoNumerado(dm.FContParticipante));
    PorTexto(t, "NOME", p.Nome, r);
    PorDigitos(t, "CNPJ", p.CNPJ, r);
    PorDigitos(t, "CPF", p.CPF, r);
    PorDigitos(t, "COD_PAIS", p.CodPais, r);
    // "ISENTO" is how the ERP says there is no state registration.
    if (p.CPF.isEmpty() && p.IE.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) != 0)
        PorDigitos(t, "IE", p.IE, r);
    // GerarRegistro0150 sets "1058" for every non-foreign person. A foreigner whose country code
    // is empty lands in the note below, with COD_PAIS left empty.
    const bool brasileiro = p.CodPais == QLatin1String("1058");
    // Writes COD_MUN into the Tbl0150 row being inserted, so it must stay between Insert and Post.
    dm.EnderecoParticipante(p.End, p.CodMun, p.Nome, brasileiro);
    if (!brasileiro && p.CodPais.isEmpty())
        r.Anotar(QStringLiteral("0150"), QStringLiteral("COD_PAIS"), p.Nome,
                 MotivoComProvidencia(TEscrituracao::IcmsIpi, kSemPais, kInformeONoERP, kDigiteO, "0150"),
                 kRecusa);
    PorDigitos(t, "SUFRAMA", p.Suframa, r);
    PorTexto(t, "END", p.End, r);
    PorTexto(t, "NUM", p.Num, r);
    PorTexto(t, "COMPL", p.Compl, r);
    PorTexto(t, "BAIRRO", p.Bairro.trimmed(), r);
    t.Post();
    // Each new 0150 adds one line to block 0's count; a participant found again adds none.
    ++dm.FLinhas0;
    return t.FieldByName("COD_PART").AsString();
}

// Tolerates a null or closed dataset and then does nothing.
void UltimaLinha(Dataset* ds)
{
    if (ds && ds->Active())
        ds->Last();
}

} // namespace

// Works on Tbl0150's current record, which must already be in insert or edit state. Notes about a
// missing address or municipality are made only for a Brazilian participant.
void TDMSPEDFiscal::EnderecoParticipante(const QString& Endereco, const QString& CodigoIBGE, const QString& Nome,
                                         bool Brasileiro)
{
    if (Brasileiro && Endereco.trimmed().isEmpty())
        Relatorio().Anotar(QStringLiteral("0150"), QStringLiteral("END"), Nome,
                           MotivoComProvidencia(TEscrituracao::IcmsIpi, kSemEndereco, kInformeONoERP, kDigiteO,
                                                "0150"),
                           kRecusa);
    // A municipality of zeros is no municipality: the column stays empty and the gap is listed.
    const QString municipio = SomenteNumeros(CodigoIBGE);
    // Also true for an empty code, since a count of 0 equals a size of 0. So "", "0000000" and a
    // code with no digits are all cleared and listed.
    if (municipio.count(QLatin1Char('0')) == municipio.size()) {
        Tbl0150->FieldByName("COD_MUN").Clear();
        if (Brasileiro)
            Relatorio().Anotar(QStringLiteral("0150"), QStringLiteral("COD_MUN"), Nome,
                               MotivoComProvidencia(TEscrituracao::IcmsIpi, kSemMunicipio, kInformeONoERP, kDigiteO,
                                                    "0150"),
                               kRecusa);
    } else {
        PorDigitos(*Tbl0150, "COD_MUN", municipio, Relatorio());
    }
}

// Returns the participant's COD_PART, or empty when the document should go without one. A known
// participant is returned as found, with no new row.
QString TDMSPEDFiscal::GerarRegistro0150(Dataset& Pessoa)
{
    // A document whose person the ERP does not have (or not as a client or supplier) names no participant.
    if (!Pessoa.Active() || Pessoa.IsEmpty())
        return QString();
    TParticipante p;
    p.Nome = TxtSeHouver(Pessoa, "NOME");
    // A 0150 needs a name: without one the document goes without participant (its builder lists that).
    if (!ParticipanteComNome(p.Nome, Relatorio()))
        return QString();
    // SIGLA "EX" marks a foreign person. Its CNPJ/CPF is neither read nor checked, so
    // GravarParticipante finds it by name.
    const bool estrangeiro = TxtSeHouver(Pessoa, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    TInscricao inscricao;
    if (!estrangeiro) {
        inscricao = CNPJouCPF(TxtSeHouver(Pessoa, "CPF_CNPJ"), QStringLiteral("0150"), Relatorio());
        p.CNPJ = inscricao.CNPJ;
        p.CPF = inscricao.CPF;
        // Named with each document that brings the participant, found or new.
        InscricaoConfere(inscricao, QStringLiteral("0150"), QStringLiteral("do participante ") + p.Nome, Relatorio());
    }
    QString codigo = GravarParticipante(*this, p);
    UltimaLinha(TblNFLoteNF);
    UltimaLinha(TblNF_NFE);
    if (!codigo.isEmpty())
        return codigo;
    // Reached only for a new participant, so this gap is listed once per participant.
    // InscricaoConfere above runs with every document.
    if (!estrangeiro)
        InscricaoObrigatoria(TxtSeHouver(Pessoa, "CPF_CNPJ"), inscricao, p.Nome, Relatorio());

    // A foreign participant's country is that of its own address, whatever invoice brought it in.
    p.CodPais = estrangeiro ? SomenteNumeros(TxtSeHouver(Pessoa, "CODIGOPAIS")) : QStringLiteral("1058");
    p.IE = TxtSeHouver(Pessoa, "IE");
    p.CodMun = TxtSeHouver(Pessoa, "CODIGOIBGE");
    p.Suframa = TxtSeHouver(Pessoa, "SUFRAMA");
    p.End = TxtSeHouver(Pessoa, "LOGRADOURO");
    p.Num = TxtSeHouver(Pessoa, "NUMERO");
    p.Compl = TxtSeHouver(Pessoa, "COMPLEMENTO");
    p.Bairro = TxtSeHouver(Pessoa, "BAIRRO");
    return InserirParticipante(*this, p);
}

// Returns the UNID text as stored, or empty when there is no unit.
QString TDMSPEDFiscal::GerarRegistro0190(const QString& Unidade, const QString& Descricao)
{
    // A product without a unit has no 0190: its items carry the unit empty, named by their builders.
    if (Unidade.trimmed().isEmpty())
        return QString();
    Dataset& t = *Tbl0190;
    if (!t.Active())
        t.Open();
    // A unit longer than the column is found by the text stored for it.
    const int largura = t.FieldByName("UNID").Size();
    // Lookup uses the text cut to the column's width. For a width of 6, "UNIDADE" is searched as
    // "UNIDAD". A size of 0 or less uses the unit whole.
    const QString unid = largura > 0 ? Unidade.left(largura) : Unidade;
    if (!t.Locate("Registro0000Id;UNID", QVariantList{IdArquivo(*Tbl0000), unid}, loCaseInsensitive)) {
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(IdArquivo(*Tbl0000));
        PorTexto(t, "UNID", Unidade, Relatorio());
        PorTexto(t, "DESCR", DescricaoUnidade(Unidade, Descricao, Relatorio()), Relatorio());
        t.Post();
    }
    // After a successful Locate the cursor is on the found row, and after Post it is on the new
    // one, so both cases read the same field.
    return t.FieldByName("UNID").AsString();
}

// GTIN serves as COD_ITEM. With CriarBloco false, this filing's row for that code is deleted if
// present, and GTIN is returned unchanged. Otherwise the row is found and rewritten, or added, and
// left as the current Tbl0200 record.
QString TDMSPEDFiscal::ResgatarProdutoCodigo(const QString& Nome, const QString& GTIN, const QString& UnidadeSigla,
                                             const QString& UnidadeNome, const QString& NCM, const QString& EXTIPI,
                                             const QString& GeneroCodigo, const QString& ServicoCodigo,
                                             const QString& sCOD_COMB, TTipoItem TipoItem, long double ICMSAliquota,
                                             int CEST, bool CriarBloco)
{
    Dataset& t = *Tbl0200;
    const QVariantList chave{IdArquivo(*Tbl0000), GTIN};
    if (!CriarBloco) {
        if (t.Locate("Registro0000Id;COD_ITEM", chave, loCaseInsensitive)) {
            t.Delete();
            if (FrmProgresso)
                FrmProgresso->SetMessage(FMsg);
        }
        return GTIN;
    }

    // An item code is never cut: a longer one, or none, leaves its item out.
    if (!ItemComCodigo(GTIN, Nome, Relatorio()))
        return QString();
    if (!CodigoCabe(t, "COD_ITEM", GTIN, Relatorio(), QStringLiteral("item não gerado")))
        return QString();
    // The unit first (its 0190 row); the item lines take it from UNID_INV (UnidadeDoItem).
    const QString unidade = GerarRegistro0190(UnidadeSigla, UnidadeNome);
    if (t.Locate("Registro0000Id;COD_ITEM", chave, loCaseInsensitive)) {
        t.Edit();
    } else {
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(chave[0]);
    }
    // An existing item is rewritten with the values of its latest document.
    t.FieldByName("COD_ITEM").SetAsString(GTIN);
    PorTexto(t, "DESCR_ITEM", Nome, Relatorio());
    Obrigatorio(t, "DESCR_ITEM", NomeDoItem(GTIN, Nome), Relatorio());
    // COD_BARRA is filled only when the code passes as a GTIN; otherwise it is left as it was.
    if (ValidarGTIN(GTIN))
        t.FieldByName("COD_BARRA").SetAsString(GTIN);
    t.FieldByName("UNID_INV").SetAsString(unidade);
    Obrigatorio(t, "UNID_INV", NomeDoItem(GTIN, Nome), Relatorio());
    t.FieldByName("TIPO_ITEM").SetAsString(TabelaTipoItem[TipoItem]);
    PorNCM(t, "COD_NCM", NCM, NomeDoItem(GTIN, Nome), true, Relatorio());
    t.FieldByName("EX_IPI").SetAsString(EXTIPI);
    t.FieldByName("COD_GEN").SetAsString(GeneroCodigo);
    t.FieldByName("COD_LST").SetAsString(ServicoCodigo);
    t.FieldByName("ALIQ_ICMS").SetAsInteger(0);  // the rate is accepted and not stored
    if (CEST > 0)
        t.FieldByName("CEST").SetAsInteger(CEST);
    // Each call that brings a fuel code adds one block 0 line for 0206, whether the 0200 row is
    // new or rewritten.
    if (!sCOD_COMB.isEmpty()) {
        PorDigitos(t, "Registro0206COD_COMB", sCOD_COMB, Relatorio());
        ++FLinhas0;
    }
    t.Post();
    return t.FieldByName("COD_ITEM").AsString();
}

// Reads Tbl0200's current row, so it must follow the ResgatarProdutoCodigo call for the same item,
// which leaves the cursor on that row.
void TDMSPEDFiscal::UnidadeDoItem(Dataset& Linha, int Item)
{
    Dataset& item = *Tbl0200;
    Linha.FieldByName("UNID").SetAsString(item.FieldByName("UNID_INV").AsString());
    Obrigatorio(Linha, "UNID", NomeDoItem(Txt(item, "COD_ITEM"), Txt(item, "DESCR_ITEM")), Relatorio(), Item);
}

QString TDMSPEDFiscal::GerarRegistro0400(const QString& Codigo, const QString& Descricao)
{
    if (Codigo.isEmpty())
        return QString();
    Dataset& t = *Tbl0400;
    // The key is the code's digits: "5.102" is searched and stored as "5102".
    const QString codigo = SomenteNumeros(Codigo);
    if (!t.Locate("Registro0000Id;COD_NAT", QVariantList{IdArquivo(*Tbl0000), codigo}, loCaseInsensitive)) {
        QString descricao = Descricao.trimmed();
        if (descricao.isEmpty()) {
            // A nature without a text of its own takes the CFOP's description, or is listed.
            Dataset& cfops = *TblBuscarCFOP;
            if (!cfops.Active())
                cfops.Open();
            // Scans the whole CFOP table, comparing digits only, and stops at the first row whose
            // description is not empty.
            for (cfops.First(); !cfops.Eof() && descricao.isEmpty(); cfops.Next())
                if (SomenteNumeros(cfops.FieldByName("CODIGO").AsString()) == codigo)
                    descricao = cfops.FieldByName("DESCRICAO").AsString().trimmed();
            if (descricao.isEmpty())
                Relatorio().Anotar(QStringLiteral("0400"), QStringLiteral("DESCR_NAT"), codigo,
                                   MotivoComProvidencia(TEscrituracao::IcmsIpi, kNaturezaSemDescricao,
                                                        kInformeADescricao, kDigiteA, "0400"),
                                   kRecusa);
        }
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(IdArquivo(*Tbl0000));
        PorDigitos(t, "COD_NAT", codigo, Relatorio());
        PorTexto(t, "DESCR_NAT", descricao, Relatorio());
        t.Post();
    }
    return t.FieldByName("COD_NAT").AsString();
}

namespace {

// The note of a code (its first six characters). A code already used for another text gets the first free
// number instead, so no register points to a text that is not its own. No code, no note.
QString GravarObservacao(Dataset& t, Dataset& tbl0000, const char* colunaCodigo, const QString& codigo,
                         const QString& texto)
{
    // Both 0450 and 0460 use this with their own table and code column. Matching is exact, both
    // for the code and for the text.
    const QString coluna = QString::fromLatin1(colunaCodigo);
    const QVariant arquivo = IdArquivo(tbl0000);
    QString codigoLivre = codigo.left(6);
    if (codigoLivre.isEmpty())
        return QString();
    // For example, "OBS1" is stored with text A and text B arrives. The loop tries "000001", then
    // "000002", and so on, until it finds a code stored with B, which is reused, or a free one,
    // which is inserted.
    for (int n = 1; t.Locate("Registro0000Id;" + coluna, QVariantList{arquivo, codigoLivre}); ++n) {
        if (t.FieldByName("TXT").AsString() == texto)
            return codigoLivre;
        codigoLivre = QString::number(n).rightJustified(6, QLatin1Char('0'));
    }
    t.Insert();
    t.FieldByName("Registro0000Id").SetValue(arquivo);
    t.FieldByName(coluna).SetAsString(codigoLivre);
    t.FieldByName("TXT").SetAsString(texto);
    t.Post();
    return codigoLivre;
}

} // namespace

// An empty text gives no code. Line breaks are flattened, and "|", the EFD field separator,
// becomes "-".
QString TDMSPEDFiscal::GerarRegistro0450(const QString& Codigo, const QString& Texto)
{
    if (Texto.isEmpty())
        return QString();
    return GravarObservacao(*Tbl0450, *Tbl0000, "COD_INF", Codigo.left(6),
                            LimparQuebrasLinha(Texto).replace(QLatin1Char('|'), QLatin1Char('-')));
}

QString TDMSPEDFiscal::GerarRegistro0460(const QString& Codigo, const QString& Texto)
{
    if (Texto.isEmpty())
        return QString();
    // Same as 0450, except that "|" is kept as it is.
    return GravarObservacao(*Tbl0460, *Tbl0000, "COD_OBS", Codigo.left(6), LimparQuebrasLinha(Texto));
}

// Lists, without refusal, an account a document named, since the file carries no 0500 to resolve
// it. An empty account gives no note.
void TDMSPEDFiscal::ContaAnaliticaSemPlano(const QString& Registro, const QString& Conta)
{
    const QString conta = Conta.trimmed();
    if (!conta.isEmpty())
        Relatorio().Anotar(Registro, QStringLiteral("COD_CTA"), conta,
                           QStringLiteral("conta analítica não informada: o arquivo não traz o plano de contas (0500)"));
}
