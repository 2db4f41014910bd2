#include "win/background.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>

#include "win/failure.h"
#include "win/handles.h"
#include "win/messages.h"
#include "win/settings.h"

namespace win {
namespace {

struct Piece {
    std::uint64_t id;
    std::function<void()> work;
};

struct Pool {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
    std::deque<Piece> waiting;
    std::uint64_t lastId = 0;
    size_t threads = 0;
    size_t idle = 0;  // threads waiting for work
    DWORD idleTimeMs = 5000;
};

// Never freed: its threads may still wait on it while the program ends.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

DWORD WINAPI Serve(void*) {
    Pool& pool = ThePool();
    for (;;) {
        ::AcquireSRWLockExclusive(&pool.lock);
        ++pool.idle;
        while (pool.waiting.empty()) {
            if (!::SleepConditionVariableSRW(&pool.wake, &pool.lock, pool.idleTimeMs, 0) && pool.waiting.empty()) {
                // Idle for long: the thread ends, and the next piece of work
                // that finds none free starts another.
                --pool.idle;
                --pool.threads;
                ::ReleaseSRWLockExclusive(&pool.lock);
                return 0;
            }
        }
        --pool.idle;
        std::function<void()> work = std::move(pool.waiting.front().work);
        pool.waiting.pop_front();
        ::ReleaseSRWLockExclusive(&pool.lock);
        try {
            work();
        } catch (...) {
            // Lost work, not a lost thread: it goes on to the next piece.
            ReportCurrentException(L"background work");
        }
    }
}

}  // namespace

void SetBackgroundIdleTime(DWORD ms) {
    Pool& pool = ThePool();
    ::AcquireSRWLockExclusive(&pool.lock);
    pool.idleTimeMs = ms;
    ::ReleaseSRWLockExclusive(&pool.lock);
    // Threads waiting now wait again with the new time.
    ::WakeAllConditionVariable(&pool.wake);
}

int BackgroundThreads() {
    Pool& pool = ThePool();
    ::AcquireSRWLockShared(&pool.lock);
    const auto threads = static_cast<int>(pool.threads);
    ::ReleaseSRWLockShared(&pool.lock);
    return threads;
}

bool RunInBackground(std::function<void()> work) {
    Pool& pool = ThePool();
    ::AcquireSRWLockExclusive(&pool.lock);
    const std::uint64_t id = ++pool.lastId;
    try {
        pool.waiting.push_back({id, std::move(work)});
    } catch (...) {
        ::ReleaseSRWLockExclusive(&pool.lock);
        ReportCurrentException(L"background work");
        return false;
    }
    // Each waiting thread takes one piece: more pieces than that need a thread more.
    const bool more = pool.waiting.size() > pool.idle;
    if (more) ++pool.threads;
    ::ReleaseSRWLockExclusive(&pool.lock);
    if (more) {
        // A thread of the system's own: the program needs no thread library for it.
        if (UniqueHandle thread{::CreateThread(nullptr, 0, &Serve, nullptr, 0, nullptr)}; !thread) {
            ReportLastError(L"background work", L"no thread could be started");
            ::AcquireSRWLockExclusive(&pool.lock);
            --pool.threads;
            // With no thread at all, nobody would ever take it.
            const bool dropped = pool.threads == 0;
            if (dropped) {
                std::erase_if(pool.waiting, [id](const Piece& piece) { return piece.id == id; });
            }
            ::ReleaseSRWLockExclusive(&pool.lock);
            if (dropped) return false;
        }
    }
    ::WakeConditionVariable(&pool.wake);
    return true;
}

ReplyWindow::ReplyWindow(std::function<void(std::uint64_t)> onReply) : onReply_(std::move(onReply)) {
    Create(ClassInfo{ClassName(L"ReplyWindow")}, 0, 0, L"", RECT{}, HWND_MESSAGE);
}

void ReplyWindow::Post(HWND window, std::uint64_t value) {
    ::PostMessageW(window, message::kReply, 0, static_cast<LPARAM>(value));
}

LRESULT ReplyWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == message::kReply) {
        onReply_(static_cast<std::uint64_t>(lParam));
        return 0;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

namespace {

// The jobs of each name not yet posted. Never freed, nor a count removed:
// threads may still post while their owners, or the program, end.
struct UnpostedJobs {
    SRWLOCK lock = SRWLOCK_INIT;
    std::map<std::wstring, std::atomic<int>, std::less<>> byName;
};

std::atomic<int>& UnpostedOf(std::wstring_view name) {
    static UnpostedJobs* jobs = new UnpostedJobs;
    ::AcquireSRWLockExclusive(&jobs->lock);
    std::atomic<int>& count = jobs->byName.try_emplace(std::wstring(name)).first->second;
    ::ReleaseSRWLockExclusive(&jobs->lock);
    return count;
}

}  // namespace

BackgroundJobs::BackgroundJobs(std::wstring name, std::function<void(std::uint64_t)> onDone)
    : name_(std::move(name)), unposted_(&UnpostedOf(name_)), onDone_(std::move(onDone)) {}

int BackgroundJobs::Unposted(std::wstring_view name) { return UnpostedOf(name); }

BackgroundJobs::~BackgroundJobs() = default;

std::uint64_t BackgroundJobs::NewJobId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void BackgroundJobs::Start(std::uint64_t id, std::function<void()> work) {
    if (!replies_ || !replies_->hwnd()) {
        replies_ = std::make_unique<ReplyWindow>([this](std::uint64_t done) { onDone_(done); });
    }
    HWND replies = replies_->hwnd();
    if (!replies) {
        // Nowhere to hear of its end: the job ends now, unrun.
        onDone_(id);
        return;
    }
    std::atomic<int>* unposted = unposted_;
    ++*unposted;
    const bool started = RunInBackground([work = std::move(work), name = name_, unposted, replies, id] {
        try {
            work();
        } catch (...) {
            ReportCurrentException(name);
        }
        ReplyWindow::Post(replies, id);
        --*unposted;
    });
    if (!started) {
        // No thread for it: the job ends at once, unrun, and is heard of as any other.
        ReplyWindow::Post(replies, id);
        --*unposted;
    }
}

}  // namespace win
