// The members of the EFD Contribuições edit dialogs: one short chain per register, in the order of the blocks,
// with their coded lists.
#include "editor_common/MembrosCadastro.h"
#include "editor_contribuicoes/uFrmCadastroRegistro.h"
#include "platform/data/Dataset.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M.h"

#include <utility>

namespace {

// Each TItensCodigo entry pairs the text shown in the list with the code stored in the column.
// Here 0200's TIPO_ITEM stores "00" to "10" or "99", so picking "09-Serviços" stores "09".
const TItensCodigo kTipoItem = {
    {"00-Mercadoria para Revenda", "00"}, {"01-Matéria-Prima", "01"}, {"02-Embalagem", "02"},
    {"03-Produto em Processo", "03"}, {"04-Produto Acabado", "04"}, {"05-Subproduto", "05"},
    {"06-Produto Intermediário", "06"}, {"07-Material de Uso e Consumo", "07"}, {"08-Ativo Imobilizado", "08"},
    {"09-Serviços", "09"}, {"10-Outros insumos", "10"}, {"99-Outras", "99"}};

// Offered for the 0208 column Registro0208COD_TAB in the 0200 dialog. "00" is the no-table choice
// and the twelve tables run from "01" to "12".
const TItensCodigo kCodTab0208 = {
    {"00-Não tem", "00"}, {"01-Tabela I", "01"}, {"02-Tabela II", "02"}, {"03-Tabela III", "03"},
    {"04-Tabela IV", "04"}, {"05-Tabela V", "05"}, {"06-Tabela VI", "06"}, {"07-Tabela VII", "07"},
    {"08-Tabela VIII", "08"}, {"09-Tabela IX", "09"}, {"10-Tabela X", "10"}, {"11-Tabela XI", "11"},
    {"12-Tabela XII", "12"}};

// 0500's COD_NAT_CC list skips 06 to 08, so only 01 to 05 and 09 can be picked.
const TItensCodigo kCodNatCC = {{"01 - Contas de ativo", "01"}, {"02 - Contas de passivo", "02"},
                                {"03 - Patrimônio líquido", "03"}, {"04 - Contas de resultado", "04"},
                                {"05 - Contas de compensação", "05"}, {"09 - Outras", "09"}};

// 0500's IND_CTA stores one letter, S for a group of accounts and A for an account, unlike the
// numeric codes of the other lists.
const TItensCodigo kIndCta = {{"Sintética (grupo de contas)", "S"}, {"Analítica (conta)", "A"}};

// A100 and C100 read the same IND_OPER codes differently. For A100, 0 is a service taken and 1 a
// service provided; kIndOperC100 below makes them entry and exit.
const TItensCodigo kIndOperA100 = {{"0 - Serviço Contratado pelo Estabelecimento", "0"},
                                   {"1 - Serviço Prestado pelo Estabelecimento", "1"}};
const TItensCodigo kIndOperC100 = {{"0- Entrada", "0"}, {"1 - Saida", "1"}};
// Shared by A100 and C100. Their duplicate queries test IND_EMIT = 0 to recognise the company's
// own document, whose participant is then not compared.
const TItensCodigo kIndEmit = {{"0 - Emissão Própria", "0"}, {"1 - Emissão de Terceiros", "1"}};
// Payment codes are 0, 1 and 9, shared by A100 and C100; 2 to 8 cannot be chosen.
const TItensCodigo kIndPgto = {{"0 - À vista", "0"}, {"1 - A prazo", "1"}, {"9 - Sem pagamento", "9"}};
const TItensCodigo kIndFrt = {{"0- Por conta de terceiros", "0"}, {"1- Por conta do emitente", "1"},
                              {"2- Por conta do destinatário", "2"}, {"9- Sem cobrança de frete", "9"}};

// A service document can only be regular (00) or cancelled (02). C100 and C500 get the nine
// situations of the list below.
const TItensCodigo kCodSitA100 = {{"00 - Documento regular", "00"}, {"02 - Documento cancelado", "02"}};
const TItensCodigo kCodSitDocumento = {
    {"00 - Documento regular", "00"},
    {"01 - Documento regular extemporâneo", "01"},
    {"02 - Documento cancelado", "02"},
    {"03 - Documento cancelado extemporâneo", "03"},
    {"04 - NF-e ou CT-e - denegado", "04"},
    {"05 - NF-e ou CT-e - Numeração inutilizada", "05"},
    {"06 - Documento Fiscal Complementar", "06"},
    {"07 - Documento Fiscal Complementar extemporâneo", "07"},
    {"08 - Documento Fiscal emitido com base em Regime Especial ou Norma\nEspecífica", "08"}};
// C800 offers only the first four situations of kCodSitDocumento, 00 to 03.
const TItensCodigo kCodSitC800 = {{"00 - Documento regular", "00"},
                                  {"01 - Documento regular extemporâneo", "01"},
                                  {"02 - Documento cancelado", "02"},
                                  {"03 - Documento cancelado extemporâneo", "03"}};

// A120's LOC_EXE_SERV and A170's IND_ORIG_CRED both store 0 for the home market and 1 for abroad
// or import.
const TItensCodigo kLocExeServ = {{"0 - Executado no País", "0"}, {"1 - Executado no Exterior", "1"}};
const TItensCodigo kIndOrigCred = {{"0 - Operação no Mercado Interno", "0"}, {"1 - Operação de Importação", "1"}};

// A170 offers six of the eighteen credit bases of kNatBcCred: 03, 05, 06, 07, 13 and 15. The
// stored value is the same two digits as in the full table, so a row coded here also reads
// correctly against kNatBcCred.
const TItensCodigo kNatBcCredA170 = {
    {"03 Aquisição de serviços utilizados como insumo", "03"},
    {"05 Aluguéis de prédios", "05"},
    {"06 Aluguéis de máquinas e equipamentos", "06"},
    {"07 Armazenagem de mercadoria e frete na operação de venda", "07"},
    {"13 Outras operações com direito a crédito", "13"},
    {"15 Atividade imobiliária - Custo incorrido de unidade imobiliária", "15"}};

// C010's IND_ESCRI: 1 for consolidated registers (C180, C190, C490), 2 for registers kept per
// document (C100, C170, C400).
const TItensCodigo kIndEscri = {
    {"1 - Apuração com base nos registros de consolidação das operações por NF-e (C180 e C190) e por ECF (C490)",
     "1"},
    {"2 - Apuração com base no registro individualizado de NF-e (C100 e C170) e de ECF (C400)", "2"}};

// Shared by C120 and C199, the two import complements, which declare the same three optional
// amounts.
const TItensCodigo kCodDocImp = {{"0 - Declaração de Importação", "0"},
                                 {"1 - Declaração Simplificada de Importação", "1"}};
const TItensCodigo kIndMovC170 = {{"0 - Sim", "0"}, {"1 - Não", "1"}};
const TItensCodigo kIndApur = {{"0 - Mensal", "0"}, {"1 - Decendial", "1"}};

// Model codes are stored as text because "2D" is not a number. C400 offers 02 and 2D, and C490
// below adds 59.
const TItensCodigo kCodModC400 = {{"02 - Nota Fiscal de Venda a Consumidor", "02"}, {"2D - Cupom Fiscal", "2D"}};
const TItensCodigo kCodModC490 = {{"02 - Nota Fiscal de Venda a Consumidor", "02"},
                                  {"2D - Cupom Fiscal", "2D"},
                                  {"59 - Cupom Fiscal Eletrônico CF-e", "59"}};
// C500 accepts only the utility models 06, 28 and 29, the same three its complements C501 and C505
// name in their captions.
const TItensCodigo kCodModC500 = {{"06 - Nota Fiscal/Conta de Energia Elétrica", "06"},
                                  {"28 - Nota Fiscal/Conta de Fornecimento de Gás Canalizado ", "28"},
                                  {"29 - Nota Fiscal/Conta De Fornecimento D'água Canalizada ", "29"}};
// A one-entry list shared by C800 and C860, so their model can only be 59.
const TItensCodigo kCodModSAT = {{"59 - Cupom Fiscal Eletrônico SAT - CF-e", "59"}};

// IND_CRED_ORI 1 is also what ParDoCredito tests first, so an M100 or M500 credit of that origin
// asks neither pair of base fields.
const TItensCodigo kIndCredOri = {{"0 - Operações próprias", "0"}, {"1 - Evento de incorporação, cisão ou fusão", "1"}};
// M100 and M500 share codes 0 and 1. Each text names the register its credit is discounted in:
// M200 for PIS, M600 for COFINS.
const TItensCodigo kIndDescCredM100 = {
    {"0 - Utilização do valor total para desconto da contribuição apurada no período, no Registro M200", "0"},
    {"1 - Utilização de valor parcial para desconto da contribuição apurada no período, no Registro M200", "1"}};
const TItensCodigo kIndDescCredM500 = {
    {"0 - Utilização do valor total para desconto da contribuição apurada no período, no Registro M600", "0"},
    {"1 - Utilização de valor parcial para desconto da contribuição apurada no período, no Registro M600", "1"}};

// M210 and M610 share these thirteen contribution codes: 01 to 04 non-cumulative, 31 and 32
// substitution, 51 to 54 cumulative, 71 and 72 SCP, 99 payroll.
const TItensCodigo kCodCont = {
    {"01 - Contribuição não-cumulativa apurada a alíquota básica", "01"},
    {"02 - Contribuição não-cumulativa apurada a alíquotas diferenciadas", "02"},
    {"03 - Contribuição não-cumulativa apurada a alíquota por unidade de medida de produto", "03"},
    {"04 - Contribuição não-cumulativa apurada a alíquota básica - Atividade de comercialização de combustíveis",
     "04"},
    {"31 - Contribuição apurada por substituição tributária", "31"},
    {"32 - Contribuição apurada por substituição tributária - Vendas à Zona Franca de Manaus", "32"},
    {"51 - Contribuição cumulativa apurada a alíquota básica", "51"},
    {"52 - Contribuição cumulativa apurada a alíquotas diferenciadas", "52"},
    {"53 - Contribuição cumulativa apurada a alíquota por unidade de medida de produto", "53"},
    {"54 - Contribuição cumulativa apurada a alíquota básica - Atividade de comercialização de combustíveis", "54"},
    {"71 - Contribuição apurada de SCP - Incidência não cumulativa", "71"},
    {"72 - Contribuição apurada de SCP - Incidência cumulativa", "72"},
    {"99 - Contribuição para o PIS/Pasep - Folha de salários", "99"}};

// The base of a credit, M100/M500 fields 04 to 07: a base in value with its rate in percent, or a quantity with its
// rate in reais.
struct TBaseDoCredito {
    // Column names as string literals, so the two instances below can be constants with static
    // storage that PeloPar's predicates may hold by reference.
    const char *Base, *Aliquota, *Quantidade, *AliquotaQuantidade;
};
// M100 and M500 have the same four fields under PIS and COFINS names. ParDoCredito and PeloPar
// take either instance, so the pair logic exists once for both registers.
const TBaseDoCredito kBaseM100 = {"VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT"};
const TBaseDoCredito kBaseM500 = {"VL_BC_COFINS", "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT"};

// Nenhum asks neither pair, Valor asks base and percent rate, Quantidade asks quantity and rate in
// reais.
enum class TPar { Nenhum, Valor, Quantidade };

// Reads a numeric column as long double and takes a null as 0, so a blank field and a typed zero
// weigh the same in CreditoPorUnidade.
long double Numero(Dataset& ds, const char* coluna)
{
    const Field& f = ds.FieldByName(QLatin1String(coluna));
    return f.IsNull() ? 0 : f.AsFloat();
}

// The pair a credit is told by, as the guide fills it and the block M writer reads the row. A credit of a succession
// event (IND_CRED_ORI 1) or of the real-estate activity (109) leaves all four blank. A code that takes no quantity is
// in percent; x03 is by unit; x05 and x08 take either, and are by unit, as the writer reads them, when they carry a
// quantity or a rate in reais and neither a base in value nor a rate in percent (a zero counts as none).
TPar ParDoCredito(Dataset& ds, const TBaseDoCredito& b)
{
    // Trimmed, so a code stored with surrounding spaces still compares equal to 109 and still ends
    // in 03.
    const QString codigo = ds.FieldByName("COD_CRED").AsString().trimmed();
    // Tested before the code itself. A credit of origin 1 with a quantity code still gets Nenhum,
    // and none of the four fields is asked.
    if (ds.FieldByName("IND_CRED_ORI").AsString().trimmed() == QLatin1String("1") || codigo == QLatin1String("109"))
        return TPar::Nenhum;
    // A code for which efdpc::CreditoComQuantidade answers false is told by value whatever the
    // four fields hold, so typing a quantity never moves it to the quantity pair.
    if (!efdpc::CreditoComQuantidade(codigo))
        return TPar::Valor;
    // Among quantity codes, one ending in 03 is by unit without reading the fields. VL_BC_PIS
    // being filled does not stop QUANT_BC_PIS and ALIQ_PIS_QUANT being asked.
    if (codigo.endsWith(QLatin1String("03")))
        return TPar::Quantidade;
    // The other quantity codes are decided by the four numbers. For instance, VL_BC_PIS blank,
    // ALIQ_PIS 0, QUANT_BC_PIS 1000 and ALIQ_PIS_QUANT 0.1 count as by unit under the rule above,
    // so the quantity pair is asked and the value pair is not.
    return efdpc::CreditoPorUnidade(Numero(ds, b.Base), Numero(ds, b.Aliquota), Numero(ds, b.Quantidade),
                                    Numero(ds, b.AliquotaQuantidade))
               ? TPar::Quantidade
               : TPar::Valor;
}

// A field of the pair `par`, asked only of a credit told by it; its mark follows the code, the origin and the pairs.
TExigencia PeloPar(const TBaseDoCredito& b, TPar par)
{
    // The predicate keeps b by reference. That holds because the only bases passed in this file
    // are the namespace constants kBaseM100 and kBaseM500. The list names the same six columns
    // ParDoCredito reads.
    return {[&b, par](Dataset& ds) { return ParDoCredito(ds, b) == par; },
            {"COD_CRED", "IND_CRED_ORI", b.Base, b.Aliquota, b.Quantidade, b.AliquotaQuantidade}};
}

}  // namespace

// Outside the anonymous namespace because the header declares it extern. C501, C505, M105 and M505
// offer all eighteen codes, while A170 uses its six-code subset above.
const TItensCodigo kNatBcCred = {
    {"01 - Aquisição de bens para revenda", "01"},
    {"02 - Aquisição de bens utilizados como insumo", "02"},
    {"03 - Aquisição de serviços utilizados como insumo", "03"},
    {"04 - Energia elétrica e térmica, inclusive sob a forma de vapor", "04"},
    {"05 - Aluguéis de prédios", "05"},
    {"06 - Aluguéis de máquinas e equipamentos", "06"},
    {"07 - Armazenagem de mercadoria e frete na operação de venda", "07"},
    {"08 - Contraprestações de arrendamento mercantil", "08"},
    {"09 - Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de "
     "depreciação)",
     "09"},
    {"10 - Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base no valor de "
     "aquisição)",
     "10"},
    {"11 - Amortização e depreciação de edificações e benfeitorias em imóveis", "11"},
    {"12 - Devolução de vendas sujeitas à incidência não-cumulativa", "12"},
    {"13 - Outras operações com direito a crédito", "13"},
    {"14 - Atividade de transporte de cargas - Subcontratação", "14"},
    {"15 - Atividade imobiliária - Custo incorrido de unidade imobiliária", "15"},
    {"16 - Atividade imobiliária - Custo orçado de unidade não concluída", "16"},
    {"17 - Atividade de prestação de serviços de limpeza, conservação e manutenção - vale-transporte, "
     "vale-refeição ou vale-alimentação, fardamento ou uniforme",
     "17"},
    {"18 - Estoque de abertura de bens", "18"}};

// Built on the first call and kept for the program's life, so the returned reference and the
// pointers MembroCadastroPISCOFINS hands out stay valid afterwards.
const std::vector<std::unique_ptr<TMembroCadastro>>& MembrosCadastroPISCOFINS()
{
    // The lambda runs once to initialise the local static. Each register below is added once, in
    // block order, into l, which then becomes membros.
    static const TListaMembros membros = [] {
        TListaMembros l;
        // M starts the member of one register, with the table "Tbl" followed by the code, so
        // "C100" edits TblC100. The calls chained on it list its fields in declaration order,
        // which is the order Salvar tests the required ones. In 0140, with CNPJ and NOME both
        // blank, "Informe o CNPJ." comes first.
        auto M = [&l](const char* codigo, const char* caption) {
            const QString c = QString::fromLatin1(codigo);
            // Captions hold accented letters and are read as UTF-8; codes are plain ASCII and read
            // as Latin-1.
            return TMembro(l, c, QString::fromUtf8(caption), 1, "Tbl" + c);
        };

        // Block 0
        M("0140", "Registro 0140: Cadastro de estabelecimento")
            .Req("CNPJ", "Informe o CNPJ.")
            .Req("NOME", "Informe o nome empresarial.")
            .Req("UF", "Informe a UF.")
            .Req("COD_MUN", "Informe o código do município.")
            .Txt({"IE", "IM", "SUFRAMA"})
            .Txt({"COD_EST"}).SomenteLeitura()
            .Duplicidade({"SELECT Registro0140Id FROM REGISTRO0140 WHERE Registro0000Id = :Registro0000Id",
                          " AND CNPJ = :CNPJ AND Registro0140Id <> :Registro0140Id ORDER BY Registro0140Id"},
                         {"CNPJ"}, "Estabelecimento já cadastrado (Id %d)");
        // 0140 above refuses a second establishment with the same CNPJ in the same filing
        // (Registro0000Id). 0150 has no duplicate check, and its COD_PART is shown read-only.
        M("0150", "Registro 0150: Cadastro do participante")
            .Req("NOME", "Informe o nome.")
            .Req("COD_PAIS", "Informe o código do país.")
            .Txt({"IE", "COD_MUN", "SUFRAMA", "END", "NUM", "COMPL", "BAIRRO", "CPF", "CNPJ"})
            .Txt({"COD_PART"}).SomenteLeitura();
        // Units are unique per establishment (Registro0140Id) regardless of case. The query
        // upper-cases the stored UNID and the trailing true has the typed unit bound in upper
        // case, so "kg" is refused beside a stored "KG". Registro0190Id comes from the id edit, so
        // an edit never matches itself, and a new row with no id binds 0.
        M("0190", "Registro 0190: Cadastro de identificação de unidades de medida")
            .Req("DESCR", "Informe a descrição.")
            .Req("UNID", "Informe a unidade.")
            .Duplicidade({"SELECT Registro0190Id FROM REGISTRO0190 WHERE Registro0140Id = :Registro0140Id",
                          " AND UPPER(UNID) = :UNID AND Registro0190Id <> :Registro0190Id ORDER BY Registro0190Id"},
                         {"UNID"}, "Unidade já cadastrada (Id %d)", true);
        // 0200 also edits columns of its 0206 and 0208 children, named with the register prefix,
        // under two group headings. TIPO_ITEM is the only required coded list; the 0208 table code
        // is optional.
        M("0200", "Registro 0200: Cadastro de identificação do item (Produtos e serviços)")
            .Req("COD_ITEM", "Informe o código do item.")
            .Req("DESCR_ITEM", "Informe a descrição do item.")
            .ReqCod("TIPO_ITEM", "Informe tipo de item.", kTipoItem)
            .Txt({"COD_BARRA", "COD_ANT_ITEM", "COD_NCM", "EX_IPI", "COD_GEN", "COD_LST", "ALIQ_ICMS"})
            .Lookup("UNID_INV")
            .Grupo("[Registro 0206: Código do produto conforme a tabela ANP(Combustíveis) ]")
            .Txt({"Registro0206COD_COMB"})
            .Grupo("[Registro 0208: Código de grupos por marca comercial - REFRI(Bebidas frias) ]")
            .Txt({"Registro0208COD_GRU", "Registro0208MARCA_COM"})
            .Cod("Registro0208COD_TAB", kCodTab0208)
            .ListaUnidades();
        // Both dates of an item change are required; the two descriptive columns are optional.
        M("0205", "Registro 0205: Cadastro de alteração de item")
            .ReqData("DT_INI", "Informe a data inicial")
            .ReqData("DT_FIM", "Informe a data final.")
            .Txt({"DESCR_ANT_ITEM", "COD_ANT_ITEM"});
        // Natures of operation are unique per establishment by exact COD_NAT, with no upper-casing
        // as in 0190. With ids 4 and 9 already holding the typed code, the message names 4, the
        // first row of the ORDER BY.
        M("0400", "Registro 0400: Cadastro de tabela de natureza da operação/prestação")
            .Req("COD_NAT", "Informe o código da natureza da operação.")
            .Req("DESCR_NAT", "Informe a descrição da natureza da operação.")
            .Duplicidade({"SELECT Registro0400Id FROM REGISTRO0400 WHERE Registro0140Id = :Registro0140Id",
                          " AND COD_NAT = :COD_NAT AND Registro0400Id <> :Registro0400Id ORDER BY Registro0400Id"},
                         {"COD_NAT"}, "CFOP já cadastrada (Id %d)");
        M("0450", "Registro 0450: Cadastro de informações complementares do documento fiscal")
            .Req("COD_INF", "Informe o código da informação complementar.")
            .ReqMemo("TXT", "Informe a informação complementar.");
        // Six fields are required and are tested in this order. With all of them blank the first
        // message is the one about the change date, not the account code.
        M("0500", "Registro 0500: Plano de contas contábeis")
            .ReqData("DT_ALT", "Informe a data de alteração.")
            .ReqCod("COD_NAT_CC", "Informe o código da natureza da conta.", kCodNatCC)
            .Req("COD_CTA", "Informe o código da conta analítica.")
            .ReqCod("IND_CTA", "Informe o indicador do tipo de conta:.", kIndCta)
            .Req("NÍVEL", "Informe o nível da conta analítica.")
            .Req("NOME_CTA", "Informe o nome da conta analítica.")
            .Txt({"COD_CTA_REF", "CNPJ_EST"});
        // Cost centres have no duplicate check, so the same COD_CCUS may be entered twice under
        // one parent.
        M("0600", "Registro 0600: Cadastro de centro de custos")
            .ReqData("DT_ALT", "Informe a data de alteração.")
            .Req("COD_CCUS", "Informe o código do centro de custos.")
            .Req("CCUS", "Informe o nome do centro de custos.");

        // Block A
        M("A010", "Registr A010 : Cadastro de identificação de estabelecimento")
            .Req("CNPJ", "Informe o CNPJ.")
            .Duplicidade({"SELECT RegistroA010Id FROM REGISTROA010 WHERE Registro0000Id = :Registro0000Id",
                          " AND CNPJ = :CNPJ AND RegistroA010Id <> :RegistroA010Id ORDER BY RegistroA010Id"},
                         {"CNPJ"}, "CNPJ já cadastrado (Id %d)");
        // A service document is unique within its A010 establishment. COALESCE lets a stored null
        // series or subseries match an empty one. With IND_EMIT 1, number 55 series 1 from
        // participant P1 does not clash with the same number from P2. With IND_EMIT 0 the
        // participant is not compared, so both would clash.
        M("A100", "Registro A100: Cadatro de documento - Nota Fiscal de Serviço")
            .Req("COD_PART", "Informe o código do participante.")
            .ReqCod("IND_OPER", "Informe o indicador de operação.", kIndOperA100)
            .ReqCod("IND_EMIT", "Informe o indicador de emitente.", kIndEmit)
            .ReqCod("COD_SIT", "Informe o código da situação.", kCodSitA100)
            .ReqCod("IND_PGTO", "Informe o tipo de pagamento.", kIndPgto)
            .Req("NUM_DOC", "Informe o número do documento.")
            .ReqData("DT_DOC", "Informe a data do documento.")
            .Req("VL_DOC", "Informe o valor do documento.")
            .Req("VL_BC_PIS", "Informe o valor base do PIS.")
            .Req("VL_PIS", "Informe o valor do PIS.")
            .Req("VL_BC_COFINS", "Informe o valor base do CONFINS.")
            .Req("VL_COFINS", "Informe o valor do CONFINS.")
            .Txt({"SER", "SUB", "CHV_NFSE"})
            .Data("DT_EXE_SERV")
            .Txt({"VL_DESC", "VL_ISS"})
            // A document is its issuer's series, subseries and number: the participant's for a service taken,
            // the company's own otherwise.
            .Duplicidade({"SELECT RegistroA100Id FROM REGISTROA100 WHERE RegistroA010Id = :RegistroA010Id",
                          " AND NUM_DOC = :NUM_DOC AND IND_EMIT = :IND_EMIT",
                          " AND COALESCE(SER, '') = :SER AND COALESCE(SUB, '') = :SUB",
                          " AND (IND_EMIT = 0 OR COALESCE(COD_PART, '') = :COD_PART)",
                          " AND RegistroA100Id <> :RegistroA100Id ORDER BY RegistroA100Id"},
                         {"NUM_DOC", "IND_EMIT", "SER", "SUB", "COD_PART"},
                         "Número do documento já cadastrado (Id %d)");
        // A110 and C110 hold a coded complementary text with the same two required fields.
        M("A110", "Registro A110: Cadastro de informação complementar")
            .Req("COD_INF", "Informe o código da informação complementar.")
            .ReqMemo("TXT_COMPL", "Informe a informação complementar.");
        // Four fields are required; the imported amounts and the two payment dates are optional.
        M("A120", "FrmCadastroRegistroA120")
            .Req("VL_TOT_SERV", "Informe o valor total serviço.")
            .Req("VL_BC_PIS", "Informe o valor base do PIS.")
            .Req("VL_BC_COFINS", "Informe o valor base do COFINS.")
            .ReqCod("LOC_EXE_SERV", "Informe o local de execução de serviço.", kLocExeServ)
            .Txt({"VL_PIS_IMP", "VL_COFINS_IMP"})
            .Data("DT_PAG_PIS")
            .Data("DT_PAG_COFINS");
        // A170's VL_PIS and VL_COFINS follow base and rate through two Calculadoras entries:
        // ALIQ_PIS 0.65 on VL_BC_PIS 2000 writes 13. NAT_BC_CRED is optional and limited to
        // kNatBcCredA170.
        M("A170", "Registro A170: Cadastro do complemento do documento - itens do documento ")
            .Req("NUM_ITEM", "Informe o número do item.")
            .Req("CODIGO_ITEM", "Informe o código do item.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Req("CST_PIS", "Informe o CST PIS.")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Cod("IND_ORIG_CRED", kIndOrigCred)
            .Txt({"DESCR_COMPL", "VL_DESC", "VL_BC_PIS", "ALIQ_PIS", "VL_PIS", "VL_BC_COFINS", "ALIQ_COFINS",
                  "VL_COFINS", "COD_CTA", "COD_CCUS"})
            .Cod("NAT_BC_CRED", kNatBcCredA170);

        // Block C
        M("C010", "Registro C010: Cadastro de indetificação do estabelecimento ")
            .Req("CNPJ", "Informe o CNPJ.")
            .ReqCodArm("IND_ESCRI", "Informe o Indicador da apuração das contribuições e créditos.", kIndEscri)
            .Duplicidade({"SELECT RegistroC010Id FROM REGISTROC010 WHERE Registro0000Id = :Registro0000Id",
                          " AND CNPJ = :CNPJ AND RegistroC010Id <> :RegistroC010Id ORDER BY RegistroC010Id"},
                         {"CNPJ"}, "Estabelecimento já cadastrado (Id %d)");
        // COD_PART is asked only under SeParticipanteExigido; the other required fields carry no
        // condition. The duplicate key adds the model to A100's: number 10 series 1 is allowed
        // once as model 55 and once as model 01.
        M("C100", " Registro C100: Cadastro documento fiscal")
            .Req("COD_PART", "Informe o código do participante.").SeParticipanteExigido()
            .ReqCodArm("IND_OPER", "Informe o Indicador da operação.", kIndOperC100)
            .ReqCodArm("IND_EMIT", "Informe o Indicador do emitente.", kIndEmit)
            .ReqCodArm("COD_SIT", "Informe o código da situação.", kCodSitDocumento)
            .Req("COD_MOD", "Informe o código do modelo fiscal.")
            .Req("NUM_DOC", "Informe o número do documento.")
            .ReqData("DT_DOC", "Informe a data do documento.")
            .ReqCodArm("IND_PGTO", "Informe o tipo de pagamento.", kIndPgto)
            .Req("VL_DOC", "Informe o valor do documento.")
            .ReqCodArm("IND_FRT", "Informe o tipo de frete.", kIndFrt)
            .Txt({"SER", "CHV_NFE"})
            .Data("DT_E_S")
            .Txt({"VL_DESC", "VL_ABAT_NT", "VL_MERC", "VL_FRT", "VL_SEG", "VL_OUT_DA", "VL_BC_ICMS", "VL_ICMS",
                  "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI", "VL_PIS", "VL_COFINS", "VL_PIS_ST", "VL_COFINS_ST"})
            // A document is its issuer's model, series and number: the participant's for a third party's
            // document, the company's own otherwise.
            .Duplicidade({"SELECT RegistroC100Id FROM REGISTROC100 WHERE RegistroC010Id = :RegistroC010Id",
                          " AND NUM_DOC = :NUM_DOC AND IND_EMIT = :IND_EMIT",
                          " AND COALESCE(COD_MOD, '') = :COD_MOD AND COALESCE(SER, '') = :SER",
                          " AND (IND_EMIT = 0 OR COALESCE(COD_PART, '') = :COD_PART)",
                          " AND RegistroC100Id <> :RegistroC100Id ORDER BY RegistroC100Id"},
                         {"NUM_DOC", "IND_EMIT", "COD_MOD", "SER", "COD_PART"}, "Documento já cadastrado (Id %d)");
        M("C110", "Registro C110: Cadastro da informação complementar")
            .Req("COD_INF", "Informe o código da informação complementar.")
            .ReqMemo("TXT_COMPL", "Informe a informação complementar.");
        M("C120", "Registro C120: Cadastro de complemento do documento - Operação de importação (Código 01)")
            .ReqCod("COD_DOC_IMP", "Informe o código do documento de importação.", kCodDocImp)
            .Req("NUM_DOC_IMP", "Informe o número de documento de importação.")
            .Txt({"VL_PIS_IMP", "VL_COFINS_IMP", "NUM_ACDRAW"});
        // Only three fields are required. The quantity bases and rates are read-only, each in its
        // own Txt call. VL_PIS, VL_COFINS and VL_IPI are kept at rate × base / 100 while typing:
        // ALIQ_IPI 10 on VL_BC_IPI 250 gives VL_IPI 25.
        M("C170", "[ Registro C170: Complemento do documento - Itens do documento (Códigos 01, 1B, 04 e 55) ")
            .Req("COD_ITEM", "Informe o código do item.")
            .Req("CFOP", "Informe o CFOP.")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Txt({"NUM_ITEM", "DESCR_COMPL", "QTD", "UNID", "VL_ITEM", "VL_DESC"})
            .Cod("IND_MOV", kIndMovC170)
            .Txt({"CST_ICMS", "COD_NAT", "VL_BC_ICMS", "ALIQ_ICMS", "VL_BC_ICMS_ST", "ALIQ_ST", "VL_ICMS_ST"})
            .Cod("IND_APUR", kIndApur)
            .Txt({"CST_IPI", "COD_ENQ", "VL_BC_IPI", "ALIQ_IPI", "VL_IPI", "CST_PIS", "VL_BC_PIS", "ALIQ_PIS"})
            .Txt({"QUANT_BC_PIS"}).SomenteLeitura()
            .Txt({"ALIQ_PIS_QUANT"}).SomenteLeitura()
            .Txt({"VL_PIS", "VL_BC_COFINS", "ALIQ_COFINS"})
            .Txt({"QUANT_BC_COFINS"}).SomenteLeitura()
            .Txt({"ALIQ_COFINS_QUANT"}).SomenteLeitura()
            .Txt({"VL_COFINS", "COD_CTA", "VL_ICMS", "VL_ABAT_NT"});
        // C180 and C190 ask the same five things, differing only in the names of the date range
        // columns.
        M("C180", "Registro C180: Cadastro de consolidação de NFe emitidas pela pessoa juridica (Código 55) - "
                  "Operações de vendas ")
            .Req("COD_ITEM", "Informe o código do item.")
            .Req("COD_MOD", "Informe o modelo da nota fiscal.")
            .ReqData("DT_DOC_INI", "Informe a data inicial.")
            .ReqData("DT_DOC_FIN", "Informe a data final.")
            .Req("VL_TOT_ITEM", "Informe o valor total do item.")
            .Txt({"COD_NCM", "EX_IPI"});
        // C181, C185, C191, C195, C481, C485 and C495 share a pattern: the quantity pair is
        // read-only and the value is kept from base and rate by a Calculadoras entry.
        M("C181", "Registro C181: Cadastro de detalhamento da consolidação - Operações de vendas PIS/PASEP")
            .Req("CST_PIS", "Informe o CSR PIS.")
            .Req("CFOP", "Informe o CFOP.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"VL_DESC", "VL_BC_PIS", "ALIQ_PIS"})
            .Txt({"QUANT_BC_PIS"}).SomenteLeitura()
            .Txt({"ALIQ_PIS_QUANT"}).SomenteLeitura()
            .Txt({"VL_PIS", "COD_CTA"});
        M("C185", "Registro C185: Cadastro de detalhamento da consolidação - Operações de vendas COFINS")
            .Req("CST_COFINS", "Informe o CSR COFINS.")
            .Req("CFOP", "Informe o CFOP.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"VL_DESC", "VL_BC_COFINS", "ALIQ_COFINS"})
            .Txt({"QUANT_BC_COFINS"}).SomenteLeitura()
            .Txt({"ALIQ_COFINS_QUANT"}).SomenteLeitura()
            .Txt({"VL_COFINS", "COD_CTA"});
        M("C190", "Registro C190: Cadastro de consolidação de NFe (Código 55) - Operações de aquisição com direito a "
                  "crédito, e operações de devolução de compras e vendas ")
            .Req("COD_ITEM", "Informe o código do item.")
            .Req("COD_MOD", "Informe o modelo da nota fiscal.")
            .ReqData("DT_REF_INI", "Informe a data inicial.")
            .ReqData("DT_REF_FIN", "Informe a data final.")
            .Req("VL_TOT_ITEM", "Informe o valor total do item.")
            .Txt({"COD_NCM", "EX_IPI"});
        // CNPJ_CPF_PART heads the required list of C191 and C195, so it is the first field Salvar
        // asks about.
        M("C191", "Registro C191: Cadastro detalhamento da consolidação – Operações de aquisição com direito a "
                  "crédito, e operações de devolução de compras e vendas - PIS/PASEP ")
            .Req("CNPJ_CPF_PART", "Informe o CNPJ/CPF do participante.")
            .Req("CST_PIS", "Informe o CST PIS.")
            .Req("CFOP", "Informe o CFOP.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"VL_DESC", "VL_BC_PIS", "ALIQ_PIS"})
            .Txt({"QUANT_BC_PIS"}).SomenteLeitura()
            .Txt({"ALIQ_PIS_QUANT"}).SomenteLeitura()
            .Txt({"VL_PIS", "COD_CTA"});
        M("C195", "Registro C195: Cadastro de detalhamento da consolidação - operações de aquisição com direito a "
                  "crédito, e operações de devolução de compras e vendas - cofins")
            .Req("CNPJ_CPF_PART", "Informe o CNPJ/CPF do participante.")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Req("CFOP", "Informe o CFOP.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"VL_BC_COFINS", "ALIQ_COFINS"})
            .Txt({"QUANT_BC_COFINS"}).SomenteLeitura()
            .Txt({"VL_COFINS", "COD_CTA", "VL_DESC"})
            .Txt({"ALIQ_COFINS_QUANT"}).SomenteLeitura();
        // Same fields and code list as C120.
        M("C199", "Registro C199: Cadastro de complemento do documento - Operação de importação (Código 01)")
            .ReqCod("COD_DOC_IMP", "Informe o código do documento de importação.", kCodDocImp)
            .Req("NUM_DOC_IMP", "Informe o número de documento de importação.")
            .Txt({"VL_PIS_IMP", "VL_COFINS_IMP", "NUM_ACDRAW"});
        // The ECF registers C400 and C490 store the model as text; C400 offers only 02 and 2D.
        M("C400", "Registro C400: Cadastro de  Equipamento ECF (Códigos 02 e 2D) ")
            .ReqCod("COD_MOD", "Informe o código do modelo NFe.", kCodModC400)
            .Req("ECF_MOD", "Informe o modelo do equipamento.")
            .Req("ECF_FAB", "Informe o número de série de fabricação do ECF.")
            .Req("ECF_CX", "Informe o número do caixa atribuído ao ECF.");
        // All six fields of a Z reduction are required, starting with the date.
        M("C405", "Registro C405: Cadastro redução Z (Códigos 02 e 2D)")
            .ReqData("DT_DOC", "Informe a data do documento.")
            .Req("CRO", "Informe o CRO.")
            .Req("CRZ", "Informe o CRZ.")
            .Req("NUM_COO_FIN", "Informe o número COO final.")
            .Req("GT_FIN", "Informe o valor do grande total final.")
            .Req("VL_BRT", "Informe o valor da venda bruta.");
        M("C481", "Registro C481: Cadastro resumo diário do documentos emitidos por ECF – PIS/PASEP (Códigos 02 e "
                  "2D)")
            .Req("CST_PIS", "Informe o CST PIS.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"COD_ITEM", "VL_BC_PIS", "ALIQ_PIS"})
            .Txt({"QUANT_BC_PIS"}).SomenteLeitura()
            .Txt({"ALIQ_PIS_QUANT"}).SomenteLeitura()
            .Txt({"VL_PIS", "COD_CTA"});
        M("C485", "Registro C485: Cadastro resumo diário do documentos emitidos por ECF – COFINS (Códigos 02 e 2D)")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"COD_ITEM", "VL_BC_COFINS", "ALIQ_COFINS"})
            .Txt({"QUANT_BC_COFINS"}).SomenteLeitura()
            .Txt({"ALIQ_COFINS_QUANT"}).SomenteLeitura()
            .Txt({"VL_COFINS", "COD_CTA"});
        // C490 is the only ECF register here offering model 59.
        M("C490", "Registro C490: Cadastro de consolidação de documentos emitidos por ECF (Códigos 02, 2D e 59)")
            .ReqCod("COD_MOD", "Informe o código do modelo NFe.", kCodModC490)
            .ReqData("DT_DOC_INI", "Informe a data inicial do documento.")
            .ReqData("DT_DOC_FIN", "Informe a data final do documento.");
        M("C491", "Registro C491: Cadastro de detalhamento da consolidação de documentos emitidos por ECF "
                  "(Códigos 02, 2D e 59) – PIS/PASEP ")
            .Req("CST_PIS", "Informe o CST PIS.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"CFOP", "VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_PIS", "COD_CTA",
                  "COD_ITEM"});
        M("C495", "Registro C495: Cadastro de detalhamento da consolidação de documentos emitidos por ECF "
                  "(Códigos 02, 2D e 59) - COFINS ")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Txt({"CFOP", "VL_BC_COFINS", "ALIQ_COFINS"})
            .Txt({"QUANT_BC_COFINS"}).SomenteLeitura()
            .Txt({"ALIQ_COFINS_QUANT"}).SomenteLeitura()
            .Txt({"VL_COFINS", "COD_CTA", "COD_ITEM"});
        // C500 has no duplicate check; its situation list is the nine-code one shared with C100.
        M("C500", "Registro C500 - Notas fiscais de fornecimento de água, energia elétrica e gás")
            .Req("COD_PART", "Informe o código do participante.")
            .ReqCod("COD_MOD", "Informe o modelo da nota fiscal.", kCodModC500)
            .ReqCod("COD_SIT", "Informe a situação da nota.", kCodSitDocumento)
            .Req("NUM_DOC", "Informe o número do documento.")
            .ReqData("DT_DOC", "Informe a data do documento.")
            .Req("VL_DOC", "Informe o valor do documento.")
            .Data("DT_ENT")
            .Txt({"VL_ICMS", "VL_PIS", "VL_COFINS", "COD_INF", "SUB_SER", "SER"});
        // Base, rate and value are all required, and the value is also rewritten from the other
        // two as they are typed: 1.65 on 1000 gives 16.5. NAT_BC_CRED is optional and offers all
        // eighteen bases.
        M("C501", "Registro C501: Complemento da operação (Códigos 06, 28 e 29) - PIS/PASEP")
            .Req("CST_PIS", "Informe o CST PIS.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Req("VL_BC_PIS", "Informe a base de cálculo PIS.")
            .Req("ALIQ_PIS", "Informe a aliquota do PIS.")
            .Req("VL_PIS", "Informe o valor do PIS.")
            .Txt({"COD_CTA"})
            .Cod("NAT_BC_CRED", kNatBcCred).Digitado();
        // Same as C501 for COFINS, except its Calculadoras entry has PeloValor. Typing into
        // VL_COFINS also recalculates, so the edit shows the product again: with 7.6 on 200,
        // typing 20 leaves 15.2.
        M("C505", "Registro C505: Complemento da operação (Códigos 06, 28 e 29) - COFINS")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Req("VL_ITEM", "Informe o valor do item.")
            .Req("VL_BC_COFINS", "Informe a base de cálculo COFINS.")
            .Req("ALIQ_COFINS", "Informe a aliquota do COFINS.")
            .Req("VL_COFINS", "Informe o valor do COFINS.")
            .Txt({"COD_CTA"})
            .Cod("NAT_BC_CRED", kNatBcCred).Digitado();
        // The five identifying fields are required with no condition. The date and the nine
        // amounts after them each carry SeNaoCancelado.
        M("C800", "Registro C800 - Cupom fiscal eletrônico - SAT (CF-e)  Código 59")
            .ReqCod("COD_MOD", "Informe o modelo do SAT.", kCodModSAT)
            .ReqCod("COD_SIT", "Informe a situação do cupom SAT.", kCodSitC800)
            .Req("NR_SAT", "Informe o número de série do cupom SAT.")
            .Req("NUM_CFE", "Informe o número do cupom SAT.")
            .Req("CHV_CFE", "Informe a chave do cupom SAT CFe.")
            .ReqData("DT_DOC", "Informe a data de emissão.").SeNaoCancelado()
            .Req("VL_MERC", "Informe o total de produtos.").SeNaoCancelado()
            .Req("VL_CFE", "Informe o total do CFe.").SeNaoCancelado()
            .Req("VL_DESC", "Informe o total desconto.").SeNaoCancelado()
            .Req("VL_OUT_DA", "Informe o valor das despesas acessorias.").SeNaoCancelado()
            .Req("VL_ICMS", "Informe o valor .").SeNaoCancelado()
            .Req("VL_PIS", "Informe o valor PIS.").SeNaoCancelado()
            .Req("VL_COFINS", "Informe o valor COFINS.").SeNaoCancelado()
            .Req("VL_PIS_ST", "Informe o valor PIS ST.").SeNaoCancelado()
            .Req("VL_COFINS_ST", "Informe o valor COFINS ST.").SeNaoCancelado()
            .Txt({"CNPJ_CPF"});
        // C810 and C870 get the same chain from one loop body, with PIS and COFINS by value and
        // all eleven fields required. Neither has a Calculadoras entry, so the values are typed.
        for (const auto& [codigo, caption] :
             {std::pair{"C810", "Registro C810: Detalhamento do cupom fiscal eletrônico - PIS/COFINS"},
              std::pair{"C870", "Registro C870: Detalhamento do cupom fiscal eletrônico - PIS/COFINS"}})
            M(codigo, caption)
                .Req("CFOP", "Informe o CFOP.")
                .Req("COD_ITEM", "Informe o código do item.")
                .Req("VL_ITEM", "Informe o valor do item.")
                .Req("CST_PIS", "Informe o situação tirbutária do pis.")
                .Req("ALIQ_PIS", "Informe a aliquota do pis.")
                .Req("VL_BC_PIS", "Informe a base do pis.")
                .Req("VL_PIS", "Informe a valor do pis.")
                .Req("CST_COFINS", "Informe o situação tirbutária do COFINS.")
                .Req("ALIQ_COFINS", "Informe a aliquota do COFINS.")
                .Req("VL_BC_COFINS", "Informe a base do COFINS.")
                .Req("VL_COFINS", "Informe a valor do COFINS.")
                .Txt({"COD_CTA"});
        // C820 and C880 likewise share one chain. The quantity base and the rate in reais are
        // required in place of the value base and the percent rate.
        for (const auto& [codigo, caption] :
             {std::pair{"C820", "Registro C820: Detalhamento do cupom fiscal eletrônico - PIS/COFINS apurado po "
                                "unidade de medida"},
              std::pair{"C880", "Registro C880: Detalhamento do cupom fiscal eletrônico - PIS/COFINS apurado po "
                                "unidade de medida"}})
            M(codigo, caption)
                .Req("CFOP", "Informe o CFOP.")
                .Req("COD_ITEM", "Informe o código do item.")
                .Req("VL_ITEM", "Informe o valor do item.")
                .Req("CST_PIS", "Informe o situação tirbutária do pis.")
                .Req("ALIQ_PIS_QUANT", "Informe a aliquota por quantidae do pis.")
                .Req("QUANT_BC_PIS", "Informe a base por quantidade do pis.")
                .Req("VL_PIS", "Informe a valor do pis.")
                .Req("CST_COFINS", "Informe o situação tirbutária do COFINS.")
                .Req("ALIQ_COFINS_QUANT", "Informe a aliquota por quantidade do COFINS.")
                .Req("QUANT_BC_COFINS", "Informe a base por quantidade do COFINS.")
                .Req("VL_COFINS", "Informe a valor do COFINS.")
                .Txt({"COD_CTA"});
        // C860 has no situation code, so all five of its fields are required with no condition.
        M("C860", "Registro C860 - Identificação do equipamento SAT  (Código 59)")
            .ReqCod("COD_MOD", "Informe o modelo do SAT.", kCodModSAT)
            .Req("NR_SAT", "Informe o número de série do cupom SAT.")
            .ReqData("DT_DOC", "Informe a data de emissão.")
            .Req("DOC_INI", "Informe o documento inicial.")
            .Req("DOC_FIM", "Informe o documento final.");

        // Block M. A credit is asked the pair of fields it is told by, and not the other, which the guide leaves blank.
        const TExigencia valorPIS = PeloPar(kBaseM100, TPar::Valor);
        const TExigencia quantidadePIS = PeloPar(kBaseM100, TPar::Quantidade);
        const TExigencia valorCOFINS = PeloPar(kBaseM500, TPar::Valor);
        const TExigencia quantidadeCOFINS = PeloPar(kBaseM500, TPar::Quantidade);
        // The four exigências above are built once, before the M100 and M500 chains. Here valorPIS
        // guards VL_BC_PIS and ALIQ_PIS, and quantidadePIS guards the quantity pair. A credit
        // ParDoCredito marks Nenhum (origin 1 or code 109) is asked neither pair, while the
        // amounts below stay required.
        M("M100", "Registro M100: Cadastro de crédito de PIS/PASEP Relativo ao período")
            .Req("COD_CRED", "Informe a código de tipo de crédito.")
            .ReqCod("IND_CRED_ORI", "Informe o indicador de crédito oriundo.", kIndCredOri)
            .Req("VL_BC_PIS", "Informe a valor base do PIS.").Se(valorPIS)
            .Req("ALIQ_PIS", "Informe a aliquota do PIS.").Se(valorPIS)
            .Req("QUANT_BC_PIS", "Informe a quantidade base de cálculo PIS.").Se(quantidadePIS)
            .Req("ALIQ_PIS_QUANT", "Informe a alíquota do PIS (em reais).").Se(quantidadePIS)
            .Req("VL_CRED", "Informe o valor do crédito.")
            .Req("VL_AJUS_ACRES", "Informe o valor total dos ajustes de acréscimo.")
            .Req("VL_AJUS_REDUC", "Informe o valor total dos ajustes de redução.")
            .Req("VL_CRED_DIF", "Informe o valor total do crédito diferido.")
            .Req("VL_CRED_DISP", "Informe o Valor total do crédito disponível.")
            .Req("SLD_CRED", "Informe o saldo do créditos.")
            .ReqCod("IND_DESC_CRED", "Informe o indicador de opção de utilização do crédito disponível.",
                    kIndDescCredM100)
            .Txt({"VL_CRED_DESC"});
        // Only NAT_BC_CRED, from all eighteen bases, and CST_PIS are required; the base totals and
        // quantities are optional.
        M("M105", "Registro M105: Cadastro de detalhamento da base de cálculo do crédito apurado no período - "
                  "PIS/PASEP ")
            .ReqCod("NAT_BC_CRED", "Informe a código da Base de cálculo do crédito.", kNatBcCred)
            .Req("CST_PIS", "Informe o CST PIS.")
            .Txt({"VL_BC_PIS_TOT", "VL_BC_PIS_CUM", "VL_BC_PIS_NC", "VL_BC_PIS", "QUANT_BC_PIS_TOT", "QUANT_BC_PIS",
                  "DESC_CRED"});
        // M200 has no required field and no duplicate check, so each column may be left blank. Its
        // COFINS counterpart M600 requires all twelve.
        M("M200", "Registro M200: Consolidação da contribuição para o PIS/PASEP do período")
            .Txt({"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_RET_NC", "VL_TOT_CRED_DESC_ANT", "VL_CONT_NC_REC",
                  "VL_CONT_CUM_REC", "VL_OUT_DED_NC", "VL_OUT_DED_CUM", "VL_TOT_CONT_NC_DEV", "VL_TOT_CONT_CUM_PER",
                  "VL_TOT_CONT_REC", "VL_RET_CUM"});
        // Three fields are required. The rate, quantity and amounts after them are optional and
        // have no Calculadoras entry.
        M("M210", "Registro M210: Cadastro de detalhamento da contribuição para o PIS/PASEP do período")
            .ReqCod("COD_CONT", "Informe o código da contribuição.", kCodCont)
            .Req("VL_REC_BRT", "Informe o Valor da receita bruta.")
            .Req("VL_BC_CONT", "Informe o valor da base de cálculo da contribuição.")
            .Txt({"ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_CONT_APUR", "VL_AJUS_ACRES", "VL_AJUS_REDUC",
                  "VL_CONT_DIFER", "VL_CONT_DIFER_ANT", "VL_CONT_PER"});
        M("M400", "Registro M400: Cadastro de receitas isentas")
            .Req("CST_PIS", "Informe o CST PIS.")
            .Req("VL_TOT_REC", "Informe o valor total da receita bruta.")
            .Txt({"COD_CTA", "DESC_COMPL"});
        // NAT_REC carries Max(3) here; M810's NAT_REC has no such call.
        M("M410", "Registro M410:")
            .Req("NAT_REC", "Informe a natureza da receita.").Max(3)
            .Req("VL_REC", "Informe o valor da receita bruta.")
            .Txt({"COD_CTA", "DESC_COMPL"});
        // Mirrors M100 with the COFINS pair and kIndDescCredM500. The deferred credit column here
        // is VL_CRED_DIFER, with NoArquivo giving VL_CRED_DIF, the name M100's column already has.
        M("M500", "Registro M500: Cadastro de crédito de COFINS Relativo ao período")
            .Req("COD_CRED", "Informe a código de tipo de crédito.")
            .ReqCod("IND_CRED_ORI", "Informe o indicador de crédito oriundo.", kIndCredOri)
            .Req("VL_BC_COFINS", "Informe a valor base do COFINS.").Se(valorCOFINS)
            .Req("ALIQ_COFINS", "Informe a aliquota do COFINS.").Se(valorCOFINS)
            .Req("QUANT_BC_COFINS", "Informe a quantidade base de cálculo COFINS.").Se(quantidadeCOFINS)
            .Req("ALIQ_COFINS_QUANT", "Informe a alíquota do COFINS (em reais).").Se(quantidadeCOFINS)
            .Req("VL_CRED", "Informe o valor do crédito.")
            .Req("VL_AJUS_ACRES", "Informe o valor total dos ajustes de acréscimo.")
            .Req("VL_AJUS_REDUC", "Informe o valor total dos ajustes de redução.")
            .Req("VL_CRED_DIFER", "Informe o valor total do crédito diferido.").NoArquivo("VL_CRED_DIF")
            .Req("VL_CRED_DISP", "Informe o Valor total do crédito disponível.")
            .Req("SLD_CRED", "Informe o saldo do créditos.")
            .ReqCod("IND_DESC_CRED", "Informe o indicador de opção de utilização do crédito disponível.",
                    kIndDescCredM500)
            .Txt({"VL_CRED_DESC"});
        // Like M105 for COFINS: the base code from all eighteen and the CST are required, the rest
        // optional.
        M("M505", "Registro M505: Cadastro de crédito de COFINS Relativo ao período")
            .ReqCod("NAT_BC_CRED", "Informe o código da base de cálculo do crédito.", kNatBcCred)
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Txt({"VL_BC_COFINS_TOT", "VL_BC_COFINS_CUM", "VL_BC_COFINS_NC", "VL_BC_COFINS", "QUANT_BC_COFINS_TOT",
                  "QUANT_BC_COFINS", "DESC_CRED"});
        // Each of the twelve consolidation fields is required, tested in this order, so a blank
        // VL_TOT_CONT_NC_PER is reported before any other.
        M("M600", "Registro M600: Cadastro consolidação da contribuição para a seguridade social - COFINS do período")
            .Req("VL_TOT_CONT_NC_PER", "Informe o valor total da contribuição não cumulativa.")
            .Req("VL_TOT_CRED_DESC", "Informe o valor do crédito descontado.")
            .Req("VL_TOT_CRED_DESC_ANT", "Informe o valor do crédito descontado anterior.")
            .Req("VL_TOT_CONT_NC_DEV", "Informe o valor total da contribuição não cumulativa devida.")
            .Req("VL_RET_NC", "Informe o valor retido.")
            .Req("VL_OUT_DED_NC", "Informe o valor de outras deduções no período.")
            .Req("VL_CONT_NC_REC", "Informe o valor da contribuição não cumulativa a recolher.")
            .Req("VL_TOT_CONT_CUM_PER", "Informe o valor total da contribuição cumulativa.")
            .Req("VL_RET_CUM", "Informe o valor retido na fonte deduzido.")
            .Req("VL_OUT_DED_CUM", "Informe o valor de outras deduções no período.")
            .Req("VL_CONT_CUM_REC", "Informe o valor da contribuição cumulativa a recolher.")
            .Req("VL_TOT_CONT_REC", "Informe o valor total da contribuição a recolher.");
        // Seven fields are required here against three in M210; the rate, quantity and deferred
        // amounts stay optional.
        M("M610", "Registro M610: Cadastro do detalhamento de contribuição para a seguridade social - COFINS do "
                  "periódo")
            .ReqCod("COD_CONT", "Informe o código da contribuição social.", kCodCont)
            .Req("VL_REC_BRT", "Informe o valor da receita bruta.")
            .Req("VL_BC_CONT", "Informe o valor da base de cálculo da contribuição.")
            .Req("VL_CONT_APUR", "Informe o valor total da contribuição social apurada.")
            .Req("VL_AJUS_ACRES", "Informe o valor total dos ajustes de acréscimo.")
            .Req("VL_AJUS_REDUC", "Informe o valor total dos ajustes de redução.")
            .Req("VL_CONT_PER", "Informe o valor total da contribuição.")
            .Txt({"ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT", "VL_CONT_DIFER", "VL_CONT_DIFER_ANT"});
        // M400/M410 and M800/M810 declare the same optional columns, COD_CTA and DESC_COMPL.
        M("M800", "Registro M800: Cadastro das receitas isentas, não alcançadas pela incidência da contribuição, "
                  "sujeitas a alíquota zero ou de vendas com suspensão - COFINS")
            .Req("CST_COFINS", "Informe o CST COFINS.")
            .Req("VL_TOT_REC", "Informe o valor total da receita bruta.")
            .Txt({"COD_CTA", "DESC_COMPL"});
        M("M810", "Registro M810: ")
            .Req("NAT_REC", "Informe a natureza da receita.")
            .Req("VL_REC", "Informe o valor da receita bruta.")
            .Txt({"COD_CTA", "DESC_COMPL"});
        return l;
    }();
    return membros;
}

// A linear scan that compares codes without regard to case, so "c100" finds C100. The first match
// is returned, and an unknown code returns null, which the caller has to test.
const TMembroCadastro* MembroCadastroPISCOFINS(const QString& codigo)
{
    for (const auto& m : MembrosCadastroPISCOFINS())
        if (m->Codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}

const std::vector<TCalculadora>& Calculadoras()
{
    // A function-local static built once. The dialog's typing handlers keep references to these
    // entries, so they must outlive every dialog. There are fifteen entries over twelve registers,
    // C170 holding three (PIS, COFINS, IPI). Each lists rate, base, value in the struct's field
    // order: ALIQ_COFINS 3 on VL_BC_COFINS 500 writes VL_COFINS 15.
    static const std::vector<TCalculadora> c = {
        {"A170", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"A170", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", false},
        {"C170", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"C170", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", false},
        {"C170", "ALIQ_IPI", "VL_BC_IPI", "VL_IPI", false},
        {"C181", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"C185", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", false},
        {"C191", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"C195", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", false},
        {"C481", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"C485", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", false},
        {"C491", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"C495", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", false},
        {"C501", "ALIQ_PIS", "VL_BC_PIS", "VL_PIS", false},
        {"C505", "ALIQ_COFINS", "VL_BC_COFINS", "VL_COFINS", true},
    };
    return c;
}
