// The import into an EFD Contribuições filing: each file goes to the establishment of its CNPJ (else the
// filing's first), whose items it adds; its coupon registers take the form that establishment's C010 declares
// (2: C400/C405 with C481/C485 per reduction Z; 1: C490 with C491/C495 per document model over the period, and
// under the C490 the reductions Z whose values it took, which the file does not name); block C is marked as having
// data and block M is rebuilt. A printer's day whose coupons the generation took from the ERP is not added again.
#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "import_ecf/ImportacaoECF.h"
#include "import_ecf/ImportacaoECFApoio.h"
#include "import_ecf/USpedFiscalTXT.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace importacaoecf;

namespace {

const char* const kSemEstabelecimento =
    "A escrituração não tem estabelecimento (registro 0140) para receber os itens importados.";

// Before the question whether to delete the coupons, when "Yes" would take values the files do not bring back.
const char* const kAvisoConsolidacoes =
    "Respondendo \"Sim\" à pergunta seguinte, os registros C490 abaixo serão excluídos inteiros, e os arquivos "
    "escolhidos não trazem de volta tudo o que eles somam:";
const char* const kConsolidacaoPerdida =
    "- C490 de %s a %s (modelo %s, estabelecimento %s), que soma %s nos C491: vão sem voltar %s, %s.";
const char* const kDiasPerdidos = "da impressora %s nos dias %s (%s)";
const char* const kSemSerie = "sem número de série";
const char* const kSemDia = "valores sem dia registrado (%s)";
const char* const kSemImpressora =
    "valores que os arquivos não trazem, de impressoras que a escrituração não registra (%s)";
const char* const kAvisoConsolidacoesFim =
    "Para não perder esses valores, responda \"Não\" ou escolha também os arquivos desses dias.";

// The printers' days whose coupons the generation took from the ERP into an establishment's C405 or C490 rows: as it
// keeps them (CUPOMECFGERADO), and in a filing generated before it kept them, as its rows show them: the individual
// form's C405 without counters (a printer's own reduction Z has them; the ERP's coupons do not), and the consolidated
// form's C490 that neither an imported reduction Z nor a kept day accounts for, which names no printer (ECF_FAB
// NULL, where the others give at least an empty one) and may span days.
const char* const kDiasGerados =
    "SELECT COALESCE(G.ECF_FAB, '') AS ECF_FAB, G.DT_DOC AS DT_INI, G.DT_DOC AS DT_FIN FROM CUPOMECFGERADO G "
    "JOIN REGISTROC405 Z ON Z.RegistroC405Id = G.RegistroC405Id "
    "JOIN REGISTROC400 A ON A.RegistroC400Id = Z.RegistroC400Id "
    "JOIN REGISTROC001 P ON P.RegistroC001Id = A.RegistroC001Id "
    "WHERE P.RegistroC010Id = :C010 "
    "UNION ALL "
    "SELECT COALESCE(G.ECF_FAB, ''), G.DT_DOC, G.DT_DOC FROM CUPOMECFGERADO G "
    "JOIN REGISTROC490 C ON C.RegistroC490Id = G.RegistroC490Id "
    "JOIN REGISTROC001 P ON P.RegistroC001Id = C.RegistroC001Id "
    "WHERE P.RegistroC010Id = :C010 "
    "UNION ALL "
    "SELECT COALESCE(A.ECF_FAB, ''), Z.DT_DOC, Z.DT_DOC FROM REGISTROC405 Z "
    "JOIN REGISTROC400 A ON A.RegistroC400Id = Z.RegistroC400Id "
    "JOIN REGISTROC001 P ON P.RegistroC001Id = A.RegistroC001Id "
    "WHERE P.RegistroC010Id = :C010 AND COALESCE(Z.CRO, 0) = 0 AND COALESCE(Z.CRZ, 0) = 0 AND "
    "COALESCE(Z.NUM_COO_FIN, 0) = 0 "
    "UNION ALL "
    "SELECT NULL, C.DT_DOC_INI, C.DT_DOC_FIN FROM REGISTROC490 C "
    "JOIN REGISTROC001 P ON P.RegistroC001Id = C.RegistroC001Id "
    "WHERE P.RegistroC010Id = :C010 "
    "AND NOT EXISTS (SELECT 1 FROM REDUCAOZIMPORTADA R WHERE R.RegistroC490Id = C.RegistroC490Id) "
    "AND NOT EXISTS (SELECT 1 FROM CUPOMECFGERADO G WHERE G.RegistroC490Id = C.RegistroC490Id)";

// PIS and COFINS data of a coupon item, from the ERP or from the establishment's stored item.
struct TItemPISCOFINS {
    QString COD_ITEM;  // the filing's item code the rows point to
    QString CSTPIS, CSTCOFINS, CFOP;
    Currency AliquotaPIS, AliquotaCOFINS;
};

// The row of `ds` whose column, in digits, is the CNPJ `cnpj` in digits.
bool LocalizarCNPJ(Dataset& ds, const char* coluna, const QString& cnpj)
{
    const QString procurado = SomenteNumeros(cnpj);
    if (procurado.isEmpty())
        return false;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (SomenteNumeros(ds.FieldByName(QString::fromLatin1(coluna)).AsString()) == procurado)
            return true;
    return false;
}

// Deletes the consolidations (C490, with their C491, C495 and the reductions Z they took) whose period meets
// `dias`.
void ExcluirConsolidacoes(Dataset& c490, const TDias& dias)
{
    Abrir(c490);
    c490.First();
    while (!c490.Eof())
        if (dias.Cruza(c490.FieldByName("DT_DOC_INI").AsDateTime(), c490.FieldByName("DT_DOC_FIN").AsDateTime()))
            c490.Delete();
        else
            c490.Next();
}

// A reduction Z among those a consolidation took: printer, CRZ and day.
QString ChaveReducao(const QString& impressora, qint64 crz, TDateTime dia)
{
    return NomeImpressora(impressora) + QChar(u'\x1f') + QString::number(crz) + QChar(u'\x1f') +
           QString::number(DateOf(dia).Value, 'f', 0);
}

// Where the accepted files go: each to the establishment (C010) of its CNPJ, else to the filing's first; and, per
// establishment, what its files bring.
struct TTrazido {
    TDias Faixas;              // each file's first to last day: "Yes" replaces the coupons of these
    QSet<qint64> Dias;         // the days of the reductions Z
    QSet<QString> Impressoras; // the printers' days of the reductions Z (ChaveDiaImpressora)
    std::map<qint64, Currency> Valores;  // per day, what the reductions Z sum in their items
};
struct TDestinos {
    std::vector<std::pair<const ecftxt::TArquivoECF*, int>> Arquivos;  // file, RegistroC010Id
    std::map<int, TTrazido> PorEstabelecimento;
};

qint64 NumeroDia(TDateTime dia) { return static_cast<qint64>(DateOf(dia).Value); }

// `c010` holds the filing's establishments (one at least).
TDestinos Destinar(Dataset& c010, const ecftxt::TSpedFiscalTXT& leitor)
{
    TDestinos d;
    for (const ecftxt::TArquivoECF& a : leitor.Arquivos()) {
        if (!a.Aceito())
            continue;
        if (!LocalizarCNPJ(c010, "CNPJ", a.Resumo.CNPJ))
            c010.First();
        const int idC010 = c010.FieldByName("RegistroC010Id").AsInteger();
        d.Arquivos.emplace_back(&a, idC010);
        TTrazido& t = d.PorEstabelecimento[idC010];
        t.Faixas.Incluir(a);
        for (const ecftxt::TDiaImpressora& dia : a.Resumo.Dias) {
            t.Dias.insert(NumeroDia(dia.DT_DOC));
            t.Impressoras.insert(ChaveDiaImpressora(dia.ECF_FAB, dia.DT_DOC));
            t.Valores[NumeroDia(dia.DT_DOC)] += dia.VL_ITEM;
        }
    }
    return d;
}

QString TextoReais(Currency v) { return FormatFixedRaw4(v.raw(), 2, true); }

// "01/06/2019 a 04/06/2019, 06/06/2019": the days in order, consecutive ones as a stretch.
QString TextoDias(std::vector<qint64> dias)
{
    std::sort(dias.begin(), dias.end());
    dias.erase(std::unique(dias.begin(), dias.end()), dias.end());
    QStringList partes;
    for (size_t i = 0; i < dias.size();) {
        size_t j = i;
        while (j + 1 < dias.size() && dias[j + 1] == dias[j] + 1)
            ++j;
        const QString de = TextoData(TDateTime(static_cast<double>(dias[i])));
        partes << (j == i ? de : de + QStringLiteral(" a ") + TextoData(TDateTime(static_cast<double>(dias[j]))));
        i = j + 1;
    }
    return partes.join(QStringLiteral(", "));
}

// "Yes" deletes whole every consolidation (C490) whose period meets a day its establishment's files bring, and
// a consolidation sums many days of many printers. What that takes without the files bringing it back, one line
// per consolidation: the printers' days it took (from the ERP or from files) that the files do not bring, with
// their values, and what it sums with no day kept for it, unless the files bring every day of its period. A
// consolidation that keeps no printer's day (a generation's from before they were kept) gets back what the files
// bring for its days: the rest goes.
QStringList ConsolidacoesPerdidas(TDMSPEDPISCOFINS& m, const TDestinos& destinos)
{
    Dataset &c010 = *m.TblC010, &c001 = *m.TblC001, &c490 = *m.TblC490, &c491 = *m.TblC491;
    QStringList linhas;
    for (const auto& [idC010, trazido] : destinos.PorEstabelecimento) {
        if (!c010.Locate("RegistroC010Id", idC010))
            continue;
        for (c001.First(); !c001.Eof(); c001.Next())
            for (c490.First(); !c490.Eof(); c490.Next()) {
                const TDateTime inicio = c490.FieldByName("DT_DOC_INI").AsDateTime(),
                                fim = c490.FieldByName("DT_DOC_FIN").AsDateTime();
                if (!trazido.Faixas.Cruza(inicio, fim))
                    continue;
                Currency total, registrado;
                bool semRegistro = true;  // no printer's day kept for it
                for (c491.First(); !c491.Eof(); c491.Next())
                    total += c491.FieldByName("VL_ITEM").AsCurrency();
                // Per printer: the days that go and what they sum.
                std::map<QString, std::pair<std::vector<qint64>, Currency>> perdidos;
                for (Dataset* dias : {m.TblReducaoZImportada, m.TblCupomECFGeradoC490})
                    for (dias->First(); !dias->Eof(); dias->Next()) {
                        const QString impressora = NomeImpressora(dias->FieldByName("ECF_FAB").AsString());
                        const TDateTime dia = dias->FieldByName("DT_DOC").AsDateTime();
                        // A reduction Z kept before its values were: its day is known, its values are not.
                        const Currency valor = dias->FieldByName("VL_ITEM").AsCurrency();
                        registrado += valor;
                        semRegistro = false;
                        if (trazido.Impressoras.contains(ChaveDiaImpressora(impressora, dia)))
                            continue;
                        auto& p = perdidos[impressora];
                        p.first.push_back(NumeroDia(dia));
                        p.second += valor;
                    }
                bool periodoTrazido = true;
                for (qint64 d = NumeroDia(inicio); d <= NumeroDia(fim) && periodoTrazido; ++d)
                    periodoTrazido = trazido.Dias.contains(d);
                const Currency semDia = periodoTrazido || total <= registrado ? Currency() : total - registrado;
                Currency semImpressora;
                if (semRegistro && periodoTrazido) {
                    Currency devolvido;
                    for (qint64 d = NumeroDia(inicio); d <= NumeroDia(fim); ++d) {
                        const auto v = trazido.Valores.find(d);
                        if (v != trazido.Valores.end())
                            devolvido += v->second;
                    }
                    if (total > devolvido)
                        semImpressora = total - devolvido;
                }
                if (perdidos.empty() && semDia == Currency() && semImpressora == Currency())
                    continue;
                QStringList partes;
                Currency perdido = semDia + semImpressora;
                for (const auto& [impressora, p] : perdidos) {
                    partes << Format(QString::fromUtf8(kDiasPerdidos),
                                     {impressora.isEmpty() ? QString::fromUtf8(kSemSerie) : impressora,
                                      TextoDias(p.first), TextoReais(p.second)});
                    perdido += p.second;
                }
                if (semDia > Currency())
                    partes << Format(QString::fromUtf8(kSemDia), {TextoReais(semDia)});
                if (semImpressora > Currency())
                    partes << Format(QString::fromUtf8(kSemImpressora), {TextoReais(semImpressora)});
                linhas << Format(QString::fromUtf8(kConsolidacaoPerdida),
                                 {TextoData(inicio), TextoData(fim), c490.FieldByName("COD_MOD").AsString(),
                                  FormatarCNPJ(c010.FieldByName("CNPJ").AsString()), TextoReais(total),
                                  TextoReais(perdido), partes.join(QStringLiteral(" e "))});
            }
    }
    return linhas;
}

void Somar(Dataset& ds, const char* coluna, Currency valor)
{
    Field& f = ds.FieldByName(QString::fromLatin1(coluna));
    f.SetAsCurrency(f.AsCurrency() + valor);
}

// Finds the row of (CST, item) among the current parent's rows or adds it starting from 0, then adds the values.
// True when the row is new.
bool Acumular(Dataset& ds, const char* colunaCST, const QString& cst, const QString& codItem, Currency vlItem,
              const char* colunaBase, const char* colunaAliquota, Currency aliquota, const char* colunaValor,
              Currency valor, const QString* cfop)
{
    const QString chave = QString::fromLatin1(colunaCST) + QStringLiteral(";COD_ITEM");
    const bool novo = !ds.Locate(chave, QVariantList{cst, codItem}, loCaseInsensitive);
    if (novo) {
        ds.Append();
        for (const char* c : {"VL_ITEM", colunaBase, colunaValor})
            ds.FieldByName(QString::fromLatin1(c)).SetAsInteger(0);
        if (cfop)
            ds.FieldByName("CFOP").SetAsString(*cfop);
    } else {
        ds.Edit();
    }
    ds.FieldByName("COD_ITEM").SetAsString(codItem);
    ds.FieldByName(QString::fromLatin1(colunaCST)).SetAsString(cst);
    Somar(ds, "VL_ITEM", vlItem);
    Somar(ds, colunaBase, vlItem);
    ds.FieldByName(QString::fromLatin1(colunaAliquota)).SetAsCurrency(aliquota);
    Somar(ds, colunaValor, valor);
    if (cfop)
        ds.FieldByName("COD_CTA").SetAsString(QString());
    ds.Post();
    return novo;
}

// One accepted file stored into the establishment the data module stands on (Tbl0140 and TblC010).
class TGravacaoEFDContribuicoes : public TDestinoGravacao {
public:
    TGravacaoEFDContribuicoes(IProgramaSPED& programa, TDMSPEDPISCOFINS& modulo, TProgresso& progresso,
                              TRelatorioImportacao& relatorio)
        : TDestinoGravacao(progresso, relatorio), FPrograma(programa), M(modulo),
          FInicio(modulo.Tbl0000->FieldByName("DT_INI").AsDateTime()),
          FFim(modulo.Tbl0000->FieldByName("DT_FIN").AsDateTime())
    {
    }

    void GravarArquivo(ecftxt::TSpedFiscalTXT& leitor, const ecftxt::TArquivoECF& arquivo)
    {
        FIndEscri = M.TblC010->FieldByName("IND_ESCRI").AsInteger();
        FEstabelecimento = M.Tbl0140->FieldByName("Registro0140Id").AsInteger();
        if (FIndEscri == 1)
            LerReducoesConsolidadas();
        LerDiasGerados(M.TblC010->FieldByName("RegistroC010Id").AsInteger());
        Gravar(leitor, arquivo, M.TblC010->FieldByName("CNPJ").AsString());
    }

    int IndEscri() const { return FIndEscri; }

    void Registro0000(const ecftxt::TRegistro0000& r) override
    {
        Gravando("0000", r.Linha);
        FProgresso.Avancar();
    }

    void Registro0200(const ecftxt::TRegistro0200& r) override
    {
        Gravando("0200", r.Linha);
        const QString codigo = CodigoItemECF(r.COD_ITEM);
        if (!LocalizarItemEstabelecimento(codigo)) {
            Dataset& t = *M.Tbl0200;
            t.Insert();
            t.FieldByName("Registro0140Id").SetAsInteger(FEstabelecimento);
            PreencherItem(FPrograma, t, codigo, r, geracao::TEscrituracao::Contribuicoes, Valores());
            t.Post();
            Gravado("0200");
        }
        FProgresso.Avancar();
    }

private:
    // Individual form: the printer; consolidated form: its consolidation over the filing's period; either found or
    // added with the printer's first reduction Z new to the filing (a printer file brought again, or one whose days
    // the filing has from the generation, adds no empty one).
    void GravarC400(const ecftxt::TRegistroC400& r) override
    {
        Gravando("C400", r.Linha, false);
        FC400 = &r;
        FModelo = r.COD_MOD;
        FLinhaC400 = r.Linha;
        FImpressoraAtual = false;
        FProgresso.Avancar();
    }

    // The individual form has the printer's C405 rows; the consolidated form, the reductions Z its consolidations
    // took, whatever the printer's model.
    bool ReducaoGravada(const ecftxt::TRegistroC405& r) override
    {
        if (FIndEscri == 2)
            return ReducaoEntre(*M.TblC405, r);
        return FIndEscri == 1 && FReducoesConsolidadas.contains(ChaveReducao(Impressora(), r.CRZ, r.DT_DOC));
    }

    // In either form: the filing may keep a printer's coupons in the other form than it now declares.
    TDiaGerado DiaGerado(const ecftxt::TRegistroC405& r) override
    {
        if (FDiasGerados.contains(ChaveDiaImpressora(Impressora(), r.DT_DOC)))
            return TDiaGerado::DaImpressora;
        if (FDiasSemImpressora.contains(NumeroDia(r.DT_DOC)))
            return TDiaGerado::DoDia;
        return FDiasSemSerie.contains(NumeroDia(r.DT_DOC)) ? TDiaGerado::SemSerie : TDiaGerado::Nao;
    }

    // The printers' days whose coupons the generation took from the ERP into the establishment's rows.
    void LerDiasGerados(int idC010)
    {
        FDiasGerados.clear();
        FDiasSemImpressora.clear();
        FDiasSemSerie.clear();
        Dataset q(M.dbSped());
        q.SetSQL(QString::fromLatin1(kDiasGerados));
        q.ParamByName("C010").SetAsInteger(idC010);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const TDateTime inicio = q.FieldByName("DT_INI").AsDateTime(), fim = q.FieldByName("DT_FIN").AsDateTime();
            if (!q.FieldByName("ECF_FAB").IsNull()) {
                // A file always names its printer: the day of one the ERP keeps without serial number may be
                // any printer's.
                const QString impressora = NomeImpressora(q.FieldByName("ECF_FAB").AsString());
                if (impressora.isEmpty())
                    FDiasSemSerie.insert(NumeroDia(inicio));
                else
                    FDiasGerados.insert(ChaveDiaImpressora(impressora, inicio));
                continue;
            }
            // A consolidation of days: each of them, from the one it names when it names only one.
            const qint64 de = NumeroDia(inicio.IsZero() ? fim : inicio), ate = NumeroDia(fim.IsZero() ? inicio : fim);
            for (qint64 dia = de; dia <= std::max(de, ate); ++dia)
                FDiasSemImpressora.insert(dia);
        }
        q.Close();
    }

    // The reductions Z that the establishment's consolidations took from earlier imports.
    void LerReducoesConsolidadas()
    {
        FReducoesConsolidadas.clear();
        Dataset &c490 = *M.TblC490, &reducoes = *M.TblReducaoZImportada;
        Abrir(reducoes);
        for (c490.First(); !c490.Eof(); c490.Next())
            for (reducoes.First(); !reducoes.Eof(); reducoes.Next())
                FReducoesConsolidadas.insert(ChaveReducao(reducoes.FieldByName("ECF_FAB").AsString(),
                                                          reducoes.FieldByName("CRZ").AsLargeInt(),
                                                          reducoes.FieldByName("DT_DOC").AsDateTime()));
    }

    void GravarC405(const ecftxt::TRegistroC405& r405) override
    {
        if (FIndEscri == 2)
            GravarIndividual(r405);
        else if (FIndEscri == 1)
            GravarConsolidado(r405);
        FProgresso.Avancar(RegistrosDa(r405));
    }

    // The reduction Z, and per item and CST the PIS and COFINS of its coupons.
    void GravarIndividual(const ecftxt::TRegistroC405& r405)
    {
        if (!FImpressoraAtual) {
            Gravando("C400", FLinhaC400);
            if (LocalizarOuInserirC400(*M.TblC400, *FC400, Valores()))
                Gravado("C400");
            FImpressoraAtual = true;
        }
        Gravando("C405", r405.Linha);
        Dataset &c481 = *M.TblC481, &c485 = *M.TblC485;
        InserirC405(*M.TblC405, r405);
        Gravado("C405");
        for (const ecftxt::TRegistroC460& r460 : r405.RegistroC460)
            for (const ecftxt::TRegistroC470& r : r460.RegistroC470) {
                Gravando("C470", r.Linha);
                const QString codigo = CodigoItemECF(r.COD_ITEM);
                // Rows are keyed by the stored item code, so one item of one reduction Z gives one row.
                const std::optional<TItemPISCOFINS> item = Item(codigo, false);
                if (!item) {
                    Desconhecido(r.Linha, codigo);
                    continue;
                }
                if (Acumular(c481, "CST_PIS", item->CSTPIS, item->COD_ITEM, r.VL_ITEM, "VL_BC_PIS", "ALIQ_PIS",
                             item->AliquotaPIS, "VL_PIS", r.VL_PIS, nullptr))
                    Gravado("C481");
                else
                    Somado();
                if (Acumular(c485, "CST_COFINS", item->CSTCOFINS, item->COD_ITEM, r.VL_ITEM, "VL_BC_COFINS",
                             "ALIQ_COFINS", item->AliquotaCOFINS, "VL_COFINS", r.VL_COFINS, nullptr))
                    Gravado("C485");
                else
                    Somado();
            }
    }

    // Per item and CST the PIS and COFINS of the totalisers, under the printer's consolidation, which keeps the
    // reduction Z as taken, with the sum of the item values it added.
    void GravarConsolidado(const ecftxt::TRegistroC405& r405)
    {
        if (!FImpressoraAtual) {
            Gravando("C490", FLinhaC400);
            if (LocalizarOuInserirC490(FModelo))
                Gravado("C490");
            FImpressoraAtual = true;
        }
        Currency somado;
        Dataset &c491 = *M.TblC491, &c495 = *M.TblC495;
        for (const ecftxt::TRegistroC420& r420 : r405.RegistroC420)
            for (const ecftxt::TRegistroC425& r : r420.RegistroC425) {
                Gravando("C425", r.Linha);
                const QString codigo = CodigoItemECF(r.COD_ITEM);
                const std::optional<TItemPISCOFINS> item = Item(codigo, true);
                if (!item) {
                    Desconhecido(r.Linha, codigo);
                    continue;
                }
                if (Acumular(c491, "CST_PIS", item->CSTPIS, item->COD_ITEM, r.VL_ITEM, "VL_BC_PIS", "ALIQ_PIS",
                             item->AliquotaPIS, "VL_PIS", r.VL_PIS, &item->CFOP))
                    Gravado("C491");
                else
                    Somado();
                if (Acumular(c495, "CST_COFINS", item->CSTCOFINS, item->COD_ITEM, r.VL_ITEM, "VL_BC_COFINS",
                             "ALIQ_COFINS", item->AliquotaCOFINS, "VL_COFINS", r.VL_COFINS, &item->CFOP))
                    Gravado("C495");
                else
                    Somado();
                somado += r.VL_ITEM;
            }
        Gravando("C405", r405.Linha, false);
        Dataset& reducoes = *M.TblReducaoZImportada;
        reducoes.Insert();
        reducoes.FieldByName("ECF_FAB").SetAsString(Impressora());
        reducoes.FieldByName("CRZ").SetAsInteger(r405.CRZ);
        reducoes.FieldByName("DT_DOC").SetAsDateTime(r405.DT_DOC);
        reducoes.FieldByName("VL_ITEM").SetAsCurrency(somado);
        reducoes.Post();
    }

    // The consolidation of the period and document model among the establishment's, made current, or else a new
    // one: the register names no printer, so every file of a printer (and each printer of that model) adds its
    // totals to the one row. True when the row is new.
    bool LocalizarOuInserirC490(const QString& COD_MOD)
    {
        Dataset& c490 = *M.TblC490;
        for (c490.First(); !c490.Eof(); c490.Next())
            if (DateOf(c490.FieldByName("DT_DOC_INI").AsDateTime()) == DateOf(FInicio) &&
                DateOf(c490.FieldByName("DT_DOC_FIN").AsDateTime()) == DateOf(FFim) &&
                c490.FieldByName("COD_MOD").AsString().trimmed().compare(COD_MOD.trimmed(), Qt::CaseInsensitive) == 0)
                return false;
        c490.Insert();
        c490.FieldByName("DT_DOC_INI").SetAsDateTime(FInicio);
        c490.FieldByName("DT_DOC_FIN").SetAsDateTime(FFim);
        c490.FieldByName("COD_MOD").SetAsString(COD_MOD);
        c490.Post();
        return true;
    }

    bool LocalizarItemEstabelecimento(const QString& codigo)
    {
        return M.Tbl0200->Locate("Registro0140Id;COD_ITEM", QVariantList{FEstabelecimento, codigo}, loCaseInsensitive);
    }

    // Finds or adds the establishment's item of an ERP product (left by LocalizarProdutoCodigo); returns its code.
    QString ItemDoProduto(const TProdutoERP& p, const QString& codigo)
    {
        const QString cod = M.ResgatarProdutoCodigo(p.Nome, codigo, p.Embalagem, p.Unidade, p.NCM, QString(),
                                                    QString(), QString(), p.CodigoANP, StrToTipoItem(p.TipoItem, true),
                                                    p.AliquotaICMS.ToLongDouble());
        M.QryVireoGeral->Close();
        return cod;
    }

    // An item the ERP does not know, found among the establishment's items: the company's ECF CST and rates.
    TItemPISCOFINS ItemDaEmpresa(const QString& codItem)
    {
        Dataset& e = FPrograma.EmpresaERP();
        Abrir(e);
        TItemPISCOFINS r;
        r.COD_ITEM = codItem;
        r.CSTPIS = e.FieldByName("CSTPIS_ECF").AsString();
        r.AliquotaPIS = e.FieldByName("PIS_ALIQUOTA_ECF").AsCurrency();
        r.CSTCOFINS = e.FieldByName("CSTCOFINS_ECF").AsString();
        r.AliquotaCOFINS = e.FieldByName("COFINS_ALIQUOTA_ECF").AsCurrency();
        return r;
    }

    // The item of a C470 (individual form) or C425 (consolidated form); nothing when neither the ERP nor the
    // establishment knows it. An item outside the ERP takes the company's ECF CST and rates and no CFOP, never
    // the values of the product looked up before it. Resolved once per establishment and code in an import: the
    // lookups and the item row they write give the same answer every time.
    std::optional<TItemPISCOFINS> Item(const QString& codigo, bool consolidado)
    {
        const QString chave = QString::number(FEstabelecimento) + QChar(u'\x1f') + codigo;
        auto& cache = consolidado ? FItensConsolidados : FItensIndividuais;
        const auto i = cache.constFind(chave);
        if (i != cache.constEnd())
            return *i;
        std::optional<TItemPISCOFINS> item;
        if (LocalizarProdutoCodigo(FPrograma, codigo)) {
            const TProdutoERP p = ProdutoAtual(FPrograma);
            item = TItemPISCOFINS{ItemDoProduto(p, codigo), p.CSTPIS, p.CSTCOFINS, p.CFOP, p.AliquotaPIS,
                                  p.AliquotaCOFINS};
        } else if (LocalizarItemEstabelecimento(codigo)) {
            if (consolidado) {
                item = ItemDaEmpresa(codigo);
            } else {
                Dataset& t = *M.Tbl0200;
                TProdutoERP p;
                p.Nome = t.FieldByName("DESCR_ITEM").AsString();
                const QString barra = t.FieldByName("COD_BARRA").AsString();
                const QString codigoBuilder = barra.trimmed().isEmpty() ? t.FieldByName("COD_ITEM").AsString() : barra;
                p.Embalagem = t.FieldByName("UNID_INV").AsString();
                p.NCM = t.FieldByName("COD_NCM").AsString();
                p.CodigoANP = t.FieldByName("Registro0206COD_COMB").AsString();
                p.TipoItem = t.FieldByName("TIPO_ITEM").AsString();
                p.AliquotaICMS = t.FieldByName("ALIQ_ICMS").AsCurrency();
                item = ItemDaEmpresa(ItemDoProduto(p, codigoBuilder));
            }
        }
        return *cache.insert(chave, item);
    }

    IProgramaSPED& FPrograma;
    TDMSPEDPISCOFINS& M;
    const TDateTime FInicio, FFim;
    int FIndEscri = 0;
    int FEstabelecimento = 0;
    QHash<QString, std::optional<TItemPISCOFINS>> FItensIndividuais, FItensConsolidados;
    QSet<QString> FReducoesConsolidadas;  // ChaveReducao of the current establishment's, from earlier imports
    QSet<QString> FDiasGerados;           // ChaveDiaImpressora of the current establishment's, from the generation
    QSet<qint64> FDiasSemImpressora;      // its days of consolidations from the generation that name no printer
    QSet<qint64> FDiasSemSerie;           // its days of printers the ERP keeps without serial number
    // The printer being read (the reader keeps it while its reductions Z come), its model and line, and whether its
    // C400 (individual form) or its consolidation (consolidated form) is TblC400's or TblC490's current row.
    const ecftxt::TRegistroC400* FC400 = nullptr;
    QString FModelo;
    long long FLinhaC400 = 0;
    bool FImpressoraAtual = false;
};

}  // namespace

void ImportarEFDContribuicoes(IProgramaSPED& programa, ecftxt::TSpedFiscalTXT& leitor, int id,
                              TRelatorioImportacao& relatorio)
{
    // Its datasets open without a second try (the EFD ICMS/IPI road asks to try again): links that went down
    // since they were last used are opened again first, so the import a lost link's message asks for runs.
    ReabrirConexoesCaidas(programa);
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    TDMSPEDPISCOFINS& m = *modulo;
    m._AbreQuery(Now(), Now(), false);
    FiltrarEscrituracao(*m.Tbl0000, id);
    for (Dataset* ds : {m.Tbl0140, m.Tbl0200, m.TblC010, m.TblC001, m.TblC400, m.TblC405, m.TblC481, m.TblC485,
                        m.TblC490, m.TblC491, m.TblC495, m.TblReducaoZImportada, m.TblCupomECFGeradoC405,
                        m.TblCupomECFGeradoC490})
        Abrir(*ds);
    // Items belong to an establishment: without one they would be stored where nothing finds them.
    if (m.Tbl0140->IsEmpty())
        throw Exception(QString::fromUtf8(kSemEstabelecimento));
    // What "Yes" would take that the files do not bring back, told before the question.
    if (!m.TblC010->IsEmpty()) {
        const QStringList perdidas = ConsolidacoesPerdidas(m, Destinar(*m.TblC010, leitor));
        if (!perdidas.isEmpty())
            MessageBox(programa.Janela(),
                       QString::fromUtf8(kAvisoConsolidacoes) + u'\n' + perdidas.join(u'\n') + QStringLiteral("\n\n") +
                           QString::fromUtf8(kAvisoConsolidacoesFim),
                       TMsgIcon::Warning);
    }
    const bool excluir = PerguntarExclusaoCupons(programa);

    const ecftxt::TBlocosContador& c = leitor.BlocosContador;
    TProgresso progresso(programa);
    progresso.Total(static_cast<long long>(c.Bloco0000Count) + c.Bloco0200Count + c.BlocoC405Count + c.TotalBloco_C());
    progresso.Mostrar();

    EmTransacao(*m.dbSped(), id, [&] {
        Dataset &c010 = *m.TblC010, &c001 = *m.TblC001, &t0140 = *m.Tbl0140;
        if (c010.IsEmpty()) {
            c010.Insert();
            c010.FieldByName("CNPJ").SetAsString(m.Tbl0000->FieldByName("Empresa_CNPJ").AsString());
            c010.FieldByName("IND_ESCRI").SetAsInteger(2);
            c010.Post();
        }
        // Each file goes to the establishment of its own CNPJ; one the filing does not list goes to the first.
        const TDestinos destinos = Destinar(c010, leitor);

        // The establishment of a C010: its block C rows and the 0140 whose items they use.
        const auto estabelecimento = [&](int idC010) {
            c010.Locate("RegistroC010Id", idC010);
            if (!LocalizarCNPJ(t0140, "CNPJ", c010.FieldByName("CNPJ").AsString()))
                t0140.First();
        };
        if (excluir)
            Etapa(QStringLiteral("excluir os cupons existentes dos dias importados"), [&] {
                for (const auto& [idC010, trazido] : destinos.PorEstabelecimento) {
                    c010.Locate("RegistroC010Id", idC010);
                    for (c001.First(); !c001.Eof(); c001.Next()) {
                        ExcluirReducoesZ(*m.TblC400, *m.TblC405, trazido.Faixas);
                        ExcluirConsolidacoes(*m.TblC490, trazido.Faixas);
                    }
                }
            });

        TGravacaoEFDContribuicoes gravacao(programa, m, progresso, relatorio);
        bool blocoComDados = false;
        for (const auto& [arquivo, idC010] : destinos.Arquivos) {
            estabelecimento(idC010);
            gravacao.GravarArquivo(leitor, *arquivo);
            blocoComDados = blocoComDados || (gravacao.IndEscri() == 2 && !m.TblC400->IsEmpty()) ||
                            (gravacao.IndEscri() == 1 && !m.TblC490->IsEmpty());
        }
        // The items left without use in the establishments replaced, once the new coupons are in: an item they
        // use again (one the establishment alone knows) is not lost. Other establishments are not touched.
        if (excluir)
            Etapa(QStringLiteral("excluir os itens sem uso"), [&] {
                for (const auto& substituido : destinos.PorEstabelecimento) {
                    estabelecimento(substituido.first);
                    m.DeletaCODITEM_SemUso();
                }
            });
        if (blocoComDados) {
            m.Tbl0000->Edit();
            m.Tbl0000->FieldByName("RegistroC001IND_MOV").SetAsInteger(0);
            m.Tbl0000->Post();
        }
        Etapa(QStringLiteral("recalcular o bloco M"), [&] { m.RecalcularCompletoBlocoM(id); });
        // What the new block M names (revenue without a contribution code ...) belongs to this import's report.
        relatorio.Valores.Acrescentar(m.Relatorio());
    });
}
