#pragma once
// Progress window of long operations: six counters, a step message and the overall percentage as caption.
#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

class TFrmProgresso : public QDialog {
 public:
  explicit TFrmProgresso(QWidget* parent = nullptr);

  void Iniciar();
  void SetMessage(const QString& texto);
  QString Message() const;

  // Counters 1..6 (Atual/Total, Atual2/Total2 ...). A write only records the figure: the window shows the
  // figures and pumps the event loop about ten times a second, from its clock while the operation writes and
  // from a timer while the loop runs, so the last figures are shown however fast the counters move.
  int64_t Atual(int k = 1) const;
  int64_t Total(int k = 1) const;
  void SetAtual(int64_t v, int k = 1);
  void SetTotal(int64_t v, int k = 1);
  QString Legenda(int k = 1) const;  // the "n de m" label under bar k, as recorded
  QString Percentual() const;        // the caption, as recorded

 private:
  void Registrar();  // after every write
  void Mostrar();    // the recorded figures into the controls

  QLabel* lblMessage;
  QProgressBar* bars[6];
  QLabel* labels[6];
  QTimer* FTimer;
  QElapsedTimer FUltimaVez;
  bool FPendente = false;
  // The figures as the bars hold them (32-bit, the position clamped into the range; -1: no position yet).
  QString FMensagem;
  int FPosicao[6];
  int FMinimo[6];
  int FMaximo[6];
  int64_t FNumero[6];  // the number the label shows before " de "
};

// The one progress window of the running operation; null when none is shown.
extern TFrmProgresso* FrmProgresso;

// Pumps pending events without user input, so no second command can start in the middle of an operation.
void ProcessarMensagens();
