// A service document of the ERP (an NFS-e: no model of the ICMS documents' table, every item a service, of ISS) is
// what EFD Contribuições writes in block A and EFD ICMS/IPI does not carry: its generation leaves it out, with no
// register of its own anywhere in the file, and names it once. An invoice of goods and services, or an NF-e of
// services, stays in block C as it was.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

using geracaotest::Ambiente;

namespace {

const char* const kNotaDeServico =
    "documento de serviço, do ISS (sem modelo de documento do ICMS no ERP, só com itens de serviço), que a EFD "
    "ICMS/IPI não escritura: não gerado; a EFD Contribuições o escritura no bloco A";

// March: the company's own NFS-e A/901 to a customer of its own, and an NFS-e E/3301 received from a provider of its
// own, each of one item of a service product (no ICMS CST, "sv"), with ISS. Neither the customer, the provider nor the
// product is of any other document of the month.
const char* const kServicos[] = {
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, STATUS) VALUES (99701, 'Consultoria tributaria', 9901, 'kg', '09', 2, 'sv', 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99701, 'Tomador de Servicos Ltda', '11.222.333/0001-81', NULL, 1, 0, 1), "
    "(99702, 'Prestador de Servicos Ltda', '11.444.777/0001-61', NULL, 0, 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99701, 'Rua C', '30', 'Batel', 990, 990, 1, 1), "
    "(99702, 'Rua D', '40', 'Centro', 990, 990, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, SERVICOSVALOR, "
    "ISSVALOR, PISBASECALCULO, PISVALOR, COFINSBASECALCULO, COFINSVALOR) VALUES "
    "(99701, 3, 0, 3, 1, 0, 99701, 'Prestacao de servico', NULL, 'A', 901, NULL, '2024-03-12 14:00:00', NULL, 500, "
    "500, 25, 500, 3.25, 500, 15), "
    "(99702, 0, 0, 1, 1, 1, 99702, NULL, NULL, 'E', 3301, NULL, '2024-03-08 10:00:00', '2024-03-08 10:00:00', 200, "
    "200, 10, 200, 3.3, 200, 15.2)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, STATUS, PRODUTOCODIGO, PRODUTONOME, "
    "QUANTIDADE, VALORTOTAL, ISSVALOR, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(99711, 99701, 99701, 1, 'SERV-10', 'Consultoria', 1, 500, 25, '01', 500, 0.65, 3.25, '01', 500, 3, 15), "
    "(99721, 99702, 99701, 1, 'SERV-10', 'Consultoria', 1, 200, 10, '50', 200, 1.65, 3.3, '50', 200, 7.6, 15.2)",
};

class NotaDeServicoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->Entrar();
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    // March's EFD ICMS/IPI filing (with C170), its report's notes in `notas`.
    int Gerar(std::vector<geracao::TOcorrenciaGeracao>& notas)
    {
        dm2.reset();
        dm.reset();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        const int id = dm->GerarEFDFiscal(kInicio, kFim, 0, 0, 0, false, true, false, 3);
        EXPECT_GT(id, 0);
        notas = dm->Relatorio().Ocorrencias();
        return id;
    }
    // The same, and its file as the editor saves it; the filing's id in `id`.
    QStringList GerarESalvar(std::vector<geracao::TOcorrenciaGeracao>& notas, int& id)
    {
        id = Gerar(notas);
        return geracaotest::SalvarNoEditor(*amb, dm, dm2, id, kInicio, kFim);
    }
    int Sped(const QString& sql) const { return amb->Sped(sql).toInt(); }
    std::string Texto(const QString& sql) const { return amb->Sped(sql).toString().toStdString(); }

    static inline const TDateTime kInicio = EncodeDate(2024, 3, 1);
    static inline const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

QStringList Textos(const std::vector<geracao::TOcorrenciaGeracao>& notas)
{
    QStringList t;
    for (const geracao::TOcorrenciaGeracao& o : notas)
        t << o.Texto();
    return t;
}

// The month's file with the two NFS-e is the file without them, byte for byte: no C100, C170, C190, participant,
// item, unit or nature of operation of theirs, nothing of them in block E. The report is the one without them and
// one note for each, among the notes the validator does not refuse: none of the four it gave them as NF-e (the model
// written as 55, the key asked for, the item without CST and without CFOP). EFD Contribuições has them in block A,
// and not in block C. A cancelled NFS-e is no NF-e either.
TEST_F(NotaDeServicoTest, AnNfseIsLeftOutOfTheFileAndNamedOnceWhileEfdContribuicoesHasItInBlockA)
{
    const struct {
        const char* nome;
        const char* mudanca;  // of the issued NFS-e; null: none
        int a170;             // A170 rows of the month
    } casos[] = {
        {"autorizada", nullptr, 2},
        // Block A keeps the cancelled one's key fields only.
        {"cancelada", "UPDATE NF SET STATUS = 4, CANCELAMENTODATA = '2024-03-13 09:00:00' WHERE NF_CONTROLE = 99701",
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!amb) {
            amb = std::make_unique<Ambiente>();
            amb->Entrar();
        }
        std::vector<geracao::TOcorrenciaGeracao> semServicos, comServicos;
        int fiscal = 0;
        const QStringList antes = GerarESalvar(semServicos, fiscal);
        ASSERT_GT(antes.size(), 50);
        for (const char* sql : kServicos)
            amb->ExecErp(QString::fromUtf8(sql));
        if (c.mudanca)
            amb->ExecErp(QString::fromUtf8(c.mudanca));
        const QStringList depois = GerarESalvar(comServicos, fiscal);
        EXPECT_EQ(depois.join("\r\n").toStdString(), antes.join("\r\n").toStdString());
        // Nor stored for the editor: no row of theirs a later save could write.
        EXPECT_EQ(Sped(QStringLiteral("SELECT (SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC "
                                      "IN ('901', '3301')) + (SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = "
                                      "%1 AND NOME LIKE '%Servicos Ltda') + (SELECT COUNT(*) FROM REGISTRO0200 WHERE "
                                      "Registro0000Id = %1 AND COD_ITEM = 'SERV-10')").arg(fiscal)),
                  0);

        QStringList outras, servicos;
        for (const geracao::TOcorrenciaGeracao& o : comServicos) {
            const bool nfse = o.Documento.Numero == "901" || o.Documento.Numero == "3301";
            (nfse ? servicos : outras) << o.Texto();
            if (nfse) {
                EXPECT_FALSE(o.Motivo.Recusa);
            }
        }
        EXPECT_EQ(outras, Textos(semServicos));
        const QString nota = QStringLiteral(" - registro C100, campo COD_MOD, valor \"\": ") +
                             QString::fromUtf8(kNotaDeServico);
        EXPECT_EQ(servicos, QStringList({QString::fromUtf8("Documento série E, número 3301, de 08/03/2024") + nota,
                                         QString::fromUtf8("Documento série A, número 901, de 12/03/2024") + nota}));

        // The same month's EFD Contribuições.
        auto pc = std::make_unique<TDMSPEDPISCOFINS>();
        pc->_AbreQuery(kInicio, DateOf(kFim), true);
        const int id =
            pc->GerarEFDContribuicoes(kInicio, DateOf(kFim), -1, 0, QString(), 2, 1, "1", "9", 1, 0, false, false);
        ASSERT_GT(id, 0);
        const QString a100 = QStringLiteral(" FROM REGISTROA100 D JOIN REGISTROA010 E ON E.RegistroA010Id = "
                                            "D.RegistroA010Id WHERE E.Registro0000Id = %1").arg(id);
        EXPECT_EQ(Texto("SELECT GROUP_CONCAT(CONCAT_WS('/', D.IND_EMIT, D.SER, D.NUM_DOC) ORDER BY D.IND_EMIT)" + a100),
                  "0/A/901,1/E/3301");
        EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROA170 I JOIN REGISTROA100 D ON D.RegistroA100Id = "
                       "I.RegistroA100Id JOIN REGISTROA010 E ON E.RegistroA010Id = D.RegistroA010Id WHERE "
                       "E.Registro0000Id = " + QString::number(id)),
                  c.a170);
        EXPECT_EQ(Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 D JOIN REGISTROC010 E ON E.RegistroC010Id = "
                                      "D.RegistroC010Id WHERE E.Registro0000Id = %1 AND D.NUM_DOC IN ('901', '3301')")
                           .arg(id)),
                  0);
        pc.reset();
        dm2.reset();
        dm.reset();
        amb.reset();
    }
}

// Documents of the month that are not service documents as EFD ICMS/IPI takes them, each with a service item: goods
// and services without a model (issued or received), and an NF-e of services. Each keeps its C100 as before, its
// goods in C190, and none is named as a service document.
TEST_F(NotaDeServicoTest, AnInvoiceWithGoodsOrOfAnIcmsModelKeepsItsC100)
{
    struct Caso {
        const char* nome;
        const char* nota;   // the NF row (NF_CONTROLE 99703, number 902)
        const char* itens;  // its items
        const char* c100;   // IND_EMIT|COD_MOD of its C100
        const char* c190;   // CST_ICMS|CFOP|VL_OPR of its C190 rows
    };
    const Caso casos[] = {
        {"mercadoria e serviço emitidos sem modelo",
         "(99703, 3, 0, 3, 1, 0, 99002, 9902, NULL, NULL, 'A', 902, '2024-03-13 10:00:00', NULL, 300, 200, 100, 5, "
         "200, 36)",
         "(99731, 99703, 99001, 9902, NULL, 1, '7891000315507', 1, 200, '000', 200, 18, 36), "
         "(99732, 99703, 99701, NULL, NULL, 1, 'SERV-10', 1, 100, NULL, 0, 0, 0)",
         "0|55", "000|5102|200"},
        // A document of the ICMS table whatever its items: as before, the service item with the CST and CFOP it has.
        {"NF-e só de serviços",
         "(99703, 3, 0, 3, 1, 0, 99002, 9902, '55', '41240399888777000166550010000009021000000023', '1', 902, "
         "'2024-03-13 10:00:00', NULL, 100, 0, 100, 5, 0, 0)",
         "(99731, 99703, 99701, 9902, NULL, 1, 'SERV-10', 1, 100, '090', 0, 0, 0)", "0|55", "090|5102|100"},
        {"mercadoria e serviço recebidos sem modelo",
         "(99703, 0, 0, 1, 1, 1, 99001, 9901, NULL, NULL, 'E', 902, '2024-03-09 10:00:00', '2024-03-09 10:00:00', 300, "
         "100, 200, 10, 100, 18)",
         "(99731, 99703, 99001, 9902, 9901, 1, '7891000315507', 1, 100, '000', 100, 18, 18), "
         "(99732, 99703, 99701, NULL, NULL, 1, 'SERV-10', 1, 200, NULL, 0, 0, 0)",
         "1|55", "00|1102|100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!amb) {
            amb = std::make_unique<Ambiente>();
            amb->Entrar();
        }
        amb->ExecErp(QString::fromUtf8(kServicos[0]));
        amb->ExecErp(QStringLiteral("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, "
                                    "XML_ENTRADA, PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, CHAVENFE, SERIENF, "
                                    "NUMERONF, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, SERVICOSVALOR, ISSVALOR, "
                                    "ICMSBASECALCULO, ICMSVALOR) VALUES ") +
                     QString::fromUtf8(c.nota));
        amb->ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, "
                                    "CFOP_CONTROLE, CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, "
                                    "ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES ") +
                     QString::fromUtf8(c.itens));
        std::vector<geracao::TOcorrenciaGeracao> notas;
        const int id = Gerar(notas);
        EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', IND_EMIT, COD_MOD)) FROM REGISTROC100 WHERE "
                                       "Registro0000Id = %1 AND NUM_DOC = '902'").arg(id)),
                  c.c100);
        EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', G.CST_ICMS, G.CFOP, CAST(G.VL_OPR AS "
                                       "DOUBLE)) ORDER BY G.CST_ICMS) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                                       "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND "
                                       "D.NUM_DOC = '902'").arg(id)),
                  c.c190);
        for (const geracao::TOcorrenciaGeracao& o : notas)
            EXPECT_FALSE(o.Providencia.contains(QString::fromUtf8("documento de serviço"))) << o.Texto().toStdString();
        dm2.reset();
        dm.reset();
        amb.reset();
    }
}

} // namespace
