#include "store_common/RegrasRegistro.h"

#include "app_common/uFrmProgresso.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"

namespace regras {

QString Tabela(const TDefRegistro& def) { return QStringLiteral("REGISTRO") + QLatin1String(def.Codigo); }
QString Chave(const TDefRegistro& def) { return QStringLiteral("Registro%1Id").arg(QLatin1String(def.Codigo)); }
QString Ligacao(const TDefRegistro& def) { return QStringLiteral("Registro%1Id").arg(QLatin1String(def.CodigoPai)); }

QString SqlRegistro(const TDefRegistro& def)
{
    // The parameter is spelled in capitals, as the masters' links name it.
    const QString ligacao = Ligacao(def).toUpper();
    return QStringLiteral("SELECT * FROM `%1` WHERE `%2` = :%2").arg(Tabela(def), ligacao);
}

void ExcluirTodos(Dataset& ds, int barra, const QString& mensagem)
{
    if (!ds.Active())
        ds.Open();
    ds.First();
    if (FrmProgresso) {
        FrmProgresso->SetTotal(ds.RecordCount(), barra);
        FrmProgresso->SetAtual(0, barra);
        FrmProgresso->SetMessage(mensagem);
    }
    int excluidos = 0;
    while (!ds.IsEmpty()) {
        ds.Delete();
        ++excluidos;
        if (FrmProgresso)
            FrmProgresso->SetAtual(excluidos, barra);
    }
}

void Aplicar(Dataset& ds, const TDefRegistro& def, Dataset* mestre, int* contador, const int* empresa,
             std::vector<TFilho> filhos, std::function<void(Dataset&)> extras,
             std::function<void(Dataset&)> antesInserir)
{
    const QString ligacao = Ligacao(def);
    const TQuando quando = contador ? def.Quando : qNunca;
    const int passo = def.Passo;

    if (antesInserir)
        ds.BeforeInsert = antesInserir;

    ds.AfterInsert = [=](Dataset& d) {
        if (def.LigarAposInserir && mestre)
            d.FieldByName(ligacao).SetValue(mestre->Active() && !mestre->IsEmpty()
                                                ? mestre->FieldByName(ligacao).Value()
                                                : QVariant());
        if (quando == qAposInserir)
            *contador += passo;
        if (extras)
            extras(d);
    };

    ds.BeforePost = [=](Dataset& d) {
        // A statement the server refuses during a generation is reported with the register it wrote.
        if (geracao::TRelatorioGeracao* relatorio = geracao::RelatorioAtivo())
            relatorio->Registro(QString::fromLatin1(def.Codigo));
        d.FieldByName(QStringLiteral("EMPRESA_CONTROLE")).SetAsInteger(*empresa);
        if ((quando == qAoGravarInsercao || quando == qAoGravarInsercaoEDescontar) && d.State() == dsInsert)
            *contador += passo;
    };

    if (quando == qAoGravarInsercaoEDescontar)
        ds.AfterDelete = [=](Dataset&) { *contador -= 1; };

    if (!filhos.empty())
        ds.BeforeDelete = [filhos = std::move(filhos)](Dataset&) {
            for (const TFilho& f : filhos)
                ExcluirTodos(*f.Filho, f.Barra, f.Mensagem);
        };
}

} // namespace regras
