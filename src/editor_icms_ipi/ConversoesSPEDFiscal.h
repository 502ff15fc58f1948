#pragma once
// Stored codes of an EFD ICMS/IPI filing turned into the writer's values when the TXT file is written. A stored
// code outside its field's list is never written as another code: the conversion stops the file and the row
// reader names register, field and row (editor_common/ConversoesRegistro.h).
#include "editor_common/ConversoesRegistro.h"
#include "platform/core/TDateTime.h"
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include <QString>

namespace editoricms {

// 0000 IND_ATIV: 0 (none read as 0) industrial, every other value others: the company's code comes from the ERP,
// which keeps EFD Contribuições' list (2 commerce, ...), and a company without one gets 5.
efdicms::TOrvoIndAtiv IndicadorAtividade(int IndAtiv);
// COD_VER: "001" ... "021" exactly, else "010" for periods from 2016 and "009" before.
efdicms::TOrvoVersaoLeiauteSPEDFiscal VersaoLeiaute(const QString& CodVer, TDateTime DataInicial);
// C100 IND_PGTO: "0" at sight, "1" on term, "2", "9" or empty others.
efdicms::TOrvoIndPgto IndicadorPagamento(const QString& IndPgto);
// C140 IND_TIT: 0 to 3, 99 others.
efdicms::TOrvoTipoTitulo IndicadorTipoTitulo(int IndTit);
// C115 IND_CARGA: 0 to 5, 9 others.
efdicms::TOrvoTipoTransporte IndicadorTipoTransporte(int IndCarga);
// IND_FRT of C100 (0-4 and 9) and of D100 (0-2 and 9).
efdicms::TOrvoIndFrt IndicadorFreteC100(int IndFrt);
efdicms::TOrvoIndFrt IndicadorFreteD100(int IndFrt);
// COD_SIT of C100 and C500: "00" to "08"; empty is regular.
efdicms::TOrvoCodSit SituacaoDocumento(const QString& CodSit);
// 0200 TIPO_ITEM: "00" to "10" and "99"; empty is goods for resale.
efdicms::TOrvoTipoItem TipoItem(const QString& TipoItem);
// C500 COD_GRUPO_TENSAO: "01" to "14"; empty (or "00") is none.
efdicms::TOrvoGrupoTensao GrupoTensao(const QString& Grupo);
// C800 CNPJ_CPF: 1 to 10 characters give 11 digits, 12 or 13 give 14 digits, any other length the trimmed
// text. A short text that is not a number stops the file.
QString DocumentoC800(const QString& CnpjCpf);
// E116 COD_OR: one of the nine codes as typed, or its position 0-8 in the code table; empty stays empty.
QString CodigoObrigacaoE116(const QString& CodOr);
// E250 IND_PROC: 0, 1, 2, 3 and 9.
efdicms::TOrvoOrigemProcesso OrigemProcessoE250(int IndProc);
// H005 MOT_INV: "01" to "06".
efdicms::TOrvoMotInv MotivoInventario(const QString& MotInv);
// Texts of 0450, 0460 and C110: the first 255 characters, each "|" replaced by "-".
QString TextoInformacao(const QString& Texto);
// COD_MUN kept as text: its whole number, 0 when it is not one.
int TextoParaInteiro(const QString& Texto);
// 0200 CEST: seven digits with leading zeros; empty when 0 or less.
QString CodigoCest(qint64 Cest);
// A 1010 indicator: the stored text when it has a non-blank character, else "N".
QString IndicadorSimNao(const QString& Texto);

} // namespace editoricms
