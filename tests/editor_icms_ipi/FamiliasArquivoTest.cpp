// The register families beyond the plain invoice: fiscal-printer reductions, CF-e SAT, transport documents,
// ST obligations and the 1010 indicators, each against lines written by hand from the layout.
#include "ArquivoTestSupport.h"

#include "platform/core/Exceptions.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace arquivotest;

namespace {

// One 44-character key, used for C100's CHV_NFE and C800's CHV_CFE.
const QString kChave = "35240111222333000181590009000012340001234567";

int ArquivoComFamilias(Ambiente& a)
{
    // January 2024, version "018". Reading the values against the columns, blocks C, D, E and 1
    // are stored with indicator 0 and the others with 1.
    const int id = a.NovoArquivo(
        "COD_VER, DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_MUN, PerfilArquivo, IND_ATIV, "
        "Regstro0001IND_MOV, RegistroB001IND_MOV, RegistroC001IND_MOV, RegistroD001IND_MOV, RegistroE001IND_MOV, "
        "RegistroG001IND_MOV, RegistroH001IND_MOV, RegistroK001IND_MOV, Registro1001IND_MOV",
        "'018', '2024-01-01', '2024-01-31', 'EMPRESA', '11222333000181', 'SP', '3550308', 0, 1, "
        "1, 1, 0, 0, 0, 1, 1, 1, 0");
    const QString f = QString::number(id);

    // An invoice with own-transport freight and a long C110 text.
    const int c100 = a.Inserir("REGISTROC100",
                               "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, "
                               "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_MERC, IND_FRT",
                               f + ", 1, 0, 'C001', '55', '00', '1', '77', '" + kChave.left(20) + kChave.mid(20) +
                                   "', '2024-01-08', '2024-01-08', 10, 0, 10, 3");
    // The server builds 300 characters: 100 "a", a "|", then 199 "b". The file's C110 keeps 255
    // characters with the "|" turned into "-": 100 + 1 + 154.
    a.Inserir("REGISTROC110", "RegistroC100Id, COD_INF, TXT_COMPL",
              QString::number(c100) + ", 'INF1', CONCAT(REPEAT('a', 100), '|', REPEAT('b', 199))");

    // Printers: the filing's C001 row, one reduction with two C410 rows, a C420 with its C425, a cancelled
    // coupon and a C490.
    const int c001 = a.Inserir("REGISTROC001", "Registro0000Id, IND_MOV", f + ", 1");
    const int c400 = a.Inserir("REGISTROC400", "RegistroC001Id, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX",
                               QString::number(c001) + ", '2D', 'MP-4000', 'BE0123456789', 1");
    // The reduction of 10 January has CRO 1, CRZ 25 and last coupon 1234. The file pads these to
    // 3, 6 and 9 digits: 001, 000025, 000001234.
    const QString r = QString::number(a.Inserir("REGISTROC405",
                                                "RegistroC400Id, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, VL_BRT",
                                                QString::number(c400) + ", '2024-01-10', 1, 25, 1234, 50000, 300"));
    a.Inserir("REGISTROC410", "RegistroC405Id, VL_PIS, VL_COFINS", r + ", 1.98, 9.12");
    // A second C410 under the same reduction. The expected lines below hold a single C410, the one
    // with 1,98 and 9,12.
    a.Inserir("REGISTROC410", "RegistroC405Id, VL_PIS, VL_COFINS", r + ", 7, 7");
    const int c420 = a.Inserir("REGISTROC420", "RegistroC405Id, COD_TOT_PAR, VLR_ACUM_TOT, NR_TOT",
                               r + ", 'T1800', 300, 1");
    a.Inserir("REGISTROC425", "RegistroC420Id, COD_ITEM, QTD, UNID, VL_ITEM, VL_PIS, VL_COFINS",
              QString::number(c420) + ", 'P001', 30, 'UN', 300, 1.98, 9.12");
    // A cancelled coupon with COD_SIT 2, written "02". Its number is padded to 9 digits, and its
    // value fields are written empty.
    a.Inserir("REGISTROC460", "RegistroC405Id, COD_MOD, COD_SIT, NUM_DOC, DT_DOC, VL_DOC, VL_PIS, VL_COFINS",
              r + ", '2D', 2, 1234, '2024-01-10', 0, 0, 0");
    a.Inserir("REGISTROC490", "RegistroC405Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS",
              r + ", '000', '5102', 18, 300, 300, 54");

    // CF-e SAT: a coupon whose buyer's document is stored short, and a daily summary.
    const int c800 = a.Inserir("REGISTROC800",
                               "Registro0000Id, COD_MOD, COD_SIT, NUM_CFE, DT_DOC, VL_CFE, VL_PIS, VL_COFINS, CNPJ_CPF, "
                               "NR_SAT, CHV_CFE, VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS, VL_PIS_ST, VL_COFINS_ST",
                               f + ", '59', '00', 123, '2024-01-15', 50, 0.83, 3.8, '12345', 900001234, '" + kChave +
                                   "', 0, 50, 0, 9, 0, 0");
    a.Inserir("REGISTROC850", "RegistroC800Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS",
              QString::number(c800) + ", '000', '5102', 18, 50, 50, 9");
    const int c860 = a.Inserir("REGISTROC860", "Registro0000Id, COD_MOD, NR_SAT, DT_DOC, DOC_INI, DOC_FIM",
                               f + ", '59', '900001234', '2024-01-15', '000100', '000200'");
    a.Inserir("REGISTROC890", "RegistroC860Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS",
              QString::number(c860) + ", '000', '5102', 18, 100, 100, 18");

    // A transport document without freight charge.
    a.Inserir("REGISTROD100",
              "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC, DT_A_P, VL_DOC, "
              "IND_FRT, VL_SERV",
              f + ", 0, 1, 'T001', '57', 0, '1', '55', '2024-01-03', '2024-01-03', 100, 9, 100");

    // ST obligation with "other" process origin.
    const int e200 = a.Inserir("REGISTROE200", "Registro0000Id, DT_INI, DT_FIN, UF, IND_MOV_ST",
                               f + ", '2024-01-01', '2024-01-31', 'MG', 1");
    // Stored COD_OR "999" is kept as typed. IND_PROC 9 is the "other" origin and is written as 9.
    a.Inserir("REGISTROE250", "RegistroE200Id, COD_OR, VL_OR, DT_VCTO, COD_REC, NUM_PROC, IND_PROC, MES_REF",
              QString::number(e200) + ", '999', 25, '2024-02-09', '100099', '123', 9, '012024'");

    // IND_CCRF is a single blank and is written "N". The expected 1010 line also writes "N" for
    // every indicator not stored here.
    a.Inserir("REGISTRO1010", "Registro0000Id, IND_EXP, IND_CCRF", f + ", 'S', ' '");
    return id;
}

// Keeps the lines that start with the prefix, in file order.
QStringList ComPrefixo(const QStringList& linhas, const QString& prefixo)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

// Fields are counted after splitting on "|": index 0 is the empty text before the first bar and 1
// is the register. For C100, 6 is COD_SIT and 17 is IND_FRT. Any count other than one line returns
// "(n lines)", so the failure shows how many there were.
QString Campo(const QStringList& linhas, const QString& registro, int campo)
{
    const QStringList l = ComPrefixo(linhas, "|" + registro + "|");
    return l.size() == 1 ? l.first().split(u'|').value(campo) : QStringLiteral("(%1 lines)").arg(l.size());
}

} // namespace

TEST(FamiliasArquivo, PrintersSatTransportAndIndicatorsFromStoredRows)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    a.AbrirModulos(ArquivoComFamilias(a));
    const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());

    // Invoice: stored freight 3 is the sender's own transport.
    EXPECT_EQ(Campo(arquivo, "C100", 6), "00");
    // The stored freight code 3 is written unchanged on the invoice.
    EXPECT_EQ(Campo(arquivo, "C100", 17), "3");
    EXPECT_EQ(ComPrefixo(arquivo, "|C110|"),
              QStringList{"|C110|INF1|" + QString(100, u'a') + "-" + QString(154, u'b') + "|"});

    // In file order: C405 pads its counters, C420 writes NR_TOT as "01", and the cancelled C460
    // keeps only model, situation, number and date.
    const QStringList impressoras = {
        "|C400|2D|MP-4000|BE0123456789|1|",
        "|C405|10012024|001|000025|000001234|50000,00|300,00|",
        "|C410|1,98|9,12|",
        "|C420|T1800|300,00|01||",
        "|C425|P001|30,000|UN|300,00|1,98|9,12|",
        "|C460|2D|02|000001234|10012024||||||",
        "|C490|000|5102|18,00|300,00|300,00|54,00||",
    };
    // The "|C4" prefix gathers C400 to C490 in file order, so this checks both content and order.
    EXPECT_EQ(ComPrefixo(arquivo, "|C4"), impressoras);

    const QStringList sat = {
        "|C800|59|00|000123|15012024|50,00|0,83|3,80|00000012345|900001234|" + kChave + "|0,00|50,00|0,00|9,00|0,00|0,00|",
        "|C850|000|5102|18,00|50,00|50,00|9,00||",
        "|C860|59|900001234|15012024|000100|000200|",
        "|C890|000|5102|18,00|100,00|100,00|18,00||",
    };
    EXPECT_EQ(ComPrefixo(arquivo, "|C8"), sat);

    EXPECT_EQ(Campo(arquivo, "D100", 17), "9");
    EXPECT_EQ(Campo(arquivo, "E250", 7), "9");
    // E210's IND_MOV_ST comes from the E200 row's stored 1.
    EXPECT_EQ(Campo(arquivo, "E210", 2), "1");
    EXPECT_EQ(ComPrefixo(arquivo, "|1010|"), QStringList{"|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"});

    // The stored counts match the file whatever the families.
    const int linhasC = ComPrefixo(arquivo, "|C").size();
    // "|C" matches every block C line, C001 and C990 included, and C990 counts itself.
    EXPECT_EQ(Campo(arquivo, "C990", 2), QString::number(linhasC));
    EXPECT_EQ(Campo(arquivo, "9999", 2), QString::number(arquivo.size()));
}

// The printer rows hang from the filing's own C001 row; they are written whatever that row's indicator says.
TEST(FamiliasArquivo, PrinterRegistersAreWrittenWhenStored)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoComFamilias(a);
    // This sets the filing's own REGISTROC001 row to 0. The filing's C001 indicator was already 0
    // in ArquivoComFamilias.
    a.Sped("UPDATE REGISTROC001 SET IND_MOV = 0 WHERE Registro0000Id = " + QString::number(id));
    a.AbrirModulos(id);
    const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());

    // All 7 C4 lines are still written, and each of the 7 registers gets its own 9900 row.
    EXPECT_EQ(ComPrefixo(arquivo, "|C4").size(), 7);
    EXPECT_EQ(ComPrefixo(arquivo, "|9900|C4").size(), 7);
}

// The printer's registers the validator refuses are named among the refusals as the file checker finds them, with the
// line and what to do in this filing (its rows come from the printer's files or the editor, never from the ERP): a
// reduction Z with a counter not above zero, on the first such counter, with its day; a printer without serial
// number or model, by its model and till. The file writes what is stored.
TEST(FamiliasArquivo, PrinterRegistersTheValidatorRefusesAreNamedWithWhatToDo)
{
    VIREO_REQUIRE_SERVER();
    const QString contadores = QString::fromUtf8(
        "Redução Z sem os contadores da impressora: o validador recusa o arquivo enquanto CRO, CRZ e NUM_COO_FIN não "
        "forem maiores que zero. Digite os contadores da redução Z, como a leitura Z da impressora os dá, no editor da "
        "escrituração: aba \"Bloco C\", \"Registro C400\", \"Registro C405\", botão \"Editar\".");
    const QString serie = QString::fromUtf8(
        " sem número de série: campo obrigatório gravado vazio, que o validador recusa. Digite-o no editor da "
        "escrituração: aba \"Bloco C\", \"Registro C400\", botão \"Editar\".");
    const QString modelo = QString::fromUtf8(
        " sem modelo: campo obrigatório gravado vazio, que o validador recusa. Digite-o no editor da escrituração: aba "
        "\"Bloco C\", \"Registro C400\", botão \"Editar\".");
    // Describes the reduction's document by model, printer serial number and day. Each C405 entry
    // starts with this text.
    const QString dia = QString::fromUtf8("Documento modelo 2D, série BE0123456789, de 10/01/2024 - registro C405, ");
    // The checker's words of the register's line (%1), then what to do.
    const QString zero = QString::fromUtf8(
        "contador %2 zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores que zero (1 linha; a primeira é a linha "
        "%1, referente a BE0123456789). ");
    const QString vazio = QString::fromUtf8("campo obrigatório vazio (1 linha; a primeira é a linha %1). ");
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* valores;  // SET of the table's row
        const char* linha;    // the register's line in the file
        QStringList notas;    // the report's printer entries (%1: that line's number), in the order of the file
    };
    // A NULL counter is written as zeros and reported with value "0". CRO = 1 restores every
    // counter and gives no entry. With both C400 fields empty there are two entries, ECF_MOD
    // before ECF_FAB, and the printer is then described without its model.
    const Caso casos[] = {
        {"contadores vazios", "REGISTROC405", "CRO = NULL, CRZ = NULL, NUM_COO_FIN = NULL",
         "|C405|10012024|000|000000|000000000|50000,00|300,00|",
         {dia + "campo CRO, valor \"0\": " + zero.arg("%1", "CRO") + contadores}},
        {"CRO zero", "REGISTROC405", "CRO = 0", "|C405|10012024|000|000025|000001234|50000,00|300,00|",
         {dia + "campo CRO, valor \"0\": " + zero.arg("%1", "CRO") + contadores}},
        {"CRZ zero", "REGISTROC405", "CRZ = 0", "|C405|10012024|001|000000|000001234|50000,00|300,00|",
         {dia + "campo CRZ, valor \"0\": " + zero.arg("%1", "CRZ") + contadores}},
        {"último cupom zero", "REGISTROC405", "NUM_COO_FIN = 0", "|C405|10012024|001|000025|000000000|50000,00|300,00|",
         {dia + "campo NUM_COO_FIN, valor \"0\": " + zero.arg("%1", "NUM_COO_FIN") + contadores}},
        {"contadores informados", "REGISTROC405", "CRO = 1", "|C405|10012024|001|000025|000001234|50000,00|300,00|",
         {}},
        {"impressora sem número de série", "REGISTROC400", "ECF_FAB = ' '", "|C400|2D|MP-4000||1|",
         {"registro C400, campo ECF_FAB: " + vazio + QString::fromUtf8("Impressora fiscal MP-4000 do caixa 1") +
          serie}},
        {"impressora sem número de série nem modelo", "REGISTROC400", "ECF_FAB = NULL, ECF_MOD = NULL",
         "|C400|2D|||1|",
         {"registro C400, campo ECF_MOD: " + vazio + "Impressora fiscal do caixa 1" + modelo,
          "registro C400, campo ECF_FAB: " + vazio + "Impressora fiscal do caixa 1" + serie}},
    };
    Ambiente a;
    const int id = ArquivoComFamilias(a);
    // The report's entries of the printer: those of C400 and C405.
    const auto daImpressora = [&a] {
        std::vector<geracao::TEntradaRelatorio> r;
        for (geracao::TEntradaRelatorio& e : a.saida->Relatorio().Entradas())
            if (e.Ocorrencias.front()->Registro == "C400" || e.Ocorrencias.front()->Registro == "C405")
                r.push_back(std::move(e));
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The UPDATE has no WHERE and changes every row of the table. At this point there is one
        // C400 and one C405.
        a.Sped(QStringLiteral("UPDATE %1 SET %2").arg(c.tabela, QString::fromUtf8(c.valores)));
        a.AbrirModulos(id);
        const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
        // Dropping the first 8 characters of the table name gives the register; for example,
        // "REGISTROC405" gives "C405".
        EXPECT_EQ(ComPrefixo(arquivo, QStringLiteral("|%1|").arg(QString::fromLatin1(c.tabela).mid(8))),
                  QStringList{QString::fromUtf8(c.linha)});
        // This is the 1-based line number that the report must quote. A missing line gives 0.
        const int linha = int(arquivo.indexOf(QString::fromUtf8(c.linha))) + 1;
        QStringList notas;
        for (const geracao::TEntradaRelatorio& e : daImpressora()) {
            EXPECT_TRUE(e.Recusa);
            notas << e.Texto();
        }
        // Good values are stored again after each case, so the next case changes one thing only.
        a.Sped("UPDATE REGISTROC400 SET ECF_MOD = 'MP-4000', ECF_FAB = 'BE0123456789'");
        a.Sped("UPDATE REGISTROC405 SET CRO = 1, CRZ = 25, NUM_COO_FIN = 1234");
        QStringList esperadas;
        for (const QString& n : c.notas)
            esperadas << n.arg(linha);
        // Both sides are joined and compared as std::string, so a mismatch prints both texts
        // whole.
        EXPECT_EQ(notas.join('\n').toStdString(), esperadas.join('\n').toStdString());
    }

    // Every day of the printer without counters: one entry, in the checker's words, each day beneath it.
    const QString c400 = a.SpedValor("SELECT MIN(RegistroC400Id) FROM REGISTROC400").toString();
    a.Inserir("REGISTROC405", "RegistroC400Id, DT_DOC, CRZ, GT_FIN, VL_BRT", c400 + ", '2024-01-11', 26, 50100, 100");
    a.Sped("UPDATE REGISTROC405 SET CRO = NULL");
    a.AbrirModulos(id);
    a.saida->SalvarArquivo();
    const std::vector<geracao::TEntradaRelatorio> entradas = daImpressora();
    // Both days fall under a single entry. On failure, the whole report is printed.
    ASSERT_EQ(entradas.size(), 1u) << a.saida->Relatorio().Texto().toStdString();
    QStringList dias;
    for (const geracao::TOcorrenciaGeracao* o : entradas.front().Ocorrencias)
        dias << o->Documento.Descricao();
    EXPECT_EQ(dias, QStringList({"modelo 2D, série BE0123456789, de 10/01/2024",
                                 "modelo 2D, série BE0123456789, de 11/01/2024"}));
    // The entry's text quotes the first line (10) and the two lines, and ends with the number of
    // documents.
    EXPECT_TRUE(entradas.front().Texto().startsWith(
        QString::fromUtf8("registro C405, campo CRO: contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN "
                          "maiores que zero (2 linhas; a primeira é a linha 10, referente a BE0123456789). ") +
        contadores + " (2 documentos)"))
        << entradas.front().Texto().toStdString();
}

TEST(FamiliasArquivo, StoredIndicatorOutsideItsCodesStopsTheFileWithTheRegisterNamed)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoComFamilias(a);
    // Block H now has movement, so H005 and H010 are written and converted.
    a.Sped("UPDATE REGISTRO0000 SET RegistroH001IND_MOV = 0 WHERE Registro0000Id = " + QString::number(id));
    const int h005 = a.Inserir("REGISTROH005", "Registro0000Id, DT_INV, VL_INV, MOT_INV",
                               QString::number(id) + ", '2023-12-31', 10, '01'");
    // IND_PROP 5 is stored outside that field's codes.
    a.Inserir("REGISTROH010", "RegistroH005Id, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP",
              QString::number(h005) + ", 'P001', 'UN', 1, 10, 10, 5");
    a.AbrirModulos(id);

    // If nothing is thrown, the message stays empty and the comparison below fails.
    QString mensagem;
    try {
        a.saida->SalvarArquivo();
    } catch (const Exception& e) {
        mensagem = e.Message();
    }
    EXPECT_EQ(Motivo(mensagem), "Registro H010 (código " + QString::number(a.SpedValor("SELECT MAX(RegistroH010Id) FROM REGISTROH010").toInt()) +
                            "), campo IND_PROP: o valor \"5\" não é um código do campo.");
    // The stored flag stays 0 after the refused conversion.
    EXPECT_EQ(a.SpedValor("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)).toInt(),
              0);
}

// Block C in passes of any size writes the same file: the printers' reductions continue under their printer
// across passes, a reduction with more items than a pass holds goes alone in its pass.
TEST(FamiliasArquivo, PassesOfAnySizeWriteTheSameFile)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoComFamilias(a);
    const QString f = QString::number(id);
    // Invoice n gets n items, with numbers 101 to 103. That gives 1 + 2 + 3 = 6 C170 rows.
    for (int n = 1; n <= 3; ++n) {
        const QString nota = QString::number(a.Inserir(
            "REGISTROC100", "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC",
            f + ", 1, 0, 'C001', '55', '00', '1', '" + QString::number(100 + n) + "', '2024-01-09'"));
        for (int i = 1; i <= n; ++i)
            a.Inserir("REGISTROC170", "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, VL_ITEM",
                      nota + ", " + QString::number(i) + ", 'P00" + QString::number(i) + "', 1, 10");
    }
    // A second printer and more reductions of the first, each with items under its totaliser and its coupon.
    const QString c001 = a.SpedValor("SELECT RegistroC001Id FROM REGISTROC001 WHERE Registro0000Id = " + f).toString();
    const QString primeira = a.SpedValor("SELECT MIN(RegistroC400Id) FROM REGISTROC400").toString();
    const QString segunda = QString::number(a.Inserir("REGISTROC400", "RegistroC001Id, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX",
                                                      c001 + ", '2D', 'MP-4000', 'BE9999', 2"));
    // Two more reductions for the first printer (CRZ 26 and 27) and one for the second (CRZ 5),
    // four C405 in all. Each gets one C420 and one C460, each with two items, so there are 6 C470.
    const std::pair<QString, int> reducoes[] = {{primeira, 26}, {primeira, 27}, {segunda, 5}};
    for (const auto& [impressora, crz] : reducoes) {
        const QString z = QString::number(a.Inserir("REGISTROC405",
                                                     "RegistroC400Id, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, VL_BRT",
                                                     impressora + ", '2024-01-11', 1, " + QString::number(crz) +
                                                         ", 2000, 60000, 20"));
        const QString tot = QString::number(
            a.Inserir("REGISTROC420", "RegistroC405Id, COD_TOT_PAR, VLR_ACUM_TOT, NR_TOT", z + ", 'T1800', 20, 1"));
        const QString cupom = QString::number(
            a.Inserir("REGISTROC460", "RegistroC405Id, COD_MOD, COD_SIT, NUM_DOC, DT_DOC, VL_DOC, VL_PIS, VL_COFINS",
                      z + ", '2D', 0, " + QString::number(crz) + ", '2024-01-11', 20, 0, 0"));
        for (int i = 1; i <= 2; ++i) {
            a.Inserir("REGISTROC425", "RegistroC420Id, COD_ITEM, QTD, UNID, VL_ITEM",
                      tot + ", 'P00" + QString::number(i) + "', 1, 'UN', 10");
            a.Inserir("REGISTROC470", "RegistroC460Id, COD_ITEM, QTD, UNID, VL_ITEM, CST_ICMS, CFOP",
                      cupom + ", 'P00" + QString::number(i) + "', 1, 'UN', 10, '000', '5102'");
        }
    }
    // A second CF-e with one C850, so block C has more than one C800 family across passes.
    const int c800 = a.Inserir("REGISTROC800", "Registro0000Id, COD_MOD, COD_SIT, NUM_CFE, DT_DOC, VL_CFE, NR_SAT",
                               f + ", '59', '00', 124, '2024-01-16', 10, 900001234");
    a.Inserir("REGISTROC850", "RegistroC800Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR",
              QString::number(c800) + ", '000', '5102', 18, 10");
    a.AbrirModulos(id);

    // The reference file is written with the writer's default pass sizes. Every other size must
    // give exactly these lines.
    const QStringList inteiro = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
    EXPECT_EQ(ComPrefixo(inteiro, "|C400|").size(), 2);
    EXPECT_EQ(ComPrefixo(inteiro, "|C405|").size(), 4);
    EXPECT_EQ(ComPrefixo(inteiro, "|C470|").size(), 6);
    EXPECT_EQ(ComPrefixo(inteiro, "|C170|").size(), 6);
    const struct {
        int registros, itens;
    } tamanhos[] = {{1, 1}, {2, 3}, {1, 1000}, {1000, 1}};
    for (const auto& t : tamanhos) {
        SCOPED_TRACE(QStringLiteral("%1 rows, %2 items").arg(t.registros).arg(t.itens).toStdString());
        // Both limits are changed on the same writer before each save. Each save rebuilds the
        // whole file.
        a.saida->RegistrosPorPassada = t.registros;
        a.saida->ItensPorPassada = t.itens;
        EXPECT_EQ(Ambiente::LinhasArquivo(a.saida->SalvarArquivo()), inteiro);
    }
}
