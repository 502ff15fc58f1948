// Block A written through the file component: hand-written lines of every register, the cancelled document,
// values left unassigned or Null, the situation codes, the establishment rules, the passes, the builders and
// block 9's agreement with the file.
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

#include "platform/core/Win1252.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efdpc;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList LerLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Expected lines written by hand, one register a line.
QStringList Esperado(const char* nome)
{
    QFile f(QStringLiteral(VIREO_TEST_DATA "/efd_contribuicoes/blocoa/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("missing fixture ") + f.fileName()};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

QVariant V(double valor) { return QVariant(valor); }
QVariant Nulo() { return QVariant::fromValue(nullptr); }

QStringList LinhasA(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("|A"))) r << l;
    return r;
}

// Block 9 against the file: one 9900 per register type with its real line count, 9990 and 9999 right.
void ConfereBloco9(const QStringList& linhas)
{
    QMap<QString, int> reais, livro;
    int bloco9 = 0;
    for (const QString& l : linhas) {
        reais[l.section(u'|', 1, 1)] += 1;
        if (l.startsWith(u"|9")) ++bloco9;
        if (l.startsWith(QStringLiteral("|9900|"))) livro[l.section(u'|', 2, 2)] = l.section(u'|', 3, 3).toInt();
    }
    EXPECT_EQ(livro, reais);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(bloco9)));
}

class BlocoA : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        comp.SetPath(dir.path());
        comp.SetArquivo(QStringLiteral("epc.txt"));
        comp.SetDT_INI(EncodeDate(2019, 1, 1));
        comp.SetDT_FIN(EncodeDate(2019, 1, 31));
        comp.SetOnError([this](const QString& m) { erros << m; });
        A().RegistroA001->IND_MOV = imComDados;
    }

    TBloco_A& A() { return *comp.Bloco_A(); }
    void Recomeca(TOrvoIndMov mov = imComDados)
    {
        comp.CancelaGeracao();
        A().RegistroA001->IND_MOV = mov;
    }
    QStringList Arquivo() { return LerLinhas(dir.filePath(QStringLiteral("epc.txt"))); }
    QStringList Gravar()
    {
        comp.IniciaGeracao();
        comp.WriteBloco_9();
        return Arquivo();
    }
    QStringList ErrosA() const
    {
        QStringList r;
        for (const QString& e : erros)
            if (e.startsWith(QStringLiteral("(A-"))) r << e;
        return r;
    }

    void Estabelecimento(const char* cnpj = "11222333000181") { A().RegistroA010New()->CNPJ = QString::fromLatin1(cnpj); }

    // A service rendered with every child, taxed and with retentions.
    void Prestado()
    {
        TRegistroA100* a100 = A().RegistroA100New();
        a100->IND_OPER = itoPrestado;
        a100->IND_EMIT = iedfProprio;
        a100->COD_PART = QStringLiteral("CLI01");
        a100->SER = QStringLiteral("A");
        a100->SUB = QStringLiteral("1");
        a100->NUM_DOC = QStringLiteral("123");
        a100->CHV_NFSE = QStringLiteral("NFSE123");
        a100->DT_DOC = EncodeDate(2019, 1, 10);
        a100->DT_EXE_SERV = EncodeDate(2019, 1, 9);
        a100->VL_DOC = V(1000);
        a100->IND_PGTO = tpPrazo;
        a100->VL_BC_PIS = V(1000);
        a100->VL_PIS = V(16.5);
        a100->VL_BC_COFINS = V(1000);
        a100->VL_COFINS = V(76);
        a100->VL_PIS_RET = V(6.5);
        a100->VL_COFINS_RET = V(30);
        a100->VL_ISS = V(50);
        TRegistroA110* a110 = A().RegistroA110New();
        a110->COD_INF = QStringLiteral("INF1");
        a110->TXT_COMPL = QStringLiteral("Texto");
        TRegistroA111* a111 = A().RegistroA111New();
        a111->NUM_PROC = QStringLiteral("PROC9");
        a111->IND_PROC = opSecexRFB;
        TRegistroA120* a120 = A().RegistroA120New();
        a120->VL_TOT_SERV = V(200);
        a120->VL_BC_PIS = V(200);
        a120->VL_PIS_IMP = V(3.3);
        a120->DT_PAG_PIS = EncodeDate(2019, 1, 15);
        a120->VL_BC_COFINS = V(200);
        a120->VL_COFINS_IMP = V(15.2);
        a120->DT_PAG_COFINS = EncodeDate(2019, 1, 16);
        a120->LOC_EXE_SERV = lesExecutExterior;
        TRegistroA170* a170 = A().RegistroA170New();
        a170->NUM_ITEM = 1;
        a170->COD_ITEM = QStringLiteral("SERV01");
        a170->DESCR_COMPL = QStringLiteral("Consultoria");
        a170->VL_ITEM = V(1000);
        a170->NAT_BC_CRED = bccAqServUtiComoInsumo;
        a170->IND_ORIG_CRED = opcImportacao;
        a170->CST_PIS = stpisOperCredExcRecTribMercInt;
        a170->VL_BC_PIS = V(1000);
        a170->ALIQ_PIS = V(1.65);
        a170->VL_PIS = V(16.5);
        a170->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
        a170->VL_BC_COFINS = V(1000);
        a170->ALIQ_COFINS = V(7.6);
        a170->VL_COFINS = V(76);
        a170->COD_CTA = QStringLiteral("3.01");
        a170->COD_CCUS = QStringLiteral("CC1");
    }

    // A cancelled service taken: dates, key and payment go; a zero value is empty, a non-zero one stays.
    void Cancelado()
    {
        TRegistroA100* a100 = A().RegistroA100New();
        a100->IND_OPER = itoContratado;
        a100->IND_EMIT = iedfTerceiro;
        a100->COD_PART = QStringLiteral("FOR01");
        a100->COD_SIT = sdfCancelado;
        a100->SER = QStringLiteral("B");
        a100->NUM_DOC = QStringLiteral("77");
        a100->CHV_NFSE = QStringLiteral("CHAVE");
        a100->DT_DOC = EncodeDate(2019, 1, 3);
        a100->DT_EXE_SERV = EncodeDate(2019, 1, 2);
        a100->VL_DOC = V(0);
        a100->VL_BC_PIS = Nulo();
        a100->VL_PIS = V(10);
    }

    QTemporaryDir dir;
    TOrvoSPEDPisCofins comp;
    QStringList erros;
};

} // namespace

TEST_F(BlocoA, DocumentoComTodosOsFilhosEDocumentoCancelado)
{
    Estabelecimento();
    Prestado();
    Cancelado();
    const QStringList linhas = Gravar();
    EXPECT_EQ(LinhasA(linhas), Esperado("documentos.txt"));
    EXPECT_TRUE(ErrosA().isEmpty());
    EXPECT_EQ(A().RegistroA010Count, 1);
    EXPECT_EQ(A().RegistroA100Count, 2);
    EXPECT_EQ(A().RegistroA170Count, 1);
    // The documents are dropped once written; the establishment stays for the next pass.
    ASSERT_EQ(A().RegistroA001->RegistroA010.Count(), 1);
    EXPECT_EQ(A().RegistroA001->RegistroA010.Items(0).RegistroA100.Count(), 0);
    ConfereBloco9(linhas);
}

// Unassigned and Null values count as zero; every code field at its first value.
TEST_F(BlocoA, RegistrosSemValores)
{
    Estabelecimento();
    TRegistroA100* a100 = A().RegistroA100New();
    for (QVariant* v : {&a100->VL_DOC, &a100->VL_DESC, &a100->VL_BC_PIS, &a100->VL_PIS, &a100->VL_BC_COFINS,
                        &a100->VL_COFINS, &a100->VL_PIS_RET, &a100->VL_COFINS_RET, &a100->VL_ISS})
        *v = Nulo();
    TRegistroA120* a120 = A().RegistroA120New();
    a120->VL_BC_PIS = Nulo();
    a120->VL_COFINS_IMP = Nulo();
    TRegistroA170* a170 = A().RegistroA170New();
    a170->VL_PIS = Nulo();
    a170->ALIQ_COFINS = Nulo();
    A().RegistroA111New();
    A().RegistroA111New()->IND_PROC = opNenhum;
    A().RegistroA170New()->NAT_BC_CRED = bccEstoqueAberturaBens;
    EXPECT_EQ(LinhasA(Gravar()),
              (QStringList{QStringLiteral("|A001|0|"), QStringLiteral("|A010|11222333000181|"),
                           QStringLiteral("|A100|0|0||00|||||||0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
                           QStringLiteral("|A111||1|"), QStringLiteral("|A111|||"),
                           QStringLiteral("|A120|0,00|0,00|0,00||0,00|0,00||0|"),
                           QStringLiteral("|A170|0|||0,00|0,00||0|01|0,00|0,00|0,00|01|0,00|0,00|0,00|||"),
                           QStringLiteral("|A170|0|||0,00|0,00|18|0|01|0,00|0,00|0,00|01|0,00|0,00|0,00|||"),
                           QStringLiteral("|A990|9|")}));
}

// Service documents know only "00" and "02"; any other situation gets an empty field and is reported.
TEST_F(BlocoA, SituacaoSemCodigoNoBlocoA)
{
    struct Caso {
        TOrvoCodSit sit;
        const char* codigo;
    };
    const Caso casos[] = {{sdfRegular, "00"}, {sdfCancelado, "02"}, {sdfExtRegular, ""}, {sdfInutilizado, ""},
                          {sdfEspecial, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.sit));
        Recomeca();
        erros.clear();
        Estabelecimento();
        TRegistroA100* a100 = A().RegistroA100New();
        a100->NUM_DOC = QStringLiteral("55");
        a100->COD_SIT = c.sit;
        const QStringList a = LinhasA(Gravar());
        ASSERT_EQ(a.size(), 4);
        EXPECT_EQ(a[2].section(u'|', 5, 5), QString::fromLatin1(c.codigo));
        if (*c.codigo) {
            EXPECT_TRUE(ErrosA().isEmpty());
        } else {
            EXPECT_EQ(ErrosA(), QStringList{QStringLiteral("(A-100) DOCUMENTO: A situação \"%1\" do documento \"55\" não "
                                                           "existe no registro A100 (somente 00 ou 02)!")
                                                .arg(QStringLiteral("%1").arg(int(c.sit), 2, 10, QChar(u'0')))});
            // Not cancelled either: dates and zero values are written.
            EXPECT_EQ(a[2].section(u'|', 12, 12), QStringLiteral("0,00"));
        }
    }
}

TEST_F(BlocoA, EstabelecimentoSemCnpjOuComCnpjInvalido)
{
    Estabelecimento("");
    Estabelecimento("11222333000182");
    Prestado();
    comp.IniciaGeracao();
    comp.WriteBloco_A(false);
    // The re-entry into the last establishment does not check its CNPJ again.
    Cancelado();
    comp.WriteBloco_A(true);
    comp.WriteBloco_9();
    const QStringList a = LinhasA(Arquivo());
    EXPECT_EQ(a.mid(0, 3), (QStringList{QStringLiteral("|A001|0|"), QStringLiteral("|A010|00000000000000|"),
                                        QStringLiteral("|A010|11222333000182|")}));
    EXPECT_EQ(ErrosA(), QStringList{QStringLiteral("(A-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!")});
    ConfereBloco9(Arquivo());
}

TEST_F(BlocoA, AberturaSemDadosOuSemEstabelecimento)
{
    // Without data the tree is ignored; with data but no establishment only the opener and the closer go out.
    for (TOrvoIndMov mov : {imSemDados, imComDados}) {
        SCOPED_TRACE(int(mov));
        Recomeca(mov);
        if (mov == imSemDados) {
            Estabelecimento();
            Prestado();
        }
        const QStringList linhas = Gravar();
        EXPECT_EQ(LinhasA(linhas), (QStringList{QStringLiteral("|A001|%1|").arg(int(mov)), QStringLiteral("|A990|2|")}));
        EXPECT_EQ(A().RegistroA010Count + A().RegistroA100Count, 0);
        ConfereBloco9(linhas);
    }
}

TEST_F(BlocoA, PassagensContinuamNoUltimoEstabelecimento)
{
    // Each pass appends its lines; the file takes its name once complete, so the passes are read there.
    const int& linhasA = A().RegistroA990->QTD_LIN_A;
    Estabelecimento();
    Prestado();
    comp.IniciaGeracao();
    comp.WriteBloco_A(false);
    const int primeira = linhasA;
    EXPECT_EQ(primeira, 7); // A001, A010, A100, A110, A111, A120, A170

    // A new document under the last establishment: only that document, no opener, no A010.
    Cancelado();
    comp.WriteBloco_A(false);
    EXPECT_EQ(linhasA, primeira + 1);
    EXPECT_EQ(A().RegistroA010Count, 1);

    // Nothing new: no line.
    comp.WriteBloco_A(false);
    EXPECT_EQ(linhasA, primeira + 1);

    // A new establishment with its document; the closing pass writes A990 with every line of the block.
    Estabelecimento("11444777000161");
    Prestado();
    comp.WriteBloco_A(true);
    EXPECT_EQ(A().RegistroA010Count, 2);
    EXPECT_EQ(A().RegistroA100Count, 3);
    comp.WriteBloco_9();
    const QStringList a = LinhasA(Arquivo());
    EXPECT_EQ(a.mid(primeira, 1), QStringList{QStringLiteral("|A100|0|1|FOR01|02|B||77||||||||10,00||||||")});
    const QStringList ultima = a.mid(primeira + 1);
    EXPECT_EQ(ultima.first(), QStringLiteral("|A010|11444777000161|"));
    EXPECT_EQ(ultima.size(), 7); // A010, A100 with four children, A990
    EXPECT_EQ(ultima.last(), QStringLiteral("|A990|%1|").arg(primeira + 1 + ultima.size()));
    ConfereBloco9(Arquivo());
}

// Building and writing in passes gives the same file as building everything and writing once.
TEST_F(BlocoA, PassagensIguaisAUmaSo)
{
    Estabelecimento();
    Prestado();
    Cancelado();
    Estabelecimento("11444777000161");
    Prestado();
    const QStringList umaVez = Gravar();

    Recomeca();
    comp.IniciaGeracao();
    Estabelecimento();
    Prestado();
    comp.WriteBloco_A(false);
    Cancelado();
    comp.WriteBloco_A(false);
    Estabelecimento("11444777000161");
    Prestado();
    comp.WriteBloco_A(true);
    comp.WriteBloco_9();
    EXPECT_EQ(Arquivo(), umaVez);
    EXPECT_EQ(LinhasA(umaVez).size(), 15);
}

TEST_F(BlocoA, ConstrutoresSemPaiFalhamSemAcrescentar)
{
    EXPECT_EQ(A().RegistroA001New(), A().RegistroA001.get());
    EXPECT_THROW(A().RegistroA100New(), EListError);
    Estabelecimento();
    for (auto construtor : {+[](TBloco_A& a) { a.RegistroA110New(); }, +[](TBloco_A& a) { a.RegistroA111New(); },
                            +[](TBloco_A& a) { a.RegistroA120New(); }, +[](TBloco_A& a) { a.RegistroA170New(); }})
        EXPECT_THROW(construtor(A()), EListError);
    EXPECT_EQ(A().RegistroA001->RegistroA010.Last().RegistroA100.Count(), 0);
    // Each builder goes to the last establishment and its last document.
    Estabelecimento("11444777000161");
    A().RegistroA100New();
    A().RegistroA100New()->NUM_DOC = QStringLiteral("2");
    A().RegistroA170New();
    const TRegistroA010& ultimo = A().RegistroA001->RegistroA010.Items(1);
    EXPECT_EQ(A().RegistroA001->RegistroA010.Items(0).RegistroA100.Count(), 0);
    ASSERT_EQ(ultimo.RegistroA100.Count(), 2);
    EXPECT_EQ(ultimo.RegistroA100.Items(0).RegistroA170.Count(), 0);
    EXPECT_EQ(ultimo.RegistroA100.Items(1).RegistroA170.Count(), 1);
}

// Free texts come from stored rows: a delimiter or a line break inside one adds no field and no line, so
// the block's counts still agree with the file.
TEST_F(BlocoA, TextoLivreNaoAcrescentaCamposNemLinhas)
{
    Estabelecimento();
    Prestado();
    A().RegistroA001->RegistroA010.Last().RegistroA100.Last().RegistroA110.Last().TXT_COMPL =
        QStringLiteral("Obs|extra\r\nlinha");
    const QStringList linhas = Gravar();
    const QStringList a = LinhasA(linhas);
    ASSERT_EQ(a.size(), 8);
    EXPECT_EQ(a[3].count(u'|'), 4);
    EXPECT_TRUE(a[3].startsWith(QStringLiteral("|A110|INF1|Obsextra")));
    EXPECT_EQ(a.last(), QStringLiteral("|A990|8|"));
    ConfereBloco9(linhas);
}
