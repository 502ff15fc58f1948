// A "Salvar arquivo" that fails leaves the filing as it was: no written flag, no counts, the former 9900 rows,
// the user's pending values, and no unfinished file; a second run after the failure writes the whole file.
#include "ArquivoTestSupport.h"

#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace arquivotest;

namespace {

// These columns are stored on the filing row, including the former counts of 0990 and 9999. Estado
// can then tell whether a failed run overwrote them.
const char* const kColunas =
    "COD_VER, DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_MUN, PerfilArquivo, IND_ATIV, "
    "Regstro0001IND_MOV, RegistroB001IND_MOV, RegistroC001IND_MOV, RegistroD001IND_MOV, RegistroE001IND_MOV, "
    "RegistroG001IND_MOV, RegistroH001IND_MOV, RegistroK001IND_MOV, Registro1001IND_MOV, Registro0990QTD_LIN, "
    "Registro9999_QTD_LIN";

// A filing written before (counts 9 and 99, three 9900 rows) whose block E holds one E116.
int ArquivoComE116(Ambiente& a, const QString& codOr)
{
    // The filing holds March 2023 with version "017". Only E001 is stored with 0 among the block
    // indicators, which matches the written "|E001|0|" while every other block is written with 1.
    const int id = a.NovoArquivo(kColunas, "'017', '2023-03-01', '2023-03-31', 'EMPRESA', '11222333000181', 'SP', "
                                           "'3550308', 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 9, 99");
    const int e100 = a.Inserir("REGISTROE100", "Registro0000Id, DT_INI, DT_FIN",
                               QString::number(id) + ", '2023-03-01', '2023-03-31'");
    // codOr chooses the failure: "7" converts to "090", as the E116 line below shows, and "12" is
    // refused during writing.
    a.Inserir("REGISTROE116", "RegistroE100Id, COD_OR, VL_OR, DT_VCTO, COD_REC, MES_REF",
              QString::number(e100) + ", '" + codOr + "', 10, '2023-04-10', '046-2', '032023'");
    // These three former 9900 rows, with names that are not registers of the file, each carry
    // count 5. Any run that rewrote 9900 would replace them, and Estado would show it.
    for (const char* reg : {"XXXX", "YYYY", "ZZZZ"})
        a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", QString::number(id) + ", '" + reg + "', 5");
    return id;
}

// One text holds the flag, the 0990, E990 and 9999 counts and the company name, then the 9900
// names in insertion order. kAntes shows that the row's columns come out separated by "|".
QString Estado(Ambiente& a, int id)
{
    const QString f = QString::number(id);
    return a.SpedLinhas("SELECT SPEDGERADO, Registro0990QTD_LIN, RegistroE990QTD_LIN_E, Registro9999_QTD_LIN, "
                        "Empresa_NOME FROM REGISTRO0000 WHERE Registro0000Id = " + f)
               .join(u'/') +
           " 9900: " +
           a.SpedLinhas("SELECT REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f + " ORDER BY Registro9900Id")
               .join(u',');
}

// The written flag is 0, the counts are 9, 0 and 99, and the original name is kept. E990 is not
// among kColunas and reads 0.
const QString kAntes = "0|9|0|99|EMPRESA 9900: XXXX,YYYY,ZZZZ";

// This returns the thrown Exception's message. A run that throws nothing yields a text that no
// expected message matches, so the comparison fails readably.
QString MensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

QString Arquivo(Ambiente& a)
{
    // The file the writer would produce: under SPEDFiscal/ICMS, named after the stored CNPJ and
    // the period's first and last days as ddmmyyyy.
    return QDir(a.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_11222333000181_01032023_31032023.txt");
}

} // namespace

TEST(FalhaArquivo, OutputFolderThatCannotBeCreatedChangesNothing)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    // A valid COD_OR means the blocked folder is the only cause of failure.
    const int id = ArquivoComE116(a, "7");
    // A plain file where the output folder should be: no folder can be made there, whatever the user's rights.
    QFile bloqueio(QDir(a.pasta.path()).filePath("SPEDFiscal"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The modules are opened after the blocking file exists, so the writer meets it on its first
    // attempt.
    a.AbrirModulos(id);

    // The message names the folder path with "/" and the path of the blocking file in the
    // platform's native separators.
    EXPECT_EQ(MensagemDe([&] { a.saida->SalvarArquivo(); }),
              "Não foi possível criar a pasta " + QDir(a.pasta.path()).filePath("SPEDFiscal/ICMS/") +
                  ".\n\nMotivo: há um arquivo no lugar da pasta \"" +
                  QDir::toNativeSeparators(QDir(a.pasta.path()).filePath("SPEDFiscal")) + "\"");
    EXPECT_EQ(Estado(a, id), kAntes);
    EXPECT_EQ(a.dm->Tbl0000->State(), dsBrowse);
    // The dataset still shows the three former 9900 rows; none were deleted in memory.
    EXPECT_EQ(a.dm->Tbl9900->RecordCount(), 3);
}

TEST(FalhaArquivo, ErrorWhileTheBlocksAreWrittenLeavesNoFileAndTheFilingAsItWas)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoComE116(a, "12");  // no code at position 12
    a.AbrirModulos(id);
    Dataset& t = *a.dm->Tbl0000;
    t.Edit();
    t.FieldByName("Empresa_NOME").SetAsString("EMPRESA NOVA");
    // Every show or hide of the progress panel is recorded. A failing run must still hide what it
    // showed.
    std::vector<bool> painel;
    a.saida->OnPainelProgresso = [&](bool visivel) { painel.push_back(visivel); };

    // The message names the register, its row and the field.
    const QString e116 = a.SpedValor("SELECT MAX(RegistroE116Id) FROM REGISTROE116").toString();
    // The only E116 stored is the maximum id, so the message must carry that stored key.
    EXPECT_EQ(Motivo(MensagemDe([&] { a.saida->SalvarArquivo(); })),
              "Registro E116 (código " + e116 + "), campo COD_OR: o valor \"12\" não é um código do campo.");
    EXPECT_FALSE(QFileInfo::exists(Arquivo(a)));
    EXPECT_EQ(Estado(a, id), kAntes);
    // The panel is shown once and hidden once: the failure path does not leave it visible.
    EXPECT_EQ(painel, (std::vector<bool>{true, false}));
    // The pending edit is the user's: still there, not posted.
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Empresa_NOME").AsString(), "EMPRESA NOVA");
    // The writer is no longer running after the failure, so a second run is not refused.
    EXPECT_FALSE(a.saida->EmExecucao());
}

TEST(FalhaArquivo, ErrorWhileStoringTheCountsRollsEverythingBackAndASecondRunWritesTheWholeFile)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    // A valid COD_OR: the blocks are written, and the failure comes only when the counts are
    // stored.
    const int id = ArquivoComE116(a, "7");
    // The server refuses the fourth new 9900 row, after the former rows were deleted and three new ones stored.
    a.Sped("CREATE TRIGGER REGISTRO9900_FALHA BEFORE INSERT ON REGISTRO9900 FOR EACH ROW "
           "BEGIN IF NEW.REG_BLC = '0990' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; END IF; END");
    a.AbrirModulos(id);
    Dataset& t = *a.dm->Tbl0000;
    t.Edit();
    t.FieldByName("Empresa_NOME").SetAsString("EMPRESA NOVA");

    // The server's own text from the trigger reaches the user's message.
    EXPECT_NE(MensagemDe([&] { a.saida->SalvarArquivo(); }).indexOf("falha de teste"), -1);
    EXPECT_FALSE(QFileInfo::exists(Arquivo(a)));
    EXPECT_EQ(Estado(a, id), kAntes);
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Empresa_NOME").AsString(), "EMPRESA NOVA");
    // The in-memory filing row shows the stored values again, flag 0 and count 99, not the counts
    // of the failed run.
    EXPECT_EQ(t.FieldByName("SPEDGERADO").AsInteger(), 0);
    EXPECT_EQ(t.FieldByName("Registro9999_QTD_LIN").AsInteger(), 99);
    EXPECT_EQ(a.dm->Tbl9900->RecordCount(), 3);
    // The connection holds no open transaction after the rollback.
    EXPECT_FALSE(a.dbSped->InTransaction());

    // Once the cause is gone, the same editor writes a new, whole file.
    a.Sped("DROP TRIGGER REGISTRO9900_FALHA");
    // The same writer object that failed writes the file now.
    const QString nome = a.saida->SalvarArquivo();
    const QStringList arquivo = Ambiente::LinhasArquivo(nome);
    // E990 counts E001 to E990 (5 lines). There are 26 register names, so 26 rows of 9900. 9990
    // counts 9001, those 26 rows, 9990 and 9999, which makes 29. 9999 counts all 51 lines.
    const QStringList esperado = {
        "|0000|017|0|01032023|31032023|EMPRESA NOVA|11222333000181||SP||3550308|||B|1|",
        "|0001|1|",
        "|0990|3|",
        "|B001|1|",
        "|B990|2|",
        "|C001|1|",
        "|C990|2|",
        "|D001|1|",
        "|D990|2|",
        "|E001|0|",
        "|E100|01032023|31032023|",
        "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
        "|E116|090|10,00|10042023|046-2|||||032023|",
        "|E990|5|",
        "|G001|1|",
        "|G990|2|",
        "|H001|1|",
        "|H990|2|",
        "|K001|1|",
        "|K990|2|",
        "|1001|1|",
        "|1990|2|",
        "|9001|0|",
        "|9900|0000|1|", "|9900|0001|1|", "|9900|0990|1|", "|9900|B001|1|", "|9900|B990|1|",
        "|9900|C001|1|", "|9900|C990|1|", "|9900|D001|1|", "|9900|D990|1|", "|9900|E001|1|",
        "|9900|E100|1|", "|9900|E110|1|", "|9900|E116|1|", "|9900|E990|1|", "|9900|G001|1|",
        "|9900|G990|1|", "|9900|H001|1|", "|9900|H990|1|", "|9900|K001|1|", "|9900|K990|1|",
        "|9900|1001|1|", "|9900|1990|1|", "|9900|9001|1|", "|9900|9900|26|", "|9900|9990|1|",
        "|9900|9999|1|",
        "|9990|29|",
        "|9999|51|",
    };
    EXPECT_EQ(arquivo, esperado);
    // After success the flag is 1, the counts are those of the file, the pending name is posted,
    // and the three former 9900 rows are replaced by one row per register in file order.
    EXPECT_EQ(Estado(a, id),
              "1|3|5|51|EMPRESA NOVA 9900: 0000,0001,0990,B001,B990,C001,C990,D001,D990,E001,E100,E110,E116,E990,"
              "G001,G990,H001,H990,K001,K990,1001,1990,9001,9900,9990,9999");
}

// Block K's rules are checked as the writer writes, after the rows were read: the message still names the stored
// row that broke one and its column, at any level of the family.
TEST(FalhaArquivo, BlockKRuleBrokenByAStoredRowNamesThatRowAndItsColumn)
{
    VIREO_REQUIRE_SERVER();
    // Each case gives the register, the stored column the message must name (not the layout's
    // field), and the rule's text.
    const struct {
        const char* registro;
        const char* coluna;
        const char* detalhe;
    } casos[] = {
        {"K200", "DataEstoqueFinal",
         "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100"},
        {"K235", "DataSaida",
         "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro K230"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        Ambiente a;
        // "7" is valid, so the only thing that can stop the file is the block K rule.
        const int id = ArquivoComE116(a, "7");
        // K001 indicator 0 gives block K movement, so its rows are written and checked.
        a.Sped("UPDATE REGISTRO0000 SET RegistroK001IND_MOV = 0 WHERE Registro0000Id = " + QString::number(id));
        const QString k100 = QString::number(a.Inserir("REGISTROK100", "Registro0000Id, DataInicial, DataFinal",
                                                       QString::number(id) + ", '2023-03-01', '2023-03-31'"));
        // A good stock row first, then the broken one: the row named is the second.
        a.Inserir("REGISTROK200", "RegistroK100Id, DataEstoqueFinal, CodigoItem, Quantidade, TipoEstoque",
                  k100 + ", '2023-03-31', 'P1', 5, 0");
        int errado = 0;
        if (QLatin1String(c.registro) == QLatin1String("K200")) {
            // The stock date is 30 March while K100 ends on 31 March. The second K200 breaks the
            // rule; the first does not.
            errado = a.Inserir("REGISTROK200", "RegistroK100Id, DataEstoqueFinal, CodigoItem, Quantidade, TipoEstoque",
                               k100 + ", '2023-03-30', 'P2', 5, 0");
        } else {
            // Production runs from 10 to 20 March. The K235 on the 10th meets the rule; the one on
            // the 9th, entered second, breaks it.
            const int k230 = a.Inserir("REGISTROK230",
                                       "RegistroK100Id, DataInicioProducao, DataFinalProducao, CodigoOrdemProducao, "
                                       "CodigoItem, QuantidadeAcabada",
                                       k100 + ", '2023-03-10', '2023-03-20', 'OP1', 'P1', 10");
            a.Inserir("REGISTROK235", "RegistroK230Id, DataSaida, CodigoItem, Quantidade",
                      QString::number(k230) + ", '2023-03-10', 'P2', 1");
            errado = a.Inserir("REGISTROK235", "RegistroK230Id, DataSaida, CodigoItem, Quantidade",
                               QString::number(k230) + ", '2023-03-09', 'P3', 1");
        }
        a.AbrirModulos(id);

        // The message format is: register, the broken row's stored key, the stored column, then
        // the rule's text.
        EXPECT_EQ(Motivo(MensagemDe([&] { a.saida->SalvarArquivo(); })),
                  QStringLiteral("Registro %1 (código %2), campo %3: %4")
                      .arg(QLatin1String(c.registro), QString::number(errado), QLatin1String(c.coluna),
                           QString::fromUtf8(c.detalhe)));
        EXPECT_FALSE(QFileInfo::exists(Arquivo(a)));
        // A block K failure also leaves no file and the stored filing untouched.
        EXPECT_EQ(Estado(a, id), kAntes);
    }
}
