// The last box of "Salvar arquivo", in the program's own words, on stored filings that hold what odd ERP months give:
// participants whose address the ERP lost, an NF-e and an NFC-e without access key, an EFD Contribuições entry issued
// on the period's last day and received on the next, and revenue of CST 01 that no contribution row of block M takes
// (a rate of more decimals than the code of the basic rate). Each is named as the file checker finds it in the
// written file: register and field, how many lines, the first of them and what to do; nothing the file holds
// rightly is named. On files that carry a fault the checker finds on several sides of one register and field (E510
// against C190, a reduction Z's counters and its key), each is its own entry, and the refusals are the checker's. What
// the entries say to do in the editor, done, leaves nothing of theirs to refuse.
#include "Conferidor.h"
#include "GravacaoTestSupport.h"
#include "store_common/Providencias.h"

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

// The save's refusals hold what the file checker (vireo-efd-check) finds in the written file: one entry per fault
// (Resultado::Grupos), of its register and field, in the checker's words of its first line with its count of lines;
// the account codes, which one entry of their own names, aside. Textos gets the faults' first texts; returns the
// refusals that are no fault of the checker's (a rule of the writer's it does not hold).
QStringList RecusasDoConferidor(const geracao::TRelatorioGeracao& Relatorio, const QString& Arquivo,
                                QStringList* Textos = nullptr)
{
    const conferencia::Resultado c = conferencia::ConferirArquivo(Arquivo.toStdString());
    std::vector<geracao::TEntradaRelatorio> entradas;
    for (geracao::TEntradaRelatorio& e : Relatorio.Entradas())
        if (e.Recusa && !e.Motivo.startsWith(QString::fromUtf8("Contas contábeis do arquivo: ")))
            entradas.push_back(std::move(e));
    QStringList faltas, textos, outras;
    std::vector<bool> usadas(entradas.size(), false);
    for (const conferencia::Resultado::Grupo& g : c.Grupos()) {
        const conferencia::Falha& f = c.falhas[g.falhas.front()];
        if (f.regra == "conta_contabil" || (f.regra == "referencia" && f.campo == "COD_CTA"))
            continue;
        const size_t n = g.falhas.size();
        const QString texto = QString::fromUtf8(f.texto);
        const QString dito = texto + (f.linha == 0 ? QStringLiteral(" (no arquivo)")
                                                   : QStringLiteral(" (%1 %2").arg(n).arg(n == 1 ? "linha" : "linhas"));
        textos << texto;
        bool achou = false;
        for (size_t k = 0; k < entradas.size() && !achou; ++k) {
            const geracao::TOcorrenciaGeracao& o = *entradas[k].Ocorrencias.front();
            achou = !usadas[k] && o.Registro == QString::fromStdString(f.reg) &&
                    o.Campo == QString::fromStdString(f.campo) && entradas[k].Motivo.startsWith(dito);
            if (achou)
                usadas[k] = true;
        }
        if (!achou)
            faltas << QString::fromStdString(f.reg + " " + f.campo + ": ") + dito;
    }
    for (size_t k = 0; k < entradas.size(); ++k)
        if (!usadas[k])
            outras << entradas[k].Cabecalho();
    EXPECT_EQ(faltas.join('\n').toStdString(), "") << c.Relatorio() << Relatorio.Texto().toStdString();
    if (Textos)
        *Textos = textos;
    return outras;
}

// The refusals of block M in the save's report, by register and field ("M210 COD_CONT"; "M100 " of the register).
std::map<QString, QString> RecusasDoBlocoM(const geracao::TRelatorioGeracao& Relatorio)
{
    std::map<QString, QString> recusas;
    for (const geracao::TEntradaRelatorio& e : Relatorio.Entradas()) {
        const geracao::TOcorrenciaGeracao& o = *e.Ocorrencias.front();
        if (e.Recusa && o.Registro.startsWith(u'M'))
            recusas[o.Registro + u' ' + o.Campo] = e.Cabecalho();
    }
    return recusas;
}

// The contribution of a month's revenue under code 01 at the non-cumulative rate, of each tax: its base, the
// contribution, and what is owed after the credit (1,65 of PIS/Pasep, 7,60 of Cofins) is deducted.
struct TContribuicaoDoMes {
    const char* base;
    const char *pis, *devidoPIS, *cofins, *devidoCOFINS;
};
// The revenue of CST 01 the filing of the fixture holds: the service's 1.000,00 and the sale's 500,00.
const TContribuicaoDoMes kDoFixture = {"1500", "24.75", "23.10", "114", "106.4"};

// The fixture's EFD Contribuições filing of 0110 COD_INC_TRIB `Incidencia` with the block M of a non-cumulative
// company: each tax's credit (code 101 on a base of 100,00) deducted in full from the month's contribution. Its id.
int BlocoMDeduzido(TBancos& b, int Incidencia, const TContribuicaoDoMes& Mes)
{
    const struct {
        const char *credito, *detalhe, *total, *contribuicao, *tributo, *diferido, *aliquota, *valor, *devido;
    } tributos[] = {{"M100", "M105", "M200", "M210", "PIS", "VL_CRED_DIF", "1.65", Mes.pis, Mes.devidoPIS},
                    {"M500", "M505", "M600", "M610", "COFINS", "VL_CRED_DIFER", "7.6", Mes.cofins, Mes.devidoCOFINS}};
    const int id = b.NovoArquivo(TTipo::PISCOFINS, 1);
    const QString f = QString::number(id);
    b.Executar(QStringLiteral("UPDATE REGISTRO0000 SET Registro0110COD_INC_TRIB = %1, RegistroM001IND_MOV = 0 "
                              "WHERE Registro0000Id = %2")
                   .arg(Incidencia)
                   .arg(f));
    for (const auto& t : tributos) {
        const QString tributo = QString::fromLatin1(t.tributo);
        const QString m100 = QString::number(
            b.Inserir(QStringLiteral("REGISTRO") + t.credito,
                      "Registro0000Id, COD_CRED, IND_CRED_ORI, VL_BC_" + tributo + ", ALIQ_" + tributo +
                          ", VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, " + t.diferido +
                          ", VL_CRED_DISP, IND_DESC_CRED, VL_CRED_DESC, SLD_CRED",
                      QStringLiteral("%1, '101', 0, 100, %2, %2, 0, 0, 0, %2, 0, %2, 0").arg(f, t.aliquota)));
        b.Inserir(QStringLiteral("REGISTRO") + t.detalhe,
                  QStringLiteral("Registro%1Id, NAT_BC_CRED, CST_%2, VL_BC_%2_TOT, VL_BC_%2_NC, VL_BC_%2")
                      .arg(t.credito, tributo),
                  m100 + ", '01', '50', 100, 100, 100");
        const QString m200 = QString::number(b.Inserir(
            QStringLiteral("REGISTRO") + t.total,
            "Registro0000Id, VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, "
            "VL_RET_NC, VL_OUT_DED_NC, VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, "
            "VL_CONT_CUM_REC, VL_TOT_CONT_REC",
            QStringLiteral("%1, %2, %3, 0, %4, 0, 0, %4, 0, 0, 0, 0, %4").arg(f, t.valor, t.aliquota, t.devido)));
        b.Inserir(QStringLiteral("REGISTRO") + t.contribuicao,
                  QStringLiteral("Registro%1Id, COD_CONT, VL_REC_BRT, VL_BC_CONT, ALIQ_%2, VL_CONT_APUR, "
                                 "VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CONT_DIFER, VL_CONT_DIFER_ANT, VL_CONT_PER")
                      .arg(t.total, tributo),
                  QStringLiteral("%1, '01', %2, %2, %3, %4, 0, 0, 0, 0, %4").arg(m200, Mes.base, t.aliquota, t.valor));
    }
    return id;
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
// validator wants, added in the editor under M200 and M600.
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
                      "05 no %2 (a primeira é a linha %3, registro A170) (no arquivo). Inclua no editor da "
                      "escrituração o %1 da contribuição dessa receita, com o seu código (COD_CONT) e alíquota: aba "
                      "\"Bloco M\", \"Registro %4\", \"Registro %1\", botão \"Adicionar\".")
                                  .arg(registro, tributo, primeira, bloco)))
            << texto.toStdString();
}

// An industry's month (IND_ATIV 0): a supplier's item whose IPI the ERP kept without its CST, which E510 leaves out,
// and an own exit's IPI E510 does not hold. The checker finds the item and both sides of E510 against C190, on the
// E500's one line; the save names each apart, with the rest of what the checker finds, and nothing else.
TEST_F(RelatorioGravacao, AnIndustrysFaultsOfIpiAreEachTheirOwnEntry)
{
    TBancos b;
    const int id = b.NovoArquivo(TTipo::ICMS, 2);
    const QString f = QString::number(id);
    const QString entrada = b.Consulta("SELECT MIN(RegistroC100Id) FROM REGISTROC100 WHERE Registro0000Id = " + f)
                                .value(0);
    b.Executar("UPDATE REGISTROC170 SET CST_IPI = NULL, VL_BC_IPI = 1000, ALIQ_IPI = 5, VL_IPI = 50 "
               "WHERE RegistroC100Id = " + entrada);
    b.Executar("UPDATE REGISTROC190 SET VL_IPI = 50 WHERE RegistroC100Id = " + entrada);
    b.Executar("UPDATE REGISTROC100 SET VL_IPI = 50 WHERE RegistroC100Id = " + entrada);
    const QString saida = QString::number(b.Inserir(
        "REGISTROC100",
        "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC, DT_E_S, VL_DOC, "
        "IND_PGTO, VL_MERC, IND_FRT, VL_BC_ICMS, VL_ICMS, VL_IPI",
        f + ", 1, 0, 'F001', '55', '00', '1', '77', '2024-01-20', '2024-01-20', 630, 0, 600, 9, 600, 108, 30"));
    b.Inserir("REGISTROC190", "RegistroC100Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_IPI",
              saida + ", '000', '5102', 18, 630, 600, 108, 30");
    b.Executar("UPDATE REGISTRO0000 SET RegistroE001IND_MOV = 0 WHERE Registro0000Id = " + f);
    b.Inserir("REGISTROE100", "Registro0000Id, DT_INI, DT_FIN", f + ", '2024-01-01', '2024-01-31'");
    const QString e500 = QString::number(
        b.Inserir("REGISTROE500", "Registro0000Id, IND_APUR, DT_INI, DT_FIN", f + ", 0, '2024-01-01', '2024-01-31'"));
    b.Inserir("REGISTROE510", "RegistroE500Id, CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI",
              e500 + ", '1102', '49', 2000, 0, 0");
    QTemporaryDir pasta;
    TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path());
    const QString arquivo = editor.Salvar();

    QStringList textos;
    const QStringList outras = RecusasDoConferidor(editor.Relatorio(), arquivo, &textos);
    // The writer's check of the company's CEP against its state, which the checker does not hold.
    ASSERT_EQ(outras.size(), 1) << outras.join('\n').toStdString();
    EXPECT_TRUE(outras[0].startsWith("registro 0005, campo CEP")) << outras[0].toStdString();
    for (const char* falha : {"os E510 de saída (CFOP 5, 6 e 7) somam VL_IPI 0,00; os C190 de saída (CFOP 5, 6 e 7) "
                              "somam 30,00 (CFOP 5102: E510 0,00, C190 30,00)",
                              "os E510 de entrada (CFOP 1, 2 e 3) somam VL_IPI 0,00; os C190 de entrada (CFOP 1, 2 e "
                              "3) somam 50,00 (CFOP 1102: E510 0,00, C190 50,00)",
                              "item com IPI (VL_BC_IPI 1000,00, VL_IPI 50,00) sem CST_IPI, que o contribuinte do IPI "
                              "(IND_ATIV 0) informa e pelo qual o E510 consolida o item"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(falha))) << falha << "\n" << textos.join('\n').toStdString();
}

// EFD Contribuições' individual form of a printer whose counters the ERP does not keep (as the generation stores its
// days): the counters at zero, named by the save's own rule with the days and what to do, and the key (CRO, CRZ)
// the later days repeat, which that rule does not stand for, are two entries, the checker's.
TEST_F(RelatorioGravacao, ReductionsWithoutCountersAndTheKeyTheyRepeatAreTwoEntries)
{
    TBancos b;
    const int id = b.NovoArquivo(TTipo::PISCOFINS, 1);
    const QString f = QString::number(id);
    const QString c010 = b.Consulta("SELECT RegistroC010Id FROM REGISTROC010 WHERE Registro0000Id = " + f).value(0);
    const QString c001 =
        QString::number(b.Inserir("REGISTROC001", "Registro0000Id, RegistroC010Id, IND_MOV", f + ", " + c010 + ", 0"));
    const QString c400 = QString::number(b.Inserir("REGISTROC400",
                                                   "RegistroC001Id, RegistroC010Id, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX",
                                                   c001 + ", " + c010 + ", '2D', 'MOD', 'FAB123', 1"));
    for (const char* dia : {"2024-01-15", "2024-01-16", "2024-01-17"}) {
        const QString z = QString::number(b.Inserir("REGISTROC405", "RegistroC400Id, DT_DOC, GT_FIN, VL_BRT",
                                                    c400 + ", '" + dia + "', 10000, 300"));
        b.Inserir("REGISTROC481", "RegistroC405Id, CST_PIS, VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS, COD_ITEM",
                  z + ", '01', 300, 300, 1.65, 4.95, '100'");
        b.Inserir("REGISTROC485", "RegistroC405Id, CST_COFINS, VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, COD_ITEM",
                  z + ", '01', 300, 300, 7.6, 22.8, '100'");
    }
    QTemporaryDir pasta;
    TEditor editor(TTipo::PISCOFINS, b.Sped, b.Erp, id, pasta.path());
    const QString arquivo = editor.Salvar();
    const QStringList linhas = Linhas(arquivo);
    const QString primeira = QString::number(linhas.indexOf(QRegularExpression("^\\|C405\\|.*")) + 1);

    // The writer's own word of the accountant's municipality gives way to the checker's.
    EXPECT_EQ(RecusasDoConferidor(editor.Relatorio(), arquivo), QStringList());
    const QStringList recusas = Nomeadas(Recusas(editor.Relatorio()), "registro C405, campo CRO");
    ASSERT_EQ(recusas.size(), 2) << editor.Relatorio().Texto().toStdString();
    EXPECT_TRUE(recusas[0].startsWith(QString::fromUtf8("registro C405, campo CRO: contador CRO zero; o leiaute quer CRO, "
                                                        "CRZ e NUM_COO_FIN maiores que zero (3 linhas; a primeira é a "
                                                        "linha %1, referente a FAB123). Redução Z sem os contadores "
                                                        "da impressora, que o ERP não guarda")
                                          .arg(primeira)))
        << recusas[0].toStdString();
    EXPECT_TRUE(recusas[0].endsWith("(3 documentos)")) << recusas[0].toStdString();
    EXPECT_TRUE(recusas[1].startsWith(QString::fromUtf8("registro C405, campo CRO: registro C405 repetido com a mesma "
                                                        "chave (CRO, CRZ): 000/000000, já na linha %1 (2 linhas; ")
                                          .arg(primeira)))
        << recusas[1].toStdString();
}

// EFD Contribuições with the month's credits (M100/M105, M500/M505) deducted in M200/M600 from the contribution of
// its revenue under code 01 (M210/M610): sound for a company in the non-cumulative regime. Broken as the validator
// refuses it, each remedy of block M is one the editor carries out: the save names each register to mend with its
// route, every one of them where one mend alone would leave another refusal; done as the entries say in the stored
// filing, the next save refuses nothing of block M. (The credits of a company taxed only in the cumulative regime:
// TheCumulativeRemedyDoneAsWrittenDeclaresTheContributionAtItsCodesRate.)
TEST_F(RelatorioGravacao, EachBlockMRemedyDoneLeavesNothingToRefuse)
{
    const auto rota = [](const char* registro, const char* botao = "Editar") {
        return geracao::RotaNoEditor(geracao::TEscrituracao::Contribuicoes, QLatin1String(registro), botao);
    };
    const struct {
        const char* nome;
        QStringList quebrar;                  // statements on the filing's block M
        std::map<QString, QStringList> recusas;  // "register field" of each refusal of block M: what its mend names
        QStringList consertar;                // what the entries say, done
    } casos[] = {
        // The quantity is its detail's to leave blank: the credit, in percent, takes none.
        {"quantidade no M105 de crédito em percentual",
         {"UPDATE REGISTROM105 SET QUANT_BC_PIS_TOT = 10, QUANT_BC_PIS = 10"},
         {{"M105 QUANT_BC_PIS", {rota("M105")}}},
         {"UPDATE REGISTROM105 SET QUANT_BC_PIS_TOT = NULL, QUANT_BC_PIS = NULL"}},
        // The program keeps no M110: the adjustment comes out of the credit and of what the total deducts.
        {"acréscimo sem o M110",
         {"UPDATE REGISTROM100 SET VL_AJUS_ACRES = 0.35, VL_CRED_DISP = 2, VL_CRED_DESC = 2",
          "UPDATE REGISTROM200 SET VL_TOT_CRED_DESC = 2, VL_TOT_CONT_NC_DEV = 22.75, VL_CONT_NC_REC = 22.75, "
          "VL_TOT_CONT_REC = 22.75"},
         {{"M100 VL_AJUS_ACRES", {QString::fromUtf8("não escritura o M110"), rota("M100"), rota("M200")}}},
         {"UPDATE REGISTROM100 SET VL_AJUS_ACRES = 0, VL_CRED_DISP = 1.65, VL_CRED_DESC = 1.65, SLD_CRED = 0",
          "UPDATE REGISTROM200 SET VL_TOT_CRED_DESC = 1.65, VL_TOT_CONT_NC_DEV = 23.10, VL_CONT_NC_REC = 23.10, "
          "VL_TOT_CONT_REC = 23.10"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TBancos b;
        const int id = BlocoMDeduzido(b, 1, kDoFixture);
        for (const QString& sql : c.quebrar)
            b.Executar(sql);
        QTemporaryDir pasta;
        {
            TEditor editor(TTipo::PISCOFINS, b.Sped, b.Erp, id, pasta.path());
            const QString arquivo = editor.Salvar();
            RecusasDoConferidor(editor.Relatorio(), arquivo);
            const std::map<QString, QString> recusas = RecusasDoBlocoM(editor.Relatorio());
            std::vector<QString> onde, esperadas;
            for (const auto& [registro, texto] : recusas)
                onde.push_back(registro);
            for (const auto& [registro, rotas] : c.recusas)
                esperadas.push_back(registro);
            EXPECT_EQ(onde, esperadas) << editor.Relatorio().Texto().toStdString();
            for (const auto& [registro, rotas] : c.recusas) {
                SCOPED_TRACE(registro.toStdString());
                const QString texto = recusas.count(registro) ? recusas.at(registro) : QString();
                for (const QString& r : rotas)
                    EXPECT_TRUE(texto.contains(r)) << r.toStdString() << "\n" << texto.toStdString();
                // Of one tax: the other's registers are its own entries' to name.
                for (const char* r : registro >= "M500" ? std::initializer_list<const char*>{"M100", "M200"}
                                                       : std::initializer_list<const char*>{"M500", "M600"})
                    EXPECT_FALSE(texto.contains(QString::fromLatin1(r))) << texto.toStdString();
            }
        }
        for (const QString& sql : c.consertar)
            b.Executar(sql);
        TEditor editor(TTipo::PISCOFINS, b.Sped, b.Erp, id, pasta.path());
        const QString arquivo = editor.Salvar();
        RecusasDoConferidor(editor.Relatorio(), arquivo);
        EXPECT_EQ(RecusasDoBlocoM(editor.Relatorio()), (std::map<QString, QString>()))
            << editor.Relatorio().Texto().toStdString();
    }
}

// EFD Contribuições of a company taxed only in the cumulative regime (0110 COD_INC_TRIB 2) whose block M was built for
// the non-cumulative one: the month's credits deducted from its revenue under code 01 at 1,65 % and 7,6 % (PIS/Pasep
// 6445,44 and Cofins 29688,09 on 390632,75). The save says each tax's remedy once, in the entry of the first register
// it refuses, with the route of every register to mend and the figures to type at the cumulative code's basic rate
// (51, at 0,65 % and 3,00 %: 2539,11 and 11718,98); the tax's other entries point to it. Done in the stored filing as
// written, and nothing more, the next save refuses nothing of block M, and the file declares the contribution at its
// code's rate.
TEST_F(RelatorioGravacao, TheCumulativeRemedyDoneAsWrittenDeclaresTheContributionAtItsCodesRate)
{
    TBancos b;
    const int id = BlocoMDeduzido(b, 2, {"390632.75", "6445.44", "6443.79", "29688.09", "29680.49"});
    const QString f = QString::number(id);
    const auto rota = [](const char* registro, const char* botao = "Editar") {
        return geracao::RotaNoEditor(geracao::TEscrituracao::Contribuicoes, QLatin1String(registro), botao);
    };
    QTemporaryDir pasta;
    QStringList remedios;
    {
        TEditor editor(TTipo::PISCOFINS, b.Sped, b.Erp, id, pasta.path());
        const QString arquivo = editor.Salvar();
        RecusasDoConferidor(editor.Relatorio(), arquivo);
        const QStringList linhas = Linhas(arquivo);
        const std::map<QString, QString> recusas = RecusasDoBlocoM(editor.Relatorio());
        for (const auto& [credito, total, contribuicao, tributo] :
             {std::tuple{"M100", "M200", "M210", "do PIS/Pasep"}, std::tuple{"M500", "M600", "M610", "da Cofins"}}) {
            SCOPED_TRACE(credito);
            const QString primeira = recusas.count(QString(credito) + u' ') ? recusas.at(QString(credito) + u' ')
                                                                            : QString();
            for (const QString& r : {rota(credito, "Excluir"), rota(contribuicao), rota(total), rota("0110")})
                EXPECT_TRUE(primeira.contains(r)) << r.toStdString() << "\n" << primeira.toStdString();
            remedios << primeira;
            // The credit's line, as the other entries name it.
            const QString linha = QString::number(linhas.indexOf(QRegularExpression("^\\|" + QString(credito) +
                                                                                    "\\|.*")) + 1);
            for (const QString& outra : {QString(total) + " VL_TOT_CONT_NC_PER", QString(contribuicao) + " COD_CONT"}) {
                const QString texto = recusas.count(outra) ? recusas.at(outra) : QString();
                const QString aponta = QString::fromUtf8("Acerte-o com o resto do bloco M %1, de uma vez, como diz a "
                                                         "recusa do registro %2, linha %3.")
                                           .arg(tributo, credito, linha);
                EXPECT_TRUE(texto.endsWith(aponta)) << texto.toStdString();
            }
        }
        EXPECT_EQ(recusas.size(), 6u) << editor.Relatorio().Texto().toStdString();
    }
    // What the remedies say, done as a user of the editor does it: each credit removed with its details, each
    // contribution found in its list by what the remedy tells it by and given the values it names, each total too.
    const QRegularExpression exclua(QString::fromUtf8("exclua cada (M\\d{3}), com os seus (M\\d{3})"));
    const QRegularExpression passa(QString::fromUtf8("o (M\\d{3}) (?:que tem COD_CONT (\\d+) e (ALIQ_\\w+) ([\\d,]+) )?"
                                                     "passa a ([^;(]+)"));
    const QRegularExpression valor("(\\w+) (\\d+(?:,\\d+)?)(?:,| e|$)");
    int feitas = 0;
    for (const QString& remedio : remedios) {
        for (auto m = exclua.globalMatch(remedio); m.hasNext(); ++feitas) {
            const auto e = m.next();
            b.Executar(QStringLiteral("DELETE d FROM REGISTRO%1 d JOIN REGISTRO%2 c USING (Registro%2Id) "
                                      "WHERE c.Registro0000Id = %3")
                           .arg(e.captured(2), e.captured(1), f));
            b.Executar(QStringLiteral("DELETE FROM REGISTRO%1 WHERE Registro0000Id = %2").arg(e.captured(1), f));
        }
        for (auto m = passa.globalMatch(remedio); m.hasNext(); ++feitas) {
            const auto p = m.next();
            QStringList campos;
            for (auto v = valor.globalMatch(p.captured(5).trimmed()); v.hasNext();) {
                const auto c = v.next();
                const QString numero = QString(c.captured(2)).replace(u',', u'.');
                campos << c.captured(1) + " = " + (c.captured(1) == "COD_CONT" ? "'" + numero + "'" : numero);
            }
            const QString registro = p.captured(1);
            // A contribution is under its total, which the filing holds one of.
            const QString onde =
                p.captured(2).isEmpty()
                    ? "Registro0000Id = " + f
                    : QStringLiteral("COD_CONT = '%1' AND %2 = %3")
                          .arg(p.captured(2), p.captured(3), QString(p.captured(4)).replace(u',', u'.'));
            b.Executar("UPDATE REGISTRO" + registro + " SET " + campos.join(", ") + " WHERE " + onde);
        }
    }
    EXPECT_EQ(feitas, 6) << remedios.join('\n').toStdString();
    TEditor editor(TTipo::PISCOFINS, b.Sped, b.Erp, id, pasta.path());
    const QString arquivo = editor.Salvar();
    RecusasDoConferidor(editor.Relatorio(), arquivo);
    EXPECT_EQ(RecusasDoBlocoM(editor.Relatorio()), (std::map<QString, QString>()))
        << editor.Relatorio().Texto().toStdString();
    // The contribution at code 51's rate (COD_CONT, ALIQ, VL_CONT_APUR, VL_CONT_PER), its total the cumulative one.
    const QStringList linhas = Linhas(arquivo);
    QStringList declarada;
    for (const QString& l : linhas.filter(QRegularExpression("^\\|M(2|6)[01]0\\|"))) {
        const QStringList c = l.split(u'|');
        const bool total = c[1] == "M200" || c[1] == "M600";
        declarada << (total ? c.mid(1, 13) : QStringList{c[1], c[2], c[8], c[11], c[16]}).join(u'|');
    }
    EXPECT_EQ(declarada.join('\n').toStdString(),
              "M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|2539,11|0,00|0,00|2539,11|2539,11\n"
              "M210|51|0,6500|2539,11|2539,11\n"
              "M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|11718,98|0,00|0,00|11718,98|11718,98\n"
              "M610|51|3,0000|11718,98|11718,98");
}
