/*
 * Exercises the bounded queue that carries lines between threads: how many it holds, the order
 * they leave in, and how its two ways of reading behave when it is empty. Init has to give it
 * slots before Put can store a line. TryGet answers at once, while Get waits until a line comes,
 * the time runs out or Wake is called.
 */
#include "comm/wire/CLineQueue.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

TEST(CLineQueue, SixtyFourSlotsHoldSixtyThreeLinesUntilOneIsTaken) {
    CLineQueue queue;
    ASSERT_EQ(queue.Init(64), 64);
    for (int i = 0; i < 63; ++i)
        ASSERT_TRUE(queue.Put(QByteArray::number(i)));
    // A queue of n slots holds n - 1 lines, so 64 slots refuse the 64th line until TryGet has
    // freed a place.
    EXPECT_FALSE(queue.Put("64th"));
    QByteArray line;
    ASSERT_TRUE(queue.TryGet(line));
    EXPECT_EQ(line, "0");
    EXPECT_TRUE(queue.Put("64th"));
    EXPECT_EQ(queue.Count(), 63);
}

TEST(CLineQueue, WithoutSlotsNothingIsStored) {
    CLineQueue queue;
    EXPECT_FALSE(queue.Put("line"));
    // The stale text shows that a failed TryGet clears the caller's line.
    QByteArray line = "stale";
    EXPECT_FALSE(queue.TryGet(line));
    EXPECT_TRUE(line.isEmpty());
}

TEST(CLineQueue, TryGetOnAnEmptyQueueAnswersAtOnce) {
    CLineQueue queue;
    queue.Init(4);
    const auto start = std::chrono::steady_clock::now();
    QByteArray line = "stale";
    EXPECT_FALSE(queue.TryGet(line));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
}

TEST(CLineQueue, GetWaitsForALinePutFromAnotherThread) {
    CLineQueue queue;
    queue.Init(4);
    std::thread writer([&] {
        std::this_thread::sleep_for(20ms);
        // The explicit length of 6 keeps the bytes after the embedded zero, which a plain string
        // literal would lose.
        queue.Put(QByteArray("OK\0\r\n\xff", 6));
    });
    QByteArray line;
    EXPECT_TRUE(queue.Get(line, 5000ms));
    EXPECT_EQ(line, QByteArray("OK\0\r\n\xff", 6));
    writer.join();
}

TEST(CLineQueue, GetTimesOutOnAnEmptyQueue) {
    CLineQueue queue;
    queue.Init(4);
    const auto start = std::chrono::steady_clock::now();
    QByteArray line;
    EXPECT_FALSE(queue.Get(line, 200ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

TEST(CLineQueue, WakeEndsAWaitingGetWithoutALine) {
    CLineQueue queue;
    queue.Init(4);
    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        queue.Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    QByteArray line;
    EXPECT_FALSE(queue.Get(line, 10000ms));
    // Well below the 10 s limit given to Get, so it was Wake that ended the wait and not the
    // timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5000ms);
    waker.join();
}

TEST(CLineQueue, LinesComeOutInOrderAcrossTheRingsEnd) {
    CLineQueue queue;
    // Three slots and seven lines take the positions past the ring's end twice.
    queue.Init(3);
    QByteArray line;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(queue.Put(QByteArray::number(i)));
        ASSERT_TRUE(queue.TryGet(line));
        EXPECT_EQ(line, QByteArray::number(i));
    }
}
