// The toolkit's input box, shown for real and answered with real keys and
// pointer clicks.
#include "win/input_box.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_form.h"
#include "win/dpi.h"

using namespace testing_support;

namespace {

constexpr wchar_t kPrompt[] = L"The File Extension is Missing!\r\nPlease Enter a Valid Extension Below...";

class InputBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(form.Create());
        form.Show();
        Pump(50);
    }
    void TearDown() override { form.Destroy(); }

    // Asks with the box's top-left corner at `twips`, while `steps` answer it.
    std::optional<std::wstring> Ask(std::vector<ModalSteps::Step> steps, POINT twips = {1500, 1500}) {
        ModalSteps answers(std::move(steps));
        const std::optional<std::wstring> answer = win::InputBox(form.hwnd(), kPrompt, L"ucPickBox", twips);
        EXPECT_EQ(answers.done(), stepsGiven_);
        stepsGiven_ = 0;
        return answer;
    }
    // A step on the input box: a new one, or (`sameWindow`) the one an earlier step acted on.
    ModalSteps::Step Do(std::function<void(HWND)> act, bool sameWindow = false) {
        ++stepsGiven_;
        return {win::InputBoxClass(),
                [act = std::move(act)](HWND box) {
                    act(box);
                    return true;
                },
                sameWindow};
    }
    // The box's edit, buttons and prompt.
    static HWND Part(HWND box, const wchar_t* className, int nth = 0) {
        HWND part = nullptr;
        for (int i = 0; i <= nth; ++i) part = ::FindWindowExW(box, part, className, nullptr);
        return part;
    }
    size_t stepsGiven_ = 0;
    TestForm form;  // the window that asks
};

TEST_F(InputBoxTest, EnterGivesWhatWasTypedAndTheBoxAsksAsItWasTold) {
    std::wstring title, prompt;
    RECT place{};
    bool ownerEnabled = true;
    const std::optional<std::wstring> answer = Ask({Do([&](HWND box) {
        title = TextOf(box);
        prompt = TextOf(Part(box, L"Static"));
        ::GetWindowRect(box, &place);
        ownerEnabled = ::IsWindowEnabled(form.hwnd()) != FALSE;
        ::SetForegroundWindow(box);
        // The focus starts in the box for the answer.
        EXPECT_EQ(::GetFocus(), Part(box, L"Edit"));
        SendText(L"tar 文本.gz");
        SendKeys({VK_RETURN});
    })});
    EXPECT_EQ(answer, L"tar 文本.gz");
    EXPECT_EQ(title, L"ucPickBox");
    EXPECT_EQ(prompt, kPrompt);
    // Its corner where it was asked, the owner disabled while it runs, and back after.
    const UINT dpi = win::DpiOf(form.hwnd());
    EXPECT_EQ(place.left, win::TwipsToPixels(1500, dpi));
    EXPECT_EQ(place.top, win::TwipsToPixels(1500, dpi));
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(::IsWindowEnabled(form.hwnd()));
    EXPECT_EQ(CountOwnedWindows(form.hwnd(), win::InputBoxClass()), 0);
}

TEST_F(InputBoxTest, EscTheCancelButtonAndTheCloseBoxGiveNothing) {
    EXPECT_EQ(Ask({Do([](HWND box) {
                  ::SetForegroundWindow(box);
                  SendText(L"txt");
                  SendKeys({VK_ESCAPE});
              })}),
              std::nullopt);
    // Clicked for real with the pointer.
    EXPECT_EQ(Ask({Do([](HWND box) {
                  HWND cancel = Part(box, L"Button", 1);
                  ASSERT_EQ(TextOf(cancel), L"取消");
                  RECT r{};
                  ::GetClientRect(cancel, &r);
                  SendClick(cancel, {r.right / 2, r.bottom / 2});
              })}),
              std::nullopt);
    EXPECT_EQ(Ask({Do([](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); })}), std::nullopt);
    // Esc with the focus on a button is Cancel too.
    EXPECT_EQ(Ask({Do([](HWND box) {
                       ::SetForegroundWindow(box);
                       SendText(L"doc");
                       SendKeys({VK_TAB});
                   }),
                   Do([](HWND) { SendKeys({VK_ESCAPE}); }, true)}),
              std::nullopt);
}

TEST_F(InputBoxTest, TabReachesOkWhichEnterPresses) {
    std::wstring focused;
    EXPECT_EQ(Ask({Do([](HWND box) {
                       ::SetForegroundWindow(box);
                       SendText(L".js");
                       SendKeys({VK_TAB});
                   }),
                   Do(
                       [&](HWND) {
                           focused = TextOf(::GetFocus());
                           SendKeys({VK_RETURN});
                       },
                       true)}),
              L".js");
    EXPECT_EQ(focused, L"确定");
    // An empty answer confirmed is an empty text, not nothing.
    EXPECT_EQ(Ask({Do([](HWND box) {
                  ::SetForegroundWindow(box);
                  SendKeys({VK_RETURN});
              })}),
              L"");
}

TEST_F(InputBoxTest, AskedOffTheScreenItStaysOnIt) {
    RECT place{};
    Ask({Do([&](HWND box) {
            ::GetWindowRect(box, &place);
            ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        })},
        {-3000, 200000});
    MONITORINFO monitor{sizeof monitor};
    ::GetMonitorInfoW(::MonitorFromWindow(form.hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_EQ(place.left, monitor.rcWork.left);
    EXPECT_EQ(place.bottom, monitor.rcWork.bottom);
}

}  // namespace
