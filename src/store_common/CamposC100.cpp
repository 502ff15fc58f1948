#include "store_common/CamposC100.h"

#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"

#include <QStringList>

#include <algorithm>

namespace camposc100 {

namespace {

// %s: where the editor shows the document.
const char* const kSemChave =
    "NF-e ou NFC-e sem a chave de acesso de 44 dígitos, que o validador exige nesse documento; informe a chave no "
    "ERP e gere a escrituração de novo, ou digite-a no editor da escrituração: %s";
// A third party's entry in EFD Contribuições: the guide asks its key from April 2012, its validator takes it empty.
// %s: where the editor shows the document.
const char* const kSemChaveDeTerceiros =
    "NF-e de terceiros sem a chave de acesso de 44 dígitos: o guia prático a pede a partir do período de abril de "
    "2012, mas o validador aceita sem ela a entrada de documento de terceiros; informe a chave no ERP e gere a "
    "escrituração de novo, ou digite-a no editor da escrituração: %s";
// %s: where the editor shows the participants, then the document.
const char* const kSemParticipante =
    "documento gravado sem COD_PART (o participante), que o validador exige de todo documento que não seja NFC-e, "
    "cancelado, denegado ou inutilizado; informe a pessoa do documento e o seu nome no ERP e gere a escrituração de "
    "novo, ou cadastre o participante no editor da escrituração (%s, botão \"Adicionar\") e informe o seu código no "
    "documento (%s)";

// %s: the person's name, its CNPJ/CPF, the role twice, where the editor shows the participants, then the document.
const char* const kPessoaForaDoPapel =
    "documento gravado sem COD_PART (o participante), que o validador exige nele: a pessoa do documento, %s "
    "(CNPJ/CPF %s), está cadastrada no ERP, mas não como %s, e só as pessoas cadastradas assim são participantes do "
    "documento; marque-a como %s no cadastro de pessoas do ERP e gere a escrituração de novo, ou cadastre o "
    "participante no editor da escrituração (%s, botão \"Adicionar\") e informe o seu código no documento (%s)";

struct TAbas {
    const char* Documento;
    const char* Participantes;
};
const TAbas kContribuicoes = {"aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\"",
                              "aba \"Bloco 0\", \"Registro 0140\", \"Registro 0150\""};
const TAbas kIcmsIpi = {"aba \"Bloco C\", \"Registro C100\", botão \"Editar\"", "aba \"Bloco 0\", \"Registro 0150\""};

const TAbas& Abas(TEscrituracao e) { return e == TEscrituracao::IcmsIpi ? kIcmsIpi : kContribuicoes; }

bool SoDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool FaltaChave(TEscrituracao Escrituracao, const TDocumentoC100& d, TDateTime Fim)
{
    const QString chave = d.Chave.trimmed();
    return !(chave.size() == 44 && SoDigitos(chave)) && ChaveExigida(Escrituracao, d, Fim);
}

} // namespace

bool FaltaParticipante(const TDocumentoC100& d)
{
    static const QStringList kSemParticipanteNaLinha = {QStringLiteral("02"), QStringLiteral("03"),
                                                        QStringLiteral("04"), QStringLiteral("05")};
    return d.Participante.trimmed().isEmpty() && d.Modelo != QLatin1String("65") &&
           !kSemParticipanteNaLinha.contains(d.Situacao);
}

bool ChaveExigida(TEscrituracao Escrituracao, const TDocumentoC100& d, TDateTime Fim)
{
    if ((d.Modelo != QLatin1String("55") && d.Modelo != QLatin1String("65")) || d.Situacao == QLatin1String("05"))
        return false;
    // Before April 2012 EFD Contribuições took a third party's NF-e without its key.
    return !d.Terceiros || Escrituracao == TEscrituracao::IcmsIpi || DateOf(Fim) >= EncodeDate(2012, 4, 1);
}

bool Recusado(TEscrituracao Escrituracao, const TDocumentoC100& d, TDateTime Fim)
{
    return FaltaChave(Escrituracao, d, Fim) || FaltaParticipante(d);
}

void AnotarChave(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TDocumentoC100& d,
                 TDateTime Fim)
{
    if (!FaltaChave(Escrituracao, d, Fim))
        return;
    const QString chave = d.Chave.trimmed();
    // EFD Contribuições's validator checks a third party's key only when it is given (C100 field 09).
    const bool recusa = !(d.Terceiros && Escrituracao == TEscrituracao::Contribuicoes && chave.isEmpty());
    // The file checker's check that refuses the key as the file writes it (trimmed).
    const char* regra = !recusa ? nullptr : chave.isEmpty() ? "obrigatorio" : !SoDigitos(chave) ? "numero" : "tamanho";
    // An empty key is shown as such (valor ""), as a short one is.
    Relatorio.AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("CHV_NFE"), d.Chave.isNull() ? QString("") : d.Chave,
                         Format(QString::fromUtf8(recusa ? kSemChave : kSemChaveDeTerceiros),
                                {QString::fromUtf8(Abas(Escrituracao).Documento)}),
                         {.Recusa = recusa, .Regra = regra});
}

TPessoaForaDoPapel PessoaForaDoPapel(Dataset& Documento, Dataset& Participante, TPapel Papel)
{
    if (Participante.Active() && !Participante.IsEmpty())
        return {};
    const QVariant pessoa = Documento.FieldByName(QStringLiteral("PESSOA_CONTROLE")).Value();
    if (pessoa.isNull())
        return {};
    Dataset p(Documento.GetConnection());
    p.SetSQL(QStringLiteral("SELECT NOME, CPF_CNPJ, FORNECEDOR, CLIENTE FROM PESSOA WHERE PESSOA_CONTROLE = :PESSOA"));
    p.ParamByName(QStringLiteral("PESSOA")).SetValue(pessoa);
    p.Open();
    if (p.IsEmpty() || p.FieldByName(QStringLiteral("NOME")).AsString().trimmed().isEmpty())
        return {};
    const QString flag = Papel == TPapel::Fornecedor ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE");
    if (p.FieldByName(flag).AsInteger() == 1)
        return {};
    return {.Nome = p.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
            .Inscricao = p.FieldByName(QStringLiteral("CPF_CNPJ")).AsString().trimmed(),
            .Papel = Papel};
}

void AnotarPessoaForaDoPapel(geracao::TRelatorioGeracao& Relatorio, const QString& Registro,
                             const TPessoaForaDoPapel& Pessoa, const QString& Documento, const QString& Participantes)
{
    const QString papel = Pessoa.Papel == TPapel::Fornecedor ? QStringLiteral("fornecedor") : QStringLiteral("cliente");
    const QString inscricao = Pessoa.Inscricao.isEmpty() ? QStringLiteral("não informado") : Pessoa.Inscricao;
    Relatorio.AnotarItem(Registro, 0, QStringLiteral("COD_PART"), QString(""),
                         Format(QString::fromUtf8(kPessoaForaDoPapel),
                                {Pessoa.Nome, inscricao, papel, papel, Participantes, Documento}),
                         {.Recusa = true, .Regra = "obrigatorio"});
}

void AnotarParticipante(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TDocumentoC100& d)
{
    if (!FaltaParticipante(d))
        return;
    const TAbas& abas = Abas(Escrituracao);
    if (!d.Pessoa.Nome.isEmpty()) {
        AnotarPessoaForaDoPapel(Relatorio, QStringLiteral("C100"), d.Pessoa, QString::fromUtf8(abas.Documento),
                                QString::fromUtf8(abas.Participantes));
        return;
    }
    Relatorio.AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("COD_PART"), QString(""),
                         Format(QString::fromUtf8(kSemParticipante), {QString::fromUtf8(abas.Participantes),
                                                                      QString::fromUtf8(abas.Documento)}),
                         {.Recusa = true, .Regra = "obrigatorio"});
}

} // namespace camposc100
