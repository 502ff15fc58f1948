#include "store_contribuicoes/ContasContabeis.h"

#include "platform/core/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <QStringList>

namespace contascontabeis {

namespace {

// %s: what the file lacks, the regime, where the editor adds the accounts, the registers' routes.
const char* const kContas =
    "Contas contábeis do arquivo: %s. A partir do período de novembro de 2017 o validador recusa o arquivo assim no "
    "regime %s. Cadastre as contas no editor da escrituração, %s, e informe o COD_CTA de cada linha no seu "
    "registro: %s.";
// A code no 0500 declares is refused in any period and regime: the field names a register of the file.
const char* const kContasSempre =
    "Contas contábeis do arquivo: %s. O validador recusa o arquivo assim em qualquer período e regime. Cadastre as "
    "contas no editor da escrituração, %s, ou corrija o COD_CTA da linha no seu registro: %s.";
const char* const kSemConta = "conta analítica (COD_CTA) não informada em %s";
const char* const kSemPlano = "o arquivo não traz o plano de contas (0500)";
const char* const kForaDoPlano = "COD_CTA que nenhum registro 0500 declara em %s";
const char* const kPrimeiraLinha = "; a primeira é a linha %s";
const char* const kNaoCumulativo = "não cumulativo";
const char* const kAmbos = "não cumulativo e cumulativo";
const char* const kCompetencia = "cumulativo por competência";

// The registers with COD_CTA a filing stores, in the order of the file, each with the tables between it and the
// filing (the one under the filing last).
struct TRegistroComConta {
    const char* Registro;
    const char* Pais[4];
};
const TRegistroComConta kRegistros[] = {
    {"A170", {"A100", "A010"}},
    {"C170", {"C100", "C010"}},
    {"C181", {"C180", "C010"}},
    {"C185", {"C180", "C010"}},
    {"C191", {"C190", "C010"}},
    {"C195", {"C190", "C010"}},
    {"C481", {"C405", "C400", "C001", "C010"}},
    {"C485", {"C405", "C400", "C001", "C010"}},
    {"C491", {"C490", "C001", "C010"}},
    {"C495", {"C490", "C001", "C010"}},
    {"C501", {"C500", "C010"}},
    {"C505", {"C500", "C010"}},
    {"C810", {"C800", "C010"}},
    {"C820", {"C800", "C010"}},
    {"C870", {"C860", "C010"}},
    {"C880", {"C860", "C010"}},
    {"M400", {}},
    {"M410", {"M400"}},
    {"M800", {}},
    {"M810", {"M800"}},
};
const char* const kPlano = "0500";

// "SELECT '<reg>' AS REG, <colunas> FROM <reg> t0 JOIN <parent> t1 ... WHERE <top>.Registro0000Id = :ID".
QString Consulta(const char* registro, const char* const* pais, const QString& colunas)
{
    auto tabela = [](const char* r) { return QStringLiteral("`REGISTRO%1`").arg(QLatin1String(r)); };
    QString sql = QStringLiteral("SELECT '%1' AS REG, %2 FROM %3 t0").arg(QLatin1String(registro), colunas,
                                                                           tabela(registro));
    int n = 0;
    for (; n < 4 && pais[n]; ++n)
        sql += QStringLiteral(" JOIN %1 t%2 ON t%2.`Registro%3Id` = t%4.`Registro%3Id`")
                   .arg(tabela(pais[n]))
                   .arg(n + 1)
                   .arg(QLatin1String(pais[n]))
                   .arg(n);
    return sql + QStringLiteral(" WHERE t%1.`Registro0000Id` = :ID").arg(n);
}

// "C170 (57 linhas; a primeira é a linha 185), M410 (1 linha)": the first line where the file is known.
QString Lista(const std::vector<TContasDoRegistro>& registros, int TContasDoRegistro::*quantos,
              int TContasDoRegistro::*primeira)
{
    QStringList partes;
    for (const TContasDoRegistro& r : registros) {
        if (r.*quantos <= 0)
            continue;
        QString parte = QStringLiteral("%1 (%2 %3").arg(r.Registro).arg(r.*quantos).arg(
            QString::fromUtf8(Contados(r.*quantos, "linha", "linhas")));
        if (r.*primeira > 0)
            parte += Format(QString::fromUtf8(kPrimeiraLinha), {QString::number(r.*primeira)});
        partes << parte + u')';
    }
    return partes.join(QStringLiteral(", "));
}

// The routes of the accounts' list, and of the registers whose lines the file names (those with `quantos` of them,
// or all), each after its code: "C170: aba …, botão \"Editar\"; M410: …".
QString Rota(const QString& registro, const char* botao = "Editar")
{
    return geracao::RotaNoEditor(geracao::TEscrituracao::Contribuicoes, registro, botao);
}
QString NoPlano() { return Rota(QLatin1String(kPlano), "Adicionar"); }
QString NosRegistros(const std::vector<TContasDoRegistro>& registros, int TContasDoRegistro::*quantos = nullptr)
{
    QStringList rotas;
    for (const TContasDoRegistro& r : registros)
        if (!quantos || r.*quantos > 0)
            rotas << r.Registro + QStringLiteral(": ") + Rota(r.Registro);
    return rotas.join(QStringLiteral("; "));
}

} // namespace

QString RegimeComContaObrigatoria(TDateTime Fim, const QString& CodIncTrib, const QString& IndRegCum)
{
    // By the period's end: a fact of November 2017 or later in the period asks for its account.
    if (Fim.IsZero() || DateOf(Fim) < EncodeDate(2017, 11, 1))
        return QString();
    const QString incidencia = CodIncTrib.trimmed(), regime = IndRegCum.trimmed();
    if (incidencia == QLatin1String("1"))
        return QString::fromUtf8(kNaoCumulativo);
    if (incidencia == QLatin1String("3"))
        return QString::fromUtf8(kAmbos);
    // The cumulative regime by accrual, consolidated (F550) or detailed; by cash (1, or nothing) the validator
    // does not ask.
    if (incidencia == QLatin1String("2") && (regime == QLatin1String("2") || regime == QLatin1String("9")))
        return QString::fromUtf8(kCompetencia);
    return QString();
}

TContasDoArquivo LerContas(Connection& Conexao, qint64 Arquivo, const QString& Blocos)
{
    // As the file writes them: trimmed, and told apart by case.
    const QString colunas = QStringLiteral(
        "COALESCE(SUM(TRIM(COALESCE(t0.`COD_CTA`, '')) = ''), 0) AS SEM, "
        "COALESCE(SUM(TRIM(COALESCE(t0.`COD_CTA`, '')) <> '' AND NOT EXISTS (SELECT 1 FROM `REGISTRO0500` p "
        "JOIN `REGISTRO0140` e ON e.`Registro0140Id` = p.`Registro0140Id` WHERE e.`Registro0000Id` = :ID AND "
        "BINARY TRIM(p.`COD_CTA`) = BINARY TRIM(t0.`COD_CTA`))), 0) AS FORA");
    QStringList partes;
    for (const TRegistroComConta& r : kRegistros)
        if (Blocos.contains(QLatin1Char(r.Registro[0])))
            partes << Consulta(r.Registro, r.Pais, colunas);
    if (Blocos.contains(QLatin1Char('0'))) {
        const char* const pais[4] = {"0140"};
        partes << Consulta(kPlano, pais, QStringLiteral("COUNT(*) AS SEM, 0 AS FORA"));
    }
    TContasDoArquivo contas;
    if (partes.isEmpty())
        return contas;
    Dataset q(&Conexao);
    q.SetSQL(partes.join(QStringLiteral(" UNION ALL ")));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(Arquivo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString registro = q.FieldByName(QStringLiteral("REG")).AsString();
        const int sem = q.FieldByName(QStringLiteral("SEM")).AsInteger();
        const int fora = q.FieldByName(QStringLiteral("FORA")).AsInteger();
        if (registro == QLatin1String(kPlano))
            contas.Plano = sem;
        else if (sem + fora > 0)
            contas.Registros.push_back({registro, sem, fora});
    }
    return contas;
}

void AnotarContas(geracao::TRelatorioGeracao& Relatorio, const QString& Regime, const TContasDoArquivo& Contas)
{
    const QString semConta =
        Lista(Contas.Registros, &TContasDoRegistro::SemConta, &TContasDoRegistro::PrimeiraSemConta);
    const QString foraDoPlano =
        Lista(Contas.Registros, &TContasDoRegistro::ForaDoPlano, &TContasDoRegistro::PrimeiraForaDoPlano);
    if (Regime.isEmpty()) {
        // Where an empty code is accepted, a filled one still has to be declared.
        if (foraDoPlano.isEmpty())
            return;
        QStringList falta;
        if (Contas.Plano == 0)
            falta << QString::fromUtf8(kSemPlano);
        falta << Format(QString::fromUtf8(kForaDoPlano), {foraDoPlano});
        Relatorio.AnotarNoArquivo(QString(), QString(), QString(),
                                  Format(QString::fromUtf8(kContasSempre),
                                         {falta.join(QStringLiteral("; ")), NoPlano(),
                                          NosRegistros(Contas.Registros, &TContasDoRegistro::ForaDoPlano)}),
                                  {.Recusa = true});
        return;
    }
    if (semConta.isEmpty() && foraDoPlano.isEmpty())
        return;
    QStringList falta;
    if (!semConta.isEmpty())
        falta << Format(QString::fromUtf8(kSemConta), {semConta});
    if (Contas.Plano == 0)
        falta << QString::fromUtf8(kSemPlano);
    if (!foraDoPlano.isEmpty())
        falta << Format(QString::fromUtf8(kForaDoPlano), {foraDoPlano});
    Relatorio.AnotarNoArquivo(QString(), QString(), QString(),
                              Format(QString::fromUtf8(kContas),
                                     {falta.join(QStringLiteral("; ")), Regime, NoPlano(),
                                      NosRegistros(Contas.Registros)}),
                              {.Recusa = true});
}

void AnotarContasDoArquivo(geracao::TRelatorioGeracao& Relatorio, Connection& Conexao, Dataset& Tbl0000,
                           const QString& Blocos)
{
    auto texto = [&Tbl0000](const char* coluna) { return Tbl0000.FieldByName(QLatin1String(coluna)).AsString(); };
    const QString regime = RegimeComContaObrigatoria(Tbl0000.FieldByName(QStringLiteral("DT_FIN")).AsDateTime(),
                                                     texto("Registro0110COD_INC_TRIB"),
                                                     texto("Registro0110IND_REG_CUM"));
    AnotarContas(Relatorio, regime,
                 LerContas(Conexao, Tbl0000.FieldByName(QStringLiteral("Registro0000Id")).AsLargeInt(), Blocos));
}

} // namespace contascontabeis
