// Document validator: CPF, CNPJ, UF, CEP and Inscrição Estadual, with the messages the writers pass on.
#include "sped/txt/OrvoValidador.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// One row for ConfereTabela: the document text, the complement passed beside it (the UF for CEP
// and Inscrição Estadual), and the exact message ValidarDocumento must return.
struct Caso {
    const char* documento;
    const char* complemento;
    const char* mensagem;  // "" = valid
};

// The literals here are UTF-8 with accented Portuguese text, and converting them with fromUtf8
// lets the expected messages compare character for character with what the validator returns.
QString U(const char* s) { return QString::fromUtf8(s); }

// Runs each row through the free function ValidarDocumento for one document type. A failing row
// does not stop the loop, and the streamed text names the document and complement, since the table
// has no row index.
void ConfereTabela(TOrvoValTipoDocto tipo, std::initializer_list<Caso> casos)
{
    for (const Caso& c : casos)
        EXPECT_EQ(ValidarDocumento(tipo, U(c.documento), U(c.complemento)), U(c.mensagem))
            << "documento \"" << c.documento << "\", complemento \"" << c.complemento << '"';
}

// In the CPF, CNPJ and CEP tables, a non-digit left after punctuation is removed gets the same
// length text as a wrong count. For example, "1114447773A" gets kCpfTamanho.
const char* const kCpfTamanho = "CPF deve ter 11 dígitos. (Apenas números)";
const char* const kCnpjTamanho = "CNPJ deve ter 14 dígitos. (Apenas números)";
const char* const kCepTamanho = "CEP deve ter 8 dígitos. (Apenas números)";

}  // namespace

TEST(Validador, CPF)
{
    // Two rejection texts appear here. All-equal digits give "CPF inválido !", and a failed check
    // digit gives "CPF inválido.". Blanks around the number are trimmed, and a text made only of
    // separators ends up counted as empty.
    ConfereTabela(TOrvoValTipoDocto::docCPF, {
        {"11144477735", "", ""},
        {"111.444.777-35", "", ""},
        {"529.982.247-25", "", ""},
        {" 52998224725 ", "", ""},
        {"11111111111", "", "CPF inválido !"},
        {"000.000.000-00", "", "CPF inválido !"},
        {"11144477725", "", "CPF inválido."},   // first check digit wrong
        {"11144477736", "", "CPF inválido."},   // second check digit wrong
        {"52998224752", "", "CPF inválido."},   // digits swapped
        {"1114447773", "", kCpfTamanho},
        {"111444777351", "", kCpfTamanho},
        {"1114447773A", "", kCpfTamanho},
        {"111 444 77735", "", kCpfTamanho},     // only ".", "/" and "-" are removed
        {"111,444,777,35", "", kCpfTamanho},
        {"１１１４４４７７７３５", "", kCpfTamanho},  // only ASCII digits are digits
        {"", "", "CPF não pode ser vazio."},
        {" ./- ", "", "CPF não pode ser vazio."},
    });
}

TEST(Validador, CNPJ)
{
    // Unlike CPF, a CNPJ of fourteen equal digits, zeros included, gets the ordinary check-digit
    // message. "00.000.000/0001-91" is accepted, so leading zeros are allowed.
    ConfereTabela(TOrvoValTipoDocto::docCNPJ, {
        {"11222333000181", "", ""},
        {"11.222.333/0001-81", "", ""},
        {"33.000.167/0001-01", "", ""},
        {"00.000.000/0001-91", "", ""},
        {"11222333000182", "", "CNPJ inválido."},
        {"11222333000191", "", "CNPJ inválido."},
        {"33000167000110", "", "CNPJ inválido."},
        {"00000000000000", "", "CNPJ inválido."},
        {"11111111111111", "", "CNPJ inválido."},
        {"11 222333000181", "", kCnpjTamanho},
        {"1122233300018", "", kCnpjTamanho},
        {"112223330001811", "", kCnpjTamanho},
        {"1122233300018X", "", kCnpjTamanho},
        {"", "", "CNPJ não pode ser vazio."},
    });
}

// A UF must be one whole entry of the list; a comma-joined run of codes is not a UF.
TEST(Validador, UF)
{
    // The code is trimmed and upper-cased before lookup, so "sp" and " rs " pass. The rejection
    // message echoes the text as typed, and any comma makes the whole text invalid.
    ConfereTabela(TOrvoValTipoDocto::docUF, {
        {"SP", "", ""},
        {"sp", "", ""},
        {" rs ", "", ""},
        {"EX", "", ""},
        {"TO", "", ""},
        {"AC,AL", "", "UF inválido: AC,AL"},
        {"SP,", "", "UF inválido: SP,"},
        {"C,A", "", "UF inválido: C,A"},
        {"XX", "", "UF inválido: XX"},
        {"S P", "", "UF inválido: S P"},
        {"SPA", "", "UF inválido: SPA"},
        {"", "", "UF não pode ser vazio."},
    });
}

// Each junction of two ranges: both sides belong to their own state and not to the neighbour.
TEST(Validador, CEPFaixasPorUF)
{
    // One junction point: a CEP at the edge of a range, the state that owns it, and a state it
    // must be refused for.
    struct Fronteira {
        const char* cep;
        const char* uf;
        const char* vizinha;
    };
    // Rows come in pairs on the first and last CEP of each range, ordered by CEP. RR sits inside
    // AM's numbers, and DF and GO alternate twice, so one state can own separate ranges.
    const Fronteira fronteiras[] = {
        {"01000000", "SP", "RJ"}, {"19999999", "SP", "RJ"}, {"20000000", "RJ", "SP"}, {"28999999", "RJ", "ES"},
        {"29000000", "ES", "RJ"}, {"29999999", "ES", "MG"}, {"30000000", "MG", "ES"}, {"39999999", "MG", "BA"},
        {"40000000", "BA", "MG"}, {"48999999", "BA", "SE"}, {"49000000", "SE", "BA"}, {"49999999", "SE", "PE"},
        {"50000000", "PE", "SE"}, {"56999999", "PE", "AL"}, {"57000000", "AL", "PE"}, {"57999999", "AL", "PB"},
        {"58000000", "PB", "AL"}, {"58999999", "PB", "RN"}, {"59000000", "RN", "PB"}, {"59999999", "RN", "CE"},
        {"60000000", "CE", "RN"}, {"63999999", "CE", "PI"}, {"64000000", "PI", "CE"}, {"64999999", "PI", "MA"},
        {"65000000", "MA", "PI"}, {"65999999", "MA", "PA"}, {"66000000", "PA", "MA"}, {"68899999", "PA", "AP"},
        {"68900000", "AP", "PA"}, {"68999999", "AP", "AM"}, {"69000000", "AM", "AP"}, {"69299999", "AM", "RR"},
        {"69300000", "RR", "AM"}, {"69399999", "RR", "AM"}, {"69400000", "AM", "RR"}, {"69899999", "AM", "AC"},
        {"69900000", "AC", "AM"}, {"69999999", "AC", "DF"}, {"70000000", "DF", "AC"}, {"72799999", "DF", "GO"},
        {"72800000", "GO", "DF"}, {"72999999", "GO", "DF"}, {"73000000", "DF", "GO"}, {"73699999", "DF", "GO"},
        {"73700000", "GO", "DF"}, {"76799999", "GO", "RO"}, {"76800000", "RO", "GO"}, {"76999999", "RO", "TO"},
        {"77000000", "TO", "RO"}, {"77999999", "TO", "MT"}, {"78000000", "MT", "TO"}, {"78899999", "MT", "MS"},
        {"79000000", "MS", "MT"}, {"79999999", "MS", "PR"}, {"80000000", "PR", "MS"}, {"87999999", "PR", "SC"},
        {"88000000", "SC", "PR"}, {"89999999", "SC", "RS"}, {"90000000", "RS", "SC"}, {"99999999", "RS", "SC"},
    };
    for (const Fronteira& f : fronteiras) {
        // Attaches the CEP to every failure in this iteration, so a broken boundary can be
        // located.
        SCOPED_TRACE(f.cep);
        EXPECT_EQ(ValidarDocumento(TOrvoValTipoDocto::docCEP, U(f.cep), U(f.uf)), QString());
        // An empty complement places no state restriction: the CEP only has to fall in some
        // state's range.
        EXPECT_EQ(ValidarDocumento(TOrvoValTipoDocto::docCEP, U(f.cep), QString()), QString());
        // The refusal names the state from the complement, not the state that owns the CEP.
        EXPECT_EQ(ValidarDocumento(TOrvoValTipoDocto::docCEP, U(f.cep), U(f.vizinha)),
                  U("CEP inválido para ") + U(f.vizinha) + U(" !"));
    }
}

TEST(Validador, CEP)
{
    // The complement is trimmed before lookup but not upper-cased. A CEP in no range reads "CEP
    // inválido !" without a UF, and "CEP inválido para <UF> !" with a valid UF, as with 00000000
    // and SP.
    ConfereTabela(TOrvoValTipoDocto::docCEP, {
        {"01310-100", "SP", ""},                 // Avenida Paulista
        {"70150-900", "DF", ""},                 // Palácio do Planalto
        {"01000000", "RJ", "CEP inválido para RJ !"},
        {"01000000", " SP ", ""},                // the complement is trimmed here
        {"00999999", "", "CEP inválido !"},
        {"00000000", "SP", "CEP inválido para SP !"},
        {"78900000", "", "CEP inválido !"},      // no state owns 78900000-78999999
        {"78950000", "MT", "CEP inválido para MT !"},
        {"78999999", "MS", "CEP inválido para MS !"},
        {"01000000", "sp", "UF inválido: sp"},   // the complement is not upper-cased
        {"01000000", "SP,RJ", "UF inválido: SP,RJ"},
        {"99999999", "XX", "UF inválido: XX"},
        {"0131010", "SP", kCepTamanho},
        {"013101000", "SP", kCepTamanho},
        {"0131 100", "SP", kCepTamanho},
        {"", "SP", "CEP não pode ser vazio."},
    });
}

// Published samples of each state (SINTEGRA and the state tax authorities), as printed there, and the same
// registration with a wrong check digit.
TEST(Validador, InscricaoEstadualAmostrasPorUF)
{
    // A state, one registration in its printed layout, and the bare digits of the same
    // registration with a changed check digit.
    struct Amostra {
        const char* uf;
        const char* valida;
        const char* digitoErrado;
    };
    // The wrong-digit column has no punctuation, so each pair also shows that formatting is
    // stripped before the check. BA, PE, RN, RO and SP have one row per layout they accept.
    const Amostra amostras[] = {
        {"AC", "01.004.823/001-12", "0100482300113"},
        {"AL", "240000048", "240000049"},
        {"AP", "030123459", "030123458"},
        {"AM", "99.999.999-0", "999999991"},
        {"BA", "123456-63", "12345664"},
        {"BA", "612345-57", "61234558"},
        {"BA", "1000003-06", "100000307"},
        {"CE", "06000001-5", "060000016"},
        {"DF", "07300001001-09", "0730000100108"},
        {"ES", "999999990", "999999991"},
        {"GO", "10.987.654-7", "109876548"},
        {"MA", "120000385", "120000386"},
        {"MT", "0013000001-9", "00130000018"},
        {"MS", "283422920", "283422921"},
        {"MG", "062.307.904/0081", "0623079040082"},
        {"PA", "15-999999-5", "159999996"},
        {"PB", "160000017", "160000018"},  // the registrations of Paraíba begin with 16 (check digit worked by hand)
        {"PR", "123.45678-50", "1234567851"},
        {"PE", "0321418-40", "032141841"},
        {"PE", "18.1.001.0000004-9", "18100100000048"},
        {"PI", "19.301.656-7", "193016568"},
        {"RJ", "99.999.99-3", "99999994"},
        {"RN", "20.040.040-1", "200400402"},
        {"RN", "20.0.040.040-0", "2000400401"},
        {"RS", "224/3658792", "2243658793"},
        {"RO", "101.62521-3", "101625214"},
        {"RO", "0000000062521-3", "00000000625214"},
        {"RR", "24006628-1", "240066282"},
        {"SC", "251.040.852", "251040853"},
        {"SP", "110.042.490.114", "110042490115"},
        {"SP", "P-01100424.3/002", "P011004244002"},
        {"SE", "27123456-3", "271234564"},
        {"TO", "29.01.022783-6", "29010227837"},
    };
    for (const Amostra& a : amostras) {
        // Several rows share a UF, so the trace combines the UF with the valid sample to tell them
        // apart.
        SCOPED_TRACE(std::string(a.uf) + " " + a.valida);
        EXPECT_EQ(ValidarIE(U(a.valida), U(a.uf)), QString());
        // The refusal is the prefix with the UF from the complement, then a space, then the
        // reason.
        EXPECT_EQ(ValidarIE(U(a.digitoErrado), U(a.uf)),
                  U("Insc.Estadual inválida para ") + U(a.uf) + U(" Dígito verificador inválido."));
    }
}

TEST(Validador, InscricaoEstadualRegrasEspeciais)
{
    // The complement carries the UF and, unlike for CEP, is neither trimmed nor upper-cased, so "
    // SP" is echoed with both spaces. ISENTO in any case passes even with no UF or an unknown one.
    // A registration with no UF asks for it in the complement.
    ConfereTabela(TOrvoValTipoDocto::docInscEst, {
        // ISENTO in any case, for any UF, even none or an unknown one.
        {"isento", "", ""},
        {" Isento ", "SP", ""},
        {"ISENTO", "XX", ""},
        {"ISENTA", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"", "SP", "Inscrição Estadual não pode ser vazio."},
        {"110042490114", "", "Informe a UF no campo Complemento"},
        {"110042490114", "sp", "UF inválido: sp"},
        {"110042490114", " SP", "UF inválido:  SP"},
        {"110042490114", "SP,MG", "UF inválido: SP,MG"},
        {"1", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"12A456789", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"A12345678", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"1234 5678", "SP", "Caracteres inválidos na Inscrição Estadual"},
        // "P" passes the character test everywhere and the pattern only in SP.
        {"P011004243002", "MG", "Insc.Estadual inválida para MG Dígito 1 deveria ser 0-9 "},
        {"P01100424", "SC", "Insc.Estadual inválida para SC Dígito 1 deveria ser 0-9 "},
        {"11004249011", "SP",
         "Insc.Estadual inválida para SP Tamanho inválido: Esperado 12 caracteres, mas foram digitados somente 11 "
         "caracteres."},
        {"P01100424300", "SP",
         "Insc.Estadual inválida para SP Tamanho inválido: Esperado 13 caracteres, mas foram digitados somente 12 "
         "caracteres."},
        {"123", "EX",
         "Insc.Estadual inválida para EX Tamanho inválido: Esperado 0 caracteres, mas foram digitados somente 3 "
         "caracteres."},
        {"123456789012345", "RO",
         "Insc.Estadual inválida para RO Tamanho inválido: Esperado 14 caracteres, mas foram digitados somente 15 "
         "caracteres."},
        // Pattern entries: a literal, a list, a range; the position is counted within the registration.
        {"250000048", "AL", "Insc.Estadual inválida para AL Dígito 2 deveria ser 4 "},
        {"0930000100109", "DF", "Insc.Estadual inválida para DF Dígito 2 deveria ser 7,8 "},
        {"012345678", "RO", "Insc.Estadual inválida para RO Dígito 1 deveria ser 1-9 "},
        {"29040227836", "TO", "Insc.Estadual inválida para TO Dígito 4 deveria ser 1,2,3,9 "},
        {"160000017", "CE", "Insc.Estadual inválida para CE Dígito 1 deveria ser 0 "},
        {"060000015", "PB", "Insc.Estadual inválida para PB Dígito 1 deveria ser 1 "},
        {"19100100000049", "PE", "Insc.Estadual inválida para PE Dígito 2 deveria ser 8 "},
        // BA: shorter registrations are read with leading zeros; MT: nine digits become eleven.
        {"0123456-63", "BA", ""},
        {"130000019", "MT", ""},
        {"0130000019", "MT",
         "Insc.Estadual inválida para MT Tamanho inválido: Esperado 11 caracteres, mas foram digitados somente 10 "
         "caracteres."},
        // Nine zeros: 11 - 0 is 11, replaced by 0.
        {"000000000", "SC", ""},
        {"000000000", "SE", ""},
        {"000000000", "ES", ""},
        {"000000000", "AM", ""},
        // AP: from 030170010 to 030190229 the remainder adds 9 and 11 becomes 1; from 030190230 nothing is added.
        {"030170011", "AP", ""},
        {"030170012", "AP", "Insc.Estadual inválida para AP Dígito verificador inválido."},
        {"030190231", "AP", ""},
        {"030190237", "AP", "Insc.Estadual inválida para AP Dígito verificador inválido."},
        // GO: from 101031050 to 101199979 a result of 10 becomes 1, elsewhere 0.
        {"101031051", "GO", ""},
        {"101031050", "GO", "Insc.Estadual inválida para GO Dígito verificador inválido."},
        {"101200030", "GO", ""},
        {"101200031", "GO", "Insc.Estadual inválida para GO Dígito verificador inválido."},
    });
}

TEST(Validador, ExibeDigitoCorretoAcrescentaOsDigitosCalculados)
{
    // One failing document per row, with the full message expected when the calculated digit is
    // shown, and the digits DigitoCalculado must return.
    struct Caso3 {
        TOrvoValTipoDocto tipo;
        const char* documento;
        const char* uf;
        const char* mensagem;
        const char* digito;
    };
    // For CPF and CNPJ both check digits are reported ("35", "81") even when only the second was
    // wrong. For Inscrição Estadual only the computed digit is reported.
    const Caso3 casos[] = {
        {TOrvoValTipoDocto::docCPF, "11144477736", "", "CPF inválido... Dígito calculado: 35", "35"},
        {TOrvoValTipoDocto::docCNPJ, "11222333000182", "", "CNPJ inválido... Digito calculado: 81", "81"},
        {TOrvoValTipoDocto::docInscEst, "999999991", "AM",
         "Insc.Estadual inválida para AM Dígito verificador inválido... Calculado: 0", "0"},
        // MG: the first digit (8) matches, the second is computed and reported.
        {TOrvoValTipoDocto::docInscEst, "0623079040082", "MG",
         "Insc.Estadual inválida para MG Dígito verificador inválido... Calculado: 1", "1"},
    };
    for (const Caso3& c : casos) {
        SCOPED_TRACE(c.documento);
        // A fresh validator per row keeps options and earlier results from leaking between cases.
        // Every setter is called before Validar.
        TOrvoValidador v;
        v.SetExibeDigitoCorreto(true);
        v.SetTipoDocto(c.tipo);
        v.SetDocumento(U(c.documento));
        v.SetComplemento(U(c.uf));
        // Validar returns the verdict, and MsgErro and DigitoCalculado are then read from the same
        // object.
        EXPECT_FALSE(v.Validar());
        EXPECT_EQ(v.MsgErro(), U(c.mensagem));
        EXPECT_EQ(v.DigitoCalculado(), U(c.digito));
    }
}

TEST(Validador, DocumentoNormalizadoEMensagemAntesDeValidar)
{
    TOrvoValidador v;
    v.SetTipoDocto(TOrvoValTipoDocto::docCNPJ);
    // The document is kept exactly as given, spaces and punctuation included. DoctoValidado
    // already returns the normalised digits before Validar runs.
    v.SetDocumento(QStringLiteral(" 11.222.333/0001-81 "));
    // Until Validar has run for the current document, MsgErro holds this text instead of an empty
    // string, so an empty MsgErro can be read as a pass.
    EXPECT_EQ(v.MsgErro(), U("Função Validar não foi chamada"));
    EXPECT_EQ(v.DoctoValidado(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(v.Validar());
    EXPECT_EQ(v.MsgErro(), QString());
    // After a successful CNPJ validation the calculated digits are filled in, even though
    // ExibeDigitoCorreto was never set.
    EXPECT_EQ(v.DigitoCalculado(), QStringLiteral("81"));
    EXPECT_EQ(v.Documento(), QStringLiteral(" 11.222.333/0001-81 "));

    // Setting an identical document keeps the last verdict and digits; only a different value
    // resets them.
    v.SetDocumento(QStringLiteral(" 11.222.333/0001-81 "));  // same value: nothing changes
    EXPECT_EQ(v.MsgErro(), QString());
    EXPECT_EQ(v.DigitoCalculado(), QStringLiteral("81"));

    // A new value resets MsgErro to the not-called text and clears DigitoCalculado. Normalisation
    // also upper-cases, as "ISENTO" shows, even with CNPJ as the type.
    v.SetDocumento(QStringLiteral("isento"));
    EXPECT_EQ(v.MsgErro(), U("Função Validar não foi chamada"));
    EXPECT_EQ(v.DigitoCalculado(), QString());
    EXPECT_EQ(v.DoctoValidado(), QStringLiteral("ISENTO"));

    // With a space among the ignored characters, a CPF written with spaces passes, while the CPF
    // table shows spaces refused with the defaults.
    v.SetIgnorarChar(QStringLiteral(" "));
    v.SetTipoDocto(TOrvoValTipoDocto::docCPF);
    v.SetDocumento(QStringLiteral("111 444 777 35"));
    EXPECT_TRUE(v.Validar());
}

TEST(Validador, AjustarTamanhoPreencheOuCorta)
{
    struct Caso4 {
        TOrvoValTipoDocto tipo;
        const char* documento;
        const char* uf;
        const char* docto;
        bool valido;
    };
    // With size adjustment, a short number is padded with zeros on the left and a long one is cut
    // to its leftmost characters; for example, "112223330001810" loses its final 0. The adjusted
    // text is what gets validated, so the SC registration padded to "099999993" still fails its
    // check digit.
    const Caso4 casos[] = {
        {TOrvoValTipoDocto::docCNPJ, "191", "", "00000000000191", true},
        {TOrvoValTipoDocto::docCNPJ, "112223330001810", "", "11222333000181", true},
        {TOrvoValTipoDocto::docCPF, "11144477735999", "", "11144477735", true},
        {TOrvoValTipoDocto::docCEP, "1310100", "SP", "01310100", true},
        {TOrvoValTipoDocto::docCEP, "013101009", "SP", "01310100", true},
        {TOrvoValTipoDocto::docInscEst, "99999993", "SC", "099999993", false},
        {TOrvoValTipoDocto::docInscEst, "2243658792", "RS", "2243658792", true},
    };
    for (const Caso4& c : casos) {
        SCOPED_TRACE(c.documento);
        TOrvoValidador v;
        v.SetAjustarTamanho(true);
        v.SetTipoDocto(c.tipo);
        v.SetDocumento(U(c.documento));
        v.SetComplemento(U(c.uf));
        // Streams the message so that a wrong verdict shows why the validator refused.
        EXPECT_EQ(v.Validar(), c.valido) << v.MsgErro().toStdString();
        EXPECT_EQ(v.DoctoValidado(), U(c.docto));
    }

    // Without SetAjustarTamanho, the same short CNPJ is a length error, so padding only happens
    // when asked for.
    TOrvoValidador semAjuste;
    semAjuste.SetTipoDocto(TOrvoValTipoDocto::docCNPJ);
    semAjuste.SetDocumento(QStringLiteral("191"));
    EXPECT_FALSE(semAjuste.Validar());
    EXPECT_EQ(semAjuste.MsgErro(), U(kCnpjTamanho));
}

TEST(Validador, VazioOnMsgErroERaiseExcept)
{
    TOrvoValidador v;
    v.SetTipoDocto(TOrvoValTipoDocto::docCPF);
    // With PermiteVazio, a document that is empty after separators are removed validates as true
    // instead of producing the emptiness message.
    v.SetPermiteVazio(true);
    v.SetDocumento(QStringLiteral(" - "));
    EXPECT_TRUE(v.Validar());

    QStringList recebidas;
    // The handler captures the list by reference, so the list must outlive every Validar call made
    // on v.
    v.SetOnMsgErro([&](const QString& m) { recebidas.append(m); });
    v.SetDocumento(QStringLiteral("11144477735"));
    EXPECT_TRUE(v.Validar());
    // The handler is only called on failure; a valid document delivers nothing to it.
    EXPECT_TRUE(recebidas.isEmpty());

    v.SetDocumento(QStringLiteral("11144477734"));
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(recebidas, QStringList{U("CPF inválido.")});

    // With RaiseExcept, the failure surfaces as an Exception carrying the same text MsgErro would
    // hold. ADD_FAILURE only runs if Validar returns normally.
    v.SetRaiseExcept(true);
    try {
        v.Validar();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), U("CPF inválido."));
    }
    EXPECT_EQ(recebidas.size(), 2);  // the event comes before the exception
}

// Only CPF, CNPJ, UF, Inscrição Estadual and CEP have rules; any other type is refused, never passed as valid.
TEST(Validador, TipoSemRegra)
{
    // Emptiness is reported before the type is examined. So even types without rules get an
    // emptiness message naming the type, and a value outside the enum, such as 40, is named
    // "Documento".
    EXPECT_EQ(ValidarDocumento(TOrvoValTipoDocto::docPIS, QString(), QString()), U("PIS não pode ser vazio."));
    EXPECT_EQ(ValidarDocumento(TOrvoValTipoDocto::docEmail, QStringLiteral("  "), QString()),
              U("E-Mail não pode ser vazio."));
    EXPECT_EQ(ValidarDocumento(static_cast<TOrvoValTipoDocto>(40), QString(), QString()),
              U("Documento não pode ser vazio."));
    for (TOrvoValTipoDocto tipo :
         {TOrvoValTipoDocto::docPIS, TOrvoValTipoDocto::docGTIN, static_cast<TOrvoValTipoDocto>(40)}) {
        // A non-empty document of a type without rules throws instead of returning a message.
        // Callers of ValidarDocumento must therefore be ready for an exception as well as a text.
        try {
            ValidarDocumento(tipo, QStringLiteral("12345678901"), QString());
            ADD_FAILURE() << "no exception for type " << int(tipo);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), U("Tipo de documento informado inválido!"));
        }
    }
}

TEST(CalcDigito, Calcular)
{
    // Multiplier range, starting multiplier and formula, then the expected weighted sum, remainder
    // and resulting check digit.
    struct Caso5 {
        const char* documento;
        int inicial, final_, atual;
        TOrvoCalcDigFormula formula;
        int soma, modulo, digito;
    };
    // CPF 111444777 weighted 2 up to 10 from the right sums to 162; 162 mod 11 is 8, and the digit
    // is 11 - 8 = 3. CNPJ 112223330001 sums to 102, remainder 3, digit 8. Luhn sums to 67, 67 mod
    // 10 is 7, digit 10 - 7 = 3. Empty input gives zeros for every formula. In "1A", the A takes
    // multiplier 2 and adds 0, and the 1 takes 3, giving sum 3 and digit 8.
    const Caso5 casos[] = {
        {"", 2, 9, 0, TOrvoCalcDigFormula::frModulo11, 0, 0, 0},
        {"", 2, 9, 0, TOrvoCalcDigFormula::frModulo10, 0, 0, 0},
        {"", 2, 9, 0, TOrvoCalcDigFormula::frModulo10PIS, 0, 0, 0},
        // Luhn's published example 7992739871-3: multipliers 2, 1, 2, 1 ... from the right.
        {"7992739871", 2, 1, 0, TOrvoCalcDigFormula::frModulo10, 67, 7, 3},
        // CNPJ 11.222.333/0001-81, first digit: multipliers 2..9 cycling.
        {"112223330001", 2, 9, 0, TOrvoCalcDigFormula::frModulo11, 102, 3, 8},
        // CPF 111.444.777-35, first digit: multipliers 2..10.
        {"111444777", 2, 11, 0, TOrvoCalcDigFormula::frModulo11, 162, 8, 3},
        {"1", 2, 9, 5, TOrvoCalcDigFormula::frModulo11, 5, 5, 6},   // starts at MultiplicadorAtual
        {"1", 2, 9, 10, TOrvoCalcDigFormula::frModulo11, 2, 2, 9},  // outside the range: starts at Inicial
        {"1A", 2, 9, 0, TOrvoCalcDigFormula::frModulo11, 3, 3, 8},  // a non-digit counts 0
        {"1", 1, 9, 0, TOrvoCalcDigFormula::frModulo10PIS, 1, 1, 0}, // 11 - 1 = 10 becomes 0
        {"1", 2, 9, 0, TOrvoCalcDigFormula::frModulo10PIS, 2, 2, 9},
        {"9", 12, 13, 0, TOrvoCalcDigFormula::frModulo10, 1, 1, 9}, // 108: its first two digits, 1 + 0
    };
    for (const Caso5& c : casos) {
        SCOPED_TRACE(c.documento);
        TOrvoCalcDigito calc;
        calc.SetMultiplicadorInicial(c.inicial);
        calc.SetMultiplicadorFinal(c.final_);
        calc.SetMultiplicadorAtual(c.atual);
        calc.SetFormulaDigito(c.formula);
        calc.SetDocumento(U(c.documento));
        // Calcular fills SomaDigitos, ModuloFinal and DigitoFinal from the settings.
        // MultiplicadorAtual is read back afterwards to show the calculation leaves it as set.
        calc.Calcular();
        EXPECT_EQ(calc.SomaDigitos(), c.soma);
        EXPECT_EQ(calc.ModuloFinal(), c.modulo);
        EXPECT_EQ(calc.DigitoFinal(), c.digito);
        EXPECT_EQ(calc.MultiplicadorAtual(), c.atual);
    }

    // CalculoPadrao overwrites all four settings with multipliers 2 to 9, current 0 and modulo 11,
    // whatever was set before, even an inverted range.
    TOrvoCalcDigito padrao;
    padrao.SetMultiplicadorInicial(5);
    padrao.SetMultiplicadorFinal(1);
    padrao.SetMultiplicadorAtual(3);
    padrao.SetFormulaDigito(TOrvoCalcDigFormula::frModulo10);
    padrao.CalculoPadrao();
    EXPECT_EQ(padrao.MultiplicadorInicial(), 2);
    EXPECT_EQ(padrao.MultiplicadorFinal(), 9);
    EXPECT_EQ(padrao.MultiplicadorAtual(), 0);
    EXPECT_EQ(padrao.FormulaDigito(), TOrvoCalcDigFormula::frModulo11);
}
