// Google Test's Notification for the Windows build, whose C++ library has no
// std::mutex or std::condition_variable (cmake/mingw-w64.cmake): one
// manual-reset event of the system's. Google Test takes a Notification of
// one's own where GTEST_HAS_NOTIFICATION_ is set; every file of the Windows
// tests and of Google Test itself is compiled with this header first.
#pragma once

#define GTEST_HAS_NOTIFICATION_ 1

// As the tests include it: without min and max, without the old sockets.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace testing::internal {

// Lets the thread that made it hold new threads back until it notifies them.
class Notification {
public:
    Notification() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { ::CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { ::SetEvent(event_); }
    void WaitForNotification() { ::WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal
