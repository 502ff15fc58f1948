// Entries the ERP holds without their XML read (NF.XML_ENTRADA not 1): EFD ICMS/IPI's entry query does not take
// them, while EFD Contribuições writes them. The EFD ICMS/IPI generation names each one its entry rule places in the
// period (the entry date, the issue where the ERP has none), booked and processed, with its number, date, supplier
// and value and what to do; it writes nothing of it. One of another month, or not booked, is not named; an entry
// with its XML read is written as before.
#include "GeracaoTestSupport.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

#include <map>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Amounts as the report writes them, by the server: de_DE has the Brazilian marks (MariaDB's pt_BR groups no
// thousands).
#define VALOR(coluna) "FORMAT(" coluna ", 2, 'de_DE')"

const char* const kSemXML = "entrada que o ERP guarda sem o XML lido";

// A supplier abroad (no CNPJ), and entries of one item each beside the fixture's entry 501 (its XML read).
const char* const kEntradas[] = {
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99801, 'Exportadora Andina SA', NULL, NULL, 0, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    // A model 01 invoice from abroad, of March by both dates.
    "(99801, 0, 0, 1, 1, 0, 99801, 9901, '01', '1', 77, NULL, '2024-03-04 09:00:00', '2024-03-05 10:00:00', 5000, "
    "5000), "
    // Issued in March, come in in April: April's by its entry date.
    "(99802, 0, 0, 1, 1, 0, 99001, 9901, '55', '1', 78, NULL, '2024-03-28 09:00:00', '2024-04-02 10:00:00', 300, 300), "
    // Without its entry date: March's by its issue.
    "(99803, 0, 0, 1, 1, 0, 99001, 9901, '55', '1', 79, NULL, '2024-03-20 09:00:00', NULL, 200, 200), "
    // Not processed, and not booked: neither file takes them.
    "(99804, 0, 0, 1, 0, 0, 99001, 9901, '55', '1', 80, NULL, '2024-03-12 09:00:00', '2024-03-12 10:00:00', 40, 40), "
    "(99805, 0, 0, 2, 1, 0, 99001, 9901, '55', '1', 81, NULL, '2024-03-13 09:00:00', '2024-03-13 10:00:00', 50, 50)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, PISCST, PISVALOR, "
    "COFINSCST, COFINSVALOR) SELECT NF_CONTROLE * 10 + 1, NF_CONTROLE, 99001, 9902, 9901, 1, '7891000315507', 1, "
    "VALORNF, '000', 0, 0, 0, '50', VALORNF * 0.0165, '50', VALORNF * 0.076 FROM NF WHERE NF_CONTROLE BETWEEN 99801 "
    "AND 99805",
};

// The entries without XML each EFD ICMS/IPI month takes, as the test's own rule has them.
const char* const kSemXMLDoMes = "FROM NF WHERE TIPO_NOTA = 0 AND XML_ENTRADA <> 1 AND STATUS = 1 AND PROCESSADO = 1 "
                                 "AND DATE_FORMAT(COALESCE(ENTREGA, EMISSAO), '%Y-%m') = '%1'";

class EntradaSemXMLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kEntradas)
            amb->ExecErp(QString::fromUtf8(sql));
        amb->Entrar();
    }
    void TearDown() override
    {
        pc.reset();
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    // One month's EFD ICMS/IPI generation, as the command runs it; its filing and its report's notes kept by month.
    void Gerar(const QString& mes)
    {
        const TDateTime inicio = EncodeDate(mes.left(4).toInt(), mes.mid(5).toInt(), 1);
        const TDateTime fim = EndOfTheMonth(inicio);
        dm2.reset();
        dm.reset();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(inicio, fim, true);
        ids[mes] = dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, false, true, false, 3);
        notas[mes] = dm->Relatorio().Ocorrencias();
        entradas[mes] = dm->Relatorio().Entradas();
    }
    // March's EFD Contribuições: its entries' C100 rows as text, and its report.
    QString ContribuicoesDeMarco(QString& relatorio)
    {
        const TDateTime inicio = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
        pc.reset();
        pc = std::make_unique<TDMSPEDPISCOFINS>();
        pc->_AbreQuery(inicio, fim, true);
        const int id = pc->GerarEFDContribuicoes(inicio, fim, -1, 0, QString(), 2, 1, "1", "9", 1, 0, false, false);
        EXPECT_GT(id, 0);
        relatorio = pc->Relatorio().Texto();
        return amb->Sped(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', D.COD_MOD, D.SER, D.NUM_DOC, D.DT_DOC, "
                                        "D.DT_E_S, D.VL_DOC, D.VL_PIS, D.VL_COFINS, (SELECT COUNT(*) FROM REGISTROC170 "
                                        "I WHERE I.RegistroC100Id = D.RegistroC100Id)) ORDER BY D.NUM_DOC) FROM "
                                        "REGISTROC100 D JOIN REGISTROC010 E ON E.RegistroC010Id = D.RegistroC010Id "
                                        "WHERE E.Registro0000Id = %1 AND D.IND_OPER = 0")
                                 .arg(id))
            .toString();
    }
    // The month's notes of the entry of this number that name it as held without its XML.
    std::vector<const geracao::TOcorrenciaGeracao*> SemXML(const QString& mes, const QString& numero)
    {
        std::vector<const geracao::TOcorrenciaGeracao*> r;
        for (const geracao::TOcorrenciaGeracao& o : notas[mes])
            if (o.Documento.Numero == numero && o.Providencia.contains(QString::fromUtf8(kSemXML)))
                r.push_back(&o);
        return r;
    }
    QString Erp(const QString& sql) const { return amb->Erp(sql).toString(); }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    std::unique_ptr<TDMSPEDPISCOFINS> pc;
    std::map<QString, int> ids;
    std::map<QString, std::vector<geracao::TOcorrenciaGeracao>> notas;
    std::map<QString, std::vector<geracao::TEntradaRelatorio>> entradas;
};

// Each entry without XML is named in the one month its entry rule places it in, never written; the entry with its
// XML read is written and not named. The notes carry the ERP's number, issue date, supplier and value, and make one
// entry of the report whose total is the month's entries without XML.
TEST_F(EntradaSemXMLTest, EachEntryWithoutItsXmlIsNamedInItsMonthAndNotWritten)
{
    const struct {
        int nf;
        const char* mes;  // the month that names it; null: none
    } casos[] = {
        {99801, "2024-03"}, {99802, "2024-04"}, {99803, "2024-03"}, {99804, nullptr}, {99805, nullptr},
    };
    for (const QString& mes : {QStringLiteral("2024-03"), QStringLiteral("2024-04")}) {
        SCOPED_TRACE(mes.toStdString());
        Gerar(mes);
        ASSERT_GT(ids[mes], 0);
        const QString c100 = QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '%2'");
        for (const auto& c : casos) {
            const QString nf = QStringLiteral(" FROM NF N LEFT JOIN PESSOA P ON P.PESSOA_CONTROLE = N.PESSOA_CONTROLE "
                                              "WHERE N.NF_CONTROLE = ") + QString::number(c.nf);
            const QString numero = Erp("SELECT N.NUMERONF" + nf);
            SCOPED_TRACE(numero.toStdString());
            EXPECT_EQ(amb->Sped(c100.arg(ids[mes]).arg(numero)).toInt(), 0);
            const auto n = SemXML(mes, numero);
            if (!c.mes || mes != QLatin1String(c.mes)) {
                EXPECT_TRUE(n.empty()) << n.front()->Texto().toStdString();
                continue;
            }
            ASSERT_EQ(n.size(), 1u);
            const geracao::TOcorrenciaGeracao& o = *n.front();
            EXPECT_EQ(o.Documento.Modelo, Erp("SELECT N.MODELODOCUMENTO" + nf));
            EXPECT_EQ(FormatDateTime("dd/mm/yyyy", o.Documento.Data),
                      Erp("SELECT DATE_FORMAT(COALESCE(N.EMISSAO, N.ENTREGA), '%d/%m/%Y')" + nf));
            EXPECT_EQ(o.Valor, Erp("SELECT " VALOR("N.VALORNF") + nf));
            EXPECT_TRUE(o.Providencia.contains(Erp("SELECT CONCAT_WS(' (CNPJ/CPF ', P.NOME, P.CPF_CNPJ)" + nf)))
                << o.Providencia.toStdString();
            EXPECT_EQ(o.Registro, "C100");
            EXPECT_FALSE(o.Motivo.Recusa);
        }

        // One entry of the report for the month's entries without XML, totalled.
        const geracao::TEntradaRelatorio* semXML = nullptr;
        for (const geracao::TEntradaRelatorio& e : entradas[mes])
            if (e.Motivo.startsWith(QString::fromUtf8(kSemXML)))
                semXML = &e;
        ASSERT_NE(semXML, nullptr);
        const QString doMes = QString::fromLatin1(kSemXMLDoMes).arg(mes);
        EXPECT_EQ(static_cast<int>(semXML->Ocorrencias.size()), amb->Erp("SELECT COUNT(*) " + doMes).toInt());
        ASSERT_TRUE(semXML->Total.has_value());
        EXPECT_EQ(FormatFixedRaw4(semXML->Total->raw(), 2, true), Erp("SELECT " VALOR("SUM(VALORNF)") " " + doMes));
    }

    // The entry with its XML read: written in March, named by no month.
    EXPECT_EQ(amb->Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '501'")
                            .arg(ids["2024-03"]))
                  .toInt(),
              1);
    EXPECT_TRUE(SemXML("2024-03", "501").empty());
    EXPECT_TRUE(SemXML("2024-04", "501").empty());

    // The whole note of the invoice from abroad, as the report shows it.
    const auto importada = SemXML("2024-03", "77");
    ASSERT_EQ(importada.size(), 1u);
    EXPECT_EQ(importada.front()->Texto(),
              QString::fromUtf8("Documento modelo 01, série 1, número 77, de 04/03/2024 - registro C100, campo VL_DOC, "
                                "valor \"5.000,00\": entrada que o ERP guarda sem o XML lido, do fornecedor Exportadora "
                                "Andina SA: não gerada; dê entrada à nota no ERP pela leitura do seu XML e gere a "
                                "escrituração de novo, ou lance-a no editor da escrituração: aba \"Bloco C\", "
                                "\"Registro C100\", botão \"Adicionar\""));
}

// EFD Contribuições reads its entries whatever their XML: March's file has the entries without it (by their issue,
// April's entry too), and the same file once the ERP holds their XML read; its report names none of them for it.
TEST_F(EntradaSemXMLTest, EfdContribuicoesWritesTheEntriesWhateverTheirXml)
{
    QString relatorio;
    const QString semXML = ContribuicoesDeMarco(relatorio);
    for (const char* numero : {"|77|", "|78|", "|79|"})
        EXPECT_TRUE(semXML.contains(QLatin1String(numero))) << numero << " in " << semXML.toStdString();
    EXPECT_FALSE(relatorio.contains(QStringLiteral("XML"))) << relatorio.toStdString();

    amb->ExecErp(QStringLiteral("UPDATE NF SET XML_ENTRADA = 1 WHERE NF_CONTROLE BETWEEN 99801 AND 99805"));
    EXPECT_EQ(ContribuicoesDeMarco(relatorio), semXML);
}

} // namespace
