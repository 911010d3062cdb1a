/*
 * Checks the fixed text around the entities: WriteHead puts in the handle seed and leaves the
 * ENTITIES section open, WriteTail closes it and ends the file, and a failed write makes the head
 * return false.
 */
#include "output/CDxfTemplate.h"
#include "DxfTestSupport.h"
#include "output/CDxfFile.h"

#include <gtest/gtest.h>

namespace {

TEST(CDxfTemplateTest, HandleSeedIsTheCounterAfterTheLastEntity) {
    CDxfFile file;
    ASSERT_TRUE(CDxfTemplate::WriteHead(file, 0x1A2B));
    EXPECT_EQ(HandleSeed(file.Data()), 0x1A2Bu);
    EXPECT_TRUE(file.Data().contains("\r\n9\r\n$HANDSEED\r\n5\r\n1A2B\r\n9\r\n$SURFTAB1\r\n"));
    EXPECT_TRUE(file.Data().startsWith("0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1012\r\n9\r\n"
                                       "$DWGCODEPAGE\r\n3\r\nansi_1252\r\n"));
    EXPECT_TRUE(file.Data().endsWith("0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n"));
    // The head's own handles end at 0x25, below 0xC2, where the entities' handles begin.
    EXPECT_EQ(HighestHandle(file.Data()), 0x25u);
}

TEST(CDxfTemplateTest, TailClosesEntitiesAndEndsWithEof) {
    CDxfFile file;
    ASSERT_TRUE(CDxfTemplate::WriteTail(file));
    EXPECT_TRUE(file.Data().startsWith(
        "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nOBJECTS\r\n0\r\nDICTIONARY\r\n5\r\nC\r\n"));
    EXPECT_TRUE(
        file.Data().endsWith("49\r\n-0.5\r\n62\r\n256\r\n6\r\nBYLAYER\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"));
}

TEST(CDxfTemplateTest, AFailedWriteStopsTheHead) {
    CDxfFile file;
    file.FailFromWrite(10);
    EXPECT_FALSE(CDxfTemplate::WriteHead(file, 0xC2));
    // The tenth pair is refused, so nine whole pairs remain.
    EXPECT_EQ(DxfPairs(file.Data()).size(), 9);
}

} // namespace
