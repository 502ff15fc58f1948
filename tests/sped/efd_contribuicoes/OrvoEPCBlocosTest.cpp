#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Variant.h"

#include <QVariant>
#include <gtest/gtest.h>

using namespace efdpc;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

template <class E>
E Fora(int v) { return static_cast<E>(v); }

} // namespace

TEST(OrvoEPCBlocos, ConvertersWithTheirOwnTables)
{
    const QStringList versoes{"001", "002", "002", "003", "004", "005", "006"};
    for (int v = 0; v <= vlVersao320; ++v) EXPECT_EQ(CodVerParaTexto(TOrvoCodVer(v)), versoes[v]) << v;
    const QStringList cont{"01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72", "99"};
    for (int v = 0; v <= ccPISPasepSalarios; ++v) EXPECT_EQ(CodContParaTexto(TOrvoCodCont(v)), cont[v]) << v;
    const QStringList coop{"01", "02", "03", "04", "05", "06", "99"};
    for (int v = 0; v <= itcOutras; ++v) EXPECT_EQ(IndTipCoopParaTexto(TOrvoIndTipCoop(v)), coop[v]) << v;
    const QStringList ajuste{"01", "02", "21", "41", "42"};
    for (int v = 0; v <= tcaOutrVlrsSemDecJudicial; ++v)
        EXPECT_EQ(CodAjBaseCalcParaTexto(TOrvoTabCodAjBaseCalcContrib(v)), ajuste[v]) << v;
    EXPECT_EQ(IndicadorApropAjusteParaTexto(iaaRefUnicaCofins), "03");
    EXPECT_EQ(CodSitFParaTexto(csffRegular), "00");
    EXPECT_EQ(CodSitFParaTexto(csfCancelado), "02");
    EXPECT_EQ(CodSitFParaTexto(csfOutros), "99");
    EXPECT_EQ(CodSitParaTexto(sdfRegular), "00");
    EXPECT_EQ(CodSitParaTexto(sdfEspecial), "08");
    EXPECT_EQ(IndAJParaTexto(indAjAcressimo), "1");
    EXPECT_EQ(IndTipoOperParaTexto(tpSaidaPrestacao), "1");
    const QStringList frete{"0", "1", "2", "3", "4", "9", ""};
    for (int v = 0; v <= tfNenhum; ++v) EXPECT_EQ(IndFrtParaTexto(TOrvoIndFrt(v)), frete[v]) << v;
    const QStringList origem{"1", "3", "9", ""};
    for (int v = 0; v <= opNenhum; ++v) {
        EXPECT_EQ(OrigemProcessoParaTexto(TOrvoOrigemProcesso(v)), origem[v]) << v;
        EXPECT_EQ(QString::fromUtf16(TabelaOrigemProcesso[v]), origem[v]) << v;
    }
}

TEST(OrvoEPCBlocos, CstTables)
{
    EXPECT_EQ(CstPisParaTexto(stpisValorAliquotaNormal), "01");
    EXPECT_EQ(CstPisParaTexto(stpisSuspensaoContribuicao), "09");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoesSaida), "49");
    EXPECT_EQ(CstPisParaTexto(stpisOperCredRecTribENaoTribMercIntEExportacao), "56");
    EXPECT_EQ(CstPisParaTexto(stpisCredPresAquiExcRecTribMercInt), "60");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoes_CredPresumido), "67");
    EXPECT_EQ(CstPisParaTexto(stpisOperAquiSemDirCredito), "70");
    EXPECT_EQ(CstPisParaTexto(stpisOperAquiPorST), "75");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoesEntrada), "98");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoes), "99");
    EXPECT_EQ(CstPisParaTexto(stpisNenhum), "");
    for (int v = 0; v <= stcofinsNenhum; ++v)
        EXPECT_EQ(CstCofinsParaTexto(TOrvoCstCofins(v)), CstPisParaTexto(TOrvoCstPis(v))) << v;
    const QStringList piscofins{"01", "06", "07", "08", "09", "49", "99", ""};
    for (int v = 0; v <= stpiscofinsNenhum; ++v)
        EXPECT_EQ(CstPisCofinsParaTexto(TOrvoCstPisCofins(v)), piscofins[v]) << v;
    EXPECT_EQ(CstIpiParaTexto(stipiEntradaRecuperacaoCredito), "00");
    EXPECT_EQ(CstIpiParaTexto(stipiOutrasEntradas), "49");
    EXPECT_EQ(CstIpiParaTexto(stipiSaidaTributada), "50");
    EXPECT_EQ(CstIpiParaTexto(stipiOutrasSaidas), "99");
    EXPECT_EQ(CstIpiParaTexto(stipiVazio), "");

    struct {
        TOrvoCstIcms v;
        const char* codigo;
    } const icms[] = {
        {sticmsNenhum, ""},
        {sticmsTributadaIntegralmente, "000"},
        {sticmsIsenta, "040"},
        {sticmsNaoTributada, "041"},
        {sticmsOutros, "090"},
        {sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, "100"},
        {sticmsEstrangeiraAdqMercIntComReducaoPorST, "270"},
        {csticms300, "300"},
        {csticms341, "341"},
        {csticms890, "890"},
        {sticmsSimplesNacionalTributadaComPermissaoCredito, "101"},
        {sticmsSimplesNacionalImune, "300"},
        {sticmsSimplesNacionalOutros, "900"},
    };
    for (const auto& k : icms) EXPECT_EQ(CstIcmsParaTexto(k.v), k.codigo) << int(k.v);
    EXPECT_EQ(int(sticmsSimplesNacionalOutros), 109);
}

TEST(OrvoEPCBlocos, ValuesOutsideTheTablesRaiseTheConverterMessage)
{
    const QString p = QStringLiteral("Valor informado inválido para ser convertido em ");
    EXPECT_EQ(Mensagem([] { CodVerParaTexto(Fora<TOrvoCodVer>(7)); }), p + "TOrvoCodVer");
    EXPECT_EQ(Mensagem([] { CodSitFParaTexto(Fora<TOrvoCodSitF>(3)); }), p + "TOrvoCodSitF");
    EXPECT_EQ(Mensagem([] { CodContParaTexto(Fora<TOrvoCodCont>(14)); }), p + "TOrvoCodCont");
    EXPECT_EQ(Mensagem([] { IndTipCoopParaTexto(Fora<TOrvoIndTipCoop>(7)); }), p + "TOrvoIndTipCoop");
    EXPECT_EQ(Mensagem([] { CodAjBaseCalcParaTexto(Fora<TOrvoTabCodAjBaseCalcContrib>(5)); }),
              p + "TOrvoTabCodAjBaseCalcContrib");
    EXPECT_EQ(Mensagem([] { IndicadorApropAjusteParaTexto(Fora<TOrvoIndicadorApropAjuste>(3)); }),
              p + "TOrvoIndicadorApropAjuste");
    // The CST tables never read past their end.
    EXPECT_EQ(Mensagem([] { CstPisParaTexto(Fora<TOrvoCstPis>(34)); }), p + "TOrvoCstPis");
    EXPECT_EQ(Mensagem([] { CstIcmsParaTexto(Fora<TOrvoCstIcms>(110)); }), p + "TOrvoCstIcms");
    EXPECT_EQ(Mensagem([] { CstIpiParaTexto(Fora<TOrvoCstIpi>(200)); }), p + "TOrvoCstIpi");
    // Converters without a table of their own give the ordinal or an empty code.
    EXPECT_EQ(CodSitParaTexto(Fora<TOrvoCodSit>(12)), "12");
    EXPECT_EQ(OrigemProcessoParaTexto(Fora<TOrvoOrigemProcesso>(9)), "");
    EXPECT_EQ(IndFrtParaTexto(Fora<TOrvoIndFrt>(8)), "8");
}

TEST(OrvoEPCBlocos, MoneyOfAVariantCountsNullAsZero)
{
    EXPECT_EQ(ValorVariant(QVariant()), 0);
    EXPECT_EQ(ValorVariant(QVariant::fromValue(nullptr)), 0);
    EXPECT_EQ(ValorVariant(QVariant(QMetaType::fromType<double>())), 0);
    EXPECT_EQ(ValorVariant(QVariant(12.5)), 12.5L);
    EXPECT_EQ(ValorVariant(QVariant::fromValue(Currency::FromRaw(12345))), 1.2345L);
    EXPECT_THROW(ValorVariant(QVariant(QStringLiteral("abc"))), EConvertError);
}

TEST(OrvoEPCBlocos, NewOpenerHasData)
{
    TOpenBlocos o;
    EXPECT_EQ(o.IND_MOV, imComDados);
}
