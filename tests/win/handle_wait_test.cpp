// Hearing that a kernel object is signalled, on the thread that waits for
// it without blocking: once, through the message loop; never after the wait
// is cancelled or its owner gone, even with its message already queued.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support.h"
#include "win/app.h"
#include "win/handle_wait.h"
#include "win/handles.h"
#include "win/messages.h"

using namespace testing_support;

namespace {

win::UniqueHandle NewEvent() { return win::UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

// Until the wait's message is in this thread's queue, not yet handled.
bool MessageQueued() {
    return WaitUntil(
        [] {
            MSG msg;
            return ::PeekMessageW(&msg, nullptr, win::message::kReply, win::message::kReply, PM_NOREMOVE) != FALSE;
        },
        10000);
}

TEST(HandleWait, ASignalIsHeardOnceOnThisThroughTheMessageLoop) {
    const win::UniqueHandle event = NewEvent();
    int heard = 0;
    DWORD thread = 0;
    win::HandleWait wait([&] {
        ++heard;
        thread = ::GetCurrentThreadId();
    });
    ASSERT_TRUE(wait.Start(event.get()));
    EXPECT_TRUE(wait.Waiting());
    PumpQueued();
    EXPECT_EQ(heard, 0);

    ::SetEvent(event.get());
    ASSERT_TRUE(MessageQueued());
    EXPECT_EQ(heard, 0);  // not before the loop hands it over
    EXPECT_TRUE(PumpUntil([&] { return heard > 0; }));
    EXPECT_EQ(thread, ::GetCurrentThreadId());
    EXPECT_FALSE(wait.Waiting());
    // The event stays set: it is heard of once all the same.
    PumpQueued();
    EXPECT_EQ(heard, 1);
}

TEST(HandleWait, ObjectsAlreadySignalledAndCopiesTheCallerClosedAreHeardToo) {
    int heard = 0;
    win::HandleWait wait([&] { ++heard; });
    {
        const win::UniqueHandle event = NewEvent();
        ::SetEvent(event.get());
        ASSERT_TRUE(wait.Start(event.get()));
    }  // the caller's handle is closed; the wait keeps its own
    EXPECT_TRUE(PumpUntil([&] { return heard == 1; }));

    // A process that ends: the use it is made for.
    const win::UniqueHandle process = [] {
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION info{};
        std::wstring line = L"cmd.exe /c exit 0";
        const std::wstring cmd = win::SystemFolder() + L"\\cmd.exe";
        if (!::CreateProcessW(cmd.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                              &startup, &info)) {
            return win::UniqueHandle();
        }
        ::CloseHandle(info.hThread);
        return win::UniqueHandle(info.hProcess);
    }();
    ASSERT_TRUE(process);
    ASSERT_TRUE(wait.Start(process.get()));
    EXPECT_TRUE(PumpUntil([&] { return heard == 2; }, 15000));
}

TEST(HandleWait, NothingIsHeardAfterACancelOrTheWaitsEndEvenWithItsMessageQueued) {
    struct Way {
        const char* name;
        bool destroy;  // the object goes, rather than Cancel()
    };
    for (const Way way : {Way{"cancelled", false}, Way{"its owner gone", true}}) {
        SCOPED_TRACE(way.name);
        const win::UniqueHandle event = NewEvent();
        auto heard = std::make_shared<int>(0);
        auto wait = std::make_unique<win::HandleWait>([heard] { ++*heard; });
        ASSERT_TRUE(wait->Start(event.get()));
        ::SetEvent(event.get());
        ASSERT_TRUE(MessageQueued());
        if (way.destroy) {
            wait.reset();
        } else {
            wait->Cancel();
            EXPECT_FALSE(wait->Waiting());
        }
        PumpQueued();
        EXPECT_EQ(*heard, 0);
    }
    // Cancelled before the signal: the pool never calls back at all.
    const win::UniqueHandle event = NewEvent();
    int heard = 0;
    win::HandleWait wait([&] { ++heard; });
    ASSERT_TRUE(wait.Start(event.get()));
    wait.Cancel();
    ::SetEvent(event.get());
    PumpQueued();
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(wait.Waiting());
}

TEST(HandleWait, StartingAgainReplacesTheEarlierWait) {
    const win::UniqueHandle first = NewEvent(), second = NewEvent();
    int heard = 0;
    win::HandleWait wait([&] { ++heard; });
    ASSERT_TRUE(wait.Start(first.get()));
    ::SetEvent(first.get());
    ASSERT_TRUE(MessageQueued());
    ASSERT_TRUE(wait.Start(second.get()));  // the first one's message is still queued
    PumpQueued();
    EXPECT_EQ(heard, 0);
    ::SetEvent(second.get());
    EXPECT_TRUE(PumpUntil([&] { return heard == 1; }));
}

}  // namespace
