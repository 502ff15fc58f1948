// An entry credited by unit of measure (a quantity at a rate in reais) is credited by unit whatever else its ERP row
// keeps filled: a base in value at a zero rate in percent, the substitution twins, the supplier's own base and rate.
// Its register (C170, or C191/C195) carries the quantity, the rate in reais and the value, and block M credits them
// under 103 with the base in value blank in M100 and M105 alike, also recalculated from registers that keep a base at
// 0 % beside the quantity; M105 and M505 total the bases their documents write, bases of a fraction of a cent
// included, and M100 the bases its M105 write. Both forms of the file, generated and recalculated, every figure worked
// out by hand from the ERP rows; the file saved is read back by the checker, which finds nothing to refuse in block
// M.
#include "ArquivosSalvos.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/widgets/MessageBox.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <map>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// August 2024. Entry 8101 from the supplier, CFOP 1102, CST 50: three items of 1.000 units credited by the company
// at R$ 0,1234 (PIS/Pasep) and R$ 0,5678 (Cofins) a unit, 123,40 and 567,80 each, booked as ERPs keep them:
// (1) beside a base of 500,00 at a rate in percent of zero; (2) the same with the substitution twins filled too;
// (3) beside the supplier's own base and rates in percent (500,00 at 1,65 % and 7,6 %).
const char* const kPorUnidade[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98101, 0, 0, 1, 1, 99001, 9901, '55', '1', 8101, '2024-08-12 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, BASEPISENTRADA, ALIQUOTAPISENTRADA, "
    "QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA, VALORCOFINSENTRADA, BASECOFINSENTRADA, "
    "ALIQUOTACOFINSENTRADA) VALUES "
    "(98111, 98101, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', "
    "1000, 0.1234, 123.40, 500, 0, 1000, 0.5678, 567.80, 500, 0)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, BASEPISENTRADA, ALIQUOTAPISENTRADA, "
    "QUANTVENDPISSTENTRADA, ALIQUOTAREAISPISSTENTRADA, VALORPISSTENTRADA, QUANTIDADECOFINSENTRADA, "
    "ALIQUOTAREAISCOFINSENTRADA, VALORCOFINSENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, "
    "QUANTVENDCOFINSSTENTRADA, ALIQUOTAREAISCOFINSSTENTRADA, VALORCOFINSSTENTRADA) VALUES "
    "(98112, 98101, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', "
    "1000, 0.1234, 123.40, 500, 0, 1000, 0.1234, 123.40, 1000, 0.5678, 567.80, 500, 0, 1000, 0.5678, 567.80)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, PISBASECALCULO, PISALIQUOTA, PISVALOR, "
    "QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA, VALORCOFINSENTRADA, COFINSBASECALCULO, COFINSALIQUOTA, "
    "COFINSVALOR) VALUES "
    "(98113, 98101, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', "
    "1000, 0.1234, 123.40, 500, 1.65, 8.25, 1000, 0.5678, 567.80, 500, 7.6, 38)",
};

// August 2024. Entries 8102 and 8103 from the supplier, CST 50 at 1,65 % and 7,6 %, each item's value its base, of
// four decimals that the file writes with two, half up: 8102 of 100,005 (CFOP 1102, NAT_BC_CRED 01), 100,005 of
// another product bought for industrialization (CFOP 1101, NAT_BC_CRED 02), 250,015 and, of the other product,
// 49,995 (CFOP 1102); 8103 of 100,005 (CFOP 1102) of the first product. The consolidated form sums the first
// product's three items of the supplier, CFOP and rates into one C191 of 450,025, written 450,03.
const char* const kFracaoDeCentavo[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9908, '1101', 'Compra para industrializacao', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98102, 0, 0, 1, 1, 99001, 9901, '55', '1', 8102, '2024-08-13 10:00:00', NULL), "
    "(98103, 0, 0, 1, 1, 99001, 9901, '55', '1', 8103, '2024-08-14 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(98121, 98102, 99001, 9902, 9901, 1, '7891000315507', 1, 100.005, '50', '50', '50', '50', 100.005, 1.65, "
    "1.65, 100.005, 7.6, 7.6), "
    "(98122, 98102, 99002, 9902, 9908, 1, 'ARR-01', 1, 100.005, '50', '50', '50', '50', 100.005, 1.65, 1.65, "
    "100.005, 7.6, 7.6), "
    "(98123, 98102, 99001, 9902, 9901, 1, '7891000315507', 1, 250.015, '50', '50', '50', '50', 250.015, 1.65, "
    "4.13, 250.015, 7.6, 19), "
    "(98124, 98102, 99002, 9902, 9901, 1, 'ARR-01', 1, 49.995, '50', '50', '50', '50', 49.995, 1.65, 0.82, "
    "49.995, 7.6, 3.8), "
    "(98131, 98103, 99001, 9902, 9901, 1, '7891000315507', 1, 100.005, '50', '50', '50', '50', 100.005, 1.65, "
    "1.65, 100.005, 7.6, 7.6)",
};

// August 2024. Entry 8104 from the supplier: an import (CFOP 3102, CST 50) the company credits both by value and by
// unit, the PIS/Pasep 1.000,00 at 2,10 % (21,00) and 10 units at R$ 0,50 (5,00), 26,00 in all, the Cofins 1.000,00
// at 9,65 % (96,50) and 10 units at R$ 2,00 (20,00), 116,50.
const char* const kImportacao[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9951, '3102', 'Compra para comercializacao do exterior', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98104, 0, 0, 1, 1, 99001, 9901, '55', '1', 8104, '2024-08-15 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, BASECOFINSENTRADA, "
    "ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA, QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA) VALUES "
    "(98141, 98104, 99001, 9902, 9951, 1, '7891000315507', 10, 1000, '50', '50', '50', '50', 1000, 2.1, 26, 10, "
    "0.5, 1000, 9.65, 116.5, 10, 2)",
};

// August 2024. Entry 8105 from the supplier (CFOP 1102, CST 50 at the basic rates): a PIS/Pasep base of 1.002,12,
// 16,53498 at 1,65 %, and a Cofins base of 1.000,46, 76,03496 at 7,6 %; and an item the company booked with a rate
// in reais beside a quantity of 0 and nothing by value, the supplier's base and rates zero: no credit.
const char* const kUmaSoVez[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98105, 0, 0, 1, 1, 99001, 9901, '55', '1', 8105, '2024-08-16 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(98151, 98105, 99001, 9902, 9901, 1, '7891000315507', 1, 1002.12, '50', '50', '50', '50', 1002.12, 1.65, "
    "16.53, 1000.46, 7.6, 76.03)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA, "
    "PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(98152, 98105, 99002, 9902, 9901, 1, 'ARR-01', 1, 40, '50', '50', '50', '50', 0, 0.1234, 0, 0.5678, 0, 0, 0, "
    "0, 0, 0)",
};

// August 2024. The import of kImportacao under CST 56 (credit shared by the three kinds of revenue), and own NF-e 8201
// to the customer: 5.000,00 taxed (CST 01 at 1,65 % and 7,6 %: 82,50 and 380,00), 3.000,00 untaxed (CST 06) and
// 2.000,00 exported (CFOP 7102, CST 08); the revenue of each kind half, three tenths and a fifth of the month's.
const char* const kImportacaoRateada[] = {
    "UPDATE NFITEM SET PISCST = '56', COFINSCST = '56', PISCSTENTRADA = '56', COFINSCSTENTRADA = '56' "
    "WHERE NFITEM_CONTROLE = 98141",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES (9903, '7102', 'Exportacao', 1)",
    "UPDATE PRODUTO SET NATUREZARECEITA = '403' WHERE PRODUTO_CONTROLE = 99001",
    "UPDATE PRODUTO SET NATUREZARECEITA = '999' WHERE PRODUTO_CONTROLE = 99002",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, CODIGO, STATUS) VALUES "
    "(98201, 99001, '7891000315507', 1), (98202, 99002, 'ARR-01', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98201, 3, 0, 3, 1, 99002, 9902, '55', '1', 8201, '2024-08-20 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(98211, 98201, 99001, 9902, 1, '7891000315507', 1, 5000, '01', 5000, 1.65, 82.5, '01', 5000, 7.6, 380), "
    "(98212, 98201, 99002, 9902, 1, 'ARR-01', 1, 3000, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(98213, 98201, 99001, 9903, 1, '7891000315507', 1, 2000, '08', 0, 0, 0, '08', 0, 0, 0)",
};

class CreditoPorUnidade : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb.Entrar();
        anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    }
    void TearDown() override { SetMessageBoxHook(anterior); }

    void Erp(const auto& fixture)
    {
        for (const char* sql : fixture)
            amb.ExecErp(QString::fromUtf8(sql));
    }

    // August 2024 in one form (2 individual, 1 consolidated), non-cumulative, credits appropriated as `apropriacao`
    // says (1 directly, 2 by the revenue).
    int Gerar(int forma)
    {
        const TDateTime ini = EncodeDate(2024, 8, 1), fim = EncodeDate(2024, 8, 31);
        modulo = std::make_unique<TDMSPEDPISCOFINS>();
        modulo->_AbreQuery(ini, fim, true);
        return modulo->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), forma, apropriacao, "1", "9", 1, 0, false,
                                              true);
    }

    // The month's filing in each form, generated and then recalculated (after `antesDoRecalculo`), each time saved:
    // the checker finds nothing to refuse in the block M of its file, but the accounts of its revenue (M400/M410
    // COD_CTA), which the ERP does not keep and the generation names for the user to type; `conferir` is given the
    // file's lines.
    using TConferir = std::function<void(int id, int forma, bool recalculado, const QStringList& arquivo)>;
    void CadaArquivo(const TConferir& conferir, const std::function<void()>& antesDoRecalculo = {})
    {
        epctest::CadaFormaSalva(
            modulo, amb.dir.path(), [this](int forma) { return Gerar(forma); },
            [&](int id, int forma, bool recalculado, const QByteArray& arquivo) {
                EXPECT_EQ(epctest::Recusas(arquivo,
                                           [](const conferencia::Falha& f) {
                                               return f.reg.starts_with('M') && f.regra != "conta_contabil";
                                           }),
                          QString());
                conferir(id, forma, recalculado,
                         QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
            },
            antesDoRecalculo);
    }

    // The filing's rows of a register of its documents (C170 under the entry's C100, C191 or C195 under the C190s),
    // one text per row with the columns asked, NULL written "-".
    QStringList Linhas(int id, const char* registro, const QStringList& colunas) const
    {
        const QString r = QLatin1String(registro);
        const QString de =
            r == "C170" ? QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 D USING (RegistroC100Id) "
                                         "WHERE D.Registro0000Id = %1 ORDER BY I.NUM_ITEM")
                              .arg(id)
                        : QStringLiteral(" FROM REGISTRO%1 I JOIN REGISTROC190 D USING (RegistroC190Id) JOIN "
                                         "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %2 "
                                         "ORDER BY I.Registro%1Id")
                              .arg(r)
                              .arg(id);
        QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
        const QString sql = "SELECT I." + colunas.join(", I.") + de;
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList linhas;
        while (q.next()) {
            QStringList valores;
            for (int k = 0; k < colunas.size(); ++k)
                valores << (q.value(k).isNull() ? QStringLiteral("-") : QString::number(q.value(k).toDouble()));
            linhas << valores.join(QLatin1Char('|'));
        }
        return linhas;
    }

    static QStringList DoRegistro(const QStringList& linhas, const QString& registro)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(registro)));
    }
    // Each line of a credit register (M100, M500) with the lines of its details beneath it, one text a credit, in
    // the order of the text: what the file says of each credit, whatever order it writes them in.
    static QStringList Creditos(const QStringList& linhas, const QString& credito, const QString& detalhe)
    {
        QStringList creditos;
        for (const QString& l : linhas)
            if (l.startsWith('|' + credito + '|'))
                creditos << l;
            else if (l.startsWith('|' + detalhe + '|') && !creditos.isEmpty())
                creditos.back() += QStringLiteral(" > ") + l;
        creditos.sort();
        return creditos;
    }
    // Lines compared as one text, one a line, that a failure shows.
    static std::string Texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')).toStdString(); }

    Ambiente amb;
    TMessageBoxHook anterior;
    std::unique_ptr<TDMSPEDPISCOFINS> modulo;
    int apropriacao = 1;
};

TEST_F(CreditoPorUnidade, AQuantityAtARateInReaisIsCreditedByUnitWhateverElseTheRowHolds)
{
    Erp(kPorUnidade);
    // Each item: 1.000 units at 0,1234 and 0,5678 a unit; three items, 3.000 units.
    struct Tributo {
        const char *Nome, *Credito, *Detalhe, *Itens;
        QString PorItem, Linha, LinhaDetalhe;
    };
    const Tributo tributos[] = {
        {"PIS", "M100", "M105", "C191", "-|-|1000|0.1234|123.4", "|M100|103|0|||3000,000|0,1234|370,20|",
         "|M105|01|50|||||3000,000|3000,000||"},
        {"COFINS", "M500", "M505", "C195", "-|-|1000|0.5678|567.8", "|M500|103|0|||3000,000|0,5678|1703,40|",
         "|M505|01|50|||||3000,000|3000,000||"},
    };
    // The registers as a filing of the earlier release leaves them once the user typed the quantity and the rate in
    // reais beside its base at 0 %: recalculated, the credit is the same.
    const auto baseAZero = [this] {
        for (const char* tabela : {"REGISTROC170", "REGISTROC191"})
            amb.ExecSped(QStringLiteral("UPDATE %1 SET VL_BC_PIS = 500, ALIQ_PIS = 0").arg(tabela));
        for (const char* tabela : {"REGISTROC170", "REGISTROC195"})
            amb.ExecSped(QStringLiteral("UPDATE %1 SET VL_BC_COFINS = 500, ALIQ_COFINS = 0").arg(tabela));
    };
    CadaArquivo(
        [&](int id, int forma, bool recalculado, const QStringList& arquivo) {
            for (const Tributo& t : tributos) {
                SCOPED_TRACE(t.Nome);
                const QString n = QLatin1String(t.Nome);
                const QStringList colunas = {"VL_BC_" + n, "ALIQ_" + n, "QUANT_BC_" + n, "ALIQ_" + n + "_QUANT",
                                             "VL_" + n};
                // The registers of the entry: quantity, rate in reais and value; no base in value nor rate in
                // percent. The consolidation sums the three items into one line of their participant, CST, CFOP and
                // rates.
                if (!recalculado && forma == 2) {
                    EXPECT_EQ(Texto(Linhas(id, "C170", colunas)), Texto(QStringList(3, t.PorItem)));
                } else if (!recalculado) {
                    EXPECT_EQ(Texto(Linhas(id, t.Itens, colunas)), Texto({QString(t.PorItem)
                                                                               .replace("|1000|", "|3000|")
                                                                               .replace("|123.4", "|370.2")
                                                                               .replace("|567.8", "|1703.4")}));
                }
                EXPECT_EQ(DoRegistro(arquivo, t.Credito).size(), qsizetype(1));
                EXPECT_TRUE(DoRegistro(arquivo, t.Credito).value(0).startsWith(t.Linha))
                    << DoRegistro(arquivo, t.Credito).value(0).toStdString();
                EXPECT_EQ(Texto(DoRegistro(arquivo, t.Detalhe)), t.LinhaDetalhe.toStdString());
            }
        },
        baseAZero);
}

// Cents of an amount as the file writes it ("1.234,56").
qint64 Centavos(const QString& campo) { return QString(campo).remove(u'.').remove(u',').toLongLong(); }

// The bases the documents of the file write (C170 of the entries, C191 and C195) by CST and nature of the credit's
// base ("50|01"), in cents, each line's base written as its value is (the fixture's items are worth their base);
// and the M105 (M505) base totals by the same key. The fixture's CFOP 1101 is of industrialization (02), the others
// of resale (01).
using TBases = std::map<QString, qint64>;
TBases BasesDosDocumentos(const QStringList& arquivo, bool cofins)
{
    // Where a line's CFOP, CST, base and value are (the register's field n at n + 1).
    struct TCampos {
        int CFOP, CST, Base, Valor;
    };
    const TCampos c170{11, cofins ? 31 : 25, cofins ? 32 : 26, 7}, c191{4, 3, 7, 5};
    TBases bases;
    for (const QString& linha : arquivo) {
        const QStringList f = linha.split(u'|');
        const TCampos* c = f.value(1) == QLatin1String("C170")                    ? &c170
                           : f.value(1) == QLatin1String(cofins ? "C195" : "C191") ? &c191
                                                                                    : nullptr;
        if (!c)
            continue;
        EXPECT_EQ(f.value(c->Base), f.value(c->Valor)) << linha.toStdString();
        const QString natureza = f.value(c->CFOP) == QLatin1String("1101") ? "02" : "01";
        bases[f.value(c->CST) + '|' + natureza] += Centavos(f.value(c->Base));
    }
    return bases;
}
TBases BasesDoBlocoM(const QStringList& arquivo, bool cofins)
{
    TBases bases;
    for (const QString& linha : arquivo) {
        const QStringList f = linha.split(u'|');
        if (f.value(1) == QLatin1String(cofins ? "M505" : "M105"))
            bases[f.value(3) + '|' + f.value(2)] += Centavos(f.value(4));
    }
    return bases;
}

// M105 and M505 total the bases their documents write, to the cent, in both forms, generated and recalculated: five
// items of a fraction of a cent add up as their C170 write them (100,01 + 250,02 + 50,00 + 100,01 = 500,04 of nature
// 01), and in the consolidated form as their C191 and C195 do (450,03 + 50,00 = 500,03), not as the ERP's four
// decimals add up (500,02).
TEST_F(CreditoPorUnidade, BasesOfAFractionOfACentAddUpAsTheirDetailsWriteThem)
{
    Erp(kFracaoDeCentavo);
    // Each form's bases, the code's base their sum and its credit that base at the rate: 600,05 x 1,65 % = 9,90 and
    // x 7,6 % = 45,60 (600,04 in the consolidated form, the same credits).
    const struct {
        const char *Credito, *Detalhe, *Aliquota, *Valor;
    } tributos[] = {{"M100", "M105", "1,6500", "9,90"}, {"M500", "M505", "7,6000", "45,60"}};
    const std::map<int, std::pair<const char*, const char*>> porForma = {{2, {"600,05", "500,04"}},
                                                                         {1, {"600,04", "500,03"}}};
    CadaArquivo([&](int, int forma, bool, const QStringList& arquivo) {
        const auto& [base, revenda] = porForma.at(forma);
        for (const auto& t : tributos) {
            SCOPED_TRACE(t.Credito);
            const bool cofins = t.Credito == std::string("M500");
            EXPECT_EQ(BasesDoBlocoM(arquivo, cofins), BasesDosDocumentos(arquivo, cofins));
            EXPECT_EQ(DoRegistro(arquivo, t.Credito).size(), qsizetype(1));
            const QString linha = QStringLiteral("|%1|101|0|%2|%3|||%4|").arg(t.Credito, base, t.Aliquota, t.Valor);
            EXPECT_TRUE(DoRegistro(arquivo, t.Credito).value(0).startsWith(linha))
                << DoRegistro(arquivo, t.Credito).value(0).toStdString();
            EXPECT_EQ(Texto(DoRegistro(arquivo, t.Detalhe)),
                      Texto({QStringLiteral("|%1|01|50|%2|0,00|%2|%2|0,000|0,000||").arg(t.Detalhe, revenda),
                             QStringLiteral("|%1|02|50|100,01|0,00|100,01|100,01|0,000|0,000||").arg(t.Detalhe)}));
        }
    });
}

// An import credited both at a rate in percent and at a rate in reais is two credits of its code (108), as the guide
// wants an M100 (M500) per kind of credit and rate: one by percent, its base and rate filled and its quantity and rate
// in reais blank, and one by unit, the reverse, each with its own detail; together they credit the 26,00 (116,50) of
// the entry, and deduct nothing of a month without contribution. The entry's own register keeps both parts. Both
// forms, generated and recalculated; the checker finds nothing to refuse in block M.
TEST_F(CreditoPorUnidade, AnImportCreditedByValueAndByUnitIsTwoCreditsOfItsCodeAndLosesNeither)
{
    Erp(kImportacao);
    const struct {
        const char *Nome, *Credito, *Detalhe, *Itens, *Registro;
        QStringList Creditos;
    } tributos[] = {
        {"PIS", "M100", "M105", "C191", "1000|2.1|10|0.5|26",
         {"|M100|108|0|1000,00|2,1000|||21,00|0,00|0,00|0,00|21,00|1|0,00|21,00| > "
          "|M105|01|50|1000,00|0,00|1000,00|1000,00|0,000|0,000||",
          "|M100|108|0|||10,000|0,5000|5,00|0,00|0,00|0,00|5,00|1|0,00|5,00| > |M105|01|50|||||10,000|10,000||"}},
        {"COFINS", "M500", "M505", "C195", "1000|9.65|10|2|116.5",
         {"|M500|108|0|1000,00|9,6500|||96,50|0,00|0,00|0,00|96,50|1|0,00|96,50| > "
          "|M505|01|50|1000,00|0,00|1000,00|1000,00|0,000|0,000||",
          "|M500|108|0|||10,000|2,0000|20,00|0,00|0,00|0,00|20,00|1|0,00|20,00| > |M505|01|50|||||10,000|10,000||"}},
    };
    CadaArquivo([&](int id, int forma, bool recalculado, const QStringList& arquivo) {
        for (const auto& t : tributos) {
            SCOPED_TRACE(t.Nome);
            const QString n = QLatin1String(t.Nome);
            const QStringList colunas = {"VL_BC_" + n, "ALIQ_" + n, "QUANT_BC_" + n, "ALIQ_" + n + "_QUANT", "VL_" + n};
            if (!recalculado)
                EXPECT_EQ(Texto(Linhas(id, forma == 2 ? "C170" : t.Itens, colunas)), t.Registro);
            QStringList esperados = t.Creditos;
            esperados.sort();
            EXPECT_EQ(Texto(Creditos(arquivo, t.Credito, t.Detalhe)), Texto(esperados));
        }
    });
}

// A credit is its base times its rate rounded once to the cent, half up: 1.002,12 x 1,65 % = 16,53498 is 16,53 (not
// 16,5350 rounded again to 16,54), 1.000,46 x 7,6 % = 76,03496 is 76,03, and so are the credit available and the
// balance. An item of no base and no quantity, a rate in reais beside a quantity of 0, makes no credit register of
// nothing. Both forms, generated and recalculated; the checker finds nothing to refuse in block M.
TEST_F(CreditoPorUnidade, ACreditIsItsBaseTimesItsRateRoundedOnceAndAnItemWithoutBaseCreditsNothing)
{
    Erp(kUmaSoVez);
    CadaArquivo([&](int id, int, bool, const QStringList& arquivo) {
        EXPECT_EQ(Texto(Creditos(arquivo, "M100", "M105")),
                  Texto({"|M100|101|0|1002,12|1,6500|||16,53|0,00|0,00|0,00|16,53|1|0,00|16,53| > "
                         "|M105|01|50|1002,12|0,00|1002,12|1002,12|0,000|0,000||"}));
        EXPECT_EQ(Texto(Creditos(arquivo, "M500", "M505")),
                  Texto({"|M500|101|0|1000,46|7,6000|||76,03|0,00|0,00|0,00|76,03|1|0,00|76,03| > "
                         "|M505|01|50|1000,46|0,00|1000,46|1000,46|0,000|0,000||"}));
        // As stored, the amounts of two decimals the file writes.
        for (const char* m : {"M100", "M500"})
            EXPECT_EQ(amb.Sped(QStringLiteral("SELECT CONCAT(0e0 + VL_CRED, '|', 0e0 + VL_CRED_DISP, '|', 0e0 + "
                                              "SLD_CRED) FROM REGISTRO%1 WHERE Registro0000Id = %2")
                                   .arg(m)
                                   .arg(id))
                          .toString(),
                      m == std::string("M100") ? "16.53|16.53|16.53" : "76.03|76.03|76.03")
                << m;
    });
}

// A credit shared by the three kinds of revenue (CST 56) of an import by value and by unit is apportioned by the
// month's revenue (0111, IND_APRO_CRED 2) part by part: 5.000,00 taxed, 3.000,00 untaxed and 2.000,00 exported give
// each group half, three tenths and a fifth of the base (500,00, 300,00 and 200,00 at 2,10 %: 10,50, 6,30 and 4,20)
// and of the quantity (5, 3 and 2 units at R$ 0,50: 2,50, 1,50 and 1,00), under 108, 208 and 308, one credit by
// percent and one by unit each; the Cofins likewise at 9,65 % and R$ 2,00. The month's contribution (82,50 and
// 380,00) takes every credit, 26,00 and 116,50. Both forms, generated and recalculated; the checker, which holds each
// share to 0111, finds nothing to refuse in block M.
TEST_F(CreditoPorUnidade, BothPartsOfASharedImportAreApportionedByTheMonthsRevenue)
{
    Erp(kImportacao);
    Erp(kImportacaoRateada);
    apropriacao = 2;
    // A credit deducted whole: "código|base|alíquota|quantidade|alíquota em reais|crédito" over its detail's
    // "base total|base|quantidade total|quantidade".
    const auto credito = [](const char* registro, const char* codigo, const char* base, const char* aliquota,
                            const char* quantidade, const char* reais, const char* valor, const char* detalhe) {
        const bool porUnidade = *base == 0;
        return QStringLiteral("|%1|%2|0|%3|%4|%5|%6|%7|0,00|0,00|0,00|%7|0|%7|0,00| > ")
                   .arg(registro, codigo, base, aliquota, quantidade, reais, valor) +
               (porUnidade ? QStringLiteral("|%1|01|56|||||10,000|%2||").arg(detalhe, quantidade)
                           : QStringLiteral("|%1|01|56|1000,00|0,00|1000,00|%2|0,000|0,000||").arg(detalhe, base));
    };
    const struct {
        const char *Nome, *Credito, *Total;
        QStringList Creditos;
        QString Linha;
    } tributos[] = {
        {"PIS", "M100 > M105", "M200",
         {credito("M100", "108", "500,00", "2,1000", "", "", "10,50", "M105"),
          credito("M100", "208", "300,00", "2,1000", "", "", "6,30", "M105"),
          credito("M100", "308", "200,00", "2,1000", "", "", "4,20", "M105"),
          credito("M100", "108", "", "", "5,000", "0,5000", "2,50", "M105"),
          credito("M100", "208", "", "", "3,000", "0,5000", "1,50", "M105"),
          credito("M100", "308", "", "", "2,000", "0,5000", "1,00", "M105")},
         "|M200|82,50|26,00|0,00|56,50|0,00|0,00|56,50|0,00|0,00|0,00|0,00|56,50|"},
        {"COFINS", "M500 > M505", "M600",
         {credito("M500", "108", "500,00", "9,6500", "", "", "48,25", "M505"),
          credito("M500", "208", "300,00", "9,6500", "", "", "28,95", "M505"),
          credito("M500", "308", "200,00", "9,6500", "", "", "19,30", "M505"),
          credito("M500", "108", "", "", "5,000", "2,0000", "10,00", "M505"),
          credito("M500", "208", "", "", "3,000", "2,0000", "6,00", "M505"),
          credito("M500", "308", "", "", "2,000", "2,0000", "4,00", "M505")},
         "|M600|380,00|116,50|0,00|263,50|0,00|0,00|263,50|0,00|0,00|0,00|0,00|263,50|"},
    };
    CadaArquivo([&](int, int, bool, const QStringList& arquivo) {
        EXPECT_EQ(Texto(DoRegistro(arquivo, "0111")), "|0111|5000,00|3000,00|2000,00|0,00|10000,00|");
        for (const auto& t : tributos) {
            SCOPED_TRACE(t.Nome);
            const QStringList registros = QString::fromLatin1(t.Credito).split(QStringLiteral(" > "));
            QStringList esperados = t.Creditos;
            esperados.sort();
            EXPECT_EQ(Texto(Creditos(arquivo, registros[0], registros[1])), Texto(esperados));
            EXPECT_EQ(Texto(DoRegistro(arquivo, t.Total)), t.Linha.toStdString());
        }
    });
}

} // namespace
