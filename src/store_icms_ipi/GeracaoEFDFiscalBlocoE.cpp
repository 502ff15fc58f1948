// Block E of an EFD ICMS/IPI filing: every invoice item, coupon and payable row is added into the filing's
// assessments as it is generated, the balances worked out again after each addition; and the rebuild of a
// stored filing's block E from its block C rows.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Currency.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/GeracaoApoio.h"

#include <QDate>
#include <QStringList>

using namespace geracao;

namespace {

const char* const kErroRecalculo = "Erro ao recalcular SPED ICMS.";
const char* const kCaptionRecalculo = "Recálculo do SPED ICMS.";

QString Txt(Dataset& ds, const char* coluna) { return ds.FieldByName(QString::fromLatin1(coluna)).AsString(); }
bool Tem(Dataset& ds, const char* coluna) { return TemValor(ds.FieldByName(QString::fromLatin1(coluna))); }
int Int(Dataset& ds, const char* coluna) { return ds.FieldByName(QString::fromLatin1(coluna)).AsInteger(); }

// Money of a column, exact; NULL reads as 0.
Currency Dinheiro(Dataset& ds, const char* coluna)
{
    const Field& f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Currency() : f.AsCurrency();
}
void PorDinheiro(Dataset& ds, const char* coluna, Currency v)
{
    ds.FieldByName(QString::fromLatin1(coluna)).SetAsCurrency(v);
}
void Zerar(Dataset& ds, std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas)
        PorDinheiro(ds, c, Currency());
}

// Half-up at two decimals, after truncation (the assessment totals of E110).
Currency Arred2(Currency v) { return Currency(ArredondarValor(2, true, v.ToLongDouble())); }
// Half away from zero at two decimals (the running sums of E510).
Currency R2(Currency v) { return Currency(geracao::R2(v.ToDouble())); }
Currency Positivo(Currency v) { return v > Currency() ? v : Currency(); }

// Dates of the assessment rows are days: the period end carries its last second.
QVariant Dia(TDateTime d) { return ToQDate(DateOf(d)); }

bool Comeca(const QString& cfop, const char* digitos)
{
    return !cfop.isEmpty() && QByteArray(digitos).contains(cfop.at(0).toLatin1());
}

Dataset& Abrir(Dataset& ds)
{
    if (!ds.Active())
        ds.Open();
    return ds;
}

// Newest balance carried out of an earlier period of the same company; 0 when there is none.
Currency SaldoAnterior(TDMSPEDFiscal& dm, const QString& sql, const char* coluna, const QString& uf = QString())
{
    Dataset& q = *dm.qryGeral;
    q.Close();
    q.SetSQL(sql);
    q.ParamByName("DT_INICIAL").SetValue(Dia(dm.FPeriodoInicial));
    q.ParamByName("EMPRESA").SetAsInteger(dm.EmpresaControle());
    if (Param* p = q.FindParam("UF"))
        p->SetAsString(uf);
    q.Open();
    const Currency saldo = q.IsEmpty() ? Currency() : Dinheiro(q, coluna);
    q.Close();
    return saldo;
}

// Another company's filings in the same database must not lend it their balances.
Currency SaldoCredorAnteriorE100(TDMSPEDFiscal& dm)
{
    return SaldoAnterior(dm,
                         "SELECT DT_FIN,VL_SLD_CREDOR_TRANSPORTAR FROM REGISTROE100 WHERE DT_FIN <:DT_INICIAL "
                         "AND EMPRESA_CONTROLE = :EMPRESA ORDER BY DT_FIN DESC",
                         "VL_SLD_CREDOR_TRANSPORTAR");
}

Currency SaldoCredorAnteriorE200(TDMSPEDFiscal& dm, const QString& uf)
{
    return SaldoAnterior(dm,
                         "SELECT DT_FIN, VL_SLD_CRED_ST_TRANSPORTA FROM REGISTROE200 WHERE DT_FIN <:DT_INICIAL "
                         "AND UF =:UF AND EMPRESA_CONTROLE = :EMPRESA ORDER BY DT_FIN DESC",
                         "VL_SLD_CRED_ST_TRANSPORTA", uf);
}

Currency SaldoAnteriorE500(TDMSPEDFiscal& dm)
{
    return SaldoAnterior(dm,
                         "SELECT DT_FIN, VL_SC_IPI FROM REGISTROE500 WHERE DT_FIN <:DT_INICIAL "
                         "AND EMPRESA_CONTROLE = :EMPRESA ORDER BY DT_FIN DESC",
                         "VL_SC_IPI");
}

bool Completo(Dataset& i, const char* a, const char* b, const char* c) { return Tem(i, a) && Tem(i, b) && Tem(i, c); }

void AcumularSaida(TDMSPEDFiscal& dm)
{
    Dataset& nf = *dm.TblNFEmitidas;
    Dataset& item = *dm.TblNFItens;
    if (Txt(nf, "NUMERONF").isEmpty())
        return;
    const QString cst = Txt(item, "ICMSCST");
    static const QStringList kSemICMS{"30", "40", "41", "50", "60"};
    const Currency icms = kSemICMS.contains(cst.mid(1, 3)) ? Currency() : Dinheiro(item, "ICMSVALOR");

    auto ultimoLote = [&dm] {
        if (dm.TblNFLoteNF->Active())
            dm.TblNFLoteNF->Last();
        if (dm.TblNF_NFE->Active())
            dm.TblNF_NFE->Last();
    };
    auto tipoEvento = [&dm] {
        Dataset& lote = *dm.TblNF_NFE;
        return lote.Active() && !lote.IsEmpty() ? Int(lote, "TIPOEVENTO") : 0;
    };
    ultimoLote();
    if (item.FieldByName("ICMSCST").IsNull() || Txt(*dm.TblProdutos, "TIPO_PRODUTO") == QLatin1String("2") ||
        tipoEvento() == 2)
        return;

    const QString cfop = SomenteNumeros(Txt(item, "CFOP"));
    dm.GerarRegistroE100(0, true, Int(*dm.TblNFEEmitidasItensCFOP, "GERARCREDITODEBITOICMS"), cfop, cst, icms);

    ultimoLote();
    QString uf = Txt(nf, "UFSIGLA");
    if (uf.isEmpty() || uf.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        uf = Txt(Empresa(), "UF");
    dm.GerarRegistroE200(true, uf, cfop, cst, icms, Dinheiro(item, "ICMSSTVALOR"), tipoEvento());

    // The document's direction from its C100; with block C off there is none, and the invoice says it.
    const int indOper = dm.FGerarBlocoC ? Int(*dm.TblC100, "IND_OPER")
                                        : (Int(nf, "TIPOOPERACAO") == 1 ? 0 : 1);
    dm.GerarRegistroE500(indOper, Txt(item, "IPICST"), cfop, Dinheiro(item, "VALORTOTAL"),
                         Dinheiro(item, "IPIBASECALCULO"), Dinheiro(item, "IPIVALOR"));
}

void AcumularEntrada(TDMSPEDFiscal& dm)
{
    Dataset& item = *dm.TblNFTerceirosItens;
    QString cst = SomenteNumeros(Txt(item, "CSTICMSENTRADA")).isEmpty() ? Txt(item, "ICMSCST")
                                                                          : Txt(item, "CSTICMSENTRADA");
    if (cst.size() == 3)
        cst = cst.mid(1, 2);
    else if (cst.size() == 4)
        cst = cst.mid(1, 3);
    const QString cstIPI = Tem(item, "IPICSTENTRADA") ? Txt(item, "IPICSTENTRADA") : Txt(item, "IPICST");
    const QString codigo = Tem(item, "CFOPENTRADA") ? dm.BuscarCFOP(SomenteNumeros(Txt(item, "CFOPENTRADA")))
                                                    : dm.BuscarCFOP(SomenteNumeros(Txt(item, "CFOPPRODUTO")));

    // The CFOP row whose code is that number; a code written with separators finds none.
    bool ok = false;
    const int numero = codigo.toInt(&ok);
    Dataset& cfops = Abrir(*dm.TblNFTerceirosItensCFOP);
    cfops.SetFiltered(false);
    const int gerarCreditoDebito =
        cfops.Locate("CODIGO", QString::number(ok ? numero : -1)) ? Int(cfops, "GERARCREDITODEBITOICMS") : 0;

    // Worked out from this item: with block C off the flags would be those of an earlier item.
    dm.bImpostoEntradaICMS = Completo(item, "BASEICMSENTRADA", "ALIQUOTAICMSENTRADA", "VALORICMSENTRADA");
    dm.bImpostoEntradaIPI = Completo(item, "BASEIPIENTRADA", "ALIQUOTAIPIENTRADA", "VALORIPIENTRADA");

    const Currency icms = dm.bImpostoEntradaICMS ? Dinheiro(item, "VALORICMSENTRADA") : Dinheiro(item, "ICMSVALOR");
    const QString cfop = SomenteNumeros(codigo);
    dm.GerarRegistroE100(1, false, gerarCreditoDebito, cfop, cst, icms);
    const Currency st = dm.bImpostoEntradaICMS ? Dinheiro(item, "VALORICMSSTENTRADA") : Dinheiro(item, "ICMSSTVALOR");
    dm.GerarRegistroE200(false, Txt(*dm.TblFornecedor, "SIGLA"), cfop, cst, icms, st, 0);
    if (dm.bImpostoEntradaIPI)
        dm.GerarRegistroE500(0, cstIPI, codigo, Dinheiro(item, "VALORTOTAL"), Dinheiro(item, "BASEIPIENTRADA"),
                             Dinheiro(item, "VALORIPIENTRADA"));
    else
        dm.GerarRegistroE500(0, cstIPI, codigo, Dinheiro(item, "VALORTOTAL"), Dinheiro(item, "IPIBASECALCULO"),
                             Dinheiro(item, "IPIVALOR"));
}

void FecharBlocoE(TDMSPEDFiscal& dm)
{
    Dataset& t = *dm.Tbl0000;
    t.Edit();
    t.FieldByName("RegistroE990QTD_LIN_E").SetAsInteger(dm.FLinhasE);
    if (dm.FLinhasE > 0)
        t.FieldByName("RegistroE001IND_MOV").SetAsInteger(0);
    t.Post();
}

void ExcluirLinhas(Dataset& ds)
{
    Abrir(ds);
    ds.First();
    while (!ds.IsEmpty())
        ds.Delete();
}

} // namespace

// ------------------------------------------------------------------------------------------------------------
// Lookups

int TDMSPEDFiscal::NumeroCST(const QString& Texto)
{
    bool ok = false;
    const int n = (Texto.size() == 4 ? Texto.mid(1, 3) : Texto).trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool TDMSPEDFiscal::CFOPDevolucaoST(const QString& CFOP)
{
    static const int kDevolucoes[] = {1410, 1411, 1414, 1415, 1660, 1661, 1662,
                                      2410, 2411, 2414, 2415, 2660, 2661, 2662};
    for (int c : kDevolucoes)
        if (CFOP.compare(QString::number(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TDMSPEDFiscal::BuscarCFOP(const QString& Codigo)
{
    Dataset& cfops = Abrir(*TblBuscarCFOP);
    cfops.SetFiltered(false);
    for (cfops.First(); !cfops.Eof(); cfops.Next())
        if (SomenteNumeros(Txt(cfops, "CODIGO")) == Codigo)
            return Txt(cfops, "CODIGO");
    return QString();
}

int TDMSPEDFiscal::GerarCreditoDebitoCFOP(const QString& CFOP)
{
    Dataset& cfops = *TblBuscarCFOP;
    cfops.Close();
    cfops.Open();
    const QString digitos = SomenteNumeros(CFOP);
    for (cfops.First(); !cfops.Eof(); cfops.Next())
        if (SomenteNumeros(Txt(cfops, "CODIGO")) == digitos)
            return Int(cfops, "GERARCREDITODEBITOICMS");
    return 0;
}

QString TDMSPEDFiscal::UFParticipante(const QString& COD_PART)
{
    Dataset& t0150 = Abrir(*Tbl0150);
    if (COD_PART.isEmpty() || !t0150.Locate("COD_PART", COD_PART))
        return QString();
    const QString cnpj = Txt(t0150, "CNPJ");
    const QString cpf = Txt(t0150, "CPF");
    auto procurar = [&](Dataset& pessoas, QString& sigla) {
        Abrir(pessoas);
        for (pessoas.First(); !pessoas.Eof(); pessoas.Next()) {
            // A participant without a document (a foreign one) is nobody's namesake.
            const QString doc = SomenteNumeros(Txt(pessoas, "CPF_CNPJ"));
            if (!doc.isEmpty() && (doc == cnpj || doc == cpf)) {
                sigla = Txt(pessoas, "SIGLA");
                return true;
            }
        }
        return false;
    };
    QString sigla;
    if (!procurar(*TblBuscarCliente, sigla) && !procurar(*TblBuscarFornecedor, sigla))
        return QString();
    if (sigla.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return Txt(*Tbl0000, "UF");
    return sigla;
}

// ------------------------------------------------------------------------------------------------------------
// Accumulation

void TDMSPEDFiscal::AcumularBlocoE(bool ASaida)
{
    Tbl0000->Edit();
    Tbl0000->FieldByName("RegistroE001IND_MOV").SetAsInteger(0);
    Tbl0000->Post();
    if (FGerarBlocoE) {
        if (ASaida)
            AcumularSaida(*this);
        else
            AcumularEntrada(*this);
    }
    FecharBlocoE(*this);
}

void TDMSPEDFiscal::GerarRegistroE100(int /*IND_EMIT*/, bool Saida, int GerarCreditoDebito, const QString& CFOP,
                                      const QString& CST, Currency Valor)
{
    Dataset& e100 = Abrir(*TblE100);
    if (!e100.IsEmpty()) {
        e100.Edit();
    } else {
        const Currency saldoAnterior = SaldoCredorAnteriorE100(*this);
        e100.Insert();
        e100.FieldByName("Registro0000Id").SetValue(Tbl0000->FieldByName("Registro0000Id").Value());
        e100.FieldByName("DT_INI").SetValue(Dia(FPeriodoInicial));
        e100.FieldByName("DT_FIN").SetValue(Dia(FPeriodoFinal));
        Zerar(e100, {"VL_TOT_DEBITOS", "VL_TOT_CREDITOS", "VL_AJ_DEBITOS", "VL_TOT_AJ_DEBITOS", "VL_ESTORNOS_CRED",
                     "VL_AJ_CREDITOS", "VL_TOT_AJ_CREDITOS", "VL_ESTORNOS_DEB", "VL_TOT_DED", "VL_ICMS_RECOLHER",
                     "VL_SLD_APURADO", "DEB_ESP", "VL_SLD_CREDOR_TRANSPORTAR"});
        PorDinheiro(e100, "VL_SLD_CREDOR_ANT", saldoAnterior);
    }
    if (!Saida && GerarCreditoDebito == 1 && (Comeca(CFOP, "123") || CFOP == QLatin1String("5605")) &&
        CFOP != QLatin1String("1605"))
        PorDinheiro(e100, "VL_TOT_CREDITOS", Arred2(Dinheiro(e100, "VL_TOT_CREDITOS") + Valor));
    static const QList<int> kSemDebito{30, 40, 41, 50, 60};
    if (Saida && (Comeca(CFOP, "567") || CFOP == QLatin1String("1605")) && GerarCreditoDebito == 1 &&
        !kSemDebito.contains(NumeroCST(CST)))
        PorDinheiro(e100, "VL_TOT_DEBITOS", Arred2(Dinheiro(e100, "VL_TOT_DEBITOS") + Valor));

    const Currency debitos = Dinheiro(e100, "VL_TOT_DEBITOS");
    const Currency creditos = Dinheiro(e100, "VL_TOT_CREDITOS");
    const Currency anterior = Dinheiro(e100, "VL_SLD_CREDOR_ANT");
    const Currency apurado = Positivo(Arred2(debitos - creditos - anterior));
    PorDinheiro(e100, "VL_SLD_APURADO", apurado);
    PorDinheiro(e100, "VL_ICMS_RECOLHER", apurado);
    PorDinheiro(e100, "VL_SLD_CREDOR_TRANSPORTAR", Positivo(Arred2(anterior + creditos - debitos)));
    e100.Post();
}

void TDMSPEDFiscal::GerarRegistroE200(bool Saida, const QString& UF, const QString& CFOP, const QString& CST,
                                      Currency Valor, Currency ValorST, int TipoEvento)
{
    Q_UNUSED(CST);
    Q_UNUSED(Valor);
    Q_UNUSED(TipoEvento);  // read only by a returns rule that is not applied (VL_DEVOL_ST stays 0)
    Dataset& e200 = Abrir(*TblE200);
    const QVariant arquivo = Tbl0000->FieldByName("Registro0000Id").Value();
    if (e200.Locate("Registro0000Id;UF;DT_INI;DT_FIN", QVariantList{arquivo, UF, Dia(FPeriodoInicial), Dia(FPeriodoFinal)})) {
        e200.Edit();
    } else {
        const Currency saldoAnterior = SaldoCredorAnteriorE200(*this, UF);
        e200.Insert();
        e200.FieldByName("Registro0000Id").SetValue(arquivo);
        e200.FieldByName("UF").SetAsString(UF);
        e200.FieldByName("DT_INI").SetValue(Dia(FPeriodoInicial));
        e200.FieldByName("DT_FIN").SetValue(Dia(FPeriodoFinal));
        Zerar(e200, {"VL_OUT_CRED_ST", "VL_AJ_CREDITOS_ST", "VL_OUT_DEB_ST", "VL_AJ_DEBITOS_ST", "VL_DEDUCOES_ST",
                     "DEB_ESP_ST", "VL_SLD_DEV_ANT_ST", "VL_SLD_CRED_ST_TRANSPORTA", "VL_DEVOL_ST", "VL_RESSARC_ST"});
        e200.FieldByName("IND_MOV_ST").SetAsInteger(1);
        PorDinheiro(e200, "VL_SLD_CRED_ANT_ST", saldoAnterior);
    }
    if (CFOPDevolucaoST(CFOP)) {
        e200.Post();
    } else {
        if (CFOP == QLatin1String("1603") || CFOP == QLatin1String("2603"))
            PorDinheiro(e200, "VL_RESSARC_ST", Dinheiro(e200, "VL_RESSARC_ST") + ValorST);
        if (!Saida && Comeca(CFOP, "12"))
            PorDinheiro(e200, "VL_OUT_CRED_ST", Dinheiro(e200, "VL_OUT_CRED_ST") + ValorST);
        if (Saida && Comeca(CFOP, "56"))
            PorDinheiro(e200, "VL_RETENCAO_ST", Dinheiro(e200, "VL_RETENCAO_ST") + ValorST);
        const Currency devedor = Positivo(Dinheiro(e200, "VL_RETENCAO_ST") - Dinheiro(e200, "VL_SLD_CRED_ANT_ST") -
                                          Dinheiro(e200, "VL_DEVOL_ST") - Dinheiro(e200, "VL_OUT_CRED_ST"));
        PorDinheiro(e200, "VL_SLD_DEV_ANT_ST", devedor);
        PorDinheiro(e200, "VL_ICMS_RECOL_ST", devedor);
        e200.Post();
    }

    // E250: the obligation to pay the state's balance, due at the period end.
    const Currency valor = Dinheiro(e200, "VL_ICMS_RECOL_ST") + Dinheiro(e200, "DEB_ESP_ST");
    Dataset& e250 = Abrir(*TblE250);
    const QVariant idE200 = e200.FieldByName("RegistroE200Id").Value();
    const bool existe =
        e250.Locate("RegistroE200Id;COD_OR;DT_VCTO", QVariantList{idE200, QStringLiteral("002"), Dia(FPeriodoFinal)});
    if (valor <= Currency()) {
        // A balance brought back to nothing leaves nothing to pay: the obligation goes with it.
        if (existe)
            e250.Delete();
        return;
    }
    if (existe) {
        e250.Edit();
    } else {
        e250.Insert();
        e250.FieldByName("RegistroE200Id").SetValue(idE200);
        e250.FieldByName("COD_OR").SetAsString(QStringLiteral("002"));
        e250.FieldByName("COD_REC").SetAsString(QStringLiteral("100048"));
        e250.FieldByName("DT_VCTO").SetValue(Dia(FPeriodoFinal));
        e250.FieldByName("IND_PROC").SetAsInteger(0);
        e250.FieldByName("MES_REF").SetAsString(FormatDateTime(QStringLiteral("mmyyyy"), FPeriodoFinal));
    }
    PorDinheiro(e250, "VL_OR", valor);
    e250.Post();
}

void TDMSPEDFiscal::GerarRegistroE500(int IND_OPER, const QString& CST_IPI, const QString& CFOP,
                                      Currency ValorContabil, Currency BaseIPI, Currency ValorIPI)
{
    if (Int(*Tbl0000, "IND_ATIV") != 0 || CST_IPI.isEmpty())
        return;
    Dataset& e500 = Abrir(*TblE500);
    const QVariant arquivo = Tbl0000->FieldByName("Registro0000Id").Value();
    if (!e500.Locate("Registro0000Id;IND_APUR;DT_INI;DT_FIN",
                     QVariantList{arquivo, FPeriodoApuracaoIPI, Dia(FPeriodoInicial), Dia(FPeriodoFinal)})) {
        const Currency saldoAnterior = SaldoAnteriorE500(*this);
        e500.Insert();
        e500.FieldByName("Registro0000Id").SetValue(arquivo);
        e500.FieldByName("IND_APUR").SetAsInteger(FPeriodoApuracaoIPI);
        e500.FieldByName("DT_INI").SetValue(Dia(FPeriodoInicial));
        e500.FieldByName("DT_FIN").SetValue(Dia(FPeriodoFinal));
        Zerar(e500, {"VL_OD_IPI", "VL_OC_IPI"});
        PorDinheiro(e500, "VL_SD_ANT_IPI", saldoAnterior);
        e500.Post();
    }

    const QVariant idE500 = e500.FieldByName("RegistroE500Id").Value();
    const QString cfop = SomenteNumeros(CFOP);
    Dataset& e510 = Abrir(*TblE510);
    if (e510.Locate("RegistroE500Id;CFOP;CST_IPI", QVariantList{idE500, cfop, CST_IPI})) {
        e510.Edit();
    } else {
        e510.Insert();
        e510.FieldByName("RegistroE500Id").SetValue(idE500);
        e510.FieldByName("CFOP").SetAsString(cfop);
        e510.FieldByName("CST_IPI").SetAsString(CST_IPI);
    }
    PorDinheiro(e510, "VL_CONT_IPI", R2(Dinheiro(e510, "VL_CONT_IPI")) + ValorContabil);
    PorDinheiro(e510, "VL_BC_IPI", R2(Dinheiro(e510, "VL_BC_IPI")) + BaseIPI);
    PorDinheiro(e510, "VL_IPI", R2(Dinheiro(e510, "VL_IPI")) + ValorIPI);
    e510.Post();

    // E520 on the E500 row.
    e500.Edit();
    if ((IND_OPER == 1 && Comeca(CFOP, "5")) || Comeca(CFOP, "6"))
        PorDinheiro(e500, "VL_DEB_IPI", Dinheiro(e500, "VL_DEB_IPI") + ValorIPI);
    if (Comeca(CFOP, "123"))
        PorDinheiro(e500, "VL_CRED_IPI", Dinheiro(e500, "VL_CRED_IPI") + ValorIPI);
    const Currency anterior = Dinheiro(e500, "VL_SD_ANT_IPI");
    const Currency debitos = Dinheiro(e500, "VL_DEB_IPI");
    const Currency creditos = Dinheiro(e500, "VL_CRED_IPI");
    PorDinheiro(e500, "VL_SC_IPI", Positivo(anterior - debitos + creditos));
    PorDinheiro(e500, "VL_SD_IPI", Positivo(debitos - anterior - creditos));
    e500.Post();
}

// ------------------------------------------------------------------------------------------------------------
// Rebuild of a stored filing

void TDMSPEDFiscal::RecalcularBlocoE(int ARegistro0000Id)
{
    Dataset& t0000 = Abrir(*Tbl0000);
    t0000.SetIndexFieldNames(QStringLiteral("Registro0000Id"));
    if (t0000.IsEmpty() || Int(t0000, "Registro0000Id") != ARegistro0000Id)
        if (!t0000.FindKey({ARegistro0000Id})) {
            MessageBox(nullptr, QString::fromUtf8(kErroRecalculo), QString::fromUtf8(kCaptionRecalculo),
                       TMsgIcon::Information);
            throw EAbort();
        }

    // One transaction: a failure leaves the filing's former block E as it was.
    const bool propria = !FSped->InTransaction();
    if (propria)
        FSped->StartTransaction();
    const int linhasAntes = FLinhasE;
    try {
        t0000.Edit();
        t0000.FieldByName("RegistroE001IND_MOV").SetAsInteger(1);
        t0000.Post();

        ExcluirLinhas(*TblE100);
        ExcluirLinhas(*TblE200);
        ExcluirLinhas(*TblE500);

        FPeriodoInicial = ComoData(t0000.FieldByName("DT_INI"));
        FPeriodoFinal = ComoData(t0000.FieldByName("DT_FIN"));
        FPeriodoApuracaoIPI = Empresa().FieldByName("PERIODOAPURACAOIPI").AsInteger();

        Dataset& c100 = Abrir(*TblC100);
        Dataset& c170 = Abrir(*TblC170);
        Dataset& c190 = Abrir(*TblC190);
        for (c100.First(); !c100.Eof(); c100.Next()) {
            const int indOper = Int(c100, "IND_OPER");
            for (c170.First(); !c170.Eof(); c170.Next())
                GerarRegistroE500(indOper, Txt(c170, "CST_IPI"), SomenteNumeros(Txt(c170, "CFOP")),
                                  Dinheiro(c170, "VL_ITEM"), Dinheiro(c170, "VL_BC_IPI"), Dinheiro(c170, "VL_IPI"));
            if (c190.IsEmpty())
                continue;
            const QString uf = UFParticipante(Txt(c100, "COD_PART"));
            const int codSit = StrToCodSit(Txt(c100, "COD_SIT"));
            for (c190.First(); !c190.Eof(); c190.Next()) {
                const QString cfop = Txt(c190, "CFOP");
                GerarRegistroE100(Int(c100, "IND_EMIT"), indOper == 1, GerarCreditoDebitoCFOP(cfop), cfop,
                                  Txt(c190, "CST_ICMS"), Dinheiro(c190, "VL_ICMS"));
                GerarRegistroE200(indOper == 1, uf, SomenteNumeros(cfop), Txt(c190, "CST_ICMS"),
                                  Dinheiro(c190, "VL_ICMS"), Dinheiro(c190, "VL_ICMS_ST"), codSit);
            }
        }

        // Coupons of the company's own fiscal printers are sales, whatever document came last.
        Abrir(*tblC001);
        Dataset& c400 = Abrir(*tblC400);
        Dataset& c405 = Abrir(*tblC405);
        Dataset& c490 = Abrir(*tblC490);
        for (c400.First(); !c400.Eof(); c400.Next())
            for (c405.First(); !c405.Eof(); c405.Next())
                for (c490.First(); !c490.Eof(); c490.Next()) {
                    const QString cfop = Txt(c490, "CFOP");
                    GerarRegistroE100(0, true, GerarCreditoDebitoCFOP(cfop), cfop, Txt(c490, "CST_ICMS"),
                                      Dinheiro(c490, "VL_ICMS"));
                }

        Dataset& c500 = Abrir(*TblC500);
        Dataset& c590 = Abrir(*TblC590);
        for (c500.First(); !c500.Eof(); c500.Next()) {
            if (c590.IsEmpty())
                continue;
            const int indOper = Int(c500, "IND_OPER");
            const QString uf = UFParticipante(Txt(c500, "COD_PART"));
            const int codSit = StrToCodSit(Txt(c500, "COD_SIT"));
            for (c590.First(); !c590.Eof(); c590.Next()) {
                const QString cfop = Txt(c590, "CFOP");
                GerarRegistroE100(Int(c500, "IND_EMIT"), indOper == 1, GerarCreditoDebitoCFOP(cfop), cfop,
                                  Txt(c590, "CST_ICMS"), Dinheiro(c590, "VL_ICMS"));
                GerarRegistroE200(indOper == 1, uf, SomenteNumeros(cfop), Txt(c590, "CST_ICMS"),
                                  Dinheiro(c590, "VL_ICMS"), Dinheiro(c590, "VL_ICMS_ST"), codSit);
            }
        }

        TblBuscarCFOP->Close();
        FecharBlocoE(*this);
        if (propria)
            FSped->Commit();
    } catch (...) {
        TblBuscarCFOP->Close();
        FLinhasE = linhasAntes;
        if (propria) {
            FSped->Rollback();
            try {
                RecarregarRegistros();
                Tbl0000->Refresh();
            } catch (const Exception&) {
            }
        }
        throw;
    }
}
