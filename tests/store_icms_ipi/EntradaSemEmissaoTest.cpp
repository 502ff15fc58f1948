// Entry invoices in EFD ICMS/IPI: each is read in the month it came in (the DT_E_S its guide reads, required of an
// entry and never after the period), whatever its issue date; one the ERP holds without its issue date (NF.EMISSAO
// is nullable) is written there with that day as its date and named in the report; one without its entry date is
// read in the month of its issue, which stands for its entry date, named; one without either date is written in no
// month and named in every month's report; none is written in two months.
#include "ChaveDeAcesso.h"
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

#include <map>

using geracaotest::Ambiente;

namespace {

// One entry of the fixture's supplier, of one item booked with 18% of ICMS on `valor`.
struct Caso {
    const char* nome;
    int numero;
    const char* emissao;    // SQL value
    const char* entrega;    // SQL value
    const char* mes;        // the month whose file carries it ("2024-02", "2024-03"), or null: none
    const char* dtDoc;      // its DT_DOC there
    const char* dtES;       // and its DT_E_S
    const char* notaMarco;  // a piece of the report's note on its DT_DOC in March's generation; null: no note
    const char* notaFevereiro;
};

const Caso kCasos[] = {
    {"sem emissão, entrada em março", 801, "NULL", "'2024-03-12 15:00:00'", "2024-03", "2024-03-12", "2024-03-12",
     "gravada a data de entrada ou saída, 12/03/2024", nullptr},
    // The month's end without its time of day: the whole last day is the month's.
    {"sem emissão, entrada no último dia do mês", 802, "NULL", "'2024-03-31 18:30:00'", "2024-03", "2024-03-31",
     "2024-03-31", "gravada a data de entrada ou saída, 31/03/2024", nullptr},
    {"sem emissão, entrada em fevereiro", 803, "NULL", "'2024-02-28 10:00:00'", "2024-02", "2024-02-28",
     "2024-02-28", nullptr, "gravada a data de entrada ou saída, 28/02/2024"},
    {"sem emissão nem entrada", 804, "NULL", "NULL", nullptr, nullptr, nullptr,
     "sem data de entrada nem de emissão no ERP: não gerado", "sem data de entrada nem de emissão no ERP: não gerado"},
    // The entry date places an invoice that has one, whatever day it was issued: March's, not February's too (its
    // credit is March's, and a DT_E_S after February's end is refused in February's file).
    {"emitida em fevereiro, entrada em março", 805, "'2024-02-27 09:00:00'", "'2024-03-02 08:00:00'", "2024-03",
     "2024-02-27", "2024-03-02", nullptr, nullptr},
    // The issue places one without its entry date, and is written as that date too (named under DT_E_S).
    {"emitida em março, sem entrada", 806, "'2024-03-05 10:00:00'", "NULL", "2024-03", "2024-03-05", "2024-03-05",
     nullptr, nullptr},
    // Dates the guide refuses or no month reaches: written or named all the same (their DT_E_S notes below).
    {"entrada antes da emissão", 807, "'2024-03-10 10:00:00'", "'2024-03-08 08:00:00'", "2024-03", "2024-03-10",
     "2024-03-08", nullptr, nullptr},
    {"emitida em março, entrada em 2100", 808, "'2024-03-10 10:00:00'", "'2100-06-13 08:00:00'", nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {"emitida em 1900, entrada em março", 809, "'1900-06-08 00:00:00'", "'2024-03-07 08:00:00'", "2024-03",
     "1900-06-08", "2024-03-07", "data de emissão 08/06/1900 no ERP, anterior a 2000", nullptr},
    // An entry date before 2000 places nothing: the issue does, and stands for it.
    {"emitida em março, entrada em 1900", 810, "'2024-03-09 10:00:00'", "'1900-06-08 00:00:00'", "2024-03",
     "2024-03-09", "2024-03-09", nullptr, nullptr},
};

// An access key of the entry's number, with its check digit.
QString Chave(int numero)
{
    return vireo::test::ChaveComDigito(QStringLiteral("4124031234567800019055001") +
                                       QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
                                       QStringLiteral("100000001"));
}

class EntradaSemEmissaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        int nf = 98000;
        for (const Caso& c : kCasos) {
            ++nf;
            amb->ExecErp(QStringLiteral("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, "
                                        "XML_ENTRADA, PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, "
                                        "NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, "
                                        "ICMSBASECALCULO, ICMSVALOR) VALUES (%1, 0, 0, 1, 1, 1, 99001, 9901, '55', "
                                        "'1', %2, '%3', %4, %5, 100, 100, 100, 18)")
                             .arg(nf)
                             .arg(c.numero)
                             .arg(Chave(c.numero), QString::fromLatin1(c.emissao), QString::fromLatin1(c.entrega)));
            amb->ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, "
                                        "CFOP_CONTROLE, CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, "
                                        "ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES (%1, %2, 99002, "
                                        "9902, 9901, 1, 'ARR-01', 1, 100, '000', 100, 18, 18)")
                             .arg(nf * 10 + 1)
                             .arg(nf));
        }
        amb->Entrar();
        Gerar("2024-02", EncodeDate(2024, 2, 1), EndOfTheMonth(EncodeDate(2024, 2, 1)));
        Gerar("2024-03", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    // One month's generation, as the command runs it; its filing and its report's notes are kept by month.
    void Gerar(const char* mes, TDateTime inicio, TDateTime fim)
    {
        dm2.reset();
        dm.reset();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(inicio, fim, true);
        ids[mes] = dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, false, true, false, 3);
        notas[mes] = dm->Relatorio().Ocorrencias();
    }
    // The month's notes on the DT_DOC of the document of this number.
    QStringList NotasDtDoc(const char* mes, int numero)
    {
        QStringList r;
        for (const geracao::TOcorrenciaGeracao& o : notas[mes])
            if (o.Documento.Numero == QString::number(numero) && o.Registro == "C100" && o.Campo == "DT_DOC")
                r << o.Texto();
        return r;
    }
    QVariant Sped(const char* mes, const QString& sql) { return amb->Sped(sql.arg(ids[mes])); }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    std::map<std::string, int> ids;
    std::map<std::string, std::vector<geracao::TOcorrenciaGeracao>> notas;
};

TEST_F(EntradaSemEmissaoTest, EachEntryIsWrittenInOneMonthByItsDateOrNamedInEveryMonth)
{
    ASSERT_GT(ids["2024-02"], 0);
    ASSERT_GT(ids["2024-03"], 0);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        for (const char* mes : {"2024-02", "2024-03"}) {
            SCOPED_TRACE(mes);
            const bool aqui = c.mes && QLatin1String(c.mes) == QLatin1String(mes);
            const QString doc = QStringLiteral("FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '") +
                                QString::number(c.numero) + QLatin1Char('\'');
            EXPECT_EQ(Sped(mes, "SELECT COUNT(*) " + doc).toInt(), aqui ? 1 : 0);
            if (aqui) {
                // Its dates, and the credit of its item.
                EXPECT_EQ(Sped(mes, "SELECT CONCAT(DT_DOC, '|', DT_E_S, '|', VL_ICMS) " + doc).toString(),
                          QString::fromLatin1(c.dtDoc) + "|" + QString::fromLatin1(c.dtES) + "|18.0000");
                EXPECT_EQ(Sped(mes, "SELECT CONCAT(SUM(G.VL_ICMS)) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                                    "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '" +
                                    QString::number(c.numero) + "'")
                              .toString(),
                          "18.0000");
            }
            const char* nota = QLatin1String(mes) == QLatin1String("2024-03") ? c.notaMarco : c.notaFevereiro;
            const QStringList n = NotasDtDoc(mes, c.numero);
            if (nota) {
                ASSERT_EQ(n.size(), 1) << n.join('\n').toStdString();
                EXPECT_TRUE(n.front().contains(QString::fromUtf8(nota))) << n.front().toStdString();
            } else {
                EXPECT_TRUE(n.isEmpty()) << n.join('\n').toStdString();
            }
        }
    }
    // The entry without its entry date: its issue stands for it, named once, in March.
    QStringList semEntrada;
    for (const geracao::TOcorrenciaGeracao& o : notas["2024-03"])
        if (o.Documento.Numero == "806" && o.Registro == "C100" && o.Campo == "DT_E_S")
            semEntrada << o.Texto();
    ASSERT_EQ(semEntrada.size(), 1);
    EXPECT_TRUE(semEntrada.front().contains(QString::fromUtf8("entrada sem data de entrada no ERP: gravada a data de "
                                                              "emissão, 05/03/2024")))
        << semEntrada.front().toStdString();
}

// The entry dates the guide refuses or no month reaches, named under DT_E_S with the date the ERP holds: in the
// month that writes the entry, or, for one whose entry date is beyond the month after its issue, in its issue's.
TEST_F(EntradaSemEmissaoTest, EntryDatesTheGuideRefusesOrNoMonthReachesAreNamed)
{
    const struct {
        int numero;
        const char* mes;
        const char* nota;  // a piece of its one DT_E_S note that month; null: none
        bool recusa;
    } casos[] = {
        {807, "2024-03", "data de entrada 08/03/2024 anterior à de emissão 10/03/2024", true},
        {807, "2024-02", nullptr, false},
        {808, "2024-03", "emitida em 10/03/2024 com a data de entrada 13/06/2100 no ERP, além do mês seguinte", false},
        {808, "2024-02", nullptr, false},
        {809, "2024-03", nullptr, false},
        {810, "2024-03", "data de entrada 08/06/1900 no ERP, anterior a 2000: gravada a data de emissão, 09/03/2024",
         false},
        {810, "2024-02", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.numero) + " " + c.mes);
        std::vector<const geracao::TOcorrenciaGeracao*> n;
        for (const geracao::TOcorrenciaGeracao& o : notas[c.mes])
            if (o.Documento.Numero == QString::number(c.numero) && o.Registro == "C100" && o.Campo == "DT_E_S")
                n.push_back(&o);
        if (!c.nota) {
            EXPECT_TRUE(n.empty()) << n.front()->Texto().toStdString();
            continue;
        }
        ASSERT_EQ(n.size(), 1u);
        EXPECT_TRUE(n.front()->Texto().contains(QString::fromUtf8(c.nota))) << n.front()->Texto().toStdString();
        EXPECT_EQ(n.front()->Motivo.Recusa, c.recusa);
    }
}

// March's file: the entry without its issue date carries the day it came in as both of its dates.
TEST_F(EntradaSemEmissaoTest, TheFileCarriesTheEntryDate)
{
    ASSERT_GT(ids["2024-03"], 0);
    dm2.reset();
    dm.reset();
    amb->janela->qryRegistro0000->Close();
    amb->janela->qryRegistro0000->Open();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm->_AbreQuery(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), false);
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    const QStringList linhas = geracaotest::SalvarArquivo(*dm, *dm2, ids["2024-03"], amb->dir.path());
    QStringList c100;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|C100|0|1|")) && (l.contains("|801|") || l.contains("|802|")))
            c100 << l.section(QLatin1Char('|'), 8, 11);
    EXPECT_EQ(c100, QStringList({QStringLiteral("801|%1|12032024|12032024").arg(Chave(801)),
                                 QStringLiteral("802|%1|31032024|31032024").arg(Chave(802))}));
}

} // namespace
