// Blocks 0 and B of the TXT output from the stored filing row and its block 0 registers.
#include "editor_common/LeituraRegistros.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "app_common/uSPEDConsts.h"
#include "platform/data/Dataset.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <QVariant>

using namespace efdicms;
using namespace editoricms;
using namespace editorsped;

namespace {
// Each table is read by its register name; the second argument names its parent table, so T0210
// rows are not read by file but by the key of their 0200 row, as ParaCada(id) does below.
const TTabela T0150{"0150"}, T0190{"0190"}, T0200{"0200"}, T0210{"0210", &T0200}, T0400{"0400"}, T0450{"0450"},
    T0460{"0460"};
} // namespace

void TArquivoSpeedFiscalICMS::EscreverBloco0()
{
    // Level 2 starts with a count of one and is stepped at once for the filing row; each list
    // below then adds its row count with SomarProgresso before stepping once per row, so the total
    // grows as each table is opened.
    IniciarProgresso(2, 1);
    AvancarProgresso(2);
    FOrvo->SetLinhasBuffer(1000);

    Dataset& t0000 = *FDM.Tbl0000;
    TBloco_0& b = *FOrvo->Bloco_0();
    // With no filing row, none of 0000, 0001, 0002, 0005 or 0100 is created, and the period and
    // IniciaGeracao are not set here; the lists from 0150 on run either way.
    if (!t0000.IsEmpty()) {
        // The filing row with the editor's pending values.
        TRegistrosLidos t(t0000, QStringLiteral("0000"), "Registro0000Id");
        t.NaLinha([&] {
            // The period is handed to the writer before IniciaGeracao, and the 0000 register is
            // created only after that call; the start date is also kept as input to the layout
            // version's default.
            const TDateTime inicio = t.Data("DT_INI");
            FOrvo->SetDT_INI(inicio);
            FOrvo->SetDT_FIN(t.Data("DT_FIN"));
            FOrvo->IniciaGeracao();

            TRegistro0000& r0000 = *b.Registro0000New();
            // A stored "021" is written as is; any code outside "001" to "021" gives "010" when
            // DT_INI falls in 2016 or later and "009" before.
            r0000.COD_VER = VersaoLeiaute(t.Texto("COD_VER"), inicio);
            r0000.COD_FIN = t.OrdinalDe<TOrvoCodFin>("COD_FIN", 2);
            r0000.NOME = t.Texto("Empresa_NOME");
            r0000.CNPJ = t.Texto("Empresa_CNPJ");
            r0000.UF = t.Texto("UF");
            r0000.IE = t.Texto("Empresa_IE");
            // The municipality is stored as text: "3550308" gives 3550308, while an empty or
            // non-numeric text gives 0.
            r0000.COD_MUN = TextoParaInteiro(t.Texto("COD_MUN"));
            r0000.IM = t.Texto("Empresa_IM");
            r0000.SUFRAMA = t.Texto("SUFRAMA");
            r0000.IND_PERFIL = t.OrdinalDe<TOrvoIndPerfil>("PerfilArquivo", 5);
            // A stored 0, or a Null read as 0, is written as industrial; any other code is written
            // as others.
            r0000.IND_ATIV = IndicadorAtividade(t.Inteiro("IND_ATIV"));
        });
        b.Registro0001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("Regstro0001IND_MOV"));

        // Closed first so the new DESCRICAO parameter takes effect on the reopen, and closed again
        // once VALOR_INTEIRO has been read.
        Dataset& q = *FDM.qryCLAS_ESTAB_IND;
        q.Close();
        q.ParamByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("IND_CONTR_IPI"));
        q.Open();
        // The class is "0" put before the stored integer: a VALOR_INTEIRO of 3 gives "03", and an
        // empty query result gives just "0".
        b.Registro0002New()->CLAS_ESTAB_IND =
            QStringLiteral("0") + (q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("VALOR_INTEIRO")).AsString());
        q.Close();

        // The same filing row is visited a second time so that 0005 and 0100 are created after
        // 0001 and 0002, keeping the creation order 0000, 0001, 0002, 0005, 0100.
        t.NaLinha([&] {
            TRegistro0005& r0005 = *b.Registro0005New();
            r0005.FANTASIA = t.Texto("Empresa_NomeFantasia");
            r0005.CEP = t.Texto("Empresa_CEP");
            r0005.ENDERECO = t.Texto("Empresa_Logradouro");
            r0005.NUM = t.Texto("Empresa_LogNumero");
            r0005.COMPL = t.Texto("Empresa_LogComplemento");
            r0005.BAIRRO = t.Texto("Empresa_LogBairro");
            r0005.FONE = t.Texto("Empresa_Telefone");
            r0005.FAX = t.Texto("Empresa_Fax");
            r0005.EMAIL = t.Texto("Empresa_Email");

            TRegistro0100& r0100 = *b.Registro0100New();
            r0100.NOME = t.Texto("Registro0100NOME");
            r0100.CPF = t.Texto("Registro0100CPF");
            r0100.CRC = t.Texto("Registro0100CRC");
            r0100.CNPJ = t.Texto("Registro0100CNPJ");
            r0100.CEP = t.Texto("Registro0100CEP");
            r0100.ENDERECO = t.Texto("Registro0100END");
            r0100.NUM = t.Texto("Registro0100NUM");
            r0100.COMPL = t.Texto("Registro0100COMPL");
            r0100.BAIRRO = t.Texto("Registro0100BAIRRO");
            r0100.FONE = t.Texto("Registro0100TELEFONE");
            r0100.FAX = t.Texto("Registro0100FAX");
            r0100.EMAIL = t.Texto("Registro0100EMAIL");
            r0100.COD_MUN = TextoParaInteiro(t.Texto("Registro0100COD_MUN"));
        });
    }

    TRegistrosLidos t0150(Conexao(), T0150, FArquivo);
    SomarProgresso(2, t0150.Quantidade());
    // Only the rows stored for this file (FArquivo) are visited, one 0150 register per row.
    t0150.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro0150& r = *b.Registro0150New();
        r.COD_PART = t0150.Texto("COD_PART");
        r.NOME = t0150.Texto("NOME");
        r.COD_PAIS = t0150.Texto("COD_PAIS");
        r.CNPJ = t0150.Texto("CNPJ");
        r.CPF = t0150.Texto("CPF");
        r.IE = t0150.Texto("IE");
        r.COD_MUN = TextoParaInteiro(t0150.Texto("COD_MUN"));
        r.SUFRAMA = t0150.Texto("SUFRAMA");
        r.ENDERECO = t0150.Texto("END");
        r.NUM = t0150.Texto("NUM");
        r.COMPL = t0150.Texto("COMPL");
        r.BAIRRO = t0150.Texto("BAIRRO");
    });

    TRegistrosLidos t0190(Conexao(), T0190, FArquivo);
    SomarProgresso(2, t0190.Quantidade());
    t0190.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro0190& r = *b.Registro0190New();
        r.UNID = t0190.Texto("UNID");
        r.DESCR = t0190.Texto("DESCR");
    });

    // The 0210 reader is opened once for the whole file, beside the 0200 one, and is then walked
    // by each item's key.
    TRegistrosLidos t0200(Conexao(), T0200, FArquivo), t0210(Conexao(), T0210, FArquivo);
    SomarProgresso(2, t0200.Quantidade());
    t0200.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro0200& r = *b.Registro0200New();
        r.COD_ITEM = t0200.Texto("COD_ITEM");
        r.DESCR_ITEM = t0200.Texto("DESCR_ITEM");
        r.COD_BARRA = t0200.Texto("COD_BARRA");
        r.COD_ANT_ITEM = t0200.Texto("COD_ANT_ITEM");
        r.UNID_INV = t0200.Texto("UNID_INV");
        r.TIPO_ITEM = TipoItem(t0200.Texto("TIPO_ITEM"));
        r.COD_NCM = t0200.Texto("COD_NCM");
        r.EX_IPI = t0200.Texto("EX_IPI");
        r.COD_GEN = t0200.Texto("COD_GEN");
        r.COD_LST = t0200.Texto("COD_LST");
        r.ALIQ_ICMS = QVariant(t0200.Real("ALIQ_ICMS"));
        // A CEST of 123 becomes "0000123"; 0 or a negative number leaves the field empty.
        r.CEST = CodigoCest(t0200.InteiroLongo("CEST"));
        // 0206 is created only when its joined column is not Null, right after its own 0200, so it
        // follows that item.
        if (!t0200.Nulo("Registro0206COD_COMB"))
            b.Registro0206New()->COD_COMB = t0200.Texto("Registro0206COD_COMB");

        const qint64 id = t0200.Chave();
        // Level 3 is restarted for each item with that item's count of components.
        IniciarProgresso(3, t0210.Quantidade(id));
        t0210.ParaCada(id, [&] {
            AvancarProgresso(3);
            TRegistro0210& r0210 = *b.Registro0210New();
            r0210.COD_ITEM_COMP = t0210.Texto("CodigoItemComponenteIns");
            r0210.QTD_COMP = t0210.Real("Quantidade");
            r0210.PERDA = t0210.Real("Perda");
        });
    });

    TRegistrosLidos t0400(Conexao(), T0400, FArquivo);
    SomarProgresso(2, t0400.Quantidade());
    t0400.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro0400& r = *b.Registro0400New();
        r.COD_NAT = t0400.Texto("COD_NAT");
        r.DESCR_NAT = t0400.Texto("DESCR_NAT");
    });

    TRegistrosLidos t0450(Conexao(), T0450, FArquivo);
    SomarProgresso(2, t0450.Quantidade());
    t0450.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro0450& r = *b.Registro0450New();
        r.COD_INF = t0450.Texto("COD_INF");
        // The text is cut to 255 characters and each "|" becomes "-", since "|" separates the
        // fields of a TXT line.
        r.TXT = TextoInformacao(t0450.Texto("TXT"));
    });

    TRegistrosLidos t0460(Conexao(), T0460, FArquivo);
    SomarProgresso(2, t0460.Quantidade());
    t0460.ParaCada(FArquivo, [&] {
        AvancarProgresso(2);
        TRegistro0460& r = *b.Registro0460New();
        r.COD_OBS = t0460.Texto("COD_OBS");
        r.TXT = TextoInformacao(t0460.Texto("TXT"));
    });

    // Block 0 is written only after every register above has been created.
    FOrvo->WriteBloco_0();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoB()
{
    // Block B gets only its opener, with the indicator read by name; no register below B001 is
    // created here.
    FOrvo->Bloco_B()->RegistroB001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroB001IND_MOV"));
    FOrvo->WriteBloco_B();
}
