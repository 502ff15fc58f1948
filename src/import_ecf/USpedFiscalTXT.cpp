#include "import_ecf/USpedFiscalTXT.h"

#include "app_common/uFrmProgresso.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/core/Format.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Win1252.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <limits>

namespace ecftxt {

namespace {

const QString MsgLinha = QStringLiteral("Arquivo %s, linha %d: %s");
const QString MsgIncompleto = QStringLiteral("registro %s incompleto: %d campos, são esperados %d.");
const QString MsgSemPai = QStringLiteral("registro %s sem registro %s anterior.");
const QString MsgNumero = QStringLiteral("valor inválido no campo %s do registro %s: \"%s\".");
const QString MsgLimite = QStringLiteral("valor fora do limite no campo %s do registro %s: \"%s\".");
const QString MsgData = QStringLiteral("data inválida no campo %s do registro %s: \"%s\".");
const QString MsgDataTexto = QStringLiteral("\"%s\" não é uma data válida (ddmmaaaa).");
const QString MsgLeitura = QStringLiteral("Não foi possível ler o arquivo %s: %s.");
const QString MsgCriarPasta = QStringLiteral("Não foi possível criar a pasta %s.");
const QString MsgNaoMovidos = QStringLiteral(
    "Os arquivos abaixo foram lidos, mas não foram movidos para a pasta %s: lá já existe um arquivo com o mesmo "
    "nome ou o sistema recusou a operação. Eles continuam na pasta de origem e serão lidos de novo numa próxima "
    "importação.\n\n%s");

// A failure of one line, before the file and line are put in front of it.
class ELinha : public Exception {
 public:
  using Exception::Exception;
};

// Whole number in decimal digits with an optional sign and leading blanks; false when not one or out of range.
bool TextoParaInteiro(const QString& texto, long long minimo, long long maximo, long long& valor) {
  qsizetype i = 0;
  const qsizetype n = texto.size();
  while (i < n && texto[i].unicode() <= u' ') ++i;
  bool negativo = false;
  if (i < n && (texto[i] == u'-' || texto[i] == u'+')) negativo = texto[i++] == u'-';
  if (i == n) return false;
  long long v = 0;
  for (; i < n; ++i) {
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > maximo - minimo) return false;  // far outside any range asked for; stops the growth
  }
  if (negativo) v = -v;
  if (v < minimo || v > maximo) return false;
  valor = v;
  return true;
}

enum class TNumero { Ok, Invalido, ForaDoLimite };

// Decimal text with the comma as decimal separator and an optional exponent ("1234,56", "-0,5", ",5", "1E3"),
// blanks around it allowed, no grouping; converted exactly to ten-thousandths, the rest rounded half to even.
TNumero TextoParaCurrency(const QString& texto, Currency& valor) {
  const QString t = Trim(texto);
  const qsizetype n = t.size();
  qsizetype i = 0;
  bool negativo = false;
  if (i < n && (t[i] == u'-' || t[i] == u'+')) negativo = t[i++] == u'-';
  QString digitos;
  int casas = 0;
  bool virgula = false;
  for (; i < n; ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9') {
      digitos += c;
      if (virgula) ++casas;
    } else if (c == u',' && !virgula) {
      virgula = true;
    } else {
      break;
    }
  }
  if (digitos.isEmpty()) return TNumero::Invalido;
  long long expoente = 0;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    if (!TextoParaInteiro(t.mid(i + 1), -100000, 100000, expoente) || t[i + 1].unicode() <= u' ')
      return TNumero::Invalido;
    i = n;
  }
  if (i != n) return TNumero::Invalido;

  // value = digits × 10^(expoente − casas); ten-thousandths = digits × 10^k
  while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
  long long k = expoente - casas + 4;
  while (digitos.size() > 1 && digitos.endsWith(u'0')) {
    digitos.chop(1);
    ++k;
  }
  if (digitos == u"0") {
    valor = Currency();
    return TNumero::Ok;
  }
  if (digitos.size() > 30 || k > 20) return TNumero::ForaDoLimite;
  __int128 mantissa = 0;
  for (QChar c : digitos) mantissa = mantissa * 10 + (c.unicode() - u'0');
  __int128 bruto;
  if (k >= 0) {
    bruto = mantissa;
    for (long long e = 0; e < k; ++e) bruto *= 10;
  } else if (k < -38) {
    bruto = 0;  // far below half a ten-thousandth
  } else {
    __int128 divisor = 1;
    for (long long e = 0; e < -k; ++e) divisor *= 10;
    bruto = mantissa / divisor;
    const __int128 resto2 = (mantissa % divisor) * 2;
    if (resto2 > divisor || (resto2 == divisor && (bruto & 1) != 0)) ++bruto;
  }
  if (bruto > std::numeric_limits<int64_t>::max()) return TNumero::ForaDoLimite;
  valor = Currency::FromRaw(negativo ? -static_cast<int64_t>(bruto) : static_cast<int64_t>(bruto));
  return TNumero::Ok;
}

// The items of one line with the conversions of its fields; item 1 is the register code.
class TLinha {
 public:
  explicit TLinha(const QStringList& itens) : FItens(itens), FRegistro(itens[1]) {}

  void ExigirItens(int quantidade) const {
    if (FItens.size() < quantidade)
      throw ELinha(Format(MsgIncompleto, {FRegistro, FItens.size() - 2, quantidade - 2}));
  }

  const QString& Texto(int i) const { return FItens[i]; }

  // "int": empty or invalid text gives 0 ("int if filled" is the same in effect).
  int32_t Inteiro(int i) const {
    long long v = 0;
    return TextoParaInteiro(FItens[i], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)
               ? static_cast<int32_t>(v)
               : 0;
  }

  // A 16-bit property: invalid text gives 0, a number it cannot hold is refused rather than cut.
  int16_t Inteiro16(int i, const char* campo) const {
    const int32_t v = Inteiro(i);
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
      throw ELinha(Format(MsgLimite, {campo, FRegistro, FItens[i]}));
    return static_cast<int16_t>(v);
  }

  TDateTime Data(int i, const char* campo) const {
    try {
      return TSpedFiscalTXT::ConverteStrtoDate(FItens[i]);
    } catch (const EConvertError&) {
      throw ELinha(Format(MsgData, {campo, FRegistro, FItens[i]}));
    }
  }

  TDateTime DataSePreenchida(int i, const char* campo) const {
    return FItens[i].isEmpty() ? TDateTime() : Data(i, campo);
  }

  Currency NumeroOuZero(int i, const char* campo, bool semPontos = false) const {
    return Numero(i, campo, false, semPontos);
  }

  Currency NumeroEstrito(int i, const char* campo) const { return Numero(i, campo, true, false); }

 private:
  Currency Numero(int i, const char* campo, bool estrito, bool semPontos) const {
    QString texto = FItens[i];
    if (semPontos) texto.remove(u'.');
    Currency valor;
    switch (TextoParaCurrency(texto, valor)) {
      case TNumero::Ok: return valor;
      case TNumero::ForaDoLimite: throw ELinha(Format(MsgLimite, {campo, FRegistro, FItens[i]}));
      case TNumero::Invalido: break;
    }
    if (estrito) throw ELinha(Format(MsgNumero, {campo, FRegistro, FItens[i]}));
    return Currency();
  }

  const QStringList& FItens;
  QString FRegistro;
};

// Fields of a line: split at "|"; item 0 is what comes before the first "|", the last "|" adds no item.
QStringList ItensDaLinha(const QString& linha) {
  QStringList itens = linha.split(u'|');
  if (!itens.isEmpty() && itens.last().isEmpty()) itens.removeLast();
  return itens;
}

// The lines of a file: split at CR, LF or CR LF; a final line break adds no line.
QStringList LinhasDoTexto(const QString& texto) {
  QStringList linhas;
  const qsizetype n = texto.size();
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texto[i];
    if (c != u'\r' && c != u'\n') continue;
    linhas << texto.mid(inicio, i - inicio);
    if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n') ++i;
    inicio = i + 1;
  }
  if (inicio < n) linhas << texto.mid(inicio);
  return linhas;
}

}  // namespace

TSpedFiscalTXT::TSpedFiscalTXT() = default;
TSpedFiscalTXT::~TSpedFiscalTXT() = default;

TDateTime TSpedFiscalTXT::ConverteStrtoDate(const QString& Texto) {
  long long ano = 0, mes = 0, dia = 0;
  if (!TextoParaInteiro(Texto.mid(4, 4), 0, 9999, ano) || !TextoParaInteiro(Texto.mid(2, 2), 0, 99, mes) ||
      !TextoParaInteiro(Texto.mid(0, 2), 0, 99, dia) || !IsValidDate(int(ano), int(mes), int(dia)))
    throw EConvertError(Format(MsgDataTexto, {Texto}));
  return EncodeDate(int(ano), int(mes), int(dia));
}

TRegistro0000* TSpedFiscalTXT::Registro0000New() {
  FBloco0000 = Registro0000.New();
  return FBloco0000;
}

TRegistroC400* TSpedFiscalTXT::RegistroC400New() {
  FBlocoC400 = RegistroC400.New();
  return FBlocoC400;
}

TRegistroC405* TSpedFiscalTXT::RegistroC405New() {
  if (!FBlocoC400) throw ELinha(Format(MsgSemPai, {"C405", "C400"}));
  FBlocoC405 = FBlocoC400->RegistroC405.New();
  return FBlocoC405;
}

TRegistroC410* TSpedFiscalTXT::RegistroC410New() {
  if (!FBlocoC405) throw ELinha(Format(MsgSemPai, {"C410", "C405"}));
  return FBlocoC405->RegistroC410.New();
}

TRegistroC420* TSpedFiscalTXT::RegistroC420New() {
  if (!FBlocoC405) throw ELinha(Format(MsgSemPai, {"C420", "C405"}));
  FBlocoC420 = FBlocoC405->RegistroC420.New();
  return FBlocoC420;
}

TRegistroC460* TSpedFiscalTXT::RegistroC460New() {
  if (!FBlocoC405) throw ELinha(Format(MsgSemPai, {"C460", "C405"}));
  FBlocoC460 = FBlocoC405->RegistroC460.New();
  return FBlocoC460;
}

TRegistroC490* TSpedFiscalTXT::RegistroC490New() {
  if (!FBlocoC405) throw ELinha(Format(MsgSemPai, {"C490", "C405"}));
  FBlocoC490 = FBlocoC405->RegistroC490.New();
  return FBlocoC490;
}

void TSpedFiscalTXT::LerLinha(const QStringList& itens) {
  if (itens.size() < 2) return;  // an empty line, or text without "|": no register
  const QString& codigo = itens[1];
  const TLinha l(itens);
  if (codigo == u"0000") {
    l.ExigirItens(16);
    TRegistro0000* r = Registro0000New();
    r->COD_VER = l.Texto(2);
    r->COD_FIN = l.Inteiro16(3, "COD_FIN");
    r->DT_INI = l.Data(4, "DT_INI");
    r->DT_FIN = l.Data(5, "DT_FIN");
    r->NOME = l.Texto(6);
    r->CNPJ = l.Texto(7);
    r->CPF = l.Texto(8);
    r->UF = l.Texto(9);
    r->IE = l.Texto(10);
    r->COD_MUN = l.Texto(11);
    r->IM = l.Texto(12);
    r->SUFRAMA = l.Texto(13);
    r->IND_PERFIL = l.Texto(14);
    r->IND_ATIV = l.Inteiro16(15, "IND_ATIV");
    ++BlocosContador.Bloco0000Count;
  } else if (codigo == u"0200") {
    l.ExigirItens(13);
    if (!FBloco0000) throw ELinha(Format(MsgSemPai, {"0200", "0000"}));
    TRegistro0200* r = FBloco0000->Registro0001->Registro0200New();
    r->COD_ITEM = l.Texto(2);
    r->DESCR_ITEM = l.Texto(3);
    r->COD_BARRA = l.Texto(4);
    r->COD_ANT_ITEM = l.Texto(5);
    r->UNID_INV = l.Texto(6);
    r->TIPO_ITEM = l.Texto(7);
    r->COD_NCM = l.Texto(8);
    r->EX_IPI = l.Texto(9);
    r->COD_GEN = l.Texto(10);
    r->COD_LST = l.Texto(11);
    r->ALIQ_ICMS = l.NumeroOuZero(12, "ALIQ_ICMS");
    ++BlocosContador.Bloco0200Count;
  } else if (codigo == u"C400") {
    l.ExigirItens(6);
    TRegistroC400* r = RegistroC400New();
    r->COD_MOD = l.Texto(2);
    r->ECF_MOD = l.Texto(3);
    r->ECF_FAB = l.Texto(4);
    r->ECF_CX = l.Inteiro16(5, "ECF_CX");
    ++BlocosContador.BlocoC400Count;
  } else if (codigo == u"C405") {
    l.ExigirItens(8);
    TRegistroC405* r = RegistroC405New();
    r->DT_DOC = l.DataSePreenchida(2, "DT_DOC");
    r->CRO = l.Inteiro(3);
    r->CRZ = l.Inteiro(4);
    r->NUM_COO_FIN = l.Inteiro(5);
    // Printers write the grand total with thousands dots.
    r->GT_FIN = l.NumeroOuZero(6, "GT_FIN", true);
    r->VL_BRT = l.NumeroOuZero(7, "VL_BRT", true);
    ++BlocosContador.BlocoC405Count;
  } else if (codigo == u"C410") {
    l.ExigirItens(4);
    TRegistroC410* r = RegistroC410New();
    r->VL_PIS = l.NumeroEstrito(2, "VL_PIS");
    r->VL_COFINS = l.NumeroEstrito(3, "VL_COFINS");
    ++BlocosContador.BlocoC410Count;
  } else if (codigo == u"C420") {
    l.ExigirItens(6);
    TRegistroC420* r = RegistroC420New();
    r->COD_TOT_PAR = l.Texto(2);
    r->VLR_ACUM_TOT = l.NumeroEstrito(3, "VLR_ACUM_TOT");
    r->NR_TOT = l.Inteiro(4);
    r->DESCR_NR_TOT = l.Texto(5);
    ++BlocosContador.BlocoC420Count;
  } else if (codigo == u"C425") {
    l.ExigirItens(8);
    if (!FBlocoC420) throw ELinha(Format(MsgSemPai, {"C425", "C420"}));
    TRegistroC425* r = FBlocoC420->RegistroC425New();
    r->COD_ITEM = l.Texto(2);
    r->QTD = l.NumeroEstrito(3, "QTD");
    r->UNID = l.Texto(4);
    r->VL_ITEM = l.NumeroEstrito(5, "VL_ITEM");
    r->VL_PIS = l.NumeroEstrito(6, "VL_PIS");
    r->VL_COFINS = l.NumeroEstrito(7, "VL_COFINS");
    ++BlocosContador.BlocoC425Count;
  } else if (codigo == u"C460") {
    l.ExigirItens(11);
    TRegistroC460* r = RegistroC460New();
    r->COD_MOD = l.Texto(2);
    r->COD_SIT = l.Texto(3);
    r->NUM_DOC = l.Texto(4);
    r->DT_DOC = l.DataSePreenchida(5, "DT_DOC");
    r->VL_DOC = l.NumeroOuZero(6, "VL_DOC");
    r->VL_PIS = l.NumeroOuZero(7, "VL_PIS");
    r->VL_COFINS = l.NumeroOuZero(8, "VL_COFINS");
    r->CPF_CNPJ = l.Texto(9);
    r->NOM_ADQ = l.Texto(10);
    ++BlocosContador.BlocoC460Count;
  } else if (codigo == u"C470") {
    l.ExigirItens(12);
    if (!FBlocoC460) throw ELinha(Format(MsgSemPai, {"C470", "C460"}));
    TRegistroC470* r = FBlocoC460->RegistroC470New();
    r->COD_ITEM = l.Texto(2);
    r->QTD = l.NumeroOuZero(3, "QTD");
    r->QTD_CANC = l.NumeroOuZero(4, "QTD_CANC");
    r->UNID = l.Texto(5);
    r->VL_ITEM = l.NumeroOuZero(6, "VL_ITEM");
    r->CST_ICMS = l.Texto(7);
    r->CFOP = l.Texto(8);
    r->ALIQ_ICMS = l.NumeroOuZero(9, "ALIQ_ICMS");
    r->VL_PIS = l.NumeroOuZero(10, "VL_PIS");
    r->VL_COFINS = l.NumeroOuZero(11, "VL_COFINS");
    ++BlocosContador.BlocoC470Count;
  } else if (codigo == u"C490") {
    l.ExigirItens(9);
    TRegistroC490* r = RegistroC490New();
    r->CST_ICMS = l.Texto(2);
    r->CFOP = l.Texto(3);
    r->ALIQ_ICMS = l.NumeroOuZero(4, "ALIQ_ICMS");
    r->VL_OPR = l.NumeroOuZero(5, "VL_OPR");
    r->VL_BC_ICMS = l.NumeroOuZero(6, "VL_BC_ICMS");
    r->VL_ICMS = l.NumeroOuZero(7, "VL_ICMS");
    r->COD_OBS = l.Texto(8);
    ++BlocosContador.BlocoC490Count;
  }
}

void TSpedFiscalTXT::LerArquivoTXT(const QString& Caminho) {
  QFile arquivo(Caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) throw ESpedFiscalTXT(Format(MsgLeitura, {Caminho, arquivo.errorString()}));
  QByteArray bytes = arquivo.readAll();
  if (arquivo.error() != QFileDevice::NoError)
    throw ESpedFiscalTXT(Format(MsgLeitura, {Caminho, arquivo.errorString()}));
  arquivo.close();
  const QString texto = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : Win1252::decode(bytes);
  bytes.clear();
  const QStringList linhas = LinhasDoTexto(texto);

  // Every file starts without parents: a child at the top of a file must not join the previous file's tree.
  FBloco0000 = nullptr;
  FBlocoC400 = nullptr;
  FBlocoC405 = nullptr;
  FBlocoC420 = nullptr;
  FBlocoC460 = nullptr;
  FBlocoC490 = nullptr;

  if (FrmProgresso) FrmProgresso->SetTotal(linhas.size());
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    try {
      LerLinha(ItensDaLinha(linhas[i]));
    } catch (const ELinha& e) {
      throw ESpedFiscalTXT(Format(MsgLinha, {Caminho, i + 1, e.Message()}));
    }
    if (FrmProgresso) FrmProgresso->SetAtual(++FAtual);
  }
}

bool TSpedFiscalTXT::MoverArquivoProcessado(const QString& Pasta, const QString& Destino, const QString& Arquivo) {
  if (!QDir().mkpath(Destino)) throw ESpedFiscalTXT(Format(MsgCriarPasta, {Destino}));
  const QString alvo = QDir(Destino).filePath(Arquivo);
  // Never over a file of the same name: the one already processed must survive.
  const QFileInfo infoAlvo(alvo);
  if (infoAlvo.exists() || infoAlvo.isSymLink()) return false;
  return QFile::rename(QDir(Pasta).filePath(Arquivo), alvo);
}

QStringList TSpedFiscalTXT::MoverArquivosProcessados() {
  const std::vector<TArquivoLido> pendentes = std::move(FArquivosPendentes);
  FArquivosPendentes.clear();
  QStringList naoMovidos;
  QString destino;
  for (const TArquivoLido& a : pendentes) {
    destino = QDir(a.Pasta).filePath(QStringLiteral("Processado"));
    if (!MoverArquivoProcessado(a.Pasta, destino, a.Nome)) naoMovidos << QDir(a.Pasta).filePath(a.Nome);
  }
  FArquivosNaoMovidos += naoMovidos;
  if (!naoMovidos.isEmpty())
    MessageBox(nullptr, Format(MsgNaoMovidos, {destino, naoMovidos.join(u'\n')}), TMsgIcon::Warning);
  return naoMovidos;
}

int TSpedFiscalTXT::LoadTXT(TDateTime DataInicial, TDateTime DataFinal, bool MoverArquivos) {
  // The dialog and the progress window live only during the reading, also when it fails.
  struct TJanelas {
    ~TJanelas() {
      delete FrmProgresso;
      FrmProgresso = nullptr;
      delete FrmSpedImportarTXT;
      FrmSpedImportarTXT = nullptr;
    }
  } janelas;

  FrmSpedImportarTXT = new TFrmSpedImportarTXT();
  if (FrmSpedImportarTXT->exec() != QDialog::Accepted) return 0;

  FrmProgresso = new TFrmProgresso();
  FrmProgresso->Iniciar();
  FrmProgresso->SetAtual(0);
  FrmProgresso->show();
  QListWidget* lista = FrmSpedImportarTXT->ckbImportaTXT;
  FrmProgresso->SetTotal(lista->count());
  FAtual = 0;

  // Only names listed from the folder, and only regular files directly inside it, are read.
  const QString pasta = FrmSpedImportarTXT->edtCaminhoSpedTXT->text();
  std::vector<TArquivoLido> lidos;
  for (int i = 0; i < lista->count(); ++i) {
    const QListWidgetItem* item = lista->item(i);
    if (item->checkState() == Qt::Checked) {
      const QString nome = item->text();
      const QFileInfo info(QDir(pasta).filePath(nome));
      if (!nome.contains(u'/') && info.isFile()) {
        LerArquivoTXT(info.filePath());
        lidos.push_back({pasta, nome});
      }
    }
    FrmProgresso->SetAtual(++FAtual);
  }
  FArquivosPendentes.insert(FArquivosPendentes.end(), lidos.begin(), lidos.end());

  delete FrmProgresso;
  FrmProgresso = nullptr;
  if (MoverArquivos) MoverArquivosProcessados();
  return 1;
}

}  // namespace ecftxt
