// Work handed to the background threads: it runs away from the caller, a
// piece that waits holds up no other, and the threads stay for more work
// until they have been idle for a while.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>

#include "support.h"
#include "win/background.h"
#include "win/handles.h"

using namespace testing_support;

namespace {

struct Shared {
    win::UniqueHandle release{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> done{0};
    std::atomic<DWORD> threads[8] = {};
};

TEST(Background, WorkRunsOnOtherThreadsAndAWaitingPieceHoldsUpNoOther) {
    auto shared = std::make_shared<Shared>();
    // The first piece waits until the test lets it go (or 10 s).
    ASSERT_TRUE(win::RunInBackground([shared] {
        shared->threads[0] = ::GetCurrentThreadId();
        ::WaitForSingleObject(shared->release.get(), 10000);
        ++shared->done;
    }));
    for (int k = 1; k < 4; ++k) {
        ASSERT_TRUE(win::RunInBackground([shared, k] {
            shared->threads[k] = ::GetCurrentThreadId();
            ++shared->done;
        }));
    }
    EXPECT_TRUE(PumpUntil([&] { return shared->done == 3; }));
    EXPECT_EQ(shared->done, 3);  // all but the waiting one
    ::SetEvent(shared->release.get());
    EXPECT_TRUE(PumpUntil([&] { return shared->done == 4; }));
    for (int k = 0; k < 4; ++k) EXPECT_NE(shared->threads[k], ::GetCurrentThreadId());
    EXPECT_NE(shared->threads[0], shared->threads[1]);
}

TEST(Background, ThreadsStayForMoreWork) {
    auto shared = std::make_shared<Shared>();
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(win::RunInBackground([shared, k] {
            shared->threads[k] = ::GetCurrentThreadId();
            ++shared->done;
        }));
        ASSERT_TRUE(PumpUntil([&] { return shared->done == k + 1; }));
        Pump(30);  // its thread goes back to waiting
    }
    // One after the other: each piece finds a thread that ran an earlier one.
    const std::set<DWORD> threads(std::begin(shared->threads), std::begin(shared->threads) + 4);
    EXPECT_LT(threads.size(), 4u);
    for (DWORD thread : threads) {
        const win::UniqueHandle handle(::OpenThread(SYNCHRONIZE, FALSE, thread));
        ASSERT_TRUE(handle);
        EXPECT_EQ(::WaitForSingleObject(handle.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still there";
    }
}

TEST(Background, AThreadLeftIdleEndsAndTheNextPieceStartsAnother) {
    // Idle for 50 ms rather than 5 s, for this test.
    struct IdleTime {
        IdleTime() { win::SetBackgroundIdleTime(50); }
        ~IdleTime() { win::SetBackgroundIdleTime(5000); }
    } idleTime;
    auto shared = std::make_shared<Shared>();
    ASSERT_TRUE(win::RunInBackground([shared] {
        shared->threads[0] = ::GetCurrentThreadId();
        ++shared->done;
    }));
    ASSERT_TRUE(PumpUntil([&] { return shared->done == 1; }));
    const win::UniqueHandle first(::OpenThread(SYNCHRONIZE, FALSE, shared->threads[0]));
    ASSERT_TRUE(first);
    EXPECT_EQ(::WaitForSingleObject(first.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0)) << "ended";
    EXPECT_TRUE(PumpUntil([] { return win::BackgroundThreads() == 0; }));

    ASSERT_TRUE(win::RunInBackground([shared] {
        shared->threads[1] = ::GetCurrentThreadId();
        ++shared->done;
    }));
    EXPECT_TRUE(PumpUntil([&] { return shared->done == 2; }));
    EXPECT_NE(shared->threads[1], ::GetCurrentThreadId());
}

TEST(Background, WorkThatThrowsLosesOnlyItselfAndIsReported) {
    auto shared = std::make_shared<Shared>();
    ASSERT_TRUE(win::RunInBackground([] { throw std::runtime_error("lost"); }));
    ASSERT_TRUE(win::RunInBackground([shared] { ++shared->done; }));
    EXPECT_TRUE(PumpUntil([&] { return shared->done == 1; }));
    EXPECT_EQ(TakeReportedFailures(1), (std::vector<Reported>{{L"background work", L"lost"}}));
}

}  // namespace
