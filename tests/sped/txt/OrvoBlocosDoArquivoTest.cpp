#include "sped/txt/OrvoBlocosDoArquivo.h"

#include "platform/core/TOrvoList.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A block X: opener X001 (IND_MOV), the lines its test asks for, closer X990; its list gives X100, X110 (one goes
// with each X100 and is booked with X100's count), X120 and X130 (booked only while X120 has lines).
#define TESTE_REGISTROS_BLOCO_X(X, COMO, SE) X(X100) COMO(X110, X100) X(X120) SE(X130, X120)

class BlocoX : public TOrvoSPED {
public:
    BlocoX()
    {
        SetDelimitador("|");
        SetTrimString(true);
        SetCurMascara("#0.00");
    }
    bool Dados = true;
    int QTD_LIN_X = 0;
    QStringList Linhas; // lines of the block's tree, as "X100" (counted) or "|EV|1" (an event's line)
    TWriteRegistroEvent OnWriteX990, OnBeforeX990;

    QChar Letra() const override { return u'X'; }
    bool ComDados() const override { return Dados; }
    int* LinhasDoBloco() override { return &QTD_LIN_X; }
    void EscreveAbertura() override
    {
        if (QTD_LIN_X == 0) {
            Add(Linha("X001").i(Dados ? 0 : 1));
            QTD_LIN_X = 1;
        }
        if (!Dados) return;
        for (const QString& l : std::as_const(Linhas)) {
            if (l.startsWith('|')) {
                TWriteRegistroEvent ev = [l](QString& s) { s = l; };
                EscreverEvento(&ev, QTD_LIN_X);
                continue;
            }
            Add(Linha(l));
            ++QTD_LIN_X;
            if (l == "X100") {
                ++RegistroX100Count;
                Add(Linha("X110"));
                ++QTD_LIN_X;
            }
            if (l == "X120") ++RegistroX120Count;
            if (l == "X130") ++RegistroX130Count;
        }
        Linhas.clear();
    }
    void EscreveEncerramento() override { EscreverEncerramento("X990", QTD_LIN_X, &OnBeforeX990, &OnWriteX990, nullptr); }

    SPED_CONTADORES(TESTE_REGISTROS_BLOCO_X)
};

struct Item9900 {
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
struct Bloco9 : TOrvoSPED {
    struct {
        int QTD_LIN_9 = 0;
    } Q9990;
    struct {
        int QTD_LIN = 0;
    } Q9999;
    std::unique_ptr<TOrvoList<Item9900>> Registro9900 = std::make_unique<TOrvoList<Item9900>>();
    decltype(Q9990)* Registro9990 = &Q9990;
    decltype(Q9999)* Registro9999 = &Q9999;
    Bloco9() { SetDelimitador("|"); }
    void WriteRegistro9001() { Add(Linha("9001").i(0)), ++Q9990.QTD_LIN_9; }
    void WriteRegistro9900()
    {
        for (const Item9900& r : *Registro9900) Add(Linha("9900").t(r.REG_BLC).i(r.QTD_REG_BLC));
        Q9990.QTD_LIN_9 += Registro9900->Count() + 2;
    }
    void WriteRegistro9990() { Add(Linha("9990").i(Q9990.QTD_LIN_9)); }
    void WriteRegistro9999() { Add(Linha("9999").i(Q9999.QTD_LIN)); }
};

struct Arquivo {
    QTemporaryDir pasta;
    BlocoX a, b;
    Bloco9 nove;
    bool bNoArquivo = true;
    TBlocosDoArquivo<Bloco9> blocos;

    explicit Arquivo(bool AusenteGravado = true)
        : blocos({{[this]() -> TOrvoSPED& { return a; }, {}}, {[this]() -> TOrvoSPED& { return b; }, [this] { return bNoArquivo; }}},
                 [this]() -> Bloco9& { return nove; }, AusenteGravado)
    {
        for (TOrvoSPED* x : {static_cast<TOrvoSPED*>(&a), static_cast<TOrvoSPED*>(&b), static_cast<TOrvoSPED*>(&nove)})
            x->SetNomeArquivo(pasta.filePath("a.txt"));
        blocos.Inicia(pasta.filePath("a.txt"));
    }
    QStringList Entradas() const
    {
        QStringList l;
        for (const Item9900& r : *nove.Registro9900) l << QString("%1=%2").arg(r.REG_BLC).arg(r.QTD_REG_BLC);
        return l;
    }
    QStringList Linhas() const
    {
        QFile f(pasta.filePath("a.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
};

} // namespace

// Each register is booked from the block's one list: a count of zero is not, a shared count goes with its
// owner's, a child only with its parent; a block without data books its opener and closer alone.
TEST(OrvoBlocosDoArquivo, BooksTheBlockFromItsList)
{
    const struct {
        bool dados;
        QStringList linhas;
        QStringList entradas;
    } casos[] = {
        {true, {"X100", "X100", "X130"}, {"X001=1", "X100=2", "X110=2", "X990=1"}},
        {true, {"X120", "X130", "X130"}, {"X001=1", "X120=1", "X130=2", "X990=1"}},
        {true, {}, {"X001=1", "X990=1"}},
        {false, {"X100"}, {"X001=1", "X990=1"}},
    };
    for (const auto& caso : casos) {
        Arquivo f;
        f.a.Dados = caso.dados;
        f.a.Linhas = caso.linhas;
        f.blocos.Escreve(0);
        EXPECT_TRUE(f.a.Gravado);
        EXPECT_EQ(f.Entradas(), caso.entradas) << caso.linhas.join(',').toStdString();
    }
}

// Event lines are booked under their own register, added into the block's entry of that register when it has
// one; a closer an event drops is neither written nor booked, and block 9 counts the file as written.
TEST(OrvoBlocosDoArquivo, EventLinesAndADroppedCloserKeepBlock9True)
{
    Arquivo f;
    f.a.Linhas = {"X100", "|X100|evento", "|EV|1"};
    f.a.OnBeforeX990 = [](QString& l) { l = "|EV|2"; };
    f.a.OnWriteX990 = [](QString& l) { l.clear(); };
    f.bNoArquivo = false;
    f.blocos.EscreveBloco9();
    EXPECT_EQ(f.Entradas().mid(0, 5), QStringList({"X001=1", "X100=2", "X110=1", "EV=2", "9001=1"}));
    const QStringList linhas = f.Linhas();
    EXPECT_TRUE(linhas.filter("|X990|").isEmpty());
    EXPECT_EQ(linhas.last(), QString("|9999|%1|").arg(linhas.size()));
    for (const Item9900& r : *f.nove.Registro9900)
        EXPECT_EQ(linhas.filter(QRegularExpression(QString("^\\|%1\\|").arg(r.REG_BLC))).size(), r.QTD_REG_BLC)
            << r.REG_BLC.toStdString();
}

// A block left open (Fecha false) books nothing until its closing pass; a block outside the file is passed over,
// counted as written or not as the component says, and a later block still writes the ones before it.
TEST(OrvoBlocosDoArquivo, OpenPassesAndBlocksOutsideTheFile)
{
    {
        Arquivo f;
        f.a.Linhas = {"X100"};
        f.blocos.Escreve(0, false);
        EXPECT_FALSE(f.a.Gravado);
        EXPECT_TRUE(f.Entradas().isEmpty());
        f.a.Linhas = {"X100"};
        f.blocos.Escreve(1);
        EXPECT_TRUE(f.a.Gravado);
        EXPECT_EQ(f.Entradas().mid(0, 4), QStringList({"X001=1", "X100=2", "X110=2", "X990=1"}));
        f.blocos.EscreveBloco9(); // the file takes its name when complete
        EXPECT_EQ(f.Linhas().mid(0, 6), QStringList({"|X001|0|", "|X100|", "|X110|", "|X100|", "|X110|", "|X990|6|"}));
    }
    for (const bool ausenteGravado : {true, false}) {
        Arquivo f(ausenteGravado);
        f.bNoArquivo = false;
        f.blocos.EscreveBloco9();
        EXPECT_EQ(f.b.Gravado, ausenteGravado);
        EXPECT_EQ(f.Linhas().filter(QRegularExpression("^\\|X001\\|")).size(), 1);
        EXPECT_EQ(f.Entradas(), QStringList({"X001=1", "X990=1", "9001=1", "9900=6", "9990=1", "9999=1"}));
        EXPECT_EQ(f.Linhas().last(), "|9999|11|");
    }
}
