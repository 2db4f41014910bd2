// The window base and forms: steps run later on a window's thread, in turn
// with its posted messages; a form moved to a screen of another DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support.h"
#include "test_form.h"
#include "win/twips.h"

using namespace testing_support;

namespace {

// A program's own private message, which the toolkit leaves to it.
constexpr UINT kNote = WM_APP + 1;

// An empty form that notes the kNote messages it handles.
class Plain : public TestForm {
public:
    ~Plain() override { Destroy(); }
    std::vector<std::string> log;

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kNote) {
            log.push_back("message " + std::to_string(wParam));
            return 0;
        }
        return TestForm::HandleMessage(msg, wParam, lParam);
    }
};

using Log = std::vector<std::string>;

TEST(ToolkitWindow, AStepRunLaterTakesItsTurnWithThePostedMessages) {
    Plain form;
    ASSERT_TRUE(form.Create());
    ::PostMessageW(form.hwnd(), kNote, 1, 0);
    form.RunLater([&] {
        form.log.push_back("step A");
        // A step asked for by a step runs after what is queued meanwhile.
        form.RunLater([&] { form.log.push_back("step C"); });
        ::PostMessageW(form.hwnd(), kNote, 3, 0);
    });
    ::PostMessageW(form.hwnd(), kNote, 2, 0);
    form.RunLater([&] { form.log.push_back("step B"); });
    EXPECT_TRUE(form.log.empty());  // nothing runs at once
    EXPECT_TRUE(PumpUntil([&] { return form.log.size() == 6; }));
    EXPECT_EQ(form.log, (Log{"message 1", "step A", "message 2", "step B", "step C", "message 3"}));
}

TEST(ToolkitWindow, AStepOfAWindowDestroyedFirstNeverRuns) {
    Plain form;
    ASSERT_TRUE(form.Create());
    form.RunLater([&] { form.log.push_back("lost"); });
    form.Destroy();
    // The same object with a window anew: only its own steps run.
    ASSERT_TRUE(form.Create());
    form.RunLater([&] { form.log.push_back("kept"); });
    // Posted before it, the lost step's message would have come first.
    EXPECT_TRUE(PumpUntil([&] { return !form.log.empty(); }));
    EXPECT_EQ(form.log, (Log{"kept"}));
    // No window: nothing is kept.
    form.Destroy();
    form.RunLater([&] { form.log.push_back("no window"); });
    EXPECT_EQ(form.log, (Log{"kept"}));
}

TEST(ToolkitWindow, AStepThatThrowsIsReportedAndTheNextStillRuns) {
    Plain form;
    ASSERT_TRUE(form.Create());
    form.RunLater([] { throw std::runtime_error("step failed"); });
    form.RunLater([&] { form.log.push_back("next"); });
    EXPECT_TRUE(PumpUntil([&] { return !form.log.empty(); }));
    EXPECT_EQ(form.log, (Log{"next"}));
    EXPECT_EQ(TakeReportedFailures(), (std::vector<Reported>{{L"window procedure", L"step failed"}}));
}

// A form with a box and a label, noting each layout on size and the DPI it
// was done at.
class Layouts : public TestForm {
public:
    ~Layouts() override { Destroy(); }
    bool Create(DWORD style) {
        return TestForm::Create({{&Text1, win::Kind::TextBox, 120, 120, 2400, 300},
                                 {&Label1, win::Kind::Label, 120, 600, 0, 0, L"标签"}},
                                L"WinTestLayouts", style);
    }
    win::Control Text1, Label1;
    std::vector<UINT> laidOutAt;

private:
    void OnResize() override { laidOutAt.push_back(dpi()); }
};

TEST(ToolkitForm, ANewDpiIsTakenBeforeTheNewSizeAndTheFormIsLaidOutOnceAtIt) {
    struct Case {
        const char* name;
        DWORD style;
        bool takesSuggestion;  // else it keeps its client size in twips
    };
    const Case cases[] = {
        {"a fixed border", TestForm::kFixed, false},
        {"a sizable border", WS_OVERLAPPEDWINDOW, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layouts form;
        ASSERT_TRUE(form.Create(c.style));
        form.Show();  // moved by the user to the other screen
        const UINT from = form.dpi();
        const UINT to = from * 3 / 2;
        RECT window{};
        ::GetWindowRect(form.hwnd(), &window);
        // A suggestion a little off the scaled size, so that the two ways differ.
        const RECT suggested{window.left + 10, window.top + 20,
                             window.left + 10 + (window.right - window.left) * 3 / 2 + 7,
                             window.top + 20 + (window.bottom - window.top) * 3 / 2 + 5};
        form.laidOutAt.clear();
        ::SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));

        EXPECT_EQ(form.dpi(), to);
        EXPECT_EQ(form.laidOutAt, std::vector<UINT>{to});
        RECT now{};
        ::GetWindowRect(form.hwnd(), &now);
        EXPECT_EQ(now.left, suggested.left);
        EXPECT_EQ(now.top, suggested.top);
        if (c.takesSuggestion) {
            EXPECT_EQ(now.right, suggested.right);
            EXPECT_EQ(now.bottom, suggested.bottom);
        } else {
            EXPECT_EQ(ClientSize(form.hwnd()).cx, win::TwipsToPixels(4800, to));
            EXPECT_EQ(ClientSize(form.hwnd()).cy, win::TwipsToPixels(3600, to));
        }
        const RECT box = RectInParent(form.Text1.hwnd());
        EXPECT_EQ(box.left, win::TwipsToPixels(120, to));
        EXPECT_EQ(box.right - box.left, win::TwipsToPixels(2400, to));
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(form.Label1.hwnd(), WM_GETFONT, 0, 0)), sizeof font,
                     &font);
        EXPECT_EQ(font.lfHeight, -win::FontPixelHeight(form.Label1.Font().points, to));
    }
}

// --- The rule of destructors ----------------------------------------------------------

// A form of the test's own whose classes below keep, or break, the rule that
// a window's class calls Destroy() first in its destructor.
class Bare : public win::Form {
protected:
    bool Make(std::vector<win::ControlDef> table) {
        const Design design{.className = L"WinTestBare", .caption = L"", .style = WS_POPUP, .clientWidth = 1500,
                            .clientHeight = 600};
        return CreateForm(design, std::move(table), nullptr);
    }
};

class KeepsTheRule : public Bare {
public:
    ~KeepsTheRule() override { Destroy(); }
    bool Create() { return Make({{&Text1, win::Kind::TextBox, 0, 0, 1500, 300}}); }
    win::Control Text1;
};

class NeverDestroys : public Bare {
public:
    bool Create() { return Make({}); }
};

class NeverDestroysItsControl : public Bare {
public:
    bool Create() { return Make({{&Text1, win::Kind::TextBox, 0, 0, 1500, 300}}); }
    win::Control Text1;
};

// Its base destroys the window, after this class's control is gone.
class LeavesItToItsBase : public TestForm {
public:
    bool Create() { return TestForm::Create({{&Text1, win::Kind::TextBox, 0, 0, 1500, 300}}); }
    win::Control Text1;
};

TEST(ToolkitWindow, AClassThatDoesNotDestroyItsWindowFirstIsReported) {
    struct Case {
        const char* name;
        std::function<bool()> makeAndDrop;
        std::vector<std::wstring> where;  // of the reports expected
    };
    const auto makeAndDrop = [](auto form) { return form.Create(); };
    const Case cases[] = {
        {"kept", [&] { return makeAndDrop(KeepsTheRule{}); }, {}},
        {"no Destroy()", [&] { return makeAndDrop(NeverDestroys{}); }, {L"~Window"}},
        {"no Destroy() with a control", [&] { return makeAndDrop(NeverDestroysItsControl{}); }, {L"~Control", L"~Window"}},
        {"Destroy() only in a base", [&] { return makeAndDrop(LeavesItToItsBase{}); }, {L"~Control"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.makeAndDrop());
        std::vector<std::wstring> where;
        for (const Reported& report : TakeReportedFailures()) where.push_back(report.where);
        EXPECT_EQ(where, c.where);
        // Gone either way.
        EXPECT_EQ(CountOwnedWindows(nullptr, L"WinTestBare"), 0);
        EXPECT_EQ(CountOwnedWindows(nullptr, L"WinTestForm"), 0);
    }
}

}  // namespace
