// Services taken from and rendered to a company abroad and purchases returned to their supplier, in August 2024, in
// both forms of EFD Contribuições: a service taken abroad is an import (A170 IND_ORIG_CRED 1, its credit under code
// 108 in M100 and M500, as generated and as "Recalcular SPED" builds it) whose missing A120 is named with its
// document, with or without credit; a service rendered abroad is export revenue in 0111; a domestic service stays a
// domestic credit; each return of purchase is named with its value and the credit taken on the returned goods (at
// the purchase's rates, in percent and in reais per unit, where the ERP ties the return to it, else to be taken from
// the entry), every figure checked against the test's own sums over the ERP or by hand, and is written as before.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "app/uFrmSPED.h"
#include "store_common/RelatorioGeracao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// - 96001 Consulting Abroad LLC (United States, country 2496), supplier and customer; 96002 a supplier of Brazil the
//   company also sells to; product 96001 a service.
// - Services: 96030 (number 7801) taken from 96001, its invoice; 96031 (9611) taken from 96001, the company's own
//   entry invoice; 96032 (7802) taken from the domestic supplier 99001. All CST 50 at 1.65 / 7.60. And 96033 (7803)
//   taken from 96001 under CST 70, without credit; 96034 (9612) rendered to 96001 under CST 08, an export of a
//   service.
// - Purchases from 96002: 96010 (4501) of July, a booked item of 99001 at 1.65 / 7.60 and a supplier's item of
//   99002 at 0.65 / 3.00; 96011 (4502) of August, 99001 at 1.65 / 7.60.
// - Own NF-e of CFOP 5202 to 96002: 96020 (9601) returns goods of 4501, which it references; 96021 (9602) references
//   a number the ERP has no purchase of, with its own PIS/Pasep and Cofins; 96022 (9603) returns goods of 4502.
// - Own NF-e 96023 (9604) of CFOP 5661 (a return of a fuel purchase) to 96002, referencing nothing, without
//   PIS/Pasep and Cofins of its own.
const char* const kAgosto[] = {
    "INSERT INTO UF (UF_CONTROLE, SIGLA, NOME) VALUES (996, 'EX', 'Exterior')",
    "INSERT INTO PAIS (PAIS_CONTROLE, NOME, CODIGOBCEN, STATUS) VALUES (96001, 'Estados Unidos', '2496', 1)",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(96001, '5202', 'Devolucao de compra para comercializacao', 1), "
    "(96002, '5661', 'Devolucao de compra de combustivel para comercializacao', 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, STATUS) VALUES (96001, 'Consultoria', 9901, 'kg', '09', 1, 'SV', 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(96001, 'Consulting Abroad LLC', NULL, NULL, 1, 1, 1), "
    "(96002, 'Fornecedor Devolucao Ltda', '11.222.333/0001-81', '123.456.789', 1, 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "PAIS_CONTROLE, ENTREGA, STATUS) VALUES (96001, 'Main Street', '1', '', 996, NULL, 96001, 1, 1), "
    "(96002, 'Rua D', '4', 'Centro', 990, 990, NULL, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, SERVICOSVALOR, VALORNF) VALUES "
    "(96030, 0, 0, 1, 1, 96001, 9901, '55', '1', 7801, '2024-08-06 10:00:00', NULL, 1000, 1000), "
    "(96031, 3, 1, 3, 1, 96001, 9901, '55', '1', 9611, '2024-08-07 10:00:00', NULL, 300, 300), "
    "(96032, 0, 0, 1, 1, 99001, 9901, '55', '1', 7802, '2024-08-08 10:00:00', NULL, 400, 400), "
    "(96033, 0, 0, 1, 1, 96001, 9901, '55', '1', 7803, '2024-08-09 10:00:00', NULL, 250, 250), "
    "(96034, 3, 0, 3, 1, 96001, 9902, '55', '1', 9612, '2024-08-12 10:00:00', NULL, 700, 700), "
    "(96010, 0, 0, 1, 1, 96002, 9901, '55', '1', 4501, '2024-07-10 10:00:00', '2024-07-11 10:00:00', 0, 1500), "
    "(96011, 0, 0, 1, 1, 96002, 9901, '55', '1', 4502, '2024-08-02 10:00:00', '2024-08-02 15:00:00', 0, 400), "
    "(96020, 3, 0, 3, 1, 96002, 96001, '55', '1', 9601, '2024-08-05 10:00:00', NULL, 0, 250.63), "
    "(96021, 3, 0, 3, 1, 96002, 96001, '55', '1', 9602, '2024-08-06 10:00:00', NULL, 0, 80), "
    "(96022, 3, 0, 3, 1, 96002, 96001, '55', '1', 9603, '2024-08-20 10:00:00', NULL, 0, 100), "
    "(96023, 3, 0, 3, 1, 96002, 96002, '55', '1', 9604, '2024-08-21 10:00:00', NULL, 0, 60)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, PRODUTONOME, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(96301, 96030, 96001, 9902, 9901, 1, 'SERV-EX', 'Consultoria externa', 1, 1000, '50', 1000, 1.65, 16.5, '50', "
    "1000, 7.6, 76), "
    "(96311, 96031, 96001, 9901, NULL, 1, 'SERV-EX', 'Consultoria externa', 1, 300, '50', 300, 1.65, 4.95, '50', "
    "300, 7.6, 22.8), "
    "(96321, 96032, 96001, 9902, 9901, 1, 'SERV-EX', 'Consultoria', 1, 400, '50', 400, 1.65, 6.6, '50', 400, 7.6, "
    "30.4), "
    "(96331, 96033, 96001, 9902, 9901, 1, 'SERV-EX', 'Licenca externa', 1, 250, '70', 0, 0, 0, '70', 0, 0, 0), "
    "(96341, 96034, 96001, 9902, NULL, 1, 'SERV-EX', 'Consultoria prestada', 1, 700, '08', 0, 0, 0, '08', 0, 0, 0), "
    "(96102, 96010, 99002, 9902, 9901, 1, 'ARR-01', 'Arruela', 50, 500, '50', 500, 0.65, 3.25, '50', 500, 3, 15), "
    "(96111, 96011, 99001, 9902, 9901, 1, '7891000315507', 'Parafuso', 4, 400, '50', 400, 1.65, 6.6, '50', 400, "
    "7.6, 30.4), "
    "(96201, 96020, 99001, 96001, NULL, 1, '7891000315507', 'Parafuso', 2, 200.13, '49', 0, 0, 0, '49', 0, 0, 0), "
    "(96202, 96020, 99002, 96001, NULL, 1, 'ARR-01', 'Arruela', 5, 50.5, '49', 0, 0, 0, '49', 0, 0, 0), "
    "(96211, 96021, 99001, 96001, NULL, 1, '7891000315507', 'Parafuso', 1, 80, '49', 80, 1.65, 1.32, '49', 80, 7.6, "
    "6.08), "
    "(96221, 96022, 99001, 96001, NULL, 1, '7891000315507', 'Parafuso', 1, 100, '49', 0, 0, 0, '49', 0, 0, 0), "
    "(96231, 96023, 99002, 96002, NULL, 1, 'ARR-01', 'Arruela', 6, 60, '49', 0, 0, 0, '49', 0, 0, 0)",
    // The July purchase's item of 99001 as the company booked it (the supplier's columns say otherwise).
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR, PISCSTENTRADA, BASEPISENTRADA, ALIQUOTAPISENTRADA, "
    "VALORPISENTRADA, COFINSCSTENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(96101, 96010, 99001, 9902, 9901, 1, '7891000315507', 10, 1000, '73', 0, 0, 0, '73', 0, 0, 0, '50', 1000, "
    "1.65, 16.5, '50', 1000, 7.6, 76)",
    "INSERT INTO NFREFERENCIADA (NF_CONTROLE, TIPO_REFERENCIA, MODELODOCUMENTO, SERIE, NUMERO, EMISSAO, STATUS) "
    "VALUES (96020, 0, '55', '1', 4501, '2024-07-10 10:00:00', 1), (96021, 0, '55', '1', 4999, NULL, 1), "
    "(96022, 0, '55', '001', 4502, '2024-08-02 10:00:00', 1)",
};

// Purchases from 96002 credited by unit, in August: 96012 (4503), 1.000 units of 99001 at R$ 0,1234 and 0,5678 a unit
// (its group by value at a rate of zero, as ERPs that fill every column keep it); 96013 (4504), 1.000 units of
// 99002 worth 1.000,00 booked both at 1,65 % / 7,6 % and at R$ 0,1234 / 0,5678 a unit, which credits the part by
// value alone; 96014 (4505) the same as an import (CFOP 3102), which credits both. Own NF-e of CFOP 5202 to 96002
// returning 100 units of each: 96024 (9605) of 4503, 96025 (9606) of 4504, 96026 (9607) of 4505.
const char* const kDevolucaoPorUnidade[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(96003, '3102', 'Compra para comercializacao do exterior', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, SERVICOSVALOR, VALORNF) VALUES "
    "(96012, 0, 0, 1, 1, 96002, 9901, '55', '1', 4503, '2024-08-03 10:00:00', '2024-08-03 15:00:00', 0, 500), "
    "(96013, 0, 0, 1, 1, 96002, 9901, '55', '1', 4504, '2024-08-04 10:00:00', '2024-08-04 15:00:00', 0, 1000), "
    "(96014, 0, 0, 1, 1, 96002, 96003, '55', '1', 4505, '2024-08-05 10:00:00', '2024-08-05 15:00:00', 0, 1000), "
    "(96024, 3, 0, 3, 1, 96002, 96001, '55', '1', 9605, '2024-08-22 10:00:00', NULL, 0, 50), "
    "(96025, 3, 0, 3, 1, 96002, 96001, '55', '1', 9606, '2024-08-23 10:00:00', NULL, 0, 100), "
    "(96026, 3, 0, 3, 1, 96002, 96001, '55', '1', 9607, '2024-08-24 10:00:00', NULL, 0, 100)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, BASECOFINSENTRADA, "
    "ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA, QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA) VALUES "
    "(96121, 96012, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', 500, 0, 123.4, 1000, "
    "0.1234, 500, 0, 567.8, 1000, 0.5678), "
    "(96131, 96013, 99002, 9902, 9901, 1, 'ARR-01', 1000, 1000, '50', '50', '50', '50', 1000, 1.65, 139.9, 1000, "
    "0.1234, 1000, 7.6, 643.8, 1000, 0.5678), "
    "(96141, 96014, 99002, 9902, 96003, 1, 'ARR-01', 1000, 1000, '50', '50', '50', '50', 1000, 1.65, 139.9, 1000, "
    "0.1234, 1000, 7.6, 643.8, 1000, 0.5678)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, PRODUTONOME, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(96241, 96024, 99001, 96001, NULL, 1, '7891000315507', 'Parafuso', 100, 50, '49', 0, 0, 0, '49', 0, 0, 0), "
    "(96251, 96025, 99002, 96001, NULL, 1, 'ARR-01', 'Arruela', 100, 100, '49', 0, 0, 0, '49', 0, 0, 0), "
    "(96261, 96026, 99002, 96001, NULL, 1, 'ARR-01', 'Arruela', 100, 100, '49', 0, 0, 0, '49', 0, 0, 0)",
    "INSERT INTO NFREFERENCIADA (NF_CONTROLE, TIPO_REFERENCIA, MODELODOCUMENTO, SERIE, NUMERO, EMISSAO, STATUS) "
    "VALUES (96024, 0, '55', '1', 4503, '2024-08-03 10:00:00', 1), (96025, 0, '55', '1', 4504, "
    "'2024-08-04 10:00:00', 1), (96026, 0, '55', '1', 4505, '2024-08-05 10:00:00', 1)",
};

// A money amount as the report writes it.
QString Reais(double valor) { return QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

class ExteriorEDevolucaoDeCompra : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kAgosto)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    // The ERP's figures of one query: its first row's columns.
    std::vector<double> Erp(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(geracaotest::kErpConn));
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        std::vector<double> v;
        for (int k = 0; k < q.record().count(); ++k)
            v.push_back(q.value(k).toDouble());
        return v;
    }

    // The month's import credit base of one tax as the ERP gives it: the services taken from persons whose address
    // is abroad (state "EX", a country other than Brazil), CST 50.
    double BaseDoExterior(bool cofins) const
    {
        const QString base = cofins ? "COFINSBASECALCULO" : "PISBASECALCULO";
        return Erp("SELECT SUM(I." + base + ") FROM NFITEM I JOIN NF N USING (NF_CONTROLE) JOIN PRODUTO P USING "
                   "(PRODUTO_CONTROLE) JOIN PESSOA_ENDERECO E ON E.PESSOA_CONTROLE = N.PESSOA_CONTROLE AND "
                   "E.ENTREGA = 1 JOIN UF U ON U.UF_CONTROLE = E.UF_CONTROLE JOIN PAIS A ON A.PAIS_CONTROLE = "
                   "E.PAIS_CONTROLE WHERE U.SIGLA = 'EX' AND A.CODIGOBCEN <> '1058' AND P.ICMS_CST_VENDA = 'SV' AND "
                   "I." + (cofins ? QString("COFINSCST") : QString("PISCST")) + " = '50' AND N.EMISSAO >= "
                   "'2024-08-01' AND N.EMISSAO < '2024-09-01'")[0];
    }

    // The filing's credit of code 108 (M100, or M500), its base and that of its CST 50 detail.
    void ConferirImportacao(int id) const
    {
        for (const bool cofins : {false, true}) {
            SCOPED_TRACE(cofins ? "M500" : "M100");
            const QString m = cofins ? "M500" : "M100", d = cofins ? "M505" : "M105";
            const QString vl = cofins ? "VL_BC_COFINS" : "VL_BC_PIS";
            const double base = BaseDoExterior(cofins);
            EXPECT_DOUBLE_EQ(base, 1300);  // the fixture's own figure, so that a wrong query cannot pass unseen
            EXPECT_NEAR(amb.SpedNum(QStringLiteral("SELECT SUM(%1) FROM REGISTRO%2 WHERE Registro0000Id = %3 AND "
                                                   "COD_CRED = '108'").arg(vl, m).arg(id)),
                        base, 1e-6);
            EXPECT_NEAR(amb.SpedNum(QStringLiteral("SELECT SUM(D.%1_TOT) FROM REGISTRO%2 D JOIN REGISTRO%3 C USING "
                                                   "(Registro%3Id) WHERE C.Registro0000Id = %4 AND C.COD_CRED = '108' "
                                                   "AND D.%5 = '50'")
                                        .arg(vl, d, m)
                                        .arg(id)
                                        .arg(cofins ? "CST_COFINS" : "CST_PIS")),
                        base, 1e-6);
        }
    }

    geracao::TRelatorioGeracao Gerar(int escrituracao, int& id)
    {
        const TDateTime ini = EncodeDate(2024, 8, 1), fim = EncodeDate(2024, 8, 31);
        TDMSPEDPISCOFINS dm;
        dm._AbreQuery(ini, fim, true);
        id = dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 2, "1", "9", 1, 0, false, true);
        return dm.Relatorio();
    }

    Ambiente amb;
};

TEST_F(ExteriorEDevolucaoDeCompra, AServiceFromAbroadIsAnImportNamedWithoutItsA120InBothForms)
{
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        int id = 0;
        const geracao::TRelatorioGeracao relatorio = Gerar(escrituracao, id);
        ASSERT_GT(id, 0);
        const QString a170 = QStringLiteral("SELECT I.IND_ORIG_CRED FROM REGISTROA170 I JOIN REGISTROA100 D USING "
                                            "(RegistroA100Id) JOIN REGISTROA010 E USING (RegistroA010Id) WHERE "
                                            "E.Registro0000Id = %1 AND D.NUM_DOC = %2");
        // The services abroad, the invoice of the supplier and the company's own entry, and the one without credit;
        // the domestic one as before.
        EXPECT_EQ(amb.SpedNum(a170.arg(id).arg(7801)), 1);
        EXPECT_EQ(amb.SpedNum(a170.arg(id).arg(9611)), 1);
        EXPECT_EQ(amb.SpedNum(a170.arg(id).arg(7803)), 1);
        EXPECT_EQ(amb.SpedNum(a170.arg(id).arg(7802)), 0);
        EXPECT_EQ(amb.SpedNum(QStringLiteral("SELECT COUNT(*) FROM REGISTROA120 T JOIN REGISTROA100 D USING "
                                             "(RegistroA100Id) JOIN REGISTROA010 E USING (RegistroA010Id) WHERE "
                                             "E.Registro0000Id = %1").arg(id)),
                  0);
        {
            SCOPED_TRACE("geração");
            ConferirImportacao(id);
        }

        // Each document taken abroad once, with its participant and country, as what the validator refuses, whatever
        // its CST (the guide asks A120 of every import A170 states); its credit said where it has one. The domestic
        // service and the one rendered abroad are not named.
        QStringList documentos;
        for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
            if (o.Registro == "A120") {
                documentos << o.Documento.Numero;
                EXPECT_TRUE(o.Motivo.Recusa) << o.Texto().toStdString();
                EXPECT_EQ(o.Valor, "Consulting Abroad LLC, país 2496");
                // Added under its document, chosen in the list of A100.
                for (const QString& parte :
                     {QString::fromUtf8("serviço tomado de participante do exterior"), QStringLiteral("IND_ORIG_CRED 1"),
                      QStringLiteral("VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP, DT_PAG_PIS, VL_BC_COFINS, VL_COFINS_IMP, "
                                     "DT_PAG_COFINS e LOC_EXE_SERV"),
                      QString::fromUtf8("no editor da escrituração: aba \"Bloco A\", \"Registro A100\" (escolha o "
                                        "documento número %1), \"Registro A120\", botão \"Adicionar\"")
                          .arg(o.Documento.Numero)})
                    EXPECT_TRUE(o.Providencia.contains(parte)) << parte.toStdString() << "\n" << o.Texto().toStdString();
                EXPECT_EQ(o.Providencia.contains(QString::fromUtf8("crédito no código de importação")),
                          o.Documento.Numero != "7803")
                    << o.Texto().toStdString();
            }
        documentos.sort();
        EXPECT_EQ(documentos, QStringList({"7801", "7803", "9611"})) << relatorio.Texto().toStdString();

        epctest::RecalcularComoOComando(id);
        SCOPED_TRACE("recálculo");
        ConferirImportacao(id);
    }
}

// A service rendered to a participant abroad (its 0150 of a country other than Brazil) is export revenue in 0111
// (field 04), as generated and as "Recalcular SPED" builds it from the stored A170 and its participant.
TEST_F(ExteriorEDevolucaoDeCompra, AServiceRenderedAbroadIsExportRevenue)
{
    const double exportado =
        Erp("SELECT SUM(I.VALORTOTAL) FROM NFITEM I JOIN NF N USING (NF_CONTROLE) JOIN PESSOA_ENDERECO E ON "
            "E.PESSOA_CONTROLE = N.PESSOA_CONTROLE AND E.ENTREGA = 1 JOIN PAIS A ON A.PAIS_CONTROLE = E.PAIS_CONTROLE "
            "WHERE N.TIPO_NOTA = 3 AND N.TIPOOPERACAO = 0 AND A.CODIGOBCEN <> '1058' AND I.PISCST = '08' AND "
            "N.EMISSAO >= '2024-08-01' AND N.EMISSAO < '2024-09-01'")[0];
    EXPECT_DOUBLE_EQ(exportado, 700);  // the fixture's own figure
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        int id = 0;
        Gerar(escrituracao, id);
        ASSERT_GT(id, 0);
        const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
        EXPECT_NEAR(amb.SpedNum("SELECT `R0111REC_BRU_ NCUM_EXP`" + w), exportado, 1e-6);
        EXPECT_NEAR(amb.SpedNum("SELECT `R0111REC_BRU_ NCUM_NT_MI`" + w), 0, 1e-6);
        epctest::RecalcularComoOComando(id);
        EXPECT_NEAR(amb.SpedNum("SELECT `R0111REC_BRU_ NCUM_EXP`" + w), exportado, 1e-6);
    }
}

TEST_F(ExteriorEDevolucaoDeCompra, APurchaseReturnedIsNamedWithTheCreditOfTheReturnedGoodsInBothForms)
{
    // Tied: the returned goods at the rates of the referenced purchase's item of their product (the company's booking
    // where it has one).
    const QString ligada =
        "SELECT SUM(D.VALORTOTAL), ROUND(SUM(D.VALORTOTAL * COALESCE(E.ALIQUOTAPISENTRADA, E.PISALIQUOTA) / 100), 2), "
        "ROUND(SUM(D.VALORTOTAL * COALESCE(E.ALIQUOTACOFINSENTRADA, E.COFINSALIQUOTA) / 100), 2) FROM NFITEM D "
        "JOIN NF R ON R.NF_CONTROLE = D.NF_CONTROLE JOIN NFREFERENCIADA F ON F.NF_CONTROLE = R.NF_CONTROLE AND "
        "F.STATUS = 1 JOIN NF C ON C.TIPO_NOTA = 0 AND C.PESSOA_CONTROLE = R.PESSOA_CONTROLE AND C.NUMERONF = F.NUMERO "
        "AND C.SERIENF = TRIM(LEADING '0' FROM F.SERIE) JOIN NFITEM E ON E.NF_CONTROLE = C.NF_CONTROLE AND "
        "E.PRODUTO_CONTROLE = D.PRODUTO_CONTROLE AND E.STATUS = 1 WHERE D.STATUS = 1 AND D.NF_CONTROLE = %1";
    // Untied: the return's value and its own figures, which are not the credit to reverse.
    const QString propria = "SELECT SUM(VALORTOTAL), SUM(PISVALOR), SUM(COFINSVALOR) FROM NFITEM WHERE STATUS = 1 AND "
                            "NF_CONTROLE = %1";
    const QString semCompra = QString::fromUtf8("em mercadorias sem a compra referenciada no ERP: o crédito a estornar é "
                                                "o que a compra tomou nessas mercadorias, às alíquotas dela, e se tira "
                                                "da nota de entrada");
    struct Caso {
        const char *numero, *cfop;
        std::vector<double> erp, esperado;  // returned value, PIS/Pasep and Cofins (of the purchase, or its own)
        bool ligada;
        const char* estorno;                // how it is to be reversed
    };
    const Caso casos[] = {
        {"9601", "5202", Erp(ligada.arg(96020)), {250.63, 3.63, 16.72}, true,
         "a compra é de período anterior: estorne-o por um ajuste de redução de crédito no M110 e no M510"},
        {"9602", "5202", Erp(propria.arg(96021)), {80, 1.32, 6.08}, false,
         "se é de período anterior, por um ajuste de redução de crédito no M110 e no M510"},
        {"9603", "5202", Erp(ligada.arg(96022)), {100, 1.65, 7.6}, true,
         "a compra é deste período: estorne-o na base do crédito da própria compra"},
        {"9604", "5661", Erp(propria.arg(96023)), {60, 0, 0}, false,
         "se é de período anterior, por um ajuste de redução de crédito no M110 e no M510"},
    };
    const std::map<QString, QString> compras = {
        {"9601", "modelo 55, série 1, número 4501, de 10/07/2024"}, {"9603", "modelo 55, série 1, número 4502, de 02/08/2024"}};
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        int id = 0;
        const geracao::TRelatorioGeracao relatorio = Gerar(escrituracao, id);
        ASSERT_GT(id, 0);
        const QString registro = escrituracao == 2 ? "C170" : "C181";
        const QStringList rotas =
            escrituracao == 2
                ? QStringList{"no C170 da compra (no editor da escrituração: aba \"Bloco C\", \"Registro C010\", "
                              "\"Registro C100\", \"Registro C170\", botão \"Editar\")"}
                : QStringList{"no C191 e no C195 da compra, se NF-e (no editor da escrituração: aba \"Bloco C\", "
                              "\"Registro C010\", \"Registro C190\", \"Registro C191\", botão \"Editar\", e",
                              "\"Registro C190\", \"Registro C195\", botão \"Editar\"), ou no C170, se de outro "
                              "modelo (no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro "
                              "C100\", \"Registro C170\", botão \"Editar\")"};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.numero);
            ASSERT_EQ(c.erp.size(), 3u);
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(c.erp[k], c.esperado[k], 1e-9);  // the fixture's own figures
            const geracao::TOcorrenciaGeracao* nota = nullptr;
            for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
                if (o.Registro == registro && o.Campo == "CFOP" && o.Documento.Numero == c.numero) {
                    EXPECT_EQ(nota, nullptr) << "named twice: " << o.Texto().toStdString();
                    nota = &o;
                }
            ASSERT_NE(nota, nullptr) << relatorio.Texto().toStdString();
            EXPECT_EQ(nota->Valor, c.cfop);
            EXPECT_FALSE(nota->Motivo.Recusa);
            ASSERT_TRUE(nota->Motivo.Montante.has_value());
            EXPECT_NEAR(nota->Motivo.Montante->ToDouble(), c.erp[0], 1e-9);
            // Tied, the credit at the purchase's rates; untied, to be taken from the entry, never the return's own
            // figures as if they were it (its own, where it has any, are said to be its own).
            const QString credito =
                c.ligada ? Reais(c.erp[0]) + QString::fromUtf8(" em mercadorias da compra ") + compras.at(c.numero) +
                               QString::fromUtf8(", crédito às alíquotas da compra: PIS/Pasep ") + Reais(c.erp[1]) +
                               " e Cofins " + Reais(c.erp[2])
                : c.erp[1] != 0 ? Reais(c.erp[0]) + " " + semCompra +
                                      QString::fromUtf8(" (a própria devolução destaca PIS/Pasep ") + Reais(c.erp[1]) +
                                      " e Cofins " + Reais(c.erp[2]) + ")"
                                : Reais(c.erp[0]) + " " + semCompra + ";";
            EXPECT_TRUE(nota->Providencia.contains(credito)) << nota->Texto().toStdString() << "\n"
                                                             << credito.toStdString();
            if (!c.ligada && c.erp[1] == 0) {
                EXPECT_FALSE(nota->Providencia.contains("PIS/Pasep 0,00")) << nota->Texto().toStdString();
            }
            EXPECT_TRUE(nota->Providencia.contains(QString::fromUtf8(c.estorno))) << nota->Texto().toStdString();
            EXPECT_TRUE(nota->Providencia.contains("o arquivo foi gerado sem o estorno"));
            // The way into the purchase's own base names the registers of the form, by the editor's routes.
            if (std::string(c.numero) != "9601") {
                for (const QString& rota : rotas)
                    EXPECT_TRUE(nota->Providencia.contains(rota)) << nota->Texto().toStdString() << "\n"
                                                                  << rota.toStdString();
            }
        }

        // The returns are written as before: the individual form's exits, or the consolidation of sales.
        const double devolvido = Erp("SELECT SUM(VALORTOTAL) FROM NFITEM WHERE STATUS = 1 AND NF_CONTROLE IN (96020, "
                                     "96021, 96022, 96023)")[0];
        if (escrituracao == 2) {
            EXPECT_NEAR(amb.SpedNum(QStringLiteral("SELECT SUM(I.VL_ITEM) FROM REGISTROC170 I JOIN REGISTROC100 D "
                                                   "USING (RegistroC100Id) JOIN REGISTROC010 E USING (RegistroC010Id) "
                                                   "WHERE E.Registro0000Id = %1 AND I.CFOP IN ('5202', '5661') AND "
                                                   "D.IND_OPER = 1 AND I.CST_PIS = '49'").arg(id)),
                        devolvido, 1e-6);
        } else {
            EXPECT_NEAR(amb.SpedNum(QStringLiteral("SELECT SUM(I.VL_ITEM) FROM REGISTROC181 I JOIN REGISTROC180 D "
                                                   "USING (RegistroC180Id) JOIN REGISTROC010 E USING (RegistroC010Id) "
                                                   "WHERE E.Registro0000Id = %1 AND I.CFOP IN ('5202', '5661') AND "
                                                   "I.CST_PIS = '49'").arg(id)),
                        devolvido, 1e-6);
        }
    }
}

// A return of goods the purchase credited by unit names the credit to reverse as the returned quantity at the
// purchase's rates in reais, worked out by hand (100 units at R$ 0,1234 and 0,5678: 12,34 and 56,78), beside the part
// by value where the purchase credited both (an import); a purchase booked both ways that credited the part by value
// alone names that part alone; in both forms.
TEST_F(ExteriorEDevolucaoDeCompra, APurchaseCreditedByUnitIsReversedByTheQuantityReturned)
{
    for (const char* sql : kDevolucaoPorUnidade)
        amb.ExecErp(QString::fromUtf8(sql));
    const QString porUnidade = QString::fromUtf8(" (pela quantidade devolvida, à alíquota em reais por unidade)");
    const struct {
        const char* numero;
        QString credito;
    } casos[] = {
        {"9605", QString::fromUtf8("50,00 em mercadorias da compra modelo 55, série 1, número 4503, de 03/08/2024, "
                                   "crédito às alíquotas da compra: PIS/Pasep 12,34") +
                     porUnidade + " e Cofins 56,78" + porUnidade},
        // 100,00 at 1,65 % and 7,6 %: 1,65 and 7,60; the quantity's part was never credited.
        {"9606", QString::fromUtf8("100,00 em mercadorias da compra modelo 55, série 1, número 4504, de 04/08/2024, "
                                   "crédito às alíquotas da compra: PIS/Pasep 1,65 e Cofins 7,60; a compra é deste "
                                   "período")},
        // The import: 1,65 and 7,60 beside the quantity's.
        {"9607", QString::fromUtf8("100,00 em mercadorias da compra modelo 55, série 1, número 4505, de 05/08/2024, "
                                   "crédito às alíquotas da compra: PIS/Pasep 13,99 (1,65 pelo valor devolvido, à "
                                   "alíquota em percentual, e 12,34 pela quantidade devolvida, à alíquota em reais por "
                                   "unidade) e Cofins 64,38 (7,60 pelo valor devolvido, à alíquota em percentual, e "
                                   "56,78 pela quantidade devolvida, à alíquota em reais por unidade); a compra é deste "
                                   "período")},
    };
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        int id = 0;
        const geracao::TRelatorioGeracao relatorio = Gerar(escrituracao, id);
        ASSERT_GT(id, 0);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.numero);
            std::vector<const geracao::TOcorrenciaGeracao*> notas;
            for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
                if (o.Registro == (escrituracao == 2 ? "C170" : "C181") && o.Campo == "CFOP" &&
                    o.Documento.Numero == c.numero)
                    notas.push_back(&o);
            ASSERT_EQ(notas.size(), 1u) << relatorio.Texto().toStdString();
            EXPECT_TRUE(notas.front()->Providencia.contains(c.credito)) << notas.front()->Texto().toStdString();
        }
    }
}

// Every exit CFOP of a return of purchase is named as one, in either form, with the document's value: for sale,
// industrialization or a service, under tax substitution, of fuel, of a fixed asset, to a supplier of the state, of
// another or abroad; a sale, a shipment and a return of a sale are not. One own NF-e of August 27 per CFOP, of one
// item to the supplier 96002, referencing nothing.
TEST_F(ExteriorEDevolucaoDeCompra, EveryExitCfopOfAReturnOfPurchaseIsNamedAndNoOther)
{
    const struct {
        const char* cfop;
        bool devolucao;
    } casos[] = {
        {"5201", true},  {"5202", true},  {"5210", true},  {"5410", true},  {"5411", true},  {"5553", true},
        {"5660", true},  {"5661", true},  {"5662", true},  {"6201", true},  {"6202", true},  {"6210", true},
        {"6410", true},  {"6411", true},  {"6553", true},  {"6660", true},  {"6661", true},  {"6662", true},
        {"7201", true},  {"7202", true},  {"7210", true},  {"7211", true},  {"7553", true},  {"5102", false},
        {"5949", false}, {"6102", false}, {"1202", false}, {"1201", false},
    };
    const int n = static_cast<int>(std::size(casos));
    for (int k = 0; k < n; ++k) {
        const QString cfop = QString::fromLatin1(casos[k].cfop);
        const int controle = 96600 + k;
        amb.ExecErp(QStringLiteral("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
                                   "(%1, '%2', 'CFOP %2', 1)")
                        .arg(controle)
                        .arg(cfop));
        amb.ExecErp(QStringLiteral("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, "
                                   "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, "
                                   "ENTREGA, SERVICOSVALOR, VALORNF) VALUES (%1, 3, %2, 3, 1, 96002, %1, '55', '1', %3, "
                                   "'2024-08-27 10:00:00', NULL, 0, %4)")
                        .arg(controle)
                        .arg(cfop.startsWith(u'1') ? 1 : 0)
                        .arg(9700 + k)
                        .arg(10 + k));
        amb.ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                                   "STATUS, PRODUTOCODIGO, PRODUTONOME, QUANTIDADE, VALORTOTAL, PISCST, "
                                   "PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
                                   "COFINSALIQUOTA, COFINSVALOR) VALUES (%1, %1, 99001, %1, 1, '7891000315507', "
                                   "'Parafuso', 1, %2, '49', 0, 0, 0, '49', 0, 0, 0)")
                        .arg(controle)
                        .arg(10 + k));
    }
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        int id = 0;
        const geracao::TRelatorioGeracao relatorio = Gerar(escrituracao, id);
        ASSERT_GT(id, 0);
        const QString registro = escrituracao == 2 ? "C170" : "C181";
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(casos[k].cfop);
            const QString numero = QString::number(9700 + k);
            std::vector<const geracao::TOcorrenciaGeracao*> notas;
            for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
                if (o.Registro == registro && o.Campo == "CFOP" && o.Documento.Numero == numero &&
                    o.Providencia.startsWith(QString::fromUtf8("devolução de compra")))
                    notas.push_back(&o);
            if (!casos[k].devolucao) {
                EXPECT_TRUE(notas.empty()) << notas.front()->Texto().toStdString();
                continue;
            }
            ASSERT_EQ(notas.size(), 1u) << relatorio.Texto().toStdString();
            EXPECT_EQ(notas.front()->Valor, casos[k].cfop);
            ASSERT_TRUE(notas.front()->Motivo.Montante.has_value());
            EXPECT_NEAR(notas.front()->Motivo.Montante->ToDouble(),
                        Erp(QStringLiteral("SELECT SUM(VALORTOTAL) FROM NFITEM WHERE STATUS = 1 AND NF_CONTROLE = %1")
                                .arg(96600 + k))[0],
                        1e-9);
        }
    }
}

} // namespace
