// The file checker on small hand-made files: a sound file of each kind passes, and each check, given a file
// broken in just its way, fails with a message naming the line, the register and the field.
#include "Conferidor.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using conferencia::Conferir;
using conferencia::Resultado;
using conferencia::TipoArquivo;
using Linhas = std::vector<std::string>;

std::string Reg(const std::string& linha) { return linha.size() > 5 ? linha.substr(1, 4) : std::string(); }

// The whole file from its body: each block's closer after its last line, then block 9 with the real counts.
Linhas Montar(const Linhas& corpo) {
  Linhas arquivo;
  std::map<std::string, int> contagem;
  const auto incluir = [&](const std::string& l) {
    arquivo.push_back(l);
    ++contagem[Reg(l)];
  };
  for (size_t k = 0; k < corpo.size(); ++k) {
    incluir(corpo[k]);
    const char bloco = corpo[k][1];
    if (k + 1 == corpo.size() || corpo[k + 1][1] != bloco) {
      int n = 1;
      for (const std::string& l : arquivo) n += l[1] == bloco;
      incluir("|" + std::string(1, bloco) + "990|" + std::to_string(n) + "|");
    }
  }
  incluir("|9001|0|");
  std::vector<std::string> regs;
  for (const auto& [reg, n] : contagem) regs.push_back(reg);
  regs.insert(regs.end(), {"9900", "9990", "9999"});
  for (const std::string& r : regs) {
    const int n = r == "9900" ? int(regs.size()) : r[0] == '9' && r != "9001" ? 1 : contagem[r];
    arquivo.push_back("|9900|" + r + "|" + std::to_string(n) + "|");
  }
  arquivo.push_back("|9990|" + std::to_string(regs.size() + 3) + "|");
  arquivo.push_back("|9999|" + std::to_string(arquivo.size() + 1) + "|");
  return arquivo;
}

std::string Texto(const Linhas& linhas) {
  std::string t;
  for (const std::string& l : linhas) t += l + "\r\n";
  return t;
}

// EFD ICMS/IPI of June 2023 (layout 017), profile B: an entry with items, an exit, a printer's day, a water bill, block E with
// the ICMS owed and its obligation, the IPI of an industry, inventory, block K with a kit (made of an item up to 2021, see Com0210), and one
// fuel day.
const Linhas kIcms = Montar({
    "|0000|017|0|01062023|30062023|EMPRESA TESTE LTDA|11222333000181||SP|110042490114|3550308|||B|0|",
    "|0001|0|",
    "|0005|LOJA TESTE|01001000|RUA A|10||CENTRO|1133334444||loja@teste.com.br|",
    "|0100|CONTADOR|12345678909|1SP000001O1||01001000|RUA B|20||CENTRO|1133335555||contador@teste.com.br|3550308|",
    "|0150|000001|FORNECEDOR LTDA|1058|44555666000181||114814878818|3550308||RUA C|30||CENTRO|",
    "|0150|000002|CLIENTE|1058||98765432100||3550308||RUA D|40||CENTRO|",
    "|0190|UN|UNIDADE|",
    "|0190|L|LITRO|",
    "|0200|P1|PRODUTO UM|||UN|00|22021000||||18,00||",
    "|0200|G1|GASOLINA|||L|00|27101259||||0,00||",
    "|0206|320102001|",
    "|0200|K1|KIT|||UN|04|22021000||||18,00||",
    "|0400|5102|VENDA|",
    "|0450|INF1|INFORMACAO|",
    "|0460|OBS1|OBSERVACAO|",
    "|0500|01012023|01|A|5|1.1.3.01|ESTOQUES|",
    "|B001|1|",
    "|C001|0|",
    "|C100|0|1|000001|55|00|1|123|35230644555666000199550010000001231000000010|01062023|02062023|100,00|0|0,00|"
    "0,00|100,00|0|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|C110|INF1|TEXTO|",
    "|C170|1|P1||5|UN|60,00|0,00|0|000|1102|5102|60,00|18,00|10,80|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|60,00|"
    "1,6500|||0,99|50|60,00|7,6000|||4,56|1.1.3.01|0,00|",
    "|C170|2|P1||5|UN|40,00|0,00|0|000|1102|5102|40,00|18,00|7,20|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|40,00|"
    "1,6500|||0,66|50|40,00|7,6000|||3,04|1.1.3.01|0,00|",
    "|C190|000|1102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00|OBS1|",
    "|C100|1|0|000002|55|00|1|456|35230611222333000181550010000004561000000022|10062023|10062023|100,00|0|0,00|"
    "0,00|100,00|9|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|C190|000|5102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00||",
    "|C400|2D|MODELO|FAB123|1|",
    "|C405|15062023|1|100|500|1000,00|30,00|",
    "|C410|0,50|2,28|",
    "|C420|01T1800|30,00|1||",
    "|C425|P1|3|UN|30,00|0,50|2,28|",
    "|C460|2D|00|499|15062023|30,00|0,50|2,28|||",
    "|C470|P1|3|0|UN|30,00|000|5102|18,00|0,50|2,28|",
    "|C490|000|5102|18,00|30,00|30,00|5,40||",
    // A water bill without its consumption class, which is optional.
    "|C500|0|1|000001|29|00||||123456|05062023|06062023|80,00|0,00|80,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||"
    "||||||||||||||",
    "|C590|090|1556|0,00|80,00|0,00|0,00|0,00|0,00|0,00||",
    "|D001|1|",
    "|E001|0|",
    "|E100|01062023|30062023|",
    "|E110|23,40|0,00|0,00|0,00|18,00|0,00|0,00|0,00|0,00|5,40|0,00|5,40|0,00|0,00|",
    "|E116|000|5,40|10072023|046-2|||||062023|",
    "|E500|0|01062023|30062023|",
    "|E510|1102|49|100,00|0,00|0,00|",
    "|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    "|G001|1|",
    "|H001|0|",
    "|H005|30062023|100,00|01|",
    "|H010|P1|UN|10|10,000000|100,00|0|||1.1.3.01|100,00|",
    "|K001|0|",
    "|K010|2|",
    "|K100|01062023|30062023|",
    "|K200|30062023|P1|10,000|0||",
    "|K200|30062023|K1|1,000|0||",
    "|1001|0|",
    "|1010|N|N|S|N|N|N|N|N|N|N|N|N|N|",
    "|1300|G1|15062023|1000,000|500,000|1500,000|100,000|1400,000|0,000|0,000|1400,000|",
    "|1310|1|1000,000|500,000|1500,000|100,000|1400,000|0,000|0,000|1400,000|",
    "|1320|1||||||10100,000|10000,000|0,000|100,000|",
    "|1350|SN-1|WAYNE|W1|1|",
    "|1360|L-10|10012023|",
    "|1370|1|G1|1|",
});

// EFD Contribuições of March 2021 (layout 006), non-cumulative regime: a service, one entry with its item, the
// month's consolidated sales and purchases of an item, an electricity bill, and block M with a credit and its base, a
// contribution and an exempt revenue of each tax; every line of revenue or credit with its account.
const Linhas kContribuicoes = Montar({
    "|0000|006|0|||01032021|31032021|EMPRESA TESTE LTDA|11222333000181|SP|3550308||00|2|",
    "|0001|0|",
    "|0100|CONTADOR|12345678909|1SP000001O1||01001000|RUA B|20||CENTRO|1133335555||contador@teste.com.br|3550308|",
    "|0110|1|1|1||",
    "|0140||EMPRESA TESTE LTDA|11222333000181|SP|110042490114|3550308|||",
    "|0150|000001|FORNECEDOR LTDA|1058|44555666000181||114814878818|3550308||RUA C|30||CENTRO|",
    "|0190|UN|UNIDADE|",
    "|0200|P1|PRODUTO UM|||UN|00|22021000||||18,00|",
    "|0400|1102|COMPRA|",
    "|0500|01012021|01|A|5|1.1.3.01|ESTOQUES|||",
    "|0500|01012021|04|A|5|3.1.01|RECEITA DE VENDAS|||",
    "|A001|0|",
    "|A010|11222333000181|",
    "|A100|1|0|000001|00|1||123||05032021|05032021|100,00|0|0,00|100,00|1,65|100,00|7,60|0,00|0,00|5,00|",
    "|C001|0|",
    "|C010|11222333000181|2|",
    "|C100|0|1|000001|55|00|1|123|35210344555666000199550010000001231000000015|01032021|02032021|100,00|0|0,00|"
    "0,00|100,00|0|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00|1,65|7,60|0,00|0,00|",
    "|C170|1|P1||10|UN|100,00|0,00|0|000|1102|1102|100,00|18,00|18,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|100,00|"
    "1,6500|||1,65|50|100,00|7,6000|||7,60|1.1.3.01|",
    "|C180|55|01032021|31032021|P1|22021000||200,00|",
    "|C181|01|5102|200,00|0,00|200,00|1,6500|||3,30|1.1.3.01|",
    "|C185|01|5102|200,00|0,00|200,00|7,6000|||15,20|1.1.3.01|",
    "|C190|55|01032021|31032021|P1|22021000||100,00|",
    "|C191|44555666000181|50|1102|100,00|0,00|100,00|1,6500|||1,65|1.1.3.01|",
    "|C195|44555666000181|50|1102|100,00|0,00|100,00|7,6000|||7,60|1.1.3.01|",
    "|C500|000001|06|00|1||123|05032021|06032021|100,00|0,00||1,65|7,60||",
    "|C501|50|100,00|04|100,00|1,6500|1,65|1.1.3.01|",
    "|C505|50|100,00|04|100,00|7,6000|7,60|1.1.3.01|",
    "|D001|1|",
    "|F001|1|",
    "|M001|0|",
    "|M100|101|0|100,00|1,6500|||1,65|0,00|0,00|0,00|1,65|0|1,65|0,00|",
    "|M105|01|50|100,00||100,00|100,00||||",
    "|M200|16,50|1,65|0,00|14,85|0,00|0,00|14,85|0,00|0,00|0,00|0,00|14,85|",
    "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|||16,50|0,00|0,00|0,00|0,00|16,50|",
    "|M400|06|50,00|3.1.01||",
    "|M410|101|50,00|3.1.01||",
    "|M500|101|0|100,00|7,6000|||7,60|0,00|0,00|0,00|7,60|0|7,60|0,00|",
    "|M505|01|50|100,00||100,00|100,00||||",
    "|M600|76,00|7,60|0,00|68,40|0,00|0,00|68,40|0,00|0,00|0,00|0,00|68,40|",
    "|M610|01|1000,00|1000,00|0,00|0,00|1000,00|7,6000|||76,00|0,00|0,00|0,00|0,00|76,00|",
    "|M800|06|50,00|3.1.01||",
    "|M810|101|50,00|3.1.01||",
    "|1001|1|",
});

// --- breaking a file ---------------------------------------------------------------------------------------

// 1-based number of the n-th line (0 = first) of register `reg`.
int Numero(const Linhas& l, const std::string& reg, int n = 0) {
  for (size_t k = 0; k < l.size(); ++k)
    if (Reg(l[k]) == reg && n-- == 0) return int(k + 1);
  ADD_FAILURE() << "no line " << reg;
  return 0;
}

std::vector<std::string> Campos(const std::string& linha) {
  std::vector<std::string> c;
  size_t i = 1;
  while (i < linha.size()) {
    const size_t j = linha.find('|', i);
    c.push_back(linha.substr(i, j - i));
    i = j + 1;
  }
  return c;
}
std::string Juntar(const std::vector<std::string>& campos) {
  std::string l = "|";
  for (const std::string& c : campos) l += c + "|";
  return l;
}

// Sets field `i` (1 = first after the code) of the n-th `reg` line; returns that line's number.
int Trocar(Linhas& l, const std::string& reg, size_t i, const std::string& valor, int n = 0) {
  const int numero = Numero(l, reg, n);
  auto campos = Campos(l[size_t(numero - 1)]);
  campos.at(i) = valor;
  l[size_t(numero - 1)] = Juntar(campos);
  return numero;
}

// Puts `linha` before the n-th `reg` line; returns the new line's number.
int InserirAntes(Linhas& l, const std::string& reg, const std::string& linha, int n = 0) {
  const int numero = Numero(l, reg, n);
  l.insert(l.begin() + (numero - 1), linha);
  return numero;
}

// Puts a copy of the n-th `reg` line before the first `antesDe` line; returns the copy's line number.
int Repetir(Linhas& l, const std::string& reg, const std::string& antesDe, int n = 0) {
  const std::string copia = l[size_t(Numero(l, reg, n) - 1)];
  return InserirAntes(l, antesDe, copia);
}

// The file moved to another month (both dates of 0000) with the layout version `versao`.
void Periodo(Linhas& l, const std::string& versao, const std::string& ini, const std::string& fim) {
  const bool contribuicoes = Campos(l[0]).at(3).size() != 8;  // EFD ICMS/IPI has DT_INI third
  Trocar(l, "0000", 1, versao);
  Trocar(l, "0000", contribuicoes ? 5 : 3, ini);
  Trocar(l, "0000", contribuicoes ? 6 : 4, fim);
}

// The file moved back through Montar: its closers and block 9 counted again.
Linhas Recontar(const Linhas& l) {
  Linhas corpo;
  for (const std::string& linha : l)
    if (linha[1] != '9' && Reg(linha).substr(1) != "990") corpo.push_back(linha);
  return Montar(corpo);
}

// The sample moved to June 2021 (layout 015, the last that has 0210), its kit K1 made of two P1; returns the
// 0210's line.
int Com0210(Linhas& l) {
  Periodo(l, "015", "01062021", "30062021");
  return InserirAntes(l, "0400", "|0210|P1|2,000000|0,0000|");
}

// An item of a service taken (A170 under the sample's A100, made an entry) of CST `cst` for both taxes and origin
// `origem` (IND_ORIG_CRED, 1 an import); returns the item's line.
int ItemDeServico(Linhas& l, const std::string& cst, const std::string& origem) {
  Trocar(l, "A100", 1, "0");
  const bool credita = cst == "50";
  return InserirAntes(l, "A990", "|A170|1|P1||100,00|0,00|" + std::string(credita ? "03" : "") + "|" + origem + "|" +
                                     cst + "|" + (credita ? "100,00|1,6500|1,65|" : "0,00|0,0000|0,00|") + cst + "|" +
                                     (credita ? "100,00|7,6000|7,60|" : "0,00|0,0000|0,00|") + "1.1.3.01||");
}

struct Caso {
  const char* nome;
  TipoArquivo tipo;
  // Breaks the file; returns the line the failure must name (0: the file as a whole).
  std::function<int(Linhas&)> quebrar;
  const char* regra;
  const char* reg;
  const char* campo;
};

Resultado ConferirLinhas(const Linhas& l) { return Conferir(Texto(l)); }

TEST(Conferidor, SoundFilesOfBothKindsPass) {
  for (const Linhas* l : {&kIcms, &kContribuicoes}) {
    const Resultado r = ConferirLinhas(*l);
    EXPECT_TRUE(r.falhas.empty()) << r.Relatorio();
    EXPECT_EQ(r.linhas, int(l->size()));
  }
  EXPECT_EQ(ConferirLinhas(kIcms).tipo, TipoArquivo::IcmsIpi);
  EXPECT_EQ(ConferirLinhas(kContribuicoes).tipo, TipoArquivo::Contribuicoes);
  // The kit made of an item, in a layout that has 0210: nothing of the 0210 fails.
  Linhas com0210 = kIcms;
  Com0210(com0210);
  for (const conferencia::Falha& f : ConferirLinhas(com0210).falhas) EXPECT_NE(f.reg, "0210") << f.texto;
}

TEST(Conferidor, EachCheckNamesTheLineRegisterAndField) {
  const TipoArquivo I = TipoArquivo::IcmsIpi, P = TipoArquivo::Contribuicoes;
  const std::vector<Caso> casos = {
      // Lines and encoding
      {"caractere de controle", I, [](Linhas& l) { return Trocar(l, "0100", 1, "CONTA\tDOR"); }, "codificacao",
       "0100", ""},
      {"UTF-8", I, [](Linhas& l) { return Trocar(l, "0150", 2, "JOS\xC3\x89"); }, "codificacao", "0150", ""},
      {"byte fora do Windows-1252", I, [](Linhas& l) { return Trocar(l, "0150", 2, "A\x81"); }, "codificacao", "0150", ""},
      {"sem o | final", I, [](Linhas& l) { l[1].pop_back(); return 2; }, "linha", "0001", ""},
      {"registro desconhecido", I, [](Linhas& l) { return InserirAntes(l, "C990", "|C999|1|"); }, "registro", "C999", ""},
      // Order, parents and occurrences
      {"bloco fora de ordem", I,
       [](Linhas& l) {
         const int d = Numero(l, "D001");
         std::rotate(l.begin() + Numero(l, "C001") - 1, l.begin() + d - 1, l.begin() + Numero(l, "D990"));
         return Numero(l, "C001");
       },
       "ordem", "C001", ""},
      {"C190 antes dos C170", I,
       [](Linhas& l) {
         const int c190 = Numero(l, "C190");
         std::rotate(l.begin() + Numero(l, "C170") - 1, l.begin() + c190 - 1, l.begin() + c190);
         return Numero(l, "C170");
       },
       "ordem", "C170", ""},
      {"C170 sem C100", I, [](Linhas& l) { return InserirAntes(l, "C100", "|C170|9|P1||1|UN|1,00|"); },
       "hierarquia", "C170", ""},
      {"dois E110", I,
       [](Linhas& l) { return InserirAntes(l, "E116", l[size_t(Numero(l, "E110") - 1)]); }, "ocorrencia",
       "E110", ""},
      {"versão sem K010", I,
       [](Linhas& l) {
         Trocar(l, "0000", 1, "012");
         Trocar(l, "0000", 3, "01062018");
         Trocar(l, "0000", 4, "30062018");
         return Numero(l, "K010");
       },
       "versao", "K010", ""},
      // Fields
      {"C100 sem um campo", I,
       [](Linhas& l) {
         const int n = Numero(l, "C100");
         auto c = Campos(l[size_t(n - 1)]);
         c.pop_back();
         l[size_t(n - 1)] = Juntar(c);
         return n;
       },
       "campos", "C100", ""},
      {"1310 com CAP_TANQUE antes de 2026", I, [](Linhas& l) {
         const int n = Numero(l, "1310");
         l[size_t(n - 1)] += "30000|";
         return n;
       },
       "campos", "1310", ""},
      {"C100 sem número", I, [](Linhas& l) { return Trocar(l, "C100", 7, ""); }, "obrigatorio", "C100", "NUM_DOC"},
      {"C100 de número zero", I, [](Linhas& l) { return Trocar(l, "C100", 7, "000000000"); }, "obrigatorio", "C100",
       "NUM_DOC"},
      {"C100 sem participante", I, [](Linhas& l) { return Trocar(l, "C100", 3, ""); }, "obrigatorio", "C100",
       "COD_PART"},
      {"participante do Brasil sem CNPJ nem CPF", I, [](Linhas& l) { return Trocar(l, "0150", 4, ""); },
       "obrigatorio", "0150", "CNPJ"},
      {"Contribuições: participante do Brasil sem CNPJ nem CPF", P, [](Linhas& l) { return Trocar(l, "0150", 4, ""); },
       "obrigatorio", "0150", "CNPJ"},
      {"C425 sem item", I, [](Linhas& l) { return Trocar(l, "C425", 1, ""); }, "obrigatorio", "C425", "COD_ITEM"},
      {"data inválida", I, [](Linhas& l) { return Trocar(l, "C100", 9, "31022023"); }, "data", "C100", "DT_DOC"},
      {"número com ponto", I, [](Linhas& l) { return Trocar(l, "C100", 11, "1.100,00"); }, "numero", "C100",
       "VL_DOC"},
      {"redução Z fora do período", I, [](Linhas& l) { return Trocar(l, "C405", 1, "01072023"); }, "periodo",
       "C405", "DT_DOC"},
      {"documento depois do período", I, [](Linhas& l) { return Trocar(l, "C100", 10, "01072023"); }, "periodo",
       "C100", "DT_E_S"},
      {"versão de outro período", I, [](Linhas& l) { return Trocar(l, "0000", 1, "018"); }, "0000", "0000",
       "COD_VER"},
      {"período que não é um mês", I, [](Linhas& l) { return Trocar(l, "0000", 4, "29062023"); }, "0000", "0000",
       "DT_FIN"},
      {"Contribuições: versão de 2021", P, [](Linhas& l) { return Trocar(l, "0000", 1, "005"); }, "0000", "0000",
       "COD_VER"},
      {"Contribuições: 003 em junho de 2011", P,
       [](Linhas& l) { return Periodo(l, "003", "01062011", "30062011"), 1; }, "0000", "0000", "COD_VER"},
      {"Contribuições: 003 em novembro de 2018", P,
       [](Linhas& l) { return Periodo(l, "003", "01112018", "30112018"), 1; }, "0000", "0000", "COD_VER"},
      {"Contribuições: 0110 com IND_REG_CUM antes de julho de 2012", P,
       [](Linhas& l) { return Periodo(l, "002", "01062011", "30062011"), Numero(l, "0110"); }, "campos", "0110", ""},
      {"Contribuições: M210 de 12 campos em 2021", P,
       [](Linhas& l) {
         const int n = Numero(l, "M210");
         l[size_t(n - 1)] = "|M210|01|1000,00|1000,00|1,6500|||16,50|0,00|0,00|0,00|0,00|16,50|";
         return n;
       },
       "campos", "M210", ""},
      // State registrations, by the program's own validator and the state the layout names
      {"IE da empresa", I, [](Linhas& l) { return Trocar(l, "0000", 9, "110042490115"); }, "ie", "0000", "IE"},
      {"IE do participante", I, [](Linhas& l) { return Trocar(l, "0150", 6, "114814878819"); }, "ie", "0150", "IE"},
      {"IE de SP num participante do Rio de Janeiro", I, [](Linhas& l) { return Trocar(l, "0150", 7, "3304557"); },
       "ie", "0150", "IE"},
      {"IE do substituto", I, [](Linhas& l) { return InserirAntes(l, "0100", "|0015|RJ|99999994|"); }, "ie", "0015",
       "IE_ST"},
      {"CNPJ do participante", I, [](Linhas& l) { return Trocar(l, "0150", 4, "44555666000198"); }, "documento",
       "0150", "CNPJ"},
      {"CPF do contabilista", I, [](Linhas& l) { return Trocar(l, "0100", 2, "12345678900"); }, "documento", "0100",
       "CPF"},
      {"UF da empresa", I, [](Linhas& l) { return Trocar(l, "0000", 8, "XX"); }, "documento", "0000", "UF"},
      {"Contribuições: CNPJ do estabelecimento", P, [](Linhas& l) { return Trocar(l, "C010", 1, "11222333000182"); },
       "documento", "C010", "CNPJ"},
      {"Contribuições: CNPJ da empresa", P, [](Linhas& l) { return Trocar(l, "0000", 8, "11222333000180"); },
       "documento", "0000", "CNPJ"},
      // Every CNPJ and CPF of the file, wherever the layout puts one (a field of either by its length)
      {"CPF do participante de algarismos iguais", I, [](Linhas& l) { return Trocar(l, "0150", 5, "11111111111", 1); },
       "documento", "0150", "CPF"},
      {"CPF do comprador de um cupom", I, [](Linhas& l) { return Trocar(l, "C460", 8, "12345678900"); }, "documento",
       "C460", "CPF_CNPJ"},
      {"CPF_CNPJ de doze algarismos", I, [](Linhas& l) { return Trocar(l, "C460", 8, "123456789012"); }, "documento",
       "C460", "CPF_CNPJ"},
      {"Contribuições: CNPJ do participante de uma consolidação", P,
       [](Linhas& l) { return Trocar(l, "C191", 1, "44555666000180"); }, "documento", "C191", "CNPJ_CPF_PART"},
      {"Contribuições: CPF do participante de uma consolidação", P,
       [](Linhas& l) { return Trocar(l, "C195", 1, "12345678900"); }, "documento", "C195", "CNPJ_CPF_PART"},
      {"Contribuições: participante de uma consolidação de doze algarismos", P,
       [](Linhas& l) { return Trocar(l, "C191", 1, "445556660001"); }, "documento", "C191", "CNPJ_CPF_PART"},
      {"Contribuições: participante de uma consolidação de outros caracteres", P,
       [](Linhas& l) { return Trocar(l, "C191", 1, "44.555.666/0001"); }, "documento", "C191", "CNPJ_CPF_PART"},
      {"Contribuições: CNPJ do contabilista", P, [](Linhas& l) { return Trocar(l, "0100", 4, "44555666000180"); },
       "documento", "0100", "CNPJ"},
      // An NCM where the field wants its 8 digits: EFD ICMS/IPI's 0200, EFD Contribuições' consolidations
      {"NCM de sete algarismos", I, [](Linhas& l) { return Trocar(l, "0200", 7, "8512900"); }, "tamanho", "0200",
       "COD_NCM"},
      {"Contribuições: NCM de sete algarismos numa consolidação", P,
       [](Linhas& l) { return Trocar(l, "C180", 5, "2202100"); }, "tamanho", "C180", "COD_NCM"},
      {"Contribuições: IE do estabelecimento", P, [](Linhas& l) { return Trocar(l, "0140", 5, "110042490115"); },
       "ie", "0140", "IE"},
      {"Contribuições: IE do participante", P, [](Linhas& l) { return Trocar(l, "0150", 6, "1234"); }, "ie", "0150",
       "IE"},
      // Standard consumption (0210)
      {"0210 sob item de revenda", I,
       [](Linhas& l) {
         Trocar(l, "0200", 6, "00", 2);
         return Com0210(l);
       },
       "0210", "0210", ""},
      {"0210 do próprio item", I, [](Linhas& l) { return Com0210(l), Trocar(l, "0210", 1, "K1"); }, "0210", "0210",
       "COD_ITEM_COMP"},
      {"0210 de componente de uso e consumo", I,
       [](Linhas& l) {
         Trocar(l, "0200", 6, "07");
         return Com0210(l);
       },
       "0210", "0210", "COD_ITEM_COMP"},
      {"0210 sem quantidade", I, [](Linhas& l) { return Com0210(l), Trocar(l, "0210", 2, "0,000000"); }, "0210",
       "0210", "QTD_COMP"},
      {"0210 depois de 2021", I, [](Linhas& l) { return InserirAntes(l, "0400", "|0210|P1|2,000000|0,0000|"); },
       "versao", "0210", ""},
      {"0210 antes de 2016", I,
       [](Linhas& l) {
         Com0210(l);
         Periodo(l, "009", "01122015", "31122015");
         return Numero(l, "0210");
       },
       "versao", "0210", ""},
      {"1600 depois de 2021", I, [](Linhas& l) { return InserirAntes(l, "1990", "|1600|000001|100,00|0,00|"); },
       "versao", "1600", ""},
      // Codes out of the layout's closed lists
      {"IND_PGTO 9 depois de julho de 2012", I, [](Linhas& l) { return Trocar(l, "C100", 12, "9"); }, "codigo",
       "C100", "IND_PGTO"},
      {"CST do ICMS fora da tabela", I, [](Linhas& l) { return Trocar(l, "C470", 6, "095"); }, "codigo", "C470",
       "CST_ICMS"},
      // The consumption class of a bill, by its model's table (field 8 of C500, the model field 4)
      {"conta de água com classe de energia", I, [](Linhas& l) { return Trocar(l, "C500", 8, "08"); }, "codigo",
       "C500", "COD_CONS"},
      {"conta de energia com classe 00", I,
       [](Linhas& l) { return Trocar(l, "C500", 4, "06"), Trocar(l, "C500", 8, "00"); }, "codigo", "C500",
       "COD_CONS"},
      {"conta de gás com classe de água", I,
       [](Linhas& l) { return Trocar(l, "C500", 4, "28"), Trocar(l, "C500", 8, "20"); }, "codigo", "C500",
       "COD_CONS"},
      {"Contribuições: C191 com CST de venda", P, [](Linhas& l) { return Trocar(l, "C191", 2, "01"); }, "codigo",
       "C191", "CST_PIS"},
      {"Contribuições: C505 com CST de venda", P, [](Linhas& l) { return Trocar(l, "C505", 1, "04"); }, "codigo",
       "C505", "CST_COFINS"},
      {"Contribuições: A100 denegado", P, [](Linhas& l) { return Trocar(l, "A100", 4, "04"); }, "codigo", "A100",
       "COD_SIT"},
      {"Contribuições: M210 de código inexistente", P, [](Linhas& l) { return Trocar(l, "M210", 1, "99"); },
       "codigo", "M210", "COD_CONT"},
      // Values the guides want above zero, or left empty
      {"redução Z sem CRO", I, [](Linhas& l) { return Trocar(l, "C405", 2, "000"); }, "C405", "C405", "CRO"},
      {"Contribuições: redução Z sem CRZ", P,
       [](Linhas& l) {
         InserirAntes(l, "C500", "|C400|2D|ECF-IF|BE0123456789|3|");
         return InserirAntes(l, "C500", "|C405|15032021|1|000000|50|1000,00|30,00|");
       },
       "C405", "C405", "CRZ"},
      {"Contribuições: impressora sem número de série", P,
       [](Linhas& l) { return InserirAntes(l, "C500", "|C400|2D|ECF-IF||3|"); }, "obrigatorio", "C400", "ECF_FAB"},
      {"C425 no perfil A", I, [](Linhas& l) { return Trocar(l, "0000", 13, "A"), Numero(l, "C425"); }, "perfil",
       "C425", ""},
      {"C425 no perfil C", I, [](Linhas& l) { return Trocar(l, "0000", 13, "C"), Numero(l, "C425"); }, "perfil",
       "C425", ""},
      {"Contribuições: quantidade no crédito 101", P, [](Linhas& l) { return Trocar(l, "M100", 5, "26,180"); },
       "quantidade_credito", "M100", "QUANT_BC_PIS"},
      {"Contribuições: alíquota por unidade zero no crédito 101", P,
       [](Linhas& l) { return Trocar(l, "M500", 6, "0,0000"); }, "quantidade_credito", "M500", "ALIQ_COFINS_QUANT"},
      {"CF-e de CST 000 sem base", I,
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         return InserirAntes(l, "C990", "|C850|000|5102|18,00|30,00|0,00|0,00||");
       },
       "icms_tributado", "C850", "VL_BC_ICMS"},
      {"Contribuições: importação sem C120", P, [](Linhas& l) { return Trocar(l, "C170", 10, "3102"); }, "C120",
       "C120", "NUM_DOC_IMP"},
      // Numbers carry no sign; codes of digits hold digits only; texts keep to their size
      {"valor negativo", I, [](Linhas& l) { return Trocar(l, "C490", 4, "-30,00"); }, "sinal", "C490", "VL_OPR"},
      {"Contribuições: valor negativo", P, [](Linhas& l) { return Trocar(l, "C181", 3, "-200,00"); }, "sinal",
       "C181", "VL_ITEM"},
      {"Contribuições: CST com letra", P, [](Linhas& l) { return Trocar(l, "C170", 24, "5a"); }, "numero", "C170",
       "CST_PIS"},
      {"nome maior que o leiaute", I, [](Linhas& l) { return Trocar(l, "0150", 2, std::string(101, 'A')); },
       "tamanho", "0150", "NOME"},
      {"CFOP de três algarismos", I, [](Linhas& l) { return Trocar(l, "C190", 2, "510"); }, "tamanho", "C190",
       "CFOP"},
      // CFOP: a code of the table, in the way of its document
      {"C190 com CFOP 0000", I, [](Linhas& l) { return Trocar(l, "C190", 2, "0000"); }, "cfop", "C190", "CFOP"},
      {"CFOP que é título de grupo", I, [](Linhas& l) { return Trocar(l, "C490", 2, "5100"); }, "cfop", "C490",
       "CFOP"},
      {"CFOP de saída num documento de entrada", I, [](Linhas& l) { return Trocar(l, "C170", 10, "5102"); }, "cfop",
       "C170", "CFOP"},
      // Required fields and the access key
      {"0150 sem endereço", I, [](Linhas& l) { return Trocar(l, "0150", 9, ""); }, "obrigatorio", "0150", "END"},
      {"0005 sem bairro", I, [](Linhas& l) { return Trocar(l, "0005", 6, ""); }, "obrigatorio", "0005", "BAIRRO"},
      {"0100 sem município", I, [](Linhas& l) { return Trocar(l, "0100", 13, ""); }, "obrigatorio", "0100",
       "COD_MUN"},
      {"0200 sem unidade de inventário", I, [](Linhas& l) { return Trocar(l, "0200", 5, ""); }, "obrigatorio",
       "0200", "UNID_INV"},
      {"0200 sem descrição", I, [](Linhas& l) { return Trocar(l, "0200", 2, ""); }, "obrigatorio", "0200",
       "DESCR_ITEM"},
      {"0190 sem descrição", I, [](Linhas& l) { return Trocar(l, "0190", 2, ""); }, "obrigatorio", "0190", "DESCR"},
      {"H010 sem unidade", I, [](Linhas& l) { return Trocar(l, "H010", 2, ""); }, "obrigatorio", "H010", "UNID"},
      {"C170 sem unidade", I, [](Linhas& l) { return Trocar(l, "C170", 5, ""); }, "obrigatorio", "C170", "UNID"},
      {"Contribuições: 0200 sem descrição", P, [](Linhas& l) { return Trocar(l, "0200", 2, ""); }, "obrigatorio",
       "0200", "DESCR_ITEM"},
      {"Contribuições: 0190 sem descrição", P, [](Linhas& l) { return Trocar(l, "0190", 2, ""); }, "obrigatorio",
       "0190", "DESCR"},
      {"Contribuições: 0190 descrita pelo próprio código", P, [](Linhas& l) { return Trocar(l, "0190", 2, "UN"); },
       "obrigatorio", "0190", "DESCR"},
      {"Contribuições: C180 sem item", P, [](Linhas& l) { return Trocar(l, "C180", 4, ""); }, "obrigatorio", "C180",
       "COD_ITEM"},
      {"Contribuições: participante do Brasil sem município", P, [](Linhas& l) { return Trocar(l, "0150", 7, ""); },
       "obrigatorio", "0150", "COD_MUN"},
      {"NF-e de entrada sem chave", I, [](Linhas& l) { return Trocar(l, "C100", 8, ""); }, "obrigatorio", "C100",
       "CHV_NFE"},
      {"chave com dígito verificador errado", I,
       [](Linhas& l) { return Trocar(l, "C100", 8, "35230644555666000199550010000001231000000011"); },
       "chave_acesso", "C100", "CHV_NFE"},
      {"chave de outro número", I,
       [](Linhas& l) { return Trocar(l, "C100", 8, "35230644555666000199550010000001241000000017"); },
       "chave_acesso", "C100", "CHV_NFE"},
      // Municipality codes of the IBGE table
      {"município 0000000", I, [](Linhas& l) { return Trocar(l, "0150", 7, "0000000"); }, "municipio", "0150",
       "COD_MUN"},
      {"exterior como município da empresa", I, [](Linhas& l) { return Trocar(l, "0000", 10, "9999999"); },
       "municipio", "0000", "COD_MUN"},
      {"Contribuições: município que não existe", P, [](Linhas& l) { return Trocar(l, "0140", 6, "3599999"); },
       "municipio", "0140", "COD_MUN"},
      // Openers, closers, block 9
      {"C001 sem dados", I, [](Linhas& l) { return Trocar(l, "C001", 1, "1"); }, "abertura", "C001", "IND_MOV"},
      {"D001 com dados sem dados", I, [](Linhas& l) { return Trocar(l, "D001", 1, "0"); }, "abertura", "D001",
       "IND_MOV"},
      {"C990 errado", I, [](Linhas& l) { return Trocar(l, "C990", 1, "7"); }, "fechamento", "C990", "QTD_LIN_C"},
      {"bloco H ausente", I,
       [](Linhas& l) {
         l.erase(l.begin() + Numero(l, "H001") - 1, l.begin() + Numero(l, "H990"));
         return 0;
       },
       "blocos", "H001", ""},
      {"9900 com a contagem errada", I,
       [](Linhas& l) {
         for (size_t k = 0; k < l.size(); ++k)
           if (l[k] == "|9900|C170|2|") return l[k] = "|9900|C170|3|", int(k + 1);
         return -1;
       },
       "9900", "9900", "QTD_REG_BLC"},
      {"registro sem 9900", I,
       [](Linhas& l) {
         for (size_t k = 0; k < l.size(); ++k)
           if (l[k] == "|9900|C110|1|") l.erase(l.begin() + long(k));
         int ultima = 0;
         for (size_t k = 0; k < l.size(); ++k)
           if (Reg(l[k]) == "9900") ultima = int(k + 1);
         return ultima;
       },
       "9900", "9900", "REG_BLC"},
      {"9990 errado", I, [](Linhas& l) { return Trocar(l, "9990", 1, "1"); }, "9990", "9990", "QTD_LIN_9"},
      {"9999 errado", I, [](Linhas& l) { return Trocar(l, "9999", 1, "1"); }, "9999", "9999", "QTD_LIN"},
      // Codes of block 0
      {"item fora do 0200", I, [](Linhas& l) { return Trocar(l, "C170", 2, "P9"); }, "referencia", "C170",
       "COD_ITEM"},
      {"unidade fora do 0190", I, [](Linhas& l) { return Trocar(l, "H010", 2, "KG"); }, "referencia", "H010", "UNID"},
      {"conta fora do 0500", I, [](Linhas& l) { return Trocar(l, "H010", 9, "9.9"); }, "referencia", "H010",
       "COD_CTA"},
      {"nota fora do 0450", I, [](Linhas& l) { return Trocar(l, "C110", 1, "INF9"); }, "referencia", "C110",
       "COD_INF"},
      {"participante sem uso", I,
       [](Linhas& l) {
         return InserirAntes(l, "0190", "|0150|000003|OUTRO|1058||11144477735||3550308||RUA E|1||CENTRO|");
       },
       "sem_referencia", "0150", "COD_PART"},
      {"dois C400 da mesma impressora", I,
       [](Linhas& l) { return InserirAntes(l, "C405", l[size_t(Numero(l, "C400") - 1)]); }, "chave", "C400",
       "ECF_FAB"},
      {"dois C190 de mesma CST, CFOP e alíquota", I,
       [](Linhas& l) { return InserirAntes(l, "C100", "|C190|000|1102|18|0,00|0,00|0,00|0,00|0,00|0,00|0,00||", 1); },
       "chave", "C190", "CST_ICMS"},
      {"código repetido", I, [](Linhas& l) { return InserirAntes(l, "0200", "|0190|UN|OUTRA|"); }, "chave",
       "0190", "UNID"},
      // A register repeated under its parent with the key the layout wants unique, one case per family
      {"dois 0150 do mesmo participante", I, [](Linhas& l) { return Repetir(l, "0150", "0190"); }, "chave", "0150",
       "COD_PART"},
      {"dois 0200 do mesmo item", I, [](Linhas& l) { return Repetir(l, "0200", "0400"); }, "chave", "0200",
       "COD_ITEM"},
      {"dois C490 de mesma CST, CFOP e alíquota no dia", I, [](Linhas& l) { return Repetir(l, "C490", "C500"); },
       "chave", "C490", "CST_ICMS"},
      {"a mesma redução Z duas vezes", I, [](Linhas& l) { return Repetir(l, "C405", "C500"); }, "chave", "C405",
       "CRO"},
      {"dois E510 de mesmo CFOP e CST", I, [](Linhas& l) { return Repetir(l, "E510", "E520"); }, "chave", "E510",
       "CFOP"},
      {"dois 1310 do mesmo tanque", I, [](Linhas& l) { return Repetir(l, "1310", "1320"); }, "chave", "1310",
       "NUM_TANQUE"},
      {"dois 1320 do mesmo bico", I, [](Linhas& l) { return Repetir(l, "1320", "1350"); }, "chave", "1320",
       "NUM_BICO"},
      {"Contribuições: dois 0150 do mesmo participante", P, [](Linhas& l) { return Repetir(l, "0150", "0190"); },
       "chave", "0150", "COD_PART"},
      {"Contribuições: dois C181 de mesma CST, CFOP e alíquota", P,
       [](Linhas& l) { return Repetir(l, "C181", "C185"); }, "chave", "C181", "CST_PIS"},
      {"Contribuições: dois C195 do mesmo fornecedor, CST, CFOP e alíquota", P,
       [](Linhas& l) { return Repetir(l, "C195", "C500"); }, "chave", "C195", "CNPJ_CPF_PART"},
      {"Contribuições: dois M105 de mesma natureza e CST", P, [](Linhas& l) { return Repetir(l, "M105", "M200"); },
       "chave", "M105", "NAT_BC_CRED"},
      {"Contribuições: dois M610 de mesmo código e alíquota", P, [](Linhas& l) { return Repetir(l, "M610", "M800"); },
       "chave", "M610", "COD_CONT"},
      {"Contribuições: dois M410 de mesma natureza, conta e descrição", P,
       [](Linhas& l) { return Repetir(l, "M410", "M500"); }, "chave", "M410", "NAT_REC"},
      {"Contribuições: participante fora do 0150", P, [](Linhas& l) { return Trocar(l, "C100", 3, "000009"); },
       "referencia", "C100", "COD_PART"},
      {"Contribuições: conta fora do 0500", P, [](Linhas& l) { return Trocar(l, "C181", 10, "9.9"); }, "referencia",
       "C181", "COD_CTA"},
      {"Contribuições: venda sem conta", P, [](Linhas& l) { return Trocar(l, "C185", 10, ""); }, "conta_contabil",
       "C185", "COD_CTA"},
      {"Contribuições: receita isenta sem conta", P, [](Linhas& l) { return Trocar(l, "M810", 3, ""); },
       "conta_contabil", "M810", "COD_CTA"},
      // Sums
      {"C190 contra os C170", I, [](Linhas& l) { return Trocar(l, "C190", 6, "18,01"); }, "C190", "C190",
       "VL_ICMS"},
      {"C170 sem C190", I, [](Linhas& l) { return Trocar(l, "C170", 10, "2102", 1); }, "C190", "C170", "CST_ICMS"},
      {"C100 sem C190", I,
       [](Linhas& l) {
         const int c190 = Numero(l, "C190", 1);
         l.erase(l.begin() + c190 - 1);
         return Numero(l, "C100", 1);
       },
       "C190", "C100", ""},
      {"C100 contra os C190", I, [](Linhas& l) { return Trocar(l, "C100", 21, "18,01"); }, "C100", "C100",
       "VL_ICMS"},
      {"E110 contra os débitos", I, [](Linhas& l) {
         Trocar(l, "C490", 6, "5,41");
         return Numero(l, "E110");
       },
       "E110", "E110",
       "VL_TOT_DEBITOS"},
      {"E110 contra os créditos de um documento cancelado", I,
       [](Linhas& l) {
         Trocar(l, "C100", 5, "02", 1);
         return Numero(l, "E110");
       },
       "E110", "E110", "VL_TOT_DEBITOS"},
      {"E110 contra os créditos de um documento extemporâneo", I,
       [](Linhas& l) {
         Trocar(l, "C100", 5, "01");
         return Numero(l, "E110");
       },
       "E110", "E110", "VL_TOT_CREDITOS"},
      {"E110 contra o próprio saldo", I, [](Linhas& l) { return Trocar(l, "E110", 10, "5,50"); }, "E110", "E110",
       "VL_SLD_APURADO"},
      {"E116 contra o ICMS a recolher", I, [](Linhas& l) { return Trocar(l, "E116", 2, "5,00"); }, "E116", "E116",
       "VL_OR"},
      // The missing obligation is the E116's field, named on the line of the E110 that owes it.
      {"ICMS a recolher sem E116", I, [](Linhas& l) {
         l.erase(l.begin() + Numero(l, "E116") - 1);
         return Numero(l, "E110");
       },
       "E116", "E116", "VL_OR"},
      {"E520 contra o E510", I, [](Linhas& l) {
         Trocar(l, "E510", 5, "1,00");
         return Numero(l, "E520");
       },
       "E520", "E520",
       "VL_CRED_IPI"},
      // The IPI consolidated in E510 against the documents' C190, side by side, named on the E500.
      {"E510 contra o IPI dos C190 de saída", I,
       [](Linhas& l) {
         Trocar(l, "C190", 10, "10,00", 1);
         Trocar(l, "C100", 24, "10,00", 1);
         return Numero(l, "E500");
       },
       "E510", "E510", "VL_IPI"},
      {"E510 contra o IPI dos C190 de entrada", I,
       [](Linhas& l) {
         Trocar(l, "C190", 10, "5,00");
         Trocar(l, "C100", 24, "5,00");
         return Numero(l, "E500");
       },
       "E510", "E510", "VL_IPI"},
      {"E500 de quem não é indústria", I, [](Linhas& l) { return Trocar(l, "0000", 14, "1"), Numero(l, "E500"); },
       "E500", "E500", ""},
      {"indústria sem E500", I,
       [](Linhas& l) {
         l.erase(l.begin() + Numero(l, "E500") - 1, l.begin() + Numero(l, "E520"));
         return 0;
       },
       "E500", "E500", ""},
      {"E520 contra os ajustes a débito", I,
       [](Linhas& l) {
         InserirAntes(l, "E990", "|E530|0|10,00|101|9||ESTORNO DE CREDITO|");
         return Numero(l, "E520");
       },
       "E520", "E520", "VL_OD_IPI"},
      {"ajuste de documento fiscal sem E531", I,
       [](Linhas& l) { return InserirAntes(l, "E990", "|E530|1|10,00|001|3||ESTORNO DE DEBITO|"); }, "E530", "E530",
       "IND_DOC"},
      {"E531 de ajuste que não é de documento fiscal", I,
       [](Linhas& l) {
         InserirAntes(l, "E990", "|E530|1|10,00|001|9||ESTORNO DE DEBITO|");
         return InserirAntes(l, "E990", "|E531|000001|55|1||123|01062023|P1|10,00|"
                                        "35230644555666000199550010000001231000000010|");
       },
       "E531", "E531", ""},
      {"H005 contra os H010", I, [](Linhas& l) { return Trocar(l, "H005", 2, "99,00"); }, "H005", "H005", "VL_INV"},
      {"1300 fora do balanço", I, [](Linhas& l) { return Trocar(l, "1300", 7, "1401,000"); }, "1300", "1300",
       "ESTQ_ESCR"},
      // A tank that sold more than it had, its book stock written 0 (the layout has no sign).
      {"1310 com saídas maiores que o disponível", I,
       [](Linhas& l) {
         Trocar(l, "1310", 5, "1600,000");
         return Trocar(l, "1310", 6, "0,000");
       },
       "1310", "1310", "ESTQ_ESCR"},
      // A CST without ICMS of its own takes base, rate and ICMS 0: an exit's item, a printer's day, a CF-e.
      {"C170 de saída de CST 040 com base", I,
       [](Linhas& l) {
         Trocar(l, "C100", 1, "1");
         return Trocar(l, "C170", 9, "040");
       },
       "icms_proprio", "C170", "VL_BC_ICMS"},
      {"C490 de CST 060 com alíquota", I, [](Linhas& l) { return Trocar(l, "C490", 1, "060"); }, "icms_proprio",
       "C490", "ALIQ_ICMS"},
      {"C850 de CST 060 com alíquota", I,
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         return InserirAntes(l, "C990", "|C850|060|5405|18,00|30,00|0,00|0,00||");
       },
       "icms_proprio", "C850", "ALIQ_ICMS"},
      // The last entry of an item with ST is a model 01 invoice or an NF-e.
      {"C176 de nota de produtor", I,
       [](Linhas& l) {
         return InserirAntes(l, "C170", "|C176|04|77|1|01062023|000001|1,000|10,000|10,000|" + std::string(19, '|'), 1);
       },
       "codigo", "C176", "COD_MOD_ULT_E"},
      {"1310 contra os bicos", I,
       [](Linhas& l) {
         Trocar(l, "1320", 7, "10101,000");
         Trocar(l, "1320", 10, "101,000");
         return Numero(l, "1310");
       },
       "1310", "1310", "VOL_SAIDAS"},
      {"1320 fora do encerrante", I, [](Linhas& l) { return Trocar(l, "1320", 10, "99,000"); }, "1320", "1320",
       "VOL_VENDAS"},
      // Fuel: no volume carries a sign; the pump and its seals have their required fields; 1010 in its era
      {"1320 de venda negativa", I, [](Linhas& l) { return Trocar(l, "1320", 10, "-438443,941"); }, "sinal", "1320",
       "VOL_VENDAS"},
      {"1310 de saída negativa", I, [](Linhas& l) { return Trocar(l, "1310", 5, "-100,000"); }, "sinal", "1310",
       "VOL_SAIDAS"},
      {"1350 sem série", I, [](Linhas& l) { return Trocar(l, "1350", 1, ""); }, "obrigatorio", "1350", "SERIE"},
      {"1350 sem fabricante", I, [](Linhas& l) { return Trocar(l, "1350", 2, ""); }, "obrigatorio", "1350",
       "FABRICANTE"},
      {"1360 sem número do lacre", I, [](Linhas& l) { return Trocar(l, "1360", 1, ""); }, "obrigatorio", "1360",
       "NUM_LACRE"},
      {"1360 sem data de aplicação", I, [](Linhas& l) { return Trocar(l, "1360", 2, ""); }, "obrigatorio", "1360",
       "DT_APLICACAO"},
      {"1010 antes de julho de 2012", I,
       [](Linhas& l) { return Periodo(l, "005", "01032012", "31032012"), Numero(l, "1010"); }, "versao", "1010", ""},
      {"bloco 1 sem 1010 desde julho de 2012", I,
       [](Linhas& l) {
         l.erase(l.begin() + (Numero(l, "1010") - 1));
         return Numero(l, "1001");
       },
       "obrigatorio", "1001", ""},
      {"M200 contra o M210", P, [](Linhas& l) { return Trocar(l, "M200", 1, "16,00"); }, "M200", "M200",
       "VL_TOT_CONT_NC_PER"},
      {"M200 contra os créditos", P, [](Linhas& l) {
         Trocar(l, "M100", 13, "1,00");
         return Numero(l, "M200");
       },
       "M200", "M200",
       "VL_TOT_CRED_DESC"},
      {"M600 contra o M610", P, [](Linhas& l) {
         Trocar(l, "M610", 15, "70,00");
         return Numero(l, "M600");
       },
       "M600", "M600",
       "VL_TOT_CONT_NC_PER"},
      {"M400 acima dos M410", P, [](Linhas& l) {
         Trocar(l, "M410", 2, "40,00");
         return Numero(l, "M400");
       },
       "M400", "M400", "VL_TOT_REC"},
      {"M800 abaixo dos M810", P, [](Linhas& l) { return Trocar(l, "M800", 2, "49,99"); }, "M800", "M800",
       "VL_TOT_REC"},
      {"crédito de CST 50 num código de receita não tributada", P, [](Linhas& l) {
         Trocar(l, "M100", 1, "201");
         return Numero(l, "M105");
       },
       "credito_grupo", "M105", "CST_PIS"},
      {"crédito de CST 54 num código de receita não tributada", P, [](Linhas& l) {
         Trocar(l, "M500", 1, "201");
         Trocar(l, "M505", 2, "54");
         return Numero(l, "M505");
       },
       "credito_grupo", "M505", "CST_COFINS"},
      {"base comum creditada inteira em dois códigos", P, [](Linhas& l) {
         const int linha = Trocar(l, "M105", 2, "53");
         InserirAntes(l, "M200", "|M100|201|0|100,00|1,6500|||1,65|0,00|0,00|0,00|1,65|1|0,00|1,65|");
         InserirAntes(l, "M200", "|M105|01|53|100,00||100,00|100,00||||");
         return linha;
       },
       "credito_rateio", "M105", "VL_BC_PIS"},
      {"M410 sem natureza da receita", P, [](Linhas& l) { return Trocar(l, "M410", 1, ""); }, "obrigatorio", "M410",
       "NAT_REC"},
      {"M610 contra a alíquota", P, [](Linhas& l) { return Trocar(l, "M610", 10, "76,50"); }, "M610", "M610",
       "VL_CONT_APUR"},
      {"C170 de PIS fora da alíquota", P, [](Linhas& l) { return Trocar(l, "C170", 29, "1,70"); }, "base_aliquota",
       "C170", "VL_PIS"},
      {"C185 de Cofins fora da alíquota", P, [](Linhas& l) { return Trocar(l, "C185", 9, "16,00"); },
       "base_aliquota", "C185", "VL_COFINS"},
      // The guide's M105 and M505 field 10: "Quando o Campo NAT_BC_CRED = 13, este campo é de preenchimento
      // obrigatório".
      {"crédito de natureza 13 sem descrição", P, [](Linhas& l) { return Trocar(l, "M105", 1, "13"); },
       "credito_descricao", "M105", "DESC_CRED"},
      {"crédito de Cofins de natureza 13 descrito em branco", P,
       [](Linhas& l) {
         Trocar(l, "M505", 9, "   ");
         return Trocar(l, "M505", 1, "13");
       },
       "credito_descricao", "M505", "DESC_CRED"},
      // The guide's A170 field 08: an import's item has its A120, named on the item's line.
      {"serviço importado sem A120", P, [](Linhas& l) { return ItemDeServico(l, "50", "1"); }, "A120", "A120", ""},
  };
  for (const Caso& c : casos) {
    Linhas l = c.tipo == TipoArquivo::IcmsIpi ? kIcms : kContribuicoes;
    const int linha = c.quebrar(l);
    const Resultado r = ConferirLinhas(l);
    const bool achou = std::any_of(r.falhas.begin(), r.falhas.end(), [&](const conferencia::Falha& f) {
      return f.regra == c.regra && f.linha == linha && f.reg == c.reg && f.campo == c.campo;
    });
    EXPECT_TRUE(achou) << c.nome << ": no failure of " << c.regra << " at line " << linha << " [" << c.reg << " "
                       << c.campo << "]; got:\n"
                       << r.Relatorio();
    // The report names the line.
    if (achou && linha > 0) {
      EXPECT_NE(r.Relatorio().find("linha " + std::to_string(linha) + " [" + c.reg), std::string::npos) << c.nome;
    }
  }
}

// A base shared by the taxed and the untaxed revenue (CST 53) split between 101 and 201 passes, a cent over at the
// most for the rounding of each part; whole under both, or its part under a code of another group, does not.
TEST(Conferidor, ASharedBaseIsCreditedOnceUnderTheCodesOfItsGroups) {
  struct Caso {
    const char *codigo, *parte101, *parte201;
    std::vector<std::string> regras;
  };
  const Caso casos[] = {
      {"201", "60,00", "40,00", {}},
      {"201", "60,01", "40,00", {}},
      {"201", "60,01", "40,01", {"credito_rateio"}},
      {"201", "100,00", "100,00", {"credito_rateio"}},
      {"301", "60,00", "40,00", {"credito_grupo"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.parte101 + " " + c.parte201);
    Linhas l = kContribuicoes;
    Trocar(l, "M105", 2, "53");
    Trocar(l, "M105", 6, c.parte101);
    InserirAntes(l, "M200", std::string("|M100|") + c.codigo + "|0|" + c.parte201 + "|1,6500|||0,66|0,00|0,00|0,00|0,66|1|0,00|0,66|");
    InserirAntes(l, "M200", std::string("|M105|01|53|100,00||100,00|") + c.parte201 + "||||");
    const Resultado r = ConferirLinhas(l);
    std::vector<std::string> regras;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "credito_rateio" || f.regra == "credito_grupo") regras.push_back(f.regra);
    EXPECT_EQ(regras, c.regras) << r.Relatorio();
  }
}

// A company that apportions its shared credits by gross revenue (0110 IND_APRO_CRED 2) gives each code of a shared
// base the share of its non-cumulative base that 0111 gives the code's kind of revenue among the kinds of the CST (the
// cumulative revenue out of them), a cent either way a share; one that apportions directly (1) its own shares. The
// guide's example: 0111 of 1.250.000,00 taxed, 500.000,00 untaxed, 250.000,00 exported and 500.000,00 cumulative, a
// CST 56 base of 800,00 non-cumulative: 101 500,00, 201 200,00, 301 100,00.
TEST(Conferidor, ASharedBaseApportionedByRevenueFollows0111) {
  struct Parte {
    std::string codigo, valor;
  };
  struct Caso {
    const char* nome;
    const char* apropriacao;  // 0110 IND_APRO_CRED
    const char* receitas;     // 0111: taxed, untaxed, exported, cumulative, total
    const char* cst;
    std::vector<Parte> partes;
    std::vector<std::string> regras;
    bool cofins = false;
    std::string naoCumulativa = "800,00";
  };
  const char* kGuia = "1250000,00|500000,00|250000,00|500000,00|2500000,00";
  const Caso casos[] = {
      {"as parcelas do 0111", "2", kGuia, "56", {{"101", "500,00"}, {"201", "200,00"}, {"301", "100,00"}}, {}},
      {"um centavo a mais e a menos", "2", kGuia, "56", {{"101", "500,01"}, {"201", "199,99"}, {"301", "100,00"}}, {}},
      {"dois centavos a mais", "2", kGuia, "56", {{"101", "500,02"}, {"201", "199,98"}, {"301", "100,00"}},
       {"credito_proporcional"}},
      // Every share under the refundable export credit.
      {"tudo no código 301", "2", kGuia, "56", {{"301", "800,00"}}, {"credito_proporcional"}},
      {"tudo no código 301 da Cofins", "2", kGuia, "56", {{"301", "800,00"}}, {"credito_proporcional"}, true},
      // Thirds of 100,00: the remainder cent goes to one of them.
      {"terços com o centavo do resto", "2", "1,00|1,00|1,00|0,00|3,00", "56",
       {{"101", "33,34"}, {"201", "33,33"}, {"301", "33,33"}}, {}, false, "100,00"},
      // CST 53 shares between the domestic kinds alone: 800 × 1250/1750 and 800 × 500/1750.
      {"CST 53 sem a exportação", "2", kGuia, "53", {{"101", "571,43"}, {"201", "228,57"}}, {}},
      {"CST 54 sem a receita não tributada", "2", kGuia, "54", {{"101", "666,67"}, {"301", "133,33"}}, {}},
      {"CST 55 pela metade", "2", kGuia, "55", {{"201", "400,00"}, {"301", "400,00"}}, {"credito_proporcional"}},
      // A base credited whole twice is one fault, named by its shares.
      {"base inteira em dois códigos", "2", kGuia, "53", {{"101", "800,00"}, {"201", "800,00"}},
       {"credito_proporcional"}},
      // Apportioned directly: the company's own shares, a base credited once.
      {"apropriação direta", "1", kGuia, "56", {{"101", "300,00"}, {"201", "300,00"}, {"301", "200,00"}}, {}},
      {"apropriação direta creditada duas vezes", "1", kGuia, "53", {{"101", "800,00"}, {"201", "800,00"}},
       {"credito_rateio"}},
      // No revenue of the CST's kinds: no share to hold the parts to.
      {"sem receita dos tipos do CST", "2", "0,00|0,00|250000,00|500000,00|750000,00", "53",
       {{"101", "400,00"}, {"201", "400,00"}}, {}},
  };
  // The sample with the case's 0110, 0111 and parts: the first part under the sample's credit, the others under
  // credits of their own.
  const auto partilhar = [](const Caso& c) {
    Linhas l = kContribuicoes;
    Trocar(l, "0110", 2, c.apropriacao);
    InserirAntes(l, "0140", std::string("|0111|") + c.receitas + "|");
    const std::string credito = c.cofins ? "M500" : "M100", detalhe = c.cofins ? "M505" : "M105";
    const std::string aliquota = c.cofins ? "7,6000" : "1,6500";
    for (size_t k = 0; k < c.partes.size(); ++k) {
      const Parte& p = c.partes[k];
      if (k == 0) {
        Trocar(l, credito, 1, p.codigo);
        Trocar(l, detalhe, 1, "02");
        Trocar(l, detalhe, 2, c.cst);
        Trocar(l, detalhe, 3, c.naoCumulativa);
        Trocar(l, detalhe, 5, c.naoCumulativa);
        Trocar(l, detalhe, 6, p.valor);
      } else {
        const std::string antes = c.cofins ? "M600" : "M200";
        InserirAntes(l, antes, "|" + credito + "|" + p.codigo + "|0|" + p.valor + "|" + aliquota +
                                   "|||0,00|0,00|0,00|0,00|0,00|1|0,00|0,00|");
        InserirAntes(l, antes, "|" + detalhe + "|02|" + c.cst + "|" + c.naoCumulativa + "||" + c.naoCumulativa + "|" +
                                   p.valor + "||||");
      }
    }
    return l;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const Linhas l = partilhar(c);
    const Resultado r = ConferirLinhas(l);
    std::vector<std::string> regras;
    for (const conferencia::Falha& f : r.falhas) {
      if (f.regra != "credito_proporcional" && f.regra != "credito_rateio" && f.regra != "credito_grupo") continue;
      regras.push_back(f.regra);
      // On the detail's first line, its base.
      EXPECT_EQ(f.linha, Numero(l, c.cofins ? "M505" : "M105"));
      EXPECT_EQ(f.campo, c.cofins ? "VL_BC_COFINS" : "VL_BC_PIS");
    }
    EXPECT_EQ(regras, c.regras) << r.Relatorio();
  }
  // The failure names each code's share and what the file gives it.
  const Resultado r = ConferirLinhas(partilhar(casos[3]));
  const auto f = std::find_if(r.falhas.begin(), r.falhas.end(),
                              [](const conferencia::Falha& x) { return x.regra == "credito_proporcional"; });
  ASSERT_NE(f, r.falhas.end()) << r.Relatorio();
  EXPECT_EQ(f->texto,
            "base do crédito (VL_BC_PIS) de CST 56 fora do rateio pela receita bruta do 0111, que o 0110 declara "
            "(IND_APRO_CRED 2): da base não cumulativa (VL_BC_PIS_NC 800,00) cabem ao código 101 (receita tributada no "
            "mercado interno) 500,00, sem parcela no arquivo; ao 201 (receita não tributada no mercado interno) 200,00, "
            "sem parcela no arquivo e ao 301 (receita de exportação) 100,00, com 800,00 no arquivo");
}

// The credit's arithmetic of M100/M500 as the guide states its fields: the base the sum of the details' (04, 06), the
// credit the base times the rate (08, a cent either way), the available credit (12), the deduction up to it and all of
// it under indicator 0 (13, 14), the balance what is left (15); and in M200/M600 the credits deducted up to the
// contribution (03 + 04 at most 02); an adjustment (09, 10) with its detail (M110, M510). Each figure tampered on its
// own is refused on its field with its rule alone, a quantity a detail of a credit in percent carries on that detail,
// not on the credit; consistent credits pass without a failure of block M: the sample's, one with adjustments
// (detailed) deducted in part, one by unit (its base and rate in percent blank), one a cent off its base times its
// rate, deductions that take the whole contribution.
TEST(Conferidor, TheCreditsArithmeticIsHeldFieldByField) {
  // The sample's credit: M100 fields 3 VL_BC_PIS 100,00, 4 ALIQ_PIS 1,65, 7 VL_CRED 1,65, 11 VL_CRED_DISP 1,65,
  // 12 IND_DESC_CRED 0, 13 VL_CRED_DESC 1,65, 14 SLD_CRED 0,00; M200 1 VL_TOT_CONT_NC_PER 16,50, 2 VL_TOT_CRED_DESC
  // 1,65, 3 VL_TOT_CRED_DESC_ANT 0,00.
  const auto credito = [](Linhas& l, const char* reg, std::vector<std::pair<size_t, std::string>> campos) {
    for (const auto& [i, v] : campos) Trocar(l, reg, i, v);
    return Numero(l, reg);
  };
  // A credit by unit (code 103): 10,000 units at 0,1650 each, its base and rate in percent blank.
  const auto porUnidade = [](Linhas& l) {
    l[size_t(Numero(l, "M100") - 1)] = "|M100|103|0|||10,000|0,1650|1,65|0,00|0,00|0,00|1,65|0|1,65|0,00|";
    l[size_t(Numero(l, "M105") - 1)] = "|M105|01|50|100,00||100,00||10,000|10,000||";
  };
  // The M200 (or M600) of a credit deducted: 02 the sample's contribution, 03 and 04 what is deducted, the rest
  // following them.
  const auto deduzido = [](Linhas& l, const char* reg, const std::string& desc, const std::string& anterior,
                           const std::string& devido) {
    using Campo = std::pair<size_t, std::string>;
    for (const auto& [i, v] :
         {Campo{2, desc}, Campo{3, anterior}, Campo{4, devido}, Campo{7, devido}, Campo{12, devido}})
      Trocar(l, reg, i, v);
  };
  // The M110 of the PIS/Pasep credit's adjustment: an increase (IND_AJ 1) or a decrease (0) of `valor`.
  const auto ajuste = [](Linhas& l, const char* indicador, const char* valor) {
    InserirAntes(l, "M200", "|M110|" + std::string(indicador) + "|" + valor + "|05||AJUSTE||");
  };
  // An import credited by value and by unit (code 108): 100,00 at 2,10 % (2,10) and 10,000 units at R$ 0,50 (5,00),
  // 7,10 deducted from the month's 16,50; in one M100 (`juntas`) or each part in an M100 of its own with its M105,
  // the one by percent with its quantity blank, the one by unit with its base in value blank. Gives the line of the
  // (first) M100.
  const auto importacao = [&](Linhas& l, bool juntas) {
    const int m100 = Numero(l, "M100");
    if (juntas) {
      l[size_t(m100 - 1)] = "|M100|108|0|100,00|2,1000|10,000|0,5000|7,10|0,00|0,00|0,00|7,10|0|7,10|0,00|";
      l[size_t(Numero(l, "M105") - 1)] = "|M105|01|50|100,00||100,00|100,00|10,000|10,000||";
    } else {
      l[size_t(m100 - 1)] = "|M100|108|0|100,00|2,1000|||2,10|0,00|0,00|0,00|2,10|0|2,10|0,00|";
      InserirAntes(l, "M200", "|M100|108|0|||10,000|0,5000|5,00|0,00|0,00|0,00|5,00|0|5,00|0,00|");
      InserirAntes(l, "M200", "|M105|01|50|||||10,000|10,000||");
    }
    deduzido(l, "M200", "7,10", "0,00", "9,40");
    return m100;
  };
  struct Caso {
    const char* nome;
    std::function<int(Linhas&)> quebrar;  // the line the failure is on
    const char* regra;                    // null: none of the arithmetic's
    const char* reg;
    const char* campo;
  };
  const std::vector<Caso> casos = {
      // Consistent credits.
      {"a amostra", [](Linhas&) { return 0; }, nullptr, "", ""},
      {"ajustes, diferimento e desconto parcial",
       [&](Linhas& l) {
         deduzido(l, "M200", "1,00", "0,00", "15,50");
         ajuste(l, "1", "0,35");
         ajuste(l, "0", "0,10");
         return credito(l, "M100", {{8, "0,35"}, {9, "0,10"}, {10, "0,20"}, {11, "1,70"}, {12, "1"}, {13, "1,00"},
                                    {14, "0,70"}});
       },
       nullptr, "", ""},
      {"desconto igual à contribuição", [&](Linhas& l) { return deduzido(l, "M200", "1,65", "14,85", "0,00"), 0; },
       nullptr, "", ""},
      {"desconto da Cofins igual à contribuição",
       [&](Linhas& l) { return deduzido(l, "M600", "7,60", "68,40", "0,00"), 0; }, nullptr, "", ""},
      {"crédito por unidade", [&](Linhas& l) { return porUnidade(l), 0; }, nullptr, "", ""},
      {"importação em percentual e por unidade, cada parte no seu M100",
       [&](Linhas& l) { return importacao(l, false), 0; }, nullptr, "", ""},
      {"crédito um centavo fora da base vezes a alíquota",
       [&](Linhas& l) {
         Trocar(l, "M200", 2, "1,66");
         Trocar(l, "M200", 4, "14,84");
         Trocar(l, "M200", 7, "14,84");
         Trocar(l, "M200", 12, "14,84");
         return credito(l, "M100", {{7, "1,66"}, {11, "1,66"}, {13, "1,66"}});
       },
       nullptr, "", ""},
      // Each figure on its own.
      {"base acima dos M105", [&](Linhas& l) { return credito(l, "M100", {{3, "120,00"}, {7, "1,98"}, {11, "1,98"}, {13, "1,98"}}); },
       "credito_base", "M100", "VL_BC_PIS"},
      {"quantidade acima dos M105",
       [&](Linhas& l) {
         porUnidade(l);
         return credito(l, "M100", {{5, "12,000"}, {7, "1,98"}, {11, "1,98"}, {13, "1,98"}});
       },
       "credito_base", "M100", "QUANT_BC_PIS"},
      {"crédito fora da base vezes a alíquota",
       [&](Linhas& l) { return credito(l, "M100", {{7, "1,70"}, {11, "1,70"}, {13, "1,70"}}); }, "credito_valor",
       "M100", "VL_CRED"},
      {"crédito por unidade fora da quantidade vezes a alíquota",
       [&](Linhas& l) {
         porUnidade(l);
         return credito(l, "M100", {{7, "1,62"}, {11, "1,62"}, {13, "1,62"}});
       },
       "credito_valor", "M100", "VL_CRED"},
      {"quantidade num M105 de crédito em percentual",
       [&](Linhas& l) {
         Trocar(l, "M105", 7, "10,000");
         return Trocar(l, "M105", 8, "10,000");
       },
       "credito_base", "M105", "QUANT_BC_PIS"},
      {"quantidade num M505 de crédito em percentual", [&](Linhas& l) { return Trocar(l, "M505", 8, "5,000"); },
       "credito_base", "M505", "QUANT_BC_COFINS"},
      // What the guide leaves blank in a credit by unit, typed beside its quantity and rate in reais: named where it
      // is, on the credit or on its detail, not against the sums.
      {"alíquota em percentual ao lado do crédito por unidade",
       [&](Linhas& l) {
         porUnidade(l);
         return credito(l, "M100", {{4, "1,6500"}});
       },
       "credito_por_unidade", "M100", "ALIQ_PIS"},
      {"base em valor ao lado do crédito por unidade",
       [&](Linhas& l) {
         porUnidade(l);
         return credito(l, "M100", {{3, "100,00"}});
       },
       "credito_por_unidade", "M100", "VL_BC_PIS"},
      // Both parts of an import in one M100: the part in percent beside the one by unit, named on its rate.
      {"importação em percentual e por unidade num M100 só", [&](Linhas& l) { return importacao(l, true); },
       "credito_por_unidade", "M100", "ALIQ_PIS"},
      {"base em valor num M105 de crédito por unidade",
       [&](Linhas& l) {
         porUnidade(l);
         return Trocar(l, "M105", 6, "100,00");
       },
       "credito_base", "M105", "VL_BC_PIS"},
      {"disponível fora do crédito e dos ajustes",
       [&](Linhas& l) {
         ajuste(l, "1", "0,35");
         return credito(l, "M100", {{8, "0,35"}, {11, "1,65"}});
       },
       "credito_disponivel", "M100", "VL_CRED_DISP"},
      {"acréscimo sem o M110",
       [&](Linhas& l) {
         deduzido(l, "M200", "2,00", "0,00", "14,50");
         return credito(l, "M100", {{8, "0,35"}, {11, "2,00"}, {13, "2,00"}});
       },
       "credito_ajuste", "M100", "VL_AJUS_ACRES"},
      {"redução da Cofins sem o M510",
       [&](Linhas& l) {
         deduzido(l, "M600", "7,00", "0,00", "69,00");
         return credito(l, "M500", {{9, "0,60"}, {11, "7,00"}, {13, "7,00"}});
       },
       "credito_ajuste", "M500", "VL_AJUS_REDUC"},
      {"desconto acima do disponível",
       [&](Linhas& l) { return credito(l, "M100", {{12, "1"}, {13, "2,00"}, {14, "-0,35"}}); }, "credito_descontado",
       "M100", "VL_CRED_DESC"},
      {"indicador 0 com parte no saldo",
       [&](Linhas& l) { return credito(l, "M100", {{13, "1,00"}, {14, "0,65"}}); }, "credito_indicador", "M100",
       "IND_DESC_CRED"},
      {"indicador 0 sem desconto",
       [&](Linhas& l) { return credito(l, "M100", {{13, "0,00"}, {14, "1,65"}}); }, "credito_indicador", "M100",
       "IND_DESC_CRED"},
      {"saldo 1.000,00 acima do disponível menos o descontado",
       [&](Linhas& l) { return credito(l, "M100", {{14, "1000,00"}}); }, "credito_saldo", "M100", "SLD_CRED"},
      {"saldo sem o que o desconto parcial deixa",
       [&](Linhas& l) {
         deduzido(l, "M200", "1,00", "0,00", "15,50");
         return credito(l, "M100", {{12, "1"}, {13, "1,00"}});
       },
       "credito_saldo", "M100", "SLD_CRED"},
      {"saldo da Cofins", [&](Linhas& l) { return credito(l, "M500", {{14, "0,01"}}); }, "credito_saldo", "M500",
       "SLD_CRED"},
      {"desconto acima da contribuição", [&](Linhas& l) { return credito(l, "M200", {{3, "15,00"}}); },
       "credito_excedente", "M200", "VL_TOT_CRED_DESC"},
      {"desconto da Cofins acima da contribuição", [&](Linhas& l) { return credito(l, "M600", {{1, "7,00"}}); },
       "credito_excedente", "M600", "VL_TOT_CRED_DESC"},
  };
  static const std::set<std::string> kRegras = {"credito_base",       "credito_valor",     "credito_disponivel",
                                                "credito_descontado", "credito_indicador", "credito_saldo",
                                                "credito_excedente",  "credito_ajuste",    "credito_por_unidade"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Linhas l = kContribuicoes;
    const int linha = c.quebrar(l);
    const Resultado r = ConferirLinhas(Recontar(l));
    std::vector<std::string> achadas, esperadas;
    for (const conferencia::Falha& f : r.falhas) {
      if (!c.regra) {
        // A consistent block M: nothing of its registers fails.
        EXPECT_NE(f.reg[0], 'M') << r.Relatorio();
      } else if (kRegras.count(f.regra)) {
        achadas.push_back(f.regra + " " + std::to_string(f.linha) + " " + f.reg + " " + f.campo);
      }
    }
    if (c.regra) esperadas.push_back(std::string(c.regra) + " " + std::to_string(linha) + " " + c.reg + " " + c.campo);
    EXPECT_EQ(achadas, esperadas) << r.Relatorio();
  }
  // In the checker's words: what the field says, and what it should be.
  Linhas l = kContribuicoes;
  Trocar(l, "M100", 14, "1000,00");
  const Resultado r = ConferirLinhas(l);
  const auto f = std::find_if(r.falhas.begin(), r.falhas.end(),
                              [](const conferencia::Falha& x) { return x.regra == "credito_saldo"; });
  ASSERT_NE(f, r.falhas.end()) << r.Relatorio();
  EXPECT_EQ(f->texto, "informa 1000,00; VL_CRED_DISP - VL_CRED_DESC dá 0,00");
  // A rate in percent typed beside a credit by unit: both readings of the guide named.
  l = kContribuicoes;
  porUnidade(l);
  Trocar(l, "M100", 4, "1,6500");
  const Resultado u = ConferirLinhas(l);
  const auto a = std::find_if(u.falhas.begin(), u.falhas.end(),
                              [](const conferencia::Falha& x) { return x.regra == "credito_por_unidade"; });
  ASSERT_NE(a, u.falhas.end()) << u.Relatorio();
  EXPECT_EQ(a->texto, "ALIQ_PIS 1,6500 ao lado da base em quantidade (QUANT_BC_PIS 10,000, ALIQ_PIS_QUANT 0,1650) do "
                      "crédito de código 103: o crédito por unidade de medida deixa em branco a base em valor e a "
                      "alíquota em percentual (VL_BC_PIS, ALIQ_PIS), e o crédito em percentual, a quantidade e a "
                      "alíquota em reais (QUANT_BC_PIS, ALIQ_PIS_QUANT)");
  // A base and a rate in percent beside them: two credits in one register, each with what it credits, so that neither
  // is lost.
  l = kContribuicoes;
  importacao(l, true);
  const Resultado i = ConferirLinhas(l);
  const auto b = std::find_if(i.falhas.begin(), i.falhas.end(),
                              [](const conferencia::Falha& x) { return x.regra == "credito_por_unidade"; });
  ASSERT_NE(b, i.falhas.end()) << i.Relatorio();
  EXPECT_EQ(b->texto, "ALIQ_PIS 2,1000 ao lado da base em quantidade (QUANT_BC_PIS 10,000, ALIQ_PIS_QUANT 0,5000) do "
                      "crédito de código 108: dois créditos num registro só, um em percentual (VL_BC_PIS × ALIQ_PIS / "
                      "100 = 2,10) e um por unidade de medida (QUANT_BC_PIS × ALIQ_PIS_QUANT = 5,00), e o guia quer um "
                      "M100 para cada tipo de crédito e alíquota: o crédito por unidade de medida deixa em branco a "
                      "base em valor e a alíquota em percentual (VL_BC_PIS, ALIQ_PIS), e o crédito em percentual, a "
                      "quantidade e a alíquota em reais (QUANT_BC_PIS, ALIQ_PIS_QUANT)");
}

// A company taxed only in the cumulative regime (0110 COD_INC_TRIB 2) writes no credit: each M100 and M500 is refused
// on its own line, as the register as a whole; in the non-cumulative regime the same lines pass.
TEST(Conferidor, ACompanyTaxedOnlyInTheCumulativeRegimeHasNoCreditRegisters) {
  for (const char* incidencia : {"2", "1", "3"}) {
    SCOPED_TRACE(incidencia);
    Linhas l = kContribuicoes;
    Trocar(l, "0110", 1, incidencia);
    // A second credit, of COFINS, under another code.
    InserirAntes(l, "M600", "|M500|201|0|0,00|7,6000|||0,00|0,00|0,00|0,00|0,00|1|0,00|0,00|");
    const Resultado r = ConferirLinhas(l);
    std::vector<std::string> achadas;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "credito_cumulativo") achadas.push_back(std::to_string(f.linha) + " " + f.reg + " " + f.campo);
    const std::vector<std::string> esperadas =
        std::string(incidencia) == "2"
            ? std::vector<std::string>{std::to_string(Numero(l, "M100")) + " M100 ",
                                       std::to_string(Numero(l, "M500")) + " M500 ",
                                       std::to_string(Numero(l, "M500", 1)) + " M500 "}
            : std::vector<std::string>{};
    EXPECT_EQ(achadas, esperadas) << r.Relatorio();
  }
}

// A company taxed only in the cumulative regime has neither credit nor non-cumulative contribution: besides each
// credit register, an M210/M610 under a non-cumulative code is refused on its code and an M200/M600 with a value in its
// non-cumulative fields once, on the first, naming each; what such a file's credit registers say is not held against
// them, nor its deduction against them or the contribution. The file made as the regime wants it passes, with code 32
// (substitution in sales to the Manaus free zone) counted cumulative; in the non-cumulative regime that code counts
// non-cumulative.
TEST(Conferidor, ACompanyTaxedOnlyInTheCumulativeRegimeHasNoNonCumulativeContribution) {
  const auto sem = [](Linhas& l, std::set<std::string> regs) {
    l.erase(std::remove_if(l.begin(), l.end(), [&](const std::string& x) { return regs.count(Reg(x)) > 0; }), l.end());
  };
  const auto linha = [](Linhas& l, const char* reg, const std::string& texto) {
    l[size_t(Numero(l, reg) - 1)] = texto;
  };
  // The sample's contribution (a base of 1000,00) under `codigo` in the cumulative fields of M200 and M600, at the
  // rates given: 51 at its basic 0,65 % and 3,00 % (6,50 and 30,00), 32 at 1,65 % and 7,60 % (16,50 and 76,00).
  const auto cumulativa = [&](Linhas& l, const char* codigo, bool basica = true) {
    for (const auto& [total, detalhe, aliquota, valor] :
         {std::tuple{"M200", "M210", basica ? "0,6500" : "1,6500", basica ? "6,50" : "16,50"},
          std::tuple{"M600", "M610", basica ? "3,0000" : "7,6000", basica ? "30,00" : "76,00"}}) {
      Trocar(l, detalhe, 1, codigo);
      Trocar(l, detalhe, 7, aliquota);
      Trocar(l, detalhe, 10, valor);
      Trocar(l, detalhe, 15, valor);
      linha(l, total, "|" + std::string(total) + "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|" + valor + "|0,00|0,00|" +
                          valor + "|" + valor + "|");
    }
  };
  const struct {
    const char* nome;
    const char* incidencia;
    std::function<void(Linhas&)> mudar;
    std::vector<std::string> falhas;  // "regra REG CAMPO" of every failure of block M, in the file's order
  } casos[] = {
      {"a amostra", "2", [](Linhas&) {},
       {"credito_cumulativo M100 ", "regime_cumulativo M200 VL_TOT_CONT_NC_PER", "regime_cumulativo M210 COD_CONT",
        "credito_cumulativo M500 ", "regime_cumulativo M600 VL_TOT_CONT_NC_PER", "regime_cumulativo M610 COD_CONT"}},
      // A credit to remove whose balance and detail are off: refused whole, not field by field.
      {"um crédito a excluir com a conta errada", "2",
       [](Linhas& l) {
         Trocar(l, "M100", 14, "1000,00");
         Trocar(l, "M105", 8, "10,000");
       },
       {"credito_cumulativo M100 ", "regime_cumulativo M200 VL_TOT_CONT_NC_PER", "regime_cumulativo M210 COD_CONT",
        "credito_cumulativo M500 ", "regime_cumulativo M600 VL_TOT_CONT_NC_PER", "regime_cumulativo M610 COD_CONT"}},
      // The credits removed, the totals still deducting them and the contribution still non-cumulative.
      {"só os créditos excluídos", "2", [&](Linhas& l) { sem(l, {"M100", "M105", "M500", "M505"}); },
       {"regime_cumulativo M200 VL_TOT_CONT_NC_PER", "regime_cumulativo M210 COD_CONT",
        "regime_cumulativo M600 VL_TOT_CONT_NC_PER", "regime_cumulativo M610 COD_CONT"}},
      // The contribution cumulative, the total still deducting the credits removed (from nothing): named by the
      // deduction.
      {"a dedução que fica", "2",
       [&](Linhas& l) {
         sem(l, {"M100", "M105", "M500", "M505"});
         cumulativa(l, "51");
         Trocar(l, "M200", 2, "1,65");
       },
       {"M200 M200 VL_TOT_CONT_NC_DEV", "regime_cumulativo M200 VL_TOT_CRED_DESC"}},
      {"como o regime quer", "2",
       [&](Linhas& l) {
         sem(l, {"M100", "M105", "M500", "M505"});
         cumulativa(l, "51");
       },
       {}},
      // The code moved and the total mended, the rate left as the non-cumulative code's: a contribution the code
      // does not have, named on its rate.
      {"código 51 à alíquota do 01", "2",
       [&](Linhas& l) {
         sem(l, {"M100", "M105", "M500", "M505"});
         cumulativa(l, "51", false);
       },
       {"contribuicao_aliquota M210 ALIQ_PIS", "contribuicao_aliquota M610 ALIQ_COFINS"}},
      {"código 32 no regime cumulativo", "2",
       [&](Linhas& l) {
         sem(l, {"M100", "M105", "M500", "M505"});
         cumulativa(l, "32", false);
       },
       {}},
      {"código 32 no regime não cumulativo", "1",
       [&](Linhas& l) {
         Trocar(l, "M210", 1, "32");
         Trocar(l, "M610", 1, "32");
       },
       {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Linhas l = kContribuicoes;
    Trocar(l, "0110", 1, c.incidencia);
    c.mudar(l);
    const Resultado r = ConferirLinhas(Recontar(l));
    std::vector<std::string> achadas;
    for (const conferencia::Falha& f : r.falhas)
      if (f.reg[0] == 'M') achadas.push_back(f.regra + " " + f.reg + " " + f.campo);
    EXPECT_EQ(achadas, c.falhas) << r.Relatorio();
  }
  // In the checker's words: each value the regime does not have, the code the contribution takes.
  Linhas l = kContribuicoes;
  Trocar(l, "0110", 1, "2");
  const Resultado r = ConferirLinhas(l);
  std::vector<std::string> textos;
  for (const conferencia::Falha& f : r.falhas)
    if (f.regra == "regime_cumulativo" && (f.reg == "M200" || f.reg == "M210")) textos.push_back(f.texto);
  EXPECT_EQ(textos, (std::vector<std::string>{
                        "valores do regime não cumulativo (VL_TOT_CONT_NC_PER 16,50, VL_TOT_CRED_DESC 1,65, "
                        "VL_TOT_CONT_NC_DEV 14,85, VL_CONT_NC_REC 14,85) num arquivo do regime cumulativo só (0110 "
                        "COD_INC_TRIB 2), em que o validador os quer 0: \"No caso da pessoa jurídica sujeitar-se "
                        "exclusivamente ao regime cumulativo da contribuição, o valor do campo deverá ser igual a 0\"",
                        "contribuição não cumulativa (COD_CONT 01) num arquivo do regime cumulativo só (0110 "
                        "COD_INC_TRIB 2), em que a contribuição é cumulativa (COD_CONT 31, 32, 51, 52, 53, 54 ou "
                        "72)"}))
      << r.Relatorio();
}

// The contribution at the basic rate is at its code's rate (the guide's table of M210/M610 field 02): 01 at 1,65 % and
// 7,60 %, 51 at 0,65 % and 3,00 %; another rate, an empty one included, is named on the rate, in every regime that
// takes the code. Under the cumulative regime alone an 01 is the regime's to name, whatever its rate. The other codes
// of the table take rates of their own (02 and 52 differentiated, 03 and 53 by unit, 31 and 32 by substitution): none
// is named.
TEST(Conferidor, AContributionOfTheBasicRatesCodesIsAtItsCodesRate) {
  const struct {
    const char* nome;
    const char* incidencia;
    const char* codigo;                 // of both M210 and M610
    const char *pis, *cofins;           // ALIQ_PIS, ALIQ_COFINS
    std::vector<std::string> falhas;    // "REG CAMPO" of each contribuicao_aliquota failure
  } casos[] = {
      {"01 à alíquota básica", "1", "01", "1,6500", "7,6000", {}},
      {"01 à alíquota do 51", "1", "01", "0,6500", "3,0000", {"M210 ALIQ_PIS", "M610 ALIQ_COFINS"}},
      {"01 sem alíquota", "1", "01", "", "7,6000", {"M210 ALIQ_PIS"}},
      {"01 da Cofins à alíquota do PIS/Pasep", "3", "01", "1,6500", "1,6500", {"M610 ALIQ_COFINS"}},
      {"51 à alíquota básica", "2", "51", "0,6500", "3,0000", {}},
      {"51 à alíquota do 01", "2", "51", "1,6500", "7,6000", {"M210 ALIQ_PIS", "M610 ALIQ_COFINS"}},
      {"51 no regime misto", "3", "51", "1,6500", "3,0000", {"M210 ALIQ_PIS"}},
      // The Cofins of a financial institution's revenue: 4 % under 51, and only there.
      {"51 da Cofins a 4 %", "2", "51", "0,6500", "4,0000", {}},
      {"51 da Cofins a 4 % no regime misto", "3", "51", "0,6500", "4,0000", {}},
      {"51 do PIS/Pasep a 4 %", "2", "51", "4,0000", "3,0000", {"M210 ALIQ_PIS"}},
      {"01 da Cofins a 4 %", "1", "01", "1,6500", "4,0000", {"M610 ALIQ_COFINS"}},
      {"01 no regime cumulativo só: do regime", "2", "01", "0,6500", "3,0000", {}},
      {"02 a alíquota diferenciada", "1", "02", "2,0000", "9,6000", {}},
      {"52 a alíquota diferenciada", "2", "52", "1,6500", "7,6000", {}},
      {"03 por unidade", "1", "03", "", "", {}},
      {"31 por substituição", "1", "31", "1,6500", "7,6000", {}},
      {"32 por substituição", "2", "32", "1,6500", "7,6000", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Linhas l = kContribuicoes;
    Trocar(l, "0110", 1, c.incidencia);
    for (const auto& [reg, aliquota] : {std::pair{"M210", c.pis}, std::pair{"M610", c.cofins}}) {
      Trocar(l, reg, 1, c.codigo);
      Trocar(l, reg, 7, aliquota);
    }
    const Resultado r = ConferirLinhas(l);
    std::vector<std::string> achadas;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "contribuicao_aliquota") achadas.push_back(f.reg + " " + f.campo);
    EXPECT_EQ(achadas, c.falhas) << r.Relatorio();
  }
  // In the checker's words: the code, the rate the file gives it, the code's rate and the contribution it gives, on
  // the base after its adjustments (VL_BC_CONT_AJUS, from 2019).
  Linhas l = kContribuicoes;
  Trocar(l, "0110", 1, "2");
  Trocar(l, "M210", 1, "51");
  Trocar(l, "M210", 5, "100,00");
  Trocar(l, "M210", 6, "900,00");
  const Resultado r = ConferirLinhas(l);
  const auto f = std::find_if(r.falhas.begin(), r.falhas.end(),
                              [](const conferencia::Falha& x) { return x.regra == "contribuicao_aliquota"; });
  ASSERT_NE(f, r.falhas.end()) << r.Relatorio();
  EXPECT_EQ(f->linha, Numero(l, "M210"));
  EXPECT_EQ(f->valor, "1,6500");
  EXPECT_EQ(f->texto, "contribuição de código 51 (cumulativa apurada à alíquota básica) com ALIQ_PIS 1,6500; a alíquota "
                      "básica do código é 0,65, a que a base de 900,00 dá VL_CONT_APUR 5,85 (o arquivo informa 16,50)");
  // The Cofins's names both its rates.
  Trocar(l, "M610", 1, "51");
  const Resultado c = ConferirLinhas(l);
  const auto g = std::find_if(c.falhas.begin(), c.falhas.end(), [](const conferencia::Falha& x) {
    return x.regra == "contribuicao_aliquota" && x.reg == "M610";
  });
  ASSERT_NE(g, c.falhas.end()) << c.Relatorio();
  EXPECT_EQ(g->texto, "contribuição de código 51 (cumulativa apurada à alíquota básica) com ALIQ_COFINS 7,6000; a "
                      "alíquota básica do código é 3,00 (4,00 na receita de instituição financeira), a que a base de "
                      "1000,00 dá VL_CONT_APUR 30,00 (o arquivo informa 76,00)");
}

// The figures a remedy of the contributions gives (Resultado::emendas): each contribution under the code the regime
// takes at that code's basic rate, and its total as the guide states its fields. Worked out of a month of revenue (a
// base of 390632,75: 6445,44 and 29688,09 at the non-cumulative rates, 2539,11 and 11718,98 at the cumulative ones);
// carried out in the file as they say, with what the same remedy says of the credits, the contributions and their
// totals pass. A sound file gives none.
TEST(Conferidor, TheContributionsFiguresAtTheirCodesRatesAreWorkedOutOfTheFile) {
  using Pares = std::vector<std::pair<std::string, std::string>>;
  // The fields of M200/M600 and M210/M610 (layout 006) by name.
  const auto indice = [](const std::string& reg, const std::string& campo) -> size_t {
    static const std::vector<std::string> kTotal = {
        "VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV",
        "VL_RET_NC",          "VL_OUT_DED_NC",    "VL_CONT_NC_REC",       "VL_TOT_CONT_CUM_PER",
        "VL_RET_CUM",         "VL_OUT_DED_CUM",   "VL_CONT_CUM_REC",      "VL_TOT_CONT_REC"};
    static const std::vector<std::string> kContribuicao = {"COD_CONT", "", "", "", "", "", "ALIQ", "", "",
                                                           "VL_CONT_APUR", "", "", "", "", "VL_CONT_PER"};
    const std::vector<std::string>& nomes = reg == "M200" || reg == "M600" ? kTotal : kContribuicao;
    const std::string nome = campo.rfind("ALIQ_", 0) == 0 ? "ALIQ" : campo;
    const auto i = std::find(nomes.begin(), nomes.end(), nome);
    if (i == nomes.end()) throw std::invalid_argument(campo);
    return size_t(i - nomes.begin()) + 1;
  };
  // The month: a base of 390632,75 of both taxes at the non-cumulative rates, with a retention of the PIS/Pasep.
  const auto doMes = [](Linhas& l) {
    for (const auto& [total, detalhe, aliquota, valor, credito, devido] :
         {std::tuple{"M200", "M210", "1,6500", "6445,44", "1,65", "6442,79"},
          std::tuple{"M600", "M610", "7,6000", "29688,09", "7,60", "29680,49"}}) {
      l[size_t(Numero(l, detalhe) - 1)] = "|" + std::string(detalhe) + "|01|390632,75|390632,75|0,00|0,00|390632,75|" +
                                          aliquota + "|||" + valor + "|0,00|0,00|0,00|0,00|" + valor + "|";
      const std::string retencao = std::string(total) == "M200" ? "1,00" : "0,00";
      l[size_t(Numero(l, total) - 1)] = "|" + std::string(total) + "|" + valor + "|" + credito + "|0,00|" + devido +
                                        "|" + retencao + "|0,00|" + devido + "|0,00|0,00|0,00|0,00|" + devido + "|";
    }
    // What is left after the retention.
    Trocar(l, "M200", 7, "6441,79");
    Trocar(l, "M200", 12, "6441,79");
  };
  const struct {
    const char* nome;
    const char* incidencia;
    std::function<void(Linhas&)> mudar;
    std::vector<std::pair<std::string, Pares>> emendas;  // "REG" and the fields of each, in the file's order
  } casos[] = {
      {"a amostra", "1", [](Linhas&) {}, {}},
      {"regime cumulativo só", "2", doMes,
       {{"M200",
         {{"VL_TOT_CONT_NC_PER", "0,00"}, {"VL_TOT_CRED_DESC", "0,00"}, {"VL_TOT_CONT_NC_DEV", "0,00"},
          {"VL_RET_NC", "0,00"}, {"VL_CONT_NC_REC", "0,00"}, {"VL_TOT_CONT_CUM_PER", "2539,11"},
          {"VL_RET_CUM", "1,00"}, {"VL_CONT_CUM_REC", "2538,11"}, {"VL_TOT_CONT_REC", "2538,11"}}},
        {"M210", {{"COD_CONT", "51"}, {"ALIQ_PIS", "0,65"}, {"VL_CONT_APUR", "2539,11"}, {"VL_CONT_PER", "2539,11"}}},
        {"M600",
         {{"VL_TOT_CONT_NC_PER", "0,00"}, {"VL_TOT_CRED_DESC", "0,00"}, {"VL_TOT_CONT_NC_DEV", "0,00"},
          {"VL_CONT_NC_REC", "0,00"}, {"VL_TOT_CONT_CUM_PER", "11718,98"}, {"VL_CONT_CUM_REC", "11718,98"},
          {"VL_TOT_CONT_REC", "11718,98"}}},
        {"M610",
         {{"COD_CONT", "51"}, {"ALIQ_COFINS", "3,00"}, {"VL_CONT_APUR", "11718,98"}, {"VL_CONT_PER", "11718,98"}}}}},
      // The code moved by hand at the non-cumulative rate, the total moved with it: the rate and what follows.
      {"código 51 à alíquota do 01", "2",
       [](Linhas& l) {
         for (const auto& [total, detalhe, valor] :
              {std::tuple{"M200", "M210", "16,50"}, std::tuple{"M600", "M610", "76,00"}}) {
           Trocar(l, detalhe, 1, "51");
           l[size_t(Numero(l, total) - 1)] = "|" + std::string(total) + "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|" + valor +
                                             "|0,00|0,00|" + valor + "|" + valor + "|";
         }
       },
       {{"M200", {{"VL_TOT_CONT_CUM_PER", "6,50"}, {"VL_CONT_CUM_REC", "6,50"}, {"VL_TOT_CONT_REC", "6,50"}}},
        {"M210", {{"ALIQ_PIS", "0,65"}, {"VL_CONT_APUR", "6,50"}, {"VL_CONT_PER", "6,50"}}},
        {"M600", {{"VL_TOT_CONT_CUM_PER", "30,00"}, {"VL_CONT_CUM_REC", "30,00"}, {"VL_TOT_CONT_REC", "30,00"}}},
        {"M610", {{"ALIQ_COFINS", "3,00"}, {"VL_CONT_APUR", "30,00"}, {"VL_CONT_PER", "30,00"}}}}},
      // A financial institution's Cofins at 4 % under 51, its total with it: nothing to mend, the PIS/Pasep at its
      // code's rate alone.
      {"Cofins de instituição financeira a 4 % no código 51", "2",
       [](Linhas& l) {
         for (const auto& [total, detalhe, aliquota, valor] :
              {std::tuple{"M200", "M210", "0,6500", "6,50"}, std::tuple{"M600", "M610", "4,0000", "40,00"}}) {
           Trocar(l, detalhe, 1, "51");
           Trocar(l, detalhe, 7, aliquota);
           Trocar(l, detalhe, 10, valor);
           Trocar(l, detalhe, 15, valor);
           l[size_t(Numero(l, total) - 1)] = "|" + std::string(total) + "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|" + valor +
                                             "|0,00|0,00|" + valor + "|" + valor + "|";
         }
       },
       {}},
      // Non-cumulative at the cumulative rate: back to the sample, the credit still deducted.
      {"código 01 à alíquota do 51", "1",
       [](Linhas& l) {
         Trocar(l, "M210", 7, "0,6500");
         Trocar(l, "M210", 10, "6,50");
         Trocar(l, "M210", 15, "6,50");
         l[size_t(Numero(l, "M200") - 1)] = "|M200|6,50|1,65|0,00|4,85|0,00|0,00|4,85|0,00|0,00|0,00|0,00|4,85|";
       },
       {{"M200",
         {{"VL_TOT_CONT_NC_PER", "16,50"}, {"VL_TOT_CONT_NC_DEV", "14,85"}, {"VL_CONT_NC_REC", "14,85"},
          {"VL_TOT_CONT_REC", "14,85"}}},
        {"M210", {{"ALIQ_PIS", "1,65"}, {"VL_CONT_APUR", "16,50"}, {"VL_CONT_PER", "16,50"}}}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Linhas l = kContribuicoes;
    Trocar(l, "0110", 1, c.incidencia);
    c.mudar(l);
    const Resultado r = ConferirLinhas(l);
    std::vector<std::pair<std::string, Pares>> achadas;
    for (const Resultado::Emenda& e : r.emendas) {
      achadas.emplace_back(e.reg, e.campos);
      EXPECT_EQ(Reg(l[size_t(e.linha - 1)]), e.reg);
      // A contribution told by its code and rate as the file holds them.
      if (e.reg == "M210" || e.reg == "M610") {
        const std::vector<std::string> campos = Campos(l[size_t(e.linha - 1)]);
        EXPECT_EQ(e.chave, (Pares{{"COD_CONT", campos[1]}, {e.reg == "M210" ? "ALIQ_PIS" : "ALIQ_COFINS",
                                                               campos[7].substr(0, campos[7].size() - 2)}}));
      } else {
        EXPECT_TRUE(e.chave.empty());
      }
    }
    EXPECT_EQ(achadas, c.emendas) << r.Relatorio();
    // Done as they say, the credits removed where the regime has none: block M passes.
    if (std::string(c.incidencia) == "2")
      l.erase(std::remove_if(l.begin(), l.end(), [](const std::string& x) {
                const std::string reg = Reg(x);
                return reg == "M100" || reg == "M105" || reg == "M500" || reg == "M505";
              }),
              l.end());
    for (const Resultado::Emenda& e : r.emendas)
      for (const auto& [campo, valor] : e.campos) {
        const int n = int(std::count_if(l.begin(), l.end(), [&](const std::string& x) { return Reg(x) == e.reg; }));
        ASSERT_EQ(n, 1);
        Trocar(l, e.reg, indice(e.reg, campo), valor);
      }
    const Resultado feito = ConferirLinhas(Recontar(l));
    for (const conferencia::Falha& f : feito.falhas) EXPECT_NE(f.reg[0], 'M') << feito.Relatorio();
    EXPECT_TRUE(feito.emendas.empty()) << feito.Relatorio();
  }
}

// A CNPJ or CPF is refused in the program's own words, with its value, each wrong value on its own; one of the wrong
// size is the size check's alone. An NCM of 7 digits passes where the layout takes up to 8 (EFD Contribuições 0200).
TEST(Conferidor, ANumberIsRefusedInTheProgramsWordsWithItsValue) {
  Linhas l = kIcms;
  const int linha = Trocar(l, "0150", 4, "44555666000198");
  Resultado r = ConferirLinhas(l);
  ASSERT_EQ(r.falhas.size(), 1u) << r.Relatorio();
  const conferencia::Falha& f = r.falhas.front();
  EXPECT_EQ(f.linha, linha);
  EXPECT_EQ(f.texto, "CNPJ 44555666000198 tem o dígito verificador errado");
  EXPECT_EQ(f.valor, "44555666000198");
  EXPECT_TRUE(f.porValor);
  EXPECT_EQ(f.codigos, (std::vector<std::string>{"000001", "FORNECEDOR LTDA"}));

  l = kIcms;
  Trocar(l, "0150", 4, "4455566600018");
  r = ConferirLinhas(l);
  ASSERT_EQ(r.falhas.size(), 1u) << r.Relatorio();
  EXPECT_EQ(r.falhas.front().regra, "tamanho");
  EXPECT_FALSE(r.falhas.front().porValor);

  l = kContribuicoes;
  Trocar(l, "0200", 7, "2202100");
  r = ConferirLinhas(l);
  EXPECT_TRUE(r.falhas.empty()) << r.Relatorio();
}

// The access key of an NF-e in EFD Contribuições: required of the company's own documents; a third party's entry
// passes without it (the guide's validation of C100 field 09), and a key given is checked all the same.
TEST(Conferidor, ContribuicoesTakesAThirdPartysEntryWithoutItsKey) {
  const struct {
    const char* caso;
    const char* emitente;  // IND_EMIT
    const char* chave;
    const char* regra;     // the failure at C100 CHV_NFE; "" none
  } casos[] = {
      {"de terceiros, sem chave", "1", "", ""},
      {"própria, sem chave", "0", "", "obrigatorio"},
      {"de terceiros, dígito errado", "1", "35210344555666000199550010000001231000000016", "chave_acesso"},
  };
  for (const auto& c : casos) {
    Linhas l = kContribuicoes;
    Trocar(l, "C100", 2, c.emitente);
    const int linha = Trocar(l, "C100", 8, c.chave);
    std::string achadas;
    for (const conferencia::Falha& f : ConferirLinhas(l).falhas)
      if (f.linha == linha && f.campo == "CHV_NFE") achadas += f.regra;
    EXPECT_EQ(achadas, c.regra) << c.caso;
  }
}

// EFD Contribuições places a document by either of its dates (C100 fields 10 and 11): the issue date or the entry
// or exit date in the period, whichever; both outside it fail on DT_DOC. The entry or exit date is not before the
// issue date, and an entry has one. EFD ICMS/IPI keeps its own rule: no date after the period's end.
TEST(Conferidor, AContribuicoesDocumentIsOfThePeriodOfEitherDate) {
  const struct {
    const char* caso;
    TipoArquivo tipo;
    const char* operacao;  // IND_OPER
    const char* emissao;
    const char* entradaSaida;
    const char* falhas;  // "regra campo" of the C100's date failures, in the file's order of fields
  } casos[] = {
      {"emitido no último dia, recebido no seguinte", TipoArquivo::Contribuicoes, "0", "31032021", "01042021", ""},
      {"emitido no mês anterior, recebido no período", TipoArquivo::Contribuicoes, "0", "26022021", "01032021", ""},
      {"saída sem data de saída", TipoArquivo::Contribuicoes, "1", "15032021", "", ""},
      {"ambas antes do período", TipoArquivo::Contribuicoes, "0", "20022021", "25022021", "periodo DT_DOC;"},
      {"ambas depois do período", TipoArquivo::Contribuicoes, "0", "01042021", "02042021", "periodo DT_DOC;"},
      {"saída emitida antes do período, sem data de saída", TipoArquivo::Contribuicoes, "1", "28022021", "",
       "periodo DT_DOC;"},
      {"entrada antes da emissão", TipoArquivo::Contribuicoes, "0", "20032021", "19032021", "data DT_E_S;"},
      {"entrada sem data de entrada", TipoArquivo::Contribuicoes, "0", "15032021", "", "obrigatorio DT_E_S;"},
      {"ICMS/IPI: recebido depois do período", TipoArquivo::IcmsIpi, "0", "30062023", "01072023", "periodo DT_E_S;"},
      {"ICMS/IPI: entrada antes da emissão", TipoArquivo::IcmsIpi, "0", "20062023", "19062023", "data DT_E_S;"},
      {"ICMS/IPI: saída antes da emissão", TipoArquivo::IcmsIpi, "1", "20062023", "19062023", "data DT_E_S;"},
      {"ICMS/IPI: entrada no dia da emissão", TipoArquivo::IcmsIpi, "0", "20062023", "20062023", ""},
  };
  for (const auto& c : casos) {
    const bool contribuicoes = c.tipo == TipoArquivo::Contribuicoes;
    Linhas l = contribuicoes ? kContribuicoes : kIcms;
    Trocar(l, "C100", 1, c.operacao);
    Trocar(l, "C100", 9, c.emissao);
    const int linha = Trocar(l, "C100", 10, c.entradaSaida);
    std::string achadas;
    for (const conferencia::Falha& f : ConferirLinhas(l).falhas)
      if (f.linha == linha && (f.campo == "DT_DOC" || f.campo == "DT_E_S")) achadas += f.regra + " " + f.campo + ";";
    EXPECT_EQ(achadas, c.falhas) << c.caso;
  }
}

// A number fits its field by the guide's size, which counts the comma, and decimals: N 6,2 takes at most 999,99,
// written with fewer decimals or none as well; a field without size takes any integer part, never more decimals.
TEST(Conferidor, ANumberMustFitTheSizeAndDecimalsOfItsField) {
  const struct {
    const char* caso;
    TipoArquivo tipo;
    const char* reg;
    size_t campo;  // 1 = first after the code
    const char* nome;
    const char* valor;
    const char* falha;  // what the refusal says; "" none
  } casos[] = {
      {"alíquota de 1800", TipoArquivo::IcmsIpi, "C170", 13, "ALIQ_ICMS", "1800,00", "no máximo 999,99"},
      {"alíquota de 1800 sem decimais", TipoArquivo::IcmsIpi, "C190", 3, "ALIQ_ICMS", "1800", "no máximo 999,99"},
      {"a maior alíquota", TipoArquivo::IcmsIpi, "C170", 13, "ALIQ_ICMS", "999,99", ""},
      {"alíquota de três decimais", TipoArquivo::IcmsIpi, "C170", 13, "ALIQ_ICMS", "18,005", "admite 2"},
      {"alíquota do cadastro do item", TipoArquivo::IcmsIpi, "0200", 11, "ALIQ_ICMS", "1800,00", "no máximo 999,99"},
      {"quantidade do item com cinco decimais", TipoArquivo::IcmsIpi, "C170", 4, "QTD", "5,12345", ""},
      {"quantidade do item com seis decimais", TipoArquivo::IcmsIpi, "C170", 4, "QTD", "5,123456", "admite 5"},
      {"quantidade do inventário com quatro decimais", TipoArquivo::IcmsIpi, "H010", 3, "QTD", "10,1234",
       "admite 3"},
      {"valor sem limite de caracteres", TipoArquivo::IcmsIpi, "C170", 6, "VL_ITEM", "123456789012,00", ""},
      {"valor com três decimais", TipoArquivo::IcmsIpi, "C170", 6, "VL_ITEM", "60,001", "admite 2"},
      {"alíquota do PIS de quatro decimais", TipoArquivo::Contribuicoes, "C170", 26, "ALIQ_PIS", "999,9999", ""},
      {"alíquota do PIS de 1000", TipoArquivo::Contribuicoes, "C170", 26, "ALIQ_PIS", "1000,0000",
       "no máximo 999,9999"},
      {"receita consolidada com três decimais", TipoArquivo::Contribuicoes, "C181", 3, "VL_ITEM", "200,001",
       "admite 2"},
  };
  for (const auto& c : casos) {
    Linhas l = c.tipo == TipoArquivo::Contribuicoes ? kContribuicoes : kIcms;
    const int linha = Trocar(l, c.reg, c.campo, c.valor);
    std::string achadas;
    for (const conferencia::Falha& f : ConferirLinhas(l).falhas)
      if (f.linha == linha && f.campo == c.nome && (f.regra == "tamanho" || f.regra == "numero"))
        achadas += f.regra + ": " + f.texto + ";";
    if (*c.falha) {
      EXPECT_NE(achadas.find(std::string("tamanho: \"") + c.valor + "\""), std::string::npos) << c.caso << ": " << achadas;
      EXPECT_NE(achadas.find(c.falha), std::string::npos) << c.caso << ": " << achadas;
    } else {
      EXPECT_EQ(achadas, "") << c.caso;
    }
  }
  // The size of the numbers is part of the tables: one without size, or a size no form has, is a fault of them.
  using conferencia::Leiaute;
  const std::vector<Leiaute::Linha> linhas = {{"0000", "", 0, 999, true, {{0, "VL_DOC ALIQ_ICMS"}}}};
  EXPECT_NO_THROW(Leiaute(TipoArquivo::IcmsIpi, linhas, {}, {}, {{"VL_DOC", 0, 2}, {"0000 ALIQ_ICMS", 6, 2}}));
  EXPECT_THROW(Leiaute(TipoArquivo::IcmsIpi, linhas, {}, {}, {{"VL_DOC", 0, 2}}), std::logic_error);
  EXPECT_THROW(Leiaute(TipoArquivo::IcmsIpi, linhas, {}, {}, {{"VL_DOC", 0, 2}, {"ALIQ_ICMS", 6, 2}, {"VL_X", 0, 2}}),
               std::logic_error);
}

// Revenue of CST 01, 02, 03 or 05 in blocks A, C, D or F wants the contribution rows of block M, M210 for the
// PIS/Pasep and M610 for the COFINS: a file without any is refused as a whole, and the failure names the first line
// of that revenue, said "(no arquivo)" in the report, as the save says it, not on a line 0. A file whose revenue is of
// other CSTs wants none.
TEST(Conferidor, RevenueThatBearsTheContributionWantsItsRowsInBlockM) {
  const auto sem = [](Linhas l, const std::string& reg) {
    l.erase(l.begin() + (Numero(l, reg) - 1));
    return l;
  };
  const auto exigidas = [](const Linhas& l) {
    std::string r;
    for (const conferencia::Falha& f : ConferirLinhas(l).falhas)
      if (f.regra == "M210" || f.regra == "M610") r += std::to_string(f.linha) + " " + f.reg + ": " + f.texto + ";";
    return r;
  };
  const int c181 = Numero(kContribuicoes, "C181"), c185 = Numero(kContribuicoes, "C185");
  EXPECT_EQ(exigidas(kContribuicoes), "");
  EXPECT_EQ(exigidas(sem(kContribuicoes, "M210")),
            "0 M210: nenhum registro M210, que o validador exige havendo receita de CST 01, 02, 03 ou 05 no CST_PIS (a "
            "primeira é a linha " + std::to_string(c181) + ", registro C181);");
  EXPECT_EQ(exigidas(sem(sem(kContribuicoes, "M210"), "M610")),
            "0 M210: nenhum registro M210, que o validador exige havendo receita de CST 01, 02, 03 ou 05 no CST_PIS (a "
            "primeira é a linha " + std::to_string(c181) + ", registro C181);0 M610: nenhum registro M610, que o "
            "validador exige havendo receita de CST 01, 02, 03 ou 05 no CST_COFINS (a primeira é a linha " +
            std::to_string(c185) + ", registro C185);");
  const std::string relatorio = ConferirLinhas(sem(kContribuicoes, "M210")).Relatorio();
  EXPECT_NE(relatorio.find("  [M210] nenhum registro M210, que o validador exige havendo receita de CST 01, 02, 03 ou "
                           "05 no CST_PIS (a primeira é a linha " + std::to_string(c181) + ", registro C181) (no "
                           "arquivo)\n"),
            std::string::npos)
      << relatorio;
  EXPECT_EQ(relatorio.find("linha 0"), std::string::npos) << relatorio;
  // The same sales at the zero rate (CST 06): no row is wanted.
  Linhas zero = sem(sem(kContribuicoes, "M210"), "M610");
  Trocar(zero, "C181", 1, "06");
  Trocar(zero, "C185", 1, "06");
  EXPECT_EQ(exigidas(zero), "");
}

// A check only counted (Opcoes::soContar) lists none of its failures: each group of register and field keeps its
// count of lines and its first line, named as a listed one is; the other checks list theirs as ever.
TEST(Conferidor, AChecksFailuresCanBeOnlyCounted) {
  Linhas l = kContribuicoes;
  const int c170 = Trocar(l, "C170", 36, "");
  const int c181 = Trocar(l, "C181", 10, "");
  Trocar(l, "C185", 10, "");
  Repetir(l, "C185", "C190");
  Trocar(l, "0200", 2, "");
  conferencia::Opcoes opcoes;
  opcoes.soContar = {"conta_contabil"};
  const Resultado listadas = ConferirLinhas(l), contadas = Conferir(Texto(l), opcoes);
  EXPECT_EQ(std::count_if(listadas.falhas.begin(), listadas.falhas.end(),
                          [](const conferencia::Falha& f) { return f.regra == "conta_contabil"; }),
            4);
  EXPECT_TRUE(listadas.contadas.empty());
  EXPECT_FALSE(contadas.Tem("conta_contabil")) << contadas.Relatorio();
  EXPECT_TRUE(contadas.Tem("obrigatorio")) << contadas.Relatorio();
  std::string grupos;
  for (const auto& [grupo, c] : contadas.contadas)
    grupos += std::get<0>(grupo) + " " + std::get<1>(grupo) + " " + std::get<2>(grupo) + " " +
              std::to_string(c.linhas) + " " + std::to_string(c.primeira.linha) + " " + c.primeira.documento + ";";
  EXPECT_EQ(grupos, "conta_contabil C170 COD_CTA 1 " + std::to_string(c170) + " 123;conta_contabil C181 COD_CTA 1 " +
                        std::to_string(c181) + " ;conta_contabil C185 COD_CTA 2 " + std::to_string(c181 + 1) + " ;");
  const auto& c181s = contadas.contadas.at({"conta_contabil", "C181", "COD_CTA"}).primeira;
  EXPECT_EQ(c181s.codigos, std::vector<std::string>{"P1"});
}

// Each row that block M reads against its base times its rate: the row of one item within a cent, a consolidation
// within a cent and a tenth of a cent for every real of its items; quantity times rate per unit likewise.
TEST(Conferidor, OwnPISAndCOFINSOfEachRowAgainstItsBaseTimesItsRate) {
  const struct {
    const char* nome;
    std::function<int(Linhas&)> mudar;  // returns the line changed
    const char* campo;                  // the field that fails; null: the line passes
  } casos[] = {
      {"item a um centavo", [](Linhas& l) { return Trocar(l, "C170", 29, "1,66"); }, nullptr},
      {"item a dois centavos", [](Linhas& l) { return Trocar(l, "C170", 35, "7,62"); }, "VL_COFINS"},
      {"conta de energia a dois centavos", [](Linhas& l) { return Trocar(l, "C501", 6, "1,63"); }, "VL_PIS"},
      {"consolidação dentro do arredondamento dos itens (21 centavos em 200,00)",
       [](Linhas& l) { return Trocar(l, "C181", 9, "3,51"); }, nullptr},
      {"consolidação além do arredondamento dos itens", [](Linhas& l) { return Trocar(l, "C181", 9, "3,52"); },
       "VL_PIS"},
      {"consolidação de uma aquisição", [](Linhas& l) { return Trocar(l, "C195", 10, "7,00"); }, "VL_COFINS"},
      {"consolidação por quantidade", [](Linhas& l) {
         const int n = Trocar(l, "C181", 7, "100,000");  // 100 units at 0,0330: 3,30
         Trocar(l, "C181", 8, "0,0330");
         Trocar(l, "C181", 9, "6,60");  // and the base at 1,65 %: 6,60 in all
         return n;
       },
       nullptr},
      {"consolidação por quantidade sem o valor da quantidade", [](Linhas& l) {
         const int n = Trocar(l, "C181", 7, "100,000");
         Trocar(l, "C181", 8, "0,0330");
         return n;
       },
       "VL_PIS"},
  };
  for (const auto& c : casos) {
    Linhas l = kContribuicoes;
    const int linha = c.mudar(l);
    const Resultado r = ConferirLinhas(l);
    std::vector<std::string> campos;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "base_aliquota") {
        EXPECT_EQ(f.linha, linha) << c.nome;
        campos.push_back(f.campo);
      }
    EXPECT_EQ(campos, c.campo ? std::vector<std::string>{c.campo} : std::vector<std::string>{}) << c.nome << ":\n"
                                                                                                 << r.Relatorio();
  }
}

// A document's tax totals (C100 fields 21 to 25) against the sums of its C190: each that differs fails on its own
// field; VL_DOC against the VL_OPR sum draws only the validator's warning, no failure.
TEST(Conferidor, TheTaxTotalsOfADocumentAgainstItsAnalyticRowsButNotItsValue) {
  const struct {
    int campo;          // index of the C100 field changed
    const char* nome;   // the field that fails; null: none
  } casos[] = {{11, nullptr}, {20, "VL_BC_ICMS"}, {21, "VL_ICMS"}, {22, "VL_BC_ICMS_ST"}, {23, "VL_ICMS_ST"},
               {24, "VL_IPI"}};
  for (const auto& c : casos) {
    Linhas l = kIcms;
    const int linha = Trocar(l, "C100", c.campo, "101,01");
    const Resultado r = ConferirLinhas(l);
    std::vector<std::string> campos;
    for (const conferencia::Falha& f : r.falhas) {
      EXPECT_EQ(f.linha, linha) << f.texto;
      campos.push_back(f.campo);
    }
    EXPECT_EQ(campos, c.nome ? std::vector<std::string>{c.nome} : std::vector<std::string>{})
        << "campo " << c.campo << ":\n" << r.Relatorio();
  }
}

// An industry's month whose own NF-e (CFOP 5102) carry IPI: E510 that holds the entries only, and E520 that debits
// nothing and carries the entries' credit, is refused once, on the E500, naming the side and the CFOP whose sums
// differ; with the exits' E510 and E520's debit it passes. A cancelled document books nothing: its C190 counts on
// neither side.
TEST(Conferidor, TheIpiOfEachSideOfE510IsThatOfTheDocumentsC190) {
  Linhas l = kIcms;
  Trocar(l, "C100", 24, "8629,58");
  Trocar(l, "C170", 19, "00");
  Trocar(l, "C170", 23, "8629,58");
  Trocar(l, "C190", 10, "8629,58");
  Trocar(l, "C100", 24, "2930,40", 1);
  Trocar(l, "C190", 10, "2930,40", 1);
  Trocar(l, "E510", 5, "8629,58");
  const int e500 = Numero(l, "E500");
  Trocar(l, "E520", 3, "8629,58");
  Trocar(l, "E520", 6, "8629,58");
  const Resultado hoje = ConferirLinhas(l);
  ASSERT_EQ(hoje.falhas.size(), 1u) << hoje.Relatorio();
  const conferencia::Falha& f = hoje.falhas.front();
  EXPECT_EQ(f.linha, e500);
  EXPECT_EQ(f.reg, "E510");
  EXPECT_EQ(f.campo, "VL_IPI");
  EXPECT_EQ(f.texto, "os E510 de saída (CFOP 5, 6 e 7) somam VL_IPI 0,00; os C190 de saída (CFOP 5, 6 e 7) somam "
                     "2930,40 (CFOP 5102: E510 0,00, C190 2930,40)");

  // Mended as the assessment works it out: the exits' IPI in E510 and debited in E520.
  InserirAntes(l, "E520", "|E510|5102|50|100,00|100,00|2930,40|");
  Trocar(l, "E520", 2, "2930,40");
  Trocar(l, "E520", 6, "5699,18");
  Linhas corpo;  // block 9 and the closers counted again
  for (const std::string& linha : l)
    if (linha[1] != '9' && Reg(linha).substr(1) != "990") corpo.push_back(linha);
  l = Montar(corpo);
  EXPECT_TRUE(ConferirLinhas(l).falhas.empty()) << ConferirLinhas(l).Relatorio();

  // Cancelled, the exit books nothing: this E510 must not hold its IPI.
  Trocar(l, "C100", 5, "02", 1);
  const Resultado cancelado = ConferirLinhas(l);
  EXPECT_TRUE(std::any_of(cancelado.falhas.begin(), cancelado.falhas.end(), [&](const conferencia::Falha& x) {
    return x.regra == "E510" && x.linha == Numero(l, "E500") &&
           x.texto.find("(CFOP 5102: E510 2930,40, C190 0,00)") != std::string::npos;
  })) << cancelado.Relatorio();
}

// The exit an export (CFOP 7102) with IPI: consolidated in E510 beside its C190, but E520 debits the E510 of CFOP 5 and
// 6 alone, as the guide has it; one that debits the export is refused on VL_DEB_IPI.
TEST(Conferidor, E520DebitsTheIpiOfCfop5And6AloneNotThatOfAnExport) {
  Linhas corpo;
  {
    Linhas l = kIcms;
    Trocar(l, "C100", 24, "3,00", 1);
    Trocar(l, "C190", 2, "7102", 1);
    Trocar(l, "C190", 10, "3,00", 1);
    InserirAntes(l, "E520", "|E510|7102|50|100,00|100,00|3,00|");
    for (const std::string& linha : l)
      if (linha[1] != '9' && Reg(linha).substr(1) != "990") corpo.push_back(linha);
  }
  Linhas l = Montar(corpo);
  EXPECT_TRUE(ConferirLinhas(l).falhas.empty()) << ConferirLinhas(l).Relatorio();

  Trocar(l, "E520", 2, "3,00");
  const int e520 = Trocar(l, "E520", 7, "3,00");
  const Resultado r = ConferirLinhas(l);
  ASSERT_EQ(r.falhas.size(), 1u) << r.Relatorio();
  EXPECT_EQ(r.falhas.front().linha, e520);
  EXPECT_EQ(r.falhas.front().campo, "VL_DEB_IPI");
  EXPECT_EQ(r.falhas.front().texto, "informa 3,00; a soma de VL_IPI dos E510 de saída de CFOP 5 e 6 dá 0,00");
}

// The June sample with a customer's return of goods sold with ST, which the company issued itself (CFOP 1410,
// 117,40 of ST), and the ST assessment of SP and of RJ, where a supplier's return (CFOP 2411, 20,00 of ST) comes from;
// `devolucaoSP` and `devolucaoRJ` the VL_DEVOL_ST of each E210.
Linhas ComDevolucoes(const std::string& devolucaoSP, const std::string& devolucaoRJ) {
  Linhas corpo;
  Linhas l = kIcms;
  InserirAntes(l, "0190", "|0150|000003|FORNECEDOR RIO|1058|11444777000161|||3304557||AV BRASIL|300||CENTRO|");
  // Fields 08 to 15: nothing retained, the returns carried.
  const auto credito = [](const std::string& devolucao) { return "0,00|0,00|0,00|0,00|0,00|0,00|" + devolucao + "|0,00|"; };
  for (const std::string& linha : {
           std::string("|C100|0|0|000002|55|00|1|457|35230611222333000181550010000004571000000038|20062023|20062023|"
                       "1117,40|0|0,00|0,00|1000,00|9|0,00|0,00|0,00|0,00|0,00|1000,00|117,40|0,00|0,00|0,00|0,00|0,00|"),
           std::string("|C190|010|1410|0,00|1117,40|0,00|0,00|1000,00|117,40|0,00|0,00||"),
           std::string("|C100|0|1|000003|01|00|1|88||21062023|22062023|220,00|0|0,00|0,00|200,00|9|0,00|0,00|0,00|0,00|"
                       "0,00|200,00|20,00|0,00|0,00|0,00|0,00|0,00|"),
           std::string("|C190|010|2411|0,00|220,00|0,00|0,00|200,00|20,00|0,00|0,00||")})
    InserirAntes(l, "C400", linha);
  InserirAntes(l, "E500", "|E200|RJ|01062023|30062023|");
  InserirAntes(l, "E500", "|E210|1|0,00|" + devolucaoRJ + "|0,00|0,00|0,00|" + credito(devolucaoRJ));
  InserirAntes(l, "E500", "|E200|SP|01062023|30062023|");
  InserirAntes(l, "E500", "|E210|1|0,00|" + devolucaoSP + "|0,00|0,00|0,00|" + credito(devolucaoSP));
  for (const std::string& linha : l)
    if (linha[1] != '9' && Reg(linha).substr(1) != "990") corpo.push_back(linha);
  return Montar(corpo);
}

// E210 VL_DEVOL_ST is the ST of the returns' C190 of its E200's state (the participant's municipality, the company's
// without one) and period: the file that leaves a return out is refused on that E210, naming the sum; a cancelled
// return books nothing, and a return of another state is that state's.
TEST(Conferidor, E210ReturnsAreTheStOfTheReturnsOfItsState) {
  const Linhas certo = ComDevolucoes("117,40", "20,00");
  EXPECT_TRUE(ConferirLinhas(certo).falhas.empty()) << ConferirLinhas(certo).Relatorio();

  // What the checker says of the n-th E210 (0 RJ's, 1 SP's).
  const auto falha = [](int e210, const std::string& informa, const std::string& soma) {
    return std::make_pair(e210, "informa " + informa + "; a soma de VL_ICMS_ST dos C190 de devolução com ST (CFOP "
                                "1410, 1411, 1414, 1415, 1660, 1661, 1662, 2410, 2411, 2414, 2415, 2660, 2661 e 2662) "
                                "dos documentos de " + std::string(e210 ? "SP" : "RJ") +
                                " de 01/06/2023 a 30/06/2023 dá " + soma);
  };
  // The n-th added return (0 the customer's, 1 the supplier's) changed in field `i` of its C100.
  const auto mudada = [](int n, size_t i, const std::string& valor) {
    Linhas l = ComDevolucoes("117,40", "20,00");
    Trocar(l, "C100", i, valor, 2 + n);
    return l;
  };
  const struct {
    const char* nome;
    Linhas arquivo;
    std::vector<std::pair<int, std::string>> falhas;
  } casos[] = {
      {"a devolução deixada fora", ComDevolucoes("0,00", "20,00"), {falha(1, "0,00", "117,40")}},
      {"as duas no E210 de SP", ComDevolucoes("137,40", "0,00"),
       {falha(0, "0,00", "20,00"), falha(1, "137,40", "117,40")}},
      {"a devolução cancelada", mudada(0, 5, "02"), {falha(1, "117,40", "0,00")}},
      {"a do cliente de SP dada ao fornecedor do RJ", mudada(0, 3, "000003"),
       {falha(0, "20,00", "137,40"), falha(1, "117,40", "0,00")}},
      {"a do fornecedor sem participante, da UF da empresa", mudada(1, 3, ""),
       {falha(0, "20,00", "0,00"), falha(1, "117,40", "137,40")}},
      {"a do fornecedor entrada em julho", mudada(1, 10, "01072023"), {falha(0, "20,00", "0,00")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Resultado r = ConferirLinhas(c.arquivo);
    std::vector<std::pair<int, std::string>> falhas;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "E210") {
        EXPECT_EQ(f.reg, "E210");
        EXPECT_EQ(f.campo, "VL_DEVOL_ST");
        falhas.emplace_back(f.linha == Numero(c.arquivo, "E210", 1) ? 1 : f.linha == Numero(c.arquivo, "E210") ? 0 : -1,
                            f.texto);
      }
    EXPECT_EQ(falhas, c.falhas) << r.Relatorio();
  }
}

// E210's balance by the guide's expressions (fields 11, 13 and 14): SP's E210 of the sample above, its returns
// (117,40) against a retention, with what the checker says of each balance field it holds wrongly.
TEST(Conferidor, E210BalanceFollowsItsDebitsAndCredits) {
  // SP's E210 with fields 07 (retention), 10 (balance due), 11 (deductions), 12 (to pay) and 13 (credit carried).
  const auto sp = [](const char* retencao, const char* devedor, const char* deducoes, const char* recolher,
                     const char* transportar) {
    Linhas l = ComDevolucoes("117,40", "20,00");
    const std::pair<size_t, const char*> campos[] = {{7, retencao}, {10, devedor}, {11, deducoes}, {12, recolher},
                                                     {13, transportar}};
    for (const auto& [i, valor] : campos) Trocar(l, "E210", i, valor, 1);
    return l;
  };
  const struct {
    const char* nome;
    Linhas arquivo;
    std::vector<std::string> falhas;  // "CAMPO: texto", in the file's order
  } casos[] = {
      {"saldo devedor", sp("200,00", "82,60", "0,00", "82,60", "0,00"), {}},
      {"saldo credor", sp("100,00", "0,00", "0,00", "0,00", "17,40"), {}},
      {"dedução do saldo devedor", sp("200,00", "82,60", "2,60", "80,00", "0,00"), {}},
      {"devolução esquecida no saldo", sp("200,00", "200,00", "0,00", "200,00", "0,00"),
       {"VL_SLD_DEV_ANT_ST: informa 200,00; os débitos (VL_RETENCAO_ST, VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST) menos os "
        "créditos (VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST), ou zero dá "
        "82,60"}},
      {"crédito não transportado", sp("100,00", "0,00", "0,00", "0,00", "0,00"),
       {"VL_SLD_CRED_ST_TRANSPORTAR: informa 0,00; os créditos e as deduções (VL_DEDUCOES_ST) menos os débitos, ou "
        "zero dá 17,40"}},
      {"a recolher sem a dedução", sp("200,00", "82,60", "2,60", "82,60", "0,00"),
       {"VL_ICMS_RECOL_ST: informa 82,60; VL_SLD_DEV_ANT_ST menos VL_DEDUCOES_ST dá 80,00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Resultado r = ConferirLinhas(c.arquivo);
    std::vector<std::string> falhas;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "E210") {
        EXPECT_EQ(f.linha, Numero(c.arquivo, "E210", 1));
        falhas.push_back(f.campo + ": " + f.texto);
      }
    EXPECT_EQ(falhas, c.falhas) << r.Relatorio();
  }
}

// The rule of ICMS without a tax of its own follows each register: an exit's item and a CF-e's total of the CSTs it
// lists fail on each of base, rate and ICMS; an entry's item keeps the supplier's values, and CST 030 is not in the
// CF-e's list.
TEST(Conferidor, ACstWithoutOwnIcmsFailsOnlyWhereItsRegisterSaysSo) {
  const struct {
    const char* nome;
    std::function<void(Linhas&)> mudar;
    int falhas;  // icms_proprio failures: one per field not 0
  } casos[] = {
      {"entrada de CST 060 com os valores do fornecedor", [](Linhas& l) { Trocar(l, "C170", 9, "060"); }, 0},
      {"saída de CST 060 com base, alíquota e ICMS",
       [](Linhas& l) {
         Trocar(l, "C100", 1, "1");
         Trocar(l, "C170", 9, "060");
       },
       3},
      {"saída de CST 041 sem ICMS",
       [](Linhas& l) {
         Trocar(l, "C100", 1, "1");
         Trocar(l, "C170", 9, "041");
         Trocar(l, "C170", 12, "0,00");
         Trocar(l, "C170", 13, "0,00");
         Trocar(l, "C170", 14, "0,00");
       },
       0},
      {"CF-e de CST 030 com alíquota",
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         InserirAntes(l, "C990", "|C850|030|5405|18,00|30,00|30,00|5,40||");
       },
       0},
      {"CF-e de CST 040 com alíquota",
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         InserirAntes(l, "C990", "|C850|040|5405|18,00|30,00|30,00|5,40||");
       },
       3},
  };
  for (const auto& c : casos) {
    Linhas l = kIcms;
    c.mudar(l);
    const Resultado r = ConferirLinhas(l);
    EXPECT_EQ(std::count_if(r.falhas.begin(), r.falhas.end(),
                            [](const conferencia::Falha& f) { return f.regra == "icms_proprio"; }),
              c.falhas)
        << c.nome << ":\n" << r.Relatorio();
  }
}

// The rules that want a value above zero, or a field empty, hold only where the guides state them: a reduction's
// counters, a CF-e's total of full taxation (C850, not the day's C890 nor CST 020), a credit's quantity outside
// the codes that take one, an import's document without its declaration.
TEST(Conferidor, ZerosAndQuantitiesFailOnlyWhereTheGuidesSaySo) {
  const TipoArquivo I = TipoArquivo::IcmsIpi, P = TipoArquivo::Contribuicoes;
  const struct {
    const char* nome;
    TipoArquivo tipo;
    std::function<void(Linhas&)> mudar;
    const char* regra;
    int falhas;
  } casos[] = {
      {"redução Z com contadores", I, [](Linhas&) {}, "C405", 0},
      {"redução Z sem nenhum contador: uma falha", I,
       [](Linhas& l) {
         Trocar(l, "C405", 2, "000");
         Trocar(l, "C405", 3, "000000");
         Trocar(l, "C405", 4, "000000");
       },
       "C405", 1},
      {"CF-e de CST 020 com base zero", I,
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         InserirAntes(l, "C990", "|C850|020|5102|18,00|30,00|0,00|0,00||");
       },
       "icms_tributado", 0},
      {"CF-e de CST 000 tributado", I,
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|5,40|0,00|0,00|");
         InserirAntes(l, "C990", "|C850|000|5102|18,00|30,00|30,00|5,40||");
       },
       "icms_tributado", 0},
      {"CF-e de CST 000 sem alíquota", I,
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         InserirAntes(l, "C990", "|C850|000|5102||30,00|30,00|0,00||");
       },
       "icms_tributado", 1},
      {"quantidade no crédito 108", P,
       [](Linhas& l) {
         Trocar(l, "M100", 1, "108");
         Trocar(l, "M100", 5, "26,180");
         Trocar(l, "M100", 6, "0,0000");
       },
       "quantidade_credito", 0},
      {"crédito 101 sem quantidade", P, [](Linhas&) {}, "quantidade_credito", 0},
      {"importação com C120", P,
       [](Linhas& l) {
         Trocar(l, "C170", 10, "3102");
         InserirAntes(l, "C170", "|C120|0|2400000001|1,65|7,60||");
       },
       "C120", 0},
      {"importação cancelada", P,
       [](Linhas& l) {
         Trocar(l, "C170", 10, "3102");
         Trocar(l, "C100", 5, "02");
       },
       "C120", 0},
      // A service imported wants its A120 whatever its CST, once a document; one of the domestic market does not.
      {"serviço importado de CST sem crédito", P, [](Linhas& l) { ItemDeServico(l, "70", "1"); }, "A120", 1},
      {"dois serviços importados num documento: uma falha", P,
       [](Linhas& l) {
         ItemDeServico(l, "50", "1");
         InserirAntes(l, "A990", "|A170|2|P1||100,00|0,00||1|70|0,00|0,0000|0,00|70|0,00|0,0000|0,00|1.1.3.01||");
       },
       "A120", 1},
      {"serviço importado com A120", P,
       [](Linhas& l) {
         ItemDeServico(l, "50", "1");
         InserirAntes(l, "A170", "|A120|100,00|100,00|1,65|05032021|100,00|7,60|05032021|0|");
       },
       "A120", 0},
      {"serviço do mercado interno", P, [](Linhas& l) { ItemDeServico(l, "50", "0"); }, "A120", 0},
      {"serviço importado cancelado", P,
       [](Linhas& l) {
         ItemDeServico(l, "50", "1");
         Trocar(l, "A100", 4, "02");
       },
       "A120", 0},
      // A nature other than 13 may leave its credit undescribed.
      {"crédito de natureza 13 descrito", P,
       [](Linhas& l) {
         Trocar(l, "M105", 1, "13");
         Trocar(l, "M105", 9, "CONTA DE AGUA (MODELO 29)");
       },
       "credito_descricao", 0},
      {"crédito de natureza 01 sem descrição", P, [](Linhas&) {}, "credito_descricao", 0},
  };
  for (const auto& c : casos) {
    Linhas l = c.tipo == TipoArquivo::IcmsIpi ? kIcms : kContribuicoes;
    c.mudar(l);
    const Resultado r = ConferirLinhas(l);
    EXPECT_EQ(std::count_if(r.falhas.begin(), r.falhas.end(),
                            [&](const conferencia::Falha& f) { return f.regra == c.regra; }),
              c.falhas)
        << c.nome << ":\n" << r.Relatorio();
  }
}

// From November 2017 a line of revenue or credit without its account (COD_CTA) fails, on the non-cumulative regime
// and on the cumulative one by accrual (IND_REG_CUM 2, or 9 for the detailed form); by cash, and before, it passes.
// The C170 of the sample loses its account.
TEST(Conferidor, AnAccountIsAskedFromNovember2017OnTheRegimesThatTakeOne) {
  const struct {
    const char* nome;
    const char* abertura;  // the 0110 line
    const char* periodo;   // COD_VER, DT_INI and DT_FIN; null: March 2021
    const char* regime;    // as the failure names it; null: no failure
  } casos[] = {
      {"não cumulativo", "|0110|1|1|1||", nullptr, "não cumulativo"},
      {"não cumulativo e cumulativo", "|0110|3|1|1||", nullptr, "não cumulativo e cumulativo"},
      {"cumulativo por competência", "|0110|2|||2|", nullptr, "cumulativo por competência"},
      {"cumulativo por competência, detalhado", "|0110|2|||9|", nullptr, "cumulativo por competência"},
      {"cumulativo por caixa", "|0110|2|||1|", nullptr, nullptr},
      {"outubro de 2017", "|0110|1|1|1||", "003 01102017 31102017", nullptr},
      {"novembro de 2017", "|0110|1|1|1||", "003 01112017 30112017", "não cumulativo"},
  };
  for (const auto& c : casos) {
    Linhas l = kContribuicoes;
    l[size_t(Numero(l, "0110") - 1)] = c.abertura;
    if (c.periodo) {
      const std::string p = c.periodo;
      Periodo(l, p.substr(0, 3), p.substr(4, 8), p.substr(13, 8));
    }
    const int c170 = Numero(l, "C170");
    auto campos = Campos(l[size_t(c170 - 1)]);
    campos.back().clear();
    l[size_t(c170 - 1)] = Juntar(campos);
    const Resultado r = ConferirLinhas(l);
    std::vector<const conferencia::Falha*> semConta;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "conta_contabil") semConta.push_back(&f);
    if (!c.regime) {
      EXPECT_TRUE(semConta.empty()) << c.nome << ":\n" << r.Relatorio();
      continue;
    }
    ASSERT_EQ(semConta.size(), 1u) << c.nome << ":\n" << r.Relatorio();
    EXPECT_EQ(semConta[0]->linha, c170) << c.nome;
    EXPECT_EQ(semConta[0]->campo, "COD_CTA") << c.nome;
    EXPECT_NE(semConta[0]->texto.find(std::string("no regime ") + c.regime), std::string::npos)
        << c.nome << ": " << semConta[0]->texto;
  }
}

// A failure names the row a person knows it by: the document it belongs to, else the codes of its row.
TEST(Conferidor, FailuresNameTheirDocumentOrTheCodesOfTheirRow) {
  const struct {
    const char* nome;
    TipoArquivo tipo;
    std::function<int(Linhas&)> quebrar;
    const char* campo;
    const char* documento;
    std::vector<std::string> codigos;
  } casos[] = {
      {"item de uma nota", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "C170", 5, ""); }, "UNID", "123",
       {}},
      {"a própria nota", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "C100", 3, "", 1); }, "COD_PART",
       "456", {}},
      {"item do cadastro", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "0200", 2, ""); }, "DESCR_ITEM", "",
       {"P1"}},
      {"unidade", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "0190", 2, ""); }, "DESCR", "", {"UN"}},
      {"participante, pelo código e pelo nome", TipoArquivo::IcmsIpi,
       [](Linhas& l) { return Trocar(l, "0150", 9, ""); }, "END", "", {"000001", "FORNECEDOR LTDA"}},
      {"inventário", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "H010", 2, ""); }, "UNID", "",
       {"P1", "1.1.3.01"}},
      {"total de uma redução Z, pela redução", TipoArquivo::IcmsIpi,
       [](Linhas& l) { return Trocar(l, "C490", 2, "0000"); }, "CFOP", "", {"100"}},
      {"consolidação de um item", TipoArquivo::Contribuicoes, [](Linhas& l) { return Trocar(l, "C180", 1, "99"); },
       "COD_MOD", "", {"P1"}},
      {"PIS de um item de nota", TipoArquivo::Contribuicoes, [](Linhas& l) { return Trocar(l, "C170", 29, "2,00"); },
       "VL_PIS", "123", {}},
      {"Cofins de uma consolidação sem conta, pelo item", TipoArquivo::Contribuicoes,
       [](Linhas& l) {
         Trocar(l, "C185", 10, "");
         return Trocar(l, "C185", 9, "20,00");
       },
       "VL_COFINS", "", {"P1"}},
      {"um registro único do arquivo", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "0005", 6, ""); },
       "BAIRRO", "", {}},
      {"tanque, pelo número", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "1310", 6, "0,000"); },
       "ESTQ_ESCR", "", {"1"}},
      {"combustível do dia, pelo item", TipoArquivo::IcmsIpi, [](Linhas& l) { return Trocar(l, "1300", 7, "0,000"); },
       "ESTQ_ESCR", "", {"G1"}},
      {"última entrada, pela nota de saída", TipoArquivo::IcmsIpi,
       [](Linhas& l) {
         return InserirAntes(l, "C170", "|C176|04|77|1|01062023|000001|1,000|10,000|10,000|" + std::string(19, '|'), 1);
       },
       "COD_MOD_ULT_E", "123", {}},
      {"total de um CF-e, pelo seu número", TipoArquivo::IcmsIpi,
       [](Linhas& l) {
         InserirAntes(l, "C990", "|C800|59|00|123456||30,00||||900012345||0,00|30,00|0,00|0,00|0,00|0,00|");
         return InserirAntes(l, "C990", "|C850|060|5405|18,00|30,00|0,00|0,00||");
       },
       "ALIQ_ICMS", "123456", {}},
      {"redução Z de contador zero, pela impressora", TipoArquivo::IcmsIpi,
       [](Linhas& l) { return Trocar(l, "C405", 3, "000000"); }, "CRZ", "", {"FAB123"}},
      {"redução Z de CRO zero e CRZ informado, pela impressora", TipoArquivo::IcmsIpi,
       [](Linhas& l) { return Trocar(l, "C405", 2, "000"); }, "CRO", "", {"FAB123"}},
      {"importação sem C120, pelo documento", TipoArquivo::Contribuicoes,
       [](Linhas& l) { return Trocar(l, "C170", 10, "3102"); }, "NUM_DOC_IMP", "123", {}},
  };
  for (const auto& c : casos) {
    Linhas l = c.tipo == TipoArquivo::IcmsIpi ? kIcms : kContribuicoes;
    const int linha = c.quebrar(l);
    const Resultado r = ConferirLinhas(l);
    const auto f = std::find_if(r.falhas.begin(), r.falhas.end(),
                                [&](const conferencia::Falha& x) { return x.linha == linha && x.campo == c.campo; });
    ASSERT_NE(f, r.falhas.end()) << c.nome << ":\n" << r.Relatorio();
    EXPECT_EQ(f->documento, c.documento) << c.nome;
    EXPECT_EQ(f->codigos, c.codigos) << c.nome;
  }
  // A failure of the file as a whole names no row.
  Linhas l = kIcms;
  l.erase(l.begin() + Numero(l, "H001") - 1, l.begin() + Numero(l, "H990"));
  for (const conferencia::Falha& f : ConferirLinhas(l).falhas) {
    if (f.linha == 0) {
      EXPECT_TRUE(f.documento.empty() && f.codigos.empty()) << f.texto;
    }
  }
}

// An IPI taxpayer (IND_ATIV 0) gives the CST_IPI of each item that carries IPI, by which E510 consolidates it: an item
// with IPI or its base and without the code fails on its own line, once; with the code, without IPI, or in the file of
// a company that is no industry, it passes.
TEST(Conferidor, AnIpiTaxpayersItemWithIpiWantsItsCst) {
  const struct {
    const char* nome;
    const char* indAtiv;
    const char* cst, *base, *ipi;  // C170 fields 19, 21 and 23 of the first item
    bool falha;
  } casos[] = {
      {"IPI sem CST", "0", "", "60,00", "3,00", true},
      {"só a base sem CST", "0", "", "60,00", "0,00", true},
      {"IPI com CST", "0", "00", "60,00", "3,00", false},
      {"sem IPI nem CST", "0", "", "0,00", "0,00", false},
      {"quem não é indústria", "1", "", "60,00", "3,00", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Linhas l = kIcms;
    Trocar(l, "0000", 14, c.indAtiv);
    Trocar(l, "C170", 19, c.cst);
    Trocar(l, "C170", 21, c.base);
    const int item = Trocar(l, "C170", 23, c.ipi);
    const Resultado r = ConferirLinhas(l);
    std::vector<const conferencia::Falha*> achadas;
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == "cst_ipi") achadas.push_back(&f);
    ASSERT_EQ(achadas.size(), c.falha ? 1u : 0u) << r.Relatorio();
    if (!c.falha) continue;
    const conferencia::Falha& f = *achadas.front();
    EXPECT_EQ(f.linha, item);
    EXPECT_EQ(f.reg, "C170");
    EXPECT_EQ(f.campo, "CST_IPI");
    EXPECT_EQ(f.documento, "123");
    EXPECT_EQ(f.texto, "item com IPI (VL_BC_IPI 60,00, VL_IPI " + std::string(c.ipi) +
                           ") sem CST_IPI, que o contribuinte do IPI (IND_ATIV 0) informa e pelo qual o E510 "
                           "consolida o item");
  }
}

// A fault is the failures of one check, register and field that say the same but for the values of their lines:
// the two sides of E510 against C190, named on one line, are two; a reduction Z's counters at zero and the key they
// repeat in EFD Contribuições' individual form are two, each over its days; a CNPJ refused on two lines is one, and
// another CNPJ another. The checker's list shows each apart.
TEST(Conferidor, EachFaultIsAGroupOfItsOwn) {
  // E510 of neither side: the entries' item carries IPI under its CST, the exit's C190 too.
  Linhas icms = kIcms;
  Trocar(icms, "C170", 19, "00");
  Trocar(icms, "C170", 23, "5,00");
  Trocar(icms, "C190", 10, "5,00");
  Trocar(icms, "C100", 24, "5,00");
  Trocar(icms, "C190", 10, "7,00", 1);
  Trocar(icms, "C100", 24, "7,00", 1);
  const int e500 = Numero(icms, "E500");
  const Resultado ipi = ConferirLinhas(icms);
  std::vector<std::string> textos;
  for (const conferencia::Resultado::Grupo& g : ipi.Grupos()) {
    const conferencia::Falha& f = ipi.falhas[g.falhas.front()];
    if (f.regra != "E510") continue;
    EXPECT_EQ(g.falhas.size(), 1u);
    EXPECT_EQ(f.linha, e500);
    textos.push_back(f.texto);
  }
  EXPECT_EQ(textos, (std::vector<std::string>{
                        "os E510 de saída (CFOP 5, 6 e 7) somam VL_IPI 0,00; os C190 de saída (CFOP 5, 6 e 7) somam "
                        "7,00 (CFOP 5102: E510 0,00, C190 7,00)",
                        "os E510 de entrada (CFOP 1, 2 e 3) somam VL_IPI 0,00; os C190 de entrada (CFOP 1, 2 e 3) "
                        "somam 5,00 (CFOP 1102: E510 0,00, C190 5,00)"}))
      << ipi.Relatorio();
  const std::string lista = ipi.Relatorio(1);
  EXPECT_NE(lista.find("os E510 de saída"), std::string::npos) << lista;
  EXPECT_NE(lista.find("os E510 de entrada"), std::string::npos) << lista;

  // The individual form: three days of a printer whose counters the ERP does not keep.
  Linhas pc = kContribuicoes;
  InserirAntes(pc, "C500", "|C400|2D|MOD|FAB1|001|");
  for (const char* dia : {"01032021", "02032021", "03032021"})
    InserirAntes(pc, "C500", "|C405|" + std::string(dia) + "|000|000000|000000|1000,00|30,00|");
  // Two participants of a wrong check digit, one of them on two lines.
  Trocar(pc, "C191", 1, "44555666000180");
  InserirAntes(pc, "C195", "|C191|44555666000180|53|1102|1,00|0,00|1,00|1,6500|||0,02|1.1.3.01|");
  InserirAntes(pc, "C195", "|C191|11222333000180|51|1102|1,00|0,00|1,00|1,6500|||0,02|1.1.3.01|");
  pc = Recontar(pc);
  const int z1 = Numero(pc, "C405");
  const Resultado r = ConferirLinhas(pc);
  // The lines of each group of the reduction Z and of the CNPJ, by its check and first text, or its value.
  std::map<std::string, std::vector<int>> porFalha;
  for (const conferencia::Resultado::Grupo& g : r.Grupos()) {
    const conferencia::Falha& f = r.falhas[g.falhas.front()];
    if (f.reg != "C405" && f.regra != "documento") continue;
    std::vector<int>& linhas = porFalha[f.regra + ": " + (f.porValor ? f.valor : f.texto)];
    EXPECT_TRUE(linhas.empty()) << "dois grupos de uma só falha: " << f.texto;
    for (const size_t k : g.falhas) linhas.push_back(r.falhas[k].linha);
  }
  const std::map<std::string, std::vector<int>> esperadas = {
      {"C405: contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores que zero", {z1, z1 + 1, z1 + 2}},
      {"chave: registro C405 repetido com a mesma chave (CRO, CRZ): 000/000000, já na linha " + std::to_string(z1),
       {z1 + 1, z1 + 2}},
      {"documento: 44555666000180", {Numero(pc, "C191"), Numero(pc, "C191", 1)}},
      {"documento: 11222333000180", {Numero(pc, "C191", 2)}},
  };
  EXPECT_EQ(porFalha, esperadas) << r.Relatorio();
}

TEST(Conferidor, LineEndsAndTheLastLine) {
  std::string t = Texto(kIcms);
  const size_t fim = t.find("\r\n");
  t.erase(fim, 1);  // the first line ends in LF alone
  t.resize(t.size() - 2);  // and the last has no end at all
  const Resultado r = Conferir(t);
  std::vector<int> linhas;
  for (const auto& f : r.falhas)
    if (f.regra == "CRLF") linhas.push_back(f.linha);
  EXPECT_EQ(linhas, (std::vector<int>{1, int(kIcms.size())})) << r.Relatorio();
}

TEST(Conferidor, AFileThatCannotBeReadOrIsEmpty) {
  const Resultado ausente = conferencia::ConferirArquivo("/nao/existe.txt");
  ASSERT_EQ(ausente.falhas.size(), 1u);
  EXPECT_EQ(ausente.falhas[0].linha, 0);
  EXPECT_NE(ausente.falhas[0].texto.find("/nao/existe.txt"), std::string::npos);
  EXPECT_TRUE(Conferir("").Tem("arquivo"));
}

}  // namespace
