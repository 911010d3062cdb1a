/*
 * Checks the archive that holds a job as pairs of lines, a numeric code followed by its value.
 * Text is written through a storing archive and compared byte by byte, or handed to a loading
 * archive and read back. The reading tests go from single pairs up to fields, blocks and lists,
 * where a code smaller than the expected end means that the structure was cut short.
 */
#include "document/CJobArchive.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(CJobArchiveTest, MultiLineValuesAreStoredOnOneLine) {
    CJobArchive out = CJobArchive::ForStoring();
    // A CR LF inside a value becomes the byte 0x1F and turns back into CR LF on reading; a lone LF
    // is dropped for good, since a raw line end would split the pair.
    out.WriteTextField(34, u"first\r\nsecond");
    out.WriteTextField(35, u"lone\nfeed");
    out.WriteUIntField(12, 3, u"RELAY");
    out.WriteUIntField(100, static_cast<quint32>(-1));
    EXPECT_EQ(out.Data(),
              QByteArray("34\r\nfirst\x1fsecond\r\n35\r\nlonefeed\r\n12\r\nRELAY3\r\n100\r\n4294967295\r\n"));

    CJobArchive in = CJobArchive::ForLoading(out.Data());
    QString value;
    EXPECT_EQ(in.ReadPair(value), 34);
    EXPECT_EQ(value, u"first\r\nsecond");
    EXPECT_EQ(in.ReadPair(value), 35);
    EXPECT_EQ(value, u"lonefeed");
    EXPECT_EQ(in.ReadPair(value), 12);
    EXPECT_EQ(in.ReadPair(value), 100);
    EXPECT_EQ(in.ReadPair(value), -1);
}

TEST(CJobArchiveTest, LinesEndAtLfOrCrLf) {
    // Codes may have leading zeros or blanks, and the last value needs no line end. A result of -1
    // marks the end of the data, while other negative codes such as -3 come through.
    CJobArchive in = CJobArchive::ForLoading("007\nA\r\n  -3\r\nB");
    QString value;
    EXPECT_EQ(in.ReadPair(value), 7);
    EXPECT_EQ(value, u"A");
    EXPECT_EQ(in.ReadPair(value), -3);
    EXPECT_EQ(value, u"B");
    EXPECT_EQ(in.ReadPair(value), -1);
}

TEST(CJobArchiveTest, FindPairMatchesAGivenValueIgnoringCase) {
    CJobArchive in = CJobArchive::ForLoading("12\nx\n0\nHeader\n0\nbusitems\n");
    // A filled value is a search text, so the section "Header" is passed over, and the file's
    // spelling replaces it. Once cleared it sets no condition, yet no further code 0 follows.
    QString value = QStringLiteral("BUSITEMS");
    EXPECT_TRUE(in.FindPair(value, 0));
    EXPECT_EQ(value, u"busitems");
    value.clear();
    EXPECT_FALSE(in.FindPair(value, 0));
}

TEST(CJobArchiveTest, ReadFieldSkipsUnexpectedBlocksAndRejectsStrayEnds) {
    // A block 4..5 holding a block 6..7 is passed over whole; field 20 follows.
    CJobArchive in = CJobArchive::ForLoading("4\nA\n6\nB\n13\nx\n7\nEND\n5\nEND\n20\nv\n3\nEND\n");
    QString value;
    EXPECT_EQ(in.ReadField(value, 3), 20);
    EXPECT_EQ(value, u"v");
    EXPECT_EQ(in.ReadField(value, 3), 3);

    CJobArchive stray = CJobArchive::ForLoading("5\nEND\n");
    EXPECT_EQ(stray.ReadField(value, 3), -1);

    // A block cut short by a smaller code fails.
    CJobArchive open = CJobArchive::ForLoading("6\nB\n3\nEND\n");
    EXPECT_EQ(open.ReadField(value, 3), -1);

    // With end code 8, block starts come back to the reader.
    CJobArchive panel = CJobArchive::ForLoading("4\nRELAYS\n");
    EXPECT_EQ(panel.ReadField(value, 8), 4);
}

TEST(CJobArchiveTest, SkipToStopsAtASmallerCode) {
    // Code 20 is above both targets and is passed over; 3 lies below 5, so the first search gives
    // up there.
    CJobArchive in = CJobArchive::ForLoading("20\na\n3\nEND\n");
    EXPECT_FALSE(in.SkipTo(5));
    CJobArchive ok = CJobArchive::ForLoading("20\na\n7\nEND\n");
    EXPECT_TRUE(ok.SkipTo(7));
}

// A written list reads back element by element, each field with its element's index.
TEST(CJobArchiveTest, WrittenListReadsBackByElement) {
    CJobArchive out = CJobArchive::ForStoring();
    // The callback counts from 0, while the element names and field 12 count from 1. The closing
    // codes are the opening ones plus one: 8 and 9, 10 and 11.
    out.WriteList(8, u"ZONES", u"ZONE", 2, [&](int i) { out.WriteTextField(13, i == 0 ? u"A" : u"B"); });
    EXPECT_EQ(out.Data(),
              QByteArray("8\r\nZONES\r\n10\r\nZONE1\r\n12\r\n1\r\n13\r\nA\r\n11\r\nENDZONE\r\n"
                         "10\r\nZONE2\r\n12\r\n2\r\n13\r\nB\r\n11\r\nENDZONE\r\n9\r\nENDZONES\r\n"));

    CJobArchive in = CJobArchive::ForLoading(out.Data());
    QString value;
    ASSERT_EQ(in.ReadPair(value), 8);
    QStringList read;
    EXPECT_TRUE(in.ReadList(8, [&] {
        // Field 12 supplies the index, less one, and is not handed to the callback, so just field
        // 13 shows up in the result.
        return in.ReadElement(11, 2, [&](int index, int code, const QString& text) {
            read << QStringLiteral("%1:%2=%3").arg(index).arg(code).arg(text);
            return true;
        });
    }));
    EXPECT_EQ(read, QStringList({QStringLiteral("0:13=A"), QStringLiteral("1:13=B")}));
}

} // namespace
