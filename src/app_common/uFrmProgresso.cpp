#include "app_common/uFrmProgresso.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

TFrmProgresso* FrmProgresso = nullptr;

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
    bars[i]->setRange(0, 0);
    bars[i]->setMaximum(0);
    labels[i] = new QLabel("0 de 0", this);
    labels[i]->setObjectName("lblProgresso" + sufixo);
    labels[i]->setAlignment(Qt::AlignCenter);
    layout->addWidget(bars[i]);
    layout->addWidget(labels[i]);
  }
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TFrmProgresso::Iniciar() {
  for (int k = 1; k <= 6; ++k) SetTotal(0, k);
  for (int k = 1; k <= 6; ++k) SetAtual(0, k);
}

void TFrmProgresso::SetMessage(const QString& texto) {
  lblMessage->setText(texto);
  ProcessarMensagens();
}

QString TFrmProgresso::Message() const { return lblMessage->text(); }

// The bars hold 32-bit values: only the low 32 bits of a counter reach a bar.
int64_t TFrmProgresso::Atual(int k) const { return bars[k - 1]->value() < 0 ? 0 : bars[k - 1]->value(); }
int64_t TFrmProgresso::Total(int k) const { return bars[k - 1]->maximum(); }
QString TFrmProgresso::Legenda(int k) const { return labels[k - 1]->text(); }

void TFrmProgresso::SetAtual(int64_t v, int k) {
  QProgressBar* b = bars[k - 1];
  const int pos = static_cast<int32_t>(static_cast<uint32_t>(v));
  // A position past the maximum is kept clamped, as a bar shows it.
  b->setValue(std::clamp(pos, b->minimum(), b->maximum()));
  labels[k - 1]->setText(QString::number(v) + " de " + QString::number(b->maximum()));
  ProcessarMensagens();
  AtualizarPercentual();
}

void TFrmProgresso::SetTotal(int64_t v, int k) {
  QProgressBar* b = bars[k - 1];
  const int atual = b->value();
  b->setMaximum(static_cast<int32_t>(static_cast<uint32_t>(v)));
  if (atual >= 0) b->setValue(std::min(atual, b->maximum()));
  labels[k - 1]->setText("0 de " + QString::number(b->maximum()));
  ProcessarMensagens();
  AtualizarPercentual();
}

void TFrmProgresso::AtualizarPercentual() {
  int64_t t = 0, a = 0;
  for (int k = 1; k <= 6; ++k) {
    t += Total(k);
    a += Atual(k);
  }
  if (t > 0)
    setWindowTitle(QString::number(static_cast<long long>(std::round(static_cast<double>(a) / t * 100))) + "%");
  else
    setWindowTitle("0%");
  ProcessarMensagens();
}
