// Encoding runs sixteen ASCII characters at a time: a character outside ASCII at any position of a block,
// across block borders and in the tail must come out exactly as one at a time.
#include "platform/core/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252Blocks, OneSpecialCharacterAtEveryPosition)
{
    struct Especial {
        const char16_t* texto; // one character, maybe a surrogate pair
        char byte;
    };
    const Especial especiais[] = {
        {u"\u00e7", '\xE7'}, {u"\u20ac", '\x80'}, {u"\u0178", '\x9F'}, {u"\u0100", '?'},
        {u"\u0081", '?'},    {u"\u00ff", '\xFF'}, {u"\U0001F600", '?'}, {u"\u007f", '\x7F'},
    };
    for (const Especial& e : especiais) {
        const QString especial = QString::fromUtf16(e.texto);
        for (int tamanho : {1, 15, 16, 17, 31, 32, 33, 50}) {
            for (int pos = 0; pos < tamanho; ++pos) {
                QString texto(tamanho, u'a');
                for (int i = 0; i < tamanho; ++i) texto[i] = QChar(u'A' + i % 26);
                QByteArray esperado = texto.toLatin1();
                texto.replace(pos, 1, especial);
                esperado[pos] = e.byte;
                const QByteArray obtido = Win1252::encode(texto);
                ASSERT_EQ(obtido, esperado) << "pos " << pos << " of " << tamanho << " char " << especial.toStdString();
                QByteArray buffer(texto.size() + 4, '#');
                const qsizetype n = Win1252::encodeTo(texto, buffer.data());
                ASSERT_EQ(buffer.left(n), esperado);
                ASSERT_EQ(buffer.mid(n), QByteArray(texto.size() + 4 - n, '#')); // nothing written past the text
            }
        }
    }
}

TEST(Win1252Blocks, LoneSurrogatesAndPairsAcrossTheBlockBorder)
{
    QString texto(15, u'x');
    texto += QString::fromUtf16(u"\U0001F600"); // high surrogate at 15, low at 16
    texto += QString(15, u'y');
    texto += QChar(0xD800); // lone high surrogate at the end
    EXPECT_EQ(Win1252::encode(texto), QByteArray(15, 'x') + "?" + QByteArray(15, 'y') + "?");
    QString solto(20, u'z');
    solto[16] = QChar(0xDC00); // lone low surrogate inside a block
    EXPECT_EQ(Win1252::encode(solto), QByteArray(16, 'z') + "?" + QByteArray(3, 'z'));
}
