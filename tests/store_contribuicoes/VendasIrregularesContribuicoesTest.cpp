// Sales the ERP describes only in part (a fiscal printer without serial number, an invoice or coupon item without
// PIS/COFINS CST), in both EFD Contribuições forms of December 2024 on top of the tiny demo company and the reference
// rows of the EFD ICMS/IPI generation fixture: each form keeps every sale, both carry the same codes and amounts,
// block M holds what the documents hold, and the report names what this form's file holds.
#include "NotasDoRelatorio.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

using geracaotest::Ambiente;

// Two fiscal printers the ERP keeps without serial number (one NULL, one blanks), on the points of sale 4 and 5, and
// one with its serial on point of sale 6. Printer 4: coupon 101 (10,00 and 5,00) and 102 (20,00) on the 10th, coupon
// 103 (30,50, CST 04) on the 11th; printer 5: coupon 201 (40,00) on the 10th; printer 6: coupon 301 (7,00) on the
// 10th. Issued NF-e 7001: item 1 CST 01, base 100,00; item 2 without PIS and COFINS CST, base 1.485,00, PIS 24,50.
const char* const kDezembro[] = {
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (94001, NULL, 'MP-4000 TH FI', 1), "
    "(94002, '   ', 'MP-4000 TH FI', 1), (94003, 'BE0908SC000000000777', 'MP-4000 TH FI', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (94001, '4', 'Caixa 4', 94001, 1), "
    "(94002, '5', 'Caixa 5', 94002, 1), (94003, '6', 'Caixa 6', 94003, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(94001, 94001, '2024-12-10 08:00:00', '2024-12-10 22:00:00', 1, 1), "
    "(94002, 94002, '2024-12-10 08:30:00', '2024-12-10 21:00:00', 1, 1), "
    "(94003, 94001, '2024-12-11 08:00:00', '2024-12-11 22:00:00', 1, 1), "
    "(94004, 94003, '2024-12-10 09:00:00', '2024-12-10 20:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, CHAVE_CONSULTA, SAT, OPERACAO, CONCLUIDO, "
    "DATAHORA, STATUS) VALUES "
    "(94001, 94001, 101, NULL, 0, 2, 1, '2024-12-10 10:00:00', 1), "
    "(94002, 94001, 102, NULL, 0, 2, 1, '2024-12-10 11:00:00', 1), "
    "(94003, 94003, 103, NULL, 0, 2, 1, '2024-12-11 10:00:00', 1), "
    "(94004, 94002, 201, NULL, 0, 2, 1, '2024-12-10 12:00:00', 1), "
    "(94005, 94004, 301, NULL, 0, 2, 1, '2024-12-10 13:00:00', 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(94011, 94001, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 0, 1), "
    "(94012, 94001, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 5, 0, 1), "
    "(94021, 94002, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 2, 20, 0, 1), "
    "(94031, 94003, 99002, 'ARR-01', '5.102', '04', 0, '04', 0, 18, 1, 30.5, 0, 1), "
    "(94041, 94004, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 4, 40, 0, 1), "
    "(94051, 94005, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 7, 0, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, MODALIDADEFRETE, VALORNF, "
    "MERCADORIASVALOR, PISVALOR, COFINSVALOR) VALUES "
    "(94001, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 7001, '41241299888777000166550010000070011000000017', "
    "'2024-12-05 09:00:00', NULL, 0, 1585, 1585, 26.15, 120.46)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(94001, 'Cliente Teste', '12345678901', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(94011, 94001, 99001, 9902, 1, '7891000315507', 1, 100, '000', '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6), "
    "(94012, 94001, 99002, 9902, 1, 'ARR-01', 10, 1485, '000', NULL, 1485, 1.65, 24.5, NULL, 1485, 7.6, 112.86)",
};

// Coupon items the ERP keeps without PIS and COFINS CST (NULL or empty) beside one of CST 49, of the same product:
// printer 6's coupon 302 on the 10th (12,00 and 8,00 without CST, 4,00 of 49, 9,00 of CST 01) and a SAT device's
// CF-e 501 (10,00 and 5,00 without CST, 3,00 of 49, 20,00 of CST 01) and 502 (6,00 without CST), both on the 10th.
const char* const kCuponsSemCST[] = {
    "INSERT INTO MODELODOCUMENTO (MODELODOCUMENTO_CONTROLE, CODIGOFISCAL, DESCRICAO, STATUS) VALUES "
    "(94001, '59', 'CF-e SAT', 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (94004, '900012345', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (94004, '7', 'Loja', 94004, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(94005, 94004, '2024-12-10 08:00:00', '2024-12-10 22:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALORDESCONTO, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(94006, 94004, 302, NULL, NULL, 0, 2, 1, '2024-12-10 14:00:00', NULL, 0, NULL, 1), "
    "(94007, 94005, 1, '501', 'CFe41241299888777000166590009000123455015011234', 1, 2, 1, '2024-12-10 10:00:00', "
    "'20241210100000', 0, 38, 1), "
    "(94008, 94005, 2, '502', 'CFe41241299888777000166590009000123455025021234', 1, 2, 1, '2024-12-10 11:00:00', "
    "'20241210110000', 0, 6, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(94061, 94006, 99002, 'ARR-01', '5.102', NULL, 1.65, NULL, 7.6, 18, 1, 12, 0, 1), "
    "(94062, 94006, 99002, 'ARR-01', '5.102', '', 1.65, '', 7.6, 18, 1, 8, 0, 1), "
    "(94063, 94006, 99002, 'ARR-01', '5.102', '49', 1.65, '49', 7.6, 18, 1, 4, 0, 1), "
    "(94064, 94006, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 9, 0, 1), "
    "(94071, 94007, 99002, 'ARR-01', '5.102', NULL, 1.65, NULL, 7.6, 18, 1, 10, 0, 1), "
    "(94072, 94007, 99002, 'ARR-01', '5.102', '', 1.65, '', 7.6, 18, 1, 5, 0, 1), "
    "(94073, 94007, 99002, 'ARR-01', '5.102', '49', 1.65, '49', 7.6, 18, 1, 3, 0, 1), "
    "(94074, 94007, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 20, 0, 1), "
    "(94081, 94008, 99002, 'ARR-01', '5.102', NULL, 1.65, NULL, 7.6, 18, 1, 6, 0, 1)",
};

// Point of sale 008 whose printer the ERP lost (no ECF row linked): its till of the 12th sold coupon 801 (11,00).
const char* const kPontoSemImpressora[] = {
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (94008, '008', 'Caixa 8', NULL, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(94008, 94008, '2024-12-12 08:00:00', '2024-12-12 22:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, CHAVE_CONSULTA, SAT, OPERACAO, CONCLUIDO, "
    "DATAHORA, STATUS) VALUES (94009, 94008, 801, NULL, 0, 2, 1, '2024-12-12 10:00:00', 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(94091, 94009, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 11, 0, 1)",
};

// Printer 6's coupons of the 10th whose values the ERP lost: 901 without its number (13,00); 902 with an item
// without its quantity out of stock (6,00) and one without its value.
const char* const kCuponsIncompletos[] = {
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, CHAVE_CONSULTA, SAT, OPERACAO, CONCLUIDO, "
    "DATAHORA, STATUS) VALUES (94010, 94004, NULL, NULL, 0, 2, 1, '2024-12-10 15:00:00', 1), "
    "(94011, 94004, 902, NULL, 0, 2, 1, '2024-12-10 16:00:00', 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(94101, 94010, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 13, 0, 1), "
    "(94111, 94011, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, NULL, 6, 0, 1), "
    "(94112, 94011, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, NULL, 0, 1)",
};

// Sales whose state, operation, items or item values the ERP lost, besides those of December: NFC-e 801 (50,00)
// without device state, cancelled by its operation; 802 (60,00) without state nor operation; 803 (70,00) without
// items; 804 (80,00) without state, a sale by its operation, its key kept with blanks; 805 with an item without value
// (3 at 3,333333). SAT device 900094205's CF-e 901 (120,00 and 83,40) without operation and 902 (33,00) without
// items; printer 6's coupons 303 (120,00 and 83,40) without operation and 304 (44,00) without items; CF-e 903 (15,00)
// and NFC-e 806 (16,00) without any date. Issued NF-e 7002: item 1 without value (3 at 33,00, base 99,00), item 2
// without value nor unit price (base 50,00).
const char* const kVendasPerdidas[] = {
    "INSERT INTO MODELODOCUMENTO (MODELODOCUMENTO_CONTROLE, CODIGOFISCAL, DESCRICAO, STATUS) VALUES "
    "(94201, '59', 'CF-e SAT', 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (94205, '900094205', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (94205, '9', 'Loja', 94205, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(94205, 94205, '2024-12-13 08:00:00', '2024-12-13 20:00:00', 1, 1), "
    "(94206, NULL, '2024-12-12 06:00:00', '2024-12-12 22:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(94201, 94206, 1, '801', '41241299888777000166650010000008011000000011', NULL, 3, 1, '2024-12-12 10:00:00', "
    "'2024-12-12 10:01:00', NULL, 50, NULL, 1), "
    "(94202, 94206, 2, '802', '41241299888777000166650010000008021000000021', NULL, NULL, 1, '2024-12-12 11:00:00', "
    "'2024-12-12 11:01:00', NULL, 60, NULL, 1), "
    "(94203, 94206, 3, '803', '41241299888777000166650010000008031000000031', 3, 2, 1, '2024-12-12 12:00:00', "
    "'2024-12-12 12:01:00', NULL, 70, NULL, 1), "
    "(94204, 94206, 4, '804', '4124 1299 8887 7700 0166 6500 1000 0008 0410 0000 0041', NULL, 2, 1, "
    "'2024-12-12 13:00:00', '2024-12-12 13:01:00', NULL, 80, NULL, 1), "
    "(94205, 94206, 5, '805', '41241299888777000166650010000008051000000051', 3, 2, 1, '2024-12-12 14:00:00', "
    "'2024-12-12 14:01:00', NULL, 10, NULL, 1), "
    "(94206, 94205, 6, '901', 'CFe41241299888777000166599000942050009011234567', 1, NULL, 1, '2024-12-13 10:00:00', "
    "NULL, '20241213100000', 203.4, 203.4, 1), "
    "(94207, 94205, 7, '902', 'CFe41241299888777000166599000942050009021234567', 1, 2, 1, '2024-12-13 11:00:00', "
    "NULL, '20241213110000', 33, 33, 1), "
    "(94208, 94004, 303, NULL, NULL, 0, NULL, 1, '2024-12-10 17:00:00', NULL, NULL, 203.4, NULL, 1), "
    "(94209, 94004, 304, NULL, NULL, 0, 2, 1, '2024-12-10 18:00:00', NULL, NULL, 44, NULL, 1), "
    "(94210, 94205, 8, '903', 'CFe41241299888777000166599000942050009031234567', 1, 2, 1, NULL, NULL, NULL, 15, 15, "
    "1), "
    "(94211, 94206, 9, '806', '41241299888777000166650010000008061000000061', 3, 2, 1, NULL, NULL, NULL, 16, NULL, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOUNITARIO, "
    "PRECOTOTALLIQUIDO, VALORDESCUNITTOTAL, STATUS) VALUES "
    "(94211, 94201, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 50, 50, 0, 1), "
    "(94221, 94202, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 60, 60, 0, 1), "
    "(94241, 94204, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 80, 80, 0, 1), "
    "(94251, 94205, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 3, 3, 3.333333, NULL, 0, 1), "
    "(94261, 94206, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 120, 120, 0, 1), "
    "(94262, 94206, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 83.4, 83.4, 0, 1), "
    "(94281, 94208, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 120, 120, 0, 1), "
    "(94282, 94208, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 83.4, 83.4, 0, 1), "
    "(94301, 94210, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 15, 15, 0, 1), "
    "(94311, 94211, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 1, 16, 16, 0, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, MODALIDADEFRETE, VALORNF, "
    "MERCADORIASVALOR, PISVALOR, COFINSVALOR) VALUES "
    "(94201, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 7002, '41241299888777000166550010000070021000000021', "
    "'2024-12-06 09:00:00', NULL, 0, 149, 149, 2.46, 11.32)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORUNITARIO, VALORTOTAL, ICMSCST, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(94211, 94201, 99001, 9902, 1, '7891000315507', 3, 33, NULL, '000', '01', 99, 1.65, 1.63, '01', 99, 7.6, 7.52), "
    "(94212, 94201, 99002, 9902, 1, 'ARR-01', 2, NULL, NULL, '000', '01', 50, 1.65, 0.83, '01', 50, 7.6, 3.8)",
};

class VendasIrregularesContribuicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kDezembro)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    // The filing of December 2024 in one form (2 individual, 1 consolidated), with the coupons, the CF-e SAT
    // consolidated by day or one by one.
    int Gerar(int apuracao, bool satConsolidado = true)
    {
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const TDateTime ini = EncodeDate(2024, 12, 1), fim = EncodeDate(2024, 12, 31);
        dm->_AbreQuery(ini, fim, true);
        return dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), apuracao, 1, "1", "9", 1, 0, true,
                                         satConsolidado);
    }
    QStringList Salvar()
    {
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        QFile f(saida.SalvarArquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QStringList DoRegistro(const QStringList& linhas, const char* reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1Char('|') + QLatin1String(reg) + QLatin1Char('|')))
                r << l;
        return r;
    }
    // Field `n` (1 = the register's name) of a line.
    static QString Campo(const QString& linha, int n) { return linha.section(QLatin1Char('|'), n, n); }
    static double Numero(const QString& texto) { return QString(texto).remove('.').replace(',', '.').toDouble(); }
    // The sum of field `n` of the register's lines, those that `filtro` takes.
    static double Soma(const QStringList& linhas, const char* reg, int n,
                       const std::function<bool(const QString&)>& filtro = {})
    {
        double s = 0;
        for (const QString& l : DoRegistro(linhas, reg))
            if (!filtro || filtro(l))
                s += Numero(Campo(l, n));
        return s;
    }

    Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

// The printers without serial number are written as any printer: each its own C400 (told apart by its till), its
// days' C405 and the C481/C485 of its coupons; the empty ECF_FAB is named among the refusals with the coupons'
// count and amount and what to do; the consolidated form carries the same sales in C491/C495, and block M holds them.
TEST_F(VendasIrregularesContribuicoes, PrinterWithoutSerialNumberKeepsItsCouponsInBothFormsAndIsNamedAsRefused)
{
    ASSERT_GT(Gerar(2), 0);
    const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
    // The entries as the box's details list them: what the validator refuses first.
    const QString relatorio = dm->Relatorio().Texto();
    const QStringList individual = Salvar();

    const QStringList c400 = DoRegistro(individual, "C400");
    EXPECT_EQ(c400, QStringList({"|C400|2D|MP-4000 TH FI||004|", "|C400|2D|MP-4000 TH FI||005|",
                                 "|C400|2D|MP-4000 TH FI|BE0908SC000000000777|006|"}))
        << individual.join('\n').toStdString();
    // Printer 4 two days, printer 5 and 6 one.
    EXPECT_EQ(DoRegistro(individual, "C405").size(), 4);
    EXPECT_DOUBLE_EQ(Soma(individual, "C481", 3), 10 + 5 + 20 + 30.5 + 40 + 7);
    EXPECT_DOUBLE_EQ(Soma(individual, "C485", 3), 10 + 5 + 20 + 30.5 + 40 + 7);
    // The taxed coupons in M210 (CST 01 at 1,65: the invoice's item 1 and the coupons but 103); 103 in M400.
    const auto m210 = [](const QStringList& arquivo) {
        return Soma(arquivo, "M210", 3, [](const QString& l) { return Campo(l, 2) == "01"; });
    };
    EXPECT_DOUBLE_EQ(m210(individual), 100 + 10 + 5 + 20 + 40 + 7);
    EXPECT_DOUBLE_EQ(Soma(individual, "M400", 3, [](const QString& l) { return Campo(l, 2) == "04"; }), 30.5);

    // One refusal per printer without serial, with its coupons' count and amount and the remedy.
    for (const char* esperado :
         {"registro C400, campo ECF_FAB: impressora fiscal do caixa 4 sem número de série no ERP: ECF_FAB "
          "gravado vazio, que o validador exige; os seus 3 cupons, de 65,50, estão nos registros C405, C481 e C485 e no "
          "bloco M. Informe o número de série da impressora no ERP, para as próximas escriturações, e, nesta, digite-o "
          "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", botão \"Editar\".",
          "registro C400, campo ECF_FAB, valor \"   \": impressora fiscal do caixa 5 sem número de série no ERP: ECF_FAB "
          "gravado vazio, que o validador exige; o seu 1 cupom, de 40,00, está nos registros"})
        EXPECT_TRUE(notas.contains(QString::fromUtf8(esperado))) << esperado << "\nnot in:\n" << notas.toStdString();
    const QString recusas = relatorio.section(QString::fromUtf8("Demais observações"), 0, 0);
    EXPECT_TRUE(recusas.contains(QString::fromUtf8("impressora fiscal sem número de série no ERP")) &&
                recusas.contains(QString::fromUtf8("total 105,50")))
        << relatorio.toStdString();
    EXPECT_FALSE(relatorio.contains(QString::fromUtf8("não escriturado"))) << relatorio.toStdString();

    // The consolidated form: the same sales per CST and item.
    ASSERT_GT(Gerar(1), 0);
    const QStringList consolidado = Salvar();
    for (const char* reg : {"C491", "C495"})
        EXPECT_DOUBLE_EQ(Soma(consolidado, reg, 5), 10 + 5 + 20 + 30.5 + 40 + 7) << reg;
    EXPECT_DOUBLE_EQ(m210(consolidado), m210(individual));
}

// A point of sale whose printer the ERP lost keeps the till the ERP has (ECF_CX 008, not 000) in the individual
// form's C400, its coupon in C405/C481; both empty fields the validator requires, ECF_FAB and ECF_MOD, are named as
// refused with that till, by the generation and by the save (there after the file checker's words).
TEST_F(VendasIrregularesContribuicoes, PointOfSaleWithoutPrinterKeepsItsTillAndNamesBothEmptyFields)
{
    for (const char* sql : kPontoSemImpressora)
        amb.ExecErp(QString::fromUtf8(sql));
    ASSERT_GT(Gerar(2), 0);
    const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
    TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
    QFile f(saida.SalvarArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QStringList individual = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString gravacao = vireo::test::NotasDoRelatorio(saida.Relatorio());

    // The printer's C400 with its day and coupon under it.
    const int c400 = static_cast<int>(individual.indexOf(QStringLiteral("|C400|2D|||008|")));
    ASSERT_GE(c400, 0) << DoRegistro(individual, "C400").join('\n').toStdString();
    EXPECT_TRUE(individual.value(c400 + 1).startsWith(QStringLiteral("|C405|12122024|")))
        << individual.value(c400 + 1).toStdString();
    QStringList doCaixa;
    for (int k = c400 + 1; k < individual.size() && !individual[k].startsWith(QStringLiteral("|C400|")) &&
                           !individual[k].startsWith(QStringLiteral("|C990|"));
         ++k)
        doCaixa << individual[k];
    EXPECT_DOUBLE_EQ(Soma(doCaixa, "C481", 3), 11) << doCaixa.join('\n').toStdString();
    for (const QString& relatorio : {notas, gravacao}) {
        EXPECT_TRUE(relatorio.contains(QRegularExpression(QString::fromUtf8(
            "registro C400, campo ECF_MOD: (campo obrigatório vazio \\([^)]*\\)\\. )?[Ii]mpressora fiscal do caixa 8 "
            "sem modelo: campo obrigatório gravado vazio, que o validador recusa\\. "))))
            << relatorio.toStdString();
        EXPECT_TRUE(relatorio.contains(QRegularExpression(QString::fromUtf8(
            "registro C400, campo ECF_FAB(, valor \"\")?: impressora fiscal (\\S+ )*do caixa 8 sem número de série"))))
            << relatorio.toStdString();
        EXPECT_FALSE(relatorio.contains(QStringLiteral("caixa 0"))) << relatorio.toStdString();
    }
}

// A printer's coupon whose number the ERP lost, and an item whose quantity out of stock it lost, are written in both
// forms with a note; an item whose value it lost is named as not written.
TEST_F(VendasIrregularesContribuicoes, PrinterCouponsWithLostValuesAreWrittenOrNamed)
{
    for (const char* sql : kCuponsIncompletos)
        amb.ExecErp(QString::fromUtf8(sql));
    const double vendas = 10 + 5 + 20 + 30.5 + 40 + 7 + 13 + 6;
    for (const int apuracao : {2, 1}) {
        SCOPED_TRACE(apuracao == 2 ? "individual" : "consolidada");
        ASSERT_GT(Gerar(apuracao), 0);
        const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
        const QStringList arquivo = Salvar();
        const char* itens = apuracao == 2 ? "C481" : "C491";
        EXPECT_DOUBLE_EQ(Soma(arquivo, itens, apuracao == 2 ? 3 : 5), vendas)
            << DoRegistro(arquivo, itens).join('\n').toStdString();
        for (const QString& nota :
             {QString::fromUtf8("de 10/12/2024 - registro %1: cupom da impressora fiscal sem o número (COO) no ERP: "
                                "itens escriturados; informe o número no ERP")
                  .arg(QLatin1String(apuracao == 2 ? "C405" : "C490")),
              QString::fromUtf8("número 902, de 10/12/2024 - registro %1, item 1: item sem a quantidade de saída do "
                                "estoque no ERP: escriturado como mercadoria vendida")
                  .arg(QLatin1String(itens)),
              QString::fromUtf8("número 902, de 10/12/2024 - registro %1, item 2, campo VL_ITEM: item sem o valor no "
                                "ERP: item não escriturado")
                  .arg(QLatin1String(itens))})
            EXPECT_TRUE(notas.contains(nota)) << nota.toStdString() << "\nnot in:\n" << notas.toStdString();
    }
}

// An issued item the ERP keeps without PIS and COFINS CST is written in both forms as an other exit (49), the
// consolidated one's choice; the individual form's block M is the sum of its C170 by CST and rate; each report names
// the register its file holds, with the code written.
TEST_F(VendasIrregularesContribuicoes, ItemWithoutCSTIsAnOtherExitInBothFormsAndBlockMEqualsTheDocuments)
{
    ASSERT_GT(Gerar(2), 0);
    const QString notasIndividual = vireo::test::NotasDoRelatorio(dm->Relatorio());
    const QStringList individual = Salvar();
    QStringList c170;
    for (const QString& l : DoRegistro(individual, "C170"))
        c170 << Campo(l, 3) + ":" + Campo(l, 25) + ":" + Campo(l, 26) + ":" + Campo(l, 30) + ":" + Campo(l, 31);
    EXPECT_EQ(c170, QStringList({"7891000315507:01:100,00:1,65:01", "ARR-01:49:1485,00:24,50:49"}))
        << DoRegistro(individual, "C170").join('\n').toStdString();
    // M210 VL_BC_CONT at 1,65 % is the sum of the C170 bases of CST 01 at 1,65 % (the coupons' besides).
    const double cupons = 10 + 5 + 20 + 40 + 7;
    const double c170Tributados = Soma(individual, "C170", 26, [](const QString& l) {
        return Campo(l, 25) == "01" && Campo(l, 27) == "1,6500";
    });
    EXPECT_DOUBLE_EQ(c170Tributados, 100);
    EXPECT_DOUBLE_EQ(Soma(individual, "M210", 4, [](const QString& l) { return Campo(l, 2) == "01"; }),
                     c170Tributados + cupons);
    const char* const notaC170 =
        "número 7001, de 05/12/2024 - registro C170, item 2, campo CST_PIS: item sem CST no ERP: gravado 49 "
        "(outras operações de saída)";
    EXPECT_TRUE(notasIndividual.contains(QString::fromUtf8(notaC170))) << notasIndividual.toStdString();
    EXPECT_TRUE(notasIndividual.contains("registro C170, item 2, campo CST_COFINS: item sem CST no ERP: gravado 49")) << notasIndividual.toStdString();
    EXPECT_FALSE(notasIndividual.contains("registro C181")) << notasIndividual.toStdString();

    ASSERT_GT(Gerar(1), 0);
    const QString notasConsolidado = vireo::test::NotasDoRelatorio(dm->Relatorio());
    const QStringList consolidado = Salvar();
    QStringList c181;
    for (const QString& l : DoRegistro(consolidado, "C181"))
        if (Campo(l, 2) == "49")
            c181 << Campo(l, 6) + ":" + Campo(l, 10);
    EXPECT_EQ(c181, QStringList{"1485,00:24,50"}) << DoRegistro(consolidado, "C181").join('\n').toStdString();
    EXPECT_TRUE(notasConsolidado.contains(QString::fromUtf8(
        "registro C181, item 2, campo CST_PIS: item sem CST no ERP: gravado 49 (outras operações de saída)")))
        << notasConsolidado.toStdString();
    EXPECT_FALSE(notasConsolidado.contains("registro C170")) << notasConsolidado.toStdString();
    EXPECT_DOUBLE_EQ(Soma(consolidado, "M210", 4, [](const QString& l) { return Campo(l, 2) == "01"; }),
                     Soma(individual, "M210", 4, [](const QString& l) { return Campo(l, 2) == "01"; }));
}

// Where a document register writes an item's CST, base and rate of one tax (fields counted as Campo counts them).
struct TCamposTributo {
    const char* Registro;
    int CST, Base, Aliquota;
};
const TCamposTributo kCamposPIS[] = {{"C170", 25, 26, 27}, {"C181", 2, 6, 7}, {"C481", 2, 4, 5},
                                     {"C491", 3, 6, 7},    {"C810", 5, 6, 7}, {"C870", 6, 7, 8}};
const TCamposTributo kCamposCOFINS[] = {{"C170", 31, 32, 33}, {"C185", 2, 6, 7},   {"C485", 2, 4, 5},
                                        {"C495", 3, 6, 7},    {"C810", 9, 10, 11}, {"C870", 10, 11, 12}};
const TCamposTributo& CamposDo(const char* registro, bool cofins)
{
    for (const TCamposTributo& c : cofins ? kCamposCOFINS : kCamposPIS)
        if (std::strcmp(c.Registro, registro) == 0)
            return c;
    throw std::invalid_argument(registro);
}

// Coupon items without CST, of a printer and of a SAT device, in every register that holds them (C481/C485 and C870
// in the individual form, C491/C495 and C810 in the consolidated one with the CF-e one by one): stored as an other
// exit (49), folded with the item of CST 49 as the file shows them, named under the register with the code written;
// block M's bases of CST 01 are, by rate, those of the file's documents, also once block M is recalculated.
TEST_F(VendasIrregularesContribuicoes, CouponItemWithoutCSTIsAnOtherExitInEveryRegisterAndBlockMEqualsTheDocuments)
{
    for (const char* sql : kCuponsSemCST)
        amb.ExecErp(QString::fromUtf8(sql));

    // The bases of CST 01 by rate ("1,6500": sum) of the file's documents and of its M210 (PIS) or M610 (COFINS).
    const auto basesDosDocumentos = [](const QStringList& arquivo, bool cofins) {
        std::map<QString, double> r;
        for (const TCamposTributo& c : cofins ? kCamposCOFINS : kCamposPIS)
            for (const QString& l : DoRegistro(arquivo, c.Registro))
                if (Campo(l, c.CST) == "01")
                    r[Campo(l, c.Aliquota)] += Numero(Campo(l, c.Base));
        return r;
    };
    const auto basesDoBlocoM = [](const QStringList& arquivo, bool cofins) {
        std::map<QString, double> r;
        for (const QString& l : DoRegistro(arquivo, cofins ? "M610" : "M210"))
            if (Campo(l, 2) == "01")
                r[Campo(l, 8)] += Numero(Campo(l, 4));
        return r;
    };
    // The bases of the register's rows of CST 49, in the file's order; the file has no row without CST.
    const auto bases49 = [](const QStringList& arquivo, const TCamposTributo& c) {
        QStringList r;
        for (const QString& l : DoRegistro(arquivo, c.Registro)) {
            EXPECT_FALSE(Campo(l, c.CST).isEmpty()) << l.toStdString();
            if (Campo(l, c.CST) == "49")
                r << Campo(l, c.Base);
        }
        return r;
    };
    // How many notes name an item without CST under the register and field, stored as 49.
    const auto notasSemCST = [](const QString& notas, const char* registro, const char* campo) {
        const QString onde = QStringLiteral("registro %1, item ").arg(QLatin1String(registro));
        const QString motivo = QStringLiteral(", campo %1").arg(QLatin1String(campo));
        int n = 0;
        for (const QString& l : notas.split('\n'))
            if (l.contains(onde) && l.contains(motivo) &&
                l.contains(QString::fromUtf8("item sem CST no ERP: gravado 49 (outras operações de saída)")))
                ++n;
        return n;
    };

    // The rows of 49 the printer's and the SAT's items without CST make with their item of 49 (their bases), and the
    // notes each register gives per tax (one per item without CST).
    struct TForma {
        int Apuracao;
        bool SATConsolidado;
        const char* Nome;
        const char* Impressora[2];  // PIS, COFINS
        const char* SAT;
        QStringList BasesImpressora, BasesSAT;
    };
    const TForma formas[] = {
        {2, true, "individual, CF-e consolidados", {"C481", "C485"}, "C870", {"24,00"}, {"24,00"}},
        {1, false, "consolidada, CF-e um a um", {"C491", "C495"}, "C810", {"24,00"}, {"18,00", "6,00"}},
    };
    for (const TForma& f : formas) {
        SCOPED_TRACE(f.Nome);
        const int id = Gerar(f.Apuracao, f.SATConsolidado);
        ASSERT_GT(id, 0);
        const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
        const QStringList arquivo = Salvar();

        for (const bool cofins : {false, true}) {
            const char* campo = cofins ? "CST_COFINS" : "CST_PIS";
            EXPECT_EQ(bases49(arquivo, CamposDo(f.Impressora[cofins], cofins)), f.BasesImpressora)
                << f.Impressora[cofins] << '\n' << DoRegistro(arquivo, f.Impressora[cofins]).join('\n').toStdString();
            EXPECT_EQ(bases49(arquivo, CamposDo(f.SAT, cofins)), f.BasesSAT)
                << f.SAT << ' ' << campo << '\n' << DoRegistro(arquivo, f.SAT).join('\n').toStdString();
            // Every item without CST named under the register this file holds, none under the other form's.
            EXPECT_EQ(notasSemCST(notas, f.Impressora[cofins], campo), 2) << notas.toStdString();
            EXPECT_EQ(notasSemCST(notas, f.SAT, campo), 3) << notas.toStdString();
            for (const char* outro : {"C481", "C485", "C491", "C495", "C810", "C870"})
                if (std::strcmp(outro, f.Impressora[cofins]) != 0 && std::strcmp(outro, f.SAT) != 0) {
                    EXPECT_EQ(notasSemCST(notas, outro, campo), 0) << outro << ' ' << campo;
                }
        }
        // A note names the item's document.
        for (const QString& nota :
             {QString::fromUtf8("Documento modelo 2D, número 302, de 10/12/2024 - registro %1, item 2, campo CST_PIS, "
                                "valor \"\": item sem CST no ERP: gravado 49")
                  .arg(QLatin1String(f.Impressora[0])),
              QString::fromUtf8("Documento modelo 59, número 502, de 10/12/2024 - registro %1, item 1, campo "
                                "CST_COFINS: item sem CST no ERP: gravado 49")
                  .arg(QLatin1String(f.SAT))})
            EXPECT_TRUE(notas.contains(nota)) << nota.toStdString() << "\nnot in:\n" << notas.toStdString();

        for (const bool recalculado : {false, true}) {
            SCOPED_TRACE(recalculado ? "recalculado" : "gerado");
            if (recalculado)
                dm->RecalcularCompletoBlocoM(id);
            const QStringList lido = recalculado ? Salvar() : arquivo;
            for (const bool cofins : {false, true}) {
                const std::map<QString, double> documentos = basesDosDocumentos(lido, cofins);
                EXPECT_FALSE(documentos.empty());
                EXPECT_EQ(basesDoBlocoM(lido, cofins), documentos)
                    << (cofins ? "M610\n" : "M210\n") << DoRegistro(lido, cofins ? "M610" : "M210").join('\n').toStdString();
            }
        }
    }
}

// Every sale the ERP holds, in the file or named with its number, date and value, in both forms alike: an NFC-e
// without device state is a sale or a cancelled one as its operation says (the EFD ICMS/IPI rule), named when it
// says neither; an NFC-e, a CF-e or a printer's coupon without operation or items, or without any date (of no
// period), is named with its value; an item without value takes its quantity times its unit price, noted, and is
// named where the ERP lost those too.
TEST_F(VendasIrregularesContribuicoes, SalesWhoseStateOperationItemsOrValuesAreLostAreWrittenOrNamedInBothForms)
{
    for (const char* sql : kVendasPerdidas)
        amb.ExecErp(QString::fromUtf8(sql));
    struct TForma {
        int Apuracao;
        bool SATConsolidado;
        const char *Nome, *Impressora, *SAT, *Itens, *ItemNota;
    };
    const TForma formas[] = {{2, false, "individual, CF-e um a um", "C405", "C800", "C481", "C170"},
                             {1, true, "consolidada, CF-e por dia", "C490", "C860", "C491", "C181"}};
    for (const TForma& f : formas) {
        SCOPED_TRACE(f.Nome);
        ASSERT_GT(Gerar(f.Apuracao, f.SATConsolidado), 0);
        const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
        const QStringList arquivo = Salvar();

        // The NFC-e sold: 804 (its key's digits say model 65) and 805's item of 3 x 3,333333; no CF-e written.
        double nfce = 0;
        QString modelo;
        for (const QString& l : arquivo) {
            if (Campo(l, 1) == "C180")
                modelo = Campo(l, 2);
            else if (Campo(l, 1) == "C181" && modelo == "65")
                nfce += Numero(Campo(l, 4));
        }
        EXPECT_DOUBLE_EQ(nfce, 80 + 10);
        EXPECT_TRUE(DoRegistro(arquivo, "C800").isEmpty() && DoRegistro(arquivo, "C860").isEmpty())
            << DoRegistro(arquivo, f.SAT).join('\n').toStdString();
        // The printers' sales of December only.
        EXPECT_DOUBLE_EQ(Soma(arquivo, f.Itens, f.Apuracao == 2 ? 3 : 5), 10 + 5 + 20 + 30.5 + 40 + 7);
        // Revenue of CST 01: December's 182,00, the NF-e's item of 99,00 and the NFC-e's 90,00.
        EXPECT_DOUBLE_EQ(Soma(arquivo, "M210", 3, [](const QString& l) { return Campo(l, 2) == "01"; }),
                         182 + 99 + 90);
        if (f.Apuracao == 2) {
            const int c100 = static_cast<int>(arquivo.indexOf(QRegularExpression("^\\|C100\\|1\\|0\\|.*\\|7002\\|.*")));
            ASSERT_GE(c100, 0);
            EXPECT_EQ((Campo(arquivo.value(c100 + 1), 7) + " " + Campo(arquivo.value(c100 + 2), 7)).toStdString(),
                      "99,00 0,00");
        }

        const QString mes = QStringLiteral(", de %1/12/2024 - registro ");
        for (const QString& nota : {
                 "modelo 65, número 801" + mes.arg(12) + "C181: NFC-e sem o estado (SAT) no ERP: tomada pelo modelo "
                     "da chave de acesso, cancelada pela operação do cupom",
                 "modelo 65, número 802" + mes.arg(12) + QString::fromUtf8(
                     "C181: NFC-e de 60,00 sem o estado (SAT) nem a operação no ERP, que dizem se foi autorizada ou "
                     "cancelada: não gerada"),
                 "modelo 65, número 803" + mes.arg(12) +
                     QString::fromUtf8("C181: NFC-e sem itens no ERP: NFC-e de 70,00 não escriturada"),
                 "modelo 65, número 804" + mes.arg(12) + "C181: NFC-e sem o estado (SAT) no ERP: tomada pelo modelo "
                     "da chave de acesso, autorizada pela operação do cupom",
                 "modelo 65, número 805" + mes.arg(12) + QString::fromUtf8(
                     "C181, item 1, campo VL_ITEM, valor \"\": item sem o valor no ERP: gravado 10,00, a quantidade "
                     "3 vezes o preço unitário 3,333333"),
                 "modelo 59, número 901" + mes.arg(13) + QLatin1String(f.SAT) + QString::fromUtf8(
                     ": cupom sem a operação no ERP, que diz se foi vendido ou cancelado: cupom de 203,40 não "
                     "escriturado"),
                 "modelo 59, número 902" + mes.arg(13) + QLatin1String(f.SAT) +
                     QString::fromUtf8(": cupom sem itens no ERP: cupom de 33,00 não escriturado"),
                 "modelo 2D, número 303" + mes.arg(10) + QLatin1String(f.Impressora) + QString::fromUtf8(
                     ": cupom sem a operação no ERP, que diz se foi vendido ou cancelado: cupom de 203,40 não "
                     "escriturado"),
                 "modelo 2D, número 304" + mes.arg(10) + QLatin1String(f.Impressora) +
                     QString::fromUtf8(": cupom sem itens no ERP: cupom de 44,00 não escriturado"),
                 "modelo 59, número 903 - registro " + QLatin1String(f.SAT) +
                     QString::fromUtf8(": cupom sem data no ERP: cupom de 15,00 não escriturado em nenhum período"),
                 QString::fromUtf8("modelo 65, número 806 - registro C181: NFC-e sem data no ERP: NFC-e de 16,00 não "
                                   "escriturada em nenhum período"),
                 "modelo 55, série 1, número 7002" + mes.arg("06") + QLatin1String(f.ItemNota) + QString::fromUtf8(
                     ", item 1, campo VL_ITEM, valor \"\": item sem o valor no ERP: gravado 99,00, a quantidade 3 "
                     "vezes o preço unitário 33"),
                 "modelo 55, série 1, número 7002" + mes.arg("06") + QLatin1String(f.ItemNota) + QString::fromUtf8(
                     ", item 2, campo VL_ITEM, valor \"\": item sem o valor no ERP, nem a quantidade e o preço "
                     "unitário que o dão: gravado 0,00")})
            EXPECT_TRUE(notas.contains(nota)) << nota.toStdString() << "\nnot in:\n" << notas.toStdString();
    }
}

} // namespace
