#pragma once
// Conversions between the values a dataset holds and the typed reads and writes of fields and parameters.
// Internal to the data layer. Stored forms: text QString, integers qlonglong/int, floats double,
// DECIMAL as its exact text "123.456000", dates QDate, date-times QDateTime, times QTime, blobs QByteArray;
// NULL is an invalid QVariant.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"

#include <QString>
#include <QVariant>

namespace fieldvalue {

enum Kind { kText, kNumber, kDate, kBlob };
Kind KindOf(TFieldType type);

// Decimal text ("-12.5", "12,5") to ten-thousandths, rounded half to even beyond four decimals.
bool ParseDecimalRaw4(QStringView text, int64_t& raw);
bool ParseDecimalRaw4(QByteArrayView text, int64_t& raw);
// Number text as the server sends it ("-12.5", "1e-3") to the correctly rounded double, as QString::toDouble
// reads it (which still reads what std::from_chars does not: a leading '+', blanks).
double TextToDouble(const char* data, size_t length);
// Platform float text: 15 significant digits, decimal comma, no grouping ("0,1", "12", "1,5E20").
QString FloatToStr(double value);

QString ToString(const QVariant& v, TFieldType type);
qint64 ToLargeInt(const QVariant& v, TFieldType type);  // 0 for NULL and non-numeric text
double ToFloat(const QVariant& v, TFieldType type);     // raises EConvertError on non-numeric text
Currency ToCurrency(const QVariant& v, TFieldType type);
TDateTime ToDateTime(const QVariant& v, TFieldType type);
bool ToBoolean(const QVariant& v, TFieldType type);

// The stored form of a value written into a column of `type` (NULL stays NULL; '' gives NULL for
// non-text columns). Raises EConvertError when the value does not fit the column.
QVariant FromVariant(const QVariant& value, TFieldType type);
QVariant FromString(const QString& value, TFieldType type);
QVariant FromLargeInt(qint64 value, TFieldType type);
QVariant FromFloat(double value, TFieldType type);
QVariant FromCurrency(Currency value, TFieldType type);
QVariant FromDateTime(TDateTime value, TFieldType type);
QVariant FromBoolean(bool value, TFieldType type);

// Field type of a variant's own type (for parameters).
TFieldType TypeOfVariant(const QVariant& v);

} // namespace fieldvalue
