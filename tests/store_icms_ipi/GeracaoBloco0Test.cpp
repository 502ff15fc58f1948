// Block 0 builders of the generation on a filing of their own: layout version by date, participants, units,
// items, natures of operation and the two note registers, each found again by its key.
#include "StoreTestSupport.h"

#include "app_common/uSPEDConsts.h"
#include "platform/core/TDateTime.h"

#include <gtest/gtest.h>

using storetest::Ambiente;

// Lets googletest print a QString in a failed expectation as quoted text instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test gets a fresh environment with its registers open and a new filing for March 2024.
// Every row count is keyed to that filing's id.
class GeracaoBloco0Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->AbrirRegistros();
        // Rows of other filings in the same tables never change the counts, because Linhas filters
        // on this id.
        id = amb->NovoArquivo("2024-03-01");
    }
    void TearDown() override { amb.reset(); }

    // A participant row as the ERP queries give it.
    std::unique_ptr<Dataset> Pessoa(const QString& nome, const QString& sigla, const QString& documento)
    {
        // The query selects only literals, so no table is read. It yields one row with the columns
        // the 0150 builder reads. The padded BAIRRO and the dotted IE let the tests check that the
        // builder trims them and keeps only digits.
        auto p = std::make_unique<Dataset>(amb->dbSped.get(), "Pessoa");
        p->SetSQL(QString("SELECT '%1' AS NOME, '%2' AS SIGLA, '%3' AS CPF_CNPJ, '12.345' AS IE, '3550308' AS "
                          "CODIGOIBGE, '' AS SUFRAMA, 'Rua X' AS LOGRADOURO, '1' AS NUMERO, '' AS COMPLEMENTO, "
                          "' Centro ' AS BAIRRO")
                      .arg(nome, sigla, documento));
        p->Open();
        return p;
    }
    qlonglong Linhas(const QString& tabela) const
    {
        // The table name is pasted into the SQL as is, so pass only constant names.
        return amb->Sped(QString("SELECT COUNT(*) FROM %1 WHERE Registro0000Id = %2").arg(tabela).arg(id));
    }

    std::unique_ptr<Ambiente> amb;
    qlonglong id = 0;
};

// Each date is the last millisecond of its day, so a period is judged by its end. For example,
// 30/06/2012 still gives "005" while 31/07/2012 gives "006", and a date before 2009 still maps to
// "001".
TEST(GeracaoCodigoVersaoTest, LayoutVersionByThePeriodsEnd)
{
    const struct {
        int ano, mes, dia;
        const char* versao;
    } casos[] = {{2008, 12, 31, "001"}, {2009, 1, 1, "002"},   {2010, 12, 31, "003"}, {2011, 11, 30, "004"},
                 {2012, 3, 31, "005"},  {2012, 6, 30, "005"},  {2012, 7, 31, "006"},  {2012, 12, 31, "006"},
                 {2013, 1, 1, "007"},   {2016, 1, 31, "010"},  {2024, 3, 31, "018"},  {2026, 12, 31, "020"},
                 {2027, 1, 31, "021"},  {2031, 6, 30, "021"}};
    for (const auto& c : casos)
        EXPECT_EQ(TDMSPEDFiscal::CodigoVersaoLeiaute(EncodeDateTime(c.ano, c.mes, c.dia, 23, 59, 59, 999)),
                  QString::fromLatin1(c.versao))
            << c.ano << "-" << c.mes << "-" << c.dia;
}

TEST_F(GeracaoBloco0Test, ParticipantsAreFoundAgainByDocumentOrName)
{
    TDMSPEDFiscal& dm = *amb->dm;
    // Starting the line count at 5 shows the builder adds to it rather than setting it: three
    // inserts leave 8.
    dm.FLinhas0 = 5;
    EXPECT_EQ(dm.GerarRegistro0150(*Pessoa("Empresa A", "SP", "12.345.678/0001-90")), "000.001");
    // The same CNPJ without punctuation, under another name and a lowercase state, maps to the
    // first code. The document is compared by its digits.
    EXPECT_EQ(dm.GerarRegistro0150(*Pessoa("Empresa A Ltda", "sp", "12345678000190")), "000.001");
    EXPECT_EQ(dm.GerarRegistro0150(*Pessoa("Pessoa B", "PR", "123.456.789-01")), "000.002");
    // Without a document the name finds it, whatever the case.
    EXPECT_EQ(dm.GerarRegistro0150(*Pessoa("Sem Documento", "PR", "")), "000.003");
    EXPECT_EQ(dm.GerarRegistro0150(*Pessoa("SEM documento", "PR", "")), "000.003");
    EXPECT_EQ(Linhas("REGISTRO0150"), 3);
    EXPECT_EQ(dm.FLinhas0, 8);  // the builder counts what it inserts

    // An 11-digit document goes to CPF with CNPJ and IE left empty, even though the row gave an
    // IE. BAIRRO is trimmed, COD_PAIS is fixed at 1058, and COD_MUN comes from CODIGOIBGE.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE COD_PART = '000.002' AND CPF = '12345678901' "
                        "AND COALESCE(CNPJ, '') = '' AND COALESCE(IE, '') = '' AND BAIRRO = 'Centro' AND "
                        "COD_PAIS = '1058' AND COD_MUN = 3550308"),
              1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE COD_PART = '000.001' AND IE = '12345'"), 1);

    // The thousandth participant.
    dm.FContParticipante = 999;
    // Codes are the counter in six digits with a dot after the third, so the counter's next value,
    // 1000, gives "001.000".
    EXPECT_EQ(dm.GerarRegistro0150(*Pessoa("Mil", "SP", "98765432000110")), "001.000");
}

TEST_F(GeracaoBloco0Test, UnitsAreDescribedFromTheTableAndMatchedWithoutCase)
{
    TDMSPEDFiscal& dm = *amb->dm;
    EXPECT_EQ(dm.GerarRegistro0190("kg", ""), "kg");
    // An existing unit matched without case returns its stored spelling, and the new description
    // is not used.
    EXPECT_EQ(dm.GerarRegistro0190("KG", "Outra"), "kg");
    EXPECT_EQ(dm.GerarRegistro0190("LT", ""), "LT");
    EXPECT_EQ(dm.GerarRegistro0190("PCT", ""), "PCT");
    EXPECT_EQ(dm.GerarRegistro0190("CX", "Caixa com 12"), "CX");
    EXPECT_EQ(dm.GerarRegistro0190("", "Sem sigla"), "");  // no unit, no row
    EXPECT_EQ(Linhas("REGISTRO0190"), 4);
    auto descr = [this](const char* unid) {
        return amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO0190 WHERE UNID = '%1'").arg(unid));
    };
    // With no description given, known units take the table's text and an unknown one becomes
    // "Unidade " plus its code. A given description is stored as is.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0190 WHERE UNID = 'kg' AND DESCR = 'Quilograma'"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0190 WHERE UNID = 'LT' AND DESCR = 'Litro'"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0190 WHERE UNID = 'PCT' AND DESCR = 'Unidade PCT'"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0190 WHERE UNID = 'CX' AND DESCR = 'Caixa com 12'"), 1);
    // This count also relies on the database comparing 'KG' with 'kg' without case.
    EXPECT_EQ(descr("KG"), 1);  // one row for both spellings
}

TEST_F(GeracaoBloco0Test, ItemsAreRewrittenByTheirLatestDocumentAndRemovedOnRequest)
{
    TDMSPEDFiscal& dm = *amb->dm;
    dm.FLinhas0 = 0;
    // Passing criar as false sends a CEST of 0 and asks for the item's removal instead of its
    // creation.
    auto item = [&dm](const QString& nome, const QString& codigo, const QString& anp, bool criar = true) {
        return dm.ResgatarProdutoCodigo(nome, codigo, "UN", "", "27101259", "", "", "", anp, tiMercadoriaRevenda, 18,
                                        criar ? 1234567 : 0, criar);
    };
    EXPECT_EQ(item("Gasolina", "7891000315507", "320102001"), "7891000315507");
    EXPECT_EQ(item("Arruela", "ARR-01", ""), "ARR-01");
    EXPECT_EQ(item("Gasolina comum", "7891000315507", ""), "7891000315507");
    EXPECT_EQ(Linhas("REGISTRO0200"), 2);
    // The third call rewrote the description, but its empty fuel code left the stored COD_COMB in
    // place. A numeric code is copied to COD_BARRA, which stays empty for "ARR-01".
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0200 WHERE COD_ITEM = '7891000315507' AND COD_BARRA = "
                        "'7891000315507' AND DESCR_ITEM = 'Gasolina comum' AND UNID_INV = 'UN' AND TIPO_ITEM = '00' "
                        "AND ALIQ_ICMS = 0 AND CEST = 1234567 AND Registro0206COD_COMB = '320102001'"),
              1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0200 WHERE COD_ITEM = 'ARR-01' AND COALESCE(COD_BARRA, '') = ''"),
              1);
    // Two new items, their unit, the fuel code line.
    EXPECT_EQ(dm.FLinhas0, 4);

    // Removal finds "ARR-01" from "arr-01" and returns the code as passed.
    EXPECT_EQ(item("", "arr-01", "", false), "arr-01");
    EXPECT_EQ(Linhas("REGISTRO0200"), 1);
}

TEST_F(GeracaoBloco0Test, NaturesAndNotesKeepOneRowPerCode)
{
    TDMSPEDFiscal& dm = *amb->dm;
    EXPECT_EQ(dm.GerarRegistro0400("", "Nada"), "");
    // The CFOP keeps only its digits, so "5.102" and "5102" share one row.
    EXPECT_EQ(dm.GerarRegistro0400("5.102", "Venda"), "5102");
    EXPECT_EQ(dm.GerarRegistro0400("5102", "Outra"), "5102");
    EXPECT_EQ(Linhas("REGISTRO0400"), 1);

    EXPECT_EQ(dm.GerarRegistro0450("X", ""), "");
    // The code is cut to six characters. In the stored text a line break becomes a space and "|"
    // becomes "-".
    EXPECT_EQ(dm.GerarRegistro0450("INFCPL01", "Linha 1\r\nLinha|2"), "INFCPL");
    EXPECT_EQ(dm.GerarRegistro0450("INFCPL01", "Linha 1\r\nLinha|2"), "INFCPL");  // the same note again
    // The same first six characters for another text: the first free number, so no document points to a text
    // that is not its own.
    EXPECT_EQ(dm.GerarRegistro0450("INFCPL02", "Outro texto"), "000001");
    EXPECT_EQ(dm.GerarRegistro0450("infcpl", "Minusculas"), "infcpl");   // matched exactly
    EXPECT_EQ(Linhas("REGISTRO0450"), 3);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0450 WHERE BINARY COD_INF = 'INFCPL' AND TXT = 'Linha 1 Linha-2'"),
              1);

    // Unlike 0450, this builder keeps "|" and drops the line break without putting a space in its
    // place.
    EXPECT_EQ(dm.GerarRegistro0460("OBS1", "a|b\nc"), "OBS1");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0460 WHERE COD_OBS = 'OBS1' AND TXT = 'a|bc'"), 1);
}

} // namespace
