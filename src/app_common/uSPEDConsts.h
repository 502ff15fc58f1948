/*
 * Declares the SPED code tables and the lookups from a stored code to its position. A table is a
 * pointer to its codes plus their count, and a position in a table is the value stored for the
 * code.
 */
#pragma once
// Small code lists of the SPED layouts, kept by position, and the lookups from a stored code to its position.
#include <QString>

// Values 0 to 11 in declaration order, matching the positions of TabelaTipoItem, which
// StrToTipoItem casts straight to this type.
enum TTipoItem : unsigned char {
  tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
  tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosinsumos, tiOutras
};

// Borrows a static array without owning it. operator[] does no range check, so i must lie in
// 0..Count-1.
struct TTabelaCodigos {
  const char* const* Codigos;
  int Count;
  QString operator[](int i) const { return QString::fromLatin1(Codigos[i]); }
};

extern const TTabelaCodigos TabelaCodSit;
extern const TTabelaCodigos TabelaCodMod;
extern const TTabelaCodigos TabelaMotInv;
extern const TTabelaCodigos TabelaIndTit;
extern const TTabelaCodigos TabelaSimNao;
extern const TTabelaCodigos TabelaTipoItem;
extern const TTabelaCodigos TabelaCodOr;
extern const TTabelaCodigos TabelaCodCons;
extern const TTabelaCodigos TabelaGrupoTensao;
extern const TTabelaCodigos TabelaNatBcCred;
extern const TTabelaCodigos TabelaCstPis;
extern const TTabelaCodigos TabelaCstCofins;

int StrToCodSit(const QString& Codigo);
int StrToCodMod(const QString& Codigo);  // unknown -> 29, the position of "55"
int StrToMotInv(const QString& Codigo);
int StrToCodGrupoTensao(const QString& Codigo);
int StrToCstPis(const QString& Codigo);
int StrToCstCofins(const QString& Codigo);
int StrToNatBcCred(const QString& Codigo);
TTipoItem StrToTipoItem(const QString& Codigo, bool PorNumero);
