// The progress window's labels and percentage caption.
#include <gtest/gtest.h>
#include "app_common/uFrmProgresso.h"

TEST(FrmProgresso, IniciarLabelsAndPercentage) {
  TFrmProgresso f;
  f.SetTotal(7, 3);
  f.SetAtual(5, 3);
  f.Iniciar();
  EXPECT_EQ(f.windowTitle(), "0%");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.Legenda(k), "0 de 0") << k;

  f.SetTotal(100, 1);
  f.SetTotal(100, 2);
  f.SetAtual(50, 1);
  EXPECT_EQ(f.Legenda(1), "50 de 100");
  EXPECT_EQ(f.windowTitle(), "25%");

  // A total below the position: the label restarts at 0, the bar keeps its clamped position.
  f.SetTotal(30, 1);
  EXPECT_EQ(f.Legenda(1), "0 de 30");
  EXPECT_EQ(f.Atual(1), 30);
}

TEST(FrmProgresso, ZeroTotalsKeepZeroPercent) {
  TFrmProgresso f;
  f.Iniciar();
  f.SetAtual(9, 4);
  EXPECT_EQ(f.windowTitle(), "0%");
  EXPECT_EQ(f.Legenda(4), "9 de 0");
}
