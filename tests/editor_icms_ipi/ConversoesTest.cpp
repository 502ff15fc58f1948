// Stored codes turned into the writer's values: the conversions whose mistakes would write a wrong code.
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace efdicms;
using namespace editoricms;

TEST(Conversoes, VersaoLeiauteExactCodeOrByPeriod)
{
    const TDateTime em2015 = EncodeDate(2015, 12, 31), em2016 = EncodeDate(2016, 1, 1);
    EXPECT_EQ(VersaoLeiaute("001", em2016), vlVersao100);
    EXPECT_EQ(VersaoLeiaute("017", em2015), vlVersao116);
    EXPECT_EQ(VersaoLeiaute("021", em2015), vlVersao120);
    // Not one of the 21 codes exactly: the version of the period.
    for (const char* outro : {"16", "", "022", " 017", "000"}) {
        EXPECT_EQ(VersaoLeiaute(outro, em2016), vlVersao109) << outro;
        EXPECT_EQ(VersaoLeiaute(outro, em2015), vlVersao108) << outro;
    }
}

TEST(Conversoes, PagamentoFreteTituloTransporte)
{
    EXPECT_EQ(IndicadorPagamento("0"), tpVista);
    EXPECT_EQ(IndicadorPagamento("1"), tpPrazo);
    for (const char* outro : {"2", "9", "", "x", "-1"})
        EXPECT_EQ(IndicadorPagamento(outro), tpOutros) << outro;

    // Invoices know the own-transport codes 3 and 4; transport documents do not.
    const struct { int codigo; TOrvoIndFrt c100, d100; } fretes[] = {
        {0, tfPorContaEmitente, tfPorContaEmitente},
        {1, tfPorContaDestinatario, tfPorContaDestinatario},
        {2, tfPorContaTerceiros, tfPorContaTerceiros},
        {3, tfProprioPorContaRemetente, tfNenhum},
        {4, tfProprioPorContaDestinatario, tfNenhum},
        {5, tfNenhum, tfNenhum},
        {7, tfNenhum, tfNenhum},
        {9, tfSemCobrancaFrete, tfSemCobrancaFrete},
        {-1, tfNenhum, tfNenhum},
    };
    for (const auto& f : fretes) {
        EXPECT_EQ(IndicadorFreteC100(f.codigo), f.c100) << f.codigo;
        EXPECT_EQ(IndicadorFreteD100(f.codigo), f.d100) << f.codigo;
    }

    EXPECT_EQ(IndicadorTipoTitulo(0), tcDuplicata);
    EXPECT_EQ(IndicadorTipoTitulo(3), tcRecibo);
    EXPECT_EQ(IndicadorTipoTitulo(4), tcOutros);
    EXPECT_EQ(IndicadorTipoTitulo(99), tcOutros);
    EXPECT_EQ(IndicadorTipoTransporte(5), ttAereo);
    EXPECT_EQ(IndicadorTipoTransporte(6), ttOutros);
    EXPECT_EQ(IndicadorTipoTransporte(-1), ttOutros);
}

TEST(Conversoes, DocumentoC800ByStoredLength)
{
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
    const struct { const char* armazenado; const char* escrito; } codOr[] = {
        {"0", "000"}, {"1", "001"}, {"6", "006"}, {"7", "090"}, {"8", "999"},
        {"090", "090"}, {"999", "999"}, {"003", "003"}, // typed codes kept
        {"", ""},                                       // nothing stored, nothing written
    };
    for (const auto& c : codOr)
        EXPECT_EQ(CodigoObrigacaoE116(c.armazenado), c.escrito) << c.armazenado;
    for (const char* invalido : {"9", "12", "-1", "abc"}) {
        try {
            CodigoObrigacaoE116(invalido);
            ADD_FAILURE() << invalido;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Valor inválido no registro E116, campo COD_OR: %1.").arg(invalido));
        }
    }

    EXPECT_EQ(OrigemProcessoE250(0), opSefaz);
    EXPECT_EQ(OrigemProcessoE250(3), opSecexRFB);
    EXPECT_EQ(OrigemProcessoE250(9), opOutros);
    EXPECT_EQ(OrigemProcessoE250(4), opNenhum);
    EXPECT_EQ(OrigemProcessoE250(8), opNenhum);

    EXPECT_EQ(MotivoInventario("01"), miFinalPeriodo);
    EXPECT_EQ(MotivoInventario("03"), miBaixaCadastral);
    EXPECT_EQ(MotivoInventario("05"), miDeterminacaoFiscos);
    EXPECT_EQ(MotivoInventario("3"), miFinalPeriodo);
    EXPECT_EQ(MotivoInventario("06"), miControleMercadoriaSujeitaST);  // a code of the layout, kept
}

TEST(Conversoes, TextosCestIndicadores)
{
    QString longo = QString(120, u'a') + QStringLiteral("|") + QString(179, u'b');  // 300 characters
    const QString texto = TextoInformacao(longo);
    EXPECT_EQ(texto.size(), 255);
    EXPECT_EQ(texto, QString(120, u'a') + QStringLiteral("-") + QString(134, u'b'));
    // Cut first: a "|" beyond 255 characters is simply gone.
    EXPECT_EQ(TextoInformacao(QString(255, u'x') + QStringLiteral("|")), QString(255, u'x'));

    EXPECT_EQ(CodigoCest(1), QStringLiteral("0000001"));
    EXPECT_EQ(CodigoCest(300100), QStringLiteral("0300100"));
    EXPECT_EQ(CodigoCest(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(CodigoCest(12345678), QStringLiteral("12345678"));
    EXPECT_EQ(CodigoCest(0), QString());
    EXPECT_EQ(CodigoCest(-5), QString());

    EXPECT_EQ(TextoParaInteiro("3550308"), 3550308);
    EXPECT_EQ(TextoParaInteiro("35503O8"), 0);
    EXPECT_EQ(TextoParaInteiro(""), 0);

    EXPECT_EQ(IndicadorSimNao("S"), QStringLiteral("S"));
    EXPECT_EQ(IndicadorSimNao(" S"), QStringLiteral(" S"));  // kept untrimmed
    EXPECT_EQ(IndicadorSimNao("  "), QStringLiteral("N"));
    EXPECT_EQ(IndicadorSimNao(""), QStringLiteral("N"));
}
