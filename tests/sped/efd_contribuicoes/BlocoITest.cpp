// Block I: hand-written lines of every register through the file component with block 9's agreement, and
// the block's own passes (the opener once, resuming after the establishments already written, receipt
// lists emptied), its CNPJ check, builders and clean-up.
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList LinhasDoArquivo(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Every 9900 line's count equals the lines of its type, 9990 counts block 9, 9999 counts the file.
void ConfereBloco9(const QStringList& linhas)
{
    QMap<QString, int> porTipo, livro;
    for (const QString& l : linhas) porTipo[l.section(u'|', 1, 1)] += 1;
    for (const QString& l : linhas)
        if (l.startsWith(u"|9900|")) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    EXPECT_EQ(livro, porTipo);
    const auto bloco9 = std::count_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(u"|9"); });
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("|9990|%1|").arg(bloco9));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// One establishment with one receipt carrying every child register.
void PreencheCompleto(TBloco_I& b)
{
    TRegistroI010* i010 = b.RegistroI010New();
    i010->CNPJ = QStringLiteral("11222333000181");
    i010->IND_ATIV = 1;
    i010->INFO_COMPL = QStringLiteral("BANCO");
    TRegistroI100* i100 = b.RegistroI100New();
    i100->VL_REC = 100000;
    i100->CST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    i100->VL_TOT_DED_GER = 20000;
    i100->VL_TOT_DED_ESP = 5000;
    i100->VL_BC_PIS = 75000;
    i100->ALIQ_PIS = 0.65;
    i100->VL_PIS = 487.5;
    i100->VL_BC_COFINS = 75000;
    i100->ALIQ_COFINS = 4;
    i100->VL_COFINS = 3000;
    TRegistroI199* i199 = b.RegistroI199New();
    i199->NUM_PROC = QStringLiteral("PROC1");
    i199->IND_PROC = opJusticaFederal;
    TRegistroI200* i200 = b.RegistroI200New();
    i200->NUM_CAMPO = QStringLiteral("3");
    i200->COD_DET = QStringLiteral("101");
    i200->DET_VALOR = 20000;
    i200->COD_CTA = QStringLiteral("3.9");
    TRegistroI299* i299 = b.RegistroI299New();
    i299->NUM_PROC = QStringLiteral("PROC2");
    i299->IND_PROC = opNenhum;
    TRegistroI300* i300 = b.RegistroI300New();
    i300->COD_COMP = QStringLiteral("3.9.1");
    i300->DET_VALOR = 12500.55;
    i300->COD_CTA = QStringLiteral("3.9.1");
    i300->INFO_COMPL = QStringLiteral("DESPESA");
    TRegistroI399* i399 = b.RegistroI399New();
    i399->NUM_PROC = QStringLiteral("PROC3");
    i399->IND_PROC = opSecexRFB;
}

// The block on its own, with the component's text settings; each pass returns the lines it added.
struct Bloco {
    TBloco_I b;
    QStringList erros;

    Bloco()
    {
        b.SetDelimitador(QStringLiteral("|"));
        b.SetTrimString(true);
        b.SetCurMascara(QStringLiteral("#0.00"));
        b.SetOnError([this](const QString& m) { erros << m; });
    }
    QStringList Passo()
    {
        b.WriteRegistroI001();
        QStringList l = b.Conteudo();
        b.Conteudo().clear();
        return l;
    }
    TRegistroI010* Estabelecimento(const char* cnpj, const char* info)
    {
        TRegistroI010* r = b.RegistroI010New();
        r->CNPJ = QString::fromLatin1(cnpj);
        r->INFO_COMPL = QString::fromLatin1(info);
        return r;
    }
    void Receita(double valor) { b.RegistroI100New()->VL_REC = valor; }
};

} // namespace

namespace {

// A filing with block I filled, through the component; returns the file's lines.
struct Arquivo {
    QTemporaryDir dir;
    TOrvoSPEDPisCofins c;
    QStringList erros;

    Arquivo(TDateTime ini, TDateTime fin)
    {
        c.SetPath(dir.path());
        c.SetArquivo(QStringLiteral("epc.txt"));
        c.SetDT_INI(ini);
        c.SetDT_FIN(fin);
        c.SetOnError([this](const QString& m) {
            if (m.startsWith(u"(I-")) erros << m;
        });
        TRegistro0000& r0000 = *c.Bloco_0()->Registro0000New();
        r0000.NOME = QStringLiteral("BANCO TESTE SA");
        r0000.CNPJ = QStringLiteral("11222333000181");
        r0000.UF = QStringLiteral("SP");
        r0000.COD_MUN = 3550308;
        c.Bloco_I()->RegistroI001New()->IND_MOV = imComDados;
        PreencheCompleto(*c.Bloco_I());
    }
    QStringList Gravar()
    {
        c.IniciaGeracao();
        c.WriteBloco_9();
        return LinhasDoArquivo(c.Path() + c.Arquivo());
    }
};

QStringList SoBlocoI(const QStringList& linhas)
{
    QStringList out;
    for (const QString& l : linhas)
        if (l.startsWith(u"|I")) out << l;
    return out;
}

} // namespace

TEST(BlocoI, EveryRegisterMatchesTheHandWrittenLinesAndBlock9)
{
    Arquivo a(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
    const QStringList linhas = a.Gravar();
    EXPECT_EQ(SoBlocoI(linhas), LinhasDoArquivo(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/blocoi/completo_2019-01.txt")));
    EXPECT_TRUE(a.erros.isEmpty()) << a.erros.join('\n').toStdString();
    ConfereBloco9(linhas);
    // Block I sits between F and M.
    const auto pos = [&](const char* l) { return linhas.indexOf(QString::fromLatin1(l)); };
    EXPECT_LT(pos("|F990|2|"), pos("|I001|0|"));
    EXPECT_LT(pos("|I990|9|"), pos("|M001|1|"));

    const TBloco_I& b = *a.c.Bloco_I();
    EXPECT_EQ(b.RegistroI990->QTD_LIN_I, 9);
    for (int n : {b.RegistroI010Count, b.RegistroI100Count, b.RegistroI199Count, b.RegistroI200Count, b.RegistroI299Count,
                  b.RegistroI300Count, b.RegistroI399Count})
        EXPECT_EQ(n, 1);
}

// Before 2014 the block is not part of the file, whatever its tree holds, and block 9 counts none of it.
TEST(BlocoI, NoBlockIBefore2014)
{
    Arquivo a(EncodeDate(2013, 12, 1), EncodeDate(2013, 12, 31));
    const QStringList linhas = a.Gravar();
    EXPECT_EQ(SoBlocoI(linhas), QStringList{});
    ConfereBloco9(linhas);
    EXPECT_EQ(a.c.Bloco_I()->RegistroI010Count, 0);
}

TEST(BlocoI, OpenerAloneAndOpenerWithoutData)
{
    {
        Bloco k; // data announced, no establishment: nothing fails
        EXPECT_EQ(k.Passo(), QStringList{"|I001|0|"});
        k.b.WriteRegistroI990();
        EXPECT_EQ(k.b.Conteudo(), QStringList{"|I990|2|"});
    }
    {
        Bloco k;
        PreencheCompleto(k.b);
        k.b.RegistroI001->IND_MOV = imSemDados;
        EXPECT_EQ(k.Passo(), QStringList{"|I001|1|"});
        k.b.WriteRegistroI990();
        EXPECT_EQ(k.b.Conteudo(), QStringList{"|I990|2|"});
        EXPECT_EQ(k.b.RegistroI010Count, 0);
        EXPECT_EQ(k.b.RegistroI100Count, 0);
    }
}

// Each pass writes only what was added since the previous one: new establishments with their receipts, or
// new receipts under the last establishment written; the opener goes out once.
TEST(BlocoI, PassesResumeAfterWhatWasWritten)
{
    Bloco k;
    k.Estabelecimento("11222333000181", "A");
    k.Receita(1);
    k.Estabelecimento("11444777000161", "B");
    k.Receita(2);
    EXPECT_EQ(k.Passo(), (QStringList{"|I001|0|", "|I010|11222333000181|00|A|", "|I100|1,00|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
                                      "|I010|11444777000161|00|B|", "|I100|2,00|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"}));
    EXPECT_EQ(k.b.RegistroI010Count, 2);
    EXPECT_EQ(k.b.RegistroI001->RegistroI010[0].RegistroI100.Count(), 0);
    EXPECT_EQ(k.b.RegistroI001->RegistroI010[1].RegistroI100.Count(), 0);

    // A third establishment: only it and its receipt.
    k.Estabelecimento("", "C");
    k.Receita(3);
    EXPECT_EQ(k.Passo(), (QStringList{"|I010|00000000000000|00|C|", "|I100|3,00|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"}));
    EXPECT_EQ(k.b.RegistroI010Count, 3);

    // No new establishment, a new receipt under the last one: only the receipt.
    k.Receita(4);
    EXPECT_EQ(k.Passo(), QStringList{"|I100|4,00|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"});

    // Nothing new: nothing written.
    EXPECT_EQ(k.Passo(), QStringList{});
    EXPECT_EQ(k.b.RegistroI010Count, 3);
    EXPECT_EQ(k.b.RegistroI100Count, 4);

    k.b.WriteRegistroI990();
    EXPECT_EQ(k.b.Conteudo(), QStringList{"|I990|9|"});
    EXPECT_TRUE(k.erros.isEmpty());
}

// The emptied receipt lists need a new parent: the builders below I100 fail with the list's index error.
TEST(BlocoI, BuildersAfterAPassNeedANewReceipt)
{
    Bloco k;
    EXPECT_THROW(k.b.RegistroI100New(), EListError);
    PreencheCompleto(k.b);
    k.Passo();
    EXPECT_THROW(k.b.RegistroI199New(), EListError);
    EXPECT_THROW(k.b.RegistroI200New(), EListError);
    EXPECT_THROW(k.b.RegistroI399New(), EListError);
    EXPECT_EQ(k.b.RegistroI001->RegistroI010[0].RegistroI100.Count(), 0);

    TRegistroI100* i100 = k.b.RegistroI100New();
    TRegistroI199* i199 = k.b.RegistroI199New();
    EXPECT_EQ(&i100->RegistroI199[0], i199);
    TRegistroI200* i200 = k.b.RegistroI200New();
    EXPECT_THROW(k.b.RegistroI399New(), EListError); // no I300 yet under the new I200
    TRegistroI300* i300 = k.b.RegistroI300New();
    EXPECT_EQ(&i200->RegistroI300[0], i300);
    TRegistroI399* i399 = k.b.RegistroI399New();
    EXPECT_EQ(&i300->RegistroI399[0], i399);
}

// A CNPJ with wrong check digits is reported once and written unchanged; an empty one passes as 14 zeros.
TEST(BlocoI, EstablishmentCnpjCheck)
{
    Bloco k;
    k.Estabelecimento("11222333000182", "");
    k.Estabelecimento("", "");
    EXPECT_EQ(k.Passo(), (QStringList{"|I001|0|", "|I010|11222333000182|00||", "|I010|00000000000000|00||"}));
    EXPECT_EQ(k.erros, QStringList{"(I-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!"});
    k.Passo(); // already written: not checked again
    EXPECT_EQ(k.erros.size(), 1);
}

TEST(BlocoI, ProcessOriginAndReceiptCodes)
{
    Bloco k;
    k.Estabelecimento("11222333000181", "");
    const char* cst[] = {"01", "06", "07", "08", "09", "49", "99", ""};
    for (int v = stpiscofinsOperTribuComAliqBasica; v <= stpiscofinsNenhum; ++v)
        k.b.RegistroI100New()->CST_PIS_COFINS = TOrvoCstPisCofins(v);
    const char* origem[] = {"1", "3", "9", ""};
    for (int v = opJusticaFederal; v <= opNenhum; ++v) k.b.RegistroI199New()->IND_PROC = TOrvoOrigemProcesso(v);
    const QStringList l = k.Passo();
    ASSERT_EQ(l.size(), 2 + 8 + 4);
    for (int v = 0; v < 8; ++v) EXPECT_EQ(l[2 + v].section(u'|', 3, 3), QString::fromLatin1(cst[v]));
    for (int v = 0; v < 4; ++v) EXPECT_EQ(l[10 + v], QStringLiteral("|I199||%1|").arg(QString::fromLatin1(origem[v])));
}

// LimpaRegistros empties the tree and every counter, so the opener is written again.
TEST(BlocoI, LimpaRegistrosStartsAgain)
{
    Bloco k;
    PreencheCompleto(k.b);
    k.Passo();
    k.b.LimpaRegistros();
    for (int n : {k.b.RegistroI010Count, k.b.RegistroI100Count, k.b.RegistroI199Count, k.b.RegistroI200Count,
                  k.b.RegistroI299Count, k.b.RegistroI300Count, k.b.RegistroI399Count, k.b.RegistroI990->QTD_LIN_I})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(k.b.RegistroI001->RegistroI010.Count(), 0);
    EXPECT_EQ(k.Passo(), QStringList{"|I001|0|"});
}
