/*
 * Tables of constant rows that the demo generator draws names, places, fiscal codes and products
 * from. Each row holds plain C strings and ints, so every table is a constant array that needs no
 * construction at start-up. Rows refer to other tables by code: each municipality's `uf` is a
 * `sigla` of kUfs, and each product's `unidade` is a `sigla` of kUnidades. The file defines const
 * arrays at namespace scope, so each source file that includes it gets its own copy; `count` gives
 * their lengths for random picks.
 */
#pragma once
// Reference data of the demo company: places, fiscal codes, units, document models, the product catalogue and the
// word lists people and places are named from. Included by the generator only.
#include <cstddef>

namespace vireo::demo_erp::data {

// A state's two-letter code, its name and its two-digit IBGE code, kept as text.
struct UfRow { const char* sigla; const char* nome; const char* ibge; };
// The last row, "EX", stands for a participant abroad and carries no IBGE code.
const UfRow kUfs[] = {
    {"AC", "Acre", "12"}, {"AL", "Alagoas", "27"}, {"AP", "Amapá", "16"}, {"AM", "Amazonas", "13"},
    {"BA", "Bahia", "29"}, {"CE", "Ceará", "23"}, {"DF", "Distrito Federal", "53"},
    {"ES", "Espírito Santo", "32"}, {"GO", "Goiás", "52"}, {"MA", "Maranhão", "21"},
    {"MT", "Mato Grosso", "51"}, {"MS", "Mato Grosso do Sul", "50"}, {"MG", "Minas Gerais", "31"},
    {"PA", "Pará", "15"}, {"PB", "Paraíba", "25"}, {"PR", "Paraná", "41"}, {"PE", "Pernambuco", "26"},
    {"PI", "Piauí", "22"}, {"RJ", "Rio de Janeiro", "33"}, {"RN", "Rio Grande do Norte", "24"},
    {"RS", "Rio Grande do Sul", "43"}, {"RO", "Rondônia", "11"}, {"RR", "Roraima", "14"},
    {"SC", "Santa Catarina", "42"}, {"SP", "São Paulo", "35"}, {"SE", "Sergipe", "28"},
    {"TO", "Tocantins", "17"}, {"EX", "Exterior", ""}};

// `ibge` is the seven-digit municipality code as text; it begins with its state's code from kUfs,
// e.g. Campinas "3509502" under SP "35".
struct MunicipioRow { const char* uf; const char* nome; const char* ibge; };
const MunicipioRow kMunicipios[] = {
    {"SP", "Campinas", "3509502"},       {"SP", "São Paulo", "3550308"},   {"SP", "Sorocaba", "3552205"},
    {"SP", "Jundiaí", "3525904"},        {"SP", "Ribeirão Preto", "3543402"}, {"RJ", "Rio de Janeiro", "3304557"},
    {"MG", "Belo Horizonte", "3106200"}, {"MG", "Uberlândia", "3170206"}, {"PR", "Curitiba", "4106902"},
    {"RS", "Porto Alegre", "4314902"},   {"SC", "Florianópolis", "4205407"}, {"BA", "Salvador", "2927408"},
    {"GO", "Goiânia", "5208707"},        {"PE", "Recife", "2611606"}};

// A participant abroad has its street, city and country in its address line (no municipality code).
struct PaisRow { const char* nome; const char* bcen; const char* rua; const char* cidade; };
// `bcen` is kept as text so that its leading zero survives, as in "0639". The first row has no
// street or city, since a Brazilian participant's address comes from a municipality row instead.
const PaisRow kPaises[] = {{"Brasil", "1058", "", ""},
                           {"Argentina", "0639", "Avenida Corrientes", "Buenos Aires"},
                           {"Estados Unidos", "2496", "Main Street", "Miami"},
                           {"Alemanha", "0230", "Hauptstraße", "Hamburgo"},
                           {"Paraguai", "5860", "Avenida Mariscal López", "Assunção"},
                           {"Uruguai", "8451", "Avenida 18 de Julio", "Montevidéu"}};

// The code's first digit separates purchases (1, 2, 3) from sales (5, 6, 7), as the descriptions
// show. `credito` and `comercial` are flags that hold only 0 or 1.
struct CfopRow { const char* codigo; const char* descricao; int credito; int comercial; };
const CfopRow kCfops[] = {
    {"1102", "Compra para comercialização", 1, 1},
    {"1403", "Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária", 0, 1},
    {"1652", "Compra de combustível ou lubrificante para comercialização", 0, 1},
    {"1556", "Compra de material para uso ou consumo", 0, 0},
    {"1253", "Compra de energia elétrica por estabelecimento comercial", 1, 0},
    {"1303", "Aquisição de serviço de comunicação por estabelecimento comercial", 1, 0},
    {"2102", "Compra para comercialização", 1, 1},
    {"2403", "Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária", 0, 1},
    {"3102", "Compra para comercialização", 1, 1},
    {"5101", "Venda de produção do estabelecimento", 1, 1},
    {"5102", "Venda de mercadoria adquirida ou recebida de terceiros", 1, 1},
    {"5401", "Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição tributária", 1, 1},
    {"5405", "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária", 0, 1},
    {"5656", "Venda de combustível ou lubrificante adquirido ou recebido de terceiros destinado a consumidor ou usuário final", 0, 1},
    {"5929", "Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF", 0, 0},
    {"5.949", "Outra saída de mercadoria ou prestação de serviço não especificado", 0, 0},
    {"6101", "Venda de produção do estabelecimento", 1, 1},
    {"6102", "Venda de mercadoria adquirida ou recebida de terceiros", 1, 1},
    {"6403", "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituto", 1, 1},
    {"6404", "Venda de mercadoria sujeita ao regime de substituição tributária, cujo imposto já tenha sido retido anteriormente", 0, 1},
    {"6656", "Venda de combustível ou lubrificante adquirido ou recebido de terceiros destinado a consumidor ou usuário final", 0, 1},
    {"7102", "Venda de mercadoria adquirida ou recebida de terceiros", 0, 1}};

// Unit codes that ProductRow::unidade refers to; every product uses one of UN, L, KG or PC.
struct UnidadeRow { const char* sigla; const char* nome; };
const UnidadeRow kUnidades[] = {{"UN", "Unidade"}, {"L", "Litro"}, {"KG", "Quilograma"},
                                {"CX", "Caixa"},   {"PC", "Peça"},  {"MT", "Metro"}};

// Pairs of model code and name, both as text because some codes are not numeric, such as "1B" and
// "2D".
const char* const kModelos[][2] = {{"01", "Nota Fiscal modelo 1/1A"}, {"1B", "Nota Fiscal Avulsa"},
                                   {"04", "Nota Fiscal de Produtor"}, {"55", "Nota Fiscal Eletrônica"},
                                   {"65", "Nota Fiscal de Consumidor Eletrônica"}, {"2D", "Cupom Fiscal"},
                                   {"59", "Cupom Fiscal Eletrônico CF-e SAT"}, {"06", "Nota Fiscal/Conta de Energia Elétrica"},
                                   {"21", "Nota Fiscal de Serviço de Comunicação"},
                                   {"22", "Nota Fiscal de Serviço de Telecomunicação"},
                                   {"28", "Nota Fiscal/Conta de Fornecimento de Gás Canalizado"},
                                   {"29", "Nota Fiscal/Conta de Fornecimento de Água Canalizada"}};

// Products. Kind: Goods, Fuel, Component, Kit, Service.
enum class Kind { Goods, Fuel, Component, Kit, Service };
// One catalogue item, with its sale taxes and prices in the fixed scales of Numbers.h. For
// example, the first row's price4 58900 is 5.8900 per litre and its cost4 52040 is 5.2040.
struct ProductRow {
  const char* nome;
  const char* unidade;
  const char* ncm;
  const char* cest;   // "" = none
  Kind kind;
  const char* cst;    // ICMS CST of sales
  // For example, 1800 is 18.00%.
  int rate;           // ICMS rate of sales (hundredths of %)
  // For example, coffee's 3333 reduces the base by 33.33%.
  int reduction;      // base reduction for CST 020 (hundredths of %)
  const char* pisCst; // PIS and COFINS CST of sales
  int price4;         // sale price in ten-thousandths
  int cost4;          // cost in ten-thousandths
  // The ANP product code, filled only for the three Kind::Fuel rows and "" for every other row.
  const char* anp;
  // For example, 500 is 5.00% and 1000 is 10.00%.
  int ipiRate;        // IPI charged by the manufacturer (hundredths of %), 0 = none
};
// There are 21 rows. The three Kind::Component rows come just before the Kind::Kit row that groups
// them. The kit and the service both have a cost4 of 0.
const ProductRow kProducts[] = {
    {"Gasolina C comum", "L", "27101259", "0600200", Kind::Fuel, "061", 0, 0, "04", 58900, 52040, "320102001", 0},
    {"Etanol hidratado comum", "L", "22071090", "0600100", Kind::Fuel, "060", 0, 0, "04", 39900, 33150, "810101001", 0},
    {"Óleo diesel B S10", "L", "27101921", "0600500", Kind::Fuel, "061", 0, 0, "04", 61900, 55300, "820101034", 0},
    {"Refrigerante cola 2 L", "UN", "22021000", "0300700", Kind::Goods, "060", 0, 0, "04", 99000, 58000, "", 0},
    {"Água mineral sem gás 500 ml", "UN", "22011000", "0300300", Kind::Goods, "060", 0, 0, "04", 35000, 12500, "", 0},
    {"Cerveja lata 350 ml", "UN", "22030000", "0302100", Kind::Goods, "060", 0, 0, "04", 49900, 31200, "", 0},
    {"Biscoito recheado 130 g", "UN", "19053100", "", Kind::Goods, "000", 1800, 0, "01", 45000, 26000, "", 0},
    {"Salgadinho de milho 100 g", "UN", "19041000", "", Kind::Goods, "000", 1800, 0, "01", 89000, 51000, "", 0},
    {"Café torrado e moído 500 g", "UN", "09012100", "", Kind::Goods, "020", 1800, 3333, "01", 189000, 121000, "", 0},
    {"Pão de queijo congelado 1 kg", "KG", "19012000", "", Kind::Goods, "000", 1800, 0, "01", 259000, 158000, "", 0},
    {"Óleo lubrificante 5W30 1 L", "UN", "27101932", "0600700", Kind::Goods, "060", 0, 0, "04", 459000, 298000, "", 0},
    {"Aditivo para radiador 1 L", "UN", "38200000", "", Kind::Goods, "000", 1800, 0, "01", 299000, 172000, "", 500},
    {"Palheta limpador de para-brisa", "PC", "85129000", "", Kind::Goods, "000", 1800, 0, "01", 549000, 318000, "", 1000},
    {"Gelo em cubos 5 kg", "UN", "22019000", "", Kind::Goods, "040", 0, 0, "01", 150000, 62000, "", 0},
    {"Carvão vegetal 5 kg", "UN", "44029000", "", Kind::Goods, "040", 0, 0, "01", 249000, 138000, "", 0},
    {"Camiseta Posto Vireo", "UN", "61091000", "", Kind::Goods, "000", 1800, 0, "01", 590000, 310000, "", 0},
    {"Caixa para presente", "UN", "48191000", "", Kind::Component, "000", 1800, 0, "01", 120000, 45000, "", 0},
    {"Vinho tinto seco 750 ml", "UN", "22042100", "0202400", Kind::Component, "060", 0, 0, "01", 459000, 260000, "", 0},
    {"Chocolate ao leite 90 g", "UN", "18063210", "1700200", Kind::Component, "060", 0, 0, "01", 79000, 41000, "", 0},
    {"Kit presente vinho e chocolate", "UN", "22042100", "", Kind::Kit, "000", 1800, 0, "01", 990000, 0, "", 0},
    {"Lavagem simples", "UN", "00000000", "", Kind::Service, "041", 0, 0, "01", 400000, 0, "", 0},
};

// Words that are appended to product names to make product variants.
const char* const kFlavours[] = {"morango", "chocolate", "baunilha", "limão", "coco", "laranja", "uva", "maracujá",
                                 "original", "integral", "picante", "churrasco", "queijo", "zero", "light", "tradicional"};
// Given names and surnames are combined to name people.
const char* const kFirstNames[] = {"Ana", "Bruno", "Carla", "Daniel", "Eduarda", "Felipe", "Gabriela", "Henrique",
                                   "Isabela", "João", "Karina", "Lucas", "Mariana", "Nicolas", "Olívia", "Paulo",
                                   "Renata", "Sérgio", "Tatiana", "Vinícius"};
const char* const kLastNames[] = {"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira",
                                  "Lima", "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho", "Araújo", "Conceição"};
// Words used to build company names.
const char* const kCompanyWords[] = {"Comercial", "Distribuidora", "Transportes", "Atacadista", "Logística",
                                     "Indústria", "Agropecuária", "Construtora", "Serviços", "Alimentos"};
// Streets and districts used to build Brazilian addresses.
const char* const kStreets[] = {"Rua das Flores", "Avenida Brasil", "Rua XV de Novembro", "Avenida Paulista",
                                "Rua Sete de Setembro", "Rua Barão de Jaguara", "Avenida Norte-Sul",
                                "Rua Dr. Quirino", "Rodovia Dom Pedro I", "Rua José Paulino"};
const char* const kBairros[] = {"Centro", "Cambuí", "Taquaral", "Jardim Chapadão", "Vila Industrial", "Guanabara",
                                "Barão Geraldo", "Castelo"};

// Returns the length of an array as an int, so that `rng.range(0, count(a) - 1)` picks any index
// (range is inclusive at both ends). For example, count(kUfs) is 28 and count(kProducts) is 21.
template <class T, size_t N> constexpr int count(const T (&)[N]) { return int(N); }

} // namespace vireo::demo_erp::data
