#include "win/background.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <thread>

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
};

// Never freed: its threads may still wait on it while the program ends.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

void Serve() {
    Pool& pool = ThePool();
    for (;;) {
        ::AcquireSRWLockExclusive(&pool.lock);
        ++pool.idle;
        while (pool.waiting.empty()) ::SleepConditionVariableSRW(&pool.wake, &pool.lock, INFINITE, 0);
        --pool.idle;
        std::function<void()> work = std::move(pool.waiting.front().work);
        pool.waiting.pop_front();
        ::ReleaseSRWLockExclusive(&pool.lock);
        try {
            work();
        } catch (...) {
            // The work's own business: it reports its failures itself.
        }
    }
}

}  // namespace

bool RunInBackground(std::function<void()> work) {
    Pool& pool = ThePool();
    ::AcquireSRWLockExclusive(&pool.lock);
    const std::uint64_t id = ++pool.lastId;
    try {
        pool.waiting.push_back({id, std::move(work)});
    } catch (...) {
        ::ReleaseSRWLockExclusive(&pool.lock);
        return false;
    }
    // Each waiting thread takes one piece: more pieces than that need a thread more.
    const bool more = pool.waiting.size() > pool.idle;
    if (more) ++pool.threads;
    ::ReleaseSRWLockExclusive(&pool.lock);
    if (more) {
        try {
            std::thread(&Serve).detach();
        } catch (...) {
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

}  // namespace win
