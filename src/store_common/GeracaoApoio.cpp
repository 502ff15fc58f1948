/*
 * Gathers the helpers the generations share. They reach the running program's company and
 * connections, and update a progress window only when one is shown. They read any column type as a
 * float, an exact Currency, a date or text, giving 0 on bad input. Their fixed-point arithmetic
 * works on Currency's raw ten-thousandths with 128-bit intermediates. While a report is active,
 * the setters pass money through it, so oversized values are fitted and noted. They also look up
 * document models, IPI CSTs and CFOPs.
 */
#include "store_common/GeracaoApoio.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uProgramaSPED.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/RelatorioGeracao.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace geracao {

Dataset& Empresa()
{
    // Without a running program there is no company to read, so this raises and stops the
    // generation before anything is read.
    if (!ProgramaSPED)
        throw Exception(QStringLiteral("Empresa não encontrada para gerar o arquivo."));
    Dataset& e = ProgramaSPED->EmpresaERP();
    // The company dataset is opened on first use and left open for later callers.
    if (!e.Active())
        e.Open();
    return e;
}

void Conectar()
{
    // Does nothing when no program runs, unlike Empresa, which raises.
    if (!ProgramaSPED)
        return;
    Connection& sped = ProgramaSPED->ConexaoSped();
    // The transaction state is read before the stamp because afterwards a lost transaction looks
    // the same as one never begun.
    const bool emTransacao = sped.InTransaction();
    ProgramaSPED->Conectar();
    // The stamp swallows its own failures: a transaction lost on the way must still stop the generation, or
    // what follows would be written outside it.
    if (emTransacao && !sped.InTransaction())
        throw Exception(QStringLiteral("A conexão com o banco de dados SPED foi perdida durante a geração."));
}

void Mensagem(const QString& texto)
{
    if (FrmProgresso) {
        FrmProgresso->SetMessage(texto);
        ProcessarMensagens();
    }
}

void Barra(int barra, long long atual)
{
    if (FrmProgresso)
        FrmProgresso->SetAtual(atual, barra);
}

void BarraTotal(int barra, long long total)
{
    if (FrmProgresso)
        FrmProgresso->SetTotal(total, barra);
}

double R2(double valor)
{
    // The scaled value is nudged by a few ulps so that 1.005 stored as 1.00499999... still rounds up.
    const double escalado = valor * 100.0;
    // For -1.005 the nudge is negative too, giving -1.01, and zero stays zero because its nudge is
    // 0.
    return std::round(escalado + std::copysign(std::fabs(escalado) * 1e-12, escalado)) / 100.0;
}

double Numero(const Field& campo)
{
    if (campo.IsNull())
        return 0;
    switch (campo.DataType()) {
    case ftString:
    // Text accepts a decimal comma turned into a point; "1.234,5" becomes "1.234.5", fails to
    // parse and reads 0.
    case ftMemo: {
        bool ok = false;
        const double v = campo.AsString().trimmed().replace(',', '.').toDouble(&ok);
        return ok ? v : 0;
    }
    default:
        return campo.AsFloat();
    }
}

Currency Exato(const Field& campo)
{
    if (campo.IsNull())
        return Currency();
    switch (campo.DataType()) {
    case ftString:
    case ftMemo:
        try {
            // A FromString that raises on bad text is caught here, so such text gives 0.
            return Currency::FromString(campo.AsString().trimmed().replace(',', '.'));
        } catch (const Exception&) {
            return Currency();
        }
    default:
        return campo.AsCurrency();
    }
}

namespace {
int64_t Passo(int casas)
{
    // The index is the number of decimals kept, with 2 keeping steps of 100 raw units, one cent;
    // counts outside 0 to 4 are clamped.
    static const int64_t kPassos[] = {10000, 1000, 100, 10, 1};
    return kPassos[qBound(0, casas, 4)];
}
} // namespace

Currency Arredondar(Currency valor, int casas)
{
    const int64_t passo = Passo(casas);
    const int64_t bruto = valor.raw();
    // The remainder takes the value's sign, so base is the value cut toward zero.
    const int64_t resto = bruto % passo;
    int64_t base = bruto - resto;
    // 139813.5555 at 3 decimals is raw 1398135555 with step 10 and remainder 5; since 2*5 >= 10,
    // base moves away from zero to 1398135560.
    if (2 * (resto < 0 ? -resto : resto) >= passo)
        base += bruto < 0 ? -passo : passo;
    return Currency::FromRaw(base);
}

Currency Truncar(Currency valor, int casas)
{
    const int64_t passo = Passo(casas);
    // Dropping the signed remainder truncates toward zero: -1.239 at 2 decimals is raw -12390 with
    // remainder -90, giving -1.23.
    return Currency::FromRaw(valor.raw() - valor.raw() % passo);
}

namespace {

// n / d rounded half to even, as Currency rounds its products and quotients.
__int128 DividirArredondado(__int128 n, __int128 d)
{
    // The quotient is truncated, then stepped away from zero when the remainder is over half, or
    // exactly half with an odd quotient: 5/2 gives 2, 7/2 gives 4.
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 dobro = (r < 0 ? -r : r) * 2, divisor = d < 0 ? -d : d;
    if (dobro > divisor || (dobro == divisor && (q & 1) != 0))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

// A product held here is still beyond every register's column (so storing it notes it), and a few of them add
// up within Currency's range.
constexpr int64_t kMaiorValorBruto = INT64_MAX / 4;

Currency Contido(__int128 bruto)
{
    // Clamping keeps the sign and a magnitude still large enough for PorExato's column fitting to
    // note it.
    if (bruto > kMaiorValorBruto)
        return Currency::FromRaw(kMaiorValorBruto);
    if (bruto < -kMaiorValorBruto)
        return Currency::FromRaw(-kMaiorValorBruto);
    return Currency::FromRaw(static_cast<int64_t>(bruto));
}

} // namespace

Currency Percentual(Currency base, Currency aliquota)
{
    // Both raws are ten-thousandths, so the product is in 10^-8 units: dividing by Scale returns
    // to raw units, then by 100 applies the percent.
    const __int128 produto = DividirArredondado(__int128(aliquota.raw()) * base.raw(), Currency::Scale);
    return Contido(DividirArredondado(produto, 100));
}

__int128 DividirMetadeAcima(__int128 n, __int128 d)
{
    // The magnitude is rounded and the sign restored, so -5/2 gives -3, mirroring 5/2.
    const __int128 q = ((n < 0 ? -n : n) + d / 2) / d;
    return n < 0 ? -q : q;
}

// 1.002,12 at 1,65 is 10021200 * 16500 = 165349800000, or 1653.498 cents, rounded to 1653; times
// 100 gives raw 165300, 16,53.
Currency PercentualEmCentavos(Currency base, Currency aliquota)
{
    // Ten-thousandths times ten-thousandths are 10^-8 units of a percent, that is of cents.
    return Contido(DividirMetadeAcima(__int128(aliquota.raw()) * base.raw(), 100000000) * 100);
}

Currency Proporcao(Currency a, Currency b, Currency c)
{
    if (c == Currency())
        return Currency();
    // Two int64 values give at most 2^126 here: the 128 bits hold every step.
    const __int128 produto = DividirArredondado(__int128(a.raw()) * b.raw(), Currency::Scale);
    // The product is scaled up before dividing by c, so the quotient lands in raw units with a
    // single further rounding.
    return Contido(DividirArredondado(produto * Currency::Scale, c.raw()));
}

Currency ValorNoArquivo(Currency valor, int casas)
{
    // The writers' own rule.
    return Arredondar(valor, casas);
}

bool TemValor(const Field& campo) { return !campo.IsNull() && !campo.AsString().isEmpty(); }

TDateTime ComoData(const Field& campo)
{
    if (campo.IsNull())
        return TDateTime();
    switch (campo.DataType()) {
    case ftDate:
    case ftDateTime:
        return campo.AsDateTime();
    default:
        return StrToDateTimeDef(campo.AsString().trimmed(), TDateTime());
    }
}

Field& Campo(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)); }

QString Txt(Dataset& ds, const char* coluna) { return Campo(ds, coluna).AsString(); }

QString TxtSeHouver(Dataset& ds, const char* coluna)
{
    const Field* f = ds.FindField(QLatin1String(coluna));
    return f ? f->AsString() : QString();
}

Currency Exato(Dataset& ds, const char* coluna) { return Exato(Campo(ds, coluna)); }
double Num(Dataset& ds, const char* coluna) { return Numero(Campo(ds, coluna)); }
bool Tem(Dataset& ds, const char* coluna) { return TemValor(Campo(ds, coluna)); }

bool Completo(Dataset& ds, const char* a, const char* b, const char* c)
{
    return Tem(ds, a) && Tem(ds, b) && Tem(ds, c);
}

void PorTxt(Dataset& ds, const char* coluna, const QString& valor) { Campo(ds, coluna).SetAsString(valor); }
void PorExato(Dataset& ds, const char* coluna, Currency valor)
{
    Field& campo = Campo(ds, coluna);
    // Outside a generation there is no active report, and the value is stored without being
    // fitted.
    if (TRelatorioGeracao* relatorio = RelatorioAtivo())
        valor = NaColuna(campo, valor, *relatorio);
    campo.SetAsCurrency(valor);
}
void PorAliquota(Dataset& ds, const char* coluna, Currency valor, int item)
{
    if (TRelatorioGeracao* relatorio = RelatorioAtivo())
        AliquotaAlemDoCampo(valor, RegistroDe(Campo(ds, coluna)), QString::fromLatin1(coluna), *relatorio, item);
    PorExato(ds, coluna, valor);
}
void PorNum(Dataset& ds, const char* coluna, double valor) { Campo(ds, coluna).SetAsFloat(valor); }
void PorInt(Dataset& ds, const char* coluna, int valor) { Campo(ds, coluna).SetAsInteger(valor); }
void PorData(Dataset& ds, const char* coluna, TDateTime valor) { Campo(ds, coluna).SetAsDateTime(valor); }
void Somar(Dataset& ds, const char* coluna, Currency valor) { PorExato(ds, coluna, Exato(ds, coluna) + valor); }
void Somar(Dataset& ds, const char* coluna, double valor) { PorNum(ds, coluna, Num(ds, coluna) + valor); }
void SomarComoEscrito(Dataset& ds, const char* coluna, Currency valor)
{
    // Each side is rounded first: adding 0.005 to 0.005 gives 0.02, matching two lines printed
    // 0.01, where the exact sum would print 0.01.
    PorExato(ds, coluna, ValorNoArquivo(Exato(ds, coluna)) + ValorNoArquivo(valor));
}
Currency R2(Currency valor) { return Arredondar(valor, 2); }

Dataset& Abrir(Dataset& ds)
{
    if (!ds.Active())
        ds.Open();
    return ds;
}

int Inteiro(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

float NumeroRegional(const QString& texto)
{
    const QString t = texto.trimmed();
    // Any point gives 0 outright, so "1.5" and "1.234,5" are rejected while "1,5" reads 1.5.
    if (t.contains(QLatin1Char('.')))
        return 0;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? static_cast<float>(v) : 0;
}

QString ModeloDocumento(Dataset& documento) { return TabelaCodMod[StrToCodMod(Txt(documento, "MODELODOCUMENTO"))]; }

bool ModeloConhecido(Dataset& documento)
{
    const QString modelo = Txt(documento, "MODELODOCUMENTO");
    // A model is known only when the table's code for the parsed model equals the stored text,
    // ignoring case.
    return TabelaCodMod[StrToCodMod(modelo)].compare(modelo, Qt::CaseInsensitive) == 0;
}

bool CSTIPIDeSaida(const QString& cst)
{
    static const QSet<QString> kSaidas{"50", "51", "52", "53", "54", "55", "99"};
    return kSaidas.contains(cst);
}

QString CSTIPIDeEntrada(const QString& cst)
{
    // "99" is handled first because it is also an exit code and would otherwise become "09".
    if (cst == QLatin1String("99"))
        return QStringLiteral("49");
    if (!CSTIPIDeSaida(cst))
        return cst;
    // The listed exit codes all start with 5, so the second digit gives the entry code: "53" gives
    // "03".
    return QStringLiteral("0") + cst.at(1);
}

QHash<QString, int> CreditoDebitoPorCFOP(Dataset& cfops)
{
    QHash<QString, int> porDigitos;
    Abrir(cfops);
    for (cfops.First(); !cfops.Eof(); cfops.Next())
        if (const QString digitos = SomenteNumeros(Txt(cfops, "CODIGO")); !porDigitos.contains(digitos))
            porDigitos.insert(digitos, Campo(cfops, "GERARCREDITODEBITOICMS").AsInteger());
    return porDigitos;
}

bool CFOPUsoConsumoOuImobilizado(const QString& cfop)
{
    static const QSet<QString> kUsoConsumoImobilizado{"406", "407", "551", "552", "556", "557"};
    // mid(1) drops the leading digit, so 1556 and 2556 both qualify.
    return kUsoConsumoImobilizado.contains(cfop.mid(1));
}

} // namespace geracao
