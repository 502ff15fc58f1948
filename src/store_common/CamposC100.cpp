#include "store_common/CamposC100.h"

#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <QStringList>

#include <algorithm>

namespace camposc100 {

namespace {

// %s: what to do.
const char* const kSemChave =
    "NF-e ou NFC-e sem a chave de acesso de 44 dígitos, que o validador exige nesse documento; %s";
// A third party's entry in EFD Contribuições: the guide asks its key from April 2012, its validator takes it empty.
// %s: what to do.
const char* const kSemChaveDeTerceiros =
    "NF-e de terceiros sem a chave de acesso de 44 dígitos: o guia prático a pede a partir do período de abril de "
    "2012, mas o validador aceita sem ela a entrada de documento de terceiros; %s";
const char* const kInformeAChave = "informe a chave no ERP";
// %s: where the editor shows the document.
const char* const kDigiteAChave = "digite-a %s";

// A document without participant, in every report of both files: what is missing, then what to do.
// %s: what to do.
const char* const kSemParticipante =
    "documento gravado sem COD_PART (o participante), que o validador exige de todo documento que não seja NFC-e, "
    "cancelado, denegado ou inutilizado; %s";
// %s: the person's name, its CNPJ/CPF, the role, what to do.
const char* const kPessoaForaDoPapel =
    "documento gravado sem COD_PART (o participante), que o validador exige nele: a pessoa do documento, %s "
    "(CNPJ/CPF %s), está cadastrada no ERP, mas não como %s; %s";
// What to do, the same whatever the ERP lacks (the person, its name or its role). %s: the role.
const char* const kPessoaNoERP =
    "informe no ERP a pessoa do documento, com o seu nome e marcada como %s no cadastro de pessoas (só as pessoas "
    "marcadas assim são participantes do documento)";
// %s: where the editor shows the participants, then the document.
const char* const kParticipanteNoEditor =
    "cadastre o participante no editor da escrituração (%s) e informe o seu código no documento (%s)";

// An entry of a model C100 does not take. %s: where its model goes, then the mend of a wrong model.
const char* const kModeloForaDoC100 = "documento de entrada de um modelo que o registro C100 não admite (nas entradas, "
                                      "01, 1B, 04 e 55): não gerado; %s; %s";
// %s: where the editor adds it.
const char* const kNoRegistroDoModelo = "lance-o no registro do seu modelo, se a legislação o pede, %s";
// %s: the register, where the editor adds it.
const char* const kDasContasPagas = "o seu modelo é escriturado no registro %s, que a geração faz das contas pagas no "
                                    "período, não das notas de entrada; se a conta não está entre elas, lance-a %s";
// %s: the register, its block.
const char* const kForaDoArquivo = "o seu modelo é escriturado no registro %s, do bloco %s, que nem a geração nem o "
                                   "editor da escrituração fazem: o documento fica fora deste arquivo";
const char* const kSemRegistro = "nenhum registro de entrada da escrituração admite o seu modelo: o documento fica "
                                 "fora deste arquivo";
const char* const kModeloErrado = "se o modelo está errado no ERP, corrija-o lá";
const char* const kLanceComoC100 = "lance-o %s";

// The register of an entry of a model C100 does not take: the utility bills', the transport documents', the
// communication ones'; empty for another model.
QString RegistroDoModelo(const QString& Modelo)
{
    static const QStringList kContas = {"06", "28", "29", "66"};
    static const QStringList kTransporte = {"07", "08", "8B", "09", "10", "11", "26", "27", "57", "63", "67"};
    static const QStringList kComunicacao = {"21", "22"};
    const QString m = Modelo.trimmed().toUpper();
    return kContas.contains(m)        ? QStringLiteral("C500")
           : kTransporte.contains(m)  ? QStringLiteral("D100")
           : kComunicacao.contains(m) ? QStringLiteral("D500")
                                      : QString();
}

const char* NomeDoPapel(TPapel Papel) { return Papel == TPapel::Fornecedor ? "fornecedor" : "cliente"; }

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
    const QString providencia =
        geracao::Providencia(Escrituracao, QString::fromUtf8(kInformeAChave),
                             geracao::FacaNoEditor(Escrituracao, kDigiteAChave, QStringLiteral("C100")));
    Relatorio.AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("CHV_NFE"), d.Chave.isNull() ? QString("") : d.Chave,
                         Format(QString::fromUtf8(recusa ? kSemChave : kSemChaveDeTerceiros), {providencia}),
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

QString ProvidenciaParticipante(TEscrituracao Escrituracao, const QString& Registro, TPapel Papel)
{
    return geracao::Providencia(
        Escrituracao, Format(QString::fromUtf8(kPessoaNoERP), {QString::fromUtf8(NomeDoPapel(Papel))}),
        Format(QString::fromUtf8(kParticipanteNoEditor),
               {geracao::RotaNoEditor(Escrituracao, QStringLiteral("0150"), "Adicionar"),
                geracao::RotaNoEditor(Escrituracao, Registro)}));
}

void AnotarSemParticipante(geracao::TRelatorioGeracao& Relatorio, const QString& Registro, TPapel Papel,
                           const TPessoaForaDoPapel& Pessoa)
{
    // The role the ERP holds the person outside of is the one the document needs.
    const TPapel papel = Pessoa.Nome.isEmpty() ? Papel : Pessoa.Papel;
    const QString providencia = ProvidenciaParticipante(Relatorio.Escrituracao(), Registro, papel);
    const QString texto =
        Pessoa.Nome.isEmpty()
            ? Format(QString::fromUtf8(kSemParticipante), {providencia})
            : Format(QString::fromUtf8(kPessoaForaDoPapel),
                     {Pessoa.Nome, Pessoa.Inscricao.isEmpty() ? QStringLiteral("não informado") : Pessoa.Inscricao,
                      QString::fromUtf8(NomeDoPapel(papel)), providencia});
    Relatorio.AnotarItem(Registro, 0, QStringLiteral("COD_PART"), QString(""), texto,
                         {.Recusa = true, .Regra = "obrigatorio"});
}

void AnotarParticipante(geracao::TRelatorioGeracao& Relatorio, const TDocumentoC100& d, const QString& Registro)
{
    if (FaltaParticipante(d))
        AnotarSemParticipante(Relatorio, Registro, d.Terceiros ? TPapel::Fornecedor : TPapel::Cliente, d.Pessoa);
}

void AnotarParticipanteGravado(geracao::TRelatorioGeracao& Relatorio, const TDocumentoC100& d, const QString& Registro,
                               const geracao::TDocumentoGeracao& Descricao)
{
    if (!FaltaParticipante(d))
        return;
    const geracao::TDocumentoGeracao anterior = Relatorio.DocumentoAtual();
    Relatorio.Documento(Descricao);
    AnotarParticipante(Relatorio, d, Registro);
    Relatorio.Documento(anterior);
}

void AnotarModeloForaDoC100(geracao::TRelatorioGeracao& Relatorio, const QString& Modelo)
{
    const TEscrituracao e = Relatorio.Escrituracao();
    const QString registro = RegistroDoModelo(Modelo);
    // The generations write the utility and communication bills of the paid payables, never a transport document.
    const bool dasContasPagas =
        registro == QLatin1String("C500") || (registro == QLatin1String("D500") && e == TEscrituracao::IcmsIpi);
    const QString noEditor = geracao::NoEditor(e, registro, "Adicionar");
    QString onde;
    if (registro.isEmpty())
        onde = QString::fromUtf8(kSemRegistro);
    else if (noEditor.isEmpty())
        onde = Format(QString::fromUtf8(kForaDoArquivo), {registro, registro.left(1)});
    else if (dasContasPagas)
        onde = Format(QString::fromUtf8(kDasContasPagas), {registro, noEditor});
    else
        onde = Format(QString::fromUtf8(kNoRegistroDoModelo), {noEditor});
    const QString modeloErrado =
        geracao::Providencia(e, QString::fromUtf8(kModeloErrado),
                             geracao::FacaNoEditor(e, kLanceComoC100, QStringLiteral("C100"), "Adicionar"));
    Relatorio.AnotarItem(QStringLiteral("C100"), 0, QStringLiteral("COD_MOD"), Modelo,
                         Format(QString::fromUtf8(kModeloForaDoC100), {onde, modeloErrado}));
}

} // namespace camposc100
