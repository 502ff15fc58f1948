#include "app_common/uFrmProgresso.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

TFrmProgresso* FrmProgresso = nullptr;

namespace {
// A tenth of a second: the window keeps up with the eye, and an operation stepping a counter per item does not
// spend its time repainting.
constexpr int kIntervalo = 100;
}  // namespace

void ProcessarMensagens() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

TFrmProgresso::TFrmProgresso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FrmProgresso");
  setWindowTitle("0%");
  setFixedSize(241, 337);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(15, 8, 15, 8);
  lblMessage = new QLabel(this);
  lblMessage->setObjectName("lblMessage");
  lblMessage->setAlignment(Qt::AlignCenter);
  lblMessage->setWordWrap(true);
  lblMessage->setFixedHeight(47);
  layout->addWidget(lblMessage);
  for (int i = 0; i < 6; ++i) {
    const QString sufixo = i == 0 ? QString() : QString::number(i + 1);
    bars[i] = new QProgressBar(this);
    bars[i]->setObjectName("ProgressBar" + sufixo);
    bars[i]->setTextVisible(false);
    labels[i] = new QLabel("0 de 0", this);
    labels[i]->setObjectName("lblProgresso" + sufixo);
    labels[i]->setAlignment(Qt::AlignCenter);
    layout->addWidget(bars[i]);
    layout->addWidget(labels[i]);
    FPosicao[i] = -1;
    FMinimo[i] = 0;
    FMaximo[i] = 0;
    FNumero[i] = 0;
  }
  Mostrar();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  // Figures written while the operation waits (or right before it stops) reach the screen on the next tick.
  FTimer = new QTimer(this);
  FTimer->setInterval(kIntervalo);
  connect(FTimer, &QTimer::timeout, this, [this] {
    if (FPendente) Mostrar();
  });
  FTimer->start();
}

void TFrmProgresso::Iniciar() {
  for (int k = 1; k <= 6; ++k) SetTotal(0, k);
  for (int k = 1; k <= 6; ++k) SetAtual(0, k);
  Mostrar();
}

void TFrmProgresso::SetMessage(const QString& texto) {
  FMensagem = texto;
  Registrar();
}

QString TFrmProgresso::Message() const { return FMensagem; }

// The bars hold 32-bit values: only the low 32 bits of a counter reach a bar.
int64_t TFrmProgresso::Atual(int k) const { return FPosicao[k - 1] < 0 ? 0 : FPosicao[k - 1]; }
int64_t TFrmProgresso::Total(int k) const { return FMaximo[k - 1]; }
QString TFrmProgresso::Legenda(int k) const {
  return QString::number(FNumero[k - 1]) + " de " + QString::number(FMaximo[k - 1]);
}

void TFrmProgresso::SetAtual(int64_t v, int k) {
  const int i = k - 1;
  const int pos = static_cast<int32_t>(static_cast<uint32_t>(v));
  // A position past the maximum is kept clamped, as a bar shows it.
  FPosicao[i] = std::clamp(pos, FMinimo[i], FMaximo[i]);
  FNumero[i] = v;
  Registrar();
}

void TFrmProgresso::SetTotal(int64_t v, int k) {
  const int i = k - 1;
  FMaximo[i] = static_cast<int32_t>(static_cast<uint32_t>(v));
  FMinimo[i] = std::min(FMinimo[i], FMaximo[i]);
  if (FPosicao[i] >= 0) FPosicao[i] = std::min(FPosicao[i], FMaximo[i]);
  FNumero[i] = 0;
  Registrar();
}

QString TFrmProgresso::Percentual() const {
  int64_t t = 0, a = 0;
  for (int k = 1; k <= 6; ++k) {
    t += Total(k);
    a += Atual(k);
  }
  if (t <= 0) return "0%";
  return QString::number(static_cast<long long>(std::round(static_cast<double>(a) / t * 100))) + "%";
}

void TFrmProgresso::Registrar() {
  FPendente = true;
  if (FUltimaVez.isValid() && FUltimaVez.elapsed() < kIntervalo) return;
  FUltimaVez.start();
  Mostrar();
  ProcessarMensagens();
}

void TFrmProgresso::Mostrar() {
  FPendente = false;
  if (lblMessage->text() != FMensagem) lblMessage->setText(FMensagem);
  for (int i = 0; i < 6; ++i) {
    QProgressBar* b = bars[i];
    // A bar with nothing to count ("0 de 0") is idle and shows empty: a bar of range 0 would be drawn as busy.
    const bool ocioso = FMaximo[i] <= FMinimo[i];
    const int maximo = ocioso ? FMinimo[i] + 1 : FMaximo[i];
    if (b->minimum() != FMinimo[i] || b->maximum() != maximo) b->setRange(FMinimo[i], maximo);
    if (FPosicao[i] < 0 || ocioso) b->reset();
    else b->setValue(FPosicao[i]);
    const QString legenda = Legenda(i + 1);
    if (labels[i]->text() != legenda) labels[i]->setText(legenda);
  }
  const QString titulo = Percentual();
  if (windowTitle() != titulo) setWindowTitle(titulo);
}
