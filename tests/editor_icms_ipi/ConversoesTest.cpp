// Stored codes turned into the writer's values: the conversions whose mistakes would write a wrong code.
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <type_traits>

using namespace efdicms;
using namespace editoricms;

namespace {
// A code outside its field's list is never written as another code: the conversion stops the file.
template <class F, class V>
void Recusa(F&& Conversor, std::initializer_list<V> Codigos)
{
    // Each code must make the conversion throw EConvertError. A code that converts without
    // throwing is recorded as a failure, and the loop still goes on to the next code, so one run
    // reports every accepted code.
    for (const V& c : Codigos) {
        // The code is quoted in the expected message in the same form it was passed: an int as its
        // decimal text, a char pointer read as Latin-1. if constexpr instantiates only the branch
        // that fits V.
        const QString texto = [&] {
            if constexpr (std::is_same_v<V, int>) return QString::number(c);
            else return QString::fromLatin1(c);
        }();
        try {
            Conversor(c);
            ADD_FAILURE() << "aceitou " << texto.toStdString();
        } catch (const EConvertError& e) {
            // The message quotes the refused code as given. For example, -1 gives: o valor "-1"
            // não é um código do campo.
            EXPECT_EQ(e.Message(), QStringLiteral("o valor \"%1\" não é um código do campo.").arg(texto));
        }
    }
}
} // namespace

TEST(Conversoes, VersaoLeiauteExactCodeOrByPeriod)
{
    const TDateTime em2015 = EncodeDate(2015, 12, 31), em2016 = EncodeDate(2016, 1, 1);
    // An exact code wins over the period: "001" gives version 100 even on a 2016 date.
    EXPECT_EQ(VersaoLeiaute("001", em2016), vlVersao100);
    EXPECT_EQ(VersaoLeiaute("017", em2015), vlVersao116);
    EXPECT_EQ(VersaoLeiaute("021", em2015), vlVersao120);
    // Not one of the 21 codes exactly: the version of the period.
    for (const char* outro : {"16", "", "022", " 017", "000"}) {
        // Codes are not trimmed or padded: "16" and " 017" fall back to the period. The period
        // answer switches between 2015-12-31 (108) and 2016-01-01 (109).
        EXPECT_EQ(VersaoLeiaute(outro, em2016), vlVersao109) << outro;
        EXPECT_EQ(VersaoLeiaute(outro, em2015), vlVersao108) << outro;
    }
}

TEST(Conversoes, PagamentoFreteTituloTransporte)
{
    EXPECT_EQ(IndicadorPagamento("0"), tpVista);
    EXPECT_EQ(IndicadorPagamento("1"), tpPrazo);
    // "2", "9" and the empty text all become tpOutros, while "3" is refused below. The accepted
    // set is 0, 1, 2, 9 and empty, not "anything but 0 and 1".
    for (const char* outro : {"2", "9", ""})
        EXPECT_EQ(IndicadorPagamento(outro), tpOutros) << outro;
    Recusa(IndicadorPagamento, {"x", "-1", "3"});

    // Invoices know the own-transport codes 3 and 4; transport documents do not.
    const struct { int codigo; TOrvoIndFrt c100, d100; } fretes[] = {
        {0, tfPorContaEmitente, tfPorContaEmitente},
        {1, tfPorContaDestinatario, tfPorContaDestinatario},
        {2, tfPorContaTerceiros, tfPorContaTerceiros},
        {9, tfSemCobrancaFrete, tfSemCobrancaFrete},
    };
    for (const auto& f : fretes) {
        EXPECT_EQ(IndicadorFreteC100(f.codigo), f.c100) << f.codigo;
        EXPECT_EQ(IndicadorFreteD100(f.codigo), f.d100) << f.codigo;
    }
    // Only the C100 conversion knows 3 and 4. The D100 conversion refuses both, as the Recusa call
    // below checks.
    EXPECT_EQ(IndicadorFreteC100(3), tfProprioPorContaRemetente);
    EXPECT_EQ(IndicadorFreteC100(4), tfProprioPorContaDestinatario);
    Recusa(IndicadorFreteC100, {5, 7, -1});
    Recusa(IndicadorFreteD100, {3, 4, 5});

    // The "other" title code is 99: 9 is refused, as are the gaps after 3.
    EXPECT_EQ(IndicadorTipoTitulo(0), tcDuplicata);
    EXPECT_EQ(IndicadorTipoTitulo(3), tcRecibo);
    EXPECT_EQ(IndicadorTipoTitulo(99), tcOutros);
    Recusa(IndicadorTipoTitulo, {4, 9});
    // For transport, 9 is "other" and 6 is refused.
    EXPECT_EQ(IndicadorTipoTransporte(5), ttAereo);
    EXPECT_EQ(IndicadorTipoTransporte(9), ttOutros);
    Recusa(IndicadorTipoTransporte, {6, -1});
}

TEST(Conversoes, SituacaoTipoDeItemGrupoDeTensao)
{
    EXPECT_EQ(SituacaoDocumento("00"), sdRegular);
    EXPECT_EQ(SituacaoDocumento("02"), sdCancelado);
    EXPECT_EQ(SituacaoDocumento("08"), sdRegimeEspecNEsp);
    // An empty situation is written as regular "00", but "2" without its leading zero is refused.
    EXPECT_EQ(SituacaoDocumento(""), sdRegular);
    Recusa(SituacaoDocumento, {"2", "09", "xx"}); // "2" is not "02": it is not written as a regular "00"
    EXPECT_EQ(TipoItem("00"), efdicms::tiMercadoriaRevenda);
    EXPECT_EQ(TipoItem("10"), tiOutrosInsumos);
    EXPECT_EQ(TipoItem("99"), efdicms::tiOutras);
    // An empty item type becomes "00", and "11" through "98" are refused.
    EXPECT_EQ(TipoItem(""), efdicms::tiMercadoriaRevenda);
    Recusa(TipoItem, {"11", "98", "7"});
    EXPECT_EQ(GrupoTensao("01"), gtA1);
    EXPECT_EQ(GrupoTensao("14"), gtB4b);
    // An empty tension group writes no group. A letter-led "A1" is refused like "15".
    EXPECT_EQ(GrupoTensao(""), gtNenhum);
    Recusa(GrupoTensao, {"15", "A1"});
}

TEST(Conversoes, DocumentoC800ByStoredLength)
{
    // Lengths up to 10 are left-padded to 11 digits, and 12 or 13 to 14. For example, "12345"
    // gains six zeros and "1234567890123" gains one. Texts of 11 or 14 characters are kept,
    // surrounding blanks are trimmed first, and empty stays empty.
    const struct { const char* armazenado; const char* escrito; } casos[] = {
        {"12345", "00000012345"},
        {"1", "00000000001"},
        {"1234567890", "01234567890"},
        {"123456789012", "00123456789012"},
        {"1234567890123", "01234567890123"},
        {"12345678909", "12345678909"},          // 11: a CPF as stored
        {"11222333000181", "11222333000181"},    // 14: a CNPJ as stored
        {"  11222333000181 ", "11222333000181"}, // 17: trimmed only
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DocumentoC800(c.armazenado), c.escrito) << c.armazenado;
    // A short text that is not a number stops the file.
    EXPECT_THROW(DocumentoC800("123.456-7"), EConvertError);
    EXPECT_THROW(DocumentoC800("12.345.678/0"), EConvertError);
}

TEST(Conversoes, ObrigacaoE116ProcessoE250Inventario)
{
    // Stored digits 0 to 6 are padded to three digits, 7 becomes "090" and 8 becomes "999".
    // Three-digit codes are written as typed, and 9 is refused.
    const struct { const char* armazenado; const char* escrito; } codOr[] = {
        {"0", "000"}, {"1", "001"}, {"6", "006"}, {"7", "090"}, {"8", "999"},
        {"090", "090"}, {"999", "999"}, {"003", "003"}, // typed codes kept
        {"", ""},                                       // nothing stored, nothing written
    };
    for (const auto& c : codOr)
        EXPECT_EQ(CodigoObrigacaoE116(c.armazenado), c.escrito) << c.armazenado;
    Recusa(CodigoObrigacaoE116, {"9", "12", "-1", "abc"});

    // The process origins accepted are 0 to 3 and 9; 4 and 8 are refused.
    EXPECT_EQ(OrigemProcessoE250(0), opSefaz);
    EXPECT_EQ(OrigemProcessoE250(3), opSecexRFB);
    EXPECT_EQ(OrigemProcessoE250(9), opOutros);
    Recusa(OrigemProcessoE250, {4, 8});

    EXPECT_EQ(MotivoInventario("01"), miFinalPeriodo);
    EXPECT_EQ(MotivoInventario("03"), miBaixaCadastral);
    EXPECT_EQ(MotivoInventario("05"), miDeterminacaoFiscos);
    // "06" is a code of the layout (goods under tax substitution): never written as "01".
    EXPECT_EQ(MotivoInventario("06"), miControleMercadoriaSujeitaST);
    // Unlike the situation code, an empty motive is refused here, and so is "3" without its zero.
    Recusa(MotivoInventario, {"3", "07", ""});
}

TEST(Conversoes, TextosCestIndicadores)
{
    // 300 characters in all: the text is cut to 255 first, then the "|" at position 121 becomes
    // "-". That leaves 120 + 1 + 134 = 255.
    QString longo = QString(120, u'a') + QStringLiteral("|") + QString(179, u'b');  // 300 characters
    const QString texto = TextoInformacao(longo);
    EXPECT_EQ(texto.size(), 255);
    EXPECT_EQ(texto, QString(120, u'a') + QStringLiteral("-") + QString(134, u'b'));
    // Cut first: a "|" beyond 255 characters is simply gone.
    EXPECT_EQ(TextoInformacao(QString(255, u'x') + QStringLiteral("|")), QString(255, u'x'));

    // Codes are left-padded to 7 digits, and a longer code is kept whole. Zero or a negative
    // number writes nothing.
    EXPECT_EQ(CodigoCest(1), QStringLiteral("0000001"));
    EXPECT_EQ(CodigoCest(300100), QStringLiteral("0300100"));
    EXPECT_EQ(CodigoCest(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(CodigoCest(12345678), QStringLiteral("12345678"));
    EXPECT_EQ(CodigoCest(0), QString());
    EXPECT_EQ(CodigoCest(-5), QString());

    EXPECT_EQ(TextoParaInteiro("3550308"), 3550308);
    // A single non-digit, such as the letter O here, makes the whole text 0, the same as an empty
    // text.
    EXPECT_EQ(TextoParaInteiro("35503O8"), 0);
    EXPECT_EQ(TextoParaInteiro(""), 0);

    // A non-blank value is returned untouched, leading blank included. Only blank or empty text
    // becomes "N".
    EXPECT_EQ(IndicadorSimNao("S"), QStringLiteral("S"));
    EXPECT_EQ(IndicadorSimNao(" S"), QStringLiteral(" S"));  // kept untrimmed
    EXPECT_EQ(IndicadorSimNao("  "), QStringLiteral("N"));
    EXPECT_EQ(IndicadorSimNao(""), QStringLiteral("N"));
}
