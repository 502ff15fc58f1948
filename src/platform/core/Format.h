#pragma once
// Typed printf-like message formatting: the pattern is a constant of the program, the data are arguments.
// Placeholders: %s %d %u %x %f with optional "-", width and ".precision"; "%%" is a percent sign.
// A placeholder without argument, or of the wrong kind for its argument, raises EConvertError.
#include "platform/core/Currency.h"
#include <QString>
#include <initializer_list>

class QVariant;

class FormatArg {
public:
    enum Kind { Text, Integer, Float };
    FormatArg(const QString& v) : FKind(Text), FText(v) {}
    FormatArg(const char* v) : FKind(Text), FText(QString::fromUtf8(v)) {}
    FormatArg(const char16_t* v) : FKind(Text), FText(QString::fromUtf16(v)) {}
    FormatArg(QChar v) : FKind(Text), FText(v) {}
    FormatArg(int v) : FKind(Integer), FInt(v) {}
    FormatArg(long v) : FKind(Integer), FInt(v) {}
    FormatArg(long long v) : FKind(Integer), FInt(v) {}
    FormatArg(unsigned v) : FKind(Integer), FInt(v) {}
    FormatArg(unsigned long v) : FKind(Integer), FInt(static_cast<long long>(v)) {}
    FormatArg(unsigned long long v) : FKind(Integer), FInt(static_cast<long long>(v)) {}
    FormatArg(double v) : FKind(Float), FFloat(v) {}
    FormatArg(long double v) : FKind(Float), FFloat(v) {}
    FormatArg(Currency v) : FKind(Float), FFloat(v.ToLongDouble()) {}
    FormatArg(const QVariant& v);

    Kind kind() const { return FKind; }
    const QString& text() const { return FText; }
    long long integer() const { return FInt; }
    long double floating() const { return FFloat; }

private:
    Kind FKind;
    QString FText;
    long long FInt = 0;
    long double FFloat = 0;
};

QString Format(const QString& pattern, std::initializer_list<FormatArg> args);

// The word of a count as the number takes it, for a message: "1 linha", "3 linhas".
inline const char* Contados(long long n, const char* um, const char* varios) { return n == 1 ? um : varios; }
