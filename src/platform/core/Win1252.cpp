#include "platform/core/Win1252.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// 0x80..0x9F; 0 marks the five undefined bytes, which decode to the C1 control of the same value.
constexpr char16_t High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// One character outside ASCII; `i` moves past a surrogate pair, which is one character and one "?".
char EncodeOther(const char16_t* s, qsizetype n, qsizetype& i)
{
    const char16_t c = s[i];
    if (c >= 0xA0 && c <= 0xFF) return static_cast<char>(c);
    for (int k = 0; k < 32; ++k)
        if (High[k] != 0 && High[k] == c) return static_cast<char>(0x80 + k);
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) ++i;
    return '?';
}
} // namespace

namespace Win1252 {

qsizetype encodeTo(QStringView text, char* out)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    char* o = out;
    qsizetype i = 0;
    while (i < n) {
#ifdef __SSE2__
        // Sixteen ASCII characters at a time: the usual content of a TXT line.
        if (n - i >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
            const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(static_cast<short>(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
                i += 16;
                o += 16;
                continue;
            }
        }
#endif
        const qsizetype stop = n - i > 16 ? i + 16 : n;
        for (; i < stop; ++i) {
            const char16_t c = s[i];
            *o++ = c < 0x80 ? static_cast<char>(c) : EncodeOther(s, n, i);
        }
    }
    return o - out;
}

QByteArray encode(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeTo(text, out.data()));
    return out;
}

QString decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && High[b - 0x80] != 0) out.append(QChar(High[b - 0x80]));
        else out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

} // namespace Win1252
