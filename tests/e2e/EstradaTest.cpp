// The road a user walks, on the demo company, for months spread over the layout eras the program's date gates
// separate: the EFD ICMS/IPI filing generated with inventory and block K, the fiscal printer's files imported,
// block E recalculated, the ICMS obligation (E116) added in the editor and the file saved; the EFD Contribuições
// filing generated with each coupon form, the printer's files imported, block M recalculated and the file saved.
// Every command goes through the main window's buttons, dialogs and forms, and every file is read back by the
// file checker, which knows nothing of the program's writers.
//
// The road and its harness are in Estrada.h.
#include "Estrada.h"

#include <cstdio>
#include <string>

namespace {

using namespace estrada;

TEST_P(Estrada, BothFilingsOfTheMonthPassTheChecker) {
  ASSERT_TRUE(CaminhoIcms());
  ConferirComandosPropostos(0, mensagens.Lista.size(), false, "icms");
  const size_t contribuicoes = mensagens.Lista.size();
  // The save and the checker apply the same state registration rule: the save report of a file the checker passes
  // calls no registration invalid.
  EXPECT_FALSE(gravacao.contains(QString::fromUtf8("digitada é inválida"))) << gravacao.toStdString();
  // Nor does it say the validator refuses the file (an optional field left empty, as the water bill's consumption
  // class, is no refusal).
  EXPECT_FALSE(gravacao.contains(QString::fromUtf8("O validador do SPED recusa"))) << gravacao.toStdString();
  if (const QString arquivo = Conferir("SPEDFiscal/ICMS", "icms"); !arquivo.isEmpty()) ConferirObrigacao(arquivo);
  CaminhoContribuicoes([this](const QString& nome) { Conferir("SpedFiscal/PISCOFINS", nome); });
  // The reports of both forms' walks (generation, import, recalculation, save) propose only what the window offers.
  ConferirComandosPropostos(contribuicoes, mensagens.Lista.size(), true, "contribuicoes");
}

// The demo company at its usual size owes ICMS in its months (at the road's tiny size its credits cover its debits):
// the generation's and the recalculation's reports name the missing obligation, the save's no longer does once the
// editor has added it, and the file carries it.
class EstradaComICMSARecolher : public Estrada {
 protected:
  vireo::demo_erp::Size Tamanho() const override { return vireo::demo_erp::Size::Demo; }
};

TEST_P(EstradaComICMSARecolher, TheObligationIsNamedUntilTheEditorAddsIt) {
  ASSERT_TRUE(CaminhoIcms());
  EXPECT_GT(aRecolherNaGeracao, 0) << "o mês de demonstração não tem ICMS a recolher";
  if (const QString arquivo = Conferir("SPEDFiscal/ICMS", "icms"); !arquivo.isEmpty()) ConferirObrigacao(arquivo);
}

INSTANTIATE_TEST_SUITE_P(UmMes, EstradaComICMSARecolher, ::testing::Values(Mes{2019, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2019_06"); });

// A stored row broken on purpose, one per check, reaches the written file and the checker names its line.
class EstradaQuebrada : public Estrada {
 protected:
  struct Quebra {
    const char* caso;
    bool contribuicoes;   // the row belongs to the EFD Contribuições filing
    const char* achar;    // the row's key and the column's value, :filing bound to the filing
    const char* tabela;
    const char* chave;
    const char* coluna;
    const char* novo;     // SQL expression of the broken value
    const char* regra;    // what the checker must report, on which register and field
    const char* reg;
    const char* campo;
  };

  // Breaks the row, saves the file, reads it with the checker and puts the row back.
  void Quebrar(const Quebra& q, int filing) {
    SCOPED_TRACE(q.caso);
    QSqlDatabase banco = QSqlDatabase::database(kSpedConn);
    QSqlQuery achar(banco);
    achar.prepare(q.achar);
    achar.bindValue(":filing", filing);
    ASSERT_TRUE(achar.exec() && achar.next()) << "nenhuma linha a quebrar: " << achar.lastError().text().toStdString();
    const QVariant id = achar.value(0), antigo = achar.value(1);
    const auto gravar = [&](const QString& valor, const QVariant& parametro) {
      QSqlQuery q2(banco);
      q2.prepare(QString("UPDATE %1 SET %2 = %3 WHERE %4 = :id").arg(q.tabela, q.coluna, valor, q.chave));
      if (parametro.isValid()) q2.bindValue(":antigo", parametro);
      q2.bindValue(":id", id);
      EXPECT_TRUE(q2.exec()) << q2.lastError().text().toStdString();
    };
    gravar(q.novo, QVariant());
    const QString nome = q.contribuicoes ? "contribuicoes_quebrado" : "icms_quebrado";
    SalvarArquivo(filing, q.contribuicoes ? QString::fromUtf8("Arquivo EFD-Contribuições") : "Arquivo SPEDFiscal",
                  nullptr, nome);
    QString arquivo;
    const conferencia::Resultado r =
        Ler(q.contribuicoes ? "SpedFiscal/PISCOFINS" : "SPEDFiscal/ICMS", nome, arquivo);
    gravar(":antigo", antigo);
    if (arquivo.isEmpty()) return;
    const bool achou = std::any_of(r.falhas.begin(), r.falhas.end(), [&](const conferencia::Falha& f) {
      return f.linha > 0 && f.regra == q.regra && f.reg == q.reg && f.campo == q.campo;
    });
    EXPECT_TRUE(achou) << "esperada a falha " << q.regra << " em " << q.reg << " " << q.campo << "\n"
                       << Titulo(nome, r) << "\n" << r.Relatorio(3);
  }
};

TEST_P(EstradaQuebrada, ABrokenStoredRowFailsTheCheckerOnItsLine) {
  static const Quebra kQuebras[] = {
      {"C190 contra os C170", false,
       "SELECT a.RegistroC190Id, a.VL_ICMS FROM REGISTROC190 a JOIN REGISTROC100 d ON d.RegistroC100Id = "
       "a.RegistroC100Id WHERE d.Registro0000Id = :filing AND a.VL_ICMS > 0 AND EXISTS (SELECT 1 FROM REGISTROC170 i "
       "WHERE i.RegistroC100Id = d.RegistroC100Id) ORDER BY 1 LIMIT 1",
       "REGISTROC190", "RegistroC190Id", "VL_ICMS", "VL_ICMS + 1", "C190", "C190", "VL_ICMS"},
      {"C100 contra os C190", false,
       "SELECT RegistroC100Id, VL_ICMS FROM REGISTROC100 d WHERE Registro0000Id = :filing AND EXISTS (SELECT 1 FROM "
       "REGISTROC190 a WHERE a.RegistroC100Id = d.RegistroC100Id) ORDER BY 1 LIMIT 1",
       "REGISTROC100", "RegistroC100Id", "VL_ICMS", "VL_ICMS + 1", "C100", "C100", "VL_ICMS"},
      {"documento depois do período", false,
       "SELECT RegistroC100Id, DT_DOC FROM REGISTROC100 WHERE Registro0000Id = :filing ORDER BY 1 LIMIT 1",
       "REGISTROC100", "RegistroC100Id", "DT_DOC", "LAST_DAY(DT_DOC) + INTERVAL 1 DAY", "periodo", "C100", "DT_DOC"},
      {"item fora do 0200", false,
       "SELECT i.RegistroC170Id, i.COD_ITEM FROM REGISTROC170 i JOIN REGISTROC100 d ON d.RegistroC100Id = "
       "i.RegistroC100Id WHERE d.Registro0000Id = :filing ORDER BY 1 LIMIT 1",
       "REGISTROC170", "RegistroC170Id", "COD_ITEM", "'SEM-CADASTRO'", "referencia", "C170", "COD_ITEM"},
      {"E110 contra os débitos", false,
       "SELECT RegistroE100Id, VL_TOT_DEBITOS FROM REGISTROE100 WHERE Registro0000Id = :filing ORDER BY 1 LIMIT 1",
       "REGISTROE100", "RegistroE100Id", "VL_TOT_DEBITOS", "VL_TOT_DEBITOS + 1", "E110", "E110", "VL_TOT_DEBITOS"},
      {"H005 contra os H010", false,
       "SELECT i.RegistroH010Id, i.VL_ITEM FROM REGISTROH010 i JOIN REGISTROH005 h ON h.RegistroH005Id = "
       "i.RegistroH005Id WHERE h.Registro0000Id = :filing ORDER BY 1 LIMIT 1",
       "REGISTROH010", "RegistroH010Id", "VL_ITEM", "VL_ITEM + 1", "H005", "H005", "VL_INV"},
      {"1320 fora do encerrante", false,
       "SELECT b.Registro1320Id, b.VOL_VENDAS FROM REGISTRO1320 b JOIN REGISTRO1310 t ON t.Registro1310Id = "
       "b.Registro1310Id JOIN REGISTRO1300 c ON c.Registro1300Id = t.Registro1300Id WHERE c.Registro0000Id = :filing "
       "ORDER BY 1 LIMIT 1",
       "REGISTRO1320", "Registro1320Id", "VOL_VENDAS", "VOL_VENDAS + 1", "1320", "1320", "VOL_VENDAS"},
      {"M210 contra a base", true,
       "SELECT c.RegistroM210Id, c.VL_CONT_APUR FROM REGISTROM210 c JOIN REGISTROM200 m ON m.RegistroM200Id = "
       "c.RegistroM200Id WHERE m.Registro0000Id = :filing ORDER BY 1 LIMIT 1",
       "REGISTROM210", "RegistroM210Id", "VL_CONT_APUR", "VL_CONT_APUR + 1", "M210", "M210", "VL_CONT_APUR"},
      // The month's water and gas bills give a credit of nature 13, which the validator wants described.
      {"crédito de natureza 13 sem descrição", true,
       "SELECT d.RegistroM105Id, d.DESC_CRED FROM REGISTROM105 d JOIN REGISTROM100 m ON m.RegistroM100Id = "
       "d.RegistroM100Id WHERE m.Registro0000Id = :filing AND d.NAT_BC_CRED = '13' ORDER BY 1 LIMIT 1",
       "REGISTROM105", "RegistroM105Id", "DESC_CRED", "NULL", "credito_descricao", "M105", "DESC_CRED"},
  };
  const int icms = GerarEFDFiscal();
  ASSERT_GT(icms, 0) << "a geração do EFD ICMS/IPI não criou a escrituração";
  const int contribuicoes = GerarEFDContribuicoes("2", false);
  ASSERT_GT(contribuicoes, 0) << "a geração do EFD Contribuições não criou a escrituração";
  for (const Quebra& q : kQuebras) Quebrar(q, q.contribuicoes ? contribuicoes : icms);
}

INSTANTIATE_TEST_SUITE_P(UmMes, EstradaQuebrada, ::testing::Values(Mes{2019, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2019_06"); });

INSTANTIATE_TEST_SUITE_P(Meses, Estrada, ::testing::ValuesIn(MesesDaEstrada()),
                         [](const ::testing::TestParamInfo<Mes>& i) {
                           char nome[16];
                           std::snprintf(nome, sizeof nome, "m%04d_%02d", i.param.ano, i.param.mes);
                           return std::string(nome);
                         });

}  // namespace
