#pragma once
// The C100 fields the validator requires of a document and an ERP document may lack: the access key of an NF-e
// or NFC-e (CHV_NFE) and the participant (COD_PART, which C500 and D500 need too). When one is due and that its
// lack is a refusal are one rule for both files; what to do is worded for the file (Providencias.h). The
// generations name them so; the end-of-save report tells them in the file checker's words, with their lines, and
// these words as what to do (TMotivo::Regra).
#include "platform/core/TDateTime.h"
#include "store_common/Escrituracao.h"

#include <QString>

class Dataset;

namespace geracao {
class TRelatorioGeracao;
struct TDocumentoGeracao;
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

// A C100 (a C500, a D500) as the file writes it.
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

// What to do about a document of register `Registro` without participant in that kind of filing, its person to be
// held in the ERP in role `Papel`: the one wording of it in every report of both files, whatever the ERP lacks (the
// person, its name, the role).
QString ProvidenciaParticipante(TEscrituracao Escrituracao, const QString& Registro, TPapel Papel);

// Notes under the current document, as refused, that its register `Registro` (C100, C500, D500, A100) has no
// COD_PART, with what to do in the report's kind of filing: the person the document needs in role `Papel`, or,
// when the ERP holds it with a name outside that role (`Pessoa`), that person by its name and CNPJ/CPF.
void AnotarSemParticipante(geracao::TRelatorioGeracao& Relatorio, const QString& Registro, TPapel Papel,
                           const TPessoaForaDoPapel& Pessoa = {});

// Notes so a document of register `Registro` without participant where the validator wants one
// (FaltaParticipante), in the role its issuer gives (a third party's: supplier; the company's: client), or the role
// of the person held outside it. Nothing otherwise.
void AnotarParticipante(geracao::TRelatorioGeracao& Relatorio, const TDocumentoC100& Documento,
                        const QString& Registro = QStringLiteral("C100"));

// The same of a stored document the save writes, named by `Descricao`; the report's current document stays.
void AnotarParticipanteGravado(geracao::TRelatorioGeracao& Relatorio, const TDocumentoC100& Documento,
                               const QString& Registro, const geracao::TDocumentoGeracao& Descricao);

// Notes under the current document that an entry of model `Modelo`, which C100 does not take in an entry (01, 1B, 04
// and 55 are the ones it does), was not generated, with what to do in that kind of filing: where the editor lists the
// register of its model, the route to add it there (a utility or communication bill only when the paid payables,
// which the generation writes there, lack it); where it does not (a CT-e in EFD Contribuições, whose block D the
// program does not keep), that the document stays out of this file; and the mend of a model the ERP holds wrongly.
void AnotarModeloForaDoC100(geracao::TRelatorioGeracao& Relatorio, const QString& Modelo);

} // namespace camposc100
