// Every number both writers write, held to the decimals of the layout tables the file checker reads the files
// against (written from the practical guides, apart from the writers): every register of every block is built,
// each of its numbers set to 1234,56789 (more decimals than any field takes), the file written and read back.
#include "Leiaute.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_P_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

using conferencia::Campo;
using conferencia::Leiaute;

namespace {

// ---- A register with every number set: built by aggregate initialisation, one value per member by its type ----

template <class T>
struct EhPonteiroProprio : std::false_type {};
template <class T>
struct EhPonteiroProprio<std::unique_ptr<T>> : std::true_type {};

// Shared by ValorDoMembro and the two hand-written Encher overloads. Iniciar sets it before any
// register is built, so the dates of each file fall on its own period's first day; building
// registers before calling Iniciar would stamp them with the previous file's day.
TDateTime Dia; // every date of the file: the first day of its period, so that no date rule stops a block

// Converts to any type and is only used inside an unevaluated requires-expression, so its
// conversion operator is declared but never defined or called.
struct QualquerMembro {
    template <class U>
    operator U() const;
};

// Tells whether T can be brace-initialised from as many placeholders as there are indices; each
// index is discarded by void(I) and only the count of the pack matters.
template <class T, size_t... I>
constexpr bool Aceita(std::index_sequence<I...>)
{
    return requires { T{(void(I), QualquerMembro{})...}; };
}

// The members of an aggregate (a base class counts as one).
template <class T, size_t N = 0>
constexpr size_t Membros()
{
    // Counts upward from zero and stops at the first count the aggregate refuses. Example: a
    // register with a base class and three fields accepts one to four placeholders and refuses
    // five, so the result is 4; a type that refuses even one gives 0.
    if constexpr (!Aceita<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return Membros<T, N + 1>();
}

// Declared ahead because ValorDoMembro calls it for members that are themselves aggregates, and
// Cheio in turn uses ValorDoMembro, so the two recurse through nested aggregates.
template <class T>
T Cheio();

// Numbers take 1234,56789 (money holds 1234,5679 of it), dates the day of the file, texts "1" (so that no rule
// that wants a text beside a date stops a block), a base class its own numbers, a single child a new one; anything
// else its plain value.
struct ValorDoMembro {
    // The target type is the member being initialised, and the branches are tried in order:
    // Currency before floating point, and unique_ptr before the aggregate test. A type matching
    // none of them gets a value-initialised U.
    template <class U>
    operator U() const
    {
        if constexpr (std::is_same_v<U, Currency>)
            return Currency::FromRaw(12345679);
        else if constexpr (std::is_floating_point_v<U>)
            return U(1234.56789L);
        else if constexpr (std::is_same_v<U, QVariant>)
            return QVariant(1234.56789);
        else if constexpr (std::is_same_v<U, TDateTime>)
            return Dia;
        else if constexpr (std::is_same_v<U, QString>)
            return QStringLiteral("1");
        else if constexpr (EhPonteiroProprio<U>::value)
            return std::make_unique<typename U::element_type>();
        else if constexpr (std::is_aggregate_v<U> && std::is_class_v<U>)
            return Cheio<U>();
        else
            return U{};
    }
};

// Expands one ValorDoMembro per counted member, each converted to its member's type in declaration
// order, a base class first.
template <class T, size_t... I>
T CheioDe(std::index_sequence<I...>)
{
    return T{(void(I), ValorDoMembro{})...};
}

template <class T>
T Cheio()
{
    // Membros is evaluated at compile time for each register type, so the number of initialisers
    // always equals the count probed above.
    return CheioDe<T>(std::make_index_sequence<Membros<T>()>{});
}

// A register just built (its children not yet), every number of it set.
template <class T>
void Encher(T* r)
{
    // Overwrites the whole register, child lists included, so it must run before any child is
    // added; a later call would drop the children built under it. Types that are not aggregates
    // are left as the builder made them, unless an overload below takes them.
    if constexpr (std::is_aggregate_v<T>) *r = Cheio<T>();
}

// The two registers built with their parent as an argument are no aggregates: their numbers one by one.
void Encher(efdicms::TRegistroG126* r)
{
    // Both dates take the file's day, so the register lies inside the period.
    r->DT_INI = r->DT_FIN = Dia;
    // The same raw Currency value that ValorDoMembro gives every money member.
    r->VL_PARC_PASS = r->VL_TRIB_OC = r->VL_TOTAL = r->VL_PARC_APROP = Currency::FromRaw(12345679);
    // The long double is converted to the field's own type, the same number every other non-money
    // numeric member gets.
    r->IND_PER_SAI = 1234.56789L;
}
// Only the numbers of G140 are set; its other members keep what the builder gave them.
void Encher(efdicms::TRegistroG140* r)
{
    r->QTDE = r->VL_ICMS_OP_APLICADO = r->VL_ICMS_ST_APLICADO = r->VL_ICMS_FRT_APLICADO = r->VL_ICMS_DIF_APLICADO =
        1234.56789L;
}

// Calls each builder of a block in the layout's order, filling what it returns.
template <class B, class... F>
void Construir(B& bloco, F... construtores)
{
    (Encher((bloco.*construtores)()), ...);
}

// Opens a block with data and builds its registers.
template <class B, class A, class... F>
void ComDados(B& bloco, A* (B::*abertura)(), F... construtores)
{
    (bloco.*abertura)()->IND_MOV = std::remove_cvref_t<decltype(A::IND_MOV)>::imComDados;
    // The opening register is marked as having data before the other builders run. The enum type
    // is taken from A's own IND_MOV member, so one template serves the opening registers of both
    // writers as long as each of their enums has imComDados.
    Construir(bloco, construtores...);
}

// A file of the period in `dir`, its generation begun.
template <class C>
void Iniciar(C& c, const QTemporaryDir& dir, TDateTime ini, TDateTime fin)
{
    // The file goes into the temporary directory, which is removed when the caller's QTemporaryDir
    // goes out of scope, so the file must be read back before that caller returns.
    c.SetPath(dir.path());
    c.SetArquivo(QStringLiteral("efd.txt"));
    c.SetDT_INI(ini);
    c.SetDT_FIN(fin);
    // Set here, before any register is built, so every date ValorDoMembro writes falls on this
    // file's first day.
    Dia = ini;
    // Called last, once path, file name and period are in place.
    c.IniciaGeracao();
}

// ---- The file read back against the tables ----

// A text that holds a number with a decimal comma.
bool NumeroComVirgula(const QString& v)
{
    // Matches an optional minus, digits, one comma and digits: "1234,57" and "-0,5" match, while
    // "1234", "1,2,3" and ",5" do not. Being static, it is compiled once for all lines.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+,[0-9]+$"));
    return re.match(v).hasMatch();
}

// Collects results across every file checked with the same object, so both periods of a test add
// to one set of registers and one list of failures.
struct Conferencia {
    std::set<std::string> registros; // every register written
    std::set<std::string> semForma;  // written with a number, and the tables give it no fields
    // One message per mismatch, reported by the test afterwards; an empty vector means every
    // checked number passed.
    std::vector<std::string> falhas;

    // versao picks which form of each register's definition the fields are held to. livres names
    // fields as "REG FIELD"; these may carry fewer decimals than the table gives, but never more.
    void Conferir(const Leiaute& leiaute, int versao, const QStringList& linhas, const std::set<std::string>& livres)
    {
        for (const QString& linha : linhas) {
            // A line such as "|C001|0|" splits into an empty first piece, the code, the fields and
            // an empty last piece. A line with fewer than three pieces cannot hold a code and is
            // skipped.
            QStringList campos = linha.split(u'|');
            if (campos.size() < 3) continue;
            const std::string reg = campos[1].toStdString();
            // Drops the leading empty piece, the code and the trailing empty piece. Example:
            // "|C001|0|" gives {"", "C001", "0", ""}, size 4, and mid(2, 1) leaves {"0"}.
            campos = campos.mid(2, campos.size() - 3); // the fields after the register's code
            registros.insert(reg);
            // Null when the tables do not know the register; FormaDa may also give no form for
            // this version.
            const conferencia::DefRegistro* def = leiaute.Registro(reg);
            const conferencia::Forma* forma = def ? def->FormaDa(versao) : nullptr;
            // With no fields to check against, a register is recorded in semForma as soon as any
            // of its fields looks like a decimal number. Such a register is never added to falhas.
            if (!forma || forma->campos.empty()) {
                for (const QString& v : campos)
                    if (NumeroComVirgula(v)) semForma.insert(reg);
                continue;
            }
            // Once the counts differ, checking field by field would compare the wrong positions,
            // so the whole line fails and none of its fields is checked.
            if (int(campos.size()) != int(forma->campos.size())) {
                falhas.push_back(reg + ": " + std::to_string(campos.size()) + " campos escritos, a tabela dá " +
                                 std::to_string(forma->campos.size()) + " (" + linha.toStdString() + ")");
                continue;
            }
            for (size_t k = 0; k < forma->campos.size(); ++k) {
                const Campo& c = forma->campos[k];
                const QString& v = campos[int(k)];
                const std::string nome = reg + " " + c.nome;
                // A field the tables do not call a number fails only if it holds a comma number;
                // integers and texts there pass.
                if (!c.numero) {
                    if (NumeroComVirgula(v))
                        falhas.push_back(nome + ": número \"" + v.toStdString() +
                                         "\" num campo que a tabela não tem por número");
                    continue;
                }
                // An empty numeric field is accepted; only numbers actually written are held to
                // the decimals.
                if (v.isEmpty()) continue;
                const qsizetype virgula = v.indexOf(u',');
                // Decimals are the characters after the comma, and no comma counts as zero.
                // Example: in "1234,57" the comma is at index 4 and the size is 7, so 7 - 4 - 1 =
                // 2.
                const int escritas = virgula < 0 ? 0 : int(v.size() - virgula - 1);
                const bool livre = livres.count(nome) > 0;
                // Ordinary fields must match the table exactly, while a field in livres fails only
                // when it has too many. Example: with a table of 2, "1234,568" fails either way,
                // and "1234,5" fails unless the field is free.
                if (livre ? escritas > c.decimais : escritas != c.decimais)
                    falhas.push_back(nome + ": \"" + v.toStdString() + "\" tem " + std::to_string(escritas) +
                                     " decimal(is); o leiaute dá " + std::to_string(c.decimais));
            }
        }
    }
};

// Reads the whole written file. An empty list comes back when the file cannot be opened, and the
// caller's size assertion then stops the test.
QStringList LinhasDe(const QString& nome)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The bytes are read as Latin-1 and split on CRLF only, so lines ending in a bare LF would
    // stay joined into one piece.
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // A file ending in CRLF leaves an empty last piece, which is dropped so it is not taken for a
    // line.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Joins the names, each followed by a space, for failure messages; an empty set gives an empty
// string.
std::string Lista(const std::set<std::string>& s)
{
    std::string r;
    for (const std::string& x : s) r += x + " ";
    return r;
}

// ---- EFD ICMS/IPI ----

QStringList ArquivoIcmsIpi(TDateTime ini, TDateTime fin, efdicms::TOrvoVersaoLeiauteSPEDFiscal versao)
{
    using namespace efdicms;
    // The directory lives until this function returns, after LinhasDe has read the file.
    QTemporaryDir dir;
    TOrvoSPEDFiscal c;
    Iniciar(c, dir, ini, fin);

    // Register 0000 is built by hand because its version, period, UF and profile need real values
    // rather than the filler ones.
    TBloco_0& b0 = *c.Bloco_0();
    TRegistro0000& r0000 = *b0.Registro0000New();
    r0000.COD_VER = versao;
    r0000.DT_INI = ini;
    r0000.DT_FIN = fin;
    r0000.UF = QStringLiteral("SP");
    r0000.IND_PERFIL = pfPerfilB;
    ComDados(b0, &TBloco_0::Registro0001New, &TBloco_0::Registro0002New, &TBloco_0::Registro0005New,
             &TBloco_0::Registro0015New, &TBloco_0::Registro0100New, &TBloco_0::Registro0150New,
             &TBloco_0::Registro0175New, &TBloco_0::Registro0190New, &TBloco_0::Registro0200New,
             &TBloco_0::Registro0205New, &TBloco_0::Registro0206New, &TBloco_0::Registro0210New,
             &TBloco_0::Registro0220New, &TBloco_0::Registro0300New, &TBloco_0::Registro0305New,
             &TBloco_0::Registro0400New, &TBloco_0::Registro0450New, &TBloco_0::Registro0460New,
             &TBloco_0::Registro0500New, &TBloco_0::Registro0600New);

    TBloco_B& bb = *c.Bloco_B();
    ComDados(bb, &TBloco_B::RegistroB001New, &TBloco_B::RegistroB020New, &TBloco_B::RegistroB025New,
             &TBloco_B::RegistroB030New, &TBloco_B::RegistroB035New, &TBloco_B::RegistroB350New,
             &TBloco_B::RegistroB420New, &TBloco_B::RegistroB440New, &TBloco_B::RegistroB460New,
             &TBloco_B::RegistroB470New, &TBloco_B::RegistroB500New, &TBloco_B::RegistroB510New);

    TBloco_C& bc = *c.Bloco_C();
    ComDados(
        bc, &TBloco_C::RegistroC001New, &TBloco_C::RegistroC100New, &TBloco_C::RegistroC101New,
        &TBloco_C::RegistroC105New, &TBloco_C::RegistroC110New, &TBloco_C::RegistroC111New, &TBloco_C::RegistroC112New,
        &TBloco_C::RegistroC113New, &TBloco_C::RegistroC114New, &TBloco_C::RegistroC115New, &TBloco_C::RegistroC116New,
        &TBloco_C::RegistroC120New, &TBloco_C::RegistroC130New, &TBloco_C::RegistroC140New, &TBloco_C::RegistroC141New,
        &TBloco_C::RegistroC160New, &TBloco_C::RegistroC165New, &TBloco_C::RegistroC170New, &TBloco_C::RegistroC171New,
        &TBloco_C::RegistroC172New, &TBloco_C::RegistroC173New, &TBloco_C::RegistroC174New, &TBloco_C::RegistroC175New,
        &TBloco_C::RegistroC176New, &TBloco_C::RegistroC177New, &TBloco_C::RegistroC178New, &TBloco_C::RegistroC179New,
        &TBloco_C::RegistroC180New, &TBloco_C::RegistroC181New, &TBloco_C::RegistroC185New, &TBloco_C::RegistroC186New,
        &TBloco_C::RegistroC190New, &TBloco_C::RegistroC191New, &TBloco_C::RegistroC195New, &TBloco_C::RegistroC197New,
        &TBloco_C::RegistroC300New, &TBloco_C::RegistroC310New, &TBloco_C::RegistroC320New, &TBloco_C::RegistroC321New,
        &TBloco_C::RegistroC330New, &TBloco_C::RegistroC350New, &TBloco_C::RegistroC370New, &TBloco_C::RegistroC380New,
        &TBloco_C::RegistroC390New, &TBloco_C::RegistroC400New, &TBloco_C::RegistroC405New, &TBloco_C::RegistroC410New,
        &TBloco_C::RegistroC420New, &TBloco_C::RegistroC425New, &TBloco_C::RegistroC430New, &TBloco_C::RegistroC460New,
        &TBloco_C::RegistroC465New, &TBloco_C::registroC470New, &TBloco_C::registroC480New, &TBloco_C::RegistroC490New,
        &TBloco_C::RegistroC495New, &TBloco_C::RegistroC500New, &TBloco_C::RegistroC510New, &TBloco_C::RegistroC590New,
        &TBloco_C::RegistroC591New, &TBloco_C::RegistroC595New, &TBloco_C::RegistroC597New, &TBloco_C::RegistroC600New,
        &TBloco_C::RegistroC601New, &TBloco_C::RegistroC610New, &TBloco_C::RegistroC690New, &TBloco_C::RegistroC700New,
        &TBloco_C::RegistroC790New, &TBloco_C::registroC791New, &TBloco_C::RegistroC800New, &TBloco_C::RegistroC810New,
        &TBloco_C::RegistroC850New, &TBloco_C::RegistroC860New, &TBloco_C::RegistroC890New);
    // Taken from the last C860 built above, so this must come after the ComDados call for block C.
    Encher(bc.RegistroC001->RegistroC860.Last().RegistroC870.New()); // C870 has no builder; its C880 comes with it

    TBloco_D& bd = *c.Bloco_D();
    ComDados(
        bd, &TBloco_D::RegistroD001New, &TBloco_D::RegistroD100New, &TBloco_D::RegistroD101New,
        &TBloco_D::RegistroD110New, &TBloco_D::RegistroD120New, &TBloco_D::RegistroD130New, &TBloco_D::RegistroD140New,
        &TBloco_D::RegistroD150New, &TBloco_D::RegistroD160New, &TBloco_D::RegistroD161New, &TBloco_D::RegistroD162New,
        &TBloco_D::RegistroD170New, &TBloco_D::RegistroD180New, &TBloco_D::RegistroD190New, &TBloco_D::RegistroD195New,
        &TBloco_D::RegistroD197New, &TBloco_D::RegistroD300New, &TBloco_D::RegistroD301New, &TBloco_D::RegistroD310New,
        &TBloco_D::RegistroD350New, &TBloco_D::RegistroD355New, &TBloco_D::RegistroD360New, &TBloco_D::RegistroD365New,
        &TBloco_D::RegistroD370New, &TBloco_D::RegistroD390New, &TBloco_D::RegistroD400New, &TBloco_D::RegistroD410New,
        &TBloco_D::RegistroD411New, &TBloco_D::RegistroD420New, &TBloco_D::RegistroD500New, &TBloco_D::RegistroD510New,
        &TBloco_D::RegistroD530New, &TBloco_D::RegistroD590New, &TBloco_D::RegistroD600New, &TBloco_D::RegistroD610New,
        &TBloco_D::RegistroD690New, &TBloco_D::RegistroD695New, &TBloco_D::RegistroD696New, &TBloco_D::RegistroD697New);

    TBloco_E& be = *c.Bloco_E();
    ComDados(
        be, &TBloco_E::RegistroE001New, &TBloco_E::RegistroE100New, &TBloco_E::RegistroE110New,
        &TBloco_E::RegistroE111New, &TBloco_E::RegistroE112New, &TBloco_E::RegistroE113New, &TBloco_E::RegistroE115New,
        &TBloco_E::RegistroE116New, &TBloco_E::RegistroE200New, &TBloco_E::RegistroE210New, &TBloco_E::RegistroE220New,
        &TBloco_E::RegistroE230New, &TBloco_E::RegistroE240New, &TBloco_E::RegistroE250New, &TBloco_E::RegistroE300New,
        &TBloco_E::RegistroE310New, &TBloco_E::RegistroE311New, &TBloco_E::RegistroE312New, &TBloco_E::RegistroE313New,
        &TBloco_E::RegistroE316New, &TBloco_E::RegistroE500New, &TBloco_E::RegistroE510New, &TBloco_E::RegistroE520New,
        &TBloco_E::RegistroE530New, &TBloco_E::RegistroE531New);

    TBloco_G& bg = *c.Bloco_G();
    ComDados(bg, &TBloco_G::RegistroG001New, &TBloco_G::RegistroG110New, &TBloco_G::RegistroG125New,
             &TBloco_G::RegistroG126New, &TBloco_G::RegistroG130New, &TBloco_G::RegistroG140New);

    TBloco_H& bh = *c.Bloco_H();
    ComDados(bh, &TBloco_H::RegistroH001New, &TBloco_H::RegistroH005New, &TBloco_H::RegistroH010New,
             &TBloco_H::RegistroH011New, &TBloco_H::RegistroH020New, &TBloco_H::RegistroH030New);

    TBloco_K& bk = *c.Bloco_K();
    ComDados(bk, &TBloco_K::RegistroK001New, &TBloco_K::RegistroK100New, &TBloco_K::RegistroK200New,
             &TBloco_K::RegistroK210New, &TBloco_K::RegistroK215New, &TBloco_K::RegistroK220New,
             &TBloco_K::RegistroK230New, &TBloco_K::RegistroK235New, &TBloco_K::RegistroK250New,
             &TBloco_K::RegistroK255New, &TBloco_K::RegistroK260New, &TBloco_K::RegistroK265New,
             &TBloco_K::RegistroK270New, &TBloco_K::RegistroK275New, &TBloco_K::RegistroK280New,
             &TBloco_K::RegistroK290New, &TBloco_K::RegistroK291New, &TBloco_K::RegistroK292New,
             &TBloco_K::RegistroK300New, &TBloco_K::RegistroK301New, &TBloco_K::RegistroK302New);
    // Taken from the last K280 under the last K100, so this must follow the builders of block K.
    // It overrides the file's day that ValorDoMembro gave the field with ini - 1, before the
    // period.
    bk.RegistroK001->RegistroK100.Last().RegistroK280.Last().DT_EST = ini - 1; // a correction of an earlier stock

    TBloco_1& b1 = *c.Bloco_1();
    ComDados(
        b1, &TBloco_1::Registro1001New, &TBloco_1::Registro1010New, &TBloco_1::Registro1100New,
        &TBloco_1::Registro1105New, &TBloco_1::Registro1110New, &TBloco_1::Registro1200New, &TBloco_1::Registro1210New,
        &TBloco_1::Registro1250New, &TBloco_1::Registro1255New, &TBloco_1::Registro1300New, &TBloco_1::Registro1310New,
        &TBloco_1::Registro1320New, &TBloco_1::Registro1350New, &TBloco_1::Registro1360New, &TBloco_1::Registro1370New,
        &TBloco_1::Registro1390New, &TBloco_1::Registro1391New, &TBloco_1::Registro1400New, &TBloco_1::Registro1500New,
        &TBloco_1::Registro1510New, &TBloco_1::Registro1600New, &TBloco_1::Registro1601New, &TBloco_1::Registro1700New,
        &TBloco_1::Registro1710New, &TBloco_1::Registro1800New, &TBloco_1::Registro1900New, &TBloco_1::Registro1910New,
        &TBloco_1::Registro1920New, &TBloco_1::Registro1921New, &TBloco_1::Registro1922New, &TBloco_1::Registro1923New,
        &TBloco_1::Registro1925New, &TBloco_1::Registro1926New, &TBloco_1::Registro1960New, &TBloco_1::Registro1970New,
        &TBloco_1::Registro1975New, &TBloco_1::Registro1980New);

    // Called only once every block has been built; the file is read right after it.
    c.WriteBloco_9();
    // Path and file name are joined exactly as the writer returns them.
    return LinhasDe(c.Path() + c.Arquivo());
}

// ---- EFD Contribuições ----

QStringList ArquivoContribuicoes(TDateTime ini, TDateTime fin, efdpc::TOrvoCodVer versao)
{
    using namespace efdpc;
    QTemporaryDir dir;
    TOrvoSPEDPisCofins c;
    Iniciar(c, dir, ini, fin);

    TBloco_0& b0 = *c.Bloco_0();
    TRegistro0000& r0000 = *b0.Registro0000New();
    r0000.COD_VER = versao;
    r0000.DT_INI = ini;
    r0000.DT_FIN = fin;
    r0000.UF = QStringLiteral("SP");
    // 0001 is not among these builders, so block 0 of this writer gets no IND_MOV set here; every
    // other block is opened through ComDados.
    Construir(b0, &TBloco_0::Registro0035New, &TBloco_0::Registro0100New, &TBloco_0::Registro0110New,
              &TBloco_0::Registro0111New, &TBloco_0::Registro0120New, &TBloco_0::Registro0140New,
              &TBloco_0::Registro0145New, &TBloco_0::Registro0150New, &TBloco_0::Registro0190New,
              &TBloco_0::Registro0200New, &TBloco_0::Registro0205New, &TBloco_0::Registro0206New,
              &TBloco_0::Registro0208New, &TBloco_0::Registro0400New, &TBloco_0::Registro0450New,
              &TBloco_0::Registro0500New, &TBloco_0::Registro0600New, &TBloco_0::Registro0900New);

    TBloco_A& ba = *c.Bloco_A();
    ComDados(ba, &TBloco_A::RegistroA001New, &TBloco_A::RegistroA010New, &TBloco_A::RegistroA100New,
             &TBloco_A::RegistroA110New, &TBloco_A::RegistroA111New, &TBloco_A::RegistroA120New,
             &TBloco_A::RegistroA170New);

    TBloco_C& bc = *c.Bloco_C();
    ComDados(
        bc, &TBloco_C::RegistroC001New, &TBloco_C::RegistroC010New, &TBloco_C::RegistroC100New,
        &TBloco_C::RegistroC110New, &TBloco_C::RegistroC111New, &TBloco_C::RegistroC120New, &TBloco_C::RegistroC170New,
        &TBloco_C::RegistroC175New, &TBloco_C::RegistroC180New, &TBloco_C::RegistroC181New, &TBloco_C::RegistroC185New,
        &TBloco_C::RegistroC188New, &TBloco_C::RegistroC190New, &TBloco_C::RegistroC191New, &TBloco_C::RegistroC195New,
        &TBloco_C::RegistroC198New, &TBloco_C::RegistroC199New, &TBloco_C::RegistroC380New, &TBloco_C::RegistroC381New,
        &TBloco_C::RegistroC385New, &TBloco_C::RegistroC395New, &TBloco_C::RegistroC396New, &TBloco_C::RegistroC400New,
        &TBloco_C::RegistroC405New, &TBloco_C::RegistroC481New, &TBloco_C::RegistroC485New, &TBloco_C::RegistroC489New,
        &TBloco_C::RegistroC490New, &TBloco_C::RegistroC491New, &TBloco_C::RegistroC495New, &TBloco_C::RegistroC499New,
        &TBloco_C::RegistroC500New, &TBloco_C::RegistroC501New, &TBloco_C::RegistroC505New, &TBloco_C::RegistroC509New,
        &TBloco_C::RegistroC600New, &TBloco_C::RegistroC601New, &TBloco_C::RegistroC605New, &TBloco_C::RegistroC609New,
        &TBloco_C::RegistroC800New, &TBloco_C::RegistroC810New, &TBloco_C::RegistroC820New, &TBloco_C::RegistroC830New,
        &TBloco_C::RegistroC860New, &TBloco_C::RegistroC870New, &TBloco_C::RegistroC880New, &TBloco_C::RegistroC890New);

    TBloco_D& bd = *c.Bloco_D();
    ComDados(
        bd, &TBloco_D::RegistroD001New, &TBloco_D::RegistroD010New, &TBloco_D::RegistroD100New,
        &TBloco_D::RegistroD101New, &TBloco_D::RegistroD105New, &TBloco_D::RegistroD111New, &TBloco_D::RegistroD200New,
        &TBloco_D::RegistroD201New, &TBloco_D::RegistroD205New, &TBloco_D::RegistroD209New, &TBloco_D::RegistroD300New,
        &TBloco_D::RegistroD309New, &TBloco_D::RegistroD350New, &TBloco_D::RegistroD359New, &TBloco_D::RegistroD500New,
        &TBloco_D::RegistroD501New, &TBloco_D::RegistroD505New, &TBloco_D::RegistroD509New, &TBloco_D::RegistroD600New,
        &TBloco_D::RegistroD601New, &TBloco_D::RegistroD605New, &TBloco_D::RegistroD609New);

    TBloco_F& bf = *c.Bloco_F();
    ComDados(
        bf, &TBloco_F::RegistroF001New, &TBloco_F::RegistroF010New, &TBloco_F::RegistroF100New,
        &TBloco_F::RegistroF111New, &TBloco_F::RegistroF120New, &TBloco_F::RegistroF129New, &TBloco_F::RegistroF130New,
        &TBloco_F::RegistroF139New, &TBloco_F::RegistroF150New, &TBloco_F::RegistroF200New, &TBloco_F::RegistroF205New,
        &TBloco_F::RegistroF210New, &TBloco_F::RegistroF211New, &TBloco_F::RegistroF500New, &TBloco_F::RegistroF509New,
        &TBloco_F::RegistroF510New, &TBloco_F::RegistroF519New, &TBloco_F::RegistroF525New, &TBloco_F::RegistroF550New,
        &TBloco_F::RegistroF559New, &TBloco_F::RegistroF560New, &TBloco_F::RegistroF569New, &TBloco_F::RegistroF600New,
        &TBloco_F::RegistroF700New, &TBloco_F::RegistroF800New);

    TBloco_I& bi = *c.Bloco_I();
    ComDados(bi, &TBloco_I::RegistroI001New, &TBloco_I::RegistroI010New, &TBloco_I::RegistroI100New,
             &TBloco_I::RegistroI199New, &TBloco_I::RegistroI200New, &TBloco_I::RegistroI299New,
             &TBloco_I::RegistroI300New, &TBloco_I::RegistroI399New);

    TBloco_M& bm = *c.Bloco_M();
    ComDados(
        bm, &TBloco_M::RegistroM001New, &TBloco_M::RegistroM100New, &TBloco_M::RegistroM105New,
        &TBloco_M::RegistroM110New, &TBloco_M::RegistroM115New, &TBloco_M::RegistroM200New, &TBloco_M::RegistroM205New,
        &TBloco_M::RegistroM210New, &TBloco_M::RegistroM211New, &TBloco_M::RegistroM215New, &TBloco_M::RegistroM220New,
        &TBloco_M::RegistroM225New, &TBloco_M::RegistroM230New, &TBloco_M::RegistroM300New, &TBloco_M::RegistroM350New,
        &TBloco_M::RegistroM400New, &TBloco_M::RegistroM410New, &TBloco_M::RegistroM500New, &TBloco_M::RegistroM505New,
        &TBloco_M::RegistroM510New, &TBloco_M::RegistroM515New, &TBloco_M::RegistroM600New, &TBloco_M::RegistroM605New,
        &TBloco_M::RegistroM610New, &TBloco_M::RegistroM611New, &TBloco_M::RegistroM615New, &TBloco_M::RegistroM620New,
        &TBloco_M::RegistroM625New, &TBloco_M::RegistroM630New, &TBloco_M::RegistroM700New, &TBloco_M::RegistroM800New,
        &TBloco_M::RegistroM810New);

    TBloco_P& bp = *c.Bloco_P();
    ComDados(bp, &TBloco_P::RegistroP001New, &TBloco_P::RegistroP010New, &TBloco_P::RegistroP100New,
             &TBloco_P::RegistroP110New, &TBloco_P::RegistroP199New, &TBloco_P::RegistroP200New,
             &TBloco_P::RegistroP210New);

    TBloco_1& b1 = *c.Bloco_1();
    ComDados(
        b1, &TBloco_1::Registro1001New, &TBloco_1::Registro1010New, &TBloco_1::Registro1011New,
        &TBloco_1::Registro1020New, &TBloco_1::Registro1050New, &TBloco_1::Registro1100New, &TBloco_1::Registro1101New,
        &TBloco_1::Registro1102New, &TBloco_1::Registro1200New, &TBloco_1::Registro1210New, &TBloco_1::Registro1220New,
        &TBloco_1::Registro1300New, &TBloco_1::Registro1500New, &TBloco_1::Registro1501New, &TBloco_1::Registro1502New,
        &TBloco_1::Registro1600New, &TBloco_1::Registro1610New, &TBloco_1::Registro1620New, &TBloco_1::Registro1700New,
        &TBloco_1::Registro1800New, &TBloco_1::Registro1809New, &TBloco_1::Registro1900New);

    // As in the ICMS/IPI file, block 9 is written only after all other blocks are built.
    c.WriteBloco_9();
    return LinhasDe(c.Path() + c.Arquivo());
}

} // namespace

// Both periods run through one Conferencia, so the register count and the registers required below
// are checked over the two files together.
TEST(DecimaisDosEscritores, IcmsIpi)
{
    Conferencia conf;
    struct Periodo {
        int ano;
        efdicms::TOrvoVersaoLeiauteSPEDFiscal versao;
    } const periodos[] = {{2021, efdicms::vlVersao114}, {2026, efdicms::vlVersao119}};
    // The tables size the numbers of the present layouts (block K took six decimals in 2019, the rates of C170
    // four in 2012): older periods are not held to them.
    for (const Periodo& p : periodos) {
        // Each file covers January of its year, from day 1 to day 31.
        const QStringList linhas = ArquivoIcmsIpi(EncodeDate(p.ano, 1, 1), EncodeDate(p.ano, 1, 31), p.versao);
        // A file read back with so few lines means writing or reading failed; ASSERT stops the
        // test before the checks below. The layout version handed to the tables is the enum's
        // value plus one.
        ASSERT_GT(linhas.size(), 100);
        // C165 TEMPER is a text the writer keeps as typed.
        conf.Conferir(conferencia::LeiauteIcmsIpi(), int(p.versao) + 1, linhas, {"C165 TEMPER"});
    }
    // Each failure is reported on its own, so one run lists every wrong field rather than only the
    // first.
    for (const std::string& f : conf.falhas) ADD_FAILURE() << f;
    // Any register that was written with a comma number but has no fields in the tables is listed
    // by name.
    EXPECT_TRUE(conf.semForma.empty()) << Lista(conf.semForma);
    // The whole tree was written (all but the registers of Pernambuco alone).
    EXPECT_GE(conf.registros.size(), 240u) << Lista(conf.registros);
    // These registers sit deep in the tree, so they are checked by name beyond the overall count.
    for (const char* reg : {"C610", "C810", "C880", "C330", "K280", "1300"})
        EXPECT_TRUE(conf.registros.count(reg)) << reg;
}

// Here each period carries the layout code the tables use, and Conferir receives it as is rather
// than deriving it from the enum.
TEST(DecimaisDosEscritores, Contribuicoes)
{
    Conferencia conf;
    struct Periodo {
        int ano;
        efdpc::TOrvoCodVer versao;
        int codVer;
    } const periodos[] = {{2018, efdpc::vlVersao202, 4}, {2024, efdpc::vlVersao320, 6}};
    for (const Periodo& p : periodos) {
        const QStringList linhas = ArquivoContribuicoes(EncodeDate(p.ano, 1, 1), EncodeDate(p.ano, 1, 31), p.versao);
        // As in the ICMS/IPI test, too few lines means the file was not written or not read.
        ASSERT_GT(linhas.size(), 100);
        // Bases the guide leaves to their kind: three decimals for a quantity, two for a value (written as they
        // stand, up to the layout's decimals).
        conf.Conferir(conferencia::LeiauteContribuicoes(), p.codVer, linhas,
                      {"F100 VL_BC_PIS", "F100 VL_BC_COFINS", "1101 VL_BC_PIS", "1501 VL_BC_COFINS", "1210 VL_BC_PIS",
                       "1610 VL_BC_COFINS"});
    }
    // Every failure of both files is reported, one message each.
    for (const std::string& f : conf.falhas) ADD_FAILURE() << f;
    EXPECT_TRUE(conf.semForma.empty()) << Lista(conf.semForma);
    // The whole tree was written.
    EXPECT_GE(conf.registros.size(), 197u) << Lista(conf.registros);
    // Registers deep in the tree checked by name, beyond the overall count.
    for (const char* reg : {"C191", "C195", "C381", "C385", "D350", "M105"})
        EXPECT_TRUE(conf.registros.count(reg)) << reg;
}
