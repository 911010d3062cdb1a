/*
 * Checks how a 32-bit key is laid out, one byte each from the top: session, bus, address, item.
 */
#include "platform/DeviceKey.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceKey, PacksAndSplitsItsFourBytes) {
    const quint32 key = DeviceKey::Make(3, 0, 0x7F, 0x0A);
    EXPECT_EQ(key, 0x03007F0Au);
    EXPECT_EQ(DeviceKey::Session(key), 3);
    EXPECT_EQ(DeviceKey::Bus(key), 0);
    EXPECT_EQ(DeviceKey::Address(key), 0x7F);
    EXPECT_EQ(DeviceKey::Item(key), 0x0A);
}

TEST(DeviceKey, NamesASessionOrItsBusAsAWhole) {
    // A byte of 0xFF stands for "whole" at each level below the one named.
    EXPECT_EQ(DeviceKey::WholeSession(0), 0x00FFFFFFu);
    EXPECT_EQ(DeviceKey::WholeSession(2), 0x02FFFFFFu);
    EXPECT_EQ(DeviceKey::WholeBus(1), 0x0100FFFFu);
}

} // namespace
