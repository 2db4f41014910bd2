/*
 * Keeps one record per watched window and passes each hooked message to the client's
 * zSubclass_Proc before and/or after the window's own procedure, as the record's two tables say.
 * Subclass claims a record and installs its guard. AddMessages and RemoveMessages then edit the
 * tables of the record that Find returns for the window. Unsubclass resets the guard and frees the
 * record for reuse. Records are held by unique_ptr, so each record keeps its address while the
 * vector grows, and the guard is installed with a reference to it.
 */
#include "picker/pick_subclass.h"

#include <algorithm>

#include "win/handles.h"

namespace tolvane {

bool WindowSubclasser::Record::Matches(int count, const std::vector<int>& table, UINT msg) {
    if (count == kAllMessages) return true;
    // A negative count other than -1 is clamped to 0, and a count beyond the table to its size, so
    // the search never reads past the vector.
    const auto end = table.begin() + std::min<size_t>(static_cast<size_t>(std::max(count, 0)), table.size());
    return std::find(table.begin(), end, static_cast<int>(msg)) != end;
}

LRESULT WindowSubclasser::Record::OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                                  const win::NextHook& next) {
    bool handled = false;
    LRESULT result = 0;
    if (Matches(beforeCount, before, msg)) {
        owner.client_.zSubclass_Proc(true, handled, result, hwnd, msg, wParam, lParam);
        // A message the client handles before is answered with its lReturn; the window's procedure
        // and the after step are both skipped.
        if (handled) return result;
    }
    // The window may go while handling the message: nothing of this record is
    // touched once it has (its guard then holds no window).
    result = next(msg, wParam, lParam);
    // Here `handled` is always false, since a true value returned above.
    if (guard.hwnd() && Matches(afterCount, after, msg)) {
        owner.client_.zSubclass_Proc(false, handled, result, hwnd, msg, wParam, lParam);
    }
    return result;
}

WindowSubclasser::Record* WindowSubclasser::Find(HWND window) const {
    // Searched from the end, so if two records held the same window, the later one would win.
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        if ((*record)->window == window) return record->get();
    }
    return nullptr;
}

int WindowSubclasser::Subclass(HWND window) {
    if (!window) return -1;
    // The last free record, else a new one.
    auto free = std::find_if(records_.rbegin(), records_.rend(), [](const auto& r) { return r->window == nullptr; });
    Record* record;
    if (free != records_.rend()) {
        record = free->get();
    } else {
        records_.push_back(std::make_unique<Record>(*this));
        record = records_.back().get();
    }
    // If installing fails, a newly pushed record stays in the vector as a free one (null window)
    // for the next call.
    if (!record->guard.Install(window, *record)) return -1;
    record->window = window;
    record->beforeCount = record->afterCount = 0;
    record->before.clear();
    record->after.clear();
    // A second scan turns the record back into an index, since `free` is a reverse iterator; with
    // three records and the middle one free, this gives 1.
    return static_cast<int>(std::find_if(records_.begin(), records_.end(),
                                         [record](const auto& r) { return r.get() == record; }) -
                            records_.begin());
}

void WindowSubclasser::Add(int& count, std::vector<int>& table, int message) {
    if (message == kAllMessages) {
        count = kAllMessages;
        return;
    }
    if (count == kAllMessages) return;  // every message already
    // The first empty slot from the start is filled: with table {5,0,7}, count 3, Add 9 gives
    // {5,9,7}; otherwise the table grows by one.
    for (int i = 0; i < count; ++i) {
        if (table[static_cast<size_t>(i)] == message) return;
        if (table[static_cast<size_t>(i)] == 0) {
            table[static_cast<size_t>(i)] = message;
            return;
        }
    }
    table.resize(static_cast<size_t>(count) + 1);
    table[static_cast<size_t>(count)] = message;
    ++count;
}

void WindowSubclasser::Remove(int& count, std::vector<int>& table, int message) {
    if (message == kAllMessages) {
        // The vector is kept; a later Add resizes it to count + 1, which shrinks it back.
        count = 0;
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Each copy of the message is emptied, but the count stays, leaving 0 slots for Add to
        // reuse.
        if (table[static_cast<size_t>(i)] == message) table[static_cast<size_t>(i)] = 0;
    }
}

void WindowSubclasser::AddMessages(HWND window, int message, MsgWhen when) {
    Record* record = Find(window);
    if (!record) return;
    // `when` is a bit set: Both (3) holds Before (2) and After (1), so it edits both tables.
    if (static_cast<int>(when) & static_cast<int>(MsgWhen::Before)) Add(record->beforeCount, record->before, message);
    if (static_cast<int>(when) & static_cast<int>(MsgWhen::After)) Add(record->afterCount, record->after, message);
}

void WindowSubclasser::RemoveMessages(HWND window, int message, MsgWhen when) {
    Record* record = Find(window);
    if (!record) return;
    if (static_cast<int>(when) & static_cast<int>(MsgWhen::Before)) {
        Remove(record->beforeCount, record->before, message);
    }
    if (static_cast<int>(when) & static_cast<int>(MsgWhen::After)) Remove(record->afterCount, record->after, message);
}

void WindowSubclasser::Unsubclass(HWND window) {
    Record* record = Find(window);
    if (!record) return;
    // The window gets its own procedure back before the record is marked free.
    record->guard.Reset();
    record->window = nullptr;
    record->beforeCount = record->afterCount = 0;
    record->before.clear();
    record->after.clear();
}

void WindowSubclasser::UnsubclassAll() {
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        // Unsubclass looks the window up again, which finds this record, so each watched record is
        // freed in turn.
        if ((*record)->window) Unsubclass((*record)->window);
    }
}

WindowSubclasser::Tables WindowSubclasser::TablesOf(HWND window) const {
    const Record* record = Find(window);
    if (!record) return {};
    return {record->beforeCount, record->afterCount, record->before, record->after};
}

bool HasExport(const char* function, const wchar_t* module) {
    // A module that is already loaded is asked directly; otherwise the LoadLibraryW handle is held
    // by UniqueModule for the duration of the lookup.
    if (HMODULE loaded = ::GetModuleHandleW(module)) return ::GetProcAddress(loaded, function) != nullptr;
    win::UniqueModule library(::LoadLibraryW(module));
    return library && ::GetProcAddress(library.get(), function) != nullptr;
}

void RequestLeaveNotice(HWND window) {
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window, 0};
    ::TrackMouseEvent(&request);
}

}  // namespace tolvane
