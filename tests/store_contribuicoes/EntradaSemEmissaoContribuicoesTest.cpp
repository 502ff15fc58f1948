// Entry invoices the ERP holds without their issue date (NF.EMISSAO is nullable), in the EFD Contribuições
// generation: each is read in the month it came in, written there (one by one with that day as its date, or in the
// month's consolidation) and named in the report; one without either date is written in no month and named in
// every month's report; none is counted in two months.
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

namespace {

using geracaotest::Ambiente;

// One entry of the fixture's supplier with one item of `valor`: goods of their own product (so that the month's
// consolidation of that product adds exactly the entries it took), or a service (block A).
struct Caso {
    const char* nome;
    int numero;
    const char* emissao;  // SQL value
    const char* entrega;  // SQL value
    int valor;
    bool servico;
    const char* mes;       // the month that takes it ("2024-02", "2024-03"), or null: none
    const char* dtDoc;     // its DT_DOC there
    const char* notaMarco; // a piece of the report's note on its DT_DOC in March's generation; null: no note
    const char* notaFevereiro;
};

const Caso kCasos[] = {
    {"sem emissão, entrada em março", 801, "NULL", "'2024-03-12 15:00:00'", 1, false, "2024-03", "2024-03-12",
     "gravada a data de entrada ou saída, 12/03/2024", nullptr},
    {"sem emissão, entrada no último dia do mês", 802, "NULL", "'2024-03-31 18:30:00'", 2, false, "2024-03",
     "2024-03-31", "gravada a data de entrada ou saída, 31/03/2024", nullptr},
    {"sem emissão, entrada em fevereiro", 803, "NULL", "'2024-02-28 10:00:00'", 4, false, "2024-02", "2024-02-28",
     nullptr, "gravada a data de entrada ou saída, 28/02/2024"},
    {"sem emissão nem entrada", 804, "NULL", "NULL", 8, false, nullptr, nullptr, "nem de entrada no ERP: não gerado",
     "nem de entrada no ERP: não gerado"},
    // The issue places an invoice that has one, whatever day it came in: February's, not March's too.
    {"emitida em fevereiro, entrada em março", 805, "'2024-02-27 09:00:00'", "'2024-03-02 08:00:00'", 16, false,
     "2024-02", "2024-02-27", nullptr, nullptr},
    {"serviço sem emissão, entrada em março", 806, "NULL", "'2024-03-20 11:00:00'", 32, true, "2024-03",
     "2024-03-20", "gravada a data de entrada ou saída, 20/03/2024", nullptr},
};

const char* const kMeses[] = {"2024-02", "2024-03"};

class EntradaSemEmissaoContribuicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb.ExecErp("INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, "
                    "TIPO_PRODUTO, ICMS_CST_VENDA, STATUS) VALUES (98801, 'Arruela avulsa', 9901, 'kg', '73182200', "
                    "'00', 1, '000', 1), (98802, 'Montagem', 9901, 'kg', NULL, '09', 1, 'SV', 1)");
        int nf = 98000;
        for (const Caso& c : kCasos) {
            ++nf;
            amb.ExecErp(QStringLiteral("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, "
                                       "XML_ENTRADA, PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, "
                                       "NUMERONF, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, SERVICOSVALOR) VALUES "
                                       "(%1, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', %2, %3, %4, %5, %6, %7)")
                            .arg(nf)
                            .arg(c.numero)
                            .arg(QString::fromLatin1(c.emissao), QString::fromLatin1(c.entrega))
                            .arg(c.valor)
                            .arg(c.servico ? 0 : c.valor)
                            .arg(c.servico ? c.valor : 0));
            amb.ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, "
                                       "CFOP_CONTROLE, CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, "
                                       "PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA) VALUES (%1, %2, %3, 9902, "
                                       "9901, 1, '%4', 1, %5, '50', '50', '50', '50')")
                            .arg(nf * 10 + 1)
                            .arg(nf)
                            .arg(c.servico ? 98802 : 98801)
                            .arg(c.servico ? "SERV-98" : "AVULSA-98")
                            .arg(c.valor));
        }
        amb.Entrar();
    }

    // One month's generation (the month's end as the date alone: its whole last day counts), one by one (2) or
    // consolidated (1); its filing's id, with its report's notes kept.
    int Gerar(const char* mes, int apuracao)
    {
        const TDateTime ini = EncodeDate(2024, QString::fromLatin1(mes).right(2).toInt(), 1);
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(ini, DateOf(EndOfTheMonth(ini)), true);
        const int id = dm->GerarEFDContribuicoes(ini, DateOf(EndOfTheMonth(ini)), 0, 0, QString(), apuracao, 1, "1",
                                                 "9", 1, 0, false, true);
        notas = dm->Relatorio().Ocorrencias();
        return id;
    }
    // The notes on the DT_DOC of register `registro` of the document of this number.
    QStringList NotasDtDoc(int numero, const char* registro) const
    {
        QStringList r;
        for (const geracao::TOcorrenciaGeracao& o : notas)
            if (o.Documento.Numero == QString::number(numero) && o.Registro == QLatin1String(registro) &&
                o.Campo == "DT_DOC")
                r << o.Texto();
        return r;
    }
    // Each case's note in this month: the document's own (C100), and a service's A100 too.
    void ConferirNotas(const char* mes)
    {
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(c.nome);
            const char* nota = QLatin1String(mes) == QLatin1String("2024-03") ? c.notaMarco : c.notaFevereiro;
            for (const char* registro : {"C100", "A100"}) {
                const QStringList n = NotasDtDoc(c.numero, registro);
                if (nota && (registro == std::string("C100") || (c.servico && c.mes))) {
                    ASSERT_EQ(n.size(), 1) << registro << "\n" << n.join('\n').toStdString();
                    EXPECT_TRUE(n.front().contains(QString::fromUtf8(nota))) << n.front().toStdString();
                } else {
                    EXPECT_TRUE(n.isEmpty()) << registro << "\n" << n.join('\n').toStdString();
                }
            }
        }
    }

    Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
    std::vector<geracao::TOcorrenciaGeracao> notas;
};

TEST_F(EntradaSemEmissaoContribuicoes, OneByOneEachEntryIsWrittenInOneMonthByItsDateOrNamedInEveryMonth)
{
    for (const char* mes : kMeses) {
        SCOPED_TRACE(mes);
        const int id = Gerar(mes, 2);
        ASSERT_GT(id, 0);
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(c.nome);
            const bool aqui = c.mes && QLatin1String(c.mes) == QLatin1String(mes);
            const QString doc =
                c.servico ? QStringLiteral(" FROM REGISTROA100 D JOIN REGISTROA010 E USING (RegistroA010Id) WHERE "
                                           "E.Registro0000Id = %1 AND D.NUM_DOC = %2")
                                .arg(id)
                                .arg(c.numero)
                          : QStringLiteral(" FROM REGISTROC100 D JOIN REGISTROC010 E USING (RegistroC010Id) WHERE "
                                           "E.Registro0000Id = %1 AND D.NUM_DOC = '%2'")
                                .arg(id)
                                .arg(c.numero);
            EXPECT_EQ(amb.Sped("SELECT COUNT(*)" + doc).toInt(), aqui ? 1 : 0);
            if (aqui) {
                EXPECT_EQ(amb.Sped("SELECT CONCAT(DATE(D.DT_DOC), '|', D.VL_DOC)" + doc).toString(),
                          QStringLiteral("%1|%2.0000").arg(QString::fromLatin1(c.dtDoc)).arg(c.valor));
            }
        }
        ConferirNotas(mes);
    }
}

// An entry that came in before its issue is written as the ERP dates it and named as what the validator refuses; one
// issued "in 1900" is placed by the day it came in, written there and named. The consolidated form carries an NF-e in
// C190/C191, without its dates: nothing of them is refused there.
TEST_F(EntradaSemEmissaoContribuicoes, DatesTheGuideRefusesOrThatPlaceNothingAreNamed)
{
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
                "(98111, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 811, '2024-03-10 10:00:00', '2024-03-08 08:00:00', 3, 3), "
                "(98112, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 812, '1900-06-08 00:00:00', '2024-03-07 08:00:00', 5, 5)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA) "
                "VALUES (981111, 98111, 98801, 9902, 9901, 1, 'AVULSA-98', 1, 3, '50', '50', '50', '50'), "
                "(981121, 98112, 98801, 9902, 9901, 1, 'AVULSA-98', 1, 5, '50', '50', '50', '50')");
    const int id = Gerar("2024-03", 2);
    ASSERT_GT(id, 0);
    const QString doc = QStringLiteral("SELECT CONCAT(DATE(D.DT_DOC), '|', DATE(D.DT_E_S)) FROM REGISTROC100 D JOIN "
                                       "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND "
                                       "D.NUM_DOC = '%2'");
    EXPECT_EQ(amb.Sped(doc.arg(id).arg(811)).toString(), "2024-03-10|2024-03-08");
    EXPECT_EQ(amb.Sped(doc.arg(id).arg(812)).toString(), "1900-06-08|2024-03-07");
    const auto nota = [this](int numero, const char* campo, const char* trecho) {
        for (const geracao::TOcorrenciaGeracao& o : notas)
            if (o.Documento.Numero == QString::number(numero) && o.Registro == "C100" && o.Campo == campo &&
                o.Texto().contains(QString::fromUtf8(trecho)))
                return &o;
        return static_cast<const geracao::TOcorrenciaGeracao*>(nullptr);
    };
    const geracao::TOcorrenciaGeracao* antes = nota(811, "DT_E_S", "data de entrada 08/03/2024 anterior à de emissão");
    ASSERT_TRUE(antes);
    EXPECT_TRUE(antes->Motivo.Recusa);
    EXPECT_TRUE(nota(812, "DT_DOC", "08/06/1900 no ERP, anterior a 2000: posto no período pela data de entrada, "
                                    "07/03/2024"));

    ASSERT_GT(Gerar("2024-03", 1), 0);
    EXPECT_FALSE(nota(811, "DT_E_S", "anterior à de emissão"));
    for (const geracao::TOcorrenciaGeracao& o : notas)
        EXPECT_FALSE(o.Registro == "C100" && o.Motivo.Recusa) << o.Texto().toStdString();
}

// Consolidated, the entries of goods are their product's month total: exactly those the month took, once.
TEST_F(EntradaSemEmissaoContribuicoes, ConsolidatedEachEntryCountsInOneMonthOnly)
{
    for (const char* mes : kMeses) {
        SCOPED_TRACE(mes);
        const int id = Gerar(mes, 1);
        ASSERT_GT(id, 0);
        int total = 0;
        for (const Caso& c : kCasos)
            if (!c.servico && c.mes && QLatin1String(c.mes) == QLatin1String(mes))
                total += c.valor;
        EXPECT_DOUBLE_EQ(amb.SpedNum(QStringLiteral("SELECT COALESCE(SUM(C.VL_TOT_ITEM), 0) FROM REGISTROC190 C JOIN "
                                                    "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 "
                                                    "AND C.COD_ITEM = 'AVULSA-98'")
                                         .arg(id)),
                         total);
        EXPECT_EQ(amb.Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 D JOIN REGISTROC010 E USING "
                                          "(RegistroC010Id) WHERE E.Registro0000Id = %1 AND D.NUM_DOC BETWEEN '801' "
                                          "AND '806'")
                               .arg(id))
                      .toInt(),
                  0);
        ConferirNotas(mes);
    }
}

} // namespace
