/*
 * Works out whether an NFC-e is authorised or cancelled, trying its device state first and its
 * operation second, and records in the generation report each case where the device state is
 * missing. With a state present nothing is noted. With only the operation, the report gets a note
 * of the state that was derived. With neither, the note carries the coupon's value so the report
 * can account for it, and the caller must write nothing of the coupon.
 */
#include "store_common/EstadoNFCe.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Dataset.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

namespace geracao {

namespace {

// The %s takes "autorizada" or "cancelada", as derived from the operation.
const char* const kSemEstado =
    "NFC-e sem o estado (SAT) no ERP: tomada pelo modelo da chave de acesso, %s pela operação do cupom";
// %s: the value, what to do.
const char* const kSemEstadoNemOperacao =
    "NFC-e de %s sem o estado (SAT) nem a operação no ERP, que dizem se foi autorizada ou cancelada: não gerada; %s";
// The same message without the value, passed as the note's Texto while the full message names the
// amount.
const char* const kSemEstadoNemOperacaoMotivo =
    "NFC-e sem o estado (SAT) nem a operação no ERP, que dizem se foi autorizada ou cancelada: não gerada; %s";
const char* const kInformeOsNoERP = "informe-os no ERP";
// %s: where the editor shows the register the NFC-e would have gone to.
const char* const kLanceANFCe = "lance a NFC-e %s";

} // namespace

TEstadoNFCe EstadoNFCe(const Field& sat, const Field& operacao, const QString& registro, const QString& campo,
                       Currency valor, TRelatorioGeracao& relatorio)
{
    // TemValor counts 0 as a value, so a device state of 0 gives an authorised coupon with no
    // note.
    if (TemValor(sat))
        return sat.AsInteger() == 4 ? TEstadoNFCe::Cancelada : TEstadoNFCe::Autorizada;
    // The empty value of the field the state goes to, when there is one.
    const QString vazio = campo.isEmpty() ? QString() : QString("");
    if (!TemValor(operacao)) {
        // The provision points to where the editor adds the NFC-e by hand, because the generation
        // writes nothing of it.
        const QString providencia =
            Providencia(relatorio.Escrituracao(), QString::fromUtf8(kInformeOsNoERP),
                        FacaNoEditor(relatorio.Escrituracao(), kLanceANFCe, registro, "Adicionar"));
        // Montante carries the coupon's value into the note alongside the message, which prints it
        // at two decimals.
        relatorio.AnotarItem(registro, 0, campo, vazio,
                             Format(QString::fromUtf8(kSemEstadoNemOperacao),
                                    {FormatFixedRaw4(valor.raw(), 2, true), providencia}),
                             {.Texto = Format(QString::fromUtf8(kSemEstadoNemOperacaoMotivo), {providencia}),
                              .Montante = valor});
        return TEstadoNFCe::SemEstado;
    }
    // Only 3 means cancelled; every other operation code, 0 included, counts as a sale.
    const bool cancelada = operacao.AsInteger() == 3;
    relatorio.AnotarItem(registro, 0, campo, vazio,
                         Format(QString::fromUtf8(kSemEstado),
                                {cancelada ? QStringLiteral("cancelada") : QStringLiteral("autorizada")}));
    return cancelada ? TEstadoNFCe::Cancelada : TEstadoNFCe::Autorizada;
}

} // namespace geracao
