#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/StrUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <type_traits>

namespace efdicms {

namespace {

// The 9900 entries of a block with data, in booking order; "if any" entries name their counter.
template <class B>
struct Entrada {
    const char16_t* REG_BLC;
    int B::*Count;
};

const Entrada<TBloco_0> Entradas0[] = {
    {u"0150", &TBloco_0::Registro0150Count}, {u"0175", &TBloco_0::Registro0175Count},
    {u"0190", &TBloco_0::Registro0190Count}, {u"0200", &TBloco_0::Registro0200Count},
    {u"0205", &TBloco_0::Registro0205Count}, {u"0206", &TBloco_0::Registro0206Count},
    {u"0210", &TBloco_0::Registro0210Count}, {u"0220", &TBloco_0::Registro0220Count},
    {u"0300", &TBloco_0::Registro0300Count}, {u"0305", &TBloco_0::Registro0305Count},
    {u"0400", &TBloco_0::Registro0400Count}, {u"0450", &TBloco_0::Registro0450Count},
    {u"0460", &TBloco_0::Registro0460Count}, {u"0500", &TBloco_0::Registro0500Count},
    {u"0600", &TBloco_0::Registro0600Count},
};

const Entrada<TBloco_B> EntradasB[] = {
    {u"B020", &TBloco_B::RegistroB020Count}, {u"B025", &TBloco_B::RegistroB025Count},
    {u"B030", &TBloco_B::RegistroB030Count}, {u"B035", &TBloco_B::RegistroB035Count},
    {u"B350", &TBloco_B::RegistroB350Count}, {u"B420", &TBloco_B::RegistroB420Count},
    {u"B440", &TBloco_B::RegistroB440Count}, {u"B460", &TBloco_B::RegistroB460Count},
    {u"B470", &TBloco_B::RegistroB470Count}, {u"B500", &TBloco_B::RegistroB500Count},
    {u"B510", &TBloco_B::RegistroB510Count},
};

// One C815 goes with every C810 and one C880 with every C870: they are booked with those counts.
const Entrada<TBloco_C> EntradasC[] = {
    {u"C100", &TBloco_C::RegistroC100Count}, {u"C101", &TBloco_C::RegistroC101Count},
    {u"C105", &TBloco_C::RegistroC105Count}, {u"C110", &TBloco_C::RegistroC110Count},
    {u"C111", &TBloco_C::RegistroC111Count}, {u"C112", &TBloco_C::RegistroC112Count},
    {u"C113", &TBloco_C::RegistroC113Count}, {u"C114", &TBloco_C::RegistroC114Count},
    {u"C115", &TBloco_C::RegistroC115Count}, {u"C116", &TBloco_C::RegistroC116Count},
    {u"C120", &TBloco_C::RegistroC120Count}, {u"C130", &TBloco_C::RegistroC130Count},
    {u"C140", &TBloco_C::RegistroC140Count}, {u"C141", &TBloco_C::RegistroC141Count},
    {u"C160", &TBloco_C::RegistroC160Count}, {u"C165", &TBloco_C::RegistroC165Count},
    {u"C170", &TBloco_C::RegistroC170Count}, {u"C171", &TBloco_C::RegistroC171Count},
    {u"C172", &TBloco_C::RegistroC172Count}, {u"C173", &TBloco_C::RegistroC173Count},
    {u"C174", &TBloco_C::RegistroC174Count}, {u"C175", &TBloco_C::RegistroC175Count},
    {u"C176", &TBloco_C::RegistroC176Count}, {u"C177", &TBloco_C::RegistroC177Count},
    {u"C178", &TBloco_C::RegistroC178Count}, {u"C179", &TBloco_C::RegistroC179Count},
    {u"C180", &TBloco_C::RegistroC180Count}, {u"C181", &TBloco_C::RegistroC181Count},
    {u"C185", &TBloco_C::RegistroC185Count}, {u"C186", &TBloco_C::RegistroC186Count},
    {u"C190", &TBloco_C::RegistroC190Count}, {u"C191", &TBloco_C::RegistroC191Count},
    {u"C195", &TBloco_C::RegistroC195Count}, {u"C197", &TBloco_C::RegistroC197Count},
    {u"C300", &TBloco_C::RegistroC300Count}, {u"C310", &TBloco_C::RegistroC310Count},
    {u"C320", &TBloco_C::RegistroC320Count}, {u"C321", &TBloco_C::RegistroC321Count},
    {u"C330", &TBloco_C::RegistroC330Count}, {u"C350", &TBloco_C::RegistroC350Count},
    {u"C370", &TBloco_C::RegistroC370Count}, {u"C380", &TBloco_C::RegistroC380Count},
    {u"C390", &TBloco_C::RegistroC390Count}, {u"C400", &TBloco_C::RegistroC400Count},
    {u"C405", &TBloco_C::RegistroC405Count}, {u"C410", &TBloco_C::RegistroC410Count},
    {u"C420", &TBloco_C::RegistroC420Count}, {u"C425", &TBloco_C::RegistroC425Count},
    {u"C430", &TBloco_C::RegistroC430Count}, {u"C460", &TBloco_C::RegistroC460Count},
    {u"C465", &TBloco_C::RegistroC465Count}, {u"C470", &TBloco_C::RegistroC470Count},
    {u"C480", &TBloco_C::RegistroC480Count}, {u"C490", &TBloco_C::RegistroC490Count},
    {u"C495", &TBloco_C::RegistroC495Count}, {u"C500", &TBloco_C::RegistroC500Count},
    {u"C510", &TBloco_C::RegistroC510Count}, {u"C590", &TBloco_C::RegistroC590Count},
    {u"C591", &TBloco_C::RegistroC591Count}, {u"C595", &TBloco_C::RegistroC595Count},
    {u"C597", &TBloco_C::RegistroC597Count}, {u"C600", &TBloco_C::RegistroC600Count},
    {u"C601", &TBloco_C::RegistroC601Count}, {u"C610", &TBloco_C::RegistroC610Count},
    {u"C690", &TBloco_C::RegistroC690Count}, {u"C700", &TBloco_C::RegistroC700Count},
    {u"C790", &TBloco_C::RegistroC790Count}, {u"C791", &TBloco_C::RegistroC791Count},
    {u"C800", &TBloco_C::RegistroC800Count}, {u"C810", &TBloco_C::RegistroC810Count},
    {u"C815", &TBloco_C::RegistroC810Count}, {u"C850", &TBloco_C::RegistroC850Count},
    {u"C860", &TBloco_C::RegistroC860Count}, {u"C870", &TBloco_C::RegistroC870Count},
    {u"C880", &TBloco_C::RegistroC870Count}, {u"C890", &TBloco_C::RegistroC890Count},
};

const Entrada<TBloco_D> EntradasD[] = {
    {u"D100", &TBloco_D::RegistroD100Count}, {u"D101", &TBloco_D::RegistroD101Count},
    {u"D110", &TBloco_D::RegistroD110Count}, {u"D120", &TBloco_D::RegistroD120Count},
    {u"D130", &TBloco_D::RegistroD130Count}, {u"D140", &TBloco_D::RegistroD140Count},
    {u"D150", &TBloco_D::RegistroD150Count}, {u"D160", &TBloco_D::RegistroD160Count},
    {u"D161", &TBloco_D::RegistroD161Count}, {u"D162", &TBloco_D::RegistroD162Count},
    {u"D170", &TBloco_D::RegistroD170Count}, {u"D180", &TBloco_D::RegistroD180Count},
    {u"D190", &TBloco_D::RegistroD190Count}, {u"D195", &TBloco_D::RegistroD195Count},
    {u"D197", &TBloco_D::RegistroD197Count}, {u"D300", &TBloco_D::RegistroD300Count},
    {u"D301", &TBloco_D::RegistroD301Count}, {u"D310", &TBloco_D::RegistroD310Count},
    {u"D350", &TBloco_D::RegistroD350Count}, {u"D355", &TBloco_D::RegistroD355Count},
    {u"D360", &TBloco_D::RegistroD360Count}, {u"D365", &TBloco_D::RegistroD365Count},
    {u"D370", &TBloco_D::RegistroD370Count}, {u"D390", &TBloco_D::RegistroD390Count},
    {u"D400", &TBloco_D::RegistroD400Count}, {u"D410", &TBloco_D::RegistroD410Count},
    {u"D411", &TBloco_D::RegistroD411Count}, {u"D420", &TBloco_D::RegistroD420Count},
    {u"D500", &TBloco_D::RegistroD500Count}, {u"D510", &TBloco_D::RegistroD510Count},
    {u"D530", &TBloco_D::RegistroD530Count}, {u"D590", &TBloco_D::RegistroD590Count},
    {u"D600", &TBloco_D::RegistroD600Count}, {u"D610", &TBloco_D::RegistroD610Count},
    {u"D690", &TBloco_D::RegistroD690Count}, {u"D695", &TBloco_D::RegistroD695Count},
    {u"D696", &TBloco_D::RegistroD696Count}, {u"D697", &TBloco_D::RegistroD697Count},
};

// E100 and E110 are booked apart: always, even with a count of 0.
const Entrada<TBloco_E> EntradasE[] = {
    {u"E111", &TBloco_E::RegistroE111Count}, {u"E112", &TBloco_E::RegistroE112Count},
    {u"E113", &TBloco_E::RegistroE113Count}, {u"E115", &TBloco_E::RegistroE115Count},
    {u"E116", &TBloco_E::RegistroE116Count}, {u"E200", &TBloco_E::RegistroE200Count},
    {u"E210", &TBloco_E::RegistroE210Count}, {u"E220", &TBloco_E::RegistroE220Count},
    {u"E230", &TBloco_E::RegistroE230Count}, {u"E240", &TBloco_E::RegistroE240Count},
    {u"E250", &TBloco_E::RegistroE250Count}, {u"E300", &TBloco_E::RegistroE300Count},
    {u"E310", &TBloco_E::RegistroE310Count}, {u"E311", &TBloco_E::RegistroE311Count},
    {u"E312", &TBloco_E::RegistroE312Count}, {u"E313", &TBloco_E::RegistroE313Count},
    {u"E316", &TBloco_E::RegistroE316Count}, {u"E500", &TBloco_E::RegistroE500Count},
    {u"E510", &TBloco_E::RegistroE510Count}, {u"E520", &TBloco_E::RegistroE520Count},
    {u"E530", &TBloco_E::RegistroE530Count}, {u"E531", &TBloco_E::RegistroE531Count},
};

const Entrada<TBloco_G> EntradasG[] = {
    {u"G110", &TBloco_G::RegistroG110Count}, {u"G125", &TBloco_G::RegistroG125Count},
    {u"G126", &TBloco_G::RegistroG126Count}, {u"G130", &TBloco_G::RegistroG130Count},
    {u"G140", &TBloco_G::RegistroG140Count},
};

const Entrada<TBloco_H> EntradasH[] = {
    {u"H005", &TBloco_H::RegistroH005Count}, {u"H010", &TBloco_H::RegistroH010Count},
    {u"H011", &TBloco_H::RegistroH011Count}, {u"H020", &TBloco_H::RegistroH020Count},
    {u"H030", &TBloco_H::RegistroH030Count},
};

const Entrada<TBloco_K> EntradasK[] = {
    {u"K100", &TBloco_K::RegistroK100Count}, {u"K200", &TBloco_K::RegistroK200Count},
    {u"K210", &TBloco_K::RegistroK210Count}, {u"K215", &TBloco_K::RegistroK215Count},
    {u"K220", &TBloco_K::RegistroK220Count}, {u"K230", &TBloco_K::RegistroK230Count},
    {u"K235", &TBloco_K::RegistroK235Count}, {u"K250", &TBloco_K::RegistroK250Count},
    {u"K255", &TBloco_K::RegistroK255Count}, {u"K260", &TBloco_K::RegistroK260Count},
    {u"K265", &TBloco_K::RegistroK265Count}, {u"K270", &TBloco_K::RegistroK270Count},
    {u"K275", &TBloco_K::RegistroK275Count}, {u"K280", &TBloco_K::RegistroK280Count},
    {u"K290", &TBloco_K::RegistroK290Count}, {u"K291", &TBloco_K::RegistroK291Count},
    {u"K292", &TBloco_K::RegistroK292Count}, {u"K300", &TBloco_K::RegistroK300Count},
    {u"K301", &TBloco_K::RegistroK301Count}, {u"K302", &TBloco_K::RegistroK302Count},
};

const Entrada<TBloco_1> Entradas1[] = {
    {u"1010", &TBloco_1::Registro1010Count}, {u"1100", &TBloco_1::Registro1100Count},
    {u"1105", &TBloco_1::Registro1105Count}, {u"1110", &TBloco_1::Registro1110Count},
    {u"1200", &TBloco_1::Registro1200Count}, {u"1210", &TBloco_1::Registro1210Count},
    {u"1250", &TBloco_1::Registro1250Count}, {u"1255", &TBloco_1::Registro1255Count},
    {u"1300", &TBloco_1::Registro1300Count}, {u"1310", &TBloco_1::Registro1310Count},
    {u"1320", &TBloco_1::Registro1320Count}, {u"1350", &TBloco_1::Registro1350Count},
    {u"1360", &TBloco_1::Registro1360Count}, {u"1370", &TBloco_1::Registro1370Count},
    {u"1390", &TBloco_1::Registro1390Count}, {u"1391", &TBloco_1::Registro1391Count},
    {u"1400", &TBloco_1::Registro1400Count}, {u"1500", &TBloco_1::Registro1500Count},
    {u"1510", &TBloco_1::Registro1510Count}, {u"1600", &TBloco_1::Registro1600Count},
    {u"1601", &TBloco_1::Registro1601Count}, {u"1700", &TBloco_1::Registro1700Count},
    {u"1710", &TBloco_1::Registro1710Count}, {u"1800", &TBloco_1::Registro1800Count},
    {u"1900", &TBloco_1::Registro1900Count}, {u"1910", &TBloco_1::Registro1910Count},
    {u"1920", &TBloco_1::Registro1920Count}, {u"1921", &TBloco_1::Registro1921Count},
    {u"1922", &TBloco_1::Registro1922Count}, {u"1923", &TBloco_1::Registro1923Count},
    {u"1925", &TBloco_1::Registro1925Count}, {u"1926", &TBloco_1::Registro1926Count},
    {u"1960", &TBloco_1::Registro1960Count}, {u"1970", &TBloco_1::Registro1970Count},
    {u"1975", &TBloco_1::Registro1975Count}, {u"1980", &TBloco_1::Registro1980Count},
};

QString PastaDoPrograma()
{
    // Path separator is "/" on Linux; CaminhoComBarra appends it.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return CaminhoComBarra(dir);
}

} // namespace

TOrvoSPEDFiscal::TOrvoSPEDFiscal()
{
    FOrvoTXT = std::make_unique<TOrvoTXTClass>();
    FOrvoTXT->SetLinhasBuffer(1000);
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_B = std::make_unique<TBloco_B>();
    FBloco_C = std::make_unique<TBloco_C>(this);
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_E = std::make_unique<TBloco_E>();
    FBloco_G = std::make_unique<TBloco_G>();
    FBloco_H = std::make_unique<TBloco_H>();
    FBloco_K = std::make_unique<TBloco_K>();
    FBloco_9 = std::make_unique<TBloco_9>();
    LigarBloco0();
    FPath = PastaDoPrograma();
    SetDelimitador(QStringLiteral("|"));
    // A delimiter inside an ERP text must never add a field, so it is always removed from text values.
    SetReplaceDelimitador(true);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
    FEventsBloco_0 = std::make_unique<TEventsBloco_0>(this);
    FEventsBloco_B = std::make_unique<TEventsBloco_B>(this);
    FEventsBloco_C = std::make_unique<TEventsBloco_C>(this);
    FChecksBloco_C = std::make_unique<TChecksBloco_C>(this);
    FEventsBloco_D = std::make_unique<TEventsBloco_D>(this);
    FEventsBloco_E = std::make_unique<TEventsBloco_E>(this);
}

TOrvoSPEDFiscal::~TOrvoSPEDFiscal() = default;

template <class F>
void TOrvoSPEDFiscal::ParaTodosOsBlocos(F&& f)
{
    f(*FBloco_0);
    f(*FBloco_B);
    f(*FBloco_C);
    f(*FBloco_D);
    f(*FBloco_E);
    f(*FBloco_G);
    f(*FBloco_H);
    f(*FBloco_K);
    f(*FBloco_1);
    f(*FBloco_9);
}

void TOrvoSPEDFiscal::Ajustar(TOrvoSPED& Bloco) const
{
    Bloco.SetDelimitador(FDelimitador);
    Bloco.SetReplaceDelimitador(FReplaceDelimitador);
    Bloco.SetTrimString(FTrimString);
    Bloco.SetCurMascara(FCurMascara);
    Bloco.SetOnError(FOnError);
    Bloco.DT_INI = FDT_INI;
    Bloco.DT_FIN = FDT_FIN;
    if (FInicializado) { // the generation is under way: the new block writes into the same file
        Bloco.SetNomeArquivo(FOrvoTXT->NomeArquivo());
        Bloco.SetLinhasBuffer(FOrvoTXT->LinhasBuffer());
    }
}

template <class B>
void TOrvoSPEDFiscal::Trocar(std::unique_ptr<B>& Campo, std::unique_ptr<B> Valor)
{
    if (!Valor) throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Campo não pode ser vazio!")));
    Ajustar(*Valor);
    if constexpr (!std::is_same_v<B, TBloco_0> && !std::is_same_v<B, TBloco_9>) Valor->Bloco_0 = FBloco_0.get();
    Campo = std::move(Valor);
}

void TOrvoSPEDFiscal::SetBloco_0(std::unique_ptr<TBloco_0> Value)
{
    Trocar(FBloco_0, std::move(Value));
    if (FBloco_0->Registro0000) { // the component's period is the file's, as its setters keep it
        FBloco_0->Registro0000->DT_INI = FDT_INI;
        FBloco_0->Registro0000->DT_FIN = FDT_FIN;
    }
    LigarBloco0();
}

// Blocks 1, B, C, D, E, G, H and K read block 0 (version, profile, period of 0000).
void TOrvoSPEDFiscal::LigarBloco0()
{
    for (TBloco_0** b : {&FBloco_1->Bloco_0, &FBloco_B->Bloco_0, &FBloco_C->Bloco_0, &FBloco_D->Bloco_0,
                         &FBloco_E->Bloco_0, &FBloco_G->Bloco_0, &FBloco_H->Bloco_0, &FBloco_K->Bloco_0})
        *b = FBloco_0.get();
}

void TOrvoSPEDFiscal::SetBloco_1(std::unique_ptr<TBloco_1> Value) { Trocar(FBloco_1, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_9(std::unique_ptr<TBloco_9> Value) { Trocar(FBloco_9, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_B(std::unique_ptr<TBloco_B> Value) { Trocar(FBloco_B, std::move(Value)); }

void TOrvoSPEDFiscal::SetBloco_C(std::unique_ptr<TBloco_C> Value)
{
    if (Value) Value->Owner = this; // its writers read the component's event holders
    Trocar(FBloco_C, std::move(Value));
}

void TOrvoSPEDFiscal::SetBloco_D(std::unique_ptr<TBloco_D> Value) { Trocar(FBloco_D, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_E(std::unique_ptr<TBloco_E> Value) { Trocar(FBloco_E, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_G(std::unique_ptr<TBloco_G> Value) { Trocar(FBloco_G, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_H(std::unique_ptr<TBloco_H> Value) { Trocar(FBloco_H, std::move(Value)); }
void TOrvoSPEDFiscal::SetBloco_K(std::unique_ptr<TBloco_K> Value) { Trocar(FBloco_K, std::move(Value)); }

void TOrvoSPEDFiscal::SetPath(const QString& Value)
{
    if (Value.isEmpty()) throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Campo não pode ser vazio!")));
    FPath = CaminhoComBarra(Value);
}

void TOrvoSPEDFiscal::SetArquivo(const QString& Value)
{
    if (Value == FArquivo) return;
    const qsizetype sep = Value.lastIndexOf(u'/');
    FArquivo = Value.mid(sep + 1);
    if (sep >= 0) SetPath(Value.left(sep + 1));
}

void TOrvoSPEDFiscal::SetDelimitador(const QString& Value)
{
    if (Value.isEmpty()) throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Campo não pode ser vazio!")));
    FDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetDelimitador(Value); });
}

void TOrvoSPEDFiscal::SetReplaceDelimitador(bool Value)
{
    FReplaceDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetReplaceDelimitador(Value); });
}

void TOrvoSPEDFiscal::SetTrimString(bool Value)
{
    FTrimString = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetTrimString(Value); });
}

void TOrvoSPEDFiscal::SetCurMascara(const QString& Value)
{
    if (Value.isEmpty())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #")));
    FCurMascara = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetCurMascara(Value); });
}

void TOrvoSPEDFiscal::SetOnError(TErrorEvent Value)
{
    FOnError = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetOnError(Value); });
}

void TOrvoSPEDFiscal::SetDT_INI(TDateTime Value)
{
    FDT_INI = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_INI = Value; });
    if (FBloco_0->Registro0000) FBloco_0->Registro0000->DT_INI = Value;
}

void TOrvoSPEDFiscal::SetDT_FIN(TDateTime Value)
{
    FDT_FIN = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_FIN = Value; });
    if (FBloco_0->Registro0000) FBloco_0->Registro0000->DT_FIN = Value;
}

void TOrvoSPEDFiscal::IniciaGeracao()
{
    if (FInicializado) return;
    if (FDT_INI.IsZero())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("Informe a data inicial das informações contidas no arquivo!")));
    if (FDT_FIN.IsZero())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("Informe a data final das informações contidas no arquivo!")));
    if (Trim(FArquivo).isEmpty() || Trim(FPath).isEmpty())
        throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Caminho ou nome do arquivo não informado!")));

    FOrvoTXT->SetNomeArquivo(FPath + FArquivo);
    FOrvoTXT->Reset();
    ParaTodosOsBlocos([&](TOrvoSPED& b) {
        b.SetNomeArquivo(FOrvoTXT->NomeArquivo());
        b.SetLinhasBuffer(FOrvoTXT->LinhasBuffer());
        b.Gravado = false;
        b.Conteudo().clear();
        b.LinhasDeEvento.clear();
    });
    FBloco_0->Registro0990->QTD_LIN_0 = 0;
    FBloco_1->Registro1990->QTD_LIN_1 = 0;
    FBloco_B->RegistroB990->QTD_LIN_B = 0;
    FBloco_C->RegistroC990->QTD_LIN_C = 0;
    FBloco_D->RegistroD990->QTD_LIN_D = 0;
    FBloco_E->RegistroE990->QTD_LIN_E = 0;
    FBloco_G->RegistroG990->QTD_LIN_G = 0;
    FBloco_K->RegistroK990->QTD_LIN_K = 0;
    FBloco_H->RegistroH990->QTD_LIN_H = 0;
    FBloco_9->Registro9990->QTD_LIN_9 = 0;
    FBloco_9->Registro9999->QTD_LIN = 0;
    FBloco_9->Registro9900->Clear();

    // Period checks only report (through OnError) and never stop the generation.
    auto checagem = [&](bool ok, const QString& msg) {
        if (!ok && FOnError) FOnError(ConverterTexto(msg));
    };
    checagem(DayOf(FDT_INI) == 1,
             QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    checagem(FDT_FIN >= FDT_INI, QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    checagem(DayOf(FDT_FIN) == DaysInMonth(FDT_FIN),
             QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));
    FInicializado = true;
}

void TOrvoSPEDFiscal::Registra(const QString& REG_BLC, int QTD_REG_BLC)
{
    TRegistro9900* r = FBloco_9->Registro9900->New();
    r->REG_BLC = REG_BLC;
    r->QTD_REG_BLC = QTD_REG_BLC;
}

void TOrvoSPEDFiscal::RegistraSeHouver(const QString& REG_BLC, int QTD_REG_BLC)
{
    if (QTD_REG_BLC > 0) Registra(REG_BLC, QTD_REG_BLC);
}

int TOrvoSPEDFiscal::LinhasDeEvento(const TOrvoSPED& Bloco)
{
    int n = 0;
    for (const auto& l : Bloco.LinhasDeEvento) n += l.Quantidade;
    return n;
}

void TOrvoSPEDFiscal::RegistraLinhasDeEvento(TOrvoSPED& Bloco, int Inicio)
{
    TRegistro9900List& lista = *FBloco_9->Registro9900;
    for (const auto& l : Bloco.LinhasDeEvento) {
        bool somada = false;
        for (int i = Inicio; i < lista.Count() && !somada; ++i)
            if (lista[i].REG_BLC == l.REG) {
                lista[i].QTD_REG_BLC += l.Quantidade;
                somada = true;
            }
        if (!somada) Registra(l.REG, l.Quantidade);
    }
    Bloco.LinhasDeEvento.clear();
}

void TOrvoSPEDFiscal::Finaliza(TOrvoSPED& Bloco, bool Gravado)
{
    Bloco.Conteudo().clear();
    Bloco.Gravado = Gravado;
}

void TOrvoSPEDFiscal::WriteBloco_0()
{
    TBloco_0& b = *FBloco_0;
    if (b.Gravado) return;
    if (!FInicializado)
        throw EOrvoSPEDFiscalException(ConverterTexto(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado")));
    const int inicio = FBloco_9->Registro9900->Count();
    // 0000 and 0990 may be dropped by a write event: they are booked only when their line was written.
    const int antes0000 = b.Registro0990->QTD_LIN_0;
    const int eventos0000 = LinhasDeEvento(b);
    b.WriteRegistro0000();
    if (b.Registro0990->QTD_LIN_0 - antes0000 > LinhasDeEvento(b) - eventos0000) Registra(QStringLiteral("0000"), 1);
    b.WriteRegistro0001();
    Registra(QStringLiteral("0001"), 1);
    if (b.DT_INI >= Data(2020, 1, 1) && b.Registro0000->IND_ATIV == atIndustrial) Registra(QStringLiteral("0002"), 1);
    if (b.Registro0001->IND_MOV == imComDados) {
        RegistraSeHouver(QStringLiteral("0005"), b.Registro0005Count);
        RegistraSeHouver(QStringLiteral("0015"), b.Registro0015Count);
        Registra(QStringLiteral("0100"), 1);
        for (const auto& e : Entradas0) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
    }
    const int antes0990 = b.Registro0990->QTD_LIN_0;
    const int eventos0990 = LinhasDeEvento(b);
    b.WriteRegistro0990();
    const bool com0990 = b.Registro0990->QTD_LIN_0 - antes0990 > LinhasDeEvento(b) - eventos0990;
    RegistraLinhasDeEvento(b, inicio);
    if (com0990) Registra(QStringLiteral("0990"), 1);
    b.WriteBuffer();
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_B()
{
    TBloco_B& b = *FBloco_B;
    if (b.Gravado) return;
    if (!FBloco_0->Gravado) WriteBloco_0();
    if (b.DT_INI >= Data(2019, 1, 1)) {
        const int inicio = FBloco_9->Registro9900->Count();
        b.WriteRegistroB001();
        Registra(QStringLiteral("B001"), 1);
        if (b.RegistroB001->IND_MOV == imComDados)
            for (const auto& e : EntradasB) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
        b.WriteRegistroB990();
        RegistraLinhasDeEvento(b, inicio);
        Registra(QStringLiteral("B990"), 1);
        b.WriteBuffer();
    }
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_C(bool FechaBloco)
{
    TBloco_C& b = *FBloco_C;
    if (b.Gravado) return;
    if (!FBloco_B->Gravado) WriteBloco_B();
    b.WriteRegistroC001();
    if (b.RegistroC001->IND_MOV == imSemDados) FechaBloco = true;
    if (FechaBloco) {
        const int inicio = FBloco_9->Registro9900->Count();
        Registra(QStringLiteral("C001"), 1);
        if (b.RegistroC001->IND_MOV == imComDados)
            for (const auto& e : EntradasC) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
        b.WriteRegistroC990();
        RegistraLinhasDeEvento(b, inicio);
        Registra(QStringLiteral("C990"), 1);
    }
    b.WriteBuffer();
    Finaliza(b, FechaBloco);
}

void TOrvoSPEDFiscal::WriteBloco_D()
{
    TBloco_D& b = *FBloco_D;
    if (b.Gravado) return;
    if (!FBloco_C->Gravado) WriteBloco_C(true);
    const int inicio = FBloco_9->Registro9900->Count();
    b.WriteRegistroD001();
    Registra(QStringLiteral("D001"), 1);
    if (b.RegistroD001->IND_MOV == imComDados)
        for (const auto& e : EntradasD) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
    b.WriteRegistroD990();
    RegistraLinhasDeEvento(b, inicio);
    Registra(QStringLiteral("D990"), 1);
    b.WriteBuffer();
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_E()
{
    TBloco_E& b = *FBloco_E;
    if (b.Gravado) return;
    if (!FBloco_D->Gravado) WriteBloco_D();
    const int inicio = FBloco_9->Registro9900->Count();
    b.WriteRegistroE001();
    Registra(QStringLiteral("E001"), 1);
    if (b.RegistroE001->IND_MOV == imComDados) {
        // A register without lines is never booked: E001 with data but no E100 gives no "E100" entry.
        RegistraSeHouver(QStringLiteral("E100"), b.RegistroE100Count);
        RegistraSeHouver(QStringLiteral("E110"), b.RegistroE110Count);
        for (const auto& e : EntradasE) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
    }
    // E990 may be dropped by its write event: it is booked only when its line was written.
    const int antes = b.RegistroE990->QTD_LIN_E;
    const int eventos = LinhasDeEvento(b);
    b.WriteRegistroE990();
    const bool comE990 = b.RegistroE990->QTD_LIN_E - antes > LinhasDeEvento(b) - eventos;
    RegistraLinhasDeEvento(b, inicio);
    if (comE990) Registra(QStringLiteral("E990"), 1);
    b.WriteBuffer();
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_G()
{
    TBloco_G& b = *FBloco_G;
    if (b.Gravado) return;
    if (!FBloco_E->Gravado) WriteBloco_E();
    if (b.DT_INI >= Data(2011, 1, 1)) {
        const int inicio = FBloco_9->Registro9900->Count();
        b.WriteRegistroG001();
        Registra(QStringLiteral("G001"), 1);
        if (b.RegistroG001->IND_MOV == imComDados)
            for (const auto& e : EntradasG) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
        b.WriteRegistroG990();
        RegistraLinhasDeEvento(b, inicio);
        Registra(QStringLiteral("G990"), 1);
        b.WriteBuffer();
    }
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_H()
{
    TBloco_H& b = *FBloco_H;
    if (b.Gravado) return;
    if (!FBloco_G->Gravado) WriteBloco_G();
    const int inicio = FBloco_9->Registro9900->Count();
    b.WriteRegistroH001();
    Registra(QStringLiteral("H001"), 1);
    if (b.RegistroH001->IND_MOV == imComDados)
        for (const auto& e : EntradasH) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
    b.WriteRegistroH990();
    RegistraLinhasDeEvento(b, inicio);
    Registra(QStringLiteral("H990"), 1);
    b.WriteBuffer();
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_K()
{
    TBloco_K& b = *FBloco_K;
    if (b.Gravado) return;
    if (!FBloco_H->Gravado) WriteBloco_H();
    if (b.DT_INI >= Data(2016, 1, 1)) {
        const int inicio = FBloco_9->Registro9900->Count();
        b.WriteRegistroK001();
        Registra(QStringLiteral("K001"), 1);
        if (b.RegistroK001->IND_MOV == imComDados) {
            if (b.ComRegistroK010()) Registra(QStringLiteral("K010"), 1);
            for (const auto& e : EntradasK) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
        }
        b.WriteRegistroK990();
        RegistraLinhasDeEvento(b, inicio);
        Registra(QStringLiteral("K990"), 1);
        b.WriteBuffer();
    }
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_1()
{
    TBloco_1& b = *FBloco_1;
    if (b.Gravado) return;
    if (!FBloco_K->Gravado) WriteBloco_K();
    const int inicio = FBloco_9->Registro9900->Count();
    b.WriteRegistro1001();
    Registra(QStringLiteral("1001"), 1);
    if (b.Registro1001->IND_MOV == imComDados)
        for (const auto& e : Entradas1) RegistraSeHouver(QString::fromUtf16(e.REG_BLC), b.*e.Count);
    b.WriteRegistro1990();
    RegistraLinhasDeEvento(b, inicio);
    Registra(QStringLiteral("1990"), 1);
    b.WriteBuffer();
    Finaliza(b);
}

void TOrvoSPEDFiscal::WriteBloco_9()
{
    TBloco_9& b = *FBloco_9;
    if (b.Gravado) return;
    if (!FBloco_1->Gravado) WriteBloco_1();
    Registra(QStringLiteral("9001"), 1);
    b.WriteRegistro9001();
    // The 9900 entry counts every entry, itself and the two still to come.
    Registra(QStringLiteral("9900"), b.Registro9900->Count() + 1 + 2);
    Registra(QStringLiteral("9990"), 1);
    Registra(QStringLiteral("9999"), 1);
    b.WriteRegistro9900();
    b.WriteRegistro9990();
    int total = FBloco_0->Registro0990->QTD_LIN_0 + FBloco_1->Registro1990->QTD_LIN_1;
    if (FBloco_B->DT_INI >= Data(2019, 1, 1)) total += FBloco_B->RegistroB990->QTD_LIN_B;
    total += FBloco_C->RegistroC990->QTD_LIN_C + FBloco_D->RegistroD990->QTD_LIN_D + FBloco_E->RegistroE990->QTD_LIN_E;
    if (FBloco_G->DT_INI >= Data(2011, 1, 1)) total += FBloco_G->RegistroG990->QTD_LIN_G;
    if (FBloco_K->DT_INI >= Data(2015, 1, 1)) total += FBloco_K->RegistroK990->QTD_LIN_K;
    total += FBloco_H->RegistroH990->QTD_LIN_H + b.Registro9990->QTD_LIN_9;
    b.Registro9999->QTD_LIN += total;
    b.WriteRegistro9999();
    b.WriteBuffer();
    Finaliza(b);
}

void TOrvoSPEDFiscal::SaveFileTXT()
{
    try {
        IniciaGeracao();
        WriteBloco_0();
        WriteBloco_B();
        WriteBloco_C(true);
        WriteBloco_D();
        WriteBloco_E();
        WriteBloco_G();
        WriteBloco_H();
        WriteBloco_K();
        WriteBloco_1();
        WriteBloco_9();
    } catch (...) {
        LimpaRegistros();
        FOrvoTXT->Conteudo().clear();
        FInicializado = false;
        throw;
    }
    LimpaRegistros();
    FOrvoTXT->Conteudo().clear();
    FInicializado = false;
}

void TOrvoSPEDFiscal::LimpaRegistros()
{
    FBloco_0->LimpaRegistros();
    FBloco_1->LimpaRegistros();
    FBloco_B->LimpaRegistros();
    FBloco_C->LimpaRegistros();
    FBloco_D->LimpaRegistros();
    FBloco_E->LimpaRegistros();
    FBloco_G->LimpaRegistros();
    FBloco_H->LimpaRegistros();
    FBloco_K->LimpaRegistros();
    FBloco_9->LimpaRegistros();
}

void TOrvoSPEDFiscal::CancelaGeracao()
{
    LimpaRegistros();
    FInicializado = false;
}

} // namespace efdicms
