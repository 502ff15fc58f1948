#pragma once
// A month's EFD Contribuições filing in each form, generated and then rebuilt as "Recalcular SPED" does, each time
// written by "Salvar arquivo" and read back by the program's own checker.
#include "RecalculoComoOComando.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "sped/conferencia/Conferidor.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace epctest {

// The file "Salvar arquivo" writes, under the program folder `pasta`, of the filing the module stands on.
inline QByteArray ArquivoSalvo(TDMSPEDPISCOFINS& modulo, const QString& pasta)
{
    TArquivoSpeedFiscalPISCOFINS saida(modulo, pasta);
    QFile f(saida.SalvarArquivo());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

// What the checker refuses in `arquivo` that `conta` counts, one line each: "linha N [REG CAMPO regra] texto".
inline QString Recusas(const QByteArray& arquivo, const std::function<bool(const conferencia::Falha&)>& conta)
{
    QString recusas;
    for (const conferencia::Falha& falha : conferencia::Conferir(arquivo.toStdString()).falhas)
        if (conta(falha))
            recusas += QStringLiteral("linha %1 [%2 %3 %4] %5\n")
                           .arg(falha.linha)
                           .arg(QString::fromStdString(falha.reg), QString::fromStdString(falha.campo),
                                QString::fromStdString(falha.regra), QString::fromStdString(falha.texto));
    return recusas;
}

// In each form (2 individual, 1 consolidated) the filing `gerar` generates into `modulo`, then the same rebuilt as
// the command does (after `antesDoRecalculo`), each time saved under `pasta`: `conferir` gets the filing, its form,
// whether it was rebuilt, and the file.
using TConferirArquivo = std::function<void(int id, int forma, bool recalculado, const QByteArray& arquivo)>;
inline void CadaFormaSalva(std::unique_ptr<TDMSPEDPISCOFINS>& modulo, const QString& pasta,
                           const std::function<int(int forma)>& gerar, const TConferirArquivo& conferir,
                           const std::function<void()>& antesDoRecalculo = {})
{
    for (const int forma : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "forma " << forma);
        const int id = gerar(forma);
        ASSERT_GT(id, 0);
        for (const bool recalculado : {false, true}) {
            SCOPED_TRACE(recalculado ? "recálculo" : "geração");
            if (recalculado) {
                if (antesDoRecalculo)
                    antesDoRecalculo();
                modulo.reset();
                modulo = RecalcularComoOComando(id);
            }
            conferir(id, forma, recalculado, ArquivoSalvo(*modulo, pasta));
        }
        modulo.reset();
    }
}

} // namespace epctest
