// An entry credited by unit of measure (a quantity at a rate in reais) is credited by unit whatever else its ERP row
// keeps filled: a base in value at a zero rate in percent, the substitution twins, the supplier's own base and rate.
// Its register (C170, or C191/C195) carries the quantity, the rate in reais and the value, and block M credits them
// under 103 with the base in value blank in M100 and M105 alike, also recalculated from registers that keep a base at
// 0 % beside the quantity; M105 and M505 total the bases their documents write, bases of a fraction of a cent
// included, and M100 the bases its M105 write. Both forms of the file, generated and recalculated, every figure worked
// out by hand from the ERP rows; the file saved is read back by the checker, which finds nothing to refuse in block
// M.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/widgets/MessageBox.h"
#include "sped/conferencia/Conferidor.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <map>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// August 2024. Entry 8101 from the supplier, CFOP 1102, CST 50: three items of 1.000 units credited by the company
// at R$ 0,1234 (PIS/Pasep) and R$ 0,5678 (Cofins) a unit, 123,40 and 567,80 each, booked as ERPs keep them:
// (1) beside a base of 500,00 at a rate in percent of zero; (2) the same with the substitution twins filled too;
// (3) beside the supplier's own base and rates in percent (500,00 at 1,65 % and 7,6 %).
const char* const kPorUnidade[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98101, 0, 0, 1, 1, 99001, 9901, '55', '1', 8101, '2024-08-12 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, BASEPISENTRADA, ALIQUOTAPISENTRADA, "
    "QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA, VALORCOFINSENTRADA, BASECOFINSENTRADA, "
    "ALIQUOTACOFINSENTRADA) VALUES "
    "(98111, 98101, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', "
    "1000, 0.1234, 123.40, 500, 0, 1000, 0.5678, 567.80, 500, 0)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, BASEPISENTRADA, ALIQUOTAPISENTRADA, "
    "QUANTVENDPISSTENTRADA, ALIQUOTAREAISPISSTENTRADA, VALORPISSTENTRADA, QUANTIDADECOFINSENTRADA, "
    "ALIQUOTAREAISCOFINSENTRADA, VALORCOFINSENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, "
    "QUANTVENDCOFINSSTENTRADA, ALIQUOTAREAISCOFINSSTENTRADA, VALORCOFINSSTENTRADA) VALUES "
    "(98112, 98101, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', "
    "1000, 0.1234, 123.40, 500, 0, 1000, 0.1234, 123.40, 1000, 0.5678, 567.80, 500, 0, 1000, 0.5678, 567.80)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, PISBASECALCULO, PISALIQUOTA, PISVALOR, "
    "QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA, VALORCOFINSENTRADA, COFINSBASECALCULO, COFINSALIQUOTA, "
    "COFINSVALOR) VALUES "
    "(98113, 98101, 99001, 9902, 9901, 1, '7891000315507', 1000, 500, '50', '50', '50', '50', "
    "1000, 0.1234, 123.40, 500, 1.65, 8.25, 1000, 0.5678, 567.80, 500, 7.6, 38)",
};

// August 2024. Entries 8102 and 8103 from the supplier, CST 50 at 1,65 % and 7,6 %, each item's value its base, of
// four decimals that the file writes with two, half up: 8102 of 100,005 (CFOP 1102, NAT_BC_CRED 01), 100,005 of
// another product bought for industrialization (CFOP 1101, NAT_BC_CRED 02), 250,015 and, of the other product,
// 49,995 (CFOP 1102); 8103 of 100,005 (CFOP 1102) of the first product. The consolidated form sums the first
// product's three items of the supplier, CFOP and rates into one C191 of 450,025, written 450,03.
const char* const kFracaoDeCentavo[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9908, '1101', 'Compra para industrializacao', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98102, 0, 0, 1, 1, 99001, 9901, '55', '1', 8102, '2024-08-13 10:00:00', NULL), "
    "(98103, 0, 0, 1, 1, 99001, 9901, '55', '1', 8103, '2024-08-14 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(98121, 98102, 99001, 9902, 9901, 1, '7891000315507', 1, 100.005, '50', '50', '50', '50', 100.005, 1.65, "
    "1.65, 100.005, 7.6, 7.6), "
    "(98122, 98102, 99002, 9902, 9908, 1, 'ARR-01', 1, 100.005, '50', '50', '50', '50', 100.005, 1.65, 1.65, "
    "100.005, 7.6, 7.6), "
    "(98123, 98102, 99001, 9902, 9901, 1, '7891000315507', 1, 250.015, '50', '50', '50', '50', 250.015, 1.65, "
    "4.13, 250.015, 7.6, 19), "
    "(98124, 98102, 99002, 9902, 9901, 1, 'ARR-01', 1, 49.995, '50', '50', '50', '50', 49.995, 1.65, 0.82, "
    "49.995, 7.6, 3.8), "
    "(98131, 98103, 99001, 9902, 9901, 1, '7891000315507', 1, 100.005, '50', '50', '50', '50', 100.005, 1.65, "
    "1.65, 100.005, 7.6, 7.6)",
};

class CreditoPorUnidade : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb.Entrar();
        anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    }
    void TearDown() override { SetMessageBoxHook(anterior); }

    void Erp(const auto& fixture)
    {
        for (const char* sql : fixture)
            amb.ExecErp(QString::fromUtf8(sql));
    }

    // August 2024 in one form (2 individual, 1 consolidated), non-cumulative, credits appropriated directly.
    int Gerar(int forma)
    {
        const TDateTime ini = EncodeDate(2024, 8, 1), fim = EncodeDate(2024, 8, 31);
        modulo = std::make_unique<TDMSPEDPISCOFINS>();
        modulo->_AbreQuery(ini, fim, true);
        return modulo->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), forma, 1, "1", "9", 1, 0, false, true);
    }

    // The file "Salvar arquivo" writes of the filing the module stands on; what the checker refuses in its block M
    // goes to `recusas`.
    QStringList Salvar(QString& recusas)
    {
        TArquivoSpeedFiscalPISCOFINS saida(*modulo, amb.dir.path());
        QFile f(saida.SalvarArquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray bytes = f.readAll();
        for (const conferencia::Falha& falha : conferencia::Conferir(bytes.toStdString()).falhas)
            if (falha.reg.starts_with('M'))
                recusas += QStringLiteral("linha %1 [%2 %3] %4\n")
                               .arg(falha.linha)
                               .arg(QString::fromStdString(falha.reg), QString::fromStdString(falha.campo),
                                    QString::fromStdString(falha.texto));
        return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The month's filing in each form, generated and then recalculated (after `antesDoRecalculo`), each time saved:
    // the checker finds nothing to refuse in the block M of its file, which `conferir` is given.
    using TConferir = std::function<void(int id, int forma, bool recalculado, const QStringList& arquivo)>;
    void CadaArquivo(const TConferir& conferir, const std::function<void()>& antesDoRecalculo = {})
    {
        for (const int forma : {2, 1}) {
            SCOPED_TRACE(testing::Message() << "forma " << forma);
            const int id = Gerar(forma);
            ASSERT_GT(id, 0);
            for (const bool recalculado : {false, true}) {
                SCOPED_TRACE(recalculado ? "recálculo" : "geração");
                if (recalculado) {
                    if (antesDoRecalculo)
                        antesDoRecalculo();
                    modulo.reset();
                    modulo = epctest::RecalcularComoOComando(id);
                }
                QString recusas;
                const QStringList arquivo = Salvar(recusas);
                EXPECT_TRUE(recusas.isEmpty()) << recusas.toStdString();
                conferir(id, forma, recalculado, arquivo);
            }
            modulo.reset();
        }
    }

    // The filing's rows of a register of its documents (C170 under the entry's C100, C191 or C195 under the C190s),
    // one text per row with the columns asked, NULL written "-".
    QStringList Linhas(int id, const char* registro, const QStringList& colunas) const
    {
        const QString r = QLatin1String(registro);
        const QString de =
            r == "C170" ? QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 D USING (RegistroC100Id) "
                                         "WHERE D.Registro0000Id = %1 ORDER BY I.NUM_ITEM")
                              .arg(id)
                        : QStringLiteral(" FROM REGISTRO%1 I JOIN REGISTROC190 D USING (RegistroC190Id) JOIN "
                                         "REGISTROC010 E USING (RegistroC010Id) WHERE E.Registro0000Id = %2 "
                                         "ORDER BY I.Registro%1Id")
                              .arg(r)
                              .arg(id);
        QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
        const QString sql = "SELECT I." + colunas.join(", I.") + de;
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList linhas;
        while (q.next()) {
            QStringList valores;
            for (int k = 0; k < colunas.size(); ++k)
                valores << (q.value(k).isNull() ? QStringLiteral("-") : QString::number(q.value(k).toDouble()));
            linhas << valores.join(QLatin1Char('|'));
        }
        return linhas;
    }

    static QStringList DoRegistro(const QStringList& linhas, const QString& registro)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(registro)));
    }
    // Lines compared as one text, one a line, that a failure shows.
    static std::string Texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')).toStdString(); }

    Ambiente amb;
    TMessageBoxHook anterior;
    std::unique_ptr<TDMSPEDPISCOFINS> modulo;
};

TEST_F(CreditoPorUnidade, AQuantityAtARateInReaisIsCreditedByUnitWhateverElseTheRowHolds)
{
    Erp(kPorUnidade);
    // Each item: 1.000 units at 0,1234 and 0,5678 a unit; three items, 3.000 units.
    struct Tributo {
        const char *Nome, *Credito, *Detalhe, *Itens;
        QString PorItem, Linha, LinhaDetalhe;
    };
    const Tributo tributos[] = {
        {"PIS", "M100", "M105", "C191", "-|-|1000|0.1234|123.4", "|M100|103|0|||3000,000|0,1234|370,20|",
         "|M105|01|50|||||3000,000|3000,000||"},
        {"COFINS", "M500", "M505", "C195", "-|-|1000|0.5678|567.8", "|M500|103|0|||3000,000|0,5678|1703,40|",
         "|M505|01|50|||||3000,000|3000,000||"},
    };
    // The registers as a filing of the earlier release leaves them once the user typed the quantity and the rate in
    // reais beside its base at 0 %: recalculated, the credit is the same.
    const auto baseAZero = [this] {
        for (const char* tabela : {"REGISTROC170", "REGISTROC191"})
            amb.ExecSped(QStringLiteral("UPDATE %1 SET VL_BC_PIS = 500, ALIQ_PIS = 0").arg(tabela));
        for (const char* tabela : {"REGISTROC170", "REGISTROC195"})
            amb.ExecSped(QStringLiteral("UPDATE %1 SET VL_BC_COFINS = 500, ALIQ_COFINS = 0").arg(tabela));
    };
    CadaArquivo(
        [&](int id, int forma, bool recalculado, const QStringList& arquivo) {
            for (const Tributo& t : tributos) {
                SCOPED_TRACE(t.Nome);
                const QString n = QLatin1String(t.Nome);
                const QStringList colunas = {"VL_BC_" + n, "ALIQ_" + n, "QUANT_BC_" + n, "ALIQ_" + n + "_QUANT",
                                             "VL_" + n};
                // The registers of the entry: quantity, rate in reais and value; no base in value nor rate in
                // percent. The consolidation sums the three items into one line of their participant, CST, CFOP and
                // rates.
                if (!recalculado && forma == 2) {
                    EXPECT_EQ(Texto(Linhas(id, "C170", colunas)), Texto(QStringList(3, t.PorItem)));
                } else if (!recalculado) {
                    EXPECT_EQ(Texto(Linhas(id, t.Itens, colunas)), Texto({QString(t.PorItem)
                                                                               .replace("|1000|", "|3000|")
                                                                               .replace("|123.4", "|370.2")
                                                                               .replace("|567.8", "|1703.4")}));
                }
                EXPECT_EQ(DoRegistro(arquivo, t.Credito).size(), qsizetype(1));
                EXPECT_TRUE(DoRegistro(arquivo, t.Credito).value(0).startsWith(t.Linha))
                    << DoRegistro(arquivo, t.Credito).value(0).toStdString();
                EXPECT_EQ(Texto(DoRegistro(arquivo, t.Detalhe)), t.LinhaDetalhe.toStdString());
            }
        },
        baseAZero);
}

// Cents of an amount as the file writes it ("1.234,56").
qint64 Centavos(const QString& campo) { return QString(campo).remove(u'.').remove(u',').toLongLong(); }

// The bases the documents of the file write (C170 of the entries, C191 and C195) by CST and nature of the credit's
// base ("50|01"), in cents, each line's base written as its value is (the fixture's items are worth their base);
// and the M105 (M505) base totals by the same key. The fixture's CFOP 1101 is of industrialization (02), the others
// of resale (01).
using TBases = std::map<QString, qint64>;
TBases BasesDosDocumentos(const QStringList& arquivo, bool cofins)
{
    // Where a line's CFOP, CST, base and value are (the register's field n at n + 1).
    struct TCampos {
        int CFOP, CST, Base, Valor;
    };
    const TCampos c170{11, cofins ? 31 : 25, cofins ? 32 : 26, 7}, c191{4, 3, 7, 5};
    TBases bases;
    for (const QString& linha : arquivo) {
        const QStringList f = linha.split(u'|');
        const TCampos* c = f.value(1) == QLatin1String("C170")                    ? &c170
                           : f.value(1) == QLatin1String(cofins ? "C195" : "C191") ? &c191
                                                                                    : nullptr;
        if (!c)
            continue;
        EXPECT_EQ(f.value(c->Base), f.value(c->Valor)) << linha.toStdString();
        const QString natureza = f.value(c->CFOP) == QLatin1String("1101") ? "02" : "01";
        bases[f.value(c->CST) + '|' + natureza] += Centavos(f.value(c->Base));
    }
    return bases;
}
TBases BasesDoBlocoM(const QStringList& arquivo, bool cofins)
{
    TBases bases;
    for (const QString& linha : arquivo) {
        const QStringList f = linha.split(u'|');
        if (f.value(1) == QLatin1String(cofins ? "M505" : "M105"))
            bases[f.value(3) + '|' + f.value(2)] += Centavos(f.value(4));
    }
    return bases;
}

// M105 and M505 total the bases their documents write, to the cent, in both forms, generated and recalculated: five
// items of a fraction of a cent add up as their C170 write them (100,01 + 250,02 + 50,00 + 100,01 = 500,04 of nature
// 01), and in the consolidated form as their C191 and C195 do (450,03 + 50,00 = 500,03), not as the ERP's four
// decimals add up (500,02).
TEST_F(CreditoPorUnidade, BasesOfAFractionOfACentAddUpAsTheirDetailsWriteThem)
{
    Erp(kFracaoDeCentavo);
    // Each form's bases, the code's base their sum and its credit that base at the rate: 600,05 x 1,65 % = 9,90 and
    // x 7,6 % = 45,60 (600,04 in the consolidated form, the same credits).
    const struct {
        const char *Credito, *Detalhe, *Aliquota, *Valor;
    } tributos[] = {{"M100", "M105", "1,6500", "9,90"}, {"M500", "M505", "7,6000", "45,60"}};
    const std::map<int, std::pair<const char*, const char*>> porForma = {{2, {"600,05", "500,04"}},
                                                                         {1, {"600,04", "500,03"}}};
    CadaArquivo([&](int, int forma, bool, const QStringList& arquivo) {
        const auto& [base, revenda] = porForma.at(forma);
        for (const auto& t : tributos) {
            SCOPED_TRACE(t.Credito);
            const bool cofins = t.Credito == std::string("M500");
            EXPECT_EQ(BasesDoBlocoM(arquivo, cofins), BasesDosDocumentos(arquivo, cofins));
            EXPECT_EQ(DoRegistro(arquivo, t.Credito).size(), qsizetype(1));
            const QString linha = QStringLiteral("|%1|101|0|%2|%3|||%4|").arg(t.Credito, base, t.Aliquota, t.Valor);
            EXPECT_TRUE(DoRegistro(arquivo, t.Credito).value(0).startsWith(linha))
                << DoRegistro(arquivo, t.Credito).value(0).toStdString();
            EXPECT_EQ(Texto(DoRegistro(arquivo, t.Detalhe)),
                      Texto({QStringLiteral("|%1|01|50|%2|0,00|%2|%2|0,000|0,000||").arg(t.Detalhe, revenda),
                             QStringLiteral("|%1|02|50|100,01|0,00|100,01|100,01|0,000|0,000||").arg(t.Detalhe)}));
        }
    });
}

} // namespace
