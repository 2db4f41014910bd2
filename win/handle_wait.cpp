#include "win/handle_wait.h"

#include <string>
#include <utility>

#include "win/failure.h"

namespace win {

HandleWait::HandleWait(std::function<void()> onSignalled) : onSignalled_(std::move(onSignalled)) {}

bool HandleWait::Start(HANDLE handle) {
    Cancel();
    if (!replies_ || !replies_->hwnd()) {
        replies_ = std::make_unique<ReplyWindow>([this](std::uint64_t generation) { OnReply(generation); });
    }
    HANDLE copy = nullptr;
    if (!replies_->hwnd() ||
        !::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE, 0)) {
        ReportLastError(L"HandleWait", L"the wait could not be set up");
        return false;
    }
    handle_.reset(copy);
    target_.replies = replies_->hwnd();
    if (!::RegisterWaitForSingleObject(&wait_, handle_.get(), &HandleWait::Signalled, &target_, INFINITE,
                                       WT_EXECUTEONLYONCE)) {
        wait_ = nullptr;
        handle_.reset();
        ReportLastError(L"HandleWait", L"the wait could not be registered");
        return false;
    }
    return true;
}

void CALLBACK HandleWait::Signalled(void* context, BOOLEAN) {
    // On a thread of the pool: it only posts. The target stays until the
    // wait is unregistered, which waits for this callback to return.
    const auto* target = static_cast<const Target*>(context);
    ReplyWindow::Post(target->replies, target->generation);
}

void HandleWait::Unregister() {
    if (!wait_) return;
    // INVALID_HANDLE_VALUE: returns once a callback under way has returned.
    ::UnregisterWaitEx(std::exchange(wait_, nullptr), INVALID_HANDLE_VALUE);
    handle_.reset();
}

void HandleWait::Cancel() {
    Unregister();
    // A message already posted for the old wait is known by its generation.
    ++target_.generation;
}

void HandleWait::OnReply(std::uint64_t generation) {
    if (generation != target_.generation || !wait_) return;
    Unregister();
    ++target_.generation;
    onSignalled_();
}

}  // namespace win
