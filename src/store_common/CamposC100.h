#pragma once
// The C100 fields the validator requires of a document and an ERP document may lack: the access key of an NF-e
// or NFC-e (CHV_NFE) and the participant (COD_PART). When one is due and that its lack is a refusal are one rule
// for both files; what to do differs by file, as each editor shows C100 and 0150 under other tabs. The
// generations name them so; the end-of-save report tells them in the file checker's words, with their lines, and
// these words as what to do (TMotivo::Regra).
#include "platform/core/TDateTime.h"
#include "store_common/Escrituracao.h"

#include <QString>

class Dataset;

namespace geracao {
class TRelatorioGeracao;
}

namespace camposc100 {

using geracao::TEscrituracao;

// The role in which the ERP must hold a document's person for it to be the document's participant.
enum class TPapel { Fornecedor, Cliente };

// A document's person that the ERP holds, with a name, but not flagged in the role the document needs: the
// participants are read of the persons flagged so, and the document goes without one. Empty Nome: none such.
struct TPessoaForaDoPapel {
    QString Nome = {};
    QString Inscricao = {};  // CPF_CNPJ as the ERP keeps it
    TPapel Papel = TPapel::Fornecedor;
};

// A C100 as the file writes it.
struct TDocumentoC100 {
    QString Modelo = {};        // COD_MOD
    QString Situacao = {};      // COD_SIT
    bool Terceiros = false;     // IND_EMIT 1: a third party's document
    QString Chave = {};         // CHV_NFE; or the ERP's text of a key the filing could not keep
    QString Participante = {};  // COD_PART
    TPessoaForaDoPapel Pessoa = {};  // why COD_PART is empty, when it is that
};

// The person of the ERP document `Documento` (its PESSOA_CONTROLE, read on its connection) when `Participante`, the
// document's person read among those flagged as `Papel`, has no row and the ERP holds the person with a name but not
// flagged so; empty otherwise. Asked only of a document left without participant.
TPessoaForaDoPapel PessoaForaDoPapel(Dataset& Documento, Dataset& Participante, TPapel Papel);

// True where the validator wants the document's access key: an NF-e or NFC-e that is not a voided number (05).
// EFD Contribuições wants a third party's from the period of April 2012 (`Fim`, the period's last day) on.
bool ChaveExigida(TEscrituracao Escrituracao, const TDocumentoC100& Documento, TDateTime Fim);

// True when the document has no participant and the validator wants one: every model but the NFC-e (65), unless
// cancelled, denied or voided (02 to 05), whose line carries none. The editors' C100 dialogs ask it only then.
bool FaltaParticipante(const TDocumentoC100& Documento);

// True when AnotarChave or AnotarParticipante would note the document (so that a caller names the document only
// then).
bool Recusado(TEscrituracao Escrituracao, const TDocumentoC100& Documento, TDateTime Fim);

// Notes under the current document, with what to do in that file, a key that is not 44 digits where ChaveExigida
// holds, with its text: as refused, but an EFD Contribuições third party's entry without key, which its validator
// takes (among the other notes). Nothing otherwise.
void AnotarChave(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TDocumentoC100& Documento,
                 TDateTime Fim);

// Notes under the current document, as refused and with what to do in that file, a document without participant
// where the validator wants one (FaltaParticipante). A person the ERP holds outside the role is named, with what to
// mend in the ERP. Nothing otherwise.
void AnotarParticipante(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao,
                        const TDocumentoC100& Documento);

// Notes under the current document, as refused, that its register's COD_PART (`Registro`) is empty because its
// person is in the ERP outside the role `Pessoa.Papel`, with the person's name and CNPJ/CPF; `Documento` and
// `Participantes` say where the editor shows the document and the participants.
void AnotarPessoaForaDoPapel(geracao::TRelatorioGeracao& Relatorio, const QString& Registro,
                             const TPessoaForaDoPapel& Pessoa, const QString& Documento, const QString& Participantes);

} // namespace camposc100
