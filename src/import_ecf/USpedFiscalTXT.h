#pragma once
// Reader of the fiscal printers' SPED-layout TXT files (ECF): the user ticks files in the import dialog, every
// ticked file is parsed into light registers (0000, 0200, C400 and its tree) and counted, and the files read are
// then moved into the folder "Processado" of the chosen folder. Nothing is written to any database here.
#include "import_ecf/UBlocosContador.h"
#include "import_ecf/URegistro0000.h"
#include "import_ecf/URegistroC400.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ecftxt {

// A file that cannot be read or parsed, or a folder that cannot be created; the message names file and line.
class ESpedFiscalTXT : public Exception {
 public:
  using Exception::Exception;
};

class TSpedFiscalTXT {
 public:
  TSpedFiscalTXT();
  TSpedFiscalTXT(const TSpedFiscalTXT&) = delete;
  TSpedFiscalTXT& operator=(const TSpedFiscalTXT&) = delete;
  virtual ~TSpedFiscalTXT();

  TRegistro0000List Registro0000;  // every 0000 read, in reading order
  TRegistroC400List RegistroC400;  // every C400 read, in reading order
  TBlocosContador BlocosContador;

  // Shows the import dialog and reads every ticked file. 1 when the dialog was confirmed, 0 when cancelled.
  // Every ticked file is parsed before any is moved, so a broken file stops the reading with nothing moved.
  // With `MoverArquivos` the files read are then moved into "Processado"; without it they wait for
  // MoverArquivosProcessados (a caller that stores the registers moves them once they are stored).
  // The dates are not used. Raises ESpedFiscalTXT (or the ini's EInOutError) on failure.
  int LoadTXT(TDateTime DataInicial, TDateTime DataFinal, bool MoverArquivos = true);

  // Reads one file (Windows-1252; a UTF-8 byte-order mark is honoured) and parses its lines into the registers.
  void LerArquivoTXT(const QString& Caminho);

  // Moves the files read and not yet moved into "<their folder>/Processado". A file that cannot be moved (a file
  // of that name is already there, or the system refuses) stays where it is; such files are listed in a warning
  // and returned. Raises when "Processado" cannot be created.
  QStringList MoverArquivosProcessados();
  // Every file (path) that a move left in place during this reader's life.
  const QStringList& ArquivosNaoMovidos() const { return FArquivosNaoMovidos; }

  // "ddmmyyyy" to a date; raises EConvertError on text that is not such a date.
  static TDateTime ConverteStrtoDate(const QString& Texto);

  // Builders: each creates its register under the current parent and, where it has one, makes it the current
  // register of its kind. A missing parent raises.
  TRegistro0000* Registro0000New();
  TRegistroC400* RegistroC400New();
  TRegistroC405* RegistroC405New();
  TRegistroC410* RegistroC410New();
  TRegistroC420* RegistroC420New();
  TRegistroC460* RegistroC460New();
  TRegistroC490* RegistroC490New();

  TRegistro0000* Bloco0000() const { return FBloco0000; }
  TRegistroC400* BlocoC400() const { return FBlocoC400; }
  TRegistroC405* BlocoC405() const { return FBlocoC405; }
  TRegistroC420* BlocoC420() const { return FBlocoC420; }
  TRegistroC460* BlocoC460() const { return FBlocoC460; }
  TRegistroC490* BlocoC490() const { return FBlocoC490; }
  void SetBloco0000(TRegistro0000* value) { FBloco0000 = value; }
  void SetBlocoC400(TRegistroC400* value) { FBlocoC400 = value; }
  void SetBlocoC405(TRegistroC405* value) { FBlocoC405 = value; }
  void SetBlocoC420(TRegistroC420* value) { FBlocoC420 = value; }
  void SetBlocoC460(TRegistroC460* value) { FBlocoC460 = value; }
  void SetBlocoC490(TRegistroC490* value) { FBlocoC490 = value; }

 private:
  struct TArquivoLido {
    QString Pasta;
    QString Nome;
  };
  void LerLinha(const QStringList& itens);
  bool MoverArquivoProcessado(const QString& Pasta, const QString& Destino, const QString& Arquivo);

  TRegistro0000* FBloco0000 = nullptr;
  TRegistroC400* FBlocoC400 = nullptr;
  TRegistroC405* FBlocoC405 = nullptr;
  TRegistroC420* FBlocoC420 = nullptr;
  TRegistroC460* FBlocoC460 = nullptr;
  TRegistroC490* FBlocoC490 = nullptr;
  std::vector<TArquivoLido> FArquivosPendentes;
  QStringList FArquivosNaoMovidos;
  long long FAtual = 0;  // the progress position while LoadTXT runs
};

}  // namespace ecftxt
