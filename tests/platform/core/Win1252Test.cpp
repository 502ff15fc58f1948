/*
 * Tests of Win1252::encode and decode: Latin-1 letters become their own byte, characters of the
 * Windows range such as the euro sign become bytes 0x80 to 0x9F, and anything without a byte
 * becomes one '?'.
 */
#include "platform/core/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, EncodesLatinLettersAndTheWindowsRange)
{
    EXPECT_EQ(Win1252::encode(QString::fromUtf8("ção")), QByteArray("\xE7\xE3o"));
    EXPECT_EQ(Win1252::encode(QString::fromUtf8("€–“”Ÿ")), QByteArray("\x80\x96\x93\x94\x9F"));
    EXPECT_EQ(Win1252::encode(QString::fromUtf8("AÉÿ")), QByteArray("A\xC9\xFF"));
}

TEST(Win1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Win1252::encode(QString::fromUtf8("a\u0100b")), QByteArray("a?b"));
    // The emoji takes two UTF-16 units, yet yields a single '?'.
    EXPECT_EQ(Win1252::encode(QString::fromUtf8("x😀y")), QByteArray("x?y")); // one character, one "?"
    EXPECT_EQ(Win1252::encode(QString(QChar(0x81))), QByteArray("?"));
}

TEST(Win1252, DecodeRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = Win1252::decode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE7], QChar(0xE7));
    QByteArray expected = all;
    // Decode gives each of the 256 bytes one character, but these five come back from encode as
    // '?'.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) expected[b] = '?'; // undefined bytes do not come back
    EXPECT_EQ(Win1252::encode(text), expected);
}
