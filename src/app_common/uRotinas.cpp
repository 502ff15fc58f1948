/*
 * Number and text helpers: decimal truncation and rounding, a CNPJ mask, grouped code numbering, a
 * GTIN check and the build's version. Most of the arithmetic goes through TextoGeral15, a
 * 15-significant-digit text of the value that strtold reads back, so binary noise does not change
 * a digit. Its format ('.' as separator, no exponent) must stay what numeroDe can parse.
 */
#include "app_common/uRotinas.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString SomenteNumeros(const QString& Texto) {
  QString r;
  r.reserve(Texto.size());
  for (QChar c : Texto)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r.append(c);
  return r;
}

// Built by repeated multiplication; zero or a negative Casas gives 1.
static long double potencia10(int Casas) {
  long double p = 1;
  for (int i = 0; i < Casas; ++i) p *= 10;
  return p;
}

long double TruncarValor(int Casas, long double Valor) {
  const long double p = potencia10(Casas);
  // Cuts towards zero, e.g. Casas 2 and 1.239: 123.9 is cut to 123, then divided back to 1.23.
  return std::trunc(Valor * p) / p;
}

QString TextoGeral15(long double Valor) {
  if (Valor == 0 || !std::isfinite(Valor)) return QStringLiteral("0");
  // Scientific with 15 significant digits, then laid out in fixed notation without trailing zeros.
  char buf[64];
  // Precision 14 in scientific form is one digit before the point plus 14 after it, 15 significant
  // in all.
  auto res = std::to_chars(buf, buf + sizeof buf, Valor, std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  const bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  const auto e = s.find('e');
  const int exp = std::atoi(s.c_str() + e + 1);
  // The leading digit plus everything between the point and 'e'.
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);  // 15 digits
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  const int intLen = exp + 1;  // digits before the separator
  // e.g. 0.00123: the text is "1.23000000000000e-03", exp -3, intLen -2, digits "123", giving "0."
  // + "00" + "123".
  if (intLen <= 0) {
    out = "0." + std::string(-intLen, '0') + digits;
  } else if (intLen >= static_cast<int>(digits.size())) {
    // e.g. 1200: exp 3, intLen 4, digits "12", padded to "1200".
    out = digits + std::string(intLen - digits.size(), '0');
  } else {
    out = digits.substr(0, intLen) + "." + digits.substr(intLen);
  }
  return QString::fromLatin1((neg ? "-" : "") + out);
}

// strtold reads the leading number of the text and gives 0 when there is none.
static long double numeroDe(const QString& s) { return std::strtold(s.toLatin1().constData(), nullptr); }

long double TruncarValorTexto(int Casas, long double Valor) {
  const long double p = potencia10(Casas);
  // The trip through 15 significant digits absorbs the noise of the product (0.29 x 100 -> 29, not 28).
  return std::trunc(numeroDe(TextoGeral15(Valor * p))) / p;
}

// Drops the last decimal of the value's 15-digit text until at most Casas remain. A dropped digit
// below 5 is simply chopped. A 5 or more adds one unit in that place and the text is read again,
// so 1.235 with Casas 2 steps through 1.236 ... 1.240, whose text "1.24" already has two decimals.
static long double arredondarMagnitude(int Casas, bool TruncarAntes, long double Valor) {
  long double V = TruncarAntes ? TruncarValor(Casas + 1, Valor) : Valor;
  for (;;) {
    QString S = TextoGeral15(V);
    const int ponto = S.indexOf(QLatin1Char('.'));
    const int d = ponto < 0 ? 0 : S.size() - ponto - 1;
    if (d <= Casas) return V;
    if (S.back().digitValue() >= 5) {
      if (d < 8) {
        V = V + 1 / potencia10(d);
        continue;
      }
      // Past seven decimals the value is first cut to seven, at twelve significant digits.
      const long double m = std::fabs(V);
      // e.g. 12345.6789012: 5 integer digits, so 7 decimals; 123456789.5 gives 9 integer digits
      // and 3 decimals. to_chars rounds to that many.
      const int inteiros = m >= 1 ? static_cast<int>(std::floor(std::log10(m))) + 1 : 0;
      const int casas = std::max(0, std::min(7, 12 - inteiros));
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, V, std::chars_format::fixed, casas);
      S = QString::fromLatin1(buf, res.ptr - buf);
    } else {
      S.chop(1);
    }
    V = numeroDe(S);
  }
}

long double ArredondarValor(int Casas, bool TruncarAntes, long double Valor) {
  // Rounded on the magnitude so a negative amount rounds like its positive twin and keeps its sign
  // (adding a unit to a negative value would move it towards zero instead).
  if (Valor < 0) return -arredondarMagnitude(Casas, TruncarAntes, -Valor);
  return arredondarMagnitude(Casas, TruncarAntes, Valor);
}

long double ArredondarValorTexto(int Casas, long double Valor) {
  if (Valor < 0) return -ArredondarValorTexto(Casas, -Valor);
  const long double V = numeroDe(TextoGeral15(Valor));
  long double I = std::trunc(V);
  const QString F = TextoGeral15(V - I);
  const int ponto = F.indexOf(QLatin1Char('.'));
  QByteArray D = ponto < 0 ? QByteArray() : F.mid(ponto + 1).toLatin1();
  if (Casas <= 0) {
    // No caller asks for whole numbers; the first decimal decides, as it would for one decimal.
    return (!D.isEmpty() && D[0] >= '5') ? I + 1 : I;
  }
  // A fraction shorter than Casas is padded with zeros, so D always ends with exactly Casas digits
  // before it is read.
  while (D.size() != Casas) {
    if (D.size() < Casas) {
      D.append('0');
      continue;
    }
    const char ultimo = D.back();
    D.chop(1);
    if (ultimo >= '5') {
      int i = D.size() - 1;
      for (; i >= 0; --i) {
        if (D[i] == '9') {
          D[i] = '0';
        } else {
          D[i] = char(D[i] + 1);
          break;
        }
      }
      if (i < 0) I += 1;
    }
  }
  return I + std::strtoll(D.constData(), nullptr, 10) / potencia10(Casas);
}

QString FormatarCNPJ(const QString& Texto) {
  const QString digitos = SomenteNumeros(Texto);
  bool ok = false;
  const qlonglong n = digitos.toLongLong(&ok);
  // Read as a number, so extra leading zeros are dropped before the padding to 14. e.g. "123"
  // gives "00.000.000/0001-23"; empty or unparsable text gives all zeros.
  const QString s = QString::number(ok ? n : 0).rightJustified(14, QLatin1Char('0'));
  return s.mid(0, 2) + "." + s.mid(2, 3) + "." + s.mid(5, 3) + "/" + s.mid(8, 4) + "-" + s.mid(12);
}

QString CodigoNumerado(qint64 Numero) {
  QString digitos = QString::number(Numero).rightJustified(6, QLatin1Char('0'));
  // Points go in every three digits from the right, e.g. 1234 gives "001.234" and 1234567 gives
  // "1.234.567".
  for (qsizetype i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, QLatin1Char('.'));
  return digitos;
}

bool ValidarGTIN(const QString& GTIN) {
  bool ok = false;
  GTIN.toLongLong(&ok);
  if (!ok) return false;
  // Only codes starting with 789 or 790 pass. Each accepted length is then brought to 13 digits: 8
  // and 12 by leading zeros, 14 by dropping its first digit.
  if (!GTIN.startsWith(QLatin1String("789")) && !GTIN.startsWith(QLatin1String("790"))) return false;
  QString c;
  switch (GTIN.size()) {
    case 8: c = "00000" + GTIN; break;
    case 12: c = "0" + GTIN; break;
    case 13: c = GTIN; break;
    case 14: c = GTIN.mid(1); break;
    default: return false;
  }
  int soma = 0;
  // Weights 1 and 3 alternate over the first 12 digits. The check digit is what brings the sum up
  // to a multiple of 10, or 0 when it already is one.
  for (int i = 0; i < 12; ++i) soma += c[i].digitValue() * ((i % 2 == 0) ? 1 : 3);
  const int verificador = (soma % 10 == 0) ? 0 : 10 - soma % 10;
  return c[12].digitValue() == verificador;
}

QString LerInformacaoVersao(const QString& Nome) {
  // VIREO_VERSION comes from the build as a string literal.
  return Nome == QLatin1String("FileVersion") ? QStringLiteral(VIREO_VERSION) : QString();
}
