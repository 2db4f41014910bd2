// The picker's watch on window messages no part of it reports: desktop
// colour and style changes and the pointer over and off the control's own
// window, and the folder chooser's "initialised" (the chooser's callback
// hands it to the same message callback). Each watched window has a record
// with two tables of message numbers: those the client handles before the
// window's own procedure and those it handles after it. A count of -1 means
// every message, 0 none; a 0 in a table is an empty slot. For a registered
// message the client's zSubclass_Proc is called with the message (all by
// reference) and may handle it before (bHandled) or change what the window
// answers (lReturn).
//
// Built on the toolkit's subclassing chain: no code is generated at run time,
// and every window gets its own procedure back when its record goes.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "win/subclass.h"

namespace tolvane {

class SubclassClient {
public:
    virtual void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND& lng_hWnd, UINT& uMsg,
                                WPARAM& wParam, LPARAM& lParam) = 0;

protected:
    ~SubclassClient() = default;
};

// When a registered message is handled: before, after, or both.
enum class MsgWhen { After = 1, Before = 2, Both = 3 };

// Every message of a window.
constexpr int kAllMessages = -1;

class WindowSubclasser {
public:
    explicit WindowSubclasser(SubclassClient& client) : client_(client) {}
    ~WindowSubclasser() { UnsubclassAll(); }
    WindowSubclasser(const WindowSubclasser&) = delete;
    WindowSubclasser& operator=(const WindowSubclasser&) = delete;

    // Starts watching `window`; returns the index of its record (a freed
    // record is reused), -1 if the window cannot be watched.
    int Subclass(HWND window);
    // Registers `message` (kAllMessages: every one) for `window`; a message
    // registered twice for the same step keeps one entry.
    void AddMessages(HWND window, int message, MsgWhen when);
    // The inverse: kAllMessages clears the step's table, another message
    // leaves an empty slot.
    void RemoveMessages(HWND window, int message, MsgWhen when);
    // Gives the window its own procedure back and frees its record.
    void Unsubclass(HWND window);
    void UnsubclassAll();

    // The tables of a window's record, for tests: count (-1, 0 or n) and slots.
    struct Tables {
        int beforeCount = 0;
        int afterCount = 0;
        std::vector<int> before;
        std::vector<int> after;
    };
    Tables TablesOf(HWND window) const;

private:
    struct Record : win::MessageHook {
        explicit Record(WindowSubclasser& owner) : owner(owner) {}
        LRESULT OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                const win::NextHook& next) override;
        static bool Matches(int count, const std::vector<int>& table, UINT msg);

        WindowSubclasser& owner;
        HWND window = nullptr;  // null: a free record
        int beforeCount = 0;
        int afterCount = 0;
        std::vector<int> before;
        std::vector<int> after;
        win::Subclass guard;
    };
    Record* Find(HWND window) const;
    static void Add(int& count, std::vector<int>& table, int message);
    static void Remove(int& count, std::vector<int>& table, int message);

    SubclassClient& client_;
    std::vector<std::unique_ptr<Record>> records_;
};

// Whether `module` exports `function`; a module not loaded yet is loaded to
// ask and let go again.
bool HasExport(const char* function, const wchar_t* module);

// Asks the platform to send WM_MOUSELEAVE to `window` when the pointer
// leaves it (a request answered once; ask again on the next move).
void RequestLeaveNotice(HWND window);

}  // namespace tolvane
