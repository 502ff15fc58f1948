// Reading of fiscal printers' TXT files into the light registers: the fields, the counters and summary of the
// first reading, the refusals with their messages, and the stream of one reduction Z at a time.
#include "EcfTestSupport.h"
#include "import_ecf/USpedFiscalTXT.h"


using namespace ecftxt;
using ecftest::TPasta;

namespace {

// Builds a Currency from its raw integer; the value comments below show raw units are
// ten-thousandths, so 1.234.567,89 becomes 12345678900.
Currency Raw(int64_t raw) { return Currency::FromRaw(raw); }

// A C400 and a C405 to hang coupon lines from.
const QStringList Abertura = {"|C400|2D|MOD|FAB|1|", "|C405|01032024|1|2|3|0|0|"};

}  // namespace

TEST(SpedFiscalTXT, ReadsEveryRegisterOfASampleFile) {
  TPasta pasta;
  TSpedFiscalTXT r;
  // Copiar puts the sample into the folder and returns its path; Ler returns the registers the
  // reader delivered for that file, in Lidos0000 and LidosC400.
  const auto lidos = ecftest::Ler(r, pasta.Copiar("ecf_caixa01.txt"));

  ASSERT_EQ(lidos->Lidos0000.Count(), 1);
  const TRegistro0000& z = lidos->Lidos0000[0];
  EXPECT_EQ(z.COD_VER, "017");
  // COD_FIN and IND_ATIV become integers, while COD_VER stays text and keeps its leading zero.
  EXPECT_EQ(z.COD_FIN, 0);
  EXPECT_EQ(z.DT_INI, EncodeDate(2024, 3, 1));
  EXPECT_EQ(z.DT_FIN, EncodeDate(2024, 3, 31));
  EXPECT_EQ(z.NOME, QString::fromUtf8("PADARIA PÃO DOURADO LTDA"));
  // CNPJ is kept as digits; the empty CPF stays an empty string.
  EXPECT_EQ(z.CNPJ, "12345678000195");
  EXPECT_EQ(z.CPF, "");
  EXPECT_EQ(z.UF, "SP");
  EXPECT_EQ(z.IE, "110042490114");
  EXPECT_EQ(z.COD_MUN, "3550308");
  EXPECT_EQ(z.IM, "");
  EXPECT_EQ(z.IND_PERFIL, "B");
  EXPECT_EQ(z.IND_ATIV, 1);

  // 0200 items hang from the 0000's Registro0001, although 0001 lines themselves are not counted.
  const TRegistro0200List& itens = z.Registro0001->Registro0200;
  ASSERT_EQ(itens.Count(), 2);
  EXPECT_EQ(itens[0].COD_ITEM, "7891000100103");
  EXPECT_EQ(itens[0].DESCR_ITEM, QString::fromUtf8("AÇÚCAR CRISTAL 1KG"));
  EXPECT_EQ(itens[0].COD_BARRA, "7891000100103");
  EXPECT_EQ(itens[0].UNID_INV, "UN");
  EXPECT_EQ(itens[0].TIPO_ITEM, "00");
  EXPECT_EQ(itens[0].COD_NCM, "17011400");
  // A whole rate of 18 with no decimals written.
  EXPECT_EQ(itens[0].ALIQ_ICMS, Currency(18));
  // Byte 0xFF of the code page is "ÿ", the code the import later turns into "03".
  EXPECT_EQ(itens[1].COD_ITEM, QString(QChar(0x00FF)));
  EXPECT_EQ(itens[1].DESCR_ITEM, QString::fromUtf8("PÃO FRANCÊS KG"));
  EXPECT_EQ(itens[1].ALIQ_ICMS, Currency(7));
  // No 0150 lines in the sample, so its list is empty.
  EXPECT_TRUE(z.Registro0001->Registro0150.IsEmpty());

  ASSERT_EQ(lidos->LidosC400.Count(), 1);
  const TRegistroC400& c400 = lidos->LidosC400[0];
  EXPECT_EQ(c400.COD_MOD, "2D");
  EXPECT_EQ(c400.ECF_MOD, "MP-4200 TH FI");
  EXPECT_EQ(c400.ECF_FAB, "BE091910100011204456");
  // ECF_CX is converted to an integer.
  EXPECT_EQ(c400.ECF_CX, 1);

  ASSERT_EQ(c400.RegistroC405.Count(), 1);
  const TRegistroC405& z405 = c400.RegistroC405[0];
  EXPECT_EQ(z405.DT_DOC, EncodeDate(2024, 3, 1));
  // CRO, CRZ and NUM_COO_FIN are integers.
  EXPECT_EQ(z405.CRO, 2);
  EXPECT_EQ(z405.CRZ, 125);
  EXPECT_EQ(z405.NUM_COO_FIN, 4501);
  EXPECT_EQ(z405.GT_FIN, Raw(12345678900));  // 1.234.567,89
  EXPECT_EQ(z405.VL_BRT, Raw(15307500));     // 1.530,75

  ASSERT_EQ(z405.RegistroC410.Count(), 1);
  // 99500 raw is 9,95, the value that AFileChangedSinceItsFirstReadingIsNotReadAgain rewrites.
  EXPECT_EQ(z405.RegistroC410[0].VL_PIS, Raw(99500));
  EXPECT_EQ(z405.RegistroC410[0].VL_COFINS, Raw(459200));

  ASSERT_EQ(z405.RegistroC420.Count(), 2);
  const TRegistroC420& tot = z405.RegistroC420[0];
  EXPECT_EQ(tot.COD_TOT_PAR, "01T1800");
  // 1200 here plus the 330,75 of F1 below equals the VL_BRT of 1.530,75.
  EXPECT_EQ(tot.VLR_ACUM_TOT, Currency(1200));
  EXPECT_EQ(tot.NR_TOT, 1);
  EXPECT_EQ(tot.DESCR_NR_TOT, "ICMS 18%");
  ASSERT_EQ(tot.RegistroC425.Count(), 2);
  EXPECT_EQ(tot.RegistroC425[0].COD_ITEM, "7891000100103");
  EXPECT_EQ(tot.RegistroC425[0].QTD, Currency(10));
  EXPECT_EQ(tot.RegistroC425[0].UNID, "UN");
  // 459000 raw is 45,90, the same as the coupon's VL_DOC and its only C470.
  EXPECT_EQ(tot.RegistroC425[0].VL_ITEM, Raw(459000));
  // 25000 raw is a quantity of 2,5.
  EXPECT_EQ(tot.RegistroC425[1].QTD, Raw(25000));
  // Amounts written with more decimals than their fields hold are rounded to the layout's two, half up, and
  // the first reading notes each with its line.
  EXPECT_EQ(tot.RegistroC425[1].VL_ITEM, Raw(374800));  // 37,475
  EXPECT_EQ(tot.RegistroC425[1].VL_PIS, Raw(2400));     // 0,2436
  EXPECT_EQ(tot.RegistroC425[1].VL_COFINS, Raw(11200)); // 1,12425
  // The file just read is the last one in Arquivos; its Ajustes list the roundings in line order.
  const std::vector<TAjusteValor>& ajustes = r.Arquivos().back().Ajustes;
  ASSERT_EQ(ajustes.size(), 3u);
  // The same line as the C425 checked at the end of this test.
  EXPECT_EQ(ajustes[0].Linha, 12);
  EXPECT_EQ(ajustes[0].Registro, "C425");
  EXPECT_EQ(ajustes[0].Campo, "VL_ITEM");
  EXPECT_EQ(ajustes[0].Valor, "37,475");
  EXPECT_EQ(ajustes[0].Providencia, "mais de 2 casas decimais: arredondado para 37,48");
  // The third note is for the third rounded field of that line.
  EXPECT_EQ(ajustes[2].Campo + " " + ajustes[2].Providencia,
            "VL_COFINS mais de 2 casas decimais: arredondado para 1,12");
  const TRegistroC420& f1 = z405.RegistroC420[1];
  EXPECT_EQ(f1.COD_TOT_PAR, "F1");
  // 3307500 raw is 330,75.
  EXPECT_EQ(f1.VLR_ACUM_TOT, Raw(3307500));
  EXPECT_EQ(f1.NR_TOT, 0);
  EXPECT_TRUE(f1.RegistroC425.IsEmpty());

  ASSERT_EQ(z405.RegistroC460.Count(), 2);
  // The first coupon has one item; the second is cancelled.
  const TRegistroC460& cupom = z405.RegistroC460[0];
  EXPECT_EQ(cupom.COD_MOD, "2D");
  EXPECT_EQ(cupom.COD_SIT, "00");
  // NUM_DOC stays text, so its leading zeros survive.
  EXPECT_EQ(cupom.NUM_DOC, "004498");
  EXPECT_EQ(cupom.DT_DOC, EncodeDate(2024, 3, 1));
  EXPECT_EQ(cupom.VL_DOC, Raw(459000));
  // 3000 raw is 0,30 and 13800 raw is 1,38.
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
  // CST_ICMS stays three-character text.
  EXPECT_EQ(item.CST_ICMS, "000");
  EXPECT_EQ(item.CFOP, "5102");
  EXPECT_EQ(item.ALIQ_ICMS, Currency(18));
  EXPECT_EQ(item.VL_PIS, Raw(3000));
  EXPECT_EQ(item.VL_COFINS, Raw(13800));
  const TRegistroC460& cancelado = z405.RegistroC460[1];
  EXPECT_EQ(cancelado.COD_SIT, "02");
  // The cancelled coupon has no amount and no items.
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
  // 216 is 18% of 1200.
  EXPECT_EQ(c490.VL_ICMS, Currency(216));
  EXPECT_EQ(c490.COD_OBS, "");
  EXPECT_EQ(z405.RegistroC490[1].CST_ICMS, "060");

  // Each register knows its line, for the messages about it.
  EXPECT_EQ(z.Linha, 1);
  // Line numbers count from 1 in file order.
  EXPECT_EQ(itens[1].Linha, 4);
  EXPECT_EQ(c400.Linha, 7);
  EXPECT_EQ(z405.Linha, 8);
  EXPECT_EQ(tot.RegistroC425[1].Linha, 12);
  EXPECT_EQ(item.Linha, 15);
  EXPECT_EQ(z405.RegistroC490[1].Linha, 18);

  // Once read, the reader keeps nothing of the file.
  EXPECT_TRUE(r.Registro0000.IsEmpty());
  EXPECT_TRUE(r.RegistroC400.IsEmpty());
  // The accessors to the registers in course are null once the file is done.
  EXPECT_EQ(r.Bloco0000(), nullptr);
  EXPECT_EQ(r.BlocoC400(), nullptr);
  EXPECT_EQ(r.BlocoC405(), nullptr);
  EXPECT_EQ(r.BlocoC460(), nullptr);
}

TEST(SpedFiscalTXT, FirstReadingCountsAndSumsUpEachFile) {
  TPasta pasta;
  TSpedFiscalTXT r;
  // LerArquivoTXT returns the entry it stored in Arquivos for that file.
  const TArquivoECF& um = r.LerArquivoTXT(pasta.Copiar("ecf_caixa01.txt"));
  const TArquivoECF& dois = r.LerArquivoTXT(pasta.Copiar("ECF_CAIXA02.TXT"));
  ASSERT_TRUE(r.Arquivos()[0].Aceito()) << r.Arquivos()[0].Recusa.toStdString();
  ASSERT_TRUE(dois.Aceito()) << dois.Recusa.toStdString();
  (void)um;
  const TBlocosContador& c = r.BlocosContador;
  // Counters add up across every accepted file: one 0000 each.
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
  // 0001, 0990, C001, C990 and block 9 lines are passed over; their counters stay 0.
  for (int32_t n : {c.Bloco0001Count, c.Bloco0015Count, c.Bloco0150Count, c.Bloco0190Count, c.Bloco0205Count,
                    c.Bloco0206Count, c.Bloco0220Count})
    EXPECT_EQ(n, 0);
  // TotalBloco_C adds C400 2, C410 1, C420 3, C425 2, C460 2, C470 1 and C490 3, which is 14, and
  // leaves out the two C405.
  EXPECT_EQ(c.TotalBloco_C(), 2 + 1 + 3 + 2 + 2 + 1 + 3);

  // Each file's own summary: its counters, its establishment and its days (a C405 without date has none).
  const TResumoArquivo& r1 = r.Arquivos()[0].Resumo;
  EXPECT_EQ(r1.Contador.BlocoC470Count, 1);
  EXPECT_EQ(r1.CNPJ, "12345678000195");
  EXPECT_EQ(r1.NOME, QString::fromUtf8("PADARIA PÃO DOURADO LTDA"));
  // First and last days come from the file's C405 dates.
  EXPECT_EQ(r1.PrimeiroDia, EncodeDate(2024, 3, 1));
  EXPECT_EQ(r1.UltimoDia, EncodeDate(2024, 3, 1));
  const TResumoArquivo& r2 = r.Arquivos()[1].Resumo;
  EXPECT_EQ(r2.CNPJ, "98765432000198");
  // The second file's only C405 has an empty date, so its days stay zero.
  EXPECT_TRUE(r2.PrimeiroDia.IsZero());
  EXPECT_EQ(r2.Contador.BlocoC405Count, 1);

  // One C400, two C405, one C460 and three C470: C405 is left out of the block C total; the days span both.
  TSpedFiscalTXT s;
  // Two C405, the later day written first, and one coupon holding three items.
  s.LerArquivoTXT(pasta.EscreverCom9999("c.txt", {"|C400|2D|M|F|1|", "|C405|03032024|1|1|1|0|0|",
                                                  "|C405|02032024|1|2|2|0|0|", "|C460|2D|00|1|02032024|1|0|0|||",
                                                  "|C470|A|1|0|UN|1|000|5102|0|0|0|", "|C470|B|1|0|UN|1|000|5102|0|0|0|",
                                                  "|C470|C|1|0|UN|1|000|5102|0|0|0|"}));
  ASSERT_TRUE(s.AlgumAceito()) << s.Arquivos()[0].Recusa.toStdString();
  EXPECT_EQ(s.BlocosContador.BlocoC405Count, 2);
  // C400 1, C460 1 and C470 3 make 5; the two C405 are counted but left out of the total.
  EXPECT_EQ(s.BlocosContador.TotalBloco_C(), 5);
  // The days are the earliest and latest dates, not the first and last lines: the later day comes
  // first in the file, yet PrimeiroDia holds the earlier one.
  EXPECT_EQ(s.Arquivos()[0].Resumo.PrimeiroDia, EncodeDate(2024, 3, 2));
  EXPECT_EQ(s.Arquivos()[0].Resumo.UltimoDia, EncodeDate(2024, 3, 3));

  // A refused file adds nothing to the counters.
  s.LerArquivoTXT(pasta.Copiar("ecf_truncado.txt"));
  // The truncated sample is read up to its failing line, yet none of that adds to the counters,
  // which stay at what c.txt gave.
  EXPECT_EQ(s.BlocosContador.BlocoC400Count, 1);
  EXPECT_EQ(s.BlocosContador.Bloco0200Count, 0);
}

TEST(SpedFiscalTXT, TwoFilesKeepReadingOrderAndTheirOwnParents) {
  TPasta pasta;
  TSpedFiscalTXT r;
  const auto um = ecftest::Ler(r, pasta.Copiar("ecf_caixa01.txt"));
  const auto dois = ecftest::Ler(r, pasta.Copiar("ECF_CAIXA02.TXT"));  // LF line ends, full block 9
  ASSERT_EQ(um->LidosC400.Count(), 1);
  ASSERT_EQ(dois->LidosC400.Count(), 1);
  // Each file's C400 keeps its own fields.
  EXPECT_EQ(um->LidosC400[0].ECF_FAB, "BE091910100011204456");
  EXPECT_EQ(dois->LidosC400[0].ECF_FAB, "BE051010100000009876");
  EXPECT_EQ(dois->LidosC400[0].ECF_CX, 2);
  // Each 0000 keeps only its own file's items: two in the first, one in the second.
  EXPECT_EQ(um->Lidos0000[0].Registro0001->Registro0200.Count(), 2);
  ASSERT_EQ(dois->Lidos0000[0].Registro0001->Registro0200.Count(), 1);
  EXPECT_EQ(dois->Lidos0000[0].Registro0001->Registro0200[0].DESCR_ITEM, QString::fromUtf8("FEIJÃO CARIOCA 1KG"));
  EXPECT_EQ(dois->Lidos0000[0].IND_PERFIL, "A");
  const TRegistroC405& z = dois->LidosC400[0].RegistroC405[0];
  EXPECT_EQ(z.DT_DOC, TDateTime());  // empty: not converted
  EXPECT_EQ(z.GT_FIN, Raw(987654300));
  // A code with a hyphen and lower-case letters is kept as written.
  EXPECT_EQ(z.RegistroC420[0].COD_TOT_PAR, "Can-T");
  EXPECT_EQ(z.RegistroC490[0].VL_OPR, Raw(125000));

  // A second file that opens with a child does not join the first file's printer: it is refused.
  const QString orfao = pasta.EscreverCom9999("orfao.txt", {"|C405|02032024|1|2|3|0|0|"});
  // r already holds two files, but a new file starts with no C400 in course.
  const TArquivoECF& a = r.LerArquivoTXT(orfao);
  EXPECT_EQ(a.Recusa, "Arquivo " + orfao + ", linha 1: registro C405 sem registro C400 anterior.");
  // Still the two C405 of the earlier files; the orphan adds none.
  EXPECT_EQ(r.BlocosContador.BlocoC405Count, 2);
}

// The registers reach the destination in file order, one reduction Z whole at a time; the reader never holds
// more than the reduction Z in course.
TEST(SpedFiscalTXT, StreamsOneReductionZAtATime) {
  // A destination that records each delivered register as text in Ordem and checks, at each
  // callback, what the reader still holds.
  class TVigia : public TDestinoLeitura {
   public:
    explicit TVigia(TSpedFiscalTXT& r) : FLeitor(r) {}
    void Registro0000(const TRegistro0000&) override { Ordem << "0000"; }
    void Registro0200(const TRegistro0200& r) override { Ordem << "0200:" + r.COD_ITEM; }
    void RegistroC400(const TRegistroC400& r) override {
      Ordem << "C400:" + r.ECF_FAB;
      // When a C400 is delivered, the reader holds only that C400 and none of its C405, so the
      // parent goes out before its children are read.
      EXPECT_EQ(FLeitor.RegistroC400.Count(), 1);
      EXPECT_TRUE(FLeitor.BlocoC400()->RegistroC405.IsEmpty());
    }
    void RegistroC405(const TRegistroC405& r) override {
      QStringList filhos;
      // Each coupon is shown as NUM_DOC/number of C470, so the string proves the C405 arrives with
      // all its children.
      for (const TRegistroC460& c : r.RegistroC460) filhos << c.NUM_DOC + "/" + QString::number(c.RegistroC470.Count());
      Ordem << QStringLiteral("C405:%1 %2").arg(r.CRZ).arg(filhos.join(','));
      // Nothing of the previous reductions Z is left.
      EXPECT_EQ(FLeitor.BlocoC400()->RegistroC405.Count(), 1);
      // BlocoC405 points at the very object being delivered.
      EXPECT_EQ(FLeitor.BlocoC405(), &r);
    }
    QStringList Ordem;

   private:
    TSpedFiscalTXT& FLeitor;
  };

  TPasta pasta;
  TSpedFiscalTXT r;
  // The first C405 of F1 has coupon 1 with two items and coupon 2 with one; the second has only a
  // C490; then a second printer F2 follows, and C001 and C990 are passed over.
  const TArquivoECF& a = r.LerArquivoTXT(pasta.EscreverCom9999(
      "dia.txt", {"|0000|017|0|01032024|31032024|N|12345678000195||SP|1|3550308|||A|1|", "|0200|A|a|||UN|00|||||0|",
                  "|0200|B|b|||UN|00|||||0|", "|C001|0|", "|C400|2D|M|F1|1|", "|C405|01032024|1|10|1|0|0|",
                  "|C460|2D|00|1|01032024|1|0|0|||", "|C470|A|1|0|UN|1|000|5102|0|0|0|",
                  "|C470|B|1|0|UN|1|000|5102|0|0|0|", "|C460|2D|00|2|01032024|1|0|0|||",
                  "|C470|A|1|0|UN|1|000|5102|0|0|0|", "|C405|02032024|1|11|3|0|0|", "|C490|000|5102|0|0|0|0||",
                  "|C400|2D|M|F2|2|", "|C405|01032024|1|20|1|0|0|", "|C460|2D|00|9|01032024|1|0|0|||",
                  "|C990|16|"}));
  // Only an accepted file is given the second reading.
  ASSERT_TRUE(a.Aceito()) << a.Recusa.toStdString();
  TVigia vigia(r);
  // The second reading delivers the registers to the destination in file order.
  r.LerRegistros(a, vigia);
  // "C405:11 " ends in a space because it has no coupons; its C490 does not appear in the string.
  EXPECT_EQ(vigia.Ordem, (QStringList{"0000", "0200:A", "0200:B", "C400:F1", "C405:10 1/2,2/1", "C405:11 ",
                                      "C400:F2", "C405:20 9/0"}));
  // After the second reading, the reader holds no C400.
  EXPECT_TRUE(r.RegistroC400.IsEmpty());
}

TEST(SpedFiscalTXT, FieldConversionsOfSingleLines) {
  TPasta pasta;
  TSpedFiscalTXT r;
  // Of the fourteen lines, two are blank, so the 9999 counts twelve.
  const auto lidos = ecftest::Ler(
      r, pasta.Escrever(
             "linhas.txt",
             {"|C400|2D||FAB|1|",                 // an empty field keeps its position
              "|C405|||5|10|1.234,56|1.000,00|",  // dots removed from both totals; empty date and CRO
              "|C410|1,50|2,25|",
              "|C460|2D|00|77|||||||",            // empty amounts of a coupon are 0
              "|C470|X||1,5005|UN|0,005|000|5102|0,0149||1E2|",  // rounded to 3 and 2 decimals, half up
              "|C490|000|5102| 12,5 |1,|,5|+0,004||",  // blanks around, missing digits on one side, a plus sign
              "|C420|T|0| 7 |D|",                 // blanks around a whole number
              "c400|x|", "|c400|2D|M|F|1|", "|C401|x|", "sem barras", "", "   ",
              "|9999|12|"}));  // blank lines are not counted
  ASSERT_EQ(lidos->LidosC400.Count(), 1);
  const TRegistroC400& c400 = lidos->LidosC400[0];
  EXPECT_EQ(c400.ECF_MOD, "");
  EXPECT_EQ(c400.ECF_FAB, "FAB");
  EXPECT_EQ(c400.ECF_CX, 1);
  const TRegistroC405& z = c400.RegistroC405[0];
  // The empty date stays a zero TDateTime and throws nothing.
  EXPECT_EQ(z.DT_DOC, TDateTime());
  EXPECT_EQ(z.CRO, 0);
  EXPECT_EQ(z.CRZ, 5);
  EXPECT_EQ(z.NUM_COO_FIN, 10);
  // Dots are dropped only in the C405 totals: 1.234,56 becomes 1234,56, or 12345600 raw, whereas a
  // C420 written with a dot is refused.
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
  EXPECT_EQ(item.QTD, Currency(0));  // empty
  // 1,5005 rounded half up to three decimals is 1,501, which is 15010 raw.
  EXPECT_EQ(item.QTD_CANC, Raw(15010));      // half a thousandth: up
  EXPECT_EQ(item.VL_ITEM, Raw(100));         // half a hundredth: up
  // Rounding is done once from the written value: 0,0149 gives 0,01, not 0,015 and then 0,02.
  EXPECT_EQ(item.ALIQ_ICMS, Raw(100));       // 1,49 hundredths: down
  EXPECT_EQ(item.VL_PIS, Currency(0));       // empty
  // "1E2" is read as 100.
  EXPECT_EQ(item.VL_COFINS, Currency(100));  // exponent
  const TRegistroC490& c490 = z.RegistroC490[0];
  // " 12,5 " has its blanks trimmed, giving 12,5, or 125000 raw.
  EXPECT_EQ(c490.ALIQ_ICMS, Raw(125000));
  // "1," is read as 1 and ",5" as 0,5, which is 5000 raw.
  EXPECT_EQ(c490.VL_OPR, Currency(1));
  EXPECT_EQ(c490.VL_BC_ICMS, Raw(5000));
  EXPECT_EQ(c490.VL_ICMS, Currency(0));
  // Each rounding is noted once, by line and field; what needs no rounding is not.
  QStringList ajustes;
  for (const TAjusteValor& a : r.Arquivos().back().Ajustes)
    ajustes << QString("%1 %2 %3 %4: %5").arg(a.Linha).arg(a.Registro, a.Campo, a.Valor, a.Providencia);
  // Only values with too many decimals are noted; 12,5, "1," and ",5" fit, and so leave no note.
  EXPECT_EQ(ajustes, (QStringList{"5 C470 QTD_CANC 1,5005: mais de 3 casas decimais: arredondado para 1,501",
                                  "5 C470 VL_ITEM 0,005: mais de 2 casas decimais: arredondado para 0,01",
                                  "5 C470 ALIQ_ICMS 0,0149: mais de 2 casas decimais: arredondado para 0,01",
                                  "6 C490 VL_ICMS +0,004: mais de 2 casas decimais: arredondado para 0,00"}));
  // " 7 " is read as 7 once its blanks are trimmed.
  EXPECT_EQ(z.RegistroC420[0].NR_TOT, 7);
  // Lower-case codes, other registers, lines without "|" and blank lines add nothing.
  EXPECT_EQ(r.BlocosContador.BlocoC400Count, 1);
  // C400, C410, C420, C460, C470 and C490 make six, with the C405 left out; the lower-case and
  // C401 lines add nothing.
  EXPECT_EQ(r.BlocosContador.TotalBloco_C(), 6);
}

TEST(SpedFiscalTXT, ConverteStrtoDate) {
  // DDMMYYYY, with the leap day accepted in a leap year.
  EXPECT_EQ(TSpedFiscalTXT::ConverteStrtoDate("01032024"), EncodeDate(2024, 3, 1));
  EXPECT_EQ(TSpedFiscalTXT::ConverteStrtoDate("29022024"), EncodeDate(2024, 2, 29));
  EXPECT_EQ(TSpedFiscalTXT::ConverteStrtoDate("3112199900"), EncodeDate(1999, 12, 31));  // beyond 8 unread
  // Each throws EConvertError: the leap day in a non-leap year, a 31st in a 30-day month, day
  // zero, month 13, too few digits, non-digits, separators and empty text.
  for (const char* bad : {"29022023", "31042024", "00012024", "01132024", "0103", "0101202", "ab032024", "01-03-24",
                          ""})
    EXPECT_THROW(TSpedFiscalTXT::ConverteStrtoDate(bad), EConvertError) << bad;
}

// A file that does not read whole is refused with a message naming the file, the line, the register and the
// field; nothing of it counts.
TEST(SpedFiscalTXT, RefusedFilesSayWhy) {
  // Lines that follow the shared 0000, the failing line counted from the first of them, and the
  // expected message after the "Arquivo …, linha N: " prefix.
  struct Caso {
    QStringList linhas;
    int linha;  // counted from the first line after the 0000 of every case
    QString falha;
  };
  // Prepended to every case, which is why the expected line is c.linha + 1.
  const QString zero = "|0000|017|0|01032024|31032024|N|1||SP|1|3550308|||A|1|";
  const QString item = "|0200|A|Item|||UN|00|||||0|";
  const QStringList abertura = {"|C400|2D|MOD|FAB|1|", "|C405|01032024|1|2|3|0|0|"};
  const QStringList cupom = abertura + QStringList{"|C460|2D|00|1|01032024|1|0|0|||"};
  // Every case fails on its last line; earlier lines are valid, so the message pins down one
  // field.
  const std::vector<Caso> casos = {
      // Numbers that are not numbers: never read as 0.
      {abertura + QStringList{"|C410||2,25|"}, 3, "valor inválido no campo VL_PIS do registro C410: \"\"."},
      {abertura + QStringList{"|C410|1,50|abc|"}, 3, "valor inválido no campo VL_COFINS do registro C410: \"abc\"."},
      {abertura + QStringList{"|C420|T|1.200,00|1|D|"}, 3,
       "valor inválido no campo VLR_ACUM_TOT do registro C420: \"1.200,00\"."},
      {abertura + QStringList{"|C420|T|1|1|D|", "|C425|A||UN|1|0|0|"}, 4,
       "valor inválido no campo QTD do registro C425: \"\"."},
      {cupom + QStringList{"|C470|A|1|0|UN|45.90|000|5102|18,00|0,30|1,38|"}, 4,
       "valor inválido no campo VL_ITEM do registro C470: \"45.90\"."},
      {cupom + QStringList{"|C470|A|abc|0|UN|1|000|5102|0|0|0|"}, 4,
       "valor inválido no campo QTD do registro C470: \"abc\"."},
      {abertura + QStringList{"|C460|2D|00|1|01032024|12,3x|0|0|||"}, 3,
       "valor inválido no campo VL_DOC do registro C460: \"12,3x\"."},
      {abertura + QStringList{"|C490|000|5102|18,00|1200.00|1200,00|216,00||"}, 3,
       "valor inválido no campo VL_OPR do registro C490: \"1200.00\"."},
      {{"|0200|A|Item|||UN|00|||||18.0|"}, 1, "valor inválido no campo ALIQ_ICMS do registro 0200: \"18.0\"."},
      {{"|C400|2D|M|F|1|", "|C405|01032024|1|12a|3|0|0|"}, 2, "valor inválido no campo CRZ do registro C405: \"12a\"."},
      {abertura + QStringList{"|C420|T|0|99999999999|D|"}, 3,
       "valor fora do limite no campo NR_TOT do registro C420: \"99999999999\"."},
      {{"|C400|2D|M|F|70000|"}, 1, "valor fora do limite no campo ECF_CX do registro C400: \"70000\"."},
      {abertura + QStringList{"|C410|99999999999999999,99|0|"}, 3,
       "valor fora do limite no campo VL_PIS do registro C410: \"99999999999999999,99\"."},
      // Numbers the layout has no sign for.
      {abertura + QStringList{"|C490|000|5102|18,00|-150,00|0|0||"}, 3,
       "valor negativo no campo VL_OPR do registro C490: \"-150,00\" (o leiaute não aceita números com sinal)."},
      {abertura + QStringList{"|C410|-0,01|0|"}, 3,
       "valor negativo no campo VL_PIS do registro C410: \"-0,01\" (o leiaute não aceita números com sinal)."},
      {cupom + QStringList{"|C470|A|-1|0|UN|1|000|5102|0|0|0|"}, 4,
       "valor negativo no campo QTD do registro C470: \"-1\" (o leiaute não aceita números com sinal)."},
      {{"|C400|2D|M|F|1|", "|C405|01032024|1|-2|3|0|0|"}, 2,
       "valor negativo no campo CRZ do registro C405: \"-2\" (o leiaute não aceita números com sinal)."},
      // Whole numbers wider than their fields, codes longer than theirs, digits where the layout has them.
      {{"|C400|2D|M|F|1|", "|C405|01032024|1000|2|3|0|0|"}, 2,
       "valor fora do limite no campo CRO do registro C405: \"1000\"."},
      {{"|C400|2D|M|F|1|", "|C405|01032024|1|1000000|3|0|0|"}, 2,
       "valor fora do limite no campo CRZ do registro C405: \"1000000\"."},
      {{"|C400|2D|M|1234567890123456789012|1|"}, 1,
       "o campo ECF_FAB do registro C400 comporta 21 caracteres: \"1234567890123456789012\"."},
      {{"|C400|2D|M||1|"}, 1, "o campo ECF_FAB do registro C400 está vazio, e o leiaute o exige."},
      {{"|C400|55|M|F|1|"}, 1, "o campo COD_MOD do registro C400 aceita os modelos 02, 2D e 60: \"55\"."},
      {abertura + QStringList{"|C420|01T18000|1|1|D|"}, 3,
       "o campo COD_TOT_PAR do registro C420 comporta 7 caracteres: \"01T18000\"."},
      {abertura + QStringList{"|C420|T|1|1|D|", "|C425|" + QString(61, 'A') + "|1|UN|1|0|0|"}, 4,
       "o campo COD_ITEM do registro C425 comporta 60 caracteres: \"" + QString(61, 'A') + "\"."},
      {cupom + QStringList{"|C470|A|1|0|UNIDADE|1|000|5102|0|0|0|"}, 4,
       "o campo UNID do registro C470 comporta 6 caracteres: \"UNIDADE\"."},
      {cupom + QStringList{"|C470|A|1|0|UN|1|00|5102|0|0|0|"}, 4,
       "o campo CST_ICMS do registro C470 tem 3 dígitos: \"00\"."},
      {abertura + QStringList{"|C490|000|5.102|18,00|1|1|0||"}, 3,
       "o campo CFOP do registro C490 tem 4 dígitos: \"5.102\"."},
      {abertura + QStringList{"|C460|2D|00|A1|01032024|1|0|0|||"}, 3,
       "o campo NUM_DOC do registro C460 tem de 1 a 9 dígitos: \"A1\"."},
      {abertura + QStringList{"|C460|2D|000|1|01032024|1|0|0|||"}, 3,
       "o campo COD_SIT do registro C460 tem de 1 a 2 dígitos: \"000\"."},
      {abertura + QStringList{"|C490|000|5102|18,00|1|1|0|OBS1234||"}, 3,
       "o campo COD_OBS do registro C490 comporta 6 caracteres: \"OBS1234\"."},
      // Dates.
      {{"|0000|017|0|32012024|31032024|N|1||SP|1|3550308|||A|1|"}, 1,
       "data inválida no campo DT_INI do registro 0000: \"32012024\"."},
      {{"|C400|2D|M|F|1|", "|C405|31022024|1|2|3|0|0|"}, 2,
       "data inválida no campo DT_DOC do registro C405: \"31022024\"."},
      {abertura + QStringList{"|C460|2D|00|1|2024-03-01|1|0|0|||"}, 3,
       "data inválida no campo DT_DOC do registro C460: \"2024-03-01\"."},
      // Too few fields, and registers without their parent.
      {{"|C400|2D|M|"}, 1, "registro C400 incompleto: 2 campos, são esperados 4."},
      {abertura + QStringList{"|C490|000|5102|18|"}, 3, "registro C490 incompleto: 3 campos, são esperados 7."},
      {{"|C405|01032024|1|2|3|0|0|"}, 1, "registro C405 sem registro C400 anterior."},
      {{"|C400|2D|M|F|1|", "|C410|1|1|"}, 2, "registro C410 sem registro C405 anterior."},
      {{"|C400|2D|M|F|1|", "|C420|T|1|1|D|"}, 2, "registro C420 sem registro C405 anterior."},
      {{"|C400|2D|M|F|1|", "|C460|2D|00|1||1|0|0|||"}, 2, "registro C460 sem registro C405 anterior."},
      {{"|C400|2D|M|F|1|", "|C490|000|5102|0|0|0|0||"}, 2, "registro C490 sem registro C405 anterior."},
      {abertura + QStringList{"|C425|A|1|UN|1|0|0|"}, 3, "registro C425 sem registro C420 anterior."},
      {abertura + QStringList{"|C470|A|1|0|UN|1|000|5102|0|0|0|"}, 3, "registro C470 sem registro C460 anterior."},
  };
  TPasta pasta;
  for (const Caso& c : casos) {
    // The same file name is rewritten for each case, and each case gets a fresh reader.
    const QString caminho = pasta.EscreverCom9999("quebrado.txt", QStringList{zero} + c.linhas);
    TSpedFiscalTXT r;
    const TArquivoECF& a = r.LerArquivoTXT(caminho);
    EXPECT_EQ(a.Recusa, "Arquivo " + caminho + ", linha " + QString::number(c.linha + 1) + ": " + c.falha)
        << c.linhas.join(" ").toStdString();
    // Neither block C nor 0200 counts anything for a refused file.
    EXPECT_EQ(r.BlocosContador.TotalBloco_C() + r.BlocosContador.Bloco0200Count, 0);
  }
  // A 0200 needs its 0000 before it.
  {
    // The file holds only the 0200 line and the closing 9999.
    const QString caminho = pasta.EscreverCom9999("sem0000.txt", {item});
    TSpedFiscalTXT r;
    EXPECT_EQ(r.LerArquivoTXT(caminho).Recusa,
              "Arquivo " + caminho + ", linha 1: registro 0200 sem registro 0000 anterior.");
  }

  // The file must end in a whole 9999 whose counts, and those of block 9 where the file has them, agree.
  const QStringList corpo = {zero, item, abertura[0], abertura[1]};
  // Raw bytes and the expected message, where an empty message means accepted; counts are of
  // non-blank lines including the 9999 itself, so corpo's four plus "|9999|5|" make five, and with
  // 9001, 9900, 9990 and 9999 the file has eight, four of them in block 9.
  const struct {
    QByteArray bytes;
    QString falha;
  } fins[] = {
      {(corpo.join("\r\n") + "\r\n").toLatin1(),  // cut at a line boundary
       "linha 4: o arquivo não termina num registro 9999 completo (\"|9999|QTD_LIN|\"): ele pode ter sido cortado."},
      {(corpo.join("\r\n") + "\r\n|C490|000|5102|18,00|1200,00|1200,00|216,00|OB").toLatin1(),  // cut in a field
       "linha 5: o arquivo não termina num registro 9999 completo (\"|9999|QTD_LIN|\"): ele pode ter sido cortado."},
      {(corpo.join("\r\n") + "\r\n|9999|5").toLatin1(),  // cut before the closing "|"
       "linha 5: o arquivo não termina num registro 9999 completo (\"|9999|QTD_LIN|\"): ele pode ter sido cortado."},
      {(corpo.join("\r\n") + "\r\n|9999|5|\r\n|C405|02032024|1|2|3|0|0|\r\n").toLatin1(),  // lines after 9999
       "linha 6: o arquivo não termina num registro 9999 completo (\"|9999|QTD_LIN|\"): ele pode ter sido cortado."},
      {(corpo.join("\r\n") + "\r\n|9999|6|\r\n").toLatin1(),
       "linha 5: o campo QTD_LIN do registro 9999 informa 6 linhas, mas o arquivo tem 5."},
      {(corpo.join("\r\n") + "\r\n|9999|cinco|\r\n").toLatin1(),
       "linha 5: o arquivo não termina num registro 9999 completo (\"|9999|QTD_LIN|\"): ele pode ter sido cortado."},
      {(corpo.join("\r\n") + "\r\n|9001|0|\r\n|9900|C405|2|\r\n|9990|4|\r\n|9999|8|\r\n").toLatin1(),
       "linha 6: o campo QTD_REG_BLC do registro 9900 informa 2 registros C405, mas o arquivo tem 1."},
      {(corpo.join("\r\n") + "\r\n|9001|0|\r\n|9900|C405|1|\r\n|9990|3|\r\n|9999|8|\r\n").toLatin1(),
       "linha 7: o campo QTD_LIN_9 do registro 9990 informa 3 linhas do bloco 9, mas o arquivo tem 4."},
      // A count of one takes the singular.
      {(corpo.join("\r\n") + "\r\n|9999|1|\r\n").toLatin1(),
       "linha 5: o campo QTD_LIN do registro 9999 informa 1 linha, mas o arquivo tem 5."},
      {(corpo.join("\r\n") + "\r\n|9001|0|\r\n|9900|C410|1|\r\n|9990|4|\r\n|9999|8|\r\n").toLatin1(),
       "linha 6: o campo QTD_REG_BLC do registro 9900 informa 1 registro C410, mas o arquivo tem 0."},
      {(corpo.join("\r\n") + "\r\n|9001|0|\r\n|9900|C405|1|\r\n|9990|1|\r\n|9999|8|\r\n").toLatin1(),
       "linha 7: o campo QTD_LIN_9 do registro 9990 informa 1 linha do bloco 9, mas o arquivo tem 4."},
      {(corpo.join("\r\n") + "\r\n|9001|0|\r\n|9990\r\n|9999|7|\r\n").toLatin1(),
       "linha 6: registro 9990 incompleto: 0 campos, é esperado 1."},
      {(corpo.join("\r\n") + "\r\n|9001|0|\r\n|9900|C405|x|\r\n|9990|4|\r\n|9999|8|\r\n").toLatin1(),
       "linha 6: valor inválido no campo QTD_REG_BLC do registro 9900: \"x\"."},
      // Blank lines, and a final line break or none, are not lines of the file.
      {(corpo.join("\r\n") + "\r\n\r\n|9999|5|").toLatin1(), QString()},
      {(corpo.join("\n") + "\n|9001|0|\n|9900|C405|1|\n|9990|4|\n|9999|8|\n\n").toLatin1(), QString()},
      {(corpo.join("\r\n") + "\r\n|9999|5|\x1a").toLatin1(), QString()},  // the old end-of-file mark
      // Not a printer file at all: a "line" of megabytes.
      {QByteArray(3 << 20, 'x'), "linha 1: linha longa demais para um registro: não é um arquivo SPED."},
      // Not text in the code page: UTF-16, with or without its mark.
      {QByteArray("\xFF\xFE") + QByteArray("|\0" "0\0" "0\0", 6), "linha 1: o arquivo contém bytes nulos: não é um "
                                                                 "texto no padrão Windows-1252 (talvez esteja em "
                                                                 "UTF-16)."},
      {QByteArray("|\0C\0" "4\0", 6) + QByteArray("\r\0\n\0", 4), "linha 1: o arquivo contém bytes nulos: não é "
                                                                  "um texto no padrão Windows-1252 (talvez esteja "
                                                                  "em UTF-16)."},
      {QByteArray(), "o arquivo está vazio."},
      // Whole, but nothing to store.
      {QByteArray("|0000|017|0|01032024|31032024|N|1||SP|1|3550308|||A|1|\r\n|0001|1|\r\n|9999|3|\r\n"),
       "nenhum registro de item (0200) ou de cupom fiscal (C400 a C490) foi encontrado."},
  };
  for (const auto& f : fins) {
    const QString caminho = pasta.Arquivo("fim.txt");
    // The bytes are written verbatim, so line ends, NUL bytes and the end-of-file mark reach the
    // reader unchanged.
    ecftest::GravarBytes(caminho, f.bytes);
    TSpedFiscalTXT r;
    const TArquivoECF& a = r.LerArquivoTXT(caminho);
    if (f.falha.isEmpty()) {
      EXPECT_TRUE(a.Aceito()) << a.Recusa.toStdString();
    } else {
      // Messages with a line number are joined by ", ", and whole-file messages such as the empty
      // file's by ": ".
      const QString esperado =
          "Arquivo " + caminho + (f.falha.startsWith("linha") ? ", " : ": ") + f.falha;
      EXPECT_EQ(a.Recusa, esperado) << f.bytes.toStdString();
      EXPECT_EQ(r.BlocosContador.TotalBloco_C() + r.BlocosContador.Bloco0200Count, 0);
    }
  }

  // The sample cut short while the printer wrote it.
  const QString truncado = pasta.Copiar("ecf_truncado.txt");
  TSpedFiscalTXT r;
  EXPECT_EQ(r.LerArquivoTXT(truncado).Recusa,
            "Arquivo " + truncado + ", linha 9: registro C410 incompleto: 1 campo, são esperados 2.");
  EXPECT_FALSE(r.AlgumAceito());

  // A file that cannot be opened.
  TSpedFiscalTXT s;
  // Only the start is fixed; the text after ": " is not set by the test.
  EXPECT_TRUE(s.LerArquivoTXT(pasta.Arquivo("nao_existe.txt"))
                  .Recusa.startsWith("Não foi possível ler o arquivo " + pasta.Arquivo("nao_existe.txt") + ": "));
}

TEST(SpedFiscalTXT, FilesAreReadInWindows1252) {
  TPasta pasta;
  // A UTF-8 file is taken byte by byte as Windows-1252, like every printer file.
  TSpedFiscalTXT r;
  // The sample's bytes are UTF-8, so each multi-byte character turns into two Windows-1252
  // characters.
  const auto lidos = ecftest::Ler(r, pasta.Copiar("ecf_utf8.txt"));
  ASSERT_EQ(lidos->Lidos0000.Count(), 1);
  EXPECT_EQ(lidos->Lidos0000[0].NOME, QString::fromUtf8("PADARIA PÃƒO DOURADO LTDA"));
  EXPECT_EQ(lidos->Lidos0000[0].Registro0001->Registro0200[0].DESCR_ITEM, QString::fromUtf8("AÃ‡ÃšCAR"));

  // With a UTF-8 byte-order mark it is read as UTF-8.
  const QString comMarca = pasta.Arquivo("bom.txt");
  // Prepends the three-byte UTF-8 byte-order mark to the same sample.
  ecftest::GravarBytes(comMarca, "\xEF\xBB\xBF" + ecftest::LerBytes(ecftest::Amostra("ecf_utf8.txt")));
  TSpedFiscalTXT s;
  const auto comBom = ecftest::Ler(s, comMarca);
  ASSERT_EQ(comBom->Lidos0000.Count(), 1);
  EXPECT_EQ(comBom->Lidos0000[0].NOME, QString::fromUtf8("PADARIA PÃO DOURADO LTDA"));
}

// A file read again must be the one read first: one changed in between is not stored.
TEST(SpedFiscalTXT, AFileChangedSinceItsFirstReadingIsNotReadAgain) {
  TPasta pasta;
  TSpedFiscalTXT r;
  const QString caminho = pasta.Copiar("ecf_caixa01.txt");
  const TArquivoECF& a = r.LerArquivoTXT(caminho);
  ASSERT_TRUE(a.Aceito());
  // One amount is changed and the file stays well formed, so only the comparison with the first
  // reading can catch the change.
  ecftest::GravarBytes(caminho, ecftest::LerBytes(caminho).replace("|C410|9,95|", "|C410|19,95|"));
  // TColeta is a destination that collects the delivered registers.
  ecftest::TColeta coleta;
  try {
    r.LerRegistros(a, coleta);
    // Reached only if LerRegistros did not throw.
    FAIL() << "a changed file was read";
  } catch (const ESpedFiscalTXT& e) {
    // The file is refused as a whole, by its path.
    EXPECT_EQ(e.Message(), "Arquivo " + caminho +
                               ": o arquivo foi alterado depois de lido; nada dele foi gravado.");
  }
}
