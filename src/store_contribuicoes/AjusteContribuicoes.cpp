#include "store_contribuicoes/AjusteContribuicoes.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"

#include <cstring>

using namespace geracao;

namespace epc {

namespace {

const char* const kCSTInvalido = "CST que não é código da tabela: item não gerado";
const char* const kCSTForaDoRegistro = "CST não aceito pelo registro: gravado %s (%s); corrija o ERP ou o registro";
const char* const kCodigoInvalido = "código que não é da tabela: gravado vazio";
const char* const kNegativo = "valor negativo, que o leiaute não aceita: gravado 0,00";

// The CSTs a register of narrower list takes (guide, field CST of each), and what it stores for the others.
struct TListaCST {
    const char* Registros[2];
    const char* Codigos;  // two-digit codes, blank-separated
    const char* Outras;
    const char* Descricao;
};
const TListaCST kListas[] = {
    {{"C191", "C195"},
     "49 50 51 52 53 54 55 56 60 61 62 63 64 65 66 70 71 72 73 74 75 98 99",
     "98",
     "outras operações de entrada"},
    {{"C501", "C505"},
     "50 51 52 53 54 55 56 60 61 62 63 64 65 66 70 71 72 73 74 75 98 99",
     "98",
     "outras operações de entrada"},
    {{"C181", "C185"}, "01 02 03 04 05 06 07 08 09 49 99", "49", "outras operações de saída"},
};

const TListaCST* ListaDo(const char* registro)
{
    for (const TListaCST& l : kListas)
        for (const char* r : l.Registros)
            if (std::strcmp(r, registro) == 0)
                return &l;
    return nullptr;
}

} // namespace

bool CSTValido(const QString& cst, const char* registro, const char* campo, int item)
{
    bool valido = false;
    CodigoDaTabela(cst, TabelaCstPis, valido);
    if (!valido)
        if (TRelatorioGeracao* r = RelatorioAtivo())
            r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), cst,
                          QString::fromUtf8(kCSTInvalido));
    return valido;
}

bool CSTsValidos(const QString& cstPIS, const QString& cstCOFINS, const char* registroPIS, const char* registroCOFINS,
                 int item)
{
    const bool pis = CSTValido(cstPIS, registroPIS, "CST_PIS", item);
    const bool cofins = CSTValido(cstCOFINS, registroCOFINS, "CST_COFINS", item);
    return pis && cofins;
}

QString CSTDoRegistro(const QString& cst, const char* registro, const char* campo, int item)
{
    bool valido = false;
    const QString codigo = CodigoDaTabela(cst, TabelaCstPis, valido);
    const TListaCST* lista = ListaDo(registro);
    if (!lista)
        return codigo.isEmpty() ? cst : codigo;
    if (!codigo.isEmpty() && std::strstr(lista->Codigos, codigo.toLatin1().constData()))
        return codigo;
    if (TRelatorioGeracao* r = RelatorioAtivo())
        r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), cst,
                      Format(QString::fromUtf8(kCSTForaDoRegistro),
                             {QString::fromLatin1(lista->Outras), QString::fromUtf8(lista->Descricao)}));
    return QString::fromLatin1(lista->Outras);
}

QString CodigoOpcional(const QString& valor, const char* registro, const char* campo, int item,
                       const TTabelaCodigos* tabela)
{
    const QString texto = valor.trimmed();
    bool valido = SomenteNumeros(texto) == texto;
    QString codigo = texto;
    if (valido && tabela && !texto.isEmpty())
        codigo = CodigoDaTabela(texto, *tabela, valido);
    if (valido)
        return codigo;
    if (TRelatorioGeracao* r = RelatorioAtivo())
        r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), valor,
                      QString::fromUtf8(kCodigoInvalido));
    return QString();
}

Currency SemSinal(Currency valor, const char* registro, const char* campo, int item, const char* providencia)
{
    if (valor >= Currency())
        return valor;
    if (TRelatorioGeracao* r = RelatorioAtivo())
        r->AnotarItem(QString::fromLatin1(registro), item, QString::fromLatin1(campo), TextoValor(valor),
                      QString::fromUtf8(providencia ? providencia : kNegativo));
    return Currency();
}

void ZerarNegativos(Dataset& registro, TRelatorioGeracao& relatorio)
{
    const Field* numItem = registro.FindField(QLatin1String("NUM_ITEM"));
    for (int k = 0; k < registro.FieldCount(); ++k) {
        Field& f = registro.Fields(k);
        if ((f.DataType() != ftBCD && f.DataType() != ftFloat) || f.IsNull())
            continue;
        const Currency valor = Exato(f);
        if (valor >= Currency())
            continue;
        relatorio.AnotarItem(RegistroDe(f), numItem ? numItem->AsInteger() : 0, f.FieldName(), TextoValor(valor),
                             QString::fromUtf8(kNegativo));
        f.SetAsCurrency(Currency());
    }
}

} // namespace epc
