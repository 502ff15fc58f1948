// The last box of "Salvar arquivo", in the program's own words, on stored filings that hold what odd ERP months give:
// participants whose address the ERP lost, an NF-e and an NFC-e without access key, an EFD Contribuições entry issued
// on the period's last day and received on the next, and revenue of CST 01 that no contribution row of block M takes
// (a rate of more decimals than the code of the basic rate). Each is named as the file checker finds it in the
// written file: register and field, how many lines, the first of them and what to do; nothing the file holds
// rightly is named.
#include "GravacaoTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace gravacaotest;

namespace {

// The entries of the report among what the validator refuses, by their line in the details.
QStringList Recusas(const geracao::TRelatorioGeracao& Relatorio)
{
    QStringList r;
    for (const geracao::TEntradaRelatorio& e : Relatorio.Entradas())
        if (e.Recusa)
            r << e.Cabecalho();
    return r;
}

// The refusal entries that name the register and field ("registro C100, campo CHV_NFE"; a register alone: those of
// the whole register).
QStringList Nomeadas(const QStringList& Recusas, const QString& Onde)
{
    QStringList r;
    for (const QString& e : Recusas)
        if (e.startsWith(Onde + u':') || e.startsWith(Onde + u','))
            r << e;
    return r;
}

class RelatorioGravacao : public ::testing::Test {
protected:
    void SetUp() override { VIREO_REQUIRE_SERVER(); }
};

} // namespace

// EFD ICMS/IPI: two participants without address (one abroad), the filing's NF-e without key and an NFC-e of the
// company's own without key. The writer's own words for the empty fields give way to the checker's entry: one for
// the addresses, with both lines counted and the first one's participant; one for the keys, naming both documents.
TEST_F(RelatorioGravacao, FieldsLeftEmptyAreNamedWithTheirLinesAndWhatToDo)
{
    TBancos b;
    const int id = b.NovoArquivo(TTipo::ICMS, 1);
    const QString f = QString::number(id);
    b.Inserir("REGISTRO0150", "Registro0000Id, COD_PART, NOME, COD_PAIS, COD_MUN",
              f + ", 'P038', 'Overland Trading Co.', '02496', 9999999");
    b.Inserir("REGISTRO0150", "Registro0000Id, COD_PART, NOME, COD_PAIS, CNPJ, COD_MUN, END",
              f + ", 'P041', 'LOJA DOIS LTDA', '01058', '11444777000161', 3550308, ''");
    const QString nfce = QString::number(b.Inserir(
        "REGISTROC100",
        "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC, DT_E_S, VL_DOC, IND_PGTO, "
        "VL_MERC, IND_FRT, VL_BC_ICMS, VL_ICMS",
        f + ", 1, 0, '65', '00', '1', '4', '2024-01-10', '2024-01-10', 50, 0, 50, 9, 50, 9"));
    b.Inserir("REGISTROC190", "RegistroC100Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS",
              nfce + ", '000', '5102', 18, 50, 50, 9");
    QTemporaryDir pasta;
    TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path());
    const QString arquivo = editor.Salvar();
    const QStringList linhas = Linhas(arquivo);
    const auto linha = [&](const QString& inicio) { return QString::number(linhas.indexOf(QRegularExpression(
                                                          QRegularExpression::escape(inicio) + ".*")) + 1); };

    const QStringList recusas = Recusas(editor.Relatorio());
    const QString texto = editor.Relatorio().Texto();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("O Endereço do participante"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("NF-e (modelo 55) sem a chave"))) << texto.toStdString();
    EXPECT_EQ(Nomeadas(recusas, "registro 0150, campo END"),
              QStringList(QString::fromUtf8(
                  "registro 0150, campo END: campo obrigatório vazio (2 linhas; a primeira é a linha %1, referente a "
                  "P038 / Overland Trading Co.). Corrija no ERP e gere a escrituração de novo, ou no editor da "
                  "escrituração: aba \"Bloco 0\", \"Registro 0150\", botão \"Editar\".")
                              .arg(linha("|0150|P038|"))))
        << texto.toStdString();
    EXPECT_EQ(Nomeadas(recusas, "registro C100, campo CHV_NFE"),
              QStringList(QString::fromUtf8(
                  "registro C100, campo CHV_NFE: NF-e ou NFC-e sem a chave de acesso (2 linhas; a primeira é a linha "
                  "%1, do documento número 1; há linhas também do documento número 4). Corrija no ERP e gere a "
                  "escrituração de novo, ou no editor da escrituração: aba \"Bloco C\", \"Registro C100\", botão "
                  "\"Editar\".")
                              .arg(linha("|C100|0|1|F001|55|")))) << texto.toStdString();
    // The file is saved all the same, its counts stored.
    EXPECT_EQ(b.Valor("SELECT Registro9999_QTD_LIN FROM REGISTRO0000 WHERE Registro0000Id = " + f).toInt(),
              linhas.size());
}

// EFD Contribuições: an entry issued on the period's last day and received on the next is of this period (either
// date may be), and named nowhere; the revenue of CST 01 of the filing, with block M left without data (as a
// generation leaves it when no code takes the revenue's rate), is named: the file lacks the M210 and M610 the
// validator wants.
TEST_F(RelatorioGravacao, ContribuicoesNamesTheMissingContributionRowsAndTakesEitherDate)
{
    TBancos b;
    const int id = b.NovoArquivo(TTipo::PISCOFINS, 1);
    const QString f = QString::number(id);
    const QString c010 = b.Consulta("SELECT RegistroC010Id FROM REGISTROC010 WHERE Registro0000Id = " + f).value(0);
    const QString c100 = QString::number(b.Inserir(
        "REGISTROC100",
        "Registro0000Id, RegistroC010Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, "
        "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_MERC, IND_FRT, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS",
        f + ", " + c010 + ", 0, 1, 'P1', '55', '00', '1', '900', '', '2024-01-31', '2024-02-01', 300, 1, 0, 300, 9, "
                          "300, 54, 4.95, 22.8"));
    b.Inserir("REGISTROC170",
              "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, IND_MOV, CST_ICMS, CFOP, VL_BC_ICMS, ALIQ_ICMS, "
              "VL_ICMS, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS",
              c100 + ", 1, '100', 3, 'UN', 300, 0, '000', '1102', 300, 18, 54, '50', 300, 1.65, 4.95, '50', 300, "
                     "7.6, 22.8");
    QTemporaryDir pasta;
    TEditor editor(TTipo::PISCOFINS, b.Sped, b.Erp, id, pasta.path());
    const QStringList linhas = Linhas(editor.Salvar());
    const QString entrada = linhas.filter(QRegularExpression("^\\|C100\\|0\\|")).value(0);
    ASSERT_TRUE(entrada.contains("|31012024|01022024|")) << entrada.toStdString();
    // The first line of that revenue: the service's item (A170), block A coming first.
    const QString primeira = QString::number(linhas.indexOf(QRegularExpression("^\\|A170\\|.*")) + 1);

    const QStringList recusas = Recusas(editor.Relatorio());
    const QString texto = editor.Relatorio().Texto();
    EXPECT_EQ(Nomeadas(recusas, "registro C100, campo DT_E_S") + Nomeadas(recusas, "registro C100, campo DT_DOC"),
              QStringList())
        << texto.toStdString();
    for (const auto& [tributo, registro, bloco] :
         {std::tuple{"CST_PIS", "M210", "M200"}, {"CST_COFINS", "M610", "M600"}})
        EXPECT_EQ(Nomeadas(recusas, QStringLiteral("registro ") + registro),
                  QStringList(QString::fromUtf8(
                      "registro %1: nenhum registro %1, que o validador exige havendo receita de CST 01, 02, 03 ou "
                      "05 no %2 (a primeira é a linha %3, registro A170) (no arquivo). Corrija no ERP e gere a "
                      "escrituração de novo, ou no editor da escrituração: aba \"Bloco M\", \"Registro %4\", "
                      "\"Registro %1\", botões \"Adicionar\", \"Editar\" e \"Excluir\".")
                                  .arg(registro, tributo, primeira, bloco)))
            << texto.toStdString();
}
