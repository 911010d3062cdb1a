/*
 * Checks the byte codec in both directions: a decoded byte must encode back to itself, and a
 * character that has no byte must come out as a question mark.
 */
#include "platform/CAnsiCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(CAnsiCodecTest, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(CAnsiCodec::Encode(CAnsiCodec::Decode(all)), all);
}

TEST(CAnsiCodecTest, HighRangeUsesTheCodePageTable) {
    EXPECT_EQ(CAnsiCodec::Decode("\x80\x93\x94\x9f"), QStringView(u"\u20ac\u201c\u201d\u0178").toString());
    EXPECT_EQ(CAnsiCodec::Decode("\xe9"), QStringView(u"\u00e9").toString());
    EXPECT_EQ(CAnsiCodec::Encode(u"\u2122 caf\u00e9"), QByteArray("\x99 caf\xe9"));
}

TEST(CAnsiCodecTest, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(CAnsiCodec::Encode(u"A\u4e2dB"), QByteArray("A?B"));
    // The four UTF-8 bytes are one character, which a QString holds as a surrogate pair; the pair
    // must give one question mark, not two.
    EXPECT_EQ(CAnsiCodec::Encode(QString::fromUtf8("x\xf0\x9f\x92\xa1y")), QByteArray("x?y"));
    // U+0080 has no byte of its own: 0x80 is the euro sign.
    EXPECT_EQ(CAnsiCodec::Encode(u"\u0080"), QByteArray("?"));
}

} // namespace
