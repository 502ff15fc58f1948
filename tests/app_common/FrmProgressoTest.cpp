// The progress window's labels and percentage caption, and its pace: a counter written a million times is shown
// about ten times a second, and the figures on screen are the last ones once the operation stops.
#include <gtest/gtest.h>
#include "app_common/uFrmProgresso.h"

#include <QElapsedTimer>
#include <QImage>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

// Counts the paint events of the widgets it watches.
class ContadorPinturas : public QObject {
 public:
  int pinturas = 0;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++pinturas;
    return QObject::eventFilter(o, e);
  }
};

// Lets the event loop run for `ms`, as it does once the operation returns.
void Esperar(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

TEST(FrmProgresso, IniciarLabelsAndPercentage) {
  TFrmProgresso f;
  f.SetTotal(7, 3);
  f.SetAtual(5, 3);
  f.Iniciar();
  EXPECT_EQ(f.windowTitle(), "0%");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.Legenda(k), "0 de 0") << k;
  EXPECT_EQ(f.findChild<QLabel*>("lblProgresso3")->text(), "0 de 0");

  f.SetTotal(100, 1);
  f.SetTotal(100, 2);
  f.SetAtual(50, 1);
  EXPECT_EQ(f.Legenda(1), "50 de 100");
  EXPECT_EQ(f.Percentual(), "25%");

  // A total below the position: the label restarts at 0, the bar keeps its clamped position.
  f.SetTotal(30, 1);
  EXPECT_EQ(f.Legenda(1), "0 de 30");
  EXPECT_EQ(f.Atual(1), 30);
}

TEST(FrmProgresso, ZeroTotalsKeepZeroPercent) {
  TFrmProgresso f;
  f.Iniciar();
  f.SetAtual(9, 4);
  EXPECT_EQ(f.Percentual(), "0%");
  EXPECT_EQ(f.Legenda(4), "9 de 0");
}

// A bar with nothing to count ("0 de 0") is drawn as an empty bar, never as a busy one (a bar of range 0): when the
// window appears, after Iniciar, and with a position written under a total of 0. A bar with work shows its part.
TEST(FrmProgresso, IdleBarsAreDrawnEmpty) {
  TFrmProgresso f;
  f.show();
  // An empty bar of the same window, drawn beside the others.
  auto* vazia = new QProgressBar(&f);
  vazia->setObjectName("vazia");
  vazia->setTextVisible(false);
  vazia->setRange(0, 1);
  vazia->reset();
  vazia->show();
  const auto desenho = [vazia](QProgressBar* b) {
    vazia->resize(b->size());
    return std::pair{b->grab().toImage(), vazia->grab().toImage()};
  };
  const auto ociosas = [&](const char* quando) {
    for (QProgressBar* b : f.findChildren<QProgressBar*>()) {
      if (b == vazia) continue;
      EXPECT_LT(b->minimum(), b->maximum()) << quando << ": " << b->objectName().toStdString() << " is busy";
      const auto [barra, vaziaDesenhada] = desenho(b);
      EXPECT_EQ(barra, vaziaDesenhada) << quando << ": " << b->objectName().toStdString();
    }
  };
  ociosas("created");
  f.SetTotal(10, 2);
  f.SetAtual(5, 2);
  f.Iniciar();
  ociosas("after Iniciar");
  // The figures reach the bars on the window's next tick.
  const auto mostrado = [&f](const char* label, const QString& texto) {
    QElapsedTimer relogio;
    relogio.start();
    while (f.findChild<QLabel*>(label)->text() != texto && relogio.elapsed() < 5000) Esperar(20);
    return f.findChild<QLabel*>(label)->text() == texto;
  };
  f.SetAtual(9, 4);
  EXPECT_EQ(f.Legenda(4), "9 de 0");
  ASSERT_TRUE(mostrado("lblProgresso4", "9 de 0"));
  ociosas("a position under a total of 0");

  f.SetTotal(10, 2);
  f.SetAtual(5, 2);
  ASSERT_TRUE(mostrado("lblProgresso2", "5 de 10"));
  QProgressBar* barra2 = f.findChild<QProgressBar*>("ProgressBar2");
  EXPECT_EQ(barra2->value(), 5);
  const auto [meia, vaziaDesenhada] = desenho(barra2);
  EXPECT_NE(meia, vaziaDesenhada);
}

TEST(FrmProgresso, AMillionStepsAreShownAboutTenTimesASecondAndEndOnTheLastFigures) {
  TFrmProgresso f;
  f.Iniciar();
  f.show();
  Esperar(50);
  ContadorPinturas contador;
  QLabel* legenda = f.findChild<QLabel*>("lblProgresso");
  QProgressBar* barra = f.findChild<QProgressBar*>("ProgressBar");
  legenda->installEventFilter(&contador);

  const int passos = 1000000;
  f.SetTotal(passos, 1);
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 1; i <= passos; ++i) f.SetAtual(f.Atual(1) + 1, 1);
  f.SetMessage("Gerando bloco C");
  const qint64 ms = relogio.elapsed();
  EXPECT_LE(contador.pinturas, 2 + ms / 100 * 2) << ms << " ms";
  EXPECT_EQ(f.Legenda(1), "1000000 de 1000000");

  // Once the operation stops, the next tick shows the last figures.
  Esperar(250);
  EXPECT_EQ(legenda->text(), "1000000 de 1000000");
  EXPECT_EQ(barra->value(), passos);
  EXPECT_EQ(f.findChild<QLabel*>("lblMessage")->text(), "Gerando bloco C");
  EXPECT_EQ(f.windowTitle(), "100%");
  EXPECT_GT(contador.pinturas, 0);
}
