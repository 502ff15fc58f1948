#pragma once
// Variant helpers that tell Null/Empty, number and text apart by the stored type, never by convertibility.
#include "platform/core/Currency.h"
#include <QVariant>

Q_DECLARE_METATYPE(Currency)

inline bool VarIsEmpty(const QVariant& v) { return !v.isValid(); }
// Null in the Delphi sense, with an unset variant counted as no value too.
inline bool VarIsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
bool VarIsNumeric(const QVariant& v);
// Raises EConvertError when the variant holds no number.
long double VarToLongDouble(const QVariant& v);
