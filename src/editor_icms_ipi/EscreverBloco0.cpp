// Blocks 0 and B of the TXT output from the stored filing row and its block 0 registers.
#include "editor_common/LeituraRegistros.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "app_common/uSPEDConsts.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <QVariant>

using namespace efdicms;
using namespace editoricms;
using namespace editorsped;

void TArquivoSpeedFiscalICMS::EscreverBloco0()
{
    IniciarProgresso(2, 1);
    AvancarProgresso(2);
    FOrvo->SetLinhasBuffer(1000);

    Dataset& t = *FDM.Tbl0000;
    TBloco_0& b = *FOrvo->Bloco_0();
    if (!t.IsEmpty()) {
        const TDateTime inicio = DataDe(t, "DT_INI");
        FOrvo->SetDT_INI(inicio);
        FOrvo->SetDT_FIN(DataDe(t, "DT_FIN"));
        FOrvo->IniciaGeracao();

        TRegistro0000& r0000 = *b.Registro0000New();
        r0000.COD_VER = VersaoLeiaute(Texto(t, "COD_VER"), inicio);
        r0000.COD_FIN = OrdinalDe<TOrvoCodFin>(t.FieldByName(QStringLiteral("COD_FIN")), 2, QStringLiteral("0000"));
        r0000.NOME = Texto(t, "Empresa_NOME");
        r0000.CNPJ = Texto(t, "Empresa_CNPJ");
        r0000.UF = Texto(t, "UF");
        r0000.IE = Texto(t, "Empresa_IE");
        r0000.COD_MUN = TextoParaInteiro(Texto(t, "COD_MUN"));
        r0000.IM = Texto(t, "Empresa_IM");
        r0000.SUFRAMA = Texto(t, "SUFRAMA");
        r0000.IND_PERFIL =
            OrdinalDe<TOrvoIndPerfil>(t.FieldByName(QStringLiteral("PerfilArquivo")), 5, QStringLiteral("0000"));
        r0000.IND_ATIV = Inteiro(t, "IND_ATIV") == 0 ? atIndustrial : atOutros;

        b.Registro0001New()->IND_MOV =
            OrdinalDe<TOrvoIndMov>(t.FieldByName(QStringLiteral("Regstro0001IND_MOV")), 2, QStringLiteral("0001"));

        Dataset& q = *FDM.qryCLAS_ESTAB_IND;
        q.Close();
        q.ParamByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("IND_CONTR_IPI"));
        q.Open();
        b.Registro0002New()->CLAS_ESTAB_IND = QStringLiteral("0") + (q.IsEmpty() ? QString() : Texto(q, "VALOR_INTEIRO"));
        q.Close();

        TRegistro0005& r0005 = *b.Registro0005New();
        r0005.FANTASIA = Texto(t, "Empresa_NomeFantasia");
        r0005.CEP = Texto(t, "Empresa_CEP");
        r0005.ENDERECO = Texto(t, "Empresa_Logradouro");
        r0005.NUM = Texto(t, "Empresa_LogNumero");
        r0005.COMPL = Texto(t, "Empresa_LogComplemento");
        r0005.BAIRRO = Texto(t, "Empresa_LogBairro");
        r0005.FONE = Texto(t, "Empresa_Telefone");
        r0005.FAX = Texto(t, "Empresa_Fax");
        r0005.EMAIL = Texto(t, "Empresa_Email");

        TRegistro0100& r0100 = *b.Registro0100New();
        r0100.NOME = Texto(t, "Registro0100NOME");
        r0100.CPF = Texto(t, "Registro0100CPF");
        r0100.CRC = Texto(t, "Registro0100CRC");
        r0100.CNPJ = Texto(t, "Registro0100CNPJ");
        r0100.CEP = Texto(t, "Registro0100CEP");
        r0100.ENDERECO = Texto(t, "Registro0100END");
        r0100.NUM = Texto(t, "Registro0100NUM");
        r0100.COMPL = Texto(t, "Registro0100COMPL");
        r0100.BAIRRO = Texto(t, "Registro0100BAIRRO");
        r0100.FONE = Texto(t, "Registro0100TELEFONE");
        r0100.FAX = Texto(t, "Registro0100FAX");
        r0100.EMAIL = Texto(t, "Registro0100EMAIL");
        r0100.COD_MUN = TextoParaInteiro(Texto(t, "Registro0100COD_MUN"));
    }

    Dataset& t0150 = *FDM.Tbl0150;
    SomarProgresso(2, Linhas(t0150));
    ParaCadaLinha(t0150, [&] {
        AvancarProgresso(2);
        TRegistro0150& r = *b.Registro0150New();
        r.COD_PART = Texto(t0150, "COD_PART");
        r.NOME = Texto(t0150, "NOME");
        r.COD_PAIS = Texto(t0150, "COD_PAIS");
        r.CNPJ = Texto(t0150, "CNPJ");
        r.CPF = Texto(t0150, "CPF");
        r.IE = Texto(t0150, "IE");
        r.COD_MUN = TextoParaInteiro(Texto(t0150, "COD_MUN"));
        r.SUFRAMA = Texto(t0150, "SUFRAMA");
        r.ENDERECO = Texto(t0150, "END");
        r.NUM = Texto(t0150, "NUM");
        r.COMPL = Texto(t0150, "COMPL");
        r.BAIRRO = Texto(t0150, "BAIRRO");
    });

    Dataset& t0190 = *FDM.Tbl0190;
    SomarProgresso(2, Linhas(t0190));
    ParaCadaLinha(t0190, [&] {
        AvancarProgresso(2);
        TRegistro0190& r = *b.Registro0190New();
        r.UNID = Texto(t0190, "UNID");
        r.DESCR = Texto(t0190, "DESCR");
    });

    Dataset& t0200 = *FDM.Tbl0200;
    Dataset& t0210 = *FDM.Tbl0210;
    SomarProgresso(2, Linhas(t0200));
    ParaCadaLinha(t0200, [&] {
        AvancarProgresso(2);
        TRegistro0200& r = *b.Registro0200New();
        r.COD_ITEM = Texto(t0200, "COD_ITEM");
        r.DESCR_ITEM = Texto(t0200, "DESCR_ITEM");
        r.COD_BARRA = Texto(t0200, "COD_BARRA");
        r.COD_ANT_ITEM = Texto(t0200, "COD_ANT_ITEM");
        r.UNID_INV = Texto(t0200, "UNID_INV");
        r.TIPO_ITEM = static_cast<TOrvoTipoItem>(StrToTipoItem(Texto(t0200, "TIPO_ITEM"), false));
        r.COD_NCM = Texto(t0200, "COD_NCM");
        r.EX_IPI = Texto(t0200, "EX_IPI");
        r.COD_GEN = Texto(t0200, "COD_GEN");
        r.COD_LST = Texto(t0200, "COD_LST");
        r.ALIQ_ICMS = QVariant(Real(t0200, "ALIQ_ICMS"));
        r.CEST = CodigoCest(t0200.FieldByName(QStringLiteral("CEST")).AsLargeInt());

        Field& comb = t0200.FieldByName(QStringLiteral("Registro0206COD_COMB"));
        if (!comb.IsNull())
            b.Registro0206New()->COD_COMB = comb.AsString();

        IniciarProgresso(3, Linhas(t0210));
        ParaCadaLinha(t0210, [&] {
            AvancarProgresso(3);
            TRegistro0210& r0210 = *b.Registro0210New();
            r0210.COD_ITEM_COMP = Texto(t0210, "CodigoItemComponenteIns");
            r0210.QTD_COMP = Real(t0210, "Quantidade");
            r0210.PERDA = Real(t0210, "Perda");
        });
    });

    Dataset& t0400 = *FDM.Tbl0400;
    SomarProgresso(2, Linhas(t0400));
    ParaCadaLinha(t0400, [&] {
        AvancarProgresso(2);
        TRegistro0400& r = *b.Registro0400New();
        r.COD_NAT = Texto(t0400, "COD_NAT");
        r.DESCR_NAT = Texto(t0400, "DESCR_NAT");
    });

    Dataset& t0450 = *FDM.Tbl0450;
    SomarProgresso(2, Linhas(t0450));
    ParaCadaLinha(t0450, [&] {
        AvancarProgresso(2);
        TRegistro0450& r = *b.Registro0450New();
        r.COD_INF = Texto(t0450, "COD_INF");
        r.TXT = TextoInformacao(Texto(t0450, "TXT"));
    });

    Dataset& t0460 = *FDM.Tbl0460;
    SomarProgresso(2, Linhas(t0460));
    ParaCadaLinha(t0460, [&] {
        AvancarProgresso(2);
        TRegistro0460& r = *b.Registro0460New();
        r.COD_OBS = Texto(t0460, "COD_OBS");
        r.TXT = TextoInformacao(Texto(t0460, "TXT"));
    });

    FOrvo->WriteBloco_0();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoB()
{
    FOrvo->Bloco_B()->RegistroB001New()->IND_MOV = OrdinalDe<TOrvoIndMov>(
        FDM.Tbl0000->FieldByName(QStringLiteral("RegistroB001IND_MOV")), 2, QStringLiteral("B001"));
    FOrvo->WriteBloco_B();
}
