/*
 * Implements Format as one left-to-right scan. Literal text is copied, each placeholder's flag,
 * width and precision are parsed, and the next FormatArg is consumed, whose kind must suit the
 * conversion letter. FormatArg(QVariant) sorts a variant into one of the three kinds so it can be
 * passed like a native value. Arguments left over after the pattern ends are ignored.
 */
#include "platform/core/Format.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Variant.h"

FormatArg::FormatArg(const QVariant& v)
{
    // A null variant becomes empty Text, so it fits only %s.
    if (VarIsNull(v)) {
        FKind = Text;
    } else if (VarIsNumeric(v)) {
        const int id = v.metaType().id();
        // A Currency variant counts as Float and needs %f; other numeric variants go through
        // toLongLong as Integer for %d, %u or %x.
        if (id == QMetaType::Double || id == QMetaType::Float || v.metaType() == QMetaType::fromType<Currency>()) {
            FKind = Float;
            FFloat = VarToLongDouble(v);
        } else {
            FKind = Integer;
            FInt = v.toLongLong();
        }
    } else {
        FKind = Text;
        FText = v.toString();
    }
}

QString Format(const QString& pattern, std::initializer_list<FormatArg> args)
{
    auto bad = [&](const QString& spec) -> EConvertError {
        return EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(spec));
    };
    QString out;
    auto arg = args.begin();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != u'%') { out += c; continue; }
        const qsizetype start = i++;
        // "%%" consumes no argument.
        if (i < n && pattern[i] == u'%') { out += u'%'; continue; }
        bool left = false;
        if (i < n && pattern[i] == u'-') { left = true; ++i; }
        int width = 0, prec = -1;
        while (i < n && pattern[i].isDigit()) width = width * 10 + pattern[i++].digitValue();
        if (i < n && pattern[i] == u'.') {
            prec = 0;
            ++i;
            while (i < n && pattern[i].isDigit()) prec = prec * 10 + pattern[i++].digitValue();
        }
        // A pattern that ends before the conversion letter raises with the rest of the pattern as
        // its text.
        if (i >= n) throw bad(pattern.mid(start));
        const QString spec = pattern.mid(start, i - start + 1);
        if (arg == args.end()) throw bad(spec);
        const FormatArg& a = *arg++;
        QString piece;
        // The letter is case-insensitive: "%D" behaves as "%d".
        switch (pattern[i].toLower().unicode()) {
        case 's':
            if (a.kind() != FormatArg::Text) throw bad(spec);
            // Precision cuts text: "%.3s" of "abcdef" gives "abc".
            piece = prec >= 0 ? a.text().left(prec) : a.text();
            break;
        case 'd':
        case 'u': {
            if (a.kind() != FormatArg::Integer) throw bad(spec);
            const long long v = a.integer();
            // Going through unsigned keeps LLONG_MIN's magnitude correct.
            const unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            QString digits = QString::number(mag);
            // Precision pads digits after the sign: "%.4d" of -42 gives "42", then "0042", then
            // "-0042".
            if (prec > digits.size()) digits = QString(prec - digits.size(), u'0') + digits;
            piece = v < 0 ? u'-' + digits : digits;
            break;
        }
        case 'x':
            if (a.kind() != FormatArg::Integer) throw bad(spec);
            // A negative value shows its 64-bit two's complement: -1 gives "FFFFFFFFFFFFFFFF".
            piece = QString::number(static_cast<unsigned long long>(a.integer()), 16).toUpper();
            if (prec > piece.size()) piece = QString(prec - piece.size(), u'0') + piece;
            break;
        case 'f':
            if (a.kind() != FormatArg::Float) throw bad(spec);
            // Uses two decimals by default and FormatFixed's comma, rounding half up: "%f" of
            // 1.005 gives "1,01".
            piece = FormatFixed(a.floating(), prec < 0 ? 2 : prec);
            break;
        default:
            throw bad(spec);
        }
        // Width only pads with spaces and never cuts; "-" pads on the right, so "%-3d" of 7 gives
        // "7  ".
        if (piece.size() < width) {
            const QString fill(width - piece.size(), u' ');
            piece = left ? piece + fill : fill + piece;
        }
        out += piece;
    }
    return out;
}
