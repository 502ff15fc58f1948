// Block 0 of a generated EFD ICMS/IPI filing: the filing row with its single-valued registers and the
// find-or-add builders of participants, units, items, natures of operation and notes.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/data/Dataset.h"
#include "store_common/GeracaoApoio.h"

namespace {

QVariant IdArquivo(Dataset& tbl0000) { return tbl0000.FieldByName("Registro0000Id").Value(); }

QString SemPontos(QString texto) { return texto.remove(QLatin1Char('.')); }

// "#,000,000" with the Brazilian thousands separator: at least six digits, grouped by three.
QString CodigoParticipante(int numero)
{
    QString digitos = QString::number(numero).rightJustified(6, QLatin1Char('0'));
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char('.'));
    return digitos;
}

struct TParticipante {
    QString Nome, CNPJ, CPF, CodPais, IE, CodMun, Suframa, End, Num, Compl, Bairro;
    bool SemCPF = true;
};

} // namespace

QString TDMSPEDFiscal::LimparQuebrasLinha(const QString& Texto)
{
    QString t = Texto;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.remove(QLatin1Char('\n'));
    return t;
}

QString TDMSPEDFiscal::CodigoVersaoLeiaute(TDateTime Data)
{
    static const struct {
        int Ano;
        const char* Codigo;
    } kVersoes[] = {{2027, "021"}, {2026, "020"}, {2025, "019"}, {2024, "018"}, {2023, "017"}, {2022, "016"},
                    {2021, "015"}, {2020, "014"}, {2019, "013"}, {2018, "012"}, {2017, "011"}, {2016, "010"},
                    {2015, "009"}, {2014, "008"}, {2013, "007"}, {2011, "006"}, {2010, "005"}, {2009, "004"},
                    {2008, "003"}, {2007, "002"}};
    for (const auto& v : kVersoes)
        if (Data >= EncodeDate(v.Ano, 1, 1))
            return QString::fromLatin1(v.Codigo);
    return QStringLiteral("001");
}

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
    t.FieldByName("Empresa_NOME").SetAsString(txt("NOME"));
    t.FieldByName("Empresa_CNPJ").SetAsString(SomenteNumeros(txt("RESGISTROFEDERAL")));
    t.FieldByName("UF").SetAsString(txt("UF"));
    t.FieldByName("Empresa_IE").SetAsString(SemPontos(txt("IE")));
    t.FieldByName("COD_MUN").SetAsString(txt("CODIGOIBGE"));
    t.FieldByName("Empresa_IM").SetAsString(SemPontos(txt("IM")));
    t.FieldByName("SUFRAMA").SetAsString(txt("SUFRAMA"));
    t.FieldByName("PerfilArquivo").SetAsInteger(FPerfil);
    const QString indAtiv = txt("IND_ATIV");
    t.FieldByName("IND_ATIV").SetAsInteger(indAtiv.isEmpty() ? 5 : e.FieldByName("IND_ATIV").AsInteger());
    t.FieldByName("DATACADASTRO").SetAsDateTime(Now());
    t.FieldByName("SPEDGERADO").SetAsInteger(0);
    t.FieldByName("SPEDTipo").SetAsInteger(1);
    t.Post();
    ++FLinhas0;

    t.Edit();
    t.FieldByName("Regstro0001IND_MOV").SetAsInteger(0);
    t.FieldByName("RegistroC001IND_MOV").SetAsInteger(1);
    t.Post();
    ++FLinhas0;

    t.Edit();  // 0005
    t.FieldByName("Empresa_NomeFantasia").SetAsString(txt("NOMEFANTASIA"));
    t.FieldByName("Empresa_CEP").SetAsString(SomenteNumeros(txt("Cep")));
    t.FieldByName("Empresa_Logradouro").SetAsString(txt("LOGRADOURO"));
    t.FieldByName("Empresa_LogNumero").SetAsString(txt("Numero"));
    t.FieldByName("Empresa_LogComplemento").SetAsString(txt("COMPLEMENTO"));
    t.FieldByName("Empresa_LogBairro").SetAsString(txt("Bairro"));
    t.FieldByName("Empresa_Telefone").SetAsString(SomenteNumeros(txt("TELEFONE")));
    t.FieldByName("Empresa_Fax").SetAsString(QString());
    t.FieldByName("Empresa_Email").SetAsString(txt("EMAIL"));
    t.Post();
    ++FLinhas0;

    t.Edit();  // 0100, the accountant
    t.FieldByName("Registro0100NOME").SetAsString(txt("Contador_Nome"));
    t.FieldByName("Registro0100CPF").SetAsString(SomenteNumeros(txt("Contador_CPF")));
    t.FieldByName("Registro0100CNPJ").SetAsString(SomenteNumeros(txt("Contador_CNPJ")));
    t.FieldByName("Registro0100CRC").SetAsString(txt("Contador_CRC"));
    t.FieldByName("Registro0100CEP").SetAsString(SomenteNumeros(txt("Contador_CEP")));
    t.FieldByName("Registro0100END").SetAsString(txt("Contador_END"));
    t.FieldByName("Registro0100NUM").SetAsString(txt("Contador_NUM"));
    t.FieldByName("Registro0100COMPL").SetAsString(txt("Contador_COMPL"));
    t.FieldByName("Registro0100BAIRRO").SetAsString(txt("Contador_BAIRRO"));
    t.FieldByName("Registro0100TELEFONE").SetAsString(SomenteNumeros(txt("Contador_FONE")));
    t.FieldByName("Registro0100FAX").SetAsString(SomenteNumeros(txt("Contador_FAX")));
    t.FieldByName("Registro0100EMAIL").SetAsString(txt("Contador_EMAIL"));
    t.FieldByName("Registro0100COD_MUN").SetAsString(txt("Contador_COD_MUN"));
    t.Post();
    ++FLinhas0;
}

namespace {

// Find-or-add of a participant: by CNPJ and CPF when it has one of them, else by name.
QString GravarParticipante(TDMSPEDFiscal& dm, const TParticipante& p)
{
    Dataset& t = *dm.Tbl0150;
    const QVariant id = IdArquivo(*dm.Tbl0000);
    const bool achou = (!p.CNPJ.isEmpty() || !p.CPF.isEmpty())
                           ? t.Locate("Registro0000Id;CNPJ;CPF", QVariantList{id, p.CNPJ, p.CPF},
                                      loCaseInsensitive | loNullAsEmpty)
                           : t.Locate("Registro0000Id;NOME", QVariantList{id, p.Nome}, loCaseInsensitive);
    return achou ? t.FieldByName("COD_PART").AsString() : QString();
}

QString InserirParticipante(TDMSPEDFiscal& dm, const TParticipante& p)
{
    Dataset& t = *dm.Tbl0150;
    t.Insert();
    ++dm.FContParticipante;
    t.FieldByName("Registro0000Id").SetValue(IdArquivo(*dm.Tbl0000));
    t.FieldByName("COD_PART").SetAsString(CodigoParticipante(dm.FContParticipante));
    t.FieldByName("NOME").SetAsString(p.Nome);
    t.FieldByName("CNPJ").SetAsString(p.CNPJ);
    t.FieldByName("CPF").SetAsString(p.CPF);
    t.FieldByName("COD_PAIS").SetAsString(p.CodPais);
    if (p.CPF.isEmpty())
        t.FieldByName("IE").SetAsString(SomenteNumeros(p.IE));
    t.FieldByName("COD_MUN").SetAsString(p.CodMun);
    t.FieldByName("SUFRAMA").SetAsString(SomenteNumeros(p.Suframa));
    t.FieldByName("END").SetAsString(p.End);
    t.FieldByName("NUM").SetAsString(p.Num);
    t.FieldByName("COMPL").SetAsString(p.Compl);
    t.FieldByName("BAIRRO").SetAsString(p.Bairro.trimmed());
    t.Post();
    ++dm.FLinhas0;
    return t.FieldByName("COD_PART").AsString();
}

void UltimaLinha(Dataset* ds)
{
    if (ds && ds->Active())
        ds->Last();
}

QString Texto(Dataset& ds, const char* coluna)
{
    const Field* f = ds.FindField(QString::fromLatin1(coluna));
    return f ? f->AsString() : QString();
}

} // namespace

QString TDMSPEDFiscal::GerarRegistro0150(Dataset& Pessoa)
{
    TParticipante p;
    p.Nome = Texto(Pessoa, "NOME");
    const bool estrangeiro = Texto(Pessoa, "SIGLA").compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    if (!estrangeiro) {
        const QString digitos = SomenteNumeros(Texto(Pessoa, "CPF_CNPJ"));
        (digitos.size() == 14 ? p.CNPJ : p.CPF) = digitos;
    }
    QString codigo = GravarParticipante(*this, p);
    UltimaLinha(TblNFLoteNF);
    UltimaLinha(TblNF_NFE);
    if (!codigo.isEmpty())
        return codigo;

    p.CodPais = QStringLiteral("1058");
    if (estrangeiro && TblNFEmitidas && TblNFEmitidas->Active() && !TblNFEmitidas->IsEmpty())
        p.CodPais = Texto(*TblNFEmitidas, "PAISCODIGO");
    p.IE = Texto(Pessoa, "IE");
    p.CodMun = Texto(Pessoa, "CODIGOIBGE");
    p.Suframa = Texto(Pessoa, "SUFRAMA");
    p.End = Texto(Pessoa, "LOGRADOURO");
    p.Num = Texto(Pessoa, "NUMERO");
    p.Compl = Texto(Pessoa, "COMPLEMENTO");
    p.Bairro = Texto(Pessoa, "BAIRRO");
    return InserirParticipante(*this, p);
}

QString TDMSPEDFiscal::GerarRegistro0150Fornecedor(const QString& Nome, const QString& CPF_CNPJ)
{
    TParticipante p;
    p.Nome = Nome;
    const QString digitos = SomenteNumeros(CPF_CNPJ);
    (digitos.size() == 14 ? p.CNPJ : p.CPF) = digitos;
    const QString codigo = GravarParticipante(*this, p);
    if (!codigo.isEmpty())
        return codigo;

    Dataset& f = *TblFornecedor;
    p.CodPais = QStringLiteral("1058");
    p.IE = Texto(f, "IE");
    p.CodMun = Texto(f, "CODIGOIBGE");
    p.Suframa = Texto(f, "SUFRAMA");
    p.End = Texto(f, "LOGRADOURO");
    p.Num = Texto(f, "NUMERO");
    p.Compl = Texto(f, "Complemento");
    p.Bairro = Texto(f, "Bairro");
    return InserirParticipante(*this, p);
}

QString TDMSPEDFiscal::GerarRegistro0190(const QString& Unidade, const QString& Descricao)
{
    static const struct {
        const char* Unidade;
        const char* Descricao;
    } kUnidades[] = {{"UN", "Unidade"}, {"CX", "Caixa"},         {"L", "Litro"},      {"LT", "Litro"},
                     {"KG", "Quilograma"}, {"G", "Grama"},        {"MT", "Metro"},     {"CM", "Centímetro"},
                     {"MM", "Milímetro"}, {"MG", "Miligrama"},   {"TON", "Tonelada"}};
    Dataset& t = *Tbl0190;
    if (!t.Locate("Registro0000Id;UNID", QVariantList{IdArquivo(*Tbl0000), Unidade}, loCaseInsensitive)) {
        QString descricao = Descricao;
        if (descricao.isEmpty()) {
            descricao = Unidade;
            for (const auto& u : kUnidades)
                if (Unidade.compare(QString::fromUtf8(u.Unidade), Qt::CaseInsensitive) == 0) {
                    descricao = QString::fromUtf8(u.Descricao);
                    break;
                }
        }
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(IdArquivo(*Tbl0000));
        t.FieldByName("UNID").SetAsString(Unidade);
        t.FieldByName("DESCR").SetAsString(descricao);
        t.Post();
    }
    return t.FieldByName("UNID").AsString();
}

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

    // The unit first: its row stays current for the caller's C170.
    const QString unidade = GerarRegistro0190(UnidadeSigla, UnidadeNome);
    if (t.Locate("Registro0000Id;COD_ITEM", chave, loCaseInsensitive)) {
        t.Edit();
    } else {
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(chave[0]);
    }
    // An existing item is rewritten with the values of its latest document.
    t.FieldByName("COD_ITEM").SetAsString(GTIN);
    t.FieldByName("DESCR_ITEM").SetAsString(Nome);
    if (ValidarGTIN(GTIN))
        t.FieldByName("COD_BARRA").SetAsString(GTIN);
    t.FieldByName("UNID_INV").SetAsString(unidade);
    t.FieldByName("TIPO_ITEM").SetAsString(TabelaTipoItem[TipoItem]);
    t.FieldByName("COD_NCM").SetAsString(NCM);
    t.FieldByName("EX_IPI").SetAsString(EXTIPI);
    t.FieldByName("COD_GEN").SetAsString(GeneroCodigo);
    t.FieldByName("COD_LST").SetAsString(ServicoCodigo);
    t.FieldByName("ALIQ_ICMS").SetAsInteger(0);  // the rate is accepted and not stored
    if (CEST > 0)
        t.FieldByName("CEST").SetAsInteger(CEST);
    if (!sCOD_COMB.isEmpty()) {
        t.FieldByName("Registro0206COD_COMB").SetAsString(sCOD_COMB);
        ++FLinhas0;
    }
    t.Post();
    return t.FieldByName("COD_ITEM").AsString();
}

QString TDMSPEDFiscal::GerarRegistro0400(const QString& Codigo, const QString& Descricao)
{
    if (Codigo.isEmpty())
        return QString();
    Dataset& t = *Tbl0400;
    const QString codigo = SomenteNumeros(Codigo);
    if (!t.Locate("Registro0000Id;COD_NAT", QVariantList{IdArquivo(*Tbl0000), codigo}, loCaseInsensitive)) {
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(IdArquivo(*Tbl0000));
        t.FieldByName("COD_NAT").SetAsString(codigo);
        t.FieldByName("DESCR_NAT").SetAsString(Descricao);
        t.Post();
    }
    return t.FieldByName("COD_NAT").AsString();
}

namespace {

QString GravarObservacao(Dataset& t, Dataset& tbl0000, const char* colunaCodigo, const QString& codigo,
                         const QString& texto)
{
    const QString coluna = QString::fromLatin1(colunaCodigo);
    if (!t.Locate("Registro0000Id;" + coluna, QVariantList{IdArquivo(tbl0000), codigo})) {
        t.Insert();
        t.FieldByName("Registro0000Id").SetValue(IdArquivo(tbl0000));
        t.FieldByName(coluna).SetAsString(codigo);
        t.FieldByName("TXT").SetAsString(texto);
        t.Post();
    }
    return t.FieldByName(coluna).AsString();
}

} // namespace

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
    return GravarObservacao(*Tbl0460, *Tbl0000, "COD_OBS", Codigo.left(6), LimparQuebrasLinha(Texto));
}
