#pragma once
// Odd ERP values met by the EFD Contribuições generation, fitted to what the layout takes or refused, each noted in
// the running generation's report (RelatorioGeracao.h) with its document, item, register and field:
// - a PIS/COFINS CST that is no code of the table ("a|") leaves its item out; an optional code that is none is
//   stored empty;
// - a CST outside the list of the register that stores it is stored as that register's code for other
//   operations: C191/C195 and C501/C505 (acquisitions) take 50-56, 60-66, 70-75, 98 and 99 (C191/C195 also 49,
//   a returned purchase) and get 98 for anything else; C181/C185 (sales) take 01-09, 49 and 99 and get 49;
// - an item the ERP keeps without CST is an other operation of its direction in every register and either form
//   (49 an exit, 98 an entry): the file and its block M say the same of it;
// - the layout's numbers carry no sign: a negative amount is stored as zero;
// - an item whose value the ERP lost is worth its quantity times its unit price.
#include "platform/core/Currency.h"

#include <QString>
#include <optional>

class Dataset;
struct TTabelaCodigos;

namespace geracao {
class TRelatorioGeracao;
}

namespace epc {

// True when the item's CST is empty or a code of the table; otherwise the refusal is noted under the register and
// field that would have stored it, and the caller leaves the item out.
bool CSTValido(const QString& cst, const char* registro, const char* campo, int item);
// Both of an item's codes, noted under their own registers (PIS first, COFINS second).
bool CSTsValidos(const QString& cstPIS, const QString& cstCOFINS, const char* registroPIS, const char* registroCOFINS,
                 int item);

// The code the register stores for an item's CST (a valid one, see above): the table's code ("1" gives "01") when
// the register takes it, else the register's code for other operations, noted. Registers without a list of their
// own take any code of the table.
QString CSTDoRegistro(const QString& cst, const char* registro, const char* campo, int item);
// The code an item's register stores for its CST (a valid one): for an empty CST the code of other operations of
// the item's direction (49 an exit, 98 an entry), noted under `registro`; any other as CSTDoRegistro stores it in a
// register of its own list, else as it is.
QString CSTDoItem(const QString& cst, bool saida, const char* registro, const char* campo, int item);

// An optional code of an item (C170's CST_ICMS and CST_IPI, C501/C505's NAT_BC_CRED, with the table it must be
// in when given): a text that is no such code is stored empty, noted, and the item stays.
QString CodigoOpcional(const QString& valor, const char* registro, const char* campo, int item,
                       const TTabelaCodigos* tabela = nullptr);

// An ERP amount that goes into a sum: zero in place of a negative value, noted (with `providencia` in place of
// "stored as zero" where the caller does otherwise).
Currency SemSinal(Currency valor, const char* registro, const char* campo, int item,
                  const char* providencia = nullptr);

// The value of an item (`total`, its VL_ITEM): where the ERP lost it, the item's quantity times its unit price,
// rounded to cents and noted under `registro` and field VL_ITEM (nothing noted with `registro` null). None when the
// ERP lost either of those too: nothing is noted, the caller names what it does with the item.
std::optional<Currency> ValorDoItem(Dataset& item, const char* total, const char* quantidade, const char* unitario,
                                    const char* registro, int nItem);

// The last net, run as a register row of the generation is posted: each negative amount of the row (an ERP value
// copied as it is) is stored as zero and noted, naming the row's item when it has one (NUM_ITEM).
void ZerarNegativos(Dataset& registro, geracao::TRelatorioGeracao& relatorio);

} // namespace epc
