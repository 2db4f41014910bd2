// What the picker's source files share: raising an event a host may have left
// unset, and running the steps of a handler each on its own.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "win/failure.h"
#include "win/window.h"

namespace tolvane {

// Raises `event` with its arguments, by reference as the host may change
// them; an event without a handler is skipped.
template <class Event, class... Args>
void Raise(const Event& event, Args&... args) {
    if (event) event(args...);
}

// The steps of one handler (the pick action and its branches, Reset), each
// attempted on its own: a step that fails is skipped and the handler goes on
// with its next one, but the failure is reported, as "handler: step".
class Steps {
public:
    // `handler` names the handler in the reports ("ucPickBox colour pick").
    explicit Steps(std::wstring_view handler) : handler_(handler) {}

    template <class Step>
    void Attempt(std::wstring_view step, Step&& action) const {
        try {
            std::forward<Step>(action)();
        } catch (...) {
            Report(step);
        }
    }

private:
    // Inside a catch block: tells what went wrong in `step`. Telling it must
    // not stop the handler either.
    void Report(std::wstring_view step) const noexcept {
        win::CatchAll(
            [&] {
                std::wstring where(handler_);
                where += L": ";
                where += step;
                win::ReportFailure(where, win::CurrentExceptionText());
            },
            [] {});
    }

    std::wstring_view handler_;
};

}  // namespace tolvane
