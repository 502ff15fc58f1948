// Entries the ERP holds without their XML read (NF.XML_ENTRADA not 1): EFD ICMS/IPI's entry query does not take
// them, while EFD Contribuições writes them. The EFD ICMS/IPI generation names each one its entry rule places in the
// period (the entry date, the issue where the ERP has none), booked and processed, once, with its number, date,
// supplier and value and what fits the document: an NF-e is read from its XML in the ERP; a paper invoice, which has
// none, is marked in the ERP as the entries the program reads, or added in the editor; an import is booked as the
// company's own entry, in the words EFD Contribuições gives it; one of a model that is no code of the table has its
// model told in the ERP first, never taken for an NF-e. A service or a document of another register gets the
// note it gets with its XML read, and no word of an XML. One of another month, or not booked, is not named; an entry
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
#include <set>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Amounts as the report writes them, by the server: de_DE has the Brazilian marks (MariaDB's pt_BR groups no
// thousands).
#define VALOR(coluna) "FORMAT(" coluna ", 2, 'de_DE')"

// How each kind of note begins.
const char* const kSemXML = "entrada que o ERP guarda sem o XML lido";
const char* const kPapel = "nota em papel, sem XML a ler";
const char* const kImportacao = "documento de importação";
const char* const kServico = "documento de serviço, do ISS (sem modelo de documento do ICMS no ERP, só com itens de "
                             "serviço), que a EFD ICMS/IPI não escritura: não gerado; a EFD Contribuições o escritura "
                             "no bloco A";
const char* const kModeloForaDoC100 = "documento de entrada de um modelo que o registro C100 não admite";
const char* const kModeloDesconhecido = "entrada de modelo desconhecido";
// The ERP's mend of an import, in both files' reports.
const char* const kLanceAImportacao =
    "lance no ERP a importação como nota de entrada emitida pela própria empresa, com a declaração de importação de "
    "cada item, de que o programa gera o C120";
// Where EFD ICMS/IPI's editor adds an entry, its items and its analytic register.
#define NO_EDITOR                                                                                                  \
    "no editor da escrituração: aba \"Bloco C\", \"Registro C100\", botão \"Adicionar\", com os seus itens (aba "   \
    "\"Bloco C\", \"Registro C100\", \"Registro C170\", botão \"Adicionar\") e o seu registro analítico (aba "      \
    "\"Bloco C\", \"Registro C100\", \"Registro C190\", botão \"Adicionar\")"

// Beside the fixture's entry 501 (its XML read): a supplier abroad by its address, one the ERP keeps without any
// address, a provider of services; an import CFOP and a service product; and entries of one item each, every one
// of another kind.
const char* const kEntradas[] = {
    "INSERT INTO UF (UF_CONTROLE, SIGLA, NOME) VALUES (991, 'EX', 'Exterior')",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9903, '3102', 'Compra para comercializacao do exterior', 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, STATUS) VALUES (99801, 'Consultoria tributaria', 9901, 'kg', '09', 2, 'sv', 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99801, 'Exportadora Andina SA', NULL, NULL, 0, 1, 1), (99802, 'Comercial Atlantico SA', NULL, NULL, 0, 1, 1), "
    "(99803, 'Prestador de Servicos Ltda', '11.444.777/0001-61', NULL, 0, 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99801, 'Av. Arequipa', '100', 'Lima', 991, NULL, 1, 1), "
    "(99803, 'Rua D', '40', 'Centro', 990, 990, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    // An NF-e of March by both dates.
    "(99801, 0, 0, 1, 1, 0, 99001, 9901, '55', '1', 77, NULL, '2024-03-04 09:00:00', '2024-03-05 10:00:00', 5000, "
    "5000), "
    // Issued in March, come in in April: April's by its entry date.
    "(99802, 0, 0, 1, 1, 0, 99001, 9901, '55', '1', 78, NULL, '2024-03-28 09:00:00', '2024-04-02 10:00:00', 300, 300), "
    // Without its entry date: March's by its issue.
    "(99803, 0, 0, 1, 1, 0, 99001, 9901, '55', '1', 79, NULL, '2024-03-20 09:00:00', NULL, 200, 200), "
    // Not processed, and not booked: neither file takes them.
    "(99804, 0, 0, 1, 0, 0, 99001, 9901, '55', '1', 80, NULL, '2024-03-12 09:00:00', '2024-03-12 10:00:00', 40, 40), "
    "(99805, 0, 0, 2, 1, 0, 99001, 9901, '55', '1', 81, NULL, '2024-03-13 09:00:00', '2024-03-13 10:00:00', 50, 50), "
    // Paper invoices: a model 01 and a producer's invoice (04).
    "(99806, 0, 0, 1, 1, 0, 99001, 9901, '01', '1', 82, NULL, '2024-03-07 09:00:00', '2024-03-08 10:00:00', 120, 120), "
    "(99807, 0, 0, 1, 1, 0, 99001, 9901, '04', '1', 83, NULL, '2024-03-09 09:00:00', '2024-03-09 10:00:00', 90, 90), "
    // Imports booked as a supplier's model 01: from a supplier of an address abroad (its item of CFOP 1102), and from
    // one the ERP keeps without address (its item of CFOP 3102).
    "(99808, 0, 0, 1, 1, 0, 99801, 9901, '01', '1', 84, NULL, '2024-03-11 09:00:00', '2024-03-14 10:00:00', 7000, "
    "7000), "
    "(99809, 0, 0, 1, 1, 0, 99802, 9901, '01', '1', 85, NULL, '2024-03-14 09:00:00', '2024-03-18 10:00:00', 800, 800), "
    // An NFS-e (no model, an item of a service product) and a CT-e (57).
    "(99810, 0, 0, 1, 1, 0, 99803, NULL, NULL, 'E', 86, NULL, '2024-03-15 09:00:00', '2024-03-15 10:00:00', 150, 0), "
    "(99811, 0, 0, 1, 1, 0, 99001, 9901, '57', '1', 87, NULL, '2024-03-16 09:00:00', '2024-03-16 10:00:00', 60, 60), "
    // Goods of a model the ERP keeps as no code of the table: neither an NF-e to read nor a paper invoice.
    "(99812, 0, 0, 1, 1, 0, 99001, 9901, 'NF', '1', 88, NULL, '2024-03-19 09:00:00', '2024-03-19 10:00:00', 410, "
    "410)",
    "UPDATE NF SET SERVICOSVALOR = 150, ISSVALOR = 7.5 WHERE NF_CONTROLE = 99810",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, PISCST, PISVALOR, "
    "COFINSCST, COFINSVALOR) SELECT NF_CONTROLE * 10 + 1, NF_CONTROLE, 99001, 9902, 9901, 1, '7891000315507', 1, "
    "VALORNF, '000', 0, 0, 0, '50', VALORNF * 0.0165, '50', VALORNF * 0.076 FROM NF WHERE NF_CONTROLE BETWEEN 99801 "
    "AND 99812",
    "UPDATE NFITEM SET CFOP_CONTROLE = NULL, CFOPCODENTRADA = 9903 WHERE NF_CONTROLE = 99809",
    "UPDATE NFITEM SET PRODUTO_CONTROLE = 99801, PRODUTOCODIGO = 'SERV-10', CFOP_CONTROLE = NULL, CFOPCODENTRADA = "
    "NULL, ICMSCST = NULL, ISSVALOR = 7.5 WHERE NF_CONTROLE = 99810",
};

// Each entry of the fixture: the month that names it (null: none) and how.
enum class TNome { Nenhum, SemXML, Papel, Importacao, Servico, ForaDoC100, ModeloDesconhecido };
const struct {
    int nf;
    const char* mes;
    TNome nome;
} kCasos[] = {
    {99801, "2024-03", TNome::SemXML},     {99802, "2024-04", TNome::SemXML},
    {99803, "2024-03", TNome::SemXML},     {99804, nullptr, TNome::Nenhum},
    {99805, nullptr, TNome::Nenhum},       {99806, "2024-03", TNome::Papel},
    {99807, "2024-03", TNome::Papel},      {99808, "2024-03", TNome::Importacao},
    {99809, "2024-03", TNome::Importacao}, {99810, "2024-03", TNome::Servico},
    {99811, "2024-03", TNome::ForaDoC100}, {99812, "2024-03", TNome::ModeloDesconhecido},
};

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
        contribuicoes = pc->GerarEFDContribuicoes(inicio, fim, -1, 0, QString(), 2, 1, "1", "9", 1, 0, false, false);
        EXPECT_GT(contribuicoes, 0);
        relatorio = pc->Relatorio().Texto();
        return amb->Sped(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', D.COD_MOD, D.SER, D.NUM_DOC, D.DT_DOC, "
                                        "D.DT_E_S, D.VL_DOC, D.VL_PIS, D.VL_COFINS, (SELECT COUNT(*) FROM REGISTROC170 "
                                        "I WHERE I.RegistroC100Id = D.RegistroC100Id)) ORDER BY D.NUM_DOC) FROM "
                                        "REGISTROC100 D JOIN REGISTROC010 E ON E.RegistroC010Id = D.RegistroC010Id "
                                        "WHERE E.Registro0000Id = %1 AND D.IND_OPER = 0")
                                 .arg(contribuicoes))
            .toString();
    }
    // The month's notes of the document of this number.
    std::vector<const geracao::TOcorrenciaGeracao*> Notas(const QString& mes, const QString& numero)
    {
        std::vector<const geracao::TOcorrenciaGeracao*> r;
        for (const geracao::TOcorrenciaGeracao& o : notas[mes])
            if (o.Documento.Numero == numero)
                r.push_back(&o);
        return r;
    }
    // The month's entry of the report whose reason begins so; null when there is none.
    const geracao::TEntradaRelatorio* Entrada(const QString& mes, const char* inicio)
    {
        for (const geracao::TEntradaRelatorio& e : entradas[mes])
            if (e.Motivo.startsWith(QString::fromUtf8(inicio)))
                return &e;
        return nullptr;
    }
    QString Erp(const QString& sql) const { return amb->Erp(sql).toString(); }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    std::unique_ptr<TDMSPEDPISCOFINS> pc;
    int contribuicoes = 0;
    std::map<QString, int> ids;
    std::map<QString, std::vector<geracao::TOcorrenciaGeracao>> notas;
    std::map<QString, std::vector<geracao::TEntradaRelatorio>> entradas;
};

// Each entry without XML is named once, in the one month its entry rule places it in, never written; the entry with
// its XML read is written and not named. A note carries the ERP's number, issue date, supplier and value and the
// remedy of its kind, and the month's notes of one kind make one entry of the report whose total is their values.
TEST_F(EntradaSemXMLTest, EachEntryWithoutItsXmlIsNamedOnceInItsMonthWithTheRemedyOfItsKind)
{
    // How each kind's note begins; the kinds of one entry of the report, totalled.
    const std::map<TNome, const char*> inicio = {{TNome::SemXML, kSemXML},           {TNome::Papel, kPapel},
                                                 {TNome::Importacao, kImportacao},   {TNome::Servico, kServico},
                                                 {TNome::ForaDoC100, kModeloForaDoC100},
                                                 {TNome::ModeloDesconhecido, kModeloDesconhecido}};
    for (const QString& mes : {QStringLiteral("2024-03"), QStringLiteral("2024-04")}) {
        SCOPED_TRACE(mes.toStdString());
        Gerar(mes);
        ASSERT_GT(ids[mes], 0);
        const QString c100 = QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '%2'");
        std::map<TNome, std::set<QString>> porTipo;
        for (const auto& c : kCasos) {
            const QString nf = QStringLiteral(" FROM NF N LEFT JOIN PESSOA P ON P.PESSOA_CONTROLE = N.PESSOA_CONTROLE "
                                              "WHERE N.NF_CONTROLE = ") + QString::number(c.nf);
            const QString numero = Erp("SELECT N.NUMERONF" + nf);
            SCOPED_TRACE(numero.toStdString());
            EXPECT_EQ(amb->Sped(c100.arg(ids[mes]).arg(numero)).toInt(), 0);
            const auto n = Notas(mes, numero);
            if (!c.mes || mes != QLatin1String(c.mes)) {
                EXPECT_TRUE(n.empty()) << n.front()->Texto().toStdString();
                continue;
            }
            ASSERT_EQ(n.size(), 1u) << n.front()->Texto().toStdString();
            const geracao::TOcorrenciaGeracao& o = *n.front();
            EXPECT_TRUE(o.Providencia.startsWith(QString::fromUtf8(inicio.at(c.nome)))) << o.Texto().toStdString();
            EXPECT_EQ(o.Documento.Modelo, Erp("SELECT COALESCE(N.MODELODOCUMENTO, '')" + nf));
            EXPECT_EQ(FormatDateTime("dd/mm/yyyy", o.Documento.Data),
                      Erp("SELECT DATE_FORMAT(COALESCE(N.EMISSAO, N.ENTREGA), '%d/%m/%Y')" + nf));
            EXPECT_EQ(o.Registro, "C100");
            EXPECT_FALSE(o.Motivo.Recusa);
            if (c.nome == TNome::Servico || c.nome == TNome::ForaDoC100) {
                // The note of a document this file does not carry in C100, as with its XML read: no XML to read.
                EXPECT_FALSE(o.Providencia.contains(QStringLiteral("XML"))) << o.Providencia.toStdString();
                continue;
            }
            EXPECT_EQ(o.Valor, Erp("SELECT " VALOR("N.VALORNF") + nf));
            EXPECT_TRUE(o.Providencia.contains(Erp("SELECT CONCAT_WS(' (CNPJ/CPF ', P.NOME, P.CPF_CNPJ)" + nf)))
                << o.Providencia.toStdString();
            porTipo[c.nome].insert(QString::number(c.nf));
        }

        // One entry of the report per kind, of the month's entries of that kind, totalled.
        for (const auto& [tipo, nfs] : porTipo) {
            const geracao::TEntradaRelatorio* e = Entrada(mes, inicio.at(tipo));
            ASSERT_NE(e, nullptr) << inicio.at(tipo);
            SCOPED_TRACE(e->Motivo.toStdString());
            std::set<QString> nomeadas;
            for (const geracao::TOcorrenciaGeracao* o : e->Ocorrencias)
                nomeadas.insert(o->Documento.Chave);
            EXPECT_EQ(nomeadas, nfs);
            ASSERT_TRUE(e->Total.has_value());
            EXPECT_EQ(FormatFixedRaw4(e->Total->raw(), 2, true),
                      Erp("SELECT " VALOR("SUM(VALORNF)") " FROM NF WHERE NF_CONTROLE IN (" +
                          QStringList(nfs.begin(), nfs.end()).join(',') + ")"));
        }
    }

    // The entry with its XML read: written in March, named by no month.
    EXPECT_EQ(amb->Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '501'")
                            .arg(ids["2024-03"]))
                  .toInt(),
              1);
    EXPECT_TRUE(Notas("2024-03", "501").empty());
    EXPECT_TRUE(Notas("2024-04", "501").empty());

    // The whole note of each kind, as the report shows it.
    const struct {
        const char* numero;
        const char* texto;
    } textos[] = {
        {"77", "Documento modelo 55, série 1, número 77, de 04/03/2024 - registro C100, campo VL_DOC, valor "
               "\"5.000,00\": entrada que o ERP guarda sem o XML lido, do fornecedor Fornecedor Teste Ltda (CNPJ/CPF "
               "12.345.678/0001-95): não gerada; dê entrada à nota no ERP pela leitura do seu XML e gere a escrituração "
               "de novo, ou lance-a " NO_EDITOR},
        {"82", "Documento modelo 01, série 1, número 82, de 07/03/2024 - registro C100, campo VL_DOC, valor "
               "\"120,00\": nota em papel, sem XML a ler, do fornecedor Fornecedor Teste Ltda (CNPJ/CPF "
               "12.345.678/0001-95), que o ERP guarda fora das entradas que o programa lê (as de XML lido, XML_ENTRADA "
               "1): não gerada; marque no ERP a entrada como lida (XML_ENTRADA 1) e gere a escrituração de novo, ou "
               "lance-a " NO_EDITOR},
        {"84", "Documento modelo 01, série 1, número 84, de 11/03/2024 - registro C100, campo VL_DOC, valor "
               "\"7.000,00\": documento de importação, do fornecedor Exportadora Andina SA, que o ERP guarda como "
               "entrada de terceiros, sem XML: não gerado, pois a importação se escritura pela nota de entrada emitida "
               "pela própria empresa; lance no ERP a importação como nota de entrada emitida pela própria empresa, com "
               "a declaração de importação de cada item, de que o programa gera o C120 e gere a escrituração de novo"},
        // Not taken for an NF-e: the ERP is to say what the document is first.
        {"88", "Documento modelo NF, série 1, número 88, de 19/03/2024 - registro C100, campo VL_DOC, valor "
               "\"410,00\": entrada de modelo desconhecido (MODELODOCUMENTO que não é código de modelo de documento "
               "fiscal), que o ERP guarda sem o XML lido, do fornecedor Fornecedor Teste Ltda (CNPJ/CPF "
               "12.345.678/0001-95): não gerada; informe no ERP o modelo do documento e, se NF-e, dê entrada à nota "
               "pela leitura do seu XML, ou, se nota em papel, marque a entrada como lida (XML_ENTRADA 1) e gere a "
               "escrituração de novo, ou lance-a " NO_EDITOR},
    };
    for (const auto& t : textos) {
        const auto n = Notas("2024-03", QString::fromLatin1(t.numero));
        ASSERT_EQ(n.size(), 1u) << t.numero;
        EXPECT_EQ(n.front()->Texto(), QString::fromUtf8(t.texto));
    }
}

// EFD Contribuições reads its entries whatever their XML: March's file has the entries of goods without it (by their
// issue, April's entry too), the NFS-e in block A, and is the same file once the ERP holds their XML read; its report
// names none of them for it. The import it writes without C120 it names with the words EFD ICMS/IPI gives the same
// ERP row.
TEST_F(EntradaSemXMLTest, EfdContribuicoesWritesTheEntriesWhateverTheirXmlAndNamesAnImportAsEfdIcmsIpiDoes)
{
    // The import of CFOP 3102 in EFD ICMS/IPI.
    const QString lance = QString::fromUtf8(kLanceAImportacao);
    Gerar(QStringLiteral("2024-03"));
    const auto n = Notas(QStringLiteral("2024-03"), QStringLiteral("85"));
    ASSERT_EQ(n.size(), 1u);
    EXPECT_TRUE(n.front()->Providencia.contains(lance)) << n.front()->Providencia.toStdString();
    dm2.reset();
    dm.reset();

    QString relatorio;
    const QString semXML = ContribuicoesDeMarco(relatorio);
    for (const char* numero : {"|77|", "|78|", "|79|", "|82|", "|83|", "|84|", "|85|", "|88|"})
        EXPECT_TRUE(semXML.contains(QLatin1String(numero))) << numero << " in " << semXML.toStdString();
    EXPECT_FALSE(semXML.contains(QLatin1String("|86|"))) << semXML.toStdString();
    EXPECT_EQ(amb->Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTROA100 D JOIN REGISTROA010 E ON E.RegistroA010Id = "
                                       "D.RegistroA010Id WHERE E.Registro0000Id = %1 AND D.NUM_DOC = '86'")
                            .arg(contribuicoes))
                  .toInt(),
              1);
    EXPECT_FALSE(relatorio.contains(QStringLiteral("XML"))) << relatorio.toStdString();

    // The same ERP mend of the import in this report.
    bool importacao = false;
    for (const QString& linha : relatorio.split(u'\n'))
        importacao = importacao || (linha.contains(QStringLiteral("número 85")) && linha.contains(lance));
    EXPECT_TRUE(importacao) << relatorio.toStdString();

    amb->ExecErp(QStringLiteral("UPDATE NF SET XML_ENTRADA = 1 WHERE NF_CONTROLE BETWEEN 99801 AND 99812"));
    EXPECT_EQ(ContribuicoesDeMarco(relatorio), semXML);
}

} // namespace
