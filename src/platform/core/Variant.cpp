/*
 * Tells numbers apart by the stored metatype, never by whether the variant converts. VarIsNumeric
 * accepts the built-in integer, bool, char and floating types plus Currency. VarToLongDouble
 * rejects anything else, and any null value, with EConvertError. It then converts by type, so
 * unsigned values above LLONG_MAX keep their magnitude.
 */
#include "platform/core/Variant.h"
#include "platform/core/Exceptions.h"

bool VarIsNumeric(const QVariant& v)
{
    if (!v.isValid()) return false;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Currency>();
    }
}

long double VarToLongDouble(const QVariant& v)
{
    if (!VarIsNumeric(v) || v.isNull())
        throw EConvertError(QStringLiteral("Could not convert variant to type (Extended)"));
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Long:
        return static_cast<long double>(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return static_cast<long double>(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return static_cast<long double>(v.toDouble());
    default:
        if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().ToLongDouble();
        // The remaining numeric types are bool, the char types, short and int. All of them fit in
        // long long, so true gives 1.
        return static_cast<long double>(v.toLongLong());
    }
}
