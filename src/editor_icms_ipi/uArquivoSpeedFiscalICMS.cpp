#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "app/uRotinas.h"
#include "editor_icms_ipi/LeituraRegistros.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVariant>
#include <vector>

using namespace efdicms;
using namespace editoricms;

namespace {
const char* const kPastaNaoCriada = "Não foi possível criar a pasta %1.";
const char* const kLegendaParada = " 0 | 0";

// Columns of the filing row the write-back sets, restored when it fails.
const char* const kColunasTotais[] = {
    "SPEDGERADO", "Registro0990QTD_LIN", "RegistroC990QTD_LIN_C", "RegistroD990QTD_LIN_D",
    "RegistroE990QTD_LIN_E", "RegistroG990QTD_LIN_G", "RegistroH990QTD_LIN_H", "RegistroK990QTD_LIN_K",
    "Registro1990QTD_LIN_1", "Registro9990_QTD_LIN_9", "Registro9999_QTD_LIN",
};
} // namespace

TArquivoSpeedFiscalICMS::TArquivoSpeedFiscalICMS(TDMSPEDFiscal& Modulo, TDMSPEDFiscal2& Modulo2,
                                                 const QString& PastaPrograma)
    : FDM(Modulo), FDM2(Modulo2), FPastaPrograma(PastaPrograma)
{
}

TArquivoSpeedFiscalICMS::~TArquivoSpeedFiscalICMS() = default;

QString TArquivoSpeedFiscalICMS::PastaSaida() const
{
    const QString pasta = FPastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : FPastaPrograma;
    QString r = QDir::fromNativeSeparators(pasta);
    if (!r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r + QStringLiteral("SPEDFiscal/ICMS/");
}

QString TArquivoSpeedFiscalICMS::NomeArquivo() const
{
    // Digits only and formatted dates: no stored text can lead the file out of the output folder.
    Dataset& t = *FDM.Tbl0000;
    return QStringLiteral("EFDSPEDFiscal_") + SomenteNumeros(Texto(t, "Empresa_CNPJ")) + QLatin1Char('_') +
           FormatDateTime(QStringLiteral("ddmmyyyy"), DataDe(t, "DT_INI")) + QLatin1Char('_') +
           FormatDateTime(QStringLiteral("ddmmyyyy"), DataDe(t, "DT_FIN")) + QStringLiteral(".txt");
}

QString TArquivoSpeedFiscalICMS::SalvarArquivo()
{
    if (FEmExecucao)
        return QString();
    FEmExecucao = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FEmExecucao};

    // A fresh writer per run: one left by a failed run is initialised with its blocks marked written.
    FOrvo = std::make_unique<TOrvoSPEDFiscal>();
    FOrvo->SetDelimitador(QStringLiteral("|"));
    FOrvo->SetReplaceDelimitador(true);
    FOrvo->SetTrimString(true);
    FOrvo->SetCurMascara(QStringLiteral("#0.00"));

    FOrvo->SetPath(PastaSaida());
    if (!QDir().mkpath(FOrvo->Path()))
        throw Exception(QString::fromUtf8(kPastaNaoCriada).arg(FOrvo->Path()));
    FOrvo->SetArquivo(NomeArquivo());
    const QString arquivo = FOrvo->Path() + FOrvo->Arquivo();
    try {
        GerarArquivoTXT();
    } catch (...) {
        // A file the filing's stored counts do not describe is not left behind.
        QFile::remove(arquivo);
        throw;
    }
    return arquivo;
}

bool TArquivoSpeedFiscalICMS::BlocoKVisivel() const
{
    return DataDe(*FDM.Tbl0000, "DT_INI") >= EncodeDate(2016, 1, 1);
}

void TArquivoSpeedFiscalICMS::GerarArquivoTXT()
{
    if (OnPainelProgresso)
        OnPainelProgresso(true);
    IniciarProgresso(1, 13);
    struct Encerrar {
        TArquivoSpeedFiscalICMS& a;
        ~Encerrar()
        {
            try {
                a.EncerrarProgresso();
            } catch (...) {  // a failing display must not hide the run's own error
            }
        }
    } encerrar{*this};

    AvancarProgresso(1);
    EscreverBloco0();
    AvancarProgresso(1);
    EscreverBlocoB();
    AvancarProgresso(1);
    EscreverBlocoC();
    AvancarProgresso(1);
    EscreverBlocoD();
    AvancarProgresso(1);
    EscreverBlocoE();
    AvancarProgresso(1);
    EscreverBlocoG();
    AvancarProgresso(1);
    EscreverBlocoH();
    AvancarProgresso(1);
    if (BlocoKVisivel())
        EscreverBlocoK();
    AvancarProgresso(1);
    EscreverBloco1();
    AvancarProgresso(1);
    EscreverBloco9();
    GravarTotais();
}

void TArquivoSpeedFiscalICMS::EscreverBloco9()
{
    FOrvo->Bloco_9()->Registro9001->IND_MOV = imComDados;
    FOrvo->WriteBloco_9();
}

void TArquivoSpeedFiscalICMS::GravarTotais()
{
    Connection& conexao = *FDM.dbSped();
    Dataset& t = *FDM.Tbl0000;
    Dataset& t9900 = *FDM.Tbl9900;
    t9900.Open();

    const bool jaEditando = t.State() == dsEdit || t.State() == dsInsert;
    std::vector<QVariant> anteriores;
    for (const char* coluna : kColunasTotais)
        anteriores.push_back(t.FieldByName(QLatin1String(coluna)).Value());

    conexao.StartTransaction();
    try {
        if (!jaEditando)
            t.Edit();
        auto gravar = [&](const char* coluna, int valor) { t.FieldByName(QLatin1String(coluna)).SetAsInteger(valor); };
        gravar("SPEDGERADO", 1);
        gravar("Registro0990QTD_LIN", FOrvo->Bloco_0()->Registro0990->QTD_LIN_0);
        gravar("RegistroC990QTD_LIN_C", FOrvo->Bloco_C()->RegistroC990->QTD_LIN_C);
        gravar("RegistroD990QTD_LIN_D", FOrvo->Bloco_D()->RegistroD990->QTD_LIN_D);
        gravar("RegistroE990QTD_LIN_E", FOrvo->Bloco_E()->RegistroE990->QTD_LIN_E);
        gravar("RegistroG990QTD_LIN_G", FOrvo->Bloco_G()->RegistroG990->QTD_LIN_G);
        gravar("RegistroH990QTD_LIN_H", FOrvo->Bloco_H()->RegistroH990->QTD_LIN_H);
        gravar("RegistroK990QTD_LIN_K", FOrvo->Bloco_K()->RegistroK990->QTD_LIN_K);
        gravar("Registro1990QTD_LIN_1", FOrvo->Bloco_1()->Registro1990->QTD_LIN_1);

        AvancarProgresso(1);
        AtualizarRegistro9900();
        AvancarProgresso(1);
        const TRegistro9900List& lista = *FOrvo->Bloco_9()->Registro9900;
        IniciarProgresso(2, lista.Count());
        for (int i = 0; i < lista.Count(); ++i) {
            AvancarProgresso(2);
            t9900.Insert();
            t9900.FieldByName(QStringLiteral("QTD_REG_BLC")).SetAsInteger(lista[i].QTD_REG_BLC);
            t9900.FieldByName(QStringLiteral("REG_BLC")).SetAsString(lista[i].REG_BLC);
            t9900.Post();
        }

        AvancarProgresso(1);
        gravar("Registro9990_QTD_LIN_9", FOrvo->Bloco_9()->Registro9990->QTD_LIN_9);
        gravar("Registro9999_QTD_LIN", FOrvo->Bloco_9()->Registro9999->QTD_LIN);
        t.Post();
        conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction())
            conexao.Rollback();
        if (t9900.State() != dsBrowse && t9900.State() != dsInactive)
            t9900.Cancel();
        if (t.State() == dsEdit || t.State() == dsInsert) {
            if (jaEditando) {
                // The user's pending values stay; only what this run assigned goes back.
                for (size_t i = 0; i < anteriores.size(); ++i)
                    t.FieldByName(QLatin1String(kColunasTotais[i])).SetValue(anteriores[i]);
            } else {
                t.Cancel();
            }
        } else {
            t.Refresh();  // posted, but the transaction did not commit
        }
        t9900.Refresh();
        throw;
    }
}

void TArquivoSpeedFiscalICMS::AtualizarRegistro9900()
{
    Dataset& t9900 = *FDM.Tbl9900;
    t9900.Open();
    const int linhas = t9900.RecordCount();
    IniciarProgresso(2, linhas);
    for (int i = 0; i < linhas; ++i)
        AvancarProgresso(2);
    IniciarProgresso(3, linhas);
    t9900.First();
    while (!t9900.IsEmpty()) {
        AvancarProgresso(3);
        t9900.Delete();
    }
}

void TArquivoSpeedFiscalICMS::IniciarProgresso(int Linha, int Total)
{
    iPasso[Linha - 1] = 0;
    iTotal[Linha - 1] = Total;
}

void TArquivoSpeedFiscalICMS::SomarProgresso(int Linha, int Total)
{
    iTotal[Linha - 1] += Total;
}

void TArquivoSpeedFiscalICMS::AvancarProgresso(int Linha)
{
    ++iPasso[Linha - 1];
    if (OnProgresso)
        OnProgresso(Linha, QString::number(iTotal[Linha - 1]) + QStringLiteral(" | ") +
                               QString::number(iPasso[Linha - 1]));
    // Repaint only: no click or key may start a second command in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TArquivoSpeedFiscalICMS::EncerrarProgresso()
{
    if (OnProgresso)
        for (int linha = 1; linha <= 5; ++linha)
            OnProgresso(linha, QString::fromLatin1(kLegendaParada));
    if (OnPainelProgresso)
        OnPainelProgresso(false);
}
