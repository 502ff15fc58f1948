/*
 * Answers whether layout values are valid. Document numbers go to the validator's functions
 * (ValidarCNPJ, ValidarCPF, ValidarIE, ValidarDocumento), and an empty message from them means
 * valid. Fixed codes are looked up in static lists, which are built once on first use.
 * FalhaDoCNPJouCPF picks CNPJ or CPF from the field's name and the number's length, and
 * FalhaDoNumero then checks the number's characters, length, repeated digits and check digit, in
 * that order.
 */
#include "sped/txt/OrvoSPEDCodigos.h"

#include "sped/txt/OrvoTXTRotinas.h"
#include "sped/txt/OrvoValidador.h"
#include "sped/txt/data/MunicipiosIBGE.h"

#include <QStringList>
#include <algorithm>

namespace {

// Electricity and gas (models "06" and "28").
const QStringList& ClassesConsumoEnergiaGas()
{
    static const QStringList lista = {"01", "02", "03", "04", "05", "06", "07", "08"};
    return lista;
}

// Water (model "29"): Table 4.4.2 of Ato COTEPE/ICMS nº 09, de 18 de abril de 2008.
const QStringList& ClassesConsumoAgua()
{
    static const QStringList lista = {"00", "01", "02", "03", "04", "05", "06", "07", "20", "21", "22", "23", "24",
                                      "25", "26", "27", "80", "90", "91", "92", "93", "94", "95", "96", "97", "99"};
    return lista;
}

const QStringList& CodigosGenero()
{
    // Built once, on the first call: it holds every two-digit text from "00" to "99", so i = 7
    // gives "07".
    static const QStringList lista = [] {
        QStringList codigos;
        for (int i = 0; i < 100; ++i)
            codigos.append(QString::number(i).rightJustified(2, u'0'));
        return codigos;
    }();
    return lista;
}

}  // namespace

bool CNPJValido(const QString& CNPJ)
{
    // An empty number is accepted here; otherwise a non-empty message from ValidarCNPJ means the
    // digits fail.
    return CNPJ.isEmpty() || ValidarCNPJ(CNPJ).isEmpty();
}

bool CPFValido(const QString& CPF)
{
    return CPF.isEmpty() || ValidarCPF(CPF).isEmpty();
}

namespace {

QString FalhaDoNumero(const QString& numero, const char* nome, int algarismos)
{
    if (numero.isEmpty())
        return QString();
    if (!SoDigitos(numero))
        return QStringLiteral("tem caracteres que não são algarismos");
    if (numero.size() != algarismos)
        return QStringLiteral("tem %1 algarismos; um %2 tem %3")
            .arg(numero.size())
            .arg(QLatin1String(nome))
            .arg(algarismos);
    // A number made of one repeated digit, such as eleven 1s, is refused here, before the check
    // digit is computed.
    if (numero.count(numero.at(0)) == numero.size())
        return QStringLiteral("tem todos os algarismos iguais");
    // Callers pass only 14 or 11, so anything other than 14 is checked as a CPF.
    const bool valido = algarismos == 14 ? CNPJValido(numero) : CPFValido(numero);
    return valido ? QString() : QStringLiteral("tem o dígito verificador errado");
}

}  // namespace

QString FalhaDoCNPJouCPF(const QString& Campo, const QString& Numero)
{
    const bool cnpj = Campo.contains(u"CNPJ"), cpf = Campo.contains(u"CPF");
    // This applies only to a field naming both documents. A digits-only number of, say, 13 gets
    // the combined message; text with non-digits falls through to the single-document checks
    // below.
    if (cnpj && cpf && Numero.size() != 14 && Numero.size() != 11 && SoDigitos(Numero))
        return QStringLiteral("tem %1 algarismos; um CPF tem 11 e um CNPJ, 14").arg(Numero.size());
    // Trace: a field naming both with 14 digits is checked as a CNPJ, and with 11 as a CPF. A
    // field naming only CNPJ is always checked as a CNPJ. Any other field takes the CPF path.
    if (cnpj && (!cpf || Numero.size() == 14))
        return FalhaDoNumero(Numero, "CNPJ", 14);
    return FalhaDoNumero(Numero, "CPF", 11);
}

bool UFValida(const QString& UF)
{
    return ValidarDocumento(TOrvoValTipoDocto::docUF, UF, QString()).isEmpty();
}

bool IEValidaParaUF(const QString& IE, const QString& UF)
{
    return ValidarIE(IE, UF).isEmpty();
}

bool CEPValidoParaUF(const QString& CEP, const QString& UF)
{
    return ValidarDocumento(TOrvoValTipoDocto::docCEP, CEP, UF).isEmpty();
}

// The entries are seven-digit codes without a leading zero, so comparing numbers is comparing their decimal texts.
bool CodigoMunicipioValido(std::int32_t Codigo)
{
    const auto* fim = municipios_ibge::kCodigos + municipios_ibge::kQuantidade;
    return std::find(municipios_ibge::kCodigos, fim, Codigo) != fim;
}

bool CodigoGeneroValido(const QString& Codigo)
{
    return TextoNaLista(Codigo, CodigosGenero());
}

bool CodigoConsumoValido(const QString& Modelo, const QString& Classe)
{
    if (Modelo == u"06" || Modelo == u"28")
        return TextoNaLista(Classe, ClassesConsumoEnergiaGas());
    if (Modelo == u"29")
        return TextoNaLista(Classe, ClassesConsumoAgua());
    // For any other model, no class is valid.
    return false;
}

QString CompletarZerosEsquerda(const QString& Texto, int Tamanho)
{
    // A Tamanho below the text's length gives a negative count, so the text is returned whole: "7"
    // with 3 gives "007", and "12345" with 3 gives "12345".
    const qsizetype faltam = Tamanho - Texto.size();
    return faltam > 0 ? QString(faltam, u'0') + Texto : Texto;
}
