// Parsing of fiscal printers' TXT files into the light registers, their counters and the broken-file messages.
#include "EcfTestSupport.h"
#include "import_ecf/USpedFiscalTXT.h"

using namespace ecftxt;
using ecftest::TPasta;

namespace {

Currency Raw(int64_t raw) { return Currency::FromRaw(raw); }

// A C400 and a C405 to hang coupon lines from.
const QStringList Abertura = {"|C400|2D|MOD|FAB|1|", "|C405|01032024|1|2|3|0|0|"};

}  // namespace

TEST(SpedFiscalTXT, ReadsEveryRegisterOfASampleFile) {
  TPasta pasta;
  TSpedFiscalTXT r;
  r.LerArquivoTXT(pasta.Copiar("ecf_caixa01.txt"));

  ASSERT_EQ(r.Registro0000.Count(), 1);
  const TRegistro0000& z = r.Registro0000[0];
  EXPECT_EQ(z.COD_VER, "017");
  EXPECT_EQ(z.COD_FIN, 0);
  EXPECT_EQ(z.DT_INI, EncodeDate(2024, 3, 1));
  EXPECT_EQ(z.DT_FIN, EncodeDate(2024, 3, 31));
  EXPECT_EQ(z.NOME, QString::fromUtf8("PADARIA PÃO DOURADO LTDA"));
  EXPECT_EQ(z.CNPJ, "12345678000195");
  EXPECT_EQ(z.CPF, "");
  EXPECT_EQ(z.UF, "SP");
  EXPECT_EQ(z.IE, "110042490114");
  EXPECT_EQ(z.COD_MUN, "3550308");
  EXPECT_EQ(z.IM, "");
  EXPECT_EQ(z.IND_PERFIL, "B");
  EXPECT_EQ(z.IND_ATIV, 1);

  const TRegistro0200List& itens = z.Registro0001->Registro0200;
  ASSERT_EQ(itens.Count(), 2);
  EXPECT_EQ(itens[0].COD_ITEM, "7891000100103");
  EXPECT_EQ(itens[0].DESCR_ITEM, QString::fromUtf8("AÇÚCAR CRISTAL 1KG"));
  EXPECT_EQ(itens[0].COD_BARRA, "7891000100103");
  EXPECT_EQ(itens[0].UNID_INV, "UN");
  EXPECT_EQ(itens[0].TIPO_ITEM, "00");
  EXPECT_EQ(itens[0].COD_NCM, "17011400");
  EXPECT_EQ(itens[0].ALIQ_ICMS, Currency(18));
  // Byte 0xFF of the code page is "ÿ", the code the import later turns into "03".
  EXPECT_EQ(itens[1].COD_ITEM, QString(QChar(0x00FF)));
  EXPECT_EQ(itens[1].DESCR_ITEM, QString::fromUtf8("PÃO FRANCÊS KG"));
  EXPECT_EQ(itens[1].ALIQ_ICMS, Currency(7));
  EXPECT_TRUE(z.Registro0001->Registro0150.IsEmpty());

  ASSERT_EQ(r.RegistroC400.Count(), 1);
  const TRegistroC400& c400 = r.RegistroC400[0];
  EXPECT_EQ(c400.COD_MOD, "2D");
  EXPECT_EQ(c400.ECF_MOD, "MP-4200 TH FI");
  EXPECT_EQ(c400.ECF_FAB, "BE091910100011204456");
  EXPECT_EQ(c400.ECF_CX, 1);

  ASSERT_EQ(c400.RegistroC405.Count(), 1);
  const TRegistroC405& z405 = c400.RegistroC405[0];
  EXPECT_EQ(z405.DT_DOC, EncodeDate(2024, 3, 1));
  EXPECT_EQ(z405.CRO, 2);
  EXPECT_EQ(z405.CRZ, 125);
  EXPECT_EQ(z405.NUM_COO_FIN, 4501);
  EXPECT_EQ(z405.GT_FIN, Raw(12345678900));  // 1.234.567,89
  EXPECT_EQ(z405.VL_BRT, Raw(15307500));     // 1.530,75

  ASSERT_EQ(z405.RegistroC410.Count(), 1);
  EXPECT_EQ(z405.RegistroC410[0].VL_PIS, Raw(99500));
  EXPECT_EQ(z405.RegistroC410[0].VL_COFINS, Raw(459200));

  ASSERT_EQ(z405.RegistroC420.Count(), 2);
  const TRegistroC420& tot = z405.RegistroC420[0];
  EXPECT_EQ(tot.COD_TOT_PAR, "01T1800");
  EXPECT_EQ(tot.VLR_ACUM_TOT, Currency(1200));
  EXPECT_EQ(tot.NR_TOT, 1);
  EXPECT_EQ(tot.DESCR_NR_TOT, "ICMS 18%");
  ASSERT_EQ(tot.RegistroC425.Count(), 2);
  EXPECT_EQ(tot.RegistroC425[0].COD_ITEM, "7891000100103");
  EXPECT_EQ(tot.RegistroC425[0].QTD, Currency(10));
  EXPECT_EQ(tot.RegistroC425[0].UNID, "UN");
  EXPECT_EQ(tot.RegistroC425[0].VL_ITEM, Raw(459000));
  EXPECT_EQ(tot.RegistroC425[1].QTD, Raw(25000));
  EXPECT_EQ(tot.RegistroC425[1].VL_ITEM, Raw(374750));
  EXPECT_EQ(tot.RegistroC425[1].VL_PIS, Raw(2436));
  EXPECT_EQ(tot.RegistroC425[1].VL_COFINS, Raw(11242));  // 1,12425: the tie goes to the even ten-thousandth
  const TRegistroC420& f1 = z405.RegistroC420[1];
  EXPECT_EQ(f1.COD_TOT_PAR, "F1");
  EXPECT_EQ(f1.VLR_ACUM_TOT, Raw(3307500));
  EXPECT_EQ(f1.NR_TOT, 0);
  EXPECT_TRUE(f1.RegistroC425.IsEmpty());

  ASSERT_EQ(z405.RegistroC460.Count(), 2);
  const TRegistroC460& cupom = z405.RegistroC460[0];
  EXPECT_EQ(cupom.COD_MOD, "2D");
  EXPECT_EQ(cupom.COD_SIT, "00");
  EXPECT_EQ(cupom.NUM_DOC, "004498");
  EXPECT_EQ(cupom.DT_DOC, EncodeDate(2024, 3, 1));
  EXPECT_EQ(cupom.VL_DOC, Raw(459000));
  EXPECT_EQ(cupom.VL_PIS, Raw(3000));
  EXPECT_EQ(cupom.VL_COFINS, Raw(13800));
  EXPECT_EQ(cupom.CPF_CNPJ, "123.456.789-09");  // kept as written
  EXPECT_EQ(cupom.NOM_ADQ, "MARIA DA SILVA");
  ASSERT_EQ(cupom.RegistroC470.Count(), 1);
  const TRegistroC470& item = cupom.RegistroC470[0];
  EXPECT_EQ(item.COD_ITEM, "7891000100103");
  EXPECT_EQ(item.QTD, Currency(10));
  EXPECT_EQ(item.QTD_CANC, Currency(0));
  EXPECT_EQ(item.UNID, "UN");
  EXPECT_EQ(item.VL_ITEM, Raw(459000));
  EXPECT_EQ(item.CST_ICMS, "000");
  EXPECT_EQ(item.CFOP, "5102");
  EXPECT_EQ(item.ALIQ_ICMS, Currency(18));
  EXPECT_EQ(item.VL_PIS, Raw(3000));
  EXPECT_EQ(item.VL_COFINS, Raw(13800));
  const TRegistroC460& cancelado = z405.RegistroC460[1];
  EXPECT_EQ(cancelado.COD_SIT, "02");
  EXPECT_EQ(cancelado.VL_DOC, Currency(0));
  EXPECT_EQ(cancelado.CPF_CNPJ, "");
  EXPECT_TRUE(cancelado.RegistroC470.IsEmpty());

  ASSERT_EQ(z405.RegistroC490.Count(), 2);
  const TRegistroC490& c490 = z405.RegistroC490[0];
  EXPECT_EQ(c490.CST_ICMS, "000");
  EXPECT_EQ(c490.CFOP, "5102");
  EXPECT_EQ(c490.ALIQ_ICMS, Currency(18));
  EXPECT_EQ(c490.VL_OPR, Currency(1200));
  EXPECT_EQ(c490.VL_BC_ICMS, Currency(1200));
  EXPECT_EQ(c490.VL_ICMS, Currency(216));
  EXPECT_EQ(c490.COD_OBS, "");
  EXPECT_EQ(z405.RegistroC490[1].CST_ICMS, "060");

  // The current registers are the last of each kind.
  EXPECT_EQ(r.Bloco0000(), &r.Registro0000[0]);
  EXPECT_EQ(r.BlocoC400(), &c400);
  EXPECT_EQ(r.BlocoC420(), &f1);
  EXPECT_EQ(r.BlocoC460(), &cancelado);
  EXPECT_EQ(r.BlocoC490(), &z405.RegistroC490[1]);
}

TEST(SpedFiscalTXT, CountsOnlyTheTenRegistersRead) {
  TPasta pasta;
  TSpedFiscalTXT r;
  r.LerArquivoTXT(pasta.Copiar("ecf_caixa01.txt"));
  r.LerArquivoTXT(pasta.Copiar("ECF_CAIXA02.TXT"));
  const TBlocosContador& c = r.BlocosContador;
  EXPECT_EQ(c.Bloco0000Count, 2);
  EXPECT_EQ(c.Bloco0200Count, 3);
  EXPECT_EQ(c.BlocoC400Count, 2);
  EXPECT_EQ(c.BlocoC405Count, 2);
  EXPECT_EQ(c.BlocoC410Count, 1);
  EXPECT_EQ(c.BlocoC420Count, 3);
  EXPECT_EQ(c.BlocoC425Count, 2);
  EXPECT_EQ(c.BlocoC460Count, 2);
  EXPECT_EQ(c.BlocoC470Count, 1);
  EXPECT_EQ(c.BlocoC490Count, 3);
  // 0001, 0990, C001, C990 and 9999 lines are passed over; their counters stay 0.
  for (int32_t n : {c.Bloco0001Count, c.Bloco0015Count, c.Bloco0150Count, c.Bloco0190Count, c.Bloco0205Count,
                    c.Bloco0206Count, c.Bloco0220Count})
    EXPECT_EQ(n, 0);
  EXPECT_EQ(c.TotalBloco_C(), 2 + 1 + 3 + 2 + 2 + 1 + 3);

  // One C400, two C405, one C460 and three C470: C405 is left out of the block C total.
  TSpedFiscalTXT s;
  s.LerArquivoTXT(pasta.Escrever("c.txt", {"|C400|2D|M|F|1|", "|C405|01032024|1|1|1|0|0|",
                                           "|C405|02032024|1|2|2|0|0|", "|C460|2D|00|1|02032024|1|0|0|||",
                                           "|C470|A|1|0|UN|1|000|5102|0|0|0|", "|C470|B|1|0|UN|1|000|5102|0|0|0|",
                                           "|C470|C|1|0|UN|1|000|5102|0|0|0|"}));
  EXPECT_EQ(s.BlocosContador.BlocoC405Count, 2);
  EXPECT_EQ(s.BlocosContador.TotalBloco_C(), 5);
}

TEST(SpedFiscalTXT, TwoFilesKeepReadingOrderAndTheirOwnParents) {
  TPasta pasta;
  TSpedFiscalTXT r;
  r.LerArquivoTXT(pasta.Copiar("ecf_caixa01.txt"));
  r.LerArquivoTXT(pasta.Copiar("ECF_CAIXA02.TXT"));  // LF line ends
  ASSERT_EQ(r.RegistroC400.Count(), 2);
  EXPECT_EQ(r.RegistroC400[0].ECF_FAB, "BE091910100011204456");
  EXPECT_EQ(r.RegistroC400[1].ECF_FAB, "BE051010100000009876");
  EXPECT_EQ(r.RegistroC400[1].ECF_CX, 2);
  ASSERT_EQ(r.Registro0000.Count(), 2);
  EXPECT_EQ(r.Registro0000[0].Registro0001->Registro0200.Count(), 2);
  ASSERT_EQ(r.Registro0000[1].Registro0001->Registro0200.Count(), 1);
  EXPECT_EQ(r.Registro0000[1].Registro0001->Registro0200[0].DESCR_ITEM, QString::fromUtf8("FEIJÃO CARIOCA 1KG"));
  EXPECT_EQ(r.Registro0000[1].IND_PERFIL, "A");
  const TRegistroC405& z = r.RegistroC400[1].RegistroC405[0];
  EXPECT_EQ(z.DT_DOC, TDateTime());  // empty: not converted
  EXPECT_EQ(z.GT_FIN, Raw(987654300));
  EXPECT_EQ(z.RegistroC420[0].COD_TOT_PAR, "Can-T");
  EXPECT_EQ(r.RegistroC400[1].RegistroC405[0].RegistroC490[0].VL_OPR, Raw(125000));

  // A second file that opens with a child does not join the first file's printer.
  TPasta outra;
  TSpedFiscalTXT s;
  s.LerArquivoTXT(outra.Copiar("ecf_caixa01.txt"));
  const QString orfao = outra.Escrever("orfao.txt", {"|C405|02032024|1|2|3|0|0|"});
  try {
    s.LerArquivoTXT(orfao);
    FAIL() << "a C405 without its C400 was accepted";
  } catch (const ESpedFiscalTXT& e) {
    EXPECT_EQ(e.Message(), "Arquivo " + orfao + ", linha 1: registro C405 sem registro C400 anterior.");
  }
  EXPECT_EQ(s.RegistroC400[0].RegistroC405.Count(), 1);
}

TEST(SpedFiscalTXT, FieldConversionsOfSingleLines) {
  TPasta pasta;
  TSpedFiscalTXT r;
  r.LerArquivoTXT(pasta.Escrever(
      "linhas.txt",
      {"|C400|2D||FAB|1|",                 // an empty field keeps its position
       "|C405|||5|10|1.234,56|1.000,00|",  // dots removed from both totals; empty date and CRO
       "|C410|1,50|2,25|",
       "|C460|2D|00|77|||||||",            // empty amounts of a coupon are 0
       "|C470|X|abc|-1,5|UN|0,00005|000|5102|0,00015|1.234,56|1E2|",
       "|C490|000|5102| 12,5 |1,|,5|-0,00006||",  // blanks around, missing digits on one side
       "|C420|T|0|99999999999|D|",         // a number too big for NR_TOT is invalid: 0
       "c400|x|", "|c400|2D|M|F|1|", "|C401|x|", "sem barras", "", "|9999|10|"}));
  ASSERT_EQ(r.RegistroC400.Count(), 1);
  const TRegistroC400& c400 = r.RegistroC400[0];
  EXPECT_EQ(c400.ECF_MOD, "");
  EXPECT_EQ(c400.ECF_FAB, "FAB");
  EXPECT_EQ(c400.ECF_CX, 1);
  const TRegistroC405& z = c400.RegistroC405[0];
  EXPECT_EQ(z.DT_DOC, TDateTime());
  EXPECT_EQ(z.CRO, 0);
  EXPECT_EQ(z.CRZ, 5);
  EXPECT_EQ(z.NUM_COO_FIN, 10);
  EXPECT_EQ(z.GT_FIN, Raw(12345600));
  EXPECT_EQ(z.VL_BRT, Currency(1000));
  EXPECT_EQ(z.RegistroC410[0].VL_PIS, Raw(15000));
  EXPECT_EQ(z.RegistroC410[0].VL_COFINS, Raw(22500));
  const TRegistroC460& cupom = z.RegistroC460[0];
  EXPECT_EQ(cupom.DT_DOC, TDateTime());
  EXPECT_EQ(cupom.VL_DOC, Currency(0));
  EXPECT_EQ(cupom.VL_PIS, Currency(0));
  EXPECT_EQ(cupom.VL_COFINS, Currency(0));
  const TRegistroC470& item = cupom.RegistroC470[0];
  EXPECT_EQ(item.QTD, Currency(0));          // not a number
  EXPECT_EQ(item.QTD_CANC, Raw(-15000));
  EXPECT_EQ(item.VL_ITEM, Raw(0));           // half a ten-thousandth: to the even 0
  EXPECT_EQ(item.ALIQ_ICMS, Raw(2));         // 1.5 ten-thousandths: to the even 2
  EXPECT_EQ(item.VL_PIS, Currency(0));       // dots are removed only in C405
  EXPECT_EQ(item.VL_COFINS, Currency(100));  // exponent
  const TRegistroC490& c490 = z.RegistroC490[0];
  EXPECT_EQ(c490.ALIQ_ICMS, Raw(125000));
  EXPECT_EQ(c490.VL_OPR, Currency(1));
  EXPECT_EQ(c490.VL_BC_ICMS, Raw(5000));
  EXPECT_EQ(c490.VL_ICMS, Raw(-1));
  EXPECT_EQ(z.RegistroC420[0].NR_TOT, 0);
  // Lower-case codes, other registers, lines without "|" and empty lines add nothing.
  EXPECT_EQ(r.BlocosContador.BlocoC400Count, 1);
  EXPECT_EQ(r.BlocosContador.TotalBloco_C(), 6);
}

TEST(SpedFiscalTXT, ConverteStrtoDate) {
  EXPECT_EQ(TSpedFiscalTXT::ConverteStrtoDate("01032024"), EncodeDate(2024, 3, 1));
  EXPECT_EQ(TSpedFiscalTXT::ConverteStrtoDate("29022024"), EncodeDate(2024, 2, 29));
  EXPECT_EQ(TSpedFiscalTXT::ConverteStrtoDate("3112199900"), EncodeDate(1999, 12, 31));  // beyond 8 unread
  for (const char* bad : {"29022023", "31042024", "00012024", "01132024", "0103", "ab032024", "01-03-24", ""})
    EXPECT_THROW(TSpedFiscalTXT::ConverteStrtoDate(bad), EConvertError) << bad;
}

// A broken file stops the reading at its line, and the message names the file, the line and the fault.
TEST(SpedFiscalTXT, BrokenFilesNameFileAndLine) {
  struct Caso {
    QStringList linhas;
    int linha;
    QString falha;
    bool semAbertura = false;  // without the 0000 line in front
  };
  const QStringList zero = {"|0000|017|0|01032024|31032024|N|1||SP|1|3550308|||A|1|"};
  const std::vector<Caso> casos = {
      {Abertura + QStringList{"|C410||2,25|"}, 3, "valor inválido no campo VL_PIS do registro C410: \"\"."},
      {Abertura + QStringList{"|C410|1,50|abc|"}, 3, "valor inválido no campo VL_COFINS do registro C410: \"abc\"."},
      {Abertura + QStringList{"|C420|T|1.200,00|1|D|"}, 3,
       "valor inválido no campo VLR_ACUM_TOT do registro C420: \"1.200,00\"."},
      {Abertura + QStringList{"|C420|T|1|1|D|", "|C425|A||UN|1|0|0|"}, 4,
       "valor inválido no campo QTD do registro C425: \"\"."},
      {{"|0000|017|0|32012024|31032024|N|1||SP|1|3550308|||A|1|"}, 1,
       "data inválida no campo DT_INI do registro 0000: \"32012024\"."},
      {{"|0000|017|0|01032024||N|1||SP|1|3550308|||A|1|"}, 1,
       "data inválida no campo DT_FIN do registro 0000: \"\"."},
      {{"|C400|2D|M|F|1|", "|C405|31022024|1|2|3|0|0|"}, 2,
       "data inválida no campo DT_DOC do registro C405: \"31022024\"."},
      {Abertura + QStringList{"|C460|2D|00|1|2024-03-01|1|0|0|||"}, 3,
       "data inválida no campo DT_DOC do registro C460: \"2024-03-01\"."},
      {{"|C400|2D|M|"}, 1, "registro C400 incompleto: 2 campos, são esperados 4."},
      {Abertura + QStringList{"|C490|000|5102|18|"}, 3, "registro C490 incompleto: 3 campos, são esperados 7."},
      {{"|C400|2D|M|F|70000|"}, 1, "valor fora do limite no campo ECF_CX do registro C400: \"70000\"."},
      {Abertura + QStringList{"|C410|99999999999999999,99|0|"}, 3,
       "valor fora do limite no campo VL_PIS do registro C410: \"99999999999999999,99\"."},
      {{"|0200|1|A|||UN|00|||||0|"}, 1, "registro 0200 sem registro 0000 anterior.", true},
      {{"|C405|01032024|1|2|3|0|0|"}, 1, "registro C405 sem registro C400 anterior."},
      {{"|C400|2D|M|F|1|", "|C410|1|1|"}, 2, "registro C410 sem registro C405 anterior."},
      {{"|C400|2D|M|F|1|", "|C420|T|1|1|D|"}, 2, "registro C420 sem registro C405 anterior."},
      {{"|C400|2D|M|F|1|", "|C460|2D|00|1||1|0|0|||"}, 2, "registro C460 sem registro C405 anterior."},
      {{"|C400|2D|M|F|1|", "|C490|000|5102|0|0|0|0||"}, 2, "registro C490 sem registro C405 anterior."},
      {Abertura + QStringList{"|C425|A|1|UN|1|0|0|"}, 3, "registro C425 sem registro C420 anterior."},
      {Abertura + QStringList{"|C470|A|1|0|UN|1|000|5102|0|0|0|"}, 3, "registro C470 sem registro C460 anterior."},
  };
  TPasta pasta;
  for (const Caso& c : casos) {
    const QString caminho = pasta.Escrever("quebrado.txt", c.semAbertura ? c.linhas : zero + c.linhas);
    TSpedFiscalTXT r;
    try {
      r.LerArquivoTXT(caminho);
      ADD_FAILURE() << "accepted: " << c.linhas.join(" ").toStdString();
    } catch (const ESpedFiscalTXT& e) {
      EXPECT_EQ(e.Message(), "Arquivo " + caminho + ", linha " + QString::number(c.semAbertura ? c.linha : c.linha + 1) + ": " + c.falha)
          << c.linhas.join(" ").toStdString();
    }
  }

  // A file cut short while the printer wrote it.
  const QString truncado = pasta.Copiar("ecf_truncado.txt");
  TSpedFiscalTXT r;
  try {
    r.LerArquivoTXT(truncado);
    FAIL() << "a truncated file was accepted";
  } catch (const ESpedFiscalTXT& e) {
    EXPECT_EQ(e.Message(),
              "Arquivo " + truncado + ", linha 9: registro C410 incompleto: 1 campos, são esperados 2.");
  }

  // A file that cannot be opened.
  TSpedFiscalTXT s;
  try {
    s.LerArquivoTXT(pasta.Arquivo("nao_existe.txt"));
    FAIL() << "a missing file was read";
  } catch (const ESpedFiscalTXT& e) {
    EXPECT_TRUE(e.Message().startsWith("Não foi possível ler o arquivo " + pasta.Arquivo("nao_existe.txt") + ": "))
        << e.what();
  }
}

TEST(SpedFiscalTXT, FilesAreReadInWindows1252) {
  TPasta pasta;
  // A UTF-8 file is taken byte by byte as Windows-1252, like every printer file.
  TSpedFiscalTXT r;
  r.LerArquivoTXT(pasta.Copiar("ecf_utf8.txt"));
  ASSERT_EQ(r.Registro0000.Count(), 1);
  EXPECT_EQ(r.Registro0000[0].NOME, QString::fromUtf8("PADARIA PÃƒO DOURADO LTDA"));
  EXPECT_EQ(r.Registro0000[0].Registro0001->Registro0200[0].DESCR_ITEM, QString::fromUtf8("AÃ‡ÃšCAR"));

  // With a UTF-8 byte-order mark it is read as UTF-8.
  const QString comMarca = pasta.Arquivo("bom.txt");
  ecftest::GravarBytes(comMarca, "\xEF\xBB\xBF" + ecftest::LerBytes(ecftest::Amostra("ecf_utf8.txt")));
  TSpedFiscalTXT s;
  s.LerArquivoTXT(comMarca);
  EXPECT_EQ(s.Registro0000[0].NOME, QString::fromUtf8("PADARIA PÃO DOURADO LTDA"));

  // An empty file adds nothing.
  TSpedFiscalTXT t;
  t.LerArquivoTXT(pasta.Copiar("ecf_vazio.txt"));
  EXPECT_TRUE(t.Registro0000.IsEmpty());
  EXPECT_TRUE(t.RegistroC400.IsEmpty());
}
