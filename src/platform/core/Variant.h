#pragma once
// Variant helpers that tell Null/Empty, number and text apart by the stored type, never by convertibility.
#include "platform/core/Currency.h"
#include <QVariant>

Q_DECLARE_METATYPE(Currency)

inline bool VarIsEmpty(const QVariant& v) { return !v.isValid(); }
// True for a database NULL (a typed variant holding no value) and for an unset variant alike.
inline bool VarIsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
bool VarIsNumeric(const QVariant& v);
// Raises EConvertError when the variant holds no number.
long double VarToLongDouble(const QVariant& v);
