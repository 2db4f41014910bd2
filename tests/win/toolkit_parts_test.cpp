// The toolkit's pieces below the controls: the hook chain on a window's
// messages, the redraw guard, code-page conversion and the catch-all of
// callbacks.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support.h"
#include "win/redraw.h"
#include "win/subclass.h"
#include "win/text.h"
#include "win/window.h"

using namespace testing_support;

namespace {

// A private message in the application range, so the platform gives it no meaning; only
// PlainProcedure and the hooks answer it, and their logs trace its path.
constexpr UINT kProbe = WM_APP + 1;
// Returned only by PlainProcedure, so a probe that answers it reached the window's own procedure;
// a swallowing hook answers 99 instead.
constexpr LRESULT kWindowsAnswer = 7;

// Set by ToolkitHooks::SetUp and cleared in TearDown. PlainProcedure checks for null, but Hook
// writes to it unchecked, so it must be set whenever a hook sees kProbe.
std::vector<std::string>* probeLog = nullptr;

// A window whose own procedure answers kProbe and notes that it did.
LRESULT CALLBACK PlainProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only kProbe is logged and answered; everything else goes to DefWindowProcW, so creation,
    // destruction and painting work as for any window.
    if (msg == kProbe) {
        if (probeLog) probeLog->push_back("window");
        return kWindowsAnswer;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Registers the class on the first call only, when GetClassInfoExW cannot find it. The default
// style has no WS_VISIBLE, so the window starts hidden.
HWND MakePlainWindow(DWORD style = WS_POPUP) {
    WNDCLASSEXW wc{sizeof wc};
    if (!::GetClassInfoExW(win::Instance(), L"WinTestPlain", &wc)) {
        // Starts again from a zeroed structure with only cbSize set, so nothing from the failed
        // lookup is registered.
        wc = WNDCLASSEXW{sizeof wc};
        wc.lpfnWndProc = &PlainProcedure;
        wc.hInstance = win::Instance();
        // A system colour index plus one stands for that colour's brush in a window class.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"WinTestPlain";
        ::RegisterClassExW(&wc);
    }
    // Returns null on failure, which SetUp asserts against.
    return ::CreateWindowExW(0, L"WinTestPlain", L"", style, 10, 10, 120, 80, nullptr, nullptr,
                             win::Instance(), nullptr);
}

// A hook that notes kProbe by its name and then does what it was told.
class Hook : public win::MessageHook {
public:
    // What a hook does after logging kProbe: Pass hands it on, Swallow answers 99 so nothing below
    // sees it, DestroyThenPass destroys the window before handing on, Throw raises, and
    // ResetThenPass takes off the guard it points to in the middle of the message.
    enum class Then { Pass, Swallow, DestroyThenPass, Throw, ResetThenPass };

    Hook(std::string name, Then then = Then::Pass) : name_(std::move(name)), then_(then) {}
    // Not owned; it is dereferenced unchecked, so it must be set before a ResetThenPass hook sees
    // kProbe.
    win::Subclass* guard = nullptr;  // the guard it resets, for ResetThenPass

    // Any message other than kProbe goes straight to next, so the hooks stay out of creation and
    // destruction.
    LRESULT OnHookedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const win::NextHook& next) override {
        if (msg != kProbe) return next(msg, wParam, lParam);
        probeLog->push_back(name_);
        switch (then_) {
        case Then::Pass:
            return next(msg, wParam, lParam);
        case Then::Swallow:
            return 99;
        case Then::DestroyThenPass:
            ::DestroyWindow(hwnd);
            return next(msg, wParam, lParam);
        case Then::Throw:
            throw std::runtime_error("hook failed");
        case Then::ResetThenPass:
            guard->Reset();
            return next(msg, wParam, lParam);
        }
        // Reached only if then_ holds a value outside the five enumerators.
        return 0;
    }

private:
    std::string name_;
    Then then_;
};

// Each test gets a fresh plain window, and the fixture records the window's own procedure so that
// ExpectUnhooked can tell when every guard has come off.
class ToolkitHooks : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the shared log at this test's vector; TearDown clears it so that no later window
        // writes into a vector that is gone.
        probeLog = &log;
        window = MakePlainWindow();
        ASSERT_NE(window, nullptr);
        original = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
    }
    void TearDown() override {
        // Some tests destroy the window themselves, so IsWindow keeps this from destroying it
        // twice.
        if (::IsWindow(window)) ::DestroyWindow(window);
        probeLog = nullptr;
    }
    // Clears the log first, so each check sees the path of one message only.
    LRESULT Probe() {
        log.clear();
        return ::SendMessageW(window, kProbe, 0, 0);
    }
    // Unhooked means the original procedure is back and GWLP_USERDATA is zero again; a nonzero
    // value would keep the window from being hooked later.
    void ExpectUnhooked() const {
        EXPECT_EQ(::GetWindowLongPtrW(window, GWLP_WNDPROC), original);
        EXPECT_EQ(::GetWindowLongPtrW(window, GWLP_USERDATA), 0);
    }
    std::vector<std::string> log;
    HWND window = nullptr;
    LONG_PTR original = 0;
};

using Log = std::vector<std::string>;

// The last guard installed sees a message first, so upper logs before lower. A throwing hook's
// message still reaches the window, which answers 7, and one report is made. For example, in "the
// lower throws", upper passes, lower logs and throws, and the log ends with "window".
TEST_F(ToolkitHooks, TheLastInstalledSeesAMessageFirstAndEachPassesItOnOrKeepsIt) {
    struct Case {
        const char* name;
        Hook::Then lower, upper;
        Log seen;
        LRESULT answer;
        std::vector<Reported> reports = {};
    };
    // The report a Throw hook is expected to cause: where is "message hook", and the text is the
    // exception's message.
    const Reported thrown{L"message hook", L"hook failed"};
    const Case cases[] = {
        {"both pass", Hook::Then::Pass, Hook::Then::Pass, {"upper", "lower", "window"}, kWindowsAnswer},
        {"the upper keeps it", Hook::Then::Pass, Hook::Then::Swallow, {"upper"}, 99},
        {"the lower keeps it", Hook::Then::Swallow, Hook::Then::Pass, {"upper", "lower"}, 99},
        // Nothing thrown reaches the platform: the window's own procedure
        // answers instead, and the failure is reported.
        {"the upper throws", Hook::Then::Pass, Hook::Then::Throw, {"upper", "window"}, kWindowsAnswer, {thrown}},
        {"the lower throws", Hook::Then::Throw, Hook::Then::Pass, {"upper", "lower", "window"}, kWindowsAnswer,
         {thrown}},
    };
    // Both guards live in an inner scope, so their destructors run before ExpectUnhooked checks
    // that the window's own procedure is back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hook lower("lower", c.lower), upper("upper", c.upper);
        {
            // first installs lower; second puts upper on top of it.
            win::Subclass first(window, lower), second(window, upper);
            EXPECT_EQ(first.hwnd(), window);
            EXPECT_NE(::GetWindowLongPtrW(window, GWLP_WNDPROC), original);
            EXPECT_EQ(Probe(), c.answer);
            EXPECT_EQ(log, c.seen);
            // Each case expects only its own reports, so the call must hand back just those made
            // since the last call.
            EXPECT_EQ(TakeReportedFailures(), c.reports);
        }
        ExpectUnhooked();
    }
}

// Taking off the lower hook leaves upper working, and the window procedure stays replaced. A
// reinstalled hook goes on top. Only after both are reset do the original procedure and zero user
// data come back.
TEST_F(ToolkitHooks, ResettingTheLowerHookLeavesTheUpperAndTheLastResetGivesTheWindowItsProcedureBack) {
    Hook lower("lower"), upper("upper");
    win::Subclass first(window, lower), second(window, upper);
    first.Reset();
    // A reset guard holds no window.
    EXPECT_EQ(first.hwnd(), nullptr);
    EXPECT_EQ(Probe(), kWindowsAnswer);
    EXPECT_EQ(log, (Log{"upper", "window"}));
    // Put back, it is on top now.
    ASSERT_TRUE(first.Install(window, lower));
    Probe();
    EXPECT_EQ(log, (Log{"lower", "upper", "window"}));
    second.Reset();
    first.Reset();
    ExpectUnhooked();
    EXPECT_EQ(Probe(), kWindowsAnswer);
    EXPECT_EQ(log, (Log{"window"}));
    // Resetting an empty guard does nothing.
    first.Reset();  // twice is harmless
}

// A hook taken off while it handles a message still passes that message on to the window; the next
// probe no longer passes through it. In the two-hook case upper resets second, and lower stays on.
TEST_F(ToolkitHooks, AHookTakenOffWhileItHandlesAMessageComesOffWhenTheMessageIsDone) {
    struct Case {
        const char* name;
        bool upperResets;  // else the only hook resets itself
    };
    for (const Case& c : {Case{"the upper of two", true}, Case{"the only one", false}}) {
        SCOPED_TRACE(c.name);
        Hook lower("lower", c.upperResets ? Hook::Then::Pass : Hook::Then::ResetThenPass);
        Hook upper("upper", Hook::Then::ResetThenPass);
        win::Subclass first(window, lower);
        // Left empty; it is installed only in the two-hook case.
        win::Subclass second;
        lower.guard = &first;
        upper.guard = &second;
        if (c.upperResets) second.Install(window, upper);
        EXPECT_EQ(Probe(), kWindowsAnswer);
        EXPECT_EQ(log, c.upperResets ? (Log{"upper", "lower", "window"}) : (Log{"lower", "window"}));
        Probe();
        EXPECT_EQ(log, c.upperResets ? (Log{"lower", "window"}) : (Log{"window"}));
        // In the one-hook case first is already empty, so this Reset does nothing.
        first.Reset();
        ExpectUnhooked();
    }
}

// When a hook destroys the window, the message stops with that hook and both guards give up their
// window. A guard that held the dead window can hook a new one.
TEST_F(ToolkitHooks, TheWindowDestroyedWhileAHookHandlesItsMessageLetsTheGuardsGo) {
    struct Case {
        const char* name;
        Hook::Then lower, upper;
        Log seen;
    };
    // Once the window is gone, nothing below is asked about it.
    const Case cases[] = {
        {"by the upper hook", Hook::Then::Pass, Hook::Then::DestroyThenPass, {"upper"}},
        {"by the lower hook", Hook::Then::DestroyThenPass, Hook::Then::Pass, {"upper", "lower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new window, because the case before destroyed its own.
        if (::IsWindow(window)) ::DestroyWindow(window);
        window = MakePlainWindow();
        Hook lower("lower", c.lower), upper("upper", c.upper);
        win::Subclass first(window, lower), second(window, upper);
        Probe();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(log, c.seen);
        EXPECT_EQ(first.hwnd(), nullptr);
        EXPECT_EQ(second.hwnd(), nullptr);
        // Resetting after the window is gone does nothing.
        first.Reset();
        // A new window may reuse nothing of the old one's chain.
        window = MakePlainWindow();
        ASSERT_TRUE(second.Install(window, upper));
        second.Reset();
        ::DestroyWindow(window);
    }
}

// Install refuses a window whose GWLP_USERDATA is already nonzero, and then touches neither the
// procedure nor the user data.
TEST_F(ToolkitHooks, AWindowWhoseUserDataIsTakenIsNotHooked) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 1234);
    Hook hook("hook");
    win::Subclass guard;
    EXPECT_FALSE(guard.Install(window, hook));
    EXPECT_EQ(guard.hwnd(), nullptr);
    EXPECT_EQ(::GetWindowLongPtrW(window, GWLP_WNDPROC), original);
    EXPECT_EQ(::GetWindowLongPtrW(window, GWLP_USERDATA), 1234);
}

// --- Redraw guard -------------------------------------------------------------------

bool DrawingOn(HWND hwnd) { return (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// DrawingOn reads WS_VISIBLE, so a suspended window shows a cleared visible bit. Ending the inner
// guard leaves drawing off; only the outer guard's end turns it back on.
TEST(ToolkitRedraw, GuardsNestAndOnlyTheOutermostSwitchesDrawingBackOn) {
    HWND shown = MakePlainWindow(WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(DrawingOn(shown));
    {
        win::SuspendRedraw outer(shown);
        EXPECT_FALSE(DrawingOn(shown));
        {
            win::SuspendRedraw inner(shown);
            EXPECT_FALSE(DrawingOn(shown));
        }
        EXPECT_FALSE(DrawingOn(shown));
    }
    EXPECT_TRUE(DrawingOn(shown));
    // Once more: nothing of the first round is left over.
    {
        win::SuspendRedraw again(shown);
        EXPECT_FALSE(DrawingOn(shown));
    }
    EXPECT_TRUE(DrawingOn(shown));
    ::DestroyWindow(shown);
}

// On a hidden window the guard's end does not show it. A window destroyed under a guard causes no
// trouble. A guard on a null handle does nothing.
TEST(ToolkitRedraw, AHiddenWindowIsLeftAloneAndAGoneOneIsNoTrouble) {
    HWND hidden = MakePlainWindow();
    {
        win::SuspendRedraw guard(hidden);
        EXPECT_FALSE(DrawingOn(hidden));
    }
    EXPECT_FALSE(::IsWindowVisible(hidden));  // the guard's end did not show it
    ::DestroyWindow(hidden);

    HWND shown = MakePlainWindow(WS_POPUP | WS_VISIBLE);
    {
        win::SuspendRedraw guard(shown);
        ::DestroyWindow(shown);
    }
    // A later window is guarded afresh, even should it get the same handle.
    HWND next = MakePlainWindow(WS_POPUP | WS_VISIBLE);
    {
        win::SuspendRedraw guard(next);
        EXPECT_FALSE(DrawingOn(next));
    }
    EXPECT_TRUE(DrawingOn(next));
    ::DestroyWindow(next);
    win::SuspendRedraw none(nullptr);
}

// --- Code pages -----------------------------------------------------------------------

TEST(ToolkitText, ConversionToACodePageSaysWhetherItHeldEveryCharacter) {
    // When bytes is nullopt, only complete is checked.
    struct Case {
        const char* name;
        std::wstring text;
        unsigned codePage;
        bool complete;
        std::optional<std::string> bytes;
    };
    // Characters the code page lacks make complete false. Empty text is complete with no bytes. A
    // code page number the system lacks gives incomplete, empty bytes.
    const Case cases[] = {
        {"Chinese in GBK", L"字形：", 936, true, std::string("\xD7\xD6\xD0\xCE\xA3\xBA")},
        {"ASCII in GBK", L"IP 1.2.3.4", 936, true, std::string("IP 1.2.3.4")},
        {"Thai in GBK", L"字\x0E01", 936, false, std::nullopt},
        {"an emoji in GBK", L"笑\xD83D\xDE00", 936, false, std::nullopt},
        {"a look-alike is not held", L"\x00C0", 936, false, std::nullopt},
        {"empty", L"", 936, true, std::string()},
        {"Chinese in UTF-8", L"字形", 65001, true, std::string("\xE5\xAD\x97\xE5\xBD\xA2")},
        {"an emoji in UTF-8", L"\xD83D\xDE00", 65001, true, std::string("\xF0\x9F\x98\x80")},
        {"a lone surrogate in UTF-8", L"a\xD83D" L"b", 65001, false, std::nullopt},
        {"empty in UTF-8", L"", 65001, true, std::string()},
        {"a code page the system lacks", L"IP", 12345, false, std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const win::CodePageText converted = win::ToCodePage(c.text, c.codePage);
        EXPECT_EQ(converted.complete, c.complete);
        if (c.bytes) {
            EXPECT_EQ(converted.bytes, *c.bytes);
        }
        // The round trip is checked only for complete conversions, because an incomplete one has
        // lost characters.
        if (c.complete) {
            EXPECT_EQ(win::FromCodePage(converted.bytes, c.codePage), c.text);
        }
    }
    // The ANSI code page here is GBK.
    ASSERT_EQ(::GetACP(), 936u);
    // ToAnsi uses the process's ANSI code page, which the assert above requires to be 936.
    EXPECT_TRUE(win::ToAnsi(L"查询中...").complete);
    EXPECT_EQ(win::ToAnsi(L"字形：").bytes, "\xD7\xD6\xD0\xCE\xA3\xBA");
    const win::CodePageText thai = win::ToAnsi(L"\x0E01");
    EXPECT_FALSE(thai.complete);
    // A character GBK lacks comes out as "?" in the bytes, and complete is false.
    EXPECT_EQ(thai.bytes, "?");
    EXPECT_EQ(win::FromAnsi("\xD7\xD6\xD0\xCE"), L"字形");
}

// --- Callbacks ----------------------------------------------------------------------------

TEST(ToolkitCatchAll, AThrowingActionGivesTheFallbackAndIsReported) {
    // The action's result when it returns, else the fallback: a value, or a function that is
    // called only on failure. The last argument names where the failure is reported; without it
    // the report says "callback".
    EXPECT_EQ(win::CatchAll([] { return 5; }, -1), 5);
    EXPECT_EQ(win::CatchAll([]() -> int { throw std::runtime_error("lost"); }, -1, L"here"), -1);
    EXPECT_EQ(win::CatchAll([]() -> LRESULT { throw std::bad_alloc(); }, [] { return LRESULT{3}; }, L"there"), 3);
    // std::bad_alloc is reported as "out of memory"; other standard exceptions are reported by
    // their message.
    EXPECT_EQ(TakeReportedFailures(), (std::vector<Reported>{{L"here", L"lost"}, {L"there", L"out of memory"}}));
    // A fallback that throws as well gives the empty value; both are told.
    EXPECT_EQ(win::CatchAll([]() -> int { throw 1; }, []() -> int { throw 2; }), 0);
    EXPECT_EQ(TakeReportedFailures(), (std::vector<Reported>{{L"callback", L"an exception of an unknown kind"},
                                                             {L"callback", L"an exception of an unknown kind"}}));
    bool fellBack = false;
    // A void action with a void fallback.
    win::CatchAll([] { throw std::logic_error("void"); }, [&] { fellBack = true; }, L"void");
    EXPECT_TRUE(fellBack);
    EXPECT_EQ(TakeReportedFailures(), (std::vector<Reported>{{L"void", L"void"}}));
    // A fallback function is not run when the action succeeds, and nothing is told.
    int runs = 0;
    EXPECT_EQ(win::CatchAll([] { return 1; }, [&] { return ++runs; }), 1);
    // The action returned, so the fallback never ran.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(TakeReportedFailures().empty());
}

}  // namespace
