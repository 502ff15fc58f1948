/*
 * Checks the free converters that turn layout enums into the text or integers written in EFD
 * fields, the exception they raise for a value outside their type, and the ordinals and defaults
 * other code counts on.
 */
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include <gtest/gtest.h>

using namespace efdicms;

TEST(OrvoEFDBlocos, SharedConverters)
{
    // The layout text is the ordinal plus one in three digits: vlVersao120 has ordinal 20 (checked
    // below) and gives "021".
    EXPECT_EQ(VersaoLeiauteParaTexto(vlVersao100), "001");
    EXPECT_EQ(VersaoLeiauteParaTexto(vlVersao112), "013");
    EXPECT_EQ(VersaoLeiauteParaTexto(vlVersao120), "021");
    EXPECT_EQ(PerfilParaTexto(pfPerfilA), "A");
    EXPECT_EQ(PerfilParaTexto(pfPerfilD), "D");
    EXPECT_EQ(PerfilParaTexto(pfNenhum), "");
    EXPECT_EQ(OrdinalParaTexto(tpSaidaPrestacao), "1");
    EXPECT_EQ(OrdinalParaTextoDoisDigitos(sdRegular), "00");
    EXPECT_EQ(OrdinalParaTextoDoisDigitos(sdRegimeEspecNEsp), "08");
    // The OuVazio variant gives empty text for the Nenhum value and otherwise the two-digit
    // ordinal, so gtB4b, ordinal 14, gives "14".
    EXPECT_EQ(OrdinalParaTextoDoisDigitosOuVazio(gtNenhum), "");
    EXPECT_EQ(OrdinalParaTextoDoisDigitosOuVazio(gtA1), "01");
    EXPECT_EQ(OrdinalParaTextoDoisDigitosOuVazio(gtB4b), "14");
    EXPECT_EQ(MovimentoBensParaTexto(mbcSI), "SI");
    EXPECT_EQ(MovimentoBensParaTexto(mbcOT), "OT");
    // Motive 0 gives empty text, while 6 and 9 are written as their own digit.
    EXPECT_EQ(MotivoRessarcimentoParaTexto(TOrvoMotivoRessarcimento(0)), "");
    EXPECT_EQ(MotivoRessarcimentoParaTexto(TOrvoMotivoRessarcimento(6)), "6");
    EXPECT_EQ(MotivoRessarcimentoParaTexto(TOrvoMotivoRessarcimento(9)), "9");
    EXPECT_EQ(IndicadorDeducaoParaTexto(tidDecisaoAdministrativa), "2");
    EXPECT_EQ(IndicadorDeducaoParaTexto(tidOutros), "9");
    EXPECT_EQ(IndicadorProcessoParaTexto(tipJusticaEstadual), "2");
    EXPECT_EQ(IndicadorProcessoParaTexto(tipOutros), "9");
    EXPECT_EQ(IndicadorObrigacaoParaTexto(tioISSUniprofissionais), "2");
    EXPECT_EQ(TipoLigacaoParaInteiro(tlNenhum), 0);
    EXPECT_EQ(TipoLigacaoParaInteiro(tlTrifasico), 3);
    EXPECT_EQ(FinalidadeEmissaoParaTexto(fedcNaoDefinida), "");
    EXPECT_EQ(FinalidadeEmissaoParaTexto(fedcNormalComAjuste), "3");
    EXPECT_EQ(IndicadorDestinatarioParaInteiro(iedaContribuinteICMS), 1);
    EXPECT_EQ(IndicadorDestinatarioParaInteiro(iedaNaoContribuinte), 9);
}

// The message names the enum type, so a caller can tell which field held the bad value.
TEST(OrvoEFDBlocos, ConvertersRefuseValuesOutsideTheirTypes)
{
    try {
        FinalidadeEmissaoParaTexto(TOrvoFinalidadeEmissaoDocumentoEletronico(7));
        FAIL() << "no exception";
    } catch (const EOrvoSPEDFiscalException& e) {
        EXPECT_EQ(e.Message(), "TOrvoFinalidadeEmissaoDocumentoEletronico com valor inválido.");
    }
    try {
        IndicadorDestinatarioParaInteiro(TOrvoIndicadorDestinatarioAcessante(3));
        FAIL() << "no exception";
    } catch (const EOrvoSPEDFiscalException& e) {
        EXPECT_EQ(e.Message(), "TOrvoIndicadorDestinatarioAcessante com valor inválido.");
    }
}

TEST(OrvoEFDBlocos, OrdinalsAndOpenerDefault)
{
    EXPECT_EQ(int(imSemDados), 1);
    EXPECT_EQ(int(vlVersao120), 20);
    EXPECT_EQ(int(ceCOutros), 21);
    EXPECT_EQ(int(gtB4b), 14);
    // A fresh TOpenBlocos starts as a block without data.
    EXPECT_EQ(TOpenBlocos().IND_MOV, imSemDados);
}
