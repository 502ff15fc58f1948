#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Events.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_P_Class.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/StrUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace efdpc {

namespace {

// The 9900 entries of a block with data, in booking order; each is booked only when its count is > 0.
template <class B>
struct Entrada {
    const char16_t* REG_BLC;
    int B::*Count;
};

const Entrada<TBloco_0> Entradas0[] = {
    {u"0035", &TBloco_0::Registro0035Count}, {u"0100", &TBloco_0::Registro0100Count},
    {u"0110", &TBloco_0::Registro0110Count}, {u"0111", &TBloco_0::Registro0111Count},
    {u"0120", &TBloco_0::Registro0120Count}, {u"0140", &TBloco_0::Registro0140Count},
    {u"0145", &TBloco_0::Registro0145Count}, {u"0150", &TBloco_0::Registro0150Count},
    {u"0190", &TBloco_0::Registro0190Count}, {u"0200", &TBloco_0::Registro0200Count},
    {u"0205", &TBloco_0::Registro0205Count}, {u"0206", &TBloco_0::Registro0206Count},
    {u"0208", &TBloco_0::Registro0208Count}, {u"0400", &TBloco_0::Registro0400Count},
    {u"0450", &TBloco_0::Registro0450Count}, {u"0500", &TBloco_0::Registro0500Count},
    {u"0600", &TBloco_0::Registro0600Count}, {u"0900", &TBloco_0::Registro0900Count},
};

const Entrada<TBloco_A> EntradasA[] = {
    {u"A010", &TBloco_A::RegistroA010Count}, {u"A100", &TBloco_A::RegistroA100Count},
    {u"A110", &TBloco_A::RegistroA110Count}, {u"A111", &TBloco_A::RegistroA111Count},
    {u"A120", &TBloco_A::RegistroA120Count}, {u"A170", &TBloco_A::RegistroA170Count},
};

// The C800 group follows C609 and comes before C860 (booked only once block C writes it).
const Entrada<TBloco_C> EntradasC[] = {
    {u"C010", &TBloco_C::RegistroC010Count}, {u"C100", &TBloco_C::RegistroC100Count},
    {u"C110", &TBloco_C::RegistroC110Count}, {u"C111", &TBloco_C::RegistroC111Count},
    {u"C120", &TBloco_C::RegistroC120Count}, {u"C170", &TBloco_C::RegistroC170Count},
    {u"C175", &TBloco_C::RegistroC175Count}, {u"C180", &TBloco_C::RegistroC180Count},
    {u"C181", &TBloco_C::RegistroC181Count}, {u"C185", &TBloco_C::RegistroC185Count},
    {u"C188", &TBloco_C::RegistroC188Count}, {u"C190", &TBloco_C::RegistroC190Count},
    {u"C191", &TBloco_C::RegistroC191Count}, {u"C195", &TBloco_C::RegistroC195Count},
    {u"C198", &TBloco_C::RegistroC198Count}, {u"C199", &TBloco_C::RegistroC199Count},
    {u"C380", &TBloco_C::RegistroC380Count}, {u"C381", &TBloco_C::RegistroC381Count},
    {u"C385", &TBloco_C::RegistroC385Count}, {u"C395", &TBloco_C::RegistroC395Count},
    {u"C396", &TBloco_C::RegistroC396Count}, {u"C400", &TBloco_C::RegistroC400Count},
    {u"C405", &TBloco_C::RegistroC405Count}, {u"C481", &TBloco_C::RegistroC481Count},
    {u"C485", &TBloco_C::RegistroC485Count}, {u"C489", &TBloco_C::RegistroC489Count},
    {u"C490", &TBloco_C::RegistroC490Count}, {u"C491", &TBloco_C::RegistroC491Count},
    {u"C495", &TBloco_C::RegistroC495Count}, {u"C499", &TBloco_C::RegistroC499Count},
    {u"C500", &TBloco_C::RegistroC500Count}, {u"C501", &TBloco_C::RegistroC501Count},
    {u"C505", &TBloco_C::RegistroC505Count}, {u"C509", &TBloco_C::RegistroC509Count},
    {u"C600", &TBloco_C::RegistroC600Count}, {u"C601", &TBloco_C::RegistroC601Count},
    {u"C605", &TBloco_C::RegistroC605Count}, {u"C609", &TBloco_C::RegistroC609Count},
    {u"C800", &TBloco_C::RegistroC800Count}, {u"C810", &TBloco_C::RegistroC810Count},
    {u"C820", &TBloco_C::RegistroC820Count}, {u"C830", &TBloco_C::RegistroC830Count},
    {u"C860", &TBloco_C::RegistroC860Count}, {u"C870", &TBloco_C::RegistroC870Count},
    {u"C880", &TBloco_C::RegistroC880Count}, {u"C890", &TBloco_C::RegistroC890Count},
};

const Entrada<TBloco_D> EntradasD[] = {
    {u"D010", &TBloco_D::RegistroD010Count}, {u"D100", &TBloco_D::RegistroD100Count},
    {u"D101", &TBloco_D::RegistroD101Count}, {u"D105", &TBloco_D::RegistroD105Count},
    {u"D111", &TBloco_D::RegistroD111Count}, {u"D200", &TBloco_D::RegistroD200Count},
    {u"D201", &TBloco_D::RegistroD201Count}, {u"D205", &TBloco_D::RegistroD205Count},
    {u"D209", &TBloco_D::RegistroD209Count}, {u"D300", &TBloco_D::RegistroD300Count},
    {u"D309", &TBloco_D::RegistroD309Count}, {u"D350", &TBloco_D::RegistroD350Count},
    {u"D359", &TBloco_D::RegistroD359Count}, {u"D500", &TBloco_D::RegistroD500Count},
    {u"D501", &TBloco_D::RegistroD501Count}, {u"D505", &TBloco_D::RegistroD505Count},
    {u"D509", &TBloco_D::RegistroD509Count}, {u"D600", &TBloco_D::RegistroD600Count},
    {u"D601", &TBloco_D::RegistroD601Count}, {u"D605", &TBloco_D::RegistroD605Count},
    {u"D609", &TBloco_D::RegistroD609Count},
};

// F509, F519 and F569 follow their parents (booked only once block F writes them).
const Entrada<TBloco_F> EntradasF[] = {
    {u"F010", &TBloco_F::RegistroF010Count}, {u"F100", &TBloco_F::RegistroF100Count},
    {u"F111", &TBloco_F::RegistroF111Count}, {u"F120", &TBloco_F::RegistroF120Count},
    {u"F129", &TBloco_F::RegistroF129Count}, {u"F130", &TBloco_F::RegistroF130Count},
    {u"F139", &TBloco_F::RegistroF139Count}, {u"F150", &TBloco_F::RegistroF150Count},
    {u"F200", &TBloco_F::RegistroF200Count}, {u"F205", &TBloco_F::RegistroF205Count},
    {u"F210", &TBloco_F::RegistroF210Count}, {u"F211", &TBloco_F::RegistroF211Count},
    {u"F500", &TBloco_F::RegistroF500Count}, {u"F509", &TBloco_F::RegistroF509Count},
    {u"F510", &TBloco_F::RegistroF510Count}, {u"F519", &TBloco_F::RegistroF519Count},
    {u"F525", &TBloco_F::RegistroF525Count}, {u"F550", &TBloco_F::RegistroF550Count},
    {u"F559", &TBloco_F::RegistroF559Count}, {u"F560", &TBloco_F::RegistroF560Count},
    {u"F569", &TBloco_F::RegistroF569Count}, {u"F600", &TBloco_F::RegistroF600Count},
    {u"F700", &TBloco_F::RegistroF700Count}, {u"F800", &TBloco_F::RegistroF800Count},
};

const Entrada<TBloco_I> EntradasI[] = {
    {u"I010", &TBloco_I::RegistroI010Count}, {u"I100", &TBloco_I::RegistroI100Count},
    {u"I199", &TBloco_I::RegistroI199Count}, {u"I200", &TBloco_I::RegistroI200Count},
    {u"I299", &TBloco_I::RegistroI299Count}, {u"I300", &TBloco_I::RegistroI300Count},
    {u"I399", &TBloco_I::RegistroI399Count},
};

const Entrada<TBloco_M> EntradasM[] = {
    {u"M100", &TBloco_M::RegistroM100Count}, {u"M105", &TBloco_M::RegistroM105Count},
    {u"M110", &TBloco_M::RegistroM110Count}, {u"M115", &TBloco_M::RegistroM115Count},
    {u"M200", &TBloco_M::RegistroM200Count}, {u"M205", &TBloco_M::RegistroM205Count},
    {u"M210", &TBloco_M::RegistroM210Count}, {u"M211", &TBloco_M::RegistroM211Count},
    {u"M215", &TBloco_M::RegistroM215Count}, {u"M220", &TBloco_M::RegistroM220Count},
    {u"M225", &TBloco_M::RegistroM225Count}, {u"M230", &TBloco_M::RegistroM230Count},
    {u"M300", &TBloco_M::RegistroM300Count}, {u"M350", &TBloco_M::RegistroM350Count},
    {u"M400", &TBloco_M::RegistroM400Count}, {u"M410", &TBloco_M::RegistroM410Count},
    {u"M500", &TBloco_M::RegistroM500Count}, {u"M505", &TBloco_M::RegistroM505Count},
    {u"M510", &TBloco_M::RegistroM510Count}, {u"M515", &TBloco_M::RegistroM515Count},
    {u"M600", &TBloco_M::RegistroM600Count}, {u"M605", &TBloco_M::RegistroM605Count},
    {u"M610", &TBloco_M::RegistroM610Count}, {u"M611", &TBloco_M::RegistroM611Count},
    {u"M615", &TBloco_M::RegistroM615Count}, {u"M620", &TBloco_M::RegistroM620Count},
    {u"M625", &TBloco_M::RegistroM625Count}, {u"M630", &TBloco_M::RegistroM630Count},
    {u"M700", &TBloco_M::RegistroM700Count}, {u"M800", &TBloco_M::RegistroM800Count},
    {u"M810", &TBloco_M::RegistroM810Count},
};

const Entrada<TBloco_P> EntradasP[] = {
    {u"P010", &TBloco_P::RegistroP010Count}, {u"P100", &TBloco_P::RegistroP100Count},
    {u"P110", &TBloco_P::RegistroP110Count}, {u"P199", &TBloco_P::RegistroP199Count},
    {u"P200", &TBloco_P::RegistroP200Count}, {u"P210", &TBloco_P::RegistroP210Count},
};

// 1011 is booked only together with 1010.
const Entrada<TBloco_1> Entradas1[] = {
    {u"1010", &TBloco_1::Registro1010Count}, {u"1011", &TBloco_1::Registro1011Count},
    {u"1020", &TBloco_1::Registro1020Count}, {u"1050", &TBloco_1::Registro1050Count},
    {u"1100", &TBloco_1::Registro1100Count}, {u"1101", &TBloco_1::Registro1101Count},
    {u"1102", &TBloco_1::Registro1102Count}, {u"1200", &TBloco_1::Registro1200Count},
    {u"1210", &TBloco_1::Registro1210Count}, {u"1220", &TBloco_1::Registro1220Count},
    {u"1300", &TBloco_1::Registro1300Count}, {u"1500", &TBloco_1::Registro1500Count},
    {u"1501", &TBloco_1::Registro1501Count}, {u"1502", &TBloco_1::Registro1502Count},
    {u"1600", &TBloco_1::Registro1600Count}, {u"1610", &TBloco_1::Registro1610Count},
    {u"1620", &TBloco_1::Registro1620Count}, {u"1700", &TBloco_1::Registro1700Count},
    {u"1800", &TBloco_1::Registro1800Count}, {u"1809", &TBloco_1::Registro1809Count},
    {u"1900", &TBloco_1::Registro1900Count},
};

QString PastaDoPrograma()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return CaminhoComBarra(dir);
}

QString DataCurta(TDateTime Data) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data); }

} // namespace

TOrvoSPEDPisCofins::TOrvoSPEDPisCofins()
{
    FOrvoTXT = std::make_unique<TOrvoTXTClass>();
    FOrvoTXT->SetLinhasBuffer(1000);
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_A = std::make_unique<TBloco_A>();
    FBloco_C = std::make_unique<TBloco_C>();
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_F = std::make_unique<TBloco_F>();
    FBloco_I = std::make_unique<TBloco_I>();
    FBloco_M = std::make_unique<TBloco_M>();
    FBloco_P = std::make_unique<TBloco_P>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_9 = std::make_unique<TBloco_9>();
    SemDados();
    FBloco_1->Bloco_0 = FBloco_0.get();
    FBloco_A->Bloco_0 = FBloco_0.get();
    FBloco_C->Bloco_0 = FBloco_0.get();
    FBloco_D->Bloco_0 = FBloco_0.get();
    FBloco_F->Bloco_0 = FBloco_0.get();
    FBloco_I->Bloco_0 = FBloco_0.get();
    FBloco_M->Bloco_0 = FBloco_0.get();
    FBloco_P->Bloco_0 = FBloco_0.get();
    FPath = PastaDoPrograma();
    SetDelimitador(QStringLiteral("|"));
    // A delimiter inside an ERP text must never add a field, so it is always removed from text values.
    SetReplaceDelimitador(true);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
    FEventsBloco_C = std::make_unique<TEventsBloco_C>(this);
}

TOrvoSPEDPisCofins::~TOrvoSPEDPisCofins() = default;

template <class F>
void TOrvoSPEDPisCofins::ParaTodosOsBlocos(F&& f)
{
    f(*FBloco_0);
    f(*FBloco_A);
    f(*FBloco_C);
    f(*FBloco_D);
    f(*FBloco_F);
    f(*FBloco_I);
    f(*FBloco_M);
    f(*FBloco_P);
    f(*FBloco_1);
    f(*FBloco_9);
}

// The blocks other than 0 and 9 start without data; a caller with documents switches them on.
void TOrvoSPEDPisCofins::SemDados()
{
    FBloco_A->RegistroA001->IND_MOV = imSemDados;
    FBloco_C->RegistroC001->IND_MOV = imSemDados;
    FBloco_D->RegistroD001->IND_MOV = imSemDados;
    FBloco_F->RegistroF001->IND_MOV = imSemDados;
    FBloco_I->RegistroI001->IND_MOV = imSemDados;
    FBloco_M->RegistroM001->IND_MOV = imSemDados;
    FBloco_P->RegistroP001->IND_MOV = imSemDados;
    FBloco_1->Registro1001->IND_MOV = imSemDados;
}

void TOrvoSPEDPisCofins::SetPath(const QString& Value) { FPath = CaminhoComBarra(Value); }

void TOrvoSPEDPisCofins::SetArquivo(const QString& Value)
{
    if (Value == FArquivo) return;
    const qsizetype sep = std::max(Value.lastIndexOf(u'/'), Value.lastIndexOf(u'\\'));
    FArquivo = Value.mid(sep + 1);
    if (sep >= 0) SetPath(Value.left(sep + 1));
}

void TOrvoSPEDPisCofins::SetDelimitador(const QString& Value)
{
    FDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetDelimitador(Value); });
}

void TOrvoSPEDPisCofins::SetReplaceDelimitador(bool Value)
{
    FReplaceDelimitador = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetReplaceDelimitador(Value); });
}

void TOrvoSPEDPisCofins::SetTrimString(bool Value)
{
    FTrimString = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetTrimString(Value); });
}

void TOrvoSPEDPisCofins::SetCurMascara(const QString& Value)
{
    FCurMascara = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetCurMascara(Value); });
}

void TOrvoSPEDPisCofins::SetOnError(TErrorEvent Value)
{
    FOnError = Value;
    FOrvoTXT->SetOnError(Value);
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.SetOnError(Value); });
}

void TOrvoSPEDPisCofins::SetDT_INI(TDateTime Value)
{
    FDT_INI = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_INI = Value; });
    FBloco_0->Registro0000->DT_INI = Value;
}

void TOrvoSPEDPisCofins::SetDT_FIN(TDateTime Value)
{
    FDT_FIN = Value;
    ParaTodosOsBlocos([&](TOrvoSPED& b) { b.DT_FIN = Value; });
    FBloco_0->Registro0000->DT_FIN = Value;
}

void TOrvoSPEDPisCofins::IniciaGeracao()
{
    if (FInicializado) {
        // A finished file is never reopened or appended to: the caller ends it first.
        if (FBloco_9->Gravado)
            RaiseErro(QStringLiteral(
                "O arquivo anterior já foi concluído: chame \"CancelaGeracao\" antes de iniciar outro arquivo!"));
        return;
    }
    if (FDT_INI.IsZero()) RaiseErro(QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    if (FDT_FIN.IsZero()) RaiseErro(QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    if (Trim(FArquivo).isEmpty() || Trim(FPath).isEmpty())
        RaiseErro(QStringLiteral("Caminho ou nome do arquivo não informado!"));

    FOrvoTXT->SetNomeArquivo(FPath + FArquivo);
    FOrvoTXT->Reset();
    ParaTodosOsBlocos([&](TOrvoSPED& b) {
        b.SetNomeArquivo(FOrvoTXT->NomeArquivo());
        b.SetLinhasBuffer(FOrvoTXT->LinhasBuffer());
        b.Gravado = false;
        b.Conteudo().clear();
        b.LinhasDeEvento.clear();
    });

    // Layout checks of the period: reported, never stopping the file. Dates only, times dropped.
    const TDateTime ini = DateOf(FDT_INI);
    const TDateTime fin = DateOf(FDT_FIN);
    const TDateTime hoje = Date();
    FOrvoTXT->Check(DayOf(ini) == 1,
                    QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    FOrvoTXT->Check(fin >= ini, QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    FOrvoTXT->Check(hoje >= fin,
                    QStringLiteral("CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data atual \"%s\"!"),
                    {DataCurta(fin), DataCurta(hoje)});
    FOrvoTXT->Check(DayOf(fin) == DaysInMonth(fin),
                    QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    FBloco_0->Registro0990->QTD_LIN_0 = 0;
    FBloco_1->Registro1990->QTD_LIN_1 = 0;
    FBloco_A->RegistroA990->QTD_LIN_A = 0;
    FBloco_C->RegistroC990->QTD_LIN_C = 0;
    FBloco_D->RegistroD990->QTD_LIN_D = 0;
    FBloco_F->RegistroF990->QTD_LIN_F = 0;
    FBloco_I->RegistroI990->QTD_LIN_I = 0;
    FBloco_M->RegistroM990->QTD_LIN_M = 0;
    FBloco_P->RegistroP990->QTD_LIN_P = 0;
    FBloco_9->Registro9990->QTD_LIN_9 = 0;
    FBloco_9->Registro9999->QTD_LIN = 0;
    FBloco_9->Registro9900->Clear();
    FInicializado = true;
}

namespace {

void Registra9900(TRegistro9900List& Lista, const QString& REG_BLC, int QTD_REG_BLC)
{
    TRegistro9900* r = Lista.New();
    r->REG_BLC = REG_BLC;
    r->QTD_REG_BLC = QTD_REG_BLC;
}

// The entries of a block's children, each only with a count > 0.
template <class B, size_t N>
void RegistraFilhos(TRegistro9900List& Lista, const B& Bloco, const Entrada<B> (&Tabela)[N])
{
    for (const auto& e : Tabela)
        if (Bloco.*e.Count > 0) Registra9900(Lista, QString::fromUtf16(e.REG_BLC), Bloco.*e.Count);
}

} // namespace

void TOrvoSPEDPisCofins::Registra(const QString& REG_BLC, int QTD_REG_BLC)
{
    Registra9900(*FBloco_9->Registro9900, REG_BLC, QTD_REG_BLC);
}

void TOrvoSPEDPisCofins::Finaliza(TOrvoSPED& Bloco, bool Gravado)
{
    Bloco.WriteBuffer();
    Bloco.Conteudo().clear();
    Bloco.Gravado = Gravado;
}

bool TOrvoSPEDPisCofins::BlocoINoArquivo() const { return FDT_INI >= Data(2014, 1, 1); }

void TOrvoSPEDPisCofins::WriteBloco_0()
{
    TBloco_0& b = *FBloco_0;
    if (b.Gravado) return;
    if (!FInicializado) RaiseErro(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    Registra(QStringLiteral("0000"), 1);
    b.WriteRegistro0000();
    b.WriteRegistro0001();
    Registra(QStringLiteral("0001"), 1);
    if (b.Registro0001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, Entradas0);
    Registra(QStringLiteral("0990"), 1);
    b.WriteRegistro0990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_A(bool FechaBloco)
{
    TBloco_A& b = *FBloco_A;
    if (b.Gravado) return;
    if (!FBloco_0->Gravado) WriteBloco_0();
    b.WriteRegistroA001();
    if (b.RegistroA001->IND_MOV == imSemDados) FechaBloco = true;
    if (FechaBloco) {
        Registra(QStringLiteral("A001"), 1);
        if (b.RegistroA001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasA);
        Registra(QStringLiteral("A990"), 1);
        b.WriteRegistroA990();
    }
    Finaliza(b, FechaBloco);
}

void TOrvoSPEDPisCofins::WriteBloco_C(bool FechaBloco)
{
    TBloco_C& b = *FBloco_C;
    if (b.Gravado) return;
    if (!FBloco_A->Gravado) WriteBloco_A(true);
    b.WriteRegistroC001();
    if (b.RegistroC001->IND_MOV == imSemDados) FechaBloco = true;
    if (FechaBloco) {
        Registra(QStringLiteral("C001"), 1);
        if (b.RegistroC001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasC);
        Registra(QStringLiteral("C990"), 1);
        b.WriteRegistroC990();
    }
    Finaliza(b, FechaBloco);
}

void TOrvoSPEDPisCofins::WriteBloco_D()
{
    TBloco_D& b = *FBloco_D;
    if (b.Gravado) return;
    if (!FBloco_C->Gravado) WriteBloco_C(true);
    b.WriteRegistroD001();
    Registra(QStringLiteral("D001"), 1);
    if (b.RegistroD001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasD);
    Registra(QStringLiteral("D990"), 1);
    b.WriteRegistroD990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_F()
{
    TBloco_F& b = *FBloco_F;
    if (b.Gravado) return;
    if (!FBloco_D->Gravado) WriteBloco_D();
    b.WriteRegistroF001();
    Registra(QStringLiteral("F001"), 1);
    if (b.RegistroF001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasF);
    Registra(QStringLiteral("F990"), 1);
    b.WriteRegistroF990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_I()
{
    TBloco_I& b = *FBloco_I;
    if (!BlocoINoArquivo() || b.Gravado) return;
    if (!FBloco_F->Gravado) WriteBloco_F();
    b.WriteRegistroI001();
    Registra(QStringLiteral("I001"), 1);
    if (b.RegistroI001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasI);
    Registra(QStringLiteral("I990"), 1);
    b.WriteRegistroI990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_M()
{
    TBloco_M& b = *FBloco_M;
    if (b.Gravado) return;
    // From 2014 block I sits between F and M in every file (bare opener and closer without data), so it
    // can neither be left out nor land after M.
    if (BlocoINoArquivo()) {
        if (!FBloco_I->Gravado) WriteBloco_I();
    } else if (!FBloco_F->Gravado) {
        WriteBloco_F();
    }
    b.WriteRegistroM001();
    Registra(QStringLiteral("M001"), 1);
    if (b.RegistroM001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasM);
    Registra(QStringLiteral("M990"), 1);
    b.WriteRegistroM990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_P()
{
    TBloco_P& b = *FBloco_P;
    if (!FBloco_M->Gravado) WriteBloco_M();
    if (b.Gravado) return;
    // Block P belongs to companies under the contribution on gross revenue (0145), or goes bare.
    if (FBloco_0->Registro0145Count <= 0 && b.RegistroP001->IND_MOV != imSemDados) return;
    b.WriteRegistroP001();
    Registra(QStringLiteral("P001"), 1);
    if (b.RegistroP001->IND_MOV == imComDados) RegistraFilhos(*FBloco_9->Registro9900, b, EntradasP);
    Registra(QStringLiteral("P990"), 1);
    b.WriteRegistroP990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_1()
{
    TBloco_1& b = *FBloco_1;
    if (b.Gravado) return;
    if (!FBloco_P->Gravado) WriteBloco_P();
    b.WriteRegistro1001();
    Registra(QStringLiteral("1001"), 1);
    if (b.Registro1001->IND_MOV == imComDados) {
        for (const auto& e : Entradas1) {
            const int n = b.*e.Count;
            if (n <= 0) continue;
            if (e.Count == &TBloco_1::Registro1011Count && b.Registro1010Count <= 0) continue;
            Registra(QString::fromUtf16(e.REG_BLC), n);
        }
    }
    Registra(QStringLiteral("1990"), 1);
    b.WriteRegistro1990();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::WriteBloco_9()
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
    int total = FBloco_0->Registro0990->QTD_LIN_0 + FBloco_1->Registro1990->QTD_LIN_1 +
                FBloco_A->RegistroA990->QTD_LIN_A + FBloco_C->RegistroC990->QTD_LIN_C +
                FBloco_D->RegistroD990->QTD_LIN_D + FBloco_F->RegistroF990->QTD_LIN_F;
    if (BlocoINoArquivo()) total += FBloco_I->RegistroI990->QTD_LIN_I;
    total += FBloco_M->RegistroM990->QTD_LIN_M + FBloco_P->RegistroP990->QTD_LIN_P + b.Registro9990->QTD_LIN_9;
    b.Registro9999->QTD_LIN += total;
    b.WriteRegistro9999();
    Finaliza(b);
}

void TOrvoSPEDPisCofins::SaveFileTXT()
{
    try {
        IniciaGeracao();
        WriteBloco_0();
        if (FBloco_A->RegistroA001->IND_MOV == imComDados) WriteBloco_A(true);
        if (FBloco_C->RegistroC001->IND_MOV == imComDados) WriteBloco_C(true);
        if (FBloco_D->RegistroD001->IND_MOV == imComDados) WriteBloco_D();
        if (FBloco_F->RegistroF001->IND_MOV == imComDados) WriteBloco_F();
        if (FBloco_I->RegistroI001->IND_MOV == imComDados) WriteBloco_I();
        if (FBloco_M->RegistroM001->IND_MOV == imComDados) WriteBloco_M();
        if (FBloco_P->RegistroP001->IND_MOV == imComDados) WriteBloco_P();
        if (FBloco_1->Registro1001->IND_MOV == imComDados) WriteBloco_1();
        WriteBloco_9();
    } catch (...) {
        CancelaGeracao();
        throw;
    }
    CancelaGeracao();
}

void TOrvoSPEDPisCofins::LimpaRegistros()
{
    FBloco_0->LimpaRegistros();
    FBloco_1->LimpaRegistros();
    FBloco_9->LimpaRegistros();
    FBloco_A->LimpaRegistros();
    FBloco_C->LimpaRegistros();
    FBloco_D->LimpaRegistros();
    FBloco_F->LimpaRegistros();
    FBloco_I->LimpaRegistros();
    FBloco_M->LimpaRegistros();
    FBloco_P->LimpaRegistros();
    SemDados();
    // The new 0000 carries the component's period, as the period setters do.
    FBloco_0->Registro0000->DT_INI = FDT_INI;
    FBloco_0->Registro0000->DT_FIN = FDT_FIN;
}

void TOrvoSPEDPisCofins::CancelaGeracao()
{
    LimpaRegistros();
    FOrvoTXT->Conteudo().clear();
    FInicializado = false;
}

} // namespace efdpc
