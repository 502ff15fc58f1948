// Odd ERP values in an EFD Contribuições generation (a fixture of November 2024 on top of the tiny demo company and
// the reference rows of the EFD ICMS/IPI generation fixture): the month completes, every odd value is named in the
// report with its document, item, register and field, and what is stored, and written, is what the layout takes.
#include "NotasDoRelatorio.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_contribuicoes/RecalculoComoOComando.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "app_common/uProgramaSPED.h"
#include "editor_common/RotasNoEditor.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "platform/data/Dataset.h"
#include "store_common/CamposC100.h"
#include "store_common/RelatorioGeracao.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using geracaotest::Ambiente;

// Entry NF-e 6001 (CFOP 1102): item 1 keeps the supplier's exit CST 01, item 2 has the entry CST 04 (a resale
// at zero rate, an exit code), item 3 a CST that is no code, item 4 a negative value and an IPI CST that is no code,
// item 5 is sound (CST 50).
// Energy bills 5001 (entry PIS under CST 01, COFINS under 50) and 5002 (entry PIS CST "x"). A CF-e SAT of a device
// without serial number, and without coupon number, whose second item's discount exceeds its value. An NFC-e
// whose item has a CST that is no code.
const char* const kNovembro[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
    "(93001, 0, 0, 1, 1, 99001, 9901, '55', '1', 6001, '2024-11-05 10:00:00', 188.5)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, IPICST) VALUES "
    "(93011, 93001, 99001, 9902, 9901, 1, '7891000315507', 1, 100, '01', '01', NULL, NULL, NULL), "
    "(93012, 93001, 99002, 9902, 9901, 1, 'ARR-01', 1, 40, '01', '01', '04', '04', NULL), "
    "(93013, 93001, 99001, 9902, 9901, 1, '7891000315507', 1, 30, 'a|', '01', NULL, NULL, NULL), "
    "(93014, 93001, 99002, 9902, 9901, 1, 'ARR-01', 1, -1.5, '50', '50', '50', '50', 'x'), "
    "(93015, 93001, 99001, 9902, 9901, 1, '7891000315507', 1, 20, '50', '50', '50', '50', '49')",
    "INSERT INTO DUPLICATA (DUPLICATA_CONTROLE, OPERACAO, STATUS, NF_CONTROLE, PESSOA_CONTROLE, MODELODOCUMENTO, "
    "NUMERO, NUMERODOCUMENTO, EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, PISVALOR, COFINSVALOR, "
    "VALORPISENTRADA, CSTPISENTRADA, BASECALCULOPISENTRADA, ALIQUOTAPISENTRADA, VALORCOFINSENTRADA, "
    "CSTCOFINSENTRADA, BASECALCULOCOFINSENTRADA, ALIQUOTACOFINSENTRADA, NATUREZABASECREDITO) VALUES "
    "(93001, 1, 1, NULL, 99001, '06', '5001', 5001, '2024-11-03', '2024-11-10 10:00:00', 300, 300, 4.95, 22.8, "
    "4.95, '01', 300, 1.65, 22.8, '50', 300, 7.6, '04'), "
    "(93002, 1, 1, NULL, 99001, '06', '5002', 5002, '2024-11-03', '2024-11-11 10:00:00', 200, 200, 3.3, 15.2, "
    "3.3, 'x', 200, 1.65, 15.2, '50', 200, 7.6, '04')",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (93001, NULL, 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (93001, '3', 'Loja', 93001, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(93001, 93001, '2024-11-12 08:00:00', '2024-11-12 22:00:00', 1, 1), "
    "(93002, NULL, '2024-11-13 08:00:00', '2024-11-13 22:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, VALORDESCONTO, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(93001, 93001, 1, NULL, 'CFe35241112345678000190599000771230004211234567', 1, 2, 1, '2024-11-12 10:00:00', "
    "'2024-11-12 10:00:40', '20241112100000', 0, 50, 1), "
    "(93002, 93002, 2, '41', '35241112345678000190650010000000411000000015', 3, 2, 1, '2024-11-13 10:00:00', "
    "'2024-11-13 10:00:40', NULL, 0, NULL, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(93011, 93001, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 50, 0, 1), "
    "(93012, 93001, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 11.5, 1), "
    "(93021, 93002, 99001, '7891000315507', '5.102', 'a|', 1.65, '01', 7.6, 18, 1, 80, 0, 1)",
};

class ValoresIrregularesContribuicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kNovembro)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
        dm = std::make_unique<TDMSPEDPISCOFINS>();
    }
    void TearDown() override { dm.reset(); }

    // A generation of November 2024 with the coupons and the daily CF-e SAT consolidation.
    int Gerar(int apuracao)
    {
        const TDateTime ini = EncodeDate(2024, 11, 1), fim = EncodeDate(2024, 11, 30);
        dm->_AbreQuery(ini, fim, true);
        return dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), apuracao, 1, "1", "9", 1, 0, true, true);
    }
    // The written file of the generated filing, one line per text.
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
    // Entry 6004, whose item the ERP keeps without PIS and COFINS CST, of a company without default codes for its
    // entries.
    void EntradaSemCST()
    {
        amb.ExecErp("UPDATE EMPRESA SET CSTPISENTRADAESTOQUE = NULL, CSTCOFINSENTRADAESTOQUE = NULL "
                    "WHERE EMPRESA_CONTROLE = 1");
        amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
                    "(93004, 0, 0, 1, 1, 99001, 9901, '55', '1', 6004, '2024-11-07 10:00:00', 100)");
        amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                    "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISBASECALCULO, "
                    "PISALIQUOTA, PISVALOR, COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
                    "(93041, 93004, 99001, 9902, 9901, 1, '7891000315507', 1, 100, NULL, '', 100, 1.65, 1.65, 100, "
                    "7.6, 7.6)");
        // The company's row, read at login, read again.
        ProgramaSPED->EmpresaERP().Close();
    }
    double Num(const QString& sql) const { return amb.SpedNum(sql); }
    QString Txt(const QString& sql) const { return amb.Sped(sql).toString(); }

    Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

// The report's lines, each a document, register, item, field and value (none for an empty ERP column) with what
// the generation did.
struct TNota {
    const char *documento, *registro, *campo, *valor, *providencia;
};

void NomeiaCada(const QString& relatorio, std::initializer_list<TNota> notas)
{
    for (const TNota& n : notas) {
        const QString valor = n.valor ? QStringLiteral(", valor \"%1\"").arg(QString::fromUtf8(n.valor)) : QString();
        const QString esperado = QStringLiteral("%1 - registro %2, campo %3%4: %5")
                                     .arg(QString::fromUtf8(n.documento), QString::fromLatin1(n.registro),
                                          QString::fromLatin1(n.campo), valor, QString::fromUtf8(n.providencia));
        EXPECT_TRUE(relatorio.contains(esperado)) << esperado.toStdString() << "\nnot in:\n"
                                                  << relatorio.toStdString();
    }
}

const char* const kNota6001 = "número 6001, de 05/11/2024";

TEST_F(ValoresIrregularesContribuicoes, ConsolidatedMonthFitsOrRefusesEachOddValueAndNamesIt)
{
    const int id = Gerar(1);
    ASSERT_GT(id, 0);
    const QString relatorio = vireo::test::NotasDoRelatorio(dm->Relatorio());
    const QString e = QStringLiteral(" JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE "
                                     "E.Registro0000Id = %1").arg(id);
    const QString c191 = " FROM REGISTROC191 D JOIN REGISTROC190 C USING (RegistroC190Id)" + e;

    // The purchase's codes: the exit CSTs the ERP kept are the acquisitions' 98; the item whose CST is no code is
    // left out; the negative value is zero; the sound item keeps its 50.
    EXPECT_EQ(Num("SELECT COUNT(*)" + c191), 4);
    EXPECT_EQ(amb.Sped("SELECT GROUP_CONCAT(D.CST_PIS ORDER BY D.RegistroC191Id)" + c191).toString(), "98,98,50,50");
    EXPECT_EQ(amb.Sped("SELECT GROUP_CONCAT(D.CST_COFINS ORDER BY D.RegistroC195Id) FROM REGISTROC195 D JOIN "
                       "REGISTROC190 C USING (RegistroC190Id)" + e).toString(),
              "98,98,50,50");
    EXPECT_EQ(Num("SELECT MIN(D.VL_ITEM)" + c191), 0);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_TOT_ITEM FROM REGISTROC190 C" + e + " AND C.COD_ITEM = '7891000315507'"), 120);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_TOT_ITEM FROM REGISTROC190 C" + e + " AND C.COD_ITEM = 'ARR-01'"), 40);

    // The bill with a code outside C501's list: 98 for its PIS, its COFINS 50 as it was; the bill whose code is no
    // code is refused whole.
    const QString c500 = " FROM REGISTROC500 C" + e;
    EXPECT_EQ(amb.Sped("SELECT GROUP_CONCAT(C.NUM_DOC)" + c500).toString(), "5001");
    EXPECT_EQ(Txt("SELECT D.CST_PIS FROM REGISTROC501 D JOIN REGISTROC500 C USING (RegistroC500Id)" + e), "98");
    EXPECT_EQ(Txt("SELECT D.CST_COFINS FROM REGISTROC505 D JOIN REGISTROC500 C USING (RegistroC500Id)" + e), "50");

    // The SAT without serial number: NR_SAT and the coupon's number from the CF-e key; the item whose discount
    // exceeds its value adds nothing.
    const QString c860 = " FROM REGISTROC860 C" + e;
    EXPECT_EQ(Txt("SELECT C.NR_SAT" + c860), "900077123");
    EXPECT_EQ(Txt("SELECT C.DOC_INI" + c860), "421");
    const QString c870 = " FROM REGISTROC870 D JOIN REGISTROC860 C USING (RegistroC860Id)" + e;
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(D.VL_ITEM)" + c870), 50);
    EXPECT_EQ(Num("SELECT MIN(D.VL_ITEM)" + c870), 0);
    // The NFC-e item whose CST is no code is left out.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC180 C" + e + " AND C.COD_MOD = '65'"), 0);

    NomeiaCada(relatorio,
               {
                   {kNota6001, "C191, item 1", "CST_PIS", "01",
                    "CST não aceito pelo registro: gravado 98 (outras operações de entrada); corrija o ERP ou o "
                    "registro"},
                   {kNota6001, "C195, item 2", "CST_COFINS", "04",
                    "CST não aceito pelo registro: gravado 98 (outras operações de entrada); corrija o ERP ou o "
                    "registro"},
                   {kNota6001, "C191, item 3", "CST_PIS", "a|", "CST que não é código da tabela: item não gerado"},
                   {kNota6001, "C191, item 4", "VL_ITEM", "-1,5",
                    "valor negativo, que o leiaute não aceita: gravado 0,00"},
                   {"número 5001, de 03/11/2024", "C501", "CST_PIS", "01",
                    "CST não aceito pelo registro: gravado 98 (outras operações de entrada); corrija o ERP ou o "
                    "registro"},
                   {"número 5002, de 03/11/2024", "C501", "CST_PIS", "x",
                    "CST que não é código da tabela: item não gerado"},
                   {"modelo 59, de 12/11/2024", "C860", "NR_SAT", nullptr,
                    "equipamento SAT sem número de série no ERP: NR_SAT tirado da chave do CF-e"},
                   {"modelo 59, de 12/11/2024", "C860", "DOC_INI", nullptr,
                    "CF-e sem número no ERP: número tirado da chave do CF-e"},
                   {"modelo 59, de 12/11/2024", "C870, item 2", "VL_ITEM", "-1,5",
                    "valor negativo, que o leiaute não aceita: gravado 0,00"},
                   {"modelo 65, número 41, de 13/11/2024", "C181, item 1", "CST_PIS", "a|",
                    "CST que não é código da tabela: item não gerado"},
               });
    // The sound item is not named.
    EXPECT_FALSE(relatorio.contains("item 5")) << relatorio.toStdString();

    // The file as written: the codes the validator takes, no signed number, the SAT's serial in its C860.
    const QStringList arquivo = Salvar();
    for (const QString& l : DoRegistro(arquivo, "C191") + DoRegistro(arquivo, "C195"))
        EXPECT_TRUE(l.section(QLatin1Char('|'), 3, 3) == "98" || l.section(QLatin1Char('|'), 3, 3) == "50")
            << l.toStdString();
    EXPECT_EQ(DoRegistro(arquivo, "C501"), QStringList{"|C501|98|300,00|04|300,00|1,6500|4,95||"});
    EXPECT_EQ(DoRegistro(arquivo, "C860"), QStringList{"|C860|59|900077123|12112024|000421|000421|"});
    for (const QString& l : arquivo)
        EXPECT_FALSE(l.contains(QLatin1String("|-"))) << l.toStdString();
}

// Individual bookkeeping: the item whose CST is no code gives no C170, the negative value a C170 of zero, the IPI
// CST that is no code an empty one; the item that kept the supplier's CST is a C170 as it is (C170 takes every code
// of the table).
TEST_F(ValoresIrregularesContribuicoes, IndividualMonthRefusesTheItemWithoutCodeAndZeroesTheNegativeValue)
{
    const int id = Gerar(2);
    ASSERT_GT(id, 0);
    const QString c170 = QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id) JOIN "
                                        "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND "
                                        "C.NUM_DOC = '6001'").arg(id);
    EXPECT_EQ(amb.Sped("SELECT GROUP_CONCAT(I.NUM_ITEM ORDER BY I.NUM_ITEM)" + c170).toString(), "1,2,4,5");
    EXPECT_EQ(amb.Sped("SELECT GROUP_CONCAT(I.CST_PIS ORDER BY I.NUM_ITEM)" + c170).toString(), "01,04,50,50");
    EXPECT_DOUBLE_EQ(Num("SELECT I.VL_ITEM" + c170 + " AND I.NUM_ITEM = 4"), 0);
    // (the company's entry IPI code, 49, stands in for the items without one)
    EXPECT_EQ(amb.Sped("SELECT GROUP_CONCAT(COALESCE(I.CST_IPI, '') ORDER BY I.NUM_ITEM)" + c170).toString(),
              "49,49,,49");
    NomeiaCada(vireo::test::NotasDoRelatorio(dm->Relatorio()),
               {
                   {kNota6001, "C170, item 3", "CST_PIS", "a|", "CST que não é código da tabela: item não gerado"},
                   {kNota6001, "C170, item 4", "VL_ITEM", "-1,5",
                    "valor negativo, que o leiaute não aceita: gravado 0,00"},
                   {kNota6001, "C170, item 4", "CST_IPI", "x", "código que não é da tabela: gravado vazio"},
               });
    const QStringList c170s = DoRegistro(Salvar(), "C170");
    EXPECT_EQ(c170s.size(), 4);
    for (const QString& l : c170s)
        EXPECT_FALSE(l.contains(QLatin1String("|-"))) << l.toStdString();
}

// An entry item the ERP keeps without PIS and COFINS CST, of a company without default codes for its entries, is an
// other entry (98) in its stored and written C170, named under the register with the code written: an entry's
// code, not the other exit (49) of a sale's item.
TEST_F(ValoresIrregularesContribuicoes, EntryItemWithoutCSTIsAnOtherEntryInItsC170)
{
    EntradaSemCST();
    const int id = Gerar(2);
    ASSERT_GT(id, 0);
    const QString c170 = QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 C USING (RegistroC100Id) JOIN "
                                        "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND "
                                        "C.NUM_DOC = '6004'").arg(id);
    EXPECT_EQ(Txt("SELECT CONCAT(I.CST_PIS, ':', I.CST_COFINS)" + c170).toStdString(), "98:98");
    NomeiaCada(vireo::test::NotasDoRelatorio(dm->Relatorio()),
               {
                   {"número 6004, de 07/11/2024", "C170, item 1", "CST_PIS", nullptr,
                    "item sem CST no ERP: gravado 98 (outras operações de entrada)"},
                   {"número 6004, de 07/11/2024", "C170, item 1", "CST_COFINS", nullptr,
                    "item sem CST no ERP: gravado 98 (outras operações de entrada)"},
               });
    // The written C170 under the entry's C100 (NUM_DOC, its 8th field): CST_PIS and CST_COFINS.
    QStringList escritos;
    QString documento;
    for (const QString& l : Salvar()) {
        if (l.startsWith(QLatin1String("|C100|")))
            documento = l.section(QLatin1Char('|'), 8, 8);
        else if (l.startsWith(QLatin1String("|C170|")) && documento == QLatin1String("6004"))
            escritos << l.section(QLatin1Char('|'), 25, 25) + ":" + l.section(QLatin1Char('|'), 31, 31);
    }
    EXPECT_EQ(escritos.join(' ').toStdString(), "98:98");
}

// The individual form names among the refusals each C100 the validator refuses for its participant, in the
// generation's report and in the save's, with what to do: the entry 6002 of no supplier, the sale 6101 of no
// customer; the entry 6001 the ERP keeps without key among the other notes (the validator takes a third party's
// entry without it). The sale 6102, cancelled, carries neither in its line: not named.
TEST_F(ValoresIrregularesContribuicoes, IndividualMonthNamesTheDocumentsWithoutKeyOrParticipantAsRefused)
{
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, CANCELAMENTODATA, VALORNF, "
                "MERCADORIASVALOR, PISVALOR, COFINSVALOR) VALUES "
                "(93002, 0, 0, 1, 1, NULL, 9901, '55', '1', 6002, '41241199888777000166550010000060021000000011', "
                "'2024-11-06 10:00:00', NULL, 50, 50, 0, 0), "
                "(93003, 3, 0, 3, 1, NULL, 9902, '55', '1', 6101, '41241112345678000190550010000061011000000010', "
                "'2024-11-07 10:00:00', NULL, 80, 80, 1.32, 6.08), "
                "(93004, 3, 0, 4, 1, NULL, 9902, '55', '1', 6102, '41241112345678000190550010000061021000000015', "
                "'2024-11-07 11:00:00', '2024-11-07 11:30:00', 80, 80, 1.32, 6.08)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, "
                "COFINSCST, COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
                "(93021, 93002, 99001, 9902, 9901, 1, '7891000315507', 1, 50, '50', 50, 1.65, 0.83, '50', 50, 7.6, "
                "3.8), "
                "(93031, 93003, 99001, 9902, NULL, 1, '7891000315507', 1, 80, '01', 80, 1.65, 1.32, '01', 80, 7.6, "
                "6.08), "
                "(93041, 93004, 99001, 9902, NULL, 1, '7891000315507', 1, 80, '01', 80, 1.65, 1.32, '01', 80, 7.6, "
                "6.08)");
    const int id = Gerar(2);
    ASSERT_GT(id, 0);
    // "número campo" of each document's note, with what to do; "(outras)" when not among the refusals. (The save's
    // file checker names the sample keys' check digits for the file, without a document.)
    const auto nomeados = [](const geracao::TRelatorioGeracao& relatorio) {
        QStringList l;
        for (const geracao::TEntradaRelatorio& e : relatorio.Entradas())
            for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias) {
                if (o->Registro != "C100" || (o->Campo != "CHV_NFE" && o->Campo != "COD_PART") ||
                    o->Documento.Vazio())
                    continue;
                EXPECT_TRUE(o->Providencia.contains(QString::fromUtf8("\"Registro C010\", \"Registro C100\", "
                                                                      "botão \"Editar\"")))
                    << o->Texto().toStdString();
                l << o->Documento.Numero + " " + o->Campo + (e.Recusa ? "" : " (outras)");
            }
        l.sort();
        return l.join(", ").toStdString();
    };
    const std::string esperado = "6001 CHV_NFE (outras), 6002 COD_PART, 6101 COD_PART";
    EXPECT_EQ(nomeados(dm->Relatorio()), esperado) << dm->Relatorio().Texto().toStdString();
    EXPECT_EQ(Txt(QStringLiteral("SELECT CONCAT(COD_SIT, '|', COALESCE(COD_PART, '')) FROM REGISTROC100 C JOIN "
                                 "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %1 AND "
                                 "C.NUM_DOC = '6102'").arg(id)),
              "02|");

    TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
    saida.SalvarArquivo();
    EXPECT_EQ(nomeados(saida.Relatorio()), esperado) << saida.Relatorio().Texto().toStdString();
}

// A person the ERP holds with its name and CNPJ, but not flagged as the document needs (a supplier not flagged
// FORNECEDOR, a customer not flagged CLIENTE), leaves the document without participant, as written: the report names
// the person as such, with its name and number, in the C100 and in the service's A100, and does not send the user to
// give a name it has.
TEST_F(ValoresIrregularesContribuicoes, APersonHeldOutsideItsRoleIsNamedAsSuchWithItsDocument)
{
    for (const char* sql : {
             "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
             "(93010, 'Distribuidora Sem Marca Ltda', '11.222.333/0001-81', 1, 0, 1), "
             "(93011, 'Comprador Fornecedor Ltda', '11.444.777/0001-61', 0, 1, 1)",
             "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, TIPO_ITEM, "
             "TIPO_PRODUTO, ICMS_CST_VENDA, STATUS) VALUES (93901, 'Manutencao', 9901, 'UN', '09', 1, 'SV', 1)",
             "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
             "MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, SERVICOSVALOR) VALUES "
             "(93005, 0, 0, 1, 1, 93010, 9901, '55', '1', 6003, '41241111222333000181550010000060031000000013', "
             "'2024-11-08 10:00:00', 90, 50, 40), "
             "(93006, 3, 0, 3, 1, 93011, 9902, '55', '1', 6103, '41241112345678000190550010000061031000000010', "
             "'2024-11-08 11:00:00', 80, 80, 0)",
             "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
             "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, "
             "COFINSCST, COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
             "(93051, 93005, 99001, 9902, 9901, 1, '7891000315507', 1, 50, '50', 50, 1.65, 0.83, '50', 50, 7.6, 3.8), "
             "(93052, 93005, 93901, 9902, 9901, 1, 'SERV-02', 1, 40, '50', 40, 1.65, 0.66, '50', 40, 7.6, 3.04), "
             "(93061, 93006, 99001, 9902, NULL, 1, '7891000315507', 1, 80, '01', 80, 1.65, 1.32, '01', 80, 7.6, "
             "6.08)"})
        amb.ExecErp(QString::fromUtf8(sql));
    const int id = Gerar(2);
    ASSERT_GT(id, 0);

    const struct {
        const char *numero, *registro, *nome, *numeroPessoa, *papel;
    } casos[] = {
        {"6003", "C100", "Distribuidora Sem Marca Ltda", "11.222.333/0001-81", "fornecedor"},
        {"6003", "A100", "Distribuidora Sem Marca Ltda", "11.222.333/0001-81", "fornecedor"},
        {"6103", "C100", "Comprador Fornecedor Ltda", "11.444.777/0001-61", "cliente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.registro);
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Documento.Numero == QLatin1String(c.numero) && (o.Campo == "COD_PART" || o.Registro == "0150"))
                notas << o.Registro + " " + o.Campo + ": " + o.Texto();
        // One note per register of the document (6003 is a C100 and an A100), on its participant, naming the
        // person and the flag it lacks.
        ASSERT_EQ(notas.size(), c.numero == std::string("6003") ? 2 : 1) << notas.join('\n').toStdString();
        const QStringList doRegistro = notas.filter(QLatin1String(c.registro) + " COD_PART");
        ASSERT_EQ(doRegistro.size(), 1) << notas.join('\n').toStdString();
        const QString& nota = doRegistro.front();
        EXPECT_TRUE(nota.contains(QString::fromUtf8("%1 (CNPJ/CPF %2), está cadastrada no ERP, mas não como %3")
                                      .arg(QString::fromUtf8(c.nome), QString::fromUtf8(c.numeroPessoa),
                                           QString::fromUtf8(c.papel))))
            << nota.toStdString();
        EXPECT_FALSE(notas.join('\n').contains(QStringLiteral("pessoa sem nome"))) << notas.join('\n').toStdString();
        // What to do is the one wording of a document without participant (the save's below, EFD ICMS/IPI's).
        EXPECT_TRUE(nota.contains(camposc100::ProvidenciaParticipante(
            geracao::TEscrituracao::Contribuicoes, QLatin1String(c.registro),
            c.papel == std::string("cliente") ? camposc100::TPapel::Cliente : camposc100::TPapel::Fornecedor)))
            << nota.toStdString();
    }
    // The save of the filing names the same C100 in the same words.
    {
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        saida.SalvarArquivo();
        for (const auto& [numero, papel] :
             {std::pair{"6003", camposc100::TPapel::Fornecedor}, std::pair{"6103", camposc100::TPapel::Cliente}}) {
            QStringList notas;
            for (const geracao::TOcorrenciaGeracao& o : saida.Relatorio().Ocorrencias())
                if (o.Registro == "C100" && o.Campo == "COD_PART" && o.Documento.Numero == QLatin1String(numero))
                    notas << o.Providencia;
            ASSERT_EQ(notas.size(), 1) << numero << "\n" << saida.Relatorio().Texto().toStdString();
            EXPECT_TRUE(notas.front().contains(camposc100::ProvidenciaParticipante(
                geracao::TEscrituracao::Contribuicoes, QStringLiteral("C100"), papel)))
                << notas.front().toStdString();
        }
    }
    const auto recusada = [this](const char* registro) {
        for (const geracao::TEntradaRelatorio& e : dm->Relatorio().Entradas())
            for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
                if (o->Registro == QLatin1String(registro) && o->Campo == "COD_PART" &&
                    o->Providencia.contains(QStringLiteral("mas não como")))
                    return e.Recusa;
        return false;
    };
    EXPECT_TRUE(recusada("C100"));
    EXPECT_TRUE(recusada("A100"));

    // What is written does not change: the documents go without participant, and no 0150 of those persons.
    EXPECT_EQ(Txt(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(C.NUM_DOC, '|', COALESCE(C.COD_PART, '')) ORDER BY "
                                 "C.NUM_DOC) FROM REGISTROC100 C JOIN REGISTROC010 E USING (RegistroC010Id) WHERE "
                                 "E.Registro0000Id = %1 AND C.NUM_DOC IN ('6003', '6103')").arg(id)),
              "6003|,6103|");
    EXPECT_EQ(Txt(QStringLiteral("SELECT CONCAT(COUNT(*), '|', COALESCE(MAX(A.COD_PART), '')) FROM REGISTROA100 A "
                                 "JOIN REGISTROA010 E USING (RegistroA010Id) WHERE E.Registro0000Id = %1 AND "
                                 "A.NUM_DOC = 6003").arg(id)),
              "1|");
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1 AND NOME IN "
                                 "('Distribuidora Sem Marca Ltda', 'Comprador Fornecedor Ltda')").arg(id)),
              0);
}

// A bill whose issued value the ERP lost: its C500 and the C501/C505 of its credit take the amount paid, which
// the ERP still holds, named with that value, as EFD ICMS/IPI names its bills.
TEST_F(ValoresIrregularesContribuicoes, ABillWhoseIssuedValueIsLostTakesTheAmountPaidAndIsNamed)
{
    amb.ExecErp(QStringLiteral(
        "INSERT INTO DUPLICATA (DUPLICATA_CONTROLE, OPERACAO, STATUS, NF_CONTROLE, PESSOA_CONTROLE, MODELODOCUMENTO, "
        "NUMERO, NUMERODOCUMENTO, EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, VALORPISENTRADA, "
        "CSTPISENTRADA, BASECALCULOPISENTRADA, ALIQUOTAPISENTRADA, VALORCOFINSENTRADA, CSTCOFINSENTRADA, "
        "BASECALCULOCOFINSENTRADA, ALIQUOTACOFINSENTRADA, NATUREZABASECREDITO) VALUES (93003, 1, 1, NULL, 99001, "
        "'06', '5003', 5003, '2024-11-04', '2024-11-14 10:00:00', NULL, 150, 2.48, '50', 150, 1.65, 11.4, '50', 150, "
        "7.6, '04')"));
    const int id = Gerar(1);
    ASSERT_GT(id, 0);
    const QString c500 = QStringLiteral("FROM REGISTROC500 C JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                        "E.RegistroC010Id WHERE E.Registro0000Id = %1 AND C.NUM_DOC = '5003'")
                             .arg(id);
    EXPECT_DOUBLE_EQ(Num("SELECT C.VL_DOC " + c500), 150);
    for (const char* filho : {"C501", "C505"})
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT F.VL_ITEM FROM REGISTRO%1 F JOIN REGISTROC500 C USING "
                                            "(RegistroC500Id) JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                            "E.RegistroC010Id WHERE E.Registro0000Id = %2 AND C.NUM_DOC = '5003'")
                                 .arg(QLatin1String(filho))
                                 .arg(id)),
                         150)
            << filho;
    QStringList notas;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Registro == "C500" && o.Campo == "VL_DOC")
            notas << o.Texto();
    ASSERT_EQ(notas.size(), 1) << notas.join('\n').toStdString();
    EXPECT_TRUE(notas.front().contains(
        QStringLiteral("conta sem o valor emitido (VALOREMITIDO) no ERP: gravado o valor pago, 150")))
        << notas.front().toStdString();
}

// A PIS or COFINS rate the layout's field cannot hold (N 8,4: at most 999,9999) is written as the ERP keeps it and
// named with its document and item as what the validator refuses, in the individual form's C170 and in the CF-e's
// consolidated C870 alike; the sound rates beside it are not named.
TEST_F(ValoresIrregularesContribuicoes, ARateTheFieldCannotHoldIsNamedWithItsItem)
{
    amb.ExecErp(QStringLiteral("UPDATE NFITEM SET PISBASECALCULO = 20, PISALIQUOTA = 1800, PISVALOR = 360 WHERE "
                               "NFITEM_CONTROLE = 93015"));
    amb.ExecErp(QStringLiteral("UPDATE CAIXACUPOMITEM SET COFINSALIQUOTA = 1200 WHERE CAIXACUPOMITEM_CONTROLE = 93011"));
    const int id = Gerar(2);
    ASSERT_GT(id, 0);
    QStringList nomeadas;
    for (const geracao::TEntradaRelatorio& e : dm->Relatorio().Entradas())
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
            if (o->Campo.startsWith(QLatin1String("ALIQ_"))) {
                EXPECT_TRUE(e.Recusa) << o->Texto().toStdString();
                EXPECT_TRUE(o->Providencia.contains(QString::fromUtf8("no máximo 999,9999")))
                    << o->Texto().toStdString();
                nomeadas << QStringLiteral("%1 %2 item %3 %4").arg(o->Registro, o->Campo).arg(o->Item).arg(o->Valor);
            }
    nomeadas.sort();
    EXPECT_EQ(nomeadas.join(", ").toStdString(), "C170 ALIQ_PIS item 5 1800, C870 ALIQ_COFINS item 1 1200")
        << dm->Relatorio().Texto().toStdString();
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT D.ALIQ_PIS FROM REGISTROC170 D JOIN REGISTROC100 C USING "
                                        "(RegistroC100Id) JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id "
                                        "WHERE E.Registro0000Id = %1 AND C.NUM_DOC = '6001' AND D.NUM_ITEM = 5")
                             .arg(id)),
                     1800);
}

// The filing stores the code of the layout its period's file is written in.
TEST_F(ValoresIrregularesContribuicoes, TheFilingStoresTheLayoutVersionOfItsPeriod)
{
    const struct {
        int ano, mes;
        const char* versao;
    } casos[] = {{2011, 6, "002"}, {2012, 7, "003"}, {2018, 11, "004"}, {2019, 1, "005"}, {2024, 11, "006"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano * 100 + c.mes);
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const TDateTime ini = EncodeDate(c.ano, c.mes, 1), fim = DateOf(EndOfTheMonth(ini));
        dm->_AbreQuery(ini, fim, true);
        const int id = dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), 2, 1, "1", "9", 1, 0, false, true);
        EXPECT_EQ(Txt(QStringLiteral("SELECT COD_VER FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)),
                  QString::fromLatin1(c.versao));
    }
}

// Every route the month's reports give (the generation's, the recalculation's and the save's, of both forms of
// bookkeeping) is walked in the editor the edit command opens on the filing: each leads down its tabs to a list and
// button the editor shows. The CT-e the company took (model 57) belongs to block D, which the editor has no list of:
// its note gives no route, says the document stays out of this file and what to mend in the ERP.
TEST_F(ValoresIrregularesContribuicoes, EveryRouteOfItsReportsIsOneTheEditorOffers)
{
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
                "(93101, 0, 0, 1, 1, 99001, 9901, '57', '1', 7001, '2024-11-06 10:00:00', 90)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST) VALUES "
                "(93111, 93101, 99001, 9902, 9901, 1, '7891000315507', 1, 90, '50', '50')");
    // An entry item without CST: named with the route to the item's register.
    EntradaSemCST();

    for (const int apuracao : {1, 2}) {
        SCOPED_TRACE(apuracao == 1 ? "consolidada" : "individual");
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const int id = Gerar(apuracao);
        ASSERT_GT(id, 0);
        const QString geracao = dm->Relatorio().Texto();

        QStringList cte;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Documento.Numero == "7001")
                cte << o.Texto();
        ASSERT_EQ(cte.size(), 1) << geracao.toStdString();
        EXPECT_EQ(cte[0].toStdString(),
                  "Documento modelo 57, série 1, número 7001, de 06/11/2024 - registro C100, campo COD_MOD, valor "
                  "\"57\": documento de entrada de um modelo que o registro C100 não admite (nas entradas, 01, 1B, 04 "
                  "e 55): não gerado; o seu modelo é escriturado no registro D100, do bloco D, que nem a geração nem "
                  "o editor da escrituração fazem: o documento fica fora deste arquivo; se o modelo está errado no "
                  "ERP, corrija-o lá, para as próximas escriturações, e, nesta, lance-o no editor da escrituração: "
                  "aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Adicionar\"");
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 C JOIN REGISTROC010 E USING (RegistroC010Id) "
                                     "WHERE E.Registro0000Id = %1 AND C.NUM_DOC = '7001'").arg(id)),
                  0);

        const QString recalculo = epctest::RecalcularComoOComando(id)->Relatorio().Texto();
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        saida.SalvarArquivo();
        const QString gravacao = saida.Relatorio().Texto();

        // The editor as the edit command opens it on the filing.
        dm->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
        dm->Tbl0000->SetFiltered(true);
        TFrmArquivoSpeedFiscalPISCOFINS editor(*dm, nullptr);
        const QString relatorios = geracao + u'\n' + recalculo + u'\n' + gravacao;
        EXPECT_GE(rotastest::RotasDoTexto(relatorios).size(), 8u) << relatorios.toStdString();
        EXPECT_EQ(rotastest::ConferirRotas(editor, relatorios).join('\n').toStdString(), "")
            << relatorios.toStdString();
    }
}

} // namespace
