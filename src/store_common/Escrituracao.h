#pragma once
// The two filing kinds, for the rules both share that say what to do in one of them (its editor shows the
// registers under other tabs, its generation takes them from other places).
namespace geracao {

enum class TEscrituracao { IcmsIpi, Contribuicoes };

} // namespace geracao
