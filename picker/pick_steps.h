// What the picker's source files share: raising an event a host may have left
// unset, and running one step of a pick on its own.
#pragma once

#include <utility>

#include "win/window.h"

namespace tolvane {

// Raises `event` with its arguments, by reference as the host may change
// them; an event without a handler is skipped.
template <class Event, class... Args>
void Raise(const Event& event, Args&... args) {
    if (event) event(args...);
}

// Runs one step of a pick: a step that fails is skipped, and the pick goes on.
template <class Step>
void Attempt(Step&& step) {
    win::CatchAll(std::forward<Step>(step), [] {});
}

}  // namespace tolvane
