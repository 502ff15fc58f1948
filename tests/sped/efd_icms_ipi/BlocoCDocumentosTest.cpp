// Block C documents C100 to C197 written through the file component: golden lines, date and layout-version
// gates, checks and events, and block 9's agreement with the file.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace efdicms;

namespace {

// Reads a file as Windows-1252 lines split on CRLF, without the empty piece after the final
// terminator. It also reads the golden file, which must therefore share the component's encoding
// and line ends for the comparison to hold.
QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texto = Win1252::decode(f.readAll());
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Every test gets a fresh temporary directory and component: profile A, UF PE, layout 113, a
// January 2019 period, and block C open with data.
class BlocoCDocumentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("efd.txt"));
        // Block C's own reports only; block 0 has rules of its own.
        comp.SetOnError([this](const QString& m) {
            if (m.startsWith(QStringLiteral("(C-")) || m.startsWith(QStringLiteral("O RegistroC")) ||
                m.startsWith(QStringLiteral("Registro C")))
                erros << m;
        });
        Periodo(2019, 1, 1);
        R0000().COD_VER = vlVersao113;
        // PE matters to C177: FormasPorVersaoDoLeiaute shows that under SP it is neither written
        // nor counted.
        R0000().UF = QStringLiteral("PE");
        R0000().IND_PERFIL = pfPerfilA;
        C().RegistroC001New()->IND_MOV = imComDados;
    }

    TBloco_C& C() { return *comp.Bloco_C(); }
    TRegistro0000& R0000() { return *comp.Bloco_0()->Registro0000; }
    // The end is 30 days after the start, so 2019-01-01 gives 2019-01-31. The date gates follow
    // the start date: the 2016-12-31 case keeps the old form although its period ends in 2017.
    void Periodo(int y, int m, int d)
    {
        comp.SetDT_INI(EncodeDate(y, m, d));
        comp.SetDT_FIN(EncodeDate(y, m, d) + 30);
    }

    // Writes the whole file and returns all its lines.
    QStringList Gravar()
    {
        comp.SaveFileTXT();
        return LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    }
    // Matches the code with a bar on each side, so C17 never picks up C170 lines.
    static QStringList LinhasDe(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|')) r << l;
        return r;
    }
    // From C001 to C990, with any lines that events added.
    static QStringList BlocoC(const QStringList& linhas)
    {
        // indexOf needs the whole line to match, hence the trailing .*. A missing bound, or C990
        // before C001, gives an empty list.
        const qsizetype ini = linhas.indexOf(QRegularExpression("\\|C001\\|.*"));
        const qsizetype fim = linhas.indexOf(QRegularExpression("\\|C990\\|.*"));
        return ini < 0 || fim < ini ? QStringList() : linhas.mid(ini, fim - ini + 1);
    }

    // A plain regular document with every value zero.
    TRegistroC100* Documento(const QString& modelo = QStringLiteral("55"))
    {
        // C1, series 1, number 10 and key KEY open every expected C100 line, and the 2019-01-10
        // dates are written as 10012019. ChecagemDaChaveDeAcesso overwrites the key and number;
        // other tests change the model, situation or number.
        TRegistroC100* r = C().RegistroC100New();
        r->COD_PART = QStringLiteral("C1");
        r->COD_MOD = modelo;
        r->SER = QStringLiteral("1");
        r->NUM_DOC = QStringLiteral("10");
        r->CHV_NFE = QStringLiteral("KEY");
        r->DT_DOC = EncodeDate(2019, 1, 10);
        r->DT_E_S = EncodeDate(2019, 1, 10);
        return r;
    }

    QTemporaryDir dir;
    TOrvoSPEDFiscal comp;
    QStringList erros;
};

// Dot-decimal text to Currency: M("1.65") is written as 1,65.
Currency M(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// One document with every child register, filled in file order through the builders.
void PreencherCompleto(TBloco_C& c)
{
    TRegistroC100* d = c.RegistroC100New();
    d->IND_OPER = tpEntradaAquisicao;
    d->IND_EMIT = edTerceiros;
    d->COD_PART = "F001";
    d->COD_MOD = "55";
    d->COD_SIT = sdRegular;
    d->SER = "1";
    d->NUM_DOC = "123";
    d->CHV_NFE = "35190112345678000195550010000001231000001234";
    d->DT_DOC = EncodeDate(2019, 1, 10);
    d->DT_E_S = EncodeDate(2019, 1, 11);
    d->VL_DOC = M("1500.5");
    d->IND_PGTO = tpPrazo;
    d->VL_DESC = M("10");
    d->VL_MERC = M("1400");
    d->IND_FRT = tfPorContaDestinatario;
    d->VL_FRT = M("50.25");
    d->VL_BC_ICMS = M("1400");
    d->VL_ICMS = M("252");
    d->VL_IPI = M("60.5");

    TRegistroC101* c101 = c.RegistroC101New();
    c101->VL_FCP_UF_DEST = M("10");
    c101->VL_ICMS_UF_REM = M("5.25");
    TRegistroC105* c105 = c.RegistroC105New();
    c105->OPER = toLeasingVeiculos;
    c105->UF = "SP";
    TRegistroC110* c110 = c.RegistroC110New();
    c110->COD_INF = "INF1";
    c110->TXT_COMPL = "Complemento";
    TRegistroC111* c111 = c.RegistroC111New();
    c111->NUM_PROC = "P1";
    c111->IND_PROC = opSecexRFB;
    TRegistroC112* c112 = c.RegistroC112New();
    c112->COD_DA = daGNRE;
    c112->UF = "SP";
    c112->NUM_DA = "DA1";
    c112->COD_AUT = "AUT1";
    c112->VL_DA = M("12.3");
    c112->DT_VCTO = EncodeDate(2019, 1, 20);
    TRegistroC113* c113 = c.RegistroC113New();
    c113->IND_OPER = tpSaidaPrestacao;
    c113->IND_EMIT = edEmissaoPropria;
    c113->COD_PART = "F001";
    c113->COD_MOD = "55";
    c113->SER = "2";
    c113->NUM_DOC = "77";
    c113->DT_DOC = EncodeDate(2019, 1, 5);
    c113->CHV_DOCe = "CHV113";
    TRegistroC114* c114 = c.RegistroC114New();
    c114->COD_MOD = "2D";
    c114->ECF_FAB = "FAB1";
    c114->ECF_CX = "001";
    c114->NUM_DOC = "555";
    c114->DT_DOC = EncodeDate(2019, 1, 6);
    TRegistroC115* c115 = c.RegistroC115New();
    c115->IND_CARGA = ttOutros;
    c115->CNPJ_COL = "11222333000181";
    c115->COD_MUN_COL = "3550308";
    c115->CPF_ENTG = "12345678909";
    c115->COD_MUN_ENTG = "2611606";
    TRegistroC116* c116 = c.RegistroC116New();
    c116->COD_MOD = "59";
    c116->NR_SAT = "900001";
    c116->CHV_CFE = "CFE1";
    c116->NUM_CFE = "123";
    c116->DT_DOC = EncodeDate(2019, 1, 7);
    TRegistroC120* c120 = c.RegistroC120New();
    c120->COD_DOC_IMP = diSimplificadaImport;
    c120->NUM_DOC__IMP = "DI123";
    c120->PIS_IMP = M("1.5");
    c120->COFINS_IMP = M("7");
    TRegistroC130* c130 = c.RegistroC130New();
    c130->VL_SERV_NT = M("100");
    c130->VL_BC_ISSQN = M("100");
    c130->VL_ISSQN = M("5");
    TRegistroC140* c140 = c.RegistroC140New();
    c140->IND_EMIT = edTerceiros;
    c140->IND_TIT = tcOutros;
    c140->DESC_TIT = "Boleto";
    c140->NUM_TIT = "T1";
    c140->QTD_PARC = 3;
    c140->VL_TIT = M("1500.5");
    TRegistroC141* c141 = c.RegistroC141New();
    c141->NUM_PARC = "1";
    c141->DT_VCTO = EncodeDate(2019, 2, 10);
    c141->VL_PARC = M("500.17");
    TRegistroC160* c160 = c.RegistroC160New();
    c160->COD_PART = "T001";
    c160->VEIC_ID = "ABC1234";
    c160->QTD_VOL = 2;
    c160->PESO_BRT = M("100.5");
    c160->PESO_LIQ = M("98");
    c160->UF_ID = "SP";
    TRegistroC165* c165 = c.RegistroC165New();
    c165->COD_PART = "T001";
    c165->VEIC_ID = "ABC1234";
    c165->COD_AUT = "A1";
    c165->NR_PASSE = "NP1";
    c165->HORA = "101500";
    c165->TEMPER = "25,0";
    c165->QTD_VOL = 1;
    c165->PESO_BRT = M("10");
    c165->PESO_LIQ = M("9.5");
    c165->NOM_MOT = "Jose";
    c165->CPF = "12345678909";
    c165->UF_ID = "SP";

    TRegistroC170* i = c.RegistroC170New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "P001";
    i->DESCR_COMPL = "Item um";
    i->QTD = 1.23456;
    i->UNID = "UN";
    i->VL_ITEM = M("1400");
    i->VL_DESC = M("10");
    i->IND_MOV = mfSim;
    i->CST_ICMS = "60";
    i->CFOP = "1102";
    i->VL_BC_ICMS = M("1400");
    i->ALIQ_ICMS = M("18");
    i->VL_ICMS = M("252");
    i->IND_APUR = iaNenhum;
    i->CST_IPI = "5";
    i->COD_ENQ = "999";
    // The IPI values of C170 are QVariants, so each Currency is wrapped with QVariant::fromValue.
    i->VL_BC_IPI = QVariant::fromValue(M("1400"));
    i->ALIQ_IPI = QVariant::fromValue(M("5"));
    i->VL_IPI = QVariant::fromValue(M("60.5"));
    i->CST_PIS = "50";
    i->VL_BC_PIS = M("1400");
    i->ALIQ_PIS_PERC = M("1.65");
    i->VL_PIS = M("23.1");
    i->CST_COFINS = "50";
    i->VL_BC_COFINS = M("1400");
    i->ALIQ_COFINS_PERC = M("7.6");
    i->VL_COFINS = M("106.4");
    i->COD_CTA = "1.1.01";
    TRegistroC171* c171 = c.RegistroC171New();
    c171->NUM_TANQUE = "1";
    c171->QTDE = 2.5;
    TRegistroC172* c172 = c.RegistroC172New();
    c172->VL_BC_ISSQN = M("100");
    c172->ALIQ_ISSQN = M("5");
    c172->VL_ISSQN = M("5");
    TRegistroC173* c173 = c.RegistroC173New();
    c173->LOTE_MED = "L1";
    c173->QTD_ITEM = 10;
    c173->DT_FAB = EncodeDate(2018, 6, 1);
    c173->IND_MED = bmCalListNeutra;
    c173->TP_PROD = tpGenerico;
    c173->VL_TAB_MAX = M("12.5");
    TRegistroC174* c174 = c.RegistroC174New();
    c174->IND_ARM = tafRestrito;
    c174->NUM_ARM = "A1";
    c174->DESCR_COMPL = "Arma";
    TRegistroC175* c175 = c.RegistroC175New();
    c175->IND_VEIC_OPER = tovVendaOutros;
    c175->CNPJ = "11222333000181";
    c175->UF = "SP";
    c175->CHASSI_VEIC = "9BWZZZ377VT004251";
    TRegistroC176* c176 = c.RegistroC176New();
    c176->COD_MOD_ULT_E = "55";
    c176->NUM_DOC_ULT_E = "900";
    c176->SER_ULT_E = "1";
    c176->DT_ULT_E = EncodeDate(2018, 12, 20);
    c176->COD_PART_ULT_E = "F002";
    c176->QUANT_ULT_E = 10;
    c176->VL_UNIT_ULT_E = 2.5;
    c176->VL_UNIT_BC_ST = 3.125;
    c176->CHAVE_NFE_ULT_E = "K1";
    c176->NUM_ITEM_ULT_E = "1";
    c176->VL_UNIT_BC_ICMS_ULT_E = M("2.5");
    c176->ALIQ_ICMS_ULT_E = M("18");
    c176->VL_UNIT_ICMS_ULT_E = M("0.45");
    c176->VL_UNIT_RES = M("0.1");
    c176->COD_RESP_RET = "1";
    c176->COD_MOT_RES = TOrvoMotivoRessarcimento(9);
    TRegistroC177* c177 = c.RegistroC177New();
    c177->COD_INF_ITEM = "INF177";
    TRegistroC178* c178 = c.RegistroC178New();
    c178->CL_ENQ = "CL1";
    c178->VL_UNID = M("1.5");
    c178->QUANT_PAD = 3;
    TRegistroC179* c179 = c.RegistroC179New();
    c179->BC_ST_ORIG_DEST = M("10");
    c179->ICMS_ST_REP = M("1");
    c179->ICMS_ST_COMPL = M("2");
    TRegistroC180* c180 = c.RegistroC180New();
    c180->COD_RESP_RET = "1";
    c180->QUANT_CONV = 1.5;
    c180->UNID = "UN";
    c180->VL_UNIT_CONV = 2.123456;
    c180->VL_UNIT_ICMS_OP_CONV = 0.38;
    TRegistroC181* c181 = c.RegistroC181New();
    c181->COD_MOT_REST_COMPL = "R1";
    c181->QUANT_CONV = 2;
    c181->UNID = "UN";
    c181->COD_MOD_SAIDA = "55";
    c181->SERIE_SAIDA = "1";
    c181->NUM_DOC_SAIDA = "10";
    c181->CHV_DFE_SAIDA = "CH";
    c181->DT_DOC_SAIDA = EncodeDate(2019, 1, 15);
    c181->NUM_ITEM_SAIDA = "1";
    c181->VL_UNIT_CONV_SAIDA = 2.5;
    c181->VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA = 0.1;
    c181->VL_UNIT_ICMS_OP_CONV_SAIDA = 0.45;
    // QVariant(0.0) is a valid variant holding zero, unlike a default-constructed QVariant, so
    // this value counts as set.
    c181->VL_UNIT_ICMS_ST_CONV_REST = QVariant(0.0);
    c181->VL_UNIT_ICMS_ST_CONV_COMPL = QVariant(1.25);

    TRegistroC185* c185 = c.RegistroC185New();
    c185->NUM_ITEM = "1";
    c185->COD_ITEM = "P001";
    c185->CST_ICMS = "0";
    c185->CFOP = "1102";
    c185->COD_MOT_REST_COMPL = "R1";
    c185->QUANT_CONV = 1;
    c185->UNID = "UN";
    c185->VL_UNIT_CONV = 2;
    c185->VL_UNIT_ICMS_ST_ESTOQUE_CONV = 0.5;
    c185->VL_UNIT_FCP_ST_CONV_REST = QVariant(0);
    TRegistroC186* c186 = c.RegistroC186New();
    c186->NUM_ITEM = "1";
    c186->COD_ITEM = "P001";
    c186->CST_ICMS = "060";
    c186->CFOP = "1102";
    c186->COD_MOT_REST_COMPL = "R1";
    c186->QUANT_CONV = 1;
    c186->UNID = "UN";
    c186->COD_MOD_ENTRADA = "55";
    c186->SERIE_ENTRADA = "1";
    c186->NUM_DOC_ENTRADA = "9";
    c186->CHV_DFE_ENTRADA = "CH2";
    c186->DT_DOC_ENTRADA = EncodeDate(2019, 1, 2);
    c186->NUM_ITEM_ENTRADA = "2";
    c186->VL_UNIT_CONV_ENTRADA = 3.456;
    c186->VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 4;
    c186->VL_UNIT_ICMS_ST_CONV_ENTRADA = 0.72;
    TRegistroC190* c190 = c.RegistroC190New();
    c190->CST_ICMS = "0";
    c190->CFOP = "1102";
    c190->ALIQ_ICMS = M("18");
    c190->VL_OPR = M("1500.5");
    c190->VL_BC_ICMS = M("1400");
    c190->VL_ICMS = M("252");
    c190->VL_IPI = M("60.5");
    TRegistroC191* c191 = c.RegistroC191New();
    c191->VL_FCP_OP = M("1");
    c191->VL_FCP_RET = M("0.5");
    TRegistroC195* c195 = c.RegistroC195New();
    c195->COD_OBS = "OBS1";
    c195->TXT_COMPL = "Observacao";
    TRegistroC197* c197 = c.RegistroC197New();
    c197->COD_AJ = "SP10090718";
    c197->DESCR_COMPL_AJ = "Ajuste";
    c197->COD_ITEM = "P001";
    c197->VL_BC_ICMS = M("100");
    c197->ALIQ_ICMS = M("18");
    c197->VL_ICMS = M("18");
}

// Every 9900 entry equals the number of lines of its register in the file, every register written has its
// entry, and 9999 holds the number of lines.
void ConferirBloco9(const QStringList& linhas)
{
    QMap<QString, int> noArquivo;
    for (const QString& l : linhas) noArquivo[l.section(u'|', 1, 1)] += 1;
    QMap<QString, int> em9900;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|9900|"))) em9900[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    EXPECT_EQ(em9900, noArquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

} // namespace

TEST_F(BlocoCDocumentos, DocumentoComTodosOsFilhosDaAsLinhasEsperadas)
{
    PreencherCompleto(C());
    const QStringList linhas = Gravar();
    const QStringList esperado = LerLinhas(QStringLiteral(VIREO_TEST_DATA "/efd_icms_ipi/blococ/c100_completo.txt"));
    // 36 lines: C001, the 34 registers built, and C990. Checking the size first stops on a short
    // or unreadable golden file before the line-by-line diff.
    ASSERT_EQ(esperado.size(), 36);
    EXPECT_EQ(BlocoC(linhas), esperado);
    ConferirBloco9(linhas);
    // An entry document reports the three registers that only exits carry, naming both profiles.
    const QString sufixo = QStringLiteral(", não deve ser gerado em movimentações de entrada, no PerfilA e no PerfilB, "
                                          "conforme ATO COTEPE 09/08");
    EXPECT_EQ(erros, QStringList({QStringLiteral("O RegistroC130") + sufixo, QStringLiteral("O RegistroC160") + sufixo,
                                  QStringLiteral("O RegistroC165") + sufixo}));
}

// Codes 02 to 05 blank dates, payment and freight in the register and write zero values empty; other codes
// write every zero value but PIS and COFINS; model 65 also leaves ST and IPI empty.
TEST_F(BlocoCDocumentos, FormasDoC100PorSituacaoEModelo)
{
    // Under codes 02 to 05, everything after the key is empty.
    const QString cancelado = QStringLiteral("|C100|0|0|C1|55|%1|1|10|KEY|||||||||||||||||||||");
    // Regular form: both dates as 10012019, VL_DOC 0,00, the payment code 0 of tpVista, and the
    // freight code 9 of tfSemCobrancaFrete among zero values.
    const QString regular =
        QStringLiteral("|C100|0|0|C1|%2|%1|1|10|KEY|10012019|10012019|0,00|0|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|");
    // Model 55 closes with three 0,00 and four empty fields; model 65 leaves all seven closing
    // fields empty.
    const struct {
        TOrvoCodSit sit;
        const char* modelo;
        QString linha;
    } casos[] = {
        {sdCancelado, "55", cancelado.arg("02")},
        {sdCanceladoExtemp, "55", cancelado.arg("03")},
        {sdDoctoDenegado, "55", cancelado.arg("04")},
        {sdDoctoNumInutilizada, "55", cancelado.arg("05")},
        {sdRegular, "55", regular.arg("00", "55") + "0,00|0,00|0,00|||||"},
        {sdExtempRegular, "55", regular.arg("01", "55") + "0,00|0,00|0,00|||||"},
        {sdFiscalCompl, "55", regular.arg("06", "55") + "0,00|0,00|0,00|||||"},
        {sdRegular, "65", regular.arg("00", "65") + "|||||||"},
    };
    std::vector<TRegistroC100*> docs;
    for (const auto& c : casos) {
        TRegistroC100* r = Documento(QString::fromLatin1(c.modelo));
        r->COD_SIT = c.sit;
        r->IND_PGTO = tpVista;
        r->IND_FRT = tfSemCobrancaFrete;
        r->VL_PIS = Currency();
        docs.push_back(r);
    }
    // The blanking happens in the register: watch it from the check event, which sees the next document.
    std::vector<std::tuple<double, TOrvoIndPgto, TOrvoIndFrt>> depois;
    TRegistroC100* anterior = nullptr;
    // Each call records the previous register, which by then has been written and blanked. The
    // last document is never recorded, so the eight cases give seven entries.
    comp.ChecksBloco_C()->SetOnCheckRegistroC100([&](void* reg, bool&) {
        if (anterior) depois.emplace_back(anterior->DT_DOC.Value, anterior->IND_PGTO, anterior->IND_FRT);
        anterior = static_cast<TRegistroC100*>(reg);
    });
    const QStringList c100 = LinhasDe(Gravar(), QStringLiteral("C100"));
    ASSERT_EQ(c100.size(), std::size(casos));
    for (size_t k = 0; k < std::size(casos); ++k) EXPECT_EQ(c100[k], casos[k].linha) << k;
    ASSERT_EQ(depois.size(), std::size(casos) - 1);
    // The four codes 02 to 05 end with date 0, tpNenhum and tfNenhum. The regular document at
    // index 4 keeps tpVista.
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(std::get<0>(depois[k]), 0.0) << k;
        EXPECT_EQ(std::get<1>(depois[k]), tpNenhum) << k;
        EXPECT_EQ(std::get<2>(depois[k]), tfNenhum) << k;
    }
    EXPECT_EQ(std::get<1>(depois[4]), tpVista);
}

// On a cancelled document only zero values are blanked: VL_DOC 100 and VL_PIS 1.65 are still
// written as 100,00 and 1,65, while dates, payment and freight stay empty.
TEST_F(BlocoCDocumentos, CanceladoEscreveValoresNaoNulos)
{
    TRegistroC100* r = Documento();
    r->COD_SIT = sdCancelado;
    r->VL_DOC = M("100");
    r->VL_PIS = M("1.65");
    EXPECT_EQ(LinhasDe(Gravar(), QStringLiteral("C100")),
              QStringList({QStringLiteral("|C100|0|0|C1|55|02|1|10|KEY|||100,00||||||||||||||1,65||||")}));
}

// Freight and payment codes by the block's start date, a day before and on each gate date.
TEST_F(BlocoCDocumentos, PortoesDeDataDoFreteEDoPagamento)
{
    const struct {
        int y, m, d;
        TOrvoIndFrt frt;
        const char* codFrt;
        TOrvoIndPgto pgto;
        const char* codPgto;
    } casos[] = {
        {2011, 12, 31, tfProprioPorContaRemetente, "1", tpPrazo, "1"},
        {2012, 1, 1, tfProprioPorContaRemetente, "0", tpPrazo, "1"},
        {2011, 12, 31, tfPorContaTerceiros, "0", tpVista, "0"},
        {2012, 1, 1, tfPorContaTerceiros, "2", tpVista, "0"},
        {2017, 12, 31, tfProprioPorContaDestinatario, "1", tpOutros, "2"},
        {2018, 1, 1, tfProprioPorContaDestinatario, "4", tpOutros, "2"},
        {2017, 12, 31, tfPorContaEmitente, "0", tpNenhum, ""},
        {2018, 1, 1, tfProprioPorContaRemetente, "3", tpNenhum, ""},
        {2012, 6, 30, tfSemCobrancaFrete, "9", tpSemPagamento, "9"},
        {2012, 7, 1, tfSemCobrancaFrete, "9", tpSemPagamento, "2"},
        {2012, 6, 30, tfNenhum, "", tpOutros, "9"},
        {2012, 7, 1, tfNenhum, "", tpOutros, "2"},
    };
    // Each case starts over with CancelaGeracao and builds its own period, C001 and document.
    for (const auto& c : casos) {
        comp.CancelaGeracao();
        Periodo(c.y, c.m, c.d);
        C().RegistroC001New()->IND_MOV = imComDados;
        TRegistroC100* r = Documento();
        r->IND_FRT = c.frt;
        r->IND_PGTO = c.pgto;
        const QStringList c100 = LinhasDe(Gravar(), QStringLiteral("C100"));
        ASSERT_EQ(c100.size(), 1);
        // Section 17 is the freight code and section 13 the payment code.
        // tfProprioPorContaRemetente writes 1 before 2012, 0 from 2012-01-01 and 3 from
        // 2018-01-01. tpSemPagamento writes 9 until 2012-06-30 and 2 from 2012-07-01.
        EXPECT_EQ(c100[0].section(u'|', 17, 17), QString::fromLatin1(c.codFrt)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(c100[0].section(u'|', 13, 13), QString::fromLatin1(c.codPgto)) << c.y << "-" << c.m << "-" << c.d;
    }
}

// A value without a code of its own in the period never takes the previous document's code.
TEST_F(BlocoCDocumentos, PagamentoNaoHerdaCodigoDoDocumentoAnterior)
{
    Periodo(2012, 6, 1);
    Documento()->IND_PGTO = tpPrazo;
    Documento()->IND_PGTO = tpOutros;
    Documento()->IND_PGTO = tpVista;
    Documento()->IND_PGTO = tpSemPagamento;
    QStringList codigos;
    for (const QString& l : LinhasDe(Gravar(), QStringLiteral("C100"))) codigos << l.section(u'|', 13, 13);
    // Each value maps on its own. In June 2012, tpOutros after tpPrazo writes 9, not 1, and
    // tpSemPagamento after tpVista writes 9, not 0.
    EXPECT_EQ(codigos, QStringList({"1", "9", "0", "9"}));
}

TEST_F(BlocoCDocumentos, PortoesDeDataDosItens)
{
    const struct {
        int y, m, d;
        const char* aliq;
        int camposC176;
    } casos[] = {
        {2011, 12, 31, "1,65", 8},
        {2012, 1, 1, "1,6500", 8},
        {2016, 12, 31, "1,6500", 8},
        {2017, 1, 1, "1,6500", 26},
    };
    for (const auto& c : casos) {
        comp.CancelaGeracao();
        Periodo(c.y, c.m, c.d);
        R0000().COD_VER = vlVersao113;
        C().RegistroC001New()->IND_MOV = imComDados;
        Documento();
        TRegistroC170* i = C().RegistroC170New();
        i->ALIQ_PIS_PERC = M("1.65");
        C().RegistroC176New()->VL_UNIT_BC_ST = 1;
        const QStringList linhas = Gravar();
        const QStringList c170 = LinhasDe(linhas, QStringLiteral("C170"));
        const QStringList c176 = LinhasDe(linhas, QStringLiteral("C176"));
        ASSERT_EQ(c170.size(), 1);
        ASSERT_EQ(c176.size(), 1);
        // Section 27 is the PIS rate: 1.65 is written as 1,65 before 2012 and as 1,6500, four
        // decimals, from 2012-01-01.
        EXPECT_EQ(c170[0].section(u'|', 27, 27), QString::fromLatin1(c.aliq)) << c.y;
        EXPECT_EQ(c170[0].section(u'|', 33, 33), QString()) << "zero COFINS rate is empty";
        // Bars minus two is the number of fields after the code, since the line opens and closes
        // with a bar: |C176|a|b| has four bars and two fields. C176 grows from 8 to 26 fields on
        // 2017-01-01.
        EXPECT_EQ(c176[0].count(u'|') - 2, c.camposC176) << c.y;
    }
}

// Layout-version forms of C113, C170, C176, C177 and C191, on each side of the gate.
TEST_F(BlocoCDocumentos, FormasPorVersaoDoLeiaute)
{
    // Each call starts over with CancelaGeracao and writes one document in the given version and
    // state. The document has C110, C113, an item with C176 and C177, and C190 with C191.
    const auto montar = [this](TOrvoVersaoLeiauteSPEDFiscal versao, const QString& uf) {
        comp.CancelaGeracao();
        Periodo(2019, 1, 1);
        R0000().COD_VER = versao;
        R0000().UF = uf;
        C().RegistroC001New()->IND_MOV = imComDados;
        Documento();
        C().RegistroC110New();
        TRegistroC113* c113 = C().RegistroC113New();
        c113->NUM_DOC = "7";
        c113->CHV_DOCe = "CHAVE";
        C().RegistroC170New()->VL_ABAT_NT = M("2");
        C().RegistroC176New();
        TRegistroC177* c177 = C().RegistroC177New();
        c177->COD_SELO_IPI = "SELO";
        c177->QT_SELO_IPI = M("3");
        c177->COD_INF_ITEM = "INF";
        C().RegistroC190New();
        C().RegistroC191New()->VL_FCP_OP = M("1");
        return Gravar();
    };

    QStringList l = montar(vlVersao109, QStringLiteral("PE"));
    // Version 109 writes C113 with eight fields; version 110 adds the key CHAVE as a ninth.
    EXPECT_EQ(LinhasDe(l, "C113"), QStringList({"|C113|0|0|||||7||"}));
    l = montar(vlVersao110, QStringLiteral("PE"));
    EXPECT_EQ(LinhasDe(l, "C113"), QStringList({"|C113|0|0|||||7||CHAVE|"}));

    l = montar(vlVersao111, QStringLiteral("PE"));
    ASSERT_EQ(LinhasDe(l, "C170").size(), 1);
    // Version 111: C170 has 36 fields and C176 has 25. C177 writes the seal code and its count, 3
    // with no decimals, and C191 is neither written nor booked.
    EXPECT_EQ(LinhasDe(l, "C170")[0].count(u'|') - 2, 36);
    EXPECT_EQ(LinhasDe(l, "C176")[0].count(u'|') - 2, 25);
    EXPECT_EQ(LinhasDe(l, "C177"), QStringList({"|C177|SELO|3|"})); // QT_SELO_IPI: a count (N 12, no decimals)
    EXPECT_TRUE(LinhasDe(l, "C191").isEmpty());
    // C190 is still booked in 9900 when its C191 is left out.
    EXPECT_TRUE(l.contains("|9900|C190|1|"));
    EXPECT_FALSE(l.join('\n').contains("|9900|C191|"));
    ConferirBloco9(l);

    l = montar(vlVersao112, QStringLiteral("PE"));
    ASSERT_EQ(LinhasDe(l, "C170").size(), 1);
    // Version 112 adds one field to each. C170's 37th field is VL_ABAT_NT, 2,00, and C176's 26th
    // field is a zero with three decimals. C177 keeps only the information code, and C191 follows
    // its C190 directly.
    EXPECT_EQ(LinhasDe(l, "C170")[0].count(u'|') - 2, 37);
    EXPECT_TRUE(LinhasDe(l, "C170")[0].endsWith("|2,00|"));
    EXPECT_EQ(LinhasDe(l, "C176")[0].count(u'|') - 2, 26);
    EXPECT_TRUE(LinhasDe(l, "C176")[0].endsWith("|0,000|")); // VL_UNIT_RES_FCP_ST: three decimals
    EXPECT_EQ(LinhasDe(l, "C177"), QStringList({"|C177|INF|"}));
    // The first line that matches C190 as a whole; the next line must be its C191.
    const int c190 = l.indexOf(QRegularExpression("\\|C190\\|.*"));
    ASSERT_GE(c190, 0);
    EXPECT_EQ(l[c190 + 1], "|C191|1,00|0,00|0,00|");
    ConferirBloco9(l);

    // Outside Pernambuco C177 is neither written nor counted.
    l = montar(vlVersao112, QStringLiteral("SP"));
    EXPECT_TRUE(LinhasDe(l, "C177").isEmpty());
    EXPECT_FALSE(l.join('\n').contains("|9900|C177|"));
    ConferirBloco9(l);
}

TEST_F(BlocoCDocumentos, ChecagemDaChaveDeAcesso)
{
    const struct {
        const char* modelo;
        TOrvoCodSit sit;
        const char* chave;
        bool informa;
    } casos[] = {
        {"55", sdRegular, "  ", true},
        {"55", sdCancelado, "", true},
        {"55", sdDoctoNumInutilizada, "", false},
        {"65", sdRegular, "", false},
        {"55", sdRegular, "123", false},
    };
    // A key of two blanks counts as missing, and a cancelled model 55 is still reported. A voided
    // number, model 65, and a present key, even a short one such as 123, raise nothing.
    for (const auto& c : casos) {
        TRegistroC100* r = Documento(QString::fromLatin1(c.modelo));
        r->COD_SIT = c.sit;
        r->CHV_NFE = QString::fromLatin1(c.chave);
        // &c - casos is the case's index, so the documents are numbered N0 to N4 and the two
        // messages name N0 and N1.
        r->NUM_DOC = QStringLiteral("N%1").arg(&c - casos);
    }
    Gravar();
    // In the save report's form (register, field, value, what to do), the document named after it; its date is
    // taken before the cancelled document is blanked.
    const QString regra = QString::fromUtf8(
        "Registro C100, campo CHV_NFE, valor \"\": NF-e (modelo 55) sem a chave de acesso, que o validador exige de "
        "toda nota que não seja de numeração inutilizada; informe a chave de 44 dígitos da nota no registro C100");
    EXPECT_EQ(erros, QStringList({
                         regra + QString::fromUtf8(" (nota modelo 55, série 1, número N0, de 10/01/2019, participante C1)"),
                         regra + QString::fromUtf8(" (nota modelo 55, série 1, número N1, de 10/01/2019, participante C1)"),
                     }));
}

// The skip flag keeps the value the handler leaves: set once and never cleared, it skips the rest of the list.
TEST_F(BlocoCDocumentos, EventoDeChecagemPulaDocumentos)
{
    for (int k = 1; k <= 3; ++k) Documento()->NUM_DOC = QString::number(k);
    int chamada = 0;
    // The handler sets the flag on its second call and never clears it. Documents 2 and 3 are
    // skipped, yet the handler still runs three times and only one document is counted.
    comp.ChecksBloco_C()->SetOnCheckRegistroC100([&](void*, bool& abortar) {
        ++chamada;
        if (chamada == 2) abortar = true;
    });
    // A single partial pass, so RegistroC100Count can be read without writing block 9.
    comp.IniciaGeracao();
    comp.WriteBloco_C(false);
    EXPECT_EQ(C().RegistroC100Count, 1);
    EXPECT_EQ(chamada, 3);
    // The second file then sets its own period and C001 and builds three documents again.
    comp.CancelaGeracao();

    Periodo(2019, 1, 1);
    C().RegistroC001New()->IND_MOV = imComDados;
    for (int k = 1; k <= 3; ++k) Documento()->NUM_DOC = QString::number(k);
    chamada = 0;
    // This handler writes the flag on every call, true only for number 2, so documents 1 and 3 are
    // written.
    comp.ChecksBloco_C()->SetOnCheckRegistroC100([&](void* reg, bool& abortar) {
        ++chamada;
        abortar = static_cast<TRegistroC100*>(reg)->NUM_DOC == u"2";
    });
    QStringList nums;
    for (const QString& l : LinhasDe(Gravar(), QStringLiteral("C100"))) nums << l.section(u'|', 8, 8);
    EXPECT_EQ(nums, QStringList({"1", "3"}));
}

// Before and after events fire once per parent, also for an empty list; their lines are counted and booked.
TEST_F(BlocoCDocumentos, EventosAntesEDepoisSaoContados)
{
    TEventsBloco_C* ev = comp.EventsBloco_C();
    // Each before or after handler replaces the whole event line, and the component adds the
    // closing bar, as in |XC111|A|.
    ev->SetOnBeforeWriteRegistroC111([](QString& l) { l = "|XC111|A"; });
    ev->SetOnAfterWriteRegistroC111([](QString& l) { l = "|YC111|B"; });
    ev->SetOnBeforeWriteRegistroC120([](QString& l) { l = "|XC120|A"; });
    ev->SetOnBeforeWriteRegistroC170([](QString& l) { l = "|XC170|A"; });
    ev->SetOnWriteRegistroC170([](QString& l) { l += "|EXTRA"; });
    ev->SetOnAfterWriteRegistroC170([](QString& l) { l = "|YC170|B"; });
    // Document 1 has one C110 and no items; document 2 has one item and no C110.
    Documento();
    C().RegistroC110New();
    Documento();
    C().RegistroC170New()->NUM_ITEM = "1";

    const QStringList linhas = Gravar();
    const QStringList c = BlocoC(linhas);
    // C111's events fire only inside document 1's C110, once. C120's before line comes once per
    // document, although neither document has a C120. C170's before and after lines also come for
    // each document, including around document 1's empty item list. C990's 14 counts all fourteen
    // lines shown.
    EXPECT_EQ(c, QStringList({
                     "|C001|0|",
                     "|C100|0|0|C1|55|00|1|10|KEY|10012019|10012019|0,00|0|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||",
                     "|C110|||",
                     "|XC111|A|",
                     "|YC111|B|",
                     "|XC120|A|",
                     "|XC170|A|",
                     "|YC170|B|",
                     "|C100|0|0|C1|55|00|1|10|KEY|10012019|10012019|0,00|0|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||",
                     "|XC120|A|",
                     "|XC170|A|",
                     "|C170|1|||0,00000||0,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||EXTRA|",
                     "|YC170|B|",
                     "|C990|14|",
                 }));
    // Each event line is booked in 9900 under its first field, with the number of times it was
    // written.
    for (const auto& [reg, n] : {std::pair{"XC111", 1}, {"YC111", 1}, {"XC120", 2}, {"XC170", 2}, {"YC170", 2}})
        EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|%1|%2|").arg(QLatin1String(reg)).arg(n))) << reg;
}

TEST_F(BlocoCDocumentos, RegrasDeDirecaoEPerfil)
{
    // Exit document: one C120 message for two registers, both written; its C181 reports once per item.
    TRegistroC100* saida = Documento();
    saida->IND_OPER = tpSaidaPrestacao;
    C().RegistroC120New();
    C().RegistroC120New();
    C().RegistroC130New();
    C().RegistroC170New();
    C().RegistroC181New();
    C().RegistroC170New();
    C().RegistroC181New();
    // Entry document in profile C: the C180 rule reports once per item with C180 registers.
    Documento();
    C().RegistroC120New();
    C().RegistroC170New();
    C().RegistroC180New();
    C().RegistroC180New();
    // Set after building and before the save, so the entry document is written under profile C.
    R0000().IND_PERFIL = pfPerfilC;
    // QTD_PARC is cut to its first two digits.
    C().RegistroC140New()->QTD_PARC = 123;

    const QStringList linhas = Gravar();
    // Two C120 under the exit document and one under the entry document: three written, despite
    // the message.
    EXPECT_EQ(LinhasDe(linhas, "C120").size(), 3);
    EXPECT_EQ(LinhasDe(linhas, "C180").size(), 2);
    EXPECT_EQ(LinhasDe(linhas, "C140"), QStringList({"|C140|0|00|||12|0,00|"}));
    const QString c181 = "O RegistroC181, não deve ser gerado em movimentações de saída ou PerfilC, conforme ATO COTEPE 09/08";
    // Messages come in write order. First the exit document's C120, once for its list of two, and
    // C181 once per item. Then the entry document's C180, once for its list of two. The entry
    // document's C120 raises nothing.
    EXPECT_EQ(erros, QStringList({
                         "O RegistroC120, não deve ser gerado em movimentações de saída, no PerfilA e no PerfilB, "
                         "conforme ATO COTEPE 09/08",
                         c181,
                         c181,
                         "O RegistroC180, não deve ser gerado em movimentações de saída ou PerfilC, conforme ATO COTEPE 09/08",
                     }));
    ConferirBloco9(linhas);
}

TEST_F(BlocoCDocumentos, UFInvalidaNoC105)
{
    Documento();
    // The unknown state XX is reported once and still written, in build order before SP.
    C().RegistroC105New()->UF = "XX";
    C().RegistroC105New()->UF = "SP";
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasDe(linhas, "C105"), QStringList({"|C105|0|XX|", "|C105|0|SP|"}));
    EXPECT_EQ(erros, QStringList({"(C-C105) UF DESTINO: A UF \"XX\" informada é inválida!"}));
}

// Filling and writing in passes gives the same file as one pass.
TEST_F(BlocoCDocumentos, DuasPassadasIgualAUmaPassada)
{
    const auto preencher = [this](int k) {
        TRegistroC100* r = Documento();
        r->NUM_DOC = QString::number(k);
        r->VL_DOC = Currency(k * 100);
        C().RegistroC170New()->NUM_ITEM = "1";
        C().RegistroC190New()->CFOP = "5102";
        C().RegistroC191New();
    };
    // The one-pass reference: three documents, each with one item, one C190 and one C191.
    for (int k = 1; k <= 3; ++k) preencher(k);
    const QStringList umaPassada = Gravar();

    // The passes need their own period, version, state and C001, set as SetUp set them for the
    // reference file.
    Periodo(2019, 1, 1);
    R0000().COD_VER = vlVersao113;
    R0000().UF = QStringLiteral("PE");
    C().RegistroC001New()->IND_MOV = imComDados;
    comp.IniciaGeracao();
    preencher(1);
    comp.WriteBloco_C(false);
    // After a partial write, the written documents have left the tree.
    EXPECT_TRUE(C().RegistroC001->RegistroC100.IsEmpty());
    preencher(2);
    comp.WriteBloco_C(false);
    preencher(3);
    comp.WriteBloco_C(true);
    // The C100 count spans all passes: 3.
    EXPECT_EQ(C().RegistroC100Count, 3);
    // 2 + 3 * 4 = 14: C001 and C990, plus four lines per document (C100, C170, C190 and C191).
    EXPECT_EQ(C().RegistroC990->QTD_LIN_C, 2 + 3 * 4);
    comp.WriteBloco_9();
    const QStringList passadas = LerLinhas(dir.filePath(QStringLiteral("efd.txt")));
    EXPECT_EQ(passadas, umaPassada);
    // C001 is written once across the three passes.
    EXPECT_EQ(LinhasDe(passadas, "C001").size(), 1);
    ConferirBloco9(passadas);
}
