// The import into an EFD Contribuições filing: the establishment's items, then the coupon registers in the form
// the filing's C010 declares (2: C400/C405 with C481/C485 per reduction Z; 1: C490 with C491/C495 per printer),
// block C marked as having data, and block M rebuilt.
#include "app_common/uProgramaSPED.h"
#include "app_common/uSPEDConsts.h"
#include "import_ecf/ImportacaoECF.h"
#include "import_ecf/ImportacaoECFApoio.h"
#include "import_ecf/USpedFiscalTXT.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <memory>
#include <optional>

using namespace importacaoecf;

namespace {

// PIS and COFINS data of a coupon item, from the ERP or from the establishment's stored item.
struct TItemPISCOFINS {
    QString COD_ITEM;  // the filing's item code the rows point to
    QString CSTPIS, CSTCOFINS, CFOP;
    Currency AliquotaPIS, AliquotaCOFINS;
};

// Finds or adds the establishment's item of an ERP product (left by LocalizarProdutoCodigo) and returns its code.
QString ItemDoProduto(TDMSPEDPISCOFINS& m, const TProdutoERP& p, const QString& codigo)
{
    const QString cod = m.ResgatarProdutoCodigo(p.Nome, codigo, p.Embalagem, p.Unidade, p.NCM, QString(), QString(),
                                                QString(), p.CodigoANP, StrToTipoItem(p.TipoItem, true),
                                                p.AliquotaICMS.ToLongDouble());
    m.QryVireoGeral->Close();
    return cod;
}

// An item that the ERP does not know, found among the establishment's items: the company's ECF CST and rates.
TItemPISCOFINS ItemDaEmpresa(IProgramaSPED& programa, const QString& codItem)
{
    Dataset& e = programa.EmpresaERP();
    if (!e.Active())
        e.Open();
    TItemPISCOFINS r;
    r.COD_ITEM = codItem;
    r.CSTPIS = e.FieldByName("CSTPIS_ECF").AsString();
    r.AliquotaPIS = e.FieldByName("PIS_ALIQUOTA_ECF").AsCurrency();
    r.CSTCOFINS = e.FieldByName("CSTCOFINS_ECF").AsString();
    r.AliquotaCOFINS = e.FieldByName("COFINS_ALIQUOTA_ECF").AsCurrency();
    return r;
}

TItemPISCOFINS ItemDoERP(TDMSPEDPISCOFINS& m, const TProdutoERP& p, const QString& codigo)
{
    TItemPISCOFINS r;
    r.COD_ITEM = ItemDoProduto(m, p, codigo);
    r.CSTPIS = p.CSTPIS;
    r.AliquotaPIS = p.AliquotaPIS;
    r.CSTCOFINS = p.CSTCOFINS;
    r.AliquotaCOFINS = p.AliquotaCOFINS;
    r.CFOP = p.CFOP;
    return r;
}

bool LocalizarItemEstabelecimento(TDMSPEDPISCOFINS& m, const QString& codigo)
{
    return m.Tbl0200->Locate("Registro0140Id;COD_ITEM",
                             QVariantList{m.Tbl0140->FieldByName("Registro0140Id").Value(), codigo}, loCaseInsensitive);
}

// Individual form: the item of a C470 (nothing when neither the ERP nor the establishment knows it).
std::optional<TItemPISCOFINS> ItemIndividual(IProgramaSPED& programa, TDMSPEDPISCOFINS& m, const QString& codigo)
{
    if (LocalizarProdutoCodigo(programa, codigo))
        return ItemDoERP(m, ProdutoAtual(programa), codigo);
    if (!LocalizarItemEstabelecimento(m, codigo))
        return std::nullopt;
    Dataset& t = *m.Tbl0200;
    TProdutoERP p;
    p.Nome = t.FieldByName("DESCR_ITEM").AsString();
    const QString barra = t.FieldByName("COD_BARRA").AsString();
    const QString codigoBuilder = barra.trimmed().isEmpty() ? t.FieldByName("COD_ITEM").AsString() : barra;
    p.Embalagem = t.FieldByName("UNID_INV").AsString();
    p.NCM = t.FieldByName("COD_NCM").AsString();
    p.CodigoANP = t.FieldByName("Registro0206COD_COMB").AsString();
    p.TipoItem = t.FieldByName("TIPO_ITEM").AsString();
    p.AliquotaICMS = t.FieldByName("ALIQ_ICMS").AsCurrency();
    return ItemDaEmpresa(programa, ItemDoProduto(m, p, codigoBuilder));
}

// Consolidated form: the item of a C425. An item outside the ERP takes the company's ECF CST and rates and no
// CFOP, never the values of the product looked up before it.
std::optional<TItemPISCOFINS> ItemConsolidado(IProgramaSPED& programa, TDMSPEDPISCOFINS& m, const QString& codigo)
{
    if (LocalizarProdutoCodigo(programa, codigo))
        return ItemDoERP(m, ProdutoAtual(programa), codigo);
    if (!LocalizarItemEstabelecimento(m, codigo))
        return std::nullopt;
    return ItemDaEmpresa(programa, codigo);
}

void Somar(Dataset& ds, const char* coluna, Currency valor)
{
    Field& f = ds.FieldByName(QString::fromLatin1(coluna));
    f.SetAsCurrency(f.AsCurrency() + valor);
}

// Finds the row of (CST, item) among the current parent's rows or adds it starting from 0, then adds the values.
void Acumular(Dataset& ds, const char* colunaCST, const QString& cst, const QString& codItem, Currency vlItem,
              const char* colunaBase, const char* colunaAliquota, Currency aliquota, const char* colunaValor,
              Currency valor, const QString* cfop)
{
    const QString chave = QString::fromLatin1(colunaCST) + QStringLiteral(";COD_ITEM");
    if (ds.Locate(chave, QVariantList{cst, codItem}, loCaseInsensitive)) {
        ds.Edit();
    } else {
        ds.Append();
        for (const char* c : {"VL_ITEM", colunaBase, colunaValor})
            ds.FieldByName(QString::fromLatin1(c)).SetAsInteger(0);
        if (cfop)
            ds.FieldByName("CFOP").SetAsString(*cfop);
    }
    ds.FieldByName("COD_ITEM").SetAsString(codItem);
    ds.FieldByName(QString::fromLatin1(colunaCST)).SetAsString(cst);
    Somar(ds, "VL_ITEM", vlItem);
    Somar(ds, colunaBase, vlItem);
    ds.FieldByName(QString::fromLatin1(colunaAliquota)).SetAsCurrency(aliquota);
    Somar(ds, colunaValor, valor);
    if (cfop)
        ds.FieldByName("COD_CTA").SetAsString(QString());
    ds.Post();
}

void GravarItens(IProgramaSPED& programa, TDMSPEDPISCOFINS& m, const ecftxt::TSpedFiscalTXT& leitor,
                 TProgresso& progresso)
{
    Dataset& t = *m.Tbl0200;
    Abrir(t);
    for (const ecftxt::TRegistro0000& r0000 : leitor.Registro0000) {
        for (const ecftxt::TRegistro0200& r : r0000.Registro0001->Registro0200) {
            // Items belong to an establishment: without one they would be stored where nothing finds them.
            if (m.Tbl0140->IsEmpty())
                throw Exception(QStringLiteral(
                    "A escrituração não tem estabelecimento (registro 0140) para receber os itens importados."));
            const QString codigo = CodigoItemECF(r.COD_ITEM);
            const bool erp = LocalizarProdutoCodigo(programa, codigo);
            if (!LocalizarItemEstabelecimento(m, codigo)) {
                t.Insert();
                t.FieldByName("Registro0140Id").SetValue(m.Tbl0140->FieldByName("Registro0140Id").Value());
                t.FieldByName("COD_ITEM").SetAsString(codigo);
                if (erp) {
                    const TProdutoERP p = ProdutoAtual(programa);
                    t.FieldByName("DESCR_ITEM").SetAsString(p.Nome);
                    t.FieldByName("COD_BARRA").SetAsString(codigo);
                    t.FieldByName("UNID_INV").SetAsString(p.Embalagem);
                    t.FieldByName("TIPO_ITEM").SetAsString(p.TipoItem);
                    t.FieldByName("COD_NCM").SetAsString(p.NCM);
                    t.FieldByName("Registro0206COD_COMB").SetAsString(p.CodigoANP);
                    t.FieldByName("ALIQ_ICMS").SetAsCurrency(p.AliquotaICMS);
                } else {
                    t.FieldByName("DESCR_ITEM").SetAsString(r.DESCR_ITEM);
                    t.FieldByName("COD_BARRA").SetAsString(r.COD_BARRA);
                    t.FieldByName("COD_ANT_ITEM").SetAsString(r.COD_ANT_ITEM);
                    t.FieldByName("UNID_INV").SetAsString(r.UNID_INV);
                    t.FieldByName("TIPO_ITEM").SetAsString(r.TIPO_ITEM);
                    t.FieldByName("COD_NCM").SetAsString(r.COD_NCM);
                    t.FieldByName("EX_IPI").SetAsString(r.EX_IPI);
                    t.FieldByName("COD_GEN").SetAsString(r.COD_GEN);
                    t.FieldByName("COD_LST").SetAsString(r.COD_LST);
                }
                t.Post();
            }
            progresso.Avancar();
        }
        progresso.Avancar();
    }
}

void GravarIndividual(IProgramaSPED& programa, TDMSPEDPISCOFINS& m, const ecftxt::TSpedFiscalTXT& leitor,
                      TProgresso& progresso)
{
    Dataset &c400 = *m.TblC400, &c405 = *m.TblC405, &c481 = *m.TblC481, &c485 = *m.TblC485;
    for (const ecftxt::TRegistroC400& r400 : leitor.RegistroC400) {
        c400.Insert();
        c400.FieldByName("COD_MOD").SetAsString(r400.COD_MOD);
        c400.FieldByName("ECF_MOD").SetAsString(r400.ECF_MOD);
        c400.FieldByName("ECF_FAB").SetAsString(r400.ECF_FAB);
        c400.FieldByName("ECF_CX").SetAsInteger(r400.ECF_CX);
        c400.Post();
        for (const ecftxt::TRegistroC405& r405 : r400.RegistroC405) {
            c405.Insert();
            c405.FieldByName("DT_DOC").SetAsDateTime(r405.DT_DOC);
            c405.FieldByName("CRO").SetAsInteger(r405.CRO);
            c405.FieldByName("CRZ").SetAsInteger(r405.CRZ);
            c405.FieldByName("NUM_COO_FIN").SetAsInteger(r405.NUM_COO_FIN);
            c405.FieldByName("GT_FIN").SetAsCurrency(r405.GT_FIN);
            c405.FieldByName("VL_BRT").SetAsCurrency(r405.VL_BRT);
            c405.Post();
            for (const ecftxt::TRegistroC460& r460 : r405.RegistroC460) {
                for (const ecftxt::TRegistroC470& r : r460.RegistroC470) {
                    // Rows are keyed by the stored item code, so one item of one reduction Z gives one row.
                    const auto item = ItemIndividual(programa, m, CodigoItemECF(r.COD_ITEM));
                    if (item) {
                        Acumular(c481, "CST_PIS", item->CSTPIS, item->COD_ITEM, r.VL_ITEM, "VL_BC_PIS", "ALIQ_PIS",
                                 item->AliquotaPIS, "VL_PIS", r.VL_PIS, nullptr);
                        Acumular(c485, "CST_COFINS", item->CSTCOFINS, item->COD_ITEM, r.VL_ITEM, "VL_BC_COFINS",
                                 "ALIQ_COFINS", item->AliquotaCOFINS, "VL_COFINS", r.VL_COFINS, nullptr);
                    }
                    progresso.Avancar();
                }
                progresso.Avancar();
            }
            progresso.Avancar();
        }
        progresso.Avancar();
    }
}

void GravarConsolidado(IProgramaSPED& programa, TDMSPEDPISCOFINS& m, const ecftxt::TSpedFiscalTXT& leitor,
                       TProgresso& progresso)
{
    Dataset &c490 = *m.TblC490, &c491 = *m.TblC491, &c495 = *m.TblC495;
    const TDateTime inicio = m.Tbl0000->FieldByName("DT_INI").AsDateTime();
    const TDateTime fim = m.Tbl0000->FieldByName("DT_FIN").AsDateTime();
    for (const ecftxt::TRegistroC400& r400 : leitor.RegistroC400) {
        c490.Insert();
        c490.FieldByName("DT_DOC_INI").SetAsDateTime(inicio);
        c490.FieldByName("DT_DOC_FIN").SetAsDateTime(fim);
        c490.FieldByName("COD_MOD").SetAsString(r400.COD_MOD);
        c490.Post();
        for (const ecftxt::TRegistroC405& r405 : r400.RegistroC405) {
            for (const ecftxt::TRegistroC420& r420 : r405.RegistroC420) {
                for (const ecftxt::TRegistroC425& r : r420.RegistroC425) {
                    const auto item = ItemConsolidado(programa, m, CodigoItemECF(r.COD_ITEM));
                    if (item) {
                        Acumular(c491, "CST_PIS", item->CSTPIS, item->COD_ITEM, r.VL_ITEM, "VL_BC_PIS", "ALIQ_PIS",
                                 item->AliquotaPIS, "VL_PIS", r.VL_PIS, &item->CFOP);
                        Acumular(c495, "CST_COFINS", item->CSTCOFINS, item->COD_ITEM, r.VL_ITEM, "VL_BC_COFINS",
                                 "ALIQ_COFINS", item->AliquotaCOFINS, "VL_COFINS", r.VL_COFINS, &item->CFOP);
                    }
                    progresso.Avancar();
                }
                progresso.Avancar();
            }
            progresso.Avancar();
        }
        progresso.Avancar();
    }
}

}  // namespace

void ImportarEFDContribuicoes(IProgramaSPED& programa, const ecftxt::TSpedFiscalTXT& leitor, int id)
{
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    TDMSPEDPISCOFINS& m = *modulo;
    m._AbreQuery(Now(), Now(), false);
    FiltrarArquivo(*m.Tbl0000, id);
    const bool excluir = PerguntarExclusaoCupons(programa);

    TProgresso progresso(programa);
    const ecftxt::TBlocosContador& c = leitor.BlocosContador;
    const long long lidos = c.Bloco0000Count + c.Bloco0200Count + c.BlocoC400Count + c.BlocoC405Count;
    progresso.Total(lidos);

    EmTransacao(*m.dbSped(), [&] {
        for (Dataset* ds : {m.Tbl0140, m.Tbl0200, m.TblC010, m.TblC001, m.TblC400, m.TblC405, m.TblC481, m.TblC485,
                            m.TblC490, m.TblC491, m.TblC495})
            Abrir(*ds);
        if (excluir) {
            // Every C010 of the filing: the coupon registers may hang under any of them.
            for (m.TblC010->First(); !m.TblC010->Eof(); m.TblC010->Next())
                for (m.TblC001->First(); !m.TblC001->Eof(); m.TblC001->Next()) {
                    ExcluirTodos(*m.TblC400);
                    ExcluirTodos(*m.TblC490);
                }
            m.DeletaCODITEM_SemUso();
        }
        Dataset& c010 = *m.TblC010;
        if (lidos > 0 && c010.IsEmpty()) {
            c010.Insert();
            c010.FieldByName("CNPJ").SetAsString(m.Tbl0000->FieldByName("Empresa_CNPJ").AsString());
            c010.FieldByName("IND_ESCRI").SetAsInteger(2);
            c010.Post();
        }
        c010.First();
        const int indEscri = c010.IsEmpty() ? -1 : c010.FieldByName("IND_ESCRI").AsInteger();
        if (indEscri == 2)
            progresso.Total(c.BlocoC460Count + c.BlocoC470Count + c.BlocoC490Count);
        else if (indEscri == 1)
            progresso.Total(c.BlocoC420Count + c.BlocoC425Count);
        progresso.Mostrar();

        GravarItens(programa, m, leitor, progresso);
        if (indEscri == 2)
            GravarIndividual(programa, m, leitor, progresso);
        else if (indEscri == 1)
            GravarConsolidado(programa, m, leitor, progresso);

        if ((indEscri == 2 && !m.TblC400->IsEmpty()) || (indEscri == 1 && !m.TblC490->IsEmpty())) {
            m.Tbl0000->Edit();
            m.Tbl0000->FieldByName("RegistroC001IND_MOV").SetAsInteger(0);
            m.Tbl0000->Post();
        }
        m.RecalcularCompletoBlocoM(id);
    });
}
