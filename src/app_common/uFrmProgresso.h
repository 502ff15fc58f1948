#pragma once
// Progress window of long operations: six counters, a step message and the overall percentage as caption.
#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;

class TFrmProgresso : public QDialog {
 public:
  explicit TFrmProgresso(QWidget* parent = nullptr);

  void Iniciar();
  void SetMessage(const QString& texto);
  QString Message() const;

  // Counters 1..6 (Atual/Total, Atual2/Total2 ...): each write repaints and pumps the event loop.
  int64_t Atual(int k = 1) const;
  int64_t Total(int k = 1) const;
  void SetAtual(int64_t v, int k = 1);
  void SetTotal(int64_t v, int k = 1);
  QString Legenda(int k = 1) const;  // the "n de m" label under bar k

 private:
  void AtualizarPercentual();
  QLabel* lblMessage;
  QProgressBar* bars[6];
  QLabel* labels[6];
};

// The one progress window of the running operation; null when none is shown.
extern TFrmProgresso* FrmProgresso;

// Pumps pending events without user input, so no second command can start in the middle of an operation.
void ProcessarMensagens();
