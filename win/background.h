// Work done away from the window's thread (a page load, a slow system query), on a few
// threads shared by the whole program. A thread is started only when none is
// free, and afterwards waits for the next piece of work instead of ending:
// starting a thread costs a millisecond or two under Wine, about as much as
// loading a small page from a nearby server. One left idle for a while (5 s)
// ends all the same: each thread holds about 1 MB of memory under Wine,
// and a burst of work (a click that loads two pages and lists the adapters)
// leaves several behind.
//
// Nobody waits for work handed over: at the end of the program, threads still
// busy are stopped with it. Work reports back by posting to a window of the
// thread that handed it over; it never touches windows itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "win/window.h"

namespace win {

// Runs `work` on a background thread. False when no thread could be had (a
// failure reported, win/failure.h); the work is then dropped, unrun.
bool RunInBackground(std::function<void()> work);

// How long a thread with no work waits for more before it ends (5 s unless
// set); threads waiting already wait again for the new time.
void SetBackgroundIdleTime(DWORD ms);
// How many threads the background work has now, busy or waiting.
int BackgroundThreads();

// The window work reports to: a message-only window of the thread that made
// it. A value posted to its handle, from any thread, is handed to `onReply`
// on that thread through its message loop; one posted after the window is
// gone goes nowhere. Work keeps the handle, never the object.
class ReplyWindow final : public Window {
public:
    explicit ReplyWindow(std::function<void(std::uint64_t)> onReply);
    ~ReplyWindow() override { Destroy(); }

    static void Post(HWND window, std::uint64_t value);

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    std::function<void(std::uint64_t)> onReply_;
};

// Jobs done in the background whose ends are heard on the thread that
// started them: what a worker needs to report back. Each job has an id unique
// in the process (NewJobId), so that a late report of a job its owner dropped
// is never taken for another's. Start() runs a job's work on a background
// thread, and `onDone(id)` follows on this thread, through its message loop,
// once the work is over: also when it threw (the failure is reported,
// win/failure.h) or could not run at all. A job that finds no thread, or no
// window to report to, is done at once with its work unrun, and its owner
// finds its results as they were before (empty, failed); without a window
// `onDone` comes before Start() returns. Destroying the object abandons the
// jobs under way without waiting for them: their work ends by itself, and
// their reports go nowhere. Work keeps what it needs by value (a shared
// job), never the owner.
class BackgroundJobs {
public:
    // `name` says whose work it was in a failure report ("page load").
    BackgroundJobs(std::wstring name, std::function<void(std::uint64_t id)> onDone);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    static std::uint64_t NewJobId();
    void Start(std::uint64_t id, std::function<void()> work);

    // How many jobs started under `name` in the process have not yet posted
    // their end from their threads, abandoned ones included: a test waits for
    // none before it checks that a late end went nowhere.
    static int Unposted(std::wstring_view name);

private:
    std::wstring name_;
    std::atomic<int>* unposted_;  // the count of jobs of this name
    std::function<void(std::uint64_t)> onDone_;
    std::unique_ptr<ReplyWindow> replies_;  // made on first use: an owner may never start a job
};

}  // namespace win
