#include "import_ecf/USpedFiscalTXT.h"

#include "app_common/uFrmProgresso.h"
#include "app_common/uProgramaSPED.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/core/Format.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Win1252.h"
#include "sped/txt/OrvoArquivoSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryFile>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

namespace ecftxt {

namespace {

const QString MsgLinha = QStringLiteral("Arquivo %s, linha %d: %s");
const QString MsgArquivo = QStringLiteral("Arquivo %s: %s");
const QString MsgIncompleto = QStringLiteral("registro %s incompleto: %d %s, %s %d.");
const QString MsgSemPai = QStringLiteral("registro %s sem registro %s anterior.");
const QString MsgNumero = QStringLiteral("valor inválido no campo %s do registro %s: \"%s\".");
const QString MsgLimite = QStringLiteral("valor fora do limite no campo %s do registro %s: \"%s\".");
const QString MsgData = QStringLiteral("data inválida no campo %s do registro %s: \"%s\".");
const QString MsgSinal = QStringLiteral(
    "valor negativo no campo %s do registro %s: \"%s\" (o leiaute não aceita números com sinal).");
const QString MsgCodigoLongo = QStringLiteral("o campo %s do registro %s comporta %d caracteres: \"%s\".");
const QString MsgVazioExigido = QStringLiteral("o campo %s do registro %s está vazio, e o leiaute o exige.");
const QString MsgDigitosFixos = QStringLiteral("o campo %s do registro %s tem %d dígitos: \"%s\".");
const QString MsgDigitosAte = QStringLiteral("o campo %s do registro %s tem de 1 a %d dígitos: \"%s\".");
const QString MsgModelo = QStringLiteral(
    "o campo %s do registro %s aceita os modelos 02, 2D e 60: \"%s\".");
const QString MsgArredondado = QStringLiteral("mais de %d casas decimais: arredondado para %s");
const QString MsgDataTexto = QStringLiteral("\"%s\" não é uma data válida (ddmmaaaa).");
const QString MsgLeitura = QStringLiteral("Não foi possível ler o arquivo %s: %s.");
const QString MsgNulo = QStringLiteral(
    "o arquivo contém bytes nulos: não é um texto no padrão Windows-1252 (talvez esteja em UTF-16).");
const QString MsgVazio = QStringLiteral("o arquivo está vazio.");
const QString MsgLinhaLonga = QStringLiteral("linha longa demais para um registro: não é um arquivo SPED.");
const QString MsgSemEncerramento = QStringLiteral(
    "o arquivo não termina num registro 9999 completo (\"|9999|QTD_LIN|\"): ele pode ter sido cortado.");
const QString MsgContagem9999 =
    QStringLiteral("o campo QTD_LIN do registro 9999 informa %d %s, mas o arquivo tem %d.");
const QString MsgContagem9990 =
    QStringLiteral("o campo QTD_LIN_9 do registro 9990 informa %d %s do bloco 9, mas o arquivo tem %d.");
const QString MsgContagem9900 =
    QStringLiteral("o campo QTD_REG_BLC do registro 9900 informa %d %s %s, mas o arquivo tem %d.");
const QString MsgSemRegistros =
    QStringLiteral("nenhum registro de item (0200) ou de cupom fiscal (C400 a C490) foi encontrado.");
const QString MsgAlterado =
    QStringLiteral("o arquivo foi alterado depois de lido; nada dele foi gravado.");
const QString MsgCriarPasta = QStringLiteral("Não foi possível criar a pasta %s (%s). Nada foi importado.");
const QString MsgPastaSemEscrita = QStringLiteral(
    "Não é possível gravar na pasta %s, para onde os arquivos importados são movidos. Nada foi importado.");
const QString MsgOrigemSemEscrita = QStringLiteral(
    "Não é possível retirar arquivos da pasta %s (ela não aceita alterações), e um arquivo importado precisa "
    "sair dela para não ser importado de novo. Nada foi importado.");
const QString MsgJaProcessado = QStringLiteral(
    "A pasta %s já tem um arquivo chamado %s, talvez de uma importação anterior. Nada foi importado: confira os "
    "dois arquivos e retire um deles antes de importar de novo.");

// A failure of one line, before the file and line are put in front of it.
class ELinha : public Exception {
 public:
  using Exception::Exception;
};

// The text without the blanks (every character up to U+0020) around it; no copy.
QStringView SemBrancos(QStringView t) {
  qsizetype a = 0, b = t.size();
  while (a < b && t[a].unicode() <= u' ') ++a;
  while (b > a && t[b - 1].unicode() <= u' ') --b;
  return t.sliced(a, b - a);
}

// Whole number in decimal digits with an optional sign and leading blanks; false when not one or out of range.
bool TextoParaInteiro(QStringView texto, long long minimo, long long maximo, long long& valor) {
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
// blanks around it allowed, no grouping; converted exactly, then rounded half away from zero to `casas` decimals
// (at most 4, those of Currency). `arredondado` tells whether digits other than zeros were dropped. Read in
// place: an import converts millions of these.
TNumero TextoParaCurrency(QStringView texto, int casas, Currency& valor, bool& arredondado) {
  arredondado = false;
  const QStringView t = SemBrancos(texto);
  const qsizetype n = t.size();
  qsizetype i = 0;
  bool negativo = false;
  if (i < n && (t[i] == u'-' || t[i] == u'+')) negativo = t[i++] == u'-';
  // value = mantissa × 10^zeros × 10^−casasTexto, the mantissa without leading or trailing zeros
  __int128 mantissa = 0;
  int significativos = 0;
  long long zeros = 0, casasTexto = 0;
  bool digitos = false, virgula = false;
  for (; i < n; ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      digitos = true;
      if (virgula) ++casasTexto;
      if (c == u'0') {
        if (mantissa != 0) ++zeros;
        continue;
      }
      significativos += static_cast<int>(zeros) + 1;
      if (significativos > 30) return TNumero::ForaDoLimite;
      for (; zeros > 0; --zeros) mantissa *= 10;
      mantissa = mantissa * 10 + (c - u'0');
    } else if (c == u',' && !virgula) {
      virgula = true;
    } else {
      break;
    }
  }
  if (!digitos) return TNumero::Invalido;
  long long expoente = 0;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    if (!TextoParaInteiro(t.sliced(i + 1), -100000, 100000, expoente) || i + 1 == n || t[i + 1].unicode() <= u' ')
      return TNumero::Invalido;
    i = n;
  }
  if (i != n) return TNumero::Invalido;
  if (mantissa == 0) {
    valor = Currency();
    return TNumero::Ok;
  }

  // units of 10^−casas = mantissa × 10^k
  const long long k = expoente + zeros - casasTexto + casas;
  if (k > 20) return TNumero::ForaDoLimite;
  __int128 unidades;
  if (k >= 0) {
    unidades = mantissa;
    for (long long e = 0; e < k; ++e) unidades *= 10;
  } else {
    arredondado = true;
    if (k < -38) {
      unidades = 0;  // far below half a unit
    } else {
      __int128 divisor = 1;
      for (long long e = 0; e < -k; ++e) divisor *= 10;
      unidades = mantissa / divisor;
      if ((mantissa % divisor) * 2 >= divisor) ++unidades;
    }
  }
  for (int e = casas; e < 4; ++e) unidades *= 10;
  if (unidades > std::numeric_limits<int64_t>::max()) return TNumero::ForaDoLimite;
  valor = Currency::FromRaw(negativo ? -static_cast<int64_t>(unidades) : static_cast<int64_t>(unidades));
  return TNumero::Ok;
}

// A value with `casas` decimals as the layout writes it ("150,12").
QString TextoLeiaute(Currency valor, int casas) {
  int64_t bruto = valor.raw();
  const bool negativo = bruto < 0;
  if (negativo) bruto = -bruto;
  for (int e = casas; e < 4; ++e) bruto /= 10;
  int64_t escala = 1;
  for (int e = 0; e < casas; ++e) escala *= 10;
  QString texto = QString::number(bruto / escala);
  if (casas > 0) texto += u',' + QString::number(bruto % escala).rightJustified(casas, u'0');
  return negativo ? u'-' + texto : texto;
}

// The items of one line with the conversions of its fields, checked against the layout; item 1 is the register
// code. An empty number is 0 where the layout lets it be empty; a value the layout cannot hold (a number that is
// not one, or with a sign; a code longer than its field; digits where the layout has a fixed count) refuses the
// file: read as something else it would reach block E or M unnoticed. A number with more decimals than its field
// is rounded to them and, in the reading that checks the file, noted in `ajustes`.
class TLinha {
 public:
  explicit TLinha(const QStringList& itens, qint64 numero = 0, std::vector<TAjusteValor>* ajustes = nullptr)
      : FItens(itens), FRegistro(itens[1]), FNumero(numero), FAjustes(ajustes) {}

  void ExigirItens(int quantidade) const {
    if (FItens.size() < quantidade)
      throw ELinha(Format(MsgIncompleto, {FRegistro, FItens.size() - 2, Contados(FItens.size() - 2, "campo", "campos"),
                                          Contados(quantidade - 2, "é esperado", "são esperados"), quantidade - 2}));
  }

  const QString& Texto(int i) const { return FItens[i]; }

  // Empty gives 0; a layout field of `digitos` digits holds no more, and no sign.
  int32_t Inteiro(int i, const char* campo, int digitos = 9) const {
    long long maximo = 1;
    for (int e = 0; e < digitos; ++e) maximo *= 10;
    return static_cast<int32_t>(Inteiro(i, campo, -(maximo - 1), maximo - 1, true));
  }

  int16_t Inteiro16(int i, const char* campo) const {
    return static_cast<int16_t>(
        Inteiro(i, campo, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), false));
  }

  // A code of at most `tamanho` characters, taken as written; `exigido` when the layout does not let it be empty.
  const QString& Codigo(int i, const char* campo, int tamanho, bool exigido = false) const {
    const QString& texto = FItens[i];
    if (texto.size() > tamanho) throw ELinha(Format(MsgCodigoLongo, {campo, FRegistro, tamanho, texto}));
    if (exigido && SemBrancos(texto).isEmpty()) throw ELinha(Format(MsgVazioExigido, {campo, FRegistro}));
    return texto;
  }

  // A code of the layout's fixed count of digits (`minimo` to `maximo` of them).
  const QString& Digitos(int i, const char* campo, int minimo, int maximo) const {
    const QString& texto = FItens[i];
    bool digitos = texto.size() >= minimo && texto.size() <= maximo;
    for (QChar c : texto) digitos = digitos && c >= u'0' && c <= u'9';
    if (!digitos)
      throw ELinha(Format(minimo == maximo ? MsgDigitosFixos : MsgDigitosAte, {campo, FRegistro, maximo, texto}));
    return texto;
  }

  // The model of a printer's document: 02, 2D or 60.
  const QString& Modelo(int i, const char* campo) const {
    const QString& texto = FItens[i];
    if (texto != u"02" && texto != u"2D" && texto != u"60")
      throw ELinha(Format(MsgModelo, {campo, FRegistro, texto}));
    return texto;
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

  // The layout's `casas` decimals; empty gives 0; `semPontos` drops the thousands dots some printers write.
  Currency NumeroOuZero(int i, const char* campo, int casas, bool semPontos = false) const {
    return Numero(i, campo, casas, false, semPontos);
  }

  Currency NumeroEstrito(int i, const char* campo, int casas) const { return Numero(i, campo, casas, true, false); }

 private:
  long long Inteiro(int i, const char* campo, long long minimo, long long maximo, bool semSinal) const {
    const QStringView texto = SemBrancos(FItens[i]);
    long long v = 0;
    if (texto.isEmpty()) return 0;
    if (TextoParaInteiro(texto, minimo, maximo, v)) {
      if (semSinal && v < 0) throw ELinha(Format(MsgSinal, {campo, FRegistro, FItens[i]}));
      return v;
    }
    // Digits that do not fit are out of range; anything else is not a whole number.
    bool digitos = true;
    for (qsizetype k = (texto[0] == u'-' || texto[0] == u'+') ? 1 : 0; k < texto.size(); ++k)
      digitos = digitos && texto[k].isDigit();
    throw ELinha(Format(digitos ? MsgLimite : MsgNumero, {campo, FRegistro, FItens[i]}));
  }

  Currency Numero(int i, const char* campo, int casas, bool estrito, bool semPontos) const {
    if (!estrito && SemBrancos(FItens[i]).isEmpty()) return Currency();
    Currency valor;
    bool arredondado = false;
    switch (TextoParaCurrency(semPontos ? QString(FItens[i]).remove(u'.') : FItens[i], casas, valor, arredondado)) {
      case TNumero::Ok:
        if (valor < Currency()) throw ELinha(Format(MsgSinal, {campo, FRegistro, FItens[i]}));
        if (arredondado && FAjustes)
          FAjustes->push_back({FNumero, FRegistro, QString::fromLatin1(campo), FItens[i],
                               Format(MsgArredondado, {casas, TextoLeiaute(valor, casas)})});
        return valor;
      case TNumero::ForaDoLimite: throw ELinha(Format(MsgLimite, {campo, FRegistro, FItens[i]}));
      case TNumero::Invalido: break;
    }
    throw ELinha(Format(MsgNumero, {campo, FRegistro, FItens[i]}));
  }

  const QStringList& FItens;
  QString FRegistro;
  qint64 FNumero;
  std::vector<TAjusteValor>* FAjustes;
};

bool EmBranco(const QString& linha) {
  for (QChar c : linha)
    if (c.unicode() > u' ') return false;
  return true;
}

// Fields of a line: split at "|"; item 0 is what comes before the first "|", the last "|" adds no item.
QStringList ItensDaLinha(const QString& linha) {
  QStringList itens = linha.split(u'|');
  if (!itens.isEmpty() && itens.last().isEmpty()) itens.removeLast();
  return itens;
}

constexpr qsizetype kMaiorLinha = 1 << 20;

// The lines of a file, one at a time: split at CR, LF or CR LF (a final line break adds no line), decoded from
// Windows-1252, or from UTF-8 after a UTF-8 byte-order mark.
class TLinhasArquivo {
 public:
  explicit TLinhasArquivo(const QString& caminho) : FArquivo(caminho) {
    if (!FArquivo.open(QIODevice::ReadOnly)) Falhar();
    Encher();
    if (FBuffer.startsWith("\xEF\xBB\xBF")) {
      FUtf8 = true;
      FInicio = 3;
    } else if (FBuffer.startsWith("\xFF\xFE") || FBuffer.startsWith("\xFE\xFF")) {
      FNulo = true;  // a UTF-16 mark: taken as the null bytes that follow it
    }
  }

  // The next line; false at the end of the file. `nulo` tells that the line held a null byte.
  bool Proxima(QString& linha, bool& nulo) {
    for (;;) {
      const char* dados = FBuffer.constData();
      const qsizetype n = FBuffer.size();
      qsizetype fim = FInicio;
      while (fim < n && dados[fim] != '\r' && dados[fim] != '\n') ++fim;
      const bool quebra = fim < n;
      // A CR that ends the buffer may be the first half of a CR LF: read on before deciding.
      const bool crNoFim = quebra && dados[fim] == '\r' && fim + 1 == n && !FFim;
      if ((quebra && !crNoFim) || (FFim && fim > FInicio)) {
        const qsizetype tamanho = fim - FInicio;
        nulo = FNulo || std::memchr(dados + FInicio, 0, size_t(tamanho)) != nullptr;
        const QByteArray bytes = QByteArray::fromRawData(dados + FInicio, tamanho);
        linha = FUtf8 ? QString::fromUtf8(bytes) : Win1252::decode(bytes);
        if (quebra && dados[fim] == '\r' && fim + 1 < n && dados[fim + 1] == '\n') ++fim;
        FInicio = quebra ? fim + 1 : fim;
        return true;
      }
      if (FFim) return false;
      // A register is a few hundred characters: a "line" this long means the file is something else.
      if (n - FInicio > kMaiorLinha) throw ELinha(MsgLinhaLonga);
      FBuffer.remove(0, FInicio);
      FLido += FInicio;
      FInicio = 0;
      Encher();
    }
  }

  qint64 Lidos() const { return FLido + FInicio; }
  qint64 Tamanho() const { return FArquivo.size(); }

 private:
  void Encher() {
    const QByteArray mais = FArquivo.read(1 << 16);
    if (FArquivo.error() != QFileDevice::NoError) Falhar();
    if (mais.isEmpty()) FFim = true;
    FBuffer += mais;
  }
  [[noreturn]] void Falhar() { throw ESpedFiscalTXT(Format(MsgLeitura, {FArquivo.fileName(), FArquivo.errorString()})); }

  QFile FArquivo;
  QByteArray FBuffer;
  qsizetype FInicio = 0;
  qint64 FLido = 0;
  bool FFim = false;
  bool FUtf8 = false;
  bool FNulo = false;
};

// Block 9 of a file as read, checked against the lines once the file is over.
class TBloco9 {
 public:
  void Linha(const QStringList& itens, qint64 numero) {
    ++FLinhas;
    if (itens.size() < 2) return;
    const QString& codigo = itens[1];
    ++FContagem[Chave(codigo)];
    if (codigo.startsWith(u'9')) ++FLinhasBloco9;
    if (codigo == u"9900") {
      const TLinha l(itens);
      l.ExigirItens(4);
      F9900.push_back({l.Texto(2), l.Inteiro(3, "QTD_REG_BLC"), numero});
    } else if (codigo == u"9990") {
      const TLinha l(itens);
      l.ExigirItens(3);
      F9990 = {QString(), l.Inteiro(2, "QTD_LIN_9"), numero};
    }
  }

  // The file is whole: its last line is a well-formed 9999 and every count of block 9 agrees with the lines.
  void Verificar(const QString& ultima, qint64 numeroUltima) const {
    if (FLinhas == 0) throw ELinha(MsgVazio);
    // Blanks after the closing "|" (a final end-of-file mark) do not cut it.
    const QString linha = TrimRight(ultima);
    const QStringList itens = ItensDaLinha(linha);
    long long qtdLin = 0;
    if (!linha.startsWith(u'|') || !linha.endsWith(u'|') || itens.size() != 3 || itens[1] != u"9999" ||
        !TextoParaInteiro(itens[2], 0, std::numeric_limits<int32_t>::max(), qtdLin) || itens[2].trimmed() != itens[2])
      Falha(numeroUltima, MsgSemEncerramento);
    if (qtdLin != FLinhas)
      Falha(numeroUltima, Format(MsgContagem9999, {qtdLin, Contados(qtdLin, "linha", "linhas"), FLinhas}));
    if (F9990 && F9990->Quantidade != FLinhasBloco9)
      Falha(F9990->Linha, Format(MsgContagem9990, {F9990->Quantidade, Contados(F9990->Quantidade, "linha", "linhas"),
                                                    FLinhasBloco9}));
    for (const T9900& r : F9900) {
      const auto lido = FContagem.find(Chave(r.Registro));
      const qint64 lidos = lido == FContagem.end() ? 0 : lido->second;
      if (r.Quantidade != lidos)
        Falha(r.Linha, Format(MsgContagem9900, {r.Quantidade, Contados(r.Quantidade, "registro", "registros"),
                                                r.Registro, lidos}));
    }
  }

  struct TFalha {
    qint64 Linha;
    QString Mensagem;
  };

 private:
  struct T9900 {
    QString Registro;
    long long Quantidade;
    qint64 Linha;
  };
  [[noreturn]] static void Falha(qint64 linha, const QString& mensagem) { throw TFalha{linha, mensagem}; }
  // A register code as a number (a line holds no null character, so shorter codes cannot meet longer ones): the
  // count runs on every line of the file. Codes longer than four characters, no register of the layout, share
  // one key.
  static quint64 Chave(const QString& codigo) {
    if (codigo.size() > 4) return ~quint64(0);
    quint64 k = 0;
    for (QChar c : codigo) k = (k << 16) | c.unicode();
    return k;
  }

  qint64 FLinhas = 0;
  qint64 FLinhasBloco9 = 0;
  std::unordered_map<quint64, qint64> FContagem;
  std::vector<T9900> F9900;
  std::optional<T9900> F9990;
};

// Progress of a reading on the second bar, by kilobytes, written every thousand lines or so.
class TProgressoLeitura {
 public:
  explicit TProgressoLeitura(const TLinhasArquivo& linhas) : FLinhas(linhas) {
    if (!FrmProgresso) return;
    FrmProgresso->SetTotal(linhas.Tamanho() / 1024 + 1, 2);
    FrmProgresso->SetAtual(0, 2);
  }
  void Avancar() {
    if (FrmProgresso && (++FContagem & 0x3FF) == 0) FrmProgresso->SetAtual(FLinhas.Lidos() / 1024, 2);
  }

 private:
  const TLinhasArquivo& FLinhas;
  unsigned FContagem = 0;
};

}  // namespace

bool TResumoArquivo::TemRegistros() const {
  return Contador.Bloco0200Count > 0 || Contador.BlocoC400Count > 0;
}

QString TArquivoECF::Caminho() const { return QDir(Pasta).filePath(Nome); }

TSpedFiscalTXT::TSpedFiscalTXT() = default;
TSpedFiscalTXT::~TSpedFiscalTXT() = default;

TDateTime TSpedFiscalTXT::ConverteStrtoDate(const QString& Texto) {
  long long ano = 0, mes = 0, dia = 0;
  // Eight characters at least: "0101202" is not the year 202.
  if (Texto.size() < 8 || !TextoParaInteiro(Texto.mid(4, 4), 0, 9999, ano) ||
      !TextoParaInteiro(Texto.mid(2, 2), 0, 99, mes) || !TextoParaInteiro(Texto.mid(0, 2), 0, 99, dia) ||
      !IsValidDate(int(ano), int(mes), int(dia)))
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

// Hands the reduction Z in course, whole, to the destination and lets it go.
void TSpedFiscalTXT::EntregarReducaoZ(TDestinoLeitura& Destino) {
  if (!FBlocoC405) return;
  Destino.RegistroC405(*FBlocoC405);
  FBlocoC400->RegistroC405.Clear();
  FBlocoC405 = nullptr;
  FBlocoC420 = nullptr;
  FBlocoC460 = nullptr;
  FBlocoC490 = nullptr;
}

// Every file starts without parents: a child at the top of a file must not join the previous file's tree.
void TSpedFiscalTXT::Limpar() {
  FBloco0000 = nullptr;
  FBlocoC400 = nullptr;
  FBlocoC405 = nullptr;
  FBlocoC420 = nullptr;
  FBlocoC460 = nullptr;
  FBlocoC490 = nullptr;
  Registro0000.Clear();
  RegistroC400.Clear();
}

// Field sizes and decimals are the layout's; the columns that receive them are at least as wide.
void TSpedFiscalTXT::LerLinha(const QStringList& itens, qint64 linha, TDestinoLeitura& Destino,
                              TBlocosContador& Contador, std::vector<TAjusteValor>* Ajustes) {
  if (itens.size() < 2) return;  // an empty line, or text without "|": no register
  const QString& codigo = itens[1];
  const TLinha l(itens, linha, Ajustes);
  // A new reduction Z or printer closes the one in course.
  if (codigo == u"C405" || codigo == u"C400") EntregarReducaoZ(Destino);
  if (codigo == u"0000") {
    l.ExigirItens(16);
    TRegistro0000* r = Registro0000New();
    r->Linha = linha;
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
    ++Contador.Bloco0000Count;
    Destino.Registro0000(*r);
  } else if (codigo == u"0200") {
    l.ExigirItens(13);
    if (!FBloco0000) throw ELinha(Format(MsgSemPai, {"0200", "0000"}));
    TRegistro0200List& itensDoArquivo = FBloco0000->Registro0001->Registro0200;
    TRegistro0200* r = FBloco0000->Registro0001->Registro0200New();
    r->Linha = linha;
    r->COD_ITEM = l.Codigo(2, "COD_ITEM", 60, true);
    r->DESCR_ITEM = l.Texto(3);
    r->COD_BARRA = l.Texto(4);
    r->COD_ANT_ITEM = l.Texto(5);
    r->UNID_INV = l.Codigo(6, "UNID_INV", 6);
    r->TIPO_ITEM = l.Codigo(7, "TIPO_ITEM", 2);
    r->COD_NCM = l.Texto(8);
    r->EX_IPI = l.Texto(9);
    r->COD_GEN = l.Texto(10);
    r->COD_LST = l.Texto(11);
    r->ALIQ_ICMS = l.NumeroOuZero(12, "ALIQ_ICMS", 2);
    ++Contador.Bloco0200Count;
    Destino.Registro0200(*r);
    itensDoArquivo.Clear();  // handed over: a catalogue of items need not stay in memory
  } else if (codigo == u"C400") {
    l.ExigirItens(6);
    RegistroC400.Clear();  // the previous printer is done
    TRegistroC400* r = RegistroC400New();
    r->Linha = linha;
    r->COD_MOD = l.Modelo(2, "COD_MOD");
    r->ECF_MOD = l.Texto(3);
    // The printer's serial number tells its reductions Z apart from every other printer's.
    r->ECF_FAB = l.Codigo(4, "ECF_FAB", 21, true);
    r->ECF_CX = static_cast<int16_t>(l.Inteiro(5, "ECF_CX", 3));
    ++Contador.BlocoC400Count;
    Destino.RegistroC400(*r);
  } else if (codigo == u"C405") {
    l.ExigirItens(8);
    TRegistroC405* r = RegistroC405New();
    r->Linha = linha;
    r->DT_DOC = l.DataSePreenchida(2, "DT_DOC");
    r->CRO = l.Inteiro(3, "CRO", 3);
    r->CRZ = l.Inteiro(4, "CRZ", 6);
    r->NUM_COO_FIN = l.Inteiro(5, "NUM_COO_FIN", 9);
    // Printers write the grand total with thousands dots.
    r->GT_FIN = l.NumeroOuZero(6, "GT_FIN", 2, true);
    r->VL_BRT = l.NumeroOuZero(7, "VL_BRT", 2, true);
    ++Contador.BlocoC405Count;
  } else if (codigo == u"C410") {
    l.ExigirItens(4);
    TRegistroC410* r = RegistroC410New();
    r->Linha = linha;
    r->VL_PIS = l.NumeroEstrito(2, "VL_PIS", 2);
    r->VL_COFINS = l.NumeroEstrito(3, "VL_COFINS", 2);
    ++Contador.BlocoC410Count;
  } else if (codigo == u"C420") {
    l.ExigirItens(6);
    TRegistroC420* r = RegistroC420New();
    r->Linha = linha;
    r->COD_TOT_PAR = l.Codigo(2, "COD_TOT_PAR", 7, true);
    r->VLR_ACUM_TOT = l.NumeroEstrito(3, "VLR_ACUM_TOT", 2);
    r->NR_TOT = l.Inteiro(4, "NR_TOT", 2);
    r->DESCR_NR_TOT = l.Texto(5);
    ++Contador.BlocoC420Count;
  } else if (codigo == u"C425") {
    l.ExigirItens(8);
    if (!FBlocoC420) throw ELinha(Format(MsgSemPai, {"C425", "C420"}));
    TRegistroC425* r = FBlocoC420->RegistroC425New();
    r->Linha = linha;
    r->COD_ITEM = l.Codigo(2, "COD_ITEM", 60, true);
    r->QTD = l.NumeroEstrito(3, "QTD", 3);
    r->UNID = l.Codigo(4, "UNID", 6);
    r->VL_ITEM = l.NumeroEstrito(5, "VL_ITEM", 2);
    r->VL_PIS = l.NumeroEstrito(6, "VL_PIS", 2);
    r->VL_COFINS = l.NumeroEstrito(7, "VL_COFINS", 2);
    ++Contador.BlocoC425Count;
  } else if (codigo == u"C460") {
    l.ExigirItens(11);
    TRegistroC460* r = RegistroC460New();
    r->Linha = linha;
    r->COD_MOD = l.Modelo(2, "COD_MOD");
    r->COD_SIT = l.Digitos(3, "COD_SIT", 1, 2);
    r->NUM_DOC = l.Digitos(4, "NUM_DOC", 1, 9);
    r->DT_DOC = l.DataSePreenchida(5, "DT_DOC");
    r->VL_DOC = l.NumeroOuZero(6, "VL_DOC", 2);
    r->VL_PIS = l.NumeroOuZero(7, "VL_PIS", 2);
    r->VL_COFINS = l.NumeroOuZero(8, "VL_COFINS", 2);
    r->CPF_CNPJ = l.Texto(9);
    r->NOM_ADQ = l.Texto(10);
    ++Contador.BlocoC460Count;
  } else if (codigo == u"C470") {
    l.ExigirItens(12);
    if (!FBlocoC460) throw ELinha(Format(MsgSemPai, {"C470", "C460"}));
    TRegistroC470* r = FBlocoC460->RegistroC470New();
    r->Linha = linha;
    r->COD_ITEM = l.Codigo(2, "COD_ITEM", 60, true);
    r->QTD = l.NumeroOuZero(3, "QTD", 3);
    r->QTD_CANC = l.NumeroOuZero(4, "QTD_CANC", 3);
    r->UNID = l.Codigo(5, "UNID", 6);
    r->VL_ITEM = l.NumeroOuZero(6, "VL_ITEM", 2);
    r->CST_ICMS = l.Digitos(7, "CST_ICMS", 3, 3);
    r->CFOP = l.Digitos(8, "CFOP", 4, 4);
    r->ALIQ_ICMS = l.NumeroOuZero(9, "ALIQ_ICMS", 2);
    r->VL_PIS = l.NumeroOuZero(10, "VL_PIS", 2);
    r->VL_COFINS = l.NumeroOuZero(11, "VL_COFINS", 2);
    ++Contador.BlocoC470Count;
  } else if (codigo == u"C490") {
    l.ExigirItens(9);
    TRegistroC490* r = RegistroC490New();
    r->Linha = linha;
    r->CST_ICMS = l.Digitos(2, "CST_ICMS", 3, 3);
    r->CFOP = l.Digitos(3, "CFOP", 4, 4);
    r->ALIQ_ICMS = l.NumeroOuZero(4, "ALIQ_ICMS", 2);
    r->VL_OPR = l.NumeroOuZero(5, "VL_OPR", 2);
    r->VL_BC_ICMS = l.NumeroOuZero(6, "VL_BC_ICMS", 2);
    r->VL_ICMS = l.NumeroOuZero(7, "VL_ICMS", 2);
    r->COD_OBS = l.Codigo(8, "COD_OBS", 6);
    ++Contador.BlocoC490Count;
  }
}

void TSpedFiscalTXT::Ler(const QString& Caminho, TDestinoLeitura& Destino, TBlocosContador& Contador,
                         std::vector<TAjusteValor>* Ajustes) {
  struct TLimpeza {
    TSpedFiscalTXT& r;
    ~TLimpeza() { r.Limpar(); }
  } limpeza{*this};
  Limpar();

  TLinhasArquivo linhas(Caminho);
  TProgressoLeitura progresso(linhas);
  TBloco9 bloco9;
  QString linha, ultima;
  qint64 numero = 0, numeroUltima = 0;
  bool nulo = false;
  try {
    for (;;) {
      ++numero;
      if (!linhas.Proxima(linha, nulo)) break;
      if (nulo) throw ELinha(MsgNulo);
      if (EmBranco(linha)) continue;  // blank lines are no register and count as none
      const QStringList itens = ItensDaLinha(linha);
      bloco9.Linha(itens, numero);
      LerLinha(itens, numero, Destino, Contador, Ajustes);
      ultima = linha;
      numeroUltima = numero;
      progresso.Avancar();
    }
    EntregarReducaoZ(Destino);
  } catch (const ELinha& e) {
    throw ESpedFiscalTXT(Format(MsgLinha, {Caminho, numero, e.Message()}));
  }
  try {
    bloco9.Verificar(ultima, numeroUltima);
  } catch (const ELinha& e) {
    throw ESpedFiscalTXT(Format(MsgArquivo, {Caminho, e.Message()}));
  } catch (const TBloco9::TFalha& e) {
    throw ESpedFiscalTXT(Format(MsgLinha, {Caminho, e.Linha, e.Mensagem}));
  }
}

const TArquivoECF& TSpedFiscalTXT::LerArquivoTXT(const QString& Caminho) {
  // The first reading only sums up what reaches it.
  class TResumir : public TDestinoLeitura {
   public:
    explicit TResumir(TResumoArquivo& r) : FResumo(r) {}
    void Registro0000(const TRegistro0000& r) override {
      if (FResumo.Contador.Bloco0000Count > 1) return;
      FResumo.CNPJ = r.CNPJ;
      FResumo.NOME = r.NOME;
    }
    void RegistroC400(const TRegistroC400& r) override { FImpressora = r.ECF_FAB; }
    void RegistroC405(const TRegistroC405& r) override {
      if (r.DT_DOC.IsZero()) return;
      if (FResumo.PrimeiroDia.IsZero() || r.DT_DOC < FResumo.PrimeiroDia) FResumo.PrimeiroDia = r.DT_DOC;
      if (r.DT_DOC > FResumo.UltimoDia) FResumo.UltimoDia = r.DT_DOC;
      Currency itens;
      for (const TRegistroC420& t : r.RegistroC420)
        for (const TRegistroC425& i : t.RegistroC425) itens += i.VL_ITEM;
      FResumo.Dias.push_back({FImpressora, r.DT_DOC, itens});
    }

   private:
    TResumoArquivo& FResumo;
    QString FImpressora;
  };

  const QFileInfo info(Caminho);
  TArquivoECF a;
  a.Pasta = info.path();
  a.Nome = info.fileName();
  a.Tamanho = info.size();
  a.Alteracao = info.lastModified();
  try {
    TResumir resumir(a.Resumo);
    Ler(Caminho, resumir, a.Resumo.Contador, &a.Ajustes);
    if (!a.Resumo.TemRegistros()) a.Recusa = Format(MsgArquivo, {Caminho, MsgSemRegistros});
  } catch (const ESpedFiscalTXT& e) {
    a.Recusa = e.Message();
    a.Ajustes.clear();  // nothing of the file is stored
  }
  if (a.Aceito()) {
    const TBlocosContador& c = a.Resumo.Contador;
    TBlocosContador& t = BlocosContador;
    t.Bloco0000Count += c.Bloco0000Count;
    t.Bloco0200Count += c.Bloco0200Count;
    t.BlocoC400Count += c.BlocoC400Count;
    t.BlocoC405Count += c.BlocoC405Count;
    t.BlocoC410Count += c.BlocoC410Count;
    t.BlocoC420Count += c.BlocoC420Count;
    t.BlocoC425Count += c.BlocoC425Count;
    t.BlocoC460Count += c.BlocoC460Count;
    t.BlocoC470Count += c.BlocoC470Count;
    t.BlocoC490Count += c.BlocoC490Count;
  }
  FArquivos.push_back(std::move(a));
  return FArquivos.back();
}

bool TSpedFiscalTXT::AlgumAceito() const {
  for (const TArquivoECF& a : FArquivos)
    if (a.Aceito()) return true;
  return false;
}

void TSpedFiscalTXT::LerRegistros(const TArquivoECF& Arquivo, TDestinoLeitura& Destino) {
  const QFileInfo info(Arquivo.Caminho());
  if (!info.isFile() || info.size() != Arquivo.Tamanho || info.lastModified() != Arquivo.Alteracao)
    throw ESpedFiscalTXT(Format(MsgArquivo, {Arquivo.Caminho(), MsgAlterado}));
  TBlocosContador contador;
  Ler(Arquivo.Caminho(), Destino, contador, nullptr);
}

QString TSpedFiscalTXT::VerificarProcessado() const {
  QStringList pastas;
  for (const TArquivoECF& a : FArquivos) {
    if (!a.Aceito()) continue;
    const QString destino = QDir(a.Pasta).filePath(QStringLiteral("Processado"));
    if (!pastas.contains(a.Pasta)) {
      pastas << a.Pasta;
      if (const QString causa = CriarPastas(destino); !causa.isEmpty()) return Format(MsgCriarPasta, {destino, causa});
      // Rights are tried, not read from the mode bits: an administrator or a read-only share would mislead.
      for (const QString& pasta : {destino, a.Pasta}) {
        QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".vireo-teste-XXXXXX")));
        if (!teste.open()) return Format(pasta == destino ? MsgPastaSemEscrita : MsgOrigemSemEscrita, {pasta});
      }
    }
    const QFileInfo alvo(QDir(destino).filePath(a.Nome));
    if (alvo.exists() || alvo.isSymLink()) return Format(MsgJaProcessado, {destino, a.Nome});
  }
  return QString();
}

bool TSpedFiscalTXT::MoverArquivoProcessado(const QString& Pasta, const QString& Destino, const QString& Arquivo) {
  if (!QDir().mkpath(Destino)) return false;
  const QString alvo = QDir(Destino).filePath(Arquivo);
  // Never over a file of the same name: the one already processed must survive.
  const QFileInfo infoAlvo(alvo);
  if (infoAlvo.exists() || infoAlvo.isSymLink()) return false;
  return QFile::rename(QDir(Pasta).filePath(Arquivo), alvo);
}

QStringList TSpedFiscalTXT::MoverArquivosProcessados() {
  QStringList naoMovidos;
  for (const TArquivoECF& a : FArquivos)
    if (a.Aceito() && !MoverArquivoProcessado(a.Pasta, QDir(a.Pasta).filePath(QStringLiteral("Processado")), a.Nome))
      naoMovidos << a.Caminho();
  return naoMovidos;
}

int TSpedFiscalTXT::LoadTXT(TDateTime DataInicial, TDateTime DataFinal) {
  // The dialog and the progress window live only during the reading, also when it fails.
  struct TJanelas {
    ~TJanelas() {
      delete FrmProgresso;
      FrmProgresso = nullptr;
      delete FrmSpedImportarTXT;
      FrmSpedImportarTXT = nullptr;
    }
  } janelas;

  // The folder is remembered in the running program's folder.
  FrmSpedImportarTXT = ProgramaSPED ? new TFrmSpedImportarTXT(ProgramaSPED->Janela(), ProgramaSPED->PastaPrograma())
                                    : new TFrmSpedImportarTXT();
  if (FrmSpedImportarTXT->exec() != QDialog::Accepted) return 0;

  FrmProgresso = new TFrmProgresso();
  FrmProgresso->Iniciar();
  FrmProgresso->SetAtual(0);
  FrmProgresso->show();
  QListWidget* lista = FrmSpedImportarTXT->ckbImportaTXT;
  FrmProgresso->SetTotal(lista->count());

  // Only names listed from the folder, and only regular files directly inside it, are read.
  const QString pasta = FrmSpedImportarTXT->edtCaminhoSpedTXT->text();
  for (int i = 0; i < lista->count(); ++i) {
    const QListWidgetItem* item = lista->item(i);
    if (item->checkState() == Qt::Checked) {
      const QString nome = item->text();
      const QFileInfo info(QDir(pasta).filePath(nome));
      if (!nome.contains(u'/') && info.isFile()) {
        FrmProgresso->SetMessage(QStringLiteral("Lendo ") + nome);
        LerArquivoTXT(info.filePath());
      }
    }
    FrmProgresso->SetAtual(i + 1);
  }
  return 1;
}

}  // namespace ecftxt
