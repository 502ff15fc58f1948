#pragma once
// A logged-in main window on a "tiny" demo ERP and an empty SPED database, with a small fixture of March 2024
// (one entry, one own invoice, one voided number range) whose registers are worked out by hand in the tests.
#include "app/LoginTestSupport.h"
#include "app/ShellTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QFile>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace geracaotest {

inline const char* const kErpConn = "ger_erp_admin";
inline const char* const kSpedConn = "ger_sped_admin";

// Reference rows, the entry (NF 99001, two items), the own invoice (NF 99002, two items) and the voided range.
inline const char* const kFixture[] = {
    "INSERT INTO UF (UF_CONTROLE, SIGLA, NOME) VALUES (990, 'PR', 'Parana')",
    "INSERT INTO MUNICIPIO (MUNICIPIO_CONTROLE, UF_CONTROLE, NOME, CODIGOIBGE) VALUES (990, 990, 'Curitiba', '4106902')",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9901, '1102', 'Compra para comercializacao', 1), (9902, '5102', 'Venda de mercadoria', 1)",
    "INSERT INTO UNIDADE (UNIDADE_CONTROLE, SIGLA, NOME, STATUS) VALUES (9901, 'kg', '', 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, "
    "TIPO_PRODUTO, ICMS_CST_VENDA, STATUS) VALUES (99001, 'Parafuso', 9901, 'kg', '73181500', '00', 1, '000', 1), "
    "(99002, 'Arruela', 9901, 'kg', '73182200', '00', 1, '000', 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99001, 'Fornecedor Teste Ltda', '12.345.678/0001-95', '123.456.789', 0, 1, 1), "
    "(99002, 'Cliente Teste', '123.456.789-09', NULL, 1, 0, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99001, 'Rua A', '10', ' Centro ', 990, 990, 1, 1), "
    "(99002, 'Rua B', '20', 'Batel', 990, 990, 1, 1)",
    // Entry: model 55, number 501 in its key, freight modality 1, paid on term.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, INDICADORPAGAMENTO, "
    "MODALIDADEFRETE, VALORNF, MERCADORIASVALOR, DESCONTOVALOR, FRETEVALOR, ICMSSTVALOR) VALUES "
    "(99001, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 501, '41240312345678000190550010000005011000000011', "
    "'2024-03-05 10:00:00', '2024-03-06 08:00:00', 1, 1, 330, 300, 0, 30, 0)",
    // Item 1: the supplier's values; item 2: booked by the company (ICMS 150 at 12%, CST 020), CFOP of the
    // product only.
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, FRETEVALOR, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, "
    "PISCST, PISVALOR, COFINSCST, COFINSVALOR, IPICST) VALUES "
    "(99011, 99001, 99001, 9902, 9901, 1, '7891000315507', 10, 100, 10, '000', 100, 18, 18, '50', 1.65, '50', "
    "7.6, '49')",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, FRETEVALOR, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, "
    "CSTICMSENTRADA, BASEICMSENTRADA, ALIQUOTAICMSENTRADA, VALORICMSENTRADA) VALUES "
    "(99012, 99001, 99002, 9901, NULL, 1, 'ARR-01', 20, 200, 20, '000', 180, 18, 32.4, '020', 150, 12, 18)",
    // Own invoice: an exit (operation other than 1), model 55, number 9001, no delivery date, no receivables,
    // no freight.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, MODALIDADEFRETE, VALORNF, "
    "MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR, PISVALOR, COFINSVALOR) VALUES "
    "(99002, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 9001, '41240399888777000166550010000090011000000023', "
    "'2024-03-10 09:00:00', NULL, 0, 250, 250, 200, 36, 4.13, 19)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99002, 'Cliente Teste', '12345678909', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, PISCST, PISVALOR, COFINSCST, "
    "COFINSVALOR) VALUES (99021, 99002, 99001, 9902, 1, '7891000315507', 2, 200, '000', 200, 18, 36, '01', 3.3, "
    "'01', 15.2), (99022, 99002, 99002, 9902, 1, 'ARR-01', 5, 50, '060', 0, 0, 0, '01', 0.83, '01', 3.8)",
    "INSERT INTO NFINUTILIZACAO (NFINUTILIZACAO_CONTROLE, ENVIOMODELO, ENVIOSERIE, ENVIONUMERONFINICIAL, "
    "ENVIONUMERONFFINAL, ENVIOCHAVE, ENVIOJUSTIFICATIVA, DATAENVIO, RETORNOSTATUSCODIGO, STATUS) VALUES "
    "(99001, '55', '1', 10, 12, '', 'Numeracao pulada', '2024-03-15 10:00:00', 102, 1)",
    // An activity other than industry: block K closes without data.
    "UPDATE EMPRESA SET IND_ATIV = 1 WHERE EMPRESA_CONTROLE = 1",
};

// The file of filing `id` as "Salvar arquivo" writes it into `pasta`, from modules left as the edit command leaves
// them (the filing row selected, every register dataset open); its lines, and the end-of-save report's text in
// `relatorio` when given.
inline QStringList SalvarArquivo(TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2, int id, const QString& pasta,
                                 QString* relatorio = nullptr)
{
    dm.Tbl0000->Close();
    dm.Tbl0000->Open();
    dm.Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
    dm.Tbl0000->SetFiltered(true);
    for (Dataset* ds : dm.RegisterDatasets())
        ds->Open();
    TArquivoSpeedFiscalICMS saida(dm, dm2, pasta);
    QFile f(saida.SalvarArquivo());
    if (relatorio)
        *relatorio = saida.Relatorio().Texto();
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + f.fileName()).toStdString());
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class Ambiente {
public:
    // The demo ERP of January 2024 unless another month is asked.
    explicit Ambiente(int ano = 2024, int mes = 1, uint64_t semente = 1)
    {
        erp = shelltest::CreateErp(kErpConn, ano, mes, semente);
        sped = shelltest::CreateSped(kSpedConn);
        shelltest::WriteIniFiles(dir.path(), erp, sped);
        for (const char* sql : kFixture)
            ExecErp(QString::fromUtf8(sql));
    }
    ~Ambiente()
    {
        janela.reset();
        shelltest::DropDatabases(kErpConn, erp, kSpedConn, sped);
    }

    // Start-up and a valid login, as the program does it, without the modal loop.
    TFrmSPED& Entrar()
    {
        janela = std::make_unique<TFrmSPED>(dir.path());
        janela->FormCreate();
        EXPECT_TRUE(shelltest::Entrar(janela.get()));
        janela->AposLogin();
        return *janela;
    }

    void ExecErp(const QString& sql) const { Exec(kErpConn, sql); }
    void ExecSped(const QString& sql) const { Exec(kSpedConn, sql); }
    QVariant Sped(const QString& sql) const { return Valor(kSpedConn, sql); }
    QVariant Erp(const QString& sql) const { return Valor(kErpConn, sql); }
    double SpedNum(const QString& sql) const { return Sped(sql).toDouble(); }

    QTemporaryDir dir;
    QString erp, sped;
    std::unique_ptr<TFrmSPED> janela;

private:
    static void Exec(const char* conn, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    }
    static QVariant Valor(const char* conn, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
        return q.next() ? q.value(0) : QVariant();
    }
};

// The file of filing `id` as the editor saves it after the generation: the main window's list read again, new
// modules on it (`dm` and `dm2` replaced); its lines, and the save's report in `relatorio` when given.
inline QStringList SalvarNoEditor(Ambiente& amb, std::unique_ptr<TDMSPEDFiscal>& dm, std::unique_ptr<TDMSPEDFiscal2>& dm2,
                                  int id, TDateTime inicio, TDateTime fim, QString* relatorio = nullptr)
{
    dm2.reset();
    dm.reset();
    amb.janela->qryRegistro0000->Close();
    amb.janela->qryRegistro0000->Open();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm->_AbreQuery(inicio, fim, false);
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    return SalvarArquivo(*dm, *dm2, id, amb.dir.path(), relatorio);
}

} // namespace geracaotest
