#pragma once
// Reader of the fiscal printers' SPED-layout TXT files (ECF). Every file ticked in the import dialog is read
// through once to check it (fields, dates, parents, a closing 9999 whose counts agree) and to sum up what it
// holds; a file that fails, or holds nothing to store, is refused and stays where it is. Whoever stores the
// accepted files reads them again as a stream: the registers reach a TDestinoLeitura in file order, one reduction
// Z (a C405 with everything under it) at a time, so memory is bounded by one day of a printer, not by the file.
// Nothing is written to any database here; the files are moved into "Processado" once their registers are stored.
#include "import_ecf/UBlocosContador.h"
#include "import_ecf/URegistro0000.h"
#include "import_ecf/URegistroC400.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace ecftxt {

// A file that cannot be read or does not hold what it should, or a folder that cannot be used; the message
// names the file and, where there is one, the line, the register and the field.
class ESpedFiscalTXT : public Exception {
 public:
  using Exception::Exception;
};

// A printer's day a file brings: the serial number of a C400 and the date of a reduction Z (C405) under it, with
// the sum of the items of its totalisers (VL_ITEM of its C425), what a consolidation takes of it.
struct TDiaImpressora {
  QString ECF_FAB;
  TDateTime DT_DOC;
  Currency VL_ITEM;
};

// What the first reading of a file found.
struct TResumoArquivo {
  TBlocosContador Contador;
  QString CNPJ;                      // of the file's first 0000
  QString NOME;
  TDateTime PrimeiroDia, UltimoDia;  // the earliest and the latest dated C405; 0 when none is dated
  std::vector<TDiaImpressora> Dias;  // every dated reduction Z, in file order
  // Whether there is anything to store: an item (0200) or a coupon register (C400 to C490).
  bool TemRegistros() const;
};

// A value of a file that the layout's field cannot hold as written, and what the reading made of it (a number
// with more decimals than the field, rounded to them).
struct TAjusteValor {
  qint64 Linha = 0;
  QString Registro, Campo, Valor, Providencia;
};

// A chosen file and the verdict of its first reading.
struct TArquivoECF {
  QString Pasta;  // the folder it was chosen in
  QString Nome;   // its name in that folder
  TResumoArquivo Resumo;
  QString Recusa;  // why it is not imported; empty when it is
  std::vector<TAjusteValor> Ajustes;  // in line order; every reading of the file makes the same of them
  qint64 Tamanho = 0;  // as first read: a file changed since then is not stored
  QDateTime Alteracao;

  QString Caminho() const;
  bool Aceito() const { return Recusa.isEmpty(); }
};

// Receives the registers of a reading in file order. A C400 comes alone; each of its C405 follows with every
// register under it (C410, C420 with its C425, C460 with its C470, C490). The objects live only during the call.
class TDestinoLeitura {
 public:
  virtual ~TDestinoLeitura() = default;
  virtual void Registro0000(const TRegistro0000&) {}
  virtual void Registro0200(const TRegistro0200&) {}
  virtual void RegistroC400(const TRegistroC400&) {}
  virtual void RegistroC405(const TRegistroC405&) {}
};

class TSpedFiscalTXT {
 public:
  TSpedFiscalTXT();
  TSpedFiscalTXT(const TSpedFiscalTXT&) = delete;
  TSpedFiscalTXT& operator=(const TSpedFiscalTXT&) = delete;
  virtual ~TSpedFiscalTXT();

  // The registers of the accepted files, summed.
  TBlocosContador BlocosContador;

  // Shows the import dialog and gives every ticked file its first reading. 1 when the dialog was confirmed
  // (whatever the files held), 0 when it was cancelled. Nothing is moved here. The dates are not used.
  int LoadTXT(TDateTime DataInicial, TDateTime DataFinal);

  // The first reading of one file: checked, summed up and kept among Arquivos, accepted or refused.
  const TArquivoECF& LerArquivoTXT(const QString& Caminho);
  const std::vector<TArquivoECF>& Arquivos() const { return FArquivos; }
  bool AlgumAceito() const;

  // Reads an accepted file again and hands its registers to `Destino`. Raises ESpedFiscalTXT when the file
  // changed since its first reading or no longer reads whole.
  void LerRegistros(const TArquivoECF& Arquivo, TDestinoLeitura& Destino);

  // Why the accepted files could not all be moved into "Processado" (the folder cannot be created or written, a
  // file of the same name is already there, the file's own folder is read-only); empty when they can. Creates the
  // folder when it is missing. Run before anything is stored, so a file that is stored can also be moved.
  QString VerificarProcessado() const;
  // Moves the accepted files into "Processado"; returns the paths of those that stayed where they were.
  QStringList MoverArquivosProcessados();

  // "ddmmyyyy" to a date; raises EConvertError on text that is not such a date.
  static TDateTime ConverteStrtoDate(const QString& Texto);

  // The registers of the reading in course: the file's 0000, the printer being read and, under it, the
  // reduction Z being read. The builders create a register under the current parent (raising without one) and,
  // where it has one, make it the current register of its kind.
  TRegistro0000List Registro0000;
  TRegistroC400List RegistroC400;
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

 private:
  void Ler(const QString& Caminho, TDestinoLeitura& Destino, TBlocosContador& Contador,
           std::vector<TAjusteValor>* Ajustes);
  void LerLinha(const QStringList& itens, qint64 linha, TDestinoLeitura& Destino, TBlocosContador& Contador,
                std::vector<TAjusteValor>* Ajustes);
  void EntregarReducaoZ(TDestinoLeitura& Destino);
  void Limpar();
  bool MoverArquivoProcessado(const QString& Pasta, const QString& Destino, const QString& Arquivo);

  TRegistro0000* FBloco0000 = nullptr;
  TRegistroC400* FBlocoC400 = nullptr;
  TRegistroC405* FBlocoC405 = nullptr;
  TRegistroC420* FBlocoC420 = nullptr;
  TRegistroC460* FBlocoC460 = nullptr;
  TRegistroC490* FBlocoC490 = nullptr;
  std::vector<TArquivoECF> FArquivos;
};

}  // namespace ecftxt
