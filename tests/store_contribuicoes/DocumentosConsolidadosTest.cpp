// The documents behind the consolidated lines of a month (C181/C185 under C180, C191/C195 under C190), as a note
// on such a line names them: each line of the generated filing gives the ERP documents the fixture put into it, by
// model, series, number and date, and no other; an entry issued in the month before and come in this one is the
// earlier month's, dated by its issue; what the ERP no longer holds as it was is not found.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/DocumentosConsolidados.h"
#include "app/uFrmSPED.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "platform/widgets/MessageBox.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// June 2025 (the demo ERP is of January 2024), with the reference rows of the shared fixture: supplier A 99001
// (CNPJ 12.345.678/0001-95), customer 99002 (CPF 123.456.789-09), CFOP 1102 (9901) and 5102 (9902). Added: supplier
// B 95001 (CNPJ 11.222.333/0001-81), CFOP 1202 (95001), products CIM-50 and TIJ-08, and the documents:
// - entries of model 55, series 1, their items of CST 50 at 1.65 / 7.60 under the entry CFOP 1102:
//   72550 of A (issued 03/06, come in 04/06) with CIM-50; 72552 of A (30/06) with CIM-50 and TIJ-08; 881 of B (10/06)
//   with CIM-50 (its code typed in small letters); 72540 of A issued 30/05 and come in 02/06 with CIM-50;
// - the company's NF-e of model 55, series 1, to the customer: sales 1001 (05/06) of CIM-50 under CST 01 at 1.65 /
//   7.60, and 1002 (12/06) of CIM-50 under CST 01 and again under CST 06 at 0; 1003 (13/06) of CIM-50 under CST 01,
//   cancelled; 1004 (18/06) a return of CIM-50, CFOP 1202, CST 50 at 1.65 / 7.60;
// - NFC-e 501 (closed 20/06) of CIM-50 under CST 01 at 1.65 / 7.60, and NFC-e 502 (21/06) of the same, cancelled.
const char* const kJunho[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(95001, '1202', 'Devolucao de venda', 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, STATUS) VALUES (95001, 'Cimento CP-II', 9901, 'kg', '25232910', '00', 1, '000', 1), "
    "(95002, 'Tijolo 8 furos', 9901, 'kg', '69041000', '00', 1, '000', 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(95001, 'Olaria Boa Vista Ltda', '11.222.333/0001-81', '987.654.321', 0, 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (95001, 'Rua C', '30', 'Rebouças', 990, 990, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, CANCELAMENTODATA, VALORNF, MERCADORIASVALOR) VALUES "
    "(95101, 0, 0, 1, 1, 99001, 9901, '55', '1', 72550, '2025-06-03 10:00:00', '2025-06-04 08:00:00', NULL, 1000, "
    "1000), "
    "(95102, 0, 0, 1, 1, 99001, 9901, '55', '1', 72552, '2025-06-30 15:00:00', '2025-06-30 17:00:00', NULL, 800, "
    "800), "
    "(95103, 0, 0, 1, 1, 95001, 9901, '55', '1', 881, '2025-06-10 09:00:00', '2025-06-10 14:00:00', NULL, 200, 200), "
    "(95104, 0, 0, 1, 1, 99001, 9901, '55', '1', 72540, '2025-05-30 09:00:00', '2025-06-02 08:00:00', NULL, 150, "
    "150), "
    "(95201, 3, 0, 3, 1, 99002, 9902, '55', '1', 1001, '2025-06-05 09:00:00', NULL, NULL, 100, 100), "
    "(95202, 3, 0, 3, 1, 99002, 9902, '55', '1', 1002, '2025-06-12 09:00:00', NULL, NULL, 250, 250), "
    "(95203, 3, 0, 4, 1, 99002, 9902, '55', '1', 1003, '2025-06-13 09:00:00', NULL, '2025-06-13 11:00:00', 70, 70), "
    "(95204, 3, 1, 3, 1, 99002, 95001, '55', '1', 1004, '2025-06-18 09:00:00', '2025-06-18 09:00:00', NULL, 100, "
    "100)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(95111, 95101, 95001, 9902, 9901, 1, 'CIM-50', 20, 1000, '50', 1000, 1.65, 16.5, '50', 1000, 7.6, 76), "
    "(95121, 95102, 95001, 9902, 9901, 1, 'CIM-50', 10, 500, '50', 500, 1.65, 8.25, '50', 500, 7.6, 38), "
    "(95122, 95102, 95002, 9902, 9901, 1, 'TIJ-08', 300, 300, '50', 300, 1.65, 4.95, '50', 300, 7.6, 22.8), "
    "(95131, 95103, 95001, 9902, 9901, 1, 'cim-50', 4, 200, '50', 200, 1.65, 3.3, '50', 200, 7.6, 15.2), "
    "(95141, 95104, 95001, 9902, 9901, 1, 'CIM-50', 3, 150, '50', 150, 1.65, 2.48, '50', 150, 7.6, 11.4), "
    "(95211, 95201, 95001, 9902, NULL, 1, 'CIM-50', 2, 100, '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6), "
    "(95221, 95202, 95001, 9902, NULL, 1, 'CIM-50', 4, 200, '01', 200, 1.65, 3.3, '01', 200, 7.6, 15.2), "
    "(95222, 95202, 95001, 9902, NULL, 1, 'CIM-50', 1, 50, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(95231, 95203, 95001, 9902, NULL, 1, 'CIM-50', 1, 70, '01', 70, 1.65, 1.16, '01', 70, 7.6, 5.32), "
    "(95241, 95204, 95001, 95001, NULL, 1, 'CIM-50', 2, 100, '50', 100, 1.65, 1.65, '50', 100, 7.6, 7.6)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, VALORCUPOM, STATUS) VALUES "
    "(95301, 95301, 501, '501', '41250699888777000166650010000005011000005013', 3, 2, 1, '2025-06-20 11:00:00', "
    "'2025-06-20 11:01:00', 30, 1), "
    "(95302, 95301, 502, '502', '41250699888777000166650010000005021000005020', NULL, 3, 1, '2025-06-21 11:00:00', "
    "'2025-06-21 11:01:00', 30, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADE, PRECOTOTALLIQUIDO, STATUS) VALUES "
    "(95311, 95301, 95001, 'CIM-50', '5.102', '01', 1.65, '01', 7.6, 18, 1, 30, 1), "
    "(95321, 95302, 95001, 'CIM-50', '5.102', '01', 1.65, '01', 7.6, 18, 1, 30, 1)",
};

// A line by its register, model and item of its consolidation, and its own key: "C191 55 CIM-50 12345678000195 50
// 1102", "C181 65 CIM-50 01 5102".
using Linhas = std::map<QString, QStringList>;

// Both taxes' lines of one key.
void Ambos(Linhas& l, const char* pis, const char* cofins, const QString& chave, const QStringList& documentos)
{
    l[QString::fromLatin1(pis) + QLatin1Char(' ') + chave] = documentos;
    l[QString::fromLatin1(cofins) + QLatin1Char(' ') + chave] = documentos;
}

class DocumentosConsolidados : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kJunho)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
        FAnterior = SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << r.Text.toStdString();
            return int(mrOk);
        });
    }
    void TearDown() override { SetMessageBoxHook(FAnterior); }

    // A filing of the month in the form asked (IND_ESCRI 1 consolidated, 2 individual), non-cumulative.
    static int Gerar(int ano, int mes, int escrituracao = 1)
    {
        const TDateTime ini = EncodeDate(ano, mes, 1), fim = DateOf(EndOfTheMonth(ini));
        TDMSPEDPISCOFINS dm;
        dm._AbreQuery(ini, fim, true);
        return dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 1, "1", "9", 1, 0, false, true);
    }

    static QString Documento(const geracao::TDocumentoGeracao& d)
    {
        return QStringList{d.Modelo, d.Serie, d.Numero, FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), d.Data)}
            .join(QLatin1Char('|'));
    }

    // Every consolidated line of the filing, with what the routine names behind it (read by a module as the
    // recalculation has it, after the generation).
    Linhas Consolidadas(int id) const
    {
        struct Tipo {
            const char *Registro, *Pai, *Campos;
        };
        const Tipo tipos[] = {
            {"C181", "C180", "L.CST_PIS, L.CFOP"},
            {"C185", "C180", "L.CST_COFINS, L.CFOP"},
            {"C191", "C190", "L.CNPJ_CPF_PART, L.CST_PIS, L.CFOP"},
            {"C195", "C190", "L.CNPJ_CPF_PART, L.CST_COFINS, L.CFOP"},
        };
        TDMSPEDPISCOFINS dm;
        Linhas linhas;
        for (const Tipo& t : tipos) {
            QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
            const QString sql =
                QStringLiteral("SELECT L.Registro%1Id, CONCAT_WS(' ', '%1', P.COD_MOD, P.COD_ITEM, %3) FROM "
                               "REGISTRO%1 L JOIN REGISTRO%2 P USING (Registro%2Id) JOIN REGISTROC010 E USING "
                               "(RegistroC010Id) WHERE E.Registro0000Id = %4")
                    .arg(QString::fromLatin1(t.Registro), QString::fromLatin1(t.Pai), QString::fromLatin1(t.Campos))
                    .arg(id);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            while (q.next()) {
                QStringList documentos;
                for (const geracao::TDocumentoGeracao& d :
                     epc::DocumentosConsolidados(dm, QString::fromLatin1(t.Registro), q.value(0).toLongLong()))
                    documentos << Documento(d);
                EXPECT_FALSE(linhas.count(q.value(1).toString())) << q.value(1).toString().toStdString();
                linhas[q.value(1).toString()] = documentos;
            }
        }
        return linhas;
    }

    // The id of the filing's line `registro` of a C190 item and participant.
    qlonglong Linha(int id, const char* registro, const QString& item, const QString& participante) const
    {
        return amb.Sped(QStringLiteral("SELECT L.Registro%1Id FROM REGISTRO%1 L JOIN REGISTROC190 P USING "
                                       "(RegistroC190Id) JOIN REGISTROC010 E USING (RegistroC010Id) WHERE "
                                       "E.Registro0000Id = %2 AND P.COD_ITEM = '%3' AND L.CNPJ_CPF_PART = '%4'")
                            .arg(QString::fromLatin1(registro))
                            .arg(id)
                            .arg(item, participante))
            .toLongLong();
    }

    Ambiente amb;
    TMessageBoxHook FAnterior;
};

const char* const kA = "12345678000195";
const char* const kB = "11222333000181";
const char* const kCliente = "12345678909";

TEST_F(DocumentosConsolidados, EachLineNamesTheDocumentsTheMonthPutIntoIt)
{
    const int id = Gerar(2025, 6);
    ASSERT_GT(id, 0);
    const QString d72550 = "55|1|72550|03/06/2025 00:00", d72552 = "55|1|72552|30/06/2025 00:00",
                  d881 = "55|1|881|10/06/2025 00:00", d1001 = "55|1|1001|05/06/2025 00:00",
                  d1002 = "55|1|1002|12/06/2025 00:00", d1004 = "55|1|1004|18/06/2025 00:00",
                  d501 = "65||501|20/06/2025 00:00";
    Linhas esperado;
    // Two entries of one item from one supplier share a line; another supplier's and the return have their own.
    Ambos(esperado, "C191", "C195", QStringLiteral("55 CIM-50 %1 50 1102").arg(kA), {d72550, d72552});
    Ambos(esperado, "C191", "C195", QStringLiteral("55 CIM-50 %1 50 1102").arg(kB), {d881});
    Ambos(esperado, "C191", "C195", QStringLiteral("55 CIM-50 %1 50 1202").arg(kCliente), {d1004});
    Ambos(esperado, "C191", "C195", QStringLiteral("55 TIJ-08 %1 50 1102").arg(kA), {d72552});
    // The sale in two NF-e, one of them also under another CST, and in an NFC-e; the cancelled ones in none.
    Ambos(esperado, "C181", "C185", "55 CIM-50 01 5102", {d1001, d1002});
    Ambos(esperado, "C181", "C185", "55 CIM-50 06 5102", {d1002});
    Ambos(esperado, "C181", "C185", "65 CIM-50 01 5102", {d501});
    EXPECT_EQ(Consolidadas(id), esperado);

    // The entry issued in May and come in in June is May's, by its issue date.
    const int maio = Gerar(2025, 5);
    ASSERT_GT(maio, 0);
    Linhas esperadoMaio;
    Ambos(esperadoMaio, "C191", "C195", QStringLiteral("55 CIM-50 %1 50 1102").arg(kA),
          {"55|1|72540|30/05/2025 00:00"});
    EXPECT_EQ(Consolidadas(maio), esperadoMaio);
}

TEST_F(DocumentosConsolidados, TheIndividualFormConsolidatesOnlyTheNFCe)
{
    const int id = Gerar(2025, 6, 2);
    ASSERT_GT(id, 0);
    Linhas esperado;
    Ambos(esperado, "C181", "C185", "65 CIM-50 01 5102", {"65||501|20/06/2025 00:00"});
    EXPECT_EQ(Consolidadas(id), esperado);
}

TEST_F(DocumentosConsolidados, WhatTheERPNoLongerHoldsAsItWasIsNotFound)
{
    const int id = Gerar(2025, 6);
    ASSERT_GT(id, 0);
    const qlonglong linhaA = Linha(id, "C191", "CIM-50", kA), linhaB = Linha(id, "C195", "CIM-50", kB);
    ASSERT_GT(linhaA, 0);
    ASSERT_GT(linhaB, 0);
    // One of A's items recoded, B's document deleted: the line keeps what still matches.
    amb.ExecErp("UPDATE NFITEM SET PRODUTOCODIGO = 'CIM-50-N' WHERE NFITEM_CONTROLE = 95111");
    amb.ExecErp("DELETE FROM NFITEM WHERE NF_CONTROLE = 95103");
    TDMSPEDPISCOFINS dm;
    QStringList a;
    for (const geracao::TDocumentoGeracao& d : epc::DocumentosConsolidados(dm, "C191", linhaA))
        a << Documento(d);
    EXPECT_EQ(a, QStringList{"55|1|72552|30/06/2025 00:00"});
    EXPECT_TRUE(epc::DocumentosConsolidados(dm, "C195", linhaB).empty());
    // No such line, or a register that consolidates nothing: none.
    EXPECT_TRUE(epc::DocumentosConsolidados(dm, "C191", linhaA + 100000).empty());
    EXPECT_TRUE(epc::DocumentosConsolidados(dm, "C170", linhaA).empty());
}

} // namespace

namespace {

// A fixed asset bought in two NF-e of June (72560 and 72561, CFOP 1551, a credit of CST 50) makes one C191/C195 line
// of the consolidated form: its note names the first NF-e as its document and the other in its text, in the
// generation's report and in the recalculation's, as the individual form names each.
TEST_F(DocumentosConsolidados, AFixedAssetsNoteNamesTheDocumentsBehindItsLine)
{
    amb.ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
                "(95002, '1551', 'Compra para o ativo imobilizado', 1)");
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
                "(95105, 0, 0, 1, 1, 99001, 95002, '55', '1', 72560, '2025-06-20 10:00:00', '2025-06-20 12:00:00', "
                "400, 400), "
                "(95106, 0, 0, 1, 1, 99001, 95002, '55', '1', 72561, '2025-06-25 10:00:00', '2025-06-25 12:00:00', "
                "100, 100)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, "
                "COFINSCST, COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
                "(95151, 95105, 95002, 9902, 95002, 1, 'TIJ-08', 1, 400, '50', 400, 1.65, 6.6, '50', 400, 7.6, 30.4), "
                "(95161, 95106, 95002, 9902, 95002, 1, 'TIJ-08', 1, 100, '50', 100, 1.65, 1.65, '50', 100, 7.6, 7.6)");
    const auto notas = [](const geracao::TRelatorioGeracao& relatorio) {
        QStringList n;
        for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
            if (o.Campo == "CFOP" && o.Providencia.contains(QString::fromUtf8("ativo imobilizado")))
                n << o.Registro + ": " + o.Documento.Descricao() + ": " + o.Providencia.section(QStringLiteral(": crédito"), 0, 0);
        n.sort();
        return n;
    };
    const QString linha = QString::fromUtf8(
        ": modelo 55, série 1, número 72560, de 20/06/2025: produto TIJ-08, CFOP 1551, linha que consolida também os "
        "documentos número 72561 de 25/06/2025");
    const QStringList esperadas = {"C191" + linha, "C195" + linha};

    const TDateTime ini = EncodeDate(2025, 6, 1), fim = EncodeDate(2025, 6, 30);
    int id = 0;
    {
        TDMSPEDPISCOFINS dm;
        dm._AbreQuery(ini, fim, true);
        id = dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 1, 1, "1", "9", 1, 0, false, true);
        ASSERT_GT(id, 0);
        EXPECT_EQ(notas(dm.Relatorio()), esperadas) << dm.Relatorio().Texto().toStdString();
    }
    const auto recalculo = epctest::RecalcularComoOComando(id);
    EXPECT_EQ(notas(recalculo->Relatorio()), esperadas) << recalculo->Relatorio().Texto().toStdString();
}

} // namespace
